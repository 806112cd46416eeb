// IIR filtering of single precision data against liquid-dsp and a plain transposed direct
// form II loop: cascades of 1 and 4 biquads (IIR_32f) and one filter of order 4 (IIR_32f_Order),
// 8192 samples a call.
#include <benchmark/benchmark.h>
#include <liquid/liquid.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "inputs.h"
#include "vyxs.h"

namespace {

constexpr int kSamples = 8192;

// The input of every case: kSamples values in [-1, 1).
std::vector<float> signal() { return vyx::bench::uniformValues<float>(kSamples, 11); }

// Stable sections b0 b1 b2 a0 a1 a2: poles at radius 0.9, spread in angle.
std::vector<float> sections(int count) {
  std::vector<float> taps;
  for (int s = 0; s < count; ++s) {
    const float angle = 0.3f + 0.5f * static_cast<float>(s);
    // A pole pair at radius r and angles +-angle gives the denominator 1 - 2 r cos(angle) z^-1 +
    // r^2 z^-2, hence 0.81 for a2. Section 0, at 0.3 radians, gets a1 of about -1.72. The radius
    // must stay below 1 or the output grows without bound.
    const float a1 = -2 * 0.9f * std::cos(angle), a2 = 0.81f;
    // a0 is 1, which the plain loops rely on: they never read it or divide by it.
    for (float t : {0.2f, 0.3f, 0.2f, 1.0f, a1, a2}) taps.push_back(t);
  }
  return taps;
}

// The order-4 filter of two such sections multiplied out: b0..b4, a0..a4.
std::vector<float> order4() {
  const std::vector<float> s = sections(2);
  std::vector<float> taps(10, 0.0f);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // Polynomial product: each pair of coefficients adds to the power i + j, and the second
      // section starts at index 6. b2, for one, is 0.2 * 0.2 + 0.3 * 0.3 + 0.2 * 0.2 = 0.17. The
      // denominators multiply the same way into taps[5] onwards, where a0 stays 1 * 1.
      taps[static_cast<std::size_t>(i + j)] +=
          s[static_cast<std::size_t>(i)] * s[static_cast<std::size_t>(6 + j)];
      taps[static_cast<std::size_t>(5 + i + j)] +=
          s[static_cast<std::size_t>(3 + i)] * s[static_cast<std::size_t>(9 + j)];
    }
  return taps;
}

void cascadeOurs(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::vector<float> taps = sections(count), x = signal();
  std::vector<float> y(kSamples);
  int bytes = 0;
  vyxsIIRGetStateSize_BiQuad_32f(count, &bytes);
  // Init builds the filter in this memory, so the buffer has to outlive the timed loop.
  std::vector<Vyx8u> buffer(static_cast<std::size_t>(bytes));
  VyxsIIRState_32f* filter = nullptr;
  vyxsIIRInit_BiQuad_32f(&filter, taps.data(), count, nullptr, buffer.data());
  for (auto _ : state) {
    vyxsIIR_32f(x.data(), y.data(), kSamples, filter);
    benchmark::DoNotOptimize(y.data());
  }
}

void orderOurs(benchmark::State& state) {
  const std::vector<float> taps = order4(), x = signal();
  std::vector<float> y(kSamples);
  int bytes = 0;
  vyxsIIRGetStateSize_32f(4, &bytes);
  std::vector<Vyx8u> buffer(static_cast<std::size_t>(bytes));
  VyxsIIRState_32f* filter = nullptr;
  vyxsIIRInit_32f(&filter, taps.data(), 4, nullptr, buffer.data());
  for (auto _ : state) {
    vyxsIIR_32f(x.data(), y.data(), kSamples, filter);
    benchmark::DoNotOptimize(y.data());
  }
}

