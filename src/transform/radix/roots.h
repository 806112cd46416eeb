// Roots of unity for the transforms, read from a quarter-wave sine table.
//
// Every value is exactly plus or minus one entry of a quarter-wave table S of sine order s,
// S[m] = sin(2 pi m / 2^s) for m = 0 to 2^s / 4: a table of order s serves every power-of-two
// length up to 2^s. Up to 1024 points the table is the stored one; above, it is computed at init.
#pragma once

#include <cstdint>

namespace vyx::radix {

template <class T>
struct SineTable {
  const T* values;
  int order;
};

// The stored table of order 10, or one of the given order built at values (2^order / 4 + 1
// entries) for orders above 10. Angles are the index times 2 pi / N in double precision,
// rounded to T; the first eighth takes their sines, the second the cosines of the complementary
// angles, so that every argument lies in [0, pi/4], each by the most accurate variant of the
// vector math layer.
template <class T>
SineTable<T> quarterSineTable(int order, T* values);

// exp(-2 pi i a / length) as (cos, -sin), by the four quarters of the circle.
template <class T>
struct Root {
  T c, s;
};
template <class T>
constexpr Root<T> root(SineTable<T> table, std::int64_t a, std::int64_t length) {
  const std::int64_t q = length / 4;
  const std::int64_t stride = (std::int64_t{1} << table.order) / length;
  const T* s = table.values;
  if (a <= q) return {s[(q - a) * stride], -s[a * stride]};
  if (a <= 2 * q) return {-s[(a - q) * stride], -s[(2 * q - a) * stride]};
  if (a <= 3 * q) return {-s[(3 * q - a) * stride], s[(a - 2 * q) * stride]};
  return {s[(a - 3 * q) * stride], s[(4 * q - a) * stride]};
}

}  // namespace vyx::radix
