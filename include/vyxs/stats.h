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

/* ---- Max, Min, MaxAbs, MinAbs, MinMax ----
 * Null pointer: vyxStsNullPointer; len < 1: vyxStsBadSize; nothing written. Integer results are
 * exact; the magnitudes of 16s and 32s are limited to the type's largest value (MaxAbs of
 * {-32768} is 32767). Float steps keep the running value only when it is strictly better, so
 * ties (+0 and -0) and NaN resolve to the element met later; the order of the steps depends on
 * the address of pSrc, which can decide the sign of a zero extreme and whether a NaN shows.
 * Magnitudes are the elements with the sign bit cleared. The _L forms run the 32-bit function
 * over chunks of 0x1FFFFFFF (32f) or 0x0FFFFFFF (64f) elements. */
VYXS_API VyxStatus vyxsMax_16s(const Vyx16s* pSrc, int len, Vyx16s* pMax);
VYXS_API VyxStatus vyxsMax_32s(const Vyx32s* pSrc, int len, Vyx32s* pMax);
VYXS_API VyxStatus vyxsMax_32f(const Vyx32f* pSrc, int len, Vyx32f* pMax);
VYXS_API VyxStatus vyxsMax_64f(const Vyx64f* pSrc, int len, Vyx64f* pMax);
VYXS_API VyxStatus vyxsMax_32f_L(const Vyx32f* pSrc, VyxLen64 len, Vyx32f* pMax);
VYXS_API VyxStatus vyxsMax_64f_L(const Vyx64f* pSrc, VyxLen64 len, Vyx64f* pMax);
VYXS_API VyxStatus vyxsMin_16s(const Vyx16s* pSrc, int len, Vyx16s* pMin);
VYXS_API VyxStatus vyxsMin_32s(const Vyx32s* pSrc, int len, Vyx32s* pMin);
VYXS_API VyxStatus vyxsMin_32f(const Vyx32f* pSrc, int len, Vyx32f* pMin);
VYXS_API VyxStatus vyxsMin_64f(const Vyx64f* pSrc, int len, Vyx64f* pMin);
VYXS_API VyxStatus vyxsMin_32f_L(const Vyx32f* pSrc, VyxLen64 len, Vyx32f* pMin);
VYXS_API VyxStatus vyxsMin_64f_L(const Vyx64f* pSrc, VyxLen64 len, Vyx64f* pMin);
VYXS_API VyxStatus vyxsMaxAbs_16s(const Vyx16s* pSrc, int len, Vyx16s* pMaxAbs);
VYXS_API VyxStatus vyxsMaxAbs_32s(const Vyx32s* pSrc, int len, Vyx32s* pMaxAbs);
VYXS_API VyxStatus vyxsMaxAbs_32f(const Vyx32f* pSrc, int len, Vyx32f* pMaxAbs);
VYXS_API VyxStatus vyxsMaxAbs_64f(const Vyx64f* pSrc, int len, Vyx64f* pMaxAbs);
VYXS_API VyxStatus vyxsMaxAbs_32f_L(const Vyx32f* pSrc, VyxLen64 len, Vyx32f* pMaxAbs);
VYXS_API VyxStatus vyxsMaxAbs_64f_L(const Vyx64f* pSrc, VyxLen64 len, Vyx64f* pMaxAbs);
VYXS_API VyxStatus vyxsMinAbs_16s(const Vyx16s* pSrc, int len, Vyx16s* pMinAbs);
VYXS_API VyxStatus vyxsMinAbs_32s(const Vyx32s* pSrc, int len, Vyx32s* pMinAbs);
VYXS_API VyxStatus vyxsMinAbs_32f(const Vyx32f* pSrc, int len, Vyx32f* pMinAbs);
VYXS_API VyxStatus vyxsMinAbs_64f(const Vyx64f* pSrc, int len, Vyx64f* pMinAbs);
VYXS_API VyxStatus vyxsMinAbs_32f_L(const Vyx32f* pSrc, VyxLen64 len, Vyx32f* pMinAbs);
VYXS_API VyxStatus vyxsMinAbs_64f_L(const Vyx64f* pSrc, VyxLen64 len, Vyx64f* pMinAbs);
VYXS_API VyxStatus vyxsMinMax_8u(const Vyx8u* pSrc, int len, Vyx8u* pMin, Vyx8u* pMax);
VYXS_API VyxStatus vyxsMinMax_16u(const Vyx16u* pSrc, int len, Vyx16u* pMin, Vyx16u* pMax);
VYXS_API VyxStatus vyxsMinMax_16s(const Vyx16s* pSrc, int len, Vyx16s* pMin, Vyx16s* pMax);
VYXS_API VyxStatus vyxsMinMax_32u(const Vyx32u* pSrc, int len, Vyx32u* pMin, Vyx32u* pMax);
VYXS_API VyxStatus vyxsMinMax_32s(const Vyx32s* pSrc, int len, Vyx32s* pMin, Vyx32s* pMax);
VYXS_API VyxStatus vyxsMinMax_32f(const Vyx32f* pSrc, int len, Vyx32f* pMin, Vyx32f* pMax);
VYXS_API VyxStatus vyxsMinMax_64f(const Vyx64f* pSrc, int len, Vyx64f* pMin, Vyx64f* pMax);
VYXS_API VyxStatus vyxsMinMax_32f_L(const Vyx32f* pSrc, VyxLen64 len, Vyx32f* pMin, Vyx32f* pMax);
VYXS_API VyxStatus vyxsMinMax_64f_L(const Vyx64f* pSrc, VyxLen64 len, Vyx64f* pMin, Vyx64f* pMax);

