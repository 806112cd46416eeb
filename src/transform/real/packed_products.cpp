// Bin-by-bin products of two half spectra in the Pack or Perm layout: the spectrum of a
// circular convolution (MulPack, MulPerm) or correlation (MulPackConj), without unpacking.
#include <concepts>
#include <cstdint>
#include <utility>

#include "arith/complex_product.h"
#include "frame/checks.h"
#include "simd/loop.h"
#include "transform/radix/packed_layout.h"
#include "vyxs/transform.h"

namespace vyx::transform {
namespace {

enum class Product { perm, pack, packConjugate };

// Over pairs: a x b, or a x conj(b). Perm rounds each product and then each sum:
//   (a.re b.re - a.im b.im, a.re b.im + a.im b.re);
// Pack forms each part from one rounded product and one fused step, as every complex product of
// the library does.
template <Product kProduct, std::floating_point T>
inline simd::Vec<T> pairProduct(simd::Vec<T> a, simd::Vec<T> b) {
  if constexpr (kProduct == Product::perm) {
    const simd::Vec<T> byReal = simd::duplicateReal(b) * a;
    const simd::Vec<T> byImag = simd::duplicateImag(b) * simd::swapRealImag(a);
    return simd::subAddAlternate(byReal, byImag);
  } else if constexpr (kProduct == Product::pack) {
    return arith::complexProduct(a, b);
  } else {
    return arith::complexProduct(a, b ^ simd::pairConstant(T(0), T(-0.0)).vector);
  }
}

// dst = a x b bin by bin (a x conj b for packConjugate), in the given layout. Any of the three
// arrays may be the same: each pair is read whole before its result is stored. A destination
// that is the second operand makes it the first, as the in-place form has it.
template <Product kProduct, std::floating_point T>
VyxStatus multiplyPacked(Packed format, const T* a, const T* b, T* dst, int len) {
  if (const VyxStatus s = checkArrays(len, a, b, dst); s != vyxStsOk) return s;
  if (dst == b && kProduct != Product::packConjugate) std::swap(a, b);
  const PackedLayout layout = packedLayout(format, len);
  dst[0] = a[0] * b[0];
  if (layout.nyquist >= 0) dst[layout.nyquist] = a[layout.nyquist] * b[layout.nyquist];
  const std::int64_t first = layout.firstPair;
  simd::transform<2>(
      dst + first, 2 * layout.pairs,
      [](simd::Vec<T> x, simd::Vec<T> y) { return pairProduct<kProduct>(x, y); }, a + first,
      b + first);
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::transform

using vyx::transform::multiplyPacked;
using vyx::transform::Packed;
using vyx::transform::Product;

VyxStatus vyxsMulPack_32f(const Vyx32f* pSrc1, const Vyx32f* pSrc2, Vyx32f* pDst, int len) {
  return multiplyPacked<Product::pack>(Packed::pack, pSrc1, pSrc2, pDst, len);
}
VyxStatus vyxsMulPack_64f(const Vyx64f* pSrc1, const Vyx64f* pSrc2, Vyx64f* pDst, int len) {
  return multiplyPacked<Product::pack>(Packed::pack, pSrc1, pSrc2, pDst, len);
}
VyxStatus vyxsMulPack_32f_I(const Vyx32f* pSrc, Vyx32f* pSrcDst, int len) {
  return multiplyPacked<Product::pack>(Packed::pack, pSrcDst, pSrc, pSrcDst, len);
}
VyxStatus vyxsMulPack_64f_I(const Vyx64f* pSrc, Vyx64f* pSrcDst, int len) {
  return multiplyPacked<Product::pack>(Packed::pack, pSrcDst, pSrc, pSrcDst, len);
}
VyxStatus vyxsMulPackConj_32f_I(const Vyx32f* pSrc, Vyx32f* pSrcDst, int len) {
  return multiplyPacked<Product::packConjugate>(Packed::pack, pSrc, pSrcDst, pSrcDst, len);
}
VyxStatus vyxsMulPackConj_64f_I(const Vyx64f* pSrc, Vyx64f* pSrcDst, int len) {
  return multiplyPacked<Product::packConjugate>(Packed::pack, pSrc, pSrcDst, pSrcDst, len);
}
VyxStatus vyxsMulPerm_32f(const Vyx32f* pSrc1, const Vyx32f* pSrc2, Vyx32f* pDst, int len) {
  return multiplyPacked<Product::perm>(Packed::perm, pSrc1, pSrc2, pDst, len);
}
VyxStatus vyxsMulPerm_64f(const Vyx64f* pSrc1, const Vyx64f* pSrc2, Vyx64f* pDst, int len) {
  return multiplyPacked<Product::perm>(Packed::perm, pSrc1, pSrc2, pDst, len);
}
VyxStatus vyxsMulPerm_32f_I(const Vyx32f* pSrc, Vyx32f* pSrcDst, int len) {
  return multiplyPacked<Product::perm>(Packed::perm, pSrcDst, pSrc, pSrcDst, len);
}
VyxStatus vyxsMulPerm_64f_I(const Vyx64f* pSrc, Vyx64f* pSrcDst, int len) {
  return multiplyPacked<Product::perm>(Packed::perm, pSrcDst, pSrc, pSrcDst, len);
}
