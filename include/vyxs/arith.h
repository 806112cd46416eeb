/* vyxs: element-wise arithmetic: addition, subtraction, multiplication, division,
 * roots, shifts and bitwise logic, with integer scaling and saturation. */
#ifndef VYXS_ARITH_H
#define VYXS_ARITH_H

#include "vyxs/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Integer scaling ----
 * A function whose name ends in Sfs or ISfs computes each result exactly, multiplies it by
 * 2^-scaleFactor, rounds to the nearest integer with ties to even, and saturates it to the
 * destination type (negative values to 0 for an unsigned one). Every scale factor is accepted:
 * a negative one shifts left with saturation. Unscaled integer forms are scale factor 0.
 * That rounding does not depend on the caller's rounding mode, but where a family converts a
 * floating-point value to its integer result in that mode, as its section says: the
 * quotients of Div and DivC (Div_Round and DivC_64s_ISfs aside) and of DivCRev_16u, the
 * 16-bit Normalize forms, MulC_Low_32f16s, and the integer square roots at the scale factors
 * that Sqrt names. Float results follow the caller's mode throughout.
 *
 * Unless a function says otherwise: pointers are tested first (vyxStsNullPointer), then
 * len < 1 (vyxStsBadSize), and nothing is written on an error. The 64-bit-count (_L) forms
 * of the float families test len first, but those of MulC. Complex forms count complex
 * elements, and treat re and im alike and apart. An in-place form (I) reads each element
 * before it writes it; other overlaps are not supported. Arrays need no alignment, and no
 * byte beyond len elements is read or written. */

/* ---- Integer sums and differences ----
 * AddC: x + val. SubC: x - val. SubCRev: val - x. Add: pSrc1 + pSrc2 (in place pSrc +
 * pSrcDst). Sub: pSrc2 - pSrc1 (in place pSrcDst - pSrc). The complex Add and Sub test len
 * before the pointers. vyxsAdd_32u saturates at 2^32 - 1. */
VYXS_API VyxStatus vyxsAddC_8u_Sfs(const Vyx8u* pSrc, Vyx8u val, Vyx8u* pDst, int len,
                                   int scaleFactor);
