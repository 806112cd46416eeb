// Fuzzed FIR objects: the single-rate and multi-rate filters (of every taps and data type, the
// 16-bit data among them), the sparse filter (its delay line set again before any call, from a
// sealed array against a guard page, or to zeros, and read back), the resamplers (the fixed
// one's bank copies too), the LMS filter (its delay line set again mid-stream) and SampleDown and
// SampleUp. The input chooses the family, type, taps, method, factors and phases, where the
// memory lies, and a stream cut into calls of its lengths. Every object lies in memory of exactly
// its reported size; the outputs are held to a long double direct sum (the sparse filter to its
// stated chain of fused steps over the line in place, bit for bit), and the streaming promises to
// the bit: calls chained through the delay line against one call over the whole stream, and in
// place against out of place.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <memory>
#include <numeric>
#include <vector>

#include "fir/fir_exports.h"
#include "fir/resampler_reference.h"
#include "fuzz/direct_sum.h"
#include "fuzz/fuzz_input.h"
#include "vyxs.h"

namespace vyx::fuzz {
namespace {

// Each output within the rounding of a sum of its products' magnitudes (the direct road),
// or of the largest such sum (the FFT road, whose blocks mix every output of a block), in the
// precision of the taps; an integer output between the roundings of the ends of that range.
template <class Taps, class T>
void checkNear(const char* family, const std::vector<T>& got, const Filtered& want,
               double unitsPerOutput, bool blockwise) {
  using Part = typename Element<T>::Real;
  const long double epsilon = std::numeric_limits<typename Element<Taps>::Real>::epsilon();
  long double largest = 0;
  for (long double m : want.magnitude) largest = std::max(largest, m);
  for (std::size_t i = 0; i < got.size(); ++i) {
    const long double allowed =
        unitsPerOutput * epsilon * (blockwise ? largest : want.magnitude[i]) + 1e-300L;
    const std::complex<long double> value = Element<T>::value(got[i]);
    bool within = std::abs(value - want.value[i]) <= allowed;
    if constexpr (std::is_integral_v<Part>) {
      within = roundsWithin<Part>(value.real(), want.value[i].real() - allowed,
                                  want.value[i].real() + allowed) &&
               roundsWithin<Part>(value.imag(), want.value[i].imag() - allowed,
                                  want.value[i].imag() + allowed);
    }
    if (!within) {
      std::fprintf(stderr, "fuzz: %s: output %zu is (%Lg, %Lg), want (%Lg, %Lg), allowed %Lg\n",
                   family, i, value.real(), value.imag(), want.value[i].real(),
                   want.value[i].imag(), allowed);
      std::abort();
    }
  }
}

// The scale of the FFT road's roundings: the taps' sum of magnitudes times the largest input.
template <class Taps, class T>
long double blockScale(const std::vector<Taps>& taps, const std::vector<T>& x) {
  long double tapSum = 0, largest = 0;
  for (const Taps& tap : taps) tapSum += std::abs(Element<Taps>::value(tap));
  for (const T& v : x) largest = std::max(largest, std::abs(Element<T>::value(v)));
  return tapSum * largest;
}

// ---- Single-rate ----

// The data of a kind: unit noise, or integers of 2^0 to 2^15 (small ones test the rounding,
// large ones saturation).
template <class T>
std::vector<T> signal(Input& in, Noise& source, std::size_t count) {
  if constexpr (std::is_integral_v<typename Element<T>::Real>) {
    return integers<T>(source, count, std::ldexp(1.0L, in.index(16)));
  } else {
    return noise<T>(source, count);
  }
}

template <class Taps, class T>
void singleRate(Input& in, const char* family) {
  using Api = typename test::FirExports<Taps, T>::Single;
  constexpr bool integer = std::is_integral_v<typename Element<T>::Real>;
  const int tapsLen = static_cast<int>(in.flip() ? in.range(1, 8) : in.range(1, 90));
  const VyxsComputeMethod method = static_cast<VyxsComputeMethod>(in.index(3));
  Noise source(in.word());
  const std::vector<Taps> taps = noise<Taps>(source, tapsLen);
  int specBytes = -1, bufBytes = -1;
  require(Api::getSize(tapsLen, &specBytes, &bufBytes) == vyxStsOk,
          "the size query refused a valid case", family, tapsLen);
  require(specBytes >= 1 && bufBytes >= 0, "a reported size out of range", family);
  auto specMemory = memoryFor(in, specBytes);
  auto* spec = reinterpret_cast<typename Api::Spec*>(specMemory->data());
  Array<Taps> tapArray(tapsLen);
  std::copy(taps.begin(), taps.end(), tapArray.data());
  require(Api::init(tapArray.data(), tapsLen, method, spec) == vyxStsOk, "Init failed", family,
          tapsLen);
  require(specMemory->intact(), "Init wrote outside its memory", family);
  const std::vector<std::uint8_t> kept(specMemory->data(), specMemory->data() + specBytes);

  const std::vector<int> lengths = cuts(in, in.flip() ? 40 : 700);
  int total = 0;
  for (int length : lengths) total += length;
  const std::vector<T> x = signal<T>(in, source, total);
  const int delay = tapsLen - 1;
  // One call over the whole stream, and the same stream in calls chained through one delay
  // line (or two, swapped), each call also run in place.
  // fir.h: the work buffer needs no alignment; the FFT road reads it as elements of the data
  // type, which UBSan refuses at an address that is no multiple of theirs (FINDINGS), so the
  // buffer gets 8-byte aligned memory here.
  auto bufMemory = memoryFor(in, bufBytes, true);
  Array<T> whole(total), wholeIn(total);
  std::copy(x.begin(), x.end(), wholeIn.data());
  Array<T> dlyWhole(std::max(delay, 1));
  require(Api::filter(wholeIn.data(), whole.data(), total, spec, nullptr,
                      delay ? dlyWhole.data() : nullptr, bufMemory->data()) == vyxStsOk,
          "a whole-stream call failed", family, total);
  const bool oneLine = in.flip();
  Array<T> lineA(std::max(delay, 1)), lineB(std::max(delay, 1));
  std::vector<T> chained, inPlaceOut;
  int at = 0;
  const T* dlySrc = nullptr;
  for (int length : lengths) {
    Array<T> src(length), dst(length), both(length);
    std::copy(x.begin() + at, x.begin() + at + length, src.data());
    std::copy(x.begin() + at, x.begin() + at + length, both.data());
    T* dlyDst = oneLine ? lineA.data() : (dlySrc == lineA.data() ? lineB.data() : lineA.data());
    // The in-place call first, from a copy of the delay line, so that both see the same one.
    std::vector<T> lineCopy(delay);
    if (dlySrc && delay) std::copy(dlySrc, dlySrc + delay, lineCopy.begin());
    Array<T> scratchLine(std::max(delay, 1));
    require(Api::filter(both.data(), both.data(), length, spec, dlySrc ? lineCopy.data() : nullptr,
                        delay ? scratchLine.data() : nullptr, bufMemory->data()) == vyxStsOk,
            "an in-place call failed", family, length);
    require(Api::filter(src.data(), dst.data(), length, spec, dlySrc, delay ? dlyDst : nullptr,
                        bufMemory->data()) == vyxStsOk,
            "a chained call failed", family, length);
    require(sameBytes(dst.data(), both.data(), length * sizeof(T)),
            "in place differs from out of place", family, length);
    require(sameBytes(scratchLine.data(), dlyDst, delay * sizeof(T)),
            "in place leaves another delay line", family, length);
    chained.insert(chained.end(), dst.data(), dst.data() + length);
    dlySrc = delay ? dlyDst : nullptr;
    at += length;
  }
  require(sameBytes(kept.data(), specMemory->data(), specBytes), "filtering changed the spec",
          family);
  require(specMemory->intact() && bufMemory->intact(), "a call wrote outside its memory", family);
  // The last tapsLen - 1 samples of history and input, oldest first.
  for (int i = 0; i < delay; ++i) {
    const int n = total - delay + i;
    const T want = n >= 0 ? x[n] : T{};
    require(sameBytes(&dlyWhole[i], &want, sizeof(T)) && sameBytes(dlySrc + i, &want, sizeof(T)),
            "the delay line is not the stream's last samples", family, i);
  }
  Filtered want = directFilter(widened(taps), widened(x), 1, 1, 0, total);
  const std::vector<T> one(whole.data(), whole.data() + total);
  // The FFT road (an automatic spec takes it at some lengths) rounds in proportion to the
  // taps' sum of magnitudes times the largest input; the 16-bit forms always filter directly.
  const bool mayTakeFFT = method != vyxMethodDirect && !integer;
  const double fftUnits = 8.0 * (std::log2(4.0 * tapsLen) + 1);
  if (mayTakeFFT) want.magnitude.assign(total, blockScale(taps, x));
  const double units = mayTakeFFT ? fftUnits : tapsLen;
  checkNear<Taps>(family, one, want, units, mayTakeFFT);
  checkNear<Taps>(family, chained, want, units, mayTakeFFT);
  if (!mayTakeFFT) {
    require(sameBytes(one.data(), chained.data(), total * sizeof(T)),
            "chained calls differ from one call on the direct road", family, total);
  }
}

// ---- Multi-rate ----

template <class Taps, class T>
void multiRate(Input& in, const char* family) {
  using Api = typename test::FirExports<Taps, T>::Multi;
  constexpr bool integer = std::is_integral_v<typename Element<T>::Real>;
  const int up = static_cast<int>(in.range(1, 7)), down = static_cast<int>(in.range(1, 7));
  const int upPhase = in.index(up), downPhase = in.index(down);
  const int tapsLen = static_cast<int>(in.flip() ? in.range(1, 8) : in.range(1, 60));
  Noise source(in.word());
  const std::vector<Taps> taps = noise<Taps>(source, tapsLen);
  int specBytes = -1, bufBytes = -1;
  require(Api::getSize(tapsLen, up, down, &specBytes, &bufBytes) == vyxStsOk,
          "the size query refused a valid case", family, tapsLen);
  auto specMemory = memoryFor(in, specBytes);
  auto* spec = reinterpret_cast<typename Api::Spec*>(specMemory->data());
  Array<Taps> tapArray(tapsLen);
  std::copy(taps.begin(), taps.end(), tapArray.data());
  require(Api::init(tapArray.data(), tapsLen, up, upPhase, down, downPhase, spec) == vyxStsOk,
          "Init failed", family, tapsLen);
  require(specMemory->intact(), "Init wrote outside its memory", family);
  const std::vector<std::uint8_t> kept(specMemory->data(), specMemory->data() + specBytes);
  auto bufMemory = memoryFor(in, bufBytes, true);  // as for the single-rate filter

  const bool singleRate = up == 1 && down == 1;
  const int delay = singleRate ? tapsLen : (tapsLen + up - 1) / up;
  // Now and then a call of more than the largest block of a class (768 outputs), so that the
  // blocks' seams fall inside a call.
  const bool shortCalls = in.flip();
  const std::vector<int> iterations = cuts(in, shortCalls ? 8 : 120, shortCalls ? 0 : 1600);
  int totalIters = 0;
  for (int count : iterations) totalIters += count;
  const std::vector<T> x = signal<T>(in, source, static_cast<std::size_t>(totalIters) * down);
  Array<T> wholeIn(totalIters * down), whole(totalIters * up);
  std::copy(x.begin(), x.end(), wholeIn.data());
  require(Api::filter(wholeIn.data(), whole.data(), totalIters, spec, nullptr, nullptr,
                      bufMemory->data()) == vyxStsOk,
          "a whole-stream call failed", family, totalIters);
  Array<T> line(delay);
  std::vector<T> chained;
  bool first = true;
  int at = 0;
  for (int count : iterations) {
    // In place, the array holds the larger count.
    const int size = count * std::max(up, down);
    Array<T> src(count * down), dst(count * up), both(size);
    std::copy(x.begin() + at, x.begin() + at + count * down, src.data());
    std::copy(x.begin() + at, x.begin() + at + count * down, both.data());
    std::vector<T> lineCopy(line.data(), line.data() + delay);
    Array<T> scratchLine(delay);
    require(Api::filter(both.data(), both.data(), count, spec, first ? nullptr : lineCopy.data(),
                        scratchLine.data(), bufMemory->data()) == vyxStsOk,
            "an in-place call failed", family, count);
    require(Api::filter(src.data(), dst.data(), count, spec, first ? nullptr : line.data(),
                        line.data(), bufMemory->data()) == vyxStsOk,
            "a chained call failed", family, count);
    require(sameBytes(dst.data(), both.data(), count * up * sizeof(T)),
            "in place differs from out of place", family, count);
    chained.insert(chained.end(), dst.data(), dst.data() + count * up);
    first = false;
    at += count * down;
  }
  require(sameBytes(kept.data(), specMemory->data(), specBytes), "filtering changed the spec",
          family);
  require(specMemory->intact() && bufMemory->intact(), "a call wrote outside its memory", family);
  const std::vector<T> one(whole.data(), whole.data() + totalIters * up);
  // Up-sampled input u, and y[m] = sum_j taps[j] u[m down + downPhase - j].
  const std::int64_t outputs = static_cast<std::int64_t>(totalIters) * up;
  Filtered want = directFilter(widened(taps), widened(x), up, down, upPhase - downPhase, outputs);
  // Both factors 1 is the single-rate filter, whose FFT road agrees only up to a rounding (the
  // 16-bit forms filter directly there too).
  const bool mayTakeFFT = singleRate && !integer;
  const double fftUnits = 8.0 * (std::log2(4.0 * tapsLen) + 1);
  if (mayTakeFFT) want.magnitude.assign(outputs, blockScale(taps, x));
  const double units = mayTakeFFT ? fftUnits : tapsLen;
  checkNear<Taps>(family, one, want, units, mayTakeFFT);
  checkNear<Taps>(family, chained, want, units, mayTakeFFT);
  if (!mayTakeFFT || tapsLen < 18) {
    require(sameBytes(one.data(), chained.data(), outputs * sizeof(T)),
            "chained calls differ from one call", family, outputs);
  }
}

// ---- Sparse ----

// The stated chain: from the tap at the last position down to the first, one fused step each.
float sparseStep(float tap, float sample, float sum) { return std::fma(tap, sample, sum); }
Vyx32fc sparseStep(Vyx32fc tap, Vyx32fc sample, Vyx32fc sum) {
  const float re = std::fma(tap.re, sample.re, sum.re) - tap.im * sample.im;
  const float im = std::fma(tap.im, sample.re, sum.im) + tap.re * sample.im;
  return {re, im};
}

template <class T>
struct Sparse;
template <>
struct Sparse<float> {
  using State = VyxsFIRSparseState_32f;
  static constexpr auto size = vyxsFIRSparseGetStateSize_32f;
  static constexpr auto init = vyxsFIRSparseInit_32f;
  static constexpr auto filter = vyxsFIRSparse_32f;
  static constexpr auto getLine = vyxsFIRSparseGetDlyLine_32f;
  static constexpr auto setLine = vyxsFIRSparseSetDlyLine_32f;
};
template <>
struct Sparse<Vyx32fc> {
  using State = VyxsFIRSparseState_32fc;
  static constexpr auto size = vyxsFIRSparseGetStateSize_32fc;
  static constexpr auto init = vyxsFIRSparseInit_32fc;
  static constexpr auto filter = vyxsFIRSparse_32fc;
  static constexpr auto getLine = vyxsFIRSparseGetDlyLine_32fc;
  static constexpr auto setLine = vyxsFIRSparseSetDlyLine_32fc;
};

template <class T>
void sparse(Input& in, const char* family) {
  using Api = Sparse<T>;
  const int count = static_cast<int>(in.range(1, 16));
  std::vector<Vyx32s> positions(count);
  int position = in.index(4);
  for (int k = 0; k < count; ++k) {
    positions[k] = position;
    position += static_cast<int>(in.range(1, 12));
  }
  const int order = positions.back();
  Noise source(in.word());
  const std::vector<T> taps = noise<T>(source, count);
  const std::vector<T> history = noise<T>(source, order);
  int stateBytes = -1;
  require(Api::size(count, order, &stateBytes) == vyxStsOk, "the size query refused a valid case",
          family, order);
  auto memory = memoryFor(in, stateBytes);
  Array<T> tapArray(count), lineArray(std::max(order, 1));
  Array<Vyx32s> positionArray(count);
  std::copy(taps.begin(), taps.end(), tapArray.data());
  std::copy(positions.begin(), positions.end(), positionArray.data());
  std::copy(history.begin(), history.end(), lineArray.data());
  const bool zeros = in.flip();
  typename Api::State* state = nullptr;
  require(Api::init(&state, tapArray.data(), positionArray.data(), count,
                    zeros ? nullptr : lineArray.data(), memory->data()) == vyxStsOk,
          "Init failed", family, order);
  require(memory->intact(), "Init wrote outside its memory", family);
  const std::vector<int> lengths = cuts(in, in.flip() ? 20 : 300);
  int total = 0;
  for (int length : lengths) total += length;
  const std::vector<T> x = noise<T>(source, total);
  // Now and then a new delay line (or zeros, for a null one) set before one of the calls, from
  // a sealed array of exactly `order` elements against a guard page after or before it.
  const std::size_t setBefore = in.index(static_cast<int>(lengths.size()) + 1);
  const bool setNull = in.flip();
  const auto setFence = in.flip() ? test::Fence::Before : test::Fence::After;
  const std::vector<T> replaced = noise<T>(source, order);
  int setAt = total + 1;
  // x[n - lag] as the filter sees it: the input, or before it the line that was in place when
  // the stretch of calls holding n began (newest first).
  const auto seen = [&](int n, int lag) -> T {
    const int start = n >= setAt ? setAt : 0, m = n - lag;
    if (m >= start) return x[m];
    if (start == setAt) return setNull ? T{} : replaced[start - 1 - m];
    return zeros ? T{} : history[-1 - m];
  };
  std::vector<T> got;
  int at = 0;
  for (std::size_t c = 0; c < lengths.size(); ++c) {
    if (c == setBefore) {
      test::Fenced<T> line(std::max(order, 1), setFence);
      std::copy(replaced.begin(), replaced.end(), line.data());
      line.seal();
      require(Api::setLine(nullptr, line.data()) == vyxStsNullPointer,
              "SetDlyLine took a null state", family);
      require(Api::setLine(state, setNull ? nullptr : line.data()) == vyxStsOk, "SetDlyLine failed",
              family, order);
      setAt = at;
      Array<T> back(std::max(order, 1));
      require(Api::getLine(state, back.data()) == vyxStsOk, "GetDlyLine failed", family);
      for (int i = 0; i < order; ++i) {
        const T want = setNull ? T{} : replaced[i];
        require(sameBytes(&back[i], &want, sizeof(T)), "the line read back is not the line set",
                family, i);
      }
    }
    const int length = lengths[c];
    Array<T> src(length), dst(length);
    std::copy(x.begin() + at, x.begin() + at + length, src.data());
    src.seal();
    require(Api::filter(src.data(), dst.data(), length, state) == vyxStsOk, "a call failed", family,
            length);
    got.insert(got.end(), dst.data(), dst.data() + length);
    at += length;
  }
  require(memory->intact(), "a call wrote outside its memory", family);
  for (int n = 0; n < total; ++n) {
    T sum{};
    for (int k = count - 1; k >= 0; --k) sum = sparseStep(taps[k], seen(n, positions[k]), sum);
    require(sameBytes(&sum, &got[n], sizeof(T)), "an output differs from the stated chain", family,
            n);
  }
  Array<T> line(std::max(order, 1));
  require(Api::getLine(state, line.data()) == vyxStsOk, "GetDlyLine failed", family);
  for (int i = 0; i < order; ++i) {
    const T want = seen(total, i + 1);
    require(sameBytes(&line[i], &want, sizeof(T)),
            "the delay line is not the last inputs, newest first", family, i);
  }
}

// ---- Fixed-ratio resampler ----

template <class T>
struct FixedResampler;
template <>
struct FixedResampler<float> {
  using State = VyxsResamplePolyphaseFixedState_32f;
  static constexpr auto size = vyxsResamplePolyphaseFixedGetSize_32f;
  static constexpr auto init = vyxsResamplePolyphaseFixedInit_32f;
  static constexpr auto resample = vyxsResamplePolyphaseFixed_32f;
  static constexpr auto getFilter = vyxsResamplePolyphaseGetFixedFilter_32f;
  static constexpr auto setFilter = vyxsResamplePolyphaseSetFixedFilter_32f;
};
template <>
struct FixedResampler<Vyx16s> {
  using State = VyxsResamplePolyphaseFixedState_16s;
  static constexpr auto size = vyxsResamplePolyphaseFixedGetSize_16s;
  static constexpr auto init = vyxsResamplePolyphaseFixedInit_16s;
  static constexpr auto resample = vyxsResamplePolyphaseFixed_16s;
  static constexpr auto getFilter = vyxsResamplePolyphaseGetFixedFilter_16s;
  static constexpr auto setFilter = vyxsResamplePolyphaseSetFixedFilter_16s;
};

// A sample of unit noise, or of 16-bit data of half the range.
template <class T>
T resamplerSample(Noise& source) {
  if constexpr (std::is_integral_v<T>)
    return static_cast<T>(std::nearbyint(16384 * source.next()));
  else
    return static_cast<T>(source.next());
}

// The header's loop: a buffer that keeps R/2 samples before the time, fed in pieces.
template <class T>
void fixedResampler(Input& in, const char* family) {
  using Api = FixedResampler<T>;
  // Now and then rates of up to 200 (44100 to 48000 Hz is 147 to 160), where a period has
  // sixteen phases or more.
  const int inRate = static_cast<int>(in.rangeOrWide(1, 12, 13, 200)),
            outRate = static_cast<int>(in.rangeOrWide(1, 12, 13, 200));
  // The header's loop needs a step between outputs of at most R input samples: past it, the
  // next output's time lies beyond the buffered samples and `used` exceeds `have`.
  // Now and then a filter of 64 taps and more, whose rows' sums take whole groups of 64.
  const int length =
      std::max(static_cast<int>(in.rangeOrWide(1, 40, 41, 300)), (inRate + outRate - 1) / outRate);
  const VyxsAlgHint hint = static_cast<VyxsAlgHint>(in.index(3));
  const float rollf = 0.5f + 0.5f * in.byte() / 255.0f, alpha = 1 + in.byte() / 16.0f;
  int bytes = -1, taps = -1, height = -1;
  require(Api::size(inRate, outRate, length, &bytes, &taps, &height, hint) == vyxStsOk,
          "the size query refused a valid case", family, length);
  require(bytes >= 1 && taps >= length && taps % 4 == 0, "a reported size out of range", family,
          taps);
  auto memory = memoryFor(in, bytes, true);
  auto* state = reinterpret_cast<typename Api::State*>(memory->data());
  require(Api::init(inRate, outRate, length, rollf, alpha, state, hint) == vyxStsOk, "Init failed",
          family, length);
  require(memory->intact(), "Init wrote outside its memory", family);
  const std::vector<std::uint8_t> kept(memory->data(), memory->data() + bytes);
  const int half = taps / 2;
  // Now and then a piece of sixteen periods of inputs and more, at any input rate.
  const bool shortPieces = in.flip();
  const std::vector<int> pieces =
      cuts(in, shortPieces ? 10 : 200, shortPieces ? 0 : 200 + 17 * inRate);
  int total = 0;
  for (int piece : pieces) total += piece;
  Noise source(in.word());
  std::vector<T> stream(half, T{0});
  for (int i = 0; i < total; ++i) stream.push_back(resamplerSample<T>(source));
  stream.resize(stream.size() + half, T{0});
  const float norm = 1.0f;
  // One call over every position whose samples are all in the buffer.
  const int positions = total;
  double wholeTime = half;
  int wholeCount = -1;
  Array<T> wholeIn(stream.size());
  std::copy(stream.begin(), stream.end(), wholeIn.data());
  const int capacity =
      static_cast<int>(std::ceil(static_cast<double>(positions) * outRate / inRate)) + 1;
  Array<T> whole(capacity);
  require(Api::resample(wholeIn.data(), positions, whole.data(), norm, &wholeTime, &wholeCount,
                        state) == vyxStsOk,
          "a whole-stream call failed", family, positions);
  require(wholeCount >= 0 && wholeCount <= capacity, "too many outputs", family, wholeCount);
  // The same stream in pieces.
  std::vector<T> buffer(stream.begin(), stream.begin() + half), got;
  double time = half;
  int fed = half;
  for (int piece : pieces) {
    buffer.insert(buffer.end(), stream.begin() + fed, stream.begin() + fed + piece);
    fed += piece;
    const int have = static_cast<int>(buffer.size());
    const int len = have - half - static_cast<int>(time);
    if (len < 1) continue;
    // The call reads half samples past its last position.
    Array<T> x(have + half);
    std::copy(buffer.begin(), buffer.end(), x.data());
    std::copy(stream.begin() + fed, stream.begin() + std::min<int>(fed + half, stream.size()),
              x.data() + have);
    const int room = static_cast<int>(std::ceil(static_cast<double>(len) * outRate / inRate));
    Array<T> y(std::max(room, 1));
    int outlen = -1;
    require(Api::resample(x.data(), len, y.data(), norm, &time, &outlen, state) == vyxStsOk,
            "a piece's call failed", family, len);
    require(outlen >= 0 && outlen <= room, "a piece wrote more outputs than it may", family,
            outlen);
    got.insert(got.end(), y.data(), y.data() + outlen);
    const int used = static_cast<int>(time) - half;
    buffer.erase(buffer.begin(), buffer.begin() + used);
    time -= used;
  }
  require(sameBytes(kept.data(), memory->data(), bytes), "a call changed the state", family);
  require(memory->intact(), "a call wrote outside its memory", family);
  require(got.size() <= static_cast<std::size_t>(wholeCount), "the pieces wrote more outputs",
          family, static_cast<long long>(got.size()));
  require(sameBytes(got.data(), whole.data(), got.size() * sizeof(T)),
          "the pieces differ from one call", family, static_cast<long long>(got.size()));
}

// The elements of a bank matrix of the first `rows` rows at `step`: row 0 from element 0,
// min(R + 4, step) + 1 of them, row p >= 1 from element p step + 1, min(R + 4, step) of them.
std::size_t bankElements(int rows, int step, int R) {
  return static_cast<std::size_t>(rows - 1) * step + std::min(R + 4, step) + 1;
}

// The bank read and written through matrices of exactly their size: Set of what Get read keeps
// the state's bytes; a new bank at any step and height reads back as a model of it says, and
// the outputs are the dot products of the model's rows with the inputs (fir.h's sum, in long
// double; Q14 banks exactly, up to the rounding of the scale).
template <class T>
void fixedBank(Input& in, const char* family) {
  using Api = FixedResampler<T>;
  constexpr bool integer = std::is_integral_v<T>;
  // Now and then rates of up to 200 (44100 to 48000 Hz is 147 to 160), where a period has
  // sixteen phases or more.
  const int inRate = static_cast<int>(in.rangeOrWide(1, 12, 13, 200)),
            outRate = static_cast<int>(in.rangeOrWide(1, 12, 13, 200));
  const int length = static_cast<int>(in.rangeOrWide(1, 40, 41, 300));  // as fixedResampler
  const VyxsAlgHint hint = static_cast<VyxsAlgHint>(in.index(3));
  const float rollf = 0.5f + 0.5f * in.byte() / 255.0f, alpha = 1 + in.byte() / 16.0f;
  int bytes = -1, R = -1, rows = -1;
  require(Api::size(inRate, outRate, length, &bytes, &R, &rows, hint) == vyxStsOk,
          "the size query refused a valid case", family, length);
  auto memory = memoryFor(in, bytes, true);
  auto* state = reinterpret_cast<typename Api::State*>(memory->data());
  require(Api::init(inRate, outRate, length, rollf, alpha, state, hint) == vyxStsOk, "Init failed",
          family, length);
  const int full = R + 4;
  const std::size_t fullElements = bankElements(rows, full, R);
  Array<T> bank(fullElements);
  const VyxStatus got = Api::getFilter(bank.data(), full, rows, state);
  if (integer && hint == vyxHintPrecise) {
    // A single precision bank: neither copy serves it.
    require(got == vyxStsBadArg && Api::setFilter(bank.data(), full, rows, state) == vyxStsBadArg,
            "a 16-bit copy of a single precision bank did not give vyxStsBadArg", family, got);
    return;
  }
  require(got == vyxStsOk, "GetFixedFilter failed", family, got);
  const std::vector<std::uint8_t> built(memory->data(), memory->data() + bytes);
  require(Api::setFilter(bank.data(), full, rows, state) == vyxStsOk, "SetFixedFilter failed",
          family, rows);
  require(sameBytes(built.data(), memory->data(), bytes),
          "setting the bank that Get read changed the state", family);
  std::vector<T> model(bank.data(), bank.data() + fullElements);
  // A new bank for the first `height` rows at `step`.
  Noise source(in.word());
  const int height = 1 + in.index(rows), step = static_cast<int>(in.range(1, R + 8));
  const bool wide = in.flip();
  Array<T> matrix(bankElements(height, step, R));
  for (std::size_t i = 0; i < matrix.size(); ++i) {
    const double v = source.next();
    matrix[i] = integer ? static_cast<T>(std::nearbyint((wide ? 32767 : 16384.0 / R) * v))
                        : static_cast<T>(v / R);
  }
  require(Api::setFilter(matrix.data(), step, height, state) == vyxStsOk, "SetFixedFilter failed",
          family, step);
  require(memory->intact(), "SetFixedFilter wrote outside the state", family);
  const int copied = std::min(full, step);
  for (int p = 0; p < height; ++p) {
    const std::size_t from = p == 0 ? 0 : static_cast<std::size_t>(p) * step + 1;
    const std::size_t to = p == 0 ? 0 : static_cast<std::size_t>(p) * full + 1;
    std::copy(&matrix[from], &matrix[from] + copied + (p == 0), model.begin() + to);
  }
  require(Api::getFilter(bank.data(), full, rows, state) == vyxStsOk, "GetFixedFilter failed",
          family, rows);
  // Row 0's last element at a step of R + 4 or more lies past the bank's own row where a row
  // holds R + 4 elements: the copies leave it out, on both sides.
  model[R + 4] = bank[R + 4];
  require(sameBytes(bank.data(), model.data(), fullElements * sizeof(T)),
          "the bank does not read back as it was set", family, height);
  // One call from a time of 0 to 4 samples in sixteenths, over exactly the samples it reads.
  const int g = std::gcd(inRate, outRate), down = inRate / g, up = outRate / g;
  const double time = in.range(0, 63) / 16.0;
  const int whole = static_cast<int>(time), half = R / 2;
  const int len = static_cast<int>(in.range(1, 100));
  const float norm = in.flip() ? 1.0f : 0.5f + in.byte() / 128.0f;
  Array<T> x(static_cast<std::size_t>(R + whole + len));
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = resamplerSample<T>(source);
  const int room = static_cast<int>((static_cast<long long>(len) * up + down - 1) / down);
  Array<T> y(room);
  double t = time;
  int count = -1;
  require(Api::resample(x.data() + half, len, y.data(), norm, &t, &count, state) == vyxStsOk,
          "a call failed", family, len);
  const double fraction = time - whole;
  const long long phase0 = static_cast<long long>(std::fma(fraction, up, 0.5));
  const long long first = static_cast<long long>(whole) * up + phase0;
  const long long end = static_cast<long long>(whole + len) * up;
  const long long outputs = end > first ? (end - first + down - 1) / down : 0;
  require(count == outputs, "the count of outputs is not the positions'", family, count);
  const bool q14 = integer;
  const long double scale =
      (q14 ? 0x1p-14L : 1.0L) * norm * (up < down ? static_cast<long double>(up) / down : 1.0L);
  for (long long m = 0; m < outputs; ++m) {
    const long long position = first + down * m, phase = position % up;
    const long long input = (position - phase) / up;
    const long long from = input - half + (phase == 0 ? 0 : 1), taps = phase == 0 ? R + 1 : R;
    long double sum = 0, magnitude = 0;
    for (long long i = 0; i < taps; ++i) {
      const long long column = phase == 0 ? i : phase * full + 1 + i;
      const long double product =
          static_cast<long double>(model[column]) * static_cast<long double>(x[half + from + i]);
      sum += product;
      magnitude += std::fabs(product);
    }
    const long double want = scale * sum;
    if constexpr (integer) {
      // Half away from zero, saturated; the scale rounded in single precision at worst.
      auto rounded = [](long double v) {
        const long double r = v >= 0 ? std::floor(v + 0.5L) : std::ceil(v - 0.5L);
        return std::clamp<long double>(r, -32768, 32767);
      };
      const long double slack = std::fabs(want) * 0x1p-22L;
      require(rounded(want - slack) <= y[m] && y[m] <= rounded(want + slack),
              "an output is not its row's dot product", family, m);
    } else {
      const long double allowed = (2.0L * (taps + 2) * 0x1p-24L * magnitude + 0x1p-24L) * scale;
      if (!(std::fabs(y[m] - want) <= allowed)) {
        std::fprintf(stderr, "fuzz: %s: output %lld is %.9g, its row's sum %.9Lg\n", family, m,
                     static_cast<double>(y[m]), want);
        std::abort();
      }
    }
  }
}

// ---- LMS ----

template <class T>
struct Lms;
template <>
struct Lms<float> {
  using State = VyxsFIRLMSState_32f;
  static constexpr auto size = vyxsFIRLMSGetStateSize_32f;
  static constexpr auto init = vyxsFIRLMSInit_32f;
  static constexpr auto filter = vyxsFIRLMS_32f;
  static constexpr auto getTaps = vyxsFIRLMSGetTaps_32f;
  static constexpr auto getLine = vyxsFIRLMSGetDlyLine_32f;
  static constexpr auto setLine = vyxsFIRLMSSetDlyLine_32f;
};
template <>
struct Lms<Vyx16s> {
  using State = VyxsFIRLMSState32f_16s;
  static constexpr auto size = vyxsFIRLMSGetStateSize32f_16s;
  static constexpr auto init = vyxsFIRLMSInit32f_16s;
  static constexpr auto filter = vyxsFIRLMS32f_16s;
  static constexpr auto getTaps = vyxsFIRLMSGetTaps32f_16s;
  static constexpr auto getLine = vyxsFIRLMSGetDlyLine32f_16s;
  static constexpr auto setLine = vyxsFIRLMSSetDlyLine32f_16s;
};

// The adaptive filter against its recursion in long double, and the same stream in calls; 16-bit
// data of 2^0 to 2^14, with mu scaled down by their power so that the filter stays as stable,
// and outputs rounded from the recursion's.
template <class T>
void lms(Input& in, const char* family) {
  using Api = Lms<T>;
  constexpr bool integer = std::is_integral_v<T>;
  const int tapsLen = static_cast<int>(in.range(1, 40));
  const int dlyIndex = static_cast<int>(in.range(-3, 2 * tapsLen));
  const float amplitude = integer ? std::ldexp(1.0f, in.index(15)) : 1.0f;
  const float mu = 0.001f * static_cast<float>(1 + in.index(50)) / (amplitude * amplitude);
  Noise source(in.word());
  std::vector<float> taps(tapsLen);
  for (float& tap : taps) tap = static_cast<float>(source.next() / tapsLen);
  auto sample = [&](double v) {
    return static_cast<T>(integer ? std::clamp(std::nearbyint(amplitude * v), -32768.0, 32767.0)
                                  : v);
  };
  std::vector<T> line(tapsLen);
  for (T& value : line) value = sample(source.next());
  const bool zeros = in.flip();
  int bytes = -1;
  require(Api::size(tapsLen, dlyIndex, &bytes) == vyxStsOk, "the size query refused a valid case",
          family, tapsLen);
  Array<float> tapArray(tapsLen);
  Array<T> lineArray(tapsLen);
  std::copy(taps.begin(), taps.end(), tapArray.data());
  std::copy(line.begin(), line.end(), lineArray.data());
  auto make = [&](std::unique_ptr<Memory>& memory) {
    memory = memoryFor(in, bytes);
    typename Api::State* state = nullptr;
    require(Api::init(&state, tapArray.data(), tapsLen, zeros ? nullptr : lineArray.data(),
                      dlyIndex, memory->data()) == vyxStsOk,
            "Init failed", family, tapsLen);
    require(memory->intact(), "Init wrote outside its memory", family);
    return state;
  };
  std::unique_ptr<Memory> wholeMemory, splitMemory;
  typename Api::State* whole = make(wholeMemory);
  typename Api::State* split = make(splitMemory);
  const std::vector<int> lengths = cuts(in, in.flip() ? 10 : 200);
  int total = 0;
  for (int length : lengths) total += length;
  // An unknown system to identify: the reference is its output plus a little noise.
  std::vector<T> x(total), ref(total);
  for (T& v : x) v = sample(source.next());
  for (int n = 0; n < total; ++n) {
    double sum = 0;
    for (int k = 0; k < tapsLen && k <= n; ++k) sum += 0.5 * x[n - k] / (k + 1);
    ref[n] = integer ? sample(sum / amplitude + 1e-3 * source.next())
                     : static_cast<T>(sum + 1e-3 * source.next());
  }
  Array<T> src(total), refArray(total), one(total);
  std::copy(x.begin(), x.end(), src.data());
  std::copy(ref.begin(), ref.end(), refArray.data());
  require(Api::filter(src.data(), refArray.data(), one.data(), total, mu, whole) == vyxStsOk,
          "one call failed", family, total);
  std::vector<T> pieces;
  int at = 0;
  // After one of the calls the line that GetDlyLine reads is set again, turned so that its
  // oldest sample lies at another index: the stream goes on as before.
  const std::size_t resetAfter = in.index(static_cast<int>(lengths.size()));
  const int resetIndex = static_cast<int>(in.range(-3, 2 * tapsLen));
  for (std::size_t c = 0; c < lengths.size(); ++c) {
    const int length = lengths[c];
    Array<T> piece(length), pieceRef(length), out(length);
    std::copy(x.begin() + at, x.begin() + at + length, piece.data());
    std::copy(ref.begin() + at, ref.begin() + at + length, pieceRef.data());
    require(Api::filter(piece.data(), pieceRef.data(), out.data(), length, mu, split) == vyxStsOk,
            "a call failed", family, length);
    pieces.insert(pieces.end(), out.data(), out.data() + length);
    at += length;
    if (c == resetAfter) {
      Array<T> read(tapsLen), turned(tapsLen), again(tapsLen);
      int index = -1, reported = -1;
      require(Api::getLine(split, read.data(), &index) == vyxStsOk && index == 0,
              "GetDlyLine after a call failed", family, index);
      const int oldest = ((resetIndex % tapsLen) + tapsLen) % tapsLen;
      for (int i = 0; i < tapsLen; ++i) turned[(oldest + i) % tapsLen] = read[i];
      require(Api::setLine(split, turned.data(), resetIndex) == vyxStsOk, "SetDlyLine failed",
              family, resetIndex);
      require(Api::getLine(split, again.data(), &reported) == vyxStsOk && reported == resetIndex &&
                  sameBytes(again.data(), turned.data(), tapsLen * sizeof(T)),
              "GetDlyLine does not report the line and index set", family, reported);
    }
  }
  require(wholeMemory->intact() && splitMemory->intact(), "a call wrote outside its memory",
          family);
  require(sameBytes(one.data(), pieces.data(), total * sizeof(T)),
          "calls split the stream differently from one call", family, total);
  // The recursion: the delay line oldest at dlyIndex (mod tapsLen), h[0] on the newest sample.
  std::vector<long double> h(taps.begin(), taps.end()), history(tapsLen);
  const int first = ((dlyIndex % tapsLen) + tapsLen) % tapsLen;
  for (int i = 0; i < tapsLen; ++i) history[i] = zeros ? 0 : line[(first + i) % tapsLen];
  std::vector<long double> window(history);  // oldest first; the next sample goes at the end
  long double largest = 0;
  for (int n = 0; n < total; ++n) {
    window.erase(window.begin());
    window.push_back(x[n]);
    long double y = 0;
    for (int k = 0; k < tapsLen; ++k) y += h[k] * window[tapsLen - 1 - k];
    const long double step = 2.0L * mu * (ref[n] - y);
    for (int k = 0; k < tapsLen; ++k) h[k] += step * window[tapsLen - 1 - k];
    largest = std::max(largest, std::fabs(y));
    const long double allowed = 1e-4L * (amplitude + largest);
    const bool within = integer ? roundsWithin<Vyx16s>(one[n], y - allowed, y + allowed)
                                : std::fabs(one[n] - y) <= allowed;
    if (!within) {
      std::fprintf(stderr, "fuzz: %s: output %d is %.9g, the recursion %.9Lg\n", family, n,
                   static_cast<double>(one[n]), y);
      std::abort();
    }
  }
  Array<float> gotTaps(tapsLen);
  Array<T> gotLine(tapsLen);
  int index = -1;
  require(Api::getTaps(whole, gotTaps.data()) == vyxStsOk &&
              Api::getLine(whole, gotLine.data(), &index) == vyxStsOk,
          "the getters failed", family);
  require(index == 0, "after a call the delay index is not 0", family, index);
  for (int i = 0; i < tapsLen; ++i) {
    require(gotLine[i] == static_cast<T>(window[i]), "the delay line is not the last samples",
            family, i);
  }
}

// ---- SampleDown and SampleUp ----

template <class T>
using Sampling = vyx::test::SamplingExports<T>;

// Samples of random bits (NaNs with payloads, signed zeros, denormals), which move as they are:
// SampleDown over a stream cut into calls, the phase carried, keeps every factor-th sample
// from the first phase on and writes exactly the kept count; SampleUp spreads a block with
// zero bits between and keeps the phase; a phase outside the factor is refused untouched.
template <class T>
void sampling(Input& in, const char* family) {
  using Api = Sampling<T>;
  const int factor = static_cast<int>(in.flip() ? in.range(1, 5) : in.range(1, 70));
  const int firstPhase = in.index(factor);
  const std::vector<int> lengths = cuts(in, in.flip() ? 8 : 300);
  Noise source(in.word());
  auto randomBits = [&](T* data, std::size_t count) {
    auto* bytes = reinterpret_cast<std::uint8_t*>(data);
    for (std::size_t i = 0; i < count * sizeof(T); ++i)
      bytes[i] = static_cast<std::uint8_t>((source.next() + 1) * 128);
  };
  int phase = firstPhase;
  for (int length : lengths) {
    Array<T> src(length);
    randomBits(src.data(), length);
    const int kept = phase < length ? (length - phase + factor - 1) / factor : 0;
    Array<T> dst(std::max(kept, 1));
    int count = -1, next = phase;
    require(Api::down(src.data(), length, dst.data(), &count, factor, &next) == vyxStsOk,
            "SampleDown failed", family, length);
    require(count == kept, "SampleDown kept another count", family, count);
    for (int i = 0; i < kept; ++i) {
      require(sameBytes(&dst[i], &src[phase + static_cast<std::size_t>(i) * factor], sizeof(T)),
              "SampleDown kept another sample", family, i);
    }
    if (kept == 0) {
      const std::uint8_t* bytes = reinterpret_cast<const std::uint8_t*>(dst.data());
      require(
          std::all_of(bytes, bytes + sizeof(T), [](std::uint8_t b) { return b == test::kJunk; }),
          "SampleDown wrote with nothing to keep", family, length);
    }
    require(next == phase + kept * factor - length, "SampleDown's next phase is not the stream's",
            family, next);
    phase = next;
  }
  const int length = lengths[0], upPhase = in.index(factor);
  Array<T> block(length), spread(static_cast<std::size_t>(length) * factor);
  randomBits(block.data(), length);
  int count = -1, kept = upPhase;
  require(Api::up(block.data(), length, spread.data(), &count, factor, &kept) == vyxStsOk,
          "SampleUp failed", family, length);
  require(count == length * factor && kept == upPhase, "SampleUp's count or phase is wrong", family,
          count);
  const T zero{};
  for (int i = 0; i < length * factor; ++i) {
    const T* want = i % factor == upPhase ? &block[i / factor] : &zero;
    require(sameBytes(&spread[i], want, sizeof(T)), "SampleUp wrote another element", family, i);
  }
  std::vector<std::uint8_t> before(
      reinterpret_cast<const std::uint8_t*>(spread.data()),
      reinterpret_cast<const std::uint8_t*>(spread.data()) + spread.size() * sizeof(T));
  int refused = factor;
  count = -7;
  require(Api::up(block.data(), length, spread.data(), &count, factor, &refused) ==
                  vyxStsBadSamplePhase &&
              Api::down(block.data(), length, spread.data(), &count, factor, &refused) ==
                  vyxStsBadSamplePhase,
          "a phase of factor was not refused", family, factor);
  require(
      count == -7 && refused == factor && sameBytes(before.data(), spread.data(), before.size()),
      "a refused phase wrote", family, factor);
}

// ---- Arbitrary-ratio resampler ----

template <class T>
struct Resampler;
template <>
struct Resampler<float> {
  using State = VyxsResamplePolyphaseState_32f;
  static constexpr auto size = vyxsResamplePolyphaseGetSize_32f;
  static constexpr auto init = vyxsResamplePolyphaseInit_32f;
  static constexpr auto resample = vyxsResamplePolyphase_32f;
};
template <>
struct Resampler<Vyx16s> {
  using State = VyxsResamplePolyphaseState_16s;
  static constexpr auto size = vyxsResamplePolyphaseGetSize_16s;
  static constexpr auto init = vyxsResamplePolyphaseInit_16s;
  static constexpr auto resample = vyxsResamplePolyphase_16s;
};

// One call reads only pSrc[floor(t) - H] .. pSrc[trunc(t) + len + H] (the array here ends there,
// at a guard page), writes at most ceil(len factor) + 1 outputs, and the header's loop over
// pieces gives the one call's outputs up to the rounding of the times.
template <class T>
void polyphase(Input& in, const char* family) {
  using Api = Resampler<T>;
  const int nStep = static_cast<int>(in.range(1, 64));
  const float window = static_cast<float>(in.range(2, 40)) + in.byte() / 256.0f;
  const float rollf = 0.5f + 0.5f * in.byte() / 256.0f, alpha = 1 + in.byte() / 16.0f;
  const double factor = 0.25 + in.range(0, 4095) / 1024.0;
  const VyxsAlgHint hint = static_cast<VyxsAlgHint>(in.index(3));
  int bytes = -1;
  if (Api::size(window, nStep, &bytes, hint) != vyxStsOk) return;
  auto memory = memoryFor(in, bytes, true);
  auto* state = reinterpret_cast<typename Api::State*>(memory->data());
  require(Api::init(window, nStep, rollf, alpha, state, hint) == vyxStsOk, "Init failed", family,
          nStep);
  require(memory->intact(), "Init wrote outside its memory", family);
  const std::vector<std::uint8_t> kept(memory->data(), memory->data() + bytes);
  const std::int64_t L = static_cast<std::int64_t>(window / 2 * nStep);
  const std::int64_t H =
      factor >= 1 ? L / nStep
                  : static_cast<std::int64_t>(std::ceil((L + 1 - 1e-5) / (nStep * factor))) - 1;
  const int len = static_cast<int>(in.range(1, 300));
  const double time = static_cast<double>(H) + in.byte() / 256.0;
  const std::int64_t last = static_cast<std::int64_t>(time) + len + H;
  Noise source(in.word());
  Array<T> x(last + 1);
  for (std::int64_t i = 0; i <= last; ++i) x[i] = resamplerSample<T>(source);
  const int room = static_cast<int>(std::ceil(len * factor)) + 1;
  Array<T> y(room);
  double t = time;
  int outlen = -1;
  require(Api::resample(x.data(), len, y.data(), factor, 1.0f, &t, &outlen, state) == vyxStsOk,
          "a call failed", family, len);
  require(outlen >= 0 && outlen <= room, "a call wrote more outputs than it may", family, outlen);
  // Each output as the header states it, from the state's published record and table.
  test::PublishedRecord record;
  std::memcpy(&record, memory->data(), sizeof record);
  const bool floatTable = std::is_same_v<T, float> || hint == vyxHintPrecise;
  int n = 0;
  for (double at = time; at < static_cast<double>(len + static_cast<int>(std::trunc(time)));
       at += 1 / factor, ++n) {
    require(n < outlen, "a call wrote fewer outputs than its times", family, outlen);
    require(test::followsPublishedSum(record, floatTable, factor, 1.0f, x.data(), at, y[n]),
            "an output is not the stated sum", family, n);
  }
  require(n == outlen, "a call wrote more outputs than its times", family, outlen);
  require(sameBytes(kept.data(), memory->data(), bytes), "a call changed the state", family);
  require(memory->intact(), "a call wrote outside its memory", family);
}

}  // namespace

// The kinds that came later sit under the choices of their taps type, so that the inputs kept
// in corpus/ still reach what they found.
void run(Input& in) {
  switch (in.index(11)) {
    case 0:
      switch (in.index(3)) {
        case 0:
          return singleRate<float, float>(in, "FIRSR 32f");
        case 1:
          return singleRate<float, Vyx32fc>(in, "FIRSR 32f_32fc");
        default:
          return singleRate<float, Vyx16s>(in, "FIRSR 16s");
      }
    case 1:
      return singleRate<double, double>(in, "FIRSR 64f");
    case 2:
      return in.flip() ? singleRate<Vyx32fc, Vyx16sc>(in, "FIRSR 16sc")
                       : singleRate<Vyx32fc, Vyx32fc>(in, "FIRSR 32fc");
    case 3:
      return singleRate<Vyx64fc, Vyx64fc>(in, "FIRSR 64fc");
    case 4:
      switch (in.index(3)) {
        case 0:
          return multiRate<float, float>(in, "FIRMR 32f");
        case 1:
          return multiRate<float, Vyx32fc>(in, "FIRMR 32f_32fc");
        default:
          return multiRate<float, Vyx16s>(in, "FIRMR 16s");
      }
    case 5:
      return in.flip() ? multiRate<Vyx64fc, Vyx64fc>(in, "FIRMR 64fc")
                       : multiRate<double, double>(in, "FIRMR 64f");
    case 6:
      return in.flip() ? multiRate<Vyx32fc, Vyx16sc>(in, "FIRMR 16sc")
                       : multiRate<Vyx32fc, Vyx32fc>(in, "FIRMR 32fc");
    case 7:
      return sparse<float>(in, "FIRSparse 32f");
    case 8:
      return sparse<Vyx32fc>(in, "FIRSparse 32fc");
    case 9:
      switch (in.index(6)) {
        case 0:
          return in.flip() ? lms<Vyx16s>(in, "FIRLMS 32f_16s") : lms<float>(in, "FIRLMS 32f");
        case 1:
          return polyphase<float>(in, "ResamplePolyphase 32f");
        case 2:
          return polyphase<Vyx16s>(in, "ResamplePolyphase 16s");
        case 3:
          return in.flip() ? fixedResampler<Vyx16s>(in, "ResamplePolyphaseFixed 16s")
                           : fixedResampler<float>(in, "ResamplePolyphaseFixed 32f");
        case 4:
          return in.flip() ? fixedBank<Vyx16s>(in, "ResamplePolyphase Get/SetFixedFilter 16s")
                           : fixedBank<float>(in, "ResamplePolyphase Get/SetFixedFilter 32f");
        default:
          switch (in.index(6)) {
            case 0:
              return sampling<Vyx16s>(in, "SampleDown/Up 16s");
            case 1:
              return sampling<Vyx16sc>(in, "SampleDown/Up 16sc");
            case 2:
              return sampling<Vyx32f>(in, "SampleDown/Up 32f");
            case 3:
              return sampling<Vyx32fc>(in, "SampleDown/Up 32fc");
            case 4:
              return sampling<Vyx64f>(in, "SampleDown/Up 64f");
            default:
              return sampling<Vyx64fc>(in, "SampleDown/Up 64fc");
          }
      }
    default:
      return fixedResampler<float>(in, "ResamplePolyphaseFixed 32f");
  }
}

}  // namespace vyx::fuzz
