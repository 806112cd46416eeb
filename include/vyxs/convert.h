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
 * count (a negative int arrives as a count near 2^32, see vyxs/types.h). None of them changes the
 * caller's floating-point control or status register. */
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
 * NaN. Under the caller's denormals-are-zero, 32f64f converts a denormal single to a zero of its
 * sign, as the processor's conversion does. The _Sfs forms multiply the converted element by
 * 2^-scaleFactor: 16s32f_Sfs by the single of that value (+0.0 from 150 up, +Inf below -127),
 * the others by an exact power of two with the scale factor limited to -96 .. 126 (32s32f_Sfs),
 * -1008 .. 1022 (16s64f_Sfs) or -992 .. 1022 (32s64f_Sfs). A zero element gives zero for every
 * scale factor. 64s64f takes an unsigned count: a negative int arrives as a count near 2^32
 * (see vyxs/types.h). */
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

/* Integers to integers. 8s16s and 16s32s sign-extend, 8s8u gives max(x, 0), 32s16s saturates.
 * The _Sfs forms give x * 2^-scaleFactor rounded by rndMode (0 toward zero, 1 to nearest with
 * ties to even, any other half away from zero; 32s16s_Sfs always to nearest) and saturated;
 * 64s32s_Sfs treats scale factors above 63 as 63. */
VYXS_API VyxStatus vyxsConvert_8s16s(const Vyx8s* pSrc, Vyx16s* pDst, int len);
VYXS_API VyxStatus vyxsConvert_16s32s(const Vyx16s* pSrc, Vyx32s* pDst, int len);
VYXS_API VyxStatus vyxsConvert_8s8u(const Vyx8s* pSrc, Vyx8u* pDst, int len);
VYXS_API VyxStatus vyxsConvert_32s16s(const Vyx32s* pSrc, Vyx16s* pDst, int len);
VYXS_API VyxStatus vyxsConvert_32s16s_Sfs(const Vyx32s* pSrc, Vyx16s* pDst, int len,
                                          int scaleFactor);
VYXS_API VyxStatus vyxsConvert_16s8s_Sfs(const Vyx16s* pSrc, Vyx8s* pDst, int len, int rndMode,
                                         int scaleFactor);
VYXS_API VyxStatus vyxsConvert_8u8s_Sfs(const Vyx8u* pSrc, Vyx8s* pDst, int len, int rndMode,
                                        int scaleFactor);
VYXS_API VyxStatus vyxsConvert_64s32s_Sfs(const Vyx64s* pSrc, Vyx32s* pDst, int len, int rndMode,
                                          int scaleFactor);

/* Packed 3-byte integers (least significant byte first). Widening is exact. Narrowing
 * saturates to -8388608 .. 8388607 (24s) or 0 .. 16777215 (24u): 32s24s_Sfs and 32u24u_Sfs
 * scale by 2^-scaleFactor with ties to even (every element 0 from a scale factor of 32 on),
 * 32f24s_Sfs and 32f24u_Sfs multiply by 2^-scaleFactor with the scale factor limited to
 * -127 .. 127 (+0.0 from 127 up) and round to nearest, ties to even, whatever the caller's
 * rounding mode. */
VYXS_API VyxStatus vyxsConvert_24s32s(const Vyx24s* pSrc, Vyx32s* pDst, int len);
VYXS_API VyxStatus vyxsConvert_24s32f(const Vyx24s* pSrc, Vyx32f* pDst, int len);
VYXS_API VyxStatus vyxsConvert_24u32u(const Vyx24u* pSrc, Vyx32u* pDst, int len);
VYXS_API VyxStatus vyxsConvert_24u32f(const Vyx24u* pSrc, Vyx32f* pDst, int len);
VYXS_API VyxStatus vyxsConvert_32s24s_Sfs(const Vyx32s* pSrc, Vyx24s* pDst, int len,
                                          int scaleFactor);
VYXS_API VyxStatus vyxsConvert_32u24u_Sfs(const Vyx32u* pSrc, Vyx24u* pDst, int len,
                                          int scaleFactor);
VYXS_API VyxStatus vyxsConvert_32f24s_Sfs(const Vyx32f* pSrc, Vyx24s* pDst, int len,
                                          int scaleFactor);
VYXS_API VyxStatus vyxsConvert_32f24u_Sfs(const Vyx32f* pSrc, Vyx24u* pDst, int len,
                                          int scaleFactor);

/* ---- Half precision ----
 * 16f32f is exact (a signalling NaN comes out quiet). 32f16f rounds toward zero (rndMode 0)
 * or to nearest, ties to even (1), produces subnormal halves, and refuses every other mode
 * with vyxStsRoundModeUnsupported; it raises no floating-point flag. 16s16f rounds to nearest
 * for rndMode 1 and toward zero for any other mode but 2, which is refused. 16f16s_Sfs gives
 * each half times 2^-scaleFactor, rounded the same way and saturated; a NaN gives 0. */
VYXS_API VyxStatus vyxsConvert_16f32f(const Vyx16f* pSrc, Vyx32f* pDst, int len);
VYXS_API VyxStatus vyxsConvert_32f16f(const Vyx32f* pSrc, Vyx16f* pDst, int len, int rndMode);
VYXS_API VyxStatus vyxsConvert_16s16f(const Vyx16s* pSrc, Vyx16f* pDst, int len, int rndMode);
VYXS_API VyxStatus vyxsConvert_16f16s_Sfs(const Vyx16f* pSrc, Vyx16s* pDst, int len, int rndMode,
                                          int scaleFactor);

/* ---- Complex parts ----
 * Parts move bit for bit. Real, Imag and CplxToReal check their pointers, then len;
 * RealToCplx checks pDst, then len, then that at least one part is given: a null part gives
 * all-zero bits (+0.0). The _L forms test len first and run in chunks of just under 2^31
 * bytes of source. */
