// Fuzzed convolutions: Convolve and ConvBiased, the auto- and cross-correlations with their
// normalisations and lag windows, and the wavelet filter banks, whose branches are convolutions
// decimated or upsampled by two, streamed through their states and delay lines. The input
// chooses the export, type, lengths, method, taps and offsets, lag window, normalisation, the
// data (signed zeros, denormals, NaN and infinities among them, integer extremes for the
// integer kinds) and how a stream is cut into calls and where its delay lines are set again.
//
// Every output is held to a long double direct sum: where a term is not finite, the sum's NaN
// or infinity (on the direct roads, whose outputs read only their own terms); where every
// product and sum is exact, the exact value; else within the rounding of the road. The results
// the headers fix to the bit are held to the bit: the wavelet branches of one tap, the direct
// convolution at any alignment, each normalisation as the stated product or quotient of the
// unnormalised lags. Refused calls give their status in the stated order and write nothing;
// no byte around an array, buffer or state is touched.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

#include "fuzz/direct_sum.h"
#include "fuzz/fuzz_input.h"
#include "vyxs.h"

namespace vyx::fuzz {
namespace {

constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();

// ---- Data ----

// How often a value is special (one in 2^rate, none at rate 0), and whether the specials
// include NaN and infinities or only signed zeros and denormals.
struct Mix {
  int rate = 0;
  bool nonfinite = false;
};

Mix mixOf(Input& in, bool nonfinite) {
  constexpr int kRates[] = {0, 0, 1, 3, 6};
  return {kRates[in.index(5)], nonfinite && in.flip()};
}

template <class R>
R specialValue(Noise& source, bool nonfinite) {
  using L = std::numeric_limits<R>;
  const R values[] = {R(0),         -R(0),          L::denorm_min(), -3 * L::denorm_min(),
                      L::min() / 2, L::quiet_NaN(), L::infinity(),   -L::infinity()};
  const int count = nonfinite ? 8 : 5;
  return values[std::min(count - 1, static_cast<int>((source.next() + 1) / 2 * count))];
}

template <class R>
R unitValue(Noise& source, const Mix& mix) {
  const double value = source.next();
  if (mix.rate > 0 && (source.next() + 1) / 2 < std::ldexp(1.0, -mix.rate))
    return specialValue<R>(source, mix.nonfinite);
  return static_cast<R>(value);
}

template <class T>
std::vector<T> values(Noise& source, std::size_t count, const Mix& mix) {
  using Part = typename Element<T>::Real;
  std::vector<T> out(count);
  for (T& value : out) {
    if constexpr (std::is_same_v<T, Part>) {
      value = unitValue<Part>(source, mix);
    } else {
      const Part re = unitValue<Part>(source, mix);
      value = {re, unitValue<Part>(source, mix)};
    }
  }
  return out;
}

template <class T>
bool allFinite(const std::vector<T>& data) {
  return std::all_of(data.begin(), data.end(), [](const T& v) {
    const std::complex<long double> z = Element<T>::value(v);
    return std::isfinite(z.real()) && std::isfinite(z.imag());
  });
}

// The norm of the finite parts: the scale of an FFT road's rounding in the outputs that an
// infinity or NaN does not reach.
template <class T>
long double norm2(const std::vector<T>& data) {
  long double sum = 0;
  for (const T& v : data) {
    const std::complex<long double> z = Element<T>::value(v);
    for (long double part : {z.real(), z.imag()})
      if (std::isfinite(part)) sum += part * part;
  }
  return std::sqrt(sum);
}

template <class T>
bool sameElement(const T& a, const T& b) {
  return sameBytes(&a, &b, sizeof(T));
}

template <class T>
bool untouched(const Array<T>& array) {
  const auto bytes = array.rawBytes();
  return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == test::kJunk; });
}

// A fenced copy of data.
template <class T>
std::unique_ptr<Array<T>> arrayOf(const std::vector<T>& data,
                                  test::Fence fence = test::Fence::After) {
  auto array = std::make_unique<Array<T>>(data.size(), fence);
  std::copy(data.begin(), data.end(), array->data());
  return array;
}

// A length of one of four scales; the largest are rare, so that most inputs run fast.
int length(Input& in) {
  switch (in.index(8)) {
    case 0:
    case 1:
    case 2:
      return static_cast<int>(in.range(1, 16));
    case 3:
    case 4:
      return static_cast<int>(in.range(1, 128));
    case 5:
    case 6:
      return static_cast<int>(in.range(1, 1100));
    default:
      return static_cast<int>(in.range(1, 5000));
  }
}

// ---- Checking one output ----

// How far an infinite or NaN input reaches. Exactly: to the outputs whose sums hold it, as
// their sums' NaN or infinity (the filter banks, ConvBiased). On the direct roads of Convolve and
// the correlations, also as a NaN to outputs whose sums are finite, through its products with
// the zeros that stand for data past an input's ends; on their FFT roads, to any output.
enum class Reach { Exact, Direct, Fft };

// A real output against its direct sum: where a term is not finite, the sum's NaN or infinity
// (or any of them, where the reach is wider); the exact value where every product and sum is
// exact, otherwise within `allowed`.
template <class R>
bool realNear(R got, long double want, long double allowed, bool exact,
              Reach reach = Reach::Exact) {
  if (reach != Reach::Exact && !std::isfinite(want)) return !std::isfinite(got);
  if (std::isnan(want)) return std::isnan(got);
  if (std::isinf(want)) return static_cast<long double>(got) == want;
  if (reach == Reach::Direct && std::isnan(got)) return true;
  if (reach == Reach::Fft && !std::isfinite(got)) return true;
  if (!std::isfinite(got)) return false;
  if (exact) return got == static_cast<R>(want);
  return std::fabs(got - want) <= allowed;
}

// An output of real or complex elements. Where a term of a complex sum is not finite, both of
// its parts are not finite, whatever the order of the products' parts (one of them at least,
// where the reach is wider).
template <class T>
bool elementNear(const T& got, std::complex<long double> want, long double allowed, bool exact,
                 Reach reach = Reach::Exact) {
  using Part = typename Element<T>::Real;
  const std::complex<long double> value = Element<T>::value(got);
  if constexpr (std::is_same_v<T, Part>) {
    return realNear<Part>(static_cast<Part>(value.real()), want.real(), allowed, exact, reach);
  } else {
    if (!std::isfinite(want.real()) || !std::isfinite(want.imag())) {
      return reach == Reach::Exact ? !std::isfinite(value.real()) && !std::isfinite(value.imag())
                                   : !std::isfinite(value.real()) || !std::isfinite(value.imag());
    }
    return realNear<Part>(got.re, want.real(), allowed, exact, reach) &&
           realNear<Part>(got.im, want.imag(), allowed, exact, reach);
  }
}

// The reach of a road over its inputs: exact where they are finite.
Reach reachOf(bool direct, bool finite) {
  return finite ? Reach::Exact : direct ? Reach::Direct : Reach::Fft;
}

template <class T>
void reportOutput(const char* family, const char* what, long long index, const T& got,
                  std::complex<long double> want, long double allowed) {
  const std::complex<long double> value = Element<T>::value(got);
  std::fprintf(stderr, "fuzz: %s: %s %lld is (%.9Lg, %.9Lg), want (%.9Lg, %.9Lg), allowed %.3Lg\n",
               family, what, index, value.real(), value.imag(), want.real(), want.imag(), allowed);
  std::abort();
}

// The rounding of a sum of `terms` products by a direct road, of either precision.
template <class T>
long double directAllowed(std::int64_t terms, long double magnitude) {
  using Part = typename Element<T>::Real;
  const long double epsilon = std::numeric_limits<Part>::epsilon();
  const long double tiny = std::numeric_limits<Part>::denorm_min();
  const int parts = std::is_same_v<T, Part> ? 1 : 2;
  return parts * (terms + 1) * epsilon * magnitude + 2 * parts * (terms + 1) * tiny;
}

