// A filter's dot product sliding over its samples (see orders.h), the direct form of every FIR
// filter: a dot product of the reversed taps sliding over the
// samples,
//   y[i] = w[0] x[i + p(0)] + w[1] x[i + p(1)] + ... + w[T - 1] x[i + p(T - 1)],
// with p(k) = k for a dense filter (w[k] = h[T - 1 - k], x[i + T - 1] the newest sample of
// output i), p(k) from a table of increasing offsets for a sparse one, and p(k) in runs over
// streams of samples for a filter that slides by several samples an output (orders.h). Taps
// are real or complex, samples real or complex (a real tap scales both parts of a complex
// sample). Each vector of outputs keeps its own accumulator over all taps, several vectors at
// once, so that the destination is written once; the products are added in one order for
// every output, each fused into its output's sum, so that a real sum has the same bits
// whatever the vector or the lane of an output: the order of the positions' kind, tap order
// but for dense real filters, whose taps go in chunks (forEachTap below). Complex products are
// joined or stepwise (orders.h).
//
// Reads x[p(k) .. count - 1 + p(k)] for every k and the taps, writes y[0 .. count - 1]; x and
// y must not overlap, and neither needs any alignment.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "frame/components.h"
#include "frame/dot/orders.h"
#include "frame/dot/windows.h"
#include "simd/ops.h"

