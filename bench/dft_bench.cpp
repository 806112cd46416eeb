// DFTs of any length, forward, out of place, against FFTW's plans (kFftwPlanner), through the
// exported DFT objects: the complex types, and the real ones (to Perm) beside FFTW's r2c. Split
// data runs against both of FFTW's roads, its split plan and its interleaved plan with the data
// interleaved and split again, whose faster one the table reads as "fftw".
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "fftw_plans.h"
#include "inputs.h"
#include "transform/fft/fft_calls.h"

namespace {

using vyx::bench::Aligned;

// One of our DFT objects of n points, through its record of exported calls.
template <class Dft>
struct OurObject {
  explicit OurObject(int n) {
    int specSize = 0, initSize = 0, workSize = 0;
    Dft::getSize(n, vyxScaleNone, vyxHintDefault, &specSize, &initSize, &workSize);
    memory.resize(static_cast<std::size_t>(specSize));
    buffer.resize(static_cast<std::size_t>(initSize) + 1);
    work.resize(static_cast<std::size_t>(workSize) + 1);
    Dft::init(n, vyxScaleNone, vyxHintDefault, memory.data(), buffer.data());
  }
  const typename Dft::Spec* spec() const {
    return reinterpret_cast<const typename Dft::Spec*>(memory.data());
  }
  std::vector<Vyx8u> memory, buffer, work;
};

template <class T>
void interleavedOurs(benchmark::State& state) {
  using Dft = vyx::transform::ComplexDft<T>;
  using C = typename Dft::Complex;
  const int n = static_cast<int>(state.range(0));
  OurObject<Dft> ours(n);
  Aligned<T> src(2 * n), dst(2 * n);
  for (auto _ : state) {
    Dft::forward(reinterpret_cast<const C*>(src.data), reinterpret_cast<C*>(dst.data), ours.spec(),
                 ours.work.data());
    benchmark::ClobberMemory();
  }
}

template <class T>
void splitOurs(benchmark::State& state) {
  using Dft = vyx::transform::SplitDft<T>;
  const int n = static_cast<int>(state.range(0));
  OurObject<Dft> ours(n);
  Aligned<T> re(n), im(n), outRe(n), outIm(n);
  for (auto _ : state) {
    Dft::forward(re.data, im.data, outRe.data, outIm.data, ours.spec(), ours.work.data());
    benchmark::ClobberMemory();
  }
}

template <class T>
void realOurs(benchmark::State& state) {
  using Dft = vyx::transform::RealDft<T>;
  const int n = static_cast<int>(state.range(0));
  OurObject<Dft> ours(n);
  Aligned<T> src(n), dst(n);
  for (auto _ : state) {
    Dft::forwardPerm(src.data, dst.data, ours.spec(), ours.work.data());
    benchmark::ClobberMemory();
  }
}

using vyx::bench::Fftw;
using vyx::bench::runFftw;

using vyx::bench::kFftwPlanner;

template <class T>
void interleavedFftw(benchmark::State& state) {
  vyx::bench::runInterleavedPlan<T>(state, static_cast<int>(state.range(0)));
}

template <class T>
void splitFftw(benchmark::State& state) {
  vyx::bench::runSplitPlan<T>(state, static_cast<int>(state.range(0)));
}

template <class T>
void splitThroughInterleaved(benchmark::State& state) {
  vyx::bench::runSplitThroughInterleaved<T>(state, static_cast<int>(state.range(0)));
}

// FFTW's r2c writes the N/2 + 1 bins of the spectrum.
template <class T>
void realFftw(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Aligned<T> src(n), dst(2 * (n / 2 + 1));
  const auto plan = Fftw<T>::planRealForward(
      n, src.data, reinterpret_cast<typename Fftw<T>::Complex*>(dst.data), kFftwPlanner);
  src.layPattern();
  runFftw<T>(state, plan);
}

void lengths(benchmark::internal::Benchmark* b) {
  for (const int n : {60, 360, 1000, 1009, 1536, 2048, 2187, 44100, 48000}) b->Arg(n);
}

BENCHMARK(interleavedOurs<float>)->Name("dft_c32fc/vyxs")->Apply(lengths);
BENCHMARK(interleavedFftw<float>)->Name("dft_c32fc/fftw")->Apply(lengths);
BENCHMARK(interleavedOurs<double>)->Name("dft_c64fc/vyxs")->Apply(lengths);
BENCHMARK(interleavedFftw<double>)->Name("dft_c64fc/fftw")->Apply(lengths);
BENCHMARK(splitOurs<float>)->Name("dft_c32f/vyxs")->Apply(lengths);
BENCHMARK(splitFftw<float>)->Name("dft_c32f/fftw.split")->Apply(lengths);
BENCHMARK(splitThroughInterleaved<float>)->Name("dft_c32f/fftw.interleave")->Apply(lengths);
BENCHMARK(splitOurs<double>)->Name("dft_c64f/vyxs")->Apply(lengths);
BENCHMARK(splitFftw<double>)->Name("dft_c64f/fftw.split")->Apply(lengths);
BENCHMARK(splitThroughInterleaved<double>)->Name("dft_c64f/fftw.interleave")->Apply(lengths);
BENCHMARK(realOurs<float>)->Name("dft_r32f/vyxs")->Apply(lengths);
BENCHMARK(realFftw<float>)->Name("dft_r32f/fftw")->Apply(lengths);
BENCHMARK(realOurs<double>)->Name("dft_r64f/vyxs")->Apply(lengths);
BENCHMARK(realFftw<double>)->Name("dft_r64f/fftw")->Apply(lengths);

}  // namespace
