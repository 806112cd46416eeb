// The exported DFT objects: the length rules and the order of the checks, the raw or rounded
// spec pointer, foreign objects, and transforms of the complex types against the long double
// definition in memory of exactly the reported sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <random>
#include <vector>

#include "fft_reference.h"
#include "support/compare.h"
#include "support/digest.h"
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

// ---- The bits of the transforms ----
//
// A DFT's bits follow from its plan: the factorisation, the butterfly formulas, the twiddle
// values and the order of the products; layout, loop order and vector width change none of
// them. Every type, direction, scaling and format, out of place, at lengths that reach every
// method (codelets, direct sums, chirp-z, mixed-radix stages swept whole and depth first, the
// generic odd radices, the real odd stages), folds into one 64-bit FNV-1a digest per type and
// length, recorded from the transforms as they stood before their kernels were reworked for
// speed.

// One type: its size query, Init and computes over (source, destination) of its own layout:
// interleaved pairs, split parts one after the other, real samples or a packed spectrum.
template <class T>
using Run = VyxStatus (*)(const T*, T*, int, const Vyx8u*, Vyx8u*);

template <auto kRun, class C, class Spec, class T>
VyxStatus pairsVia(const T* src, T* dst, int, const Vyx8u* spec, Vyx8u* work) {
  return kRun(reinterpret_cast<const C*>(src), reinterpret_cast<C*>(dst),
              reinterpret_cast<const Spec*>(spec), work);
}
template <auto kRun, class Spec, class T>
VyxStatus splitVia(const T* src, T* dst, int n, const Vyx8u* spec, Vyx8u* work) {
  return kRun(src, src + n, dst, dst + n, reinterpret_cast<const Spec*>(spec), work);
}
template <auto kRun, class Spec, class T>
VyxStatus realVia(const T* src, T* dst, int, const Vyx8u* spec, Vyx8u* work) {
  return kRun(src, dst, reinterpret_cast<const Spec*>(spec), work);
}

template <class T>
struct DigestType {
  const char* name;
  bool real;
  GetSize getSize;
  Init init;
  Run<T> run[2][3];  // [forward, inverse][CCS, Pack, Perm; the complex types the first alone]
};

template <class T>
std::vector<DigestType<T>> digestTypes();
template <>
std::vector<DigestType<float>> digestTypes() {
  using C = Vyx32fc;
  using CS = VyxsDFTSpec_C_32fc;
  using SS = VyxsDFTSpec_C_32f;
  using RS = VyxsDFTSpec_R_32f;
  return {
      {"C_32fc",
       false,
       vyxsDFTGetSize_C_32fc,
       vyxsDFTInit_C_32fc,
       {{pairsVia<vyxsDFTFwd_CToC_32fc, C, CS, float>},
        {pairsVia<vyxsDFTInv_CToC_32fc, C, CS, float>}}},
      {"C_32f",
       false,
       vyxsDFTGetSize_C_32f,
       vyxsDFTInit_C_32f,
       {{splitVia<vyxsDFTFwd_CToC_32f, SS, float>}, {splitVia<vyxsDFTInv_CToC_32f, SS, float>}}},
      {"R_32f",
       true,
       vyxsDFTGetSize_R_32f,
       vyxsDFTInit_R_32f,
       {{realVia<vyxsDFTFwd_RToCCS_32f, RS, float>, realVia<vyxsDFTFwd_RToPack_32f, RS, float>,
         realVia<vyxsDFTFwd_RToPerm_32f, RS, float>},
        {realVia<vyxsDFTInv_CCSToR_32f, RS, float>, realVia<vyxsDFTInv_PackToR_32f, RS, float>,
         realVia<vyxsDFTInv_PermToR_32f, RS, float>}}}};
}
template <>
std::vector<DigestType<double>> digestTypes() {
  using C = Vyx64fc;
  using CS = VyxsDFTSpec_C_64fc;
  using SS = VyxsDFTSpec_C_64f;
  using RS = VyxsDFTSpec_R_64f;
  return {
      {"C_64fc",
       false,
       vyxsDFTGetSize_C_64fc,
       vyxsDFTInit_C_64fc,
       {{pairsVia<vyxsDFTFwd_CToC_64fc, C, CS, double>},
        {pairsVia<vyxsDFTInv_CToC_64fc, C, CS, double>}}},
      {"C_64f",
       false,
       vyxsDFTGetSize_C_64f,
       vyxsDFTInit_C_64f,
       {{splitVia<vyxsDFTFwd_CToC_64f, SS, double>}, {splitVia<vyxsDFTInv_CToC_64f, SS, double>}}},
      {"R_64f",
       true,
       vyxsDFTGetSize_R_64f,
       vyxsDFTInit_R_64f,
       {{realVia<vyxsDFTFwd_RToCCS_64f, RS, double>, realVia<vyxsDFTFwd_RToPack_64f, RS, double>,
         realVia<vyxsDFTFwd_RToPerm_64f, RS, double>},
        {realVia<vyxsDFTInv_CCSToR_64f, RS, double>, realVia<vyxsDFTInv_PackToR_64f, RS, double>,
         realVia<vyxsDFTInv_PermToR_64f, RS, double>}}}};
}

