/* vyxs: signal generators and window functions: tones, triangles, ramps, the Jaehne test
 * signal, uniform and Gaussian random sequences, and the Bartlett, Blackman, Hamming, Hann and
 * Kaiser windows. */
#ifndef VYXS_GEN_H
#define VYXS_GEN_H

#include "vyxs/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Tone ----
 * pDst[n] = magn cos(2 pi rFreq n + phase), and for complex types magn sin(...) in the imaginary
 * part; *pPhase is read as the phase and overwritten with that of sample len, reduced into
 * [0, 2pi), so that the next call continues the tone. Checks, in this order: a null pPhase
 * vyxStsNullPointer, magn <= 0 or NaN vyxStsToneMagnitudeNotPositive, rFreq outside [0, 0.5) (real
 * types) or [0, 1) (complex types) or NaN vyxStsToneFreqOutOfRange, *pPhase outside [0, 2pi) or NaN
 * vyxStsTonePhaseOutOfRange, a null pDst vyxStsNullPointer, len < 1 vyxStsBadSize; neither pDst nor
 * *pPhase is written then. Only the hint vyxHintFast differs: it restarts the recurrence from fresh
 * values every 1024 samples (2048 for 64f and 64fc) and runs most of each block in single precision
 * for the 16-bit and 32-bit types. 16-bit samples saturate and round half away from zero, but those
 * of the single precision part of a fast block (past its first 16 samples, 8 for 16sc) round in the
 * current rounding mode. Over long tones the whole-length recurrence is the more accurate for the
 * 16-bit and 32-bit types (10^6 samples within 1 unit of the exact tone, and 3e-7 magn, at rFreq
 * 1e-4, 0.01 and 0.3), but where its step holds the frequency in few bits, near rFreq 0 (2cos(w)
 * near 2), near 0.25 for the real types (2cos(2w) near -2) and near 0.5 for the complex ones, its
 * drift grows: measured over 10^6 samples, 4.7e-5 magn for 32f and 2 units for 16s at rFreq 2e-7,
 * 6e-7 magn for 32f at 0.250003, 1.1e-4 magn for 32fc at 0.5, and for 64f 3.4e-5 magn at rFreq
 * 1.4e-7 and 7e-7 at 0.250003. The fast hint's single precision continuation grows its roundings
 * by about 1/|sin(8 w)| (1/|sin(4 w)| for the complex types, w = 2pi rFreq) within a block: just
 * beside rFreq k/16 (k/8 for 16sc and 32fc) it reaches 102 units for 16sc, 27 for 16s, 3.1e-3
 * magn for 32fc and 8e-4 for 32f, measured at 1.6e-5 to 1.7e-5 from a multiple. The fast hint is
 * the more accurate for 64f and 64fc between rFreq 1e-4 and 0.3: its blocks restart from the phase
 * and stay within 1e-9 magn over 10^6 samples, while the one long recurrence drifts linearly with
 * the length, to 6.6e-8 magn after 10^6 samples at rFreq 1e-4 or 0.4999 and 6.6e-7 after 10^7.
 * Near rFreq 0.5 (and 1 for 64fc) the fast hint loses that lead: a block's first two angles are
 * rounded apart at the block's distance from the start, and 10^6 samples at rFreq 0.4999 end
 * 3.6e-7 magn off. */
VYXS_API VyxStatus vyxsTone_16s(Vyx16s* pDst, int len, Vyx16s magn, Vyx32f rFreq, Vyx32f* pPhase,
                                VyxsAlgHint hint);
VYXS_API VyxStatus vyxsTone_16sc(Vyx16sc* pDst, int len, Vyx16s magn, Vyx32f rFreq, Vyx32f* pPhase,
                                 VyxsAlgHint hint);
VYXS_API VyxStatus vyxsTone_32f(Vyx32f* pDst, int len, Vyx32f magn, Vyx32f rFreq, Vyx32f* pPhase,
                                VyxsAlgHint hint);
