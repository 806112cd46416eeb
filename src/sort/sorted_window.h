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
// in the buffer and move by binary search and one block move, as every window does on the
// portable build (frame/roads.h).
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
#include "frame/roads.h"
#include "simd/ops.h"

namespace vyx::sorting {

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
  using K = simd::Vec<S>;
  static constexpr U kNegativeNaNs = (U{1} << (std::numeric_limits<E>::digits - 1)) - 1;
  static constexpr U kInfinity = std::bit_cast<U>(std::numeric_limits<E>::infinity());
  // The codes of the least positive NaN and of +0, -0 just below.
  static constexpr S kNaN = static_cast<S>(kInfinity + 1 - kNegativeNaNs);
  static constexpr S kZero = static_cast<S>(0 - kNegativeNaNs);

  // The magnitude bits of each negative pattern complemented: its own inverse.
  static simd::Vec<U> complementNegatives(simd::Vec<U> bits) {
    const auto sign = simd::bitCast<U>(simd::shiftRight(simd::bitCast<S>(bits), 8 * sizeof(E) - 1));
    return bits ^ simd::shiftRight(sign, 1);
  }
  static K of(simd::Vec<E> x) {
    return simd::bitCast<S>(complementNegatives(simd::bitCast<U>(x)) -
                            simd::broadcast(kNegativeNaNs));
  }
  static simd::Vec<E> entry(K code) {
    return simd::bitCast<E>(
        complementNegatives(simd::bitCast<U>(code) + simd::broadcast(kNegativeNaNs)));
  }
  // The first code of the class of a code's entry; the last of a number's class, from its first.
  static K first(K code) {
    return simd::select(simd::equal(code, simd::broadcast(kZero)), simd::broadcast<S>(kZero - 1),
                        simd::min(code, simd::broadcast(kNaN)));
  }
  static K lastOfNumber(K code) {
    return simd::select(simd::equal(code, simd::broadcast<S>(kZero - 1)), simd::broadcast(kZero),
                        code);
  }
};

// The step of a window of one or two vectors waits on its path from one step's codes to the
// next's. Such a step leaves its codes in the order of the next step of its block (ordered
// ahead), so that the change of order rides on its last operation rather than opening the next
// step's path; the block's first step takes its order before the block. A longer window's step
// waits on the ports, where the change taken at the step's start reads fewer cycles.
constexpr bool ordersAhead(std::size_t vectors) { return vectors <= 2; }

// A window of two vectors reads the neighbours that may move as one span of codes: a
// subtraction and one unsigned compare on the step's path, in place of a select by the flip, a
// compare and a mask operation, for two operands more a step. A window of one vector, whose step
// waits on its compare port, or of four and more, whose step waits on the ports of the vectors,
// reads fewer cycles with the block's work the less.
constexpr bool spansNeighbours(std::size_t vectors) { return vectors == 2; }

// The operands of the steps of a window of float codes, for a block of new samples. They
// depend on the samples alone, and so are formed ahead, a vector of steps at a time, for the
// steps to read as broadcasts or as rows of FlipRows. Each step's lanes move in the order of
// its own flip: 0 where it rises, -1 where it does not, which complements the codes.
template <std::floating_point E>
struct CodeSteps {
  using S = simd::SignedOf<E>;
  static constexpr std::size_t kSteps = 64;
  // The new sample's code, complemented by its step's flip, or ordered ahead by the next's.
  alignas(64) S code[kSteps];
  // A lane whose code is at most bounds is below the new sample.
  alignas(64) S bounds[kSteps];
  // A lane at or past the removed entry holds at least this (in the direction the flip picks).
  // Where the neighbours span, the bound on the code alone: o rising, the least code falling.
  alignas(64) S removedBound[kSteps];
  // The flip. Ordered ahead, step k leaves its codes in the order flip[k + 1], and flip[n]
  // repeats flip[n - 1]: the block's last step keeps its own.
  alignas(64) S flip[kSteps + 1];
  // The rows in FlipRows of the flip and of its change from the step before: 0 for 0, the lane
  // count for -1. Ordered ahead, changeRow[n] is 0.
  alignas(64) S flipRow[kSteps];
  alignas(64) S changeRow[kSteps + 1];
  // The first codes of the classes of the last m samples before the block, oldest first, then
  // those of the block's samples: removed[k] is the entry that step k removes, and a full block
  // leaves the next block's at its end.
  alignas(64) S removed[kSteps + 64];
  // The neighbours that may move, as a span of codes from its floor: [least, b] rising,
  // [-o, b] falling, read as N - floor < span, unsigned.
  alignas(64) S neighbourFloor[kSteps];
  alignas(64) S neighbourSpan[kSteps];
};

