// Lane permutes, shuffles and the complex-pair helpers.
//
// "In lanes" operations work on each 128-bit block on its own, as the instructions do; the
// others cross the whole register.
#pragma once

#include "simd/float_ops.h"
#include "simd/logic.h"

namespace vyx::simd {

// ---- Across the register ----

// r[k] = v[index[k] mod n], for 16-, 32- and 64-bit lanes (the higher index bits are ignored).
template <Element T, std::integral I>
requires(sizeof(T) >= 2 && sizeof(I) == sizeof(T)) inline Vec<T> permute(Vec<T> v, Vec<I> index) {
#if VYX_SIMD_NATIVE
  if constexpr (std::same_as<T, float>)
    return {_mm512_permutexvar_ps(index.raw, v.raw)};
  else if constexpr (std::same_as<T, double>)
    return {_mm512_permutexvar_pd(index.raw, v.raw)};
  else if constexpr (sizeof(T) == 2)
    return {_mm512_permutexvar_epi16(index.raw, v.raw)};
  else if constexpr (sizeof(T) == 4)
    return {_mm512_permutexvar_epi32(index.raw, v.raw)};
  else
    return {_mm512_permutexvar_epi64(index.raw, v.raw)};
#else
  Vec<T> r;
  for (int k = 0; k < kLanes<T>; ++k)
    r.lane[k] = v.lane[static_cast<UnsignedOf<I>>(index.lane[k]) % kLanes<T>];
  return r;
#endif
}

// r[k] = (a then b)[index[k] mod 2n]: a two-register table.
template <Element T, std::integral I>
requires(sizeof(T) >= 2 && sizeof(I) == sizeof(T)) inline Vec<T> permute2(Vec<T> a, Vec<I> index,
                                                                          Vec<T> b) {
#if VYX_SIMD_NATIVE
  if constexpr (std::same_as<T, float>)
    return {_mm512_permutex2var_ps(a.raw, index.raw, b.raw)};
  else if constexpr (std::same_as<T, double>)
    return {_mm512_permutex2var_pd(a.raw, index.raw, b.raw)};
  else if constexpr (sizeof(T) == 2)
    return {_mm512_permutex2var_epi16(a.raw, index.raw, b.raw)};
  else if constexpr (sizeof(T) == 4)
    return {_mm512_permutex2var_epi32(a.raw, index.raw, b.raw)};
  else
    return {_mm512_permutex2var_epi64(a.raw, index.raw, b.raw)};
#else
  // One table of both halves: GCC 12 at -O3 misreads a choice between the two arrays.
  constexpr int n = kLanes<T>;
  T both[2 * kLanes<T>];
  std::memcpy(both, a.lane, sizeof(a.lane));
  std::memcpy(both + n, b.lane, sizeof(b.lane));
  Vec<T> r;
  for (int k = 0; k < n; ++k) r.lane[k] = both[static_cast<UnsignedOf<I>>(index.lane[k]) % (2 * n)];
  return r;
#endif
}

// The lanes of a and b concatenated (b low, a high) and shifted down by kCount lanes: the
// lanes kCount .. kCount + n - 1 of {b, a}. For 32- and 64-bit lanes.
template <int kCount, Element T>
requires(sizeof(T) >= 4 && kCount >= 0 && kCount < kLanes<T>) inline Vec<T> alignLanes(Vec<T> a,
                                                                                       Vec<T> b) {
#if VYX_SIMD_NATIVE
  const auto x = bitCast<std::uint64_t>(a).raw, y = bitCast<std::uint64_t>(b).raw;
  if constexpr (sizeof(T) == 4)
    return bitCast<T>(Vec<std::uint64_t>{_mm512_alignr_epi32(x, y, kCount)});
  else
    return bitCast<T>(Vec<std::uint64_t>{_mm512_alignr_epi64(x, y, kCount)});
#else
  Vec<T> r;
  constexpr int n = kLanes<T>;
  for (int k = 0; k < n; ++k)
    r.lane[k] = k + kCount < n ? b.lane[k + kCount] : a.lane[k + kCount - n];
  return r;
#endif
}

// The lanes of v in reverse order.
template <Element T>
requires(sizeof(T) >= 2) inline Vec<T> reverse(Vec<T> v) {
  return permute(v, laneIndices<SignedOf<T>>() ^ broadcast<SignedOf<T>>(kLanes<T> - 1));
}

// The pairs of v in reverse order, each pair kept whole: {v[n-2], v[n-1], ..., v[0], v[1]},
// the complex elements of interleaved data reversed.
template <Element T>
requires(sizeof(T) >= 4) inline Vec<T> reversePairs(Vec<T> v) {
  return permute(v, laneIndices<SignedOf<T>>() ^ broadcast<SignedOf<T>>(kLanes<T> - 2));
}

// The enabled lanes of v packed to the bottom, the rest from fill (32- and 64-bit lanes).
template <Element T>
requires(sizeof(T) >= 4) inline Vec<T> compress(Vec<T> v, Mask<T> m, Vec<T> fill) {
#if VYX_SIMD_NATIVE
  if constexpr (std::same_as<T, float>)
    return {_mm512_mask_compress_ps(fill.raw, m.bits, v.raw)};
  else if constexpr (std::same_as<T, double>)
    return {_mm512_mask_compress_pd(fill.raw, m.bits, v.raw)};
  else if constexpr (sizeof(T) == 4)
    return {_mm512_mask_compress_epi32(fill.raw, m.bits, v.raw)};
  else
    return {_mm512_mask_compress_epi64(fill.raw, m.bits, v.raw)};
#else
  int j = 0;
  for (int k = 0; k < kLanes<T>; ++k)
    if (m.test(k)) fill.lane[j++] = v.lane[k];
  return fill;
#endif
}

// The bottom lanes of v spread to the enabled lanes, in order; the rest zero (32- and 64-bit).
template <Element T>
requires(sizeof(T) >= 4) inline Vec<T> expand(Vec<T> v, Mask<T> m) {
#if VYX_SIMD_NATIVE
  if constexpr (std::same_as<T, float>)
    return {_mm512_maskz_expand_ps(m.bits, v.raw)};
  else if constexpr (std::same_as<T, double>)
    return {_mm512_maskz_expand_pd(m.bits, v.raw)};
  else if constexpr (sizeof(T) == 4)
    return {_mm512_maskz_expand_epi32(m.bits, v.raw)};
  else
    return {_mm512_maskz_expand_epi64(m.bits, v.raw)};
#else
  Vec<T> r = zero<T>();
  int j = 0;
  for (int k = 0; k < kLanes<T>; ++k)
    if (m.test(k)) r.lane[k] = v.lane[j++];
  return r;
#endif
}

// 128-bit blocks: r's blocks 0 and 1 from a, 2 and 3 from b, each chosen by two bits of
// kSelect, lowest first.
template <int kSelect, Element T>
inline Vec<T> shuffleBlocks(Vec<T> a, Vec<T> b) {
#if VYX_SIMD_NATIVE
  return bitCast<T>(Vec<std::uint64_t>{
      _mm512_shuffle_i64x2(bitCast<std::uint64_t>(a).raw, bitCast<std::uint64_t>(b).raw, kSelect)});
#else
  const auto x = bitCast<std::uint64_t>(a), y = bitCast<std::uint64_t>(b);
  Vec<std::uint64_t> r;
  for (int block = 0; block < 4; ++block) {
    const int from = (kSelect >> (2 * block)) & 3;
    const auto& source = block < 2 ? x : y;
    r.lane[2 * block] = source.lane[2 * from];
    r.lane[2 * block + 1] = source.lane[2 * from + 1];
  }
  return bitCast<T>(r);
#endif
}

// ---- In lanes ----

// Within each 128-bit block, the lower (unpackLow) or upper half's elements of a and b
// interleaved: a0 b0 a1 b1 ...
template <Element T>
inline Vec<T> unpackLow(Vec<T> a, Vec<T> b) {
#if VYX_SIMD_NATIVE
  if constexpr (std::same_as<T, float>)
    return {_mm512_unpacklo_ps(a.raw, b.raw)};
  else if constexpr (std::same_as<T, double>)
    return {_mm512_unpacklo_pd(a.raw, b.raw)};
  else if constexpr (sizeof(T) == 1)
    return {_mm512_unpacklo_epi8(a.raw, b.raw)};
  else if constexpr (sizeof(T) == 2)
    return {_mm512_unpacklo_epi16(a.raw, b.raw)};
  else if constexpr (sizeof(T) == 4)
    return {_mm512_unpacklo_epi32(a.raw, b.raw)};
  else
    return {_mm512_unpacklo_epi64(a.raw, b.raw)};
#else
  Vec<T> r;
  constexpr int kBlock = 16 / static_cast<int>(sizeof(T));
  for (int base = 0; base < kLanes<T>; base += kBlock)
    for (int k = 0; k < kBlock / 2; ++k) {
      r.lane[base + 2 * k] = a.lane[base + k];
      r.lane[base + 2 * k + 1] = b.lane[base + k];
    }
  return r;
#endif
}

template <Element T>
inline Vec<T> unpackHigh(Vec<T> a, Vec<T> b) {
#if VYX_SIMD_NATIVE
  if constexpr (std::same_as<T, float>)
    return {_mm512_unpackhi_ps(a.raw, b.raw)};
  else if constexpr (std::same_as<T, double>)
    return {_mm512_unpackhi_pd(a.raw, b.raw)};
  else if constexpr (sizeof(T) == 1)
    return {_mm512_unpackhi_epi8(a.raw, b.raw)};
  else if constexpr (sizeof(T) == 2)
    return {_mm512_unpackhi_epi16(a.raw, b.raw)};
  else if constexpr (sizeof(T) == 4)
    return {_mm512_unpackhi_epi32(a.raw, b.raw)};
  else
    return {_mm512_unpackhi_epi64(a.raw, b.raw)};
#else
  Vec<T> r;
  constexpr int kBlock = 16 / static_cast<int>(sizeof(T));
  for (int base = 0; base < kLanes<T>; base += kBlock)
    for (int k = 0; k < kBlock / 2; ++k) {
      r.lane[base + 2 * k] = a.lane[base + kBlock / 2 + k];
      r.lane[base + 2 * k + 1] = b.lane[base + kBlock / 2 + k];
    }
  return r;
#endif
}

// Within each 128-bit block, the 32 bytes of b's block (low) and a's block (high) shifted down
// by kBytes: bytes kBytes .. kBytes + 15 of the pair, zeros beyond it.
template <int kBytes, Element T>
requires(kBytes >= 0 && kBytes < 32) inline Vec<T> alignBytesInBlocks(Vec<T> a, Vec<T> b) {
#if VYX_SIMD_NATIVE
  return bitCast<T>(Vec<std::uint64_t>{
      _mm512_alignr_epi8(bitCast<std::uint64_t>(a).raw, bitCast<std::uint64_t>(b).raw, kBytes)});
#else
  const auto high = bitCast<std::uint8_t>(a), low = bitCast<std::uint8_t>(b);
  Vec<std::uint8_t> r;
  for (int k = 0; k < 64; ++k) {
    const int block = k & ~15, at = (k & 15) + kBytes;
    r.lane[k] = at < 16 ? low.lane[block + at] : at < 32 ? high.lane[block + at - 16] : 0;
  }
  return bitCast<T>(r);
#endif
}

// v moved up by kCount lanes across the whole register, the top kCount lanes of below shifted
// in under it: lanes n - kCount .. 2n - kCount - 1 of {below, v}, the window of a stream one
// vector after another. 0 <= kCount <= n; for 8- and 16-bit lanes at most 16 bytes.
template <int kCount, Element T>
requires(kCount >= 0 && kCount <= kLanes<T>) inline Vec<T> shiftLanesUp(Vec<T> v, Vec<T> below) {
  constexpr int n = kLanes<T>;
  if constexpr (kCount == 0) {
    return v;
  } else if constexpr (kCount == n) {
    return below;
  } else if constexpr (sizeof(T) >= 4) {
    return alignLanes<n - kCount>(v, below);
  } else {
    constexpr int kBytes = kCount * static_cast<int>(sizeof(T));
    static_assert(kBytes <= 16, "a byte shift crosses one 128-bit block only");
    // Block by block, the 16 bytes that precede each block of v in the stream.
    const auto preceding = alignLanes<12>(bitCast<std::uint32_t>(v), bitCast<std::uint32_t>(below));
    return alignBytesInBlocks<16 - kBytes>(v, bitCast<T>(preceding));
  }
}

// Bytes within each 128-bit block: r[k] = v[block + (index[k] & 15)], or 0 where index[k] has
// its top bit set.
inline Vec<std::uint8_t> shuffleBytes(Vec<std::uint8_t> v, Vec<std::uint8_t> index) {
#if VYX_SIMD_NATIVE
  return {_mm512_shuffle_epi8(v.raw, index.raw)};
#else
  Vec<std::uint8_t> r;
  for (int k = 0; k < 64; ++k)
    r.lane[k] = (index.lane[k] & 0x80) ? 0 : v.lane[(k & ~15) + (index.lane[k] & 15)];
  return r;
#endif
}

// ---- Complex pairs: interleaved {re, im} in neighbouring lanes ----

// {p[0], p[1], p[0], p[1], ...}: the pair at p in every pair of lanes, for complex data of
// any component type.
template <Element T>
inline Vec<T> broadcastPair(const T* p) {
  using Pair = std::conditional_t<
      sizeof(T) == 8, void,
      std::conditional_t<sizeof(T) == 4, std::uint64_t,
                         std::conditional_t<sizeof(T) == 2, std::uint32_t, std::uint16_t>>>;
  if constexpr (sizeof(T) == 8) {
#if VYX_SIMD_NATIVE
    // One 128-bit broadcast from memory: a single load, where a broadcast of each part and
    // their unpacking take two loads and a shuffle.
    return bitCast<T>(Vec<std::uint64_t>{
        _mm512_broadcast_i64x2(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)))});
#else
    Vec<T> r;
    for (int k = 0; k < kLanes<T>; ++k)
      std::memcpy(&r.lane[k], model::bytes(p) + static_cast<std::size_t>(k % 2) * sizeof(T),
                  sizeof(T));
    return r;
#endif
  } else {
    Pair pair;
    std::memcpy(&pair, reinterpret_cast<const unsigned char*>(p), sizeof pair);
    return bitCast<T>(broadcast(pair));
  }
}

