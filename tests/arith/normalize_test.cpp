// Normalisation: the float formulas to the bit on either side of the length where they
// change, the 16-bit forms within 1 of the exact quotient (exact for powers of two), and the
// divisor checks.
#include <gtest/gtest.h>
#include <immintrin.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "arith/scaled_reference.h"
#include "support/compare.h"
#include "support/fenced.h"
#include "support/fp_environment.h"
#include "support/inputs.h"
#include "vyxs/arith.h"

namespace {

using vyx::test::Fenced;

// Checks (x - subVal) / divVal over real and complex vectors. Floating-point results are mostly
// compared to the bit with the formula that applies at the tested length, while 16-bit results are
// compared with exactQuotient, which works in wide integers and rounds only in its last step. The
// other tests fix the order of the argument checks, the treatment of tiny divisors and the state
// of the exception flags. MXCSR holds both the rounding mode and the sticky flags, so its writes
// and reads must keep their places around the calls.
class Normalize : public vyx::test::FpEnvironmentTest {};

// Accepts two NaNs with different payloads; other values must agree in all bits, including the
// sign of a zero.
template <class T>
bool same(T a, T b) {
  return vyx::test::sameBits(a, b) || (std::isnan(a) && std::isnan(b));
}

TEST_F(Normalize, FloatFormulasByLength) {
  const float sub = 0.3f, div = 7.1f, inv = 1.0f / div;
  for (int len : {1, 17, 63, 64, 65, 127, 128, 129}) {
    // Twice len values, as the same buffer is read as len real and then as len complex elements.
    const auto x = vyx::test::seededValues<float>(2 * len, 40);
    Fenced<float> src(2 * len), dst(2 * len);
    std::copy(x.begin(), x.end(), src.data());
    ASSERT_EQ(vyxsNormalize_32f(src.data(), dst.data(), len, sub, div), vyxStsOk);
    for (int i = 0; i < len; ++i) {
      // From 64 elements on, product and offset are fused into one rounding, and the offset is the
      // quotient -sub / div. Using sub * inv there would round twice and could differ in the last
      // bit. Shorter vectors round the difference first, then the product.
      const float expected = len < 64 ? (x[i] - sub) * inv : std::fma(x[i], inv, -sub / div);
      ASSERT_TRUE(same(dst[i], expected)) << len << " " << x[i];
    }
    const Vyx32fc csub = {0.3f, -2.5f};
    ASSERT_EQ(vyxsNormalize_32fc(reinterpret_cast<Vyx32fc*>(src.data()),
                                 reinterpret_cast<Vyx32fc*>(dst.data()), len, csub, div),
              vyxStsOk);
    for (int i = 0; i < 2 * len; ++i) {
      const float s = i % 2 ? csub.im : csub.re;
      // The complex form changes at 128, not 64, and its offset is the rounded product s * inv.
      // Even positions take the real part of csub, odd ones the imaginary part.
      const float expected = len < 128 ? (x[i] - s) * inv : std::fma(x[i], inv, -(s * inv));
      ASSERT_TRUE(same(dst[i], expected)) << len << " " << x[i];
    }
    // Comes last for this length because it overwrites src, which the calls above only read.
    ASSERT_EQ(vyxsNormalize_32f_I(src.data(), len, sub, div), vyxStsOk);
    for (int i = 0; i < len; ++i)
      ASSERT_TRUE(same(src[i], len < 64 ? (x[i] - sub) * inv : std::fma(x[i], inv, -sub / div)));
  }
  // Double precision follows the fused formula at all three lengths, even 1, with the offset as a
  // rounded product.
  const double dsub = 0.3, ddiv = 7.1, dinv = 1.0 / ddiv;
  for (int len : {1, 9, 33}) {
    const auto x = vyx::test::seededValues<double>(2 * len, 41);
    Fenced<double> src(2 * len), dst(2 * len);
    std::copy(x.begin(), x.end(), src.data());
    ASSERT_EQ(vyxsNormalize_64f(src.data(), dst.data(), len, dsub, ddiv), vyxStsOk);
    for (int i = 0; i < len; ++i) ASSERT_TRUE(same(dst[i], std::fma(x[i], dinv, -(dsub * dinv))));
    const Vyx64fc csub = {0.3, -2.5};
    ASSERT_EQ(vyxsNormalize_64fc(reinterpret_cast<Vyx64fc*>(src.data()),
                                 reinterpret_cast<Vyx64fc*>(dst.data()), len, csub, ddiv),
              vyxStsOk);
    for (int i = 0; i < 2 * len; ++i) {
      const double s = i % 2 ? csub.im : csub.re;
      ASSERT_TRUE(same(dst[i], std::fma(x[i], dinv, -(s * dinv)))) << len << " " << i;
    }
    ASSERT_EQ(vyxsNormalize_64fc_I(reinterpret_cast<Vyx64fc*>(src.data()), len, csub, ddiv),
              vyxStsOk);
    for (int i = 0; i < 2 * len; ++i) {
      const double s = i % 2 ? csub.im : csub.re;
      ASSERT_TRUE(same(src[i], std::fma(x[i], dinv, -(s * dinv))));
    }
    // The complex in-place call left its results in src, so the input is copied in again for the
    // real form, which covers all 2 * len values.
    std::copy(x.begin(), x.end(), src.data());
    ASSERT_EQ(vyxsNormalize_64f_I(src.data(), 2 * len, dsub, ddiv), vyxStsOk);
    for (int i = 0; i < 2 * len; ++i)
      ASSERT_TRUE(same(src[i], std::fma(x[i], dinv, -(dsub * dinv)))) << len << " " << i;
  }
  float out[3];
  const float in[3] = {5, 1, -3};
  ASSERT_EQ(vyxsNormalize_32f(in, out, 3, 1.0f, 4.0f), vyxStsOk);
  EXPECT_EQ(out[0], 1.0f);
  EXPECT_EQ(out[1], 0.0f);
  EXPECT_EQ(out[2], -1.0f);
}

// The long complex single precision form subtracts the rounded product subVal * inv: under a
// rounding down, -(subVal * inv) and (-subVal) * inv differ, here by a unit of the offset and two
// of the result.
TEST_F(Normalize, ComplexOffsetIsTheRoundedProductInDirectedModes) {
  // The fused complex formula starts at 128 elements; a shorter vector would subtract first and
  // have no separately rounded offset to check.
  const int len = 128;
  Fenced<Vyx32fc> src(len), dst(len);
  for (int i = 0; i < len; ++i) src[i] = {0x1.f87928p-1f, 0x1.f87928p-1f};
  _mm_setcsr(vyx::test::kDefaultMxcsr | 0x2000);
  const VyxStatus status = vyxsNormalize_32fc(
      src.data(), dst.data(), len, Vyx32fc{0x1.36010cp+0f, 0x1.36010cp+0f}, -0x1.5453e4p+14f);
  // The default mode returns before the assertions, since a failed ASSERT leaves the test at once.
  _mm_setcsr(vyx::test::kDefaultMxcsr);
  ASSERT_EQ(status, vyxStsOk);
  for (int i = 0; i < len; ++i) {
    ASSERT_TRUE(same(dst[i].re, 0x1.5ba104p-17f)) << i << " " << dst[i].re;
    ASSERT_TRUE(same(dst[i].im, 0x1.5ba104p-17f)) << i;
  }
}

TEST_F(Normalize, Divisors) {
  float f[2] = {1, 2}, g[2];
  EXPECT_EQ(vyxsNormalize_32f(f, g, 2, 0.0f, 0.0f), vyxStsZeroDivisor);
  EXPECT_EQ(vyxsNormalize_32f(f, g, 2, 0.0f, -0.0f), vyxStsZeroDivisor);
  // 1e-39 is below the smallest normal float, about 1.18e-38, and is refused like a zero, with
  // either sign. The double form differs: it accepts the subnormal 1e-310.
  EXPECT_EQ(vyxsNormalize_32f(f, g, 2, 0.0f, 1e-39f), vyxStsZeroDivisor);
  EXPECT_EQ(vyxsNormalize_32fc_I(reinterpret_cast<Vyx32fc*>(f), 1, Vyx32fc{0, 0}, -1e-39f),
            vyxStsZeroDivisor);
  // A NaN divisor is no error: the status is Ok and the NaN shows up in the result.
  EXPECT_EQ(vyxsNormalize_32f(f, g, 2, 0.0f, std::nanf("")), vyxStsOk);
  EXPECT_TRUE(std::isnan(g[0]));
  double d[2] = {1, 2}, e[2];
  EXPECT_EQ(vyxsNormalize_64f(d, e, 2, 0.0, -0.0), vyxStsZeroDivisor);
  EXPECT_EQ(vyxsNormalize_64f(d, e, 2, 0.0, 1e-310), vyxStsOk);
  // Pointer, length and divisor are all bad here, and the pointer is reported. With good pointers
  // the length comes next, and the divisor is judged last.
  EXPECT_EQ(vyxsNormalize_64f(nullptr, e, 0, 0.0, 0.0), vyxStsNullPointer);
  EXPECT_EQ(vyxsNormalize_64f(d, e, 0, 0.0, 0.0), vyxStsBadSize);
  EXPECT_EQ(vyxsNormalize_64f_I(d, 2, 0.0, -0.0), vyxStsZeroDivisor);
  EXPECT_EQ(vyxsNormalize_64f_I(nullptr, 2, 0.0, 1.0), vyxStsNullPointer);
  EXPECT_EQ(vyxsNormalize_64fc(reinterpret_cast<Vyx64fc*>(d), reinterpret_cast<Vyx64fc*>(e), 1,
                               Vyx64fc{0, 0}, 0.0),
            vyxStsZeroDivisor);
  EXPECT_EQ(vyxsNormalize_64fc(reinterpret_cast<Vyx64fc*>(d), nullptr, 1, Vyx64fc{0, 0}, 1.0),
            vyxStsNullPointer);
  Vyx16s s[2] = {1, 2};
  EXPECT_EQ(vyxsNormalize_16s_Sfs(s, s, 2, 0, 0, -2147483647 - 1), vyxStsZeroDivisor);
  EXPECT_EQ(vyxsNormalize_16s_Sfs(s, s, 0, 0, 0, 0), vyxStsBadSize);
  EXPECT_EQ(vyxsNormalize_16sc_ISfs(nullptr, 1, Vyx16sc{0, 0}, 0, 0), vyxStsNullPointer);
  EXPECT_EQ(s[0], 1);
}

// The exact rule, (x - subVal) * 2^-sf / divVal rounded half to even and saturated.
Vyx16s exactQuotient(int x, int sub, int div, int sf) {
  // The difference is below 2^16 in size and the divisor at least 1, so after division by 2^60 or
  // more the quotient is under 2^-43 and rounds to 0.
  if (sf >= 60) return 0;
  vyx::test::Int128 n = x - sub, d = div;
  if (sf < 0) {
    if (n == 0) return 0;
    // A non-zero difference times 2^60, over a divisor of at most 2^31, is at least 2^29 and
    // saturates by its sign. Returning here also keeps the shift below at 59 or less, within the
    // wide type.
    if (sf <= -60) return n * d > 0 ? 32767 : -32768;
    n *= vyx::test::Int128{1} << -sf;
  } else {
    d *= vyx::test::Int128{1} << sf;
  }
  // The floor division and the comparison of remainders below need a positive divisor, so the sign
  // moves to the numerator.
  if (d < 0) {
    n = -n;
    d = -d;
  }
  // C++ division truncates toward zero, so a negative numerator is rounded to the floor by hand:
  // -3 / 2 gives -((3 + 1) / 2) = -2. The remainder is then never negative.
  vyx::test::Int128 q = n >= 0 ? n / d : -((-n + d - 1) / d);
  const vyx::test::Int128 r2 = 2 * (n - q * d);
  // Twice the remainder against d decides the rounding, and a tie goes to the even neighbour: -1 /
  // 2 has floor -1 and a tie, -1 is odd, so the result is 0.
  if (r2 > d || (r2 == d && (q & 1) != 0)) ++q;
  return vyx::test::saturated<Vyx16s>(q);
}

TEST_F(Normalize, SixteenBitWithinOneAndExactForPowersOfTwo) {
  constexpr int len = 67;
  const auto x = vyx::test::seededValues<Vyx16s>(2 * len, 42);
  const auto subs = vyx::test::extremeValues<Vyx16s>();
  const int divisors[] = {
      1, 2, -4, 1024, 3, -7, 32767, -32768, 100000, 65536 * 4 + 1, -2147483647 - 1};
  for (Vyx16s sub : subs) {
    for (int div : divisors) {
      for (int sf : vyx::test::kScaleFactors) {
        // A power of two shares no bit with the number below it. The absolute value is taken in
        // long long because that of -2147483648 does not fit an int.
        const bool powerOfTwo = (std::abs(static_cast<long long>(div)) &
                                 (std::abs(static_cast<long long>(div)) - 1)) == 0;
        Fenced<Vyx16s> src(len), dst(len);
        std::copy(x.begin(), x.begin() + len, src.data());
        ASSERT_EQ(vyxsNormalize_16s_Sfs(src.data(), dst.data(), len, sub, div, sf), vyxStsOk);
        Fenced<Vyx16sc> csrc(len), cdst(len);
        std::memcpy(csrc.data(), x.data(), 4 * len);
        // The two parts get different offsets, except when sub is 0, so mixing them up would show.
        // The division by 3 also keeps -(-32768) in range: it becomes 10922.
        const Vyx16sc csub = {sub, static_cast<Vyx16s>(-sub / 3)};
        ASSERT_EQ(vyxsNormalize_16sc_Sfs(csrc.data(), cdst.data(), len, csub, div, sf), vyxStsOk);
        for (int i = 0; i < len; ++i) {
          const int exact = exactQuotient(x[i], sub, div, sf);
          if (powerOfTwo)
            ASSERT_EQ(dst[i], exact) << x[i] << " " << sub << " " << div << " sf " << sf;
          else
            ASSERT_LE(std::abs(dst[i] - exact), 1)
                << x[i] << " " << sub << " " << div << " sf " << sf;
          const int re = exactQuotient(x[2 * i], csub.re, div, sf),
                    im = exactQuotient(x[2 * i + 1], csub.im, div, sf);
          ASSERT_LE(std::abs(cdst[i].re - re), powerOfTwo ? 0 : 1) << div << " sf " << sf;
          ASSERT_LE(std::abs(cdst[i].im - im), powerOfTwo ? 0 : 1) << div << " sf " << sf;
        }
      }
    }
  }
  // Cancellation in the fused formula is mended: the exact difference of 30000 - 30000 is 0.
  Vyx16s y = 30000;
  ASSERT_EQ(vyxsNormalize_16s_ISfs(&y, 1, 30000, 3, -16), vyxStsOk);
  EXPECT_EQ(y, 0);
  // With a scale of 2^16 a difference of 1 becomes 65536 and saturates, while a difference of 0
  // must stay exactly 0.
  const Vyx16s stated[3] = {100, 101, 99};
  Vyx16s out[3];
  ASSERT_EQ(vyxsNormalize_16s_Sfs(stated, out, 3, 100, 1, -16), vyxStsOk);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], 32767);
  EXPECT_EQ(out[2], -32768);
}

