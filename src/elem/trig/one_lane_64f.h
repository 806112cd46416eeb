// The sine and cosine of one double beyond 2^23, within 0.51 ulp, and of infinities and NaNs:
// the lane-by-lane routine of the Fast double-precision sine-cosine and sine kernels.
#pragma once

namespace vyx::elem {

// Writes sin *pX and cos *pX; returns vyxStsWarnDomain for an infinity (both results the
// default NaN), else 0 (a NaN quieted in both).
int ownsElemSinCosSpecial_64f(const double* pX, double* pSin, double* pCos);

}  // namespace vyx::elem
