// The arithmetic that the vector math kernels are written in: every step rounds to nearest in
// the instruction itself and raises no flag, whatever the control register holds, so that a
// kernel's bits depend on its steps alone. Constants are bit patterns.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "simd/ops.h"

namespace vyx::elem {

template <class T>
using Vec = simd::Vec<T>;
template <class T>
using Mask = simd::Mask<T>;
template <class T>
using Bits = simd::UnsignedOf<T>;

inline constexpr auto kNearest = simd::Rounding::nearest;

// A step that subtracts a product or an addend that may carry a NaN takes fnma or fms, not fma
// of a negation: where two operands hold copies of one NaN, a negation gives them opposite
// signs, and which of them comes out is the compiler's choice of instruction form.
template <class T>
inline Vec<T> fma(Vec<T> a, Vec<T> b, Vec<T> c) {
  return simd::mulAddRounded<kNearest>(a, b, c);
}
// c - a b, rounded once: the fused step of -a, without the negation.
template <class T>
inline Vec<T> fnma(Vec<T> a, Vec<T> b, Vec<T> c) {
  return simd::negMulAddRounded<kNearest>(a, b, c);
}
// a b - c, rounded once: the fused step of -c, without the negation.
template <class T>
inline Vec<T> fms(Vec<T> a, Vec<T> b, Vec<T> c) {
  return simd::mulSubRounded<kNearest>(a, b, c);
}
template <class T>
inline Vec<T> mul(Vec<T> a, Vec<T> b) {
  return simd::mulRounded<kNearest>(a, b);
}
template <class T>
inline Vec<T> add(Vec<T> a, Vec<T> b) {
  return simd::addRounded<kNearest>(a, b);
}
template <class T>
inline Vec<T> sub(Vec<T> a, Vec<T> b) {
  return simd::subRounded<kNearest>(a, b);
}

// The float of a bit pattern, and a constant vector of it.
inline constexpr double f64(std::uint64_t bits) { return std::bit_cast<double>(bits); }
inline constexpr float f32(std::uint32_t bits) { return std::bit_cast<float>(bits); }
template <class T>
inline Vec<T> splat(T value) {
  return simd::broadcast(value);
}

template <class T>
inline Vec<Bits<T>> bitsOf(Vec<T> v) {
  return simd::bitCast<Bits<T>>(v);
}
template <class T>
inline Vec<T> fromBits(Vec<Bits<T>> v) {
  return simd::bitCast<T>(v);
}

// The sign bit of each lane alone, and v with that sign bit XORed in.
template <class T>
inline Vec<Bits<T>> signOf(Vec<T> v) {
  constexpr Bits<T> kSign = Bits<T>{1} << (sizeof(T) * 8 - 1);
  return bitsOf(v) & simd::broadcast(kSign);
}
template <class T>
inline Vec<T> flipSign(Vec<T> v, Vec<Bits<T>> sign) {
  return fromBits<T>(bitsOf(v) ^ sign);
}
// Bit 0 of each lane moved to the sign bit.
template <class T>
inline Vec<Bits<T>> lowBitToSign(Vec<Bits<T>> v) {
  return simd::shiftLeft(v, sizeof(T) * 8 - 1);
}

// c[0] + z (c[1] + z (c[2] + ...)), highest coefficient first in fused steps:
// p = fma(c[n-1], z, c[n-2]), then p = fma(p, z, c[k]) down to k = 0.
template <class T, std::size_t kN>
inline Vec<T> horner(Vec<T> z, const std::array<T, kN>& c) {
  static_assert(kN >= 2);
  Vec<T> p = fma(splat(c[kN - 1]), z, splat(c[kN - 2]));
  for (std::size_t k = kN - 2; k-- > 0;) p = fma(p, z, splat(c[k]));
  return p;
}

// Entry index mod 16 of a 16-entry table held in two registers.
template <class T>
inline Vec<T> lookup16(const T (&table)[16], Vec<Bits<T>> index) {
  static_assert(sizeof(T) == 8);
  return simd::permute2(simd::load(table), index, simd::load(table + 8));
}

}  // namespace vyx::elem
