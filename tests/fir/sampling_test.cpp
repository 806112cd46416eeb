// SampleDown and SampleUp for every element size, bit for bit over fenced arrays: worked
// blocks, streams cut into calls, and the checks in their order.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "fir/fir_support.h"

namespace {

using vyx::test::Fenced;

template <class E>
using Functions = vyx::test::SamplingExports<E>;

// Distinct bit patterns, none of them zero, so that every moved sample is told apart.
template <class E>
std::vector<E> numbered(std::size_t count, std::uint32_t from) {
  std::vector<E> v(count);
  for (std::size_t i = 0; i < count; ++i) {
    std::vector<unsigned char> bytes(sizeof(E));
    for (std::size_t b = 0; b < sizeof(E); ++b)
      bytes[b] = static_cast<unsigned char>((from + i) >> (8 * (b % 4)) ^ (b * 37 + 1));
    std::memcpy(&v[i], bytes.data(), sizeof(E));
  }
  return v;
}

template <class E>
class SamplingTest : public ::testing::Test {};
using Elements = ::testing::Types<Vyx16s, Vyx16sc, Vyx32f, Vyx32fc, Vyx64f, Vyx64fc>;
TYPED_TEST_SUITE(SamplingTest, Elements);

// Every factor-th sample from the phase, and the phase of the next block; blocks one after
// another keep their samples factor apart across the seams.
TYPED_TEST(SamplingTest, DownKeepsEveryFactorthSampleAcrossBlocks) {
  using E = TypeParam;
  struct Row {
    int length, factor, phase, count, next;
  };
  for (const Row r :
       {Row{10, 3, 1, 3, 0}, Row{10, 3, 2, 3, 1}, Row{2, 5, 4, 0, 2}, Row{7, 2, 1, 3, 0},
        Row{7, 2, 0, 4, 1}, Row{1, 3, 2, 0, 1}, Row{10, 1, 0, 10, 0}}) {
    const auto x = numbered<E>(static_cast<std::size_t>(r.length), 1);
    Fenced<E> src(x.size()), dst(static_cast<std::size_t>(std::max(r.count, 1)));
    std::copy(x.begin(), x.end(), src.data());
    int count = -1, phase = r.phase;
    ASSERT_EQ(Functions<E>::down(src.data(), r.length, dst.data(), &count, r.factor, &phase),
              vyxStsOk);
    EXPECT_EQ(count, r.count);
    EXPECT_EQ(phase, r.next);
    for (int i = 0; i < r.count; ++i)
      EXPECT_TRUE(vyx::test::sameElements(&dst[static_cast<std::size_t>(i)],
                                          &x[static_cast<std::size_t>(r.phase + i * r.factor)], 1));
  }
  std::mt19937 random(5);
  for (const int factor : {2, 3, 5, 17, 64}) {
    const std::size_t total = 5000;
    const auto x = numbered<E>(total, 9);
    std::vector<E> kept;
    int phase = factor / 2;
    const int start = phase;
    for (std::size_t at = 0; at < total;) {
      const auto n = std::min<std::size_t>(total - at, 1 + random() % 300);
      Fenced<E> src(n), dst(n);
      std::copy(x.begin() + static_cast<std::ptrdiff_t>(at),
                x.begin() + static_cast<std::ptrdiff_t>(at + n), src.data());
      int count = 0;
      ASSERT_EQ(
          Functions<E>::down(src.data(), static_cast<int>(n), dst.data(), &count, factor, &phase),
          vyxStsOk);
      kept.insert(kept.end(), dst.data(), dst.data() + count);
      at += n;
    }
    std::size_t expected = 0;
    for (std::size_t i = static_cast<std::size_t>(start); i < total;
         i += static_cast<std::size_t>(factor), ++expected)
      ASSERT_TRUE(vyx::test::sameElements(&kept[expected], &x[i], 1)) << factor << " " << i;
    EXPECT_EQ(kept.size(), expected);
  }
}

// The rule itself, by a plain loop, over every factor class (each small factor, kept by loads,
// and the first ones past them, by gathers, for every element size), phases at both ends and
// lengths that leave every number of samples to the last vector and put the last kept sample
// just before and after each vector block, the array's last sample among them. The arrays lie
// against a guard page, after them and then before them, and the destination holds the kept samples
// alone, so that a read outside the source or a write outside the kept samples faults; nothing past
// the count is written when nothing is kept.
TYPED_TEST(SamplingTest, DownKeepsOnlyTheRuleSamplesInsideTheArrays) {
  using E = TypeParam;
  constexpr std::int64_t kLongest = 20000;
  const auto x = numbered<E>(static_cast<std::size_t>(kLongest), 11);
  for (const int factor :
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 100, INT_MAX}) {
    std::vector<std::int64_t> lengths = {1, 2, 3, 6};
    std::vector<std::int64_t> kepts = {63, 64, 65, 200};
    for (std::int64_t kept = 1; kept <= 33; ++kept) kepts.push_back(kept);
    for (const std::int64_t kept : kepts)
      for (const std::int64_t after : {std::int64_t{1}, std::int64_t{factor}})
        lengths.push_back((kept - 1) * factor + after);
    for (const int phase : {0, factor / 2, factor - 1}) {
      for (std::int64_t length : lengths) {
        length += phase;
        if (length > kLongest) continue;
        std::vector<E> want;
        for (std::int64_t at = phase; at < length; at += factor)
          want.push_back(x[static_cast<std::size_t>(at)]);
        const auto count = static_cast<std::int64_t>(want.size());
        for (const auto fence : {vyx::test::Fence::After, vyx::test::Fence::Before}) {
          Fenced<E> src(static_cast<std::size_t>(length), fence);
          Fenced<E> dst(static_cast<std::size_t>(std::max<std::int64_t>(count, 1)), fence);
          std::copy(x.begin(), x.begin() + length, src.data());
          int got = -1, next = phase;
          ASSERT_EQ(Functions<E>::down(src.data(), static_cast<int>(length), dst.data(), &got,
                                       factor, &next),
                    vyxStsOk);
          ASSERT_EQ(got, count) << factor << " " << phase << " " << length;
          ASSERT_EQ(next, phase + count * factor - length)
              << factor << " " << phase << " " << length;
          if (count == 0)
            for (const std::uint8_t byte : dst.rawBytes()) ASSERT_EQ(byte, vyx::test::kJunk);
          else
            ASSERT_TRUE(vyx::test::sameElements(dst.data(), want.data(), want.size()))
                << factor << " " << phase << " " << length;
        }
      }
    }
  }
}