// The rounding of an FFT road of about n points, which spreads over every output: in
// proportion to the norms of the two inputs.
template <class T>
long double fftAllowed(std::int64_t n, long double norms) {
  using Part = typename Element<T>::Real;
  const long double epsilon = std::numeric_limits<Part>::epsilon();
  return 4 * (std::log2(static_cast<long double>(std::max<std::int64_t>(n, 2))) + 2) * epsilon *
         norms;
}

// ---- Convolve ----

template <class T>
struct ConvolveOf;
template <>
struct ConvolveOf<float> {
  static constexpr VyxsDataType type = vyxDataType32f;
  static constexpr auto convolve = vyxsConvolve_32f;
};
template <>
struct ConvolveOf<double> {
  static constexpr VyxsDataType type = vyxDataType64f;
  static constexpr auto convolve = vyxsConvolve_64f;
};

// The refusals of a call with these arguments, in the stated order: pointers, lengths, the
// method byte.
VyxStatus refusal(bool nullPointer, bool badLength, bool badMethod) {
  if (nullPointer) return vyxStsNullPointer;
  if (badLength) return vyxStsBadSize;
  if (badMethod) return vyxStsAlgTypeUnsupported;
  return vyxStsOk;
}

// A call with one or more bad arguments writes nothing: its status, in the order stated.
template <class T>
void refusedConvolve(Input& in, const char* family, const std::vector<T>& a,
                     const std::vector<T>& b, int algType) {
  using Api = ConvolveOf<T>;
  const int faults = 1 + in.index(31);
  const bool nullSource = faults & 1, nullDst = faults & 2, nullBuffer = faults & 4;
  const bool badLen = faults & 8, badMethod = faults & 16;
  int len1 = static_cast<int>(a.size()), len2 = static_cast<int>(b.size());
  if (badLen) (in.flip() ? len1 : len2) = badLength(in);
  const int method = badMethod ? static_cast<int>(in.range(3, 255)) : algType & 0xFF;
  const int alg = (algType & ~0xFF) | method;
  auto src1 = arrayOf(a), src2 = arrayOf(b);
  Array<T> dst(a.size() + b.size() - 1);
  Array<std::uint8_t> buffer(64);
  const bool first = in.flip();
  const VyxStatus status =
      Api::convolve(nullSource && first ? nullptr : src1->data(), len1,
                    nullSource && !first ? nullptr : src2->data(), len2,
                    nullDst ? nullptr : dst.data(), alg, nullBuffer ? nullptr : buffer.data());
  const VyxStatus want = refusal(nullSource || nullDst || nullBuffer, badLen, badMethod);
  require(status == want, "a refused call gave another status", family, status);
  require(untouched(dst), "a refused call wrote", family, faults);
  // The size query: lengths, then the method byte, nothing stored.
  int size = -7;
  const VyxStatus query = vyxsConvolveGetBufferSize(len1, len2, Api::type, alg, &size);
  require(query == refusal(false, badLen, badMethod) && (query == vyxStsOk || size == -7),
          "the size query refused otherwise", family, query);
}

// Lengths beyond the FFT's reach: the size query stores 0 and refuses, and the compute refuses
// as it does, before it reads an element.
template <class T>
void unreachableConvolve(Input& in, const char* family) {
  using Api = ConvolveOf<T>;
  constexpr int kHuge[] = {kIntMax, 1 << 30, 1 << 28, 1 << 27, 1 << 26};
  const int len1 = kHuge[in.index(5)], len2 = in.flip() ? kHuge[in.index(5)] : len1;
  const int alg = in.flip() ? vyxMethodFFT : vyxMethodAuto;
  int size = -7;
  const VyxStatus query = vyxsConvolveGetBufferSize(len1, len2, Api::type, alg, &size);
  if (query == vyxStsOk) return;
  require(query == vyxStsBadTransformOrder || query == vyxStsBadSize,
          "a size query beyond reach gave another status", family, query);
  require(size == 0, "a size query beyond reach did not store 0", family, size);
  Array<T> x(1), y(1);
  Array<std::uint8_t> buffer(64);
  x[0] = 1;
  require(Api::convolve(x.data(), len1, x.data(), len2, y.data(), alg, buffer.data()) == query,
          "the compute fails otherwise than its size query", family, len1);
  require(untouched(y), "a call beyond reach wrote", family, len1);
}

template <class T>
void convolve(Input& in, const char* family) {
  using Api = ConvolveOf<T>;
  const int method = in.index(3);
  // The bits above the method byte are ignored.
  const int algType = method | (in.flip() ? static_cast<int>(in.word() & ~0xFFu) : 0);
  const int len1 = length(in);
  const int len2 = std::max(1, std::min(length(in), 4'000'000 / len1));
  const Mix mix = mixOf(in, true);
  Noise source(in.word());
  const std::vector<T> a = values<T>(source, len1, mix), b = values<T>(source, len2, mix);
  const int shortLen = std::min(len1, len2), full = len1 + len2 - 1;
  const bool direct = method == vyxMethodDirect ||
                      (method == vyxMethodAuto && (shortLen < 64 || len1 + len2 <= 512));
  int bytes = -1;
  require(vyxsConvolveGetBufferSize(len1, len2, Api::type, algType, &bytes) == vyxStsOk,
          "the size query refused a valid case", family, len1);
  require(bytes >= 64 && (!direct || bytes == 64), "the size query reports another road", family,
          bytes);
  // The buffer's alignment slack is in its size: any address serves.
  auto buffer = memoryFor(in, bytes);
  const bool placeBefore = in.flip();
  const test::Fence fence = placeBefore ? test::Fence::Before : test::Fence::After;
  auto src1 = arrayOf(a, fence), src2 = arrayOf(b, fence);
  Array<T> dst(full, fence);
  require(Api::convolve(src1->data(), len1, src2->data(), len2, dst.data(), algType,
                        buffer->data()) == vyxStsOk,
          "a valid call failed", family, full);
  require(buffer->intact(), "a call wrote outside its buffer", family);
  require(sameBytes(src1->data(), a.data(), len1 * sizeof(T)) &&
              sameBytes(src2->data(), b.data(), len2 * sizeof(T)),
          "a call changed its inputs", family);
  const Filtered want = directFilter(widened(a), widened(b), 1, 1, 0, full);
  const Reach reach = reachOf(direct, allFinite(a) && allFinite(b));
  const long double norms = norm2(a) * norm2(b);
  for (int n = 0; n < full; ++n) {
    const std::int64_t terms = std::min<std::int64_t>(shortLen, std::min(n + 1, full - n));
    const long double allowed =
        direct ? directAllowed<T>(terms, want.magnitude[n])
               : directAllowed<T>(terms, want.magnitude[n]) + fftAllowed<T>(4LL * full, norms);
    if (!elementNear(dst[n], want.value[n], allowed, false, reach))
      reportOutput(family, "output", n, dst[n], want.value[n], allowed);
  }
  // The direct sums' bits do not depend on alignment: the arrays on the other side of their
  // guard pages, and another buffer.
  if (direct) {
    const test::Fence other = placeBefore ? test::Fence::After : test::Fence::Before;
    auto again1 = arrayOf(a, other), again2 = arrayOf(b, other);
    Array<T> dstAgain(full, other);
    auto bufferAgain = memoryFor(in, bytes);
    require(Api::convolve(again1->data(), len1, again2->data(), len2, dstAgain.data(), algType,
                          bufferAgain->data()) == vyxStsOk,
            "a valid call failed", family, full);
    require(sameBytes(dst.data(), dstAgain.data(), full * sizeof(T)),
            "the direct sums depend on alignment", family, full);
  }
  if (in.flip()) refusedConvolve(in, family, a, b, algType);
  if (in.byte() >= 0xF0) unreachableConvolve<T>(in, family);
}

// ---- ConvBiased ----

