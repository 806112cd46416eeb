// Polar to Cartesian form: re = magn * cos(phase), im = magn * sin(phase), with the sine and
// cosine of the vector math at its middle accuracy and each product rounded once. The complex
// and 16-bit forms work through stack buffers, a block of 128 elements at a time.
#include <algorithm>
#include <cmath>

#include "elem/dispatch.h"
#include "frame/checks.h"
#include "vyxs/arith.h"
#include "vyxs/convert.h"

namespace vyx {
namespace {

constexpr int kBlock = 128;

// The sine-cosine reports infinite angles with a warning that these functions do not pass on.
VyxStatus polarToCart(const float* magn, const float* phase, float* re, float* im, int len) {
  if (const VyxStatus status = checkArrays(len, magn, phase, re, im); status != vyxStsOk)
    return status;
  ownsElemSinCos_32f_Mid(phase, im, re, len);
  vyxsMul_32f_I(magn, re, len);
  vyxsMul_32f_I(magn, im, len);
  return vyxStsOk;
}

VyxStatus polarToCart(const float* magn, const float* phase, Vyx32fc* dst, int len) {
  if (const VyxStatus status = checkArrays(len, magn, phase, dst); status != vyxStsOk)
    return status;
  float sines[kBlock], cosines[kBlock];
  for (int at = 0; at < len; at += kBlock) {
    const int n = std::min(kBlock, len - at);
    ownsElemSinCos_32f_Mid(phase + at, sines, cosines, n);
    vyxsMul_32f_I(magn + at, sines, n);
    vyxsMul_32f_I(magn + at, cosines, n);
    vyxsRealToCplx_32f(cosines, sines, dst + at, n);
  }
  return vyxStsOk;
}

// 2^-scaleFactor as a single; below -127, where it is no finite single, 2^127.
float powerOfTwo(int scaleFactor) { return std::ldexp(1.0f, -std::clamp(scaleFactor, -127, 200)); }

// Angles phase * 2^-phaseScaleFactor, magnitudes magn * 2^-magnScaleFactor, the parts rounded
// to nearest with ties to even and saturated.
VyxStatus polarToCart(const Vyx16s* magn, const Vyx16s* phase, Vyx16sc* dst, int len,
                      int magnScaleFactor, int phaseScaleFactor) {
  if (const VyxStatus status = checkArrays(len, magn, phase, dst); status != vyxStsOk)
    return status;
  const float magnScale = powerOfTwo(magnScaleFactor), phaseScale = powerOfTwo(phaseScaleFactor);
  float angles[kBlock], cosines[kBlock], magnitudes[kBlock];
  for (int at = 0; at < len; at += kBlock) {
    const int n = std::min(kBlock, len - at);
    vyxsConvert_16s32f(phase + at, angles, n);
    vyxsConvert_16s32f(magn + at, magnitudes, n);
    vyxsMulC_32f_I(phaseScale, angles, n);
    ownsElemSinCos_32f_Mid(angles, angles, cosines, n);
    vyxsMulC_32f_I(magnScale, magnitudes, n);
    vyxsMul_32f_I(magnitudes, cosines, n);
    vyxsMul_32f_I(magnitudes, angles, n);
    auto* re = reinterpret_cast<Vyx16s*>(cosines);
    auto* im = reinterpret_cast<Vyx16s*>(angles);
    vyxsConvert_32f16s_Sfs(cosines, re, n, vyxRoundNearest, 0);
    vyxsConvert_32f16s_Sfs(angles, im, n, vyxRoundNearest, 0);
    vyxsRealToCplx_16s(re, im, dst + at, n);
  }
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx

VyxStatus vyxsPolarToCart_32f(const Vyx32f* pSrcMagn, const Vyx32f* pSrcPhase, Vyx32f* pDstRe,
                              Vyx32f* pDstIm, int len) {
  return vyx::polarToCart(pSrcMagn, pSrcPhase, pDstRe, pDstIm, len);
}
VyxStatus vyxsPolarToCart_32fc(const Vyx32f* pSrcMagn, const Vyx32f* pSrcPhase, Vyx32fc* pDst,
                               int len) {
  return vyx::polarToCart(pSrcMagn, pSrcPhase, pDst, len);
}
VyxStatus vyxsPolarToCart_16sc_Sfs(const Vyx16s* pSrcMagn, const Vyx16s* pSrcPhase, Vyx16sc* pDst,
                                   int len, int magnScaleFactor, int phaseScaleFactor) {
  return vyx::polarToCart(pSrcMagn, pSrcPhase, pDst, len, magnScaleFactor, phaseScaleFactor);
}
