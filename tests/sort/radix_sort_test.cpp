// Radix sorts: every type and direction against a stable reference order of the bit
// patterns, in buffers of exactly the reported size at odd addresses; records by stride; the
// size queries, with sizes that do not fit; the argument errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

#include "support/compare.h"
#include "support/fenced.h"
#include "vyxs.h"

namespace {

using vyx::test::Fenced;
using vyx::test::sameBits;

// The wanted order, from the values: integers by value; floats by sign, then by magnitude
// (the larger first below zero), so that -0 precedes +0 and NaNs lie beyond the infinities.
template <class T>
bool before(T a, T b) {
  // Floats are compared as unsigned integers of their own width. The operator < would not do: it
  // is false both ways between -0 and +0 and whenever a NaN takes part, so it gives std::sort no
  // order for them.
  if constexpr (std::floating_point<T>) {
    using U = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
    constexpr U sign = U{1} << (8 * sizeof(T) - 1);
    const U x = std::bit_cast<U>(a), y = std::bit_cast<U>(b);
    // When the signs differ, the value with the sign bit set goes first, whatever its magnitude,
    // so this also settles -0 against +0.
    if ((x & sign) != (y & sign)) return (x & sign) != 0;
    // Below zero a larger pattern means a smaller value, so the comparison turns round. For
    // floats, -2 has magnitude bits 0x40000000 and -1 has 0x3F800000; the first is larger, so -2
    // precedes -1.
    return (x & sign) ? (x & ~sign) > (y & ~sign) : x < y;
  } else {
    return a < b;
  }
}

// The generator is taken by reference and moves on, so successive calls give different keys.
// Floats take two draws per key, one for the bits and one for the kind; integers take one.
template <class T>
std::vector<T> randomValues(int64_t n, std::mt19937_64& rng, bool fewValues) {
  std::vector<T> v(n);
  for (auto& x : v) {
    uint64_t bits = rng();
    // Leaves at most four patterns, with all bytes alike: a remainder of 2 gives
    // 0x0202020202020202. Integers of every width then have at most four distinct keys, so ties
    // are certain from five keys on.
    if (fewValues) bits = bits % 4 * 0x0101010101010101ULL;
    if constexpr (std::floating_point<T>) {
      // Mostly numbers, some zeros of either sign, infinities and NaNs of both signs.
      using U = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
      // A fresh draw picks the kind, independent of the bits used for the value. Five of the eight
      // outcomes fall to the default, the ordinary numbers.
      switch (rng() % 8) {
        case 0:
          // Raw bits can form any pattern, and this is the only branch that can yield a NaN. With
          // few values the patterns are small positive numbers, so NaNs then do not occur.
          x = std::bit_cast<T>(static_cast<U>(bits));
          break;
        case 1:
          // The sign is copied onto zero because an arithmetic result or a plain literal 0 would
          // not give -0.
          x = std::copysign(T(0), (bits & 1) ? T(-1) : T(1));
          break;
        case 2:
          x = (bits & 1) ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
          break;
        default:
          // The cast to int comes before the subtraction, which would otherwise wrap in unsigned
          // arithmetic. The results run from -12.5 to 12.375 in steps of 1/8, all exact in binary:
          // a remainder of 3 gives -97 / 8 = -12.125.
          x = static_cast<T>(static_cast<int>(bits % 200) - 100) / T(8);
          break;
      }
    } else {
      // Keeps the low bits, so signed types get negative keys as well.
      x = static_cast<T>(bits);
    }
  }
  return v;
}

// Turns one sort function, its key type, direction and length type into a single type, since a
// typed test can be repeated only over types. Up must match the function given: the tests derive
// the wanted order from it, not from the function.
template <class T, bool Up, auto Sort, bool Long = false>
struct InPlace {
  using Value = T;
  static constexpr bool kAscend = Up;
  static constexpr bool kLong = Long;
  // Gives both kinds of sort one signature, so that the test bodies need no cases. Without Long
  // the length is narrowed to int, so callers must pass one that fits.
  static VyxStatus run(T* p, int64_t n, Vyx8u* b) {
    if constexpr (Long)
      return Sort(p, n, b);
    else
      return Sort(p, static_cast<int>(n), b);
  }
};

// The last branch has no test of its own: a key type not named above it becomes vyxDataType64f. A
// new type in the lists below needs its branch here too, or its buffer is sized for the wrong
// type.
template <class T>
constexpr VyxsDataType kType = std::same_as<T, Vyx8u>    ? vyxDataType8u
                               : std::same_as<T, Vyx16u> ? vyxDataType16u
                               : std::same_as<T, Vyx16s> ? vyxDataType16s
                               : std::same_as<T, Vyx32u> ? vyxDataType32u
                               : std::same_as<T, Vyx32s> ? vyxDataType32s
                               : std::same_as<T, Vyx32f> ? vyxDataType32f
                               : std::same_as<T, Vyx64u> ? vyxDataType64u
                               : std::same_as<T, Vyx64s> ? vyxDataType64s
                                                         : vyxDataType64f;

template <class S>
class RadixInPlace : public testing::Test {};
using InPlaceSorts = testing::Types<InPlace<Vyx8u, true, vyxsSortRadixAscend_8u_I>,
                                    InPlace<Vyx8u, false, vyxsSortRadixDescend_8u_I>,
                                    InPlace<Vyx16u, true, vyxsSortRadixAscend_16u_I>,
                                    InPlace<Vyx16u, false, vyxsSortRadixDescend_16u_I>,
                                    InPlace<Vyx16s, true, vyxsSortRadixAscend_16s_I>,
                                    InPlace<Vyx16s, false, vyxsSortRadixDescend_16s_I>,
                                    InPlace<Vyx32u, true, vyxsSortRadixAscend_32u_I>,
                                    InPlace<Vyx32u, false, vyxsSortRadixDescend_32u_I>,
                                    InPlace<Vyx32s, true, vyxsSortRadixAscend_32s_I>,
                                    InPlace<Vyx32s, false, vyxsSortRadixDescend_32s_I>,
                                    InPlace<Vyx32f, true, vyxsSortRadixAscend_32f_I>,
                                    InPlace<Vyx32f, false, vyxsSortRadixDescend_32f_I>,
                                    InPlace<Vyx64u, true, vyxsSortRadixAscend_64u_I>,
                                    InPlace<Vyx64u, false, vyxsSortRadixDescend_64u_I>,
                                    InPlace<Vyx64s, true, vyxsSortRadixAscend_64s_I>,
                                    InPlace<Vyx64s, false, vyxsSortRadixDescend_64s_I>,
                                    InPlace<Vyx64f, true, vyxsSortRadixAscend_64f_I>,
                                    InPlace<Vyx64f, false, vyxsSortRadixDescend_64f_I>,
                                    InPlace<Vyx32s, true, vyxsSortRadixAscend_32s_I_L, true>,
                                    InPlace<Vyx32s, false, vyxsSortRadixDescend_32s_I_L, true>,
                                    InPlace<Vyx32f, true, vyxsSortRadixAscend_32f_I_L, true>,
                                    InPlace<Vyx32f, false, vyxsSortRadixDescend_32f_I_L, true>,
                                    InPlace<Vyx64u, true, vyxsSortRadixAscend_64u_I_L, true>,
                                    InPlace<Vyx64u, false, vyxsSortRadixDescend_64u_I_L, true>,
                                    InPlace<Vyx64s, true, vyxsSortRadixAscend_64s_I_L, true>,
                                    InPlace<Vyx64s, false, vyxsSortRadixDescend_64s_I_L, true>,
                                    InPlace<Vyx64f, true, vyxsSortRadixAscend_64f_I_L, true>,
                                    InPlace<Vyx64f, false, vyxsSortRadixDescend_64f_I_L, true>>;
TYPED_TEST_SUITE(RadixInPlace, InPlaceSorts);

// Asks the query that belongs to the sort under test. The checks are EXPECT because the ASSERT
// macros return without a value and cannot stand in a function that returns one; after a failed
// query the caller may therefore go on with -1.
template <bool Long>
int64_t reportedSize(int64_t n, VyxsDataType type, bool indices) {
  if constexpr (Long) {
    VyxLen64 size = -1;
    EXPECT_EQ((indices ? vyxsSortRadixIndexGetBufferSize_L : vyxsSortRadixGetBufferSize_L)(n, type,
                                                                                           &size),
              vyxStsOk);
    return size;
  } else {
    int size = -1;
    EXPECT_EQ((indices ? vyxsSortRadixIndexGetBufferSize : vyxsSortRadixGetBufferSize)(
                  static_cast<int>(n), type, &size),
              vyxStsOk);
    return size;
  }
}

// Bit for bit the reference order, inside a buffer of exactly the reported size.
TYPED_TEST(RadixInPlace, SortsTheBitPatterns) {
  using T = typename TypeParam::Value;
  constexpr bool up = TypeParam::kAscend;
  // The seed is fixed and the generator is made anew for each listed sort, so sorts of the same
  // key type see the same inputs in both directions and with either length type, and a failure can
  // be repeated.
  std::mt19937_64 rng(5);
  for (int64_t n : {1, 2, 3, 17, 100, 2049, 20000}) {
    for (bool few : {false, true}) {
      SCOPED_TRACE(testing::Message() << "n " << n << (few ? " few values" : ""));
      const auto input = randomValues<T>(n, rng, few);
      auto expected = input;
      // The order of bit patterns is total, so equal keys are equal bits: no tie to keep.
      std::sort(expected.begin(), expected.end(),
                [](T a, T b) { return up ? before(a, b) : before(b, a); });
      // The size is used as reported, with no slack, which ties the query to the sort: a sort that
      // needs more than its query says has no spare room.
      const int64_t size = reportedSize<TypeParam::kLong>(n, kType<T>, false);
      Fenced<Vyx8u> buffer(size);
      Fenced<T> v(n);
      std::copy(input.begin(), input.end(), v.data());
      ASSERT_EQ(TypeParam::run(v.data(), n, buffer.data()), vyxStsOk);
      // Compared by bits, since == would reject equal NaNs and accept -0 in place of +0.
      for (int64_t k = 0; k < n; ++k) ASSERT_TRUE(sameBits(v[k], expected[k])) << k;
    }
  }
}

TYPED_TEST(RadixInPlace, RefusesBadArguments) {
  using T = typename TypeParam::Value;
  // Far smaller than a real sort needs, so only calls that must be refused may use it. The sevens
  // are a marker checked at the end.
  Vyx8u buffer[4] = {7, 7, 7, 7};
  T v[1] = {T(3)};
  // The length is bad here as well, so the expected status also fixes the order of the checks:
  // null pointers before sizes.
  EXPECT_EQ(TypeParam::run(nullptr, 0, buffer), vyxStsNullPointer);
  EXPECT_EQ(TypeParam::run(v, 1, nullptr), vyxStsNullPointer);
  EXPECT_EQ(TypeParam::run(v, 0, buffer), vyxStsBadSize);
  // Each length type gets its own minimum. The 64-bit minimum would not serve the int sorts: its
  // low 32 bits are zero, so narrowing would only repeat the case above.
  EXPECT_EQ(
      TypeParam::run(v, TypeParam::kLong ? std::numeric_limits<int64_t>::min() : INT_MIN, buffer),
      vyxStsBadSize);
  EXPECT_EQ(v[0], T(3));
  EXPECT_TRUE(std::all_of(buffer, buffer + 4, [](Vyx8u b) { return b == 7; }));
}

// A plain TEST uses the suite's name but not the fixture template, so it runs once and not per
// listed type.
TEST(RadixInPlace, FloatOrderOfSpecialValues) {
  // Built from bits to fix the NaNs' signs exactly. The negative one has magnitude bits 0x7FC00000
  // against 0x7F800000 for infinity, so it sorts before -inf.
  const float nan = std::bit_cast<float>(0x7FC00000U), minusNan = std::bit_cast<float>(0xFFC00000U);
  const float inf = INFINITY;
  std::vector<float> v{nan, 1.0f, -0.0f, -inf, 0.0f, minusNan};
  const std::vector<float> up{minusNan, -inf, -0.0f, 0.0f, 1.0f, nan};
  int size = 0;
  ASSERT_EQ(vyxsSortRadixGetBufferSize(6, vyxDataType32f, &size), vyxStsOk);
  std::vector<Vyx8u> buffer(size);
  auto w = v;
  ASSERT_EQ(vyxsSortRadixAscend_32f_I(v.data(), 6, buffer.data()), vyxStsOk);
  // The second sort gets the work buffer as the first left it, so no clearing between calls may be
  // needed.
  ASSERT_EQ(vyxsSortRadixDescend_32f_I(w.data(), 6, buffer.data()), vyxStsOk);
  for (int k = 0; k < 6; ++k) {
    EXPECT_TRUE(sameBits(v[k], up[k])) << k;
    // No two patterns here are equal, so descending is the exact reverse: k = 0 expects up[5], the
    // positive NaN.
    EXPECT_TRUE(sameBits(w[k], up[5 - k])) << k;
  }
}

template <class T, bool Up, auto Sort>
struct Indexed {
  using Value = T;
  static constexpr bool kAscend = Up;
  // Holds the function pointer itself, not a wrapper, so that its exact type remains visible to
  // kLongIndex.
  static constexpr auto run = Sort;
};
template <class S>
class RadixIndex : public testing::Test {};
using IndexSorts = testing::Types<Indexed<Vyx8u, true, vyxsSortRadixIndexAscend_8u>,
                                  Indexed<Vyx8u, false, vyxsSortRadixIndexDescend_8u>,
                                  Indexed<Vyx16u, true, vyxsSortRadixIndexAscend_16u>,
                                  Indexed<Vyx16u, false, vyxsSortRadixIndexDescend_16u>,
                                  Indexed<Vyx16s, true, vyxsSortRadixIndexAscend_16s>,
                                  Indexed<Vyx16s, false, vyxsSortRadixIndexDescend_16s>,
                                  Indexed<Vyx32u, true, vyxsSortRadixIndexAscend_32u>,
                                  Indexed<Vyx32u, false, vyxsSortRadixIndexDescend_32u>,
                                  Indexed<Vyx32s, true, vyxsSortRadixIndexAscend_32s>,
                                  Indexed<Vyx32s, false, vyxsSortRadixIndexDescend_32s>,
                                  Indexed<Vyx32f, true, vyxsSortRadixIndexAscend_32f>,
                                  Indexed<Vyx32f, false, vyxsSortRadixIndexDescend_32f>,
                                  Indexed<Vyx64u, true, vyxsSortRadixIndexAscend_64u>,
                                  Indexed<Vyx64u, false, vyxsSortRadixIndexDescend_64u>,
                                  Indexed<Vyx64s, true, vyxsSortRadixIndexAscend_64s>,
                                  Indexed<Vyx64s, false, vyxsSortRadixIndexDescend_64s>,
                                  Indexed<Vyx64f, true, vyxsSortRadixIndexAscend_64f>,
                                  Indexed<Vyx64f, false, vyxsSortRadixIndexDescend_64f>,
                                  Indexed<Vyx64u, true, vyxsSortRadixIndexAscend_64u_L>,
                                  Indexed<Vyx64u, false, vyxsSortRadixIndexDescend_64u_L>,
                                  Indexed<Vyx64s, true, vyxsSortRadixIndexAscend_64s_L>,
                                  Indexed<Vyx64s, false, vyxsSortRadixIndexDescend_64s_L>>;
TYPED_TEST_SUITE(RadixIndex, IndexSorts);

// Recognises the 64-bit index sorts by their exact signature; any other counts as a 32-bit one. A
// long sort of another key type needs its signature added here, or the tests would pick the wrong
// index type and size query.
template <auto Sort>
constexpr bool kLongIndex =
    std::same_as<decltype(Sort), VyxStatus (*)(const Vyx64u*, Vyx64s, Vyx64s*, VyxLen64, Vyx8u*)> ||
    std::same_as<decltype(Sort), VyxStatus (*)(const Vyx64s*, Vyx64s, Vyx64s*, VyxLen64, Vyx8u*)>;

// Records of a wider layout, read forwards and backwards, at odd strides: the permutation is
// the stable reference order, and the records are left as they were.
TYPED_TEST(RadixIndex, PermutesStridedRecords) {
  using T = typename TypeParam::Value;
  constexpr bool isLong = kLongIndex<TypeParam::run>;
  using Index = std::conditional_t<isLong, Vyx64s, Vyx32s>;
  // Held as a signed int because the strides below negate it; sizeof alone is unsigned and would
  // wrap.
  constexpr int w = sizeof(T);
  std::mt19937_64 rng(9);
  for (int64_t n : {1, 2, 31, 3000}) {
    for (int stride : {w, -w, w + 1, -(w + 3), 12 + w}) {
      SCOPED_TRACE(testing::Message() << "n " << n << " stride " << stride);
      const auto keys = randomValues<T>(n, rng, n > 100);
      // The last record needs only its key, not a full stride. With n = 3, stride -5 and a 2-byte
      // key the span is 2 * 5 + 2 = 12 bytes.
      const int64_t span = (n - 1) * std::abs(stride) + w;
      Fenced<Vyx8u> records(span);
      // With a negative stride the first record lies at the highest address. In that example it
      // starts at byte 10, and the others at 5 and 0, so the last one ends the walk exactly at the
      // start of the block.
      Vyx8u* first = stride > 0 ? records.data() : records.data() + span - w;
      // Copied bytewise because most of these strides leave keys at addresses not aligned for T.
      for (int64_t i = 0; i < n; ++i) std::memcpy(first + i * stride, &keys[i], w);
      // The snapshot covers the gaps between keys too, so a stray write there also shows. The
      // underscore keeps the name from hiding before(), which the comparison below calls.
      const std::vector<Vyx8u> before_(records.data(), records.data() + span);

      std::vector<Index> expected(n);
      std::iota(expected.begin(), expected.end(), Index{0});
      // Stable: equal keys keep their positions' order (std::stable_sort is deprecated in
      // this standard library's temporary buffer).
      std::sort(expected.begin(), expected.end(), [&](Index a, Index b) {
        const bool less = TypeParam::kAscend ? before(keys[a], keys[b]) : before(keys[b], keys[a]);
        const bool more = TypeParam::kAscend ? before(keys[b], keys[a]) : before(keys[a], keys[b]);
        // Positions decide only when neither key goes first. Without the test of more, a pair in
        // the wrong key order but with a < b would also count as ordered, and the comparison would
        // contradict itself.
        return less || (!more && a < b);
      });
      Fenced<Vyx8u> buffer(reportedSize<isLong>(n, kType<T>, true));
      Fenced<Index> index(n);
      ASSERT_EQ(
          TypeParam::run(reinterpret_cast<const T*>(first), stride, index.data(), n, buffer.data()),
          vyxStsOk);
      for (int64_t k = 0; k < n; ++k) ASSERT_EQ(index[k], expected[k]) << k;
      EXPECT_TRUE(std::equal(before_.begin(), before_.end(), records.data()));
    }
  }
}

TYPED_TEST(RadixIndex, RefusesBadArguments) {
  using T = typename TypeParam::Value;
  constexpr bool isLong = kLongIndex<TypeParam::run>;
  using Index = std::conditional_t<isLong, Vyx64s, Vyx32s>;
  constexpr int w = sizeof(T);
  T keys[2] = {T(1), T(0)};
  // No valid position is negative, so -5 shows whether a refused call stored an index.
  Index index[2] = {-5, -5};
  Vyx8u buffer[4] = {7, 7, 7, 7};
  EXPECT_EQ(TypeParam::run(nullptr, w, index, 0, buffer), vyxStsNullPointer);
  EXPECT_EQ(TypeParam::run(keys, w, nullptr, 2, buffer), vyxStsNullPointer);
  EXPECT_EQ(TypeParam::run(keys, w, index, 2, nullptr), vyxStsNullPointer);
  EXPECT_EQ(TypeParam::run(keys, w, index, 0, buffer), vyxStsBadSize);
  // INT_MIN fits both length types, so one call serves the plain and the long sorts.
  EXPECT_EQ(TypeParam::run(keys, w, index, INT_MIN, buffer), vyxStsBadSize);
  // Strides shorter than the key in either direction would make records overlap: for 8-byte keys
  // these are 0, 7 and -7. For 1-byte keys all three are 0.
  for (int stride : {0, w - 1, 1 - w})
    EXPECT_EQ(TypeParam::run(keys, stride, index, 2, buffer), vyxStsBadSize) << stride;
  EXPECT_EQ(index[0], -5);
  EXPECT_TRUE(std::all_of(buffer, buffer + 4, [](Vyx8u b) { return b == 7; }));
}

TEST(RadixIndex, TiesKeepTheirOrderInBothDirections) {
  const Vyx16s keys[] = {5, -3, 5, 0};
  int size = 0;
  ASSERT_EQ(vyxsSortRadixIndexGetBufferSize(4, vyxDataType16s, &size), vyxStsOk);
  std::vector<Vyx8u> buffer(size);
  Vyx32s index[4];
  ASSERT_EQ(vyxsSortRadixIndexAscend_16s(keys, 2, index, 4, buffer.data()), vyxStsOk);
  EXPECT_EQ(std::vector<Vyx32s>(index, index + 4), (std::vector<Vyx32s>{1, 3, 0, 2}));
  ASSERT_EQ(vyxsSortRadixIndexDescend_16s(keys, 2, index, 4, buffer.data()), vyxStsOk);
  // Not the reverse of the ascending result, which would be 2, 0, 3, 1: the two fives at positions
  // 0 and 2 stay in that order.
  EXPECT_EQ(std::vector<Vyx32s>(index, index + 4), (std::vector<Vyx32s>{0, 2, 3, 1}));
}

// The reported sizes, exact, and what happens when they do not fit.
TEST(RadixBufferSize, ReportsTheFootprints) {
  // A size of 0 differs from -1: for an unsupported type the query does store a zero, while for a
  // bad or overflowing length it leaves the result alone.
  struct Case {
    bool indices, isLong;
    int64_t len;
    VyxsDataType type;
    VyxStatus status;
    int64_t size;  // -1: nothing stored
  };
  const auto unsupported = vyxStsDataTypeUnsupported;
  // The limits are tested on both sides. For 64-bit keys in place the size is 8 * len + 82304: len
  // 268425167 gives 2147483640, within INT_MAX, and one more key gives 2147483648, one too many.
  // In the long form, 2^60 - 10288 keys come to exactly 2^63, one past the largest 64-bit value. A
  // zero length with an unsupported type expects vyxStsBadSize, so length is judged before type.
  const Case cases[] = {
      {false, false, 1, vyxDataType8u, vyxStsOk, 1025},
      {false, false, 1, vyxDataType16s, vyxStsOk, 2114},
      {false, false, 1, vyxDataType32f, vyxStsOk, 20580},
      {false, false, 1, vyxDataType64s, vyxStsOk, 82312},
      {false, false, 1, vyxDataType64f, vyxStsOk, 41160},
      {false, false, 1, vyxDataType32fc, unsupported, 0},
      {false, false, 1, static_cast<VyxsDataType>(3), unsupported, 0},
      {false, false, 0, vyxDataType32fc, vyxStsBadSize, -1},
      {false, false, INT_MIN, vyxDataType8u, vyxStsBadSize, -1},
      {false, false, (INT_MAX - 82304) / 8, vyxDataType64u, vyxStsOk,
       (INT_MAX - 82304) / 8 * 8 + 82304},
      {false, false, (INT_MAX - 82304) / 8 + 1, vyxDataType64u, vyxStsBadSize, -1},
      {false, false, INT_MAX, vyxDataType8u, vyxStsBadSize, -1},
      {false, true, 10, vyxDataType32f, vyxStsOk, 41192},
      {false, true, 10, vyxDataType64f, vyxStsOk, 82384},
      {false, true, 10, vyxDataType32u, unsupported, 0},
      {false, true, int64_t{1} << 61, vyxDataType64u, vyxStsSizeOverflow, -1},
      {false, true, (int64_t{1} << 60) - 10288, vyxDataType64u, vyxStsSizeOverflow, -1},
      {false, true, INT64_MAX, vyxDataType32s, vyxStsSizeOverflow, -1},
      {false, true, int64_t{1} << 40, vyxDataType32s, vyxStsOk, (int64_t{1} << 42) + 41152},
      {true, false, 1, vyxDataType8u, vyxStsOk, 1060},
      {true, false, 1, vyxDataType16u, vyxStsOk, 2116},
      {true, false, 1, vyxDataType32s, vyxStsOk, 20580},
      {true, false, 1, vyxDataType64f, vyxStsOk, 41156},
      {true, false, 1, vyxDataType32fc, unsupported, 0},
      {true, false, INT_MAX / 4, vyxDataType8u, vyxStsBadSize, -1},
      {true, false, INT_MAX, vyxDataType64s, vyxStsBadSize, -1},
      {true, true, 10, vyxDataType64s, vyxStsOk, 82384},
      {true, true, 10, vyxDataType64f, unsupported, 0},
      {true, true, int64_t{1} << 61, vyxDataType64s, vyxStsSizeOverflow, -1},
      {true, true, (int64_t{1} << 60) - 10288, vyxDataType64s, vyxStsSizeOverflow, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.indices << c.isLong << " len " << c.len << " type " << c.type);
    // Wide enough for either query's result, so both branches share the final comparison.
    int64_t stored = -1;
    if (c.isLong) {
      VyxLen64 size = -1;
      EXPECT_EQ((c.indices ? vyxsSortRadixIndexGetBufferSize_L : vyxsSortRadixGetBufferSize_L)(
                    c.len, c.type, &size),
                c.status);
      stored = size;
    } else {
      // Preset to -1, which no query reports, so an untouched result can be told from a stored
      // one.
      int size = -1;
      EXPECT_EQ((c.indices ? vyxsSortRadixIndexGetBufferSize : vyxsSortRadixGetBufferSize)(
                    static_cast<int>(c.len), c.type, &size),
                c.status);
      stored = size;
    }
    EXPECT_EQ(stored, c.size);
  }
  // Length and type are valid in these four calls, so only the null result pointer can cause the
  // refusal.
  EXPECT_EQ(vyxsSortRadixGetBufferSize(1, vyxDataType8u, nullptr), vyxStsNullPointer);
  EXPECT_EQ(vyxsSortRadixGetBufferSize_L(1, vyxDataType32f, nullptr), vyxStsNullPointer);
  EXPECT_EQ(vyxsSortRadixIndexGetBufferSize(1, vyxDataType8u, nullptr), vyxStsNullPointer);
  EXPECT_EQ(vyxsSortRadixIndexGetBufferSize_L(1, vyxDataType64s, nullptr), vyxStsNullPointer);
}

}  // namespace
