// Square roots of floating-point vectors. Real roots are the correctly rounded root in the
// caller's rounding mode; a negative element (ordered: -0.0 and NaNs are not) gives the
// default NaN and the warning, without an invalid-operation flag. Complex roots are principal:
// w = sqrt((|re| + |z|) / 2), v = |im| / (2w), the result (w, +-v) for re >= 0 and (v, +-w)
// otherwise, the imaginary part with the sign of im. Single precision works in double; double
// rescales elements near the ends of its range by a power of four.
#include <bit>
#include <cmath>
#include <limits>

#include "frame/checks.h"
#include "frame/components.h"
#include "simd/fp_environment.h"
#include "vyxs/arith.h"

namespace vyx::arith {
namespace {

template <class F>
inline constexpr simd::UnsignedOf<F> kInfinityBits =
    std::is_same_v<F, float> ? 0x7F800000U : 0x7FF0000000000000ULL;
// The processor's default NaN: quiet, sign set.
template <class F>
inline const F kDefaultNaN = std::bit_cast<F>(static_cast<simd::UnsignedOf<F>>(
    std::is_same_v<F, float> ? 0xFFC00000U : 0xFFF8000000000000ULL));

// The NaN lanes, found on the bit patterns so that a signalling NaN raises nothing.
template <class F>
simd::Mask<F> nanLanes(simd::Vec<F> x) {
  using U = simd::UnsignedOf<F>;
  const auto magnitude = simd::bitCast<U>(x) & simd::broadcast(static_cast<U>(~U{0} >> 1));
  return simd::maskOf<F>(simd::greater(magnitude, simd::broadcast(kInfinityBits<F>)).bits);
}

template <class F, class Count>
VyxStatus realRoots(const F* src, F* dst, Count len) {
  if (const VyxStatus status = checkArrays(len, src, dst); status != vyxStsOk) return status;
  bool negative = false;
  const auto one = simd::broadcast(F(1)), nan = simd::broadcast(kDefaultNaN<F>);
  const auto quietBit = simd::broadcast(static_cast<simd::UnsignedOf<F>>(
      std::is_same_v<F, float> ? 0x00400000U : 0x0008000000000000ULL));
  simd::transformActive(
      dst, len,
      [&](simd::Mask<F> active, simd::Vec<F> x) {
        // Neither a NaN nor a negative element reaches the root or a comparison that could
        // signal; a NaN passes on quieted.
        const auto nanMask = nanLanes(x);
        const auto ordered = simd::select(nanMask, one, x);
        const auto below = simd::less(ordered, simd::zero<F>());
        negative |= simd::any(below & active);
        const auto root = simd::sqrt(simd::select(below, one, ordered));
        const auto quieted = simd::bitCast<F>(simd::bitCast<simd::UnsignedOf<F>>(x) | quietBit);
        return simd::select(nanMask, quieted, simd::select(below, nan, root));
      },
      src);
  return negative ? vyxStsWarnSqrtNegative : vyxStsOk;
}

// The principal root of the pairs of a vector of doubles scaled by a power of four, |components|
// below 2^511 and above 2^-511 or zero, or not finite: w, the root of the scaled element, comes
// back times `up`, the root of the scale; v = |im| / (2w) is formed from the imaginary part of
// unscaled itself, halved by no step of its own, so that a quotient of the denormal range is
// rounded once, where it lies, and not lost to the scaling or the halving (sqrt(DBL_MAX -
// 0x1p-533 i) has 28 bits of v, sqrt(-1e-6 - 0x1p-1074 i) 8). v takes the sign of that
// imaginary part, which scaling down may have turned into a zero.
inline simd::Vec<double> principalRoot(simd::Vec<double> z, simd::Vec<double> unscaled,
                                       simd::Vec<double> up) {
  const auto re = simd::duplicateReal(z), im = simd::duplicateImag(z);
  const auto half = simd::broadcast(0.5);
  const auto a = half * re, b = half * im;
  const auto modulus = simd::sqrt(a * a + b * b);
  const auto sum = simd::abs(a) + modulus;
  const auto w = simd::sqrt(sum) * up;
  const auto divisor =
      simd::select(simd::equal(sum, simd::zero<double>()), simd::broadcast(1.0), w + w);
  const auto v = simd::abs(simd::duplicateImag(unscaled)) / divisor;
  const auto reNegative = simd::less(a, simd::zero<double>());
  const auto negative = simd::less(simd::duplicateImag(unscaled), simd::zero<double>());
  const auto sign = simd::select(negative, simd::broadcast(-1.0), simd::broadcast(1.0));
  const auto real = simd::select(reNegative, v, w), imag = simd::select(reNegative, w, v) * sign;
  return simd::select(simd::realLanes<double>(), real, imag);
}

// Elements with a component beyond 2^500 or, both below 2^-500 and not zero, are scaled by
// 2^-600 or 2^600 and their roots by 2^300 or 2^-300; the root of a not finite element is
// taken as it is.
inline simd::Vec<double> principalRootRescaled(simd::Vec<double> z) {
  const auto magnitude =
      simd::max(simd::abs(simd::duplicateReal(z)), simd::abs(simd::duplicateImag(z)));
  const auto big = simd::greater(magnitude, simd::broadcast(0x1p500)) &
                   simd::lessEqual(magnitude, simd::broadcast(std::numeric_limits<double>::max()));
  const auto small = simd::less(magnitude, simd::broadcast(0x1p-500)) &
                     simd::greater(magnitude, simd::zero<double>());
  const auto one = simd::broadcast(1.0);
  const auto down = simd::select(big, simd::broadcast(0x1p-600),
                                 simd::select(small, simd::broadcast(0x1p600), one));
  const auto up = simd::select(big, simd::broadcast(0x1p300),
                               simd::select(small, simd::broadcast(0x1p-300), one));
  return principalRoot(z * down, z, up);
}

VyxStatus complexRoots(const Vyx64fc* src, Vyx64fc* dst, int len) {
  if (const VyxStatus status = checkArrays(len, src, dst); status != vyxStsOk) return status;
  // The rescaling passes through the subnormal range: gradual underflow also under the
  // caller's flushing.
  withGradualUnderflow<double>([&] {
    simd::transform<2>(
        components(dst), 2 * static_cast<std::int64_t>(len),
        [](auto z) { return principalRootRescaled(z); }, components(src));
  });
  return vyxStsOk;
}

// Single precision in double, where no square overflows or vanishes; an element with an
// infinite component gives NaN in both parts.
VyxStatus complexRoots(const Vyx32fc* src, Vyx32fc* dst, int len) {
  if (const VyxStatus status = checkArrays(len, src, dst); status != vyxStsOk) return status;
  const auto nan = simd::broadcast(std::numeric_limits<float>::quiet_NaN());
  const auto infinity = simd::broadcast(std::numeric_limits<float>::infinity());
  simd::transform<2>(
      components(dst), 2 * static_cast<std::int64_t>(len),
      [=](simd::Vec<float> z) {
        const auto lower = simd::widenLower(z), upper = simd::widenUpper(z);
        const auto root = simd::narrowToFloat(principalRoot(lower, lower, simd::broadcast(1.0)),
                                              principalRoot(upper, upper, simd::broadcast(1.0)));
        // Both parts of an element with an infinite component.
        const auto bits = simd::equal(simd::abs(z), infinity).bits;
        constexpr unsigned kReal = 0x5555;
        const auto pairs =
            simd::maskOf<float>(bits | ((bits & kReal) << 1) | ((bits >> 1) & kReal));
        return simd::select(pairs, nan, root);
      },
      components(src));
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::arith

using namespace vyx::arith;

VyxStatus vyxsSqrt_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len) {
  return realRoots(pSrc, pDst, len);
}
VyxStatus vyxsSqrt_32f_I(Vyx32f* pSrcDst, int len) { return realRoots(pSrcDst, pSrcDst, len); }
VyxStatus vyxsSqrt_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return realRoots(pSrc, pDst, len);
}
VyxStatus vyxsSqrt_64f_I(Vyx64f* pSrcDst, int len) { return realRoots(pSrcDst, pSrcDst, len); }
VyxStatus vyxsSqrt_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len) {
  return complexRoots(pSrc, pDst, len);
}
VyxStatus vyxsSqrt_32fc_I(Vyx32fc* pSrcDst, int len) { return complexRoots(pSrcDst, pSrcDst, len); }
VyxStatus vyxsSqrt_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int len) {
  return complexRoots(pSrc, pDst, len);
}
VyxStatus vyxsSqrt_64fc_I(Vyx64fc* pSrcDst, int len) { return complexRoots(pSrcDst, pSrcDst, len); }
