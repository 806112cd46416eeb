#include "fft_reference.h"

#include <cmath>
#include <numbers>

namespace vyx::test {
namespace {

void transform(const Wide* x, std::size_t stride, std::size_t n, Wide* out, int sign) {
  if (n == 1) {
    out[0] = x[0];
    return;
  }
  transform(x, 2 * stride, n / 2, out, sign);
  transform(x + stride, 2 * stride, n / 2, out + n / 2, sign);
  for (std::size_t k = 0; k < n / 2; ++k) {
    const long double angle = sign * 2 * std::numbers::pi_v<long double> *
                              static_cast<long double>(k) / static_cast<long double>(n);
    const Wide t = Wide(std::cos(angle), std::sin(angle)) * out[k + n / 2];
    const Wide e = out[k];
    out[k] = e + t;
    out[k + n / 2] = e - t;
  }
}

}  // namespace

std::vector<Wide> referenceTransform(const std::vector<Wide>& x, int sign) {
  std::vector<Wide> out(x.size());
  transform(x.data(), 1, x.size(), out.data(), sign);
  return out;
}

}  // namespace vyx::test