// {im, re} for each pair.
template <std::floating_point T>
inline Vec<T> swapRealImag(Vec<T> v) {
#if VYX_SIMD_NATIVE
  if constexpr (std::same_as<T, float>)
    return {_mm512_permute_ps(v.raw, 0xB1)};
  else
    return {_mm512_permute_pd(v.raw, 0x55)};
#else
  for (int k = 0; k < kLanes<T>; k += 2) std::swap(v.lane[k], v.lane[k + 1]);
  return v;
#endif
}

// {re, re} for each pair.
template <std::floating_point T>
inline Vec<T> duplicateReal(Vec<T> v) {
#if VYX_SIMD_NATIVE
  if constexpr (std::same_as<T, float>)
    return {_mm512_moveldup_ps(v.raw)};
  else
    return {_mm512_movedup_pd(v.raw)};
#else
  for (int k = 0; k < kLanes<T>; k += 2) v.lane[k + 1] = v.lane[k];
  return v;
#endif
}

// {im, im} for each pair.
template <std::floating_point T>
inline Vec<T> duplicateImag(Vec<T> v) {
#if VYX_SIMD_NATIVE
  if constexpr (std::same_as<T, float>)
    return {_mm512_movehdup_ps(v.raw)};
  else
    return {_mm512_permute_pd(v.raw, 0xFF)};
#else
  for (int k = 0; k < kLanes<T>; k += 2) v.lane[k] = v.lane[k + 1];
  return v;
#endif
}

