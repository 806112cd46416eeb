// Fuzzed windows and filter designs. The input chooses the export (every window in every form,
// the four FIR designs, the two IIR designs, their size queries), its length or order over the
// whole int range, the shape, frequencies, ripple, window and filter type inside and outside
// their sets, null pointers, the caller's MXCSR and the placement of every array against a guard
// page. Statuses come in the headers' order, and a refusal writes nothing. Window results lie
// within the header's figures (wider where the 16-bit cosine windows exceed them, below) of a
// long double evaluation of its formula, with the stated ends, middle, mirror symmetry and
// integer rounding, and the in-place forms give the out-of-place bits where the header does not
// say otherwise. FIR taps match a long double windowed ideal
// response, normalised as stated and exactly (anti)symmetric; IIR taps put their zeros at -1 or
// +1, their gain at the reference point, summed exactly, at 1 or 10^(-rp/20), and their
// response at the cut-off within the header's figures. The caller's MXCSR controls come back as
// they went in, and ordinary calls raise no invalid, divide-by-zero or overflow flag.
#include <mpfr.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <complex>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "fuzz/caller_mode.h"
#include "fuzz/fuzz_input.h"

namespace vyx::fuzz {
namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The caller's register: the default for half the inputs, else any rounding mode with any of the
// flush controls, as callerRegister draws it.
struct CallerMode {
  Rounding rounding = Rounding::nearest;
  std::uint32_t flush = 0;
  bool isDefault() const { return rounding == Rounding::nearest && flush == 0; }
  std::uint32_t csr() const { return mxcsrFor(rounding, flush); }
};

CallerMode callerMode(Input& in) {
  if (in.byte() < 128) return {};
  const std::uint32_t csr = callerRegister(in);
  return {roundingOf(csr), csr & (kFlushToZero | kDenormalsAreZero)};
}

// An argument as the processor compares it: a denormal reads as a zero under
// denormals-are-zero.
double asCompared(double v, const CallerMode& mode) {
  return (mode.flush & kDenormalsAreZero) != 0 && std::fpclassify(v) == FP_SUBNORMAL
             ? std::copysign(0.0, v)
             : v;
}

void requireControls(std::uint32_t after, const CallerMode& mode, const char* name, long long n) {
  require((after & ~kFlagBits) == mode.csr(), "the caller's MXCSR controls came back changed", name,
          n);
}

// v rounded to an integer in a mode (the x87 unit's nearbyint rounds to nearest, ties to even),
// and saturated to 16 bits.
long double rounded16(long double v, Rounding mode) {
  long double r = v;
  switch (mode) {
    case Rounding::nearest:
      r = std::nearbyint(v);
      break;
    case Rounding::down:
      r = std::floor(v);
      break;
    case Rounding::up:
      r = std::ceil(v);
      break;
    case Rounding::towardZero:
      r = std::trunc(v);
      break;
    case Rounding::halfAway:
      r = std::round(v);
      break;
  }
  return std::clamp<long double>(r, -32768, 32767);
}

// A double narrowed to the argument type of an export, out-of-range values to infinities.
template <class A>
A narrowed(double v) {
  if constexpr (std::same_as<A, float>) {
    if (std::fabs(v) > FLT_MAX) return std::copysign(std::numeric_limits<float>::infinity(), v);
  }
  return static_cast<A>(v);
}

// ---- Windows ----

enum class Shape { bartlett, blackman, blackmanStd, blackmanOpt, hamming, hann, kaiser };
constexpr const char* kShapeNames[] = {"WinBartlett",    "WinBlackman", "WinBlackmanStd",
                                       "WinBlackmanOpt", "WinHamming",  "WinHann",
                                       "WinKaiser"};

// Out of place, the _I form, and the out-of-place export with pSrc equal to pDst.
enum class Form { outOfPlace, inPlace, samePointer };

template <class T>
using Part = typename Element<T>::Real;
template <class T>
constexpr bool kIsComplex = !std::same_as<Part<T>, T>;
template <class T>
constexpr bool kIs16 = std::same_as<Part<T>, Vyx16s>;
template <class T>
constexpr bool kIsSingle = std::same_as<Part<T>, float>;
template <class T>
constexpr bool kIsDouble = std::same_as<Part<T>, double>;
// The type of alpha: double for the double types, float for the others.
template <class T>
using Alpha = std::conditional_t<kIsDouble<T>, double, float>;

template <class T>
struct WindowExports {
  using A = Alpha<T>;
  const char* type;
  VyxStatus (*bartlett)(const T*, T*, int);
  VyxStatus (*bartlettI)(T*, int);
  VyxStatus (*blackman)(const T*, T*, int, A);
  VyxStatus (*blackmanI)(T*, int, A);
  VyxStatus (*blackmanStd)(const T*, T*, int);
  VyxStatus (*blackmanStdI)(T*, int);
  VyxStatus (*blackmanOpt)(const T*, T*, int);
  VyxStatus (*blackmanOptI)(T*, int);
  VyxStatus (*hamming)(const T*, T*, int);
  VyxStatus (*hammingI)(T*, int);
  VyxStatus (*hann)(const T*, T*, int);
  VyxStatus (*hannI)(T*, int);
  VyxStatus (*kaiser)(const T*, T*, int, A);
  VyxStatus (*kaiserI)(T*, int, A);

