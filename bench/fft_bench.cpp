// Complex power-of-two FFTs, forward, out of place, against FFTW planned with FFTW_MEASURE.
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "inputs.h"
#include "transform/fft/fft_plan.h"

namespace {

using vyx::fft::FftType;

using vyx::bench::Aligned;

template <class T>
struct OurPlan {
  OurPlan(FftType type, std::uint32_t order) {
    vyx::fft::FftSizes sizes{};
    vyx::fft::fftGetSize<T>(type, order, vyx::fft::kScaleNone, &sizes);
    spec.resize(static_cast<std::size_t>(sizes.spec));
    init.resize(static_cast<std::size_t>(sizes.init) + 1);
    work.resize(static_cast<std::size_t>(sizes.work) + 1);
    vyx::fft::fftInit<T>(&plan, type, order, vyx::fft::kScaleNone, 0, spec.data(), init.data());
  }
  std::vector<std::uint8_t> spec, init, work;
  vyx::fft::FftPlan<T>* plan = nullptr;
};

template <class T>
void interleavedOurs(benchmark::State& state) {
  const int order = static_cast<int>(state.range(0));
  const std::int64_t n = std::int64_t{1} << order;
  OurPlan<T> ours(FftType::interleaved, static_cast<std::uint32_t>(order));
  Aligned<T> src(2 * n), dst(2 * n);
  for (auto _ : state) {
    vyx::fft::fftForward(ours.plan, src.data, dst.data, ours.work.data());
    benchmark::ClobberMemory();
  }
}

template <class T>
void splitOurs(benchmark::State& state) {
  const int order = static_cast<int>(state.range(0));
  const std::int64_t n = std::int64_t{1} << order;
  OurPlan<T> ours(FftType::split, static_cast<std::uint32_t>(order));
  Aligned<T> re(n), im(n), outRe(n), outIm(n);
  for (auto _ : state) {
    vyx::fft::fftForward(ours.plan, re.data, im.data, outRe.data, outIm.data, ours.work.data());
    benchmark::ClobberMemory();
  }
}

// Init alone, into memory of the reported sizes: convolution calls it on every call.
void initOurs(benchmark::State& state) {
  const auto order = static_cast<std::uint32_t>(state.range(0));
  OurPlan<float> ours(FftType::interleaved, order);
  vyx::fft::FftPlan<float>* plan = nullptr;
  for (auto _ : state) {
    vyx::fft::fftInit<float>(&plan, FftType::interleaved, order, vyx::fft::kScaleNone, 0,
                             ours.spec.data(), ours.init.data());
    benchmark::ClobberMemory();
  }
}

// FFTW's two precisions under one name.
template <class T>
struct Fftw;
template <>
struct Fftw<float> {
  using Plan = fftwf_plan;
  using Complex = fftwf_complex;
  using Dim = fftwf_iodim;
  static constexpr auto planInterleaved = fftwf_plan_dft_1d;
  static constexpr auto planSplit = fftwf_plan_guru_split_dft;
  static constexpr auto execute = fftwf_execute;
  static constexpr auto destroy = fftwf_destroy_plan;
};
template <>
struct Fftw<double> {
  using Plan = fftw_plan;
  using Complex = fftw_complex;
  using Dim = fftw_iodim;
  static constexpr auto planInterleaved = fftw_plan_dft_1d;
  static constexpr auto planSplit = fftw_plan_guru_split_dft;
  static constexpr auto execute = fftw_execute;
  static constexpr auto destroy = fftw_destroy_plan;
};

template <class T>
void runFftw(benchmark::State& state, typename Fftw<T>::Plan plan) {
  for (auto _ : state) {
    Fftw<T>::execute(plan);
    benchmark::ClobberMemory();
  }
  Fftw<T>::destroy(plan);
}

template <class T>
void interleavedFftw(benchmark::State& state) {
  using Complex = typename Fftw<T>::Complex;
  const int n = 1 << state.range(0);
  Aligned<T> src(2 * n), dst(2 * n);
  runFftw<T>(state, Fftw<T>::planInterleaved(n, reinterpret_cast<Complex*>(src.data),
                                             reinterpret_cast<Complex*>(dst.data), FFTW_FORWARD,
                                             FFTW_MEASURE));
}

// FFTW's split form takes the forward transform as the inverse with the parts exchanged.
template <class T>
void splitFftw(benchmark::State& state) {
  const int n = 1 << state.range(0);
  Aligned<T> re(n), im(n), outRe(n), outIm(n);
  typename Fftw<T>::Dim dim{n, 1, 1};
  runFftw<T>(state, Fftw<T>::planSplit(1, &dim, 0, nullptr, im.data, re.data, outIm.data,
                                       outRe.data, FFTW_MEASURE));
}

BENCHMARK(initOurs)->Name("fft_init_c32fc/vyxs")->DenseRange(8, 20, 4);
BENCHMARK(interleavedOurs<float>)->Name("fft_c32fc/vyxs")->DenseRange(6, 20);
BENCHMARK(interleavedFftw<float>)->Name("fft_c32fc/fftw")->DenseRange(6, 20);
BENCHMARK(interleavedOurs<double>)->Name("fft_c64fc/vyxs")->DenseRange(6, 20);
BENCHMARK(interleavedFftw<double>)->Name("fft_c64fc/fftw")->DenseRange(6, 20);
BENCHMARK(splitOurs<float>)->Name("fft_c32f/vyxs")->DenseRange(6, 20);
BENCHMARK(splitFftw<float>)->Name("fft_c32f/fftw")->DenseRange(6, 20);
BENCHMARK(splitOurs<double>)->Name("fft_c64f/vyxs")->DenseRange(6, 20);
BENCHMARK(splitFftw<double>)->Name("fft_c64f/fftw")->DenseRange(6, 20);

}  // namespace