VYXS_API VyxStatus vyxsTone_32fc(Vyx32fc* pDst, int len, Vyx32f magn, Vyx32f rFreq, Vyx32f* pPhase,
                                 VyxsAlgHint hint);
VYXS_API VyxStatus vyxsTone_64f(Vyx64f* pDst, int len, Vyx64f magn, Vyx64f rFreq, Vyx64f* pPhase,
                                VyxsAlgHint hint);
VYXS_API VyxStatus vyxsTone_64fc(Vyx64fc* pDst, int len, Vyx64f magn, Vyx64f rFreq, Vyx64f* pPhase,
                                 VyxsAlgHint hint);

/* ---- Triangle ----
 * A triangle wave of period 1/rFreq samples: +magn at phase 0, -magn at phase pi + asym, +magn
 * again at 2pi; complex types carry in the imaginary part the same wave taken at phase
 * + (3pi + asym)/2, which at asym 0 trails the real part by a quarter period, as a sine does a
 * cosine. *pPhase is read as the starting phase and overwritten with that of sample len,
 * reduced into [0, 2pi). Checks, in this order: a null pPhase vyxStsNullPointer, magn <= 0
 * or NaN vyxStsTriangleMagnitudeNotPositive, rFreq outside [0, 0.5) or NaN
 * vyxStsTriangleFreqOutOfRange, asym outside [-pi, pi) or NaN vyxStsTriangleAsymOutOfRange,
 * *pPhase outside [0, 2pi) or NaN vyxStsTrianglePhaseOutOfRange, a null pDst
 * vyxStsNullPointer, len < 1 vyxStsBadSize; neither pDst nor *pPhase is written then. asym -pi
 * (reachable in double only) gives the rising sawtooth. 16-bit samples round half away from
 * zero. */
VYXS_API VyxStatus vyxsTriangle_16s(Vyx16s* pDst, int len, Vyx16s magn, Vyx32f rFreq, Vyx32f asym,
                                    Vyx32f* pPhase);
VYXS_API VyxStatus vyxsTriangle_16sc(Vyx16sc* pDst, int len, Vyx16s magn, Vyx32f rFreq, Vyx32f asym,
                                     Vyx32f* pPhase);
VYXS_API VyxStatus vyxsTriangle_32f(Vyx32f* pDst, int len, Vyx32f magn, Vyx32f rFreq, Vyx32f asym,
                                    Vyx32f* pPhase);
VYXS_API VyxStatus vyxsTriangle_32fc(Vyx32fc* pDst, int len, Vyx32f magn, Vyx32f rFreq, Vyx32f asym,
                                     Vyx32f* pPhase);
VYXS_API VyxStatus vyxsTriangle_64f(Vyx64f* pDst, int len, Vyx64f magn, Vyx64f rFreq, Vyx64f asym,
                                    Vyx64f* pPhase);
VYXS_API VyxStatus vyxsTriangle_64fc(Vyx64fc* pDst, int len, Vyx64f magn, Vyx64f rFreq, Vyx64f asym,
                                     Vyx64f* pPhase);

