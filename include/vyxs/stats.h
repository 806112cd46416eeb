/* vyxs: statistics, search and pattern matching: sums, means, deviations, norms, dot
 * products, extrema with indices, counts, nearest values, top-K and pattern matching.
 *
 * Float results follow the caller's rounding mode (the figures below assume the default, to
 * nearest with ties to even). Integer results say, family by family, whether they follow it
 * or come out the same whatever the mode. */
#ifndef VYXS_STATS_H
#define VYXS_STATS_H

#include "vyxs/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Sum and Mean ----
 * Null pSrc or result pointer: vyxStsNullPointer; len < 1: vyxStsBadSize; nothing written.
 * Integer forms: exact sums, scaled by 2^-scaleFactor, rounded and saturated; the 16-bit
 * results are the 32-bit ones clamped again. The forms of 16-bit sources (Sum_16s_Sfs,
 * 16s32s_Sfs, 16sc_Sfs, 16sc32sc_Sfs, Mean_16s_Sfs, Mean_16sc_Sfs) scale in double and follow
 * the caller's mode: {1, 2} at scaleFactor 1 sums to 2 to nearest, ties to even, and to 1
 * toward zero or down; from scaleFactor 1023, where the double factor 2^-scaleFactor is 0,
 * they give 0 in every mode. Sum_32s_Sfs and Mean_32s_Sfs round in integers, to nearest with ties
 * to even whatever the mode. Float forms: the order of summation, and so the last bits, depends on
 * the length, on the hint (1 asks for single precision partial sums, every other value for double
 * ones) and on the address of pSrc modulo 32; the same data at the same address modulo 32 always
 * give the same result. vyxsMean_32f and vyxsMean_32f_L, and the complex pair, may differ in the
 * last bit. Mean_32f divides the sum rounded to single by len in double, Mean_32f_L in single,
 * and Mean_32fc_L multiplies that sum by the single precision 1 / len, so a sum beyond the single
 * range gives an infinite mean (of {FLT_MAX, FLT_MAX} too). Mean_32fc multiplies its sum, not
 * rounded to single, by the double 1 / len, so only the single precision partial sums of hint 1
 * can overflow (two elements of FLT_MAX at some addresses, eight at any), and Mean_64fc multiplies
 * by 1 / len too, where Mean_64f divides. A mean formed by the reciprocal may be a unit off the
 * rounded quotient, an exact one too: the imaginary parts -600, -700 and -605 give -634.99994 in
 * Mean_32fc and Mean_32fc_L toward zero, where Mean_32f of them gives -635.
 */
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
/* Mean_16s: (sum / len) * 2^-scaleFactor; Mean_16sc: (2^-scaleFactor * sum) / len. Mean_32s
 * works on the exact sum S in integers, each step rounding to nearest, ties to even: for a
 * scale factor of 0 or more S / len, then shifted right (two roundings); for -31 to -1, S
 * shifted left first where S fits in 32 bits ({2, 0, 0} at -2 gives 3), else divided first;
 * from -32 down, divided, so that a mean that rounds to 0 gives 0 ({1, 0, 0} gives 715827883 at
 * -31 and 0 at -32) and any other saturates; the result saturated. */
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

/* ---- StdDev and MeanStdDev ----
 * The sample standard deviation sqrt(max(Q n - S^2, 0) / (n (n - 1))) from one pass over the
 * data (S the sum, Q the sum of squares, n = len), and the mean S / n. Null pSrc, pStdDev or
 * pMean (in this order): vyxStsNullPointer; len < 2: vyxStsBadSize. Float forms add in an
 * order that follows pSrc's address modulo 32; an infinite or NaN element gives a NaN deviation.
 * The float forms sum the values less the first element (when it is finite), so that data far
 * from zero keep their deviation's digits; a first element far from the rest costs the
 * deviation digits instead (about log2 n bits). The mean of vyxsMeanStdDev_64f is the plain sum
 * over n, added in the same order; that of vyxsMeanStdDev_32f adds the first element back to
 * the mean of the differences, in double. The sums are taken in double, vyxsStdDev_32f with
 * hint 1 keeping single precision partial sums: where those of the squared differences leave
 * their range (in double from differences of about 1e154 / n; in those partial sums from a
 * little below 1.8e19), Q n - S^2 is infinite or NaN and so is the deviation, the data finite or
 * not ({1e160, -1e160, 1e160, -1e160} gives NaN in StdDev_64f). Integer forms: exact sums and an
 * exact Q n - S^2, results times 2^-scaleFactor, rounded to nearest with ties to even whatever the
 * caller's mode, and saturated ({1, 2} gives the mean 2 and the deviation 1 in every mode). */
