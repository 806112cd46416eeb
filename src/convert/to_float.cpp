// Integers to single and double precision, and the two float precisions into each other.
//
// These compute in the caller's environment: a conversion that cannot be exact rounds by the
// caller's rounding mode, and a scaled product is the one IEEE product of the converted value
// and the power of two.
#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "frame/checks.h"
#include "simd/loop/mixed_width.h"
#include "vyxs/convert.h"

namespace vyx::convert {
namespace {

// The integer lanes of a step widened to the width of F and converted, in order.
template <std::floating_point F, std::integral I, std::size_t kCount>
VYX_INLINE_STEP inline auto integersToFloats(const std::array<simd::Vec<I>, kCount>& in) {
  using Wide = std::conditional_t<std::is_signed_v<I>, simd::SignedOf<F>, simd::UnsignedOf<F>>;
  const auto wide = simd::widenAll<Wide>(in);
  std::array<simd::Vec<F>, wide.size()> out;
  for (std::size_t j = 0; j < wide.size(); ++j) out[j] = simd::convertTo<F>(wide[j]);
  return out;
}

// The power of two 2^-s as F, s limited to the family's interval: always exact and normal.
template <std::floating_point F>
F powerOfTwoLimited(int scaleFactor, int lowest, int highest) {
  const int s = std::clamp(scaleFactor, lowest, highest);
  return std::ldexp(F(1), -s);
}

// dst = F(src) * factor; a factor of 1 is no product at all. A zero element stays zero, also
// against an infinite factor: it is multiplied by 1, since 0 * Inf would raise the invalid flag
// (and trap, unmasked) for a result that is +0.0.
template <std::floating_point F, std::integral I>
VyxStatus integerToFloat(const I* src, F* dst, std::int64_t len, F factor = F(1)) {
  if (const VyxStatus status = checkArrays(len, src, dst); status != vyxStsOk) return status;
  if (factor == F(1)) {
    simd::convertElements(src, dst, len,
                          [](const auto& in) VYX_INLINE_STEP { return integersToFloats<F>(in); });
  } else {
    const simd::Vec<F> scale = simd::broadcast(factor);
    const simd::Vec<F> one = simd::broadcast(F(1));
    simd::convertElements(src, dst, len, [scale, one](const auto& in) VYX_INLINE_STEP {
      auto out = integersToFloats<F>(in);
      for (auto& v : out) v = v * simd::select(simd::equal(v, simd::zero<F>()), one, scale);
      return out;
    });
  }
  return vyxStsOk;
}

// 2^-scaleFactor in single precision without a limit: exact to 2^-149, +0.0 beyond, +Inf
// below -127. The product is then the caller's one IEEE multiplication.
float singleUnlimited(int scaleFactor) {
  if (scaleFactor >= 150) return 0.0f;
  if (scaleFactor <= -128) return std::numeric_limits<float>::infinity();
  return static_cast<float>(std::ldexp(1.0, -scaleFactor));
}

VyxStatus widenFloats(const float* src, double* dst, std::int64_t len) {
  if (const VyxStatus status = checkArrays(len, src, dst); status != vyxStsOk) return status;
  simd::convertElements(src, dst, len, [](const auto& in) {
    std::array<simd::Vec<double>, 2> out;
    out[0] = simd::widenLower(in[0]);
    out[1] = simd::widenUpper(in[0]);
    return out;
  });
  return vyxStsOk;
}

// Clamped to the finite singles first, so that no infinity comes out; a NaN passes both
// bounds as the operand that the instructions return.
VyxStatus narrowDoubles(const double* src, float* dst, std::int64_t len) {
  if (const VyxStatus status = checkArrays(len, src, dst); status != vyxStsOk) return status;
  const auto top = simd::broadcast(static_cast<double>(std::numeric_limits<float>::max()));
  const auto bottom = simd::broadcast(-static_cast<double>(std::numeric_limits<float>::max()));
  simd::convertElements(src, dst, len, [&](const auto& in) {
    auto clamp = [&](simd::Vec<double> x) { return simd::min(top, simd::max(bottom, x)); };
    return std::array{simd::narrowToFloat(clamp(in[0]), clamp(in[1]))};
  });
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::convert

using vyx::convert::integerToFloat;
using vyx::convert::powerOfTwoLimited;

VyxStatus vyxsConvert_8s32f(const Vyx8s* pSrc, Vyx32f* pDst, int len) {
  return integerToFloat(pSrc, pDst, len);
}
VyxStatus vyxsConvert_8u32f(const Vyx8u* pSrc, Vyx32f* pDst, int len) {
  return integerToFloat(pSrc, pDst, len);
}
VyxStatus vyxsConvert_16s32f(const Vyx16s* pSrc, Vyx32f* pDst, int len) {
  return integerToFloat(pSrc, pDst, len);
}
VyxStatus vyxsConvert_16u32f(const Vyx16u* pSrc, Vyx32f* pDst, int len) {
  return integerToFloat(pSrc, pDst, len);
}
VyxStatus vyxsConvert_32s32f(const Vyx32s* pSrc, Vyx32f* pDst, int len) {
  return integerToFloat(pSrc, pDst, len);
}
VyxStatus vyxsConvert_32s64f(const Vyx32s* pSrc, Vyx64f* pDst, int len) {
  return integerToFloat(pSrc, pDst, len);
}
VyxStatus vyxsConvert_64s64f(const Vyx64s* pSrc, Vyx64f* pDst, unsigned int len) {
  return integerToFloat(pSrc, pDst, static_cast<std::int64_t>(len));
}
VyxStatus vyxsConvert_32f64f(const Vyx32f* pSrc, Vyx64f* pDst, int len) {
  return vyx::convert::widenFloats(pSrc, pDst, len);
}
VyxStatus vyxsConvert_64f32f(const Vyx64f* pSrc, Vyx32f* pDst, int len) {
  return vyx::convert::narrowDoubles(pSrc, pDst, len);
}

VyxStatus vyxsConvert_16s32f_Sfs(const Vyx16s* pSrc, Vyx32f* pDst, int len, int scaleFactor) {
  return integerToFloat(pSrc, pDst, len,
                        scaleFactor == 0 ? 1.0f : vyx::convert::singleUnlimited(scaleFactor));
}
VyxStatus vyxsConvert_32s32f_Sfs(const Vyx32s* pSrc, Vyx32f* pDst, int len, int scaleFactor) {
  return integerToFloat(pSrc, pDst, len, powerOfTwoLimited<float>(scaleFactor, -96, 126));
}
VyxStatus vyxsConvert_16s64f_Sfs(const Vyx16s* pSrc, Vyx64f* pDst, int len, int scaleFactor) {
  return integerToFloat(pSrc, pDst, len, powerOfTwoLimited<double>(scaleFactor, -1008, 1022));
}
VyxStatus vyxsConvert_32s64f_Sfs(const Vyx32s* pSrc, Vyx64f* pDst, int len, int scaleFactor) {
  return integerToFloat(pSrc, pDst, len, powerOfTwoLimited<double>(scaleFactor, -992, 1022));
}
