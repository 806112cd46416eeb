// Bit-string copies against a bit-by-bit reference.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "support/fenced.h"
#include "vyxs.h"

namespace {

using vyx::test::Fence;
using vyx::test::Fenced;

// Bit number b of a byte: from the least significant bit (first) or from the most significant.
int bitOf(const std::uint8_t* bytes, int pos, bool leastFirst) {
  // Position 9 is in byte 1: counted from the least significant bit its shift is 1, from the most
  // significant it is 6.
  const int shift = leastFirst ? pos % 8 : 7 - pos % 8;
  return (bytes[pos / 8] >> shift) & 1;
}

void setBit(std::uint8_t* bytes, int pos, int bit, bool leastFirst) {
  const int shift = leastFirst ? pos % 8 : 7 - pos % 8;
  // The old bit is cleared before the new one is set, so a 0 can replace a 1 and the other seven
  // bits stay.
  bytes[pos / 8] = static_cast<std::uint8_t>((bytes[pos / 8] & ~(1 << shift)) | (bit << shift));
}

using CopyBits = VyxStatus (*)(const Vyx8u*, int, Vyx8u*, int, int);

TEST(BitCopy, WorkedValues) {
  const Vyx8u src[] = {0x40, 0x01};
  Vyx8u dst[] = {0xF8};
  // Bits 6 and 7 of the first byte and bit 0 of the second are 1, 0, 1. They replace the low three
  // bits of 0xF8, giving 0xFD.
  ASSERT_EQ(vyxsCopyBE_1u(src, 6, dst, 0, 3), vyxStsOk);
  EXPECT_EQ(dst[0], 0xFD);
  const Vyx8u one[] = {0x80};
  Vyx8u target[] = {0x00};
  // Counted from the most significant end, bit 0 is the 0x80 bit and bit 7 the 0x01 bit.
  ASSERT_EQ(vyxsCopyLE_1u(one, 0, target, 7, 1), vyxStsOk);
  EXPECT_EQ(target[0], 0x01);
}

TEST(BitCopy, TwelveBitsChangeOnlyTheirHalfOfTheSecondByte) {
  const Vyx8u src[] = {0xFF, 0xFF};
  Vyx8u le[] = {0, 0}, be[] = {0, 0};
  ASSERT_EQ(vyxsCopyLE_1u(src, 0, le, 0, 12), vyxStsOk);
  ASSERT_EQ(vyxsCopyBE_1u(src, 0, be, 0, 12), vyxStsOk);
  EXPECT_EQ(le[1], 0xF0);
  EXPECT_EQ(be[1], 0x0F);
}

TEST(BitCopy, MatchesTheReferenceForEveryOffsetAndManyLengths) {
  std::mt19937 random(12);
  for (bool leastFirst : {true, false}) {
    // The BE entry is the one that numbers bits from the least significant end, and the LE entry
    // from the most significant.
    const CopyBits copy = leastFirst ? vyxsCopyBE_1u : vyxsCopyLE_1u;
    // Every length up to 70 is tried, then steps of 37 up to 292.
    for (int len = 1; len <= 300; len += len < 70 ? 1 : 37) {
      for (int srcOffset = 0; srcOffset < 17; srcOffset += 3) {
        for (int dstOffset = 0; dstOffset < 17; dstOffset += 2) {
          // Exactly the bytes that hold bits of each string, flush against a guard page.
          const int srcBytes = (srcOffset % 8 + len + 7) / 8,
                    dstBytes = (dstOffset % 8 + len + 7) / 8;
          // Offset 15 with 12 bits needs (7 + 12 + 7) / 8 = 3 bytes.
          Fenced<Vyx8u> src(srcBytes), dst(dstBytes);
          for (int i = 0; i < srcBytes; ++i) src[i] = static_cast<Vyx8u>(random());
          for (int i = 0; i < dstBytes; ++i) dst[i] = static_cast<Vyx8u>(random());
          // The expectation starts from the random destination, so the comparison also catches
          // changes to bits on either side of the string.
          std::vector<std::uint8_t> expected(dst.data(), dst.data() + dstBytes);
          for (int k = 0; k < len; ++k) {
            // The reference takes offsets modulo 8 while the copy gets them whole: an offset of 9
            // must mean bit 1 of the first byte, not a bit of the second.
            setBit(expected.data(), dstOffset % 8 + k,
                   bitOf(src.data(), srcOffset % 8 + k, leastFirst), leastFirst);
          }
          ASSERT_EQ(copy(src.data(), srcOffset, dst.data(), dstOffset, len), vyxStsOk);
          ASSERT_EQ(std::memcmp(dst.data(), expected.data(), dstBytes), 0)
              << (leastFirst ? "BE" : "LE") << " len " << len << " offsets " << srcOffset << " "
              << dstOffset;
        }
      }
    }
  }
}

TEST(BitCopy, BadArguments) {
  Vyx8u src[2] = {1, 2}, dst[2] = {3, 4};
  for (CopyBits copy : {CopyBits{vyxsCopyBE_1u}, CopyBits{vyxsCopyLE_1u}}) {
    // The length is 0 too, so null must be reported ahead of the bad size.
    EXPECT_EQ(copy(nullptr, 0, dst, 0, 0), vyxStsNullPointer);
    EXPECT_EQ(copy(src, 0, nullptr, 0, 8), vyxStsNullPointer);
    EXPECT_EQ(copy(src, 0, dst, 0, 0), vyxStsBadSize);
    EXPECT_EQ(copy(src, -1, dst, 0, 8), vyxStsBadSize);
    // A negative offset is refused even when it is a whole number of bytes.
    EXPECT_EQ(copy(src, 0, dst, -8, 8), vyxStsBadSize);
  }
  // No refused call may have written to the destination.
  EXPECT_EQ(dst[0], 3);
  EXPECT_EQ(dst[1], 4);
}

}  // namespace