/* ---- Ramps and the Jaehne test signal ----
 * VectorSlope: pDst[i] = offset + slope * i. The integer forms compute each element in double,
 * round it in the current rounding mode and saturate; a slope of exactly 0 fills the offset rounded
 * half away from zero; vyxsVectorSlope_32u leaves no invalid-operation flag behind. The 32f and 64f
 * ramps are running sums and drift from the exact line by their rounding, most where the offset is
 * large beside slope i: measured, 32f by 1.4e-3 of |offset| + |slope| i after 10^6 elements
 * (offset -1e6, slope 0.1; 4e-4 from offset 0) and 1.3e-2 after 10^7 (offset 3.3e7, slope 0.1),
 * 64f by 3.5e-11 after 10^7.
 * VectorJaehne: pDst[i] = magn sin(pi i^2 / (2 len)), plus magn for the unsigned types, rounded to
 * nearest and saturated; magn < 0 gives vyxStsNegativeMagnitude (16s, 32s, 32f, 64f; -0 and NaN
 * pass). 8u, 16u, 16s and 32f form the sine's argument in single precision, as (float(i)
 * float(i)) c with c = pi/2 / len, in the caller's rounding mode: two roundings, each of at most
 * 2^-24 of an argument below pi len / 2, up to len 4096, where i i is exact, and three beyond.
 * Their results lie within 0.5 + 1.9e-7 magn len units of the exact value up to len 4096, and
 * within 0.5 + 2.9e-7 magn len units beyond (16s at magn 10000 and len 4000 3.9 units off; 32f
 * within 1.9e-7 and 2.9e-7 magn len), twice that under the directed rounding modes; 32s and 64f
 * form it in double (32s at magn INT_MAX and len 10^6 within 1.1 units, 64f within 3e-10 magn). A
 * null pDst gives vyxStsNullPointer, then len < 1 vyxStsBadSize. */
VYXS_API VyxStatus vyxsVectorSlope_8u(Vyx8u* pDst, int len, Vyx32f offset, Vyx32f slope);
VYXS_API VyxStatus vyxsVectorSlope_16u(Vyx16u* pDst, int len, Vyx32f offset, Vyx32f slope);
VYXS_API VyxStatus vyxsVectorSlope_16s(Vyx16s* pDst, int len, Vyx32f offset, Vyx32f slope);
VYXS_API VyxStatus vyxsVectorSlope_32u(Vyx32u* pDst, int len, Vyx64f offset, Vyx64f slope);
VYXS_API VyxStatus vyxsVectorSlope_32s(Vyx32s* pDst, int len, Vyx64f offset, Vyx64f slope);
VYXS_API VyxStatus vyxsVectorSlope_32f(Vyx32f* pDst, int len, Vyx32f offset, Vyx32f slope);
VYXS_API VyxStatus vyxsVectorSlope_64f(Vyx64f* pDst, int len, Vyx64f offset, Vyx64f slope);
VYXS_API VyxStatus vyxsVectorJaehne_8u(Vyx8u* pDst, int len, Vyx8u magn);
VYXS_API VyxStatus vyxsVectorJaehne_16u(Vyx16u* pDst, int len, Vyx16u magn);
VYXS_API VyxStatus vyxsVectorJaehne_16s(Vyx16s* pDst, int len, Vyx16s magn);
VYXS_API VyxStatus vyxsVectorJaehne_32s(Vyx32s* pDst, int len, Vyx32s magn);
VYXS_API VyxStatus vyxsVectorJaehne_32f(Vyx32f* pDst, int len, Vyx32f magn);
VYXS_API VyxStatus vyxsVectorJaehne_64f(Vyx64f* pDst, int len, Vyx64f magn);

