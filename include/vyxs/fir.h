/* vyxs: FIR filters and resampling: the single-rate FIR filter, direct or through the FFT;
 * the multi-rate filter;
 * the LMS adaptive and the sparse FIR filters; resampling by any and by a fixed ratio; plain
 * up- and down-sampling. */
#ifndef VYXS_FIR_H
#define VYXS_FIR_H

#include "vyxs/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Objects of this header (filter specs and states) are laid out by their Init in the caller's
 * memory and hold pointers into that memory: an object and its memory stay where Init put
 * them. To move or copy one, initialise it again at its new place. */

/* ---- Single-rate FIR filter ----
 *
 * y[n] = sum_k taps[k] x[n - k], k = 0 ... tapsLen - 1, over a stream carried from call to call
 * in a delay line of tapsLen - 1 samples, oldest first: pDlySrc holds the samples before
 * pSrc[0] (null: zeros), pDlyDst receives the last tapsLen - 1 samples of history and input
 * (null: not written); the two may be one array. A call of numIters samples writes numIters
 * outputs. Calls chained through the delay line give the outputs of one call over the joined
 * input: bit for bit on the direct road (the 16-bit forms always take it), and on the FFT road,
 * or the automatic one where it takes the FFT, up to a rounding in the data's precision, as the
 * blocks start afresh at each call (10^5 samples cut into calls of 1 to 3000, 1 to 4000 taps:
 * 30 to 99 % of the outputs differ, by up to 3.9e-7 of the largest output in single precision
 * and 6.1e-16 in double); the automatic method chooses its road at each call, from that call's
 * numIters, so that a stream whose calls take both roads differs from one call by the rounding
 * of the direct sums as well, which grows with tapsLen (the same cut, 32f and 64f: up to 3.6e-7
 * and 9e-16 of the largest output at 257 taps, 1.4e-6 and 3.4e-15 at 4000). pSrc may equal
 * pDst: in place gives the bits of out of place on every road, but for the FFT road at tapsLen
 * from 4096 (32f), 2048 (32fc, 64f, 32f on 32fc data) or 1024 (64fc), where its blocks pass the
 * 32768 bytes of the in-place runs and the bits differ by a rounding.
 *
 * Filtering only reads the spec: any number of threads may filter through one spec at once, in
 * place or not, each with its own work buffer and delay lines.
 *
 * GetSize reports the bytes of the spec and of the work buffer (neither needs alignment).
 * tapsType is the taps type, which is also the data type: vyxDataType32f, 32fc, 64f or 64fc
 * (the 16-bit filters take the 32f and 32fc sizes). Checks, in order: tapsLen < 1
 * (vyxStsBadSize), tapsType (vyxStsDataTypeUnsupported), null pointers (vyxStsNullPointer),
 * sizes beyond 31 bits (vyxStsBadSize).
 *
 * Init lays the spec out at pSpec rounded up to 64 bytes and copies the taps; the filtering
 * calls take the same pSpec (any pointer that rounds up to the same address) and round it
 * themselves, and the reported size holds the slack. algType is
 * vyxMethodAuto, vyxMethodDirect or vyxMethodFFT, compared whole. Checks, in order: tapsLen < 1
 * (vyxStsBadSize), pTaps or pSpec null (vyxStsNullPointer), algType (vyxStsAlgTypeUnsupported),
 * sizes beyond 31 bits (vyxStsBadSize); a failing FFT initialisation returns its status.
 *
 * Filtering: a direct spec filters directly, an FFT spec by overlap-save blocks through the
 * FFT, an automatic spec through the FFT when tapsLen and numIters reach (52, 256) for 32f,
 * (52, 128) for 32f on 32fc data, (18, 128) for 32fc, (34, 512) for 64f and (21, 256) for 64fc.
 * The direct sums are exact up to rounding in the data's precision, and a NaN or an infinity
 * at input n reaches outputs n to n + tapsLen - 1 alone. The FFT road rounds differently, and
 * is no such sum: it runs blocks of F - tapsLen + 1 outputs from the first output of a call (F
 * the smallest power of two above 2 tapsLen), each block transforms its outputs' inputs and the
 * tapsLen - 1 before them, and a NaN or an infinity among those makes every output of the
 * block non-finite, outputs before it included (64 taps, 32f: a NaN at input 1000 spoils
 * outputs 965 to 1157, where the direct road spoils 1000 to 1063). Its spectra also overflow
 * where the outputs are finite, once an input comes within about F of the largest finite value
 * (64 taps up to 1 in magnitude, the other inputs too: from one input of 2^121 in 32f and 32fc,
 * 2^120 for 32f taps on 32fc data, 2^1017 in 64f and 64fc). Where that matters, take
 * vyxMethodDirect. The 16-bit forms filter directly in single precision and round to nearest, ties
 * to even, with saturation. Checks: pSpec, pSrc, pDst or pBuf null (vyxStsNullPointer),
 * numIters < 1 (vyxStsBadSize); a failing transform returns its status, the outputs after it
 * not written; a spec that no Init laid out, such as zeroed memory (no taps), gives
 * vyxStsWrongObject. A spec of another type is not detected. */
