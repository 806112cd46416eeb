/*
 * Checks the core library's aligned allocation, processor feature queries, cache size query and
 * floating-point mode switches through their public functions. The allocation, feature and cache
 * tests stand alone, while the mode test runs on a fixture because it changes the control register
 * of its thread. Answers that depend on the machine are checked for consistency or range, not for
 * fixed values.
 */
#include "vyxcore.h"

#include <gtest/gtest.h>
#include <xmmintrin.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "support/fp_environment.h"

namespace {

TEST(VyxcoreMemory, BlocksAreAlignedWritableAndFreed) {
  for (int size : {1, 63, 64, 65, 4096, 1 << 20}) {
    auto* block = static_cast<std::uint8_t*>(vyxMalloc(size));
    ASSERT_NE(block, nullptr) << size;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 64, 0U) << size;
    std::memset(block, 0x5A, static_cast<std::size_t>(size));
    vyxFree(block);
  }
  // May fail on a machine short of memory, so a null result is accepted and only the alignment of
  // a real block is checked.
  void* large = vyxMalloc_L(std::uint64_t{3} << 30);  // beyond 32-bit counts, never touched
  if (large != nullptr) {
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(large) % 64, 0U);
  }
  vyxFree(large);
  vyxFree(nullptr);
}

TEST(VyxcoreMemory, RefusesWhatCannotBeServedWithoutWrapping) {
  EXPECT_EQ(vyxMalloc(0), nullptr);
  EXPECT_EQ(vyxMalloc(-1), nullptr);
  EXPECT_EQ(vyxMalloc_L(0), nullptr);
  // Adding 64 bytes of padding to any of the first three sizes would wrap past zero and turn the
  // request into a tiny one. The last does not wrap but still cannot be served.
  for (std::uint64_t size : {UINT64_MAX, UINT64_MAX - 7, UINT64_MAX - 63, std::uint64_t{1} << 63}) {
    EXPECT_EQ(vyxMalloc_L(size), nullptr) << size;
  }
}

TEST(VyxcoreMemory, AlignPtrRoundsUpToPowersOfTwo) {
  // Aligned to 64 itself, so the expected offsets follow directly from the arithmetic.
  alignas(64) static std::uint8_t buffer[256];
  EXPECT_EQ(vyxAlignPtr(buffer + 1, 64), buffer + 64);
  EXPECT_EQ(vyxAlignPtr(buffer + 64, 64), buffer + 64);
  EXPECT_EQ(vyxAlignPtr(buffer + 3, 4), buffer + 4);
  EXPECT_EQ(vyxAlignPtr(buffer + 3, 1), buffer + 3);
  EXPECT_EQ(vyxAlignPtr(buffer + 3, 48), buffer + 3);  // not a power of two: unchanged
  EXPECT_EQ(vyxAlignPtr(buffer + 3, 0), buffer + 3);
}

TEST(VyxcoreFeatures, AnswersForEveryBitOfTheMask) {
  // An empty mask asks for nothing and is therefore satisfied.
  EXPECT_EQ(ownGetFeature(0), 1);
  EXPECT_EQ(ownGetFeature(vyxFeatureSse2), 1);          // every x86-64 processor has it
  EXPECT_EQ(ownGetFeature(std::uint64_t{1} << 62), 0);  // no such feature
  const int avx512 = ownGetFeature(vyxFeatureAvx512F);
  // A mask with several bits needs all of them, so adding the always present SSE2 must not change
  // the answer.
  EXPECT_EQ(ownGetFeature(vyxFeatureAvx512F | vyxFeatureSse2), avx512);
  // The extensions of AVX-512 are never reported without its foundation.
  for (std::uint64_t extension : {vyxFeatureAvx512BW, vyxFeatureAvx512DQ, vyxFeatureAvx512VL,
                                  vyxFeatureAvx512Vpopcntdq, vyxFeatureAvx512Fp16}) {
    if (ownGetFeature(extension) != 0) {
      EXPECT_EQ(avx512, 1) << extension;
    }
  }
  if (ownGetFeature(vyxFeatureAvx2) != 0) {
    EXPECT_EQ(ownGetFeature(vyxFeatureAvx), 1);
  }
}

TEST(VyxcoreFeatures, ConcurrentFirstUseAgrees) {
  std::vector<int> answers(8);
  std::vector<std::thread> threads;
  for (int& answer : answers) {
    // Each thread writes its own element, and the vector never grows, so the references stay
    // valid. The joins come before the answers are read.
    threads.emplace_back([&answer] { answer = ownGetFeature(vyxFeatureVyxsEdition); });
  }
  for (auto& thread : threads) thread.join();
  for (int answer : answers) EXPECT_EQ(answer, ownGetFeature(vyxFeatureVyxsEdition));
}

TEST(VyxcoreCache, ReportsAPlausibleLargestCache) {
  EXPECT_EQ(vyxGetMaxCacheSizeB(nullptr), -8);
  int size = 0;
  ASSERT_EQ(vyxGetMaxCacheSizeB(&size), 0);  // every processor this runs on reports its caches
  EXPECT_GE(size, 256 * 1024);
  EXPECT_LE(size, 2047 << 20);
  int again = 0;
  ASSERT_EQ(vyxGetMaxCacheSizeB(&again), 0);
  EXPECT_EQ(again, size);
}

using VyxcoreModes = vyx::test::FpEnvironmentTest;

TEST_F(VyxcoreModes, FlushToZeroAndDenormalsAreZeroSwitchOneBitEach) {
  EXPECT_EQ(vyxSetFlushToZero(1), 0);
  // Flush-to-zero is bit 0x8000 and denormals-are-zero is 0x0040, on top of the default 0x1F80.
  // Comparing the whole register also shows that no other bit moved.
  EXPECT_EQ(_mm_getcsr(), 0x9F80U);
  EXPECT_EQ(vyxSetDenormAreZeros(1), 0);
  EXPECT_EQ(_mm_getcsr(), 0x9FC0U);
  EXPECT_EQ(vyxSetFlushToZero(0), 0);
  EXPECT_EQ(vyxSetDenormAreZeros(0), 0);
  EXPECT_EQ(_mm_getcsr(), 0x1F80U);
}

}  // namespace