VYXS_API VyxStatus vyxsReal_16sc(const Vyx16sc* pSrc, Vyx16s* pDstRe, int len);
VYXS_API VyxStatus vyxsReal_32fc(const Vyx32fc* pSrc, Vyx32f* pDstRe, int len);
VYXS_API VyxStatus vyxsReal_64fc(const Vyx64fc* pSrc, Vyx64f* pDstRe, int len);
VYXS_API VyxStatus vyxsImag_16sc(const Vyx16sc* pSrc, Vyx16s* pDstIm, int len);
VYXS_API VyxStatus vyxsImag_32fc(const Vyx32fc* pSrc, Vyx32f* pDstIm, int len);
VYXS_API VyxStatus vyxsImag_64fc(const Vyx64fc* pSrc, Vyx64f* pDstIm, int len);
VYXS_API VyxStatus vyxsCplxToReal_16sc(const Vyx16sc* pSrc, Vyx16s* pDstRe, Vyx16s* pDstIm,
                                       int len);
VYXS_API VyxStatus vyxsCplxToReal_32fc(const Vyx32fc* pSrc, Vyx32f* pDstRe, Vyx32f* pDstIm,
                                       int len);
VYXS_API VyxStatus vyxsCplxToReal_64fc(const Vyx64fc* pSrc, Vyx64f* pDstRe, Vyx64f* pDstIm,
                                       int len);
VYXS_API VyxStatus vyxsCplxToReal_32fc_L(const Vyx32fc* pSrc, Vyx32f* pDstRe, Vyx32f* pDstIm,
                                         VyxLen64 len);
VYXS_API VyxStatus vyxsCplxToReal_64fc_L(const Vyx64fc* pSrc, Vyx64f* pDstRe, Vyx64f* pDstIm,
                                         VyxLen64 len);
VYXS_API VyxStatus vyxsRealToCplx_16s(const Vyx16s* pSrcRe, const Vyx16s* pSrcIm, Vyx16sc* pDst,
                                      int len);
VYXS_API VyxStatus vyxsRealToCplx_32f(const Vyx32f* pSrcRe, const Vyx32f* pSrcIm, Vyx32fc* pDst,
                                      int len);
VYXS_API VyxStatus vyxsRealToCplx_64f(const Vyx64f* pSrcRe, const Vyx64f* pSrcIm, Vyx64fc* pDst,
                                      int len);
VYXS_API VyxStatus vyxsRealToCplx_32f_L(const Vyx32f* pSrcRe, const Vyx32f* pSrcIm, Vyx32fc* pDst,
                                        VyxLen64 len);
VYXS_API VyxStatus vyxsRealToCplx_64f_L(const Vyx64f* pSrcRe, const Vyx64f* pSrcIm, Vyx64fc* pDst,
                                        VyxLen64 len);

/* Conjugates: the sign bit of each imaginary part flipped (a NaN keeps its payload), or for
 * 16sc its saturating negation (-(-32768) is 32767). pDst may equal pSrc. ConjFlip writes
 * pDst[i] = conj(pSrc[len - 1 - i]) and needs arrays that do not overlap at all. */
VYXS_API VyxStatus vyxsConj_16sc(const Vyx16sc* pSrc, Vyx16sc* pDst, int len);
VYXS_API VyxStatus vyxsConj_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len);
VYXS_API VyxStatus vyxsConj_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int len);
VYXS_API VyxStatus vyxsConj_16sc_I(Vyx16sc* pSrcDst, int len);
VYXS_API VyxStatus vyxsConj_32fc_I(Vyx32fc* pSrcDst, int len);
VYXS_API VyxStatus vyxsConj_64fc_I(Vyx64fc* pSrcDst, int len);
VYXS_API VyxStatus vyxsConj_32fc_L(const Vyx32fc* pSrc, Vyx32fc* pDst, VyxLen64 len);
VYXS_API VyxStatus vyxsConj_64fc_L(const Vyx64fc* pSrc, Vyx64fc* pDst, VyxLen64 len);
VYXS_API VyxStatus vyxsConj_32fc_I_L(Vyx32fc* pSrcDst, VyxLen64 len);
VYXS_API VyxStatus vyxsConj_64fc_I_L(Vyx64fc* pSrcDst, VyxLen64 len);
VYXS_API VyxStatus vyxsConjFlip_16sc(const Vyx16sc* pSrc, Vyx16sc* pDst, int len);
VYXS_API VyxStatus vyxsConjFlip_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len);
VYXS_API VyxStatus vyxsConjFlip_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int len);

/* ---- Reversal, byte order, NaN replacement ----
 * Flip writes pDst[i] = pSrc[len - 1 - i]; with pDst equal to pSrc, and in the _I forms, the
 * array is reversed in place. Complex elements move whole. The _L forms reverse the whole
 * 64-bit count in one pass. Flip_8u and Flip_16u hand equal pointers to their _I forms before
 * any check. */
VYXS_API VyxStatus vyxsFlip_8u(const Vyx8u* pSrc, Vyx8u* pDst, int len);
VYXS_API VyxStatus vyxsFlip_16u(const Vyx16u* pSrc, Vyx16u* pDst, int len);
VYXS_API VyxStatus vyxsFlip_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len);
VYXS_API VyxStatus vyxsFlip_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len);
VYXS_API VyxStatus vyxsFlip_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len);
VYXS_API VyxStatus vyxsFlip_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int len);
VYXS_API VyxStatus vyxsFlip_32f_L(const Vyx32f* pSrc, Vyx32f* pDst, VyxLen64 len);
VYXS_API VyxStatus vyxsFlip_32fc_L(const Vyx32fc* pSrc, Vyx32fc* pDst, VyxLen64 len);
VYXS_API VyxStatus vyxsFlip_64f_L(const Vyx64f* pSrc, Vyx64f* pDst, VyxLen64 len);
VYXS_API VyxStatus vyxsFlip_64fc_L(const Vyx64fc* pSrc, Vyx64fc* pDst, VyxLen64 len);
VYXS_API VyxStatus vyxsFlip_8u_I(Vyx8u* pSrcDst, int len);
VYXS_API VyxStatus vyxsFlip_16u_I(Vyx16u* pSrcDst, int len);
VYXS_API VyxStatus vyxsFlip_32f_I(Vyx32f* pSrcDst, int len);
VYXS_API VyxStatus vyxsFlip_32fc_I(Vyx32fc* pSrcDst, int len);
VYXS_API VyxStatus vyxsFlip_64f_I(Vyx64f* pSrcDst, int len);
VYXS_API VyxStatus vyxsFlip_64fc_I(Vyx64fc* pSrcDst, int len);
VYXS_API VyxStatus vyxsFlip_32f_I_L(Vyx32f* pSrcDst, VyxLen64 len);
VYXS_API VyxStatus vyxsFlip_32fc_I_L(Vyx32fc* pSrcDst, VyxLen64 len);
VYXS_API VyxStatus vyxsFlip_64f_I_L(Vyx64f* pSrcDst, VyxLen64 len);
VYXS_API VyxStatus vyxsFlip_64fc_I_L(Vyx64fc* pSrcDst, VyxLen64 len);

