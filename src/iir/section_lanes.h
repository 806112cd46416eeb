// Biquad sections in the lanes of a vector, each one sample behind the one before it, so that
// the recursions of a cascade's sections overlap while every value stays the one of the
// sections run one after another.
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "simd/ops.h"

namespace vyx::iir {

// Elements 0 .. kValues-1 of the first lanes records of stride values at records, each in
// lanes of a vector, and back.
template <std::size_t kValues, std::floating_point T>
std::array<simd::Vec<T>, kValues> gatherLanes(const T* records, std::int64_t stride,
                                              std::int64_t lanes) {
  // Cleared by vector stores: the compiler clears a small array by a string store, whose
  // start-up costs more than the call's few sections.
  alignas(64) T lane[kValues][static_cast<std::size_t>(simd::kLanes<T>)];
  for (std::size_t k = 0; k < kValues; ++k) simd::store(lane[k], simd::zero<T>());
  for (std::int64_t s = 0; s < lanes; ++s)
    for (std::size_t k = 0; k < kValues; ++k)
      lane[k][s] = records[stride * s + static_cast<std::int64_t>(k)];
  std::array<simd::Vec<T>, kValues> v;
  for (std::size_t k = 0; k < kValues; ++k) v[k] = simd::load(lane[k]);
  return v;
}

template <std::size_t kValues, std::floating_point T>
void scatterLanes(const std::array<simd::Vec<T>, kValues>& v, T* records, std::int64_t stride,
                  std::int64_t lanes) {
  alignas(64) T lane[kValues][static_cast<std::size_t>(simd::kLanes<T>)];
  for (std::size_t k = 0; k < kValues; ++k) simd::store(lane[k], v[k]);
  for (std::int64_t s = 0; s < lanes; ++s)
    for (std::size_t k = 0; k < kValues; ++k)
      records[stride * s + static_cast<std::int64_t>(k)] = lane[k][s];
}

// The kept x(t-2), x(t-1), y(t-2), y(t-1) of sections in lanes after input u and output y, in
// the active lanes.
template <std::floating_point T>
void keepLanes(std::array<simd::Vec<T>, 4>& kept, simd::Mask<T> active, simd::Vec<T> u,
               simd::Vec<T> y) {
  auto& [x2, x1, y2, y1] = kept;
  x2 = simd::select(active, x1, x2);
  x1 = simd::select(active, u, x1);
  y2 = simd::select(active, y1, y2);
  y1 = simd::select(active, y, y1);
}

// Up to one vector of sections in lanes, each kApart samples behind the one before it: at step
// t lane s takes the output that lane s - 1 gave at step t - kApart, so that the sections'
// recursions overlap, and every value is the one of the sections one after another. A section
// whose input enters its output late (direct form I, whose sum starts with b0 u) takes two
// samples apart, so that the chain from one lane to the next spans two steps. step(active, u)
// gives every lane's output for its input u and moves the state of the active lanes on, those
// whose sample lies within the stretch. in and out may be one array. Inlined, so that the state
// that step keeps stays in registers.
template <std::int64_t kApart = 1, std::floating_point T, class Step>
[[gnu::always_inline]] inline void runSectionLanes(const T* in, T* out, std::int64_t count,
                                                   std::int64_t lanes, Step step) {
  using V = simd::Vec<T>;
  constexpr int L = simd::kLanes<T>;
  // The outputs of the last kApart steps, the oldest first.
  V back[static_cast<std::size_t>(kApart)];
  for (V& v : back) v = simd::broadcast(T{0});
  alignas(64) T outputs[static_cast<std::size_t>(L)];
  const std::int64_t lag = kApart * (lanes - 1);
  for (std::int64_t t = 0; t < count + lag; ++t) {
    const V u = simd::alignLanes<L - 1>(back[0], simd::broadcast(t < count ? in[t] : T{0}));
    // Lane s holds sample t - kApart s.
    const simd::Mask<T> active = simd::andNot(
        simd::firstLanes<T>(std::min(t / kApart + 1, lanes)),
        simd::firstLanes<T>(t < count ? 0 : std::min(lanes, (t - count) / kApart + 1)));
    const V y = step(active, u);
    for (std::size_t k = 0; k + 1 < static_cast<std::size_t>(kApart); ++k) back[k] = back[k + 1];
    back[kApart - 1] = y;
    if (t >= lag) {
      simd::store(outputs, y);
      out[t - lag] = outputs[lanes - 1];
    }
  }
}

// Sections in lanes, as runSectionLanes runs them, over their transposed lines d0, d1 (two
// values a section from line) and, where kKept, the x(t-2), x(t-1), y(t-2), y(t-1) that they
// keep (four a section from kept): step(d0, d1, u) gives every lane's output y and its next d0
// and d1, which the active lanes take. The forms of a section differ in their step alone.
template <bool kKept, std::floating_point T, class Step>
[[gnu::always_inline]] inline void runTransposedLanes(const T* in, T* out, std::int64_t count,
                                                      T* line, std::type_identity_t<T>* kept,
                                                      std::int64_t lanes, Step step) {
  using V = simd::Vec<T>;
  auto transposed = gatherLanes<2>(line, 2, lanes);
  std::array<V, 4> values{};
  if constexpr (kKept) values = gatherLanes<4>(kept, 4, lanes);
  auto& [d0, d1] = transposed;
  runSectionLanes(in, out, count, lanes, [&](simd::Mask<T> active, V u) {
    const auto [y, next0, next1] = step(d0, d1, u);
    d0 = simd::select(active, next0, d0);
    d1 = simd::select(active, next1, d1);
    if constexpr (kKept) keepLanes(values, active, u, y);
    return y;
  });
  scatterLanes(transposed, line, 2, lanes);
  if constexpr (kKept) scatterLanes(values, kept, 4, lanes);
}

}  // namespace vyx::iir
