// The running median of 11 samples and more: the window kept sorted, one sample in and the
// oldest out at every step.
//
// The caller's work buffer holds the window (the m current samples in ascending order) and
// behind it the ring (the same samples in arrival order), both at any byte address. A step
// removes the first window entry equal to the oldest sample and puts the new one in: above the
// entries below it when it rose from the removed one, else above the entries not above it, so
// that the entries equal to it keep their side. Which zero a window holds where, and so the sign
// of a zero median, follows from these steps. NaN has a place above every number and equals
// every NaN, so that a NaN leaves the window as it came.
//
// Windows of up to 64 entries live in registers and move by compare and blend; longer ones stay
// in the buffer and move by binary search and one block move.
#pragma once

#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "frame/byte_engine.h"
#include "simd/ops.h"

namespace vyx::median {

// Window entries: 32-bit integers for the integer samples (8u zero-extended, 16s
// sign-extended), the floats themselves.
template <class T>
using EntryOf = std::conditional_t<std::floating_point<T>, T, std::int32_t>;

template <class E>
inline bool isNaN(E x) {
  if constexpr (std::floating_point<E>)
    return std::isnan(x);
  else
    return false;
}

// The window's order: numbers as numbers (-0 equal to +0), every NaN above them.
template <class E>
inline bool below(E a, E b) {
  return a < b || (isNaN(b) && !isNaN(a));
}

// Entries of the work buffer, which needs no alignment.
template <class E>
struct Entries {
  std::uint8_t* bytes;

