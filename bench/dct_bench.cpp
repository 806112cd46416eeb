// The forward DCT against FFTW (kFftwPlanner), out of place, by both of its roads: its real FFT
// with Makhoul's reordering (MakhoulDct, the faster), and its REDFT10, the same transform
// unnormalised; the table reads the faster one as "fftw".
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "dct_calls.h"
#include "fftw_plans.h"
#include "inputs.h"

namespace {

template <class T>
struct Data {
  explicit Data(int n) : src(vyx::bench::patternValues<T>(n)), dst(static_cast<std::size_t>(n)) {}
  std::vector<T> src, dst;
};

template <class T>
void dctOurs(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  vyx::bench::DctForwardObject<T> dct(n);
  if (dct.status != vyxStsOk) {
    state.SkipWithError("Init failed");
    return;
  }
  Data<T> data(n);
  for (auto _ : state) {
    dct.forward(data.src.data(), data.dst.data());
    benchmark::ClobberMemory();
  }
}

// FFTW overwrites its arrays while it measures, so the input is laid again after planning.
template <class T>
void dctFftw(benchmark::State& state) {
  using Fftw = vyx::bench::Fftw<T>;
  const int n = static_cast<int>(state.range(0));
  Data<T> data(n);
  typename Fftw::Plan plan = Fftw::planRealToReal(n, data.src.data(), data.dst.data(), FFTW_REDFT10,
                                                  vyx::bench::kFftwPlanner);
  data.src = vyx::bench::patternValues<T>(n);
  vyx::bench::runFftw<T>(state, plan);
}

template <class T>
void dctMakhoul(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Data<T> data(n);
  const vyx::bench::MakhoulDct<T> dct(n, vyx::bench::kFftwPlanner);
  vyx::bench::keepFftwWisdom();
  for (auto _ : state) {
    dct.forward(data.src.data(), data.dst.data());
    benchmark::ClobberMemory();
  }
}

void sizes(benchmark::internal::Benchmark* b) {
  for (const int n : {20, 1000, 1024, 4096}) b->Arg(n);
}

// 20 points take the direct sums over the cosine table.
BENCHMARK(dctOurs<float>)->Name("DCTFwd_32f/vyxs")->Apply(sizes);
BENCHMARK(dctMakhoul<float>)->Name("DCTFwd_32f/fftw.makhoul")->Apply(sizes);
BENCHMARK(dctFftw<float>)->Name("DCTFwd_32f/fftw.redft10")->Apply(sizes);
BENCHMARK(dctOurs<double>)->Name("DCTFwd_64f/vyxs")->Apply(sizes);
BENCHMARK(dctMakhoul<double>)->Name("DCTFwd_64f/fftw.makhoul")->Apply(sizes);
BENCHMARK(dctFftw<double>)->Name("DCTFwd_64f/fftw.redft10")->Apply(sizes);

}  // namespace
