// The byte engine at every byte alignment of source and destination.
#include "frame/byte_engine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <vector>

#include "support/compare.h"
#include "support/fenced.h"
#include "support/inputs.h"

namespace {

using vyx::test::everyByteIs;
using vyx::test::Fence;
using vyx::test::FencedBytes;
using vyx::test::kJunk;

// Zero, and lengths on and next to multiples of 64, so that moves finish with and without a
// partial block.
const std::int64_t kLengths[] = {0,   1,   5,   63,  64,  65,  128,  129,
                                 256, 257, 321, 512, 513, 700, 4096, 33000};

TEST(ByteEngine, MoveBetweenDisjointRangesAtEveryAlignment) {
  for (std::int64_t n : kLengths) {
    const auto content = vyx::test::seededValues<std::uint8_t>(static_cast<std::size_t>(n) + 64, n);
    for (int srcOffset = 0; srcOffset < 64; srcOffset += 7) {
      for (int dstOffset = 0; dstOffset < 64; dstOffset += 5) {
        // Each range ends where its fenced block ends, so reading past the source or writing past
        // the destination leaves the block.
        FencedBytes src(n + srcOffset, Fence::After), dst(n + dstOffset, Fence::After);
        std::memcpy(src.data() + srcOffset, content.data(), n);
        vyx::ownsMove_8u(src.data() + srcOffset, dst.data() + dstOffset, n);
        ASSERT_EQ(std::memcmp(dst.data() + dstOffset, content.data(), n), 0)
            << n << " " << srcOffset << " " << dstOffset;
        // The bytes in front of the destination must still hold the junk they had before the move;
        // a store that begins too early would change them.
        ASSERT_TRUE(everyByteIs(std::span(dst.data(), dstOffset), kJunk));
      }
    }
  }
}

// Copies long enough to stream, which run several pages at a time: lengths that end inside a
// run of pages and a block, at destination offsets that leave a head below the first boundary.
TEST(ByteEngine, LongCopiesEndingInsideARunOfPages) {
  // The second length adds three pages and 321 bytes, and 321 = 5 * 64 + 1 leaves one byte beyond
  // the last whole 64-byte block.
  for (std::int64_t n : {std::int64_t{4} << 20, (std::int64_t{4} << 20) + 3 * 4096 + 321}) {
    const auto content = vyx::test::seededValues<std::uint8_t>(static_cast<std::size_t>(n), n);
    for (int dstOffset : {0, 1, 37, 63}) {
      FencedBytes dst(n + dstOffset, Fence::After);
      vyx::ownsMove_8u(content.data(), dst.data() + dstOffset, n);
      ASSERT_EQ(std::memcmp(dst.data() + dstOffset, content.data(), n), 0) << n << " " << dstOffset;
      ASSERT_TRUE(everyByteIs(std::span(dst.data(), dstOffset), kJunk));
    }
  }
}

TEST(ByteEngine, MoveWithinOneRangeAtEveryDistance) {
  for (std::int64_t n : kLengths) {
    for (std::int64_t distance : {-300, -65, -64, -63, -2, -1, 0, 1, 2, 63, 64, 65, 300}) {
      // The buffer covers source and destination together, n bytes plus the distance between their
      // starts. It is empty only when both are 0, and that case is skipped.
      const std::int64_t span = n + (distance < 0 ? -distance : distance);
      if (span == 0) continue;
      const auto content =
          vyx::test::seededValues<std::uint8_t>(static_cast<std::size_t>(span), span);
      FencedBytes buffer(span, Fence::After);
      std::memcpy(buffer.data(), content.data(), span);
      std::vector<std::uint8_t> expected = content;
      // A negative distance moves the bytes down: for -65 the source starts at 65 and the
      // destination at 0. A positive one moves them up. For small distances the ranges overlap,
      // and copying in the wrong direction would overwrite source bytes before they are read.
      const std::int64_t from = distance < 0 ? -distance : 0, to = distance < 0 ? 0 : distance;
      std::memmove(expected.data() + to, expected.data() + from, n);
      vyx::ownsMove_8u(buffer.data() + from, buffer.data() + to, n);
      // The whole span is compared, so the part of the source that the destination does not cover
      // must also be unchanged.
      ASSERT_EQ(std::memcmp(buffer.data(), expected.data(), span), 0) << n << " by " << distance;
    }
  }
}

// Beyond the largest cache of any processor this runs on, where the loops ask for the source
// ahead of their loads up to the end of its range: moves by a byte and by a page and a byte,
// each way, to a range that ends at a guard page.
TEST(ByteEngine, OverlappingMovesBeyondTheCaches) {
  const std::int64_t n = std::int64_t{192} << 20;
  for (std::int64_t distance : {-4097, -1, 1, 4097}) {
    const std::int64_t span = n + (distance < 0 ? -distance : distance);
    const std::int64_t from = distance < 0 ? -distance : 0, to = distance < 0 ? 0 : distance;
    FencedBytes buffer(span, Fence::After);
    // 131 is odd, so neighbouring bytes differ, and the shifted term changes every 512 bytes.
    // Without it the pattern would repeat every 256 bytes, and data misplaced by a page would look
    // right; with it, bytes a page apart differ by 8.
    for (std::int64_t i = 0; i < span; ++i)
      buffer.data()[i] = static_cast<std::uint8_t>(i * 131 + (i >> 9));
    // The expected bytes are copied from the buffer before the move, since the move overwrites its
    // own source.
    std::vector<std::uint8_t> expected(buffer.data(), buffer.data() + span);
    std::memmove(expected.data() + to, expected.data() + from, n);
    vyx::ownsMove_8u(buffer.data() + from, buffer.data() + to, n);
    ASSERT_EQ(std::memcmp(buffer.data(), expected.data(), span), 0) << "by " << distance;
  }
}

template <std::size_t kSize>
void checkFillAtEveryOffset() {
  std::uint8_t value[kSize];
  // The bytes run 0x11, 0x22 and so on, and the sixteenth, 0x110, is cut to 0x10. All are distinct
  // within an element, so a pattern shifted by any part of an element shows up.
  for (std::size_t i = 0; i < kSize; ++i) value[i] = static_cast<std::uint8_t>(0x11 * (i + 1));
  // These count elements, not bytes: 3 elements of 16 bytes fill 48 bytes.
  for (std::int64_t count : {1, 2, 3, 4, 5, 7, 9, 17, 33, 100, 2500, 40000}) {
    for (int offset = 0; offset < 64; offset += 3) {
      const std::int64_t bytes = count * static_cast<std::int64_t>(kSize);
      FencedBytes dst(bytes + offset, Fence::After);
      vyx::ownsSetFill<kSize>(value, dst.data() + offset, count);
      for (std::int64_t i = 0; i < bytes; ++i) {
        // The phase counts from the first byte of the destination, whatever its address: with
        // 4-byte elements, byte 5 of the fill must be value[1].
        ASSERT_EQ(dst.data()[offset + i], value[i % kSize])
            << kSize << " " << count << " " << offset;
      }
      ASSERT_TRUE(everyByteIs(std::span(dst.data(), offset), kJunk));
    }
  }
}

TEST(ByteEngine, FillKeepsThePatternInPhaseAtEveryOffset) {
  checkFillAtEveryOffset<1>();
  checkFillAtEveryOffset<2>();
  checkFillAtEveryOffset<4>();
  checkFillAtEveryOffset<8>();
  checkFillAtEveryOffset<16>();
}

TEST(ByteEngine, ZeroFillTouchesOnlyItsBytes) {
  for (std::int64_t n : {0, 1, 63, 64, 65, 200, 512, 513, 32768, 32769, 100000}) {
    for (int offset : {0, 1, 33}) {
      // One byte more than the fill needs stays inside the block, so a store one byte too long
      // shows up as changed junk in the last check. With n = 0 that byte is the one at the offset
      // itself, and it must stay as it was.
      FencedBytes dst(n + offset + 1, Fence::After);
      vyx::ownsZeroFill_8u(dst.data() + offset, n);
      ASSERT_TRUE(everyByteIs(std::span(dst.data(), offset), kJunk));
      ASSERT_TRUE(everyByteIs(std::span(dst.data() + offset, n), 0)) << n;
      ASSERT_EQ(dst.data()[offset + n], kJunk) << n;
    }
  }
}

}  // namespace
