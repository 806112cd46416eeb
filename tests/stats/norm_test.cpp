// Norm and NormDiff: 16-bit results exact and scaled with the fraction discarded, float results
// bit for bit in their stated orders, the kernel thresholds on both sides.
#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "stats/stats_support.h"
#include "support/inputs.h"
#include "vyxs.h"

namespace {

using vyx::test::foldLanes;
using vyx::test::Placed;
using vyx::test::sameBits;
using vyx::test::spreadValues;

// Two 16-byte accumulators with the head to the 16-byte boundary of p.
template <class T, class V>
T pairedReference(const T* p, std::int64_t len, V value, bool maximum) {
  // Four lanes for float and two for double. Both accumulators start at +0, which suits a sum and
  // also a maximum, since the values passed in are magnitudes or squares.
  const int lanes = 16 / sizeof(T);
  std::vector<T> a(lanes, T(0)), b(lanes, T(0));
  auto put = [&](std::vector<T>& acc, int j, T v) {
    // The order of the comparison matters for NaN. A NaN in v fails acc > v and is stored, while a
    // NaN already in acc also fails and is replaced by v. A NaN therefore survives only if no
    // later value meets its lane.
    acc[j] = maximum ? (acc[j] > v ? acc[j] : v) : acc[j] + v;
  };
  std::int64_t i = 0;
  const auto offset = reinterpret_cast<std::uintptr_t>(p) % 16;
  // The head brings p to a 16-byte boundary and goes into the low lanes of a: a float pointer at
  // offset 4 gives 12 / 4 = 3 head elements. It is skipped when p is not a multiple of the element
  // size, since no whole number of elements would reach the boundary, and when the head would use
  // up the whole vector.
  if (offset % sizeof(T) == 0 && offset != 0 &&
      len > static_cast<std::int64_t>((16 - offset) / sizeof(T))) {
    for (; i < static_cast<std::int64_t>((16 - offset) / sizeof(T)); ++i) put(a, i, value(i));
  }
  // Each round takes two registers' worth, the first half into a and the second into b. For floats
  // that is 8 elements, with i to i + 3 in a and i + 4 to i + 7 in b.
  for (; len - i >= 2 * lanes; i += 2 * lanes)
    for (int j = 0; j < lanes; ++j) put(a, j, value(i + j)), put(b, j, value(i + lanes + j));
  // Fewer than 2 * lanes elements remain, so each run length is needed at most once: 7 floats left
  // split as 4, 2 and 1. Each run starts again at lane 0 of a, and b takes no part.
  for (int run = lanes; run >= 1; run /= 2)
    if (len - i >= run) {
      for (int j = 0; j < run; ++j) put(a, j, value(i + j));
      i += run;
    }
  // The fold order is part of the result. First b goes into a lane by lane, then the upper half
  // goes onto the lower until lane 0 holds everything; for floats that is (a0 + a2) + (a1 + a3).
  for (int j = 0; j < lanes; ++j) put(a, j, b[j]);
  for (int half = lanes / 2; half >= 1; half /= 2)
    for (int j = 0; j < half; ++j) put(a, j, a[j + half]);
  return a[0];
}

// Sum of squares of n floats, without the root. Whole blocks of 128 go through single precision
// sums and the rest through double ones, so n = 300 splits into 256, then 32, then 12 elements.
double long32Reference(const float* p, std::int64_t n) {
  const std::int64_t m = n / 128 * 128;
  double total = 0;
  if (m) {
    std::vector<float> s(128, 0.0f);
    // 128 separate fused sums, with element i going to sum i % 128. Each is rounded once per step
    // in single precision, so a separate multiply and add could differ in the last bit.
    for (std::int64_t i = 0; i < m; ++i) s[i % 128] = std::fma(p[i], p[i], s[i % 128]);
    std::vector<double> c(16);
    auto g = [&](int k, int j) { return s[16 * k + j]; };
    // The 128 sums are eight groups of 16 lanes. The groups are added in single precision and
    // widened only afterwards; widening first would round differently.
    for (int j = 0; j < 16; ++j)
      c[j] = static_cast<double>(((g(1, j) + g(0, j)) + (g(3, j) + g(2, j))) +
                                 ((g(5, j) + g(4, j)) + (g(7, j) + g(6, j))));
    total = foldLanes(c);
  }
  std::int64_t i = m;
  // The product is rounded to float before it is widened, so a square beyond the float range is
  // already infinite here, though the sums that take it are double.
  auto sq = [&](std::int64_t k) { return static_cast<double>(p[k] * p[k]); };
  // Up to 127 elements are left, so this block runs up to three times into 32 fresh double sums,
  // which fold to eight and then join the total.
  if (n - i >= 32) {
    std::vector<double> r(32, 0.0);
    for (; n - i >= 32; i += 32)
      for (int k = 0; k < 32; ++k) r[k] += sq(i + k);
    std::vector<double> c(8);
    for (int k = 0; k < 8; ++k) c[k] = (r[k] + r[k + 8]) + (r[k + 16] + r[k + 24]);
    total += foldLanes(c);
  }
  // A remainder of 8 to 31 elements is dealt out in turn over eight sums and joins the total as
  // one value. A shorter one is added to the total element by element, which rounds differently.
  if (n - i >= 8) {
    std::vector<double> e(8, 0.0);
    for (std::int64_t k = i; k < n; ++k) e[(k - i) % 8] += sq(k);
    return total + foldLanes(e);
  }
  for (; i < n; ++i) total += sq(i);
  return total;
}

// The double counterpart of long32Reference, with blocks of 64 and fused steps throughout, the
// remainder included. The tests use it from length 1, where m is 0 and only the remainder steps
// run.
double long64Reference(const double* p, std::int64_t n) {
  const std::int64_t m = n / 64 * 64;
  double total = 0;
  if (m) {
    std::vector<double> s(64, 0.0);
    for (std::int64_t i = 0; i < m; ++i) s[i % 64] = std::fma(p[i], p[i], s[i % 64]);
    std::vector<double> c(8);
    auto g = [&](int k, int j) { return s[8 * k + j]; };
    for (int j = 0; j < 8; ++j)
      c[j] =
          ((g(1, j) + g(0, j)) + (g(3, j) + g(2, j))) + ((g(5, j) + g(4, j)) + (g(7, j) + g(6, j)));
    total = foldLanes(c);
  }
  std::int64_t i = m;
  // At most 63 elements are left, so the loop inside runs exactly once when it is entered.
  if (n - i >= 32) {
    std::vector<double> r(32, 0.0);
    for (; n - i >= 32; i += 32)
      for (int k = 0; k < 32; ++k) r[k] = std::fma(p[i + k], p[i + k], r[k]);
    std::vector<double> c(8);
    for (int k = 0; k < 8; ++k) c[k] = (r[k] + r[k + 8]) + (r[k + 16] + r[k + 24]);
    total += foldLanes(c);
  }
  // The limit is 9 here, not 8 as in long32Reference. With exactly 8 left, as for n = 8 or n = 40,
  // the elements are chained onto the total one by one; with 9 left they use the eight lanes.
  if (n - i >= 9) {
    std::vector<double> e(8, 0.0);
    for (std::int64_t k = i; k < n; ++k) e[(k - i) % 8] = std::fma(p[k], p[k], e[(k - i) % 8]);
    return total + foldLanes(e);
  }
  // Each fused step takes the running total as its addend, so the blocks above must already be in
  // it.
  for (; i < n; ++i) total = std::fma(p[i], p[i], total);
  return total;
}

// L2 norm of interleaved re, im data, or of the difference when b is not null. The length counts
// complex elements, so the loop covers 2 * len scalars, and the two parts of an element land in
// neighbouring sums.
template <class T>
double complexL2Reference(const T* a, const T* b, std::int64_t len) {
  const int sums = sizeof(T) == 4 ? 16 : 8;
  std::vector<T> q(sums, T(0));
  for (std::int64_t k = 0; k < 2 * len; ++k) {
    const T d = b ? a[k] - b[k] : a[k];
    q[k % sums] = std::fma(d, d, q[k % sums]);
  }
  std::vector<double> c(sums / 2);
  // Sums half the set apart are added in T, and only the result is widened for the final fold and
  // the root.
  for (int l = 0; l < sums / 2; ++l) c[l] = static_cast<double>(q[l] + q[l + sums / 2]);
  return std::sqrt(foldLanes(c));
}

// Sum of the magnitudes of the differences, one complex element per sum in turn. Each root is
// taken in T, so for floats the rounding to single comes before any widening.
template <class T>
double complexL1Reference(const T* a, const T* b, std::int64_t len) {
  const int sums = sizeof(T) == 4 ? 8 : 4;
  std::vector<T> s(sums, T(0));
  for (std::int64_t i = 0; i < len; ++i) {
    const T re = a[2 * i] - b[2 * i], im = a[2 * i + 1] - b[2 * i + 1];
    s[i % sums] += std::sqrt(re * re + im * im);
  }
  auto w = [&](int k) { return static_cast<double>(s[k]); };
  // Every sum is widened before the fold. The eight float sums join the even ones first and then
  // the odd ones, while the four double sums join as neighbours.
  return sums == 8 ? ((w(0) + w(2)) + (w(4) + w(6))) + ((w(1) + w(3)) + (w(5) + w(7)))
                   : (w(0) + w(1)) + (w(2) + w(3));
}

// The lengths sit on both sides of the points where the references change path: 8 and 9 for the
// tails, 64 and 128 for the real blocks, and 192 for the complex norm.
const std::int64_t kLengths[] = {1,  2,  3,  4,  5,   7,   8,   9,   15,  16,  17,  31,  32,  33,
                                 40, 63, 64, 65, 100, 127, 128, 129, 160, 191, 192, 193, 300, 1000};

TEST(Norm, RealFloatsFollowTheirOrderAtEveryAlignment) {
  for (const std::int64_t len : kLengths)
    for (std::size_t offset = 0; offset < 16; offset += 4) {
      const auto x = spreadValues<float>(len, len + offset),
                 y = spreadValues<float>(len, 2 * len + offset);
      // Only the first operand moves through the offsets; b stays put. pairedReference takes its
      // head from the address of the first operand, so the differences are expected to follow that
      // one too.
      const Placed<float> a(len, offset), b(len, 0);
      std::copy(x.begin(), x.end(), a.data());
      std::copy(y.begin(), y.end(), b.data());
      const float* p = a.data();
      const float* q = b.data();
      float r = 0;
      // The lambda reads through p when called, so the same one serves after a NaN is written into
      // the buffer.
      const auto magnitude = [&](std::int64_t i) { return std::fabs(p[i]); };
      ASSERT_EQ(vyxsNorm_L1_32f(p, len, &r), vyxStsOk);
      EXPECT_TRUE(sameBits(r, pairedReference(p, len, magnitude, false))) << len;
      ASSERT_EQ(vyxsNorm_Inf_32f(p, len, &r), vyxStsOk);
      EXPECT_EQ(r, pairedReference(p, len, magnitude, true));
      // No NaN test: whether one shows depends on the lane it meets, and so on the address.
      const float saved = a[len - 1];
      // With len 8 at offset 0 the NaN enters lane 3 of b and survives the folds. At offset 4 the
      // split is 3, 4 and 1, so it enters lane 0 of a, where the 0 from b replaces it and the
      // result is finite.
      a[len - 1] = std::numeric_limits<float>::quiet_NaN();
      ASSERT_EQ(vyxsNorm_Inf_32f(p, len, &r), vyxStsOk);
      // A NaN is unequal to itself, so this check has to compare bits where the one without a NaN
      // can compare values.
      EXPECT_TRUE(sameBits(r, pairedReference(p, len, magnitude, true))) << len << " at " << offset;
      // The value goes back before the difference norms, which read the same buffer.
      a[len - 1] = saved;
      ASSERT_EQ(vyxsNormDiff_Inf_32f(p, q, len, &r), vyxStsOk);
      EXPECT_EQ(r, pairedReference(
                       p, len, [&](std::int64_t i) { return std::fabs(p[i] - q[i]); }, true));
      ASSERT_EQ(vyxsNormDiff_L2_32f(p, q, len, &r), vyxStsOk);
      // Here the root is taken in single precision from a single precision sum, at every length.
      // The plain L2 norm below takes it in double and rounds afterwards.
      EXPECT_TRUE(sameBits(
          r, std::sqrt(pairedReference(
                 p, len, [&](std::int64_t i) { return (p[i] - q[i]) * (p[i] - q[i]); }, false))))
          << len;
      ASSERT_EQ(vyxsNorm_L2_32f(p, len, &r), vyxStsOk);
      // From 64 elements on the plain norm changes to the long order. Lengths 64 to 127 have no
      // full block of 128, so they exercise only the double part of long32Reference.
      const double squares = len < 64
                                 ? static_cast<double>(pairedReference(
                                       p, len, [&](std::int64_t i) { return p[i] * p[i]; }, false))
                                 : long32Reference(p, len);
      EXPECT_TRUE(sameBits(r, static_cast<float>(std::sqrt(squares)))) << len;
      // Doubles need an address that is a multiple of 8, so only offsets 0 and 8 run this part.
      if (offset % 8 == 0) {
        const auto u = spreadValues<double>(len, 3 * len + offset),
                   v = spreadValues<double>(len, 4 * len + offset);
        const Placed<double> c(len, offset), d(len, 8);
        std::copy(u.begin(), u.end(), c.data());
        std::copy(v.begin(), v.end(), d.data());
        const double* s = c.data();
        const double* t = d.data();
        double g = 0;
        ASSERT_EQ(vyxsNormDiff_L1_64f(s, t, len, &g), vyxStsOk);
        EXPECT_TRUE(
            sameBits(g, pairedReference(
                            s, len, [&](std::int64_t i) { return std::fabs(s[i] - t[i]); }, false)))
            << len;
        // One reference serves both entry points, so they must agree with each other bit for bit
        // as well. Unlike the float norm there is no change of order at a threshold.
        const double l2 = std::sqrt(long64Reference(s, len));
        ASSERT_EQ(vyxsNorm_L2_64f_L(s, len, &g), vyxStsOk);
        EXPECT_TRUE(sameBits(g, l2)) << len;
        ASSERT_EQ(vyxsNorm_L2_64f(s, len, &g), vyxStsOk);
        EXPECT_TRUE(sameBits(g, l2)) << len;
        const auto wideMagnitude = [&](std::int64_t i) { return std::fabs(s[i]); };
        ASSERT_EQ(vyxsNorm_L1_64f(s, len, &g), vyxStsOk);
        EXPECT_TRUE(sameBits(g, pairedReference(s, len, wideMagnitude, false))) << len;
        ASSERT_EQ(vyxsNorm_Inf_64f(s, len, &g), vyxStsOk);
        EXPECT_EQ(g, pairedReference(s, len, wideMagnitude, true));
        const double kept = c[len - 1];
        c[len - 1] = std::numeric_limits<double>::quiet_NaN();
        ASSERT_EQ(vyxsNorm_Inf_64f(s, len, &g), vyxStsOk);
        EXPECT_TRUE(sameBits(g, pairedReference(s, len, wideMagnitude, true)))
            << len << " at " << offset;
        c[len - 1] = kept;
        // The difference norm uses the paired order with a separate multiply and add at every
        // length, not the fused blocks of the plain double norm.
        ASSERT_EQ(vyxsNormDiff_L2_64f(s, t, len, &g), vyxStsOk);
        EXPECT_TRUE(sameBits(
            g, std::sqrt(pairedReference(
                   s, len, [&](std::int64_t i) { return (s[i] - t[i]) * (s[i] - t[i]); }, false))))
            << len;
      }
    }
}

TEST(Norm, ComplexFloatsFollowTheirOrder) {
  for (const std::int64_t len : kLengths) {
    const auto x = spreadValues<float>(2 * len, len), y = spreadValues<float>(2 * len, len + 1);
    const auto u = spreadValues<double>(2 * len, len + 2),
               v = spreadValues<double>(2 * len, len + 3);
    // The complex pointers view the same flat buffers that the references read, which relies on an
    // element being re followed directly by im.
    const auto* a = reinterpret_cast<const Vyx32fc*>(x.data());
    const auto* b = reinterpret_cast<const Vyx32fc*>(y.data());
    const auto* c = reinterpret_cast<const Vyx64fc*>(u.data());
    const auto* d = reinterpret_cast<const Vyx64fc*>(v.data());
    double r = 0;
    ASSERT_EQ(vyxsNorm_L2_32fc64f(a, len, &r), vyxStsOk);
    // The switch is at 192 complex elements, that is 384 floats or three full blocks of 128. The
    // difference norm below keeps the 16-sum order at every length.
    const double expected = len < 192 ? complexL2Reference<float>(x.data(), nullptr, len)
                                      : std::sqrt(long32Reference(x.data(), 2 * len));
    EXPECT_TRUE(sameBits(r, expected)) << len;
    ASSERT_EQ(vyxsNormDiff_L2_32fc64f(a, b, len, &r), vyxStsOk);
    EXPECT_TRUE(sameBits(r, complexL2Reference<float>(x.data(), y.data(), len))) << len;
    ASSERT_EQ(vyxsNormDiff_L2_64fc64f(c, d, len, &r), vyxStsOk);
    EXPECT_TRUE(sameBits(r, complexL2Reference<double>(u.data(), v.data(), len))) << len;
    ASSERT_EQ(vyxsNorm_L2_64fc64f_L(c, len, &r), vyxStsOk);
    EXPECT_TRUE(sameBits(r, std::sqrt(long64Reference(u.data(), 2 * len)))) << len;
    ASSERT_EQ(vyxsNorm_L2_64fc64f(c, len, &r), vyxStsOk);
    EXPECT_TRUE(sameBits(r, std::sqrt(long64Reference(u.data(), 2 * len)))) << len;
    ASSERT_EQ(vyxsNormDiff_L1_32fc64f(a, b, len, &r), vyxStsOk);
    EXPECT_TRUE(sameBits(r, complexL1Reference<float>(x.data(), y.data(), len))) << len;
    ASSERT_EQ(vyxsNormDiff_L1_64fc64f(c, d, len, &r), vyxStsOk);
    EXPECT_TRUE(sameBits(r, complexL1Reference<double>(u.data(), v.data(), len))) << len;
    float f = 0;
    ASSERT_EQ(vyxsNormDiff_Inf_32fc32f(a, b, len, &f), vyxStsOk);
    float largest = 0;
    // The largest squared magnitude is kept and a single root is taken at the end. A maximum does
    // not depend on the order of finite values, so a plain scan is enough as reference.
    for (std::int64_t i = 0; i < len; ++i) {
      const float re = x[2 * i] - y[2 * i], im = x[2 * i + 1] - y[2 * i + 1];
      largest = std::max(largest, re * re + im * im);
    }
    EXPECT_EQ(f, std::sqrt(largest));
    ASSERT_EQ(vyxsNormDiff_Inf_64fc64f(c, d, len, &r), vyxStsOk);
    double most = 0;
    for (std::int64_t i = 0; i < len; ++i) {
      const double re = u[2 * i] - v[2 * i], im = u[2 * i + 1] - v[2 * i + 1];
      most = std::max(most, re * re + im * im);
    }
    EXPECT_EQ(r, std::sqrt(most)) << len;
  }
}

// The complex Inf norm scans r > x ? r : x in element order: a NaN passes, and the scan goes on
// from the element after it, unless it is the last.
TEST(Norm, ComplexInfRestartsAfterNaN) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const std::int64_t len : {1, 5, 8, 9, 17, 40}) {
    // The NaN is put first, in the middle and last. For length 1 all three are element 0.
    for (const std::int64_t at : {std::int64_t{0}, len / 2, len - 1}) {
      std::vector<Vyx32fc> z(len);
      for (std::int64_t i = 0; i < len; ++i)
        z[i] = {static_cast<float>((i * 7) % 11), static_cast<float>(i % 3)};
      // One NaN part is enough to make the whole squared magnitude NaN.
      z[at].im = nan;
      float largest = 0;
      for (const Vyx32fc v : z) {
        const float m = v.re * v.re + v.im * v.im;
        // For len 8 with the NaN at 4 the squares are 0, 50, 13, 100, NaN, 8, 81, 26. The NaN
        // displaces 100, the 8 displaces the NaN, and the scan ends at 81, not at 100.
        largest = largest > m ? largest : m;
      }
      float f = 0;
      ASSERT_EQ(vyxsNorm_Inf_32fc32f(z.data(), len, &f), vyxStsOk);
      EXPECT_TRUE(sameBits(f, std::sqrt(largest))) << len << " NaN at " << at;
      std::vector<Vyx64fc> w(len);
      // The parts are small integers with squared magnitudes of at most 104, exact in both types,
      // so the double result narrowed to float must match the single one.
      for (std::int64_t i = 0; i < len; ++i) w[i] = {z[i].re, z[i].im};
      double d = 0;
      ASSERT_EQ(vyxsNorm_Inf_64fc64f(w.data(), len, &d), vyxStsOk);
      EXPECT_TRUE(sameBits(static_cast<float>(d), f)) << len << " NaN at " << at;
    }
  }
}

