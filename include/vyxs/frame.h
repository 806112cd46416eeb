/* vyxs: the library frame. Version record, aligned allocation, copy, move, set and zero of
 * vectors, and bit-string copies. */
#ifndef VYXS_FRAME_H
#define VYXS_FRAME_H

#include "vyxs/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Version ----
 * vyxsGetLibVersion returns the same pointer to a constant record on every call; the caller
 * neither writes through it nor frees it. */
typedef struct VyxsLibVersion {
  int32_t versionMajor;    /* 2026 */
  int32_t versionMinor;    /* 0 */
  int32_t versionPatch;    /* 0 */
  uint32_t revision;       /* 0xA7AD6EBC, the number after "r0x" in versionText */
  char editionCode[4];     /* "r5" and two zero bytes: the instruction-set edition */
  const char* libName;     /* "vyxs AVX-512F/CD/BW/DQ/VL (r5)"; the portable build:
                              "vyxs portable (r5)" */
  const char* versionText; /* "2026.0.0 (r0xa7ad6ebc)" */
  const char* buildDate;   /* "Mar 27 2026" */
} VyxsLibVersion;

VYXS_API const VyxsLibVersion* vyxsGetLibVersion(void);

/* ---- Allocation ----
 * vyxsMalloc_<type>(len) returns memory for len elements, aligned to 64 bytes, or null.
 * A len below 1, or one whose byte count exceeds 0x7FFFFFFF (the 32-bit forms) or 2^64 - 1
 * (the _L forms), gives null without allocating; a request the system cannot serve gives
 * null too. There is no status. vyxsFree releases what any vyxsMalloc_* returned and accepts
 * null. */
VYXS_API Vyx8u* vyxsMalloc_8u(int len);
VYXS_API Vyx8s* vyxsMalloc_8s(int len);
VYXS_API Vyx16u* vyxsMalloc_16u(int len);
VYXS_API Vyx16s* vyxsMalloc_16s(int len);
VYXS_API Vyx8sc* vyxsMalloc_8sc(int len);
VYXS_API Vyx16sc* vyxsMalloc_16sc(int len);
VYXS_API Vyx32f* vyxsMalloc_32f(int len);
VYXS_API Vyx32s* vyxsMalloc_32s(int len);
VYXS_API Vyx32u* vyxsMalloc_32u(int len);
VYXS_API Vyx32fc* vyxsMalloc_32fc(int len);
VYXS_API Vyx32sc* vyxsMalloc_32sc(int len);
VYXS_API Vyx64f* vyxsMalloc_64f(int len);
VYXS_API Vyx64s* vyxsMalloc_64s(int len);
VYXS_API Vyx64fc* vyxsMalloc_64fc(int len);
VYXS_API Vyx64sc* vyxsMalloc_64sc(int len);
VYXS_API Vyx8u* vyxsMalloc_8u_L(VyxLen64 len);
VYXS_API Vyx8s* vyxsMalloc_8s_L(VyxLen64 len);
VYXS_API Vyx16u* vyxsMalloc_16u_L(VyxLen64 len);
VYXS_API Vyx16s* vyxsMalloc_16s_L(VyxLen64 len);
VYXS_API Vyx8sc* vyxsMalloc_8sc_L(VyxLen64 len);
VYXS_API Vyx16sc* vyxsMalloc_16sc_L(VyxLen64 len);
VYXS_API Vyx32f* vyxsMalloc_32f_L(VyxLen64 len);
VYXS_API Vyx32s* vyxsMalloc_32s_L(VyxLen64 len);
VYXS_API Vyx32u* vyxsMalloc_32u_L(VyxLen64 len);
VYXS_API Vyx32fc* vyxsMalloc_32fc_L(VyxLen64 len);
VYXS_API Vyx32sc* vyxsMalloc_32sc_L(VyxLen64 len);
VYXS_API Vyx64f* vyxsMalloc_64f_L(VyxLen64 len);
VYXS_API Vyx64s* vyxsMalloc_64s_L(VyxLen64 len);
VYXS_API Vyx64fc* vyxsMalloc_64fc_L(VyxLen64 len);
VYXS_API Vyx64sc* vyxsMalloc_64sc_L(VyxLen64 len);
VYXS_API void vyxsFree(void* ptr);

