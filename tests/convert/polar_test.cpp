// Polar to Cartesian form against long double cosines and sines, the values the rules fix, and
// the blocked forms at block boundaries; the phase of 16-bit parts against the long double arc
// tangent, over every value of one part.
#include <gtest/gtest.h>
#include <immintrin.h>

#include <algorithm>
#include <cfenv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

#include "support/compare.h"
#include "support/fenced.h"
#include "support/fp_environment.h"
#include "support/inputs.h"
#include "vyxs.h"

namespace {

using vyx::test::Fenced;

using Polar = vyx::test::FpEnvironmentTest;

// The two-array result is measured against the long double reference, and the interleaved result
// only has to equal the two-array one, so a single tolerance bounds both layouts.
TEST_F(Polar, SinglePrecisionFormsAgreeWithTheDefinition) {
  // 127, 128 and 129 sit on either side of a block boundary, and 257 runs one element past two
  // blocks of 128. The short lengths never fill a block.
  for (int n : {1, 7, 16, 127, 128, 129, 257}) {
    Fenced<float> magn(n), phase(n), re(n), im(n);
    Fenced<Vyx32fc> pairs(n);
    for (int i = 0; i < n; ++i) {
      magn[i] = 0.5f + static_cast<float>(i % 13);
      // The longest run takes the phase from -7 to about 87.7, so the argument covers both signs
      // and many full turns, not only the first period.
      phase[i] = -7.0f + 0.37f * static_cast<float>(i);
    }
    ASSERT_EQ(vyxsPolarToCart_32f(magn.data(), phase.data(), re.data(), im.data(), n), vyxStsOk);
    ASSERT_EQ(vyxsPolarToCart_32fc(magn.data(), phase.data(), pairs.data(), n), vyxStsOk);
    for (int i = 0; i < n; ++i) {
      const long double m = magn[i], a = phase[i];
      // Errors in the cosine and sine are multiplied by the magnitude, so the allowance scales
      // with it: 2e-7 at magnitude 0.5 and 5e-6 at 12.5.
      const double slack = 4e-7 * static_cast<double>(magn[i]);
      ASSERT_NEAR(re[i], static_cast<double>(m * std::cos(a)), slack) << i;
      ASSERT_NEAR(im[i], static_cast<double>(m * std::sin(a)), slack) << i;
      ASSERT_EQ(pairs[i].re, re[i]) << i;
      ASSERT_EQ(pairs[i].im, im[i]) << i;
    }
  }
  // An infinite phase has no cosine or sine. The call still reports success and delivers NaN in
  // both parts, so callers can't detect this from the status.
  const float m = 2, inf = INFINITY;
  float re, im;
  ASSERT_EQ(vyxsPolarToCart_32f(&m, &inf, &re, &im, 1), vyxStsOk);
  EXPECT_TRUE(std::isnan(re) && std::isnan(im));
  EXPECT_EQ(vyxsPolarToCart_32f(&m, &inf, nullptr, &im, 1), vyxStsNullPointer);
  // A null destination together with length 0 reports the pointer, which fixes the order of the
  // two tests for this form.
  EXPECT_EQ(vyxsPolarToCart_32fc(&m, &inf, nullptr, 0), vyxStsNullPointer);
}

// Runs the two-array and interleaved phase functions of one precision on the same parts. An ASSERT
// that fails in here returns only from this helper, so the calling test goes on to its next
// statement.
template <class F, class C>
void checkPhases(VyxStatus (*twoArrays)(const F*, const F*, F*, int),
                 VyxStatus (*interleaved)(const C*, F*, int), double tolerance) {
  for (int n : {1, 63, 64, 65, 127, 128, 129, 257}) {
    Fenced<F> re(n), im(n), angle(n), angleOfPairs(n);
    Fenced<C> pairs(n);
    for (int i = 0; i < n; ++i) {
      // The real and imaginary parts oscillate at different rates, so the longer runs pass through
      // all four quadrants. The first element is exactly (1, 0), on the positive real axis.
      re[i] = static_cast<F>(std::cos(0.1 * i) * (1 + i % 5));
      im[i] = static_cast<F>(std::sin(0.37 * i) * (1 + i % 3));
      pairs[i] = {re[i], im[i]};
    }
    ASSERT_EQ(twoArrays(re.data(), im.data(), angle.data(), n), vyxStsOk);
    ASSERT_EQ(interleaved(pairs.data(), angleOfPairs.data(), n), vyxStsOk);
    for (int i = 0; i < n; ++i) {
      // The reference starts from the stored parts, already rounded to F, so the rounding of the
      // inputs doesn't count against the tolerance.
      ASSERT_NEAR(angle[i], static_cast<double>(std::atan2(static_cast<long double>(im[i]), re[i])),
                  tolerance)
          << i;
      ASSERT_EQ(angleOfPairs[i], angle[i]) << i;
    }
  }
  // On the negative real axis the sign of a zero imaginary part picks the end of the range: (-1,
  // -0) gives -pi and (-1, +0) gives +pi. (0, -0) keeps its sign and gives -0, and a NaN in either
  // part would hide the angle, shown here by a NaN real part.
  const F re[] = {-1, 0, NAN, -1}, im[] = {F(-0.0), F(-0.0), 1, 0};
  F out[4];
  ASSERT_EQ(twoArrays(re, im, out, 4), vyxStsOk);
  EXPECT_EQ(out[0], -std::numbers::pi_v<F>);
  // -0 compares equal to +0, so the sign bit needs a test of its own.
  EXPECT_TRUE(std::signbit(out[1]) && out[1] == 0);
  EXPECT_TRUE(std::isnan(out[2]));
  EXPECT_EQ(out[3], std::numbers::pi_v<F>);
  // The two layouts test their arguments in different orders. With null pointers and length 0, the
  // two-array form reports the size and the interleaved form reports the pointer.
  EXPECT_EQ(twoArrays(nullptr, nullptr, nullptr, 0), vyxStsBadSize);
  EXPECT_EQ(interleaved(nullptr, out, 0), vyxStsNullPointer);
}

TEST_F(Polar, PhasesAndCartesianToPolar) {
  checkPhases<float, Vyx32fc>(vyxsPhase_32f, vyxsPhase_32fc, 1e-6);
  checkPhases<double, Vyx64fc>(vyxsPhase_64f, vyxsPhase_64fc, 1e-15);
  const float re[] = {3, -1}, im[] = {4, 0};
  // The 7s are values that no expected result equals, so an output the call never wrote can't pass
  // for a correct one.
  float magn[2] = {7, 7}, angle[2] = {7, 7};
  // A null magnitude array makes the call return an error, yet the angles are still written: (-1,
  // 0) must have become pi. The next call shows the same with the roles swapped, where (3, 4)
  // still gives magnitude 5.
  EXPECT_EQ(vyxsCartToPolar_32f(re, im, nullptr, angle, 2), vyxStsNullPointer);
  EXPECT_EQ(angle[1], std::numbers::pi_v<float>);
  EXPECT_EQ(vyxsCartToPolar_32f(re, im, magn, nullptr, 2), vyxStsNullPointer);
  EXPECT_EQ(magn[0], 5);
  const Vyx64fc pairs[] = {{3, 4}, {0, -2}};
  double m[2], a[2];
  ASSERT_EQ(vyxsCartToPolar_64fc(pairs, m, a, 2), vyxStsOk);
  EXPECT_EQ(m[0], 5);
  EXPECT_EQ(a[1], -std::numbers::pi / 2);
  // The array {3, -1} is read here as the single complex value (3, -1), which is why the length is
  // 1.
  ASSERT_EQ(vyxsCartToPolar_32fc(reinterpret_cast<const Vyx32fc*>(re), magn, angle, 1), vyxStsOk);
  // The true magnitude, about 1.414e200, fits in a double, but the squares of the parts, 1e400,
  // don't. This form is expected to return infinity, whereas vyxsMagnitude_64fc_L must return the
  // finite value for the same parts.
  double re64[] = {1e200, 0}, im64[] = {1e200, 0};
  ASSERT_EQ(vyxsCartToPolar_64f(re64, im64, m, a, 2), vyxStsOk);
  EXPECT_EQ(m[0], INFINITY);
}

TEST_F(Polar, HypotenuseOfDoubleComplexData) {
  // An infinite part wins over a NaN, so (infinity, NaN) has magnitude infinity, while a NaN
  // beside a finite part gives NaN. Two negative zeros must give +0.
  const Vyx64fc z[] = {{1e200, 1e200}, {INFINITY, NAN}, {NAN, 1}, {-0.0, -0.0}, {3, 4}};
  double out[5];
  ASSERT_EQ(vyxsMagnitude_64fc_L(z, out, 5), vyxStsOk);
  // Dividing by the expected value turns the check into a relative one. 3e-16 is slightly more
  // than the spacing of doubles just above 1, 2.2e-16.
  EXPECT_NEAR(out[0] / 1.4142135623730951e200, 1.0, 3e-16);
  EXPECT_EQ(out[1], INFINITY);
  EXPECT_TRUE(std::isnan(out[2]));
  EXPECT_TRUE(out[3] == 0 && !std::signbit(out[3]));
  EXPECT_EQ(out[4], 5);
  // Both magnitude entry points test the length before the pointer: a null source gives a size
  // error at length 0 and a pointer error only when the length is valid.
  EXPECT_EQ(vyxsMagnitude_64fc(nullptr, out, 0), vyxStsBadSize);
  EXPECT_EQ(vyxsMagnitude_64fc(nullptr, out, 1), vyxStsNullPointer);
  EXPECT_EQ(vyxsMagnitude_64fc_L(nullptr, out, 0), vyxStsBadSize);
  EXPECT_EQ(vyxsMagnitude_64fc_L(nullptr, out, 5), vyxStsNullPointer);
}

TEST_F(Polar, DoublePrecisionPolarToCartesian) {
  for (int n : {1, 63, 64, 65, 129}) {
    Fenced<double> magn(n), phase(n), re(n), im(n);
    Fenced<Vyx64fc> pairs(n);
    for (int i = 0; i < n; ++i) magn[i] = 1 + i % 7, phase[i] = -4 + 0.21 * i;
    ASSERT_EQ(vyxsPolarToCart_64f(magn.data(), phase.data(), re.data(), im.data(), n), vyxStsOk);
    ASSERT_EQ(vyxsPolarToCart_64fc(magn.data(), phase.data(), pairs.data(), n), vyxStsOk);
    for (int i = 0; i < n; ++i) {
      const long double a = phase[i];
      ASSERT_NEAR(re[i], static_cast<double>(magn[i] * std::cos(a)), 1e-15 * magn[i]);
      ASSERT_NEAR(im[i], static_cast<double>(magn[i] * std::sin(a)), 1e-15 * magn[i]);
      ASSERT_EQ(pairs[i].re, re[i]);
      ASSERT_EQ(pairs[i].im, im[i]);
    }
  }
}

TEST_F(Polar, SixteenBitForm) {
  struct Case {
    Vyx16s magn, phase;
    int magnScale, phaseScale;
    Vyx16s re, im;
  };
  // Each part is magn * 2^-magnScale times the cosine or sine of phase * 2^-phaseScale. For {1000,
  // 2, 0, 1} the angle is 2 / 2 = 1 radian, giving 540.3 and 841.5, stored as 540 and 841. For
  // {32767, 0, -1, 0} the magnitude doubles to 65534 and saturates to 32767.
  for (const Case& c : std::vector<Case>{{100, 0, 0, 0, 100, 0},
                                         {1000, 2, 0, 1, 540, 841},
                                         {32767, 0, -1, 0, 32767, 0},
                                         {0, 3, 0, 0, 0, 0},
                                         {1, 1, -200, -200, 32767, 32767}}) {
    std::vector<Vyx16s> magn(300, c.magn), phase(300, c.phase);
    std::vector<Vyx16sc> out(300);
    ASSERT_EQ(vyxsPolarToCart_16sc_Sfs(magn.data(), phase.data(), out.data(), 300, c.magnScale,
                                       c.phaseScale),
              vyxStsOk);
    // Every element holds the same input, so it's enough to look at the first, the two on either
    // side of index 128, and the last one in the remainder.
    for (int i : {0, 127, 128, 299}) {
      if (c.magnScale == -200) {
        // Saturated by the signs of cos(2^127) and sin(2^127).
        EXPECT_EQ(std::abs(out[i].re), 32767) << i;
        continue;
      }
      EXPECT_EQ(out[i].re, c.re) << c.magn << " " << c.phase << " at " << i;
      EXPECT_EQ(out[i].im, c.im) << c.magn << " " << c.phase << " at " << i;
    }
  }
}

// ---- Phase of 16-bit parts ----

long double exactAngle(Vyx16s re, Vyx16s im) {
  // Sixteen-bit parts convert to long double exactly. Integers have no negative zero, so the
  // negative real axis always gives +pi here, never -pi, and (0, 0) gives +0.
  return std::atan2(static_cast<long double>(im), static_cast<long double>(re));
}

// Runs the two-array and the interleaved form of one phase over the same parts.
template <class R>
struct PhaseForms {
  // std::function lets the plain library functions and lambdas carrying a scale factor share one
  // type, so phasesOf can drive either.
  std::function<VyxStatus(const Vyx16s*, const Vyx16s*, R*, int)> split;
  std::function<VyxStatus(const Vyx16sc*, R*, int)> pairs;
};

PhaseForms<Vyx16s> scaledForms(int scaleFactor) {
  // The scale factor is captured by value because the lambdas are used after this function has
  // returned.
  return {
      [=](const Vyx16s* re, const Vyx16s* im, Vyx16s* d, int n) {
        return vyxsPhase_16s_Sfs(re, im, d, n, scaleFactor);
      },
      [=](const Vyx16sc* p, Vyx16s* d, int n) { return vyxsPhase_16sc_Sfs(p, d, n, scaleFactor); }};
}

// The phases of (re[i], im[i]) by the split form or the interleaved one, from arrays
// flush against a guard page on the side that fence names.
template <class R>
std::vector<R> phasesOf(const PhaseForms<R>& forms, bool split, const std::vector<Vyx16s>& re,
                        const std::vector<Vyx16s>& im, vyx::test::Fence fence) {
  // The length comes from re, so im must be at least as long. Empty input fails the status check
  // below, since the phase functions reject length 0.
  const int n = static_cast<int>(re.size());
  Fenced<Vyx16s> a(n, fence), b(n, fence);
  Fenced<Vyx16sc> pairs(n, fence);
  Fenced<R> out(n, fence);
  for (int i = 0; i < n; ++i) a[i] = re[i], b[i] = im[i], pairs[i] = {re[i], im[i]};
  const VyxStatus status = split ? forms.split(a.data(), b.data(), out.data(), n)
                                 : forms.pairs(pairs.data(), out.data(), n);
  // EXPECT is used because ASSERT expands to a plain return, which doesn't compile in a function
  // that returns a vector.
  EXPECT_EQ(status, vyxStsOk);
  return {out.data(), out.data() + n};
}

// Every re against a few im, and every im against a few re, with seeded pairs.
void sweepParts(std::vector<Vyx16s>& re, std::vector<Vyx16s>& im) {
  // Pairs are appended, not replaced, and the sweep adds 8 * 65536 * 2 = 1048576 of them. The
  // inner counter is an int because a 16-bit one could never exceed 32767 and the loop wouldn't
  // end.
  for (Vyx16s other : {-32768, -32767, -20001, -1, 0, 1, 3, 32767})
    for (int v = -32768; v <= 32767; ++v) {
      re.push_back(static_cast<Vyx16s>(v)), im.push_back(other);
      re.push_back(other), im.push_back(static_cast<Vyx16s>(v));
    }
  // The two seeds differ so that the real and imaginary lists aren't the same, which would put
  // every pair on one diagonal.
  const auto x = vyx::test::seededValues<Vyx16s>(20000, 11),
             y = vyx::test::seededValues<Vyx16s>(20000, 12);
  re.insert(re.end(), x.begin(), x.end());
  im.insert(im.end(), y.begin(), y.end());
}

using SixteenBitPhase = vyx::test::FpEnvironmentTest;

TEST_F(SixteenBitPhase, SinglePrecisionAnglesWithinTheirBounds) {
  std::vector<Vyx16s> re, im;
  sweepParts(re, im);
  const PhaseForms<float> forms{vyxsPhase_16s32f, vyxsPhase_16sc32f};
  const auto polynomial = phasesOf(forms, true, re, im, vyx::test::Fence::After);
  const auto rational = phasesOf(forms, false, re, im, vyx::test::Fence::After);
  // Index 0 is the two-array form and index 1 the interleaved one. They have separate bounds
  // because their single precision results need not agree bit for bit.
  std::uint64_t worst[2] = {0, 0};
  for (std::size_t i = 0; i < re.size(); ++i) {
    // The reference is rounded to single first, so the distance counts steps between representable
    // floats. A result of 0 ulp means the correctly rounded angle.
    const float want = static_cast<float>(exactAngle(re[i], im[i]));
    worst[0] = std::max(worst[0], vyx::test::ulpDistance(polynomial[i], want));
    worst[1] = std::max(worst[1], vyx::test::ulpDistance(rational[i], want));
  }
  EXPECT_LE(worst[0], 2u);
  // 4 ulp with exact reciprocals, and what the estimates add: 7 over every pair as measured.
  EXPECT_LE(worst[1], 7u);
  // The axes exactly, and (0, 0) as +0.
  const std::vector<Vyx16s> axisRe = {0, -7, 0, 5, 0}, axisIm = {0, 0, -3, 0, 9};
  const float pi = std::numbers::pi_v<float>;
  const float axes[] = {0.0f, pi, -pi / 2, 0.0f, pi / 2};
  for (bool split : {true, false}) {
    const auto out = phasesOf(forms, split, axisRe, axisIm, vyx::test::Fence::After);
    for (std::size_t i = 0; i < out.size(); ++i)
      EXPECT_TRUE(vyx::test::sameBits(out[i], axes[i])) << split << " " << i << ": " << out[i];
  }
}

// (0, 0) and the positive real axis give +0 in every rounding mode (rounding down had made the
// polynomial's zero ratio -0).
TEST_F(SixteenBitPhase, SinglePrecisionZeroAnglesArePositiveInEveryMode) {
  const std::vector<Vyx16s> re = {0, 5, 32767}, im = {0, 0, 0};
  const PhaseForms<float> forms{vyxsPhase_16s32f, vyxsPhase_16sc32f};
  for (const int mode : {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO})
    for (bool split : {true, false}) {
      // The mode is changed only around the call and put back before the comparisons, so the test
      // framework's own code runs in the default mode.
      std::fesetround(mode);
      const auto out = phasesOf(forms, split, re, im, vyx::test::Fence::After);
      std::fesetround(FE_TONEAREST);
      for (std::size_t i = 0; i < out.size(); ++i)
        EXPECT_TRUE(vyx::test::sameBits(out[i], 0.0f)) << mode << " " << split << " " << i;
    }
}

TEST_F(SixteenBitPhase, InterleavedSinglePrecisionClearsAnInvalidFlagWithUnderflow) {
  const Vyx16sc z[] = {{0, 0}, {3, -4}};
  float out[2];
  constexpr std::uint32_t kInvalid = 0x01, kOverflow = 0x08, kUnderflow = 0x10;
  // The flags are sticky, so raising them by hand stands for work the caller did earlier. When
  // invalid was already raised, the call clears both it and underflow, and overflow stays.
  _mm_setcsr(vyx::test::kDefaultMxcsr | kInvalid | kOverflow | kUnderflow);
  ASSERT_EQ(vyxsPhase_16sc32f(z, out, 2), vyxStsOk);
  EXPECT_EQ(_mm_getcsr() & (kInvalid | kOverflow | kUnderflow), kOverflow);
  // With underflow alone raised beforehand, the flag must survive, so underflow is lost only in
  // company with invalid.
  _mm_setcsr(vyx::test::kDefaultMxcsr | kUnderflow);
  ASSERT_EQ(vyxsPhase_16sc32f(z, out, 2), vyxStsOk);
  EXPECT_EQ(_mm_getcsr() & (kInvalid | kUnderflow), kUnderflow);
}

TEST_F(SixteenBitPhase, IntegerAnglesAtTheValuesTheRulesFix) {
  struct Case {
    Vyx16s re, im;
    int scaleFactor;
    Vyx16s want;
  };
  // At scale 0 the expected value belongs to the approximate angle: the true 0.4636 of (10, 5)
  // would round to 0, but 1 is wanted. At -13, pi * 8192 = 25735.93 gives 25736, and at -14 the
  // product 51472 saturates. At 3 even pi / 8 = 0.39 rounds to 0.
  const std::vector<Case> cases = {// The first-order angle; (10, 5) is 0.4636 exactly.
                                   {1, 0, 0, 0},
                                   {-1, 0, 0, 3},
                                   {0, 0, 0, 0},
                                   {0, 5, 0, 2},
                                   {0, -5, 0, -2},
                                   {1, 1, 0, 1},
                                   {-1, -1, 0, -2},
                                   {10, 5, 0, 1},
                                   // The rational angle times 2^-scaleFactor.
                                   {-1, 0, 1, 2},
                                   {0, 1, -1, 3},
                                   {-1, 0, -13, 25736},
                                   {0, 1, -13, 12868},
                                   {-1, 0, -14, 32767},
                                   {1, -1, -14, -12868},
                                   {-1, 0, 2, 1},
                                   {1, 1, 2, 0},
                                   {0, -1, -28, -32768},
                                   {0, 0, -28, 0},
                                   // Nothing is left from 3 up.
                                   {-1, 0, 3, 0},
                                   {-32768, 1, 1000, 0},
                                   // The double angle: pi 2^-29 (32767, 1) is 16384.5 as a single.
                                   {32767, 1, -29, 16385},
                                   {-32768, -1, -29, -32768},
                                   {-5, 0, -200, 32767},
                                   {5, 0, -200, 0},
                                   {5, -1, -200, -32768},
                                   {5, -1, INT32_MIN, -32768},
                                   {0, 0, INT32_MIN, 0}};
  for (const Case& c : cases) {
    const auto forms = scaledForms(c.scaleFactor);
    for (bool split : {true, false}) {
      // Among neighbours, so that the case sits in a vector and in the tail.
      std::vector<Vyx16s> re(37, 1), im(37, 1);
      re[5] = re[36] = c.re, im[5] = im[36] = c.im;
      const auto out = phasesOf(forms, split, re, im, vyx::test::Fence::After);
      EXPECT_EQ(out[5], c.want) << c.re << ", " << c.im << " scale " << c.scaleFactor;
      EXPECT_EQ(out[36], c.want) << c.re << ", " << c.im << " scale " << c.scaleFactor;
    }
  }
}

// x rounded half away from zero and saturated to 16 bits.
Vyx16s halfAway(long double x) {
  // Half is added away from zero and the fraction cut off, so 16384.5 becomes 16385 and -2.5
  // becomes -3. The clamp has to come before the cast, because converting an out-of-range floating
  // value to an integer is undefined.
  return static_cast<Vyx16s>(
      std::clamp(std::trunc(x + (x < 0 ? -0.5L : 0.5L)), -32768.0L, 32767.0L));
}

TEST_F(SixteenBitPhase, IntegerAnglesNearTheExactOnes) {
  std::vector<Vyx16s> re, im;
  sweepParts(re, im);
  std::vector<long double> exact(re.size());
  for (std::size_t i = 0; i < re.size(); ++i) exact[i] = exactAngle(re[i], im[i]);
  for (int scaleFactor : {0, 2, -1, -13, -28}) {
    const auto forms = scaledForms(scaleFactor);
    const auto split = phasesOf(forms, true, re, im, vyx::test::Fence::After);
    const auto pairs = phasesOf(forms, false, re, im, vyx::test::Fence::After);
    for (std::size_t i = 0; i < re.size(); ++i) {
      // Unlike the single precision forms, the two integer layouts must agree exactly, so only the
      // split result needs measuring against the reference.
      ASSERT_EQ(split[i], pairs[i]) << i;
      const long double x = std::ldexp(exact[i], -scaleFactor);
      // The rounded angle, or its neighbour within the first-order error or a few ulp of x.
      const long double slack = scaleFactor == 0 ? 0.07115L : 1e-6L * std::fabs(x);
      // The reference is clamped because saturated results sit at the limits. At scale 0, (10, 5)
      // gives 1 against 0.4636, a difference of 0.5364, which is within 0.5 + 0.07115.
      ASSERT_LE(std::fabs(split[i] - std::clamp(x, -32768.0L, 32767.0L)), 0.5L + slack + 1e-7L)
          << re[i] << ", " << im[i] << " scale " << scaleFactor << " gives " << split[i];
    }
  }
}

TEST_F(SixteenBitPhase, DoubleAnglesRoundHalfAwayAndSaturate) {
  // From -30 down every angle but 0 saturates; at -29 only |im| <= 1 is below the limits.
  std::vector<Vyx16s> re, im;
  // An imaginary part of 2 is the first past the limit at -29: 2 / 32767 * 2^29 is about 32769,
  // which saturates, while 1 gives about 16384.5 and fits.
  for (Vyx16s other = -2; other <= 2; ++other)
    for (int v = -32768; v <= 32767; ++v) re.push_back(static_cast<Vyx16s>(v)), im.push_back(other);
  const auto x = vyx::test::seededValues<Vyx16s>(5000, 13),
             y = vyx::test::seededValues<Vyx16s>(5000, 14);
  re.insert(re.end(), x.begin(), x.end());
  im.insert(im.end(), y.begin(), y.end());
  for (int scaleFactor : {-29, -30, -127, -128, -1000}) {
    const auto forms = scaledForms(scaleFactor);
    const auto split = phasesOf(forms, true, re, im, vyx::test::Fence::After);
    const auto pairs = phasesOf(forms, false, re, im, vyx::test::Fence::After);
    for (std::size_t i = 0; i < re.size(); ++i) {
      // The angle is rounded to single before scaling, because that is the value the final
      // rounding sees. 2^29 / 32767 lies slightly above 16384.5 and becomes exactly that tie as a
      // single.
      const float angle = static_cast<float>(exactAngle(re[i], im[i]));
      const Vyx16s want = halfAway(std::ldexp(static_cast<long double>(angle), -scaleFactor));
      ASSERT_EQ(split[i], want) << re[i] << ", " << im[i] << " scale " << scaleFactor;
      ASSERT_EQ(pairs[i], want) << i;
    }
  }
}

TEST_F(SixteenBitPhase, IntegerAnglesRoundByTheCallersMode) {
  const Vyx16s re[] = {1, -1}, im[] = {1, 0};
  Vyx16s out[2];
  // Here the caller's mode decides: pi / 4 = 0.785 goes to 0 rounding down and to 1 rounding up,
  // and pi * 8192 = 25735.93 goes down to 25735 instead of 25736.
  std::fesetround(FE_DOWNWARD);
  ASSERT_EQ(vyxsPhase_16s_Sfs(re, im, out, 2, 0), vyxStsOk);
  EXPECT_EQ(out[0], 0);
  ASSERT_EQ(vyxsPhase_16s_Sfs(re, im, out, 2, -13), vyxStsOk);
  EXPECT_EQ(out[1], 25735);
  std::fesetround(FE_UPWARD);
  ASSERT_EQ(vyxsPhase_16s_Sfs(re, im, out, 2, 0), vyxStsOk);
  EXPECT_EQ(out[0], 1);
  // On the imaginary axis scale factor 0 gives 2 or -2 in every mode, where the mode would take
  // -pi/2 up to -1 or pi/2 down to 1.
  const Vyx16s axisRe[] = {0, 0, 0}, axisIm[] = {7, -7, 0};
  const Vyx16sc axis[] = {{0, 7}, {0, -7}, {0, 0}};
  Vyx16s split[3], pairs[3];
  for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    std::fesetround(mode);
    ASSERT_EQ(vyxsPhase_16s_Sfs(axisRe, axisIm, split, 3, 0), vyxStsOk);
    ASSERT_EQ(vyxsPhase_16sc_Sfs(axis, pairs, 3, 0), vyxStsOk);
    for (const Vyx16s* got : {split, pairs}) {
      EXPECT_EQ(got[0], 2) << mode;
      EXPECT_EQ(got[1], -2) << mode;
      EXPECT_EQ(got[2], 0) << mode;
    }
  }
  std::fesetround(FE_TONEAREST);
}

