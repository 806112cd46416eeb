// Real cube roots of doubles and their powers 2/3 and -1/3: worked values, the tables, every
// exponent's division by 3, the steps bit for bit, the bounds against MPFR, and the frame.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "elem/dispatch.h"
#include "elem/root/cubrt.h"
#include "reference.h"
#include "support/fenced.h"
#include "support/fp_environment.h"

namespace {

using vyx::elem::CubeRootPower;
std::uint64_t bitsOf(double x) { return std::bit_cast<std::uint64_t>(x); }
double fromBits(std::uint64_t b) { return std::bit_cast<double>(b); }
constexpr double kInf = std::numeric_limits<double>::infinity();

using Kernel = VyxStatus (*)(const Vyx64f*, Vyx64f*, int);
// Ties a kernel to the enumerator that selects its tables and to the numerator from which the MPFR
// reference is built; the three have to describe the same power.
struct Power {
  const char* name;
  Kernel kernel;
  CubeRootPower power;
  long numerator;  // of the exponent, over 3
  double bound;    // relative
};
const Power kPowers[] = {
    {"x^(1/3)", vyx::ownsElemCubrtKernel_64f_Fast, CubeRootPower::cubeRoot, 1, 2.0e-9},
    {"x^(2/3)", vyx::ownsElemPow2o3Kernel_64f_Fast, CubeRootPower::twoThirds, 2, 1.3e-9},
    {"x^(-1/3)", vyx::ownsElemInvCubrtKernel_64f_Fast, CubeRootPower::inverse, -1, 4.5e-10}};
// These names depend on the order of the rows above, so a row inserted or moved there must be
// followed here.
const Power& kCubrt = kPowers[0];
const Power& kPow2o3 = kPowers[1];
const Power& kInvCubrt = kPowers[2];

class CubeRootPowers : public vyx::test::FpEnvironmentTest {};

TEST_F(CubeRootPowers, WorkedValues) {
  // The first pattern has the quiet bit clear. The expected result is the same NaN with that bit
  // set and with sign and payload kept.
  const std::uint64_t kNaN = 0x7FF0000000000123, kQuiet = 0x7FF8000000000123;
  const struct {
    const Power* power;
    double x;
    std::uint64_t expected;
    VyxStatus status;
  } cases[] = {
      {&kCubrt, 8.0, bitsOf(2.0), vyxStsOk},
      {&kCubrt, -8.0, bitsOf(-2.0), vyxStsOk},
      {&kCubrt, 2.0, 0x3FF428A2F98D728B, vyxStsOk},
      {&kCubrt, 0x1p-1074, bitsOf(0x1p-358), vyxStsOk},
      {&kCubrt, 0x1p1023, bitsOf(0x1p341), vyxStsOk},
      {&kCubrt, 0.0, bitsOf(0.0), vyxStsOk},
      {&kCubrt, -0.0, bitsOf(-0.0), vyxStsOk},
      {&kCubrt, kInf, bitsOf(kInf), vyxStsOk},
      {&kCubrt, -kInf, bitsOf(-kInf), vyxStsOk},
      {&kCubrt, fromBits(kNaN | 1ULL << 63), kQuiet | 1ULL << 63, vyxStsOk},
      {&kPow2o3, 8.0, bitsOf(4.0), vyxStsOk},
      {&kPow2o3, -8.0, bitsOf(4.0), vyxStsOk},
      {&kPow2o3, 2.0, 0x3FF965FEA53D6E3D, vyxStsOk},
      {&kPow2o3, 0x1p-1074, bitsOf(0x1p-716), vyxStsOk},
      {&kPow2o3, 0.0, bitsOf(0.0), vyxStsOk},
      {&kPow2o3, -0.0, bitsOf(0.0), vyxStsOk},
      {&kPow2o3, -kInf, bitsOf(kInf), vyxStsOk},
      {&kPow2o3, fromBits(kNaN), kQuiet, vyxStsOk},
      {&kInvCubrt, -8.0, bitsOf(-0.5), vyxStsOk},
      {&kInvCubrt, 0x1p-1074, bitsOf(0x1p358), vyxStsOk},
      {&kInvCubrt, 2.0, 0x3FE965FEA53D6E3D, vyxStsOk},
      {&kInvCubrt, 0.0, bitsOf(kInf), vyxStsWarnSingularity},
      {&kInvCubrt, -0.0, bitsOf(-kInf), vyxStsWarnSingularity},
      {&kInvCubrt, kInf, bitsOf(0.0), vyxStsOk},
      {&kInvCubrt, -kInf, bitsOf(-0.0), vyxStsOk},
      {&kInvCubrt, fromBits(kNaN), kQuiet, vyxStsOk},
  };
  // The extreme powers of two have exact answers because 3 divides their exponents: -1074 / 3 =
  // -358 and 1023 / 3 = 341. A zero under the inverse power has to return the warning and still
  // store an infinity with the zero's sign, so status and bits are checked separately.
  for (const auto& k : cases) {
    double r = 0.0;
    EXPECT_EQ(k.power->kernel(&k.x, &r, 1), k.status) << k.power->name << " " << k.x;
    EXPECT_EQ(bitsOf(r), k.expected) << k.power->name << " of " << k.x << " gave " << r;
  }
  double r = 0.0, x = -27.0;
  ASSERT_EQ(kCubrt.kernel(&x, &r, 1), vyxStsOk);
  // A relative bound of 2.0e-9 allows an error of 6e-9 at 3, which fits the tolerance.
  EXPECT_NEAR(r, -3.0, 1e-8);
}

#if defined(VYXS_HAVE_MPFR)
// The step tables: the quoted rows, and each entry (1/2 + i/16)^-p to nearest.
TEST(CubeRootPowerTables, StepEntries) {
  using vyx::elem::CubeRootPower64;
  EXPECT_EQ(CubeRootPower64<CubeRootPower::cubeRoot>::kStep[7], 0x3FF059123D3A9848U);
  EXPECT_EQ(CubeRootPower64<CubeRootPower::twoThirds>::kStep[7], 0x3FF0B4145573271CU);
  EXPECT_EQ(CubeRootPower64<CubeRootPower::inverse>::kStep[7], 0x3FEF51A62037E955U);
  const auto check = [](const auto& table, long numerator, const char* name) {
    mpfr_t v, p;
    mpfr_inits2(200, v, p, static_cast<mpfr_ptr>(nullptr));
    for (int i = 0; i < 8; ++i) {
      // Entry i belongs to (8 + i)/16. For the cube root, entry 0 is (1/2)^(-1/3), about 1.26.
      mpfr_set_si(v, 8 + i, MPFR_RNDN);
      mpfr_div_si(v, v, 16, MPFR_RNDN);
      mpfr_set_si(p, -numerator, MPFR_RNDN);
      mpfr_div_si(p, p, 3, MPFR_RNDN);
      mpfr_pow(v, v, p, MPFR_RNDN);
      EXPECT_EQ(table[static_cast<std::size_t>(i)], bitsOf(mpfr_get_d(v, MPFR_RNDN)))
          << name << " " << i;
    }
    // The ninth entry belongs to 1 itself, whose every power is exactly 1.
    EXPECT_EQ(table[8], bitsOf(1.0)) << name;
    mpfr_clears(v, p, static_cast<mpfr_ptr>(nullptr));
  };
  check(CubeRootPower64<CubeRootPower::cubeRoot>::kStep, 1, "1/3");
  check(CubeRootPower64<CubeRootPower::twoThirds>::kStep, 2, "2/3");
  check(CubeRootPower64<CubeRootPower::inverse>::kStep, -1, "-1/3");
}

#endif

// The steps for one element, with the exponent divided by integer arithmetic, where 1/m lies
// far enough from a midpoint between sixteenths that every estimate within 2^-14 rounds to the
// same multiple; false elsewhere.
template <CubeRootPower kPower>
bool cubeRootSteps(double x, double& result) {
  using Tables = vyx::elem::CubeRootPower64<kPower>;
  // The tables hold bit patterns, so each read goes through fromBits.
  const auto entry = [](const auto& table, long i) {
    return fromBits(table[static_cast<std::size_t>(i)]);
  };
  int exponent = 0;
  // frexp returns a fraction in [1/2, 1); doubling it puts m in [1, 2) with |x| = m * 2^(exponent
  // - 1). For 8 that is m = 1 and a power of 3. Subnormals come out normalized too.
  const double m = 2.0 * std::frexp(std::fabs(x), &exponent);
  const double sixteenths = 16.0 / m;
  // An estimate off by 2^-14 moves this value by at most 2^-10, about 0.001, so staying 0.01 away
  // from a half leaves no doubt about the rounding.
  if (std::fabs(sixteenths - std::floor(sixteenths) - 0.5) < 0.01) return false;
  const double yr = std::nearbyint(sixteenths) / 16.0;
  // Since yr is within 1/32 of 1/m, |t| stays below 1/16. The fma keeps the subtraction from 1 to
  // a single rounding.
  const double t = std::fma(m, yr, -1.0);
  const long e = (kPower == CubeRootPower::twoThirds ? 2 : 1) * (exponent - 1);
  // Floor division, because C++ truncates toward zero and the remainder must be 0, 1 or 2 to index
  // its table. For e = -1, q is -1 and the remainder 2; for e = -3, q is -1 and the remainder 0.
  const long q = e >= 0 ? e / 3 : -((-e + 2) / 3);
  const double a = entry(Tables::kRemainderPower, e - 3 * q);
  const auto c = [&](long k) { return entry(Tables::kPolynomial, k); };
  double high = std::fma(c(3), t, c(2));
  // The inverse power carries one more coefficient than the other two.
  if (kPower == CubeRootPower::inverse) high = std::fma(std::fma(c(4), t, c(3)), t, c(2));
  const double p = std::fma(high, t * t, std::fma(c(1), t, c(0)));
  // Forms a * (1 + t*p). Because m = (1 + t)/yr, the series covers the power of 1 + t and the step
  // entry f below supplies the factor that belongs to yr.
  const double y = std::fma(p, a * t, a);
  // yr runs from 1/2 to 1 in sixteenths, so the index runs from 0 to 8.
  const double f = entry(Tables::kStep, yr == 1.0 ? 8 : std::lround(16.0 * yr) - 8);
  // The scale goes into f first, which is exact because f * 2^q stays a normal number, leaving one
  // rounded product. The inverse needs the opposite sign of q.
  const double magnitude =
      y * std::ldexp(f, static_cast<int>(kPower == CubeRootPower::inverse ? -q : q));
  // The 2/3 power is never negative; the other two are odd and take the sign of x.
  result = kPower == CubeRootPower::twoThirds ? magnitude : std::copysign(magnitude, x);
  return true;
}

// Bit for bit against the steps: both signs of every power of two, the subnormals' included,
// which try the division of every exponent, and values of every binade.
TEST_F(CubeRootPowers, FollowTheirSteps) {
  std::vector<double> xs = vyx::test::acrossBinades<double>(6000, 13, -0x1.fp1023, 0x1.fp1023);
  // Neither significand, 1 nor 1.5, gives a quotient close to a midpoint, so these 4196 values are
  // all compared and none is skipped.
  for (int e = -1074; e <= 1023; ++e) {
    xs.push_back(std::ldexp(1.0, e));
    xs.push_back(-std::ldexp(1.5, e - 1));
  }
  std::vector<double> out(xs.size());
  for (const Power& power : kPowers) {
    ASSERT_EQ(power.kernel(xs.data(), out.data(), static_cast<int>(xs.size())), vyxStsOk);
    int compared = 0;
    for (std::size_t i = 0; i < xs.size(); ++i) {
      double expected = 0.0;
      // The power is a template argument of the steps, so the run-time value has to be mapped to
      // one of three instantiations.
      const bool known = power.power == CubeRootPower::cubeRoot
                             ? cubeRootSteps<CubeRootPower::cubeRoot>(xs[i], expected)
                         : power.power == CubeRootPower::twoThirds
                             ? cubeRootSteps<CubeRootPower::twoThirds>(xs[i], expected)
                             : cubeRootSteps<CubeRootPower::inverse>(xs[i], expected);
      if (!known) continue;
      ++compared;
      EXPECT_EQ(bitsOf(out[i]), bitsOf(expected)) << power.name << " of " << xs[i];
    }
    // Guards against a run in which the midpoint rule discards too many values to mean anything.
    EXPECT_GT(compared, 9000) << power.name;
  }
}

#if defined(VYXS_HAVE_MPFR)
// The relative error against MPFR over every binade of both signs, subnormals included.
TEST_F(CubeRootPowers, BoundsAgainstMpfr) {
  const std::vector<double> xs =
      vyx::test::acrossBinades<double>(40000, 17, -0x1.fffffffffffffp1023, 0x1.fffffffffffffp1023);
  std::vector<double> out(xs.size());
  mpfr_t exact, magnitude;
  mpfr_inits2(200, exact, magnitude, static_cast<mpfr_ptr>(nullptr));
  for (const Power& power : kPowers) {
    power.kernel(xs.data(), out.data(), static_cast<int>(xs.size()));
    double worst = 0.0;
    for (std::size_t i = 0; i < xs.size(); ++i) {
      // The root is taken of the magnitude, then squared or inverted, and the sign is put back
      // only for the odd powers.
      mpfr_set_d(magnitude, std::fabs(xs[i]), MPFR_RNDN);
      mpfr_cbrt(exact, magnitude, MPFR_RNDN);
      if (power.numerator == 2) mpfr_sqr(exact, exact, MPFR_RNDN);
      if (power.numerator == -1) mpfr_ui_div(exact, 1, exact, MPFR_RNDN);
      if (power.numerator != 2 && xs[i] < 0) mpfr_neg(exact, exact, MPFR_RNDN);
      mpfr_sub_d(exact, exact, out[i], MPFR_RNDN);
      // Relative to the computed value rather than the exact one; at errors near 1e-9 the two
      // differ by about 1e-18.
      mpfr_div_d(exact, exact, out[i], MPFR_RNDN);
      worst = std::max(worst, std::fabs(mpfr_get_d(exact, MPFR_RNDN)));
    }
    EXPECT_LE(worst, power.bound) << power.name;
    std::printf("%s: worst relative error %.3g\n", power.name, worst);
  }
  mpfr_clears(exact, magnitude, static_cast<mpfr_ptr>(nullptr));
}

#endif

// Whole blocks, masked tails and one element agree; nothing outside the arrays is touched; in
// place gives the same; the inverse's zeros warn wherever they lie, its infinities and NaN not.
TEST_F(CubeRootPowers, FrameAndStatuses) {
  for (const Power& power : kPowers)
    for (int len : {1, 7, 8, 9, 31, 32, 33, 45}) {
      vyx::test::Fenced<double> src(static_cast<std::size_t>(len)),
          dst(static_cast<std::size_t>(len));
      // Gives 0.3, -2.0, 3.7, 5.4, -7.1 and so on, with a negative value at every third place.
      for (int i = 0; i < len; ++i) src[i] = (i % 3 == 1 ? -1.0 : 1.0) * (0.3 + 1.7 * i);
      ASSERT_EQ(power.kernel(src.data(), dst.data(), len), vyxStsOk);
      for (int i = 0; i < len; ++i) {
        double one = 0.0;
        power.kernel(&src[i], &one, 1);
        EXPECT_EQ(bitsOf(dst[i]), bitsOf(one)) << power.name << " len " << len << " at " << i;
      }
      std::vector<double> inPlace(src.data(), src.data() + len);
      power.kernel(inPlace.data(), inPlace.data(), len);
      for (int i = 0; i < len; ++i) EXPECT_EQ(bitsOf(inPlace[i]), bitsOf(dst[i]));
      double x = 1.0, r = 0.0;
      // The source is null here as well, so the size error must come before the pointer check.
      EXPECT_EQ(power.kernel(nullptr, &r, 0), vyxStsBadSize);
      EXPECT_EQ(power.kernel(nullptr, &r, 1), vyxStsNullPointer);
      EXPECT_EQ(power.kernel(&x, nullptr, 1), vyxStsNullPointer);
    }
  std::vector<double> x(45, 5.0), r(45);
  // One zero lies near the start and one near the end, followed by an infinity in the very last
  // element, so the warning must be gathered across the whole call.
  x[3] = 0.0;
  x[40] = -0.0;
  x[44] = kInf;
  x[10] = std::numeric_limits<double>::quiet_NaN();
  // The warning does not stop the call: the values checked below, up to the last element, are
  // stored as usual.
  EXPECT_EQ(kInvCubrt.kernel(x.data(), r.data(), 45), vyxStsWarnSingularity);
  EXPECT_EQ(r[3], kInf);
  EXPECT_EQ(r[40], -kInf);
  EXPECT_EQ(bitsOf(r[44]), bitsOf(0.0));
  EXPECT_EQ(kCubrt.kernel(x.data(), r.data(), 45), vyxStsOk);
  EXPECT_EQ(kPow2o3.kernel(x.data(), r.data(), 45), vyxStsOk);
  // With the zeros gone, an infinity and a NaN remain, and neither may raise the warning.
  x[3] = x[40] = 1.0;
  EXPECT_EQ(kInvCubrt.kernel(x.data(), r.data(), 45), vyxStsOk);
  EXPECT_TRUE(std::isnan(r[10]));
}

}  // namespace