/* The bytes of every element in reverse order; 24u elements are 3 packed bytes. pDst may
 * equal pSrc. */
VYXS_API VyxStatus vyxsSwapBytes_16u(const Vyx16u* pSrc, Vyx16u* pDst, int len);
VYXS_API VyxStatus vyxsSwapBytes_24u(const Vyx24u* pSrc, Vyx24u* pDst, int len);
VYXS_API VyxStatus vyxsSwapBytes_32u(const Vyx32u* pSrc, Vyx32u* pDst, int len);
VYXS_API VyxStatus vyxsSwapBytes_64u(const Vyx64u* pSrc, Vyx64u* pDst, int len);
VYXS_API VyxStatus vyxsSwapBytes_16u_I(Vyx16u* pSrcDst, int len);
VYXS_API VyxStatus vyxsSwapBytes_24u_I(Vyx24u* pSrcDst, int len);
VYXS_API VyxStatus vyxsSwapBytes_32u_I(Vyx32u* pSrcDst, int len);
VYXS_API VyxStatus vyxsSwapBytes_64u_I(Vyx64u* pSrcDst, int len);

/* Every NaN, quiet or signalling, of either sign, overwritten by the bits of value; told by
 * an integer test on the bits, so no floating-point flag is raised. */
VYXS_API VyxStatus vyxsReplaceNAN_32f_I(Vyx32f* pSrcDst, int len, Vyx32f value);
VYXS_API VyxStatus vyxsReplaceNAN_64f_I(Vyx64f* pSrcDst, int len, Vyx64f value);

/* ---- Magnitude and power ----
 * Two-array forms take pSrcRe, pSrcIm, pDst, len; interleaved forms pSrc, pDst, len. Pointers
 * are checked first, then len; the _L forms test len first and run in chunks of just under
 * 2^31 bytes of source. A destination may be a part array of the same element width.
 *
 * Magnitude: sqrt(re * re + im * im), the sum formed as re * re rounded and im * im fused
 * into it, rooted correctly rounded, in the caller's floating-point environment; no
 * scaling, so a sum beyond the range gives +Inf. 16-bit parts root their exact power,
 * converted to single by the caller's rounding mode. */
VYXS_API VyxStatus vyxsMagnitude_32f(const Vyx32f* pSrcRe, const Vyx32f* pSrcIm, Vyx32f* pDst,
                                     int len);
VYXS_API VyxStatus vyxsMagnitude_64f(const Vyx64f* pSrcRe, const Vyx64f* pSrcIm, Vyx64f* pDst,
                                     int len);
VYXS_API VyxStatus vyxsMagnitude_32fc(const Vyx32fc* pSrc, Vyx32f* pDst, int len);
VYXS_API VyxStatus vyxsMagnitude_16s32f(const Vyx16s* pSrcRe, const Vyx16s* pSrcIm, Vyx32f* pDst,
                                        int len);
VYXS_API VyxStatus vyxsMagnitude_16sc32f(const Vyx16sc* pSrc, Vyx32f* pDst, int len);
VYXS_API VyxStatus vyxsMagnitude_32f_L(const Vyx32f* pSrcRe, const Vyx32f* pSrcIm, Vyx32f* pDst,
                                       VyxLen64 len);
VYXS_API VyxStatus vyxsMagnitude_64f_L(const Vyx64f* pSrcRe, const Vyx64f* pSrcIm, Vyx64f* pDst,
                                       VyxLen64 len);
VYXS_API VyxStatus vyxsMagnitude_32fc_L(const Vyx32fc* pSrc, Vyx32f* pDst, VyxLen64 len);

/* Magnitude_64fc is a true hypotenuse: no intermediate overflow or underflow, +Inf when a part
 * is infinite (the other NaN too), NaN when a part is NaN and the other finite. It tests len
 * before the pointers. Its last bits follow the processor's reciprocal square root estimate,
 * whose last bits differ between makers. */
VYXS_API VyxStatus vyxsMagnitude_64fc(const Vyx64fc* pSrc, Vyx64f* pDst, int len);
VYXS_API VyxStatus vyxsMagnitude_64fc_L(const Vyx64fc* pSrc, Vyx64f* pDst, VyxLen64 len);

/* The scaled magnitudes: |z| * 2^-scaleFactor rounded to nearest with ties to even and
 * saturated (exactly, for 16-bit parts); for 32-bit parts the root of the double sum of two
 * rounded squares, squares, sum and root in the caller's rounding mode, converted as
 * Convert_64f32s_Sfs does with vyxRoundNearest. That sum drops what lies below its 53 bits, so
 * near a half the 32-bit result may be one below the exactly rounded |z|: (2, -2^31) at scale
 * factor 32 gives 0, where |z| 2^-32 lies just above 1/2. */
VYXS_API VyxStatus vyxsMagnitude_16s_Sfs(const Vyx16s* pSrcRe, const Vyx16s* pSrcIm, Vyx16s* pDst,
                                         int len, int scaleFactor);