TEST_F(SixteenBitPhase, TheCallersControlBitsSurvive) {
  const Vyx16s re[] = {0, -3, 7}, im[] = {0, 5, -2};
  const Vyx16sc pairs[] = {{0, 0}, {-3, 5}, {7, -2}};
  Vyx16s out16[3], magn[3];
  float out32[3];
  // Rounding up, flush-to-zero, denormals-are-zero, the divide-by-zero exception unmasked.
  const std::uint32_t control = (vyx::test::kDefaultMxcsr | 0x4000 | 0x8000 | 0x0040) & ~0x0200u;
  // The scale factors 0, -7, -40 and -30 are spread over the calls so that the different ways of
  // computing the angle each have to preserve the control word.
  const std::function<void()> calls[] = {
      [&] { vyxsPhase_16s32f(re, im, out32, 3); },
      [&] { vyxsPhase_16sc32f(pairs, out32, 3); },
      [&] { vyxsPhase_16s_Sfs(re, im, out16, 3, 0); },
      [&] { vyxsPhase_16sc_Sfs(pairs, out16, 3, -7); },
      [&] { vyxsPhase_16s_Sfs(re, im, out16, 3, -40); },
      [&] { vyxsCartToPolar_16sc_Sfs(pairs, magn, out16, 3, 1, -30); }};
  for (std::size_t k = 0; k < std::size(calls); ++k) {
    // The control word is set afresh for each call, so one that changed it can't affect the next.
    // It is read back before anything else runs, and the default is restored before the check.
    _mm_setcsr(control);
    calls[k]();
    const std::uint32_t after = _mm_getcsr();
    _mm_setcsr(vyx::test::kDefaultMxcsr);
    // The low six bits are the sticky exception flags, which a call may raise, so they are left
    // out of the comparison.
    EXPECT_EQ(after & ~0x3Fu, control) << k;
  }
}

