// Power spectrum and magnitude against the element's own arithmetic written out in C++, in
// each rounding mode, over both layouts of complex data and awkward lengths.
#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "convert/single_root.h"
#include "simd/ops.h"
#include "support/compare.h"
#include "support/fenced.h"
#include "support/fp_environment.h"
#include "support/inputs.h"
#include "vyxs.h"

namespace {

using vyx::test::Fenced;
using vyx::test::sameBits;

const std::vector<int> kLengths = {1, 2, 7, 8, 15, 16, 17, 31, 32, 33, 63, 64, 65, 100};
const std::vector<int> kModes = {FE_TONEAREST, FE_TOWARDZERO, FE_UPWARD, FE_DOWNWARD};

// The same bits; of NaNs only that it is one, since which operand's payload survives a fused
// step depends on the form the compiler picks.
template <class R>
bool sameResult(R got, R want) {
  if constexpr (std::is_floating_point_v<R>)
    if (std::isnan(want)) return std::isnan(got);
  return sameBits(got, want);
}

// Runs the split and the interleaved form on the same parts and compares both with expect.
template <class P, class R, class SplitForm, class PairForm, class Expect>
void checkBothLayouts(SplitForm split, PairForm pairs, Expect expect, std::uint64_t seed) {
  for (int n : kLengths) {
    const std::vector<P> re = vyx::test::seededValues<P>(n, seed + n);
    const std::vector<P> im = vyx::test::seededValues<P>(n, seed + 7 * n);
    Fenced<P> a(n), b(n), c(2 * n);
    std::memcpy(a.data(), re.data(), n * sizeof(P));
    std::memcpy(b.data(), im.data(), n * sizeof(P));
    for (int i = 0; i < n; ++i) c[2 * i] = re[i], c[2 * i + 1] = im[i];
    Fenced<R> out(n), outPairs(n);
    ASSERT_EQ(split(a.data(), b.data(), out.data(), n), vyxStsOk);
    ASSERT_EQ(pairs(c.data(), outPairs.data(), n), vyxStsOk);
    for (int i = 0; i < n; ++i) {
      const R want = expect(re[i], im[i]);
      ASSERT_TRUE(sameResult(out[i], want)) << n << " " << i << ": " << re[i] << ", " << im[i];
      ASSERT_TRUE(sameResult(outPairs[i], want)) << n << " " << i;
    }
  }
}

template <class C, class P, class R>
auto asPairs(VyxStatus (*f)(const C*, R*, int)) {
  return [f](const P* p, R* d, int n) { return f(reinterpret_cast<const C*>(p), d, n); };
}

// x as the compiler cannot see it: no folding, no fusing, no reordering across a mode change.
template <class P>
P opaque(P x) {
  volatile P v = x;
  return v;
}

using PowerAndMagnitude = vyx::test::FpEnvironmentTest;

TEST_F(PowerAndMagnitude, FloatsComputeAsStatedInEachRoundingMode) {
  for (int mode : kModes) {
    std::fesetround(mode);
    checkBothLayouts<float, float>(
        vyxsPowerSpectr_32f, asPairs<Vyx32fc, float>(vyxsPowerSpectr_32fc),
        [](float r, float i) { return std::fma(i, i, opaque(r * r)); }, 1);
    checkBothLayouts<double, double>(
        vyxsPowerSpectr_64f, asPairs<Vyx64fc, double>(vyxsPowerSpectr_64fc),
        [](double r, double i) { return opaque(opaque(r * r) + opaque(i * i)); }, 2);
    checkBothLayouts<float, float>(
        vyxsMagnitude_32f, asPairs<Vyx32fc, float>(vyxsMagnitude_32fc),
        [](float r, float i) { return opaque(std::sqrt(std::fma(i, i, opaque(r * r)))); }, 3);
    auto magnitude64 = [](const double* re, const double* im, double* d, int n) {
      return vyxsMagnitude_64f(re, im, d, n);
    };
    checkBothLayouts<double, double>(
        magnitude64,
        [&](const double* p, double* d, int n) {
          // Only the two-array form of double precision roots a fused sum.
          std::vector<double> re(n), im(n);
          for (int i = 0; i < n; ++i) re[i] = p[2 * i], im[i] = p[2 * i + 1];
          return magnitude64(re.data(), im.data(), d, n);
        },
        [](double r, double i) { return opaque(std::sqrt(std::fma(i, i, opaque(r * r)))); }, 4);
    std::fesetround(FE_TONEAREST);
  }
}

TEST_F(PowerAndMagnitude, SixteenBitPartsFromTheExactPower) {
  for (int mode : kModes) {
    std::fesetround(mode);
    auto exactPower = [](Vyx16s r, Vyx16s i) {
      return static_cast<std::int64_t>(r) * r + static_cast<std::int64_t>(i) * i;
    };
    checkBothLayouts<Vyx16s, float>(
        vyxsPowerSpectr_16s32f, asPairs<Vyx16sc, Vyx16s>(vyxsPowerSpectr_16sc32f),
        [&](Vyx16s r, Vyx16s i) { return static_cast<float>(opaque(exactPower(r, i))); }, 5);
    checkBothLayouts<Vyx16s, float>(
        vyxsMagnitude_16s32f, asPairs<Vyx16sc, Vyx16s>(vyxsMagnitude_16sc32f),
        [&](Vyx16s r, Vyx16s i) {
          return opaque(std::sqrt(static_cast<float>(opaque(exactPower(r, i)))));
        },
        6);
    std::fesetround(FE_TONEAREST);
  }
  for (int scale : {-1000, -15, -14, -1, 0, 1, 4, 16, 17, 31, 32, 1000})
    checkBothLayouts<Vyx16s, Vyx16s>(
        [scale](const Vyx16s* re, const Vyx16s* im, Vyx16s* d, int n) {
          return vyxsPowerSpectr_16s_Sfs(re, im, d, n, scale);
        },
        [scale](const Vyx16s* p, Vyx16s* d, int n) {
          return vyxsPowerSpectr_16sc_Sfs(reinterpret_cast<const Vyx16sc*>(p), d, n, scale);
        },
        [scale](Vyx16s r, Vyx16s i) {
          const long double p = static_cast<long double>(r) * r + static_cast<long double>(i) * i;
          return static_cast<Vyx16s>(std::min(std::floor(std::ldexp(p, -scale)), 32767.0L));
        },
        9);
}

__extension__ typedef __int128 Int128;

// sqrt(p) * 2^-scale rounded to nearest, ties to even, saturated to top: the candidate q
// nearest to the long double root, moved while (q +- 1/2)^2 does not bracket p * 4^-scale, all
// compared exactly as 4p * 4^-s against (2q +- 1)^2.
std::int64_t scaledRoot(Int128 p, int scale, std::int64_t top) {
  if (p == 0) return 0;
  if (scale <= -40) return top;
  if (scale >= 40) return 0;
  auto a = [&] { return scale < 0 ? (4 * p) << (-2 * scale) : 4 * p; };
  auto b = [&](Int128 q) {
    return scale > 0 ? ((2 * q + 1) * (2 * q + 1)) << (2 * scale) : (2 * q + 1) * (2 * q + 1);
  };
  Int128 q =
      static_cast<Int128>(std::floor(std::ldexp(std::sqrt(static_cast<long double>(p)), -scale)));
  while (q > 0 && a() < b(q - 1)) --q;
  while (a() > b(q)) ++q;
  if (a() == b(q) && (q & 1))
    ++q;  // a tie above q
  else if (q > 0 && a() == b(q - 1) && (q & 1))
    --q;
  return static_cast<std::int64_t>(std::min<Int128>(q, top));
}

TEST_F(PowerAndMagnitude, ScaledMagnitudesRoundExactly) {
  for (int scale : {-1000, -15, -14, -9, -8, -1, 0, 1, 2, 7, 15, 16, 17, 1000})
    checkBothLayouts<Vyx16s, Vyx16s>(
        [scale](const Vyx16s* re, const Vyx16s* im, Vyx16s* d, int n) {
          return vyxsMagnitude_16s_Sfs(re, im, d, n, scale);
        },
        [scale](const Vyx16s* p, Vyx16s* d, int n) {
          return vyxsMagnitude_16sc_Sfs(reinterpret_cast<const Vyx16sc*>(p), d, n, scale);
        },
        [scale](Vyx16s r, Vyx16s i) {
          return static_cast<Vyx16s>(scaledRoot(Int128{r} * r + Int128{i} * i, scale, 32767));
        },
        21);
  // Every pair of small parts, where the ties are.
  std::vector<Vyx16sc> pairs;
  for (int r = -40; r <= 40; ++r)
    for (int i = -40; i <= 40; ++i)
      pairs.push_back({static_cast<Vyx16s>(r), static_cast<Vyx16s>(i)});
  pairs.push_back({-32768, -32768});
  pairs.push_back({-32768, 0});
  pairs.push_back({32767, 0});
  for (int scale : {-8, -1, 0, 1, 2, 3, 15, 16}) {
    std::vector<Vyx16s> out(pairs.size());
    ASSERT_EQ(
        vyxsMagnitude_16sc_Sfs(pairs.data(), out.data(), static_cast<int>(pairs.size()), scale),
        vyxStsOk);
    for (std::size_t k = 0; k < pairs.size(); ++k)
      ASSERT_EQ(out[k],
                scaledRoot(Int128{pairs[k].re} * pairs[k].re + Int128{pairs[k].im} * pairs[k].im,
                           scale, 32767))
          << pairs[k].re << ", " << pairs[k].im << " scale " << scale;
  }
  const Vyx16s re[] = {3, 9, -32768, -32768}, im[] = {4, 12, -32768, 0};
  Vyx16s out[4];
  ASSERT_EQ(vyxsMagnitude_16s_Sfs(re, im, out, 4, 1), vyxStsOk);
  EXPECT_EQ(out[0], 2);
  EXPECT_EQ(out[1], 8);
  EXPECT_EQ(out[2], 23170);
  ASSERT_EQ(vyxsMagnitude_16s_Sfs(re, im, out, 4, 16), vyxStsOk);
  EXPECT_EQ(out[2], 1);
  EXPECT_EQ(out[3], 0);

  const Vyx32sc wide[] = {
      {3, 4}, {2147483647, 2147483647}, {-2147483647 - 1, 0}, {-2147483647 - 1, -2147483647 - 1}};
  Vyx32s w[4];
  ASSERT_EQ(vyxsMagnitude_32sc_Sfs(wide, w, 4, 1), vyxStsOk);
  EXPECT_EQ(w[0], 2);
  EXPECT_EQ(w[1], 1518500249);
  EXPECT_EQ(w[2], 1073741824);
  EXPECT_EQ(w[3], 1518500250);
  ASSERT_EQ(vyxsMagnitude_32sc_Sfs(wide, w, 3, 0), vyxStsOk);
  EXPECT_EQ(w[1], 2147483647);
  EXPECT_EQ(w[2], 2147483647);
}

// The root from the estimate equals the square root instruction in every rounding mode, with
// and without flush-to-zero: over every single in [1, 4) (a sample of them on the portable
// model), in which each significand meets both exponent parities, over samples of every other
// exponent, and at the special values and the edge where the instruction takes over.
TEST_F(PowerAndMagnitude, RootWithoutDividerIsCorrectlyRounded) {
  namespace simd = vyx::simd;
  std::vector<std::uint32_t> bits;
  const std::uint32_t stride = simd::kNative ? 1 : 61;
  for (std::uint32_t b = 0x3F800000; b < 0x40800000; b += stride) bits.push_back(b);
  std::uint64_t random = 0x9E3779B97F4A7C15ULL;
  for (std::uint32_t exponent = 0; exponent < 255; ++exponent)
    for (int k = 0; k < 64; ++k) {
      random = random * 6364136223846793005ULL + 1442695040888963407ULL;
      bits.push_back(exponent << 23 | static_cast<std::uint32_t>(random >> 41));
    }
  for (std::uint32_t b :
       {0x00000000U, 0x80000000U, 0x00000001U, 0x007FFFFFU, 0x1F7FFFFFU, 0x1F800000U, 0x1F800001U,
        0x7F7FFFFFU, 0x7F800000U, 0x7FC00000U, 0xFFC00000U, 0x7F800001U})
    bits.push_back(b);
  while (bits.size() % 16) bits.push_back(0x40000000);
  for (std::uint32_t flush : {0U, 0x8040U})
    for (int mode : kModes) {
      std::fesetround(mode);
      _mm_setcsr(_mm_getcsr() | flush);
      for (std::size_t i = 0; i < bits.size(); i += 16) {
        const auto s = simd::bitCast<float>(simd::load(bits.data() + i));
        alignas(64) float got[16];
        simd::store(got, vyx::convert::rootWithoutDivider(s));
        for (int k = 0; k < 16; ++k) {
          const float want = opaque(std::sqrt(std::bit_cast<float>(bits[i + k])));
          ASSERT_TRUE(sameResult(got[k], want))
              << std::hex << bits[i + k] << " mode " << mode << " flush " << flush;
        }
      }
      _mm_setcsr(_mm_getcsr() & ~flush);
    }
  std::fesetround(FE_TONEAREST);
}

// Zero, infinite, NaN and tiny sums pass through the estimate's steps too, on both ways of
// rooting: with the invalid-operation and divide-by-zero exceptions unmasked nothing traps,
// and neither flag is left raised.
TEST_F(PowerAndMagnitude, SingleRootsRaiseNoInvalidOrDivideByZero) {
  const float parts[] = {0.0f, INFINITY, NAN, 1e-45f, 1e-20f, 3.0f, -INFINITY, 1e19f};
  constexpr int n = 40;
  std::vector<float> re(n), im(n), out(n);
  std::vector<Vyx32fc> pairs(n);
  for (int i = 0; i < n; ++i) {
    re[i] = parts[i % 8];
    im[i] = parts[(i / 8 + i) % 8];
    pairs[i] = {re[i], im[i]};
  }
  _mm_setcsr(vyx::test::kDefaultMxcsr & ~0x0280U);
  ASSERT_EQ(vyxsMagnitude_32fc(pairs.data(), out.data(), n), vyxStsOk);
  ASSERT_EQ(vyxsMagnitude_32f(re.data(), im.data(), out.data(), n), vyxStsOk);
  const std::uint32_t flags = _mm_getcsr() & 0x05U;
  _mm_setcsr(vyx::test::kDefaultMxcsr);
  EXPECT_EQ(flags, 0U);
  for (int i = 0; i < n; ++i)
    ASSERT_TRUE(sameResult(out[i], std::sqrt(std::fma(im[i], im[i], re[i] * re[i])))) << i;
}

TEST_F(PowerAndMagnitude, KnownValuesAndChecks) {
  const Vyx16s re[] = {3, -32768, 181, 182, 2};
  const Vyx16s im[] = {4, -32768, 0, 0, 5};
  Vyx16s out[5];
  ASSERT_EQ(vyxsPowerSpectr_16s_Sfs(re, im, out, 5, 0), vyxStsOk);
  EXPECT_EQ(out[0], 25);
  EXPECT_EQ(out[1], 32767);
  EXPECT_EQ(out[2], 32761);
  EXPECT_EQ(out[3], 32767);
  ASSERT_EQ(vyxsPowerSpectr_16s_Sfs(re, im, out, 5, 3), vyxStsOk);
  EXPECT_EQ(out[4], 3);
  ASSERT_EQ(vyxsPowerSpectr_16s_Sfs(re, im, out, 2, 17), vyxStsOk);
  EXPECT_EQ(out[1], 16384);
  float f[2];
  ASSERT_EQ(vyxsPowerSpectr_16s32f(re, im, f, 2), vyxStsOk);
  EXPECT_EQ(f[1], 2147483648.0f);
  ASSERT_EQ(vyxsMagnitude_16s32f(re, im, f, 2), vyxStsOk);
  EXPECT_EQ(f[0], 5.0f);
  EXPECT_EQ(f[1], 46340.94921875f);
  const float big[] = {2e19f, INFINITY, -0.0f}, other[] = {0.0f, NAN, -0.0f};
  float m[3];
  ASSERT_EQ(vyxsMagnitude_32f(big, other, m, 3), vyxStsOk);
  EXPECT_EQ(m[0], INFINITY);
  EXPECT_TRUE(std::isnan(m[1]));
  EXPECT_TRUE(sameBits(m[2], 0.0f));

  EXPECT_EQ(vyxsPowerSpectr_32fc_L(nullptr, nullptr, 0), vyxStsBadSize);
  EXPECT_EQ(vyxsPowerSpectr_32fc_L(nullptr, nullptr, 5), vyxStsNullPointer);
  EXPECT_EQ(vyxsMagnitude_32f_L(nullptr, nullptr, nullptr, 0), vyxStsBadSize);
  EXPECT_EQ(vyxsMagnitude_32f(nullptr, nullptr, nullptr, 0), vyxStsNullPointer);
  // The integer forms test every pointer before len.
  const Vyx16sc pairs[] = {{3, 4}};
  const Vyx32sc wide[] = {{3, 4}};
  Vyx32s out32[1];
  EXPECT_EQ(vyxsMagnitude_16s_Sfs(re, nullptr, out, 0, 0), vyxStsNullPointer);
  EXPECT_EQ(vyxsMagnitude_32sc_Sfs(wide, nullptr, -1, 0), vyxStsNullPointer);
  EXPECT_EQ(vyxsPowerSpectr_16sc32f(nullptr, f, 0), vyxStsNullPointer);
  EXPECT_EQ(vyxsPowerSpectr_16s_Sfs(re, im, nullptr, INT_MIN, 3), vyxStsNullPointer);
  EXPECT_EQ(vyxsMagnitude_16sc_Sfs(pairs, out, 0, 0), vyxStsBadSize);
  EXPECT_EQ(vyxsMagnitude_32sc_Sfs(wide, out32, -1, 0), vyxStsBadSize);
  EXPECT_EQ(vyxsPowerSpectr_16s32f(re, im, f, INT_MIN), vyxStsBadSize);
  const Vyx32fc c[] = {{3, 4}, {1, 1}};
  ASSERT_EQ(vyxsMagnitude_32fc_L(c, m, 2), vyxStsOk);
  EXPECT_EQ(m[0], 5.0f);
  // The destination may be a source of the same width.
  float a[] = {3, 6}, b[] = {4, 8};
  ASSERT_EQ(vyxsPowerSpectr_32f_L(a, b, a, 2), vyxStsOk);
  EXPECT_EQ(a[1], 100.0f);
}

}  // namespace
