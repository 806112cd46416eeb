/* vyxs: statistics, search and pattern matching: sums, means, deviations, norms, dot
 * products, extrema with indices, counts, nearest values, top-K and pattern matching. */
#ifndef VYXS_STATS_H
#define VYXS_STATS_H

#include "vyxs/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Sum and Mean ----
 * Null pSrc or result pointer: vyxStsNullPointer; len < 1: vyxStsBadSize; nothing written.
 * Integer forms: exact sums, scaled by 2^-scaleFactor, rounded to nearest (ties to even) and
 * saturated; the 16-bit results are the 32-bit ones clamped again. Float forms: the order of
 * summation, and so the last bits, depends on the length, on the hint (1 asks for single
 * precision partial sums, every other value for double ones) and on the address of pSrc
 * modulo 32; the same data at the same address modulo 32 always give the same result.
 * vyxsMean_32f and vyxsMean_32f_L, and the complex pair, may differ in the last bit. */
VYXS_API VyxStatus vyxsSum_16s_Sfs(const Vyx16s* pSrc, int len, Vyx16s* pSum, int scaleFactor);
VYXS_API VyxStatus vyxsSum_16s32s_Sfs(const Vyx16s* pSrc, int len, Vyx32s* pSum, int scaleFactor);
VYXS_API VyxStatus vyxsSum_16sc_Sfs(const Vyx16sc* pSrc, int len, Vyx16sc* pSum, int scaleFactor);
VYXS_API VyxStatus vyxsSum_16sc32sc_Sfs(const Vyx16sc* pSrc, int len, Vyx32sc* pSum,
                                        int scaleFactor);
VYXS_API VyxStatus vyxsSum_32s_Sfs(const Vyx32s* pSrc, int len, Vyx32s* pSum, int scaleFactor);
VYXS_API VyxStatus vyxsSum_32f(const Vyx32f* pSrc, int len, Vyx32f* pSum, VyxsAlgHint hint);
VYXS_API VyxStatus vyxsSum_32f_L(const Vyx32f* pSrc, VyxLen64 len, Vyx32f* pSum, VyxsAlgHint hint);
VYXS_API VyxStatus vyxsSum_32fc(const Vyx32fc* pSrc, int len, Vyx32fc* pSum, VyxsAlgHint hint);
VYXS_API VyxStatus vyxsSum_32fc_L(const Vyx32fc* pSrc, VyxLen64 len, Vyx32fc* pSum,
                                  VyxsAlgHint hint);
VYXS_API VyxStatus vyxsSum_64f(const Vyx64f* pSrc, int len, Vyx64f* pSum);
VYXS_API VyxStatus vyxsSum_64f_L(const Vyx64f* pSrc, VyxLen64 len, Vyx64f* pSum);
VYXS_API VyxStatus vyxsSum_64fc(const Vyx64fc* pSrc, int len, Vyx64fc* pSum);
VYXS_API VyxStatus vyxsSum_64fc_L(const Vyx64fc* pSrc, VyxLen64 len, Vyx64fc* pSum);
/* Mean_16s: (sum / len) * 2^-scaleFactor; Mean_16sc: (2^-scaleFactor * sum) / len; Mean_32s:
 * the exact sum divided with rounding to nearest, then scaled. */
VYXS_API VyxStatus vyxsMean_16s_Sfs(const Vyx16s* pSrc, int len, Vyx16s* pMean, int scaleFactor);
VYXS_API VyxStatus vyxsMean_16sc_Sfs(const Vyx16sc* pSrc, int len, Vyx16sc* pMean, int scaleFactor);
VYXS_API VyxStatus vyxsMean_32s_Sfs(const Vyx32s* pSrc, int len, Vyx32s* pMean, int scaleFactor);
VYXS_API VyxStatus vyxsMean_32f(const Vyx32f* pSrc, int len, Vyx32f* pMean, VyxsAlgHint hint);
VYXS_API VyxStatus vyxsMean_32f_L(const Vyx32f* pSrc, VyxLen64 len, Vyx32f* pMean,
                                  VyxsAlgHint hint);
VYXS_API VyxStatus vyxsMean_32fc(const Vyx32fc* pSrc, int len, Vyx32fc* pMean, VyxsAlgHint hint);
VYXS_API VyxStatus vyxsMean_32fc_L(const Vyx32fc* pSrc, VyxLen64 len, Vyx32fc* pMean,
                                   VyxsAlgHint hint);
VYXS_API VyxStatus vyxsMean_64f(const Vyx64f* pSrc, int len, Vyx64f* pMean);
VYXS_API VyxStatus vyxsMean_64f_L(const Vyx64f* pSrc, VyxLen64 len, Vyx64f* pMean);
VYXS_API VyxStatus vyxsMean_64fc(const Vyx64fc* pSrc, int len, Vyx64fc* pMean);
VYXS_API VyxStatus vyxsMean_64fc_L(const Vyx64fc* pSrc, VyxLen64 len, Vyx64fc* pMean);

