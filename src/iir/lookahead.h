// Blocks in two passes: the feed-forward sums of the whole block, then the recursion over them
// a step of outputs at a time, with the outputs inside a step eliminated.
//
// With c(k) = -a(k) (0 beyond the order N) and w the feed-forward sums, the recursion
// y(t) = w(t) + sum_k c(k) y(t-k) unrolled over a step of S outputs is
//   y(t+j) = sum_{m=1..N} G(m)[j] y(t-m) + sum_{i<=j} h(j-i) w(t+i),   j = 0 .. S-1,
//   G(m)[0] = c(m),  G(m)[j] = c(1) G(m)[j-1] + .. + c(j) G(m)[0] + c(m+j),
//   h(0) = 1,  h(j) = c(1) h(j-1) + .. + c(j) h(0).
// S is 8 for real taps of double precision, a whole vector, where Init's probe accepts that
// step, else 4; 4 for real single precision taps, whose sums are stated in steps of four, and
// for complex single precision taps; for complex double taps 4, a whole vector, where the
// probe accepts it, else 2.
// A filter's tables, real taps: the feed-forward taps b(0) .. b(N), each repeated over 16
// bytes; then G(1) .. G(N), S values each, and S - 1 zeros before h(0) .. h(S-1), which read
// from their (S-1-i)-th value on are the weights of w(t+i) in the S outputs. Complex taps, in
// records of 4 S parts (W = 4 for the taps b, whatever the step): per tap b, 2 W parts re b
// then W pairs (-im b, im b); per G(m), its S
// lanes as pairs (re, im), then as pairs (-im, re); then the same for the S - 1 vectors H(i)
// whose lane j holds h(j-i) for j > i and 0 otherwise (the sums w(t+j) join their lanes
// alone). A product of a record and a sample v is re v times the first half plus im v times
// the second. A biquad section keeps the tables of an order-2 filter of its own.
//
// A block of L samples, at most 1024, takes this path when L > 4N (4 times the sections):
//   1. the feed-forward sums of outputs N .. L-1, from the block's inputs alone;
//   2. outputs 0 .. N-1 one sample at a time through the delay line;
//   3. the feed-forward half of the next line from the last N inputs;
//   4. the recursion over the sums;
//   5. the recursive half of the next line from the last N outputs.
// Every input is read before an output overwrites it, so in and out may be one array. The
// results differ from the one-sample recursion in their rounding; Init runs a probe through
// both (probe.h), on the widest step first and then on the narrower one, and a filter whose
// tables stray from the recursion by more than a bound on both keeps the one-sample recursion
// for its whole life (the verdict depends on the taps alone).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "iir/numbers.h"
#include "iir/one_sample.h"
#include "iir/state.h"
#include "simd/ops.h"

