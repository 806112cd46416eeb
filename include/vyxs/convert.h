/* vyxs: conversions between element types, complex-data operations (conjugates,
 * parts, magnitude, phase, power spectrum, polar form), reversal, byte swapping and thresholds. */
#ifndef VYXS_CONVERT_H
#define VYXS_CONVERT_H

#include "vyxs/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Conversions ----
 * Every conversion checks pSrc and pDst (vyxStsNullPointer), then len (vyxStsBadSize), and
 * converts element i of pSrc into element i of pDst. Where the destination element is no wider
 * than the source element, pDst may equal pSrc.
 *
 * Floats to integers (_Sfs): each element times 2^-scaleFactor, rounded by rndMode
 * (vyxRoundTowardZero, vyxRoundNearest, and half away from zero for every other value) and
 * saturated. Every scale factor is accepted; a single precision source uses a multiplier with
 * the scale factor limited to -127 .. 127 (+0.0 from 127 up) in modes 0 and 1, and in the
 * half-away mode of the 16s and 32s forms; the half-away mode of the 8s, 8u and 16u forms
 * uses 2^-scaleFactor rounded toward zero to single precision (0 from 150 up, the largest
 * single below -127). A double precision source limits the scale factor to -1008 .. 1022, but
 * for the half-away mode of 64f32s (as the single precision half-away multiplier) and for
 * 64f64s (2^-scaleFactor as a double: 0 from 1075 up, +Inf below -1023). Zeros give 0 and
 * infinities saturate by their sign for every scale factor. A NaN gives:
 *   32f8s -128, 127 in the half-away mode;  32f8u 0, 255 half away;  32f16s -32768;
 *   32f16u 0;  32f32s and the same sign's bound (-2^31 for a set sign bit, else 2^31 - 1);
 *   64f8s, 64f8u, 64f16s, 64f16u, 64f32s the minimum, the maximum half away;  64f64s -2^63.
 * 64f64s refuses an rndMode outside 0 .. 2 (vyxStsModeUnsupported) and takes an unsigned
 * count. None of them changes the caller's floating-point control or status register. */
VYXS_API VyxStatus vyxsConvert_32f8s_Sfs(const Vyx32f* pSrc, Vyx8s* pDst, int len, int rndMode,
                                         int scaleFactor);
VYXS_API VyxStatus vyxsConvert_32f8u_Sfs(const Vyx32f* pSrc, Vyx8u* pDst, int len, int rndMode,
                                         int scaleFactor);
VYXS_API VyxStatus vyxsConvert_32f16s_Sfs(const Vyx32f* pSrc, Vyx16s* pDst, int len, int rndMode,
                                          int scaleFactor);
VYXS_API VyxStatus vyxsConvert_32f16u_Sfs(const Vyx32f* pSrc, Vyx16u* pDst, int len, int rndMode,
                                          int scaleFactor);
VYXS_API VyxStatus vyxsConvert_32f32s_Sfs(const Vyx32f* pSrc, Vyx32s* pDst, int len, int rndMode,
                                          int scaleFactor);
VYXS_API VyxStatus vyxsConvert_64f8s_Sfs(const Vyx64f* pSrc, Vyx8s* pDst, int len, int rndMode,
                                         int scaleFactor);
VYXS_API VyxStatus vyxsConvert_64f8u_Sfs(const Vyx64f* pSrc, Vyx8u* pDst, int len, int rndMode,
                                         int scaleFactor);
VYXS_API VyxStatus vyxsConvert_64f16s_Sfs(const Vyx64f* pSrc, Vyx16s* pDst, int len, int rndMode,
                                          int scaleFactor);
VYXS_API VyxStatus vyxsConvert_64f16u_Sfs(const Vyx64f* pSrc, Vyx16u* pDst, int len, int rndMode,
                                          int scaleFactor);
VYXS_API VyxStatus vyxsConvert_64f32s_Sfs(const Vyx64f* pSrc, Vyx32s* pDst, int len, int rndMode,
                                          int scaleFactor);
VYXS_API VyxStatus vyxsConvert_64f64s_Sfs(const Vyx64f* pSrc, Vyx64s* pDst, unsigned int len,
                                          int rndMode, int scaleFactor);

/* Integers to floats and between the float precisions, in the caller's floating-point
 * environment: 32s32f, 64s64f and 64f32f round by the caller's rounding mode, the others are
 * exact. 64f32f clamps to the largest finite single first, so it gives no infinity; NaNs stay
 * NaN. The _Sfs forms multiply the converted element by 2^-scaleFactor: 16s32f_Sfs by the
 * single of that value (+0.0 from 150 up, +Inf below -127), the others by an exact power of
 * two with the scale factor limited to -96 .. 126 (32s32f_Sfs), -1008 .. 1022 (16s64f_Sfs) or
 * -992 .. 1022 (32s64f_Sfs). A zero element gives zero for every scale factor. 64s64f takes an
 * unsigned count. */
VYXS_API VyxStatus vyxsConvert_8s32f(const Vyx8s* pSrc, Vyx32f* pDst, int len);
VYXS_API VyxStatus vyxsConvert_8u32f(const Vyx8u* pSrc, Vyx32f* pDst, int len);
VYXS_API VyxStatus vyxsConvert_16s32f(const Vyx16s* pSrc, Vyx32f* pDst, int len);
VYXS_API VyxStatus vyxsConvert_16u32f(const Vyx16u* pSrc, Vyx32f* pDst, int len);
VYXS_API VyxStatus vyxsConvert_32s32f(const Vyx32s* pSrc, Vyx32f* pDst, int len);
VYXS_API VyxStatus vyxsConvert_32s64f(const Vyx32s* pSrc, Vyx64f* pDst, int len);
VYXS_API VyxStatus vyxsConvert_64s64f(const Vyx64s* pSrc, Vyx64f* pDst, unsigned int len);
VYXS_API VyxStatus vyxsConvert_32f64f(const Vyx32f* pSrc, Vyx64f* pDst, int len);
VYXS_API VyxStatus vyxsConvert_64f32f(const Vyx64f* pSrc, Vyx32f* pDst, int len);
VYXS_API VyxStatus vyxsConvert_16s32f_Sfs(const Vyx16s* pSrc, Vyx32f* pDst, int len,
                                          int scaleFactor);
VYXS_API VyxStatus vyxsConvert_32s32f_Sfs(const Vyx32s* pSrc, Vyx32f* pDst, int len,
                                          int scaleFactor);
VYXS_API VyxStatus vyxsConvert_16s64f_Sfs(const Vyx16s* pSrc, Vyx64f* pDst, int len,
                                          int scaleFactor);
VYXS_API VyxStatus vyxsConvert_32s64f_Sfs(const Vyx32s* pSrc, Vyx64f* pDst, int len,
                                          int scaleFactor);

#ifdef __cplusplus
}
#endif

#endif /* VYXS_CONVERT_H */
