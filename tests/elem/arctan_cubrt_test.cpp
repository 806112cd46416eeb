// Arctan and Cubrt through the C interface: worked values, oddness to the bit, the integer cube
// root's scaling and saturation, and the error against a correctly rounded reference.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "elem/reference.h"
#include "support/compare.h"
#include "support/fenced.h"
#include "support/fp_environment.h"
#include "support/inputs.h"
#include "vyxs.h"

namespace {

using vyx::test::Fenced;

// Results are mostly compared as bit patterns, since == takes -0 and +0 as equal and a NaN as
// unequal to itself. An argument of 1 gives the smallest positive subnormal, 2^-149 here and
// 2^-1074 for the double form below.
constexpr float f32(std::uint32_t bits) { return std::bit_cast<float>(bits); }
constexpr double f64(std::uint64_t bits) { return std::bit_cast<double>(bits); }
std::uint32_t bitsOf(float x) { return std::bit_cast<std::uint32_t>(x); }
std::uint64_t bitsOf(double x) { return std::bit_cast<std::uint64_t>(x); }

// Runs an array function on a single element, which also makes it the length 1 reference for the
// longer arrays below. A bad status is recorded without stopping the test, and y starts at 0 so
// that the value returned is defined even then.
template <class T>
T one(VyxStatus (*f)(const T*, T*, int), T x) {
  T y = 0;
  EXPECT_EQ(f(&x, &y, 1), vyxStsOk);
  return y;
}

class ArctanCubrt : public vyx::test::FpEnvironmentTest {};

TEST_F(ArctanCubrt, ArctanWorkedValues) {
  const float inf32 = std::numeric_limits<float>::infinity();
  const double inf64 = std::numeric_limits<double>::infinity();
  struct Case32 {
    float x;
    std::uint32_t expected;
  };
  // For tiny x the arctangent rounds to x itself, so the smallest subnormal must come back
  // unchanged. At 2^32 the result is about 2^-32 short of pi/2, far less than the float spacing of
  // 2^-23 there, so it must equal the result for infinity.
  for (const Case32& c : std::vector<Case32>{{0.0f, 0x00000000},
                                             {-0.0f, 0x80000000},
                                             {f32(1), 0x00000001},
                                             {1.0f, 0x3F490FDB},
                                             {0.25f, 0x3E7ADBB0},
                                             {4.0f, 0x3FA9B465},
                                             {inf32, 0x3FC90FDB},
                                             {-inf32, 0xBFC90FDB},
                                             {4294967296.0f, 0x3FC90FDB}}) {
    EXPECT_EQ(bitsOf(one(vyxsArctan_32f, c.x)), c.expected) << c.x;
  }
  struct Case64 {
    double x;
    std::uint64_t expected;
  };
  // The last row is a signalling NaN: the result must have the quiet bit set and keep the payload,
  // 0x7FF0000000000001 becoming 0x7FF8000000000001. This is stricter than the float check further
  // down, which accepts any NaN.
  for (const Case64& c : std::vector<Case64>{{0.0, 0},
                                             {-0.0, 0x8000000000000000},
                                             {f64(1), 1},
                                             {1.0, 0x3FE921FB54442D18},
                                             {0.25, 0x3FCF5B75F92C80DD},
                                             {7.75, 0x3FF7145EAC2088A4},
                                             {inf64, 0x3FF921FB54442D18},
                                             {-inf64, 0xBFF921FB54442D18},
                                             {0x1p200, 0x3FF921FB54442D18},
                                             {f64(0x7FF0000000000001), 0x7FF8000000000001}}) {
    EXPECT_EQ(bitsOf(one(vyxsArctan_64f, c.x)), c.expected) << c.x;
  }
  // The sign and payload of a float NaN are free.
  EXPECT_TRUE(std::isnan(one(vyxsArctan_32f, f32(0xFF812345))));
  double x = 0.5;
  EXPECT_EQ(vyxsArctan_64f_I(&x, 1), vyxStsOk);
  EXPECT_EQ(x, one(vyxsArctan_64f, 0.5));
}

TEST_F(ArctanCubrt, CubrtWorkedValues) {
  struct Case {
    float x;
    std::uint32_t expected;
  };
  // Powers of two whose exponent divides by 3 have exact roots, 2^-126 giving 2^-42. The row for
  // 27 expects 0x403FFFFF, one step below 3.0f (0x40400000), so the table pins the function's own
  // bits and not the correctly rounded root. The integer test below depends on that value.
  for (const Case& c : std::vector<Case>{{-8.0f, bitsOf(-2.0f)},
                                         {1.0f, bitsOf(1.0f)},
                                         {0.125f, bitsOf(0.5f)},
                                         {0x1p-126f, bitsOf(0x1p-42f)},
                                         {0x1p126f, bitsOf(0x1p42f)},
                                         {2.0f, 0x3FA14518},
                                         {27.0f, 0x403FFFFF},
                                         {1000.0f, bitsOf(10.0f)},
                                         {0.0f, 0},
                                         {-0.0f, 0x80000000},
                                         {f32(1), bitsOf(1.11903471e-15f)},
                                         {std::numeric_limits<float>::infinity(), 0x7F800000},
                                         {-std::numeric_limits<float>::infinity(), 0xFF800000}}) {
    EXPECT_EQ(bitsOf(one(vyxsCubrt_32f, c.x)), c.expected) << c.x;
  }
  EXPECT_TRUE(std::isnan(one(vyxsCubrt_32f, f32(0x7FC00000))));
  // The root of the largest float is only about 2^42.7, so an infinity here would mean an overflow
  // in an intermediate step.
  EXPECT_TRUE(std::isfinite(one(vyxsCubrt_32f, std::numeric_limits<float>::max())));
}

// atan and cbrt are odd to the bit, at every position of every length, in place too, and
// nothing past the arrays is touched.
template <class T>
void expectOddElementwise(VyxStatus (*f)(const T*, T*, int), VyxStatus (*inPlace)(T*, int)) {
  const std::vector<T> values = vyx::test::seededValues<T>(300, 11);
  for (int len = 1; len <= 70; ++len) {
    const auto n = static_cast<std::size_t>(len);
    Fenced<T> src(n), neg(n), dst(n), dstNeg(n), same(n);
    for (std::size_t i = 0; i < n; ++i) {
      // The offset n moves the input at a given position on by one entry with each new length, so
      // a position is not tied to one value.
      src[i] = values[(i * 5 + n) % values.size()];
      same[i] = src[i];
      neg[i] = -src[i];
    }
    ASSERT_EQ(f(src.data(), dst.data(), len), vyxStsOk);
    ASSERT_EQ(f(neg.data(), dstNeg.data(), len), vyxStsOk);
    if (inPlace != nullptr) {
      ASSERT_EQ(inPlace(same.data(), len), vyxStsOk);
    }
    for (std::size_t i = 0; i < n; ++i) {
      // A NaN's sign and payload are not fixed for both precisions, so bit comparisons would be
      // meaningless; this skips the in-place comparison for that element as well.
      if (std::isnan(src[i])) continue;
      // Comparing bits makes this cover zeros too: where f(x) is +0, f(-x) must be -0.
      ASSERT_EQ(bitsOf(dstNeg[i]), bitsOf(-dst[i])) << src[i];
      // The same input must give the same bits alone and inside an array, so a result may not
      // depend on the position or on the length.
      ASSERT_EQ(bitsOf(dst[i]), bitsOf(one(f, src[i]))) << "len " << len << " at " << i;
      if (inPlace != nullptr) {
        ASSERT_EQ(bitsOf(same[i]), bitsOf(dst[i]));
      }
    }
  }
  Fenced<T> dst(2);
  const T x = 1;
  // A null pointer together with length 0 must report the null pointer, which fixes the order of
  // the checks. The rejected calls must also leave dst as it was, which the byte check at the end
  // confirms.
  EXPECT_EQ(f(nullptr, dst.data(), 0), vyxStsNullPointer);
  EXPECT_EQ(f(&x, nullptr, 1), vyxStsNullPointer);
  EXPECT_EQ(f(&x, dst.data(), 0), vyxStsBadSize);
  EXPECT_EQ(f(&x, dst.data(), -1), vyxStsBadSize);
  EXPECT_TRUE(vyx::test::everyByteIs(dst.rawBytes(), vyx::test::kJunk));
}

TEST_F(ArctanCubrt, OddAndElementwise) {
  expectOddElementwise<float>(vyxsArctan_32f, vyxsArctan_32f_I);
  expectOddElementwise<double>(vyxsArctan_64f, vyxsArctan_64f_I);
  // There is no in-place function to pass here, and the null pointer turns those comparisons off.
  expectOddElementwise<float>(vyxsCubrt_32f, nullptr);
}

TEST_F(ArctanCubrt, IntegerCubeRoot) {
  struct Case {
    Vyx32s x;
    int scale;
    Vyx16s expected;
  };
  // The expected value is the float root times 2^-scale, rounded with ties to even and saturated
  // to 16 bits. 8 at scale 2 gives 2/4 = 0.5 and so 0. 27 at scale 1 gives 1, not 2, because the
  // float root lies just below 3 and its half just below 1.5. 1 at scale -15 gives 32768, which
  // saturates to 32767. Zero stays 0 at any scale, down to INT_MIN, whose negation does not fit an
  // int.
  const std::vector<Case> cases = {{27, 0, 3},
                                   {-8, 0, -2},
                                   {0, 0, 0},
                                   {2147483647, 0, 1290},
                                   {INT32_MIN, 0, -1290},
                                   {2147483647, -5, 32767},
                                   {INT32_MIN, -5, -32768},
                                   {1000, -5, 320},
                                   {27, 4, 0},
                                   {8, 2, 0},
                                   {512, 2, 2},
                                   {8, 1, 1},
                                   {27, 1, 1},
                                   {5, 127, 0},
                                   {-5, 200, 0},
                                   {5, -200, 32767},
                                   {-5, -200, -32768},
                                   {0, -200, 0},
                                   {1, -15, 32767},
                                   {1, -14, 16384},
                                   {5, INT_MAX, 0},
                                   {-5, INT_MIN, -32768},
                                   {0, INT_MIN, 0}};
  for (const Case& c : cases) {
    // The starting value matches no expected result, so a call that writes nothing fails on every
    // row.
    Vyx16s y = 0x5A5A;
    EXPECT_EQ(vyxsCubrt_32s16s_Sfs(&c.x, &y, 1, c.scale), vyxStsOk);
    EXPECT_EQ(y, c.expected) << c.x << " at scale " << c.scale;
  }
  // Blocks of 256 and a tail, every element as the float root gives it.
  for (const std::size_t len : {1UL, 31UL, 32UL, 33UL, 256UL, 257UL, 512UL, 600UL}) {
    Fenced<Vyx32s> src(len);
    Fenced<Vyx16s> dst(len);
    for (std::size_t i = 0; i < len; ++i) {
      const auto k = static_cast<Vyx32s>(i);
      // The largest product comes at k = 597: 4724643 * 250 = 1181160750. Its root is about 1057,
      // or 8456 after scaling by 8, so nothing saturates in this loop; the table above covers
      // saturation.
      src[i] = (k * 7919 - 3000) * (k % 3 == 0 ? 250 : 1);  // within 32 bits
    }
    ASSERT_EQ(vyxsCubrt_32s16s_Sfs(src.data(), dst.data(), static_cast<int>(len), -3), vyxStsOk);
    for (std::size_t i = 0; i < len; ++i) {
      // Integers beyond 2^24 may be rounded on conversion to float, so the reference has to take
      // the same conversion before its root.
      const float root = one(vyxsCubrt_32f, static_cast<float>(src[i]));
      // Scale -3 means a factor of 2^3 = 8, which is exact in float, leaving nearbyint as the
      // single rounding after the root. The clamp comes before the cast because converting an
      // out-of-range float to an integer is undefined.
      ASSERT_EQ(dst[i],
                static_cast<Vyx16s>(std::clamp(std::nearbyint(root * 8.0f), -32768.0f, 32767.0f)))
          << i;
    }
  }
  Vyx16s y;
  const Vyx32s x = 1;
  // As with the float functions, the null pointer is reported ahead of the zero length.
  EXPECT_EQ(vyxsCubrt_32s16s_Sfs(nullptr, &y, 0, 0), vyxStsNullPointer);
  EXPECT_EQ(vyxsCubrt_32s16s_Sfs(&x, &y, 0, 0), vyxStsBadSize);
  EXPECT_EQ(vyxsCubrt_32s16s_Sfs(&x, &y, INT_MIN, 0), vyxStsBadSize);
}

#if defined(VYXS_HAVE_MPFR)
// The header's bounds, over samples of every binade and the inputs where the search over every
// single precision input, and over 10^8 doubles, found the largest errors.
TEST_F(ArctanCubrt, ErrorBounds) {
  using vyx::test::acrossBinades;
  using vyx::test::withPatterns;
  using vyx::test::worstError;
  const float max32 = std::numeric_limits<float>::max();
  const double max64 = std::numeric_limits<double>::max();
  EXPECT_LE(
      worstError<float>(vyxsArctan_32f, mpfr_atan, acrossBinades<float>(40000, 1, 0.0f, max32)),
      2.3);
  // A second sample stays below 16, where the arctangent still varies; beyond that it is within
  // about 0.06 of pi/2. The added bit patterns are inputs just above 1/8, about 0.12531 and
  // 0.12546, and the negative of the first.
  EXPECT_LE(worstError<float>(vyxsArctan_32f, mpfr_atan,
                              withPatterns(acrossBinades<float>(40000, 2, 0.0f, 16.0f),
                                           {0x3e005070, 0x3e007911, 0xbe005070})),
            2.3);
  EXPECT_LE(
      worstError<double>(vyxsArctan_64f, mpfr_atan, acrossBinades<double>(40000, 3, 0.0, max64)),
      2.7);
  // The two added doubles also lie just above 1/8, near 0.125009 and 0.125019.
  EXPECT_LE(worstError<double>(vyxsArctan_64f, mpfr_atan,
                               withPatterns(acrossBinades<double>(40000, 4, 0.0, 16.0),
                                            {0x3fc0004749c1f750, 0x3fc0009d7c150d90})),
            2.7);
  // 0x0068ca68 is a subnormal and 0x8068ca68 its negative, so the bound is held below the normal
  // range and for both signs.
  EXPECT_LE(worstError<float>(vyxsCubrt_32f, mpfr_cbrt,
                              withPatterns(acrossBinades<float>(40000, 5, 0.0f, max32),
                                           {0x0068ca68, 0x0ad194d0, 0x8068ca68})),
            1.94);
}
#endif

}  // namespace