VYXS_API VyxStatus vyxsMagnitude_16sc_Sfs(const Vyx16sc* pSrc, Vyx16s* pDst, int len,
                                          int scaleFactor);
VYXS_API VyxStatus vyxsMagnitude_32sc_Sfs(const Vyx32sc* pSrc, Vyx32s* pDst, int len,
                                          int scaleFactor);

/* PowerSpectr: re * re + im * im in the caller's environment: for singles re * re rounded
 * and im * im fused into it, for doubles two rounded squares and a rounded sum. 16-bit parts give
 * the exact power, converted to single by the caller's rounding mode (16s32f, 16sc32f), or
 * times 2^-scaleFactor truncated toward zero and saturated to 32767 (_Sfs). */
VYXS_API VyxStatus vyxsPowerSpectr_32f(const Vyx32f* pSrcRe, const Vyx32f* pSrcIm, Vyx32f* pDst,
                                       int len);
VYXS_API VyxStatus vyxsPowerSpectr_64f(const Vyx64f* pSrcRe, const Vyx64f* pSrcIm, Vyx64f* pDst,
                                       int len);
VYXS_API VyxStatus vyxsPowerSpectr_32fc(const Vyx32fc* pSrc, Vyx32f* pDst, int len);
VYXS_API VyxStatus vyxsPowerSpectr_64fc(const Vyx64fc* pSrc, Vyx64f* pDst, int len);
VYXS_API VyxStatus vyxsPowerSpectr_32f_L(const Vyx32f* pSrcRe, const Vyx32f* pSrcIm, Vyx32f* pDst,
                                         VyxLen64 len);
VYXS_API VyxStatus vyxsPowerSpectr_64f_L(const Vyx64f* pSrcRe, const Vyx64f* pSrcIm, Vyx64f* pDst,
                                         VyxLen64 len);
VYXS_API VyxStatus vyxsPowerSpectr_32fc_L(const Vyx32fc* pSrc, Vyx32f* pDst, VyxLen64 len);
VYXS_API VyxStatus vyxsPowerSpectr_64fc_L(const Vyx64fc* pSrc, Vyx64f* pDst, VyxLen64 len);
VYXS_API VyxStatus vyxsPowerSpectr_16s32f(const Vyx16s* pSrcRe, const Vyx16s* pSrcIm, Vyx32f* pDst,
                                          int len);
VYXS_API VyxStatus vyxsPowerSpectr_16sc32f(const Vyx16sc* pSrc, Vyx32f* pDst, int len);
VYXS_API VyxStatus vyxsPowerSpectr_16s_Sfs(const Vyx16s* pSrcRe, const Vyx16s* pSrcIm, Vyx16s* pDst,
                                           int len, int scaleFactor);
VYXS_API VyxStatus vyxsPowerSpectr_16sc_Sfs(const Vyx16sc* pSrc, Vyx16s* pDst, int len,
                                            int scaleFactor);

/* ---- Polar form ----
 * PolarToCart: re = magn * cos(phase), im = magn * sin(phase), each product rounded once; an
 * infinite phase gives NaN parts and no warning. Measured on phases up to 1e9, the parts lie
 * within 3.2 ulp (32f) and 3.7 ulp (64f) of the exact products. The 16-bit form takes the angle
 * phase * 2^-phaseScaleFactor and the magnitude magn * 2^-magnScaleFactor in single precision
 * (scale factors below -127 act as -127) and rounds the parts to nearest, ties to even, with
 * saturation. A part that comes out NaN there gives -32768: an angle that overflows to an
 * infinity (phaseScaleFactor -127: a phase of magnitude 2 or more), or a magnitude that does,
 * times a zero sine (phase 0 and magnScaleFactor -127: the imaginary part of every
 * magnitude from 2 up). */
VYXS_API VyxStatus vyxsPolarToCart_32f(const Vyx32f* pSrcMagn, const Vyx32f* pSrcPhase,
                                       Vyx32f* pDstRe, Vyx32f* pDstIm, int len);
VYXS_API VyxStatus vyxsPolarToCart_32fc(const Vyx32f* pSrcMagn, const Vyx32f* pSrcPhase,
                                        Vyx32fc* pDst, int len);
VYXS_API VyxStatus vyxsPolarToCart_64f(const Vyx64f* pSrcMagn, const Vyx64f* pSrcPhase,
                                       Vyx64f* pDstRe, Vyx64f* pDstIm, int len);
VYXS_API VyxStatus vyxsPolarToCart_64fc(const Vyx64f* pSrcMagn, const Vyx64f* pSrcPhase,
                                        Vyx64fc* pDst, int len);
VYXS_API VyxStatus vyxsPolarToCart_16sc_Sfs(const Vyx16s* pSrcMagn, const Vyx16s* pSrcPhase,
                                            Vyx16sc* pDst, int len, int magnScaleFactor,
                                            int phaseScaleFactor);

/* Phase: atan2(im, re) with the special values of the C library's atan2, elsewhere within 3.3 ulp
 * (32f) and 2.9 ulp (64f) of the exact angle, as measured over the whole range (the worst near
 * an angle of pi/4); the last bits of
 * Phase_32f and Phase_32fc follow the processor's reciprocal estimate, whose last bits differ
 * between makers, and through them and Magnitude_64fc those of CartToPolar_32f, _32fc and _64fc.
 * Phase_32f and Phase_64f test len before their pointers. CartToPolar runs the magnitude and the
 * phase of its type and returns the magnitude's failure, else the phase's status, so it may fill
 * one output and then fail. */
VYXS_API VyxStatus vyxsPhase_32f(const Vyx32f* pSrcRe, const Vyx32f* pSrcIm, Vyx32f* pDst, int len);
VYXS_API VyxStatus vyxsPhase_64f(const Vyx64f* pSrcRe, const Vyx64f* pSrcIm, Vyx64f* pDst, int len);
VYXS_API VyxStatus vyxsPhase_32fc(const Vyx32fc* pSrc, Vyx32f* pDst, int len);
VYXS_API VyxStatus vyxsPhase_64fc(const Vyx64fc* pSrc, Vyx64f* pDst, int len);
VYXS_API VyxStatus vyxsCartToPolar_32f(const Vyx32f* pSrcRe, const Vyx32f* pSrcIm, Vyx32f* pDstMagn,
                                       Vyx32f* pDstPhase, int len);
