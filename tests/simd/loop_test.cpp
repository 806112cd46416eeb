// The loop driver: every element once, nothing outside the arrays, at every tail length.
#include "simd/loop.h"

#include <gtest/gtest.h>
#include <immintrin.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "support/fenced.h"
#include "support/fp_environment.h"

namespace {

using vyx::test::Fence;
using vyx::test::Fenced;

template <class T>
void checkSumOfTwoAtEveryLength() {
  for (std::int64_t len = 1; len <= 9 * vyx::simd::kLanes<T> + 1; ++len) {
    for (Fence fence : {Fence::After, Fence::Before}) {
      Fenced<T> a(len, fence), b(len, fence), dst(len, fence);
      for (std::int64_t i = 0; i < len; ++i) {
        a[i] = static_cast<T>(i + 1);
        b[i] = static_cast<T>(2 * i);
      }
      vyx::simd::transform(
          dst.data(), len, [](auto x, auto y) { return x + y; }, a.data(), b.data());
      for (std::int64_t i = 0; i < len; ++i) ASSERT_EQ(dst[i], static_cast<T>(3 * i + 1)) << len;
    }
  }
}

TEST(Loop, TransformCoversEveryLengthOfEveryElementType) {
  checkSumOfTwoAtEveryLength<std::uint8_t>();
  checkSumOfTwoAtEveryLength<std::int16_t>();
  checkSumOfTwoAtEveryLength<std::int32_t>();
  checkSumOfTwoAtEveryLength<std::uint64_t>();
  checkSumOfTwoAtEveryLength<float>();
  checkSumOfTwoAtEveryLength<double>();
}

TEST(Loop, TransformInPlace) {
  Fenced<float> data(37);
  for (int i = 0; i < 37; ++i) data[i] = static_cast<float>(i);
  vyx::simd::transform(
      data.data(), 37, [](auto x) { return x * x; }, data.data());
  for (int i = 0; i < 37; ++i) EXPECT_EQ(data[i], static_cast<float>(i * i));
}

// The whole turns run downward where the destination lies just ahead of a source within the
// page, upward otherwise: either way every element once, and nothing around the destination
// written. Placements are in floats from the first source, within one buffer.
TEST(Loop, EveryPlacementWithinThePageTakesEachElementOnce) {
  constexpr std::int64_t kLanes = vyx::simd::kLanes<float>, kMost = 9 * kLanes + 1;
  constexpr std::int64_t kPage = 4096 / sizeof(float), kGuard = kLanes;
  struct Placement {
    std::int64_t second, dst;
  };
  // Ahead of both, behind both, ahead of one and behind the other, at the same page offset,
  // and half a page away.
  constexpr Placement placements[] = {{3 * kPage + 16, 6 * kPage + 32},
                                      {3 * kPage + 1, 6 * kPage + 3},
                                      {3 * kPage - 16, 6 * kPage - 32},
                                      {3 * kPage + 16, 6 * kPage + 1},
                                      {3 * kPage - 16, 6 * kPage - 1},
                                      {3 * kPage, 6 * kPage},
                                      {3 * kPage + kPage / 2, 6 * kPage + kPage / 2 - 1}};
  std::vector<float> memory(9 * kPage);
  for (const Placement place : placements) {
    for (std::int64_t len = 1; len <= kMost; ++len) {
      std::fill(memory.begin(), memory.end(), -1.0f);
      float* const first = memory.data() + kGuard;
      float* const second = first + place.second;
      float* const dst = first + place.dst;
      for (std::int64_t i = 0; i < len; ++i) {
        first[i] = static_cast<float>(i + 1);
        second[i] = static_cast<float>(2 * i);
      }
      vyx::simd::transform(
          dst, len, [](auto x, auto y) { return x + y; }, first, second);
      for (std::int64_t i = 0; i < len; ++i)
        ASSERT_EQ(dst[i], static_cast<float>(3 * i + 1)) << len << " at " << place.dst;
      for (std::int64_t i = 1; i <= kGuard; ++i) {
        ASSERT_EQ(dst[-i], -1.0f) << len << " at " << place.dst;
        ASSERT_EQ(dst[len - 1 + i], -1.0f) << len << " at " << place.dst;
      }
    }
  }
}

// A source that starts some elements before or after the destination in the same array sees
// what a loop of one vector at a time would: each vector read after the one before is stored.
TEST(Loop, OverlappingSourcesSeeEachVectorStored) {
  constexpr std::int64_t kLanes = vyx::simd::kLanes<float>, kLength = 9 * kLanes + 5;
  for (const std::int64_t shift :
       {-kLanes - 1, -kLanes, std::int64_t{-1}, std::int64_t{1}, kLanes, kLanes + 1}) {
    std::array<float, kLength + 2 * kLanes + 2> memory{}, want{};
    for (std::size_t i = 0; i < memory.size(); ++i) memory[i] = static_cast<float>(i % 97);
    want = memory;
    const std::int64_t dst = kLanes + 1, src = dst + shift;
    for (std::int64_t at = 0; at < kLength; at += kLanes) {
      const std::int64_t count = std::min(kLanes, kLength - at);
      std::array<float, kLanes> step{};
      for (std::int64_t k = 0; k < count; ++k) step[k] = 2 * want[src + at + k];
      for (std::int64_t k = 0; k < count; ++k) want[dst + at + k] = step[k];
    }
    vyx::simd::transform(
        memory.data() + dst, kLength, [](auto x) { return x + x; }, memory.data() + src);
    EXPECT_EQ(memory, want) << "source shifted by " << shift;
  }
}

TEST(Loop, ConstantsAndComplexPairs) {
  Fenced<float> a(21), dst(21);
  for (int i = 0; i < 21; ++i) a[i] = static_cast<float>(i);
  vyx::simd::transform(
      dst.data(), 21, [](auto x, auto c) { return x * c; }, a.data(), vyx::simd::constant(2.0f));
  for (int i = 0; i < 21; ++i) EXPECT_EQ(dst[i], 2.0f * i);
  Fenced<double> z(2 * 9), sum(2 * 9);  // nine complex elements
  for (int i = 0; i < 18; ++i) z[i] = i;
  vyx::simd::transform<2>(
      sum.data(), 18, [](auto x, auto c) { return x + c; }, z.data(),
      vyx::simd::pairConstant(1.0, -1.0));
  for (int k = 0; k < 9; ++k) {
    EXPECT_EQ(sum[2 * k], 2 * k + 1.0);
    EXPECT_EQ(sum[2 * k + 1], 2 * k + 1 - 1.0);
  }
}

TEST(Loop, IdleLanesRepeatTheFirstPairOfTheTail) {
  Fenced<float> z(2 * 11), dst(2 * 11);  // eleven complex elements: a tail of three
  for (int i = 0; i < 22; ++i) z[i] = 100.0f + i;
  std::array<float, 16> tail{};
  vyx::simd::transformActive<2>(
      dst.data(), 22,
      [&](auto active, auto x) {
        if (active.bits != 0xFFFF) vyx::simd::store(tail.data(), x);
        return x;
      },
      z.data());
  for (int i = 0; i < 6; ++i) EXPECT_EQ(tail[i], 116.0f + i);
  for (int i = 6; i < 16; ++i) EXPECT_EQ(tail[i], i % 2 == 0 ? 116.0f : 117.0f) << i;
}

TEST(Loop, ActiveLanesCountOnlyElements) {
  for (int len : {16, 19, 37}) {
    Fenced<float> x(len), dst(len);
    for (int i = 0; i < len; ++i) x[i] = i % 16 == 0 ? 0.0f : 1.0f;  // a zero starts each step
    int zeros = 0;
    vyx::simd::transformActive(
        dst.data(), len,
        [&](auto active, auto v) {
          zeros +=
              __builtin_popcount((active & vyx::simd::equal(v, vyx::simd::zero<float>())).bits);
          return v;
        },
        x.data());
    EXPECT_EQ(zeros, (len + 15) / 16) << len;
  }
}

TEST(Loop, NarrowingDestinationsStepByTheWidestSource) {
  for (std::int64_t len = 1; len <= 50; ++len) {
    for (Fence fence : {Fence::After, Fence::Before}) {
      Fenced<std::int16_t> a(len, fence);
      Fenced<std::int32_t> b(len, fence);
      Fenced<std::int16_t> dst(len, fence);
      for (std::int64_t i = 0; i < len; ++i) a[i] = static_cast<std::int16_t>(i), b[i] = 1000 * i;
      // Sums of 16- and 32-bit elements, narrowed back to 16 bits.
      vyx::simd::transformNarrowing(
          dst.data(), len,
          [](vyx::simd::Vec<std::int16_t> x, vyx::simd::Vec<std::int32_t> y) {
            const auto sum = vyx::simd::widenLower(x) + y;
            return vyx::simd::narrowSaturated<std::int16_t>(sum, sum);
          },
          a.data(), b.data());
      for (std::int64_t i = 0; i < len; ++i)
        ASSERT_EQ(dst[i], std::min<std::int64_t>(1001 * i, 32767)) << len;
    }
  }
}

// Marks each element with the form that computed it: usual +1, kernel +2. A turn (four whole
// vectors) with a rare element (a negative one) and everything after the last turn take kernel.
template <class T>
void checkUsualTurns() {
  constexpr std::int64_t lanes = vyx::simd::kLanes<T>, turn = 4 * lanes;
  for (std::int64_t len = 1; len <= 2 * turn + lanes + 1; ++len) {
    for (std::int64_t rareAt : {std::int64_t{-1}, std::int64_t{0}, turn + lanes - 1, len - 1}) {
      Fenced<T> x(len, Fence::After), dst(len, Fence::Before);
      for (std::int64_t i = 0; i < len; ++i) x[i] = static_cast<T>(i == rareAt ? -1 : 10);
      vyx::simd::transformUsual(
          dst.data(), len, [](auto v) { return vyx::simd::less(v, vyx::simd::zero<T>()); },
          [](auto v) { return v + vyx::simd::broadcast(T{1}); },
          [](auto, auto v) { return v + vyx::simd::broadcast(T{2}); }, x.data());
      for (std::int64_t i = 0; i < len; ++i) {
        const std::int64_t first = i - i % turn;
        const bool usual = first + turn <= len && (rareAt < first || rareAt >= first + turn);
        ASSERT_EQ(dst[i], static_cast<T>(x[i] + (usual ? 1 : 2)))
            << len << " " << rareAt << " " << i;
      }
    }
  }
}

TEST(Loop, UsualTurnsTakeTheCheaperFormAndTheRestTheKernel) {
  checkUsualTurns<std::int16_t>();
  checkUsualTurns<float>();
  checkUsualTurns<double>();
}

TEST(Loop, UsualTurnsLeaveSourcesThatOverlapTheDestinationToTheKernel) {
  // The destination one element past its source: every element gets 10 plus twice the number of
  // kernel steps that reached it, whatever the order, and never the usual form's odd step.
  Fenced<float> data(200);
  for (int i = 0; i < 200; ++i) data[i] = 10.0f;
  vyx::simd::transformUsual(
      data.data() + 1, 199, [](auto v) { return vyx::simd::less(v, vyx::simd::zero<float>()); },
      [](auto v) { return v + vyx::simd::broadcast(1.0f); },
      [](auto, auto v) { return v + vyx::simd::broadcast(2.0f); }, data.data());
  for (int i = 1; i < 200; ++i) {
    const int added = static_cast<int>(data[i]) - 10;
    ASSERT_TRUE(added > 0 && added % 2 == 0) << i << " " << data[i];
  }
}

using LoopFlags = vyx::test::FpEnvironmentTest;

TEST_F(LoopFlags, TheTailRaisesNoFlagThatTheDataDoNot) {
  Fenced<float> data(17), dst(17);
  for (int i = 0; i < 17; ++i) data[i] = 1.0f;
  _mm_setcsr(_mm_getcsr() & ~0x3FU);
  vyx::simd::transform(
      dst.data(), 17, [](auto x) { return x / x; }, data.data());
  EXPECT_EQ(_mm_getcsr() & 0x3FU, 0U);  // 0 / 0 in an idle lane would raise invalid
}

}  // namespace
