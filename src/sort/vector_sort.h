// An ascending sort of numbers, all in vectors: for arrays whose sorted order is the only one,
// where equal elements have equal bits (integers, and floats without NaN whose zeros have one
// sign), so that any method gives the same array.
//
// A quicksort: the pivot a median of medians of nine samples; the partition packs each vector's
// lanes below the pivot to the left and the rest to the right with the register compress, four
// vectors held back at each end so that whole-vector stores land only on elements already read.
// When nothing is below the pivot, the pivot is the least element, and the elements equal to it
// are set aside instead, so that every pass makes progress. Ranges of up to 16 vectors are
// sorted in registers (sorting_networks.h); past a depth of 2 log2 n a range is heap-sorted. A
// long range of 16-bit elements whose values the pivots have narrowed to a span of 256 is
// counted. The keys of the elements are in sort_keys.h.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "simd/ops.h"
#include "sort/counting_sort.h"
#include "sort/sort_keys.h"
#include "sort/sorting_networks.h"

namespace vyx::sorting {

// ---- Partition ----

// a[0 .. n) rearranged, n > kInRegisters: the elements below the pivot first, or those not
// above it (kBelow false); returns their count.
template <bool kBelow, VectorSortable T>
std::int64_t partition(T* a, std::int64_t n, Key<T> pivot) {
  using K = Key<T>;
  using V = simd::Vec<K>;
  // Each side's mask from a comparison of its own: the complement of one mask goes through a
  // general register and back, and the mask writes and the compresses, which share one port,
  // bound the loop. Its own comparison makes the partition 1.3 times faster.
  const V split = simd::broadcast(pivot);
  const auto left = [&](V v) VYX_INLINE_STEP {
    return kBelow ? simd::less(v, split) : simd::lessEqual(v, split);
  };
  const auto right = [&](V v) VYX_INLINE_STEP {
    return kBelow ? simd::greaterEqual(v, split) : simd::greater(v, split);
  };
  constexpr std::int64_t lanes = kKeyLanes<T>;
  // Vectors held back at each end, and read at a time: the room they leave is the slack that
  // lets a whole vector be stored at either write position.
  constexpr std::size_t kHeld = 4;
  constexpr std::int64_t block = static_cast<std::int64_t>(kHeld) * lanes;
  static_assert(3 * block <= kInRegisters<T>);
  std::array<V, kHeld> head, tail;
  for (std::size_t j = 0; j < kHeld; ++j) {
    head[j] = loadKeys(a + static_cast<std::int64_t>(j) * lanes);
    tail[j] = loadKeys(a + n - block + static_cast<std::int64_t>(j) * lanes);
  }
  std::int64_t readLeft = block, readRight = n - block, writeLeft = 0, writeRight = n;
  // A whole vector out, as two whole vectors: the left lanes packed from writeLeft on, and
  // the others packed and reversed, so that they end just below writeRight. The lanes beyond
  // either pack fall into the room, where they are overwritten later.
  const auto put = [&](V v) VYX_INLINE_STEP {
    const auto toLeft = left(v);
    const int count = simd::count(toLeft);
    storeKeys(a + writeLeft, simd::compress(v, toLeft, v));
    storeKeys(a + writeRight - lanes, simd::reverse(simd::compress(v, right(v), v)));
    writeLeft += count;
    writeRight -= lanes - count;
  };
  // The side with less room gets read, so that both have room for what follows. The choice
  // follows the data: it is made with masks, not a branch.
  const auto readFromTheNarrower = [&](std::int64_t count) VYX_INLINE_STEP {
    const std::int64_t fromLeft =
        -static_cast<std::int64_t>(readLeft - writeLeft <= writeRight - readRight);
    const std::int64_t at = (readLeft & fromLeft) | ((readRight - count) & ~fromLeft);
    readLeft += count & fromLeft;
    readRight -= count & ~fromLeft;
    return at;
  };
  const auto readBlock = [&]() VYX_INLINE_STEP {
    const std::int64_t at = readFromTheNarrower(block);
    std::array<V, kHeld> v;
    for (std::size_t j = 0; j < kHeld; ++j)
      v[j] = loadKeys(a + at + static_cast<std::int64_t>(j) * lanes);
    return v;
  };
  // One block is read ahead of the one stored: where the next block comes from then depends
  // on the counts of the block before, not on those just taken, and the loads need not wait
  // for them. With a block in hand the room is three blocks, the narrower side's at most one
  // and a half before it is read and at least one after, so both have room for the block
  // stored. The last block read goes out with the held-back vectors.
  std::array<V, kHeld> ahead = readBlock();
  while (readRight - readLeft >= block) {
    const std::array<V, kHeld> v = ahead;
    ahead = readBlock();
    for (const V& x : v) put(x);
  }
  while (readRight - readLeft >= lanes) put(loadKeys(a + readFromTheNarrower(lanes)));
  // All that is unread is now in registers, and the room between the write positions holds
  // it. The part of a vector goes out exactly, lane by enabled lane; then whole vectors while
  // two or more are in hand, for a room of two vectors holds both of one vector's stores apart
  // and keeps what falls beyond either pack inside it; the last goes out exactly.
  const auto putExactly = [&](V v, simd::Mask<K> active) {
    const auto toLeft = left(v) & active;
    const int count = simd::count(toLeft), rest = simd::count(active) - count;
    storeKeys(a + writeLeft, simd::firstLanes<K>(count), simd::compress(v, toLeft, v));
    writeLeft += count;
    writeRight -= rest;
    storeKeys(a + writeRight, simd::firstLanes<K>(rest), simd::compress(v, right(v) & active, v));
  };
  const std::int64_t rest = readRight - readLeft;
  if (rest > 0) {
    const auto active = simd::firstLanes<K>(rest);
    putExactly(loadKeys(a + readLeft, active), active);
  }
  const std::array<std::array<V, kHeld>, 3> inHand{ahead, head, tail};
  for (std::size_t j = 0; j + 1 < 3 * kHeld; ++j) put(inHand[j / kHeld][j % kHeld]);
  putExactly(tail[kHeld - 1], simd::allLanes<K>());
  return writeLeft;
}

// The median of three medians of three elements spread evenly over a[0 .. n), n >= 9: a pivot
// without branches or a trip through memory, for every partition waits on it.
template <VectorSortable T>
T pivotOf(const T* a, std::int64_t n) {
  const auto median = [](T x, T y, T z) {
    return std::max(std::min(x, y), std::min(std::max(x, y), z));
  };
  const std::int64_t step = n / 9;
  const T* p = a + step / 2;
  return median(median(p[0], p[step], p[2 * step]), median(p[3 * step], p[4 * step], p[5 * step]),
                median(p[6 * step], p[7 * step], p[8 * step]));
}

// Whether a range of count 16-bit elements, its values in [least, most], is counted: in time
// linear in count + span, where a quicksort would take at least one more pass and then the
// networks. The table of counts has kCountedSpan places.
inline bool isCounted(std::int64_t count, std::int32_t least, std::int32_t most) {
  const std::int64_t span = std::int64_t{most} - least + 1;
  return span <= kCountedSpan && count > kInRegisters<std::int16_t> && count >= 2 * span;
}

// a[0 .. n) in ascending order; a range split maxDepth times is heap-sorted.
template <VectorSortable T>
void vectorSort(T* a, std::int64_t n, int maxDepth) {
  using K = Key<T>;
  constexpr bool kCounts = sizeof(T) == 2;
  // least and most bound the values of a range of 16-bit elements (else they are unused): the
  // pivots that split it off narrow them.
  struct Range {
    std::int64_t first, count;
    int depth;
    std::int32_t least, most;
  };
  Range stack[64];
  int top = 0;
  Range current{0, n, maxDepth, 0, 0};
  if constexpr (kCounts) {
    current.least = std::numeric_limits<T>::min();
    current.most = std::numeric_limits<T>::max();
  }
  for (;;) {
    auto [first, count, depth, least, most] = current;
    const bool counted = kCounts && isCounted(count, least, most);
    if (counted || count <= kInRegisters<T> || depth == 0) {
      if (counted) {
        if constexpr (kCounts)
          countingSort<true>(a + first, count, static_cast<T>(least),
                             static_cast<int>(most - least + 1));
      } else if (count > kInRegisters<T>) {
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
    const T split = pivotOf(range, count);
    std::int64_t below = partition<true>(range, count, static_cast<K>(split));
    // The parts' bounds: below the pivot, and from it on (past it, where the elements equal to
    // it are set aside). A 16-bit pivot, widened, takes them past no limit.
    const std::int32_t at = kCounts ? static_cast<std::int32_t>(split) : 0;
    Range low{first, below, depth - 1, least, at - 1},
        high{first + below, count - below, depth - 1, at, most};
    if (below == 0) {
      // The pivot is the least: the elements equal to it are in place once set aside.
      const std::int64_t equal = partition<false>(range, count, static_cast<K>(split));
      low = {first, 0, depth - 1, least, at};
      high = {first + equal, count - equal, depth - 1, at + 1, most};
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

// The position of the first NaN in a[0 .. n), or n. Whole vectors first, then the rest under a
// mask: a mask formed at every step made the sort of 65536 floats a tenth slower.
template <std::floating_point T>
std::int64_t firstNaN(const T* a, std::int64_t n) {
  constexpr std::int64_t lanes = simd::kLanes<T>;
  std::int64_t i = 0;
  for (; n - i >= lanes; i += lanes) {
    const auto nan = simd::isNaN(simd::load(a + i));
    if (simd::any(nan)) return i + simd::firstLane(nan);
  }
  if (i < n) {
    const auto active = simd::firstLanes<T>(n - i);
    const auto nan = simd::isNaN(simd::loadMasked(a + i, active)) & active;
    if (simd::any(nan)) return i + simd::firstLane(nan);
  }
  return n;
}

// Whether a[0 .. n) holds zeros of both signs, whose order a sort of numbers leaves open.
template <std::floating_point T>
bool holdsBothZeros(const T* a, std::int64_t n) {
  constexpr std::int64_t lanes = simd::kLanes<T>;
  simd::Mask<T> negative = simd::maskOf<T>(0), positive = simd::maskOf<T>(0);
  const auto note = [&](simd::Vec<T> v, simd::Mask<T> active) VYX_INLINE_STEP {
    const auto zeros = simd::equal(v, simd::zero<T>()) & active, sign = simd::signs(v);
    negative = negative | (zeros & sign);
    positive = positive | simd::andNot(zeros, sign);
  };
  std::int64_t i = 0;
  for (; n - i >= lanes; i += lanes) note(simd::load(a + i), simd::allLanes<T>());
  if (i < n) {
    const auto active = simd::firstLanes<T>(n - i);
    note(simd::loadMasked(a + i, active), active);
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
