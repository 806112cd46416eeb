// Discrete Fourier transforms by their definition in long double: the reference of the
// transform tests, independent of every kernel of the library.
#pragma once

#include <cmath>
#include <complex>
#include <cstdint>
#include <random>
#include <vector>

namespace vyx::test {

using Exact = std::complex<long double>;

// exp(sign 2 pi i j / n), the angle reduced exactly first.
inline Exact root(std::int64_t j, std::int64_t n, int sign) {
  const long double pi = 3.141592653589793238462643383279502884L;
  const long double angle = 2 * pi * static_cast<long double>(j % n) / static_cast<long double>(n);
  return {std::cos(angle), sign * std::sin(angle)};
}

// y[k] = sum_j x[j] exp(sign 2 pi i j k / n): sign -1 forward, +1 inverse. O(n^2); for larger
// n the radix-2 split below keeps tests quick with the same accuracy.
inline std::vector<Exact> dft(const std::vector<Exact>& x, int sign) {
  const std::int64_t n = static_cast<std::int64_t>(x.size());
  if (n <= 32 || n % 2 != 0) {
    std::vector<Exact> y(n);
    for (std::int64_t k = 0; k < n; ++k) {
      Exact sum = 0;
      for (std::int64_t j = 0; j < n; ++j) sum += x[j] * root(j * k, n, sign);
      y[k] = sum;
    }
    return y;
  }
  std::vector<Exact> even(n / 2), odd(n / 2);
  for (std::int64_t j = 0; j < n / 2; ++j) {
    even[j] = x[2 * j];
    odd[j] = x[2 * j + 1];
  }
  const std::vector<Exact> e = dft(even, sign), o = dft(odd, sign);
  std::vector<Exact> y(n);
  for (std::int64_t k = 0; k < n / 2; ++k) {
    const Exact t = root(k, n, sign) * o[k];
    y[k] = e[k] + t;
    y[k + n / 2] = e[k] - t;
  }
  return y;
}

// Bins 0 to n/2 of the spectrum of n real samples, in Perm order (n even).
template <class T>
std::vector<long double> realSpectrumPerm(const std::vector<T>& x) {
  const std::int64_t n = static_cast<std::int64_t>(x.size());
  std::vector<Exact> c(x.begin(), x.end());
  const std::vector<Exact> y = dft(c, -1);
  std::vector<long double> perm(n);
  perm[0] = y[0].real();
  if (n > 1) perm[1] = y[n / 2].real();
  for (std::int64_t k = 1; k < n / 2; ++k) {
    perm[2 * k] = y[k].real();
    perm[2 * k + 1] = y[k].imag();
  }
  return perm;
}

template <class T>
std::vector<T> randomSamples(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<T> value(T(-1), T(1));
  std::vector<T> v(count);
  for (T& x : v) x = value(random);
  return v;
}

}  // namespace vyx::test
