// Floats to integers: the multiplier 2^-scaleFactor of each family, and the rounding of
// scaled float lanes to integers of their own width.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "convert/float_bits.h"
#include "simd/ops.h"

namespace vyx {

// How a family forms its multiplier 2^-scaleFactor.
enum class Multiplier {
  // A single with exponent field 127 - s, s limited to -127 .. 127: +0.0 from 127 up.
  singleLimited,
  // 2^-s rounded toward zero to single precision: exact to 2^-149, then 0; below -127 the
  // largest finite single.
  singleTowardZero,
  // A double with exponent field 1023 - s, s limited to -1008 .. 1022.
  doubleLimited,
  // The double 2^-s: exact to 2^-1074, then 0; below -1023 +Inf.
  doubleExact,
};

enum class NanGives { minimum, maximum, bySign, zero };

struct ModeRule {
  Multiplier multiplier;
  NanGives nan;
};

inline double singleRoundedTowardZero(int scaleFactor) {
  if (scaleFactor >= 150) return 0.0;
  if (scaleFactor <= -128) return static_cast<double>(std::numeric_limits<float>::max());
  return std::ldexp(1.0, -scaleFactor);
}

inline double multiplierOf(Multiplier kind, int scaleFactor) {
  switch (kind) {
    case Multiplier::singleLimited: {
      const int s = std::clamp(scaleFactor, -127, 127);
      return static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(127 - s) << 23));
    }
    case Multiplier::singleTowardZero:
      return singleRoundedTowardZero(scaleFactor);
    case Multiplier::doubleLimited:
      return std::ldexp(1.0, -std::clamp(scaleFactor, -1008, 1022));
    case Multiplier::doubleExact:
      if (scaleFactor >= 1075) return 0.0;
      if (scaleFactor <= -1024) return std::numeric_limits<double>::infinity();
      return std::ldexp(1.0, -scaleFactor);
  }
  return 1.0;
}

// Float lanes times the multiplier, rounded to integers of their width and mended: from
// 2^(w-1) up, +Inf and NaNs with a clear sign the conversion gives the minimum, and they
// become the maximum; a NaN becomes the value that the rule names. Zeros stay zeros and
// infinities stay infinite whatever the multiplier. Nothing raises a flag.
template <std::floating_point F, simd::Rounding kRounding, bool kHalfAway>
struct RoundToInteger {
  using Int = BitsOf<F>;
  using L = std::numeric_limits<Int>;

  RoundToInteger(ModeRule rule, int scaleFactor)
      : scaled(scaleFactor != 0),
        nanBySign(rule.nan == NanGives::bySign),
        multiplier(simd::broadcast(static_cast<F>(multiplierOf(rule.multiplier, scaleFactor)))),
        belowTop(simd::broadcast(std::bit_cast<Int>(std::nextafter(F(L::max()) + F(1), F(0))))),
        half(simd::broadcast(std::bit_cast<Int>(F(0.5)))),
        nanGives(simd::broadcast(rule.nan == NanGives::maximum ? L::max()
                                 : rule.nan == NanGives::zero  ? Int{0}
                                                               : L::min())) {}

  simd::Vec<Int> operator()(simd::Vec<F> x) const {
    using simd::Rounding;
    simd::Vec<F> y = x;
    if (scaled)
      y = simd::select(zeroOrInfiniteLanes(x), x,
                       simd::mulRounded<Rounding::towardZero>(x, multiplier));
    const auto bits = simd::bitCast<Int>(y);
    if constexpr (kHalfAway)
      y = simd::addRounded<Rounding::towardZero>(
          y, simd::bitCast<F>((bits & simd::broadcast(kSignBit<F>)) | half));
    simd::Vec<Int> r = simd::convertTo<Int, kRounding>(y);
    r = simd::select(simd::greater(bits, belowTop), simd::broadcast(L::max()), r);
    const auto nan = simd::maskOf<Int>(nanLanes(y).bits);
    if (nanBySign)
      return simd::select(nan & simd::less(bits, simd::zero<Int>()), simd::broadcast(L::min()), r);
    return simd::select(nan, nanGives, r);
  }

  bool scaled, nanBySign;
  simd::Vec<F> multiplier;
  simd::Vec<Int> belowTop, half, nanGives;
};

}  // namespace vyx
