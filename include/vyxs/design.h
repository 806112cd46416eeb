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
 * Chebyshev one 10^(-rp/20). pBuffer holds the 16800 bytes that vyxsIIRGenGetBufferSize
 * reports, at any alignment. Checks, in this order: a null pTaps or pBuffer vyxStsNullPointer,
 * rFreq outside (0, 0.5) or NaN vyxStsIIRGenFreqOutOfRange, order outside 1 to 12
 * vyxStsIIRGenOrderOutOfRange, and for Chebyshev rp outside (0, 29], NaN, or so small that
 * 10^(0.1 rp) rounds to 1, vyxStsIIRGenRippleOutOfRange; nothing is written then. */
VYXS_API VyxStatus vyxsIIRGenGetBufferSize(int order, int* pSize);
VYXS_API VyxStatus vyxsIIRGenLowpass_64f(Vyx64f rFreq, Vyx64f rp, int order, Vyx64f* pTaps,
                                         VyxsIIRGenType filterType, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsIIRGenHighpass_64f(Vyx64f rFreq, Vyx64f rp, int order, Vyx64f* pTaps,
                                          VyxsIIRGenType filterType, Vyx8u* pBuffer);

#ifdef __cplusplus
}
#endif

#endif /* VYXS_DESIGN_H */
