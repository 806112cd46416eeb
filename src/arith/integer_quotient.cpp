// Quotients of integer vectors, by vectors and by constants, scaled by 2^-scaleFactor, rounded
// and saturated. A zero divisor in a vector warns and gives the end of the range in the
// dividend's direction (0 for a zero dividend); a zero constant is an error, but for 64-bit
// elements.
//
// The 8- and 16-bit quotients are rounded exactly: dividend * 2^-scaleFactor and the divisor
// are exact doubles, so the one rounding of their quotient, with numerators below 2^52, can
// never carry it across an integer or a half-integer, and converting it rounds it as the
// rational quotient would be rounded.
#include <bit>
#include <cmath>
#include <limits>

#include "arith/integer_product.h"
#include "frame/byte_engine.h"
#include "frame/checks.h"
#include "frame/components.h"
#include "frame/integer_scale.h"
#include "simd/loop.h"
#include "vyxs/arith.h"

namespace vyx::arith {
namespace {

using simd::Mask;
using simd::Rounding;
using simd::Vec;

// How a quotient becomes an integer: in the caller's rounding, or as a rounding mode says.
enum class Rule { caller, towardZero, nearest, halfAway };

// The integer nearest n / d by the rule, n and d exact doubles, d nonzero.
template <Rule kRule>
inline Vec<std::int64_t> roundedQuotient(Vec<double> n, Vec<double> d) {
  if constexpr (kRule == Rule::caller) {
    return simd::convertTo<std::int64_t>(n / d);
  } else if constexpr (kRule == Rule::towardZero) {
    return simd::convertTo<std::int64_t, Rounding::towardZero>(
        simd::divRounded<Rounding::towardZero>(n, d));
  } else if constexpr (kRule == Rule::nearest) {
    return simd::convertTo<std::int64_t, Rounding::nearest>(
        simd::divRounded<Rounding::nearest>(n, d));
  } else {
    // |q| truncated, then |q| + 1/2 truncated: neither step can pass an integer or a half.
    const Vec<double> magnitude =
        simd::divRounded<Rounding::towardZero>(simd::abs(n), simd::abs(d));
    const Vec<std::int64_t> r = simd::convertTo<std::int64_t, Rounding::towardZero>(
        simd::addRounded<Rounding::towardZero>(magnitude, simd::broadcast(0.5)));
    const auto negative = simd::maskOf<std::int64_t>(
        simd::signs(simd::bitCast<std::int64_t>(n) ^ simd::bitCast<std::int64_t>(d)).bits);
    return simd::select(negative, simd::zero<std::int64_t>() - r, r);
  }
}

template <std::integral T>
inline Vec<std::int64_t> limited(Vec<std::int64_t> x) {
  using L = std::numeric_limits<T>;
  return simd::max(simd::min(x, simd::broadcast(std::int64_t{L::max()})),
                   simd::broadcast(std::int64_t{L::min()}));
}

inline Vec<double> toDouble(Vec<std::int64_t> x) {
  return simd::convertTo<double, Rounding::nearest>(x);
}

// f on the 32-bit lanes of 8- or 16-bit vectors, whose results lie in the range of T.
template <std::integral T, class F>
VYX_INLINE_STEP inline Vec<T> perInt32(F f, Vec<T> a, Vec<T> b) {
  if constexpr (sizeof(T) == 4) {
    return simd::bitCast<T>(f(simd::bitCast<std::int32_t>(a), simd::bitCast<std::int32_t>(b)));
  } else {
    using W = simd::Wider<T>;
    auto wide = [&](auto half) VYX_INLINE_STEP { return perInt32<W>(f, half(a), half(b)); };
    return simd::narrowSaturated<T>(wide([](Vec<T> v) { return simd::widenLower(v); }),
                                    wide([](Vec<T> v) { return simd::widenUpper(v); }));
  }
}

// f on the lanes of 32-bit vectors as doubles, giving 64-bit integers narrowed to 32 bits.
template <class F>
VYX_INLINE_STEP inline Vec<std::int32_t> perDouble(F f, Vec<std::int32_t> a, Vec<std::int32_t> b) {
  auto half = [&](Vec<std::int64_t> x, Vec<std::int64_t> y)
                  VYX_INLINE_STEP { return f(toDouble(x), toDouble(y)); };
  return simd::narrowSaturated<std::int32_t>(half(simd::widenLower(a), simd::widenLower(b)),
                                             half(simd::widenUpper(a), simd::widenUpper(b)));
}

// What an element with a zero divisor gets: 0 for a zero dividend, else the end of T's range in
// the dividend's direction.
template <std::integral T>
inline Vec<std::int32_t> byZero(Vec<std::int32_t> dividend) {
  using L = std::numeric_limits<T>;
  const Vec<std::int32_t> zero = simd::zero<std::int32_t>();
  return simd::select(
      simd::greater(dividend, zero), simd::broadcast(std::int32_t{L::max()}),
      simd::select(simd::less(dividend, zero), simd::broadcast(std::int32_t{L::min()}), zero));
}

// The power 2^-scaleFactor for the quotients of T. Below the last scale factor at which a
// nonzero quotient can stay unsaturated it is held there. From the first at which the largest
// magnitude (2^8 - 1, 2^16 - 1 or 2^15) is at most one half it is 0: every result is 0 by its
// class alone, also where the caller's rounding points up. Only with a rounding mode does the
// signed half 2^15 * 2^-16 stay in the kernel, since mode 2 sends it away from 0.
template <Rule kRule, std::integral T>
inline double quotientScale(int scaleFactor) {
  constexpr int kBits = 8 * static_cast<int>(sizeof(T));
  constexpr int kZeroFrom = std::is_signed_v<T> && kRule == Rule::caller ? kBits : kBits + 1;
  if (scaleFactor >= kZeroFrom) return 0.0;
  return std::ldexp(1.0, -std::max(scaleFactor, -2 * kBits - 1));
}

// dst[i] = dividend[i] * 2^-scaleFactor / divisor[i] rounded by kRule and saturated, for 8- and
// 16-bit elements; each source an array or a constant. Returns whether a divisor was zero.
template <Rule kRule, std::integral T, class Divisor, class Dividend>
bool divideExactly(T* dst, std::int64_t len, int scaleFactor, Divisor divisor, Dividend dividend) {
  const Vec<double> scale = simd::broadcast(quotientScale<kRule, T>(scaleFactor));
  Mask<T> met = simd::maskOf<T>(0);
  simd::transformActive(
      dst, len,
      [&](Mask<T> active, Vec<T> d, Vec<T> n) VYX_INLINE_STEP {
        met = met | (active & simd::equal(d, simd::zero<T>()));
        return perInt32(
            [&](Vec<std::int32_t> d32, Vec<std::int32_t> n32) VYX_INLINE_STEP {
              const auto zero = simd::equal(d32, simd::zero<std::int32_t>());
              const Vec<std::int32_t> q = perDouble(
                  [&](Vec<double> dd, Vec<double> nd) VYX_INLINE_STEP {
                    return limited<T>(roundedQuotient<kRule>(nd * scale, dd));
                  },
                  simd::select(zero, simd::broadcast(std::int32_t{1}), d32), n32);
              return simd::select(zero, byZero<T>(n32), q);
            },
            d, n);
      },
      divisor, dividend);
  return simd::any(met);
}

template <Rule kRule, std::integral T>
VyxStatus divideVectors(const T* divisor, const T* dividend, T* dst, int len, int scaleFactor) {
  if (const VyxStatus status = checkArrays(len, divisor, dividend, dst); status != vyxStsOk)
    return status;
  return divideExactly<kRule>(dst, len, scaleFactor, divisor, dividend) ? vyxStsWarnZeroDivisor
                                                                        : vyxStsOk;
}

// The mode as the caller passed it: a C caller may pass any value, which must not be read as
// the enumeration.
inline unsigned modeBits(const VyxsRoundMode& mode) { return std::bit_cast<unsigned>(mode); }

template <std::integral T>
VyxStatus divideRounded(const T* divisor, const T* dividend, T* dst, int len, unsigned mode,
                        int scaleFactor) {
  if (const VyxStatus status = checkArrays(len, divisor, dividend, dst); status != vyxStsOk)
    return status;
  bool met;
  switch (mode) {
    case vyxRoundTowardZero:
      met = divideExactly<Rule::towardZero>(dst, len, scaleFactor, divisor, dividend);
      break;
    case vyxRoundNearest:
      met = divideExactly<Rule::nearest>(dst, len, scaleFactor, divisor, dividend);
      break;
    case vyxRoundHalfAway:
      met = divideExactly<Rule::halfAway>(dst, len, scaleFactor, divisor, dividend);
      break;
    default:
      return vyxStsRoundModeUnsupported;
  }
  return met ? vyxStsWarnZeroDivisor : vyxStsOk;
}

// val / src[i], rounded in the caller's mode; a zero element gives 65535 (0 for val 0) and warns.
VyxStatus divideConstantBy16u(const Vyx16u* src, Vyx16u val, Vyx16u* dst, int len) {
  if (const VyxStatus status = checkArrays(len, src, dst); status != vyxStsOk) return status;
  return divideExactly<Rule::caller>(dst, len, 0, src, simd::constant(val)) ? vyxStsWarnZeroDivisor
                                                                            : vyxStsOk;
}

// 8-bit elements by a constant: exactly rounded in the caller's mode.
VyxStatus divideByConstant8u(const Vyx8u* src, Vyx8u val, Vyx8u* dst, int len, int scaleFactor) {
  if (const VyxStatus status = checkArrays(len, src, dst); status != vyxStsOk) return status;
  if (val == 0) return vyxStsZeroDivisor;
  divideExactly<Rule::caller>(dst, len, scaleFactor, simd::constant(val), src);
  return vyxStsOk;
}

// 16-bit signed elements times the single precision reciprocal r = 2^-scaleFactor / val, rounded
// to nearest whatever the caller's rounding; each product is formed and converted in the caller's
// rounding and saturated.
VyxStatus divideByConstant16s(const Vyx16s* src, Vyx16s val, Vyx16s* dst, int len,
                              int scaleFactor) {
  if (const VyxStatus status = checkArrays(len, src, dst); status != vyxStsOk) return status;
  if (val == 0) return vyxStsZeroDivisor;
  if (scaleFactor >= 16) {
    ownsZeroFill_8u(dst, 2 * static_cast<std::int64_t>(len));
    return vyxStsOk;
  }
  if (scaleFactor <= -31) {
    // Every nonzero quotient saturates by its sign.
    const Vec<Vyx16s> zero = simd::zero<Vyx16s>(), top = simd::broadcast(Vyx16s{32767}),
                      bottom = simd::broadcast(Vyx16s{-32768});
    const bool positive = val > 0;
    simd::transform(
        dst, len,
        [&](Vec<Vyx16s> x) {
          const auto same = positive ? simd::greater(x, zero) : simd::less(x, zero);
          return simd::select(simd::equal(x, zero), zero, simd::select(same, top, bottom));
        },
        src);
    return vyxStsOk;
  }
  const float power = std::bit_cast<float>(static_cast<std::uint32_t>((127 - scaleFactor) << 23));
  const Vec<float> reciprocal = simd::divRounded<Rounding::nearest>(
      simd::broadcast(power), simd::broadcast(static_cast<float>(val)));
  const Vec<float> top = simd::broadcast(2147483520.0f), bottom = simd::broadcast(-2147483648.0f);
  simd::transform(
      dst, len,
      [&](Vec<Vyx16s> x) {
        auto half = [&](Vec<std::int32_t> v) VYX_INLINE_STEP {
          const Vec<float> y = simd::convertTo<float, Rounding::nearest>(v) * reciprocal;
          return simd::convertTo<std::int32_t>(simd::max(simd::min(y, top), bottom));
        };
        return simd::narrowSaturated<Vyx16s>(half(simd::widenLower(x)), half(simd::widenUpper(x)));
      },
      src);
  return vyxStsOk;
}

// 16-bit unsigned elements times the double reciprocal 2^-scaleFactor / val, rounded to nearest
// whatever the caller's rounding; each product is formed and converted in the caller's rounding
// and limited to 65535. The constant 1 scales exactly instead.
VyxStatus divideByConstant16u(const Vyx16u* src, Vyx16u val, Vyx16u* dst, int len,
                              int scaleFactor) {
  if (const VyxStatus status = checkArrays(len, src, dst); status != vyxStsOk) return status;
  if (val == 0) return vyxStsZeroDivisor;
  if (scaleFactor >= 17) {
    ownsZeroFill_8u(dst, 2 * static_cast<std::int64_t>(len));
    return vyxStsOk;
  }
  if (val == 1 || scaleFactor <= -32) {
    // Exact scaling; below -31 every nonzero element saturates whatever the constant.
    withScaler<Vyx16u, std::uint32_t>(std::max(scaleFactor, -32), [&](auto scale) {
      simd::transform(
          dst, len,
          [scale](Vec<Vyx16u> x) {
            return scaleWidened(
                scale, [](auto v) { return v; }, x);
          },
          src);
    });
    return vyxStsOk;
  }
  const double power = static_cast<double>(
      std::bit_cast<float>(static_cast<std::uint32_t>(0x3F800000 - scaleFactor * (1 << 23))));
  const Vec<double> reciprocal = simd::divRounded<Rounding::nearest>(
      simd::broadcast(power), simd::broadcast(static_cast<double>(val)));
  const Vec<double> top = simd::broadcast(65535.0);
  simd::transform(
      dst, len,
      [&](Vec<Vyx16u> x) VYX_INLINE_STEP {
        return perInt32(
            [&](Vec<std::int32_t> v, Vec<std::int32_t>) VYX_INLINE_STEP {
              return perDouble(
                  [&](Vec<double> y, Vec<double>) VYX_INLINE_STEP {
                    return simd::convertTo<std::int64_t>(simd::min(y * reciprocal, top));
                  },
                  v, v);
            },
            x, x);
      },
      src);
  return vyxStsOk;
}

// 32-bit quotients by the double formula (dividend * 2^-scaleFactor) / divisor, limited to the
// 32-bit range and converted in the caller's rounding. Beyond 32 every quotient is 0; below -62
// every nonzero one saturates.
VyxStatus divide32s(const Vyx32s* divisor, const Vyx32s* dividend, Vyx32s* dst, int len,
                    int scaleFactor) {
  if (const VyxStatus status = checkArrays(len, divisor, dividend, dst); status != vyxStsOk)
    return status;
  const Vec<double> scale =
      simd::broadcast(scaleFactor > 32 ? 0.0 : std::ldexp(1.0, -std::max(scaleFactor, -63)));
  const Vec<double> top = simd::broadcast(2147483647.0), bottom = simd::broadcast(-2147483648.0);
  Mask<Vyx32s> met = simd::maskOf<Vyx32s>(0);
  simd::transformActive(
      dst, len,
      [&](Mask<Vyx32s> active, Vec<Vyx32s> d, Vec<Vyx32s> n) VYX_INLINE_STEP {
        const auto zero = simd::equal(d, simd::zero<Vyx32s>());
        met = met | (active & zero);
        const Vec<Vyx32s> q = perDouble(
            [&](Vec<double> dd, Vec<double> nd) VYX_INLINE_STEP {
              return simd::convertTo<std::int64_t>(
                  simd::max(simd::min((nd * scale) / dd, top), bottom));
            },
            simd::select(zero, simd::broadcast(Vyx32s{1}), d), n);
        return simd::select(zero, byZero<Vyx32s>(n), q);
      },
      divisor, dividend);
  return simd::any(met) ? vyxStsWarnZeroDivisor : vyxStsOk;
}

// A 32-bit dividend by a 16-bit divisor into 16 bits: (dividend / divisor) * 2^-scaleFactor in
// double, converted in the caller's rounding and saturated.
VyxStatus divide32s16s(const Vyx16s* divisor, const Vyx32s* dividend, Vyx16s* dst, int len,
                       int scaleFactor) {
  if (const VyxStatus status = checkArrays(len, divisor, dividend, dst); status != vyxStsOk)
    return status;
  const Vec<double> scale =
      simd::broadcast(scaleFactor > 31 ? 0.0 : std::ldexp(1.0, -std::max(scaleFactor, -30)));
  const Vec<double> top = simd::broadcast(32767.0), bottom = simd::broadcast(-32768.0);
  bool met = false;
  simd::transformNarrowing(
      dst, len,
      [&](Vec<Vyx16s> d16, Vec<Vyx32s> n) VYX_INLINE_STEP {
        const Vec<Vyx32s> d = simd::widenLower(d16);
        const auto zero = simd::equal(d, simd::zero<Vyx32s>());
        met = met || simd::any(zero);
        const Vec<Vyx32s> q = perDouble(
            [&](Vec<double> dd, Vec<double> nd) VYX_INLINE_STEP {
              return simd::convertTo<std::int64_t>(
                  simd::max(simd::min((nd / dd) * scale, top), bottom));
            },
            simd::select(zero, simd::broadcast(Vyx32s{1}), d), n);
        const Vec<Vyx32s> r = simd::select(zero, byZero<Vyx16s>(n), q);
        return simd::narrowSaturated<Vyx16s>(r, r);
      },
      divisor, dividend);
  return met ? vyxStsWarnZeroDivisor : vyxStsOk;
}

// The parts of 16-bit complex quotients n / d = n * conj(d) / |d|^2: the numerators
// P = n.re * d.re + n.im * d.im and Q = n.im * d.re - n.re * d.im and the magnitude M are exact
// doubles; each part is P or Q times the factor 2^-scaleFactor / M, converted in the caller's
// rounding and saturated. Below -47 every nonzero part saturates already, so the scale factor is
// held there; from the first scale factor at which every part rounds to 0, the factor is 0.
struct ComplexParts {
  Vec<double> re, im;
};

// The real and imaginary parts of 16-bit complex elements, each pair one 32-bit lane, as two
// vectors of doubles for the lower or upper half of the lanes.
inline ComplexParts partsOf(Vec<std::int32_t> pairs, bool upper) {
  const Vec<std::int32_t> re = simd::shiftRight(simd::shiftLeft(pairs, 16), 16);
  const Vec<std::int32_t> im = simd::shiftRight(pairs, 16);
  if (upper) return {toDouble(simd::widenUpper(re)), toDouble(simd::widenUpper(im))};
  return {toDouble(simd::widenLower(re)), toDouble(simd::widenLower(im))};
}

inline Vec<std::int64_t> complexPart(Vec<double> numerator, Vec<double> factor) {
  const Vec<double> top = simd::broadcast(32767.0), bottom = simd::broadcast(-32768.0);
  return simd::convertTo<std::int64_t>(simd::max(simd::min(numerator * factor, top), bottom));
}

inline Vec<std::int32_t> joinParts(Vec<std::int32_t> re, Vec<std::int32_t> im) {
  return simd::shiftLeft(im, 16) | (re & simd::broadcast(std::int32_t{0xFFFF}));
}

inline double complexScale(int scaleFactor, int zeroFrom) {
  return scaleFactor >= zeroFrom ? 0.0 : std::ldexp(1.0, -std::max(scaleFactor, -47));
}

VyxStatus divide16sc(const Vyx16sc* divisor, const Vyx16sc* dividend, Vyx16sc* dst, int len,
                     int scaleFactor) {
  if (const VyxStatus status = checkArrays(len, divisor, dividend, dst); status != vyxStsOk)
    return status;
  const Vec<double> scale = simd::broadcast(complexScale(scaleFactor, 33)),
                    one = simd::broadcast(1.0);
  Mask<std::int32_t> met = simd::maskOf<std::int32_t>(0);
  simd::transformActive<2>(
      components(dst), 2 * static_cast<std::int64_t>(len),
      [&](Mask<Vyx16s>, Vec<Vyx16s> d16, Vec<Vyx16s> n16) VYX_INLINE_STEP {
        const Vec<std::int32_t> d = simd::bitCast<std::int32_t>(d16),
                                n = simd::bitCast<std::int32_t>(n16);
        const auto zero = simd::equal(d, simd::zero<std::int32_t>());
        // Idle lanes repeat the first pair of the step, which is active: a zero among them is
        // a zero of the array.
        met = met | zero;
        auto half = [&](bool upper) VYX_INLINE_STEP {
          const ComplexParts dp = partsOf(d, upper), np = partsOf(n, upper);
          const Vec<double> magnitude = dp.re * dp.re + dp.im * dp.im;
          const Vec<double> factor =
              scale / simd::select(simd::equal(magnitude, simd::zero<double>()), one, magnitude);
          return std::pair{complexPart(np.re * dp.re + np.im * dp.im, factor),
                           complexPart(np.im * dp.re - np.re * dp.im, factor)};
        };
        const auto [reLow, imLow] = half(false);
        const auto [reHigh, imHigh] = half(true);
        const Vec<std::int32_t> q = joinParts(simd::narrowSaturated<std::int32_t>(reLow, reHigh),
                                              simd::narrowSaturated<std::int32_t>(imLow, imHigh));
        return simd::bitCast<Vyx16s>(simd::select(zero, simd::zero<std::int32_t>(), q));
      },
      components(divisor), components(dividend));
  return simd::any(met) ? vyxStsWarnZeroDivisor : vyxStsOk;
}

// 16-bit complex elements by a constant: the same parts with one factor per call.
VyxStatus divideByConstant16sc(const Vyx16sc* src, Vyx16sc val, Vyx16sc* dst, int len,
                               int scaleFactor) {
  if (const VyxStatus status = checkArrays(len, src, dst); status != vyxStsOk) return status;
  if (val.re == 0 && val.im == 0) return vyxStsZeroDivisor;
  const double c = val.re, d = val.im;
  const Vec<double> re = simd::broadcast(c), im = simd::broadcast(d);
  const Vec<double> factor = simd::broadcast(complexScale(scaleFactor, 16) / (c * c + d * d));
  simd::transform<2>(
      components(dst), 2 * static_cast<std::int64_t>(len),
      [&](Vec<Vyx16s> x16) VYX_INLINE_STEP {
        const Vec<std::int32_t> x = simd::bitCast<std::int32_t>(x16);
        auto half = [&](bool upper) VYX_INLINE_STEP {
          const ComplexParts xp = partsOf(x, upper);
          return std::pair{complexPart(xp.re * re + xp.im * im, factor),
                           complexPart(xp.im * re - xp.re * im, factor)};
        };
        const auto [reLow, imLow] = half(false);
        const auto [reHigh, imHigh] = half(true);
        return simd::bitCast<Vyx16s>(joinParts(simd::narrowSaturated<std::int32_t>(reLow, reHigh),
                                               simd::narrowSaturated<std::int32_t>(imLow, imHigh)));
      },
      components(src));
  return vyxStsOk;
}

// 64-bit elements by a constant: the product by a 63-bit fixed-point reciprocal M ~ 2^(k+63) /
// |val| with the scale factor raised by k + 63, rounded once. Exact for powers of two; otherwise a
// result can be one off the exactly rounded quotient. A zero constant saturates every nonzero
// element by its sign and warns.
VyxStatus divideByConstant64s(Vyx64s val, Vyx64s* srcDst, unsigned len, int scaleFactor) {
  if (srcDst == nullptr) return vyxStsNullPointer;
  if (len == 0) return vyxStsBadSize;
  if (val == 1 || val == -1) {
    scaleProducts64(srcDst, len, val, scaleFactor);
    return vyxStsOk;
  }
  if (val == 0) {
    const Vec<Vyx64s> zero = simd::zero<Vyx64s>();
    simd::transform(
        srcDst, len,
        [&](Vec<Vyx64s> x) {
          return simd::select(
              simd::less(x, zero), simd::broadcast(std::numeric_limits<Vyx64s>::min()),
              simd::select(simd::greater(x, zero),
                           simd::broadcast(std::numeric_limits<Vyx64s>::max()), zero));
        },
        srcDst);
    return vyxStsWarnZeroDivisor;
  }
  const std::uint64_t v =
      val < 0 ? 0 - static_cast<std::uint64_t>(val) : static_cast<std::uint64_t>(val);
  // P = 2^(k+1), the smallest power of two of at least v and 2; Q = floor(2^(k+64) / v).
  int k = 0;
  while ((std::uint64_t{2} << k) < v) ++k;
  __extension__ typedef unsigned __int128 U128;
  const std::uint64_t quotient = static_cast<std::uint64_t>((U128{1} << (k + 64)) / v);
  const std::uint64_t multiplier = quotient / 2 + (quotient & 1);
  const std::int64_t signedMultiplier =
      val < 0 ? -static_cast<std::int64_t>(multiplier) : static_cast<std::int64_t>(multiplier);
  scaleProducts64(srcDst, len, signedMultiplier, std::int64_t{scaleFactor} + k + 63);
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::arith

using namespace vyx::arith;

// clang-format off
VyxStatus vyxsDiv_8u_Sfs(const Vyx8u* pSrc1, const Vyx8u* pSrc2, Vyx8u* pDst, int len, int scaleFactor) { return divideVectors<Rule::caller>(pSrc1, pSrc2, pDst, len, scaleFactor); }
VyxStatus vyxsDiv_8u_ISfs(const Vyx8u* pSrc, Vyx8u* pSrcDst, int len, int scaleFactor) { return divideVectors<Rule::caller>(pSrc, pSrcDst, pSrcDst, len, scaleFactor); }
VyxStatus vyxsDiv_16s_Sfs(const Vyx16s* pSrc1, const Vyx16s* pSrc2, Vyx16s* pDst, int len, int scaleFactor) { return divideVectors<Rule::caller>(pSrc1, pSrc2, pDst, len, scaleFactor); }
VyxStatus vyxsDiv_16s_ISfs(const Vyx16s* pSrc, Vyx16s* pSrcDst, int len, int scaleFactor) { return divideVectors<Rule::caller>(pSrc, pSrcDst, pSrcDst, len, scaleFactor); }
VyxStatus vyxsDiv_16u_Sfs(const Vyx16u* pSrc1, const Vyx16u* pSrc2, Vyx16u* pDst, int len, int scaleFactor) { return divideVectors<Rule::caller>(pSrc1, pSrc2, pDst, len, scaleFactor); }
VyxStatus vyxsDiv_16u_ISfs(const Vyx16u* pSrc, Vyx16u* pSrcDst, int len, int scaleFactor) { return divideVectors<Rule::caller>(pSrc, pSrcDst, pSrcDst, len, scaleFactor); }
VyxStatus vyxsDiv_32s_Sfs(const Vyx32s* pSrc1, const Vyx32s* pSrc2, Vyx32s* pDst, int len, int scaleFactor) { return divide32s(pSrc1, pSrc2, pDst, len, scaleFactor); }
VyxStatus vyxsDiv_32s_ISfs(const Vyx32s* pSrc, Vyx32s* pSrcDst, int len, int scaleFactor) { return divide32s(pSrc, pSrcDst, pSrcDst, len, scaleFactor); }
VyxStatus vyxsDiv_32s16s_Sfs(const Vyx16s* pSrc1, const Vyx32s* pSrc2, Vyx16s* pDst, int len, int scaleFactor) { return divide32s16s(pSrc1, pSrc2, pDst, len, scaleFactor); }
VyxStatus vyxsDiv_16sc_Sfs(const Vyx16sc* pSrc1, const Vyx16sc* pSrc2, Vyx16sc* pDst, int len, int scaleFactor) { return divide16sc(pSrc1, pSrc2, pDst, len, scaleFactor); }
VyxStatus vyxsDiv_16sc_ISfs(const Vyx16sc* pSrc, Vyx16sc* pSrcDst, int len, int scaleFactor) { return divide16sc(pSrc, pSrcDst, pSrcDst, len, scaleFactor); }
VyxStatus vyxsDiv_Round_8u_Sfs(const Vyx8u* pSrc1, const Vyx8u* pSrc2, Vyx8u* pDst, int len, VyxsRoundMode rndMode, int scaleFactor) { return divideRounded(pSrc1, pSrc2, pDst, len, modeBits(rndMode), scaleFactor); }
VyxStatus vyxsDiv_Round_8u_ISfs(const Vyx8u* pSrc, Vyx8u* pSrcDst, int len, VyxsRoundMode rndMode, int scaleFactor) { return divideRounded(pSrc, pSrcDst, pSrcDst, len, modeBits(rndMode), scaleFactor); }
VyxStatus vyxsDiv_Round_16u_Sfs(const Vyx16u* pSrc1, const Vyx16u* pSrc2, Vyx16u* pDst, int len, VyxsRoundMode rndMode, int scaleFactor) { return divideRounded(pSrc1, pSrc2, pDst, len, modeBits(rndMode), scaleFactor); }
VyxStatus vyxsDiv_Round_16u_ISfs(const Vyx16u* pSrc, Vyx16u* pSrcDst, int len, VyxsRoundMode rndMode, int scaleFactor) { return divideRounded(pSrc, pSrcDst, pSrcDst, len, modeBits(rndMode), scaleFactor); }
VyxStatus vyxsDiv_Round_16s_Sfs(const Vyx16s* pSrc1, const Vyx16s* pSrc2, Vyx16s* pDst, int len, VyxsRoundMode rndMode, int scaleFactor) { return divideRounded(pSrc1, pSrc2, pDst, len, modeBits(rndMode), scaleFactor); }
VyxStatus vyxsDiv_Round_16s_ISfs(const Vyx16s* pSrc, Vyx16s* pSrcDst, int len, VyxsRoundMode rndMode, int scaleFactor) { return divideRounded(pSrc, pSrcDst, pSrcDst, len, modeBits(rndMode), scaleFactor); }

VyxStatus vyxsDivC_8u_Sfs(const Vyx8u* pSrc, Vyx8u val, Vyx8u* pDst, int len, int scaleFactor) { return divideByConstant8u(pSrc, val, pDst, len, scaleFactor); }
VyxStatus vyxsDivC_8u_ISfs(Vyx8u val, Vyx8u* pSrcDst, int len, int scaleFactor) { return divideByConstant8u(pSrcDst, val, pSrcDst, len, scaleFactor); }
VyxStatus vyxsDivC_16s_Sfs(const Vyx16s* pSrc, Vyx16s val, Vyx16s* pDst, int len, int scaleFactor) { return divideByConstant16s(pSrc, val, pDst, len, scaleFactor); }
VyxStatus vyxsDivC_16s_ISfs(Vyx16s val, Vyx16s* pSrcDst, int len, int scaleFactor) { return divideByConstant16s(pSrcDst, val, pSrcDst, len, scaleFactor); }
VyxStatus vyxsDivC_16u_Sfs(const Vyx16u* pSrc, Vyx16u val, Vyx16u* pDst, int len, int scaleFactor) { return divideByConstant16u(pSrc, val, pDst, len, scaleFactor); }
VyxStatus vyxsDivC_16u_ISfs(Vyx16u val, Vyx16u* pSrcDst, int len, int scaleFactor) { return divideByConstant16u(pSrcDst, val, pSrcDst, len, scaleFactor); }
VyxStatus vyxsDivC_16sc_Sfs(const Vyx16sc* pSrc, Vyx16sc val, Vyx16sc* pDst, int len, int scaleFactor) { return divideByConstant16sc(pSrc, val, pDst, len, scaleFactor); }
VyxStatus vyxsDivC_16sc_ISfs(Vyx16sc val, Vyx16sc* pSrcDst, int len, int scaleFactor) { return divideByConstant16sc(pSrcDst, val, pSrcDst, len, scaleFactor); }
VyxStatus vyxsDivC_64s_ISfs(Vyx64s val, Vyx64s* pSrcDst, Vyx32u len, int scaleFactor) { return divideByConstant64s(val, pSrcDst, len, scaleFactor); }
VyxStatus vyxsDivCRev_16u(const Vyx16u* pSrc, Vyx16u val, Vyx16u* pDst, int len) { return divideConstantBy16u(pSrc, val, pDst, len); }
VyxStatus vyxsDivCRev_16u_I(Vyx16u val, Vyx16u* pSrcDst, int len) { return divideConstantBy16u(pSrcDst, val, pSrcDst, len); }
// clang-format on
