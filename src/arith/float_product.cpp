// Squares and accumulated products of floating-point vectors. Each member's order of
// operations, fused or rounded step by step, is part of its result. Complex data stay
// interleaved: the pairs are duplicated and swapped instead of separated.
#include "frame/checks.h"
#include "frame/chunks.h"
#include "frame/components.h"
#include "vyxs/arith.h"

namespace vyx::arith {
namespace {

// (re, im)^2 = (re*re - im*im, re * (im + im)). The real part fuses re*re into the subtraction
// of the rounded im*im, or rounds all three steps where kFused is false.
// v is held in a register: folded into both duplications, it would be loaded twice.
template <bool kFused, class V>
V complexSquare(V v) {
  v = simd::opaque(v);
  const V re = simd::duplicateReal(v), im = simd::duplicateImag(v);
  const V real = kFused ? simd::mulSub(re, re, im * im) : re * re - im * im;
  return simd::select(simd::realLanes<typename V::ElementType>(), real, re * (im + im));
}

template <bool kFused, class F>
void complexSquares(const F* src, F* dst, std::int64_t count) {
  simd::transform<2>(
      dst, 2 * count, [](auto v) { return complexSquare<kFused>(v); }, src);
}

// Single precision complex squares round the real parts of the last len mod 16 elements step
// by step, the rest fused; in a 64-bit count that holds for each chunk of the 32-bit form.
VyxStatus squares32fc(const Vyx32fc* src, Vyx32fc* dst, std::int64_t len) {
  const std::int64_t blocks = len - len % 16;
  complexSquares<true>(components(src), components(dst), blocks);
  complexSquares<false>(components(src + blocks), components(dst + blocks), len - blocks);
  return vyxStsOk;
}

template <class C, class Count>
VyxStatus square(const C* src, C* dst, Count len) {
  if (const VyxStatus status = checkElementwise(len, src, dst); status != vyxStsOk) return status;
  if constexpr (std::is_same_v<C, Vyx32fc>) {
    if constexpr (std::is_same_v<Count, VyxLen64>) {
      return forEachChunk(len, kChunkElements<C>, [&](VyxLen64 offset, VyxLen64 count) {
        return squares32fc(src + offset, dst + offset, count);
      });
    } else {
      return squares32fc(src, dst, len);
    }
  } else if constexpr (kComplex<C>) {
    complexSquares<true>(components(src), components(dst), len);
  } else {
    simd::transform(
        dst, len, [](auto x) { return x * x; }, src);
  }
  return vyxStsOk;
}

// srcDst += src1 * src2: real, one fused step; complex, the accumulator enters the fused
// step with a.re and the cross term is added last: (fma(a.re, b, d)) -/+ a.im * swap(b).
template <class C>
VyxStatus addProduct(const C* first, const C* second, C* srcDst, int len) {
  if (const VyxStatus status = checkArrays(len, first, second, srcDst); status != vyxStsOk)
    return status;
  if constexpr (kComplex<C>) {
    simd::transform<2>(
        components(srcDst), 2 * static_cast<std::int64_t>(len),
        [](auto a, auto b, auto d) {
          // Each source loaded once, not once for each of its two shuffles.
          a = simd::opaque(a);
          b = simd::opaque(b);
          const auto fused = simd::mulAdd(simd::duplicateReal(a), b, d);
          return simd::subAddAlternate(fused, simd::duplicateImag(a) * simd::swapRealImag(b));
        },
        components(first), components(second), components(srcDst));
  } else {
    simd::transform(
        srcDst, len, [](auto a, auto b, auto d) { return simd::mulAdd(a, b, d); }, first, second,
        srcDst);
  }
  return vyxStsOk;
}

// s * v, complex, each product, sum and difference rounded: s.re * v -/+ s.im * swap(v).
// s is held in a register, loaded once for both of its duplications.
template <class V>
V productRounded(V s, V v, V vSwapped) {
  s = simd::opaque(s);
  return simd::subAddAlternate(simd::duplicateReal(s) * v, simd::duplicateImag(s) * vSwapped);
}

// srcDst += val * src, the product rounded before the sum. Double precision complex blocks
// of 8 elements fuse v * s.re into the cross term; the last len mod 8 elements do not.
template <class C>
VyxStatus addProductConstant(const C* src, C val, C* srcDst, int len) {
  if (const VyxStatus status = checkArrays(len, src, srcDst); status != vyxStsOk) return status;
  if constexpr (kComplex<C>) {
    const auto v = constantOf(val);
    const auto vSwapped = simd::pairConstant(val.im, val.re);
    auto rounded = [v, vSwapped](auto s, auto d) {
      return productRounded(s, v.vector, vSwapped.vector) + d;
    };
    const auto* s = components(src);
    auto* d = components(srcDst);
    std::int64_t blocks = 0;
    if constexpr (std::is_same_v<C, Vyx64fc>) {
      blocks = len - len % 8;
      simd::transform<2>(
          d, 2 * blocks,
          [v, vSwapped](auto x, auto acc) {
            x = simd::opaque(x);
            return simd::mulSubAddAlternate(v.vector, simd::duplicateReal(x),
                                            simd::duplicateImag(x) * vSwapped.vector) +
                   acc;
          },
          s, d);
    }
    simd::transform<2>(d + 2 * blocks, 2 * (len - blocks), rounded, s + 2 * blocks, d + 2 * blocks);
  } else {
    simd::transform(
        srcDst, len, [](auto x, auto v, auto acc) { return v * x + acc; }, src, simd::constant(val),
        srcDst);
  }
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::arith

using namespace vyx::arith;

VyxStatus vyxsSqr_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len) { return square(pSrc, pDst, len); }
VyxStatus vyxsSqr_32f_I(Vyx32f* pSrcDst, int len) { return square(pSrcDst, pSrcDst, len); }
VyxStatus vyxsSqr_32f_L(const Vyx32f* pSrc, Vyx32f* pDst, VyxLen64 len) {
  return square(pSrc, pDst, len);
}
VyxStatus vyxsSqr_32f_I_L(Vyx32f* pSrcDst, VyxLen64 len) { return square(pSrcDst, pSrcDst, len); }
VyxStatus vyxsSqr_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len) { return square(pSrc, pDst, len); }
VyxStatus vyxsSqr_64f_I(Vyx64f* pSrcDst, int len) { return square(pSrcDst, pSrcDst, len); }
VyxStatus vyxsSqr_64f_L(const Vyx64f* pSrc, Vyx64f* pDst, VyxLen64 len) {
  return square(pSrc, pDst, len);
}
VyxStatus vyxsSqr_64f_I_L(Vyx64f* pSrcDst, VyxLen64 len) { return square(pSrcDst, pSrcDst, len); }
VyxStatus vyxsSqr_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len) {
  return square(pSrc, pDst, len);
}
VyxStatus vyxsSqr_32fc_I(Vyx32fc* pSrcDst, int len) { return square(pSrcDst, pSrcDst, len); }
VyxStatus vyxsSqr_32fc_L(const Vyx32fc* pSrc, Vyx32fc* pDst, VyxLen64 len) {
  return square(pSrc, pDst, len);
}
VyxStatus vyxsSqr_32fc_I_L(Vyx32fc* pSrcDst, VyxLen64 len) { return square(pSrcDst, pSrcDst, len); }
VyxStatus vyxsSqr_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int len) {
  return square(pSrc, pDst, len);
}
VyxStatus vyxsSqr_64fc_I(Vyx64fc* pSrcDst, int len) { return square(pSrcDst, pSrcDst, len); }
VyxStatus vyxsSqr_64fc_L(const Vyx64fc* pSrc, Vyx64fc* pDst, VyxLen64 len) {
  return square(pSrc, pDst, len);
}
VyxStatus vyxsSqr_64fc_I_L(Vyx64fc* pSrcDst, VyxLen64 len) { return square(pSrcDst, pSrcDst, len); }
VyxStatus vyxsAddProduct_32f(const Vyx32f* pSrc1, const Vyx32f* pSrc2, Vyx32f* pSrcDst, int len) {
  return addProduct(pSrc1, pSrc2, pSrcDst, len);
}
VyxStatus vyxsAddProduct_64f(const Vyx64f* pSrc1, const Vyx64f* pSrc2, Vyx64f* pSrcDst, int len) {
  return addProduct(pSrc1, pSrc2, pSrcDst, len);
}
VyxStatus vyxsAddProduct_32fc(const Vyx32fc* pSrc1, const Vyx32fc* pSrc2, Vyx32fc* pSrcDst,
                              int len) {
  return addProduct(pSrc1, pSrc2, pSrcDst, len);
}
VyxStatus vyxsAddProduct_64fc(const Vyx64fc* pSrc1, const Vyx64fc* pSrc2, Vyx64fc* pSrcDst,
                              int len) {
  return addProduct(pSrc1, pSrc2, pSrcDst, len);
}
VyxStatus vyxsAddProductC_32f(const Vyx32f* pSrc, Vyx32f val, Vyx32f* pSrcDst, int len) {
  return addProductConstant(pSrc, val, pSrcDst, len);
}
VyxStatus vyxsAddProductC_64f(const Vyx64f* pSrc, Vyx64f val, Vyx64f* pSrcDst, int len) {
  return addProductConstant(pSrc, val, pSrcDst, len);
}
VyxStatus vyxsAddProductC_32fc(const Vyx32fc* pSrc, Vyx32fc val, Vyx32fc* pSrcDst, int len) {
  return addProductConstant(pSrc, val, pSrcDst, len);
}
VyxStatus vyxsAddProductC_64fc(const Vyx64fc* pSrc, Vyx64fc val, Vyx64fc* pSrcDst, int len) {
  return addProductConstant(pSrc, val, pSrcDst, len);
}
