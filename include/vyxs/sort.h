/* vyxs: sorting by comparison and by radix, in place or as the sorting permutation, and the
 * median filter. */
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

/* ---- SortRadixGetBufferSize and SortRadixIndexGetBufferSize ----
 * The bytes of the work buffer that a radix sort of len elements of dataType needs; the
 * buffer needs no alignment. Null pBufferSize: vyxStsNullPointer; len < 1: vyxStsBadSize;
 * both store nothing. A type without such a sort: 0 is stored and vyxStsDataTypeUnsupported
 * returned. In place: 8u len + 1024; 16u, 16s 2 len + 2112; 32u, 32s, 32f 4 len + 20576;
 * 64u, 64s 8 len + 82304; 64f 8 len + 41152. With indices: 4 len + 1056 (8u), + 2112 (16u,
 * 16s), + 20576 (32u, 32s, 32f), + 41152 (64u, 64s, 64f). A size above INT_MAX gives
 * vyxStsBadSize and stores nothing. The _L queries serve the _L sorts: in place 32s, 32f
 * 4 len + 41152 and 64u, 64s, 64f 8 len + 82304; with indices 64u, 64s 8 len + 82304. They
 * return vyxStsSizeOverflow, storing nothing, when len * bytes + fixed, formed in double
 * precision, reaches 2^63. */
VYXS_API VyxStatus vyxsSortRadixGetBufferSize(int len, VyxsDataType dataType, int* pBufferSize);
VYXS_API VyxStatus vyxsSortRadixGetBufferSize_L(VyxLen64 len, VyxsDataType dataType,
                                                VyxLen64* pBufferSize);
VYXS_API VyxStatus vyxsSortRadixIndexGetBufferSize(int len, VyxsDataType dataType,
                                                   int* pBufferSize);
VYXS_API VyxStatus vyxsSortRadixIndexGetBufferSize_L(VyxLen64 len, VyxsDataType dataType,
                                                     VyxLen64* pBufferSize);

/* ---- SortRadixAscend and SortRadixDescend ----
 * Sort pSrcDst in place by the order of the values' bit patterns: integers by value, floats
 * read as sign and magnitude, so -0 comes before +0 ascending and NaNs lie outside the
 * infinities, those with the sign set below -Inf (the larger the pattern, the farther out),
 * the others above +Inf; Descend gives exactly the reverse. pBuffer holds at least what
 * SortRadixGetBufferSize (the _L query for the _L forms) reports for len and the type; its
 * contents are of no use afterwards. Null pSrcDst or pBuffer: vyxStsNullPointer; len < 1:
 * vyxStsBadSize; nothing is touched on an error. */
