// Scaling of exact sums of two 64-bit integers. A sum needs 65 bits, which no lane holds: it
// is kept as a carry word and a low word, D = carry * 2^64 + low, with carry -1 or 0 for
// signed and 0 or 1 for unsigned operands. The result is D * 2^-scaleFactor, rounded by a
// rounding mode (toward zero, to nearest with ties to even, or with ties away from zero) and
// saturated to the operands' type.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>

#include "frame/integer_scale.h"
#include "simd/ops.h"
#include "vyxs/types.h"

namespace vyx::arith {

template <std::integral Lane>
requires(sizeof(Lane) == 8) struct Sum65 {
  simd::Vec<Lane> carry;
  simd::Vec<std::uint64_t> low;
};

// x + y exactly. The carry is the top bit of the 65-bit sum: for signed operands the sign of
// (x AND y) OR ((x XOR y) AND s), for unsigned the carry out, (x AND y) OR ((x OR y) AND NOT s),
// with s the wrapped sum.
template <std::integral Lane>
inline Sum65<Lane> exactSum(simd::Vec<Lane> x, simd::Vec<Lane> y) {
  const simd::Vec<Lane> s = x + y;
  const simd::Vec<Lane> top =
      std::is_signed_v<Lane> ? (x & y) | ((x ^ y) & s) : (x & y) | ((x | y) & ~s);
  return {simd::shiftRight(top, 63), simd::bitCast<std::uint64_t>(s)};
}

// scaleFactor <= 0: D * 2^shift, shift 0 to 64, saturated: a D outside the 64-bit range
// saturates by its sign, the rest as any 64-bit value.
template <std::integral Lane>
struct SumSaturatingShift {
  using Limits = std::numeric_limits<Lane>;
  explicit SumSaturatingShift(int shift)
      : inRange(shift),
        maximum(simd::broadcast(Limits::max())),
        minimum(simd::broadcast(Limits::min())) {}

  simd::Vec<Lane> operator()(Sum65<Lane> d) const {
    const simd::Vec<Lane> low = simd::bitCast<Lane>(d.low);
    // The sign extension of low, which the carry equals where D fits 64 bits.
    const simd::Vec<Lane> extension =
        std::is_signed_v<Lane> ? simd::shiftRight(low, 63) : simd::zero<Lane>();
    const auto fits = simd::equal(d.carry, extension);
    const simd::Vec<Lane> outside =
        simd::select(simd::less(d.carry, simd::zero<Lane>()), minimum, maximum);
    return simd::select(fits, inRange(low), outside);
  }

  SaturatingShift<Lane, Lane> inRange;
  simd::Vec<Lane> maximum, minimum;
};

// 1 <= shift <= 65: q = floor(D / 2^shift), then q + 1 where the mode rounds up, decided by
// the round bit (bit shift - 1 of D), the sticky bits below it and q.
template <std::integral Lane, VyxsRoundMode kMode>
struct SumRoundingShift {
  explicit SumRoundingShift(int shiftCount)
      : shift(static_cast<unsigned>(shiftCount)),
        carryDown(static_cast<unsigned>(std::max(shiftCount - 64, 0))),
        carryUp(static_cast<unsigned>(shiftCount <= 64 ? 64 - shiftCount : 0)),
        roundDown(static_cast<unsigned>(shiftCount - 1)),
        roundUp(static_cast<unsigned>(65 - shiftCount)),
        sticky(simd::broadcast(shiftCount > 64 ? ~std::uint64_t{0}
                                               : (std::uint64_t{1} << (shiftCount - 1)) - 1)),
        one(simd::broadcast(Lane{1})) {}

  simd::Vec<Lane> operator()(Sum65<Lane> d) const {
    const simd::Vec<Lane> quotient = simd::bitCast<Lane>(simd::shiftRight(d.low, shift)) |
                                     simd::shiftLeft(simd::shiftRight(d.carry, carryDown), carryUp);
    const simd::Vec<Lane> roundBit = (simd::bitCast<Lane>(simd::shiftRight(d.low, roundDown)) |
                                      simd::shiftLeft(d.carry, roundUp)) &
                                     one;
    const auto half = simd::testAny(roundBit, one);
    const auto below = simd::maskOf<Lane>(simd::testAny(d.low, sticky).bits);
    const auto negative = simd::less(quotient, simd::zero<Lane>());
    simd::Mask<Lane> up;
    if constexpr (kMode == vyxRoundTowardZero)
      up = negative & (half | below);
    else if constexpr (kMode == vyxRoundHalfAway)
      up = half & (below | ~negative);
    else
      up = half & (below | simd::testAny(quotient, one));
    return simd::select(up, quotient + one, quotient);
  }

  unsigned shift, carryDown, carryUp, roundDown, roundUp;
  simd::Vec<std::uint64_t> sticky;
  simd::Vec<Lane> one;
};

// Beyond 65: every |D| * 2^-shift is below 1/2.
template <std::integral Lane>
struct SumZeroScaled {
  simd::Vec<Lane> operator()(Sum65<Lane>) const { return simd::zero<Lane>(); }
};

// f(scaler) with the scaler of scaleFactor and mode (the bits a caller passed for a
// VyxsRoundMode) for sums of two Lane values; a mode outside the three rounds to nearest.
template <std::integral Lane, class F>
inline decltype(auto) withSumScaler(int scaleFactor, std::uint32_t mode, F&& f) {
  if (scaleFactor <= 0) return f(SumSaturatingShift<Lane>(-std::max(scaleFactor, -64)));
  if (scaleFactor > 65) return f(SumZeroScaled<Lane>{});
  if (mode == static_cast<std::uint32_t>(vyxRoundTowardZero))
    return f(SumRoundingShift<Lane, vyxRoundTowardZero>(scaleFactor));
  if (mode == static_cast<std::uint32_t>(vyxRoundHalfAway))
    return f(SumRoundingShift<Lane, vyxRoundHalfAway>(scaleFactor));
  return f(SumRoundingShift<Lane, vyxRoundNearest>(scaleFactor));
}

}  // namespace vyx::arith
