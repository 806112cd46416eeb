// Powers with one scalar exponent: the constant tables against their quoted rows, the routes of
// exact exponents, the scalar routine's special cases, the general paths against MPFR, and the
// fast one against its steps.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "elem/dispatch.h"
#include "elem/pow/powx.h"
#include "elem/pow/powx_tables.h"
#include "reference.h"
#include "simd/float_ops.h"
#include "support/digest.h"
#include "support/fenced.h"
#include "support/fp_environment.h"

namespace {

std::uint64_t bitsOf(double x) { return std::bit_cast<std::uint64_t>(x); }
double fromBits(std::uint64_t b) { return std::bit_cast<double>(b); }
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class Power : public vyx::test::FpEnvironmentTest {};

struct Row {
  double got, expected;
};

TEST(PowerTables, QuotedRows) {
  using namespace vyx::elem;
  const Row rows[] = {
      {vyxElemPowxExp2Table[0][0], 1.0},
      {vyxElemPowxExp2Table[0][1], 0.0},
      {vyxElemPowxExp2Table[1][0], fromBits(0x3FF0163DA9FB3335)},
      {vyxElemPowxExp2Table[1][1], 9.499186535455032e-17},
      {vyxElemPowxExp2Table[64][0], fromBits(0x3FF6A09E667F3BCD)},
      {vyxElemPowxExp2Table[64][1], -9.667293313452912e-17},
      {vyxElemPowxRcpTable[0], fromBits(0x3FF7154740000000)},
      {vyxElemPowxRcpTable[1], fromBits(0x3FF70F8340000000)},
      {vyxElemPowxRcpTable[512], fromBits(0x3FEEC709C0000000)},
      {vyxElemPowxRcpTable[1024], fromBits(0x3FE7154740000000)},
      {vyxElemPowxLog2Table[0][0], 0.0},
      {vyxElemPowxLog2Table[1024][1], 0.0},
      {vyxElemPowxLog2Table[1][0], 0.0014083096757531166},
      {vyxElemPowxLog2Table[1][1], 8.995622848800516e-10},
      {vyxElemPowxLog2Table[511][0], 0.5840225219726562},
      {vyxElemPowxLog2Table[511][1], 3.7905291879828794e-07},
      {vyxElemPowxLog2Table[512][0], -0.4150373935699463},
      {vyxElemPowxLog2Table[512][1], -1.6531354679441252e-07},
      {vyxElemPowxLog2Table[1023][0], -0.0007045930251479149},
      {vyxElemPowxLog2Table[1023][1], -2.772500466376389e-10},
      {kPowxSpecialRcpA[1], fromBits(0x3FEF07C000000000)},
      {kPowxSpecialRcpA[16], 0.666656494140625},
      {kPowxSpecialRcpA[32], 0.5},
      {kPowxSpecialLogA[0][0], 0.0},
      {kPowxSpecialLogA[32][0], 0.0},
      {kPowxSpecialLogA[32][1], 0.0},
      {kPowxSpecialLogA[16][0], -0.4150154853314234},
      {kPowxSpecialRcpB[1], 0.998046875},
      {kPowxSpecialRcpB[16], 1.015869140625},
      {kPowxSpecialRcpB[32], 1.0},
      {kPowxSpecialRcpC[0], fromBits(0x3FF7154740000000)},
      {kPowxSpecialRcpC[128], fromBits(0x3FF7154740000000)},
      {kPowxSpecialRcpC[1], fromBits(0x3FF7151900000000)},
      {kPowxSpecialRcpC[61], 1.44417142868042},
      {kPowxSpecialLogC[0][0], 0.0},
      {kPowxSpecialLogC[128][1], 0.0},
      {vyxElemPowxFastLnTable[0], -0.0},
      {vyxElemPowxFastLnTable[1], fromBits(0xBF5FF802A9AB10E6)},
      {vyxElemPowxFastLnTable[212], fromBits(0xBFD62C82F2B9C795)},
      {vyxElemPowxFastLnTable[213], fromBits(0x3FD61965CDB02C1F)},
      {vyxElemPowxFastLnTable[511], fromBits(0x3F50020055655889)},
      {vyxElemPowxFastLnTable[512], 0.0},
      {vyxElemPowxFastExp2Table[0], 1.0},
      {vyxElemPowxFastExp2Table[1], fromBits(0x3FF00162F1A4047D)},
      {vyxElemPowxFastExp2Table[1024], fromBits(0x3FF6A09E63C75876)},
      {vyxElemPowxFastExp2Table[1242], fromBits(0x3FF85C2C5C967FB5)},
      {vyxElemPowxFastExp2Table[2047], fromBits(0x3FFFFD3A52872E44)},
  };
  for (std::size_t k = 0; k < std::size(rows); ++k)
    EXPECT_EQ(bitsOf(rows[k].got), bitsOf(rows[k].expected)) << "row " << k;
}

// One element through the High kernel: its result and status.
struct One {
  double value;
  VyxStatus status;
};
One powHigh(double x, double c) {
  double r = 0.0;
  const VyxStatus status = vyx::ownsElemPowx_64f_High(&x, c, &r, 1);
  return {r, status};
}

struct Case {
  double x, c;
  std::uint64_t expected;
  VyxStatus status;
};

// Each case through the kernel, one element a call: its bits and its status.
template <std::size_t kN>
void expectCases(vyx::ElemPowxKernel kernel, const Case (&cases)[kN]) {
  for (const Case& k : cases) {
    double r = 0.0;
    const VyxStatus status = kernel(&k.x, k.c, &r, 1);
    EXPECT_EQ(bitsOf(r), k.expected) << k.x << " ^ " << k.c << " gave " << r;
    EXPECT_EQ(status, k.status) << k.x << " ^ " << k.c;
  }
}

// Worked values: routes of exact exponents and the general path with its scalar routine.
TEST_F(Power, HighWorkedValues) {
  const std::uint64_t kPlusInf = bitsOf(kInf), kMinusInf = bitsOf(-kInf);
  const std::uint64_t kDefaultNaN = 0xFFF8000000000000, kPositiveNaN = 0x7FF8000000000000;
  const Case cases[] = {
      // Fill, copy and square.
      {kNaN, 0.0, bitsOf(1.0), vyxStsOk},
      {-kInf, -0.0, bitsOf(1.0), vyxStsOk},
      {-0.0, 1.0, bitsOf(-0.0), vyxStsOk},
      {fromBits(0x7FF0000000000001), 1.0, 0x7FF0000000000001, vyxStsOk},
      {fromBits(0x7FF0000000000001), 2.0, 0x7FF8000000000001, vyxStsOk},
      {-3.0, 2.0, bitsOf(9.0), vyxStsOk},
      {1e200, 2.0, kPlusInf, vyxStsOk},
      // The square root.
      {-0.0, 0.5, bitsOf(-0.0), vyxStsOk},
      {-kInf, 0.5, kPositiveNaN, vyxStsWarnDomain},
      {0.25, 0.5, bitsOf(0.5), vyxStsOk},
      // The general path.
      {2.0, 10.0, bitsOf(1024.0), vyxStsOk},
      {0x1p-3, -7.0, bitsOf(0x1p21), vyxStsOk},
      {0x1p100, 10.0, bitsOf(0x1p1000), vyxStsOk},
      {1.0, 1e300, bitsOf(1.0), vyxStsOk},
      {1.0, -0.7, bitsOf(1.0), vyxStsOk},
      {-2.0, 3.0, bitsOf(-8.0), vyxStsOk},
      {0.0, -2.0, kPlusInf, vyxStsWarnDomain},
      {-0.0, -3.0, kMinusInf, vyxStsWarnDomain},
      {0.0, -1.5, kPlusInf, vyxStsWarnDomain},
      {-0.0, 0.25, bitsOf(0.0), vyxStsOk},
      {0x1p260, -4.0, bitsOf(0x1p-1040), vyxStsOk},
      {-8.0, 1.0 / 3.0, kDefaultNaN, vyxStsWarnDomain},
      {1.0, kNaN, bitsOf(1.0), vyxStsOk},
      {0.5, kInf, bitsOf(0.0), vyxStsOk},
      {-1.0, -kInf, bitsOf(1.0), vyxStsOk},
      {2.0, 0x1p1017, kPlusInf, vyxStsOk},
      {0x1p-1072, 0.25, bitsOf(0x1p-268), vyxStsOk},
      {0.5, 1074.0, bitsOf(0x1p-1074), vyxStsOk},
      {0.5, 1075.0, bitsOf(0.0), vyxStsOk},
      {2.0, 1022.0, bitsOf(0x1p1022), vyxStsOk},
      {2.0, 1024.0, kPlusInf, vyxStsOk},
      {-2.0, 0x1p60, kPlusInf, vyxStsOk},
      {-1.0, 0x1p52 + 1.0, bitsOf(-1.0), vyxStsOk},
      {-kInf, 3.0, kMinusInf, vyxStsOk},
      {-kInf, -3.0, bitsOf(-0.0), vyxStsOk},
      {-kInf, 2.5, kPlusInf, vyxStsOk},
      {-1.0, kNaN, bitsOf(kNaN), vyxStsOk},
  };
  expectCases(vyx::ownsElemPowx_64f_High, cases);
}

#if defined(VYXS_HAVE_MPFR)
// Near the limits of the general path: 2^1021.9 and 2^-1021.9 from the vector formula, 1022
// and 1022.5 flagged; the two must agree with the exact powers to within the bound.
TEST_F(Power, HighNearTheRangeLimits) {
  for (double c : {1021.9, 1022.0, -1021.9, -1022.5, 1022.5})
    for (double x : {2.0, 0.5}) {
      const One r = powHigh(x, c);
      EXPECT_LE(vyx::test::powerUlpError(x, c, r.value), 1.0) << x << " ^ " << c;
      EXPECT_EQ(r.status, vyxStsOk);
    }
}

#endif

TEST_F(Power, HighArgumentsAndTail) {
  double x = 2.0, r = 0.0;
  for (double c : {0.0, 1.0, 2.0, 3.7}) {
    EXPECT_EQ(vyx::ownsElemPowx_64f_High(nullptr, c, &r, 0), vyxStsBadSize);
    EXPECT_EQ(vyx::ownsElemPowx_64f_High(nullptr, c, &r, 1), vyxStsNullPointer);
    EXPECT_EQ(vyx::ownsElemPowx_64f_High(&x, c, nullptr, 1), vyxStsNullPointer);
  }
  // 33 elements with |c| = 3000: the tail's seven inactive lanes are flagged too, and nothing
  // past the array is touched; the last warning is the call's status. The same for exponents
  // that leave every element to the scalar routine.
  vyx::test::Fenced<double> src(33), dst(33);
  for (int i = 0; i < 33; ++i) src[i] = 1.0 + i / 64.0;
  src[3] = -0.0;
  src[32] = 0.0;
  for (double c : {3000.0, -3000.0, kInf, -kInf, kNaN, 0x1p1020}) {
    const VyxStatus status = vyx::ownsElemPowx_64f_High(src.data(), c, dst.data(), 33);
    EXPECT_EQ(status, c < 0 ? vyxStsWarnDomain : vyxStsOk);
    for (int i = 0; i < 33; ++i) {
      const One one = powHigh(src[i], c);
      EXPECT_EQ(bitsOf(dst[i]), bitsOf(one.value)) << i;
    }
  }
}

// The general path of the high and middle accuracies, step by step, for one positive normal x:
// log2 x as a pair from the tables and the degree-6 polynomial, the product with c split into
// upper parts, then 2^(k/128 + z) with both table columns and the scale last (high) or the
// upper column scaled first and one Horner chain (middle). False where the lane is flagged.
double upperPartOf(double v) { return fromBits(bitsOf(v) & 0xFFFFFFFFF8000000); }
bool generalSteps(double x, double c, bool high, double& result) {
  using vyx::simd::unfused;
  const auto hx = static_cast<std::uint32_t>(bitsOf(x) >> 32);
  if (static_cast<std::int32_t>(hx + 0x00100000) < 0x00200000) return false;
  const std::uint32_t j = ((hx & 0x000FFE00) + 0x200) >> 10;
  const double e = static_cast<double>(static_cast<std::int32_t>(hx - 0x3FE7FE00) >> 20);
  const double m = fromBits((bitsOf(x) & 0x000FFFFFFFFFFFFF) | 0x3FF0000000000000);
  const double mHi = upperPartOf(m), mLo = m - mHi;
  const double r = vyx::elem::vyxElemPowxRcpTable[j];
  const double p = unfused(m * r);
  const double error = std::fma(r, mLo, std::fma(mHi, r, -p));
  const double u = p - fromBits(0x3FF7154740000000);
  const double s = e + vyx::elem::vyxElemPowxLog2Table[j][0];
  const double t = s + u;
  const double e1 = (s - t) + u;
  const double t2 = t + error;
  const double e2 = (t - t2) + error;
  const double w = (e2 + e1) + vyx::elem::vyxElemPowxLog2Table[j][1];
  const double d = u + error;
  double poly = std::fma(d, fromBits(0xBF9B4EA0E9419F52), fromBits(0x3FA7A334DDFC9F86));
  for (const std::uint64_t coefficient : std::array<std::uint64_t, 4>{
           0xBFB550472A8BB463, 0x3FC47FD462B3B816, 0xBFD62E4346694107, 0x3E79C3A6966457EE})
    poly = std::fma(poly, d, fromBits(coefficient));
  poly = std::fma(poly, d, w);
  const double y = t2 + poly, yLow = poly - (y - t2);
  const double cHi = upperPartOf(c), cLo = c - cHi, yHi = upperPartOf(y), yRest = y - yHi;
  const double p0 = unfused(cHi * yHi);
  if ((bitsOf(p0) & 0x7FFFFFFFFFFFFFFF) >= 0x408FEFFF00000000) return false;
  constexpr double kShift = 52776558133248.0;
  const auto k = static_cast<std::int32_t>(static_cast<std::uint32_t>(bitsOf(p0 + kShift)));
  const double rest = p0 - ((p0 + kShift) - kShift);
  const double cr = std::fma(cLo, yHi, std::fma(cHi, yRest, unfused(cLo * yRest)));
  const double z = (cr + unfused(c * yLow)) + rest;
  const double tHi = vyx::elem::vyxElemPowxExp2Table[k & 127][0];
  const double tLo = vyx::elem::vyxElemPowxExp2Table[k & 127][1];
  const double q1 = fromBits(0x3FE62E42FEFA39EF), q2 = fromBits(0x3FCEBFBDFF82C58E);
  const double q3 = fromBits(0x3FAC6B08D704A0BF), q4 = fromBits(0x3F83B2AB6FBA4E77);
  const double q5 = fromBits(0x3F55D87FE78A6731);
  const double scale = std::ldexp(1.0, k >> 7);
  if (high) {
    const double z2 = z * z, z4 = z2 * z2;
    const double a = unfused((std::fma(z, q5, q4) * z4) * tHi) + tLo;
    const double b = (std::fma(z, q3, q2) * z2) * tHi;
    result = (((a + b) + unfused((q1 * z) * tHi)) + tHi) * scale;
  } else {
    const double scaled = scale * tHi;
    double q = std::fma(z, q5, q4);
    for (const double coefficient : {q3, q2, q1}) q = std::fma(q, z, coefficient);
    result = std::fma(q, scaled * z, scaled);
  }
  return true;
}

// Bit for bit against the steps over every binade of x and exponents that reach the edges of
// the general path's range, in blocks and tails.
TEST_F(Power, HighAndMidFollowTheirSteps) {
  const std::vector<double> xs = vyx::test::acrossBinades<double>(4000, 17, 0x1p-1022, 0x1.fp1023);
  std::vector<double> out(xs.size());
  std::mt19937_64 random(23);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  for (const bool high : {true, false}) {
    int compared = 0;
    for (int round = 0; round < 12; ++round) {
      const double c = round < 3 ? std::ldexp(unit(random), -12 * round) : 1.1 * unit(random);
      const vyx::ElemPowxKernel kernel =
          high ? vyx::ownsElemPowxKernel_64f_High : vyx::ownsElemPowxKernel_64f_Mid;
      ASSERT_EQ(kernel(xs.data(), c, out.data(), static_cast<int>(xs.size())), vyxStsOk);
      for (std::size_t i = 0; i < xs.size(); ++i) {
        double expected = 0.0;
        if (!generalSteps(xs[i], c, high, expected)) continue;
        ++compared;
        ASSERT_EQ(bitsOf(out[i]), bitsOf(expected))
            << (high ? "high " : "mid ") << xs[i] << " ^ " << c;
      }
    }
    EXPECT_GT(compared, 30000) << high;
  }
}

#if defined(VYXS_HAVE_MPFR)
// The worst error of the general path and the scalar routine against MPFR, over every binade
// of x with exponents that keep the result in range, down into the subnormal results (results
// near 2^+-1022 counted with the scalar routine's). Measured: 0.51 ulp (high), 0.99 ulp (middle,
// whose table holds 2^(i/128) in one double).
TEST_F(Power, BoundsAgainstMpfr) {
  const std::vector<double> xs = vyx::test::acrossBinades<double>(4096, 7, 0x1p-1074, 0x1.fp1023);
  std::vector<double> out(xs.size());
  const struct {
    const char* name;
    vyx::ElemPowxKernel kernel;
    double bound;
  } kernels[] = {{"high", vyx::ownsElemPowxKernel_64f_High, 0.52},
                 {"mid", vyx::ownsElemPowxKernel_64f_Mid, 1.05}};
  for (const auto& k : kernels) {
    std::mt19937_64 random(20);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    double worstGeneral = 0.0, worstSpecial = 0.0;
    for (int round = 0; round < 24; ++round) {
      const double c = round < 4 ? std::ldexp(unit(random), -20 * round) : 40.0 * unit(random);
      if (c == 0.0) continue;
      k.kernel(xs.data(), c, out.data(), static_cast<int>(xs.size()));
      for (std::size_t i = 0; i < xs.size(); ++i) {
        const double log2x = std::log2(xs[i]) * c;
        if (log2x > 1023.9 || log2x < -1070.0) continue;
        const double e = vyx::test::powerUlpError(xs[i], c, out[i]);
        const bool special = std::fabs(log2x) > 1021.0 || xs[i] < 0x1p-1022;
        double& worst = special ? worstSpecial : worstGeneral;
        worst = std::max(worst, e);
      }
    }
    EXPECT_LE(worstGeneral, k.bound) << k.name;
    EXPECT_LE(worstSpecial, k.bound) << k.name;
    std::printf("%s: worst error: general path %.4f ulp, scalar routine %.4f ulp\n", k.name,
                worstGeneral, worstSpecial);
  }
}

#endif

// The middle accuracy: products for the integer exponents 2 to 9 and -2 to -4, the reciprocal
// after them; the general path otherwise.
TEST_F(Power, MidRoutes) {
  const std::uint64_t kPlusInf = bitsOf(kInf);
  const Case cases[] = {
      {-2.0, 3.0, bitsOf(-8.0), vyxStsOk},
      {1.1, 9.0, bitsOf(1.1 * (1.1 * (1.1 * (1.1 * (1.1 * (1.1 * (1.1 * (1.1 * 1.1)))))))),
       vyxStsOk},
      {0.0, -2.0, kPlusInf, vyxStsWarnSingularity},
      {-0.0, -1.0, bitsOf(-kInf), vyxStsWarnSingularity},
      {0x1p260, -4.0, bitsOf(0.0), vyxStsOk},
      {-2.0, -3.0, bitsOf(-0.125), vyxStsOk},
      {-8.0, 1.0 / 3.0, 0xFFF8000000000000, vyxStsWarnDomain},
      {0.0, -1.5, kPlusInf, vyxStsWarnDomain},
      {16.0, 0.25, bitsOf(2.0), vyxStsOk},
      {2.0, -1074.0, bitsOf(0x1p-1074), vyxStsOk},
      {0.5, 1074.5, bitsOf(0x1p-1074), vyxStsOk},
      {0.5, 1076.0, bitsOf(0.0), vyxStsOk},
      {-2.0, 10.0, bitsOf(1024.0), vyxStsOk},
      {-2.0, 2.5, 0xFFF8000000000000, vyxStsWarnDomain},
      {1.0, 0x1p1020, bitsOf(1.0), vyxStsOk},
      {kNaN, -0.0, bitsOf(1.0), vyxStsOk},
  };
  expectCases(vyx::ownsElemPowxKernel_64f_Mid, cases);
  // The reciprocal step sees the bad arguments first from the product route.
  double x = 2.0, r = 0.0;
  EXPECT_EQ(vyx::ownsElemPowxKernel_64f_Mid(&x, -2.0, &r, 0), vyxStsBadSize);
  EXPECT_EQ(vyx::ownsElemPowxKernel_64f_Mid(nullptr, -2.0, &r, 1), vyxStsNullPointer);
  EXPECT_EQ(vyx::ownsElemPowxKernel_64f_Mid(nullptr, 0.0, &r, 1), vyxStsNullPointer);
  // In place and over a tail: the same as element by element.
  std::vector<double> data(37), single(37);
  for (int i = 0; i < 37; ++i) data[i] = 0.1 + 0.37 * i;
  for (double c : {-3.0, 7.0, 2.75, 3000.0}) {
    for (int i = 0; i < 37; ++i) vyx::ownsElemPowxKernel_64f_Mid(&data[i], c, &single[i], 1);
    std::vector<double> inPlace = data;
    vyx::ownsElemPowxKernel_64f_Mid(inPlace.data(), c, inPlace.data(), 37);
    for (int i = 0; i < 37; ++i) EXPECT_EQ(bitsOf(inPlace[i]), bitsOf(single[i])) << c << " " << i;
  }
}

// The scalar routine alone, on negative bases and integer exponents that the general path
// flags, and every exponent class.
TEST(PowerSpecial, IntegerClassesAndSigns) {
  using vyx::elem::PowerExponentClass;
  const struct {
    double y;
    PowerExponentClass kind;
  } classes[] = {{0.0, PowerExponentClass::even},
                 {-0.0, PowerExponentClass::even},
                 {0.5, PowerExponentClass::notInteger},
                 {kInf, PowerExponentClass::notInteger},
                 {kNaN, PowerExponentClass::notInteger},
                 {1.0, PowerExponentClass::odd},
                 {-3.0, PowerExponentClass::odd},
                 {6.0, PowerExponentClass::even},
                 {1.5, PowerExponentClass::notInteger},
                 {0x1p20 + 1, PowerExponentClass::odd},
                 {0x1p21 + 1, PowerExponentClass::odd},
                 {0x1p21 + 0.5, PowerExponentClass::notInteger},
                 {0x1p52 + 1, PowerExponentClass::odd},
                 {0x1p52 + 2, PowerExponentClass::even},
                 {0x1p52 - 0.5, PowerExponentClass::notInteger},
                 {0x1p53, PowerExponentClass::even},
                 {0x1p60, PowerExponentClass::even}};
  for (const auto& k : classes) EXPECT_EQ(vyx::elem::powerExponentClass(k.y), k.kind) << k.y;
#if defined(VYXS_HAVE_MPFR)
  for (double x : {-3.0, -0.7, -1e-310, -1e300})
    for (double y : {3.0, -5.0, 4.0, 17.0, -2.0}) {
      double r = 0.0;
      EXPECT_EQ(vyx::elem::ownsElemPowxSpecial_64f(x, y, &r), vyxStsOk);
      EXPECT_LE(vyx::test::powerUlpError(x, y, r), 0.52) << x << " ^ " << y;
    }
#endif
}

// ---- The fast accuracy ----

One powFast(double x, double c) {
  double r = 0.0;
  const VyxStatus status = vyx::ownsElemPowxKernel_64f_Fast(&x, c, &r, 1);
  return {r, status};
}

TEST_F(Power, FastWorkedValues) {
  const std::uint64_t kPlusInf = bitsOf(kInf), kMinusInf = bitsOf(-kInf);
  const std::uint64_t kDefaultNaN = 0xFFF8000000000000;
  const double aboveThird = fromBits(0x3FD5555555555556);
  const Case cases[] = {
      // Fill, copy and products, the reciprocal after them for -2 to -4.
      {kNaN, -0.0, bitsOf(1.0), vyxStsOk},
      {fromBits(0xFFF0000000000001), 1.0, 0xFFF0000000000001, vyxStsOk},
      {fromBits(0x7FF0000000000001), 2.0, 0x7FF8000000000001, vyxStsOk},
      {-2.0, 3.0, bitsOf(-8.0), vyxStsOk},
      {1.1, 9.0, bitsOf(1.1 * (1.1 * (1.1 * (1.1 * (1.1 * (1.1 * (1.1 * (1.1 * 1.1)))))))),
       vyxStsOk},
      {0.0, -2.0, kPlusInf, vyxStsWarnSingularity},
      {-0.0, -2.0, kPlusInf, vyxStsWarnSingularity},
      {-0.0, -3.0, kMinusInf, vyxStsWarnSingularity},
      {1e155, -2.0, bitsOf(0.0), vyxStsOk},
      {0x1p260, -4.0, bitsOf(0.0), vyxStsOk},  // not the subnormal 2^-1040: x^4 overflows
      {-2.0, -3.0, bitsOf(-0.125), vyxStsOk},
      {0.0, -1.0, kPlusInf, vyxStsWarnSingularity},
      // The thirds take real roots of negative elements; the next double takes the general path.
      {-8.0, 1.0 / 3.0, bitsOf(-2.0), vyxStsOk},
      {-8.0, 2.0 / 3.0, bitsOf(4.0), vyxStsOk},
      {-8.0, -1.0 / 3.0, bitsOf(-0.5), vyxStsOk},
      {-8.0, aboveThird, kDefaultNaN, vyxStsWarnDomain},
      // The general path and the scalar routine.
      {1.0, 0.7, bitsOf(1.0), vyxStsOk},
      {1.0, -1e300, bitsOf(1.0), vyxStsOk},
      {0.0, -2.5, kPlusInf, vyxStsWarnDomain},
      {-0.0, 2.5, bitsOf(0.0), vyxStsOk},
      {-2.0, 2.5, kDefaultNaN, vyxStsWarnDomain},
      {0x1p-1072, 0.25, bitsOf(0x1p-268), vyxStsOk},
      {2.0, 1022.0, bitsOf(0x1p1022), vyxStsOk},
      {10.0, 400.0, kPlusInf, vyxStsOk},
      {1.0, kNaN, bitsOf(1.0), vyxStsOk},
      {1.0, 0x1p1017, bitsOf(1.0), vyxStsOk},
      {0.5, kInf, bitsOf(0.0), vyxStsOk},
      {-1.0, -kInf, bitsOf(1.0), vyxStsOk},
  };
  expectCases(vyx::ownsElemPowxKernel_64f_Fast, cases);
  // Just inside the range bound: 2^1021.9 from the vector formula.
  const One near = powFast(2.0, 1021.9);
  EXPECT_NEAR(near.value / std::exp2(1021.9), 1.0, 2e-8);
}

// The delegated exponents reach their kernels with the caller's arguments, statuses included.
TEST_F(Power, FastRoutes) {
  const double x[6] = {0.0, -0.0, -27.0, 3.0, 1e300, -kInf};
  using Kernel = VyxStatus (*)(const Vyx64f*, Vyx64f*, int);
  const struct {
    double c;
    Kernel kernel;
  } routes[] = {{0.5, vyx::ownsElemSqrtKernel_64f_Fast},
                {-0.5, vyx::ownsElemInvSqrtKernel_64f_Fast},
                {1.5, vyx::ownsElemPow3o2Kernel_64f_Fast},
                {-1.0, vyx::ownsElemInvKernel_64f_Fast},
                {1.0 / 3.0, vyx::ownsElemCubrtKernel_64f_Fast},
                {2.0 / 3.0, vyx::ownsElemPow2o3Kernel_64f_Fast},
                {-1.0 / 3.0, vyx::ownsElemInvCubrtKernel_64f_Fast}};
  for (const auto& route : routes) {
    double viaPower[6], direct[6];
    EXPECT_EQ(vyx::ownsElemPowxKernel_64f_Fast(x, route.c, viaPower, 6), route.kernel(x, direct, 6))
        << route.c;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(bitsOf(viaPower[i]), bitsOf(direct[i])) << route.c;
    EXPECT_EQ(vyx::ownsElemPowxKernel_64f_Fast(nullptr, route.c, direct, 0), vyxStsBadSize);
    EXPECT_EQ(vyx::ownsElemPowxKernel_64f_Fast(x, route.c, nullptr, 1), vyxStsNullPointer);
  }
  double r = 0.0, one = 2.0;
  EXPECT_EQ(vyx::ownsElemPowxKernel_64f_Fast(&one, 2.7, &r, 0), vyxStsBadSize);
  EXPECT_EQ(vyx::ownsElemPowxKernel_64f_Fast(&one, 4.0, nullptr, 1), vyxStsNullPointer);
  EXPECT_EQ(vyx::ownsElemPowxKernel_64f_Fast(nullptr, -0.0, &r, 1), vyxStsNullPointer);
  EXPECT_EQ(vyx::ownsElemPowxKernel_64f_Fast(nullptr, -3.0, &r, 1), vyxStsNullPointer);
}

// The general path's steps for one positive normal x, where 1/m lies far enough from a
// half-integer that every estimate within 2^-14 rounds to the same R; false elsewhere, and
// where the lane goes to the scalar routine.
bool fastSteps(double x, double c, double& result) {
  const double m = fromBits((bitsOf(x) & 0x000FFFFFFFFFFFFF) | 0x3F50000000000000);
  const double inverse = 1.0 / m;
  if (std::fabs(inverse - (std::floor(inverse) + 0.5)) < 0.07) return false;
  const double r = std::nearbyint(inverse);
  const double z = std::fma(m, r, -1.0);
  const double e = static_cast<double>(bitsOf(x) >> 52) - (r <= 724.0 ? 1022.0 : 1023.0);
  double q = std::fma(z, fromBits(0xBFD0000148058EE1), fromBits(0x3FD55555555543C5));
  q = std::fma(q, z, fromBits(0xBFDFFFFFFFFFF81F));
  q = q * (z * z);
  const double s = (z + q) + vyx::elem::vyxElemPowxFastLnTable[static_cast<int>(r) - 512];
  const double y = (s + e * fromBits(0x3FE62E42FEFA39EF)) * c;
  if (!(std::fabs(y) < 708.39599609375)) return false;
  const double t = y * fromBits(0x40A71547652B82FE);
  const double n = std::nearbyint(t - 0.5);
  const auto whole = static_cast<std::int64_t>(n);
  const double entry = vyx::elem::vyxElemPowxFastExp2Table[whole & 2047];
  const double w = std::fma((t - n) * fromBits(0x3F362F3904051FA1), entry, entry);
  result = std::ldexp(w, static_cast<int>(whole >> 11));
  return true;
}

// Bit for bit against the steps over every binade and both sides of the split at R = 724, in
// blocks, tails and in place.
TEST_F(Power, FastFollowsItsSteps) {
  const std::vector<double> xs = vyx::test::acrossBinades<double>(5000, 9, 0x1p-1022, 0x1.fp1023);
  std::vector<double> out(xs.size());
  int compared = 0;
  for (double c : {0.1, -0.37, 2.5, -7.25, 1e-9, 0.75, 3.3, -1.01}) {
    ASSERT_EQ(
        vyx::ownsElemPowxKernel_64f_Fast(xs.data(), c, out.data(), static_cast<int>(xs.size())),
        vyxStsOk);
    for (std::size_t i = 0; i < xs.size(); ++i) {
      double expected = 0.0;
      if (!fastSteps(xs[i], c, expected)) continue;
      ++compared;
      EXPECT_EQ(bitsOf(out[i]), bitsOf(expected)) << xs[i] << " ^ " << c;
    }
  }
  EXPECT_GT(compared, 20000);
  std::vector<double> inPlace = xs;
  vyx::ownsElemPowxKernel_64f_Fast(inPlace.data(), 2.5, inPlace.data(),
                                   static_cast<int>(inPlace.size()));
  vyx::ownsElemPowxKernel_64f_Fast(xs.data(), 2.5, out.data(), static_cast<int>(xs.size()));
  for (std::size_t i = 0; i < xs.size(); ++i) ASSERT_EQ(bitsOf(inPlace[i]), bitsOf(out[i]));
}

// Lanes of the tail past the end are flagged for |c| = 3000 and never touched; the status is
// that of the last warning; 31 and 32 elements agree with one at a time.
TEST_F(Power, FastTailAndStatus) {
  for (int len : {1, 31, 32, 33}) {
    vyx::test::Fenced<double> src(static_cast<std::size_t>(len)),
        dst(static_cast<std::size_t>(len));
    for (int i = 0; i < len; ++i) src[i] = 0.6 + i / 16.0;
    src[len / 2] = -0.0;
    for (double c : {3000.0, -3000.0, 2.75, -kInf, kNaN}) {
      const VyxStatus status = vyx::ownsElemPowxKernel_64f_Fast(src.data(), c, dst.data(), len);
      EXPECT_EQ(status, c < 0.0 ? vyxStsWarnDomain : vyxStsOk) << len << " " << c;
      for (int i = 0; i < len; ++i)
        EXPECT_EQ(bitsOf(dst[i]), bitsOf(powFast(src[i], c).value)) << len << " " << c << " " << i;
    }
  }
  double x[12] = {1, 2, -3, 4, 5, 6, 7, 8, 9, 0, 11, 12};
  double r[12];
  EXPECT_EQ(vyx::ownsElemPowxKernel_64f_Fast(x, -0.75, r, 12), vyxStsWarnDomain);
  EXPECT_EQ(bitsOf(r[9]), bitsOf(kInf));
  EXPECT_EQ(bitsOf(r[2]), 0xFFF8000000000000);
}

#if defined(VYXS_HAVE_MPFR)
// The relative error against MPFR over every binade where the result is normal. Measured:
// 1.43e-8, the linear step's excess at table entry 0, which carries no centring factor.
TEST_F(Power, FastBoundAgainstMpfr) {
  const std::vector<double> xs = vyx::test::acrossBinades<double>(8192, 5, 0x1p-1074, 0x1.fp1023);
  std::vector<double> out(xs.size());
  std::mt19937_64 random(21);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  double worst = 0.0;
  for (int round = 0; round < 24; ++round) {
    const double c = round < 4 ? std::ldexp(unit(random), -20 * round) : 40.0 * unit(random);
    vyx::ownsElemPowxKernel_64f_Fast(xs.data(), c, out.data(), static_cast<int>(xs.size()));
    for (std::size_t i = 0; i < xs.size(); ++i) {
      const double log2x = std::log2(xs[i]) * c;
      if (log2x > 1023.9 || log2x < -1021.9) continue;
      const double ulp = std::ldexp(1.0, std::ilogb(out[i]) - 52);
      worst = std::max(worst, vyx::test::powerUlpError(xs[i], c, out[i]) * ulp / out[i]);
    }
  }
  EXPECT_LE(worst, 1.5e-8);
  std::printf("fast: worst relative error %.3g\n", worst);
}

#endif

// The general paths keep their bits: a digest (64-bit FNV-1a over the result patterns) per
// accuracy and exponent, recorded from the kernels as they were written first, over every
// binade of x from the denormals up, both signs, zeros, infinities and NaNs, at lengths that
// leave a tail.
TEST_F(Power, GeneralPathsKeepTheirBits) {
  using Kernel = VyxStatus (*)(const Vyx64f*, Vyx64f, Vyx64f*, int);
  struct Digest {
    Kernel kernel;
    double c;
    std::uint64_t digest;
  };
  const Digest cases[] = {
      {vyx::ownsElemPowxKernel_64f_High, 2.7, 0x325159B5B89E311DULL},
      {vyx::ownsElemPowxKernel_64f_High, -0.3, 0x94D850C4BD889990ULL},
      {vyx::ownsElemPowxKernel_64f_High, 1e-300, 0x85AAE60D0391A2C4ULL},
      {vyx::ownsElemPowxKernel_64f_High, 513.25, 0x4003288BA68CA009ULL},
      {vyx::ownsElemPowxKernel_64f_Mid, 2.7, 0x7F350367D1CF7768ULL},
      {vyx::ownsElemPowxKernel_64f_Mid, -0.3, 0x6AEFCC1D2AC13842ULL},
      // The fast path rounds the 14-bit reciprocal estimate, which the portable backend takes
      // as the exact reciprocal, to an integer; near a tie the two round apart.
      {vyx::ownsElemPowxKernel_64f_Fast, 2.7,
       VYX_SIMD_NATIVE ? 0x9F5F3D893E5E4C51ULL : 0x7EBFC8EEF73AB5CCULL},
      {vyx::ownsElemPowxKernel_64f_Fast, -0.3,
       VYX_SIMD_NATIVE ? 0x5B77A6E0201C08BAULL : 0xD11587C6728AF615ULL},
  };
  std::vector<double> x;
  std::mt19937_64 random(11);
  for (int e = -1074; e <= 1023; e += 3)
    for (const double sign : {1.0, -1.0})
      x.push_back(sign * std::ldexp(1.0 + static_cast<double>(random() >> 12) * 0x1p-52, e));
  for (int k = 0; k < 2000; ++k)
    x.push_back(std::ldexp(static_cast<double>(random() >> 11) * 0x1p-53, -20 + k % 40));
  for (const std::uint64_t bits :
       {0x0000000000000000ULL, 0x8000000000000000ULL, 0x7FF0000000000000ULL, 0xFFF0000000000000ULL,
        0x7FF8000000000123ULL, 0xFFF4000000000001ULL, 0x0000000000000001ULL, 0x3FF0000000000000ULL})
    x.push_back(std::bit_cast<double>(bits));
  x.resize(x.size() / 8 * 8 + 5);
  std::vector<double> y(x.size());
  for (const Digest& c : cases) {
    c.kernel(x.data(), c.c, y.data(), static_cast<int>(x.size()));
    std::uint64_t digest = vyx::test::kDigestStart;
    vyx::test::foldDigest(digest, y.data(), y.size() * sizeof(double));
    EXPECT_EQ(digest, c.digest) << std::hex << "0x" << digest << " at c = " << c.c;
  }
}

}  // namespace
