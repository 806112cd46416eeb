// The three layouts of a real signal's half spectrum, and the moves between them.
//
// The spectrum X of N real samples is conjugate-symmetric, X[N - k] = conj X[k], so bins 0 to
// floor(N/2) carry it all; X[0] and, for even N, X[N/2] are real. Each layout is a plain array
// of reals:
//   Perm  N      X[0], X[N/2], then (Re, Im) of bins 1, 2, ...   (odd N: X[0], then the pairs)
//   Pack  N      X[0], the pairs of bins 1, 2, ..., then X[N/2]  (odd N: as Perm)
//   CCS   N + 2  bins 0 to N/2 as (Re, Im) pairs, Im X[0] and Im X[N/2] +0.0 (odd N: N + 1)
// Every real transform computes in Perm; Pack and CCS are one in-place move away.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "convert/conj_flip.h"
#include "simd/loop.h"

namespace vyx::transform {

enum class Packed { perm, pack, ccs };

// Where a layout keeps its pieces, for a transform of length n >= 1.
struct PackedLayout {
  std::int64_t firstPair;  // the element of Re X[1]
  std::int64_t pairs;      // complex bins 1 to pairs, one (Re, Im) pair each
  std::int64_t nyquist;    // the element of X[N/2] for even N >= 2, else -1
};

constexpr PackedLayout packedLayout(Packed format, std::int64_t n) {
  const bool even = n % 2 == 0;
  const std::int64_t pairs = (n - 1) / 2;
  switch (format) {
    case Packed::perm:
      return {even ? 2 : 1, pairs, even ? 1 : -1};
    case Packed::pack:
      return {1, pairs, even ? n - 1 : -1};
    case Packed::ccs:
      return {2, pairs, even ? n : -1};
  }
  return {};
}

// count elements from src to dst; the two may overlap.
template <class T>
inline void moveElements(T* dst, const T* src, std::int64_t count) {
  std::memmove(dst, src, sizeof(T) * static_cast<std::size_t>(count));
}

// Perm to Pack or CCS, in place in an array that has room for the target layout.
template <std::floating_point T>
inline void permTo(Packed format, T* data, std::int64_t n) {
  const PackedLayout to = packedLayout(format, n);
  if (format == Packed::perm || (format == Packed::pack && to.nyquist < 0)) return;
  const T nyquist = to.nyquist >= 0 ? data[1] : T(0);
  const std::int64_t from = packedLayout(Packed::perm, n).firstPair;
  moveElements(data + to.firstPair, data + from, 2 * to.pairs);
  if (format == Packed::ccs) {
    data[1] = T(0);
    if (to.nyquist >= 0) {
      data[n] = nyquist;
      data[n + 1] = T(0);
    }
  } else {
    data[n - 1] = nyquist;
  }
}

// Perm to a layout with bins 0 and N/2 given, not read from data: the pairs of bins 1 to
// N/2 - 1 stand where Perm has them (n even, n >= 2). Perm and CCS keep them in place; Pack
// moves them one element down.
template <std::floating_point T>
inline void finishPacked(Packed format, T* data, std::int64_t n, T first, T nyquist) {
  const PackedLayout to = packedLayout(format, n);
  if (format == Packed::pack) moveElements(data + to.firstPair, data + 2, 2 * to.pairs);
  data[0] = first;
  data[to.nyquist] = nyquist;
  if (format == Packed::ccs) {
    data[1] = T(0);
    data[n + 1] = T(0);
  }
}

// The lane indices that reverse the order of the first r complex pairs of a vector: lane
// 2j + p takes lane 2(r - 1 - j) + p. Lanes from 2r on take what the wrap gives; callers mask
// them.
template <std::floating_point T>
inline simd::Vec<simd::SignedOf<T>> pairReversal(std::int64_t r) {
  using Index = simd::SignedOf<T>;
  const simd::Vec<Index> lane = simd::laneIndices<Index>();
  const simd::Vec<Index> one = simd::broadcast(Index(1));
  return simd::broadcast(static_cast<Index>(2 * r - 2)) - simd::andNot(lane, one) + (lane & one);
}

// The sign bits of the imaginary lanes, to conjugate pairs with one exclusive or.
template <std::floating_point T>
inline simd::Vec<T> imaginarySigns() {
  return simd::pairConstant(T(0), T(-0.0)).vector;
}

// dst = conj(src) in reversed order, over count complex values (pairs of T): dst[j] =
// conj src[count - 1 - j], by the conversions' reversed-conjugate kernel. The sign bit of each
// imaginary part is toggled, NaN payloads kept. dst and src must not overlap.
template <std::floating_point T>
inline void reversedConjugate(const T* src, T* dst, std::int64_t count) {
  if constexpr (sizeof(T) == 4)
    ownsConjFlip_32fc(reinterpret_cast<const Vyx32fc*>(src), reinterpret_cast<Vyx32fc*>(dst),
                      count);
  else
    ownsConjFlip_64fc(reinterpret_cast<const Vyx64fc*>(src), reinterpret_cast<Vyx64fc*>(dst),
                      count);
}

}  // namespace vyx::transform
