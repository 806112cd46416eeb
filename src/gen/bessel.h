// I0, the modified Bessel function of the first kind of order zero, by two polynomial
// approximations.
//
// A, within 5e-7 relative, lowest power first:
//   |x| < 3.75:  sum a_k t^2k, t = x/3.75
//   otherwise:   e^|x| / sqrt(|x|) sum b_k (3.75/|x|)^k
// B, for the double windows:
//   |x| < 4:     sum p_k y^k, y = (|x|/4)^2
//   otherwise:   e^|x| / sqrt(|x|) sum q_k (4/|x|)^k
// Every polynomial runs by Horner's rule from its highest coefficient, one fused step each, but
// in the single precision kernels of four lanes (16s, 16sc, 32fc), which round each product and
// each sum.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "elem/scalar_math.h"
#include "simd/ops.h"

namespace vyx::gen {

inline constexpr double kBesselSmallA[] = {1.0,       3.5156229, 3.0899424, 1.2067492,
                                           0.2659732, 0.0360768, 0.0045813};
inline constexpr double kBesselLargeA[] = {0.39894228,  0.01328592,  0.00225319,
                                           -0.00157565, 0.00916281,  -0.02057706,
                                           0.02635537,  -0.01647633, 0.00392377};
inline constexpr double kBesselSmallB[] = {0.9999999985, 4.0000001935, 3.9999959541, 1.777809969,
                                           0.4443189384, 0.0713758187, 0.0075942968, 0.0008267816};
// The fourth coefficient is as published, 0.00026: it costs some 5e-6 of relative accuracy.
inline constexpr double kBesselLargeB[] = {0.3989422809, 0.0124667783,  0.0017623668, 0.00026,
                                           0.0022585672, -0.0128314822, 0.0495811118, -0.1209940805,
                                           0.1895476618, -0.1867783276, 0.1113315511, -0.0366694767,
                                           0.0051246015};

// The remainder polynomial of the double exponential, c = r - r^2 P(r^2).
inline constexpr double kExpRemainder[] = {0.16666666666666602, -0.0027777777777015593,
                                           6.613756321437934e-05, -1.6533902205465252e-06,
                                           4.1381367970572385e-08};

// Horner's rule: one fused multiply-add a step, or a rounded product and a rounded sum.
enum class Steps { fused, rounded };

template <Steps kSteps, class V>
inline V hornerStep(V sum, V x, V c) {
  if constexpr (kSteps == Steps::fused)
    return simd::mulAdd(sum, x, c);
  else
    return sum * x + c;
}

// A table of coefficients in the element type, each rounded to nearest once, at compile time: a
// conversion left to run time would round in the caller's mode, and whether the compiler folds it
// differs between builds.
template <class E, std::size_t kCount>
struct Coefficients {
  E value[kCount];
};

template <class E, std::size_t kCount>
constexpr Coefficients<E, kCount> coefficientsOf(const double (&c)[kCount]) {
  Coefficients<E, kCount> table{};
  for (std::size_t k = 0; k < kCount; ++k) table.value[k] = static_cast<E>(c[k]);
  return table;
}

template <const auto& kTable, Steps kSteps = Steps::fused, class V>
inline V horner(V x) {
  static constexpr auto kCoefficients = coefficientsOf<typename V::ElementType>(kTable);
  constexpr std::size_t kCount = std::size(kTable);
  V sum = simd::broadcast(kCoefficients.value[kCount - 1]);
  for (std::size_t k = kCount - 1; k-- > 0;)
    sum = hornerStep<kSteps>(sum, x, simd::broadcast(kCoefficients.value[k]));
  return sum;
}

inline double hornerScalar(double x, const double* c, int count) {
  double sum = c[count - 1];
  for (int k = count - 2; k >= 0; --k) sum = std::fma(sum, x, c[k]);
  return sum;
}

// I0(|x|) by approximation A in double, from e^|x| (read from |x| = 3.75 on) and the square root.
// Both branches are formed and one is taken, the large one from |x| no smaller than 3.75: a
// compiler that computes both anyway (Clang does, over the lanes of a vector) would otherwise
// divide by a zero |x| and raise the divide-by-zero and invalid flags for a value it drops.
inline double besselI0FromExp(double x, double expOfMagnitude) {
  const double a = std::fabs(x);
  const double t = a * 0.26666666666666666, large = std::max(a, 3.75);
  const double small = hornerScalar(t * t, kBesselSmallA, 7);
  const double big =
      expOfMagnitude * hornerScalar(3.75 / large, kBesselLargeA, 9) / std::sqrt(large);
  return a < 3.75 ? small : big;
}

// The same with e^|x| from elem::math::exp.
inline double besselI0Polynomial(double x) {
  const double a = std::fabs(x);
  return besselI0FromExp(x, a < 3.75 ? 0.0 : elem::math::exp(a));
}

// I0(x) for x >= 0 by approximation A in single precision. The large branch, taken only when a
// lane needs it, refines the 14-bit estimates of 1/x and 1/sqrt(x) by one Newton step each and
// forms e^x = 2^k R(r), r = x - k ln 2 in two parts, with R the (3, 3) Pade form
// (r^3 + 12r^2 + 60r + 120) / (-r^3 + 12r^2 - 60r + 120); valid up to x = 88. The polynomials,
// R's two included, take the Horner steps kSteps.
template <Steps kSteps>
inline simd::Vec<float> besselI0Polynomial(simd::Vec<float> x) {
  using simd::broadcast;
  using V = simd::Vec<float>;
  const V t = x * broadcast(0.26666668f);
  const V small = horner<kBesselSmallA, kSteps>(t * t);
  const auto isSmall = simd::less(x, broadcast(3.75f));
  if (simd::all(isSmall)) return small;
  const V a = simd::select(isSmall, broadcast(3.75f), x);
  const V two = broadcast(2.0f);
  const V r0 = simd::reciprocalEstimate(a);
  const V u = broadcast(3.75f) * (r0 * simd::negMulAdd(a, r0, two));
  const V q = horner<kBesselLargeA, kSteps>(u);
  constexpr float kShift = 12582912.0f;  // 1.5 * 2^23: adding it rounds to an integer
  const V k = (simd::mulAdd(a, broadcast(1.44269504f), broadcast(kShift))) - broadcast(kShift);
  const V r =
      simd::mulAdd(k, broadcast(0.00021219444f), simd::negMulAdd(k, broadcast(0.693359375f), a));
  const V twelve = broadcast(12.0f), sixty = broadcast(60.0f), hundred20 = broadcast(120.0f);
  const V numerator = hornerStep<kSteps>(hornerStep<kSteps>(r + twelve, r, sixty), r, hundred20);
  const V denominator = hornerStep<kSteps>(hornerStep<kSteps>(twelve - r, r, -sixty), r, hundred20);
  const V d0 = simd::reciprocalEstimate(denominator);
  const V exponential = simd::scale(numerator * (d0 * simd::negMulAdd(denominator, d0, two)), k);
  const V y0 = simd::reciprocalSqrtEstimate(a);
  const V y1 = (y0 * simd::negMulAdd(a * y0, y0, broadcast(3.0f))) * broadcast(0.5f);
  return simd::select(isSmall, small, (exponential * y1) * q);
}

// I0(x) for x >= 0 by approximation B in double, e^x by the fdlibm method: k = round(x/ln 2),
// r = x - k ln 2 in two parts, c = r - r^2 P(r^2), e^r = 1 + (hi - (lo - r c / (2 - c))).
inline simd::Vec<double> besselI0Polynomial(simd::Vec<double> x) {
  using simd::broadcast;
  using V = simd::Vec<double>;
  const V y = (x * broadcast(0.25)) * (x * broadcast(0.25));
  const V small = horner<kBesselSmallB>(y);
  const auto isSmall = simd::less(x, broadcast(4.0));
  if (simd::all(isSmall)) return small;
  const V a = simd::select(isSmall, broadcast(4.0), x);
  const V q = horner<kBesselLargeB>(broadcast(4.0) / a);
  constexpr double kShift = 4503599627370496.0;  // 2^52
  const V k = simd::mulAdd(a, broadcast(1.4426950408889634), broadcast(kShift)) - broadcast(kShift);
  const V hi = simd::negMulAdd(k, broadcast(0.6931471803691238), a);
  const V lo = k * broadcast(1.9082149292705877e-10);
  const V r = hi - lo, s = r * r;
  const V c = simd::negMulAdd(s, horner<kExpRemainder>(s), r);
  const V one = broadcast(1.0);
  const V er = one + (hi - (lo - (r * c) / (broadcast(2.0) - c)));
  return simd::select(isSmall, small, q * (simd::scale(er, k) / simd::sqrt(a)));
}

}  // namespace vyx::gen
