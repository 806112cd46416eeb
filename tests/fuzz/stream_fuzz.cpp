// Fuzzed stream objects without a transform or a recursion of their own: the median filter,
// the wavelet filter banks and the random generators. The input chooses the family, type,
// mask or taps and offsets, where the memory lies, and a stream cut into calls. The median is
// held to a sorted copy of each window, the filter banks to a long double direct sum within
// the header's bound, the generators to their range; and each family's streaming promise to
// the bit (the delay line carried from call to call, a generator's calls however split, a
// byte copy of its state).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#include "fuzz/fuzz_input.h"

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
    const double span = std::is_same_v<T, Vyx8u> ? 255 : 65535;
    const double low = std::is_same_v<T, Vyx8u> ? 0 : -32768;
    return static_cast<T>(low + std::floor((source.next() + 1) / 2 * span));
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

void checkBand(const char* family, const char* band, const std::vector<float>& got,
               const std::vector<long double>& want, const std::vector<long double>& magnitude,
               std::size_t taps) {
  for (std::size_t i = 0; i < got.size(); ++i) {
    const long double allowed = 2.0L * taps * 0x1p-24L * magnitude[i];
    if (!(std::fabs(got[i] - want[i]) <= allowed)) {
      std::fprintf(stderr, "fuzz: %s %s band: output %zu is %.9g, want %.9Lg (allowed %.3Lg)\n",
                   family, band, i, got[i], want[i], allowed);
      std::abort();
    }
  }
}

void waveletForward(Input& in, const char* family) {
  Noise source(in.word());
  const Branch low = branch(in, source), high = branch(in, source);
  int bytes = -1;
  require(vyxsWTFwdGetSize(vyxDataType32f, static_cast<int>(low.taps.size()), low.offset,
                           static_cast<int>(high.taps.size()), high.offset, &bytes) == vyxStsOk,
          "the size query refused a valid case", family);
  auto memory = memoryFor(in, bytes);
  Array<float> lowTaps(low.taps.size()), highTaps(high.taps.size());
  std::copy(low.taps.begin(), low.taps.end(), lowTaps.data());
  std::copy(high.taps.begin(), high.taps.end(), highTaps.data());
  require(vyxsWTFwdInit_32f(memory->data(), lowTaps.data(), static_cast<int>(low.taps.size()),
                            low.offset, highTaps.data(), static_cast<int>(high.taps.size()),
                            high.offset) == vyxStsOk,
          "Init failed", family);
  require(memory->intact(), "Init wrote outside its memory", family);
  auto* state = reinterpret_cast<VyxsWTFwdState_32f*>(memory->data());
  const std::vector<int> lengths = cuts(in, in.flip() ? 8 : 200);
  std::vector<float> x, gotLow, gotHigh;
  for (int length : lengths) {
    Array<float> src(2 * length), outLow(length), outHigh(length);
    for (int i = 0; i < 2 * length; ++i) x.push_back(src[i] = static_cast<float>(source.next()));
    require(vyxsWTFwd_32f(src.data(), outLow.data(), outHigh.data(), length, state) == vyxStsOk,
            "a call failed", family, length);
    gotLow.insert(gotLow.end(), outLow.data(), outLow.data() + length);
    gotHigh.insert(gotHigh.end(), outHigh.data(), outHigh.data() + length);
  }
  require(memory->intact(), "a call wrote outside its memory", family);
  for (const auto& [b, got, name] :
       {std::tuple{&low, &gotLow, "low"}, std::tuple{&high, &gotHigh, "high"}}) {
    std::vector<long double> want(got->size()), magnitude(got->size());
    for (std::size_t i = 0; i < got->size(); ++i) {
      for (std::size_t k = 0; k < b->taps.size(); ++k) {
        const std::int64_t n =
            2 * static_cast<std::int64_t>(i) - b->offset - static_cast<std::int64_t>(k);
        if (n < 0 || n >= static_cast<std::int64_t>(x.size())) continue;
        const long double product = static_cast<long double>(b->taps[k]) * x[n];
        want[i] += product;
        magnitude[i] += std::fabs(product);
      }
    }
    checkBand(family, name, *got, want, magnitude, b->taps.size());
  }
}

