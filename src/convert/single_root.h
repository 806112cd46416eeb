// The correctly rounded single precision square root from the reciprocal root estimate, for
// loops whose roots would otherwise queue at the divider.
#pragma once

#include <cstdint>

#include "convert/float_bits.h"
#include "simd/ops.h"

namespace vyx::convert {

// sqrt(s) correctly rounded in the caller's rounding mode, without the square root
// instruction: the 14-bit estimate y of 1/sqrt(s), one coupled Goldschmidt step for
// g = sqrt(s) and h = -1/(2 sqrt(s)) rounded to nearest, then g - (s - g^2) h with the exact
// residual, rounded once in the caller's mode. Checked on every single s from 2^-64 up to the
// largest finite, in all four modes, with and without flush-to-zero, with the processor's
// estimate and with the correctly rounded one; below 2^-64 the residual may not stay normal.
// Zeros, denormals, infinities, NaNs and sums below 2^-64 take the square root instruction.
inline simd::Vec<float> rootWithoutDivider(simd::Vec<float> s) {
  using simd::Rounding;
  using V = simd::Vec<float>;
  constexpr std::uint32_t kLeast = 0x1F800000;  // 2^-64
  const auto offset = simd::bitCast<std::uint32_t>(s) - simd::broadcast(kLeast);
  const auto special = simd::greaterEqual(
      offset, simd::broadcast(static_cast<std::uint32_t>(kInfinityBits<float>) - kLeast));
  const V half = simd::broadcast(0.5f);
  const V y = simd::reciprocalSqrtEstimate(s);
  const V g = simd::mulRounded<Rounding::nearest>(s, y);
  const V h = y * simd::broadcast(-0.5f);
  const V e = simd::mulAddRounded<Rounding::nearest>(g, h, half);
  const V g1 = simd::mulAddRounded<Rounding::nearest>(g, e, g);
  const V h1 = simd::mulAddRounded<Rounding::nearest>(h, e, h);
  const V root = simd::negMulAdd(simd::negMulAdd(g1, g1, s), h1, g1);
  if (simd::none(special)) return root;
  return simd::select(simd::maskOf<float>(special.bits), simd::sqrt(s), root);
}

}  // namespace vyx::convert
