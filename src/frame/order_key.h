// Order keys: each element type mapped one to one onto an unsigned integer of its width whose
// unsigned order is the wanted order of the values.
//
// Floats are ordered as their bit patterns read as sign and magnitude: NaNs with the sign set
// first (the larger the pattern, the earlier), -Inf, the negatives, -0, +0, the positives,
// +Inf, then NaNs with the sign clear. The descending key is the complement of the ascending
// one, so a sort by ascending keys serves both directions. Every key map is its own inverse
// but the ascending float one, which the decoding undoes.
#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <type_traits>

namespace vyx {

template <class T>
using KeyOf = std::make_unsigned_t<std::conditional_t<
    std::floating_point<T>, std::conditional_t<sizeof(T) == 4, std::int32_t, std::int64_t>, T>>;

// The unsigned key whose ascending order is the descending order of x.
template <class T>
constexpr KeyOf<T> descendingKey(T x) {
  using K = KeyOf<T>;
  constexpr K magnitude = static_cast<K>(~K{0}) >> 1;
  const auto bits = std::bit_cast<K>(x);
  if constexpr (std::floating_point<T>) {
    // Sign set: unchanged; sign clear: the magnitude bits complemented.
    return (bits >> (8 * sizeof(K) - 1)) ? bits : bits ^ magnitude;
  } else if constexpr (std::is_signed_v<T>) {
    return bits ^ magnitude;
  } else {
    return static_cast<K>(~bits);
  }
}

template <class T>
constexpr KeyOf<T> ascendingKey(T x) {
  return static_cast<KeyOf<T>>(~descendingKey(x));
}

// The value of a key, ascending or descending.
template <class T, bool Ascending>
constexpr T valueOfKey(KeyOf<T> key) {
  if constexpr (Ascending) key = static_cast<KeyOf<T>>(~key);
  // The descending key map is its own inverse: a float key's top bit is the sign it came from.
  return std::bit_cast<T>(descendingKey(std::bit_cast<T>(key)));
}

}  // namespace vyx
