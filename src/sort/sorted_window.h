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

// Codes of float entries: a one-to-one map of the bit patterns onto the integers of their
// width that ascends in the window's order, so that the window can hold the codes alone. The
// sign and magnitude bits read as two's complement, but with each negative magnitude
// complemented, order the patterns from the negative NaNs up through -0, +0 to the positive
// NaNs; rotated down by the count of the negative NaNs, they start at -inf and end with every
// NaN at the top. The entries equal to one another take a run of codes, its class: all NaNs
// from the least positive one, both zeros (-0 first), or a number's own code.
template <std::floating_point E>
struct Codes {
  using S = simd::SignedOf<E>;
  using U = simd::UnsignedOf<E>;
  static constexpr U kNegativeNaNs = (U{1} << (std::numeric_limits<E>::digits - 1)) - 1;
  static constexpr U kInfinity = std::bit_cast<U>(std::numeric_limits<E>::infinity());

  static constexpr S of(E x) {
    const U bits = std::bit_cast<U>(x);
    return static_cast<S>(
        (bits ^ (static_cast<U>(static_cast<S>(bits) >> (8 * sizeof(E) - 1)) >> 1)) -
        kNegativeNaNs);
  }
  static constexpr E entry(S code) {
    const U bits = static_cast<U>(code) + kNegativeNaNs;
    return std::bit_cast<E>(bits ^
                            (static_cast<U>(static_cast<S>(bits) >> (8 * sizeof(E) - 1)) >> 1));
  }
  // The codes of the least positive NaN and of +0, -0 just below.
  static constexpr S kNaN = static_cast<S>(kInfinity + 1 - kNegativeNaNs);
  static constexpr S kZero = static_cast<S>(0 - kNegativeNaNs);

  // The first code of the class of a code's entry; the last of a number's class, from its first.
  static constexpr S first(S code) {
    return (code < kNaN ? code : kNaN) - static_cast<S>(code == kZero);
  }
  static constexpr S lastOfNumber(S code) { return code + static_cast<S>(code == kZero - 1); }
};

// A window in registers, lanes beyond it holding the top of the order: integer entries, or the
// codes of float entries in the order of the last step, as they are after a rising one (flip
// 0), complemented after a falling one (flip -1).
template <std::size_t kVectors, class E>
struct RegisterWindow {
  std::array<simd::Vec<E>, kVectors> entries;
};
template <std::size_t kVectors, std::floating_point E>
struct RegisterWindow<kVectors, E> {
  std::array<simd::Vec<simd::SignedOf<E>>, kVectors> codes;
  simd::SignedOf<E> flip;
};

// The step of a window of float codes. Equal floats may differ in their bits, so that which
// equal entry leaves and where among equal entries the new one goes decide the output: the
// moves compare codes with the bounds of classes alone. With C a lane's code, N its
// neighbour's, [a, b] the new sample's class and o the first code of the removed entry's:
// - rising (o < a): lane j takes its upper neighbour where o <= C and N < a (from the removed
//   entry, the first of its class, up to the last below the new sample), the new sample where
//   C < a <= N;
// - falling (b < o): lane j takes its lower neighbour where b < N < o (above the new sample's
//   class, up to the removed entry), the new sample where N <= b < C;
// - level (a == o): the new sample takes the removed entry's lane, the first where
//   N < a <= C, the falling forms with a - 1 for b.
// Past the ends lie the largest code above and the smallest below. Complemented codes run in
// the reverse order, and the steps that do not rise compare them so, with d = min(b + 1, o)
// the first code past the new sample's class, or a: the neighbour comes where -o <= N' <= ~d,
// the new sample goes where C' <= ~d < N'. These are the rising forms with a - 1 for ~d, but
// for the removed entry's bound, o <= C rising, which one select puts on C or on N; both ends
// are then the largest code. -inf, alone in its class, has the least code, whose complement
// no code passes: it steps as rising with a for a - 1, and replaces the last -inf, the others
// moving down a lane with no change of bits.
template <std::size_t kVectors, std::floating_point E>
inline RegisterWindow<kVectors, E> slideFloats(const RegisterWindow<kVectors, E>& w,
                                               simd::SignedOf<E> removed, simd::SignedOf<E> x,
                                               simd::SignedOf<E> a) {
  using S = simd::SignedOf<E>;
  using U = simd::UnsignedOf<E>;
  using K = simd::Vec<S>;
  // -inf steps as rising, with the bound a.
  const S lifted = a + (a == std::numeric_limits<S>::min());
  const bool rising = removed < lifted;
  const U flip = static_cast<U>(rising) - 1;
  // Out of the compiler's sight, which would broadcast it again into each vector's new lane.
  const K code = simd::opaque(simd::broadcast(static_cast<S>(static_cast<U>(x) ^ flip)));
  // d: falling, the first code past the new sample's class; level, its first, the removed one's.
  const S beyond = Codes<E>::lastOfNumber(a) + 1;
  const U above = static_cast<U>(beyond < removed ? beyond : removed);
  const K bounds = simd::broadcast(static_cast<S>(rising ? static_cast<U>(lifted - 1) : ~above));
  const K removedBound = simd::broadcast(static_cast<S>((static_cast<U>(removed) ^ flip) - flip));
  const K change = simd::broadcast(static_cast<S>(static_cast<U>(w.flip) ^ flip));
  const auto fromBelow = simd::maskOf<S>(static_cast<unsigned long long>(static_cast<S>(flip)));
  const K ends = simd::broadcast(std::numeric_limits<S>::max());
  // Over {w[v], the next vector}: lane j + 1, or lane j - 1 (of the vector below, the last).
  const auto index = simd::select(fromBelow, simd::laneIndices<S>(-1), simd::laneIndices<S>(1));
  std::array<K, kVectors> codes;
  for (std::size_t v = 0; v < kVectors; ++v) codes[v] = w.codes[v] ^ change;
  RegisterWindow<kVectors, E> next;
  next.flip = static_cast<S>(flip);
  for (std::size_t v = 0; v < kVectors; ++v) {
    const K beside = simd::select(fromBelow, v > 0 ? codes[v - 1] : ends,
                                  v + 1 < kVectors ? codes[v + 1] : ends);
    const K neighbour = simd::permute2(codes[v], index, beside);
    const auto neighbourBelow = simd::lessEqual(neighbour, bounds);
    const auto insert = simd::lessEqual(codes[v], bounds) & simd::less(bounds, neighbour);
    const auto move = neighbourBelow &
                      simd::lessEqual(removedBound, simd::select(fromBelow, neighbour, codes[v]));
    next.codes[v] = simd::select(insert, code, simd::select(move, neighbour, codes[v]));
  }
  return next;
}

