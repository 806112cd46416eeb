// The approximations of I0 against its power series in long double, and approximation A in
// double and the single precision kernel's steps bit for bit against the tests' own models, with
// the 14-bit estimates taken from the vector layer (the portable build models them as the
// correctly rounded values, so its last bits differ from the native build's).
#include "gen/bessel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "gen/bessel_model.h"
#include "support/fp_environment.h"

namespace {

namespace simd = vyx::simd;
using vyx::gen::besselI0Polynomial;
using vyx::gen::Steps;
using vyx::test::approximationI0;
using vyx::test::seriesI0;
using vyx::test::stepsI0;

class BesselTest : public vyx::test::FpEnvironmentTest {};

std::vector<double> arguments() {
  std::vector<double> x;
  for (double v = 0; v < 88; v += 0.173) x.push_back(v);
  for (const double v :
       {3.75, std::nextafter(3.75, 0.0), 4.0, std::nextafter(4.0, 0.0), 38.0, 88.0})
    x.push_back(v);
  return x;
}

TEST_F(BesselTest, ApproximationsAgainstTheSeries) {
  for (const double x : arguments()) {
    const long double exact = seriesI0(x);
    EXPECT_NEAR(besselI0Polynomial(x) / exact, 1, 5e-7) << x;
    EXPECT_NEAR(besselI0Polynomial(-x) / exact, 1, 5e-7) << x;
    // Approximation B: its fourth coefficient, cut short as published, costs some 5e-6.
    const double b = simd::extract(besselI0Polynomial(simd::broadcast(x)), 0);
    EXPECT_NEAR(b / exact, 1, 7e-6) << x;
    for (const float f :
         {simd::extract(besselI0Polynomial<Steps::fused>(simd::broadcast(static_cast<float>(x))),
                        0),
          simd::extract(besselI0Polynomial<Steps::rounded>(simd::broadcast(static_cast<float>(x))),
                        0)})
      EXPECT_NEAR(f / seriesI0(static_cast<float>(x)), 1, 2e-6) << x;
  }
}

TEST_F(BesselTest, StepsBitForBit) {
  for (const double v : arguments()) {
    EXPECT_EQ(besselI0Polynomial(v), approximationI0(v)) << v;
    EXPECT_EQ(besselI0Polynomial(-v), approximationI0(v)) << v;
  }
  // The single precision steps round in the caller's mode; their coefficients do not.
  for (const std::uint32_t mxcsr : {vyx::test::kDefaultMxcsr, vyx::test::kDefaultMxcsr | 0x4000}) {
    _mm_setcsr(mxcsr);
    for (const double v : arguments()) {
      const float x = static_cast<float>(v);
      const float fused = simd::extract(besselI0Polynomial<Steps::fused>(simd::broadcast(x)), 0);
      const float rounded =
          simd::extract(besselI0Polynomial<Steps::rounded>(simd::broadcast(x)), 0);
      const float fusedModel = stepsI0(x, true), roundedModel = stepsI0(x, false);
      _mm_setcsr(vyx::test::kDefaultMxcsr);
      EXPECT_EQ(fused, fusedModel) << x << " mxcsr " << mxcsr;
      EXPECT_EQ(rounded, roundedModel) << x << " mxcsr " << mxcsr;
      _mm_setcsr(mxcsr);
    }
  }
}

}  // namespace
