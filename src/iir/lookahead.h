// Blocks of real samples in two passes: the feed-forward sums of the whole block, then the
// recursion over them four outputs a step, with the outputs inside a step eliminated.
//
// With c(k) = -a(k) (0 beyond the order N) and w the feed-forward sums, the recursion
// y(t) = w(t) + sum_k c(k) y(t-k) unrolled over four outputs is
//   y(t+j) = sum_{m=1..N} G(m)[j] y(t-m) + sum_{i<=j} h(j-i) w(t+i),   j = 0 .. 3,
//   G(m)[0] = c(m),  G(m)[j] = c(1) G(m)[j-1] + .. + c(j) G(m)[0] + c(m+j),
//   h(0) = 1,  h(j) = c(1) h(j-1) + .. + c(j) h(0).
// A filter's tables, in the taps' type: the feed-forward taps b(0) .. b(N), each repeated over
// 16 bytes; then the look-ahead table, G(1) .. G(N) four values each, and the twelve values
// 1 h1 h2 h3, 0 1 h1 h2, 0 0 1 h1 (the weights of w(t), w(t+1), w(t+2) in the four outputs).
// A biquad section keeps the tables of an order-2 filter of its own.
//
// A block of L samples, at most 1024, takes this path when L > 4N (4 times the sections):
//   1. the feed-forward sums of outputs N .. L-1, from the block's inputs alone;
//   2. outputs 0 .. N-1 one sample at a time through the delay line;
//   3. the feed-forward half of the next line from the last N inputs;
//   4. the recursion over the sums;
//   5. the recursive half of the next line from the last N outputs.
// Every input is read before an output overwrites it, so in and out may be one array. The
// results differ from the one-sample recursion in their rounding; Init runs a probe through
// both, and a filter whose tables stray from the recursion by more than a bound keeps the
// one-sample recursion for its whole life (the verdict depends on the taps alone).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "iir/small_order.h"
#include "iir/state.h"
#include "simd/ops.h"