// Outputs bias .. bias + dstLen - 1 of the full convolution, pSrc2 pointing at element bias of
// the second input, where that lies outside it too (only the elements inside are read).
void convBiased(Input& in, const char* family) {
  const int len1 = length(in);
  const int len2 = std::max(1, std::min(length(in), 4'000'000 / len1));
  const int dstLen = length(in);
  int bias;
  switch (in.index(8)) {
    case 0:
      bias = kIntMin;
      break;
    case 1:
      bias = kIntMax - static_cast<int>(in.range(0, 3));
      break;
    case 2:
      bias = static_cast<int>(in.range(-dstLen - 40, -dstLen + 1));
      break;
    case 3:
      bias = static_cast<int>(in.range(len1 + len2 - 40, len1 + len2 + 2));
      break;
    default:
      bias = static_cast<int>(in.range(-dstLen, len1 + len2));
      break;
  }
  const Mix mix = mixOf(in, true);
  Noise source(in.word());
  const std::vector<float> a = values<float>(source, len1, mix),
                           b = values<float>(source, len2, mix);
  auto src1 = arrayOf(a, in.flip() ? test::Fence::Before : test::Fence::After);
  auto src2 = arrayOf(b, in.flip() ? test::Fence::Before : test::Fence::After);
  Array<float> dst(dstLen, in.flip() ? test::Fence::Before : test::Fence::After);
  // Element bias of the second input, as an address, however far outside the array.
  const auto* shifted = reinterpret_cast<const float*>(
      reinterpret_cast<std::uintptr_t>(src2->data()) +
      static_cast<std::uintptr_t>(static_cast<std::int64_t>(bias) * 4));
  require(
      vyxsConvBiased_32f(src1->data(), len1, shifted, len2, dst.data(), dstLen, bias) == vyxStsOk,
      "a valid call failed", family, bias);
  const Filtered want = directFilter(widened(a), widened(b), 1, 1, -std::int64_t{bias}, dstLen);
  for (int n = 0; n < dstLen; ++n) {
    const std::int64_t at = std::int64_t{n} + bias;
    if (at < 0 || at > len1 + len2 - 2) {
      const float zero = 0.0f;
      require(sameElement(dst[n], zero), "an output outside the convolution is not +0", family, n);
      continue;
    }
    const std::int64_t terms = std::min<std::int64_t>({len1, len2, at + 1, len1 + len2 - 1 - at});
    const long double allowed = directAllowed<float>(terms, want.magnitude[n]);
    if (!elementNear(dst[n], want.value[n], allowed, false))
      reportOutput(family, "output", n, dst[n], want.value[n], allowed);
  }
  if (in.flip()) {
    const int faults = 1 + in.index(3);
    const bool nullPointer = faults & 1, badLen = faults & 2;
    int lengths[3] = {len1, len2, dstLen};
    if (badLen) lengths[in.index(3)] = badLength(in);
    Array<float> out(dstLen);
    const int which = in.index(3);
    const VyxStatus status =
        vyxsConvBiased_32f(nullPointer && which == 0 ? nullptr : src1->data(), lengths[0],
                           nullPointer && which == 1 ? nullptr : shifted, lengths[1],
                           nullPointer && which == 2 ? nullptr : out.data(), lengths[2], bias);
    require(status == refusal(nullPointer, badLen, false), "a refused call gave another status",
            family, status);
    require(untouched(out), "a refused call wrote", family, faults);
  }
}

// ---- Correlations ----

template <class E>
struct CorrelationOf;
template <>
struct CorrelationOf<Vyx32f> {
  static constexpr VyxsDataType type = vyxDataType32f;
  static constexpr auto autoCorr = vyxsAutoCorrNorm_32f;
  static constexpr auto crossCorr = vyxsCrossCorrNorm_32f;
  static constexpr std::int64_t autoThreshold = 1200, crossThreshold = 384;
};
template <>
struct CorrelationOf<Vyx64f> {
  static constexpr VyxsDataType type = vyxDataType64f;
  static constexpr auto autoCorr = vyxsAutoCorrNorm_64f;
  static constexpr auto crossCorr = vyxsCrossCorrNorm_64f;
  static constexpr std::int64_t autoThreshold = 1200, crossThreshold = 512;
};
template <>
struct CorrelationOf<Vyx32fc> {
  static constexpr VyxsDataType type = vyxDataType32fc;
  static constexpr auto autoCorr = vyxsAutoCorrNorm_32fc;
  static constexpr auto crossCorr = vyxsCrossCorrNorm_32fc;
  static constexpr std::int64_t autoThreshold = 128, crossThreshold = 256;
};
template <>
struct CorrelationOf<Vyx64fc> {
  static constexpr VyxsDataType type = vyxDataType64fc;
  static constexpr auto autoCorr = vyxsAutoCorrNorm_64fc;
  static constexpr auto crossCorr = vyxsCrossCorrNorm_64fc;
  static constexpr std::int64_t autoThreshold = 128, crossThreshold = 512;
};

// The taps that turn a correlation into a filter: conj(x[len - 1 - j]).
template <class T>
Bins conjugateReversed(const std::vector<T>& x) {
  Bins taps(x.size());
  for (std::size_t j = 0; j < x.size(); ++j)
    taps[j] = std::conj(Element<T>::value(x[x.size() - 1 - j]));
  return taps;
}

// The normalisation bits: none, biased, unbiased, or a value outside the set.
int normalisation(Input& in) {
  const int pick = in.index(5);
  return pick < 3 ? pick : static_cast<int>(in.range(3, 255));
}

// A lag scaled by a real factor in the element precision: times it (biased), or divided by it
// (unbiased).
template <class E>
E scaled(const E& lag, typename Element<E>::Real factor, bool divide) {
  using Part = typename Element<E>::Real;
  const auto apply = [&](Part v) { return divide ? v / factor : v * factor; };
  if constexpr (std::is_same_v<E, Part>) {
    return apply(lag);
  } else {
    return {apply(lag.re), apply(lag.im)};
  }
}

template <class E>
void autoCorrelation(Input& in, const char* family) {
  using Api = CorrelationOf<E>;
  using Part = typename Element<E>::Real;
  const int srcLen = length(in);
  const int dstLen = in.flip() ? length(in) : srcLen + static_cast<int>(in.range(-3, 3));
  const int method = in.index(3), norm = normalisation(in);
  const int high = in.flip() ? static_cast<int>(in.word() & 0xFFFF0000u) : 0;
  const Mix mix = mixOf(in, true);
  Noise source(in.word());
  const std::vector<E> x = values<E>(source, srcLen, mix);
  const int lags = std::max(1, dstLen);
  if (dstLen < 1) {
    // Only the refusals.
    auto src = arrayOf(x);
    Array<E> dst(1);
    Array<std::uint8_t> buffer(64);
    require(Api::autoCorr(src->data(), srcLen, dst.data(), dstLen, method, buffer.data()) ==
                    vyxStsBadSize &&
                untouched(dst),
            "a bad length was not refused untouched", family, dstLen);
    return;
  }
  const bool direct = method == vyxMethodDirect ||
                      (method == vyxMethodAuto && std::min(srcLen, dstLen) < Api::autoThreshold);
  int bytes = -1;
  require(vyxsAutoCorrNormGetBufferSize(srcLen, dstLen, Api::type, method, &bytes) == vyxStsOk,
          "the size query refused a valid case", family, srcLen);
  require(bytes >= 64 && (!direct || bytes == 64), "the size query reports another road", family,
          bytes);
  if (norm > 2) {
    int size = -7;
    require(vyxsAutoCorrNormGetBufferSize(srcLen, dstLen, Api::type, method | norm << 8, &size) ==
                    vyxStsAlgTypeUnsupported &&
                size == -7,
            "the size query took a bad normalisation", family, norm);
  }
  auto buffer = memoryFor(in, bytes);
  auto src = arrayOf(x);
  Array<E> raw(lags), normalised(lags);
  require(Api::autoCorr(src->data(), srcLen, raw.data(), dstLen, method | high, buffer->data()) ==
              vyxStsOk,
          "a valid call failed", family, srcLen);
  // r[k] = sum_i x[i + k] conj(x[i]): the filter of the conjugate reversed input, from lag 0.
  const Filtered want =
      directFilter(conjugateReversed(x), widened(x), 1, 1, -(std::int64_t{srcLen} - 1), dstLen);
  const Reach reach = reachOf(direct, allFinite(x));
  const long double energy = norm2(x) * norm2(x);
  for (int k = 0; k < dstLen; ++k) {
    if (k >= srcLen) {
      require(Element<E>::value(raw[k]) == std::complex<long double>(0),
              "a lag past the input is not zero", family, k);
      continue;
    }
    const std::int64_t terms = srcLen - k;
    const long double allowed =
        direct ? directAllowed<E>(terms, want.magnitude[k])
               : directAllowed<E>(terms, want.magnitude[k]) + fftAllowed<E>(2LL * srcLen, energy);
    if (!elementNear(raw[k], want.value[k], allowed, false, reach))
      reportOutput(family, "lag", k, raw[k], want.value[k], allowed);
  }
  if (norm != 0) {
    const VyxStatus status = Api::autoCorr(src->data(), srcLen, normalised.data(), dstLen,
                                           method | norm << 8 | high, buffer->data());
    require(status == (norm > 2 ? vyxStsAlgTypeUnsupported : vyxStsOk),
            "a normalisation gave another status", family, status);
    const Part inverse = Part(1) / static_cast<Part>(srcLen);
    for (int k = 0; k < dstLen; ++k) {
      E expected = raw[k];
      if (norm == 1) expected = scaled(raw[k], inverse, false);
      if (norm == 2 && k < srcLen) expected = scaled(raw[k], static_cast<Part>(srcLen - k), true);
      const bool same = norm == 2 && k >= srcLen
                            ? Element<E>::value(normalised[k]) == std::complex<long double>(0)
                            : sameElement(normalised[k], expected);
      require(same, "a normalised lag is not the stated scaling of the lag", family, k);
    }
  }
  require(buffer->intact(), "a call wrote outside its buffer", family);
  if (in.flip()) {
    const int faults = 1 + in.index(7);
    const bool nullPointer = faults & 1, badLen = faults & 2, badMethod = faults & 4;
    int len = srcLen, outLen = dstLen;
    if (badLen) (in.flip() ? len : outLen) = badLength(in);
    const int which = in.index(3);
    const int alg = (badMethod ? static_cast<int>(in.range(3, 255)) : method) | norm << 8;
    Array<E> out(lags);
    const VyxStatus status =
        Api::autoCorr(nullPointer && which == 0 ? nullptr : src->data(), len,
                      nullPointer && which == 1 ? nullptr : out.data(), outLen, alg,
                      nullPointer && which == 2 ? nullptr : buffer->data());
    require(status == refusal(nullPointer, badLen, badMethod), "a refused call gave another status",
            family, status);
    require(untouched(out), "a refused call wrote", family, faults);
  }
}

