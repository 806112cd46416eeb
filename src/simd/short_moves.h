// Copies and fills of up to 512 bytes, held in the registers zmm16 to zmm23.
//
// Legacy SSE code cannot reach those registers, so a function whose 512-bit values all sit in
// them needs no vzeroupper at its exit, and the compiler leaves it out: on Zen 5 a copy of 64
// bytes that ended with one took up to 1.15 times as long. The registers are named in the
// assembly, so these operations keep to them wherever they are inlined.
//
// The copies load every byte before they store any, so that any overlap of the two ranges is
// safe; the portable model is a memmove, which gives the same bytes.
#pragma once

#include <cstdint>
#include <cstring>

#include "simd/vector.h"

namespace vyx::simd {

// The first n bytes, 0 <= n <= 64, under a byte mask: nothing beyond them is read or written,
// and n = 0 touches nothing.
inline void moveFirstBytes(const std::uint8_t* src, std::uint8_t* dst, std::int64_t n) {
#if VYX_SIMD_NATIVE
  const unsigned long long mask = _bzhi_u64(~0ULL, static_cast<unsigned>(n));
  __asm__ volatile(
      "vmovdqu8 (%[src]), %%zmm16%{%[mask]%}%{z%}\n\t"
      "vmovdqu8 %%zmm16, (%[dst])%{%[mask]%}"
      :
      : [src] "r"(src), [dst] "r"(dst), [mask] "Yk"(mask)
      : "xmm16", "memory");
#else
  std::memmove(dst, src, static_cast<std::size_t>(n));
#endif
}

// One 64-byte block.
inline void moveBlock(const std::uint8_t* src, std::uint8_t* dst) {
#if VYX_SIMD_NATIVE
  __asm__ volatile(
      "vmovdqu64 (%[src]), %%zmm16\n\t"
      "vmovdqu64 %%zmm16, (%[dst])"
      :
      : [src] "r"(src), [dst] "r"(dst)
      : "xmm16", "memory");
#else
  std::memmove(dst, src, 64);
#endif
}

// n bytes, 32 * kBlocks <= n <= 64 * kBlocks for kBlocks of 2, 4 or 8: kBlocks / 2 whole
// 64-byte blocks from each end of the range, which overlap in the middle unless n is the
// largest.
template <int kBlocks>
inline void moveFromBothEnds(const std::uint8_t* src, std::uint8_t* dst, std::int64_t n) {
  static_assert(kBlocks == 2 || kBlocks == 4 || kBlocks == 8);
#if VYX_SIMD_NATIVE
  if constexpr (kBlocks == 2) {
    __asm__ volatile(
        "vmovdqu64 (%[src]), %%zmm16\n\t"
        "vmovdqu64 -64(%[src],%[n]), %%zmm17\n\t"
        "vmovdqu64 %%zmm16, (%[dst])\n\t"
        "vmovdqu64 %%zmm17, -64(%[dst],%[n])"
        :
        : [src] "r"(src), [dst] "r"(dst), [n] "r"(n)
        : "xmm16", "xmm17", "memory");
  } else if constexpr (kBlocks == 4) {
    __asm__ volatile(
        "vmovdqu64 (%[src]), %%zmm16\n\t"
        "vmovdqu64 64(%[src]), %%zmm17\n\t"
        "vmovdqu64 -128(%[src],%[n]), %%zmm18\n\t"
        "vmovdqu64 -64(%[src],%[n]), %%zmm19\n\t"
        "vmovdqu64 %%zmm16, (%[dst])\n\t"
        "vmovdqu64 %%zmm17, 64(%[dst])\n\t"
        "vmovdqu64 %%zmm18, -128(%[dst],%[n])\n\t"
        "vmovdqu64 %%zmm19, -64(%[dst],%[n])"
        :
        : [src] "r"(src), [dst] "r"(dst), [n] "r"(n)
        : "xmm16", "xmm17", "xmm18", "xmm19", "memory");
  } else {
    __asm__ volatile(
        "vmovdqu64 (%[src]), %%zmm16\n\t"
        "vmovdqu64 64(%[src]), %%zmm17\n\t"
        "vmovdqu64 128(%[src]), %%zmm18\n\t"
        "vmovdqu64 192(%[src]), %%zmm19\n\t"
        "vmovdqu64 -256(%[src],%[n]), %%zmm20\n\t"
        "vmovdqu64 -192(%[src],%[n]), %%zmm21\n\t"
        "vmovdqu64 -128(%[src],%[n]), %%zmm22\n\t"
        "vmovdqu64 -64(%[src],%[n]), %%zmm23\n\t"
        "vmovdqu64 %%zmm16, (%[dst])\n\t"
        "vmovdqu64 %%zmm17, 64(%[dst])\n\t"
        "vmovdqu64 %%zmm18, 128(%[dst])\n\t"
        "vmovdqu64 %%zmm19, 192(%[dst])\n\t"
        "vmovdqu64 %%zmm20, -256(%[dst],%[n])\n\t"
        "vmovdqu64 %%zmm21, -192(%[dst],%[n])\n\t"
        "vmovdqu64 %%zmm22, -128(%[dst],%[n])\n\t"
        "vmovdqu64 %%zmm23, -64(%[dst],%[n])"
        :
        : [src] "r"(src), [dst] "r"(dst), [n] "r"(n)
        : "xmm16", "xmm17", "xmm18", "xmm19", "xmm20", "xmm21", "xmm22", "xmm23", "memory");
  }
#else
  std::memmove(dst, src, static_cast<std::size_t>(n));
#endif
}

// A 32-byte block, for the copy loops of processors whose 512-bit stores run at half the rate
// of 256-bit ones from the caches (see frame/byte_engine.cpp).
struct HalfBlock {
#if VYX_SIMD_NATIVE
  __m256i raw;
#else
  std::uint8_t bytes[32];
#endif
};
inline constexpr std::int64_t kHalfBlockBytes = 32;

inline HalfBlock loadHalfBlock(const std::uint8_t* p) {
#if VYX_SIMD_NATIVE
  return {_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p))};