namespace vyx::iir {

inline constexpr std::int64_t kBlock = 1024;
inline constexpr std::int64_t kStep = 4;

template <std::floating_point T>
inline constexpr std::int64_t kCopies = 16 / static_cast<std::int64_t>(sizeof(T));

// The values of a filter's tables, order n.
template <std::floating_point T>
constexpr std::int64_t blockTableValues(std::int64_t n) {
  return kCopies<T> * (n + 1) + 4 * n + 12;
}

// The feed-forward taps b0 .. bn and the look-ahead table of the feedback taps a1 .. an.
template <std::floating_point T>
void buildBlockTables(const T* b, const T* a, std::int64_t n, T* tables) {
  for (std::int64_t k = 0; k <= n; ++k)
    for (std::int64_t copy = 0; copy < kCopies<T>; ++copy) tables[kCopies<T> * k + copy] = b[k];
  T* record = tables + kCopies<T> * (n + 1);
  const auto p = [&](std::int64_t k) { return k < n ? -a[k + 1] : T{0}; };
  // Column j of record m = k + 1; the additions of p(k+j) only where that tap exists.
  for (std::int64_t k = 0; k < n; ++k) {
    T* c = record + 4 * k;
    c[0] = p(k);
    c[1] = c[0] * p(0);
    if (k + 1 < n) c[1] = c[1] + p(k + 1);
    c[2] = p(0) * c[1] + p(1) * c[0];
    if (k + 2 < n) c[2] = c[2] + p(k + 2);
    c[3] = (p(0) * c[2] + p(1) * c[1]) + p(2) * c[0];
    if (k + 3 < n) c[3] = c[3] + p(k + 3);
  }
  const T h1 = p(0), h2 = record[1], h3 = record[2];
  const T trailing[12] = {1, h1, h2, h3, 0, 1, h1, h2, 0, 0, 1, h1};
  for (std::int64_t i = 0; i < 12; ++i) record[4 * n + i] = trailing[i];
}

// w[i] = b(n) x[i] + .. + b(0) x[i+n], i < count: the taps from the oldest product, four at a
// time added pairwise, each four added to the running sum.
template <std::floating_point T>
void feedForward(const T* x, T* w, std::int64_t count, const T* tables, std::int64_t n) {
  using V = simd::Vec<T>;
  constexpr std::int64_t L = simd::kLanes<T>;
  const auto tap = [&](std::int64_t k) { return tables[kCopies<T> * k]; };
  for (std::int64_t i = 0; i < count; i += L) {
    const simd::Mask<T> lanes = simd::firstLanes<T>(std::min(L, count - i));
    const auto term = [&](std::int64_t k) {
      return simd::broadcast(tap(k)) * simd::loadMasked(x + i + n - k, lanes);
    };
    V sum = simd::broadcast(T{0});
    std::int64_t k = n;
    for (; k >= 3; k -= 4) sum = sum + ((term(k) + term(k - 1)) + (term(k - 2) + term(k - 3)));
    if (k == 2) sum = sum + ((term(2) + term(1)) + term(0));
    if (k == 1) sum = sum + (term(1) + term(0));
    if (k == 0) sum = sum + term(0);
    simd::storeMasked(w + i, lanes, sum);
  }
}

// y[n + i] = w[i] + c(1) y[n+i-1] + .. + c(n) y[i], i < count, y[0 .. n-1] the outputs before.
// Four outputs a step from the look-ahead table: the history terms from the oldest, the
// newest last, then the weighted sums, which depend on no output and so are ready before. The
// newest four outputs stay in a register. kOrder is the order where it is fixed (orders 1 to 4,
// whose loops unroll), or 0.
template <std::int64_t kOrder, std::floating_point T>
void feedBackOf(const T* w, T* y, std::int64_t count, const T* tables, std::int64_t order) {
  using V = simd::Vec<T>;
  using Index = simd::SignedOf<T>;
  const std::int64_t n = kOrder > 0 ? kOrder : order;
  const T* record = tables + kCopies<T> * (n + 1);
  const simd::Mask<T> step = simd::firstLanes<T>(kStep);
  const V weight0 = simd::loadMasked(record + 4 * n, step);
  const V weight1 = simd::loadMasked(record + 4 * n + 4, step);
  const V weight2 = simd::loadMasked(record + 4 * n + 8, step);
  simd::Vec<Index> newest[kStep];
  for (std::int64_t m = 1; m <= kStep; ++m)
    newest[m - 1] = simd::broadcast(static_cast<Index>(kStep - m));
  V previous = simd::broadcast(T{0});
  std::int64_t i = 0;
  for (; count - i >= kStep; i += kStep) {
    T* out = y + n + i;
    V sum = simd::broadcast(T{0});
    for (std::int64_t m = n; m >= 1; --m) {
      const V past =
          m <= kStep && i > 0 ? simd::permute(previous, newest[m - 1]) : simd::broadcast(out[-m]);
      const V term = simd::loadMasked(record + 4 * (m - 1), step) * past;
      sum = m == n ? term : sum + term;
    }
    // w(t+3) joins lane 3 alone.
    const V sums = ((simd::broadcast(w[i]) * weight0 + simd::broadcast(w[i + 1]) * weight1) +
                    simd::broadcast(w[i + 2]) * weight2) +
                   simd::loadMasked(w + i, simd::maskOf<T>(1u << 3), simd::broadcast(T{0}));
    sum = sum + sums;
    simd::storeMasked(out, step, sum);
    previous = sum;
  }
  // The last outputs by the recursion itself, c(m) being G(m)[0].
  for (; i < count; ++i) {
    T sum = record[4 * (n - 1)] * y[i];
    for (std::int64_t m = n - 1; m >= 1; --m) sum = sum + record[4 * (m - 1)] * y[n + i - m];
    y[n + i] = sum + w[i];
  }
}

template <std::floating_point T>
void feedBack(const T* w, T* y, std::int64_t count, const T* tables, std::int64_t n) {
  switch (n) {
    case 1:
      return feedBackOf<1>(w, y, count, tables, n);
    case 2:
      return feedBackOf<2>(w, y, count, tables, n);
    case 3:
      return feedBackOf<3>(w, y, count, tables, n);
    case 4:
      return feedBackOf<4>(w, y, count, tables, n);
    default:
      return feedBackOf<0>(w, y, count, tables, n);
  }
}

// One block of count samples, 4n < count <= kBlock, through a filter of order n.
template <std::floating_point T>
void orderBlock(const T* x, T* y, std::int64_t count, const T* taps, std::int64_t n, T* line,
                const T* tables) {
  alignas(64) T w[kBlock];
  feedForward(x, w, count - n, tables, n);
  for (std::int64_t t = 0; t < n; ++t) y[t] = oneSample(taps, n, line, x[t]);
  for (std::int64_t k = 0; k < n; ++k) {
    T d = 0;
    for (std::int64_t m = n; m > k; --m) d = d + taps[m] * x[count + k - m];
    line[k] = d;
  }
  feedBack(w, y, count - n, tables, n);
  for (std::int64_t k = 0; k < n; ++k)
    for (std::int64_t m = n; m > k; --m) line[k] = line[k] - taps[n + m] * y[count + k - m];
}

// One sample through a biquad section b0 b1 b2 a1 a2 and its line d0, d1:
//   y = b0 u + d0;  d0 = (b1 u + d1) - a1 y;  d1 = b2 u - a2 y.
template <class Tap>
Tap sectionSample(const Tap* c, Tap* line, Tap u) {
  const Tap y = u * c[0] + line[0];
  line[0] = (u * c[1] + line[1]) - c[3] * y;
  line[1] = u * c[2] - c[4] * y;
  return y;
}

// One block of count samples, 4 < count <= kBlock, through a biquad section b0 b1 b2 a1 a2.
// Its first two outputs come from its line d0, d1:
//   y0 = b0 u0 + d0,  y1 = ((b0 u1 + b1 u0) - a1 y0) + d1.
template <std::floating_point T>
void sectionBlock(const T* u, T* y, std::int64_t count, const T* c, T* line, const T* tables) {
  alignas(64) T w[kBlock];
  feedForward(u, w, count - 2, tables, 2);
  const T u0 = u[0], u1 = u[1], last = u[count - 1], beforeLast = u[count - 2];
  const T y0 = c[0] * u0 + line[0];
  y[0] = y0;
  y[1] = ((c[0] * u1 + c[1] * u0) - c[3] * y0) + line[1];
  line[0] = c[1] * last + c[2] * beforeLast;
  line[1] = c[2] * last;
  feedBack(w, y, count - 2, tables, 2);
  line[0] = (line[0] - c[4] * y[count - 2]) - c[3] * y[count - 1];
  line[1] = line[1] - c[4] * y[count - 1];
}

// The verdict of Init: a probe of 1280 samples, through the two passes, through the one-sample
// recursion and through the recursion in long double on the same taps, a cascade section after
// section. The probe is cut into short calls, 64 samples or the shortest that takes the two
// passes, as a caller may cut a stream: every call rebuilds the line from the last outputs,
// which is where the blocks of a narrow filter lose most.
inline constexpr std::int64_t kProbe = kBlock + kBlock / 4;

template <std::floating_point T>
struct Probe {
  T blocked[kProbe];
  T plain[kProbe];
  long double exact[kProbe];
};

template <std::floating_point T>
void startProbe(Probe<T>& probe) {
  std::uint32_t seed = 12345;
  for (std::int64_t t = 0; t < kProbe; ++t) {
    const T x = probeSample<T>(t, seed);
    probe.blocked[t] = probe.plain[t] = x;
    probe.exact[t] = x;
  }
}

// The probe through a filter of order n (a section being one of order 2), in place; plain is
// the one-sample step that the filter runs otherwise.
template <std::floating_point T, class Blocks, class Plain>
void runProbe(Probe<T>& probe, const T* taps, std::int64_t n, std::int64_t call, Blocks blocks,
              Plain plain) {
  constexpr std::int64_t kMostOrder = kBlock / 4;
  T line[kMostOrder + 1] = {}, plainLine[kMostOrder + 1] = {};
  long double exactLine[kMostOrder + 1] = {};
  for (std::int64_t done = 0; done < kProbe; done += call) {
    const std::int64_t block = std::min(call, kProbe - done);
    if (block > 4 * n) {
      blocks(probe.blocked + done, probe.blocked + done, block, line);
    } else {
      for (std::int64_t t = done; t < done + block; ++t)
        probe.blocked[t] = plain(line, probe.blocked[t]);
    }
  }
  for (std::int64_t t = 0; t < kProbe; ++t) {
    probe.plain[t] = plain(plainLine, probe.plain[t]);
    const long double x = probe.exact[t], y = static_cast<long double>(taps[0]) * x + exactLine[0];
    for (std::int64_t k = 0; k < n; ++k)
      exactLine[k] = (static_cast<long double>(taps[k + 1]) * x -
                      static_cast<long double>(taps[n + 1 + k]) * y) +
                     exactLine[k + 1];
    probe.exact[t] = y;
  }
}

template <std::floating_point T>
bool blocksServe(const Probe<T>& probe) {
  long double peak = 0, blockError = 0, plainError = 0;
  for (std::int64_t t = 0; t < kProbe; ++t) {
    const long double y = probe.exact[t];
    peak = std::max(peak, std::abs(y));
    plainError = std::max(plainError, std::abs(static_cast<long double>(probe.plain[t]) - y));
    blockError = std::max(blockError, std::abs(static_cast<long double>(probe.blocked[t]) - y));
  }
  return engineServes<T>(blockError, plainError, peak);
}

// Builds the tables of a filter of order n, or of n sections, and judges them.
template <std::floating_point T>
bool buildAndJudgeBlocks(const T* taps, std::int64_t n, bool sections, T* tables) {
  Probe<T> probe;
  startProbe(probe);
  if (!sections) {
    buildBlockTables(taps, taps + n, n, tables);
    runProbe(
        probe, taps, n, std::max<std::int64_t>(64, 4 * n + 1),
        [&](const T* x, T* y, std::int64_t count, T* line) {
          orderBlock(x, y, count, taps, n, line, tables);
        },
        [&](T* line, T x) { return oneSample(taps, n, line, x); });
    return blocksServe(probe);
  }
  for (std::int64_t s = 0; s < n; ++s) {
    const T* c = taps + 5 * s;
    T* table = tables + s * blockTableValues<T>(2);
    buildBlockTables(c, c + 2, 2, table);
    runProbe(
        probe, c, 2, std::max<std::int64_t>(64, 4 * n + 1),
        [&](const T* x, T* y, std::int64_t count, T* line) {
          sectionBlock(x, y, count, c, line, table);
        },
        [&](T* line, T x) { return sectionSample(c, line, x); });
  }
  return blocksServe(probe);
}

}  // namespace vyx::iir
