// The single-rate FIR filter, direct and by FFT, against a plain loop (plain_loops.h) and both
// of liquid-dsp's filters, firfilt and fftfilt (the table reads the faster as "liquid"), and the
// direct one against the processor's multiply-add peak: FIRSR_32f/peak/T runs as many
// independent fused multiply-adds, in registers, as the direct filter of T taps does over a call,
// so that its ratio is the fraction of the peak. The multi-rate filter against liquid-dsp and a
// polyphase loop, the fixed-ratio resampler against soxr, the arbitrary-ratio resampler and
// SampleDown against plain loops of their formulas.
#include <benchmark/benchmark.h>
#include <liquid/liquid.h>
#include <soxr.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "inputs.h"
#include "multiply_add_peak.h"
#include "plain_loops.h"
#include "vyxs.h"

namespace {

constexpr int kSamples = 8192;

using vyx::bench::uniformValues;

void firOurs(benchmark::State& state, VyxsComputeMethod method) {
  const int taps = static_cast<int>(state.range(0));
  const auto h = uniformValues<float>(static_cast<std::size_t>(taps), 1);
  const auto x = uniformValues<float>(kSamples, 2);
  std::vector<float> y(kSamples), delay(static_cast<std::size_t>(taps));
  int specSize = 0, bufferSize = 0;
  vyxsFIRSRGetSize(taps, vyxDataType32f, &specSize, &bufferSize);
  std::vector<Vyx8u> spec(static_cast<std::size_t>(specSize)),
      buffer(static_cast<std::size_t>(bufferSize));
  auto* s = reinterpret_cast<VyxsFIRSRSpec_32f*>(spec.data());
  vyxsFIRSRInit_32f(h.data(), taps, method, s);
  for (auto _ : state) {
    vyxsFIRSR_32f(x.data(), y.data(), kSamples, s, delay.data(), delay.data(), buffer.data());
    benchmark::DoNotOptimize(y.data());
  }
}

// The loop over the block behind the taps - 1 samples of history, which then move to the front.
void firLoop(benchmark::State& state) {
  const int taps = static_cast<int>(state.range(0));
  const auto h = uniformValues<float>(static_cast<std::size_t>(taps), 1);
  const auto x = uniformValues<float>(kSamples, 2);
  std::vector<float> history(static_cast<std::size_t>(taps - 1)), y(kSamples);
  history.insert(history.end(), x.begin(), x.end());
  for (auto _ : state) {
    vyx::bench::loops::firDirect(h.data(), taps, history.data(), y.data(), kSamples);
    std::memmove(history.data(), history.data() + kSamples,
                 static_cast<std::size_t>(taps - 1) * sizeof(float));
    benchmark::DoNotOptimize(y.data());
  }
}

// liquid's fftfilt takes blocks of n >= T - 1 samples through FFTs of 2n points. Its fastest
// power of two from 32 to 8192, measured on an AMD Zen 3, was the smallest from 64 that holds
// the taps; so it runs at that.
void firLiquidFft(benchmark::State& state) {
  const auto taps = static_cast<unsigned>(state.range(0));
  auto h = uniformValues<float>(taps, 1);
  auto x = uniformValues<float>(kSamples, 2);
  std::vector<float> y(kSamples);
  unsigned block = 64;
  while (block < taps) block *= 2;
  fftfilt_rrrf q = fftfilt_rrrf_create(h.data(), taps, block);
  for (auto _ : state) {
    for (unsigned i = 0; i < kSamples; i += block) fftfilt_rrrf_execute(q, &x[i], &y[i]);
    benchmark::DoNotOptimize(y.data());
  }
  fftfilt_rrrf_destroy(q);
}

void firLiquid(benchmark::State& state) {
  const auto taps = static_cast<unsigned>(state.range(0));
  auto h = uniformValues<float>(taps, 1);
  auto x = uniformValues<float>(kSamples, 2);
  std::vector<float> y(kSamples);
  firfilt_rrrf q = firfilt_rrrf_create(h.data(), taps);
  for (auto _ : state) {
    firfilt_rrrf_execute_block(q, x.data(), kSamples, y.data());
    benchmark::DoNotOptimize(y.data());
  }
  firfilt_rrrf_destroy(q);
}

// kSamples * T fused multiply-adds on 16-lane vectors.
void firPeak(benchmark::State& state) {
  vyx::bench::multiplyAddPeak(state, kSamples * state.range(0) / 16 / vyx::bench::kPeakChains);
}

// The multi-rate filter at 3:2 with 72 taps (24 a phase), over 8192 input samples.
constexpr unsigned kUp = 3, kDown = 2, kSemiLength = 12, kRateTaps = 2 * kUp * kSemiLength;

void rateOurs(benchmark::State& state) {
  const auto h = uniformValues<float>(kRateTaps, 3);
  const auto x = uniformValues<float>(kSamples, 4);
  const int iterations = kSamples / kDown;
  std::vector<float> y(static_cast<std::size_t>(iterations) * kUp);
  int specSize = 0, bufferSize = 0;
  vyxsFIRMRGetSize(kRateTaps, kUp, kDown, vyxDataType32f, &specSize, &bufferSize);
  std::vector<Vyx8u> spec(static_cast<std::size_t>(specSize)),
      buffer(static_cast<std::size_t>(bufferSize));
  auto* s = reinterpret_cast<VyxsFIRMRSpec_32f*>(spec.data());
  vyxsFIRMRInit_32f(h.data(), kRateTaps, kUp, 0, kDown, 0, s);
  std::vector<float> delay(kRateTaps);
  for (auto _ : state) {
    vyxsFIRMR_32f(x.data(), y.data(), iterations, s, delay.data(), delay.data(), buffer.data());
    benchmark::DoNotOptimize(y.data());
  }
}

// The polyphase loop over the block behind its delay line of ceil(T / up) samples, which then
// move to the front.
void rateLoop(benchmark::State& state) {
  const auto h = uniformValues<float>(kRateTaps, 3);
  const auto x = uniformValues<float>(kSamples, 4);
  const std::int64_t iterations = kSamples / kDown;
  const auto front = static_cast<std::size_t>((kRateTaps + kUp - 1) / kUp);
  std::vector<float> history(front), y(static_cast<std::size_t>(iterations) * kUp),
      work(static_cast<std::size_t>(
          vyx::bench::loops::firMultiRateWork(kRateTaps, kUp, kDown, iterations)));
  history.insert(history.end(), x.begin(), x.end());
  for (auto _ : state) {
    vyx::bench::loops::firMultiRate(h.data(), kRateTaps, kUp, kDown, history.data(), y.data(),
                                    iterations, work.data());
    std::memmove(history.data(), history.data() + kSamples, front * sizeof(float));
    benchmark::DoNotOptimize(y.data());
  }
}

void rateLiquid(benchmark::State& state) {
  auto h = uniformValues<float>(kRateTaps, 3);
  auto x = uniformValues<float>(kSamples, 4);
  std::vector<float> y(kSamples / kDown * kUp);
  rresamp_rrrf q = rresamp_rrrf_create(kUp, kDown, kSemiLength, h.data());
  for (auto _ : state) {
    rresamp_rrrf_execute_block(q, x.data(), kSamples / kDown, y.data());
    benchmark::DoNotOptimize(y.data());
  }
  rresamp_rrrf_destroy(q);
}

// The fixed-ratio resampler from 44100 to 48000 with 64 taps a phase, over 8192 input
// samples, against soxr at its medium quality: in one call (the row's size is the taps), or
// as a stream of short calls, as audio arrives (the row's size is the block of 256 or 512
// samples), each call going on from the time the last one left, and soxr fed the same blocks.
constexpr int kResampleTaps = 64;

int resampleBlock(const benchmark::State& state, bool blocks) {
  return blocks ? static_cast<int>(state.range(0)) : kSamples;
}

void fixedOurs(benchmark::State& state, bool blocks) {
  const int block = resampleBlock(state, blocks);
  int size = 0, rounded = 0, height = 0;
  vyxsResamplePolyphaseFixedGetSize_32f(44100, 48000, kResampleTaps, &size, &rounded, &height,
                                        vyxHintDefault);
  std::vector<Vyx8u> memory(static_cast<std::size_t>(size));
  auto* s = reinterpret_cast<VyxsResamplePolyphaseFixedState_32f*>(memory.data());
  vyxsResamplePolyphaseFixedInit_32f(44100, 48000, kResampleTaps, 0.9f, 8.0f, s, vyxHintDefault);
  const auto x = uniformValues<float>(static_cast<std::size_t>(kSamples + rounded + 2), 5);
  std::vector<float> y(kSamples * 2);
  for (auto _ : state) {
    double time = rounded / 2;
    int made = 0;
    for (int i = 0; i < kSamples; i += block) {
      int count = 0;
      vyxsResamplePolyphaseFixed_32f(x.data(), block, y.data() + made, 1.0f, &time, &count, s);
      made += count;
    }
    benchmark::DoNotOptimize(y.data());
  }
}

void fixedSoxr(benchmark::State& state, bool blocks) {
  const auto block = static_cast<std::size_t>(resampleBlock(state, blocks));
  const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_MQ, 0);
  soxr_t q = soxr_create(44100, 48000, 1, nullptr, nullptr, &quality, nullptr);
  const auto x = uniformValues<float>(kSamples, 5);
  std::vector<float> y(kSamples * 2);
  for (auto _ : state) {
    std::size_t made = 0;
    for (std::size_t i = 0; i < kSamples; i += block) {
      std::size_t used = 0, count = 0;
      soxr_process(q, x.data() + i, block, &used, y.data() + made, y.size() - made, &count);
      made += count;
    }
    benchmark::DoNotOptimize(y.data());
  }
  soxr_delete(q);
}

