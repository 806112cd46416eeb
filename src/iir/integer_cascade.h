// Cascades of double taps on 32-bit data, in direct form II and in direct form I. Both run every
// section in transposed direct form II on a line d0, d1, in double; they differ in what the
// state keeps between calls. Direct form II keeps d0, d1. Direct form I keeps each section's
// last two inputs and outputs, x(t-2), x(t-1), y(t-2), y(t-1), the delay line that the caller
// reads and writes; every call derives the line from them first,
//   d0 = (b1 x(t-1) + b2 x(t-2)) - (a1 y(t-1) + a2 y(t-2)),  d1 = b2 x(t-1) - a2 y(t-1),
// and keeps them current as it filters.
//
// The stream goes a block of at most 1024 samples at a time, converted to double exactly. A
// block no longer than 4 times the sections, or any block of a filter whose look-ahead tables
// Init refused, goes through the sections one sample at a time, y = b0 u + d0 and
//   direct form II:  d0 = b1 u + ((-a1) y + d1);  d1 = b2 u + (-a2) y,
//   direct form I:   d0 = (b1 u - a1 y) + d1;     d1 = b2 u - a2 y.
// A longer one goes through each section in two passes (lookahead.h): the feed-forward sums
// w(j) = (b0 u(j+2) + b1 u(j+1)) + b2 u(j), the first two outputs from the line,
//   y0 = b0 u0 + d0,  y1 = ((d1 - a1 y0) + b1 u0) + b0 u1,
// the recursion over the sums, and the next line from the block's last inputs and outputs,
//   d0 = ((-a2) y(L-2) + (-a1) y(L-1)) + (b2 u(L-2) + b1 u(L-1)),  d1 = (-a2) y(L-1) + b2 u(L-1).
// Every product is rounded on its own. The two ways sum in other orders, so a stream cut into
// other calls may differ by a rounding. The sections pass doubles; only the last section's
// outputs are scaled, saturated and rounded, and the values kept stay in double.
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstdint>

#include "iir/direct_form1.h"
#include "iir/lookahead.h"
#include "iir/numbers.h"
#include "iir/probe.h"
#include "iir/section_lanes.h"
#include "iir/state.h"
#include "simd/loop.h"
#include "simd/ops.h"

