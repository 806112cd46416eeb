// Products of floating-point and complex vectors, by a vector or by a constant, and the
// products that change the element type on the way.
#include <bit>
#include <cmath>

#include "arith/float_products.h"
#include "frame/checks.h"
#include "simd/loop.h"
#include "vyxs/arith.h"

namespace vyx::arith {
namespace {

using simd::Vec;

// dst[i] = (complex[i].re * real[i], complex[i].im * real[i]).
VyxStatus multiplyRealComplex(const float* real, const Vyx32fc* complex, Vyx32fc* dst, int len) {
  // Nothing is written to dst unless this check gives vyxStsOk; its status goes back to the caller
  // unchanged.
  if (const VyxStatus status = checkArrays(len, real, complex, dst); status != vyxStsOk)
    return status;
  // Each real value spread over the two components of its element.
  alignas(64) static constexpr std::int32_t kLowerPairs[16] = {0, 0, 1, 1, 2, 2, 3, 3,
                                                               4, 4, 5, 5, 6, 6, 7, 7};
  // Both tables hold 16 indices, one for each float lane. Lanes 8 to 15 of a loaded real vector
  // feed the second output vector, as 0 to 7 feed the first.
  alignas(64) static constexpr std::int32_t kUpperPairs[16] = {8,  8,  9,  9,  10, 10, 11, 11,
                                                               12, 12, 13, 13, 14, 14, 15, 15};
  const auto lowerPairs = simd::load(kLowerPairs), upperPairs = simd::load(kUpperPairs);
  // From here on the complex arrays are plain floats in the order re, im, re, im, so element i
  // sits at positions 2 * i and 2 * i + 1.
  const float* in = components(complex);
  float* out = components(dst);
  constexpr int kStep = simd::kLanes<float>;
  // Positions in 64 bits: 2 * i passes 2^31 from 2^30 elements on.
  std::int64_t i = 0;
  // One vector of real values scales two vectors of components, hence two stores a step. With i in
  // 64 bits, i + kStep cannot overflow even when len is close to the largest int.
  for (; i + kStep <= len; i += kStep) {
    const Vec<float> r = simd::load(real + i);
    // In the in-place form in and out are the same array. That works because each load comes
    // before the store to the same positions, and this store ends where the next load begins.
    simd::store(out + 2 * i,
                simd::mulOrdered(simd::load(in + 2 * i), simd::permute(r, lowerPairs)));
    simd::store(out + 2 * i + kStep,
                simd::mulOrdered(simd::load(in + 2 * i + kStep), simd::permute(r, upperPairs)));
  }
  // Between 1 and kStep - 1 elements remain. With len = 21 and 16 lanes, one full step leaves i =
  // 16 and left = 5, so 10 components are still to be written.
  if (i < len) {
    const int left = static_cast<int>(len - i);
    const Vec<float> r = simd::loadTail(real + i, simd::firstLanes<float>(left));
    // For left = 5 this selects 10 lanes. For left = 11 the count is 22, more than a vector has,
    // so the code relies on firstLanes giving a full mask for such counts.
    const auto lower = simd::firstLanes<float>(2 * left);
    simd::storeMasked(
        out + 2 * i, lower,
        simd::mulOrdered(simd::loadTail<2>(in + 2 * i, lower), simd::permute(r, lowerPairs)));
    // Up to half a vector of elements fits in the lower store alone. Beyond that the rest goes
    // into a second one: left = 11 gives 22 components, 16 below and 2 * 11 - 16 = 6 here. Without
    // the test the count for upper could be zero or negative.
    if (left > kStep / 2) {
      const auto upper = simd::firstLanes<float>(2 * left - kStep);
      simd::storeMasked(out + 2 * i + kStep, upper,
                        simd::mulOrdered(simd::loadTail<2>(in + 2 * i + kStep, upper),
                                         simd::permute(r, upperPairs)));
    }
  }
  return vyxStsOk;
}

// The exact 32-bit product of 16-bit integers, converted to float in the caller's rounding.
VyxStatus multiplyToFloat(const Vyx16s* src1, const Vyx16s* src2, Vyx32f* dst, int len) {
  if (const VyxStatus status = checkArrays(len, src1, src2, dst); status != vyxStsOk) return status;
  simd::transform(
      dst, len,
      [](Vec<std::int16_t> a, Vec<std::int16_t> b) {
        // Widening has to come before the product, which would wrap in 16 bits; the largest,
        // -32768 * -32768 = 2^30, fits 32 bits. Only the conversion can round: 32767 * 32767 =
        // 1073676289 needs more than 24 bits and becomes 1073676288 in rounding to nearest.
        return simd::convertTo<float>(simd::widenLower(a) * simd::widenLower(b));
      },
      simd::narrow(src1), simd::narrow(src2));
  return vyxStsOk;
}

// Integer lanes narrowed to 16 bits with saturation, in the lower half of the vector.
inline Vec<std::int16_t> toInt16(Vec<std::int32_t> q) {
  // The narrowing takes two vectors, and the second q only fills the other half. A lane of 40000
  // becomes 32767.
  return simd::narrowSaturated<std::int16_t>(q, q);
}

// val * 2^-scaleFactor * src rounded to nearest, ties to even, and saturated, whatever the
// caller's rounding. The scale factor is limited to [-127, 126], so that 2^-scaleFactor is a
// normal float; NaN products give 32767.
VyxStatus multiplyScaledToInt16(const Vyx32f* src, Vyx32f val, Vyx16s* dst, int len,
                                int scaleFactor) {
  if (const VyxStatus status = checkArrays(len, src, dst); status != vyxStsOk) return status;
  constexpr auto kNearest = simd::Rounding::nearest;
  const int exponent = scaleFactor == 0 ? 0 : std::clamp(scaleFactor, -127, 126);
  // Builds the power of two from its bits: 0x3F800000 is 1.0f, and each 2^23 taken off lowers the
  // exponent field by one. Exponent 3 gives 0x3E000000, which is 0.125f. The limits -127 and 126
  // give 2^127 and 2^-126, the ends of the normal range.
  const float scale =
      std::bit_cast<float>(static_cast<std::uint32_t>(0x3F800000 - exponent * (1 << 23)));
  // Rounded to nearest, as the products are: in another caller's mode an overflow would stop at
  // the largest float, and a denormal factor would round the other way.
  const float scaled =
      simd::extract(simd::mulRounded<kNearest>(simd::broadcast(val), simd::broadcast(scale)), 0);
  // Take val = 1e30 and scaleFactor = -40: the scaled constant, about 1.1e42, is infinite in
  // float, yet x = 2e-38 should give about 21990, and x = 0 should give 0 rather than the NaN of
  // infinity times zero. An infinite or NaN val skips this branch, as scaling does not change it.
  if (std::isfinite(val) && !std::isfinite(scaled)) {
    // The scaled constant overflows while its products may not: form val * x exactly in
    // double and scale that.
    const Vec<double> factor = simd::broadcast(static_cast<double>(val));
    const Vec<double> power = simd::broadcast(std::ldexp(1.0, -exponent));
    auto scaledProduct = [&](Vec<double> x) {
      // Two 24-bit significands multiply into at most 48 bits, which a double holds, so factor * x
      // is exact in whatever rounding mode the caller has set. The power of two adds no error
      // either, which leaves the conversion as the single rounding.
      const Vec<double> p = simd::mulRounded<kNearest>(factor * x, power);
      return simd::convertTo<std::int64_t, kNearest>(
          simd::max(simd::min(p, simd::broadcast(32767.0)), simd::broadcast(-32768.0)));
    };
    simd::transformNarrowing(
        dst, len,
        [&](Vec<float> x) {
          // A float vector widens to two double vectors. Their results are joined as 32-bit lanes
          // first, and as the values are already clamped to 16 bits, neither narrowing alters
          // them.
          return toInt16(simd::narrowSaturated<std::int32_t>(scaledProduct(simd::widenLower(x)),
                                                             scaledProduct(simd::widenUpper(x))));
        },
        src);
    return vyxStsOk;
  }
  // Folding the power of two into the constant saves a multiplication per vector: val = 1.5 with
  // scaleFactor = 2 gives the factor 0.375, and x = 10 gives 3.75, stored as 4.
  const Vec<float> factor = simd::broadcast(scaled);
  simd::transformNarrowing(
      dst, len,
      [factor](Vec<float> x) {
        const Vec<float> p = simd::mulRounded<kNearest>(factor, x);
        // Clamping must precede the conversion: a product of 1e10 would otherwise convert to -2^31
        // and end as -32768 instead of 32767. The order of operands matters too, since NaN gives
        // 32767 only if min returns its second operand for it, as the x86 instruction does.
        const Vec<float> limited =
            simd::max(simd::min(p, simd::broadcast(32767.0f)), simd::broadcast(-32768.0f));
        // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
        return toInt16(simd::convertTo<std::int32_t, kNearest>(limited));
      },
      src);
  return vyxStsOk;
}

// val * src converted in the caller's rounding, unclamped: products beyond the 32-bit range
// and NaN convert to -2^31 and so saturate to -32768.
VyxStatus multiplyToInt16(const Vyx32f* src, Vyx32f val, Vyx16s* dst, int len) {
  if (const VyxStatus status = checkArrays(len, src, dst); status != vyxStsOk) return status;
  const Vec<float> factor = simd::broadcast(val);
  simd::transformNarrowing(
      dst, len,
      [factor](Vec<float> x) {
        // With no clamp the result changes sign at 2^31: a product of 70000 saturates to 32767,
        // while 3e9 gives -32768.
        return toInt16(simd::convertTo<std::int32_t>(simd::mulOrdered(factor, x)));
      },
      src);
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::arith

using vyx::arith::multiply;
using vyx::arith::multiplyByConstant;

// clang-format off
VyxStatus vyxsMul_32f(const Vyx32f* pSrc1, const Vyx32f* pSrc2, Vyx32f* pDst, int len) { return multiply(pSrc1, pSrc2, pDst, len); }
// In the in-place forms pSrcDst is both the second factor and the destination.
VyxStatus vyxsMul_32f_I(const Vyx32f* pSrc, Vyx32f* pSrcDst, int len) { return multiply(pSrc, pSrcDst, pSrcDst, len); }
// The _L forms differ only in the 64-bit length; the argument types select the matching multiply.
VyxStatus vyxsMul_32f_L(const Vyx32f* pSrc1, const Vyx32f* pSrc2, Vyx32f* pDst, VyxLen64 len) { return multiply(pSrc1, pSrc2, pDst, len); }
VyxStatus vyxsMul_32f_I_L(const Vyx32f* pSrc, Vyx32f* pSrcDst, VyxLen64 len) { return multiply(pSrc, pSrcDst, pSrcDst, len); }
VyxStatus vyxsMul_64f(const Vyx64f* pSrc1, const Vyx64f* pSrc2, Vyx64f* pDst, int len) { return multiply(pSrc1, pSrc2, pDst, len); }
VyxStatus vyxsMul_64f_I(const Vyx64f* pSrc, Vyx64f* pSrcDst, int len) { return multiply(pSrc, pSrcDst, pSrcDst, len); }
VyxStatus vyxsMul_64f_L(const Vyx64f* pSrc1, const Vyx64f* pSrc2, Vyx64f* pDst, VyxLen64 len) { return multiply(pSrc1, pSrc2, pDst, len); }
VyxStatus vyxsMul_64f_I_L(const Vyx64f* pSrc, Vyx64f* pSrcDst, VyxLen64 len) { return multiply(pSrc, pSrcDst, pSrcDst, len); }
VyxStatus vyxsMul_32fc(const Vyx32fc* pSrc1, const Vyx32fc* pSrc2, Vyx32fc* pDst, int len) { return multiply(pSrc1, pSrc2, pDst, len); }
VyxStatus vyxsMul_32fc_I(const Vyx32fc* pSrc, Vyx32fc* pSrcDst, int len) { return multiply(pSrc, pSrcDst, pSrcDst, len); }
VyxStatus vyxsMul_32fc_L(const Vyx32fc* pSrc1, const Vyx32fc* pSrc2, Vyx32fc* pDst, VyxLen64 len) { return multiply(pSrc1, pSrc2, pDst, len); }
VyxStatus vyxsMul_32fc_I_L(const Vyx32fc* pSrc, Vyx32fc* pSrcDst, VyxLen64 len) { return multiply(pSrc, pSrcDst, pSrcDst, len); }
VyxStatus vyxsMul_64fc(const Vyx64fc* pSrc1, const Vyx64fc* pSrc2, Vyx64fc* pDst, int len) { return multiply(pSrc1, pSrc2, pDst, len); }
VyxStatus vyxsMul_64fc_I(const Vyx64fc* pSrc, Vyx64fc* pSrcDst, int len) { return multiply(pSrc, pSrcDst, pSrcDst, len); }
VyxStatus vyxsMul_64fc_L(const Vyx64fc* pSrc1, const Vyx64fc* pSrc2, Vyx64fc* pDst, VyxLen64 len) { return multiply(pSrc1, pSrc2, pDst, len); }
VyxStatus vyxsMul_64fc_I_L(const Vyx64fc* pSrc, Vyx64fc* pSrcDst, VyxLen64 len) { return multiply(pSrc, pSrcDst, pSrcDst, len); }
VyxStatus vyxsMul_32f32fc(const Vyx32f* pSrc1, const Vyx32fc* pSrc2, Vyx32fc* pDst, int len) { return vyx::arith::multiplyRealComplex(pSrc1, pSrc2, pDst, len); }
// Only the complex operand can be overwritten, as the result is complex.
VyxStatus vyxsMul_32f32fc_I(const Vyx32f* pSrc, Vyx32fc* pSrcDst, int len) { return vyx::arith::multiplyRealComplex(pSrc, pSrcDst, pSrcDst, len); }

VyxStatus vyxsMulC_32f(const Vyx32f* pSrc, Vyx32f val, Vyx32f* pDst, int len) { return multiplyByConstant(pSrc, val, pDst, len); }
// The in-place constant forms take val first, so the arguments change places in the call.
VyxStatus vyxsMulC_32f_I(Vyx32f val, Vyx32f* pSrcDst, int len) { return multiplyByConstant(pSrcDst, val, pSrcDst, len); }
VyxStatus vyxsMulC_32f_L(const Vyx32f* pSrc, Vyx32f val, Vyx32f* pDst, VyxLen64 len) { return multiplyByConstant(pSrc, val, pDst, len); }
VyxStatus vyxsMulC_32f_I_L(Vyx32f val, Vyx32f* pSrcDst, VyxLen64 len) { return multiplyByConstant(pSrcDst, val, pSrcDst, len); }
VyxStatus vyxsMulC_64f(const Vyx64f* pSrc, Vyx64f val, Vyx64f* pDst, int len) { return multiplyByConstant(pSrc, val, pDst, len); }
VyxStatus vyxsMulC_64f_I(Vyx64f val, Vyx64f* pSrcDst, int len) { return multiplyByConstant(pSrcDst, val, pSrcDst, len); }
VyxStatus vyxsMulC_64f_L(const Vyx64f* pSrc, Vyx64f val, Vyx64f* pDst, VyxLen64 len) { return multiplyByConstant(pSrc, val, pDst, len); }
VyxStatus vyxsMulC_64f_I_L(Vyx64f val, Vyx64f* pSrcDst, VyxLen64 len) { return multiplyByConstant(pSrcDst, val, pSrcDst, len); }
VyxStatus vyxsMulC_32fc(const Vyx32fc* pSrc, Vyx32fc val, Vyx32fc* pDst, int len) { return multiplyByConstant(pSrc, val, pDst, len); }
VyxStatus vyxsMulC_32fc_I(Vyx32fc val, Vyx32fc* pSrcDst, int len) { return multiplyByConstant(pSrcDst, val, pSrcDst, len); }
VyxStatus vyxsMulC_32fc_L(const Vyx32fc* pSrc, Vyx32fc val, Vyx32fc* pDst, VyxLen64 len) { return multiplyByConstant(pSrc, val, pDst, len); }
VyxStatus vyxsMulC_32fc_I_L(Vyx32fc val, Vyx32fc* pSrcDst, VyxLen64 len) { return multiplyByConstant(pSrcDst, val, pSrcDst, len); }
VyxStatus vyxsMulC_64fc(const Vyx64fc* pSrc, Vyx64fc val, Vyx64fc* pDst, int len) { return multiplyByConstant(pSrc, val, pDst, len); }
VyxStatus vyxsMulC_64fc_I(Vyx64fc val, Vyx64fc* pSrcDst, int len) { return multiplyByConstant(pSrcDst, val, pSrcDst, len); }
VyxStatus vyxsMulC_64fc_L(const Vyx64fc* pSrc, Vyx64fc val, Vyx64fc* pDst, VyxLen64 len) { return multiplyByConstant(pSrc, val, pDst, len); }
VyxStatus vyxsMulC_64fc_I_L(Vyx64fc val, Vyx64fc* pSrcDst, VyxLen64 len) { return multiplyByConstant(pSrcDst, val, pSrcDst, len); }

VyxStatus vyxsMul_16s32f(const Vyx16s* pSrc1, const Vyx16s* pSrc2, Vyx32f* pDst, int len) { return vyx::arith::multiplyToFloat(pSrc1, pSrc2, pDst, len); }
// A positive scaleFactor divides, so 3 stores val * src / 8; a negative one multiplies.
VyxStatus vyxsMulC_32f16s_Sfs(const Vyx32f* pSrc, Vyx32f val, Vyx16s* pDst, int len, int scaleFactor) { return vyx::arith::multiplyScaledToInt16(pSrc, val, pDst, len, scaleFactor); }
// Not the same as the scaled form with scaleFactor 0: this one follows the caller's rounding, and
// a product of 3e9 gives -32768 here but 32767 there.
VyxStatus vyxsMulC_Low_32f16s(const Vyx32f* pSrc, Vyx32f val, Vyx16s* pDst, int len) { return vyx::arith::multiplyToInt16(pSrc, val, pDst, len); }
// clang-format on
