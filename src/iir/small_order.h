// Filters of orders 1 to 8 in groups of outputs computed side by side from one table.
//
// For a group whose first output is y(t), the table T has 2n + 8 rows of 8 entries: rows
// 0 .. n+7 belong to the inputs x(t-n) .. x(t+7), rows n+8 .. 2n+7 to the outputs
// y(t-n) .. y(t-1), and column m to the output y(t+m), which is the sum over the rows of the
// entry times the row's sample. Column m is the recursion unrolled m steps:
//   T[r][m] = direct(r, m) + sum_{k=1..min(m,n)} (-a(k)) T[r][m-k],
// direct being b(n+m-r) on the input rows and -a(n+m-r+n+8) on the output rows where those taps
// exist. It is built in double (pairs of doubles for complex taps) and rounded once to the
// taps' type; a complex table is followed by T', every entry with its parts exchanged.
//
// A group of G outputs is one vector (G = 8 for float, 4 for double and complex float, 2 for
// complex double) over its 2n + G terms: the inputs x(t-n) .. x(t+G-1), then the outputs
// y(t-n) .. y(t-1). Real taps put term i into partial sum i mod P, each sum starting with a
// rounded product and continued by fused steps; complex taps form the four sums of c.re v.re,
// c.im v.im, c.im v.re and c.re v.im by fused steps, then re = first - second and im = third +
// fourth.
//
// Groups start n samples after every reset of the line and follow each other without gaps: a
// call that ends inside a group keeps its samples in the histories, and the next call computes
// the whole group again from its first sample, with the inputs not yet known taken as 0. So
// every output comes out the same however the stream is cut into calls. The first n samples after a
// reset run the one-sample recursion on the delay line, so that a line given to Init or set later
// takes effect; after a call that ran groups, the line is rebuilt from the last n inputs and
// outputs.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

#include "frame/byte_engine.h"
#include "iir/numbers.h"
#include "iir/one_sample.h"
#include "iir/state.h"
#include "simd/ops.h"
#include "vyxs/convert.h"

