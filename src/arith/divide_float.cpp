// Quotients of floating-point and complex vectors: by a vector, by a constant, and of a
// constant by a vector. A zero divisor in a vector is a warning and gets a fixed value; a
// zero constant divisor is an error.
#include <bit>
#include <cmath>
#include <limits>

#include "arith/float_products.h"
#include "simd/fp_environment.h"
#include "vyxs/arith.h"

namespace vyx::arith {
namespace {

using simd::Mask;
using simd::Vec;

template <std::floating_point T>
using Bits = simd::UnsignedOf<T>;

template <std::floating_point T>
inline Vec<T> fromBits(Bits<T> bits) {
  return simd::bitCast<T>(simd::broadcast(bits));
}

// The lanes of a whose bits are all zero but the sign.
template <std::floating_point T>
inline Mask<T> signedZeros(Vec<T> a) {
  // On the bits, hidden from the compiler: the float comparison it would put in place of the
  // bit test counts a denormal as zero under denormals-are-zero.
  const Vec<Bits<T>> magnitude = simd::shiftLeft(simd::opaque(simd::bitCast<Bits<T>>(a)), 1);
  return simd::maskOf<T>(simd::equal(magnitude, simd::zero<Bits<T>>()).bits);
}

// The quotients of a block in which some divisor compares equal to zero. Those lanes divide
// by 1 instead, so that no flag is raised, and get: for a divisor of +0 or -0 the infinity of
// the quotient's sign, or, for a zero or NaN dividend, a signalling NaN pattern; for a
// denormal divisor that the caller's denormals-are-zero mode equates with zero, +0.0.
template <std::floating_point T>
Vec<T> quotientsByZero(Mask<T> zero, Mask<T> active, Vec<T> divisor, Vec<T> dividend,
                       Mask<T>& met) {
  constexpr Bits<T> kSign = Bits<T>{1} << (sizeof(T) * 8 - 1);
  constexpr Bits<T> kInfinity = std::bit_cast<Bits<T>>(std::numeric_limits<T>::infinity());
  constexpr Bits<T> kZeroByZero =
      std::same_as<T, float> ? Bits<T>(0x7FBFFFFFU) : Bits<T>(0x7FF7FFFFFFFFFFFFULL);
  const Vec<T> quotient = dividend / simd::select(zero, simd::broadcast(T(1)), divisor);
  const Mask<T> signedZero = zero & signedZeros(divisor);
  const Mask<T> noMagnitude = simd::equal(dividend, simd::zero<T>()) | simd::isNaN(dividend);
  const Vec<T> infinity = fromBits<T>(kInfinity) | (fromBits<T>(kSign) & (divisor ^ dividend));
  Vec<T> result = simd::select(simd::andNot(zero, signedZero), simd::zero<T>(), quotient);
  result = simd::select(signedZero, infinity, result);
  result = simd::select(signedZero & noMagnitude, fromBits<T>(kZeroByZero), result);
  met = met | (signedZero & active);
  return result;
}

// dst = dividend / divisor, each quotient rounded in the caller's mode.
template <std::floating_point T, std::integral Count>
VyxStatus divideReal(const T* divisor, const T* dividend, T* dst, Count len) {
  if (const VyxStatus status = checkElementwise(len, divisor, dividend, dst); status != vyxStsOk)
    return status;
  Mask<T> met = simd::maskOf<T>(0);
  const auto zeroDivisors = [](Vec<T> d, Vec<T>)
                                VYX_INLINE_STEP { return simd::equal(d, simd::zero<T>()); };
  simd::transformUsual(
      dst, len, zeroDivisors, [](Vec<T> d, Vec<T> n) VYX_INLINE_STEP { return n / d; },
      [&](Mask<T> active, Vec<T> d, Vec<T> n) VYX_INLINE_STEP {
        const Mask<T> zero = zeroDivisors(d, n);
        if (simd::none(zero)) return n / d;
        return quotientsByZero(zero, active, d, n, met);
      },
      divisor, dividend);
  return simd::any(met) ? vyxStsWarnZeroDivisor : vyxStsOk;
}

// The complex quotient n / d = n * conj(d) / |d|^2 of pairs, every step rounded: the p and q of
// {p, q} = {d.re * n.re + d.im * n.im, d.re * n.im - d.im * n.re}.
template <std::floating_point T>
inline Vec<T> conjugateProduct(Vec<T> d, Vec<T> n) {
  const Vec<T> straight = simd::duplicateReal(d) * n;
  const Vec<T> crossed = simd::duplicateImag(d) * simd::swapRealImag(n);
  return simd::subAddAlternate(straight, -crossed);
}

// |d|^2 in both lanes of each pair.
template <std::floating_point T>
inline Vec<T> squaredMagnitude(Vec<T> d) {
  const Vec<T> squares = d * d;
  return squares + simd::swapRealImag(squares);
}

// Single precision: a zero divisor is one whose squared magnitude, formed in single precision,
// is zero (so tiny divisors count); every other quotient is formed in double precision, where
// no square of a float overflows or underflows, and rounded once more to float.
inline Vec<double> quotientInDouble(Vec<double> d, Vec<double> n) {
  const Vec<double> magnitude = squaredMagnitude(d);
  const Vec<double> one = simd::broadcast(1.0);
  return conjugateProduct(d, n) /
         simd::select(simd::equal(magnitude, simd::zero<double>()), one, magnitude);
}

VYX_INLINE_STEP inline Vec<float> complexQuotient(Mask<float> active, Vec<float> d, Vec<float> n,
                                                  Mask<float>& met) {
  const Mask<float> zero = simd::equal(squaredMagnitude(d), simd::zero<float>());
  const Vec<float> quotient =
      simd::narrowToFloat(quotientInDouble(simd::widenLower(d), simd::widenLower(n)),
                          quotientInDouble(simd::widenUpper(d), simd::widenUpper(n)));
  met = met | (zero & active);
  return simd::select(zero, fromBits<float>(0x7FC00000U), quotient);
}

// 2^k for each 64-bit lane, k within [-1022, 1023].
inline Vec<double> powerOfTwo(Vec<std::int64_t> k) {
  return simd::bitCast<double>(simd::shiftLeft(k + simd::broadcast(std::int64_t{1023}), 52));
}

// The magnitude of the larger part of each pair, in both its lanes.
inline Vec<double> largerPart(Vec<double> z) {
  const Vec<double> magnitude = simd::abs(z);
  return simd::max(magnitude, simd::swapRealImag(magnitude));
}

// The biased exponent of the larger part of each pair, within [1, 2046].
inline Vec<std::int64_t> largerExponent(Vec<double> z) {
  const Vec<std::int64_t> exponent =
      simd::shiftRight(simd::bitCast<std::int64_t>(largerPart(z)), 52);
  return simd::min(simd::max(exponent, simd::broadcast(std::int64_t{1})),
                   simd::broadcast(std::int64_t{2046}));
}

// The quotient of finite pairs whose squares or products leave the normal range: divisor and
// dividend are brought near 1 by powers of two, divided, and the quotient scaled back in two
// steps, since the scale can exceed the range of one double.
[[gnu::noinline, gnu::cold]] Vec<double> rescaledQuotient(Vec<double> d, Vec<double> n) {
  const Vec<std::int64_t> divisorExponent = largerExponent(d), dividendExponent = largerExponent(n);
  const Vec<std::int64_t> top = simd::broadcast(std::int64_t{2047});
  const Vec<double> ds = d * simd::bitCast<double>(simd::shiftLeft(top - divisorExponent, 52));
  const Vec<double> ns = n * simd::bitCast<double>(simd::shiftLeft(top - dividendExponent, 52));
  const Vec<double> quotient = conjugateProduct(ds, ns) / squaredMagnitude(ds);
  const Vec<std::int64_t> scale = dividendExponent - divisorExponent;
  const Vec<std::int64_t> first = simd::min(simd::max(scale, simd::broadcast(std::int64_t{-1022})),
                                            simd::broadcast(std::int64_t{1023}));
  const Vec<std::int64_t> second = simd::max(scale - first, simd::broadcast(std::int64_t{-1023}));
  // 2^-1023 has no normal form; a quotient that small is 0 in any case.
  const Vec<double> secondPower = simd::select(
      simd::maskOf<double>(simd::equal(second, simd::broadcast(std::int64_t{-1023})).bits),
      simd::zero<double>(), powerOfTwo(simd::max(second, simd::broadcast(std::int64_t{-1022}))));
  return quotient * powerOfTwo(first) * secondPower;
}

// Double precision: each element by its own squared magnitude; where that magnitude, its
// reciprocal or the numerator leave the normal range for finite operands, the rescaled form.
// The numerator's products are bounded by the product of the larger parts of divisor and
// dividend, which decides for the pair: above the range a product may overflow, to infinity or,
// in a rounding toward zero or away from its sign, to the largest double, where two of them
// cancel to a zero part; below it the products of nonzero parts lose their digits or vanish.
// Within it the numerator's parts are finite and exact to a rounding or two.
VYX_INLINE_STEP inline Vec<double> complexQuotient(Mask<double> active, Vec<double> d,
                                                   Vec<double> n, Mask<double>& met) {
  const Vec<double> magnitude = squaredMagnitude(d);
  const Mask<double> zero = simd::equal(magnitude, simd::zero<double>());
  const Vec<double> one = simd::broadcast(1.0);
  const Vec<double> numerator = conjugateProduct(d, n);
  Vec<double> quotient = numerator * (one / simd::select(zero, one, magnitude));
  const Vec<double> smallest = simd::broadcast(std::numeric_limits<double>::min());
  const Vec<double> largest = simd::broadcast(1.0 / std::numeric_limits<double>::min());
  const Vec<double> dividendPart = largerPart(n);
  const Vec<double> largestProduct = largerPart(d) * dividendPart;
  const Mask<double> outside =
      simd::andNot(simd::less(magnitude, smallest) | simd::greater(magnitude, largest) |
                       simd::greater(largestProduct, largest) |
                       (simd::less(largestProduct, smallest) &
                        simd::greater(dividendPart, simd::zero<double>())),
                   zero);
  if (simd::any(outside)) {
    // Both operands of the pair finite: x * 0 is 0 only for finite x.
    const Vec<double> finite = (d * simd::zero<double>()) + (n * simd::zero<double>());
    const Mask<double> rescue =
        outside & simd::equal(finite + simd::swapRealImag(finite), simd::zero<double>());
    if (simd::any(rescue)) quotient = simd::select(rescue, rescaledQuotient(d, n), quotient);
  }
  met = met | (zero & active);
  return simd::select(zero, fromBits<double>(0x7FF8000000000000ULL), quotient);
}

template <class E, std::integral Count>
VyxStatus divideComplex(const E* divisor, const E* dividend, E* dst, Count len) {
  using T = Component<E>;
  if (const VyxStatus status = checkElementwise(len, divisor, dividend, dst); status != vyxStsOk)
    return status;
  Mask<T> met = simd::maskOf<T>(0);
  // The squared magnitude of a small divisor is subnormal, and the quotient's scaling needs it
  // as it is: gradual underflow also under the caller's flushing.
  withGradualUnderflow<T>([&] {
    simd::transformActive<2>(
        components(dst), static_cast<std::int64_t>(len) * kComponents<E>,
        [&met](Mask<T> active, Vec<T> d, Vec<T> n)
            VYX_INLINE_STEP { return complexQuotient(active, d, n, met); },
        components(divisor), components(dividend));
  });
  return simd::any(met) ? vyxStsWarnZeroDivisor : vyxStsOk;
}

// dst = src * (1 / val): the product by the rounded reciprocal, with the shortcuts of the
// product by a constant (an infinite val gives w = 0 and so +0.0 everywhere).
template <std::floating_point T, std::integral Count>
VyxStatus divideByConstant(const T* src, T val, T* dst, Count len) {
  if (const VyxStatus status = checkElementwise(len, src, dst); status != vyxStsOk) return status;
  if (val == T(0)) return vyxStsZeroDivisor;
  return multiplyByConstant(src, T(1) / val, dst, len);
}

// The reciprocal of a complex constant of squared magnitude m: (re * w, -im * w) with
// w = 1 / m, each step rounded. Where m, w or a part leaves the normal range for a finite
// constant, the reciprocal is formed in extended precision instead, whose exponent range
// holds every square.
template <class E>
E complexReciprocal(E val, Component<E> magnitude) {
  using T = Component<E>;
  const T w = T(1) / magnitude;
  const E reciprocal{val.re * w, -val.im * w};
  auto ordinary = [](T x) { return x == T(0) || std::isnormal(x); };
  if ((std::isnormal(magnitude) && std::isnormal(w) && ordinary(reciprocal.re) &&
       ordinary(reciprocal.im)) ||
      !std::isfinite(val.re) || !std::isfinite(val.im))
    return reciprocal;
  const long double re = static_cast<long double>(val.re), im = static_cast<long double>(val.im);
  const long double m = re * re + im * im;
  return {static_cast<T>(re / m), static_cast<T>(-im / m)};
}

// dst = src * (1 / val) for a complex constant. A constant whose squared magnitude,
// formed in the element's precision, is zero counts as zero, also when it only underflows.
template <class E, std::integral Count>
VyxStatus divideByComplexConstant(const E* src, E val, E* dst, Count len) {
  using T = Component<E>;
  if (const VyxStatus status = checkElementwise(len, src, dst); status != vyxStsOk) return status;
  const T magnitude = val.re * val.re + val.im * val.im;
  if (magnitude == T(0)) return vyxStsZeroDivisor;
  return multiplyByConstant(src, complexReciprocal(val, magnitude), dst, len);
}

// dst = val / src by true division, in the caller's rounding. A zero element gets the
// infinity of val's sign alone, or the default NaN when val is zero or NaN, and warns.
template <std::integral Count>
VyxStatus divideConstantBy(const float* src, float val, float* dst, Count len) {
  if (const VyxStatus status = checkElementwise(len, src, dst); status != vyxStsOk) return status;
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  const float byZero = val > 0   ? kInfinity
                       : val < 0 ? -kInfinity
                                 : std::bit_cast<float>(0x7FC00000U);
  const Vec<float> dividend = simd::broadcast(val), one = simd::broadcast(1.0f);
  Mask<float> met = simd::maskOf<float>(0);
  simd::transformActive(
      dst, len,
      [&](Mask<float> active, Vec<float> x) {
        const Mask<float> zero = simd::equal(x, simd::zero<float>());
        if (simd::none(zero)) return dividend / x;
        met = met | (zero & active);
        return simd::select(zero, simd::broadcast(byZero), dividend / simd::select(zero, one, x));
      },
      src);
  return simd::any(met) ? vyxStsWarnZeroDivisor : vyxStsOk;
}

}  // namespace
}  // namespace vyx::arith

