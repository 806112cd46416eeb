/* vyxs: IIR filters: arbitrary order and biquad cascades for every taps and data type,
 * multi-channel forms, the zero-phase forward-backward filter and the sparse IIR filter. */
#ifndef VYXS_IIR_H
#define VYXS_IIR_H

#include "vyxs/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- States ----
 *
 * A filter keeps its taps and delay line in a state that the library lays out in the caller's
 * memory: ask the size query for the byte count, give a buffer of that size (at any alignment)
 * to Init, and pass the state pointer that Init stores through ppState to the filtering and
 * delay-line functions. A state and its memory stay where Init put them: the state holds
 * pointers into itself, so it cannot be moved or copied to another address without a new Init
 * there. Init may run again on the same buffer at any time.
 *
 * Threads: the library keeps no state of its own and takes no lock. A state (ordinary,
 * zero-phase or sparse) serves one call at a time: every filtering call moves its delay line
 * on and writes its work areas, and SetDlyLine and Init rewrite it, so no other call may use
 * that state meanwhile. Only GetDlyLine merely reads a state, and several may read one state at
 * once while nothing writes it. Distinct states are independent, in any threads, also states of
 * the same taps. The size queries touch no state and may run anywhere. Init copies the taps and the
 * delay line it is given, so the caller's arrays are free again when it returns. Integer outputs
 * round in the rounding mode of the calling thread.
 *
 * The states of every taps and data type are one record under several names: a function
 * tells the kinds apart by the identifier Init writes first, and refuses a state of another
 * kind with vyxStsWrongObject.
 *
 * Taps, as the caller passes them, in the taps' type:
 *   arbitrary order n: b0 .. bn, then a0 .. an (2n + 2 values);
 *   biquad cascade of n sections: b0 b1 b2 a0 a1 a2 per section, the sections in order.
 * The filter is y(t) = sum_k b(k) x(t-k) - sum_{k>=1} a(k) y(t-k), all divided by a0. Init
 * stores the taps multiplied by the reciprocal of a0 (of each section's a0), formed once in the
 * taps' precision; single precision complex taps of arbitrary order are normalised in double.
 *
 * Delay line: arbitrary order, the n values of the transposed direct form II state; biquad,
 * two such values per section; direct form I (BiQuad_DF1), per section the input before the
 * last, the last input, the output before the last and the last output (4n values). After
 * every filtering call the delay line is the state after the call's last sample, so a line
 * read from one state and set in another of the same taps continues the stream: to the bit
 * where the filter ran one sample at a time, which Init chooses for most filters that are
 * badly conditioned; after outputs computed in groups or blocks, the line is rebuilt from the
 * last inputs and outputs, and the carried stream strays from one unbroken run by about as
 * much as that run strays from the exact filter. Measured on the arbitrary-order kinds 32f and
 * 64f, Butterworth and 1 dB Chebyshev lowpass designs of orders 2 to 12 at cut-offs 0.01 to
 * 0.49, noise and slow inputs, the line carried into a new state at every call of 1 to 3000
 * samples: at most 2.4e-5 of the largest output with single precision taps and 4e-14 with
 * double, most at order 2 near either end of the band. A null pDlyLine means zeros. The
 * direct form I state of 64-bit taps keeps doubles and hands out and takes 32-bit integers
 * (rounded to nearest, ties to even, and saturated on the way out; a NaN goes out as
 * -2147483648).
 *
 * Size queries: a null pSize gives vyxStsNullPointer; an order (or section count) below 1, or
 * one whose size does not fit in 31 bits, vyxStsBadIIROrder.
 * Init: a null pTaps, ppState or pBuf gives vyxStsNullPointer, then the order test of the size
 * query, each leaving everything untouched. Then the state is laid out and its address stored;
 * a zero a0 (complex: both parts 0), and in a biquad section also a zero b0, gives
 * vyxStsZeroDivisor (under the caller's denormals-are-zero a denormal tap is a zero): such a
 * state must be initialised again before use. A direct form I
 * section of single precision taps alone accepts b0 = 0 (the direct form I cascade of double
 * precision taps refuses it as direct form II does), and keeps its taps as they are when
 * a0 = 1. Init chooses how the state computes (one sample at a time, or outputs in groups or
 * blocks) by running the taps over a probe signal of about a thousand samples, with the
 * floating-point exceptions masked and the caller's flags left as they were: Init of an
 * unstable filter neither traps nor raises a flag, unless its poles lie so far out (beyond
 * about 6e4 in magnitude) that the probe's long double reference overflows too.
 *
 * Filtering: a null pointer gives vyxStsNullPointer, len < 1 vyxStsBadSize, then a state of
 * another kind vyxStsWrongObject; nothing is written on an error. Source and destination are
 * one array (the in-place forms, or the same pointer twice) or do not overlap. The filter runs
 * in the taps' precision; nothing is rounded between sections. Data of another type are
 * converted exactly to the taps' type on the way in; float outputs of double taps are rounded
 * to single precision, and integer outputs (Sfs) are multiplied by 2^-scaleFactor, saturated
 * and rounded in the thread's current rounding mode (to nearest, ties to even, unless the
 * caller changed it). A NaN output gives -32768 with single precision taps and the upper limit
 * with double precision taps. With single precision taps scaleFactor 127 multiplies by 0; every
 * other scale factor scales exactly, so that 0 stays 0 and overflow saturates.
 *
 * The direct form I cascade of single precision taps computes each section as
 * y = b0 x(t) + b1 x(t-1) + b2 x(t-2) - a1 y(t-1) - a2 y(t-2), every product rounded and the
 * sums taken left to right, the sections one after the other over the whole call. The direct
 * form I cascade of double precision taps on 32-bit data runs each section in transposed
 * direct form II, from a state that every call derives from the section's kept inputs and
 * outputs. Every other kind equals the recursion up to rounding. Arbitrary orders 1 to 8 of
 * the kinds whose taps and data have one type give the same outputs however the signal is cut
 * into calls (for finite inputs); the other kinds may differ by a rounding. No output depends
 * on a later input, in any kind: a NaN or an infinity in the input changes no output before
 * its own. */
typedef struct VyxsIIRState VyxsIIRState;
typedef VyxsIIRState VyxsIIRState_32f;
typedef VyxsIIRState VyxsIIRState_32fc;
typedef VyxsIIRState VyxsIIRState_64f;
typedef VyxsIIRState VyxsIIRState_64fc;
typedef VyxsIIRState VyxsIIRState32f_16s;
typedef VyxsIIRState VyxsIIRState32fc_16sc;
typedef VyxsIIRState VyxsIIRState64f_16s;
typedef VyxsIIRState VyxsIIRState64fc_16sc;
typedef VyxsIIRState VyxsIIRState64f_32f;
typedef VyxsIIRState VyxsIIRState64fc_32fc;
typedef VyxsIIRState VyxsIIRState64f_32s;
typedef VyxsIIRState VyxsIIRState64fc_32sc;

/* ---- Size queries ---- */
VYXS_API VyxStatus vyxsIIRGetStateSize_32f(int order, int* pSize);
VYXS_API VyxStatus vyxsIIRGetStateSize_BiQuad_32f(int numBq, int* pSize);
VYXS_API VyxStatus vyxsIIRGetStateSize_BiQuad_DF1_32f(int numBq, int* pSize);
VYXS_API VyxStatus vyxsIIRGetStateSize32f_16s(int order, int* pSize);
VYXS_API VyxStatus vyxsIIRGetStateSize32f_BiQuad_16s(int numBq, int* pSize);
VYXS_API VyxStatus vyxsIIRGetStateSize_32fc(int order, int* pSize);
VYXS_API VyxStatus vyxsIIRGetStateSize_BiQuad_32fc(int numBq, int* pSize);
VYXS_API VyxStatus vyxsIIRGetStateSize32fc_16sc(int order, int* pSize);
VYXS_API VyxStatus vyxsIIRGetStateSize32fc_BiQuad_16sc(int numBq, int* pSize);
VYXS_API VyxStatus vyxsIIRGetStateSize_64f(int order, int* pSize);
VYXS_API VyxStatus vyxsIIRGetStateSize_BiQuad_64f(int numBq, int* pSize);
VYXS_API VyxStatus vyxsIIRGetStateSize64f_32f(int order, int* pSize);
VYXS_API VyxStatus vyxsIIRGetStateSize64f_BiQuad_32f(int numBq, int* pSize);
VYXS_API VyxStatus vyxsIIRGetStateSize64f_32s(int order, int* pSize);
VYXS_API VyxStatus vyxsIIRGetStateSize64f_BiQuad_32s(int numBq, int* pSize);
VYXS_API VyxStatus vyxsIIRGetStateSize64f_BiQuad_DF1_32s(int numBq, int* pSize);
VYXS_API VyxStatus vyxsIIRGetStateSize64f_16s(int order, int* pSize);
VYXS_API VyxStatus vyxsIIRGetStateSize64f_BiQuad_16s(int numBq, int* pSize);
VYXS_API VyxStatus vyxsIIRGetStateSize_64fc(int order, int* pSize);
VYXS_API VyxStatus vyxsIIRGetStateSize_BiQuad_64fc(int numBq, int* pSize);
VYXS_API VyxStatus vyxsIIRGetStateSize64fc_32fc(int order, int* pSize);
VYXS_API VyxStatus vyxsIIRGetStateSize64fc_BiQuad_32fc(int numBq, int* pSize);
VYXS_API VyxStatus vyxsIIRGetStateSize64fc_32sc(int order, int* pSize);
VYXS_API VyxStatus vyxsIIRGetStateSize64fc_BiQuad_32sc(int numBq, int* pSize);
VYXS_API VyxStatus vyxsIIRGetStateSize64fc_16sc(int order, int* pSize);
VYXS_API VyxStatus vyxsIIRGetStateSize64fc_BiQuad_16sc(int numBq, int* pSize);

/* ---- Init ---- */
VYXS_API VyxStatus vyxsIIRInit_32f(VyxsIIRState_32f** ppState, const Vyx32f* pTaps, int order,
                                   const Vyx32f* pDlyLine, Vyx8u* pBuf);
VYXS_API VyxStatus vyxsIIRInit_BiQuad_32f(VyxsIIRState_32f** ppState, const Vyx32f* pTaps,
                                          int numBq, const Vyx32f* pDlyLine, Vyx8u* pBuf);
VYXS_API VyxStatus vyxsIIRInit_BiQuad_DF1_32f(VyxsIIRState_32f** ppState, const Vyx32f* pTaps,
                                              int numBq, const Vyx32f* pDlyLine, Vyx8u* pBuf);
VYXS_API VyxStatus vyxsIIRInit32f_16s(VyxsIIRState32f_16s** ppState, const Vyx32f* pTaps, int order,
                                      const Vyx32f* pDlyLine, Vyx8u* pBuf);
VYXS_API VyxStatus vyxsIIRInit32f_BiQuad_16s(VyxsIIRState32f_16s** ppState, const Vyx32f* pTaps,
                                             int numBq, const Vyx32f* pDlyLine, Vyx8u* pBuf);
VYXS_API VyxStatus vyxsIIRInit_32fc(VyxsIIRState_32fc** ppState, const Vyx32fc* pTaps, int order,
                                    const Vyx32fc* pDlyLine, Vyx8u* pBuf);
VYXS_API VyxStatus vyxsIIRInit_BiQuad_32fc(VyxsIIRState_32fc** ppState, const Vyx32fc* pTaps,
                                           int numBq, const Vyx32fc* pDlyLine, Vyx8u* pBuf);
VYXS_API VyxStatus vyxsIIRInit32fc_16sc(VyxsIIRState32fc_16sc** ppState, const Vyx32fc* pTaps,
                                        int order, const Vyx32fc* pDlyLine, Vyx8u* pBuf);
VYXS_API VyxStatus vyxsIIRInit32fc_BiQuad_16sc(VyxsIIRState32fc_16sc** ppState,
                                               const Vyx32fc* pTaps, int numBq,
                                               const Vyx32fc* pDlyLine, Vyx8u* pBuf);
VYXS_API VyxStatus vyxsIIRInit_64f(VyxsIIRState_64f** ppState, const Vyx64f* pTaps, int order,
                                   const Vyx64f* pDlyLine, Vyx8u* pBuf);
VYXS_API VyxStatus vyxsIIRInit_BiQuad_64f(VyxsIIRState_64f** ppState, const Vyx64f* pTaps,
                                          int numBq, const Vyx64f* pDlyLine, Vyx8u* pBuf);
VYXS_API VyxStatus vyxsIIRInit64f_32f(VyxsIIRState64f_32f** ppState, const Vyx64f* pTaps, int order,
                                      const Vyx64f* pDlyLine, Vyx8u* pBuf);
VYXS_API VyxStatus vyxsIIRInit64f_BiQuad_32f(VyxsIIRState64f_32f** ppState, const Vyx64f* pTaps,
                                             int numBq, const Vyx64f* pDlyLine, Vyx8u* pBuf);
VYXS_API VyxStatus vyxsIIRInit64f_32s(VyxsIIRState64f_32s** ppState, const Vyx64f* pTaps, int order,
                                      const Vyx64f* pDlyLine, Vyx8u* pBuf);
VYXS_API VyxStatus vyxsIIRInit64f_BiQuad_32s(VyxsIIRState64f_32s** ppState, const Vyx64f* pTaps,
                                             int numBq, const Vyx64f* pDlyLine, Vyx8u* pBuf);
VYXS_API VyxStatus vyxsIIRInit64f_BiQuad_DF1_32s(VyxsIIRState64f_32s** ppState, const Vyx64f* pTaps,
                                                 int numBq, const Vyx32s* pDlyLine, Vyx8u* pBuf);
VYXS_API VyxStatus vyxsIIRInit64f_16s(VyxsIIRState64f_16s** ppState, const Vyx64f* pTaps, int order,
                                      const Vyx64f* pDlyLine, Vyx8u* pBuf);
VYXS_API VyxStatus vyxsIIRInit64f_BiQuad_16s(VyxsIIRState64f_16s** ppState, const Vyx64f* pTaps,
                                             int numBq, const Vyx64f* pDlyLine, Vyx8u* pBuf);
VYXS_API VyxStatus vyxsIIRInit_64fc(VyxsIIRState_64fc** ppState, const Vyx64fc* pTaps, int order,
                                    const Vyx64fc* pDlyLine, Vyx8u* pBuf);
VYXS_API VyxStatus vyxsIIRInit_BiQuad_64fc(VyxsIIRState_64fc** ppState, const Vyx64fc* pTaps,
                                           int numBq, const Vyx64fc* pDlyLine, Vyx8u* pBuf);
VYXS_API VyxStatus vyxsIIRInit64fc_32fc(VyxsIIRState64fc_32fc** ppState, const Vyx64fc* pTaps,
                                        int order, const Vyx64fc* pDlyLine, Vyx8u* pBuf);
VYXS_API VyxStatus vyxsIIRInit64fc_BiQuad_32fc(VyxsIIRState64fc_32fc** ppState,
                                               const Vyx64fc* pTaps, int numBq,
                                               const Vyx64fc* pDlyLine, Vyx8u* pBuf);
VYXS_API VyxStatus vyxsIIRInit64fc_32sc(VyxsIIRState64fc_32sc** ppState, const Vyx64fc* pTaps,
                                        int order, const Vyx64fc* pDlyLine, Vyx8u* pBuf);
VYXS_API VyxStatus vyxsIIRInit64fc_BiQuad_32sc(VyxsIIRState64fc_32sc** ppState,
                                               const Vyx64fc* pTaps, int numBq,
                                               const Vyx64fc* pDlyLine, Vyx8u* pBuf);
VYXS_API VyxStatus vyxsIIRInit64fc_16sc(VyxsIIRState64fc_16sc** ppState, const Vyx64fc* pTaps,
                                        int order, const Vyx64fc* pDlyLine, Vyx8u* pBuf);
VYXS_API VyxStatus vyxsIIRInit64fc_BiQuad_16sc(VyxsIIRState64fc_16sc** ppState,
                                               const Vyx64fc* pTaps, int numBq,
                                               const Vyx64fc* pDlyLine, Vyx8u* pBuf);

/* ---- Delay lines ----
 * Get: a null pointer gives vyxStsNullPointer, a state of a kind the function does not serve
 * vyxStsWrongObject. Set: a null pState gives vyxStsNullPointer; a null pDlyLine clears the
 * line. _32f serves the arbitrary-order, biquad and direct form I states of single precision
 * taps and data; every other pair serves its arbitrary-order and biquad kinds. */
VYXS_API VyxStatus vyxsIIRGetDlyLine_32f(const VyxsIIRState_32f* pState, Vyx32f* pDlyLine);
VYXS_API VyxStatus vyxsIIRSetDlyLine_32f(VyxsIIRState_32f* pState, const Vyx32f* pDlyLine);
VYXS_API VyxStatus vyxsIIRGetDlyLine_32fc(const VyxsIIRState_32fc* pState, Vyx32fc* pDlyLine);
VYXS_API VyxStatus vyxsIIRSetDlyLine_32fc(VyxsIIRState_32fc* pState, const Vyx32fc* pDlyLine);
VYXS_API VyxStatus vyxsIIRGetDlyLine32f_16s(const VyxsIIRState32f_16s* pState, Vyx32f* pDlyLine);
VYXS_API VyxStatus vyxsIIRSetDlyLine32f_16s(VyxsIIRState32f_16s* pState, const Vyx32f* pDlyLine);
VYXS_API VyxStatus vyxsIIRGetDlyLine32fc_16sc(const VyxsIIRState32fc_16sc* pState,
                                              Vyx32fc* pDlyLine);
VYXS_API VyxStatus vyxsIIRSetDlyLine32fc_16sc(VyxsIIRState32fc_16sc* pState,
                                              const Vyx32fc* pDlyLine);
VYXS_API VyxStatus vyxsIIRGetDlyLine_64f(const VyxsIIRState_64f* pState, Vyx64f* pDlyLine);
VYXS_API VyxStatus vyxsIIRSetDlyLine_64f(VyxsIIRState_64f* pState, const Vyx64f* pDlyLine);
VYXS_API VyxStatus vyxsIIRGetDlyLine_64fc(const VyxsIIRState_64fc* pState, Vyx64fc* pDlyLine);
VYXS_API VyxStatus vyxsIIRSetDlyLine_64fc(VyxsIIRState_64fc* pState, const Vyx64fc* pDlyLine);
VYXS_API VyxStatus vyxsIIRGetDlyLine64f_32f(const VyxsIIRState64f_32f* pState, Vyx64f* pDlyLine);
VYXS_API VyxStatus vyxsIIRSetDlyLine64f_32f(VyxsIIRState64f_32f* pState, const Vyx64f* pDlyLine);
VYXS_API VyxStatus vyxsIIRGetDlyLine64fc_32fc(const VyxsIIRState64fc_32fc* pState,
                                              Vyx64fc* pDlyLine);
VYXS_API VyxStatus vyxsIIRSetDlyLine64fc_32fc(VyxsIIRState64fc_32fc* pState,
                                              const Vyx64fc* pDlyLine);
VYXS_API VyxStatus vyxsIIRGetDlyLine64f_32s(const VyxsIIRState64f_32s* pState, Vyx64f* pDlyLine);
VYXS_API VyxStatus vyxsIIRSetDlyLine64f_32s(VyxsIIRState64f_32s* pState, const Vyx64f* pDlyLine);
VYXS_API VyxStatus vyxsIIRGetDlyLine64fc_32sc(const VyxsIIRState64fc_32sc* pState,
                                              Vyx64fc* pDlyLine);
VYXS_API VyxStatus vyxsIIRSetDlyLine64fc_32sc(VyxsIIRState64fc_32sc* pState,
                                              const Vyx64fc* pDlyLine);
VYXS_API VyxStatus vyxsIIRGetDlyLine64f_16s(const VyxsIIRState64f_16s* pState, Vyx64f* pDlyLine);
VYXS_API VyxStatus vyxsIIRSetDlyLine64f_16s(VyxsIIRState64f_16s* pState, const Vyx64f* pDlyLine);
VYXS_API VyxStatus vyxsIIRGetDlyLine64fc_16sc(const VyxsIIRState64fc_16sc* pState,
                                              Vyx64fc* pDlyLine);
VYXS_API VyxStatus vyxsIIRSetDlyLine64fc_16sc(VyxsIIRState64fc_16sc* pState,
                                              const Vyx64fc* pDlyLine);
VYXS_API VyxStatus vyxsIIRGetDlyLine64f_DF1_32s(const VyxsIIRState64f_32s* pState,
                                                Vyx32s* pDlyLine);
VYXS_API VyxStatus vyxsIIRSetDlyLine64f_DF1_32s(VyxsIIRState64f_32s* pState,
                                                const Vyx32s* pDlyLine);

/* ---- Filtering ---- */
VYXS_API VyxStatus vyxsIIR_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len, VyxsIIRState_32f* pState);
VYXS_API VyxStatus vyxsIIR_32f_I(Vyx32f* pSrcDst, int len, VyxsIIRState_32f* pState);
VYXS_API VyxStatus vyxsIIR_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len,
                                VyxsIIRState_32fc* pState);