VYXS_API VyxStatus vyxsCartToPolar_64f(const Vyx64f* pSrcRe, const Vyx64f* pSrcIm, Vyx64f* pDstMagn,
                                       Vyx64f* pDstPhase, int len);
VYXS_API VyxStatus vyxsCartToPolar_32fc(const Vyx32fc* pSrc, Vyx32f* pDstMagn, Vyx32f* pDstPhase,
                                        int len);
VYXS_API VyxStatus vyxsCartToPolar_64fc(const Vyx64fc* pSrc, Vyx64f* pDstMagn, Vyx64f* pDstPhase,
                                        int len);

/* The phase of 16-bit parts, without division: Phase_16s32f within 2 ulp of the rounded angle,
 * Phase_16sc32f within 7 ulp, its last bits following the processor's reciprocal estimate; the
 * two differ in the last bits. (0, 0) gives +0. Phase_16sc32f clears the invalid flag,
 * together with the underflow flag, when it is set on return.
 * The _Sfs forms give the angle times 2^-scaleFactor rounded by the caller's rounding mode and
 * saturated, by the scale factor: at 0 the first-order angle
 * pi/4 (1 - (|re| - |im|) / (|re| + |im|)), mirrored for re < 0, within 0.07115 of the angle, so
 * that (10, 5) gives 1, and for re = 0 2 or -2 by the sign of im in every rounding mode (0 for
 * (0, 0)); from 1 to 2 and -1 to -28 the rational angle of Phase_16sc32f; from 3
 * up 0; from -29 down the double-precision angle rounded to single and then half away from
 * zero. Near half-integers an integer angle may differ by one from the exact one rounded.
 * CartToPolar_16sc_Sfs is Magnitude_16sc_Sfs, then, when that succeeded, Phase_16sc_Sfs: a null
 * pDstPhase fails after the magnitudes are written. */
VYXS_API VyxStatus vyxsPhase_16s32f(const Vyx16s* pSrcRe, const Vyx16s* pSrcIm, Vyx32f* pDst,
                                    int len);
VYXS_API VyxStatus vyxsPhase_16sc32f(const Vyx16sc* pSrc, Vyx32f* pDst, int len);
VYXS_API VyxStatus vyxsPhase_16s_Sfs(const Vyx16s* pSrcRe, const Vyx16s* pSrcIm, Vyx16s* pDst,
                                     int len, int scaleFactor);
VYXS_API VyxStatus vyxsPhase_16sc_Sfs(const Vyx16sc* pSrc, Vyx16s* pDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsCartToPolar_16sc_Sfs(const Vyx16sc* pSrc, Vyx16s* pDstMagn,
                                            Vyx16s* pDstPhase, int len, int magnScaleFactor,
                                            int phaseScaleFactor);

/* ---- Thresholds ----
 * Out-of-place forms take pSrc, pDst, len, then their own arguments; _I forms pSrcDst, len.
 * Checks: pointers, len, relOp (vyxRelOpLess or vyxRelOpGreater, else vyxStsBadArg), a level
 * below zero where a magnitude is compared (vyxStsNegativeLevel; -0.0 and NaN pass), and for
 * LTValGTVal levelLT above levelGT (vyxStsThresholdsReversed). pDst may equal pSrc.
 *
 * Threshold, LT_, GT_: integers become max(x, level) (LT) or min(x, level) (GT). Floats are
 * replaced by the level unless strictly beyond it on the kept side, so a NaN element takes the
 * level, except in Threshold_32f_I (and LT_32f_I, GT_32f_I), which store the level only over
 * elements strictly beyond it. Complex elements compare their power re*re + im*im with
 * level*level, each rounded in the element precision (exact for 16sc), an element equal to the
 * level kept; a finite element whose power overflows is judged with it and the level scaled
 * down by a power of two. A selected element is rescaled to magnitude level along its
 * direction: each float part lies within 2.6 ulp of the level from the exact one (measured: 2.6
 * in single precision, 2.4 in double), also where the power or the level's square is subnormal
 * or overflows; 16sc parts are rounded toward the level's side, down from above and up from
 * below, to at most 32767. With level zero GT zeroes and LT copies; below a non-zero level a
 * zero element gets the level as its real part (single precision adds the level to it), and so
 * does one whose power underflows to zero, its imaginary part kept ((-3e-30, 0) becomes
 * (level, 0)). A NaN element becomes NaN in both parts from below and is kept from above. From
 * above, an element with an infinite part becomes NaN in both parts in single precision, and
 * NaN in that part with a zero in the other in double precision.
 *
 * LTVal, GTVal: elements below (above) the level become value; 32f and 64f LTVal and
 * out-of-place 32f GTVal replace NaN elements, the other float GTVal forms keep them; complex
 * forms compare powers as Threshold does (scaled down where a finite element's power
 * overflows), an element at the level kept, GTVal replacing NaN elements. LTValGTVal: below
 * levelLT (and NaN) valueLT, above levelGT valueGT; what is not at or above levelLT takes
 * valueLT, so a NaN levelLT gives valueLT everywhere, and a NaN levelGT no valueGT. LTAbsVal:
 * |x| < level becomes value. The real LTVal, GTVal and LTAbsVal forms take any level, a
 * negative one too.
 *
 * GTAbs: into [-level, level]; a NaN becomes level in 32f and stays NaN in 64f. A level of
 * +0.0 makes every 32f element, zeros and NaNs included, -0.0 (and -0.0 makes them +0.0), and
 * every number in 64f the zero of its sign. LTAbs: elements inside (-level, level) pushed out to
 * the level with their sign; floats by their bit patterns, so infinities and NaNs stay; its _L
 * forms test len first and run in chunks. */
VYXS_API VyxStatus vyxsThreshold_16s(const Vyx16s* pSrc, Vyx16s* pDst, int len, Vyx16s level,
                                     int relOp);
VYXS_API VyxStatus vyxsThreshold_16s_I(Vyx16s* pSrcDst, int len, Vyx16s level, int relOp);
VYXS_API VyxStatus vyxsThreshold_16sc(const Vyx16sc* pSrc, Vyx16sc* pDst, int len, Vyx16s level,
                                      int relOp);
VYXS_API VyxStatus vyxsThreshold_16sc_I(Vyx16sc* pSrcDst, int len, Vyx16s level, int relOp);
VYXS_API VyxStatus vyxsThreshold_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len, Vyx32f level,
                                     int relOp);
