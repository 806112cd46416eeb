// Complex power-of-two FFTs, forward, out of place, against FFTW planned with FFTW_MEASURE.
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "transform/fft/fft_plan.h"

namespace {

using vyx::fft::FftType;

template <class T>
struct Aligned {
  explicit Aligned(std::int64_t count)
      : storage(static_cast<std::size_t>(count) + 64 / sizeof(T)),
        data(reinterpret_cast<T*>((reinterpret_cast<std::uintptr_t>(storage.data()) + 63) &
                                  ~std::uintptr_t{63})) {
    for (std::int64_t i = 0; i < count; ++i)
      data[i] = static_cast<T>(static_cast<double>(i * 7919 % 1000) * 1e-3);
  }
  std::vector<T> storage;
  T* data;
};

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

void interleavedFftwSingle(benchmark::State& state) {
  const int n = 1 << state.range(0);
  Aligned<float> src(2 * n), dst(2 * n);
  fftwf_plan plan =
      fftwf_plan_dft_1d(n, reinterpret_cast<fftwf_complex*>(src.data),
                        reinterpret_cast<fftwf_complex*>(dst.data), FFTW_FORWARD, FFTW_MEASURE);
  for (auto _ : state) {
    fftwf_execute(plan);
    benchmark::ClobberMemory();
  }
  fftwf_destroy_plan(plan);
}

void interleavedFftwDouble(benchmark::State& state) {
  const int n = 1 << state.range(0);
  Aligned<double> src(2 * n), dst(2 * n);
  fftw_plan plan =
      fftw_plan_dft_1d(n, reinterpret_cast<fftw_complex*>(src.data),
                       reinterpret_cast<fftw_complex*>(dst.data), FFTW_FORWARD, FFTW_MEASURE);
  for (auto _ : state) {
    fftw_execute(plan);
    benchmark::ClobberMemory();
  }
  fftw_destroy_plan(plan);
}

// FFTW's split form takes the forward transform as the inverse with the parts exchanged.
void splitFftwSingle(benchmark::State& state) {
  const int n = 1 << state.range(0);
  Aligned<float> re(n), im(n), outRe(n), outIm(n);
  fftwf_iodim dim{n, 1, 1};
  fftwf_plan plan = fftwf_plan_guru_split_dft(1, &dim, 0, nullptr, im.data, re.data, outIm.data,
                                              outRe.data, FFTW_MEASURE);
  for (auto _ : state) {
    fftwf_execute(plan);
    benchmark::ClobberMemory();
  }
  fftwf_destroy_plan(plan);
}

void splitFftwDouble(benchmark::State& state) {
  const int n = 1 << state.range(0);
  Aligned<double> re(n), im(n), outRe(n), outIm(n);
  fftw_iodim dim{n, 1, 1};
  fftw_plan plan = fftw_plan_guru_split_dft(1, &dim, 0, nullptr, im.data, re.data, outIm.data,
                                            outRe.data, FFTW_MEASURE);
  for (auto _ : state) {
    fftw_execute(plan);
    benchmark::ClobberMemory();
  }
  fftw_destroy_plan(plan);
}

BENCHMARK(interleavedOurs<float>)->Name("fft_c32fc/vyxs")->DenseRange(6, 20);
BENCHMARK(interleavedFftwSingle)->Name("fft_c32fc/fftw")->DenseRange(6, 20);
BENCHMARK(interleavedOurs<double>)->Name("fft_c64fc/vyxs")->DenseRange(6, 20);
BENCHMARK(interleavedFftwDouble)->Name("fft_c64fc/fftw")->DenseRange(6, 20);
BENCHMARK(splitOurs<float>)->Name("fft_c32f/vyxs")->DenseRange(6, 20);
BENCHMARK(splitFftwSingle)->Name("fft_c32f/fftw")->DenseRange(6, 20);
BENCHMARK(splitOurs<double>)->Name("fft_c64f/vyxs")->DenseRange(6, 20);
BENCHMARK(splitFftwDouble)->Name("fft_c64f/fftw")->DenseRange(6, 20);

}  // namespace
