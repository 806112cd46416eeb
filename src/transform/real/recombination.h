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

#include "simd/ops.h"
#include "transform/real/packed_layout.h"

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

}  // namespace detail

// X from Z in place: data holds the M = halfLength pairs of Z; pairs 1 to M - 1 become X.
template <std::floating_point T>
inline void forwardRecombine(T* data, std::int64_t halfLength, const T* weights) {
  using V = simd::Vec<T>;
  const V signs = imaginarySigns<T>();
  detail::overMirroredBlocks<T>(
      halfLength, [&](std::int64_t low, std::int64_t high, std::int64_t entry, simd::Mask<T> m,
                      const auto& reversal) {
        const V z = simd::loadMasked(data + 2 * low, m);
        const V mirrorConj = simd::permute(simd::loadMasked(data + 2 * high, m), reversal) ^ signs;
        const V w = simd::loadMasked(weights + 2 * entry, m);
        // P = A_k D = (D.re a + D.im c, D.im a - D.re c), D = Z[k] - conj Z[M - k]
        const V d = z - mirrorConj;
        const V p = simd::mulAddSubAlternate(d, simd::duplicateImag(w),
                                             simd::swapRealImag(d) * simd::duplicateReal(w));
        simd::storeMasked(data + 2 * low, m, mirrorConj + p);
        simd::storeMasked(data + 2 * high, m, simd::permute((z - p) ^ signs, reversal));
      });
  if (halfLength % 2 == 0) data[halfLength + 1] = -data[halfLength + 1];
}

// 2 Z from X: src holds the Perm (or CCS) pairs of bins 1 to M - 1; dst receives the pairs of
// W = 2 Z there. src may be dst.
template <std::floating_point T>
inline void inverseRecombine(const T* src, T* dst, std::int64_t halfLength, const T* weights) {
  using V = simd::Vec<T>;
  const V signs = imaginarySigns<T>();
  detail::overMirroredBlocks<T>(halfLength, [&](std::int64_t low, std::int64_t high,
                                                std::int64_t entry, simd::Mask<T> m,
                                                auto reversal) {
    const V y = simd::loadMasked(src + 2 * low, m);
    const V mirrorConj = simd::permute(simd::loadMasked(src + 2 * high, m), reversal) ^ signs;
    const V g = simd::loadMasked(weights + 2 * entry, m);
    // Q = i e^(i theta) E = (E.re g.im - E.im g.re, E.im g.im + E.re g.re), g = e^(-i theta)
    const V sum = y + mirrorConj, difference = y - mirrorConj;
    const V q = simd::mulSubAddAlternate(difference, simd::duplicateImag(g),
                                         simd::swapRealImag(difference) * simd::duplicateReal(g));
    simd::storeMasked(dst + 2 * low, m, sum + q);
    simd::storeMasked(dst + 2 * high, m, simd::permute((sum - q) ^ signs, reversal));
  });
  if (halfLength % 2 == 0) {
    dst[halfLength] = T(2) * src[halfLength];
    dst[halfLength + 1] = T(-2) * src[halfLength + 1];
  }
}

}  // namespace vyx::transform
