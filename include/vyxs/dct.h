/* vyxs: the discrete cosine transform, the Hilbert transformer and the single-bin Fourier
 * coefficient (Goertzel). */
#ifndef VYXS_DCT_H
#define VYXS_DCT_H

#include "vyxs/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- DCT objects ----
 *
 * The orthonormal DCT of N points, forward (DCT-II) and inverse (DCT-III), exact inverses of
 * each other:
 *   forward X[k] = s(k) sum_n x[n] cos(pi (2n+1) k / (2N)),
 *   inverse x[n] = sum_k s(k) X[k] cos(pi (2n+1) k / (2N)),
 * with s(0) = 1/sqrt(N) and s(k) = sqrt(2/N) for k >= 1. Any N >= 1 is taken: lengths 1, 2, 4
 * and 8 by straight-line code, other lengths below 36 (double precision: 46) that are not
 * powers of two by the direct sum over a cosine table, powers of two from 16 on by a real FFT
 * of length N (up to 0x0FFFFFFF, double precision 0x07FFFFFF), and the remaining lengths by a
 * complex FFT of twice the packed length through a chirp (up to 0x01FFFFFF, double precision
 * 0x00FFFFFF). GetSize and Init take the same lengths.
 *
 * GetSize reports the bytes of the object, of the initialisation buffer and of the work buffer,
 * alignment slack included; the inverse sizes equal the forward ones. Checks: len < 1
 * (vyxStsBadSize, tested before the pointers), a null output (vyxStsNullPointer), a length
 * beyond its limit or a size beyond 2^31 - 1 bytes (vyxStsBadSize), then the nested FFT's
 * size query's status. The hint is stored and changes nothing.
 *
 * Init lays the object out at pSpec rounded up to 64 bytes and stores that address through
 * ppDCTSpec. Checks: len < 1 (vyxStsBadSize), ppDCTSpec or pSpec null (vyxStsNullPointer),
 * with nothing written; then, after the object's header is cleared, the length limit
 * (vyxStsBadSize), a null pSpecBuffer where the init buffer size is above 0
 * (vyxStsNullPointer), and the nested FFT's statuses. Only a successful Init stores the address
 * and marks the object, so the computes refuse the object of a failed one (vyxStsWrongObject).
 * The object holds pointers into itself: it must not be moved after Init.
 *
 * The computes only read the object. Checks: the object, source or destination null
 * (vyxStsNullPointer), an object of another kind (vyxStsWrongObject), a null work buffer
 * where GetSize reported more than 0 bytes (vyxStsNullPointer: lengths 1, 2, 4 and 8 need
 * none). The in-place forms give the bits of the out-of-place ones.
 *
 * The forward transform may overflow on inputs near the largest finite value where every exact
 * output is finite: on the real FFT road from 32 points and on the chirp road an element of half
 * that value makes outputs infinite, at 8 points one of 1/sqrt(2) of it (one such element, the
 * others 0.5), where the direct sums and lengths 1, 2, 4 and 16 stay finite up to the largest
 * value. */
typedef struct VyxsDCTFwdSpec_32f VyxsDCTFwdSpec_32f;
typedef struct VyxsDCTInvSpec_32f VyxsDCTInvSpec_32f;
typedef struct VyxsDCTFwdSpec_64f VyxsDCTFwdSpec_64f;
typedef struct VyxsDCTInvSpec_64f VyxsDCTInvSpec_64f;

VYXS_API VyxStatus vyxsDCTFwdGetSize_32f(int len, VyxsAlgHint hint, int* pSpecSize,
                                         int* pSpecBufferSize, int* pBufferSize);
VYXS_API VyxStatus vyxsDCTInvGetSize_32f(int len, VyxsAlgHint hint, int* pSpecSize,
                                         int* pSpecBufferSize, int* pBufferSize);
VYXS_API VyxStatus vyxsDCTFwdGetSize_64f(int len, VyxsAlgHint hint, int* pSpecSize,
                                         int* pSpecBufferSize, int* pBufferSize);
VYXS_API VyxStatus vyxsDCTInvGetSize_64f(int len, VyxsAlgHint hint, int* pSpecSize,
                                         int* pSpecBufferSize, int* pBufferSize);
VYXS_API VyxStatus vyxsDCTFwdInit_32f(VyxsDCTFwdSpec_32f** ppDCTSpec, int len, VyxsAlgHint hint,
                                      Vyx8u* pSpec, Vyx8u* pSpecBuffer);