// The lags of a window, as 64-bit numbers: lowLag + dstLen - 1 may pass INT_MAX.
std::int64_t lagsInside(std::int64_t len1, std::int64_t len2, std::int64_t lowLag,
                        std::int64_t dstLen) {
  const std::int64_t first = std::max(lowLag, 1 - len1);
  const std::int64_t last = std::min(lowLag + dstLen - 1, len2 - 1);
  return std::max<std::int64_t>(0, last - first + 1);
}

template <class E>
void crossCorrelation(Input& in, const char* family) {
  using Api = CorrelationOf<E>;
  using Part = typename Element<E>::Real;
  const int len1 = length(in);
  const int len2 = std::max(1, std::min(length(in), 4'000'000 / len1));
  const int dstLen = in.flip() ? length(in) : len1 + len2 - 1;
  int lowLag;
  switch (in.index(8)) {
    case 0:
      lowLag = kIntMin + static_cast<int>(in.range(0, 3));
      break;
    case 1:
      lowLag = kIntMax - static_cast<int>(in.range(0, 3));
      break;
    case 2:
      lowLag = static_cast<int>(in.range(-len1 - dstLen - 3, -len1 + 3));
      break;
    case 3:
      lowLag = static_cast<int>(in.range(len2 - 3, len2 + 3));
      break;
    default:
      lowLag = static_cast<int>(in.range(-len1 - dstLen / 2, len2));
      break;
  }
  const int method = in.index(3), norm = normalisation(in);
  const int high = in.flip() ? static_cast<int>(in.word() & 0xFFFF0000u) : 0;
  const Mix mix = mixOf(in, true);
  Noise source(in.word());
  const std::vector<E> x = values<E>(source, len1, mix), y = values<E>(source, len2, mix);
  const std::int64_t inside = lagsInside(len1, len2, lowLag, dstLen);
  const std::int64_t shorter = std::min(len1, len2), longer = std::max(len1, len2);
  const bool fft = method == vyxMethodFFT ||
                   (method == vyxMethodAuto && inside * shorter >= Api::crossThreshold * longer);
  int bytes = -1;
  require(vyxsCrossCorrNormGetBufferSize(len1, len2, dstLen, lowLag, Api::type, method, &bytes) ==
              vyxStsOk,
          "the size query refused a valid case", family, len1);
  require(bytes >= 0 && (inside == 0 || fft || bytes == 0), "the size query reports another road",
          family, bytes);
  auto buffer = memoryFor(in, bytes);
  auto src1 = arrayOf(x), src2 = arrayOf(y);
  Array<E> raw(dstLen), normalised(dstLen);
  require(Api::crossCorr(src1->data(), len1, src2->data(), len2, raw.data(), dstLen, lowLag,
                         method | high, buffer->data()) == vyxStsOk,
          "a valid call failed", family, lowLag);
  // r(k) = sum_n conj(x[n]) y[n + k]: the filter of x conjugate reversed over y, output i at
  // lag lowLag + i.
  const Filtered want = directFilter(conjugateReversed(x), widened(y), 1, 1,
                                     -(std::int64_t{lowLag} + len1 - 1), dstLen);
  const bool direct = inside == 0 || !fft;
  const Reach reach = reachOf(direct, allFinite(x) && allFinite(y));
  const long double norms = norm2(x) * norm2(y);
  for (int i = 0; i < dstLen; ++i) {
    const std::int64_t k = std::int64_t{lowLag} + i;
    const std::int64_t terms = std::max<std::int64_t>(0, std::min({k + len1, shorter, len2 - k}));
    if (terms == 0) {
      require(Element<E>::value(raw[i]) == std::complex<long double>(0),
              "a lag outside the overlap is not zero", family, k);
      continue;
    }
    const long double allowed = direct ? directAllowed<E>(terms, want.magnitude[i])
                                       : directAllowed<E>(terms, want.magnitude[i]) +
                                             fftAllowed<E>(2LL * (len1 + len2), norms);
    if (!elementNear(raw[i], want.value[i], allowed, false, reach))
      reportOutput(family, "lag", k, raw[i], want.value[i], allowed);
  }
  if (norm != 0) {
    const VyxStatus status =
        Api::crossCorr(src1->data(), len1, src2->data(), len2, normalised.data(), dstLen, lowLag,
                       method | norm << 8 | high, buffer->data());
    const VyxStatus expected = norm > 2 && inside > 0 ? vyxStsAlgTypeUnsupported : vyxStsOk;
    require(status == expected, "a normalisation gave another status", family, status);
    // Biased: the product with 1/min(src1Len, src2Len) formed in the element precision.
    // Unbiased: the lags of that many products, and every complex lag, the product with the
    // reciprocal of the count formed so; the real types' other lags the quotient. To the bit.
    constexpr bool complex = !std::is_same_v<E, Part>;
    const Part inverse = Part(1) / static_cast<Part>(shorter);
    for (int i = 0; i < dstLen; ++i) {
      const std::int64_t k = std::int64_t{lowLag} + i;
      const std::int64_t products = std::min({k + len1, shorter, len2 - k});
      E expectedLag = raw[i];
      if (products > 0 && norm == 1) expectedLag = scaled(raw[i], inverse, false);
      if (products > 0 && norm == 2) {
        const Part count = static_cast<Part>(products);
        expectedLag = complex || products == shorter ? scaled(raw[i], Part(1) / count, false)
                                                     : scaled(raw[i], count, true);
      }
      require(sameElement(normalised[i], expectedLag),
              "a normalised lag is not the stated scaling of the lag", family, k);
    }
  }
  require(buffer->intact(), "a call wrote outside its buffer", family);
  if (in.flip()) {
    // Pointers, lengths, the method byte; then, on the FFT road alone, the buffer, after the
    // zero margins are written.
    const int faults = 1 + in.index(15);
    const bool nullPointer = faults & 1, badLen = faults & 2, badMethod = faults & 4;
    const bool nullBuffer = faults & 8;
    int lengths[3] = {len1, len2, dstLen};
    if (badLen) lengths[in.index(3)] = badLength(in);
    const int which = in.index(3);
    const int alg = (badMethod ? static_cast<int>(in.range(3, 255)) : method) | norm << 8;
    Array<E> out(dstLen);
    const VyxStatus status =
        Api::crossCorr(nullPointer && which == 0 ? nullptr : src1->data(), lengths[0],
                       nullPointer && which == 1 ? nullptr : src2->data(), lengths[1],
                       nullPointer && which == 2 ? nullptr : out.data(), lengths[2], lowLag, alg,
                       nullBuffer ? nullptr : buffer->data());
    const VyxStatus early = refusal(nullPointer, badLen, badMethod);
    if (early != vyxStsOk) {
      require(status == early, "a refused call gave another status", family, status);
      require(untouched(out), "a refused call wrote", family, faults);
    } else if (fft && inside > 0) {
      require(status == vyxStsNullPointer, "the FFT road took no buffer", family, status);
      for (int i = 0; i < dstLen; ++i) {
        const std::int64_t k = std::int64_t{lowLag} + i;
        const bool margin = k < 1 - len1 || k > len2 - 1;
        const auto* element = reinterpret_cast<const std::uint8_t*>(&out[i]);
        const bool junk = std::all_of(element, element + sizeof(E),
                                      [](std::uint8_t b) { return b == test::kJunk; });
        require(margin ? Element<E>::value(out[i]) == std::complex<long double>(0) : junk,
                "a call without its buffer wrote more than the zero margins", family, k);
      }
    } else {
      // The direct road needs no buffer: the same lags, normalised as asked.
      require(status == (norm > 2 && inside > 0 ? vyxStsAlgTypeUnsupported : vyxStsOk),
              "the direct road refused a call without a buffer", family, status);
      require(sameBytes(out.data(), norm == 0 ? raw.data() : normalised.data(), dstLen * sizeof(E)),
              "the direct road gave other lags without a buffer", family, dstLen);
    }
  }
}