/* ---- Uniform and Gaussian random sequences ----
 * A state lies at the caller's pointer (no alignment, no slack) in the bytes its size query
 * reports: 56 for the uniform 8u, 16s and 32f states, 80 for the uniform 64f and Gaussian 64f
 * states, 64 for the Gaussian 8u and 16s states, 72 for the Gaussian 32f state. It holds no
 * pointers: a byte copy continues the same sequence independently. Init seeds it (any bounds,
 * means and deviations are accepted); every call continues the sequence, and the uniform values
 * do not depend on how they are split into calls. Generation: a null pDst or pState gives
 * vyxStsNullPointer, len < 1 vyxStsBadSize, a state of another kind vyxStsWrongObject; nothing
 * is written then. Uniform values are mid + scale w, w the generator's signed word, mid =
 * (low + high) / 2 and scale = (high - low) 2^-32 (2^-64 for 64f) each rounded once (32f forms
 * the sum and the difference in single precision). Integer values lie between low and high
 * inclusive; they are rounded in the current rounding mode, so that to nearest the two bounds come
 * out about half as often as the values between them; in a directed mode every value between
 * them comes out as often, and a bound only where the rounding moves values onto it (toward
 * zero neither bound of [-5, 5], downward only the lower one). Floating-point values lie between
 * the bounds too: where the roundings of mid and scale carry a value past a bound, by up to one
 * unit in the last place of the larger bound, the value is that bound (32f bounds 1 and
 * 1.00000012 give 1 for every value: the quarter that the rounded steps put at 0.99999994 is
 * raised to the bound, and the rest lie within half a unit of mid, which rounds to 1; bounds far
 * apart in magnitude, 225 and 9.2e13, give 225 where the steps would reach 0, at one word in
 * 2^32). Gaussian values are mean + stdDev * N(0, 1) from the polar method; the 8u and 16s ones
 * saturate. The polar method makes its values in pairs, and the 64f ones depend on the split in
 * their last bits: a call that starts on the second value of a pair gives it a few units in the
 * last place off the one-call sequence (8.9e-16 at stdDev 1.7). */
typedef struct VyxsRandUniformState_8u VyxsRandUniformState_8u;
typedef struct VyxsRandUniformState_16s VyxsRandUniformState_16s;
typedef struct VyxsRandUniformState_32f VyxsRandUniformState_32f;
typedef struct VyxsRandUniformState_64f VyxsRandUniformState_64f;
typedef struct VyxsRandGaussState_8u VyxsRandGaussState_8u;
typedef struct VyxsRandGaussState_16s VyxsRandGaussState_16s;
typedef struct VyxsRandGaussState_32f VyxsRandGaussState_32f;
typedef struct VyxsRandGaussState_64f VyxsRandGaussState_64f;

VYXS_API VyxStatus vyxsRandUniformGetSize_8u(int* pSize);
VYXS_API VyxStatus vyxsRandUniformGetSize_16s(int* pSize);
VYXS_API VyxStatus vyxsRandUniformGetSize_32f(int* pSize);
VYXS_API VyxStatus vyxsRandUniformGetSize_64f(int* pSize);
VYXS_API VyxStatus vyxsRandGaussGetSize_8u(int* pSize);
VYXS_API VyxStatus vyxsRandGaussGetSize_16s(int* pSize);
VYXS_API VyxStatus vyxsRandGaussGetSize_32f(int* pSize);
VYXS_API VyxStatus vyxsRandGaussGetSize_64f(int* pSize);
VYXS_API VyxStatus vyxsRandUniformInit_8u(VyxsRandUniformState_8u* pState, Vyx8u low, Vyx8u high,
                                          unsigned int seed);
VYXS_API VyxStatus vyxsRandUniformInit_16s(VyxsRandUniformState_16s* pState, Vyx16s low,
                                           Vyx16s high, unsigned int seed);
VYXS_API VyxStatus vyxsRandUniformInit_32f(VyxsRandUniformState_32f* pState, Vyx32f low,
                                           Vyx32f high, unsigned int seed);
VYXS_API VyxStatus vyxsRandUniformInit_64f(VyxsRandUniformState_64f* pState, Vyx64f low,
                                           Vyx64f high, unsigned int seed);
VYXS_API VyxStatus vyxsRandGaussInit_8u(VyxsRandGaussState_8u* pState, Vyx8u mean, Vyx8u stdDev,
                                        unsigned int seed);
VYXS_API VyxStatus vyxsRandGaussInit_16s(VyxsRandGaussState_16s* pState, Vyx16s mean, Vyx16s stdDev,
                                         unsigned int seed);
VYXS_API VyxStatus vyxsRandGaussInit_32f(VyxsRandGaussState_32f* pState, Vyx32f mean, Vyx32f stdDev,
                                         unsigned int seed);
