// Taking floats apart and putting them together: exponent and significand, rounding to a
// number of fraction bits and the remainder of it, scaling by a power of two, class tests,
// fix-ups of special values, range selection, and the 14-bit reciprocal estimates.
//
// Every operation is exact unless it says otherwise, raises no exception flag (the operations
// with a rounding of their own suppress them) and treats denormal inputs as zero where the
// control register says denormals-are-zero, as the instructions do. The estimates are the
// processor's own: their last bits differ between processors, and the model gives the
// correctly rounded value, which lies within the same 2^-14 of the exact one.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "simd/convert.h"
#include "simd/float_ops.h"
#include "simd/logic.h"

namespace vyx::simd {

namespace model {

// The fields of a float, as unsigned integers of its width.
template <std::floating_point T>
struct Fields {
  using Bits = UnsignedOf<T>;
  static constexpr int kFractionBits = std::numeric_limits<T>::digits - 1;
  static constexpr int kExponentBits = static_cast<int>(sizeof(T) * 8) - 1 - kFractionBits;
  static constexpr int kBias = (1 << (kExponentBits - 1)) - 1;
  static constexpr Bits kSign = Bits{1} << (sizeof(T) * 8 - 1);
  static constexpr Bits kFraction = (Bits{1} << kFractionBits) - 1;
  static constexpr Bits kExponent = ~kSign & ~kFraction;
  static constexpr Bits kQuietBit = Bits{1} << (kFractionBits - 1);
  static constexpr Bits kMaxExponent = (Bits{1} << kExponentBits) - 1;