VYXS_API VyxStatus vyxsDCTInvInit_32f(VyxsDCTInvSpec_32f** ppDCTSpec, int len, VyxsAlgHint hint,
                                      Vyx8u* pSpec, Vyx8u* pSpecBuffer);
VYXS_API VyxStatus vyxsDCTFwdInit_64f(VyxsDCTFwdSpec_64f** ppDCTSpec, int len, VyxsAlgHint hint,
                                      Vyx8u* pSpec, Vyx8u* pSpecBuffer);
VYXS_API VyxStatus vyxsDCTInvInit_64f(VyxsDCTInvSpec_64f** ppDCTSpec, int len, VyxsAlgHint hint,
                                      Vyx8u* pSpec, Vyx8u* pSpecBuffer);

VYXS_API VyxStatus vyxsDCTFwd_32f(const Vyx32f* pSrc, Vyx32f* pDst,
                                  const VyxsDCTFwdSpec_32f* pDCTSpec, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsDCTFwd_32f_I(Vyx32f* pSrcDst, const VyxsDCTFwdSpec_32f* pDCTSpec,
                                    Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsDCTInv_32f(const Vyx32f* pSrc, Vyx32f* pDst,
                                  const VyxsDCTInvSpec_32f* pDCTSpec, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsDCTInv_32f_I(Vyx32f* pSrcDst, const VyxsDCTInvSpec_32f* pDCTSpec,
                                    Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsDCTFwd_64f(const Vyx64f* pSrc, Vyx64f* pDst,
                                  const VyxsDCTFwdSpec_64f* pDCTSpec, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsDCTFwd_64f_I(Vyx64f* pSrcDst, const VyxsDCTFwdSpec_64f* pDCTSpec,
                                    Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsDCTInv_64f(const Vyx64f* pSrc, Vyx64f* pDst,
                                  const VyxsDCTInvSpec_64f* pDCTSpec, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsDCTInv_64f_I(Vyx64f* pSrcDst, const VyxsDCTInvSpec_64f* pDCTSpec,
                                    Vyx8u* pBuffer);

/* ---- Hilbert transformer ----
 *
 * The analytic signal of N real samples: pDst[n] = x[n] + j H(x)[n], the inverse DFT of the
 * spectrum that keeps X[0] (and X[N/2] for even N), doubles X[1 .. ceil(N/2) - 1] and removes
 * X[floor(N/2) + 1 .. N - 1]. The real parts come out of that inverse too: x[n] up to the
 * transforms' rounding, not its bits (at 1155 points in single precision most of them differ,
 * by up to 3.6e-7 on inputs of [-1, 1]). Any N >= 1 that the DFT objects take; N = 1 and 2 give
 * the input with imaginary parts 0.
 *
 * GetSize: pSpecSize or pBufferSize null (vyxStsNullPointer), length < 1 (vyxStsBadSize), then
 * the statuses of the DFT size queries (among them vyxStsBadSize for a length the DFT does not
 * take), and vyxStsBadSize for a size beyond 2^31 - 1 bytes. Nothing is written on failure.
 *
 * Init lays the object at pSpec as given (no alignment needed) and uses the buffer, rounded up
 * to 16 bytes, as scratch. Checks: pSpec or pBuffer null (vyxStsNullPointer), length < 1
 * (vyxStsBadSize), with nothing written; then, with the header's identifier cleared, the
 * statuses of the nested DFT size queries, vyxStsBadSize for a size beyond 2^31 - 1 bytes as
 * in GetSize, then the nested initialisations. Only a successful Init marks the object. The object
 * holds pointers into itself: it must not be moved after Init.
 *
 * The compute only reads the object. Checks: pSrc, pDst, pSpec or pBuffer null
 * (vyxStsNullPointer: the buffer is required at every length), an object of another kind or
 * precision (vyxStsWrongObject), then the nested DFT statuses. */
typedef struct VyxsHilbertSpec_32f32fc VyxsHilbertSpec_32f32fc;
typedef struct VyxsHilbertSpec_64f64fc VyxsHilbertSpec_64f64fc;

VYXS_API VyxStatus vyxsHilbertGetSize_32f32fc(int length, VyxsAlgHint hint, int* pSpecSize,
                                              int* pBufferSize);
VYXS_API VyxStatus vyxsHilbertGetSize_64f64fc(int length, VyxsAlgHint hint, int* pSpecSize,
                                              int* pBufferSize);
VYXS_API VyxStatus vyxsHilbertInit_32f32fc(int length, VyxsAlgHint hint,
                                           VyxsHilbertSpec_32f32fc* pSpec, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsHilbertInit_64f64fc(int length, VyxsAlgHint hint,
                                           VyxsHilbertSpec_64f64fc* pSpec, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsHilbert_32f32fc(const Vyx32f* pSrc, Vyx32fc* pDst,
                                       VyxsHilbertSpec_32f32fc* pSpec, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsHilbert_64f64fc(const Vyx64f* pSrc, Vyx64fc* pDst,
                                       VyxsHilbertSpec_64f64fc* pSpec, Vyx8u* pBuffer);

/* ---- Goertzel: one Fourier coefficient ----
 *
 * *pVal = sum_{n<len} x[n] exp(-2 pi i rFreq n), the phase referred to the first sample, for
 * 0 <= rFreq < 1. Checks: pSrc or pVal null (vyxStsNullPointer), len < 1 (vyxStsBadSize),
 * rFreq < 0 or rFreq >= 1 (vyxStsRelFreqOutOfRange; a NaN rFreq passes and gives NaN). The
 * single precision forms run four interleaved rotations, the real ones adding 1e-7 i to each
 * sample they rotate; the double precision forms run the second-order recurrence; the _L forms
 * of 32f, 32fc and 64f rotate backward in double precision. The 16-bit forms scale the single
 * precision result by 2^-scaleFactor and round it to nearest, ties to even, saturating (a NaN
 * part gives 32767), whatever the caller's rounding mode. The 1e-7 i terms sum to some
 * 1e-7 len in the imaginary part, which a negative scaleFactor lifts into the 16-bit result:
 * 32 samples of 1000 at rFreq 0 with scaleFactor -31 give (32767, 6872). Measured on six
 * draws of 10^6 random samples of [-1, 1], against the sum of their magnitudes, the worst: the
 * four rotations of the single precision forms 6.2e-6, their _L forms 5.3e-8, 64f_L 2.9e-13;
 * the second-order recurrence of 64f, 64fc and 64fc_L 1e-13 at rFreq 0.123, and less close
 * toward rFreq 0, 0.5 and 1: 8e-11 at rFreq 0, 0.4999 and 0.5, 3.5e-12 at 1e-3, 4e-10 at 1e-6
 * and 0.999999, 4.7e-9 at 0.5000001 and 3.1e-8 at 1e-9. */
VYXS_API VyxStatus vyxsGoertz_16s_Sfs(const Vyx16s* pSrc, int len, Vyx16sc* pVal, Vyx32f rFreq,
                                      int scaleFactor);
VYXS_API VyxStatus vyxsGoertz_16sc_Sfs(const Vyx16sc* pSrc, int len, Vyx16sc* pVal, Vyx32f rFreq,
                                       int scaleFactor);
VYXS_API VyxStatus vyxsGoertz_32f(const Vyx32f* pSrc, int len, Vyx32fc* pVal, Vyx32f rFreq);
VYXS_API VyxStatus vyxsGoertz_32f_L(const Vyx32f* pSrc, VyxLen64 len, Vyx32fc* pVal, Vyx32f rFreq);
VYXS_API VyxStatus vyxsGoertz_32fc(const Vyx32fc* pSrc, int len, Vyx32fc* pVal, Vyx32f rFreq);
VYXS_API VyxStatus vyxsGoertz_32fc_L(const Vyx32fc* pSrc, VyxLen64 len, Vyx32fc* pVal,
                                     Vyx32f rFreq);
VYXS_API VyxStatus vyxsGoertz_64f(const Vyx64f* pSrc, int len, Vyx64fc* pVal, Vyx64f rFreq);
VYXS_API VyxStatus vyxsGoertz_64f_L(const Vyx64f* pSrc, VyxLen64 len, Vyx64fc* pVal, Vyx64f rFreq);
VYXS_API VyxStatus vyxsGoertz_64fc(const Vyx64fc* pSrc, int len, Vyx64fc* pVal, Vyx64f rFreq);
VYXS_API VyxStatus vyxsGoertz_64fc_L(const Vyx64fc* pSrc, VyxLen64 len, Vyx64fc* pVal,
                                     Vyx64f rFreq);

#ifdef __cplusplus
}
#endif

#endif /* VYXS_DCT_H */
