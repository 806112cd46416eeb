// Copy, move, set and zero through the C interface, over fenced arrays.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "support/compare.h"
#include "support/fenced.h"
#include "support/inputs.h"
#include "vyxs.h"

namespace {

using vyx::test::everyByteIs;
using vyx::test::Fence;
using vyx::test::Fenced;
using vyx::test::FencedBytes;
using vyx::test::kJunk;

// Maps an element type to its four C functions, so that one typed test body serves them all. The
// primary template has no definition: a type listed without a specialisation fails to compile.
template <class T>
struct Entries;

template <>
struct Entries<Vyx8u> {
  // auto deduces a function pointer, so each entry keeps its own signature: source, destination,
  // length for copy and move; value, destination, length for set.
  static constexpr auto copy = vyxsCopy_8u;
  static constexpr auto move = vyxsMove_8u;
  static constexpr auto set = vyxsSet_8u;
  static constexpr auto zero = vyxsZero_8u;
};

template <>
struct Entries<Vyx16s> {
  static constexpr auto copy = vyxsCopy_16s;
  static constexpr auto move = vyxsMove_16s;
  static constexpr auto set = vyxsSet_16s;
  static constexpr auto zero = vyxsZero_16s;
};

template <>
struct Entries<Vyx16sc> {
  static constexpr auto copy = vyxsCopy_16sc;
  static constexpr auto move = vyxsMove_16sc;
  static constexpr auto set = vyxsSet_16sc;
  static constexpr auto zero = vyxsZero_16sc;
};

template <>
struct Entries<Vyx32f> {
  static constexpr auto copy = vyxsCopy_32f;
  static constexpr auto move = vyxsMove_32f;
  static constexpr auto set = vyxsSet_32f;
  static constexpr auto zero = vyxsZero_32f;
};

template <>
struct Entries<Vyx32s> {
  static constexpr auto copy = vyxsCopy_32s;
  static constexpr auto move = vyxsMove_32s;
  static constexpr auto set = vyxsSet_32s;
  static constexpr auto zero = vyxsZero_32s;
};

template <>
struct Entries<Vyx32fc> {
  static constexpr auto copy = vyxsCopy_32fc;
  static constexpr auto move = vyxsMove_32fc;
  static constexpr auto set = vyxsSet_32fc;
  static constexpr auto zero = vyxsZero_32fc;
};

template <>
struct Entries<Vyx32sc> {
  static constexpr auto copy = vyxsCopy_32sc;
  static constexpr auto move = vyxsMove_32sc;
  static constexpr auto set = vyxsSet_32sc;
  static constexpr auto zero = vyxsZero_32sc;
};

template <>
struct Entries<Vyx64f> {
  static constexpr auto copy = vyxsCopy_64f;
  static constexpr auto move = vyxsMove_64f;
  static constexpr auto set = vyxsSet_64f;
  static constexpr auto zero = vyxsZero_64f;
};

template <>
struct Entries<Vyx64s> {
  static constexpr auto copy = vyxsCopy_64s;
  static constexpr auto move = vyxsMove_64s;
  static constexpr auto set = vyxsSet_64s;
  static constexpr auto zero = vyxsZero_64s;
};

template <>
struct Entries<Vyx64fc> {
  static constexpr auto copy = vyxsCopy_64fc;
  static constexpr auto move = vyxsMove_64fc;
  static constexpr auto set = vyxsSet_64fc;
  static constexpr auto zero = vyxsZero_64fc;
};

template <>
struct Entries<Vyx64sc> {
  static constexpr auto copy = vyxsCopy_64sc;
  static constexpr auto move = vyxsMove_64sc;
  static constexpr auto set = vyxsSet_64sc;
  static constexpr auto zero = vyxsZero_64sc;
};

// Lengths in bytes around every size at which the engine changes its way.
const std::vector<int> kByteLengths = {
    1,     2,     3,     7,     15,    16,    17,    31,    63,     64,     65,    127,  128,
    129,   255,   256,   257,   320,   321,   511,   512,   513,    1000,   4096,  4097, 16384,
    16385, 24576, 24577, 32767, 32768, 40960, 40961, 65599, 262147, 786432, 786433};

// Tests fill elements from raw bytes, so a floating-point element may hold any pattern, NaNs
// included. That is why contents are compared with memcmp and not with ==, which is false for a
// NaN.
std::vector<std::uint8_t> seededBytes(std::size_t count, std::uint64_t seed) {
  return vyx::test::seededValues<std::uint8_t>(count, seed);
}

template <class T>
class MemoryOps : public testing::Test {};
using ElementTypes = testing::Types<Vyx8u, Vyx16s, Vyx16sc, Vyx32f, Vyx32s, Vyx32fc, Vyx32sc,
                                    Vyx64f, Vyx64s, Vyx64fc, Vyx64sc>;
TYPED_TEST_SUITE(MemoryOps, ElementTypes);

TYPED_TEST(MemoryOps, CopyMoveAndZeroTouchExactlyTheirElements) {
  using T = TypeParam;
  using E = Entries<T>;
  for (int bytes : kByteLengths) {
    // Byte lengths round down to whole elements, and to one element at least: 65 bytes become 8
    // elements of 8 bytes, and 7 bytes still give one element of 16.
    const int len = std::max<int>(1, bytes / static_cast<int>(sizeof(T)));
    const auto content = seededBytes(len * sizeof(T), static_cast<std::uint64_t>(len));
    // After puts the guard behind the last element and catches an overrun; Before puts it ahead of
    // the first and catches an access below the start.
    for (Fence fence : {Fence::After, Fence::Before}) {
      Fenced<T> src(len, fence), dst(len, fence);
      std::memcpy(src.data(), content.data(), content.size());
      ASSERT_EQ(E::copy(src.data(), dst.data(), len), vyxStsOk);
      EXPECT_EQ(std::memcmp(dst.data(), content.data(), content.size()), 0) << len;
      // Clearing dst also readies it for the move below: the earlier copy left the same content
      // there, so without this a move that wrote nothing would pass.
      ASSERT_EQ(E::zero(dst.data(), len), vyxStsOk);
      EXPECT_TRUE(everyByteIs(dst.rawBytes(), 0));
      ASSERT_EQ(E::move(src.data(), dst.data(), len), vyxStsOk);
      EXPECT_EQ(std::memcmp(dst.data(), content.data(), content.size()), 0) << len;
      ASSERT_EQ(E::copy(src.data(), src.data(), len), vyxStsOk);  // onto itself: unchanged
      EXPECT_EQ(std::memcmp(src.data(), content.data(), content.size()), 0) << len;
    }
  }
}

// Source and destination are two windows of len elements in one buffer, shift elements apart. A
// positive shift moves the data up, a negative one down, so both copying directions are needed:
// the wrong one would overwrite source elements before they are read.
TYPED_TEST(MemoryOps, MoveIsCorrectForEveryOverlap) {
  using T = TypeParam;
  for (int bytes : kByteLengths) {
    const int len = std::max<int>(1, bytes / static_cast<int>(sizeof(T)));
    for (int shift : {1, -1, 3, -3, 17, -17, 300, -300}) {
      // At this distance or more the windows no longer overlap.
      if (std::abs(shift) >= len) continue;
      const int span = len + std::abs(shift);
      const auto content = seededBytes(span * sizeof(T), static_cast<std::uint64_t>(len + shift));
      Fenced<T> buffer(span);
      std::memcpy(buffer.data(), content.data(), content.size());
      std::vector<std::uint8_t> expected = content;
      // The lower window starts at element 0 and the upper one at |shift|. With len 20 and shift
      // 17, elements 0 to 19 move to 17 to 36 and share three; with shift -3, the source starts at
      // 3 and the destination at 0.
      const int from = shift > 0 ? 0 : -shift, to = shift > 0 ? shift : 0;
      std::memmove(expected.data() + to * sizeof(T), expected.data() + from * sizeof(T),
                   len * sizeof(T));
      ASSERT_EQ(Entries<T>::move(buffer.data() + from, buffer.data() + to, len), vyxStsOk);
      // The whole span is compared, so source elements outside the destination must also keep
      // their values.
      EXPECT_EQ(std::memcmp(buffer.data(), expected.data(), expected.size()), 0)
          << "len " << len << " shift " << shift;
    }
  }
}

TYPED_TEST(MemoryOps, SetWritesTheBitPatternAtEveryLength) {
  using T = TypeParam;
  // The value is built from bytes, not from a number, so that its bytes can differ from one
  // another and a fill that rotates or swaps them shows.
  const auto pattern = seededBytes(sizeof(T), 7);
  T value;
  std::memcpy(&value, pattern.data(), sizeof(T));
  for (int bytes : kByteLengths) {
    const int len = std::max<int>(1, bytes / static_cast<int>(sizeof(T)));
    Fenced<T> dst(len);
    ASSERT_EQ(Entries<T>::set(value, dst.data(), len), vyxStsOk);
    for (int i = 0; i < len; ++i) {
      ASSERT_EQ(std::memcmp(&dst[i], &value, sizeof(T)), 0) << "len " << len << " at " << i;
    }
  }
}

// A destination off its element's alignment, as in a packed record: the vectors of the fill
// then start at another phase of the value's bytes. The bytes around it stay as they were.
TYPED_TEST(MemoryOps, SetHoldsThePatternOffTheElementAlignment) {
  using T = TypeParam;
  const auto pattern = seededBytes(sizeof(T), 11);
  T value;
  std::memcpy(&value, pattern.data(), sizeof(T));
  constexpr std::size_t kLead = 8;
  for (int len : {5, 40, 1001, 20000}) {
    const std::size_t bytes = len * sizeof(T);
    // The buffer ends on a page boundary, so the tail alone sets the misalignment: with 8-byte
    // elements and a tail of 3, dst lies at 5 modulo 8. One-byte elements cannot be misaligned,
    // and for them this loop does not run.
    for (std::size_t tail = 1; tail < sizeof(T); ++tail) {  // the end abuts the fence's page
      FencedBytes buffer(kLead + bytes + tail, Fence::After);
      std::uint8_t* dst = buffer.data() + kLead;
      ASSERT_NE(reinterpret_cast<std::uintptr_t>(dst) % sizeof(T), 0U);
      ASSERT_EQ(Entries<T>::set(value, reinterpret_cast<T*>(dst), len), vyxStsOk);
      for (int i = 0; i < len; ++i) {
        // Elements are compared through byte addresses, since dst is not aligned for reading a T.
        ASSERT_EQ(std::memcmp(dst + i * sizeof(T), pattern.data(), sizeof(T)), 0)
            << "len " << len << " tail " << tail << " at " << i;
      }
      EXPECT_TRUE(everyByteIs({buffer.data(), kLead}, kJunk));
      EXPECT_TRUE(everyByteIs({dst + bytes, tail}, kJunk));
    }
  }
}

// A null pointer is reported ahead of a bad length: the calls that pass both expect the pointer's
// status. All calls share dst, so the one check at the end covers every refusal.
TYPED_TEST(MemoryOps, BadArgumentsWriteNothing) {
  using T = TypeParam;
  using E = Entries<T>;
  Fenced<T> src(4), dst(4);
  const T value{};
  EXPECT_EQ(E::copy(nullptr, dst.data(), 0), vyxStsNullPointer);
  EXPECT_EQ(E::copy(src.data(), nullptr, 4), vyxStsNullPointer);
  EXPECT_EQ(E::move(nullptr, dst.data(), -1), vyxStsNullPointer);
  EXPECT_EQ(E::set(value, nullptr, 0), vyxStsNullPointer);
  EXPECT_EQ(E::zero(nullptr, 0), vyxStsNullPointer);
  for (int len : {0, -1, INT32_MIN}) {
    EXPECT_EQ(E::copy(src.data(), dst.data(), len), vyxStsBadSize);
    EXPECT_EQ(E::move(src.data(), dst.data(), len), vyxStsBadSize);
    EXPECT_EQ(E::set(value, dst.data(), len), vyxStsBadSize);
    EXPECT_EQ(E::zero(dst.data(), len), vyxStsBadSize);
  }
  EXPECT_TRUE(everyByteIs(dst.rawBytes(), kJunk));
}

// The _L functions test in the opposite order to the plain ones: null pointers with length 0 give
// the size status here, and the pointer status only once the length is valid.
TEST(MemoryOpsLong, TestTheLengthBeforeThePointers) {
  Fenced<Vyx64fc> dst(2);
  EXPECT_EQ(vyxsCopy_32f_L(nullptr, nullptr, 0), vyxStsBadSize);
  EXPECT_EQ(vyxsCopy_32f_L(nullptr, nullptr, 1), vyxStsNullPointer);
  EXPECT_EQ(vyxsZero_64fc_L(nullptr, -5), vyxStsBadSize);
  EXPECT_EQ(vyxsZero_64fc_L(nullptr, 1), vyxStsNullPointer);
  // Source and destination are adjacent single elements of one array, so they touch but do not
  // overlap.
  EXPECT_EQ(vyxsCopy_64fc_L(dst.data(), dst.data() + 1, 1), vyxStsOk);
  const Vyx64fc value = {1.5, -2.5};
  Fenced<Vyx64fc> src(2);
  src[0] = value;
  src[1] = value;
  EXPECT_EQ(vyxsCopy_64fc_L(src.data(), dst.data(), 2), vyxStsOk);
  EXPECT_EQ(std::memcmp(src.data(), dst.data(), 2 * sizeof(Vyx64fc)), 0);
}

// Bits are compared because -0.0 equals 0.0 and a NaN equals nothing. Arithmetic on the signalling
// NaN would set its quiet bit, turning 0x7FF0000000000001 into 0x7FF8000000000001, so the fill may
// only move the value.
TEST(MemoryOpsSet, KeepsSignedZerosAndSignallingNaNs) {
  Fenced<Vyx32f> floats(33);
  // 33 floats are 132 bytes, two 64-byte vectors and one element over, so the remainder is checked
  // as well as the vectors.
  ASSERT_EQ(vyxsSet_32f(-0.0f, floats.data(), 33), vyxStsOk);
  for (std::size_t i = 0; i < floats.size(); ++i)
    EXPECT_EQ(std::bit_cast<std::uint32_t>(floats[i]), 0x80000000U);
  Fenced<Vyx64f> doubles(9);
  const double signalling = std::bit_cast<double>(0x7FF0000000000001ULL);
  ASSERT_EQ(vyxsSet_64f(signalling, doubles.data(), 9), vyxStsOk);
  for (std::size_t i = 0; i < doubles.size(); ++i) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(doubles[i]), 0x7FF0000000000001ULL);
  }
}

