// Scaled integer products, real and complex, by vectors and constants, against 128-bit
// references at every class of scale factor.
#include <gtest/gtest.h>

#include <climits>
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
using vyx::test::scaledResult;
using vyx::test::seededValues;

// Checks scaled integer multiplications element by element against references computed here in
// wider arithmetic. The check templates take library functions as callables, load fenced arrays
// from seeded values, compare the out-of-place result with the reference, and then use that
// verified result as the expectation for the in-place call. Inputs are loaded afresh once a call
// has overwritten them. The 32-bit vector products have a reference that rounds through double,
// and the 64-bit ones a reference that divides in 128 bits. The other tests pin chosen values and
// the precedence of argument errors.
constexpr int kLength = 77;  // whole vectors of every lane width and a tail

// pDst[i] against sat(rhe(a[i] * b[i] * 2^-sf)), out of place and, where the types allow it,
// in place over the second source.
template <class A, class B, class D, class Call>
void checkVectorProducts(Call call, bool inPlace, std::uint64_t seed) {
  // The operands use seed and seed + 1, so callers space their seeds by two to keep one run from
  // reusing another's data.
  const auto x = seededValues<A>(kLength, seed);
  const auto y = seededValues<B>(kLength, seed + 1);
  for (int sf : kScaleFactors) {
    Fenced<A> a(kLength);
    Fenced<B> b(kLength);
    Fenced<D> dst(kLength);
    for (int i = 0; i < kLength; ++i) a[i] = x[i], b[i] = y[i];
    ASSERT_EQ(call(a.data(), b.data(), dst.data(), kLength, sf), vyxStsOk);
    // Widening a[i] before the multiplication keeps the product exact. The unary plus prints 8-bit
    // elements as numbers instead of characters.
    for (int i = 0; i < kLength; ++i)
      ASSERT_EQ(dst[i], scaledResult<D>(Int128{a[i]} * b[i], sf))
          << sf << " " << +a[i] << " * " << +b[i];
    // The destination here is b itself, so the call compiles only when the second source and the
    // result share a type. The 16s to 32s product drops this block.
    if constexpr (std::is_same_v<B, D>) {
      if (inPlace) {
        // This call destroys b, so the expectation is dst, which the loop above has already
        // matched to the reference.
        ASSERT_EQ(call(a.data(), b.data(), b.data(), kLength, sf), vyxStsOk);
        for (int i = 0; i < kLength; ++i) ASSERT_EQ(b[i], dst[i]);
      }
    }
  }
}

TEST(IntegerProducts, VectorsFollowTheRuleAtEveryScaleFactor) {
  checkVectorProducts<Vyx16s, Vyx16s, Vyx16s>(vyxsMul_16s_Sfs, true, 1);
  checkVectorProducts<Vyx16s, Vyx16s, Vyx16s>(
      [](auto a, auto b, auto d, int n, int sf) {
        // The pointer comparison sends the aliased second call of the helper to the two-operand
        // ISfs function, so one callable covers both entry points.
        return d == b ? vyxsMul_16s_ISfs(a, d, n, sf) : vyxsMul_16s_Sfs(a, b, d, n, sf);
      },
      true, 3);
  checkVectorProducts<Vyx16u, Vyx16u, Vyx16u>(
      [](auto a, auto b, auto d, int n, int sf) {
        return d == b ? vyxsMul_16u_ISfs(a, d, n, sf) : vyxsMul_16u_Sfs(a, b, d, n, sf);
      },
      true, 5);
  checkVectorProducts<Vyx8u, Vyx8u, Vyx8u>(
      [](auto a, auto b, auto d, int n, int sf) {
        return d == b ? vyxsMul_8u_ISfs(a, d, n, sf) : vyxsMul_8u_Sfs(a, b, d, n, sf);
      },
      true, 7);
  checkVectorProducts<Vyx16u, Vyx16s, Vyx16s>(vyxsMul_16u16s_Sfs, false, 9);
  checkVectorProducts<Vyx16s, Vyx16s, Vyx32s>(vyxsMul_16s32s_Sfs, false, 11);
}

