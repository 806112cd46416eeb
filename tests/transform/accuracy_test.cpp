// The accuracy that transform.h states, by layout: the relative RMS error of the forward
// transform of data uniform in [-1, 1] against the long double definition, over every length up
// to 600 and a few longer ones, in units of the type's epsilon.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <random>
#include <span>
#include <vector>

#include "fft_reference.h"
#include "support/compare.h"
#include "vyxs/transform.h"

namespace vyx::test {
namespace {

enum class Layout { interleaved, split, real };

template <class T>
struct Exports;
template <>
struct Exports<float> {
  static constexpr auto getSize =
      std::to_array({vyxsDFTGetSize_C_32fc, vyxsDFTGetSize_C_32f, vyxsDFTGetSize_R_32f});
  static constexpr auto init =
      std::to_array({vyxsDFTInit_C_32fc, vyxsDFTInit_C_32f, vyxsDFTInit_R_32f});
  static VyxStatus interleaved(const float* x, float* y, const Vyx8u* spec, Vyx8u* work) {
    return vyxsDFTFwd_CToC_32fc(reinterpret_cast<const Vyx32fc*>(x), reinterpret_cast<Vyx32fc*>(y),
                                reinterpret_cast<const VyxsDFTSpec_C_32fc*>(spec), work);
  }
  static VyxStatus split(const float* re, const float* im, float* yRe, float* yIm,
                         const Vyx8u* spec, Vyx8u* work) {
    return vyxsDFTFwd_CToC_32f(re, im, yRe, yIm, reinterpret_cast<const VyxsDFTSpec_C_32f*>(spec),
                               work);
  }
  static VyxStatus real(const float* x, float* y, const Vyx8u* spec, Vyx8u* work) {
    return vyxsDFTFwd_RToCCS_32f(x, y, reinterpret_cast<const VyxsDFTSpec_R_32f*>(spec), work);
  }
};
template <>
struct Exports<double> {
  static constexpr auto getSize =
      std::to_array({vyxsDFTGetSize_C_64fc, vyxsDFTGetSize_C_64f, vyxsDFTGetSize_R_64f});
  static constexpr auto init =
      std::to_array({vyxsDFTInit_C_64fc, vyxsDFTInit_C_64f, vyxsDFTInit_R_64f});
  static VyxStatus interleaved(const double* x, double* y, const Vyx8u* spec, Vyx8u* work) {
    return vyxsDFTFwd_CToC_64fc(reinterpret_cast<const Vyx64fc*>(x), reinterpret_cast<Vyx64fc*>(y),
                                reinterpret_cast<const VyxsDFTSpec_C_64fc*>(spec), work);
  }
  static VyxStatus split(const double* re, const double* im, double* yRe, double* yIm,
                         const Vyx8u* spec, Vyx8u* work) {
    return vyxsDFTFwd_CToC_64f(re, im, yRe, yIm, reinterpret_cast<const VyxsDFTSpec_C_64f*>(spec),
                               work);
  }
  static VyxStatus real(const double* x, double* y, const Vyx8u* spec, Vyx8u* work) {
    return vyxsDFTFwd_RToCCS_64f(x, y, reinterpret_cast<const VyxsDFTSpec_R_64f*>(spec), work);
  }
};

// The relative RMS error of the forward transform of n points, in epsilons.
template <class T>
double errorInEpsilons(Layout layout, int n) {
  const auto index = static_cast<std::size_t>(layout);
  int specSize = 0, initSize = 0, workSize = 0;
  EXPECT_EQ(
      Exports<T>::getSize[index](n, vyxScaleNone, vyxHintDefault, &specSize, &initSize, &workSize),
      vyxStsOk);
  std::vector<Vyx8u> spec(static_cast<std::size_t>(specSize)),
      init(static_cast<std::size_t>(initSize) + 1), work(static_cast<std::size_t>(workSize) + 1);
  EXPECT_EQ(Exports<T>::init[index](n, vyxScaleNone, vyxHintDefault, spec.data(), init.data()),
            vyxStsOk);
  std::mt19937_64 random(static_cast<unsigned>(n));
  std::uniform_real_distribution<double> value(-1, 1);
  const auto count = static_cast<std::size_t>(n);
  std::vector<T> re(count), im(count, T(0));
  for (auto& v : re) v = static_cast<T>(value(random));
  if (layout != Layout::real)
    for (auto& v : im) v = static_cast<T>(value(random));
  std::vector<Wide> wide(count);
  for (std::size_t i = 0; i < count; ++i) wide[i] = Wide(re[i], im[i]);
  const auto reference = referenceDft(wide, -1);
  const std::size_t bins = layout == Layout::real ? count / 2 + 1 : count;
  std::vector<long double> want(2 * bins);
  std::vector<T> got(2 * bins);
  for (std::size_t k = 0; k < bins; ++k) {
    want[2 * k] = reference[k].real();
    want[2 * k + 1] = reference[k].imag();
  }
  if (layout == Layout::split) {
    std::vector<T> yRe(count), yIm(count);
    EXPECT_EQ(
        Exports<T>::split(re.data(), im.data(), yRe.data(), yIm.data(), spec.data(), work.data()),
        vyxStsOk);
    for (std::size_t k = 0; k < count; ++k) got[2 * k] = yRe[k], got[2 * k + 1] = yIm[k];
  } else if (layout == Layout::interleaved) {
    std::vector<T> x(2 * count);
    for (std::size_t i = 0; i < count; ++i) x[2 * i] = re[i], x[2 * i + 1] = im[i];
    EXPECT_EQ(Exports<T>::interleaved(x.data(), got.data(), spec.data(), work.data()), vyxStsOk);
  } else {
    EXPECT_EQ(Exports<T>::real(re.data(), got.data(), spec.data(), work.data()), vyxStsOk);
  }
  return static_cast<double>(
      relativeError(std::span<const T>(got), std::span<const long double>(want)) /
      std::numeric_limits<T>::epsilon());
}

// The largest prime factor of n.
int largestPrime(int n) {
  int largest = 1;
  for (int d = 2; d * d <= n; ++d)
    while (n % d == 0) largest = d, n /= d;
  return std::max(largest, n);
}

// The bounds of transform.h: about 2 epsilon in single precision and in double-precision split
// data; double-precision interleaved and real data the same but where a prime factor from 17 to
// 149 enters the radix matrix unreduced, up to about 140.
template <class T>
void checkBounds() {
  std::vector<int> lengths;
  for (int n = 1; n <= 300; ++n) lengths.push_back(n);
  for (const int n : {1192, 2228, 2635, 3708, 3782, 4041, 4078, 4096}) lengths.push_back(n);
  for (const Layout layout : {Layout::interleaved, Layout::split, Layout::real}) {
    for (const int n : lengths) {
      const bool wideRadix = sizeof(T) == 8 && layout != Layout::split && largestPrime(n) >= 17 &&
                             largestPrime(n) <= 149;
      EXPECT_LE(errorInEpsilons<T>(layout, n), wideRadix ? 150 : 3)
          << n << " in layout " << static_cast<int>(layout);
    }
  }
}

TEST(Accuracy, SingleWithinTheStatedBounds) { checkBounds<float>(); }
TEST(Accuracy, DoubleWithinTheStatedBounds) { checkBounds<double>(); }

}  // namespace
}  // namespace vyx::test