// The steps for the n <= kSteps samples at src, the removed entries' first codes in
// steps.removed and lastFlip the flip before them in its last lane. With C a lane's code, N its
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
// for the removed entry's bound, o <= C rising, -o <= N' falling; both ends are then the largest
// code. Falling, -o - 1 <= ~d < max: the span [-o, ~d] is empty or reaches no farther than
// max - 1, and so is one unsigned compare of the distance from -o. -inf, alone in its class, has
// the least code, whose complement no code passes: it steps as rising with a for a - 1, and
// replaces the last -inf, the others moving down a lane with no change of bits.
template <std::size_t kVectors, std::floating_point E>
inline simd::Vec<simd::SignedOf<E>> formCodeSteps(CodeSteps<E>& steps, const E* src, int n, int m,
                                                  simd::Vec<simd::SignedOf<E>> lastFlip) {
  using S = simd::SignedOf<E>;
  using K = simd::Vec<S>;
  using C = Codes<E>;
  constexpr int lanes = simd::kLanes<S>;
  const K none = simd::zero<S>(), all = simd::broadcast(S{-1});
  const K least = simd::broadcast(std::numeric_limits<S>::min());
  for (int j = 0; j < n; j += lanes) {
    // Whole vectors but for the block's last.
    const K x = C::of(j + lanes <= n ? simd::load(src + j)
                                     : simd::loadMasked(src + j, simd::firstLanes<E>(n - j)));
    const K a = C::first(x);
    // Stored before the removed entries are read: a window shorter than the block removes
    // samples of the block itself.
    simd::store(steps.removed + m + j, a);
    const K removed = simd::load(steps.removed + j);
    // -inf steps as rising, with the bound a: it alone lies below the least code's successor.
    const K lifted = simd::max(a, least + simd::broadcast(S{1}));
    const auto rising = simd::less(removed, lifted);
    const K flip = simd::select(rising, none, all);
    // d: falling, the first code past the new sample's class; level, its first, the removed one's.
    const K above = simd::min(C::lastOfNumber(a) + simd::broadcast(S{1}), removed);
    simd::store(steps.code + j, x ^ flip);
    simd::store(steps.bounds + j, simd::select(rising, lifted + all, ~above));
    // The removed entry's code in the step's order, (o ^ flip) - flip: o rising, else -o.
    if constexpr (spansNeighbours(kVectors)) {
      simd::store(steps.removedBound + j, simd::select(rising, removed, least));
      // The span's length, b + 1 - floor: lifted - least rising, ~above + 1 + o = o - above
      // falling.
      simd::store(steps.neighbourFloor + j, simd::select(rising, least, none - removed));
      simd::store(steps.neighbourSpan + j, simd::select(rising, lifted - least, removed - above));
    } else {
      // (o ^ flip) - flip: o rising, else -o.
      simd::store(steps.removedBound + j, simd::select(rising, removed, none - removed));
    }
    simd::store(steps.flip + j, flip);
    const K row = simd::broadcast(S{lanes});
    simd::store(steps.flipRow + j, flip & row);
    // (flip before ^ flip) & row, written over the flips moved up a lane, which nothing else
    // reads, where the compiler would copy the row to write over.
    simd::store(steps.changeRow + j,
                simd::ternaryLogic<0x28>(simd::alignLanes<lanes - 1>(flip, lastFlip), flip, row));
    lastFlip = flip;
  }
  // Ordered ahead, the last step keeps its order, each other takes the next one's.
  if constexpr (ordersAhead(kVectors)) {
    steps.flip[n] = steps.flip[n - 1];
    steps.changeRow[n] = 0;
    for (int j = 0; j < n; j += lanes)
      simd::store(steps.code + j,
                  simd::ternaryLogic<0x96>(simd::load(steps.code + j), simd::load(steps.flip + j),
                                           simd::load(steps.flip + j + 1)));
  }
  return lastFlip;
}

