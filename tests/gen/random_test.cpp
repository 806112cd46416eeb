// The random generators: the stated first values, a reference of the combined generator written
// from its definition with the values formed in long double, continuation across calls and
// copies of the state, the bounds, and the checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "support/compare.h"
#include "support/digest.h"
#include "support/fenced.h"
#include "support/fp_environment.h"
#include "vyxs.h"

namespace {

using vyx::test::Fenced;

class RandomTest : public vyx::test::FpEnvironmentTest {};

// The combined generator from its definition: (a, b, c) with borrow, lags 2 and 3 and the
// correction 18, plus the congruential word; 64-bit words for the double uniform sequence.
template <class Word>
struct Reference {
  Word x, a, b, c, borrow;
  std::int64_t next() {
    Word t = b - c + borrow;
    const bool negative = (t >> (sizeof(Word) * 8 - 1)) != 0;
    if (negative) t -= 18;
    borrow = negative ? ~Word{0} : 0;
    c = b;
    b = a;
    a = t;
    if constexpr (sizeof(Word) == 4)
      x = 69069u * x + 1013904243u;
    else
      x = 0x5851F42D4C957F2DULL * x + 0x14057B7EF767814FULL;
    return static_cast<std::make_signed_t<Word>>(a + x);
  }
};

Reference<std::uint32_t> reference32(std::uint32_t seed) {
  return {1131199209u, seed, 69069u * seed + 1013904243u,
          69069u * (69069u * seed + 1013904243u) + 1013904243u, ~0u};
}

Reference<std::uint64_t> reference64(std::uint32_t seed) {
  Reference<std::uint64_t> r{1131199209u, seed, 0, 0, 0xFFFFFFFFu};
  r.b = 0x5851F42D4C957F2DULL * r.a + 0x14057B7EF767814FULL;
  r.c = 0x5851F42D4C957F2DULL * r.b + 0x14057B7EF767814FULL;
  return r;
}

TEST_F(RandomTest, SizesAreFixed) {
  int size = 0;
  const struct {
    VyxStatus (*query)(int*);
    int bytes;
  } cases[] = {{vyxsRandUniformGetSize_8u, 56},  {vyxsRandUniformGetSize_16s, 56},
               {vyxsRandUniformGetSize_32f, 56}, {vyxsRandUniformGetSize_64f, 80},
               {vyxsRandGaussGetSize_8u, 64},    {vyxsRandGaussGetSize_16s, 64},
               {vyxsRandGaussGetSize_32f, 72},   {vyxsRandGaussGetSize_64f, 80}};
  for (const auto& c : cases) {
    ASSERT_EQ(c.query(&size), vyxStsOk);
    EXPECT_EQ(size, c.bytes);
    EXPECT_EQ(c.query(nullptr), vyxStsNullPointer);
  }
}

TEST_F(RandomTest, StatedFirstValues) {
  // The states lie flush against a guard page at an odd address: no slack, no alignment.
  Fenced<std::uint8_t> memory(81);
  auto* u16 = reinterpret_cast<VyxsRandUniformState_16s*>(memory.data() + 81 - 56);
  ASSERT_EQ(vyxsRandUniformInit_16s(u16, 0, 100, 0), vyxStsOk);
  Vyx16s s[6];
  ASSERT_EQ(vyxsRandUniform_16s(s, 6, u16), vyxStsOk);
  EXPECT_EQ(std::vector<int>(s, s + 6), (std::vector<int>{0, 13, 21, 40, 35, 74}));

  auto* u32 = reinterpret_cast<VyxsRandUniformState_32f*>(memory.data() + 81 - 56);
  ASSERT_EQ(vyxsRandUniformInit_32f(u32, 0, 1, 0), vyxStsOk);
  float f[4];
  ASSERT_EQ(vyxsRandUniform_32f(f, 4, u32), vyxStsOk);
  EXPECT_EQ(f[0], 0.00095623359f);
  EXPECT_EQ(f[1], 0.13015933f);
  EXPECT_EQ(f[2], 0.21170627f);
  EXPECT_EQ(f[3], 0.40317601f);

  // The first Gaussian pair is rejected; drawn as two calls of one value, the same values come:
  // the first from a lone pair, the second as its pending value.
  auto* g = reinterpret_cast<VyxsRandGaussState_32f*>(memory.data() + 81 - 72);
  ASSERT_EQ(vyxsRandGaussInit_32f(g, 0, 1, 0), vyxStsOk);
  float pair[2];
  ASSERT_EQ(vyxsRandGauss_32f(pair, 2, g), vyxStsOk);
  EXPECT_FLOAT_EQ(pair[0], -0.44898427f);
  EXPECT_FLOAT_EQ(pair[1], -1.3368522f);
  float one[2];
  ASSERT_EQ(vyxsRandGaussInit_32f(g, 0, 1, 0), vyxStsOk);
  ASSERT_EQ(vyxsRandGauss_32f(one, 1, g), vyxStsOk);
  ASSERT_EQ(vyxsRandGauss_32f(one + 1, 1, g), vyxStsOk);
  EXPECT_FLOAT_EQ(one[0], pair[0]);
  EXPECT_FLOAT_EQ(one[1], pair[1]);
}

// Every uniform type against the reference: y = mid + scale * w in long double, rounded as the
// type is; the 64-bit word is rounded to double first, as the definition says.
TEST_F(RandomTest, UniformFollowsTheCombinedGenerator) {
  for (const std::uint32_t seed : {0u, 1u, 0x9E3779B9u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(seed);
    constexpr int kLen = 1000;
    std::vector<Vyx8u> b(kLen);
    std::vector<Vyx16s> s(kLen);
    std::vector<float> f(kLen);
    std::vector<double> d(kLen);
    std::uint8_t state[80];
    ASSERT_EQ(
        vyxsRandUniformInit_8u(reinterpret_cast<VyxsRandUniformState_8u*>(state), 3, 250, seed),
        vyxStsOk);
    ASSERT_EQ(vyxsRandUniform_8u(b.data(), kLen, reinterpret_cast<VyxsRandUniformState_8u*>(state)),
              vyxStsOk);
    auto r = reference32(seed);
    for (int i = 0; i < kLen; ++i) {
      const long double y = 126.5L + 247.0L * 0x1p-32L * r.next();
      ASSERT_EQ(b[i], static_cast<int>(std::nearbyint(y))) << i;
    }
    ASSERT_EQ(vyxsRandUniformInit_16s(reinterpret_cast<VyxsRandUniformState_16s*>(state), -32768,
                                      32767, seed),
              vyxStsOk);
    ASSERT_EQ(
        vyxsRandUniform_16s(s.data(), kLen, reinterpret_cast<VyxsRandUniformState_16s*>(state)),
        vyxStsOk);
    r = reference32(seed);
    for (int i = 0; i < kLen; ++i) {
      const long double y = -0.5L + 65535.0L * 0x1p-32L * r.next();
      ASSERT_EQ(s[i], static_cast<int>(std::nearbyint(y))) << i;
    }
    ASSERT_EQ(vyxsRandUniformInit_32f(reinterpret_cast<VyxsRandUniformState_32f*>(state), -2.0f,
                                      5.0f, seed),
              vyxStsOk);
    ASSERT_EQ(
        vyxsRandUniform_32f(f.data(), kLen, reinterpret_cast<VyxsRandUniformState_32f*>(state)),
        vyxStsOk);
    r = reference32(seed);
    for (int i = 0; i < kLen; ++i) {
      const long double y = 1.5L + 7.0L * 0x1p-32L * r.next();
      ASSERT_EQ(f[i], static_cast<float>(y)) << i;
    }
    ASSERT_EQ(vyxsRandUniformInit_64f(reinterpret_cast<VyxsRandUniformState_64f*>(state), -1.0, 3.0,
                                      seed),
              vyxStsOk);
    ASSERT_EQ(
        vyxsRandUniform_64f(d.data(), kLen, reinterpret_cast<VyxsRandUniformState_64f*>(state)),
        vyxStsOk);
    auto r64 = reference64(seed);
    for (int i = 0; i < kLen; ++i) {
      const long double w = static_cast<double>(r64.next());
      const long double y = 1.0L + 4.0L * 0x1p-64L * w;
      // Within one unit: the long double sum may round twice.
      ASSERT_LE(vyx::test::ulpDistance(d[i], static_cast<double>(y)), 1u) << i;
      ASSERT_TRUE(d[i] >= -1.0 && d[i] <= 3.0);
    }
  }
}

// Split into calls, or drawn from a copy of the state, the sequences continue.
TEST_F(RandomTest, SequencesContinueAcrossCallsAndCopies) {
  VyxsRandUniformState_32f* u = reinterpret_cast<VyxsRandUniformState_32f*>(new std::uint8_t[56]);
  ASSERT_EQ(vyxsRandUniformInit_32f(u, -1, 1, 7), vyxStsOk);
  std::vector<float> whole(777), parts(777);
  std::uint8_t copy[56];
  std::memcpy(copy, u, 56);
  ASSERT_EQ(vyxsRandUniform_32f(whole.data(), 777, u), vyxStsOk);
  auto* c = reinterpret_cast<VyxsRandUniformState_32f*>(copy);
  int at = 0;
  for (const int n : {1, 63, 64, 65, 300, 284}) {
    ASSERT_EQ(vyxsRandUniform_32f(parts.data() + at, n, c), vyxStsOk);
    at += n;
  }
  EXPECT_EQ(whole, parts);
  delete[] reinterpret_cast<std::uint8_t*>(u);

  // The Gaussian sequence split into calls differs only in the grouping of three factors.
  std::uint8_t g1[80], g2[80];
  ASSERT_EQ(vyxsRandGaussInit_64f(reinterpret_cast<VyxsRandGaussState_64f*>(g1), 1.0, 2.0, 11),
            vyxStsOk);
  std::memcpy(g2, g1, 80);
  std::vector<double> gw(101), gp(101);
  ASSERT_EQ(vyxsRandGauss_64f(gw.data(), 101, reinterpret_cast<VyxsRandGaussState_64f*>(g1)),
            vyxStsOk);
  at = 0;
  for (const int n : {1, 1, 3, 50, 46}) {
    ASSERT_EQ(vyxsRandGauss_64f(gp.data() + at, n, reinterpret_cast<VyxsRandGaussState_64f*>(g2)),
              vyxStsOk);
    at += n;
  }
  for (int i = 0; i < 101; ++i) EXPECT_NEAR(gw[i], gp[i], 1e-14 * std::fabs(gw[i]) + 1e-15) << i;
}

// Calls of odd lengths on either side of 64 pairs, each into an array that ends at a guard page,
// continue the sequence of one long call: where a call ends within a pair, its last value and
// the next call's first group their three factors otherwise, and every other value keeps the
// long call's bits, as does what follows the calls.
TEST_F(RandomTest, GaussContinuesAcrossCallsOfOddLengths) {
  constexpr int kLengths[] = {127, 129, 1, 255, 3, 131, 1, 1, 258};
  constexpr int kTotal = 906, kAfter = 300;
  std::uint8_t whole[80], split[80];
  auto* w = reinterpret_cast<VyxsRandGaussState_64f*>(whole);
  auto* p = reinterpret_cast<VyxsRandGaussState_64f*>(split);
  ASSERT_EQ(vyxsRandGaussInit_64f(w, 1.0, 3.0, 29), vyxStsOk);
  std::memcpy(split, whole, 80);
  std::vector<double> reference(kTotal), parts(kTotal);
  std::vector<bool> regrouped(kTotal);
  ASSERT_EQ(vyxsRandGauss_64f(reference.data(), kTotal, w), vyxStsOk);
  int at = 0;
  for (const int n : kLengths) {
    Fenced<double> dst(static_cast<std::size_t>(n));
    ASSERT_EQ(vyxsRandGauss_64f(dst.data(), n, p), vyxStsOk);
    std::copy(dst.data(), dst.data() + n, parts.begin() + at);
    at += n;
    if (at % 2 == 1) regrouped[at - 1] = regrouped[at] = true;
  }
  ASSERT_EQ(at, kTotal);
  for (int i = 0; i < kTotal; ++i) {
    if (regrouped[i])
      EXPECT_NEAR(parts[i], reference[i], 1e-14 * std::fabs(reference[i]) + 1e-15) << i;
    else
      EXPECT_EQ(parts[i], reference[i]) << i;
  }
  std::vector<double> next(kAfter), nextOfSplit(kAfter);
  ASSERT_EQ(vyxsRandGauss_64f(next.data(), kAfter, w), vyxStsOk);
  ASSERT_EQ(vyxsRandGauss_64f(nextOfSplit.data(), kAfter, p), vyxStsOk);
  EXPECT_EQ(next, nextOfSplit);
}

// Calls of one value: the lone value of a pair is mean + f * (v * stdDev), and the next call's
// pending value mean + stdDev * (u * f), each one fused multiply-add, from the f, u and v that
// the state records between the two calls. u and v are the generator's words scaled by 2^-31,
// of the first pair whose s = u u + v v lies in (0, 1); f is sqrt(ln(s) -2 / s), whose
// logarithm is the platform's, so it is held to two units in the last place.
TEST_F(RandomTest, GaussLoneAndPendingValuesGroupTheirFactors) {
  struct alignas(8) Record {
    std::int32_t kind;
    std::uint32_t seed;
    double mean, stdDev;
    std::uint32_t x, gap;  // the generator's words start on 8 bytes
    std::uint32_t a, b, c;
    std::int32_t borrow, none;
    double f, u, v;
  };
  static_assert(sizeof(Record) == 80 && offsetof(Record, f) == 56);
  constexpr double kMean = -1.25, kStdDev = 3.5;
  Record state;
  auto* g = reinterpret_cast<VyxsRandGaussState_64f*>(&state);
  ASSERT_EQ(vyxsRandGaussInit_64f(g, kMean, kStdDev, 4242), vyxStsOk);
  auto r = reference32(4242);
  for (int pair = 0; pair < 64; ++pair) {
    double u, v, s;
    do {
      u = static_cast<double>(r.next()) * 0x1p-31;
      v = static_cast<double>(r.next()) * 0x1p-31;
      s = std::fma(v, v, u * u);
    } while (s == 0 || s >= 1);
    double lone, pending;
    ASSERT_EQ(vyxsRandGauss_64f(&lone, 1, g), vyxStsOk);
    ASSERT_EQ(state.none, 0) << pair;
    ASSERT_EQ(state.u, u) << pair;
    ASSERT_EQ(state.v, v) << pair;
    const double f = std::sqrt(std::log(s) * -2 / s);
    ASSERT_NEAR(state.f, f, 2 * DBL_EPSILON * f) << pair;
    EXPECT_EQ(lone, std::fma(state.f, v * kStdDev, kMean)) << pair;
    ASSERT_EQ(vyxsRandGauss_64f(&pending, 1, g), vyxStsOk);
    ASSERT_EQ(state.none, 1) << pair;
    EXPECT_EQ(pending, std::fma(kStdDev, u * state.f, kMean)) << pair;
  }
}

// The polar method from its definition: mean + stdDev * f * v, then * u, with f =
// sqrt(-2 ln(s) / s); the moments of a long sequence.
TEST_F(RandomTest, GaussFollowsThePolarMethod) {
  std::uint8_t state[80];
  auto* g = reinterpret_cast<VyxsRandGaussState_64f*>(state);
  ASSERT_EQ(vyxsRandGaussInit_64f(g, 5.0, 3.0, 12345), vyxStsOk);
  constexpr int kLen = 20000;
  std::vector<double> d(kLen);
  ASSERT_EQ(vyxsRandGauss_64f(d.data(), kLen, g), vyxStsOk);
  auto r = reference32(12345);
  long double sum = 0, squares = 0;
  for (int i = 0; i < kLen; i += 2) {
    long double u, v, s;
    do {
      u = r.next() * 0x1p-31L;
      v = r.next() * 0x1p-31L;
      s = u * u + v * v;
    } while (s == 0 || s >= 1);
    const long double f = std::sqrt(-2 * std::log(s) / s);
    ASSERT_NEAR(d[i], 5 + 3 * f * v, 1e-12) << i;
    ASSERT_NEAR(d[i + 1], 5 + 3 * f * u, 1e-12) << i;
  }
  for (const double x : d) {
    sum += x;
    squares += (x - 5) * (x - 5);
  }
  EXPECT_NEAR(sum / kLen, 5.0, 0.1);
  EXPECT_NEAR(std::sqrt(squares / kLen), 3.0, 0.1);
}

// The bits of one Gaussian sequence, the same on every system: the polar method's logarithm is
// the library's own kernel, never the C library's.
TEST_F(RandomTest, GaussSequenceKeepsItsBits) {
  constexpr std::uint64_t kDigest = 0xfb944c63788638ff;
  std::uint8_t state[80];
  auto* g = reinterpret_cast<VyxsRandGaussState_64f*>(state);
  ASSERT_EQ(vyxsRandGaussInit_64f(g, 0.0, 1.0, 2027), vyxStsOk);
  std::vector<double> d(4096);
  ASSERT_EQ(vyxsRandGauss_64f(d.data(), static_cast<int>(d.size()), g), vyxStsOk);
  std::uint64_t digest = vyx::test::kDigestStart;
  vyx::test::foldDigest(digest, d.data(), d.size() * sizeof(double));
  EXPECT_EQ(digest, kDigest) << std::hex << "0x" << digest;
}

TEST_F(RandomTest, BoundsAndSaturation) {
  std::uint8_t state[80];
  // Equal bounds give a constant; reversed bounds are accepted.
  auto* u8 = reinterpret_cast<VyxsRandUniformState_8u*>(state);
  std::vector<Vyx8u> b(300);
  ASSERT_EQ(vyxsRandUniformInit_8u(u8, 9, 9, 3), vyxStsOk);
  ASSERT_EQ(vyxsRandUniform_8u(b.data(), 300, u8), vyxStsOk);
  for (const Vyx8u x : b) ASSERT_EQ(x, 9);
  ASSERT_EQ(vyxsRandUniformInit_8u(u8, 200, 10, 3), vyxStsOk);
  ASSERT_EQ(vyxsRandUniform_8u(b.data(), 300, u8), vyxStsOk);
  for (const Vyx8u x : b) ASSERT_TRUE(x >= 10 && x <= 200);
  // Bounds whose sum or difference overflows still give finite values between them.
  auto* u32 = reinterpret_cast<VyxsRandUniformState_32f*>(state);
  std::vector<float> f(300);
  ASSERT_EQ(vyxsRandUniformInit_32f(u32, -FLT_MAX, FLT_MAX, 5), vyxStsOk);
  ASSERT_EQ(vyxsRandUniform_32f(f.data(), 300, u32), vyxStsOk);
  for (const float x : f) ASSERT_TRUE(std::isfinite(x));
  auto* u64 = reinterpret_cast<VyxsRandUniformState_64f*>(state);
  std::vector<double> d(300);
  ASSERT_EQ(vyxsRandUniformInit_64f(u64, DBL_MAX, -DBL_MAX, 5), vyxStsOk);
  ASSERT_EQ(vyxsRandUniform_64f(d.data(), 300, u64), vyxStsOk);
  long double mean = 0;
  for (const double x : d) {
    ASSERT_TRUE(std::isfinite(x));
    mean += x / 300.0L;
  }
  EXPECT_LT(std::fabs(mean), DBL_MAX / 4);
  // Gaussian 16s and 8u saturate; stdDev 0 gives the mean.
  auto* g16 = reinterpret_cast<VyxsRandGaussState_16s*>(state);
  std::vector<Vyx16s> s(1000);
  ASSERT_EQ(vyxsRandGaussInit_16s(g16, 32000, 10000, 1), vyxStsOk);
  ASSERT_EQ(vyxsRandGauss_16s(s.data(), 1000, g16), vyxStsOk);
  EXPECT_NE(std::count(s.begin(), s.end(), 32767), 0);
  auto* g8 = reinterpret_cast<VyxsRandGaussState_8u*>(state);
  ASSERT_EQ(vyxsRandGaussInit_8u(g8, 5, 100, 1), vyxStsOk);
  ASSERT_EQ(vyxsRandGauss_8u(b.data(), 300, g8), vyxStsOk);
  EXPECT_NE(std::count(b.begin(), b.end(), 0), 0);
  EXPECT_NE(std::count(b.begin(), b.end(), 255), 0);
  ASSERT_EQ(vyxsRandGaussInit_8u(g8, 77, 0, 1), vyxStsOk);
  ASSERT_EQ(vyxsRandGauss_8u(b.data(), 300, g8), vyxStsOk);
  for (const Vyx8u x : b) ASSERT_EQ(x, 77);
}

// Floating-point bounds a unit or two apart, in either order: mid and scale are rounded, and the
// stated steps put a quarter of the values one unit below the lower bound, where the spacing
// halves; they come out as the bound.
TEST_F(RandomTest, FloatValuesStayBetweenTheBounds) {
  constexpr int kLen = 4000;
  std::uint8_t state[80];
  const struct {
    float low, high;
  } singles[] = {{1.0f, 1.00000012f}, {16777216.0f, 16777218.0f}, {1.00000012f, 1.0f}};
  for (const auto& c : singles) {
    SCOPED_TRACE(c.low);
    auto* u = reinterpret_cast<VyxsRandUniformState_32f*>(state);
    std::vector<float> f(kLen);
    ASSERT_EQ(vyxsRandUniformInit_32f(u, c.low, c.high, 11), vyxStsOk);
    ASSERT_EQ(vyxsRandUniform_32f(f.data(), kLen, u), vyxStsOk);
    const float least = std::min(c.low, c.high), most = std::max(c.low, c.high);
    for (const float x : f) ASSERT_TRUE(x >= least && x <= most) << x;
    EXPECT_GT(std::count(f.begin(), f.end(), least), kLen / 8);
  }
  auto* u = reinterpret_cast<VyxsRandUniformState_64f*>(state);
  std::vector<double> d(kLen);
  const double high = std::nextafter(1.0, 2.0);
  ASSERT_EQ(vyxsRandUniformInit_64f(u, 1.0, high, 11), vyxStsOk);
  ASSERT_EQ(vyxsRandUniform_64f(d.data(), kLen, u), vyxStsOk);
  EXPECT_GT(std::count(d.begin(), d.end(), 1.0), kLen / 8);
  for (const double x : d) ASSERT_TRUE(x == 1.0 || x == high) << x;
}

TEST_F(RandomTest, ChecksLeaveStateAndDestinationAlone) {
  std::uint8_t uniform[80], gauss[80], before[80];
  ASSERT_EQ(vyxsRandUniformInit_16s(reinterpret_cast<VyxsRandUniformState_16s*>(uniform), 0, 9, 1),
            vyxStsOk);
  ASSERT_EQ(vyxsRandGaussInit_16s(reinterpret_cast<VyxsRandGaussState_16s*>(gauss), 0, 9, 1),
            vyxStsOk);
  EXPECT_EQ(vyxsRandUniformInit_16s(nullptr, 0, 1, 0), vyxStsNullPointer);
  EXPECT_EQ(vyxsRandGaussInit_64f(nullptr, 0, 1, 0), vyxStsNullPointer);
  std::memcpy(before, uniform, 80);
  Vyx16s dst[4] = {1, 2, 3, 4};
  auto* u = reinterpret_cast<VyxsRandUniformState_16s*>(uniform);
  EXPECT_EQ(vyxsRandUniform_16s(nullptr, 4, u), vyxStsNullPointer);
  EXPECT_EQ(vyxsRandUniform_16s(dst, 4, nullptr), vyxStsNullPointer);
  EXPECT_EQ(vyxsRandUniform_16s(dst, 0, u), vyxStsBadSize);
  EXPECT_EQ(vyxsRandUniform_16s(dst, INT_MIN, u), vyxStsBadSize);
  // A Gaussian state, or a state of another type, is the wrong object.
  EXPECT_EQ(vyxsRandUniform_16s(dst, 4, reinterpret_cast<VyxsRandUniformState_16s*>(gauss)),
            vyxStsWrongObject);
  EXPECT_EQ(vyxsRandGauss_16s(dst, 4, reinterpret_cast<VyxsRandGaussState_16s*>(uniform)),
            vyxStsWrongObject);
  EXPECT_EQ(vyxsRandUniform_8u(reinterpret_cast<Vyx8u*>(dst), 4,
                               reinterpret_cast<VyxsRandUniformState_8u*>(uniform)),
            vyxStsWrongObject);
  EXPECT_EQ(vyxsRandGauss_32f(reinterpret_cast<float*>(dst), 2,
                              reinterpret_cast<VyxsRandGaussState_32f*>(gauss)),
            vyxStsWrongObject);
  EXPECT_EQ(std::memcmp(before, uniform, 80), 0);
  EXPECT_EQ(std::vector<int>(dst, dst + 4), (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace
