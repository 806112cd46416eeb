// ZeroCrossing, SumWindow, CountInRange and FindNearest against direct counts, at the lengths
// where vector steps and their tails meet, over fenced arrays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "stats/stats_support.h"
#include "vyxs.h"

namespace {

using vyx::test::Fenced;

// Zero of either sign gives 0, and so does a NaN, since both comparisons are then false.
template <class T>
int sgn(T x) {
  return x > 0 ? 1 : (x < 0 ? -1 : 0);
}

// Counts over neighbouring pairs in one pass and returns the three results in the order of the
// rule values 0, 1 and 2, which is how checkCrossings indexes them. The loop bound k + 1 < size
// also holds for an empty vector, where size - 1 would wrap; no pairs means three zeros.
template <class T>
std::vector<float> crossingReference(const std::vector<T>& x) {
  std::int64_t product = 0, sign = 0, steps = 0;
  for (std::size_t k = 0; k + 1 < x.size(); ++k) {
    // The float product is formed in single precision, so a tiny one can vanish: 1e-30 times
    // -1e-30 underflows to -0, which is not below zero and is not counted. Integer products are
    // widened first and stay exact.
    if constexpr (std::is_floating_point_v<T>)
      product += (x[k] * x[k + 1]) < 0;
    else
      product += std::int64_t{x[k]} * x[k + 1] < 0;
    // Only the sign bit counts here. An integer 0 converts to +0 and sides with the positive
    // numbers, while a float -0 sides with the negative ones.
    sign += std::signbit(static_cast<float>(x[k])) != std::signbit(static_cast<float>(x[k + 1]));
    // A jump from one sign to the other adds 2 and a move onto or off zero adds 1, so half the
    // total is the number of crossings: 1, 0, -1 adds 1 + 1 and counts as one crossing.
    steps += std::abs(sgn(x[k + 1]) - sgn(x[k]));
  }
  // The two types differ on an odd total. For 1, 0 the total is 1: floats report 0.5, integers
  // shift the half away and report 0.
  const float half = std::is_floating_point_v<T> ? static_cast<float>(steps) * 0.5f
                                                 : static_cast<float>(steps >> 1);
  return {static_cast<float>(product), static_cast<float>(sign), half};
}

template <class T, class F>
void checkCrossings(F function, std::uint64_t seed) {
  std::mt19937 random(seed);
  for (std::int64_t len : {1, 2, 3, 15, 16, 17, 31, 32, 33, 63, 64, 65, 100, 1000}) {
    std::vector<T> x(len);
    for (auto& v : x) {
      // Seven small values make zeros and sign changes frequent. The value 3 is replaced by an
      // extreme: 1e-30f for floats, -32768 for integers. About half of the float zeros become -0,
      // so that the sign bit rule is told apart from the other two.
      const int r = static_cast<int>(random() % 7) - 3;
      if constexpr (std::is_floating_point_v<T>)
        v = r == 0 && random() % 2 ? -0.0f : (r == 3 ? 1e-30f : static_cast<T>(r));
      else
        v = static_cast<T>(r == 3 ? -32768 : r);
    }
    Fenced<T> src(len);
    vyx::test::fill(src, x);
    const auto expected = crossingReference(x);
    for (int rule = 0; rule < 3; ++rule) {
      // No rule can yield -1, so a call that returns vyxStsOk without storing a result fails the
      // comparison.
      float result = -1;
      ASSERT_EQ(function(src.data(), len, &result, static_cast<VyxsZeroCrossingType>(rule)),
                vyxStsOk);
      EXPECT_EQ(result, expected[rule]) << len << " rule " << rule;
    }
  }
}

TEST(ZeroCrossing, CountsEveryRuleAtEveryLength) {
  checkCrossings<Vyx16s>(vyxsZeroCrossing_16s32f, 1);
  checkCrossings<Vyx32f>(vyxsZeroCrossing_32f, 2);
}

TEST(ZeroCrossing, StatedCases) {
  struct Case {
    std::vector<float> x;
    float rule[3];
  };
  // The three expected numbers are for the rules 0, 1 and 2. In 1, 0, -1 neither product is below
  // zero, the sign bit changes once, at 0 to -1, and two steps of 1 halve to 1. In -0, 1 the sign
  // bit changes although the value only takes half a crossing.
  const Case cases[] = {{{1, -1, 1, -1}, {3, 3, 3}},    {{1, 0, -1}, {0, 1, 1}},
                        {{1, 0}, {0, 0, 0.5f}},         {{-0.0f, 1.0f}, {0, 1, 0.5f}},
                        {{1e-30f, -1e-30f}, {0, 1, 1}}, {{5}, {0, 0, 0}}};
  for (const Case& c : cases)
    for (int rule = 0; rule < 3; ++rule) {
      float r = -1;
      ASSERT_EQ(
          vyxsZeroCrossing_32f(c.x.data(), c.x.size(), &r, static_cast<VyxsZeroCrossingType>(rule)),
          vyxStsOk);
      EXPECT_EQ(r, c.rule[rule]) << rule;
    }
  // The same step from 1 to 0 that gives 0.5 for floats above gives 0 here, because the integer
  // form drops the half.
  const Vyx16s step[2] = {1, 0};
  float r = -1;
  ASSERT_EQ(vyxsZeroCrossing_16s32f(step, 2, &r, vyxZeroCrossSignDiff), vyxStsOk);
  EXPECT_EQ(r, 0);
  // Two arguments are bad at once in this call, which fixes the order of the checks: the length is
  // reported before the rule. The null pointer below, passed with length 0, is likewise reported
  // before the length.
  EXPECT_EQ(vyxsZeroCrossing_16s32f(step, 0, &r, static_cast<VyxsZeroCrossingType>(3)),
            vyxStsBadSize);
  EXPECT_EQ(vyxsZeroCrossing_16s32f(step, 2, &r, static_cast<VyxsZeroCrossingType>(-1)),
            vyxStsBadZeroCrossingType);
  EXPECT_EQ(vyxsZeroCrossing_32f(nullptr, 0, &r, vyxZeroCrossProduct), vyxStsNullPointer);
}

// The running single precision sum as stated: the first window added element by element, then
// each exact difference of the entering and the leaving element added to it.
template <class T>
std::vector<float> windowReference(const T* src, int len, int mask) {
  // Needs len of at least 1, as out[0] is stored unconditionally, and reads src up to index len +
  // mask - 2.
  std::vector<float> out(len);
  float w = 0.0f;
  for (int k = 0; k < mask; ++k) w = w + static_cast<float>(src[k]);
  out[0] = w;
  for (int i = 1; i < len; ++i) {
    // The difference is taken in int, where 32767 - (-32768) = 65535 is exact, so each step rounds
    // once, in the addition to w. Adding and subtracting the two elements separately could round
    // differently once the sums pass 2^24. For 1, 2, 3, 4, 5 and mask 3 the sums run 6, 6 + (4 -
    // 1) = 9, 9 + (5 - 2) = 12.
    w = w + static_cast<float>(std::int32_t{src[i + mask - 1]} - std::int32_t{src[i - 1]});
    out[i] = w;
  }
  return out;
}

// Windows up to the widest whose sums stay exact (512 of 16-bit data, 65793 of 8-bit data) and
// beyond, where the running sum rounds, at lengths about the vector runs, over fenced arrays
// that hold exactly len + mask - 1 elements: random data mostly at the type's two extremes, and
// the extreme of largest magnitude throughout, whose sums reach 2^24 at the widest exact window.
template <class T>
void checkWindows(VyxStatus (*sumWindow)(const T*, Vyx32f*, int, int), std::vector<int> masks,
                  T extreme, T other) {
  std::mt19937 random(9);
  for (const int mask : masks)
    for (const int len : {1, 2, 15, 16, 17, 33, 100})
      for (const bool mixed : {true, false}) {
        Fenced<T> src(len + mask - 1);
        // In a mixed run about a quarter of the elements are arbitrary and the rest split evenly
        // between the two extremes, so entering and leaving elements often differ by the full
        // range of the type.
        for (int i = 0; i < len + mask - 1; ++i)
          src[i] = !mixed              ? extreme
                   : random() % 4 == 0 ? static_cast<T>(random())
                   : random() % 2      ? other
                                       : extreme;
        Fenced<Vyx32f> sums(len);
        ASSERT_EQ(sumWindow(src.data(), sums.data(), len, mask), vyxStsOk);
        // The comparison below is by bits, so beyond the exact windows the function must round at
        // the same steps as this reference, not merely come close.
        const std::vector<float> expected = windowReference(src.data(), len, mask);
        for (int i = 0; i < len; ++i)
          ASSERT_TRUE(vyx::test::sameBits(sums[i], expected[i])) << mask << " " << len << " " << i;
      }
}

TEST(SumWindow, RunningSumsReadOnlyTheirWindow) {
  const Vyx8u bytes[5] = {1, 2, 3, 4, 5};
  Fenced<Vyx32f> out(3);
  // Three sums of three elements need 3 + 3 - 1 = 5 inputs, exactly what the array holds.
  ASSERT_EQ(vyxsSumWindow_8u32f(bytes, out.data(), 3, 3), vyxStsOk);
  EXPECT_EQ(out[0], 6);
  EXPECT_EQ(out[1], 9);
  EXPECT_EQ(out[2], 12);
  Fenced<Vyx16s> shorts(4);
  const Vyx16s values[4] = {-32768, 32767, -32768, 32767};
  for (int i = 0; i < 4; ++i) shorts[i] = values[i];
  ASSERT_EQ(vyxsSumWindow_16s32f(shorts.data(), out.data(), 3, 2), vyxStsOk);
  EXPECT_EQ(out[0], -1);
  EXPECT_EQ(out[1], -1);
  EXPECT_EQ(out[2], -1);
  std::mt19937 random(4);
  // No window here exceeds 37 * 255 = 9435, so every partial sum is an exact float and a fresh
  // integer sum per position can serve as the reference without following the running order.
  const int len = 300, mask = 37;
  Fenced<Vyx8u> src(len + mask - 1);
  for (int i = 0; i < len + mask - 1; ++i) src[i] = static_cast<Vyx8u>(random());
  Fenced<Vyx32f> sums(len);
  ASSERT_EQ(vyxsSumWindow_8u32f(src.data(), sums.data(), len, mask), vyxStsOk);
  for (int i = 0; i < len; ++i) {
    int s = 0;
    for (int k = 0; k < mask; ++k) s += src[i + k];
    EXPECT_EQ(sums[i], static_cast<float>(s)) << i;
  }
  // 512 * 32768 is exactly 2^24, up to which every integer is a float; 513 is the first width that
  // can go past it.
  checkWindows<Vyx16s>(vyxsSumWindow_16s32f, {1, 2, 17, 511, 512, 513, 2000}, -32768, 32767);
  // 65793 * 255 = 16777215 is one below 2^24, and one more element of 255 passes it.
  checkWindows<Vyx8u>(vyxsSumWindow_8u32f, {1, 3, 64, 65793, 65794, 70000}, 255, 0);
  // Rounding down, the exact zero 5 + (-5) of the running sum is -0.
  const Vyx16s cancelling[4] = {5, -5, 0, 0};
  // Traced: 5 + (-5) gives -0, then 0 - 5 is added for -5, then 0 - (-5) brings the sum to -0
  // again. A form that sums every window afresh from +0 would give +0 for the last one, whose
  // elements are both 0.
  ASSERT_EQ(std::fesetround(FE_DOWNWARD), 0);
  const VyxStatus downward = vyxsSumWindow_16s32f(cancelling, out.data(), 3, 2);
  // The status is kept in a variable and the mode restored before anything is checked, so that the
  // later assertions and tests run in the default rounding.
  std::fesetround(FE_TONEAREST);
  EXPECT_EQ(downward, vyxStsOk);
  EXPECT_TRUE(std::signbit(out[0]) && out[0] == 0 && out[1] == -5 && std::signbit(out[2]));
  float f = 3;
  // Length and mask are both 0 here, and the length is the one reported. The last check of this
  // test confirms that failed calls leave the output alone.
  EXPECT_EQ(vyxsSumWindow_8u32f(bytes, &f, 0, 0), vyxStsBadSize);
  EXPECT_EQ(vyxsSumWindow_8u32f(bytes, &f, 1, 0), vyxStsBadMaskSize);
  EXPECT_EQ(vyxsSumWindow_8u32f(nullptr, &f, 1, 1), vyxStsNullPointer);
  EXPECT_EQ(f, 3);
}

TEST(CountInRange, ExcludesBothBounds) {
  const Vyx32s five[5] = {1, 2, 3, 4, 5};
  int count = -1;
  ASSERT_EQ(vyxsCountInRange_32s(five, 5, &count, 1, 5), vyxStsOk);
  EXPECT_EQ(count, 3);
  // Bounds in reverse order describe an empty range: the call succeeds with a count of 0.
  ASSERT_EQ(vyxsCountInRange_32s(five, 5, &count, 5, 1), vyxStsOk);
  EXPECT_EQ(count, 0);
  for (int len : {1, 15, 16, 17, 40}) {
    Fenced<Vyx32s> src(len);
    int expected = 0;
    for (int i = 0; i < len; ++i) {
      // Two of every three elements equal one of the bounds, which sit at the limits of the type,
      // so a bound cannot be moved by one to turn a strict comparison into an inclusive one
      // without overflow in one direction. Only the elements with i % 3 == 2 count, 5 of them at
      // length 16.
      src[i] = i % 3 == 0 ? INT32_MIN : (i % 3 == 1 ? INT32_MAX : i);
      expected += i % 3 == 2;
    }
    ASSERT_EQ(vyxsCountInRange_32s(src.data(), len, &count, INT32_MIN, INT32_MAX), vyxStsOk);
    EXPECT_EQ(count, expected);
  }
  EXPECT_EQ(vyxsCountInRange_32s(five, 0, &count, 0, 9), vyxStsBadSize);
  EXPECT_EQ(vyxsCountInRange_32s(five, 5, nullptr, 0, 9), vyxStsNullPointer);
}

TEST(FindNearest, TiesGoToTheLowerEntry) {
  struct Case {
    std::vector<Vyx16u> table;
    Vyx16u value;
    Vyx16u entry;
    int index;
  };
  // 15 is 5 away from both 10 and 20 and takes the lower. Among repeated entries the last one at
  // or below the value wins, so 5 in 1, 5, 5, 9 gives index 2; but a value no greater than the
  // first entry gives index 0, so 3 in 3, 3, 8 does not give 1.
  const Case cases[] = {{{10, 20, 30}, 14, 10, 0},
                        {{10, 20, 30}, 15, 10, 0},
                        {{10, 20, 30}, 16, 20, 1},
                        {{10, 20, 30}, 0, 10, 0},
                        {{10, 20, 30}, 65535, 30, 2},
                        {{5}, 9, 5, 0},
                        {{1, 5, 5, 9}, 5, 5, 2},
                        {{1, 5, 5, 9}, 6, 5, 2},
                        {{3, 3, 8}, 3, 3, 0},
                        {{0, 65535}, 32768, 65535, 1},
                        {{2, 4, 6, 8, 10, 12, 14}, 9, 8, 3}};
  std::vector<Vyx16u> values;
  for (const Case& c : cases) {
    Vyx16u entry = 0;
    int index = -1;
    ASSERT_EQ(vyxsFindNearestOne_16u(c.value, &entry, &index, c.table.data(), c.table.size()),
              vyxStsOk);
    EXPECT_EQ(entry, c.entry) << c.value;
    EXPECT_EQ(index, c.index) << c.value;
  }
  // 149 is nearer to 100, 150 is the tie and stays there, 151 moves on to 200, and 0 and 999 lie
  // outside the table and take its ends.
  const Vyx16u table[4] = {100, 200, 300, 400}, vals[5] = {0, 149, 150, 151, 999};
  Vyx16u outVals[5];
  int outIndexes[5];
  ASSERT_EQ(vyxsFindNearest_16u(vals, outVals, outIndexes, 5, table, 4), vyxStsOk);
  const int expected[5] = {0, 0, 0, 1, 3};
  for (int i = 0; i < 5; ++i)
    EXPECT_TRUE(outIndexes[i] == expected[i] && outVals[i] == table[expected[i]]) << i;
  // A table of one entry leaves no interval to search; every value maps to it, and the index
  // counts from the pointer passed in.
  ASSERT_EQ(vyxsFindNearest_16u(vals, outVals, outIndexes, 5, table + 3, 1), vyxStsOk);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(outVals[i] == 400 && outIndexes[i] == 0) << i;
  EXPECT_EQ(vyxsFindNearest_16u(vals, outVals, outIndexes, 0, table, 4), vyxStsBadSize);
  EXPECT_EQ(vyxsFindNearest_16u(vals, outVals, outIndexes, 1, table, 0), vyxStsBadSize);
  EXPECT_EQ(vyxsFindNearestOne_16u(1, outVals, nullptr, table, 4), vyxStsNullPointer);
  // INT_MIN is the one negative length from which 1 cannot be subtracted without overflow, so it
  // must be rejected before such arithmetic.
  EXPECT_EQ(vyxsFindNearest_16u(vals, outVals, outIndexes, INT_MIN, table, 4), vyxStsBadSize);
  EXPECT_EQ(vyxsFindNearest_16u(vals, outVals, outIndexes, 1, table, INT_MIN), vyxStsBadSize);
  EXPECT_EQ(vyxsFindNearestOne_16u(1, outVals, outIndexes, table, INT_MIN), vyxStsBadSize);
}

// Vectors of values against the rule, over tables whose last entry and outputs whose last
// element lie against a guard page: ascending tables of distinct, repeated and equal entries
// against a search of the standard library, and tables out of order against the one-value
// search, whose bisection every value must follow.
TEST(FindNearest, ManyValuesFollowTheRuleInsideTheArrays) {
  std::mt19937 random(20261230);
  enum Kind { Distinct, Repeated, Equal, Unordered };
  for (const Kind kind : {Distinct, Repeated, Equal, Unordered})
    for (const int n : {2, 3, 4, 5, 17, 256, 1000, 70000}) {
      // Only 41 different values are drawn for the repeated kind, so longer tables must contain
      // runs of equal entries. The full range does not guarantee distinct entries either: 70000
      // entries of 16 bits have to repeat, and the reference below handles that.
      std::uniform_int_distribution<int> entryOf(0, kind == Repeated ? 40 : 65535);
      std::vector<Vyx16u> entries(static_cast<std::size_t>(n));
      for (auto& e : entries) e = static_cast<Vyx16u>(kind == Equal ? 777 : entryOf(random));
      if (kind != Unordered) std::sort(entries.begin(), entries.end());
      Fenced<Vyx16u> table(entries.size());
      vyx::test::fill(table, entries);
      for (const int len : {1, 15, 16, 17, 33, 100, 272, 300}) {
        // Random values, the entries and their neighbours, and both ends of the range.
        std::vector<Vyx16u> values(static_cast<std::size_t>(len));
        std::uniform_int_distribution<int> pick(0, n - 1), anyValue(0, 65535), near(-1, 1);
        // Neighbours one off an entry probe both sides of each comparison. The clamp keeps 0 - 1
        // and 65535 + 1 from wrapping to the other end of the range.
        for (std::size_t i = 0; i < values.size(); ++i)
          values[i] = static_cast<Vyx16u>(
              i % 3 == 0   ? anyValue(random)
              : i % 3 == 1 ? std::clamp(entries[pick(random)] + near(random), 0, 65535)
                           : (i % 2 ? 65535 : 0));
        Fenced<Vyx16u> vals(values.size()), outVals(values.size());
        Fenced<int> outIndexes(values.size());
        vyx::test::fill(vals, values);
        ASSERT_EQ(vyxsFindNearest_16u(vals.data(), outVals.data(), outIndexes.data(), len,
                                      table.data(), n),
                  vyxStsOk);
        for (std::size_t i = 0; i < values.size(); ++i) {
          const Vyx16u v = values[i];
          int expected = 0;
          // Nearest is not well defined by bisection on an unsorted table, so this kind checks
          // only that the two functions agree on the index.
          if (kind == Unordered) {
            Vyx16u entry = 0;
            ASSERT_EQ(vyxsFindNearestOne_16u(v, &entry, &expected, table.data(), n), vyxStsOk);
          } else if (v <= entries.front()) {
            expected = 0;
          } else if (v >= entries.back()) {
            expected = n - 1;
          } else {
            // The value lies strictly between the first and last entries here, so the entry above
            // exists and has a predecessor: k and k + 1 are both valid. k is the last entry not
            // above v. In 1, 5, 5, 9 the value 6 gives k = 2, and 1 <= 3 keeps it; the value 4
            // gives k = 0, and 3 <= 1 fails, so index 1 is taken.
            const auto above = std::upper_bound(entries.begin(), entries.end(), v);
            const int k = static_cast<int>(above - entries.begin()) - 1;
            expected = v - entries[k] <= entries[k + 1] - v ? k : k + 1;
          }
          ASSERT_EQ(outIndexes[i], expected) << kind << " " << n << " " << len << " " << i;
          ASSERT_EQ(outVals[i], entries[expected]) << kind << " " << n << " " << len << " " << i;
        }
      }
    }
}

}  // namespace
