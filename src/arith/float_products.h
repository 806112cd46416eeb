// Products of floating-point and complex vectors by a vector or a constant: the families
// behind Mul and MulC, which the divisions by a constant use as well.
#pragma once

#include "arith/complex_product.h"
#include "frame/byte_engine.h"
#include "frame/checks.h"
#include "frame/components.h"
#include "simd/loop.h"

namespace vyx::arith {

// dst = src1 * src2. Of two NaNs in a real product the second source's survives.
template <class E, std::integral Count>
inline VyxStatus multiply(const E* src1, const E* src2, E* dst, Count len) {
  if (const VyxStatus status = checkElementwise(len, src1, src2, dst); status != vyxStsOk)
    return status;
  // Each complex vector is loaded once and held in a register: folded into the shuffles of the
  // product, each source was read two or three times, a source across cache lines twice per read.
  if constexpr (kComplex<E>)
    simd::transform<2>(
        components(dst), static_cast<std::int64_t>(len) * kComponents<E>,
        [](auto a, auto b) { return complexProduct(simd::opaque(a), simd::opaque(b)); },
        components(src1), components(src2));
  else
    simd::transform(
        dst, len, [](auto a, auto b) { return simd::mulOrdered(b, a); }, src1, src2);
  return vyxStsOk;
}

// dst = val * src. A real constant 1 copies the bits (in place it touches nothing), a real
// constant 0 writes +0.0 over anything, NaNs too; complex constants take no shortcut.
template <class E, std::integral Count>
inline VyxStatus multiplyByConstant(const E* src, E val, E* dst, Count len) {
  if (const VyxStatus status = checkArrays(len, src, dst); status != vyxStsOk) return status;
  const std::int64_t bytes = static_cast<std::int64_t>(len) * static_cast<std::int64_t>(sizeof(E));
  if constexpr (kComplex<E>) {
    // Each source vector held in a register, as in the product of two arrays.
    const auto factor = complexFactor(val.re, val.im);
    simd::transform<2>(
        components(dst), static_cast<std::int64_t>(len) * kComponents<E>,
        [factor](auto x) { return complexProduct(factor, simd::opaque(x)); }, components(src));
  } else {
    if (val == E(1)) {
      if (src != dst) ownsMove_8u(src, dst, bytes);
      return vyxStsOk;
    }
    if (val == E(0)) {
      ownsZeroFill_8u(dst, bytes);
      return vyxStsOk;
    }
    const simd::Vec<E> factor = simd::broadcast(val);
    simd::transform(
        dst, len, [factor](auto x) { return simd::mulOrdered(factor, x); }, src);
  }
  return vyxStsOk;
}

}  // namespace vyx::arith