VYXS_API VyxStatus vyxsStdDev_16s32s_Sfs(const Vyx16s* pSrc, int len, Vyx32s* pStdDev,
                                         int scaleFactor);
VYXS_API VyxStatus vyxsStdDev_16s_Sfs(const Vyx16s* pSrc, int len, Vyx16s* pStdDev,
                                      int scaleFactor);
VYXS_API VyxStatus vyxsStdDev_32f(const Vyx32f* pSrc, int len, Vyx32f* pStdDev, VyxsAlgHint hint);
VYXS_API VyxStatus vyxsStdDev_64f(const Vyx64f* pSrc, int len, Vyx64f* pStdDev);
VYXS_API VyxStatus vyxsMeanStdDev_16s32s_Sfs(const Vyx16s* pSrc, int len, Vyx32s* pMean,
                                             Vyx32s* pStdDev, int scaleFactor);
VYXS_API VyxStatus vyxsMeanStdDev_16s_Sfs(const Vyx16s* pSrc, int len, Vyx16s* pMean,
                                          Vyx16s* pStdDev, int scaleFactor);
VYXS_API VyxStatus vyxsMeanStdDev_32f(const Vyx32f* pSrc, int len, Vyx32f* pMean, Vyx32f* pStdDev);
VYXS_API VyxStatus vyxsMeanStdDev_64f(const Vyx64f* pSrc, int len, Vyx64f* pMean, Vyx64f* pStdDev);

/* ---- DotProd ----
 * sum(pSrc1[i] * pSrc2[i]); complex operands are multiplied as they stand, not conjugated.
 * Null pointer: vyxStsNullPointer; len < 1: vyxStsBadSize; *pDp untouched. The float forms add
 * in an order fixed by the length alone, in the caller's mode. The 16-bit forms sum exactly:
 * 16s64s, 16s16sc64sc and 16sc64sc give the exact sums, 16s32s_Sfs shifts the exact sum with
 * rounding to nearest, ties to even, and saturation, whatever the mode, and 16s32f rounds it
 * once to single precision in the caller's mode. 32s_Sfs and 16s32s32s_Sfs add their products
 * in double, scale by 2^-scaleFactor (scaleFactor limited to -31 .. 93) and round to nearest
 * whatever the thread's rounding mode, which they leave as it was; 16s32s32s_Sfs adds its
 * first products one by one up to pSrc1's 16-byte boundary (all of them from an odd address),
 * so its order, and near a rounding boundary its result, follows pSrc1's address modulo 16:
 * 1024 products of 2^45, one of 4 and 1024 of -2^45 give 1 at scaleFactor 2 from a 16-byte
 * boundary and 0 from an odd address, where the 4 is lost against 2^55. */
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
 * The result is always an element: where every lane of the single precision Max, Min and
 * MinMax ends on a NaN, so that the infinity padding the lanes would come out, the first NaN
 * comes out instead (so one NaN element gives itself). Magnitudes are the elements with the
 * sign bit cleared. The _L forms run the 32-bit function over chunks of 0x1FFFFFFF (32f) or
 * 0x0FFFFFFF (64f) elements and step each chunk's extreme onto pSrc[0] (its magnitude), as the
 * element met later, so where a NaN has overtaken pSrc[0]'s lane an _L result can differ from
 * the 32-bit one at any length: 210 zeros from a 64-byte boundary but DBL_MAX at 0 and NaN at
 * 205 and 208 give the maximum 0 in MinMax_64f and DBL_MAX in MinMax_64f_L. */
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
 * count of 0 (unsigned forms) or below 1 (signed forms): vyxStsBadSize. The out-of-place forms
 * and MaxEvery_64f_I and MinEvery_64f_I take an unsigned count, where a negative int arrives
 * as a count near 2^32 (see vyxs/types.h). pDst may be either source. */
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
 * 0 when it is zero, so that a normal m gives floor(log2 m) + 1 and every denormal -126 (64f:
 * -1022), one below the order of the smallest normal. len < 1: vyxStsBadSize, tested before
 * the pointers; then vyxStsNullPointer. The float forms return vyxStsWarnSpecialValue when the
 * data held an infinity or a NaN, which count as 0; they leave the floating-point flags alone. */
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
 * untouched. 16-bit forms sum exactly (-32768 counting as 32768); L2 takes the double square
 * root of that sum, which rounds once it exceeds 2^53. Their integer results are
 * min(floor(V * 2^-scaleFactor), the largest value of the result type): the fraction is
 * discarded, whatever the caller's rounding mode. Float forms add in a fixed order; the real L1
 * and real NormDiff forms, and Norm_L2_32f and Norm_L2_32f_L below 64 elements, depend on the
 * address of pSrc (pSrc1) modulo 16, and so does whether a NaN shows in Norm_Inf_32f,
 * Norm_Inf_64f and NormDiff_Inf of both, which make no NaN test ({1, 2, 3, NaN} gives NaN from a
 * 16-byte boundary and 3 from 8 bytes past it in Norm_Inf_64f; a lone NaN gives 0). The single
 * precision complex forms take each magnitude and square in single precision and add them in single
 * precision partial sums, widened to double at the end (Norm_L2_32fc64f from 192 elements: whole
 * blocks of 128 components so, the rest in double), so their double results carry single
 * precision's accuracy. Squares of single precision values overflow above about 1.8e19, also where
 * the result is double, and leave the normal range below about 1.1e-19, to come out 0 below
 * about 2.6e-23 (the L2 norm of {1e-23, 1e-23} is 0). */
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

