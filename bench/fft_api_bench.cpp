// Real FFTs through the exported objects against FFTW's r2c and c2r plans (kFftwPlanner, out of
// place, one thread), orders 4 to 22; and the cost of Init beside one transform.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "fftw_plans.h"
#include "inputs.h"
#include "transform/fft/fft_calls.h"
#include "vyxs.h"

namespace {

using vyx::bench::Aligned;
using vyx::bench::uniformValues;

using vyx::transform::RealFft;

// An object with its buffers, allocated by the library (64-byte aligned).
template <class T>
struct Object {
  explicit Object(int order) {
    RealFft<T>::getSize(order, vyxScaleNone, vyxHintDefault, &specBytes, &initBytes, &workBytes);
    spec = vyxsMalloc_8u(specBytes);
    initBuffer = vyxsMalloc_8u(initBytes > 0 ? initBytes : 1);
    work = vyxsMalloc_8u(workBytes > 0 ? workBytes : 1);
    RealFft<T>::init(&object, order, vyxScaleNone, vyxHintDefault, spec, initBuffer);
  }
  ~Object() {
    vyxsFree(spec);
    vyxsFree(initBuffer);
    vyxsFree(work);
  }
  int specBytes = 0, initBytes = 0, workBytes = 0;
  Vyx8u *spec, *initBuffer, *work;
  typename RealFft<T>::Spec* object = nullptr;
};

template <class T>
void realOurs(benchmark::State& state, bool inverse) {
  const int order = static_cast<int>(state.range(0));
  const std::int64_t n = std::int64_t{1} << order;
  Object<T> o(order);
  // At a multiple of 64 bytes, as FFTW's own allocation places its arrays.
  Aligned<T> src(n + 2), dst(n + 2);
  const std::vector<T> x = uniformValues<T>(static_cast<std::size_t>(n + 2), 1);
  std::copy(x.begin(), x.end(), src.data);
  for (auto _ : state) {
    if (inverse)
      RealFft<T>::inverseCcs(src.data, dst.data, o.object, o.work);
    else
      RealFft<T>::forwardCcs(src.data, dst.data, o.object, o.work);
    benchmark::ClobberMemory();
  }
}

// FFTW's own allocation gives it the alignment it plans for.
template <class T>
void realFftw(benchmark::State& state, bool inverse) {
  using Fftw = vyx::bench::Fftw<T>;
  const int order = static_cast<int>(state.range(0));
  const int n = 1 << order;
  T* real = Fftw::allocReal(static_cast<std::size_t>(n));
  typename Fftw::Complex* spectrum = Fftw::allocComplex(static_cast<std::size_t>(n / 2 + 1));
  constexpr unsigned planner = vyx::bench::kFftwPlanner;
  typename Fftw::Plan plan = inverse ? Fftw::planRealInverse(n, spectrum, real, planner)
                                     : Fftw::planRealForward(n, real, spectrum, planner);
  const std::vector<T> x = uniformValues<T>(static_cast<std::size_t>(n + 2), 1);
  std::copy(x.begin(), x.begin() + n, real);
  std::copy(x.begin(), x.end(), reinterpret_cast<T*>(spectrum));
  vyx::bench::runFftw<T>(state, plan);
  Fftw::free(real);
  Fftw::free(spectrum);
}

// Init of an object (its memory already at hand), as convolution calls it every time; the
// "transform" peer of the same case is one forward transform of that object, so the ratio
// column reads transforms per Init.
template <class T>
void initOurs(benchmark::State& state) {
  const int order = static_cast<int>(state.range(0));
  Object<T> o(order);
  for (auto _ : state) {
    RealFft<T>::init(&o.object, order, vyxScaleNone, vyxHintDefault, o.spec, o.initBuffer);
    benchmark::ClobberMemory();
  }
}

void orders(benchmark::internal::Benchmark* b) { b->DenseRange(4, 22, 1); }
// Init is to take at most two transforms' time from order 11 to 20.
void initOrders(benchmark::internal::Benchmark* b) {
  for (const int order : {6, 8, 10}) b->Arg(order);
  b->DenseRange(11, 20, 1);
}

void forward32(benchmark::State& s) { realOurs<float>(s, false); }
void forward32Fftw(benchmark::State& s) { realFftw<float>(s, false); }
void inverse32(benchmark::State& s) { realOurs<float>(s, true); }
void inverse32Fftw(benchmark::State& s) { realFftw<float>(s, true); }
void forward64(benchmark::State& s) { realOurs<double>(s, false); }
void forward64Fftw(benchmark::State& s) { realFftw<double>(s, false); }
void inverse64(benchmark::State& s) { realOurs<double>(s, true); }
void inverse64Fftw(benchmark::State& s) { realFftw<double>(s, true); }

BENCHMARK(forward32)->Name("FFTFwd_RToCCS_32f/vyxs")->Apply(orders);
BENCHMARK(forward32Fftw)->Name("FFTFwd_RToCCS_32f/fftw")->Apply(orders);
BENCHMARK(inverse32)->Name("FFTInv_CCSToR_32f/vyxs")->Apply(orders);
BENCHMARK(inverse32Fftw)->Name("FFTInv_CCSToR_32f/fftw")->Apply(orders);
BENCHMARK(forward64)->Name("FFTFwd_RToCCS_64f/vyxs")->Apply(orders);
BENCHMARK(forward64Fftw)->Name("FFTFwd_RToCCS_64f/fftw")->Apply(orders);
BENCHMARK(inverse64)->Name("FFTInv_CCSToR_64f/vyxs")->Apply(orders);
BENCHMARK(inverse64Fftw)->Name("FFTInv_CCSToR_64f/fftw")->Apply(orders);
BENCHMARK(initOurs<float>)->Name("FFTInit_R_32f/vyxs")->Apply(initOrders);
BENCHMARK(forward32)->Name("FFTInit_R_32f/transform")->Apply(initOrders);
BENCHMARK(initOurs<double>)->Name("FFTInit_R_64f/vyxs")->Apply(initOrders);
BENCHMARK(forward64)->Name("FFTInit_R_64f/transform")->Apply(initOrders);

}  // namespace