typedef struct VyxsFIRSRSpec_32f VyxsFIRSRSpec_32f;
typedef struct VyxsFIRSRSpec_32fc VyxsFIRSRSpec_32fc;
typedef struct VyxsFIRSRSpec_64f VyxsFIRSRSpec_64f;
typedef struct VyxsFIRSRSpec_64fc VyxsFIRSRSpec_64fc;
typedef struct VyxsFIRSRSpec32f_32fc VyxsFIRSRSpec32f_32fc;

VYXS_API VyxStatus vyxsFIRSRGetSize(int tapsLen, VyxsDataType tapsType, int* pSpecSize,
                                    int* pBufSize);
VYXS_API VyxStatus vyxsFIRSRGetSize32f_32fc(int tapsLen, int* pSpecSize, int* pBufSize);
VYXS_API VyxStatus vyxsFIRSRInit_32f(const Vyx32f* pTaps, int tapsLen, VyxsComputeMethod algType,
                                     VyxsFIRSRSpec_32f* pSpec);
VYXS_API VyxStatus vyxsFIRSRInit_32fc(const Vyx32fc* pTaps, int tapsLen, VyxsComputeMethod algType,
                                      VyxsFIRSRSpec_32fc* pSpec);
VYXS_API VyxStatus vyxsFIRSRInit_64f(const Vyx64f* pTaps, int tapsLen, VyxsComputeMethod algType,
                                     VyxsFIRSRSpec_64f* pSpec);
VYXS_API VyxStatus vyxsFIRSRInit_64fc(const Vyx64fc* pTaps, int tapsLen, VyxsComputeMethod algType,
                                      VyxsFIRSRSpec_64fc* pSpec);
VYXS_API VyxStatus vyxsFIRSRInit32f_32fc(const Vyx32f* pTaps, int tapsLen,
                                         VyxsComputeMethod algType, VyxsFIRSRSpec32f_32fc* pSpec);
VYXS_API VyxStatus vyxsFIRSR_32f(const Vyx32f* pSrc, Vyx32f* pDst, int numIters,
                                 const VyxsFIRSRSpec_32f* pSpec, const Vyx32f* pDlySrc,
                                 Vyx32f* pDlyDst, Vyx8u* pBuf);
VYXS_API VyxStatus vyxsFIRSR_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int numIters,
                                  const VyxsFIRSRSpec_32fc* pSpec, const Vyx32fc* pDlySrc,
                                  Vyx32fc* pDlyDst, Vyx8u* pBuf);
VYXS_API VyxStatus vyxsFIRSR_64f(const Vyx64f* pSrc, Vyx64f* pDst, int numIters,
                                 const VyxsFIRSRSpec_64f* pSpec, const Vyx64f* pDlySrc,
                                 Vyx64f* pDlyDst, Vyx8u* pBuf);
VYXS_API VyxStatus vyxsFIRSR_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int numIters,
                                  const VyxsFIRSRSpec_64fc* pSpec, const Vyx64fc* pDlySrc,
                                  Vyx64fc* pDlyDst, Vyx8u* pBuf);
VYXS_API VyxStatus vyxsFIRSR32f_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int numIters,
                                     const VyxsFIRSRSpec32f_32fc* pSpec, const Vyx32fc* pDlySrc,
                                     Vyx32fc* pDlyDst, Vyx8u* pBuf);
VYXS_API VyxStatus vyxsFIRSR_16s(const Vyx16s* pSrc, Vyx16s* pDst, int numIters,
                                 const VyxsFIRSRSpec_32f* pSpec, const Vyx16s* pDlySrc,
                                 Vyx16s* pDlyDst, Vyx8u* pBuf);
VYXS_API VyxStatus vyxsFIRSR_16sc(const Vyx16sc* pSrc, Vyx16sc* pDst, int numIters,
                                  const VyxsFIRSRSpec_32fc* pSpec, const Vyx16sc* pDlySrc,
                                  Vyx16sc* pDlyDst, Vyx8u* pBuf);

