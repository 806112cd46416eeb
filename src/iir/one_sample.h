// The one-sample steps of the filters, which every engine falls back on and which the look-ahead
// and group engines run at the start of a block: the transposed line of any order and the biquad
// section, every product rounded, or in the fused steps that the native filters of double
// precision taps state.
#pragma once

#include <cmath>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "iir/numbers.h"

namespace vyx::iir {

// f(std::integral_constant<std::int64_t, n>) for an order n of 1 .. kMost, so that the loops
// over the order unroll; f(std::integral_constant<std::int64_t, 0>) for any other.
template <std::int64_t kMost, class F>
void withFixedOrder(std::int64_t n, F f) {
  const bool fixed = [&]<std::int64_t... k>(std::integer_sequence<std::int64_t, k...>) {
    return ((n == k + 1 && (f(std::integral_constant<std::int64_t, k + 1>{}), true)) || ...);
  }
  (std::make_integer_sequence<std::int64_t, kMost>{});
  if (!fixed) f(std::integral_constant<std::int64_t, 0>{});
}

// One sample through the transposed line of order n: y = b0 x + d0, then
// d(k) = (b(k+1) x - a(k+1) y) + d(k+1) upward, d(n) = 0, every product rounded. The fused form
// (the native filters of double precision taps) rounds a(k+1) y and subtracts it from
// b(k+1) x in one fused step; with complex taps it forms the real part of each product, tap
// first, as one fused step after the rounded product of the imaginary parts, and the
// imaginary part likewise.
template <class Tap>
Tap oneSample(const Tap* taps, std::int64_t n, Tap* line, Tap x, bool fused = false) {
  if constexpr (std::is_same_v<Tap, double>) {
    if (fused) {
      const double y = x * taps[0] + line[0];
      for (std::int64_t k = 0; k < n; ++k)
        line[k] = std::fma(x, taps[k + 1], -(y * taps[n + 1 + k])) + line[k + 1];
      return y;
    }
  }
  if constexpr (std::is_same_v<Tap, Vyx64fc>) {
    if (fused) {
      const auto product = [](Vyx64fc tap, Vyx64fc v) {
        return Vyx64fc{std::fma(tap.re, v.re, -(tap.im * v.im)),
                       std::fma(tap.re, v.im, tap.im * v.re)};
      };
      const Vyx64fc y = product(taps[0], x) + line[0];
      for (std::int64_t k = 0; k < n; ++k)
        line[k] = (product(taps[k + 1], x) - product(taps[n + 1 + k], y)) + line[k + 1];
      return y;
    }
  }
  const Tap y = taps[0] * x + line[0];
  for (std::int64_t k = 0; k < n; ++k)
    line[k] = (taps[k + 1] * x - taps[n + 1 + k] * y) + line[k + 1];
  return y;
}

// One sample through a biquad section b0 b1 b2 a1 a2 and its line d0, d1:
//   y = b0 u + d0;  d0 = (b1 u + d1) - a1 y;  d1 = b2 u - a2 y,
// every product rounded; or, for the native cascade of double precision taps (fused), each
// addition and subtraction one fused step with the product before it, b2 u rounded first.
template <class Tap>
Tap sectionSample(const Tap* c, Tap* line, Tap u, bool fused = false) {
  if constexpr (std::is_same_v<Tap, double>) {
    if (fused) {
      const double y = std::fma(u, c[0], line[0]);
      line[0] = std::fma(-y, c[3], std::fma(u, c[1], line[1]));
      line[1] = std::fma(-y, c[4], u * c[2]);
      return y;
    }
  }
  const Tap y = u * c[0] + line[0];
  line[0] = (u * c[1] + line[1]) - c[3] * y;
  line[1] = u * c[2] - c[4] * y;
  return y;
}

}  // namespace vyx::iir
