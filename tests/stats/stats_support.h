// Helpers of the statistics tests: data at a chosen address, and values whose sums depend on
// the order in which they are added.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "support/compare.h"
#include "support/fenced.h"

namespace vyx::test {

// count elements starting offsetBytes past a 64-byte boundary, inside storage it owns.
template <class T>
class Placed {
 public:
  Placed(std::size_t count, std::size_t offsetBytes)
      : storage_(count * sizeof(T) + offsetBytes + 128) {
    auto base = reinterpret_cast<std::uintptr_t>(storage_.data());
    base = (base + 63) / 64 * 64 + offsetBytes;
    data_ = reinterpret_cast<T*>(base);
  }
  T* data() const { return data_; }
  T& operator[](std::size_t i) const { return data_[i]; }

 private:
  std::vector<std::uint8_t> storage_;
  T* data_;
};

// Values of both signs over some forty binades: their sums round at every step, so a change in
// the order of the additions shows in the last bits.
template <class T>
std::vector<T> spreadValues(std::size_t count, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-20, 20);
  std::vector<T> values(count);
  for (auto& v : values) v = static_cast<T>(std::ldexp(mantissa(random), exponent(random)));
  return values;
}

// The halving tree of a reference's lanes: lane j + n/2 onto lane j until one is left.
template <class T>
T foldLanes(std::vector<T> a) {
  for (std::size_t half = a.size() / 2; half >= 1; half /= 2)
    for (std::size_t j = 0; j < half; ++j) a[j] = a[j] + a[j + half];
  return a[0];
}

// Element i of an array at any byte address.
template <class T>
T elementAt(const T* p, std::int64_t i) {
  T x;
  std::memcpy(&x,
              reinterpret_cast<const unsigned char*>(p) + i * static_cast<std::int64_t>(sizeof(T)),
              sizeof(T));
  return x;
}

// Fills a fenced array (its end flush with a guard page) from values.
template <class T>
void fill(const Fenced<T>& array, const std::vector<T>& values) {
  std::memcpy(array.data(), values.data(), array.size() * sizeof(T));
}

}  // namespace vyx::test
