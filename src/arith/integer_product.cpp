// Products of integer vectors, by a vector or by a constant, real and complex: the exact
// product, then the scaler. Only the 32-bit vector product rounds its scaled products through
// double precision, and the 64-bit product by a constant forms 128-bit products one by one.
#include "arith/integer_product.h"

#include <bit>
#include <cmath>

#include "frame/checks.h"
#include "frame/components.h"
#include "frame/integer_scale.h"
#include "frame/lanes.h"
#include "vyxs/arith.h"

namespace vyx::arith {
namespace {

using simd::Vec;

struct Times {
  template <class V>
  V operator()(V a, V b) const {
    return a * b;
  }
};

// The signed lane twice as wide as a component: it holds any product of two components and
// any complex product but one.
template <std::integral T>
using ProductLane = simd::SignedOf<simd::Wider<T>>;

// Signed 16-bit products p = hi * 2^16 + lo scaled by 2^-shift (0 <= shift <= 15), rounded
// half to even and saturated, without widening: q = p >> shift is formed from the two halves,
// and it fits 16 bits exactly when hi = p >> 16 lies within [-2^(shift-1), 2^(shift-1)).
struct HalvesScaler {
  explicit HalvesScaler(int scaleFactor)
      : shift(static_cast<unsigned>(scaleFactor)),
        lowBits(simd::broadcast(static_cast<Vyx16u>((1U << shift) - 1))),
        half(simd::broadcast(static_cast<Vyx16u>((1U << shift) >> 1))),
        one(simd::broadcast(Vyx16u{1})),
        span(simd::broadcast(static_cast<Vyx16u>(1U << shift))) {}

  Vec<Vyx16s> operator()(Vec<Vyx16s> a, Vec<Vyx16s> b) const {
    const Vec<Vyx16s> hi = simd::mulHigh(a, b);
    const Vec<Vyx16u> lo = simd::bitCast<Vyx16u>(a * b);
    const Vec<Vyx16s> saturated = simd::shiftRight(hi, 15) ^ simd::broadcast(Vyx16s{0x7FFF});
    if (shift == 0) {
      const Vec<Vyx16s> low = simd::bitCast<Vyx16s>(lo);
      return simd::select(simd::equal(hi, simd::shiftRight(low, 15)), low, saturated);
    }
    const Vec<Vyx16s> q = simd::bitCast<Vyx16s>(
        simd::shiftRight(lo, shift) | simd::bitCast<Vyx16u>(simd::shiftLeft(hi, 16 - shift)));
    // Up where the remainder exceeds one half less the lowest bit of q: ties to even.
    const Vec<Vyx16u> threshold = half - (simd::bitCast<Vyx16u>(q) & one);
    const auto up = simd::maskOf<Vyx16s>(simd::greater(lo & lowBits, threshold).bits);
    const Vec<Vyx16s> rounded =
        simd::select(up, simd::addSaturated(q, simd::bitCast<Vyx16s>(one)), q);
    // hi within [-2^(shift-1), 2^(shift-1)): one unsigned comparison of hi + 2^(shift-1).
    const auto fits = simd::maskOf<Vyx16s>(simd::less(simd::bitCast<Vyx16u>(hi) + half, span).bits);
    return simd::select(fits, rounded, saturated);
  }

