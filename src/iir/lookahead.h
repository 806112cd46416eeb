// The block recursion of a real biquad section: a vector of L outputs at a time from the two
// outputs before it.
//
// With p = -a1, q = -a2 and the feed-forward sums w(t) = b0 u(t) + b1 u(t-1) + b2 u(t-2), the
// section is y(t) = w(t) + p y(t-1) + q y(t-2). Unrolled over L outputs from t:
//   y(t+j) = sum_{i<=j} h(j-i) w(t+i) + h(j+1) y(t-1) + q h(j) y(t-2),
// h(0) = 1, h(1) = p, h(k) = p h(k-1) + q h(k-2). The table of a section holds L zeros, then
// h(0) .. h(L), then zeros (3L values), so that the vector of h(j-i) over j is the L values
// from position L-i, and that of h(j+1) the L values from L+1.
//
// The block results differ from the one-sample recursion in their rounding. Init builds each
// section's table and runs a probe through both; a cascade where the block form strays from
// the recursion by more than a bound keeps the one-sample recursion for its whole life (the
// verdict depends on the taps alone).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "iir/state.h"
#include "simd/ops.h"

namespace vyx::iir {

template <std::floating_point T>
inline constexpr std::int64_t kBlockLanes = simd::kLanes<T>;

template <std::floating_point T>
void buildLookAhead(const T* taps, T* table) {
  constexpr std::int64_t L = kBlockLanes<T>;
  const T p = -taps[3], q = -taps[4];
  for (std::int64_t k = 0; k < 3 * L; ++k) table[k] = 0;
  T* h = table + L;
  h[0] = 1;
  h[1] = p;
  for (std::int64_t k = 2; k <= L; ++k) h[k] = p * h[k - 1] + q * h[k - 2];
}

// One section over count samples, in and out one array or apart. Samples before the first
// whole block and after the last run the one-sample recursion.
template <std::floating_point T>
void runSectionBlocks(const T* in, T* out, std::int64_t count, const T* c, T* line,
                      const T* table) {
  using V = simd::Vec<T>;
  constexpr std::int64_t L = kBlockLanes<T>;
  constexpr std::size_t kChunk = 16 * static_cast<std::size_t>(L);
  const T b0 = c[0], b1 = c[1], b2 = c[2], a1 = c[3], a2 = c[4];
  T d0 = line[0], d1 = line[1];
  const auto step = [&](T u) {
    const T y = u * b0 + d0;
    d0 = (u * b1 + d1) - a1 * y;
    d1 = u * b2 - a2 * y;
    return y;
  };
  T u2 = in[0], u1 = in[1];
  T y2 = step(u2);
  out[0] = y2;
  T y1 = step(u1);
  out[1] = y1;
  const V vb0 = simd::broadcast(b0), vb1 = simd::broadcast(b1), vb2 = simd::broadcast(b2);
  const V next = simd::load(table + L + 1);
  const V beforeNext = simd::broadcast(-a2) * simd::load(table + L);
  alignas(64) T u[kChunk + 2];
  alignas(64) T w[kChunk];
  std::int64_t t = 2;
  while (count - t >= L) {
    const std::int64_t chunk = std::min(static_cast<std::int64_t>(kChunk), (count - t) / L * L);
    // The inputs are taken before the outputs overwrite them.
    u[0] = u2;
    u[1] = u1;
    std::memcpy(u + 2, in + t, static_cast<std::size_t>(chunk) * sizeof(T));
    u2 = u[chunk];
    u1 = u[chunk + 1];
    for (std::int64_t i = 0; i < chunk; i += L)
      simd::store(w + i, vb0 * simd::load(u + i + 2) + vb1 * simd::load(u + i + 1) +
                             vb2 * simd::load(u + i));
    for (std::int64_t i = 0; i < chunk; i += L) {
      V v = simd::broadcast(w[i]) * simd::load(table + L);
      for (std::int64_t k = 1; k < L; ++k)
        v = simd::mulAdd(simd::broadcast(w[i + k]), simd::load(table + L - k), v);
      v = simd::mulAdd(next, simd::broadcast(y1), simd::mulAdd(beforeNext, simd::broadcast(y2), v));
      simd::store(out + t + i, v);
      y2 = out[t + i + L - 2];
      y1 = out[t + i + L - 1];
    }
    t += chunk;
  }
  // The transposed line after the last block, from its last two inputs and outputs.
  d0 = (b1 * u1 + b2 * u2) - (a1 * y1 + a2 * y2);
  d1 = b2 * u1 - a2 * y1;
  for (; t < count; ++t) out[t] = step(in[t]);
  line[0] = d0;
  line[1] = d1;
}

// The verdict of Init on a section: a probe of 1024 samples through the block form and the
// one-sample recursion, both measured against the recursion in long double on the same taps.
// The block form serves when its error stays within twice that of the recursion, or within
// a few roundings of the largest output.
template <std::floating_point T>
bool lookAheadServes(const T* c, const T* table) {
  constexpr std::size_t kProbe = 1026;
  T probe[kProbe], blocks[kProbe];
  std::uint32_t seed = 12345;
  for (std::size_t t = 0; t < kProbe; ++t) {
    seed = seed * 1664525u + 1013904223u;
    probe[t] = t == 0 ? T{1} : static_cast<T>(static_cast<std::int32_t>(seed) >> 8) * T(0x1p-23);
  }
  T line[2] = {0, 0};
  runSectionBlocks(probe, blocks, static_cast<std::int64_t>(kProbe), c, line, table);
  T d0 = 0, d1 = 0;
  long double e0 = 0, e1 = 0, peak = 0, blockError = 0, plainError = 0;
  using W = long double;
  const W b0 = W(c[0]), b1 = W(c[1]), b2 = W(c[2]), a1 = W(c[3]), a2 = W(c[4]);
  for (std::size_t t = 0; t < kProbe; ++t) {
    const T u = probe[t];
    const T plain = u * c[0] + d0;
    d0 = (u * c[1] + d1) - c[3] * plain;
    d1 = u * c[2] - c[4] * plain;
    const W x = W(u), exact = b0 * x + e0;
    e0 = (b1 * x + e1) - a1 * exact;
    e1 = b2 * x - a2 * exact;
    peak = std::max(peak, std::abs(exact));
    plainError = std::max(plainError, std::abs(W(plain) - exact));
    blockError = std::max(blockError, std::abs(W(blocks[t]) - exact));
  }
  const W floor = 4 * W(std::numeric_limits<T>::epsilon()) * peak;
  return blockError <= 2 * plainError + floor;  // false for NaN
}

}  // namespace vyx::iir
