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
 *
 * Unless a function says otherwise: pointers are tested first (vyxStsNullPointer), then
 * len < 1 (vyxStsBadSize), and nothing is written on an error. Complex forms count complex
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

#ifdef __cplusplus
}
#endif

#endif /* VYXS_ARITH_H */
