// Products of floating-point and complex vectors, by vectors and constants, and the products
// that change the element type.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "support/compare.h"
#include "support/fenced.h"
#include "support/fp_environment.h"
#include "support/inputs.h"
#include "support/repeated.h"
#include "vyxs.h"

namespace {

using vyx::test::Fence;
using vyx::test::Fenced;
using vyx::test::sameBits;

// Checks products of floating-point vectors against scalar models, mostly bit for bit. quieted,
// productKeepingFirstNaN and complexProduct compute the expected element, and the templated
// checkers run a plain and an in-place entry point over the lengths below, so the in-place result
// is judged by the plain one already verified. The later tests cover constants, with the special
// cases 0 and 1, and the products that convert between 16-bit integers and floats. The rounding
// mode matters throughout: some tests write its bits in MXCSR before a call, and the expected
// values elsewhere assume rounding to nearest.
constexpr int kLengths[] = {1, 7, 8, 9, 15, 16, 17, 31, 33, 100};

// Sets the top fraction bit, which marks a NaN as quiet, and leaves sign and payload as they were.
// The shift is digits - 2: bit 22 for float (24 digits), bit 51 for double (53). An infinity
// passed in would turn into a NaN, so callers test for NaN first.
template <class T>
T quieted(T x) {
  using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
  return std::bit_cast<T>(std::bit_cast<Bits>(x) |
                          (Bits{1} << (std::numeric_limits<T>::digits - 2)));
}

// The product a * b where, of two NaNs, a's survives.
template <class T>
T productKeepingFirstNaN(T a, T b) {
  // The order of these two tests is the rule itself: with two NaNs, a returns before b is looked
  // at. x86 arithmetic returns a NaN operand quieted, so the model sets the quiet bit too instead
  // of handing back the input bits.
  if (std::isnan(a)) return quieted(a);
  if (std::isnan(b)) return quieted(b);
  return a * b;
}

// Equal bits, or both NaN.
template <class T>
bool sameValue(T a, T b) {
  // For complex parts only the fact of being NaN is compared, not the payload. Other values must
  // match to the bit, so -0 and +0 count as different.
  return sameBits(a, b) || (std::isnan(a) && std::isnan(b));
}

// The products by a.im are rounded first, and the products by a.re are fused into the sum.
// Swapping a and b changes which product of the imaginary part is rounded early, so callers must
// keep the operand order that the tested function uses.
template <class C, class T>
C complexProduct(C a, C b) {
  const T t = a.im * b.im, u = a.im * b.re;
  return {std::fma(a.re, b.re, -t), std::fma(a.re, b.im, u)};
}

class RealProducts : public vyx::test::FpEnvironmentTest {};

// Runs plain into dst and checks it against the scalar model, then runs inPlace with b as source
// and destination and compares b with dst. That order is needed because the in-place call
// overwrites b.
template <class T, class Plain, class InPlace>
void checkRealProducts(Plain plain, InPlace inPlace) {
  for (int len : kLengths) {
    Fenced<T> a(len), b(len), dst(len);
    const auto x = vyx::test::seededValues<T>(len, 1), y = vyx::test::seededValues<T>(len, 2);
    for (int i = 0; i < len; ++i) a[i] = x[i], b[i] = y[i];
    ASSERT_EQ(plain(a.data(), b.data(), dst.data(), len), vyxStsOk);
    // The model gets y first because the second source's NaN is the one that survives: where both
    // x[i] and y[i] are NaN, the result carries the payload of y[i], quieted.
    for (int i = 0; i < len; ++i)
      ASSERT_TRUE(sameBits(dst[i], productKeepingFirstNaN(y[i], x[i]))) << len << " " << i;
    ASSERT_EQ(inPlace(a.data(), b.data(), len), vyxStsOk);
    for (int i = 0; i < len; ++i) ASSERT_TRUE(sameBits(b[i], dst[i]));
  }
}

TEST_F(RealProducts, RoundOnceAndKeepTheSecondSourcesNaN) {
  checkRealProducts<Vyx32f>(vyxsMul_32f, vyxsMul_32f_I);
  checkRealProducts<Vyx64f>(vyxsMul_64f, vyxsMul_64f_I);
  checkRealProducts<Vyx32f>([](auto a, auto b, auto d, int n) { return vyxsMul_32f_L(a, b, d, n); },
                            [](auto a, auto b, int n) { return vyxsMul_32f_I_L(a, b, n); });
  checkRealProducts<Vyx64f>([](auto a, auto b, auto d, int n) { return vyxsMul_64f_L(a, b, d, n); },
                            [](auto a, auto b, int n) { return vyxsMul_64f_I_L(a, b, n); });
}

TEST_F(RealProducts, PointersFirstButLengthFirstInTheLongForms) {
  Vyx32f x[1] = {1};
  EXPECT_EQ(vyxsMul_32f(nullptr, x, x, 0), vyxStsNullPointer);
  EXPECT_EQ(vyxsMul_32f(x, x, x, 0), vyxStsBadSize);
  EXPECT_EQ(vyxsMul_64fc_I(nullptr, nullptr, -1), vyxStsNullPointer);
  // With a null pointer and a length of 0 together, the long vector-by-vector forms report the
  // length, where the short forms report the pointer. On the next line the length is valid, so the
  // null pointer is reported.
  EXPECT_EQ(vyxsMul_32f_L(nullptr, x, x, 0), vyxStsBadSize);
  EXPECT_EQ(vyxsMul_32fc_I_L(nullptr, nullptr, 1), vyxStsNullPointer);
  EXPECT_EQ(vyxsMul_64f_I_L(nullptr, nullptr, -5), vyxStsBadSize);
  // The long forms with a constant do not follow that order: they report the pointer first, even
  // when the length is 0.
  EXPECT_EQ(vyxsMulC_32f_L(nullptr, 2.0f, x, 0), vyxStsNullPointer);
  EXPECT_EQ(vyxsMulC_64fc_I_L(Vyx64fc{1, 1}, nullptr, 0), vyxStsNullPointer);
  EXPECT_EQ(vyxsMulC_64fc(nullptr, Vyx64fc{1, 1}, nullptr, 0), vyxStsNullPointer);
  EXPECT_EQ(vyxsMulC_64f_I(2.0, nullptr, 1), vyxStsNullPointer);
  // x holds one float, half a complex element, so the cast is usable only because a length of 0 is
  // rejected before memory is touched.
  EXPECT_EQ(vyxsMulC_32fc_I(Vyx32fc{1, 1}, reinterpret_cast<Vyx32fc*>(x), 0), vyxStsBadSize);
  EXPECT_EQ(vyxsMulC_32fc_L(reinterpret_cast<Vyx32fc*>(x), Vyx32fc{1, 1},
                            reinterpret_cast<Vyx32fc*>(x), 0),
            vyxStsBadSize);
  EXPECT_EQ(x[0], 1.0f);
}

class ComplexProducts : public vyx::test::FpEnvironmentTest {};

template <class C, class T, class Plain, class InPlace>
void checkComplexProducts(Plain plain, InPlace inPlace) {
  for (int len : kLengths) {
    Fenced<C> a(len), b(len), dst(len);
    // Two reals make one complex element, interleaved as re, im: element 3 takes x[6] and x[7].
    const auto x = vyx::test::seededValues<T>(2 * len, 3),
               y = vyx::test::seededValues<T>(2 * len, 4);
    for (int i = 0; i < len; ++i) a[i] = {x[2 * i], x[2 * i + 1]}, b[i] = {y[2 * i], y[2 * i + 1]};
    ASSERT_EQ(plain(a.data(), b.data(), dst.data(), len), vyxStsOk);
    for (int i = 0; i < len; ++i) {
      const C expected = complexProduct<C, T>(a[i], b[i]);
      ASSERT_TRUE(sameValue(dst[i].re, expected.re) && sameValue(dst[i].im, expected.im))
          << len << " " << i;
    }
    ASSERT_EQ(inPlace(a.data(), b.data(), len), vyxStsOk);
    for (int i = 0; i < len; ++i) ASSERT_TRUE(sameBits(b[i], dst[i]));
  }
}

TEST_F(ComplexProducts, FuseTheOuterStepsOfEachPart) {
  checkComplexProducts<Vyx32fc, float>(vyxsMul_32fc, vyxsMul_32fc_I);
  checkComplexProducts<Vyx64fc, double>(vyxsMul_64fc, vyxsMul_64fc_I);
  checkComplexProducts<Vyx32fc, float>(
      [](auto a, auto b, auto d, int n) { return vyxsMul_32fc_L(a, b, d, n); },
      [](auto a, auto b, int n) { return vyxsMul_32fc_I_L(a, b, n); });
  checkComplexProducts<Vyx64fc, double>(
      [](auto a, auto b, auto d, int n) { return vyxsMul_64fc_L(a, b, d, n); },
      [](auto a, auto b, int n) { return vyxsMul_64fc_I_L(a, b, n); });
}

TEST_F(ComplexProducts, InfinitiesAreNotRecovered) {
  const float inf = std::numeric_limits<float>::infinity();
  // In the first pair a.im * b.im is -1e60, rounded to -Inf and then negated. The imaginary part
  // adds the exact -1e60 to a.im * b.re, already rounded to +Inf; rounding both products first
  // would give Inf - Inf, a NaN. In the second pair Inf * 0 makes the imaginary part NaN, and it
  // stays so.
  Vyx32fc a[2] = {{1e30f, 1e30f}, {inf, 0}}, b[2] = {{1e30f, -1e30f}, {1, 0}}, dst[2];
  ASSERT_EQ(vyxsMul_32fc(a, b, dst, 2), vyxStsOk);
  EXPECT_EQ(dst[0].re, inf);  // the fused real part adds the unrounded 1e60 to a rounded +Inf
  EXPECT_EQ(dst[0].im, inf);
  EXPECT_EQ(dst[1].re, inf);
  EXPECT_TRUE(std::isnan(dst[1].im));
}

TEST_F(ComplexProducts, RealByComplexScalesBothParts) {
  for (int len : kLengths) {
    Fenced<Vyx32f> real(len);
    Fenced<Vyx32fc> complex(len), dst(len);
    // The values are finite and small enough for exact products, so plain equality is sufficient:
    // element 3 is 3.5 * (9, -4) = (31.5, -14).
    for (int i = 0; i < len; ++i) real[i] = 0.5f + i, complex[i] = {3.0f * i, -1.0f - i};
    ASSERT_EQ(vyxsMul_32f32fc(real.data(), complex.data(), dst.data(), len), vyxStsOk);
    for (int i = 0; i < len; ++i) {
      ASSERT_EQ(dst[i].re, complex[i].re * real[i]) << len << " " << i;
      ASSERT_EQ(dst[i].im, complex[i].im * real[i]) << len << " " << i;
    }
    ASSERT_EQ(vyxsMul_32f32fc_I(real.data(), complex.data(), len), vyxStsOk);
    for (int i = 0; i < len; ++i) ASSERT_TRUE(sameBits(complex[i], dst[i]));
  }
}

// Past 2^30 elements the interleaved positions pass 2^31: every element still gets its
// product (on memory whose blocks repeat, so that the arrays need no memory of their own).
TEST_F(ComplexProducts, RealByComplexRunsPastTwoToTheThirtyElements) {
  if (!vyx::test::kRepeatedMemory) GTEST_SKIP() << "needs memory that repeats";
  // len itself fits an int, but the last real part sits at float position 2 * (2^30 + 8) = 2^31 +
  // 16, beyond the largest 32-bit signed value.
  const int len = (1 << 30) + 9;
  vyx::test::Repeated<Vyx32f> real(len);
  vyx::test::Repeated<Vyx32fc> complex(len), dst(len);
  const std::size_t period = complex.blockCount();
  // Two reals take the space of one complex element, so 2 * period of them are filled, and k %
  // period makes both halves alike. real[k] and complex[k] then pair the same factors wherever the
  // memory repeats, and repeated writes to one place in dst should carry the same product.
  for (std::size_t k = 0; k < 2 * period; ++k) real[k] = 0.5f + static_cast<float>(k % period);
  for (std::size_t k = 0; k < period; ++k) complex[k] = {3.0f * k, -1.0f - k};
  ASSERT_EQ(vyxsMul_32f32fc(real.data(), complex.data(), dst.data(), len), vyxStsOk);
  for (std::size_t k = 0; k < period; ++k) {
    ASSERT_EQ(dst[k].re, complex[k].re * real[k]) << k;
    ASSERT_EQ(dst[k].im, complex[k].im * real[k]) << k;
  }
}

class ConstantProducts : public vyx::test::FpEnvironmentTest {};

TEST_F(ConstantProducts, RealConstantsMultiplyEveryElement) {
  for (int len : kLengths) {
    Fenced<Vyx64f> src(len), dst(len);
    const auto x = vyx::test::seededValues<double>(len, 5);
    for (int i = 0; i < len; ++i) src[i] = x[i];
    // The constant is not a NaN, so a NaN in the source comes through with its own payload,
    // quieted.
    ASSERT_EQ(vyxsMulC_64f(src.data(), -3.25, dst.data(), len), vyxStsOk);
    for (int i = 0; i < len; ++i)
      ASSERT_TRUE(sameBits(dst[i], productKeepingFirstNaN(-3.25, x[i]))) << len << " " << i;
    ASSERT_EQ(vyxsMulC_64f_I_L(-3.25, src.data(), len), vyxStsOk);
    for (int i = 0; i < len; ++i) ASSERT_TRUE(sameBits(src[i], dst[i]));
    // The in-place call above overwrote src, so the input is loaded again before the short form
    // runs.
    for (int i = 0; i < len; ++i) src[i] = x[i];
    ASSERT_EQ(vyxsMulC_64f_I(-3.25, src.data(), len), vyxStsOk);
    for (int i = 0; i < len; ++i)
      ASSERT_TRUE(sameBits(src[i], productKeepingFirstNaN(-3.25, x[i]))) << len << " " << i;
  }
}

// The constants 1 and 0 must not behave like a multiplication. A real product by 1 would make the
// signalling NaN quiet, and one by 0 would give NaN for an infinity and -0 for -1.
TEST_F(ConstantProducts, OneCopiesAndZeroClearsWhateverTheSourceHolds) {
  const float inf = std::numeric_limits<float>::infinity();
  const float signalling = std::numeric_limits<float>::signaling_NaN();
  const std::vector<float> values = {signalling, inf, -1.0f, -0.0f, 2.5f, NAN, 7,  8, 9,
                                     10,         11,  12,    13,    14,   15,  16, 17};
  const int len = static_cast<int>(values.size());
  Fenced<Vyx32f> src(len), dst(len);
  for (int i = 0; i < len; ++i) src[i] = values[i];
  for (float zero : {0.0f, -0.0f}) {
    ASSERT_EQ(vyxsMulC_32f(src.data(), zero, dst.data(), len), vyxStsOk);
    // Bits are compared because -0.0f == 0.0f would let a negative zero pass: the result must be
    // +0 for either sign of the constant.
    for (int i = 0; i < len; ++i) EXPECT_EQ(std::bit_cast<std::uint32_t>(dst[i]), 0U);
  }
  ASSERT_EQ(vyxsMulC_32f(src.data(), 1.0f, dst.data(), len), vyxStsOk);
  for (int i = 0; i < len; ++i) EXPECT_TRUE(sameBits(dst[i], values[i]));  // still signalling
  ASSERT_EQ(vyxsMulC_32f_I(1.0f, src.data(), len), vyxStsOk);
  // The plain form is also called with the destination equal to the source; neither this call nor
  // the in-place one may alter a bit.
  ASSERT_EQ(vyxsMulC_32f(src.data(), 1.0f, src.data(), len), vyxStsOk);
  for (int i = 0; i < len; ++i) EXPECT_TRUE(sameBits(src[i], values[i]));
  // A NaN constant is neither 0 nor 1, so it is multiplied out and turns finite elements into NaN
  // as well.
  ASSERT_EQ(vyxsMulC_32f(src.data(), NAN, dst.data(), len), vyxStsOk);
  for (int i = 0; i < len; ++i) EXPECT_TRUE(std::isnan(dst[i]));
  ASSERT_EQ(vyxsMulC_32f_L(src.data(), 0.0f, dst.data(), len), vyxStsOk);
  for (int i = 0; i < len; ++i) EXPECT_EQ(std::bit_cast<std::uint32_t>(dst[i]), 0U);
  ASSERT_EQ(vyxsMulC_32f_I_L(-0.0f, src.data(), len), vyxStsOk);
  for (int i = 0; i < len; ++i) EXPECT_EQ(std::bit_cast<std::uint32_t>(src[i]), 0U);
}

TEST_F(ConstantProducts, ComplexConstantsTakeNoShortcut) {
  const float inf = std::numeric_limits<float>::infinity();
  for (int len : kLengths) {
    Fenced<Vyx32fc> src(len), dst(len);
    const auto x = vyx::test::seededValues<float>(2 * len, 6);
    for (int i = 0; i < len; ++i) src[i] = {x[2 * i], x[2 * i + 1]};
    const Vyx32fc val = {0.75f, -2.0f};
    ASSERT_EQ(vyxsMulC_32fc(src.data(), val, dst.data(), len), vyxStsOk);
    for (int i = 0; i < len; ++i) {
      // The constant is the first operand, so its imaginary part enters the products that are
      // rounded early. With the arguments swapped, the expected imaginary part could differ in the
      // last bit.
      const Vyx32fc expected = complexProduct<Vyx32fc, float>(val, src[i]);
      ASSERT_TRUE(sameValue(dst[i].re, expected.re) && sameValue(dst[i].im, expected.im)) << i;
    }
    ASSERT_EQ(vyxsMulC_32fc_I_L(val, src.data(), len), vyxStsOk);
    for (int i = 0; i < len; ++i) ASSERT_TRUE(sameBits(src[i], dst[i]));
    for (int i = 0; i < len; ++i) src[i] = {x[2 * i], x[2 * i + 1]};
    ASSERT_EQ(vyxsMulC_32fc_I(val, src.data(), len), vyxStsOk);
    for (int i = 0; i < len; ++i) {
      // The expected value is computed from x because src already holds the results.
      const Vyx32fc expected = complexProduct<Vyx32fc, float>(val, {x[2 * i], x[2 * i + 1]});
      ASSERT_TRUE(sameValue(src[i].re, expected.re) && sameValue(src[i].im, expected.im)) << i;
    }
    Fenced<Vyx64fc> wide(len), wideDst(len);
    const auto y = vyx::test::seededValues<double>(2 * len, 7);
    for (int i = 0; i < len; ++i) wide[i] = {y[2 * i], y[2 * i + 1]};
    // 2 + 2^-40 needs 42 significant bits, more than the 24 of a float, so a constant narrowed on
    // its way would show in the results.
    const Vyx64fc wideVal = {-0.75, 2.0 + 0x1p-40};
    ASSERT_EQ(vyxsMulC_64fc(wide.data(), wideVal, wideDst.data(), len), vyxStsOk);
    for (int i = 0; i < len; ++i) {
      const Vyx64fc expected = complexProduct<Vyx64fc, double>(wideVal, wide[i]);
      ASSERT_TRUE(sameValue(wideDst[i].re, expected.re) && sameValue(wideDst[i].im, expected.im))
          << len << " " << i;
    }
  }
  Vyx32fc a[2] = {{inf, 1}, {2, 3}}, out[2];
  // A complex zero is multiplied out: 0 * Inf makes both parts NaN, where the real form would give
  // 0.
  ASSERT_EQ(vyxsMulC_32fc(a, Vyx32fc{0, 0}, out, 2), vyxStsOk);
  EXPECT_TRUE(std::isnan(out[0].re) && std::isnan(out[0].im));
  ASSERT_EQ(vyxsMulC_32fc(a, Vyx32fc{1, 0}, out, 2), vyxStsOk);
  EXPECT_EQ(out[1].re, 2.0f);
  EXPECT_EQ(out[1].im, 3.0f);
  Vyx64fc b[9];
  for (int i = 0; i < 9; ++i) b[i] = {1.0 * i, 2.0};
  ASSERT_EQ(vyxsMulC_64fc_I(Vyx64fc{0, 1}, b, 9), vyxStsOk);  // times i
  // For element 3, (3 + 2i) * i = -2 + 3i: the old real part moves to the imaginary one.
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(b[i].re == -2.0 && b[i].im == 1.0 * i) << i;
}

class MixedProducts : public vyx::test::FpEnvironmentTest {};

TEST_F(MixedProducts, IntegerProductsConvertToFloatInTheCallersRounding) {
  const auto x = vyx::test::seededValues<Vyx16s>(100, 7),
             y = vyx::test::seededValues<Vyx16s>(100, 8);
  for (int len : kLengths) {
    Fenced<Vyx16s> a(len), b(len);
    Fenced<Vyx32f> dst(len);
    for (int i = 0; i < len; ++i) a[i] = x[i], b[i] = y[i];
    // The square of -32768 is 2^30, the largest product two 16-bit values can have; it fits 32
    // bits and is exact in float.
    a[0] = -32768, b[0] = -32768;
    // 16385 squared is 268468225, which lies between the neighbouring floats 268468224 and
    // 268468256, so it tells the rounding modes apart. A vector of length 1 has no room for it.
    if (len > 1) a[1] = 16385, b[1] = 16385;
    ASSERT_EQ(vyxsMul_16s32f(a.data(), b.data(), dst.data(), len), vyxStsOk);
    EXPECT_EQ(dst[0], 1073741824.0f);
    if (len > 1) {
      EXPECT_EQ(dst[1], 268468224.0f);  // 2^28 + 2^15: the +1 rounds away
    }
    for (int i = 0; i < len; ++i)
      ASSERT_EQ(dst[i], static_cast<float>(std::int32_t{a[i]} * b[i])) << len << " " << i;
  }
  Vyx16s a[1] = {16385}, b[1] = {16385};
  Vyx32f up[1];
  // 0x4000 selects rounding up in MXCSR, so the same product now goes to the upper neighbour
  // instead of the lower.
  _mm_setcsr(vyx::test::kDefaultMxcsr | 0x4000);
  ASSERT_EQ(vyxsMul_16s32f(a, b, up, 1), vyxStsOk);
  EXPECT_EQ(up[0], 268468256.0f);
}

// One call with src filled with x. The result is val * x * 2^-scaleFactor, rounded half to even
// and saturated to 16 bits: for {1, 1, 5, 2}, 5 / 2 = 2.5 goes to 2.
struct ScaledCase {
  float val;
  int scaleFactor;
  float x;
  Vyx16s expected;
};

TEST_F(MixedProducts, ScaledProductsRoundToNearestEvenAndSaturate) {
  const float inf = std::numeric_limits<float>::infinity();
  // The two cases with extreme factors show that scaling is limited: 200 acts like 126, so 2^126
  // gives 1, and -500 acts like -127, so 2^-127 gives 1 too. NaN ends at the upper limit, 32767,
  // like +Inf.
  const ScaledCase cases[] = {
      {1, 1, 3, 2},
      {1, 1, 5, 2},
      {1, 1, -3, -2},
      {1, 1, NAN, 32767},
      {1, 1, inf, 32767},
      {1, 1, -inf, -32768},
      {1, 1, 40000, 20000},
      {1, 0, 40000, 32767},
      {1, 0, 2.5f, 2},
      {1, 0, 3.5f, 4},
      {1, 0, -32768.4f, -32768},
      {1, 200, 0x1p126f, 1},
      {1, -500, 0x1p-127f, 1},
      // 2^100 * 2^30 overflows; the product with 2^-120 does not.
      {0x1p100f, -30, 0x1p-120f, 1024},
      {0x1p100f, -30, 0, 0},
      {0x1p100f, -30, -0x1p-119f, -2048},
      {0x1p100f, -30, 1, 32767},
  };
  for (const auto& c : cases) {
    for (int len : {1, 22, 23, 40}) {
      Fenced<Vyx32f> src(len);
      Fenced<Vyx16s> dst(len);
      // One input fills the vector, so the expected result does not depend on the position or the
      // length.
      for (int i = 0; i < len; ++i) src[i] = c.x;
      ASSERT_EQ(vyxsMulC_32f16s_Sfs(src.data(), c.val, dst.data(), len, c.scaleFactor), vyxStsOk);
      for (int i = 0; i < len; ++i)
        ASSERT_EQ(dst[i], c.expected) << c.val << " " << c.scaleFactor << " " << c.x << " " << len;
    }
  }
}

TEST_F(MixedProducts, ScaledProductsIgnoreAndKeepTheCallersRounding) {
  // 0x6000 selects truncation in MXCSR, which would turn 3.5 into 3. The 4 expected below shows
  // that the conversion rounds to nearest whatever the caller chose.
  const std::uint32_t towardZero = vyx::test::kDefaultMxcsr | 0x6000;
  _mm_setcsr(towardZero);
  Vyx32f src[3] = {2.5f, 3.5f, -2.5f};
  Vyx16s dst[3];
  ASSERT_EQ(vyxsMulC_32f16s_Sfs(src, 1.0f, dst, 3, 0), vyxStsOk);
  EXPECT_EQ(dst[0], 2);
  EXPECT_EQ(dst[1], 4);
  EXPECT_EQ(dst[2], -2);
  EXPECT_EQ(_mm_getcsr() & 0x6000U, 0x6000U);
  // The scaled constant too is rounded to nearest: truncated, 2^100 * 2^30 would stop at the
  // largest float (256 for 1024), and (1 - 2^-24) * 2^-126, a tie, would round down (3 for 4).
  const std::uint32_t down = vyx::test::kDefaultMxcsr | 0x2000;
  for (std::uint32_t mxcsr : {towardZero, down}) {
    _mm_setcsr(mxcsr);
    const Vyx32f tiny[1] = {0x1p-120f}, large[1] = {0x1.cp127f};
    ASSERT_EQ(vyxsMulC_32f16s_Sfs(tiny, 0x1p100f, dst, 1, -30), vyxStsOk);
    EXPECT_EQ(dst[0], 1024) << mxcsr;
    // With the constant rounded to 2^-126 the product is 1.75 * 2 = 3.5, which goes to the even 4.
    // The next smaller constant would put it just under 3.5 and give 3.
    ASSERT_EQ(vyxsMulC_32f16s_Sfs(large, 0x1.fffffep-1f, dst, 1, 126), vyxStsOk);
    EXPECT_EQ(dst[0], 4) << mxcsr;
    EXPECT_EQ(_mm_getcsr() & 0x6000U, mxcsr & 0x6000U);
  }
  _mm_setcsr(vyx::test::kDefaultMxcsr);
}

TEST_F(MixedProducts, LowProductsConvertUnclampedInTheCallersRounding) {
  const float inf = std::numeric_limits<float>::infinity();
  // 3e9 and +Inf do not fit a 32-bit integer; the x86 conversion yields -2^31 for them, and
  // narrowing that gives -32768, not the 32767 of the scaled form. 40000 does fit, so it saturates
  // upwards.
  const std::vector<std::pair<float, Vyx16s>> cases = {
      {3e9f, -32768}, {inf, -32768}, {NAN, -32768},    {40000, 32767},    {-3e9f, -32768},
      {2.5f, 2},      {3.5f, 4},     {-40000, -32768}, {32767.4f, 32767}, {-7.5f, -8}};
  for (int len : {1, 22, 23, 37}) {
    Fenced<Vyx32f> src(len);
    Fenced<Vyx16s> dst(len);
    // The cases repeat along the vector: length 1 sees only the first, while the other lengths run
    // through all ten.
    for (int i = 0; i < len; ++i) src[i] = cases[i % cases.size()].first;
    ASSERT_EQ(vyxsMulC_Low_32f16s(src.data(), 1.0f, dst.data(), len), vyxStsOk);
    for (int i = 0; i < len; ++i) ASSERT_EQ(dst[i], cases[i % cases.size()].second) << src[i];
  }
  Vyx32f src[2] = {2.5f, -2.5f};
  Vyx16s dst[2];
  _mm_setcsr(vyx::test::kDefaultMxcsr | 0x6000);
  ASSERT_EQ(vyxsMulC_Low_32f16s(src, 1.0f, dst, 2), vyxStsOk);
  EXPECT_EQ(dst[0], 2);
  EXPECT_EQ(dst[1], -2);
  // Rounding up takes 2.5 to 3, where both the default mode and truncation give 2, so this run
  // shows that the caller's mode counts.
  _mm_setcsr(vyx::test::kDefaultMxcsr | 0x4000);
  ASSERT_EQ(vyxsMulC_Low_32f16s(src, 1.0f, dst, 2), vyxStsOk);
  EXPECT_EQ(dst[0], 3);
  EXPECT_EQ(dst[1], -2);
}

TEST_F(MixedProducts, ChecksComeBeforeAnyWrite) {
  Vyx32f src[1] = {1};
  Vyx16s dst[1] = {5};
  // Both the pointer and the length are wrong here, and the pointer is reported. src and dst start
  // with known values, compared at the end, that none of these rejected calls may change.
  EXPECT_EQ(vyxsMulC_32f16s_Sfs(nullptr, 1, dst, 0, 0), vyxStsNullPointer);
  EXPECT_EQ(vyxsMulC_32f16s_Sfs(src, 1, dst, 0, 0), vyxStsBadSize);
  EXPECT_EQ(vyxsMulC_Low_32f16s(src, 1, nullptr, 1), vyxStsNullPointer);
  EXPECT_EQ(vyxsMul_16s32f(dst, dst, src, -1), vyxStsBadSize);
  EXPECT_EQ(dst[0], 5);
  EXPECT_EQ(src[0], 1);
}

}  // namespace
