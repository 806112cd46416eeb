// The two-argument arc tangent at middle accuracy, which Phase and CartToPolar reach: the
// rule of signed zeros and infinities, the scalar routine's extreme operands, every length,
// and the error against a correctly rounded reference.
#include "elem/atan/atan2.h"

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

#if defined(VYXS_HAVE_MPFR)
#include <mpfr.h>
#endif

namespace {

// Runs a single (y, x) pair through the Mid entry of T's width, y first as in std::atan2. The
// status check is an EXPECT, so a failing call is reported and the function still returns.
template <class T>
T atan2Of(T y, T x) {
  // Starts at zero so that a call which returns without writing leaves a defined value to compare.
  T r = 0;
  VyxStatus status;
  if constexpr (sizeof(T) == 4)
    status = vyx::ownsElemArctan2_32f_Mid(&y, &x, &r, 1);
  else
    status = vyx::ownsElemArctan2_64f_Mid(&y, &x, &r, 1);
  EXPECT_EQ(status, vyxStsOk);
  return r;
}

// Comparing as integers tells 0.0 from -0.0 and lets a NaN equal itself; operator== does neither.
template <class T>
auto bitsOf(T v) {
  if constexpr (sizeof(T) == 4)
    return std::bit_cast<std::uint32_t>(v);
  else
    return std::bit_cast<std::uint64_t>(v);
}

class Atan2 : public vyx::test::FpEnvironmentTest {};

// The expected value belongs to y exactly as written; expectCases derives the row for -y itself.
template <class T>
struct Case {
  T y, x, expected;
};

// Zeros, infinities and extremes: both signs of y give both signs of the result.
template <class T>
void expectCases(const std::vector<Case<T>>& cases) {
  for (const auto& c : cases) {
    // A row holds for y, and for -y with the sign bit of the result flipped. The row (0, -0, pi)
    // therefore also demands that (-0, -0) give -pi, which works because negating a zero changes
    // its sign bit.
    EXPECT_EQ(bitsOf(atan2Of(c.y, c.x)), bitsOf(c.expected)) << c.y << ", " << c.x;
    EXPECT_EQ(bitsOf(atan2Of(-c.y, c.x)), bitsOf(-c.expected)) << -c.y << ", " << c.x;
  }
}

TEST_F(Atan2, SignedZerosInfinitiesAndExtremesSingle) {
  const float inf = std::numeric_limits<float>::infinity();
  // Halving changes only the exponent field, so pi, pi/2 and pi/4 share one fraction. Three
  // quarters of pi has a fraction of its own and is the nearest float to that value, not a product
  // computed here.
  const float pi = std::bit_cast<float>(0x40490FDBU), halfPi = std::bit_cast<float>(0x3FC90FDBU);
  const float quarterPi = std::bit_cast<float>(0x3F490FDBU);
  const float threeQuarterPi = std::bit_cast<float>(0x4016CBE4U);
  // 1e-40f is subnormal and must not count as zero: over 1 it comes back unchanged, and over
  // itself it gives pi/4. In the last row the quotient 2^-125 / 2^122 = 2^-247 lies far below the
  // least subnormal 2^-149, so the result is zero.
  expectCases<float>({{0.0f, 0.0f, 0.0f},
                      {0.0f, -0.0f, pi},
                      {0.0f, 5.0f, 0.0f},
                      {0.0f, -5.0f, pi},
                      {5.0f, 0.0f, halfPi},
                      {5.0f, -0.0f, halfPi},
                      {0.0f, inf, 0.0f},
                      {0.0f, -inf, pi},
                      {inf, 0.0f, halfPi},
                      {inf, inf, quarterPi},
                      {inf, -inf, threeQuarterPi},
                      {inf, 1.0f, halfPi},
                      {1.0f, inf, 0.0f},
                      {1.0f, -inf, pi},
                      {1e-40f, 1.0f, 1e-40f},
                      {1e-40f, -1.0f, pi},
                      {1e-40f, 1e-40f, quarterPi},
                      {0x1p-130f, -0x1p-130f, threeQuarterPi},
                      {0x1p124f, 0x1p124f, quarterPi},
                      {0x1p124f, 1.0f, halfPi},
                      {1.0f, -0x1p124f, pi},
                      {0x1p-125f, 0x1p122f, 0.0f}});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A NaN in either operand wins, even against infinity. Only NaN-ness is asked for here, not the
  // payload.
  for (const auto& [y, x] :
       {std::pair{nan, 0.0f}, std::pair{0.0f, nan}, std::pair{nan, inf}, std::pair{1.0f, nan}})
    EXPECT_TRUE(std::isnan(atan2Of(y, x)));
}

TEST_F(Atan2, SignedZerosInfinitiesAndExtremesDouble) {
  const double inf = std::numeric_limits<double>::infinity();
  const double pi = std::bit_cast<double>(0x400921FB54442D18ULL);
  const double halfPi = std::bit_cast<double>(0x3FF921FB54442D18ULL);
  const double quarterPi = std::bit_cast<double>(0x3FE921FB54442D18ULL);
  const double threeQuarterPi = std::bit_cast<double>(0x4002D97C7F3321D2ULL);
  const double max = std::numeric_limits<double>::max();
  // Quotients that leave the range of double must still land on the right limit: 1e-300 / 1e300
  // underflows to 0, and 1 / 5e-324 overflows to pi/2. The two 2^-1020 against 2^992 rows have
  // operands inside the range doubleMidSteps accepts, while their quotient 2^-2012 underflows.
  expectCases<double>({{0.0, 0.0, 0.0},
                       {0.0, -0.0, pi},
                       {0.0, 5.0, 0.0},
                       {0.0, -5.0, pi},
                       {5.0, 0.0, halfPi},
                       {inf, -0.0, halfPi},
                       {0.0, inf, 0.0},
                       {0.0, -inf, pi},
                       {inf, inf, quarterPi},
                       {inf, -inf, threeQuarterPi},
                       {inf, 1.0, halfPi},
                       {1.0, inf, 0.0},
                       {1.0, -inf, pi},
                       {1.0, 1.0, quarterPi},
                       {1.0, -1.0, threeQuarterPi},
                       {1e300, 1e300, quarterPi},
                       {max, max, quarterPi},
                       {5e-324, 1.0, 5e-324},
                       {1.0, 5e-324, halfPi},
                       {1e-300, 1e300, 0.0},
                       {1e-310, -1.0, pi},
                       {1e-320, -1e-320, threeQuarterPi},
                       {0x1p-1020, 0x1p992, 0.0},
                       {0x1p-1020, -0x1p992, pi}});
  // atan(t) is t - t^3/3 + ..., so at 1e-10 the relative correction is about 3e-21, far below half
  // an ulp, and the nearest double is t itself.
  EXPECT_EQ(atan2Of(1e-10, 1.0), 1e-10);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double yNaN = std::bit_cast<double>(0x7FF8000000000123ULL);
  // A quiet NaN comes back bit for bit, payload included, from either operand position when the
  // other one is zero.
  EXPECT_EQ(bitsOf(atan2Of(yNaN, 0.0)), bitsOf(yNaN));
  EXPECT_EQ(bitsOf(atan2Of(0.0, yNaN)), bitsOf(yNaN));
  EXPECT_TRUE(std::isnan(atan2Of(nan, inf)));
}

// Each element as alone, at every length, in place over either source; arguments.
template <class T>
void expectElementwise(VyxStatus (*f)(const T*, const T*, T*, int)) {
  std::mt19937_64 random(3);
  // Special values are mixed with ordinary ones so that one block holds lanes of both kinds.
  // T(1e-39) is subnormal as a float but an ordinary number as a double.
  std::vector<T> pool = {T(0), -T(0), std::numeric_limits<T>::infinity(),  T(1e-39),
                         T(3), -T(2), std::numeric_limits<T>::quiet_NaN(), T(0.5)};
  // An integer from -500 to 499 times a power of two from 2^-20 to 2^19, so further zeros can
  // occur as well.
  for (int i = 0; i < 40; ++i)
    pool.push_back(
        static_cast<T>(std::ldexp(double(random() % 1000) - 500.0, int(random() % 40) - 20)));
  for (std::size_t len = 1; len <= 70; ++len) {
    vyx::test::Fenced<T> y(len), x(len), r(len), same(len);
    for (std::size_t i = 0; i < len; ++i) {
      y[i] = pool[random() % pool.size()];
      x[i] = pool[random() % pool.size()];
      // The copy is overwritten by the in-place call, while x keeps the operands for the
      // one-element calls below.
      same[i] = x[i];
    }
    ASSERT_EQ(f(y.data(), x.data(), r.data(), static_cast<int>(len)), vyxStsOk);
    // The second source is also the destination here, so a kernel that stored a result before
    // loading the x of a later element would show up as a difference.
    ASSERT_EQ(f(y.data(), same.data(), same.data(), static_cast<int>(len)), vyxStsOk);
    for (std::size_t i = 0; i < len; ++i) {
      T alone;
      // The one-element call is the reference: an element's result may depend neither on its
      // position, nor on its neighbours, nor on whether a block or a tail handled it.
      f(&y[i], &x[i], &alone, 1);
      ASSERT_EQ(bitsOf(r[i]), bitsOf(alone)) << y[i] << ", " << x[i];
      ASSERT_EQ(bitsOf(same[i]), bitsOf(r[i]));
    }
  }
  T v = 1;
  // With length 0 and null pointers the answer is the size error, so the length has to be tested
  // before the pointers. The next line gives a valid length and leaves out x alone.
  EXPECT_EQ(f(nullptr, nullptr, nullptr, 0), vyxStsBadSize);
  EXPECT_EQ(f(&v, nullptr, &v, 1), vyxStsNullPointer);
}

TEST_F(Atan2, Elementwise) {
  expectElementwise<float>(vyx::ownsElemArctan2_32f_Mid);
  expectElementwise<double>(vyx::ownsElemArctan2_64f_Mid);
}

// The double middle accuracy's vector path step by step, for operands within its range: the
// smaller magnitude over the larger by IEEE division, four Horner chains in t^8, the base after
// the polynomial, then pi - that for negative x and the sign of y. False outside the range.
bool doubleMidSteps(double y, double x, double& result) {
  // Compares the high word with the sign removed. Exponent field 3 is 2^-1020 and field 0x7E0 is
  // 2^993, so magnitudes in [2^-1020, 2^993) pass, while zeros, subnormals, infinities and NaN
  // fail. expectBound uses the same two limits to tell the scalar routine's operands apart.
  const auto inRange = [](double v) {
    const auto h = static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(v) >> 32) & 0x7FFFFFFF;
    return h >= 0x00300000 && h < 0x7E000000;
  };
  if (!inRange(y) || !inRange(x)) return false;
  const double ax = std::fabs(x), ay = std::fabs(y);
  const bool smaller = ay < ax;
  // Keeps |t| at most 1. When ay >= ax it relies on atan(ay/ax) = pi/2 + atan(-ax/ay), hence the
  // minus sign here and the base of pi/2 later. Equal magnitudes take this branch with t = -1,
  // giving pi/2 - pi/4 = pi/4.
  const double t = smaller ? ay / ax : -ax / ay;
  const double s = t * t, s2 = s * s, s4 = s2 * s2;
  // Coefficient k multiplies t^(2k). Entry 0 only keeps the index equal to k, since the chains
  // start at 1.
  const auto p = [](int k) {
    constexpr std::uint64_t kBits[20] = {0,
                                         0xBFD55555555553C5,
                                         0x3FC999999997EE34,
                                         0xBFC2492491EE55C7,
                                         0x3FBC71C707F7D5B5,
                                         0xBFB745D009BADA94,
                                         0x3FB3B12A49295651,
                                         0xBFB11084009435E0,
                                         0x3FAE1749BD612DCF,
                                         0xBFAAD261EAA09954,
                                         0x3FA7EC0FBC50683B,
                                         0xBFA4EFA2E563C1BC,
                                         0x3FA169980CB6AD4F,
                                         0xBF9A5E83B081F69C,
                                         0x3F914F4C661116A5,
                                         0xBF82B2EC618E4BAD,
                                         0x3F6F5A1DAE82AFB3,
                                         0xBF52E67C93954C23,
                                         0x3F2CED0A36665209,
                                         0xBEF4FDB537ABC7A3};
    return std::bit_cast<double>(kBits[k]);
  };
  // p_first s4^0 + p_(first+4) s4 + ..., Horner from the highest.
  const auto chain = [&](int first, int last) {
    // Every fourth coefficient, highest first: chain(1, 17) is p1 + p5 s4 + p9 s4^2 + p13 s4^3 +
    // p17 s4^4. Each step is one fused operation with one rounding.
    double v = p(last);
    for (int k = last - 4; k >= first; k -= 4) v = std::fma(v, s4, p(k));
    return v;
  };
  // The four chains join as s*c1 + s^2*(c2 + s*c3) + s^4*c4. The grouping, and the plain product
  // in this line, are part of the expected result: another order would be equal algebraically but
  // round differently and break the bit comparison.
  double a = chain(4, 16) * s4;
  const double d = std::fma(s, chain(3, 19), chain(2, 18));
  a = std::fma(s, chain(1, 17), a);
  const double poly = std::fma(s2, d, a);
  const double halfPi = std::bit_cast<double>(0x3FF921FB54442D18ULL);
  // t + t*poly is rounded once by the fma, and adding the base rounds a second time.
  double r = std::fma(poly, t, t) + (smaller ? 0.0 : halfPi);
  // Reflects into the left half-plane before the sign of y goes on. For y = 1, x = -1, t = -1
  // gives r near pi/4, and pi - r is 3pi/4.
  if (x < 0) r = std::bit_cast<double>(0x400921FB54442D18ULL) - r;
  result = std::copysign(r, y);
  return true;
}

