// Comparisons of results: bytes, bit patterns, units in the last place, relative norms.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <type_traits>

namespace vyx::test {

// Whether every byte holds value: junk left alone, say, or zeros written.
inline bool everyByteIs(std::span<const std::uint8_t> bytes, std::uint8_t value) {
  return std::all_of(bytes.begin(), bytes.end(), [value](std::uint8_t b) { return b == value; });
}

template <class T>
bool sameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Distance in units in the last place on the ordered line of floats; NaN is near only NaN.
template <class T>
requires std::is_floating_point_v<T> std::uint64_t ulpDistance(T a, T b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) ? 0 : UINT64_MAX;
  using Bits = std::conditional_t<sizeof(T) == 4, std::int32_t, std::int64_t>;
  auto ordered = [](T x) {
    const auto bits = static_cast<std::int64_t>(std::bit_cast<Bits>(x));
    return bits < 0 ? std::numeric_limits<Bits>::min() - bits : bits;
  };
  const std::int64_t ia = ordered(a), ib = ordered(b);
  return ia > ib ? static_cast<std::uint64_t>(ia - ib) : static_cast<std::uint64_t>(ib - ia);
}

// ||result - reference|| / ||reference|| in the 2-norm, accumulated in long double; the
// reference as an array, or as a function of the index, for references too large to hold.
template <class T, class F>
requires std::invocable<F, std::size_t>
long double relativeError(std::span<const T> result, F reference) {
  long double difference = 0, norm = 0;
  for (std::size_t i = 0; i < result.size(); ++i) {
    const auto want = static_cast<long double>(reference(i));
    const long double d = static_cast<long double>(result[i]) - want;
    difference += d * d;
    norm += want * want;
  }
  return norm == 0 ? std::sqrt(difference) : std::sqrt(difference / norm);
}

template <class T, class R>
long double relativeError(std::span<const T> result, std::span<const R> reference) {
  return relativeError(result, [&](std::size_t i) { return reference[i]; });
}

}  // namespace vyx::test
