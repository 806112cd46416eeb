// Complex power-of-two FFTs of orders 4 to 22, forward, out of place, against FFTW's plans
// (kFftwPlanner); split data against both of FFTW's roads, its split plan and its interleaved
// plan with the data interleaved and split again, whose faster one the table reads as "fftw".
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "fftw_plans.h"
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

// Init alone, into memory of the reported sizes: convolution calls it on every call. Its
// "transform" peer is one forward transform of the plan, so that the ratio column reads
// transforms per Init (at least 0.5 from order 11 to 20).
template <class T>
void initOurs(benchmark::State& state) {
  const auto order = static_cast<std::uint32_t>(state.range(0));
  OurPlan<T> ours(FftType::interleaved, order);
  vyx::fft::FftPlan<T>* plan = nullptr;
  for (auto _ : state) {
    vyx::fft::fftInit<T>(&plan, FftType::interleaved, order, vyx::fft::kScaleNone, 0,
                         ours.spec.data(), ours.init.data());
    benchmark::ClobberMemory();
  }
}

void initOrders(benchmark::internal::Benchmark* b) {
  b->Arg(8);
  b->DenseRange(11, 20, 1);
}

template <class T>
void interleavedFftw(benchmark::State& state) {
  vyx::bench::runInterleavedPlan<T>(state, 1 << state.range(0));
}

template <class T>
void splitFftw(benchmark::State& state) {
  vyx::bench::runSplitPlan<T>(state, 1 << state.range(0));
}

template <class T>
void splitThroughInterleaved(benchmark::State& state) {
  vyx::bench::runSplitThroughInterleaved<T>(state, 1 << state.range(0));
}

BENCHMARK(initOurs<float>)->Name("fft_init_c32fc/vyxs")->Apply(initOrders);
BENCHMARK(interleavedOurs<float>)->Name("fft_init_c32fc/transform")->Apply(initOrders);
BENCHMARK(initOurs<double>)->Name("fft_init_c64fc/vyxs")->Apply(initOrders);
BENCHMARK(interleavedOurs<double>)->Name("fft_init_c64fc/transform")->Apply(initOrders);
BENCHMARK(interleavedOurs<float>)->Name("fft_c32fc/vyxs")->DenseRange(4, 22);
BENCHMARK(interleavedFftw<float>)->Name("fft_c32fc/fftw")->DenseRange(4, 22);
BENCHMARK(interleavedOurs<double>)->Name("fft_c64fc/vyxs")->DenseRange(4, 22);
BENCHMARK(interleavedFftw<double>)->Name("fft_c64fc/fftw")->DenseRange(4, 22);
BENCHMARK(splitOurs<float>)->Name("fft_c32f/vyxs")->DenseRange(4, 22);
BENCHMARK(splitFftw<float>)->Name("fft_c32f/fftw.split")->DenseRange(4, 22);
BENCHMARK(splitThroughInterleaved<float>)->Name("fft_c32f/fftw.interleave")->DenseRange(4, 22);
BENCHMARK(splitOurs<double>)->Name("fft_c64f/vyxs")->DenseRange(4, 22);
BENCHMARK(splitFftw<double>)->Name("fft_c64f/fftw.split")->DenseRange(4, 22);
BENCHMARK(splitThroughInterleaved<double>)->Name("fft_c64f/fftw.interleave")->DenseRange(4, 22);

}  // namespace