// The real lanes of a vector of pairs: the even ones.
template <Element T>
inline constexpr Mask<T> realLanes() {
  return maskOf<T>(0x5555555555555555ULL);
}

// {a.re - b.re, a.im + b.im} for each pair, each rounded once.
template <std::floating_point T>
inline Vec<T> subAddAlternate(Vec<T> a, Vec<T> b) {
  return select(realLanes<T>(), a - b, a + b);
}

// The fused forms: {a.re * b.re - c.re, a.im * b.im + c.im} and
// {a.re * b.re + c.re, a.im * b.im - c.im}, each rounded once.
template <std::floating_point T>
inline Vec<T> mulSubAddAlternate(Vec<T> a, Vec<T> b, Vec<T> c) {
#if VYX_SIMD_NATIVE
  if constexpr (std::same_as<T, float>)
    return {_mm512_fmaddsub_ps(a.raw, b.raw, c.raw)};
  else
    return {_mm512_fmaddsub_pd(a.raw, b.raw, c.raw)};
#else
  return select(realLanes<T>(), mulSub(a, b, c), mulAdd(a, b, c));
#endif
}

template <std::floating_point T>
inline Vec<T> mulAddSubAlternate(Vec<T> a, Vec<T> b, Vec<T> c) {
#if VYX_SIMD_NATIVE
  if constexpr (std::same_as<T, float>)
    return {_mm512_fmsubadd_ps(a.raw, b.raw, c.raw)};
  else
    return {_mm512_fmsubadd_pd(a.raw, b.raw, c.raw)};
#else
  return select(realLanes<T>(), mulAdd(a, b, c), mulSub(a, b, c));
#endif
}

}  // namespace vyx::simd
