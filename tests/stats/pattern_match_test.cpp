// PatternMatch: Hamming distances against a bit-by-bit count, by both bit counts, at sizes
// around the 64-byte steps, with overlapping and spaced vectors over fenced arrays.
#include "stats/pattern_match.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <random>
#include <vector>

#include "simd/features.h"
#include "stats/stats_support.h"
#include "vyxcore.h"
#include "vyxs.h"

namespace {

using vyx::test::Fenced;

// The XOR leaves a one wherever the two bytes differ, and the inner loop adds those ones bit by
// bit: 0x05 against 0x03 gives 0x06, a distance of 2. The sum is 64 bits wide and does not
// saturate, so it equals a 16-bit result only while size * 8 stays at or below 65535. The largest
// shape below, 1000 bytes, reaches at most 8000.
std::uint64_t bitDistance(const std::uint8_t* a, const std::uint8_t* b, int size) {
  std::uint64_t d = 0;
  for (int k = 0; k < size; ++k)
    for (int bit = 0; bit < 8; ++bit) d += ((a[k] ^ b[k]) >> bit) & 1;
  return d;
}

TEST(PatternMatch, DistancesByEitherCount) {
  std::mt19937 random(9);
  const bool instruction = vyx::simd::hasFeature(vyx::simd::Feature::vectorPopcount);
  // Sizes and steps are in bytes, the two lengths count vectors. A step below the size makes
  // neighbours overlap, as 20 does for 63-byte vectors; a step above it leaves bytes between them
  // that must not count.
  struct Shape {
    int size, srcStep, patternStep, srcLen, patternLen;
  };
  const Shape shapes[] = {{1, 1, 1, 5, 3},       {7, 7, 9, 4, 2},        {8, 8, 8, 17, 3},
                          {32, 32, 32, 16, 5},   {32, 32, 32, 17, 5},    {32, 33, 32, 20, 2},
                          {64, 64, 64, 40, 4},   {63, 20, 64, 6, 2},     {65, 65, 70, 3, 2},
                          {200, 201, 200, 3, 3}, {1000, 999, 1000, 2, 2}};
  for (const Shape& s : shapes) {
    // The last vector starts at (len - 1) * step and needs size bytes from there, so the arrays
    // end exactly where the reads must. For {63, 20, 64, 6, 2} that is 5 * 20 + 63 = 163 source
    // bytes and 64 + 63 = 127 pattern bytes.
    Fenced<Vyx8u> src((s.srcLen - 1) * s.srcStep + s.size),
        pattern((s.patternLen - 1) * s.patternStep + s.size);
    for (std::size_t i = 0; i < src.size(); ++i) src[i] = static_cast<Vyx8u>(random());
    for (std::size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<Vyx8u>(random());
    int bytes = 0;
    ASSERT_EQ(vyxsPatternMatchGetBufferSize(s.srcLen, s.patternLen, s.size, vyxHintDefault, &bytes),
              vyxStsOk);
    // Exactly the reported number of bytes, so a work buffer size reported too small shows up at
    // the fence.
    Fenced<Vyx8u> buffer(bytes);
    for (const VyxsAlgHint hint : {vyxHintDefault, vyxHintFast, vyxHintPrecise}) {
      // A new destination for each hint, so results of the previous hint cannot pass for this
      // one's.
      Fenced<Vyx16u> dst(s.srcLen * s.patternLen);
      ASSERT_EQ(
          vyxsPatternMatch_8u16u(src.data(), s.srcStep, s.srcLen, pattern.data(), s.patternStep,
                                 s.patternLen, s.size, dst.data(), hint, buffer.data()),
          vyxStsOk);
      // The last argument picks the bit count. False is run on every machine; true is kept for the
      // branch below, which asks for the processor feature first.
      std::vector<Vyx16u> table(s.srcLen * s.patternLen, 0);
      vyx::stats::patternDistances(src.data(), s.srcStep, s.srcLen, pattern.data(), s.patternStep,
                                   s.patternLen, s.size, table.data(), false);
      for (int p = 0; p < s.patternLen; ++p)
        for (int v = 0; v < s.srcLen; ++v) {
          const auto expected =
              bitDistance(pattern.data() + p * s.patternStep, src.data() + v * s.srcStep, s.size);
          // Patterns are the rows and sources the columns, so one row holds srcLen distances.
          EXPECT_EQ(dst[p * s.srcLen + v], expected)
              << s.size << " pattern " << p << " source " << v;
          EXPECT_EQ(table[p * s.srcLen + v], expected) << s.size;
        }
    }
    if (instruction) {
      std::vector<Vyx16u> counted(s.srcLen * s.patternLen, 0);
      vyx::stats::patternDistances(src.data(), s.srcStep, s.srcLen, pattern.data(), s.patternStep,
                                   s.patternLen, s.size, counted.data(), true);
      EXPECT_EQ(counted[0], bitDistance(pattern.data(), src.data(), s.size));
    }
  }
}

// 8192 differing bytes are 65536 bits, one more than 16 bits can hold: a plain conversion would
// wrap to 0 instead of stopping at 65535.
TEST(PatternMatch, LongDistancesSaturate) {
  std::vector<Vyx8u> zeros(8192, 0), ones(8192, 0xFF);
  std::vector<Vyx8u> buffer(1 << 20);
  Vyx16u d = 1;
  ASSERT_EQ(vyxsPatternMatch_8u16u(zeros.data(), 8192, 1, ones.data(), 8192, 1, 8192, &d,
                                   vyxHintDefault, buffer.data()),
            vyxStsOk);
  EXPECT_EQ(d, 65535);
  // The same buffers with 32 bytes compared: 256 bits, well below the limit. With one vector on
  // each side the large steps are never taken.
  ASSERT_EQ(vyxsPatternMatch_8u16u(zeros.data(), 8192, 1, ones.data(), 8192, 1, 32, &d,
                                   vyxHintDefault, buffer.data()),
            vyxStsOk);
  EXPECT_EQ(d, 256);
  ASSERT_EQ(vyxsPatternMatch_8u16u(zeros.data(), 64, 1, zeros.data() + 64, 64, 1, 64, &d,
                                   vyxHintDefault, buffer.data()),
            vyxStsOk);
  EXPECT_EQ(d, 0);
}

TEST(PatternMatch, SizesAndChecks) {
  int size = 0;
  ASSERT_EQ(vyxsPatternMatchGetBufferSize(100, 4, 32, vyxHintDefault, &size), vyxStsOk);
  EXPECT_EQ(size, 9344);
  // Sizes from 1 to 65535 are accepted, so both ends and their outer neighbours are tried.
  EXPECT_EQ(vyxsPatternMatchGetBufferSize(1, 1, 0, vyxHintDefault, &size), vyxStsBadSize);
  EXPECT_EQ(vyxsPatternMatchGetBufferSize(1, 1, 65536, vyxHintDefault, &size), vyxStsBadSize);
  EXPECT_EQ(vyxsPatternMatchGetBufferSize(1, 1, 65535, vyxHintDefault, &size), vyxStsOk);
  EXPECT_EQ(vyxsPatternMatchGetBufferSize(1, 1, 1, static_cast<VyxsAlgHint>(3), &size),
            vyxStsBadArg);
  EXPECT_EQ(vyxsPatternMatchGetBufferSize(1, 1, 1, static_cast<VyxsAlgHint>(-1), &size),
            vyxStsBadArg);
  // The pattern length of 0 is invalid too; the null pointer must be reported first.
  EXPECT_EQ(vyxsPatternMatchGetBufferSize(1, 0, 1, vyxHintDefault, nullptr), vyxStsNullPointer);
  // The size of 65535 passed with one pattern above; it is the product with 2000 patterns that is
  // refused.
  EXPECT_EQ(vyxsPatternMatchGetBufferSize(1, 2000, 65535, vyxHintDefault, &size), vyxStsBadSize);
  // A buffer too large comes before a bad hint.
  EXPECT_EQ(vyxsPatternMatchGetBufferSize(1, 2000, 65535, static_cast<VyxsAlgHint>(3), &size),
            vyxStsBadSize);
  EXPECT_EQ(vyxsPatternMatchGetBufferSize(INT_MAX, 1, 1, static_cast<VyxsAlgHint>(-1), &size),
            vyxStsBadSize);
  const Vyx8u a[4] = {1, 2, 3, 4};
  Vyx8u buffer[1024];
  // A marker value: every call below is refused, and the last check requires that none of them
  // wrote a result.
  Vyx16u d = 7;
  EXPECT_EQ(vyxsPatternMatch_8u16u(a, 1, 1, a, 1, 1, 1, &d, vyxHintDefault, nullptr),
            vyxStsNullPointer);
  EXPECT_EQ(vyxsPatternMatch_8u16u(a, 0, 1, a, 1, 1, 1, &d, vyxHintDefault, buffer), vyxStsBadStep);
  // Step and length of the pattern are both 0 here, which fixes the order: the step is checked
  // before the length.
  EXPECT_EQ(vyxsPatternMatch_8u16u(a, 1, 1, a, 0, 0, 1, &d, vyxHintDefault, buffer), vyxStsBadStep);
  EXPECT_EQ(vyxsPatternMatch_8u16u(a, 1, 0, a, 1, 1, 1, &d, vyxHintDefault, buffer), vyxStsBadSize);
  EXPECT_EQ(vyxsPatternMatch_8u16u(a, 1, 1, a, 1, 1, 1, &d, static_cast<VyxsAlgHint>(3), buffer),
            vyxStsBadArg);
  // The size error must win over the bad hint here as well, and before anything is read, since the
  // array has only four bytes.
  EXPECT_EQ(
      vyxsPatternMatch_8u16u(a, 1, 1, a, 1, 2000, 65535, &d, static_cast<VyxsAlgHint>(3), buffer),
      vyxStsBadSize);
  EXPECT_EQ(d, 7);
}

}  // namespace
