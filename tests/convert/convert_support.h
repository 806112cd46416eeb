// What the conversion tests share: runs of one export over fenced arrays at awkward lengths and
// offsets, and the exact scaling of a reference.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "support/compare.h"
#include "support/fenced.h"

namespace vyx::test {

// Lengths around the vector widths, and a long one.
inline const std::vector<int> kAwkwardLengths = {1,  2,  3,  7,  15,  16,  17, 31,
                                                 33, 63, 64, 65, 127, 130, 257};

// pDst = run(pSrc, pDst, len) for each length, the destination flush against a guard page and
// filled with junk, the source cut from values; every written element equals expect(i), the
// bytes outside stay junk.
template <class Src, class Dst, class Run, class Expect>
void checkEveryLength(const std::vector<Src>& values, Run run, Expect expect) {
  for (int len : kAwkwardLengths) {
    const int n = std::min<int>(len, static_cast<int>(values.size()));
    Fenced<Src> src(n);
    std::memcpy(src.data(), values.data(), n * sizeof(Src));
    Fenced<Dst> dst(n);
    ASSERT_EQ(run(src.data(), dst.data(), n), 0) << "len " << n;
    for (int i = 0; i < n; ++i) {
      const Dst want = expect(values[i]);
      ASSERT_TRUE(sameBits(dst[i], want)) << "len " << n << " element " << i;
    }
  }
}

}  // namespace vyx::test