VYXS_API VyxStatus vyxsIIR_32fc_I(Vyx32fc* pSrcDst, int len, VyxsIIRState_32fc* pState);
VYXS_API VyxStatus vyxsIIR_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len, VyxsIIRState_64f* pState);
VYXS_API VyxStatus vyxsIIR_64f_I(Vyx64f* pSrcDst, int len, VyxsIIRState_64f* pState);
VYXS_API VyxStatus vyxsIIR_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int len,
                                VyxsIIRState_64fc* pState);
VYXS_API VyxStatus vyxsIIR_64fc_I(Vyx64fc* pSrcDst, int len, VyxsIIRState_64fc* pState);
VYXS_API VyxStatus vyxsIIR64f_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len,
                                  VyxsIIRState64f_32f* pState);
VYXS_API VyxStatus vyxsIIR64f_32f_I(Vyx32f* pSrcDst, int len, VyxsIIRState64f_32f* pState);
VYXS_API VyxStatus vyxsIIR64fc_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len,
                                    VyxsIIRState64fc_32fc* pState);
VYXS_API VyxStatus vyxsIIR64fc_32fc_I(Vyx32fc* pSrcDst, int len, VyxsIIRState64fc_32fc* pState);
VYXS_API VyxStatus vyxsIIR32f_16s_Sfs(const Vyx16s* pSrc, Vyx16s* pDst, int len,
                                      VyxsIIRState32f_16s* pState, int scaleFactor);
