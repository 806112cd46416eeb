/* vyxs: wavelet transforms: the states of two-channel filter banks with their delay lines, and
 * the Haar analysis and synthesis pair. */
#ifndef VYXS_WAVELET_H
#define VYXS_WAVELET_H

#include "vyxs/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Filter-bank states ----
 * A forward state splits a signal into a low-pass and a high-pass band, each filtered by its
 * taps and decimated by two; an inverse state merges two bands again. Each branch has its taps
 * (lenLow or lenHigh of them, at least 1, copied at Init) and an offset of at least -1. The
 * state lives in caller memory of the size its query reports, at any address; its first 32-bit
 * word is its kind identifier, and it holds pointers into itself, so it cannot be moved.
 *
 * GetSize: the bytes that Init of the same direction, lengths, offsets and signal type needs.
 * dataType names the signal (vyxDataType32f, or vyxDataType8u, 16u, 16s for the integer kinds,
 * which add a conversion area of 4096 bytes). Checks, in this order: a null pStateSize
 * vyxStsNullPointer, another type vyxStsDataTypeUnsupported (nothing stored), a taps count
 * below 1 vyxStsBadSize, an offset below -1 vyxStsBadWaveletOffset, a state beyond 2^31 - 1
 * bytes vyxStsBadSize; those last three store 64 (32f) or 4160 (integer types).
 *
 * Init: a null pointer gives vyxStsNullPointer and writes nothing. Then the identifier is
 * written, the lengths, offsets and size are tested as in GetSize, and the conversion-area
 * fields are written; the branches are laid out only when those tests pass. After an error
 * the memory holds no state, also where it held one before: every call on it gives
 * vyxStsWrongObject.
 *
 * Delay lines: a branch's line is the part of its input that the next call still needs, oldest
 * first: the last L - 1 + d samples for a forward branch of L taps and offset d (none when that
 * is below 1), the last (L - 1 + D) / 2 band samples for an inverse branch, D = d but 1 for d = -1.
 * It is zero after Init. Get copies both lines out, Set copies them in. Checks, in this order: a
 * null pState vyxStsNullPointer, a state of another kind vyxStsWrongObject, a null pDlyLow or
 * pDlyHigh vyxStsNullPointer (also for an empty line). */
typedef struct VyxsWTFwdState_32f VyxsWTFwdState_32f;
typedef struct VyxsWTFwdState_8u32f VyxsWTFwdState_8u32f;
typedef struct VyxsWTFwdState_16u32f VyxsWTFwdState_16u32f;
typedef struct VyxsWTFwdState_16s32f VyxsWTFwdState_16s32f;
typedef struct VyxsWTInvState_32f VyxsWTInvState_32f;
typedef struct VyxsWTInvState_32f8u VyxsWTInvState_32f8u;
typedef struct VyxsWTInvState_32f16u VyxsWTInvState_32f16u;
typedef struct VyxsWTInvState_32f16s VyxsWTInvState_32f16s;

VYXS_API VyxStatus vyxsWTFwdGetSize(VyxsDataType dataType, int lenLow, int offsLow, int lenHigh,
                                    int offsHigh, int* pStateSize);
VYXS_API VyxStatus vyxsWTInvGetSize(VyxsDataType dataType, int lenLow, int offsLow, int lenHigh,
                                    int offsHigh, int* pStateSize);
VYXS_API VyxStatus vyxsWTFwdInit_32f(Vyx8u* pState, const Vyx32f* pTapsLow, int lenLow, int offsLow,
                                     const Vyx32f* pTapsHigh, int lenHigh, int offsHigh);
VYXS_API VyxStatus vyxsWTFwdInit_8u32f(Vyx8u* pState, const Vyx32f* pTapsLow, int lenLow,
                                       int offsLow, const Vyx32f* pTapsHigh, int lenHigh,
                                       int offsHigh);
VYXS_API VyxStatus vyxsWTFwdInit_16u32f(Vyx8u* pState, const Vyx32f* pTapsLow, int lenLow,
                                        int offsLow, const Vyx32f* pTapsHigh, int lenHigh,
                                        int offsHigh);
VYXS_API VyxStatus vyxsWTFwdInit_16s32f(Vyx8u* pState, const Vyx32f* pTapsLow, int lenLow,
                                        int offsLow, const Vyx32f* pTapsHigh, int lenHigh,
                                        int offsHigh);
VYXS_API VyxStatus vyxsWTInvInit_32f(Vyx8u* pState, const Vyx32f* pTapsLow, int lenLow, int offsLow,
                                     const Vyx32f* pTapsHigh, int lenHigh, int offsHigh);
VYXS_API VyxStatus vyxsWTInvInit_32f8u(Vyx8u* pState, const Vyx32f* pTapsLow, int lenLow,
                                       int offsLow, const Vyx32f* pTapsHigh, int lenHigh,
                                       int offsHigh);
VYXS_API VyxStatus vyxsWTInvInit_32f16u(Vyx8u* pState, const Vyx32f* pTapsLow, int lenLow,
                                        int offsLow, const Vyx32f* pTapsHigh, int lenHigh,
                                        int offsHigh);
