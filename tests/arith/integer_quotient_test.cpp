// Scaled integer quotients by vectors and constants, against exact rational rounding in 128-bit
// arithmetic, with the zero-divisor rules.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "arith/scaled_reference.h"
#include "support/fenced.h"
#include "support/fp_environment.h"
#include "support/inputs.h"
#include "vyxs.h"

namespace {

using vyx::test::Fenced;
using vyx::test::Int128;
using vyx::test::kScaleFactors;
using vyx::test::saturated;
using vyx::test::seededValues;

// Checks scaled integer divisions against references, with the divisor as the first operand of the
// vector calls. exactQuotient rounds the rational quotient in 128-bit integers by one of three
// rules and serves the forms expected to be exact. The 32-bit, narrowing and complex forms are
// instead compared with the floating-point formula they follow, using exactQuotient or a fixed 0
// where the scale factor or a zero operand decides the result. In-place calls overwrite the
// dividends and are compared with the out-of-place result already checked. Tests that change MXCSR
// run on a floating-point environment fixture.
enum class Rule { towardZero, nearest, halfAway };

// dividend * 2^-sf / divisor rounded by the rule and saturated to T; a zero divisor gives the
// end of the range in the dividend's direction, or 0.
template <class T>
T exactQuotient(Int128 dividend, Int128 divisor, int sf, Rule rule = Rule::nearest) {
  using L = std::numeric_limits<T>;
  // This comes before the scale tests, so a zero divisor ignores sf: for 8-bit unsigned values 1 /
  // 0 gives 255 and 0 / 0 gives 0.
  if (divisor == 0) return dividend > 0 ? L::max() : dividend < 0 ? L::min() : T(0);
  // Operands here have at most 32 bits, so past 80 the quotient is far below one half, and below
  // -80 a nonzero one is beyond every range. In between, shifting by up to 80 bits stays within
  // 128.
  if (dividend == 0 || sf > 80) return 0;
  if (sf < -80) return (dividend > 0) == (divisor > 0) ? L::max() : L::min();
  Int128 n = dividend, d = divisor;
  if (sf < 0) n *= Int128{1} << -sf;
  if (sf > 0) d *= Int128{1} << sf;
  // Moving the sign to the dividend keeps d positive, so the remainder comparisons below need no
  // sign cases.
  if (d < 0) n = -n, d = -d;
  const bool negative = n < 0;
  const Int128 magnitude = negative ? -n : n;
  Int128 q = magnitude / d;
  // Comparing twice the remainder with d finds the half without fractions. For 5 / 2, q = 2 and
  // twice = d = 2: nearest keeps the even 2, halfAway gives 3 and towardZero stays at 2. For 7 /
  // 2, nearest moves the odd 3 to 4.
  const Int128 twice = 2 * (magnitude % d);
  if (rule == Rule::nearest && (twice > d || (twice == d && (q & 1)))) ++q;
  if (rule == Rule::halfAway && twice >= d) ++q;
  // Rounding worked on the magnitude, so both signs round alike. -32768 / -1 arrives as 32768 and
  // saturates to 32767 for 16-bit signed values.
  return saturated<T>(negative ? -q : q);
}

constexpr int kLength = 77;

// Both callables take the divisors first; the in-place form replaces the dividends. Swapping d and
// n would still compile, as they share a type.
template <class T, class Plain, class InPlace>
void checkVectorQuotients(Plain plain, InPlace inPlace, std::uint64_t seed) {
  const auto x = seededValues<T>(kLength, seed), y = seededValues<T>(kLength, seed + 1);
  for (int sf : kScaleFactors) {
    Fenced<T> d(kLength), n(kLength), dst(kLength);
    for (int i = 0; i < kLength; ++i) d[i] = x[i], n[i] = y[i];
    d[kLength - 1] = 0;  // in the tail
    // The zero planted above makes the warning certain for every seed. It is a warning only: all
    // elements, including those after a zero divisor, must still be computed.
    ASSERT_EQ(plain(d.data(), n.data(), dst.data(), kLength, sf), vyxStsWarnZeroDivisor);
    for (int i = 0; i < kLength; ++i)
      ASSERT_EQ(dst[i], exactQuotient<T>(n[i], d[i], sf)) << sf << " " << +n[i] << " / " << +d[i];
    // n is lost here, so dst, already checked, becomes the expectation.
    ASSERT_EQ(inPlace(d.data(), n.data(), kLength, sf), vyxStsWarnZeroDivisor);
    for (int i = 0; i < kLength; ++i) ASSERT_EQ(n[i], dst[i]);
  }
}

TEST(IntegerQuotients, VectorsRoundExactly) {
  checkVectorQuotients<Vyx8u>(vyxsDiv_8u_Sfs, vyxsDiv_8u_ISfs, 1);
  checkVectorQuotients<Vyx16u>(vyxsDiv_16u_Sfs, vyxsDiv_16u_ISfs, 3);
  checkVectorQuotients<Vyx16s>(vyxsDiv_16s_Sfs, vyxsDiv_16s_ISfs, 5);
}

TEST(IntegerQuotients, EightBitFormsExhaustively) {
  Fenced<Vyx8u> d(65536), n(65536), dst(65536);
  // Low byte to the divisor, high byte to the dividend: each pair occurs once, including 256 zero
  // divisors, hence the warning at every scale factor.
  for (int i = 0; i < 65536; ++i) d[i] = static_cast<Vyx8u>(i), n[i] = static_cast<Vyx8u>(i >> 8);
  // The smallest nonzero quotient is 1 / 255. At -15 it scales to about 128.5 and fits, while at
  // -16 it is about 257 and saturates. At 8 the largest quotient, 255, still rounds to 1; at 9 it
  // is about 0.498 and gives 0.
  for (int sf : {-17, -16, -15, -2, -1, 0, 1, 2, 7, 8, 9}) {
    ASSERT_EQ(vyxsDiv_8u_Sfs(d.data(), n.data(), dst.data(), 65536, sf), vyxStsWarnZeroDivisor);
    for (int i = 0; i < 65536; ++i)
      ASSERT_EQ(dst[i], exactQuotient<Vyx8u>(n[i], d[i], sf)) << sf << " " << i;
    for (auto [mode, rule] :
         {std::pair{vyxRoundTowardZero, Rule::towardZero},
          std::pair{vyxRoundNearest, Rule::nearest}, std::pair{vyxRoundHalfAway, Rule::halfAway}}) {
      ASSERT_EQ(vyxsDiv_Round_8u_Sfs(d.data(), n.data(), dst.data(), 65536, mode, sf),
                vyxStsWarnZeroDivisor);
      for (int i = 0; i < 65536; ++i)
        ASSERT_EQ(dst[i], exactQuotient<Vyx8u>(n[i], d[i], sf, rule))
            << sf << " " << mode << " " << i;
    }
    // By a constant: the ties on which a rounded reciprocal would land wrong come out right.
    for (int val = 1; val < 256; ++val) {
      ASSERT_EQ(vyxsDivC_8u_Sfs(d.data(), static_cast<Vyx8u>(val), dst.data(), 256, sf), vyxStsOk);
      for (int i = 0; i < 256; ++i)
        ASSERT_EQ(dst[i], exactQuotient<Vyx8u>(i, val, sf)) << sf << " " << val;
    }
  }
  // 203, 175 and 91 over 14 are 14.5, 12.5 and 6.5, which go down to the even integer, while 21 /
  // 14 = 1.5 goes up to 2.
  Vyx8u x[4] = {203, 175, 91, 21}, q[4];
  ASSERT_EQ(vyxsDivC_8u_Sfs(x, 14, q, 4, 0), vyxStsOk);
  EXPECT_EQ(q[0], 14);
  EXPECT_EQ(q[1], 12);
  EXPECT_EQ(q[2], 6);
  EXPECT_EQ(q[3], 2);
  // 203 / 7 * 2^-1 is again 14.5, this time with the half produced by the scale factor.
  ASSERT_EQ(vyxsDivC_8u_ISfs(7, x, 1, 1), vyxStsOk);
  EXPECT_EQ(x[0], 14);
}

class RoundedQuotients : public vyx::test::FpEnvironmentTest {};

// A mode outside the enumeration, as a C caller may pass it, never held in an enum variable.
template <int kBits>
constexpr VyxsRoundMode kInvalidMode = std::bit_cast<VyxsRoundMode>(kBits);

// Runs the three modes over all scale factors; mode goes to the library and rule to the reference,
// so each pair must name the same rounding.
template <class T, class Plain, class InPlace>
void checkRoundedQuotients(Plain plain, InPlace inPlace, std::uint64_t seed) {
  const auto x = seededValues<T>(kLength, seed), y = seededValues<T>(kLength, seed + 1);
  for (auto [mode, rule] :
       {std::pair{vyxRoundTowardZero, Rule::towardZero}, std::pair{vyxRoundNearest, Rule::nearest},
        std::pair{vyxRoundHalfAway, Rule::halfAway}}) {
    for (int sf : kScaleFactors) {
      Fenced<T> d(kLength), n(kLength), dst(kLength);
      for (int i = 0; i < kLength; ++i) d[i] = x[i], n[i] = y[i];
      // Guarantees a zero divisor, a zero dividend and a tie for every seed. At scale factor 0 the
      // tie gives 2 toward zero, 2 to nearest and 3 half away.
      d[3] = 0, n[4] = 0, d[5] = 2, n[5] = 5;  // 2.5 before scaling
      ASSERT_EQ(plain(d.data(), n.data(), dst.data(), kLength, mode, sf), vyxStsWarnZeroDivisor);
      for (int i = 0; i < kLength; ++i)
        ASSERT_EQ(dst[i], exactQuotient<T>(n[i], d[i], sf, rule))
            << mode << " " << sf << " " << +n[i] << " / " << +d[i];
      ASSERT_EQ(inPlace(d.data(), n.data(), kLength, mode, sf), vyxStsWarnZeroDivisor);
      for (int i = 0; i < kLength; ++i) ASSERT_EQ(n[i], dst[i]);
    }
  }
}

TEST_F(RoundedQuotients, FollowTheirModeWhateverTheCallersRounding) {
  _mm_setcsr(vyx::test::kDefaultMxcsr | 0x4000);  // toward +Inf
  checkRoundedQuotients<Vyx16u>(vyxsDiv_Round_16u_Sfs, vyxsDiv_Round_16u_ISfs, 10);
  checkRoundedQuotients<Vyx16s>(vyxsDiv_Round_16s_Sfs, vyxsDiv_Round_16s_ISfs, 12);
  checkRoundedQuotients<Vyx8u>(vyxsDiv_Round_8u_Sfs, vyxsDiv_Round_8u_ISfs, 14);
  // The whole register is compared, so the sticky exception flags must be unchanged as well as the
  // rounding bits. exactQuotient works in integers and raises none itself.
  EXPECT_EQ(_mm_getcsr(), vyx::test::kDefaultMxcsr | 0x4000);
  Vyx16s d[1] = {-1}, n[1] = {-32768};
  // -32768 / -1 = 32768, and 32768 * 2^-16 is exactly one half, which this mode takes to 1.
  EXPECT_EQ(vyxsDiv_Round_16s_Sfs(d, n, n, 1, vyxRoundHalfAway, 16), vyxStsOk);
  EXPECT_EQ(n[0], 1);
  // An unknown mode is an error on either side of the enumeration, and the final check on n shows
  // that nothing was written.
  EXPECT_EQ(vyxsDiv_Round_16s_Sfs(d, n, n, 1, kInvalidMode<3>, 0), vyxStsRoundModeUnsupported);
  EXPECT_EQ(vyxsDiv_Round_16s_ISfs(d, n, 1, kInvalidMode<-1>, 0), vyxStsRoundModeUnsupported);
  // Null pointers are reported before the size and the mode; the 16u call below shows that the
  // size also comes before the mode.
  EXPECT_EQ(vyxsDiv_Round_8u_Sfs(nullptr, nullptr, nullptr, 0, kInvalidMode<3>, 0),
            vyxStsNullPointer);
  Vyx16u u[1] = {1};
  EXPECT_EQ(vyxsDiv_Round_16u_ISfs(u, u, 0, kInvalidMode<3>, 0), vyxStsBadSize);
  EXPECT_EQ(n[0], 1);
}

class CallersRounding : public vyx::test::FpEnvironmentTest {};

// The kernels convert in the caller's rounding; the classes above them give 0 by the class
// alone, whatever that rounding.
TEST_F(CallersRounding, LeavesTheZeroClassesAtZero) {
  _mm_setcsr(vyx::test::kDefaultMxcsr | 0x4000);  // toward +Inf
  // The first element is 1 / 1, whose scaled value is tiny but positive, so rounding toward +Inf
  // would lift it to 1 at any scale factor. The second has a zero divisor.
  Vyx8u d8[2] = {1, 0}, n8[2] = {1, 1}, q8[2];
  ASSERT_EQ(vyxsDiv_8u_Sfs(d8, n8, q8, 2, 8), vyxStsWarnZeroDivisor);
  EXPECT_EQ(q8[0], 1);  // 2^-8 rounded up
  // At 9 even 255 / 1 scales to less than one half, so the result is 0 by class. The zero divisor
  // still gives 255, so its rule outranks the class.
  ASSERT_EQ(vyxsDiv_8u_ISfs(d8, n8, 2, 9), vyxStsWarnZeroDivisor);
  EXPECT_EQ(n8[0], 0);
  EXPECT_EQ(n8[1], 255);
  // The in-place call left 0 here; a dividend of 1 is needed again.
  n8[0] = 1;
  ASSERT_EQ(vyxsDivC_8u_Sfs(n8, 1, q8, 1, 9), vyxStsOk);
  EXPECT_EQ(q8[0], 0);
  // The largest 16-bit unsigned quotient, 65535, is still above one half at 16 and below it at 17,
  // so the zero class starts at 17.
  Vyx16u d16[1] = {1}, n16[1] = {1}, q16[1];
  ASSERT_EQ(vyxsDiv_16u_Sfs(d16, n16, q16, 1, 16), vyxStsOk);
  EXPECT_EQ(q16[0], 1);
  ASSERT_EQ(vyxsDiv_16u_Sfs(d16, n16, q16, 1, 17), vyxStsOk);
  EXPECT_EQ(q16[0], 0);
  // The largest signed quotient is -32768 / -1 = 32768. It is exactly one half at 16 and goes to
  // the even 0, so this class starts one step earlier than for 16u.
  Vyx16s ds[2] = {1, -1}, ns[2] = {1, -32768}, qs[2];
  ASSERT_EQ(vyxsDiv_16s_Sfs(ds, ns, qs, 2, 15), vyxStsOk);
  EXPECT_EQ(qs[0], 1);
  for (int sf : {16, 17}) {
    ASSERT_EQ(vyxsDiv_16s_Sfs(ds, ns, qs, 2, sf), vyxStsOk);
    EXPECT_TRUE(qs[0] == 0 && qs[1] == 0) << sf;
  }
  // With a rounding mode the half 32768 * 2^-16 still goes away from 0.
  ASSERT_EQ(vyxsDiv_Round_16s_Sfs(ds, ns, qs, 2, vyxRoundHalfAway, 16), vyxStsOk);
  EXPECT_EQ(qs[1], 1);
}

class FormulaQuotients : public vyx::test::FpEnvironmentTest {};

TEST_F(FormulaQuotients, ThirtyTwoBitQuotientsRoundTheirDoubleFormula) {
  const auto x = seededValues<Vyx32s>(kLength, 20), y = seededValues<Vyx32s>(kLength, 21);
  for (int sf : kScaleFactors) {
    Fenced<Vyx32s> d(kLength), n(kLength), dst(kLength);
    for (int i = 0; i < kLength; ++i) d[i] = x[i], n[i] = y[i];
    d[kLength - 2] = 0;
    ASSERT_EQ(vyxsDiv_32s_Sfs(d.data(), n.data(), dst.data(), kLength, sf), vyxStsWarnZeroDivisor);
    for (int i = 0; i < kLength; ++i) {
      Vyx32s expected;
      // These cases are settled without the formula. Above 32 the scaled quotient is at most 1/4;
      // below -62 a nonzero one is at least 2^63 / 2^31 = 2^32 and saturates.
      if (d[i] == 0 || sf > 32 || sf < -62 || n[i] == 0) {
        expected = exactQuotient<Vyx32s>(n[i], d[i], sf);
      } else {
        // Scaling n by a power of two is exact, so the division is the only rounding before
        // nearbyint.
        const double q = (n[i] * std::ldexp(1.0, -sf)) / d[i];
        // The clamp has to come before the cast, since converting an out-of-range double is
        // undefined.
        expected = static_cast<Vyx32s>(
            std::nearbyint(std::fmax(std::fmin(q, 2147483647.0), -2147483648.0)));
      }
      ASSERT_EQ(dst[i], expected) << sf << " " << n[i] << " / " << d[i];
    }
    ASSERT_EQ(vyxsDiv_32s_ISfs(d.data(), n.data(), kLength, sf), vyxStsWarnZeroDivisor);
    for (int i = 0; i < kLength; ++i) ASSERT_EQ(n[i], dst[i]);
  }
  // At scale factor 0 the first quotient is 2^31 and saturates, and 7 / 2 = 3.5 goes to 4. At -62
  // the last one, 2^62 / (2^31 - 1), lies just above 2^31 and saturates too.
  Vyx32s d[3] = {-1, 2, 2147483647}, n[3] = {-2147483647 - 1, 7, 1}, q[3];
  ASSERT_EQ(vyxsDiv_32s_Sfs(d, n, q, 3, 0), vyxStsOk);
  EXPECT_EQ(q[0], 2147483647);
  EXPECT_EQ(q[1], 4);
  ASSERT_EQ(vyxsDiv_32s_Sfs(d, n, q, 3, 32), vyxStsOk);
  EXPECT_EQ(q[0], 0);  // 0.5 goes to the even 0
  ASSERT_EQ(vyxsDiv_32s_Sfs(d, n, q, 3, -62), vyxStsOk);
  EXPECT_EQ(q[2], 2147483647);
}

TEST_F(FormulaQuotients, NarrowingQuotients) {
  const auto x = seededValues<Vyx16s>(kLength, 22);
  const auto y = seededValues<Vyx32s>(kLength, 23);
  for (int sf : kScaleFactors) {
    Fenced<Vyx16s> d(kLength), dst(kLength);
    Fenced<Vyx32s> n(kLength);
    for (int i = 0; i < kLength; ++i) d[i] = x[i], n[i] = y[i];
    d[40] = 0;
    ASSERT_EQ(vyxsDiv_32s16s_Sfs(d.data(), n.data(), dst.data(), kLength, sf),
              vyxStsWarnZeroDivisor);
    for (int i = 0; i < kLength; ++i) {
      Vyx16s expected;
      // At 32 the largest quotient, 2^31, is one half and gives 0. At -30 the smallest, 1 / 32768,
      // becomes 32768 and saturates, while at -29 it is 16384 and still needs the formula.
      if (d[i] == 0 || sf > 31 || sf < -29 || n[i] == 0) {
        expected = exactQuotient<Vyx16s>(n[i], d[i], sf);
      } else {
        // Here the quotient is rounded to double first and then scaled exactly, the opposite order
        // to the 32s reference.
        double q = (static_cast<double>(n[i]) / d[i]) * std::ldexp(1.0, -sf);
        // Limiting to 32 bits first does not alter the 16-bit result, because whatever is cut here
        // saturates below anyway.
        q = std::fmax(std::fmin(q, 2147483647.0), -2147483648.0);
        expected = saturated<Vyx16s>(static_cast<Int128>(std::nearbyint(q)));
      }
      ASSERT_EQ(dst[i], expected) << sf << " " << n[i] << " / " << d[i];
    }
  }
  // 100000 / 3 is about 33333 and exceeds 16 bits in either sign. At scale factor 31 the last
  // quotient is just under 1 and rounds to 1.
  Vyx16s d[4] = {3, 3, 2, 1}, q[4];
  Vyx32s n[4] = {100000, -100000, 7, 2147483647};
  ASSERT_EQ(vyxsDiv_32s16s_Sfs(d, n, q, 4, 0), vyxStsOk);
  EXPECT_EQ(q[0], 32767);
  EXPECT_EQ(q[1], -32768);
  EXPECT_EQ(q[2], 4);
  ASSERT_EQ(vyxsDiv_32s16s_Sfs(d, n, q, 4, 31), vyxStsOk);
  EXPECT_EQ(q[3], 1);
}

// n * conj(d) / |d|^2 with exact numerators, each part times 2^-sf / M.
Vyx16sc complexQuotient(Vyx16sc d, Vyx16sc n, int sf, int zeroFrom) {
  // A zero complex divisor gives {0, 0} whatever the dividend, unlike the real forms. zeroFrom is
  // the scale factor from which the result is 0: callers pass 33 for vectors and 16 for constants.
  if ((d.re == 0 && d.im == 0) || sf >= zeroFrom) return {0, 0};
  // Each product is at most 2^30 in magnitude and each sum at most 2^31, so both numerators are
  // exact in double.
  const double p = static_cast<double>(n.re) * d.re + static_cast<double>(n.im) * d.im,
               q = static_cast<double>(n.im) * d.re - static_cast<double>(n.re) * d.im;
  // The squared magnitude is at most 2^31, so at -47 a numerator of 1 already gives 2^16 and
  // saturates. Limiting sf there changes no result and keeps the power of two finite.
  const double factor = std::ldexp(1.0, -std::max(sf, -47)) /
                        (static_cast<double>(d.re) * d.re + static_cast<double>(d.im) * d.im);
  auto part = [](double v) {
    return static_cast<Vyx16s>(std::nearbyint(std::fmax(std::fmin(v, 32767.0), -32768.0)));
  };
  // Both parts multiply by one rounded factor instead of dividing, which can move a tie off the
  // half.
  return {part(p * factor), part(q * factor)};
}

TEST_F(FormulaQuotients, ComplexQuotientsScaleExactNumerators) {
  const auto x = seededValues<Vyx16s>(2 * kLength, 24), y = seededValues<Vyx16s>(2 * kLength, 25);
  for (int sf : kScaleFactors) {
    Fenced<Vyx16sc> d(kLength), n(kLength), dst(kLength);
    for (int i = 0; i < kLength; ++i)
      d[i] = {x[2 * i], x[2 * i + 1]}, n[i] = {y[2 * i], y[2 * i + 1]};
    // All parts at the minimum make the real numerator and the squared magnitude 2^31 each, one
    // more than a signed 32-bit integer holds. The quotient is 1.
    d[0] = n[0] = {-32768, -32768};
    d[9] = {0, 0};
    ASSERT_EQ(vyxsDiv_16sc_Sfs(d.data(), n.data(), dst.data(), kLength, sf), vyxStsWarnZeroDivisor);
    for (int i = 0; i < kLength; ++i) {
      const Vyx16sc e = complexQuotient(d[i], n[i], sf, 33);
      ASSERT_TRUE(dst[i].re == e.re && dst[i].im == e.im) << sf << " " << i;
    }
    ASSERT_EQ(vyxsDiv_16sc_ISfs(d.data(), n.data(), kLength, sf), vyxStsWarnZeroDivisor);
    for (int i = 0; i < kLength; ++i) ASSERT_TRUE(n[i].re == dst[i].re && n[i].im == dst[i].im);
    // A zero constant would be refused with an error, so a zero imaginary part is replaced by 3.
    const Vyx16sc val = {x[7], x[8] == 0 ? Vyx16s{3} : x[8]};
    // n now holds the quotients of the in-place call, and these serve as the dividends here.
    ASSERT_EQ(vyxsDivC_16sc_Sfs(n.data(), val, dst.data(), kLength, sf), vyxStsOk);
    for (int i = 0; i < kLength; ++i) {
      const Vyx16sc e = complexQuotient(val, n[i], sf, 16);
      ASSERT_TRUE(dst[i].re == e.re && dst[i].im == e.im) << sf << " " << i;
    }
  }
  struct Case {
    Vyx16sc n, d;
    int sf;
    Vyx16sc expected;
  };
  // (4 + 2i) / (1 + i) = (6 - 2i) / 2 = 3 - i. For 21 / (7 + 7i) the parts are 147 / 98 = 1.5 in
  // magnitude, but 1 / 98 rounds down in double, so the product falls just short of the half and
  // gives 1 instead of 2.
  const Case cases[] = {{{4, 2}, {1, 1}, 0, {3, -1}},
                        {{5, 0}, {2, 0}, 0, {2, 0}},
                        {{-32768, 0}, {-1, 0}, 0, {32767, 0}},
                        {{-32768, -32768}, {-32768, -32768}, 0, {1, 0}},
                        {{21, 0}, {7, 7}, 0, {1, -1}},
                        {{100, 200}, {3, -7}, -5, {-607, 717}},
                        {{1, -1}, {32767, 32766}, -33, {4, -32768}}};
  for (const auto& c : cases) {
    Vyx16sc q[1];
    ASSERT_EQ(vyxsDiv_16sc_Sfs(&c.d, &c.n, q, 1, c.sf), vyxStsOk);
    EXPECT_TRUE(q[0].re == c.expected.re && q[0].im == c.expected.im)
        << c.n.re << " " << c.n.im << " " << c.sf;
    ASSERT_EQ(vyxsDivC_16sc_Sfs(&c.n, c.d, q, 1, c.sf), vyxStsOk);
    EXPECT_TRUE(q[0].re == c.expected.re && q[0].im == c.expected.im)
        << c.n.re << " " << c.n.im << " " << c.sf;
  }
  Vyx16sc z[1] = {{3, 4}};
  EXPECT_EQ(vyxsDivC_16sc_ISfs(Vyx16sc{0, 0}, z, 1, 0), vyxStsZeroDivisor);
  // (3 + 4i) / i = 4 - 3i, which also proves that the refused call above left z unchanged.
  EXPECT_EQ(vyxsDivC_16sc_ISfs(Vyx16sc{0, 1}, z, 1, 0), vyxStsOk);
  EXPECT_TRUE(z[0].re == 4 && z[0].im == -3);
}

TEST_F(FormulaQuotients, ReciprocalsOfConstants) {
  // 16s by a single precision reciprocal: 203 / 14 gives 15.
  Vyx16s s[6] = {203, -28651, 3, 5, 7, -100}, q[6];
  ASSERT_EQ(vyxsDivC_16s_Sfs(s, 14, q, 1, 0), vyxStsOk);
  EXPECT_EQ(q[0], 15);
  // -28651 / 7 * 2^-1 is exactly -2046.5, whose even neighbour is -2046. The single precision 1 /
  // 7 is slightly too large, so the result is -2047.
  ASSERT_EQ(vyxsDivC_16s_Sfs(s, 7, q, 2, 1), vyxStsOk);
  EXPECT_EQ(q[1], -2047);
  // One half is exact as a reciprocal, so the ties 1.5, 2.5 and 3.5 go to the even 2, 2 and 4.
  ASSERT_EQ(vyxsDivC_16s_Sfs(s, 2, q, 5, 0), vyxStsOk);
  EXPECT_TRUE(q[2] == 2 && q[3] == 2 && q[4] == 4);
  ASSERT_EQ(vyxsDivC_16s_Sfs(s, 3, q, 6, 0), vyxStsOk);
  EXPECT_EQ(q[5], -33);
  // At 15 the extremes scale to -1 and just under 1. At 16 they are -0.5 and just under 0.5, and
  // both give 0.
  Vyx16s e[3] = {-32768, 32767, 0}, r[3];
  ASSERT_EQ(vyxsDivC_16s_Sfs(e, 1, r, 3, 15), vyxStsOk);
  EXPECT_TRUE(r[0] == -1 && r[1] == 1);
  ASSERT_EQ(vyxsDivC_16s_Sfs(e, 1, r, 3, 16), vyxStsOk);
  EXPECT_TRUE(r[0] == 0 && r[1] == 0);
  // With a negative constant the extremes change ends, while a zero element stays 0 even where
  // nonzero ones saturate.
  ASSERT_EQ(vyxsDivC_16s_Sfs(e, -1, r, 3, -16), vyxStsOk);
  EXPECT_TRUE(r[0] == 32767 && r[1] == -32768 && r[2] == 0);
  ASSERT_EQ(vyxsDivC_16s_ISfs(-3, e, 3, -31), vyxStsOk);
  EXPECT_TRUE(e[0] == 32767 && e[1] == -32768 && e[2] == 0);
  // The zero constant is reported even at a scale factor that would make every quotient 0.
  EXPECT_EQ(vyxsDivC_16s_ISfs(0, e, 3, 100), vyxStsZeroDivisor);
  // The reciprocal is rounded to nearest, its products toward zero as the caller asks: 1/3
  // rounds up, so 3 * r truncates to 1.
  _mm_setcsr(vyx::test::kDefaultMxcsr | 0x6000);
  ASSERT_EQ(vyxsDivC_16s_Sfs(s + 2, 3, q, 1, 0), vyxStsOk);
  EXPECT_EQ(q[0], 1);
  // Default rounding is restored because the expected values in the table below assume it.
  _mm_setcsr(vyx::test::kDefaultMxcsr);
  // 16u by a double reciprocal; the constant 1 scales exactly.
  struct Case {
    Vyx16u val;
    int sf;
    Vyx16u x, expected;
  };
  // 147 / 49 * 2^-1 is 1.5 but gives 1, as the double nearest 1 / 49 lies below it. The constant 1
  // takes the same 1.5, from 3, to 2. With 65535 and -31 the value is just above 32768.5 and gives
  // 32769.
  const Case cases[] = {
      {3, 0, 65535, 21845},   {3, 0, 2, 1},          {2, 0, 3, 2},          {2, 0, 5, 2},
      {100, 0, 150, 2},       {100, 0, 12345, 123},  {49, 1, 147, 1},       {65535, 0, 32768, 1},
      {65535, -31, 1, 32769}, {65535, 16, 65535, 0}, {7, -2, 40000, 22857}, {1, 1, 3, 2},
      {1, 1, 5, 2},           {1, -16, 1, 65535},    {9, -32, 1, 65535},    {9, 17, 65535, 0}};
  for (const auto& c : cases) {
    // Seventeen copies leave one element beyond a multiple of sixteen, and all must agree.
    Vyx16u x[17], out[17];
    for (auto& v : x) v = c.x;
    ASSERT_EQ(vyxsDivC_16u_Sfs(x, c.val, out, 17, c.sf), vyxStsOk);
    for (Vyx16u v : out) EXPECT_EQ(v, c.expected) << c.val << " " << c.sf << " " << c.x;
    ASSERT_EQ(vyxsDivC_16u_ISfs(c.val, x, 17, c.sf), vyxStsOk);
    for (Vyx16u v : x) EXPECT_EQ(v, c.expected);
  }
  // The null pointers outrank the zero constant, the zero length and the large scale factor.
  EXPECT_EQ(vyxsDivC_16u_Sfs(nullptr, 0, nullptr, 0, 40), vyxStsNullPointer);
  // Under rounding toward zero too: the nearest double to 1/5 lies above it, so 5 * r gives 1.
  Vyx16u five[1] = {5};
  _mm_setcsr(vyx::test::kDefaultMxcsr | 0x6000);
  ASSERT_EQ(vyxsDivC_16u_ISfs(5, five, 1, 0), vyxStsOk);
  EXPECT_EQ(five[0], 1);
}

TEST(IntegerQuotients, SixtyFourBitQuotientsByAFixedPointReciprocal) {
  constexpr Vyx64s kMax = std::numeric_limits<Vyx64s>::max(),
                   kMin = std::numeric_limits<Vyx64s>::min();
  struct Case {
    Vyx64s x, val;
    int sf;
    Vyx64s expected;
  };
  // The expected values follow the reciprocal, not exact rounding. 9 / 6 and 15 / 10 are 1.5 but
  // give 1, while 3 / 1 * 2^-1 gives 2. 2^63 / 3 is (kMax - 1) / 3 plus two thirds and still gives
  // (kMax - 1) / 3.
  const Case cases[] = {{100, 7, 0, 14},
                        {5, -2, 0, -2},
                        {25, 10, 0, 2},
                        {7, 10, 0, 1},
                        {3, 3, 0, 1},
                        {kMax, 3, 0, (kMax - 1) / 3},
                        {kMin, kMin, 0, 1},
                        {kMax, kMax, 0, 1},
                        {9, 6, 0, 1},
                        {15, 10, 0, 1},
                        {kMin, 3, 0, -(kMax - 1) / 3},
                        {1, 3, -63, (kMax - 1) / 3},
                        {3, 1, 1, 2},
                        {5, 1, 1, 2},
                        {kMin, -1, 0, kMax},
                        {5, 0, 7, kMax},
                        {-5, 0, -7, kMin},
                        {0, 0, 0, 0}};
  for (const auto& c : cases) {
    Vyx64s x[9];
    for (auto& v : x) v = c.x;
    // A zero constant is only a warning in this form, and elements take the end of the range by
    // their sign. The 8u, 16s and 16sc constant forms refuse it with an error.
    const VyxStatus expected = c.val == 0 ? vyxStsWarnZeroDivisor : vyxStsOk;
    ASSERT_EQ(vyxsDivC_64s_ISfs(c.val, x, 9, c.sf), expected);
    for (Vyx64s v : x) EXPECT_EQ(v, c.expected) << c.x << " / " << c.val << " at " << c.sf;
  }
  Vyx64s one[1] = {1};
  // 2^64 / 3 fits the signed range although 2^64 itself does not, so a scale factor of -64 must
  // not saturate outright.
  ASSERT_EQ(vyxsDivC_64s_ISfs(3, one, 1, -64), vyxStsOk);
  EXPECT_EQ(one[0], static_cast<Vyx64s>(0xFFFFFFFFFFFFFFFFULL / 3));
  EXPECT_EQ(vyxsDivC_64s_ISfs(3, nullptr, 0, 0), vyxStsNullPointer);
  EXPECT_EQ(vyxsDivC_64s_ISfs(3, one, 0, 0), vyxStsBadSize);
}

TEST(IntegerQuotients, ConstantsByVectorsRoundExactly) {
  Fenced<Vyx16u> x(65536), dst(65536);
  for (int i = 0; i < 65536; ++i) x[i] = static_cast<Vyx16u>(i);
  // The roles are reversed here: val is the dividend and x the divisors. x holds every 16-bit
  // value including 0, so even a zero dividend draws the warning.
  for (Vyx16u val : {Vyx16u{0}, Vyx16u{1}, Vyx16u{100}, Vyx16u{65535}, Vyx16u{12345}}) {
    ASSERT_EQ(vyxsDivCRev_16u(x.data(), val, dst.data(), 65536), vyxStsWarnZeroDivisor);
    for (int i = 0; i < 65536; ++i)
      ASSERT_EQ(dst[i], exactQuotient<Vyx16u>(val, i, 0)) << val << " " << i;
  }
  Vyx16u small[3] = {1, 5, 65535}, q[3];
  // Starting at the second element leaves the divisors 5 and 65535. A zero constant is an ordinary
  // dividend here and draws no warning.
  ASSERT_EQ(vyxsDivCRev_16u(small + 1, 0, q, 2), vyxStsOk);
  ASSERT_EQ(vyxsDivCRev_16u_I(2, small, 1), vyxStsOk);
  EXPECT_EQ(small[0], 2);
  EXPECT_EQ(vyxsDivCRev_16u_I(0, nullptr, 1), vyxStsNullPointer);
}

TEST(IntegerQuotients, ArgumentChecksComeFirst) {
  Vyx16s s[1] = {3};
  Vyx8u b[1] = {3};
  EXPECT_EQ(vyxsDiv_16s_Sfs(s, s, nullptr, 0, 0), vyxStsNullPointer);
  EXPECT_EQ(vyxsDiv_16s_ISfs(nullptr, s, 1, 0), vyxStsNullPointer);
  EXPECT_EQ(vyxsDiv_8u_Sfs(b, b, b, 0, 0), vyxStsBadSize);
  // The null source outranks the zero constant, and in the next call the zero length does too.
  EXPECT_EQ(vyxsDivC_8u_Sfs(nullptr, 0, b, 1, 0), vyxStsNullPointer);
  EXPECT_EQ(vyxsDivC_8u_Sfs(b, 0, b, 0, 0), vyxStsBadSize);
  // The zero constant is reported although a scale factor of 40 would make every 8-bit quotient 0.
  EXPECT_EQ(vyxsDivC_8u_ISfs(0, b, 1, 40), vyxStsZeroDivisor);
  EXPECT_EQ(vyxsDivC_16sc_Sfs(nullptr, Vyx16sc{0, 0}, nullptr, 1, 0), vyxStsNullPointer);
  EXPECT_EQ(vyxsDiv_32s16s_Sfs(s, nullptr, s, 1, 0), vyxStsNullPointer);
  EXPECT_EQ(s[0], 3);
  EXPECT_EQ(b[0], 3);
}

}  // namespace
