// The exported DFT objects: the length rules and the order of the checks, the raw or rounded
// spec pointer, foreign objects, and transforms of the complex types against the long double
// definition in memory of exactly the reported sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <complex>
#include <cstring>
#include <random>
#include <vector>

#include "fft_reference.h"
#include "support/compare.h"
#include "support/fenced.h"
#include "vyxs/transform.h"

namespace vyx::test {
namespace {

using GetSize = VyxStatus (*)(int, int, VyxsAlgHint, int*, int*, int*);
using Init = VyxStatus (*)(int, int, VyxsAlgHint, Vyx8u*, Vyx8u*);

// An object in fenced memory of exactly the reported sizes, the spec at an odd address.
struct Object {
  int specSize = 0, initSize = 0, workSize = 0;
  VyxStatus status;
  Fenced<std::uint8_t> spec, init, work;
  Object(GetSize getSize, Init initialise, int n, int flag)
      : status(getSize(n, flag, vyxHintDefault, &specSize, &initSize, &workSize)),
        spec(static_cast<std::size_t>(specSize + 1)),
        init(static_cast<std::size_t>(std::max(initSize, 1))),
        work(static_cast<std::size_t>(std::max(workSize, 1))) {
    if (status == vyxStsOk)
      status = initialise(n, flag, vyxHintDefault, specAt(), initSize ? init.data() : nullptr);
  }
  Vyx8u* specAt() const { return spec.data() + 1; }
  Vyx8u* workAt() const { return workSize ? work.data() : nullptr; }
};

template <class T>
std::vector<T> randomPairs(int n) {
  std::mt19937_64 random(static_cast<unsigned>(n));
  std::uniform_real_distribution<double> value(-1, 1);
  std::vector<T> x(2 * static_cast<std::size_t>(n));
  for (auto& v : x) v = static_cast<T>(value(random));
  return x;
}

template <class T>
long double errorOf(const std::vector<T>& x, const std::vector<T>& y, int sign, long double scale) {
  const std::size_t n = x.size() / 2;
  std::vector<Wide> wide(n);
  for (std::size_t i = 0; i < n; ++i) wide[i] = Wide(x[2 * i], x[2 * i + 1]);
  const auto reference = referenceDft(wide, sign);
  std::vector<long double> flat(2 * n);
  for (std::size_t i = 0; i < n; ++i) {
    flat[2 * i] = reference[i].real() * scale;
    flat[2 * i + 1] = reference[i].imag() * scale;
  }
  return relativeError(std::span<const T>(y), std::span<const long double>(flat));
}

template <class T>
long double bound(int n) {
  return std::numeric_limits<T>::epsilon() * (8 + 2 * std::log2(static_cast<long double>(n)));
}

const int kLengths[] = {1,  2,  3,  5,  7,   12,  16,   17,   31,   47,
                        53, 60, 73, 79, 101, 360, 1000, 1009, 1024, 2187};

// Interleaved: forward scaled by 1/N, inverse unscaled; out of place, then in place with the
// same bits.
template <class T, class C, class Spec>
void checkInterleaved(GetSize getSize, Init initialise,
                      VyxStatus (*forward)(const C*, C*, const Spec*, Vyx8u*),
                      VyxStatus (*inverse)(const C*, C*, const Spec*, Vyx8u*)) {
  for (const int n : kLengths) {
    Object object(getSize, initialise, n, vyxScaleFwdByN);
    ASSERT_EQ(object.status, vyxStsOk) << n;
    const auto x = randomPairs<T>(n);
    const auto* spec = reinterpret_cast<const Spec*>(object.specAt());
    for (const bool isForward : {true, false}) {
      Fenced<T> y(x.size());
      const auto run = isForward ? forward : inverse;
      ASSERT_EQ(run(reinterpret_cast<const C*>(x.data()), reinterpret_cast<C*>(y.data()), spec,
                    object.workAt()),
                vyxStsOk);
      const std::vector<T> result(y.data(), y.data() + x.size());
      EXPECT_LE(errorOf(x, result, isForward ? -1 : 1, isForward ? 1.0L / n : 1.0L), bound<T>(n))
          << n << (isForward ? " forward" : " inverse");
      std::vector<T> inPlace = x;
      run(reinterpret_cast<const C*>(inPlace.data()), reinterpret_cast<C*>(inPlace.data()), spec,
          object.workAt());
      EXPECT_EQ(std::memcmp(inPlace.data(), result.data(), x.size() * sizeof(T)), 0) << n;
    }
  }
}

template <class T, class Spec>
void checkSplit(GetSize getSize, Init initialise,
                VyxStatus (*forward)(const T*, const T*, T*, T*, const Spec*, Vyx8u*),
                VyxStatus (*inverse)(const T*, const T*, T*, T*, const Spec*, Vyx8u*)) {
  for (const int n : kLengths) {
    Object object(getSize, initialise, n, vyxScaleBySqrtN);
    ASSERT_EQ(object.status, vyxStsOk) << n;
    const auto x = randomPairs<T>(n);
    std::vector<T> re(static_cast<std::size_t>(n)), im(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) re[i] = x[2 * i], im[i] = x[2 * i + 1];
    const auto* spec = reinterpret_cast<const Spec*>(object.specAt());
    for (const bool isForward : {true, false}) {
      Fenced<T> outRe(re.size()), outIm(im.size(), Fence::Before);
      const auto run = isForward ? forward : inverse;
      ASSERT_EQ(run(re.data(), im.data(), outRe.data(), outIm.data(), spec, object.workAt()),
                vyxStsOk);
      std::vector<T> result(x.size());
      for (int i = 0; i < n; ++i) result[2 * i] = outRe[i], result[2 * i + 1] = outIm[i];
      EXPECT_LE(errorOf(x, result, isForward ? -1 : 1, 1 / std::sqrt(static_cast<long double>(n))),
                bound<T>(n))
          << n << (isForward ? " forward" : " inverse");
    }
  }
}

TEST(DftObjects, ComplexTypesMatchTheDefinition) {
  checkInterleaved<float>(vyxsDFTGetSize_C_32fc, vyxsDFTInit_C_32fc, vyxsDFTFwd_CToC_32fc,
                          vyxsDFTInv_CToC_32fc);
  checkInterleaved<double>(vyxsDFTGetSize_C_64fc, vyxsDFTInit_C_64fc, vyxsDFTFwd_CToC_64fc,
                           vyxsDFTInv_CToC_64fc);
  checkSplit<float>(vyxsDFTGetSize_C_32f, vyxsDFTInit_C_32f, vyxsDFTFwd_CToC_32f,
                    vyxsDFTInv_CToC_32f);
  checkSplit<double>(vyxsDFTGetSize_C_64f, vyxsDFTInit_C_64f, vyxsDFTFwd_CToC_64f,
                     vyxsDFTInv_CToC_64f);
}

// The length rules: below 1 and above the longest non-power of two refused at once; a length
// that passes but cannot be built fails in the planner, a power of two beyond the plan at the
// commit.
TEST(DftObjects, LengthRulesAndTheOrderOfTheChecks) {
  int spec = -1, init = -1, work = -1;
  EXPECT_EQ(vyxsDFTGetSize_C_32fc(0, 3, vyxHintDefault, nullptr, &init, &work), vyxStsNullPointer);
  for (const int n : {0, -5, INT_MIN}) {
    EXPECT_EQ(vyxsDFTGetSize_C_32fc(n, 3, vyxHintDefault, &spec, &init, &work), vyxStsBadSize);
    alignas(64) static Vyx8u memory[64];
    EXPECT_EQ(vyxsDFTInit_C_64f(n, 8, vyxHintDefault, memory, nullptr), vyxStsBadSize);
  }
  EXPECT_EQ(vyxsDFTInit_C_32fc(5, 8, vyxHintDefault, nullptr, nullptr), vyxStsNullPointer);
  for (const int flag : {3, INT_MIN, INT_MAX})
    EXPECT_EQ(vyxsDFTGetSize_C_32fc(100, flag, vyxHintDefault, &spec, &init, &work),
              vyxStsBadTransformFlag);
  EXPECT_EQ(vyxsDFTGetSize_C_32fc(134217729, 8, vyxHintDefault, &spec, &init, &work),
            vyxStsBadSize);
  EXPECT_EQ(vyxsDFTGetSize_C_32fc(INT_MAX, 8, vyxHintDefault, &spec, &init, &work), vyxStsBadSize);
  EXPECT_EQ(vyxsDFTGetSize_C_64fc(67108865, 8, vyxHintDefault, &spec, &init, &work), vyxStsBadSize);
  // 2^27 - 1 = 7 x 73 x 262657 passes the length test; the planner refuses it.
  EXPECT_EQ(vyxsDFTGetSize_C_32fc(134217727, 8, vyxHintDefault, &spec, &init, &work),
            vyxStsGeneralFailure);
  EXPECT_EQ(vyxsDFTGetSize_C_32fc(1 << 28, 8, vyxHintDefault, &spec, &init, &work),
            vyxStsGeneralFailure);
  EXPECT_EQ(vyxsDFTGetSize_C_64fc(1 << 26, 8, vyxHintDefault, &spec, &init, &work), vyxStsOk);
  // A C caller may pass any hint; it changes nothing.
  int sizes[3];
  EXPECT_EQ(vyxsDFTGetSize_R_32f(100, 8, static_cast<VyxsAlgHint>(INT_MAX), &sizes[0], &sizes[1],
                                 &sizes[2]),
            vyxStsOk);
  EXPECT_EQ(vyxsDFTGetSize_R_32f(100, 8, vyxHintDefault, &spec, &init, &work), vyxStsOk);
  EXPECT_EQ(sizes[0], spec);
  EXPECT_EQ(sizes[1], init);
  EXPECT_EQ(sizes[2], work);
  // Chirp-z lengths whose plan's own sizes fit in 31 bits, but not with the records before the
  // plan: refused as a larger plan is, not reported as a negative spec size; each beside a
  // length that still fits. 66796617 = 3 x 109 x 359 x 569, 33390309 = 3 x 241 x 46183,
  // 33390305 = 5 x 13 x 513697.
  struct Edge {
    GetSize getSize;
    int refused, fits;
  };
  for (const Edge e : {Edge{vyxsDFTGetSize_C_32fc, 66796617, 66796609},
                       Edge{vyxsDFTGetSize_C_32f, 66796617, 66796609},
                       Edge{vyxsDFTGetSize_R_32f, 66796617, 66796601},
                       Edge{vyxsDFTGetSize_C_64fc, 33390309, 33390305},
                       Edge{vyxsDFTGetSize_C_64f, 33390309, 33390305},
                       Edge{vyxsDFTGetSize_R_64f, 33390305, 33390301}}) {
    EXPECT_EQ(e.getSize(e.refused, 8, vyxHintDefault, &spec, &init, &work), vyxStsGeneralFailure)
        << e.refused;
    EXPECT_EQ(spec, 64);
    EXPECT_EQ(init, 0);
    EXPECT_EQ(work, 0);
    EXPECT_EQ(e.getSize(e.fits, 8, vyxHintDefault, &spec, &init, &work), vyxStsOk) << e.fits;
    EXPECT_GT(spec, 1 << 30);
  }
  // Up to 16 points no buffers.
  EXPECT_EQ(vyxsDFTGetSize_C_64f(16, 8, vyxHintDefault, &spec, &init, &work), vyxStsOk);
  EXPECT_EQ(init, 0);
  EXPECT_EQ(work, 0);
  // A bad flag in Init is found after the object's identifier is written.
  Object bad(vyxsDFTGetSize_C_32fc, vyxsDFTInit_C_32fc, 100, vyxScaleNone);
  EXPECT_EQ(vyxsDFTInit_C_32fc(100, 7, vyxHintDefault, bad.specAt(), bad.init.data()),
            vyxStsBadTransformFlag);
  // A missing init buffer for a length that needs one.
  EXPECT_EQ(vyxsDFTInit_C_32fc(100, 8, vyxHintDefault, bad.specAt(), nullptr), vyxStsNullPointer);
  std::vector<Vyx32fc> x(100), y(100);
  EXPECT_EQ(
      vyxsDFTFwd_CToC_32fc(x.data(), y.data(),
                           reinterpret_cast<const VyxsDFTSpec_C_32fc*>(bad.specAt()), bad.workAt()),
      vyxStsWrongObject);
  // Built again, with a hint outside the enumerators, the object serves.
  EXPECT_EQ(
      vyxsDFTInit_C_32fc(100, 8, static_cast<VyxsAlgHint>(INT_MIN), bad.specAt(), bad.init.data()),
      vyxStsOk);
  EXPECT_EQ(
      vyxsDFTFwd_CToC_32fc(x.data(), y.data(),
                           reinterpret_cast<const VyxsDFTSpec_C_32fc*>(bad.specAt()), bad.workAt()),
      vyxStsOk);
}

// The raw spec memory and its rounded-up address are one object; an FFT object is foreign to a
// DFT compute, and a DFT object to an FFT compute; a power of two gives the FFT's results.
TEST(DftObjects, SpecPointersAndForeignObjects) {
  Object object(vyxsDFTGetSize_C_32fc, vyxsDFTInit_C_32fc, 64, vyxScaleNone);
  ASSERT_EQ(object.status, vyxStsOk);
  const auto x = randomPairs<float>(64);
  std::vector<float> raw(128), rounded(128), fft(128);
  const auto* cx = reinterpret_cast<const Vyx32fc*>(x.data());
  ASSERT_EQ(vyxsDFTFwd_CToC_32fc(cx, reinterpret_cast<Vyx32fc*>(raw.data()),
                                 reinterpret_cast<const VyxsDFTSpec_C_32fc*>(object.specAt()),
                                 object.workAt()),
            vyxStsOk);
  auto* aligned =
      object.specAt() + ((64 - (reinterpret_cast<std::uintptr_t>(object.specAt()) & 63)) & 63);
  ASSERT_EQ(
      vyxsDFTFwd_CToC_32fc(cx, reinterpret_cast<Vyx32fc*>(rounded.data()),
                           reinterpret_cast<const VyxsDFTSpec_C_32fc*>(aligned), object.workAt()),
      vyxStsOk);
  EXPECT_EQ(raw, rounded);
  EXPECT_EQ(
      vyxsFFTFwd_CToC_32fc(cx, reinterpret_cast<Vyx32fc*>(fft.data()),
                           reinterpret_cast<const VyxsFFTSpec_C_32fc*>(aligned), object.workAt()),
      vyxStsWrongObject);
  int specSize, initSize, workSize;
  ASSERT_EQ(vyxsFFTGetSize_C_32fc(6, vyxScaleNone, vyxHintDefault, &specSize, &initSize, &workSize),
            vyxStsOk);
  std::vector<Vyx8u> spec(specSize), work(workSize);
  VyxsFFTSpec_C_32fc* fftSpec = nullptr;
  ASSERT_EQ(vyxsFFTInit_C_32fc(&fftSpec, 6, vyxScaleNone, vyxHintDefault, spec.data(), nullptr),
            vyxStsOk);
  ASSERT_EQ(vyxsFFTFwd_CToC_32fc(cx, reinterpret_cast<Vyx32fc*>(fft.data()), fftSpec, work.data()),
            vyxStsOk);
  EXPECT_EQ(raw, fft);
  EXPECT_EQ(vyxsDFTFwd_CToC_32fc(cx, reinterpret_cast<Vyx32fc*>(fft.data()),
                                 reinterpret_cast<const VyxsDFTSpec_C_32fc*>(fftSpec), work.data()),
            vyxStsWrongObject);
}

}  // namespace
}  // namespace vyx::test

