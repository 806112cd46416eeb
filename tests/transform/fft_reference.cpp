/*
 * Computes unscaled Fourier sums in long double, by recursive halving or by the direct double sum.
 * Both entry points first tabulate their roots for the given sign, so the summing code never tests
 * the direction. A forward then an inverse pass gives N times the input.
 */
#include "fft_reference.h"

#include <cmath>
#include <numbers>

namespace vyx::test {
namespace {

// roots[k] = exp(sign 2 pi i k / N) for k < N / 2; the sub-transforms of length L read
// roots[k N / L].
void transform(const Wide* x, std::size_t stride, std::size_t n, Wide* out,
               const std::vector<Wide>& roots, std::size_t rootStride) {
  if (n == 1) {
    out[0] = x[0];
    return;
  }
  // Even-indexed points fill the first half of out, odd-indexed ones the second; out must not
  // overlap x, which later calls still read.
  transform(x, 2 * stride, n / 2, out, roots, 2 * rootStride);
  transform(x + stride, 2 * stride, n / 2, out + n / 2, roots, 2 * rootStride);
  for (std::size_t k = 0; k < n / 2; ++k) {
    // With N = 8 and n = 4, rootStride is 2, so k = 1 reads roots[2], a quarter turn.
    const Wide t = roots[k * rootStride] * out[k + n / 2];
    const Wide e = out[k];
    out[k] = e + t;
    out[k + n / 2] = e - t;
  }
}

}  // namespace

std::vector<Wide> referenceTransform(const std::vector<Wide>& x, int sign) {
  const std::size_t n = x.size();
  std::vector<Wide> roots(n / 2 + 1);
  for (std::size_t k = 0; k < n / 2; ++k) {
    const long double angle = sign * 2 * std::numbers::pi_v<long double> *
                              static_cast<long double>(k) / static_cast<long double>(n);
    roots[k] = Wide(std::cos(angle), std::sin(angle));
  }
  std::vector<Wide> out(n);
  transform(x.data(), 1, n, out.data(), roots, 1);
  return out;
}

std::vector<Wide> referenceDft(const std::vector<Wide>& x, int sign) {
  const std::size_t n = x.size();
  std::vector<Wide> roots(n);
  for (std::size_t k = 0; k < n; ++k) {
    const long double angle = sign * 2 * std::numbers::pi_v<long double> *
                              static_cast<long double>(k) / static_cast<long double>(n);
    roots[k] = Wide(std::cos(angle), std::sin(angle));
  }
  std::vector<Wide> out(n);
  for (std::size_t k = 0; k < n; ++k) {
    Wide sum = 0;
    // e stays j k mod n without forming the product: n = 5, k = 3 gives 0, 3, 1, 4, 2.
    for (std::size_t j = 0, e = 0; j < n; ++j, e = (e + k) % n) sum += x[j] * roots[e];
    out[k] = sum;
  }
  return out;
}

}  // namespace vyx::test
