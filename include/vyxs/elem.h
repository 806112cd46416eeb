/* vyxs: elementary functions over arrays: exponential, logarithm, arc tangent and
 * cube root. */
#ifndef VYXS_ELEM_H
#define VYXS_ELEM_H

#include "vyxs/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* e^x of every element. Returns vyxStsWarnOverflow (12) or vyxStsWarnUnderflow (17) when an
 * element's result overflowed to +Inf or underflowed to a denormal or zero: the warning of the
 * last such element; +Inf gives +Inf and -Inf gives +0 without a warning, and a NaN comes back
 * quiet with its sign and payload. Pointers are tested before the length. The single precision
 * form is within 1.1 ulp for |x| below 87.33654 and within 2.6 ulp beyond (of the denormal
 * spacing where the result is denormal), measured over every single precision input; the
 * double one within 1.12 ulp for |x| below 707.7032714 and 0.52 ulp beyond, measured over 10^8
 * doubles of every binade and the thresholds. */
VYXS_API VyxStatus vyxsExp_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len);
VYXS_API VyxStatus vyxsExp_32f_I(Vyx32f* pSrcDst, int len);
VYXS_API VyxStatus vyxsExp_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len);
VYXS_API VyxStatus vyxsExp_64f_I(Vyx64f* pSrcDst, int len);

/* round(e^x * 2^-scaleFactor) of every element, halves rounded up, saturated at the largest
 * value of the type; every scale factor is accepted and no warning is given. Exactly rounded
 * for scale factors of -31 to 31 (32-bit) and -16 to 16 (16-bit); beyond them from the double
 * e^x. A destination that starts inside the source, past its first element, behaves as an
 * element-by-element loop in index order. */
VYXS_API VyxStatus vyxsExp_16s_Sfs(const Vyx16s* pSrc, Vyx16s* pDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsExp_16s_ISfs(Vyx16s* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsExp_32s_Sfs(const Vyx32s* pSrc, Vyx32s* pDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsExp_32s_ISfs(Vyx32s* pSrcDst, int len, int scaleFactor);

/* The natural logarithm of every element: -Inf for zeros, the positive quiet NaN for negative
 * values and -Inf, +Inf for +Inf. Of the zeros and negative values, the one of highest index
 * decides the warning: vyxStsWarnLnZero (7) for a zero, vyxStsWarnLnNegative (8) for a
 * negative value. A NaN comes back quiet with its sign and payload, without a warning. The single
 * precision form is within 1.9 ulp, measured over every single precision input; the double one
 * within 3.3 ulp, measured over 10^8 doubles of every binade and near 1 (its largest errors lie
 * near 1.0157, where the result is small). */
VYXS_API VyxStatus vyxsLn_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len);
VYXS_API VyxStatus vyxsLn_32f_I(Vyx32f* pSrcDst, int len);
VYXS_API VyxStatus vyxsLn_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len);
VYXS_API VyxStatus vyxsLn_64f_I(Vyx64f* pSrcDst, int len);

/* round(ln x * 2^-scaleFactor) of every element, saturated; the 32-bit forms with a scale
 * factor of 0 or more shift round(ln x) right instead. Zero and negative elements give the type's
 * smallest value; the first of them decides the warning: vyxStsWarnLnZero (7) for a zero,
 * vyxStsWarnLnNegative (8) for a negative value. Where the result has many values (16-bit scale
 * factors -13 to -1, 32-bit ones below 0) it is the single precision value, converted in the
 * caller's rounding mode, and 32-bit results saturate at 2147483520; there a call of 32 elements
 * or more forms the quotients of two elements in one division, so that a result may differ by a
 * unit of the single precision value (32 at 2^28) from a call on its element alone, and in place
 * from out of place. */
VYXS_API VyxStatus vyxsLn_16s_Sfs(const Vyx16s* pSrc, Vyx16s* pDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsLn_16s_ISfs(Vyx16s* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsLn_32s_Sfs(const Vyx32s* pSrc, Vyx32s* pDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsLn_32s_ISfs(Vyx32s* pSrcDst, int len, int scaleFactor);

/* The arc tangent of every element, in radians; exactly odd; +-pi/2 for +-Inf; a NaN comes back
 * quiet with its sign and payload. The single precision form is within 2.3 ulp, measured over
 * every single precision input; the double one within 2.7 ulp, measured over 10^8 doubles of
 * every binade, the large and the tiny; the largest errors of both lie just above 1/8. The last
 * bits follow the processor's reciprocal estimate, whose last bits differ between makers. */
VYXS_API VyxStatus vyxsArctan_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len);
VYXS_API VyxStatus vyxsArctan_32f_I(Vyx32f* pSrcDst, int len);
VYXS_API VyxStatus vyxsArctan_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len);
VYXS_API VyxStatus vyxsArctan_64f_I(Vyx64f* pSrcDst, int len);

/* The real cube root of every element; exactly odd; +-Inf for +-Inf; a NaN comes back quiet with
 * its sign and payload. Within 1.94 ulp, measured over every single precision input; perfect
 * cubes are not always exact (27 gives 2.99999976). The last bits of rare results follow the
 * processor's reciprocal estimate, whose last bits differ between makers. */
VYXS_API VyxStatus vyxsCubrt_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len);
/* round(cbrt(x) * 2^-scaleFactor), ties to even, saturated to 16 bits, cbrt that of
 * vyxsCubrt_32f on x converted to single precision in the caller's rounding mode. Every scale
 * factor is accepted. */
VYXS_API VyxStatus vyxsCubrt_32s16s_Sfs(const Vyx32s* pSrc, Vyx16s* pDst, int len, int scaleFactor);

#ifdef __cplusplus
}
#endif

#endif /* VYXS_ELEM_H */