// ---- Wavelet filter banks ----

// The exports of a signal type: the forward state reads T, the inverse writes it.
template <class T>
struct Bank;
template <>
struct Bank<float> {
  static constexpr VyxsDataType type = vyxDataType32f;
  using FwdState = VyxsWTFwdState_32f;
  using InvState = VyxsWTInvState_32f;
  static constexpr auto fwdInit = vyxsWTFwdInit_32f;
  static constexpr auto fwd = vyxsWTFwd_32f;
  static constexpr auto fwdGet = vyxsWTFwdGetDlyLine_32f;
  static constexpr auto fwdSet = vyxsWTFwdSetDlyLine_32f;
  static constexpr auto invInit = vyxsWTInvInit_32f;
  static constexpr auto inv = vyxsWTInv_32f;
  static constexpr auto invGet = vyxsWTInvGetDlyLine_32f;
  static constexpr auto invSet = vyxsWTInvSetDlyLine_32f;
};
template <>
struct Bank<Vyx8u> {
  static constexpr VyxsDataType type = vyxDataType8u;
  using FwdState = VyxsWTFwdState_8u32f;
  using InvState = VyxsWTInvState_32f8u;
  static constexpr auto fwdInit = vyxsWTFwdInit_8u32f;
  static constexpr auto fwd = vyxsWTFwd_8u32f;
  static constexpr auto fwdGet = vyxsWTFwdGetDlyLine_8u32f;
  static constexpr auto fwdSet = vyxsWTFwdSetDlyLine_8u32f;
  static constexpr auto invInit = vyxsWTInvInit_32f8u;
  static constexpr auto inv = vyxsWTInv_32f8u;
  static constexpr auto invGet = vyxsWTInvGetDlyLine_32f8u;
  static constexpr auto invSet = vyxsWTInvSetDlyLine_32f8u;
};
template <>
struct Bank<Vyx16u> {
  static constexpr VyxsDataType type = vyxDataType16u;
  using FwdState = VyxsWTFwdState_16u32f;
  using InvState = VyxsWTInvState_32f16u;
  static constexpr auto fwdInit = vyxsWTFwdInit_16u32f;
  static constexpr auto fwd = vyxsWTFwd_16u32f;
  static constexpr auto fwdGet = vyxsWTFwdGetDlyLine_16u32f;
  static constexpr auto fwdSet = vyxsWTFwdSetDlyLine_16u32f;
  static constexpr auto invInit = vyxsWTInvInit_32f16u;
  static constexpr auto inv = vyxsWTInv_32f16u;
  static constexpr auto invGet = vyxsWTInvGetDlyLine_32f16u;
  static constexpr auto invSet = vyxsWTInvSetDlyLine_32f16u;
};
template <>
struct Bank<Vyx16s> {
  static constexpr VyxsDataType type = vyxDataType16s;
  using FwdState = VyxsWTFwdState_16s32f;
  using InvState = VyxsWTInvState_32f16s;
  static constexpr auto fwdInit = vyxsWTFwdInit_16s32f;
  static constexpr auto fwd = vyxsWTFwd_16s32f;
  static constexpr auto fwdGet = vyxsWTFwdGetDlyLine_16s32f;
  static constexpr auto fwdSet = vyxsWTFwdSetDlyLine_16s32f;
  static constexpr auto invInit = vyxsWTInvInit_32f16s;
  static constexpr auto inv = vyxsWTInv_32f16s;
  static constexpr auto invGet = vyxsWTInvGetDlyLine_32f16s;
  static constexpr auto invSet = vyxsWTInvSetDlyLine_32f16s;
};

// The directions through one record: the state, the size query, Init, and the delay lines.
template <class T, bool kForward>
struct Direction;
template <class T>
struct Direction<T, true> {
  using State = typename Bank<T>::FwdState;
  static constexpr auto sizeQuery = vyxsWTFwdGetSize;
  static constexpr auto init = Bank<T>::fwdInit;
  static constexpr auto get = Bank<T>::fwdGet;
  static constexpr auto set = Bank<T>::fwdSet;
};
template <class T>
struct Direction<T, false> {
  using State = typename Bank<T>::InvState;
  static constexpr auto sizeQuery = vyxsWTInvGetSize;
  static constexpr auto init = Bank<T>::invInit;
  static constexpr auto get = Bank<T>::invGet;
  static constexpr auto set = Bank<T>::invSet;
};

// A branch's taps and offset. Taps on the grid are quarters in [-2, 2], so that with integer
// samples each product and sum is exact while it stays below 2^22.
struct Branch {
  std::vector<float> taps;
  int offset = 0;
  std::int64_t line = 0;  // the delay line's length
};

Branch branch(Input& in, Noise& source, bool grid, bool forward) {
  Branch b;
  const int taps = static_cast<int>(in.flip()   ? in.range(1, 3)
                                    : in.flip() ? in.range(1, 20)
                                                : in.range(1, 80));
  const int pick = in.index(8);
  b.offset = static_cast<int>(pick < 5   ? in.range(-1, 4)
                              : pick < 7 ? in.range(-1, 40)
                                         : in.range(-1, 300));
  const bool sparse = in.index(4) == 0;
  b.taps.resize(taps);
  for (float& tap : b.taps) {
    if (sparse && source.next() < -0.5) {
      tap = grid || source.next() < 0 ? 0.0f : std::numeric_limits<float>::denorm_min();
    } else {
      tap = grid ? std::nearbyint(8 * static_cast<float>(source.next())) / 4
                 : static_cast<float>(source.next());
    }
  }
  const std::int64_t shift = b.offset < 0 ? 1 : b.offset;
  b.line = forward ? std::max<std::int64_t>(0, taps - 1 + b.offset) : (taps - 1 + shift) / 2;
  return b;
}

