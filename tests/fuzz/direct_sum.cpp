#include "fuzz/direct_sum.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace vyx::fuzz {
namespace {

// exp(-2 pi i k / n) for k < n, so that every product of indices is reduced exactly.
Bins roots(int n) {
  Bins table(n);
  for (int k = 0; k < n; ++k) {
    const long double angle = -2.0L * std::numbers::pi_v<long double> * k / n;
    table[k] = {std::cos(angle), std::sin(angle)};
  }
  return table;
}

// |z| of unit-size values, without the hypotenuse's care for overflow; |x| exactly for real x.
std::vector<long double> magnitudes(const Bins& values) {
  std::vector<long double> magnitude(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    const long double re = values[i].real(), im = values[i].imag();
    magnitude[i] = std::sqrt(re * re + im * im);
  }
  return magnitude;
}

}  // namespace

Bins directSum(const Bins& x, bool inverse, long double scale) {
  const int n = static_cast<int>(x.size());
  const Bins root = roots(n);
  Bins out(n);
  for (int k = 0; k < n; ++k) {
    std::complex<long double> sum = 0;
    for (int j = 0; j < n; ++j) {
      const auto w = root[static_cast<std::int64_t>(j) * k % n];
      sum += x[j] * (inverse ? std::conj(w) : w);
    }
    out[k] = sum * scale;
  }
  return out;
}

Bins radix2Sum(const Bins& x, bool inverse, long double scale) {
  const int n = static_cast<int>(x.size());
  const Bins root = roots(n);
  // Decimation in time: the input in bit-reversed order, then butterflies of span 1, 2, 4, ...
  Bins y(n);
  for (int j = 0, reversed = 0; j < n; ++j) {
    y[reversed] = x[j];
    int bit = n >> 1;
    for (; bit > 0 && (reversed & bit); bit >>= 1) reversed ^= bit;
    reversed |= bit;
  }
  for (int span = 1; span < n; span *= 2) {
    const int stride = n / (2 * span);
    for (int start = 0; start < n; start += 2 * span) {
      for (int j = 0; j < span; ++j) {
        const auto w = root[j * stride];
        const std::complex<long double> odd = y[start + span + j] * (inverse ? std::conj(w) : w);
        y[start + span + j] = y[start + j] - odd;
        y[start + j] += odd;
      }
    }
  }
  for (auto& bin : y) bin *= scale;
  return y;
}

Bins chirpSum(const Bins& x, bool inverse, long double scale) {
  const std::int64_t n = static_cast<std::int64_t>(x.size());
  std::int64_t size = 1;
  while (size < 2 * n - 1) size *= 2;
  // c[j] for the direction, and conj(c[j]) at j and at -j of the cyclic convolution.
  Bins chirp(n), a(size), b(size);
  for (std::int64_t j = 0; j < n; ++j) {
    const long double angle =
        (inverse ? 1 : -1) * std::numbers::pi_v<long double> * (j * j % (2 * n)) / n;
    chirp[j] = {std::cos(angle), std::sin(angle)};
    a[j] = x[j] * chirp[j];
    b[j] = std::conj(chirp[j]);
    if (j > 0) b[size - j] = b[j];
  }
  const Bins ta = radix2Sum(a, false, 1), tb = radix2Sum(b, false, 1);
  Bins product(size);
  for (std::int64_t k = 0; k < size; ++k) product[k] = ta[k] * tb[k];
  const Bins convolved = radix2Sum(product, true, 1.0L / size);
  Bins out(n);
  for (std::int64_t k = 0; k < n; ++k) out[k] = convolved[k] * chirp[k] * scale;
  return out;
}

Filtered directFilter(const Bins& taps, const Bins& x, int up, int down, std::int64_t shift,
                      std::int64_t outputs) {
  // |a b| as |a| |b|: the same bound to a rounding, without a hypotenuse for every product.
  const std::vector<long double> tapMagnitude = magnitudes(taps), sampleMagnitude = magnitudes(x);
  const std::int64_t tapCount = static_cast<std::int64_t>(taps.size());
  const std::int64_t samples = static_cast<std::int64_t>(x.size());
  Filtered y{Bins(outputs), std::vector<long double>(outputs)};
  for (std::int64_t m = 0; m < outputs; ++m) {
    long double re = 0, im = 0, magnitude = 0;
    // The first tap whose index u = m down - shift - j is a whole multiple of up, then every
    // up-th one, while u stays in x.
    const std::int64_t position = m * down - shift;
    std::int64_t j = ((position % up) + up) % up;
    if (position - j > (samples - 1) * up) j += position - j - (samples - 1) * up;
    for (; j < tapCount && position - j >= 0; j += up) {
      const std::int64_t i = (position - j) / up;
      const std::complex<long double> a = taps[j], b = x[i];
      re += a.real() * b.real() - a.imag() * b.imag();
      im += a.real() * b.imag() + a.imag() * b.real();
      magnitude += tapMagnitude[j] * sampleMagnitude[i];
    }
    y.value[m] = {re, im};
    y.magnitude[m] = magnitude;
  }
  return y;
}

}  // namespace vyx::fuzz