TEST(IntegerProducts, UnscaledFormsSaturateAndNeverWrap) {
  // 256 * 256 = 65536 has sixteen zero low bits and would wrap to 0; it must give 32767. -16385 *
  // 2 = -32770 would wrap to 32766 and must give -32768.
  Vyx16s a[4] = {256, -32768, -32768, -16385}, b[4] = {256, -32768, 32767, 2}, d[4];
  ASSERT_EQ(vyxsMul_16s(a, b, d, 4), vyxStsOk);
  EXPECT_EQ(d[0], 32767);
  EXPECT_EQ(d[1], 32767);
  EXPECT_EQ(d[2], -32768);
  EXPECT_EQ(d[3], -32768);
  ASSERT_EQ(vyxsMul_16s_I(a, a, 4), vyxStsOk);  // squares
  EXPECT_EQ(a[3], 32767);
  // The widening form has room for its largest product, 255 * 255 = 65025, so nothing saturates
  // here.
  Vyx8u p[3] = {255, 0, 16}, q[3] = {255, 255, 16};
  Vyx16u wide[3];
  ASSERT_EQ(vyxsMul_8u16u(p, q, wide, 3), vyxStsOk);
  EXPECT_EQ(wide[0], 65025);
  EXPECT_EQ(wide[1], 0);
  EXPECT_EQ(wide[2], 256);
  // -1 * -32768 = 32768 is just one past the largest 16-bit value.
  Vyx16s c[1] = {-1};
  ASSERT_EQ(vyxsMulC_16s_I(-32768, c, 1), vyxStsOk);
  EXPECT_EQ(c[0], 32767);
}

TEST(IntegerProducts, EightBitFormsExhaustively) {
  Fenced<Vyx8u> a(65536), b(65536), dst(65536);
  // The low byte of i goes to a and the high byte to b, so the 65536 elements hold every pair of
  // operands once.
  for (int i = 0; i < 65536; ++i) a[i] = static_cast<Vyx8u>(i), b[i] = static_cast<Vyx8u>(i >> 8);
  // The list straddles the points where results become uniform. At -8 even the product 1 becomes
  // 256 and saturates, while at -7 it is 128 and fits. At 16 the largest product, 65025, still
  // rounds to 1; at 17 it is about 0.496 and gives 0.
  for (int sf : {-2147483647 - 1, -8, -7, -1, 0, 1, 2, 8, 15, 16, 17, 2147483647}) {
    ASSERT_EQ(vyxsMul_8u_Sfs(a.data(), b.data(), dst.data(), 65536, sf), vyxStsOk);
    for (int i = 0; i < 65536; ++i)
      ASSERT_EQ(dst[i], scaledResult<Vyx8u>(Int128{a[i]} * b[i], sf)) << sf << " " << i;
    // val is an int because an 8-bit counter would wrap before reaching 256. The first 256
    // elements of a are 0 to 255, so a length of 256 covers every operand for each constant.
    for (int val = 0; val < 256; ++val) {
      ASSERT_EQ(vyxsMulC_8u_Sfs(a.data(), static_cast<Vyx8u>(val), dst.data(), 256, sf), vyxStsOk);
      for (int i = 0; i < 256; ++i)
        ASSERT_EQ(dst[i], scaledResult<Vyx8u>(Int128{a[i]} * val, sf)) << sf << " " << val;
    }
  }
}