VYXS_API VyxStatus vyxsWTInvInit_32f16s(Vyx8u* pState, const Vyx32f* pTapsLow, int lenLow,
                                        int offsLow, const Vyx32f* pTapsHigh, int lenHigh,
                                        int offsHigh);
VYXS_API VyxStatus vyxsWTFwdGetDlyLine_32f(const VyxsWTFwdState_32f* pState, Vyx32f* pDlyLow,
                                           Vyx32f* pDlyHigh);
VYXS_API VyxStatus vyxsWTFwdSetDlyLine_32f(VyxsWTFwdState_32f* pState, const Vyx32f* pDlyLow,
                                           const Vyx32f* pDlyHigh);
VYXS_API VyxStatus vyxsWTFwdGetDlyLine_8u32f(const VyxsWTFwdState_8u32f* pState, Vyx32f* pDlyLow,
                                             Vyx32f* pDlyHigh);
VYXS_API VyxStatus vyxsWTFwdSetDlyLine_8u32f(VyxsWTFwdState_8u32f* pState, const Vyx32f* pDlyLow,
                                             const Vyx32f* pDlyHigh);
VYXS_API VyxStatus vyxsWTFwdGetDlyLine_16u32f(const VyxsWTFwdState_16u32f* pState, Vyx32f* pDlyLow,
                                              Vyx32f* pDlyHigh);
VYXS_API VyxStatus vyxsWTFwdSetDlyLine_16u32f(VyxsWTFwdState_16u32f* pState, const Vyx32f* pDlyLow,
                                              const Vyx32f* pDlyHigh);
VYXS_API VyxStatus vyxsWTFwdGetDlyLine_16s32f(const VyxsWTFwdState_16s32f* pState, Vyx32f* pDlyLow,
                                              Vyx32f* pDlyHigh);
VYXS_API VyxStatus vyxsWTFwdSetDlyLine_16s32f(VyxsWTFwdState_16s32f* pState, const Vyx32f* pDlyLow,
                                              const Vyx32f* pDlyHigh);
VYXS_API VyxStatus vyxsWTInvGetDlyLine_32f(const VyxsWTInvState_32f* pState, Vyx32f* pDlyLow,
                                           Vyx32f* pDlyHigh);
VYXS_API VyxStatus vyxsWTInvSetDlyLine_32f(VyxsWTInvState_32f* pState, const Vyx32f* pDlyLow,
                                           const Vyx32f* pDlyHigh);
VYXS_API VyxStatus vyxsWTInvGetDlyLine_32f8u(const VyxsWTInvState_32f8u* pState, Vyx32f* pDlyLow,
                                             Vyx32f* pDlyHigh);
VYXS_API VyxStatus vyxsWTInvSetDlyLine_32f8u(VyxsWTInvState_32f8u* pState, const Vyx32f* pDlyLow,
                                             const Vyx32f* pDlyHigh);
VYXS_API VyxStatus vyxsWTInvGetDlyLine_32f16u(const VyxsWTInvState_32f16u* pState, Vyx32f* pDlyLow,
                                              Vyx32f* pDlyHigh);
VYXS_API VyxStatus vyxsWTInvSetDlyLine_32f16u(VyxsWTInvState_32f16u* pState, const Vyx32f* pDlyLow,
                                              const Vyx32f* pDlyHigh);
VYXS_API VyxStatus vyxsWTInvGetDlyLine_32f16s(const VyxsWTInvState_32f16s* pState, Vyx32f* pDlyLow,
                                              Vyx32f* pDlyHigh);
VYXS_API VyxStatus vyxsWTInvSetDlyLine_32f16s(VyxsWTInvState_32f16s* pState, const Vyx32f* pDlyLow,
                                              const Vyx32f* pDlyHigh);

/* ---- Forward transform ----
 * One level of analysis: 2 dstLen samples of pSrc (converted exactly to 32f) give dstLen values of
 * each band, output i of a branch with taps h and offset d being h[0] x[2i - d] + h[1] x[2i - d -
 * 1] + ... + h[L-1] x[2i - d - L + 1] over the signal x given to the state since Init (its delay
 * line standing for the samples before). Exact when every product and sum is; otherwise within
 * about L 2^-24 sum |h x|, and the last bits may depend on how the signal is cut into calls. A
 * branch of one tap gives each output as the rounded product h[0] x[2i - d]. pSrc must not
 * overlap the bands. Checks, in this order: a null pointer vyxStsNullPointer, a state
 * of another kind vyxStsWrongObject, dstLen < 1 vyxStsBadSize. */
VYXS_API VyxStatus vyxsWTFwd_32f(const Vyx32f* pSrc, Vyx32f* pDstLow, Vyx32f* pDstHigh, int dstLen,
                                 VyxsWTFwdState_32f* pState);
VYXS_API VyxStatus vyxsWTFwd_8u32f(const Vyx8u* pSrc, Vyx32f* pDstLow, Vyx32f* pDstHigh, int dstLen,
                                   VyxsWTFwdState_8u32f* pState);
