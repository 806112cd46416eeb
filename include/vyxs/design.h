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

#ifdef __cplusplus
}
#endif

#endif /* VYXS_DESIGN_H */