VYXS_API VyxStatus vyxsIIR32f_16s_ISfs(Vyx16s* pSrcDst, int len, VyxsIIRState32f_16s* pState,
                                       int scaleFactor);
VYXS_API VyxStatus vyxsIIR32fc_16sc_Sfs(const Vyx16sc* pSrc, Vyx16sc* pDst, int len,
                                        VyxsIIRState32fc_16sc* pState, int scaleFactor);
VYXS_API VyxStatus vyxsIIR32fc_16sc_ISfs(Vyx16sc* pSrcDst, int len, VyxsIIRState32fc_16sc* pState,
                                         int scaleFactor);
VYXS_API VyxStatus vyxsIIR64f_16s_Sfs(const Vyx16s* pSrc, Vyx16s* pDst, int len,
                                      VyxsIIRState64f_16s* pState, int scaleFactor);
VYXS_API VyxStatus vyxsIIR64f_16s_ISfs(Vyx16s* pSrcDst, int len, VyxsIIRState64f_16s* pState,
                                       int scaleFactor);
VYXS_API VyxStatus vyxsIIR64fc_16sc_Sfs(const Vyx16sc* pSrc, Vyx16sc* pDst, int len,
                                        VyxsIIRState64fc_16sc* pState, int scaleFactor);
VYXS_API VyxStatus vyxsIIR64fc_16sc_ISfs(Vyx16sc* pSrcDst, int len, VyxsIIRState64fc_16sc* pState,
                                         int scaleFactor);
