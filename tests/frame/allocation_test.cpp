/*
 * Checks how an element count becomes a byte count, and that the public allocation entries follow
 * the same limits. The byte counts are tested first as plain arithmetic, with 0 standing for a
 * refusal; the entries are then expected to return null for such counts. A templated helper takes
 * the int and the 64-bit entry of one element type and puts both through the same lengths, so the
 * final test is just a list of pairs.
 */
#include "frame/allocation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "vyxs.h"

namespace {

using vyx::allocationBytes;

TEST(Allocation, ByteCountsAndRefusals) {
  struct Case {
    std::uint64_t bytes, expected;
  };
  constexpr std::uint64_t kMax = UINT64_MAX;
  // The argument's type selects the limit. An int count may reach 0x7FFFFFFF bytes: 0x1FFFFFFF * 4
  // = 0x7FFFFFFC passes and 0x20000000 * 4 = 0x80000000 gives 0. A VyxLen64 count may go up to
  // what 64 unsigned bits hold: (2^61 - 1) * 8 = 2^64 - 8 passes, while 2^61 * 8 wraps and gives
  // 0.
  const Case cases[] = {
      {allocationBytes<4>(0), 0},
      {allocationBytes<4>(-1), 0},
      {allocationBytes<1>(0x7FFFFFFF), 0x7FFFFFFF},
      {allocationBytes<4>(0x1FFFFFFF), 0x7FFFFFFC},
      {allocationBytes<4>(0x20000000), 0},
      {allocationBytes<2>(0x3FFFFFFF), 0x7FFFFFFE},
      {allocationBytes<2>(0x40000000), 0},
      {allocationBytes<16>(0x07FFFFFF), 0x7FFFFFF0},
      {allocationBytes<16>(0x08000000), 0},
      {allocationBytes<8>(VyxLen64{1} << 61), 0},
      {allocationBytes<8>((VyxLen64{1} << 61) - 1), kMax - 7},
      {allocationBytes<1>(VyxLen64{1}), 1},
      {allocationBytes<2>(VyxLen64{1} << 62), std::uint64_t{1} << 63},
      {allocationBytes<1>(INT64_MAX), static_cast<std::uint64_t>(INT64_MAX)},
      {allocationBytes<16>((VyxLen64{1} << 60) - 1), kMax - 15},
      {allocationBytes<16>(VyxLen64{1} << 60), 0},
      {allocationBytes<8>(VyxLen64{0}), 0},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(cases[i].bytes, cases[i].expected) << "case " << i;
  }
}

TEST(Allocation, EntriesGiveAlignedMemoryOrNull) {
  Vyx64fc* block = vyxsMalloc_64fc(1000);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 64, 0U);
  // Writing the last element touches the far end of the 16000 bytes.
  block[999] = {1.0, 2.0};
  vyxsFree(block);
  Vyx8u* bytes = vyxsMalloc_8u_L(1);
  ASSERT_NE(bytes, nullptr);
  vyxsFree(bytes);
  EXPECT_EQ(vyxsMalloc_32f(0), nullptr);
  EXPECT_EQ(vyxsMalloc_32f(0x20000000), nullptr);
  EXPECT_EQ(vyxsMalloc_64f_L(VyxLen64{1} << 61), nullptr);
  EXPECT_EQ(vyxsMalloc_64f_L((VyxLen64{1} << 61) - 1), nullptr);  // 2^64 - 8 bytes: not served
  EXPECT_EQ(vyxsMalloc_16s_L(VyxLen64{1} << 62), nullptr);
  vyxsFree(nullptr);
}

// One element type's pair of entries: blocks of len elements at 64 bytes, each of whose bytes
// can be written (a sanitizer build sees a short block), the refusals of len, and the free.
template <class T>
void checkEntries(T* (*allocate)(int), T* (*allocateLong)(VyxLen64)) {
  for (int len : {1, 3, 1000}) {
    // Both blocks are allocated before the body first runs, so they are live together; each pass
    // frees its own.
    for (T* block : {allocate(len), allocateLong(len)}) {
      ASSERT_NE(block, nullptr) << sizeof(T) << " " << len;
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 64, 0U) << sizeof(T) << " " << len;
      std::memset(block, 0x5A, len * sizeof(T));
      vyxsFree(block);
    }
  }
  for (int len : {0, -1, INT32_MIN}) {
    EXPECT_EQ(allocate(len), nullptr) << sizeof(T) << " " << len;
    // The int widens with its sign, so the long entry receives the same negative length.
    EXPECT_EQ(allocateLong(len), nullptr) << sizeof(T) << " " << len;
  }
  EXPECT_EQ(allocateLong(INT64_MIN), nullptr) << sizeof(T);
  // The first count whose bytes pass 0x7FFFFFFF, and for the long forms 2^64 - 1.
  if constexpr (sizeof(T) > 1) {
    // For 4-byte elements this is 0x20000000. One-byte types are left out because their first
    // refused count, 0x80000000, does not fit an int.
    EXPECT_EQ(allocate(0x7FFFFFFF / sizeof(T) + 1), nullptr) << sizeof(T);
  }
  if constexpr (sizeof(T) > 2) {
    // For 4-byte elements this is 2^62. With 2-byte elements it would be 2^63, past the largest
    // VyxLen64, hence the condition on the size.
    EXPECT_EQ(allocateLong(static_cast<VyxLen64>(UINT64_MAX / sizeof(T) + 1)), nullptr)
        << sizeof(T);
  }
}

TEST(Allocation, EveryElementType) {
  // T is deduced from both arguments, so a pair whose entries return different element types does
  // not compile.
  checkEntries(vyxsMalloc_8u, vyxsMalloc_8u_L);
  checkEntries(vyxsMalloc_8s, vyxsMalloc_8s_L);
  checkEntries(vyxsMalloc_16u, vyxsMalloc_16u_L);
  checkEntries(vyxsMalloc_16s, vyxsMalloc_16s_L);
  checkEntries(vyxsMalloc_8sc, vyxsMalloc_8sc_L);
  checkEntries(vyxsMalloc_16sc, vyxsMalloc_16sc_L);
  checkEntries(vyxsMalloc_32f, vyxsMalloc_32f_L);
  checkEntries(vyxsMalloc_32s, vyxsMalloc_32s_L);
  checkEntries(vyxsMalloc_32u, vyxsMalloc_32u_L);
  checkEntries(vyxsMalloc_32fc, vyxsMalloc_32fc_L);
  checkEntries(vyxsMalloc_32sc, vyxsMalloc_32sc_L);
  checkEntries(vyxsMalloc_64f, vyxsMalloc_64f_L);
  checkEntries(vyxsMalloc_64s, vyxsMalloc_64s_L);
  checkEntries(vyxsMalloc_64fc, vyxsMalloc_64fc_L);
  checkEntries(vyxsMalloc_64sc, vyxsMalloc_64sc_L);
}

}  // namespace
