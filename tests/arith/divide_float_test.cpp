// Quotients of floating-point and complex vectors: by vectors, by constants, and of a
// constant by a vector, with the zero-divisor rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "support/compare.h"
#include "support/fenced.h"
#include "support/fp_environment.h"
#include "support/inputs.h"
#include "vyxs.h"

namespace {

using vyx::test::Fenced;
using vyx::test::sameBits;

// 16 floats, or 8 doubles or single-precision complex numbers, fill a 64-byte vector, so the
// lengths lie just below, at and above one and two vectors.
constexpr int kLengths[] = {1, 7, 8, 9, 15, 16, 17, 31, 32, 33, 100};

// Comparing bits tells +0 from -0 and one NaN pattern from another, which == cannot do.
template <class T>
auto bitsOf(T x) {
  if constexpr (sizeof(T) == 4)
    return std::bit_cast<std::uint32_t>(x);
  else
    return std::bit_cast<std::uint64_t>(x);
}

class RealQuotients : public vyx::test::FpEnvironmentTest {};

// Seeded quotients, no zero divisor among them, against the division of the compiler.
template <class T, class Plain, class InPlace>
void checkRealQuotients(Plain plain, InPlace inPlace) {
  for (int len : kLengths) {
    // Shifts all three arrays by the same number of elements, so the calls also start at addresses
    // off a vector boundary. The buffers grow by the offset, which keeps the last element at the
    // end of each buffer.
    for (int offset : {0, 1, 3}) {
      Fenced<T> d(len + offset), n(len + offset), dst(len + offset);
      const auto x = vyx::test::seededValues<T>(len, 10), y = vyx::test::seededValues<T>(len, 11);
      // A zero divisor would turn the status into a warning and fail the test, so it is replaced
      // by 3.
      for (int i = 0; i < len; ++i) d[offset + i] = x[i] == 0 ? T(3) : x[i], n[offset + i] = y[i];
      T* divisor = d.data() + offset;
      T* dividend = n.data() + offset;
      T* out = dst.data() + offset;
      // The divisor is the first argument and the dividend the second: the functions compute the
      // second array over the first.
      ASSERT_EQ(plain(divisor, dividend, out, len), vyxStsOk);
      for (int i = 0; i < len; ++i) {
        const T expected = dividend[i] / divisor[i];
        // Two NaNs count as equal here whatever their bits; other results must agree to the last
        // bit.
        ASSERT_TRUE(sameBits(out[i], expected) || (std::isnan(out[i]) && std::isnan(expected)))
            << len << " " << i << " " << dividend[i] << " / " << divisor[i];
      }
      // The in-place form overwrites the dividend, so the quotients computed before are what it
      // must contain.
      ASSERT_EQ(inPlace(divisor, dividend, len), vyxStsOk);
      for (int i = 0; i < len; ++i) ASSERT_TRUE(sameBits(dividend[i], out[i]));
    }
  }
}

TEST_F(RealQuotients, AreCorrectlyRounded) {
  checkRealQuotients<Vyx32f>(vyxsDiv_32f, vyxsDiv_32f_I);
  checkRealQuotients<Vyx64f>(vyxsDiv_64f, vyxsDiv_64f_I);
  // The lambdas let the int length convert to whatever length type the _L functions take.
  checkRealQuotients<Vyx32f>(
      [](auto a, auto b, auto c, int n) { return vyxsDiv_32f_L(a, b, c, n); },
      [](auto a, auto b, int n) { return vyxsDiv_32f_I_L(a, b, n); });
  checkRealQuotients<Vyx64f>(
      [](auto a, auto b, auto c, int n) { return vyxsDiv_64f_L(a, b, c, n); },
      [](auto a, auto b, int n) { return vyxsDiv_64f_I_L(a, b, n); });
}

// Divisors (+0, -0, +0, +0, +0, -0) over dividends (1, 1, 0, NaN, +Inf, -Inf), at every
// position of vectors of ordinary quotients, also in runs of four whole vectors and after them.
template <class T, class Divide>
void checkZeroDivisors(Divide divide, std::uint64_t zeroByZero) {
  const T inf = std::numeric_limits<T>::infinity();
  const T divisors[] = {0, -T(0), 0, 0, 0, -T(0)};
  const T dividends[] = {1, 1, 0, std::numeric_limits<T>::quiet_NaN(), inf, -inf};
  // The sign follows both operands: 1 over -0 gives -Inf, and -Inf over -0 gives +Inf. A NaN over
  // zero gets the same fixed pattern as zero over zero.
  const std::uint64_t expected[] = {bitsOf(inf), bitsOf(-inf), zeroByZero,
                                    zeroByZero,  bitsOf(inf),  bitsOf(inf)};
  for (int len : {6, 17, 33, 70, 150}) {
    // Moves the group of six along in steps of five; with 17 elements it starts at 0, 5 and 10.
    for (int at = 0; at + 6 <= len; at += 5) {
      Fenced<T> d(len), n(len), dst(len);
      // Dividing by 4 is exact for these small integers, as 7 / 4 = 1.75, so the neighbours can be
      // compared by value.
      for (int i = 0; i < len; ++i) d[i] = T(4), n[i] = T(i);
      for (int k = 0; k < 6; ++k) d[at + k] = divisors[k], n[at + k] = dividends[k];
      // The warning does not stop the work: all elements, before and after the zeros, must still
      // be written.
      ASSERT_EQ(divide(d.data(), n.data(), dst.data(), len), vyxStsWarnZeroDivisor);
      for (int i = 0; i < len; ++i) {
        if (i >= at && i < at + 6)
          ASSERT_EQ(bitsOf(dst[i]), expected[i - at]) << len << " " << i;
        else
          ASSERT_EQ(dst[i], T(i) / T(4));
      }
    }
  }
}

TEST_F(RealQuotients, ZeroDivisorsWarnAndGetFixedValues) {
  checkZeroDivisors<Vyx32f>(vyxsDiv_32f, 0x7FBFFFFFU);
  checkZeroDivisors<Vyx64f>(vyxsDiv_64f, 0x7FF7FFFFFFFFFFFFULL);
  checkZeroDivisors<Vyx32f>([](auto a, auto b, auto c, int n) { return vyxsDiv_32f_L(a, b, c, n); },
                            0x7FBFFFFFU);
  Vyx32f d[3] = {0, 1, 2}, n[3] = {5, 6, 7};
  // The zero at d[0] is outside the range passed and must not raise the warning. The dividend also
  // serves as the destination.
  EXPECT_EQ(vyxsDiv_32f(d + 1, n + 1, n + 1, 2), vyxStsOk);  // the zero lies just before
  // With both errors present, this form reports the null pointer first and the _L form the length
  // first.
  EXPECT_EQ(vyxsDiv_64f_I(nullptr, nullptr, 0), vyxStsNullPointer);
  EXPECT_EQ(vyxsDiv_32f_I_L(nullptr, nullptr, 0), vyxStsBadSize);
}

TEST_F(RealQuotients, DenormalDivisorsThatCompareZeroGivePlusZeroWithoutWarning) {
  _mm_setcsr(vyx::test::kDefaultMxcsr | 0x0040);  // denormals are zero
  // Both divisors lie below the smallest normal float, about 1.18e-38, so they compare equal to
  // zero in this mode although their bits are not zero.
  Vyx32f d[2] = {1e-40f, -1e-40f}, n[2] = {1, -1}, dst[2];
  EXPECT_EQ(vyxsDiv_32f(d, n, dst, 2), vyxStsOk);
  EXPECT_EQ(bitsOf(dst[0]), 0U);
  // A negative dividend over a negative divisor, and still the result must be +0 bit for bit.
  EXPECT_EQ(bitsOf(dst[1]), 0U);
}

// Values over a wide range of magnitudes, signs and exponents.
template <class T>
std::vector<T> spreadValues(std::size_t count, int maxExponent, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::vector<T> values(count);
  for (auto& v : values) {
    // The exponent is uniform from -maxExponent to maxExponent: with 60 the remainder runs from 0
    // to 120.
    const int exponent = static_cast<int>(random() % (2 * maxExponent + 1)) - maxExponent;
    // The mantissa lies in [1, 2), so the exponent alone sets the magnitude.
    const T mantissa = static_cast<T>(random() % 1000000) / T(1000000) + T(1);
    v = std::ldexp(random() % 2 ? -mantissa : mantissa, exponent);
    // About one value in 16 becomes zero, so callers that cannot accept a zero divisor must
    // replace it.
    if (random() % 16 == 0) v = 0;
  }
  return values;
}

class ComplexQuotients : public vyx::test::FpEnvironmentTest {};

// Each part within 8 epsilon of the quotient's magnitude, against long double arithmetic.
template <class C, class T, class Plain, class InPlace>
void checkComplexQuotients(Plain plain, InPlace inPlace, int maxExponent) {
  for (int len : kLengths) {
    Fenced<C> d(len), n(len), dst(len);
    // Two values for each complex element, the real part first.
    const auto x = spreadValues<T>(2 * len, maxExponent, 12),
               y = spreadValues<T>(2 * len, maxExponent, 13);
    for (int i = 0; i < len; ++i) {
      d[i] = {x[2 * i], x[2 * i + 1]}, n[i] = {y[2 * i], y[2 * i + 1]};
      // A divisor whose squared magnitude underflows counts as zero: keep those out.
      if (d[i].re * d[i].re + d[i].im * d[i].im == 0) d[i].im = T(1);
    }
    ASSERT_EQ(plain(d.data(), n.data(), dst.data(), len), vyxStsOk);
    for (int i = 0; i < len; ++i) {
      using L = long double;
      const L dr = static_cast<L>(d[i].re), di = static_cast<L>(d[i].im);
      const L nr = static_cast<L>(n[i].re), ni = static_cast<L>(n[i].im);
      // The quotient is n times the conjugate of d over |d|^2: (5, 0) / (1, 2) has m = 5 and gives
      // (1, -2). Magnitudes near 2^1020 square to about 2^2040, which a double cannot hold.
      const long double m = dr * dr + di * di;
      const long double re = (nr * dr + ni * di) / m, im = (ni * dr - nr * di) / m;
      // Quotients this close to the largest value may overflow in rounding, so they are not
      // judged.
      if (std::hypot(re, im) > static_cast<L>(std::numeric_limits<T>::max() / 2)) continue;
      // The bound follows the magnitude of the whole quotient, so a part that nearly cancels may
      // have a larger relative error. The smallest denormal is added for quotients so tiny that
      // the relative term vanishes.
      const L bound = 8 * static_cast<L>(std::numeric_limits<T>::epsilon()) * std::hypot(re, im) +
                      static_cast<L>(std::numeric_limits<T>::denorm_min());
      ASSERT_LE(std::fabs(static_cast<L>(dst[i].re) - re), bound)
          << len << " " << i << " (" << nr << ", " << ni << ") / (" << dr << ", " << di << ")";
      ASSERT_LE(std::fabs(static_cast<L>(dst[i].im) - im), bound) << len << " " << i;
    }
    ASSERT_EQ(inPlace(d.data(), n.data(), len), vyxStsOk);
    for (int i = 0; i < len; ++i) ASSERT_TRUE(sameBits(n[i], dst[i]));
  }
}

TEST_F(ComplexQuotients, AreCloseOverTheWholeRange) {
  // With exponents up to 60 the squares stay within single precision. The limits 600, 120 and 1020
  // below push squares out of range, so a plain |d|^2 would overflow or underflow.
  checkComplexQuotients<Vyx32fc, float>(vyxsDiv_32fc, vyxsDiv_32fc_I, 60);
  checkComplexQuotients<Vyx64fc, double>(vyxsDiv_64fc, vyxsDiv_64fc_I, 600);
  checkComplexQuotients<Vyx32fc, float>(
      [](auto a, auto b, auto c, int k) { return vyxsDiv_32fc_L(a, b, c, k); },
      [](auto a, auto b, int k) { return vyxsDiv_32fc_I_L(a, b, k); }, 120);
  checkComplexQuotients<Vyx64fc, double>(
      [](auto a, auto b, auto c, int k) { return vyxsDiv_64fc_L(a, b, c, k); },
      [](auto a, auto b, int k) { return vyxsDiv_64fc_I_L(a, b, k); }, 1020);
}

TEST_F(ComplexQuotients, IntermediatesOutOfRangeStillGiveTheQuotient) {
  // Squared in single precision, 1e20 and 2e38 overflow and 3e-20 becomes denormal, yet the
  // quotients are the modest values (3, 1), (0, -2) and (0.5, -0.5).
  Vyx32fc d32[3] = {{1e20f, 0}, {0, 3e-20f}, {2e38f, 2e38f}},
          n32[3] = {{3e20f, 1e20f}, {6e-20f, 0}, {2e38f, 0}}, q32[3];
  ASSERT_EQ(vyxsDiv_32fc(d32, n32, q32, 3), vyxStsOk);
  EXPECT_FLOAT_EQ(q32[0].re, 3.0f);
  EXPECT_FLOAT_EQ(q32[0].im, 1.0f);
  EXPECT_FLOAT_EQ(q32[1].re, 0.0f);
  EXPECT_FLOAT_EQ(q32[1].im, -2.0f);
  EXPECT_FLOAT_EQ(q32[2].re, 0.5f);
  EXPECT_FLOAT_EQ(q32[2].im, -0.5f);
  Vyx64fc d64[6] = {{1e78, 0},   {1e78, 0},     {1e-160, 1e-160},
                    {1e-100, 0}, {0x1p-300, 0}, {1e150, 1e150}},
          n64[6] = {{1e78, 2e78},   {5, 0}, {1e-300, 0}, {1e-300, 0}, {0x1.23456789abcdep-740, 0},
                    {1e300, -1e300}},
          q64[6];
  ASSERT_EQ(vyxsDiv_64fc(d64, n64, q64, 6), vyxStsOk);
  EXPECT_DOUBLE_EQ(q64[0].re, 1.0);
  EXPECT_DOUBLE_EQ(q64[0].im, 2.0);
  EXPECT_DOUBLE_EQ(q64[1].re, 5e-78);
  EXPECT_DOUBLE_EQ(q64[2].re, 0.5e-140);  // the squared magnitude 2e-320 is denormal
  EXPECT_DOUBLE_EQ(q64[2].im, -0.5e-140);
  EXPECT_DOUBLE_EQ(q64[3].re, 1e-200);                  // the numerator 1e-400 underflows to 0
  // The numerator is near 2^-1040, where a double keeps only about 34 fraction bits, while the
  // expected quotient needs them nearly all.
  EXPECT_DOUBLE_EQ(q64[4].re, 0x1.23456789abcdep-440);  // the numerator is denormal
  EXPECT_EQ(q64[5].re, 0.0);  // two infinite products give NaN in the numerator
  EXPECT_DOUBLE_EQ(q64[5].im, -1e150);
  // Rounding down or toward zero saturates the products -M * 1 and M * 2 of the numerator's real
  // part at M, the largest double, and M - M cancels: the quotient is still (M / 5, 3M / 5).
  const double largest = std::numeric_limits<double>::max();
  // The MXCSR rounding modes in turn: to nearest, down, up and toward zero.
  for (std::uint32_t rounding : {0x0000U, 0x2000U, 0x4000U, 0x6000U}) {
    _mm_setcsr(vyx::test::kDefaultMxcsr | rounding);
    Vyx64fc divisor{1, 2}, dividend{-largest, largest}, quotient;
    ASSERT_EQ(vyxsDiv_64fc(&divisor, &dividend, &quotient, 1), vyxStsOk);
    // The results are near the top of the range, so they are scaled to 1 before an absolute
    // tolerance is applied. The next line divides by 5 before multiplying by 3, since 3 * largest
    // would overflow.
    EXPECT_NEAR(quotient.re / (largest / 5), 1.0, 1e-15) << rounding;
    EXPECT_NEAR(quotient.im / (largest / 5 * 3), 1.0, 1e-15) << rounding;
  }
  // Puts the default rounding back, as the loop ends in round-toward-zero.
  _mm_setcsr(vyx::test::kDefaultMxcsr);
}

TEST_F(ComplexQuotients, ZeroDivisorsWarnAndGiveNaN) {
  // The zero divisor goes last in single precision, where 9 and 17 leave it alone after whole
  // vectors of 8, and first in double precision.
  for (int len : {1, 9, 17}) {
    Fenced<Vyx32fc> d(len), n(len), dst(len);
    for (int i = 0; i < len; ++i) d[i] = {1, 1}, n[i] = {2, 2};
    d[len - 1] = {1e-23f, 0};  // its square underflows to zero in single precision
    ASSERT_EQ(vyxsDiv_32fc(d.data(), n.data(), dst.data(), len), vyxStsWarnZeroDivisor);
    EXPECT_TRUE(std::isnan(dst[len - 1].re) && std::isnan(dst[len - 1].im));
    for (int i = 0; i + 1 < len; ++i) EXPECT_TRUE(dst[i].re == 2 && dst[i].im == 0) << i;
    Fenced<Vyx64fc> e(len), m(len), out(len);
    // 4 / 2i is -2i, an exact value for the elements after the zero divisor.
    for (int i = 0; i < len; ++i) e[i] = {0, 2}, m[i] = {4, 0};
    e[0] = {0, 0};
    ASSERT_EQ(vyxsDiv_64fc_I(e.data(), m.data(), len), vyxStsWarnZeroDivisor);
    EXPECT_EQ(bitsOf(m[0].re), 0x7FF8000000000000ULL);
    EXPECT_EQ(bitsOf(m[0].im), 0x7FF8000000000000ULL);
    for (int i = 1; i < len; ++i) EXPECT_TRUE(m[i].re == 0 && m[i].im == -2) << i;
  }
  Vyx64fc d[2] = {{std::numeric_limits<double>::quiet_NaN(), 1}, {1, 0}}, n[2] = {{1, 1}, {1, 1}},
          q[2];
  // A NaN divisor is not a zero divisor: its quotient is NaN, but the status carries no warning.
  EXPECT_EQ(vyxsDiv_64fc(d, n, q, 2), vyxStsOk);
  EXPECT_TRUE(std::isnan(q[0].re) && std::isnan(q[0].im));
  EXPECT_EQ(vyxsDiv_32fc_L(nullptr, nullptr, nullptr, 0), vyxStsBadSize);
}

// Under a caller's flush-to-zero and denormals-are-zero, a divisor whose squared magnitude is
// subnormal still gives the quotient: the default environment's bits (NaN parts before).
TEST_F(ComplexQuotients, CallersFlushingGivesTheDefaultBits) {
  // The larger part is near 2^-71, so the squared magnitude is near 2^-140, below the smallest
  // normal float 2^-126. The double divisor squares to about 2^-1059, below 2^-1022.
  const Vyx32fc d32{-0x1.e694f6p-74f, -0x1.c17882p-71f}, n32{0x1.f30568p-68f, 0x1.242a6p-69f};
  const Vyx64fc d64{-0x1.3d097b1f80f5cp-530, -0x1.3d097b1f80f5cp-530},
      n64{-0x1.f6cf924cbbaf8p-526, 0x1.f931ac1868ae1p-504};
  Vyx32fc q32[2]{};
  Vyx64fc q64[2]{};
  // The flag also serves as the index: element 0 takes the default result, element 1 the one under
  // flushing.
  for (const bool flushing : {false, true}) {
    ASSERT_EQ(vyx::test::underCallersFlushing(
                  flushing, [&] { return vyxsDiv_32fc(&d32, &n32, &q32[flushing], 1); }),
              vyxStsOk);
    ASSERT_EQ(vyx::test::underCallersFlushing(
                  flushing, [&] { return vyxsDiv_64fc(&d64, &n64, &q64[flushing], 1); }),
              vyxStsOk);
  }
  // Without this, two identical NaNs would satisfy the bit comparisons below.
  EXPECT_TRUE(std::isfinite(q32[0].re) && std::isfinite(q32[0].im) && std::isfinite(q64[0].re));
  EXPECT_TRUE(sameBits(q32[1].re, q32[0].re) && sameBits(q32[1].im, q32[0].im));
  EXPECT_TRUE(sameBits(q64[1].re, q64[0].re) && sameBits(q64[1].im, q64[0].im));
}

class ConstantQuotients : public vyx::test::FpEnvironmentTest {};

TEST_F(ConstantQuotients, MultiplyByTheRoundedReciprocal) {
  const float inf = std::numeric_limits<float>::infinity();
  for (int len : kLengths) {
    Fenced<Vyx32f> src(len), dst(len);
    for (int i = 0; i < len; ++i) src[i] = 10.0f + i;
    ASSERT_EQ(vyxsDivC_32f(src.data(), 3.0f, dst.data(), len), vyxStsOk);
    const float third = 1.0f / 3.0f;
    // The reference multiplies by 1/3 rounded to float. A true division may differ in the last
    // bit, so it would be the wrong reference here.
    for (int i = 0; i < len; ++i) ASSERT_TRUE(sameBits(dst[i], src[i] * third)) << i;
    ASSERT_EQ(vyxsDivC_32f_I_L(3.0f, src.data(), len), vyxStsOk);
    for (int i = 0; i < len; ++i) ASSERT_TRUE(sameBits(src[i], dst[i]));
    // The in-place call has left quotients in src, so the input is rebuilt for the next form.
    for (int i = 0; i < len; ++i) src[i] = 10.0f + i;
    ASSERT_EQ(vyxsDivC_32f_I(3.0f, src.data(), len), vyxStsOk);
    for (int i = 0; i < len; ++i) ASSERT_TRUE(sameBits(src[i], (10.0f + i) * third)) << i;
  }
  Vyx32f x[4] = {inf, NAN, -2, 1e-39f}, out[4] = {7, 7, 7, 7};
  // A zero constant is an error, not a warning: the call writes nothing and the sevens stay. Zero
  // elements in a divisor array, by contrast, warn and still give results.
  EXPECT_EQ(vyxsDivC_32f(x, 0.0f, out, 4), vyxStsZeroDivisor);
  EXPECT_EQ(vyxsDivC_32f(x, -0.0f, out, 4), vyxStsZeroDivisor);
  for (float v : out) EXPECT_EQ(v, 7.0f);
  // The reciprocal of infinity is 0, yet the result is +0 for all four elements, also for Inf and
  // NaN, whose product with 0 would be NaN, and for -2, whose product would be -0.
  EXPECT_EQ(vyxsDivC_32f(x, inf, out, 4), vyxStsOk);
  for (float v : out) EXPECT_EQ(bitsOf(v), 0U);
  EXPECT_EQ(vyxsDivC_32f(x, 1e-39f, out, 4), vyxStsOk);  // the reciprocal is +Inf
  // 1e-39 over itself gives +Inf instead of 1, because the reciprocal has already overflowed.
  EXPECT_EQ(out[3], inf);
  EXPECT_EQ(vyxsDivC_32f(x, NAN, out, 4), vyxStsOk);
  for (float v : out) EXPECT_TRUE(std::isnan(v));
  Vyx64f y[1] = {3.0}, z[1];
  EXPECT_EQ(vyxsDivC_64f(y, 3.0, z, 1), vyxStsOk);
  EXPECT_EQ(z[0], 3.0 * (1.0 / 3.0));
  // The _L form tests the length, then the pointers: this call has a bad length, a null source and
  // a zero constant, the next one just the last two.
  EXPECT_EQ(vyxsDivC_64f_L(nullptr, 0.0, z, 0), vyxStsBadSize);
  EXPECT_EQ(vyxsDivC_64f_L(nullptr, 0.0, z, 1), vyxStsNullPointer);
  EXPECT_EQ(vyxsDivC_64f_I(0.0, z, 1), vyxStsZeroDivisor);
  EXPECT_EQ(vyxsDivC_32f_I(-0.0f, out, 4), vyxStsZeroDivisor);
  EXPECT_EQ(vyxsDivC_32f_I(2.0f, nullptr, 4), vyxStsNullPointer);
  EXPECT_EQ(vyxsDivC_32f_I(2.0f, out, 0), vyxStsBadSize);
}

TEST_F(ConstantQuotients, ComplexConstants) {
  Vyx32fc x[3] = {{1, 0}, {3e20f, 1e20f}, {2, 4}}, out[3] = {{7, 7}, {7, 7}, {7, 7}};
  EXPECT_EQ(vyxsDivC_32fc(x, Vyx32fc{0, 0}, out, 3), vyxStsZeroDivisor);
  // The constant is not zero, but its square, 1e-46, underflows to zero in single precision, and
  // that is what decides.
  EXPECT_EQ(vyxsDivC_32fc(x, Vyx32fc{1e-23f, 0}, out, 3), vyxStsZeroDivisor);
  EXPECT_EQ(out[0].re, 7.0f);
  // Dividing by i turns (a, b) into (b, -a): (2, 4) becomes (4, -2).
  EXPECT_EQ(vyxsDivC_32fc(x, Vyx32fc{0, 1}, out, 3), vyxStsOk);
  EXPECT_TRUE(out[0].re == 0 && out[0].im == -1);
  EXPECT_TRUE(out[2].re == 4 && out[2].im == -2);
  // The squared magnitude of 1e20 overflows single precision; its reciprocal does not.
  EXPECT_EQ(vyxsDivC_32fc(x, Vyx32fc{1e20f, 0}, out, 3), vyxStsOk);
  EXPECT_FLOAT_EQ(out[1].re, 3.0f);
  EXPECT_FLOAT_EQ(out[1].im, 1.0f);
  // The square 1e-40 is denormal but not zero, so this constant is accepted, unlike 1e-23.
  EXPECT_EQ(vyxsDivC_32fc(x, Vyx32fc{1e-20f, 0}, out, 3), vyxStsOk);
  EXPECT_FLOAT_EQ(out[0].re, 1e20f);
  Vyx32fc in[3] = {{1, 0}, {3e20f, 1e20f}, {2, 4}};
  EXPECT_EQ(vyxsDivC_32fc_I(Vyx32fc{0, 1}, in, 3), vyxStsOk);
  EXPECT_TRUE(in[0].re == 0 && in[0].im == -1);
  EXPECT_TRUE(in[2].re == 4 && in[2].im == -2);
  EXPECT_EQ(vyxsDivC_32fc_I(Vyx32fc{1e-23f, 0}, in, 3), vyxStsZeroDivisor);
  // The refused in-place call must leave the earlier result as it was.
  EXPECT_EQ(in[2].re, 4);
  Vyx64fc y[2] = {{1, 1}, {1e300, 0}}, z[2];
  // 1e300 squared overflows a double, while the quotient 1e300 / (1e300 + 1e300i) is just (0.5,
  // -0.5).
  EXPECT_EQ(vyxsDivC_64fc(y, Vyx64fc{1e300, 1e300}, z, 2), vyxStsOk);
  EXPECT_DOUBLE_EQ(z[1].re, 0.5);
  EXPECT_DOUBLE_EQ(z[1].im, -0.5);
  EXPECT_EQ(vyxsDivC_64fc_I(Vyx64fc{2, 0}, y, 2), vyxStsOk);
  EXPECT_TRUE(y[0].re == 0.5 && y[0].im == 0.5);
  EXPECT_EQ(vyxsDivC_64fc_L(nullptr, Vyx64fc{0, 0}, nullptr, 0), vyxStsBadSize);
  EXPECT_EQ(vyxsDivC_32fc_I_L(Vyx32fc{0, 0}, x, 3), vyxStsZeroDivisor);
}

// A denormal reciprocal keeps fewer digits: 1 / (1.5 * 2^127) rounds to 0x1.555554p-128, and
// 3e38f times it is 2 units above the quotient 0x1.2ced32p+0.
TEST_F(ConstantQuotients, DenormalReciprocalsCostAFewUnits) {
  const Vyx32f x = 3e38f;
  Vyx32f q = 0;
  ASSERT_EQ(vyxsDivC_32f(&x, 0x1.8p127f, &q, 1), vyxStsOk);
  EXPECT_EQ(bitsOf(q), bitsOf(0x1.2ced36p+0f));
  // For two positive floats the difference of the bit patterns counts the representable steps
  // between them.
  EXPECT_EQ(bitsOf(q) - bitsOf(x / 0x1.8p127f), 2U);
}

// Complex quotients by a constant against long double, in units of the last place of the
// quotient's magnitude: the reciprocal and the product each round several steps.
template <class C, class T, class Call>
double worstComplexConstantUnits(Call call, std::uint32_t rounding) {
  using L = long double;
  constexpr int len = 64;
  double worst = 0;
  for (std::uint64_t seed = 0; seed < 400; ++seed) {
    // The seed ranges, 100 to 499 for constants and 700 to 1099 for elements, do not meet, so the
    // constant is never drawn from the same sequence as its elements.
    const auto v = spreadValues<T>(2, 30, 100 + seed), x = spreadValues<T>(2 * len, 30, 700 + seed);
    // Replacing a zero real part keeps the constant from being zero, which the call would refuse.
    const C val{v[0] == 0 ? T(1) : v[0], v[1]};
    Fenced<C> src(len), dst(len);
    for (int i = 0; i < len; ++i) src[i] = {x[2 * i], x[2 * i + 1]};
    // The rounding mode is set for the call alone; the reference below is computed in the default
    // environment.
    _mm_setcsr(vyx::test::kDefaultMxcsr | rounding);
    const VyxStatus status = call(src.data(), val, dst.data(), len);
    _mm_setcsr(vyx::test::kDefaultMxcsr);
    EXPECT_EQ(status, vyxStsOk);
    const L m = L(val.re) * val.re + L(val.im) * val.im;
    for (int i = 0; i < len; ++i) {
      const L re = (L(src[i].re) * val.re + L(src[i].im) * val.im) / m;
      const L im = (L(src[i].im) * val.re - L(src[i].re) * val.im) / m;
      // A zero quotient has no magnitude from which to take a unit.
      if (re == 0 && im == 0) continue;
      int exponent = 0;
      std::frexp(std::hypot(re, im), &exponent);
      // frexp gives a fraction in [0.5, 1), so a magnitude of 3 is 0.75 * 2^2. In single
      // precision, with 24 digits, the unit is 2^(2 - 24) = 2^-22, the spacing of floats around 3.
      const L unit = std::ldexp(L(1), exponent - std::numeric_limits<T>::digits);
      // The error is the distance between the two complex numbers, not the worse of the two parts.
      const L error = std::hypot(L(dst[i].re) - re, L(dst[i].im) - im);
      worst = std::max(worst, static_cast<double>(error / unit));
    }
  }
  return worst;
}

TEST_F(ConstantQuotients, ComplexConstantsStayWithinTheStatedUnits) {
  for (std::uint32_t rounding : {0x0000U, 0x2000U, 0x4000U, 0x6000U}) {
    // To nearest, a step errs by at most half a unit; the directed modes may err by almost a whole
    // one, hence the wider bound.
    const double bound = rounding == 0 ? 3.6 : 6.5;
    const double inSingle = worstComplexConstantUnits<Vyx32fc, float>(vyxsDivC_32fc, rounding);
    const double inDouble = worstComplexConstantUnits<Vyx64fc, double>(vyxsDivC_64fc, rounding);
    EXPECT_LE(inSingle, bound) << rounding;
    EXPECT_LE(inDouble, bound) << rounding;
    // More than one unit in every mode: a figure of the last bit alone would not hold.
    EXPECT_GT(inSingle, 1.0) << rounding;
    EXPECT_GT(inDouble, 1.0) << rounding;
  }
}

// A caller's flushing reads denormal constants and elements as zeros, and flushes a tiny
// reciprocal to the zero that takes MulC's shortcut.
TEST_F(ConstantQuotients, CallersFlushingMakesDenormalsZeros) {
  const float inf = std::numeric_limits<float>::infinity();
  Vyx32f x[4] = {2, -3, NAN, -0.0f}, out[4] = {7, 7, 7, 7};
  for (const bool flushing : {false, true}) {
    // The pass without flushing overwrites out, so the sevens must be set again before the refused
    // call.
    for (float& v : out) v = 7;
    const VyxStatus status =
        vyx::test::underCallersFlushing(flushing, [&] { return vyxsDivC_32f(x, 1e-39f, out, 4); });
    if (flushing) {
      EXPECT_EQ(status, vyxStsZeroDivisor);
      for (float v : out) EXPECT_EQ(v, 7.0f);
    } else {
      EXPECT_EQ(status, vyxStsOk);
      // The reciprocal of 1e-39 is infinite here, so 2 and -3 give infinities, while -0 times
      // infinity is NaN.
      EXPECT_TRUE(out[0] == inf && out[1] == -inf && std::isnan(out[2]) && std::isnan(out[3]));
    }
  }
  // 1 / 3e38 is about 3.3e-39, a denormal that flushing turns into 0. The results are then +0 even
  // for the NaN and the negative element.
  ASSERT_EQ(vyx::test::underCallersFlushing(true, [&] { return vyxsDivC_32f(x, 3e38f, out, 4); }),
            vyxStsOk);
  for (float v : out) EXPECT_EQ(bitsOf(v), 0U);
  Vyx32f y[3] = {1e-40f, -1e-40f, 4};
  ASSERT_EQ(vyx::test::underCallersFlushing(true, [&] { return vyxsDivCRev_32f(y, 2.0f, out, 3); }),
            vyxStsWarnZeroDivisor);
  // Both tiny divisors are read as zeros, and the sign of the second is ignored: +Inf twice, and 2
  // / 4 as usual.
  EXPECT_TRUE(out[0] == inf && out[1] == inf && out[2] == 0.5f);
  // Now the constant is flushed as well: zero over zero gives the fixed NaN, and zero over 4 gives
  // +0.
  ASSERT_EQ(
      vyx::test::underCallersFlushing(true, [&] { return vyxsDivCRev_32f(y, 1e-40f, out, 3); }),
      vyxStsWarnZeroDivisor);
  EXPECT_EQ(bitsOf(out[0]), 0x7FC00000U);
  EXPECT_EQ(bitsOf(out[1]), 0x7FC00000U);
  EXPECT_EQ(bitsOf(out[2]), 0U);
  // The same divisors now count as nonzero: 2 / 1e-40 merely overflows, to an infinity with the
  // divisor's sign and without a warning.
  ASSERT_EQ(vyxsDivCRev_32f(y, 2.0f, out, 3), vyxStsOk);  // without flushing: the quotients
  EXPECT_TRUE(out[0] == inf && out[1] == -inf);
}

TEST_F(ConstantQuotients, ReversedQuotientsAreCorrectlyRounded) {
  const float inf = std::numeric_limits<float>::infinity();
  for (int len : kLengths) {
    Fenced<Vyx32f> src(len), dst(len);
    // Exponents up to 140 go beyond single precision, so the divisors include infinities and
    // denormals.
    const auto x = spreadValues<float>(len, 140, 14);
    for (int i = 0; i < len; ++i) src[i] = x[i] == 0 ? inf : x[i];
    ASSERT_EQ(vyxsDivCRev_32f(src.data(), -7.0f, dst.data(), len), vyxStsOk);
    // These are true divisions, one rounding each, unlike vyxsDivC, which multiplies by a rounded
    // reciprocal.
    for (int i = 0; i < len; ++i) ASSERT_TRUE(sameBits(dst[i], -7.0f / src[i])) << src[i];
    ASSERT_EQ(vyxsDivCRev_32f_I_L(-7.0f, src.data(), len), vyxStsOk);
    for (int i = 0; i < len; ++i) ASSERT_TRUE(sameBits(src[i], dst[i]));
  }
  for (int len : {4, 13, 40}) {
    Fenced<Vyx32f> src(len), dst(len);
    for (int i = 0; i < len; ++i) src[i] = 2;
    // The special divisors take the last four places, so length 4 has nothing else and the longer
    // arrays have them after ordinary elements.
    src[len - 4] = 0, src[len - 3] = -0.0f, src[len - 2] = NAN, src[len - 1] = -inf;
    ASSERT_EQ(vyxsDivCRev_32f(src.data(), 1.0f, dst.data(), len), vyxStsWarnZeroDivisor);
    EXPECT_EQ(dst[len - 4], inf);
    EXPECT_EQ(dst[len - 3], inf);  // the sign of a zero element does not count
    EXPECT_TRUE(std::isnan(dst[len - 2]));
    // 1 over -Inf is -0, checked by its bits because -0 == 0.
    EXPECT_EQ(bitsOf(dst[len - 1]), 0x80000000U);
    for (int i = 0; i + 4 < len; ++i) EXPECT_EQ(dst[i], 0.5f);
    ASSERT_EQ(vyxsDivCRev_32f(src.data(), -1.0f, dst.data(), len), vyxStsWarnZeroDivisor);
    // The constant alone sets the sign of the infinity.
    EXPECT_EQ(dst[len - 4], -inf);
    for (float c : {0.0f, NAN}) {
      ASSERT_EQ(vyxsDivCRev_32f_I(c, src.data(), len), vyxStsWarnZeroDivisor);
      EXPECT_EQ(bitsOf(src[len - 4]), 0x7FC00000U);
      EXPECT_EQ(bitsOf(src[len - 3]), 0x7FC00000U);
      // The in-place call replaced the two zeros with NaNs; they are put back so that the next
      // constant meets zero divisors in the same places.
      src[len - 4] = 0, src[len - 3] = -0.0f;
    }
  }
  Vyx32f tiny[2] = {1e-40f, 0x1p127f}, out[2];
  // A denormal divisor is not a zero in the default environment: 1e-10 / 1e-40 is an ordinary
  // 1e30, and no warning is raised.
  EXPECT_EQ(vyxsDivCRev_32f(tiny, 1e-10f, out, 2), vyxStsOk);
  EXPECT_EQ(out[0], 1e-10f / 1e-40f);
  EXPECT_EQ(out[1], 1e-10f / 0x1p127f);
  // Again the two forms rank the same pair of errors differently: length first with _L, null
  // pointer first without.
  EXPECT_EQ(vyxsDivCRev_32f_L(nullptr, 1.0f, out, 0), vyxStsBadSize);
  EXPECT_EQ(vyxsDivCRev_32f(nullptr, 1.0f, out, 0), vyxStsNullPointer);
}

}  // namespace