VYXS_API VyxStatus vyxsIIR64f_32s_Sfs(const Vyx32s* pSrc, Vyx32s* pDst, int len,
                                      VyxsIIRState64f_32s* pState, int scaleFactor);
VYXS_API VyxStatus vyxsIIR64f_32s_ISfs(Vyx32s* pSrcDst, int len, VyxsIIRState64f_32s* pState,
                                       int scaleFactor);
VYXS_API VyxStatus vyxsIIR64fc_32sc_Sfs(const Vyx32sc* pSrc, Vyx32sc* pDst, int len,
                                        VyxsIIRState64fc_32sc* pState, int scaleFactor);
VYXS_API VyxStatus vyxsIIR64fc_32sc_ISfs(Vyx32sc* pSrcDst, int len, VyxsIIRState64fc_32sc* pState,
                                         int scaleFactor);

/* ---- Multi-channel filtering ----
 * Channel c filters ppSrc[c] into ppDst[c] (or ppSrcDst[c] in place) through ppState[c], each
 * channel over all len samples before the next. Checks: null arrays (vyxStsNullPointer), then
 * len < 1 (vyxStsBadSize), numChannels < 1 (vyxStsNoChannel for 32f, vyxStsBadChannelCount for
 * 32s), a null ppState[0], a ppState[0] of a kind the function does not serve
 * (vyxStsWrongObject); then per channel, right before it is filtered, a null state, source or
 * destination, or a state of another kind than channel 0's. A failing channel leaves the
 * earlier ones filtered and the rest untouched. _32f serves biquad cascades only (both forms);
 * _32s every kind of 64-bit taps on 32-bit data, each channel with its own scale factor. The
 * source and destination of a channel do not overlap unless they are one array. */
