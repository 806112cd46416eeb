// The chunks of a 64-bit count: consecutive, each at most one chunk long, stopping at the
// first error and returning the status of the last.
#include "frame/chunks.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using vyx::forEachChunk;
using vyx::kChunkElements;

TEST(Chunks, SizesJustUnderTwoGigabytes) {
  EXPECT_EQ(kChunkElements<float>, 0x1FFFFFFF);
  EXPECT_EQ(kChunkElements<double>, 0x0FFFFFFF);
  EXPECT_EQ(kChunkElements<Vyx32fc>, 0x0FFFFFFF);
  EXPECT_EQ(kChunkElements<Vyx64fc>, 0x07FFFFFF);
}

TEST(Chunks, CoverTheCountInOrder) {
  std::vector<std::pair<VyxLen64, VyxLen64>> seen;
  const VyxStatus status =
      forEachChunk(0x1FFFFFFF + 1, 0x1FFFFFFF, [&](VyxLen64 offset, VyxLen64 count) {
        seen.emplace_back(offset, count);
        return seen.size() == 1 ? vyxStsWarnSqrtNegative : vyxStsOk;
      });
  EXPECT_EQ(status, vyxStsOk);  // the last chunk's
  ASSERT_EQ(seen.size(), 2U);
  EXPECT_EQ(seen[0], std::make_pair(VyxLen64{0}, VyxLen64{0x1FFFFFFF}));
  EXPECT_EQ(seen[1], std::make_pair(VyxLen64{0x1FFFFFFF}, VyxLen64{1}));

  int calls = 0;
  EXPECT_EQ(
      forEachChunk(10, 3,
                   [&](VyxLen64, VyxLen64) { return ++calls == 2 ? vyxStsNullPointer : vyxStsOk; }),
      vyxStsNullPointer);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(forEachChunk(7, 3,
                         [](VyxLen64 offset, VyxLen64) {
                           return offset == 6 ? vyxStsWarnZeroDivisor : vyxStsOk;
                         }),
            vyxStsWarnZeroDivisor);
}

}  // namespace