// The samples of a kind: integers of the type below 2^amplitude (its extremes now and then), or
// floats of unit size, or on the grid integers below 2^amplitude.
template <class T>
T sampleOf(Noise& source, const Mix& mix, bool grid, int amplitude) {
  using L = std::numeric_limits<T>;
  if constexpr (std::is_integral_v<T>) {
    const double u = (source.next() + 1) / 2;
    if (mix.rate > 0 && u < std::ldexp(1.0, -mix.rate))
      return u < std::ldexp(0.5, -mix.rate) ? L::min() : L::max();
    // Below 2^amplitude in magnitude, of either sign where the type has one.
    const double v = std::ldexp(std::is_signed_v<T> ? 2 * u - 1 : u, amplitude);
    return static_cast<T>(std::clamp<double>(std::nearbyint(v), L::min(), L::max()));
  } else {
    if (grid) return std::nearbyint(std::ldexp(static_cast<float>(source.next()), amplitude));
    return unitValue<float>(source, mix);
  }
}

float bandValue(Noise& source, const Mix& mix, bool grid, int amplitude) {
  if (grid) return std::nearbyint(std::ldexp(static_cast<float>(source.next()), amplitude));
  return std::ldexp(unitValue<float>(source, mix), amplitude);
}

// The last `count` values of history followed by the signal.
std::vector<float> lastOf(const std::vector<float>& history, const std::vector<float>& signal,
                          std::int64_t count) {
  std::vector<float> all(history);
  all.insert(all.end(), signal.begin(), signal.end());
  return {all.end() - count, all.end()};
}

std::vector<float> concatenated(const std::vector<float>& a, const std::vector<float>& b) {
  std::vector<float> all(a);
  all.insert(all.end(), b.begin(), b.end());
  return all;
}

// Whether every product and sum of an output is exact in single precision: grid data, and
// every partial sum a multiple of 1/4 below 2^22.
bool exactOnGrid(bool grid, long double magnitude) { return grid && magnitude < 0x1p22L; }

// The allowed error of a bank's output: about L 2^-24 sum |h x| (twice, as the stream target
// holds it), and the denormal products' absolute rounding.
long double bankAllowed(std::size_t taps, long double magnitude) {
  return 2.0L * taps * 0x1p-24L * magnitude + 2.0L * taps * 0x1p-149L;
}

// An integer output of the inverse: the sum rounded to nearest with ties to even and
// saturated, a NaN to 0 (or the most negative 16s).
template <class T>
bool integerNear(T got, long double want, long double allowed, bool exact) {
  using L = std::numeric_limits<T>;
  if (std::isnan(want)) return got == (std::is_same_v<T, Vyx16s> ? L::min() : T(0));
  if (std::isinf(want)) return got == (want > 0 ? L::max() : L::min());
  if (exact) allowed = 0;
  return roundsWithin<T>(got, want - allowed, want + allowed);
}

// The integer of an inverse output computed in single precision.
template <class T>
T integerOf(float v) {
  using L = std::numeric_limits<T>;
  if (std::isnan(v)) return std::is_same_v<T, Vyx16s> ? L::min() : T(0);
  return static_cast<T>(std::clamp<double>(std::nearbyint(double{v}), L::min(), L::max()));
}

// A state of another kind: a copy of the state's bytes under another identifier.
std::vector<std::uint8_t> otherKind(const std::uint8_t* state, int bytes, std::uint32_t word) {
  std::vector<std::uint8_t> copy(state, state + bytes);
  std::uint32_t identifier;
  std::memcpy(&identifier, copy.data(), 4);
  if (word == identifier) word ^= 1;
  std::memcpy(copy.data(), &word, 4);
  return copy;
}

// The delay lines' refusals: a null state, a state of another kind, a missing array (also for
// an empty line), in that order; nothing is written.
template <class T, bool kForward>
void refusedLines(Input& in, const char* family, std::uint8_t* state, int bytes, const Branch& low,
                  const Branch& high) {
  using D = Direction<T, kForward>;
  using State = typename D::State;
  const int faults = 1 + in.index(7);
  const bool nullState = faults & 1, foreign = faults & 2, nullArray = faults & 4;
  std::vector<std::uint8_t> other = otherKind(state, bytes, in.word());
  const std::vector<std::uint8_t> before(state, state + bytes), otherBefore(other);
  Array<float> lineLow(std::max<std::int64_t>(low.line, 1)),
      lineHigh(std::max<std::int64_t>(high.line, 1));
  State* target = nullState ? nullptr
                  : foreign ? reinterpret_cast<State*>(other.data())
                            : reinterpret_cast<State*>(state);
  const bool lowMissing = nullArray && in.flip();
  float* pLow = nullArray && lowMissing ? nullptr : lineLow.data();
  float* pHigh = nullArray && !lowMissing ? nullptr : lineHigh.data();
  const VyxStatus want = nullState ? vyxStsNullPointer
                         : foreign ? vyxStsWrongObject
                                   : vyxStsNullPointer;
  const bool setting = in.flip();
  const VyxStatus status = setting ? D::set(target, pLow, pHigh) : D::get(target, pLow, pHigh);
  require(status == want, "a refused delay-line call gave another status", family, status);
  require(untouched(lineLow) && untouched(lineHigh) && sameBytes(before.data(), state, bytes) &&
              sameBytes(otherBefore.data(), other.data(), other.size()),
          "a refused delay-line call wrote", family, faults);
}

// The size query's and Init's refusals: lengths below 1, then offsets below -1, then a state
// beyond 2^31 - 1 bytes, each storing the header's bytes, which bind Init: it writes no more.
template <class T, bool kForward>
void refusedStates(Input& in, const char* family) {
  using D = Direction<T, kForward>;
  auto lengthOf = [&] {
    constexpr int kLengths[] = {0, -1, kIntMin, kIntMax, (1 << 30) + 5};
    return in.index(3) == 0 ? kLengths[in.index(5)] : static_cast<int>(in.range(1, 8));
  };
  auto offsetOf = [&] {
    constexpr int kOffsets[] = {-2, -1000, kIntMin, kIntMax, (1 << 30) + 3};
    return in.index(3) == 0 ? kOffsets[in.index(5)] : static_cast<int>(in.range(-1, 5));
  };
  const int lenLow = lengthOf(), offsLow = offsetOf(), lenHigh = lengthOf(), offsHigh = offsetOf();
  VyxStatus want = vyxStsOk;
  if (lenLow < 1 || lenHigh < 1) {
    want = vyxStsBadSize;
  } else if (offsLow < -1 || offsHigh < -1) {
    want = vyxStsBadWaveletOffset;
  } else if (std::max({lenLow, lenHigh, offsLow, offsHigh}) > (1 << 30)) {
    want = vyxStsBadSize;
  }
  int size = -7;
  require(
      D::sizeQuery(Bank<T>::type, lenLow, offsLow, lenHigh, offsHigh, nullptr) == vyxStsNullPointer,
      "the size query took a null size", family);
  const VyxStatus query = D::sizeQuery(Bank<T>::type, lenLow, offsLow, lenHigh, offsHigh, &size);
  require(query == want, "the size query gave another status", family, query);
  constexpr int kOtherTypes[] = {0, 3, 9, 11, 14, 19, 20, -1};
  int untouchedSize = -7;
  require(D::sizeQuery(static_cast<VyxsDataType>(kOtherTypes[in.index(8)]), lenLow, offsLow,
                       lenHigh, offsHigh, &untouchedSize) == vyxStsDataTypeUnsupported &&
              untouchedSize == -7,
          "the size query took another type", family);
  if (want == vyxStsOk) return;
  const int stored = std::is_same_v<T, float> ? 64 : 4160;
  require(size == stored, "a refused size query stored another size", family, size);
  // Taps of the small lengths, fenced; a refused Init reads none of them anyway.
  Array<float> taps(8);
  for (int i = 0; i < 8; ++i) taps[i] = 1.0f;
  auto memory = memoryFor(in, stored);
  require(
      D::init(memory->data(), taps.data(), lenLow, offsLow, taps.data(), lenHigh, offsHigh) == want,
      "Init refused otherwise than its size query", family, want);
  require(memory->intact(), "a refused Init wrote past the size its query stored", family);
  Memory untouchedMemory(stored, true, 0);
  const int missing = in.index(3);
  require(
      D::init(missing == 0 ? nullptr : untouchedMemory.data(), missing == 1 ? nullptr : taps.data(),
              1, 0, missing == 2 ? nullptr : taps.data(), 1, 0) == vyxStsNullPointer,
      "Init took a null pointer", family, missing);
  const std::uint8_t* all = untouchedMemory.data();
  require(std::all_of(all, all + stored, [](std::uint8_t b) { return b == test::kJunk; }),
          "Init with a null pointer wrote", family);
}

