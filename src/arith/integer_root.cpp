// Scaled square roots of integers: min(MAX, RNE(sqrt(max(x, 0)) * 2^-sf)), the exact root in
// place of the exact result. Negative signed elements give 0 and the warning.
//
// The root is taken in floating point and scaled by a power of two (exact): a double root is
// within 2^-37 of sqrt(x) below 2^16, and a single one within 2^-16 below 2^8, while a root
// that is not a tie lies at least 2^-18 (2^-10) from every half-integer; above those bounds
// every result saturates. So converting to the nearest integer gives the rule. Where the
// roots are converted in the caller's rounding mode, so are these.
#include <algorithm>
#include <cmath>

#include "frame/checks.h"
#include "frame/components.h"
#include "vyxs/arith.h"

namespace vyx::arith {
namespace {

enum class Conversion { kNearest, kCallerMode };

// Scale factors beyond these change no result: from 2^40 every nonzero root saturates, below
// 2^-40 every root rounds to 0.
inline int clampedScale(int scaleFactor) { return std::clamp(scaleFactor, -40, 40); }

template <Conversion kConversion, class I, class F>
simd::Vec<I> toInteger(simd::Vec<F> x) {
  if constexpr (kConversion == Conversion::kNearest)
    return simd::convertTo<I, simd::Rounding::nearest>(x);
  else
    return simd::convertTo<I>(x);
}

// min(bound, sqrt(x) * factor) converted, for lanes of 32-bit integers: in double, half a
// vector at a time.
template <Conversion kConversion>
simd::Vec<std::int32_t> scaledRoots(simd::Vec<std::int32_t> x, simd::Vec<double> factor,
                                    simd::Vec<double> bound) {
  auto half = [&](simd::Vec<std::int64_t> v) {
    const auto root = simd::min(simd::sqrt(simd::convertTo<double>(v)) * factor, bound);
    return toInteger<kConversion, std::int64_t>(root);
  };
  return simd::narrowWrapping<std::int32_t>(half(simd::widenLower(x)), half(simd::widenUpper(x)));
}

template <class T>
simd::Vec<double> boundOf() {
  return simd::broadcast(static_cast<double>(std::numeric_limits<T>::max()));
}

// 16-bit elements into 16-bit results; the 32-bit source form steps by its own vectors.
template <class T, class S>
VyxStatus roots16(const S* src, T* dst, int len, int scaleFactor) {
  if (const VyxStatus status = checkArrays(len, src, dst); status != vyxStsOk) return status;
  const int sf = clampedScale(scaleFactor);
  const auto factor = simd::broadcast(std::ldexp(1.0, -sf));
  const auto bound = boundOf<T>();
  bool negative = false;
  auto run = [&](auto conversion) {
    constexpr Conversion kConversion = decltype(conversion)::value;
    auto roots = [&](simd::Vec<std::int32_t> lower, simd::Vec<std::int32_t> upper) {
      const auto zero = simd::zero<std::int32_t>();
      return simd::narrowSaturated<T>(
          scaledRoots<kConversion>(simd::max(lower, zero), factor, bound),
          scaledRoots<kConversion>(simd::max(upper, zero), factor, bound));
    };
    if constexpr (sizeof(S) == 4) {
      // Idle lanes repeat an element of the step, so every lane may count.
      simd::transformNarrowing(
          dst, len,
          [&](simd::Vec<S> x) {
            negative |= simd::any(simd::less(x, simd::zero<S>()));
            return roots(x, x);
          },
          src);
    } else {
      simd::transformActive(
          dst, len,
          [&](simd::Mask<T> active, simd::Vec<T> x) {
            negative |= simd::any(simd::less(x, simd::zero<T>()) & active);
            return roots(simd::bitCast<std::int32_t>(simd::widenLower(x)),
                         simd::bitCast<std::int32_t>(simd::widenUpper(x)));
          },
          src);
    }
  };
  // The 16-bit forms convert in the caller's mode from scale factor 1 to 8; above, every
  // result is 0.
  if (sizeof(S) == 2 && sf >= 1 && sf <= 8)
    run(std::integral_constant<Conversion, Conversion::kCallerMode>{});
  else
    run(std::integral_constant<Conversion, Conversion::kNearest>{});
  return negative ? vyxStsWarnSqrtNegative : vyxStsOk;
}

// Bytes, in single precision: a quarter of a vector at a time. Scale factors -2 and -1, and 0
// on fewer than 64 elements, convert in the caller's mode.
VyxStatus roots8u(const Vyx8u* src, Vyx8u* dst, int len, int scaleFactor) {
  if (const VyxStatus status = checkArrays(len, src, dst); status != vyxStsOk) return status;
  const int sf = clampedScale(scaleFactor);
  const auto factor = simd::broadcast(std::ldexp(1.0f, -sf));
  const auto bound = simd::broadcast(255.0f);
  auto run = [&](auto conversion) {
    constexpr Conversion kConversion = decltype(conversion)::value;
    auto quarter = [&](simd::Vec<std::uint32_t> v) {
      const auto root = simd::min(
          simd::sqrt(simd::convertTo<float>(simd::bitCast<std::int32_t>(v))) * factor, bound);
      return toInteger<kConversion, std::int32_t>(root);
    };
    auto pair = [&](simd::Vec<std::uint16_t> v) {
      return simd::narrowSaturated<std::uint16_t>(quarter(simd::widenLower(v)),
                                                  quarter(simd::widenUpper(v)));
    };
    simd::transform(
        dst, len,
        [&](simd::Vec<Vyx8u> x) {
          return simd::narrowSaturated<Vyx8u>(pair(simd::widenLower(x)), pair(simd::widenUpper(x)));
        },
        src);
  };
  if (sf == -1 || sf == -2 || (sf == 0 && len < 64))
    run(std::integral_constant<Conversion, Conversion::kCallerMode>{});
  else
    run(std::integral_constant<Conversion, Conversion::kNearest>{});
  return vyxStsOk;
}

// The principal root of (re, im) with the 16-bit formula: A = |z| in double, rounded to the
// nearest integer at scale factor 0, then sqrt((A + re) * c) and sqrt((A - re) * c) with
// c = 2^(-2sf - 1), limited to 32767 and 32768 and converted in the caller's mode; the
// imaginary part negated where im < 0, then saturated. Rounded to nearest, the integer modulus
// changes no part; in the caller's other modes it decides some.
//
// Off scale factor 0, A is irrational, and of A + |re| and A - |re| the second would cancel
// where |im| is small beside |re|: (-20976, 1) has A - |re| = 2.4e-5 with 2^-38 of error, which
// c = 2^33 at scale factor -17 turns into a root of 452.5 in place of 452.50001. It is taken as
// im^2 / (A + |re|) instead, by A^2 - re^2 = im^2, within a few units of its last place.
VyxStatus roots16sc(const Vyx16sc* src, Vyx16sc* dst, int len, int scaleFactor) {
  if (const VyxStatus status = checkArrays(len, src, dst); status != vyxStsOk) return status;
  const int sf = clampedScale(scaleFactor);
  // From scale factor 9 every part is 0, in any rounding mode.
  const auto c = simd::broadcast(sf >= 9 ? 0.0 : std::ldexp(1.0, -2 * sf - 1));
  const auto bound =
      simd::select(simd::realLanes<double>(), simd::broadcast(32767.0), simd::broadcast(32768.0));
  auto run = [&](auto integerModulus) {
    auto quarter = [&](simd::Vec<std::int64_t> pairs) {
      const auto z = simd::convertTo<double>(pairs);
      const auto re = simd::duplicateReal(z), im = simd::duplicateImag(z);
      const auto modulus = simd::sqrt(re * re + im * im);
      const auto zero = simd::zero<double>();
      const auto halfSum = [&] {
        if constexpr (decltype(integerModulus)::value) {
          // |z| is never within reach of a half-integer: the nearest integer is M = RNE(|z|),
          // and M + re, M - re are exact.
          constexpr int kNearestIntegral = 0x08 | static_cast<int>(simd::Rounding::nearest);
          const auto rounded = simd::roundScale<kNearestIntegral>(modulus);
          return simd::select(simd::realLanes<double>(), rounded + re, rounded - re);
        } else {
          const auto far = modulus + simd::abs(re);
          // (0, 0) divides by 1 in place of its zero, so that no flag is raised: im^2 is 0.
          const auto divisor = simd::select(simd::equal(far, zero), simd::broadcast(1.0), far);
          const auto near = (im * im) / divisor;
          // The real lanes take A + re, the imaginary ones A - re.
          const auto takeFar = simd::realLanes<double>() ^ simd::less(re, zero);
          return simd::select(takeFar, far, near);
        }
      }();
      // Converted first, negated after: under a directed rounding the two orders differ.
      const auto part = simd::convertTo<std::int64_t>(simd::min(simd::sqrt(halfSum * c), bound));
      const auto flip =
          simd::maskOf<std::int64_t>(andNot(simd::less(im, zero), simd::realLanes<double>()).bits);
      return simd::select(flip, simd::zero<std::int64_t>() - part, part);
    };
    auto half = [&](simd::Vec<std::int32_t> v) {
      return simd::narrowSaturated<std::int32_t>(quarter(simd::widenLower(v)),
                                                 quarter(simd::widenUpper(v)));
    };
    simd::transform<2>(
        components(dst), 2 * static_cast<std::int64_t>(len),
        [&](simd::Vec<Vyx16s> x) {
          return simd::narrowSaturated<Vyx16s>(half(simd::widenLower(x)),
                                               half(simd::widenUpper(x)));
        },
        components(src));
  };
  if (sf == 0)
    run(std::true_type{});
  else
    run(std::false_type{});
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::arith

using namespace vyx::arith;

VyxStatus vyxsSqrt_8u_Sfs(const Vyx8u* pSrc, Vyx8u* pDst, int len, int scaleFactor) {
  return roots8u(pSrc, pDst, len, scaleFactor);
}
VyxStatus vyxsSqrt_8u_ISfs(Vyx8u* pSrcDst, int len, int scaleFactor) {
  return roots8u(pSrcDst, pSrcDst, len, scaleFactor);
}
VyxStatus vyxsSqrt_16s_Sfs(const Vyx16s* pSrc, Vyx16s* pDst, int len, int scaleFactor) {
  return roots16(pSrc, pDst, len, scaleFactor);
}
VyxStatus vyxsSqrt_16s_ISfs(Vyx16s* pSrcDst, int len, int scaleFactor) {
  return roots16(pSrcDst, pSrcDst, len, scaleFactor);
}
VyxStatus vyxsSqrt_16u_Sfs(const Vyx16u* pSrc, Vyx16u* pDst, int len, int scaleFactor) {
  return roots16(pSrc, pDst, len, scaleFactor);
}
VyxStatus vyxsSqrt_16u_ISfs(Vyx16u* pSrcDst, int len, int scaleFactor) {
  return roots16(pSrcDst, pSrcDst, len, scaleFactor);
}
VyxStatus vyxsSqrt_32s16s_Sfs(const Vyx32s* pSrc, Vyx16s* pDst, int len, int scaleFactor) {
  return roots16(pSrc, pDst, len, scaleFactor);
}
VyxStatus vyxsSqrt_16sc_Sfs(const Vyx16sc* pSrc, Vyx16sc* pDst, int len, int scaleFactor) {
  return roots16sc(pSrc, pDst, len, scaleFactor);
}
VyxStatus vyxsSqrt_16sc_ISfs(Vyx16sc* pSrcDst, int len, int scaleFactor) {
  return roots16sc(pSrcDst, pSrcDst, len, scaleFactor);
}