/* ---- MaxEvery and MinEvery ----
 * out[i] = the larger (smaller) of pSrc1[i] and pSrc2[i] (in place: of pSrc[i] and
 * pSrcDst[i]); a tie or a NaN gives the second operand. Null pointer: vyxStsNullPointer; a
 * count of 0 (unsigned forms) or below 1 (signed forms): vyxStsBadSize. pDst may be either
 * source. */
VYXS_API VyxStatus vyxsMaxEvery_8u(const Vyx8u* pSrc1, const Vyx8u* pSrc2, Vyx8u* pDst, Vyx32u len);
VYXS_API VyxStatus vyxsMaxEvery_16u(const Vyx16u* pSrc1, const Vyx16u* pSrc2, Vyx16u* pDst,
                                    Vyx32u len);
VYXS_API VyxStatus vyxsMaxEvery_32f(const Vyx32f* pSrc1, const Vyx32f* pSrc2, Vyx32f* pDst,
                                    Vyx32u len);
VYXS_API VyxStatus vyxsMaxEvery_64f(const Vyx64f* pSrc1, const Vyx64f* pSrc2, Vyx64f* pDst,
                                    Vyx32u len);
VYXS_API VyxStatus vyxsMaxEvery_64f_I(const Vyx64f* pSrc, Vyx64f* pSrcDst, Vyx32u len);
VYXS_API VyxStatus vyxsMaxEvery_8u_I(const Vyx8u* pSrc, Vyx8u* pSrcDst, int len);
VYXS_API VyxStatus vyxsMaxEvery_16u_I(const Vyx16u* pSrc, Vyx16u* pSrcDst, int len);
VYXS_API VyxStatus vyxsMaxEvery_16s_I(const Vyx16s* pSrc, Vyx16s* pSrcDst, int len);
VYXS_API VyxStatus vyxsMaxEvery_32s_I(const Vyx32s* pSrc, Vyx32s* pSrcDst, int len);
VYXS_API VyxStatus vyxsMaxEvery_32f_I(const Vyx32f* pSrc, Vyx32f* pSrcDst, int len);
VYXS_API VyxStatus vyxsMinEvery_8u(const Vyx8u* pSrc1, const Vyx8u* pSrc2, Vyx8u* pDst, Vyx32u len);
VYXS_API VyxStatus vyxsMinEvery_16u(const Vyx16u* pSrc1, const Vyx16u* pSrc2, Vyx16u* pDst,
                                    Vyx32u len);
VYXS_API VyxStatus vyxsMinEvery_32f(const Vyx32f* pSrc1, const Vyx32f* pSrc2, Vyx32f* pDst,
                                    Vyx32u len);
VYXS_API VyxStatus vyxsMinEvery_64f(const Vyx64f* pSrc1, const Vyx64f* pSrc2, Vyx64f* pDst,
                                    Vyx32u len);