void cascadeLiquid(benchmark::State& state) {
  const unsigned count = static_cast<unsigned>(state.range(0));
  std::vector<float> taps = sections(static_cast<int>(count)), x = signal();
  std::vector<float> b, a, y(kSamples);
  for (unsigned s = 0; s < count; ++s)
    for (unsigned k = 0; k < 3; ++k) {
      // liquid takes numerators and denominators in separate arrays, three a section, so the
      // six-value groups are split: section 1 gives taps 6 to 8 to b and 9 to 11 to a.
      b.push_back(taps[6 * s + k]);
      a.push_back(taps[6 * s + 3 + k]);
    }
  iirfilt_rrrf filter = iirfilt_rrrf_create_sos(b.data(), a.data(), count);
  for (auto _ : state) {
    iirfilt_rrrf_execute_block(filter, x.data(), kSamples, y.data());
    benchmark::DoNotOptimize(y.data());
  }
  iirfilt_rrrf_destroy(filter);
}

void orderLiquid(benchmark::State& state) {
  std::vector<float> taps = order4(), x = signal(), y(kSamples);
  // Five coefficients a side, one more than the order; the denominator begins at taps[5].
  iirfilt_rrrf filter = iirfilt_rrrf_create(taps.data(), 5, taps.data() + 5, 5);
  for (auto _ : state) {
    iirfilt_rrrf_execute_block(filter, x.data(), kSamples, y.data());
    benchmark::DoNotOptimize(y.data());
  }
  iirfilt_rrrf_destroy(filter);
}

// The plain loop: one sample through every section in transposed direct form II.
void cascadeLoop(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::vector<float> taps = sections(count), x = signal();
  // Two delay values a section, zero at first. They live outside the timed loop, so each pass
  // filters on from the state that the last one left.
  std::vector<float> y(kSamples), line(static_cast<std::size_t>(2 * count));
  for (auto _ : state) {
    for (int t = 0; t < kSamples; ++t) {
      float u = x[static_cast<std::size_t>(t)];
      for (int s = 0; s < count; ++s) {
        const float* c = &taps[static_cast<std::size_t>(6 * s)];
        float* d = &line[static_cast<std::size_t>(2 * s)];
        const float out = c[0] * u + d[0];
        // The order matters: out needs the old d[0], and d[0] needs the old d[1], so d[1] is
        // written last. With section 0 and an impulse of 1 from rest, out is 0.2, d[0] becomes 0.3
        // + 1.72 * 0.2, about 0.644, and that is the next output.
        d[0] = c[1] * u - c[4] * out + d[1];
        d[1] = c[2] * u - c[5] * out;
        u = out;
      }
      y[static_cast<std::size_t>(t)] = u;
    }
    benchmark::DoNotOptimize(y.data());
  }
}

void orderLoop(benchmark::State& state) {
  const std::vector<float> taps = order4(), x = signal();
  // One element more than the four delays: d[4] is never written and stays 0, so the last step of
  // the update, k = 3, needs no case of its own.
  std::vector<float> y(kSamples), d(5, 0.0f);
  for (auto _ : state) {
    for (int t = 0; t < kSamples; ++t) {
      const float in = x[static_cast<std::size_t>(t)];
      const float out = taps[0] * in + d[0];
      // Runs upward so that each d[k + 1] is still the value from the previous sample when d[k]
      // takes it in.
      for (std::size_t k = 0; k < 4; ++k) d[k] = taps[k + 1] * in - taps[6 + k] * out + d[k + 1];
      y[static_cast<std::size_t>(t)] = out;
    }
    benchmark::DoNotOptimize(y.data());
  }
}

}  // namespace

BENCHMARK(cascadeOurs)->Name("IIR_32f/vyxs")->Arg(1)->Arg(4);
BENCHMARK(cascadeLiquid)->Name("IIR_32f/liquid")->Arg(1)->Arg(4);
BENCHMARK(cascadeLoop)->Name("IIR_32f/loop")->Arg(1)->Arg(4);
// The order cases do not read this argument: the order is fixed in their code, and the 4 only
// shows in the benchmark's name. In the cascade cases it is the number of biquads.
BENCHMARK(orderOurs)->Name("IIR_32f_Order/vyxs")->Arg(4);
BENCHMARK(orderLiquid)->Name("IIR_32f_Order/liquid")->Arg(4);
BENCHMARK(orderLoop)->Name("IIR_32f_Order/loop")->Arg(4);
