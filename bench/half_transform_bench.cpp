// The half-precision FFT and DFT objects against the single-precision transform of the same
// length ("single"), forward, out of place: FFT orders 10 to 16, DFT lengths 2000 and 3240. On a
// processor without half-precision arithmetic the half-precision objects take the
// single-precision road, whose goal is at most 1.3 times the single-precision transform.
// The half-precision FFT runs under the flush-to-zero and denormals-are-zero that its Init sets
// for the thread, as a caller's does; its case puts the thread's controls back at its end.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "float_environment.h"
#include "vyxs.h"

namespace {

// n complex values uniform in [-1, 1], as singles and as halves.
std::vector<Vyx32fc> singles(std::int64_t n) {
  std::mt19937 random(1);
  std::uniform_real_distribution<float> value(-1, 1);
  std::vector<Vyx32fc> v(static_cast<std::size_t>(n));
  for (Vyx32fc& x : v) x = {value(random), value(random)};
  return v;
}
std::vector<Vyx16fc> halves(std::int64_t n) {
  const std::vector<Vyx32fc> s = singles(n);
  std::vector<Vyx16fc> h(static_cast<std::size_t>(n));
  vyxsConvert_32f16f(&s[0].re, &h[0].re, static_cast<int>(2 * n), vyxRoundNearest);
  return h;
}

// The memory of one object, allocated by the library (64-byte aligned).
struct Memory {
  Memory(int specBytes, int initBytes, int workBytes)
      : spec(vyxsMalloc_8u(specBytes)),
        init(vyxsMalloc_8u(initBytes > 0 ? initBytes : 1)),
        work(vyxsMalloc_8u(workBytes > 0 ? workBytes : 1)) {}
  ~Memory() {
    vyxsFree(spec);
    vyxsFree(init);
    vyxsFree(work);
  }
  Vyx8u *spec, *init, *work;
};

template <class Size>
Memory sized(Size getSize) {
  int spec = 0, init = 0, work = 0;
  getSize(&spec, &init, &work);
  return {spec, init, work};
}

void fftHalf(benchmark::State& state) {
  // Init sets flush-to-zero and denormals-are-zero for the thread, as it documents: the
  // transform runs so, and the cases after this one as they found the thread.
  const vyx::bench::KeptFloatEnvironment kept;
  const int order = static_cast<int>(state.range(0));
  const Memory m = sized([&](int* s, int* i, int* w) {
    return vyxsFFTGetSize_C_16fc(order, vyxScaleNone, vyxHintDefault, s, i, w);
  });
  VyxsFFTSpec_C_16fc* spec = nullptr;
  vyxsFFTInit_C_16fc(&spec, order, vyxScaleNone, vyxHintDefault, m.spec, m.init);
  const std::vector<Vyx16fc> src = halves(std::int64_t{1} << order);
  std::vector<Vyx16fc> dst(src.size());
  for (auto _ : state) {
    vyxsFFTFwd_CToC_16fc(src.data(), dst.data(), spec, m.work);
    benchmark::ClobberMemory();
  }
}

void fftSingle(benchmark::State& state) {
  const int order = static_cast<int>(state.range(0));
  const Memory m = sized([&](int* s, int* i, int* w) {
    return vyxsFFTGetSize_C_32fc(order, vyxScaleNone, vyxHintDefault, s, i, w);
  });
  VyxsFFTSpec_C_32fc* spec = nullptr;
  vyxsFFTInit_C_32fc(&spec, order, vyxScaleNone, vyxHintDefault, m.spec, m.init);
  const std::vector<Vyx32fc> src = singles(std::int64_t{1} << order);
  std::vector<Vyx32fc> dst(src.size());
  for (auto _ : state) {
    vyxsFFTFwd_CToC_32fc(src.data(), dst.data(), spec, m.work);
    benchmark::ClobberMemory();
  }
}

void dftHalf(benchmark::State& state) {
  const int length = static_cast<int>(state.range(0));
  const Memory m = sized([&](int* s, int* i, int* w) {
    return vyxsDFTGetSize_C_16fc(length, vyxScaleNone, vyxHintDefault, s, i, w);
  });
  vyxsDFTInit_C_16fc(length, vyxScaleNone, vyxHintDefault, m.spec, m.init);
  const auto* spec = reinterpret_cast<const VyxsDFTSpec_C_16fc*>(m.spec);
  const std::vector<Vyx16fc> src = halves(length);
  std::vector<Vyx16fc> dst(src.size());
  for (auto _ : state) {
    vyxsDFTFwd_CToC_16fc(src.data(), dst.data(), spec, m.work);
    benchmark::ClobberMemory();
  }
}

void dftSingle(benchmark::State& state) {
  const int length = static_cast<int>(state.range(0));
  const Memory m = sized([&](int* s, int* i, int* w) {
    return vyxsDFTGetSize_C_32fc(length, vyxScaleNone, vyxHintDefault, s, i, w);
  });
  vyxsDFTInit_C_32fc(length, vyxScaleNone, vyxHintDefault, m.spec, m.init);
  const auto* spec = reinterpret_cast<const VyxsDFTSpec_C_32fc*>(m.spec);
  const std::vector<Vyx32fc> src = singles(length);
  std::vector<Vyx32fc> dst(src.size());
  for (auto _ : state) {
    vyxsDFTFwd_CToC_32fc(src.data(), dst.data(), spec, m.work);
    benchmark::ClobberMemory();
  }
}

void orders(benchmark::internal::Benchmark* b) { b->DenseRange(10, 16, 1); }
void lengths(benchmark::internal::Benchmark* b) { b->Arg(2000)->Arg(3240); }

}  // namespace

BENCHMARK(fftHalf)->Name("FFTFwd_CToC_16fc/vyxs")->Apply(orders);
BENCHMARK(fftSingle)->Name("FFTFwd_CToC_16fc/single")->Apply(orders);
BENCHMARK(dftHalf)->Name("DFTFwd_CToC_16fc/vyxs")->Apply(lengths);
BENCHMARK(dftSingle)->Name("DFTFwd_CToC_16fc/single")->Apply(lengths);