  unsigned shift;
  Vec<Vyx16u> lowBits, half, one, span;
};

// dst[i] = sat(rhe(a[i] * b[i] * 2^-scaleFactor)) over count components; each source an array
// or a constant. Lane holds the exact product; unsigned 8- and 16-bit products fill their lane.
template <std::integral T, std::integral Lane, class A, class B>
void scaledProduct(T* dst, std::int64_t count, int scaleFactor, A a, B b) {
  if constexpr (std::is_same_v<T, Vyx16s>) {
    if (scaleFactor >= 0 && scaleFactor <= 15) {
      const HalvesScaler scale(scaleFactor);
      simd::transform(dst, count, scale, a, b);
      return;
    }
  }
  withScaler<T, Lane>(scaleFactor, [&](auto scale) {
    simd::transform(
        dst, count, [scale](auto x, auto y) { return scaleWidened(scale, Times{}, x, y); }, a, b);
  });
}

template <std::integral T>
using ExactLane = std::conditional_t<std::is_unsigned_v<T>, simd::Wider<T>, ProductLane<T>>;

// The complex product of interleaved integer pairs, each pair one lane of twice the width:
// re = a.re * b.re - a.im * b.im and im = a.re * b.im + a.im * b.re, exact in that lane, but
// for im = 2^(2w - 1), reached only when all four parts are the minimum, which becomes the
// lane's maximum; no scaled or saturated result changes by it. Each part is then scaled and
// saturated to the component type.
template <class Scaler, std::integral C>
VYX_INLINE_STEP inline Vec<C> scaledComplexProduct(const Scaler& scale, Vec<C> a, Vec<C> b) {
  using W = ProductLane<C>;
  using Limits = std::numeric_limits<C>;
  constexpr unsigned kHalf = 8 * sizeof(C);
  const Vec<W> wa = simd::bitCast<W>(a), wb = simd::bitCast<W>(b);
  auto real = [](Vec<W> v) { return simd::shiftRight(simd::shiftLeft(v, kHalf), kHalf); };
  auto imag = [](Vec<W> v) { return simd::shiftRight(v, kHalf); };
  auto product = [](Vec<W> x, Vec<W> y) {
    if constexpr (sizeof(W) == 8)
      return simd::mulEven(simd::bitCast<std::int32_t>(x), simd::bitCast<std::int32_t>(y));
    else
      return x * y;
  };
  const Vec<W> ar = real(wa), ai = imag(wa), br = real(wb), bi = imag(wb);
  const Vec<W> re = product(ar, br) - product(ai, bi);
  Vec<W> im = product(ar, bi) + product(ai, br);
  const Vec<W> lowest = simd::broadcast(std::numeric_limits<W>::min());
  im = simd::select(simd::equal(im, lowest), simd::broadcast(std::numeric_limits<W>::max()), im);
  const Vec<W> top = simd::broadcast(W{Limits::max()}), bottom = simd::broadcast(W{Limits::min()});
  auto saturated = [&](Vec<W> x) { return simd::max(simd::min(scale(x), top), bottom); };
  const Vec<W> lowBits = simd::broadcast(static_cast<W>((W{1} << kHalf) - 1));
  return simd::bitCast<C>(simd::shiftLeft(saturated(im), kHalf) | (saturated(re) & lowBits));
}

template <std::integral C, class A, class B>
void scaledComplexProducts(C* dst, std::int64_t count, int scaleFactor, A a, B b) {
  withScaler<C, ProductLane<C>>(scaleFactor, [&](auto scale) {
    simd::transform<2>(
        dst, count,
        [scale](auto x, auto y) VYX_INLINE_STEP { return scaledComplexProduct(scale, x, y); }, a,
        b);
  });
}

// Every integer product of two vectors but the 32-bit real one.
template <class E, std::integral Count>
VyxStatus multiplyScaled(const E* src1, const E* src2, E* dst, Count len, int scaleFactor) {
  if (const VyxStatus status = checkArrays(len, src1, src2, dst); status != vyxStsOk) return status;
  const std::int64_t count = kComponents<E> * static_cast<std::int64_t>(len);
  if constexpr (kComplex<E>)
    scaledComplexProducts(components(dst), count, scaleFactor, components(src1), components(src2));
  else
    scaledProduct<E, ExactLane<E>>(dst, count, scaleFactor, src1, src2);
  return vyxStsOk;
}

template <class E, std::integral Count>
VyxStatus multiplyByConstantScaled(const E* src, E val, E* dst, Count len, int scaleFactor) {
  if (const VyxStatus status = checkArrays(len, src, dst); status != vyxStsOk) return status;
  const std::int64_t count = kComponents<E> * static_cast<std::int64_t>(len);
  if constexpr (kComplex<E>)
    scaledComplexProducts(components(dst), count, scaleFactor, components(src), constantOf(val));
  else
    scaledProduct<E, ExactLane<E>>(dst, count, scaleFactor, src, constantOf(val));
  return vyxStsOk;
}

// Unsigned by signed 16-bit elements into signed 16-bit results.
VyxStatus multiplyMixedSigns(const Vyx16u* src1, const Vyx16s* src2, Vyx16s* dst, int len,
                             int scaleFactor) {
  if (const VyxStatus status = checkArrays(len, src1, src2, dst); status != vyxStsOk) return status;
  withScaler<Vyx16s, std::int32_t>(scaleFactor, [&](auto scale) {
    simd::transform(
        dst, len,
        [scale](Vec<Vyx16s> x, Vec<Vyx16s> y) {
          return scaleWidened(scale, Times{}, simd::bitCast<Vyx16u>(x), y);
        },
        reinterpret_cast<const Vyx16s*>(src1), src2);
  });
  return vyxStsOk;
}

// Exact products into elements twice as wide: scaled and saturated (16s to 32s) or as they are
// (8u to 16u).
template <std::integral S, std::integral D>
VyxStatus multiplyWidening(const S* src1, const S* src2, D* dst, int len, int scaleFactor) {
  if (const VyxStatus status = checkArrays(len, src1, src2, dst); status != vyxStsOk) return status;
  withScaler<D, D>(scaleFactor, [&](auto scale) {
    simd::transform(
        dst, len,
        [scale](Vec<S> x, Vec<S> y) { return scale(simd::widenLower(x) * simd::widenLower(y)); },
        simd::narrow(src1), simd::narrow(src2));
  });
  return vyxStsOk;
}

// 32-bit products scaled by 2^-scaleFactor > 0 in double precision: (a * 2^-scaleFactor) * b,
// rounded once, then rounded to an integer, ties to even, whatever the caller's rounding. This
// departs from the exact rule by one for some products above 2^53. Other scale factors are
// exact.
VyxStatus multiply32s(const Vyx32s* src1, const Vyx32s* src2, Vyx32s* dst, int len,
                      int scaleFactor) {
  if (const VyxStatus status = checkArrays(len, src1, src2, dst); status != vyxStsOk) return status;
  if (scaleFactor <= 0 || scaleFactor > 62) {
    scaledProduct<Vyx32s, std::int64_t>(dst, len, scaleFactor, src1, src2);
    return vyxStsOk;
  }
  constexpr auto kNearest = simd::Rounding::nearest;
  const Vec<double> power = simd::broadcast(std::ldexp(1.0, -scaleFactor));
  const Vec<double> top = simd::broadcast(2147483647.0), bottom = simd::broadcast(-2147483648.0);
  auto half = [&](Vec<std::int64_t> a, Vec<std::int64_t> b) {
    const Vec<double> scaled =
        simd::mulRounded<kNearest>(simd::convertTo<double, kNearest>(a), power);
    const Vec<double> p = simd::mulRounded<kNearest>(scaled, simd::convertTo<double, kNearest>(b));
    return simd::convertTo<std::int64_t, kNearest>(simd::max(simd::min(p, top), bottom));
  };
  simd::transform(
      dst, len,
      [&](Vec<Vyx32s> a, Vec<Vyx32s> b) {
        return simd::narrowSaturated<Vyx32s>(half(simd::widenLower(a), simd::widenLower(b)),
                                             half(simd::widenUpper(a), simd::widenUpper(b)));
      },
      src1, src2);
  return vyxStsOk;
}

VyxStatus multiply64s(Vyx64s val, Vyx64s* srcDst, unsigned len, int scaleFactor) {
  if (srcDst == nullptr) return vyxStsNullPointer;
  if (len == 0) return vyxStsBadSize;
  scaleProducts64(srcDst, len, val, scaleFactor);
  return vyxStsOk;
}

// The split of a double constant into an integer of at most 53 bits and a power of two, which
// joins the scale factor: val = integer * 2^(adjusted - scaleFactor) exactly. A NaN counts as
// negative, an infinity as 2^1024. The adjusted factor is formed in 64 bits: it lies outside
// the int range where scaleFactor is near either end.
VyxStatus multiply64sByDouble(Vyx64f val, Vyx64s* srcDst, unsigned len, int scaleFactor) {
  if (srcDst == nullptr) return vyxStsNullPointer;
  if (len == 0) return vyxStsBadSize;
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(val);
  const std::int64_t exponent = static_cast<std::int64_t>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t magnitude = exponent != 0 ? fraction | (std::uint64_t{1} << 52) : fraction;
  const std::int64_t integer =
      val > 0 ? static_cast<std::int64_t>(magnitude) : -static_cast<std::int64_t>(magnitude);
  scaleProducts64(srcDst, len, integer,
                  std::int64_t{scaleFactor} + 1075 - std::max<std::int64_t>(exponent, 1));
  return vyxStsOk;
}

}  // namespace

// x * val * 2^-scaleFactor for each element, rounded half to even on the 128-bit product and
// saturated. The scale factor is 64-bit, so that callers can fold powers of two into it.
// The elements are read and written through bytes: the array may lie at any address.
void scaleProducts64(std::int64_t* data, std::int64_t len, std::int64_t val,
                     std::int64_t scaleFactor) {
  __extension__ typedef unsigned __int128 U128;
  constexpr std::uint64_t kMax = std::numeric_limits<std::int64_t>::max();
  if (val == 0 || scaleFactor > 126) {
    for (std::int64_t i = 0; i < len; ++i) setElementAt(data, i, std::int64_t{0});
    return;
  }
  const std::uint64_t v =
      val < 0 ? 0 - static_cast<std::uint64_t>(val) : static_cast<std::uint64_t>(val);
  for (std::int64_t i = 0; i < len; ++i) {
    const std::int64_t x = elementAt(data, i);
    if (x == 0) continue;
    const bool negative = (x < 0) != (val < 0);
    const std::uint64_t a =
        x < 0 ? 0 - static_cast<std::uint64_t>(x) : static_cast<std::uint64_t>(x);
    const U128 product = U128{a} * v;
    U128 magnitude;
    if (scaleFactor <= 0) {
      const std::int64_t shift = -scaleFactor;
      magnitude =
          (shift >= 64 || (product >> (127 - shift)) != 0) ? U128{kMax} + 2 : product << shift;
    } else {
      const unsigned s = static_cast<unsigned>(scaleFactor);
      const U128 quotient = product >> s;
      const U128 remainder = product & ((U128{1} << s) - 1);
      const U128 half = U128{1} << (s - 1);
      magnitude = quotient + ((remainder > half || (remainder == half && (quotient & 1))) ? 1 : 0);
    }
    // 2^63 fits only with a negative sign.
    const std::int64_t result =
        magnitude > U128{kMax} + (negative ? 1 : 0)
            ? (negative ? std::numeric_limits<std::int64_t>::min()
                        : std::numeric_limits<std::int64_t>::max())
        : negative ? static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(magnitude))
                   : static_cast<std::int64_t>(magnitude);
    setElementAt(data, i, result);
  }
}

}  // namespace vyx::arith

