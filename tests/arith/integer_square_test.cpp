// Scaled squares and accumulated products against the 128-bit rule (8- and 16-bit squares
// exhaustively), and the sums into wider types.
#include <gtest/gtest.h>
#include <immintrin.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "arith/scaled_reference.h"
#include "support/compare.h"
#include "support/fenced.h"
#include "support/fp_environment.h"
#include "support/inputs.h"
#include "vyxs/arith.h"

namespace {

using vyx::test::Fenced;
using vyx::test::Int128;
using vyx::test::kScaleFactors;
using vyx::test::scaledResult;

// Adds nothing to its base, so set-up and tear-down come from there alone. That matters to the
// 32-bit accumulation test, whose body leaves the MXCSR rounding bits changed.
class SquareAndAccumulate : public vyx::test::FpEnvironmentTest {};

template <class T>
void checkSquaresOfEveryValue(VyxStatus (*sqr)(const T*, T*, int, int),
                              VyxStatus (*inPlace)(T*, int, int)) {
  // 256 for 8-bit and 65536 for 16-bit types. A 32-bit T would shift an int by its full width,
  // which does not compile in a constant expression.
  constexpr int kAll = 1 << (8 * sizeof(T));
  Fenced<T> src(kAll), dst(kAll);
  // The index doubles as the value. For a signed 16-bit T, indices 32768 to 65535 become -32768 to
  // -1, so negative inputs are covered too.
  for (int i = 0; i < kAll; ++i) src[i] = static_cast<T>(i);
  for (int sf : kScaleFactors) {
    ASSERT_EQ(sqr(src.data(), dst.data(), kAll, sf), vyxStsOk);
    // Widening before the multiplication matters: 65535 * 65535 is 4294836225, which overflows
    // int. The unary plus prints 8-bit values as numbers, not characters.
    for (int i = 0; i < kAll; ++i)
      ASSERT_EQ(dst[i], scaledResult<T>(Int128{src[i]} * src[i], sf)) << +src[i] << " sf " << sf;
  }
  // Runs after the loop because it overwrites src, which each scale factor above needs intact.
  ASSERT_EQ(inPlace(src.data(), kAll, 9), vyxStsOk);
  // Source and destination may be the same pointer in the two-pointer form as well; here only the
  // status is checked.
  ASSERT_EQ(sqr(dst.data(), dst.data(), 1, 0), vyxStsOk);
  // src now holds results, so the input is rebuilt from the index.
  for (int i = 0; i < kAll; ++i) ASSERT_EQ(src[i], scaledResult<T>(Int128{T(i)} * T(i), 9));
}

TEST_F(SquareAndAccumulate, SquaresOfEveryValue) {
  checkSquaresOfEveryValue<Vyx8u>(vyxsSqr_8u_Sfs, vyxsSqr_8u_ISfs);
  checkSquaresOfEveryValue<Vyx16s>(vyxsSqr_16s_Sfs, vyxsSqr_16s_ISfs);
  checkSquaresOfEveryValue<Vyx16u>(vyxsSqr_16u_Sfs, vyxsSqr_16u_ISfs);
}

TEST_F(SquareAndAccumulate, ComplexSquares) {
  // An odd length, so processing in blocks of any even size leaves a remainder to handle.
  constexpr int len = 67;
  auto parts = vyx::test::seededValues<Vyx16s>(2 * len, 20);
  // Twice (-32768)^2 is 2^31, one more than a signed 32-bit integer can hold.
  parts[0] = parts[1] = -32768;  // the one doubled product beyond 32 bits
  // With a zero imaginary part this gives 2^30, the largest real part a 16-bit complex square can
  // have.
  parts[2] = -32768;
  parts[3] = 0;
  for (int sf : kScaleFactors) {
    Fenced<Vyx16sc> src(len), dst(len);
    // Each complex element takes four bytes, its real part first, so parts[2 * i] and parts[2 * i
    // + 1] are the inputs of element i.
    std::memcpy(src.data(), parts.data(), 4 * len);
    ASSERT_EQ(vyxsSqr_16sc_Sfs(src.data(), dst.data(), len, sf), vyxStsOk);
    for (int i = 0; i < len; ++i) {
      const Int128 re = parts[2 * i], im = parts[2 * i + 1];
      ASSERT_EQ(dst[i].re, scaledResult<Vyx16s>(re * re - im * im, sf))
          << double(re) << " " << double(im) << " sf " << sf;
      ASSERT_EQ(dst[i].im, scaledResult<Vyx16s>(2 * re * im, sf))
          << double(re) << " " << double(im) << " sf " << sf;
    }
    ASSERT_EQ(vyxsSqr_16sc_ISfs(src.data(), len, sf), vyxStsOk);
    // dst has already been checked against the rule, so equal bytes prove the in-place form as
    // well.
    EXPECT_EQ(std::memcmp(src.data(), dst.data(), 4 * len), 0);
  }
}

TEST_F(SquareAndAccumulate, AccumulatedProductsOf16BitData) {
  constexpr int len = 67;
  const auto a = vyx::test::seededValues<Vyx16s>(len, 21),
             b = vyx::test::seededValues<Vyx16s>(len, 22);
  const auto d16 = vyx::test::seededValues<Vyx16s>(len, 23);
  const auto d32 = vyx::test::seededValues<Vyx32s>(len, 24);
  for (int sf : kScaleFactors) {
    Fenced<Vyx16s> x(len), y(len), acc16(len);
    Fenced<Vyx32s> acc32(len);
    std::copy(a.begin(), a.end(), x.data());
    std::copy(b.begin(), b.end(), y.data());
    // The calls overwrite their accumulators, so these are reloaded for every scale factor.
    std::copy(d16.begin(), d16.end(), acc16.data());
    std::copy(d32.begin(), d32.end(), acc32.data());
    ASSERT_EQ(vyxsAddProduct_16s_Sfs(x.data(), y.data(), acc16.data(), len, sf), vyxStsOk);
    ASSERT_EQ(vyxsAddProduct_16s32s_Sfs(x.data(), y.data(), acc32.data(), len, sf), vyxStsOk);
    for (int i = 0; i < len; ++i) {
      // The accumulator joins the product before the one scaling step. With product 7, accumulator
      // 1 and factor 3, the result is 8 / 8 = 1; scaling the product first would give 1 + 1 = 2.
      const Int128 product = Int128{a[i]} * b[i];
      ASSERT_EQ(acc16[i], scaledResult<Vyx16s>(product + d16[i], sf)) << sf << " " << i;
      ASSERT_EQ(acc32[i], scaledResult<Vyx32s>(product + d32[i], sf)) << sf << " " << i;
    }
  }
}

// The 32-bit accumulation is exact up to 2^53 in any rounding mode of the caller, which it
// leaves as it was; beyond, it rounds the double value.
TEST_F(SquareAndAccumulate, AccumulatedProductsOf32BitDataRoundThroughDouble) {
  constexpr int len = 67;
  auto a = vyx::test::seededValues<Vyx32s>(len, 25), b = vyx::test::seededValues<Vyx32s>(len, 26);
  const auto d = vyx::test::seededValues<Vyx32s>(len, 27);
  // Even elements keep |b| below 3000, so a product stays under 2^31 * 3000, about 6.4e12, well
  // inside 2^53. Odd elements keep their full range and reach the inexact branch.
  for (int i = 0; i < len; i += 2) b[i] = static_cast<Vyx32s>(b[i] % 3000);  // |D| <= 2^53
  _mm_setcsr((_mm_getcsr() & ~0x6000U) | 0x6000U);                           // toward zero
  for (int sf : kScaleFactors) {
    Fenced<Vyx32s> acc(len);
    std::copy(d.begin(), d.end(), acc.data());
    ASSERT_EQ(vyxsAddProduct_32s_Sfs(a.data(), b.data(), acc.data(), len, sf), vyxStsOk);
    for (int i = 0; i < len; ++i) {
      const Int128 exact = Int128{a[i]} * b[i] + d[i];
      const Int128 magnitude = exact < 0 ? -exact : exact;
      // The sum can slightly exceed 2^62, just over half of 2^63, where the exact rule could give
      // 1, but the contract here is 0. Below that, sums up to 2^53 must match exactly. So must
      // larger ones with a negative factor, since they saturate anyway. Other large sums may land
      // on the far side of a rounding boundary, hence the tolerance of one.
      if (sf >= 63)
        ASSERT_EQ(acc[i], 0);
      else if (magnitude <= (Int128{1} << 53) || sf < 0)
        ASSERT_EQ(acc[i], scaledResult<Vyx32s>(exact, sf)) << sf << " " << i;
      else
        ASSERT_LE(std::abs(double(acc[i]) - double(scaledResult<Vyx32s>(exact, sf))), 1.0);
    }
  }
  EXPECT_EQ(_mm_getcsr() & 0x6000U, 0x6000U);
  // The product is 16385 * 2^39, just above 2^53, where doubles are 2 apart, so adding 1 is lost.
  // Dividing by 2^40 leaves exactly 8192.5, which rounds to the even 8192; the exact sum would
  // round to 8193.
  const Vyx32s x = 113 << 23, y = 145 << 16;
  Vyx32s acc = 1;
  ASSERT_EQ(vyxsAddProduct_32s_Sfs(&x, &y, &acc, 1, 40), vyxStsOk);
  EXPECT_EQ(acc, 8192);
}

TEST_F(SquareAndAccumulate, SumsIntoWiderTypes) {
  for (int len : {1, 10, 11, 33, 67}) {
    const auto a = vyx::test::seededValues<Vyx16s>(len, 28),
               b = vyx::test::seededValues<Vyx16s>(len, 29);
    const auto c = vyx::test::seededValues<Vyx32s>(len, 30);
    Fenced<Vyx16s> x(len), y(len);
    Fenced<Vyx32f> sum(len), difference(len);
    Fenced<Vyx32s> acc(len);
    std::copy(a.begin(), a.end(), x.data());
    std::copy(b.begin(), b.end(), y.data());
    std::copy(c.begin(), c.end(), acc.data());
    ASSERT_EQ(vyxsAdd_16s32f(x.data(), y.data(), sum.data(), len), vyxStsOk);
    ASSERT_EQ(vyxsSub_16s32f(x.data(), y.data(), difference.data(), len), vyxStsOk);
    ASSERT_EQ(vyxsAdd_16s32s_I(x.data(), acc.data(), len), vyxStsOk);
    Fenced<Vyx8u> p(len), q(len);
    Fenced<Vyx16u> wide(len);
    for (int i = 0; i < len; ++i) {
      // Low bytes of a and high bytes of b give operands over the whole 8-bit range.
      p[i] = static_cast<Vyx8u>(a[i]);
      q[i] = static_cast<Vyx8u>(b[i] >> 8);
    }
    ASSERT_EQ(vyxsAdd_8u16u(p.data(), q.data(), wide.data(), len), vyxStsOk);
    for (int i = 0; i < len; ++i) {
      // The int sum lies between -65536 and 65534, which float represents exactly, so equality is
      // the right test.
      EXPECT_EQ(sum[i], float(a[i] + b[i]));
      // The first source is subtracted from the second.
      EXPECT_EQ(difference[i], float(b[i] - a[i]));
      EXPECT_EQ(acc[i], vyx::test::saturated<Vyx32s>(Int128{c[i]} + a[i]));
      // The largest sum is 510, so the 16-bit result needs no saturation.
      EXPECT_EQ(wide[i], p[i] + q[i]);
    }
  }
  EXPECT_EQ(vyxsAdd_16s32s_I(nullptr, nullptr, 0), vyxStsNullPointer);
  EXPECT_EQ(vyxsAdd_8u16u(nullptr, nullptr, nullptr, 0), vyxStsNullPointer);
}

TEST_F(SquareAndAccumulate, ArgumentChecks) {
  Fenced<Vyx16s> a(2), d(2);
  // Null pointer and zero length together must report the pointer; the next call, with valid
  // pointers, isolates the length error.
  EXPECT_EQ(vyxsSqr_16s_Sfs(nullptr, d.data(), 0, 0), vyxStsNullPointer);
  EXPECT_EQ(vyxsSqr_16s_Sfs(a.data(), d.data(), 0, 0), vyxStsBadSize);
  EXPECT_EQ(vyxsAddProduct_16s_Sfs(a.data(), nullptr, d.data(), 2, 0), vyxStsNullPointer);
  EXPECT_EQ(vyxsAddProduct_32s_Sfs(nullptr, nullptr, nullptr, 0, 0), vyxStsNullPointer);
  EXPECT_EQ(vyxsAddProduct_16s_Sfs(a.data(), a.data(), d.data(), -1, 0), vyxStsBadSize);
  EXPECT_TRUE(vyx::test::everyByteIs(d.rawBytes(), vyx::test::kJunk));
}

}  // namespace