namespace vyx::iir {

inline constexpr std::int64_t kBlock = 1024;
// The orders whose recursions unroll.
inline constexpr std::int64_t kUnrolledOrders = 4;
// The biquad sections whose feedback passes run side by side.
inline constexpr std::int64_t kSideBySide = 4;

template <std::floating_point T>
inline constexpr std::int64_t kCopies = 16 / static_cast<std::int64_t>(sizeof(T));

// The parts of a record of a feed-forward tap, complex taps: those of the widest step, so that
// the feed-forward pass reads the same records whatever the step.
template <class C>
inline constexpr std::int64_t kTapRecord = 4 * kComplexWidest<C>;

template <class T>
constexpr T oneOf() {
  if constexpr (kComplex<T>)
    return {1, 0};
  else
    return T{1};
}

// G(m)[j] at g[columns (m-1) + j] for j < columns, and h(0) .. h(columns - 1), from the
// feedback taps a1 .. an: each G(m)[j] the sum c(1) G(m)[j-1] + .. + c(j) G(m)[0] from the
// left, then c(m+j) added only where that tap exists.
template <class T>
void lookAheadWeights(const T* a, std::int64_t n, std::int64_t columns, T* g, T* h) {
  const auto p = [&](std::int64_t k) { return k < n ? zeroOf<T>() - a[k + 1] : zeroOf<T>(); };
  for (std::int64_t k = 0; k < n; ++k) {
    T* c = g + columns * k;
    c[0] = p(k);
    for (std::int64_t j = 1; j < columns; ++j) {
      T sum = j == 1 ? c[0] * p(0) : p(0) * c[j - 1];
      for (std::int64_t i = 1; i < j; ++i) sum = sum + p(i) * c[j - 1 - i];
      c[j] = k + j < n ? sum + p(k + j) : sum;
    }
  }
  // G(1) is the impulse response one step on: h(j) = G(1)[j-1].
  h[0] = oneOf<T>();
  for (std::int64_t j = 1; j < columns; ++j) h[j] = g[j - 1];
}

// The tables of the feed-forward taps b0 .. bn and the feedback taps a1 .. an, for a step of
// real taps of the given outputs (4 or kRealStep).
template <class T>
void buildBlockTables(const T* b, const T* a, std::int64_t n, T* tables, std::int64_t step) {
  constexpr std::int64_t kMostOrder = kBlock / 4, kMostColumns = kComplex<T> ? 4 : kRealStep<T>;
  const std::int64_t columns = kComplex<T> ? 4 : step;
  T g[static_cast<std::size_t>(kMostColumns * kMostOrder)],
      h[static_cast<std::size_t>(kMostColumns)];
  lookAheadWeights(a, n, columns, g, h);
  if constexpr (kComplex<T>) {
    using R = Component<T>;
    const std::int64_t S = step;
    constexpr std::int64_t W = kComplexWidest<T>;
    R* record = reinterpret_cast<R*>(tables);
    // A record of S lanes, lane j holding v(j).
    const auto write = [&](const auto& v) {
      for (std::int64_t j = 0; j < S; ++j) {
        const T value = v(j);
        record[2 * j] = value.re;
        record[2 * j + 1] = value.im;
        record[2 * S + 2 * j] = -value.im;
        record[2 * S + 2 * j + 1] = value.re;
      }
      record += 4 * S;
    };
    for (std::int64_t k = 0; k <= n; ++k) {
      for (std::int64_t j = 0; j < 2 * W; ++j) record[j] = b[k].re;
      for (std::int64_t j = 0; j < W; ++j) {
        record[2 * W + 2 * j] = -b[k].im;
        record[2 * W + 2 * j + 1] = b[k].im;
      }
      record += kTapRecord<T>;
    }
    for (std::int64_t m = 0; m < n; ++m) write([&](std::int64_t j) { return g[columns * m + j]; });
    for (std::int64_t i = 0; i + 1 < S; ++i)
      write([&](std::int64_t j) { return j > i ? h[j - i] : zeroOf<T>(); });
  } else {
    const std::int64_t S = step;
    for (std::int64_t k = 0; k <= n; ++k)
      for (std::int64_t copy = 0; copy < kCopies<T>; ++copy) tables[kCopies<T> * k + copy] = b[k];
    T* record = tables + kCopies<T> * (n + 1);
    for (std::int64_t k = 0; k < S * n; ++k) record[k] = g[k];
    // S - 1 zeros, then h(0) .. h(S-1): from its S - 1 - i-th value on, the weights of w(t+i).
    T* impulse = record + S * n;
    for (std::int64_t j = 0; j + 1 < S; ++j) impulse[j] = 0;
    for (std::int64_t j = 0; j < S; ++j) impulse[S - 1 + j] = h[j];
  }
}

// w[i] = b(n) x[i] + .. + b(0) x[i+n], i < count: the taps from the oldest product, four at a
// time added pairwise, each four added to the running sum. With single precision taps the
// running sum starts at 0, so that a sum of products that are all -0 is +0; with double
// precision taps it starts with the oldest four, and such a sum stays -0. kOrder is the order
// where it is fixed (2 for a biquad section), or 0. Whole vectors go by plain loads and stores,
// the last part of one under a mask. Whether every sum is finite, as allFinite says of w, found
// on the way (v - v is 0 for a finite v, else NaN), so that the recursion need not read w again
// to choose its steps.
template <std::int64_t kOrder = 0, class T>
bool feedForward(const T* x, T* w, std::int64_t count, const T* tables, std::int64_t order) {
  using R = Component<T>;
  using V = simd::Vec<R>;
  constexpr std::int64_t kParts = kComplex<T> ? 2 : 1, L = simd::kLanes<R> / kParts;
  const std::int64_t n = kOrder > 0 ? kOrder : order;
  const R* xs = reinterpret_cast<const R*>(x);
  const R* records = reinterpret_cast<const R*>(tables);
  R* ws = reinterpret_cast<R*>(w);
  // The sums of the vector from i, its samples read by load(offset).
  const auto sums = [&](std::int64_t i, auto load) VYX_INLINE_STEP {
    const auto term = [&](std::int64_t k) VYX_INLINE_STEP {
      const V v = load(kParts * (i + n - k));
      if constexpr (kComplex<T>) {
        const R* record = records + kTapRecord<T> * k;
        return simd::broadcast(record[0]) * v +
               simd::broadcastPair(record + 2 * kComplexWidest<T>) * simd::swapRealImag(v);
      } else {
        return simd::broadcast(records[kCopies<T> * k]) * v;
      }
    };
    // The four products from the oldest, top, on; or the last one to three.
    const auto group = [&](std::int64_t top) VYX_INLINE_STEP {
      if (top >= 3) return (term(top) + term(top - 1)) + (term(top - 2) + term(top - 3));
      if (top == 2) return (term(2) + term(1)) + term(0);
      if (top == 1) return term(1) + term(0);
      return term(0);
    };
    V sum = group(n);
    if constexpr (sizeof(R) == 4) sum = simd::broadcast(R{0}) + sum;
    for (std::int64_t top = n - 4; top >= 0; top -= 4) sum = sum + group(top);
    return sum;
  };
  V spread = simd::zero<R>();
  std::int64_t i = 0;
  for (; count - i >= L; i += L) {
    const V v = sums(i, [&](std::int64_t at) VYX_INLINE_STEP { return simd::load(xs + at); });
    simd::store(ws + kParts * i, v);
    spread = spread + (v - v);
  }
  if (i < count) {
    const simd::Mask<R> lanes = simd::firstLanes<R>(kParts * (count - i));
    const V v =
        sums(i, [&](std::int64_t at) VYX_INLINE_STEP { return simd::loadMasked(xs + at, lanes); });
    simd::storeMasked(ws + kParts * i, lanes, v);
    spread = spread + simd::select(lanes, v - v, simd::zero<R>());
  }
  return simd::none(simd::isNaN(spread));
}

// y[n + i] = w[i] + c(1) y[n+i-1] + .. + c(n) y[i], i < count, y[0 .. n-1] the outputs before.
// S outputs a step from the look-ahead table: the history terms from the oldest, the newest
// last, then the weighted sums from w(t) on, which depend on no output and so are ready
// before, w(t+S-1) joining lane S-1 alone. Where a sum is an infinity or a NaN (kSpoiled), it
// meets only the outputs from its own on: the lanes before, where its weight is an exact zero,
// take 0 in its place, so that it reaches no earlier output; finite sums meet those zeros as
// they are, for the same results in fewer steps. The newest S outputs stay in a register.
// kOrder is the order where it is fixed (orders 1 to 4, whose loops unroll), or 0.
template <std::int64_t kOrder, std::int64_t S, bool kSpoiled, std::floating_point T>
struct RealSteps {
  using V = simd::Vec<T>;
  using Index = simd::SignedOf<T>;
  std::int64_t n;
  const T* record;
  simd::Mask<T> lanes;
  V weight[static_cast<std::size_t>(S - 1)];
  simd::Vec<Index> newest[static_cast<std::size_t>(S)];
  V previous;

