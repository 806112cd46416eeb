// The direct convolution against the processor's multiply-add peak: Convolve_32f/peak runs as
// many vector multiply-adds as the convolution's direct sums, independent and in registers, so
// that the reported ratio is the fraction of the peak the convolution reaches.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "simd/ops.h"
#include "vyxs/convolve.h"

namespace {

constexpr int kTaps = 64;

std::vector<float> signal(int n) {
  std::vector<float> v(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    v[static_cast<std::size_t>(i)] = static_cast<float>((i * 7919 % 1000) * 1e-3 - 0.5);
  return v;
}

void convolveOurs(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<float> x = signal(n), h = signal(kTaps);
  std::vector<float> y(static_cast<std::size_t>(n + kTaps - 1));
  int size = 0;
  vyxsConvolveGetBufferSize(n, kTaps, vyxDataType32f, vyxMethodDirect, &size);
  std::vector<Vyx8u> buffer(static_cast<std::size_t>(size));
  for (auto _ : state) {
    vyxsConvolve_32f(x.data(), n, h.data(), kTaps, y.data(), vyxMethodDirect, buffer.data());
    benchmark::ClobberMemory();
  }
}

// One vector multiply-add per tap and vector of outputs, in twelve independent chains.
void multiplyAddPeak(benchmark::State& state) {
  namespace simd = vyx::simd;
  constexpr int kChains = 12;
  const std::int64_t n = state.range(0);
  const std::int64_t count =
      (n + kTaps - 1 + simd::kLanes<float> - 1) / simd::kLanes<float> * kTaps;
  for (auto _ : state) {
    simd::Vec<float> acc[kChains];
    for (int c = 0; c < kChains; ++c) acc[c] = simd::opaque(simd::broadcast(static_cast<float>(c)));
    const simd::Vec<float> a = simd::opaque(simd::broadcast(0.999f)),
                           b = simd::opaque(simd::broadcast(1e-3f));
    for (std::int64_t i = 0; i < count; i += kChains)
      for (int c = 0; c < kChains; ++c) acc[c] = simd::mulAdd(acc[c], a, b);
    for (int c = 0; c < kChains; ++c) benchmark::DoNotOptimize(acc[c]);
  }
}

BENCHMARK(convolveOurs)->Name("Convolve_32f/vyxs")->Arg(8192);
BENCHMARK(multiplyAddPeak)->Name("Convolve_32f/peak")->Arg(8192);

}  // namespace
