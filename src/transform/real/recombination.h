// The pass between a real transform of N points and the complex transform of M = N/2 points
// that computes it.
//
// Forward: the N samples read as z[n] = x[2n] + i x[2n + 1] have the M-point spectrum Z, and
//   X[k] = 1/2 (Z[k] + conj Z[M - k]) - i/2 e^(-2 pi i k / N) (Z[k] - conj Z[M - k]).
// Inverse: W[k] = (X[k] + conj X[M - k]) + i e^(+2 pi i k / N) (X[k] - conj X[M - k]) is 2 Z[k],
// whose inverse M-point transform is N x[2n] + i N x[2n + 1].
// Bins k and M - k are computed together from values read before either is stored; for even M
// bin M/2 is its own mirror, odd M has none. Pair 0 (X[0] and X[N/2], or 2 Z[0]) is the
// caller's.
//
// The weights, one pair for each bin k = 1 to M/2 (entry k - 1):
//   forward  (c, a) = (1/2 cos theta_k, 1/2 - 1/2 sin theta_k), the weight A_k = a - i c
//   inverse  (cos theta_k, -sin theta_k) = e^(-i theta_k),     theta_k = 2 pi k / N
// One fused multiply-add in each part of the weighted product.
#pragma once

#include <concepts>
#include <cstdint>
#include <utility>

#include "simd/ops.h"
#include "transform/radix/packed_layout.h"

