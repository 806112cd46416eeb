// The filter banks' output formulas, summed in long double: exact for small integer samples and
// taps, and with the magnitudes sum |h x| that bound the rounding of the others.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vyx::test {

struct BankReference {
  std::vector<long double> value, magnitude;
};

// The sample at j of a signal x preceded by history (oldest first, ending just before x[0]),
// zeros before that.
inline long double sampleOf(const std::vector<float>& history, const std::vector<float>& x,
                            std::int64_t j) {
  if (j >= 0) return x[j];
  const std::int64_t h = static_cast<std::int64_t>(history.size()) + j;
  return h >= 0 ? history[h] : 0;
}

// Output i of a forward branch over x: h[0] x[2i - d] + ... + h[L-1] x[2i - d - L + 1].
inline BankReference forwardBranch(const std::vector<float>& taps, int offset,
                                   const std::vector<float>& history, const std::vector<float>& x) {
  BankReference r;
  for (std::size_t i = 0; i < x.size() / 2; ++i) {
    long double sum = 0, magnitude = 0;
    for (std::size_t k = 0; k < taps.size(); ++k) {
      const long double term = taps[k] * sampleOf(history, x,
                                                  2 * static_cast<std::int64_t>(i) - offset -
                                                      static_cast<std::int64_t>(k));
      sum += term;
      magnitude += std::fabs(term);
    }
    r.value.push_back(sum);
    r.magnitude.push_back(magnitude);
  }
  return r;
}

// Output j of an inverse branch over the band x upsampled by two (u[2k] = x[k], zeros between):
// h[0] u[j - D] + ... + h[L-1] u[j - D - L + 1], with D the offset, but 1 for offset -1.
inline BankReference inverseBranch(const std::vector<float>& taps, int offset,
                                   const std::vector<float>& history, const std::vector<float>& x) {
  const std::int64_t delay = offset < 0 ? 1 : offset;
  BankReference r{std::vector<long double>(2 * x.size()), std::vector<long double>(2 * x.size())};
  for (std::size_t j = 0; j < 2 * x.size(); ++j) {
    for (std::size_t k = 0; k < taps.size(); ++k) {
      const std::int64_t at = static_cast<std::int64_t>(j) - delay - static_cast<std::int64_t>(k);
      if (at % 2 != 0) continue;
      const long double term = taps[k] * sampleOf(history, x, at / 2);
      r.value[j] += term;
      r.magnitude[j] += std::fabs(term);
    }
  }
  return r;
}

}  // namespace vyx::test
