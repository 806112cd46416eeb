// Classes of float lanes read from their bit patterns: integer comparisons, which raise no
// floating-point flag whatever the lane holds (signalling NaNs included).
#pragma once

#include <limits>

#include "simd/ops.h"

namespace vyx::convert {

template <std::floating_point F>
using BitsOf = simd::SignedOf<F>;

// The patterns of +Inf and of the sign bit, as signed integers of F's width.
template <std::floating_point F>
inline constexpr BitsOf<F> kInfinityBits =
    std::bit_cast<BitsOf<F>>(std::numeric_limits<F>::infinity());
template <std::floating_point F>
inline constexpr BitsOf<F> kSignBit = std::numeric_limits<BitsOf<F>>::min();

template <std::floating_point F>
inline simd::Vec<BitsOf<F>> magnitudeBits(simd::Vec<F> x) {
  return simd::andNot(simd::bitCast<BitsOf<F>>(x), simd::broadcast(kSignBit<F>));
}

template <std::floating_point F>
inline simd::Mask<F> asFloatMask(simd::Mask<BitsOf<F>> m) {
  return simd::maskOf<F>(m.bits);
}

// Every NaN, quiet or signalling, of either sign.
template <std::floating_point F>
inline simd::Mask<F> nanLanes(simd::Vec<F> x) {
  return asFloatMask<F>(simd::greater(magnitudeBits(x), simd::broadcast(kInfinityBits<F>)));
}

// Zeros and infinities of either sign.
template <std::floating_point F>
inline simd::Mask<F> zeroOrInfiniteLanes(simd::Vec<F> x) {
  const simd::Vec<BitsOf<F>> m = magnitudeBits(x);
  return asFloatMask<F>(simd::equal(m, simd::zero<BitsOf<F>>()) |
                        simd::equal(m, simd::broadcast(kInfinityBits<F>)));
}

// The normal numbers: exponent field neither all zeros nor all ones.
template <std::floating_point F>
inline simd::Mask<F> normalLanes(simd::Vec<F> x) {
  const simd::Vec<BitsOf<F>> m = magnitudeBits(x);
  const auto smallest = simd::broadcast(std::bit_cast<BitsOf<F>>(std::numeric_limits<F>::min()));
  return asFloatMask<F>(simd::greaterEqual(m, smallest) &
                        simd::less(m, simd::broadcast(kInfinityBits<F>)));
}

// The lanes whose pattern lies from low's up to high's, high's excluded, for +0 <= low < high <=
// +Inf: x's pattern less low's, as an unsigned integer, below high's less low's. The patterns of
// non-negative numbers order as their values, and those below low's wrap to large numbers; a
// negative number (-0 too) lies above high's by its sign bit, a NaN of either sign by its sign
// bit or its exponent field of all ones. So the lanes of x in [low, high), NaNs and -0 never
// among them, in one subtraction and one comparison.
template <std::floating_point F>
inline simd::Mask<F> betweenPatterns(simd::Vec<F> x, F low, F high) {
  using U = simd::UnsignedOf<F>;
  const U first = std::bit_cast<U>(low);
  const simd::Vec<U> fromLow = simd::bitCast<U>(x) - simd::broadcast(first);
  return simd::maskOf<F>(simd::less(fromLow, simd::broadcast(std::bit_cast<U>(high) - first)).bits);
}

// Zeros and subnormal numbers: exponent field all zeros.
template <std::floating_point F>
inline simd::Mask<F> belowNormalLanes(simd::Vec<F> x) {
  const auto smallest = simd::broadcast(std::bit_cast<BitsOf<F>>(std::numeric_limits<F>::min()));
  return asFloatMask<F>(simd::less(magnitudeBits(x), smallest));
}

// The power of two 2^(bias - e) that brings a positive x of biased exponent e into [1, 2), e
// taken in [1, 2 bias - 1] so that the power is a normal number: a subnormal x comes out below
// 1, at least 2^(1 - digits).
template <std::floating_point F>
inline simd::Vec<F> powerOfTwoNearOne(simd::Vec<F> x) {
  using B = BitsOf<F>;
  constexpr int kFraction = std::numeric_limits<F>::digits - 1;
  constexpr B kBias = std::numeric_limits<F>::max_exponent - 1;
  const simd::Vec<B> exponent = simd::shiftRight(simd::bitCast<B>(x), kFraction);
  // 2^(bias - e) has the biased exponent 2 bias - e.
  const simd::Vec<B> e =
      simd::min(simd::max(exponent, simd::broadcast(B{1})), simd::broadcast(B{2 * kBias - 1}));
  return simd::bitCast<F>(simd::shiftLeft(simd::broadcast(B{2 * kBias}) - e, kFraction));
}

// |y| with the sign of x.
template <std::floating_point F>
inline simd::Vec<F> withSignOf(simd::Vec<F> x, simd::Vec<F> y) {
  const auto sign = simd::bitCast<BitsOf<F>>(x) & simd::broadcast(kSignBit<F>);
  return simd::bitCast<F>(sign | magnitudeBits(y));
}

}  // namespace vyx::convert
