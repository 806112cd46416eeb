/* vyxs: sorting in place, by comparison, with or without the sorting permutation. */
#ifndef VYXS_SORT_H
#define VYXS_SORT_H

#include "vyxs/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- SortAscend and SortDescend ----
 * Sort pSrcDst in place: a quicksort without recursion or work buffer (the 8u forms count
 * from 128 elements on). Null pSrcDst: vyxStsNullPointer; len < 1: vyxStsBadSize; nothing
 * is read or written on an error. Integers compare by value (signed for 16s and 32s).
 * Floats compare as numbers, so -0 and +0 are equal; which of the two comes first depends
 * on the input in a fixed way (Ascend of {+0, -0} gives {-0, +0}, and of {-0, +0} gives
 * {+0, -0}). NaNs are put at the end in both directions, the numbers sorted before them. */
VYXS_API VyxStatus vyxsSortAscend_8u_I(Vyx8u* pSrcDst, int len);
VYXS_API VyxStatus vyxsSortAscend_16u_I(Vyx16u* pSrcDst, int len);
VYXS_API VyxStatus vyxsSortAscend_16s_I(Vyx16s* pSrcDst, int len);
VYXS_API VyxStatus vyxsSortAscend_32s_I(Vyx32s* pSrcDst, int len);
VYXS_API VyxStatus vyxsSortAscend_32f_I(Vyx32f* pSrcDst, int len);
VYXS_API VyxStatus vyxsSortAscend_32f_I_L(Vyx32f* pSrcDst, VyxLen64 len);
VYXS_API VyxStatus vyxsSortAscend_64f_I(Vyx64f* pSrcDst, int len);
VYXS_API VyxStatus vyxsSortAscend_64f_I_L(Vyx64f* pSrcDst, VyxLen64 len);
VYXS_API VyxStatus vyxsSortDescend_8u_I(Vyx8u* pSrcDst, int len);
VYXS_API VyxStatus vyxsSortDescend_16u_I(Vyx16u* pSrcDst, int len);
VYXS_API VyxStatus vyxsSortDescend_16s_I(Vyx16s* pSrcDst, int len);
VYXS_API VyxStatus vyxsSortDescend_32s_I(Vyx32s* pSrcDst, int len);
VYXS_API VyxStatus vyxsSortDescend_32f_I(Vyx32f* pSrcDst, int len);
VYXS_API VyxStatus vyxsSortDescend_32f_I_L(Vyx32f* pSrcDst, VyxLen64 len);
VYXS_API VyxStatus vyxsSortDescend_64f_I(Vyx64f* pSrcDst, int len);
VYXS_API VyxStatus vyxsSortDescend_64f_I_L(Vyx64f* pSrcDst, VyxLen64 len);

/* ---- SortIndexAscend and SortIndexDescend ----
 * Sort pSrcDst in place as above (the 8u forms never count) and write to pDstIndx[k] the
 * input position of the element that ends at k. Null pSrcDst or pDstIndx: vyxStsNullPointer;
 * len < 1: vyxStsBadSize; neither array is written on an error. Not stable: the order of
 * equal values is fixed by the procedure (Ascend of the 32s {2, 0, 0, 1} gives the indices
 * {2, 1, 3, 0}); values that all compare equal, -0 and +0 among floats, keep their places.
 * NaNs go to the end with their indices. */
VYXS_API VyxStatus vyxsSortIndexAscend_8u_I(Vyx8u* pSrcDst, Vyx32s* pDstIndx, int len);
VYXS_API VyxStatus vyxsSortIndexAscend_16u_I(Vyx16u* pSrcDst, Vyx32s* pDstIndx, int len);
VYXS_API VyxStatus vyxsSortIndexAscend_16s_I(Vyx16s* pSrcDst, Vyx32s* pDstIndx, int len);
VYXS_API VyxStatus vyxsSortIndexAscend_32s_I(Vyx32s* pSrcDst, Vyx32s* pDstIndx, int len);
VYXS_API VyxStatus vyxsSortIndexAscend_32f_I(Vyx32f* pSrcDst, Vyx32s* pDstIndx, int len);
VYXS_API VyxStatus vyxsSortIndexAscend_64f_I(Vyx64f* pSrcDst, Vyx32s* pDstIndx, int len);
VYXS_API VyxStatus vyxsSortIndexDescend_8u_I(Vyx8u* pSrcDst, Vyx32s* pDstIndx, int len);
VYXS_API VyxStatus vyxsSortIndexDescend_16u_I(Vyx16u* pSrcDst, Vyx32s* pDstIndx, int len);
VYXS_API VyxStatus vyxsSortIndexDescend_16s_I(Vyx16s* pSrcDst, Vyx32s* pDstIndx, int len);
VYXS_API VyxStatus vyxsSortIndexDescend_32s_I(Vyx32s* pSrcDst, Vyx32s* pDstIndx, int len);
VYXS_API VyxStatus vyxsSortIndexDescend_32f_I(Vyx32f* pSrcDst, Vyx32s* pDstIndx, int len);
VYXS_API VyxStatus vyxsSortIndexDescend_64f_I(Vyx64f* pSrcDst, Vyx32s* pDstIndx, int len);

#ifdef __cplusplus
}
#endif

#endif /* VYXS_SORT_H */