VYXS_API VyxStatus vyxsMinEvery_64f_I(const Vyx64f* pSrc, Vyx64f* pSrcDst, Vyx32u len);
VYXS_API VyxStatus vyxsMinEvery_8u_I(const Vyx8u* pSrc, Vyx8u* pSrcDst, int len);
VYXS_API VyxStatus vyxsMinEvery_16u_I(const Vyx16u* pSrc, Vyx16u* pSrcDst, int len);
VYXS_API VyxStatus vyxsMinEvery_16s_I(const Vyx16s* pSrc, Vyx16s* pSrcDst, int len);
VYXS_API VyxStatus vyxsMinEvery_32s_I(const Vyx32s* pSrc, Vyx32s* pSrcDst, int len);
VYXS_API VyxStatus vyxsMinEvery_32f_I(const Vyx32f* pSrc, Vyx32f* pSrcDst, int len);

/* ---- MaxOrder ----
 * The bit length of the largest magnitude (16s: 0 to 16, -32768 giving 16; 32s: 0 to 32), or
 * for floats the biased exponent of the largest finite magnitude less 126 (32f) or 1022 (64f),
 * 0 when it is zero, so that a normal m gives floor(log2 m) + 1 and every denormal the lowest
 * order. len < 1: vyxStsBadSize, tested before the pointers; then vyxStsNullPointer. The float
 * forms return vyxStsWarnSpecialValue when the data held an infinity or a NaN, which count as
 * 0; they leave the floating-point flags alone. */
VYXS_API VyxStatus vyxsMaxOrder_16s(const Vyx16s* pSrc, int len, int* pOrder);
VYXS_API VyxStatus vyxsMaxOrder_32s(const Vyx32s* pSrc, int len, int* pOrder);
VYXS_API VyxStatus vyxsMaxOrder_32f(const Vyx32f* pSrc, int len, int* pOrder);
VYXS_API VyxStatus vyxsMaxOrder_64f(const Vyx64f* pSrc, int len, int* pOrder);

/* ---- MaxIndx, MinIndx, MaxAbsIndx, MinAbsIndx, MinMaxIndx ----
 * The extreme and the position of its first occurrence, as a scan from element 0 that lets an
 * element take over only when it compares strictly better: a NaN after pSrc[0] is never
 * taken, a NaN at pSrc[0] stays the result with index 0 (but in the 32-bit count magnitude
 * forms of floats, which start from 0 or +Inf and pass it over), and among zeros of both signs
 * the first wins. Null pSrc or value pointer: vyxStsNullPointer; len < 1: vyxStsBadSize. A null
 * pIndx hands the call to the value search of the same name (the _L forms do so before any
 * other check). MinMaxIndx requires all five pointers. */
VYXS_API VyxStatus vyxsMaxIndx_16s(const Vyx16s* pSrc, int len, Vyx16s* pMax, int* pIndx);
VYXS_API VyxStatus vyxsMaxIndx_32s(const Vyx32s* pSrc, int len, Vyx32s* pMax, int* pIndx);
VYXS_API VyxStatus vyxsMaxIndx_32f(const Vyx32f* pSrc, int len, Vyx32f* pMax, int* pIndx);
VYXS_API VyxStatus vyxsMaxIndx_64f(const Vyx64f* pSrc, int len, Vyx64f* pMax, int* pIndx);
VYXS_API VyxStatus vyxsMaxIndx_32f_L(const Vyx32f* pSrc, VyxLen64 len, Vyx32f* pMax,
                                     VyxLen64* pIndx);
VYXS_API VyxStatus vyxsMaxIndx_64f_L(const Vyx64f* pSrc, VyxLen64 len, Vyx64f* pMax,
                                     VyxLen64* pIndx);
VYXS_API VyxStatus vyxsMinIndx_16s(const Vyx16s* pSrc, int len, Vyx16s* pMin, int* pIndx);
VYXS_API VyxStatus vyxsMinIndx_32s(const Vyx32s* pSrc, int len, Vyx32s* pMin, int* pIndx);
VYXS_API VyxStatus vyxsMinIndx_32f(const Vyx32f* pSrc, int len, Vyx32f* pMin, int* pIndx);
VYXS_API VyxStatus vyxsMinIndx_64f(const Vyx64f* pSrc, int len, Vyx64f* pMin, int* pIndx);
VYXS_API VyxStatus vyxsMinIndx_32f_L(const Vyx32f* pSrc, VyxLen64 len, Vyx32f* pMin,
                                     VyxLen64* pIndx);
VYXS_API VyxStatus vyxsMinIndx_64f_L(const Vyx64f* pSrc, VyxLen64 len, Vyx64f* pMin,
                                     VyxLen64* pIndx);
