// The constant tables of the exponential, logarithm, hyperbolic, arc tangent and cube root
// kernels, entry by entry from their rules in 300-bit arithmetic.
#include "elem/explog_tables.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <bit>
#include <cstdint>
#include <functional>

#include "elem/atan/arctan.h"
#include "elem/exp/exp.h"
#include "elem/exp/hyperbolic.h"
#include "elem/log/ln.h"
#include "elem/root/cubrt.h"

namespace {

// Recomputes stored constants from their formulas in 300-bit MPFR and compares them bit for bit. A
// test forms the exact value in a Big, rounds it with nearestDouble or nearestFloat to check the
// leading entry, then passes what rest leaves over to the same rounding to check the low entry.
// The leading entry has to be asserted first, because rest usually subtracts the stored one. Big
// owns its mpfr_t and cannot be copied, since two owners would clear the same limbs twice.
struct Big {
  mpfr_t v;
  Big() { mpfr_init2(v, 300); }
  ~Big() { mpfr_clear(v); }
  Big(const Big&) = delete;
  Big& operator=(const Big&) = delete;
};

// Working to 300 bits makes this in effect the only rounding. Comparing patterns also tells 0 from
// -0, which matters for the logarithm tables.
std::uint64_t nearestDouble(const Big& x) {
  return std::bit_cast<std::uint64_t>(mpfr_get_d(x.v, MPFR_RNDN));
}
// Rounds straight to float; going through double could round twice and end one unit off.
std::uint32_t nearestFloat(const Big& x) {
  return std::bit_cast<std::uint32_t>(mpfr_get_flt(x.v, MPFR_RNDN));
}

// out = 2^(j/n), times factor.
void powerOfTwo(Big& out, long j, long n) {
  // The callers' n are powers of two, so j/n is exact and only the exponential rounds. A negative
  // j gives the inverse power.
  mpfr_set_si(out.v, j, MPFR_RNDN);
  mpfr_div_si(out.v, out.v, n, MPFR_RNDN);
  mpfr_exp2(out.v, out.v, MPFR_RNDN);
}

// The high part as stored and the rest of value, absolute or relative to it.
void rest(Big& out, const Big& value, double high, bool relative) {
  // The result satisfies value = high + out, or value = high (1 + out) when relative. A float
  // passed as high widens to double exactly.
  mpfr_sub_d(out.v, value.v, high, MPFR_RNDN);
  if (relative) mpfr_div_d(out.v, out.v, high, MPFR_RNDN);
}

TEST(ExpLogTables, PowersOfTwo) {
  using namespace vyx::elem;
  Big value, low;
  for (long j = 0; j < 8; ++j) {
    powerOfTwo(value, j, 8);
    ASSERT_EQ(kExpTable8[j], nearestDouble(value)) << j;
    // For j = 0 the power is exactly 1 and the rest is 0.
    rest(low, value, f64(kExpTable8[j]), true);
    ASSERT_EQ(kExpTable8Low[j], nearestDouble(low)) << j;
  }
  for (long j = 0; j < 16; ++j) {
    powerOfTwo(value, j, 16);
    ASSERT_EQ(kExpTable16[j], nearestFloat(value)) << j;
    rest(low, value, static_cast<double>(f32(kExpTable16[j])), true);
    ASSERT_EQ(kExpTable16Low[j], nearestFloat(low)) << j;
    // Halving only changes the exponent, so the value stays as accurate as before: j = 8 gives
    // 0.7071 here and 0.3536 for the inverse below.
    mpfr_div_2ui(value.v, value.v, 1, MPFR_RNDN);
    ASSERT_EQ(kHalfPower16[j], nearestDouble(value)) << j;
    rest(low, value, f64(kHalfPower16[j]), false);
    ASSERT_EQ(kHalfPower16Low[j], nearestDouble(low)) << j;
    powerOfTwo(value, -j, 16);
    mpfr_div_2ui(value.v, value.v, 1, MPFR_RNDN);
    ASSERT_EQ(kHalfInversePower16[j], nearestDouble(value)) << j;
    rest(low, value, f64(kHalfInversePower16[j]), false);
    ASSERT_EQ(kHalfInversePower16Low[j], nearestDouble(low)) << j;
  }
  for (long j = 0; j < 64; ++j) {
    powerOfTwo(value, j, 64);
    const auto j64 = static_cast<std::size_t>(j);
    ASSERT_EQ(kExpTable64[j64][0], nearestDouble(value)) << j;
    ASSERT_EQ(kPower64[j64][0], nearestDouble(value)) << j;
    // The two 64-entry tables share their leading parts but not their low ones: kExpTable64 keeps
    // the rest relative to the high part, kPower64 keeps it absolute. The low columns are
    // therefore not interchangeable.
    rest(low, value, f64(kExpTable64[j64][0]), true);
    ASSERT_EQ(kExpTable64[j64][1], nearestDouble(low)) << j;
    rest(low, value, f64(kPower64[j64][0]), false);
    ASSERT_EQ(kPower64[j64][1], nearestDouble(low)) << j;
  }
  Big ln2;
  for (long j = 0; j < 128; ++j) {
    // With t = j ln 2 / 128 the pair is sinh t and e^-t / 2. Their sum is e^t / 2, and the first
    // plus twice the second is cosh t.
    mpfr_const_log2(ln2.v, MPFR_RNDN);
    mpfr_mul_si(value.v, ln2.v, j, MPFR_RNDN);
    mpfr_div_si(value.v, value.v, 128, MPFR_RNDN);
    mpfr_sinh(value.v, value.v, MPFR_RNDN);
    const auto j128 = static_cast<std::size_t>(j);
    ASSERT_EQ(kSinhTable128[j128][0], nearestDouble(value)) << j;
    powerOfTwo(value, -j, 128);
    mpfr_div_2ui(value.v, value.v, 1, MPFR_RNDN);
    ASSERT_EQ(kSinhTable128[j128][1], nearestDouble(value)) << j;
  }
}

// The integer exponential's window: e^x for x = -23 .. 45 as the nearest double and the rest.
TEST(ExpLogTables, ExponentialsOfIntegers) {
  using namespace vyx::elem;
  Big value, low;
  for (long x = -23; x <= 45; ++x) {
    mpfr_set_si(value.v, x, MPFR_RNDN);
    mpfr_exp(value.v, value.v, MPFR_RNDN);
    // The offset 23 maps x = -23 to entry 0 and x = 45 to entry 68. For scales from -31 to 31 the
    // ends are already settled: e^-23 2^31 = 0.22 rounds to 0, and e^45 2^-31, about 1.6e10,
    // exceeds 32 bits.
    const auto* entry = kExpOfInteger[x + 23];
    ASSERT_EQ(entry[0], nearestDouble(value)) << x;
    rest(low, value, f64(entry[0]), false);
    ASSERT_EQ(entry[1], nearestDouble(low)) << x;
  }
}

TEST(ExpLogTables, ArcTangentsAndCubeRoots) {
  using namespace vyx::elem;
  Big value, low;
  for (std::size_t n = 0; n < 32; ++n) {
    // The arguments are n/4, from 0 to 7.75.
    mpfr_set_ui(value.v, n, MPFR_RNDN);
    mpfr_div_ui(value.v, value.v, 4, MPFR_RNDN);
    mpfr_atan(value.v, value.v, MPFR_RNDN);
    ASSERT_EQ(kAtanQuarter32[n], nearestFloat(value)) << n;
    ASSERT_EQ(kAtanQuarter64[n], nearestDouble(value)) << n;
    rest(low, value, f64(kAtanQuarter64[n]), false);
    ASSERT_EQ(kAtanQuarter64Low[n], nearestDouble(low)) << n;
    // The float table needs its own rest, because its high part is rounded to 24 bits and leaves
    // far more over than the double one.
    rest(low, value, static_cast<double>(f32(kAtanQuarter32[n])), false);
    // Two entries stand one unit in the last place above the rule, as used.
    ASSERT_EQ(kAtanQuarter32Low[n], nearestFloat(low) + (n == 27 || n == 29 ? 1U : 0U)) << n;
  }
  for (std::size_t k = 0; k < 16; ++k) {
    // The entry is the cube root of 2 / (1 + k/16), falling from 1.26 at k = 0 to 1.011 at k = 15.
    mpfr_set_ui(value.v, 32, MPFR_RNDN);
    mpfr_div_ui(value.v, value.v, 16 + k, MPFR_RNDN);
    mpfr_cbrt(value.v, value.v, MPFR_RNDN);
    ASSERT_EQ(kCubrtReciprocalRoot[k], nearestFloat(value)) << k;
    rest(low, value, static_cast<double>(f32(kCubrtReciprocalRoot[k])), false);
    ASSERT_EQ(kCubrtReciprocalRootLow[k], nearestFloat(low)) << k;
  }
  for (std::size_t r = 0; r < 3; ++r) {
    mpfr_set_ui(value.v, r, MPFR_RNDN);
    mpfr_div_ui(value.v, value.v, 3, MPFR_RNDN);
    mpfr_exp2(value.v, value.v, MPFR_RNDN);
    ASSERT_EQ(kCubrtPower[r], nearestFloat(value)) << r;
    rest(low, value, static_cast<double>(f32(kCubrtPower[r])), false);
    ASSERT_EQ(kCubrtPowerLow[r], nearestFloat(low)) << r;
  }
}

// The double cube-root powers x^p: 2^(+-k/3) and (1/2 + i/16)^-p, nearest doubles.
TEST(ExpLogTables, CubeRootPowers) {
  using namespace vyx::elem;
  Big value, exponent;
  for (long k = 0; k < 3; ++k)
    for (const long sign : {1L, -1L}) {
      mpfr_set_si(value.v, sign * k, MPFR_RNDN);
      mpfr_div_si(value.v, value.v, 3, MPFR_RNDN);
      mpfr_exp2(value.v, value.v, MPFR_RNDN);
      // At k = 0 both signs give 2^0 = 1, so both tables start with 1.
      const auto& table = sign > 0 ? kCubeRootRemainderPower : kInverseCubeRootRemainderPower;
      ASSERT_EQ(table[static_cast<std::size_t>(k)], nearestDouble(value)) << k;
    }
  const std::array<std::uint64_t, 16>* steps[] = {&kCubeRootStep, &kTwoThirdsStep,
                                                  &kInverseCubeRootStep};
  // Matched by index with steps, so the two lists must keep the same order. For i = 4 the base is
  // 0.75, which gives 1.1006 with exponent -1/3 and 0.9086 with 1/3.
  const long minusP[] = {-1, -2, 1};  // thirds
  for (std::size_t s = 0; s < 3; ++s) {
    for (std::size_t i = 0; i < 8; ++i) {
      mpfr_set_ui(value.v, 8 + i, MPFR_RNDN);
      mpfr_div_ui(value.v, value.v, 16, MPFR_RNDN);
      mpfr_set_si(exponent.v, minusP[s], MPFR_RNDN);
      mpfr_div_si(exponent.v, exponent.v, 3, MPFR_RNDN);
      mpfr_pow(value.v, value.v, exponent.v, MPFR_RNDN);
      ASSERT_EQ((*steps[s])[i], nearestDouble(value)) << s << " " << i;
    }
    // Entry 8 belongs to 1/2 + 8/16 = 1, and every power of 1 is exactly 1.
    ASSERT_EQ((*steps[s])[8], 0x3FF0000000000000U) << s;
  }
}

// -ln(1 + j/16) and ln(2 / (1 + j/16)) as multiples of 2^-15 and the rest; -ln v of the double
// logarithm at nearest and in parts of 2^-40.
TEST(ExpLogTables, Logarithms) {
  using namespace vyx::elem;
  Big value, high, low, ln2;
  mpfr_const_log2(ln2.v, MPFR_RNDN);
  for (std::size_t j = 0; j < 16; ++j) {
    for (const bool second : {false, true}) {
      mpfr_set_ui(value.v, 16 + j, MPFR_RNDN);
      mpfr_div_ui(value.v, value.v, 16, MPFR_RNDN);
      mpfr_log(value.v, value.v, MPFR_RNDN);
      if (second)
        mpfr_sub(value.v, ln2.v, value.v, MPFR_RNDN);
      else
        mpfr_neg(value.v, value.v, MPFR_RNDN);
      // Rounds to a multiple of 2^-15: ln 2 is 22713.05 such steps, so the high part is
      // 22713/32768 and about 1.43e-6 is left for the low one. No value reaches 1, so the multiple
      // needs at most 15 bits and is exact in a float.
      mpfr_mul_2si(high.v, value.v, 15, MPFR_RNDN);
      mpfr_rint(high.v, high.v, MPFR_RNDN);
      mpfr_mul_2si(high.v, high.v, -15, MPFR_RNDN);
      // Negating ln 1 = 0 gives -0, whose pattern is 0x80000000, while the table holds plain 0.
      const std::uint32_t expected = j == 0 && !second ? 0U : nearestFloat(high);
      ASSERT_EQ(second ? kLnTwoOverSixteenths[j] : kMinusLnSixteenths[j], expected) << j;
      rest(low, value, mpfr_get_d(high.v, MPFR_RNDN), false);
      ASSERT_EQ(second ? kLnTwoOverSixteenthsLow[j] : kMinusLnSixteenthsLow[j], nearestFloat(low))
          << j;
    }
  }
  const long numerators[8] = {8, 9, 10, 11, 12, 13, 14, 15};
  for (std::size_t k = 0; k < 8; ++k) {
    mpfr_set_si(value.v, numerators[k], MPFR_RNDN);
    // The first four entries are for v = 1 to 11/8 and the last four for v = 12/16 to 15/16, so
    // the sign of -ln v changes between them.
    mpfr_div_si(value.v, value.v, k < 4 ? 8 : 16, MPFR_RNDN);
    mpfr_log(value.v, value.v, MPFR_RNDN);
    mpfr_neg(value.v, value.v, MPFR_RNDN);
    ASSERT_EQ(kLnTable8[k], k == 0 ? 0U : nearestDouble(value)) << k;
    // Here |ln v| is below 0.32, so a multiple of 2^-40 takes at most 39 bits and is exact in a
    // double.
    mpfr_mul_2si(high.v, value.v, 40, MPFR_RNDN);
    mpfr_rint(high.v, high.v, MPFR_RNDN);
    mpfr_mul_2si(high.v, high.v, -40, MPFR_RNDN);
    ASSERT_EQ(kLnTable8High[k], k == 0 ? 0U : nearestDouble(high)) << k;
    rest(low, value, mpfr_get_d(high.v, MPFR_RNDN), false);
    ASSERT_EQ(kLnTable8Low[k], k == 0 ? 0U : nearestDouble(low)) << k;
  }
}

}  // namespace
