// Models of I0, the modified Bessel function of the first kind of order zero, written for the
// tests apart from the library's: its power series in long double, and approximation A with its
// published coefficients (Abramowitz and Stegun 9.8.1 and 9.8.2), in double as the Kaiser
// bodies evaluate it and in single precision by the kernels' stated steps. The 14-bit estimates
// of 1/x and 1/sqrt(x) come from the vector layer, whose portable build models them as the
// correctly rounded values.
#pragma once

#include <cmath>
#include <cstddef>

#include "elem/scalar_math.h"
#include "simd/ops.h"

namespace vyx::test {

// Lowest power first: in t^2 for |x| < 3.75, t = x/3.75; in 3.75/|x| beyond.
inline constexpr double kI0Small[] = {1.0,       3.5156229, 3.0899424, 1.2067492,
                                      0.2659732, 0.0360768, 0.0045813};
inline constexpr double kI0Large[] = {0.39894228,  0.01328592, 0.00225319,  -0.00157565, 0.00916281,
                                      -0.02057706, 0.02635537, -0.01647633, 0.00392377};

// The coefficients in single precision as the kernels hold them: rounded to nearest once, at
// compile time, whatever the caller's rounding mode.
template <std::size_t kCount>
struct Singles {
  float value[kCount];
};

template <std::size_t kCount>
constexpr Singles<kCount> singlesOf(const double (&c)[kCount]) {
  Singles<kCount> singles{};
  for (std::size_t k = 0; k < kCount; ++k) singles.value[k] = static_cast<float>(c[k]);
  return singles;
}

inline constexpr Singles kI0SmallSingle = singlesOf(kI0Small);
inline constexpr Singles kI0LargeSingle = singlesOf(kI0Large);

// sum ((x/2)^k / k!)^2.
inline long double seriesI0(long double x) {
  long double term = 1, sum = 1;
  for (int k = 1; k < 1000 && term > sum * 1e-22L; ++k) {
    term *= (x / (2 * k)) * (x / (2 * k));
    sum += term;
  }
  return sum;
}

// Approximation A in double: Horner from the highest coefficient, one fused step each; t by the
// rounded reciprocal of 3.75, the large argument's 3.75/|x| by a division, and there
// (e^|x| times the polynomial) / sqrt(|x|).
inline double approximationI0(double x) {
  const auto horner = [](double v, const double* c, int count) {
    double sum = c[count - 1];
    for (int k = count - 2; k >= 0; --k) sum = std::fma(sum, v, c[k]);
    return sum;
  };
  const double a = std::fabs(x);
  if (a < 3.75) {
    const double t = a * 0.26666666666666666;
    return horner(t * t, kI0Small, 7);
  }
  return vyx::elem::math::exp(a) * horner(3.75 / a, kI0Large, 9) / std::sqrt(a);
}

// Approximation A in single precision by the kernels' steps, for x >= 0: below 3.75 Horner in
// t^2, t = x * 0.26666668; above, the refined estimates of 1/x and 1/sqrt(x), and e^x = 2^k R(r)
// with the (3, 3) Pade form R. The Horner steps of every polynomial, R's included, are one fused
// multiply-add each, or, for the four-lane kernels, a rounded product and a rounded sum.
inline float stepsI0(float x, bool fusedHorner) {
  const auto step = [fusedHorner](float sum, float v, float c) {
    return fusedHorner ? std::fma(sum, v, c) : sum * v + c;
  };
  const auto horner = [step](float v, const float* c, int count) {
    float sum = c[count - 1];
    for (int k = count - 2; k >= 0; --k) sum = step(sum, v, c[k]);
    return sum;
  };
  const auto estimate = [](auto f, float v) { return simd::extract(f(simd::broadcast(v)), 0); };
  if (x < 3.75f) {
    const float t = x * 0.26666668f;
    return horner(t * t, kI0SmallSingle.value, 7);
  }
  const float r0 = estimate([](auto v) { return simd::reciprocalEstimate(v); }, x);
  const float u = 3.75f * (r0 * std::fma(-x, r0, 2.0f));
  const float q = horner(u, kI0LargeSingle.value, 9);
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

}  // namespace vyx::test