// Codelets (5, 12, 16), direct sums (17, 47), chirp-z (101, 1009), two stages with the generic
// radices 15, 17, 29 and 41 (75, 85, 174, 255, 656), longer presets and factorisations swept
// whole (20 to 4116) and depth first past the sweep limits (10000 to 196608, whose first stage
// has more blocks than the inverted table holds; in split double, 76874's first stage is one
// block at a stride); the odd lengths reach the real odd stages, the even ones the real
// transforms' half lengths. Last, the short plans whose first stage holds few sub-transforms:
// split 48 is a 16-point first stage under one radix-3 record, 72, 96 and 144 an 8- or
// 16-point one under two records.
constexpr int kDigestLengths[] = {
    5,     9,     12,    15,    16,     17,   20,   45,   47,   60,   75,   81,    85,    101,
    105,   174,   255,   360,   656,    1000, 1001, 1009, 1536, 2187, 4116, 10000, 12288, 15625,
    19683, 44100, 48000, 76874, 196608, 24,   40,   48,   72,   80,   96,   144};
constexpr int kDigestFlags[] = {vyxScaleNone, vyxScaleFwdByN, vyxScaleInvByN, vyxScaleBySqrtN};

template <class T>
std::uint64_t outputDigest(const DigestType<T>& type, int n) {
  std::uint64_t digest = kDigestStart;
  for (const int flag : kDigestFlags) {
    const Object object(type.getSize, type.init, n, flag);
    EXPECT_EQ(object.status, vyxStsOk) << type.name << " " << n;
    for (const int d : {0, 1})
      for (int f = 0; f < (type.real ? 3 : 1); ++f) {
        // Real: N samples forward; inverse a packed spectrum, CCS N/2 + 1 pairs of which the
        // imaginary parts of bin 0 and of an even N's last bin go unread.
        const std::size_t ccs = 2 * (static_cast<std::size_t>(n) / 2 + 1);
        const std::size_t points = static_cast<std::size_t>(n);
        const std::size_t in = !type.real ? 2 * points : d == 1 && f == 0 ? ccs : points;
        const std::size_t out = !type.real ? 2 * points : d == 0 && f == 0 ? ccs : points;
        const auto seed = static_cast<std::uint64_t>(100 * n + 10 * flag + 2 * f + d);
        const std::vector<T> x = digestInput<T>(in, seed);
        std::vector<T> y(out);
        EXPECT_EQ(type.run[d][f](x.data(), y.data(), n, object.specAt(), object.workAt()), vyxStsOk)
            << type.name << " " << n;
        foldDigest(digest, y.data(), y.size() * sizeof(T));
      }
  }
  return digest;
}

