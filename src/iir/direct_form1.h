// Cascades in direct form I: every section keeps its last two inputs and outputs,
// x(t-2), x(t-1), y(t-2), y(t-1), which are the delay line that the caller reads and writes.
//
// Single precision taps run the direct form I recursion itself, section after section over the
// whole call, every product rounded and the sums taken left to right:
//   y = (((b0 x(t) + b1 x(t-1)) + b2 x(t-2)) - a1 y(t-1)) - a2 y(t-2).
//
// Double precision taps on 32-bit data run every section in transposed direct form II on a line
// d0, d1 that each call derives from the inputs and outputs kept,
//   d0 = (b1 x(t-1) + b2 x(t-2)) - (a1 y(t-1) + a2 y(t-2)),  d1 = b2 x(t-1) - a2 y(t-1),
// and carries from block to block. A block of at most 1024 samples no longer than 4 times the
// sections, or any block of a filter whose look-ahead tables Init refused, goes through the
// sections one sample at a time:
//   y = b0 u + d0;  d0 = (b1 u - a1 y) + d1;  d1 = b2 u - a2 y.
// A longer one goes through each section in two passes (lookahead.h): the feed-forward sums
// w(j) = (b0 u(j+2) + b1 u(j+1)) + b2 u(j), the first two outputs from the line,
//   y0 = b0 u0 + d0,  y1 = ((d1 - a1 y0) + b1 u0) + b0 u1,
// the recursion over the sums, and the next line from the block's last inputs and outputs,
//   d0 = ((-a2) y(L-2) + (-a1) y(L-1)) + (b2 u(L-2) + b1 u(L-1)),  d1 = (-a2) y(L-1) + b2 u(L-1).
// Every product is rounded on its own. The two ways sum in other orders, so a stream cut into
// other calls may differ by a rounding. The sections pass doubles; only the last section's
// outputs are scaled, saturated and rounded, and the inputs and outputs kept stay in double.
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstdint>

#include "iir/lookahead.h"
#include "iir/numbers.h"
#include "iir/section_lanes.h"
#include "iir/state.h"
#include "simd/loop.h"
#include "simd/ops.h"

