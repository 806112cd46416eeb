// An ascending sort of numbers, all in vectors: for arrays whose sorted order is the only one,
// where equal elements have equal bits (integers, and floats without NaN whose zeros have one
// sign), so that any method gives the same array.
//
// A quicksort: the pivot the median of nine samples; the partition packs each vector's lanes
// below the pivot to the left and the rest to the right with the register compress, one vector
// held back at each end so that whole-vector stores land only on elements already read. When
// nothing is below the pivot, the pivot is the least element, and the elements equal to it are
// set aside instead, so that every pass makes progress. Ranges of up to 8 vectors are sorted in
// registers by a bitonic network; past a depth of 2 log2 n a range is heap-sorted.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "simd/ops.h"

namespace vyx::sorting {

template <class T>
concept VectorSortable =
    std::same_as<T, std::int32_t> || std::same_as<T, float> || std::same_as<T, double>;

template <VectorSortable T>
inline constexpr T kLargest = std::floating_point<T> ? std::numeric_limits<T>::infinity()
                                                     : std::numeric_limits<T>::max();

// ---- Networks in registers ----

template <VectorSortable T>
using IndexOf = simd::SignedOf<T>;

// One layer of a bitonic network inside a vector: lane k meets lane k ^ kStride, and the
// lower of the two takes the smaller where (k & kBlock) is 0 (kBlock 0: everywhere).
template <int kStride, int kBlock, VectorSortable T>
inline simd::Vec<T> exchangeLanes(simd::Vec<T> v) {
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
template <int kStride, int kBlock, VectorSortable T>
inline simd::Vec<T> mergeRuns(simd::Vec<T> v) {
  if constexpr (kStride == 0)
    return v;
  else
    return mergeRuns<kStride / 2, kBlock>(exchangeLanes<kStride, kBlock>(v));
}

// Sorted runs of kRun lanes, ascending and descending by turns, merged into runs of 2 kRun, up
// to one ascending vector.
template <int kRun, VectorSortable T>
inline simd::Vec<T> sortLanes(simd::Vec<T> v) {
  constexpr int n = simd::kLanes<T>;
  if constexpr (kRun == n)
    return v;
  else
    return sortLanes<2 * kRun>(mergeRuns<kRun, (2 * kRun == n ? 0 : 2 * kRun)>(v));
}

// The vectors of each group of 2 kHalf, bitonic across the group, made one ascending run.
template <std::size_t kHalf, VectorSortable T, std::size_t kCount>
inline void mergeVectors(std::array<simd::Vec<T>, kCount>& v) {
  if constexpr (kHalf == 0) {
    for (auto& x : v) x = mergeRuns<simd::kLanes<T> / 2, 0>(x);
  } else {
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
template <std::size_t kRun, VectorSortable T, std::size_t kCount>
inline void mergeRunsOfVectors(std::array<simd::Vec<T>, kCount>& v) {
  if constexpr (kRun < kCount) {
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

// a[0 .. n) sorted in kCount vectors, n <= kCount lanes; the lanes beyond n hold the largest
// value, and are neither read nor written.
template <std::size_t kCount, VectorSortable T>
void sortInRegisters(T* a, std::int64_t n) {
  constexpr std::int64_t lanes = simd::kLanes<T>;
  std::array<simd::Vec<T>, kCount> v;
  const auto largest = simd::broadcast(kLargest<T>);
  for (std::size_t j = 0; j < kCount; ++j) {
    const std::int64_t first = static_cast<std::int64_t>(j) * lanes;
    v[j] = simd::loadMasked(
        a + first, simd::firstLanes<T>(std::clamp<std::int64_t>(n - first, 0, lanes)), largest);
  }
  for (auto& x : v) x = sortLanes<1>(x);
  mergeRunsOfVectors<1>(v);
  for (std::size_t j = 0; j < kCount; ++j) {
    const std::int64_t first = static_cast<std::int64_t>(j) * lanes;
    simd::storeMasked(a + first, simd::firstLanes<T>(std::clamp<std::int64_t>(n - first, 0, lanes)),
                      v[j]);
  }
}

template <VectorSortable T>
inline constexpr std::int64_t kInRegisters = 8 * simd::kLanes<T>;

// The fewest vectors that hold n <= kInRegisters elements: 1, 2, 4 or 8.
template <VectorSortable T>
void sortShort(T* a, std::int64_t n) {
  constexpr std::int64_t lanes = simd::kLanes<T>;
  if (n <= lanes)
    sortInRegisters<1>(a, n);
  else if (n <= 2 * lanes)
    sortInRegisters<2>(a, n);
  else if (n <= 4 * lanes)
    sortInRegisters<4>(a, n);
  else
    sortInRegisters<8>(a, n);
}

// ---- Partition ----

// a[0 .. n) rearranged, n > kInRegisters: the elements in left's lanes first; returns their
// count.
template <VectorSortable T, class Left>
std::int64_t partition(T* a, std::int64_t n, Left left) {
  using V = simd::Vec<T>;
  constexpr std::int64_t lanes = simd::kLanes<T>;
  // Vectors held back at each end, and read at a time: the room they leave is the slack that
  // lets a whole vector be stored at either write position.
  constexpr std::size_t kHeld = 4;
  constexpr std::int64_t block = static_cast<std::int64_t>(kHeld) * lanes;
  static_assert(2 * block <= kInRegisters<T>);
  std::array<V, kHeld> head, tail;
  for (std::size_t j = 0; j < kHeld; ++j) {
    head[j] = simd::load(a + static_cast<std::int64_t>(j) * lanes);
    tail[j] = simd::load(a + n - block + static_cast<std::int64_t>(j) * lanes);
  }
  std::int64_t readLeft = block, readRight = n - block, writeLeft = 0, writeRight = n;
  // A whole vector out: the left lanes stored from writeLeft on, whole; the others stored
  // just below writeRight, exactly. At most 16 lanes: the mask's shift cannot overflow.
  const auto put = [&](V v) {
    const auto toLeft = left(v);
    const int count = simd::count(toLeft), rest = static_cast<int>(lanes) - count;
    simd::store(a + writeLeft, simd::compress(v, toLeft, v));
    writeLeft += count;
    writeRight -= rest;
    simd::storeMasked(a + writeRight, simd::maskOf<T>((1ULL << rest) - 1),
                      simd::compress(v, ~toLeft, v));
  };
  // The side with less room gets read, so that both have room for what follows. The choice
  // follows the data: it is made with masks, not a branch.
  const auto readFromTheNarrower = [&](std::int64_t count) {
    const std::int64_t fromLeft =
        -static_cast<std::int64_t>(readLeft - writeLeft <= writeRight - readRight);
    const std::int64_t at = (readLeft & fromLeft) | ((readRight - count) & ~fromLeft);
    readLeft += count & fromLeft;
    readRight -= count & ~fromLeft;
    return at;
  };
  while (readRight - readLeft >= block) {
    const std::int64_t at = readFromTheNarrower(block);
    std::array<V, kHeld> v;
    for (std::size_t j = 0; j < kHeld; ++j)
      v[j] = simd::load(a + at + static_cast<std::int64_t>(j) * lanes);
    for (const V& x : v) put(x);
  }
  while (readRight - readLeft >= lanes) put(simd::load(a + readFromTheNarrower(lanes)));
  // All that is unread is now in registers, and the room between the write positions holds
  // it: the rest goes out exactly, lane by enabled lane.
  const auto putExactly = [&](V v, simd::Mask<T> active) {
    const auto toLeft = left(v) & active;
    const int count = simd::count(toLeft), rest = simd::count(active) - count;
    simd::storeMasked(a + writeLeft, simd::firstLanes<T>(count), simd::compress(v, toLeft, v));
    writeLeft += count;
    writeRight -= rest;
    simd::storeMasked(a + writeRight, simd::firstLanes<T>(rest),
                      simd::compress(v, simd::andNot(active, toLeft), v));
  };
  const std::int64_t rest = readRight - readLeft;
  if (rest > 0) {
    const auto active = simd::firstLanes<T>(rest);
    putExactly(simd::loadMasked(a + readLeft, active), active);
  }
  for (const V& x : head) putExactly(x, simd::allLanes<T>());
  for (const V& x : tail) putExactly(x, simd::allLanes<T>());
  return writeLeft;
}

// The median of nine elements spread over a[0 .. n).
template <VectorSortable T>
T pivotOf(const T* a, std::int64_t n) {
  T s[9];
  for (std::int64_t k = 0; k < 9; ++k) s[k] = a[(n - 1) * k / 8];
  std::sort(s, s + 9);
  return s[4];
}

// a[0 .. n) in ascending order; a range split maxDepth times is heap-sorted.
template <VectorSortable T>
void vectorSort(T* a, std::int64_t n, int maxDepth) {
  struct Range {
    std::int64_t first, count;
    int depth;
  };
  Range stack[64];
  int top = 0;
  Range current{0, n, maxDepth};
  for (;;) {
    auto [first, count, depth] = current;
    if (count <= kInRegisters<T> || depth == 0) {
      if (count > kInRegisters<T>) {
        std::make_heap(a + first, a + first + count);
        std::sort_heap(a + first, a + first + count);
      } else if (count > 1) {
        sortShort(a + first, count);
      }
      if (top == 0) return;
      current = stack[--top];
      continue;
    }
    T* range = a + first;
    const auto pivot = simd::broadcast(pivotOf(range, count));
    std::int64_t below =
        partition(range, count, [&](simd::Vec<T> v) { return simd::less(v, pivot); });
    Range low{first, below, depth - 1}, high{first + below, count - below, depth - 1};
    if (below == 0) {
      // The pivot is the least: the elements equal to it are in place once set aside.
      const std::int64_t equal =
          partition(range, count, [&](simd::Vec<T> v) { return simd::lessEqual(v, pivot); });
      low = {first, 0, depth - 1};
      high = {first + equal, count - equal, depth - 1};
    }
    // The larger part waits: the stack stays below log2(n) + 1 entries.
    if (low.count > high.count) std::swap(low, high);
    stack[top++] = high;
    current = low;
  }
}

// a[0 .. n) in ascending order, heap-sorting what is split more than 2 log2 n times.
template <VectorSortable T>
void vectorSort(T* a, std::int64_t n) {
  vectorSort(a, n, 2 * static_cast<int>(std::bit_width(static_cast<std::uint64_t>(n))));
}

// Whether a[0 .. n) holds zeros of both signs, whose order a sort of numbers leaves open.
template <std::floating_point T>
bool holdsBothZeros(const T* a, std::int64_t n) {
  constexpr std::int64_t lanes = simd::kLanes<T>;
  simd::Mask<T> negative = simd::maskOf<T>(0), positive = simd::maskOf<T>(0);
  for (std::int64_t i = 0; i < n; i += lanes) {
    const auto active = simd::firstLanes<T>(std::min(lanes, n - i));
    const auto v = simd::loadMasked(a + i, active);
    const auto zeros = simd::equal(v, simd::zero<T>()) & active, sign = simd::signs(v);
    negative = negative | (zeros & sign);
    positive = positive | simd::andNot(zeros, sign);
  }
  return simd::any(negative) && simd::any(positive);
}

// a[0 .. n) reversed.
template <VectorSortable T>
void reverseArray(T* a, std::int64_t n) {
  constexpr std::int64_t lanes = simd::kLanes<T>;
  std::int64_t i = 0, j = n;
  for (; j - i >= 2 * lanes; i += lanes, j -= lanes) {
    const auto x = simd::load(a + i), y = simd::load(a + j - lanes);
    simd::store(a + i, simd::reverse(y));
    simd::store(a + j - lanes, simd::reverse(x));
  }
  std::reverse(a + i, a + j);
}

}  // namespace vyx::sorting
