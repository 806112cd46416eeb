// Integer operations of the vector layer that the recorded rows do not cover, against the
// instructions' rules written out lane by lane, over seeded inputs rich in extreme values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "simd/ops.h"
#include "support/inputs.h"

namespace {

namespace simd = vyx::simd;

// Spills a vector into an array of exactly kLanes<T> elements, so that results can be indexed lane
// by lane with ordinary scalar code.
template <class T>
std::vector<T> lanesOf(simd::Vec<T> v) {
  std::vector<T> out(simd::kLanes<T>);
  simd::store(out.data(), v);
  return out;
}

// Runs check(a, b, lane) over vectors of seeded values, many of them extreme.
template <class T, class Check>
void overSeededPairs(Check check) {
  // The pointers passed along with a and b address the same elements in memory, so a check can
  // work out its expected lanes from them. An ASSERT that fails inside a check returns from that
  // one call only; the loop still goes on to the next pair.
  constexpr int n = simd::kLanes<T>;
  const auto values = vyx::test::seededValues<T>(64 * n, 0x5EED + sizeof(T));
  // Each step consumes two whole vectors, and the bound is taken from the size actually returned,
  // so a remainder shorter than two vectors is left out rather than read past the end.
  for (int first = 0; first + 2 * n <= static_cast<int>(values.size()); first += 2 * n) {
    const auto a = simd::load(values.data() + first), b = simd::load(values.data() + first + n);
    check(a, b, values.data() + first, values.data() + first + n);
  }
}

// Clamps an exact result to the range of T: for int8_t 127 + 1 = 128 gives 127, for uint8_t 0 - 1
// = -1 gives 0. T must be narrow enough for x to hold the exact result and for both limits to
// convert to int64_t unchanged, which the 8- and 16-bit types meet.
template <class T>
T saturated(std::int64_t x) {
  using L = std::numeric_limits<T>;
  return static_cast<T>(x < L::min() ? L::min() : x > L::max() ? L::max() : x);
}

template <class T>
class NarrowIntegers : public testing::Test {};
using NarrowTypes = testing::Types<std::int8_t, std::uint8_t, std::int16_t, std::uint16_t>;
TYPED_TEST_SUITE(NarrowIntegers, NarrowTypes);

TYPED_TEST(NarrowIntegers, SaturatingSumsAndDifferences) {
  using T = TypeParam;
  overSeededPairs<T>([](auto a, auto b, const T* x, const T* y) {
    const auto sum = lanesOf(simd::addSaturated(a, b)),
               difference = lanesOf(simd::subSaturated(a, b));
    for (int k = 0; k < simd::kLanes<T>; ++k) {
      // Widening to 64 bits before the addition keeps the reference sum exact. The unary plus
      // promotes the 8-bit types to int, so a failure prints numbers rather than characters.
      ASSERT_EQ(sum[k], saturated<T>(std::int64_t{x[k]} + y[k])) << +x[k] << " + " << +y[k];
      ASSERT_EQ(difference[k], saturated<T>(std::int64_t{x[k]} - y[k])) << +x[k] << " - " << +y[k];
    }
  });
}

template <class T>
class Integers : public testing::Test {};
using IntegerTypes = testing::Types<std::int8_t, std::uint8_t, std::int16_t, std::uint16_t,
                                    std::int32_t, std::uint32_t, std::int64_t, std::uint64_t>;
TYPED_TEST_SUITE(Integers, IntegerTypes);

// The scalar operators on T supply the signedness: the byte 0x80 is -128 and lies below 0 as
// int8_t, but is 128 and lies above it as uint8_t.
TYPED_TEST(Integers, MinimumMaximumAndComparisonsBySignedness) {
  using T = TypeParam;
  using simd::CompareInt;
  overSeededPairs<T>([](auto a, auto b, const T* x, const T* y) {
    const auto low = lanesOf(simd::min(a, b)), high = lanesOf(simd::max(a, b));
    const auto lt = simd::compare<CompareInt::less>(a, b),
               le = simd::compare<CompareInt::lessEqual>(a, b),
               gt = simd::compare<CompareInt::greater>(a, b),
               ge = simd::compare<CompareInt::greaterEqual>(a, b),
               eq = simd::compare<CompareInt::equal>(a, b),
               ne = simd::compare<CompareInt::notEqual>(a, b);
    // Selecting by a < b must give the minimum again, which pins down the argument order: lanes
    // set in the mask come from a, the others from b.
    const auto chosen = lanesOf(simd::select(lt, a, b));
    for (int k = 0; k < simd::kLanes<T>; ++k) {
      ASSERT_EQ(low[k], x[k] < y[k] ? x[k] : y[k]);
      ASSERT_EQ(high[k], x[k] > y[k] ? x[k] : y[k]);
      ASSERT_EQ(lt.test(k), x[k] < y[k]);
      ASSERT_EQ(le.test(k), x[k] <= y[k]);
      ASSERT_EQ(gt.test(k), x[k] > y[k]);
      ASSERT_EQ(ge.test(k), x[k] >= y[k]);
      ASSERT_EQ(eq.test(k), x[k] == y[k]);
      ASSERT_EQ(ne.test(k), x[k] != y[k]);
      ASSERT_EQ(chosen[k], x[k] < y[k] ? x[k] : y[k]);
    }
  });
}

TYPED_TEST(Integers, WrappingSumsAndAbsoluteValues) {
  using T = TypeParam;
  using U = simd::UnsignedOf<T>;
  overSeededPairs<T>([](auto a, auto b, const T* x, const T* y) {
    const auto sum = lanesOf(a + b), difference = lanesOf(a - b);
    for (int k = 0; k < simd::kLanes<T>; ++k) {
      // The reference adds in the unsigned type, because overflow of a signed int is undefined,
      // then cuts the result back to the lane width. For int8_t, 127 + 1 becomes 128 and converts
      // to -128.
      ASSERT_EQ(sum[k],
                static_cast<T>(static_cast<U>(static_cast<U>(x[k]) + static_cast<U>(y[k]))));
      ASSERT_EQ(difference[k],
                static_cast<T>(static_cast<U>(static_cast<U>(x[k]) - static_cast<U>(y[k]))));
    }
    // Absolute values are tested for the signed types only; the branch is discarded for the
    // others.
    if constexpr (std::is_signed_v<T>) {
      const auto magnitude = lanesOf(simd::abs(a));
      for (int k = 0; k < simd::kLanes<T>; ++k)  // the minimum stays where it is
        ASSERT_EQ(magnitude[k], x[k] == std::numeric_limits<T>::min()
                                    ? x[k]
                                    : static_cast<T>(x[k] < 0 ? -x[k] : x[k]));
    }
  });
}

TYPED_TEST(Integers, ShiftsByOneCountAtAndBeyondTheWidth) {
  using T = TypeParam;
  // For the 8-bit types the body is discarded and the test passes without checking anything.
  if constexpr (sizeof(T) >= 2) {
    constexpr int kBits = sizeof(T) * 8;
    const auto values = vyx::test::seededValues<T>(simd::kLanes<T>, 7);
    const auto v = simd::load(values.data());
    // The counts straddle the width, 15, 16 and 17 for 16-bit lanes, and go far past it. An
    // implementation that masked the count would show up: 200 modulo 32 or 64 is 8, which would
    // shift by 8 instead of clearing the lane.
    for (std::uint64_t count :
         {0ULL, 1ULL, 5ULL, kBits - 1ULL, kBits + 0ULL, kBits + 1ULL, 200ULL, ~0ULL}) {
      const auto left = lanesOf(simd::shiftLeft(v, count)),
                 right = lanesOf(simd::shiftRight(v, count));
      for (int k = 0; k < simd::kLanes<T>; ++k) {
        const T x = values[k];
        // A C++ shift by the operand's width or more is undefined, so the reference decides those
        // counts itself and shifts only below kBits.
        const T expectedLeft =
            count >= kBits ? T(0) : static_cast<T>(static_cast<simd::UnsignedOf<T>>(x) << count);
        // Right shifts are arithmetic for signed lanes, so an oversized count leaves copies of the
        // sign, -1 or 0; unsigned lanes become 0.
        T expectedRight;
        if constexpr (std::is_signed_v<T>)
          expectedRight = count >= kBits ? T(x < 0 ? -1 : 0) : static_cast<T>(x >> count);
        else
          expectedRight = count >= kBits ? T(0) : static_cast<T>(x >> count);
        ASSERT_EQ(left[k], expectedLeft) << +x << " << " << count;
        ASSERT_EQ(right[k], expectedRight) << +x << " >> " << count;
      }
    }
  }
}

TEST(IntegerRules, AverageRoundsUpAndPairsOfProductsSum) {
  overSeededPairs<std::uint8_t>([](auto a, auto b, const std::uint8_t* x, const std::uint8_t* y) {
    const auto mean = lanesOf(simd::averageRounded(a, b));
    // The operands promote to int, so the sum cannot wrap at 8 bits: 255 and 255 give 511 >> 1 =
    // 255, while 1 and 2 round up to 2.
    for (int k = 0; k < 64; ++k) ASSERT_EQ(mean[k], (x[k] + y[k] + 1) >> 1);
  });
  overSeededPairs<std::int16_t>([](auto a, auto b, const std::int16_t* x, const std::int16_t* y) {
    const auto pairs = lanesOf(simd::mulAddPairs(a, b));
    for (int k = 0; k < 16; ++k) {
      // Result lane k sums the products of elements 2k and 2k + 1. With all four at -32768 the sum
      // is 2^31, which does not fit in int32_t and is expected to wrap to the minimum, hence the
      // 64-bit sum and the cast through uint32_t.
      const std::int64_t sum =
          std::int64_t{x[2 * k]} * y[2 * k] + std::int64_t{x[2 * k + 1]} * y[2 * k + 1];
      ASSERT_EQ(pairs[k], static_cast<std::int32_t>(static_cast<std::uint32_t>(sum)));
    }
  });
}

// The first argument fills the lower 16 result lanes and the second the upper 16. Wrapping keeps
// the value modulo 65536, so -100000 becomes 31072 and 70000 becomes 4464. The source here is
// signed, so its negative lanes clamp to 0 for the unsigned destination.
TEST(IntegerRules, NarrowingKeepsLowBitsOrSaturatesInOrder) {
  const auto low = simd::laneIndices<std::int32_t>(-100000),
             high = simd::laneIndices<std::int32_t>(70000);
  const auto wrapped = lanesOf(simd::narrowWrapping<std::int16_t>(low, high));
  const auto clamped = lanesOf(simd::narrowSaturated<std::uint16_t>(low, high));
  for (int k = 0; k < 16; ++k) {
    EXPECT_EQ(wrapped[k], static_cast<std::int16_t>(-100000 + k));
    EXPECT_EQ(wrapped[16 + k], static_cast<std::int16_t>(70000 + k));
    EXPECT_EQ(clamped[k], 0);
    EXPECT_EQ(clamped[16 + k], 65535);
  }
}

// The saturating narrowings read their source as signed where the destination is signed, an
// unsigned one too (vpmovsdw, vpmovsqd), and as unsigned where it is unsigned (vpmovusdw).
TEST(IntegerRules, SaturationReadsTheSourceByTheDestinationsSign) {
  // The four elements not listed are zero, as are the matching ones of signedWant. Read as signed,
  // 0xFFFF8000 is -32768 and just fits, 0xFFFF7FFF is -32769 and clamps, and 0xFFFFFFFF is -1.
  alignas(64) std::uint32_t words[16] = {0,          1,          32767,      32768,
                                         65535,      65536,      0x7FFFFFFF, 0x80000000,
                                         0x80007FFF, 0xFFFF8000, 0xFFFF7FFF, 0xFFFFFFFF};
  const auto v = simd::load(words);
  const auto toSigned = lanesOf(simd::narrowSaturated<std::int16_t>(v, v));
  const auto toUnsigned = lanesOf(simd::narrowSaturated<std::uint16_t>(v, v));
  const std::int16_t signedWant[16] = {0,     1,      32767,  32767,  32767,  32767,
                                       32767, -32768, -32768, -32768, -32768, -1};
  for (int k = 0; k < 16; ++k) {
    EXPECT_EQ(toSigned[k], signedWant[k]) << std::hex << words[k];
    EXPECT_EQ(toSigned[16 + k], signedWant[k]) << std::hex << words[k];
    // Read as unsigned, the words with the top bit set are large values, so they go to 65535 and
    // not to 0.
    EXPECT_EQ(toUnsigned[k], std::min<std::uint32_t>(words[k], 65535)) << std::hex << words[k];
  }
  // Read as signed, 0x80000000 is still positive in 64 bits and clamps to the maximum, while
  // 0xFFFFFFFF00000000 is -2^32 and clamps to the minimum. The last two elements are zero.
  alignas(64) std::uint64_t quads[8] = {0x7FFFFFFF,         0x80000000,         0x7FFFFFFFFFFFFFFF,
                                        0x8000000000000000, 0xFFFFFFFFFFFFFFFF, 0xFFFFFFFF00000000};
  const auto q = lanesOf(simd::narrowSaturated<std::int32_t>(simd::load(quads), simd::load(quads)));
  const std::int32_t quadWant[8] = {0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, INT32_MIN, -1, INT32_MIN};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(q[k], quadWant[k]) << std::hex << quads[k];
}

TEST(IntegerRules, ReverseAndPairs) {
  const auto reversed = lanesOf(simd::reverse(simd::laneIndices<std::uint16_t>()));
  for (int k = 0; k < 32; ++k) EXPECT_EQ(reversed[k], 31 - k);
  // Pairs reversed whole: lane k takes lane 14 - k + 2 (k mod 2) of 16, 6 - k + 2 (k mod 2) of 8.
  const auto floatPairs = lanesOf(simd::reversePairs(simd::laneIndices<float>()));
  // The order within a pair is kept: lanes 0, 1, 2, 3 take 14, 15, 12, 13.
  for (int k = 0; k < 16; ++k) EXPECT_EQ(floatPairs[k], static_cast<float>(14 - k + 2 * (k % 2)));
  const auto doublePairs = lanesOf(simd::reversePairs(simd::laneIndices<double>()));
  for (int k = 0; k < 8; ++k) EXPECT_EQ(doublePairs[k], static_cast<double>(6 - k + 2 * (k % 2)));
  const double pair[2] = {1.5, -2.5};
  const auto pairs = lanesOf(simd::broadcastPair(pair));
  for (int k = 0; k < 8; ++k) EXPECT_EQ(pairs[k], pair[k % 2]);
  const std::int16_t shortPair[2] = {7, -9};
  const auto shorts = lanesOf(simd::broadcastPair(shortPair));
  for (int k = 0; k < 32; ++k) EXPECT_EQ(shorts[k], shortPair[k % 2]);
}

TEST(IntegerRules, SignsAreTheSignBitsOfAnyElementType) {
  const float values[16] = {-0.0f,
                            0.0f,
                            -1.0f,
                            1.0f,
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN(),
                            -std::numeric_limits<float>::quiet_NaN(),
                            -1e-40f,
                            1e-40f,
                            2.0f,
                            -2.0f,
                            3.0f,
                            -3.0f,
                            4.0f,
                            -4.0f,
                            5.0f};
  // Lanes 0, 2, 4, 6, 7, 10, 12 and 14 are set. Negative zero and the negated NaN count although
  // neither compares below zero, and so does the subnormal in lane 7.
  EXPECT_EQ(simd::signs(simd::load(values)).bits, 0x54D5);
  // The lanes run from -16 to 15, so exactly the lower 16 of the 32 mask bits are set; lane 16
  // holds 0 and stays clear.
  const auto words = simd::laneIndices<std::int16_t>(-16);
  EXPECT_EQ(simd::signs(words).bits, 0xFFFFu);
}

}  // namespace