TEST(Norm, SixteenBitFloatResultsRoundTheExactSums) {
  for (const std::int64_t len : kLengths) {
    const auto x = vyx::test::seededValues<Vyx16s>(len, 5 * len),
               y = vyx::test::seededValues<Vyx16s>(len, 7 * len);
    std::int64_t largest = 0, sum = 0, squares = 0, largestDiff = 0, sumDiff = 0, squaresDiff = 0;
    for (std::int64_t i = 0; i < len; ++i) {
      // The values are widened before the subtraction and the absolute value: 32768 does not fit
      // in 16 bits, and a difference can reach 65535.
      const std::int64_t m = std::abs(std::int64_t{x[i]}), d = std::abs(std::int64_t{x[i]} - y[i]);
      largest = std::max(largest, m), sum += m, squares += m * m;
      largestDiff = std::max(largestDiff, d), sumDiff += d, squaresDiff += d * d;
    }
    const int n = static_cast<int>(len);
    float f = 0;
    ASSERT_EQ(vyxsNorm_Inf_16s32f(x.data(), n, &f), vyxStsOk);
    EXPECT_EQ(f, static_cast<float>(largest)) << len;
    ASSERT_EQ(vyxsNorm_L1_16s32f(x.data(), n, &f), vyxStsOk);
    EXPECT_EQ(f, static_cast<float>(sum)) << len;
    ASSERT_EQ(vyxsNorm_L2_16s32f(x.data(), n, &f), vyxStsOk);
    // The integer sum is exact, the root is taken in double and then narrowed, so the expected
    // value has the same two roundings at every length.
    EXPECT_EQ(f, static_cast<float>(std::sqrt(static_cast<double>(squares)))) << len;
    ASSERT_EQ(vyxsNormDiff_Inf_16s32f(x.data(), y.data(), n, &f), vyxStsOk);
    EXPECT_EQ(f, static_cast<float>(largestDiff)) << len;
    ASSERT_EQ(vyxsNormDiff_L1_16s32f(x.data(), y.data(), n, &f), vyxStsOk);
    EXPECT_EQ(f, static_cast<float>(sumDiff)) << len;
    ASSERT_EQ(vyxsNormDiff_L2_16s32f(x.data(), y.data(), n, &f), vyxStsOk);
    EXPECT_EQ(f, static_cast<float>(std::sqrt(static_cast<double>(squaresDiff)))) << len;
  }
}

