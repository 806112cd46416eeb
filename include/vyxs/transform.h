/* vyxs: Fourier transforms: FFT and DFT objects, complex and real, and the packed
 * real-spectrum formats with the operations on them. */
#ifndef VYXS_TRANSFORM_H
#define VYXS_TRANSFORM_H

#include "vyxs/types.h"

#ifdef __cplusplus
extern "C" {
#endif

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
