/* vyxs: linear convolution and normalised correlation, direct or through the FFT. */
#ifndef VYXS_CONVOLVE_H
#define VYXS_CONVOLVE_H

#include "vyxs/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Convolution ----
 *
 * Convolve writes the src1Len + src2Len - 1 values pDst[n] = sum_k pSrc1[k] pSrc2[n - k]. The
 * low byte of algType picks the method (vyxMethodAuto, vyxMethodDirect, vyxMethodFFT; above 2:
 * vyxStsAlgTypeUnsupported); its other bits are ignored. The automatic method sums directly when
 * the shorter input has fewer than 64 elements or the lengths add up to at most 512; the FFT
 * path transforms the whole result at once, or, when the longer input is at least three times
 * the shorter, runs overlap-save blocks of four times the shorter length rounded up to a power
 * of two. The direct sums run in a fixed order (taps in groups of one vector, two chains per
 * group), so their bits do not depend on alignment.
 *
 * GetBufferSize reports the bytes of pBuffer (alignment slack included): 64 on the direct path.
 * Checks: pBufferSize null, a length below 1, a method byte above 2; then it stores 0, and a
 * dataType other than vyxDataType32f and vyxDataType64f gives vyxStsDataTypeUnsupported; an
 * FFT length beyond the FFT's reach gives vyxStsBadTransformOrder and a size beyond 2^31 - 1
 * bytes vyxStsBadSize, with 0 stored. The compute checks its pointers (pBuffer included, even
 * where the direct path leaves it unused), its lengths and the method byte, and then fails as
 * its size query would. */
VYXS_API VyxStatus vyxsConvolveGetBufferSize(int src1Len, int src2Len, VyxsDataType dataType,
                                             int algType, int* pBufferSize);
VYXS_API VyxStatus vyxsConvolve_32f(const Vyx32f* pSrc1, int src1Len, const Vyx32f* pSrc2,
                                    int src2Len, Vyx32f* pDst, int algType, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsConvolve_64f(const Vyx64f* pSrc1, int src1Len, const Vyx64f* pSrc2,
                                    int src2Len, Vyx64f* pDst, int algType, Vyx8u* pBuffer);

#ifdef __cplusplus
}
#endif

#endif /* VYXS_CONVOLVE_H */
