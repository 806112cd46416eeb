// The optional instruction paths: half-precision conversion, vector population count and
// half-precision arithmetic; and the processor's maker, where the fastest way to move memory
// differs between makers while their instructions are the same.
//
// A kernel with an optional path is a template on whether to take it; its entry asks
// hasFeature once per call. In the native build the answer is the processor's. In the portable
// build it is always yes, since the model serves every instruction on any processor, so that
// each path is tested on every machine; a test reaches the fallback by instantiating the
// kernel without the path.
#pragma once

#include <cpuid.h>

#include <atomic>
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

// Whether the processor is Intel's, from the vendor string of cpuid leaf 0, read on first use
// and kept in a relaxed atomic: two threads that race store the same value. The same in both
// backends, as it picks between ways that give the same bytes.
inline bool intelProcessor() {
  static std::atomic<int> known{-1};
  int intel = known.load(std::memory_order_relaxed);
  if (intel < 0) {
    unsigned maxLeaf = 0, ebx = 0, ecx = 0, edx = 0;
    __cpuid(0, maxLeaf, ebx, ecx, edx);
    intel = ebx == 0x756E6547 && edx == 0x49656E69 && ecx == 0x6C65746E ? 1 : 0;  // GenuineIntel
    known.store(intel, std::memory_order_relaxed);
  }
  return intel != 0;
}

}  // namespace vyx::simd
