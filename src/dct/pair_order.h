// The even-odd order of the FFT paths: a vector of pairs (a_i, b_i) against two runs of
// memory, the a's ascending from low and the b's descending from highEnd.
//
// The reordering v[j] = x[2j], v[N-1-j] = x[2j+1], the twiddled spectrum pDst[k], pDst[N-k]
// and their inverses are all this one exchange.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "simd/loop/complex.h"
#include "simd/ops.h"

namespace vyx::dct {

template <class T>
inline constexpr int kPairsPerVector = simd::kLanes<T> / 2;

// The lane tables of the exchange. split: lane l < V/2 takes element 2l, lane V/2 + l element
// V - 1 - 2l (the a's in order, then the b's from the last pair down). join, over a then b:
// lane 2l takes a[l], lane 2l + 1 takes b[V - 1 - l].
template <class T>
struct PairIndices {
  using I = simd::SignedOf<T>;
  static constexpr std::size_t v = simd::kLanes<T>;
  static constexpr std::array<I, v> split = [] {
    std::array<I, v> index{};
    for (std::size_t l = 0; l < v; ++l)
      index[l] = static_cast<I>(l < v / 2 ? 2 * l : 2 * v - 1 - 2 * l);
    return index;
  }();
  static constexpr std::array<I, v> join = [] {
    std::array<I, v> index{};
    for (std::size_t l = 0; l < v; ++l)
      index[l] = static_cast<I>(l % 2 == 0 ? l / 2 : 2 * v - 1 - l / 2);
    return index;
  }();
  // Over two vectors of pairs, from the last pair down: lane l of the b's takes element
  // 2V - 1 - 2l, of the a's 2V - 2 - 2l. (The a's in order are the vector layer's even
  // components.)
  static constexpr std::array<I, v> oddsDown = [] {
    std::array<I, v> index{};
    for (std::size_t l = 0; l < v; ++l) index[l] = static_cast<I>(2 * v - 1 - 2 * l);
    return index;
  }();
  static constexpr std::array<I, v> evensDown = [] {
    std::array<I, v> index{};
    for (std::size_t l = 0; l < v; ++l) index[l] = static_cast<I>(2 * v - 2 - 2 * l);
    return index;
  }();
};

// The V pairs of two vectors as two whole vectors: the a's in order and the b's from the last
// pair down, ready for whole stores at low[0] and at highEnd[-(V-1)].
template <class T>
struct PairRuns {
  simd::Vec<T> a, b;
};

template <class T>
inline PairRuns<T> separatePairs(simd::Vec<T> first, simd::Vec<T> second) {
  return {simd::permute2(first, simd::componentIndices<T, false>(), second),
          simd::permute2(first, simd::load(PairIndices<T>::oddsDown.data()), second)};
}

// Writes a_i to low[i] and b_i to highEnd[-i] for the first count pairs of v (at most V/2);
// keepFirstB false leaves highEnd[0] alone, writeB false every b.
template <class T>
inline void splitPairs(simd::Vec<T> v, T* low, T* highEnd, std::int64_t count = kPairsPerVector<T>,
                       bool keepFirstB = true, bool writeB = true) {
  constexpr int lanes = simd::kLanes<T>;
  const simd::Vec<T> r = simd::permute(v, simd::load(PairIndices<T>::split.data()));
  simd::storeMasked(low, simd::firstLanes<T>(count), r);
  if (!writeB) return;
  simd::Mask<T> high = ~simd::firstLanes<T>(lanes - count);
  if (!keepFirstB) high = high & simd::firstLanes<T>(lanes - 1);
  simd::storeMasked(highEnd - (lanes - 1), high, r);
}

// The pairs (low[i], highEnd[-i]) for i < count (at most V/2), each run read in place and no
// further; readFirstB false reads not highEnd[0] (its pair gets 0).
template <class T>
inline simd::Vec<T> joinPairs(const T* low, const T* highEnd,
                              std::int64_t count = kPairsPerVector<T>, bool readFirstB = true) {
  constexpr int lanes = simd::kLanes<T>;
  const bool whole = count == kPairsPerVector<T> && readFirstB;
  const simd::Vec<T> a =
      whole ? simd::load(low) : simd::loadMasked(low, simd::firstLanes<T>(count));
  const T* highStart = highEnd - (lanes - 1);
  simd::Mask<T> high = ~simd::firstLanes<T>(lanes - count);
  if (!readFirstB) high = high & simd::firstLanes<T>(lanes - 1);
  const simd::Vec<T> b = whole ? simd::load(highStart) : simd::loadMasked(highStart, high);
  return simd::permute2(a, simd::load(PairIndices<T>::join.data()), b);
}

// The V complex values from one address as their real parts and their imaginary parts, lane l
// holding value l, or (planarDown) value V - 1 - l. Each vector is loaded once, into a register:
// folded into the two permutes, the second was read twice.
template <class T>
inline simd::PartVectors<T> planar(const T* from) {
  const simd::Vec<T> first = simd::load(from),
                     second = simd::opaque(simd::load(from + simd::kLanes<T>));
  return {simd::permute2(first, simd::componentIndices<T, false>(), second),
          simd::permute2(first, simd::componentIndices<T, true>(), second)};
}

template <class T>
inline simd::PartVectors<T> planarDown(const T* from) {
  const simd::Vec<T> first = simd::load(from),
                     second = simd::opaque(simd::load(from + simd::kLanes<T>));
  return {simd::permute2(first, simd::load(PairIndices<T>::evensDown.data()), second),
          simd::permute2(first, simd::load(PairIndices<T>::oddsDown.data()), second)};
}

// (a, b) -> (w.im b - w.re a, w.im a + w.re b) for each pair against the pairs of w.
template <class T>
inline simd::Vec<T> twiddlePairs(simd::Vec<T> pairs, simd::Vec<T> w) {
  return simd::mulSubAddAlternate(simd::duplicateImag(w), simd::swapRealImag(pairs),
                                  simd::duplicateReal(w) * pairs);
}

// (a, b) -> (p.re a + p.im b, p.im a - p.re b) for each pair against the weights p, the first
// product rounded and the second fused.
template <class T>
inline simd::Vec<T> weighPairs(simd::Vec<T> pairs, simd::Vec<T> p) {
  const simd::Vec<T> straight = p * simd::duplicateReal(pairs);
  const simd::Vec<T> crossed = simd::swapRealImag(p), second = simd::duplicateImag(pairs);
  return simd::select(simd::realLanes<T>(), simd::mulAdd(crossed, second, straight),
                      simd::negMulAdd(crossed, second, straight));
}

}  // namespace vyx::dct
