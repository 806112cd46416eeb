// Copies, moves and fills on 64-byte vectors.
//
// Small counts take one to four vectors, all loaded before any store, under a byte mask below
// 64 bytes. Larger ones run in 64-byte blocks: with aligned stores where the ranges are
// disjoint, and in the direction that never overwrites an unread source byte where they
// overlap. Disjoint copies from 2 KiB on use the string move; copies and fills too large for
// the caches stream past them and end with a store fence.
#include "frame/byte_engine.h"

#include <cstring>

#include "simd/ops.h"
#include "vyxcore.h"

namespace vyx {
namespace {

using Block = simd::Vec<std::uint8_t>;
constexpr std::int64_t kBlock = simd::kVectorBytes;

inline Block loadBlock(const std::uint8_t* p) { return simd::load(p); }
inline void storeBlock(std::uint8_t* p, Block b) { simd::store(p, b); }
// p is 64-byte aligned; streaming stores bypass the caches.
template <bool kStreaming>
inline void storeAligned(std::uint8_t* p, Block b) {
  if constexpr (kStreaming)
    simd::storeStreaming(p, b);
  else
    simd::store(p, b);
}
inline simd::Mask<std::uint8_t> firstBytes(std::int64_t n) {
  return simd::firstLanes<std::uint8_t>(n);
}

inline std::int64_t misalignment(const void* p) {
  return static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(p) & (kBlock - 1));
}

// Disjoint copies from this size on use the string move, and byte fills the string store:
// measured faster than vector loops there.
constexpr std::int64_t kStringMoveFrom = 2048;
constexpr std::int64_t kStringStoreFrom = 32768;
// Copies and fills from this size on stream when they also exceed the reach of the caches.
constexpr std::int64_t kStreamingFrom = std::int64_t{4} << 20;

inline bool beyondCaches(std::int64_t bytes, int cacheShift) {
  if (bytes < kStreamingFrom) return false;
  int cacheSize = 0;
  return vyxGetMaxCacheSizeB(&cacheSize) == 0 && cacheSize > 0 &&
         bytes >= (std::int64_t{cacheSize} >> cacheShift);
}

// n <= 512: every load before every store, so any overlap is safe. Each size class covers its
// range with whole blocks from both ends, which may overlap in the middle.
void moveShort(const std::uint8_t* src, std::uint8_t* dst, std::int64_t n) {
  if (n == kBlock) {
    storeBlock(dst, loadBlock(src));
  } else if (n < kBlock) {
    const auto m = firstBytes(n);
    simd::storeMasked(dst, m, simd::loadMasked(src, m));
  } else if (n <= 2 * kBlock) {
    const Block first = loadBlock(src), last = loadBlock(src + n - kBlock);
    storeBlock(dst, first);
    storeBlock(dst + n - kBlock, last);
  } else if (n <= 4 * kBlock) {
    const Block b0 = loadBlock(src), b1 = loadBlock(src + kBlock);
    const Block b2 = loadBlock(src + n - 2 * kBlock), b3 = loadBlock(src + n - kBlock);
    storeBlock(dst, b0);
    storeBlock(dst + kBlock, b1);
    storeBlock(dst + n - 2 * kBlock, b2);
    storeBlock(dst + n - kBlock, b3);
  } else {
    const std::uint8_t* tail = src + n - 4 * kBlock;
    const Block b0 = loadBlock(src), b1 = loadBlock(src + kBlock);
    const Block b2 = loadBlock(src + 2 * kBlock), b3 = loadBlock(src + 3 * kBlock);
    const Block b4 = loadBlock(tail), b5 = loadBlock(tail + kBlock);
    const Block b6 = loadBlock(tail + 2 * kBlock), b7 = loadBlock(tail + 3 * kBlock);
    std::uint8_t* end = dst + n - 4 * kBlock;
    storeBlock(dst, b0);
    storeBlock(dst + kBlock, b1);
    storeBlock(dst + 2 * kBlock, b2);
    storeBlock(dst + 3 * kBlock, b3);
    storeBlock(end, b4);
    storeBlock(end + kBlock, b5);
    storeBlock(end + 2 * kBlock, b6);
    storeBlock(end + 3 * kBlock, b7);
  }
}

// Upward, safe for dst below src: a store lands only below the next unread source byte.
[[gnu::noinline]] void moveUpward(const std::uint8_t* src, std::uint8_t* dst, std::int64_t n) {
  std::int64_t i = 0;
  for (; n - i > 5 * kBlock; i += 4 * kBlock) {
    const Block b0 = loadBlock(src + i), b1 = loadBlock(src + i + kBlock);
    const Block b2 = loadBlock(src + i + 2 * kBlock), b3 = loadBlock(src + i + 3 * kBlock);
    storeBlock(dst + i, b0);
    storeBlock(dst + i + kBlock, b1);
    storeBlock(dst + i + 2 * kBlock, b2);
    storeBlock(dst + i + 3 * kBlock, b3);
  }
  for (; n - i > 2 * kBlock; i += kBlock) storeBlock(dst + i, loadBlock(src + i));
  const Block next = loadBlock(src + i), last = loadBlock(src + n - kBlock);
  storeBlock(dst + i, next);
  storeBlock(dst + n - kBlock, last);
}

// Downward, safe for dst above src: the mirror image of moveUpward.
[[gnu::noinline]] void moveDownward(const std::uint8_t* src, std::uint8_t* dst, std::int64_t n) {
  std::int64_t end = n;
  for (; end > 5 * kBlock; end -= 4 * kBlock) {
    const Block b0 = loadBlock(src + end - kBlock), b1 = loadBlock(src + end - 2 * kBlock);
    const Block b2 = loadBlock(src + end - 3 * kBlock), b3 = loadBlock(src + end - 4 * kBlock);
    storeBlock(dst + end - kBlock, b0);
    storeBlock(dst + end - 2 * kBlock, b1);
    storeBlock(dst + end - 3 * kBlock, b2);
    storeBlock(dst + end - 4 * kBlock, b3);
  }
  for (; end > 2 * kBlock; end -= kBlock)
    storeBlock(dst + end - kBlock, loadBlock(src + end - kBlock));
  const Block next = loadBlock(src + end - kBlock), first = loadBlock(src);
  storeBlock(dst + end - kBlock, next);
  storeBlock(dst, first);
}

// Disjoint ranges, n > 256: an unaligned first and last block around aligned (or streaming)
// stores of the blocks between.
template <bool kStreaming>
[[gnu::noinline]] void copyDisjoint(const std::uint8_t* src, std::uint8_t* dst, std::int64_t n) {
  const Block last = loadBlock(src + n - kBlock);
  storeBlock(dst, loadBlock(src));
  std::int64_t i = kBlock - misalignment(dst);
  for (; n - i >= 4 * kBlock; i += 4 * kBlock) {
    const Block b0 = loadBlock(src + i), b1 = loadBlock(src + i + kBlock);
    const Block b2 = loadBlock(src + i + 2 * kBlock), b3 = loadBlock(src + i + 3 * kBlock);
    storeAligned<kStreaming>(dst + i, b0);
    storeAligned<kStreaming>(dst + i + kBlock, b1);
    storeAligned<kStreaming>(dst + i + 2 * kBlock, b2);
    storeAligned<kStreaming>(dst + i + 3 * kBlock, b3);
  }
  for (; n - i >= kBlock; i += kBlock) storeAligned<kStreaming>(dst + i, loadBlock(src + i));
  if constexpr (kStreaming) simd::storeFence();
  storeBlock(dst + n - kBlock, last);
}

// A fill pattern: the value repeated through a vector, its period (1, 2, 4, 8 or 16 bytes)
// dividing the vector's 64 bytes. A vector of it that starts offset bytes into the fill is the
// same vector unless offset is no multiple of the period, which needs a destination that is
// not aligned to its element: then the pattern is rotated through memory.
struct Pattern {
  Block vector;
  std::int64_t period;

