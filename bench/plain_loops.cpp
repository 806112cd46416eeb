#include "plain_loops.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

namespace vyx::bench::loops {

const char* compiledWith() { return "GCC " __VERSION__ " " VYXS_LOOP_FLAGS; }

void firDirect(const float* taps, int tapsLen, const float* history, float* y, std::int64_t len) {
  // 128 outputs a block, as eight rows of 16 that GCC keeps in eight registers: enough chains to
  // cover the latency of two FMA ports. (One array of 128 it keeps in memory.)
  constexpr std::int64_t kRows = 8, kLanes = 16;
  std::int64_t i = 0;
  for (; i + kRows * kLanes <= len; i += kRows * kLanes) {
    float acc[kRows][kLanes] = {};
    for (int k = 0; k < tapsLen; ++k) {
      const float tap = taps[tapsLen - 1 - k];
      const float* x = history + i + k;
      for (std::int64_t r = 0; r < kRows; ++r)
        for (std::int64_t j = 0; j < kLanes; ++j) acc[r][j] += tap * x[r * kLanes + j];
    }
    for (std::int64_t r = 0; r < kRows; ++r)
      for (std::int64_t j = 0; j < kLanes; ++j) y[i + r * kLanes + j] = acc[r][j];
  }
  for (; i < len; ++i) {
    float acc = 0;
    for (int k = 0; k < tapsLen; ++k) acc += taps[tapsLen - 1 - k] * history[i + k];
    y[i] = acc;
  }
}

namespace {

constexpr std::int64_t kRateBlock = 128;

// The length of each of the down streams: every sample of history and block has its place.
std::int64_t streamLength(int tapsLen, int up, int down, std::int64_t iterations) {
  const std::int64_t front = (tapsLen + up - 1) / up;
  return iterations + (front + down - 1) / down;
}

// f of the factor as a constant for 2, 3 and 4, which GCC then splits and interleaves by
// permutes, else f of 0: the factor as given, element by element.
template <class F>
void withFactor(int factor, F&& f) {
  if (factor == 2) return f(std::integral_constant<int, 2>{});
  if (factor == 3) return f(std::integral_constant<int, 3>{});
  if (factor == 4) return f(std::integral_constant<int, 4>{});
  f(std::integral_constant<int, 0>{});
}

// Stream k of the inputs, x at k + down t, at streams + k stride.
template <int kDown>
void splitStreams(const float* x, std::int64_t inputs, float* streams, std::int64_t stride,
                  int down) {
  const int factor = kDown > 0 ? kDown : down;
  const std::int64_t whole = inputs / factor;
  for (std::int64_t t = 0; t < whole; ++t)
    for (int k = 0; k < factor; ++k) streams[k * stride + t] = x[t * factor + k];
  for (int k = 0; k < inputs - whole * factor; ++k)
    streams[k * stride + whole] = x[whole * factor + k];
}

// A block's residues into output order: y[up s + r] = block[r kRateBlock + s].
template <int kUp>
void interleaveResidues(const float* block, float* y, int up) {
  const int factor = kUp > 0 ? kUp : up;
  for (std::int64_t s = 0; s < kRateBlock; ++s)
    for (int r = 0; r < factor; ++r) y[s * factor + r] = block[r * kRateBlock + s];
}

}  // namespace

std::int64_t firMultiRateWork(int tapsLen, int up, int down, std::int64_t iterations) {
  return down * streamLength(tapsLen, up, down, iterations) + up * kRateBlock;
}

void firMultiRate(const float* taps, int tapsLen, int up, int down, const float* history, float* y,
                  std::int64_t iterations, float* work) {
  const int front = (tapsLen + up - 1) / up;
  const std::int64_t inputs = front + iterations * down,
                     stride = streamLength(tapsLen, up, down, iterations);
  withFactor(down, [&](auto known) {
    splitStreams<decltype(known)::value>(history, inputs, work, stride, down);
  });
  float* const block = work + down * stride;
  // As in firDirect: eight rows of 16 outputs in registers, one broadcast tap a step. Tap
  // p + i up reads history[down t + e] with e = front + c - i, which is stream e mod down at
  // t + floor(e / down).
  constexpr std::int64_t kRows = 8, kLanes = 16;
  std::int64_t t = 0;
  for (; t + kRateBlock <= iterations; t += kRateBlock) {
    for (int r = 0; r < up; ++r) {
      const int phase = r * down % up, e = front + r * down / up;
      int stream = e % down;
      std::int64_t at = t + e / down;
      float acc[kRows][kLanes] = {};
      for (int j = phase; j < tapsLen; j += up) {
        const float tap = taps[j];
        const float* x = work + stream * stride + at;
        for (std::int64_t row = 0; row < kRows; ++row)
          for (std::int64_t lane = 0; lane < kLanes; ++lane)
            acc[row][lane] += tap * x[row * kLanes + lane];
        if (stream == 0) {
          stream = down - 1;
          --at;
        } else {
          --stream;
        }
      }
      for (std::int64_t row = 0; row < kRows; ++row)
        for (std::int64_t lane = 0; lane < kLanes; ++lane)
          block[r * kRateBlock + row * kLanes + lane] = acc[row][lane];
    }
    withFactor(
        up, [&](auto known) { interleaveResidues<decltype(known)::value>(block, y + t * up, up); });
  }
  for (; t < iterations; ++t)
    for (int r = 0; r < up; ++r) {
      const int phase = r * down % up;
      const float* x = history + front + t * down + r * down / up;
      float acc = 0;
      for (int j = phase, i = 0; j < tapsLen; j += up, ++i) acc += taps[j] * x[-i];
      y[t * up + r] = acc;
    }
}

namespace {

// One compare-exchange: the smaller value to wire low, the larger to wire high, each kept only
// where a later step or the median reads it.
struct Exchange {
  int low = 0, high = 0;
  bool keepLow = true, keepHigh = true;
};

template <int kMask>
struct Network {
  std::array<Exchange, 64> steps{};
  int count = 0;
};

// Batcher's odd-even merge sort on 16 wires, the samples on the first kMask and +inf above
// them: an exchange that reaches above kMask leaves its wires as they are, so it goes. Then,
// from the last step back, each exchange keeps the outputs that the middle wire depends on.
template <int kMask>
constexpr Network<kMask> medianNetworkOf() {
  constexpr int kWires = 16;
  static_assert(kMask % 2 == 1 && kMask <= kWires);
  Network<kMask> sorting;
  for (int p = 1; p < kWires; p *= 2)
    for (int k = p; k >= 1; k /= 2)
      for (int j = k % p; j + k < kWires; j += 2 * k)
        for (int i = 0; i < k && i + j + k < kWires; ++i)
          if ((i + j) / (2 * p) == (i + j + k) / (2 * p) && i + j + k < kMask)
            sorting.steps[static_cast<std::size_t>(sorting.count++)] = {i + j, i + j + k};
  bool needed[kWires] = {};
  needed[kMask / 2] = true;
  Network<kMask> kept;
  for (int s = sorting.count - 1; s >= 0; --s) {
    Exchange e = sorting.steps[static_cast<std::size_t>(s)];
    e.keepLow = needed[e.low];
    e.keepHigh = needed[e.high];
    if (!e.keepLow && !e.keepHigh) continue;
    needed[e.low] = needed[e.high] = true;
    kept.steps[static_cast<std::size_t>(kept.count++)] = e;
  }
  std::reverse(kept.steps.begin(), kept.steps.begin() + kept.count);
  return kept;
}

template <Exchange kStep>
void exchange(float* w) {
  const float a = w[kStep.low], b = w[kStep.high];
  if constexpr (kStep.keepLow) w[kStep.low] = b < a ? b : a;
  if constexpr (kStep.keepHigh) w[kStep.high] = a < b ? b : a;
}

template <int kMask>
void medianNetworkOf(const float* history, float* y, std::int64_t len) {
  static constexpr Network<kMask> kNetwork = medianNetworkOf<kMask>();
  for (std::int64_t i = 0; i < len; ++i) {
    float w[static_cast<std::size_t>(kMask)];
    for (int j = 0; j < kMask; ++j) w[j] = history[i + j];
    [&]<std::size_t... s>(std::index_sequence<s...>) { (exchange<kNetwork.steps[s]>(w), ...); }
    (std::make_index_sequence<static_cast<std::size_t>(kNetwork.count)>{});
    y[i] = w[kMask / 2];
  }
}

}  // namespace

void medianNetwork(const float* history, float* y, std::int64_t len, int mask) {
  switch (mask) {
    case 3:
      return medianNetworkOf<3>(history, y, len);
    case 5:
      return medianNetworkOf<5>(history, y, len);
    case 7:
      return medianNetworkOf<7>(history, y, len);
    default:
      return medianNetworkOf<9>(history, y, len);
  }
}

void medianSortedWindow(const float* history, float* y, std::int64_t len, int mask, float* work) {
  float* const end = work + mask;
  std::copy(history, history + mask, work);
  std::sort(work, end);
  y[0] = work[mask / 2];
  for (std::int64_t i = 1; i < len; ++i) {
    const float out = history[i - 1], in = history[i + mask - 1];
    float* const at = std::lower_bound(work, end, out);
    if (in < out) {
      float* const to = std::upper_bound(work, at, in);
      std::memmove(to + 1, to, static_cast<std::size_t>(at - to) * sizeof(float));
      *to = in;
    } else {
      float* const to = std::lower_bound(at + 1, end, in);
      std::memmove(at, at + 1, static_cast<std::size_t>(to - at - 1) * sizeof(float));
      to[-1] = in;
    }
    y[i] = work[mask / 2];
  }
}

namespace {

constexpr std::int64_t kChainLanes = 16 * 8;

template <class Term>
float sumOverChains(std::int64_t len, Term term) {
  float acc[kChainLanes] = {};
  std::int64_t i = 0;
  for (; i + kChainLanes <= len; i += kChainLanes)
    for (std::int64_t j = 0; j < kChainLanes; ++j) acc[j] += term(i + j);
  float rest = 0;
  for (; i < len; ++i) rest += term(i);
  for (std::int64_t width = kChainLanes / 2; width >= 1; width /= 2)
    for (std::int64_t j = 0; j < width; ++j) acc[j] += acc[j + width];
  return acc[0] + rest;
}

}  // namespace

float sumEightChains(const float* x, std::int64_t len) {
  return sumOverChains(len, [x](std::int64_t i) { return x[i]; });
}

float dotEightChains(const float* x, const float* y, std::int64_t len) {
  return sumOverChains(len, [x, y](std::int64_t i) { return x[i] * y[i]; });
}

template <class T>
void interleave(const T* re, const T* im, T* c, std::int64_t len) {
  for (std::int64_t i = 0; i < len; ++i) {
    c[2 * i] = re[i];
    c[2 * i + 1] = im[i];
  }
}

template <class T>
void deinterleave(const T* c, T* re, T* im, std::int64_t len) {
  for (std::int64_t i = 0; i < len; ++i) {
    re[i] = c[2 * i];
    im[i] = c[2 * i + 1];
  }
}

template <class T>
void makhoulReorder(const T* x, T* v, std::int64_t len) {
  const std::int64_t even = (len + 1) / 2;
  for (std::int64_t n = 0; n < even; ++n) v[n] = x[2 * n];
  for (std::int64_t n = 0; n < len / 2; ++n) v[len - 1 - n] = x[2 * n + 1];
}

template <class T>
void makhoulTwiddle(const T* spectrum, const T* cosSin, T* dst, std::int64_t len) {
  dst[0] = 2 * spectrum[0];
  const std::int64_t pairs = (len - 1) / 2;
  for (std::int64_t k = 1; k <= pairs; ++k) {
    const T a = spectrum[2 * k], b = spectrum[2 * k + 1], c = cosSin[2 * k], s = cosSin[2 * k + 1];
    dst[k] = 2 * (c * a + s * b);
    dst[len - k] = 2 * (s * a - c * b);
  }
  if (len % 2 == 0 && len > 1) {
    const std::int64_t k = len / 2;
    dst[k] = 2 * (cosSin[2 * k] * spectrum[2 * k] + cosSin[2 * k + 1] * spectrum[2 * k + 1]);
  }
}

template void interleave(const float*, const float*, float*, std::int64_t);
template void interleave(const double*, const double*, double*, std::int64_t);
template void deinterleave(const float*, float*, float*, std::int64_t);
template void deinterleave(const double*, double*, double*, std::int64_t);
template void makhoulReorder(const float*, float*, std::int64_t);
template void makhoulReorder(const double*, double*, std::int64_t);
template void makhoulTwiddle(const float*, const float*, float*, std::int64_t);
template void makhoulTwiddle(const double*, const double*, double*, std::int64_t);

}  // namespace vyx::bench::loops
