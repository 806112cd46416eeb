// Sorting networks in registers: up to 16 vectors of keys sorted by a bitonic network, across
// the lanes of each vector and between vectors, or by columns where the vectors are at least as
// many as the square root of their lanes.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "simd/ops.h"
#include "sort/sort_keys.h"

namespace vyx::sorting {

// One layer of a bitonic network inside a vector: lane k meets lane k ^ kStride, and the
// lower of the two takes the smaller where (k & kBlock) is 0 (kBlock 0: everywhere).
template <int kStride, int kBlock, SortKey T>
VYX_INLINE_STEP inline simd::Vec<T> exchangeLanes(simd::Vec<T> v) {
  using I = IndexOf<T>;
  constexpr int n = simd::kLanes<T>;
  const auto partner = simd::laneIndices<I>() ^ simd::broadcast<I>(kStride);
  const simd::Vec<T> other = simd::permute(v, partner);
  const simd::Vec<T> low = simd::min(v, other), high = simd::max(v, other);
  constexpr unsigned long long takesHigh = [] {
    unsigned long long bits = 0;
    for (int k = 0; k < n; ++k) {
      const bool upper = (k & kStride) != 0, descending = kBlock != 0 && (k & kBlock) != 0;
      if (upper != descending) bits |= 1ULL << k;
    }
    return bits;
  }();
  return simd::select(simd::maskOf<T>(takesHigh), high, low);
}

// Layers kStride, kStride / 2, .. 1 of one stage, directions by kBlock.
template <int kStride, int kBlock, SortKey T>
VYX_INLINE_STEP inline simd::Vec<T> mergeRuns(simd::Vec<T> v) {
  if constexpr (kStride == 0)
    return v;
  else
    return mergeRuns<kStride / 2, kBlock>(exchangeLanes<kStride, kBlock>(v));
}

// Sorted runs of kRun lanes, ascending and descending by turns, merged into runs of 2 kRun, up
// to one ascending vector.
template <int kRun, SortKey T>
VYX_INLINE_STEP inline simd::Vec<T> sortLanes(simd::Vec<T> v) {
  constexpr int n = simd::kLanes<T>;
  if constexpr (kRun == n)
    return v;
  else
    return sortLanes<2 * kRun>(mergeRuns<kRun, (2 * kRun == n ? 0 : 2 * kRun)>(v));
}

// The vectors of each group of 2 kHalf, bitonic across the group, made one ascending run.
template <std::size_t kHalf, SortKey T, std::size_t kCount>
VYX_INLINE_STEP inline void mergeVectors(std::array<simd::Vec<T>, kCount>& v) {
  if constexpr (kHalf == 0) {
#pragma GCC unroll 16
    for (auto& x : v) x = mergeRuns<simd::kLanes<T> / 2, 0>(x);
  } else {
#pragma GCC unroll 16
    for (std::size_t g = 0; g < kCount; g += 2 * kHalf)
      for (std::size_t j = g; j < g + kHalf; ++j) {
        const auto low = simd::min(v[j], v[j + kHalf]), high = simd::max(v[j], v[j + kHalf]);
        v[j] = low;
        v[j + kHalf] = high;
      }
    mergeVectors<kHalf / 2>(v);
  }
}

// Ascending runs of kRun vectors merged pairwise, up to one run of all kCount (a power of two):
// the second run of each pair reversed makes the pair bitonic.
template <std::size_t kRun, SortKey T, std::size_t kCount>
VYX_INLINE_STEP inline void mergeRunsOfVectors(std::array<simd::Vec<T>, kCount>& v) {
  if constexpr (kRun < kCount) {
#pragma GCC unroll 16
    for (std::size_t g = 0; g < kCount; g += 2 * kRun)
      for (std::size_t j = 0; j < (kRun + 1) / 2; ++j) {
        const std::size_t a = g + kRun + j, b = g + 2 * kRun - 1 - j;
        const auto x = simd::reverse(v[a]), y = simd::reverse(v[b]);
        v[a] = y;
        v[b] = x;
      }
    mergeVectors<kRun>(v);
    mergeRunsOfVectors<2 * kRun>(v);
  }
}

// ---- A square of vectors, or part of one, sorted by columns ----
//
// kCount vectors, a power of two from the square root of the lanes up to the lanes, element i
// at lane i / kCount of vector i % kCount: the strides of a bitonic network below kCount meet
// elements in the same lane of two vectors, with no permute, and only the strides from kCount
// on meet lanes of one vector. A transpose at the end gives the vectors their elements in
// order.

// One layer: element i meets element i ^ kPartner, and the lower of the two takes the smaller.
template <int kPartner, SortKey T, std::size_t kCount>
VYX_INLINE_STEP inline void exchangeColumns(std::array<simd::Vec<T>, kCount>& v) {
  using I = IndexOf<T>;
  constexpr auto partner = static_cast<std::size_t>(kPartner);
  constexpr std::size_t inVectors = partner % kCount, inLanes = partner / kCount;
  constexpr std::size_t top = std::bit_floor(partner);
  if constexpr (inLanes == 0) {
#pragma GCC unroll 16
    for (std::size_t j = 0; j < kCount; ++j)
      if ((j & top) == 0) {
        const auto low = simd::min(v[j], v[j ^ inVectors]),
                   high = simd::max(v[j], v[j ^ inVectors]);
        v[j] = low;
        v[j ^ inVectors] = high;
      }
  } else {
    // The lanes whose element is the higher of its pair.
    constexpr unsigned long long takesHigh = [] {
      unsigned long long bits = 0;
      for (int k = 0; k < simd::kLanes<T>; ++k)
        if ((static_cast<std::size_t>(k) & (top / kCount)) != 0) bits |= 1ULL << k;
      return bits;
    }();
    const auto high = simd::maskOf<T>(takesHigh);
    const auto across = simd::laneIndices<I>() ^ simd::broadcast(static_cast<I>(inLanes));
    const auto meet = [&](simd::Vec<T> x, simd::Vec<T> other) VYX_INLINE_STEP {
      return simd::select(high, simd::max(x, other), simd::min(x, other));
    };
    if constexpr (inVectors == 0) {
#pragma GCC unroll 16
      for (auto& x : v) x = meet(x, simd::permute(x, across));
    } else {
#pragma GCC unroll 16
      for (std::size_t j = 0; j < kCount; ++j)
        if (j < (j ^ inVectors)) {
          const auto x = v[j], y = v[j ^ inVectors];
          v[j] = meet(x, simd::permute(y, across));
          v[j ^ inVectors] = meet(y, simd::permute(x, across));
        }
    }
  }
}

// Layers kStride, kStride / 2, .. 1.
template <int kStride, SortKey T, std::size_t kCount>
VYX_INLINE_STEP inline void halveColumns(std::array<simd::Vec<T>, kCount>& v) {
  if constexpr (kStride > 0) {
    exchangeColumns<kStride>(v);
    halveColumns<kStride / 2>(v);
  }
}

// Sorted runs of kRun elements merged pairwise, up to one run of all: each merge begins by
// meeting element i with the mirror of it in its pair of runs, which needs no reversal.
template <int kRun, SortKey T, std::size_t kCount>
VYX_INLINE_STEP inline void mergeColumns(std::array<simd::Vec<T>, kCount>& v) {
  if constexpr (kRun < static_cast<int>(kCount) * simd::kLanes<T>) {
    exchangeColumns<2 * kRun - 1>(v);
    halveColumns<kRun / 2>(v);
    mergeColumns<2 * kRun>(v);
  }
}

// Bit kVectorBit of the vector number exchanged with bit kLaneBit of the lane, for every
// element.
template <int kVectorBit, int kLaneBit, SortKey T, std::size_t kCount>
VYX_INLINE_STEP inline void exchangeBits(std::array<simd::Vec<T>, kCount>& v) {
  using I = IndexOf<T>;
  constexpr std::size_t vectorBit = std::size_t{1} << kVectorBit;
  constexpr int laneBit = 1 << kLaneBit;
  constexpr unsigned long long upper = [] {
    unsigned long long bits = 0;
    for (int k = 0; k < simd::kLanes<T>; ++k)
      if ((k & laneBit) != 0) bits |= 1ULL << k;
    return bits;
  }();
  const auto m = simd::maskOf<I>(upper);
  const auto lane = simd::laneIndices<I>();
  const auto lanes = static_cast<I>(simd::kLanes<T>);
  // Indices into (v[j], v[j + vectorBit]): the lower vector keeps its lanes without the bit
  // and takes the other's lanes with it cleared; the upper the converse.
  const auto lower = simd::select(m, lane ^ simd::broadcast(static_cast<I>(lanes | laneBit)), lane);
  const auto higher = simd::select(m, lane ^ simd::broadcast(lanes),
                                   lane ^ simd::broadcast(static_cast<I>(laneBit)));
#pragma GCC unroll 16
  for (std::size_t j = 0; j < kCount; ++j)
    if ((j & vectorBit) == 0) {
      const auto x = v[j], y = v[j + vectorBit];
      v[j] = simd::permute2(x, lower, y);
      v[j + vectorBit] = simd::permute2(x, higher, y);
    }
}

// Bits 0 .. kBit - 1 of the vector numbers and lanes exchanged, from bit kBit on: the square
// transposed, when kBit starts at 0.
template <int kBit, SortKey T, std::size_t kCount>
VYX_INLINE_STEP inline void exchangeLowBits(std::array<simd::Vec<T>, kCount>& v) {
  if constexpr ((std::size_t{1} << kBit) < kCount) {
    exchangeBits<kBit, kBit>(v);
    exchangeLowBits<kBit + 1>(v);
  }
}

// Bits 0 .. kSpare - 1 of the vector numbers exchanged with the lanes' bits from kLaneBit on.
template <int kSpare, int kLaneBit, SortKey T, std::size_t kCount>
VYX_INLINE_STEP inline void exchangeSpareBits(std::array<simd::Vec<T>, kCount>& v) {
  if constexpr (kSpare > 0) {
    exchangeBits<kSpare - 1, kLaneBit + kSpare - 1>(v);
    exchangeSpareBits<kSpare - 1, kLaneBit>(v);
  }
}

// The columns' order made the vectors' order: element i from lane i / kCount of vector
// i % kCount to lane i % lanes of vector i / lanes.
template <SortKey T, std::size_t kCount>
VYX_INLINE_STEP inline void columnsToRows(std::array<simd::Vec<T>, kCount>& v) {
  constexpr int vectorBits = static_cast<int>(std::bit_width(kCount)) - 1;
  // The lane bits beyond the vector number's: none in a square.
  constexpr int spare = std::countr_zero(static_cast<unsigned>(simd::kLanes<T>)) - vectorBits;
  static_assert(spare >= 0 && spare <= vectorBits);
  exchangeLowBits<0>(v);
  if constexpr (spare > 0) {
    // Element i's lowest bits now stand in the lanes' low bits, its next in the vector
    // number, and its highest spare bits in the lanes' top bits. Those top bits exchanged
    // with the vector number's lowest leave the vector number's bits rotated: renumbered.
    exchangeSpareBits<spare, vectorBits>(v);
    std::array<simd::Vec<T>, kCount> rows;
    constexpr std::size_t low = (std::size_t{1} << spare) - 1;
#pragma GCC unroll 16
    for (std::size_t j = 0; j < kCount; ++j)
      rows[(j >> spare) | ((j & low) << (vectorBits - spare))] = v[j];
    v = rows;
  }
}

// a[0 .. n) sorted in kCount vectors, n <= kCount lanes; the lanes beyond n hold the largest
// value, and are neither read nor written.
template <std::size_t kCount, VectorSortable T>
void sortInRegisters(T* a, std::int64_t n) {
  using K = Key<T>;
  constexpr std::int64_t lanes = kKeyLanes<T>;
  std::array<simd::Vec<IndexOf<K>>, kCount> v;
#pragma GCC unroll 16
  for (std::size_t j = 0; j < kCount; ++j) {
    const std::int64_t first = static_cast<std::int64_t>(j) * lanes;
    v[j] = inOrderOfBits(
        loadKeys(a + first, simd::firstLanes<K>(std::clamp<std::int64_t>(n - first, 0, lanes))));
  }
  if constexpr (kCount <= static_cast<std::size_t>(lanes) &&
                kCount * kCount >= static_cast<std::size_t>(lanes)) {
    mergeColumns<1>(v);
    columnsToRows(v);
  } else {
#pragma GCC unroll 16
    for (auto& x : v) x = sortLanes<1>(x);
    mergeRunsOfVectors<1>(v);
  }
#pragma GCC unroll 16
  for (std::size_t j = 0; j < kCount; ++j) {
    const std::int64_t first = static_cast<std::int64_t>(j) * lanes;
    storeKeys(a + first, simd::firstLanes<K>(std::clamp<std::int64_t>(n - first, 0, lanes)),
              fromOrderOfBits<K>(v[j]));
  }
}

template <VectorSortable T>
inline constexpr std::int64_t kInRegisters = 16 * kKeyLanes<T>;

// The fewest vectors that hold n <= kInRegisters elements: 1, 2, 4, 8 or 16.
template <VectorSortable T>
void sortShort(T* a, std::int64_t n) {
  constexpr std::int64_t lanes = kKeyLanes<T>;
  if (n <= lanes)
    sortInRegisters<1>(a, n);
  else if (n <= 2 * lanes)
    sortInRegisters<2>(a, n);
  else if (n <= 4 * lanes)
    sortInRegisters<4>(a, n);
  else if (n <= 8 * lanes)
    sortInRegisters<8>(a, n);
  else
    sortInRegisters<16>(a, n);
}

}  // namespace vyx::sorting
