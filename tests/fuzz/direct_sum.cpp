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

}  // namespace vyx::fuzz
