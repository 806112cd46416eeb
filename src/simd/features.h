// The optional instruction paths: half-precision conversion, vector population count and
// half-precision arithmetic.
//
// A kernel with an optional path is a template on whether to take it; its entry asks
// hasFeature once per call. In the native build the answer is the processor's. In the portable
// build it is always yes, since the model serves every instruction on any processor, so that
// each path is tested on every machine; a test reaches the fallback by instantiating the
// kernel without the path.
#pragma once

#include <cstdint>

#include "simd/vector.h"
#include "vyxcore.h"

namespace vyx::simd {

// The masks of ownGetFeature.
enum class Feature : std::uint64_t {
  halfConversion = vyxFeatureF16c,
  vectorPopcount = vyxFeatureAvx512Vpopcntdq,
  halfArithmetic = vyxFeatureAvx512Fp16,
};

inline bool hasFeature(Feature feature) {
  if constexpr (!kNative) return true;
  return ownGetFeature(static_cast<std::uint64_t>(feature)) != 0;
}

}  // namespace vyx::simd
