// The arithmetic of the IIR filters over real and complex taps, and the conversions of data
// into the taps' precision and of outputs back.
//
// Complex values are the library's interleaved pairs. Every product and sum is rounded on its
// own (the library is built unfused, and the products of a complex product pass through
// simd::unfused, which no vectoriser fuses); a complex product is (ar br - ai bi, ar bi + ai br).
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "frame/components.h"
#include "simd/float_ops.h"
#include "simd/loop/mixed_width.h"
#include "simd/ops.h"
#include "vyxs/types.h"

// The operators stand beside the complex types, so that the filter templates read the same
// over real and complex taps.
namespace vyx::iir {
template <class C>
concept FloatComplex = kComplex<C> && std::floating_point<Component<C>>;
}  // namespace vyx::iir

template <vyx::iir::FloatComplex C>
inline C operator+(C a, C b) {
  return {a.re + b.re, a.im + b.im};
}
template <vyx::iir::FloatComplex C>
inline C operator-(C a, C b) {
  return {a.re - b.re, a.im - b.im};
}
template <vyx::iir::FloatComplex C>
inline C operator*(C a, C b) {
  using vyx::simd::unfused;
  return {unfused(a.re * b.re) - unfused(a.im * b.im), unfused(a.re * b.im) + unfused(a.im * b.re)};
}

namespace vyx::iir {

template <class T>
constexpr bool isZero(T value) {
  if constexpr (kComplex<T>)
    return value.re == 0 && value.im == 0;
  else
    return value == 0;
}

template <class T>
constexpr T zeroOf() {
  return T{};
}

// Whether count values (their parts) are all finite: v - v is 0 for a finite v, else NaN.
template <class Tap>
bool allFinite(const Tap* values, std::int64_t count) {
  using R = Component<Tap>;
  using V = simd::Vec<R>;
  constexpr std::int64_t L = simd::kLanes<R>;
  const R* parts = components(values);
  const std::int64_t total = count * kComponents<Tap>;
  V spread = simd::zero<R>();
  for (std::int64_t i = 0; i < total; i += L) {
    const V v = simd::loadMasked(parts + i, simd::firstLanes<R>(std::min(L, total - i)));
    spread = spread + (v - v);
  }
  return simd::none(simd::isNaN(spread));
}

// A data value in the taps' precision, exactly.
template <class Tap, class Data>
inline Tap toTap(Data x) {
  using R = Component<Tap>;
  if constexpr (kComplex<Tap>)
    return {static_cast<R>(x.re), static_cast<R>(x.im)};
  else
    return static_cast<R>(x);
}

// Multiplication by 2^-scaleFactor in the taps' precision. Where the power is a normal number
// it is built in the exponent field and one rounded product gives the exact scaling; with
// single precision taps scaleFactor 127 gives the factor 0. Beyond that range the scaling is
// the instruction that scales by a power of two, y 2^-scaleFactor rounded once (the exact
// ldexp), so that 0 stays 0, never 0 * Inf. Where the scaling enlarges, |y| is first limited to
// limit, 2^(maximum exponent) / 2^-scaleFactor, so that no product overflows: every value
// beyond it saturates either way.
template <std::floating_point R>
struct OutputScale {
  R factor = 1;
  R power = 0;  // the exponent of the scaling where byProduct is false
  R limit = std::numeric_limits<R>::infinity();
  bool byProduct = true;