  // The S outputs out[0 .. S-1] from their sums w[0 .. S-1] and the n outputs before out,
  // which held says are those of the step before, in the register.
  [[gnu::always_inline]] void step(const T* w, T* out, bool held) {
    const std::int64_t order = kOrder > 0 ? kOrder : n;
    V sum = simd::broadcast(T{0});
    for (std::int64_t m = order; m >= 1; --m) {
      const V past =
          m <= S && held ? simd::permute(previous, newest[m - 1]) : simd::broadcast(out[-m]);
      const V term = simd::loadMasked(record + S * (m - 1), lanes) * past;
      sum = m == order ? term : sum + term;
    }
    sum = sum + weighted(w);
    simd::storeMasked(out, lanes, sum);
    previous = sum;
  }

  // The weighted sums of a step, from w[0] on.
  [[gnu::always_inline]] V weighted(const T* w) const {
    V sums = simd::broadcast(w[0]) * weight[0];
    for (std::int64_t k = 1; k + 1 < S; ++k) {
      V later = simd::broadcast(w[k]);
      if constexpr (kSpoiled)
        later = simd::select(simd::andNot(lanes, simd::firstLanes<T>(k)), later, simd::zero<T>());
      sums = sums + later * weight[k];
    }
    return sums + simd::loadMasked(w, simd::maskOf<T>(1ull << (S - 1)), simd::zero<T>());
  }

  // The weighted sums of the steps of w[0 .. count), count a multiple of S, written over them,
  // each lane as weighted() forms it: a vector holds kLanes / S steps, where weighted() fills S
  // lanes of one, so that steps side by side, bound by the ports, load their sums instead.
  void sumSteps(T* w, std::int64_t count) const {
    constexpr std::int64_t L = simd::kLanes<T>;
    static_assert(S < L && L % S == 0);
    // Lane l belongs to step l / S as its output l % S: it takes w of that step's sample k
    // (from[k]), the weight of that output (pattern[k]), and for k >= 1 in a spoiled stretch
    // only where l % S >= k.
    constexpr std::size_t kLanesOf = static_cast<std::size_t>(L),
                          kSamples = static_cast<std::size_t>(S - 1);
    alignas(64) Index within[kLanesOf], from[kSamples][kLanesOf];
    unsigned long long last = 0, later[kSamples] = {};
    for (std::int64_t l = 0; l < L; ++l) {
      within[l] = static_cast<Index>(l % S);
      for (std::int64_t k = 0; k + 1 < S; ++k) {
        from[k][l] = static_cast<Index>(l - l % S + k);
        if (l % S >= k) later[k] |= 1ull << l;
      }
      if (l % S == S - 1) last |= 1ull << l;
    }
    V pattern[kSamples];
    simd::Vec<Index> source[kSamples];
    for (std::int64_t k = 0; k + 1 < S; ++k) {
      pattern[k] = simd::permute(weight[k], simd::load(within));
      source[k] = simd::load(from[k]);
    }
    // The sums of the vector at i, of which part holds samples; whole vectors need no mask.
    const auto sumsAt = [&](std::int64_t i, simd::Mask<T> part, auto load) VYX_INLINE_STEP {
      const V v = load();
      V sums = simd::permute(v, source[0]) * pattern[0];
      for (std::int64_t k = 1; k + 1 < S; ++k) {
        V sample = simd::permute(v, source[k]);
        if constexpr (kSpoiled)
          sample = simd::select(simd::maskOf<T>(later[k]), sample, simd::zero<T>());
        sums = sums + sample * pattern[k];
      }
      return sums + simd::loadMasked(w + i, simd::maskOf<T>(last) & part, simd::zero<T>());
    };
    const simd::Mask<T> every = simd::firstLanes<T>(L);
    std::int64_t i = 0;
    for (; count - i >= L; i += L)
      simd::store(w + i, sumsAt(i, every, [&]() VYX_INLINE_STEP { return simd::load(w + i); }));
    if (i < count) {
      const simd::Mask<T> part = simd::firstLanes<T>(count - i);
      simd::storeMasked(w + i, part, sumsAt(i, part, [&]() VYX_INLINE_STEP {
                          return simd::loadMasked(w + i, part);
                        }));
    }
  }

