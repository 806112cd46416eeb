// The exported FFT objects: sizes, statuses and their order, and transforms of every type,
// direction, scaling and packed format against a long double reference, in memory of exactly
// the reported sizes with no slack behind it.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <complex>
#include <cstring>
#include <limits>
#include <numbers>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "fft_reference.h"
#include "support/compare.h"
#include "support/digest.h"
#include "support/fenced.h"
#include "support/inputs.h"
#include "vyxs/transform.h"

namespace vyx::test {
namespace {

enum class Layout { interleaved, split, real };
enum class Format { ccs, pack, perm };
constexpr int kFlags[] = {vyxScaleFwdByN, vyxScaleInvByN, vyxScaleBySqrtN, vyxScaleNone};

using GetSize = VyxStatus (*)(int, int, VyxsAlgHint, int*, int*, int*);
using Init = VyxStatus (*)(void**, int, int, VyxsAlgHint, Vyx8u*, Vyx8u*);
template <class T>
using Pair = VyxStatus (*)(const T*, T*, const void*, Vyx8u*);
template <class T>
using PairInPlace = VyxStatus (*)(T*, const void*, Vyx8u*);
template <class T>
using Split = VyxStatus (*)(const T*, const T*, T*, T*, const void*, Vyx8u*);
template <class T>
using SplitInPlace = VyxStatus (*)(T*, T*, const void*, Vyx8u*);

// One type's exports, with the object pointers taken as void.
template <class T>
struct Type {
  const char* name;
  Layout layout;
  GetSize getSize;
  Init init;
  int codeletMaxOrder;      // the highest order that accepts a null work buffer
  Pair<T> pair[3][2] = {};  // [format][inverse]; complex interleaved in [0]
  PairInPlace<T> pairInPlace[3][2] = {};
  Split<T> split[2] = {};
  SplitInPlace<T> splitInPlace[2] = {};
};

// The exports behind the generic signatures above: each adapter casts the data and the object
// to the export's own types, so every call goes through the function's real type.
template <class E, class S, class T>
VyxStatus callWith(VyxStatus (*f)(const E*, E*, const S*, Vyx8u*), const T* s, T* d, const void* o,
                   Vyx8u* b) {
  return f(reinterpret_cast<const E*>(s), reinterpret_cast<E*>(d), static_cast<const S*>(o), b);
}
template <class E, class S, class T>
VyxStatus callWith(VyxStatus (*f)(E*, const S*, Vyx8u*), T* d, const void* o, Vyx8u* b) {
  return f(reinterpret_cast<E*>(d), static_cast<const S*>(o), b);
}
template <class S, class T>
VyxStatus callWith(VyxStatus (*f)(const T*, const T*, T*, T*, const S*, Vyx8u*), const T* a,
                   const T* b, T* c, T* d, const void* o, Vyx8u* w) {
  return f(a, b, c, d, static_cast<const S*>(o), w);
}
template <class S, class T>
VyxStatus callWith(VyxStatus (*f)(T*, T*, const S*, Vyx8u*), T* a, T* b, const void* o, Vyx8u* w) {
  return f(a, b, static_cast<const S*>(o), w);
}
template <class S>
VyxStatus callWith(VyxStatus (*f)(S**, int, int, VyxsAlgHint, Vyx8u*, Vyx8u*), void** o, int order,
                   int flag, VyxsAlgHint h, Vyx8u* spec, Vyx8u* init) {
  return f(reinterpret_cast<S**>(o), order, flag, h, spec, init);
}
template <class T, auto F>
VyxStatus pairCall(const T* s, T* d, const void* o, Vyx8u* b) {
  return callWith(F, s, d, o, b);
}
template <class T, auto F>
VyxStatus pairInPlaceCall(T* d, const void* o, Vyx8u* b) {
  return callWith(F, d, o, b);
}
template <class T, auto F>
VyxStatus splitCall(const T* a, const T* b, T* c, T* d, const void* o, Vyx8u* w) {
  return callWith(F, a, b, c, d, o, w);
}
template <class T, auto F>
VyxStatus splitInPlaceCall(T* a, T* b, const void* o, Vyx8u* w) {
  return callWith(F, a, b, o, w);
}
template <auto F>
VyxStatus initCall(void** o, int order, int flag, VyxsAlgHint h, Vyx8u* spec, Vyx8u* init) {
  return callWith(F, o, order, flag, h, spec, init);
}

template <class T>
std::vector<Type<T>> types();
template <>
std::vector<Type<float>> types() {
  using T = float;
  Type<T> c{"C_32fc", Layout::interleaved, vyxsFFTGetSize_C_32fc, initCall<vyxsFFTInit_C_32fc>, 7};
  c.pair[0][0] = pairCall<T, vyxsFFTFwd_CToC_32fc>;
  c.pair[0][1] = pairCall<T, vyxsFFTInv_CToC_32fc>;
  c.pairInPlace[0][0] = pairInPlaceCall<T, vyxsFFTFwd_CToC_32fc_I>;
  c.pairInPlace[0][1] = pairInPlaceCall<T, vyxsFFTInv_CToC_32fc_I>;
  Type<T> s{"C_32f", Layout::split, vyxsFFTGetSize_C_32f, initCall<vyxsFFTInit_C_32f>, 7};
  s.split[0] = splitCall<T, vyxsFFTFwd_CToC_32f>;
  s.split[1] = splitCall<T, vyxsFFTInv_CToC_32f>;
  s.splitInPlace[0] = splitInPlaceCall<T, vyxsFFTFwd_CToC_32f_I>;
  s.splitInPlace[1] = splitInPlaceCall<T, vyxsFFTInv_CToC_32f_I>;
  Type<T> r{"R_32f", Layout::real, vyxsFFTGetSize_R_32f, initCall<vyxsFFTInit_R_32f>, 8};
  r.pair[0][0] = pairCall<T, vyxsFFTFwd_RToCCS_32f>;
  r.pair[0][1] = pairCall<T, vyxsFFTInv_CCSToR_32f>;
  r.pair[1][0] = pairCall<T, vyxsFFTFwd_RToPack_32f>;
  r.pair[1][1] = pairCall<T, vyxsFFTInv_PackToR_32f>;
  r.pair[2][0] = pairCall<T, vyxsFFTFwd_RToPerm_32f>;
  r.pair[2][1] = pairCall<T, vyxsFFTInv_PermToR_32f>;
  r.pairInPlace[0][0] = pairInPlaceCall<T, vyxsFFTFwd_RToCCS_32f_I>;
  r.pairInPlace[0][1] = pairInPlaceCall<T, vyxsFFTInv_CCSToR_32f_I>;
  r.pairInPlace[1][0] = pairInPlaceCall<T, vyxsFFTFwd_RToPack_32f_I>;
  r.pairInPlace[1][1] = pairInPlaceCall<T, vyxsFFTInv_PackToR_32f_I>;
  r.pairInPlace[2][0] = pairInPlaceCall<T, vyxsFFTFwd_RToPerm_32f_I>;
  r.pairInPlace[2][1] = pairInPlaceCall<T, vyxsFFTInv_PermToR_32f_I>;
  return {c, s, r};
}
template <>
std::vector<Type<double>> types() {
  using T = double;
  Type<T> c{"C_64fc", Layout::interleaved, vyxsFFTGetSize_C_64fc, initCall<vyxsFFTInit_C_64fc>, 6};
  c.pair[0][0] = pairCall<T, vyxsFFTFwd_CToC_64fc>;
  c.pair[0][1] = pairCall<T, vyxsFFTInv_CToC_64fc>;
  c.pairInPlace[0][0] = pairInPlaceCall<T, vyxsFFTFwd_CToC_64fc_I>;
  c.pairInPlace[0][1] = pairInPlaceCall<T, vyxsFFTInv_CToC_64fc_I>;
  Type<T> s{"C_64f", Layout::split, vyxsFFTGetSize_C_64f, initCall<vyxsFFTInit_C_64f>, 6};
  s.split[0] = splitCall<T, vyxsFFTFwd_CToC_64f>;
  s.split[1] = splitCall<T, vyxsFFTInv_CToC_64f>;
  s.splitInPlace[0] = splitInPlaceCall<T, vyxsFFTFwd_CToC_64f_I>;
  s.splitInPlace[1] = splitInPlaceCall<T, vyxsFFTInv_CToC_64f_I>;
  Type<T> r{"R_64f", Layout::real, vyxsFFTGetSize_R_64f, initCall<vyxsFFTInit_R_64f>, 7};
  r.pair[0][0] = pairCall<T, vyxsFFTFwd_RToCCS_64f>;
  r.pair[0][1] = pairCall<T, vyxsFFTInv_CCSToR_64f>;
  r.pair[1][0] = pairCall<T, vyxsFFTFwd_RToPack_64f>;
  r.pair[1][1] = pairCall<T, vyxsFFTInv_PackToR_64f>;
  r.pair[2][0] = pairCall<T, vyxsFFTFwd_RToPerm_64f>;
  r.pair[2][1] = pairCall<T, vyxsFFTInv_PermToR_64f>;
  r.pairInPlace[0][0] = pairInPlaceCall<T, vyxsFFTFwd_RToCCS_64f_I>;
  r.pairInPlace[0][1] = pairInPlaceCall<T, vyxsFFTInv_CCSToR_64f_I>;
  r.pairInPlace[1][0] = pairInPlaceCall<T, vyxsFFTFwd_RToPack_64f_I>;
  r.pairInPlace[1][1] = pairInPlaceCall<T, vyxsFFTInv_PackToR_64f_I>;
  r.pairInPlace[2][0] = pairInPlaceCall<T, vyxsFFTFwd_RToPerm_64f_I>;
  r.pairInPlace[2][1] = pairInPlaceCall<T, vyxsFFTInv_PermToR_64f_I>;
  return {c, s, r};
}

struct Sizes {
  int spec = -1, init = -1, work = -1;
};

// An object built in fenced memory of exactly the reported sizes; the fence sits right after
// (or right before) each buffer, so the buffers start at whatever alignment their size gives.
struct Object {
  Sizes sizes;
  FencedBytes spec, init, work;
  void* object = nullptr;
  VyxStatus status;

