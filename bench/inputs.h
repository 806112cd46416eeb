// The benchmarks' input data: seeded uniform random values, and the fixed pattern of the
// transform cases, in a plain vector or on a 64-byte boundary.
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

// Element i of the fixed pattern: (7919 i mod 1000) / 1000, every value in [0, 1).
template <class T>
T patternValue(std::int64_t i) {
  return static_cast<T>(static_cast<double>(i * 7919 % 1000) * 1e-3);
}

template <class T>
std::vector<T> patternValues(std::int64_t count) {
  std::vector<T> v(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i) v[static_cast<std::size_t>(i)] = patternValue<T>(i);
  return v;
}

// count elements of the fixed pattern at a multiple of 64 bytes. FFTW's planner overwrites
// the arrays it plans on, so a case that plans on them lays the pattern again after planning.
template <class T>
struct Aligned {
  explicit Aligned(std::int64_t elements)
      : count(elements),
        storage(static_cast<std::size_t>(elements) + 64 / sizeof(T)),
        data(reinterpret_cast<T*>((reinterpret_cast<std::uintptr_t>(storage.data()) + 63) &
                                  ~std::uintptr_t{63})) {
    layPattern();
  }
  void layPattern() {
    for (std::int64_t i = 0; i < count; ++i) data[i] = patternValue<T>(i);
  }
  std::int64_t count;
  std::vector<T> storage;
  T* data;
};

}  // namespace vyx::bench
