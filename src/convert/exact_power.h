// The exact power of 16-bit complex parts, for the magnitudes and power spectra.
#pragma once

#include <array>
#include <cstdint>

#include "simd/ops.h"
#include "vyxs/types.h"

namespace vyx::convert {

// The exact power re^2 + im^2 of 16-bit parts, below 2^31 + 1, in unsigned 32-bit lanes: the
// lower halves' powers, then the upper halves'.
inline std::array<simd::Vec<std::uint32_t>, 2> exactPower(simd::Vec<Vyx16s> re,
                                                          simd::Vec<Vyx16s> im) {
  auto half = [](simd::Vec<std::int32_t> r, simd::Vec<std::int32_t> i) {
    return simd::bitCast<std::uint32_t>(r * r) + simd::bitCast<std::uint32_t>(i * i);
  };
  return {half(simd::widenLower(re), simd::widenLower(im)),
          half(simd::widenUpper(re), simd::widenUpper(im))};
}

}  // namespace vyx::convert