using namespace vyx::arith;

// clang-format off
VyxStatus vyxsMulC_16s_Sfs(const Vyx16s* pSrc, Vyx16s val, Vyx16s* pDst, int len, int scaleFactor) { return multiplyByConstantScaled(pSrc, val, pDst, len, scaleFactor); }
VyxStatus vyxsMulC_16s_ISfs(Vyx16s val, Vyx16s* pSrcDst, int len, int scaleFactor) { return multiplyByConstantScaled(pSrcDst, val, pSrcDst, len, scaleFactor); }
VyxStatus vyxsMulC_16s_I(Vyx16s val, Vyx16s* pSrcDst, int len) { return multiplyByConstantScaled(pSrcDst, val, pSrcDst, len, 0); }
VyxStatus vyxsMulC_8u_Sfs(const Vyx8u* pSrc, Vyx8u val, Vyx8u* pDst, int len, int scaleFactor) { return multiplyByConstantScaled(pSrc, val, pDst, len, scaleFactor); }
VyxStatus vyxsMulC_8u_ISfs(Vyx8u val, Vyx8u* pSrcDst, int len, int scaleFactor) { return multiplyByConstantScaled(pSrcDst, val, pSrcDst, len, scaleFactor); }
VyxStatus vyxsMulC_16u_Sfs(const Vyx16u* pSrc, Vyx16u val, Vyx16u* pDst, int len, int scaleFactor) { return multiplyByConstantScaled(pSrc, val, pDst, len, scaleFactor); }
VyxStatus vyxsMulC_16u_ISfs(Vyx16u val, Vyx16u* pSrcDst, int len, int scaleFactor) { return multiplyByConstantScaled(pSrcDst, val, pSrcDst, len, scaleFactor); }
VyxStatus vyxsMulC_16sc_Sfs(const Vyx16sc* pSrc, Vyx16sc val, Vyx16sc* pDst, int len, int scaleFactor) { return multiplyByConstantScaled(pSrc, val, pDst, len, scaleFactor); }
VyxStatus vyxsMulC_16sc_ISfs(Vyx16sc val, Vyx16sc* pSrcDst, int len, int scaleFactor) { return multiplyByConstantScaled(pSrcDst, val, pSrcDst, len, scaleFactor); }
VyxStatus vyxsMulC_32s_Sfs(const Vyx32s* pSrc, Vyx32s val, Vyx32s* pDst, int len, int scaleFactor) { return multiplyByConstantScaled(pSrc, val, pDst, len, scaleFactor); }
VyxStatus vyxsMulC_32s_ISfs(Vyx32s val, Vyx32s* pSrcDst, int len, int scaleFactor) { return multiplyByConstantScaled(pSrcDst, val, pSrcDst, len, scaleFactor); }
VyxStatus vyxsMulC_32s_Sfs_L(const Vyx32s* pSrc, Vyx32s val, Vyx32s* pDst, VyxLen64 len, int scaleFactor) { return multiplyByConstantScaled(pSrc, val, pDst, len, scaleFactor); }
VyxStatus vyxsMulC_32s_ISfs_L(Vyx32s val, Vyx32s* pSrcDst, VyxLen64 len, int scaleFactor) { return multiplyByConstantScaled(pSrcDst, val, pSrcDst, len, scaleFactor); }
VyxStatus vyxsMulC_32sc_Sfs(const Vyx32sc* pSrc, Vyx32sc val, Vyx32sc* pDst, int len, int scaleFactor) { return multiplyByConstantScaled(pSrc, val, pDst, len, scaleFactor); }
VyxStatus vyxsMulC_32sc_ISfs(Vyx32sc val, Vyx32sc* pSrcDst, int len, int scaleFactor) { return multiplyByConstantScaled(pSrcDst, val, pSrcDst, len, scaleFactor); }
VyxStatus vyxsMulC_64s_ISfs(Vyx64s val, Vyx64s* pSrcDst, Vyx32u len, int scaleFactor) { return multiply64s(val, pSrcDst, len, scaleFactor); }
VyxStatus vyxsMulC_64f64s_ISfs(Vyx64f val, Vyx64s* pSrcDst, Vyx32u len, int scaleFactor) { return multiply64sByDouble(val, pSrcDst, len, scaleFactor); }