// A window of up to kVectors vectors of entries, lanes beyond m holding the top of the order.
template <std::size_t kVectors, class T>
void slideInRegisters(const T* src, T* dst, std::int64_t len, int m, Entries<EntryOf<T>> window,
                      Entries<EntryOf<T>> ring) {
  using E = EntryOf<T>;
  constexpr std::size_t lanes = simd::kLanes<E>;
  static_assert(kVectors * lanes <= 64);
  constexpr E kTop =
      std::floating_point<E> ? std::numeric_limits<E>::quiet_NaN() : std::numeric_limits<E>::max();
  alignas(64) E start[kVectors * lanes];
  for (int j = 0; j < static_cast<int>(kVectors * lanes); ++j) start[j] = j < m ? window[j] : kTop;
  RegisterWindow<kVectors, E> w;
  // For floats the ring comes to hold, in place of each sample, the first code of its class.
  const Entries<simd::SignedOf<E>> firsts{ring.bytes};
  if constexpr (std::integral<E>) {
    for (std::size_t v = 0; v < kVectors; ++v) w.entries[v] = simd::load(start + v * lanes);
  } else {
    alignas(64) simd::SignedOf<E> codes[kVectors * lanes];
    for (std::size_t j = 0; j < kVectors * lanes; ++j) codes[j] = Codes<E>::of(start[j]);
    for (std::size_t v = 0; v < kVectors; ++v) w.codes[v] = simd::load(codes + v * lanes);
    w.flip = 0;
    for (int j = 0; j < m; ++j) firsts.set(j, Codes<E>::first(Codes<E>::of(ring[j])));
  }
  const auto mid = static_cast<std::size_t>(m / 2);
  const auto median = [&] {
    alignas(64) simd::SignedOf<E> lanesOf[kVectors * lanes];
    if constexpr (std::integral<E>) {
      for (std::size_t v = 0; v < kVectors; ++v) simd::store(lanesOf + v * lanes, w.entries[v]);
      return static_cast<T>(lanesOf[mid]);
    } else {
      for (std::size_t v = 0; v < kVectors; ++v) simd::store(lanesOf + v * lanes, w.codes[v]);
      return Codes<E>::entry(lanesOf[mid] ^ w.flip);
    }
  };
  dst[0] = median();
  int p = 0;
  for (std::int64_t i = 1; i < len; ++i) {
    if constexpr (std::integral<E>) {
      const E old = ring[p];
      const E x = static_cast<E>(src[i]);
      ring.set(p, x);
      w.entries = slideIntegers(w.entries, old, x);
    } else {
      const auto x = Codes<E>::of(src[i]), first = Codes<E>::first(x);
      const auto removed = firsts[p];
      firsts.set(p, first);
      w = slideFloats(w, removed, x, first);
    }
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