namespace vyx::iir {

// The values of the line of the highest order, with its closing 0.
inline constexpr std::size_t kLineValues = static_cast<std::size_t>(kSmallOrders) + 1;

template <class Tap>
struct SmallOrder {
  const Tap* table;
  Tap* inputs;   // the last n + G inputs of the stream, oldest first
  Tap* outputs;  // the same for the outputs
  Tap* inputScratch;
  Tap* outputScratch;
};

template <class Tap>
SmallOrder<Tap> smallOrderAt(void* memory, std::int64_t n) {
  Tap* base = static_cast<Tap*>(memory);
  Tap* inputs = base + tableEntries<Tap>(n);
  Tap* outputs = inputs + n + kGroup<Tap>;
  Tap* inputScratch = outputs + n + kGroup<Tap>;
  return {base, inputs, outputs, inputScratch, inputScratch + kScratch};
}

// ---- The table ----

// A pair of doubles with the products of the table's build: double taps round each product,
// complex taps of single precision too, complex double taps form the real part of a product as
// one fused step after the rounded imaginary product, and the imaginary part likewise.
template <class Tap>
struct Wide {
  double re = 0, im = 0;
};

template <class Tap>
Wide<Tap> widen(Tap v) {
  if constexpr (kComplex<Tap>)
    return {static_cast<double>(v.re), static_cast<double>(v.im)};
  else
    return {static_cast<double>(v), 0};
}

// entry - a * t for complex taps, entry + (-a) * t for real ones.
template <class Tap>
Wide<Tap> unrollStep(Wide<Tap> entry, Wide<Tap> a, Wide<Tap> t) {
  if constexpr (std::is_same_v<Tap, Vyx64fc>) {
    const double re = std::fma(a.re, t.re, -(a.im * t.im));
    const double im = std::fma(a.re, t.im, a.im * t.re);
    return {entry.re - re, entry.im - im};
  } else if constexpr (kComplex<Tap>) {
    const double re = simd::unfused(a.re * t.re) - simd::unfused(a.im * t.im);
    const double im = simd::unfused(a.re * t.im) + simd::unfused(a.im * t.re);
    return {entry.re - re, entry.im - im};
  } else {
    return {entry.re + -a.re * t.re, 0};
  }
}

// Builds T (and T') for the stored taps b0..bn a1..an, n = 1 .. 8.
template <class Tap>
void buildSmallOrderTable(const Tap* taps, std::int64_t n, Tap* table) {
  using W = Wide<Tap>;
  const std::int64_t rows = tableRows<Tap>(n);
  W t[static_cast<std::size_t>(tableRows<Tap>(kSmallOrders))]
     [static_cast<std::size_t>(kTableColumns)] = {};
  W b[kLineValues], a[kLineValues];
  for (std::int64_t k = 0; k <= n; ++k) b[k] = widen(taps[k]);
  for (std::int64_t k = 1; k <= n; ++k) a[k] = widen(taps[n + k]);
  for (std::int64_t m = 0; m < kTableColumns; ++m)
    for (std::int64_t i = 0; i <= n; ++i) t[m + i][m] = b[n - i];
  for (std::int64_t m = 0; m < n; ++m)
    for (std::int64_t i = 0; i < n - m; ++i) t[n + 8 + m + i][m] = {-a[n - i].re, -a[n - i].im};
  for (std::int64_t m = 1; m < kTableColumns; ++m)
    for (std::int64_t r = 0; r < rows; ++r) {
      if constexpr (!kComplex<Tap>) {
        // Order 2 combines its two products before the entry joins them.
        if (n == 2 && m >= 2) {
          t[r][m].re = (-a[1].re * t[r][m - 1].re - a[2].re * t[r][m - 2].re) + t[r][m].re;
          continue;
        }
        if (n == 2) {
          t[r][m].re = -a[1].re * t[r][m - 1].re + t[r][m].re;
          continue;
        }
      }
      for (std::int64_t k = 1; k <= std::min(m, n); ++k)
        t[r][m] = unrollStep<Tap>(t[r][m], a[k], t[r][m - k]);
    }
  // Single precision tables: rounded once, values beyond the range to the largest float.
  constexpr bool kComplexTaps = kComplex<Tap>;
  double wide[static_cast<std::size_t>(2 * tableEntries<Vyx64fc>(kSmallOrders))];
  std::int64_t count = 0;
  for (int swapped = 0; swapped < (kComplexTaps ? 2 : 1); ++swapped)
    for (std::int64_t r = 0; r < rows; ++r)
      for (std::int64_t m = 0; m < kTableColumns; ++m) {
        wide[count++] = swapped ? t[r][m].im : t[r][m].re;
        if (kComplexTaps) wide[count++] = swapped ? t[r][m].re : t[r][m].im;
      }
  if constexpr (std::is_same_v<Component<Tap>, float>)
    vyxsConvert_64f32f(wide, reinterpret_cast<float*>(table), static_cast<int>(count));
  else
    std::memcpy(table, wide, static_cast<std::size_t>(count) * sizeof(double));
}

// ---- The group kernels ----

// The inputs of a last group that stops short: those that exist, then zeros in place of those
// that the stream has not brought yet.
template <std::int64_t kTerms, class Tap>
const Tap* lastGroupInputs(const Tap* inputs, std::int64_t known, Tap* last) {
  for (std::int64_t c = 0; c < kTerms; ++c) last[c] = c < known ? inputs[c] : zeroOf<Tap>();
  return last;
}

// The partial sums of a real group, by order.
template <std::floating_point T>
constexpr int partialSums(std::int64_t n) {
  if constexpr (sizeof(T) == 4) return n == 1 || n == 4 ? 2 : 4;
  return n == 1 ? 1 : 2;
}

// Order 4 of single precision taps, as realGroups forms it with its two partial sums: each
// lane of the vectors below takes the products and sums that realGroups forms in one lane of
// one of its sums, in the same order, so the bits are the same. The two sums of an output sit
// side by side (lane 2m + s holds sum s of output m), so that the inputs x(c), x(c+1), which
// the two sums take in turn, are one broadcast pair and a group takes half the products. The
// four outputs that the next group takes (its history) are formed once more, in two vectors
// whose 128-bit blocks each hold the two sums of two of them; an in-block unpack of each and a
// sum give them as pairs (y, y, y', y') in every block, without a lane-crossing permute on the
// chain from one group to the next. The group's own outputs, which the chain does not wait
// for, are the sums permuted into place.
template <bool kSpoiled>
void fourthOrderGroups(const float* x, const float* prev, float* out, std::int64_t count,
                       const float* table) {
  using V = simd::Vec<float>;
  using Index = simd::Vec<std::int32_t>;
  constexpr std::int64_t n = 4, G = 8, L = simd::kLanes<float>, kPairs = (n + G) / 2;
  constexpr std::size_t kLanesOf = static_cast<std::size_t>(L);
  // The entry of row r (x(t-n) .. x(t+7), then y(t-n) .. y(t-1)) for output m.
  const auto entry = [&](std::int64_t row, std::int64_t m) {
    return table[8 * (row < n + G ? row : row + 8 - G) + m];
  };
  alignas(64) float lanes[kLanesOf];
  alignas(64) std::int32_t indices[kLanesOf];
  const auto vectorOf = [&](auto value) {
    for (std::int64_t l = 0; l < L; ++l) lanes[l] = value(l);
    return simd::load(lanes);
  };
  const auto indexOf = [&](auto value) {
    for (std::int64_t l = 0; l < L; ++l) indices[l] = static_cast<std::int32_t>(value(l));
    return simd::load(indices);
  };
  // The sums of the group's outputs, lane 2m + s: the input pairs' weights, and where a later
  // input enters the lanes of its own output and after alone, those lanes.
  V pairWeight[kPairs];
  simd::Mask<float> takes[kPairs];
  for (std::int64_t c = 0; c < kPairs; ++c) {
    pairWeight[c] = vectorOf([&](std::int64_t l) { return entry(2 * c + l % 2, l / 2); });
    unsigned long long bits = 0;
    for (std::int64_t l = 0; l < L; ++l) {
      const std::int64_t term = 2 * c + l % 2;
      if (term <= n || l / 2 >= term - n) bits |= 1ull << l;
    }
    takes[c] = simd::maskOf<float>(bits);
  }
  const V historyWeightA = vectorOf([&](std::int64_t l) { return entry(n + G + l % 2, l / 2); }),
          historyWeightB =
              vectorOf([&](std::int64_t l) { return entry(n + G + 2 + l % 2, l / 2); });
  // The history vectors: block lane j holds sum j / 2 of output first + j % 2, the same in
  // every block; their lanes of the group's sums, and their history weights.
  const auto historyLane = [](std::int64_t first) {
    return [first](std::int64_t l) { return 2 * (first + l % 4 % 2) + l % 4 / 2; };
  };
  const Index fromSumsA = indexOf(historyLane(4)), fromSumsB = indexOf(historyLane(6));
  const auto weightOf = [&](std::int64_t first, std::int64_t row) {
    return vectorOf([&, first, row](std::int64_t l) {
      return entry(n + G + row + l % 4 / 2, first + l % 4 % 2);
    });
  };
  const V weightAA = weightOf(4, 0), weightAB = weightOf(4, 2), weightBA = weightOf(6, 0),
          weightBB = weightOf(6, 2);
  // The history pairs (y, y, y', y') in the order of the group's sums, (y, y', y, y'); and the
  // two sums of each output, in lanes 0 .. 7.
  const Index alternate = indexOf([](std::int64_t l) { return l - l % 4 + 2 * (l % 2); });
  const Index firstSums = indexOf([](std::int64_t l) { return 2 * (l % G); });
  const Index secondSums = indexOf([](std::int64_t l) { return 2 * (l % G) + 1; });
  // The history of the next group, y(t-4), y(t-3) in pairA and y(t-2), y(t-1) in pairB.
  V pairA = vectorOf([&](std::int64_t l) { return prev[l % 4 / 2]; });
  V pairB = vectorOf([&](std::int64_t l) { return prev[2 + l % 4 / 2]; });
  const auto group = [&](const float* inputs, float* to, simd::Mask<float> stored) VYX_INLINE_STEP {
    V sums = simd::broadcastPair(inputs) * pairWeight[0];
    for (std::int64_t c = 1; c < kPairs; ++c) {
      const V step = simd::mulAdd(simd::broadcastPair(inputs + 2 * c), pairWeight[c], sums);
      sums = kSpoiled ? simd::select(takes[c], step, sums) : step;
    }
    // The chain first: the history of the next group.
    V nextA = simd::mulAdd(pairB, weightAB,
                           simd::mulAdd(pairA, weightAA, simd::permute(sums, fromSumsA)));
    V nextB = simd::mulAdd(pairB, weightBB,
                           simd::mulAdd(pairA, weightBA, simd::permute(sums, fromSumsB)));
    nextA = simd::unpackLow(nextA, nextA) + simd::unpackHigh(nextA, nextA);
    nextB = simd::unpackLow(nextB, nextB) + simd::unpackHigh(nextB, nextB);
    sums = simd::mulAdd(simd::permute(pairA, alternate), historyWeightA, sums);
    sums = simd::mulAdd(simd::permute(pairB, alternate), historyWeightB, sums);
    simd::storeMasked(to, stored, simd::permute(sums, firstSums) + simd::permute(sums, secondSums));
    pairA = nextA;
    pairB = nextB;
  };
  const simd::Mask<float> whole = simd::firstLanes<float>(G);
  std::int64_t i = 0;
  for (; count - i >= G; i += G) group(x + i, out + i, whole);
  if (i < count) {
    float last[static_cast<std::size_t>(n + G)];
    group(lastGroupInputs<n + G>(x + i, n + count - i, last), out + i,
          simd::firstLanes<float>(count - i));
  }
}

// count outputs from x, which holds the n inputs before the first of them and those that
// follow, and prev, the n outputs before it; out may be prev + n. Where kSpoiled, the input
// x(t+j), j >= 1, enters outputs y(t+j) .. of its group alone, the lanes of the outputs before
// keeping their sums (runGroups).
template <std::size_t kOrder, bool kSpoiled, std::floating_point T>
void realGroups(const T* x, const T* prev, T* out, std::int64_t count, const T* table) {
  if constexpr (std::is_same_v<T, float> && kOrder == 4 && partialSums<T>(kOrder) == 2) {
    return fourthOrderGroups<kSpoiled>(x, prev, out, count, table);
  }
  using V = simd::Vec<T>;
  using Index = simd::SignedOf<T>;
  constexpr std::int64_t n = kOrder, G = kGroup<T>;
  constexpr int P = partialSums<T>(kOrder);
  const simd::Mask<T> rowLanes = simd::firstLanes<T>(G);
  V rows[static_cast<std::size_t>(2 * n + G)];
  for (std::int64_t c = 0; c < n + G; ++c) rows[c] = simd::loadMasked(table + 8 * c, rowLanes);
  for (std::int64_t k = 0; k < n; ++k)
    rows[n + G + k] = simd::loadMasked(table + 8 * (n + 8 + k), rowLanes);
  // With n <= G the outputs before a group are lanes G-n .. G-1 of the group before it.
  simd::Vec<Index> lane[kOrder];
  for (std::int64_t k = 0; k < n; ++k) lane[k] = simd::broadcast(static_cast<Index>(G - n + k));
  V previous = simd::broadcast(T{0});
  // The group of outputs out[i ..], of which stored are kept, from its inputs.
  const auto group = [&](const T* inputs, std::int64_t i, std::int64_t stored) {
    V sums[static_cast<std::size_t>(P)];
    const auto add = [&](std::int64_t term, V value) {
      V& sum = sums[term % P];
      if (kSpoiled && term > n && term < n + G) {
        // A later input into the lanes of its own output and after alone.
        const simd::Mask<T> later = ~simd::firstLanes<T>(term - n);
        sum = term < P ? simd::select(later, value * rows[term], simd::zero<T>())
                       : simd::select(later, simd::mulAdd(value, rows[term], sum), sum);
      } else {
        sum = term < P ? value * rows[term] : simd::mulAdd(value, rows[term], sum);
      }
    };
    for (std::int64_t c = 0; c < n + G; ++c) add(c, simd::broadcast(inputs[c]));
    for (std::int64_t k = 0; k < n; ++k) {
      if (n <= G && i > 0)
        add(n + G + k, simd::permute(previous, lane[k]));
      else
        add(n + G + k, simd::broadcast(i + k < n ? prev[i + k] : out[i + k - n]));
    }
    V result = sums[0];
    if constexpr (P == 2) result = sums[0] + sums[1];
    if constexpr (P == 4) result = (sums[0] + sums[1]) + (sums[2] + sums[3]);
    simd::storeMasked(out + i, simd::firstLanes<T>(stored), result);
    previous = result;
  };
  // The whole groups take their inputs from x, each broadcast straight from memory by a load
  // port; a last group that stops short, from a copy.
  std::int64_t i = 0;
  for (; count - i >= G; i += G) group(x + i, i, G);
  if (i < count) {
    T last[static_cast<std::size_t>(n + G)];
    group(lastGroupInputs<n + G>(x + i, n + count - i, last), i, count - i);
  }
}

// The same for complex taps.
template <std::size_t kOrder, bool kSpoiled, class C>
void complexGroups(const C* x, const C* prev, C* out, std::int64_t count, const C* table) {
  using R = Component<C>;
  using V = simd::Vec<R>;
  constexpr std::int64_t n = kOrder, G = kGroup<C>;
  const simd::Mask<R> rowLanes = simd::firstLanes<R>(2 * G);
  const R* direct = reinterpret_cast<const R*>(table);
  const R* swapped = direct + 2 * kTableColumns * tableRows<C>(n);
  V plain[static_cast<std::size_t>(2 * n + G)], crossed[static_cast<std::size_t>(2 * n + G)];
  const auto rowOf = [](std::int64_t term) { return term < n + G ? term : term + 8 - G; };
  for (std::int64_t term = 0; term < 2 * n + G; ++term) {
    plain[term] = simd::loadMasked(direct + 16 * rowOf(term), rowLanes);
    crossed[term] = simd::loadMasked(swapped + 16 * rowOf(term), rowLanes);
  }
  const auto group = [&](const C* inputs, std::int64_t i, std::int64_t stored) {
    // byReal: (c.re v.re, c.im v.re) per output; byImag: (c.im v.im, c.re v.im).
    V byReal = simd::broadcast(R{0}), byImag = simd::broadcast(R{0});
    const auto add = [&](std::int64_t term, C v) {
      V re = simd::broadcast(v.re), im = simd::broadcast(v.im);
      if (kSpoiled && term > n && term < n + G) {
        // A later input into the lanes of its own output and after alone.
        const simd::Mask<R> later = ~simd::firstLanes<R>(2 * (term - n));
        re = simd::select(later, re, simd::zero<R>());
        im = simd::select(later, im, simd::zero<R>());
      }
      if (term == 0) {
        byReal = re * plain[0];
        byImag = im * crossed[0];
      } else {
        byReal = simd::mulAdd(re, plain[term], byReal);
        byImag = simd::mulAdd(im, crossed[term], byImag);
      }
    };
    for (std::int64_t c = 0; c < n + G; ++c) add(c, inputs[c]);
    for (std::int64_t k = 0; k < n; ++k) add(n + G + k, i + k < n ? prev[i + k] : out[i + k - n]);
    simd::storeMasked(reinterpret_cast<R*>(out + i), simd::firstLanes<R>(2 * stored),
                      simd::subAddAlternate(byReal, byImag));
  };
  // As for real taps: whole groups from x, a last short one from a copy.
  std::int64_t i = 0;
  for (; count - i >= G; i += G) group(x + i, i, G);
  if (i < count) {
    C last[static_cast<std::size_t>(n + G)];
    group(lastGroupInputs<n + G>(x + i, n + count - i, last), i, count - i);
  }
}

template <std::size_t kOrder, bool kSpoiled, class Tap>
void groupsOfOrder(const Tap* x, const Tap* prev, Tap* out, std::int64_t count, const Tap* table) {
  if constexpr (kComplex<Tap>)
    complexGroups<kOrder, kSpoiled>(x, prev, out, count, table);
  else
    realGroups<kOrder, kSpoiled>(x, prev, out, count, table);
}

// count outputs through the groups. Where the inputs hold an infinity or a NaN, a later input
// enters only the lanes of the outputs from its own on, so that none meets an earlier output:
// its table entries in the lanes before are zeros, and a zero times a NaN or an infinity would
// be NaN. Finite inputs meet those zeros as they are, for the same sums and fewer steps.
template <class Tap>
void runGroups(const Tap* x, const Tap* prev, Tap* out, std::int64_t count, const Tap* table,
               std::int64_t n) {
  if (count <= 0) return;
  const bool finite = allFinite(x, count + n);
  withFixedOrder<kSmallOrders>(n, [&](auto order) {
    constexpr std::size_t kOrder = static_cast<std::size_t>(order());
    if constexpr (kOrder > 0) {
      if (finite)
        groupsOfOrder<kOrder, false>(x, prev, out, count, table);
      else
        groupsOfOrder<kOrder, true>(x, prev, out, count, table);
    }
  });
}

// ---- The stream ----

// count samples of the stream from x to out, which are apart.
template <class Tap>
void streamApart(const Tap* x, Tap* out, std::int64_t count, const Tap* taps, std::int64_t n,
                 Tap* line, SmallOrder<Tap> s, VyxsIIRState* state) {
  constexpr std::int64_t G = kGroup<Tap>;
  const std::int64_t H = n + G;
  std::int64_t phase = state->groupPhase, warm = state->warmUp;
  bool grouped = true;
  if (warm >= n) {
    // The current group again from its start, with the first new samples.
    std::int64_t first = std::min(G - phase, count);
    if (first < n) first = std::min(count, first + roundUp(n - first, G));
    std::memcpy(s.outputScratch, s.outputs + G - phase, static_cast<std::size_t>(n) * sizeof(Tap));
    std::memcpy(s.inputScratch, s.inputs + G - phase,
                static_cast<std::size_t>(phase + n) * sizeof(Tap));
    std::memcpy(s.inputScratch + phase + n, x, static_cast<std::size_t>(first) * sizeof(Tap));
    runGroups(s.inputScratch, s.outputScratch, s.outputScratch + n, phase + first, s.table, n);
    std::memcpy(out, s.outputScratch + n + phase, static_cast<std::size_t>(first) * sizeof(Tap));
    runGroups(x + first - n, s.outputScratch + phase + first, out + first, count - first, s.table,
              n);
    phase = (phase + count) % G;
  } else {
    const std::int64_t head = std::min(count, n - warm);
    if (head == n) {
      for (std::int64_t t = 0; t < n; ++t)
        out[t] = oneSample(taps, n, line, x[t], state->fusedSteps);
      runGroups(x, out, out + n, count - n, s.table, n);
      grouped = count > n;
      if (grouped) phase = (phase + count - n) % G;
    } else {
      for (std::int64_t t = 0; t < head; ++t) {
        s.outputScratch[warm + t] = oneSample(taps, n, line, x[t], state->fusedSteps);
        out[t] = s.outputScratch[warm + t];
      }
      grouped = count > head;
      if (grouped) {
        const std::int64_t rest = count - head, start = std::min(rest, G);
        std::int64_t first = start;
        if (head + start < n) first = std::min(rest, start + roundUp(n - head - start, G));
        std::memcpy(s.outputScratch, s.outputs + H - warm,
                    static_cast<std::size_t>(warm) * sizeof(Tap));
        std::memcpy(s.inputScratch, s.inputs + H - warm,
                    static_cast<std::size_t>(warm) * sizeof(Tap));
        std::memcpy(s.inputScratch + warm, x, static_cast<std::size_t>(head + first) * sizeof(Tap));
        runGroups(s.inputScratch, s.outputScratch, out + head, first, s.table, n);
        runGroups(x + head + first - n, out + head + first - n, out + head + first,
                  count - head - first, s.table, n);
        phase = (phase + rest) % G;
      }
    }
    warm += count;
  }
  // The histories: the last H samples of the stream.
  const std::int64_t kept = std::min(count, H);
  std::memmove(s.inputs, s.inputs + kept, static_cast<std::size_t>(H - kept) * sizeof(Tap));
  std::memcpy(s.inputs + H - kept, x + count - kept, static_cast<std::size_t>(kept) * sizeof(Tap));
  std::memmove(s.outputs, s.outputs + kept, static_cast<std::size_t>(H - kept) * sizeof(Tap));
  std::memcpy(s.outputs + H - kept, out + count - kept,
              static_cast<std::size_t>(kept) * sizeof(Tap));
  state->groupPhase = static_cast<std::int32_t>(phase);
  state->warmUp = static_cast<std::int32_t>(std::min(warm, n));
  if (!grouped) return;  // the one-sample recursion kept the line current
  // The transposed line from the last n inputs and outputs, the oldest first.
  for (std::int64_t k = 0; k < n; ++k) {
    Tap d = zeroOf<Tap>();
    for (std::int64_t m = n; m > k; --m) {
      d = d + taps[m] * s.inputs[H + k - m];
      d = d - taps[n + m] * s.outputs[H + k - m];
    }
    line[k] = d;
  }
}

// The stream through the groups; in and out may be one array, whose outputs then pass through
// a buffer so that no input is overwritten before it is read.
template <class Tap>
void runSmallOrderStream(const Tap* in, Tap* out, std::int64_t count, const Tap* taps,
                         std::int64_t n, Tap* line, SmallOrder<Tap> s, VyxsIIRState* state) {
  if (in != out) return streamApart(in, out, count, taps, n, line, s, state);
  constexpr std::int64_t kBuffer = 256;
  Tap buffer[kBuffer];
  for (std::int64_t done = 0; done < count; done += kBuffer) {
    const std::int64_t part = std::min(kBuffer, count - done);
    streamApart(in + done, buffer, part, taps, n, line, s, state);
    ownsMove_8u(buffer, out + done, part * std::int64_t{sizeof(Tap)});
  }
}

// A new delay line restarts the groups: the next n samples run the one-sample recursion on it.
inline void restartGroups(VyxsIIRState* state) { state->groupPhase = state->warmUp = 0; }

}  // namespace vyx::iir
