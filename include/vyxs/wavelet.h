/* vyxs: wavelet transforms: the Haar analysis and synthesis pair. */
#ifndef VYXS_WAVELET_H
#define VYXS_WAVELET_H

#include "vyxs/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Haar ----
 * The forward transforms split pSrc[0 .. len) pair by pair, a = pSrc[2i], b = pSrc[2i + 1], into
 * pDstLow[i] = a + (b - a)/2 and pDstHigh[i] = (b - a)/2 (the high band is not normalised by
 * sqrt 2); the floating-point forms round the difference, then its half, then the sum, and an
 * odd last sample is copied to pDstLow[len/2]. The inverse transforms rebuild len samples from
 * (len + 1)/2 low and len/2 high values: pDst[2i] = low - high, pDst[2i + 1] = high + low, and an
 * odd last sample is low[len/2]. The 16-bit forms compute s = a + b and t = b - a (forward) or
 * low + high and low - high (inverse) exactly and scale them by 2^-(scaleFactor + 1) forward and
 * 2^-scaleFactor inverse, rounded to nearest with ties to even and saturated; an odd last sample
 * is scaled by 2^-scaleFactor. Every scale factor is accepted. Checks, in this order: a null
 * array vyxStsNullPointer (pDstHigh or pSrcHigh too where len is 1 and it is not used), len < 1
 * vyxStsBadSize. */
VYXS_API VyxStatus vyxsWTHaarFwd_32f(const Vyx32f* pSrc, int len, Vyx32f* pDstLow,
                                     Vyx32f* pDstHigh);
VYXS_API VyxStatus vyxsWTHaarFwd_64f(const Vyx64f* pSrc, int len, Vyx64f* pDstLow,
                                     Vyx64f* pDstHigh);
VYXS_API VyxStatus vyxsWTHaarFwd_16s_Sfs(const Vyx16s* pSrc, int len, Vyx16s* pDstLow,
                                         Vyx16s* pDstHigh, int scaleFactor);
VYXS_API VyxStatus vyxsWTHaarInv_32f(const Vyx32f* pSrcLow, const Vyx32f* pSrcHigh, Vyx32f* pDst,
                                     int len);
VYXS_API VyxStatus vyxsWTHaarInv_64f(const Vyx64f* pSrcLow, const Vyx64f* pSrcHigh, Vyx64f* pDst,
                                     int len);
VYXS_API VyxStatus vyxsWTHaarInv_16s_Sfs(const Vyx16s* pSrcLow, const Vyx16s* pSrcHigh,
                                         Vyx16s* pDst, int len, int scaleFactor);

#ifdef __cplusplus
}
#endif

#endif /* VYXS_WAVELET_H */