VYXS_API VyxStatus vyxsRandGaussInit_64f(VyxsRandGaussState_64f* pState, Vyx64f mean, Vyx64f stdDev,
                                         unsigned int seed);
VYXS_API VyxStatus vyxsRandUniform_8u(Vyx8u* pDst, int len, VyxsRandUniformState_8u* pState);
VYXS_API VyxStatus vyxsRandUniform_16s(Vyx16s* pDst, int len, VyxsRandUniformState_16s* pState);
VYXS_API VyxStatus vyxsRandUniform_32f(Vyx32f* pDst, int len, VyxsRandUniformState_32f* pState);
VYXS_API VyxStatus vyxsRandUniform_64f(Vyx64f* pDst, int len, VyxsRandUniformState_64f* pState);
VYXS_API VyxStatus vyxsRandGauss_8u(Vyx8u* pDst, int len, VyxsRandGaussState_8u* pState);
VYXS_API VyxStatus vyxsRandGauss_16s(Vyx16s* pDst, int len, VyxsRandGaussState_16s* pState);
VYXS_API VyxStatus vyxsRandGauss_32f(Vyx32f* pDst, int len, VyxsRandGaussState_32f* pState);
VYXS_API VyxStatus vyxsRandGauss_64f(Vyx64f* pDst, int len, VyxsRandGaussState_64f* pState);

/* ---- Windows ----
 * Each window multiplies the vector by a symmetric taper of its own length: pDst[n] =
 * w[n] * pSrc[n], or in place; both parts of a complex element take the same weight, and
 * element n and its mirror len-1-n the identical one. The middle element of an odd len keeps
 * its value, but in the Kaiser forms 16s and 16s_I at len mod 8 of 5 or 7, and 16sc_I and
 * 32fc_I at len mod 4 of 3 from 7 on: these multiply it by the computed centre weight, 1 up to
 * rounding (32fc_I at len 31 turns 3+1i into 3.0000005+1.0000001i at alpha 0.05 and into
 * 2.9999995+0.99999988i at 0.5). pSrc may equal pDst. 16-bit samples are multiplied in single
 * precision, rounded in the current rounding mode and saturated. A null pointer gives
 * vyxStsNullPointer, then len < 3 vyxStsBadSize (the exceptions are told below); nothing is
 * written on an error.
 *
 * The weights come from recurrences and running sums, whose rounding grows with len. Measured
 * at len 10^6 against the exact weights: Hann and Hamming within 2.4e-7 in 64f (8.8e-7 in 64fc)
 * and 2.7e-7 in 32f (1.9e-6 in 32fc), BlackmanStd and BlackmanOpt within 3.7e-7 in double and
 * 3e-6 in single precision (Blackman at alpha 5: 2.9e-6 and 2.4e-5); the 16-bit Bartlett forms,
 * whose weights are sums in single precision, 23 units off on samples of 16384, and the 16-bit
 * cosine windows 3 units (16 for Blackman at alpha 5). The 16-bit cosine windows peak at shorter
 * lengths, near 5 * 10^4 (16sc) and 10^5 (16s), where the single precision cosine of their step
 * rounds to 1: 3.4 units for Hann and BlackmanStd, 3.2 for Hamming and 33 for Blackman at alpha 5
 * on samples of 16384 (the Blackman error grows with |alpha|). The other Bartlett weights do not
 * drift with len, and lie within 1.6e-16 in 64f, 6e-8 in 64fc (the rounding of its single precision
 * step, 2^-24 of it) and 8.9e-8 in single precision at every len. */

/* Bartlett: w[n] = 2n/(len-1) up to the middle, mirrored; the two ends are +0 whatever the
 * source holds. The 64fc step 2/(len-1) is a single precision quotient, the 64f one a double. */