namespace vyx::transform {

namespace detail {

// Runs step(low, high, entry, lanes, reversal) over the bins k = 1 to (M - 1)/2 in blocks of up
// to one vector of pairs: low at bin k, high at bin M - k - r + 1 (the mirrors, ascending in
// memory), r pairs each, in the lanes given; reversal reverses the order of those r pairs.
template <std::floating_point T, class Step>
inline void overMirroredBlocks(std::int64_t halfLength, Step step) {
  constexpr std::int64_t perVector = simd::kLanes<T> / 2;
  const std::int64_t bins = (halfLength - 1) / 2;
  const auto whole = pairReversal<T>(perVector);
  std::int64_t j = 0;
  for (; j + perVector <= bins; j += perVector)
    step(1 + j, halfLength - j - perVector, j, simd::allLanes<T>(), whole);
  if (j < bins) {
    const std::int64_t r = bins - j;
    step(1 + j, halfLength - j - r, j, simd::firstLanes<T>(2 * r), pairReversal<T>(r));
  }
}

// The lane indices of the mirror order about a block's first pair, from two sources: lane
// 2j + p takes lane 2(P - j) + p of the first source, P the pairs of a vector, and pair 0 takes
// pair 0 of the second.
template <std::floating_point T>
struct MirrorTable {
  using Index = simd::SignedOf<T>;
  static constexpr int kPairs = simd::kLanes<T> / 2;
  alignas(64) Index lanes[std::size_t{simd::kLanes<T>}];
  static constexpr MirrorTable make() {
    MirrorTable t{};
    for (int c = 0; c < simd::kLanes<T>; ++c) {
      const int pair = c / 2, part = c % 2;
      t.lanes[c] =
          static_cast<Index>(pair == 0 ? simd::kLanes<T> + part : 2 * (kPairs - pair) + part);
    }
    return t;
  }
  static const MirrorTable table;
};
template <std::floating_point T>
inline constexpr MirrorTable<T> MirrorTable<T>::table = make();

// The weights of a vector of bins, each part on both lanes of its pair.
template <std::floating_point T>
struct SpreadWeights {
  simd::Vec<T> real, imag;
};

// From a vector of weight pairs.
template <std::floating_point T>
inline SpreadWeights<T> spread(simd::Vec<T> w) {
  return {simd::duplicateReal(w), simd::duplicateImag(w)};
}

// The weights of bins low to low + P - 1 (entry k - 1 for bin k), spread; those of bin 0, which
// has none, zero.
template <std::floating_point T>
inline SpreadWeights<T> blockWeights(const T* weights, std::int64_t low) {
  if (low == 0) return spread(simd::shiftLanesUp<2>(simd::load(weights), simd::zero<T>()));
  return spread(simd::load(weights + 2 * (low - 1)));
}

// From the vector of weight pairs at p, spread as it is loaded, which takes no lane move: the
// imaginary parts of double pairs as the real parts of the pairs one element on, which reads
// the element after the vector.
template <std::floating_point T>
inline SpreadWeights<T> loadSpread(const T* p) {
  if constexpr (sizeof(T) == 8)
    return {simd::duplicateReal(simd::load(p)), simd::duplicateReal(simd::load(p + 1))};
  else
    return {simd::duplicateReal(simd::load(p)), simd::duplicateImag(simd::load(p))};
}

// The blocks of overMirroredBlocks laid on vector boundaries, for M a multiple of a vector of
// pairs (P pairs each): low block b holds bins b P to b P + P - 1; their mirrors fill pairs
// 1 to P - 1 of high block H_b = bins M - b P - P to M - b P - 1 and pair 0 of H_(b-1). Where
// M / P is odd, the last low block is its own H_b, bin M/2 at its pair P/2. Every block is
// read and written whole, so that each load meets one store of the complex transform beside
// it: a load across two recent stores waits until both have left the store buffer, which at
// the small orders took most of the time. One lane order serves both sides of the mirror: the
// mirrors of block b are pair 0 of H_(b-1) and pairs P - 1 to 1 of H_b, and H_(b-1) takes pair
// 0 of block b's new mirrors and pairs P - 1 to 1 of block b - 1's, two-source permutes both.
//   step(z, mirror, w) gives {the new low block, the new mirrors}: z the pairs of bins low to
//     low + P - 1, mirror those of bins M - low, ..., M - low - P + 1, both as read from src,
//     w their weights (entry k - 1 of weights for bin k, none for bin 0), and the new mirrors
//     in that order. Pair 0 of dst becomes head's pair where head is given and is kept
//     otherwise; pair 0 of a src apart from dst is not read.
//   middle(v) gives the new bin M/2 in its pair of v, the block that holds it as read.
template <std::floating_point T, class Step, class Middle>
inline void overAlignedBlocks(const T* src, T* dst, std::int64_t halfLength, const T* weights,
                              const T* head, Step step, Middle middle) {
  using V = simd::Vec<T>;
  constexpr std::int64_t kPairs = simd::kLanes<T> / 2;
  const auto mirrorIndex = simd::load(MirrorTable<T>::table.lanes);
  const auto first = simd::firstLanes<T>(2);
  // Block 0: bin 0 has no weight, and pair 0 of a src apart from dst may lie outside it.
  V previous = simd::load(src + 2 * (halfLength - kPairs));
  const V z0 =
      src == dst ? simd::load(src) : simd::shiftLanesUp<2>(simd::load(src + 2), simd::zero<T>());
  const auto [low0, mirrors0] =
      step(z0, simd::permute2(previous, mirrorIndex, simd::zero<T>()), blockWeights(weights, 0));
  // From registers: a load of pairs just stored one by one would wait for them.
  const V keep = head != nullptr ? simd::pairConstant(head[0], head[1]).vector
                 : src == dst    ? z0
                                 : simd::load(dst);
  simd::store(dst, simd::select(first, keep, low0));
  V pending = mirrors0;  // the new mirrors of the block before
  // The mirror order with its sources exchanged: the permute then overwrites the block before,
  // which is dead, rather than a copy of the block that the next round reads.
  const auto swapped = mirrorIndex ^ simd::broadcast<simd::SignedOf<T>>(simd::kLanes<T>);
  std::int64_t low = kPairs;
  for (; low < halfLength - low - kPairs; low += kPairs) {
    const std::int64_t high = halfLength - low - kPairs;
    const V current = simd::load(src + 2 * high);
    const auto [lowOut, mirrors] =
        step(simd::load(src + 2 * low), simd::permute2(previous, swapped, current),
             loadSpread(weights + 2 * (low - 1)));
    simd::store(dst + 2 * low, lowOut);
    simd::store(dst + 2 * (high + kPairs), simd::permute2(pending, mirrorIndex, mirrors));
    previous = current;
    pending = mirrors;
  }
  if (low == halfLength - low - kPairs) {
    // The block of bin M/2: its low bins, the middle, then the mirrors of its low bins. Its
    // weights from a plain load: the spreading one would read an element further on. The load
    // reaches P/2 pairs past the last weight of a real DFT's table, bin M/2 - 1; with M/2 an
    // odd multiple of P/2 those 32 bytes lie within the table's piece of the plan, which is
    // rounded to 64 bytes, and they reach only lanes that the selects below drop.
    const V current = simd::load(src + 2 * low);
    const auto [lowOut, mirrors] =
        step(current, simd::permute2(current, mirrorIndex, previous), blockWeights(weights, low));
    const V mirrored = simd::select(simd::firstLanes<T>(kPairs + 2), middle(current),
                                    simd::permute2(mirrors, mirrorIndex, mirrors));
    simd::store(dst + 2 * low, simd::select(simd::firstLanes<T>(kPairs), lowOut, mirrored));
    simd::store(dst + 2 * (low + kPairs), simd::permute2(pending, mirrorIndex, mirrors));
    return;
  }
  simd::store(dst + halfLength, simd::permute2(pending, mirrorIndex, middle(previous)));
}

// The sums with conj m of the two passes, as the alternating fused forms, so that conj m is never
// formed: a * 1 is exact, so each is the rounded sum itself (but that a NaN from m.im keeps its
// sign bit, which the conjugate flipped).
//   a + conj m = (a.re + m.re, a.im - m.im)   a - conj m = (a.re - m.re, a.im + m.im)
template <std::floating_point T>
inline simd::Vec<T> plusConjugate(simd::Vec<T> a, simd::Vec<T> m) {
  return simd::mulAddSubAlternate(a, simd::broadcast(T(1)), m);
}
template <std::floating_point T>
inline simd::Vec<T> minusConjugate(simd::Vec<T> a, simd::Vec<T> m) {
  return simd::mulSubAddAlternate(a, simd::broadcast(T(1)), m);
}

// One vector of bins k of the forward pass: z the pairs Z[k], mirror those of Z[M - k], w their
// weights; gives {X[k], X[M - k]}, lane for lane.
template <std::floating_point T>
inline std::pair<simd::Vec<T>, simd::Vec<T>> forwardBins(simd::Vec<T> z, simd::Vec<T> mirror,
                                                         SpreadWeights<T> w, simd::Vec<T> signs) {
  // P = A_k D = (D.re a + D.im c, D.im a - D.re c), D = Z[k] - conj Z[M - k]
  const simd::Vec<T> d = minusConjugate(z, mirror);
  const simd::Vec<T> p = simd::mulAddSubAlternate(d, w.imag, simd::swapRealImag(d) * w.real);
  return {plusConjugate(p, mirror), (z - p) ^ signs};
}

template <std::floating_point T>
inline bool alignedBlocks(std::int64_t halfLength) {
  return halfLength % (simd::kLanes<T> / 2) == 0 && halfLength > simd::kLanes<T> / 2;
}

// {W[k], W[M - k]} from y = X[k], mirror = X[M - k] and g = e^(-i theta_k), pair by pair:
//   Q = i e^(i theta) E = (E.re g.im - E.im g.re, E.im g.im + E.re g.re), E = X[k] - conj X[M - k]
//   W[k] = S + Q, W[M - k] = conj(S - Q), S = X[k] + conj X[M - k]
template <std::floating_point T>
inline std::pair<simd::Vec<T>, simd::Vec<T>> inverseWeighted(simd::Vec<T> y, simd::Vec<T> mirror,
                                                             SpreadWeights<T> g) {
  using V = simd::Vec<T>;
  const V sum = plusConjugate(y, mirror), difference = minusConjugate(y, mirror);
  const V q = simd::mulSubAddAlternate(difference, g.imag, simd::swapRealImag(difference) * g.real);
  return {sum + q, (sum - q) ^ imaginarySigns<T>()};
}

}  // namespace detail

// X from Z in place: data holds the M = halfLength pairs of Z; pairs 1 to M - 1 become X.
template <std::floating_point T>
inline void forwardRecombine(T* data, std::int64_t halfLength, const T* weights) {
  using V = simd::Vec<T>;
  const V signs = imaginarySigns<T>();
  if (detail::alignedBlocks<T>(halfLength)) {
    detail::overAlignedBlocks(
        data, data, halfLength, weights, static_cast<const T*>(nullptr),
        [&](V z, V mirror, detail::SpreadWeights<T> w)
            VYX_INLINE_STEP { return detail::forwardBins(z, mirror, w, signs); },
        [&](V v) VYX_INLINE_STEP { return v ^ signs; });
    return;
  }
  detail::overMirroredBlocks<T>(
      halfLength, [&](std::int64_t low, std::int64_t high, std::int64_t entry, simd::Mask<T> m,
                      const auto& reversal) {
        const V z = simd::loadMasked(data + 2 * low, m);
        const V mirror = simd::permute(simd::loadMasked(data + 2 * high, m), reversal);
        const auto [x, mirrored] = detail::forwardBins(
            z, mirror, detail::spread(simd::loadMasked(weights + 2 * entry, m)), signs);
        simd::storeMasked(data + 2 * low, m, x);
        simd::storeMasked(data + 2 * high, m, simd::permute(mirrored, reversal));
      });
  if (halfLength % 2 == 0) data[halfLength + 1] = -data[halfLength + 1];
}

// 2 Z from X: src holds the Perm (or CCS) pairs of bins 1 to M - 1; dst receives the pairs of
// W = 2 Z there, and pair 0 of dst becomes the pair at head where head is given (2 Z[0], which
// src does not hold). src may be dst.
template <std::floating_point T>
inline void inverseRecombine(const T* src, T* dst, std::int64_t halfLength, const T* weights,
                             const T* head = nullptr) {
  using V = simd::Vec<T>;
  if (detail::alignedBlocks<T>(halfLength)) {
    detail::overAlignedBlocks(
        src, dst, halfLength, weights, head,
        [&](V y, V mirror, detail::SpreadWeights<T> w)
            VYX_INLINE_STEP { return detail::inverseWeighted<T>(y, mirror, w); },
        [&](V v) VYX_INLINE_STEP { return v * simd::pairConstant(T(2), T(-2)).vector; });
    return;
  }
  detail::overMirroredBlocks<T>(
      halfLength,
      [&](std::int64_t low, std::int64_t high, std::int64_t entry, simd::Mask<T> m, auto reversal) {
        const auto [w, mirrorW] =
            detail::inverseWeighted<T>(simd::loadMasked(src + 2 * low, m),
                                       simd::permute(simd::loadMasked(src + 2 * high, m), reversal),
                                       detail::spread(simd::loadMasked(weights + 2 * entry, m)));
        simd::storeMasked(dst + 2 * low, m, w);
        simd::storeMasked(dst + 2 * high, m, simd::permute(mirrorW, reversal));
      });
  if (halfLength % 2 == 0) {
    dst[halfLength] = T(2) * src[halfLength];
    dst[halfLength + 1] = T(-2) * src[halfLength + 1];
  }
  if (head != nullptr) {
    dst[0] = head[0];
    dst[1] = head[1];
  }
}

// The blocks of W = 2 Z at bins low to low + P - 1 and M - low - P to M - low - 1, P the pairs
// of a vector, for low a multiple of P below M/2 and M a multiple of 2 P: src as
// inverseRecombine reads it, pair 0 of the low block at low = 0 head's, and every pair as
// inverseRecombine computes it. Each block is computed whole, the high one against the bins
// low + 1 to low + P, so that the caller may store the two anywhere.
template <std::floating_point T>
inline std::pair<simd::Vec<T>, simd::Vec<T>> inverseRecombinedBlocks(
    const T* src, std::int64_t halfLength, const T* weights, const T* head, std::int64_t low) {
  using V = simd::Vec<T>;
  constexpr std::int64_t kPairs = simd::kLanes<T> / 2;
  const auto first = simd::firstLanes<T>(2);
  const std::int64_t high = halfLength - low - kPairs;
  const V above = simd::load(src + 2 * high);
  // The mirrors of the low block, bins M - low down to M - low - P + 1: the first stands in the
  // block after above (bin M at low = 0, whose result head replaces).
  const V beyond = low > 0 ? simd::load(src + 2 * (high + kPairs)) : simd::zero<T>();
  const V mirrors = simd::permute2(above, simd::load(detail::MirrorTable<T>::table.lanes), beyond);
  V lowBlock = detail::inverseWeighted<T>(simd::load(src + 2 * low), mirrors,
                                          detail::blockWeights(weights, low))
                   .first;
  if (low == 0)
    lowBlock = simd::select(first, simd::pairConstant(head[0], head[1]).vector, lowBlock);
  const auto reversal = pairReversal<T>(kPairs);
  const V highBlock = simd::permute(
      detail::inverseWeighted<T>(simd::load(src + 2 * (low + 1)), simd::permute(above, reversal),
                                 detail::spread(simd::load(weights + 2 * low)))
          .second,
      reversal);
  // Bin M/2, its own mirror.
  if (high == halfLength / 2)
    return {lowBlock,
            simd::select(first, above * simd::pairConstant(T(2), T(-2)).vector, highBlock)};
  return {lowBlock, highBlock};
}

}  // namespace vyx::transform
