// Half precision to and from single precision and 16-bit integers.
//
// Where the processor has the half-precision conversions they do the work; otherwise integer
// arithmetic on the bit patterns gives the same bits. Each kernel is a template on which of
// the two it takes, and its entry asks the processor once per call.
#include "convert/half_precision.h"

#include "frame/checks.h"
#include "vyxs/convert.h"

namespace vyx::convert {
namespace {

bool hasHalfConversion() { return simd::hasFeature(simd::Feature::halfConversion); }

VyxStatus fromHalves(const Vyx16f* src, float* dst, int len) {
  if (const VyxStatus status = checkArrays(len, src, dst); status != vyxStsOk) return status;
  if (hasHalfConversion())
    convertHalvesToFloats<true>(src, dst, len);
  else
    convertHalvesToFloats<false>(src, dst, len);
  return vyxStsOk;
}

// Only toward zero and to nearest exist; every other mode is refused.
VyxStatus toHalves(const float* src, Vyx16f* dst, int len, int rndMode) {
  if (const VyxStatus status = checkArrays(len, src, dst); status != vyxStsOk) return status;
  if (rndMode == vyxRoundNearest)
    convertFloatsToHalves<Rounding::nearest>(src, dst, len);
  else if (rndMode == vyxRoundTowardZero)
    convertFloatsToHalves<Rounding::towardZero>(src, dst, len);
  else
    return vyxStsRoundModeUnsupported;
  return vyxStsOk;
}

template <bool kInstructions>
void integersToHalvesBy(const Vyx16s* src, Vyx16f* dst, int len, int rndMode) {
  if (rndMode == vyxRoundNearest)
    convertIntegersToHalves<kInstructions, Rounding::nearest>(src, dst, len);
  else
    convertIntegersToHalves<kInstructions, Rounding::towardZero>(src, dst, len);
}

// Mode 2 is refused; every mode but 1 rounds toward zero.
VyxStatus integersToHalvesChecked(const Vyx16s* src, Vyx16f* dst, int len, int rndMode) {
  if (const VyxStatus status = checkArrays(len, src, dst); status != vyxStsOk) return status;
  if (rndMode == vyxRoundHalfAway) return vyxStsRoundModeUnsupported;
  if (hasHalfConversion())
    integersToHalvesBy<true>(src, dst, len, rndMode);
  else
    integersToHalvesBy<false>(src, dst, len, rndMode);
  return vyxStsOk;
}

template <bool kInstructions>
void halvesToIntegersBy(const Vyx16f* src, Vyx16s* dst, int len, int rndMode, int scaleFactor) {
  if (rndMode == vyxRoundNearest)
    convertHalvesToIntegers<kInstructions, Rounding::nearest>(src, dst, len, scaleFactor);
  else
    convertHalvesToIntegers<kInstructions, Rounding::towardZero>(src, dst, len, scaleFactor);
}

// Mode 2 is refused; every mode but 1 rounds toward zero. Scale factors below -14, where the
// integer route serves, ask no feature.
VyxStatus halvesToIntegersChecked(const Vyx16f* src, Vyx16s* dst, int len, int rndMode,
                                  int scaleFactor) {
  if (const VyxStatus status = checkArrays(len, src, dst); status != vyxStsOk) return status;
  if (rndMode == vyxRoundHalfAway) return vyxStsRoundModeUnsupported;
  if (scaleFactor >= -14 && hasHalfConversion())
    halvesToIntegersBy<true>(src, dst, len, rndMode, scaleFactor);
  else
    halvesToIntegersBy<false>(src, dst, len, rndMode, scaleFactor);
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::convert

VyxStatus vyxsConvert_16f32f(const Vyx16f* pSrc, Vyx32f* pDst, int len) {
  return vyx::convert::fromHalves(pSrc, pDst, len);
}
VyxStatus vyxsConvert_32f16f(const Vyx32f* pSrc, Vyx16f* pDst, int len, int rndMode) {
  return vyx::convert::toHalves(pSrc, pDst, len, rndMode);
}
VyxStatus vyxsConvert_16s16f(const Vyx16s* pSrc, Vyx16f* pDst, int len, int rndMode) {
  return vyx::convert::integersToHalvesChecked(pSrc, pDst, len, rndMode);
}
VyxStatus vyxsConvert_16f16s_Sfs(const Vyx16f* pSrc, Vyx16s* pDst, int len, int rndMode,
                                 int scaleFactor) {
  return vyx::convert::halvesToIntegersChecked(pSrc, pDst, len, rndMode, scaleFactor);
}