/* ---- Copy and move ----
 * pDst[i] = pSrc[i] for i < len. Copy requires ranges that do not overlap, except that pSrc
 * may equal pDst (the data stay as they are); Move is correct for any overlap.
 * Status: vyxStsNullPointer for a null pointer, then vyxStsBadSize for len < 1; nothing is
 * written on an error. The _L forms test len first, so a null pointer with len 0 gives
 * vyxStsBadSize there. Any byte alignment is accepted; only the element size matters, so
 * vyxsCopy_16sc, vyxsCopy_32f and vyxsCopy_32s do exactly the same. */
VYXS_API VyxStatus vyxsCopy_8u(const Vyx8u* pSrc, Vyx8u* pDst, int len);
VYXS_API VyxStatus vyxsCopy_16s(const Vyx16s* pSrc, Vyx16s* pDst, int len);
VYXS_API VyxStatus vyxsCopy_16sc(const Vyx16sc* pSrc, Vyx16sc* pDst, int len);
VYXS_API VyxStatus vyxsCopy_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len);
VYXS_API VyxStatus vyxsCopy_32s(const Vyx32s* pSrc, Vyx32s* pDst, int len);
VYXS_API VyxStatus vyxsCopy_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len);
VYXS_API VyxStatus vyxsCopy_32sc(const Vyx32sc* pSrc, Vyx32sc* pDst, int len);
VYXS_API VyxStatus vyxsCopy_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len);
VYXS_API VyxStatus vyxsCopy_64s(const Vyx64s* pSrc, Vyx64s* pDst, int len);
VYXS_API VyxStatus vyxsCopy_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int len);
VYXS_API VyxStatus vyxsCopy_64sc(const Vyx64sc* pSrc, Vyx64sc* pDst, int len);
VYXS_API VyxStatus vyxsCopy_32f_L(const Vyx32f* pSrc, Vyx32f* pDst, VyxLen64 len);
VYXS_API VyxStatus vyxsCopy_32fc_L(const Vyx32fc* pSrc, Vyx32fc* pDst, VyxLen64 len);
VYXS_API VyxStatus vyxsCopy_64f_L(const Vyx64f* pSrc, Vyx64f* pDst, VyxLen64 len);
VYXS_API VyxStatus vyxsCopy_64fc_L(const Vyx64fc* pSrc, Vyx64fc* pDst, VyxLen64 len);
VYXS_API VyxStatus vyxsMove_8u(const Vyx8u* pSrc, Vyx8u* pDst, int len);
VYXS_API VyxStatus vyxsMove_16s(const Vyx16s* pSrc, Vyx16s* pDst, int len);
VYXS_API VyxStatus vyxsMove_16sc(const Vyx16sc* pSrc, Vyx16sc* pDst, int len);
VYXS_API VyxStatus vyxsMove_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len);
VYXS_API VyxStatus vyxsMove_32s(const Vyx32s* pSrc, Vyx32s* pDst, int len);
VYXS_API VyxStatus vyxsMove_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len);
VYXS_API VyxStatus vyxsMove_32sc(const Vyx32sc* pSrc, Vyx32sc* pDst, int len);
VYXS_API VyxStatus vyxsMove_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len);
VYXS_API VyxStatus vyxsMove_64s(const Vyx64s* pSrc, Vyx64s* pDst, int len);
VYXS_API VyxStatus vyxsMove_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int len);
VYXS_API VyxStatus vyxsMove_64sc(const Vyx64sc* pSrc, Vyx64sc* pDst, int len);

/* ---- Set and zero ----
 * Set writes val into len elements as its bit pattern: -0.0 and signalling NaNs stay as they
 * are, a complex value is written real part first. Zero writes len elements of zero bytes.
 * Statuses and the order of checks as for Copy, the _L forms testing len first. */
