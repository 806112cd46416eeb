// Integers to integers against __int128 arithmetic: exhaustive for 8- and 16-bit sources,
// seeded extremes for the rest, in every rounding mode and every scale-factor class.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "convert/convert_support.h"
#include "support/inputs.h"
#include "vyxs.h"

namespace {

// __extension__ keeps pedantic builds from warning about the non-standard type.
__extension__ typedef __int128 Int128;

using vyx::test::checkEveryLength;

// x * 2^-scale rounded by mode (0 toward zero, 1 nearest even, else half away), saturated.
template <class D>
D reference(Int128 x, int mode, int scale) {
  using L = std::numeric_limits<D>;
  Int128 r;
  if (scale <= 0) {
    const int s = std::min(-scale, 80);
    // Zero stays zero at any scale. From a shift of 70 a nonzero x is far past the limits of D, so
    // the limit is taken without shifting.
    r = x == 0 ? 0
               : (x > 0 ? (s >= 70 ? L::max() : std::min<Int128>(x << s, L::max()))
                        : (s >= 70 ? L::min() : std::max<Int128>(x * (Int128{1} << s), L::min())));
  } else if (scale >= 120) {
    // A 64-bit source divided by 2^120 or more is far below one half, so it gives 0 in any mode.
    r = 0;
  } else {
    // Rounding works on the magnitude and the sign returns at the end, so it is symmetric about
    // zero. For x = -5 and scale 1, q is 2 and rest is 1, a tie: modes 0 and 1 give -2, while mode
    // 2 gives -3.
    const Int128 m = x < 0 ? -x : x, unit = Int128{1} << scale;
    Int128 q = m / unit;
    const Int128 rest = m % unit;
    if (mode == 1 ? (2 * rest > unit || (2 * rest == unit && (q & 1)))
                  : (mode != 0 && 2 * rest >= unit))
      ++q;
    r = x < 0 ? -q : q;
  }
  // Scaling down can still leave a value too wide for D: 32767 at scale 1 is about 16384 and
  // becomes 127 as Vyx8s.
  return static_cast<D>(std::clamp<Int128>(r, L::min(), L::max()));
}

// Signed types wrap halfway, so for Vyx8s index 128 holds -128. The table has 2^bits entries,
// which is practical for 8 and 16 bits only.
template <class T>
std::vector<T> everyValue() {
  std::vector<T> v(std::size_t{1} << (8 * sizeof(T)));
  for (std::size_t i = 0; i < v.size(); ++i) v[i] = static_cast<T>(i);
  return v;
}

// clampAbove limits the scale given to the reference, while f gets the scale as listed. With 63,
// scale 100 must act like 63, so the least Vyx64s gives -1 instead of 0.
template <class S, class D>
void checkScaled(VyxStatus (*f)(const S*, D*, int, int, int), const std::vector<S>& values,
                 std::vector<int> scales, int clampAbove = 1000) {
  // Modes 2, 7 and -1 are accepted too, and must all round halves away from zero.
  for (int mode : {0, 1, 2, 7, -1})
    for (int scale : scales) {
      SCOPED_TRACE(::testing::Message() << "mode " << mode << " scale " << scale);
      std::vector<D> out(values.size());
      ASSERT_EQ(f(values.data(), out.data(), static_cast<int>(values.size()), mode, scale),
                vyxStsOk);
      // The unary plus in the message prints 8-bit values as numbers instead of characters.
      for (std::size_t i = 0; i < values.size(); ++i)
        ASSERT_EQ(out[i], reference<D>(values[i], mode, std::min(scale, clampAbove))) << +values[i];
      // The lambdas bind mode and scale, which leaves the source, destination and length form that
      // checkEveryLength calls.
      checkEveryLength<S, D>(
          values, [&](const S* s, D* d, int n) { return f(s, d, n, mode, scale); },
          [&](S x) { return reference<D>(x, mode, std::min(scale, clampAbove)); });
    }
}

TEST(IntegerToInteger, ScaledNarrowingInEveryModeAndClass) {
  // The list brackets the points where results change kind. For Vyx16s, scale 16 makes -32768
  // exactly -0.5, which gives 0 to nearest even but -1 away from zero; at 17 everything gives 0.
  // Scales 8 and 9 do the like for Vyx8u, and 32 and 33 for Vyx32s.
  const std::vector<int> scales = {std::numeric_limits<int>::min(),
                                   -40,
                                   -16,
                                   -15,
                                   -7,
                                   -6,
                                   -3,
                                   -1,
                                   0,
                                   1,
                                   2,
                                   8,
                                   9,
                                   15,
                                   16,
                                   17,
                                   18,
                                   31,
                                   32,
                                   33,
                                   40,
                                   63,
                                   64,
                                   100};
  checkScaled<Vyx16s, Vyx8s>(vyxsConvert_16s8s_Sfs, everyValue<Vyx16s>(), scales);
  checkScaled<Vyx8u, Vyx8s>(vyxsConvert_8u8s_Sfs, everyValue<Vyx8u>(), scales);
  checkScaled<Vyx64s, Vyx32s>(vyxsConvert_64s32s_Sfs, vyx::test::seededValues<Vyx64s>(300, 2),
                              scales, 63);
  // The 32s16s function takes no rounding mode and is held to mode 1 of the reference.
  auto nearestOnly = [](const Vyx32s* s, Vyx16s* d, int n, int mode, int scale) {
    return mode == 1 ? vyxsConvert_32s16s_Sfs(s, d, n, scale) : vyxStsOk;
  };
  std::vector<Vyx32s> wide = vyx::test::seededValues<Vyx32s>(300, 3);
  // At scale 31, 2^30 is exactly one half and goes to the even 0, while 2^30 + 1 lies just above
  // and must give 1. A conversion that drops low bits before rounding would confuse the two.
  wide.insert(wide.end(), {1073741824, 1073741825, -2147483647 - 1, 2147483647});
  for (int scale : scales) {
    std::vector<Vyx16s> out(wide.size());
    ASSERT_EQ(nearestOnly(wide.data(), out.data(), static_cast<int>(wide.size()), 1, scale),
              vyxStsOk);
    for (std::size_t i = 0; i < wide.size(); ++i)
      ASSERT_EQ(out[i], reference<Vyx16s>(wide[i], 1, scale)) << wide[i] << " scale " << scale;
  }
}

TEST(IntegerToInteger, PlainConversions) {
  auto widen = [](auto x) { return x; };
  checkEveryLength<Vyx8s, Vyx16s>(everyValue<Vyx8s>(), vyxsConvert_8s16s,
                                  [&](Vyx8s x) { return static_cast<Vyx16s>(widen(x)); });
  // Negative values saturate to 0, so -1 gives 0 and not 255.
  checkEveryLength<Vyx8s, Vyx8u>(everyValue<Vyx8s>(), vyxsConvert_8s8u,
                                 [](Vyx8s x) { return static_cast<Vyx8u>(std::max<int>(x, 0)); });
  // These are 16-bit integers, not half-precision numbers.
  const auto halves = everyValue<Vyx16s>();
  std::vector<Vyx32s> out(halves.size());
  ASSERT_EQ(vyxsConvert_16s32s(halves.data(), out.data(), static_cast<int>(halves.size())),
            vyxStsOk);
  for (std::size_t i = 0; i < halves.size(); ++i) ASSERT_EQ(out[i], halves[i]);
  checkEveryLength<Vyx32s, Vyx16s>(
      vyx::test::seededValues<Vyx32s>(300, 4), vyxsConvert_32s16s,
      [](Vyx32s x) { return static_cast<Vyx16s>(std::clamp(x, -32768, 32767)); });
  // The 9 must survive both refused calls. The null pointer is reported even though the length is
  // also bad.
  Vyx16s d = 9;
  EXPECT_EQ(vyxsConvert_32s16s(nullptr, &d, 0), vyxStsNullPointer);
  const Vyx32s one = 1;
  EXPECT_EQ(vyxsConvert_32s16s_Sfs(&one, &d, 0, 1), vyxStsBadSize);
  EXPECT_EQ(d, 9);
}

}  // namespace
