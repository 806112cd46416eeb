// The forward DCT against FFTW's REDFT10 (the same transform, unnormalised), planned with
// FFTW_MEASURE, out of place.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "fftw_plans.h"
#include "inputs.h"
#include "vyxs/dct.h"

namespace {

template <class T>
struct Data {
  explicit Data(int n) : src(vyx::bench::patternValues<T>(n)), dst(static_cast<std::size_t>(n)) {}
  std::vector<T> src, dst;
};

template <class T>
struct Dct;
template <>
struct Dct<float> {
  static constexpr auto getSize = vyxsDCTFwdGetSize_32f;
  static constexpr auto init = vyxsDCTFwdInit_32f;
  static constexpr auto forward = vyxsDCTFwd_32f;
  using Spec = VyxsDCTFwdSpec_32f;
};
template <>
struct Dct<double> {
  static constexpr auto getSize = vyxsDCTFwdGetSize_64f;
  static constexpr auto init = vyxsDCTFwdInit_64f;
  static constexpr auto forward = vyxsDCTFwd_64f;
  using Spec = VyxsDCTFwdSpec_64f;
};

template <class T>
void dctOurs(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  int specSize = 0, initSize = 0, bufferSize = 0;
  Dct<T>::getSize(n, vyxHintDefault, &specSize, &initSize, &bufferSize);
  std::vector<Vyx8u> spec(static_cast<std::size_t>(specSize)),
      init(static_cast<std::size_t>(initSize) + 1),
      buffer(static_cast<std::size_t>(bufferSize) + 1);
  typename Dct<T>::Spec* object = nullptr;
  if (Dct<T>::init(&object, n, vyxHintDefault, spec.data(), init.data()) != vyxStsOk) {
    state.SkipWithError("Init failed");
    return;
  }
  Data<T> data(n);
  for (auto _ : state) {
    Dct<T>::forward(data.src.data(), data.dst.data(), object, buffer.data());
    benchmark::ClobberMemory();
  }
}

// FFTW overwrites its arrays while it measures, so the input is laid again after planning.
template <class T>
void dctFftw(benchmark::State& state) {
  using Fftw = vyx::bench::Fftw<T>;
  const int n = static_cast<int>(state.range(0));
  Data<T> data(n);
  typename Fftw::Plan plan =
      Fftw::planRealToReal(n, data.src.data(), data.dst.data(), FFTW_REDFT10, FFTW_MEASURE);
  data.src = vyx::bench::patternValues<T>(n);
  vyx::bench::runFftw<T>(state, plan);
}

// 20 points take the direct sums over the cosine table.
BENCHMARK(dctOurs<float>)->Name("DCTFwd_32f/vyxs")->Arg(20)->Arg(1000)->Arg(1024)->Arg(4096);
BENCHMARK(dctFftw<float>)->Name("DCTFwd_32f/fftw")->Arg(20)->Arg(1000)->Arg(1024)->Arg(4096);
BENCHMARK(dctOurs<double>)->Name("DCTFwd_64f/vyxs")->Arg(20)->Arg(1000)->Arg(1024)->Arg(4096);
BENCHMARK(dctFftw<double>)->Name("DCTFwd_64f/fftw")->Arg(20)->Arg(1000)->Arg(1024)->Arg(4096);

}  // namespace