// Every length and both fences give the elements of one long call, and nothing outside.
TEST_F(SixteenBitPhase, TailsAndFencesChangeNothing) {
  const auto re = vyx::test::seededValues<Vyx16s>(257, 21),
             im = vyx::test::seededValues<Vyx16s>(257, 22);
  auto check = [&](const auto& forms, const char* name) {
    for (bool split : {true, false}) {
      // Each layout is compared with its own long run, not with the other layout, whose single
      // precision angles may differ by a few ulp.
      const auto whole = phasesOf(forms, split, re, im, vyx::test::Fence::After);
      for (int n : {1, 2, 3, 7, 15, 16, 17, 31, 32, 33, 63, 64, 65, 127, 130})
        for (auto fence : {vyx::test::Fence::After, vyx::test::Fence::Before}) {
          const std::vector<Vyx16s> a(re.begin(), re.begin() + n), b(im.begin(), im.begin() + n);
          const auto part = phasesOf(forms, split, a, b, fence);
          for (int i = 0; i < n; ++i)
            ASSERT_TRUE(vyx::test::sameBits(part[i], whole[i])) << name << " " << n << " " << i;
        }
    }
  };
  check(PhaseForms<float>{vyxsPhase_16s32f, vyxsPhase_16sc32f}, "single");
  // The scale factors reach the first-order, rational and double angles, and 5 covers the range
  // where every result is 0.
  for (int scaleFactor : {0, 1, -9, -29, 5}) check(scaledForms(scaleFactor), "scaled");
}