// The arbitrary-ratio resampler from 44100 to 48000 with a window of 64 input samples at 128
// table entries to a sample, over 8192 input samples, against a plain loop of its formula
// (one output at a time, one product at a time) over the same table.
constexpr float kArbitraryWindow = 64;
constexpr int kArbitrarySteps = 128;
constexpr double kArbitraryFactor = 48000.0 / 44100.0;

struct ArbitraryTable {
  std::vector<Vyx8u> memory;
  const VyxsResamplePolyphaseState_32f* state;
  const float* table;
  int filterLen;
  std::vector<float> x;
  ArbitraryTable() {
    int size = 0;
    vyxsResamplePolyphaseGetSize_32f(kArbitraryWindow, kArbitrarySteps, &size, vyxHintDefault);
    memory.resize(static_cast<std::size_t>(size));
    auto* s = reinterpret_cast<VyxsResamplePolyphaseState_32f*>(memory.data());
    vyxsResamplePolyphaseInit_32f(kArbitraryWindow, kArbitrarySteps, 0.95f, 9.0f, s,
                                  vyxHintDefault);
    state = s;
    table = reinterpret_cast<const float*>(memory.data() + 40);  // after the 40-byte record
    std::memcpy(&filterLen, memory.data() + 4, sizeof filterLen);
    x = uniformValues<float>(static_cast<std::size_t>(kSamples + 2 * kMargin), 6);
  }
  static constexpr int kMargin = 40;
};

