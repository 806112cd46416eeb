// The high-accuracy square root (filter design) and the middle-accuracy complex magnitude.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "elem/dispatch.h"
#include "support/compare.h"
#include "support/fenced.h"
#include "support/fp_environment.h"

namespace {

using vyx::test::ulpDistance;

// Runs the square root and complex magnitude kernels on chosen values, then on random ones from
// fixed seeds, so a failure repeats. Expected bit patterns are compared through bitsOf, because ==
// would accept -0.0 for 0.0 and reject a NaN even against itself. Random results are measured
// against std::sqrt or a long double std::hypot, in ulp or as a relative error. The magnitude
// tests also run arrays of many short lengths and require the same bits that a one-element call
// gives, so a result may not depend on an element's position or neighbours.
std::uint64_t bitsOf(double x) { return std::bit_cast<std::uint64_t>(x); }
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// A quiet NaN with the sign bit clear and no payload. The comparison is bitwise, so a NaN with the
// sign bit set fails it.
constexpr std::uint64_t kPositiveNaN = 0x7FF8000000000000;

class Roots : public vyx::test::FpEnvironmentTest {};

// Negative inputs, down to the smallest denormal and -infinity, give status 19 and the positive
// NaN. -0.0 doesn't count as negative: it keeps its sign and returns 0. The smallest denormal is
// 2^-1074, so its root 2^-537 is exact and a normal number.
TEST_F(Roots, SqrtWorkedValues) {
  struct Case {
    double x;
    std::uint64_t expected;
    VyxStatus status;
  };
  const double tiny = std::numeric_limits<double>::denorm_min();
  for (const Case& c : std::vector<Case>{{9.0, bitsOf(3.0), 0},
                                         {0x1p-1000, bitsOf(0x1p-500), 0},
                                         {tiny, bitsOf(0x1p-537), 0},
                                         {0.0, 0, 0},
                                         {-0.0, bitsOf(-0.0), 0},
                                         {kInf, bitsOf(kInf), 0},
                                         {-kInf, kPositiveNaN, 19},
                                         {-1.0, kPositiveNaN, 19},
                                         {-tiny, kPositiveNaN, 19}}) {
    // Source and destination are the same variable, so each case also requires the kernel to work
    // in place.
    double y = c.x;
    EXPECT_EQ(vyx::ownsElemSqrt_64f_High(&y, &y, 1), c.status) << c.x;
    EXPECT_EQ(bitsOf(y), c.expected) << c.x;
  }
  // A NaN input passes through without an error status, and its sign and payload are left open.
  double y = kNaN;
  EXPECT_EQ(vyx::ownsElemSqrt_64f_High(&y, &y, 1), 0);
  EXPECT_TRUE(std::isnan(y));
}

// Within 1 ulp of the correctly rounded root over every binade, denormals included, exact on
// squares; a negative element in the tail is reported.
TEST_F(Roots, SqrtBoundAndSquares) {
  std::mt19937_64 random(5);
  std::vector<double> x(4096), y(4096);
  for (auto& v : x) {
    // The shift clears the sign bit and leaves the other 63 bits uniform, which spreads the values
    // evenly over the exponents. Infinities and NaNs are drawn again.
    do v = std::bit_cast<double>(random() >> 1);
    while (!std::isfinite(v));
  }
  ASSERT_EQ(vyx::ownsElemSqrt_64f_High(x.data(), y.data(), 4096), 0);
  for (std::size_t i = 0; i < x.size(); ++i)
    ASSERT_LE(ulpDistance(y[i], std::sqrt(x[i])), 1U) << x[i];
  for (auto& v : x) {
    // The shift leaves a 26-bit integer, so the square needs at most 52 bits and is exact while
    // finite. The smallest nonzero square is 2^-1000, still normal. A root of 2^512 or more
    // squares to infinity, which also satisfies the check below, as its root is infinity.
    const double root =
        std::ldexp(static_cast<double>(random() >> 38), static_cast<int>(random() % 1000) - 500);
    v = root * root;
  }
  vyx::ownsElemSqrt_64f_High(x.data(), y.data(), 4096);
  for (std::size_t i = 0; i < x.size(); ++i) ASSERT_EQ(y[i] * y[i], x[i]);
  for (const std::size_t len : {1UL, 15UL, 16UL, 17UL, 40UL}) {
    vyx::test::Fenced<double> src(len), dst(len);
    for (std::size_t i = 0; i < len; ++i) src[i] = static_cast<double>(i + 1);
    // The only negative element is the last one, so the status has to come from the very end of
    // the array, after valid elements.
    src[len - 1] = -2.0;
    EXPECT_EQ(vyx::ownsElemSqrt_64f_High(src.data(), dst.data(), static_cast<int>(len)), 19);
    EXPECT_EQ(bitsOf(dst[len - 1]), kPositiveNaN);
    // At length 1 the first element is the negative one, so there is no root of 1.0 to check.
    if (len > 1) {
      EXPECT_EQ(dst[0], 1.0);
    }
  }
}

// Passes one element through the middle-accuracy kernel. The -1 can't be a magnitude, so an output
// left unwritten shows up in the caller's comparison.
double magnitude(double re, double im) {
  const Vyx64fc z{re, im};
  double y = -1;
  EXPECT_EQ(vyx::ownsElemMagnitude_64fc_Mid(&z, &y, 1), vyxStsOk);
  return y;
}

// An infinite component wins even over a NaN, and zeros of either sign give +0.0. The squares of
// 1.2e308 overflow and those of 3e-300 underflow, yet both results are representable and must come
// out right. With both parts at the maximum, the true magnitude exceeds the range and gives
// infinity.
TEST_F(Roots, MagnitudeWorkedValues) {
  const double max = std::numeric_limits<double>::max();
  const double tiny = std::numeric_limits<double>::denorm_min();
  struct Case {
    double re, im, expected;
  };
  for (const Case& c : std::vector<Case>{{3.0, 4.0, 5.0},
                                         {0.0, 0.0, 0.0},
                                         {-0.0, 0.0, 0.0},
                                         {-0.0, -0.0, 0.0},
                                         {kInf, kNaN, kInf},
                                         {kNaN, -kInf, kInf},
                                         {-kInf, 1.0, kInf},
                                         {0x1p511, 0.0, 0x1p511},
                                         {max, max, kInf},
                                         {max, 0.0, max},
                                         {1.2e308, 1.2e308, 1.697056274847714e308},
                                         {3e-300, 4e-300, 5e-300},
                                         {tiny, 0.0, tiny}}) {
    EXPECT_EQ(bitsOf(magnitude(c.re, c.im)), bitsOf(c.expected)) << c.re << ", " << c.im;
  }
  // Without an infinity, a NaN in either part makes the result NaN.
  for (const auto& [re, im] : {std::pair{kNaN, 1.0}, std::pair{1.0, kNaN}, std::pair{kNaN, kNaN}}) {
    EXPECT_TRUE(std::isnan(magnitude(re, im)));
  }
  // Each square is 2.25 * 2^1020 and their sum 1.125 * 2^1022, large but still finite. The root is
  // irrational, hence a bound in ulp instead of equal bits.
  const double big = 1.5 * 0x1p510;
  EXPECT_LE(ulpDistance(magnitude(big, big),
                        static_cast<double>(std::hypot(static_cast<long double>(big),
                                                       static_cast<long double>(big)))),
            2U);
}

// Within 2 ulp on the vector path and 1 ulp in the scaled routine, over every binade; each
// element as alone at every length.
TEST_F(Roots, MagnitudeBoundAndLengths) {
  std::mt19937_64 random(9);
  std::vector<Vyx64fc> z(8192);
  std::vector<double> y(z.size());
  for (auto& v : z) {
    // e runs from -1075 to 1024, and the 53-bit integer scaled by 2^(e - 53) stays below 2^e. Even
    // at e = 1024 the component is finite, at most the largest double.
    const int e = static_cast<int>(random() % 2100) - 1075;
    v.re = std::ldexp(static_cast<double>(random() >> 11), e - 53) * (random() & 1 ? 1 : -1);
    // The imaginary scale lies 0 to 59 binades below the real one, from comparable parts to an
    // imaginary part too small to change the rounded result.
    v.im =
        std::ldexp(static_cast<double>(random() >> 11), e - 53 - static_cast<int>(random() % 60));
  }
  ASSERT_EQ(vyx::ownsElemMagnitude_64fc_Mid(z.data(), y.data(), static_cast<int>(z.size())), 0);
  for (std::size_t i = 0; i < z.size(); ++i) {
    const long double exact =
        std::hypot(static_cast<long double>(z[i].re), static_cast<long double>(z[i].im));
    ASSERT_LE(ulpDistance(y[i], static_cast<double>(exact)), 2U) << z[i].re << ", " << z[i].im;
  }
  for (std::size_t len = 1; len <= 20; ++len) {
    vyx::test::Fenced<Vyx64fc> src(len);
    vyx::test::Fenced<double> dst(len);
    for (std::size_t i = 0; i < len; ++i) src[i] = z[i * 3];
    // Every length ends in a zero element, and at length 1 it is the whole input.
    src[len - 1] = Vyx64fc{0.0, 0.0};
    ASSERT_EQ(vyx::ownsElemMagnitude_64fc_Mid(src.data(), dst.data(), static_cast<int>(len)), 0);
    for (std::size_t i = 0; i < len; ++i)
      ASSERT_EQ(bitsOf(dst[i]), bitsOf(magnitude(src[i].re, src[i].im)));
  }
}

// The high accuracy exact where the magnitude is a double, within 1 ulp elsewhere; the fast one
// within a relative 1.5 2^-28; each element as alone at every length.
TEST_F(Roots, MagnitudeHighAndFast) {
  using Kernel = VyxStatus (*)(const Vyx64fc*, Vyx64f*, int);
  // Does the same as magnitude, but for whichever kernel is passed in.
  const auto one = [](Kernel f, double re, double im) {
    const Vyx64fc z{re, im};
    double y = -1;
    EXPECT_EQ(f(&z, &y, 1), vyxStsOk);
    return y;
  };
  const Kernel high = vyx::ownsElemMagnitudeKernel_64fc_High;
  const Kernel fast = vyx::ownsElemMagnitudeKernel_64fc_Fast;
  EXPECT_EQ(one(high, 3.0, 4.0), 5.0);
  // With one part zero the result is the absolute value of the other, bit for bit in value, even
  // where squaring would underflow here or overflow for 7.5e200.
  EXPECT_EQ(one(high, 0.0, -0x1.23p-300), 0x1.23p-300);
  EXPECT_EQ(one(high, 7.5e200, 0.0), 7.5e200);
  // The bound is about 5.6e-9, so for 5.0 the fast kernel may be off by about 2.8e-8.
  EXPECT_LE(std::fabs(one(fast, 3.0, 4.0) - 5.0) / 5.0, 0x1.8p-28);
  EXPECT_EQ(one(fast, 0.0, 0.0), 0.0);
  EXPECT_EQ(one(high, kInf, kNaN), kInf);
  std::mt19937_64 random(12);
  // Both kernels draw from the same generator in turn, so they see different inputs, and changing
  // the order changes the data of each.
  for (const Kernel f : {high, fast}) {
    std::vector<Vyx64fc> z(4096);
    std::vector<double> y(z.size());
    for (auto& v : z) {
      const int e = static_cast<int>(random() % 2100) - 1075;
      v.re = std::ldexp(static_cast<double>(random() >> 11), e - 53);
      v.im =
          std::ldexp(static_cast<double>(random() >> 11), e - 53 - static_cast<int>(random() % 30));
    }
    ASSERT_EQ(f(z.data(), y.data(), static_cast<int>(z.size())), 0);
    for (std::size_t i = 0; i < z.size(); ++i) {
      const long double exact =
          std::hypot(static_cast<long double>(z[i].re), static_cast<long double>(z[i].im));
      // The kernel's address selects the bound. The relative one applies only above 2^-1000, which
      // also keeps a zero magnitude out of the division.
      if (f == high) {
        ASSERT_LE(ulpDistance(y[i], static_cast<double>(exact)), 1U) << z[i].re << ", " << z[i].im;
      } else if (exact > 0x1p-1000L) {
        ASSERT_LE(std::fabs((static_cast<long double>(y[i]) - exact) / exact), 0x1.8p-28L)
            << z[i].re << ", " << z[i].im;
      }
    }
    for (std::size_t len = 1; len <= 40; ++len) {
      vyx::test::Fenced<Vyx64fc> src(len);
      vyx::test::Fenced<double> dst(len);
      for (std::size_t i = 0; i < len; ++i) src[i] = z[i * 5];
      ASSERT_EQ(f(src.data(), dst.data(), static_cast<int>(len)), 0);
      // Equal bits are required of the fast kernel too: its results are approximate, but must not
      // vary with the array length.
      for (std::size_t i = 0; i < len; ++i)
        ASSERT_EQ(bitsOf(dst[i]), bitsOf(one(f, src[i].re, src[i].im)));
    }
  }
}

}  // namespace