// Rows of lanes that a step picks by a flip, at 0 for 0 and at the lane count for -1: the flip
// in every lane, and its neighbour indices over {the next vector, w[v]}: lane j + 1 or lane
// j - 1 of w[v] (of the vector above, the first; of the one below, the last). The vector
// beside comes first, as the table that the permute overwrites: it is read by no other.
template <class S>
struct FlipRows {
  static constexpr std::size_t kLanes = simd::kLanes<S>;
  alignas(64) S flip[2 * kLanes];
  alignas(64) S neighbour[2 * kLanes];
};
template <class S>
inline FlipRows<S> flipRows() {
  FlipRows<S> rows;
  simd::store(rows.flip, simd::zero<S>());
  simd::store(rows.flip + FlipRows<S>::kLanes, simd::broadcast(S{-1}));
  constexpr S lanes = static_cast<S>(FlipRows<S>::kLanes);
  simd::store(rows.neighbour, simd::laneIndices<S>(lanes + 1));
  simd::store(rows.neighbour + FlipRows<S>::kLanes, simd::laneIndices<S>(lanes - 1));
  return rows;
}

// Codes in the order that a change of flip gives them.
template <std::size_t kVectors, class S>
inline std::array<simd::Vec<S>, kVectors> ordered(const std::array<simd::Vec<S>, kVectors>& w,
                                                  simd::Vec<S> change) {
  std::array<simd::Vec<S>, kVectors> codes;
  for (std::size_t v = 0; v < kVectors; ++v) codes[v] = w[v] ^ change;
  return codes;
}

// The step of a window of float codes, lanes beyond it holding the top of the order, by the
// operands of step k: the codes take the step's order, unless they hold it already, and move as
// formCodeSteps tells.
template <std::size_t kVectors, std::floating_point E>
VYX_INLINE_STEP inline std::array<simd::Vec<simd::SignedOf<E>>, kVectors> slideCodes(
    const std::array<simd::Vec<simd::SignedOf<E>>, kVectors>& w, const CodeSteps<E>& steps,
    const FlipRows<simd::SignedOf<E>>& rows, int k) {
  using S = simd::SignedOf<E>;
  using K = simd::Vec<S>;
  // Each operand loaded out of the compiler's sight, which would fold the loads into the
  // operations late on the window's path, and broadcast the new code again into each vector's
  // new lane.
  const auto operand = [k](const S* lanes) { return simd::opaque(simd::broadcast(lanes[k])); };
  const auto row = [](const S* lanes) { return simd::opaque(simd::load(lanes)); };
  const K code = operand(steps.code), bounds = operand(steps.bounds);
  constexpr bool ahead = ordersAhead(kVectors);
  const K removedBound = operand(steps.removedBound);
  const K change = row(rows.flip + steps.changeRow[k + (ahead ? 1 : 0)]);
  const S* const flipLanes = rows.flip + steps.flipRow[k];
  const K flip = row(flipLanes), index = row(rows.neighbour + steps.flipRow[k]);
  // flip ? below : above, bit by bit. A long window's step, which waits on the ports, loads the
  // flip afresh for each, into the register that the operation writes over, where the compiler
  // would copy one register of it for each.
  const auto fromBelow = [flip, flipLanes](K below, K above) {
    return simd::ternaryLogic<0xCA>(ahead ? flip : simd::load(simd::opaque(flipLanes)), below,
                                    above);
  };
  // A short window's step waits on its path, which two compares joined by a mask operation
  // shorten, where the one as the other's mask waits for it; a long one's waits on the
  // compare ports.
  const auto join = [](simd::Mask<S> a, simd::Mask<S> b) {
    if constexpr (kVectors <= 2)
      return simd::opaque(a) & simd::opaque(b);
    else
      return a & b;
  };
  // Where the neighbours span, their floor and span.
  constexpr bool spans = spansNeighbours(kVectors);
  using U = simd::UnsignedOf<S>;
  const K floor = spans ? operand(steps.neighbourFloor) : K{};
  const auto span = spans ? simd::bitCast<U>(operand(steps.neighbourSpan)) : simd::Vec<U>{};
  const K ends = simd::broadcast(std::numeric_limits<S>::max());
  const std::array<K, kVectors> codes = ordered(w, ahead ? simd::zero<S>() : change);
  // Each lane's neighbour, from its vector and the vector beside.
  const auto neighbourOf = [=](std::size_t v) {
    const K beside = kVectors == 1 ? ends
                                   : fromBelow(v > 0 ? codes[v - 1] : ends,
                                               v + 1 < kVectors ? codes[v + 1] : ends);
    return simd::permute2(beside, index, codes[v]);
  };
  // A long window takes the neighbours of every vector first, so that each vector's codes are
  // last read by its own selects, which then merge into them rather than into a copy.
  std::array<K, kVectors> neighbours;
  if constexpr (!ahead)
    for (std::size_t v = 0; v < kVectors; ++v) neighbours[v] = neighbourOf(v);
  std::array<K, kVectors> next;
  for (std::size_t v = 0; v < kVectors; ++v) {
    const K neighbour = ahead ? neighbourOf(v) : neighbours[v];
    // The new code's lane: the code not above bounds, the neighbour above. A short window's
    // step compares the neighbour again, under the mask of the code's compare, off the path
    // through the mask operation; a long one's, which waits on the compare port, takes the
    // neighbour's compare as it is, out of the compiler's sight, which would compare again.
    const auto compared = simd::lessEqual(neighbour, bounds);
    const auto neighbourBelow = ahead ? compared : simd::opaque(compared);
    const auto insert = ahead ? simd::lessEqual(codes[v], bounds) & simd::less(bounds, neighbour)
                              : simd::andNot(simd::lessEqual(codes[v], bounds), neighbourBelow);
    // Spanned, the code's compare, early, as the mask of the neighbour's.
    const auto move =
        spans ? simd::lessEqual(removedBound, codes[v]) &
                    simd::maskOf<S>(simd::less(simd::bitCast<U>(neighbour - floor), span).bits)
              : join(neighbourBelow, simd::lessEqual(removedBound, fromBelow(neighbour, codes[v])));
    // No lane both moves and takes the new code: the move last, its mask the latest (ordered
    // ahead, as a change of order under the mask). The selects merge into the codes (in a short
    // window, whose vectors beside may still read them, into a copy or the codes in the next
    // order), where the compiler would blend into a third register.
    if constexpr (ahead)
      next[v] = simd::select(move, neighbour ^ change,
                             simd::select(insert, code, simd::opaque(codes[v] ^ change)));
    else
      next[v] = simd::select(move, neighbour, simd::select(insert, code, simd::opaque(codes[v])));
  }
  return next;
}