// The common part of both directions: the size query, Init in exactly that memory, the lines
// at zero.
template <class T, bool kForward>
std::unique_ptr<Memory> initState(Input& in, const char* family, const Branch& low,
                                  const Branch& high, int& bytes) {
  using D = Direction<T, kForward>;
  const int lenLow = static_cast<int>(low.taps.size()),
            lenHigh = static_cast<int>(high.taps.size());
  require(D::sizeQuery(Bank<T>::type, lenLow, low.offset, lenHigh, high.offset, &bytes) == vyxStsOk,
          "the size query refused a valid case", family, lenLow);
  auto memory = memoryFor(in, bytes);
  auto tapsLow = arrayOf(low.taps), tapsHigh = arrayOf(high.taps);
  require(D::init(memory->data(), tapsLow->data(), lenLow, low.offset, tapsHigh->data(), lenHigh,
                  high.offset) == vyxStsOk,
          "Init failed", family, lenLow);
  require(memory->intact(), "Init wrote outside its memory", family);
  return memory;
}

// Reads both lines and holds them to the values the stream left, bit for bit.
template <class T, bool kForward>
void checkLines(const char* family, std::uint8_t* state, const Branch& low, const Branch& high,
                const std::vector<float>& wantLow, const std::vector<float>& wantHigh) {
  using D = Direction<T, kForward>;
  Array<float> lineLow(std::max<std::int64_t>(low.line, 1)),
      lineHigh(std::max<std::int64_t>(high.line, 1));
  require(D::get(reinterpret_cast<typename D::State*>(state), lineLow.data(), lineHigh.data()) ==
              vyxStsOk,
          "GetDlyLine failed", family);
  require(sameBytes(lineLow.data(), wantLow.data(), low.line * sizeof(float)) &&
              sameBytes(lineHigh.data(), wantHigh.data(), high.line * sizeof(float)),
          "a delay line is not the samples the stream left", family);
  if (low.line == 0) require(untouched(lineLow), "an empty line was written", family);
  if (high.line == 0) require(untouched(lineHigh), "an empty line was written", family);
}

// Sets both lines to new values (the caller's record of them too).
template <class T, bool kForward>
void setLines(const char* family, std::uint8_t* state, const Branch& low, const Branch& high,
              std::vector<float>& lineLow, std::vector<float>& lineHigh,
              const std::function<float()>& value) {
  using D = Direction<T, kForward>;
  for (float& v : lineLow) v = value();
  for (float& v : lineHigh) v = value();
  // An empty line still needs an array.
  Array<float> low1(std::max<std::int64_t>(low.line, 1)),
      high1(std::max<std::int64_t>(high.line, 1));
  std::copy(lineLow.begin(), lineLow.end(), low1.data());
  std::copy(lineHigh.begin(), lineHigh.end(), high1.data());
  require(
      D::set(reinterpret_cast<typename D::State*>(state), low1.data(), high1.data()) == vyxStsOk,
      "SetDlyLine failed", family);
}

// A refused transform call: null pointers, a state of another kind, a bad length, in that
// order; it writes nothing and leaves the state as it was.
template <class State, class Call>
void refusedCall(Input& in, const char* family, std::uint8_t* state, int bytes, Call call) {
  const int faults = 1 + in.index(31);
  const int nulls = faults & 7;  // source, the two bands or the destination, the state
  const bool foreign = faults & 8, badLen = faults & 16;
  std::vector<std::uint8_t> other = otherKind(state, bytes, in.word());
  const std::vector<std::uint8_t> before(state, state + bytes);
  State* target = reinterpret_cast<State*>(foreign ? other.data() : state);
  const int len = badLen ? badLength(in) : static_cast<int>(in.range(1, 8));
  const VyxStatus want = nulls     ? vyxStsNullPointer
                         : foreign ? vyxStsWrongObject
                         : badLen  ? vyxStsBadSize
                                   : vyxStsOk;
  const VyxStatus status = call(nulls, len, target);
  require(status == want, "a refused call gave another status", family, status);
  require(sameBytes(before.data(), state, bytes), "a refused call changed the state", family);
}

// Calls of up to 2500 outputs now and then, so that one call passes the integer kinds'
// conversion area of 4096 bytes more than once.
std::vector<int> bankCuts(Input& in) { return cuts(in, in.flip() ? 8 : in.flip() ? 150 : 2500); }

template <class T>
void waveletForward(Input& in, const char* family) {
  constexpr bool integer = std::is_integral_v<T>;
  const bool grid = in.flip();
  const Mix mix = mixOf(in, !integer && !grid);
  const int amplitude =
      integer ? static_cast<int>(in.range(0, 16)) : static_cast<int>(in.range(0, 12));
  Noise source(in.word());
  const Branch low = branch(in, source, grid, true), high = branch(in, source, grid, true);
  int bytes = -1;
  auto memory = initState<T, true>(in, family, low, high, bytes);
  std::uint8_t* state = memory->data();
  auto* fwdState = reinterpret_cast<typename Bank<T>::FwdState*>(state);
  std::vector<float> lineLow(low.line, 0.0f), lineHigh(high.line, 0.0f);
  checkLines<T, true>(family, state, low, high, lineLow, lineHigh);
  const auto lineValue = [&] {
    return static_cast<float>(sampleOf<T>(source, mix, grid, amplitude));
  };
  const std::vector<int> lengths = bankCuts(in);
  for (int length : lengths) {
    switch (in.index(8)) {
      case 0:
        setLines<T, true>(family, state, low, high, lineLow, lineHigh, lineValue);
        break;
      case 1:
        refusedLines<T, true>(in, family, state, bytes, low, high);
        break;
      case 2:
        refusedCall<typename Bank<T>::FwdState>(
            in, family, state, bytes, [&](int nulls, int len, auto* target) {
              Array<T> src(2 * std::max(len, 1));
              Array<float> outLow(std::max(len, 1)), outHigh(std::max(len, 1));
              const VyxStatus status = Bank<T>::fwd(
                  nulls & 1 ? nullptr : src.data(), nulls & 2 ? nullptr : outLow.data(),
                  nulls & 2 && in.flip() ? nullptr : outHigh.data(), len,
                  nulls & 4 ? nullptr : target);
              require(status == vyxStsOk || (untouched(outLow) && untouched(outHigh)),
                      "a refused call wrote", family, len);
              return status;
            });
        break;
      default:
        break;
    }
    std::vector<T> src(2 * static_cast<std::size_t>(length));
    std::vector<float> x(src.size());
    for (std::size_t i = 0; i < src.size(); ++i) {
      src[i] = sampleOf<T>(source, mix, grid, amplitude);
      x[i] = static_cast<float>(src[i]);
    }
    auto srcArray = arrayOf(src);
    Array<float> outLow(length), outHigh(length);
    require(
        Bank<T>::fwd(srcArray->data(), outLow.data(), outHigh.data(), length, fwdState) == vyxStsOk,
        "a call failed", family, length);
    require(memory->intact(), "a call wrote outside its state", family);
    require(sameBytes(srcArray->data(), src.data(), src.size() * sizeof(T)),
            "a call changed its source", family);
    for (auto [b, line, out, name] : {std::tuple{&low, &lineLow, &outLow, "low band output"},
                                      std::tuple{&high, &lineHigh, &outHigh, "high band output"}}) {
      // Output i reads the signal at 2i - d - k: the line holds the samples before.
      const std::vector<float> stream = concatenated(*line, x);
      const std::int64_t hist = b->line;
      const Filtered want =
          directFilter(widened(b->taps), widened(stream), 1, 2, b->offset - hist, length);
      for (int i = 0; i < length; ++i) {
        const float got = (*out)[i];
        if (b->taps.size() == 1) {
          // One tap: the rounded product itself, with the sign of a zero.
          const float product = b->taps[0] * stream[hist + 2 * i - b->offset];
          const bool same = std::isnan(product) ? std::isnan(got) : sameElement(got, product);
          if (!same) reportOutput(family, name, i, got, product, 0);
          continue;
        }
        const long double allowed = bankAllowed(b->taps.size(), want.magnitude[i]);
        if (!elementNear(got, want.value[i], allowed, exactOnGrid(grid, want.magnitude[i])))
          reportOutput(family, name, i, got, want.value[i].real(), allowed);
      }
      *line = lastOf(*line, x, b->line);
    }
    checkLines<T, true>(family, state, low, high, lineLow, lineHigh);
  }
}