// Bit for bit against the steps, in every quadrant and at ratios across all binades.
TEST_F(Atan2, DoubleMidFollowsItsSteps) {
  std::mt19937_64 random(12);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::vector<double> y, x;
  for (int i = 0; i < 40000; ++i) {
    y.push_back(std::ldexp(unit(random), int(random() % 400) - 200));
    // Every fourth x lies within a relative 2^-20 of y, so |t| is close to 1 and the magnitude
    // comparison falls either way. The others reach ratios of hundreds of binades.
    x.push_back(i % 4 == 0 ? y.back() * (1 + std::ldexp(unit(random), -20))
                           : std::ldexp(unit(random), int(random() % 400) - 200));
  }
  std::vector<double> out(y.size());
  ASSERT_EQ(vyx::ownsElemArctan2_64f_Mid(y.data(), x.data(), out.data(), int(y.size())), vyxStsOk);
  int compared = 0;
  for (std::size_t i = 0; i < y.size(); ++i) {
    double expected = 0;
    // Pairs outside the vector range have no step-by-step reference and are left out.
    if (!doubleMidSteps(y[i], x[i], expected)) continue;
    ++compared;
    ASSERT_EQ(bitsOf(out[i]), bitsOf(expected)) << y[i] << ", " << x[i];
  }
  // Keeps the test from passing because nearly all of the 40000 pairs were skipped.
  EXPECT_GT(compared, 39000);
}

