// Copies, moves and fills of more than 512 bytes, on 64-byte vectors.
//
// They run in 64-byte blocks (32-byte ones on Intel's processors): with aligned stores where
// the ranges are disjoint, and in the direction that never overwrites an unread source byte
// where they overlap. Disjoint copies beyond the L1 data cache take the string move (on Intel's
// from 1 KiB on, and streaming stores from 4 MiB), byte fills beyond L2 the string store; fills
// too large for the caches stream past them and end with a store fence. Overlapping moves
// beyond the caches ask for the source a few pages ahead of their loads.
#include "frame/byte_engine.h"

#include <cstring>

#include "frame/roads.h"
#include "simd/features.h"
#include "simd/ops.h"
#include "vyxcore.h"

namespace vyx::bytes {
namespace {

inline std::int64_t misalignment(const void* p, std::int64_t unit = kBlock) {
  return static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(p) &
                                   static_cast<std::uintptr_t>(unit - 1));
}

// A size at which the way changes, on the native build and on the portable one. The portable
// build's model of the vectors runs the vector loops slower than the string instructions,
// which give the same bytes (frame/roads.h): there, on Zen 3, disjoint copies in vectors took
// 1.3 times the string move's time at 513 bytes and 4.4 times at 8 KiB, byte fills 1.1 times
// the string store's at 4 KiB and 1.8 times at 256 KiB, but 0.5 to 0.9 times below 3 KiB.
constexpr std::int64_t ofTheBuild(std::int64_t native, std::int64_t portable) {
  return kPortableRoads ? portable : native;
}

// The sizes at which the way changes, measured on Zen 5 (48 KiB L1 data cache, 1 MiB L2).
// Disjoint copies up to kVectorCopyUpTo, whose source and destination fit L1 together, run in
// vectors at a block per cycle, 1.2 to 1.6 times as fast as the string move (at 16 to 24 KiB);
// beyond it the string move is the faster (by 6% at 28 KiB, 1.6 times at 32 KiB), as the vector
// loop then waits on the lines that it stores to.
constexpr std::int64_t kVectorCopyUpTo = ofTheBuild(std::int64_t{24} << 10, 512);
// Byte fills up to kVectorFillUpTo, within L2, run in vectors (1.4 to 1.8 times the string
// store's speed); the string store is the faster from there to the size of the caches. On
// Intel's Ice Lake server the string store is the faster beyond L1, where 64-byte stores took
// 1.12, 1.10 and 1.15 times its time at 64 KiB, 256 KiB and 1 MiB (and the same at 32 KiB).
constexpr std::int64_t kVectorFillUpTo = ofTheBuild(std::int64_t{768} << 10, std::int64_t{3} << 10);
constexpr std::int64_t kIntelVectorFillUpTo =
    ofTheBuild(std::int64_t{32} << 10, std::int64_t{3} << 10);
// Overlapping moves up to kAlignedMoveUpTo, within L1, store aligned blocks and load unaligned
// ones, at 1.0 to 1.15 times the C library's speed. Stored unaligned, they ran from 1.5 times
// its speed down to 0.75 by the range's offset in its page up to 8 KiB, and at 0.8 from 16 to
// 40 KiB. Beyond L1 the unaligned stores are the faster, by 5 to 10%.
constexpr std::int64_t kAlignedMoveUpTo = std::int64_t{40} << 10;
// Fills from this size on stream when they also exceed the largest cache: 1.0 to 1.1 times the
// string store's speed at 64 and 256 MiB. Copies never stream: beyond the caches the string move
// ran 1.1 to 1.5 times as fast as streaming stores from 16 to 256 MiB, and no slower where the
// destination lies a few bytes past the source in its page, where both ran at 0.9 to 1.1 times
// the C library's speed.
constexpr std::int64_t kStreamingFrom = std::int64_t{4} << 20;
// Overlapping moves beyond the caches prefetch the source kReadAhead bytes ahead of each step.
// With it, moving 128 MiB one byte up took 5.1 to 6.2 ms, against 5.3 to 10 ms without, by the
// run, and 256 MiB 0.95 times the time without; at distances of 64 KiB and 32 MiB, 0.88 to 0.94
// and 1.01 times. Prefetching 8 KiB ahead gained as much at one byte and less at 64 KiB, and
// prefetching the destination for writing as well gained nothing. Within L3 the hardware's own
// prefetch does better: at 16 MiB the loop without took 0.93 times the time with.
constexpr std::int64_t kReadAhead = 4096;

// Intel's Ice Lake server (48 KiB L1 data cache, 1.25 MiB L2, 48 MiB L3) runs the same loops
// otherwise, in ns for a disjoint copy (C library, 64-byte blocks, 32-byte blocks, string move):
// 768 B 7.2, 9.4, 6.0, 12.0; 1 KiB 9.7, 12.6, 7.7, 12.6; 4 KiB 22, 36, 28, 22; 24 KiB 127, 253,
// 182, 117. Its 512-bit stores from the caches go at half the rate of 256-bit ones, so there the
// loops move 32-byte blocks, and disjoint copies take the string move from kIntelStringCopyFrom.
// Overlapping moves by one byte with aligned 32-byte stores took 0.6 to 1.0 times the C
// library's time from 1 KiB to 2 MiB, with 64-byte ones 1.0 to 1.25 times.
constexpr std::int64_t kIntelStringCopyFrom = ofTheBuild(std::int64_t{1} << 10, 512);
// There copies from kStreamingFrom on stream, four pages at a time: at 4, 16 and 128 MiB in
// 0.94, 0.63 and 0.65 times the string move's time. One page at a time took 5 to 8% longer,
// and without the prefetch of each page's next two blocks 2 to 5% longer.
constexpr std::int64_t kPagesAtOnce = 4;
constexpr std::int64_t kPage = 4096;

inline bool beyondCaches(std::int64_t bytes) {
  if (bytes < kStreamingFrom) return false;
  int cacheSize = 0;
  return vyxGetMaxCacheSizeB(&cacheSize) == 0 && cacheSize > 0 && bytes >= cacheSize;
}

// The blocks that the move loops carry: whole 64-byte vectors, or halves of them.
struct WholeBlocks {
  using Value = Block;
  static constexpr std::int64_t kBytes = kBlock;
  static Value load(const std::uint8_t* p) { return loadBlock(p); }
  static void store(std::uint8_t* p, Value b) { storeBlock(p, b); }
};
struct HalfBlocks {
  using Value = simd::HalfBlock;
  static constexpr std::int64_t kBytes = simd::kHalfBlockBytes;
  static Value load(const std::uint8_t* p) { return simd::loadHalfBlock(p); }
  static void store(std::uint8_t* p, Value b) { simd::storeHalfBlock(p, b); }
};

// How the loops store their blocks: at the offsets where they fall, at the block boundaries of
// the destination, or there past the caches (streaming, which ends with a store fence).
enum class Stores { kUnaligned, kAligned, kStreaming };

template <Stores kStores, std::int64_t kUnit = kBlock>
inline std::int64_t alignedOffset(const std::uint8_t* p) {
  return kStores == Stores::kUnaligned ? 0 : (kUnit - misalignment(p, kUnit)) & (kUnit - 1);
}
template <Stores kStores, class Unit = WholeBlocks>
inline void storeInLoop(std::uint8_t* p, typename Unit::Value b) {
  if constexpr (kStores == Stores::kStreaming)
    simd::storeStreaming(p, b);
  else
    Unit::store(p, b);
}
template <Stores kStores>
inline void endLoop() {
  if constexpr (kStores == Stores::kStreaming) simd::storeFence();
}

// Asks for the lines of the four units from p on: the source of the step kAhead bytes on.
template <std::int64_t kUnit>
inline void prefetchStep(const std::uint8_t* p) {
  for (std::int64_t line = 0; line < 4 * kUnit; line += kBlock) simd::prefetch(p + line);
}

// n > 512. The one block at the near end and the four at the far end are loaded before any
// store and stored after the loop, which moves four blocks a step from the first block boundary
// of the destination when the stores are aligned, and asks for the source kAhead bytes ahead
// when that is not 0, as long as those bytes lie in the range.

// Upward, safe for dst below src and for disjoint ranges: a store lands only below the next
// unread source byte.
template <class Unit, Stores kStores, std::int64_t kAhead = 0>
[[gnu::noinline]] void moveUpward(const std::uint8_t* src, std::uint8_t* dst, std::int64_t n) {
  constexpr std::int64_t kUnit = Unit::kBytes;
  const auto first = Unit::load(src);
  const std::uint8_t* tail = src + n - 4 * kUnit;
  const auto t0 = Unit::load(tail), t1 = Unit::load(tail + kUnit);
  const auto t2 = Unit::load(tail + 2 * kUnit), t3 = Unit::load(tail + 3 * kUnit);
  const auto step = [&](std::int64_t i) {
    const auto b0 = Unit::load(src + i), b1 = Unit::load(src + i + kUnit);
    const auto b2 = Unit::load(src + i + 2 * kUnit), b3 = Unit::load(src + i + 3 * kUnit);
    storeInLoop<kStores, Unit>(dst + i, b0);
    storeInLoop<kStores, Unit>(dst + i + kUnit, b1);
    storeInLoop<kStores, Unit>(dst + i + 2 * kUnit, b2);
    storeInLoop<kStores, Unit>(dst + i + 3 * kUnit, b3);
  };
  std::int64_t i = alignedOffset<kStores, kUnit>(dst);
  if constexpr (kAhead > 0) {
    for (; n - i > 4 * kUnit + kAhead; i += 4 * kUnit) {  // while the lines asked for are in range
      prefetchStep<kUnit>(src + i + kAhead);
      step(i);
    }
  }
  for (; n - i > 4 * kUnit; i += 4 * kUnit) step(i);
  endLoop<kStores>();
  std::uint8_t* end = dst + n - 4 * kUnit;
  Unit::store(end, t0);
  Unit::store(end + kUnit, t1);
  Unit::store(end + 2 * kUnit, t2);
  Unit::store(end + 3 * kUnit, t3);
  Unit::store(dst, first);
}

// Downward, safe for dst above src: the mirror image of moveUpward.
template <class Unit, Stores kStores, std::int64_t kAhead = 0>
[[gnu::noinline]] void moveDownward(const std::uint8_t* src, std::uint8_t* dst, std::int64_t n) {
  constexpr std::int64_t kUnit = Unit::kBytes;
  const auto last = Unit::load(src + n - kUnit);
  const auto h0 = Unit::load(src), h1 = Unit::load(src + kUnit);
  const auto h2 = Unit::load(src + 2 * kUnit), h3 = Unit::load(src + 3 * kUnit);
  const auto step = [&](std::int64_t end) {
    const auto b0 = Unit::load(src + end - kUnit), b1 = Unit::load(src + end - 2 * kUnit);
    const auto b2 = Unit::load(src + end - 3 * kUnit), b3 = Unit::load(src + end - 4 * kUnit);
    storeInLoop<kStores, Unit>(dst + end - kUnit, b0);
    storeInLoop<kStores, Unit>(dst + end - 2 * kUnit, b1);
    storeInLoop<kStores, Unit>(dst + end - 3 * kUnit, b2);
    storeInLoop<kStores, Unit>(dst + end - 4 * kUnit, b3);
  };
  std::int64_t end = n - (kStores == Stores::kUnaligned ? 0 : misalignment(dst + n, kUnit));
  if constexpr (kAhead > 0) {
    for (; end > 4 * kUnit + kAhead; end -= 4 * kUnit) {  // while the lines asked for are in range
      prefetchStep<kUnit>(src + end - kAhead - 4 * kUnit);
      step(end);
    }
  }
  for (; end > 4 * kUnit; end -= 4 * kUnit) step(end);
  endLoop<kStores>();
  Unit::store(dst + n - kUnit, last);
  Unit::store(dst, h0);
  Unit::store(dst + kUnit, h1);
  Unit::store(dst + 2 * kUnit, h2);
  Unit::store(dst + 3 * kUnit, h3);
}

// A disjoint copy of n >= kStreamingFrom bytes with streaming stores, a run of kPagesAtOnce
// pages of the destination at a time, two blocks from each page in turn; the rest as
// moveUpward. The first block, stored at once, covers the bytes below the first block boundary.
[[gnu::noinline]] void copyStreaming(const std::uint8_t* src, std::uint8_t* dst, std::int64_t n) {
  storeBlock(dst, loadBlock(src));
  std::int64_t i = alignedOffset<Stores::kStreaming>(dst);
  for (; n - i >= kPagesAtOnce * kPage + 4 * kBlock; i += kPagesAtOnce * kPage) {
    for (std::int64_t offset = 0; offset < kPage; offset += 2 * kBlock) {
      for (std::int64_t page = 0; page < kPagesAtOnce; ++page) {
        const std::int64_t at = i + page * kPage + offset;
        simd::prefetch(src + at + 2 * kBlock);
        simd::prefetch(src + at + 3 * kBlock);
        const Block b0 = loadBlock(src + at), b1 = loadBlock(src + at + kBlock);
        simd::storeStreaming(dst + at, b0);
        simd::storeStreaming(dst + at + kBlock, b1);
      }
    }
  }
  moveUpward<WholeBlocks, Stores::kStreaming>(src + i, dst + i, n - i);
}

// A fill pattern's vector: {low, high} in every 16 bytes.
inline Block patternVector(std::uint64_t low, std::uint64_t high) {
  return simd::bitCast<std::uint8_t>(
      simd::select(simd::realLanes<std::uint64_t>(), simd::broadcast(low), simd::broadcast(high)));
}

// The pattern's vector from offset bytes into the fill on: the vector itself unless offset is
// no multiple of the period, which needs a destination that is not aligned to its element.
// Then each 16-byte block is rotated by the phase, which rotates the whole, as the period
// divides 16.
inline Block patternAt(Block pattern, std::int64_t period, std::int64_t offset) {
  const auto phase = static_cast<std::uint8_t>(offset & (period - 1));
  if (phase == 0) return pattern;
  return simd::shuffleBytes(pattern, simd::laneIndices<std::uint8_t>() + simd::broadcast(phase));
}

// n > 512: aligned (or streaming) stores of four blocks a step between a first block and a last
// four, at their own phases of the pattern.
template <Stores kStores>
inline void fillBlocks(std::uint8_t* dst, std::int64_t n, Block pattern, std::int64_t period) {
  std::int64_t i = alignedOffset<kStores>(dst);
  const Block body = patternAt(pattern, period, i);  // every aligned block starts at this phase
  for (; n - i > 4 * kBlock; i += 4 * kBlock) {
    storeInLoop<kStores>(dst + i, body);
    storeInLoop<kStores>(dst + i + kBlock, body);
    storeInLoop<kStores>(dst + i + 2 * kBlock, body);
    storeInLoop<kStores>(dst + i + 3 * kBlock, body);
  }
  endLoop<kStores>();
  const Block tail = patternAt(pattern, period, n);  // the phase of every block ending at n
  std::uint8_t* end = dst + n;
  storeBlock(end - 4 * kBlock, tail);
  storeBlock(end - 3 * kBlock, tail);
  storeBlock(end - 2 * kBlock, tail);
  storeBlock(end - kBlock, tail);
  storeBlock(dst, pattern);
}

// Beyond L2 (L1 on Intel's): the string store, or streaming stores beyond the caches. Kept out of
// fillLong, which then needs no stack frame: with this call for the cache size in it, the frame's
// restoring loads after the stores made Set_8u of 1 KiB take 1.3 to 2.5 times the C library's time,
// by the destination's offset in its page.
[[gnu::noinline]] void fillLarge(std::uint8_t* dst, std::int64_t n, std::uint64_t low,
                                 std::uint64_t high, std::int64_t period) {
  if (beyondCaches(n))
    fillBlocks<Stores::kStreaming>(dst, n, patternVector(low, high), period);
  else if (period == 1)
    simd::fillByString(dst, n, static_cast<std::uint8_t>(low));
  else
    fillBlocks<Stores::kAligned>(dst, n, patternVector(low, high), period);
}

// Overlapping moves beyond L1, downward when dst lies above src: unaligned stores, and beyond
// the caches the source asked for ahead. Kept out of moveLong as fillLarge is out of fillLong.
[[gnu::noinline]] void moveOverlappingLong(const std::uint8_t* src, std::uint8_t* dst,
                                           std::int64_t n, bool downward) {
  const bool ahead = beyondCaches(n);
  if (downward) {
    if (ahead)
      moveDownward<WholeBlocks, Stores::kUnaligned, kReadAhead>(src, dst, n);
    else
      moveDownward<WholeBlocks, Stores::kUnaligned>(src, dst, n);
  } else if (ahead) {
    moveUpward<WholeBlocks, Stores::kUnaligned, kReadAhead>(src, dst, n);
  } else {
    moveUpward<WholeBlocks, Stores::kUnaligned>(src, dst, n);
  }
}

}  // namespace

