// Roots of unity for the transforms, read from a quarter-wave sine table.
//
// Every value is exactly plus or minus one entry of a quarter-wave table S of sine order s,
// S[m] = sin(2 pi m / 2^s) for m = 0 to 2^s / 4: a table of order s serves every power-of-two
// length up to 2^s. Up to 1024 points the table is the stored one; above, it is computed at init.
#pragma once

#include <cstdint>

#include "simd/ops.h"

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

// root() of a vector of angles, each given in table units, t = a * stride for 0 <= t < 2^order:
// the same entries with the same signs. With Q = 2^order / 4, the quadrant h of t is the one
// of (hQ, (h + 1)Q], h = 0 for t = 0, and r = t - hQ lies in [0, Q]; the root is
//   h = 0  ( S[Q - r], -S[r])      h = 1  (-S[r], -S[Q - r])
//   h = 2  (-S[Q - r],  S[r])      h = 3  ( S[r],  S[Q - r])
// so the cosine is negated for h = 1 and 2 (bit 0 of h ^ h / 2), the sine for h = 0 and 1.
template <class T>
struct RootVector {
  simd::Vec<T> c, s;
};
template <class T>
RootVector<T> roots(SineTable<T> table, simd::Vec<simd::SignedOf<T>> angle) {
  using I = simd::SignedOf<T>;
  constexpr int kSignBit = 8 * sizeof(T) - 1;
  const int quarterBits = table.order - 2;
  const simd::Vec<I> one = simd::broadcast<I>(1);
  const simd::Vec<I> h = simd::shiftRight(simd::max(angle - one, simd::zero<I>()),
                                          static_cast<std::uint64_t>(quarterBits));
  const simd::Vec<I> r = angle - simd::shiftLeft(h, static_cast<std::uint64_t>(quarterBits));
  const simd::Vec<I> rest = simd::broadcast<I>(I{1} << quarterBits) - r;
  const simd::Mask<I> odd = simd::testAny(h, one);
  const simd::Vec<I> half = simd::shiftRight(h, 1);
  const simd::Vec<T> cosineSign = simd::bitCast<T>(simd::shiftLeft(h ^ half, kSignBit));
  const simd::Vec<T> sineSign = simd::bitCast<T>(simd::shiftLeft(~half, kSignBit));
  return {simd::gather(table.values, simd::select(odd, r, rest)) ^ cosineSign,
          simd::gather(table.values, simd::select(odd, rest, r)) ^ sineSign};
}

}  // namespace vyx::radix