VYXS_API VyxStatus vyxsMaxAbsIndx_16s(const Vyx16s* pSrc, int len, Vyx16s* pMaxAbs, int* pIndx);
VYXS_API VyxStatus vyxsMaxAbsIndx_32s(const Vyx32s* pSrc, int len, Vyx32s* pMaxAbs, int* pIndx);
VYXS_API VyxStatus vyxsMaxAbsIndx_32f(const Vyx32f* pSrc, int len, Vyx32f* pMaxAbs, int* pIndx);
VYXS_API VyxStatus vyxsMaxAbsIndx_64f(const Vyx64f* pSrc, int len, Vyx64f* pMaxAbs, int* pIndx);
VYXS_API VyxStatus vyxsMaxAbsIndx_32f_L(const Vyx32f* pSrc, VyxLen64 len, Vyx32f* pMaxAbs,
                                        VyxLen64* pIndx);
VYXS_API VyxStatus vyxsMaxAbsIndx_64f_L(const Vyx64f* pSrc, VyxLen64 len, Vyx64f* pMaxAbs,
                                        VyxLen64* pIndx);
VYXS_API VyxStatus vyxsMinAbsIndx_16s(const Vyx16s* pSrc, int len, Vyx16s* pMinAbs, int* pIndx);
VYXS_API VyxStatus vyxsMinAbsIndx_32s(const Vyx32s* pSrc, int len, Vyx32s* pMinAbs, int* pIndx);
VYXS_API VyxStatus vyxsMinAbsIndx_32f(const Vyx32f* pSrc, int len, Vyx32f* pMinAbs, int* pIndx);
VYXS_API VyxStatus vyxsMinAbsIndx_64f(const Vyx64f* pSrc, int len, Vyx64f* pMinAbs, int* pIndx);
VYXS_API VyxStatus vyxsMinAbsIndx_32f_L(const Vyx32f* pSrc, VyxLen64 len, Vyx32f* pMinAbs,
                                        VyxLen64* pIndx);
VYXS_API VyxStatus vyxsMinAbsIndx_64f_L(const Vyx64f* pSrc, VyxLen64 len, Vyx64f* pMinAbs,
                                        VyxLen64* pIndx);
VYXS_API VyxStatus vyxsMinMaxIndx_8u(const Vyx8u* pSrc, int len, Vyx8u* pMin, int* pMinIndx,
                                     Vyx8u* pMax, int* pMaxIndx);
VYXS_API VyxStatus vyxsMinMaxIndx_16s(const Vyx16s* pSrc, int len, Vyx16s* pMin, int* pMinIndx,
                                      Vyx16s* pMax, int* pMaxIndx);
VYXS_API VyxStatus vyxsMinMaxIndx_16u(const Vyx16u* pSrc, int len, Vyx16u* pMin, int* pMinIndx,
                                      Vyx16u* pMax, int* pMaxIndx);
VYXS_API VyxStatus vyxsMinMaxIndx_32s(const Vyx32s* pSrc, int len, Vyx32s* pMin, int* pMinIndx,
                                      Vyx32s* pMax, int* pMaxIndx);
VYXS_API VyxStatus vyxsMinMaxIndx_32u(const Vyx32u* pSrc, int len, Vyx32u* pMin, int* pMinIndx,
                                      Vyx32u* pMax, int* pMaxIndx);
VYXS_API VyxStatus vyxsMinMaxIndx_32f(const Vyx32f* pSrc, int len, Vyx32f* pMin, int* pMinIndx,
                                      Vyx32f* pMax, int* pMaxIndx);
VYXS_API VyxStatus vyxsMinMaxIndx_64f(const Vyx64f* pSrc, int len, Vyx64f* pMin, int* pMinIndx,
                                      Vyx64f* pMax, int* pMaxIndx);
VYXS_API VyxStatus vyxsMinMaxIndx_32f_L(const Vyx32f* pSrc, VyxLen64 len, Vyx32f* pMin,
                                        VyxLen64* pMinIndx, Vyx32f* pMax, VyxLen64* pMaxIndx);
VYXS_API VyxStatus vyxsMinMaxIndx_64f_L(const Vyx64f* pSrc, VyxLen64 len, Vyx64f* pMin,
                                        VyxLen64* pMinIndx, Vyx64f* pMax, VyxLen64* pMaxIndx);

