// SumLn: sums of logarithms against a long double reference across blocks of 512, subnormals
// and extreme magnitudes under every flush control, and the special classes decided by the
// first block that holds one.
#include <gtest/gtest.h>
#include <immintrin.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "support/compare.h"
#include "vyxs.h"

namespace {

// Each element is widened to long double before its logarithm is taken, and the total is rounded
// to double once, at the return. The elements must be positive: a zero would make the reference
// itself infinite.
template <class T>
double lnSum(const std::vector<T>& x) {
  long double total = 0;
  for (const T v : x) total += std::log(static_cast<long double>(v));
  return static_cast<double>(total);
}

// The error of the sum is bounded by that of the block products and logarithms: a few units
// of 2^-52 of each block's logarithm magnitude.
template <class T>
double tolerance(const std::vector<T>& x) {
  // The tiny start keeps the bound above zero. The 1.0 added per element gives values near 1,
  // whose logarithm is almost zero, a share of the bound too: a thousand elements of 2.0 give
  // about 1693 * 2^-48, or 6e-12.
  double bound = 1e-300;
  for (const T v : x) bound += std::fabs(std::log(static_cast<double>(v))) + 1.0;
  return bound * 0x1p-48;
}

TEST(SumLn, MatchesTheExactSumAcrossBlocks) {
  std::mt19937_64 random(5);
  // The lengths sit on both sides of the block edge at 512 and run up to 3000, which is five whole
  // blocks and 440 elements more.
  for (const int len : {1, 2, 7, 100, 511, 512, 513, 600, 639, 640, 700, 1000, 3000}) {
    std::vector<double> d(len);
    std::vector<float> f(len);
    std::vector<Vyx16s> s(len);
    for (int i = 0; i < len; ++i) {
      // Exponents stay within -1000 to 1000 here, and within -125 to 124 for the floats below, so
      // every input is a finite normal number.
      d[i] = std::ldexp(1.0 + static_cast<double>(random() % 1000000) / 1000000.0,
                        static_cast<int>(random() % 2001) - 1000);
      f[i] = std::ldexp(1.0f + static_cast<float>(random() % 1000) / 1000.0f,
                        static_cast<int>(random() % 250) - 125);
      // The range 1 to 32767 leaves out zero and negatives, which would change the expected
      // status.
      s[i] = static_cast<Vyx16s>(1 + random() % 32767);
    }
    double r = 0;
    float g = 0;
    ASSERT_EQ(vyxsSumLn_64f(d.data(), len, &r), vyxStsOk);
    EXPECT_NEAR(r, lnSum(d), tolerance(d)) << len;
    ASSERT_EQ(vyxsSumLn_32f64f(f.data(), len, &r), vyxStsOk);
    EXPECT_NEAR(r, lnSum(f), tolerance(f)) << len;
    ASSERT_EQ(vyxsSumLn_32f(f.data(), len, &g), vyxStsOk);
    // r still holds the result of vyxsSumLn_32f64f, so this check must stay after that call. The
    // single precision sum has to be exactly that double, rounded once.
    EXPECT_EQ(g, static_cast<float>(r)) << len;
    ASSERT_EQ(vyxsSumLn_16s32f(s.data(), len, &g), vyxStsOk);
    // The additional 2^-23 of the sum's magnitude allows for a result returned in single
    // precision.
    EXPECT_NEAR(g, lnSum(s), tolerance(s) + std::fabs(lnSum(s)) * 0x1p-23) << len;
  }
}

TEST(SumLn, StatedValues) {
  const double one[1] = {1.0};
  // Outputs start at values other than the expected ones, so a call that writes nothing fails the
  // check.
  double r = 7;
  ASSERT_EQ(vyxsSumLn_64f(one, 1, &r), vyxStsOk);
  EXPECT_EQ(r, 0.0);
  std::vector<float> twos(1000, 2.0f);
  ASSERT_EQ(vyxsSumLn_32f64f(twos.data(), 1000, &r), vyxStsOk);
  EXPECT_NEAR(r, 1000 * std::log(2.0), 1e-11);
  std::vector<float> ones(777, 1.0f);
  float g = 5;
  ASSERT_EQ(vyxsSumLn_32f(ones.data(), 777, &g), vyxStsOk);
  EXPECT_EQ(g, 0.0f);
  // Multiplied together directly, these four underflow to zero, whose logarithm is minus infinity;
  // the finite sum needs the exponents kept apart from the product.
  const double extremes[4] = {1e300, 1e-300, 4.9e-324, 2.5e-310};
  ASSERT_EQ(vyxsSumLn_64f(extremes, 4, &r), vyxStsOk);
  EXPECT_NEAR(r, std::log(1e300) + std::log(1e-300) + std::log(4.9e-324) + std::log(2.5e-310),
              1e-10);
  const float singles[3] = {3e38f, 2e-38f, 1e-45f};
  ASSERT_EQ(vyxsSumLn_32f64f(singles, 3, &r), vyxStsOk);
  // The reference widens the float literals, because 1e-45f is really 2^-149, about 1.4e-45. The
  // logarithm of the double 1e-45 would be off by about 0.34.
  EXPECT_NEAR(r,
              std::log(static_cast<double>(3e38f)) + std::log(static_cast<double>(2e-38f)) +
                  std::log(static_cast<double>(1e-45f)),
              1e-10);
}

// Subnormal elements contribute their own logarithms under flush-to-zero, denormals-are-zero
// and both, which read them as zeros wherever they meet arithmetic: the call gives the default
// environment's bits, and leaves the caller's controls as they were.
TEST(SumLn, SubnormalsCountUnderEveryFlushControl) {
  const double doubles[4] = {4.9e-324, 2.5e-310, 3.0, 0x1p-1022};
  const float singles[4] = {1e-45f, 3e-40f, 5.0f, 0x1p-126f};
  double wantDouble = 0, wantWidened = 0;
  float wantSingle = 0;
  // These baselines must be taken before the control register is changed, since the loop compares
  // against their bits.
  ASSERT_EQ(vyxsSumLn_64f(doubles, 4, &wantDouble), vyxStsOk);
  ASSERT_EQ(vyxsSumLn_32f64f(singles, 4, &wantWidened), vyxStsOk);
  ASSERT_EQ(vyxsSumLn_32f(singles, 4, &wantSingle), vyxStsOk);
  EXPECT_NEAR(wantDouble,
              std::log(4.9e-324) + std::log(2.5e-310) + std::log(3.0) + std::log(0x1p-1022), 1e-10);
  const std::uint32_t saved = _mm_getcsr();
  // Bit 0x8000 is flush-to-zero, 0x40 is denormals-are-zero, and 0x8040 sets both.
  for (const std::uint32_t flush : {0x8000u, 0x40u, 0x8040u}) {
    // The low six bits are sticky exception flags. They are cleared here and masked again in the
    // later comparison, so flags raised by the calls do not count as a changed control.
    const std::uint32_t csr = (saved & ~0x3Fu) | flush;
    double d = 0, w = 0;
    float s = 0;
    _mm_setcsr(csr);
    const VyxStatus statuses[3] = {vyxsSumLn_64f(doubles, 4, &d), vyxsSumLn_32f64f(singles, 4, &w),
                                   vyxsSumLn_32f(singles, 4, &s)};
    const std::uint32_t after = _mm_getcsr();
    // The caller's controls come back before any expectation runs, so a failed check cannot leave
    // the flush modes on for later tests.
    _mm_setcsr(saved);
    EXPECT_EQ(after & ~0x3Fu, csr) << std::hex << flush;
    for (const VyxStatus status : statuses) EXPECT_EQ(status, vyxStsOk);
    EXPECT_TRUE(vyx::test::sameBits(d, wantDouble)) << std::hex << flush << " " << d;
    EXPECT_TRUE(vyx::test::sameBits(w, wantWidened)) << std::hex << flush << " " << w;
    EXPECT_TRUE(vyx::test::sameBits(s, wantSingle)) << std::hex << flush << " " << s;
  }
}

TEST(SumLn, TheFirstSpecialBlockDecides) {
  std::vector<float> x(1200, 2.0f);
  float g = 0;
  double r = 0;
  // Index 700 lies in the second block, 512 to 1023, while index 10, set below, lies in the first.
  x[700] = 0.0f;
  ASSERT_EQ(vyxsSumLn_32f(x.data(), 1200, &g), vyxStsWarnLnZero);
  EXPECT_EQ(g, -INFINITY);
  // Negative zero counts as negative, not as zero: the status changes and the result is a NaN with
  // its sign bit set. The zero at 700 no longer matters.
  x[10] = -0.0f;
  ASSERT_EQ(vyxsSumLn_32f(x.data(), 1200, &g), vyxStsWarnLnNegative);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(g), 0xFFC00000U);
  ASSERT_EQ(vyxsSumLn_32f64f(x.data(), 1200, &r), vyxStsWarnLnNegative);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(r), 0xFFF8000000000000ULL);
  // An infinity in the first block leaves the status at ok even with the zero still at 700, and
  // the NaN expected now has a clear sign bit.
  x[10] = INFINITY;
  ASSERT_EQ(vyxsSumLn_32f(x.data(), 1200, &g), vyxStsOk);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(g), 0x7FC00000U);
  const Vyx16s s[3] = {5, 0, -3};
  ASSERT_EQ(vyxsSumLn_16s32f(s, 2, &g), vyxStsWarnLnZero);
  EXPECT_EQ(g, -INFINITY);
  ASSERT_EQ(vyxsSumLn_16s32f(s + 2, 1, &g), vyxStsWarnLnNegative);
  std::vector<double> d(601, 3.0);
  // The negative is in the first block and the zero at 600 in the second, so the negative status
  // wins.
  d[0] = -1;
  d[600] = 0;
  ASSERT_EQ(vyxsSumLn_64f(d.data(), 601, &r), vyxStsWarnLnNegative);
  // The value 9 must survive both rejected calls.
  g = 9;
  EXPECT_EQ(vyxsSumLn_32f(nullptr, 1, &g), vyxStsNullPointer);
  EXPECT_EQ(vyxsSumLn_32f(x.data(), 0, &g), vyxStsBadSize);
  EXPECT_EQ(g, 9);
}

}  // namespace
