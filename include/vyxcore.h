/* vyxcore: the companion library of vyxs. Memory, processor features, cache size and the
 * denormal modes of the calling thread. It runs on any x86-64 processor, so a program can ask
 * it whether this one can run vyxs before calling vyxs at all. */
#ifndef VYXCORE_H
#define VYXCORE_H

#include <stdint.h>

#if defined(_WIN32)
#if defined(VYXCORE_BUILDING)
#define VYXCORE_API __declspec(dllexport)
#else
#define VYXCORE_API __declspec(dllimport)
#endif
#else
#define VYXCORE_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Processor features, one bit each, for ownGetFeature. A vector feature counts only when the
 * operating system saves the registers it uses. */
#define vyxFeatureSse2 0x1ULL
#define vyxFeatureSse3 0x2ULL
#define vyxFeatureSsse3 0x4ULL
#define vyxFeatureSse41 0x8ULL
#define vyxFeatureSse42 0x10ULL
#define vyxFeaturePopcnt 0x20ULL
#define vyxFeatureAvx 0x40ULL
#define vyxFeatureAvx2 0x80ULL
#define vyxFeatureFma 0x100ULL
#define vyxFeatureBmi1 0x200ULL
#define vyxFeatureBmi2 0x400ULL
#define vyxFeatureLzcnt 0x800ULL
#define vyxFeatureMovbe 0x1000ULL
#define vyxFeatureErms 0x2000ULL /* fast string moves and stores */
#define vyxFeatureF16c 0x4000ULL /* half-precision conversions */
#define vyxFeatureAvx512F 0x8000ULL
#define vyxFeatureAvx512CD 0x10000ULL
#define vyxFeatureAvx512BW 0x20000ULL
#define vyxFeatureAvx512DQ 0x40000ULL
#define vyxFeatureAvx512VL 0x80000ULL
#define vyxFeatureAvx512Ifma 0x100000ULL
#define vyxFeatureAvx512Vbmi 0x200000ULL
#define vyxFeatureAvx512Vbmi2 0x400000ULL
#define vyxFeatureAvx512Vnni 0x800000ULL
#define vyxFeatureAvx512Bitalg 0x1000000ULL
#define vyxFeatureAvx512Bf16 0x2000000ULL
#define vyxFeatureGfni 0x4000000ULL
#define vyxFeatureVaes 0x8000000ULL
#define vyxFeatureVpclmulqdq 0x10000000ULL
#define vyxFeatureFsrm 0x20000000ULL             /* fast short string moves */
#define vyxFeatureAvx512Vpopcntdq 0x400000000ULL /* vector population count */
#define vyxFeatureAvx512Fp16 0x1000000000ULL     /* half-precision arithmetic */
/* What every function of vyxs needs. */
#define vyxFeatureVyxsEdition                                                              \
  (vyxFeatureAvx512F | vyxFeatureAvx512CD | vyxFeatureAvx512BW | vyxFeatureAvx512DQ |      \
   vyxFeatureAvx512VL | vyxFeatureAvx2 | vyxFeatureFma | vyxFeatureBmi1 | vyxFeatureBmi2 | \
   vyxFeatureLzcnt | vyxFeatureMovbe | vyxFeatureF16c)

/* Memory aligned to 64 bytes, or null. vyxMalloc takes 1 to 0x7FFFFFFF bytes; vyxMalloc_L any
 * count from 1 on, giving null for what cannot be served (a count near 2^64 too). A count
 * of 0 gives null. vyxFree accepts null and what the two returned. They take the system's
 * allocator, so any thread may allocate at any time and free what another thread allocated. */
VYXCORE_API void* vyxMalloc(int size);
VYXCORE_API void* vyxMalloc_L(uint64_t size);
VYXCORE_API void vyxFree(void* ptr);

/* 1 when the processor has every feature of mask, else 0. The features are read once, on
 * first use, without a lock. */
VYXCORE_API int ownGetFeature(uint64_t mask);

/* Size in bytes of the largest data cache into *pSize. Returns 0 on success, -8 for a null
 * pointer, and 1 when the processor does not report its caches (*pSize is left alone). Found
 * once, on first use, without a lock. */
VYXCORE_API int vyxGetMaxCacheSizeB(int* pSize);

/* Flush-to-zero and denormals-are-zero of the calling thread: nonzero turns the mode on, 0
 * off. Return 0. */
VYXCORE_API int vyxSetFlushToZero(int value);
VYXCORE_API int vyxSetDenormAreZeros(int value);

/* ptr rounded up to a multiple of alignBytes, a power of two; other alignments give ptr. */
VYXCORE_API void* vyxAlignPtr(void* ptr, int alignBytes);

#ifdef __cplusplus
}
#endif

#endif /* VYXCORE_H */
