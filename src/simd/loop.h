// The element-wise loop driver: whole vectors, then one masked step for the rest. No element
// at or beyond the count is read or written, and the count is 64-bit.
//
// A source is an array (a pointer), an array of narrower elements (Narrow), or a Constant, the
// same vector at every step. Complex data run as arrays of their components; a complex
// constant is then a repeating pair.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "simd/ops.h"

namespace vyx::simd {

template <Element T>
struct Constant {
  Vec<T> vector;
};

template <Element T>
inline Constant<T> constant(T value) {
  return {broadcast(value)};
}

// {first, second, first, second, ...}: a complex constant over interleaved components.
template <Element T>
inline Constant<T> pairConstant(T first, T second) {
  const T pair[2] = {first, second};
  return {broadcastPair(pair)};
}

// An array of elements narrower than the destination's: each step reads as many of them as a
// destination vector holds, into the lower lanes of a vector of S (the upper lanes 0).
template <Element S>
struct Narrow {
  const S* pointer;
};

template <Element S>
inline Narrow<S> narrow(const S* pointer) {
  return {pointer};
}

// The element at p, which needs no alignment: arrays may start at any byte. Read through a
// byte pointer, since a compiler may take the alignment of a copy from the pointer's type.
template <Element T>
inline T elementAt(const T* p) {
  T value;
  std::memcpy(&value, reinterpret_cast<const unsigned char*>(p), sizeof value);
  return value;
}

// The tail of a source: lanes outside m repeat the tail's first element (kPeriod 1) or its first
// pair (kPeriod 2, for complex data), so a kernel sees only values of the array and raises no
// exception flag that the data themselves would not.
template <int kPeriod = 1, Element T>
inline Vec<T> loadTail(const T* p, Mask<T> m) {
  static_assert(kPeriod == 1 || kPeriod == 2);
  if constexpr (kPeriod == 1)
    return loadMasked(p, m, broadcast(elementAt(p)));
  else
    return loadMasked(p, m, broadcastPair(p));
}

namespace detail {

template <Element T>
inline Vec<T> stepOf(const T* p, std::int64_t i) {
  return load(p + i);
}
template <Element T, Element S>
requires(sizeof(S) < sizeof(T)) inline Vec<S> stepOf(Narrow<S> n, std::int64_t i) {
  return loadMasked(n.pointer + i, firstLanes<S>(kLanes<T>));
}
template <Element T>
inline Vec<T> stepOf(Constant<T> c, std::int64_t) {
  return c.vector;
}
template <int kPeriod, Element T>
inline Vec<T> tailOf(const T* p, std::int64_t i, Mask<T> m) {
  return loadTail<kPeriod>(p + i, m);
}
template <int kPeriod, Element T, Element S>
requires(sizeof(S) < sizeof(T)) inline Vec<S> tailOf(Narrow<S> n, std::int64_t i, Mask<T> m) {
  return loadTail<kPeriod>(n.pointer + i, firstLanes<S>(count(m)));
}
template <int kPeriod, Element T>
inline Vec<T> tailOf(Constant<T> c, std::int64_t, Mask<T>) {
  return c.vector;
}

// Whether a source shares memory with the destination other than as the destination itself:
// then each vector must be stored before the next is read, as one at a time would. A pointer's
// address is compared as a number, since the arrays are unrelated objects.
template <Element T, Element S>
inline bool overlaps(const T* dst, std::int64_t len, const S* p) {
  const auto d = reinterpret_cast<std::uintptr_t>(dst), s = reinterpret_cast<std::uintptr_t>(p);
  if (d == s && sizeof(S) == sizeof(T)) return false;
  const auto count = static_cast<std::uintptr_t>(len);
  return s < d + count * sizeof(T) && d < s + count * sizeof(S);
}
template <Element T, Element S>
inline bool overlaps(const T* dst, std::int64_t len, Narrow<S> n) {
  return overlaps(dst, len, n.pointer);
}
template <Element T>
inline bool overlaps(const T*, std::int64_t, Constant<T>) {
  return false;
}

// Whether the destination starts less than half a page past a source array, counted modulo
// the 4 KiB page. A loop that runs upward then reads each source element soon after it has
// stored the destination at an address that matches the read's lowest 12 bits, and the
// processor holds the read until it has resolved the store: Add_32f over three arrays laid out
// one after another took half again its time. Run downward, the reads meet only stores to
// higher addresses, which match them from the far end of the page. A narrower source moves
// against the destination as the loop runs, so no direction serves it better.
template <Element T, Element S>
inline bool storesJustAhead(const T* dst, const S* p) {
  constexpr std::uintptr_t page = 4096;
  if constexpr (sizeof(S) != sizeof(T)) {
    return false;
  } else {
    const auto distance =
        (reinterpret_cast<std::uintptr_t>(dst) - reinterpret_cast<std::uintptr_t>(p)) % page;
    return distance != 0 && distance < page / 2;
  }
}
template <Element T, Element S>
inline bool storesJustAhead(const T*, Narrow<S>) {
  return false;
}
template <Element T>
inline bool storesJustAhead(const T*, Constant<T>) {
  return false;
}

// A source from element i on.
template <Element T>
inline const T* advanced(const T* p, std::int64_t i) {
  return p + i;
}
template <Element S>
inline Narrow<S> advanced(Narrow<S> n, std::int64_t i) {
  return {n.pointer + i};
}
template <Element T>
inline Constant<T> advanced(Constant<T> c, std::int64_t) {
  return c;
}

}  // namespace detail

// dst[i] = kernel(active, src[i]...) for 0 <= i < len, the kernel taking the mask of the lanes
// that hold elements (all of them but in the last step) and one vector of T per source, and
// returning a vector of T; a Narrow source comes as a vector of its own type. A kernel that notes
// what it meets (a zero divisor) counts active lanes only. A source array may be the destination
// itself. kPeriod 2 keeps the pairs of complex data whole in the idle lanes of the last step.
template <int kPeriod = 1, Element T, class Kernel, class... Sources>
inline void transformActive(T* dst, std::int64_t len, Kernel kernel, Sources... src) {
  constexpr std::int64_t lanes = kLanes<T>;
  const Mask<T> all = firstLanes<T>(lanes);
  const auto step = [&](std::int64_t at) VYX_INLINE_STEP {
    store(dst + at, kernel(all, detail::stepOf<T>(src, at)...));
  };
  std::int64_t i = 0;
  // Four vectors a turn, all four read before the first is stored: a store does not then
  // stand between a load and the store it may alias at 4 KiB distance. The turns run downward
  // where the destination lies just ahead of a source within the page. Sources that share
  // memory with the destination take the vectors one at a time instead, upward.
  if (!(detail::overlaps(dst, len, src) || ...)) {
    constexpr std::int64_t turn = 4 * lanes;
    const std::int64_t turns = len / turn;
    const bool downward = (detail::storesJustAhead(dst, src) || ...);
    const std::int64_t stride = downward ? -turn : turn;
    const std::int64_t end = downward ? -turn : turns * turn;
    for (std::int64_t at = downward ? (turns - 1) * turn : 0; at != end; at += stride) {
      const Vec<T> r0 = kernel(all, detail::stepOf<T>(src, at)...);
      const Vec<T> r1 = kernel(all, detail::stepOf<T>(src, at + lanes)...);
      const Vec<T> r2 = kernel(all, detail::stepOf<T>(src, at + 2 * lanes)...);
      const Vec<T> r3 = kernel(all, detail::stepOf<T>(src, at + 3 * lanes)...);
      store(dst + at, r0);
      store(dst + at + lanes, r1);
      store(dst + at + 2 * lanes, r2);
      store(dst + at + 3 * lanes, r3);
    }
    i = turns * turn;
  }
  for (; i + lanes <= len; i += lanes) step(i);
  if (i < len) {
    const Mask<T> m = firstLanes<T>(len - i);
    storeMasked(dst + i, m, kernel(m, detail::tailOf<kPeriod>(src, i, m)...));
  }
}

// dst[i] = kernel(src[i]...): transformActive for kernels that need not know the active lanes.
template <int kPeriod = 1, Element T, class Kernel, class... Sources>
inline void transform(T* dst, std::int64_t len, Kernel kernel, Sources... src) {
  transformActive<kPeriod>(
      dst, len, [&kernel](Mask<T>, auto... v) VYX_INLINE_STEP { return kernel(v...); }, src...);
}

// transformActive for a kernel whose usual case a cheaper form serves: each turn of four vectors
// whose lanes rare(src[i]...) all leaves clear (a Mask<T> each) runs usual(src[i]...), any other
// turn, and the vectors after the last turn, run kernel. One test and one branch a turn: beside
// the division of Div_32f on Zen 5, a branch for each vector took up to a third of the time, in
// runs that the plain division loop ran at its speed. Sources that share memory with the
// destination, other than as the destination itself, run through transformActive alone, one
// vector at a time.
template <int kPeriod = 1, Element T, class Rare, class Usual, class Kernel, class... Sources>
inline void transformUsual(T* dst, std::int64_t len, Rare rare, Usual usual, Kernel kernel,
                           Sources... src) {
  constexpr std::int64_t lanes = kLanes<T>, turn = 4 * lanes;
  const auto rareAt = [&](std::int64_t at)
                          VYX_INLINE_STEP { return rare(detail::stepOf<T>(src, at)...); };
  const auto usualAt = [&](std::int64_t at)
                           VYX_INLINE_STEP { return usual(detail::stepOf<T>(src, at)...); };
  std::int64_t i = 0;
  if (!(detail::overlaps(dst, len, src) || ...)) {
    for (; i + turn <= len; i += turn) {
      if (none(rareAt(i) | rareAt(i + lanes) | rareAt(i + 2 * lanes) | rareAt(i + 3 * lanes))) {
        const Vec<T> r0 = usualAt(i), r1 = usualAt(i + lanes), r2 = usualAt(i + 2 * lanes),
                     r3 = usualAt(i + 3 * lanes);
        store(dst + i, r0);
        store(dst + i + lanes, r1);
        store(dst + i + 2 * lanes, r2);
        store(dst + i + 3 * lanes, r3);
      } else {
        transformActive<kPeriod>(dst + i, turn, kernel, detail::advanced(src, i)...);
      }
    }
  }
  transformActive<kPeriod>(dst + i, len - i, kernel, detail::advanced(src, i)...);
}

// dst[i] = kernel(src[i]...) where a source is wider than the destination (the converse of a
// Narrow source): each step takes as many elements as the widest array has lanes. An array of
// narrower elements holds its elements in its vector's lower lanes; its upper lanes, like the
// idle lanes of the last step, repeat the step's first element. The kernel returns a vector of
// the destination type whose lower lanes hold the results.
template <Element D, class Kernel, Element... S>
inline void transformNarrowing(D* dst, std::int64_t len, Kernel kernel, const S*... src) {
  constexpr std::int64_t step = std::min({kLanes<D>, kLanes<S>...});
  const auto read = []<Element U>(const U* p, std::int64_t count) {
    if (count == kLanes<U>) return load(p);
    return loadTail(p, firstLanes<U>(count));
  };
  for (std::int64_t i = 0; i < len; i += step) {
    const std::int64_t count = std::min(step, len - i);
    const Vec<D> result = kernel(read(src + i, count)...);
    if (count == kLanes<D>)
      store(dst + i, result);
    else
      storeMasked(dst + i, firstLanes<D>(count), result);
  }
}

}  // namespace vyx::simd
