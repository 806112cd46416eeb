// The direct convolution against the processor's multiply-add peak: Convolve_32f/peak runs as
// many vector multiply-adds as the convolution's direct sums, independent and in registers, so
// that the reported ratio is the fraction of the peak the convolution reaches.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "multiply_add_peak.h"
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

// One vector multiply-add per tap and vector of outputs.
void convolvePeak(benchmark::State& state) {
  constexpr std::int64_t kLanes = vyx::simd::kLanes<float>;
  const std::int64_t vectors = (state.range(0) + kTaps - 1 + kLanes - 1) / kLanes;
  const std::int64_t chains = vyx::bench::kPeakChains;
  vyx::bench::multiplyAddPeak(state, (vectors * kTaps + chains - 1) / chains);
}

BENCHMARK(convolveOurs)->Name("Convolve_32f/vyxs")->Arg(8192);
BENCHMARK(convolvePeak)->Name("Convolve_32f/peak")->Arg(8192);

}  // namespace