/* ---- Multi-rate FIR filter ----
 *
 * The input up-sampled by upFactor (x[n] at n upFactor + upPhase, zeros between), filtered by
 * the taps and every downFactor-th value kept from downPhase:
 *   y[m] = sum_j taps[j] u[m downFactor + downPhase - j].
 * A call of numIters iterations reads numIters downFactor samples and writes numIters
 * upFactor outputs; pSrc may equal pDst (the array then holds the larger count). The delay
 * line holds ceil(tapsLen / upFactor) samples, oldest first (null pDlySrc: zeros; null pDlyDst:
 * not written; the two may be one array). Each output is a dot product over the taps that meet
 * real samples, in the data's precision, so that chained calls and in-place calls give the
 * bits of one call out of place; 16-bit data are filtered in single precision and rounded to
 * nearest with ties to even, saturated.
 *
 * With both factors 1 the spec is a single-rate spec built for vyxMethodAuto, and a call is
 * that of the single-rate filter of its type, with its bits: direct below the automatic
 * method's thresholds, through the FFT from them (tapsLen and numIters from (52, 256) for 32f
 * and 16s, (52, 128) for 32f taps on 32fc data, (18, 128) for 32fc, (34, 512) for 64f and
 * (21, 256) for 64fc; the 16-bit forms filter directly), where a NaN or an infinity spoils its
 * whole block (31 taps, 32fc: a NaN at input 1000 spoils outputs 986 to 1053) and chained calls
 * agree up to a rounding, as the single-rate filter says. The delay line is then tapsLen
 * samples, its first element unused on input and written as a copy of the second; with one tap
 * it is neither read nor written.
 *
 * Filtering only reads the spec: any number of threads may filter through one spec at once, in
 * place or not, each with its own work buffer and delay lines. Init lays the spec out at pSpec
 * rounded up to 64 bytes with a copy of the taps, and the filtering calls take the same pSpec,
 * as in the single-rate filter; the buffer needs no alignment.
 *
 * GetSize checks, in order: tapsLen < 1 (vyxStsBadFIRLength), a negative factor
 * (vyxStsBadMultirateFactor), pSpecSize then pBufSize null (vyxStsNullPointer), dataType
 * (vyxStsDataTypeUnsupported; 32f, 32fc, 64f, 64fc), both factors 1 (the single-rate sizes
 * and status), a zero factor (vyxStsBadMultirateFactor), sizes beyond 31 bits
 * (vyxStsMultirateSizeOverflow). Init: tapsLen < 1, a negative factor, upPhase then downPhase
 * outside [0, factor) (vyxStsBadMultiratePhase, which a zero factor meets), pTaps then pSpec
 * null, then for both factors 1 the single-rate Init's status, else 4 upFactor downFactor +
 * downPhase above 2147483646 (vyxStsNoWorkMemory, a test that GetSize does not make: up 65536
 * and down 32768 pass GetSize with their sizes and fail here), then sizes that GetSize refuses
 * (vyxStsMultirateSizeOverflow, nothing written). Filtering: a null pSpec, pSrc, pDst or pBuf
 * (vyxStsNullPointer), numIters < 1 (vyxStsBadSize), then, in every form, in place and out, a
 * spec that no Init laid out, as far as its fields show it (a layout method or a factor that no
 * Init writes: vyxStsWrongObject, with nothing written). A spec of another type is not
 * detected. */
typedef struct VyxsFIRMRSpec_32f VyxsFIRMRSpec_32f;
typedef struct VyxsFIRMRSpec_32fc VyxsFIRMRSpec_32fc;
typedef struct VyxsFIRMRSpec_64f VyxsFIRMRSpec_64f;
typedef struct VyxsFIRMRSpec_64fc VyxsFIRMRSpec_64fc;
typedef struct VyxsFIRMRSpec32f_32fc VyxsFIRMRSpec32f_32fc;

VYXS_API VyxStatus vyxsFIRMRGetSize(int tapsLen, int upFactor, int downFactor,
                                    VyxsDataType dataType, int* pSpecSize, int* pBufSize);
VYXS_API VyxStatus vyxsFIRMRGetSize32f_32fc(int tapsLen, int upFactor, int downFactor,
                                            int* pSpecSize, int* pBufSize);
VYXS_API VyxStatus vyxsFIRMRInit_32f(const Vyx32f* pTaps, int tapsLen, int upFactor, int upPhase,
                                     int downFactor, int downPhase, VyxsFIRMRSpec_32f* pSpec);
VYXS_API VyxStatus vyxsFIRMRInit_32fc(const Vyx32fc* pTaps, int tapsLen, int upFactor, int upPhase,
                                      int downFactor, int downPhase, VyxsFIRMRSpec_32fc* pSpec);
VYXS_API VyxStatus vyxsFIRMRInit_64f(const Vyx64f* pTaps, int tapsLen, int upFactor, int upPhase,
                                     int downFactor, int downPhase, VyxsFIRMRSpec_64f* pSpec);
VYXS_API VyxStatus vyxsFIRMRInit_64fc(const Vyx64fc* pTaps, int tapsLen, int upFactor, int upPhase,
                                      int downFactor, int downPhase, VyxsFIRMRSpec_64fc* pSpec);
VYXS_API VyxStatus vyxsFIRMRInit32f_32fc(const Vyx32f* pTaps, int tapsLen, int upFactor,
                                         int upPhase, int downFactor, int downPhase,
                                         VyxsFIRMRSpec32f_32fc* pSpec);
VYXS_API VyxStatus vyxsFIRMR_32f(const Vyx32f* pSrc, Vyx32f* pDst, int numIters,
                                 const VyxsFIRMRSpec_32f* pSpec, const Vyx32f* pDlySrc,
                                 Vyx32f* pDlyDst, Vyx8u* pBuf);
VYXS_API VyxStatus vyxsFIRMR_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int numIters,
                                  const VyxsFIRMRSpec_32fc* pSpec, const Vyx32fc* pDlySrc,
                                  Vyx32fc* pDlyDst, Vyx8u* pBuf);
VYXS_API VyxStatus vyxsFIRMR_64f(const Vyx64f* pSrc, Vyx64f* pDst, int numIters,
                                 const VyxsFIRMRSpec_64f* pSpec, const Vyx64f* pDlySrc,
                                 Vyx64f* pDlyDst, Vyx8u* pBuf);
VYXS_API VyxStatus vyxsFIRMR_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int numIters,
                                  const VyxsFIRMRSpec_64fc* pSpec, const Vyx64fc* pDlySrc,
                                  Vyx64fc* pDlyDst, Vyx8u* pBuf);
