// The single-rate and multi-rate FIR filters against liquid-dsp, the fixed-ratio resampler
// against soxr, and the single-rate filter against the processor's multiply-add peak:
// FIRSR_32f/peak/T runs as many independent fused multiply-adds, in registers, as the direct filter
// of T taps does over a call, so that its ratio is the fraction of the peak.
#include <benchmark/benchmark.h>
#include <liquid/liquid.h>
#include <soxr.h>

#include <cstdint>
#include <vector>

#include "inputs.h"
#include "multiply_add_peak.h"
#include "vyxs.h"

namespace {

constexpr int kSamples = 8192;

using vyx::bench::uniformValues;

void firOurs(benchmark::State& state) {
  const int taps = static_cast<int>(state.range(0));
  const auto h = uniformValues<float>(static_cast<std::size_t>(taps), 1);
  const auto x = uniformValues<float>(kSamples, 2);
  std::vector<float> y(kSamples), delay(static_cast<std::size_t>(taps));
  int specSize = 0, bufferSize = 0;
  vyxsFIRSRGetSize(taps, vyxDataType32f, &specSize, &bufferSize);
  std::vector<Vyx8u> spec(static_cast<std::size_t>(specSize)),
      buffer(static_cast<std::size_t>(bufferSize));
  auto* s = reinterpret_cast<VyxsFIRSRSpec_32f*>(spec.data());
  vyxsFIRSRInit_32f(h.data(), taps, vyxMethodDirect, s);
  for (auto _ : state) {
    vyxsFIRSR_32f(x.data(), y.data(), kSamples, s, delay.data(), delay.data(), buffer.data());
    benchmark::DoNotOptimize(y.data());
  }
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
// samples, against soxr at its medium quality.
constexpr int kResampleTaps = 64;

void fixedOurs(benchmark::State& state) {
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
    int count = 0;
    vyxsResamplePolyphaseFixed_32f(x.data(), kSamples, y.data(), 1.0f, &time, &count, s);
    benchmark::DoNotOptimize(y.data());
  }
}

void fixedSoxr(benchmark::State& state) {
  const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_MQ, 0);
  soxr_t q = soxr_create(44100, 48000, 1, nullptr, nullptr, &quality, nullptr);
  const auto x = uniformValues<float>(kSamples, 5);
  std::vector<float> y(kSamples * 2);
  for (auto _ : state) {
    std::size_t used = 0, made = 0;
    soxr_process(q, x.data(), kSamples, &used, y.data(), y.size(), &made);
    benchmark::DoNotOptimize(y.data());
  }
  soxr_delete(q);
}

BENCHMARK(firOurs)->Name("FIRSR_32f/vyxs")->Arg(16)->Arg(64)->Arg(512);
BENCHMARK(firLiquid)->Name("FIRSR_32f/liquid")->Arg(16)->Arg(64)->Arg(512);
BENCHMARK(firPeak)->Name("FIRSR_32f/peak")->Arg(64);
BENCHMARK(rateOurs)->Name("FIRMR_32f/vyxs")->Arg(kRateTaps);
BENCHMARK(rateLiquid)->Name("FIRMR_32f/liquid")->Arg(kRateTaps);
BENCHMARK(fixedOurs)->Name("ResamplePolyphaseFixed_32f/vyxs")->Arg(kResampleTaps);
BENCHMARK(fixedSoxr)->Name("ResamplePolyphaseFixed_32f/soxr")->Arg(kResampleTaps);

}  // namespace
