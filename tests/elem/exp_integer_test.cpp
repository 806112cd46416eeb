// Exp of scaled 16- and 32-bit integers: exact rounding with halves up on the table scales, the
// standard exponential beyond them, saturation, and overlapping arrays.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "elem/reference.h"
#include "support/fenced.h"
#include "vyxs.h"

namespace {

// Checks round(e^x 2^-scale) of integers against fixed values, against MPFR when VYXS_HAVE_MPFR is
// defined, and over arrays. expOf puts one value through the array interface: it picks the entry
// by the size of T, passes its own copy of x with length 1, and reports a status other than
// vyxStsOk without stopping the caller. The length loop takes expOf's answers as its expected
// values, so it shows only that position, length and in-place use change nothing; the numbers
// themselves rest on the other tests.
template <class T>
T expOf(T x, int scale) {
  T y = 0;
  VyxStatus status;
  if constexpr (sizeof(T) == 4)
    status = vyxsExp_32s_Sfs(&x, &y, 1, scale);
  else
    status = vyxsExp_16s_Sfs(&x, &y, 1, scale);
  EXPECT_EQ(status, vyxStsOk);
  return y;
}

TEST(ExpInteger, WorkedValues) {
  struct Case32 {
    Vyx32s x;
    int scale;
    Vyx32s expected;
  };
  // Many pairs straddle a point where the answer changes: 2^-1 = 0.5 goes up to 1 and 2^-2 = 0.25
  // down to 0; e^43 2^-31 is about 2.2e9 and saturates, while scale 32 halves it to 1100785906.
  // e^710 is beyond the largest double, yet 2^-1000 brings it back to 20849060, so the scale has
  // to enter before the exponential is formed as a double.
  for (const Case32& c : std::vector<Case32>{{-5, 0, 0},
                                             {0, 0, 1},
                                             {1, 0, 3},
                                             {7, 0, 1097},
                                             {21, 0, 1318815734},
                                             {22, 0, 2147483647},
                                             {100, 0, 2147483647},
                                             {0, 1, 1},
                                             {0, 2, 0},
                                             {21, 31, 1},
                                             {20, 31, 0},
                                             {42, 31, 809913008},
                                             {43, 31, 2147483647},
                                             {43, 32, 1100785906},
                                             {44, 32, 2147483647},
                                             {-22, -31, 1},
                                             {-15, -31, 657},
                                             {-23, -31, 0},
                                             {-22, -32, 1},
                                             {-23, -32, 0},
                                             {710, 1000, 20849060}}) {
    EXPECT_EQ(expOf(c.x, c.scale), c.expected) << c.x << " at scale " << c.scale;
  }
  struct Case16 {
    Vyx16s x;
    int scale;
    Vyx16s expected;
  };
  // e^11 = 59874 is past 32767 and saturates; e^-12 2^16 = 0.40 gives 0, and one more doubling,
  // 0.81, gives 1.
  for (const Case16& c : std::vector<Case16>{{10, 0, 22026},
                                             {11, 0, 32767},
                                             {20, 17, 3702},
                                             {21, 17, 10062},
                                             {22, 17, 27351},
                                             {-12, -16, 0},
                                             {-11, -16, 1},
                                             {-1, -16, 24109},
                                             {0, -16, 32767},
                                             {-12, -17, 1},
                                             {-13, -17, 0},
                                             {11, 16, 1},
                                             {21, 16, 20124},
                                             {22, 16, 32767}}) {
    EXPECT_EQ(expOf(c.x, c.scale), c.expected) << c.x << " at scale " << c.scale;
  }
  // The scale moves the exponent by at most 1023 ln 2, about 709, which is small beside 32767, so
  // the sign of x alone settles between 0 and saturation.
  for (const int scale : {-1023, -200, -32, 0, 31, 200, 1022}) {
    EXPECT_EQ(expOf<Vyx32s>(INT32_MIN, scale), 0);
    EXPECT_EQ(expOf<Vyx32s>(INT32_MAX, scale), INT32_MAX);
    EXPECT_EQ(expOf<Vyx16s>(-32768, scale), 0);
    EXPECT_EQ(expOf<Vyx16s>(32767, scale), 32767);
  }
  // At the ends of the scale factor the window meets the ends of the 16-bit type: e^32767
  // 2^-2147483647 is 0, e^-32768 2^2147483648 saturates. For 32 bits, e^x 2^-scale at
  // x = scale = INT_MIN is e^(2^31 (ln 2 - 1)), which is 0.
  for (const int scale : {INT_MIN, INT_MIN + 1, INT_MAX - 1, INT_MAX}) {
    // For 16 bits 2147483647 ln 2, about 1.49e9, swamps every x, so here the sign of the scale
    // decides.
    const bool left = scale < 0;
    EXPECT_EQ(expOf<Vyx16s>(-32768, scale), left ? 32767 : 0) << scale;
    EXPECT_EQ(expOf<Vyx16s>(32767, scale), left ? 32767 : 0) << scale;
    EXPECT_EQ(expOf<Vyx32s>(INT32_MIN, scale), 0) << scale;
    EXPECT_EQ(expOf<Vyx32s>(INT32_MAX, scale), INT32_MAX) << scale;
  }
}

#if defined(VYXS_HAVE_MPFR)
// Every result of the table scales against round(e^x 2^-scale) with halves up, in MPFR.
TEST(ExpInteger, TableScalesExactlyRounded) {
  mpfr_t e;
  // The largest value, e^50 2^31, is near 2^103, so 200 bits still leave about 96 bits of fraction
  // for the rounding below.
  mpfr_init2(e, 200);
  for (int scale = -31; scale <= 31; ++scale)
    for (Vyx32s x = -30; x <= 50; ++x) {
      mpfr_set_si(e, x, MPFR_RNDN);
      mpfr_exp(e, e, MPFR_RNDN);
      mpfr_mul_2si(e, e, -scale, MPFR_RNDN);
      // Adding 0.5 and taking the floor sends halves up: x = 0 at scale 1 gives 0.5, then 1, where
      // rounding to even would give 0.
      mpfr_add_d(e, e, 0.5, MPFR_RNDN);
      mpfr_floor(e, e);
      // The clamp comes before the cast because converting a double outside the range of the
      // integer type is undefined. Integers up to 2147483647 are exact in a double.
      const double expected = std::min(mpfr_get_d(e, MPFR_RNDN), 2147483647.0);
      ASSERT_EQ(expOf(x, scale), static_cast<Vyx32s>(expected)) << x << " at " << scale;
      if (scale >= -16 && scale <= 16) {
        ASSERT_EQ(expOf(static_cast<Vyx16s>(x), scale),
                  static_cast<Vyx16s>(std::min(expected, 32767.0)));
      }
    }
  mpfr_clear(e);
}
#endif

// Every length, in place, and a destination one element into the source, which sees the
// results of the elements before it.
TEST(ExpInteger, LengthsAndOverlap) {
  for (std::size_t len = 1; len <= 70; ++len) {
    vyx::test::Fenced<Vyx16s> src16(len), dst16(len);
    vyx::test::Fenced<Vyx32s> src32(len), dst32(len);
    for (std::size_t i = 0; i < len; ++i) {
      // The 16-bit inputs run from -12 to 18 and the 32-bit ones from -20 to 32. At these scales
      // both ranges hold results of 0, ordinary ones and saturated ones: e^8 2^3 = 23848 fits 16
      // bits, e^9 2^3 does not.
      src16[i] = static_cast<Vyx16s>(static_cast<int>(i % 31) - 12);
      src32[i] = static_cast<Vyx32s>(i % 53) - 20;
    }
    ASSERT_EQ(vyxsExp_16s_Sfs(src16.data(), dst16.data(), static_cast<int>(len), -3), 0);
    ASSERT_EQ(vyxsExp_32s_Sfs(src32.data(), dst32.data(), static_cast<int>(len), 5), 0);
    for (std::size_t i = 0; i < len; ++i) {
      ASSERT_EQ(dst16[i], expOf(src16[i], -3));
      ASSERT_EQ(dst32[i], expOf(src32[i], 5));
    }
    // The in-place calls overwrite the sources, so they must follow the loop above, which still
    // reads them.
    ASSERT_EQ(vyxsExp_32s_ISfs(src32.data(), static_cast<int>(len), 5), 0);
    ASSERT_EQ(vyxsExp_16s_ISfs(src16.data(), static_cast<int>(len), -3), 0);
    for (std::size_t i = 0; i < len; ++i) {
      ASSERT_EQ(src32[i], dst32[i]);
      ASSERT_EQ(src16[i], dst16[i]);
    }
  }
  // Each result is the next argument: 0 gives 1, 1 gives 3, 3 gives 20. Loading all three sources
  // before storing would give 1, 1, 1.
  Vyx32s chain[4] = {0, 0, 0, 0};
  ASSERT_EQ(vyxsExp_32s_Sfs(chain, chain + 1, 3, 0), 0);
  EXPECT_EQ(chain[1], 1);   // e^0
  EXPECT_EQ(chain[2], 3);   // e^1
  EXPECT_EQ(chain[3], 20);  // e^3
  Vyx32s y;
  Vyx16s y16 = 0;
  const Vyx32s x = 0;
  // A null pointer is reported ahead of a bad length.
  EXPECT_EQ(vyxsExp_32s_Sfs(nullptr, &y, 0, 0), vyxStsNullPointer);
  EXPECT_EQ(vyxsExp_32s_Sfs(&x, &y, 0, 1000), vyxStsBadSize);
  EXPECT_EQ(vyxsExp_16s_ISfs(&y16, INT_MIN, INT_MIN), vyxStsBadSize);
  EXPECT_EQ(vyxsExp_16s_ISfs(nullptr, 1, 0), vyxStsNullPointer);
}

}  // namespace