using vyx::arith::divideByComplexConstant;
using vyx::arith::divideByConstant;
using vyx::arith::divideComplex;
using vyx::arith::divideConstantBy;
using vyx::arith::divideReal;

// clang-format off
VyxStatus vyxsDiv_32f(const Vyx32f* pSrc1, const Vyx32f* pSrc2, Vyx32f* pDst, int len) { return divideReal(pSrc1, pSrc2, pDst, len); }
VyxStatus vyxsDiv_32f_I(const Vyx32f* pSrc, Vyx32f* pSrcDst, int len) { return divideReal(pSrc, pSrcDst, pSrcDst, len); }
VyxStatus vyxsDiv_32f_L(const Vyx32f* pSrc1, const Vyx32f* pSrc2, Vyx32f* pDst, VyxLen64 len) { return divideReal(pSrc1, pSrc2, pDst, len); }
VyxStatus vyxsDiv_32f_I_L(const Vyx32f* pSrc, Vyx32f* pSrcDst, VyxLen64 len) { return divideReal(pSrc, pSrcDst, pSrcDst, len); }
VyxStatus vyxsDiv_64f(const Vyx64f* pSrc1, const Vyx64f* pSrc2, Vyx64f* pDst, int len) { return divideReal(pSrc1, pSrc2, pDst, len); }
VyxStatus vyxsDiv_64f_I(const Vyx64f* pSrc, Vyx64f* pSrcDst, int len) { return divideReal(pSrc, pSrcDst, pSrcDst, len); }
VyxStatus vyxsDiv_64f_L(const Vyx64f* pSrc1, const Vyx64f* pSrc2, Vyx64f* pDst, VyxLen64 len) { return divideReal(pSrc1, pSrc2, pDst, len); }
VyxStatus vyxsDiv_64f_I_L(const Vyx64f* pSrc, Vyx64f* pSrcDst, VyxLen64 len) { return divideReal(pSrc, pSrcDst, pSrcDst, len); }
VyxStatus vyxsDiv_32fc(const Vyx32fc* pSrc1, const Vyx32fc* pSrc2, Vyx32fc* pDst, int len) { return divideComplex(pSrc1, pSrc2, pDst, len); }
VyxStatus vyxsDiv_32fc_I(const Vyx32fc* pSrc, Vyx32fc* pSrcDst, int len) { return divideComplex(pSrc, pSrcDst, pSrcDst, len); }
VyxStatus vyxsDiv_32fc_L(const Vyx32fc* pSrc1, const Vyx32fc* pSrc2, Vyx32fc* pDst, VyxLen64 len) { return divideComplex(pSrc1, pSrc2, pDst, len); }
VyxStatus vyxsDiv_32fc_I_L(const Vyx32fc* pSrc, Vyx32fc* pSrcDst, VyxLen64 len) { return divideComplex(pSrc, pSrcDst, pSrcDst, len); }
VyxStatus vyxsDiv_64fc(const Vyx64fc* pSrc1, const Vyx64fc* pSrc2, Vyx64fc* pDst, int len) { return divideComplex(pSrc1, pSrc2, pDst, len); }
VyxStatus vyxsDiv_64fc_I(const Vyx64fc* pSrc, Vyx64fc* pSrcDst, int len) { return divideComplex(pSrc, pSrcDst, pSrcDst, len); }
VyxStatus vyxsDiv_64fc_L(const Vyx64fc* pSrc1, const Vyx64fc* pSrc2, Vyx64fc* pDst, VyxLen64 len) { return divideComplex(pSrc1, pSrc2, pDst, len); }
VyxStatus vyxsDiv_64fc_I_L(const Vyx64fc* pSrc, Vyx64fc* pSrcDst, VyxLen64 len) { return divideComplex(pSrc, pSrcDst, pSrcDst, len); }

