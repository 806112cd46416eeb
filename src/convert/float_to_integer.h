// Floats to integers: the multiplier 2^-scaleFactor of each family, and the rounding of
// scaled float lanes to integers of their own width.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "convert/float_bits.h"
#include "simd/ops.h"

namespace vyx::convert {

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

// How a call scales: not at all; by a normal multiplier, whose products keep zeros zero and
// infinities infinite; or by a zero, subnormal or infinite one, whose products might not (0 x
// Inf, or a subnormal read as 0), so that those lanes pass around the product.
enum class Scaling { none, normal, guarded };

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
      // From its bits: ldexp raises the denormal flag where the power is subnormal.
      if (scaleFactor >= 1023)
        return std::bit_cast<double>(std::uint64_t{1} << (1074 - scaleFactor));
      return std::bit_cast<double>(static_cast<std::uint64_t>(1023 - scaleFactor) << 52);
  }
  return 1.0;
}

// Float lanes times the multiplier, rounded to integers of their width and mended: from
// 2^(w-1) up, +Inf and NaNs with a clear sign the conversion gives the minimum, and they
// become the maximum; a NaN becomes the value that the rule names. Zeros stay zeros and
// infinities stay infinite whatever the multiplier. Nothing raises a flag.
//
// A Dst narrower than the lanes needs no mending: the scaled value is first limited to Dst's
// maximum, which is exact in F, so every lane but a NaN converts in range or below it, where
// the conversion's minimum saturates to Dst's. The limit keeps a NaN where the rule wants
// Dst's minimum (the conversion gives it) and replaces it where the rule wants the maximum.
template <std::floating_point F, simd::Rounding kRounding, bool kHalfAway,
          std::integral Dst = BitsOf<F>>
struct RoundToInteger {
  using Int = BitsOf<F>;
  using L = std::numeric_limits<Int>;
  static constexpr bool kLimited = sizeof(Dst) < sizeof(F);

  RoundToInteger(ModeRule rule, int scaleFactor)
      : scaling(scalingOf(rule, scaleFactor)),
        nan(rule.nan),
        multiplier(simd::broadcast(static_cast<F>(multiplierOf(rule.multiplier, scaleFactor)))),
        limit(simd::broadcast(static_cast<F>(std::numeric_limits<Dst>::max()))),
        belowTop(simd::broadcast(std::bit_cast<Int>(std::nextafter(F(L::max()) + F(1), F(0))))),
        half(simd::broadcast(std::bit_cast<Int>(F(0.5)))),
        nanGives(simd::broadcast(rule.nan == NanGives::maximum ? L::max()
                                 : rule.nan == NanGives::zero  ? Int{0}
                                                               : L::min())) {}

  // The lanes rounded, for a call whose scaling and NaN rule are those given: a loop over the
  // elements that names them has no test of its own inside.
  template <Scaling kScaling, NanGives kNan>
  simd::Vec<Int> round(simd::Vec<F> x) const {
    using simd::Rounding;
    simd::Vec<F> y = x;
    if constexpr (kScaling == Scaling::normal)
      y = simd::mulRounded<Rounding::towardZero>(x, multiplier);
    else if constexpr (kScaling == Scaling::guarded)
      y = simd::select(zeroOrInfiniteLanes(x), x,
                       simd::mulRounded<Rounding::towardZero>(x, multiplier));
    // min passes its second operand on where either is NaN.
    if constexpr (kLimited)
      y = kNan != NanGives::maximum ? simd::minQuiet(limit, y) : simd::minQuiet(y, limit);
    const auto bits = simd::bitCast<Int>(y);
    // Half away from zero: y + copysign(0.5, y), the sign bit taken and 0.5 or-ed in by one
    // bitwise step, 0xEA being (a & b) | c.
    if constexpr (kHalfAway)
      y = simd::addRounded<Rounding::towardZero>(
          y, simd::bitCast<F>(simd::ternaryLogic<0xEA>(bits, simd::broadcast(kSignBit<F>), half)));
    simd::Vec<Int> r = simd::convertTo<Int, kRounding>(y);
    if constexpr (!kLimited) {
      r = simd::select(simd::greater(bits, belowTop), simd::broadcast(L::max()), r);
      // A NaN with its sign set already converted to the minimum.
      if constexpr (kNan == NanGives::bySign) return r;
    }
    if constexpr (kLimited && kNan != NanGives::zero) return r;
    return simd::select(simd::maskOf<Int>(nanLanes(y).bits), nanGives, r);
  }

  // The same with the scale and the rule read at each call.
  simd::Vec<Int> operator()(simd::Vec<F> x) const {
    return scaling == Scaling::none ? byRule<Scaling::none>(x) : byRule<Scaling::guarded>(x);
  }

  // The multiplier's class read from its bits: a floating-point comparison of a subnormal one
  // would raise the caller's denormal flag.
  static Scaling scalingOf(ModeRule rule, int scaleFactor) {
    if (scaleFactor == 0) return Scaling::none;
    const F factor = static_cast<F>(multiplierOf(rule.multiplier, scaleFactor));
    const Int magnitude = std::bit_cast<Int>(factor) & L::max();
    const bool normal = magnitude >= std::bit_cast<Int>(std::numeric_limits<F>::min()) &&
                        magnitude < kInfinityBits<F>;
    return normal ? Scaling::normal : Scaling::guarded;
  }

  Scaling scaling;
  NanGives nan;
  simd::Vec<F> multiplier, limit;
  simd::Vec<Int> belowTop, half, nanGives;

 private:
  template <Scaling kScaling>
  simd::Vec<Int> byRule(simd::Vec<F> x) const {
    switch (nan) {
      case NanGives::minimum:
        return round<kScaling, NanGives::minimum>(x);
      case NanGives::maximum:
        return round<kScaling, NanGives::maximum>(x);
      case NanGives::bySign:
        return round<kScaling, NanGives::bySign>(x);
      case NanGives::zero:
        break;
    }
    return round<kScaling, NanGives::zero>(x);
  }
};

}  // namespace vyx::convert
