// Powers re re + im im, and a level's square, that overflow. Rounded to nearest or up, a power
// that overflows is an infinity; rounded down or toward zero it is the largest finite number,
// where it would pass for an ordinary power and be inverted or compared as one. These tell such
// a power from one whose value is the largest finite number, in every rounding mode, so that an
// element whose power overflows counts as infinite under every rounding.
//
// Overflow is meant as the standard defines it: the power rounded as if the exponent had no
// bound lies beyond the largest finite number, and so reaches 2^(emax + 1), the next power of
// two. With parts scaled down by 2^-2 each, that rounding is exact up to the scale (the scaled
// squares and sum are normal numbers, or overflow again far beyond the mark), and a scaled
// power of at least 2^(emax + 1 - 4) tells it. A part so small that it turns subnormal when
// scaled adds less than a unit in the last place to the other part's square, which rounding down
// or toward zero drops either way; rounded to nearest or up, a power that overflowed is an
// infinity and never looked at.
#pragma once

#include <limits>

#include "simd/ops.h"

namespace vyx::convert {

template <std::floating_point F>
inline constexpr F kPartScaleDown = F(0.25);
template <std::floating_point F>
inline constexpr F kScaledOverflow = std::same_as<F, float> ? F(0x1p+124f) : F(0x1p+1020);

// level * level, an infinity where it overflows.
template <std::floating_point F>
F squareOf(F level) {
  const F squared = level * level;
  if (squared != std::numeric_limits<F>::max()) return squared;
  const F scaled = level * kPartScaleDown<F>;
  return scaled * scaled >= kScaledOverflow<F> ? std::numeric_limits<F>::infinity() : squared;
}

// The lanes of atMost, whose power is the largest finite number, where that power overflowed;
// scaledPower(s) forms the same power from parts times s.
template <std::floating_point F, class ScaledPower>
simd::Mask<F> overflowedAmong(simd::Mask<F> atMost, ScaledPower scaledPower) {
  const simd::Vec<F> scaled = scaledPower(simd::broadcast(kPartScaleDown<F>));
  return atMost & simd::lessEqual(simd::broadcast(kScaledOverflow<F>), scaled);
}

}  // namespace vyx::convert
