// Shared pieces of the filter tests: the kinds of FIR filter and their exports, element types
// seen as complex long doubles, seeded samples, and the defining sums in long double.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <span>
#include <type_traits>
#include <vector>

#include "fir/fir_exports.h"
#include "frame/components.h"
#include "support/fenced.h"
#include "vyxs.h"

namespace vyx::test {

using Exact = std::complex<long double>;

template <class E>
Exact exact(const E& e) {
  if constexpr (kComplex<E>)
    return {static_cast<long double>(e.re), static_cast<long double>(e.im)};
  else
    return {static_cast<long double>(e), 0};
}

// One kind of FIR filter: the taps type, the data filtered, and Wide, the type the spec is
// built for (the data's own but for the 16-bit forms), whose precision the sums round in.
template <class TapT, class DataT, class WideT>
struct FilterKind {
  using Tap = TapT;
  using Data = DataT;
  using Wide = WideT;
  static constexpr long double kEpsilon =
      static_cast<long double>(std::numeric_limits<Component<Wide>>::epsilon());
  static constexpr bool kNarrow = !std::is_same_v<Data, Wide>;
};

using FilterKinds =
    ::testing::Types<FilterKind<float, float, float>, FilterKind<Vyx32fc, Vyx32fc, Vyx32fc>,
                     FilterKind<double, double, double>, FilterKind<Vyx64fc, Vyx64fc, Vyx64fc>,
                     FilterKind<float, Vyx32fc, Vyx32fc>, FilterKind<float, Vyx16s, float>,
                     FilterKind<Vyx32fc, Vyx16sc, Vyx32fc>>;

// The exports of each kind: Single, the single-rate filter's, and Multi, the multi-rate's.
template <class K>
struct FilterExports : FirExports<typename K::Tap, typename K::Data> {};

// Uniform values in [-scale, scale] (whole numbers for integer elements).
template <class E>
std::vector<E> randomElements(std::size_t count, std::uint64_t seed, double scale = 1) {
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> uniform(-scale, scale);
  using P = Component<E>;
  auto part = [&] {
    if constexpr (std::is_integral_v<P>)
      return static_cast<P>(std::lround(uniform(random)));
    else
      return static_cast<P>(uniform(random));
  };
  std::vector<E> v(count);
  for (E& e : v) {
    if constexpr (kComplex<E>)
      e = {part(), part()};
    else
      e = part();
  }
  return v;
}

template <class E>
bool sameElements(const E* a, const E* b, std::size_t count) {
  return std::memcmp(a, b, count * sizeof(E)) == 0;
}

// y[n] = sum_k h[k] x[n - k] over the history followed by the input.
template <class Tap, class E>
std::vector<Exact> convolution(std::span<const Tap> taps, std::span<const E> history,
                               std::span<const E> input) {
  std::vector<Exact> x;
  for (const E& e : history) x.push_back(exact(e));
  for (const E& e : input) x.push_back(exact(e));
  const std::size_t L = history.size();
  std::vector<Exact> y(input.size());
  for (std::size_t n = 0; n < input.size(); ++n)
    for (std::size_t k = 0; k < taps.size(); ++k)
      if (L + n >= k) y[n] += exact(taps[k]) * x[L + n - k];
  return y;
}

// The largest |tap| |sample| sum of a convolution: the scale of its rounding errors.
template <class Tap, class E>
long double magnitudeScale(std::span<const Tap> taps, std::span<const E> samples) {
  long double taps1 = 0, largest = 0;
  for (const Tap& t : taps) taps1 += std::abs(exact(t));
  for (const E& e : samples) largest = std::max(largest, std::abs(exact(e)));
  return taps1 * largest;
}

// The resamplers' Bessel function I0 by its published series: with u = y / 2, terms
// t = t (u / m)^2 added to s = 1 while t is at least 1e-21 of s.
inline double publishedI0(double y) {
  const double u = y / 2;
  double sum = 1, term = 1;
  for (double m = 1;; ++m) {
    term = term * ((u / m) * (u / m));
    sum = sum + term;
    if (!(term >= 1e-21 * sum)) return sum;
  }
}

}  // namespace vyx::test