// The window's m entries from the buffer in lanes, those beyond m the top of the order.
template <std::size_t kLanes, class E>
inline void padWindow(E (&lanes)[kLanes], Entries<E> window, int m) {
  constexpr E kTop =
      std::floating_point<E> ? std::numeric_limits<E>::quiet_NaN() : std::numeric_limits<E>::max();
  for (int j = 0; j < static_cast<int>(kLanes); ++j) lanes[j] = j < m ? window[j] : kTop;
}

// A window of up to kVectors vectors of integer entries, lanes beyond m holding the top of the
// order.
template <std::size_t kVectors, std::integral T>
void slideInRegisters(const T* src, T* dst, std::int64_t len, int m, Entries<EntryOf<T>> window,
                      Entries<EntryOf<T>> ring) {
  using E = EntryOf<T>;
  using V = simd::Vec<E>;
  constexpr std::size_t lanes = simd::kLanes<E>;
  static_assert(kVectors * lanes <= 64);
  alignas(64) E start[kVectors * lanes];
  padWindow(start, window, m);
  std::array<V, kVectors> w;
  for (std::size_t v = 0; v < kVectors; ++v) w[v] = simd::load(start + v * lanes);
  const auto mid = static_cast<std::size_t>(m / 2);
  const auto median = [&] {
    alignas(64) E lanesOf[kVectors * lanes];
    for (std::size_t v = 0; v < kVectors; ++v) simd::store(lanesOf + v * lanes, w[v]);
    return static_cast<T>(lanesOf[mid]);
  };
  dst[0] = median();
  int p = 0;
  for (std::int64_t i = 1; i < len; ++i) {
    const E old = ring[p];
    const E x = static_cast<E>(src[i]);
    ring.set(p, x);
    w = slideIntegers(w, old, x);
    dst[i] = median();
    p = p + 1 == m ? 0 : p + 1;
  }
}