  Block at(std::int64_t offset) const {
    const std::int64_t phase = offset % period;
    return phase == 0 ? vector : rotated(phase);
  }

  [[gnu::noinline]] Block rotated(std::int64_t phase) const {
    alignas(64) std::uint8_t twice[2 * kBlock];
    storeBlock(twice, vector);
    storeBlock(twice + kBlock, vector);
    return loadBlock(twice + phase);
  }
};

template <bool kStreaming>
[[gnu::noinline]] void fillBlocks(std::uint8_t* dst, std::int64_t n, const Pattern& pattern) {
  storeBlock(dst, pattern.at(0));
  std::int64_t i = kBlock - misalignment(dst);
  const Block body = pattern.at(i);  // every aligned block starts at this phase
  for (; n - i >= 4 * kBlock; i += 4 * kBlock) {
    storeAligned<kStreaming>(dst + i, body);
    storeAligned<kStreaming>(dst + i + kBlock, body);
    storeAligned<kStreaming>(dst + i + 2 * kBlock, body);
    storeAligned<kStreaming>(dst + i + 3 * kBlock, body);
  }
  for (; n - i >= kBlock; i += kBlock) storeAligned<kStreaming>(dst + i, body);
  if constexpr (kStreaming) simd::storeFence();
  storeBlock(dst + n - kBlock, pattern.at(n - kBlock));
}

void fill(std::uint8_t* dst, std::int64_t n, const Pattern& pattern) {
  if (n <= kBlock) {
    simd::storeMasked(dst, firstBytes(n), pattern.at(0));
  } else if (n <= 2 * kBlock) {
    storeBlock(dst, pattern.at(0));
    storeBlock(dst + n - kBlock, pattern.at(n - kBlock));
  } else if (beyondCaches(n, 0)) {
    fillBlocks<true>(dst, n, pattern);
  } else if (pattern.period == 1 && n >= kStringStoreFrom) {
    simd::fillByString(dst, n, simd::extract(pattern.vector, 0));
  } else {
    fillBlocks<false>(dst, n, pattern);
  }
}

// n > 512.
[[gnu::noinline]] void moveLong(const std::uint8_t* src, std::uint8_t* dst, std::int64_t n) {
  if (src == dst) return;  // a copy onto the very same range changes nothing
  const auto gapUp = reinterpret_cast<std::uintptr_t>(dst) - reinterpret_cast<std::uintptr_t>(src);
  const auto gapDown =
      reinterpret_cast<std::uintptr_t>(src) - reinterpret_cast<std::uintptr_t>(dst);
  const auto bytes = static_cast<std::uintptr_t>(n);
  if (gapUp >= bytes && gapDown >= bytes) {
    if (beyondCaches(n, 1))
      copyDisjoint<true>(src, dst, n);
    else if (n >= kStringMoveFrom)
      simd::copyByString(src, dst, n);
    else
      copyDisjoint<false>(src, dst, n);
  } else if (gapUp < bytes) {
    moveDownward(src, dst, n);
  } else {
    moveUpward(src, dst, n);
  }
}

}  // namespace