VYXS_API VyxStatus vyxsWinBartlett_16s(const Vyx16s* pSrc, Vyx16s* pDst, int len);
VYXS_API VyxStatus vyxsWinBartlett_16s_I(Vyx16s* pSrcDst, int len);
VYXS_API VyxStatus vyxsWinBartlett_16sc(const Vyx16sc* pSrc, Vyx16sc* pDst, int len);
VYXS_API VyxStatus vyxsWinBartlett_16sc_I(Vyx16sc* pSrcDst, int len);
VYXS_API VyxStatus vyxsWinBartlett_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len);
VYXS_API VyxStatus vyxsWinBartlett_32f_I(Vyx32f* pSrcDst, int len);
VYXS_API VyxStatus vyxsWinBartlett_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len);
VYXS_API VyxStatus vyxsWinBartlett_32fc_I(Vyx32fc* pSrcDst, int len);
VYXS_API VyxStatus vyxsWinBartlett_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len);
VYXS_API VyxStatus vyxsWinBartlett_64f_I(Vyx64f* pSrcDst, int len);
VYXS_API VyxStatus vyxsWinBartlett_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int len);
VYXS_API VyxStatus vyxsWinBartlett_64fc_I(Vyx64fc* pSrcDst, int len);

/* Blackman: w[n] = (alpha + 1)/2 - cos(2 pi n/(len-1))/2 - alpha/2 cos(4 pi n/(len-1)); alpha is
 * not tested. The floating-point ends are the samples times a weight that is zero up to
 * rounding (a NaN end stays NaN); the 16-bit ends, and every end at len 3, are 0. */
VYXS_API VyxStatus vyxsWinBlackman_16s(const Vyx16s* pSrc, Vyx16s* pDst, int len, Vyx32f alpha);
VYXS_API VyxStatus vyxsWinBlackman_16s_I(Vyx16s* pSrcDst, int len, Vyx32f alpha);
VYXS_API VyxStatus vyxsWinBlackman_16sc(const Vyx16sc* pSrc, Vyx16sc* pDst, int len, Vyx32f alpha);
VYXS_API VyxStatus vyxsWinBlackman_16sc_I(Vyx16sc* pSrcDst, int len, Vyx32f alpha);
VYXS_API VyxStatus vyxsWinBlackman_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len, Vyx32f alpha);
VYXS_API VyxStatus vyxsWinBlackman_32f_I(Vyx32f* pSrcDst, int len, Vyx32f alpha);
VYXS_API VyxStatus vyxsWinBlackman_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len, Vyx32f alpha);
VYXS_API VyxStatus vyxsWinBlackman_32fc_I(Vyx32fc* pSrcDst, int len, Vyx32f alpha);
VYXS_API VyxStatus vyxsWinBlackman_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len, Vyx64f alpha);
VYXS_API VyxStatus vyxsWinBlackman_64f_I(Vyx64f* pSrcDst, int len, Vyx64f alpha);
VYXS_API VyxStatus vyxsWinBlackman_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int len, Vyx64f alpha);
VYXS_API VyxStatus vyxsWinBlackman_64fc_I(Vyx64fc* pSrcDst, int len, Vyx64f alpha);

/* BlackmanStd: Blackman with alpha -0.16 (the single precision -0.16 for the 16-bit and 32-bit
 * types). */
VYXS_API VyxStatus vyxsWinBlackmanStd_16s(const Vyx16s* pSrc, Vyx16s* pDst, int len);
VYXS_API VyxStatus vyxsWinBlackmanStd_16s_I(Vyx16s* pSrcDst, int len);
VYXS_API VyxStatus vyxsWinBlackmanStd_16sc(const Vyx16sc* pSrc, Vyx16sc* pDst, int len);
VYXS_API VyxStatus vyxsWinBlackmanStd_16sc_I(Vyx16sc* pSrcDst, int len);
VYXS_API VyxStatus vyxsWinBlackmanStd_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len);
VYXS_API VyxStatus vyxsWinBlackmanStd_32f_I(Vyx32f* pSrcDst, int len);
VYXS_API VyxStatus vyxsWinBlackmanStd_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len);
VYXS_API VyxStatus vyxsWinBlackmanStd_32fc_I(Vyx32fc* pSrcDst, int len);
VYXS_API VyxStatus vyxsWinBlackmanStd_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len);
VYXS_API VyxStatus vyxsWinBlackmanStd_64f_I(Vyx64f* pSrcDst, int len);
VYXS_API VyxStatus vyxsWinBlackmanStd_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int len);
VYXS_API VyxStatus vyxsWinBlackmanStd_64fc_I(Vyx64fc* pSrcDst, int len);

