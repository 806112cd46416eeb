// The real-signal layer on its own: the small real transforms and the recombination passes,
// against transforms by definition in long double.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

#include "fft_reference.h"
#include "support/compare.h"
#include "support/fenced.h"
#include "transform/real/real_codelets.h"
#include "transform/real/recombination.h"

namespace vyx::test {
namespace {

using Exact = Wide;

template <class T>
long double wide(T x) {
  return static_cast<long double>(x);
}

// exp(sign 2 pi i k / n).
Exact root(std::int64_t k, std::int64_t n, int sign) {
  const long double angle = 2 * std::numbers::pi_v<long double> * static_cast<long double>(k) /
                            static_cast<long double>(n);
  return {std::cos(angle), sign * std::sin(angle)};
}

template <class T>
std::vector<T> randomSamples(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<T> value(T(-1), T(1));
  std::vector<T> v(count);
  for (T& x : v) x = value(random);
  return v;
}

// The real spectrum of n samples in Perm order.
template <class T>
std::vector<long double> realSpectrumPerm(const std::vector<T>& x) {
  const std::int64_t n = static_cast<std::int64_t>(x.size());
  const std::vector<Exact> y = referenceTransform(std::vector<Exact>(x.begin(), x.end()), -1);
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
class RealLayer : public ::testing::Test {};
using Precisions = ::testing::Types<float, double>;
TYPED_TEST_SUITE(RealLayer, Precisions);

template <class T>
long double bound(int order) {
  return 2 * static_cast<long double>(std::numeric_limits<T>::epsilon()) *
         std::sqrt(static_cast<long double>(order > 2 ? order : 2));
}

// The unnormalised inverse of a Perm spectrum, by definition: N times the signal.
template <class T>
std::vector<long double> realInverse(const std::vector<T>& perm) {
  const std::int64_t n = static_cast<std::int64_t>(perm.size());
  std::vector<Exact> full(n);
  full[0] = wide(perm[0]);
  if (n > 1) full[n / 2] = wide(perm[1]);
  for (std::int64_t k = 1; k < n / 2; ++k) {
    full[k] = Exact(wide(perm[2 * k]), wide(perm[2 * k + 1]));
    full[n - k] = std::conj(full[k]);
  }
  const std::vector<Exact> y = referenceTransform(full, +1);
  std::vector<long double> x(n);
  for (std::int64_t i = 0; i < n; ++i) x[i] = y[i].real();
  return x;
}

// Every small length, both directions, unscaled and scaled by 1/N, out of place against a
// fence and in place with the same bits.
TYPED_TEST(RealLayer, SmallRealTransformsMatchTheDefinition) {
  using T = TypeParam;
  for (int order = 0; order <= 4; ++order) {
    const int n = 1 << order;
    for (const bool forward : {true, false}) {
      for (const T scale : {T(1), T(1) / T(n)}) {
        const std::vector<T> x = randomSamples<T>(n, 40 + order);
        std::vector<long double> want = forward ? realSpectrumPerm(x) : realInverse(x);
        for (long double& v : want) v *= wide(scale);
        Fenced<T> src(n), dst(n);
        std::memcpy(src.data(), x.data(), n * sizeof(T));
        transform::realCodelet(forward, order, src.data(), dst.data(), scale);
        EXPECT_LE(relativeError(std::span<const T>(dst.span()), std::span<const long double>(want)),
                  bound<T>(order))
            << "order " << order << (forward ? " forward" : " inverse") << " scale " << scale;
        EXPECT_EQ(std::memcmp(src.data(), x.data(), n * sizeof(T)), 0);
        transform::realCodelet(forward, order, src.data(), src.data(), scale);
        EXPECT_EQ(std::memcmp(src.data(), dst.data(), n * sizeof(T)), 0) << "in place";
      }
    }
  }
}

// An impulse at 0 has a flat spectrum; the forward of a sample pair is (x0 + x1, x0 - x1).
TYPED_TEST(RealLayer, SmallRealTransformsOfKnownSignals) {
  using T = TypeParam;
  for (int order = 1; order <= 4; ++order) {
    const int n = 1 << order;
    std::vector<T> impulse(n, T(0)), out(n);
    impulse[0] = T(1);
    transform::realCodelet(true, order, impulse.data(), out.data(), T(1));
    for (int i = 0; i < n; ++i) EXPECT_EQ(out[i], i < 2 || i % 2 == 0 ? T(1) : T(0)) << i;
  }
  const T pair[2] = {T(3), T(5)};
  T out[2];
  transform::realCodelet(false, 1, pair, out, T(1));
  EXPECT_EQ(out[0], T(8));
  EXPECT_EQ(out[1], T(-2));
  // Scaled, the sum and the difference are multiplied by the scale, 1/sqrt(2) here.
  const T scale = static_cast<T>(0.70710678118654752440L);
  for (unsigned seed = 0; seed < 64; ++seed) {
    const std::vector<T> x = randomSamples<T>(2, 90 + seed);
    for (const bool forward : {true, false}) {
      transform::realCodelet(forward, 1, x.data(), out, scale);
      EXPECT_EQ(out[0], (x[0] + x[1]) * scale) << seed;
      EXPECT_EQ(out[1], (x[0] - x[1]) * scale) << seed;
    }
  }
}

template <class T>
std::vector<T> forwardWeights(std::int64_t n) {
  std::vector<T> w(n / 2);
  for (std::int64_t k = 1; k <= n / 4; ++k) {
    const Exact e = root(k, n, +1);
    w[2 * (k - 1)] = static_cast<T>(0.5L * e.real());
    w[2 * (k - 1) + 1] = static_cast<T>(0.5L - 0.5L * e.imag());
  }
  return w;
}

template <class T>
std::vector<T> inverseWeights(std::int64_t n) {
  std::vector<T> w(n / 2);
  for (std::int64_t k = 1; k <= n / 4; ++k) {
    const Exact e = root(k, n, -1);
    w[2 * (k - 1)] = static_cast<T>(e.real());
    w[2 * (k - 1) + 1] = static_cast<T>(e.imag());
  }
  return w;
}

// From the exact half-length spectrum, rounded, the forward pass gives the real spectrum; from
// the exact real spectrum, rounded, the inverse pass gives twice the half-length spectrum. In
// place and out of place alike, at lengths around the vector width and beyond.
TYPED_TEST(RealLayer, RecombinationMatchesTheDefinition) {
  using T = TypeParam;
  for (const int order : {2, 3, 4, 5, 6, 7, 8, 10}) {
    const std::int64_t n = std::int64_t{1} << order, half = n / 2;
    const std::vector<T> x = randomSamples<T>(n, 70 + order);
    std::vector<Exact> z(half);
    for (std::int64_t j = 0; j < half; ++j) z[j] = Exact(wide(x[2 * j]), wide(x[2 * j + 1]));
    const std::vector<Exact> spectrum = referenceTransform(z, -1);
    const std::vector<long double> perm = realSpectrumPerm(x);

    Fenced<T> data(n);
    for (std::int64_t k = 0; k < half; ++k) {
      data[2 * k] = static_cast<T>(spectrum[k].real());
      data[2 * k + 1] = static_cast<T>(spectrum[k].imag());
    }
    const std::vector<T> fw = forwardWeights<T>(n);
    transform::forwardRecombine(data.data(), half, fw.data());
    data[0] = static_cast<T>(perm[0]);
    data[1] = static_cast<T>(perm[1]);
    EXPECT_LE(relativeError(std::span<const T>(data.span()), std::span<const long double>(perm)),
              bound<T>(order))
        << "forward, order " << order;

    std::vector<T> roundedPerm(perm.begin(), perm.end());
    std::vector<long double> twiceZ(n);
    for (std::int64_t k = 0; k < half; ++k) {
      twiceZ[2 * k] = 2 * spectrum[k].real();
      twiceZ[2 * k + 1] = 2 * spectrum[k].imag();
    }
    const std::vector<T> iw = inverseWeights<T>(n);
    Fenced<T> out(n);
    out[0] = static_cast<T>(twiceZ[0]);
    out[1] = static_cast<T>(twiceZ[1]);
    transform::inverseRecombine(roundedPerm.data(), out.data(), half, iw.data());
    EXPECT_LE(relativeError(std::span<const T>(out.span()), std::span<const long double>(twiceZ)),
              bound<T>(order))
        << "inverse, order " << order;
    transform::inverseRecombine(roundedPerm.data(), roundedPerm.data(), half, iw.data());
    EXPECT_EQ(std::memcmp(roundedPerm.data() + 2, out.data() + 2, (n - 2) * sizeof(T)), 0)
        << "in place, order " << order;
  }
}

}  // namespace
}  // namespace vyx::test
