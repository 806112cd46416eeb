// Helpers of the correlation tests: the four element types seen as complex long doubles.
#pragma once

#include <complex>
#include <cstring>
#include <random>
#include <type_traits>
#include <vector>

#include "frame/components.h"
#include "vyxs/types.h"

namespace vyx::test {

using Exact = std::complex<long double>;

// The size queries' name of the element type.
template <class E>
constexpr VyxsDataType dataTypeOf() {
  if constexpr (std::is_same_v<E, Vyx32f>) return vyxDataType32f;
  if constexpr (std::is_same_v<E, Vyx64f>) return vyxDataType64f;
  if constexpr (std::is_same_v<E, Vyx32fc>) return vyxDataType32fc;
  if constexpr (std::is_same_v<E, Vyx64fc>) return vyxDataType64fc;
}

template <class E>
Exact exactOf(const E& e) {
  if constexpr (kComplex<E>)
    return {e.re, e.im};
  else
    return {e, 0};
}

template <class E>
std::vector<E> randomElements(std::size_t n, std::mt19937& random) {
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  std::vector<E> v(n);
  for (E& e : v) {
    if constexpr (kComplex<E>)
      e = {static_cast<Component<E>>(value(random)), static_cast<Component<E>>(value(random))};
    else
      e = static_cast<E>(value(random));
  }
  return v;
}

// r(k) = sum_n conj(x[n]) y[n + k] over the indices inside both sequences.
template <class E>
Exact crossLag(const std::vector<E>& x, const std::vector<E>& y, long long k,
               long double* magnitude) {
  Exact sum = 0;
  long double size = 0;
  for (long long n = 0; n < static_cast<long long>(x.size()); ++n) {
    const long long j = n + k;
    if (j < 0 || j >= static_cast<long long>(y.size())) continue;
    const Exact p = std::conj(exactOf(x[n])) * exactOf(y[j]);
    sum += p;
    size += std::abs(p);
  }
  if (magnitude != nullptr) *magnitude = size;
  return sum;
}

template <class E>
constexpr long double kEpsilon = sizeof(Component<E>) == 4 ? 6e-8L : 1.2e-16L;

}  // namespace vyx::test