// [single, double][C, split, R][length]
constexpr std::uint64_t kOutputDigests[2][3][std::size(kDigestLengths)] = {
    {
        {0x24f3d25954762b83, 0xbdd042485a2b0b15, 0x10706588febf631b, 0x5fa9fed3ea6e3243,
         0x7b67b43c573a1d79, 0x85911c8c007f5243, 0xcf032cba65d8c5de, 0x50c387ae7ac22b12,
         0xb3e2e7629ae2d128, 0xcb0e1df358cf7958, 0x8a0ea94e862da3dd, 0x460e22c3503c7c6f,
         0x981f97f9ec587e65, 0x3866dbb2797ff810, 0xd50120d695ad6798, 0x951b57cc63112f42,
         0xabc96f547ddf76b2, 0xf8899d0762afa60f, 0xa3761a563937c8ed, 0x8442de726ed04448,
         0x42f5e8c83f2a0ac0, 0xe6d6155fa47face8, 0xb96870b7bb224832, 0x68554e0621fd2e92,
         0x0f847fa3003e4c20, 0xcfbe5fee858af543, 0x1aac58a98d8f3472, 0xe0cfb7a279ae6467,
         0xda0a261869e34bbb, 0xd95098f0f3b23389, 0x8f304d30421c8e51, 0x428da0708bacde78,
         0xb55c5693af1f9132, 0x03efb2f4caf13b47, 0x18ccb8f04676a7d6, 0x8b30528953ebbdc4,
         0xcb823d587d892a8e, 0x71b40a0faa1fdd7e, 0x20da58f8a5cfe647, 0x10f3dc2d1be40754},  // C_32fc
        {0xa5be522cd13cb1d3, 0x6656787dc5aa2e66, 0x3621346a08a0040c, 0x868e0e357b91fe52,
         0xb764b95f3a2ffc8c, 0x71ed36136031cbef, 0x1ec00b0676587ab1, 0xbe997f75baf46335,
         0xe330f8cb199aaae0, 0x8d98b86f61f237ad, 0x4b28f88498d42fb5, 0x3735a697386d7e25,
         0xd4a683033bdf4584, 0xfa277e15d25f7ce6, 0x3f2f403fec325ff5, 0x7e95878327dcc29e,
         0x402b52ca89b2d6d3, 0xcf80a4758e07d506, 0x9c82ebd4de13fa92, 0xc951d3e83345e732,
         0x2b5a6e72df9f45e6, 0xef00cffcfe91f0c4, 0xd4278185c4aea064, 0xd15d5f68821765b7,
         0xe57a121ba84d562e, 0x35dc9ae3dd8880a5, 0x1509b7542faaef65, 0xca2eaa57a8cddeb7,
         0xd5efb490d37d9099, 0x1da60d6e9e0a2212, 0x79f56e3cd898b7f1, 0x6544abf5649d0735,
         0x85dd1dfb7b0d33ea, 0x2d47714a0e479e7e, 0xb18425af11097667, 0xa072b9f38429956c,
         0x86a5d70900fea1d0, 0xd995028f49802849, 0x78d2ac7645ee8236, 0x0f4c7a180e75b619},  // C_32f
        {0x98765eb61a51c0a5, 0x654af0c8a5715ca2, 0xa43809067c0f6202, 0x857142a043349ab9,
         0x803df4ae7c453133, 0xb30bc51eff7627ca, 0x7fd05771b5cbfac4, 0x3a849270ab6ce366,
         0xb84e05f9d104793e, 0xad83f4b5dad6414b, 0x4c4369bc22959627, 0x3f8f6690ef983aa5,
         0x3933176070b20aff, 0x037e63db1e92e303, 0x8564dad1e60e011f, 0x3b4b75bbf9010427,
         0x13c2eb1e3aca04dd, 0x83225d7378f19a91, 0x7c28eaae64e3d2ba, 0x27316cc7e22528ec,
         0x7866b865a32c356b, 0x16f446fdab91fdb8, 0xacdebc2db831715d, 0xbf1a4ada60b53eb3,
         0xb36873147f26f124, 0x47f1146cac7777f2, 0xd1448ea5a78685f7, 0x7ee6ebfa955b773a,
         0x7d20e57826ef4a80, 0x19b53dcaf5993d7f, 0x1c9818b67f99d691, 0xd2e14c415c417536,
         0x8e65d72a5581491b, 0x7400fe5ea02ecdf4, 0x35af2419731129b8, 0x65a986707a9506e2,
         0x3ba5fc50c3723cb5, 0xde0b8b4ab3cf87ac, 0xb65f2da476401ca9, 0xbd383224a0a2b026},  // R_32f
    },
    {
        {0xef0fcf1ef38b2f09, 0xc0441abfba271d0e, 0x03b1eebd6dd5a39d, 0x2e22b83ae2714ad1,
         0x4f1e3dd35319c367, 0x5bf9db16c45ada70, 0xc11adfead0aa0c5d, 0xbfb228e836883b60,
         0xf0d7b48ef12df32e, 0xf3cdb8a503f434a8, 0xc0b5535ada0cbdb3, 0x0c1954fe3b8faadc,
         0x93c631b6e3ec92f6, 0x020678b87e752400, 0xabdb7a7dda72b411, 0xd7c46709506478a1,
         0x9a8609bccb14381a, 0xbae6e4a878858b7f, 0x08ca7708e3e19e9a, 0xdd7644a236968e81,
         0x81b03d774e0addfd, 0x1bef842e2fd4248e, 0xdc90a2f4bc6c3ed8, 0x1f22c9f80123e3d9,
         0x41534c376cd4aeb2, 0xfbe4c090ce6a646f, 0x2f9298868cfef401, 0xd3889474a4321b07,
         0x9e9000c1042cc278, 0x27083bccf78cdc13, 0xef9726222f2343d0, 0xe1ada48b47850913,
         0xd479cd12b71567f6, 0xbaa47bb0636839f0, 0xb24fa261ae0f3add, 0xd7c7924127147bea,
         0xbbdffbfdd96f3888, 0x301e8910f614e32a, 0x9b8bbb8dab34f968, 0x964372cbdbf39e0a},  // C_64fc
        {0x809814284ba48df7, 0x2a7bc4a3a05d27ce, 0x94a9fda8ad44629b, 0x7d031d3ef1ce8416,
         0x8f916a1880c51e19, 0xa1b63f5d1aa0938b, 0x8892d133a5a9c721, 0xbb7c15a03b2db4d5,
         0xbd6e7e5b1744003a, 0x6432065c08391ed2, 0x5c170c33cdf359f0, 0x29e7e711fb80b90b,
         0x0f2f4c5118d94141, 0x20fbef6b833b7bd4, 0x94971d6e63a00ded, 0x1791fa8686d39a7c,
         0xce3b065c7f068045, 0x61c9e5aa12e2c69f, 0x7e45b9f379b69657, 0x0a26aa5a135772e2,
         0x55752797367476e7, 0xf20e167aca615136, 0x521e91140efa587b, 0x0968d759b10133ef,
         0x36ff71301749ffd0, 0xb37e8a43158cc833, 0x82a3eed5ad4ae721, 0xc5b83cb29a6c4bbb,
         0x95aa6296d2b3d804, 0x3d5c0620f8f74dd0, 0xfa3ecf369e72c4c0, 0x9d764d267861dd5a,
         0x27fd3ed9a364d75b, 0xdfd3f8ff3cbbcf0a, 0x2c9f3db941a0fb8b, 0xdae1a94412981c01,
         0x5d015b0dd5e50c27, 0x5c8edde982552922, 0x7dbc28da86682c2c, 0x110723b630c9aa7b},  // C_64f
        {0x68a05a6408b5f8d6, 0x379d7e64fae3560a, 0xa631ee27692a9ffe, 0xd43f3d7cf54e2f33,
         0xf0b5fcdf35d056a6, 0x7e536d7cc7619182, 0x30dbfe7c45a5ca22, 0xbf01d897143b0682,
         0x1899b61cc44e918a, 0x7599391b99d9fb04, 0x6bdf3f17a1532aa2, 0x9f470c3a55d41401,
         0x68b39b31b7fd7763, 0x907e41e119227d22, 0x4791c5cc36e87623, 0x5148b1621a2b97af,
         0x94d3455a6056c19c, 0x99b4d5835154a7e3, 0x262d49bc2ed8ab11, 0x1ce1979f1fd0664b,
         0x50490419af13d3fd, 0x71803b25a5c1dcf3, 0xb644b98bcfb296e2, 0xd812a5952f22a216,
         0xb76b98a0ba59d653, 0x2c6df6d6ad876315, 0xfa5868f8dd231a43, 0x1341c82ab6705828,
         0xa68c1e8d50eb40c4, 0x5daaf172333b1aa9, 0xd2e85c84c2314b25, 0x6ef99fcfcf9d7bc0,
         0x9bd242fdbd67798c, 0x1868d99783b48410, 0xae25a30f7a5cf310, 0x8911b6a1f6880e75,
         0xfad03f2e3f05d96f, 0xf0068985e453d73c, 0x834c5667eaebea73, 0x74d9975b314679d4},  // R_64f
    },
};