// The fast accuracy shares the rule of zeros, the scalar routine and the quadrant step with
// the middle one, and stays within its relative bound of it.
template <class T>
void expectFast(VyxStatus (*fast)(const T*, const T*, T*, int), double bound) {
  const T inf = std::numeric_limits<T>::infinity();
  const std::vector<T> special = {T(0), -T(0), inf,      -inf,
                                  T(5), T(-5), T(1e-39), std::numeric_limits<T>::quiet_NaN()};
  for (const T y : special)
    for (const T x : special) {
      T r;
      ASSERT_EQ(fast(&y, &x, &r, 1), vyxStsOk);
      // The Mid result serves as the reference for special operands, since expectCases has already
      // pinned its values.
      const T mid = atan2Of(y, x);
      if (std::isnan(mid)) {
        ASSERT_TRUE(std::isnan(r));
      } else if (y == 0 || x == 0 || std::isinf(y) || std::isinf(x) ||
                 std::fabs(y) < 4 * std::numeric_limits<T>::min()) {
        // Bit equality is asked only where an operand is zero or infinite or y is tiny. Other
        // pairs, such as 5 over -5, go through each accuracy's own polynomial, so only their
        // status is checked here and the loop below bounds the error.
        ASSERT_EQ(bitsOf(r), bitsOf(mid)) << y << ", " << x;
      }
    }
  std::mt19937_64 random(6);
  for (int i = 0; i < 20000; ++i) {
    const T y =
        static_cast<T>(std::ldexp(double(random() % 100000) - 50000.0, int(random() % 60) - 30));
    const T x =
        static_cast<T>(std::ldexp(double(random() % 100000) - 50000.0, int(random() % 60) - 30));
    // A zero y with positive x would make the exact value 0 and the relative error undefined.
    if (y == 0 || x == 0) continue;
    T r;
    fast(&y, &x, &r, 1);
    // The library's double result is far finer than either bound, so it can stand as exact.
    const double exact = std::atan2(static_cast<double>(y), static_cast<double>(x));
    ASSERT_LE(std::fabs((static_cast<double>(r) - exact) / exact), bound) << y << ", " << x;
  }
  expectElementwise<T>(fast);
}

