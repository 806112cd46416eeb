// The processor's multiply-add peak, the peer of the direct filters: a case that runs as many
// vector multiply-adds as the filter's direct sums, independent and in registers, reports the
// fraction of the peak the filter reaches as its ratio.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "simd/ops.h"

namespace vyx::bench {

// The independent chains, enough to cover the multiply-add latency on every port.
inline constexpr int kPeakChains = 12;

// rounds of one vector multiply-add on each chain, every iteration.
inline void multiplyAddPeak(benchmark::State& state, std::int64_t rounds) {
  constexpr int kChains = kPeakChains;
  for (auto _ : state) {
    simd::Vec<float> acc[kChains];
    for (int c = 0; c < kChains; ++c) acc[c] = simd::opaque(simd::broadcast(static_cast<float>(c)));
    const simd::Vec<float> a = simd::opaque(simd::broadcast(0.999f)),
                           b = simd::opaque(simd::broadcast(1e-3f));
    for (std::int64_t i = 0; i < rounds; ++i)
      for (int c = 0; c < kChains; ++c) acc[c] = simd::mulAdd(acc[c], a, b);
    for (int c = 0; c < kChains; ++c) benchmark::DoNotOptimize(acc[c]);
  }
}

}  // namespace vyx::bench
