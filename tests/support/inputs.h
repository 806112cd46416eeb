// Seeded test inputs, rich in extreme values.
#pragma once

#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <type_traits>
#include <vector>

namespace vyx::test {

// The values where arithmetic goes wrong first: limits, zeros, neighbours of powers of two,
// and for floating point signed zeros, denormals, infinities and NaNs.
template <class T>
std::vector<T> extremeValues() {
  using L = std::numeric_limits<T>;
  if constexpr (std::is_floating_point_v<T>) {
    return {T(0),
            -T(0),
            T(1),
            T(-1),
            T(0.5),
            T(-1.5),
            T(2.5),
            L::min(),
            -L::min(),
            L::denorm_min(),
            -L::denorm_min(),
            L::max(),
            L::lowest(),
            L::epsilon(),
            L::infinity(),
            -L::infinity(),
            L::quiet_NaN(),
            -L::quiet_NaN(),
            L::signaling_NaN(),
            T(3.0e-5),
            T(65504),
            T(1e30)};
  } else {
    std::vector<T> values = {T(0),
                             T(1),
                             L::max(),
                             L::min(),
                             T(L::max() - 1),
                             T(L::min() + 1),
                             T(L::max() / 2),
                             T(L::max() / 2 + 1)};
    if constexpr (std::is_signed_v<T>) {
      values.insert(values.end(), {T(-1), T(-2), T(L::min() / 2)});
    }
    return values;
  }
}

// count values: extremes at seeded places among uniformly random bit patterns.
template <class T>
std::vector<T> seededValues(std::size_t count, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  const std::vector<T> extremes = extremeValues<T>();
  std::vector<T> values(count);
  for (auto& value : values) {
    const std::uint64_t bits = random();
    if (bits % 4 == 0) {
      value = extremes[(bits >> 8) % extremes.size()];
    } else if constexpr (std::is_floating_point_v<T>) {
      using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
      value = std::bit_cast<T>(static_cast<Bits>(random()));
    } else {
      value = static_cast<T>(random());
    }
  }
  return values;
}

// count values drawn uniformly from [-1, 1): the plain signals of the transform tests.
template <class T>
std::vector<T> uniformValues(std::int64_t count, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> value(-1, 1);
  std::vector<T> values(static_cast<std::size_t>(count));
  for (T& x : values) x = static_cast<T>(value(random));
  return values;
}

}  // namespace vyx::test