/* ---- DotProd ----
 * sum(pSrc1[i] * pSrc2[i]); complex operands are multiplied as they stand, not conjugated.
 * Null pointer: vyxStsNullPointer; len < 1: vyxStsBadSize; *pDp untouched. The float forms add
 * in an order fixed by the length alone. The 16-bit forms are exact (16s32s_Sfs shifts the
 * exact sum with rounding to nearest, ties to even, and saturation); 32s_Sfs and 16s32s32s_Sfs
 * add their products in double, scale by 2^-scaleFactor (scaleFactor limited to -31 .. 93)
 * and round to nearest whatever the thread's rounding mode, which they leave as it was. */
VYXS_API VyxStatus vyxsDotProd_16s64s(const Vyx16s* pSrc1, const Vyx16s* pSrc2, int len,
                                      Vyx64s* pDp);
VYXS_API VyxStatus vyxsDotProd_16s32f(const Vyx16s* pSrc1, const Vyx16s* pSrc2, int len,
                                      Vyx32f* pDp);
VYXS_API VyxStatus vyxsDotProd_16s32s_Sfs(const Vyx16s* pSrc1, const Vyx16s* pSrc2, int len,
                                          Vyx32s* pDp, int scaleFactor);
VYXS_API VyxStatus vyxsDotProd_16s16sc64sc(const Vyx16s* pSrc1, const Vyx16sc* pSrc2, int len,
                                           Vyx64sc* pDp);
VYXS_API VyxStatus vyxsDotProd_16sc64sc(const Vyx16sc* pSrc1, const Vyx16sc* pSrc2, int len,
                                        Vyx64sc* pDp);
VYXS_API VyxStatus vyxsDotProd_16s32s32s_Sfs(const Vyx16s* pSrc1, const Vyx32s* pSrc2, int len,
                                             Vyx32s* pDp, int scaleFactor);
VYXS_API VyxStatus vyxsDotProd_32s_Sfs(const Vyx32s* pSrc1, const Vyx32s* pSrc2, int len,
                                       Vyx32s* pDp, int scaleFactor);
VYXS_API VyxStatus vyxsDotProd_32f(const Vyx32f* pSrc1, const Vyx32f* pSrc2, int len, Vyx32f* pDp);
VYXS_API VyxStatus vyxsDotProd_32f64f(const Vyx32f* pSrc1, const Vyx32f* pSrc2, int len,
                                      Vyx64f* pDp);
VYXS_API VyxStatus vyxsDotProd_32f64f_L(const Vyx32f* pSrc1, const Vyx32f* pSrc2, VyxLen64 len,
                                        Vyx64f* pDp);
VYXS_API VyxStatus vyxsDotProd_32f32fc(const Vyx32f* pSrc1, const Vyx32fc* pSrc2, int len,
                                       Vyx32fc* pDp);
VYXS_API VyxStatus vyxsDotProd_32f32fc64fc(const Vyx32f* pSrc1, const Vyx32fc* pSrc2, int len,
                                           Vyx64fc* pDp);
VYXS_API VyxStatus vyxsDotProd_32f32fc64fc_L(const Vyx32f* pSrc1, const Vyx32fc* pSrc2,
                                             VyxLen64 len, Vyx64fc* pDp);
VYXS_API VyxStatus vyxsDotProd_32fc(const Vyx32fc* pSrc1, const Vyx32fc* pSrc2, int len,
                                    Vyx32fc* pDp);
VYXS_API VyxStatus vyxsDotProd_32fc64fc(const Vyx32fc* pSrc1, const Vyx32fc* pSrc2, int len,
                                        Vyx64fc* pDp);
VYXS_API VyxStatus vyxsDotProd_32fc64fc_L(const Vyx32fc* pSrc1, const Vyx32fc* pSrc2, VyxLen64 len,
                                          Vyx64fc* pDp);
VYXS_API VyxStatus vyxsDotProd_64f(const Vyx64f* pSrc1, const Vyx64f* pSrc2, int len, Vyx64f* pDp);
VYXS_API VyxStatus vyxsDotProd_64f_L(const Vyx64f* pSrc1, const Vyx64f* pSrc2, VyxLen64 len,
                                     Vyx64f* pDp);
VYXS_API VyxStatus vyxsDotProd_64f64fc(const Vyx64f* pSrc1, const Vyx64fc* pSrc2, int len,
                                       Vyx64fc* pDp);
VYXS_API VyxStatus vyxsDotProd_64f64fc_L(const Vyx64f* pSrc1, const Vyx64fc* pSrc2, VyxLen64 len,
                                         Vyx64fc* pDp);
VYXS_API VyxStatus vyxsDotProd_64fc(const Vyx64fc* pSrc1, const Vyx64fc* pSrc2, int len,
                                    Vyx64fc* pDp);
VYXS_API VyxStatus vyxsDotProd_64fc_L(const Vyx64fc* pSrc1, const Vyx64fc* pSrc2, VyxLen64 len,
                                      Vyx64fc* pDp);

#ifdef __cplusplus
}
#endif

#endif /* VYXS_STATS_H */
