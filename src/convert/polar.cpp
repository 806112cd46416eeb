// Polar to Cartesian form: re = magn * cos(phase), im = magn * sin(phase), with the sine and
// cosine of the vector math at its middle accuracy and each product rounded once. The complex
// and 16-bit forms work through stack buffers, a block of 128 elements at a time.
#include <algorithm>
#include <cmath>

#include "elem/dispatch.h"
#include "frame/checks.h"
#include "vyxs/arith.h"
#include "vyxs/convert.h"

namespace vyx::convert {
namespace {

// The services of one precision: the vector math at its middle accuracy, products in place,
// the split and join of complex data, and the magnitudes of two arrays and of pairs that the
// Cartesian-to-polar forms compute beside the phases; a block is 128 singles or 64 doubles.
template <std::floating_point F>
struct Services;
template <>
struct Services<float> {
  static constexpr std::size_t kBlock = 128;
  static constexpr auto sinCos = ownsElemSinCos_32f_Mid;
  static constexpr auto arctan2 = ownsElemArctan2_32f_Mid;
  static constexpr auto multiply = vyxsMul_32f_I;
  static constexpr auto join = vyxsRealToCplx_32f;
  static constexpr auto split = vyxsCplxToReal_32fc;
  static constexpr auto magnitude = vyxsMagnitude_32f;
  static constexpr auto pairMagnitude = vyxsMagnitude_32fc;
};
template <>
struct Services<double> {
  static constexpr std::size_t kBlock = 64;
  static constexpr auto sinCos = ownsElemSinCos_64f_Mid;
  static constexpr auto arctan2 = ownsElemArctan2_64f_Mid;
  static constexpr auto multiply = vyxsMul_64f_I;
  static constexpr auto join = vyxsRealToCplx_64f;
  static constexpr auto split = vyxsCplxToReal_64fc;
  static constexpr auto magnitude = vyxsMagnitude_64f;
  static constexpr auto pairMagnitude = vyxsMagnitude_64fc;
};

template <std::floating_point F>
using ComplexOf = std::conditional_t<std::same_as<F, float>, Vyx32fc, Vyx64fc>;

// The sine-cosine reports infinite angles with a warning that these functions do not pass on.
template <std::floating_point F>
VyxStatus polarToCart(const F* magn, const F* phase, F* re, F* im, int len) {
  if (const VyxStatus status = checkArrays(len, magn, phase, re, im); status != vyxStsOk)
    return status;
  Services<F>::sinCos(phase, im, re, len);
  Services<F>::multiply(magn, re, len);
  Services<F>::multiply(magn, im, len);
  return vyxStsOk;
}

template <std::floating_point F>
VyxStatus polarToCart(const F* magn, const F* phase, ComplexOf<F>* dst, int len) {
  if (const VyxStatus status = checkArrays(len, magn, phase, dst); status != vyxStsOk)
    return status;
  constexpr int kBlock = static_cast<int>(Services<F>::kBlock);
  F sines[Services<F>::kBlock], cosines[Services<F>::kBlock];
  for (std::int64_t at = 0; at < len; at += kBlock) {
    const int n = static_cast<int>(std::min<std::int64_t>(kBlock, len - at));
    Services<F>::sinCos(phase + at, sines, cosines, n);
    Services<F>::multiply(magn + at, sines, n);
    Services<F>::multiply(magn + at, cosines, n);
    Services<F>::join(cosines, sines, dst + at, n);
  }
  return vyxStsOk;
}

// atan2(im, re) with the C library's special values. The two-array form is the vector math
// call itself, which tests len before the pointers.
template <std::floating_point F>
VyxStatus phase(const F* re, const F* im, F* dst, int len) {
  return Services<F>::arctan2(im, re, dst, len);
}

template <std::floating_point F>
VyxStatus phase(const ComplexOf<F>* src, F* dst, int len) {
  if (const VyxStatus status = checkArrays(len, src, dst); status != vyxStsOk) return status;
  constexpr int kBlock = static_cast<int>(Services<F>::kBlock);
  F re[Services<F>::kBlock], im[Services<F>::kBlock];
  for (std::int64_t at = 0; at < len; at += kBlock) {
    const int n = static_cast<int>(std::min<std::int64_t>(kBlock, len - at));
    Services<F>::split(src + at, re, im, n);
    Services<F>::arctan2(im, re, dst + at, n);
  }
  return vyxStsOk;
}

// Cartesian to polar: the magnitude, then the phase. Both run, and the magnitude's failure
// wins.
inline VyxStatus eitherFailure(VyxStatus magnitude, VyxStatus angle) {
  return magnitude != vyxStsOk ? magnitude : angle;
}

template <std::floating_point F>
VyxStatus cartToPolar(const F* re, const F* im, F* magn, F* angle, int len) {
  const VyxStatus magnitude = Services<F>::magnitude(re, im, magn, len);
  return eitherFailure(magnitude, phase(re, im, angle, len));
}

template <std::floating_point F>
VyxStatus cartToPolar(const ComplexOf<F>* src, F* magn, F* angle, int len) {
  const VyxStatus magnitude = Services<F>::pairMagnitude(src, magn, len);
  return eitherFailure(magnitude, phase<F>(src, angle, len));
}

// The scaled form computes no phase after a failed magnitude.
VyxStatus cartToPolar(const Vyx16sc* src, Vyx16s* magn, Vyx16s* angle, int len, int magnScaleFactor,
                      int phaseScaleFactor) {
  if (const VyxStatus status = vyxsMagnitude_16sc_Sfs(src, magn, len, magnScaleFactor);
      status != vyxStsOk)
    return status;
  return vyxsPhase_16sc_Sfs(src, angle, len, phaseScaleFactor);
}

constexpr int kBlock = static_cast<int>(Services<float>::kBlock);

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
  for (std::int64_t at = 0; at < len; at += kBlock) {
    const int n = static_cast<int>(std::min<std::int64_t>(kBlock, len - at));
    vyxsConvert_16s32f(phase + at, angles, n);
    vyxsConvert_16s32f(magn + at, magnitudes, n);
    vyxsMulC_32f_I(phaseScale, angles, n);
    Services<float>::sinCos(angles, angles, cosines, n);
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
}  // namespace vyx::convert

VyxStatus vyxsPolarToCart_32f(const Vyx32f* pSrcMagn, const Vyx32f* pSrcPhase, Vyx32f* pDstRe,
                              Vyx32f* pDstIm, int len) {
  return vyx::convert::polarToCart(pSrcMagn, pSrcPhase, pDstRe, pDstIm, len);
}
VyxStatus vyxsPolarToCart_32fc(const Vyx32f* pSrcMagn, const Vyx32f* pSrcPhase, Vyx32fc* pDst,
                               int len) {
  return vyx::convert::polarToCart(pSrcMagn, pSrcPhase, pDst, len);
}
VyxStatus vyxsPolarToCart_64f(const Vyx64f* pSrcMagn, const Vyx64f* pSrcPhase, Vyx64f* pDstRe,
                              Vyx64f* pDstIm, int len) {
  return vyx::convert::polarToCart(pSrcMagn, pSrcPhase, pDstRe, pDstIm, len);
}
VyxStatus vyxsPolarToCart_64fc(const Vyx64f* pSrcMagn, const Vyx64f* pSrcPhase, Vyx64fc* pDst,
                               int len) {
  return vyx::convert::polarToCart(pSrcMagn, pSrcPhase, pDst, len);
}

VyxStatus vyxsPhase_32f(const Vyx32f* pSrcRe, const Vyx32f* pSrcIm, Vyx32f* pDst, int len) {
  return vyx::convert::phase(pSrcRe, pSrcIm, pDst, len);
}
VyxStatus vyxsPhase_64f(const Vyx64f* pSrcRe, const Vyx64f* pSrcIm, Vyx64f* pDst, int len) {
  return vyx::convert::phase(pSrcRe, pSrcIm, pDst, len);
}
VyxStatus vyxsPhase_32fc(const Vyx32fc* pSrc, Vyx32f* pDst, int len) {
  return vyx::convert::phase<float>(pSrc, pDst, len);
}
VyxStatus vyxsPhase_64fc(const Vyx64fc* pSrc, Vyx64f* pDst, int len) {
  return vyx::convert::phase<double>(pSrc, pDst, len);
}

VyxStatus vyxsCartToPolar_32f(const Vyx32f* pSrcRe, const Vyx32f* pSrcIm, Vyx32f* pDstMagn,
                              Vyx32f* pDstPhase, int len) {
  return vyx::convert::cartToPolar(pSrcRe, pSrcIm, pDstMagn, pDstPhase, len);
}
VyxStatus vyxsCartToPolar_64f(const Vyx64f* pSrcRe, const Vyx64f* pSrcIm, Vyx64f* pDstMagn,
                              Vyx64f* pDstPhase, int len) {
  return vyx::convert::cartToPolar(pSrcRe, pSrcIm, pDstMagn, pDstPhase, len);
}
VyxStatus vyxsCartToPolar_32fc(const Vyx32fc* pSrc, Vyx32f* pDstMagn, Vyx32f* pDstPhase, int len) {
  return vyx::convert::cartToPolar(pSrc, pDstMagn, pDstPhase, len);
}
VyxStatus vyxsCartToPolar_64fc(const Vyx64fc* pSrc, Vyx64f* pDstMagn, Vyx64f* pDstPhase, int len) {
  return vyx::convert::cartToPolar(pSrc, pDstMagn, pDstPhase, len);
}

VyxStatus vyxsCartToPolar_16sc_Sfs(const Vyx16sc* pSrc, Vyx16s* pDstMagn, Vyx16s* pDstPhase,
                                   int len, int magnScaleFactor, int phaseScaleFactor) {
  return vyx::convert::cartToPolar(pSrc, pDstMagn, pDstPhase, len, magnScaleFactor,
                                   phaseScaleFactor);
}

VyxStatus vyxsPolarToCart_16sc_Sfs(const Vyx16s* pSrcMagn, const Vyx16s* pSrcPhase, Vyx16sc* pDst,
                                   int len, int magnScaleFactor, int phaseScaleFactor) {
  return vyx::convert::polarToCart(pSrcMagn, pSrcPhase, pDst, len, magnScaleFactor,
                                   phaseScaleFactor);
}
