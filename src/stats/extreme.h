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

#include "frame/lanes.h"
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

// The extreme of the keys of count elements, picked onto seed: eight independent running
// vectors, enough to cover the latency of a pick, then the last elements with the lanes beyond
// them repeating the first of those, and a halving tree over the lanes (lanes of 16 bits one by
// one). The elements come first in every pick, so a NaN key is passed over; a NaN seed is in every
// lane and stays. The keys that tie are equal, so the order of the picks changes no comparison with
// the result (a float search that needs the sign of a zero reads the element it finds).
template <class Rule, class T, class K, class Key>
inline K extremeKey(const T* p, std::int64_t count, simd::Vec<K> seed, Key key) {
  constexpr std::int64_t lanes = simd::kLanes<T>;
  constexpr int kAccumulators = 8;
  simd::Vec<K> acc[kAccumulators];
  for (auto& a : acc) a = seed;
  std::int64_t i = 0;
  for (; i + kAccumulators * lanes <= count; i += kAccumulators * lanes)
    for (int a = 0; a < kAccumulators; ++a)
      acc[a] = Rule::pick(key(simd::load(p + i + a * lanes)), acc[a]);
  for (; i + lanes <= count; i += lanes) acc[0] = Rule::pick(key(simd::load(p + i)), acc[0]);
  if (i < count)
    acc[0] = Rule::pick(key(simd::loadTail(p + i, simd::firstLanes<T>(count - i))), acc[0]);
  for (int width = kAccumulators / 2; width >= 1; width /= 2)
    for (int a = 0; a < width; ++a) acc[a] = Rule::pick(acc[a], acc[a + width]);
  if constexpr (sizeof(K) >= 4) {
    return foldLanes<simd::kLanes<K>>(acc[0], [](auto a, auto b) { return Rule::pick(a, b); });
  } else {
    // Lanes narrower than the layer's lane shifts: one by one.
    alignas(64) K lane[simd::kLanes<K>];
    simd::store(lane, acc[0]);
    K best = lane[0];
    for (int k = 1; k < simd::kLanes<K>; ++k) best = step<Rule>(lane[k], best);
    return best;
  }
}

}  // namespace vyx::stats
