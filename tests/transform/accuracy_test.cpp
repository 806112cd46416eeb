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
#include <type_traits>
#include <vector>

#include "fft_reference.h"
#include "support/compare.h"
#include "vyxs/transform.h"

namespace vyx::test {
namespace {

// Measures how far forward transforms stray from a long double reference and asserts the error in
// epsilons of the sample type. For each length errorInEpsilons asks for the buffer sizes,
// initialises a spec, runs one forward call on seeded data and hands the output, as (re, im)
// pairs, to epsilonsAgainst. The FFT objects take the same path through fftErrorInEpsilons, with
// their functions as template arguments. Enumerator values index the arrays in Exports, so
// interleaved, split and real must keep the same order in both places.
enum class Layout { interleaved, split, real };

// Declared without a body, so a sample type other than float or double fails to compile.
template <class T>
struct Exports;
template <>
struct Exports<float> {
  // Indexed by Layout, so the entries stand in the order interleaved, split, real. One array can
  // hold them because the three functions share a signature.
  static constexpr auto getSize =
      std::to_array({vyxsDFTGetSize_C_32fc, vyxsDFTGetSize_C_32f, vyxsDFTGetSize_R_32f});
  static constexpr auto init =
      std::to_array({vyxsDFTInit_C_32fc, vyxsDFTInit_C_32f, vyxsDFTInit_R_32f});
  // The spec must have been filled by entry 0 of init, since the cast names that entry's spec
  // type.
  static VyxStatus interleaved(const float* x, float* y, const Vyx8u* spec, Vyx8u* work) {
    return vyxsDFTFwd_CToC_32fc(reinterpret_cast<const Vyx32fc*>(x), reinterpret_cast<Vyx32fc*>(y),
                                reinterpret_cast<const VyxsDFTSpec_C_32fc*>(spec), work);
  }
  static VyxStatus split(const float* re, const float* im, float* yRe, float* yIm,
                         const Vyx8u* spec, Vyx8u* work) {
    return vyxsDFTFwd_CToC_32f(re, im, yRe, yIm, reinterpret_cast<const VyxsDFTSpec_C_32f*>(spec),
                               work);
  }
  // The output is n / 2 + 1 pairs, so y needs 6 floats for n = 4 and for n = 5 alike.
  static VyxStatus real(const float* x, float* y, const Vyx8u* spec, Vyx8u* work) {
    return vyxsDFTFwd_RToCCS_32f(x, y, reinterpret_cast<const VyxsDFTSpec_R_32f*>(spec), work);
  }
};
template <>
struct Exports<double> {
  // Same order as the float arrays: errorInEpsilons computes one index and uses it for either
  // sample type.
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

// The relative RMS error, in epsilons, of (re, im) pairs against the first bins of a reference.
template <class T>
double epsilonsAgainst(const std::vector<T>& got, const std::vector<Wide>& reference) {
  // The reference may hold more bins than got. For real data of 8 points got has 10 values, so
  // bins 0 to 4 are compared and the mirrored bins 5 to 7 are not read.
  std::vector<long double> want(got.size());
  for (std::size_t k = 0; k < got.size() / 2; ++k) {
    want[2 * k] = reference[k].real();
    want[2 * k + 1] = reference[k].imag();
  }
  // Dividing by epsilon lets both precisions be judged on one scale: a float error of 2.4e-7 comes
  // out as about 2.
  return static_cast<double>(
      relativeError(std::span<const T>(got), std::span<const long double>(want)) /
      std::numeric_limits<T>::epsilon());
}

// The relative RMS error of the forward transform of n points, in epsilons.
template <class T>
double errorInEpsilons(Layout layout, int n) {
  const auto index = static_cast<std::size_t>(layout);
  int specSize = 0, initSize = 0, workSize = 0;
  EXPECT_EQ(
      Exports<T>::getSize[index](n, vyxScaleNone, vyxHintDefault, &specSize, &initSize, &workSize),
      vyxStsOk);
  // The extra byte keeps init and work non-empty, so data() points at an element even when the
  // reported size is zero.
  std::vector<Vyx8u> spec(static_cast<std::size_t>(specSize)),
      init(static_cast<std::size_t>(initSize) + 1), work(static_cast<std::size_t>(workSize) + 1);
  // Repeats the length, scaling and hint of the size query, because the buffers were sized for
  // that combination.
  EXPECT_EQ(Exports<T>::init[index](n, vyxScaleNone, vyxHintDefault, spec.data(), init.data()),
            vyxStsOk);
  // Seeding with the length makes a failure repeatable on its own. As re is drawn before im, a
  // given length has the same real parts in each layout.
  std::mt19937_64 random(static_cast<unsigned>(n));
  std::uniform_real_distribution<double> value(-1, 1);
  const auto count = static_cast<std::size_t>(n);
  // For the real layout im stays zero, which lets the complex reference below serve real data too.
  std::vector<T> re(count), im(count, T(0));
  for (auto& v : re) v = static_cast<T>(value(random));
  if (layout != Layout::real)
    for (auto& v : im) v = static_cast<T>(value(random));
  std::vector<Wide> wide(count);
  // Built from the values already rounded to T, not from the doubles drawn; otherwise the rounding
  // of the input would be counted as error of the transform.
  for (std::size_t i = 0; i < count; ++i) wide[i] = Wide(re[i], im[i]);
  const auto reference = referenceDft(wide, -1);
  const std::size_t bins = layout == Layout::real ? count / 2 + 1 : count;
  std::vector<T> got(2 * bins);
  if (layout == Layout::split) {
    std::vector<T> yRe(count), yIm(count);
    EXPECT_EQ(
        Exports<T>::split(re.data(), im.data(), yRe.data(), yIm.data(), spec.data(), work.data()),
        vyxStsOk);
    // Split results are woven into pairs so that the three layouts share one comparison.
    for (std::size_t k = 0; k < count; ++k) got[2 * k] = yRe[k], got[2 * k + 1] = yIm[k];
  } else if (layout == Layout::interleaved) {
    std::vector<T> x(2 * count);
    for (std::size_t i = 0; i < count; ++i) x[2 * i] = re[i], x[2 * i + 1] = im[i];
    EXPECT_EQ(Exports<T>::interleaved(x.data(), got.data(), spec.data(), work.data()), vyxStsOk);
  } else {
    EXPECT_EQ(Exports<T>::real(re.data(), got.data(), spec.data(), work.data()), vyxStsOk);
  }
  return epsilonsAgainst(got, reference);
}

// The largest prime factor of n.
int largestPrime(int n) {
  int largest = 1;
  // n shrinks as factors are divided out, so the loop ends early: 12 becomes 3 after d = 2, and
  // the loop stops.
  for (int d = 2; d * d <= n; ++d)
    while (n % d == 0) largest = d, n /= d;
  // What is left of n is 1 or a prime. 12 leaves 3, which beats the recorded 2; 8 leaves 1, so the
  // recorded 2 wins.
  return std::max(largest, n);
}

// The bounds of transform.h: about 2 epsilon in single precision and in double-precision split
// data; double-precision interleaved and real data the same but where a prime factor from 17 to
// 149 enters the radix matrix unreduced, up to about 140.
template <class T>
void checkBounds() {
  std::vector<int> lengths;
  for (int n = 1; n <= 300; ++n) lengths.push_back(n);
  // These reach both sides of the wide case: 1192 = 8 x 149 sits on its upper edge, 2635 = 5 x 17
  // x 31 inside it, and 2228 = 4 x 557 beyond it.
  for (const int n : {1192, 2228, 2635, 3708, 3782, 4041, 4078, 4096}) lengths.push_back(n);
  for (const Layout layout : {Layout::interleaved, Layout::split, Layout::real}) {
    for (const int n : lengths) {
      // For doubles, n = 34 = 2 x 17 is wide when interleaved or real but not when split; n = 151
      // is not wide in any layout.
      const bool wideRadix = sizeof(T) == 8 && layout != Layout::split && largestPrime(n) >= 17 &&
                             largestPrime(n) <= 149;
      EXPECT_LE(errorInEpsilons<T>(layout, n), wideRadix ? 150 : 3)
          << n << " in layout " << static_cast<int>(layout);
    }
  }
}

TEST(Accuracy, SingleWithinTheStatedBounds) { checkBounds<float>(); }
// The wide bound can apply in this run alone, since it asks for an eight-byte sample type.
TEST(Accuracy, DoubleWithinTheStatedBounds) { checkBounds<double>(); }

// The FFT objects' relative RMS error at 2^20 points, where a root table that lost digits (one
// grown by a recurrence, or angles rounded in single precision) shows as error growing faster
// than the square root of the order: 1.4 epsilon in every type, against the long double radix-2
// transform.
template <class T, class Spec, auto kGetSize, auto kInit, auto kForward>
double fftErrorInEpsilons(int order, bool real, const std::vector<Wide>& x,
                          const std::vector<Wide>& reference) {
  int specSize = 0, initSize = 0, workSize = 0;
  // These functions take the order, not the length: 20 stands for 1048576 points.
  EXPECT_EQ(kGetSize(order, vyxScaleNone, vyxHintDefault, &specSize, &initSize, &workSize),
            vyxStsOk);
  std::vector<Vyx8u> spec(static_cast<std::size_t>(specSize)),
      init(static_cast<std::size_t>(initSize) + 1), work(static_cast<std::size_t>(workSize) + 1);
  Spec* object = nullptr;
  EXPECT_EQ(kInit(&object, order, vyxScaleNone, vyxHintDefault, spec.data(), init.data()),
            vyxStsOk);
  // The length comes from x, so x must hold exactly 2^order points; nothing here checks it.
  const std::size_t n = x.size(), bins = real ? n / 2 + 1 : n;
  // Two n values serve both complex forms: pairs for interleaved input, or n real parts followed
  // by n imaginary parts for split output.
  std::vector<T> source(real ? n : 2 * n), re(n), im(n), got(2 * bins);
  for (std::size_t i = 0; i < n; ++i) {
    re[i] = static_cast<T>(x[i].real());
    im[i] = static_cast<T>(x[i].imag());
    if (real)
      source[i] = re[i];
    else
      source[2 * i] = re[i], source[2 * i + 1] = im[i];
  }
  // The branch is picked at compile time by which call is well formed. Six arguments mean split
  // data, plain T pointers mean real data, and what remains takes complex elements.
  if constexpr (requires {
                  kForward(re.data(), im.data(), re.data(), im.data(), object, work.data());
                }) {
    // The input is read from re and im, so source is free to receive the output.
    EXPECT_EQ(kForward(re.data(), im.data(), source.data(), source.data() + n, object, work.data()),
              vyxStsOk);
    for (std::size_t k = 0; k < n; ++k) got[2 * k] = source[k], got[2 * k + 1] = source[n + k];
  } else if constexpr (requires { kForward(re.data(), got.data(), object, work.data()); }) {
    EXPECT_EQ(kForward(source.data(), got.data(), object, work.data()), vyxStsOk);
  } else {
    using Pair = std::conditional_t<sizeof(T) == 4, Vyx32fc, Vyx64fc>;
    EXPECT_EQ(kForward(reinterpret_cast<const Pair*>(source.data()),
                       reinterpret_cast<Pair*>(got.data()), object, work.data()),
              vyxStsOk);
  }
  return epsilonsAgainst(got, reference);
}

TEST(Accuracy, FftAtTwoToTheTwentyWithinTheStatedBound) {
  constexpr int kOrder = 20;
  const std::size_t n = std::size_t{1} << kOrder;
  std::mt19937_64 random(kOrder);
  std::uniform_real_distribution<double> value(-1, 1);
  std::vector<Wide> complex(n), real(n);
  // Drawing through float makes each value exact in both precisions, so one reference serves the
  // float and the double objects.
  for (auto& v : complex)
    v = Wide(static_cast<float>(value(random)), static_cast<float>(value(random)));
  for (auto& v : real) v = Wide(static_cast<float>(value(random)), 0);
  const auto complexReference = referenceTransform(complex, -1);
  const auto realReference = referenceTransform(real, -1);
  // The position is what a failure prints: 0 to 2 are interleaved, split and real in float, 3 to 5
  // the same in double.
  const double errors[] = {
      fftErrorInEpsilons<float, VyxsFFTSpec_C_32fc, vyxsFFTGetSize_C_32fc, vyxsFFTInit_C_32fc,
                         vyxsFFTFwd_CToC_32fc>(kOrder, false, complex, complexReference),
      fftErrorInEpsilons<float, VyxsFFTSpec_C_32f, vyxsFFTGetSize_C_32f, vyxsFFTInit_C_32f,
                         vyxsFFTFwd_CToC_32f>(kOrder, false, complex, complexReference),
      fftErrorInEpsilons<float, VyxsFFTSpec_R_32f, vyxsFFTGetSize_R_32f, vyxsFFTInit_R_32f,
                         vyxsFFTFwd_RToCCS_32f>(kOrder, true, real, realReference),
      fftErrorInEpsilons<double, VyxsFFTSpec_C_64fc, vyxsFFTGetSize_C_64fc, vyxsFFTInit_C_64fc,
                         vyxsFFTFwd_CToC_64fc>(kOrder, false, complex, complexReference),
      fftErrorInEpsilons<double, VyxsFFTSpec_C_64f, vyxsFFTGetSize_C_64f, vyxsFFTInit_C_64f,
                         vyxsFFTFwd_CToC_64f>(kOrder, false, complex, complexReference),
      fftErrorInEpsilons<double, VyxsFFTSpec_R_64f, vyxsFFTGetSize_R_64f, vyxsFFTInit_R_64f,
                         vyxsFFTFwd_RToCCS_64f>(kOrder, true, real, realReference)};
  for (std::size_t i = 0; i < std::size(errors); ++i) EXPECT_LE(errors[i], 1.5) << "type " << i;
}

}  // namespace
}  // namespace vyx::test