VYXS_API VyxStatus vyxsThreshold_32f_I(Vyx32f* pSrcDst, int len, Vyx32f level, int relOp);
VYXS_API VyxStatus vyxsThreshold_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len, Vyx32f level,
                                      int relOp);
VYXS_API VyxStatus vyxsThreshold_32fc_I(Vyx32fc* pSrcDst, int len, Vyx32f level, int relOp);
VYXS_API VyxStatus vyxsThreshold_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len, Vyx64f level,
                                     int relOp);
VYXS_API VyxStatus vyxsThreshold_64f_I(Vyx64f* pSrcDst, int len, Vyx64f level, int relOp);
VYXS_API VyxStatus vyxsThreshold_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int len, Vyx64f level,
                                      int relOp);
VYXS_API VyxStatus vyxsThreshold_64fc_I(Vyx64fc* pSrcDst, int len, Vyx64f level, int relOp);
VYXS_API VyxStatus vyxsThreshold_LT_16s(const Vyx16s* pSrc, Vyx16s* pDst, int len, Vyx16s level);
VYXS_API VyxStatus vyxsThreshold_LT_16s_I(Vyx16s* pSrcDst, int len, Vyx16s level);
VYXS_API VyxStatus vyxsThreshold_GT_16s(const Vyx16s* pSrc, Vyx16s* pDst, int len, Vyx16s level);
VYXS_API VyxStatus vyxsThreshold_GT_16s_I(Vyx16s* pSrcDst, int len, Vyx16s level);
VYXS_API VyxStatus vyxsThreshold_LT_16sc(const Vyx16sc* pSrc, Vyx16sc* pDst, int len, Vyx16s level);
VYXS_API VyxStatus vyxsThreshold_LT_16sc_I(Vyx16sc* pSrcDst, int len, Vyx16s level);
VYXS_API VyxStatus vyxsThreshold_GT_16sc(const Vyx16sc* pSrc, Vyx16sc* pDst, int len, Vyx16s level);
VYXS_API VyxStatus vyxsThreshold_GT_16sc_I(Vyx16sc* pSrcDst, int len, Vyx16s level);
VYXS_API VyxStatus vyxsThreshold_LT_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len, Vyx32f level);
VYXS_API VyxStatus vyxsThreshold_LT_32f_I(Vyx32f* pSrcDst, int len, Vyx32f level);
VYXS_API VyxStatus vyxsThreshold_GT_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len, Vyx32f level);
VYXS_API VyxStatus vyxsThreshold_GT_32f_I(Vyx32f* pSrcDst, int len, Vyx32f level);
VYXS_API VyxStatus vyxsThreshold_LT_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len, Vyx32f level);
VYXS_API VyxStatus vyxsThreshold_LT_32fc_I(Vyx32fc* pSrcDst, int len, Vyx32f level);
VYXS_API VyxStatus vyxsThreshold_GT_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len, Vyx32f level);
VYXS_API VyxStatus vyxsThreshold_GT_32fc_I(Vyx32fc* pSrcDst, int len, Vyx32f level);
VYXS_API VyxStatus vyxsThreshold_LT_32s(const Vyx32s* pSrc, Vyx32s* pDst, int len, Vyx32s level);
VYXS_API VyxStatus vyxsThreshold_LT_32s_I(Vyx32s* pSrcDst, int len, Vyx32s level);
VYXS_API VyxStatus vyxsThreshold_GT_32s(const Vyx32s* pSrc, Vyx32s* pDst, int len, Vyx32s level);
VYXS_API VyxStatus vyxsThreshold_GT_32s_I(Vyx32s* pSrcDst, int len, Vyx32s level);
VYXS_API VyxStatus vyxsThreshold_LT_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len, Vyx64f level);
VYXS_API VyxStatus vyxsThreshold_LT_64f_I(Vyx64f* pSrcDst, int len, Vyx64f level);
VYXS_API VyxStatus vyxsThreshold_GT_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len, Vyx64f level);
VYXS_API VyxStatus vyxsThreshold_GT_64f_I(Vyx64f* pSrcDst, int len, Vyx64f level);
VYXS_API VyxStatus vyxsThreshold_LT_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int len, Vyx64f level);
VYXS_API VyxStatus vyxsThreshold_LT_64fc_I(Vyx64fc* pSrcDst, int len, Vyx64f level);
VYXS_API VyxStatus vyxsThreshold_GT_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int len, Vyx64f level);
VYXS_API VyxStatus vyxsThreshold_GT_64fc_I(Vyx64fc* pSrcDst, int len, Vyx64f level);
VYXS_API VyxStatus vyxsThreshold_LTVal_16s(const Vyx16s* pSrc, Vyx16s* pDst, int len, Vyx16s level,
                                           Vyx16s value);
VYXS_API VyxStatus vyxsThreshold_LTVal_16s_I(Vyx16s* pSrcDst, int len, Vyx16s level, Vyx16s value);
VYXS_API VyxStatus vyxsThreshold_GTVal_16s(const Vyx16s* pSrc, Vyx16s* pDst, int len, Vyx16s level,
                                           Vyx16s value);
VYXS_API VyxStatus vyxsThreshold_GTVal_16s_I(Vyx16s* pSrcDst, int len, Vyx16s level, Vyx16s value);
VYXS_API VyxStatus vyxsThreshold_LTVal_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len, Vyx32f level,
                                           Vyx32f value);
