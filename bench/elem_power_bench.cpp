// x^c of 2048 doubles for one exponent c = 2.7 (the general path), in [1e-3, 1e3]: the High and
// Fast power kernels each beside SLEEF's AVX-512 power to 1 ulp, the most accurate there is and
// the only one, and the Fast one beside libmvec's AVX-512 power (to 4 ulp) through a vectorised
// loop (vector_math_loops.h). The kernels have no export; the cases reach them through the
// dispatch table.
#include <benchmark/benchmark.h>
#include <immintrin.h>
#include <sleef.h>

#include <cstddef>
#include <random>
#include <vector>

#include "elem/dispatch.h"
#include "vector_math_loops.h"

namespace {

constexpr int kLength = 2048;
constexpr double kExponent = 2.7;

struct Arrays {
  Arrays() : x(kLength), y(kLength) {
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> value(1e-3, 1e3);
    for (double& v : x) v = value(random);
  }
  std::vector<double> x, y;
};

void ours(benchmark::State& state, vyx::VyxsElemAccuracy accuracy) {
  Arrays a;
  const vyx::ElemPowxKernel kernel =
      vyx::vyxElemDispatchTable[vyx::vyxElemFnPowx_64f].kernel[accuracy].powx;
  for (auto _ : state) {
    kernel(a.x.data(), kExponent, a.y.data(), kLength);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kLength);
}

void sleef(benchmark::State& state) {
  Arrays a;
  const __m512d c = _mm512_set1_pd(kExponent);
  for (auto _ : state) {
    for (std::size_t i = 0; i < kLength; i += 8)
      _mm512_storeu_pd(&a.y[i], Sleef_powd8_u10avx512f(_mm512_loadu_pd(&a.x[i]), c));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kLength);
}

void libmvec(benchmark::State& state) {
  Arrays a;
  for (auto _ : state) {
    vyx::bench::vector_math::pow(a.x.data(), kExponent, a.y.data(), kLength);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kLength);
}

BENCHMARK_CAPTURE(ours, high, vyx::vyxElemAccHigh)->Name("Powx_64f_High/vyxs/2048");
BENCHMARK(sleef)->Name("Powx_64f_High/sleef/2048");
BENCHMARK_CAPTURE(ours, fast, vyx::vyxElemAccFast)->Name("Powx_64f_Fast/vyxs/2048");
BENCHMARK(sleef)->Name("Powx_64f_Fast/sleef/2048");
BENCHMARK(libmvec)->Name("Powx_64f_Fast/libmvec/2048");

}  // namespace