TEST_F(SixteenBitPhase, ArgumentsAreCheckedPointersFirst) {
  const Vyx16s part[1] = {1};
  const Vyx16sc pair[1] = {{1, 1}};
  Vyx16s out16[1];
  float out32[1];
  // All four 16-bit forms report a null pointer even when the length is also invalid. The
  // two-array floating-point phases do the reverse.
  EXPECT_EQ(vyxsPhase_16s32f(part, nullptr, out32, 0), vyxStsNullPointer);
  EXPECT_EQ(vyxsPhase_16s32f(part, part, out32, 0), vyxStsBadSize);
  EXPECT_EQ(vyxsPhase_16sc32f(nullptr, out32, 1), vyxStsNullPointer);
  EXPECT_EQ(vyxsPhase_16sc32f(pair, out32, -1), vyxStsBadSize);
  EXPECT_EQ(vyxsPhase_16s_Sfs(nullptr, part, out16, 0, 0), vyxStsNullPointer);
  EXPECT_EQ(vyxsPhase_16s_Sfs(part, part, out16, 0, 7), vyxStsBadSize);
  EXPECT_EQ(vyxsPhase_16sc_Sfs(pair, nullptr, 1, 0), vyxStsNullPointer);
  EXPECT_EQ(vyxsPhase_16sc_Sfs(pair, out16, 0, -40), vyxStsBadSize);
}