VyxStatus vyxsDivC_32f(const Vyx32f* pSrc, Vyx32f val, Vyx32f* pDst, int len) { return divideByConstant(pSrc, val, pDst, len); }
VyxStatus vyxsDivC_32f_I(Vyx32f val, Vyx32f* pSrcDst, int len) { return divideByConstant(pSrcDst, val, pSrcDst, len); }
VyxStatus vyxsDivC_32f_L(const Vyx32f* pSrc, Vyx32f val, Vyx32f* pDst, VyxLen64 len) { return divideByConstant(pSrc, val, pDst, len); }
VyxStatus vyxsDivC_32f_I_L(Vyx32f val, Vyx32f* pSrcDst, VyxLen64 len) { return divideByConstant(pSrcDst, val, pSrcDst, len); }
VyxStatus vyxsDivC_64f(const Vyx64f* pSrc, Vyx64f val, Vyx64f* pDst, int len) { return divideByConstant(pSrc, val, pDst, len); }
VyxStatus vyxsDivC_64f_I(Vyx64f val, Vyx64f* pSrcDst, int len) { return divideByConstant(pSrcDst, val, pSrcDst, len); }
VyxStatus vyxsDivC_64f_L(const Vyx64f* pSrc, Vyx64f val, Vyx64f* pDst, VyxLen64 len) { return divideByConstant(pSrc, val, pDst, len); }
VyxStatus vyxsDivC_64f_I_L(Vyx64f val, Vyx64f* pSrcDst, VyxLen64 len) { return divideByConstant(pSrcDst, val, pSrcDst, len); }
VyxStatus vyxsDivC_32fc(const Vyx32fc* pSrc, Vyx32fc val, Vyx32fc* pDst, int len) { return divideByComplexConstant(pSrc, val, pDst, len); }
VyxStatus vyxsDivC_32fc_I(Vyx32fc val, Vyx32fc* pSrcDst, int len) { return divideByComplexConstant(pSrcDst, val, pSrcDst, len); }
VyxStatus vyxsDivC_32fc_L(const Vyx32fc* pSrc, Vyx32fc val, Vyx32fc* pDst, VyxLen64 len) { return divideByComplexConstant(pSrc, val, pDst, len); }
VyxStatus vyxsDivC_32fc_I_L(Vyx32fc val, Vyx32fc* pSrcDst, VyxLen64 len) { return divideByComplexConstant(pSrcDst, val, pSrcDst, len); }
VyxStatus vyxsDivC_64fc(const Vyx64fc* pSrc, Vyx64fc val, Vyx64fc* pDst, int len) { return divideByComplexConstant(pSrc, val, pDst, len); }
VyxStatus vyxsDivC_64fc_I(Vyx64fc val, Vyx64fc* pSrcDst, int len) { return divideByComplexConstant(pSrcDst, val, pSrcDst, len); }
VyxStatus vyxsDivC_64fc_L(const Vyx64fc* pSrc, Vyx64fc val, Vyx64fc* pDst, VyxLen64 len) { return divideByComplexConstant(pSrc, val, pDst, len); }
VyxStatus vyxsDivC_64fc_I_L(Vyx64fc val, Vyx64fc* pSrcDst, VyxLen64 len) { return divideByComplexConstant(pSrcDst, val, pSrcDst, len); }

VyxStatus vyxsDivCRev_32f(const Vyx32f* pSrc, Vyx32f val, Vyx32f* pDst, int len) { return divideConstantBy(pSrc, val, pDst, len); }
VyxStatus vyxsDivCRev_32f_I(Vyx32f val, Vyx32f* pSrcDst, int len) { return divideConstantBy(pSrcDst, val, pSrcDst, len); }
VyxStatus vyxsDivCRev_32f_L(const Vyx32f* pSrc, Vyx32f val, Vyx32f* pDst, VyxLen64 len) { return divideConstantBy(pSrc, val, pDst, len); }
VyxStatus vyxsDivCRev_32f_I_L(Vyx32f val, Vyx32f* pSrcDst, VyxLen64 len) { return divideConstantBy(pSrcDst, val, pSrcDst, len); }
// clang-format on
