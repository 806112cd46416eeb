// The arithmetic of the IIR filters over real and complex taps, and the conversions of data
// into the taps' precision and of outputs back.
//
// Complex values are the library's interleaved pairs. Every product and sum is rounded on its
// own (the library is built unfused, and the products of a complex product pass through
// simd::unfused, which no vectoriser fuses); a complex product is (ar br - ai bi, ar bi + ai br).
#pragma once

#include <bit>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "simd/float_ops.h"
#include "vyxs/types.h"

// The operators stand beside the complex types, so that the filter templates read the same
// over real and complex taps.
inline Vyx32fc operator+(Vyx32fc a, Vyx32fc b) { return {a.re + b.re, a.im + b.im}; }
inline Vyx32fc operator-(Vyx32fc a, Vyx32fc b) { return {a.re - b.re, a.im - b.im}; }
inline Vyx32fc operator*(Vyx32fc a, Vyx32fc b) {
  using vyx::simd::unfused;
  return {unfused(a.re * b.re) - unfused(a.im * b.im), unfused(a.re * b.im) + unfused(a.im * b.re)};
}
inline Vyx64fc operator+(Vyx64fc a, Vyx64fc b) { return {a.re + b.re, a.im + b.im}; }
inline Vyx64fc operator-(Vyx64fc a, Vyx64fc b) { return {a.re - b.re, a.im - b.im}; }
inline Vyx64fc operator*(Vyx64fc a, Vyx64fc b) {
  using vyx::simd::unfused;
  return {unfused(a.re * b.re) - unfused(a.im * b.im), unfused(a.re * b.im) + unfused(a.im * b.re)};
}

namespace vyx::iir {

template <class T>
inline constexpr bool kIsComplex = std::is_same_v<T, Vyx16sc> || std::is_same_v<T, Vyx32sc> ||
                                   std::is_same_v<T, Vyx32fc> || std::is_same_v<T, Vyx64fc>;

// The real type of a value's parts.
template <class T>
struct PartOf {
  using type = T;
};
template <class T>
requires kIsComplex<T>
struct PartOf<T> {
  using type = decltype(T::re);
};
template <class T>
using Part = typename PartOf<T>::type;

template <class T>
constexpr bool isZero(T value) {
  if constexpr (kIsComplex<T>)
    return value.re == 0 && value.im == 0;
  else
    return value == 0;
}

template <class T>
constexpr T zeroOf() {
  return T{};
}

// A data value in the taps' precision, exactly.
template <class Tap, class Data>
inline Tap toTap(Data x) {
  using R = Part<Tap>;
  if constexpr (kIsComplex<Tap>)
    return {static_cast<R>(x.re), static_cast<R>(x.im)};
  else
    return static_cast<R>(x);
}

// Multiplication by 2^-scaleFactor in the taps' precision. Where the power is a normal number
// it is built in the exponent field and one rounded product gives the exact scaling; with
// single precision taps scaleFactor 127 gives the factor 0. Beyond that range the scaling is
// the exact ldexp, so that 0 stays 0 and an overflow saturates later, never 0 * Inf.
template <std::floating_point R>
struct OutputScale {
  R factor = 1;
  int exponent = 0;  // used where inRange is false
  bool inRange = true;

  explicit OutputScale(int scaleFactor) {
    using Bits = std::conditional_t<sizeof(R) == 4, std::uint32_t, std::uint64_t>;
    constexpr int kBias = std::numeric_limits<R>::max_exponent - 1;
    constexpr int kMantissa = std::numeric_limits<R>::digits - 1;
    if (scaleFactor >= -kBias && scaleFactor <= kBias - 1) {
      factor = std::bit_cast<R>(static_cast<Bits>(kBias - scaleFactor) << kMantissa);
    } else if (sizeof(R) == 4 && scaleFactor == kBias) {
      factor = 0;
    } else {
      inRange = false;
      // Far enough for every finite value to reach 0 or infinity.
      exponent = scaleFactor > 4 * kBias    ? -4 * kBias
                 : scaleFactor < -4 * kBias ? 4 * kBias
                                            : -scaleFactor;
    }
  }
  R apply(R y) const { return inRange ? y * factor : std::ldexp(y, exponent); }
};

// A scaled output saturated and rounded in the thread's rounding mode. Single precision taps
// saturate by comparisons, NaN to the lower limit; double precision taps limit from above and
// then from below, NaN to the upper limit.
template <std::integral I, std::floating_point R>
inline I saturateRound(R v) {
  constexpr R kHigh = static_cast<R>(std::numeric_limits<I>::max());
  constexpr R kLow = static_cast<R>(std::numeric_limits<I>::min());
  if constexpr (sizeof(R) == 4) {
    if (v > kHigh) return std::numeric_limits<I>::max();
    if (!(v >= kLow)) return std::numeric_limits<I>::min();
  } else {
    if (!(v <= kHigh)) v = kHigh;
    if (v < kLow) v = kLow;
  }
  return static_cast<I>(std::nearbyint(v));
}

// An output in the data type: floats as they stand or rounded to single precision, integers
// scaled, saturated and rounded.
template <class Data, class Tap>
inline Data fromTap(Tap y, const OutputScale<Part<Tap>>& scale) {
  if constexpr (kIsComplex<Data>) {
    using D = Part<Data>;
    if constexpr (std::is_floating_point_v<D>)
      return {static_cast<D>(y.re), static_cast<D>(y.im)};
    else
      return {saturateRound<D>(scale.apply(y.re)), saturateRound<D>(scale.apply(y.im))};
  } else if constexpr (std::is_floating_point_v<Data>) {
    return static_cast<Data>(y);
  } else {
    return saturateRound<Data>(scale.apply(y));
  }
}

}  // namespace vyx::iir