VyxStatus vyxsMul_16s(const Vyx16s* pSrc1, const Vyx16s* pSrc2, Vyx16s* pDst, int len) { return multiplyScaled(pSrc1, pSrc2, pDst, len, 0); }
VyxStatus vyxsMul_16s_I(const Vyx16s* pSrc, Vyx16s* pSrcDst, int len) { return multiplyScaled(pSrc, pSrcDst, pSrcDst, len, 0); }
VyxStatus vyxsMul_16s_Sfs(const Vyx16s* pSrc1, const Vyx16s* pSrc2, Vyx16s* pDst, int len, int scaleFactor) { return multiplyScaled(pSrc1, pSrc2, pDst, len, scaleFactor); }
VyxStatus vyxsMul_16s_ISfs(const Vyx16s* pSrc, Vyx16s* pSrcDst, int len, int scaleFactor) { return multiplyScaled(pSrc, pSrcDst, pSrcDst, len, scaleFactor); }
VyxStatus vyxsMul_8u_Sfs(const Vyx8u* pSrc1, const Vyx8u* pSrc2, Vyx8u* pDst, int len, int scaleFactor) { return multiplyScaled(pSrc1, pSrc2, pDst, len, scaleFactor); }
VyxStatus vyxsMul_8u_ISfs(const Vyx8u* pSrc, Vyx8u* pSrcDst, int len, int scaleFactor) { return multiplyScaled(pSrc, pSrcDst, pSrcDst, len, scaleFactor); }
VyxStatus vyxsMul_8u16u(const Vyx8u* pSrc1, const Vyx8u* pSrc2, Vyx16u* pDst, int len) { return multiplyWidening(pSrc1, pSrc2, pDst, len, 0); }
VyxStatus vyxsMul_16u_Sfs(const Vyx16u* pSrc1, const Vyx16u* pSrc2, Vyx16u* pDst, int len, int scaleFactor) { return multiplyScaled(pSrc1, pSrc2, pDst, len, scaleFactor); }
VyxStatus vyxsMul_16u_ISfs(const Vyx16u* pSrc, Vyx16u* pSrcDst, int len, int scaleFactor) { return multiplyScaled(pSrc, pSrcDst, pSrcDst, len, scaleFactor); }
VyxStatus vyxsMul_16u16s_Sfs(const Vyx16u* pSrc1, const Vyx16s* pSrc2, Vyx16s* pDst, int len, int scaleFactor) { return multiplyMixedSigns(pSrc1, pSrc2, pDst, len, scaleFactor); }
VyxStatus vyxsMul_16s32s_Sfs(const Vyx16s* pSrc1, const Vyx16s* pSrc2, Vyx32s* pDst, int len, int scaleFactor) { return multiplyWidening(pSrc1, pSrc2, pDst, len, scaleFactor); }
VyxStatus vyxsMul_16sc_Sfs(const Vyx16sc* pSrc1, const Vyx16sc* pSrc2, Vyx16sc* pDst, int len, int scaleFactor) { return multiplyScaled(pSrc1, pSrc2, pDst, len, scaleFactor); }
VyxStatus vyxsMul_16sc_ISfs(const Vyx16sc* pSrc, Vyx16sc* pSrcDst, int len, int scaleFactor) { return multiplyScaled(pSrc, pSrcDst, pSrcDst, len, scaleFactor); }
VyxStatus vyxsMul_32s_Sfs(const Vyx32s* pSrc1, const Vyx32s* pSrc2, Vyx32s* pDst, int len, int scaleFactor) { return multiply32s(pSrc1, pSrc2, pDst, len, scaleFactor); }
VyxStatus vyxsMul_32s_ISfs(const Vyx32s* pSrc, Vyx32s* pSrcDst, int len, int scaleFactor) { return multiply32s(pSrc, pSrcDst, pSrcDst, len, scaleFactor); }
VyxStatus vyxsMul_32sc_Sfs(const Vyx32sc* pSrc1, const Vyx32sc* pSrc2, Vyx32sc* pDst, int len, int scaleFactor) { return multiplyScaled(pSrc1, pSrc2, pDst, len, scaleFactor); }
VyxStatus vyxsMul_32sc_ISfs(const Vyx32sc* pSrc, Vyx32sc* pSrcDst, int len, int scaleFactor) { return multiplyScaled(pSrc, pSrcDst, pSrcDst, len, scaleFactor); }
// clang-format on