// pDst[i] against sat(rhe(src[i] * val * 2^-sf)) for seeded and extreme constants.
template <class T, class Call, class InPlace>
void checkConstantProducts(Call call, InPlace inPlace, std::uint64_t seed) {
  // The type's extreme values come first and four seeded constants are added; the vector itself
  // uses seed + 1.
  auto constants = vyx::test::extremeValues<T>();
  for (T v : seededValues<T>(4, seed)) constants.push_back(v);
  const auto x = seededValues<T>(kLength, seed + 1);
  for (T val : constants) {
    for (int sf : kScaleFactors) {
      Fenced<T> src(kLength), dst(kLength);
      for (int i = 0; i < kLength; ++i) src[i] = x[i];
      ASSERT_EQ(call(src.data(), val, dst.data(), kLength, sf), vyxStsOk);
      for (int i = 0; i < kLength; ++i)
        ASSERT_EQ(dst[i], scaledResult<T>(Int128{src[i]} * val, sf)) << sf << " " << +val;
      // src still held the inputs while dst was checked. From here it is overwritten, which is why
      // it is rebuilt for each scale factor.
      ASSERT_EQ(inPlace(val, src.data(), kLength, sf), vyxStsOk);
      for (int i = 0; i < kLength; ++i) ASSERT_EQ(src[i], dst[i]);
    }
  }
}

TEST(IntegerProducts, ConstantsFollowTheRuleAtEveryScaleFactor) {
  checkConstantProducts<Vyx16s>(vyxsMulC_16s_Sfs, vyxsMulC_16s_ISfs, 20);
  checkConstantProducts<Vyx16u>(vyxsMulC_16u_Sfs, vyxsMulC_16u_ISfs, 22);
  checkConstantProducts<Vyx32s>(vyxsMulC_32s_Sfs, vyxsMulC_32s_ISfs, 24);
  // The lambdas adapt the _L functions to the same helper, so they meet the same rule as the plain
  // 32s forms with data from another seed.
  checkConstantProducts<Vyx32s>(
      [](auto s, auto v, auto d, int n, int sf) { return vyxsMulC_32s_Sfs_L(s, v, d, n, sf); },
      [](auto v, auto d, int n, int sf) { return vyxsMulC_32s_ISfs_L(v, d, n, sf); }, 26);
}

template <class C>
using Part = decltype(C::re);

// Both parts are summed exactly and only then scaled, so each is rounded and saturated once. With
// 32-bit parts all equal to the minimum, im is 2^62 + 2^62 = 2^63, one more than a signed 64-bit
// integer holds.
template <class C>
C complexExpected(C a, C b, int sf) {
  const Int128 re = Int128{a.re} * b.re - Int128{a.im} * b.im;
  const Int128 im = Int128{a.re} * b.im + Int128{a.im} * b.re;
  return {scaledResult<Part<C>>(re, sf), scaledResult<Part<C>>(im, sf)};
}