  static Bits bits(T x) { return std::bit_cast<Bits>(x); }
  static T fromBits(Bits b) { return std::bit_cast<T>(b); }
  static Bits exponent(T x) { return (bits(x) & kExponent) >> kFractionBits; }
  static bool negative(T x) { return (bits(x) & kSign) != 0; }
  static bool isDenormal(T x) { return exponent(x) == 0 && (bits(x) & kFraction) != 0; }
  static bool isSignalling(T x) { return isNaN(x) && (bits(x) & kQuietBit) == 0; }
  static T withSign(T x, bool negative) {
    return fromBits((bits(x) & ~kSign) | (negative ? kSign : 0));
  }
  // The default NaN of an invalid operation.
  static T indefinite() { return fromBits(kSign | kExponent | kQuietBit); }
};

inline bool denormalsAreZero() { return (readMxcsr() & 0x40U) != 0; }

// x as the instructions see it: a denormal is a zero of its sign under denormals-are-zero.
template <std::floating_point T>
inline T seen(T x) {
  using F = Fields<T>;
  if (F::isDenormal(x) && denormalsAreZero()) return F::fromBits(F::bits(x) & F::kSign);
  return x;
}

// floor(log2 |x|) of a finite nonzero x and its significand in [1, 2), denormals normalised.
template <std::floating_point T>
inline int unbiasedExponent(T x) {
  using F = Fields<T>;
  const auto e = static_cast<int>(F::exponent(x));
  if (e != 0) return e - F::kBias;
  const auto fraction = F::bits(x) & F::kFraction;
  constexpr int kUnusedBits = static_cast<int>(sizeof(T)) * 8 - F::kFractionBits;
  return 1 - F::kBias - (std::countl_zero(fraction) - kUnusedBits + 1);
}
template <std::floating_point T>
inline typename Fields<T>::Bits normalisedFraction(T x) {
  using F = Fields<T>;
  if (F::exponent(x) != 0) return F::bits(x) & F::kFraction;
  const auto fraction = F::bits(x) & F::kFraction;
  const int shift = 1 - F::kBias - unbiasedExponent(x);
  return (fraction << shift) & F::kFraction;
}

template <std::floating_point T>
inline T exponentOf(T x) {
  using F = Fields<T>;
  x = seen(x);
  if (isNaN(x)) return quiet(x);
  if (x == T(0)) return -std::numeric_limits<T>::infinity();
  if (F::exponent(x) == F::kMaxExponent) return std::numeric_limits<T>::infinity();
  return static_cast<T>(unbiasedExponent(x));
}

// kImmediate: bits 0-1 the interval ([1, 2), [1/2, 2), [1/2, 1), [3/4, 3/2)), bits 2-3 the
// sign (of x, cleared, or NaN for negative x with the sign cleared).
template <int kImmediate, std::floating_point T>
inline T mantissaOf(T x) {
  using F = Fields<T>;
  constexpr int kInterval = kImmediate & 3;
  constexpr bool kClearSign = (kImmediate & 4) != 0;
  constexpr bool kNegativeIsNaN = (kImmediate & 8) != 0;
  x = seen(x);
  if (isNaN(x)) return quiet(x);
  const bool negative = F::negative(x);
  if (kNegativeIsNaN && negative && x != T(0)) return F::indefinite();
  const bool sign = negative && !kClearSign;
  if (x == T(0) || F::exponent(x) == F::kMaxExponent) return F::withSign(T(1), sign);
  const auto fraction = normalisedFraction(x);
  const int e = unbiasedExponent(x);
  typename F::Bits exponent = F::kBias;
  if constexpr (kInterval == 1)
    exponent = static_cast<typename F::Bits>(F::kBias - (e & 1));
  else if constexpr (kInterval == 2)
    exponent = F::kBias - 1;
  else if constexpr (kInterval == 3)
    exponent = F::kBias - ((fraction >> (F::kFractionBits - 1)) & 1);
  return F::withSign(F::fromBits((exponent << F::kFractionBits) | fraction), sign);
}

// 2^-M * round(2^M * x) with M = kImmediate >> 4, rounded by bits 0-1 of kImmediate, or by the
// control register where bit 2 is set.
template <int kImmediate, std::floating_point T>
inline T roundScaleOf(T x) {
  using F = Fields<T>;
  constexpr int kM = kImmediate >> 4;
  constexpr int kRounding =
      ((kImmediate & 4) ? _MM_FROUND_CUR_DIRECTION : (kImmediate & 3)) | _MM_FROUND_NO_EXC;
  x = seen(x);
  if (isNaN(x)) return quiet(x);
  if (F::exponent(x) == F::kMaxExponent || x == T(0)) return x;
  if (unbiasedExponent(x) >= F::kFractionBits - kM) return x;  // a multiple of 2^-M already
  const T up = std::ldexp(T(1), kM), down = std::ldexp(T(1), -kM);
  const T r = roundIntegral<kRounding>(x * up) * down;
  return F::withSign(r, F::negative(x));
}

// x - roundScaleOf(x), the difference rounded as the rounding is, so that a zero difference
// is -0 only when rounding down; +0 for infinities.
template <int kImmediate, std::floating_point T>
inline T reduceOf(T x) {
  using F = Fields<T>;
  x = seen(x);
  if (isNaN(x)) return quiet(x);
  if (F::exponent(x) == F::kMaxExponent) return T(0);
  T rounded = roundScaleOf<kImmediate>(x);
  const std::uint32_t saved = readMxcsr();
  if constexpr ((kImmediate & 4) == 0)
    writeMxcsr((saved & ~0x6000U) | (static_cast<std::uint32_t>(kImmediate & 3) << 13));
  pin(rounded);
  T d = sub(x, rounded);
  pin(d);
  writeMxcsr(saved);
  return d;
}

// a * 2^floor(b), rounded once by the control register (the caller sets the rounding).
template <std::floating_point T>
inline T scaleOf(T a, T b) {
  using F = Fields<T>;
  constexpr T kInf = std::numeric_limits<T>::infinity();
  a = seen(a);
  b = seen(b);
  const bool aInf = F::exponent(a) == F::kMaxExponent, bInf = F::exponent(b) == F::kMaxExponent;
  // The processor's own rule: a quiet NaN scaled by an infinity gives +Inf or +0.
  if (isNaN(a) && !F::isSignalling(a) && bInf && !isNaN(b)) return F::negative(b) ? T(0) : kInf;
  if (isNaN(a)) return quiet(a);
  if (isNaN(b)) return quiet(b);
  if (bInf) {
    if (!F::negative(b)) {
      if (a == T(0)) return F::indefinite();
      return F::withSign(kInf, F::negative(a));
    }
    if (aInf) return F::indefinite();
    return F::withSign(T(0), F::negative(a));
  }
  if (aInf || a == T(0)) return a;
  const double floored = std::floor(static_cast<double>(b));
  const int n = static_cast<int>(std::fmax(-4000.0, std::fmin(4000.0, floored)));
  if constexpr (std::same_as<T, float>) {
    // Exact in double; one rounding to float.
    const double exact = scalar(_mm_mul_sd(
        wide(static_cast<double>(a)), wide(std::ldexp(1.0, std::max(-600, std::min(600, n))))));
    return scalar(_mm_cvtsd_ss(_mm_setzero_ps(), wide(exact)));
  } else {
    // a = m * 2^e with m in [1, 2), exactly; then one rounded product with 2^(n + e), which
    // is a double (denormal included) down to 2^-1074; below that the value rounds as it
    // would at 2^-1076, in two steps of which only the second rounds.
    const int e = unbiasedExponent(a);
    const auto m = F::withSign(
        F::fromBits((typename F::Bits{F::kBias} << F::kFractionBits) | normalisedFraction(a)),
        F::negative(a));
    const int k = n + e;
    if (k > 1023) return scalar(_mm_mul_sd(wide(m * 0x1p1023), wide(0x1p1023)));
    if (k >= -1074) return scalar(_mm_mul_sd(wide(m), wide(std::ldexp(1.0, k))));
    return scalar(_mm_mul_sd(wide(m * 0x1p-538), wide(0x1p-538)));
  }
}

// The class tokens of the fix-up table: 0 quiet NaN, 1 signalling NaN, 2 zero, 3 +1, 4 -Inf,
// 5 +Inf, 6 other negative, 7 other positive.
template <std::floating_point T>
inline int fixupToken(T x) {
  using F = Fields<T>;
  if (isNaN(x)) return F::isSignalling(x) ? 1 : 0;
  if (x == T(0)) return 2;
  if (x == T(1)) return 3;
  if (F::exponent(x) == F::kMaxExponent) return F::negative(x) ? 4 : 5;
  return F::negative(x) ? 6 : 7;
}

template <std::floating_point T>
inline T fixupOf(T preserved, T examined, UnsignedOf<T> table) {
  using F = Fields<T>;
  constexpr T kInf = std::numeric_limits<T>::infinity();
  const T x = seen(examined);
  switch ((table >> (4 * fixupToken(x))) & 0xF) {
    case 0:
      return preserved;
    case 1:
      return x;
    case 2:  // the exponent and quiet bits set, whatever x is
      return F::fromBits(F::bits(x) | F::kExponent | F::kQuietBit);
    case 3:
      return F::indefinite();
    case 4:
      return -kInf;
    case 5:
      return kInf;
    case 6:
      return F::negative(x) ? -kInf : kInf;
    case 7:
      return -T(0);
    case 8:
      return T(0);
    case 9:
      return T(-1);
    case 10:
      return T(1);
    case 11:
      return T(0.5);
    case 12:
      return T(90);
    case 13:
      return static_cast<T>(1.5707963267948966);  // pi/2 as the instruction rounds it
    case 14:
      return std::numeric_limits<T>::max();
    default:
      return -std::numeric_limits<T>::max();
  }
}

// kImmediate bits 0-1: minimum, maximum, smaller magnitude, larger magnitude; bits 2-3: the
// sign of a, of the chosen one, cleared, set.
template <int kImmediate, std::floating_point T>
inline T rangeOf(T a, T b) {
  using F = Fields<T>;
  a = seen(a);
  b = seen(b);
  if (F::isSignalling(a)) return quiet(a);
  if (F::isSignalling(b)) return quiet(b);
  // Ordered with -0 below +0.
  auto lessEqual = [](T x, T y) {
    if (x == y) return !(F::negative(y) && !F::negative(x));
    return x < y;
  };
  // A quiet NaN gives way to the other operand; of two, a stays.
  T r;
  if (isNaN(a))
    r = isNaN(b) ? a : b;
  else if (isNaN(b))
    r = a;
  else
    switch (kImmediate & 3) {
      case 0:
        r = lessEqual(a, b) ? a : b;
        break;
      case 1:
        r = lessEqual(a, b) ? b : a;
        break;
      case 2:  // equal magnitudes: the minimum
        r = std::fabs(a) == std::fabs(b) ? (lessEqual(a, b) ? a : b)
                                         : (std::fabs(a) < std::fabs(b) ? a : b);
        break;
      default:  // equal magnitudes: the maximum
        r = std::fabs(a) == std::fabs(b) ? (lessEqual(a, b) ? b : a)
                                         : (std::fabs(a) < std::fabs(b) ? b : a);
        break;
    }
  switch ((kImmediate >> 2) & 3) {
    case 0:
      return F::withSign(r, F::negative(a));
    case 1:
      return r;
    case 2:
      return F::withSign(r, false);
    default:
      return F::withSign(r, true);
  }
}

// kImmediate bits: 0 quiet NaN, 1 +0, 2 -0, 3 +Inf, 4 -Inf, 5 denormal, 6 finite negative,
// 7 signalling NaN; a denormal is a zero under denormals-are-zero. Told by the bits alone, out
// of the compiler's sight: the instruction raises no flag, where a comparison, which Clang makes
// of a test on the bits, raises the invalid flag for a signalling NaN and the denormal flag for a
// denormal.
template <int kImmediate, std::floating_point T>
inline bool classOf(T x) {
  using F = Fields<T>;
  auto bits = F::bits(x);
  __asm__("" : "+r"(bits));
  const bool negative = (bits & F::kSign) != 0;
  const auto magnitude = bits & ~F::kSign;
  int bit;
  if (magnitude > F::kExponent)
    bit = (magnitude & F::kQuietBit) != 0 ? 0 : 7;
  else if (magnitude == F::kExponent)
    bit = negative ? 4 : 3;
  else if (magnitude == 0 || (magnitude <= F::kFraction && denormalsAreZero()))
    bit = negative ? 2 : 1;
  else
    return ((kImmediate & 0x20) && magnitude <= F::kFraction) || ((kImmediate & 0x40) && negative);
  return (kImmediate >> bit) & 1;
}

template <std::floating_point T>
inline T reciprocalOf(T x) {
  if (isNaN(x)) return quiet(x);
  if constexpr (std::same_as<T, float>)
    return static_cast<float>(1.0 / static_cast<double>(x));
  else
    return T(1) / x;
}

template <std::floating_point T>
inline T reciprocalSqrtOf(T x) {
  using F = Fields<T>;
  if (isNaN(x)) return quiet(x);
  if (x == T(0)) return F::withSign(std::numeric_limits<T>::infinity(), F::negative(x));
  if (F::negative(x)) return F::indefinite();
  if constexpr (std::same_as<T, float>)
    return static_cast<float>(1.0 / std::sqrt(static_cast<double>(x)));
  else
    return static_cast<T>(1.0L / std::sqrt(static_cast<long double>(x)));
}

}  // namespace model

// ---- Exponent and significand ----

// floor(log2 |x|) as a float: -Inf for zeros, +Inf for infinities, NaN quieted.
template <std::floating_point T>
inline Vec<T> exponentOf(Vec<T> x) {
#if VYX_SIMD_NATIVE
  if constexpr (std::same_as<T, float>)
    return {_mm512_getexp_round_ps(x.raw, _MM_FROUND_NO_EXC)};
  else
    return {_mm512_getexp_round_pd(x.raw, _MM_FROUND_NO_EXC)};
#else
  return model::lanesQuiet<T>(model::exponentOf<T>, x);
#endif
}

// The significand of x in the interval and with the sign that kImmediate picks (the
// instruction's immediate: bits 0-1 [1, 2), [1/2, 2), [1/2, 1), [3/4, 3/2); bits 2-3 the sign
// of x, none, or NaN for a negative x). Zeros and infinities give 1 with that sign.
template <int kImmediate, std::floating_point T>
inline Vec<T> mantissaOf(Vec<T> x) {
  static_assert(kImmediate >= 0 && kImmediate < 16);
#if VYX_SIMD_NATIVE
  constexpr auto kInterval = static_cast<_MM_MANTISSA_NORM_ENUM>(kImmediate & 3);
  constexpr auto kSign = static_cast<_MM_MANTISSA_SIGN_ENUM>(kImmediate >> 2);
  if constexpr (std::same_as<T, float>)
    return {_mm512_getmant_round_ps(x.raw, kInterval, kSign, _MM_FROUND_NO_EXC)};
  else
    return {_mm512_getmant_round_pd(x.raw, kInterval, kSign, _MM_FROUND_NO_EXC)};
#else
  return model::lanesQuiet<T>(model::mantissaOf<kImmediate, T>, x);
#endif
}

// ---- Rounding to a number of fraction bits ----

// 2^-M * round(2^M * x), M = kImmediate >> 4, rounded by kImmediate bits 0-1 (a Rounding),
// or by the control register where bit 2 is set. Bit 3 is set in every use here: no flag.
template <int kImmediate, std::floating_point T>
inline Vec<T> roundScale(Vec<T> x) {
  static_assert(kImmediate >= 0 && kImmediate < 256);
#if VYX_SIMD_NATIVE
  if constexpr (std::same_as<T, float>)
    return {_mm512_roundscale_round_ps(x.raw, kImmediate, _MM_FROUND_NO_EXC)};
  else
    return {_mm512_roundscale_round_pd(x.raw, kImmediate, _MM_FROUND_NO_EXC)};
#else
  return model::lanesQuiet<T>(model::roundScaleOf<kImmediate, T>, x);
#endif
}

// x - roundScale<kImmediate>(x), exact; +0 for infinities.
template <int kImmediate, std::floating_point T>
inline Vec<T> reduce(Vec<T> x) {
  static_assert(kImmediate >= 0 && kImmediate < 256);
#if VYX_SIMD_NATIVE
  if constexpr (std::same_as<T, float>)
    return {_mm512_reduce_round_ps(x.raw, kImmediate, _MM_FROUND_NO_EXC)};
  else
    return {_mm512_reduce_round_pd(x.raw, kImmediate, _MM_FROUND_NO_EXC)};
#else
  return model::lanesQuiet<T>(model::reduceOf<kImmediate, T>, x);
#endif
}

// ---- Scaling by a power of two ----

// a * 2^floor(b), rounded once as told, raising no flag: a denormal or zero result where the
// exact one underflows, infinity or the largest value where it overflows.
template <Rounding kRounding, std::floating_point T>
inline Vec<T> scaleRounded(Vec<T> a, Vec<T> b) {
#if VYX_SIMD_NATIVE
  constexpr int kMode = native::kEmbedded<kRounding>;
  if constexpr (std::same_as<T, float>)
    return {_mm512_scalef_round_ps(a.raw, b.raw, kMode)};
  else
    return {_mm512_scalef_round_pd(a.raw, b.raw, kMode)};
#else
  return model::lanesRounded<kRounding, T>(model::scaleOf<T>, a, b);
#endif
}

// a * 2^floor(b), rounded by the control register, raising its flags.
template <std::floating_point T>
inline Vec<T> scale(Vec<T> a, Vec<T> b) {
#if VYX_SIMD_NATIVE
  if constexpr (std::same_as<T, float>)
    return {_mm512_scalef_ps(a.raw, b.raw)};
  else
    return {_mm512_scalef_pd(a.raw, b.raw)};
#else
  return model::lanes<T>(model::scaleOf<T>, a, b);
#endif
}

// ---- Special values ----

// Per lane, the class of examined picks a four-bit response from table (bits 4j to 4j + 3 for
// class j: quiet NaN, signalling NaN, zero, +1, -Inf, +Inf, negative, positive); the response
// picks the result: 0 preserved, 1 examined, 2 examined quieted, 3 the default NaN, 4 -Inf,
// 5 +Inf, 6 Inf with examined's sign, 7 -0, 8 +0, 9 -1, 10 +1, 11 1/2, 12 90, 13 pi/2,
// 14 the largest value, 15 its negation.
template <std::floating_point T>
inline Vec<T> fixup(Vec<T> preserved, Vec<T> examined, Vec<UnsignedOf<T>> table) {
#if VYX_SIMD_NATIVE
  if constexpr (std::same_as<T, float>)
    return {_mm512_fixupimm_round_ps(preserved.raw, examined.raw, table.raw, 0, _MM_FROUND_NO_EXC)};
  else
    return {_mm512_fixupimm_round_pd(preserved.raw, examined.raw, table.raw, 0, _MM_FROUND_NO_EXC)};
#else
  return model::lanesQuiet<T>(model::fixupOf<T>, preserved, examined, table);
#endif
}

// kImmediate bits 0-1: the minimum, the maximum, the one of smaller magnitude, of larger
// magnitude (-0 below +0; a signalling NaN passes on quieted, a's first; a quiet NaN gives
// way to the other operand); bits 2-3: the result's sign is a's, the chosen one's, cleared
// or set.
template <int kImmediate, std::floating_point T>
inline Vec<T> range(Vec<T> a, Vec<T> b) {
  static_assert(kImmediate >= 0 && kImmediate < 16);
#if VYX_SIMD_NATIVE
  if constexpr (std::same_as<T, float>)
    return {_mm512_range_round_ps(a.raw, b.raw, kImmediate, _MM_FROUND_NO_EXC)};
  else
    return {_mm512_range_round_pd(a.raw, b.raw, kImmediate, _MM_FROUND_NO_EXC)};
#else
  return model::lanesQuiet<T>(model::rangeOf<kImmediate, T>, a, b);
#endif
}

// The lanes whose class is one of those set in kImmediate: bit 0 quiet NaN, 1 +0, 2 -0,
// 3 +Inf, 4 -Inf, 5 denormal, 6 finite negative, 7 signalling NaN.
template <int kImmediate, std::floating_point T>
inline Mask<T> classify(Vec<T> x) {
  static_assert(kImmediate >= 0 && kImmediate < 256);
#if VYX_SIMD_NATIVE
  if constexpr (std::same_as<T, float>)
    return {_mm512_fpclass_ps_mask(x.raw, kImmediate)};
  else
    return {_mm512_fpclass_pd_mask(x.raw, kImmediate)};
#else
  Mask<T> m{0};
  for (int k = 0; k < kLanes<T>; ++k)
    if (model::classOf<kImmediate>(x.lane[k])) m = m | maskOf<T>(1ULL << k);
  return m;
#endif
}

// ---- Estimates, relative error below 2^-14, whatever the control register's rounding ----
// The model rounds to nearest: by the register's rounding, 1/x of a denormal would be the
// largest value when rounding down or toward zero, where the instruction gives infinity.

// 1/x: +-Inf for +-0, +-0 for +-Inf.
template <std::floating_point T>
inline Vec<T> reciprocalEstimate(Vec<T> x) {
#if VYX_SIMD_NATIVE
  if constexpr (std::same_as<T, float>)
    return {_mm512_rcp14_ps(x.raw)};
  else
    return {_mm512_rcp14_pd(x.raw)};
#else
  return model::lanesRounded<Rounding::nearest, T>(model::reciprocalOf<T>, x);
#endif
}

// 1/sqrt(x): +-Inf for +-0, +0 for +Inf, the default NaN for negative x.
template <std::floating_point T>
inline Vec<T> reciprocalSqrtEstimate(Vec<T> x) {
#if VYX_SIMD_NATIVE
  if constexpr (std::same_as<T, float>)
    return {_mm512_rsqrt14_ps(x.raw)};
  else
    return {_mm512_rsqrt14_pd(x.raw)};
#else
  return model::lanesRounded<Rounding::nearest, T>(model::reciprocalSqrtOf<T>, x);
#endif
}

}  // namespace vyx::simd
