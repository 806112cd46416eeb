#include "frame/allocation.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "vyxs.h"

namespace {

using vyx::allocationBytes;

TEST(Allocation, ByteCountsAndRefusals) {
  struct Case {
    std::uint64_t bytes, expected;
  };
  constexpr std::uint64_t kMax = UINT64_MAX;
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

}  // namespace