TEST_F(SixteenBitPhase, CartesianToPolarStopsAfterAFailedMagnitude) {
  const int n = 70;
  std::vector<Vyx16sc> z(n);
  for (int i = 0; i < n; ++i)
    z[i] = {static_cast<Vyx16s>(300 * i - 9000), static_cast<Vyx16s>(7000 - 211 * i)};
  Fenced<Vyx16s> magn(n), angle(n);
  std::vector<Vyx16s> wantMagn(n), wantAngle(n);
  // The combined call must match the separate magnitude and phase calls element for element, with
  // scale 2 going to the magnitudes and -12 to the angles.
  ASSERT_EQ(vyxsMagnitude_16sc_Sfs(z.data(), wantMagn.data(), n, 2), vyxStsOk);
  ASSERT_EQ(vyxsPhase_16sc_Sfs(z.data(), wantAngle.data(), n, -12), vyxStsOk);
  ASSERT_EQ(vyxsCartToPolar_16sc_Sfs(z.data(), magn.data(), angle.data(), n, 2, -12), vyxStsOk);
  for (int i = 0; i < n; ++i) {
    ASSERT_EQ(magn[i], wantMagn[i]) << i;
    ASSERT_EQ(angle[i], wantAngle[i]) << i;
  }
  // New buffers are needed here, since values left by the successful call above would hide a
  // missing or an unwanted write.
  Fenced<Vyx16s> onlyMagn(n), untouched(n);
  EXPECT_EQ(vyxsCartToPolar_16sc_Sfs(z.data(), onlyMagn.data(), nullptr, n, 2, -12),
            vyxStsNullPointer);
  for (int i = 0; i < n; ++i) ASSERT_EQ(onlyMagn[i], wantMagn[i]) << i;
  // The magnitude comes first, and its failure ends the call before any angle is written.
  // vyxsCartToPolar_32f behaves differently and still fills the angles when the magnitude pointer
  // is null.
  EXPECT_EQ(vyxsCartToPolar_16sc_Sfs(z.data(), nullptr, untouched.data(), n, 2, -12),
            vyxStsNullPointer);
  EXPECT_TRUE(vyx::test::everyByteIs(untouched.rawBytes(), vyx::test::kJunk));
  EXPECT_EQ(vyxsCartToPolar_16sc_Sfs(z.data(), magn.data(), angle.data(), 0, 0, 0), vyxStsBadSize);
}

}  // namespace