/* ---- ZeroCrossing ----
 * Over the neighbour pairs (x[k], x[k + 1]): rule 0 counts pairs whose product is negative (in
 * single precision for 32f, so a product that underflows is no crossing), rule 1 pairs whose
 * sign bits differ (-0.0 counting as negative), rule 2 half the sum of |sgn x[k+1] - sgn x[k]|
 * (sgn 0 = 0; halved with rounding down for 16s, times 0.5 for 32f). Under the caller's
 * denormals-are-zero, rules 0 and 2 see a denormal as a zero; rule 1 reads the bits. Null pointer:
 * vyxStsNullPointer; len 0: vyxStsBadSize; another type: vyxStsBadZeroCrossingType. The count
 * is unsigned: a negative int arrives as a count near 2^32 (see vyxs/types.h). */
typedef enum VyxsZeroCrossingType {
  vyxZeroCrossProduct = 0,
  vyxZeroCrossSignBit = 1,
  vyxZeroCrossSignDiff = 2
} VyxsZeroCrossingType;
VYXS_API VyxStatus vyxsZeroCrossing_16s32f(const Vyx16s* pSrc, Vyx32u len, Vyx32f* pValZCR,
                                           VyxsZeroCrossingType zcType);
VYXS_API VyxStatus vyxsZeroCrossing_32f(const Vyx32f* pSrc, Vyx32u len, Vyx32f* pValZCR,
                                        VyxsZeroCrossingType zcType);

/* ---- SumWindow and CountInRange ----
 * SumWindow: pDst[i] = pSrc[i] + .. + pSrc[i + maskSize - 1] for i < len (the source holds
 * len + maskSize - 1 elements), kept as a running single precision sum: exact while the sums
 * stay below 2^24. Null pointer: vyxStsNullPointer; len < 1: vyxStsBadSize; maskSize < 1:
 * vyxStsBadMaskSize. CountInRange: the number of elements x with lowerBound < x < upperBound. */
VYXS_API VyxStatus vyxsSumWindow_8u32f(const Vyx8u* pSrc, Vyx32f* pDst, int len, int maskSize);
VYXS_API VyxStatus vyxsSumWindow_16s32f(const Vyx16s* pSrc, Vyx32f* pDst, int len, int maskSize);
VYXS_API VyxStatus vyxsCountInRange_32s(const Vyx32s* pSrc, int len, int* pCounts,
                                        Vyx32s lowerBound, Vyx32s upperBound);

/* ---- FindNearest ----
 * The entry of pTable (ascending; not tested) nearest to each value and its index; an exact
 * tie goes to the lower entry, and of equal entries at or below the value the last one is
 * taken, but a value at or below the first entry gets index 0 ({3, 3, 8} gives 0 for 3).
 * Null pointer: vyxStsNullPointer; len < 1 or tblLen < 1: vyxStsBadSize. */
VYXS_API VyxStatus vyxsFindNearestOne_16u(Vyx16u inpVal, Vyx16u* pOutVal, int* pOutIndex,
                                          const Vyx16u* pTable, int tblLen);
VYXS_API VyxStatus vyxsFindNearest_16u(const Vyx16u* pVals, Vyx16u* pOutVals, int* pOutIndexes,
                                       int len, const Vyx16u* pTable, int tblLen);

