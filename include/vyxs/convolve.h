/* vyxs: linear convolution and normalised correlation, direct or through the FFT. */
#ifndef VYXS_CONVOLVE_H
#define VYXS_CONVOLVE_H

#include "vyxs/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* An infinite or NaN element of an input may reach any output of Convolve, AutoCorrNorm and
 * CrossCorrNorm on the FFT path. On the direct path it reaches at least the outputs whose sums
 * hold it, and may reach nearby outputs through its product with the zeros that stand for data
 * beyond the other input's ends (a NaN where the exact sum is finite). The FFT path's spectra
 * also overflow where the outputs are finite, once an input comes within a factor of about the
 * FFT length of the largest finite value, or for AutoCorrNorm the square of an input does (two
 * inputs of 64 elements, the others up to 1 in magnitude: from one element of 2^122 in single
 * precision, 2^1018 in double; 4000 and 4000: 2^116 and 2^1012; AutoCorrNorm of 64 elements in
 * single precision: 2^61); the direct path has no such limit. The paths round differently
 * too: a direct output's error follows the magnitudes of its own products, an FFT output's the
 * product of the inputs' norms, whatever the output's own size (uniform data of [-1, 1]: within
 * u |a| |b|, u being 2^-24 or 2^-53; AutoCorrNorm 2.2 u |x|^2), so small outputs keep fewer
 * digits on the FFT path, the far lags of an unbiased correlation above all: at 70001 points in
 * single precision the last lags' errors reached 439 u times the mean magnitude of their
 * products, and 1.2 u directly. Where that matters, take vyxMethodDirect. */

/* ---- Convolution ----
 *
 * Convolve writes the src1Len + src2Len - 1 values pDst[n] = sum_k pSrc1[k] pSrc2[n - k]. The
 * low byte of algType picks the method (vyxMethodAuto, vyxMethodDirect, vyxMethodFFT; above 2:
 * vyxStsAlgTypeUnsupported); its other bits are ignored. The automatic method sums directly when
 * the shorter input has fewer than 64 elements or the lengths add up to at most 512; the FFT
 * path transforms the whole result at once, or, when the longer input is at least three times
 * the shorter, runs overlap-save blocks of four times the shorter length rounded up to a power
 * of two. The direct sums run in a fixed order (taps in groups of one vector, two chains per
 * group), so their bits do not depend on alignment. pDst must not overlap either input.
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

/* ---- A window of a convolution ----
 *
 * ConvBiased writes pDst[n] = sum_k pSrc1[k] pSrc2[n - k] for n < dstLen over the k with
 * 0 <= k < len1 and 0 <= n + bias - k < len2: outputs bias .. bias + dstLen - 1 of the full
 * convolution, pSrc2 pointing at element number bias of the second input (any bias; outputs
 * outside the convolution are +0 and read nothing). Checks: a null pointer (vyxStsNullPointer),
 * then a length below 1 (vyxStsBadSize). The inputs and the output must not overlap. */
VYXS_API VyxStatus vyxsConvBiased_32f(const Vyx32f* pSrc1, int len1, const Vyx32f* pSrc2, int len2,
                                      Vyx32f* pDst, int dstLen, int bias);

/* ---- Autocorrelation ----
 *
 * AutoCorrNorm writes the lags r[k] = sum_i pSrc[i + k] conj(pSrc[i]) for k < min(srcLen,
 * dstLen), and zeros from lag srcLen on. Bits 8 to 15 of algType normalise: vyxCorrNormBiased
 * multiplies by 1/srcLen (formed in the element precision), vyxCorrNormUnbiased divides lag k by
 * srcLen - k; another value gives vyxStsAlgTypeUnsupported after the unnormalised lags are
 * written. The automatic method sums directly below 1200 lags (complex data: 128), otherwise
 * runs one FFT of at least twice srcLen points. pDst must not overlap pSrc.
 *
 * GetBufferSize checks pBufferSize, the lengths, the normalisation bits and the method byte,
 * then stores 0: vyxStsDataTypeUnsupported for a type other than 32f, 32fc, 64f and 64fc,
 * vyxStsBadTransformOrder for an FFT beyond the library's reach, vyxStsBadSize for a size
 * beyond 2^31 - 1 bytes; 64 on the direct path. The compute checks its pointers (pBuffer
 * included), its lengths and the method byte, then fails as its size query would. */
