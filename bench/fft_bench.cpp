// Complex power-of-two FFTs of orders 4 to 22, forward, out of place, against FFTW's plans
// (kFftwPlanner); split data against both of FFTW's roads, its split plan and its interleaved
// plan with the data interleaved and split again, whose faster one the table reads as "fftw".
// The in-place calls beside the same calls out of place, whose ratio reads how much a caller
// who transforms in place pays.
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

// A forward and a scaled inverse transform, so that the data in place stay as they were laid;
// out of place from the data to a second array and back.
template <class T>
void roundTripOurs(benchmark::State& state, FftType type, bool inPlace) {
  const int order = static_cast<int>(state.range(0));
  const std::int64_t n = std::int64_t{1} << order;
  vyx::fft::FftSizes sizes{};
  vyx::fft::fftGetSize<T>(type, static_cast<std::uint32_t>(order), vyx::fft::kScaleInverseByN,
                          &sizes);
  std::vector<std::uint8_t> spec(static_cast<std::size_t>(sizes.spec)),
      init(static_cast<std::size_t>(sizes.init) + 1),
      work(static_cast<std::size_t>(sizes.work) + 1);
  vyx::fft::FftPlan<T>* plan = nullptr;
  vyx::fft::fftInit<T>(&plan, type, static_cast<std::uint32_t>(order), vyx::fft::kScaleInverseByN,
                       0, spec.data(), init.data());
  Aligned<T> data(2 * n), other(2 * n);
  T* const there = inPlace ? data.data : other.data;
  for (auto _ : state) {
    if (type == FftType::interleaved) {
      vyx::fft::fftForward(plan, data.data, there, work.data());
      vyx::fft::fftInverse(plan, there, data.data, work.data());
    } else {
      vyx::fft::fftForward(plan, data.data, data.data + n, there, there + n, work.data());
      vyx::fft::fftInverse(plan, there, there + n, data.data, data.data + n, work.data());
    }
    benchmark::ClobberMemory();
  }
}

template <class T>
void interleavedInPlace(benchmark::State& state) {
  roundTripOurs<T>(state, FftType::interleaved, true);
}
template <class T>
void interleavedOutOfPlace(benchmark::State& state) {
  roundTripOurs<T>(state, FftType::interleaved, false);
}
template <class T>
void splitInPlace(benchmark::State& state) {
  roundTripOurs<T>(state, FftType::split, true);
}
template <class T>
void splitOutOfPlace(benchmark::State& state) {
  roundTripOurs<T>(state, FftType::split, false);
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
BENCHMARK(interleavedInPlace<float>)->Name("fft_inplace_c32fc/vyxs")->DenseRange(4, 22, 2);
BENCHMARK(interleavedOutOfPlace<float>)
    ->Name("fft_inplace_c32fc/out_of_place")
    ->DenseRange(4, 22, 2);
BENCHMARK(interleavedInPlace<double>)->Name("fft_inplace_c64fc/vyxs")->DenseRange(4, 22, 2);
BENCHMARK(interleavedOutOfPlace<double>)
    ->Name("fft_inplace_c64fc/out_of_place")
    ->DenseRange(4, 22, 2);
BENCHMARK(splitInPlace<float>)->Name("fft_inplace_c32f/vyxs")->DenseRange(4, 22, 2);
BENCHMARK(splitOutOfPlace<float>)->Name("fft_inplace_c32f/out_of_place")->DenseRange(4, 22, 2);
BENCHMARK(splitInPlace<double>)->Name("fft_inplace_c64f/vyxs")->DenseRange(4, 22, 2);
BENCHMARK(splitOutOfPlace<double>)->Name("fft_inplace_c64f/out_of_place")->DenseRange(4, 22, 2);
BENCHMARK(splitOurs<float>)->Name("fft_c32f/vyxs")->DenseRange(4, 22);
BENCHMARK(splitFftw<float>)->Name("fft_c32f/fftw.split")->DenseRange(4, 22);
BENCHMARK(splitThroughInterleaved<float>)->Name("fft_c32f/fftw.interleave")->DenseRange(4, 22);
BENCHMARK(splitOurs<double>)->Name("fft_c64f/vyxs")->DenseRange(4, 22);
BENCHMARK(splitFftw<double>)->Name("fft_c64f/fftw.split")->DenseRange(4, 22);
BENCHMARK(splitThroughInterleaved<double>)->Name("fft_c64f/fftw.interleave")->DenseRange(4, 22);

}  // namespace
