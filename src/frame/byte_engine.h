// The byte engine behind every copy, move, set and zero of the library.
//
// Byte counts are 64-bit and may be 0 (nothing is touched). No routine reads or writes a byte
// outside the ranges it is given, at any alignment.
//
// Up to 512 bytes the work is a few whole 64-byte vectors, inline at the caller: all loaded
// before any is stored, from both ends of the range, under a byte mask below 64 bytes, in the
// registers that need no vzeroupper (simd/short_moves.h). Longer ranges take the loops of
// byte_engine.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "simd/ops.h"

namespace vyx {
namespace bytes {

using Block = simd::Vec<std::uint8_t>;
inline constexpr std::int64_t kBlock = simd::kVectorBytes;

inline Block loadBlock(const std::uint8_t* p) { return simd::load(p); }
inline void storeBlock(std::uint8_t* p, Block b) { simd::store(p, b); }

// n > 512 bytes, as ownsMove_8u.
void moveLong(const std::uint8_t* src, std::uint8_t* dst, std::int64_t n);
// n > 512 bytes of the pattern {low, high}: 16 bytes in memory order, a value of 1, 2, 4 or 8
// bytes repeated through both words or a 16-byte one, whose period divides n. The pattern
// comes in integer registers: a vector argument has GCC realign every caller's stack to 64
// bytes and leave out the callee's vzeroupper.
void fillLong(std::uint8_t* dst, std::int64_t n, std::uint64_t low, std::uint64_t high,
              std::int64_t period);

// n bytes of the pattern {low, high}, as fillLong, whose vector is b. Up to 512 bytes, a masked
// store or whole blocks from both ends, which may overlap in the middle; each starts a multiple
// of 64 bytes from one end, where the pattern's phase is 0, since its period divides 64 and n.
// The sizes are told apart as in ownsMove_8u.
inline void fill(std::uint8_t* dst, std::int64_t n, Block b, std::uint64_t low, std::uint64_t high,
                 std::int64_t period) {
  if (n == kBlock) [[likely]] {
    simd::fillBlock(dst, b);
  } else if (n < kBlock) {
    simd::fillFirstBytes(dst, n, b);
  } else if (n <= 2 * kBlock) {
    simd::fillFromBothEnds<2>(dst, n, b);
  } else if (n <= 4 * kBlock) {
    simd::fillFromBothEnds<4>(dst, n, b);
  } else if (n <= 8 * kBlock) {
    simd::fillFromBothEnds<8>(dst, n, b);
  } else {
    fillLong(dst, n, low, high, period);
  }
}

}  // namespace bytes

// Copies n bytes from src to dst; the destination receives the bytes that the source held
// before the call for any overlap of the two ranges, src equal to dst included.
//
// Up to 512 bytes every load comes before every store, so any overlap is safe: a masked block
// below 64 bytes, else whole blocks from both ends of the range, which may overlap in the middle.
// One block of 64 bytes, a common length, takes the straight path and a single store: behind a
// taken branch, or stored twice from both ends, Copy_8u of 64 bytes took 1.1 to 1.3 times as
// long, and a move by one byte up 1.4 times, its next load waiting on both stores. Then come
// the shorter ranges, and the longer ones by size class in rising order, one test each: 65 to
// 256 bytes took a test more when all of 65 to 512 were first told from the loops.
inline void ownsMove_8u(const void* source, void* destination, std::int64_t n) {
  const auto* src = static_cast<const std::uint8_t*>(source);
  auto* dst = static_cast<std::uint8_t*>(destination);
  if (n == bytes::kBlock) [[likely]] {
    simd::moveBlock(src, dst);
  } else if (n < bytes::kBlock) {
    simd::moveFirstBytes(src, dst, n);
  } else if (n <= 2 * bytes::kBlock) {
    simd::moveFromBothEnds<2>(src, dst, n);
  } else if (n <= 4 * bytes::kBlock) {
    simd::moveFromBothEnds<4>(src, dst, n);
  } else if (n <= 8 * bytes::kBlock) {
    simd::moveFromBothEnds<8>(src, dst, n);
  } else {
    bytes::moveLong(src, dst, n);
  }
}

// Writes n zero bytes.
inline void ownsZeroFill_8u(void* dst, std::int64_t n) {
  bytes::fill(static_cast<std::uint8_t*>(dst), n, simd::zero<std::uint8_t>(), 0, 0, 1);
}

// Writes count copies of the kSize-byte value (1, 2, 4, 8 or 16 bytes, in memory order) from
// dst on; dst needs no alignment.
template <std::size_t kSize>
inline void ownsSetFill(const void* value, void* dst, std::int64_t count) {
  static_assert(kSize == 1 || kSize == 2 || kSize == 4 || kSize == 8 || kSize == 16);
  using Word = typename simd::IntegersOf<kSize == 16 ? 8 : kSize>::Unsigned;
  Word words[kSize == 16 ? 2 : 1];
  std::memcpy(words, value, kSize);
  const auto repeated =
      kSize == 16 ? simd::broadcastPair(words) : simd::broadcast(words[0]);  // memory order
  // The word repeated through 64 bits: times 0x01...01 in steps of its size.
  const std::uint64_t low = std::uint64_t{words[0]} * (~std::uint64_t{0} / Word(~Word{0}));
  const std::uint64_t high = kSize == 16 ? std::uint64_t{words[kSize == 16 ? 1 : 0]} : low;
  bytes::fill(static_cast<std::uint8_t*>(dst), count * static_cast<std::int64_t>(kSize),
              simd::bitCast<std::uint8_t>(repeated), low, high, static_cast<std::int64_t>(kSize));
}

}  // namespace vyx