VYXS_API VyxStatus vyxsSortRadixAscend_8u_I(Vyx8u* pSrcDst, int len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixAscend_16u_I(Vyx16u* pSrcDst, int len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixAscend_16s_I(Vyx16s* pSrcDst, int len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixAscend_32u_I(Vyx32u* pSrcDst, int len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixAscend_32s_I(Vyx32s* pSrcDst, int len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixAscend_32f_I(Vyx32f* pSrcDst, int len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixAscend_64u_I(Vyx64u* pSrcDst, int len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixAscend_64s_I(Vyx64s* pSrcDst, int len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixAscend_64f_I(Vyx64f* pSrcDst, int len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixAscend_32s_I_L(Vyx32s* pSrcDst, VyxLen64 len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixAscend_32f_I_L(Vyx32f* pSrcDst, VyxLen64 len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixAscend_64u_I_L(Vyx64u* pSrcDst, VyxLen64 len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixAscend_64s_I_L(Vyx64s* pSrcDst, VyxLen64 len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixAscend_64f_I_L(Vyx64f* pSrcDst, VyxLen64 len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixDescend_8u_I(Vyx8u* pSrcDst, int len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixDescend_16u_I(Vyx16u* pSrcDst, int len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixDescend_16s_I(Vyx16s* pSrcDst, int len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixDescend_32u_I(Vyx32u* pSrcDst, int len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixDescend_32s_I(Vyx32s* pSrcDst, int len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixDescend_32f_I(Vyx32f* pSrcDst, int len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixDescend_64u_I(Vyx64u* pSrcDst, int len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixDescend_64s_I(Vyx64s* pSrcDst, int len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixDescend_64f_I(Vyx64f* pSrcDst, int len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixDescend_32s_I_L(Vyx32s* pSrcDst, VyxLen64 len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixDescend_32f_I_L(Vyx32f* pSrcDst, VyxLen64 len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixDescend_64u_I_L(Vyx64u* pSrcDst, VyxLen64 len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixDescend_64s_I_L(Vyx64s* pSrcDst, VyxLen64 len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixDescend_64f_I_L(Vyx64f* pSrcDst, VyxLen64 len, Vyx8u* pBuffer);

/* ---- SortRadixIndexAscend and SortRadixIndexDescend ----
 * Write to pDstIndx the permutation that sorts len records by the key at their start, in the
 * order of the radix sorts above, equal keys in ascending index order in both directions.
 * Record i begins at the byte address pSrc + i * srcStrideBytes (any alignment; the stride
 * may be negative or odd); the records are only read. pBuffer holds at least what
 * SortRadixIndexGetBufferSize (the _L query for the _L forms) reports. Null pSrc, pDstIndx
 * or pBuffer: vyxStsNullPointer; len < 1, or a stride of magnitude below the key's bytes:
 * vyxStsBadSize; nothing is written on an error. */
VYXS_API VyxStatus vyxsSortRadixIndexAscend_8u(const Vyx8u* pSrc, Vyx32s srcStrideBytes,
                                               Vyx32s* pDstIndx, int len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixIndexAscend_16u(const Vyx16u* pSrc, Vyx32s srcStrideBytes,
                                                Vyx32s* pDstIndx, int len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixIndexAscend_16s(const Vyx16s* pSrc, Vyx32s srcStrideBytes,
                                                Vyx32s* pDstIndx, int len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixIndexAscend_32u(const Vyx32u* pSrc, Vyx32s srcStrideBytes,
                                                Vyx32s* pDstIndx, int len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixIndexAscend_32s(const Vyx32s* pSrc, Vyx32s srcStrideBytes,
                                                Vyx32s* pDstIndx, int len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixIndexAscend_32f(const Vyx32f* pSrc, Vyx32s srcStrideBytes,
                                                Vyx32s* pDstIndx, int len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixIndexAscend_64u(const Vyx64u* pSrc, Vyx32s srcStrideBytes,
                                                Vyx32s* pDstIndx, int len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixIndexAscend_64s(const Vyx64s* pSrc, Vyx32s srcStrideBytes,
                                                Vyx32s* pDstIndx, int len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixIndexAscend_64f(const Vyx64f* pSrc, Vyx32s srcStrideBytes,
                                                Vyx32s* pDstIndx, int len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixIndexDescend_8u(const Vyx8u* pSrc, Vyx32s srcStrideBytes,
                                                Vyx32s* pDstIndx, int len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixIndexDescend_16u(const Vyx16u* pSrc, Vyx32s srcStrideBytes,
                                                 Vyx32s* pDstIndx, int len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixIndexDescend_16s(const Vyx16s* pSrc, Vyx32s srcStrideBytes,
                                                 Vyx32s* pDstIndx, int len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixIndexDescend_32u(const Vyx32u* pSrc, Vyx32s srcStrideBytes,
                                                 Vyx32s* pDstIndx, int len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixIndexDescend_32s(const Vyx32s* pSrc, Vyx32s srcStrideBytes,
                                                 Vyx32s* pDstIndx, int len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixIndexDescend_32f(const Vyx32f* pSrc, Vyx32s srcStrideBytes,
                                                 Vyx32s* pDstIndx, int len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixIndexDescend_64u(const Vyx64u* pSrc, Vyx32s srcStrideBytes,
                                                 Vyx32s* pDstIndx, int len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixIndexDescend_64s(const Vyx64s* pSrc, Vyx32s srcStrideBytes,
                                                 Vyx32s* pDstIndx, int len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixIndexDescend_64f(const Vyx64f* pSrc, Vyx32s srcStrideBytes,
                                                 Vyx32s* pDstIndx, int len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixIndexAscend_64u_L(const Vyx64u* pSrc, Vyx64s srcStrideBytes,
                                                  Vyx64s* pDstIndx, VyxLen64 len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixIndexAscend_64s_L(const Vyx64s* pSrc, Vyx64s srcStrideBytes,
                                                  Vyx64s* pDstIndx, VyxLen64 len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixIndexDescend_64u_L(const Vyx64u* pSrc, Vyx64s srcStrideBytes,
                                                   Vyx64s* pDstIndx, VyxLen64 len, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsSortRadixIndexDescend_64s_L(const Vyx64s* pSrc, Vyx64s srcStrideBytes,
                                                   Vyx64s* pDstIndx, VyxLen64 len, Vyx8u* pBuffer);

/* ---- FilterMedianGetBufferSize and FilterMedian ----
 * pDst[i] = the median of the m samples x[i - m + 1] .. x[i], x being the signal pSrc: a
 * causal filter, m the mask, an odd maskSize or an even one less one (then every call returns
 * vyxStsWarnEvenMask with a complete result). The m - 1 samples before pSrc[0] come from
 * pDlySrc (oldest first), or are pSrc[0] repeated when it is null; when pDlyDst is not null it
 * receives the last m - 1 samples of that history followed by the block, oldest first, so that
 * passing each call's pDlyDst as the next call's pDlySrc filters a signal block by block as in
 * one call. pDlySrc and pDlyDst may be the same array. Mask 1 copies (and in place touches
 * nothing, the delay lines not at all).
 * For integers (8u unsigned, 16s and 32s signed) and for floats without NaN each output is the
 * middle value of the sorted window. Masks 3 to 9 give a copy of one of the window's samples:
 * a zero median may have either sign, and a window with a NaN gives one of its samples. Masks
 * from 11 keep a sorted window in which -0 equals +0 and NaN ranks above every number and
 * equals every NaN; each step takes out the first entry equal to the oldest sample, so a zero
 * median may have a sign, and a NaN the payload, of a sample that has left the window; the
 * output is then the same value, but its bits may also depend on where the blocks were cut.
 * pBuffer: the work buffer, of at least the bytes that FilterMedianGetBufferSize reports for
 * the mask (16 m for every type), at any address; its contents are of no use afterwards. It is
 * required for every mask. Checks in order: null pSrc or pDst vyxStsNullPointer; len < 1
 * vyxStsBadSize; maskSize < 1 vyxStsBadMaskSize; a mask above 2^27 (a window of 2^27 or more,
 * a buffer beyond INT_MAX bytes; the even mask 2^27 comes down to 2^27 - 1) vyxStsBadSize;
 * null pBuffer vyxStsNullPointer. Nothing is written on an error.
 * The _I forms filter pSrcDst in place, with the same result.
 * The size query: null pBufferSize vyxStsNullPointer; maskSize < 1 vyxStsBadMaskSize; a
 * dataType other than 8u, 16s, 32s, 32f and 64f vyxStsDataTypeUnsupported; a mask above 2^27
 * vyxStsBadSize; nothing is stored on an error. An even mask stores the size of the mask one
 * less and returns vyxStsWarnEvenMask, as the filter does. */
VYXS_API VyxStatus vyxsFilterMedianGetBufferSize(int maskSize, VyxsDataType dataType,
                                                 int* pBufferSize);
VYXS_API VyxStatus vyxsFilterMedian_8u(const Vyx8u* pSrc, Vyx8u* pDst, int len, int maskSize,
                                       const Vyx8u* pDlySrc, Vyx8u* pDlyDst, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFilterMedian_16s(const Vyx16s* pSrc, Vyx16s* pDst, int len, int maskSize,
                                        const Vyx16s* pDlySrc, Vyx16s* pDlyDst, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFilterMedian_32s(const Vyx32s* pSrc, Vyx32s* pDst, int len, int maskSize,
                                        const Vyx32s* pDlySrc, Vyx32s* pDlyDst, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFilterMedian_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len, int maskSize,
                                        const Vyx32f* pDlySrc, Vyx32f* pDlyDst, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFilterMedian_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len, int maskSize,
                                        const Vyx64f* pDlySrc, Vyx64f* pDlyDst, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFilterMedian_8u_I(Vyx8u* pSrcDst, int len, int maskSize,
                                         const Vyx8u* pDlySrc, Vyx8u* pDlyDst, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFilterMedian_16s_I(Vyx16s* pSrcDst, int len, int maskSize,
                                          const Vyx16s* pDlySrc, Vyx16s* pDlyDst, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFilterMedian_32s_I(Vyx32s* pSrcDst, int len, int maskSize,
                                          const Vyx32s* pDlySrc, Vyx32s* pDlyDst, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFilterMedian_32f_I(Vyx32f* pSrcDst, int len, int maskSize,
                                          const Vyx32f* pDlySrc, Vyx32f* pDlyDst, Vyx8u* pBuffer);
VYXS_API VyxStatus vyxsFilterMedian_64f_I(Vyx64f* pSrcDst, int len, int maskSize,
                                          const Vyx64f* pDlySrc, Vyx64f* pDlyDst, Vyx8u* pBuffer);

#ifdef __cplusplus
}
#endif

#endif /* VYXS_SORT_H */
