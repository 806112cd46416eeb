// Comparison and index sorts: every type and direction against a standard sort over fenced
// arrays, the fixed order of ties and zeros, NaNs, and the argument errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <numeric>
#include <random>
#include <utility>
#include <vector>

#include "support/compare.h"
#include "support/fenced.h"
#include "support/fp_environment.h"
#include "vyxs.h"

namespace {

using vyx::test::Fenced;
using vyx::test::sameBits;
using vyx::test::underCallersFlushing;

// One row per element type and direction: the value sort and the index sort.
template <class T, bool Up, VyxStatus (*Values)(T*, int), VyxStatus (*Indexed)(T*, Vyx32s*, int)>
struct Sort {
  using Value = T;
  // The direction is repeated as a constant so that a typed test can read it from its row and
  // order its expected values to match.
  static constexpr bool kAscend = Up;
  // Narrows the length to int for the wrapped function, which gives this form the same signature
  // as the functions from longForms, so one loop can drive both. Lengths passed here must fit in
  // an int; the longest in these tests is 65537.
  static VyxStatus values(T* p, int64_t n) { return Values(p, static_cast<int>(n)); }
  static VyxStatus indexed(T* p, Vyx32s* i, int n) { return Indexed(p, i, n); }
};

// The forms that take a 64-bit length, present here for the two float types only. Other types get
// an empty vector, so a loop over the result simply runs no iterations for them.
template <class T>
std::vector<VyxStatus (*)(T*, int64_t)> longForms(bool ascend) {
  if constexpr (std::same_as<T, Vyx32f>)
    return {ascend ? &vyxsSortAscend_32f_I_L : &vyxsSortDescend_32f_I_L};
  else if constexpr (std::same_as<T, Vyx64f>)
    return {ascend ? &vyxsSortAscend_64f_I_L : &vyxsSortDescend_64f_I_L};
  else
    return {};
}

// Denormals: for floats, random values moved into the denormal range, sorted under the caller's
// flush-to-zero and denormals-are-zero, which change no order.
enum class Shape { Random, Sorted, Reversed, FewValues, OrganPipe, Sawtooth, Denormals };

template <class T>
std::vector<T> makeInput(Shape shape, int64_t n, std::mt19937_64& rng) {
  // The random fill happens for all shapes, since Sorted, Reversed and Denormals rework these
  // values; the pattern shapes overwrite them.
  std::vector<T> v(n);
  for (int64_t k = 0; k < n; ++k) {
    if constexpr (std::floating_point<T>) {
      v[k] = static_cast<T>(std::normal_distribution<double>(0, 1000)(rng));
    } else {
      v[k] = static_cast<T>(rng());
    }
  }
  switch (shape) {
    case Shape::Random:
      break;
    case Shape::Sorted:
      std::sort(v.begin(), v.end());
      break;
    case Shape::Reversed:
      std::sort(v.begin(), v.end(), [](T a, T b) { return a > b; });
      break;
    // Three values give long runs of ties. For floats each fifth element becomes a zero of random
    // sign, so 0 and -0 meet as equal values with different bits.
    case Shape::FewValues:
      for (int64_t k = 0; k < n; ++k) v[k] = static_cast<T>(rng() % 3);
      if constexpr (std::floating_point<T>) {
        for (int64_t k = 0; k < n; k += 5) v[k] = std::copysign(T(0), rng() & 1 ? T(1) : T(-1));
      }
      break;
    // Rises to the middle and falls again: n = 9 gives 0 1 2 3 4 3 2 1 0. The remainder by 100
    // keeps the values within a byte, so longer arrays hold several ramps on each side.
    case Shape::OrganPipe:
      for (int64_t k = 0; k < n; ++k) v[k] = static_cast<T>(std::min(k, n - 1 - k) % 100);
      break;
    case Shape::Sawtooth:
      for (int64_t k = 0; k < n; ++k) v[k] = static_cast<T>(k % 17);
      break;
    // Rounding x * 4 before the division leaves multiples of 1/512, for example 1000.3 becomes
    // 4001 / 512, and denormalOf then maps them. Integer types keep their random values, although
    // the caller still sorts them with flushing on.
    case Shape::Denormals:
      if constexpr (std::floating_point<T>)
        for (T& x : v) x = vyx::test::denormalOf(std::nearbyint(x * 4) / 512);
      break;
  }
  return v;
}

template <class S>
class SortTest : public testing::Test {};
using Sorts =
    testing::Types<Sort<Vyx8u, true, vyxsSortAscend_8u_I, vyxsSortIndexAscend_8u_I>,
                   Sort<Vyx8u, false, vyxsSortDescend_8u_I, vyxsSortIndexDescend_8u_I>,
                   Sort<Vyx16u, true, vyxsSortAscend_16u_I, vyxsSortIndexAscend_16u_I>,
                   Sort<Vyx16u, false, vyxsSortDescend_16u_I, vyxsSortIndexDescend_16u_I>,
                   Sort<Vyx16s, true, vyxsSortAscend_16s_I, vyxsSortIndexAscend_16s_I>,
                   Sort<Vyx16s, false, vyxsSortDescend_16s_I, vyxsSortIndexDescend_16s_I>,
                   Sort<Vyx32s, true, vyxsSortAscend_32s_I, vyxsSortIndexAscend_32s_I>,
                   Sort<Vyx32s, false, vyxsSortDescend_32s_I, vyxsSortIndexDescend_32s_I>,
                   Sort<Vyx32f, true, vyxsSortAscend_32f_I, vyxsSortIndexAscend_32f_I>,
                   Sort<Vyx32f, false, vyxsSortDescend_32f_I, vyxsSortIndexDescend_32f_I>,
                   Sort<Vyx64f, true, vyxsSortAscend_64f_I, vyxsSortIndexAscend_64f_I>,
                   Sort<Vyx64f, false, vyxsSortDescend_64f_I, vyxsSortIndexDescend_64f_I>>;
TYPED_TEST_SUITE(SortTest, Sorts);

// The negated comparison lets equal neighbours pass in both directions. It would also pass a pair
// holding a NaN, because such comparisons are false, so callers must limit it to the numbers.
template <class T>
bool inOrder(T a, T b, bool ascend) {
  return ascend ? !(a > b) : !(a < b);
}

// Values agree numerically with a standard sort; the index array is a permutation that
// takes the input to the output bit for bit.
TYPED_TEST(SortTest, AgreesWithAStandardSort) {
  using T = typename TypeParam::Value;
  constexpr bool up = TypeParam::kAscend;
  using E = TypeParam;
  std::mt19937_64 rng(7);
  const auto longs = longForms<T>(up);
  for (Shape shape : {Shape::Random, Shape::Sorted, Shape::Reversed, Shape::FewValues,
                      Shape::OrganPipe, Shape::Sawtooth, Shape::Denormals}) {
    const bool flushing = shape == Shape::Denormals;
    // 9, 10 and 11 lie around the length at which Procedure changes from selection to
    // partitioning, and 127 to 129 around the 128 from which FollowsTheProcedureStepByStep treats
    // byte values separately.
    for (int64_t n : {2, 3, 9, 10, 11, 31, 127, 128, 129, 1000, 4099}) {
      SCOPED_TRACE(testing::Message() << "shape " << int(shape) << " n " << n);
      const auto input = makeInput<T>(shape, n, rng);
      auto expected = input;
      std::sort(expected.begin(), expected.end());
      // Reversing an ascending sort may leave 0 and -0 in another order than the tested function
      // does. That is harmless here because the values are compared with ==, which treats the two
      // zeros alike.
      if (!up) std::reverse(expected.begin(), expected.end());

      std::vector<VyxStatus (*)(T*, int64_t)> forms{&E::values};
      forms.insert(forms.end(), longs.begin(), longs.end());
      for (auto form : forms) {
        // The sorts work in place, so each form needs a fresh copy of the input.
        Fenced<T> v(n);
        std::copy(input.begin(), input.end(), v.data());
        ASSERT_EQ(underCallersFlushing(flushing, [&] { return form(v.data(), n); }), vyxStsOk);
        for (int64_t k = 0; k < n; ++k) ASSERT_EQ(v[k], expected[k]) << k;
      }

      Fenced<T> v(n);
      Fenced<Vyx32s> index(n);
      std::copy(input.begin(), input.end(), v.data());
      ASSERT_EQ(
          underCallersFlushing(
              flushing, [&] { return E::indexed(v.data(), index.data(), static_cast<int>(n)); }),
          vyxStsOk);
      // n indices that are all in range and never repeat must form a permutation. The range test
      // comes first in the condition below, so a bad index fails the assertion before it can be
      // used to read seen.
      std::vector<bool> seen(n);
      for (int64_t k = 0; k < n; ++k) {
        ASSERT_EQ(v[k], expected[k]) << k;
        ASSERT_TRUE(index[k] >= 0 && index[k] < n && !seen[index[k]]) << k;
        seen[index[k]] = true;
        // index[k] is the input position of the element now at k: {30, 10, 20} sorted ascending
        // gives {1, 2, 0}. Comparing bits also catches a zero whose index belongs to a zero of the
        // other sign.
        ASSERT_TRUE(sameBits(v[k], input[index[k]])) << k;
      }
    }
  }
}

// Where equal values have equal bits (integers; floats whose zeros have one sign) the sorted
// array is the only result: bit for bit a standard sort's, at every length around the vector
// and register-network sizes, with many ties and with none, with the type's extremes (which a
// 16-bit element widened with the wrong sign would misplace), and with values in two bands of
// 300 at the ends of the type's range (which the 16-bit sorts finish by counting once the
// pivots have cut them to 256); NaNs follow the numbers. The arrays are fenced at the end and,
// at odd lengths, at the start.
TYPED_TEST(SortTest, ValuesOfOneOrderMatchAStandardSortBitForBit) {
  using T = typename TypeParam::Value;
  constexpr bool up = TypeParam::kAscend;
  std::mt19937_64 rng(13);
  std::vector<int64_t> lengths;
  for (int64_t n = 2; n <= 300; ++n) lengths.push_back(n);
  for (int64_t n : {511, 1000, 4099, 65537}) lengths.push_back(n);
  enum class Values { Any, Few, Equal, Sorted, Reversed, Extremes, Bands, WithNaNs };
  for (Values kind : {Values::Any, Values::Few, Values::Equal, Values::Sorted, Values::Reversed,
                      Values::Extremes, Values::Bands, Values::WithNaNs}) {
    // NaNs exist only for floats, and the two integer kinds below are built from the type's
    // limits, so the combinations that make no sense are passed over.
    if (kind == Values::WithNaNs && !std::floating_point<T>) continue;
    if ((kind == Values::Extremes || kind == Values::Bands) && std::floating_point<T>) continue;
    for (int64_t n : lengths) {
      SCOPED_TRACE(testing::Message() << "values " << int(kind) << " n " << n);
      std::vector<T> input(n);
      for (auto& x : input) {
        const uint64_t r = rng();
        if constexpr (std::floating_point<T>) {
          // Zeros of one sign only, infinities, numbers; NaNs when asked.
          const T choices[] = {
              T(0), std::numeric_limits<T>::infinity(), -std::numeric_limits<T>::infinity(),
              T(-2.5), static_cast<T>(std::ldexp(static_cast<double>(r >> 12), -30)) - T(2048)};
          // Few draws from the first four choices alone. The other kinds take the spread number in
          // 14 of 16 draws, and the first or second choice when r % 16 is 0 or 1. The spread
          // number runs from -2048 to about 4.19 million, since r >> 12 has 52 bits and is scaled
          // by 2 to the power -30.
          x = kind == Values::Few ? choices[r % 4] : choices[r % 16 < 2 ? r % 4 : 4];
          if (kind == Values::WithNaNs && r % 7 == 0) x = std::numeric_limits<T>::quiet_NaN();
        } else if (kind == Values::Extremes) {
          using L = std::numeric_limits<T>;
          const T choices[] = {L::min(), L::max(), static_cast<T>(L::min() + 1),
                               static_cast<T>(L::max() - 1), T(0)};
          // Five of eight draws are one of the listed values. The rest use the bits above the
          // lowest eight, so they do not depend on the bits that made the choice. For unsigned
          // types min() and 0 are the same value, which only adds ties.
          x = r % 8 < 5 ? choices[r % 8] : static_cast<T>(r >> 8);
        } else if (kind == Values::Bands) {
          using L = std::numeric_limits<T>;
          // The lowest bit picks the end of the range and the remaining bits the distance from it.
          // With 16-bit signed values the bands are -32768 to -32469 and 32468 to 32767. The sum
          // is formed in 64 bits so it cannot overflow; for bytes the cast wraps, for example 0 +
          // 299 to 43.
          const auto offset = static_cast<int64_t>((r >> 1) % 300);
          x = static_cast<T>(r % 2 ? int64_t{L::max()} - offset : int64_t{L::min()} + offset);
        } else {
          x = static_cast<T>(kind == Values::Few ? r % 5 : r);
        }
      }
      // These three kinds are made from the random draws above, so they must come after the fill.
      if (kind == Values::Equal) std::fill(input.begin(), input.end(), input[0]);
      if (kind == Values::Sorted) std::sort(input.begin(), input.end());
      if (kind == Values::Reversed) std::sort(input.begin(), input.end(), std::greater<T>());
      std::vector<T> expected;
      // NaNs are left out because std::sort needs a strict weak ordering, which < does not give
      // once a NaN is present. The cast to double lets one isnan call serve the integer types too.
      std::copy_if(input.begin(), input.end(), std::back_inserter(expected),
                   [](T x) { return !std::isnan(static_cast<double>(x)); });
      const auto numbers = static_cast<int64_t>(expected.size());
      if (up)
        std::sort(expected.begin(), expected.end());
      else
        std::sort(expected.begin(), expected.end(), std::greater<T>());
      Fenced<T> v(n, n % 2 ? vyx::test::Fence::Before : vyx::test::Fence::After);
      std::copy(input.begin(), input.end(), v.data());
      ASSERT_EQ(TypeParam::values(v.data(), n), vyxStsOk);
      // The first part must match exactly. Behind it only the presence of NaNs is checked, not
      // their order or payload; NaNsGoToTheEnd looks at the payloads.
      for (int64_t k = 0; k < numbers; ++k) ASSERT_TRUE(sameBits(v[k], expected[k])) << k;
      for (int64_t k = numbers; k < n; ++k) ASSERT_TRUE(std::isnan(static_cast<double>(v[k])));
    }
  }
}

// The procedure step by step, written from its statement: the stack of pending ranges, the two
// partition schemes, the selection sort that keeps the first of equal extremes (value sorts) or
// the last (index sorts), every exchange moving the index with the value.
template <class T, bool kAscend, bool kIndexed>
struct Procedure {
  // Both members refer to the caller's vectors, which are changed in place. For a value sort index
  // may be empty, because exchange touches it only when kIndexed is set.
  std::vector<T>& a;
  std::vector<Vyx32s>& index;