std::uint64_t expectedDigest(bool isDouble, std::size_t type, std::size_t i) {
  return kOutputDigests[isDouble][type][i];
}

template <class T>
class DftBits : public ::testing::Test {};
using DigestPrecisions = ::testing::Types<float, double>;
TYPED_TEST_SUITE(DftBits, DigestPrecisions);

TYPED_TEST(DftBits, OutputsKeepTheirBits) {
  using T = TypeParam;
  const std::vector<DigestType<T>> all = digestTypes<T>();
  for (std::size_t t = 0; t < all.size(); ++t)
    for (std::size_t i = 0; i < std::size(kDigestLengths); ++i) {
      const std::uint64_t digest = outputDigest(all[t], kDigestLengths[i]);
      EXPECT_EQ(digest, expectedDigest(sizeof(T) == 8, t, i))
          << all[t].name << " " << kDigestLengths[i] << std::hex << ": 0x" << digest;
    }
}

// The even real lengths whose half transform runs as two stages in registers, one of each shape
// of first stage and radix that the lengths above leave out: [single, double].
struct TwoPrecisionDigest {
  int length;
  std::uint64_t digest[2];
};
constexpr TwoPrecisionDigest kTwoStageRealDigests[] = {
    {36, {0xce170d93d5b06e37, 0xfb9552e046dbe2d9}},
    {40, {0x35af2419731129b8, 0xae25a30f7a5cf310}},
    {48, {0x65a986707a9506e2, 0x8911b6a1f6880e75}},
    {56, {0x99bb934f6be8092a, 0x1dc04ba3147a544f}},
    {84, {0x463d9500f9a66571, 0x94f65d9fcbfabd8a}},
    {96, {0xb65f2da476401ca9, 0x834c5667eaebea73}},
    {100, {0x3b58ece417f5bafa, 0xb2bae8fcfc685401}},
    {120, {0x4310ca91fc6e4c25, 0xdf9df64bcbdd2dff}},
};