void arbitraryOurs(benchmark::State& state) {
  const ArbitraryTable a;
  std::vector<float> y(kSamples * 2);
  for (auto _ : state) {
    double time = ArbitraryTable::kMargin;
    int count = 0;
    vyxsResamplePolyphase_32f(a.x.data(), kSamples, y.data(), kArbitraryFactor, 1.0f, &time, &count,
                              a.state);
    benchmark::DoNotOptimize(y.data());
  }
}

void arbitraryLoop(benchmark::State& state) {
  const ArbitraryTable a;
  std::vector<float> y(kSamples * 2);
  const float* F = a.table;
  const std::int64_t nStep = kArbitrarySteps;
  for (auto _ : state) {
    double t = ArbitraryTable::kMargin;
    const double end = kSamples + ArbitraryTable::kMargin, step = 1 / kArbitraryFactor;
    std::size_t n = 0;
    for (; t < end; t += step, ++n) {
      const double below = std::floor(t), f = t - below;
      const auto i = static_cast<std::int64_t>(below);
      double sum = 0;
      for (int side = 0; side < 2; ++side) {
        const double q = static_cast<double>(nStep) * (side == 0 ? f : 1 - f);
        auto j = static_cast<std::int64_t>(q + 1e-5);
        const double d = q - static_cast<double>(j);
        for (std::int64_t m = 0; j < a.filterLen; ++m, j += nStep)
          sum += ((1 - d) * static_cast<double>(F[j]) + d * static_cast<double>(F[j + 1])) *
                 static_cast<double>(a.x[static_cast<std::size_t>(side == 0 ? i - m : i + 1 + m)]);
      }
      y[n] = static_cast<float>(sum);
    }
    benchmark::DoNotOptimize(y.data());
  }
}

