// WTFwd_32f and WTInv_32f with 8-tap filters over 65536 samples, against a plain loop of their
// output formulas: y[i] = sum h[k] x[2i - k] forward, w[j] = sum h[k] u[j - k] of the upsampled
// bands inverse (offsets 0, the signal continuing from a delay line of zeros).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "inputs.h"
#include "vyxs.h"

namespace {

// Times a library wavelet transform and a plain scalar loop on equal-sized work, once for the
// forward split and once for the inverse merge. Each case builds its inputs, outputs and filter
// state before the timed loop, so only the transform is measured. Forward and inverse cases run
// independently: the inverse is fed generated bands, not the forward output.
constexpr int kSamples = 65536;
constexpr int kTaps = 8;
const float kLow[kTaps] = {-0.0106f, 0.0329f, 0.0308f, -0.1870f,
                           -0.0280f, 0.6309f, 0.7148f, 0.2304f};
const float kHigh[kTaps] = {-0.2304f, 0.7148f, -0.6309f, -0.0280f,
                            0.1870f,  0.0308f, -0.0329f, -0.0106f};

// The input of every case: n values in [-1, 1).
std::vector<float> signal(std::size_t n) { return vyx::bench::uniformValues<float>(n, 5); }

// Asks for the byte count, then lets Init lay the state out inside the returned vector. The flag
// must match the state type the caller casts to, and the vector must outlive that pointer.
std::vector<Vyx8u> stateMemory(bool forward) {
  int size = 0;
  (forward ? vyxsWTFwdGetSize : vyxsWTInvGetSize)(vyxDataType32f, kTaps, 0, kTaps, 0, &size);
  std::vector<Vyx8u> memory(static_cast<std::size_t>(size));
  (forward ? vyxsWTFwdInit_32f : vyxsWTInvInit_32f)(memory.data(), kLow, kTaps, 0, kHigh, kTaps, 0);
  return memory;
}

void forwardOurs(benchmark::State& state) {
  const auto x = signal(kSamples);
  std::vector<float> low(kSamples / 2), high(kSamples / 2);
  auto memory = stateMemory(true);
  auto* s = reinterpret_cast<VyxsWTFwdState_32f*>(memory.data());
  for (auto _ : state) {
    vyxsWTFwd_32f(x.data(), low.data(), high.data(), kSamples / 2, s);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kSamples);
}

// The signal with its delay line in front, as the loop reads it.
void forwardLoop(benchmark::State& state) {
  auto x = signal(kSamples);
  // The kTaps - 1 zeros stand for the samples before the signal: at i = 0 the window starts at
  // x[7] and its last tap reads x[0].
  x.insert(x.begin(), kTaps - 1, 0.0f);
  std::vector<float> low(kSamples / 2), high(kSamples / 2);
  for (auto _ : state) {
    for (int i = 0; i < kSamples / 2; ++i) {
      const float* window = x.data() + 2 * i + kTaps - 1;
      float l = 0, h = 0;
      for (int k = 0; k < kTaps; ++k) {
        l += kLow[k] * window[-k];
        h += kHigh[k] * window[-k];
      }
      low.data()[i] = l;
      high.data()[i] = h;
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kSamples);
}

void inverseOurs(benchmark::State& state) {
  const auto low = signal(kSamples / 2), high = signal(kSamples / 2);
  std::vector<float> y(kSamples);
  auto memory = stateMemory(false);
  auto* s = reinterpret_cast<VyxsWTInvState_32f*>(memory.data());
  for (auto _ : state) {
    vyxsWTInv_32f(low.data(), high.data(), kSamples / 2, y.data(), s);
    benchmark::ClobberMemory();
  }
  // Counts output samples here, twice the length of each band, so the rate is comparable with the
  // forward cases.
  state.SetItemsProcessed(state.iterations() * kSamples);
}

void inverseLoop(benchmark::State& state) {
  constexpr int kHistory = kTaps / 2;
  auto low = signal(kSamples / 2), high = signal(kSamples / 2);
  low.insert(low.begin(), kHistory, 0.0f);
  high.insert(high.begin(), kHistory, 0.0f);
  std::vector<float> y(kSamples);
  for (auto _ : state) {
    for (int j = 0; j < kSamples; ++j) {
      float sum = 0;
      // Odd positions of the upsampled bands are zero, so only taps with the parity of j
      // contribute. This also keeps j - k even, making the halving exact for negative values: j =
      // 1, k = 7 gives -3, which kHistory shifts to index 1.
      for (int k = j & 1; k < kTaps; k += 2) {
        const int band = (j - k) / 2 + kHistory;
        sum += kLow[k] * low.data()[band] + kHigh[k] * high.data()[band];
      }
      y.data()[j] = sum;
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kSamples);
}

}  // namespace

BENCHMARK(forwardOurs)->Name("WTFwd_32f_8taps/vyxs/65536");
BENCHMARK(forwardLoop)->Name("WTFwd_32f_8taps/loop/65536");
BENCHMARK(inverseOurs)->Name("WTInv_32f_8taps/vyxs/65536");
BENCHMARK(inverseLoop)->Name("WTInv_32f_8taps/loop/65536");