  // Strict, so equal elements are never "after" one another. The treatment of ties in the
  // partitions and the selection rests on this.
  static bool after(T x, T y) { return kAscend ? x > y : x < y; }
  void exchange(int64_t p, int64_t q) {
    std::swap(a[p], a[q]);
    if (kIndexed) std::swap(index[p], index[q]);
  }
  void compareExchange(int64_t p, int64_t q) {
    if (after(a[p], a[q])) exchange(p, q);
  }
  // Returns the last position of the left range and the first of the right one.
  std::pair<int64_t, int64_t> partitionIntegers(int64_t lo, int64_t hi) {
    // This first exchange between neighbours, at the low end when ascending and at the high end
    // when descending, decides where ties finally land. Leaving it out would still sort the array
    // but give a different permutation.
    if (kAscend ? a[lo] < a[lo + 1] : a[hi] < a[hi - 1])
      kAscend ? exchange(lo, lo + 1) : exchange(hi - 1, hi);
    // For an even length this is the upper of the two middle positions: lo = 0 and hi = 11 give 6.
    // The three exchanges after it put the elements at lo, mid and hi in order, so the median of
    // the three stands at mid.
    const int64_t mid = lo + (hi - lo + 1) / 2;
    compareExchange(lo, mid);
    compareExchange(lo, hi);
    compareExchange(mid, hi);
    // The pivot is copied, because the exchanges below may move the element at mid.
    const T p = a[mid];
    int64_t i = lo + 1, j = hi;
    for (;;) {
      while (i < j && !after(a[i], p)) ++i;
      while (j > i && after(a[j], p)) --j;
      // The scans stop each other at i == j. If i gets as far as hi, a[hi] has not been tested,
      // but the three-way ordering already guarantees that it does not belong before the pivot, so
      // it can form the right range by itself.
      if (i == j) break;
      exchange(i, j);
    }
    // Elements equal to the pivot at the end of the left part are already in place and are dropped
    // from it. With the twelve values of OrderOfTiesIsFixed ascending, the loop ends at i = 9 with
    // a 1 at position 8, so nothing is dropped and the ranges are 0 to 8 and 9 to 11.
    int64_t k = i - 1;
    while (k > lo && a[k] == p) --k;
    return {k, i};
  }
  std::pair<int64_t, int64_t> partitionFloats(int64_t lo, int64_t hi) {
    // The same median of three as for integers but with the exchanges in another order, and
    // without the first neighbour exchange. Both differences show in the order of ties, so the two
    // partitions cannot share this part.
    const int64_t mid = lo + (hi - lo + 1) / 2;
    compareExchange(lo, hi);
    compareExchange(mid, hi);
    compareExchange(lo, mid);
    const T p = a[mid];
    int64_t i = lo, j = hi;
    for (;;) {
      // Moves past the element at lo on the first round and past the one just exchanged on later
      // rounds; --j below does the same from the other side. The indices can therefore cross,
      // which is why the exit test is j <= i and not equality.
      ++i;
      while (i < j && !after(a[i], p)) ++i;
      while (j > i && after(a[j], p)) --j;
      if (j <= i) break;
      exchange(i, j);
      --j;
    }
    while (i > lo && !after(p, a[i])) --i;
    while (j < hi && !after(a[j], p)) ++j;
    // The two walks above leave out the elements equal to the pivot between the ranges. The twelve
    // values ascending leave the loop with i = 9 and j = 8 and come out as {8, 9}. An array of
    // equal values comes out as {lo, hi}, two ranges of one element, with nothing moved.
    return {i, j};
  }
  // Fills the range from its end. Ascending, an index sort takes {2, 0, 0, 1} through {1, 0, 0, 2}
  // and {0, 0, 1, 2}; the last step picks the second 0, already in place, so the indices are 2, 1,
  // 3, 0. A range of one element or none is left alone.
  void select(int64_t lo, int64_t hi) {
    for (int64_t end = hi; end > lo; --end) {
      int64_t candidate = lo;
      for (int64_t s = lo + 1; s <= end; ++s)
        if (kIndexed ? !after(a[candidate], a[s]) : after(a[s], a[candidate])) candidate = s;
      exchange(candidate, end);
    }
  }
  void run() {
    std::vector<std::pair<int64_t, int64_t>> pending;
    std::pair<int64_t, int64_t> current{0, static_cast<int64_t>(a.size()) - 1};
    for (;;) {
      const auto [lo, hi] = current;
      if (hi - lo + 1 > 9) {
        const auto [e, s] =
            std::floating_point<T> ? partitionFloats(lo, hi) : partitionIntegers(lo, hi);
        // The smaller range is handled first and the larger one waits, so the number of pending
        // ranges grows only with the logarithm of the length. For ranges 0 to 8 and 9 to 11, the
        // first is pushed and the second sorted at once. The ranges do not overlap, so this order
        // does not affect the result.
        const bool leftLarger = e - lo >= hi - s;
        const bool otherHasMore = leftLarger ? hi - s + 1 > 1 : e - lo + 1 > 1;
        const std::pair<int64_t, int64_t> larger{leftLarger ? lo : s, leftLarger ? e : hi};
        const std::pair<int64_t, int64_t> smaller{leftLarger ? s : lo, leftLarger ? hi : e};
        // When the smaller range has at most one element there is nothing to sort in it, and the
        // loop goes straight on with the larger.
        if (otherHasMore) pending.push_back(larger);
        current = otherHasMore ? smaller : larger;
        continue;
      }
      select(lo, hi);
      if (pending.empty()) return;
      current = pending.back();
      pending.pop_back();
    }
  }
};

// Without NaN every step is fixed, so the values come out bit for bit as the procedure leaves
// them, the two zeros included, and the index sorts give its permutation, ties included: few
// values, both zeros, at lengths across the threshold of 9 and the partitions.
TYPED_TEST(SortTest, FollowsTheProcedureStepByStep) {
  using T = typename TypeParam::Value;
  constexpr bool up = TypeParam::kAscend;
  std::mt19937_64 rng(29);
  // Each length up to 40, then steps of 37 up to 669.
  for (int n = 1; n <= 700; n += n < 40 ? 1 : 37) {
    for (int distinct : {2, 5, 1000}) {
      SCOPED_TRACE(testing::Message() << "n " << n << " distinct " << distinct);
      std::vector<T> input(n);
      for (auto& x : input) {
        // For floats 0 becomes 0 and 1 becomes -0, so two distinct values mean an array of mixed
        // zeros only. With five, the draws 2, 3 and 4 become 0, 1 and 2, which adds more positive
        // zeros.
        const auto r = static_cast<int>(rng() % distinct);
        if constexpr (std::floating_point<T>)
          x = r < 2 ? (r ? T(-0.0) : T(0)) : static_cast<T>(r - distinct / 2);
        else
          x = static_cast<T>(r);
      }
      // Byte values from 128 elements on are not compared with the procedure. Equal bytes cannot
      // be told apart, so ValuesOfOneOrderMatchAStandardSortBitForBit already fixes their result;
      // the index sort below is still followed at these lengths.
      const bool counted = std::same_as<T, Vyx8u> && n >= 128;
      if (!counted) {
        auto want = input;
        std::vector<Vyx32s> unused;
        Procedure<T, up, false>{want, unused}.run();
        Fenced<T> v(n);
        std::copy(input.begin(), input.end(), v.data());
        ASSERT_EQ(TypeParam::values(v.data(), n), vyxStsOk);
        for (int k = 0; k < n; ++k) ASSERT_TRUE(sameBits(v[k], want[k])) << k;
      }
      auto want = input;
      std::vector<Vyx32s> wantIndex(n);
      // The procedure only moves indices, so it must start from the identity. The tested function
      // receives an index array that this test has not filled, and has to write the starting order
      // itself.
      std::iota(wantIndex.begin(), wantIndex.end(), 0);
      Procedure<T, up, true>{want, wantIndex}.run();
      Fenced<T> v(n);
      Fenced<Vyx32s> index(n);
      std::copy(input.begin(), input.end(), v.data());
      ASSERT_EQ(TypeParam::indexed(v.data(), index.data(), n), vyxStsOk);
      for (int k = 0; k < n; ++k) {
        ASSERT_TRUE(sameBits(v[k], want[k])) << k;
        ASSERT_EQ(index[k], wantIndex[k]) << k;
      }
    }
  }
}

TYPED_TEST(SortTest, RefusesBadArgumentsAndLeavesOneElement) {
  using T = typename TypeParam::Value;
  using E = TypeParam;
  Fenced<T> v(1);
  Fenced<Vyx32s> index(1);
  v[0] = T(5);
  index[0] = -7;
  // A null pointer together with a zero length must report the pointer, which fixes the order of
  // the two checks.
  EXPECT_EQ(E::values(nullptr, 0), vyxStsNullPointer);
  EXPECT_EQ(E::values(v.data(), 0), vyxStsBadSize);
  EXPECT_EQ(E::values(v.data(), -1), vyxStsBadSize);
  EXPECT_EQ(E::indexed(nullptr, index.data(), 1), vyxStsNullPointer);
  EXPECT_EQ(E::indexed(v.data(), nullptr, 1), vyxStsNullPointer);
  EXPECT_EQ(E::indexed(v.data(), index.data(), 0), vyxStsBadSize);
  EXPECT_EQ(E::indexed(v.data(), index.data(), INT_MIN), vyxStsBadSize);
  // The marker shows that none of the refused calls wrote to the index array.
  EXPECT_EQ(index[0], -7);
  for (auto form : longForms<T>(TypeParam::kAscend)) {
    EXPECT_EQ(form(nullptr, 0), vyxStsNullPointer);
    EXPECT_EQ(form(v.data(), 0), vyxStsBadSize);
    // Only the long forms can be given this length, as it does not fit in an int.
    EXPECT_EQ(form(v.data(), std::numeric_limits<int64_t>::min()), vyxStsBadSize);
  }
  EXPECT_EQ(E::values(v.data(), 1), vyxStsOk);
  EXPECT_EQ(E::indexed(v.data(), index.data(), 1), vyxStsOk);
  EXPECT_EQ(v[0], T(5));
  // One element needs no sorting, yet its index must still be written: -7 becomes 0.
  EXPECT_EQ(index[0], 0);
}

// The order of equal values is the procedure's: worked examples for the partitions and for
// the selection step of both kinds of sort.
TEST(SortIndex, OrderOfTiesIsFixed) {
  // Integers and floats have separate expectations because their partitions differ. Here that
  // shows only in the last two indices of the descending case of twelve, 11, 1 against 1, 11.
  struct Case {
    std::vector<int> values;
    bool ascend;
    std::vector<int> integerIndices, floatIndices;
  };
  // Twelve elements exceed the threshold of 9 and so pass through a partition, while the cases of
  // four use the selection step alone.
  const std::vector<int> twelve{3, 1, 2, 1, 3, 1, 2, 1, 3, 1, 2, 1};
  const Case cases[] = {
      {{2, 0, 0, 1}, true, {2, 1, 3, 0}, {2, 1, 3, 0}},
      {{2, 0, 0, 1}, false, {0, 3, 1, 2}, {0, 3, 1, 2}},
      {twelve,
       true,
       {11, 1, 9, 3, 7, 5, 2, 10, 6, 8, 4, 0},
       {11, 1, 9, 3, 7, 5, 2, 10, 6, 8, 4, 0}},
      {twelve,
       false,
       {0, 8, 4, 10, 2, 6, 5, 7, 3, 9, 11, 1},
       {0, 8, 4, 10, 2, 6, 5, 7, 3, 9, 1, 11}},
  };
  for (const auto& c : cases) {
    const int n = static_cast<int>(c.values.size());
    // The first argument serves only to carry the element type. A failed ASSERT leaves just this
    // lambda, so the remaining types are still run.
    auto run = [&](auto zero, auto ascendForm, auto descendForm, const std::vector<int>& want) {
      using T = decltype(zero);
      std::vector<T> v(c.values.begin(), c.values.end());
      std::vector<Vyx32s> index(n);
      ASSERT_EQ((c.ascend ? ascendForm : descendForm)(v.data(), index.data(), n), vyxStsOk);
      EXPECT_EQ(std::vector<int>(index.begin(), index.end()), want)
          << "type size " << sizeof(T) << (c.ascend ? " ascend" : " descend");
    };
    run(Vyx8u{}, vyxsSortIndexAscend_8u_I, vyxsSortIndexDescend_8u_I, c.integerIndices);
    run(Vyx16u{}, vyxsSortIndexAscend_16u_I, vyxsSortIndexDescend_16u_I, c.integerIndices);
    run(Vyx16s{}, vyxsSortIndexAscend_16s_I, vyxsSortIndexDescend_16s_I, c.integerIndices);
    run(Vyx32s{}, vyxsSortIndexAscend_32s_I, vyxsSortIndexDescend_32s_I, c.integerIndices);
    run(Vyx32f{}, vyxsSortIndexAscend_32f_I, vyxsSortIndexDescend_32f_I, c.floatIndices);
    run(Vyx64f{}, vyxsSortIndexAscend_64f_I, vyxsSortIndexDescend_64f_I, c.floatIndices);
  }
}

TEST(SortIndex, EqualValuesAndMixedZerosStayInPlace) {
  std::mt19937_64 rng(3);
  for (int n : {2, 9, 10, 100}) {
    std::vector<float> input(n);
    // The two zeros compare equal, so to the sort this is an array of equal values, and the bit
    // comparison below shows whether any of them moved.
    for (auto& x : input) x = rng() & 1 ? 0.0f : -0.0f;
    for (auto form : {vyxsSortIndexAscend_32f_I, vyxsSortIndexDescend_32f_I}) {
      auto v = input;
      std::vector<Vyx32s> index(n);
      ASSERT_EQ(form(v.data(), index.data(), n), vyxStsOk);
      for (int k = 0; k < n; ++k) {
        EXPECT_EQ(index[k], k);
        EXPECT_TRUE(sameBits(v[k], input[k]));
      }
    }
  }
}

// The value sorts' selection step moves the first of equal maxima to the end.
TEST(SortValues, OrderOfZerosIsFixed) {
  const float z = 0.0f, m = -0.0f;
  struct Case {
    std::vector<float> input, output;
  };
  std::vector<float> alternating;
  for (int k = 0; k < 12; ++k) alternating.push_back(k % 2 ? m : z);
  // In the last case the partition moves the 1 to the end and leaves positions 0 to 7 for the
  // selection, with the zeros at 8 and 9 already settled. The selection then moves the first of
  // the equal zeros at each step, which gives the mixed signs in the output.
  const Case cases[] = {
      {{z, m}, {m, z}},
      {{m, z}, {z, m}},
      {alternating, alternating},
      {{m, z, z, m, 1, m, z, -1, z, m, z}, {-1, z, m, z, m, z, z, m, z, m, 1}},
  };
  for (const auto& c : cases) {
    auto v = c.input;
    ASSERT_EQ(vyxsSortAscend_32f_I(v.data(), static_cast<int>(v.size())), vyxStsOk);
    // Widening to double keeps the sign of a zero, so the same expected output serves both types.
    std::vector<double> d(c.input.begin(), c.input.end());
    ASSERT_EQ(vyxsSortAscend_64f_I_L(d.data(), static_cast<VyxLen64>(d.size())), vyxStsOk);
    for (size_t k = 0; k < v.size(); ++k) {
      EXPECT_TRUE(sameBits(v[k], c.output[k])) << k;
      EXPECT_TRUE(sameBits(d[k], double(c.output[k]))) << k;
    }
  }
}

// NaNs end up behind the sorted numbers, in both directions, with every payload kept.
TEST(SortValues, NaNsGoToTheEnd) {
  std::mt19937_64 rng(11);
  for (int n : {2, 10, 57, 1000}) {
    std::vector<float> input(n);
    int nans = 0;
    for (int k = 0; k < n; ++k) {
      if (rng() % 4 == 0) {
        // The random bits change only the sign and the low 22 bits. The exponent and the top
        // fraction bit stay set, so the result is a quiet NaN whatever is drawn.
        input[k] = std::bit_cast<float>(static_cast<uint32_t>(0x7FC00000U | (rng() & 0x803FFFFFU)));
        ++nans;
      } else {
        input[k] = static_cast<float>(rng() % 50) - 25.0f;
      }
    }
    // The NaNs are compared as sorted bit patterns: a NaN is not equal even to itself, and their
    // order behind the numbers is not prescribed.
    std::vector<uint32_t> nanBits;
    for (float x : input)
      if (std::isnan(x)) nanBits.push_back(std::bit_cast<uint32_t>(x));
    std::sort(nanBits.begin(), nanBits.end());
    for (bool up : {true, false}) {
      auto v = input;
      std::vector<Vyx32s> index(n);
      auto w = input;
      ASSERT_EQ((up ? vyxsSortAscend_32f_I : vyxsSortDescend_32f_I)(v.data(), n), vyxStsOk);
      ASSERT_EQ(
          (up ? vyxsSortIndexAscend_32f_I : vyxsSortIndexDescend_32f_I)(w.data(), index.data(), n),
          vyxStsOk);
      for (const auto* r : {&v, &w}) {
        // The bound stops at the last pair of numbers, since inOrder would accept any pair with a
        // NaN in it.
        for (int k = 0; k + 1 < n - nans; ++k) EXPECT_TRUE(inOrder((*r)[k], (*r)[k + 1], up)) << k;
        std::vector<uint32_t> tail;
        for (int k = n - nans; k < n; ++k) tail.push_back(std::bit_cast<uint32_t>((*r)[k]));
        std::sort(tail.begin(), tail.end());
        EXPECT_EQ(tail, nanBits);
      }
      // Covers the NaNs as well: each must carry the index of the input element with the same
      // bits.
      for (int k = 0; k < n; ++k) EXPECT_TRUE(sameBits(w[k], input[index[k]])) << k;
    }
  }
}

}  // namespace
