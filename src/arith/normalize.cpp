// Normalisation, (x - subVal) / divVal, by the reciprocal of the divisor formed once per call.
// The formulas fix the last bits: which one applies depends on the type and, in single
// precision, on the length.
#include <bit>
#include <cmath>
#include <limits>

#include "frame/byte_engine.h"
#include "frame/checks.h"
#include "frame/components.h"
#include "vyxs/arith.h"

namespace vyx::arith {
namespace {

// Single precision: (x - subVal) * inv for up to 63 real (127 complex) elements; beyond,
// x * inv + c fused, with c = -subVal / divVal (real) or -(subVal * inv) (complex). Double
// precision: x * inv - subVal * inv, fused. Divisors below the smallest normal single
// precision number are refused; in double only zero is.
template <class C, class F = Component<C>>
VyxStatus normalizeFloat(const C* src, C* dst, int len, C subVal, F divVal) {
  if (const VyxStatus status = checkArrays(len, src, dst); status != vyxStsOk) return status;
  if constexpr (std::is_same_v<F, float>) {
    if (std::fabs(divVal) < std::numeric_limits<float>::min()) return vyxStsZeroDivisor;
  } else {
    if (divVal == 0.0) return vyxStsZeroDivisor;
  }
  const F inverse = F(1) / divVal;
  const auto inv = simd::broadcast(inverse);
  const std::int64_t count = kComponents<C> * static_cast<std::int64_t>(len);
  constexpr int kFusedFrom = kComplex<C> ? 128 : 64;
  if (std::is_same_v<F, float> && len < kFusedFrom) {
    simd::transform<kComponents<C>>(
        components(dst), count, [inv](auto x, auto s) { return (x - s) * inv; }, components(src),
        constantOf(subVal));
    return vyxStsOk;
  }
  // The complex offset subVal * inv is subtracted by the fused step, not negated first: a
  // negated product may be compiled as the product of a negated factor, which a directed mode
  // rounds to the other side.
  constexpr bool kAddsQuotient = std::is_same_v<F, float> && !kComplex<C>;
  C offset;
  if constexpr (kComplex<C>) {
    offset = C{subVal.re * inverse, subVal.im * inverse};
  } else {
    offset = kAddsQuotient ? -subVal / divVal : subVal * inverse;
  }
  simd::transform<kComponents<C>>(
      components(dst), count,
      [inv](auto x, auto c) {
        if constexpr (kAddsQuotient)
          return simd::mulAdd(x, inv, c);
        else
          return simd::mulSub(x, inv, c);
      },
      components(src), constantOf(offset));
  return vyxStsOk;
}

// 16-bit forms. s = 2^-sf (sf from -64 up) and inv = 1 / divVal in single precision,
// m = |s * inv|:
//   m < 2^-17: every result 0.
//   m >= 32768 - 2^-16, sf < -16, or |subVal| * m >= 2^20: from the exact difference,
//     d = x - subVal, as (float(d) * inv) * s, each product rounded (d = 0 gives 0).
//   otherwise: x * (s * inv) - c fused, c = (s * subVal) / divVal (complex: times inv).
// The value is converted in the caller's rounding mode and saturated; it is clamped into the
// 32-bit range first, so no conversion raises a flag. The large difference path mends the fused
// one where c, near 2^30, would lose the difference to cancellation.
template <class C>
VyxStatus normalize16(const C* src, C* dst, int len, C subVal, int divVal, int scaleFactor) {
  if (const VyxStatus status = checkArrays(len, src, dst); status != vyxStsOk) return status;
  if (divVal == 0) return vyxStsZeroDivisor;
  const std::int64_t count = kComponents<C> * static_cast<std::int64_t>(len);
  Vyx16s* out = components(dst);
  const Vyx16s* in = components(src);
  // From scale factor -64 down every non-zero quotient saturates (|d * inv| >= 2^-31), so s
  // stops at 2^64: a larger one would overflow the product, or meet d = 0 as 0 * Inf, and
  // raise a flag (or trap, unmasked) for a result that saturates or is 0.
  const float s = scaleFactor >= 127 ? 0.0f : std::ldexp(1.0f, -std::max(scaleFactor, -64));
  const float inverse = 1.0f / static_cast<float>(divVal);
  const double m = std::fabs(static_cast<double>(s) * static_cast<double>(inverse));
  if (m < 0x1p-17) {
    ownsZeroFill_8u(out, count * static_cast<std::int64_t>(sizeof(Vyx16s)));
    return vyxStsOk;
  }
  double largestOffset;
  if constexpr (kComplex<C>)
    largestOffset = std::max(std::abs(subVal.re), std::abs(subVal.im));
  else
    largestOffset = std::abs(subVal);
  const auto lowest = simd::broadcast(-2147483648.0f), highest = simd::broadcast(2147483520.0f);
  auto finish = [lowest, highest](simd::Vec<float> v) {
    return simd::convertTo<std::int32_t>(simd::min(simd::max(v, lowest), highest));
  };
  if (m >= 32768.0 - 0x1p-16 || scaleFactor < -16 || largestOffset * m >= 0x1p20) {
    const auto inv = simd::broadcast(inverse), scale = simd::broadcast(s);
    auto half = [=](simd::Vec<std::int32_t> x, simd::Vec<std::int32_t> sub) {
      const auto d = x - sub;
      const auto v = finish((simd::convertTo<float>(d) * inv) * scale);
      return simd::select(simd::equal(d, simd::zero<std::int32_t>()), d, v);
    };
    simd::transform<kComponents<C>>(
        out, count,
        [half](auto x, auto sub) {
          return simd::narrowSaturated<Vyx16s>(half(simd::widenLower(x), simd::widenLower(sub)),
                                               half(simd::widenUpper(x), simd::widenUpper(sub)));
        },
        in, constantOf(subVal));
    return vyxStsOk;
  }
  const auto k = simd::broadcast(s * inverse);
  Vyx32f c[2];
  if constexpr (kComplex<C>) {
    c[0] = (s * static_cast<float>(subVal.re)) * inverse;
    c[1] = (s * static_cast<float>(subVal.im)) * inverse;
  } else {
    c[0] = c[1] = (s * static_cast<float>(subVal)) / static_cast<float>(divVal);
  }
  const auto cs = simd::pairConstant(c[0], c[1]).vector;
  auto half = [=](simd::Vec<std::int32_t> x) {
    return finish(simd::mulSub(simd::convertTo<float>(x), k, cs));
  };
  simd::transform<kComponents<C>>(
      out, count,
      [half](auto x) {
        return simd::narrowSaturated<Vyx16s>(half(simd::widenLower(x)), half(simd::widenUpper(x)));
      },
      in);
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::arith

using namespace vyx::arith;

VyxStatus vyxsNormalize_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len, Vyx32f subVal,
                            Vyx32f divVal) {
  return normalizeFloat(pSrc, pDst, len, subVal, divVal);
}
VyxStatus vyxsNormalize_32f_I(Vyx32f* pSrcDst, int len, Vyx32f subVal, Vyx32f divVal) {
  return normalizeFloat(pSrcDst, pSrcDst, len, subVal, divVal);
}
VyxStatus vyxsNormalize_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len, Vyx64f subVal,
                            Vyx64f divVal) {
  return normalizeFloat(pSrc, pDst, len, subVal, divVal);
}
VyxStatus vyxsNormalize_64f_I(Vyx64f* pSrcDst, int len, Vyx64f subVal, Vyx64f divVal) {
  return normalizeFloat(pSrcDst, pSrcDst, len, subVal, divVal);
}
VyxStatus vyxsNormalize_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len, Vyx32fc subVal,
                             Vyx32f divVal) {
  return normalizeFloat(pSrc, pDst, len, subVal, divVal);
}
VyxStatus vyxsNormalize_32fc_I(Vyx32fc* pSrcDst, int len, Vyx32fc subVal, Vyx32f divVal) {
  return normalizeFloat(pSrcDst, pSrcDst, len, subVal, divVal);
}
VyxStatus vyxsNormalize_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int len, Vyx64fc subVal,
                             Vyx64f divVal) {
  return normalizeFloat(pSrc, pDst, len, subVal, divVal);
}
VyxStatus vyxsNormalize_64fc_I(Vyx64fc* pSrcDst, int len, Vyx64fc subVal, Vyx64f divVal) {
  return normalizeFloat(pSrcDst, pSrcDst, len, subVal, divVal);
}
VyxStatus vyxsNormalize_16s_Sfs(const Vyx16s* pSrc, Vyx16s* pDst, int len, Vyx16s subVal,
                                int divVal, int scaleFactor) {
  return normalize16(pSrc, pDst, len, subVal, divVal, scaleFactor);
}
VyxStatus vyxsNormalize_16s_ISfs(Vyx16s* pSrcDst, int len, Vyx16s subVal, int divVal,
                                 int scaleFactor) {
  return normalize16(pSrcDst, pSrcDst, len, subVal, divVal, scaleFactor);
}
VyxStatus vyxsNormalize_16sc_Sfs(const Vyx16sc* pSrc, Vyx16sc* pDst, int len, Vyx16sc subVal,
                                 int divVal, int scaleFactor) {
  return normalize16(pSrc, pDst, len, subVal, divVal, scaleFactor);
}
VyxStatus vyxsNormalize_16sc_ISfs(Vyx16sc* pSrcDst, int len, Vyx16sc subVal, int divVal,
                                  int scaleFactor) {
  return normalize16(pSrcDst, pSrcDst, len, subVal, divVal, scaleFactor);
}