TEST(MemoryOpsSet, ComplexPairsStayInOrderAtAnAddressOf8Mod16) {
  for (int len : {1, 2, 3, 5, 64, 1001}) {
    FencedBytes bytes(len * sizeof(Vyx64fc) + 8, Fence::After);
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(bytes.data()) % 16, 8U);
    auto* dst = reinterpret_cast<Vyx64fc*>(bytes.data() + 8);
    // The two parts differ in size and sign, so a pair written in swapped order shows.
    ASSERT_EQ(vyxsSet_64fc({1.0, -2.0}, dst, len), vyxStsOk);
    for (int i = 0; i < len; ++i) {
      ASSERT_EQ(dst[i].re, 1.0) << i;
      ASSERT_EQ(dst[i].im, -2.0) << i;
    }
    EXPECT_EQ(bytes.data()[0], kJunk);
  }
}

TEST(MemoryOpsLarge, CopyAndFillBeyondTheCaches) {
  const int len = 192 << 20;  // beyond the largest cache of any processor this runs on
  Fenced<Vyx8u> src(len), dst(len);
  // The product alone would repeat every 256 bytes. The shifted term adds 1 for each further 512,
  // so a block copied from a neighbouring position does not match.
  for (int i = 0; i < len; ++i) src[i] = static_cast<Vyx8u>(i * 131u + (i >> 9));
  // Starting one byte in gives source and destination different alignments, and leaves the last
  // byte of dst outside the copy, to be found still junk.
  ASSERT_EQ(vyxsCopy_8u(src.data() + 1, dst.data(), len - 1), vyxStsOk);
  EXPECT_EQ(std::memcmp(dst.data(), src.data() + 1, len - 1), 0);
  EXPECT_EQ(dst[len - 1], kJunk);
  ASSERT_EQ(vyxsSet_16s(-2, reinterpret_cast<Vyx16s*>(dst.data()), len / 2), vyxStsOk);
  // -2 is 0xFFFE, stored low byte first: even addresses hold 0xFE and odd ones 0xFF.
  for (int i = 0; i < len; ++i) ASSERT_EQ(dst[i], i % 2 == 0 ? 0xFE : 0xFF) << i;
}

// 0x40000000 floats of 4 bytes make 2^32 bytes, which a 32-bit count would wrap to 0, leaving the
// array unwritten.
TEST(MemoryOpsLarge, ByteCountsBeyond32Bits) {
  const int len = 0x40000000;  // 4 GiB of floats
  Fenced<Vyx32f> dst(len);
  ASSERT_EQ(vyxsZero_32f(dst.data(), len), vyxStsOk);
  // Samples the first element, one just past the middle and the last, instead of reading all 4 GiB
  // back.
  for (std::size_t i : {std::size_t{0}, std::size_t{len} / 2 + 3, std::size_t{len} - 1}) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(dst[i]), 0U) << i;
  }
}

}  // namespace
