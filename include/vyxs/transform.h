/* vyxs: Fourier transforms: FFT and DFT objects, complex and real, and the packed
 * real-spectrum formats with the operations on them.
 *
 * Objects stay where Init put them. An object holds addresses inside its own memory, so it and
 * the memory under it must stay in place, unchanged, until its last call: a copy made with
 * memcpy, or an object whose block was moved or freed, points into the old memory. To move
 * one, call Init again at the new address. */
#ifndef VYXS_TRANSFORM_H
#define VYXS_TRANSFORM_H

#include "vyxs/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- FFT objects ----
 *
 * An FFT object transforms N = 2^order points: complex data interleaved (C_32fc, C_64fc) or
 * split into real and imaginary arrays (C_32f, C_64f), or real data with a packed spectrum
 * (R_32f, R_64f). Forward X[k] = sum_n x[n] exp(-2 pi i n k / N), inverse the same with
 * exp(+2 pi i n k / N); the flag scales one direction by 1/N (vyxScaleFwdByN, vyxScaleInvByN),
 * both by 1/sqrt(N) (vyxScaleBySqrtN) or neither (vyxScaleNone). The scale is applied after
 * the sums, so inputs near the largest finite value (FLT_MAX, DBL_MAX) can overflow to
 * infinities or NaNs where the scaled result is finite; and from order 9 (in double precision at
 * order 7 and from 9) a lone complex input above about max/sqrt(2), the others 0, can do so where
 * every exact bin is finite, as the rotations by (1 +- i)/sqrt(2) round the sum of the two parts
 * before its product by sqrt(1/2). Half the largest value stays finite. The hint is accepted and
 * changes nothing. On data of unit size the relative RMS error (the 2-norm of the error over that
 * of the exact transform) is about 1 epsilon of the type at 4096 points, in every layout, and grows
 * slowly with the order: 1.4 epsilon at 2^20 points, 1.55 to 1.6 at 2^24 in every type, layout,
 * direction and flag, and 1.7 at 2^27 in single precision. A forward transform then an inverse
 * gives the input back, times the two scales, within 2.6 epsilon at every order built.
 *
 * GetSize reports the bytes of the object, of the initialisation buffer (scratch for Init
 * alone) and of the work buffer of every compute, alignment slack included; buffers of exactly
 * those sizes suffice at any alignment, and a zero size allows a null pointer. Checks: an order
 * above 30 or negative (vyxStsBadTransformOrder, even with null outputs), a null output
 * (vyxStsNullPointer), an order above 28 (C_32fc, C_32f), 29 (R_32f), 27 (C_64fc, C_64f) or 28
 * (R_64f) (vyxStsBadTransformOrder), a bad flag (vyxStsBadTransformFlag). Orders above 27
 * (single) or 26 (double) that pass these checks cannot be built: vyxStsGeneralFailure, with the
 * sizes 64, 0 and 64 written.
 *
 * Init lays the object out at pSpec rounded up to 64 bytes and stores that address through
 * ppFFTSpec. Checks: ppFFTSpec null, an order above 28 (single) or 27 (double) or negative,
 * pSpec null, with nothing written. Then an order that GetSize refuses (28 single, 27 double)
 * gives GetSize's status, vyxStsGeneralFailure, with the address stored and nothing written
 * beyond pSpec + 64, the 64 bytes that GetSize reported: the identifier and a cleared ready
 * mark (8 bytes) at the rounded address where they fit before pSpec + 64 (pSpec at 0 or 8 to
 * 63 mod 64), nothing where they do not (1 to 7 mod 64: the memory is left as it was, and must
 * not be passed to a compute). Then a bad flag gives vyxStsBadTransformFlag, with the address
 * not stored, after the identifier and the descriptor have been written: the first 1120 bytes
 * of the object at most, within the size that GetSize reports for a valid flag (at a refused
 * order only the 8 bytes above). Then the build: a null initialisation buffer where the order
 * needs one gives vyxStsNullPointer, with the address stored, and the object refuses every
 * compute with vyxStsWrongObject. Init may be called again on the same memory.
 *
 * The computes read the object only, so one object serves any number of threads at once, each
 * with its own data and work buffer. Checks: the object null (vyxStsNullPointer), then an
 * object of another type or not successfully built (vyxStsWrongObject), then a null data
 * pointer (vyxStsNullPointer); the in-place forms of interleaved and real data test the object
 * and the data pointer together first. The work buffer may be null where GetSize reported a
 * size of 0, and up to order 7 (C_32fc, C_32f), 6 (C_64fc, C_64f), 8 (R_32f) and 7 (R_64f);
 * elsewhere a null buffer gives vyxStsNullPointer. A source is left unchanged; a source array
 * that is also its destination gives the result of the in-place form. The results do not
 * depend on alignment, on in place or out of place, nor, between split and interleaved data,
 * on the layout. Nothing is written when a check fails. */