// The high accuracy's own reduction under the same rule of zeros and scalar routine.
template <class T>
void expectHigh(VyxStatus (*high)(const T*, const T*, T*, int)) {
  const T inf = std::numeric_limits<T>::infinity();
  // Both values lie outside the range of the vector path: for float, 2^-126 is below 2^-125 and
  // max/4 is above 2^123.
  const T tiny = std::numeric_limits<T>::min(), huge = std::numeric_limits<T>::max() / 4;
  const std::vector<T> special = {T(0), -T(0), inf, -inf, T(5), T(-5), tiny, huge};
  for (const T y : special)
    for (const T x : special) {
      T r;
      ASSERT_EQ(high(&y, &x, &r, 1), vyxStsOk);
      // Every other pair of the list contains a zero, an infinity, tiny or huge, and so has to
      // match the Mid result exactly.
      if (std::fabs(y) == T(5) && std::fabs(x) == T(5)) continue;  // the vector path of each
      ASSERT_EQ(bitsOf(r), bitsOf(atan2Of(y, x))) << y << ", " << x;
    }
  expectElementwise<T>(high);
}

TEST_F(Atan2, High) {
  expectHigh<float>(vyx::ownsElemArctan2Kernel_32f_High);
  expectHigh<double>(vyx::ownsElemArctan2Kernel_64f_High);
}