VYXS_API VyxStatus vyxsSet_8u(Vyx8u val, Vyx8u* pDst, int len);
VYXS_API VyxStatus vyxsSet_16s(Vyx16s val, Vyx16s* pDst, int len);
VYXS_API VyxStatus vyxsSet_16sc(Vyx16sc val, Vyx16sc* pDst, int len);
VYXS_API VyxStatus vyxsSet_32f(Vyx32f val, Vyx32f* pDst, int len);
VYXS_API VyxStatus vyxsSet_32s(Vyx32s val, Vyx32s* pDst, int len);
VYXS_API VyxStatus vyxsSet_32fc(Vyx32fc val, Vyx32fc* pDst, int len);
VYXS_API VyxStatus vyxsSet_32sc(Vyx32sc val, Vyx32sc* pDst, int len);
VYXS_API VyxStatus vyxsSet_64f(Vyx64f val, Vyx64f* pDst, int len);
VYXS_API VyxStatus vyxsSet_64s(Vyx64s val, Vyx64s* pDst, int len);
VYXS_API VyxStatus vyxsSet_64fc(Vyx64fc val, Vyx64fc* pDst, int len);
VYXS_API VyxStatus vyxsSet_64sc(Vyx64sc val, Vyx64sc* pDst, int len);
VYXS_API VyxStatus vyxsZero_8u(Vyx8u* pDst, int len);
VYXS_API VyxStatus vyxsZero_16s(Vyx16s* pDst, int len);
VYXS_API VyxStatus vyxsZero_16sc(Vyx16sc* pDst, int len);
VYXS_API VyxStatus vyxsZero_32f(Vyx32f* pDst, int len);
VYXS_API VyxStatus vyxsZero_32s(Vyx32s* pDst, int len);
VYXS_API VyxStatus vyxsZero_32fc(Vyx32fc* pDst, int len);
VYXS_API VyxStatus vyxsZero_32sc(Vyx32sc* pDst, int len);
VYXS_API VyxStatus vyxsZero_64f(Vyx64f* pDst, int len);
VYXS_API VyxStatus vyxsZero_64s(Vyx64s* pDst, int len);
VYXS_API VyxStatus vyxsZero_64fc(Vyx64fc* pDst, int len);
VYXS_API VyxStatus vyxsZero_64sc(Vyx64sc* pDst, int len);
VYXS_API VyxStatus vyxsZero_32f_L(Vyx32f* pDst, VyxLen64 len);
VYXS_API VyxStatus vyxsZero_32fc_L(Vyx32fc* pDst, VyxLen64 len);
VYXS_API VyxStatus vyxsZero_64f_L(Vyx64f* pDst, VyxLen64 len);
VYXS_API VyxStatus vyxsZero_64fc_L(Vyx64fc* pDst, VyxLen64 len);

/* ---- Bit strings ----
 * Copies len bits from the string at (pSrc, srcBitOffset) to the string at (pDst,
 * dstBitOffset); destination bits outside the string keep their values and no byte holding
 * no bit of either string is touched. Bit k of a string lies at position offset + k, that is
 * in bit number (offset + k) mod 8 of byte (offset + k) / 8 counted from the pointer, where
 * only offset mod 8 counts: an offset never advances the pointer.
 *   vyxsCopyBE_1u numbers bits from the least significant (mask 0x01) up;
 *   vyxsCopyLE_1u numbers bits from the most significant (mask 0x80) down.
 * The names look swapped; they are not. Status: vyxStsNullPointer, then vyxStsBadSize for
 * len < 1 or a negative offset. The two strings must not overlap. */
VYXS_API VyxStatus vyxsCopyBE_1u(const Vyx8u* pSrc, int srcBitOffset, Vyx8u* pDst, int dstBitOffset,
                                 int len);
VYXS_API VyxStatus vyxsCopyLE_1u(const Vyx8u* pSrc, int srcBitOffset, Vyx8u* pDst, int dstBitOffset,
                                 int len);

#ifdef __cplusplus
}
#endif

#endif /* VYXS_FRAME_H */