VYXS_API VyxStatus vyxsWTFwd_16u32f(const Vyx16u* pSrc, Vyx32f* pDstLow, Vyx32f* pDstHigh,
                                    int dstLen, VyxsWTFwdState_16u32f* pState);
VYXS_API VyxStatus vyxsWTFwd_16s32f(const Vyx16s* pSrc, Vyx32f* pDstLow, Vyx32f* pDstHigh,
                                    int dstLen, VyxsWTFwdState_16s32f* pState);

/* ---- Inverse transform ----
 * One level of synthesis: srcLen values of each band give 2 srcLen samples of pDst. A branch
 * with taps h and offset d (D = d, but 1 for d = -1) upsamples its band x by two (u[2k] = x[k],
 * zeros between) and gives w[j] = h[0] u[j - D] + ... + h[L-1] u[j - D - L + 1], its delay line
 * standing for the band before the call; pDst[j] = w_low[j] + w_high[j], in the integer forms
 * rounded to nearest with ties to even and saturated (a NaN gives 0, or -32768 in 16s). Exact when
 * every product and sum is; otherwise within about L 2^-24 sum |h u| per branch, and the last bits
 * may depend on how the bands are cut into calls. A branch of one tap is exact: a low-pass one
 * writes h[0] x[k] and 0 by turns; a high-pass one adds h[0] x[k] to the low-pass outputs in one
 * fused rounding and leaves the outputs between as they stand, but for those that open a run of
 * its filter at an odd offset (the first of a call, and the first after its offset line), to
 * which it adds 0. pDst must not overlap the bands. Checks, in this
 * order: a null pointer vyxStsNullPointer, a state of another kind vyxStsWrongObject,
 * srcLen < 1 vyxStsBadSize. */
VYXS_API VyxStatus vyxsWTInv_32f(const Vyx32f* pSrcLow, const Vyx32f* pSrcHigh, int srcLen,
                                 Vyx32f* pDst, VyxsWTInvState_32f* pState);
VYXS_API VyxStatus vyxsWTInv_32f8u(const Vyx32f* pSrcLow, const Vyx32f* pSrcHigh, int srcLen,
                                   Vyx8u* pDst, VyxsWTInvState_32f8u* pState);
VYXS_API VyxStatus vyxsWTInv_32f16u(const Vyx32f* pSrcLow, const Vyx32f* pSrcHigh, int srcLen,
                                    Vyx16u* pDst, VyxsWTInvState_32f16u* pState);
VYXS_API VyxStatus vyxsWTInv_32f16s(const Vyx32f* pSrcLow, const Vyx32f* pSrcHigh, int srcLen,
                                    Vyx16s* pDst, VyxsWTInvState_32f16s* pState);

/* ---- Haar ----
 * The forward transforms split pSrc[0 .. len) pair by pair, a = pSrc[2i], b = pSrc[2i + 1], into
 * pDstLow[i] = a + (b - a)/2 and pDstHigh[i] = (b - a)/2 (the high band is not normalised by
 * sqrt 2); the floating-point forms round the difference, then its half, then the sum, and an
 * odd last sample is copied to pDstLow[len/2]. The inverse transforms rebuild len samples from
 * (len + 1)/2 low and len/2 high values: pDst[2i] = low - high, pDst[2i + 1] = high + low, and an
 * odd last sample is low[len/2]. The 16-bit forms compute s = a + b and t = b - a (forward) or
 * low + high and low - high (inverse) exactly and scale them by 2^-(scaleFactor + 1) forward and
 * 2^-scaleFactor inverse, rounded to nearest with ties to even and saturated; an odd last sample
 * is scaled by 2^-scaleFactor. Every scale factor is accepted. The outputs must not overlap the
 * inputs. Checks, in this order: a null array vyxStsNullPointer (pDstHigh or pSrcHigh too where
 * len is 1 and it is not used), len < 1 vyxStsBadSize. */
VYXS_API VyxStatus vyxsWTHaarFwd_32f(const Vyx32f* pSrc, int len, Vyx32f* pDstLow,
                                     Vyx32f* pDstHigh);
VYXS_API VyxStatus vyxsWTHaarFwd_64f(const Vyx64f* pSrc, int len, Vyx64f* pDstLow,
                                     Vyx64f* pDstHigh);
VYXS_API VyxStatus vyxsWTHaarFwd_16s_Sfs(const Vyx16s* pSrc, int len, Vyx16s* pDstLow,
                                         Vyx16s* pDstHigh, int scaleFactor);
VYXS_API VyxStatus vyxsWTHaarInv_32f(const Vyx32f* pSrcLow, const Vyx32f* pSrcHigh, Vyx32f* pDst,
                                     int len);
VYXS_API VyxStatus vyxsWTHaarInv_64f(const Vyx64f* pSrcLow, const Vyx64f* pSrcHigh, Vyx64f* pDst,
                                     int len);
VYXS_API VyxStatus vyxsWTHaarInv_16s_Sfs(const Vyx16s* pSrcLow, const Vyx16s* pSrcHigh,
                                         Vyx16s* pDst, int len, int scaleFactor);

#ifdef __cplusplus
}
#endif

#endif /* VYXS_WAVELET_H */