typedef struct VyxsFFTSpec_C_32fc VyxsFFTSpec_C_32fc;
typedef struct VyxsFFTSpec_C_32f VyxsFFTSpec_C_32f;
typedef struct VyxsFFTSpec_R_32f VyxsFFTSpec_R_32f;
typedef struct VyxsFFTSpec_C_64fc VyxsFFTSpec_C_64fc;
typedef struct VyxsFFTSpec_C_64f VyxsFFTSpec_C_64f;
typedef struct VyxsFFTSpec_R_64f VyxsFFTSpec_R_64f;

VYXS_API VyxStatus vyxsFFTGetSize_C_32fc(int order, int flag, VyxsAlgHint hint, int* pSpecSize,
                                         int* pSpecBufferSize, int* pBufferSize);
VYXS_API VyxStatus vyxsFFTInit_C_32fc(VyxsFFTSpec_C_32fc** ppFFTSpec, int order, int flag,
                                      VyxsAlgHint hint, Vyx8u* pSpec, Vyx8u* pSpecBuffer);
VYXS_API VyxStatus vyxsFFTGetSize_C_32f(int order, int flag, VyxsAlgHint hint, int* pSpecSize,
                                        int* pSpecBufferSize, int* pBufferSize);
VYXS_API VyxStatus vyxsFFTInit_C_32f(VyxsFFTSpec_C_32f** ppFFTSpec, int order, int flag,
                                     VyxsAlgHint hint, Vyx8u* pSpec, Vyx8u* pSpecBuffer);
VYXS_API VyxStatus vyxsFFTGetSize_R_32f(int order, int flag, VyxsAlgHint hint, int* pSpecSize,
                                        int* pSpecBufferSize, int* pBufferSize);
VYXS_API VyxStatus vyxsFFTInit_R_32f(VyxsFFTSpec_R_32f** ppFFTSpec, int order, int flag,
                                     VyxsAlgHint hint, Vyx8u* pSpec, Vyx8u* pSpecBuffer);
VYXS_API VyxStatus vyxsFFTGetSize_C_64fc(int order, int flag, VyxsAlgHint hint, int* pSpecSize,
                                         int* pSpecBufferSize, int* pBufferSize);
VYXS_API VyxStatus vyxsFFTInit_C_64fc(VyxsFFTSpec_C_64fc** ppFFTSpec, int order, int flag,
                                      VyxsAlgHint hint, Vyx8u* pSpec, Vyx8u* pSpecBuffer);
VYXS_API VyxStatus vyxsFFTGetSize_C_64f(int order, int flag, VyxsAlgHint hint, int* pSpecSize,
                                        int* pSpecBufferSize, int* pBufferSize);
VYXS_API VyxStatus vyxsFFTInit_C_64f(VyxsFFTSpec_C_64f** ppFFTSpec, int order, int flag,
                                     VyxsAlgHint hint, Vyx8u* pSpec, Vyx8u* pSpecBuffer);
VYXS_API VyxStatus vyxsFFTGetSize_R_64f(int order, int flag, VyxsAlgHint hint, int* pSpecSize,
                                        int* pSpecBufferSize, int* pBufferSize);
VYXS_API VyxStatus vyxsFFTInit_R_64f(VyxsFFTSpec_R_64f** ppFFTSpec, int order, int flag,
                                     VyxsAlgHint hint, Vyx8u* pSpec, Vyx8u* pSpecBuffer);

/* Complex transforms of N points: interleaved pairs, or split arrays in the order source real,
 * source imaginary, destination real, destination imaginary. */
