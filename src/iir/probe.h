// The verdict of Init on an engine: a probe signal through the engine, through the one-sample
// recursion and through the recursion in long double on the same taps. An engine serves where
// its error stays near that of the one-sample recursion; else the state keeps the one-sample
// recursion for its whole life, a verdict that depends on the taps alone. The groups of
// orders 1 to 8 (small_order.h) and the two passes over blocks (lookahead.h) are judged each
// through the calls they serve.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "iir/lookahead.h"
#include "iir/numbers.h"
#include "iir/one_sample.h"
#include "iir/small_order.h"
#include "iir/state.h"

namespace vyx::iir {

// std::max by a quiet comparison, with its result: an unstable filter fills the probe with
// infinities and NaNs, and an ordered comparison of a NaN raises the invalid flag, on the x87
// unit too, where the masks of MXCSR do not reach.
inline long double larger(long double a, long double b) { return std::isless(a, b) ? b : a; }

// The larger difference of a's parts from (re, im), in long double.
template <class Tap>
long double partsApart(Tap a, long double re, long double im) {
  if constexpr (kComplex<Tap>)
    return larger(std::abs(static_cast<long double>(a.re) - re),
                  std::abs(static_cast<long double>(a.im) - im));
  else
    return static_cast<void>(im), std::abs(static_cast<long double>(a) - re);
}

// ---- The verdict of Init on a block engine ----

// The probe's samples: 1, then a fixed pseudo-random sequence in [-1, 1).
template <std::floating_point R>
R probeSample(std::int64_t t, std::uint32_t& seed) {
  seed = seed * 1664525u + 1013904223u;
  return t == 0 ? R{1} : static_cast<R>(static_cast<std::int32_t>(seed) >> 8) * R(0x1p-23);
}

// An engine serves when its largest error on the probe stays within twice that of the
// one-sample recursion and a few roundings of the largest output. The running maxima of the
// errors and of the output take each value through larger(), which passes over a NaN as
// std::max does with a NaN second: a NaN on the probe counts for nothing, and an engine is
// judged by its errors that are numbers.
template <std::floating_point R>
bool engineServes(long double engineError, long double plainError, long double peak) {
  const long double floor = 4 * static_cast<long double>(std::numeric_limits<R>::epsilon()) * peak;
  return std::islessequal(engineError, 2 * plainError + floor);
}

// The parts of a value in long double, the imaginary part 0 for a real one.
template <class Tap>
void wideParts(Tap v, long double* re, long double* im) {
  if constexpr (kComplex<Tap>) {
    *re = static_cast<long double>(v.re);
    *im = static_cast<long double>(v.im);
  } else {
    *re = static_cast<long double>(v);
    *im = 0;
  }
}

// One sample (re, im) through the recursion in long double on the stored taps, the line in
// parts with its closing 0; the output replaces it.
template <class Tap>
void exactSample(const Tap* taps, std::int64_t n, long double* lineRe, long double* lineIm,
                 long double* re, long double* im) {
  using L = long double;
  const L xr = *re, xi = *im;
  L br, bi, ar, ai;
  wideParts(taps[0], &br, &bi);
  const L yr = br * xr - bi * xi + lineRe[0], yi = br * xi + bi * xr + lineIm[0];
  for (std::int64_t k = 0; k < n; ++k) {
    wideParts(taps[k + 1], &br, &bi);
    wideParts(taps[n + 1 + k], &ar, &ai);
    lineRe[k] = (br * xr - bi * xi) - (ar * yr - ai * yi) + lineRe[k + 1];
    lineIm[k] = (br * xi + bi * xr) - (ar * yi + ai * yr) + lineIm[k + 1];
  }
  *re = yr;
  *im = yi;
}

// A probe of 1024 samples through the groups and through the one-sample recursion, both
// against the recursion in long double on the same taps.
template <class Tap>
bool smallOrderServes(const Tap* taps, std::int64_t n, const Tap* table, bool fused) {
  constexpr std::int64_t kGroupsProbe = 1024;
  using R = Component<Tap>;
  using L = long double;
  Tap area[static_cast<std::size_t>(smallOrderValues<Tap>(kSmallOrders))];
  SmallOrder<Tap> s = smallOrderAt<Tap>(area, n);
  std::memcpy(area, table, static_cast<std::size_t>(tableEntries<Tap>(n)) * sizeof(Tap));
  VyxsIIRState probeState{};
  probeState.fusedSteps = fused;
  Tap probe[static_cast<std::size_t>(kGroupsProbe)],
      grouped[static_cast<std::size_t>(kGroupsProbe)];
  std::uint32_t seed = 12345;
  for (std::int64_t t = 0; t < kGroupsProbe; ++t) {
    if constexpr (kComplex<Tap>)
      probe[t] = t == 0 ? Tap{1, 0} : Tap{probeSample<R>(t, seed), probeSample<R>(t, seed)};
    else
      probe[t] = t == 0 ? Tap{1} : probeSample<R>(t, seed);
  }
  Tap line[kLineValues] = {}, plainLine[kLineValues] = {};
  streamApart(probe, grouped, kGroupsProbe, taps, n, line, s, &probeState);
  L exactRe[kLineValues] = {}, exactIm[kLineValues] = {};
  L peak = 0, groupError = 0, plainError = 0;
  for (std::int64_t t = 0; t < kGroupsProbe; ++t) {
    const Tap plain = oneSample(taps, n, plainLine, probe[t], fused);
    L yr, yi;
    wideParts(probe[t], &yr, &yi);
    exactSample(taps, n, exactRe, exactIm, &yr, &yi);
    peak = larger(larger(peak, std::abs(yr)), std::abs(yi));
    plainError = larger(plainError, partsApart(plain, yr, yi));
    groupError = larger(groupError, partsApart(grouped[t], yr, yi));
  }
  return engineServes<R>(groupError, plainError, peak);
}

// The verdict of Init: a probe of 640 samples, through the two passes, through the one-sample
// recursion and through the recursion in long double on the same taps, a cascade section after
// section. The probe is cut into short calls, 64 samples or the shortest that takes the two
// passes, as a caller may cut a stream: every call rebuilds the line from the last outputs,
// which is where the blocks of a narrow filter lose most.
inline constexpr std::int64_t kBlocksProbe = 640;

template <class T>
struct Probe {
  T blocked[kBlocksProbe];
  T plain[kBlocksProbe];
  long double exactRe[kBlocksProbe], exactIm[kBlocksProbe];
};

template <class T>
void startProbe(Probe<T>& probe) {
  using R = Component<T>;
  std::uint32_t seed = 12345;
  for (std::int64_t t = 0; t < kBlocksProbe; ++t) {
    const R re = probeSample<R>(t, seed);
    T x;
    if constexpr (kComplex<T>)
      x = {re, t == 0 ? R{0} : probeSample<R>(t, seed)};
    else
      x = re;
    probe.blocked[t] = probe.plain[t] = x;
    wideParts(x, &probe.exactRe[t], &probe.exactIm[t]);
  }
}

// The probe through a filter of order n (a section being one of order 2), in place; plain is
// the one-sample step that the filter runs otherwise.
template <class T, class Blocks, class Plain>
void runProbe(Probe<T>& probe, const T* taps, std::int64_t n, std::int64_t call, Blocks blocks,
              Plain plain) {
  constexpr std::size_t kLine = static_cast<std::size_t>(kBlock / 4 + 1);
  T line[kLine] = {}, plainLine[kLine] = {};
  long double exactRe[kLine] = {}, exactIm[kLine] = {};
  for (std::int64_t done = 0; done < kBlocksProbe; done += call) {
    const std::int64_t block = std::min(call, kBlocksProbe - done);
    if (block > 4 * n) {
      blocks(probe.blocked + done, probe.blocked + done, block, line);
    } else {
      for (std::int64_t t = done; t < done + block; ++t)
        probe.blocked[t] = plain(line, probe.blocked[t]);
    }
  }
  for (std::int64_t t = 0; t < kBlocksProbe; ++t) {
    probe.plain[t] = plain(plainLine, probe.plain[t]);
    exactSample(taps, n, exactRe, exactIm, &probe.exactRe[t], &probe.exactIm[t]);
  }
}

template <class T>
bool blocksServe(const Probe<T>& probe) {
  long double peak = 0, blockError = 0, plainError = 0;
  for (std::int64_t t = 0; t < kBlocksProbe; ++t) {
    const long double re = probe.exactRe[t], im = probe.exactIm[t];
    peak = larger(larger(peak, std::abs(re)), std::abs(im));
    plainError = larger(plainError, partsApart(probe.plain[t], re, im));
    blockError = larger(blockError, partsApart(probe.blocked[t], re, im));
  }
  return engineServes<Component<T>>(blockError, plainError, peak);
}

// Builds the tables of a filter of order n and judges them.
template <class T>
bool buildAndJudgeOrder(const T* taps, std::int64_t n, bool fused, LineRebuild rebuild, T* tables,
                        std::int64_t step) {
  Probe<T> probe;
  startProbe(probe);
  buildBlockTables(taps, taps + n, n, tables, step);
  runProbe(
      probe, taps, n, std::max<std::int64_t>(64, 4 * n + 1),
      [&](const T* x, T* y, std::int64_t count, T* line) {
        orderBlock(x, y, count, taps, n, line, tables, step, fused, rebuild);
      },
      [&](T* line, T x) { return oneSample(taps, n, line, x, fused); });
  return blocksServe(probe);
}

// Builds the tables of n sections and judges them. block(u, y, count, c, line, table) and
// sample(c, line, u) are the two ways of a section of taps c over the values it keeps between
// samples, which start as zeros in line.
template <class T, class Block, class Sample>
bool buildAndJudgeSections(const T* taps, std::int64_t n, T* tables, std::int64_t step, Block block,
                           Sample sample) {
  Probe<T> probe;
  startProbe(probe);
  for (std::int64_t s = 0; s < n; ++s) {
    const T* c = taps + 5 * s;
    T* table = tables + s * blockTableValues<T>(2, step);
    buildBlockTables(c, c + 2, 2, table, step);
    runProbe(
        probe, c, 2, std::max<std::int64_t>(64, 4 * n + 1),
        [&](const T* x, T* y, std::int64_t count, T* line) { block(x, y, count, c, line, table); },
        [&](T* line, T x) { return sample(c, line, x); });
  }
  return blocksServe(probe);
}

}  // namespace vyx::iir