// Each row's digest of the outputs of the digest type `type` at the row's length, in T's
// precision.
template <class T, std::size_t kRows>
void expectDigests(std::size_t type, const TwoPrecisionDigest (&rows)[kRows]) {
  const DigestType<T> kind = digestTypes<T>()[type];
  for (const TwoPrecisionDigest& row : rows) {
    const std::uint64_t digest = outputDigest(kind, row.length);
    EXPECT_EQ(digest, row.digest[sizeof(T) == 8])
        << kind.name << " " << row.length << std::hex << ": 0x" << digest;
  }
}

TYPED_TEST(DftBits, TwoStageRealLengthsKeepTheirBits) {
  expectDigests<TypeParam>(2, kTwoStageRealDigests);
}

// The split single-precision lengths whose stages the lengths above leave out: 3^k 7, whose
// first stage of 7 points lies under a pass of radix 3 (over 27 and 81 blocks swept whole, 729
// under depth-first passes), and 120, whose first stage of 8 points lies under passes of radix 3
// and 5; the other precisions and layouts of these lengths meet no stage that the lengths above
// leave out.
struct LengthDigest {
  int length;
  std::uint64_t digest;
};
constexpr LengthDigest kSplitSingleDigests[] = {{567, 0x41d2f85646b3255f},
                                                {1701, 0x6663f71b03b0c28a},
                                                {15309, 0x75c418589c2abcfc},
                                                {120, 0xbe36c0908e3748aa}};

TEST(DftBitsSplit, SingleLengthsKeepTheirBits) {
  const DigestType<float> split = digestTypes<float>()[1];
  for (const LengthDigest& row : kSplitSingleDigests) {
    const std::uint64_t digest = outputDigest(split, row.length);
    EXPECT_EQ(digest, row.digest) << split.name << " " << row.length << std::hex << ": 0x"
                                  << digest;
  }
}

// The split plans short enough to run in registers, where the lengths above leave out a shape:
// of two records, one of each first-stage length that they lack (27, 50, 54, 99), 120 (whose
// double precision form keeps the stage kernels apart), seven points under radix 7 (147) and
// the longest (200), whose lanes come from the most vectors; of one record, first stages of 11
// and 13 points (33, 169) and the longest, 16 under 13 (208): [single, double].
constexpr TwoPrecisionDigest kShortSplitDigests[] = {
    {27, {0x42ca80af2ed1a001, 0x7473df87366cbba5}},
    {50, {0x8822bdfc2e38d188, 0x4800915de526049a}},
    {54, {0xc8dac836c33fe59d, 0xb7969bc24ebb90e8}},
    {99, {0x60cb99e7337f3cbe, 0xc44640dcf22fae67}},
    {120, {0xbe36c0908e3748aa, 0x7237e963a8e96344}},
    {147, {0x1940636bbc601565, 0x8a249c236df5713f}},
    {200, {0x0735bc81c8b68aa1, 0xf62cb414f9b0220b}},
    {33, {0x0f87eafa58da8cf0, 0x251f40519191c80e}},
    {169, {0xf200ac8376b1357e, 0xfecc19acb32f81ab}},
    {208, {0xd417dd159b5b9138, 0x1e4d25bc41c2c45d}},
};

TYPED_TEST(DftBits, ShortSplitLengthsKeepTheirBits) {
  expectDigests<TypeParam>(1, kShortSplitDigests);
}

}  // namespace
}  // namespace vyx::test