  // The in-place form takes dst as its one array.
  VyxStatus call(Shape shape, bool inPlace, const T* src, T* dst, int len, A alpha) const {
    switch (shape) {
      case Shape::bartlett:
        return inPlace ? bartlettI(dst, len) : bartlett(src, dst, len);
      case Shape::blackman:
        return inPlace ? blackmanI(dst, len, alpha) : blackman(src, dst, len, alpha);
      case Shape::blackmanStd:
        return inPlace ? blackmanStdI(dst, len) : blackmanStd(src, dst, len);
      case Shape::blackmanOpt:
        return inPlace ? blackmanOptI(dst, len) : blackmanOpt(src, dst, len);
      case Shape::hamming:
        return inPlace ? hammingI(dst, len) : hamming(src, dst, len);
      case Shape::hann:
        return inPlace ? hannI(dst, len) : hann(src, dst, len);
      case Shape::kaiser:
        break;
    }
    return inPlace ? kaiserI(dst, len, alpha) : kaiser(src, dst, len, alpha);
  }
};

// clang-format off
const WindowExports<Vyx16s> kWindows16s{"16s",
    vyxsWinBartlett_16s, vyxsWinBartlett_16s_I, vyxsWinBlackman_16s, vyxsWinBlackman_16s_I,
    vyxsWinBlackmanStd_16s, vyxsWinBlackmanStd_16s_I,
    vyxsWinBlackmanOpt_16s, vyxsWinBlackmanOpt_16s_I,
    vyxsWinHamming_16s, vyxsWinHamming_16s_I, vyxsWinHann_16s, vyxsWinHann_16s_I,
    vyxsWinKaiser_16s, vyxsWinKaiser_16s_I};
const WindowExports<Vyx16sc> kWindows16sc{"16sc",
    vyxsWinBartlett_16sc, vyxsWinBartlett_16sc_I, vyxsWinBlackman_16sc, vyxsWinBlackman_16sc_I,
    vyxsWinBlackmanStd_16sc, vyxsWinBlackmanStd_16sc_I,
    vyxsWinBlackmanOpt_16sc, vyxsWinBlackmanOpt_16sc_I,
    vyxsWinHamming_16sc, vyxsWinHamming_16sc_I, vyxsWinHann_16sc, vyxsWinHann_16sc_I,
    vyxsWinKaiser_16sc, vyxsWinKaiser_16sc_I};
const WindowExports<Vyx32f> kWindows32f{"32f",
    vyxsWinBartlett_32f, vyxsWinBartlett_32f_I, vyxsWinBlackman_32f, vyxsWinBlackman_32f_I,
    vyxsWinBlackmanStd_32f, vyxsWinBlackmanStd_32f_I,
    vyxsWinBlackmanOpt_32f, vyxsWinBlackmanOpt_32f_I,
    vyxsWinHamming_32f, vyxsWinHamming_32f_I, vyxsWinHann_32f, vyxsWinHann_32f_I,
    vyxsWinKaiser_32f, vyxsWinKaiser_32f_I};
const WindowExports<Vyx32fc> kWindows32fc{"32fc",
    vyxsWinBartlett_32fc, vyxsWinBartlett_32fc_I, vyxsWinBlackman_32fc, vyxsWinBlackman_32fc_I,
    vyxsWinBlackmanStd_32fc, vyxsWinBlackmanStd_32fc_I,
    vyxsWinBlackmanOpt_32fc, vyxsWinBlackmanOpt_32fc_I,
    vyxsWinHamming_32fc, vyxsWinHamming_32fc_I, vyxsWinHann_32fc, vyxsWinHann_32fc_I,
    vyxsWinKaiser_32fc, vyxsWinKaiser_32fc_I};
const WindowExports<Vyx64f> kWindows64f{"64f",
    vyxsWinBartlett_64f, vyxsWinBartlett_64f_I, vyxsWinBlackman_64f, vyxsWinBlackman_64f_I,
    vyxsWinBlackmanStd_64f, vyxsWinBlackmanStd_64f_I,
    vyxsWinBlackmanOpt_64f, vyxsWinBlackmanOpt_64f_I,
    vyxsWinHamming_64f, vyxsWinHamming_64f_I, vyxsWinHann_64f, vyxsWinHann_64f_I,
    vyxsWinKaiser_64f, vyxsWinKaiser_64f_I};
const WindowExports<Vyx64fc> kWindows64fc{"64fc",
    vyxsWinBartlett_64fc, vyxsWinBartlett_64fc_I, vyxsWinBlackman_64fc, vyxsWinBlackman_64fc_I,
    vyxsWinBlackmanStd_64fc, vyxsWinBlackmanStd_64fc_I,
    vyxsWinBlackmanOpt_64fc, vyxsWinBlackmanOpt_64fc_I,
    vyxsWinHamming_64fc, vyxsWinHamming_64fc_I, vyxsWinHann_64fc, vyxsWinHann_64fc_I,
    vyxsWinKaiser_64fc, vyxsWinKaiser_64fc_I};
// clang-format on

// I0 by its power series, sum ((x/2)^k / k!)^2, to the last bits of long double.
long double besselI0(long double x) {
  const long double quarterSquare = x * x / 4;
  long double term = 1, sum = 1;
  for (int k = 1; term > sum * 1e-22L; ++k) {
    term *= quarterSquare / (static_cast<long double>(k) * k);
    sum += term;
  }
  return sum;
}

// a0 - a1 cos(2 pi n/(len-1)) + a2 cos(4 pi n/(len-1)).
long double cosineSum(long double a0, long double a1, long double a2, std::int64_t n, int len) {
  const long double x = 2 * kPi * static_cast<long double>(n) / (len - 1);
  return a0 - a1 * std::cos(x) + a2 * std::cos(2 * x);
}

long double blackmanOptAlpha(int len) { return -0.5L / (1 + std::cos(2 * kPi / (len - 1))); }

// The header's weight w[n] of a window of len, for the alpha the export takes.
long double weightOf(Shape shape, std::int64_t n, int len, long double alpha) {
  switch (shape) {
    case Shape::bartlett: {
      const std::int64_t m = std::min<std::int64_t>(n, len - 1 - n);
      return 2.0L * static_cast<long double>(m) / (len - 1);
    }
    case Shape::blackman:
    case Shape::blackmanStd:
    case Shape::blackmanOpt:
      return cosineSum((alpha + 1) / 2, 0.5L, -alpha / 2, n, len);
    case Shape::hamming:
      return cosineSum(0.54L, 0.46L, 0, n, len);
    case Shape::hann:
      return cosineSum(0.5L, 0.5L, 0, n, len);
    case Shape::kaiser:
      break;
  }
  const long double a = std::fabs(alpha);
  const long double product = static_cast<long double>(n) * (len - 1 - n);
  return besselI0(a * std::sqrt(product)) / besselI0(a * (len - 1) / 2);
}

// The alpha that the Blackman weights take: the argument, -0.16 in the type's precision, or the
// optimal one of the length.
template <class T>
long double blackmanAlpha(Shape shape, int len, Alpha<T> alpha) {
  if (shape == Shape::blackmanStd) return kIsDouble<T> ? -0.16L : static_cast<long double>(-0.16f);
  if (shape == Shape::blackmanOpt) return blackmanOptAlpha(len);
  return alpha;
}

// The header's figure for the weights, in the default environment: absolute, but relative to the
// weight for Kaiser; for 16 bits the units on samples of 16384 as a weight. Blackman is stated
// at alpha 5; beyond, its error grows with alpha, and the figure is scaled with it (the header
// is silent there). The 16-bit cosine windows, whose single precision rotation drifts most near
// len 10^5 (where its step's cosine first rounds to 1), exceed their figures of len 10^6 there:
// measured as units on samples of 16384, Hann and BlackmanStd 3.4 at len 50001 (16sc) and
// 100001 (16s); Blackman, on samples small enough not to saturate, 34 at alpha +-5 and 62 at
// alpha -9.2 at those lengths, for the header's 16 at alpha 5. The figures here are 4 units, and
// 8 (1 + |alpha|) for Blackman.
template <class T>
double weightBound(Shape shape, long double alpha) {
  const double shapeGrowth = std::max(1.0, static_cast<double>(std::fabs(alpha)) / 5);
  if constexpr (kIs16<T>) {
    switch (shape) {
      case Shape::bartlett:
        return 23.0 / 16384;
      case Shape::blackman:
        return 8.0 / 16384 * (1 + std::fabs(static_cast<double>(alpha)));
      case Shape::kaiser:
        break;
      default:
        return 4.0 / 16384;
    }
  } else {
    switch (shape) {
      case Shape::bartlett:
        return std::same_as<T, Vyx64f> ? 1.6e-16 : std::same_as<T, Vyx64fc> ? 6e-8 : 8.9e-8;
      case Shape::hamming:
      case Shape::hann:
        return std::same_as<T, Vyx64f>    ? 2.4e-7
               : std::same_as<T, Vyx64fc> ? 8.8e-7
               : std::same_as<T, Vyx32f>  ? 2.7e-7
                                          : 1.9e-6;
      case Shape::blackmanStd:
      case Shape::blackmanOpt:
        return kIsDouble<T> ? 3.7e-7 : 3e-6;
      case Shape::blackman:
        return (kIsDouble<T> ? 2.9e-6 : 2.4e-5) * shapeGrowth;
      case Shape::kaiser:
        break;
    }
  }
  // I0's figures, 5e-7 relative in single precision and some 1e-5 in double, for the quotient
  // of two of its values.
  return 2e-5;
}

// Whether (len-1)/2 |alpha| lies above the limit, exactly: the product (len-1) |alpha| as a
// double and its rounding error. 0 times an infinity passes, as a NaN does.
bool kaiserTooLarge(int len, double alpha, double limit) {
  const double m = static_cast<double>(len) - 1, a = std::fabs(alpha);
  const double p = m * a;
  return p > 2 * limit || (p == 2 * limit && std::fma(m, a, -p) > 0);
}

// Whether the product lies above the limit by less than its rounding: the library compares the
// product rounded in the caller's mode, and passes such a shape (the header's "above" is exact).
bool kaiserAtLimit(int len, double alpha, double limit) {
  const double m = static_cast<double>(len) - 1, a = std::fabs(alpha);
  const double p = m * a, error = std::fma(m, a, -p);
  return (p == 2 * limit && error > 0) || (p == std::nextafter(2 * limit, kInf) && error < 0);
}

// Where the Kaiser forms multiply the middle element by their computed centre weight.
template <class T>
bool kaiserWeighsMiddle(int len, bool inPlace) {
  if constexpr (std::same_as<T, Vyx16s>) return len >= 4 && (len % 8 == 5 || len % 8 == 7);
  if constexpr (std::same_as<T, Vyx16sc> || std::same_as<T, Vyx32fc>)
    return inPlace && len >= 7 && len % 4 == 3;
  return false;
}

// The element whose mirrored pair the Kaiser forms weigh in double, rounding 16-bit products
// half away from zero whatever the mode; -1 where none is.
template <class T>
std::int64_t kaiserDoublePair(int len, bool inPlace) {
  if constexpr (std::same_as<T, Vyx16s>) {
    if (len == 2 || len == 3) return 0;
    if (len >= 4 && (len % 8 == 2 || len % 8 == 3)) return 4 * (len / 8);
  } else if constexpr (std::same_as<T, Vyx16sc> || std::same_as<T, Vyx32fc>) {
    if (len == 2 || len == 3) return 0;
    if (!inPlace && len >= 4 && (len % 4 == 2 || len % 4 == 3)) return (len & ~3) / 2;
  }
  return -1;
}

// The longest window that runs, and the longest Kaiser window, whose reference sums a series
// for every weight; longer ones run only where the call refuses them.
constexpr int kLongestWindow = 65537, kLongestKaiser = 2100;

int windowLength(Input& in) {
  switch (in.index(8)) {
    case 0:
      return badLength(in);
    case 1: {
      constexpr int kEdges[] = {1,           2,       3,    4,     5,     INT_MAX,
                                INT_MAX - 1, 1 << 30, 4097, 32769, 65537, 65536};
      return kEdges[in.index(12)];
    }
    case 2:
    case 3:
    case 4:
      return static_cast<int>(in.range(1, 40));
    default:
      return static_cast<int>(in.range(1, kLongestKaiser));
  }
}

// An alpha over the whole range of its type: special values, the Kaiser limit of this length and
// a few steps either side of it, small, moderate, and up to the limit.
template <class A>
A windowAlpha(Input& in, int len, double limit) {
  const auto unit = [&] { return static_cast<double>(in.range(0, 65535)) / 32767.5 - 1; };
  const double reach = 2 * limit / std::max(1.0, static_cast<double>(len) - 1);
  switch (in.index(8)) {
    case 0: {
      constexpr double kSpecial[] = {kNaN,   -kNaN,   kInf,  -kInf,       0.0,      -0.0,
                                     5.0,    -5.0,    0.16,  DBL_MAX,     -FLT_MAX, 1e30,
                                     -1e-30, 88.0005, 308.1, DBL_TRUE_MIN};
      return narrowed<A>(kSpecial[in.index(16)]);
    }
    case 1: {
      A a = narrowed<A>(reach);
      const int steps = static_cast<int>(in.range(-3, 3));
      for (int i = 0; i < std::abs(steps); ++i)
        a = std::nextafter(a, steps > 0 ? std::numeric_limits<A>::infinity() : A(0));
      return in.flip() ? -a : a;
    }
    case 2:
    case 3:
      return narrowed<A>(unit());
    case 4:
      return narrowed<A>(10 * unit());
    default:
      return narrowed<A>(reach * unit());
  }
}

// Source data: unit noise (floats) or 16-bit noise with the type's ends; a NaN at the first or
// the middle element (floats), and mirrored about the middle, as the kind byte asks.
template <class T>
std::vector<T> windowData(Noise& noise, int count, std::uint8_t kind) {
  std::vector<T> data;
  if constexpr (kIs16<T>) {
    data =
        integers<T>(noise, static_cast<std::size_t>(count), (kind & 8) != 0 ? 40000.0L : 30000.0L);
  } else {
    data = fuzz::noise<T>(noise, static_cast<std::size_t>(count));
    const int nan = (kind >> 1) & 3;
    auto* parts = reinterpret_cast<Part<T>*>(data.data());
    if (nan == 1) parts[0] = std::numeric_limits<Part<T>>::quiet_NaN();
    if (nan == 2)
      parts[(count / 2) * (kIsComplex<T> ? 2 : 1)] = std::numeric_limits<Part<T>>::quiet_NaN();
  }
  if ((kind & 1) != 0)
    for (int n = 0; n < count / 2; ++n) data[count - 1 - n] = data[n];
  return data;
}

template <class T>
bool hasNaN(const std::vector<T>& data) {
  if constexpr (kIs16<T>) {
    return false;
  } else {
    const auto* p = reinterpret_cast<const Part<T>*>(data.data());
    const std::size_t parts = data.size() * (kIsComplex<T> ? 2 : 1);
    return std::any_of(p, p + parts, [](Part<T> v) { return std::isnan(v); });
  }
}

// One window call: its status, the register it left and the array it wrote.
template <class T>
struct WindowRun {
  VyxStatus status = vyxStsOk;
  std::uint32_t after = 0;
  std::vector<T> result;
};

// The window in one form, over fenced arrays placed as the input says.
template <class T>
WindowRun<T> runWindowForm(Input& in, const WindowExports<T>& e, Shape shape, Form form,
                           const std::vector<T>& data, int len, Alpha<T> alpha,
                           const CallerMode& mode, bool nullSrc, bool nullDst, bool refused) {
  constexpr int kAlign = static_cast<int>(sizeof(Part<T>));
  const std::size_t bytes = data.size() * sizeof(T);
  const auto src = arrayMemoryFor(in, bytes, kAlign);
  const auto dst = arrayMemoryFor(in, bytes, kAlign);
  std::memcpy(src->data(), data.data(), bytes);
  if (form != Form::outOfPlace) std::memcpy(dst->data(), data.data(), bytes);
  std::vector<std::uint8_t> before(dst->data(), dst->data() + bytes);
  src->seal();
  if (refused) dst->seal();
  T* d = nullDst ? nullptr : reinterpret_cast<T*>(dst->data());
  const T* s = nullSrc ? nullptr : reinterpret_cast<const T*>(src->data());
  if (form != Form::outOfPlace && (nullSrc || nullDst)) d = nullptr;
  if (form == Form::samePointer) s = d;
  WindowRun<T> run;
  run.after = underRegister(mode.csr(), run.status,
                            [&] { return e.call(shape, form == Form::inPlace, s, d, len, alpha); });
  const char* name = kShapeNames[static_cast<int>(shape)];
  require(src->intact() && dst->intact(), "wrote outside the destination", name, len);
  require(sameBytes(src->data(), data.data(), bytes), "changed the source", name, len);
  if (run.status != vyxStsOk)
    require(sameBytes(dst->data(), before.data(), bytes), "wrote before a refusal", name, len);
  run.result.resize(data.size());
  std::memcpy(run.result.data(), dst->data(), bytes);
  return run;
}

// The results of a successful call against the header's rules and figures.
template <class T>
void checkWindowResult(const WindowRun<T>& run, const std::vector<T>& data, Shape shape, Form form,
                       int len, Alpha<T> alpha, const CallerMode& mode, const char* type) {
  using C = Part<T>;
  constexpr int kParts = kIsComplex<T> ? 2 : 1;
  const char* name = kShapeNames[static_cast<int>(shape)];
  const bool inPlace = form != Form::outOfPlace;
  const long double shapeAlpha =
      shape == Shape::kaiser ? alpha : blackmanAlpha<T>(shape, len, alpha);
  // Weights that are not finite numbers (a NaN or infinite Blackman alpha, a NaN Kaiser alpha)
  // leave only the rules of the ends and the middle to check; so do Blackman shapes beyond 1e3,
  // whose weights of order alpha cancel to the small ones of the ends (the header states no
  // figure there, and at 1e38 a single precision end overflows).
  const bool finiteWeights = shape == Shape::blackman ? std::fabs(static_cast<double>(alpha)) <= 1e3
                             : shape == Shape::kaiser ? !std::isnan(static_cast<double>(alpha))
                                                      : true;
  const double bound = weightBound<T>(shape, shapeAlpha) * (mode.isDefault() ? 1 : 8);
  const bool kaiserRelative = shape == Shape::kaiser;
  const std::int64_t doublePair = kaiserDoublePair<T>(len, inPlace);
  const auto* got = reinterpret_cast<const C*>(run.result.data());
  const auto* x = reinterpret_cast<const C*>(data.data());
  for (std::int64_t n = 0; n < len; ++n) {
    const bool end = n == 0 || n == len - 1;
    const bool middle = (len & 1) != 0 && n == len / 2;
    const bool keptMiddle =
        middle && !(shape == Shape::kaiser && kaiserWeighsMiddle<T>(len, inPlace));
    // The ends that the header fixes: zeros, or the 16-bit Hamming truncation.
    const bool zeroEnd = end && !middle &&
                         (shape == Shape::bartlett ||
                          (shape == Shape::hann && (kIs16<T> || (kIsSingle<T> && len == 3))) ||
                          ((shape == Shape::blackman || shape == Shape::blackmanStd ||
                            shape == Shape::blackmanOpt) &&
                           (kIs16<T> || len == 3)));
    const bool truncatedEnd = end && !middle && shape == Shape::hamming && kIs16<T>;
    const long double w = finiteWeights ? weightOf(shape, n, len, shapeAlpha) : 0;
    for (int p = 0; p < kParts; ++p) {
      const std::int64_t k = n * kParts + p;
      const C g = got[k], v = x[k];
      if (keptMiddle) {
        require(sameBytes(&g, &v, sizeof g), "changed the middle element", name, n);
        continue;
      }
      if (zeroEnd) {
        if (shape == Shape::bartlett) {
          const C zero = 0;
          require(sameBytes(&g, &zero, sizeof g), "a Bartlett end is not +0", name, n);
        } else {
          require(g == 0, "an end that the header makes 0 is not", name, n);
        }
        continue;
      }
      if constexpr (kIs16<T>) {
        if (truncatedEnd) {
          // The sample times 0.54f - 0.46f in single precision, in the caller's mode, truncated.
          const long double product =
              static_cast<long double>(v) * static_cast<long double>(0.54f - 0.46f);
          const float single = roundedTo<float>(product, mode.rounding);
          require(g == static_cast<C>(std::trunc(single)), "a 16-bit Hamming end is not truncated",
                  name, n);
          continue;
        }
        if (!finiteWeights) continue;
        const long double exact = w * v;
        // The weight is a single precision value: below its range (the far ends of wide Kaiser
        // windows) it is 0, or a denormal flushed.
        const long double error =
            (kaiserRelative ? bound * w : bound) * std::fabs(static_cast<long double>(v)) +
            std::fabs(exact) * 0x1p-23L + std::fabs(static_cast<long double>(v)) * 0x1p-126L +
            (mode.flush != 0 ? 1 : 0);
        long double low = rounded16(exact - error, mode.rounding);
        long double high = rounded16(exact + error, mode.rounding);
        if (shape == Shape::kaiser && (n == doublePair || n == len - 1 - doublePair)) {
          low = rounded16(exact - error, Rounding::halfAway);
          high = rounded16(exact + error, Rounding::halfAway);
        }
        if (!(low <= g && g <= high)) {
          std::fprintf(
              stderr, "%s_%s len %d n %lld part %d alpha %.9g: %d for %.3Lf (%.0Lf..%.0Lf) of %d\n",
              name, type, len, static_cast<long long>(n), p, static_cast<double>(alpha), g, exact,
              low, high, v);
          fault("a 16-bit result beyond the header's figure", name, n);
        }
      } else {
        if (std::isnan(v)) {
          require(std::isnan(g), "a NaN sample did not stay NaN", name, n);
          continue;
        }
        if (!finiteWeights) continue;
        const long double exact = w * v;
        constexpr long double kUlp = kIsDouble<T> ? 0x1p-52L : 0x1p-23L;
        const long double tiny =
            mode.flush != 0 ? (kIsDouble<T> ? 0x1p-1020L : 0x1p-124L) : 0x1p-1070L;
        const long double error =
            (kaiserRelative ? bound * w : bound) * std::fabs(static_cast<long double>(v)) +
            std::fabs(exact) * kUlp + tiny;
        if (!(std::fabs(g - exact) <= error)) {
          std::fprintf(stderr, "%s_%s len %d n %lld part %d alpha %.9g: %.17g for %.17Lg (%.3Lg)\n",
                       name, type, len, static_cast<long long>(n), p, static_cast<double>(alpha),
                       static_cast<double>(g), exact, error);
          fault("a result beyond the header's figure", name, n);
        }
      }
    }
  }
}

template <class T>
void runWindow(Input& in, const WindowExports<T>& e) {
  using A = Alpha<T>;
  const Shape shape = static_cast<Shape>(in.index(7));
  const Form form = static_cast<Form>(in.index(3));
  const int len = windowLength(in);
  const double limit = kIsSingle<T> ? 38 : 308;
  const A alpha = windowAlpha<A>(in, len, limit);
  const CallerMode mode = callerMode(in);
  // Null pointers from the top values, so that an input that runs out calls with arrays.
  const int nulls = in.index(12);
  bool nullSrc = nulls == 10, nullDst = nulls == 11;
  const std::uint8_t kind = in.byte();
  Noise noise(in.word());
  const char* name = kShapeNames[static_cast<int>(shape)];

  // The header's order: the BlackmanOpt length, the pointers, the length, the Kaiser limit.
  const bool anyNull = nullSrc || nullDst;
  const auto expected = [&](bool null) {
    if (shape == Shape::blackmanOpt && len < 4) return vyxStsBadSize;
    if (null) return vyxStsNullPointer;
    if (len < (shape == Shape::kaiser ? 1 : 3)) return vyxStsBadSize;
    if (shape == Shape::kaiser && kaiserTooLarge(len, alpha, limit))
      return vyxStsKaiserAlphaTooLarge;
    return vyxStsOk;
  };
  VyxStatus want = expected(anyNull);
  // A shape above the Kaiser limit by less than the product's rounding may pass: alpha 30.8 at
  // len 21 does, though 10 times the double 30.8 is 308 + 7e-15. A length that no array here
  // holds runs only where the call refuses it: else with a null destination.
  bool atLimit = shape == Shape::kaiser && want == vyxStsKaiserAlphaTooLarge &&
                 kaiserAtLimit(len, alpha, limit);
  const int longest = shape == Shape::kaiser ? kLongestKaiser : kLongestWindow;
  if ((want == vyxStsOk || atLimit) && len > longest) {
    nullDst = true;
    want = expected(true);
    atLimit = false;
  }
  // VYXS_FUZZ_TRACE set prints each case, for a kept input's reproducer.
  if (std::getenv("VYXS_FUZZ_TRACE") != nullptr)
    std::fprintf(stderr, "%s_%s len %d alpha %a form %d mode %d/%x nulls %d/%d kind %d: %d\n", name,
                 e.type, len, static_cast<double>(alpha), static_cast<int>(form),
                 static_cast<int>(mode.rounding), mode.flush, nullSrc, nullDst, kind, want);
  const int count = len >= 1 && len <= longest ? len : 4;
  const std::vector<T> data = windowData<T>(noise, count, kind);
  const WindowRun<T> run = runWindowForm(in, e, shape, form, data, len, alpha, mode, nullSrc,
                                         nullDst, want != vyxStsOk && !atLimit);
  requireControls(run.after, mode, name, len);
  if (atLimit && run.status == vyxStsOk) return;
  if (run.status != want) {
    std::fprintf(stderr, "%s_%s len %d alpha %.17g form %d: status %d for %d\n", name, e.type, len,
                 static_cast<double>(alpha), static_cast<int>(form), run.status, want);
    fault("a status the header does not give", name, run.status);
  }
  if (want != vyxStsOk) return;
  checkWindowResult(run, data, shape, form, len, alpha, mode, e.type);

  // Ordinary data and shapes raise none of the trapping flags.
  const bool ordinary = !hasNaN(data) && std::isfinite(static_cast<double>(alpha)) &&
                        (shape != Shape::blackman || std::fabs(alpha) <= 1000);
  if (ordinary)
    require((run.after & kForbidTraps) == 0, "raised invalid, divide-by-zero or overflow", name,
            run.after & kFlagBits);

  // Mirrored data give mirrored results, bit for bit.
  if ((kind & 1) != 0) {
    for (int n = 0; n < len / 2; ++n)
      require(sameBytes(&run.result[n], &run.result[len - 1 - n], sizeof(T)),
              "a pair of mirrored elements took different weights", name, n);
  }

  // The other two forms: the in-place form and pSrc equal to pDst give the same bits; out of
  // place gives them too but in the Kaiser forms whose middle and one pair the header excepts.
  const Form others[2] = {form == Form::outOfPlace ? Form::inPlace : Form::outOfPlace,
                          form == Form::samePointer ? Form::inPlace : Form::samePointer};
  const bool kaiserDiffers =
      shape == Shape::kaiser && (std::same_as<T, Vyx16sc> || std::same_as<T, Vyx32fc>);
  for (const Form other : others) {
    const WindowRun<T> again =
        runWindowForm(in, e, shape, other, data, len, alpha, mode, false, false, false);
    require(again.status == vyxStsOk, "another form refused what one accepted", name, again.status);
    requireControls(again.after, mode, name, len);
    const bool inPlaceBoth = form != Form::outOfPlace && other != Form::outOfPlace;
    if (inPlaceBoth || !kaiserDiffers) {
      require(sameBytes(again.result.data(), run.result.data(), run.result.size() * sizeof(T)),
              "the forms of one window gave different bits", name, static_cast<int>(other));
    } else {
      checkWindowResult(again, data, shape, other, len, alpha, mode, e.type);
    }
  }
}

// ---- FIR design ----

enum class Band { lowpass, highpass, bandpass, bandstop };
constexpr const char* kBandNames[] = {"FIRGenLowpass_64f", "FIRGenHighpass_64f",
                                      "FIRGenBandpass_64f", "FIRGenBandstop_64f"};

// A relative frequency: special values at and beyond the ends of (0, 0.5), or any inside it.
double designFrequency(Input& in) {
  if (in.index(4) == 0) {
    constexpr double kSpecial[] = {0.0,
                                   -0.0,
                                   0.5,
                                   0x1.fffffffffffffp-2,
                                   0x1.0000000000001p-1,
                                   kNaN,
                                   kInf,
                                   -kInf,
                                   -0.25,
                                   1.0,
                                   DBL_TRUE_MIN,
                                   DBL_MIN,
                                   1e-300,
                                   0.25,
                                   1e-9,
                                   0.499};
    return kSpecial[in.index(16)];
  }
  return static_cast<double>(in.range(1, 65535)) / 131072.0;
}

constexpr int kLongestTaps = 2500;

int tapsLength(Input& in) {
  switch (in.index(8)) {
    case 0: {
      constexpr int kEdges[] = {INT_MIN, -1, 0, 1,       2,         3,         4,         5,
                                6,       7,  8, INT_MAX, 268435451, 268435452, 268435455, 1 << 30};
      return kEdges[in.index(16)];
    }
    case 1:
    case 2:
    case 3:
    case 4:
      return static_cast<int>(in.range(5, 64));
    default:
      return static_cast<int>(in.range(5, kLongestTaps));
  }
}

// The window's weight in long double: Bartlett, BlackmanOpt, Hamming, Hann, or none.
long double designWeight(int window, int n, int len) {
  switch (window) {
    case vyxWindowBartlett:
      return weightOf(Shape::bartlett, n, len, 0);
    case vyxWindowBlackmanOpt:
      return weightOf(Shape::blackmanOpt, n, len, blackmanOptAlpha(len));
    case vyxWindowHamming:
      return weightOf(Shape::hamming, n, len, 0);
    case vyxWindowHann:
      return weightOf(Shape::hann, n, len, 0);
    default:
      return 1;
  }
}

// The gain of taps at the design's reference frequency: 0 (lowpass, bandstop), 0.5 (highpass),
// the band's middle (bandpass), with the sum of the magnitudes of its terms.
template <class Tap>
std::pair<long double, long double> referenceGain(Band band, const Tap* taps, int len, double f1,
                                                  double f2) {
  long double gain = 0, magnitude = 0;
  const long double middle = (static_cast<long double>(f1) + f2) / 2;
  for (int n = 0; n < len; ++n) {
    long double kernel = 1;
    if (band == Band::highpass) kernel = (n & 1) == 0 ? 1 : -1;
    if (band == Band::bandpass) kernel = std::cos(2 * kPi * middle * (n - (len - 1) / 2.0L));
    gain += static_cast<long double>(taps[n]) * kernel;
    magnitude += std::fabs(static_cast<long double>(taps[n]) * kernel);
  }
  return {gain, magnitude};
}

void runFirDesign(Input& in) {
  const Band band = static_cast<Band>(in.index(4));
  const bool twoEdges = band == Band::bandpass || band == Band::bandstop;
  const double f1 = designFrequency(in);
  const double f2 = twoEdges ? (in.index(8) == 0 ? f1 : designFrequency(in)) : f1;
  const int len = tapsLength(in);
  constexpr int kWindows[] = {0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 5, -1, INT_MIN, INT_MAX, 1000, 3};
  const int window = kWindows[in.index(16)];
  constexpr int kNormal[] = {0, 1, -1, INT_MIN, INT_MAX, 2, 0, 1};
  const int normal = kNormal[in.index(8)];
  const CallerMode mode = callerMode(in);
  const int nulls = in.index(12);
  bool nullTaps = nulls == 10;
  const bool nullBuffer = nulls == 11;
  const char* name = kBandNames[static_cast<int>(band)];

  // The size query, on the same length.
  const std::int64_t wide = 32 * (static_cast<std::int64_t>(len) / 4) + 48;
  int size = -77;
  const VyxStatus queried = vyxsFIRGenGetBufferSize(len, &size);
  const VyxStatus wantQuery = len < 5 || wide > INT32_MAX ? vyxStsBadSize : vyxStsOk;
  require(queried == wantQuery, "the buffer size query gave another status", name, len);
  require(queried == vyxStsOk ? size == wide : size == -77, "the buffer size query's size", name,
          size);
  require(vyxsFIRGenGetBufferSize(len, nullptr) == vyxStsNullPointer, "a null size pointer", name);

  const double low = asCompared(f1, mode), high = asCompared(f2, mode);
  const bool inRange = twoEdges ? (low > 0 && low < high && high < 0.5) : (low > 0 && low < 0.5);
  const auto expected = [&] {
    if (nullTaps || nullBuffer) return vyxStsNullPointer;
    return len < 5 || !inRange ? vyxStsBadSize : vyxStsOk;
  };
  VyxStatus want = expected();
  if (want == vyxStsOk && len > kLongestTaps) {
    nullTaps = true;
    want = expected();
  }
  const int count = want == vyxStsOk ? len : 8;
  const auto taps = arrayMemoryFor(in, static_cast<std::size_t>(count) * sizeof(double), 8);
  const auto buffer = memoryFor(in, want == vyxStsOk ? size : 48);
  if (want != vyxStsOk) {
    taps->seal();
    buffer->seal();
  }
  double* t = nullTaps ? nullptr : reinterpret_cast<double*>(taps->data());
  Vyx8u* b = nullBuffer ? nullptr : buffer->data();
  VyxStatus status;
  const std::uint32_t after = underRegister(mode.csr(), status, [&] {
    // Values outside the enumeration go straight into the call, never through a variable of its
    // type.
    switch (band) {
      case Band::lowpass:
        return vyxsFIRGenLowpass_64f(f1, t, len, static_cast<VyxsWindowType>(window), normal, b);
      case Band::highpass:
        return vyxsFIRGenHighpass_64f(f1, t, len, static_cast<VyxsWindowType>(window), normal, b);
      case Band::bandpass:
        return vyxsFIRGenBandpass_64f(f1, f2, t, len, static_cast<VyxsWindowType>(window), normal,
                                      b);
      case Band::bandstop:
        break;
    }
    return vyxsFIRGenBandstop_64f(f1, f2, t, len, static_cast<VyxsWindowType>(window), normal, b);
  });
  requireControls(after, mode, name, len);
  require(taps->intact(), "wrote outside the taps", name, len);
  require(buffer->intact(), "wrote outside the buffer the query reported", name, len);
  if (status != want) {
    std::fprintf(stderr, "%s len %d f %.17g %.17g window %d: status %d for %d\n", name, len, f1, f2,
                 window, status, want);
    fault("a status the header does not give", name, status);
  }
  if (want != vyxStsOk) return;
  const double* got = t;

  // Symmetric taps, antisymmetric for the even-length highpass, bit for bit.
  const bool antisymmetric = band == Band::highpass && len % 2 == 0;
  for (int n = 0; n < len / 2; ++n) {
    const double mirror = antisymmetric ? -got[len - 1 - n] : got[len - 1 - n];
    require(sameBytes(&got[n], &mirror, sizeof mirror), "the taps are not (anti)symmetric", name,
            n);
  }
  require((after & kForbidTraps) == 0 || f1 < 1e-290, "raised invalid, divide-by-zero or overflow",
          name, after & kFlagBits);
  // Frequencies near the bottom of the double range give taps in the denormal range, where no
  // relative figure can hold.
  if (!mode.isDefault() || f1 < 1e-290 || (twoEdges && f2 - f1 < 1e-290)) return;

  // The windowed ideal response in long double: at t = n - (len-1)/2 from the centre, the
  // lowpass sin(2 pi f t)/(pi t), the highpass -sin(2 pi f t)/(pi t) (odd lengths) or
  // -cos(2 pi f t)/(pi t) (even), the bandpass their difference over the band, the bandstop
  // sin(pi t)/(pi t) less the bandpass; with the magnitude of its terms for the bound.
  std::vector<long double> ideal(len), scale(len);
  const long double g1 = f1, g2 = f2;
  for (int n = 0; n < len; ++n) {
    const long double offset = n - (len - 1) / 2.0L;
    const long double w = designWeight(window, n, len);
    long double h, terms;
    if (offset == 0) {
      const long double centre[] = {2 * g1, 1 - 2 * g1, 2 * (g2 - g1), 1 - 2 * (g2 - g1)};
      const long double centreTerms[] = {2 * g1, 1 + 2 * g1, 2 * (g1 + g2), 1 + 2 * (g1 + g2)};
      h = centre[static_cast<int>(band)];
      terms = centreTerms[static_cast<int>(band)];
    } else {
      const long double pt = kPi * offset;
      const long double s1 = std::sin(2 * pt * g1), s2 = std::sin(2 * pt * g2);
      switch (band) {
        case Band::lowpass:
          h = s1;
          break;
        case Band::highpass:
          h = len % 2 != 0 ? -s1 : -std::cos(2 * pt * g1);
          break;
        case Band::bandpass:
          h = s2 - s1;
          break;
        case Band::bandstop:
          h = std::sin(pt) - s2 + s1;
          break;
      }
      h /= pt;
      // |sin x| <= min(1, |x|) for each tone; the highpass and bandstop add a whole term.
      const long double tone1 = std::min(1.0L, std::fabs(2 * pt * g1));
      const long double tone2 = twoEdges ? std::min(1.0L, std::fabs(2 * pt * g2)) : 0;
      const long double whole = band == Band::highpass || band == Band::bandstop ? 1 : 0;
      terms = (tone1 + tone2 + whole) / std::fabs(pt);
    }
    ideal[n] = w * h;
    scale[n] = terms;  // the window errs absolutely, up to its zero ends
  }
  long double total = 0, largest = 0;
  for (int n = 0; n < len; ++n) {
    total += std::fabs(ideal[n]);
    largest = std::max(largest, scale[n]);
  }
  long double divisor = 1;
  if (normal != 0) {
    const long double gain = referenceGain(band, ideal.data(), len, f1, f2).first;
    if (!(std::fabs(gain) > 1e-6L * total)) return;  // a gain that cancels: no figure holds
    divisor = std::fabs(gain);
  }
  // What a user may expect of double taps built from the tones and windows of double precision,
  // whose recurrences drift with the length (the design's header states no figure): 1e-9 of
  // the largest term, with 1e-14 for the absolute error of the numerators, and for normalised
  // taps the error of the gain that divides them too. Wrong signs, centres, windows or scalings
  // lie far beyond. The numerators are cosines at phases shifted by multiples of pi/2, whose
  // rounding leaves an absolute error of some 1e-16: below rFreq 1e-10 or so the taps lose their
  // relative accuracy, and from about 1e-16 their sign (a normalised lowpass at 1e-20 has a gain
  // of -1), which this bound lets pass.
  constexpr long double kTolerance = 1e-9L, kToneError = 1e-14L;
  const long double bound =
      (kTolerance * largest + kToneError) * (normal != 0 ? (1 + total / divisor) / divisor : 1) +
      0x1p-1060L;
  for (int n = 0; n < len; ++n) {
    const long double reference = ideal[n] / divisor;
    if (!(std::fabs(got[n] - reference) <= bound)) {
      std::fprintf(stderr, "%s len %d f %.17g %.17g window %d normal %d: tap %d %.17g for %.17Lg\n",
                   name, len, f1, f2, window, normal, n, got[n], reference);
      fault("a tap beyond the windowed ideal response", name, n);
    }
  }
  if (normal != 0) {
    // Up to the rounding of the scaling; the bandpass takes its gain through a tone at the
    // band's middle, whose recurrence drifts by up to 6.6e-14 a sample near 0 and 0.5 (the tone
    // generator's header), and the gain with it.
    const auto [gain, magnitude] = referenceGain(band, got, len, f1, f2);
    const long double tolerance = band == Band::bandpass ? 1e-10L : 0x1p-48L;
    if (!(std::fabs(std::fabs(gain) - 1) <= tolerance * magnitude)) {
      std::fprintf(stderr, "%s len %d f %.17g %.17g window %d: gain %.17Lg\n", name, len, f1, f2,
                   window, gain);
      fault("normalised taps without unit gain at the reference frequency", name, len);
    }
  }
}

// ---- IIR design ----

// A ripple in dB: special values at and beyond (0, 29], the ones whose 10^(0.1 rp) rounds to 1,
// or any inside the range.
double designRipple(Input& in) {
  if (in.index(4) == 0) {
    constexpr double kSpecial[] = {
        0.0,   -0.0,         kNaN, kInf, -kInf, 29.0, 0x1.d000000000001p+4, 1e-20, 4e-16, 5e-16,
        1e-15, DBL_TRUE_MIN, -1.0, 0.01, 3.0,   1e300};
    return kSpecial[in.index(16)];
  }
  return static_cast<double>(in.range(1, 65535)) / 65535.0 * 29;
}

int designOrder(Input& in) {
  if (in.index(4) == 0) {
    constexpr int kEdges[] = {INT_MIN, -1, 0, 13, 14, INT_MAX, 12, 1};
    return kEdges[in.index(8)];
  }
  return static_cast<int>(in.range(1, 12));
}

// The sum of the terms, exact, rounded once to long double: wide enough for any doubles.
long double exactSum(const std::vector<double>& terms) {
  mpfr_t sum;
  mpfr_init2(sum, 2200);
  mpfr_set_zero(sum, 1);
  for (const double v : terms) mpfr_add_d(sum, sum, v, MPFR_RNDN);
  const long double s = mpfr_get_ld(sum, MPFR_RNDN);
  mpfr_clear(sum);
  return s;
}

// |sum c_k e^(-j w k)| / |sum d_k e^(-j w k)| at w = 2 pi f, in 256 bits.
long double responseAt(const double* b, const double* a, int count, double f) {
  mpfr_t angle, c, s, re[2], im[2], term;
  mpfr_inits2(256, angle, c, s, re[0], re[1], im[0], im[1], term, static_cast<mpfr_ptr>(nullptr));
  for (int side = 0; side < 2; ++side) {
    mpfr_set_zero(re[side], 1);
    mpfr_set_zero(im[side], 1);
  }
  for (int k = 0; k < count; ++k) {
    mpfr_const_pi(angle, MPFR_RNDN);
    mpfr_mul_d(angle, angle, 2 * f, MPFR_RNDN);
    mpfr_mul_si(angle, angle, k, MPFR_RNDN);
    mpfr_sin_cos(s, c, angle, MPFR_RNDN);
    for (int side = 0; side < 2; ++side) {
      const double v = side == 0 ? b[k] : a[k];
      mpfr_mul_d(term, c, v, MPFR_RNDN);
      mpfr_add(re[side], re[side], term, MPFR_RNDN);
      mpfr_mul_d(term, s, v, MPFR_RNDN);
      mpfr_sub(im[side], im[side], term, MPFR_RNDN);
    }
  }
  mpfr_hypot(re[0], re[0], im[0], MPFR_RNDN);
  mpfr_hypot(re[1], re[1], im[1], MPFR_RNDN);
  mpfr_div(re[0], re[0], re[1], MPFR_RNDN);
  const long double r = mpfr_get_ld(re[0], MPFR_RNDN);
  mpfr_clears(angle, c, s, re[0], re[1], im[0], im[1], term, static_cast<mpfr_ptr>(nullptr));
  return r;
}

// Whether 1 + a_1 z^-1 + ... + a_n z^-n has every root inside the unit circle: the step-down
// recursion of its reflection coefficients, in long double.
bool stable(const double* a, int order) {
  std::vector<long double> p(a, a + order + 1);
  for (int m = order; m >= 1; --m) {
    const long double k = p[m];
    if (!(std::fabs(k) < 1 - 1e-12L)) return false;
    std::vector<long double> q(m);
    for (int i = 0; i < m; ++i) q[i] = (p[i] - k * p[m - i]) / (1 - k * k);
    p = q;
  }
  return true;
}

long double binomial(int n, int k) {
  long double c = 1;
  for (int i = 1; i <= k; ++i) c = c * (n - k + i) / i;
  return c;
}

void runIirDesign(Input& in) {
  const bool highpass = in.flip();
  const double f = designFrequency(in);
  const double rp = designRipple(in);
  const int order = designOrder(in);
  constexpr int kTypes[] = {0, 1, 1, 2, -1, INT_MIN, INT_MAX, 0};
  const int type = kTypes[in.index(8)];
  const CallerMode mode = callerMode(in);
  const int nulls = in.index(12);
  const bool nullTaps = nulls == 10, nullBuffer = nulls == 11;
  const char* name = highpass ? "IIRGenHighpass_64f" : "IIRGenLowpass_64f";

  const bool orderInRange = order >= 1 && order <= 12;
  int size = -77;
  const VyxStatus queried = vyxsIIRGenGetBufferSize(order, &size);
  require(queried == (orderInRange ? vyxStsOk : vyxStsIIRGenOrderOutOfRange),
          "the buffer size query gave another status", name, order);
  require(orderInRange ? size == 16800 : size == -77, "the buffer size query's size", name, size);
  require(vyxsIIRGenGetBufferSize(order, nullptr) == vyxStsNullPointer, "a null size pointer",
          name);

  // The header's order of checks. A ripple whose 10^(0.1 rp) lies within a thousandth of the
  // rounding boundary above 1 may go either way.
  const long double excess = std::expm1(0.1L * rp * std::log(10.0L));
  const bool rippleRounds = !(excess > 0x1p-53L * 1.001L);
  const bool rippleUnsure = std::fabs(excess - 0x1p-53L) <= 0x1p-53L * 0.001L;
  VyxStatus want = vyxStsOk;
  if (nullTaps || nullBuffer)
    want = vyxStsNullPointer;
  else if (!(asCompared(f, mode) > 0 && f < 0.5))
    want = vyxStsIIRGenFreqOutOfRange;
  else if (!orderInRange)
    want = vyxStsIIRGenOrderOutOfRange;
  else if (type == 1 && (!(rp > 0 && rp <= 29) || rippleRounds))
    want = vyxStsIIRGenRippleOutOfRange;
  const int count = orderInRange ? 2 * order + 2 : 4;
  const auto taps = arrayMemoryFor(in, static_cast<std::size_t>(count) * sizeof(double), 8);
  const auto buffer = memoryFor(in, orderInRange ? size : 64);
  const bool mayRefuse = want != vyxStsOk || (type == 1 && rippleUnsure);
  if (want != vyxStsOk) {
    taps->seal();
    buffer->seal();
  }
  double* t = nullTaps ? nullptr : reinterpret_cast<double*>(taps->data());
  Vyx8u* b = nullBuffer ? nullptr : buffer->data();
  VyxStatus status;
  const std::uint32_t after = underRegister(mode.csr(), status, [&] {
    return highpass ? vyxsIIRGenHighpass_64f(f, rp, order, t, static_cast<VyxsIIRGenType>(type), b)
                    : vyxsIIRGenLowpass_64f(f, rp, order, t, static_cast<VyxsIIRGenType>(type), b);
  });
  requireControls(after, mode, name, order);
  require(taps->intact(), "wrote outside the taps", name, order);
  require(buffer->intact(), "wrote outside the buffer the query reported", name, order);
  const bool eitherWay = mayRefuse && want == vyxStsOk &&
                         (status == vyxStsOk || status == vyxStsIIRGenRippleOutOfRange);
  if (status != want && !eitherWay) {
    std::fprintf(stderr, "%s order %d f %.17g rp %.17g type %d: status %d for %d\n", name, order, f,
                 rp, type, status, want);
    fault("a status the header does not give", name, status);
  }
  if (status != vyxStsOk) {
    if (status == vyxStsIIRGenRippleOutOfRange) {
      const auto untouched = [](const Memory& m) {
        return std::all_of(m.data(), m.data() + m.bytes(),
                           [](std::uint8_t v) { return v == test::kJunk; });
      };
      require(untouched(*taps) && untouched(*buffer), "wrote before a refusal", name);
    }
    return;
  }
  const double* num = t;
  const double* den = t + order + 1;
  require(den[0] == 1.0, "a0 is not 1", name, order);
  // The zeros at -1 (lowpass) or +1 (highpass): the numerator is b0 times the binomial
  // coefficients, alternating for the highpass, up to the rounding of its two scalings.
  for (int k = 0; k <= order; ++k) {
    const long double zeroed = binomial(order, k) * num[0] * (highpass && k % 2 != 0 ? -1 : 1);
    require(std::fabs(num[k] - zeroed) <= 0x1p-50L * std::fabs(zeroed) + 0x1p-1070L,
            "the numerator does not put the zeros where the header does", name, k);
  }
  const bool chebyshev = type == 1;
  const bool ordinary = f >= 0.001 && f <= 0.499;
  if (ordinary)
    require((after & kForbidTraps) == 0, "raised invalid, divide-by-zero or overflow", name,
            after & kFlagBits);
  // The header's figures hold in the default environment; in the caller's other modes the sums
  // are close to exact, not exact, and a user may still expect the same filter, looser.
  const long double looser = mode.isDefault() ? 1 : 1e3L;

  // The gain at z = 1 (lowpass) or z = -1 (highpass), the taps summed exactly.
  const long double g = chebyshev && order % 2 == 0 ? std::pow(10.0L, -rp / 20) : 1.0L;
  std::vector<double> bTerms(order + 1), aTerms(order + 1);
  for (int k = 0; k <= order; ++k) {
    const double sign = highpass && k % 2 != 0 ? -1 : 1;
    bTerms[k] = num[k] * sign;
    aTerms[k] = den[k] * sign;
  }
  const long double denominator = exactSum(aTerms);
  if (stable(den, order) && denominator != 0) {
    const long double gain = exactSum(bTerms) / denominator;
    if (!(std::fabs(gain - g) <= 1e-15L * looser * g)) {
      std::fprintf(stderr,
                   "%s order %d f %.17g rp %.17g type %d mode %d/%x: gain %.20Lg for %.20Lg\n",
                   name, order, f, rp, type, static_cast<int>(mode.rounding), mode.flush, gain, g);
      fault("the gain at the reference point is not the header's", name, order);
    }
  }
  // The response at the cut-off, 1/sqrt(2) or 10^(-rp/20), within the header's figures for
  // cut-offs 0.03 to 0.47 and ripples of 0.01 to 29 dB.
  if (f >= 0.03 && f <= 0.47 && (!chebyshev || rp >= 0.01)) {
    constexpr double kBound[] = {0,    1e-9, 1e-9, 1e-9, 1e-9, 1e-9, 1.3e-9,
                                 6e-8, 9e-7, 2e-5, 2e-4, 0.01, 0.14};
    const long double target = chebyshev ? std::pow(10.0L, -rp / 20) : std::sqrt(0.5L);
    const long double response = responseAt(num, den, order + 1, f);
    if (!(std::fabs(response - target) <= kBound[order] * looser)) {
      std::fprintf(
          stderr, "%s order %d f %.17g rp %.17g type %d mode %d/%x: |H| %.12Lg for %.12Lg\n", name,
          order, f, rp, type, static_cast<int>(mode.rounding), mode.flush, response, target);
      fault("the response at the cut-off beyond the header's figure", name, order);
    }
  }
}

}  // namespace

void run(Input& in) {
  const int area = in.index(16);
  if (area < 11) {
    switch (in.index(6)) {
      case 0:
        return runWindow(in, kWindows16s);
      case 1:
        return runWindow(in, kWindows16sc);
      case 2:
        return runWindow(in, kWindows32f);
      case 3:
        return runWindow(in, kWindows32fc);
      case 4:
        return runWindow(in, kWindows64f);
      default:
        return runWindow(in, kWindows64fc);
    }
  }
  if (area < 14) return runFirDesign(in);
  runIirDesign(in);
}

}  // namespace vyx::fuzz