namespace vyx::iir {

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
  runSectionLanes(in, out, count, lanes, [&](simd::Mask<T> active, V u) {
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

// ---- Double precision taps, 32-bit data ----

// The transposed line d0, d1 of a section b0 b1 b2 a1 a2 from its kept x(t-2), x(t-1),
// y(t-2), y(t-1).
inline void deriveSectionLine(const double* c, const double* kept, double* line) {
  line[0] = (c[1] * kept[1] + c[2] * kept[0]) - (c[3] * kept[3] + c[4] * kept[2]);
  line[1] = c[2] * kept[1] - c[4] * kept[3];
}

// One sample through a section, its line and its kept inputs and outputs.
inline double keptSectionSample(const double* c, double* line, double* kept, double u) {
  const double y = u * c[0] + line[0];
  line[0] = (u * c[1] - y * c[3]) + line[1];
  line[1] = u * c[2] - y * c[4];
  kept[0] = kept[1];
  kept[1] = u;
  kept[2] = kept[3];
  kept[3] = y;
  return y;
}

// Sections in lanes over their lines and kept values, one sample at a time as
// keptSectionSample.
inline void runKeptSectionLanes(const double* in, double* out, std::int64_t count,
                                const double* taps, double* line, double* kept,
                                std::int64_t lanes) {
  using V = simd::Vec<double>;
  const auto [b0, b1, b2, a1, a2] = gatherLanes<5>(taps, 5, lanes);
  auto transposed = gatherLanes<2>(line, 2, lanes);
  auto values = gatherLanes<4>(kept, 4, lanes);
  auto& [d0, d1] = transposed;
  runSectionLanes(in, out, count, lanes, [&](simd::Mask<double> active, V u) {
    const V y = u * b0 + d0;
    d0 = simd::select(active, (u * b1 - y * a1) + d1, d0);
    d1 = simd::select(active, u * b2 - y * a2, d1);
    keepLanes(values, active, u, y);
    return y;
  });
  scatterLanes(transposed, line, 2, lanes);
  scatterLanes(values, kept, 4, lanes);
}

// A block of count samples, 4 < count <= kBlock, through a section in place: the two passes
// with the section's look-ahead table.
inline void keptSectionBlock(double* u, std::int64_t count, const double* c, double* line,
                             double* kept, const double* table) {
  using V = simd::Vec<double>;
  alignas(64) double w[kBlock];
  const V b0 = simd::broadcast(c[0]), b1 = simd::broadcast(c[1]), b2 = simd::broadcast(c[2]);
  simd::transform(
      w, count - 2,
      [&](V newest, V middle, V oldest) { return (b0 * newest + b1 * middle) + b2 * oldest; },
      u + 2, u + 1, u);
  const double u0 = u[0], u1 = u[1], beforeLast = u[count - 2], last = u[count - 1];
  const double y0 = c[0] * u0 + line[0];
  u[0] = y0;
  u[1] = ((line[1] - c[3] * y0) + c[1] * u0) + c[0] * u1;
  line[0] = c[2] * beforeLast + c[1] * last;
  line[1] = c[2] * last;
  kept[0] = beforeLast;
  kept[1] = last;
  feedBack(w, u, count - 2, table, 2);
  const double p = -c[3], q = -c[4];
  line[0] = (q * u[count - 2] + p * u[count - 1]) + line[0];
  line[1] = q * u[count - 1] + line[1];
  kept[2] = u[count - 2];
  kept[3] = u[count - 1];
}

// The stream of 32-bit data through the cascade, a block of 1024 at a time converted to double
// (exactly) and back; every input of a block is read before its outputs are written, so src
// and dst may be one array. One sample at a time, cascades of three sections and more run
// their sections in lanes, with the bits of one section after another.
template <std::integral Data>
void runKeptSections(const Data* src, Data* dst, std::int64_t len, VyxsIIRState* state,
                     const OutputScale<double>& scale) {
  const std::int64_t sections = state->order;
  const double* taps = tapsOf<double>(state);
  double* kept = lineOf<double>(state);
  double* line = static_cast<double*>(state->carries);
  const double* tables = static_cast<const double*>(state->lookAhead);
  for (std::int64_t s = 0; s < sections; ++s)
    deriveSectionLine(taps + 5 * s, kept + 4 * s, line + 2 * s);
  constexpr std::int64_t kLanes = simd::kLanes<double>;
  alignas(64) double block[kBlock];
  for (std::int64_t done = 0; done < len; done += kBlock) {
    const std::int64_t count = std::min(kBlock, len - done);
    for (std::int64_t t = 0; t < count; ++t) block[t] = static_cast<double>(src[done + t]);
    if (tables != nullptr && count > 4 * sections) {
      for (std::int64_t s = 0; s < sections; ++s)
        keptSectionBlock(block, count, taps + 5 * s, line + 2 * s, kept + 4 * s,
                         tables + s * blockTableValues<double>(2));
    } else if (sections >= 3) {
      for (std::int64_t s = 0; s < sections; s += kLanes)
        runKeptSectionLanes(block, block, count, taps + 5 * s, line + 2 * s, kept + 4 * s,
                            std::min(kLanes, sections - s));
    } else {
      for (std::int64_t t = 0; t < count; ++t) {
        double u = block[t];
        for (std::int64_t s = 0; s < sections; ++s)
          u = keptSectionSample(taps + 5 * s, line + 2 * s, kept + 4 * s, u);
        block[t] = u;
      }
    }
    for (std::int64_t t = 0; t < count; ++t) dst[done + t] = fromTap<Data>(block[t], scale);
  }
}

// Init's verdict on the look-ahead tables of the cascade, which it builds: every call of the
// probe derives the line from the kept values first, as the filter's calls do. A section keeps
// d0, d1 and then x(t-2), x(t-1), y(t-2), y(t-1).
inline bool buildAndJudgeKeptSections(const double* taps, std::int64_t n, double* tables) {
  return buildAndJudgeSections(
      taps, n, tables,
      [](const double* x, double* y, std::int64_t count, const double* c, double* values,
         const double* table) {
        if (x != y) std::copy_n(x, count, y);
        deriveSectionLine(c, values + 2, values);
        keptSectionBlock(y, count, c, values, values + 2, table);
      },
      [](const double* c, double* values, double u) {
        return keptSectionSample(c, values, values + 2, u);
      });
}

}  // namespace vyx::iir