// A zero norm of 16-bit data is +0 as a single in every rounding mode: the exact sum converted
// as an unsigned value had come out -0 under rounding down in Clang's builds.
TEST(Norm, SixteenBitFloatZeroNormsArePositiveInEveryMode) {
  // Passing the same array as both operands makes every difference zero although the data are not.
  const Vyx16s zeros[] = {0, 0, 0}, same[] = {-7, 0, 32767};
  for (const int mode : {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO}) {
    float f[6];
    std::fesetround(mode);
    const VyxStatus statuses[] = {
        vyxsNorm_Inf_16s32f(zeros, 3, &f[0]),         vyxsNorm_L1_16s32f(zeros, 3, &f[1]),
        vyxsNorm_L2_16s32f(zeros, 3, &f[2]),          vyxsNormDiff_Inf_16s32f(same, same, 3, &f[3]),
        vyxsNormDiff_L1_16s32f(same, same, 3, &f[4]), vyxsNormDiff_L2_16s32f(same, same, 3, &f[5])};
    // The mode is restored before any check runs, so neither the test framework nor a later test
    // works under a changed rounding mode.
    std::fesetround(FE_TONEAREST);
    for (int k = 0; k < 6; ++k) {
      EXPECT_EQ(statuses[k], vyxStsOk);
      // The bits are compared because -0 equals +0 as a value.
      EXPECT_EQ(std::bit_cast<std::uint32_t>(f[k]), 0u) << mode << " " << k;
    }
  }
}