// Each sample at its phase in its run of factor, zeros (all bits clear) elsewhere.
TYPED_TEST(SamplingTest, UpSpreadsSamplesBetweenZeros) {
  using E = TypeParam;
  for (const int factor : {1, 2, 3, 4, 5, 7, 9, 16, 17, 33, 250}) {
    for (const int n : {1, 3, 17, 1000}) {
      for (const int phase : {0, factor - 1, factor / 2}) {
        const auto x = numbered<E>(static_cast<std::size_t>(n), 3);
        const auto total = static_cast<std::size_t>(n * factor);
        Fenced<E> src(x.size()), dst(total);
        std::copy(x.begin(), x.end(), src.data());
        int count = -1, p = phase;
        ASSERT_EQ(Functions<E>::up(src.data(), n, dst.data(), &count, factor, &p), vyxStsOk);
        EXPECT_EQ(count, n * factor);
        EXPECT_EQ(p, phase);
        const E zero{};
        for (std::size_t i = 0; i < total; ++i) {
          const bool sample = static_cast<int>(i % static_cast<std::size_t>(factor)) == phase;
          ASSERT_TRUE(vyx::test::sameElements(
              &dst[i], sample ? &x[i / static_cast<std::size_t>(factor)] : &zero, 1))
              << factor << " " << n << " " << phase << " " << i;
        }
      }
    }
  }
}

TYPED_TEST(SamplingTest, RefusesBadArgumentsInOrder) {
  using E = TypeParam;
  E x[4] = {}, y[8] = {};
  int count = -7, phase = 0;
  for (const auto f : {Functions<E>::down, Functions<E>::up}) {
    EXPECT_EQ(f(nullptr, 0, y, &count, 0, &phase), vyxStsNullPointer);
    EXPECT_EQ(f(x, 4, nullptr, &count, 2, &phase), vyxStsNullPointer);
    EXPECT_EQ(f(x, 4, y, nullptr, 2, &phase), vyxStsNullPointer);
    EXPECT_EQ(f(x, 4, y, &count, 2, nullptr), vyxStsNullPointer);
    EXPECT_EQ(f(x, 0, y, &count, 0, &phase), vyxStsBadSize);
    EXPECT_EQ(f(x, INT_MIN, y, &count, 2, &phase), vyxStsBadSize);
    EXPECT_EQ(f(x, 4, y, &count, 0, &phase), vyxStsBadSampleFactor);
    EXPECT_EQ(f(x, 4, y, &count, INT_MIN, &phase), vyxStsBadSampleFactor);
    for (int bad : {-1, 2, INT_MIN, INT_MAX}) {
      phase = bad;
      EXPECT_EQ(f(x, 4, y, &count, 2, &phase), vyxStsBadSamplePhase);
      EXPECT_EQ(phase, bad);
    }
    phase = 0;
    EXPECT_EQ(count, -7);
  }
  // factor * srcLen beyond 31 bits.
  EXPECT_EQ(Functions<E>::up(x, 2, y, &count, INT_MAX, &phase), vyxStsBadSize);
  EXPECT_EQ(count, -7);
  // A large factor down-samples to at most one sample.
  phase = 3;
  EXPECT_EQ(Functions<E>::down(x, 4, y, &count, INT_MAX, &phase), vyxStsOk);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(phase, INT_MAX - 1);
}

}  // namespace