  E operator[](std::int64_t i) const {
    E x;
    std::memcpy(&x, bytes + i * static_cast<std::int64_t>(sizeof(E)), sizeof x);
    return x;
  }
  void set(std::int64_t i, E x) const {
    std::memcpy(bytes + i * static_cast<std::int64_t>(sizeof(E)), &x, sizeof x);
  }
  std::uint8_t* at(std::int64_t i) const {
    return bytes + i * static_cast<std::int64_t>(sizeof(E));
  }
};

// The first index of a[0 .. n) whose entry fails holds, which holds for a leading run.
template <class E, class Predicate>
inline std::int64_t partitionPoint(Entries<E> a, std::int64_t n, Predicate holds) {
  std::int64_t first = 0;
  while (n > 0) {
    const std::int64_t half = n / 2;
    if (holds(a[first + half])) {
      first += half + 1;
      n -= half + 1;
    } else {
      n = half;
    }
  }
  return first;
}

// The first index whose entry is not below x, and the first whose entry is above x.
template <class E>
inline std::int64_t lowerBound(Entries<E> a, std::int64_t n, E x) {
  return partitionPoint(a, n, [x](E e) { return below(e, x); });
}
template <class E>
inline std::int64_t upperBound(Entries<E> a, std::int64_t n, E x) {
  return partitionPoint(a, n, [x](E e) { return !below(x, e); });
}

// The window sorted as a stable sort would leave it: a heap sort, then the runs whose entries
// are equal but differ in their bits (the zeros and the NaNs) rewritten in arrival order from
// the ring.
template <class E>
void sortWindow(Entries<E> window, Entries<E> ring, std::int64_t n) {
  const auto siftDown = [&](std::int64_t root, std::int64_t end) {
    const E x = window[root];
    for (;;) {
      std::int64_t child = 2 * root + 1;
      if (child >= end) break;
      if (child + 1 < end && below(window[child], window[child + 1])) ++child;
      if (!below(x, window[child])) break;
      window.set(root, window[child]);
      root = child;
    }
    window.set(root, x);
  };
  for (std::int64_t root = n / 2 - 1; root >= 0; --root) siftDown(root, n);
  for (std::int64_t end = n - 1; end > 0; --end) {
    const E top = window[0];
    window.set(0, window[end]);
    window.set(end, top);
    siftDown(0, end);
  }
  if constexpr (std::floating_point<E>) {
    std::int64_t zero = lowerBound(window, n, E(0));
    std::int64_t nan = lowerBound(window, n, std::numeric_limits<E>::quiet_NaN());
    for (std::int64_t j = 0; j < n; ++j) {
      const E x = ring[j];
      if (x == E(0)) window.set(zero++, x);
      if (std::isnan(x)) window.set(nan++, x);
    }
  }
}

// Where the new sample goes once the oldest has left, both as lane bits of the window.
struct Move {
  std::uint64_t fromAbove;  // lanes that take their upper neighbour's entry
  std::uint64_t fromBelow;  // lanes that take their lower neighbour's entry
  std::uint64_t insert;     // the lane of the new sample
};

inline constexpr std::uint64_t lowBits(int n) { return n >= 64 ? ~0ULL : (1ULL << n) - 1; }

// removed: the lane of the entry that leaves; counted: the lanes, that one aside, that stay
// below the new sample.
inline Move moveOf(int removed, std::uint64_t counted) {
  const int place = std::popcount(counted);
  return {lowBits(place) & ~lowBits(removed), lowBits(removed + 1) & ~lowBits(place + 1),
          1ULL << place};
}

// The step of a window of integer entries, lanes beyond the window holding the largest entry.
// Equal integers are the same bits, so that the window is its sorted values alone, and each
// lane's move follows from the value beside it. A rising sample (x >= old) draws down every
// entry whose upper neighbour lies in (old, x] and goes to the last lane not above x whose
// upper neighbour is; a falling one draws up every entry whose lower neighbour lies in
// [x, old) and goes to the first lane not below x whose lower neighbour is. Complemented
// values (~v = -1 - v) run in the reverse order, so that one set of compares serves both.
// Past the ends lie the largest entry above and the smallest below: a sample at either end of
// the range then lands by the moves alone. Each lane's neighbour comes by one permute from its
// vector and the one above or below.
template <std::size_t kVectors, class E>
inline std::array<simd::Vec<E>, kVectors> slideIntegers(const std::array<simd::Vec<E>, kVectors>& w,
                                                        E old, E x) {
  using V = simd::Vec<E>;
  const bool falling = x < old;
  const V flip = simd::broadcast(static_cast<E>(-static_cast<E>(falling)));
  const auto fromBelow = simd::maskOf<E>(0 - static_cast<unsigned long long>(falling));
  const V xV = simd::broadcast(x), flippedOld = simd::broadcast(old) ^ flip, flippedX = xV ^ flip;
  // Lane 0 beyond the top, the last lane beyond the bottom.
  const V ends =
      simd::select(simd::firstLanes<E>(1), simd::broadcast(std::numeric_limits<E>::max()),
                   simd::broadcast(std::numeric_limits<E>::min()));
  // Over {w[v], the next vector}: lane j + 1, or lane j - 1 (of the vector below, the last).
  const auto index = simd::select(fromBelow, simd::laneIndices<E>(-1), simd::laneIndices<E>(1));
  std::array<V, kVectors> next;
  for (std::size_t v = 0; v < kVectors; ++v) {
    const V beside =
        simd::select(fromBelow, v > 0 ? w[v - 1] : ends, v + 1 < kVectors ? w[v + 1] : ends);
    const V neighbour = simd::permute2(w[v], index, beside);
    const V flipped = neighbour ^ flip;
    const auto pastOld = simd::less(flippedOld, flipped);
    const auto pastX = simd::less(flippedX, flipped);
    const auto entryPastX = simd::less(flippedX, w[v] ^ flip);
    next[v] = simd::select(simd::andNot(pastX, entryPastX), xV,
                           simd::select(simd::andNot(pastOld, pastX), neighbour, w[v]));
  }
  return next;
}

// A window of up to kVectors vectors of entries, lanes beyond m holding the top of the order.
template <std::size_t kVectors, class T>
void slideInRegisters(const T* src, T* dst, std::int64_t len, int m, Entries<EntryOf<T>> window,
                      Entries<EntryOf<T>> ring) {
  using E = EntryOf<T>;
  using V = simd::Vec<E>;
  constexpr std::size_t lanes = simd::kLanes<E>;
  static_assert(kVectors * lanes <= 64);
  constexpr E kTop =
      std::floating_point<E> ? std::numeric_limits<E>::quiet_NaN() : std::numeric_limits<E>::max();
  alignas(64) E start[kVectors * lanes];
  for (int j = 0; j < static_cast<int>(kVectors * lanes); ++j) start[j] = j < m ? window[j] : kTop;
  std::array<V, kVectors> w;
  for (std::size_t v = 0; v < kVectors; ++v) w[v] = simd::load(start + v * lanes);
  const V top = simd::broadcast(kTop);
  const std::uint64_t inWindow = lowBits(m);
  const auto mid = static_cast<std::size_t>(m / 2);
  const auto median = [&] {
    return static_cast<T>(simd::extract(w[mid / lanes], static_cast<int>(mid % lanes)));
  };
  const auto laneBits = [](simd::Mask<E> mask, std::size_t v) {
    return static_cast<std::uint64_t>(mask.bits) << (v * lanes);
  };
  dst[0] = median();
  int p = 0;
  for (std::int64_t i = 1; i < len; ++i) {
    const E old = ring[p];
    const E x = static_cast<E>(src[i]);
    ring.set(p, x);
    std::array<V, kVectors> next;
    if constexpr (std::integral<E>) {
      next = slideIntegers(w, old, x);
    } else {
      const V oldV = simd::broadcast(old), xV = simd::broadcast(x);
      std::uint64_t same = 0, counted = 0;
      const bool rising = !below(x, old);
      if (!isNaN(old) && !isNaN(x)) {
        for (std::size_t v = 0; v < kVectors; ++v) {
          same |= laneBits(simd::equal(w[v], oldV), v);
          counted |= laneBits(rising ? simd::less(w[v], xV) : simd::lessEqual(w[v], xV), v);
        }
      } else {
        // A NaN sample, old, new or both: NaN entries equal an old NaN; every number is below
        // a new NaN, which always rises.
        for (std::size_t v = 0; v < kVectors; ++v) {
          const auto nan = simd::isNaN(w[v]);
          same |= laneBits(isNaN(old) ? nan : simd::equal(w[v], oldV), v);
          const auto under = rising ? simd::less(w[v], xV) : simd::lessEqual(w[v], xV);
          counted |= laneBits(isNaN(x) ? ~nan : under, v);
        }
      }
      const int removed = std::countr_zero(same);
      const Move move = moveOf(removed, counted & inWindow & ~(1ULL << removed));
      for (std::size_t v = 0; v < kVectors; ++v) {
        const V upper = simd::alignLanes<1>(v + 1 < kVectors ? w[v + 1] : top, w[v]);
        const V lower = simd::shiftLanesUp<1>(w[v], v > 0 ? w[v - 1] : top);
        const auto lanesOf = [v](std::uint64_t bits) {
          return simd::maskOf<E>(bits >> (v * lanes));
        };
        next[v] = simd::select(lanesOf(move.insert), xV,
                               simd::select(lanesOf(move.fromAbove), upper,
                                            simd::select(lanesOf(move.fromBelow), lower, w[v])));
      }
    }
    w = next;
    dst[i] = median();
    p = p + 1 == m ? 0 : p + 1;
  }
}

// A window of any length in the buffer.
template <class T>
void slideInMemory(const T* src, T* dst, std::int64_t len, std::int64_t m,
                   Entries<EntryOf<T>> window, Entries<EntryOf<T>> ring) {
  using E = EntryOf<T>;
  constexpr std::int64_t size = sizeof(E);
  const std::int64_t mid = m / 2;
  dst[0] = static_cast<T>(window[mid]);
  std::int64_t p = 0;
  for (std::int64_t i = 1; i < len; ++i) {
    const E old = ring[p];
    const E x = static_cast<E>(src[i]);
    ring.set(p, x);
    const std::int64_t removed = lowerBound(window, m, old);
    const std::int64_t place = below(x, old) ? upperBound(window, m, x)
                                             : lowerBound(window, m, x) - (below(old, x) ? 1 : 0);
    if (place > removed)
      ownsMove_8u(window.at(removed + 1), window.at(removed), (place - removed) * size);
    else if (place < removed)
      ownsMove_8u(window.at(place), window.at(place + 1), (removed - place) * size);
    window.set(place, x);
    dst[i] = static_cast<T>(window[mid]);
    p = p + 1 == m ? 0 : p + 1;
  }
}

// The fewest vectors of kVectors, 2 kVectors, ... that hold the window, while 64 lanes do.
template <std::size_t kVectors, class T>
void slideFitting(const T* src, T* dst, std::int64_t len, std::int64_t m,
                  Entries<EntryOf<T>> window, Entries<EntryOf<T>> ring) {
  constexpr std::size_t lanes = kVectors * simd::kLanes<EntryOf<T>>;
  if (m <= static_cast<std::int64_t>(lanes))
    slideInRegisters<kVectors, T>(src, dst, len, static_cast<int>(m), window, ring);
  else if constexpr (2 * lanes <= 64)
    slideFitting<2 * kVectors, T>(src, dst, len, m, window, ring);
  else
    slideInMemory(src, dst, len, m, window, ring);
}

// dst[i] = the median of the m samples that end at src[i], m odd and at least 11; the window
// and the ring already hold the m samples that end at src[0], the window sorted.
template <class T>
void slideWindow(const T* src, T* dst, std::int64_t len, std::int64_t m, std::uint8_t* buffer) {
  using E = EntryOf<T>;
  const Entries<E> window{buffer}, ring{buffer + m * static_cast<std::int64_t>(sizeof(E))};
  slideFitting<std::same_as<E, double> ? 2U : 1U, T>(src, dst, len, m, window, ring);
}

}  // namespace vyx::median