template <class C, class Vectors, class InPlace, class Constant, class ConstantInPlace>
void checkComplexProducts(Vectors vectors, InPlace inPlace, Constant constant,
                          ConstantInPlace constantInPlace, std::uint64_t seed) {
  using P = Part<C>;
  constexpr P kMin = std::numeric_limits<P>::min();
  // Each complex element consumes two neighbouring values, real part first, hence twice the
  // length.
  const auto x = seededValues<P>(2 * kLength, seed), y = seededValues<P>(2 * kLength, seed + 1);
  // Multiplying by {0, 1} turns {re, im} into {-im, re}, so a minimum imaginary part must saturate
  // when negated at scale factor 0. {1, 0} leaves only the scaling to check.
  const C extremes[] = {
      {kMin, kMin}, {0, 1}, {1, 0}, {kMin, std::numeric_limits<P>::max()}, {-1, 1}};
  for (int sf : kScaleFactors) {
    Fenced<C> a(kLength), b(kLength), dst(kLength);
    for (int i = 0; i < kLength; ++i)
      a[i] = {x[2 * i], x[2 * i + 1]}, b[i] = {y[2 * i], y[2 * i + 1]};
    a[0] = b[0] = {kMin, kMin};  // the one imaginary part that overflows its lane
    a[1] = {kMin, 1}, b[1] = {kMin, kMin};
    ASSERT_EQ(vectors(a.data(), b.data(), dst.data(), kLength, sf), vyxStsOk);
    for (int i = 0; i < kLength; ++i) {
      const C e = complexExpected(a[i], b[i], sf);
      ASSERT_TRUE(dst[i].re == e.re && dst[i].im == e.im) << sf << " " << i;
    }
    // This call must precede the squaring below, because it still needs the original a. Its
    // expected values are the products already checked in dst.
    ASSERT_EQ(vectors(a.data(), b.data(), b.data(), kLength, sf), vyxStsOk);  // pDst = pSrc2
    ASSERT_EQ(inPlace(a.data(), a.data(), kLength, sf), vyxStsOk);            // squares
    for (int i = 0; i < kLength; ++i) {
      ASSERT_TRUE(b[i].re == dst[i].re && b[i].im == dst[i].im);
      // a now holds its squares, so the operands are rebuilt from x. Elements 0 and 1 were
      // replaced by hand after loading and no longer match x, so the comparison skips them.
      const C e = complexExpected(C{x[2 * i], x[2 * i + 1]}, C{x[2 * i], x[2 * i + 1]}, sf);
      if (i > 1) {
        ASSERT_TRUE(a[i].re == e.re && a[i].im == e.im) << sf << " " << i;
      }
    }
    for (C val : extremes) {
      // The squaring, or the previous constant's in-place call, has left results in a, so the
      // inputs are restored for each constant.
      for (int i = 0; i < kLength; ++i) a[i] = {x[2 * i], x[2 * i + 1]};
      a[0] = {kMin, kMin};
      ASSERT_EQ(constant(a.data(), val, dst.data(), kLength, sf), vyxStsOk);
      for (int i = 0; i < kLength; ++i) {
        const C e = complexExpected(a[i], val, sf);
        ASSERT_TRUE(dst[i].re == e.re && dst[i].im == e.im) << sf << " " << i;
      }
      ASSERT_EQ(constantInPlace(val, a.data(), kLength, sf), vyxStsOk);
      for (int i = 0; i < kLength; ++i) ASSERT_TRUE(a[i].re == dst[i].re && a[i].im == dst[i].im);
    }
  }
}

TEST(IntegerProducts, ComplexPartsFollowTheRuleAtEveryScaleFactor) {
  checkComplexProducts<Vyx16sc>(vyxsMul_16sc_Sfs, vyxsMul_16sc_ISfs, vyxsMulC_16sc_Sfs,
                                vyxsMulC_16sc_ISfs, 30);
  checkComplexProducts<Vyx32sc>(vyxsMul_32sc_Sfs, vyxsMul_32sc_ISfs, vyxsMulC_32sc_Sfs,
                                vyxsMulC_32sc_ISfs, 32);
}

// The one test in this file that writes MXCSR runs on this fixture.
class Products32s : public vyx::test::FpEnvironmentTest {};

// Positive scale factors round x * 2^-sf to double first; the others are exact.
Vyx32s expected32s(Vyx32s a, Vyx32s b, int sf) {
  // |a * b| is at most 2^62, so from a scale factor of 63 the quotient is at most one half and
  // goes to 0.
  if (sf <= 0 || sf > 62) return scaledResult<Vyx32s>(Int128{a} * b, sf);
  // Multiplying a by a power of two is exact, so only the product with b rounds to double. The
  // nearbyint below is then a second rounding.
  const double p = (static_cast<double>(a) * std::ldexp(1.0, -sf)) * static_cast<double>(b);
  // Clamping comes before the cast because converting an out-of-range double to an integer is
  // undefined.
  return static_cast<Vyx32s>(std::nearbyint(std::fmax(std::fmin(p, 2147483647.0), -2147483648.0)));
}