template <class T>
void waveletInverse(Input& in, const char* family) {
  constexpr bool integer = std::is_integral_v<T>;
  const bool grid = in.flip();
  const Mix mix = mixOf(in, !grid);
  // Bands large enough to saturate the integer outputs now and then.
  const int amplitude = static_cast<int>(in.range(0, integer ? 17 : 8));
  Noise source(in.word());
  const Branch low = branch(in, source, grid, false), high = branch(in, source, grid, false);
  int bytes = -1;
  auto memory = initState<T, false>(in, family, low, high, bytes);
  std::uint8_t* state = memory->data();
  auto* invState = reinterpret_cast<typename Bank<T>::InvState*>(state);
  std::vector<float> lineLow(low.line, 0.0f), lineHigh(high.line, 0.0f);
  checkLines<T, false>(family, state, low, high, lineLow, lineHigh);
  const auto lineValue = [&] { return bandValue(source, mix, grid, amplitude); };
  const std::vector<int> lengths = bankCuts(in);
  const std::size_t taps = std::max(low.taps.size(), high.taps.size());
  const bool oneTap = low.taps.size() == 1 && high.taps.size() == 1;
  const std::int64_t delayLow = low.offset < 0 ? 1 : low.offset;
  const std::int64_t delayHigh = high.offset < 0 ? 1 : high.offset;
  for (int length : lengths) {
    switch (in.index(8)) {
      case 0:
        setLines<T, false>(family, state, low, high, lineLow, lineHigh, lineValue);
        break;
      case 1:
        refusedLines<T, false>(in, family, state, bytes, low, high);
        break;
      case 2:
        refusedCall<typename Bank<T>::InvState>(
            in, family, state, bytes, [&](int nulls, int len, auto* target) {
              Array<float> bandLow(std::max(len, 1)), bandHigh(std::max(len, 1));
              Array<T> dst(2 * std::max(len, 1));
              const VyxStatus status =
                  Bank<T>::inv(nulls & 1 ? nullptr : bandLow.data(),
                               nulls & 1 && in.flip() ? nullptr : bandHigh.data(), len,
                               nulls & 2 ? nullptr : dst.data(), nulls & 4 ? nullptr : target);
              require(status == vyxStsOk || untouched(dst), "a refused call wrote", family, len);
              return status;
            });
        break;
      default:
        break;
    }
    std::vector<float> bandLow(length), bandHigh(length);
    for (float& v : bandLow) v = bandValue(source, mix, grid, amplitude);
    for (float& v : bandHigh) v = bandValue(source, mix, grid, amplitude);
    auto srcLow = arrayOf(bandLow), srcHigh = arrayOf(bandHigh);
    Array<T> dst(2 * static_cast<std::size_t>(length));
    require(Bank<T>::inv(srcLow->data(), srcHigh->data(), length, dst.data(), invState) == vyxStsOk,
            "a call failed", family, length);
    require(memory->intact(), "a call wrote outside its state", family);
    // Each branch upsamples its band by two and filters it from D samples on; the lines hold
    // the band values before.
    const std::vector<float> streamLow = concatenated(lineLow, bandLow);
    const std::vector<float> streamHigh = concatenated(lineHigh, bandHigh);
    const std::int64_t outputs = 2 * std::int64_t{length};
    const Filtered wantLow =
        directFilter(widened(low.taps), widened(streamLow), 2, 1, delayLow - 2 * low.line, outputs);
    const Filtered wantHigh = directFilter(widened(high.taps), widened(streamHigh), 2, 1,
                                           delayHigh - 2 * high.line, outputs);
    for (std::int64_t j = 0; j < outputs; ++j) {
      const T got = dst[j];
      if (oneTap) {
        // The low-pass tap writes its products and 0 by turns; the high-pass one adds its
        // products in one fused rounding, and 0 to the output that opens a run of its filter at
        // an odd offset.
        const std::int64_t qLow = j - delayLow, qHigh = j - delayHigh;
        const auto sample = [](const std::vector<float>& stream, std::int64_t line,
                               std::int64_t q) { return stream[line + q / 2]; };
        const float written =
            qLow % 2 == 0 ? low.taps[0] * sample(streamLow, low.line, qLow) : 0.0f;
        float value = written;
        if (qHigh % 2 == 0)
          value = std::fma(high.taps[0], sample(streamHigh, high.line, qHigh), written);
        else if (high.offset % 2 != 0 && (j == 0 || j == delayHigh - 1))
          value = written + 0.0f;
        bool same;
        if constexpr (integer) {
          same = got == integerOf<T>(value);
        } else {
          same = std::isnan(value) ? std::isnan(got) : sameElement(got, value);
        }
        if (!same) reportOutput(family, "output", j, got, value, 0);
        continue;
      }
      const long double want = wantLow.value[j].real() + wantHigh.value[j].real();
      const long double magnitude = wantLow.magnitude[j] + wantHigh.magnitude[j];
      const long double allowed = bankAllowed(taps, magnitude);
      const bool exact = exactOnGrid(grid, magnitude);
      bool within;
      if constexpr (integer) {
        within = integerNear<T>(got, want, allowed, exact);
      } else {
        within = elementNear(got, want, allowed, exact);
      }
      if (!within) reportOutput(family, "output", j, got, want, allowed);
    }
    lineLow = lastOf(lineLow, bandLow, low.line);
    lineHigh = lastOf(lineHigh, bandHigh, high.line);
    checkLines<T, false>(family, state, low, high, lineLow, lineHigh);
  }
}

template <class T>
void wavelet(Input& in, const char* family) {
  switch (in.index(4)) {
    case 0:
    case 1:
      return waveletForward<T>(in, family);
    case 2:
      return waveletInverse<T>(in, family);
    default:
      return in.flip() ? refusedStates<T, true>(in, family) : refusedStates<T, false>(in, family);
  }
}

}  // namespace

void run(Input& in) {
  switch (in.index(8)) {
    case 0:
      return in.flip() ? convolve<double>(in, "Convolve 64f") : convolve<float>(in, "Convolve 32f");
    case 1:
      return convBiased(in, "ConvBiased 32f");
    case 2:
      switch (in.index(4)) {
        case 0:
          return autoCorrelation<Vyx32f>(in, "AutoCorrNorm 32f");
        case 1:
          return autoCorrelation<Vyx64f>(in, "AutoCorrNorm 64f");
        case 2:
          return autoCorrelation<Vyx32fc>(in, "AutoCorrNorm 32fc");
        default:
          return autoCorrelation<Vyx64fc>(in, "AutoCorrNorm 64fc");
      }
    case 3:
      switch (in.index(4)) {
        case 0:
          return crossCorrelation<Vyx32f>(in, "CrossCorrNorm 32f");
        case 1:
          return crossCorrelation<Vyx64f>(in, "CrossCorrNorm 64f");
        case 2:
          return crossCorrelation<Vyx32fc>(in, "CrossCorrNorm 32fc");
        default:
          return crossCorrelation<Vyx64fc>(in, "CrossCorrNorm 64fc");
      }
    case 4:
    case 5:
      return wavelet<float>(in, "WT 32f");
    case 6:
      return in.flip() ? wavelet<Vyx16s>(in, "WT 16s") : wavelet<Vyx16u>(in, "WT 16u");
    default:
      return wavelet<Vyx8u>(in, "WT 8u");
  }
}

}  // namespace vyx::fuzz
