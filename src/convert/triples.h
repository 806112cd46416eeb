// Packed 3-byte elements in 32-bit lanes: a step of 16 elements is 48 bytes, spread to one
// element a lane and packed back, by a dword permute and a byte shuffle in each block.
#pragma once

#include <cstdint>

#include "simd/ops.h"

namespace vyx::convert {

inline constexpr std::int64_t kTriplesPerStep = 16;

// The byte indices of a shuffle that is the same in every block.
inline simd::Vec<std::uint8_t> byteShuffle(const std::uint8_t (&block)[16]) {
  alignas(64) std::uint8_t index[64];
  for (int k = 0; k < 64; ++k) index[k] = block[k % 16];
  return simd::load(index);
}

struct Triples {
  // Dwords 3b .. 3b + 2 of the 48 bytes to block b, and back.
  simd::Vec<std::uint32_t> spreadBlocks = simd::load(kSpreadBlocks);
  simd::Vec<std::uint32_t> packBlocks = simd::load(kPackBlocks);
  // In a block: bytes 3k .. 3k + 2 to lane k with a zero top byte, and back.
  simd::Vec<std::uint8_t> spreadBytes =
      byteShuffle({0, 1, 2, 0x80, 3, 4, 5, 0x80, 6, 7, 8, 0x80, 9, 10, 11, 0x80});
  simd::Vec<std::uint8_t> packBytes =
      byteShuffle({0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, 0x80, 0x80, 0x80, 0x80});

  // count elements from p (at most kTriplesPerStep), zero-extended.
  simd::Vec<std::uint32_t> load(const std::uint8_t* p, std::int64_t count) const {
    const auto bytes = simd::loadMasked(p, simd::firstLanes<std::uint8_t>(3 * count));
    const auto blocks = simd::permute(simd::bitCast<std::uint32_t>(bytes), spreadBlocks);
    return simd::bitCast<std::uint32_t>(
        simd::shuffleBytes(simd::bitCast<std::uint8_t>(blocks), spreadBytes));
  }

  // The low 3 bytes of the first count lanes to p.
  void store(std::uint8_t* p, std::int64_t count, simd::Vec<std::uint32_t> v) const {
    const auto blocks =
        simd::bitCast<std::uint32_t>(simd::shuffleBytes(simd::bitCast<std::uint8_t>(v), packBytes));
    simd::storeMasked(p, simd::firstLanes<std::uint8_t>(3 * count),
                      simd::bitCast<std::uint8_t>(simd::permute(blocks, packBlocks)));
  }

  static constexpr std::uint32_t kSpreadBlocks[16] = {0, 1, 2, 0, 3, 4,  5,  0,
                                                      6, 7, 8, 0, 9, 10, 11, 0};
  static constexpr std::uint32_t kPackBlocks[16] = {0,  1,  2,  4,  5, 6, 8, 9,
                                                    10, 12, 13, 14, 0, 0, 0, 0};
};

// dst = f(src) for len packed 3-byte elements, f on zero-extended 32-bit lanes returning the
// lanes whose low 3 bytes are stored. A step is loaded whole before it is stored.
template <class F>
inline void forTriples(const std::uint8_t* src, std::uint8_t* dst, std::int64_t len, F f) {
  const Triples triples;
  for (std::int64_t i = 0; i < len; i += kTriplesPerStep) {
    const std::int64_t count = std::min(kTriplesPerStep, len - i);
    triples.store(dst + 3 * i, count, f(triples.load(src + 3 * i, count)));
  }
}

}  // namespace vyx::convert
