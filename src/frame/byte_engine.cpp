// Copies, moves and fills of more than 512 bytes, on 64-byte vectors.
//
// They run in 64-byte blocks: with aligned stores where the ranges are disjoint, and in the
// direction that never overwrites an unread source byte where they overlap. Disjoint copies
// from 2 KiB on use the string move; copies and fills too large for the caches stream past
// them and end with a store fence.
#include "frame/byte_engine.h"

#include <cstring>

#include "simd/ops.h"
#include "vyxcore.h"

namespace vyx::bytes {
namespace {

// p is 64-byte aligned; streaming stores bypass the caches.
template <bool kStreaming>
inline void storeAligned(std::uint8_t* p, Block b) {
  if constexpr (kStreaming)
    simd::storeStreaming(p, b);
  else
    simd::store(p, b);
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

// More than 512 bytes of the pattern with the vector b and the period.
}  // namespace

void fillLong(std::uint8_t* dst, std::int64_t n, Block b, std::int64_t period) {
  const Pattern pattern{b, period};
  if (beyondCaches(n, 0))
    fillBlocks<true>(dst, n, pattern);
  else if (period == 1 && n >= kStringStoreFrom)
    simd::fillByString(dst, n, simd::extract(b, 0));
  else
    fillBlocks<false>(dst, n, pattern);
}

// n > 512.
void moveLong(const std::uint8_t* src, std::uint8_t* dst, std::int64_t n) {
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

}  // namespace vyx::bytes