VYXS_API VyxStatus vyxsFIRMR32f_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int numIters,
                                     const VyxsFIRMRSpec32f_32fc* pSpec, const Vyx32fc* pDlySrc,
                                     Vyx32fc* pDlyDst, Vyx8u* pBuf);
VYXS_API VyxStatus vyxsFIRMR_16s(const Vyx16s* pSrc, Vyx16s* pDst, int numIters,
                                 const VyxsFIRMRSpec_32f* pSpec, const Vyx16s* pDlySrc,
                                 Vyx16s* pDlyDst, Vyx8u* pBuf);
VYXS_API VyxStatus vyxsFIRMR_16sc(const Vyx16sc* pSrc, Vyx16sc* pDst, int numIters,
                                  const VyxsFIRMRSpec_32fc* pSpec, const Vyx16sc* pDlySrc,
                                  Vyx16sc* pDlyDst, Vyx8u* pBuf);

/* ---- LMS adaptive FIR filter ----
 *
 * For each sample in order: y = sum_k h[k] x[n - k] with the current taps, the output y
 * (32f_16s: rounded in the current rounding mode, to nearest with ties to even by default, and
 * saturated; NaN gives -32768), then every tap moves by 2 mu (ref[n] - y) x[n - k], from the
 * unrounded y, before the next sample. The taps are given and read back in the order h[0]
 * (newest sample) ... h[tapsLen - 1]; the state keeps a delay line of tapsLen samples, oldest
 * at dlyIndex (taken modulo tapsLen; the value given is stored and reported unchanged until a
 * filtering call, after which the line is oldest first and dlyIndex 0). Init copies the taps
 * and the line; null pTaps or pDlyLine: zeros. pDst must not overlap pSrc or pRef.
 *
 * GetStateSize ignores its second argument. Checks: GetStateSize pSize null
 * (vyxStsNullPointer), tapsLen < 1 (vyxStsBadFIRLength), a size beyond 31 bits (vyxStsBadSize);
 * Init ppState or pBuffer null, tapsLen < 1, a size beyond 31 bits; filtering a null pointer,
 * len < 1 (vyxStsBadSize), then a state of another kind (vyxStsWrongObject); the getters and
 * setters a null pointer (a null pDlyLine sets a zero line), then the kind. */
typedef struct VyxsFIRLMSState_32f VyxsFIRLMSState_32f;
typedef struct VyxsFIRLMSState32f_16s VyxsFIRLMSState32f_16s;