VYXS_API VyxStatus vyxsThreshold_LTVal_32f_I(Vyx32f* pSrcDst, int len, Vyx32f level, Vyx32f value);
VYXS_API VyxStatus vyxsThreshold_GTVal_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len, Vyx32f level,
                                           Vyx32f value);
VYXS_API VyxStatus vyxsThreshold_GTVal_32f_I(Vyx32f* pSrcDst, int len, Vyx32f level, Vyx32f value);
VYXS_API VyxStatus vyxsThreshold_LTVal_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len, Vyx64f level,
                                           Vyx64f value);
VYXS_API VyxStatus vyxsThreshold_LTVal_64f_I(Vyx64f* pSrcDst, int len, Vyx64f level, Vyx64f value);
VYXS_API VyxStatus vyxsThreshold_GTVal_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len, Vyx64f level,
                                           Vyx64f value);
VYXS_API VyxStatus vyxsThreshold_GTVal_64f_I(Vyx64f* pSrcDst, int len, Vyx64f level, Vyx64f value);
VYXS_API VyxStatus vyxsThreshold_LTVal_16sc(const Vyx16sc* pSrc, Vyx16sc* pDst, int len,
                                            Vyx16s level, Vyx16sc value);
VYXS_API VyxStatus vyxsThreshold_LTVal_16sc_I(Vyx16sc* pSrcDst, int len, Vyx16s level,
                                              Vyx16sc value);
VYXS_API VyxStatus vyxsThreshold_GTVal_16sc(const Vyx16sc* pSrc, Vyx16sc* pDst, int len,
                                            Vyx16s level, Vyx16sc value);
VYXS_API VyxStatus vyxsThreshold_GTVal_16sc_I(Vyx16sc* pSrcDst, int len, Vyx16s level,
                                              Vyx16sc value);
VYXS_API VyxStatus vyxsThreshold_LTVal_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len,
                                            Vyx32f level, Vyx32fc value);
VYXS_API VyxStatus vyxsThreshold_LTVal_32fc_I(Vyx32fc* pSrcDst, int len, Vyx32f level,
                                              Vyx32fc value);
VYXS_API VyxStatus vyxsThreshold_GTVal_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len,
                                            Vyx32f level, Vyx32fc value);
VYXS_API VyxStatus vyxsThreshold_GTVal_32fc_I(Vyx32fc* pSrcDst, int len, Vyx32f level,
                                              Vyx32fc value);
VYXS_API VyxStatus vyxsThreshold_LTVal_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int len,
                                            Vyx64f level, Vyx64fc value);
VYXS_API VyxStatus vyxsThreshold_LTVal_64fc_I(Vyx64fc* pSrcDst, int len, Vyx64f level,
                                              Vyx64fc value);
VYXS_API VyxStatus vyxsThreshold_GTVal_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int len,
                                            Vyx64f level, Vyx64fc value);
VYXS_API VyxStatus vyxsThreshold_GTVal_64fc_I(Vyx64fc* pSrcDst, int len, Vyx64f level,
                                              Vyx64fc value);
VYXS_API VyxStatus vyxsThreshold_LTValGTVal_16s(const Vyx16s* pSrc, Vyx16s* pDst, int len,
                                                Vyx16s levelLT, Vyx16s valueLT, Vyx16s levelGT,
                                                Vyx16s valueGT);
VYXS_API VyxStatus vyxsThreshold_LTValGTVal_16s_I(Vyx16s* pSrcDst, int len, Vyx16s levelLT,
                                                  Vyx16s valueLT, Vyx16s levelGT, Vyx16s valueGT);
VYXS_API VyxStatus vyxsThreshold_LTAbsVal_16s(const Vyx16s* pSrc, Vyx16s* pDst, int len,
                                              Vyx16s level, Vyx16s value);
VYXS_API VyxStatus vyxsThreshold_LTAbsVal_16s_I(Vyx16s* pSrcDst, int len, Vyx16s level,
                                                Vyx16s value);
VYXS_API VyxStatus vyxsThreshold_LTValGTVal_32s(const Vyx32s* pSrc, Vyx32s* pDst, int len,
                                                Vyx32s levelLT, Vyx32s valueLT, Vyx32s levelGT,
                                                Vyx32s valueGT);
VYXS_API VyxStatus vyxsThreshold_LTValGTVal_32s_I(Vyx32s* pSrcDst, int len, Vyx32s levelLT,
                                                  Vyx32s valueLT, Vyx32s levelGT, Vyx32s valueGT);
VYXS_API VyxStatus vyxsThreshold_LTAbsVal_32s(const Vyx32s* pSrc, Vyx32s* pDst, int len,
                                              Vyx32s level, Vyx32s value);
VYXS_API VyxStatus vyxsThreshold_LTAbsVal_32s_I(Vyx32s* pSrcDst, int len, Vyx32s level,
                                                Vyx32s value);
VYXS_API VyxStatus vyxsThreshold_LTValGTVal_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len,
                                                Vyx32f levelLT, Vyx32f valueLT, Vyx32f levelGT,
                                                Vyx32f valueGT);
VYXS_API VyxStatus vyxsThreshold_LTValGTVal_32f_I(Vyx32f* pSrcDst, int len, Vyx32f levelLT,
                                                  Vyx32f valueLT, Vyx32f levelGT, Vyx32f valueGT);
VYXS_API VyxStatus vyxsThreshold_LTAbsVal_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len,
                                              Vyx32f level, Vyx32f value);
VYXS_API VyxStatus vyxsThreshold_LTAbsVal_32f_I(Vyx32f* pSrcDst, int len, Vyx32f level,
                                                Vyx32f value);
VYXS_API VyxStatus vyxsThreshold_LTValGTVal_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len,
                                                Vyx64f levelLT, Vyx64f valueLT, Vyx64f levelGT,
                                                Vyx64f valueGT);
VYXS_API VyxStatus vyxsThreshold_LTValGTVal_64f_I(Vyx64f* pSrcDst, int len, Vyx64f levelLT,
                                                  Vyx64f valueLT, Vyx64f levelGT, Vyx64f valueGT);