TEST(Norm, SixteenBitResultsAreExactAndRoundDown) {
  const Vyx16s low[1] = {-32768}, high[1] = {32767}, pair[2] = {1, 2}, sides[2] = {3, 4};
  Vyx32s r = 0;
  Vyx64s w = 0;
  float f = 0;
  // The magnitude of -32768 has no 16-bit counterpart, so it must be formed in a wider type. The
  // largest difference, 32767 + 32768 = 65535, needs the same.
  ASSERT_EQ(vyxsNorm_Inf_16s32s_Sfs(low, 1, &r, 0), vyxStsOk);
  EXPECT_EQ(r, 32768);
  ASSERT_EQ(vyxsNorm_Inf_16s32f(low, 1, &f), vyxStsOk);
  EXPECT_EQ(f, 32768.0f);
  ASSERT_EQ(vyxsNormDiff_Inf_16s32s_Sfs(high, low, 1, &r, 0), vyxStsOk);
  EXPECT_EQ(r, 65535);
  // A positive factor divides by a power of two: (1 + 2) / 2 = 1.5, which becomes 1.
  ASSERT_EQ(vyxsNorm_L1_16s32s_Sfs(pair, 2, &r, 1), vyxStsOk);
  EXPECT_EQ(r, 1);
  struct Case {
    int scaleFactor;
    Vyx32s norm;
  };
  // The norm of {3, 4} is 5. Factor 1 gives 2.5 and so 2, factor -1 gives 10, factor 32 leaves
  // nothing, and 5 * 2^31 saturates.
  for (const Case c : {Case{0, 5}, Case{1, 2}, Case{-1, 10}, Case{32, 0}, Case{-31, INT32_MAX},
                       Case{-32, INT32_MAX}}) {
    ASSERT_EQ(vyxsNorm_L2_16s32s_Sfs(sides, 2, &r, c.scaleFactor), vyxStsOk);
    EXPECT_EQ(r, c.norm) << c.scaleFactor;
  }
  // The sum is 65536 * 32768 = 2^31, one more than INT32_MAX, so factor 0 saturates. Factor 1
  // still gives exactly 2^30, which shows that the scaling must come before the saturation.
  std::vector<Vyx16s> block(65536, -32768);
  for (const Case c : {Case{0, INT32_MAX}, Case{-1, INT32_MAX}, Case{1, 1073741824}}) {
    ASSERT_EQ(vyxsNorm_L1_16s32s_Sfs(block.data(), 65536, &r, c.scaleFactor), vyxStsOk);
    EXPECT_EQ(r, c.norm) << c.scaleFactor;
  }
  const Vyx16s one[1] = {1};
  // 1 * 2^63 is one past INT64_MAX and saturates, while 2^62 still fits.
  ASSERT_EQ(vyxsNorm_L1_16s64s_Sfs(one, 1, &w, -63), vyxStsOk);
  EXPECT_EQ(w, INT64_MAX);
  ASSERT_EQ(vyxsNorm_L1_16s64s_Sfs(one, 1, &w, -62), vyxStsOk);
  EXPECT_EQ(w, Vyx64s{1} << 62);
  // A factor equal to the full width of the result must give 0. In C++ a shift of a 64-bit value
  // by 64 is undefined, so this needs handling other than a plain shift.
  ASSERT_EQ(vyxsNorm_L2Sqr_16s64s_Sfs(low, 1, &w, 64), vyxStsOk);
  EXPECT_EQ(w, 0);
  // Long vectors: the sums exceed 32 bits.
  std::vector<Vyx16s> big(200000, -32768), other(200000, 32767);
  ASSERT_EQ(vyxsNorm_L2Sqr_16s64s_Sfs(big.data(), 200000, &w, 0), vyxStsOk);
  EXPECT_EQ(w, 200000LL * 1073741824LL);
  ASSERT_EQ(vyxsNormDiff_L1_16s64s_Sfs(big.data(), other.data(), 200000, &w, 0), vyxStsOk);
  EXPECT_EQ(w, 200000LL * 65535);
  ASSERT_EQ(vyxsNormDiff_L2Sqr_16s64s_Sfs(big.data(), other.data(), 200000, &w, 3), vyxStsOk);
  // 200000 is a multiple of 8, so the division is exact and no fraction is lost in the expected
  // value.
  EXPECT_EQ(w, 200000LL * 65535 * 65535 / 8);
  ASSERT_EQ(vyxsNorm_L1_16s32f(big.data(), 200000, &f), vyxStsOk);
  EXPECT_EQ(f, static_cast<float>(200000LL * 32768));
  ASSERT_EQ(vyxsNormDiff_L2_16s32f(big.data(), other.data(), 2, &f), vyxStsOk);
  EXPECT_EQ(f, static_cast<float>(std::sqrt(2.0 * 65535 * 65535)));
  ASSERT_EQ(vyxsNorm_L2_16s32s_Sfs(big.data(), 4, &r, 0), vyxStsOk);
  EXPECT_EQ(r, 65536);
  // A zero norm stays zero under a large upscale and must not be taken for an overflow.
  ASSERT_EQ(vyxsNormDiff_L2_16s32s_Sfs(big.data(), big.data(), 4, &r, -40), vyxStsOk);
  EXPECT_EQ(r, 0);
  // Above 2^53 the root is that of the sum in double: 2^52 + 2^27, whose root 2^26 + 1 - 2^-27
  // + ... rounds to 2^26 + 1, one above the floor of the exact root.
  std::vector<Vyx16s> wide(4194304, -32768);
  // The first 2^22 elements contribute 2^30 each, 2^52 in all. The five added here contribute
  // 134212225 + 5476 + 25 + 1 + 1 = 2^27.
  wide.insert(wide.end(), {11585, 74, 5, 1, 1});
  ASSERT_EQ(vyxsNorm_L2_16s32s_Sfs(wide.data(), static_cast<int>(wide.size()), &r, 0), vyxStsOk);
  EXPECT_EQ(r, 67108865);
  // Against zeros the differences equal the data, so the difference norm must reach the same
  // rounded root.
  const std::vector<Vyx16s> zeros(wide.size(), 0);
  ASSERT_EQ(
      vyxsNormDiff_L2_16s32s_Sfs(wide.data(), zeros.data(), static_cast<int>(wide.size()), &r, 0),
      vyxStsOk);
  EXPECT_EQ(r, 67108865);
}

