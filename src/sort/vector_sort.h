// An ascending sort of numbers, all in vectors: for arrays whose sorted order is the only one,
// where equal elements have equal bits (integers, and floats without NaN whose zeros have one
// sign), so that any method gives the same array.
//
// A quicksort: the pivot a median of medians of nine samples; the partition packs each vector's
// lanes below the pivot to the left and the rest to the right with the register compress, four
// vectors held back at each end so that whole-vector stores land only on elements already read.
// When nothing is below the pivot, the pivot is the least element, and the elements equal to it
// are set aside instead, so that every pass makes progress. Ranges of up to 16 vectors are
// sorted in registers by a bitonic network, by columns where the vectors are at least as many
// as the square root of their lanes; past a depth of 2 log2 n a range is heap-sorted. A long range
// of 16-bit elements whose values the pivots have narrowed to a span of 256 is counted.
//
// The register compress takes 32- and 64-bit lanes only, so 16-bit integers are sorted as
// 32-bit keys: widened as they are loaded (sign- or zero-extended by their type, which keeps
// their order) and narrowed back as they are stored, so that memory holds only elements.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "simd/ops.h"
#include "sort/counting_sort.h"

namespace vyx::sorting {

template <class T>
concept VectorSortable = std::same_as<T, std::int16_t> || std::same_as<T, std::uint16_t> ||
    std::same_as<T, std::int32_t> || std::same_as<T, float> || std::same_as<T, double>;

// The lanes of the registers that sort: 32- and 64-bit numbers.
template <class K>
concept SortKey = std::same_as<K, std::int32_t> || std::same_as<K, std::int64_t> ||
    std::same_as<K, float> || std::same_as<K, double>;

template <VectorSortable T>
inline constexpr T kLargest = std::floating_point<T> ? std::numeric_limits<T>::infinity()
                                                     : std::numeric_limits<T>::max();

// ---- Keys: what the registers hold of an element ----

// The lanes that elements of T are sorted in: the element itself, or a 16-bit integer widened
// to 32 bits.
template <VectorSortable T>
using Key = std::conditional_t<sizeof(T) == 2, std::int32_t, T>;

template <VectorSortable T>
inline constexpr std::int64_t kKeyLanes = simd::kLanes<Key<T>>;

// p[0 .. kKeyLanes) as keys.
template <VectorSortable T>
inline simd::Vec<Key<T>> loadKeys(const T* p) {
  if constexpr (sizeof(T) == 2)
    return simd::bitCast<Key<T>>(simd::loadWidened(p));
  else
    return simd::load(p);
}

// The elements in m's lanes as keys, the other lanes the largest element; memory outside m is
// not read.
template <VectorSortable T>
inline simd::Vec<Key<T>> loadKeys(const T* p, simd::Mask<Key<T>> m) {
  const auto largest = simd::broadcast(kLargest<T>);
  if constexpr (sizeof(T) == 2)
    return simd::bitCast<Key<T>>(
        simd::widenLower(simd::loadMasked(p, simd::maskOf<T>(m.bits), largest)));
  else
    return simd::loadMasked(p, m, largest);
}

// The kKeyLanes keys of v stored at p as elements.
template <VectorSortable T>
inline void storeKeys(T* p, simd::Vec<Key<T>> v) {
  if constexpr (sizeof(T) == 2)
    simd::storeNarrowed(p, v);
  else
    simd::store(p, v);
}

// The keys in m's lanes stored at p as elements; memory outside m is not written.
template <VectorSortable T>
inline void storeKeys(T* p, simd::Mask<Key<T>> m, simd::Vec<Key<T>> v) {
  if constexpr (sizeof(T) == 2)
    simd::storeNarrowed(p, m, v);
  else
    simd::storeMasked(p, m, v);
}

// ---- Networks in registers ----

template <SortKey K>
using IndexOf = simd::SignedOf<K>;

// The integers that the networks sort in place of keys K, in the same order: a number's bits,
// those of a negative one but the sign inverted (zeros of one sign and no NaN, as here). The
// map is its own inverse. Integer minima and maxima are the quicker.
template <std::signed_integral I>
VYX_INLINE_STEP inline simd::Vec<I> negativesInverted(simd::Vec<I> bits) {
  return bits ^ (simd::shiftRight(bits, sizeof(I) * 8 - 1) &
                 simd::broadcast(std::numeric_limits<I>::max()));
}
template <SortKey K>
VYX_INLINE_STEP inline simd::Vec<IndexOf<K>> inOrderOfBits(simd::Vec<K> v) {
  if constexpr (std::integral<K>)
    return v;
  else
    return negativesInverted(simd::bitCast<IndexOf<K>>(v));
}
template <SortKey K>
VYX_INLINE_STEP inline simd::Vec<K> fromOrderOfBits(simd::Vec<IndexOf<K>> v) {
  if constexpr (std::integral<K>)
    return v;
  else
    return simd::bitCast<K>(negativesInverted(v));
}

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

// The position of the first NaN in a[0 .. n), or n.
template <std::floating_point T>
std::int64_t firstNaN(const T* a, std::int64_t n) {
  constexpr std::int64_t lanes = simd::kLanes<T>;
  for (std::int64_t i = 0; i < n; i += lanes) {
    const auto active = simd::firstLanes<T>(std::min(lanes, n - i));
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