// The same for float entries, whose window holds their codes. A block of steps reads its
// operands formed ahead and leaves the median lane of each step's codes in held; the block's
// medians are then decoded together.
template <std::size_t kVectors, std::floating_point T>
void slideInRegisters(const T* src, T* dst, std::int64_t len, int m, Entries<T> window,
                      Entries<T> ring) {
  using S = simd::SignedOf<T>;
  using K = simd::Vec<S>;
  using C = Codes<T>;
  constexpr std::size_t lanes = simd::kLanes<T>;
  constexpr int kSteps = static_cast<int>(CodeSteps<T>::kSteps);
  static_assert(kVectors * lanes <= 64);
  CodeSteps<T> steps;
  alignas(64) T start[kVectors * lanes];
  padWindow(start, window, m);
  // The first codes of the ring's classes, oldest first.
  alignas(64) T arrivals[kVectors * lanes] = {};
  for (int j = 0; j < m; ++j) arrivals[j] = ring[j];
  std::array<K, kVectors> w;
  for (std::size_t v = 0; v < kVectors; ++v) {
    w[v] = C::of(simd::load(start + v * lanes));
    simd::store(steps.removed + v * lanes, C::first(C::of(simd::load(arrivals + v * lanes))));
  }
  const FlipRows<S> rows = flipRows<S>();
  const std::size_t midVector = static_cast<std::size_t>(m / 2) / lanes;
  const int midLane = m / 2 % static_cast<int>(lanes);
  const auto midMask = simd::maskOf<S>(1ULL << midLane);
  dst[0] = simd::extract(C::entry(w[midVector]), midLane);
  // held[k + midLane]: the median lane of step k's codes.
  alignas(64) S held[CodeSteps<T>::kSteps + lanes];
  const auto slide = [&]<std::size_t kMidVector>(std::integral_constant<std::size_t, kMidVector>) {
    K lastFlip = simd::zero<S>();
    for (std::int64_t i = 1; i < len; i += kSteps) {
      const int n = static_cast<int>(len - i < kSteps ? len - i : kSteps);
      lastFlip = formCodeSteps<kVectors>(steps, src + i, n, m, lastFlip);
      if constexpr (ordersAhead(kVectors))
        w = ordered(w, simd::load(rows.flip + steps.changeRow[0]));
      for (int k = 0; k < n; ++k) {
        w = slideCodes(w, steps, rows, k);
        simd::storeMasked(held + k, midMask, w[kMidVector]);
      }
      for (int j = 0; j < n; j += static_cast<int>(lanes)) {
        const K code =
            simd::load(held + midLane + j) ^ simd::load(steps.flip + ordersAhead(kVectors) + j);
        simd::storeMasked(dst + i + j, simd::firstLanes<T>(n - j), C::entry(code));
      }
      for (std::size_t v = 0; v < kVectors; ++v)
        simd::store(steps.removed + v * lanes, simd::load(steps.removed + kSteps + v * lanes));
    }
  };
  // The fitting widths give a window more lanes than half of any narrower width: its median
  // lies in vector kVectors / 4, or of eight vectors, perhaps the next.
  constexpr std::size_t kLow = kVectors / 4, kHigh = (kVectors < 2 ? 1 : kVectors / 2) - 1;
  if (kLow == kHigh || midVector == kLow)
    slide(std::integral_constant<std::size_t, kLow>{});
  else
    slide(std::integral_constant<std::size_t, kHigh>{});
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
// and the ring already hold the m samples that end at src[0], the window sorted. Both roads give
// the same bits: windows of up to 64 lanes in registers, or every window in memory (frame/roads.h).
template <bool kInRegisters = !kPortableRoads, class T>
void slideWindow(const T* src, T* dst, std::int64_t len, std::int64_t m, std::uint8_t* buffer) {
  using E = EntryOf<T>;
  const Entries<E> window{buffer}, ring{buffer + m * static_cast<std::int64_t>(sizeof(E))};
  if constexpr (kInRegisters)
    slideFitting<std::same_as<E, double> ? 2U : 1U, T>(src, dst, len, m, window, ring);
  else
    slideInMemory(src, dst, len, m, window, ring);
}

}  // namespace vyx::sorting