TEST(Norm, OverflowingSquaresAndChecks) {
  // The square, 1e40, is beyond the float range, but the value itself is not. Norms that square in
  // single precision give infinity, while the real Inf norm only takes magnitudes and returns
  // 1e20.
  const float huge[1] = {1e20f};
  float f = 0;
  double d = 0;
  ASSERT_EQ(vyxsNorm_L2_32f(huge, 1, &f), vyxStsOk);
  EXPECT_EQ(f, INFINITY);
  ASSERT_EQ(vyxsNorm_Inf_32f(huge, 1, &f), vyxStsOk);
  EXPECT_EQ(f, 1e20f);
  const Vyx32fc z[1] = {{1e20f, 0}};
  ASSERT_EQ(vyxsNorm_Inf_32fc32f(z, 1, &f), vyxStsOk);
  EXPECT_EQ(f, INFINITY);
  // The result is a double, but the infinity shows that the squares are still formed in single
  // precision.
  ASSERT_EQ(vyxsNorm_L1_32fc64f(z, 1, &d), vyxStsOk);
  EXPECT_EQ(d, INFINITY);
  ASSERT_EQ(vyxsNorm_L2_32fc64f(z, 1, &d), vyxStsOk);
  EXPECT_EQ(d, INFINITY);
  // The magnitudes are 5 and 1, giving a maximum of 5 and a sum of 6.
  const Vyx64fc w[2] = {{3, 4}, {0, -1}};
  ASSERT_EQ(vyxsNorm_Inf_64fc64f(w, 2, &d), vyxStsOk);
  EXPECT_EQ(d, 5);
  ASSERT_EQ(vyxsNorm_L1_64fc64f(w, 2, &d), vyxStsOk);
  EXPECT_EQ(d, 6);
  // The two operands overlap in the flat view of w: {3, 4} against {4, 0} gives differences of 1
  // and 4.
  ASSERT_EQ(vyxsNormDiff_Inf_64f(&w[0].re, &w[0].im, 2, &d), vyxStsOk);
  EXPECT_EQ(d, 4);
  // The 7 is a marker: a call that reports an error must leave its output alone. It is checked
  // after the first group and, with d set likewise, once more at the end.
  f = 7;
  // Both arguments are bad here, and the expected status shows that the pointer check comes before
  // the size check.
  EXPECT_EQ(vyxsNorm_L2_32f(nullptr, 0, &f), vyxStsNullPointer);
  EXPECT_EQ(vyxsNormDiff_L1_32f(huge, nullptr, 1, &f), vyxStsNullPointer);
  EXPECT_EQ(vyxsNorm_L2_32f(huge, 0, &f), vyxStsBadSize);
  EXPECT_EQ(vyxsNorm_L2_64f_L(&d, -1, &d), vyxStsBadSize);
  EXPECT_EQ(f, 7);
  const Vyx16s s[1] = {5};
  const double one[1] = {1};
  // The calls above stored results in d, so it is set again before the error cases that name it as
  // output.
  d = 7;
  EXPECT_EQ(vyxsNorm_Inf_64f(nullptr, 1, &d), vyxStsNullPointer);
  EXPECT_EQ(vyxsNorm_L1_64f(one, 0, &d), vyxStsBadSize);
  EXPECT_EQ(vyxsNorm_L2_64f(one, 1, nullptr), vyxStsNullPointer);
  EXPECT_EQ(vyxsNorm_L2_64fc64f(w, -1, &d), vyxStsBadSize);
  EXPECT_EQ(vyxsNormDiff_L2_64f(one, nullptr, 1, &d), vyxStsNullPointer);
  EXPECT_EQ(vyxsNormDiff_Inf_64fc64f(w, w, 0, &d), vyxStsBadSize);
  EXPECT_EQ(vyxsNormDiff_Inf_32f(huge, huge, 0, &f), vyxStsBadSize);
  EXPECT_EQ(vyxsNorm_L2_16s32f(s, 0, &f), vyxStsBadSize);
  EXPECT_EQ(vyxsNormDiff_L1_16s32f(s, nullptr, 1, &f), vyxStsNullPointer);
  EXPECT_EQ(vyxsNormDiff_Inf_16s32f(nullptr, s, 1, &f), vyxStsNullPointer);
  EXPECT_TRUE(f == 7 && d == 7);
}

}  // namespace
