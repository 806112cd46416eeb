// The comparison rules of the extreme-value searches.
//
// A step r o x keeps r only when it is strictly better than x (greater for a maximum, less for
// a minimum) and yields x otherwise: the ordered comparisons of the processor's maximum and
// minimum instructions, so that ties (+0 and -0) and NaN resolve to the second operand.
#pragma once

#include <bit>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "simd/loop.h"
#include "simd/ops.h"

namespace vyx::stats {

struct Largest {
  template <class T>
  static bool better(T a, T b) {
    return a > b;
  }
  template <class T>
  static simd::Mask<T> better(simd::Vec<T> a, simd::Vec<T> b) {
    return simd::greater(a, b);
  }
  // The better of two vectors lane by lane; b where they tie or a lane of a is NaN.
  template <class T>
  static simd::Vec<T> pick(simd::Vec<T> a, simd::Vec<T> b) {
    return simd::max(a, b);
  }
  // The value that no element beats strictly.
  template <class T>
  static constexpr T worst() {
    if constexpr (std::is_floating_point_v<T>)
      return -std::numeric_limits<T>::infinity();
    else
      return std::numeric_limits<T>::lowest();
  }
};

struct Smallest {
  template <class T>
  static bool better(T a, T b) {
    return a < b;
  }
  template <class T>
  static simd::Mask<T> better(simd::Vec<T> a, simd::Vec<T> b) {
    return simd::less(a, b);
  }
  template <class T>
  static simd::Vec<T> pick(simd::Vec<T> a, simd::Vec<T> b) {
    return simd::min(a, b);
  }
  template <class T>
  static constexpr T worst() {
    if constexpr (std::is_floating_point_v<T>)
      return std::numeric_limits<T>::infinity();
    else
      return std::numeric_limits<T>::max();
  }
};

// r o x.
template <class Rule, class T>
inline T step(T r, T x) {
  return Rule::better(r, x) ? r : x;
}

// x with its sign bit cleared; a NaN stays a NaN.
template <class T>
inline T magnitude(T x) {
  using U = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
  return std::bit_cast<T>(static_cast<U>(std::bit_cast<U>(x) & (~U{0} >> 1)));
}

// The magnitude of a signed integer as an unsigned number, limited to the type's largest
// value: |-32768| is 32767.
template <class T>
inline std::make_unsigned_t<T> saturatedMagnitude(T x) {
  using U = std::make_unsigned_t<T>;
  const U m = x < 0 ? static_cast<U>(U(0) - static_cast<U>(x)) : static_cast<U>(x);
  constexpr U kLargest = static_cast<U>(std::numeric_limits<T>::max());
  return m > kLargest ? kLargest : m;
}

// The chunks of the 64-bit count forms: 0x1FFFFFFF elements of 4 bytes, 0x0FFFFFFF of 8.
template <class T>
inline constexpr std::int64_t kChunk = sizeof(T) == 4 ? 0x1FFFFFFF : 0x0FFFFFFF;

// The extreme of the keys of count elements, picked onto seed: four independent running
// vectors (the result is exact, so their order is free), then the last elements with the
// lanes beyond them repeating the first of those. The elements come first in every pick, so a
// NaN key is passed over.
template <class Rule, class T, class K, class Key>
inline K extremeKey(const T* p, std::int64_t count, simd::Vec<K> seed, Key key) {
  constexpr std::int64_t lanes = simd::kLanes<T>;
  simd::Vec<K> acc0 = seed, acc1 = seed, acc2 = seed, acc3 = seed;
  std::int64_t i = 0;
  for (; i + 4 * lanes <= count; i += 4 * lanes) {
    acc0 = Rule::pick(key(simd::load(p + i)), acc0);
    acc1 = Rule::pick(key(simd::load(p + i + lanes)), acc1);
    acc2 = Rule::pick(key(simd::load(p + i + 2 * lanes)), acc2);
    acc3 = Rule::pick(key(simd::load(p + i + 3 * lanes)), acc3);
  }
  for (; i + lanes <= count; i += lanes) acc0 = Rule::pick(key(simd::load(p + i)), acc0);
  if (i < count)
    acc0 = Rule::pick(key(simd::loadTail(p + i, simd::firstLanes<T>(count - i))), acc0);
  const simd::Vec<K> acc = Rule::pick(Rule::pick(acc0, acc1), Rule::pick(acc2, acc3));
  alignas(64) K lane[simd::kLanes<K>];
  simd::store(lane, acc);
  K best = lane[0];
  for (int k = 1; k < simd::kLanes<K>; ++k)
    if (Rule::better(lane[k], best)) best = lane[k];
  return best;
}

}  // namespace vyx::stats