  template <class T>
  Object(const Type<T>& type, int order, int flag, Fence fence = Fence::After)
      : sizes(query(type, order, flag)),
        spec(static_cast<std::size_t>(sizes.spec), fence),
        init(static_cast<std::size_t>(sizes.init), fence),
        work(static_cast<std::size_t>(sizes.work), fence) {
    status = type.init(&object, order, flag, vyxHintDefault, spec.data(),
                       sizes.init > 0 ? init.data() : nullptr);
  }
  Vyx8u* buffer() const { return sizes.work > 0 ? work.data() : nullptr; }

  template <class T>
  static Sizes query(const Type<T>& type, int order, int flag) {
    Sizes s;
    EXPECT_EQ(type.getSize(order, flag, vyxHintDefault, &s.spec, &s.init, &s.work), vyxStsOk);
    return s;
  }
};

template <class T>
long double wide(T x) {
  return static_cast<long double>(x);
}

long double scaleOf(int flag, bool inverse, std::int64_t n) {
  if (flag == vyxScaleBySqrtN) return 1 / std::sqrt(static_cast<long double>(n));
  if ((flag == vyxScaleFwdByN && !inverse) || (flag == vyxScaleInvByN && inverse))
    return 1 / static_cast<long double>(n);
  return 1;
}

template <class T>
long double bound(int order) {
  return 2 * static_cast<long double>(std::numeric_limits<T>::epsilon()) *
         std::sqrt(static_cast<long double>(std::max(order, 4)));
}

// Packs bins 0 to N/2 of a full spectrum (Re, Im pairs) into a layout.
template <class R>
std::vector<R> pack(Format format, const std::vector<R>& pairs, std::int64_t n) {
  std::vector<R> out(static_cast<std::size_t>(format == Format::ccs ? 2 * (n / 2 + 1) : n));
  out[0] = pairs[0];
  if (n == 1) return out;
  const R nyquist = pairs[static_cast<std::size_t>(n)];
  for (std::int64_t k = 1; k < n / 2; ++k) {
    const std::int64_t at = format == Format::pack ? 2 * k - 1 : 2 * k;
    out[at] = pairs[2 * k];
    out[at + 1] = pairs[2 * k + 1];
  }
  if (format == Format::perm) out[1] = nyquist;
  if (format == Format::pack) out[n - 1] = nyquist;
  if (format == Format::ccs) out[n] = nyquist;
  return out;
}

// The reference of one call: out of place and in place, with the same bits, and the source
// untouched. Complex data go through as 2N reals, split data as two arrays of N.
template <class T>
void checkTransform(const Type<T>& type, int order, int flag, bool inverse, Format format) {
  const std::int64_t n = std::int64_t{1} << order;
  const Object o(type, order, flag);
  ASSERT_EQ(o.status, vyxStsOk);
  std::vector<T> input;
  std::vector<long double> want;
  const long double scale = scaleOf(flag, inverse, n);
  const unsigned seed = static_cast<unsigned>(order * 131 + flag * 7 + inverse);
  if (type.layout != Layout::real) {
    input = uniformValues<T>(2 * n, seed);
    std::vector<Wide> x(static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i) x[i] = Wide(wide(input[2 * i]), wide(input[2 * i + 1]));
    const std::vector<Wide> y = referenceTransform(x, inverse ? +1 : -1);
    for (const Wide& v : y) {
      want.push_back(v.real() * scale);
      want.push_back(v.imag() * scale);
    }
  } else {
    // Forward: random samples. Inverse: the exact spectrum of random samples, rounded.
    const std::vector<T> samples = uniformValues<T>(n, seed);
    std::vector<Wide> x(samples.begin(), samples.end());
    const std::vector<Wide> y = referenceTransform(x, -1);
    std::vector<long double> pairs;
    for (std::int64_t k = 0; k <= n / 2; ++k) {
      pairs.push_back(y[k].real());
      pairs.push_back(y[k].imag());
    }
    const std::vector<long double> spectrum = pack(format, pairs, n);
    if (!inverse) {
      input = samples;
      for (const long double v : spectrum) want.push_back(v * scale);
    } else {
      input.assign(spectrum.begin(), spectrum.end());
      if (format == Format::ccs) {
        input[1] = std::numeric_limits<T>::quiet_NaN();  // never read
        if (n > 1) input[n + 1] = T(1e30);
      }
      std::vector<Wide> rounded(static_cast<std::size_t>(n));
      for (std::int64_t k = 0; k <= n / 2; ++k) {
        rounded[k] = Wide(wide(static_cast<T>(y[k].real())),
                          k == 0 || 2 * k == n ? 0 : wide(static_cast<T>(y[k].imag())));
        if (k > 0) rounded[n - k] = std::conj(rounded[k]);
      }
      for (const Wide& v : referenceTransform(rounded, +1)) want.push_back(v.real() * scale);
    }
  }
  const std::size_t inCount = input.size(), outCount = want.size();
  const std::size_t room = std::max(inCount, outCount);
  const int f = static_cast<int>(format), d = inverse ? 1 : 0;
  Fenced<T> src(inCount), dst(outCount), both(room);
  std::memcpy(src.data(), input.data(), inCount * sizeof(T));
  std::memcpy(both.data(), input.data(), inCount * sizeof(T));
  const std::string what = std::string(type.name) + " order " + std::to_string(order) + " flag " +
                           std::to_string(flag) + (inverse ? " inverse" : " forward") + " format " +
                           std::to_string(f);
  if (type.layout == Layout::split) {
    Fenced<T> re(n), im(n), outRe(n), outIm(n);
    for (std::int64_t i = 0; i < n; ++i) {
      re[i] = input[2 * i];
      im[i] = input[2 * i + 1];
    }
    ASSERT_EQ(type.split[d](re.data(), im.data(), outRe.data(), outIm.data(), o.object, o.buffer()),
              vyxStsOk)
        << what;
    for (std::int64_t i = 0; i < n; ++i) {
      dst[2 * i] = outRe[i];
      dst[2 * i + 1] = outIm[i];
      ASSERT_TRUE(sameBits(re[i], input[2 * i]) && sameBits(im[i], input[2 * i + 1])) << what;
    }
    ASSERT_EQ(type.splitInPlace[d](re.data(), im.data(), o.object, o.buffer()), vyxStsOk);
    for (std::int64_t i = 0; i < n; ++i) {
      both[2 * i] = re[i];
      both[2 * i + 1] = im[i];
    }
  } else {
    ASSERT_EQ(type.pair[f][d](src.data(), dst.data(), o.object, o.buffer()), vyxStsOk) << what;
    ASSERT_EQ(std::memcmp(src.data(), input.data(), inCount * sizeof(T)), 0) << what;
    ASSERT_EQ(type.pairInPlace[f][d](both.data(), o.object, o.buffer()), vyxStsOk) << what;
  }
  EXPECT_LE(
      relativeError(std::span<const T>(dst.data(), outCount), std::span<const long double>(want)),
      bound<T>(order))
      << what;
  EXPECT_EQ(std::memcmp(both.data(), dst.data(), outCount * sizeof(T)), 0) << what << ": in place";
}

template <class T>
class FftObjects : public ::testing::Test {};
using Precisions = ::testing::Types<float, double>;
TYPED_TEST_SUITE(FftObjects, Precisions);

// Every type, direction, flag and format at the small and medium orders.
TYPED_TEST(FftObjects, TransformsMatchTheReference) {
  using T = TypeParam;
  for (const Type<T>& type : types<T>())
    for (int order = 0; order <= 12; ++order)
      for (const int flag : kFlags)
        for (const bool inverse : {false, true})
          for (const Format format : {Format::ccs, Format::pack, Format::perm}) {
            if (type.layout != Layout::real && format != Format::ccs) continue;
            checkTransform(type, order, flag, inverse, format);
          }
}

// The engine's larger classes, once each: complex and real, forward and inverse.
TYPED_TEST(FftObjects, LargeOrdersMatchTheReference) {
  using T = TypeParam;
  const std::vector<Type<T>> all = types<T>();
  const int large = sizeof(T) == 4 ? 19 : 18;  // the first order of the large class
  checkTransform(all[0], large, vyxScaleInvByN, true, Format::ccs);
  checkTransform(all[2], large + 1, vyxScaleInvByN, true, Format::pack);
  checkTransform(all[2], large + 1, vyxScaleNone, false, Format::ccs);
  // Split data in place gather their blocks tile by tile from here on.
  checkTransform(all[1], large + 1, vyxScaleNone, false, Format::ccs);
  // The mid orders of single precision, whose first pass is 4 x 4 with twiddles, both layouts.
  if constexpr (sizeof(T) == 4) {
    checkTransform(all[1], 17, vyxScaleNone, false, Format::ccs);
    checkTransform(all[0], 18, vyxScaleInvByN, true, Format::ccs);
  }
}

// A few impulses have a spectrum known bin by bin, X[k] = sum_j a_j exp(sign 2 pi i p_j k / N),
// each root from its exact residue p_j k mod N. That makes the largest orders affordable: no
// table of N long double values is held.
struct Impulse {
  std::int64_t at;
  Wide value;
};
Wide spectrumAt(std::int64_t n, const std::vector<Impulse>& impulses, int sign, std::int64_t k) {
  Wide sum = 0;
  for (const Impulse& i : impulses) {
    const long double angle = 2 * std::numbers::pi_v<long double> *
                              static_cast<long double>(i.at * k % n) / static_cast<long double>(n);
    sum += i.value * Wide(std::cos(angle), sign * std::sin(angle));
  }
  return sum;
}
// The spectrum's real and imaginary parts, interleaved, one bin at a time.
auto interleavedSpectrum(std::int64_t n, const std::vector<Impulse>& impulses, int sign) {
  return [=, bin = std::int64_t{-1}, value = Wide()](std::size_t index) mutable {
    const auto k = static_cast<std::int64_t>(index / 2);
    if (k != bin) bin = k, value = spectrumAt(n, impulses, sign, k);
    return index % 2 == 0 ? value.real() : value.imag();
  };
}

// Order 22 (27 and 26 by hand), complex and real, forward and inverse, in exact-size buffers.
template <class T>
void checkSparse(int order) {
  const std::int64_t n = std::int64_t{1} << order;
  const std::vector<Type<T>> all = types<T>();
  const std::vector<Impulse> complexImpulses = {
      {1, {0.5L, -0.25L}}, {12345, {1, 0.75L}}, {n - 7, {-0.5L, 0.125L}}};
  const std::vector<Impulse> realImpulses = {{3, 0.75L}, {n / 3, -1}, {n - 1, 0.5L}};
  const long double limit = bound<T>(order);
  {
    const Object o(all[0], order, vyxScaleNone);
    Fenced<T> x(2 * n), y(2 * n);
    std::fill(x.data(), x.data() + 2 * n, T(0));
    for (const Impulse& i : complexImpulses) {
      x[2 * i.at] = static_cast<T>(i.value.real());
      x[2 * i.at + 1] = static_cast<T>(i.value.imag());
    }
    ASSERT_EQ(all[0].pair[0][0](x.data(), y.data(), o.object, o.buffer()), vyxStsOk);
    EXPECT_LE(
        relativeError(std::span<const T>(y.span()), interleavedSpectrum(n, complexImpulses, -1)),
        limit)
        << "complex forward, order " << order;
  }
  const Object r(all[2], order, vyxScaleInvByN);
  Fenced<T> samples(n), spectrum(n + 2), back(n);
  std::fill(samples.data(), samples.data() + n, T(0));
  for (const Impulse& i : realImpulses) samples[i.at] = static_cast<T>(i.value.real());
  ASSERT_EQ(all[2].pair[0][0](samples.data(), spectrum.data(), r.object, r.buffer()), vyxStsOk);
  // The packed spectrum: bins 0 to N / 2, the first and last with no imaginary part.
  auto exact = interleavedSpectrum(n, realImpulses, -1);
  auto want = [&](std::size_t index) {
    return index == 1 || index == static_cast<std::size_t>(n) + 1 ? 0.0L : exact(index);
  };
  EXPECT_LE(relativeError(std::span<const T>(spectrum.span()), want), limit)
      << "real forward, order " << order;
  ASSERT_EQ(all[2].pair[0][1](spectrum.data(), back.data(), r.object, r.buffer()), vyxStsOk);
  auto signal = [&](std::size_t index) {
    long double value = 0;
    for (const Impulse& i : realImpulses) {
      if (static_cast<std::size_t>(i.at) == index) value = i.value.real();
    }
    return value;
  };
  EXPECT_LE(relativeError(std::span<const T>(back.span()), signal), limit)
      << "real round trip, order " << order;
}

TYPED_TEST(FftObjects, Order22MatchesTheReference) { checkSparse<TypeParam>(22); }

// The largest orders need gigabytes and minutes: run by hand (--gtest_also_run_disabled_tests).
TYPED_TEST(FftObjects, DISABLED_LargestOrdersMatchTheReference) {
  checkSparse<TypeParam>(sizeof(TypeParam) == 4 ? 27 : 26);
}

// The sizes the formulas give, and the framework's beyond order 10.
TEST(FftObjectSizes, ReportedSizes) {
  struct Row {
    GetSize getSize;
    int order;
    Sizes want;
  };
  const Row rows[] = {
      {vyxsFFTGetSize_C_32fc, 0, {2064, 0, 0}},
      {vyxsFFTGetSize_C_32fc, 6, {3072, 0, 0}},
      {vyxsFFTGetSize_C_32fc, 7, {4096, 0, 1152}},
      {vyxsFFTGetSize_C_32fc, 10, {18432, 0, 8320}},
      {vyxsFFTGetSize_C_32fc, 11, {20096, 2176, 16512}},
      {vyxsFFTGetSize_C_32f, 11, {20096, 2176, 16512}},
      {vyxsFFTGetSize_C_64fc, 11, {36480, 4224, 32896}},
      {vyxsFFTGetSize_R_32f, 5, {2336, 0, 0}},
      {vyxsFFTGetSize_R_32f, 6, {2624, 0, 384}},
      {vyxsFFTGetSize_R_32f, 11, {19136, 2176, 8320}},
      {vyxsFFTGetSize_R_64f, 10, {20480, 0, 8320}},
  };
  for (const Row& row : rows)
    for (const int flag : kFlags)
      for (const VyxsAlgHint hint : {vyxHintDefault, vyxHintFast, static_cast<VyxsAlgHint>(3)}) {
        Sizes got;
        ASSERT_EQ(row.getSize(row.order, flag, hint, &got.spec, &got.init, &got.work), vyxStsOk);
        EXPECT_EQ(got.spec, row.want.spec) << row.order;
        EXPECT_EQ(got.init, row.want.init) << row.order;
        EXPECT_EQ(got.work, row.want.work) << row.order;
      }
  // A C caller may pass any hint: one outside the enumerators changes nothing either.
  for (const Row& row : rows) {
    Sizes got;
    ASSERT_EQ(row.getSize(row.order, 4, static_cast<VyxsAlgHint>(INT_MAX), &got.spec, &got.init,
                          &got.work),
              vyxStsOk);
    EXPECT_EQ(got.spec, row.want.spec) << row.order;
    EXPECT_EQ(got.work, row.want.work) << row.order;
  }
}

TEST(FftObjectSizes, RefusalsInTheirOrder) {
  Sizes s{1, 2, 3};
  EXPECT_EQ(vyxsFFTGetSize_C_32fc(-1, 1, vyxHintDefault, nullptr, nullptr, nullptr),
            vyxStsBadTransformOrder);
  EXPECT_EQ(vyxsFFTGetSize_R_64f(31, 1, vyxHintDefault, nullptr, &s.init, &s.work),
            vyxStsBadTransformOrder);
  EXPECT_EQ(vyxsFFTGetSize_C_32fc(30, 1, vyxHintDefault, &s.spec, nullptr, &s.work),
            vyxStsNullPointer);
  EXPECT_EQ(vyxsFFTGetSize_C_32fc(29, 3, vyxHintDefault, &s.spec, &s.init, &s.work),
            vyxStsBadTransformOrder);
  EXPECT_EQ(vyxsFFTGetSize_C_64f(12, 3, vyxHintDefault, &s.spec, &s.init, &s.work),
            vyxStsBadTransformFlag);
  EXPECT_EQ(vyxsFFTGetSize_R_32f(4, 0, vyxHintDefault, &s.spec, &s.init, &s.work),
            vyxStsBadTransformFlag);
  // Orders and flags at the ends of their range, for every type.
  for (const GetSize getSize :
       {vyxsFFTGetSize_C_32fc, vyxsFFTGetSize_C_32f, vyxsFFTGetSize_R_32f, vyxsFFTGetSize_C_64fc,
        vyxsFFTGetSize_C_64f, vyxsFFTGetSize_R_64f}) {
    for (const int order : {INT_MIN, INT_MAX})
      EXPECT_EQ(getSize(order, 1, vyxHintDefault, nullptr, nullptr, nullptr),
                vyxStsBadTransformOrder);
    for (const int flag : {INT_MIN, INT_MAX, 0})
      EXPECT_EQ(getSize(12, flag, vyxHintDefault, &s.spec, &s.init, &s.work),
                vyxStsBadTransformFlag);
  }
  EXPECT_EQ(s.spec, 1);
  EXPECT_EQ(s.init, 2);
  EXPECT_EQ(s.work, 3);
  // Past the checks but beyond the plans: a general failure, with 64, 0 and 64 written.
  struct Beyond {
    GetSize getSize;
    int order;
  };
  for (const Beyond b : {Beyond{vyxsFFTGetSize_C_32fc, 28}, Beyond{vyxsFFTGetSize_R_32f, 29},
                         Beyond{vyxsFFTGetSize_R_32f, 28}, Beyond{vyxsFFTGetSize_C_64f, 27},
                         Beyond{vyxsFFTGetSize_R_64f, 28}}) {
    Sizes got;
    EXPECT_EQ(b.getSize(b.order, 8, vyxHintDefault, &got.spec, &got.init, &got.work),
              vyxStsGeneralFailure)
        << b.order;
    EXPECT_EQ(got.spec, 64);
    EXPECT_EQ(got.init, 0);
    EXPECT_EQ(got.work, 64);
  }
}

// Init's checks, where it writes, and the objects it leaves unusable.
TEST(FftObjectInit, RefusalsAndTheObjectsTheyLeave) {
  std::vector<std::uint8_t> memory(1 << 16);
  std::uint8_t* raw =
      memory.data() + ((64 - (reinterpret_cast<std::uintptr_t>(memory.data()) & 63)) & 63) + 1;
  VyxsFFTSpec_C_32fc* object = nullptr;
  EXPECT_EQ(vyxsFFTInit_C_32fc(nullptr, 4, 8, vyxHintDefault, raw, nullptr), vyxStsNullPointer);
  EXPECT_EQ(vyxsFFTInit_C_32fc(&object, 29, 8, vyxHintDefault, raw, nullptr),
            vyxStsBadTransformOrder);
  for (const int order : {-1, INT_MIN, INT_MAX})
    EXPECT_EQ(vyxsFFTInit_C_32fc(&object, order, 8, vyxHintDefault, raw, nullptr),
              vyxStsBadTransformOrder);
  VyxsFFTSpec_R_32f* real = nullptr;
  EXPECT_EQ(vyxsFFTInit_R_32f(&real, 29, 8, vyxHintDefault, raw, nullptr), vyxStsBadTransformOrder);
  EXPECT_EQ(vyxsFFTInit_C_32fc(&object, 4, 8, vyxHintDefault, nullptr, nullptr), vyxStsNullPointer);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(memory[64], 0);
  // A bad flag: the identifier is written at the aligned start, the object not published.
  for (const int flag : {3, INT_MIN, INT_MAX})
    EXPECT_EQ(vyxsFFTInit_C_32fc(&object, 4, flag, vyxHintDefault, raw, nullptr),
              vyxStsBadTransformFlag);
  EXPECT_EQ(object, nullptr);
  std::uint32_t kind;
  std::memcpy(&kind, raw + 63, 4);
  EXPECT_EQ(kind, 5u);
  // Beyond the plans, and without the initialisation buffer that order 11 needs: published, but
  // every compute refuses the object.
  Vyx32fc data[4] = {};
  EXPECT_EQ(vyxsFFTInit_C_32fc(&object, 28, 8, vyxHintDefault, raw, nullptr), vyxStsGeneralFailure);
  EXPECT_EQ(reinterpret_cast<std::uint8_t*>(object), raw + 63);
  EXPECT_EQ(vyxsFFTFwd_CToC_32fc(data, data, object, raw), vyxStsWrongObject);
  object = nullptr;
  EXPECT_EQ(vyxsFFTInit_C_32fc(&object, 11, 8, vyxHintDefault, raw, nullptr), vyxStsNullPointer);
  EXPECT_EQ(reinterpret_cast<std::uint8_t*>(object), raw + 63);
  EXPECT_EQ(vyxsFFTInv_CToC_32fc_I(data, object, raw), vyxStsWrongObject);
  // Init again on the same memory makes it whole; order 10 and below need no init buffer.
  EXPECT_EQ(vyxsFFTInit_C_32fc(&object, 2, 2, vyxHintDefault, raw, nullptr), vyxStsOk);
  EXPECT_EQ(vyxsFFTFwd_CToC_32fc_I(data, object, nullptr), vyxStsOk);
  EXPECT_EQ(vyxsFFTInit_C_32fc(&object, 10, 4, vyxHintDefault, raw, nullptr), vyxStsOk);
  EXPECT_EQ(vyxsFFTInit_C_32fc(&object, 2, 2, static_cast<VyxsAlgHint>(INT_MIN), raw, nullptr),
            vyxStsOk);
  EXPECT_EQ(vyxsFFTFwd_CToC_32fc_I(data, object, nullptr), vyxStsOk);
  // An aligned start is kept as it is.
  EXPECT_EQ(vyxsFFTInit_C_32fc(&object, 3, 1, vyxHintDefault, raw + 63, nullptr), vyxStsOk);
  EXPECT_EQ(reinterpret_cast<std::uint8_t*>(object), raw + 63);
}

// The computes' checks in their orders; nothing written when one fails.
TEST(FftObjectCompute, RefusalsInTheirOrder) {
  const std::vector<Type<float>> single = types<float>();
  const std::vector<Type<double>> twice = types<double>();
  const Object c32(single[0], 8, 8), s32(single[1], 8, 8), r32(single[2], 9, 8);
  const Object c64(twice[0], 3, 8), r32Small(single[2], 8, 8), c32Small(single[0], 7, 8);
  Fenced<float> a(2 * 512), b(2 * 512);
  const std::vector<std::uint8_t> junk(b.rawBytes().begin(), b.rawBytes().end());
  EXPECT_EQ(vyxsFFTFwd_CToC_32fc(nullptr, nullptr, nullptr, nullptr), vyxStsNullPointer);
  EXPECT_EQ(vyxsFFTFwd_CToC_32fc_I(nullptr, nullptr, nullptr), vyxStsNullPointer);
  EXPECT_EQ(vyxsFFTFwd_CToC_32f(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
            vyxStsNullPointer);
  EXPECT_EQ(vyxsFFTFwd_RToPerm_64f_I(nullptr, nullptr, nullptr), vyxStsNullPointer);
  auto* pairs = reinterpret_cast<Vyx32fc*>(a.data());
  auto* out = reinterpret_cast<Vyx32fc*>(b.data());
  const auto* asC32 = static_cast<const VyxsFFTSpec_C_32fc*>(c64.object);
  EXPECT_EQ(vyxsFFTFwd_CToC_32fc(pairs, nullptr, asC32, c64.buffer()), vyxStsWrongObject);
  EXPECT_EQ(vyxsFFTFwd_CToC_32fc_I(nullptr, asC32, nullptr), vyxStsNullPointer);
  const auto* asSplit = static_cast<const VyxsFFTSpec_C_32f*>(c32.object);
  EXPECT_EQ(vyxsFFTFwd_CToC_32f_I(a.data(), nullptr, asSplit, nullptr), vyxStsWrongObject);
  const auto* split = static_cast<const VyxsFFTSpec_C_32f*>(s32.object);
  EXPECT_EQ(vyxsFFTInv_CToC_32f(a.data(), a.data(), b.data(), nullptr, split, s32.buffer()),
            vyxStsNullPointer);
  const auto* asReal = static_cast<const VyxsFFTSpec_R_32f*>(c32.object);
  EXPECT_EQ(vyxsFFTFwd_RToCCS_32f(a.data(), b.data(), asReal, c32.buffer()), vyxStsWrongObject);
  // Foreign memory at an odd address: its identifier is read as bytes and found wanting.
  alignas(64) const std::uint8_t foreign[64] = {};
  for (const std::uint8_t* at : {foreign + 1, foreign + 6}) {
    EXPECT_EQ(vyxsFFTFwd_CToC_32fc(pairs, out, reinterpret_cast<const VyxsFFTSpec_C_32fc*>(at),
                                   c32.buffer()),
              vyxStsWrongObject);
    EXPECT_EQ(vyxsFFTInv_CToC_64f_I(reinterpret_cast<Vyx64f*>(a.data()),
                                    reinterpret_cast<Vyx64f*>(b.data()),
                                    reinterpret_cast<const VyxsFFTSpec_C_64f*>(at), nullptr),
              vyxStsWrongObject);
    EXPECT_EQ(
        vyxsFFTFwd_RToPerm_32f_I(a.data(), reinterpret_cast<const VyxsFFTSpec_R_32f*>(at), nullptr),
        vyxStsWrongObject);
  }
  // The work buffer: needed from order 8 (complex) or 9 (real), although a size is reported
  // from order 7 (complex) or 6 (real).
  const auto* complex = static_cast<const VyxsFFTSpec_C_32fc*>(c32.object);
  EXPECT_EQ(vyxsFFTFwd_CToC_32fc(pairs, out, complex, nullptr), vyxStsNullPointer);
  EXPECT_EQ(vyxsFFTInv_CToC_32f(a.data(), a.data(), b.data(), b.data(), split, nullptr),
            vyxStsNullPointer);
  const auto* real = static_cast<const VyxsFFTSpec_R_32f*>(r32.object);
  EXPECT_EQ(vyxsFFTInv_PackToR_32f(a.data(), b.data(), real, nullptr), vyxStsNullPointer);
  EXPECT_TRUE(std::equal(junk.begin(), junk.end(), b.rawBytes().begin()));
  EXPECT_EQ(vyxsFFTFwd_CToC_32fc(pairs, out,
                                 static_cast<const VyxsFFTSpec_C_32fc*>(c32Small.object), nullptr),
            vyxStsOk);
  EXPECT_EQ(vyxsFFTFwd_RToCCS_32f(a.data(), b.data(),
                                  static_cast<const VyxsFFTSpec_R_32f*>(r32Small.object), nullptr),
            vyxStsOk);
}

// One object, many threads at once, each with its own buffers: the bits of one thread alone.
TEST(FftObjectCompute, OneObjectServesManyThreads) {
  const Type<float> type = types<float>()[2];
  const int order = 14;
  const std::int64_t n = std::int64_t{1} << order;
  const Object o(type, order, vyxScaleFwdByN);
  const std::vector<float> x = uniformValues<float>(n, 5);
  std::vector<float> alone(n + 2);
  std::vector<std::uint8_t> work(static_cast<std::size_t>(o.sizes.work));
  ASSERT_EQ(type.pair[0][0](x.data(), alone.data(), o.object, work.data()), vyxStsOk);
  std::vector<std::vector<float>> results(4, std::vector<float>(n + 2));
  std::vector<std::thread> threads;
  for (auto& result : results)
    threads.emplace_back([&] {
      std::vector<std::uint8_t> own(static_cast<std::size_t>(o.sizes.work));
      for (int repeat = 0; repeat < 20; ++repeat)
        type.pair[0][0](x.data(), result.data(), o.object, own.data());
    });
  for (std::thread& t : threads) t.join();
  for (const auto& result : results)
    EXPECT_EQ(std::memcmp(result.data(), alone.data(), (n + 2) * sizeof(float)), 0);
}

// The three layouts hold the same numbers, split and interleaved data give the same bits, and
// the transforms do not depend on where the buffers start.
TYPED_TEST(FftObjects, LayoutsAgreeBitForBit) {
  using T = TypeParam;
  const std::vector<Type<T>> all = types<T>();
  for (const int order : {3, 6, 9, 13}) {
    const std::int64_t n = std::int64_t{1} << order;
    const Object r(all[2], order, vyxScaleBySqrtN),
        rBefore(all[2], order, vyxScaleBySqrtN, Fence::Before);
    const std::vector<T> x = uniformValues<T>(n, 9 + order);
    std::vector<T> spectra[3];
    for (int f = 0; f < 3; ++f) {
      spectra[f].resize(n + 2);
      ASSERT_EQ(all[2].pair[f][0](x.data(), spectra[f].data(), r.object, r.buffer()), vyxStsOk);
      std::vector<T> again(n + 2);
      ASSERT_EQ(all[2].pair[f][0](x.data(), again.data(), rBefore.object, rBefore.buffer()),
                vyxStsOk);
      EXPECT_EQ(std::memcmp(again.data(), spectra[f].data(), n * sizeof(T)), 0);
    }
    EXPECT_TRUE(sameBits(spectra[0][n], spectra[2][1]));
    EXPECT_TRUE(sameBits(spectra[1][n - 1], spectra[2][1]));
    EXPECT_EQ(std::memcmp(spectra[0].data() + 2, spectra[2].data() + 2, (n - 2) * sizeof(T)), 0);
    EXPECT_EQ(std::memcmp(spectra[1].data() + 1, spectra[2].data() + 2, (n - 2) * sizeof(T)), 0);
    EXPECT_EQ(spectra[0][1], T(0));
    EXPECT_EQ(spectra[0][n + 1], T(0));

    const Object c(all[0], order, vyxScaleInvByN), s(all[1], order, vyxScaleInvByN);
    const std::vector<T> z = uniformValues<T>(2 * n, 3 + order);
    std::vector<T> pairs(2 * n), re(n), im(n), outRe(n), outIm(n);
    for (std::int64_t i = 0; i < n; ++i) {
      re[i] = z[2 * i];
      im[i] = z[2 * i + 1];
    }
    for (const int d : {0, 1}) {
      ASSERT_EQ(all[0].pair[0][d](z.data(), pairs.data(), c.object, c.buffer()), vyxStsOk);
      ASSERT_EQ(
          all[1].split[d](re.data(), im.data(), outRe.data(), outIm.data(), s.object, s.buffer()),
          vyxStsOk);
      for (std::int64_t i = 0; i < n; ++i)
        ASSERT_TRUE(sameBits(pairs[2 * i], outRe[i]) && sameBits(pairs[2 * i + 1], outIm[i]))
            << order;
    }
  }
}

// An inverse real transform takes a path of its own for each kind of destination, and all give
// the same bits, in fenced memory of exactly the samples' size. Into a 64-byte aligned
// destination, the recombination goes to the work buffer, from which the complex transform
// reads it (up to 256 KiB an array: orders 8, 11 and 14), or it stays in order in the
// destination and the transform gathers it there (order 17), or it is stored where the
// transform's first pass reads it (where source and destination exceed the largest cache: 2^22
// points on processors with up to 32 MiB of cache, 64 MiB in double). Into an unaligned
// destination, and so in place here, the transform's passes run in the work buffer.
TYPED_TEST(FftObjects, LargeInversesAgreeInAndOutOfPlace) {
  using T = TypeParam;
  const Type<T> real = types<T>()[2];
  for (const int order : {8, 11, 14, 17, 22}) {
    const std::int64_t n = std::int64_t{1} << order;
    const Object o(real, order, vyxScaleInvByN);
    const std::vector<T> x = uniformValues<T>(n, 29);
    for (int f = 0; f < 3; ++f) {
      std::vector<T> spectrum(n + 2);
      ASSERT_EQ(real.pair[f][0](x.data(), spectrum.data(), o.object, o.buffer()), vyxStsOk);
      // In place off a 64-byte boundary.
      std::vector<T> inPlace(n + 3);
      T* const data =
          inPlace.data() + ((reinterpret_cast<std::uintptr_t>(inPlace.data()) & 63) == 0 ? 1 : 0);
      std::copy(spectrum.begin(), spectrum.end(), data);
      ASSERT_EQ(real.pairInPlace[f][1](data, o.object, o.buffer()), vyxStsOk);
      // n values fenced after them start on a page; n + 1 values, one value short of one.
      for (const std::int64_t count : {n, n + 1}) {
        const Fenced<T> y(static_cast<std::size_t>(count));
        ASSERT_EQ(real.pair[f][1](spectrum.data(), y.data(), o.object, o.buffer()), vyxStsOk);
        EXPECT_EQ(std::memcmp(y.data(), data, n * sizeof(T)), 0)
            << "order " << order << ", format " << f << ", destination of " << count << " values";
      }
    }
  }
}

// The complex transforms in place, as a caller meets each of their roads: object, work buffer
// and data in memory of exactly the reported sizes against a guard page (after them, or before
// for every second case; the data once one value off a 64-byte boundary), the work buffer full
// of NaN, and the data random but for one point
// whose two parts are NaN or infinite. In place gives the out-of-place bits; one NaN reaches
// every output and one infinity leaves none finite; and without them no output is NaN, so
// nothing was read but the data. The orders: the first of each precision, whose steps fall in no
// group and whose array is exchanged whole first (double); the small and mid orders, in the
// data or in the work buffer (split data in one array only also copy the other over); the
// large orders, whose passes run in the data; and from 2^20 points the groups of steps in
// tiles, the tiles of two mirrored halves from 2^22 points (there two cases alone).
TYPED_TEST(FftObjects, InPlaceRoadsGiveTheOutOfPlaceBits) {
  using T = TypeParam;
  const std::vector<Type<T>> all = types<T>();
  const T nan = std::numeric_limits<T>::quiet_NaN(), inf = std::numeric_limits<T>::infinity();
  const int orders[] = {sizeof(T) == 4 ? 8 : 7, 9, 11, 12, 14, 16, 17, 18, 19, 20, 22};
  for (const int order : orders) {
    const std::int64_t n = std::int64_t{1} << order;
    const std::int64_t points[] = {-1, 0, n - 1, n / 2 + 3, n / 3};
    for (std::size_t t = 0; t < 2; ++t) {
      const bool split = all[t].layout == Layout::split;
      for (std::size_t c = 0; c < (order < 22 ? std::size(points) : 2); ++c) {
        const std::int64_t at = points[c];
        const T planted = c + 1 == std::size(points) ? inf : nan;
        const int d = static_cast<int>(c % 2);
        const Fence fence = c % 2 == 0 ? Fence::After : Fence::Before;
        const std::size_t shift = c == 2 ? 1 : 0;  // then fenced after
        const Object o(all[t], order, vyxScaleInvByN, fence);
        ASSERT_EQ(o.status, vyxStsOk);
        if (o.buffer() != nullptr) std::memset(o.buffer(), 0xFF, o.work.size());
        std::vector<T> x = uniformValues<T>(2 * n, static_cast<std::uint64_t>(order * 8 + c));
        if (at >= 0) x[2 * at] = x[2 * at + 1] = planted;
        const std::string what = std::string(all[t].name) + " order " + std::to_string(order) +
                                 " point " + std::to_string(at);
        // out[0] out of place, out[1] in place, out[2] split in the real array only.
        std::vector<T> out[3];
        if (split) {
          Fenced<T> reArray(n + shift, fence), imArray(n + shift, fence), outRe(n, fence),
              outIm(n, fence), imOut(n, fence);
          T *const re = reArray.data() + shift, *const im = imArray.data() + shift;
          for (std::int64_t i = 0; i < n; ++i) re[i] = x[2 * i], im[i] = x[2 * i + 1];
          ASSERT_EQ(all[t].split[d](re, im, outRe.data(), outIm.data(), o.object, o.buffer()),
                    vyxStsOk);
          const auto pairs = [n](const T* a, const T* b) {
            std::vector<T> v(2 * n);
            for (std::int64_t i = 0; i < n; ++i) v[2 * i] = a[i], v[2 * i + 1] = b[i];
            return v;
          };
          out[0] = pairs(outRe.data(), outIm.data());
          ASSERT_EQ(all[t].split[d](re, im, re, imOut.data(), o.object, o.buffer()), vyxStsOk);
          out[2] = pairs(re, imOut.data());
          for (std::int64_t i = 0; i < n; ++i) re[i] = x[2 * i];
          ASSERT_EQ(all[t].splitInPlace[d](re, im, o.object, o.buffer()), vyxStsOk);
          out[1] = pairs(re, im);
        } else {
          Fenced<T> srcArray(2 * n + shift, fence), dst(2 * n, fence);
          T* const src = srcArray.data() + shift;
          std::copy(x.begin(), x.end(), src);
          ASSERT_EQ(all[t].pair[0][d](src, dst.data(), o.object, o.buffer()), vyxStsOk);
          out[0].assign(dst.data(), dst.data() + 2 * n);
          ASSERT_EQ(all[t].pairInPlace[0][d](src, o.object, o.buffer()), vyxStsOk);
          out[1].assign(src, src + 2 * n);
        }
        for (std::size_t k = 1; k < 3; ++k) {
          if (!out[k].empty()) {
            EXPECT_EQ(std::memcmp(out[k].data(), out[0].data(), 2 * n * sizeof(T)), 0)
                << what << (k == 1 ? ": in place" : ": in place in one array");
          }
        }
        std::int64_t nans = 0, finite = 0;
        for (const T v : out[0]) nans += std::isnan(v), finite += std::isfinite(v);
        if (at < 0)
          EXPECT_EQ(finite, 2 * n) << what;
        else if (planted != planted)
          EXPECT_EQ(nans, 2 * n) << what;
        else
          EXPECT_EQ(finite, 0) << what;
      }
    }
  }
}

// ---- The bits of the engine ----
//
// The FFT's bits follow from its radix lists, butterflies, products, twiddle values and where
// the scale is applied; the layout, loop order and vector width must change none of them. Every
// type, direction, scaling and format at the orders 0 to 16, out of place from inputs that need
// no library to make, folds into one 64-bit FNV-1a digest per type and order, recorded from the
// engine as it stood before its kernels were reworked for speed, and again for the orders whose
// codelets were later brought to their stated arithmetic.
template <class T, std::size_t kCount = std::size(kFlags)>
std::uint64_t outputDigest(const Type<T>& type, int order, const int (&flags)[kCount] = kFlags) {
  const std::int64_t n = std::int64_t{1} << order;
  std::uint64_t digest = kDigestStart;
  for (const int flag : flags) {
    const Object o(type, order, flag);
    EXPECT_EQ(o.status, vyxStsOk);
    for (const int d : {0, 1})
      for (int f = 0; f < (type.layout == Layout::real ? 3 : 1); ++f) {
        const std::uint64_t seed = static_cast<std::uint64_t>(1000 * order + 10 * flag + 2 * f + d);
        if (type.layout == Layout::split) {
          const std::vector<T> re = digestInput<T>(static_cast<std::size_t>(n), seed),
                               im = digestInput<T>(static_cast<std::size_t>(n), ~seed);
          std::vector<T> outRe(n), outIm(n);
          EXPECT_EQ(
              type.split[d](re.data(), im.data(), outRe.data(), outIm.data(), o.object, o.buffer()),
              vyxStsOk);
          foldDigest(digest, outRe.data(), outRe.size() * sizeof(T));
          foldDigest(digest, outIm.data(), outIm.size() * sizeof(T));
        } else {
          // Real data: N samples forward; inverse, a packed spectrum of N + 2 values, of which
          // CCS leaves two unread.
          const bool real = type.layout == Layout::real;
          const std::int64_t in = real ? (d == 0 ? n : n + 2) : 2 * n;
          const std::int64_t out = real ? (d == 0 ? n + 2 : n) : 2 * n;
          const std::vector<T> x = digestInput<T>(static_cast<std::size_t>(in), seed);
          std::vector<T> y(out);
          EXPECT_EQ(type.pair[f][d](x.data(), y.data(), o.object, o.buffer()), vyxStsOk);
          const std::int64_t written = real && d == 0 && f != 0 ? n : out;
          foldDigest(digest, y.data(), static_cast<std::size_t>(written) * sizeof(T));
        }
      }
  }
  return digest;
}

// [single, double][C, split, R][order]
constexpr std::uint64_t kOutputDigests[2][3][17] = {
    {
        {0x0956f4f19286106d, 0x8953a66815784c38, 0x6144b452e1f2c78b, 0xca05504050b909aa,
         0xda8e24bcf4165003, 0xec66c54c74cc4016, 0xf40a4688d7948b84, 0x9aeeb2199d1193a7,
         0x8d05c64c0d7d6ce8, 0x7f9f3ce87dfac18d, 0xe39ea14688578e00, 0x2e093592c3047690,
         0x2e3734ea0e8e5e8c, 0x45aac9b61e2347c2, 0x190cf41ed5a6ee6d, 0x0faff830f31a4a97,
         0xa8c9493b344334b7},  // C_32fc
        {0xb2c86833ecc5ff70, 0x1c6c5255c07d0b55, 0xba39fe1755a81cde, 0xf9bbb66b22528a29,
         0xf54f2dd10ab68d74, 0x90e757451f51e6bb, 0xb35c7f5e2cd52670, 0x466d83a07a32d75d,
         0x16d545af3987930b, 0x013b510721dc7eb4, 0xc48976b80ef619e3, 0x660469a86daaefca,
         0x6a2521a33246e371, 0xa374cea3c4dad87c, 0xe974b87de1e6b894, 0x9b4306a8c19aba94,
         0x35990190c102fb8a},  // C_32f
        {0x6da8728436ef7ca3, 0xe10da2c0ca717bc6, 0x656b0d36441dfe90, 0x3c2cc880f37ce70f,
         0x155861ceda90dffe, 0x9826b6f49cc6f0d9, 0x269c0028fbccc3fc, 0xd07142adb2d671a8,
         0xab3ca1a869682d9c, 0x5c9e5884abe05bd3, 0x004d9119f5758f0c, 0x5303118c35e2bda9,
         0xd386d5ed28db6908, 0xae72ee74c2961d7b, 0x9575c52a7aa04380, 0x3ac0ed6682a921f7,
         0xb05ae8510fbe7c71},  // R_32f
    },
    {
        {0x9fd4d7c177b01025, 0x63b205f892134a70, 0xb2c7ba2f9c7c03e3, 0x4d17b852998c9ce1,
         0xf6b71df1dd43bdcc, 0x27effcbf555ac88f, 0x3770d1ba594e77f6, 0x11abe3501addd835,
         0x2a0035b7738e6642, 0xefa424809dac7a8a, 0x0eb8e03b94cc92fa, 0x505f40f8d1468d71,
         0xd28e28e9f30b816a, 0x2e3cc28a32e7f0f9, 0xc0910d56f6eeeb3f, 0x9e6b9d2c6dc6b39b,
         0xf54544ab4195b9ef},  // C_64fc
        {0x39b6c53631ca568f, 0xca8762728b332dc3, 0x8ee1a7f5c89aba1d, 0x1e1b7158d8bedba4,
         0xc168775eaad0706e, 0x290e384dd4776d4f, 0xea06920b2a8e0336, 0x1fe431747715297b,
         0x24033a12778793cd, 0x7c00f5b4dd554bf1, 0xe9fc4ef07bdddf2d, 0xc5fee84f04adf6a7,
         0x82a1d607406b7fd6, 0x5c2893eaeed79718, 0x2b4c7af8f68f050a, 0x19a3f1c0a76903bd,
         0x1abb49f0c4e97a5e},  // C_64f
        {0xb544054455cf5627, 0x97efe02333874381, 0xef18b43a0347f3ae, 0xe490d5de385bf54d,
         0x4134ec052edfa152, 0xd680aaaa30d965a2, 0xc35b9c5c8f369f1b, 0x2b6b584a37414754,
         0xbe35558b57127607, 0x74b8fd3ea539f9ad, 0x07e412216092cc85, 0x63c2edf61e9559b0,
         0x1f7fd388c767f7da, 0xbb1db9c398e51960, 0xd13dca4049048e7f, 0x2ece499032a77611,
         0xeb532f9ade169fe8},  // R_64f
    },
};

TYPED_TEST(FftObjects, OutputsKeepTheirBits) {
  using T = TypeParam;
  const std::vector<Type<T>> all = types<T>();
  for (std::size_t t = 0; t < all.size(); ++t)
    for (int order = 0; order <= 16; ++order)
      EXPECT_EQ(outputDigest(all[t], order), kOutputDigests[sizeof(T) == 8][t][order])
          << all[t].name << " order " << order << std::hex << ": 0x" << outputDigest(all[t], order);
}

// The large orders, whose passes run in tiles and blocks sized to the caches, recorded from the
// engine as it stood before those were reworked: the complex types unscaled forward, inverse by
// 1/N, and both by 1/sqrt(N), which take every path of the last pass; the real type, whose
// recombination runs over arrays larger than the caches, at every flag.
constexpr int kLargeFlags[] = {vyxScaleInvByN, vyxScaleBySqrtN};
constexpr int kFirstLargeOrder = 17;

// [single, double][C, split, R][order - 17]
constexpr std::uint64_t kLargeOutputDigests[2][3][6] = {
    {
        {0xa87182447eef35fe, 0xe04c163ed0a9139d, 0xb4e7c9e9c04b607d, 0x702359307019a120,
         0x3735bb7b5ffbd2ed, 0xd80165a03005ca71},  // C_32fc
        {0xa56f0759a106f259, 0xc57fdb68d0bf1f97, 0xfe2f088aeb97b6a1, 0xadcf2973d6e10bfa,
         0x09dde5761fc885f7, 0xeb6b8621c4d3d118},  // C_32f
        {0x5213c8fa85310527, 0x57221d31d9ec718d, 0x23b5aad1758fdfe6, 0x81132a7e493af6c8,
         0xc2623f583dabaf84, 0x9be098ee60c77614},  // R_32f, every flag
    },
    {
        {0x4903eaf8cc5a9842, 0x52f2314c57ec5d4b, 0xc08690d127b2a4f0, 0x3a9f566f321e22e4,
         0x084e2abbfd4e8e33, 0xdca85a139f87a14f},  // C_64fc
        {0x027f8f23e0fc6d16, 0x554e30de6211877a, 0x19c82cc516680b07, 0xf5d7a002bcb2d603,
         0xafc531584dff047d, 0x23f666c5de88ef5f},  // C_64f
        {0x1d9947fa2707959f, 0x2a9895d297814a5d, 0x0e0be10ae3e1cff8, 0x65bb881c090aea9e,
         0xabb322be8ddf11bf, 0x8a2a554bb65474ca},  // R_64f, every flag
    },
};

template <class T>
void expectLargeOutputs(std::size_t t, int order) {
  const Type<T> type = types<T>()[t];
  const std::uint64_t digest =
      t == 2 ? outputDigest(type, order) : outputDigest(type, order, kLargeFlags);
  EXPECT_EQ(digest, kLargeOutputDigests[sizeof(T) == 8][t][order - kFirstLargeOrder])
      << type.name << " order " << order << std::hex << ": 0x" << digest;
}

// One case per order, type and precision, the orders outermost, so that the six cases of each
// order fall to different shards of a sharded run.
struct LargeCase {
  int order;
  std::size_t type;
  bool doubles;
  friend void PrintTo(const LargeCase& c, std::ostream* out) {
    *out << (c.doubles ? "double" : "single") << " type " << c.type << " order " << c.order;
  }
};
std::vector<LargeCase> largeCases() {
  std::vector<LargeCase> cases;
  for (int order = kFirstLargeOrder; order <= 22; ++order)
    for (std::size_t t = 0; t < 3; ++t)
      for (const bool doubles : {false, true}) cases.push_back({order, t, doubles});
  return cases;
}

class FftLargeOutputs : public ::testing::TestWithParam<LargeCase> {};

TEST_P(FftLargeOutputs, KeepTheirBits) {
  const LargeCase c = GetParam();
  if (c.doubles)
    expectLargeOutputs<double>(c.type, c.order);
  else
    expectLargeOutputs<float>(c.type, c.order);
}

INSTANTIATE_TEST_SUITE_P(Orders, FftLargeOutputs, ::testing::ValuesIn(largeCases()),
                         [](const ::testing::TestParamInfo<LargeCase>& caseInfo) {
                           const LargeCase& c = caseInfo.param;
                           return std::string(c.doubles ? types<double>()[c.type].name
                                                        : types<float>()[c.type].name) +
                                  "_" + std::to_string(c.order);
                         });

}  // namespace
}  // namespace vyx::test
