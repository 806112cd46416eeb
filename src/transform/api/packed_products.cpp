// Bin-by-bin products of two half spectra in the Pack or Perm layout: the spectrum of a
// circular convolution (MulPack, MulPerm) or correlation (MulPackConj), without unpacking.
#include <concepts>
#include <cstdint>

#include "frame/checks.h"
#include "simd/loop.h"
#include "transform/real/packed_layout.h"
#include "vyxs/transform.h"

namespace vyx::transform {
namespace {

enum class Product { plain, conjugateSecond };

// Over pairs: a * b, or a * conj(b). Each product rounded, then each sum: no fused step.
//   a * b        (a.re b.re - a.im b.im, a.re b.im + a.im b.re)
//   a * conj b   (a.re b.re + a.im b.im, a.im b.re - a.re b.im)
template <Product kProduct, std::floating_point T>
inline simd::Vec<T> pairProduct(simd::Vec<T> a, simd::Vec<T> b) {
  const simd::Vec<T> byReal = simd::duplicateReal(b) * a;
  const simd::Vec<T> byImag = simd::duplicateImag(b) * simd::swapRealImag(a);
  if constexpr (kProduct == Product::plain)
    return simd::subAddAlternate(byReal, byImag);
  else
    return simd::subAddAlternate(byReal, -byImag);
}

// dst = a x b bin by bin (a x conj b for conjugateSecond), in the given layout. Any of the
// three arrays may be the same: each pair is read whole before its result is stored.
template <Product kProduct, std::floating_point T>
VyxStatus multiplyPacked(Packed format, const T* a, const T* b, T* dst, int len) {
  if (const VyxStatus s = checkArrays(len, a, b, dst); s != vyxStsOk) return s;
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
  return multiplyPacked<Product::plain>(Packed::pack, pSrc1, pSrc2, pDst, len);
}
VyxStatus vyxsMulPack_64f(const Vyx64f* pSrc1, const Vyx64f* pSrc2, Vyx64f* pDst, int len) {
  return multiplyPacked<Product::plain>(Packed::pack, pSrc1, pSrc2, pDst, len);
}
VyxStatus vyxsMulPack_32f_I(const Vyx32f* pSrc, Vyx32f* pSrcDst, int len) {
  return multiplyPacked<Product::plain>(Packed::pack, pSrcDst, pSrc, pSrcDst, len);
}
VyxStatus vyxsMulPack_64f_I(const Vyx64f* pSrc, Vyx64f* pSrcDst, int len) {
  return multiplyPacked<Product::plain>(Packed::pack, pSrcDst, pSrc, pSrcDst, len);
}
VyxStatus vyxsMulPackConj_32f_I(const Vyx32f* pSrc, Vyx32f* pSrcDst, int len) {
  return multiplyPacked<Product::conjugateSecond>(Packed::pack, pSrc, pSrcDst, pSrcDst, len);
}
VyxStatus vyxsMulPackConj_64f_I(const Vyx64f* pSrc, Vyx64f* pSrcDst, int len) {
  return multiplyPacked<Product::conjugateSecond>(Packed::pack, pSrc, pSrcDst, pSrcDst, len);
}
VyxStatus vyxsMulPerm_32f(const Vyx32f* pSrc1, const Vyx32f* pSrc2, Vyx32f* pDst, int len) {
  return multiplyPacked<Product::plain>(Packed::perm, pSrc1, pSrc2, pDst, len);
}
VyxStatus vyxsMulPerm_64f(const Vyx64f* pSrc1, const Vyx64f* pSrc2, Vyx64f* pDst, int len) {
  return multiplyPacked<Product::plain>(Packed::perm, pSrc1, pSrc2, pDst, len);
}
VyxStatus vyxsMulPerm_32f_I(const Vyx32f* pSrc, Vyx32f* pSrcDst, int len) {
  return multiplyPacked<Product::plain>(Packed::perm, pSrcDst, pSrc, pSrcDst, len);
}
VyxStatus vyxsMulPerm_64f_I(const Vyx64f* pSrc, Vyx64f* pSrcDst, int len) {
  return multiplyPacked<Product::plain>(Packed::perm, pSrcDst, pSrc, pSrcDst, len);
}