/* ---- Norm and NormDiff ----
 * Inf: the largest magnitude; L1: the sum of magnitudes; L2: the square root of the sum of
 * squared magnitudes; L2Sqr: that sum without the root. NormDiff takes the norm of
 * pSrc1[i] - pSrc2[i]. Null pointer: vyxStsNullPointer; len < 1: vyxStsBadSize; *pNorm
 * untouched. 16-bit forms are exact (-32768 counting as 32768) and their integer results are
 * min(floor(V * 2^-scaleFactor), the largest value of the result type): the fraction is
 * discarded. Float forms add in a fixed order; the real L1 and real NormDiff forms depend on the
 * address of pSrc (pSrc1) modulo 16. Squares of single precision values overflow above about
 * 1.8e19, also where the result is double. */
VYXS_API VyxStatus vyxsNorm_Inf_16s32f(const Vyx16s* pSrc, int len, Vyx32f* pNorm);
VYXS_API VyxStatus vyxsNorm_Inf_16s32s_Sfs(const Vyx16s* pSrc, int len, Vyx32s* pNorm,
                                           int scaleFactor);
VYXS_API VyxStatus vyxsNorm_Inf_32f(const Vyx32f* pSrc, int len, Vyx32f* pNorm);
VYXS_API VyxStatus vyxsNorm_Inf_64f(const Vyx64f* pSrc, int len, Vyx64f* pNorm);
VYXS_API VyxStatus vyxsNorm_Inf_32fc32f(const Vyx32fc* pSrc, int len, Vyx32f* pNorm);
VYXS_API VyxStatus vyxsNorm_Inf_64fc64f(const Vyx64fc* pSrc, int len, Vyx64f* pNorm);
VYXS_API VyxStatus vyxsNorm_L1_16s32f(const Vyx16s* pSrc, int len, Vyx32f* pNorm);
VYXS_API VyxStatus vyxsNorm_L1_16s32s_Sfs(const Vyx16s* pSrc, int len, Vyx32s* pNorm,
                                          int scaleFactor);
VYXS_API VyxStatus vyxsNorm_L1_16s64s_Sfs(const Vyx16s* pSrc, int len, Vyx64s* pNorm,
                                          int scaleFactor);
VYXS_API VyxStatus vyxsNorm_L1_32f(const Vyx32f* pSrc, int len, Vyx32f* pNorm);
VYXS_API VyxStatus vyxsNorm_L1_64f(const Vyx64f* pSrc, int len, Vyx64f* pNorm);
VYXS_API VyxStatus vyxsNorm_L1_32fc64f(const Vyx32fc* pSrc, int len, Vyx64f* pNorm);
VYXS_API VyxStatus vyxsNorm_L1_64fc64f(const Vyx64fc* pSrc, int len, Vyx64f* pNorm);
VYXS_API VyxStatus vyxsNorm_L2Sqr_16s64s_Sfs(const Vyx16s* pSrc, int len, Vyx64s* pNorm,
                                             int scaleFactor);
VYXS_API VyxStatus vyxsNorm_L2_16s32f(const Vyx16s* pSrc, int len, Vyx32f* pNorm);
VYXS_API VyxStatus vyxsNorm_L2_16s32s_Sfs(const Vyx16s* pSrc, int len, Vyx32s* pNorm,
                                          int scaleFactor);
VYXS_API VyxStatus vyxsNorm_L2_32f(const Vyx32f* pSrc, int len, Vyx32f* pNorm);
VYXS_API VyxStatus vyxsNorm_L2_32f_L(const Vyx32f* pSrc, VyxLen64 len, Vyx32f* pNorm);
VYXS_API VyxStatus vyxsNorm_L2_64f(const Vyx64f* pSrc, int len, Vyx64f* pNorm);
VYXS_API VyxStatus vyxsNorm_L2_64f_L(const Vyx64f* pSrc, VyxLen64 len, Vyx64f* pNorm);
VYXS_API VyxStatus vyxsNorm_L2_32fc64f(const Vyx32fc* pSrc, int len, Vyx64f* pNorm);
VYXS_API VyxStatus vyxsNorm_L2_32fc64f_L(const Vyx32fc* pSrc, VyxLen64 len, Vyx64f* pNorm);
VYXS_API VyxStatus vyxsNorm_L2_64fc64f(const Vyx64fc* pSrc, int len, Vyx64f* pNorm);
VYXS_API VyxStatus vyxsNorm_L2_64fc64f_L(const Vyx64fc* pSrc, VyxLen64 len, Vyx64f* pNorm);
VYXS_API VyxStatus vyxsNormDiff_Inf_16s32f(const Vyx16s* pSrc1, const Vyx16s* pSrc2, int len,
                                           Vyx32f* pNorm);