VYXS_API VyxStatus vyxsFIRLMSGetStateSize_32f(int tapsLen, int dlyIndex, int* pSize);
VYXS_API VyxStatus vyxsFIRLMSGetStateSize32f_16s(int tapsLen, int dlyIndex, int* pSize);
VYXS_API VyxStatus vyxsFIRLMSInit_32f(VyxsFIRLMSState_32f** ppState, const Vyx32f* pTaps,
                                      int tapsLen, const Vyx32f* pDlyLine, int dlyIndex,
                                      Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFIRLMSInit32f_16s(VyxsFIRLMSState32f_16s** ppState, const Vyx32f* pTaps,
                                         int tapsLen, const Vyx16s* pDlyLine, int dlyIndex,
                                         Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFIRLMS_32f(const Vyx32f* pSrc, const Vyx32f* pRef, Vyx32f* pDst, int len,
                                  float mu, VyxsFIRLMSState_32f* pState);
VYXS_API VyxStatus vyxsFIRLMS32f_16s(const Vyx16s* pSrc, const Vyx16s* pRef, Vyx16s* pDst, int len,
                                     float mu, VyxsFIRLMSState32f_16s* pState);
VYXS_API VyxStatus vyxsFIRLMSGetTaps_32f(const VyxsFIRLMSState_32f* pState, Vyx32f* pTaps);
VYXS_API VyxStatus vyxsFIRLMSGetTaps32f_16s(const VyxsFIRLMSState32f_16s* pState, Vyx32f* pTaps);
VYXS_API VyxStatus vyxsFIRLMSGetDlyLine_32f(const VyxsFIRLMSState_32f* pState, Vyx32f* pDlyLine,
                                            int* pDlyIndex);
VYXS_API VyxStatus vyxsFIRLMSGetDlyLine32f_16s(const VyxsFIRLMSState32f_16s* pState,
                                               Vyx16s* pDlyLine, int* pDlyIndex);
VYXS_API VyxStatus vyxsFIRLMSSetDlyLine_32f(VyxsFIRLMSState_32f* pState, const Vyx32f* pDlyLine,
                                            int dlyIndex);
VYXS_API VyxStatus vyxsFIRLMSSetDlyLine32f_16s(VyxsFIRLMSState32f_16s* pState,
                                               const Vyx16s* pDlyLine, int dlyIndex);

/* ---- Sparse FIR filter ----
 *
 * y[n] = sum_k pNZTaps[k] x[n - pNZTapPos[k]], k = 0 ... nzTapsLen - 1, for positions that
 * increase strictly from 0 or more; order = pNZTapPos[nzTapsLen - 1] is the span. The state,
 * at pBuffer rounded up to 16 bytes, keeps copies of the taps and their positions and the last
 * `order` inputs; its delay line is seen newest first (pDlyLine[0] the sample just before the
 * next input; null: zeros). Each output is one chain of fused steps from the tap at the last
 * position down to the first (complex: re = fma(wr, xr, re) - wi xi, im = fma(wi, xr, im) +
 * wr xi), so that results are the same bits however a stream is cut into calls. pSrc and pDst
 * must not overlap.
 *
 * GetStateSize takes order = pNZTapPos[nzTapsLen - 1]. Checks: pStateSize null
 * (vyxStsNullPointer), nzTapsLen below 1, or order below 1 for more than one tap (a single tap
 * at position 0 has order 0) (vyxStsBadFIRLength), a size beyond 31 bits (vyxStsBadSize). Init: a
 * null ppState, pNZTaps, pNZTapPos or pBuffer (vyxStsNullPointer), nzTapsLen < 1
 * (vyxStsBadFIRLength), positions negative or not increasing (vyxStsBadSparseTaps), a size beyond
 * 31 bits (vyxStsBadSize); a single tap at position 0 is accepted. Filtering: null pointers
 * (vyxStsNullPointer), len < 1 (vyxStsBadSize), a state that no Init laid out, such as zeroed
 * memory (vyxStsWrongObject). */
typedef struct VyxsFIRSparseState_32f VyxsFIRSparseState_32f;
typedef struct VyxsFIRSparseState_32fc VyxsFIRSparseState_32fc;

VYXS_API VyxStatus vyxsFIRSparseGetStateSize_32f(int nzTapsLen, int order, int* pStateSize);
VYXS_API VyxStatus vyxsFIRSparseGetStateSize_32fc(int nzTapsLen, int order, int* pStateSize);
VYXS_API VyxStatus vyxsFIRSparseInit_32f(VyxsFIRSparseState_32f** ppState, const Vyx32f* pNZTaps,
                                         const Vyx32s* pNZTapPos, int nzTapsLen,
                                         const Vyx32f* pDlyLine, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFIRSparseInit_32fc(VyxsFIRSparseState_32fc** ppState, const Vyx32fc* pNZTaps,
                                          const Vyx32s* pNZTapPos, int nzTapsLen,
                                          const Vyx32fc* pDlyLine, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFIRSparseGetDlyLine_32f(const VyxsFIRSparseState_32f* pState,
                                               Vyx32f* pDlyLine);
VYXS_API VyxStatus vyxsFIRSparseGetDlyLine_32fc(const VyxsFIRSparseState_32fc* pState,
                                                Vyx32fc* pDlyLine);
VYXS_API VyxStatus vyxsFIRSparseSetDlyLine_32f(VyxsFIRSparseState_32f* pState,
                                               const Vyx32f* pDlyLine);
VYXS_API VyxStatus vyxsFIRSparseSetDlyLine_32fc(VyxsFIRSparseState_32fc* pState,
                                                const Vyx32fc* pDlyLine);
VYXS_API VyxStatus vyxsFIRSparse_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len,
                                     VyxsFIRSparseState_32f* pState);
VYXS_API VyxStatus vyxsFIRSparse_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len,
                                      VyxsFIRSparseState_32fc* pState);

/* ---- Arbitrary-ratio polyphase resampler ----
 *
 * Resamples by any factor > 0 (output rate / input rate), given on every call. Init tabulates
 * half a Kaiser-windowed sinc lowpass (cut-off rollf times the input's Nyquist frequency,
 * Kaiser parameter alpha), nStep entries an input sample over window / 2 input samples,
 * normalised so that the taps at whole distances sum to 1; a 16s state holds it as 16-bit
 * entries with a common gain, or in single precision with vyxHintPrecise (pass the same hint to
 * GetSize). window is the filter's width in input samples, both sides, and nStep its table
 * entries an input sample. An output at time t (in input samples) sums the neighbouring inputs
 * weighted by the table at their distances from t (times the factor below 1), linearly
 * interpolated, and is scaled by norm, and below factor 1 by the factor as well: with norm 1 a
 * constant input keeps its level, up-sampling and down-sampling alike. The weights are
 * interpolated in double and their products with the samples summed in double, each product
 * added by one fused multiply-add: below factor 1 in the order of the wings (the samples from
 * the output's own outward, the left wing first), from factor 1 up in an order of the library's
 * own. A sum of n products lies within (n + 1) 2^-53 times the sum of their magnitudes of their
 * exact sum.
 *
 * The call's len counts input positions: from the time t = *pTime it writes one output at each
 * of t, t + 1 / factor, t + 2 / factor, ... (by repeated addition) below trunc(t) + len, their
 * count to *pOutlen, and leaves the time of the next output in *pTime. That is about
 * len factor outputs and at most ceil(len factor) + 1: 44100 positions from time 0 at factor
 * 48000 / 44100 give 48001, the last a rounding below 44100. It reads pSrc[floor(t) - H] to
 * pSrc[trunc(t) + len + H] (indices below 0 address samples before pSrc), with
 * H = floor(L / nStep) from factor 1 and ceil((L + 1 - 1e-5) / (nStep factor)) - 1 below it,
 * L = trunc(nStep window / 2): H is about window / 2, and window / (2 factor) below factor 1.
 * A stream is carried on in one buffer x, of more than 2 H + 1 / factor + 2 samples, that
 * keeps H samples before the time:
 *
 *   double time = H;                       // x[0 .. H) zeros, the stream from x[H]
 *   int have = H, n, outlen;               // have: the samples in x
 *   while ((n = read_input(x + have, capacity - have)) > 0) {
 *     have += n;
 *     int len = have - H - 1 - (int)time;  // the positions whose samples are all in x
 *     if (len < 1) continue;
 *     vyxsResamplePolyphase_32f(x, len, y, factor, 1.0f, &time, &outlen, state);
 *     write_output(y, outlen);             // y holds ceil(len factor) + 1 outputs
 *     int used = (int)time - H;            // the samples that no later output reads
 *     if (used > have) used = have;        // a step past the filter skips samples unread
 *     memmove(x, x + used, (have - used) * sizeof *x);
 *     have -= used;
 *     time -= used;
 *   }
 *
 * read_input ends the stream with H + 1 zeros, once, so that the last positions have the
 * samples after them that they read; without them the outputs of the last H + 1 positions never
 * come. For audio, window 32, nStep 128, rollf 0.9 and alpha 9 make a start (the example
 * resample_any.c takes them from 44.1 to 32 kHz).
 *
 * Its outputs agree with one call's over the whole input up to the rounding of the times (the
 * additions run at other magnitudes once the time is lowered: 3 s of a tone of amplitude 0.5 at
 * 44.1 kHz, in calls of 1 to 3000 samples, give 73 % of the outputs with the same bits and the
 * rest within 3e-8). 16-bit outputs round half away from zero and saturate. The state lies at
 * pState itself, which needs no alignment; the calls only read it, so it serves any number of
 * streams and threads at once.
 *
 * Checks: a null pointer (vyxStsNullPointer); nStep < 1 (vyxStsBadSize); window below
 * 2 / nStep, not finite, or a table beyond 268435453 entries or 31 bits of state
 * (vyxStsBadArg); Init: rollf outside (0, 1] or NaN, alpha below 1, above 713 or NaN
 * (vyxStsBadArg); filtering: factor not above 0 (NaN too), len < 1, or a factor so large that
 * 1 / factor would not move every time of the call on to the next (vyxStsBadSize). A time that
 * is not a number, or infinite, lies at no output: such a call writes none. */
typedef struct VyxsResamplePolyphaseState_32f VyxsResamplePolyphaseState_32f;
typedef struct VyxsResamplePolyphaseState_16s VyxsResamplePolyphaseState_16s;

VYXS_API VyxStatus vyxsResamplePolyphaseGetSize_32f(Vyx32f window, int nStep, int* pSize,
                                                    VyxsAlgHint hint);
VYXS_API VyxStatus vyxsResamplePolyphaseGetSize_16s(Vyx32f window, int nStep, int* pSize,
                                                    VyxsAlgHint hint);
VYXS_API VyxStatus vyxsResamplePolyphaseInit_32f(Vyx32f window, int nStep, Vyx32f rollf,
                                                 Vyx32f alpha,
                                                 VyxsResamplePolyphaseState_32f* pState,
                                                 VyxsAlgHint hint);
VYXS_API VyxStatus vyxsResamplePolyphaseInit_16s(Vyx32f window, int nStep, Vyx32f rollf,
                                                 Vyx32f alpha,
                                                 VyxsResamplePolyphaseState_16s* pState,
                                                 VyxsAlgHint hint);
VYXS_API VyxStatus vyxsResamplePolyphase_32f(const Vyx32f* pSrc, int len, Vyx32f* pDst,
                                             Vyx64f factor, Vyx32f norm, Vyx64f* pTime,
                                             int* pOutlen,
                                             const VyxsResamplePolyphaseState_32f* pState);
VYXS_API VyxStatus vyxsResamplePolyphase_16s(const Vyx16s* pSrc, int len, Vyx16s* pDst,
                                             Vyx64f factor, Vyx32f norm, Vyx64f* pTime,
                                             int* pOutlen,
                                             const VyxsResamplePolyphaseState_16s* pState);

/* ---- Fixed-ratio polyphase resampler ----
 *
 * Resamples by outRate / inRate (reduced by their greatest common divisor): the input,
 * up-sampled by outRate, passes a Kaiser-windowed sinc lowpass (cut-off rollf times the
 * Nyquist frequency of the lower rate, Kaiser parameter alpha) normalised to unity gain, and is
 * down-sampled by inRate. In GetSize and Init, len is the filter's length in input samples, its
 * taps a phase, rounded up to a multiple of 4: R, written to pLen. The filter is a bank of
 * outRate rows; an output at input position t (a double, read from and advanced in *pTime) is
 * the dot product of the row of its phase with the R + 1 inputs centred on t's sample (phase 0)
 * or the R inputs from R/2 - 1 before it, times norm, and when down-sampling times
 * outRate / inRate as well, which evens out the rows' sum: with norm 1 a constant input keeps
 * its level, up-sampling and down-sampling alike, once the filter is long against the ratio.
 * The taps at multiples of the larger rate are what sum to 1, so a short filter falls short:
 * at R = 4 up-sampled phases lie up to 4 % low and 2 to 1 keeps 0.72 of the level; down by
 * d = inRate / outRate the level is within 0.2 % from R of about 5 d (13 to 1: 0.82 at
 * R = 32, 0.998 at 64). The 32f state and the 16s state built with vyxHintPrecise hold a
 * single precision bank (the 32f sums in single precision, or in double with vyxHintPrecise);
 * a 16s state otherwise holds Q14 taps summed exactly. 16-bit outputs round half away from
 * zero and saturate.
 *
 * In the call, len counts input positions: from the time t = *pTime it writes the outputs at
 * t, t + inRate / outRate, ... below floor(t) + len, ceil((len outRate - ph) / inRate) of them
 * (ph = trunc((t - floor(t)) outRate + 0.5), the phase of the first; none when
 * len outRate <= ph), at most ceil(len outRate / inRate), their count to *pOutlen, and advances
 * *pTime by that count times inRate / outRate: 44100 positions at 44100 to 48000 from a whole
 * time give 48000 outputs. It reads pSrc[floor(t) - R/2] to pSrc[floor(t) + len + R/2 - 1]
 * (indices below 0 address samples before pSrc). A negative time is counted from floor(t) as
 * well: from -0.3 at 3 to 7, len 1 gives one output, at -2/7. A stream is carried on in one
 * buffer x, of more than R + inRate / outRate samples, that keeps R/2 samples before the time,
 * and gives the bits of one call over the whole input:
 *
 *   double time = R / 2;                   // x[0 .. R/2) zeros, the stream from x[R/2]
 *   int have = R / 2, n, outlen;           // have: the samples in x
 *   while ((n = read_input(x + have, capacity - have)) > 0) {
 *     have += n;
 *     int len = have - R / 2 - (int)time;  // the positions whose samples are all in x
 *     if (len < 1) continue;
 *     vyxsResamplePolyphaseFixed_32f(x, len, y, 1.0f, &time, &outlen, state);
 *     write_output(y, outlen);             // y holds ceil(len outRate / inRate) outputs
 *     int used = (int)time - R / 2;        // the samples that no later output reads
 *     if (used > have) used = have;        // a step past the filter skips samples unread
 *     memmove(x, x + used, (have - used) * sizeof *x);
 *     have -= used;
 *     time -= used;
 *   }
 *
 * read_input ends the stream with R/2 zeros, once, so that the last positions have the samples
 * after them that they read; without them the outputs of the last R/2 positions never come
 * (44100 inputs at 44100 to 48000 with R = 64 give 47966 outputs, not 48000). For audio, len 48,
 * rollf 0.95 and alpha 9 make a start (the example resample.c takes them from 44.1 to 48 kHz).
 *
 * The state lies at pSpec itself, which needs no alignment; the calls and GetFixedFilter only
 * read it, so it serves any number of streams and threads at once; SetFixedFilter must not
 * overlap another call on it.
 *
 * GetSize writes the state bytes, R (pLen) and the reduced outRate (pHeight); Init must get the
 * same hint. GetFixedFilter and SetFixedFilter copy the bank to and from a matrix whose row 0
 * starts at element 0 and row p >= 1 at element p step + 1, min(R + 4, step) elements a row (row
 * 0 one more, but no more than a bank row holds: R + 4 elements in a single precision bank,
 * (R + 8) & ~7 in a Q14 one), for the first height rows. Checks: a null pointer
 * (vyxStsNullPointer); rates or len below 1 (vyxStsBadSize); Init: rollf outside (0, 1] or NaN,
 * alpha below 1, above 713 or NaN (vyxStsBadArg); len above 2147483644 or a state beyond
 * 0x7FFFFFFE bytes (vyxStsBadArg); filtering len < 1 (vyxStsBadSize); Get and Set step or height
 * below 1, or height above the rows (vyxStsBadSize), the 16-bit forms on a single precision bank
 * (a 32f state, or a 16s one built with vyxHintPrecise) and the 32f forms on a Q14 one
 * (vyxStsBadArg); filtering on a state that no Init laid out, such as zeroed memory
 * (vyxStsWrongObject). A time that is not a number, infinite, or so far out that the up-sampled
 * positions would pass 63 bits lies at no output: such a call writes none and keeps the time. */
typedef struct VyxsResamplePolyphaseFixedState_32f VyxsResamplePolyphaseFixedState_32f;
typedef struct VyxsResamplePolyphaseFixedState_16s VyxsResamplePolyphaseFixedState_16s;

VYXS_API VyxStatus vyxsResamplePolyphaseFixedGetSize_32f(int inRate, int outRate, int len,
                                                         int* pSize, int* pLen, int* pHeight,
                                                         VyxsAlgHint hint);
VYXS_API VyxStatus vyxsResamplePolyphaseFixedGetSize_16s(int inRate, int outRate, int len,
                                                         int* pSize, int* pLen, int* pHeight,
                                                         VyxsAlgHint hint);
VYXS_API VyxStatus vyxsResamplePolyphaseFixedInit_32f(int inRate, int outRate, int len, float rollf,
                                                      float alpha,
                                                      VyxsResamplePolyphaseFixedState_32f* pSpec,
                                                      VyxsAlgHint hint);
VYXS_API VyxStatus vyxsResamplePolyphaseFixedInit_16s(int inRate, int outRate, int len, float rollf,
                                                      float alpha,
                                                      VyxsResamplePolyphaseFixedState_16s* pSpec,
                                                      VyxsAlgHint hint);
VYXS_API VyxStatus vyxsResamplePolyphaseFixed_32f(const Vyx32f* pSrc, int len, Vyx32f* pDst,
                                                  Vyx32f norm, Vyx64f* pTime, int* pOutlen,
                                                  const VyxsResamplePolyphaseFixedState_32f* pSpec);
VYXS_API VyxStatus vyxsResamplePolyphaseFixed_16s(const Vyx16s* pSrc, int len, Vyx16s* pDst,
                                                  Vyx32f norm, Vyx64f* pTime, int* pOutlen,
                                                  const VyxsResamplePolyphaseFixedState_16s* pSpec);
VYXS_API VyxStatus vyxsResamplePolyphaseGetFixedFilter_32f(
    Vyx32f* pDst, int step, int height, const VyxsResamplePolyphaseFixedState_32f* pSpec);
VYXS_API VyxStatus vyxsResamplePolyphaseGetFixedFilter_16s(
    Vyx16s* pDst, int step, int height, const VyxsResamplePolyphaseFixedState_16s* pSpec);
VYXS_API VyxStatus vyxsResamplePolyphaseSetFixedFilter_32f(
    const Vyx32f* pSrc, int step, int height, VyxsResamplePolyphaseFixedState_32f* pSpec);
VYXS_API VyxStatus vyxsResamplePolyphaseSetFixedFilter_16s(
    const Vyx16s* pSrc, int step, int height, VyxsResamplePolyphaseFixedState_16s* pSpec);

/* ---- SampleDown and SampleUp ----
 *
 * SampleDown keeps pSrc[p + i factor] while p + i factor < srcLen, p = *pPhase; writes their
 * count to *pDstLen and the phase of the next block, p + count factor - srcLen, to *pPhase,
 * so that blocks filtered one after another keep their samples factor apart. SampleUp writes
 * factor srcLen elements, pSrc[i] at i factor + *pPhase and zeros elsewhere, and their count
 * to *pDstLen; *pPhase is not changed. Samples move as bit patterns. Checks, in order: a null
 * pointer (vyxStsNullPointer), srcLen < 1 (vyxStsBadSize), factor < 1 (vyxStsBadSampleFactor),
 * *pPhase outside 0 ... factor - 1 (vyxStsBadSamplePhase); SampleUp: factor srcLen beyond 31
 * bits (vyxStsBadSize). */
VYXS_API VyxStatus vyxsSampleDown_16s(const Vyx16s* pSrc, int srcLen, Vyx16s* pDst, int* pDstLen,
                                      int factor, int* pPhase);
VYXS_API VyxStatus vyxsSampleDown_16sc(const Vyx16sc* pSrc, int srcLen, Vyx16sc* pDst, int* pDstLen,
                                       int factor, int* pPhase);
VYXS_API VyxStatus vyxsSampleDown_32f(const Vyx32f* pSrc, int srcLen, Vyx32f* pDst, int* pDstLen,
                                      int factor, int* pPhase);
VYXS_API VyxStatus vyxsSampleDown_32fc(const Vyx32fc* pSrc, int srcLen, Vyx32fc* pDst, int* pDstLen,
                                       int factor, int* pPhase);
VYXS_API VyxStatus vyxsSampleDown_64f(const Vyx64f* pSrc, int srcLen, Vyx64f* pDst, int* pDstLen,
                                      int factor, int* pPhase);
VYXS_API VyxStatus vyxsSampleDown_64fc(const Vyx64fc* pSrc, int srcLen, Vyx64fc* pDst, int* pDstLen,
                                       int factor, int* pPhase);
VYXS_API VyxStatus vyxsSampleUp_16s(const Vyx16s* pSrc, int srcLen, Vyx16s* pDst, int* pDstLen,
                                    int factor, int* pPhase);
VYXS_API VyxStatus vyxsSampleUp_16sc(const Vyx16sc* pSrc, int srcLen, Vyx16sc* pDst, int* pDstLen,
                                     int factor, int* pPhase);
VYXS_API VyxStatus vyxsSampleUp_32f(const Vyx32f* pSrc, int srcLen, Vyx32f* pDst, int* pDstLen,
                                    int factor, int* pPhase);
VYXS_API VyxStatus vyxsSampleUp_32fc(const Vyx32fc* pSrc, int srcLen, Vyx32fc* pDst, int* pDstLen,
                                     int factor, int* pPhase);
VYXS_API VyxStatus vyxsSampleUp_64f(const Vyx64f* pSrc, int srcLen, Vyx64f* pDst, int* pDstLen,
                                    int factor, int* pPhase);
VYXS_API VyxStatus vyxsSampleUp_64fc(const Vyx64fc* pSrc, int srcLen, Vyx64fc* pDst, int* pDstLen,
                                     int factor, int* pPhase);

#ifdef __cplusplus
}
#endif

#endif /* VYXS_FIR_H */