// Squares are products of an element with itself.
VyxStatus vyxsSqr_8u_Sfs(const Vyx8u* pSrc, Vyx8u* pDst, int len, int scaleFactor) {
  return multiplyScaled(pSrc, pSrc, pDst, len, scaleFactor);
}
VyxStatus vyxsSqr_8u_ISfs(Vyx8u* pSrcDst, int len, int scaleFactor) {
  return multiplyScaled(pSrcDst, pSrcDst, pSrcDst, len, scaleFactor);
}
VyxStatus vyxsSqr_16s_Sfs(const Vyx16s* pSrc, Vyx16s* pDst, int len, int scaleFactor) {
  return multiplyScaled(pSrc, pSrc, pDst, len, scaleFactor);
}
VyxStatus vyxsSqr_16s_ISfs(Vyx16s* pSrcDst, int len, int scaleFactor) {
  return multiplyScaled(pSrcDst, pSrcDst, pSrcDst, len, scaleFactor);
}
VyxStatus vyxsSqr_16u_Sfs(const Vyx16u* pSrc, Vyx16u* pDst, int len, int scaleFactor) {
  return multiplyScaled(pSrc, pSrc, pDst, len, scaleFactor);
}
VyxStatus vyxsSqr_16u_ISfs(Vyx16u* pSrcDst, int len, int scaleFactor) {
  return multiplyScaled(pSrcDst, pSrcDst, pSrcDst, len, scaleFactor);
}
VyxStatus vyxsSqr_16sc_Sfs(const Vyx16sc* pSrc, Vyx16sc* pDst, int len, int scaleFactor) {
  return multiplyScaled(pSrc, pSrc, pDst, len, scaleFactor);
}
VyxStatus vyxsSqr_16sc_ISfs(Vyx16sc* pSrcDst, int len, int scaleFactor) {
  return multiplyScaled(pSrcDst, pSrcDst, pSrcDst, len, scaleFactor);
}