VYXS_API VyxStatus vyxsAutoCorrNormGetBufferSize(int srcLen, int dstLen, VyxsDataType dataType,
                                                 int algType, int* pBufferSize);
VYXS_API VyxStatus vyxsAutoCorrNorm_32f(const Vyx32f* pSrc, int srcLen, Vyx32f* pDst, int dstLen,
                                        int algType, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsAutoCorrNorm_32fc(const Vyx32fc* pSrc, int srcLen, Vyx32fc* pDst, int dstLen,
                                         int algType, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsAutoCorrNorm_64f(const Vyx64f* pSrc, int srcLen, Vyx64f* pDst, int dstLen,
                                        int algType, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsAutoCorrNorm_64fc(const Vyx64fc* pSrc, int srcLen, Vyx64fc* pDst, int dstLen,
                                         int algType, Vyx8u* pBuffer);

/* ---- Cross-correlation ----
 *
 * CrossCorrNorm writes lags lowLag .. lowLag + dstLen - 1 of r(k) = sum_n conj(pSrc1[n])
 * pSrc2[n + k] (real data: no conjugate); lags outside 1 - src1Len .. src2Len - 1 are zero.
 * Normalisation by bits 8 to 15 of algType: vyxCorrNormBiased multiplies by 1/min(src1Len,
 * src2Len), vyxCorrNormUnbiased brings each lag to its sum over its number of products: the
 * lags of min(src1Len, src2Len) products, and every lag of the complex types, are multiplied by
 * the reciprocal of that count formed in the element precision (two roundings), the real types'
 * other lags divided by it (one); another value gives vyxStsAlgTypeUnsupported after the
 * unnormalised lags are written (and not at all when no lag of the window lies inside the
 * overlap). The automatic method takes the FFT when (lags inside the window) x (shorter length)
 * / (longer length) reaches 384 (32f), 256 (32fc) or 512 (64f, 64fc), that product and quotient
 * formed in single precision and truncated for every type: near the threshold the rounding can
 * decide (735 lags of 1190459 and 2278613 samples give 383.99999, taken as 384). pBuffer is
 * needed, and checked, on the FFT path only (after the zero margins). pDst must not overlap
 * either input.
 *
 * GetBufferSize: 0 on the direct path; otherwise as for AutoCorrNorm. The compute fails as its
 * size query would, after writing the zero margins. */
VYXS_API VyxStatus vyxsCrossCorrNormGetBufferSize(int src1Len, int src2Len, int dstLen, int lowLag,
                                                  VyxsDataType dataType, int algType,
                                                  int* pBufferSize);
VYXS_API VyxStatus vyxsCrossCorrNorm_32f(const Vyx32f* pSrc1, int src1Len, const Vyx32f* pSrc2,
                                         int src2Len, Vyx32f* pDst, int dstLen, int lowLag,
                                         int algType, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsCrossCorrNorm_32fc(const Vyx32fc* pSrc1, int src1Len, const Vyx32fc* pSrc2,
                                          int src2Len, Vyx32fc* pDst, int dstLen, int lowLag,
                                          int algType, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsCrossCorrNorm_64f(const Vyx64f* pSrc1, int src1Len, const Vyx64f* pSrc2,
                                         int src2Len, Vyx64f* pDst, int dstLen, int lowLag,
                                         int algType, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsCrossCorrNorm_64fc(const Vyx64fc* pSrc1, int src1Len, const Vyx64fc* pSrc2,
                                          int src2Len, Vyx64fc* pDst, int dstLen, int lowLag,
                                          int algType, Vyx8u* pBuffer);

#ifdef __cplusplus
}
#endif

#endif /* VYXS_CONVOLVE_H */
