// Bit counts and conflict detection: the population count of 64-bit lanes, the same count
// by nibble table for processors without it, byte sums per 64-bit word, and the lanes that
// repeat an earlier lane.
//
// The population count of 64-bit lanes is an optional instruction: a kernel that uses it is
// compiled with kPopulationCountTarget and runs only where the processor reports it
// (ownGetFeature(vyxFeatureAvx512Vpopcntdq)). Its model runs everywhere.
#pragma once

#include <bit>
#include <cstdint>

#include "simd/integer_ops.h"
#include "simd/logic.h"
#include "simd/permute.h"
#include "simd/vector.h"

// The attribute of a function that executes the 64-bit lane population count.
#if VYX_SIMD_NATIVE
#define VYX_POPULATION_COUNT_TARGET __attribute__((target("avx512vpopcntdq")))
#else
#define VYX_POPULATION_COUNT_TARGET
#endif

namespace vyx::simd {

// The number of set bits of every 64-bit lane; native only inside a function compiled with
// VYX_POPULATION_COUNT_TARGET.
VYX_POPULATION_COUNT_TARGET inline Vec<std::uint64_t> populationCount(Vec<std::uint64_t> v) {
#if VYX_SIMD_NATIVE
  return {_mm512_popcnt_epi64(v.raw)};
#else
  return model::lanes<std::uint64_t>(
      [](std::uint64_t x) { return static_cast<std::uint64_t>(std::popcount(x)); }, v);
#endif
}

// The sum of the eight bytes of every 64-bit word, in its lane.
inline Vec<std::uint64_t> sumBytesOfWords(Vec<std::uint8_t> v) {
#if VYX_SIMD_NATIVE
  return {_mm512_sad_epu8(v.raw, _mm512_setzero_si512())};
#else
  Vec<std::uint64_t> r;
  for (int k = 0; k < 8; ++k) {
    std::uint64_t sum = 0;
    for (int b = 0; b < 8; ++b) sum += v.lane[8 * k + b];
    r.lane[k] = sum;
  }
  return r;
#endif
}

// The number of set bits of every byte, by a table of the sixteen nibbles.
inline Vec<std::uint8_t> bytePopulationCount(Vec<std::uint8_t> v) {
  alignas(64) static constexpr std::uint8_t kNibbles[64] = {
      0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4, 0, 1, 1, 2, 1, 2,
      2, 3, 1, 2, 2, 3, 2, 3, 3, 4, 0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3,
      2, 3, 3, 4, 0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
  const Vec<std::uint8_t> table = load(kNibbles), low = broadcast(std::uint8_t{0x0F});
  const Vec<std::uint8_t> high = bitCast<std::uint8_t>(shiftRight(bitCast<std::uint16_t>(v), 4));
  return shuffleBytes(table, v & low) + shuffleBytes(table, high & low);
}

// Lane k holds bit j set, for every j < k whose lane equals lane k: conflict detection of
// 32-bit lanes.
template <class T>
requires(sizeof(T) == 4 && std::integral<T>) inline Vec<std::uint32_t> conflicts(Vec<T> v) {
#if VYX_SIMD_NATIVE
  return {_mm512_conflict_epi32(v.raw)};
#else
  Vec<std::uint32_t> r;
  for (int k = 0; k < 16; ++k) {
    std::uint32_t bits = 0;
    for (int j = 0; j < k; ++j)
      if (v.lane[j] == v.lane[k]) bits |= 1U << j;
    r.lane[k] = bits;
  }
  return r;
#endif
}

}  // namespace vyx::simd
