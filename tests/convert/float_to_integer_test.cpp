// Floats to integers against an exact reference: the scaled value in long double, rounded by
// the mode and saturated, the multiplier formed by each family's rule.
#include <gtest/gtest.h>
#include <immintrin.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "convert/convert_support.h"
#include "support/fp_environment.h"
#include "support/inputs.h"
#include "vyxs.h"

namespace {

using vyx::test::checkEveryLength;

// The rule by which an export turns a scale factor s into its multiplier. The rules agree on 2^-s
// in the middle of the range and differ in where they clamp, drop to zero or stop growing;
// factorOf holds the borders.
enum class Factor { singleLimited, singleTowardZero, doubleLimited, doubleExact };
// What a NaN becomes: the destination's minimum, its maximum, or the minimum when the sign bit is
// set and the maximum otherwise.
enum class Nan { minimum, maximum, bySign };

// Returns the multiplier for s under rule f. Each case limits s before negating it, since the
// smallest int has no positive counterpart.
long double factorOf(Factor f, int s) {
  switch (f) {
    case Factor::singleLimited:
      s = std::clamp(s, -127, 127);
      // 2^-127 lies below the normal floats and counts as zero here, so 2^127 at scale 127 gives 0
      // instead of 1. At the other end the multiplier stops at 2^127.
      return s == 127 ? 0.0L : std::ldexp(1.0L, -s);
    case Factor::singleTowardZero:
      // Keeps the denormal multipliers down to 2^-149, the smallest float. 2^128 does not fit a
      // float, so from -128 down the multiplier is the largest finite one.
      if (s >= 150) return 0.0L;
      if (s <= -128) return std::numeric_limits<float>::max();
      return std::ldexp(1.0L, -s);
    case Factor::doubleLimited:
      return std::ldexp(1.0L, -std::clamp(s, -1008, 1022));
    case Factor::doubleExact:
      // 2^-1074 is the smallest double, and 2^1024 is past the largest. The infinite multiplier is
      // harmless to a zero element only because reference() never multiplies zeros.
      if (s >= 1075) return 0.0L;
      if (s <= -1024) return std::numeric_limits<long double>::infinity();
      return std::ldexp(1.0L, -s);
  }
  return 1;
}

// x rounded to an integer by mode (0 toward zero, 1 nearest even, else half away).
long double roundBy(int mode, long double y) {
  // For an infinity frac is NaN and the comparisons below fail, yet t and away are both that
  // infinity, so each mode returns it unchanged.
  const long double t = std::trunc(y), frac = std::fabs(y - t);
  if (mode == 0 || frac < 0.5L) return t;
  const long double away = t + (y < 0 ? -1 : 1);
  if (frac > 0.5L) return away;
  // A tie stays at t when t is even: -2.5 has t = -2 and stays, while 3.5 has t = 3 and moves to
  // 4.
  if (mode == 1) return std::fmod(t, 2.0L) == 0 ? t : away;
  return away;
}

// The expected element: NaN is settled first, then the value is scaled, rounded by roundBy and
// saturated.
template <class F, class I>
I reference(F x, int mode, int scaleFactor, Factor factor, Nan nan) {
  using L = std::numeric_limits<I>;
  if (std::isnan(x)) {
    if (nan == Nan::bySign) return std::signbit(x) ? L::min() : L::max();
    return nan == Nan::maximum ? L::max() : L::min();
  }
  long double y = x;
  // Zeros and infinities skip the multiplier, because zero times infinity would be NaN where 0 or
  // a saturated limit is expected.
  if (scaleFactor != 0 && x != 0 && !std::isinf(x)) {
    y = static_cast<long double>(x) * factorOf(factor, scaleFactor);
    // The product in the source precision: beyond its range it is infinite; below its normal
    // range it cannot round to anything but 0.
    if (std::fabs(y) > static_cast<long double>(std::numeric_limits<F>::max()))
      y = std::copysign(std::numeric_limits<long double>::infinity(), y);
  }
  const long double r = roundBy(mode, y);
  // Infinities saturate here too. The cast below sees only values strictly between the limits, so
  // it cannot overflow.
  if (r >= static_cast<long double>(L::max())) return L::max();
  if (r <= static_cast<long double>(L::min())) return L::min();
  return static_cast<I>(r);
}

// One export with its expected behaviour. Modes 0 and 1 share one multiplier rule and NaN result,
// and all other modes, which round half away, have their own pair.
template <class F, class I>
struct Export {
  std::string name;
  VyxStatus (*entry)(const F*, I*, int, int, int);
  Factor twoMode, halfAway;
  Nan nanTwoMode, nanHalfAway;
};

// Checks one export over each combination of scale factor and mode, at all the lengths of
// checkEveryLength.
template <class F, class I>
void checkExport(const Export<F, I>& e) {
  std::vector<F> values = vyx::test::seededValues<F>(257, 101);
  // Ties and the neighbours of one half, where rounding modes part.
  const std::vector<F> ties = {F(0.5),       F(-0.5),  F(1.5),     F(2.5),
                               F(-2.5),      F(3.5),   F(-3.5),    F(127.5),
                               F(-128.5),    F(255.5), F(32767.5), std::nextafter(F(0.5), F(0)),
                               F(8388607.5), F(-0.9),  F(2.9)};
  // The step of three puts ties in every lane of an eight-wide vector, the last of them at index
  // 43.
  for (std::size_t i = 0; i < ties.size(); ++i) values[3 * i + 1] = ties[i];
  // The factors straddle the borders in factorOf: 126 to 128, 149 and 150, -127 and -128, 1022 and
  // -1008, plus the smallest int.
  for (int scaleFactor :
       {0,   1,    -3,   20,   -20,  126,  127,  128,   140,   149,
        150, -126, -127, -128, -200, 1022, 1100, -1008, -1100, std::numeric_limits<int>::min()}) {
    for (int mode : {0, 1, 2, 3, -1}) {
      // Modes 3 and -1 are expected to act as mode 2.
      const bool half = mode != 0 && mode != 1;
      const Factor factor = half ? e.halfAway : e.twoMode;
      const Nan nan = half ? e.nanHalfAway : e.nanTwoMode;
      SCOPED_TRACE(e.name + " mode " + std::to_string(mode) + " scale " +
                   std::to_string(scaleFactor));
      checkEveryLength<F, I>(
          values, [&](const F* s, I* d, int n) { return e.entry(s, d, n, mode, scaleFactor); },
          [&](F x) { return reference<F, I>(x, mode, scaleFactor, factor, nan); });
    }
  }
}

using FloatToInteger = vyx::test::FpEnvironmentTest;

// The narrow forms differ by mode: at scale 127, 2^127 becomes 1 in the 8-bit forms under mode 2
// but 0 under mode 1. 32f16s gives 0 in both, since it uses the limited rule throughout.
TEST_F(FloatToInteger, SinglePrecisionMatchesTheExactReference) {
  using enum Factor;
  using enum Nan;
  checkExport<float, Vyx8s>(
      {"32f8s", vyxsConvert_32f8s_Sfs, singleLimited, singleTowardZero, minimum, maximum});
  checkExport<float, Vyx8u>(
      {"32f8u", vyxsConvert_32f8u_Sfs, singleLimited, singleTowardZero, minimum, maximum});
  checkExport<float, Vyx16s>(
      {"32f16s", vyxsConvert_32f16s_Sfs, singleLimited, singleLimited, minimum, minimum});
  checkExport<float, Vyx16u>(
      {"32f16u", vyxsConvert_32f16u_Sfs, singleLimited, singleTowardZero, minimum, minimum});
  checkExport<float, Vyx32s>(
      {"32f32s", vyxsConvert_32f32s_Sfs, singleLimited, singleLimited, bySign, bySign});
}

// 64f32s takes the single-precision rule in its half-away modes: at scale 150, 2^200 gives 0
// there, while modes 0 and 1 give 2^50, which saturates.
TEST_F(FloatToInteger, DoublePrecisionMatchesTheExactReference) {
  using enum Factor;
  using enum Nan;
  checkExport<double, Vyx8s>(
      {"64f8s", vyxsConvert_64f8s_Sfs, doubleLimited, doubleLimited, minimum, maximum});
  checkExport<double, Vyx8u>(
      {"64f8u", vyxsConvert_64f8u_Sfs, doubleLimited, doubleLimited, minimum, maximum});
  checkExport<double, Vyx16s>(
      {"64f16s", vyxsConvert_64f16s_Sfs, doubleLimited, doubleLimited, minimum, maximum});
  checkExport<double, Vyx16u>(
      {"64f16u", vyxsConvert_64f16u_Sfs, doubleLimited, doubleLimited, minimum, maximum});
  checkExport<double, Vyx32s>(
      {"64f32s", vyxsConvert_64f32s_Sfs, doubleLimited, singleTowardZero, minimum, maximum});
  auto to64s = [](const double* s, Vyx64s* d, int n, int mode, int scale) {
    return vyxsConvert_64f64s_Sfs(s, d, static_cast<unsigned>(n), mode, scale);
  };
  // 64f64s is run apart from checkExport because it refuses modes outside 0 to 2 and takes an
  // unsigned length.
  for (int mode : {0, 1, 2})
    for (int scale : {0, 1, -1, 60, 1074, 1075, -1023, -1024, -1100, 1100}) {
      std::vector<double> values = vyx::test::seededValues<double>(130, 7);
      values[5] = 0x1.0p63;
      values[6] = -0x1.0p63;
      values[7] = 1e19;
      // An odd integer with no fraction bits left. Adding 0.5 before truncating would round it up
      // to 2^52 + 2.
      values[8] = 0x1.0p52 + 1;
      checkEveryLength<double, Vyx64s>(
          values, [&](const double* s, Vyx64s* d, int n) { return to64s(s, d, n, mode, scale); },
          [&](double x) {
            return reference<double, Vyx64s>(x, mode, scale, doubleExact, minimum);
          });
    }
}

// Values the Parts fix, independent of the reference above.
TEST_F(FloatToInteger, KnownValues) {
  struct Case {
    float x;
    int mode, scale;
    Vyx16s want;
  };
  for (const Case& c : std::vector<Case>{{2.5f, 1, 0, 2},
                                         {3.5f, 1, 0, 4},
                                         {-2.5f, 1, 0, -2},
                                         {2.5f, 2, 0, 3},
                                         {-2.5f, 7, 0, -3},
                                         {0.49999997f, 2, 0, 0},
                                         {-2.9f, 0, 0, -2},
                                         {5.0f, 2, 1, 3},
                                         {1.5f, 0, -3, 12},
                                         {40000.0f, 1, 0, 32767},
                                         {1e30f, 1, 127, 0},
                                         {INFINITY, 1, 127, 32767},
                                         {-INFINITY, 2, 200, -32768}}) {
    Vyx16s out = 0;
    ASSERT_EQ(vyxsConvert_32f16s_Sfs(&c.x, &out, 1, c.mode, c.scale), vyxStsOk);
    EXPECT_EQ(out, c.want) << c.x << " mode " << c.mode << " scale " << c.scale;
  }
  // 2147483520 is 2^31 - 128, the largest float below 2^31, and must convert exactly instead of
  // saturating.
  const float big[] = {3.0e9f, -3.0e9f, 2147483520.0f, NAN, -NAN};
  Vyx32s out[5];
  ASSERT_EQ(vyxsConvert_32f32s_Sfs(big, out, 5, 1, 0), vyxStsOk);
  EXPECT_EQ(out[0], INT32_MAX);
  EXPECT_EQ(out[1], INT32_MIN);
  EXPECT_EQ(out[2], 2147483520);
  EXPECT_EQ(out[3], INT32_MAX);
  EXPECT_EQ(out[4], INT32_MIN);
  // A zero element is zero, and an infinity saturates, whatever the multiplier.
  const double specials[] = {0.0, INFINITY, -INFINITY};
  Vyx64s wide[3];
  // At -1100 the multiplier is infinite and at 1100 it is zero, so a plain product would turn the
  // zero, and then the infinities, into NaN.
  ASSERT_EQ(vyxsConvert_64f64s_Sfs(specials, wide, 3, 0, -1100), vyxStsOk);
  EXPECT_EQ(wide[0], 0);
  EXPECT_EQ(wide[1], INT64_MAX);
  EXPECT_EQ(wide[2], INT64_MIN);
  ASSERT_EQ(vyxsConvert_64f64s_Sfs(specials, wide, 3, 0, 1100), vyxStsOk);
  EXPECT_EQ(wide[1], INT64_MAX);
}

TEST_F(FloatToInteger, CallersEnvironmentSurvivesAndNothingTraps) {
  // Round up, and the invalid-operation exception unmasked: a raised invalid would trap.
  const std::uint32_t caller = (vyx::test::kDefaultMxcsr & ~0x0080U) | 0x4000U;
  const float x[] = {NAN, -INFINITY, 3e9f, 2.5f, std::numeric_limits<float>::signaling_NaN()};
  const double y[] = {NAN, -INFINITY, 3e19, 2.5, std::numeric_limits<double>::signaling_NaN()};
  Vyx8s d8[5];
  Vyx32s d32[5];
  Vyx64s d64[5];
  for (int mode : {0, 1, 2}) {
    _mm_setcsr(caller);
    vyxsConvert_32f8s_Sfs(x, d8, 5, mode, 3);
    vyxsConvert_32f32s_Sfs(x, d32, 5, mode, 0);
    vyxsConvert_64f32s_Sfs(y, d32, 5, mode, 1);
    vyxsConvert_64f64s_Sfs(y, d64, 5, mode, 0);
    // The register is read before the default is restored, so the checks themselves run with
    // exceptions masked.
    const std::uint32_t after = _mm_getcsr();
    _mm_setcsr(vyx::test::kDefaultMxcsr);
    // The mask ignores the other five exception flags, such as inexact, and compares everything
    // else.
    EXPECT_EQ(after & ~0x003EU, caller) << "mode " << mode;  // the invalid flag included
    // The last write to d32 was at scale 1, so the value is 1.25. Rounding by the caller's upward
    // mode would give 2.
    EXPECT_EQ(d32[3], 1);                                    // 2.5 / 2 in every mode
  }
}

// The multipliers below the normal range (single 2^-127 to 2^-149 in the half-away mode of the
// narrow forms, double 2^-1023 to 2^-1074) leave every flag as it was, the denormal one too.
TEST_F(FloatToInteger, SubnormalMultipliersRaiseNoFlag) {
  const float x[] = {1.5f, -2.0f, 0.0f, INFINITY};
  const double y[] = {1.5, -2.0, 0.0, INFINITY};
  Vyx8u d8[4];
  Vyx16u d16[4];
  Vyx64s d64[4];
  for (int sf : {127, 130, 149}) {
    for (int call = 0; call < 3; ++call) {
      _mm_setcsr(vyx::test::kDefaultMxcsr);
      if (call == 0) vyxsConvert_32f8u_Sfs(x, d8, 4, 2, sf);
      if (call == 1) vyxsConvert_32f16u_Sfs(x, d16, 4, 2, sf);
      // Adding 924 moves the factors to 1051, 1054 and 1073, where 2^-s is a denormal double.
      if (call == 2) vyxsConvert_64f64s_Sfs(y, d64, 4, 1, sf + 924);
      const std::uint32_t after = _mm_getcsr();
      _mm_setcsr(vyx::test::kDefaultMxcsr);
      // The whole register is compared, so even the inexact flag must stay clear.
      EXPECT_EQ(after, vyx::test::kDefaultMxcsr) << "call " << call << " at " << sf;
    }
    EXPECT_EQ(d8[3], 255);
  }
}

TEST_F(FloatToInteger, InPlaceAndArgumentChecks) {
  std::vector<float> data = {2.5f, -7.25f, 300.0f, 1e9f, -3.5f, 0.5f, 65535.5f};
  std::vector<float> copy = data;
  auto* bytes = reinterpret_cast<Vyx8s*>(data.data());
  // The bytes land on the front of the float array, so each float must be read before the narrower
  // results reach it.
  ASSERT_EQ(vyxsConvert_32f8s_Sfs(data.data(), bytes, 7, 1, 0), vyxStsOk);
  const Vyx8s want[] = {2, -7, 127, 127, -4, 0, 127};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(bytes[i], want[i]) << i;

  // 55 marks outputs that refused calls must not touch. A null pointer again outranks a length of
  // 0 or -1.
  Vyx8s out = 55;
  EXPECT_EQ(vyxsConvert_32f8s_Sfs(nullptr, &out, 0, 1, 0), vyxStsNullPointer);
  EXPECT_EQ(vyxsConvert_32f8s_Sfs(copy.data(), nullptr, 1, 1, 0), vyxStsNullPointer);
  EXPECT_EQ(vyxsConvert_32f8s_Sfs(copy.data(), &out, 0, 1, 0), vyxStsBadSize);
  EXPECT_EQ(vyxsConvert_64f8s_Sfs(nullptr, &out, -1, 1, 0), vyxStsNullPointer);
  Vyx64s wide = 55;
  const double one = 1.0;
  EXPECT_EQ(vyxsConvert_64f64s_Sfs(&one, &wide, 0, 1, 0), vyxStsBadSize);
  EXPECT_EQ(vyxsConvert_64f64s_Sfs(&one, &wide, 1, 3, 0), vyxStsModeUnsupported);
  EXPECT_EQ(wide, 55);
  EXPECT_EQ(out, 55);
  // Modes outside 0 .. 2 round half away in 64f32s as in its siblings.
  const double tie = 2.5;
  Vyx32s r = 0;
  ASSERT_EQ(vyxsConvert_64f32s_Sfs(&tie, &r, 1, 5, 0), vyxStsOk);
  EXPECT_EQ(r, 3);
}

}  // namespace
