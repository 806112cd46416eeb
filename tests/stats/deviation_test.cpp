// StdDev and MeanStdDev: float forms bit for bit in their stated orders at every alignment,
// integer forms from exact sums, NaN numerators kept.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "stats/stats_support.h"
#include "vyxs.h"

namespace {

using vyx::test::foldLanes;
using vyx::test::Placed;
using vyx::test::sameBits;
using vyx::test::spreadValues;

// Rounding can push a numerator that should be zero slightly below it, and its root would be NaN.
// A NaN argument fails the comparison and is returned unchanged, so that it still reaches the
// result.
double clampNegative(double n) { return n < 0 ? 0 : n; }

// The shift x0 that the sums are taken about: the first element where it is finite.
double shiftOf(double first) { return std::isfinite(first) ? first : 0; }

// Repeats the summation lane by lane, because the tests compare bits and floating point addition
// depends on its order. The default order keeps eight lanes in double; the fast one sums blocks in
// single precision and folds them into those lanes. Needs len of at least 2, since the end divides
// by n - 1.
float stdDevReference(const float* p, std::int64_t len, bool fast) {
  std::vector<double> s(8, 0.0), q(8, 0.0);
  // The address decides how many elements are summed before the aligned part, so the reference
  // must be given the same array as the function, not a copy elsewhere.
  const auto address = reinterpret_cast<std::uintptr_t>(p);
  std::int64_t i = 0;
  const double x0 = shiftOf(p[0]);
  const auto f0 = static_cast<float>(x0);
  auto x = [p, x0](std::int64_t k) { return static_cast<double>(p[k]) - x0; };
  auto y = [p, f0](std::int64_t k) { return p[k] - f0; };
  // Elements ahead of the first aligned address all go to lane 0. At 20 bytes past a 32-byte
  // boundary the fast order takes 8 - 5 = 3 of them; the default order sees 20 % 16 = 4 bytes and
  // takes 4 - 1 = 3.
  const std::int64_t boundary = fast ? 32 : 16, perLane = fast ? 8 : 4;
  if ((address % boundary) / 4 != 0)
    for (; i < std::min<std::int64_t>(perLane - (address % boundary) / 4, len); ++i)
      s[0] += x(i), q[0] = std::fma(x(i), x(i), q[0]);
  if (!fast) {
    // Each round takes 32 elements in four groups of eight. The first and third share s and q, the
    // second goes to sb and qb, the fourth to sc and qc.
    std::vector<double> sb(8, 0), qb(8, 0), sc(8, 0), qc(8, 0);
    for (; len - i >= 32; i += 32)
      for (int j = 0; j < 8; ++j) {
        s[j] += x(i + j), q[j] = std::fma(x(i + j), x(i + j), q[j]);
        sb[j] += x(i + 8 + j), qb[j] = std::fma(x(i + 8 + j), x(i + 8 + j), qb[j]);
        s[j] += x(i + 16 + j), q[j] = std::fma(x(i + 16 + j), x(i + 16 + j), q[j]);
        sc[j] += x(i + 24 + j), qc[j] = std::fma(x(i + 24 + j), x(i + 24 + j), qc[j]);
      }
    // The three sets are merged before the remainder is added, and in this nesting; another
    // grouping could change the last bit.
    for (int j = 0; j < 8; ++j) s[j] = sc[j] + (sb[j] + s[j]), q[j] = qc[j] + (qb[j] + q[j]);
    const bool sixteen = len - i >= 16;
    // Fewer than 32 elements are left, so each run length is used at most once: 23 elements go as
    // 16 + 4 + 2 + 1. In the run of 16, elements 0 and 8 both land in lane 0.
    for (int run : {16, 8, 4, 2, 1}) {
      if (len - i < run || (run == 16 && !sixteen)) continue;
      for (int j = 0; j < run; ++j)
        s[j % 8] += x(i + j), q[j % 8] = std::fma(x(i + j), x(i + j), q[j % 8]);
      i += run;
    }
  } else {
    // Advances the shared index i up to end. The float sums start from zero in each block, so
    // their rounding error does not build up over the whole array. Full blocks pass remainder as
    // false, as 8192 is a multiple of 32 and leaves nothing over.
    auto block = [&](std::int64_t end, bool remainder) {
      float sa[16] = {}, qa[16] = {}, sb[16] = {}, qb[16] = {};
      for (; end - i >= 32; i += 32)
        for (int j = 0; j < 16; ++j) {
          sa[j] += y(i + j), qa[j] = std::fma(y(i + j), y(i + j), qa[j]);
          sb[j] += y(i + 16 + j), qb[j] = std::fma(y(i + 16 + j), y(i + 16 + j), qb[j]);
        }
      float bs[16], bq[16];
      for (int j = 0; j < 16; ++j) bs[j] = sa[j] + sb[j], bq[j] = qa[j] + qb[j];
      // The tail is added to the merged lanes, after sa and sb have been joined, and each shorter
      // run starts again at lane 0.
      if (remainder)
        for (int run : {16, 8, 4, 2, 1})
          if (end - i >= run) {
            for (int j = 0; j < run; ++j)
              bs[j] += y(i + j), bq[j] = std::fma(y(i + j), y(i + j), bq[j]);
            i += run;
          }
      for (int j = 0; j < 16; ++j)
        s[j % 8] += static_cast<double>(bs[j]), q[j % 8] += static_cast<double>(bq[j]);
    };
    while (len - i >= 8192) block(i + 8192, false);
    // The last block takes whatever is left, fewer than 8192 elements; with none left it adds
    // zeros.
    block(len, true);
  }
  const double n = static_cast<double>(len), S = foldLanes(s), Q = foldLanes(q);
  // This is n(n - 1) times the variance, with the product Q n not rounded separately. For 1, 3 the
  // shift is 1, the shifted values are 0 and 2, S = 2 and Q = 4, so 4 * 2 - 2 * 2 = 4, and 4 / (1
  // * 2) = 2 under the root.
  const double numerator = clampNegative(std::fma(Q, n, -(S * S)));
  // In single precision where the numerator converts and the quotient is a normal float (or 0
  // of a zero numerator), else in double.
  if (numerator < 0x1.ffffffp127) {
    const float quotient = static_cast<float>(numerator) / static_cast<float>((n - 1) * n);
    // A zero or subnormal quotient from a nonzero numerator has lost digits, so it falls through
    // to the double computation.
    if (std::isnormal(quotient) || numerator == 0) return std::sqrt(quotient);
  }
  return static_cast<float>(std::sqrt(numerator / ((n - 1) * n)));
}

// The sums of the shifted values p[k] - shift in the stated order.
std::pair<double, double> sums64Reference(const double* data, std::int64_t len, double shift) {
  // The shift is applied to a copy, but the alignment below is read from data, since the copy has
  // an address of its own.
  std::vector<double> shifted(data, data + len);
  for (auto& v : shifted) v -= shift;
  const double* p = shifted.data();
  double s1[2] = {}, s2[2] = {}, q1[2] = {}, q2[2] = {};
  std::int64_t i = 0;
  if (reinterpret_cast<std::uintptr_t>(data) % 16 >= 8) s1[0] += p[0], q1[0] += p[0] * p[0], i = 1;
  // Sums and squares are split differently. Of each eight elements s1 takes 0, 1, 4, 5 and s2
  // takes 2, 3, 6, 7, while q1 takes the squares of 0 to 3 and q2 those of 4 to 7, two squares
  // being added together before they join the lane.
  for (; len - i >= 8; i += 8)
    for (int j = 0; j < 2; ++j) {
      s1[j] += p[i + j], s2[j] += p[i + 2 + j], s1[j] += p[i + 4 + j], s2[j] += p[i + 6 + j];
      q1[j] += p[i + j] * p[i + j] + p[i + 2 + j] * p[i + 2 + j];
      q2[j] += p[i + 4 + j] * p[i + 4 + j] + p[i + 6 + j] * p[i + 6 + j];
    }
  // Unlike in the loop above, the squares now split as the sums do: elements 0 and 1 to the first
  // pair of lanes, 2 and 3 to the second.
  if (len - i >= 4) {
    for (int j = 0; j < 2; ++j)
      s1[j] += p[i + j], s2[j] += p[i + 2 + j], q1[j] += p[i + j] * p[i + j],
          q2[j] += p[i + 2 + j] * p[i + 2 + j];
    i += 4;
  }
  if (len - i >= 2) {
    for (int j = 0; j < 2; ++j) s1[j] += p[i + j], q1[j] += p[i + j] * p[i + j];
    i += 2;
  }
  if (i < len) s1[0] += p[i], q1[0] += p[i] * p[i];
  // Equal lanes of the two sets are added first, then the two lanes with each other.
  return {(s1[0] + s2[0]) + (s1[1] + s2[1]), (q1[0] + q2[0]) + (q1[1] + q2[1])};
}

// The order of the combined float form: values are widened to double before the shift and summed
// in two lanes, whatever the length. An array that starts 4 bytes off an 8-byte boundary gives its
// first element to lane 0 alone.
std::pair<double, double> sumsPairsReference(const float* p, std::int64_t len) {
  double s[2] = {}, q[2] = {}, s2[2] = {}, q2[2] = {};
  std::int64_t i = 0;
  const double x0 = shiftOf(p[0]);
  auto x = [p, x0](std::int64_t k) { return static_cast<double>(p[k]) - x0; };
  if (reinterpret_cast<std::uintptr_t>(p) % 8 >= 4) s[0] = x(0), q[0] = x(0) * x(0), i = 1;
  bool grouped = false;
  for (; len - i >= 4; i += 4, grouped = true)
    for (int j = 0; j < 2; ++j)
      s[j] += x(i + j), s2[j] += x(i + 2 + j), q[j] += x(i + j) * x(i + j),
          q2[j] += x(i + 2 + j) * x(i + 2 + j);
  // The second pair of lanes is merged before the remaining one to three elements are added, so
  // the tail meets the full sums.
  if (grouped)
    for (int j = 0; j < 2; ++j) s[j] += s2[j], q[j] += q2[j];
  if (len - i >= 2) {
    for (int j = 0; j < 2; ++j) s[j] += x(i + j), q[j] += x(i + j) * x(i + j);
    i += 2;
  }
  if (i < len) s[0] += x(i), q[0] += x(i) * x(i);
  return {s[0] + s[1], q[0] + q[1]};
}

// Takes the pair as sum and sum of squares, both of shifted values; a common shift does not alter
// the variance. It stays in double to the end, unlike stdDevReference, and needs len of at least
// 2.
double deviation(std::pair<double, double> sums, std::int64_t len) {
  const double n = static_cast<double>(len);
  return std::sqrt(clampNegative(sums.second * n - sums.first * sums.first) / (n * (n - 1)));
}

TEST(StdDev, FloatsFollowTheirOrderAtEveryAlignment) {
  // The lengths lie around the runs of 2 to 32 elements and the fast order's blocks of 8192, and
  // the offsets visit each float position within 32 bytes, so heads, blocks and tails meet in many
  // combinations.
  for (const std::int64_t len :
       {2, 3, 5, 7, 8, 9, 15, 16, 17, 31, 32, 33, 47, 48, 63, 64, 100, 8191, 8192, 8230, 20000})
    for (std::size_t offset = 0; offset < 32; offset += 4) {
      auto values = spreadValues<float>(len, len + offset);
      for (auto& v : values) v += 3.0f;  // a mean far from zero, so that the numerator cancels
      const Placed<float> src(len, offset);
      std::copy(values.begin(), values.end(), src.data());
      for (const VyxsAlgHint hint : {vyxHintDefault, vyxHintFast}) {
        float sd = 0;
        ASSERT_EQ(vyxsStdDev_32f(src.data(), len, &sd, hint), vyxStsOk);
        EXPECT_TRUE(sameBits(sd, stdDevReference(src.data(), len, hint == vyxHintFast)))
            << len << " at " << offset << " hint " << hint;
      }
      // The float mean is rebuilt from the shifted sum as x0 + S / n and rounded to float only at
      // the end.
      float mean = 0, sd = 0;
      ASSERT_EQ(vyxsMeanStdDev_32f(src.data(), len, &mean, &sd), vyxStsOk);
      const auto pairs = sumsPairsReference(src.data(), len);
      EXPECT_TRUE(sameBits(sd, static_cast<float>(deviation(pairs, len))) &&
                  sameBits(mean, static_cast<float>(shiftOf(src[0]) + pairs.first / len)))
          << len;
      // Doubles need 8-byte alignment, so half of the offsets are skipped.
      if (offset % 8 == 0) {
        const auto dv = spreadValues<double>(len, 3 * len + offset);
        const Placed<double> d(len, offset);
        std::copy(dv.begin(), dv.end(), d.data());
        double m = 0, s = 0, t = 0;
        ASSERT_EQ(vyxsMeanStdDev_64f(d.data(), len, &m, &s), vyxStsOk);
        ASSERT_EQ(vyxsStdDev_64f(d.data(), len, &t), vyxStsOk);
        // Two sums are needed for doubles: one about the first element for the deviation, and one
        // with shift 0 for the mean, which must be the plain sum over n.
        const auto sums = sums64Reference(d.data(), len, shiftOf(d[0]));
        EXPECT_TRUE(sameBits(s, deviation(sums, len)) && sameBits(t, s) &&
                    sameBits(m, sums64Reference(d.data(), len, 0).first / len))
            << len;
      }
    }
}

TEST(StdDev, NaNAndInfinityGiveNaN) {
  // The first element is finite, so the shift is 1 and the sum becomes infinite, as does the mean.
  // The numerator is then infinity minus infinity, a NaN, which must survive the clamp against
  // negative values.
  const float withInf[3] = {1, INFINITY, 2};
  float mean = 0, sd = 0;
  ASSERT_EQ(vyxsMeanStdDev_32f(withInf, 3, &mean, &sd), vyxStsOk);
  EXPECT_TRUE(std::isnan(sd));
  EXPECT_EQ(mean, INFINITY);
  const double withNaN[2] = {std::nan(""), 1};
  double d = 0;
  ASSERT_EQ(vyxsStdDev_64f(withNaN, 2, &d), vyxStsOk);
  EXPECT_TRUE(std::isnan(d));
  const float pair[2] = {1, 3};
  ASSERT_EQ(vyxsMeanStdDev_32f(pair, 2, &mean, &sd), vyxStsOk);
  EXPECT_EQ(mean, 2);
  EXPECT_EQ(sd, static_cast<float>(std::sqrt(2.0)));
  // 0.1 is not exact in binary, yet the numerator must not turn negative and give NaN: the
  // comparison below is false for a NaN too.
  const float equal[5] = {0.1f, 0.1f, 0.1f, 0.1f, 0.1f};
  ASSERT_EQ(vyxsStdDev_32f(equal, 5, &sd, vyxHintDefault), vyxStsOk);
  EXPECT_GE(sd, 0);
}

TEST(StdDev, IntegerFormsScaleExactSums) {
  const Vyx16s data[4] = {-32768, 32767, -32768, 32767};
  Vyx32s sd = 0, mean = 0;
  Vyx16s sd16 = 0, mean16 = 0;
  // Both sums are small enough to be exact in double. The deviation is about 37836.6, which fits
  // 32 bits but not 16, so the 16-bit form saturates to 32767 at scale 0 and holds the halved
  // value at scale 1.
  const double n = 4, s = 2.0 * (32767 - 32768), q = 2.0 * (32768.0 * 32768 + 32767.0 * 32767);
  const double exact = std::sqrt((q * n - s * s) / (n * (n - 1)));
  ASSERT_EQ(vyxsMeanStdDev_16s32s_Sfs(data, 4, &mean, &sd, 0), vyxStsOk);
  EXPECT_EQ(sd, static_cast<Vyx32s>(std::nearbyint(exact)));
  EXPECT_EQ(mean, 0);  // -0.5 to even
  // A result is multiplied by 2^-scaleFactor, so -2 asks for four times the deviation.
  ASSERT_EQ(vyxsStdDev_16s32s_Sfs(data, 4, &sd, -2), vyxStsOk);
  EXPECT_EQ(sd, static_cast<Vyx32s>(std::nearbyint(exact * 4)));
  ASSERT_EQ(vyxsMeanStdDev_16s_Sfs(data, 4, &mean16, &sd16, 0), vyxStsOk);
  EXPECT_EQ(sd16, 32767);
  ASSERT_EQ(vyxsStdDev_16s_Sfs(data, 4, &sd16, 1), vyxStsOk);
  EXPECT_EQ(sd16, static_cast<Vyx16s>(std::nearbyint(exact / 2)));
  const Vyx16s same[3] = {7, 7, 7};
  // 2^2000 is beyond the range of double, and zero times infinity would be NaN; the zero deviation
  // must still come out as 0 while the mean of 7 saturates.
  ASSERT_EQ(vyxsMeanStdDev_16s32s_Sfs(same, 3, &mean, &sd, -2000), vyxStsOk);
  EXPECT_EQ(sd, 0);
  EXPECT_EQ(mean, INT32_MAX);
  ASSERT_EQ(vyxsMeanStdDev_16s32s_Sfs(same, 3, &mean, &sd, 1023), vyxStsOk);
  EXPECT_EQ(sd, 0);
  EXPECT_EQ(mean, 0);
  std::vector<Vyx16s> big(100000);
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = i % 2 ? 32767 : -32768;
  ASSERT_EQ(vyxsMeanStdDev_16s32s_Sfs(big.data(), big.size(), &mean, &sd, 0), vyxStsOk);
  // The product of bq and n is about 1.07e19, more than a signed 64-bit integer can hold.
  const double bn = 100000, bs = -50000, bq = 50000.0 * (32768.0 * 32768 + 32767.0 * 32767);
  EXPECT_EQ(sd,
            static_cast<Vyx32s>(std::nearbyint(std::sqrt((bq * bn - bs * bs) / (bn * (bn - 1))))));
}

// Offset data: a mean 10^4 to 10^6 times the deviation, as from a sensor with a DC offset. The
// sums about the first element keep the digits that the data have; the reference takes two
// passes in long double over the stored values.
TEST(StdDev, OffsetDataKeepTheirDigits) {
  struct Case {
    double offset, width;
    int len;
  };
  for (const Case c : {Case{1e4, 0.01, 100000}, Case{1e4, 0.01, 1000}, Case{3e5, 10, 4097},
                       Case{-2e6, 1, 33}, Case{1e6, 0.1, 20000}}) {
    std::mt19937_64 random(c.len);
    std::uniform_real_distribution<double> noise(0, c.width);
    std::vector<float> f(c.len);
    std::vector<double> d(c.len);
    for (int i = 0; i < c.len; ++i) {
      d[i] = c.offset + noise(random);
      // Near 1e4 floats are about 0.001 apart, a tenth of the noise width, so storing changes the
      // data. The float results are therefore compared with a reference over f, not over d.
      f[i] = static_cast<float>(d[i]);
    }
    auto twoPass = [](const auto& v) {
      long double mean = 0, squares = 0;
      for (const auto x : v) mean += x;
      mean /= v.size();
      for (const auto x : v) squares += (x - mean) * (x - mean);
      return std::pair{mean, std::sqrt(squares / (v.size() - 1))};
    };
    const auto [fm, fs] = twoPass(f);
    const auto [dm, ds] = twoPass(d);
    const std::string where = std::to_string(c.offset) + " + " + std::to_string(c.width) +
                              " noise, " + std::to_string(c.len);
    float mean = 0, sd = 0, fast = 0, plain = 0;
    ASSERT_EQ(vyxsMeanStdDev_32f(f.data(), c.len, &mean, &sd), vyxStsOk);
    ASSERT_EQ(vyxsStdDev_32f(f.data(), c.len, &plain, vyxHintDefault), vyxStsOk);
    ASSERT_EQ(vyxsStdDev_32f(f.data(), c.len, &fast, vyxHintFast), vyxStsOk);
    // One step between neighbouring floats at the reference deviation, the unit of the tolerances
    // below.
    const float ulp = std::nextafter(static_cast<float>(fs), INFINITY) - static_cast<float>(fs);
    EXPECT_NEAR(sd, fs, 2 * ulp) << where;
    EXPECT_NEAR(plain, fs, 2 * ulp) << where;
    // Single precision blocks: sums of some 8192 shifted values round in single precision.
    EXPECT_NEAR(fast, fs, 1e-5 * fs) << where;
    EXPECT_NEAR(mean, fm, std::abs(fm) * 0x1p-23f) << where;
    double dMean = 0, dSd = 0, dPlain = 0;
    ASSERT_EQ(vyxsMeanStdDev_64f(d.data(), c.len, &dMean, &dSd), vyxStsOk);
    ASSERT_EQ(vyxsStdDev_64f(d.data(), c.len, &dPlain), vyxStsOk);
    EXPECT_NEAR(dSd, ds, 1e-13 * ds) << where;
    // Exact equality: the double form gives the same deviation with or without the mean.
    EXPECT_EQ(dPlain, dSd) << where;
    // The mean is the plain sum over n: within the bound of a sum of one sign in four lanes.
    EXPECT_NEAR(dMean, dm, std::abs(dm) * 0x1p-52 * (c.len / 4 + 2)) << where;
  }
}

// n^2 times the variance leaves the single range where the deviation does not: a million
// values of [0, 1e14) (n sigma near 3e19) and 3e-22 of alternating sign (n^2 sigma^2 near
// 9e-38) keep their deviation's digits with double partial sums (hint 1 squares in single
// precision, where some of these squares overflow or underflow themselves).
TEST(StdDev, SinglePrecisionKeepsTheDeviationsRange) {
  struct Case {
    double low, high;
    int len;
    bool alternate;
  };
  // Where low equals high the magnitude is constant and the sign alternates. For 1e19 the
  // numerator is near 1e44, past the float range; for values around 1e-30 it is far below it. Both
  // have to be finished in double, although the deviation itself is an ordinary float.
  for (const Case c : {Case{0, 1e14, 1000000, false}, Case{1e19, 1e19, 1000, true},
                       Case{3e-22, 3e-22, 1000, true}, Case{1e-30, 4e-30, 40000, false}}) {
    std::mt19937_64 random(c.len);
    std::uniform_real_distribution<double> value(c.low, c.high);
    std::vector<float> f(c.len);
    for (int i = 0; i < c.len; ++i)
      f[i] = static_cast<float>(c.alternate && i % 2 ? -value(random) : value(random));
    long double mean = 0, squares = 0;
    for (const float x : f) mean += x;
    mean /= c.len;
    for (const float x : f) squares += (x - mean) * (x - mean);
    const auto want = static_cast<float>(std::sqrt(squares / (c.len - 1)));
    const float ulp = std::nextafter(want, INFINITY) - want;
    for (const VyxsAlgHint hint : {vyxHintDefault, vyxHintPrecise}) {
      float sd = 0;
      ASSERT_EQ(vyxsStdDev_32f(f.data(), c.len, &sd, hint), vyxStsOk);
      EXPECT_NEAR(sd, want, 2 * ulp) << c.high << ", " << c.len << ", hint " << hint;
    }
  }
}

// The 64f mean is the plain sum over n: a first element far from the rest, about which the
// deviation's sums are shifted, costs the mean nothing. The sums here are exact integers.
TEST(StdDev, AFarFirstElementKeepsTheMean) {
  struct Case {
    double first, rest;
    int len;
  };
  // Taken about the first element, 4999 terms near -5e12 add up to about -2.5e16, past 2^53, where
  // integers are no longer all doubles. The plain sum stays below that and is exact, so the mean
  // can be compared for equality.
  for (const Case c : {Case{5e12, 1, 5000}, Case{-3e15, 7, 777}, Case{1e13, -2, 65}}) {
    std::vector<double> d(c.len, c.rest);
    d[0] = c.first;
    double mean = 0, sd = 0;
    ASSERT_EQ(vyxsMeanStdDev_64f(d.data(), c.len, &mean, &sd), vyxStsOk);
    EXPECT_EQ(mean, (c.first + c.rest * (c.len - 1)) / c.len) << c.first << ", " << c.len;
  }
}

// Q n - S^2 of 16-bit data is formed exactly: 2^20 values at the type's largest but two, where
// each product alone exceeds 2^70 and the numerator is 5 (n - 2) + 1.
TEST(StdDev, IntegerNumeratorIsExact) {
  constexpr int kLen = 1 << 20;
  std::vector<Vyx16s> data(kLen, 32767);
  // Measured down from 32767 the data are zeros with one 1 and one 2, so the numerator is 5n - 9.
  // That is about 5.2 million, while doubles just below 2^70 are 131072 apart; rounding either
  // product would spoil it.
  data[5] = 32766, data[77777] = 32765;
  __extension__ typedef __int128 Int128;
  Int128 s = 0, q = 0;
  for (const Vyx16s x : data) s += x, q += x * x;
  const long double n = kLen;
  // The subtraction is done in 128-bit integers, and only the small difference is converted.
  const long double exact = std::sqrt(static_cast<long double>(q * kLen - s * s) / (n * (n - 1)));
  // The deviation is about 0.00218, so scale 0 rounds it to 0. Scale -20 gives about 2290, and -30
  // about 2.3 million, which the 16-bit form has to saturate.
  for (const int scaleFactor : {0, -10, -20, -30}) {
    Vyx32s sd = 0, mean = 0;
    ASSERT_EQ(vyxsMeanStdDev_16s32s_Sfs(data.data(), kLen, &mean, &sd, scaleFactor), vyxStsOk);
    EXPECT_EQ(sd, std::llrint(std::ldexp(exact, -scaleFactor))) << scaleFactor;
    Vyx16s sd16 = 0;
    ASSERT_EQ(vyxsStdDev_16s_Sfs(data.data(), kLen, &sd16, scaleFactor), vyxStsOk);
    EXPECT_EQ(sd16, std::min(32767LL, std::llrint(std::ldexp(exact, -scaleFactor))));
  }
}

TEST(StdDev, ChecksPointersThenLength) {
  const float one[1] = {1};
  float a = 5, b = 6;
  // One element is rejected, as the divisor n - 1 would be 0. A null output passed with length 0
  // is reported as the pointer error, and the values set above must survive every failed call.
  EXPECT_EQ(vyxsStdDev_32f(one, 1, &a, vyxHintDefault), vyxStsBadSize);
  EXPECT_EQ(vyxsMeanStdDev_32f(one, 0, nullptr, &b), vyxStsNullPointer);
  EXPECT_EQ(vyxsMeanStdDev_32f(one, 1, &a, &b), vyxStsBadSize);
  Vyx16s m = 1;
  const Vyx16s two[2] = {1, 2};
  EXPECT_EQ(vyxsMeanStdDev_16s_Sfs(two, 2, nullptr, &m, 0), vyxStsNullPointer);
  EXPECT_EQ(vyxsStdDev_16s_Sfs(two, 1, &m, 0), vyxStsBadSize);
  EXPECT_EQ(a, 5);
  EXPECT_EQ(b, 6);
  EXPECT_EQ(m, 1);
}

// The integer results round to nearest, ties to even, whatever the caller's mode: {2, 3} has
// the mean 2.5 and {2, 5} the mean 3.5 and the deviation sqrt(4.5); the scaled deviation of
// {0, 5} at scaleFactor 1 is sqrt(12.5) / 2.
TEST(StdDev, IntegerFormsRoundToNearestInEveryMode) {
  // The fractions tell the modes apart: 0.707 would become 0 when rounded down, and 2.12 would
  // become 3 when rounded up, where nearest gives 1 and 2.
  const int modes[] = {FE_TONEAREST, FE_TOWARDZERO, FE_DOWNWARD, FE_UPWARD};
  const Vyx16s a[] = {2, 3}, b[] = {2, 5}, c[] = {0, 5};
  for (const int mode : modes) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(std::fesetround(mode), 0);
    Vyx16s mean16 = 0, dev16 = 0;
    Vyx32s mean32 = 0, dev32 = 0;
    EXPECT_EQ(vyxsMeanStdDev_16s_Sfs(a, 2, &mean16, &dev16, 0), vyxStsOk);
    EXPECT_EQ(vyxsMeanStdDev_16s32s_Sfs(b, 2, &mean32, &dev32, 0), vyxStsOk);
    const int got[] = {mean16, dev16, mean32, dev32};
    Vyx16s scaled16 = 0;
    Vyx32s scaled32 = 0;
    EXPECT_EQ(vyxsStdDev_16s_Sfs(c, 2, &scaled16, 1), vyxStsOk);
    EXPECT_EQ(vyxsStdDev_16s32s_Sfs(b, 2, &scaled32, 0), vyxStsOk);
    // All calls are made under the mode being tested and their results held as integers; the mode
    // is put back before the results are checked.
    std::fesetround(FE_TONEAREST);
    EXPECT_EQ(got[0], 2);
    EXPECT_EQ(got[1], 1);
    EXPECT_EQ(got[2], 4);
    EXPECT_EQ(got[3], 2);
    EXPECT_EQ(scaled16, 2);
    EXPECT_EQ(scaled32, 2);
  }
}

}  // namespace