VYXS_API VyxStatus vyxsFFTFwd_CToC_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst,
                                        const VyxsFFTSpec_C_32fc* pFFTSpec, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFFTFwd_CToC_32fc_I(Vyx32fc* pSrcDst, const VyxsFFTSpec_C_32fc* pFFTSpec,
                                          Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFFTInv_CToC_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst,
                                        const VyxsFFTSpec_C_32fc* pFFTSpec, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFFTInv_CToC_32fc_I(Vyx32fc* pSrcDst, const VyxsFFTSpec_C_32fc* pFFTSpec,
                                          Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFFTFwd_CToC_32f(const Vyx32f* pSrcRe, const Vyx32f* pSrcIm, Vyx32f* pDstRe,
                                       Vyx32f* pDstIm, const VyxsFFTSpec_C_32f* pFFTSpec,
                                       Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFFTFwd_CToC_32f_I(Vyx32f* pSrcDstRe, Vyx32f* pSrcDstIm,
                                         const VyxsFFTSpec_C_32f* pFFTSpec, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFFTInv_CToC_32f(const Vyx32f* pSrcRe, const Vyx32f* pSrcIm, Vyx32f* pDstRe,
                                       Vyx32f* pDstIm, const VyxsFFTSpec_C_32f* pFFTSpec,
                                       Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFFTInv_CToC_32f_I(Vyx32f* pSrcDstRe, Vyx32f* pSrcDstIm,
                                         const VyxsFFTSpec_C_32f* pFFTSpec, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFFTFwd_CToC_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst,
                                        const VyxsFFTSpec_C_64fc* pFFTSpec, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFFTFwd_CToC_64fc_I(Vyx64fc* pSrcDst, const VyxsFFTSpec_C_64fc* pFFTSpec,
                                          Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFFTInv_CToC_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst,
                                        const VyxsFFTSpec_C_64fc* pFFTSpec, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFFTInv_CToC_64fc_I(Vyx64fc* pSrcDst, const VyxsFFTSpec_C_64fc* pFFTSpec,
                                          Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFFTFwd_CToC_64f(const Vyx64f* pSrcRe, const Vyx64f* pSrcIm, Vyx64f* pDstRe,
                                       Vyx64f* pDstIm, const VyxsFFTSpec_C_64f* pFFTSpec,
                                       Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFFTFwd_CToC_64f_I(Vyx64f* pSrcDstRe, Vyx64f* pSrcDstIm,
                                         const VyxsFFTSpec_C_64f* pFFTSpec, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFFTInv_CToC_64f(const Vyx64f* pSrcRe, const Vyx64f* pSrcIm, Vyx64f* pDstRe,
                                       Vyx64f* pDstIm, const VyxsFFTSpec_C_64f* pFFTSpec,
                                       Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFFTInv_CToC_64f_I(Vyx64f* pSrcDstRe, Vyx64f* pSrcDstIm,
                                         const VyxsFFTSpec_C_64f* pFFTSpec, Vyx8u* pBuffer);

/* Real transforms: N samples to a packed spectrum (RToPerm, RToPack, RToCCS) and back (PermToR,
 * PackToR, CCSToR). The array of an in-place form holds the longer of the two (N + 2 elements
 * for CCS). The inverses read neither Im X[0] nor Im X[N/2] of a CCS spectrum. */
VYXS_API VyxStatus vyxsFFTFwd_RToCCS_32f(const Vyx32f* pSrc, Vyx32f* pDst,
                                         const VyxsFFTSpec_R_32f* pFFTSpec, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFFTFwd_RToCCS_32f_I(Vyx32f* pSrcDst, const VyxsFFTSpec_R_32f* pFFTSpec,
                                           Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFFTInv_CCSToR_32f(const Vyx32f* pSrc, Vyx32f* pDst,
                                         const VyxsFFTSpec_R_32f* pFFTSpec, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFFTInv_CCSToR_32f_I(Vyx32f* pSrcDst, const VyxsFFTSpec_R_32f* pFFTSpec,
                                           Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFFTFwd_RToPack_32f(const Vyx32f* pSrc, Vyx32f* pDst,
                                          const VyxsFFTSpec_R_32f* pFFTSpec, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFFTFwd_RToPack_32f_I(Vyx32f* pSrcDst, const VyxsFFTSpec_R_32f* pFFTSpec,
                                            Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFFTInv_PackToR_32f(const Vyx32f* pSrc, Vyx32f* pDst,
                                          const VyxsFFTSpec_R_32f* pFFTSpec, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFFTInv_PackToR_32f_I(Vyx32f* pSrcDst, const VyxsFFTSpec_R_32f* pFFTSpec,
                                            Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFFTFwd_RToPerm_32f(const Vyx32f* pSrc, Vyx32f* pDst,
                                          const VyxsFFTSpec_R_32f* pFFTSpec, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFFTFwd_RToPerm_32f_I(Vyx32f* pSrcDst, const VyxsFFTSpec_R_32f* pFFTSpec,
                                            Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFFTInv_PermToR_32f(const Vyx32f* pSrc, Vyx32f* pDst,
                                          const VyxsFFTSpec_R_32f* pFFTSpec, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFFTInv_PermToR_32f_I(Vyx32f* pSrcDst, const VyxsFFTSpec_R_32f* pFFTSpec,
                                            Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFFTFwd_RToCCS_64f(const Vyx64f* pSrc, Vyx64f* pDst,
                                         const VyxsFFTSpec_R_64f* pFFTSpec, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFFTFwd_RToCCS_64f_I(Vyx64f* pSrcDst, const VyxsFFTSpec_R_64f* pFFTSpec,
                                           Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFFTInv_CCSToR_64f(const Vyx64f* pSrc, Vyx64f* pDst,
                                         const VyxsFFTSpec_R_64f* pFFTSpec, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFFTInv_CCSToR_64f_I(Vyx64f* pSrcDst, const VyxsFFTSpec_R_64f* pFFTSpec,
                                           Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFFTFwd_RToPack_64f(const Vyx64f* pSrc, Vyx64f* pDst,
                                          const VyxsFFTSpec_R_64f* pFFTSpec, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFFTFwd_RToPack_64f_I(Vyx64f* pSrcDst, const VyxsFFTSpec_R_64f* pFFTSpec,
                                            Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFFTInv_PackToR_64f(const Vyx64f* pSrc, Vyx64f* pDst,
                                          const VyxsFFTSpec_R_64f* pFFTSpec, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFFTInv_PackToR_64f_I(Vyx64f* pSrcDst, const VyxsFFTSpec_R_64f* pFFTSpec,
                                            Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFFTFwd_RToPerm_64f(const Vyx64f* pSrc, Vyx64f* pDst,
                                          const VyxsFFTSpec_R_64f* pFFTSpec, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFFTFwd_RToPerm_64f_I(Vyx64f* pSrcDst, const VyxsFFTSpec_R_64f* pFFTSpec,
                                            Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFFTInv_PermToR_64f(const Vyx64f* pSrc, Vyx64f* pDst,
                                          const VyxsFFTSpec_R_64f* pFFTSpec, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFFTInv_PermToR_64f_I(Vyx64f* pSrcDst, const VyxsFFTSpec_R_64f* pFFTSpec,
                                            Vyx8u* pBuffer);

/* ---- DFT objects ----
 *
 * A DFT object transforms any length N from 1 up, with the types, layouts, directions, flags and
 * packed formats of the FFT objects. Lengths that are not powers of two go up to 134217727
 * (single precision) or 67108863 (double); a power of two passes whatever its size and is built
 * up to 2^27 (single) or 2^26 (double) points. The object lies at pSpec rounded up to 64 bytes;
 * Init hands no pointer back, and every call takes the same memory (or any pointer that rounds
 * up to the same address) and rounds it itself. Lengths above 50 points (75 in double
 * precision) that the mixed-radix road does not serve, those with a large prime factor, run as
 * a chirp-z convolution, whose partial sums reach past the result's magnitude: unscaled, inputs
 * near the largest finite value can give infinities or NaNs there in bins whose exact value is
 * finite, and inputs of a few times the smallest denormal can give zero bins, where the direct
 * and mixed-radix roads keep them. Those roads overflow later, but they do: a lone input whose
 * every exact bin is finite, the others 0, gives infinities or NaNs from 0.67 of the largest
 * value in interleaved data of lengths with a factor 9, from 0.54 with a factor 13, and near the
 * largest value at many lengths from 20 points in either layout; half the largest value stays
 * finite on every road.
 *
 * GetSize: a null output (vyxStsNullPointer), N below 1 or too long (vyxStsBadSize), a bad flag
 * (vyxStsBadTransformFlag); a length that cannot be built (a power of two above 2^27 single or
 * 2^26 double, and lengths whose object would reach 2^31 bytes: from 66796617 on the chirp-z
 * road and 134217601 on the mixed-radix road in single precision, 33390309 and 67108801 in
 * double, for example) gives vyxStsBadSize or vyxStsGeneralFailure with the sizes 64, 0 and 0.
 * Init: pSpec null (vyxStsNullPointer), a bad length (vyxStsBadSize), with nothing written;
 * then a length that GetSize refuses gives GetSize's status and writes nothing beyond pSpec +
 * 64, as the FFT Init at a refused order does (at pSpec 1 to 7 mod 64 nothing at all; such
 * memory must not be passed to a compute); then a bad flag gives vyxStsBadTransformFlag, after
 * the identifier and the descriptor have been written, the first 1120 bytes of the object at
 * most, within the size that GetSize reports for a valid flag; then the build: a null
 * initialisation buffer where the length needs one (vyxStsNullPointer), and the object then
 * refuses every compute with vyxStsWrongObject. Up to 16 points no buffer is needed. The computes
 * check as the FFT computes do; there are no in-place forms, but a source may be its destination
 * (which must then hold the longer layout: N + 2 elements of CCS for even N, N + 1 for odd N).
 *
 * Accuracy, as the relative RMS error on data of unit size, measured at every length up to 600
 * and at longer ones up to 4096: powers of two as the FFT objects; other lengths within 2
 * epsilon in single precision, 2.1 where the flag scales the result (which rounds it once more:
 * 2.05 epsilon at N = 474), and within 2.5 epsilon in double precision, scaled or not (split
 * data 2.2 unscaled, 2.4 scaled), but 2.7 at 3125 = 5^5 points and, split, 2.6 at
 * 2673 = 3^5 x 11 and 2.5 at 3159 = 3^5 x 13, odd lengths whose step 2 pi / N rounds far from
 * its exact value (as below), and for double-precision interleaved and real data at lengths
 * with a prime factor from 17 to 149, which reach about 140 epsilon (3.1e-14 at N = 206): their
 * radix tables take each root at the unreduced product of its indices. Measured at longer
 * lengths, from 4097 to 4194305 points, the error grows slowly: on the chirp-z road up to 2.8
 * epsilon in single precision and 3.1 in double at about a million points (1000003, a prime, and
 * 1022117 = 1009 x 1013); on the mixed-radix road up to 1.8 in single precision and 2.3 in double,
 * but for odd lengths in double precision whose step 2 pi / N rounds furthest from its exact
 * value (each root's angle is k times that step): 2.9 epsilon at 3^13 = 1594323, 3.0 at 3 x 7^6 =
 * 352947 and 3.6 at 7^7 = 823543. A forward transform then an inverse gives the input back within
 * 5.1 epsilon at these lengths. Split and interleaved data give the same bits at powers of two, at
 * the lengths that the mixed-radix road does not serve (those of the direct and the chirp-z
 * roads: primes from 17 on, and lengths with a large prime factor, such as 106 = 2 x 53 in single
 * precision), and at 25, 125, 375, 625, 390625 and 1953125 points. At the other lengths from 3
 * points on, the codelets' up to 15 points and the mixed-radix road's, their last bits differ,
 * in both precisions: at every such length up to 1100 points, and at 3, 6 and 12 points only in a
 * direction that the flag scales. */
typedef struct VyxsDFTSpec_C_32fc VyxsDFTSpec_C_32fc;
typedef struct VyxsDFTSpec_C_32f VyxsDFTSpec_C_32f;
typedef struct VyxsDFTSpec_R_32f VyxsDFTSpec_R_32f;
typedef struct VyxsDFTSpec_C_64fc VyxsDFTSpec_C_64fc;
typedef struct VyxsDFTSpec_C_64f VyxsDFTSpec_C_64f;
typedef struct VyxsDFTSpec_R_64f VyxsDFTSpec_R_64f;

VYXS_API VyxStatus vyxsDFTGetSize_C_32fc(int length, int flag, VyxsAlgHint hint, int* pSpecSize,
                                         int* pSpecBufferSize, int* pBufferSize);
VYXS_API VyxStatus vyxsDFTInit_C_32fc(int length, int flag, VyxsAlgHint hint, Vyx8u* pSpec,
                                      Vyx8u* pSpecBuffer);
VYXS_API VyxStatus vyxsDFTGetSize_C_32f(int length, int flag, VyxsAlgHint hint, int* pSpecSize,
                                        int* pSpecBufferSize, int* pBufferSize);
VYXS_API VyxStatus vyxsDFTInit_C_32f(int length, int flag, VyxsAlgHint hint, Vyx8u* pSpec,
                                     Vyx8u* pSpecBuffer);
VYXS_API VyxStatus vyxsDFTGetSize_R_32f(int length, int flag, VyxsAlgHint hint, int* pSpecSize,
                                        int* pSpecBufferSize, int* pBufferSize);
VYXS_API VyxStatus vyxsDFTInit_R_32f(int length, int flag, VyxsAlgHint hint, Vyx8u* pSpec,
                                     Vyx8u* pSpecBuffer);
VYXS_API VyxStatus vyxsDFTGetSize_C_64fc(int length, int flag, VyxsAlgHint hint, int* pSpecSize,
                                         int* pSpecBufferSize, int* pBufferSize);
VYXS_API VyxStatus vyxsDFTInit_C_64fc(int length, int flag, VyxsAlgHint hint, Vyx8u* pSpec,
                                      Vyx8u* pSpecBuffer);
VYXS_API VyxStatus vyxsDFTGetSize_C_64f(int length, int flag, VyxsAlgHint hint, int* pSpecSize,
                                        int* pSpecBufferSize, int* pBufferSize);
VYXS_API VyxStatus vyxsDFTInit_C_64f(int length, int flag, VyxsAlgHint hint, Vyx8u* pSpec,
                                     Vyx8u* pSpecBuffer);
VYXS_API VyxStatus vyxsDFTGetSize_R_64f(int length, int flag, VyxsAlgHint hint, int* pSpecSize,
                                        int* pSpecBufferSize, int* pBufferSize);
VYXS_API VyxStatus vyxsDFTInit_R_64f(int length, int flag, VyxsAlgHint hint, Vyx8u* pSpec,
                                     Vyx8u* pSpecBuffer);
VYXS_API VyxStatus vyxsDFTFwd_CToC_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst,
                                        const VyxsDFTSpec_C_32fc* pDFTSpec, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsDFTInv_CToC_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst,
                                        const VyxsDFTSpec_C_32fc* pDFTSpec, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsDFTFwd_CToC_32f(const Vyx32f* pSrcRe, const Vyx32f* pSrcIm, Vyx32f* pDstRe,
                                       Vyx32f* pDstIm, const VyxsDFTSpec_C_32f* pDFTSpec,
                                       Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsDFTInv_CToC_32f(const Vyx32f* pSrcRe, const Vyx32f* pSrcIm, Vyx32f* pDstRe,
                                       Vyx32f* pDstIm, const VyxsDFTSpec_C_32f* pDFTSpec,
                                       Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsDFTFwd_RToCCS_32f(const Vyx32f* pSrc, Vyx32f* pDst,
                                         const VyxsDFTSpec_R_32f* pDFTSpec, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsDFTFwd_RToPack_32f(const Vyx32f* pSrc, Vyx32f* pDst,
                                          const VyxsDFTSpec_R_32f* pDFTSpec, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsDFTFwd_RToPerm_32f(const Vyx32f* pSrc, Vyx32f* pDst,
                                          const VyxsDFTSpec_R_32f* pDFTSpec, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsDFTInv_CCSToR_32f(const Vyx32f* pSrc, Vyx32f* pDst,
                                         const VyxsDFTSpec_R_32f* pDFTSpec, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsDFTInv_PackToR_32f(const Vyx32f* pSrc, Vyx32f* pDst,
                                          const VyxsDFTSpec_R_32f* pDFTSpec, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsDFTInv_PermToR_32f(const Vyx32f* pSrc, Vyx32f* pDst,
                                          const VyxsDFTSpec_R_32f* pDFTSpec, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsDFTFwd_CToC_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst,
                                        const VyxsDFTSpec_C_64fc* pDFTSpec, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsDFTInv_CToC_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst,
                                        const VyxsDFTSpec_C_64fc* pDFTSpec, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsDFTFwd_CToC_64f(const Vyx64f* pSrcRe, const Vyx64f* pSrcIm, Vyx64f* pDstRe,
                                       Vyx64f* pDstIm, const VyxsDFTSpec_C_64f* pDFTSpec,
                                       Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsDFTInv_CToC_64f(const Vyx64f* pSrcRe, const Vyx64f* pSrcIm, Vyx64f* pDstRe,
                                       Vyx64f* pDstIm, const VyxsDFTSpec_C_64f* pDFTSpec,
                                       Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsDFTFwd_RToCCS_64f(const Vyx64f* pSrc, Vyx64f* pDst,
                                         const VyxsDFTSpec_R_64f* pDFTSpec, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsDFTFwd_RToPack_64f(const Vyx64f* pSrc, Vyx64f* pDst,
                                          const VyxsDFTSpec_R_64f* pDFTSpec, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsDFTFwd_RToPerm_64f(const Vyx64f* pSrc, Vyx64f* pDst,
                                          const VyxsDFTSpec_R_64f* pDFTSpec, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsDFTInv_CCSToR_64f(const Vyx64f* pSrc, Vyx64f* pDst,
                                         const VyxsDFTSpec_R_64f* pDFTSpec, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsDFTInv_PackToR_64f(const Vyx64f* pSrc, Vyx64f* pDst,
                                          const VyxsDFTSpec_R_64f* pDFTSpec, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsDFTInv_PermToR_64f(const Vyx64f* pSrc, Vyx64f* pDst,
                                          const VyxsDFTSpec_R_64f* pDFTSpec, Vyx8u* pBuffer);

/* ---- Half-precision transforms ----
 *
 * The complex FFT of N = 2^order points and the complex DFT of any length N on interleaved
 * half-precision data (Vyx16fc), with the directions and flags of the single-precision objects.
 * Each call takes one of two roads, chosen by whether the processor has AVX-512 half-precision
 * arithmetic (the portable build always answers yes):
 *   native: FFT orders 2 to 12, and the 53 DFT lengths 12, 24, 36, 48, 60, 72, 96, 108, 120,
 *     144, 180, 192, 216, 240, 288, 300, 324, 360, 384, 432, 480, 540, 576, 600, 648, 720, 768,
 *     864, 900, 960, 972, 1080, 1152, 1200, 1296, 1440, 1500, 1536, 1620, 1728, 1800, 1920,
 *     1944, 2160, 2304, 2400, 2592, 2700, 2880, 2916, 3000, 3072 and 3240, run in half
 *     precision throughout (relative RMS error about 1e-3 on data of unit size). Scaling is one
 *     half-precision multiply per value: of the input for FFT orders 2 to 7, of the output
 *     elsewhere, so a transform whose unscaled result exceeds 65504 gives infinities there.
 *     No work or initialisation buffer is needed.
 *   single precision: every other order and length, and every call on a processor without
 *     the feature: the data is widened, transformed by an embedded single-precision object
 *     (which scales) and rounded back to nearest even.
 *
 * FFT GetSize (order, flag, hint, spec, initialisation buffer, work buffer sizes): a null output
 * (vyxStsNullPointer), an order above 30 or negative (vyxStsBadTransformOrder), a bad flag
 * (vyxStsBadTransformFlag); native orders report 136, 0 and 0; otherwise the single-precision
 * sizes plus 24 and 8 N, and the single-precision query's failure as it stands (orders 29 and 30
 * give vyxStsBadTransformOrder there); sizes that would reach 2^31 bytes give vyxStsBadSize.
 * Nothing is written on failure. FFT Init: ppFFTSpec or pSpec null, the order, the flag, as in
 * GetSize; then it switches the calling thread to flush-to-zero and denormals-are-zero and
 * leaves them on, whatever follows; then an order that GetSize refuses gives GetSize's status
 * with nothing written into pSpec; then it builds the object (the single-precision Init's
 * failure is returned as it stands) and stores its address through ppFFTSpec.
 *
 * DFT GetSize: a null output (vyxStsNullPointer), a length below 1 (vyxStsBadSize); a native
 * length reports 48, 0 and 0 whatever the flag; otherwise the single-precision query with its
 * statuses, plus 48 and 16 N, and vyxStsBadSize for sizes that would reach 2^31 bytes
 * (from 89478401 on the mixed-radix road); no size is written on failure. DFT Init: pSpec null, a
 * length below 1, a bad flag, then a length that GetSize refuses (its status), all with nothing
 * written into pSpec; then the build, whose single-precision failure is returned; the object is
 * pSpec itself. The thread's floating-point modes are not touched.
 *
 * The computes (pSrc, pDst, object, pBuffer): the object null (vyxStsNullPointer), an object
 * of another kind or not built (vyxStsWrongObject), a null pSrc or pDst (vyxStsNullPointer),
 * then on the single-precision road a null pBuffer (vyxStsNullPointer); a failure of the
 * single-precision transform is returned after its result was converted into pDst. pSrc may
 * equal pDst. Objects are read only, so one serves any number of threads at once. On the
 * single-precision road, unlike the single-precision objects' buffers, pBuffer must lie at a
 * multiple of 4 bytes (as the library's allocators give): the widened data is an array of
 * Vyx32fc after the embedded object's work area, and the reported sizes hold no room to move
 * it to one (at orders that need no single-precision work area, none at all).
 *
 * The direct forms compute the unscaled transform without an object for the 53 native lengths
 * and the powers of two 4 to 4096; any other length gives vyxStsBadSize (after the pointer
 * test). Without the feature they sum the N^2 terms in single precision and round each output
 * to half once; pSrc may equal pDst. */
typedef struct VyxsFFTSpec_C_16fc VyxsFFTSpec_C_16fc;
typedef struct VyxsDFTSpec_C_16fc VyxsDFTSpec_C_16fc;

VYXS_API VyxStatus vyxsFFTGetSize_C_16fc(int order, int flag, VyxsAlgHint hint, int* pSpecSize,
                                         int* pSpecBufferSize, int* pBufferSize);
VYXS_API VyxStatus vyxsFFTInit_C_16fc(VyxsFFTSpec_C_16fc** ppFFTSpec, int order, int flag,
                                      VyxsAlgHint hint, Vyx8u* pSpec, Vyx8u* pSpecBuffer);
VYXS_API VyxStatus vyxsFFTFwd_CToC_16fc(const Vyx16fc* pSrc, Vyx16fc* pDst,
                                        const VyxsFFTSpec_C_16fc* pFFTSpec, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFFTInv_CToC_16fc(const Vyx16fc* pSrc, Vyx16fc* pDst,
                                        const VyxsFFTSpec_C_16fc* pFFTSpec, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsDFTGetSize_C_16fc(int length, int flag, VyxsAlgHint hint, int* pSpecSize,
                                         int* pSpecBufferSize, int* pBufferSize);
VYXS_API VyxStatus vyxsDFTInit_C_16fc(int length, int flag, VyxsAlgHint hint, Vyx8u* pSpec,
                                      Vyx8u* pMemInit);
VYXS_API VyxStatus vyxsDFTFwd_CToC_16fc(const Vyx16fc* pSrc, Vyx16fc* pDst,
                                        const VyxsDFTSpec_C_16fc* pDFTSpec, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsDFTInv_CToC_16fc(const Vyx16fc* pSrc, Vyx16fc* pDst,
                                        const VyxsDFTSpec_C_16fc* pDFTSpec, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsDFTFwd_Direct_CToC_16fc(const Vyx16fc* pSrc, Vyx16fc* pDst, int length);
VYXS_API VyxStatus vyxsDFTInv_Direct_CToC_16fc(const Vyx16fc* pSrc, Vyx16fc* pDst, int length);

/* ---- Packed real spectra ----
 *
 * The spectrum X of N real samples is conjugate-symmetric (X[N - k] = conj X[k]); the real
 * transforms keep bins 0 to N/2 in one of three layouts of real elements:
 *   Perm  N elements: X[0], X[N/2], Re X[1], Im X[1], Re X[2], ..., Im X[N/2 - 1]
 *         (odd N: X[0], Re X[1], Im X[1], ..., Im X[(N - 1)/2]);
 *   Pack  N elements: X[0], Re X[1], Im X[1], ..., Im X[N/2 - 1], X[N/2] (odd N: as Perm);
 *   CCS   N + 2 elements (odd N: N + 1): bins 0 to N/2 as (Re, Im) pairs, with +0.0 as the
 *         imaginary parts of X[0] and X[N/2]; readers ignore those two elements.
 * For N = 1 Perm and Pack hold X[0]; for N = 2, X[0] and X[1]. */

/* Bin-by-bin products of two spectra of length len (each array holds len elements):
 * pDst = pSrc1 x pSrc2 (MulPack, MulPerm), pSrcDst = pSrcDst x pSrc (their _I forms), and
 * pSrcDst = pSrc x conj(pSrcDst) (MulPackConj: the in-out operand is conjugated). Bins 0 and N/2
 * are real products. An operand may be the destination, and all arrays may be one.
 * MulPerm rounds every product and every sum; MulPack and MulPackConj may fuse one product
 * with the sum, so their last bit may differ. vyxStsNullPointer, then vyxStsBadSize for
 * len < 1. */
VYXS_API VyxStatus vyxsMulPack_32f(const Vyx32f* pSrc1, const Vyx32f* pSrc2, Vyx32f* pDst, int len);
VYXS_API VyxStatus vyxsMulPack_32f_I(const Vyx32f* pSrc, Vyx32f* pSrcDst, int len);
VYXS_API VyxStatus vyxsMulPack_64f(const Vyx64f* pSrc1, const Vyx64f* pSrc2, Vyx64f* pDst, int len);
VYXS_API VyxStatus vyxsMulPack_64f_I(const Vyx64f* pSrc, Vyx64f* pSrcDst, int len);
VYXS_API VyxStatus vyxsMulPackConj_32f_I(const Vyx32f* pSrc, Vyx32f* pSrcDst, int len);
VYXS_API VyxStatus vyxsMulPackConj_64f_I(const Vyx64f* pSrc, Vyx64f* pSrcDst, int len);
VYXS_API VyxStatus vyxsMulPerm_32f(const Vyx32f* pSrc1, const Vyx32f* pSrc2, Vyx32f* pDst, int len);
VYXS_API VyxStatus vyxsMulPerm_32f_I(const Vyx32f* pSrc, Vyx32f* pSrcDst, int len);
VYXS_API VyxStatus vyxsMulPerm_64f(const Vyx64f* pSrc1, const Vyx64f* pSrc2, Vyx64f* pDst, int len);
VYXS_API VyxStatus vyxsMulPerm_64f_I(const Vyx64f* pSrc, Vyx64f* pSrcDst, int len);

/* The full spectrum of lenDst = N complex bins from a packed one: slots 0 to N/2 from the
 * packed bins, slot N - k = conj(slot k) above (the imaginary sign bit toggled). Pack and Perm
 * write +0.0 as the imaginary parts of bins 0 and N/2; CCS copies the stored ones. The in-place
 * forms read the packed spectrum from the start of pSrcDst, which has room for N complex
 * values. vyxStsNullPointer, then vyxStsBadSize for lenDst < 1 (the _L forms too). */
VYXS_API VyxStatus vyxsConjPack_32fc(const Vyx32f* pSrc, Vyx32fc* pDst, int lenDst);
VYXS_API VyxStatus vyxsConjPack_32fc_I(Vyx32fc* pSrcDst, int lenDst);
VYXS_API VyxStatus vyxsConjPack_32fc_L(const Vyx32f* pSrc, Vyx32fc* pDst, VyxLen64 lenDst);
VYXS_API VyxStatus vyxsConjPack_32fc_I_L(Vyx32fc* pSrcDst, VyxLen64 lenDst);
VYXS_API VyxStatus vyxsConjPack_64fc(const Vyx64f* pSrc, Vyx64fc* pDst, int lenDst);
VYXS_API VyxStatus vyxsConjPack_64fc_I(Vyx64fc* pSrcDst, int lenDst);
VYXS_API VyxStatus vyxsConjPack_64fc_L(const Vyx64f* pSrc, Vyx64fc* pDst, VyxLen64 lenDst);
VYXS_API VyxStatus vyxsConjPack_64fc_I_L(Vyx64fc* pSrcDst, VyxLen64 lenDst);
VYXS_API VyxStatus vyxsConjPerm_32fc(const Vyx32f* pSrc, Vyx32fc* pDst, int lenDst);
VYXS_API VyxStatus vyxsConjPerm_32fc_I(Vyx32fc* pSrcDst, int lenDst);
VYXS_API VyxStatus vyxsConjPerm_64fc(const Vyx64f* pSrc, Vyx64fc* pDst, int lenDst);
VYXS_API VyxStatus vyxsConjPerm_64fc_I(Vyx64fc* pSrcDst, int lenDst);
VYXS_API VyxStatus vyxsConjCcs_32fc(const Vyx32f* pSrc, Vyx32fc* pDst, int lenDst);
VYXS_API VyxStatus vyxsConjCcs_32fc_I(Vyx32fc* pSrcDst, int lenDst);
VYXS_API VyxStatus vyxsConjCcs_32fc_L(const Vyx32f* pSrc, Vyx32fc* pDst, VyxLen64 lenDst);
VYXS_API VyxStatus vyxsConjCcs_32fc_I_L(Vyx32fc* pSrcDst, VyxLen64 lenDst);
VYXS_API VyxStatus vyxsConjCcs_64fc(const Vyx64f* pSrc, Vyx64fc* pDst, int lenDst);
VYXS_API VyxStatus vyxsConjCcs_64fc_I(Vyx64fc* pSrcDst, int lenDst);
VYXS_API VyxStatus vyxsConjCcs_64fc_L(const Vyx64f* pSrc, Vyx64fc* pDst, VyxLen64 lenDst);
VYXS_API VyxStatus vyxsConjCcs_64fc_I_L(Vyx64fc* pSrcDst, VyxLen64 lenDst);

#ifdef __cplusplus
}
#endif

#endif /* VYXS_TRANSFORM_H */
