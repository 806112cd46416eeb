// Extremes: integer results exact, float schedules bit for bit at every alignment (ties and
// NaN included), index searches equal to a sequential scan, element-wise extremes and orders.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "stats/stats_support.h"
#include "support/fp_environment.h"
#include "support/inputs.h"
#include "vyxs.h"

namespace {

using vyx::test::Fenced;
using vyx::test::Placed;
using vyx::test::sameBits;
using vyx::test::underCallersFlushing;

// Names for the flag that the reference functions take as largest.
constexpr bool kMax = true, kMin = false;

template <class T>
T stepOf(bool largest, T r, T x) {
  // The running value stays only where it is strictly better. On a tie, or with a NaN on either
  // side, the new value is taken: -0 then +0 gives +0, NaN then 1 gives 1, and 1 then NaN gives
  // NaN. The order of steps therefore shows in the result.
  return (largest ? r > x : r < x) ? r : x;
}
template <class T>
T magnitudeOf(T x) {
  // Clears the sign bit, of a zero and a NaN as well, so magnitudes carry no sign into the
  // comparisons.
  return std::fabs(x);
}

template <class T>
T treeOf(bool largest, std::vector<T> r) {
  // The upper lane is the second operand and so wins ties and NaN comparisons. As with any halving
  // fold, the lane count must be a power of two.
  for (std::size_t half = r.size() / 2; half >= 1; half /= 2)
    for (std::size_t j = 0; j < half; ++j) r[j] = stepOf(largest, r[j], r[j + half]);
  return r[0];
}

// Two accumulators of eight lanes, whose schedule depends on the address of p: a padded head up to
// a 32-byte boundary, rounds of 16, one possible vector of 8, then a padded rest. len must be at
// least 1, since the lanes start from p[0].
float e8Reference(bool largest, const float* p, std::int64_t len) {
  // The padding is the worst value for the search, so it does not displace a better number; it
  // does displace a NaN, which loses to any second operand.
  const float fill = largest ? -INFINITY : INFINITY;
  std::vector<float> a(8, p[0]), b(8, p[0]);
  const auto offset = reinterpret_cast<std::uintptr_t>(p) % 32;
  std::int64_t h = 0;
  // The head is taken only if it fits: at offset 4 it is 7 elements, so a length of 3 skips it and
  // is handled by the padded rest.
  if (offset != 0 && (32 - offset) / 4 <= static_cast<std::uintptr_t>(len)) {
    h = static_cast<std::int64_t>((32 - offset) / 4);
    for (int j = 0; j < 8; ++j) a[j] = stepOf(largest, a[j], j < h ? p[j] : fill);
  }
  std::int64_t i = h;
  for (; len - i >= 16; i += 16)
    for (int j = 0; j < 8; ++j)
      a[j] = stepOf(largest, a[j], p[i + j]), b[j] = stepOf(largest, b[j], p[i + 8 + j]);
  std::vector<float> r(8);
  // The second accumulator wins ties. Where no round of 16 ran it still holds p[0] in every lane,
  // which then overrides a NaN or an equal zero from the head.
  for (int j = 0; j < 8; ++j) r[j] = stepOf(largest, a[j], b[j]);
  if (len - i >= 8) {
    for (int j = 0; j < 8; ++j) r[j] = stepOf(largest, r[j], p[i + j]);
    i += 8;
  }
  if (i < len)
    for (int j = 0; j < 8; ++j) r[j] = stepOf(largest, r[j], i + j < len ? p[i + j] : fill);
  // The fill is the result only where it is an element; else the first NaN.
  const float result = treeOf(largest, r);
  // A NaN result differs from the fill and is returned as it stands. Past this line some element
  // is a NaN: with numbers alone the result is at least as good as p[0], so it could equal the
  // fill only if the fill were an element.
  if (result != fill || std::find(p, p + len, fill) != p + len) return result;
  return *std::find_if(p, p + len, [](float x) { return std::isnan(x); });
}

// Magnitudes in W lanes, with p[0]'s in each lane at the start. From 8 * W elements on, a head
// aligns the address and rounds take four vectors; shorter inputs go by plain vectors and do not
// look at the address.
template <class T, int W>
T magnitudeReference(bool largest, const T* p, std::int64_t len) {
  std::vector<T> r(W, magnitudeOf(p[0]));
  auto run = [&](std::int64_t at, std::int64_t count) {
    // Lanes past count keep a copy of the current r, so stepping r onto them changes nothing, and
    // a partial vector needs no padding value.
    std::vector<T> x = r;
    for (std::int64_t j = 0; j < count; ++j) x[j] = magnitudeOf(p[at + j]);
    return x;
  };
  auto into = [&](std::vector<T>& acc, const std::vector<T>& x) {
    for (int j = 0; j < W; ++j) acc[j] = stepOf(largest, acc[j], x[j]);
  };
  std::int64_t i = 0;
  if (len >= 8 * W) {
    const auto offset = reinterpret_cast<std::uintptr_t>(p) % 32;
    if (offset) {
      // The head is shorter than one vector: a float source at offset 28 has a single element in
      // it.
      i = static_cast<std::int64_t>((32 - offset) / sizeof(T));
      into(r, run(0, i));
    }
    for (; len - i >= 4 * W; i += 4 * W) {
      // Within a pair the later vector is the running operand and the earlier one the new value,
      // so the earlier one wins ties. Swapping them would change which NaN or number comes
      // through.
      std::vector<T> pa = run(i + W, W), qa = run(i + 3 * W, W);
      into(pa, run(i, W));
      into(r, pa);
      into(qa, run(i + 2 * W, W));
      into(r, qa);
    }
  } else {
    // Whole vectors in index order; a single leftover vector and the partial one are picked up by
    // the two lines after this branch.
    for (; len >= 2 * W && len - i >= 2 * W; i += 2 * W) into(r, run(i, W)), into(r, run(i + W, W));
  }
  for (; len - i >= W; i += W) into(r, run(i, W));
  if (i < len) into(r, run(i, len - i));
  return treeOf(largest, r);
}

// Two lanes, both started from p[0], with the layout chosen by the address modulo 16.
double d2Reference(bool largest, const double* p, std::int64_t len) {
  double r0 = p[0], r1 = p[0];
  // An address 8 past a 16-byte boundary skips p[0], which both lanes already hold. A single
  // element then has nothing left to step, and the result is p[0].
  std::int64_t i = reinterpret_cast<std::uintptr_t>(p) % 16 >= 8 ? 1 : 0;
  if (len - i >= 8) {
    double a[4][2];
    // The four accumulators begin from the current lanes rather than from a neutral value, so p[0]
    // takes part in each.
    for (auto& x : a) x[0] = r0, x[1] = r1;
    for (; len - i >= 8; i += 8)
      for (int k = 0; k < 4; ++k)
        a[k][0] = stepOf(largest, a[k][0], p[i + 2 * k]),
        a[k][1] = stepOf(largest, a[k][1], p[i + 2 * k + 1]);
    // The accumulators join as 0 with 1 and 2 with 3, then the two results, lane by lane; the
    // later one wins ties.
    r0 = stepOf(largest, stepOf(largest, a[0][0], a[1][0]), stepOf(largest, a[2][0], a[3][0]));
    r1 = stepOf(largest, stepOf(largest, a[0][1], a[1][1]), stepOf(largest, a[2][1], a[3][1]));
  }
  while (len - i >= 2) r0 = stepOf(largest, r0, p[i]), r1 = stepOf(largest, r1, p[i + 1]), i += 2;
  // An odd last element goes into lane 0, which is also the second operand of the final step and
  // so wins ties against lane 1.
  if (i < len) r0 = stepOf(largest, r0, p[i]);
  return stepOf(largest, r1, r0);
}

// MinMax_64f's schedule: pairs while four remain, the rest into lane 0.
double pairReference(bool largest, const double* p, std::int64_t len) {
  // One accumulator of two lanes, where d2Reference has four: the same input can give another NaN
  // or zero, so the two references are not interchangeable. The address plays no part here.
  double r[2] = {p[0], p[0]};
  std::int64_t i = 0;
  for (; len - i >= 4; i += 4)
    for (int j = 0; j < 4; ++j) r[j % 2] = stepOf(largest, r[j % 2], p[i + j]);
  for (; i < len; ++i) r[0] = stepOf(largest, r[0], p[i]);
  return stepOf(largest, r[1], r[0]);
}

template <class T>
std::vector<T> mixedValues(std::int64_t len, std::uint64_t seed, bool withNaN) {
  std::mt19937_64 random(seed);
  std::vector<T> v(len);
  // The two NaNs stand last, so that drawing from the first four leaves them out.
  const T specials[] = {T(0),
                        -T(0),
                        std::numeric_limits<T>::infinity(),
                        -std::numeric_limits<T>::infinity(),
                        std::numeric_limits<T>::quiet_NaN(),
                        -std::numeric_limits<T>::quiet_NaN()};
  for (auto& x : v) {
    // One draw serves both choices: its remainders pick the kind and the small number, its bits
    // from 8 up the special value. About one value in five is special, the others are integers
    // from -3 to 3.
    const auto r = random();
    if (r % 5 == 0)
      x = specials[(r >> 8) % (withNaN ? 6 : 4)];
    else
      x = static_cast<T>(static_cast<int>(r % 7) - 3);  // many ties
  }
  return v;
}

// The lengths surround the switch points of the schedules, among them 8, 16, 32 and 64; 64 floats
// or 32 doubles are where the magnitude searches begin to align.
const std::int64_t kLengths[] = {1,  2,  3,  7,  8,  9,  15,  16,  17,  23,  24,   31,
                                 32, 33, 40, 63, 64, 65, 127, 128, 129, 200, 4099, 9000};

// The float searches of one type, with their schedules' references.
template <class T>
struct Searches {
  using Search = VyxStatus (*)(const T*, int, T*);
  using LongSearch = VyxStatus (*)(const T*, VyxLen64, T*);
  using Reference = T (*)(bool largest, const T*, std::int64_t);
  // The searches for magnitudes have no reference stored here, because magnitudeReference serves
  // both types as a template.
  Search max, min, maxAbs, minAbs;
  VyxStatus (*minMax)(const T*, int, T*, T*);
  LongSearch maxLong, minAbsLong;
  Reference value, pair;  // Max and Min; MinMax
};
// Empty for other types: only the two specializations below fill in the pointers, by position, so
// their order must follow the members'.
template <class T>
constexpr Searches<T> kSearches{};
// MinMax_32f gives what Min_32f and Max_32f give.
template <>
constexpr Searches<float> kSearches<float>{vyxsMax_32f,      vyxsMin_32f,    vyxsMaxAbs_32f,
                                           vyxsMinAbs_32f,   vyxsMinMax_32f, vyxsMax_32f_L,
                                           vyxsMinAbs_32f_L, e8Reference,    e8Reference};
template <>
constexpr Searches<double> kSearches<double>{vyxsMax_64f,      vyxsMin_64f,    vyxsMaxAbs_64f,
                                             vyxsMinAbs_64f,   vyxsMinMax_64f, vyxsMax_64f_L,
                                             vyxsMinAbs_64f_L, d2Reference,    pairReference};
// The lanes of the magnitude searches: a 32-byte vector.
template <class T>
constexpr int kMagnitudeLanes = 32 / sizeof(T);

// Every float search of src[0, len) of one type, by its schedule.
template <class T>
void expectSchedules(const T* src, std::int64_t len, const std::string& what,
                     bool flushing = false) {
  // Takes the searches from the table, so one body checks both types. The references look at the
  // address of src, so the same pointer must go to them and to the searches.
  const Searches<T>& searches = kSearches<T>;
  constexpr int W = kMagnitudeLanes<T>;
  const int n = static_cast<int>(len);
  T mx = 0, mn = 0, ma = 0, mi = 0, lo = 0, hi = 0;
  // Only the call itself runs inside the caller's flushing mode; the references below are computed
  // outside it.
  ASSERT_EQ(underCallersFlushing(flushing, [&] { return searches.max(src, n, &mx); }), vyxStsOk);
  ASSERT_EQ(underCallersFlushing(flushing, [&] { return searches.min(src, n, &mn); }), vyxStsOk);
  ASSERT_EQ(underCallersFlushing(flushing, [&] { return searches.maxAbs(src, n, &ma); }), vyxStsOk);
  ASSERT_EQ(underCallersFlushing(flushing, [&] { return searches.minAbs(src, n, &mi); }), vyxStsOk);
  ASSERT_EQ(underCallersFlushing(flushing, [&] { return searches.minMax(src, n, &lo, &hi); }),
            vyxStsOk);
  EXPECT_TRUE(sameBits(mx, searches.value(kMax, src, len))) << what;
  EXPECT_TRUE(sameBits(mn, searches.value(kMin, src, len))) << what;
  // The combined search is checked against its own reference, which for doubles follows another
  // schedule than the single searches.
  EXPECT_TRUE(sameBits(lo, searches.pair(kMin, src, len))) << what;
  EXPECT_TRUE(sameBits(hi, searches.pair(kMax, src, len))) << what;
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // argument.
  EXPECT_TRUE(sameBits(ma, (magnitudeReference<T, W>(kMax, src, len)))) << what;
  EXPECT_TRUE(sameBits(mi, (magnitudeReference<T, W>(kMin, src, len)))) << what;
}

template <class T>
void expectSchedulesAtEveryAlignment(std::uint64_t seedStep, bool flushing) {
  const Searches<T>& searches = kSearches<T>;
  // The starts advance by one element through 32 bytes, eight for float and four for double, so
  // each possible head length comes up.
  for (const std::int64_t len : kLengths)
    for (std::size_t offset = 0; offset < 32; offset += sizeof(T))
      for (bool withNaN : {false, true}) {
        // The seed depends on length and offset but not on withNaN, and a failure names both, so
        // its data can be made again.
        auto values = mixedValues<T>(len, len * seedStep + offset, withNaN);
        if (flushing)
          for (T& x : values) x = vyx::test::denormalOf(x);
        const Placed<T> src(len, offset);
        std::copy(values.begin(), values.end(), src.data());
        const std::string what = std::to_string(len) + " at " + std::to_string(offset);
        expectSchedules(src.data(), len, what, flushing);
        // The 64-bit count forms step one chunk's result onto pSrc[0]: the same result where
        // no NaN can be the second operand.
        if (!withNaN) {
          T mx = 0, mi = 0;
          ASSERT_EQ(underCallersFlushing(flushing,
                                         [&] { return searches.maxLong(src.data(), len, &mx); }),
                    vyxStsOk);
          ASSERT_EQ(underCallersFlushing(flushing,
                                         [&] { return searches.minAbsLong(src.data(), len, &mi); }),
                    vyxStsOk);
          EXPECT_TRUE(sameBits(mx, searches.value(kMax, src.data(), len))) << what;
          EXPECT_TRUE(
              sameBits(mi, (magnitudeReference<T, kMagnitudeLanes<T>>(kMin, src.data(), len))))
              << what;
        }
      }
}

// Again over denormals under the caller's flush-to-zero and denormals-are-zero, which change no
// extreme.
TEST(Extreme, FloatSchedulesAtEveryAlignment) {
  // The first pass uses the values as drawn, the second maps them through denormalOf and runs the
  // searches in the flushing mode.
  for (bool flushing : {false, true}) expectSchedulesAtEveryAlignment<float>(7, flushing);
}
TEST(Extreme, DoubleSchedulesAtEveryAlignment) {
  for (bool flushing : {false, true}) expectSchedulesAtEveryAlignment<double>(11, flushing);
}

// Long enough for the searches to look first in any order, the cases where only the schedule
// decides: a single NaN of either sign at every position, and extremes that are zeros, with
// both zeros or one of them.
TEST(Extreme, SchedulesDecideNaNsAndZeros) {
  // With at least 64 elements both types are in the aligned branch of the magnitude schedule.
  for (const std::int64_t len : {64, 97, 200}) {
    const auto f = mixedValues<float>(len, 3 * len, false);
    const auto g = mixedValues<double>(len, 5 * len, false);
    // Starts 4 and 8 bytes past the boundary, so that there is a head: 7 floats, or 3 doubles in
    // the magnitude schedule.
    const Placed<float> x(len, 4);
    const Placed<double> d(len, 8);
    for (std::int64_t at = 0; at < len; ++at) {
      // The plain values are restored on each pass, so just one NaN is present at a time.
      std::copy(f.begin(), f.end(), x.data());
      std::copy(g.begin(), g.end(), d.data());
      // The sign alternates with the position, so a result with the wrong sign of NaN would be
      // noticed in the value searches.
      x[at] = at % 2 ? -NAN : NAN;
      d[at] = at % 2 ? -NAN : NAN;
      expectSchedules(x.data(), len, "one NaN");
      expectSchedules(d.data(), len, "one NaN");
    }
    // Zeros and values of one sign; with both zeros, one, or the other.
    std::mt19937_64 random(static_cast<std::uint64_t>(len));
    // Beside positive numbers the zeros are the minimum, beside negative ones the maximum, and for
    // the smallest magnitude they decide in both cases.
    for (const double sign : {1.0, -1.0})
      for (const int zeros : {3, 1, 2}) {
        for (std::int64_t i = 0; i < len; ++i) {
          const auto r = random();
          // Here 3 mixes the two zeros at random, 1 gives only +0 and 2 only -0.
          const double zero = zeros == 3 ? (r & 1 ? 0.0 : -0.0) : zeros == 1 ? 0.0 : -0.0;
          // About two values in three are zeros; the others have magnitudes from 1 to 4 and the
          // chosen sign.
          const double v = r % 3 ? zero : sign * static_cast<double>(1 + (r >> 8) % 4);
          x[i] = static_cast<float>(v);
          d[i] = v;
        }
        const char* what = sign > 0 ? "zeros and positives" : "zeros and negatives";
        expectSchedules(x.data(), len, what);
        expectSchedules(d.data(), len, what);
      }
  }
}

// Where every lane of the schedule ends on a NaN, its padding's infinity would come out; the
// result is the first NaN instead: always one of the elements, of one element that element.
TEST(Extreme, FloatResultIsAlwaysAnElement) {
  for (const std::int64_t len : {1, 2, 3, 7, 9, 17, 33})
    for (std::size_t offset = 0; offset < 32; offset += 4) {
      const Placed<float> x(len, offset);
      // The index is added to the bits of a quiet NaN, so no two elements are alike and a result
      // can be traced to one of them.
      for (std::int64_t i = 0; i < len; ++i)
        x[i] = std::bit_cast<float>(0x7FC00000u + static_cast<std::uint32_t>(i));
      const std::string what = std::to_string(len) + " NaNs at " + std::to_string(offset);
      float mx = 0, mn = 0, lo = 0, hi = 0;
      ASSERT_EQ(vyxsMax_32f(x.data(), static_cast<int>(len), &mx), vyxStsOk);
      ASSERT_EQ(vyxsMin_32f(x.data(), static_cast<int>(len), &mn), vyxStsOk);
      ASSERT_EQ(vyxsMinMax_32f(x.data(), static_cast<int>(len), &lo, &hi), vyxStsOk);
      expectSchedules(x.data(), len, what);
      // Compared by bits, since a NaN does not equal itself and an ordinary search would not find
      // it.
      for (const float r : {mx, mn, lo, hi})
        EXPECT_TRUE(std::any_of(x.data(), x.data() + len, [r](float e) { return sameBits(r, e); }))
            << what;
      // Lanes of numbers, each overtaken by a NaN before the padding reaches it.
      for (std::int64_t i = 0; i < len / 2; ++i) x[i] = static_cast<float>(i);
      expectSchedules(x.data(), len, what + ", numbers first");
      ASSERT_EQ(vyxsMax_32f(x.data(), static_cast<int>(len), &mx), vyxStsOk);
      // No element is infinite, so -INFINITY could only come from the padding.
      EXPECT_NE(mx, -INFINITY) << what;
    }
}

// The 64-bit count forms step each chunk's extreme onto pSrc[0]: where a NaN has overtaken the
// lane of pSrc[0] in the chunk, pSrc[0] comes back.
TEST(Extreme, LongFormsStepTheChunksOntoTheFirstElement) {
  const Placed<double> x(210, 0);
  for (std::int64_t i = 0; i < 210; ++i) x[i] = 0;
  x[0] = DBL_MAX;
  double lo = 7, hi = 7, wideLo = 7, wideHi = 7;
  for (const bool withNaNs : {false, true}) {
    // In pairReference's schedule, 205 falls in lane 1 and 208, the first of the two leftovers, in
    // lane 0. Each lane holds DBL_MAX until its NaN arrives, and the zero that follows replaces
    // the NaN: 207 in lane 1, 209 in lane 0. So the maximum comes out as 0.
    if (withNaNs) x[205] = -NAN, x[208] = NAN;
    ASSERT_EQ(vyxsMinMax_64f(x.data(), 210, &lo, &hi), vyxStsOk);
    // Stepping the 0 of that chunk onto x[0] brings DBL_MAX back, so the two forms differ only
    // where the NaNs are present.
    ASSERT_EQ(vyxsMinMax_64f_L(x.data(), 210, &wideLo, &wideHi), vyxStsOk);
    EXPECT_TRUE(sameBits(hi, withNaNs ? 0.0 : DBL_MAX)) << hi;
    EXPECT_TRUE(sameBits(wideHi, DBL_MAX)) << wideHi;
    EXPECT_TRUE(sameBits(lo, 0.0) && sameBits(wideLo, 0.0)) << lo << " " << wideLo;
  }
}

TEST(Extreme, ZerosAndInfinitiesFollowTheSchedule) {
  const float zeros[2] = {-0.0f, 0.0f};
  float r = 1;
  // The lanes start from -0 and +0 reaches only lane 1. A later merge or fold steps that lane onto
  // another that still holds -0, and the tie goes to -0.
  ASSERT_EQ(vyxsMax_32f(zeros, 2, &r), vyxStsOk);
  EXPECT_TRUE(std::signbit(r));
  alignas(16) double dz[3] = {-0.0, 0.0, 0.0};
  double d = 1;
  // At a 16-byte boundary lane 0 ends with -0 and lane 1 with +0; the last step takes lane 0 on a
  // tie, hence -0.
  ASSERT_EQ(vyxsMax_64f(dz, 2, &d), vyxStsOk);
  EXPECT_TRUE(std::signbit(d));
  // Now -0 and +0 start 8 bytes past the boundary. The first element only seeds the lanes and +0
  // goes into lane 0, so the same two values give +0 this time.
  dz[1] = -0.0;
  ASSERT_EQ(vyxsMax_64f(dz + 1, 2, &d), vyxStsOk);
  EXPECT_FALSE(std::signbit(d));
  // Here the padding value is a real element, so it must be returned and not be taken for padding.
  const Fenced<float> inf(37);
  for (int i = 0; i < 37; ++i) inf[i] = -INFINITY;
  ASSERT_EQ(vyxsMax_32f(inf.data(), 37, &r), vyxStsOk);
  EXPECT_EQ(r, -INFINITY);
  // The magnitude of a NaN is that NaN with its sign cleared.
  const float nan[1] = {-NAN};
  ASSERT_EQ(vyxsMaxAbs_32f(nan, 1, &r), vyxStsOk);
  EXPECT_TRUE(std::isnan(r) && !std::signbit(r));
}

TEST(Extreme, IntegersAreExact) {
  for (const std::int64_t len : kLengths) {
    const auto v16 = vyx::test::seededValues<Vyx16s>(len, 3 + len);
    const auto v32 = vyx::test::seededValues<Vyx32s>(len, 5 + len);
    const auto u8 = vyx::test::seededValues<Vyx8u>(len, 7 + len);
    const auto u16 = vyx::test::seededValues<Vyx16u>(len, 9 + len);
    const auto u32 = vyx::test::seededValues<Vyx32u>(len, 11 + len);
    Fenced<Vyx16s> a(len);
    Fenced<Vyx32s> b(len);
    vyx::test::fill(a, v16);
    vyx::test::fill(b, v32);
    Vyx16s s16 = 0, t16 = 0;
    Vyx32s s32 = 0, t32 = 0;
    ASSERT_EQ(vyxsMax_16s(a.data(), len, &s16), vyxStsOk);
    EXPECT_EQ(s16, *std::max_element(v16.begin(), v16.end()));
    ASSERT_EQ(vyxsMin_32s(b.data(), len, &s32), vyxStsOk);
    EXPECT_EQ(s32, *std::min_element(v32.begin(), v32.end()));
    ASSERT_EQ(vyxsMin_16s(a.data(), len, &s16), vyxStsOk);
    EXPECT_EQ(s16, *std::min_element(v16.begin(), v16.end()));
    ASSERT_EQ(vyxsMax_32s(b.data(), len, &s32), vyxStsOk);
    EXPECT_EQ(s32, *std::max_element(v32.begin(), v32.end()));
    auto mag = [](auto x) {
      using T = decltype(x);
      // Widened to 64 bits first, because the magnitude of the lowest 32-bit value does not exist
      // in its own type. The result is then capped: 32768 becomes 32767.
      const std::int64_t m = std::abs(static_cast<std::int64_t>(x));
      return static_cast<T>(std::min<std::int64_t>(m, std::numeric_limits<T>::max()));
    };
    std::int64_t most = 0, least = INT64_MAX;
    for (auto x : v16)
      most = std::max<std::int64_t>(most, mag(x)), least = std::min<std::int64_t>(least, mag(x));
    ASSERT_EQ(vyxsMaxAbs_16s(a.data(), len, &s16), vyxStsOk);
    ASSERT_EQ(vyxsMinAbs_16s(a.data(), len, &t16), vyxStsOk);
    EXPECT_EQ(s16, most);
    EXPECT_EQ(t16, least);
    // Both running values start over before the 32-bit pass; what the 16-bit data left in them
    // would otherwise count as elements.
    most = 0, least = INT64_MAX;
    for (auto x : v32)
      most = std::max<std::int64_t>(most, mag(x)), least = std::min<std::int64_t>(least, mag(x));
    ASSERT_EQ(vyxsMaxAbs_32s(b.data(), len, &s32), vyxStsOk);
    ASSERT_EQ(vyxsMinAbs_32s(b.data(), len, &t32), vyxStsOk);
    EXPECT_EQ(s32, most);
    EXPECT_EQ(t32, least);
    Vyx8u l8 = 0, h8 = 0;
    Vyx16u l16 = 0, h16 = 0;
    Vyx32u l32 = 0, h32 = 0;
    ASSERT_EQ(vyxsMinMax_8u(u8.data(), len, &l8, &h8), vyxStsOk);
    ASSERT_EQ(vyxsMinMax_16u(u16.data(), len, &l16, &h16), vyxStsOk);
    ASSERT_EQ(vyxsMinMax_32u(u32.data(), len, &l32, &h32), vyxStsOk);
    EXPECT_EQ(l8, *std::min_element(u8.begin(), u8.end()));
    EXPECT_EQ(h8, *std::max_element(u8.begin(), u8.end()));
    EXPECT_EQ(h16, *std::max_element(u16.begin(), u16.end()));
    EXPECT_EQ(l32, *std::min_element(u32.begin(), u32.end()));
    ASSERT_EQ(vyxsMinMax_16s(a.data(), len, &s16, &t16), vyxStsOk);
    EXPECT_EQ(t16, *std::max_element(v16.begin(), v16.end()));
    ASSERT_EQ(vyxsMinMax_32s(b.data(), len, &s32, &t32), vyxStsOk);
    EXPECT_EQ(s32, *std::min_element(v32.begin(), v32.end()));
  }
  // The capped magnitude still takes part: -32768 loses to 5, but alone it gives 32767.
  const Vyx16s low[2] = {-32768, 5};
  Vyx16s r = 0;
  ASSERT_EQ(vyxsMinAbs_16s(low, 2, &r), vyxStsOk);
  EXPECT_EQ(r, 5);
  ASSERT_EQ(vyxsMinAbs_16s(low, 1, &r), vyxStsOk);
  EXPECT_EQ(r, 32767);
}

TEST(Extreme, ChecksPointersThenLength) {
  float r = 3, s = 4;
  const float src[1] = {1};
  // The length is wrong as well, and the null pointer is what gets reported.
  EXPECT_EQ(vyxsMax_32f(nullptr, 0, &r), vyxStsNullPointer);
  EXPECT_EQ(vyxsMinMax_32f(src, 1, &r, nullptr), vyxStsNullPointer);
  EXPECT_EQ(vyxsMinMax_32f(src, 0, &r, &s), vyxStsBadSize);
  EXPECT_EQ(vyxsMax_32f_L(src, -5, &r), vyxStsBadSize);
  // The rejected calls left the starting values 3 and 4 alone.
  EXPECT_EQ(r, 3);
  EXPECT_EQ(s, 4);
}

// ---- Index searches: a sequential scan ----

template <class K, class T, class Key>
std::pair<K, std::int64_t> scanReference(bool largest, const T* p, std::int64_t len, K seed,
                                         std::int64_t from, Key key) {
  // The scan starts from seed at position 0. A caller whose seed is the key of p[0] passes from =
  // 1; one with an artificial seed passes 0 so that p[0] is compared too.
  K best = seed;
  std::int64_t at = 0;
  for (std::int64_t i = from; i < len; ++i) {
    const K k = key(p[i]);
    // Strict comparison keeps the first of equal elements. A NaN never replaces the best value,
    // and a NaN seed is never replaced, so a leading NaN stays with index 0.
    if (largest ? k > best : k < best) best = k, at = i;
  }
  return {best, at};
}

template <class T>
void checkFloatIndices(std::int64_t len, std::size_t offset, std::uint64_t seed, bool flushing) {
  // NaNs are always mixed in here, because the scan gives a definite answer for them.
  auto values = mixedValues<T>(len, seed, true);
  if (flushing)
    for (T& x : values) x = vyx::test::denormalOf(x);
  const Placed<T> src(len, offset);
  std::copy(values.begin(), values.end(), src.data());
  // Looser than a bit comparison: any two NaNs agree, and so do zeros of either sign. The exact
  // zero is checked in the stated cases.
  auto same = [](T a, T b) { return a == b || (std::isnan(a) && std::isnan(b)); };
  auto id = [](T x) { return x; };
  auto mag = [](T x) { return std::fabs(x); };
  T v = 0, w = 0, u = 0;
  int i = -1, j = -1;
  VyxLen64 li = -1, lj = -1;
  // Seeded with src[0], so these two return a NaN at index 0 if the data begin with one.
  const auto rmax = scanReference<T>(kMax, src.data(), len, src[0], 1, id);
  const auto rmin = scanReference<T>(kMin, src.data(), len, src[0], 1, id);
  if constexpr (std::is_same_v<T, float>) {
    ASSERT_EQ(
        underCallersFlushing(flushing, [&] { return vyxsMaxIndx_32f(src.data(), len, &v, &i); }),
        vyxStsOk);
    ASSERT_EQ(
        underCallersFlushing(flushing, [&] { return vyxsMinIndx_32f_L(src.data(), len, &w, &lj); }),
        vyxStsOk);
    ASSERT_EQ(
        underCallersFlushing(flushing, [&] { return vyxsMinIndx_32f(src.data(), len, &u, &j); }),
        vyxStsOk);
  } else {
    ASSERT_EQ(
        underCallersFlushing(flushing, [&] { return vyxsMaxIndx_64f(src.data(), len, &v, &i); }),
        vyxStsOk);
    ASSERT_EQ(
        underCallersFlushing(flushing, [&] { return vyxsMinIndx_64f_L(src.data(), len, &w, &lj); }),
        vyxStsOk);
    ASSERT_EQ(
        underCallersFlushing(flushing, [&] { return vyxsMinIndx_64f(src.data(), len, &u, &j); }),
        vyxStsOk);
  }
  EXPECT_TRUE(same(v, rmax.first) && i == rmax.second) << len << " at " << offset;
  EXPECT_TRUE(same(w, rmin.first) && lj == rmin.second) << len << " at " << offset;
  EXPECT_TRUE(same(u, rmin.first) && j == rmin.second) << len << " at " << offset;
  // Seeded with 0 and infinity instead, so a leading NaN is passed over. If no magnitude beats the
  // seed, the seed and index 0 are the answer.
  const auto amax = scanReference<T>(kMax, src.data(), len, T(0), 0, mag);
  const auto amin =
      scanReference<T>(kMin, src.data(), len, std::numeric_limits<T>::infinity(), 0, mag);
  if constexpr (std::is_same_v<T, float>) {
    ASSERT_EQ(
        underCallersFlushing(flushing, [&] { return vyxsMaxAbsIndx_32f(src.data(), len, &v, &i); }),
        vyxStsOk);
    ASSERT_EQ(
        underCallersFlushing(flushing, [&] { return vyxsMinAbsIndx_32f(src.data(), len, &w, &j); }),
        vyxStsOk);
  } else {
    ASSERT_EQ(
        underCallersFlushing(flushing, [&] { return vyxsMaxAbsIndx_64f(src.data(), len, &v, &i); }),
        vyxStsOk);
    ASSERT_EQ(
        underCallersFlushing(flushing, [&] { return vyxsMinAbsIndx_64f(src.data(), len, &w, &j); }),
        vyxStsOk);
  }
  // Plain equality is enough, since neither seed is a NaN and a NaN cannot replace it.
  EXPECT_TRUE(v == amax.first && i == amax.second) << len << " at " << offset;
  EXPECT_TRUE(w == amin.first && j == amin.second) << len << " at " << offset;
  T lo = 0, hi = 0, lo32 = 0, hi32 = 0;
  // The positions were set by earlier calls, so they are reset to a value that no search returns
  // for this data.
  i = j = -1;
  if constexpr (std::is_same_v<T, float>) {
    // The minimum with its index comes first, then the maximum with its own. The 64-bit and the
    // int forms must both agree with the two scans made above.
    ASSERT_EQ(
        underCallersFlushing(
            flushing, [&] { return vyxsMinMaxIndx_32f_L(src.data(), len, &lo, &li, &hi, &lj); }),
        vyxStsOk);
    ASSERT_EQ(
        underCallersFlushing(
            flushing, [&] { return vyxsMinMaxIndx_32f(src.data(), len, &lo32, &i, &hi32, &j); }),
        vyxStsOk);
  } else {
    ASSERT_EQ(
        underCallersFlushing(
            flushing, [&] { return vyxsMinMaxIndx_64f_L(src.data(), len, &lo, &li, &hi, &lj); }),
        vyxStsOk);
    ASSERT_EQ(
        underCallersFlushing(
            flushing, [&] { return vyxsMinMaxIndx_64f(src.data(), len, &lo32, &i, &hi32, &j); }),
        vyxStsOk);
  }
  EXPECT_TRUE(same(lo, rmin.first) && li == rmin.second && same(hi, rmax.first) &&
              lj == rmax.second)
      << len;
  EXPECT_TRUE(same(lo32, rmin.first) && i == rmin.second && same(hi32, rmax.first) &&
              j == rmax.second)
      << len;
}

// And over denormals under the caller's flush-to-zero and denormals-are-zero, which change no
// extreme and no index.
TEST(ExtremeIndex, FloatsEqualASequentialScan) {
  for (bool flushing : {false, true})
    for (const std::int64_t len : kLengths)
      for (std::size_t offset : {0, 4, 8, 12, 16, 28}) {
        checkFloatIndices<float>(len, offset, len + offset, flushing);
        // Doubles run only at the offsets that keep them aligned, which are 0, 8 and 16 here.
        if (offset % 8 == 0) checkFloatIndices<double>(len, offset, 2 * len + offset, flushing);
      }
}

TEST(ExtremeIndex, IntegersEqualASequentialScan) {
  for (const std::int64_t len : kLengths) {
    std::mt19937 random(len);
    std::vector<Vyx16s> a(len);
    std::vector<Vyx32s> b(len);
    std::vector<Vyx8u> c(len);
    // About one value in five is 32767 or -32768, the rest lie between -100 and 99, so equal
    // extremes are frequent and the first position matters.
    for (auto& x : a)
      x = static_cast<Vyx16s>(random() % 5 == 0 ? 32767 - (random() % 2) * 65535
                                                : random() % 200 - 100);
    // INT32_MIN is frequent because its magnitude is the one that must be capped.
    for (auto& x : b) x = static_cast<Vyx32s>(random() % 5 == 0 ? INT32_MIN : random() % 300 - 150);
    for (auto& x : c) x = static_cast<Vyx8u>(random());
    auto id = [](auto x) { return x; };
    auto mag = [](auto x) {
      using T = decltype(x);
      // Magnitudes are capped at the signed maximum and returned unsigned: INT32_MIN gives
      // 2147483647, equal to that of INT32_MAX.
      return static_cast<std::make_unsigned_t<T>>(std::min<std::int64_t>(
          std::abs(static_cast<std::int64_t>(x)), std::numeric_limits<T>::max()));
    };
    Vyx16s v = 0;
    int i = -1;
    ASSERT_EQ(vyxsMaxIndx_16s(a.data(), len, &v, &i), vyxStsOk);
    auto r16 = scanReference<Vyx16s>(kMax, a.data(), len, a[0], 1, id);
    EXPECT_TRUE(v == r16.first && i == r16.second) << len;
    ASSERT_EQ(vyxsMinAbsIndx_16s(a.data(), len, &v, &i), vyxStsOk);
    // The scan's seed is the key of the first element, not the element itself, so that magnitudes
    // are compared with magnitudes from the start.
    auto m16 = scanReference<Vyx16u>(kMin, a.data(), len, mag(a[0]), 1, mag);
    EXPECT_TRUE(v == m16.first && i == m16.second) << len;
    ASSERT_EQ(vyxsMaxAbsIndx_16s(a.data(), len, &v, &i), vyxStsOk);
    m16 = scanReference<Vyx16u>(kMax, a.data(), len, mag(a[0]), 1, mag);
    EXPECT_TRUE(v == m16.first && i == m16.second) << len;
    Vyx32s w = 0, w2 = 0;
    int k = -1;
    ASSERT_EQ(vyxsMinIndx_32s(b.data(), len, &w, &i), vyxStsOk);
    auto r32 = scanReference<Vyx32s>(kMin, b.data(), len, b[0], 1, id);
    EXPECT_TRUE(w == r32.first && i == r32.second) << len;
    ASSERT_EQ(vyxsMaxAbsIndx_32s(b.data(), len, &w, &i), vyxStsOk);
    auto m32 = scanReference<Vyx32u>(kMax, b.data(), len, mag(b[0]), 1, mag);
    // The capped result is never negative, so the cast keeps its value and only makes both sides
    // of the comparison unsigned.
    EXPECT_TRUE(static_cast<Vyx32u>(w) == m32.first && i == m32.second) << len;
    ASSERT_EQ(vyxsMinMaxIndx_32s(b.data(), len, &w, &i, &w2, &k), vyxStsOk);
    EXPECT_TRUE(w == r32.first && i == r32.second) << len;
    Vyx8u lo = 0, hi = 0;
    ASSERT_EQ(vyxsMinMaxIndx_8u(c.data(), len, &lo, &i, &hi, &k), vyxStsOk);
    auto r8 = scanReference<Vyx8u>(kMax, c.data(), len, c[0], 1, id);
    EXPECT_TRUE(hi == r8.first && k == r8.second) << len;
    ASSERT_EQ(vyxsMaxIndx_32s(b.data(), len, &w, &i), vyxStsOk);
    r32 = scanReference<Vyx32s>(kMax, b.data(), len, b[0], 1, id);
    EXPECT_TRUE(w == r32.first && i == r32.second) << len;
    ASSERT_EQ(vyxsMinAbsIndx_32s(b.data(), len, &w, &i), vyxStsOk);
    m32 = scanReference<Vyx32u>(kMin, b.data(), len, mag(b[0]), 1, mag);
    EXPECT_TRUE(static_cast<Vyx32u>(w) == m32.first && i == m32.second) << len;
    ASSERT_EQ(vyxsMinIndx_16s(a.data(), len, &v, &i), vyxStsOk);
    r16 = scanReference<Vyx16s>(kMin, a.data(), len, a[0], 1, id);
    EXPECT_TRUE(v == r16.first && i == r16.second) << len;
    // MinMaxIndx: both extremes and both positions, of each type.
    auto expectMinMax = [&](const auto& x, auto search) {
      using T = std::decay_t<decltype(x[0])>;
      T low = 1, high = 0;
      int at = -1, atHigh = -1;
      // The search is passed in as a function, so one body serves the five element types; the
      // outputs come as minimum, its index, maximum, its index.
      ASSERT_EQ(search(x.data(), static_cast<int>(len), &low, &at, &high, &atHigh), vyxStsOk);
      const auto least = scanReference<T>(kMin, x.data(), len, x[0], 1, id);
      const auto most = scanReference<T>(kMax, x.data(), len, x[0], 1, id);
      EXPECT_TRUE(low == least.first && at == least.second) << len << " " << sizeof(T);
      EXPECT_TRUE(high == most.first && atHigh == most.second) << len << " " << sizeof(T);
    };
    std::vector<Vyx16u> d(len);
    std::vector<Vyx32u> e(len);
    // One value in four is an end of the unsigned range. 65535 and UINT32_MAX read as signed would
    // be -1, so a signed comparison would be caught.
    for (auto& x : d)
      x = static_cast<Vyx16u>(random() % 4 == 0 ? 65535 * (random() % 2) : random());
    for (auto& x : e) x = random() % 4 == 0 ? UINT32_MAX * (random() % 2) : random() % 1000;
    expectMinMax(a, vyxsMinMaxIndx_16s);
    expectMinMax(b, vyxsMinMaxIndx_32s);
    expectMinMax(c, vyxsMinMaxIndx_8u);
    expectMinMax(d, vyxsMinMaxIndx_16u);
    expectMinMax(e, vyxsMinMaxIndx_32u);
  }
}

TEST(ExtremeIndex, StatedCases) {
  // A leading NaN is kept: NaN at 0. A later one is passed over: 5 at 2. Of two equal infinities
  // the first counts: index 0.
  const float a[3] = {NAN, 5, 7}, b[3] = {1, NAN, 5}, c[3] = {INFINITY, 1, INFINITY};
  float v = 0;
  int i = -1;
  ASSERT_EQ(vyxsMaxIndx_32f(a, 3, &v, &i), vyxStsOk);
  EXPECT_TRUE(std::isnan(v) && i == 0);
  ASSERT_EQ(vyxsMaxIndx_32f(b, 3, &v, &i), vyxStsOk);
  EXPECT_TRUE(v == 5 && i == 2);
  ASSERT_EQ(vyxsMaxIndx_32f(c, 3, &v, &i), vyxStsOk);
  EXPECT_TRUE(v == INFINITY && i == 0);
  // The two forms differ on a leading NaN: the int form passes over it and finds magnitude 5 at
  // index 2, the 64-bit form starts from it and keeps it at index 0.
  const float d[3] = {NAN, 2, -5};
  VyxLen64 li = -1;
  ASSERT_EQ(vyxsMaxAbsIndx_32f(d, 3, &v, &i), vyxStsOk);
  EXPECT_TRUE(v == 5 && i == 2);
  ASSERT_EQ(vyxsMaxAbsIndx_32f_L(d, 3, &v, &li), vyxStsOk);
  EXPECT_TRUE(std::isnan(v) && li == 0);
  // That NaN is a magnitude too: its sign bit cleared, whichever sign it came with, as the
  // value searches give it.
  for (const float nan : {NAN, -NAN}) {
    const float n[2] = {nan, 3};
    const double dn[2] = {nan, 3};
    double dm = 0;
    // The two functions have the same signature, so a list of pointers runs both over the same
    // data.
    for (auto search : {vyxsMaxAbsIndx_32f_L, vyxsMinAbsIndx_32f_L}) {
      ASSERT_EQ(search(n, 2, &v, &li), vyxStsOk);
      EXPECT_TRUE(std::isnan(v) && !std::signbit(v) && li == 0) << std::signbit(nan);
    }
    for (auto search : {vyxsMaxAbsIndx_64f_L, vyxsMinAbsIndx_64f_L}) {
      ASSERT_EQ(search(dn, 2, &dm, &li), vyxStsOk);
      EXPECT_TRUE(std::isnan(dm) && !std::signbit(dm) && li == 0) << std::signbit(nan);
    }
  }
  // A zero magnitude is +0 whatever the sign of the zero, in the 64-bit count forms too.
  for (const float zero : {0.0f, -0.0f}) {
    const float z[2] = {zero, zero};
    const double dz[2] = {zero, zero};
    double dm = -1;
    for (auto search : {vyxsMaxAbsIndx_32f_L, vyxsMinAbsIndx_32f_L}) {
      ASSERT_EQ(search(z, 2, &v, &li), vyxStsOk);
      EXPECT_TRUE(v == 0 && !std::signbit(v) && li == 0) << zero;
    }
    for (auto search : {vyxsMaxAbsIndx_64f_L, vyxsMinAbsIndx_64f_L}) {
      ASSERT_EQ(search(dz, 2, &dm, &li), vyxStsOk);
      EXPECT_TRUE(dm == 0 && !std::signbit(dm) && li == 0) << zero;
    }
  }
  // The value is the first extreme element's, the sign of a zero too, wherever the zeros fall
  // among the lanes: here the later zero sits in a lane that a fold of the lanes reads first.
  for (const float first : {0.0f, -0.0f}) {
    std::vector<float> zeros(64, -1.0f);
    // The two zeros have opposite signs and equal rank, so index 2 must win, and the sign of the
    // value shows whether it was taken from there.
    zeros[2] = first;
    zeros[17] = -first;
    ASSERT_EQ(vyxsMaxIndx_32f(zeros.data(), 64, &v, &i), vyxStsOk);
    EXPECT_TRUE(v == 0 && std::signbit(v) == std::signbit(first) && i == 2) << first;
    // Negation turns the maximum into the minimum and flips both zeros, so the expected sign is
    // now the opposite of first.
    for (float& x : zeros) x = -x;
    ASSERT_EQ(vyxsMinIndx_32f(zeros.data(), 64, &v, &i), vyxStsOk);
    EXPECT_TRUE(v == 0 && std::signbit(v) != std::signbit(first) && i == 2) << first;
  }
  // Both magnitudes are infinite, no better than the seed of the scan, so the answer is infinity
  // at index 0.
  const double e[2] = {HUGE_VAL, -HUGE_VAL};
  double dv = 0;
  ASSERT_EQ(vyxsMinAbsIndx_64f(e, 2, &dv, &i), vyxStsOk);
  EXPECT_TRUE(std::isinf(dv) && i == 0);
  // The magnitude of -32768 is capped to 32767 and ties with the second element, so the first
  // index wins.
  const Vyx16s f[2] = {-32768, 32767};
  Vyx16s s = 0;
  ASSERT_EQ(vyxsMaxAbsIndx_16s(f, 2, &s, &i), vyxStsOk);
  EXPECT_TRUE(s == 32767 && i == 0);
  // A null index pointer hands the call to the value search.
  i = 99;
  ASSERT_EQ(vyxsMaxIndx_32f(b, 3, &v, nullptr), vyxStsOk);
  EXPECT_EQ(v, 5);
  EXPECT_EQ(vyxsMaxIndx_32f(nullptr, 3, &v, nullptr), vyxStsNullPointer);
  EXPECT_EQ(vyxsMaxIndx_32f_L(b, 0, &v, nullptr), vyxStsBadSize);
  // The combined search accepts no null index pointer, and reports it ahead of the zero length.
  EXPECT_EQ(vyxsMinMaxIndx_32f(b, 0, &v, &i, &v, nullptr), vyxStsNullPointer);
  const Vyx32s g[3] = {4, 9, -2};
  Vyx32s w = 0;
  ASSERT_EQ(vyxsMaxIndx_32s(g, 3, &w, nullptr), vyxStsOk);
  EXPECT_EQ(w, 9);
  ASSERT_EQ(vyxsMinAbsIndx_32s(g, 3, &w, nullptr), vyxStsOk);
  // With no index asked for, the result is still the magnitude, 2 for the element -2.
  EXPECT_EQ(w, 2);
  const Vyx16s h[2] = {1, 2};
  Vyx16s s16 = 7;
  const Vyx16u u[2] = {1, 2};
  Vyx16u u16 = 7;
  const Vyx32u q[2] = {1, 2};
  Vyx32u u32 = 7;
  EXPECT_EQ(vyxsMinIndx_16s(h, 0, &s16, &i), vyxStsBadSize);
  EXPECT_EQ(vyxsMinIndx_64f(nullptr, 1, &dv, &i), vyxStsNullPointer);
  EXPECT_EQ(vyxsMinMaxIndx_16s(h, 2, &s16, &i, &s16, nullptr), vyxStsNullPointer);
  EXPECT_EQ(vyxsMinMaxIndx_16u(u, 0, &u16, &i, &u16, &i), vyxStsBadSize);
  EXPECT_EQ(vyxsMinMaxIndx_32u(q, 2, nullptr, &i, &u32, &i), vyxStsNullPointer);
  EXPECT_EQ(vyxsMinMaxIndx_64f(nullptr, 2, &dv, &i, &dv, &i), vyxStsNullPointer);
  // The starting 7 shows that none of the rejected calls wrote a value.
  EXPECT_TRUE(s16 == 7 && u16 == 7 && u32 == 7);
}

// ---- Element-wise extremes ----

TEST(Every, TiesAndNaNGiveTheSecondOperand) {
  // The patterns repeat after 3 and 5, so 45 elements show each pairing of NaN, zero and number
  // three times.
  const std::int64_t len = 45;
  std::vector<float> a(len), b(len);
  for (std::int64_t i = 0; i < len; ++i) {
    a[i] = (i % 3 == 0) ? NAN : (i % 3 == 1 ? 0.0f : static_cast<float>(i));
    b[i] = (i % 5 == 0) ? -0.0f : (i % 5 == 1 ? NAN : static_cast<float>(len - i));
  }
  Fenced<float> out(len);
  ASSERT_EQ(vyxsMaxEvery_32f(a.data(), b.data(), out.data(), len), vyxStsOk);
  for (std::int64_t i = 0; i < len; ++i)
    EXPECT_TRUE(sameBits(out[i], a[i] > b[i] ? a[i] : b[i])) << i;
  // The in-place form writes over its second source, so the second operand can no longer be read
  // from b.
  ASSERT_EQ(vyxsMinEvery_32f_I(a.data(), b.data(), len), vyxStsOk);
  for (std::int64_t i = 0; i < len; ++i) {
    // The old b[i] is therefore built again from its formula, on both sides of the choice.
    const float expected =
        a[i] < (i % 5 == 0 ? -0.0f : (i % 5 == 1 ? NAN : static_cast<float>(len - i)))
            ? a[i]
            : (i % 5 == 0 ? -0.0f : (i % 5 == 1 ? NAN : static_cast<float>(len - i)));
    EXPECT_TRUE(sameBits(b[i], expected)) << i;
  }
  // The NaN stands once in the first source and once in the second. The second operand is taken
  // each time, so the results are 1, NaN and 2.
  std::vector<double> c = {std::nan(""), 1, 2}, d = {1, std::nan(""), 2};
  ASSERT_EQ(vyxsMaxEvery_64f_I(c.data(), d.data(), 3), vyxStsOk);
  EXPECT_TRUE(d[0] == 1 && std::isnan(d[1]) && d[2] == 2);
  // Read as signed bytes 200 would be -56 and lose to 100, so this checks that the comparison is
  // unsigned.
  const Vyx8u e[1] = {200}, f[1] = {100};
  Vyx8u g = 0;
  ASSERT_EQ(vyxsMaxEvery_8u(e, f, &g, 1), vyxStsOk);
  EXPECT_EQ(g, 200);
  Vyx16s h[1] = {32767};
  const Vyx16s k[1] = {-32768};
  ASSERT_EQ(vyxsMinEvery_16s_I(k, h, 1), vyxStsOk);
  EXPECT_EQ(h[0], -32768);
  EXPECT_EQ(vyxsMaxEvery_8u(e, f, &g, 0), vyxStsBadSize);
  EXPECT_EQ(vyxsMaxEvery_8u_I(e, nullptr, 1), vyxStsNullPointer);
  // The casts only supply pointers of the right type; the call is rejected for its negative
  // length.
  EXPECT_EQ(
      vyxsMaxEvery_16u_I(reinterpret_cast<const Vyx16u*>(k), reinterpret_cast<Vyx16u*>(h), -1),
      vyxStsBadSize);
}

// Every element-wise extreme over seeded data, ties every fourth element, fenced, at each
// length: the first operand where it is strictly better, else the second (a NaN either way).
template <class T, class Count>
void checkEvery(bool largest, VyxStatus (*outOfPlace)(const T*, const T*, T*, Vyx32u),
                VyxStatus (*inPlace)(const T*, T*, Count)) {
  for (const std::int64_t len : kLengths) {
    // The flag shifts the seed, so the maximum and the minimum forms see different data.
    const auto first = vyx::test::seededValues<T>(len, 13 * len + largest);
    auto second = vyx::test::seededValues<T>(len, 17 * len + largest);
    for (std::int64_t i = 0; i < len; i += 4) second[i] = first[i];
    Fenced<T> a(len), b(len), out(len);
    vyx::test::fill(a, first);
    vyx::test::fill(b, second);
    // Compares with the vectors and not with the fenced copies, because the in-place call
    // overwrites b.
    const auto expectRule = [&](const Fenced<T>& got, const char* form) {
      for (std::int64_t i = 0; i < len; ++i)
        ASSERT_TRUE(sameBits(
            got[i], (largest ? first[i] > second[i] : first[i] < second[i]) ? first[i] : second[i]))
            << form << " " << sizeof(T) << " " << len << " " << i;
    };
    // A null function means that the type has no out-of-place form. Where there is one it must run
    // first, while b still holds its input.
    if (outOfPlace) {
      ASSERT_EQ(outOfPlace(a.data(), b.data(), out.data(), static_cast<Vyx32u>(len)), vyxStsOk);
      expectRule(out, "out of place");
    }
    ASSERT_EQ(inPlace(a.data(), b.data(), static_cast<Count>(len)), vyxStsOk);
    expectRule(b, "in place");
  }
  T one[1] = {T(1)};
  if (outOfPlace) {
    EXPECT_EQ(outOfPlace(one, one, one, 0), vyxStsBadSize);
    EXPECT_EQ(outOfPlace(one, nullptr, one, 1), vyxStsNullPointer);
  }
  EXPECT_EQ(inPlace(one, one, 0), vyxStsBadSize);
  EXPECT_EQ(inPlace(nullptr, one, 1), vyxStsNullPointer);
  // A negative length exists only for forms that count in int; as an unsigned count -1 would be a
  // huge length.
  if constexpr (std::is_same_v<Count, int>) {
    EXPECT_EQ(inPlace(one, one, -1), vyxStsBadSize);
  }
  EXPECT_EQ(one[0], T(1));
}

TEST(Every, EachFormOverFencedArrays) {
  // The maximum and minimum forms are listed in the same type order, with nullptr for the signed
  // types, which are checked in place only.
  checkEvery<Vyx8u>(kMax, vyxsMaxEvery_8u, vyxsMaxEvery_8u_I);
  checkEvery<Vyx16u>(kMax, vyxsMaxEvery_16u, vyxsMaxEvery_16u_I);
  checkEvery<Vyx16s>(kMax, nullptr, vyxsMaxEvery_16s_I);
  checkEvery<Vyx32s>(kMax, nullptr, vyxsMaxEvery_32s_I);
  checkEvery<float>(kMax, vyxsMaxEvery_32f, vyxsMaxEvery_32f_I);
  checkEvery<double>(kMax, vyxsMaxEvery_64f, vyxsMaxEvery_64f_I);
  checkEvery<Vyx8u>(kMin, vyxsMinEvery_8u, vyxsMinEvery_8u_I);
  checkEvery<Vyx16u>(kMin, vyxsMinEvery_16u, vyxsMinEvery_16u_I);
  checkEvery<Vyx16s>(kMin, nullptr, vyxsMinEvery_16s_I);
  checkEvery<Vyx32s>(kMin, nullptr, vyxsMinEvery_32s_I);
  checkEvery<float>(kMin, vyxsMinEvery_32f, vyxsMinEvery_32f_I);
  checkEvery<double>(kMin, vyxsMinEvery_64f, vyxsMinEvery_64f_I);
}

// Denormals under a caller's flush-to-zero and denormals-are-zero: compared and kept as they
// are, as in the default environment.
TEST(Every, DenormalsUnderCallersFlushing) {
  // The third pair, 2^-148 against 2^-149, shows a flushed comparison: as zeros they would tie and
  // give the second, while the maximum is the first. The fourth pair does the same for the
  // minimum, with -2^-149 against 2^-149.
  const std::vector<float> a = {-0x1.fffffcp-127f, 0x1p-149f, 0x1p-148f, -0x1p-149f, 1.0f},
                           b = {1.0f, -1.0f, 0x1p-149f, 0x1p-149f, 0x1p-130f};
  const auto len = static_cast<Vyx32u>(a.size());
  for (const bool largest : {true, false}) {
    std::vector<float> out(a.size());
    ASSERT_EQ(
        vyx::test::underCallersFlushing(true,
                                        [&] {
                                          return (largest ? vyxsMaxEvery_32f : vyxsMinEvery_32f)(
                                              a.data(), b.data(), out.data(), len);
                                        }),
        vyxStsOk);
    // The expected value is computed after the call has returned, outside the flushing mode.
    for (std::size_t i = 0; i < a.size(); ++i)
      EXPECT_TRUE(sameBits(out[i], (largest ? a[i] > b[i] : a[i] < b[i]) ? a[i] : b[i]))
          << largest << " " << i;
  }
}

// ---- Orders ----

TEST(MaxOrder, CountsBitsOfTheLargestFiniteMagnitude) {
  struct Case16 {
    Vyx16s x;
    int order;
  };
  // The order is the number of bits that the magnitude needs: 16384 = 2^14 needs 15, as 32767
  // does, and -32768 needs 16 because its magnitude is not capped here.
  for (const Case16 c : {Case16{0, 0}, Case16{1, 1}, Case16{-1, 1}, Case16{32767, 15},
                         Case16{16384, 15}, Case16{-32768, 16}}) {
    int order = -9;
    ASSERT_EQ(vyxsMaxOrder_16s(&c.x, 1, &order), vyxStsOk);
    EXPECT_EQ(order, c.order) << c.x;
  }
  // The magnitude of INT32_MIN is 2^31, which takes 32 bits and outweighs the others; 0x40000000
  // alone is 2^30 and takes 31.
  const Vyx32s big[3] = {5, INT32_MIN, 0x40000000};
  int order = 0;
  ASSERT_EQ(vyxsMaxOrder_32s(big, 3, &order), vyxStsOk);
  EXPECT_EQ(order, 32);
  ASSERT_EQ(vyxsMaxOrder_32s(big + 2, 1, &order), vyxStsOk);
  EXPECT_EQ(order, 31);
  struct CaseF {
    std::vector<float> x;
    int order;
    VyxStatus status;
  };
  // A normal magnitude from 2^(n-1) up to but not including 2^n has order n: 1 gives 1, 0.75 and
  // 0.5 give 0, 3 gives 2. The denormal 1e-40 gives -126, and zeros alone give 0. Infinities and
  // NaNs are left out of the order but turn the status into a warning.
  const CaseF floats[] = {{{1.0f}, 1, vyxStsOk},
                          {{0.75f}, 0, vyxStsOk},
                          {{0.5f, -0.0f}, 0, vyxStsOk},
                          {{-3.0f}, 2, vyxStsOk},
                          {{FLT_MAX}, 128, vyxStsOk},
                          {{1e-40f}, -126, vyxStsOk},
                          {{2.0f, INFINITY}, 2, vyxStsWarnSpecialValue},
                          {{2.0f, NAN}, 2, vyxStsWarnSpecialValue},
                          {{INFINITY}, 0, vyxStsWarnSpecialValue},
                          {{0.0f, -0.0f}, 0, vyxStsOk}};
  for (const CaseF& c : floats) {
    ASSERT_EQ(vyxsMaxOrder_32f(c.x.data(), c.x.size(), &order), c.status);
    EXPECT_EQ(order, c.order);
  }
  std::vector<double> d(37, 0.25);
  // The NaN sits in the middle and has its sign set. It changes only the status; 0.25 = 2^-2 still
  // gives -1.
  d[20] = -std::nan("");
  ASSERT_EQ(vyxsMaxOrder_64f(d.data(), 37, &order), vyxStsWarnSpecialValue);
  EXPECT_EQ(order, -1);
  // The largest double gives 1024, and the denormal, taken alone below, -1022, the counterpart of
  // -126 for float.
  const double top[2] = {DBL_MAX, 4.9e-324};
  ASSERT_EQ(vyxsMaxOrder_64f(top, 2, &order), vyxStsOk);
  EXPECT_EQ(order, 1024);
  ASSERT_EQ(vyxsMaxOrder_64f(top + 1, 1, &order), vyxStsOk);
  EXPECT_EQ(order, -1022);
  // A flag raised before the call neither warns nor is cleared.
  std::feraiseexcept(FE_INVALID);
  ASSERT_EQ(vyxsMaxOrder_64f(top, 1, &order), vyxStsOk);
  ASSERT_EQ(vyxsMaxOrder_32f(floats[0].x.data(), 1, &order), vyxStsOk);
  // The caller's own flag is still raised, and is cleared right after so that later tests start
  // without it.
  EXPECT_TRUE(std::fetestexcept(FE_INVALID));
  std::feclearexcept(FE_ALL_EXCEPT);
  // Unlike the extreme searches, these check the length first: a null source with length 0 is
  // reported as a bad size.
  EXPECT_EQ(vyxsMaxOrder_16s(nullptr, 0, &order), vyxStsBadSize);
  EXPECT_EQ(vyxsMaxOrder_16s(nullptr, 1, &order), vyxStsNullPointer);
}

}  // namespace
