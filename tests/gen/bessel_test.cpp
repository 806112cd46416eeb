// The approximations of I0 against its power series in long double, and the single precision
// kernel's steps bit for bit, with the 14-bit estimates taken from the vector layer (the
// portable build models them as the correctly rounded values, so its last bits differ from the
// native build's).
#include "gen/bessel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/fp_environment.h"

namespace {

namespace simd = vyx::simd;
using vyx::gen::besselI0;
using vyx::gen::Steps;

class BesselTest : public vyx::test::FpEnvironmentTest {};

long double seriesI0(long double x) {
  long double term = 1, sum = 1;
  for (int k = 1; k < 1000 && term > sum * 1e-22L; ++k) {
    term *= (x / (2 * k)) * (x / (2 * k));
    sum += term;
  }
  return sum;
}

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
    EXPECT_NEAR(besselI0(x) / exact, 1, 5e-7) << x;
    EXPECT_NEAR(besselI0(-x) / exact, 1, 5e-7) << x;
    // Approximation B: its fourth coefficient, cut short as published, costs some 5e-6.
    const double b = simd::extract(besselI0(simd::broadcast(x)), 0);
    EXPECT_NEAR(b / exact, 1, 7e-6) << x;
    for (const float f :
         {simd::extract(besselI0<Steps::fused>(simd::broadcast(static_cast<float>(x))), 0),
          simd::extract(besselI0<Steps::rounded>(simd::broadcast(static_cast<float>(x))), 0)})
      EXPECT_NEAR(f / seriesI0(static_cast<float>(x)), 1, 2e-6) << x;
  }
}

// The single precision steps: below 3.75 Horner in t^2, t = x * 0.26666668; above, the refined
// estimates of 1/x and 1/sqrt(x), e^x = 2^k R(r) with the (3, 3) Pade form. The Horner steps of
// every polynomial, R's included, are one fused multiply-add each, or, for the four-lane
// kernels, a rounded product and a rounded sum.
float stepsI0(float x, bool fusedHorner) {
  const auto step = [fusedHorner](float sum, float v, float c) {
    return fusedHorner ? std::fma(sum, v, c) : sum * v + c;
  };
  const auto horner = [step](float v, const double* c, int count) {
    float sum = static_cast<float>(c[count - 1]);
    for (int k = count - 2; k >= 0; --k) sum = step(sum, v, static_cast<float>(c[k]));
    return sum;
  };
  const auto estimate = [](auto f, float v) { return simd::extract(f(simd::broadcast(v)), 0); };
  if (x < 3.75f) {
    const float t = x * 0.26666668f;
    return horner(t * t, vyx::gen::kBesselSmallA, 7);
  }
  const float r0 = estimate([](auto v) { return simd::reciprocalEstimate(v); }, x);
  const float u = 3.75f * (r0 * std::fma(-x, r0, 2.0f));
  const float q = horner(u, vyx::gen::kBesselLargeA, 9);
  const float k = std::fma(x, 1.44269504f, 12582912.0f) - 12582912.0f;
  const float r = std::fma(k, 0.00021219444f, std::fma(-k, 0.693359375f, x));
  const float numerator = step(step(r + 12.0f, r, 60.0f), r, 120.0f);
  const float denominator = step(step(12.0f - r, r, -60.0f), r, 120.0f);
  const float d0 = estimate([](auto v) { return simd::reciprocalEstimate(v); }, denominator);
  const float e =
      std::ldexp(numerator * (d0 * std::fma(-denominator, d0, 2.0f)), static_cast<int>(k));
  const float y0 = estimate([](auto v) { return simd::reciprocalSqrtEstimate(v); }, x);
  const float y1 = (y0 * std::fma(-(x * y0), y0, 3.0f)) * 0.5f;
  return (e * y1) * q;
}

TEST_F(BesselTest, SinglePrecisionStepsBitForBit) {
  for (const double v : arguments()) {
    const float x = static_cast<float>(v);
    const float fused = simd::extract(besselI0<Steps::fused>(simd::broadcast(x)), 0);
    const float rounded = simd::extract(besselI0<Steps::rounded>(simd::broadcast(x)), 0);
    EXPECT_EQ(fused, stepsI0(x, true)) << x;
    EXPECT_EQ(rounded, stepsI0(x, false)) << x;
  }
}

}  // namespace