/* ---- TopK ----
 * A list of the greatest values of a stream, in descending order, with the stream position of
 * each; an entry whose index is negative is unfilled. Init fills the values with the lowest
 * finite value (32f) or -2^31 (32s) and the indices with -1. Each TopK call reads srcLen
 * elements at pSrc + i * srcStride bytes, carrying the indices srcIndex + i, selects the best
 * K = min(dstLen, srcLen) of them and merges them into the whole list; on a tie the entry
 * already in the list stays ahead, and among block elements the earlier one. Hints 0 and 1
 * compare values (+0 and -0 equal; a NaN from the block never enters, one in the list stays
 * ahead); hint 2 orders by keys, +NaN above +Inf, +0 above -0, -NaN below -Inf. The positions
 * srcIndex + i are formed modulo 2^64: a stream that passes 2^63 - 1 goes on at -2^63, and its
 * entries then read as unfilled. pBuffer is caller memory of the size vyxsTopKGetBufferSize
 * reports, any alignment: 24 (K + srcLen) + 20480 bytes for hint 2, 24 K + 768 for the others.
 * GetBufferSize checks, in order: srcLen < 1 vyxStsBadSize, null pBufSize vyxStsNullPointer,
 * dstLen < 1 vyxStsBadSize, a data type but 32f and 32s vyxStsDataTypeUnsupported, a hint
 * above 2 (unsigned) vyxStsBadArg, a size of 2^63 bytes or more vyxStsSizeOverflow.
 * TopK checks: a null pointer vyxStsNullPointer; dstLen, srcStride or srcLen below 1
 * vyxStsBadSize; a hint above 2 vyxStsBadArg. */
VYXS_API VyxStatus vyxsTopKGetBufferSize(VyxLen64 srcLen, VyxLen64 dstLen, VyxsDataType dataType,
                                         VyxsAlgHint hint, Vyx64s* pBufSize);
VYXS_API VyxStatus vyxsTopKInit_32f(Vyx32f* pDstValue, Vyx64s* pDstIndex, VyxLen64 dstLen);
VYXS_API VyxStatus vyxsTopKInit_32s(Vyx32s* pDstValue, Vyx64s* pDstIndex, VyxLen64 dstLen);
VYXS_API VyxStatus vyxsTopK_32f(const Vyx32f* pSrc, Vyx64s srcIndex, Vyx64s srcStride,
                                VyxLen64 srcLen, Vyx32f* pDstValue, Vyx64s* pDstIndex,
                                VyxLen64 dstLen, VyxsAlgHint hint, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsTopK_32s(const Vyx32s* pSrc, Vyx64s srcIndex, Vyx64s srcStride,
                                VyxLen64 srcLen, Vyx32s* pDstValue, Vyx64s* pDstIndex,
                                VyxLen64 dstLen, VyxsAlgHint hint, Vyx8u* pBuffer);

/* ---- PatternMatch ----
 * pDst[p * srcLen + s] = the number of bits in which pattern p (patternSize bytes at
 * pPattern + p * patternStep) and source vector s (at pSrc + s * srcStep) differ, saturated at
 * 65535. Steps may be smaller than patternSize (overlapping vectors). The hint does not change
 * the results. pBuffer is caller memory of the size vyxsPatternMatchGetBufferSize reports:
 * ((32 patternLen + srcLen + 64) patternSize + 63) rounded down to a multiple of 64.
 * Checks: a null pointer vyxStsNullPointer; patternStep, then srcStep, below 1 vyxStsBadStep;
 * patternLen, then srcLen, below 1, a patternSize outside 1 .. 65535, or a buffer size above
 * 2^31 - 1 bytes: vyxStsBadSize; a hint above 2 (unsigned) vyxStsBadArg. */
VYXS_API VyxStatus vyxsPatternMatchGetBufferSize(int srcLen, int patternLen, int patternSize,
                                                 VyxsAlgHint hint, int* pBufferSize);
VYXS_API VyxStatus vyxsPatternMatch_8u16u(const Vyx8u* pSrc, int srcStep, int srcLen,
                                          const Vyx8u* pPattern, int patternStep, int patternLen,
                                          int patternSize, Vyx16u* pDst, VyxsAlgHint hint,
                                          Vyx8u* pBuffer);

/* ---- SumLn ----
 * The sum of ln pSrc[i], taken one logarithm per block of 512 elements (mantissas multiplied,
 * exponents added). Null pointer: vyxStsNullPointer; len < 1: vyxStsBadSize. The first block
 * that holds a special element decides the result, written once: a zero gives -Inf and
 * vyxStsWarnLnZero; an element with the sign bit set (-0.0 and negative NaN included) the
 * quiet NaN with the sign bit and vyxStsWarnLnNegative; +Inf or a positive NaN the positive
 * quiet NaN and vyxStsOk. Subnormal elements contribute their logarithm. */
VYXS_API VyxStatus vyxsSumLn_16s32f(const Vyx16s* pSrc, int len, Vyx32f* pSum);
VYXS_API VyxStatus vyxsSumLn_32f(const Vyx32f* pSrc, int len, Vyx32f* pSum);
VYXS_API VyxStatus vyxsSumLn_32f64f(const Vyx32f* pSrc, int len, Vyx64f* pSum);
VYXS_API VyxStatus vyxsSumLn_64f(const Vyx64f* pSrc, int len, Vyx64f* pSum);

#ifdef __cplusplus
}
#endif

#endif /* VYXS_STATS_H */