void waveletInverse(Input& in, const char* family) {
  Noise source(in.word());
  const Branch low = branch(in, source), high = branch(in, source);
  int bytes = -1;
  require(vyxsWTInvGetSize(vyxDataType32f, static_cast<int>(low.taps.size()), low.offset,
                           static_cast<int>(high.taps.size()), high.offset, &bytes) == vyxStsOk,
          "the size query refused a valid case", family);
  auto memory = memoryFor(in, bytes);
  Array<float> lowTaps(low.taps.size()), highTaps(high.taps.size());
  std::copy(low.taps.begin(), low.taps.end(), lowTaps.data());
  std::copy(high.taps.begin(), high.taps.end(), highTaps.data());
  require(vyxsWTInvInit_32f(memory->data(), lowTaps.data(), static_cast<int>(low.taps.size()),
                            low.offset, highTaps.data(), static_cast<int>(high.taps.size()),
                            high.offset) == vyxStsOk,
          "Init failed", family);
  require(memory->intact(), "Init wrote outside its memory", family);
  auto* state = reinterpret_cast<VyxsWTInvState_32f*>(memory->data());
  const std::vector<int> lengths = cuts(in, in.flip() ? 8 : 200);
  std::vector<float> bandLow, bandHigh, got;
  for (int length : lengths) {
    Array<float> srcLow(length), srcHigh(length), dst(2 * length);
    for (int i = 0; i < length; ++i) {
      bandLow.push_back(srcLow[i] = static_cast<float>(source.next()));
      bandHigh.push_back(srcHigh[i] = static_cast<float>(source.next()));
    }
    require(vyxsWTInv_32f(srcLow.data(), srcHigh.data(), length, dst.data(), state) == vyxStsOk,
            "a call failed", family, length);
    got.insert(got.end(), dst.data(), dst.data() + 2 * length);
  }
  require(memory->intact(), "a call wrote outside its memory", family);
  std::vector<long double> want(got.size()), magnitude(got.size());
  for (const auto& [b, band] : {std::pair{&low, &bandLow}, std::pair{&high, &bandHigh}}) {
    const int shift = b->offset == -1 ? 1 : b->offset;
    for (std::size_t j = 0; j < got.size(); ++j) {
      for (std::size_t k = 0; k < b->taps.size(); ++k) {
        const std::int64_t u = static_cast<std::int64_t>(j) - shift - static_cast<std::int64_t>(k);
        if (u < 0 || u % 2 != 0) continue;
        const long double product = static_cast<long double>(b->taps[k]) * (*band)[u / 2];
        want[j] += product;
        magnitude[j] += std::fabs(product);
      }
    }
  }
  checkBand(family, "merged", got, want, magnitude, std::max(low.taps.size(), high.taps.size()));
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
  switch (in.index(6)) {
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
      // depend on the split, in their last bits.
      return generator<Vyx32f, VyxsRandGaussState_32f>(
          in, "RandGauss 32f", vyxsRandGaussGetSize_32f, vyxsRandGaussInit_32f, vyxsRandGauss_32f,
          static_cast<float>(in.range(-5, 5)), static_cast<float>(in.range(1, 8)), false, true);
    default:
      return generator<Vyx64f, VyxsRandGaussState_64f>(
          in, "RandGauss 64f", vyxsRandGaussGetSize_64f, vyxsRandGaussInit_64f, vyxsRandGauss_64f,
          static_cast<double>(in.range(-5, 5)), static_cast<double>(in.range(1, 8)), false, false);
  }
}

void run(Input& in) {
  switch (in.index(7)) {
    case 0:
      return median<float>(in, "FilterMedian 32f");
    case 1:
      return median<double>(in, "FilterMedian 64f");
    case 2:
      return median<Vyx16s>(in, "FilterMedian 16s");
    case 3:
      return median<Vyx8u>(in, "FilterMedian 8u");
    case 4:
      return waveletForward(in, "WTFwd 32f");
    case 5:
      return waveletInverse(in, "WTInv 32f");
    default:
      return random(in);
  }
}

}  // namespace
}  // namespace vyx::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vyx::fuzz::Input in(data, size);
  vyx::fuzz::run(in);
  return 0;
}