TEST_F(Atan2, Fast) {
  expectFast<float>(vyx::ownsElemArctan2Kernel_32f_Fast, 2.4e-4);
  expectFast<double>(vyx::ownsElemArctan2Kernel_64f_Fast, 2.5e-9);
  const float y = 1e-3f, x = 1.0f;
  float r;
  vyx::ownsElemArctan2Kernel_32f_Fast(&y, &x, &r, 1);
  // Pins the fast approximation's own value rather than the true one: atan(0.001) is about
  // 9.999997e-4, a relative distance of 2.25e-4, just inside the 2.4e-4 allowed above.
  EXPECT_NEAR(r, 9.99775e-4f, 1e-9f);
}

#if defined(VYXS_HAVE_MPFR)
// Error of result in units of T's last place at the exact value, worked out with 200 bits so that
// the reference's own rounding does not count.
template <class T>
double ulpError(T y, T x, T result) {
  mpfr_t exact, my, mx;
  // The argument list is variadic and ends at a null pointer, which needs the cast to be passed
  // with pointer type.
  mpfr_inits2(200, exact, my, mx, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_d(my, static_cast<double>(y), MPFR_RNDN);
  mpfr_set_d(mx, static_cast<double>(x), MPFR_RNDN);
  mpfr_atan2(exact, my, mx, MPFR_RNDN);
  using L = std::numeric_limits<T>;
  // MPFR scales its significand to [1/2, 1), so one is taken off to get the usual exponent. The
  // maximum keeps the ulp of subnormal results at its fixed size, 2^-149 for float.
  const long e = std::max<long>(mpfr_get_exp(exact) - 1, L::min_exponent - 1);
  mpfr_sub_d(exact, exact, static_cast<double>(result), MPFR_RNDN);
  // Divides by one ulp, 2^(e - digits + 1). For a float result near 1.5, e is 0 and the difference
  // is multiplied by 2^23.
  mpfr_mul_2si(exact, exact, -(e - (L::digits - 1)), MPFR_RNDN);
  const double error = std::fabs(mpfr_get_d(exact, MPFR_RNDN));
  mpfr_clears(exact, my, mx, static_cast<mpfr_ptr>(nullptr));
  return error;
}

// Operands of every binade, in all four quadrants: the vector path within 3.7 ulp (float) and
// 3 ulp (double), the scalar routine within 1 ulp.
template <class T>
void expectBound(double vectorBound, VyxStatus (*kernel)(const T*, const T*, T*, int) = nullptr) {
  using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
  std::mt19937_64 random(8);
  double worstVector = 0, worstRoutine = 0;
  for (int i = 0; i < 40000; ++i) {
    T y, x;
    do {
      // Random bit patterns make all exponents about equally likely; the loop draws again on NaN,
      // infinity or zero.
      y = std::bit_cast<T>(static_cast<Bits>(random()));
      // Independent operands mostly differ by many binades and give angles close to a multiple of
      // pi/2. Even rounds therefore take x as y times 1/2048 to 2, where the polynomial does the
      // real work; odd rounds supply the mixed signs.
      x = i % 2 ? std::bit_cast<T>(static_cast<Bits>(random()))
                : static_cast<T>(y * static_cast<T>(std::ldexp(double(random() % 4096) + 1, -11)));
    } while (!std::isfinite(y) || !std::isfinite(x) || y == 0 || x == 0);
    T r = atan2Of(y, x);
    // A given kernel overwrites the Mid result, so one loop serves both accuracies.
    if (kernel != nullptr) kernel(&y, &x, &r, 1);
    const double e = ulpError(y, x, r);
    const T single = sizeof(T) == 4 ? T(std::bit_cast<float>(0x01000000U))
                                    : T(std::bit_cast<double>(0x0030000000000000ULL));
    const T top = sizeof(T) == 4 ? T(0x1p123f) : T(0x1p993);
    // One operand out of range is enough to send the pair to the scalar routine, so its error
    // counts there and not against the vector bound.
    const bool routine = std::fabs(y) < single || std::fabs(x) < single || std::fabs(y) >= top ||
                         std::fabs(x) >= top;
    (routine ? worstRoutine : worstVector) = std::max(routine ? worstRoutine : worstVector, e);
  }
  EXPECT_LE(worstVector, vectorBound);
  EXPECT_LE(worstRoutine, 1.0);
}

TEST_F(Atan2, ErrorBounds) {
  expectBound<float>(1.0, vyx::ownsElemArctan2Kernel_32f_High);
  expectBound<float>(3.7);
  expectBound<double>(1.0, vyx::ownsElemArctan2Kernel_64f_High);
  expectBound<double>(3.0);
}

// The table of the scalar routines, entry by entry from its rule.
TEST_F(Atan2, TableFromItsRule) {
  mpfr_t a, hi;
  mpfr_init2(a, 300);
  mpfr_init2(hi, 26);
  for (std::size_t k = 0; k < vyx::elem::kAtan2Table.size(); ++k) {
    // Entry k stands for 1.25 or 1.75 times 2^(k/2 - 3), the middles of the two halves of a
    // binade: 0.15625, 0.21875, 0.3125 and so on.
    mpfr_set_d(a, k % 2 ? 1.75 : 1.25, MPFR_RNDN);
    mpfr_mul_2si(a, a, static_cast<long>(k / 2) - 3, MPFR_RNDN);
    mpfr_atan(a, a, MPFR_RNDN);
    // The high part keeps only 26 bits and the low part is the remainder rounded to double, so the
    // pair carries the arc tangent to more than double precision. The low part must be taken from
    // the rounded high part, not computed apart.
    mpfr_set(hi, a, MPFR_RNDN);
    const double high = mpfr_get_d(hi, MPFR_RNDN);
    mpfr_sub_d(a, a, high, MPFR_RNDN);
    EXPECT_EQ(vyx::elem::kAtan2Table[k][0], std::bit_cast<std::uint64_t>(high)) << k;
    EXPECT_EQ(vyx::elem::kAtan2Table[k][1], std::bit_cast<std::uint64_t>(mpfr_get_d(a, MPFR_RNDN)))
        << k;
  }
  mpfr_clears(a, hi, static_cast<mpfr_ptr>(nullptr));
}
#endif

}  // namespace