VYXS_API VyxStatus vyxsThreshold_LTAbsVal_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len,
                                              Vyx64f level, Vyx64f value);
VYXS_API VyxStatus vyxsThreshold_LTAbsVal_64f_I(Vyx64f* pSrcDst, int len, Vyx64f level,
                                                Vyx64f value);
VYXS_API VyxStatus vyxsThreshold_GTAbs_16s(const Vyx16s* pSrc, Vyx16s* pDst, int len, Vyx16s level);
VYXS_API VyxStatus vyxsThreshold_GTAbs_16s_I(Vyx16s* pSrcDst, int len, Vyx16s level);
VYXS_API VyxStatus vyxsThreshold_LTAbs_16s(const Vyx16s* pSrc, Vyx16s* pDst, int len, Vyx16s level);
VYXS_API VyxStatus vyxsThreshold_LTAbs_16s_I(Vyx16s* pSrcDst, int len, Vyx16s level);
VYXS_API VyxStatus vyxsThreshold_GTAbs_32s(const Vyx32s* pSrc, Vyx32s* pDst, int len, Vyx32s level);
VYXS_API VyxStatus vyxsThreshold_GTAbs_32s_I(Vyx32s* pSrcDst, int len, Vyx32s level);
VYXS_API VyxStatus vyxsThreshold_LTAbs_32s(const Vyx32s* pSrc, Vyx32s* pDst, int len, Vyx32s level);
VYXS_API VyxStatus vyxsThreshold_LTAbs_32s_I(Vyx32s* pSrcDst, int len, Vyx32s level);
VYXS_API VyxStatus vyxsThreshold_GTAbs_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len, Vyx32f level);
VYXS_API VyxStatus vyxsThreshold_GTAbs_32f_I(Vyx32f* pSrcDst, int len, Vyx32f level);
VYXS_API VyxStatus vyxsThreshold_LTAbs_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len, Vyx32f level);
VYXS_API VyxStatus vyxsThreshold_LTAbs_32f_I(Vyx32f* pSrcDst, int len, Vyx32f level);
VYXS_API VyxStatus vyxsThreshold_LTAbs_32f_L(const Vyx32f* pSrc, Vyx32f* pDst, VyxLen64 len,
                                             Vyx32f level);
VYXS_API VyxStatus vyxsThreshold_LTAbs_32f_I_L(Vyx32f* pSrcDst, VyxLen64 len, Vyx32f level);
VYXS_API VyxStatus vyxsThreshold_GTAbs_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len, Vyx64f level);
VYXS_API VyxStatus vyxsThreshold_GTAbs_64f_I(Vyx64f* pSrcDst, int len, Vyx64f level);
VYXS_API VyxStatus vyxsThreshold_LTAbs_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len, Vyx64f level);
VYXS_API VyxStatus vyxsThreshold_LTAbs_64f_I(Vyx64f* pSrcDst, int len, Vyx64f level);
VYXS_API VyxStatus vyxsThreshold_LTAbs_64f_L(const Vyx64f* pSrc, Vyx64f* pDst, VyxLen64 len,
                                             Vyx64f level);
VYXS_API VyxStatus vyxsThreshold_LTAbs_64f_I_L(Vyx64f* pSrcDst, VyxLen64 len, Vyx64f level);

/* LTInv: 1 / (sign(x) * max(|x|, level)), a NaN magnitude taking the level; level zero gives
 * 1 / x, an infinity of its sign for a zero element, and then vyxStsWarnInvZero. A NaN level
 * makes every result NaN in single precision and acts as level zero in double precision,
 * whose reciprocals share one division among eight elements, so that they are not correctly
 * rounded: measured over random doubles, up to 3.2 ulp off. The caller's floating-point
 * control and status register is left as it was. */
VYXS_API VyxStatus vyxsThreshold_LTInv_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len, Vyx32f level);
VYXS_API VyxStatus vyxsThreshold_LTInv_32f_I(Vyx32f* pSrcDst, int len, Vyx32f level);
VYXS_API VyxStatus vyxsThreshold_LTInv_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len, Vyx64f level);
VYXS_API VyxStatus vyxsThreshold_LTInv_64f_I(Vyx64f* pSrcDst, int len, Vyx64f level);

/* Complex LTInv: conj(z) / |z|^2, or, where |z| < level, the reciprocal of z moved out to
 * magnitude level along its direction, conj(z) / (|z| level). |z|^2 is formed in the element
 * precision: an element whose squares overflow counts as infinite (giving NaN in both parts in
 * single precision, as an infinite part does, and zeros in double precision), one whose squares
 * underflow to zero as zero; one whose |z|^2 is subnormal is scaled by a power of two near 1
 * first, so that its result keeps its digits (whether it is raised still goes by |z|^2 against
 * level*level). A zero element gives (1 / level, +0), its 1 taking the sign of the real part in
 * single precision; at level zero (or a NaN level in double precision) it gives (infinity with the
 * sign of the real part, +0) and then vyxStsWarnInvZero. A NaN part gives NaN in both parts; an
 * infinite part gives NaN in both in single precision, NaN in that part and a zero in the other in
 * double precision. A NaN level makes every single precision result NaN. Double precision shares
 * one division between two elements, four at level zero; a group whose products or shared quotient
 * are not normal numbers is divided element by element. The floating-point control and status
 * register is left to the caller's settings. */
VYXS_API VyxStatus vyxsThreshold_LTInv_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len,
                                            Vyx32f level);
VYXS_API VyxStatus vyxsThreshold_LTInv_32fc_I(Vyx32fc* pSrcDst, int len, Vyx32f level);
VYXS_API VyxStatus vyxsThreshold_LTInv_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int len,
                                            Vyx64f level);
VYXS_API VyxStatus vyxsThreshold_LTInv_64fc_I(Vyx64fc* pSrcDst, int len, Vyx64f level);

#ifdef __cplusplus
}
#endif

#endif /* VYXS_CONVERT_H */
