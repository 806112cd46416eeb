// Cascades in direct form I of single precision taps: every section keeps its last two inputs
// and outputs, x(t-2), x(t-1), y(t-2), y(t-1), which are the delay line that the caller reads and
// writes, and runs the direct form I recursion itself, section after section over the whole
// call, every product rounded and the sums taken left to right:
//   y = (((b0 x(t) + b1 x(t-1)) + b2 x(t-2)) - a1 y(t-1)) - a2 y(t-2).
// The cascades of double taps on 32-bit data are in integer_cascade.h.
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstdint>

#include "iir/section_lanes.h"
#include "iir/state.h"
#include "simd/ops.h"

namespace vyx::iir {

// ---- Single precision taps ----

// One section in direct form I after another over the stretch.
template <class Tap>
void runDirectForm1Sections(const Tap* in, Tap* out, std::int64_t count, const Tap* taps, Tap* line,
                            std::int64_t sections) {
  for (std::int64_t s = 0; s < sections; ++s) {
    const Tap b0 = taps[5 * s], b1 = taps[5 * s + 1], b2 = taps[5 * s + 2];
    const Tap a1 = taps[5 * s + 3], a2 = taps[5 * s + 4];
    Tap x2 = line[4 * s], x1 = line[4 * s + 1], y2 = line[4 * s + 2], y1 = line[4 * s + 3];
    const Tap* src = s == 0 ? in : out;
    for (std::int64_t t = 0; t < count; ++t) {
      const Tap x = src[t];
      const Tap y = (((x * b0 + x1 * b1) + x2 * b2) - y1 * a1) - y2 * a2;
      out[t] = y;
      x2 = x1;
      x1 = x;
      y2 = y1;
      y1 = y;
    }
    line[4 * s] = x2;
    line[4 * s + 1] = x1;
    line[4 * s + 2] = y2;
    line[4 * s + 3] = y1;
  }
}

// Sections of single precision taps in lanes, over the values they keep.
template <std::floating_point T>
void runDirectForm1Lanes(const T* in, T* out, std::int64_t count, const T* taps, T* line,
                         std::int64_t lanes) {
  using V = simd::Vec<T>;
  const auto [b0, b1, b2, a1, a2] = gatherLanes<5>(taps, 5, lanes);
  auto kept = gatherLanes<4>(line, 4, lanes);
  const auto& [x2, x1, y2, y1] = kept;
  runSectionLanes<2>(in, out, count, lanes, [&](simd::Mask<T> active, V u) {
    const V y = (((u * b0 + x1 * b1) + x2 * b2) - y1 * a1) - y2 * a2;
    keepLanes(kept, active, u, y);
    return y;
  });
  scatterLanes(kept, line, 4, lanes);
}

// Cascades of three sections and more run their sections in lanes, a vector of them at a time;
// the results are those of one section after another.
template <std::floating_point Tap>
void runDirectForm1(const Tap* in, Tap* out, std::int64_t count, VyxsIIRState* state) {
  const Tap* taps = tapsOf<Tap>(state);
  Tap* line = lineOf<Tap>(state);
  const std::int64_t sections = state->order;
  if (sections >= 3) {
    constexpr std::int64_t L = simd::kLanes<Tap>;
    for (std::int64_t s = 0; s < sections; s += L)
      runDirectForm1Lanes(s == 0 ? in : out, out, count, taps + 5 * s, line + 4 * s,
                          std::min(L, sections - s));
    return;
  }
  runDirectForm1Sections(in, out, count, taps, line, sections);
}

}  // namespace vyx::iir