// SampleDown of 8192 samples of 2 and 16 bytes, against a plain loop of its rule: at factors 2
// and 3, at the largest factor kept by loads and the first kept by gathers (16 and 17 for 2
// bytes, 3 and 4 for 16), and at 12, 13 and 16.
template <class E>
void sampleDownOurs(benchmark::State& state,
                    VyxStatus (*down)(const E*, int, E*, int*, int, int*)) {
  const int factor = static_cast<int>(state.range(0));
  const std::vector<E> x(kSamples);
  std::vector<E> y(kSamples);
  for (auto _ : state) {
    int count = 0, phase = 0;
    down(x.data(), kSamples, y.data(), &count, factor, &phase);
    benchmark::DoNotOptimize(y.data());
  }
}

template <class E>
void sampleDownLoop(benchmark::State& state, E) {
  const auto factor = static_cast<std::size_t>(state.range(0));
  const std::vector<E> x(kSamples);
  std::vector<E> y(kSamples);
  for (auto _ : state) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < kSamples; i += factor) y[n++] = x[i];
    benchmark::DoNotOptimize(y.data());
  }
}

BENCHMARK_CAPTURE(firOurs, direct, vyxMethodDirect)
    ->Name("FIRSR_32f/vyxs")
    ->Arg(16)
    ->Arg(64)
    ->Arg(512);
BENCHMARK(firLoop)->Name("FIRSR_32f/loop")->Arg(16)->Arg(64)->Arg(512);
BENCHMARK(firLiquid)->Name("FIRSR_32f/liquid.firfilt")->Arg(16)->Arg(64)->Arg(512);
BENCHMARK(firLiquidFft)->Name("FIRSR_32f/liquid.fftfilt")->Arg(16)->Arg(64)->Arg(512);
BENCHMARK(firPeak)->Name("FIRSR_32f/peak")->Arg(64);
BENCHMARK_CAPTURE(firOurs, fft, vyxMethodFFT)->Name("FIRSR_32f_fft/vyxs")->Arg(64)->Arg(512);
BENCHMARK(firLoop)->Name("FIRSR_32f_fft/loop")->Arg(64)->Arg(512);
BENCHMARK(firLiquidFft)->Name("FIRSR_32f_fft/liquid.fftfilt")->Arg(64)->Arg(512);
BENCHMARK(rateOurs)->Name("FIRMR_32f/vyxs")->Arg(kRateTaps);
BENCHMARK(rateLoop)->Name("FIRMR_32f/loop")->Arg(kRateTaps);
BENCHMARK(rateLiquid)->Name("FIRMR_32f/liquid")->Arg(kRateTaps);
BENCHMARK_CAPTURE(fixedOurs, call, false)
    ->Name("ResamplePolyphaseFixed_32f/vyxs")
    ->Arg(kResampleTaps);
BENCHMARK_CAPTURE(fixedSoxr, call, false)
    ->Name("ResamplePolyphaseFixed_32f/soxr")
    ->Arg(kResampleTaps);
BENCHMARK_CAPTURE(fixedOurs, blocks, true)
    ->Name("ResamplePolyphaseFixed_32f_blocks/vyxs")
    ->Arg(256)
    ->Arg(512);
BENCHMARK_CAPTURE(fixedSoxr, blocks, true)
    ->Name("ResamplePolyphaseFixed_32f_blocks/soxr")
    ->Arg(256)
    ->Arg(512);
BENCHMARK(arbitraryOurs)->Name("ResamplePolyphase_32f/vyxs")->Arg(64);
BENCHMARK(arbitraryLoop)->Name("ResamplePolyphase_32f/loop")->Arg(64);
BENCHMARK_CAPTURE(sampleDownOurs, 16s, vyxsSampleDown_16s)
    ->Name("SampleDown_16s/vyxs")
    ->ArgsProduct({{2, 3, 12, 13, 16, 17}});
BENCHMARK_CAPTURE(sampleDownLoop, 16s, Vyx16s{})
    ->Name("SampleDown_16s/loop")
    ->ArgsProduct({{2, 3, 12, 13, 16, 17}});
BENCHMARK_CAPTURE(sampleDownOurs, 64fc, vyxsSampleDown_64fc)
    ->Name("SampleDown_64fc/vyxs")
    ->ArgsProduct({{2, 3, 4, 16}});
BENCHMARK_CAPTURE(sampleDownLoop, 64fc, Vyx64fc{})
    ->Name("SampleDown_64fc/loop")
    ->ArgsProduct({{2, 3, 4, 16}});

}  // namespace
