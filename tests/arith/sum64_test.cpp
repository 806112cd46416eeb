// Scaled 64-bit sums against the 128-bit rule in every rounding mode and every class of
// scale factor, with the destination on a source, and shifted against it.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "arith/scaled_reference.h"
#include "support/compare.h"
#include "support/fenced.h"
#include "support/inputs.h"
#include "vyxs/arith.h"

namespace {

using vyx::test::Fenced;
using vyx::test::Int128;
using vyx::test::kScaleFactors;
using vyx::test::saturated;
using vyx::test::scaledInMode;

// Runs each constant, scale factor and mode twice, first into a separate destination checked
// against 128-bit arithmetic, then onto the source checked against that destination. The arrays
// are rebuilt for each combination because the second run overwrites its input.
template <class T>
void checkConstant(VyxStatus (*addC)(const T*, T, T*, Vyx32u, int, VyxsRoundMode)) {
  constexpr int len = 37;
  const auto x = vyx::test::seededValues<T>(len, 16);
  auto values = vyx::test::extremeValues<T>();
  values.push_back(T(3));
  for (T val : values) {
    for (int sf : kScaleFactors) {
      for (int mode : {0, 1, 2, 7}) {
        Fenced<T> src(len), dst(len);
        std::copy(x.begin(), x.end(), src.data());
        ASSERT_EQ(addC(src.data(), val, dst.data(), len, sf, static_cast<VyxsRoundMode>(mode)),
                  vyxStsOk);
        for (int i = 0; i < len; ++i) {
          // The sum is formed in 128 bits and saturated only after scaling, so a sum beyond 64
          // bits can still give an in-range result. Mode 7 is none of the three rounding modes and
          // must behave as mode 1, nearest with ties to even.
          const T expected =
              saturated<T>(scaledInMode(Int128{x[i]} + Int128{val}, sf, mode == 7 ? 1 : mode));
          ASSERT_EQ(dst[i], expected) << +x[i] << " + " << +val << " sf " << sf << " mode " << mode;
        }
        ASSERT_EQ(addC(src.data(), val, src.data(), len, sf, static_cast<VyxsRoundMode>(mode)),
                  vyxStsOk);
        for (int i = 0; i < len; ++i) ASSERT_EQ(src[i], dst[i]) << "in place";
      }
    }
  }
}

TEST(Sum64, ConstantsInEveryModeAndClass) {
  checkConstant<Vyx64s>(vyxsAddC_64s_Sfs);
  checkConstant<Vyx64u>(vyxsAddC_64u_Sfs);
}

TEST(Sum64, StatedValues) {
  const Vyx64s big = std::numeric_limits<Vyx64s>::max(), small = std::numeric_limits<Vyx64s>::min();
  struct Row {
    Vyx64s x, val;
    int sf, mode;
    Vyx64s expected;
  };
  // Most rows sit on a rounding or range border. Twice the minimum is -2^64: at scale factor 65
  // that is -0.5, giving -1 with ties away and 0 with ties to even, and at 66 it is -0.25, giving
  // 0 even with ties away. The last row is 2 * 2^62 = 2^63, one past the maximum, so it saturates.
  const Row rows[] = {{5, 0, 1, 2, 3},
                      {-3, 0, 1, 0, -1},
                      {big, 1, 1, 0, Vyx64s{1} << 62},
                      {Vyx64s{1} << 62, 0, 63, 2, 1},
                      {small, 0, 64, 2, -1},
                      {small, small, 65, 2, -1},
                      {small, small, 65, 1, 0},
                      {small, small, 66, 2, 0},
                      {2, 0, -62, 1, big}};
  for (const Row& r : rows) {
    Vyx64s out = 0;
    ASSERT_EQ(vyxsAddC_64s_Sfs(&r.x, r.val, &out, 1, r.sf, static_cast<VyxsRoundMode>(r.mode)),
              vyxStsOk);
    EXPECT_EQ(out, r.expected) << r.x << " " << r.sf << " " << r.mode;
  }
  // 2^63 at scale factor 64 is exactly one half, which rounds away to 1.
  const Vyx64u half = Vyx64u{1} << 63, zero = 0;
  Vyx64u out = 0;
  ASSERT_EQ(vyxsAddC_64u_Sfs(&zero, half, &out, 1, 64, vyxRoundHalfAway), vyxStsOk);
  EXPECT_EQ(out, 1U);
}

TEST(Sum64, TwoVectorsAtEveryScaleFactor) {
  constexpr int len = 41;
  const auto a = vyx::test::seededValues<Vyx64s>(len, 17),
             b = vyx::test::seededValues<Vyx64s>(len, 18);
  for (int sf : kScaleFactors) {
    Fenced<Vyx64s> x(len), y(len), dst(len);
    std::copy(a.begin(), a.end(), x.data());
    std::copy(b.begin(), b.end(), y.data());
    ASSERT_EQ(vyxsAdd_64s_Sfs(x.data(), y.data(), dst.data(), len, sf), vyxStsOk);
    for (int i = 0; i < len; ++i)
      ASSERT_EQ(dst[i], vyx::test::scaledResult<Vyx64s>(Int128{a[i]} + b[i], sf)) << sf << " " << i;
    // This entry takes no mode, and the reference rounds ties to even. Here the destination is the
    // second source, whose old values must be read before they are replaced.
    ASSERT_EQ(vyxsAdd_64s_Sfs(x.data(), y.data(), y.data(), len, sf), vyxStsOk);
    for (int i = 0; i < len; ++i) ASSERT_EQ(y[i], dst[i]);
  }
}

// A destination one element past the source: each element sees the result before it.
TEST(Sum64, OverlapAtAnotherOffsetRunsInOrder) {
  std::vector<Vyx64s> data = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  ASSERT_EQ(vyxsAddC_64s_Sfs(data.data(), 1, data.data() + 1, 10, 0, vyxRoundNearest), vyxStsOk);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(data[i], i + 1) << i;
  std::vector<Vyx64s> a = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, b(10, 0);
  // Becomes a running sum: a[1] = 1 + 1 = 2, then a[2] = 2 + 1 = 3, up to a[9] = 10. Loading
  // several elements before storing the first result would leave 2 in a[2].
  ASSERT_EQ(vyxsAdd_64s_Sfs(a.data(), a.data() + 1, a.data() + 1, 9, 0), vyxStsOk);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a[i], i + 1);
}

TEST(Sum64, ArgumentChecks) {
  Fenced<Vyx64s> a(2), d(2);
  // A null pointer is reported ahead of a bad length when both are wrong.
  EXPECT_EQ(vyxsAddC_64s_Sfs(nullptr, 0, d.data(), 0, 0, vyxRoundNearest), vyxStsNullPointer);
  EXPECT_EQ(vyxsAddC_64s_Sfs(a.data(), 0, d.data(), 0, 0, vyxRoundNearest), vyxStsBadSize);
  EXPECT_EQ(
      vyxsAddC_64u_Sfs(reinterpret_cast<Vyx64u*>(a.data()), 0, nullptr, 2, 0, vyxRoundNearest),
      vyxStsNullPointer);
  EXPECT_EQ(vyxsAdd_64s_Sfs(a.data(), a.data(), d.data(), 0, 5), vyxStsBadSize);
  EXPECT_EQ(vyxsAdd_64s_Sfs(a.data(), nullptr, d.data(), 0, 5), vyxStsNullPointer);
  // Refused calls must leave the destination as it was.
  EXPECT_TRUE(vyx::test::everyByteIs(d.rawBytes(), vyx::test::kJunk));
}

}  // namespace
