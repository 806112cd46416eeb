// The kernels of the half-precision conversions, each a template on whether it takes the
// processor's half-precision conversions or integer arithmetic on the bit patterns; both give
// the same bits.
#pragma once

#include "convert/float_to_integer.h"
#include "simd/loop/mixed_width.h"
#include "vyxs/types.h"

namespace vyx::convert {

using simd::Rounding;

// ---- Halves to singles, exactly ----

// The halves of v (32 lanes) as two vectors of singles. Without the instructions: a normal
// half or an infinity moves its fields into place and rebiases the exponent by integer
// addition; a NaN keeps its sign and payload and becomes quiet; a subnormal m * 2^-24 is the
// integer m converted and scaled exactly, so that denormals-are-zero cannot touch it.
template <bool kInstructions>
VYX_INLINE_STEP inline std::array<simd::Vec<float>, 2> halvesToFloats(simd::Vec<std::uint16_t> v) {
  if constexpr (kInstructions) {
    return {simd::halvesToFloatsLower(v), simd::halvesToFloatsUpper(v)};
  } else {
    using U = std::uint32_t;
    auto widen = [](simd::Vec<U> h) VYX_INLINE_STEP {
      const auto sign = simd::shiftLeft(h & simd::broadcast(U{0x8000}), 16);
      const auto magnitude = h & simd::broadcast(U{0x7FFF});
      const auto exponent = magnitude & simd::broadcast(U{0x7C00});
      const auto shifted = simd::shiftLeft(magnitude, 13);
      const auto normal = shifted + simd::broadcast(U{0x38000000});
      const auto special = shifted | simd::broadcast(U{0x7F800000}) |
                           simd::select(simd::greater(magnitude, simd::broadcast(U{0x7C00})),
                                        simd::broadcast(U{0x00400000}), simd::zero<U>());
      const auto subnormal =
          simd::bitCast<U>(simd::convertTo<float>(simd::bitCast<std::int32_t>(magnitude)) *
                           simd::broadcast(0x1p-24f));
      const auto r = simd::select(
          simd::equal(exponent, simd::zero<U>()), subnormal,
          simd::select(simd::equal(exponent, simd::broadcast(U{0x7C00})), special, normal));
      return simd::bitCast<float>(sign | r);
    };
    return {widen(simd::widenLower(v)), widen(simd::widenUpper(v))};
  }
}

template <bool kInstructions>
void convertHalvesToFloats(const Vyx16f* src, float* dst, std::int64_t len) {
  simd::convertElements(src, dst, len, [](const auto& in) VYX_INLINE_STEP {
    return halvesToFloats<kInstructions>(in[0]);
  });
}

// ---- 16-bit integers to halves ----

// Rounded to nearest (ties to even) or toward zero; magnitudes up to 32768, so nothing
// overflows. Without the instructions, on b, the single pattern of the magnitude: rounding
// adds 0xFFF and the bit that becomes the lowest kept, and the rebias subtracts 0x38000000.
template <bool kInstructions, Rounding kRounding>
VYX_INLINE_STEP inline simd::Vec<std::uint16_t> integersToHalves(simd::Vec<Vyx16s> v) {
  const simd::Vec<float> low = simd::convertTo<float>(simd::widenLower(v));
  const simd::Vec<float> high = simd::convertTo<float>(simd::widenUpper(v));
  if constexpr (kInstructions) {
    return simd::floatsToHalves<kRounding>(low, high);
  } else {
    using U = std::uint32_t;
    auto narrow = [](simd::Vec<float> x) VYX_INLINE_STEP {
      const auto bits = simd::bitCast<U>(x);
      const auto sign = simd::shiftRight(bits & simd::broadcast(U{0x80000000}), 16);
      auto b = bits & simd::broadcast(U{0x7FFFFFFF});
      if constexpr (kRounding == Rounding::nearest)
        b = b + simd::broadcast(U{0xFFF}) + (simd::shiftRight(b, 13) & simd::broadcast(U{1}));
      const auto half = simd::shiftRight(b - simd::broadcast(U{0x38000000}), 13);
      const auto zero = simd::equal(bits & simd::broadcast(U{0x7FFFFFFF}), simd::zero<U>());
      return simd::bitCast<std::int32_t>(sign | simd::select(zero, simd::zero<U>(), half));
    };
    return simd::bitCast<std::uint16_t>(simd::narrowWrapping<Vyx16s>(narrow(low), narrow(high)));
  }
}

template <bool kInstructions, Rounding kRounding>
void convertIntegersToHalves(const Vyx16s* src, Vyx16f* dst, std::int64_t len) {
  simd::convertElements(src, dst, len, [](const auto& in) {
    return std::array{integersToHalves<kInstructions, kRounding>(in[0])};
  });
}

// ---- Singles to halves, the instructions only ----

template <Rounding kRounding>
void convertFloatsToHalves(const float* src, Vyx16f* dst, std::int64_t len) {
  simd::convertElements(src, dst, len, [](const auto& in) {
    return std::array{simd::floatsToHalves<kRounding>(in[0], in[1])};
  });
}

// ---- Halves to 16-bit integers, scaled ----

// The exact single of each half times 2^-scaleFactor (the exponent field lowered, the scale
// factor limited to -127 .. 127: beyond, every nonzero finite half saturates or gives 0),
// rounded by the mode and saturated; a NaN gives 0 and an infinity saturates. A conversion
// that takes a rounding mode raises no flag, so a signalling NaN is made quiet in its bits
// before the instruction, which would raise the invalid flag on it.
template <bool kInstructions, Rounding kRounding>
void convertHalvesToIntegers(const Vyx16f* src, Vyx16s* dst, std::int64_t len, int scaleFactor) {
  const RoundToInteger<float, kRounding, false> integerOf(
      {Multiplier::singleLimited, NanGives::zero}, scaleFactor);
  simd::convertElements(src, dst, len, [&](const auto& in) {
    using H = std::uint16_t;
    auto halves = in[0];
    if constexpr (kInstructions) {
      const auto nan =
          simd::greater(halves & simd::broadcast(H{0x7FFF}), simd::broadcast(H{0x7C00}));
      halves = halves | simd::select(nan, simd::broadcast(H{0x0200}), simd::zero<H>());
    }
    const auto singles = halvesToFloats<kInstructions>(halves);
    return std::array{simd::narrowSaturated<Vyx16s>(integerOf(singles[0]), integerOf(singles[1]))};
  });
}

}  // namespace vyx::convert