VYXS_API VyxStatus vyxsIIR_32f_P(const Vyx32f** ppSrc, Vyx32f** ppDst, int len, int numChannels,
                                 VyxsIIRState_32f** ppState);
VYXS_API VyxStatus vyxsIIR_32f_IP(Vyx32f** ppSrcDst, int len, int numChannels,
                                  VyxsIIRState_32f** ppState);
VYXS_API VyxStatus vyxsIIR64f_32s_PSfs(const Vyx32s** ppSrc, Vyx32s** ppDst, int len,
                                       int numChannels, VyxsIIRState64f_32s** ppState,
                                       const int* pScaleFactor);
VYXS_API VyxStatus vyxsIIR64f_32s_IPSfs(Vyx32s** ppSrcDst, int len, int numChannels,
                                        VyxsIIRState64f_32s** ppState, const int* pScaleFactor);

/* ---- Zero-phase filtering ----
 * Filters a signal forward and then backward through one arbitrary-order filter, so that the
 * result has no phase shift and the squared magnitude response. Both ends are extended by an
 * odd reflection of 3 * order samples (2 x[0] - x[i], 2 x[len-1] - x[len-1-i]) and both passes
 * start from the filter's steady state for a constant input, scaled to the first value the
 * pass meets. The steady state is computed from the normalised taps at Init. The passes run in
 * the taps' precision, but the extended signal and the forward pass's outputs are kept in the
 * data type (a long signal passes through pDst between the passes): with double taps on float
 * data (64f_32f) each of them is rounded to single precision, so that the result carries those
 * roundings through the backward pass, not only the rounding of its own outputs.
 *
 * The state is an ordinary state of the matching kind (vyxsIIRInit_32f, _64f, 64f_32f) with the
 * areas of the zero-phase filter after it, in the size that its size query reports. Init:
 * checks as the ordinary Init; a zero a0, or a filter whose steady state is infinite (the
 * feedback taps sum to -a0 while the numerator does not vanish at z = 1), gives
 * vyxStsZeroDivisor with the state laid out but not usable. When numerator and denominator both
 * vanish at z = 1 the steady state is taken as zero. The delay line starts as pDlyLine, or the
 * steady state when pDlyLine is null; SetDlyLine with a null pDlyLine restores the steady
 * state. A line set by the caller starts the next call's forward pass (scaled by its first
 * extended value) and no more: every call ends with the steady state in the delay line.
 *
 * Filtering checks: a null pointer (vyxStsNullPointer), then a state that is not a completed
 * zero-phase state of the function's types (vyxStsWrongObject), then len <= 3 * order
 * (vyxStsTooFewSamplesIIRIIR). Source and destination are one array or do not overlap. */
