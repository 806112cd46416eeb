// The single-rate FIR spec, which the multi-rate filter also lays out for the factors 1:1.
//
// In the caller's memory, from its address rounded up to 64 bytes: this record in a header of
// 128 bytes; the taps area (the reversed taps); then, for a spec that may use the FFT, the
// memory of the embedded FFT object, its initialisation buffer and the spectrum of the
// zero-padded taps. The sizes of the areas follow the library's published size formulas.
#pragma once

#include <cstdint>

#include "vyxs/types.h"

namespace vyx::fir {

struct SingleRateRecord {
  std::int32_t tapsLen;
  void* taps;                // the reversed taps, tapsLen elements of the taps type
  std::uint32_t method;      // VyxsComputeMethod
  std::uint32_t singleRate;  // set by the multi-rate Init in a spec it lays out for 1:1
  void* fftSpec;             // the rest only where method is not direct
  std::uint8_t* fftSpecMemory;
  std::uint8_t* fftInitBuffer;
  void* tapsSpectrum;
  std::int32_t fftLength;
};

inline constexpr std::int64_t kSingleRateHeader = 128;
static_assert(sizeof(SingleRateRecord) <= kSingleRateHeader);

// The record at the caller's spec memory rounded up to 64 bytes.
inline SingleRateRecord* singleRateRecord(const void* spec) {
  const auto address = (reinterpret_cast<std::uintptr_t>(spec) + 63) & ~std::uintptr_t{63};
  return reinterpret_cast<SingleRateRecord*>(address);
}

}  // namespace vyx::fir
