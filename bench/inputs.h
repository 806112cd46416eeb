// The benchmarks' input data: seeded uniform random values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace vyx::bench {

// count values drawn uniformly from [low, high) by a Mersenne twister started at seed.
template <class T>
std::vector<T> uniformValues(std::size_t count, std::uint32_t seed, T low = T(-1), T high = T(1)) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<T> value(low, high);
  std::vector<T> v(count);
  for (T& x : v) x = value(random);
  return v;
}

}  // namespace vyx::bench
