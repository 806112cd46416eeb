// What the sorting registers hold of an element: its key, 32 or 64 bits wide.
//
// The register compress takes 32- and 64-bit lanes only, so 16-bit integers are sorted as
// 32-bit keys: widened as they are loaded (sign- or zero-extended by their type, which keeps
// their order) and narrowed back as they are stored, so that memory holds only elements. The
// networks compare keys as integers: a float key's bits, those of a negative one but the sign
// inverted, ascend as the numbers do.
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "simd/ops.h"

namespace vyx::sorting {

template <class T>
concept VectorSortable = std::same_as<T, std::int16_t> || std::same_as<T, std::uint16_t> ||
    std::same_as<T, std::int32_t> || std::same_as<T, std::int64_t> || std::same_as<T, float> ||
    std::same_as<T, double>;

// The lanes of the registers that sort: 32- and 64-bit numbers.
template <class K>
concept SortKey = std::same_as<K, std::int32_t> || std::same_as<K, std::int64_t> ||
    std::same_as<K, float> || std::same_as<K, double>;

template <VectorSortable T>
inline constexpr T kLargest = std::floating_point<T> ? std::numeric_limits<T>::infinity()
                                                     : std::numeric_limits<T>::max();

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

}  // namespace vyx::sorting
