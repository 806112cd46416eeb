// Real filters of orders 1 to 8 in groups of L outputs (one vector), computed from the N
// outputs before the group and the group's own feed-forward sums.
//
// With w(t) = sum_k b(k) x(t-k) and y(t) = w(t) - sum_k a(k) y(t-k):
//   y(g+j) = sum_{i<=j} h(j-i) w(g+i) + sum_{k<N} c(k,j) y(g-1-k),   j = 0 .. L-1,
// where h is the impulse response of the recursion and c(k, .) its response to a unit y(g-1-k),
// both formed in long double and rounded once. Groups start N samples after every reset of the
// line and follow each other without gaps, so every output is computed the same way however
// the stream is cut into calls: a call that ends inside a group keeps the group's inputs, and
// the next call recomputes the group from its start. The first N samples after a reset run the
// one-sample recursion on the delay line, so a line given to Init or set later takes effect.
// After every call the transposed line is rebuilt from the last N inputs and outputs.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "iir/state.h"
#include "simd/ops.h"

namespace vyx::iir {

inline constexpr std::int64_t kGroupOrders = 8;

template <std::floating_point T>
inline constexpr std::int64_t kGroupLanes = simd::kLanes<T>;

// Table: L zeros, h(0) .. h(L-1), L zeros; then c(k, 0 .. L-1) for k < N. Histories: N + L
// inputs and outputs, the group's N predecessors first. Counters: the phase in the group and
// the samples run since the reset while fewer than N.
template <std::floating_point T>
constexpr std::int64_t groupValues(std::int64_t n) {
  return groupTableValues<T>(n);
}

template <std::floating_point T>
struct Groups {
  T* table;
  T* inputs;
  T* outputs;
  T* counters;  // phase, warm-up count (small integers, exact in T)
};

template <std::floating_point T>
Groups<T> groupsAt(void* memory, std::int64_t n) {
  T* base = static_cast<T*>(memory);
  const std::int64_t L = kGroupLanes<T>;
  return {base, base + (3 + n) * L, base + (3 + n) * L + n + L, base + (3 + n) * L + 2 * (n + L)};
}

template <std::floating_point T>
void buildGroups(const T* taps, std::int64_t n, Groups<T> g) {
  const std::int64_t L = kGroupLanes<T>;
  const auto respond = [&](std::int64_t k, T* row) {
    // The recursion without input from a unit y(g-1-k) (k < 0: a unit w(g)).
    long double past[kGroupOrders + kGroupLanes<double> + 16] = {};
    const std::int64_t origin = n;
    if (k >= 0) past[origin - 1 - k] = 1;
    for (std::int64_t j = 0; j < L; ++j) {
      long double y = k < 0 && j == 0 ? 1.0L : 0.0L;
      for (std::int64_t m = 1; m <= n; ++m)
        y -= static_cast<long double>(taps[n + m]) * past[origin + j - m];
      past[origin + j] = y;
      row[j] = static_cast<T>(y);
    }
  };
  for (std::int64_t k = 0; k < 3 * L; ++k) g.table[k] = 0;
  respond(-1, g.table + L);
  for (std::int64_t k = 0; k < n; ++k) respond(k, g.table + (3 + k) * L);
  g.counters[0] = g.counters[1] = 0;
}

// sum_{i<known} w(i) h(j-i) over the lanes j, in four chains (i mod 4) added pairwise, so that
// the sum of a whole group is not one chain of L steps. Lanes below known get the same value
// whatever known is: the terms left out have the coefficient 0.
template <std::floating_point T>
simd::Vec<T> feedForwardResponse(const T* w, std::int64_t known, const T* table) {
  using V = simd::Vec<T>;
  constexpr std::int64_t L = kGroupLanes<T>;
  V chains[4] = {simd::broadcast(T{0}), simd::broadcast(T{0}), simd::broadcast(T{0}),
                 simd::broadcast(T{0})};
  for (std::int64_t i = 0; i < known; ++i)
    chains[i % 4] = simd::mulAdd(simd::broadcast(w[i]), simd::load(table + L - i), chains[i % 4]);
  return (chains[0] + chains[1]) + (chains[2] + chains[3]);
}

// Outputs phase .. phase+count-1 of the current group; the group's inputs up to them are in the
// history already.
template <std::floating_point T>
void groupOutputs(const T* taps, std::int64_t n, Groups<T> g, std::int64_t phase,
                  std::int64_t count, T* out) {
  using V = simd::Vec<T>;
  const std::int64_t L = kGroupLanes<T>;
  alignas(64) T w[kGroupLanes<T>];
  alignas(64) T y[kGroupLanes<T>];
  const std::int64_t known = phase + count;
  for (std::int64_t i = 0; i < known; ++i) {
    T sum = taps[0] * g.inputs[n + i];
    for (std::int64_t k = 1; k <= n; ++k) sum = sum + taps[k] * g.inputs[n + i - k];
    w[i] = sum;
  }
  V v = feedForwardResponse(w, known, g.table);
  for (std::int64_t k = 0; k < n; ++k)
    v = simd::mulAdd(simd::broadcast(g.outputs[n - 1 - k]), simd::load(g.table + (3 + k) * L), v);
  simd::store(y, v);
  for (std::int64_t j = phase; j < known; ++j) {
    g.outputs[n + j] = y[j];
    out[j - phase] = y[j];
  }
}

// Whole groups while the call has them, from the start of a group: the same values as
// groupOutputs, with the feed-forward sums in vectors. The group's inputs are copied to the
// history before its outputs are stored, so in and out may be one array; the previous group's
// last n outputs are read from its place in the output history.
template <std::floating_point T>
void fullGroups(const T* in, T* out, std::int64_t count, const T* taps, std::int64_t n, Groups<T> g,
                std::int64_t* position) {
  using V = simd::Vec<T>;
  using Index = simd::SignedOf<T>;
  const std::int64_t L = kGroupLanes<T>;
  alignas(64) T w[kGroupLanes<T>];
  // The previous group's outputs stay in a register; y(g-1-k) is its lane L-1-k.
  alignas(64) T past[kGroupLanes<T>] = {};
  for (std::int64_t k = 0; k < n; ++k) past[L - n + k] = g.outputs[k];
  V previous = simd::load(past);
  simd::Vec<Index> lane[kGroupOrders];
  for (std::int64_t k = 0; k < n; ++k) lane[k] = simd::broadcast(static_cast<Index>(L - 1 - k));
  std::int64_t t = *position;
  for (; count - t >= L; t += L) {
    simd::store(g.inputs + n, simd::load(in + t));
    V sum = simd::broadcast(taps[0]) * simd::load(g.inputs + n);
    for (std::int64_t k = 1; k <= n; ++k)
      sum = sum + simd::broadcast(taps[k]) * simd::load(g.inputs + n - k);
    simd::store(w, sum);
    for (std::int64_t k = 0; k < n; ++k) g.inputs[k] = g.inputs[L + k];
    V v = feedForwardResponse(w, L, g.table);
    for (std::int64_t k = 0; k < n; ++k)
      v = simd::mulAdd(simd::permute(previous, lane[k]), simd::load(g.table + (3 + k) * L), v);
    previous = v;
    simd::store(out + t, v);
  }
  simd::store(past, previous);
  for (std::int64_t k = 0; k < n; ++k) g.outputs[k] = past[L - n + k];
  *position = t;
}

// The transposed line after the stream's last sample, from its last n inputs and outputs
// (xs[m], ys[m] the sample m before the end, m = 1 .. n).
template <std::floating_point T>
void rebuildLine(const T* taps, std::int64_t n, const T* xs, const T* ys, T* line) {
  for (std::int64_t k = 0; k < n; ++k) {
    T d = 0;
    for (std::int64_t m = n; m > k; --m) d = d + (taps[m] * xs[m - k] - taps[n + m] * ys[m - k]);
    line[k] = d;
  }
}

template <std::floating_point T>
void runGroups(const T* in, T* out, std::int64_t count, const T* taps, std::int64_t n, T* line,
               Groups<T> g) {
  const std::int64_t L = kGroupLanes<T>;
  std::int64_t t = 0;
  std::int64_t phase = static_cast<std::int64_t>(g.counters[0]);
  std::int64_t warm = static_cast<std::int64_t>(g.counters[1]);
  // Warm-up: the one-sample recursion on the line, its samples kept as the first group's past.
  for (; warm < n && t < count; ++warm, ++t) {
    const T x = in[t];
    const T y = taps[0] * x + line[0];
    for (std::int64_t k = 0; k < n; ++k)
      line[k] = (taps[k + 1] * x - taps[n + 1 + k] * y) + line[k + 1];
    g.inputs[warm] = x;
    g.outputs[warm] = y;
    out[t] = y;
  }
  g.counters[1] = static_cast<T>(warm);
  if (t == count) return;  // the warm-up kept the line current
  while (t < count) {
    if (phase == 0 && count - t >= L) {
      fullGroups(in, out, count, taps, n, g, &t);
      continue;
    }
    const std::int64_t f = std::min(L - phase, count - t);
    for (std::int64_t j = 0; j < f; ++j) g.inputs[n + phase + j] = in[t + j];
    groupOutputs(taps, n, g, phase, f, out + t);
    phase += f;
    t += f;
    if (phase == L) {
      for (std::int64_t k = 0; k < n; ++k) {
        g.inputs[k] = g.inputs[L + k];
        g.outputs[k] = g.outputs[L + k];
      }
      phase = 0;
    }
  }
  g.counters[0] = static_cast<T>(phase);
  // The last n inputs and outputs end at position n + phase of the histories.
  T xs[kGroupOrders + 1], ys[kGroupOrders + 1];
  for (std::int64_t m = 1; m <= n; ++m) {
    xs[m] = g.inputs[n + phase - m];
    ys[m] = g.outputs[n + phase - m];
  }
  rebuildLine(taps, n, xs, ys, line);
}

// A new delay line restarts the groups: the next N samples run the one-sample recursion on it.
template <class Tap>
void restartGroups(VyxsIIRState* state) {
  if constexpr (std::is_floating_point_v<Tap>) {
    if (state->groups != nullptr) {
      const Groups<Tap> g = groupsAt<Tap>(state->groups, state->order);
      g.counters[0] = g.counters[1] = 0;
    }
  }
}

// The verdict of Init: a probe of 1024 samples through the groups and through the one-sample
// recursion, both against the recursion in long double on the same taps. The groups serve when
// their error stays within twice that of the recursion, or a few roundings of the largest
// output.
template <std::floating_point T>
bool groupsServe(const T* taps, std::int64_t n, Groups<T> built) {
  constexpr std::size_t kProbe = 1024;
  T scratch[groupValues<T>(kGroupOrders)];
  Groups<T> g = groupsAt<T>(scratch, n);
  for (std::int64_t k = 0; k < (3 + n) * kGroupLanes<T>; ++k) g.table[k] = built.table[k];
  g.counters[0] = g.counters[1] = 0;
  T probe[kProbe], grouped[kProbe];
  std::uint32_t seed = 12345;
  for (std::size_t t = 0; t < kProbe; ++t) {
    seed = seed * 1664525u + 1013904223u;
    probe[t] = t == 0 ? T{1} : static_cast<T>(static_cast<std::int32_t>(seed) >> 8) * T(0x1p-23);
  }
  T line[kGroupOrders + 1] = {};
  runGroups(probe, grouped, static_cast<std::int64_t>(kProbe), taps, n, line, g);
  T d[kGroupOrders + 1] = {};
  long double e[kGroupOrders + 1] = {};
  long double peak = 0, groupError = 0, plainError = 0;
  for (std::size_t t = 0; t < kProbe; ++t) {
    const T x = probe[t];
    const T y = taps[0] * x + d[0];
    for (std::int64_t k = 0; k < n; ++k) d[k] = (taps[k + 1] * x - taps[n + 1 + k] * y) + d[k + 1];
    const long double wx = static_cast<long double>(x),
                      exact = static_cast<long double>(taps[0]) * wx + e[0];
    for (std::int64_t k = 0; k < n; ++k)
      e[k] = (static_cast<long double>(taps[k + 1]) * wx -
              static_cast<long double>(taps[n + 1 + k]) * exact) +
             e[k + 1];
    peak = std::max(peak, std::abs(exact));
    plainError = std::max(plainError, std::abs(static_cast<long double>(y) - exact));
    groupError = std::max(groupError, std::abs(static_cast<long double>(grouped[t]) - exact));
  }
  const long double floor = 4 * static_cast<long double>(std::numeric_limits<T>::epsilon()) * peak;
  return groupError <= 2 * plainError + floor;  // false for NaN
}

}  // namespace vyx::iir