TEST_F(Products32s, RoundThroughDoubleForPositiveScaleFactors) {
  const auto x = seededValues<Vyx32s>(kLength, 40), y = seededValues<Vyx32s>(kLength, 41);
  for (int sf : kScaleFactors) {
    Fenced<Vyx32s> a(kLength), b(kLength), dst(kLength);
    for (int i = 0; i < kLength; ++i) a[i] = x[i], b[i] = y[i];
    ASSERT_EQ(vyxsMul_32s_Sfs(a.data(), b.data(), dst.data(), kLength, sf), vyxStsOk);
    for (int i = 0; i < kLength; ++i)
      ASSERT_EQ(dst[i], expected32s(a[i], b[i], sf)) << sf << " " << i;
    ASSERT_EQ(vyxsMul_32s_ISfs(a.data(), b.data(), kLength, sf), vyxStsOk);
    for (int i = 0; i < kLength; ++i) ASSERT_EQ(b[i], dst[i]);
  }
  // The quotient rounded to double lies half-way and goes to the even integer; the exact
  // quotient lies just below the half.
  Vyx32s a[1] = {2147483647}, b[1] = {(1 << 30) + 2}, d[1];
  _mm_setcsr(vyx::test::kDefaultMxcsr | 0x6000);  // toward zero: no effect on the result
  // The exact quotient is 2^30 + 1.5 - 2^-30, whose nearest integer is 2^30 + 1. Doubles near 2^30
  // are 2^-22 apart, so the product becomes 2^30 + 1.5 and the tie goes to 2^30 + 2.
  ASSERT_EQ(vyxsMul_32s_Sfs(a, b, d, 1, 31), vyxStsOk);
  EXPECT_EQ(d[0], (1 << 30) + 2);
  // The caller's rounding bits must still be set after the call.
  EXPECT_EQ(_mm_getcsr() & 0x6000U, 0x6000U);
}

// x * val * 2^-sf over 128 bits, by signed division: |x * val| <= 2^126.
Vyx64s expected64s(Vyx64s x, Vyx64s val, int sf) {
  const Int128 p = Int128{x} * val;
  if (sf <= 0) {
    // Zero has to leave first, since the next test saturates whatever is left at scale factors of
    // -64 and below.
    if (p == 0) return 0;
    // The order matters: once sf is above -64 the shift count 64 + sf is at least 1. Products that
    // pass have a scaled magnitude of at most 2^64, so the multiplication below fits 128 bits.
    if (sf <= -64 || (p > 0 ? p : -p) > (Int128{1} << (64 + sf)))
      return p > 0 ? INT64_MAX : INT64_MIN;
    return vyx::test::saturated<Vyx64s>(p * (Int128{1} << -sf));
  }
  // |p| is at most 2^126, so at 127 the quotient is at most one half and rounds to 0. Returning
  // here also keeps the shift below the sign bit.
  if (sf > 126) return 0;
  const Int128 unit = Int128{1} << sf;
  // The correction steps away from zero by the sign of p, since q may be 0 and carry none. For p =
  // -3 and sf = 1, q = -1 and r = -1; the tie meets an odd q and gives -2.
  Int128 q = p / unit, r = p % unit;  // truncated
  if (2 * (r < 0 ? -r : r) > unit || (2 * (r < 0 ? -r : r) == unit && (q & 1) != 0))
    q += p < 0 ? -1 : 1;
  return vyx::test::saturated<Vyx64s>(q);
}

TEST(IntegerProducts, SixtyFourBitProductsRoundTheirFull128Bits) {
  auto constants = vyx::test::extremeValues<Vyx64s>();
  for (Vyx64s v : seededValues<Vyx64s>(3, 50)) constants.push_back(v);
  // Together with data[0] below this makes (2^33 + 1) * (2^33 - 1) = 2^66 - 1. At scale factor 64
  // the rounding must carry through the low ones to give 4.
  constants.push_back(8589934593);
  const auto x = seededValues<Vyx64s>(kLength, 51);
  const int scaleFactors[] = {
      -2147483647 - 1, -64, -63, -62, -31, -1, 0, 1, 2, 31, 63, 64, 65, 100, 126, 127, 2147483647};
  for (Vyx64s val : constants) {
    for (int sf : scaleFactors) {
      Fenced<Vyx64s> data(kLength);
      for (int i = 0; i < kLength; ++i) data[i] = x[i];
      data[0] = 8589934591, data[1] = 0;
      ASSERT_EQ(vyxsMulC_64s_ISfs(val, data.data(), kLength, sf), vyxStsOk);
      // The only form tested is in place, so the inputs are taken from x again with the same two
      // replacements.
      for (int i = 0; i < kLength; ++i)
        ASSERT_EQ(data[i], expected64s(i == 0   ? 8589934591
                                       : i == 1 ? 0
                                                : x[i],
                                       val, sf))
            << val << " " << sf << " " << i;
    }
  }
  Vyx64s d[1] = {5LL << 60};
  ASSERT_EQ(vyxsMulC_64s_ISfs(8, d, 1, 64), vyxStsOk);  // 2.5 goes to 2
  EXPECT_EQ(d[0], 2);
}

