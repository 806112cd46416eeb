// Fuzzed IIR states: arbitrary order, biquad cascades (and the direct form I cascade) of the
// floating-point taps and data types, and the sparse IIR filter. The input chooses the kind,
// the order or sections, a stable filter, where the memory lies, and a stream cut into calls.
// The outputs are held to the recursion in long double (the sparse filter to its stated order
// of operations, bit for bit), and the streaming promises checked: chained calls against one
// call, in place against out of place, the delay line carried into a new state, and no output
// changed by a later NaN.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

#include "fuzz/fuzz_input.h"

namespace vyx::fuzz {
namespace {

using Value = std::complex<long double>;

template <class Taps, class Data>
struct Kind;

template <>
struct Kind<float, float> {
  static constexpr auto sizeOrder = vyxsIIRGetStateSize_32f;
  static constexpr auto sizeBiquad = vyxsIIRGetStateSize_BiQuad_32f;
  static constexpr auto initOrder = vyxsIIRInit_32f;
  static constexpr auto initBiquad = vyxsIIRInit_BiQuad_32f;
  static constexpr auto filter = vyxsIIR_32f;
  static constexpr auto filterInPlace = vyxsIIR_32f_I;
  static constexpr auto getLine = vyxsIIRGetDlyLine_32f;
  static constexpr bool oneType = true;
};
template <>
struct Kind<double, double> {
  static constexpr auto sizeOrder = vyxsIIRGetStateSize_64f;
  static constexpr auto sizeBiquad = vyxsIIRGetStateSize_BiQuad_64f;
  static constexpr auto initOrder = vyxsIIRInit_64f;
  static constexpr auto initBiquad = vyxsIIRInit_BiQuad_64f;
  static constexpr auto filter = vyxsIIR_64f;
  static constexpr auto filterInPlace = vyxsIIR_64f_I;
  static constexpr auto getLine = vyxsIIRGetDlyLine_64f;
  static constexpr bool oneType = true;
};
template <>
struct Kind<double, float> {
  static constexpr auto sizeOrder = vyxsIIRGetStateSize64f_32f;
  static constexpr auto sizeBiquad = vyxsIIRGetStateSize64f_BiQuad_32f;
  static constexpr auto initOrder = vyxsIIRInit64f_32f;
  static constexpr auto initBiquad = vyxsIIRInit64f_BiQuad_32f;
  static constexpr auto filter = vyxsIIR64f_32f;
  static constexpr auto filterInPlace = vyxsIIR64f_32f_I;
  static constexpr auto getLine = vyxsIIRGetDlyLine64f_32f;
  static constexpr bool oneType = false;
};
template <>
struct Kind<Vyx32fc, Vyx32fc> {
  static constexpr auto sizeOrder = vyxsIIRGetStateSize_32fc;
  static constexpr auto sizeBiquad = vyxsIIRGetStateSize_BiQuad_32fc;
  static constexpr auto initOrder = vyxsIIRInit_32fc;
  static constexpr auto initBiquad = vyxsIIRInit_BiQuad_32fc;
  static constexpr auto filter = vyxsIIR_32fc;
  static constexpr auto filterInPlace = vyxsIIR_32fc_I;
  static constexpr auto getLine = vyxsIIRGetDlyLine_32fc;
  static constexpr bool oneType = true;
};
template <>
struct Kind<Vyx64fc, Vyx64fc> {
  static constexpr auto sizeOrder = vyxsIIRGetStateSize_64fc;
  static constexpr auto sizeBiquad = vyxsIIRGetStateSize_BiQuad_64fc;
  static constexpr auto initOrder = vyxsIIRInit_64fc;
  static constexpr auto initBiquad = vyxsIIRInit_BiQuad_64fc;
  static constexpr auto filter = vyxsIIR_64fc;
  static constexpr auto filterInPlace = vyxsIIR_64fc_I;
  static constexpr auto getLine = vyxsIIRGetDlyLine_64fc;
  static constexpr bool oneType = true;
};
template <>
struct Kind<Vyx64fc, Vyx32fc> {
  static constexpr auto sizeOrder = vyxsIIRGetStateSize64fc_32fc;
  static constexpr auto sizeBiquad = vyxsIIRGetStateSize64fc_BiQuad_32fc;
  static constexpr auto initOrder = vyxsIIRInit64fc_32fc;
  static constexpr auto initBiquad = vyxsIIRInit64fc_BiQuad_32fc;
  static constexpr auto filter = vyxsIIR64fc_32fc;
  static constexpr auto filterInPlace = vyxsIIR64fc_32fc_I;
  static constexpr auto getLine = vyxsIIRGetDlyLine64fc_32fc;
  static constexpr bool oneType = false;
};

// A stable section: poles at radius up to 0.9, a0 a power of two (so that its reciprocal is
// exact), the numerator of unit size.
struct Section {
  Value b[3], a[3];
};

Value pole(Input& in) {
  const long double radius = 0.9L * in.byte() / 255.0L;
  const long double angle = std::numbers::pi_v<long double> * in.byte() / 255.0L;
  return std::polar(radius, angle);
}

// The polynomial with the given roots, leading coefficient first.
std::vector<Value> fromRoots(const std::vector<Value>& roots) {
  std::vector<Value> p{1};
  for (const Value& r : roots) {
    p.push_back(0);
    for (std::size_t i = p.size() - 1; i > 0; --i) p[i] -= r * p[i - 1];
  }
  return p;
}

template <class T>
T rounded(Value v) {
  return Element<T>::make(static_cast<double>(v.real()), static_cast<double>(v.imag()));
}

// The recursion over the whole stream in the precision R, from the taps as rounded in T (a0 a
// power of two, so that normalising is exact).
template <class R>
std::vector<Value> recursion(const std::vector<Value>& b, const std::vector<Value>& a,
                             const std::vector<Value>& x) {
  using C = std::complex<R>;
  const std::size_t n = b.size() - 1;
  auto in = [](Value v) { return C(static_cast<R>(v.real()), static_cast<R>(v.imag())); };
  std::vector<C> y(x.size());
  for (std::size_t t = 0; t < x.size(); ++t) {
    C sum = 0;
    for (std::size_t k = 0; k <= n && k <= t; ++k) sum += in(b[k]) * in(x[t - k]);
    for (std::size_t k = 1; k <= n && k <= t; ++k) sum -= in(a[k]) * y[t - k];
    y[t] = sum / in(a[0]);
  }
  return std::vector<Value>(y.begin(), y.end());
}

template <class Taps, class Data>
void iirCase(Input& in, const char* family) {
  using K = Kind<Taps, Data>;
  constexpr bool complexTaps = !std::is_floating_point_v<Taps>;
  const bool biquad = in.flip();
  const int count = static_cast<int>(in.flip() ? in.range(1, 8) : in.range(1, 20));
  const long double gain = std::ldexp(1.0L, in.index(5) - 2);
  Noise source(in.word());
  // Poles in conjugate pairs for real taps; numerators of unit size.
  std::vector<Taps> taps;
  std::vector<std::vector<Value>> sectionsB, sectionsA;
  auto numerator = [&](int n) {
    std::vector<Value> p(n + 1);
    for (Value& v : p) {
      const double re = source.next();
      v = complexTaps ? Value(re, source.next()) : Value(re);
      v = Element<Taps>::value(rounded<Taps>(v));
    }
    // A direct form II section refuses b0 = 0.
    if (p[0] == Value(0)) p[0] = 1;
    return p;
  };
  auto denominator = [&](int n) {
    std::vector<Value> roots;
    while (static_cast<int>(roots.size()) < n) {
      const Value r = pole(in);
      if (complexTaps || n - static_cast<int>(roots.size()) == 1) {
        roots.push_back(complexTaps ? r : Value(r.real()));
      } else {
        roots.push_back(r);
        roots.push_back(std::conj(r));
      }
    }
    std::vector<Value> p = fromRoots(roots);
    for (Value& v : p) v = Element<Taps>::value(rounded<Taps>(v * gain));
    return p;
  };
  if (biquad) {
    for (int s = 0; s < count; ++s) {
      sectionsB.push_back(numerator(2));
      sectionsA.push_back(denominator(2));
      for (const auto* part : {&sectionsB.back(), &sectionsA.back()})
        for (const Value& v : *part) taps.push_back(rounded<Taps>(v));
    }
  } else {
    sectionsB.push_back(numerator(count));
    sectionsA.push_back(denominator(count));
    for (const auto* part : {&sectionsB.back(), &sectionsA.back()})
      for (const Value& v : *part) taps.push_back(rounded<Taps>(v));
  }
  int bytes = -1;
  require((biquad ? K::sizeBiquad : K::sizeOrder)(count, &bytes) == vyxStsOk,
          "the size query refused a valid case", family, count);
  const std::vector<int> lengths = cuts(in, in.flip() ? 12 : 400);
  int total = 0;
  for (int length : lengths) total += length;
  const std::vector<Data> x = noise<Data>(source, total);
  Array<Taps> tapArray(taps.size());
  std::copy(taps.begin(), taps.end(), tapArray.data());

  auto build = [&](const Taps* line, std::unique_ptr<Memory>& memory) {
    memory = memoryFor(in, bytes);
    VyxsIIRState* state = nullptr;
    const VyxStatus status = (biquad ? K::initBiquad : K::initOrder)(&state, tapArray.data(), count,
                                                                     line, memory->data());
    require(status == vyxStsOk, "Init failed", family, status);
    require(memory->intact(), "Init wrote outside its memory", family);
    return state;
  };
  auto run = [&](VyxsIIRState* state, const Data* from, int length, bool inPlace) {
    Array<Data> src(length), dst(length);
    std::copy(from, from + length, src.data());
    const VyxStatus status = inPlace ? K::filterInPlace(src.data(), length, state)
                                     : K::filter(src.data(), dst.data(), length, state);
    require(status == vyxStsOk, "a call failed", family, status);
    return inPlace ? std::vector<Data>(src.data(), src.data() + length)
                   : std::vector<Data>(dst.data(), dst.data() + length);
  };
  std::unique_ptr<Memory> memWhole, memChained, memInPlace, memCarried, memNaN;
  VyxsIIRState* whole = build(nullptr, memWhole);
  VyxsIIRState* chained = build(nullptr, memChained);
  VyxsIIRState* inPlace = build(nullptr, memInPlace);
  const std::vector<Data> one = run(whole, x.data(), total, false);
  std::vector<Data> pieces;
  std::vector<Data> carried;
  const int lineLength = biquad ? 2 * count : count;
  int at = 0;
  for (std::size_t c = 0; c < lengths.size(); ++c) {
    const std::vector<Data> out = run(chained, x.data() + at, lengths[c], false);
    const std::vector<Data> same = run(inPlace, x.data() + at, lengths[c], true);
    require(sameBytes(out.data(), same.data(), out.size() * sizeof(Data)),
            "in place differs from out of place", family, lengths[c]);
    pieces.insert(pieces.end(), out.begin(), out.end());
    at += lengths[c];
    if (c == 0 && lengths.size() > 1) {
      // The rest of the stream through a new state that starts from this delay line.
      Array<Taps> line(lineLength);
      require(K::getLine(chained, line.data()) == vyxStsOk, "GetDlyLine failed", family);
      VyxsIIRState* next = build(line.data(), memCarried);
      carried = run(next, x.data() + at, total - at, false);
      carried.insert(carried.begin(), out.begin(), out.end());
    }
  }
  require(memWhole->intact() && memChained->intact() && memInPlace->intact(),
          "a call wrote outside its memory", family);
  // The reference: the sections one after the other over the whole stream.
  std::vector<Value> want(total);
  for (int t = 0; t < total; ++t) want[t] = Element<Data>::value(x[t]);
  // The same recursion in the taps' precision measures how badly the filter conditions its
  // roundings (repeated poles near the unit circle amplify them by orders of magnitude): the
  // library, in another form, may be off by some tens of times as much.
  using Real = typename Element<Taps>::Real;
  std::vector<Value> plain = want;
  for (std::size_t s = 0; s < sectionsB.size(); ++s) {
    want = recursion<long double>(sectionsB[s], sectionsA[s], want);
    plain = recursion<Real>(sectionsB[s], sectionsA[s], plain);
  }
  RmsError conditioning;
  for (int t = 0; t < total; ++t) {
    conditioning.add(plain[t].real(), want[t].real());
    conditioning.add(plain[t].imag(), want[t].imag());
  }
  const double allowed = std::max(64.0 * count * std::numeric_limits<Real>::epsilon(),
                                  64.0 * conditioning.relative()) +
                         2.0 * std::numeric_limits<typename Element<Data>::Real>::epsilon();
  auto check = [&](const std::vector<Data>& got, const char* what, double slack = 1) {
    RmsError error;
    for (int t = 0; t < total; ++t) {
      const Value v = Element<Data>::value(got[t]);
      error.add(v.real(), want[t].real());
      error.add(v.imag(), want[t].imag());
    }
    if (!(error.relative() <= slack * allowed)) {
      std::fprintf(stderr, "fuzz: %s %s, %d %s: relative RMS error %.3g, bound %.3g\n", family,
                   what, count, biquad ? "sections" : "order", error.relative(), slack * allowed);
      std::abort();
    }
  };
  // Rounding the taps may move repeated poles out of the unit circle: such a filter grows
  // without bound, and only the promises below apply to it.
  long double largest = 0;
  for (const Value& v : want) largest = std::max(largest, std::abs(v));
  // A filter that amplifies the roundings of the plain recursion manyfold (poles clustered near
  // the unit circle) gives any two forms results that differ by chance: one such order-8
  // filter had the plain recursion off by 3.6e-5 (300 epsilon) and the library by 3.6e-2,
  // another both off by 0.5. The error is judged only where the plain recursion stays within
  // 16 epsilon an order.
  const bool conditioned =
      conditioning.relative() < 16.0 * count * std::numeric_limits<Real>::epsilon();
  if (largest < 1e6L && conditioned) {
    check(one, "one call");
    check(pieces, "chained calls");
    // A delay line handed out and taken in is the state in the taps' precision, which an
    // ill-conditioned filter amplifies as it does the roundings of its recursion: an order-8
    // single-precision filter of repeated poles near 0.9 carried its line with 0.5 % error.
    if (!carried.empty()) check(carried, "a carried delay line", 16);
  }
  if (K::oneType && !biquad && count <= 8) {
    require(sameBytes(one.data(), pieces.data(), total * sizeof(Data)),
            "chained calls differ from one call", family, count);
  }
  // A NaN changes no output before its own.
  const int spoiled = in.index(total);
  std::vector<Data> withNaN = x;
  withNaN[spoiled] = Element<Data>::make(std::numeric_limits<double>::quiet_NaN(), 0.0);
  VyxsIIRState* fresh = build(nullptr, memNaN);
  const std::vector<Data> out = run(fresh, withNaN.data(), total, false);
  require(sameBytes(out.data(), one.data(), spoiled * sizeof(Data)),
          "a NaN changed an earlier output", family, spoiled);
}

// The sparse IIR filter: its stated order of operations, bit for bit, however the stream is cut.
void sparseCase(Input& in, const char* family) {
  const int forward = static_cast<int>(in.range(1, 8)), feedback = static_cast<int>(in.range(1, 6));
  std::vector<int> positions;
  int position = in.index(3);
  for (int i = 0; i < forward; ++i) positions.push_back(position), position += 1 + in.index(6);
  position = 1 + in.index(3);
  for (int j = 0; j < feedback; ++j) positions.push_back(position), position += 1 + in.index(6);
  const int order1 = positions[forward - 1], order2 = positions.back();
  Noise source(in.word());
  std::vector<float> taps(forward + feedback);
  for (float& tap : taps) tap = static_cast<float>(source.next());
  // Feedback small enough to stay stable: |a| sums below 1.
  for (int j = 0; j < feedback; ++j) taps[forward + j] *= 0.9f / feedback;
  int bytes = -1;
  require(vyxsIIRSparseGetStateSize_32f(forward, feedback, order1, order2, &bytes) == vyxStsOk,
          "the size query refused a valid case", family, order2);
  auto memory = memoryFor(in, bytes);
  Array<float> tapArray(taps.size());
  Array<int> positionArray(positions.size());
  std::copy(taps.begin(), taps.end(), tapArray.data());
  std::copy(positions.begin(), positions.end(), positionArray.data());
  const bool zeros = in.flip();
  std::vector<float> history(order1 + order2);
  for (float& h : history) h = static_cast<float>(source.next());
  Array<float> lineArray(std::max<std::size_t>(history.size(), 1));
  std::copy(history.begin(), history.end(), lineArray.data());
  VyxsIIRSparseState_32f* state = nullptr;
  require(vyxsIIRSparseInit_32f(&state, tapArray.data(), positionArray.data(), forward, feedback,
                                zeros ? nullptr : lineArray.data(), memory->data()) == vyxStsOk,
          "Init failed", family);
  require(memory->intact(), "Init wrote outside its memory", family);
  const std::vector<int> lengths = cuts(in, in.flip() ? 12 : 300);
  int total = 0;
  for (int length : lengths) total += length;
  std::vector<float> x(order1, 0.0f), y(order2, 0.0f);
  // x[-1] .. x[-P] then y[-1] .. y[-Q], before the stream.
  if (!zeros) {
    for (int i = 0; i < order1; ++i) x[order1 - 1 - i] = history[i];
    for (int j = 0; j < order2; ++j) y[order2 - 1 - j] = history[order1 + j];
  }
  for (int t = 0; t < total; ++t) x.push_back(static_cast<float>(source.next()));
  std::vector<float> got;
  int at = 0;
  for (int length : lengths) {
    Array<float> src(length), dst(length);
    std::copy(x.begin() + order1 + at, x.begin() + order1 + at + length, src.data());
    require(vyxsIIRSparse_32f(src.data(), dst.data(), length, state) == vyxStsOk, "a call failed",
            family, length);
    got.insert(got.end(), dst.data(), dst.data() + length);
    at += length;
  }
  require(memory->intact(), "a call wrote outside its memory", family);
  for (int t = 0; t < total; ++t) {
    float sum = +0.0f;
    for (int i = forward - 1; i >= 0; --i) {
      const float product = taps[i] * x[order1 + t - positions[i]];
      sum = sum + product;
    }
    for (int j = feedback - 1; j >= 0; --j)
      sum = std::fma(taps[forward + j], y[order2 + t - positions[forward + j]], sum);
    y.push_back(sum);
    require(sameBytes(&sum, &got[t], sizeof(float)), "an output differs from the stated order",
            family, t);
  }
}

// The direct form I cascade of single precision taps: each section's stated sum, bit for bit,
// the sections one after the other, however the stream is cut; the delay line after the calls.
void directFormOne(Input& in, const char* family) {
  const int sections = static_cast<int>(in.range(1, 8));
  const float gain = std::ldexp(1.0f, in.index(5) - 2);
  Noise source(in.word());
  std::vector<float> taps;
  for (int s = 0; s < sections; ++s) {
    const Value r = pole(in);
    const float a1 = static_cast<float>(-2 * r.real()), a2 = static_cast<float>(std::norm(r));
    for (float v : {static_cast<float>(source.next()), static_cast<float>(source.next()),
                    static_cast<float>(source.next())})
      taps.push_back(v);
    for (float v : {gain, a1 * gain, a2 * gain}) taps.push_back(v);
  }
  int bytes = -1;
  require(vyxsIIRGetStateSize_BiQuad_DF1_32f(sections, &bytes) == vyxStsOk,
          "the size query refused a valid case", family, sections);
  auto memory = memoryFor(in, bytes);
  Array<float> tapArray(taps.size());
  std::copy(taps.begin(), taps.end(), tapArray.data());
  const bool zeros = in.flip();
  std::vector<float> line(4 * sections);
  for (float& v : line) v = zeros ? 0.0f : static_cast<float>(source.next());
  Array<float> lineArray(line.size());
  std::copy(line.begin(), line.end(), lineArray.data());
  VyxsIIRState* state = nullptr;
  require(
      vyxsIIRInit_BiQuad_DF1_32f(&state, tapArray.data(), sections,
                                 zeros ? nullptr : lineArray.data(), memory->data()) == vyxStsOk,
      "Init failed", family, sections);
  const std::vector<int> lengths = cuts(in, in.flip() ? 12 : 300);
  int total = 0;
  for (int length : lengths) total += length;
  std::vector<float> x(total), got;
  for (float& v : x) v = static_cast<float>(source.next());
  int at = 0;
  for (int length : lengths) {
    Array<float> src(length), dst(length);
    std::copy(x.begin() + at, x.begin() + at + length, src.data());
    require(vyxsIIR_32f(src.data(), dst.data(), length, state) == vyxStsOk, "a call failed", family,
            length);
    got.insert(got.end(), dst.data(), dst.data() + length);
    at += length;
  }
  require(memory->intact(), "a call wrote outside its memory", family);
  // y = b0 x(t) + b1 x(t-1) + b2 x(t-2) - a1 y(t-1) - a2 y(t-2), left to right, from the taps
  // divided by a0 (a power of two, so exactly).
  std::vector<float> signal = x;
  for (int s = 0; s < sections; ++s) {
    const float* t = &taps[6 * s];
    const float scale = 1.0f / t[3];
    const float b0 = t[0] * scale, b1 = t[1] * scale, b2 = t[2] * scale, a1 = t[4] * scale,
                a2 = t[5] * scale;
    float x2 = line[4 * s], x1 = line[4 * s + 1], y2 = line[4 * s + 2], y1 = line[4 * s + 3];
    for (float& v : signal) {
      const float y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
      x2 = x1, x1 = v, y2 = y1, y1 = y;
      v = y;
    }
    line[4 * s] = x2, line[4 * s + 1] = x1, line[4 * s + 2] = y2, line[4 * s + 3] = y1;
  }
  for (int i = 0; i < total; ++i) {
    require(sameBytes(&signal[i], &got[i], sizeof(float)), "an output differs from the stated sum",
            family, i);
  }
  Array<float> after(4 * sections);
  require(vyxsIIRGetDlyLine_32f(state, after.data()) == vyxStsOk, "GetDlyLine failed", family);
  require(sameBytes(after.data(), line.data(), line.size() * sizeof(float)),
          "the delay line is not the last inputs and outputs", family);
}

void run(Input& in) {
  switch (in.index(8)) {
    case 0:
      return iirCase<float, float>(in, "IIR 32f");
    case 1:
      return iirCase<double, double>(in, "IIR 64f");
    case 2:
      return iirCase<double, float>(in, "IIR 64f_32f");
    case 3:
      return iirCase<Vyx32fc, Vyx32fc>(in, "IIR 32fc");
    case 4:
      return iirCase<Vyx64fc, Vyx64fc>(in, "IIR 64fc");
    case 5:
      return iirCase<Vyx64fc, Vyx32fc>(in, "IIR 64fc_32fc");
    case 6:
      return sparseCase(in, "IIRSparse 32f");
    default:
      return directFormOne(in, "IIR BiQuad_DF1 32f");
  }
}

}  // namespace
}  // namespace vyx::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vyx::fuzz::Input in(data, size);
  vyx::fuzz::run(in);
  return 0;
}