VYXS_API VyxStatus vyxsAddC_8u_ISfs(Vyx8u val, Vyx8u* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsAddC_16s_Sfs(const Vyx16s* pSrc, Vyx16s val, Vyx16s* pDst, int len,
                                    int scaleFactor);
VYXS_API VyxStatus vyxsAddC_16s_ISfs(Vyx16s val, Vyx16s* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsAddC_16s_I(Vyx16s val, Vyx16s* pSrcDst, int len);
VYXS_API VyxStatus vyxsAddC_16u_Sfs(const Vyx16u* pSrc, Vyx16u val, Vyx16u* pDst, int len,
                                    int scaleFactor);
VYXS_API VyxStatus vyxsAddC_16u_ISfs(Vyx16u val, Vyx16u* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsAddC_16sc_Sfs(const Vyx16sc* pSrc, Vyx16sc val, Vyx16sc* pDst, int len,
                                     int scaleFactor);
VYXS_API VyxStatus vyxsAddC_16sc_ISfs(Vyx16sc val, Vyx16sc* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsAddC_32s_Sfs(const Vyx32s* pSrc, Vyx32s val, Vyx32s* pDst, int len,
                                    int scaleFactor);
VYXS_API VyxStatus vyxsAddC_32s_ISfs(Vyx32s val, Vyx32s* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsAddC_32sc_Sfs(const Vyx32sc* pSrc, Vyx32sc val, Vyx32sc* pDst, int len,
                                     int scaleFactor);
VYXS_API VyxStatus vyxsAddC_32sc_ISfs(Vyx32sc val, Vyx32sc* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsSubC_8u_Sfs(const Vyx8u* pSrc, Vyx8u val, Vyx8u* pDst, int len,
                                   int scaleFactor);
VYXS_API VyxStatus vyxsSubC_8u_ISfs(Vyx8u val, Vyx8u* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsSubC_16s_Sfs(const Vyx16s* pSrc, Vyx16s val, Vyx16s* pDst, int len,
                                    int scaleFactor);
VYXS_API VyxStatus vyxsSubC_16s_ISfs(Vyx16s val, Vyx16s* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsSubC_16s_I(Vyx16s val, Vyx16s* pSrcDst, int len);
VYXS_API VyxStatus vyxsSubC_16u_Sfs(const Vyx16u* pSrc, Vyx16u val, Vyx16u* pDst, int len,
                                    int scaleFactor);
VYXS_API VyxStatus vyxsSubC_16u_ISfs(Vyx16u val, Vyx16u* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsSubC_16sc_Sfs(const Vyx16sc* pSrc, Vyx16sc val, Vyx16sc* pDst, int len,
                                     int scaleFactor);
VYXS_API VyxStatus vyxsSubC_16sc_ISfs(Vyx16sc val, Vyx16sc* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsSubC_32s_Sfs(const Vyx32s* pSrc, Vyx32s val, Vyx32s* pDst, int len,
                                    int scaleFactor);
VYXS_API VyxStatus vyxsSubC_32s_ISfs(Vyx32s val, Vyx32s* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsSubC_32sc_Sfs(const Vyx32sc* pSrc, Vyx32sc val, Vyx32sc* pDst, int len,
                                     int scaleFactor);
VYXS_API VyxStatus vyxsSubC_32sc_ISfs(Vyx32sc val, Vyx32sc* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsSubCRev_8u_Sfs(const Vyx8u* pSrc, Vyx8u val, Vyx8u* pDst, int len,
                                      int scaleFactor);
VYXS_API VyxStatus vyxsSubCRev_8u_ISfs(Vyx8u val, Vyx8u* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsSubCRev_16s_Sfs(const Vyx16s* pSrc, Vyx16s val, Vyx16s* pDst, int len,
                                       int scaleFactor);
VYXS_API VyxStatus vyxsSubCRev_16s_ISfs(Vyx16s val, Vyx16s* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsSubCRev_16u_Sfs(const Vyx16u* pSrc, Vyx16u val, Vyx16u* pDst, int len,
                                       int scaleFactor);
VYXS_API VyxStatus vyxsSubCRev_16u_ISfs(Vyx16u val, Vyx16u* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsSubCRev_16sc_Sfs(const Vyx16sc* pSrc, Vyx16sc val, Vyx16sc* pDst, int len,
                                        int scaleFactor);
VYXS_API VyxStatus vyxsSubCRev_16sc_ISfs(Vyx16sc val, Vyx16sc* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsSubCRev_32s_Sfs(const Vyx32s* pSrc, Vyx32s val, Vyx32s* pDst, int len,
                                       int scaleFactor);
VYXS_API VyxStatus vyxsSubCRev_32s_ISfs(Vyx32s val, Vyx32s* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsSubCRev_32sc_Sfs(const Vyx32sc* pSrc, Vyx32sc val, Vyx32sc* pDst, int len,
                                        int scaleFactor);
VYXS_API VyxStatus vyxsSubCRev_32sc_ISfs(Vyx32sc val, Vyx32sc* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsAdd_8u_Sfs(const Vyx8u* pSrc1, const Vyx8u* pSrc2, Vyx8u* pDst, int len,
                                  int scaleFactor);
VYXS_API VyxStatus vyxsAdd_8u_ISfs(const Vyx8u* pSrc, Vyx8u* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsAdd_16s(const Vyx16s* pSrc1, const Vyx16s* pSrc2, Vyx16s* pDst, int len);
VYXS_API VyxStatus vyxsAdd_16s_I(const Vyx16s* pSrc, Vyx16s* pSrcDst, int len);
VYXS_API VyxStatus vyxsAdd_16s_Sfs(const Vyx16s* pSrc1, const Vyx16s* pSrc2, Vyx16s* pDst, int len,
                                   int scaleFactor);
VYXS_API VyxStatus vyxsAdd_16s_ISfs(const Vyx16s* pSrc, Vyx16s* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsAdd_16u(const Vyx16u* pSrc1, const Vyx16u* pSrc2, Vyx16u* pDst, int len);
VYXS_API VyxStatus vyxsAdd_16u_Sfs(const Vyx16u* pSrc1, const Vyx16u* pSrc2, Vyx16u* pDst, int len,
                                   int scaleFactor);
VYXS_API VyxStatus vyxsAdd_16u_ISfs(const Vyx16u* pSrc, Vyx16u* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsAdd_16sc_Sfs(const Vyx16sc* pSrc1, const Vyx16sc* pSrc2, Vyx16sc* pDst,
                                    int len, int scaleFactor);
VYXS_API VyxStatus vyxsAdd_16sc_ISfs(const Vyx16sc* pSrc, Vyx16sc* pSrcDst, int len,
                                     int scaleFactor);
VYXS_API VyxStatus vyxsAdd_32s_Sfs(const Vyx32s* pSrc1, const Vyx32s* pSrc2, Vyx32s* pDst, int len,
                                   int scaleFactor);
VYXS_API VyxStatus vyxsAdd_32s_ISfs(const Vyx32s* pSrc, Vyx32s* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsAdd_32sc_Sfs(const Vyx32sc* pSrc1, const Vyx32sc* pSrc2, Vyx32sc* pDst,
                                    int len, int scaleFactor);
VYXS_API VyxStatus vyxsAdd_32sc_ISfs(const Vyx32sc* pSrc, Vyx32sc* pSrcDst, int len,
                                     int scaleFactor);
VYXS_API VyxStatus vyxsAdd_32u(const Vyx32u* pSrc1, const Vyx32u* pSrc2, Vyx32u* pDst, int len);
VYXS_API VyxStatus vyxsAdd_32u_I(const Vyx32u* pSrc, Vyx32u* pSrcDst, int len);
VYXS_API VyxStatus vyxsSub_8u_Sfs(const Vyx8u* pSrc1, const Vyx8u* pSrc2, Vyx8u* pDst, int len,
                                  int scaleFactor);
VYXS_API VyxStatus vyxsSub_8u_ISfs(const Vyx8u* pSrc, Vyx8u* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsSub_16s(const Vyx16s* pSrc1, const Vyx16s* pSrc2, Vyx16s* pDst, int len);
VYXS_API VyxStatus vyxsSub_16s_I(const Vyx16s* pSrc, Vyx16s* pSrcDst, int len);
VYXS_API VyxStatus vyxsSub_16s_Sfs(const Vyx16s* pSrc1, const Vyx16s* pSrc2, Vyx16s* pDst, int len,
                                   int scaleFactor);
VYXS_API VyxStatus vyxsSub_16s_ISfs(const Vyx16s* pSrc, Vyx16s* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsSub_16u_Sfs(const Vyx16u* pSrc1, const Vyx16u* pSrc2, Vyx16u* pDst, int len,
                                   int scaleFactor);
VYXS_API VyxStatus vyxsSub_16u_ISfs(const Vyx16u* pSrc, Vyx16u* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsSub_16sc_Sfs(const Vyx16sc* pSrc1, const Vyx16sc* pSrc2, Vyx16sc* pDst,
                                    int len, int scaleFactor);
VYXS_API VyxStatus vyxsSub_16sc_ISfs(const Vyx16sc* pSrc, Vyx16sc* pSrcDst, int len,
                                     int scaleFactor);
VYXS_API VyxStatus vyxsSub_32s_Sfs(const Vyx32s* pSrc1, const Vyx32s* pSrc2, Vyx32s* pDst, int len,
                                   int scaleFactor);
VYXS_API VyxStatus vyxsSub_32s_ISfs(const Vyx32s* pSrc, Vyx32s* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsSub_32sc_Sfs(const Vyx32sc* pSrc1, const Vyx32sc* pSrc2, Vyx32sc* pDst,
                                    int len, int scaleFactor);
VYXS_API VyxStatus vyxsSub_32sc_ISfs(const Vyx32sc* pSrc, Vyx32sc* pSrcDst, int len,
                                     int scaleFactor);

/* ---- Sums and differences into a wider type ----
 * Add_8u16u and Add_16s32f: pSrc1 + pSrc2; Sub_16s32f: pSrc2 - pSrc1; exact.
 * Add_16s32s_I: pSrcDst + pSrc, saturated to the 32-bit range. */
VYXS_API VyxStatus vyxsAdd_8u16u(const Vyx8u* pSrc1, const Vyx8u* pSrc2, Vyx16u* pDst, int len);
VYXS_API VyxStatus vyxsAdd_16s32f(const Vyx16s* pSrc1, const Vyx16s* pSrc2, Vyx32f* pDst, int len);
VYXS_API VyxStatus vyxsSub_16s32f(const Vyx16s* pSrc1, const Vyx16s* pSrc2, Vyx32f* pDst, int len);
VYXS_API VyxStatus vyxsAdd_16s32s_I(const Vyx16s* pSrc, Vyx32s* pSrcDst, int len);

/* ---- Scaled integer squares and accumulated products ----
 * Sqr: x * x; complex (re*re - im*im, 2*re*im), each part on its own. AddProduct: pSrcDst =
 * pSrc1 * pSrc2 + pSrcDst, the whole exact value scaled. vyxsAddProduct_32s_Sfs forms the
 * value in double precision with one fused step and rounds it to nearest, ties to even,
 * whatever the caller's rounding mode (which it leaves as it was): exact while the value is
 * at most 2^53 in magnitude, otherwise a result near a tie may go to the other neighbour;
 * from scaleFactor 63 every result is 0. */
VYXS_API VyxStatus vyxsSqr_8u_Sfs(const Vyx8u* pSrc, Vyx8u* pDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsSqr_8u_ISfs(Vyx8u* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsSqr_16s_Sfs(const Vyx16s* pSrc, Vyx16s* pDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsSqr_16s_ISfs(Vyx16s* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsSqr_16u_Sfs(const Vyx16u* pSrc, Vyx16u* pDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsSqr_16u_ISfs(Vyx16u* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsSqr_16sc_Sfs(const Vyx16sc* pSrc, Vyx16sc* pDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsSqr_16sc_ISfs(Vyx16sc* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsAddProduct_16s_Sfs(const Vyx16s* pSrc1, const Vyx16s* pSrc2, Vyx16s* pSrcDst,
                                          int len, int scaleFactor);
VYXS_API VyxStatus vyxsAddProduct_16s32s_Sfs(const Vyx16s* pSrc1, const Vyx16s* pSrc2,
                                             Vyx32s* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsAddProduct_32s_Sfs(const Vyx32s* pSrc1, const Vyx32s* pSrc2, Vyx32s* pSrcDst,
                                          int len, int scaleFactor);

/* ---- Scaled sums of 64-bit integers ----
 * The exact 65-bit sum, scaled. AddC rounds by rndMode: toward zero, to nearest with ties to
 * even, or with ties away from zero (another value rounds to nearest); its len is unsigned
 * and 0 gives vyxStsBadSize (a negative int arrives as a count near 2^32, see vyxs/types.h).
 * Add_64s_Sfs rounds to nearest, ties to even. A destination that
 * overlaps a source at another offset is computed one element at a time in ascending order,
 * each element read before its result is stored. */
VYXS_API VyxStatus vyxsAddC_64s_Sfs(const Vyx64s* pSrc, Vyx64s val, Vyx64s* pDst, Vyx32u len,
                                    int scaleFactor, VyxsRoundMode rndMode);
VYXS_API VyxStatus vyxsAddC_64u_Sfs(const Vyx64u* pSrc, Vyx64u val, Vyx64u* pDst, Vyx32u len,
                                    int scaleFactor, VyxsRoundMode rndMode);
VYXS_API VyxStatus vyxsAdd_64s_Sfs(const Vyx64s* pSrc1, const Vyx64s* pSrc2, Vyx64s* pDst, int len,
                                   int scaleFactor);

/* ---- Floating-point sums and differences ----
 * One IEEE operation per component in the caller's rounding mode. Add: pSrc2 + pSrc1, and of
 * two NaNs pSrc2's survives (in place pSrcDst's). Sub: pSrc2 - pSrc1. AddC: x + val; SubC:
 * x - val; SubCRev: val - x. In the real AddC and SubC a constant equal to 0 (either sign)
 * leaves the elements bit for bit: out of place they are copied, in place nothing is written.
 * Complex Add and Sub, and every _L form, test len before the pointers. */
VYXS_API VyxStatus vyxsAddC_32f(const Vyx32f* pSrc, Vyx32f val, Vyx32f* pDst, int len);
VYXS_API VyxStatus vyxsAddC_32f_I(Vyx32f val, Vyx32f* pSrcDst, int len);
VYXS_API VyxStatus vyxsAddC_32f_L(const Vyx32f* pSrc, Vyx32f val, Vyx32f* pDst, VyxLen64 len);
VYXS_API VyxStatus vyxsAddC_32f_I_L(Vyx32f val, Vyx32f* pSrcDst, VyxLen64 len);
VYXS_API VyxStatus vyxsAddC_64f(const Vyx64f* pSrc, Vyx64f val, Vyx64f* pDst, int len);
VYXS_API VyxStatus vyxsAddC_64f_I(Vyx64f val, Vyx64f* pSrcDst, int len);
VYXS_API VyxStatus vyxsAddC_64f_L(const Vyx64f* pSrc, Vyx64f val, Vyx64f* pDst, VyxLen64 len);
VYXS_API VyxStatus vyxsAddC_64f_I_L(Vyx64f val, Vyx64f* pSrcDst, VyxLen64 len);
VYXS_API VyxStatus vyxsAddC_32fc(const Vyx32fc* pSrc, Vyx32fc val, Vyx32fc* pDst, int len);
VYXS_API VyxStatus vyxsAddC_32fc_I(Vyx32fc val, Vyx32fc* pSrcDst, int len);
VYXS_API VyxStatus vyxsAddC_32fc_L(const Vyx32fc* pSrc, Vyx32fc val, Vyx32fc* pDst, VyxLen64 len);
VYXS_API VyxStatus vyxsAddC_32fc_I_L(Vyx32fc val, Vyx32fc* pSrcDst, VyxLen64 len);
VYXS_API VyxStatus vyxsAddC_64fc(const Vyx64fc* pSrc, Vyx64fc val, Vyx64fc* pDst, int len);
VYXS_API VyxStatus vyxsAddC_64fc_I(Vyx64fc val, Vyx64fc* pSrcDst, int len);
VYXS_API VyxStatus vyxsAddC_64fc_L(const Vyx64fc* pSrc, Vyx64fc val, Vyx64fc* pDst, VyxLen64 len);
VYXS_API VyxStatus vyxsAddC_64fc_I_L(Vyx64fc val, Vyx64fc* pSrcDst, VyxLen64 len);
VYXS_API VyxStatus vyxsSubC_32f(const Vyx32f* pSrc, Vyx32f val, Vyx32f* pDst, int len);
VYXS_API VyxStatus vyxsSubC_32f_I(Vyx32f val, Vyx32f* pSrcDst, int len);
VYXS_API VyxStatus vyxsSubC_32f_L(const Vyx32f* pSrc, Vyx32f val, Vyx32f* pDst, VyxLen64 len);
VYXS_API VyxStatus vyxsSubC_32f_I_L(Vyx32f val, Vyx32f* pSrcDst, VyxLen64 len);
VYXS_API VyxStatus vyxsSubC_64f(const Vyx64f* pSrc, Vyx64f val, Vyx64f* pDst, int len);
VYXS_API VyxStatus vyxsSubC_64f_I(Vyx64f val, Vyx64f* pSrcDst, int len);
VYXS_API VyxStatus vyxsSubC_64f_L(const Vyx64f* pSrc, Vyx64f val, Vyx64f* pDst, VyxLen64 len);
VYXS_API VyxStatus vyxsSubC_64f_I_L(Vyx64f val, Vyx64f* pSrcDst, VyxLen64 len);
VYXS_API VyxStatus vyxsSubC_32fc(const Vyx32fc* pSrc, Vyx32fc val, Vyx32fc* pDst, int len);
VYXS_API VyxStatus vyxsSubC_32fc_I(Vyx32fc val, Vyx32fc* pSrcDst, int len);
VYXS_API VyxStatus vyxsSubC_32fc_L(const Vyx32fc* pSrc, Vyx32fc val, Vyx32fc* pDst, VyxLen64 len);
VYXS_API VyxStatus vyxsSubC_32fc_I_L(Vyx32fc val, Vyx32fc* pSrcDst, VyxLen64 len);
VYXS_API VyxStatus vyxsSubC_64fc(const Vyx64fc* pSrc, Vyx64fc val, Vyx64fc* pDst, int len);
VYXS_API VyxStatus vyxsSubC_64fc_I(Vyx64fc val, Vyx64fc* pSrcDst, int len);
VYXS_API VyxStatus vyxsSubC_64fc_L(const Vyx64fc* pSrc, Vyx64fc val, Vyx64fc* pDst, VyxLen64 len);
VYXS_API VyxStatus vyxsSubC_64fc_I_L(Vyx64fc val, Vyx64fc* pSrcDst, VyxLen64 len);
VYXS_API VyxStatus vyxsSubCRev_32f(const Vyx32f* pSrc, Vyx32f val, Vyx32f* pDst, int len);
VYXS_API VyxStatus vyxsSubCRev_32f_I(Vyx32f val, Vyx32f* pSrcDst, int len);
VYXS_API VyxStatus vyxsSubCRev_32f_L(const Vyx32f* pSrc, Vyx32f val, Vyx32f* pDst, VyxLen64 len);
VYXS_API VyxStatus vyxsSubCRev_32f_I_L(Vyx32f val, Vyx32f* pSrcDst, VyxLen64 len);
VYXS_API VyxStatus vyxsSubCRev_64f(const Vyx64f* pSrc, Vyx64f val, Vyx64f* pDst, int len);
VYXS_API VyxStatus vyxsSubCRev_64f_I(Vyx64f val, Vyx64f* pSrcDst, int len);
VYXS_API VyxStatus vyxsSubCRev_64f_L(const Vyx64f* pSrc, Vyx64f val, Vyx64f* pDst, VyxLen64 len);
VYXS_API VyxStatus vyxsSubCRev_64f_I_L(Vyx64f val, Vyx64f* pSrcDst, VyxLen64 len);
VYXS_API VyxStatus vyxsSubCRev_32fc(const Vyx32fc* pSrc, Vyx32fc val, Vyx32fc* pDst, int len);
VYXS_API VyxStatus vyxsSubCRev_32fc_I(Vyx32fc val, Vyx32fc* pSrcDst, int len);
VYXS_API VyxStatus vyxsSubCRev_32fc_L(const Vyx32fc* pSrc, Vyx32fc val, Vyx32fc* pDst,
                                      VyxLen64 len);
VYXS_API VyxStatus vyxsSubCRev_32fc_I_L(Vyx32fc val, Vyx32fc* pSrcDst, VyxLen64 len);
VYXS_API VyxStatus vyxsSubCRev_64fc(const Vyx64fc* pSrc, Vyx64fc val, Vyx64fc* pDst, int len);
VYXS_API VyxStatus vyxsSubCRev_64fc_I(Vyx64fc val, Vyx64fc* pSrcDst, int len);
VYXS_API VyxStatus vyxsSubCRev_64fc_L(const Vyx64fc* pSrc, Vyx64fc val, Vyx64fc* pDst,
                                      VyxLen64 len);
VYXS_API VyxStatus vyxsSubCRev_64fc_I_L(Vyx64fc val, Vyx64fc* pSrcDst, VyxLen64 len);
VYXS_API VyxStatus vyxsAdd_32f(const Vyx32f* pSrc1, const Vyx32f* pSrc2, Vyx32f* pDst, int len);
VYXS_API VyxStatus vyxsAdd_32f_I(const Vyx32f* pSrc, Vyx32f* pSrcDst, int len);
VYXS_API VyxStatus vyxsAdd_32f_L(const Vyx32f* pSrc1, const Vyx32f* pSrc2, Vyx32f* pDst,
                                 VyxLen64 len);
VYXS_API VyxStatus vyxsAdd_32f_I_L(const Vyx32f* pSrc, Vyx32f* pSrcDst, VyxLen64 len);
VYXS_API VyxStatus vyxsAdd_64f(const Vyx64f* pSrc1, const Vyx64f* pSrc2, Vyx64f* pDst, int len);
VYXS_API VyxStatus vyxsAdd_64f_I(const Vyx64f* pSrc, Vyx64f* pSrcDst, int len);
VYXS_API VyxStatus vyxsAdd_64f_L(const Vyx64f* pSrc1, const Vyx64f* pSrc2, Vyx64f* pDst,
                                 VyxLen64 len);
VYXS_API VyxStatus vyxsAdd_64f_I_L(const Vyx64f* pSrc, Vyx64f* pSrcDst, VyxLen64 len);
VYXS_API VyxStatus vyxsAdd_32fc(const Vyx32fc* pSrc1, const Vyx32fc* pSrc2, Vyx32fc* pDst, int len);
VYXS_API VyxStatus vyxsAdd_32fc_I(const Vyx32fc* pSrc, Vyx32fc* pSrcDst, int len);
VYXS_API VyxStatus vyxsAdd_32fc_L(const Vyx32fc* pSrc1, const Vyx32fc* pSrc2, Vyx32fc* pDst,
                                  VyxLen64 len);
VYXS_API VyxStatus vyxsAdd_32fc_I_L(const Vyx32fc* pSrc, Vyx32fc* pSrcDst, VyxLen64 len);
VYXS_API VyxStatus vyxsAdd_64fc(const Vyx64fc* pSrc1, const Vyx64fc* pSrc2, Vyx64fc* pDst, int len);
VYXS_API VyxStatus vyxsAdd_64fc_I(const Vyx64fc* pSrc, Vyx64fc* pSrcDst, int len);
VYXS_API VyxStatus vyxsAdd_64fc_L(const Vyx64fc* pSrc1, const Vyx64fc* pSrc2, Vyx64fc* pDst,
                                  VyxLen64 len);
VYXS_API VyxStatus vyxsAdd_64fc_I_L(const Vyx64fc* pSrc, Vyx64fc* pSrcDst, VyxLen64 len);
VYXS_API VyxStatus vyxsSub_32f(const Vyx32f* pSrc1, const Vyx32f* pSrc2, Vyx32f* pDst, int len);
VYXS_API VyxStatus vyxsSub_32f_I(const Vyx32f* pSrc, Vyx32f* pSrcDst, int len);
VYXS_API VyxStatus vyxsSub_32f_L(const Vyx32f* pSrc1, const Vyx32f* pSrc2, Vyx32f* pDst,
                                 VyxLen64 len);
VYXS_API VyxStatus vyxsSub_32f_I_L(const Vyx32f* pSrc, Vyx32f* pSrcDst, VyxLen64 len);
VYXS_API VyxStatus vyxsSub_64f(const Vyx64f* pSrc1, const Vyx64f* pSrc2, Vyx64f* pDst, int len);
VYXS_API VyxStatus vyxsSub_64f_I(const Vyx64f* pSrc, Vyx64f* pSrcDst, int len);
VYXS_API VyxStatus vyxsSub_64f_L(const Vyx64f* pSrc1, const Vyx64f* pSrc2, Vyx64f* pDst,
                                 VyxLen64 len);
VYXS_API VyxStatus vyxsSub_64f_I_L(const Vyx64f* pSrc, Vyx64f* pSrcDst, VyxLen64 len);
VYXS_API VyxStatus vyxsSub_32fc(const Vyx32fc* pSrc1, const Vyx32fc* pSrc2, Vyx32fc* pDst, int len);
VYXS_API VyxStatus vyxsSub_32fc_I(const Vyx32fc* pSrc, Vyx32fc* pSrcDst, int len);
VYXS_API VyxStatus vyxsSub_32fc_L(const Vyx32fc* pSrc1, const Vyx32fc* pSrc2, Vyx32fc* pDst,
                                  VyxLen64 len);
VYXS_API VyxStatus vyxsSub_32fc_I_L(const Vyx32fc* pSrc, Vyx32fc* pSrcDst, VyxLen64 len);
VYXS_API VyxStatus vyxsSub_64fc(const Vyx64fc* pSrc1, const Vyx64fc* pSrc2, Vyx64fc* pDst, int len);
VYXS_API VyxStatus vyxsSub_64fc_I(const Vyx64fc* pSrc, Vyx64fc* pSrcDst, int len);
VYXS_API VyxStatus vyxsSub_64fc_L(const Vyx64fc* pSrc1, const Vyx64fc* pSrc2, Vyx64fc* pDst,
                                  VyxLen64 len);
VYXS_API VyxStatus vyxsSub_64fc_I_L(const Vyx64fc* pSrc, Vyx64fc* pSrcDst, VyxLen64 len);

/* ---- Absolute value ----
 * Integers: the minimum gives the maximum. Floats: max(-x, x) by the processor's rule, so
 * -0.0 stays -0.0 and a NaN comes back bit for bit, its sign included; under the caller's
 * denormals-are-zero a denormal reads as a zero, and a negative one gives -0.0. */
VYXS_API VyxStatus vyxsAbs_16s(const Vyx16s* pSrc, Vyx16s* pDst, int len);
VYXS_API VyxStatus vyxsAbs_16s_I(Vyx16s* pSrcDst, int len);
VYXS_API VyxStatus vyxsAbs_32s(const Vyx32s* pSrc, Vyx32s* pDst, int len);
VYXS_API VyxStatus vyxsAbs_32s_I(Vyx32s* pSrcDst, int len);
VYXS_API VyxStatus vyxsAbs_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len);
VYXS_API VyxStatus vyxsAbs_32f_I(Vyx32f* pSrcDst, int len);
VYXS_API VyxStatus vyxsAbs_32f_L(const Vyx32f* pSrc, Vyx32f* pDst, VyxLen64 len);
VYXS_API VyxStatus vyxsAbs_32f_I_L(Vyx32f* pSrcDst, VyxLen64 len);
VYXS_API VyxStatus vyxsAbs_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len);
VYXS_API VyxStatus vyxsAbs_64f_I(Vyx64f* pSrcDst, int len);
VYXS_API VyxStatus vyxsAbs_64f_L(const Vyx64f* pSrc, Vyx64f* pDst, VyxLen64 len);
VYXS_API VyxStatus vyxsAbs_64f_I_L(Vyx64f* pSrcDst, VyxLen64 len);

/* ---- Floating-point squares and accumulated products ----
 * Sqr, real: x * x. Complex: (re*re - im*im, re * (im + im)), the real part one fused step
 * re*re - round(im*im); in vyxsSqr_32fc the last len mod 16 elements (in _L forms, of each
 * chunk of 0x0FFFFFFF elements) round all three steps instead.
 * AddProduct: pSrcDst += pSrc1 * pSrc2; real one fused step; complex re = fma(a.re, b.re,
 * d.re) - a.im*b.im, im = fma(a.re, b.im, d.im) + a.im*b.re.
 * AddProductC: pSrcDst += val * pSrc, the product rounded before the sum; complex every step
 * rounded, but for the blocks of 8 elements of vyxsAddProductC_64fc, whose products fuse
 * v * s.re into the cross term (the last len mod 8 elements round every step). */
VYXS_API VyxStatus vyxsSqr_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len);
VYXS_API VyxStatus vyxsSqr_32f_I(Vyx32f* pSrcDst, int len);
VYXS_API VyxStatus vyxsSqr_32f_L(const Vyx32f* pSrc, Vyx32f* pDst, VyxLen64 len);
VYXS_API VyxStatus vyxsSqr_32f_I_L(Vyx32f* pSrcDst, VyxLen64 len);
VYXS_API VyxStatus vyxsSqr_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len);
VYXS_API VyxStatus vyxsSqr_64f_I(Vyx64f* pSrcDst, int len);
VYXS_API VyxStatus vyxsSqr_64f_L(const Vyx64f* pSrc, Vyx64f* pDst, VyxLen64 len);
VYXS_API VyxStatus vyxsSqr_64f_I_L(Vyx64f* pSrcDst, VyxLen64 len);
VYXS_API VyxStatus vyxsSqr_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len);
VYXS_API VyxStatus vyxsSqr_32fc_I(Vyx32fc* pSrcDst, int len);
VYXS_API VyxStatus vyxsSqr_32fc_L(const Vyx32fc* pSrc, Vyx32fc* pDst, VyxLen64 len);
VYXS_API VyxStatus vyxsSqr_32fc_I_L(Vyx32fc* pSrcDst, VyxLen64 len);
VYXS_API VyxStatus vyxsSqr_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int len);
VYXS_API VyxStatus vyxsSqr_64fc_I(Vyx64fc* pSrcDst, int len);
VYXS_API VyxStatus vyxsSqr_64fc_L(const Vyx64fc* pSrc, Vyx64fc* pDst, VyxLen64 len);
VYXS_API VyxStatus vyxsSqr_64fc_I_L(Vyx64fc* pSrcDst, VyxLen64 len);
VYXS_API VyxStatus vyxsAddProduct_32f(const Vyx32f* pSrc1, const Vyx32f* pSrc2, Vyx32f* pSrcDst,
                                      int len);
VYXS_API VyxStatus vyxsAddProduct_64f(const Vyx64f* pSrc1, const Vyx64f* pSrc2, Vyx64f* pSrcDst,
                                      int len);
VYXS_API VyxStatus vyxsAddProduct_32fc(const Vyx32fc* pSrc1, const Vyx32fc* pSrc2, Vyx32fc* pSrcDst,
                                       int len);
VYXS_API VyxStatus vyxsAddProduct_64fc(const Vyx64fc* pSrc1, const Vyx64fc* pSrc2, Vyx64fc* pSrcDst,
                                       int len);
VYXS_API VyxStatus vyxsAddProductC_32f(const Vyx32f* pSrc, Vyx32f val, Vyx32f* pSrcDst, int len);
VYXS_API VyxStatus vyxsAddProductC_64f(const Vyx64f* pSrc, Vyx64f val, Vyx64f* pSrcDst, int len);
VYXS_API VyxStatus vyxsAddProductC_32fc(const Vyx32fc* pSrc, Vyx32fc val, Vyx32fc* pSrcDst,
                                        int len);
VYXS_API VyxStatus vyxsAddProductC_64fc(const Vyx64fc* pSrc, Vyx64fc val, Vyx64fc* pSrcDst,
                                        int len);

/* ---- Square roots ----
 * Real floats: the correctly rounded root in the caller's rounding mode; sqrt(-0.0) = -0.0,
 * NaNs stay NaN; an element below 0 (-infinity included, -0.0 and NaNs not) gives the default
 * NaN and the call returns vyxStsWarnSqrtNegative, with no invalid-operation flag left behind.
 * Complex: the principal root, (sqrt((|re| + |z|) / 2), im / (2 * that)) for re >= 0 and the
 * parts swapped otherwise, the imaginary part with the sign of im (-0.0 counting as
 * positive); every finite element gets its root. In single precision an element with an
 * infinite component gives NaN in both parts; in double precision an infinite re with a finite
 * im gives (Inf, 0) or (0, +-Inf), and an infinite im gives NaN in one part ((0, Inf) gives
 * (Inf, NaN)).
 * Integers: min(MAX, RNE(sqrt(max(x, 0)) * 2^-scaleFactor)); a negative signed element gives
 * 0 and vyxStsWarnSqrtNegative. The forms of 16-bit elements at scale factors 1 to 8 (not
 * Sqrt_32s16s, which rounds to nearest at every scale factor), and the 8-bit form
 * at -2, -1 and at 0 on fewer than 64 elements, round in the caller's rounding mode instead.
 * Sqrt_16sc: A = |z| (at scale factor 0 rounded to the nearest integer), re = sqrt((A + re) *
 * c), im = +-sqrt((A - re) * c), c = 2^(-2sf - 1), limited to 32767 (re) and -32768..32767
 * (im, with the sign of im), each root rounded in the caller's mode before the sign is given;
 * from scale factor 9 every part is 0. */
VYXS_API VyxStatus vyxsSqrt_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len);
VYXS_API VyxStatus vyxsSqrt_32f_I(Vyx32f* pSrcDst, int len);
VYXS_API VyxStatus vyxsSqrt_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len);
VYXS_API VyxStatus vyxsSqrt_64f_I(Vyx64f* pSrcDst, int len);
VYXS_API VyxStatus vyxsSqrt_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len);
VYXS_API VyxStatus vyxsSqrt_32fc_I(Vyx32fc* pSrcDst, int len);
VYXS_API VyxStatus vyxsSqrt_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int len);
VYXS_API VyxStatus vyxsSqrt_64fc_I(Vyx64fc* pSrcDst, int len);
VYXS_API VyxStatus vyxsSqrt_8u_Sfs(const Vyx8u* pSrc, Vyx8u* pDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsSqrt_8u_ISfs(Vyx8u* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsSqrt_16s_Sfs(const Vyx16s* pSrc, Vyx16s* pDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsSqrt_16s_ISfs(Vyx16s* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsSqrt_16u_Sfs(const Vyx16u* pSrc, Vyx16u* pDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsSqrt_16u_ISfs(Vyx16u* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsSqrt_32s16s_Sfs(const Vyx32s* pSrc, Vyx16s* pDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsSqrt_16sc_Sfs(const Vyx16sc* pSrc, Vyx16sc* pDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsSqrt_16sc_ISfs(Vyx16sc* pSrcDst, int len, int scaleFactor);

/* ---- Normalisation ----
 * (x - subVal) / divVal, by the reciprocal inv = 1 / divVal, formed once. Single precision:
 * (x - subVal) * inv for len up to 63 (complex 127), x * inv + c fused beyond, c = -subVal /
 * divVal (complex -(subVal * inv)); a |divVal| below the smallest normal single precision
 * number gives vyxStsZeroDivisor. Double precision: fma(x, inv, -(subVal * inv)), the second
 * product rounded; only a zero divVal is refused.
 * 16-bit forms, with s = 2^-scaleFactor and m = |s * inv|: m below 2^-17 gives zeros;
 * otherwise the value x * (s * inv) - (s * subVal) / divVal fused (complex: (s * subVal) *
 * inv), or, where m >= 32768 - 2^-16, scaleFactor < -16 or |subVal| * m >= 2^20, the exact
 * difference d = x - subVal as (d * inv) * s, d = 0 giving 0; rounded in the caller's mode
 * and saturated. Within 1 of the exactly rounded quotient, and exact for a divisor that is a
 * power of two. divVal 0 gives vyxStsZeroDivisor. */
VYXS_API VyxStatus vyxsNormalize_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len, Vyx32f subVal,
                                     Vyx32f divVal);
VYXS_API VyxStatus vyxsNormalize_32f_I(Vyx32f* pSrcDst, int len, Vyx32f subVal, Vyx32f divVal);
VYXS_API VyxStatus vyxsNormalize_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len, Vyx64f subVal,
                                     Vyx64f divVal);
VYXS_API VyxStatus vyxsNormalize_64f_I(Vyx64f* pSrcDst, int len, Vyx64f subVal, Vyx64f divVal);
VYXS_API VyxStatus vyxsNormalize_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len, Vyx32fc subVal,
                                      Vyx32f divVal);
VYXS_API VyxStatus vyxsNormalize_32fc_I(Vyx32fc* pSrcDst, int len, Vyx32fc subVal, Vyx32f divVal);
VYXS_API VyxStatus vyxsNormalize_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int len, Vyx64fc subVal,
                                      Vyx64f divVal);
VYXS_API VyxStatus vyxsNormalize_64fc_I(Vyx64fc* pSrcDst, int len, Vyx64fc subVal, Vyx64f divVal);
VYXS_API VyxStatus vyxsNormalize_16s_Sfs(const Vyx16s* pSrc, Vyx16s* pDst, int len, Vyx16s subVal,
                                         int divVal, int scaleFactor);
VYXS_API VyxStatus vyxsNormalize_16s_ISfs(Vyx16s* pSrcDst, int len, Vyx16s subVal, int divVal,
                                          int scaleFactor);
VYXS_API VyxStatus vyxsNormalize_16sc_Sfs(const Vyx16sc* pSrc, Vyx16sc* pDst, int len,
                                          Vyx16sc subVal, int divVal, int scaleFactor);
VYXS_API VyxStatus vyxsNormalize_16sc_ISfs(Vyx16sc* pSrcDst, int len, Vyx16sc subVal, int divVal,
                                           int scaleFactor);

/* ---- Bitwise logic ----
 * And, Or, Xor of two vectors, of a vector and a constant (AndC, OrC, XorC), and the
 * complement Not, bit by bit. */
VYXS_API VyxStatus vyxsAnd_8u(const Vyx8u* pSrc1, const Vyx8u* pSrc2, Vyx8u* pDst, int len);
VYXS_API VyxStatus vyxsAnd_8u_I(const Vyx8u* pSrc, Vyx8u* pSrcDst, int len);
VYXS_API VyxStatus vyxsAndC_8u(const Vyx8u* pSrc, Vyx8u val, Vyx8u* pDst, int len);
VYXS_API VyxStatus vyxsAndC_8u_I(Vyx8u val, Vyx8u* pSrcDst, int len);
VYXS_API VyxStatus vyxsOr_8u(const Vyx8u* pSrc1, const Vyx8u* pSrc2, Vyx8u* pDst, int len);
VYXS_API VyxStatus vyxsOr_8u_I(const Vyx8u* pSrc, Vyx8u* pSrcDst, int len);
VYXS_API VyxStatus vyxsOrC_8u(const Vyx8u* pSrc, Vyx8u val, Vyx8u* pDst, int len);
VYXS_API VyxStatus vyxsOrC_8u_I(Vyx8u val, Vyx8u* pSrcDst, int len);
VYXS_API VyxStatus vyxsXor_8u(const Vyx8u* pSrc1, const Vyx8u* pSrc2, Vyx8u* pDst, int len);
VYXS_API VyxStatus vyxsXor_8u_I(const Vyx8u* pSrc, Vyx8u* pSrcDst, int len);
VYXS_API VyxStatus vyxsXorC_8u(const Vyx8u* pSrc, Vyx8u val, Vyx8u* pDst, int len);
VYXS_API VyxStatus vyxsXorC_8u_I(Vyx8u val, Vyx8u* pSrcDst, int len);
VYXS_API VyxStatus vyxsNot_8u(const Vyx8u* pSrc, Vyx8u* pDst, int len);
VYXS_API VyxStatus vyxsNot_8u_I(Vyx8u* pSrcDst, int len);
VYXS_API VyxStatus vyxsAnd_16u(const Vyx16u* pSrc1, const Vyx16u* pSrc2, Vyx16u* pDst, int len);
VYXS_API VyxStatus vyxsAnd_16u_I(const Vyx16u* pSrc, Vyx16u* pSrcDst, int len);
VYXS_API VyxStatus vyxsAndC_16u(const Vyx16u* pSrc, Vyx16u val, Vyx16u* pDst, int len);
VYXS_API VyxStatus vyxsAndC_16u_I(Vyx16u val, Vyx16u* pSrcDst, int len);
VYXS_API VyxStatus vyxsOr_16u(const Vyx16u* pSrc1, const Vyx16u* pSrc2, Vyx16u* pDst, int len);
VYXS_API VyxStatus vyxsOr_16u_I(const Vyx16u* pSrc, Vyx16u* pSrcDst, int len);
VYXS_API VyxStatus vyxsOrC_16u(const Vyx16u* pSrc, Vyx16u val, Vyx16u* pDst, int len);
VYXS_API VyxStatus vyxsOrC_16u_I(Vyx16u val, Vyx16u* pSrcDst, int len);
VYXS_API VyxStatus vyxsXor_16u(const Vyx16u* pSrc1, const Vyx16u* pSrc2, Vyx16u* pDst, int len);
VYXS_API VyxStatus vyxsXor_16u_I(const Vyx16u* pSrc, Vyx16u* pSrcDst, int len);
VYXS_API VyxStatus vyxsXorC_16u(const Vyx16u* pSrc, Vyx16u val, Vyx16u* pDst, int len);
VYXS_API VyxStatus vyxsXorC_16u_I(Vyx16u val, Vyx16u* pSrcDst, int len);
VYXS_API VyxStatus vyxsNot_16u(const Vyx16u* pSrc, Vyx16u* pDst, int len);
VYXS_API VyxStatus vyxsNot_16u_I(Vyx16u* pSrcDst, int len);
VYXS_API VyxStatus vyxsAnd_32u(const Vyx32u* pSrc1, const Vyx32u* pSrc2, Vyx32u* pDst, int len);
VYXS_API VyxStatus vyxsAnd_32u_I(const Vyx32u* pSrc, Vyx32u* pSrcDst, int len);
VYXS_API VyxStatus vyxsAndC_32u(const Vyx32u* pSrc, Vyx32u val, Vyx32u* pDst, int len);
VYXS_API VyxStatus vyxsAndC_32u_I(Vyx32u val, Vyx32u* pSrcDst, int len);
VYXS_API VyxStatus vyxsOr_32u(const Vyx32u* pSrc1, const Vyx32u* pSrc2, Vyx32u* pDst, int len);
VYXS_API VyxStatus vyxsOr_32u_I(const Vyx32u* pSrc, Vyx32u* pSrcDst, int len);
VYXS_API VyxStatus vyxsOrC_32u(const Vyx32u* pSrc, Vyx32u val, Vyx32u* pDst, int len);
VYXS_API VyxStatus vyxsOrC_32u_I(Vyx32u val, Vyx32u* pSrcDst, int len);
VYXS_API VyxStatus vyxsXor_32u(const Vyx32u* pSrc1, const Vyx32u* pSrc2, Vyx32u* pDst, int len);
VYXS_API VyxStatus vyxsXor_32u_I(const Vyx32u* pSrc, Vyx32u* pSrcDst, int len);
VYXS_API VyxStatus vyxsXorC_32u(const Vyx32u* pSrc, Vyx32u val, Vyx32u* pDst, int len);
VYXS_API VyxStatus vyxsXorC_32u_I(Vyx32u val, Vyx32u* pSrcDst, int len);
VYXS_API VyxStatus vyxsNot_32u(const Vyx32u* pSrc, Vyx32u* pDst, int len);
VYXS_API VyxStatus vyxsNot_32u_I(Vyx32u* pSrcDst, int len);

/* ---- Shifts by a constant ----
 * LShiftC keeps the low bits of x * 2^val; RShiftC is floor(x / 2^val), logical on unsigned
 * and arithmetic on signed types. A count of the element width or more gives 0, or -1 for a
 * negative element shifted right. After the pointer and length checks, val < 0 gives
 * vyxStsNegativeShift. */
VYXS_API VyxStatus vyxsLShiftC_8u(const Vyx8u* pSrc, int val, Vyx8u* pDst, int len);
VYXS_API VyxStatus vyxsLShiftC_8u_I(int val, Vyx8u* pSrcDst, int len);
VYXS_API VyxStatus vyxsLShiftC_16s(const Vyx16s* pSrc, int val, Vyx16s* pDst, int len);
VYXS_API VyxStatus vyxsLShiftC_16s_I(int val, Vyx16s* pSrcDst, int len);
VYXS_API VyxStatus vyxsLShiftC_16u(const Vyx16u* pSrc, int val, Vyx16u* pDst, int len);
VYXS_API VyxStatus vyxsLShiftC_16u_I(int val, Vyx16u* pSrcDst, int len);
VYXS_API VyxStatus vyxsLShiftC_32s(const Vyx32s* pSrc, int val, Vyx32s* pDst, int len);
VYXS_API VyxStatus vyxsLShiftC_32s_I(int val, Vyx32s* pSrcDst, int len);
VYXS_API VyxStatus vyxsRShiftC_8u(const Vyx8u* pSrc, int val, Vyx8u* pDst, int len);
VYXS_API VyxStatus vyxsRShiftC_8u_I(int val, Vyx8u* pSrcDst, int len);
VYXS_API VyxStatus vyxsRShiftC_16s(const Vyx16s* pSrc, int val, Vyx16s* pDst, int len);
VYXS_API VyxStatus vyxsRShiftC_16s_I(int val, Vyx16s* pSrcDst, int len);
VYXS_API VyxStatus vyxsRShiftC_16u(const Vyx16u* pSrc, int val, Vyx16u* pDst, int len);
VYXS_API VyxStatus vyxsRShiftC_16u_I(int val, Vyx16u* pSrcDst, int len);
VYXS_API VyxStatus vyxsRShiftC_32s(const Vyx32s* pSrc, int val, Vyx32s* pDst, int len);
VYXS_API VyxStatus vyxsRShiftC_32s_I(int val, Vyx32s* pSrcDst, int len);
/* ---- Products of floating-point and complex vectors ----
 *
 * Mul: pDst[i] = pSrc1[i] * pSrc2[i]; in place pSrcDst[i] = pSrc[i] * pSrcDst[i]. Each product
 * is rounded in the caller's mode; of two NaNs in a real product, the second source's
 * survives. The complex product of a by b (a from pSrc1 or pSrc) is
 *   re = a.re * b.re - (a.im * b.im),  im = a.re * b.im + (a.im * b.re),
 * the bracketed products rounded, each outer step fused. No call warns.
 * Mul_32f32fc scales both parts of each complex element by the real element.
 * The _L forms take 64-bit counts and test the length before the pointers. */
VYXS_API VyxStatus vyxsMul_32f(const Vyx32f* pSrc1, const Vyx32f* pSrc2, Vyx32f* pDst, int len);
VYXS_API VyxStatus vyxsMul_32f_I(const Vyx32f* pSrc, Vyx32f* pSrcDst, int len);
VYXS_API VyxStatus vyxsMul_32f_L(const Vyx32f* pSrc1, const Vyx32f* pSrc2, Vyx32f* pDst,
                                 VyxLen64 len);
VYXS_API VyxStatus vyxsMul_32f_I_L(const Vyx32f* pSrc, Vyx32f* pSrcDst, VyxLen64 len);
VYXS_API VyxStatus vyxsMul_64f(const Vyx64f* pSrc1, const Vyx64f* pSrc2, Vyx64f* pDst, int len);
VYXS_API VyxStatus vyxsMul_64f_I(const Vyx64f* pSrc, Vyx64f* pSrcDst, int len);
VYXS_API VyxStatus vyxsMul_64f_L(const Vyx64f* pSrc1, const Vyx64f* pSrc2, Vyx64f* pDst,
                                 VyxLen64 len);
VYXS_API VyxStatus vyxsMul_64f_I_L(const Vyx64f* pSrc, Vyx64f* pSrcDst, VyxLen64 len);
VYXS_API VyxStatus vyxsMul_32fc(const Vyx32fc* pSrc1, const Vyx32fc* pSrc2, Vyx32fc* pDst, int len);
VYXS_API VyxStatus vyxsMul_32fc_I(const Vyx32fc* pSrc, Vyx32fc* pSrcDst, int len);
VYXS_API VyxStatus vyxsMul_32fc_L(const Vyx32fc* pSrc1, const Vyx32fc* pSrc2, Vyx32fc* pDst,
                                  VyxLen64 len);
VYXS_API VyxStatus vyxsMul_32fc_I_L(const Vyx32fc* pSrc, Vyx32fc* pSrcDst, VyxLen64 len);
VYXS_API VyxStatus vyxsMul_64fc(const Vyx64fc* pSrc1, const Vyx64fc* pSrc2, Vyx64fc* pDst, int len);
VYXS_API VyxStatus vyxsMul_64fc_I(const Vyx64fc* pSrc, Vyx64fc* pSrcDst, int len);
VYXS_API VyxStatus vyxsMul_64fc_L(const Vyx64fc* pSrc1, const Vyx64fc* pSrc2, Vyx64fc* pDst,
                                  VyxLen64 len);
VYXS_API VyxStatus vyxsMul_64fc_I_L(const Vyx64fc* pSrc, Vyx64fc* pSrcDst, VyxLen64 len);
VYXS_API VyxStatus vyxsMul_32f32fc(const Vyx32f* pSrc1, const Vyx32fc* pSrc2, Vyx32fc* pDst,
                                   int len);
VYXS_API VyxStatus vyxsMul_32f32fc_I(const Vyx32f* pSrc, Vyx32fc* pSrcDst, int len);

/* ---- Products by a floating-point constant ----
 *
 * MulC: pDst[i] = val * pSrc[i]; the complex product has the constant as its first factor.
 * A real constant 1 copies the source bit for bit (in place nothing is written); a real
 * constant 0 or -0 writes +0.0 over any source, NaNs included. Complex constants take no
 * shortcut. All forms, the _L ones too, test the pointers before the length. */
VYXS_API VyxStatus vyxsMulC_32f(const Vyx32f* pSrc, Vyx32f val, Vyx32f* pDst, int len);
VYXS_API VyxStatus vyxsMulC_32f_I(Vyx32f val, Vyx32f* pSrcDst, int len);
VYXS_API VyxStatus vyxsMulC_32f_L(const Vyx32f* pSrc, Vyx32f val, Vyx32f* pDst, VyxLen64 len);
VYXS_API VyxStatus vyxsMulC_32f_I_L(Vyx32f val, Vyx32f* pSrcDst, VyxLen64 len);
VYXS_API VyxStatus vyxsMulC_64f(const Vyx64f* pSrc, Vyx64f val, Vyx64f* pDst, int len);
VYXS_API VyxStatus vyxsMulC_64f_I(Vyx64f val, Vyx64f* pSrcDst, int len);
VYXS_API VyxStatus vyxsMulC_64f_L(const Vyx64f* pSrc, Vyx64f val, Vyx64f* pDst, VyxLen64 len);
VYXS_API VyxStatus vyxsMulC_64f_I_L(Vyx64f val, Vyx64f* pSrcDst, VyxLen64 len);
VYXS_API VyxStatus vyxsMulC_32fc(const Vyx32fc* pSrc, Vyx32fc val, Vyx32fc* pDst, int len);
VYXS_API VyxStatus vyxsMulC_32fc_I(Vyx32fc val, Vyx32fc* pSrcDst, int len);
VYXS_API VyxStatus vyxsMulC_32fc_L(const Vyx32fc* pSrc, Vyx32fc val, Vyx32fc* pDst, VyxLen64 len);
VYXS_API VyxStatus vyxsMulC_32fc_I_L(Vyx32fc val, Vyx32fc* pSrcDst, VyxLen64 len);
VYXS_API VyxStatus vyxsMulC_64fc(const Vyx64fc* pSrc, Vyx64fc val, Vyx64fc* pDst, int len);
VYXS_API VyxStatus vyxsMulC_64fc_I(Vyx64fc val, Vyx64fc* pSrcDst, int len);
VYXS_API VyxStatus vyxsMulC_64fc_L(const Vyx64fc* pSrc, Vyx64fc val, Vyx64fc* pDst, VyxLen64 len);
VYXS_API VyxStatus vyxsMulC_64fc_I_L(Vyx64fc val, Vyx64fc* pSrcDst, VyxLen64 len);

/* ---- Products that change the element type ----
 *
 * Mul_16s32f: the exact product of 16-bit integers, converted to float in the caller's mode.
 * MulC_32f16s_Sfs: val * 2^-scaleFactor * pSrc[i], clamped to [-32768, 32767] and rounded to
 *   nearest with ties to even whatever the caller's mode (NaN gives 32767); scaleFactor is
 *   limited to [-127, 126]. The factor val * 2^-scaleFactor and its product with pSrc[i] are
 *   each rounded to single precision, to nearest (a denormal factor loses bits: (1 - 2^-24) at
 *   126 times 1.75 * 2^127 gives 4); a factor that overflows takes the products in double.
 * MulC_Low_32f16s: val * pSrc[i] converted to a 32-bit integer in the caller's mode, then
 *   saturated to 16 bits; products beyond the 32-bit range, infinities and NaN give -32768. */
VYXS_API VyxStatus vyxsMul_16s32f(const Vyx16s* pSrc1, const Vyx16s* pSrc2, Vyx32f* pDst, int len);
VYXS_API VyxStatus vyxsMulC_32f16s_Sfs(const Vyx32f* pSrc, Vyx32f val, Vyx16s* pDst, int len,
                                       int scaleFactor);
VYXS_API VyxStatus vyxsMulC_Low_32f16s(const Vyx32f* pSrc, Vyx32f val, Vyx16s* pDst, int len);

/* ---- Quotients of floating-point and complex vectors ----
 *
 * Div: pDst[i] = pSrc2[i] / pSrc1[i] (the divisor comes first); in place
 * pSrcDst[i] = pSrcDst[i] / pSrc[i]. Every quotient is written. A zero divisor returns
 * vyxStsWarnZeroDivisor: in the real forms it gives the infinity of the quotient's sign, or
 * for a zero or NaN dividend the NaN 0x7FBFFFFF (0x7FF7FFFFFFFFFFFF in double); in the complex
 * forms NaN parts, where a divisor counts as zero when its squared magnitude, formed in the
 * element's precision, is zero. Real quotients are correctly rounded in the caller's mode;
 * complex ones lie within a few units of the last place of the quotient's magnitude (measured:
 * 1 in single precision; 4 in double, 9 under a directed rounding). Where the caller has set
 * denormals-are-zero, a real denormal divisor compares equal to zero without being one: its
 * element gets +0.0 and no warning. The _L forms test the length first and warn for a zero
 * anywhere. */
VYXS_API VyxStatus vyxsDiv_32f(const Vyx32f* pSrc1, const Vyx32f* pSrc2, Vyx32f* pDst, int len);
VYXS_API VyxStatus vyxsDiv_32f_I(const Vyx32f* pSrc, Vyx32f* pSrcDst, int len);
VYXS_API VyxStatus vyxsDiv_32f_L(const Vyx32f* pSrc1, const Vyx32f* pSrc2, Vyx32f* pDst,
                                 VyxLen64 len);
VYXS_API VyxStatus vyxsDiv_32f_I_L(const Vyx32f* pSrc, Vyx32f* pSrcDst, VyxLen64 len);
VYXS_API VyxStatus vyxsDiv_64f(const Vyx64f* pSrc1, const Vyx64f* pSrc2, Vyx64f* pDst, int len);
VYXS_API VyxStatus vyxsDiv_64f_I(const Vyx64f* pSrc, Vyx64f* pSrcDst, int len);
VYXS_API VyxStatus vyxsDiv_64f_L(const Vyx64f* pSrc1, const Vyx64f* pSrc2, Vyx64f* pDst,
                                 VyxLen64 len);
VYXS_API VyxStatus vyxsDiv_64f_I_L(const Vyx64f* pSrc, Vyx64f* pSrcDst, VyxLen64 len);
VYXS_API VyxStatus vyxsDiv_32fc(const Vyx32fc* pSrc1, const Vyx32fc* pSrc2, Vyx32fc* pDst, int len);
VYXS_API VyxStatus vyxsDiv_32fc_I(const Vyx32fc* pSrc, Vyx32fc* pSrcDst, int len);
VYXS_API VyxStatus vyxsDiv_32fc_L(const Vyx32fc* pSrc1, const Vyx32fc* pSrc2, Vyx32fc* pDst,
                                  VyxLen64 len);
VYXS_API VyxStatus vyxsDiv_32fc_I_L(const Vyx32fc* pSrc, Vyx32fc* pSrcDst, VyxLen64 len);
VYXS_API VyxStatus vyxsDiv_64fc(const Vyx64fc* pSrc1, const Vyx64fc* pSrc2, Vyx64fc* pDst, int len);
VYXS_API VyxStatus vyxsDiv_64fc_I(const Vyx64fc* pSrc, Vyx64fc* pSrcDst, int len);
VYXS_API VyxStatus vyxsDiv_64fc_L(const Vyx64fc* pSrc1, const Vyx64fc* pSrc2, Vyx64fc* pDst,
                                  VyxLen64 len);
VYXS_API VyxStatus vyxsDiv_64fc_I_L(const Vyx64fc* pSrc, Vyx64fc* pSrcDst, VyxLen64 len);

/* ---- Quotients by a floating-point constant, and of a constant by a vector ----
 *
 * DivC: pDst[i] = pSrc[i] * w, w the rounded reciprocal of val, so real results may differ
 * from correctly rounded quotients in the last bit, and in the last few bits where w is
 * denormal (|val| above 2^126 in single precision, 2^1022 in double: 3e38f by 1.5 * 2^127 is 2
 * units off). Complex ones, whose w and product each take several rounded steps, lie within a
 * few units of the last place of the quotient's magnitude (measured in both precisions: 3.6
 * to nearest, 6.5 under a directed rounding). A zero val (or a complex one whose squared
 * magnitude is zero in the element's precision) returns vyxStsZeroDivisor and writes nothing.
 * The shortcuts of MulC apply to w: val 1 copies, an infinite val writes +0.0, and a denormal
 * val, whose reciprocal is infinite, multiplies by +Inf (1e-39f by 1e-39f gives +Inf). Under
 * the caller's denormals-are-zero a denormal val is a zero val, and a w that the caller's
 * flush-to-zero or denormals-are-zero makes zero writes +0.0 (3e38f in single precision).
 * DivCRev_32f: pDst[i] = val / pSrc[i], correctly rounded. A zero element warns and gets +Inf
 * for val > 0, -Inf for val < 0, and the NaN 0x7FC00000 for val 0 or NaN, whatever the
 * element's sign; under the caller's denormals-are-zero a denormal element or val is a zero. */
VYXS_API VyxStatus vyxsDivC_32f(const Vyx32f* pSrc, Vyx32f val, Vyx32f* pDst, int len);
VYXS_API VyxStatus vyxsDivC_32f_I(Vyx32f val, Vyx32f* pSrcDst, int len);
VYXS_API VyxStatus vyxsDivC_32f_L(const Vyx32f* pSrc, Vyx32f val, Vyx32f* pDst, VyxLen64 len);
VYXS_API VyxStatus vyxsDivC_32f_I_L(Vyx32f val, Vyx32f* pSrcDst, VyxLen64 len);
VYXS_API VyxStatus vyxsDivC_64f(const Vyx64f* pSrc, Vyx64f val, Vyx64f* pDst, int len);
VYXS_API VyxStatus vyxsDivC_64f_I(Vyx64f val, Vyx64f* pSrcDst, int len);
VYXS_API VyxStatus vyxsDivC_64f_L(const Vyx64f* pSrc, Vyx64f val, Vyx64f* pDst, VyxLen64 len);
VYXS_API VyxStatus vyxsDivC_64f_I_L(Vyx64f val, Vyx64f* pSrcDst, VyxLen64 len);
VYXS_API VyxStatus vyxsDivC_32fc(const Vyx32fc* pSrc, Vyx32fc val, Vyx32fc* pDst, int len);
VYXS_API VyxStatus vyxsDivC_32fc_I(Vyx32fc val, Vyx32fc* pSrcDst, int len);
VYXS_API VyxStatus vyxsDivC_32fc_L(const Vyx32fc* pSrc, Vyx32fc val, Vyx32fc* pDst, VyxLen64 len);
VYXS_API VyxStatus vyxsDivC_32fc_I_L(Vyx32fc val, Vyx32fc* pSrcDst, VyxLen64 len);
VYXS_API VyxStatus vyxsDivC_64fc(const Vyx64fc* pSrc, Vyx64fc val, Vyx64fc* pDst, int len);
VYXS_API VyxStatus vyxsDivC_64fc_I(Vyx64fc val, Vyx64fc* pSrcDst, int len);
VYXS_API VyxStatus vyxsDivC_64fc_L(const Vyx64fc* pSrc, Vyx64fc val, Vyx64fc* pDst, VyxLen64 len);
VYXS_API VyxStatus vyxsDivC_64fc_I_L(Vyx64fc val, Vyx64fc* pSrcDst, VyxLen64 len);
VYXS_API VyxStatus vyxsDivCRev_32f(const Vyx32f* pSrc, Vyx32f val, Vyx32f* pDst, int len);
VYXS_API VyxStatus vyxsDivCRev_32f_I(Vyx32f val, Vyx32f* pSrcDst, int len);
VYXS_API VyxStatus vyxsDivCRev_32f_L(const Vyx32f* pSrc, Vyx32f val, Vyx32f* pDst, VyxLen64 len);
VYXS_API VyxStatus vyxsDivCRev_32f_I_L(Vyx32f val, Vyx32f* pSrcDst, VyxLen64 len);

/* ---- Scaled integer products by a constant ----
 *
 * MulC: each element times val, the exact product (each part of the exact complex product)
 * multiplied by 2^-scaleFactor, rounded to nearest with ties to even and saturated to the
 * element type; a negative scale factor shifts left with saturation. Every scale factor is
 * accepted. The _L forms take 64-bit counts and, like the others, test the pointers first.
 * MulC_64s_ISfs and MulC_64f64s_ISfs round the full 128-bit product once; their count is
 * unsigned, and only 0 is refused (a negative int arrives as a count near 2^32, see
 * vyxs/types.h). MulC_64f64s_ISfs takes its double constant exactly (an infinity as 2^1024, a
 * NaN as a negative value), so that its power of two joins the scale factor exactly: a sum
 * above 126 zero-fills, also for scale factors near INT_MAX. */
VYXS_API VyxStatus vyxsMulC_16s_Sfs(const Vyx16s* pSrc, Vyx16s val, Vyx16s* pDst, int len,
                                    int scaleFactor);
VYXS_API VyxStatus vyxsMulC_16s_ISfs(Vyx16s val, Vyx16s* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsMulC_16s_I(Vyx16s val, Vyx16s* pSrcDst, int len);
VYXS_API VyxStatus vyxsMulC_8u_Sfs(const Vyx8u* pSrc, Vyx8u val, Vyx8u* pDst, int len,
                                   int scaleFactor);
VYXS_API VyxStatus vyxsMulC_8u_ISfs(Vyx8u val, Vyx8u* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsMulC_16u_Sfs(const Vyx16u* pSrc, Vyx16u val, Vyx16u* pDst, int len,
                                    int scaleFactor);
VYXS_API VyxStatus vyxsMulC_16u_ISfs(Vyx16u val, Vyx16u* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsMulC_16sc_Sfs(const Vyx16sc* pSrc, Vyx16sc val, Vyx16sc* pDst, int len,
                                     int scaleFactor);
VYXS_API VyxStatus vyxsMulC_16sc_ISfs(Vyx16sc val, Vyx16sc* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsMulC_32s_Sfs(const Vyx32s* pSrc, Vyx32s val, Vyx32s* pDst, int len,
                                    int scaleFactor);
VYXS_API VyxStatus vyxsMulC_32s_ISfs(Vyx32s val, Vyx32s* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsMulC_32s_Sfs_L(const Vyx32s* pSrc, Vyx32s val, Vyx32s* pDst, VyxLen64 len,
                                      int scaleFactor);
VYXS_API VyxStatus vyxsMulC_32s_ISfs_L(Vyx32s val, Vyx32s* pSrcDst, VyxLen64 len, int scaleFactor);
VYXS_API VyxStatus vyxsMulC_32sc_Sfs(const Vyx32sc* pSrc, Vyx32sc val, Vyx32sc* pDst, int len,
                                     int scaleFactor);
VYXS_API VyxStatus vyxsMulC_32sc_ISfs(Vyx32sc val, Vyx32sc* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsMulC_64s_ISfs(Vyx64s val, Vyx64s* pSrcDst, Vyx32u len, int scaleFactor);
VYXS_API VyxStatus vyxsMulC_64f64s_ISfs(Vyx64f val, Vyx64s* pSrcDst, Vyx32u len, int scaleFactor);

/* ---- Scaled integer products of two vectors ----
 *
 * Mul: pSrc1[i] * pSrc2[i] (in place pSrc[i] * pSrcDst[i]), scaled, rounded and saturated as
 * MulC. The unscaled Mul_16s and Mul_16s_I saturate; Mul_8u16u gives the exact products.
 * Mul_32s rounds a positive scale factor's products through double precision, (a * 2^-sf) * b
 * rounded once and then to an integer, whatever the caller's rounding: above 2^53 such a
 * result can differ by one from the exactly rounded one. */
VYXS_API VyxStatus vyxsMul_16s(const Vyx16s* pSrc1, const Vyx16s* pSrc2, Vyx16s* pDst, int len);
VYXS_API VyxStatus vyxsMul_16s_I(const Vyx16s* pSrc, Vyx16s* pSrcDst, int len);
VYXS_API VyxStatus vyxsMul_16s_Sfs(const Vyx16s* pSrc1, const Vyx16s* pSrc2, Vyx16s* pDst, int len,
                                   int scaleFactor);
VYXS_API VyxStatus vyxsMul_16s_ISfs(const Vyx16s* pSrc, Vyx16s* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsMul_8u_Sfs(const Vyx8u* pSrc1, const Vyx8u* pSrc2, Vyx8u* pDst, int len,
                                  int scaleFactor);
VYXS_API VyxStatus vyxsMul_8u_ISfs(const Vyx8u* pSrc, Vyx8u* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsMul_8u16u(const Vyx8u* pSrc1, const Vyx8u* pSrc2, Vyx16u* pDst, int len);
VYXS_API VyxStatus vyxsMul_16u_Sfs(const Vyx16u* pSrc1, const Vyx16u* pSrc2, Vyx16u* pDst, int len,
                                   int scaleFactor);
VYXS_API VyxStatus vyxsMul_16u_ISfs(const Vyx16u* pSrc, Vyx16u* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsMul_16u16s_Sfs(const Vyx16u* pSrc1, const Vyx16s* pSrc2, Vyx16s* pDst,
                                      int len, int scaleFactor);
VYXS_API VyxStatus vyxsMul_16s32s_Sfs(const Vyx16s* pSrc1, const Vyx16s* pSrc2, Vyx32s* pDst,
                                      int len, int scaleFactor);
VYXS_API VyxStatus vyxsMul_16sc_Sfs(const Vyx16sc* pSrc1, const Vyx16sc* pSrc2, Vyx16sc* pDst,
                                    int len, int scaleFactor);
VYXS_API VyxStatus vyxsMul_16sc_ISfs(const Vyx16sc* pSrc, Vyx16sc* pSrcDst, int len,
                                     int scaleFactor);
VYXS_API VyxStatus vyxsMul_32s_Sfs(const Vyx32s* pSrc1, const Vyx32s* pSrc2, Vyx32s* pDst, int len,
                                   int scaleFactor);
VYXS_API VyxStatus vyxsMul_32s_ISfs(const Vyx32s* pSrc, Vyx32s* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsMul_32sc_Sfs(const Vyx32sc* pSrc1, const Vyx32sc* pSrc2, Vyx32sc* pDst,
                                    int len, int scaleFactor);
VYXS_API VyxStatus vyxsMul_32sc_ISfs(const Vyx32sc* pSrc, Vyx32sc* pSrcDst, int len,
                                     int scaleFactor);

/* ---- Scaled integer quotients ----
 *
 * Div: pSrc2[i] * 2^-scaleFactor / pSrc1[i] (the divisor comes first; in place
 * pSrcDst[i] / pSrc[i]), rounded and saturated. A zero divisor is no error: the element gets the
 * end of the range in the dividend's direction (0 for a zero dividend; (0, 0) in Div_16sc) and
 * the call returns vyxStsWarnZeroDivisor. Every quotient of Div, of the DivC forms but
 * DivC_64s_ISfs, and of DivCRev_16u is converted in the caller's rounding mode (to nearest,
 * ties to even, by default): Div_32s_Sfs of {7, 5, 10} by {2, 2, 3} gives {4, 2, 3} to
 * nearest, {3, 2, 3} toward zero or down and {4, 3, 4} up, and Div_32s16s_Sfs, Div_16sc_Sfs,
 * DivC_16sc_Sfs and DivC_8u_Sfs do the same. The 8- and 16-bit quotients are rounded exactly,
 * in that mode, but from the scale factor at which no quotient exceeds one half (9 for 8u,
 * 16 for 16s, 17 for 16u, in DivC as in Div) they are 0 in every mode, as are those of
 * Div_32s16s from 32, of Div_32s and Div_16sc from 33 and of DivC_16sc from 16.
 * Div_32s rounds (dividend * 2^-sf) / divisor formed in double,
 * Div_32s16s (dividend / divisor) * 2^-sf, and Div_16sc rounds P * (2^-sf / M) for the exact
 * numerators P, Q and squared magnitude M of n * conj(d) / |d|^2.
 * Div_Round rounds exactly as rndMode says, whatever the caller's mode; a mode outside
 * VyxsRoundMode returns vyxStsRoundModeUnsupported.
 * DivC: by a constant; a zero constant returns vyxStsZeroDivisor. 8u is rounded exactly; 16s
 * multiplies by the single precision reciprocal 2^-sf / val and 16u by a double one, each rounded
 * to nearest whatever the caller's mode, which the products and their conversions follow (so a
 * quotient exactly halfway may land on either side: 203 / 14 gives 15), but 16u by the
 * constant 1 scales exactly, to nearest with ties to even in every mode; 16sc scales the
 * exact numerators by one double factor. DivC_64s_ISfs multiplies by a 63-bit fixed-point
 * reciprocal and can be one off the exact quotient (9 / 6 gives 1); a zero constant saturates
 * every nonzero element by its sign and warns. Its count is unsigned: a negative int arrives
 * as a count near 2^32 (see vyxs/types.h).
 * DivCRev_16u: val / pSrc[i], rounded exactly; a zero element gives 65535 (0 for val 0) and
 * warns. */
VYXS_API VyxStatus vyxsDiv_8u_Sfs(const Vyx8u* pSrc1, const Vyx8u* pSrc2, Vyx8u* pDst, int len,
                                  int scaleFactor);
VYXS_API VyxStatus vyxsDiv_8u_ISfs(const Vyx8u* pSrc, Vyx8u* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsDiv_16s_Sfs(const Vyx16s* pSrc1, const Vyx16s* pSrc2, Vyx16s* pDst, int len,
                                   int scaleFactor);
VYXS_API VyxStatus vyxsDiv_16s_ISfs(const Vyx16s* pSrc, Vyx16s* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsDiv_16u_Sfs(const Vyx16u* pSrc1, const Vyx16u* pSrc2, Vyx16u* pDst, int len,
                                   int scaleFactor);
VYXS_API VyxStatus vyxsDiv_16u_ISfs(const Vyx16u* pSrc, Vyx16u* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsDiv_32s_Sfs(const Vyx32s* pSrc1, const Vyx32s* pSrc2, Vyx32s* pDst, int len,
                                   int scaleFactor);
VYXS_API VyxStatus vyxsDiv_32s_ISfs(const Vyx32s* pSrc, Vyx32s* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsDiv_32s16s_Sfs(const Vyx16s* pSrc1, const Vyx32s* pSrc2, Vyx16s* pDst,
                                      int len, int scaleFactor);
VYXS_API VyxStatus vyxsDiv_16sc_Sfs(const Vyx16sc* pSrc1, const Vyx16sc* pSrc2, Vyx16sc* pDst,
                                    int len, int scaleFactor);
VYXS_API VyxStatus vyxsDiv_16sc_ISfs(const Vyx16sc* pSrc, Vyx16sc* pSrcDst, int len,
                                     int scaleFactor);
VYXS_API VyxStatus vyxsDiv_Round_8u_Sfs(const Vyx8u* pSrc1, const Vyx8u* pSrc2, Vyx8u* pDst,
                                        int len, VyxsRoundMode rndMode, int scaleFactor);
VYXS_API VyxStatus vyxsDiv_Round_8u_ISfs(const Vyx8u* pSrc, Vyx8u* pSrcDst, int len,
                                         VyxsRoundMode rndMode, int scaleFactor);
VYXS_API VyxStatus vyxsDiv_Round_16u_Sfs(const Vyx16u* pSrc1, const Vyx16u* pSrc2, Vyx16u* pDst,
                                         int len, VyxsRoundMode rndMode, int scaleFactor);
VYXS_API VyxStatus vyxsDiv_Round_16u_ISfs(const Vyx16u* pSrc, Vyx16u* pSrcDst, int len,
                                          VyxsRoundMode rndMode, int scaleFactor);
VYXS_API VyxStatus vyxsDiv_Round_16s_Sfs(const Vyx16s* pSrc1, const Vyx16s* pSrc2, Vyx16s* pDst,
                                         int len, VyxsRoundMode rndMode, int scaleFactor);
VYXS_API VyxStatus vyxsDiv_Round_16s_ISfs(const Vyx16s* pSrc, Vyx16s* pSrcDst, int len,
                                          VyxsRoundMode rndMode, int scaleFactor);
VYXS_API VyxStatus vyxsDivC_8u_Sfs(const Vyx8u* pSrc, Vyx8u val, Vyx8u* pDst, int len,
                                   int scaleFactor);
VYXS_API VyxStatus vyxsDivC_8u_ISfs(Vyx8u val, Vyx8u* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsDivC_16s_Sfs(const Vyx16s* pSrc, Vyx16s val, Vyx16s* pDst, int len,
                                    int scaleFactor);
VYXS_API VyxStatus vyxsDivC_16s_ISfs(Vyx16s val, Vyx16s* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsDivC_16u_Sfs(const Vyx16u* pSrc, Vyx16u val, Vyx16u* pDst, int len,
                                    int scaleFactor);
VYXS_API VyxStatus vyxsDivC_16u_ISfs(Vyx16u val, Vyx16u* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsDivC_16sc_Sfs(const Vyx16sc* pSrc, Vyx16sc val, Vyx16sc* pDst, int len,
                                     int scaleFactor);
VYXS_API VyxStatus vyxsDivC_16sc_ISfs(Vyx16sc val, Vyx16sc* pSrcDst, int len, int scaleFactor);
VYXS_API VyxStatus vyxsDivC_64s_ISfs(Vyx64s val, Vyx64s* pSrcDst, Vyx32u len, int scaleFactor);
VYXS_API VyxStatus vyxsDivCRev_16u(const Vyx16u* pSrc, Vyx16u val, Vyx16u* pDst, int len);
VYXS_API VyxStatus vyxsDivCRev_16u_I(Vyx16u val, Vyx16u* pSrcDst, int len);

#ifdef __cplusplus
}
#endif

#endif /* VYXS_ARITH_H */
