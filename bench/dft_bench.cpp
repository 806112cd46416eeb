// DFTs of any length, forward, out of place, against FFTW planned with FFTW_MEASURE, through the
// exported DFT objects: the complex types, and the real ones (to Perm) beside FFTW's r2c.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "fftw_plans.h"
#include "inputs.h"
#include "vyxs/transform.h"

namespace {

using vyx::bench::Aligned;

using GetSize = VyxStatus (*)(int, int, VyxsAlgHint, int*, int*, int*);
using Init = VyxStatus (*)(int, int, VyxsAlgHint, Vyx8u*, Vyx8u*);

struct OurObject {
  OurObject(GetSize getSize, Init init, int n) {
    int specSize = 0, initSize = 0, workSize = 0;
    getSize(n, vyxScaleNone, vyxHintDefault, &specSize, &initSize, &workSize);
    spec.resize(static_cast<std::size_t>(specSize));
    buffer.resize(static_cast<std::size_t>(initSize) + 1);
    work.resize(static_cast<std::size_t>(workSize) + 1);
    init(n, vyxScaleNone, vyxHintDefault, spec.data(), buffer.data());
  }
  std::vector<Vyx8u> spec, buffer, work;
};

template <class T, class C, class Spec>
void interleavedOurs(benchmark::State& state, GetSize getSize, Init init,
                     VyxStatus (*forward)(const C*, C*, const Spec*, Vyx8u*)) {
  const int n = static_cast<int>(state.range(0));
  OurObject ours(getSize, init, n);
  Aligned<T> src(2 * n), dst(2 * n);
  const auto* spec = reinterpret_cast<const Spec*>(ours.spec.data());
  for (auto _ : state) {
    forward(reinterpret_cast<const C*>(src.data), reinterpret_cast<C*>(dst.data), spec,
            ours.work.data());
    benchmark::ClobberMemory();
  }
}

template <class T, class Spec>
void splitOurs(benchmark::State& state, GetSize getSize, Init init,
               VyxStatus (*forward)(const T*, const T*, T*, T*, const Spec*, Vyx8u*)) {
  const int n = static_cast<int>(state.range(0));
  OurObject ours(getSize, init, n);
  Aligned<T> re(n), im(n), outRe(n), outIm(n);
  const auto* spec = reinterpret_cast<const Spec*>(ours.spec.data());
  for (auto _ : state) {
    forward(re.data, im.data, outRe.data, outIm.data, spec, ours.work.data());
    benchmark::ClobberMemory();
  }
}

void c32fcOurs(benchmark::State& state) {
  interleavedOurs<float>(state, vyxsDFTGetSize_C_32fc, vyxsDFTInit_C_32fc, vyxsDFTFwd_CToC_32fc);
}
void c64fcOurs(benchmark::State& state) {
  interleavedOurs<double>(state, vyxsDFTGetSize_C_64fc, vyxsDFTInit_C_64fc, vyxsDFTFwd_CToC_64fc);
}
void c32fOurs(benchmark::State& state) {
  splitOurs<float>(state, vyxsDFTGetSize_C_32f, vyxsDFTInit_C_32f, vyxsDFTFwd_CToC_32f);
}
void c64fOurs(benchmark::State& state) {
  splitOurs<double>(state, vyxsDFTGetSize_C_64f, vyxsDFTInit_C_64f, vyxsDFTFwd_CToC_64f);
}

template <class T, class Spec>
void realOurs(benchmark::State& state, GetSize getSize, Init init,
              VyxStatus (*forward)(const T*, T*, const Spec*, Vyx8u*)) {
  const int n = static_cast<int>(state.range(0));
  OurObject ours(getSize, init, n);
  Aligned<T> src(n), dst(n);
  const auto* spec = reinterpret_cast<const Spec*>(ours.spec.data());
  for (auto _ : state) {
    forward(src.data, dst.data, spec, ours.work.data());
    benchmark::ClobberMemory();
  }
}

void r32fOurs(benchmark::State& state) {
  realOurs<float>(state, vyxsDFTGetSize_R_32f, vyxsDFTInit_R_32f, vyxsDFTFwd_RToPerm_32f);
}
void r64fOurs(benchmark::State& state) {
  realOurs<double>(state, vyxsDFTGetSize_R_64f, vyxsDFTInit_R_64f, vyxsDFTFwd_RToPerm_64f);
}

using vyx::bench::Fftw;
using vyx::bench::runFftw;

template <class T>
void interleavedFftw(benchmark::State& state) {
  using Complex = typename Fftw<T>::Complex;
  const int n = static_cast<int>(state.range(0));
  Aligned<T> src(2 * n), dst(2 * n);
  runFftw<T>(state, Fftw<T>::planInterleaved(n, reinterpret_cast<Complex*>(src.data),
                                             reinterpret_cast<Complex*>(dst.data), FFTW_FORWARD,
                                             FFTW_MEASURE));
}

// FFTW's split form takes the forward transform as the inverse with the parts exchanged.
template <class T>
void splitFftw(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Aligned<T> re(n), im(n), outRe(n), outIm(n);
  typename Fftw<T>::Dim dim{n, 1, 1};
  runFftw<T>(state, Fftw<T>::planSplit(1, &dim, 0, nullptr, im.data, re.data, outIm.data,
                                       outRe.data, FFTW_MEASURE));
}

// FFTW's r2c writes the N/2 + 1 bins of the spectrum.
template <class T>
void realFftw(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Aligned<T> src(n), dst(2 * (n / 2 + 1));
  runFftw<T>(state, Fftw<T>::planRealForward(n, src.data,
                                             reinterpret_cast<typename Fftw<T>::Complex*>(dst.data),
                                             FFTW_MEASURE));
}

void lengths(benchmark::internal::Benchmark* b) {
  for (const int n : {60, 360, 1000, 1009, 1536, 2048, 2187, 44100, 48000}) b->Arg(n);
}

BENCHMARK(c32fcOurs)->Name("dft_c32fc/vyxs")->Apply(lengths);
BENCHMARK(interleavedFftw<float>)->Name("dft_c32fc/fftw")->Apply(lengths);
BENCHMARK(c64fcOurs)->Name("dft_c64fc/vyxs")->Apply(lengths);
BENCHMARK(interleavedFftw<double>)->Name("dft_c64fc/fftw")->Apply(lengths);
BENCHMARK(c32fOurs)->Name("dft_c32f/vyxs")->Apply(lengths);
BENCHMARK(splitFftw<float>)->Name("dft_c32f/fftw")->Apply(lengths);
BENCHMARK(c64fOurs)->Name("dft_c64f/vyxs")->Apply(lengths);
BENCHMARK(splitFftw<double>)->Name("dft_c64f/fftw")->Apply(lengths);
BENCHMARK(r32fOurs)->Name("dft_r32f/vyxs")->Apply(lengths);
BENCHMARK(realFftw<float>)->Name("dft_r32f/fftw")->Apply(lengths);
BENCHMARK(r64fOurs)->Name("dft_r64f/vyxs")->Apply(lengths);
BENCHMARK(realFftw<double>)->Name("dft_r64f/fftw")->Apply(lengths);

}  // namespace