namespace vyx::iir {

// The transposed line d0, d1 of a section b0 b1 b2 a1 a2 from its kept x(t-2), x(t-1),
// y(t-2), y(t-1).
inline void deriveSectionLine(const double* c, const double* kept, double* line) {
  line[0] = (c[1] * kept[1] + c[2] * kept[0]) - (c[3] * kept[3] + c[4] * kept[2]);
  line[1] = c[2] * kept[1] - c[4] * kept[3];
}

// The taps of a section as the one-sample step of the form reads them: b0 b1 b2, then a1 a2
// for direct form I (kKept) and -a1 -a2 for direct form II. V is double or a vector of
// sections in lanes.
template <bool kKept, class V>
std::array<V, 5> stepTaps(std::array<V, 5> c) {
  if constexpr (!kKept) {
    c[3] = -c[3];
    c[4] = -c[4];
  }
  return c;
}

// One sample u through a section of line d0, d1 and taps from stepTaps: its output y and the
// next d0, d1.
template <bool kKept, class V>
std::array<V, 3> integerSectionStep(const std::array<V, 5>& c, V d0, V d1, V u) {
  const auto& [b0, b1, b2, f1, f2] = c;
  const V y = u * b0 + d0;
  if constexpr (kKept)
    return {y, (u * b1 - y * f1) + d1, u * b2 - y * f2};
  else
    return {y, b1 * u + (f1 * y + d1), b2 * u + f2 * y};
}

// One sample through a section, its line and, for direct form I, its kept inputs and outputs.
template <bool kKept>
double integerSectionSample(const double* c, double* line, double* kept, double u) {
  const auto [y, d0, d1] = integerSectionStep<kKept>(
      stepTaps<kKept, double>({c[0], c[1], c[2], c[3], c[4]}), line[0], line[1], u);
  line[0] = d0;
  line[1] = d1;
  if constexpr (kKept) {
    kept[0] = kept[1];
    kept[1] = u;
    kept[2] = kept[3];
    kept[3] = y;
  }
  return y;
}

// Sections in lanes over their lines (and kept values), one sample at a time as
// integerSectionSample.
template <bool kKept>
void runIntegerSectionLanes(const double* in, double* out, std::int64_t count, const double* taps,
                            double* line, double* kept, std::int64_t lanes) {
  using V = simd::Vec<double>;
  const std::array<V, 5> c = stepTaps<kKept>(gatherLanes<5>(taps, 5, lanes));
  runTransposedLanes<kKept>(in, out, count, line, kept, lanes, [&](V d0, V d1, V u) {
    return integerSectionStep<kKept>(c, d0, d1, u);
  });
}

// A block of count samples, 4 < count <= kBlock, through a section in place: the two passes
// with the section's look-ahead table. Direct form I also keeps the block's last two inputs and
// outputs.
template <bool kKept>
void integerSectionBlock(double* u, std::int64_t count, const double* c, double* line, double* kept,
                         const double* table, std::int64_t step) {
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
  if constexpr (kKept) {
    kept[0] = beforeLast;
    kept[1] = last;
  }
  feedBack(w, u, count - 2, table, 2, step, allFinite(w, count - 2));
  const double p = -c[3], q = -c[4];
  line[0] = (q * u[count - 2] + p * u[count - 1]) + line[0];
  line[1] = q * u[count - 1] + line[1];
  if constexpr (kKept) {
    kept[2] = u[count - 2];
    kept[3] = u[count - 1];
  }
}

// The stream of 32-bit data through the cascade, direct form I where kKept. Every input of a
// block is read before its outputs are written, so src and dst may be one array. One sample at
// a time, cascades of three sections and more run their sections in lanes, with the bits of one
// section after another.
template <bool kKept, std::integral Data>
void runIntegerCascade(const Data* src, Data* dst, std::int64_t len, VyxsIIRState* state,
                       const OutputScale<double>& scale) {
  const std::int64_t sections = state->order;
  const double* taps = tapsOf<double>(state);
  double* kept = kKept ? lineOf<double>(state) : nullptr;
  double* line = kKept ? static_cast<double*>(state->carries) : lineOf<double>(state);
  const double* tables = static_cast<const double*>(state->lookAhead);
  if constexpr (kKept)
    for (std::int64_t s = 0; s < sections; ++s)
      deriveSectionLine(taps + 5 * s, kept + 4 * s, line + 2 * s);
  const auto keptOf = [&](std::int64_t s) { return kKept ? kept + 4 * s : nullptr; };
  constexpr std::int64_t kLanes = simd::kLanes<double>;
  alignas(64) double block[kBlock];
  for (std::int64_t done = 0; done < len; done += kBlock) {
    const std::int64_t count = std::min(kBlock, len - done);
    convertIn(src + done, block, count);
    if (tables != nullptr && count > 4 * sections) {
      for (std::int64_t s = 0; s < sections; ++s)
        integerSectionBlock<kKept>(block, count, taps + 5 * s, line + 2 * s, keptOf(s),
                                   tables + s * blockTableValues<double>(2, state->blockStep),
                                   state->blockStep);
    } else if (sections >= 3) {
      for (std::int64_t s = 0; s < sections; s += kLanes)
        runIntegerSectionLanes<kKept>(block, block, count, taps + 5 * s, line + 2 * s, keptOf(s),
                                      std::min(kLanes, sections - s));
    } else {
      for (std::int64_t t = 0; t < count; ++t) {
        double u = block[t];
        for (std::int64_t s = 0; s < sections; ++s)
          u = integerSectionSample<kKept>(taps + 5 * s, line + 2 * s, keptOf(s), u);
        block[t] = u;
      }
    }
    convertOut(block, dst + done, count, scale);
  }
}

// Init's verdict on the look-ahead tables of the cascade, which it builds. A section keeps d0,
// d1 and, for direct form I, then x(t-2), x(t-1), y(t-2), y(t-1), from which every call of the
// probe derives the line first, as the filter's calls do.
template <bool kKept>
bool buildAndJudgeIntegerSections(const double* taps, std::int64_t n, double* tables,
                                  std::int64_t step) {
  return buildAndJudgeSections(
      taps, n, tables, step,
      [step](const double* x, double* y, std::int64_t count, const double* c, double* values,
             const double* table) {
        if (x != y) std::copy_n(x, count, y);
        if constexpr (kKept) deriveSectionLine(c, values + 2, values);
        integerSectionBlock<kKept>(y, count, c, values, kKept ? values + 2 : nullptr, table, step);
      },
      [](const double* c, double* values, double u) {
        return integerSectionSample<kKept>(c, values, kKept ? values + 2 : nullptr, u);
      });
}

}  // namespace vyx::iir
