// Errors in units in the last place against a correctly rounded reference of 200 bits.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <random>
#include <vector>

#include "vyxs.h"

#if defined(VYXS_HAVE_MPFR)
#include <mpfr.h>

namespace vyx::test {

using MpfrFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

// |result - exact| in units of the spacing of T at exact (the denormal spacing below the normal
// range). An infinite or NaN result is 0 away when the reference rounds to it, else Inf.
template <class T>
double ulpErrorOf(mpfr_srcptr exact, T result) {
  mpfr_t difference;
  mpfr_init2(difference, 200);
  double error;
  const T rounded = sizeof(T) == 4 ? static_cast<T>(mpfr_get_flt(exact, MPFR_RNDN))
                                   : static_cast<T>(mpfr_get_d(exact, MPFR_RNDN));
  if (!std::isfinite(result) || !std::isfinite(rounded) || mpfr_zero_p(exact)) {
    error = std::bit_cast<std::uint64_t>(static_cast<double>(result)) ==
                    std::bit_cast<std::uint64_t>(static_cast<double>(rounded))
                ? 0.0
                : std::numeric_limits<double>::infinity();
  } else {
    mpfr_sub_d(difference, exact, static_cast<double>(result), MPFR_RNDN);
    mpfr_abs(difference, difference, MPFR_RNDN);
    using L = std::numeric_limits<T>;
    const long exponent = std::max<long>(mpfr_get_exp(exact) - 1, L::min_exponent - 1);
    mpfr_mul_2si(difference, difference, -(exponent - (L::digits - 1)), MPFR_RNDN);
    error = mpfr_get_d(difference, MPFR_RNDN);
  }
  mpfr_clear(difference);
  return error;
}

// |result - f(x)| in ulp, as above.
template <class T>
double ulpError(MpfrFunction f, T x, T result) {
  mpfr_t exact;
  mpfr_init2(exact, 200);
  mpfr_set_d(exact, static_cast<double>(x), MPFR_RNDN);
  f(exact, exact, MPFR_RNDN);
  const double error = ulpErrorOf(exact, result);
  mpfr_clear(exact);
  return error;
}

// The largest ulpError of f over the inputs x.
template <class T>
double worstError(VyxStatus (*f)(const T*, T*, int), MpfrFunction reference,
                  const std::vector<T>& x) {
  std::vector<T> y(x.size());
  f(x.data(), y.data(), static_cast<int>(x.size()));
  double worst = 0;
  for (std::size_t i = 0; i < x.size(); ++i)
    worst = std::max(worst, ulpError(reference, x[i], y[i]));
  return worst;
}

// |result - x^y| in ulp, as above.
inline double powerUlpError(double x, double y, double result) {
  mpfr_t exact, exponent;
  mpfr_inits2(200, exact, exponent, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_d(exact, x, MPFR_RNDN);
  mpfr_set_d(exponent, y, MPFR_RNDN);
  mpfr_pow(exact, exact, exponent, MPFR_RNDN);
  const double error = ulpErrorOf(exact, result);
  mpfr_clears(exact, exponent, static_cast<mpfr_ptr>(nullptr));
  return error;
}

}  // namespace vyx::test
#endif

namespace vyx::test {

// values, and after them the inputs of the given bit patterns: the places where a search over
// many more inputs found a function's largest errors.
template <class T>
std::vector<T> withPatterns(
    std::vector<T> values,
    std::initializer_list<std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>
        patterns) {
  for (auto pattern : patterns) values.push_back(std::bit_cast<T>(pattern));
  return values;
}

// Finite values of every binade in [low, high]: uniform in the bit patterns of the magnitudes,
// so each binade gets its share, with both signs where the range holds both.
template <class T>
std::vector<T> acrossBinades(std::size_t count, std::uint64_t seed, T low, T high) {
  using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
  std::mt19937_64 random(seed);
  const bool negative = high <= T(0), both = low < T(0) && high > T(0);
  const T from = negative ? -high : both ? T(0) : low;
  const T to = negative ? -low : both ? std::max(-low, high) : high;
  std::uniform_int_distribution<Bits> pattern(std::bit_cast<Bits>(from), std::bit_cast<Bits>(to));
  std::vector<T> values;
  values.reserve(count);
  while (values.size() < count) {
    T x = std::bit_cast<T>(pattern(random));
    if (negative || (both && (random() & 1))) x = -x;
    if (x >= low && x <= high) values.push_back(x);
  }
  return values;
}

}  // namespace vyx::test