void fillLong(std::uint8_t* dst, std::int64_t n, std::uint64_t low, std::uint64_t high,
              std::int64_t period) {
  if (n > (simd::intelProcessor() ? kIntelVectorFillUpTo : kVectorFillUpTo))
    fillLarge(dst, n, low, high, period);
  else
    fillBlocks<Stores::kAligned>(dst, n, patternVector(low, high), period);
}

// n > 512.
void moveLong(const std::uint8_t* src, std::uint8_t* dst, std::int64_t n) {
  if (src == dst) return;  // a copy onto the very same range changes nothing
  const auto gapUp = reinterpret_cast<std::uintptr_t>(dst) - reinterpret_cast<std::uintptr_t>(src);
  const auto gapDown =
      reinterpret_cast<std::uintptr_t>(src) - reinterpret_cast<std::uintptr_t>(dst);
  const auto bytes = static_cast<std::uintptr_t>(n);
  const bool disjoint = gapUp >= bytes && gapDown >= bytes;
  if (simd::intelProcessor()) {
    if (!disjoint && gapUp < bytes)
      moveDownward<HalfBlocks, Stores::kAligned>(src, dst, n);
    else if (n < kIntelStringCopyFrom || !disjoint)
      moveUpward<HalfBlocks, Stores::kAligned>(src, dst, n);
    else if (n < kStreamingFrom)
      simd::copyByString(src, dst, n);
    else
      copyStreaming(src, dst, n);
  } else if (disjoint) {
    if (n > kVectorCopyUpTo)
      simd::copyByString(src, dst, n);
    else
      moveUpward<WholeBlocks, Stores::kAligned>(src, dst, n);
  } else if (n <= kAlignedMoveUpTo) {
    if (gapUp < bytes)
      moveDownward<WholeBlocks, Stores::kAligned>(src, dst, n);
    else
      moveUpward<WholeBlocks, Stores::kAligned>(src, dst, n);
  } else {
    moveOverlappingLong(src, dst, n, gapUp < bytes);
  }
}

}  // namespace vyx::bytes