/* BlackmanOpt: Blackman with alpha = -0.5 / (1 + cos(2 pi/(len-1))), all zero at len 4. len < 4
 * gives vyxStsBadSize before the pointers are tested. */
VYXS_API VyxStatus vyxsWinBlackmanOpt_16s(const Vyx16s* pSrc, Vyx16s* pDst, int len);
VYXS_API VyxStatus vyxsWinBlackmanOpt_16s_I(Vyx16s* pSrcDst, int len);
VYXS_API VyxStatus vyxsWinBlackmanOpt_16sc(const Vyx16sc* pSrc, Vyx16sc* pDst, int len);
VYXS_API VyxStatus vyxsWinBlackmanOpt_16sc_I(Vyx16sc* pSrcDst, int len);
VYXS_API VyxStatus vyxsWinBlackmanOpt_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len);
VYXS_API VyxStatus vyxsWinBlackmanOpt_32f_I(Vyx32f* pSrcDst, int len);
VYXS_API VyxStatus vyxsWinBlackmanOpt_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len);
VYXS_API VyxStatus vyxsWinBlackmanOpt_32fc_I(Vyx32fc* pSrcDst, int len);
VYXS_API VyxStatus vyxsWinBlackmanOpt_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len);
VYXS_API VyxStatus vyxsWinBlackmanOpt_64f_I(Vyx64f* pSrcDst, int len);
VYXS_API VyxStatus vyxsWinBlackmanOpt_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int len);
VYXS_API VyxStatus vyxsWinBlackmanOpt_64fc_I(Vyx64fc* pSrcDst, int len);

/* Hamming: w[n] = 0.54 - 0.46 cos(2 pi n/(len-1)). The 16-bit ends are the samples times
 * 0.54f - 0.46f, truncated toward zero. */
VYXS_API VyxStatus vyxsWinHamming_16s(const Vyx16s* pSrc, Vyx16s* pDst, int len);
VYXS_API VyxStatus vyxsWinHamming_16s_I(Vyx16s* pSrcDst, int len);
VYXS_API VyxStatus vyxsWinHamming_16sc(const Vyx16sc* pSrc, Vyx16sc* pDst, int len);
VYXS_API VyxStatus vyxsWinHamming_16sc_I(Vyx16sc* pSrcDst, int len);
VYXS_API VyxStatus vyxsWinHamming_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len);
VYXS_API VyxStatus vyxsWinHamming_32f_I(Vyx32f* pSrcDst, int len);
VYXS_API VyxStatus vyxsWinHamming_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len);
VYXS_API VyxStatus vyxsWinHamming_32fc_I(Vyx32fc* pSrcDst, int len);
VYXS_API VyxStatus vyxsWinHamming_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len);
VYXS_API VyxStatus vyxsWinHamming_64f_I(Vyx64f* pSrcDst, int len);
VYXS_API VyxStatus vyxsWinHamming_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int len);
VYXS_API VyxStatus vyxsWinHamming_64fc_I(Vyx64fc* pSrcDst, int len);

/* Hann: w[n] = 0.5 - 0.5 cos(2 pi n/(len-1)). The 16-bit ends are 0, and so are the single
 * precision ends at len 3; the other ends are the samples times 0. */