VYXS_API VyxStatus vyxsNormDiff_Inf_16s32s_Sfs(const Vyx16s* pSrc1, const Vyx16s* pSrc2, int len,
                                               Vyx32s* pNorm, int scaleFactor);
VYXS_API VyxStatus vyxsNormDiff_Inf_32f(const Vyx32f* pSrc1, const Vyx32f* pSrc2, int len,
                                        Vyx32f* pNorm);
VYXS_API VyxStatus vyxsNormDiff_Inf_64f(const Vyx64f* pSrc1, const Vyx64f* pSrc2, int len,
                                        Vyx64f* pNorm);
VYXS_API VyxStatus vyxsNormDiff_Inf_32fc32f(const Vyx32fc* pSrc1, const Vyx32fc* pSrc2, int len,
                                            Vyx32f* pNorm);
VYXS_API VyxStatus vyxsNormDiff_Inf_64fc64f(const Vyx64fc* pSrc1, const Vyx64fc* pSrc2, int len,
                                            Vyx64f* pNorm);
VYXS_API VyxStatus vyxsNormDiff_L1_16s32f(const Vyx16s* pSrc1, const Vyx16s* pSrc2, int len,
                                          Vyx32f* pNorm);
VYXS_API VyxStatus vyxsNormDiff_L1_16s32s_Sfs(const Vyx16s* pSrc1, const Vyx16s* pSrc2, int len,
                                              Vyx32s* pNorm, int scaleFactor);
VYXS_API VyxStatus vyxsNormDiff_L1_16s64s_Sfs(const Vyx16s* pSrc1, const Vyx16s* pSrc2, int len,
                                              Vyx64s* pNorm, int scaleFactor);
VYXS_API VyxStatus vyxsNormDiff_L1_32f(const Vyx32f* pSrc1, const Vyx32f* pSrc2, int len,
                                       Vyx32f* pNorm);
VYXS_API VyxStatus vyxsNormDiff_L1_64f(const Vyx64f* pSrc1, const Vyx64f* pSrc2, int len,
                                       Vyx64f* pNorm);
VYXS_API VyxStatus vyxsNormDiff_L1_32fc64f(const Vyx32fc* pSrc1, const Vyx32fc* pSrc2, int len,
                                           Vyx64f* pNorm);
VYXS_API VyxStatus vyxsNormDiff_L1_64fc64f(const Vyx64fc* pSrc1, const Vyx64fc* pSrc2, int len,
                                           Vyx64f* pNorm);
VYXS_API VyxStatus vyxsNormDiff_L2Sqr_16s64s_Sfs(const Vyx16s* pSrc1, const Vyx16s* pSrc2, int len,
                                                 Vyx64s* pNorm, int scaleFactor);
VYXS_API VyxStatus vyxsNormDiff_L2_16s32f(const Vyx16s* pSrc1, const Vyx16s* pSrc2, int len,
                                          Vyx32f* pNorm);
VYXS_API VyxStatus vyxsNormDiff_L2_16s32s_Sfs(const Vyx16s* pSrc1, const Vyx16s* pSrc2, int len,
                                              Vyx32s* pNorm, int scaleFactor);
VYXS_API VyxStatus vyxsNormDiff_L2_32f(const Vyx32f* pSrc1, const Vyx32f* pSrc2, int len,
                                       Vyx32f* pNorm);
VYXS_API VyxStatus vyxsNormDiff_L2_64f(const Vyx64f* pSrc1, const Vyx64f* pSrc2, int len,
                                       Vyx64f* pNorm);
VYXS_API VyxStatus vyxsNormDiff_L2_32fc64f(const Vyx32fc* pSrc1, const Vyx32fc* pSrc2, int len,
                                           Vyx64f* pNorm);
VYXS_API VyxStatus vyxsNormDiff_L2_64fc64f(const Vyx64fc* pSrc1, const Vyx64fc* pSrc2, int len,
                                           Vyx64f* pNorm);

#ifdef __cplusplus
}
#endif

#endif /* VYXS_STATS_H */