TEST(IntegerProducts, DoubleConstantsAreTakenExactly) {
  struct Case {
    double val;
    int sf;
    Vyx64s x, expected;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // 0x1p-1074 with scale factor -1074 is exactly 1, though 2^1074 alone exceeds the largest
  // double. Infinity times 0 is expected to give 0, and -2 * 2^62 reaches INT64_MIN without
  // saturating.
  const Case cases[] = {{0.5, 0, 3, 2},
                        {0.5, 0, 5, 2},
                        {0.5, 0, -3, -2},
                        {1.0, 0, -77, -77},
                        {3.0, 1, 1, 2},
                        {-0.0, 0, 9, 0},
                        {inf, 0, 4, INT64_MAX},
                        {inf, 0, -4, INT64_MIN},
                        {inf, 0, 0, 0},
                        {0x1p-1074, -1074, 12345, 12345},
                        {-2.0, -62, 1, INT64_MIN},
                        {0x1p-1074, 1000, 5, 0},
                        {5.2, INT_MAX, 7, 0},
                        {5.2, INT_MAX - 1, -7, 0},
                        {5.2, INT_MIN, 7, INT64_MAX},
                        {5.2, INT_MIN, -7, INT64_MIN},
                        {0x1p-1074, INT_MIN, 0, 0}};
  for (const auto& c : cases) {
    Vyx64s d[3] = {c.x, c.x, c.x};
    ASSERT_EQ(vyxsMulC_64f64s_ISfs(c.val, d, 3, c.sf), vyxStsOk);
    for (Vyx64s v : d) EXPECT_EQ(v, c.expected) << c.val << " " << c.sf << " " << c.x;
  }
}

TEST(IntegerProducts, ArgumentChecksComeFirst) {
  Vyx16s s[1] = {3};
  Vyx64s w[1] = {3};
  // The null pointer outranks the zero length. In the next call the zero length outranks a scale
  // factor that would make every 16-bit product 0.
  EXPECT_EQ(vyxsMul_16s_Sfs(s, nullptr, s, 0, 0), vyxStsNullPointer);
  EXPECT_EQ(vyxsMul_16s_Sfs(s, s, s, 0, 40), vyxStsBadSize);
  // At scale factor 40 the result would be 0 whatever the source holds, yet the null source must
  // still be reported.
  EXPECT_EQ(vyxsMulC_16u_Sfs(nullptr, 0, reinterpret_cast<Vyx16u*>(s), 1, 40), vyxStsNullPointer);
  EXPECT_EQ(vyxsMulC_16sc_Sfs(nullptr, Vyx16sc{1, 1}, nullptr, 1, 0), vyxStsNullPointer);
  EXPECT_EQ(vyxsMulC_32s_ISfs_L(1, nullptr, 0, 0), vyxStsNullPointer);
  EXPECT_EQ(vyxsMulC_32s_Sfs_L(reinterpret_cast<Vyx32s*>(w), 1, reinterpret_cast<Vyx32s*>(w), 0, 0),
            vyxStsBadSize);
  EXPECT_EQ(vyxsMulC_64s_ISfs(2, nullptr, 0, 0), vyxStsNullPointer);
  EXPECT_EQ(vyxsMulC_64f64s_ISfs(2, w, 0, 0), vyxStsBadSize);
  EXPECT_EQ(vyxsMul_32sc_Sfs(nullptr, nullptr, nullptr, 1, 0), vyxStsNullPointer);
  // The failed calls must leave their destinations untouched.
  EXPECT_EQ(s[0], 3);
  EXPECT_EQ(w[0], 3);
}

}  // namespace
