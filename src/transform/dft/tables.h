// The tables of an any-length plan, built while it is initialised:
//
//   twiddleTable   n roots W_n^k = exp(-2 pi i k / n) = (cos, -sin), k = 0..n-1, interleaved.
//                  Only about an eighth (4 | n), a quarter (n = 2 mod 4) or a half (n odd) of
//                  the entries cost a cos and a sin in double precision; the others are exact
//                  copies with signs changed, so T[n - k] is exactly conj T[k], T[n/2] is
//                  exactly (-1, -0) and T[n/4] exactly (+0, -1).
//   radixTable     for a radix r: r roots copied from a twiddle table, 2r indices 2 (i mod r),
//                  and the r x r matrix W_r^(i j) computed afresh from the unreduced product i j.
//
// Both build at the buffer rounded up to 64 bytes and return the byte just past the table.
#pragma once

#include <concepts>
#include <cstdint>

#include "frame/memory_cursor.h"

namespace vyx::dft {

// Bytes of a complex element.
template <std::floating_point T>
inline constexpr std::int64_t kPairBytes = 2 * static_cast<std::int64_t>(sizeof(T));

// Bytes of an n-entry twiddle table and of the table of radix r, rounded up to 64.
template <std::floating_point T>
constexpr std::int64_t twiddleTableBytes(std::int64_t n) {
  return round64(2 * static_cast<std::int64_t>(sizeof(T)) * n);
}
template <std::floating_point T>
constexpr std::int64_t radixTableBytes(std::int64_t r) {
  return sizeof(T) == 4 ? round64(8 * r * (r + 2)) : round64(r * (16 * r + 24));
}

template <std::floating_point T>
std::uint8_t* twiddleTable(std::int64_t n, std::uint8_t* buffer);

template <std::floating_point T>
std::uint8_t* radixTable(std::int64_t r, const T* twiddles, std::int64_t twiddleCount,
                         std::uint8_t* buffer);

}  // namespace vyx::dft