VYXS_API VyxStatus vyxsWinHann_16s(const Vyx16s* pSrc, Vyx16s* pDst, int len);
VYXS_API VyxStatus vyxsWinHann_16s_I(Vyx16s* pSrcDst, int len);
VYXS_API VyxStatus vyxsWinHann_16sc(const Vyx16sc* pSrc, Vyx16sc* pDst, int len);
VYXS_API VyxStatus vyxsWinHann_16sc_I(Vyx16sc* pSrcDst, int len);
VYXS_API VyxStatus vyxsWinHann_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len);
VYXS_API VyxStatus vyxsWinHann_32f_I(Vyx32f* pSrcDst, int len);
VYXS_API VyxStatus vyxsWinHann_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len);
VYXS_API VyxStatus vyxsWinHann_32fc_I(Vyx32fc* pSrcDst, int len);
VYXS_API VyxStatus vyxsWinHann_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len);
VYXS_API VyxStatus vyxsWinHann_64f_I(Vyx64f* pSrcDst, int len);
VYXS_API VyxStatus vyxsWinHann_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int len);
VYXS_API VyxStatus vyxsWinHann_64fc_I(Vyx64fc* pSrcDst, int len);

/* Kaiser: w[n] = I0(alpha sqrt(n (len-1-n))) / I0(alpha (len-1)/2), I0 by polynomial approximations
 * (within 5e-7 relative in single precision, some 1e-5 in double); the single precision forms take
 * I0's argument in single precision too, and the weights measure within 5.5e-6 relative in either
 * precision at the largest alpha of lengths up to 10^6; the last bits of the 32f and 32fc weights
 * follow the processor's reciprocal and reciprocal square root estimates, whose last bits differ
 * between makers. Every len from 1 is valid; (len-1)/2 |alpha|, the product rounded in double,
 * above 38 (32f, 32fc) or 308 (the others) gives vyxStsKaiserAlphaTooLarge after the pointer and
 * length tests (a NaN alpha passes); alpha and -alpha give the same window. 16sc and 32fc called
 * with pSrc equal to pDst are their in-place forms, checks and bits included. One mirrored pair
 * takes a weight formed in double, its products rounded once, the 16-bit ones half away from zero
 * whatever the rounding mode: in 16s and 16s_I at len mod 8 of 2 or 3, in 16sc and 32fc at len mod
 * 4 of 2 or 3 out of place and at len 2 and 3 in place. */
VYXS_API VyxStatus vyxsWinKaiser_16s(const Vyx16s* pSrc, Vyx16s* pDst, int len, float alpha);
VYXS_API VyxStatus vyxsWinKaiser_16s_I(Vyx16s* pSrcDst, int len, float alpha);
VYXS_API VyxStatus vyxsWinKaiser_16sc(const Vyx16sc* pSrc, Vyx16sc* pDst, int len, float alpha);
VYXS_API VyxStatus vyxsWinKaiser_16sc_I(Vyx16sc* pSrcDst, int len, float alpha);
VYXS_API VyxStatus vyxsWinKaiser_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len, float alpha);
VYXS_API VyxStatus vyxsWinKaiser_32f_I(Vyx32f* pSrcDst, int len, float alpha);
VYXS_API VyxStatus vyxsWinKaiser_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len, float alpha);
VYXS_API VyxStatus vyxsWinKaiser_32fc_I(Vyx32fc* pSrcDst, int len, float alpha);
VYXS_API VyxStatus vyxsWinKaiser_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len, double alpha);
VYXS_API VyxStatus vyxsWinKaiser_64f_I(Vyx64f* pSrcDst, int len, double alpha);
VYXS_API VyxStatus vyxsWinKaiser_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int len, double alpha);
VYXS_API VyxStatus vyxsWinKaiser_64fc_I(Vyx64fc* pSrcDst, int len, double alpha);

#ifdef __cplusplus
}
#endif

#endif /* VYXS_GEN_H */