namespace vyx::dot {

namespace detail {

// A dense real filter's taps come in chunks of kChunk groups of kStep taps (one vector's
// samples); within a chunk from tap c, place by place and at each place group by group:
// w[c], w[c + kStep], w[c + 2 kStep], w[c + 3 kStep], w[c + 1], w[c + 1 + kStep], ... The
// taps past the last whole group close, in tap order. Every output of such a filter adds its
// products in this order, whatever its vector or lane.
constexpr std::int64_t kChunk = 4;

template <std::int64_t kStep, class F>
inline void forEachTap(std::int64_t tapsLen, F&& f) {
  const std::int64_t groups = tapsLen / kStep;
  for (std::int64_t c = 0; c < groups; c += kChunk) {
    const std::int64_t inChunk = std::min(kChunk, groups - c);
    for (std::int64_t place = 0; place < kStep; ++place)
      for (std::int64_t g = 0; g < inChunk; ++g) f((c + g) * kStep + place);
  }
  for (std::int64_t k = groups * kStep; k < tapsLen; ++k) f(k);
}

// f(a) for a = 0 ... kVectors - 1, each a constant: one statement a vector of a block, not a
// loop. GCC keeps an array of sums that a loop indexes on the stack outside the loop over the
// taps (kVectors stores of zeros before it, as many stores and loads after it), where
// constant indices let it live in registers throughout.
template <std::size_t kVectors, class F>
inline void eachVector(F&& f) {
  [&]<std::size_t... a>(std::index_sequence<a...>) {
    (f(std::integral_constant<std::size_t, a>{}), ...);
  }
  (std::make_index_sequence<kVectors>{});
}

template <std::size_t kVectors, class T>
inline void zeroSums(simd::Vec<T> (&sums)[kVectors]) {
  eachVector<kVectors>([&](std::size_t a) { sums[a] = simd::zero<T>(); });
}

// kVectors consecutive vectors of outputs from x, y; the last one masked to `last` when
// kMasked.
template <std::size_t kVectors, bool kMasked, ComplexProduct kProduct, int kC, bool kComplexTaps,
          class W, class T, class Positions>
inline void slideVectors(const W* w, const T* x, T* y, std::int64_t tapsLen, Positions position,
                         simd::Mask<T> last) {
  constexpr std::int64_t kStep = simd::kLanes<T>;  // components per vector
  auto at = [](std::size_t a) { return static_cast<std::int64_t>(a) * kStep; };
  simd::Vec<T> acc[kVectors], cross[kVectors];
  zeroSums(acc);
  zeroSums(cross);
  auto products = [&](std::int64_t k, std::int64_t p) {
    const T* row = x + kC * p;
    eachVector<kVectors>([&](std::size_t a) {
      simd::Vec<T> v = kMasked && a == kVectors - 1 ? simd::loadMasked(row + at(a), last)
                                                    : simd::load(row + at(a));
      // Complex taps: the window held in a register for both sums (see addTaps).
      if constexpr (kComplexTaps && kProduct == ComplexProduct::joined) v = simd::opaque(v);
      if constexpr (!kComplexTaps) {
        acc[a] = simd::mulAdd(simd::broadcast(static_cast<T>(w[k])), v, acc[a]);
      } else if constexpr (kProduct == ComplexProduct::joined) {
        acc[a] = simd::mulAdd(simd::broadcast(static_cast<T>(w[2 * k])), v, acc[a]);
        cross[a] = simd::mulAdd(simd::broadcast(static_cast<T>(w[2 * k + 1])), v, cross[a]);
      } else {
        // (fma(wr, xr, re), fma(wi, xr, im)) then (- wi xi, + wr xi).
        const T* tap = w + 2 * k;
        const simd::Vec<T> pair = simd::broadcastPair(tap);
        const simd::Vec<T> fused = simd::mulAdd(pair, simd::duplicateReal(v), acc[a]);
        acc[a] = simd::subAddAlternate(fused, simd::swapRealImag(pair) * simd::duplicateImag(v));
      }
    });
  };
  if constexpr (std::is_same_v<Positions, Dense> && kC == 1)
    forEachTap<kStep>(tapsLen, [&](std::int64_t k) { products(k, k); });
  else
    position.forEach(tapsLen, products);
  eachVector<kVectors>([&](std::size_t a) {
    simd::Vec<T> out = acc[a];
    // (sum wr xr - sum wi xi, sum wr xi + sum wi xr) from (wr xr, wr xi) and (wi xr, wi xi).
    if constexpr (kComplexTaps && kProduct == ComplexProduct::joined)
      out = simd::subAddAlternate(acc[a], simd::swapRealImag(cross[a]));
    if (kMasked && a == kVectors - 1)
      simd::storeMasked(y + at(a), last, out);
    else
      simd::store(y + at(a), out);
  });
}

// The windows of a chunk are loads of their own, one vector of samples each: a load there
// serves up to four products, so that the loads stay within the FMAs' pace even where they
// cross a cache line. A lone group of taps, whose every window serves one product, takes its
// windows as lane shifts instead (addRun below, windows.h). (llvm-mca's skylake-avx512, which
// counts no cost for a load that crosses a line and puts the shifts on the port of the second
// FMA, prefers loads throughout; Zen 5, timed, prefers the mix.)

// A dense real filter's block of kVectors vectors of outputs, a chunk of kGroups groups of taps
// at a time (the order above). Tap place s of group g weights, for output vector a, the window
// of x that starts s + g kStep samples after the vector's, which is window b = a + g of the
// chunk's place s: one load of the place's kVectors + kGroups - 1 windows serves up to kGroups
// products.
template <std::size_t kVectors, std::size_t kGroups, class T>
inline void slideChunk(const T* w, const T* x, simd::Vec<T> (&acc)[kVectors]) {
  constexpr std::int64_t kStep = simd::kLanes<T>;
  constexpr std::size_t kWindows = kVectors + kGroups - 1;
  for (std::int64_t place = 0; place < kStep; ++place) {
    simd::Vec<T> weight[kGroups];
    for (std::size_t g = 0; g < kGroups; ++g)
      weight[g] = simd::broadcast(w[static_cast<std::int64_t>(g) * kStep + place]);
    for (std::size_t b = 0; b < kWindows; ++b) {
      const simd::Vec<T> window = simd::load(x + static_cast<std::int64_t>(b) * kStep + place);
      for (std::size_t g = 0; g < kGroups; ++g)
        if (b >= g && b - g < kVectors) acc[b - g] = simd::mulAdd(weight[g], window, acc[b - g]);
    }
  }
}

// A dense filter's block of kVectors vectors of outputs: the products of the taps from `from`
// on added to the sums acc (and cross), tap by tap.
template <std::size_t kVectors, int kC, bool kComplexTaps, class W, class T>
inline void addTaps(const W* w, const T* x, std::int64_t from, std::int64_t tapsLen,
                    simd::Vec<T> (&acc)[kVectors], simd::Vec<T> (&cross)[kVectors]) {
  constexpr std::int64_t kStep = simd::kLanes<T>;
  for (std::int64_t k = from; k < tapsLen; ++k) {
    const simd::Vec<T> weight = simd::broadcast(static_cast<T>(w[kComplexTaps ? 2 * k : k]));
    for (std::size_t a = 0; a < kVectors; ++a) {
      simd::Vec<T> window = simd::load(x + kC * k + static_cast<std::int64_t>(a) * kStep);
      // Complex taps: held in a register for both sums, which GCC would otherwise load for
      // each.
      if constexpr (kComplexTaps) window = simd::opaque(window);
      acc[a] = simd::mulAdd(weight, window, acc[a]);
      if constexpr (kComplexTaps)
        cross[a] = simd::mulAdd(simd::broadcast(static_cast<T>(w[2 * k + 1])), window, cross[a]);
    }
  }
}

template <std::size_t kVectors, ComplexProduct kProduct, int kC, bool kComplexTaps, class W,
          class T>
inline void slideGroups(const W* w, const T* x, T* y, std::int64_t tapsLen) {
  constexpr std::int64_t kStep = simd::kLanes<T>;
  auto at = [](std::size_t a) { return static_cast<std::int64_t>(a) * kStep; };
  simd::Vec<T> acc[kVectors], cross[kVectors];
  zeroSums(acc);
  zeroSums(cross);
  addTaps<kVectors, kC, kComplexTaps>(w, x, 0, tapsLen, acc, cross);
  for (std::size_t a = 0; a < kVectors; ++a) {
    simd::Vec<T> out = acc[a];
    if constexpr (kComplexTaps && kProduct == ComplexProduct::joined)
      out = simd::subAddAlternate(acc[a], simd::swapRealImag(cross[a]));
    simd::store(y + at(a), out);
  }
}

// A real filter's run of up to kStep taps over consecutive samples, in tap order, for kVectors
// vectors of outputs from x, the samples of the run's first tap: place s weights, for vector
// a, lanes s .. s + kStep - 1 of the samples of vectors a and a + 1 (windows.h). kRows rows of
// taps that read the same samples, rowStride apart, share each window, row r's sums at
// acc[r kVectors + a]: each sum still takes its own row's products in tap order. Constant
// indices throughout, as in eachVector, and every step inlined in the native build, so that
// the sums and samples stay in registers. (The portable build leaves the inlining to GCC,
// which takes minutes over the lane loops of the whole block as one function.)

// Vector a's products at place kPlace.
template <int kPlace, std::size_t a, std::size_t kVectors, std::size_t kRows, class T>
VYX_INLINE_STEP inline void addWindow(const simd::Vec<T> (&weight)[kRows], const T* x,
                                      const simd::Vec<T> (&samples)[kVectors + 1],
                                      simd::Vec<T> (&acc)[kRows * kVectors]) {
  constexpr std::int64_t kStep = simd::kLanes<T>;
  simd::Vec<T> window;
  if constexpr (loadedWindows(a, kRows))
    window = simd::load(x + static_cast<std::int64_t>(a) * kStep + kPlace);
  else if constexpr (kPlace == 0)
    window = samples[a];
  else
    window = simd::alignLanes<kPlace>(samples[a + 1], samples[a]);
  // A loaded window held in a register for every row, which GCC would load for each.
  if constexpr (kRows > 1 && loadedWindows(a, kRows)) window = simd::opaque(window);
  eachVector<kRows>([&](std::size_t r) {
    acc[r * kVectors + a] = simd::mulAdd(weight[r], window, acc[r * kVectors + a]);
  });
}

// The samples of vector b, where a shifted window needs them: as its own or the one before's.
template <std::size_t b, std::size_t kVectors, std::size_t kRows, class T>
VYX_INLINE_STEP inline void loadSamples(const T* x, std::int64_t places,
                                        simd::Vec<T> (&samples)[kVectors + 1]) {
  constexpr std::int64_t kStep = simd::kLanes<T>;
  constexpr bool kLower = b < kVectors && !loadedWindows(b, kRows);
  constexpr bool kUpper = b > 0 && !loadedWindows(b - 1, kRows);
  const T* p = x + static_cast<std::int64_t>(b) * kStep;
  // The last vector's windows end at its lane places - 2.
  if constexpr (b == kVectors && kUpper)
    samples[b] = simd::loadMasked(p, simd::firstLanes<T>(places - 1));
  else if constexpr (kLower || kUpper)
    samples[b] = simd::load(p);
}

template <int kPlace, std::size_t kVectors, std::size_t kRows, class T, std::size_t... a>
VYX_INLINE_STEP inline void addPlace(const T* w, std::int64_t rowStride, const T* x,
                                     const simd::Vec<T> (&samples)[kVectors + 1],
                                     simd::Vec<T> (&acc)[kRows * kVectors],
                                     std::index_sequence<a...>) {
  simd::Vec<T> weight[kRows];
  eachVector<kRows>([&](std::size_t r) {
    weight[r] = simd::broadcast(w[static_cast<std::int64_t>(r) * rowStride + kPlace]);
  });
  (addWindow<kPlace, a, kVectors, kRows>(weight, x, samples, acc), ...);
}

template <std::size_t kVectors, std::size_t kRows, class T, std::size_t... kPlace, std::size_t... b>
VYX_INLINE_STEP inline void addRun(const T* w, std::int64_t rowStride, const T* x,
                                   simd::Vec<T> (&acc)[kRows * kVectors],
                                   std::index_sequence<kPlace...>, std::index_sequence<b...>) {
  simd::Vec<T> samples[kVectors + 1];
  (loadSamples<b, kVectors, kRows>(x, sizeof...(kPlace), samples), ...);
  (addPlace<static_cast<int>(kPlace), kVectors, kRows>(w, rowStride, x, samples, acc,
                                                       std::make_index_sequence<kVectors>{}),
   ...);
}

// A run of kPlaces places.
template <std::size_t kPlaces, std::size_t kVectors, std::size_t kRows = 1, class T>
VYX_INLINE_STEP inline void addRun(const T* w, std::int64_t rowStride, const T* x,
                                   simd::Vec<T> (&acc)[kRows * kVectors]) {
  addRun<kVectors, kRows>(w, rowStride, x, acc, std::make_index_sequence<kPlaces>{},
                          std::make_index_sequence<kVectors + 1>{});
}

// A run of 1 to kStep places, as pieces of kStep, kStep / 2, ..., 1 places by the bits of
// its count, each piece its own straight code: a count tested at each place leaves GCC
// storing the sums after every place, for the exit that it would take there.
template <std::size_t kVectors, std::size_t kRows = 1, class T, std::size_t... kBit>
VYX_INLINE_STEP inline void addRun(const T* w, std::int64_t rowStride, const T* x,
                                   std::int64_t places, simd::Vec<T> (&acc)[kRows * kVectors],
                                   std::index_sequence<kBit...>) {
  constexpr std::int64_t kStep = simd::kLanes<T>;
  if (places == kStep) {
    addRun<static_cast<std::size_t>(kStep), kVectors, kRows>(w, rowStride, x, acc);
    return;
  }
  constexpr std::int64_t kPieces = sizeof...(kBit);
  auto piece = [&]<std::int64_t kPiece>() VYX_INLINE_STEP {
    if (places & kPiece) {
      addRun<static_cast<std::size_t>(kPiece), kVectors, kRows>(w, rowStride, x, acc);
      w += kPiece;
      x += kPiece;
    }
  };
  (piece.template operator()<(std::int64_t{1} << (kPieces - 1 - kBit))>(), ...);
}

// A real filter's block over streams for kRows rows of taps rowStride apart, whose outputs go
// yStride apart: each run of taps in pieces of up to kStep. (An outlined lambda would take
// the sums through memory.)
template <std::size_t kVectors, std::size_t kRows = 1, class T>
VYX_INLINE_STEP inline void slideRuns(const T* w, std::int64_t rowStride, const T* x, T* y,
                                      std::int64_t yStride, std::int64_t tapsLen,
                                      const Streams& position) {
  constexpr std::int64_t kStep = simd::kLanes<T>;
  simd::Vec<T> acc[kRows * kVectors];
  zeroSums(acc);
  position.forEachRun(
      tapsLen, [&](std::int64_t k, std::int64_t p, std::int64_t count) VYX_INLINE_STEP {
        for (std::int64_t j = 0; j < count; j += kStep)
          addRun<kVectors, kRows>(
              w + k + j, rowStride, x + p + j, std::min(kStep, count - j), acc,
              std::make_index_sequence<std::bit_width(static_cast<std::size_t>(kStep) - 1)>{});
      });
  for (std::size_t r = 0; r < kRows; ++r)
    for (std::size_t a = 0; a < kVectors; ++a)
      simd::store(y + static_cast<std::int64_t>(r) * yStride + static_cast<std::int64_t>(a) * kStep,
                  acc[r * kVectors + a]);
}

// A dense real filter's block: whole chunks, a last chunk of two or three groups, then a last
// group and the taps past it in tap order, which is the order of a chunk of one group.
template <std::size_t kVectors, class T>
VYX_INLINE_STEP inline void slideChunks(const T* w, const T* x, T* y, std::int64_t tapsLen) {
  constexpr std::int64_t kStep = simd::kLanes<T>;
  simd::Vec<T> acc[kVectors];
  zeroSums(acc);
  const std::int64_t groups = tapsLen / kStep;
  std::int64_t c = 0;
  for (; c + kChunk <= groups; c += kChunk)
    slideChunk<kVectors, kChunk>(w + c * kStep, x + c * kStep, acc);
  if (groups - c == 3) {
    slideChunk<kVectors, 3>(w + c * kStep, x + c * kStep, acc);
    c += 3;
  } else if (groups - c == 2) {
    slideChunk<kVectors, 2>(w + c * kStep, x + c * kStep, acc);
    c += 2;
  }
  if (c < groups) {
    addRun<static_cast<std::size_t>(kStep), kVectors>(w + c * kStep, 0, x + c * kStep, acc);
    ++c;
  }
  if (const std::int64_t rest = tapsLen - c * kStep; rest > 0)
    addRun<kVectors>(
        w + c * kStep, 0, x + c * kStep, rest, acc,
        std::make_index_sequence<std::bit_width(static_cast<std::size_t>(kStep) - 1)>{});
  for (std::size_t a = 0; a < kVectors; ++a)
    simd::store(y + static_cast<std::int64_t>(a) * kStep, acc[a]);
}

}  // namespace detail

template <ComplexProduct kProduct = ComplexProduct::joined, class Tap, class Sample,
          class Positions = Dense>
void slidingDot(const Tap* taps, const Sample* x, Sample* y, std::int64_t count,
                std::int64_t tapsLen, Positions position = {}) {
  using T = Component<Sample>;
  using W = Component<Tap>;
  constexpr int kC = static_cast<int>(kComponents<Sample>);
  constexpr bool kComplexTaps = kComponents<Tap> == 2;
  static_assert(!kComplexTaps || kC == 2, "complex taps filter complex samples");
  constexpr std::size_t kVectors = kComplexTaps ? 4 : 8;
  constexpr std::int64_t kStep = simd::kLanes<T> / kC;  // outputs per vector
  constexpr std::int64_t kBlock = static_cast<std::int64_t>(kVectors) * kStep;
  const W* w = components(taps);
  const T* xs = components(x);
  T* ys = components(y);
  const simd::Mask<T> all = simd::allLanes<T>();
  std::int64_t i = 0;
  // Dense real filters take wider blocks first: a chunk adds up to four products a place to
  // each sum, so that eight sums would leave the FMAs waiting on their chains.
  if constexpr (std::is_same_v<Positions, Dense> && kC == 1) {
    constexpr std::size_t kWide = 12;
    for (; i + static_cast<std::int64_t>(kWide) * kStep <= count;
         i += static_cast<std::int64_t>(kWide) * kStep)
      detail::slideChunks<kWide>(w, xs + i, ys + i, tapsLen);
  }
  // Real samples over streams likewise, each run of a stream's samples over lane shifts as a
  // dense filter's group (FIRMR_32f 3:2 of 72 taps from 6.1 us to 5.2 us on Zen 5).
  constexpr bool kRuns = std::is_same_v<Positions, Streams> && kC == 1;
  if constexpr (kRuns) {
    constexpr std::size_t kWide = 12;
    for (; i + static_cast<std::int64_t>(kWide) * kStep <= count;
         i += static_cast<std::int64_t>(kWide) * kStep)
      detail::slideRuns<kWide>(w, 0, xs + i, ys + i, 0, tapsLen, position);
  }
  // Complex samples over streams: a tap's broadcast serves sixteen windows (eight of complex
  // taps, each window weighted twice), so that the loads, a window a product, and the loop's
  // own steps stay within two FMA ports' pace.
  if constexpr (std::is_same_v<Positions, Streams> && !kRuns) {
    constexpr std::size_t kWide = kComplexTaps ? 8 : 16;
    for (; i + static_cast<std::int64_t>(kWide) * kStep <= count;
         i += static_cast<std::int64_t>(kWide) * kStep)
      detail::slideVectors<kWide, false, kProduct, kC, kComplexTaps>(w, xs + kC * i, ys + kC * i,
                                                                     tapsLen, position, all);
  }
  for (; i + kBlock <= count; i += kBlock) {
    if constexpr (std::is_same_v<Positions, Dense> && kC == 1)
      detail::slideChunks<kVectors>(w, xs + i, ys + i, tapsLen);
    else if constexpr (std::is_same_v<Positions, Dense>)
      detail::slideGroups<kVectors, kProduct, kC, kComplexTaps>(w, xs + kC * i, ys + kC * i,
                                                                tapsLen);
    else if constexpr (kRuns)
      detail::slideRuns<kVectors>(w, 0, xs + i, ys + i, 0, tapsLen, position);
    else
      detail::slideVectors<kVectors, false, kProduct, kC, kComplexTaps>(w, xs + kC * i, ys + kC * i,
                                                                        tapsLen, position, all);
  }
  // The rest four vectors at a time, then one by one: a lone sum is one chain of fused steps.
  constexpr std::int64_t kFour = 4 * kStep;
  if constexpr (kVectors > 4)
    for (; i + kFour <= count; i += kFour)
      detail::slideVectors<4, false, kProduct, kC, kComplexTaps>(w, xs + kC * i, ys + kC * i,
                                                                 tapsLen, position, all);
  for (; i + kStep <= count; i += kStep)
    detail::slideVectors<1, false, kProduct, kC, kComplexTaps>(w, xs + kC * i, ys + kC * i, tapsLen,
                                                               position, all);
  if (i < count)
    detail::slideVectors<1, true, kProduct, kC, kComplexTaps>(
        w, xs + kC * i, ys + kC * i, tapsLen, position, simd::firstLanes<T>(kC * (count - i)));
}

// kRows rows of real taps, rowStride apart, that read the same streams of real samples, their
// outputs yStride apart: blocks in which each window serves every row, then each row's rest as
// slidingDot forms it. Every output takes the sum that slidingDot gives it. Two rows of eight
// vectors: GCC 12 kept the sums of two rows of six on the stack, an FMA from memory and a
// store each at every piece of a run.
template <std::size_t kRows, class T>
void slidingDots(const T* taps, std::int64_t rowStride, const T* x, T* y, std::int64_t yStride,
                 std::int64_t count, std::int64_t tapsLen, const Streams& position) {
  constexpr std::size_t kWide = 8;
  constexpr std::int64_t kBlock = static_cast<std::int64_t>(kWide) * simd::kLanes<T>;
  std::int64_t i = 0;
  for (; i + kBlock <= count; i += kBlock)
    detail::slideRuns<kWide, kRows>(taps, rowStride, x + i, y + i, yStride, tapsLen, position);
  if (i < count)
    for (std::size_t r = 0; r < kRows; ++r) {
      const std::int64_t row = static_cast<std::int64_t>(r);
      slidingDot(taps + row * rowStride, x + i, y + row * yStride + i, count - i, tapsLen,
                 position);
    }
}

}  // namespace vyx::dot