  // Order 2 (a biquad section): the steps of step(), the two outputs before the first read
  // from memory. Permuting the two newest outputs of a step into every lane would cost the
  // recursion's chain a lane permute each step; so they are kept instead as vectors of one
  // value, each computed as its lane of the step is, from the same products summed in the same
  // order, and the step's own vector is computed beside them to be stored. The chain is a
  // product and two sums a step; the same bits.
  struct SecondOrder {
    V g1, g2;
    V older, newer;  // the two newest outputs, each in every lane
  };

  [[gnu::always_inline]] SecondOrder secondOrderStart(const T* out) const {
    return {simd::loadMasked(record, lanes), simd::loadMasked(record + S, lanes),
            simd::broadcast(out[-2]), simd::broadcast(out[-1])};
  }

  // The two newest outputs of a step from those of the step before and the step's shares of
  // its sums, lanes S - 2 and S - 1 in every lane.
  [[gnu::always_inline]] void secondOrderAdvance(SecondOrder& s, V olderShare, V newerShare) const {
    // The weights of the older and the newer output in lanes S - 2 and S - 1, read at each
    // step as operands of the products, which leaves the registers to the sections' outputs.
    const V olderOfOlder = simd::broadcast(record[2 * S - 2]),
            newerOfOlder = simd::broadcast(record[S - 2]);
    const V olderOfNewer = simd::broadcast(record[2 * S - 1]),
            newerOfNewer = simd::broadcast(record[S - 1]);
    const V older = (olderOfOlder * s.older + newerOfOlder * s.newer) + olderShare;
    const V newer = (olderOfNewer * s.older + newerOfNewer * s.newer) + newerShare;
    s.older = older;
    s.newer = newer;
  }

  // The step's outputs from the two newest of the step before and the step's sums.
  [[gnu::always_inline]] void secondOrderStore(const SecondOrder& s, T* out, V older, V newer,
                                               V sums) const {
    simd::storeMasked(out, lanes, (s.g2 * older + s.g1 * newer) + sums);
  }

  // One step to out[0 .. S-1], where w holds the step's weighted sums already (sumSteps): the
  // shares of the two newest outputs are read from it by broadcast loads, where the sums in a
  // register would take two lane permutes.
  [[gnu::always_inline]] void secondOrderStep(SecondOrder& s, const T* w, T* out) const {
    const V sums = simd::loadMasked(w, lanes), older = s.older, newer = s.newer;
    // The chain's products first, so that they issue ahead of those of the stored vector.
    secondOrderAdvance(s, simd::broadcast(w[S - 2]), simd::broadcast(w[S - 1]));
    secondOrderStore(s, out, older, newer, sums);
  }

