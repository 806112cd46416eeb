// Fuzzed stream objects without a transform or a recursion of their own: the median filter,
// the wavelet filter banks (of float and integer signals), the Haar pair and the random
// generators. The input chooses the family, type, mask or taps and offsets, where the memory
// lies, and a stream cut into calls. The median is held to a sorted copy of each window, the
// filter banks to a long double direct sum within the header's bound, the generators to their
// range; and each family's streaming promise to the bit (the delay line carried from call to
// call, a generator's calls however split, a byte copy of its state). The Haar pair is held to
// its header's arithmetic bit for bit under the caller's rounding mode and flush controls (the
// same steps under the same register; the 16-bit forms against exact integers at scale factors
// of the whole int range), with ordinary data and with the types' ends, over arrays of exactly
// their lengths against a guard page after or before them, the sources sealed; to its refusals
// in the header's order at any length (INT_MIN and INT_MAX among them) with nothing written;
// to the caller's MXCSR controls and flags; and the inverse of the forward's bands to the
// signal within a derived bound.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

#include "fuzz/caller_mode.h"
#include "fuzz/direct_sum.h"
#include "fuzz/fuzz_input.h"
#include "wavelet/haar_exports.h"

namespace vyx::fuzz {
namespace {

// ---- Median ----

template <class T>
struct Median;
template <>
struct Median<float> {
  static constexpr VyxsDataType type = vyxDataType32f;
  static constexpr auto filter = vyxsFilterMedian_32f;
  static constexpr auto filterInPlace = vyxsFilterMedian_32f_I;
};
template <>
struct Median<double> {
  static constexpr VyxsDataType type = vyxDataType64f;
  static constexpr auto filter = vyxsFilterMedian_64f;
  static constexpr auto filterInPlace = vyxsFilterMedian_64f_I;
};
template <>
struct Median<Vyx16s> {
  static constexpr VyxsDataType type = vyxDataType16s;
  static constexpr auto filter = vyxsFilterMedian_16s;
  static constexpr auto filterInPlace = vyxsFilterMedian_16s_I;
};
template <>
struct Median<Vyx32s> {
  static constexpr VyxsDataType type = vyxDataType32s;
  static constexpr auto filter = vyxsFilterMedian_32s;
  static constexpr auto filterInPlace = vyxsFilterMedian_32s_I;
};
template <>
struct Median<Vyx8u> {
  static constexpr VyxsDataType type = vyxDataType8u;
  static constexpr auto filter = vyxsFilterMedian_8u;
  static constexpr auto filterInPlace = vyxsFilterMedian_8u_I;
};

template <class T>
T sample(Noise& source) {
  if constexpr (std::is_floating_point_v<T>) {
    return static_cast<T>(source.next());
  } else {
    // Few distinct values, so that windows hold ties.
    const double low = std::numeric_limits<T>::min(), high = std::numeric_limits<T>::max();
    return static_cast<T>(low + std::floor((source.next() + 1) / 2 * (high - low)));
  }
}

template <class T>
void median(Input& in, const char* family) {
  using Api = Median<T>;
  const int maskSize = static_cast<int>(in.flip() ? in.range(1, 12) : in.range(1, 80));
  const int mask = maskSize % 2 == 1 ? maskSize : maskSize - 1;
  const VyxStatus expected = maskSize % 2 == 1 ? vyxStsOk : vyxStsWarnEvenMask;
  int bytes = -1;
  // The size query, as every call, warns of an even mask.
  require(
      vyxsFilterMedianGetBufferSize(maskSize, Api::type, &bytes) == expected && bytes == 16 * mask,
      "the size query does not report 16 m bytes", family, maskSize);
  auto work = memoryFor(in, bytes);
  const bool ties = in.flip();
  Noise source(in.word());
  const std::vector<int> lengths = cuts(in, in.flip() ? 16 : 300);
  int total = 0;
  for (int length : lengths) total += length;
  std::vector<T> x(total);
  for (T& v : x) v = sample<T>(source);
  if (ties) {
    const double step = std::is_floating_point_v<T> ? 0.25 : 64;
    for (T& v : x) v = static_cast<T>(std::floor(static_cast<double>(v) / step) * step);
  }
  const bool repeatFirst = in.flip();
  const int delay = mask - 1;
  std::vector<T> history(delay);
  for (T& v : history) v = repeatFirst ? x[0] : sample<T>(source);
  // One call, then the calls chained through one delay line, each also run in place.
  Array<T> src(total), one(total), line(std::max(delay, 1));
  std::copy(x.begin(), x.end(), src.data());
  std::copy(history.begin(), history.end(), line.data());
  require(Api::filter(src.data(), one.data(), total, maskSize, repeatFirst ? nullptr : line.data(),
                      nullptr, work->data()) == expected,
          "one call failed", family, maskSize);
  std::vector<T> chained;
  int at = 0;
  bool first = true;
  for (int length : lengths) {
    Array<T> piece(length), out(length), both(length);
    std::copy(x.begin() + at, x.begin() + at + length, piece.data());
    std::copy(x.begin() + at, x.begin() + at + length, both.data());
    const T* dlySrc = first && repeatFirst ? nullptr : line.data();
    std::vector<T> lineCopy(line.data(), line.data() + delay);
    require(Api::filterInPlace(both.data(), length, maskSize, dlySrc ? lineCopy.data() : nullptr,
                               nullptr, work->data()) == expected,
            "an in-place call failed", family, length);
    require(Api::filter(piece.data(), out.data(), length, maskSize, dlySrc,
                        delay ? line.data() : nullptr, work->data()) == expected,
            "a chained call failed", family, length);
    require(sameBytes(out.data(), both.data(), length * sizeof(T)),
            "in place differs from out of place", family, length);
    chained.insert(chained.end(), out.data(), out.data() + length);
    at += length;
    first = false;
  }
  require(work->intact(), "a call wrote outside its buffer", family);
  // The middle of each sorted window.
  std::vector<T> stream = history;
  stream.insert(stream.end(), x.begin(), x.end());
  std::vector<T> window(mask);
  for (int i = 0; i < total; ++i) {
    std::copy(stream.begin() + i, stream.begin() + i + mask, window.begin());
    std::nth_element(window.begin(), window.begin() + mask / 2, window.end());
    const T want = window[mask / 2];
    require(one[i] == want && chained[i] == want, "an output is not the window's median", family,
            i);
  }
  // Without NaN, the same value whichever way the blocks were cut; the bits too for masks
  // up to 9 and for integers.
  if (!std::is_floating_point_v<T> || mask <= 9) {
    require(sameBytes(one.data(), chained.data(), total * sizeof(T)),
            "chained calls differ from one call", family, total);
  }
  for (int i = 0; i < delay; ++i) {
    require(sameBytes(&line[i], &stream[total + i], sizeof(T)),
            "the delay line is not the last samples", family, i);
  }
}

// ---- Wavelet filter banks ----

struct Branch {
  std::vector<float> taps;
  int offset;
};

Branch branch(Input& in, Noise& source) {
  Branch b;
  b.taps.resize(in.range(1, 12));
  for (float& tap : b.taps) tap = static_cast<float>(source.next());
  b.offset = static_cast<int>(in.range(-1, 4));
  return b;
}

// The signal types of the filter banks: 32f, and the integer kinds that convert on the way in
// (forward) or round and saturate on the way out (inverse).
template <class T>
struct Wavelet;
template <>
struct Wavelet<float> {
  static constexpr VyxsDataType type = vyxDataType32f;
  static constexpr auto fwdInit = vyxsWTFwdInit_32f;
  static constexpr auto fwd = vyxsWTFwd_32f;
  static constexpr auto fwdLine = vyxsWTFwdGetDlyLine_32f;
  static constexpr auto invInit = vyxsWTInvInit_32f;
  static constexpr auto inv = vyxsWTInv_32f;
  static constexpr auto invLine = vyxsWTInvGetDlyLine_32f;
  using FwdState = VyxsWTFwdState_32f;
  using InvState = VyxsWTInvState_32f;
};
template <>
struct Wavelet<Vyx8u> {
  static constexpr VyxsDataType type = vyxDataType8u;
  static constexpr auto fwdInit = vyxsWTFwdInit_8u32f;
  static constexpr auto fwd = vyxsWTFwd_8u32f;
  static constexpr auto fwdLine = vyxsWTFwdGetDlyLine_8u32f;
  static constexpr auto invInit = vyxsWTInvInit_32f8u;
  static constexpr auto inv = vyxsWTInv_32f8u;
  static constexpr auto invLine = vyxsWTInvGetDlyLine_32f8u;
  using FwdState = VyxsWTFwdState_8u32f;
  using InvState = VyxsWTInvState_32f8u;
};
template <>
struct Wavelet<Vyx16u> {
  static constexpr VyxsDataType type = vyxDataType16u;
  static constexpr auto fwdInit = vyxsWTFwdInit_16u32f;
  static constexpr auto fwd = vyxsWTFwd_16u32f;
  static constexpr auto fwdLine = vyxsWTFwdGetDlyLine_16u32f;
  static constexpr auto invInit = vyxsWTInvInit_32f16u;
  static constexpr auto inv = vyxsWTInv_32f16u;
  static constexpr auto invLine = vyxsWTInvGetDlyLine_32f16u;
  using FwdState = VyxsWTFwdState_16u32f;
  using InvState = VyxsWTInvState_32f16u;
};
template <>
struct Wavelet<Vyx16s> {
  static constexpr VyxsDataType type = vyxDataType16s;
  static constexpr auto fwdInit = vyxsWTFwdInit_16s32f;
  static constexpr auto fwd = vyxsWTFwd_16s32f;
  static constexpr auto fwdLine = vyxsWTFwdGetDlyLine_16s32f;
  static constexpr auto invInit = vyxsWTInvInit_32f16s;
  static constexpr auto inv = vyxsWTInv_32f16s;
  static constexpr auto invLine = vyxsWTInvGetDlyLine_32f16s;
  using FwdState = VyxsWTFwdState_16s32f;
  using InvState = VyxsWTInvState_32f16s;
};

// Each output within about L 2^-24 sum |h x| of the direct sum (twice that, for the sums of
// two branches); an integer output between the roundings of the ends of that range, saturated.
template <class T>
void checkBand(const char* family, const char* band, const std::vector<T>& got,
               const Filtered& want, std::size_t taps) {
  for (std::size_t i = 0; i < got.size(); ++i) {
    const long double allowed = 2.0L * taps * 0x1p-24L * want.magnitude[i];
    bool within = std::fabs(got[i] - want.value[i].real()) <= allowed;
    if constexpr (std::is_integral_v<T>)
      within =
          roundsWithin<T>(got[i], want.value[i].real() - allowed, want.value[i].real() + allowed);
    if (!within) {
      std::fprintf(stderr, "fuzz: %s %s band: output %zu is %.9Lg, want %.9Lg (allowed %.3Lg)\n",
                   family, band, i, static_cast<long double>(got[i]), want.value[i].real(),
                   allowed);
      std::abort();
    }
  }
}

// Calls of up to 2000 outputs now and then, so that the integer kinds' conversion area of
// 4096 bytes is passed more than once in a call.
std::vector<int> waveletCuts(Input& in) { return cuts(in, in.flip() ? 8 : in.flip() ? 200 : 2000); }

template <class T>
void waveletForward(Input& in, const char* family) {
  using W = Wavelet<T>;
  Noise source(in.word());
  const Branch low = branch(in, source), high = branch(in, source);
  int bytes = -1;
  require(vyxsWTFwdGetSize(W::type, static_cast<int>(low.taps.size()), low.offset,
                           static_cast<int>(high.taps.size()), high.offset, &bytes) == vyxStsOk,
          "the size query refused a valid case", family);
  auto memory = memoryFor(in, bytes);
  Array<float> lowTaps(low.taps.size()), highTaps(high.taps.size());
  std::copy(low.taps.begin(), low.taps.end(), lowTaps.data());
  std::copy(high.taps.begin(), high.taps.end(), highTaps.data());
  require(W::fwdInit(memory->data(), lowTaps.data(), static_cast<int>(low.taps.size()), low.offset,
                     highTaps.data(), static_cast<int>(high.taps.size()), high.offset) == vyxStsOk,
          "Init failed", family);
  require(memory->intact(), "Init wrote outside its memory", family);
  auto* state = reinterpret_cast<typename W::FwdState*>(memory->data());
  const std::vector<int> lengths = waveletCuts(in);
  std::vector<float> x, gotLow, gotHigh;
  for (int length : lengths) {
    Array<T> src(2 * length);
    Array<float> outLow(length), outHigh(length);
    for (int i = 0; i < 2 * length; ++i) {
      src[i] = sample<T>(source);
      x.push_back(static_cast<float>(src[i]));
    }
    require(W::fwd(src.data(), outLow.data(), outHigh.data(), length, state) == vyxStsOk,
            "a call failed", family, length);
    gotLow.insert(gotLow.end(), outLow.data(), outLow.data() + length);
    gotHigh.insert(gotHigh.end(), outHigh.data(), outHigh.data() + length);
  }
  require(memory->intact(), "a call wrote outside its memory", family);
  for (const auto& [b, got, name] :
       {std::tuple{&low, &gotLow, "low"}, std::tuple{&high, &gotHigh, "high"}}) {
    const Filtered want = directFilter(widened(b->taps), widened(x), 1, 2, b->offset,
                                       static_cast<std::int64_t>(got->size()));
    checkBand(family, name, *got, want, b->taps.size());
  }
  // The lines: the last L - 1 + d samples of the signal, oldest first, where the stream has
  // that many (the rest zeros before it).
  const auto lineLength = [](const Branch& b) {
    return std::max<std::int64_t>(0, static_cast<std::int64_t>(b.taps.size()) - 1 + b.offset);
  };
  Array<float> lineLow(std::max<std::int64_t>(lineLength(low), 1)),
      lineHigh(std::max<std::int64_t>(lineLength(high), 1));
  require(W::fwdLine(state, lineLow.data(), lineHigh.data()) == vyxStsOk, "GetDlyLine failed",
          family);
  for (const auto& [b, line] : {std::pair{&low, &lineLow}, std::pair{&high, &lineHigh}}) {
    const std::int64_t count = lineLength(*b), size = static_cast<std::int64_t>(x.size());
    for (std::int64_t i = 0; i < count; ++i) {
      const std::int64_t n = size - count + i;
      const float kept = n < 0 ? 0.0f : x[n];
      require(sameBytes(&(*line)[i], &kept, sizeof(float)),
              "the delay line is not the last samples", family, i);
    }
  }
}

template <class T>
void waveletInverse(Input& in, const char* family) {
  using W = Wavelet<T>;
  Noise source(in.word());
  const Branch low = branch(in, source), high = branch(in, source);
  // Bands large enough to saturate the integer outputs now and then.
  const float amplitude = std::is_floating_point_v<T> ? 1.0f : std::ldexp(1.0f, in.index(18));
  int bytes = -1;
  require(vyxsWTInvGetSize(W::type, static_cast<int>(low.taps.size()), low.offset,
                           static_cast<int>(high.taps.size()), high.offset, &bytes) == vyxStsOk,
          "the size query refused a valid case", family);
  auto memory = memoryFor(in, bytes);
  Array<float> lowTaps(low.taps.size()), highTaps(high.taps.size());
  std::copy(low.taps.begin(), low.taps.end(), lowTaps.data());
  std::copy(high.taps.begin(), high.taps.end(), highTaps.data());
  require(W::invInit(memory->data(), lowTaps.data(), static_cast<int>(low.taps.size()), low.offset,
                     highTaps.data(), static_cast<int>(high.taps.size()), high.offset) == vyxStsOk,
          "Init failed", family);
  require(memory->intact(), "Init wrote outside its memory", family);
  auto* state = reinterpret_cast<typename W::InvState*>(memory->data());
  const std::vector<int> lengths = waveletCuts(in);
  std::vector<float> bandLow, bandHigh;
  std::vector<T> got;
  for (int length : lengths) {
    Array<float> srcLow(length), srcHigh(length);
    Array<T> dst(2 * length);
    for (int i = 0; i < length; ++i) {
      bandLow.push_back(srcLow[i] = amplitude * static_cast<float>(source.next()));
      bandHigh.push_back(srcHigh[i] = amplitude * static_cast<float>(source.next()));
    }
    require(W::inv(srcLow.data(), srcHigh.data(), length, dst.data(), state) == vyxStsOk,
            "a call failed", family, length);
    got.insert(got.end(), dst.data(), dst.data() + 2 * length);
  }
  require(memory->intact(), "a call wrote outside its memory", family);
  Filtered want{Bins(got.size()), std::vector<long double>(got.size())};
  for (const auto& [b, band] : {std::pair{&low, &bandLow}, std::pair{&high, &bandHigh}}) {
    const Filtered part =
        directFilter(widened(b->taps), widened(*band), 2, 1, b->offset == -1 ? 1 : b->offset,
                     static_cast<std::int64_t>(got.size()));
    for (std::size_t j = 0; j < got.size(); ++j) {
      want.value[j] += part.value[j];
      want.magnitude[j] += part.magnitude[j];
    }
  }
  checkBand(family, "merged", got, want, std::max(low.taps.size(), high.taps.size()));
  // The lines: the last (L - 1 + D) / 2 band values, oldest first.
  const auto lineLength = [](const Branch& b) {
    const int shift = b.offset == -1 ? 1 : b.offset;
    return (static_cast<std::int64_t>(b.taps.size()) - 1 + shift) / 2;
  };
  Array<float> lineLow(std::max<std::int64_t>(lineLength(low), 1)),
      lineHigh(std::max<std::int64_t>(lineLength(high), 1));
  require(W::invLine(state, lineLow.data(), lineHigh.data()) == vyxStsOk, "GetDlyLine failed",
          family);
  for (const auto& [b, line, band] :
       {std::tuple{&low, &lineLow, &bandLow}, std::tuple{&high, &lineHigh, &bandHigh}}) {
    const std::int64_t count = lineLength(*b), size = static_cast<std::int64_t>(band->size());
    for (std::int64_t i = 0; i < count; ++i) {
      const std::int64_t n = size - count + i;
      const float kept = n < 0 ? 0.0f : (*band)[n];
      require(sameBytes(&(*line)[i], &kept, sizeof(float)),
              "the delay line is not the last band values", family, i);
    }
  }
}

// ---- Haar ----

template <class T>
using Haar = vyx::test::HaarExports<T>;

// v 2^-scaleFactor, rounded to nearest with ties to even and saturated: exact in long double
// for every 17-bit v, down to where it rounds to 0 anyway.
Vyx16s scaled16s(std::int64_t v, long long scaleFactor) {
  const long double exact = std::ldexp(
      static_cast<long double>(v), static_cast<int>(std::clamp(-scaleFactor, -20000LL, 20000LL)));
  return static_cast<Vyx16s>(std::clamp<long double>(std::nearbyint(exact), -32768, 32767));
}

// The calls of either element type; the floating-point forms take no scale factor.
template <class T>
VyxStatus haarForward(const T* src, int len, T* low, T* high, int factor) {
  if constexpr (std::is_integral_v<T>)
    return Haar<T>::forward(src, len, low, high, factor);
  else
    return Haar<T>::forward(src, len, low, high);
}
template <class T>
VyxStatus haarInverse(const T* low, const T* high, T* dst, int len, int factor) {
  if constexpr (std::is_integral_v<T>)
    return Haar<T>::inverse(low, high, dst, len, factor);
  else
    return Haar<T>::inverse(low, high, dst, len);
}

// The header's arithmetic one element at a time: floats each step rounded in T, under the
// register these run in (so that its mode and flush controls decide the bits, as they decide the
// call's); 16 bits the exact sums and differences, scaled and rounded once.
template <class T>
[[gnu::noinline]] void haarForwardSteps(const T* src, int len, T* low, T* high, int factor) {
  for (int i = 0; i < len / 2; ++i) {
    const T a = src[2 * i], b = src[2 * i + 1];
    if constexpr (std::is_integral_v<T>) {
      low[i] = scaled16s(std::int64_t{a} + b, factor + 1LL);
      high[i] = scaled16s(std::int64_t{b} - a, factor + 1LL);
    } else {
      const T difference = b - a;
      const T half = difference / 2;
      low[i] = a + half;
      high[i] = half;
    }
  }
  // An odd last sample: copied, bits and all (a denormal too, under denormals-are-zero).
  if (len % 2 == 1) {
    if constexpr (std::is_integral_v<T>)
      low[len / 2] = scaled16s(src[len - 1], factor);
    else
      std::memcpy(&low[len / 2], &src[len - 1], sizeof(T));
  }
}
template <class T>
[[gnu::noinline]] void haarInverseSteps(const T* low, const T* high, T* dst, int len, int factor) {
  for (int i = 0; i < len / 2; ++i) {
    const T l = low[i], h = high[i];
    if constexpr (std::is_integral_v<T>) {
      dst[2 * i] = scaled16s(std::int64_t{l} - h, factor);
      dst[2 * i + 1] = scaled16s(std::int64_t{l} + h, factor);
    } else {
      dst[2 * i] = l - h;
      dst[2 * i + 1] = h + l;
    }
  }
  if (len % 2 == 1) {
    if constexpr (std::is_integral_v<T>)
      dst[len - 1] = scaled16s(low[len / 2], factor);
    else
      std::memcpy(&dst[len - 1], &low[len / 2], sizeof(T));
  }
}

// A scale factor of the whole int range: mostly small, often at the ends of the scalers' classes
// (0, a shift within the 32-bit lanes, one at or past their width, saturation at 16 bits), now
// and then any int at all.
int haarScaleFactor(Input& in) {
  constexpr int kEdges[] = {std::numeric_limits<int>::min(),
                            std::numeric_limits<int>::min() + 1,
                            -66,
                            -65,
                            -64,
                            -63,
                            -33,
                            -32,
                            -31,
                            -17,
                            -16,
                            -15,
                            14,
                            15,
                            16,
                            17,
                            30,
                            31,
                            32,
                            33,
                            63,
                            64,
                            65,
                            std::numeric_limits<int>::max() - 1,
                            std::numeric_limits<int>::max()};
  switch (in.index(4)) {
    case 0:
      return kEdges[in.index(static_cast<int>(std::size(kEdges)))];
    case 1:
      return static_cast<int>(in.word());
    default:
      return static_cast<int>(in.range(-3, 3));
  }
}

// An element of the Haar pair's data. Mix 0 and 1: ordinary data (unit noise, and the whole
// 16-bit range). Mix 2: the ends (floats: signed zeros, denormals, infinities, NaNs, the largest
// values, any exponent; 16 bits: the extremes, and small values whose sums tie at every scale).
template <class T>
T haarValue(Noise& source, int mix) {
  const auto pick = [&source](auto... values) {
    const T options[] = {static_cast<T>(values)...};
    return options[static_cast<int>((source.next() + 1) / 2 * sizeof...(values))];
  };
  if (mix < 2) return sample<T>(source);
  if constexpr (std::is_integral_v<T>) {
    if (source.next() < 0) return static_cast<T>(std::floor(source.next() * 8));
    return pick(-32768, 32767, -32767, 0, 1, -1);
  } else {
    using L = std::numeric_limits<T>;
    const T sign = source.next() < 0 ? T(-1) : T(1);
    if (source.next() < 0) {
      const int e = static_cast<int>(
          std::floor(source.next() * (L::max_exponent - L::min_exponent + L::digits + 4)));
      return sign * std::ldexp(static_cast<T>(1 + (source.next() + 1) / 2), e);
    }
    return sign * pick(T(0), L::infinity(), L::quiet_NaN(), L::max(), L::min(), L::denorm_min(),
                       L::min() - L::denorm_min(), T(1));
  }
}

template <class T>
T* elements(const std::unique_ptr<Memory>& m) {
  return reinterpret_cast<T*>(m->data());
}

// Arrays of exactly their lengths (an unused high band: one element), each against a guard page
// after or before it; the sources sealed.
template <class T>
std::unique_ptr<Memory> haarArray(Input& in, int count) {
  return arrayMemoryFor(in, sizeof(T) * static_cast<std::size_t>(std::max(count, 1)), sizeof(T));
}

// Same bits, or both NaN: the header names no NaN that survives.
template <class T>
bool sameElement(T got, T want) {
  if constexpr (std::is_floating_point_v<T>)
    if (std::isnan(got) && std::isnan(want)) return true;
  return sameBytes(&got, &want, sizeof(T));
}

bool allJunk(const std::unique_ptr<Memory>& m) {
  return std::all_of(m->data(), m->data() + m->bytes(),
                     [](std::uint8_t b) { return b == test::kJunk; });
}

// Both directions against the header's arithmetic under a caller's register (floats: the same
// steps under the same register, bit for bit; 16 bits: exact integers, at scale factors of the
// whole int range), over fenced arrays of exactly their lengths, the sources sealed; the
// unused high band of one element stays untouched. The inverse takes other bands, or now and
// then the forward's own, and then rebuilds the signal: floats on ordinary data within
// 4 eps (|a| + |b|) of each pair (every step rounds by at most eps of its result, in any mode;
// the header leaves the rebuilt signal to its formulas), the 16-bit forms within 1 at scale
// factor 0, and exactly by scale factor 1 after -1 where no sum saturated.
template <class T>
void haarCall(Input& in, const char* family) {
  constexpr bool integer = std::is_integral_v<T>;
  const int len = static_cast<int>(in.flip() ? in.range(1, 9) : in.range(1, 700));
  const int lows = (len + 1) / 2, highs = len / 2;
  const int factor = integer ? haarScaleFactor(in) : 0;
  const bool roundTrip = in.flip();
  const int inverseFactor = !integer                                                 ? 0
                            : roundTrip && factor != std::numeric_limits<int>::min() ? -factor
                            : in.flip() ? haarScaleFactor(in)
                                        : factor;
  const std::uint32_t csr = callerRegister(in, true);
  const int mix = in.index(3);
  const std::uint32_t forbidden = integer ? kForbidAll : mix < 2 ? kForbidTraps : kForbidNone;
  Noise source(in.word());
  auto src = haarArray<T>(in, len), low = haarArray<T>(in, lows), high = haarArray<T>(in, highs);
  auto dst = haarArray<T>(in, len);
  std::unique_ptr<Memory> bandLow, bandHigh;
  if (!roundTrip) bandLow = haarArray<T>(in, lows), bandHigh = haarArray<T>(in, highs);
  for (int i = 0; i < len; ++i) elements<T>(src)[i] = haarValue<T>(source, mix);
  src->seal();

  std::vector<T> wantLow(lows), wantHigh(std::max(highs, 1)), wantBack(len);
  VyxStatus status = callUnder(csr, forbidden, family, [&] {
    return haarForward(elements<T>(src), len, elements<T>(low), elements<T>(high), factor);
  });
  require(status == vyxStsOk, "the forward transform failed", family, len);
  underRegister(csr, status, [&] {
    haarForwardSteps(elements<T>(src), len, wantLow.data(), wantHigh.data(), factor);
    return vyxStsOk;
  });
  for (int i = 0; i < lows; ++i)
    require(sameElement(elements<T>(low)[i], wantLow[i]),
            i < highs ? "a forward low value differs from the header's arithmetic"
                      : "the odd last sample is not kept",
            family, i);
  for (int i = 0; i < highs; ++i)
    require(sameElement(elements<T>(high)[i], wantHigh[i]),
            "a forward high value differs from the header's arithmetic", family, i);
  require(highs > 0 || allJunk(high), "the unused high band was written", family);
  require(low->intact() && high->intact(), "the forward transform wrote outside its bands", family);

  if (roundTrip) {
    bandLow = std::move(low), bandHigh = std::move(high);
  } else {
    for (int i = 0; i < lows; ++i) elements<T>(bandLow)[i] = haarValue<T>(source, mix);
    for (int i = 0; i < highs; ++i) elements<T>(bandHigh)[i] = haarValue<T>(source, mix);
  }
  bandLow->seal();
  bandHigh->seal();
  status = callUnder(csr, forbidden, family, [&] {
    return haarInverse(elements<T>(bandLow), elements<T>(bandHigh), elements<T>(dst), len,
                       inverseFactor);
  });
  require(status == vyxStsOk, "the inverse transform failed", family, len);
  underRegister(csr, status, [&] {
    haarInverseSteps(elements<T>(bandLow), elements<T>(bandHigh), wantBack.data(), len,
                     inverseFactor);
    return vyxStsOk;
  });
  const T* back = elements<T>(dst);
  for (int i = 0; i < len; ++i)
    require(sameElement(back[i], wantBack[i]),
            i < 2 * highs ? "an inverse value differs from the header's arithmetic"
                          : "the odd last sample is not rebuilt",
            family, i);
  require(dst->intact(), "the inverse transform wrote outside its signal", family);

  if (!roundTrip || mix == 2) return;
  const T* x = elements<T>(src);
  for (int i = 0; i < len; ++i) {
    const int pair = i / 2 * 2;
    const bool single = pair + 1 >= len;
    if constexpr (integer) {
      const std::int64_t a = x[pair], b = single ? x[pair] : x[pair + 1];
      const bool unsaturated = std::max(std::abs(a + b), std::abs(b - a)) <= 32767;
      if (factor == 0)
        require(std::abs(std::int64_t{back[i]} - x[i]) <= 1, "Inv(Fwd(x)) is more than 1 from x",
                family, i);
      if (factor == -1 && unsaturated)
        require(back[i] == x[i], "Inv(Fwd(x)) at scale factors -1 and 1 is not x", family, i);
    } else {
      const long double a = x[pair], b = single ? 0 : x[pair + 1];
      const long double allowed =
          4 * std::numeric_limits<T>::epsilon() * (std::fabs(a) + std::fabs(b));
      require(std::fabs(static_cast<long double>(back[i]) - x[i]) <= allowed,
              "Inv(Fwd(x)) is not within its bound of x", family, i);
    }
  }
}

// A refused call of either direction: a null array (any length, INT_MAX too, pDstHigh or
// pSrcHigh where len is 1), else a length below 1 (0, -1, INT_MIN, any negative), with any scale
// factor. The status is the first of the header's order, no output is written, the sources are
// sealed, and the caller's register comes back with no flag raised.
template <class T>
void haarRefusal(Input& in, const char* family) {
  constexpr int kLengths[] = {
      0, -1, -77, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 1, 2, 3};
  int len = in.flip() ? kLengths[in.index(8)] : static_cast<int>(in.word());
  int nulls = in.index(8);  // a bit for each array, in the order of the arguments
  if (len >= 1 && nulls == 0) nulls = 1 << in.index(3);
  const int factor = haarScaleFactor(in);
  const std::uint32_t csr = callerRegister(in, true);
  const VyxStatus want = nulls != 0 ? vyxStsNullPointer : vyxStsBadSize;
  constexpr int kElements = 4;
  std::unique_ptr<Memory> arrays[3];
  for (auto& a : arrays) a = haarArray<T>(in, kElements);
  const auto pointer = [&](int k) { return nulls >> k & 1 ? nullptr : elements<T>(arrays[k]); };
  const bool forward = in.flip();
  if (forward) {
    arrays[0]->seal();
    const VyxStatus got = callUnder(csr, kForbidAll, family, [&] {
      return haarForward<T>(pointer(0), len, pointer(1), pointer(2), factor);
    });
    require(got == want, "the forward transform's refusal is not the header's", family, got);
    require(allJunk(arrays[1]) && allJunk(arrays[2]), "a refused forward call wrote", family, len);
  } else {
    arrays[0]->seal();
    arrays[1]->seal();
    const VyxStatus got = callUnder(csr, kForbidAll, family, [&] {
      return haarInverse<T>(pointer(0), pointer(1), pointer(2), len, factor);
    });
    require(got == want, "the inverse transform's refusal is not the header's", family, got);
    require(allJunk(arrays[2]), "a refused inverse call wrote", family, len);
  }
}

template <class T>
void haar(Input& in, const char* family) {
  if (in.index(8) == 0) return haarRefusal<T>(in, family);
  haarCall<T>(in, family);
}

// ---- Random generators ----

template <class Value, class State, class Init, class Generate>
void generator(Input& in, const char* family, VyxStatus (*size)(int*), Init init, Generate generate,
               Value low, Value high, bool uniform, bool splitKeepsBits) {
  int bytes = -1;
  require(size(&bytes) == vyxStsOk && bytes >= 1, "the size query failed", family, bytes);
  // The state lies at the caller's pointer, at any address.
  auto whole = memoryFor(in, bytes), split = memoryFor(in, bytes), copy = memoryFor(in, bytes);
  const unsigned seed = in.word();
  auto* one = reinterpret_cast<State*>(whole->data());
  auto* pieces = reinterpret_cast<State*>(split->data());
  require(init(one, low, high, seed) == vyxStsOk && init(pieces, low, high, seed) == vyxStsOk,
          "Init failed", family);
  const std::vector<int> lengths = cuts(in, in.flip() ? 16 : 500);
  int total = 0;
  for (int length : lengths) total += length;
  Array<Value> all(total);
  require(generate(all.data(), total, one) == vyxStsOk, "one call failed", family, total);
  std::vector<Value> got;
  const std::size_t copyAfter = in.index(static_cast<int>(lengths.size()));
  std::vector<Value> fromCopy;
  auto* copied = reinterpret_cast<State*>(copy->data());
  for (std::size_t c = 0; c < lengths.size(); ++c) {
    Array<Value> out(lengths[c]);
    require(generate(out.data(), lengths[c], pieces) == vyxStsOk, "a call failed", family,
            lengths[c]);
    got.insert(got.end(), out.data(), out.data() + lengths[c]);
    if (c > copyAfter) {
      // A byte copy continues the sequence independently: the same calls, the same values.
      Array<Value> more(lengths[c]);
      require(generate(more.data(), lengths[c], copied) == vyxStsOk,
              "a call on a copied state failed", family, lengths[c]);
      fromCopy.insert(fromCopy.end(), more.data(), more.data() + lengths[c]);
    }
    if (c == copyAfter) std::memcpy(copy->data(), split->data(), bytes);
  }
  require(whole->intact() && split->intact() && copy->intact(), "a call wrote outside its state",
          family);
  if (splitKeepsBits) {
    require(sameBytes(got.data(), all.data(), total * sizeof(Value)),
            "the sequence depends on how it is split into calls", family, total);
  }
  const std::size_t start = total - fromCopy.size();
  require(sameBytes(fromCopy.data(), got.data() + start, fromCopy.size() * sizeof(Value)),
          "a copied state does not continue the sequence", family,
          static_cast<long long>(fromCopy.size()));
  if (uniform) {
    for (int i = 0; i < total; ++i)
      require(all[i] >= low && all[i] <= high, "a uniform value lies outside its bounds", family,
              i);
  }
}

void random(Input& in) {
  switch (in.index(8)) {
    case 0:
      return generator<Vyx32f, VyxsRandUniformState_32f>(
          in, "RandUniform 32f", vyxsRandUniformGetSize_32f, vyxsRandUniformInit_32f,
          vyxsRandUniform_32f, -static_cast<float>(in.range(0, 100)),
          static_cast<float>(in.range(0, 100)), true, true);
    case 1:
      return generator<Vyx64f, VyxsRandUniformState_64f>(
          in, "RandUniform 64f", vyxsRandUniformGetSize_64f, vyxsRandUniformInit_64f,
          vyxsRandUniform_64f, -static_cast<double>(in.range(0, 100)),
          static_cast<double>(in.range(0, 100)), true, true);
    case 2:
      return generator<Vyx16s, VyxsRandUniformState_16s>(
          in, "RandUniform 16s", vyxsRandUniformGetSize_16s, vyxsRandUniformInit_16s,
          vyxsRandUniform_16s, static_cast<Vyx16s>(-in.range(0, 32768)),
          static_cast<Vyx16s>(in.range(0, 32767)), true, true);
    case 3:
      return generator<Vyx8u, VyxsRandUniformState_8u>(
          in, "RandUniform 8u", vyxsRandUniformGetSize_8u, vyxsRandUniformInit_8u,
          vyxsRandUniform_8u, static_cast<Vyx8u>(in.range(0, 100)),
          static_cast<Vyx8u>(in.range(100, 255)), true, true);
    case 4:
      // Gaussian values: the mean and deviation in place of the bounds. Only the 64f ones
      // depend on the split, in their last bits; the integer ones saturate.
      return generator<Vyx32f, VyxsRandGaussState_32f>(
          in, "RandGauss 32f", vyxsRandGaussGetSize_32f, vyxsRandGaussInit_32f, vyxsRandGauss_32f,
          static_cast<float>(in.range(-5, 5)), static_cast<float>(in.range(1, 8)), false, true);
    case 5:
      return generator<Vyx16s, VyxsRandGaussState_16s>(
          in, "RandGauss 16s", vyxsRandGaussGetSize_16s, vyxsRandGaussInit_16s, vyxsRandGauss_16s,
          static_cast<Vyx16s>(in.range(-32768, 32767)), static_cast<Vyx16s>(in.range(0, 20000)),
          false, true);
    case 6:
      return generator<Vyx8u, VyxsRandGaussState_8u>(
          in, "RandGauss 8u", vyxsRandGaussGetSize_8u, vyxsRandGaussInit_8u, vyxsRandGauss_8u,
          static_cast<Vyx8u>(in.range(0, 255)), static_cast<Vyx8u>(in.range(0, 100)), false, true);
    default:
      return generator<Vyx64f, VyxsRandGaussState_64f>(
          in, "RandGauss 64f", vyxsRandGaussGetSize_64f, vyxsRandGaussInit_64f, vyxsRandGauss_64f,
          static_cast<double>(in.range(-5, 5)), static_cast<double>(in.range(1, 8)), false, false);
  }
}

}  // namespace

void run(Input& in) {
  switch (in.index(8)) {
    case 0:
      return median<float>(in, "FilterMedian 32f");
    case 1:
      return median<double>(in, "FilterMedian 64f");
    case 2:
      return in.flip() ? median<Vyx32s>(in, "FilterMedian 32s")
                       : median<Vyx16s>(in, "FilterMedian 16s");
    case 3:
      return median<Vyx8u>(in, "FilterMedian 8u");
    case 4:
      switch (in.index(4)) {
        case 0:
          return waveletForward<float>(in, "WTFwd 32f");
        case 1:
          return waveletForward<Vyx8u>(in, "WTFwd 8u32f");
        case 2:
          return waveletForward<Vyx16u>(in, "WTFwd 16u32f");
        default:
          return waveletForward<Vyx16s>(in, "WTFwd 16s32f");
      }
    case 5:
      switch (in.index(4)) {
        case 0:
          return waveletInverse<float>(in, "WTInv 32f");
        case 1:
          return waveletInverse<Vyx8u>(in, "WTInv 32f8u");
        case 2:
          return waveletInverse<Vyx16u>(in, "WTInv 32f16u");
        default:
          return waveletInverse<Vyx16s>(in, "WTInv 32f16s");
      }
    case 6:
      switch (in.index(3)) {
        case 0:
          return haar<float>(in, "WTHaar 32f");
        case 1:
          return haar<double>(in, "WTHaar 64f");
        default:
          return haar<Vyx16s>(in, "WTHaar 16s");
      }
    default:
      return random(in);
  }
}

}  // namespace vyx::fuzz
