/* vyxs: filter design: FIR filters by the window method and IIR lowpass and highpass filters
 * of the Butterworth and Chebyshev type 1 families. */
#ifndef VYXS_DESIGN_H
#define VYXS_DESIGN_H

#include "vyxs/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- FIR design by the window method ----
 * tapsLen linear-phase taps: the ideal response of the filter truncated around the centre,
 * times the window winType (every value above 3, negative ones included, applies none), and
 * for a nonzero doNormal scaled so that the gain at a reference frequency has magnitude 1
 * (frequency 0 for the lowpass and bandstop, 0.5 for the highpass, the middle of the band for
 * the bandpass; the scaling divides by the magnitude, so a gain may come out as -1). The taps
 * are symmetric, but for the even-length highpass, which is antisymmetric. Frequencies are
 * relative to the sampling rate: 0 < rFreq < 0.5, 0 < rLowFreq < rHighFreq < 0.5. pBuffer holds
 * the bytes that vyxsFIRGenGetBufferSize reports, 32 floor(tapsLen / 4) + 48, at any
 * alignment. A null pTaps or pBuffer gives vyxStsNullPointer; every other error, tapsLen < 5
 * and a frequency outside its range or NaN, gives vyxStsBadSize. The size query gives
 * vyxStsBadSize too for a size beyond 31 bits (tapsLen from 268435452). */
VYXS_API VyxStatus vyxsFIRGenGetBufferSize(int tapsLen, int* pSize);
VYXS_API VyxStatus vyxsFIRGenLowpass_64f(Vyx64f rFreq, Vyx64f* pTaps, int tapsLen,
                                         VyxsWindowType winType, int doNormal, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFIRGenHighpass_64f(Vyx64f rFreq, Vyx64f* pTaps, int tapsLen,
                                          VyxsWindowType winType, int doNormal, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFIRGenBandpass_64f(Vyx64f rLowFreq, Vyx64f rHighFreq, Vyx64f* pTaps,
                                          int tapsLen, VyxsWindowType winType, int doNormal,
                                          Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFIRGenBandstop_64f(Vyx64f rLowFreq, Vyx64f rHighFreq, Vyx64f* pTaps,
                                          int tapsLen, VyxsWindowType winType, int doNormal,
                                          Vyx8u* pBuffer);

/* ---- IIR design ----
 * Lowpass and highpass filters of order 1 to 12, Butterworth (filterType 0, and every value
 * but 1) or Chebyshev type 1 with pass-band ripple rp dB (filterType 1, 0 < rp <= 29), cut-off
 * rFreq relative to the sampling rate. pTaps receives 2 order + 2 values: b0 ... b_order, then
 * a0 = 1, a1 ... a_order, the layout of the arbitrary-order IIR filters. The zeros lie at -1
 * (lowpass) or +1 (highpass); the gain at frequency 0 (lowpass) or 0.5 (highpass) is 1, but
 * 10^(-rp/20) for an even Chebyshev order; a Butterworth response is 1/sqrt(2) at rFreq, a
 * Chebyshev one 10^(-rp/20), up to the rounding of the taps: at cut-offs 0.03 to 0.47 within
 * 1e-9 to order 5, then 1.3e-9, 6e-8, 9e-7, 2e-5, 2e-4, 0.01 and 0.14 for orders 6 to 12,
 * measured at cut-offs 0.001 apart and ripples of 0.01 to 29 dB (a Chebyshev lowpass of order
 * 12, rp 1, at 0.03 gives 1.022 for 0.891). pBuffer holds the 16800 bytes that
 * vyxsIIRGenGetBufferSize reports, at any alignment; the query takes the order, and gives
 * vyxStsNullPointer for a null pSize, then vyxStsIIRGenOrderOutOfRange for an order outside
 * 1 to 12, storing nothing. Checks, in this order: a null pTaps or pBuffer vyxStsNullPointer,
 * rFreq outside (0, 0.5) or NaN vyxStsIIRGenFreqOutOfRange, order outside 1 to 12
 * vyxStsIIRGenOrderOutOfRange, and for Chebyshev rp outside (0, 29], NaN, or so small that
 * 10^(0.1 rp) rounds to 1, vyxStsIIRGenRippleOutOfRange; nothing is written then.
 *
 * The gain is that of the returned doubles: the numerator is scaled by the exact sum of the
 * denominator taps (with alternating signs for the highpass), rounded once, so the response of
 * the taps as returned is g within 1e-15 at the reference point wherever the denominator
 * is stable.
 *
 * Near either end of the band, high orders put the poles so close together that the rounded
 * denominator taps no longer hold them: the denominator has a root on or outside the unit
 * circle, and the arbitrary-order IIR filter of these taps grows without bound. Measured on
 * cut-offs 0.001 apart within 0.02 of either end, over Butterworth and Chebyshev with rp 0.1,
 * 1 and 3, that happens from order 6, at or below the first and at or above the second cut-off
 * of this table (most of the cells in these ranges, not all):
 *   order      7            8            9            10           11           12
 *   lowpass    0.002 0.499  0.004 0.498  0.008 0.496  0.011 0.493  0.017 0.490  0.020 0.487
 *   highpass   0.001 0.498  0.002 0.496  0.004 0.494  0.007 0.487  0.010 0.483  0.014 0.480
 * and the highpass of order 6 at 0.499. Orders 1 to 5 were stable at every cut-off measured,
 * and every order at 0.03 to 0.47 in steps of 0.01. There, design a lower order, or resample
 * first so that rFreq moves away from the end of the band. */
VYXS_API VyxStatus vyxsIIRGenGetBufferSize(int order, int* pSize);
VYXS_API VyxStatus vyxsIIRGenLowpass_64f(Vyx64f rFreq, Vyx64f rp, int order, Vyx64f* pTaps,
                                         VyxsIIRGenType filterType, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsIIRGenHighpass_64f(Vyx64f rFreq, Vyx64f rp, int order, Vyx64f* pTaps,
                                          VyxsIIRGenType filterType, Vyx8u* pBuffer);

#ifdef __cplusplus
}
#endif

#endif /* VYXS_DESIGN_H */