  // The steps over count outputs of a section alone, whose time is its chain's. Each step's
  // vector is stored in the loop's next round, after that round's products of the chain: the
  // processor issues the oldest of the operations that are ready first, and so the chain's
  // products, which are older than the stored vector's, no longer wait behind them.
  [[gnu::always_inline]] std::int64_t secondOrderSteps(const T* w, T* out, std::int64_t count) {
    SecondOrder s = secondOrderStart(out);
    if (count < S) return 0;
    V sums = weighted(w), older = s.older, newer = s.newer;
    secondOrderAdvance(s, simd::permute(sums, newest[1]), simd::permute(sums, newest[0]));
    std::int64_t i = S;
    for (; count - i >= S; i += S) {
      const V next = weighted(w + i), olderBefore = s.older, newerBefore = s.newer;
      secondOrderAdvance(s, simd::permute(next, newest[1]), simd::permute(next, newest[0]));
      secondOrderStore(s, out + i - S, older, newer, sums);
      older = olderBefore;
      newer = newerBefore;
      sums = next;
    }
    secondOrderStore(s, out + i - S, older, newer, sums);
    return i;
  }
};

template <std::int64_t kOrder, std::int64_t S, bool kSpoiled, std::floating_point T>
RealSteps<kOrder, S, kSpoiled, T> realSteps(const T* tables, std::int64_t order) {
  RealSteps<kOrder, S, kSpoiled, T> steps;
  steps.n = kOrder > 0 ? kOrder : order;
  steps.record = tables + kCopies<T> * (steps.n + 1);
  steps.lanes = simd::firstLanes<T>(S);
  const T* impulse = steps.record + S * steps.n;
  for (std::int64_t k = 0; k + 1 < S; ++k)
    steps.weight[k] = simd::loadMasked(impulse + S - 1 - k, steps.lanes);
  for (std::int64_t m = 1; m <= S; ++m)
    steps.newest[m - 1] = simd::broadcast(static_cast<simd::SignedOf<T>>(S - m));
  steps.previous = simd::broadcast(T{0});
  return steps;
}

template <std::int64_t kOrder, std::int64_t S, bool kSpoiled, std::floating_point T>
std::int64_t realFeedBackSteps(const T* w, T* y, std::int64_t count, const T* tables,
                               std::int64_t n) {
  RealSteps<kOrder, S, kSpoiled, T> steps = realSteps<kOrder, S, kSpoiled>(tables, n);
  if (count < S) return 0;
  if constexpr (kOrder == 2) return steps.secondOrderSteps(w, y + 2, count);
  // The first step reads the outputs before from memory, the others from the register.
  steps.step(w, y + n, false);
  std::int64_t i = S;
  for (; count - i >= S; i += S) steps.step(w + i, y + n + i, true);
  return i;
}

// finite says whether every sum of w is.
template <std::int64_t kOrder, std::int64_t S, std::floating_point T>
void realFeedBack(const T* w, T* y, std::int64_t count, const T* tables, std::int64_t order,
                  bool finite) {
  const std::int64_t n = kOrder > 0 ? kOrder : order;
  const T* record = tables + kCopies<T> * (n + 1);
  std::int64_t i = finite ? realFeedBackSteps<kOrder, S, false>(w, y, count, tables, n)
                          : realFeedBackSteps<kOrder, S, true>(w, y, count, tables, n);
  // The last outputs by the recursion itself, c(m) being G(m)[0].
  for (; i < count; ++i) {
    T sum = record[S * (n - 1)] * y[i];
    for (std::int64_t m = n - 1; m >= 1; --m) sum = sum + record[S * (m - 1)] * y[n + i - m];
    y[n + i] = sum + w[i];
  }
}

// The two-output steps of K sections at once, of steps of four floats: section k in the 128-bit
// block k of one vector (the last section repeated in the blocks beyond K). Each lane's products
// and sums are those that secondOrderStep forms for its section, so the bits are the same, and
// the sections share one chain of operations: a step of all of them takes the time of a step of
// one.
template <std::size_t K, std::int64_t S, bool kSpoiled, std::floating_point T>
std::int64_t packedSectionSteps(const RealSteps<2, S, kSpoiled, T>* steps, T* const* w, T* const* y,
                                std::int64_t common) {
  using V = simd::Vec<T>;
  using Index = simd::SignedOf<T>;
  constexpr std::int64_t L = simd::kLanes<T>;
  constexpr std::size_t kLanesOf = static_cast<std::size_t>(L);
  static_assert(S * sizeof(T) == 16 && K * S <= L);
  alignas(64) T olderOfOlder[kLanesOf], newerOfOlder[kLanesOf], olderOfNewer[kLanesOf],
      newerOfNewer[kLanesOf], g1[kLanesOf], g2[kLanesOf], older[kLanesOf], newer[kLanesOf];
  alignas(64) Index olderLane[kLanesOf], newerLane[kLanesOf];
  const T* from[4];
  for (std::int64_t l = 0; l < L; ++l) {
    const std::int64_t k = std::min<std::int64_t>(l / S, K - 1), j = l % S;
    const T* record = steps[k].record;
    olderOfOlder[l] = record[2 * S - 2];
    newerOfOlder[l] = record[S - 2];
    olderOfNewer[l] = record[2 * S - 1];
    newerOfNewer[l] = record[S - 1];
    g1[l] = record[j];
    g2[l] = record[S + j];
    older[l] = y[k][0];
    newer[l] = y[k][1];
    olderLane[l] = static_cast<Index>(l - j + S - 2);
    newerLane[l] = static_cast<Index>(l - j + S - 1);
    if (j == 0) from[l / S] = w[k];
  }
  const V weightOlderOfOlder = simd::load(olderOfOlder),
          weightNewerOfOlder = simd::load(newerOfOlder),
          weightOlderOfNewer = simd::load(olderOfNewer),
          weightNewerOfNewer = simd::load(newerOfNewer), weight1 = simd::load(g1),
          weight2 = simd::load(g2);
  const simd::Vec<Index> olderOf = simd::load(olderLane), newerOf = simd::load(newerLane);
  V olderAll = simd::load(older), newerAll = simd::load(newer);
  const auto storeEach = [&]<std::size_t... k>(V out, std::int64_t i, std::index_sequence<k...>)
      VYX_INLINE_STEP {
    (simd::storePart<4, static_cast<int>(k)>(y[k] + 2 + i, out), ...);
  };
  std::int64_t i = 0;
  for (; common - i >= S; i += S) {
    const V sums = simd::loadBlocks(from[0] + i, from[1] + i, from[2] + i, from[3] + i);
    const V before = olderAll, last = newerAll;
    // The chain's products first, as in secondOrderStep.
    olderAll =
        (weightOlderOfOlder * before + weightNewerOfOlder * last) + simd::permute(sums, olderOf);
    newerAll =
        (weightOlderOfNewer * before + weightNewerOfNewer * last) + simd::permute(sums, newerOf);
    storeEach((weight2 * before + weight1 * last) + sums, i, std::make_index_sequence<K>{});
  }
  return i;
}

// The feedback passes of K biquad sections side by side, each as realFeedBack of order 2 over
// its sums w[k], outputs y[k] (from the two before) and tables[k], count[k] outputs: their
// recursions are apart, so that the steps of one run while another waits on its latency.
// Where kSummed, the weighted sums of the steps are formed first, in a pass of their own
// (sumSteps), over the outputs that the sections take side by side.
template <std::size_t K, std::int64_t S, bool kSpoiled, bool kSummed, std::floating_point T>
std::int64_t sectionFeedBackSteps(T* const* w, T* const* y, std::int64_t common,
                                  const T* const* tables) {
  using Steps = RealSteps<2, S, kSpoiled, T>;
  if (common < S) return 0;
  Steps steps[K];
  for (std::size_t k = 0; k < K; ++k) steps[k] = realSteps<2, S, kSpoiled>(tables[k], 2);
  if constexpr (kSummed)
    for (std::size_t k = 0; k < K; ++k) steps[k].sumSteps(w[k], common - common % S);
  // The sections' steps written out one after another, so that each one's values stay in
  // registers. With their sums formed first they take the two-output steps; their running
  // outputs are declared beside the loop, where the compiler keeps them in registers too (in an
  // array outside it, it kept them on the stack).
  if constexpr (kSummed && S * sizeof(T) == 16 && K * S <= simd::kLanes<T>) {
    return packedSectionSteps<K>(steps, w, y, common);
  } else if constexpr (kSummed) {
    const auto run = [&]<std::size_t... k>(std::index_sequence<k...>) {
      typename Steps::SecondOrder running[K] = {steps[k].secondOrderStart(y[k] + 2)...};
      std::int64_t i = 0;
      for (; common - i >= S; i += S)
        (steps[k].secondOrderStep(running[k], w[k] + i, y[k] + 2 + i), ...);
      return i;
    };
    return run(std::make_index_sequence<K>{});
  } else {
    // Steps of a whole vector form their sums in the loop, and the two-output steps would take
    // four products more a step there; side by side, the permutes on the chain of step() cost
    // less.
    const auto stepEach = [&]<std::size_t... k>(std::int64_t i, bool held,
                                                std::index_sequence<k...>) {
      (steps[k].step(w[k] + i, y[k] + 2 + i, held), ...);
    };
    // The first step reads the outputs before from memory, the others from the registers.
    stepEach(0, false, std::make_index_sequence<K>{});
    std::int64_t i = S;
    for (; common - i >= S; i += S) stepEach(i, true, std::make_index_sequence<K>{});
    return i;
  }
}

// finite[k] says whether every sum of w[k] is.
template <std::size_t K, std::int64_t S, std::floating_point T>
void sectionFeedBacks(T* const* w, T* const* y, const std::int64_t* count, const T* const* tables,
                      const bool* finite) {
  // A section alone takes the steps of order 2, which keep no permute on their chain.
  if constexpr (K == 1) return realFeedBack<2, S>(w[0], y[0], count[0], tables[0], 2, finite[0]);
  std::int64_t common = count[0];
  bool allSumsFinite = true;
  for (std::size_t k = 0; k < K; ++k) {
    common = std::min(common, count[k]);
    allSumsFinite = allSumsFinite && finite[k];
  }
  // Sections of steps narrower than a vector fill the ports with the weighted sums of their
  // steps, a vector for each step; formed first, a vector holds several steps' sums.
  constexpr bool kSummed = S < simd::kLanes<T>;
  const std::int64_t i = allSumsFinite
                             ? sectionFeedBackSteps<K, S, false, kSummed>(w, y, common, tables)
                             : sectionFeedBackSteps<K, S, true, kSummed>(w, y, common, tables);
  // The rest of each from the outputs it stored.
  for (std::size_t k = 0; k < K; ++k)
    realFeedBack<2, S>(w[k] + i, y[k] + i, count[k] - i, tables[k], 2,
                       allFinite(w[k] + i, count[k] - i));
}

// The same for complex taps, S outputs a step: each history term the product of G(m)'s record
// and y(t-m), then the sums w(t+j) in their lanes and the products of H(i) and w(t+i).
template <std::int64_t kOrder, std::int64_t S, class C>
void complexFeedBack(const C* w, C* y, std::int64_t count, const C* tables, std::int64_t order) {
  using R = Component<C>;
  using V = simd::Vec<R>;
  using Index = simd::SignedOf<R>;
  constexpr std::int64_t kHalf = 2 * S, kRecord = 4 * S;
  const std::int64_t n = kOrder > 0 ? kOrder : order;
  const R* record = reinterpret_cast<const R*>(tables) + kTapRecord<C> * (n + 1);
  const R* weights = record + kRecord * n;
  const simd::Mask<R> step = simd::firstLanes<R>(kHalf);
  constexpr std::size_t kLanesOfStep = static_cast<std::size_t>(S);
  V weight[kLanesOfStep][2];
  for (std::int64_t i = 0; i + 1 < S; ++i) {
    weight[i][0] = simd::loadMasked(weights + kRecord * i, step);
    weight[i][1] = simd::loadMasked(weights + kRecord * i + kHalf, step);
  }
  // The parts of the m-th newest output of the step before.
  simd::Vec<Index> newestRe[kLanesOfStep], newestIm[kLanesOfStep];
  for (std::int64_t m = 1; m <= S; ++m) {
    newestRe[m - 1] = simd::broadcast(static_cast<Index>(2 * (S - m)));
    newestIm[m - 1] = simd::broadcast(static_cast<Index>(2 * (S - m) + 1));
  }
  const R* ws = reinterpret_cast<const R*>(w);
  V previous = simd::broadcast(R{0});
  std::int64_t i = 0;
  for (; count - i >= S; i += S) {
    C* out = y + n + i;
    V sum = simd::broadcast(R{0});
    for (std::int64_t m = n; m >= 1; --m) {
      const R* g = record + kRecord * (m - 1);
      const bool held = m <= S && i > 0;
      const V re = held ? simd::permute(previous, newestRe[m - 1]) : simd::broadcast(out[-m].re);
      const V im = held ? simd::permute(previous, newestIm[m - 1]) : simd::broadcast(out[-m].im);
      const V term = simd::loadMasked(g, step) * re + simd::loadMasked(g + kHalf, step) * im;
      sum = m == n ? term : sum + term;
    }
    V sums = simd::loadMasked(ws + 2 * i, step);
    for (std::int64_t k = 0; k + 1 < S; ++k) {
      // w(t+k) enters the outputs after y(t+k) alone; the lanes up to it take 0 in its place.
      const simd::Mask<R> later = ~simd::firstLanes<R>(2 * (k + 1));
      sums = sums +
             (weight[k][0] * simd::select(later, simd::broadcast(w[i + k].re), simd::zero<R>()) +
              weight[k][1] * simd::select(later, simd::broadcast(w[i + k].im), simd::zero<R>()));
    }
    sum = sum + sums;
    simd::storeMasked(reinterpret_cast<R*>(out), step, sum);
    previous = sum;
  }
  // The last outputs by the recursion itself, c(m) being G(m)[0].
  const auto c = [&](std::int64_t m) {
    const R* g = record + kRecord * (m - 1);
    return C{g[0], g[1]};
  };
  for (; i < count; ++i) {
    C sum = c(n) * y[i];
    for (std::int64_t m = n - 1; m >= 1; --m) sum = sum + c(m) * y[n + i - m];
    y[n + i] = sum + w[i];
  }
}

// The recursion over the sums of a block, real or complex taps, a step of the tables' outputs
// (step, for real taps) at a time; its loops unrolled for the orders 1 to 4. finite says
// whether every sum of w is.
template <class T>
void feedBack(const T* w, T* y, std::int64_t count, const T* tables, std::int64_t n,
              std::int64_t step, bool finite) {
  withFixedOrder<kUnrolledOrders>(n, [&](auto order) {
    if constexpr (kComplex<T>) {
      if (step == kComplexWidest<T>)
        complexFeedBack<order(), kComplexWidest<T>>(w, y, count, tables, n);
      else
        complexFeedBack<order(), kComplexNarrow<T>>(w, y, count, tables, n);
    } else if (step == kRealStep<T>)
      realFeedBack<order(), kRealStep<T>>(w, y, count, tables, n, finite);
    else
      realFeedBack<order(), 4>(w, y, count, tables, n, finite);
  });
}

// One block of count samples, 4n < count <= kBlock, through a filter of order n. Its next line
// comes from its last n inputs and outputs as rebuild says (kinds.h); the inputs are read, or
// kept, before the recursion overwrites them.
template <class T>
void orderBlock(const T* x, T* y, std::int64_t count, const T* taps, std::int64_t n, T* line,
                const T* tables, std::int64_t step, bool fused, LineRebuild rebuild) {
  alignas(64) T w[kBlock];
  const bool finite = feedForward(x, w, count - n, tables, n);
  for (std::int64_t t = 0; t < n; ++t) y[t] = oneSample(taps, n, line, x[t], fused);
  if constexpr (!kComplex<T>) {
    if (rebuild == LineRebuild::pairs || rebuild == LineRebuild::spreadPairs) {
      T last[kBlock / 4];
      for (std::int64_t i = 0; i < n; ++i) last[i] = x[count - n + i];
      feedBack(w, y, count - n, tables, n, step, finite);
      for (std::int64_t k = 0; k < n; ++k) {
        if (rebuild == LineRebuild::pairs) {
          T d = 0;
          for (std::int64_t m = n; m > k; --m)
            d = d + (last[n + k - m] * taps[m] - taps[n + m] * y[count + k - m]);
          line[k] = d;
          continue;
        }
        T p[8] = {};
        for (std::int64_t m = n; m > k; --m) {
          T& sum = p[(n - m) % 8];
          sum = std::fma(-taps[n + m], y[count + k - m], std::fma(taps[m], last[n + k - m], sum));
        }
        line[k] = ((p[0] + p[4]) + (p[2] + p[6])) + ((p[1] + p[5]) + (p[3] + p[7]));
      }
      return;
    }
  }
  // Halves: d + b x from 0, then d - a y, each one rounding where the terms are fused.
  const bool fusedTerms = rebuild == LineRebuild::fusedHalves;
  const auto add = [&](T d, T tap, T v) {
    if constexpr (!kComplex<T>)
      if (fusedTerms) return std::fma(tap, v, d);
    return d + tap * v;
  };
  const auto subtract = [&](T d, T tap, T v) {
    if constexpr (!kComplex<T>)
      if (fusedTerms) return std::fma(-tap, v, d);
    return d - tap * v;
  };
  for (std::int64_t k = 0; k < n; ++k) {
    T d = zeroOf<T>();
    for (std::int64_t m = n; m > k; --m) d = add(d, taps[m], x[count + k - m]);
    line[k] = d;
  }
  feedBack(w, y, count - n, tables, n, step, finite);
  for (std::int64_t k = 0; k < n; ++k)
    for (std::int64_t m = n; m > k; --m) line[k] = subtract(line[k], taps[n + m], y[count + k - m]);
}

// One block of count samples, 4 < count <= kBlock, through a biquad section b0 b1 b2 a1 a2.
// Its first two outputs come from its line d0, d1 (y0 = b0 u0 + d0, and y1), its next line from
// its last two inputs (d0 = b1 u(L-1) + b2 u(L-2), d1 = b2 u(L-1)) and then from its last two
// outputs; y1 and the outputs' share of the line are summed in the order that ends names
// (kinds.h). In three parts, so that the feedback passes of several sections may run side by
// side between the first and the last: the feed-forward sums into w, y0, y1 and the inputs'
// share of the line; the feedback pass; the outputs' share of the line. The first part says
// whether every sum of w is finite.
template <class T>
bool beginSectionBlock(const T* u, T* y, std::int64_t count, const T* c, T* line, const T* tables,
                       SectionEnds ends, T* w) {
  const bool finite = feedForward<2>(u, w, count - 2, tables, 2);
  const T u0 = u[0], u1 = u[1], last = u[count - 1], beforeLast = u[count - 2];
  if constexpr (!kComplex<T>) {
    if (ends == SectionEnds::fused) {
      const T y0 = std::fma(c[0], u0, line[0]);
      y[0] = y0;
      y[1] = std::fma(-c[3], y0, std::fma(c[1], u0, std::fma(c[0], u1, line[1])));
      line[0] = c[1] * last + c[2] * beforeLast;
      line[1] = c[2] * last;
      return finite;
    }
  }
  const T y0 = c[0] * u0 + line[0];
  y[0] = y0;
  y[1] = ends == SectionEnds::lineFirst ? ((line[1] - c[3] * y0) + c[1] * u0) + c[0] * u1
                                        : ((c[0] * u1 + c[1] * u0) - c[3] * y0) + line[1];
  line[0] = c[1] * last + c[2] * beforeLast;
  line[1] = c[2] * last;
  return finite;
}

template <class T>
void endSectionBlock(const T* y, std::int64_t count, const T* c, T* line, SectionEnds ends) {
  const T older = y[count - 2], newest = y[count - 1];
  if constexpr (!kComplex<T>) {
    if (ends == SectionEnds::fused) {
      line[0] = std::fma(-c[3], newest, std::fma(-c[4], older, line[0]));
      line[1] = std::fma(-c[4], newest, line[1]);
      return;
    }
  }
  if (ends == SectionEnds::productsFirst) {
    line[0] = (line[0] - c[4] * older) - c[3] * newest;
    line[1] = line[1] - c[4] * newest;
  } else if constexpr (kComplex<T>) {
    line[0] = line[0] - (c[4] * older + c[3] * newest);
    line[1] = line[1] - c[4] * newest;
  } else {
    const T negA1 = -c[3], negA2 = -c[4];
    line[0] = (negA2 * older + negA1 * newest) + line[0];
    line[1] = negA2 * newest + line[1];
  }
}

template <class T>
void sectionBlock(const T* u, T* y, std::int64_t count, const T* c, T* line, const T* tables,
                  std::int64_t step, SectionEnds ends) {
  alignas(64) T w[kBlock];
  const bool finite = beginSectionBlock(u, y, count, c, line, tables, ends, w);
  feedBack(w, y, count - 2, tables, 2, step, finite);
  endSectionBlock(y, count, c, line, ends);
}

}  // namespace vyx::iir