typedef VyxsIIRState VyxsIIRIIRState_32f;
typedef VyxsIIRState VyxsIIRIIRState_64f;
typedef VyxsIIRState VyxsIIRIIRState64f_32f;
VYXS_API VyxStatus vyxsIIRIIRGetStateSize_32f(int order, int* pSize);
VYXS_API VyxStatus vyxsIIRIIRGetStateSize_64f(int order, int* pSize);
VYXS_API VyxStatus vyxsIIRIIRGetStateSize64f_32f(int order, int* pSize);
VYXS_API VyxStatus vyxsIIRIIRInit_32f(VyxsIIRIIRState_32f** ppState, const Vyx32f* pTaps, int order,
                                      const Vyx32f* pDlyLine, Vyx8u* pBuf);
VYXS_API VyxStatus vyxsIIRIIRInit_64f(VyxsIIRIIRState_64f** ppState, const Vyx64f* pTaps, int order,
                                      const Vyx64f* pDlyLine, Vyx8u* pBuf);
VYXS_API VyxStatus vyxsIIRIIRInit64f_32f(VyxsIIRIIRState64f_32f** ppState, const Vyx64f* pTaps,
                                         int order, const Vyx64f* pDlyLine, Vyx8u* pBuf);
VYXS_API VyxStatus vyxsIIRIIRGetDlyLine_32f(const VyxsIIRIIRState_32f* pState, Vyx32f* pDlyLine);
VYXS_API VyxStatus vyxsIIRIIRSetDlyLine_32f(VyxsIIRIIRState_32f* pState, const Vyx32f* pDlyLine);
VYXS_API VyxStatus vyxsIIRIIRGetDlyLine_64f(const VyxsIIRIIRState_64f* pState, Vyx64f* pDlyLine);
VYXS_API VyxStatus vyxsIIRIIRSetDlyLine_64f(VyxsIIRIIRState_64f* pState, const Vyx64f* pDlyLine);
VYXS_API VyxStatus vyxsIIRIIRGetDlyLine64f_32f(const VyxsIIRIIRState64f_32f* pState,
                                               Vyx64f* pDlyLine);