#else
  HalfBlock b;
  std::memcpy(b.bytes, p, sizeof b.bytes);
  return b;
#endif
}

inline void storeHalfBlock(std::uint8_t* p, HalfBlock b) {
#if VYX_SIMD_NATIVE
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), b.raw);
#else
  std::memcpy(p, b.bytes, sizeof b.bytes);
#endif
}

// The first n bytes of v, 0 <= n <= 64, under a byte mask.
inline void fillFirstBytes(std::uint8_t* dst, std::int64_t n, Vec<std::uint8_t> v) {
#if VYX_SIMD_NATIVE
  register __m512i value __asm__("zmm16") = v.raw;
  const unsigned long long mask = _bzhi_u64(~0ULL, static_cast<unsigned>(n));
  __asm__ volatile("vmovdqu8 %[value], (%[dst])%{%[mask]%}"
                   :
                   : [dst] "r"(dst), [value] "v"(value), [mask] "Yk"(mask)
                   : "memory");
#else
  storeMasked(dst, firstLanes<std::uint8_t>(n), v);
#endif
}

// v stored as one 64-byte block.
inline void fillBlock(std::uint8_t* dst, Vec<std::uint8_t> v) {
#if VYX_SIMD_NATIVE
  register __m512i value __asm__("zmm16") = v.raw;
  __asm__ volatile("vmovdqu64 %[value], (%[dst])"
                   :
                   : [dst] "r"(dst), [value] "v"(value)
                   : "memory");
#else
  store(dst, v);
#endif
}

// v stored whole kBlocks / 2 times from each end of n bytes, as moveFromBothEnds: those from
// the start first, then those from the end, in memory order.
template <int kBlocks>
inline void fillFromBothEnds(std::uint8_t* dst, std::int64_t n, Vec<std::uint8_t> v) {
  static_assert(kBlocks == 2 || kBlocks == 4 || kBlocks == 8);
#if VYX_SIMD_NATIVE
  register __m512i value __asm__("zmm16") = v.raw;
  if constexpr (kBlocks == 2) {
    __asm__ volatile(
        "vmovdqu64 %[value], (%[dst])\n\t"
        "vmovdqu64 %[value], -64(%[dst],%[n])"
        :
        : [dst] "r"(dst), [n] "r"(n), [value] "v"(value)
        : "memory");
  } else if constexpr (kBlocks == 4) {
    __asm__ volatile(
        "vmovdqu64 %[value], (%[dst])\n\t"
        "vmovdqu64 %[value], 64(%[dst])\n\t"
        "vmovdqu64 %[value], -128(%[dst],%[n])\n\t"
        "vmovdqu64 %[value], -64(%[dst],%[n])"
        :
        : [dst] "r"(dst), [n] "r"(n), [value] "v"(value)
        : "memory");
  } else {
    __asm__ volatile(
        "vmovdqu64 %[value], (%[dst])\n\t"
        "vmovdqu64 %[value], 64(%[dst])\n\t"
        "vmovdqu64 %[value], 128(%[dst])\n\t"
        "vmovdqu64 %[value], 192(%[dst])\n\t"
        "vmovdqu64 %[value], -256(%[dst],%[n])\n\t"
        "vmovdqu64 %[value], -192(%[dst],%[n])\n\t"
        "vmovdqu64 %[value], -128(%[dst],%[n])\n\t"
        "vmovdqu64 %[value], -64(%[dst],%[n])"
        :
        : [dst] "r"(dst), [n] "r"(n), [value] "v"(value)
        : "memory");
  }
#else
  for (int k = 0; k < kBlocks / 2; ++k) store(dst + 64 * k, v);
  for (int k = kBlocks / 2; k > 0; --k) store(dst + n - 64 * k, v);
#endif
}

}  // namespace vyx::simd
