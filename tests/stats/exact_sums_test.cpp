// The exact 16- and 32-bit reductions at every length that ends a vector step differently,
// over seeded data rich in extremes, against plain 64-bit sums.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "support/fenced.h"
#include "support/inputs.h"
#include "vyxs.h"

namespace {

using vyx::test::Fenced;

// Lengths just below, at and just above 16, 32 and 64, plus 4099, which is 4096 and a short rest.
constexpr int kLengths[] = {1, 2, 7, 15, 16, 17, 31, 32, 33, 47, 63, 64, 65, 100, 1000, 4099};

// The seed is the caller's, built from the length, and count must not exceed the elements that the
// array was made with.
template <class T>
void fillSeeded(const Fenced<T>& a, std::size_t count, std::uint64_t from) {
  const auto values = vyx::test::seededValues<T>(count, from);
  std::copy(values.begin(), values.end(), a.data());
}

TEST(ExactSums, SumsAndMeansOfIntegers) {
  for (const int len : kLengths) {
    // Twice the length, because the same array is read as len integers and, further down, as len
    // complex pairs.
    const Fenced<Vyx16s> a(2 * len);
    fillSeeded(a, 2 * len, 10 + len);
    const Fenced<Vyx32s> w(len);
    fillSeeded(w, len, 20 + len);
    std::int64_t s16 = 0, s32 = 0, re = 0, im = 0;
    for (int i = 0; i < len; ++i) s16 += a[i], s32 += w[i], re += a[2 * i], im += a[2 * i + 1];
    Vyx32s r = 0;
    ASSERT_EQ(vyxsSum_16s32s_Sfs(a.data(), len, &r, 0), vyxStsOk);
    // Unscaled and still within range: 4099 values of at most 32768 in magnitude stay near 2^27,
    // so no saturation hides an error.
    EXPECT_EQ(r, s16) << len;
    // Shifted right by 20, to nearest with ties to even: the sum fits 32 bits again.
    const std::int64_t floor = s32 >> 20, rest = s32 - floor * (1 << 20);
    const std::int64_t nearest = floor + (rest > (1 << 19) || (rest == (1 << 19) && (floor & 1)));
    ASSERT_EQ(vyxsSum_32s_Sfs(w.data(), len, &r, 20), vyxStsOk);
    EXPECT_EQ(r, nearest) << len;
    Vyx32sc c{};
    ASSERT_EQ(vyxsSum_16sc32sc_Sfs(reinterpret_cast<const Vyx16sc*>(a.data()), len, &c, 0),
              vyxStsOk);
    EXPECT_EQ(c.re, re) << len;
    EXPECT_EQ(c.im, im) << len;
  }
}

TEST(ExactSums, DotProductsOfIntegers) {
  for (const int len : kLengths) {
    const Fenced<Vyx16s> a(2 * len), b(2 * len);
    fillSeeded(a, 2 * len, 30 + len);
    fillSeeded(b, 2 * len, 40 + len);
    std::int64_t real = 0, mixedRe = 0, mixedIm = 0, re = 0, im = 0;
    for (int i = 0; i < len; ++i) {
      real += std::int64_t{a[i]} * b[i];
      mixedRe += std::int64_t{a[i]} * b[2 * i];
      mixedIm += std::int64_t{a[i]} * b[2 * i + 1];
      const std::int64_t ar = a[2 * i], ai = a[2 * i + 1], br = b[2 * i], bi = b[2 * i + 1];
      // Gathered in 64 bits because one element can pass 32: with all four parts at -32768 the
      // imaginary part is 2^30 + 2^30 = 2^31. Neither factor is conjugated.
      re += ar * br - ai * bi;
      im += ar * bi + ai * br;
    }
    const auto* ca = reinterpret_cast<const Vyx16sc*>(a.data());
    const auto* cb = reinterpret_cast<const Vyx16sc*>(b.data());
    Vyx64s r = 0;
    ASSERT_EQ(vyxsDotProd_16s64s(a.data(), b.data(), len, &r), vyxStsOk);
    EXPECT_EQ(r, real) << len;
    Vyx64sc c{};
    ASSERT_EQ(vyxsDotProd_16s16sc64sc(a.data(), cb, len, &c), vyxStsOk);
    EXPECT_EQ(c.re, mixedRe) << len;
    EXPECT_EQ(c.im, mixedIm) << len;
    ASSERT_EQ(vyxsDotProd_16sc64sc(ca, cb, len, &c), vyxStsOk);
    EXPECT_EQ(c.re, re) << len;
    EXPECT_EQ(c.im, im) << len;
  }
}

TEST(ExactSums, NormsOfIntegers) {
  for (const int len : kLengths) {
    const Fenced<Vyx16s> a(len), b(len);
    fillSeeded(a, len, 50 + len);
    fillSeeded(b, len, 60 + len);
    std::int64_t inf = 0, l1 = 0, l2 = 0, diffInf = 0, diffL1 = 0, diffL2 = 0;
    for (int i = 0; i < len; ++i) {
      // Widened before subtracting and taking magnitudes: the difference of 32767 and -32768 is
      // 65535, and its square, 4294836225, no longer fits 32 bits.
      const std::int64_t x = std::llabs(a[i]), d = std::llabs(std::int64_t{a[i]} - b[i]);
      inf = std::max(inf, x), l1 += x, l2 += x * x;
      diffInf = std::max(diffInf, d), diffL1 += d, diffL2 += d * d;
    }
    Vyx32s r = 0;
    Vyx64s w = 0;
    // A scale factor of 0 leaves the norms unscaled, so they must equal the plain sums exactly.
    // The largest magnitude, 32768, does not fit 16 bits, hence the 32-bit result.
    ASSERT_EQ(vyxsNorm_Inf_16s32s_Sfs(a.data(), len, &r, 0), vyxStsOk);
    EXPECT_EQ(r, inf) << len;
    ASSERT_EQ(vyxsNorm_L1_16s64s_Sfs(a.data(), len, &w, 0), vyxStsOk);
    EXPECT_EQ(w, l1) << len;
    ASSERT_EQ(vyxsNorm_L2Sqr_16s64s_Sfs(a.data(), len, &w, 0), vyxStsOk);
    EXPECT_EQ(w, l2) << len;
    ASSERT_EQ(vyxsNormDiff_Inf_16s32s_Sfs(a.data(), b.data(), len, &r, 0), vyxStsOk);
    EXPECT_EQ(r, diffInf) << len;
    ASSERT_EQ(vyxsNormDiff_L1_16s64s_Sfs(a.data(), b.data(), len, &w, 0), vyxStsOk);
    EXPECT_EQ(w, diffL1) << len;
    ASSERT_EQ(vyxsNormDiff_L2Sqr_16s64s_Sfs(a.data(), b.data(), len, &w, 0), vyxStsOk);
    EXPECT_EQ(w, diffL2) << len;
  }
}

}  // namespace