VYXS_API VyxStatus vyxsIIRIIRSetDlyLine64f_32f(VyxsIIRIIRState64f_32f* pState,
                                               const Vyx64f* pDlyLine);
VYXS_API VyxStatus vyxsIIRIIR_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len,
                                  VyxsIIRIIRState_32f* pState);
VYXS_API VyxStatus vyxsIIRIIR_32f_I(Vyx32f* pSrcDst, int len, VyxsIIRIIRState_32f* pState);
VYXS_API VyxStatus vyxsIIRIIR_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len,
                                  VyxsIIRIIRState_64f* pState);
VYXS_API VyxStatus vyxsIIRIIR_64f_I(Vyx64f* pSrcDst, int len, VyxsIIRIIRState_64f* pState);
VYXS_API VyxStatus vyxsIIRIIR64f_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len,
                                     VyxsIIRIIRState64f_32f* pState);
VYXS_API VyxStatus vyxsIIRIIR64f_32f_I(Vyx32f* pSrcDst, int len, VyxsIIRIIRState64f_32f* pState);

/* ---- Sparse IIR filter ----
 * y[t] = sum_i b(i) x[t - p(i)] + sum_j a(j) y[t - q(j)]: L1 = nzTapsLen1 nonzero feed-forward
 * taps at positions p, then L2 = nzTapsLen2 feedback taps at positions q, in pNZTaps and
 * pNZTapPos; the feedback taps are added as given, not negated. Each output is formed exactly
 * so: the feed-forward products, largest position first, each rounded and added to a sum that
 * starts at +0; then the feedback terms, largest position first, each one fused multiply-add.
 *
 * Size query: a null pStateSize (vyxStsNullPointer), L1 < 1 or L2 < 0, or counts whose taps alone
 * do not fit in 31 bits (vyxStsBadIIROrder), order1 or order2 negative or so large that the size
 * does not fit in 31 bits (vyxStsBadSparseTaps). order1 and order2 must be at least the largest
 * positions that Init will meet. Init: null pointers; L1 < 1 or L2 < 1 (vyxStsBadIIROrder); a first
 * feedback position below 1, a negative first feed-forward position, positions not strictly
 * increasing, or largest positions whose state the size query refuses (vyxStsBadSparseTaps).
 * pDlyLine, if not null, holds x[-1] .. x[-P], then y[-1] .. y[-Q] (P, Q the largest
 * positions). The state carries no identifier. Filtering: null pointers, then len < 1, then a
 * state that no Init laid out, such as zeroed memory (vyxStsWrongObject); source
 * and destination must not overlap. */
typedef struct VyxsIIRSparseState_32f VyxsIIRSparseState_32f;
VYXS_API VyxStatus vyxsIIRSparseGetStateSize_32f(int nzTapsLen1, int nzTapsLen2, int order1,
                                                 int order2, int* pStateSize);
VYXS_API VyxStatus vyxsIIRSparseInit_32f(VyxsIIRSparseState_32f** ppState, const Vyx32f* pNZTaps,
                                         const int* pNZTapPos, int nzTapsLen1, int nzTapsLen2,
                                         const Vyx32f* pDlyLine, Vyx8u* pBuf);
VYXS_API VyxStatus vyxsIIRSparse_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len,
                                     VyxsIIRSparseState_32f* pState);

#ifdef __cplusplus
}
#endif

#endif /* VYXS_IIR_H */