namespace vyx::test {
namespace {

enum class Format { ccs, pack, perm };

// The spectrum X[0..N/2] of real samples in a layout.
template <class T>
std::vector<T> packed(const std::vector<Wide>& x, Format format, long double scale) {
  const std::size_t n = x.size();
  std::vector<long double> out(format == Format::ccs ? 2 * (n / 2 + 1) : n);
  auto re = [&](std::size_t k) { return x[k].real() * scale; };
  auto im = [&](std::size_t k) { return x[k].imag() * scale; };
  const std::size_t pairs = (n - 1) / 2;
  if (format == Format::ccs) {
    for (std::size_t k = 0; k <= n / 2; ++k)
      out[2 * k] = re(k), out[2 * k + 1] = k == 0 || 2 * k == n ? 0 : im(k);
  } else {
    out[0] = re(0);
    const std::size_t first = format == Format::perm && n % 2 == 0 ? 2 : 1;
    for (std::size_t k = 1; k <= pairs; ++k)
      out[first + 2 * (k - 1)] = re(k), out[first + 2 * k - 1] = im(k);
    if (n % 2 == 0) out[format == Format::perm ? 1 : n - 1] = re(n / 2);
  }
  return std::vector<T>(out.begin(), out.end());
}

template <class T, class Spec>
struct RealType {
  GetSize getSize;
  Init init;
  VyxStatus (*forward[3])(const T*, T*, const Spec*, Vyx8u*);
  VyxStatus (*inverse[3])(const T*, T*, const Spec*, Vyx8u*);
};

// The bound of a real transform: that of its complex transform of N or N/2 points, whose first
// stage in double precision, an odd prime p of 17 or more, adds the matrix error of about
// 1.5 p eps.
template <class T>
long double realBound(int n) {
  const int inner = n % 2 == 0 ? n / 2 : n;
  int largest = 1, rest = inner;
  for (int d = 2; d * d <= rest; ++d)
    while (rest % d == 0) largest = d, rest /= d;
  if (rest > 1) largest = std::max(largest, rest);
  const long double eps = std::numeric_limits<T>::epsilon();
  return bound<T>(n) +
         (sizeof(T) == 8 && largest >= 17 && largest < inner ? 1.5L * largest * eps : 0);
}

template <class T, class Spec>
void checkReal(const RealType<T, Spec>& type, int n, int flag) {
  Object object(type.getSize, type.init, n, flag);
  ASSERT_EQ(object.status, vyxStsOk) << n;
  const auto* spec = reinterpret_cast<const Spec*>(object.specAt());
  std::mt19937_64 random(static_cast<unsigned>(n));
  std::uniform_real_distribution<double> value(-1, 1);
  std::vector<T> x(static_cast<std::size_t>(n));
  for (auto& v : x) v = static_cast<T>(value(random));
  std::vector<Wide> wide(x.begin(), x.end());
  const auto spectrum = referenceDft(wide, -1);
  const long double forwardScale = flag == 1   ? 1.0L / n
                                   : flag == 4 ? 1 / std::sqrt((long double)n)
                                               : 1;
  const long double inverseScale = flag == 2   ? 1.0L / n
                                   : flag == 4 ? 1 / std::sqrt((long double)n)
                                               : 1;
  for (const Format format : {Format::ccs, Format::pack, Format::perm}) {
    const int f = static_cast<int>(format);
    const std::size_t elements = format == Format::ccs ? 2 * (n / 2 + 1) : n;
    Fenced<T> y(elements);
    ASSERT_EQ(type.forward[f](x.data(), y.data(), spec, object.workAt()), vyxStsOk);
    const std::vector<T> got(y.data(), y.data() + elements);
    const auto exact = packed<long double>(spectrum, format, forwardScale);
    EXPECT_LE(relativeError(std::span<const T>(got), std::span<const long double>(exact)),
              realBound<T>(n))
        << n << " forward format " << f;
    std::vector<T> inPlace(elements);
    std::copy(x.begin(), x.end(), inPlace.begin());
    type.forward[f](inPlace.data(), inPlace.data(), spec, object.workAt());
    EXPECT_EQ(inPlace, got) << n << " in place, format " << f;
    // The inverse of the exact spectrum.
    Fenced<T> back(static_cast<std::size_t>(n));
    const auto input = packed<T>(spectrum, format, 1);
    ASSERT_EQ(type.inverse[f](input.data(), back.data(), spec, object.workAt()), vyxStsOk);
    std::vector<long double> signal(x.begin(), x.end());
    for (auto& v : signal) v *= n * inverseScale;
    const std::vector<T> result(back.data(), back.data() + n);
    EXPECT_LE(relativeError(std::span<const T>(result), std::span<const long double>(signal)),
              realBound<T>(n))
        << n << " inverse format " << f;
    std::vector<T> again = input;
    type.inverse[f](again.data(), again.data(), spec, object.workAt());
    EXPECT_TRUE(std::equal(result.begin(), result.end(), again.begin()))
        << n << " in place inverse";
  }
}

TEST(DftObjects, RealTypesMatchTheDefinition) {
  const RealType<float, VyxsDFTSpec_R_32f> single{
      vyxsDFTGetSize_R_32f,
      vyxsDFTInit_R_32f,
      {vyxsDFTFwd_RToCCS_32f, vyxsDFTFwd_RToPack_32f, vyxsDFTFwd_RToPerm_32f},
      {vyxsDFTInv_CCSToR_32f, vyxsDFTInv_PackToR_32f, vyxsDFTInv_PermToR_32f}};
  const RealType<double, VyxsDFTSpec_R_64f> twice{
      vyxsDFTGetSize_R_64f,
      vyxsDFTInit_R_64f,
      {vyxsDFTFwd_RToCCS_64f, vyxsDFTFwd_RToPack_64f, vyxsDFTFwd_RToPerm_64f},
      {vyxsDFTInv_CCSToR_64f, vyxsDFTInv_PackToR_64f, vyxsDFTInv_PermToR_64f}};
  for (int n = 1; n <= 300; ++n) {
    checkReal(single, n, n % 4 == 0 ? 4 : 8);
    checkReal(twice, n, n % 4 == 1 ? 1 : 2);
  }
  for (const int n : {1000, 1009, 2001, 2187, 4098}) {
    checkReal(single, n, 8);
    checkReal(twice, n, 8);
  }
}

}  // namespace
}  // namespace vyx::test