// The short counts stay in this frame-free path; the long ones have their own function.
void ownsMove_8u(const void* source, void* destination, std::int64_t n) {
  const auto* src = static_cast<const std::uint8_t*>(source);
  auto* dst = static_cast<std::uint8_t*>(destination);
  if (n > 8 * kBlock)
    moveLong(src, dst, n);
  else if (n > 0)
    moveShort(src, dst, n);
}

void ownsZeroFill_8u(void* dst, std::int64_t n) {
  fill(static_cast<std::uint8_t*>(dst), n, Pattern{simd::zero<std::uint8_t>(), 1});
}

template <std::size_t kSize>
void ownsSetFill(const void* value, void* dst, std::int64_t count) {
  static_assert(kSize == 1 || kSize == 2 || kSize == 4 || kSize == 8 || kSize == 16);
  using Word = typename simd::IntegersOf<kSize == 16 ? 8 : kSize>::Unsigned;
  Word words[kSize == 16 ? 2 : 1];
  std::memcpy(words, value, kSize);
  const auto repeated =
      kSize == 16 ? simd::broadcastPair(words) : simd::broadcast(words[0]);  // memory order
  fill(static_cast<std::uint8_t*>(dst), count * static_cast<std::int64_t>(kSize),
       Pattern{simd::bitCast<std::uint8_t>(repeated), static_cast<std::int64_t>(kSize)});
}

template void ownsSetFill<1>(const void*, void*, std::int64_t);
template void ownsSetFill<2>(const void*, void*, std::int64_t);
template void ownsSetFill<4>(const void*, void*, std::int64_t);
template void ownsSetFill<8>(const void*, void*, std::int64_t);
template void ownsSetFill<16>(const void*, void*, std::int64_t);

}  // namespace vyx