  explicit OutputScale(int scaleFactor) {
    using Bits = std::conditional_t<sizeof(R) == 4, std::uint32_t, std::uint64_t>;
    constexpr int kBias = std::numeric_limits<R>::max_exponent - 1;
    constexpr int kMantissa = std::numeric_limits<R>::digits - 1;
    // The least power that takes the least denormal past 2^32, and so every nonzero value past
    // the limits of the integer types.
    constexpr int kSaturating = kBias - 1 + kMantissa + 32;
    const auto powerOfTwo = [](int exponent) {
      return std::bit_cast<R>(static_cast<Bits>(kBias + exponent) << kMantissa);
    };
    if (scaleFactor >= -kBias && scaleFactor <= kBias - 1) {
      factor = powerOfTwo(-scaleFactor);
      if (scaleFactor < 0) limit = powerOfTwo(kBias + scaleFactor);
    } else if (sizeof(R) == 4 && scaleFactor == kBias) {
      factor = 0;
    } else {
      byProduct = false;
      // Far enough for every finite value to reach 0, or every nonzero one the limits.
      power = static_cast<R>(scaleFactor > 4 * kBias      ? -4 * kBias
                             : scaleFactor < -kSaturating ? kSaturating
                                                          : -scaleFactor);
      if (scaleFactor < 0) limit = powerOfTwo(kBias - static_cast<int>(power));
    }
  }
};

// count values of the data type into the taps' precision, exactly: integers by their value,
// floats widened (a NaN quieted, as the instruction does). Complex values part by part.
template <class Tap, class Data>
void convertIn(const Data* src, Tap* dst, std::int64_t count) {
  using R = Component<Tap>;
  using D = Component<Data>;
  simd::convertElements(components(src), components(dst), count * kComponents<Data>,
                        [](const auto& in) {
                          if constexpr (std::is_floating_point_v<D>) {
                            return std::array{simd::widenLower(in[0]), simd::widenUpper(in[0])};
                          } else {
                            const auto wide = simd::widenAll<simd::SignedOf<R>>(in);
                            std::array<simd::Vec<R>, wide.size()> out;
                            for (std::size_t j = 0; j < wide.size(); ++j)
                              out[j] = simd::convertTo<R>(wide[j]);
                            return out;
                          }
                        });
}

// Outputs in an integer type: scaled, limited and rounded to an integer in the thread's
// rounding mode. Both limits are taken before the conversion, which so meets no value beyond
// its range and raises no flag but for a NaN: the upper one the integer type's largest value,
// the lower one the least value of the conversion's integers (-2^31 or -2^63, exact), which
// narrowing saturates. Single precision taps limit as comparisons do, NaN to the lower limit:
// the minimum of the upper limit and a NaN is the NaN, as is the maximum of the lower limit and
// it, which converts to the indefinite integer. Double precision taps limit from above and
// then from below, NaN to the upper limit: the minimum of a NaN and the limit is the limit.
template <bool kByProduct, std::integral D, std::floating_point R>
void convertOutIntegers(const R* src, D* dst, std::int64_t count, const OutputScale<R>& scale) {
  using V = simd::Vec<R>;
  using Whole = simd::SignedOf<R>;
  const V factor = simd::broadcast(kByProduct ? scale.factor : scale.power);
  const V limit = simd::broadcast(scale.limit), lowestLimit = simd::broadcast(-scale.limit);
  const V high = simd::broadcast(static_cast<R>(std::numeric_limits<D>::max()));
  const V low = simd::broadcast(static_cast<R>(std::numeric_limits<Whole>::min()));
  simd::convertElements(src, dst, count, [&](const auto& in) {
    std::array<simd::Vec<Whole>, std::tuple_size_v<std::decay_t<decltype(in)>>> whole;
    for (std::size_t j = 0; j < in.size(); ++j) {
      const V y = simd::min(limit, simd::max(lowestLimit, in[j]));
      const V v = kByProduct ? y * factor : simd::scale(y, factor);
      whole[j] = simd::convertTo<Whole>(
          simd::max(low, sizeof(R) == 4 ? simd::min(high, v) : simd::min(v, high)));
    }
    return simd::narrowAll<D>(whole);
  });
}

// count outputs in the data type: floats rounded to single precision in the thread's rounding
// mode, integers as convertOutIntegers. Complex values part by part.
template <class Data, class Tap>
void convertOut(const Tap* src, Data* dst, std::int64_t count,
                const OutputScale<Component<Tap>>& scale) {
  using D = Component<Data>;
  const std::int64_t parts = count * kComponents<Data>;
  if constexpr (std::is_floating_point_v<D>) {
    simd::convertElements(components(src), components(dst), parts, [](const auto& in) {
      return std::array{simd::narrowToFloat(in[0], in[1])};
    });
  } else if (scale.byProduct) {
    convertOutIntegers<true>(components(src), components(dst), parts, scale);
  } else {
    convertOutIntegers<false>(components(src), components(dst), parts, scale);
  }
}

}  // namespace vyx::iir