// The caller's exception flags come back as they were: raised ones stay, and the saturating
// conversions raise no invalid-operation flag of their own.
TEST_F(Normalize, FlagsAsOnEntry) {
  Vyx16s x[20];
  for (int i = 0; i < 20; ++i) x[i] = static_cast<Vyx16s>(i * 1000 - 9000);
  // Clears the six sticky flags, so an invalid-operation flag seen after the call must come from
  // the call.
  _mm_setcsr(_mm_getcsr() & ~0x3FU);
  ASSERT_EQ(vyxsNormalize_16s_ISfs(x, 20, 5, 1, -2147483647 - 1), vyxStsOk);
  EXPECT_EQ(_mm_getcsr() & 0x1U, 0U);
  // Now the flag is raised beforehand, and the call must not clear it while tidying up after
  // itself.
  _mm_setcsr(_mm_getcsr() | 0x1U);
  ASSERT_EQ(vyxsNormalize_16s_ISfs(x, 20, 5, 1, -20), vyxStsOk);
  EXPECT_EQ(_mm_getcsr() & 0x1U, 0x1U);
}

// Far left shifts saturate every non-zero quotient and keep a zero difference 0, raising no
// flag on the way: with the exceptions unmasked, an overflowing product or 0 * Inf would trap.
TEST_F(Normalize, SixteenBitFarLeftShiftsRaiseNoFlag) {
  constexpr int len = 21;
  Fenced<Vyx16s> src(len), dst(len);
  Fenced<Vyx16sc> csrc(len), cdst(len);
  for (int i = 0; i < len; ++i) {
    // Every third element equals the offset 7 and has a zero difference, so zero and saturating
    // results stand side by side in one vector.
    src[i] = static_cast<Vyx16s>(i % 3 == 0 ? 7 : i * 1000 - 9000);
    csrc[i] = {src[i], static_cast<Vyx16s>(i % 2 ? 7 : -32768)};
  }
  for (int sf : {-17, -64, -65, -126, -127, -128, -200, -2147483647 - 1}) {
    // The largest divisor keeps some quotients small: at sf -17 the result is about (x - 7) /
    // 16384, so 11000 gives 0.67 and rounds to 1.
    for (int div : {3, -1, 2147483647}) {
      _mm_setcsr(vyx::test::kDefaultMxcsr);
      ASSERT_EQ(vyxsNormalize_16s_Sfs(src.data(), dst.data(), len, 7, div, sf), vyxStsOk);
      ASSERT_EQ(vyxsNormalize_16sc_Sfs(csrc.data(), cdst.data(), len, Vyx16sc{7, 7}, div, sf),
                vyxStsOk);
      // Read straight after the two calls, before other arithmetic can raise a flag. The inexact,
      // underflow and denormal flags are left out of the mask, so ordinary rounding does not fail
      // the test.
      const std::uint32_t flags = _mm_getcsr() & 0x0DU;  // invalid, divide-by-zero, overflow
      _mm_setcsr(vyx::test::kDefaultMxcsr);
      EXPECT_EQ(flags, 0U) << "sf " << sf << " div " << div;
      for (int i = 0; i < len; ++i) {
        ASSERT_EQ(dst[i], exactQuotient(src[i], 7, div, sf)) << "sf " << sf << " at " << i;
        ASSERT_EQ(cdst[i].re, exactQuotient(csrc[i].re, 7, div, sf)) << "sf " << sf;
        ASSERT_EQ(cdst[i].im, exactQuotient(csrc[i].im, 7, div, sf)) << "sf " << sf;
      }
    }
  }
}

}  // namespace
