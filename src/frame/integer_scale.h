// Integer scaling: a scaled result is the exact result D of an operation times 2^-scaleFactor,
// rounded to the nearest integer with ties to even, and saturated to the destination type
// (negative values to 0 for an unsigned one). Every scale factor is accepted.
//
// A kernel holds D exactly in lanes of type Lane, which may be filled to the last bit (an
// unsigned 16-bit product in 32-bit lanes, say), and scales it with a scaler that withScaler
// chooses once, outside the kernel's loop:
//
//   withScaler<Vyx16s, std::int32_t>(scaleFactor, [&](auto scale) {
//     simd::transform(dst, len, [scale](auto a, auto b) {
//       return scaleWidened(scale, [](auto x, auto y) { return x + y; }, a, b);
//     }, src1, src2);
//   });
//
// A scaler maps a vector of D to a vector of Lane whose values, narrowed to T with saturation,
// are the results; where D fits T and Lane is T, its values are the results themselves.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <limits>

#include "simd/ops.h"

namespace vyx {

template <std::integral Lane>
inline constexpr int kBits = static_cast<int>(8 * sizeof(Lane));

// scaleFactor 0: D as it is.
template <std::integral T, std::integral Lane>
struct Unscaled {
  using Destination = T;
  using LaneType = Lane;
  simd::Vec<Lane> operator()(simd::Vec<Lane> exact) const { return exact; }
};

// 1 <= shift <= kBits<Lane>: D * 2^-shift rounded half to even. With q = floor(D / 2^shift) and
// r = D mod 2^shift, the result is q + 1 where r > 2^(shift-1) - (q AND 1), else q. Nothing is
// added to D itself, so D may fill its lane.
template <std::integral T, std::integral Lane>
struct RoundingShift {
  using Destination = T;
  using LaneType = Lane;
  using Bits = simd::UnsignedOf<Lane>;

  explicit RoundingShift(int shiftCount)
      : shift(static_cast<unsigned>(shiftCount)),
        lowBits(simd::broadcast(
            static_cast<Lane>(shiftCount >= kBits<Lane> ? ~Bits{0} : (Bits{1} << shiftCount) - 1))),
        half(simd::broadcast(static_cast<Bits>(Bits{1} << (shiftCount - 1)))),
        one(simd::broadcast(Lane{1})) {}

  simd::Vec<Lane> operator()(simd::Vec<Lane> exact) const {
    return (*this)(exact, simd::zero<Lane>());
  }

  // (D + half / 2) * 2^-shift rounded half to even, half 0 or 1 in each lane: a value known
  // as floor(D' / 2) and the parity of D'. Half of one keeps a tie from rounding down.
  simd::Vec<Lane> operator()(simd::Vec<Lane> exact, simd::Vec<Lane> halfOfOne) const {
    const simd::Vec<Lane> quotient = simd::shiftRight(exact, shift);
    const simd::Vec<Bits> remainder = simd::bitCast<Bits>(exact & lowBits);
    const simd::Vec<Bits> threshold = half - simd::bitCast<Bits>((quotient | halfOfOne) & one);
    const auto roundsUp = simd::maskOf<Lane>(simd::greater(remainder, threshold).bits);
    return simd::select(roundsUp, quotient + one, quotient);
  }

  unsigned shift;
  simd::Vec<Lane> lowBits;
  simd::Vec<Bits> half;
  simd::Vec<Lane> one;
};

// A shift right beyond the width of the lane: every |D| * 2^-shift is at most 1/2, so 0.
template <std::integral T, std::integral Lane>
struct ZeroScaled {
  using Destination = T;
  using LaneType = Lane;
  simd::Vec<Lane> operator()(simd::Vec<Lane>) const { return simd::zero<Lane>(); }
};

// 1 <= shift <= kBits<T>: D * 2^shift saturated to T. D is compared before it is shifted:
// within [ceil(min / 2^shift), floor(max / 2^shift)] the shifted value fits T; at the width
// of T the bounds meet at 0, so every nonzero D saturates.
template <std::integral T, std::integral Lane>
struct SaturatingShift {
  using Destination = T;
  using LaneType = Lane;
  using Limits = std::numeric_limits<T>;

  explicit SaturatingShift(int shiftCount)
      : shift(static_cast<unsigned>(shiftCount)),
        high(simd::broadcast(
            static_cast<Lane>(shiftedDown(static_cast<std::uint64_t>(Limits::max()))))),
        // ceil(min / 2^shift) = -(-min >> shift), in unsigned arithmetic: -min may not fit.
        low(simd::broadcast(static_cast<Lane>(
            std::uint64_t{0} -
            shiftedDown(std::uint64_t{0} - static_cast<std::uint64_t>(Limits::min()))))),
        maximum(simd::broadcast(static_cast<Lane>(Limits::max()))),
        minimum(simd::broadcast(static_cast<Lane>(Limits::min()))) {}

  simd::Vec<Lane> operator()(simd::Vec<Lane> exact) const {
    const simd::Vec<Lane> shifted = simd::shiftLeft(exact, shift);
    return simd::select(simd::greater(exact, high), maximum,
                        simd::select(simd::less(exact, low), minimum, shifted));
  }

  unsigned shift;
  simd::Vec<Lane> high, low, maximum, minimum;

 private:
  std::uint64_t shiftedDown(std::uint64_t magnitude) const {
    return shift >= 64 ? 0 : magnitude >> shift;
  }
};

// f(scaler) with the scaler of scaleFactor for exact results in Lane lanes and destination T;
// returns what f returns. Each scaler is its own type, so that a kernel written once is
// compiled once per class with the class fixed.
template <std::integral T, std::integral Lane, class F>
inline decltype(auto) withScaler(int scaleFactor, F&& f) {
  static_assert(sizeof(T) <= sizeof(Lane));
  if (scaleFactor == 0) return f(Unscaled<T, Lane>{});
  if (scaleFactor > 0) {
    if (scaleFactor > kBits<Lane>) return f(ZeroScaled<T, Lane>{});
    return f(RoundingShift<T, Lane>(scaleFactor));
  }
  // Clamped before it is negated: scaleFactor may be INT_MIN.
  return f(SaturatingShift<T, Lane>(-std::max(scaleFactor, -kBits<T>)));
}

// The sources, of a type half as wide as Lane, widened to Lane in two halves; each half
// combined into D by exact, scaled, and narrowed to the destination with saturation.
template <class Scaler, class Exact, simd::Element... S>
inline simd::Vec<typename Scaler::Destination> scaleWidened(const Scaler& scale, Exact exact,
                                                            simd::Vec<S>... sources) {
  using Lane = typename Scaler::LaneType;
  using T = typename Scaler::Destination;
  static_assert(((2 * sizeof(S) == sizeof(Lane)) && ...));
  const simd::Vec<Lane> lower = scale(exact(simd::bitCast<Lane>(simd::widenLower(sources))...));
  const simd::Vec<Lane> upper = scale(exact(simd::bitCast<Lane>(simd::widenUpper(sources))...));
  return simd::narrowSaturated<T>(lower, upper);
}

}  // namespace vyx
