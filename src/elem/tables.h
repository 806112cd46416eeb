// Table lookups of the vector math kernels: a table of bit patterns of one or two registers,
// read by a lane permute at the low bits of an index; no gather.
#pragma once

#include <array>
#include <cstddef>

#include "elem/vector_math.h"

namespace vyx::elem {

template <class T, std::size_t kN>
inline Vec<T> tableRegister(const std::array<Bits<T>, kN>& table, std::size_t first) {
  return simd::bitCast<T>(simd::load(table.data() + first));
}

// Entry (index mod lanes) of a table of one register.
template <class T, std::size_t kN>
inline Vec<T> lookupIn(const std::array<Bits<T>, kN>& table, Vec<Bits<T>> index) {
  static_assert(kN == simd::kLanes<T>);
  return simd::permute(tableRegister<T>(table, 0), index);
}

// Entry (index mod 2 lanes) of a table of two registers, counted from entry first.
template <class T, std::size_t kN>
inline Vec<T> lookupIn2(const std::array<Bits<T>, kN>& table, Vec<Bits<T>> index,
                        std::size_t first = 0) {
  static_assert(kN >= 2 * simd::kLanes<T>);
  return simd::permute2(tableRegister<T>(table, first), index,
                        tableRegister<T>(table, first + simd::kLanes<T>));
}

}  // namespace vyx::elem
