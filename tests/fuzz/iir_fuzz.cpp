// Fuzzed IIR states: arbitrary order, biquad cascades (and the direct form I cascades) of every
// taps and data type, integer data with its scale factor among them, the zero-phase filter and
// the sparse IIR filter. The input chooses the kind, the order or sections, a stable filter,
// the scale factor, where the memory lies, and a stream cut into calls. The outputs are held
// to the recursion in long double (integer outputs to its rounding after scaling, the sparse
// filter to its stated order of operations, bit for bit), and the streaming promises checked:
// chained calls against one call, in place against out of place, the delay line carried into
// a new state (by Init and by SetDlyLine alike), a cleared line starting the stream anew, no
// output changed by a later NaN, and a zero-phase call ending in the steady state whatever line
// started it.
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
  static constexpr auto setLine = vyxsIIRSetDlyLine_32f;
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
  static constexpr auto setLine = vyxsIIRSetDlyLine_64f;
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
  static constexpr auto setLine = vyxsIIRSetDlyLine64f_32f;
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
  static constexpr auto setLine = vyxsIIRSetDlyLine_32fc;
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
  static constexpr auto setLine = vyxsIIRSetDlyLine_64fc;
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
  static constexpr auto setLine = vyxsIIRSetDlyLine64fc_32fc;
  static constexpr bool oneType = false;
};
// The kinds of integer data: outputs scaled by 2^-scaleFactor, rounded and saturated.
template <>
struct Kind<float, Vyx16s> {
  static constexpr auto sizeOrder = vyxsIIRGetStateSize32f_16s;
  static constexpr auto sizeBiquad = vyxsIIRGetStateSize32f_BiQuad_16s;
  static constexpr auto initOrder = vyxsIIRInit32f_16s;
  static constexpr auto initBiquad = vyxsIIRInit32f_BiQuad_16s;
  static constexpr auto filter = vyxsIIR32f_16s_Sfs;
  static constexpr auto filterInPlace = vyxsIIR32f_16s_ISfs;
  static constexpr auto getLine = vyxsIIRGetDlyLine32f_16s;
  static constexpr auto setLine = vyxsIIRSetDlyLine32f_16s;
  static constexpr bool oneType = false;
};
template <>
struct Kind<Vyx32fc, Vyx16sc> {
  static constexpr auto sizeOrder = vyxsIIRGetStateSize32fc_16sc;
  static constexpr auto sizeBiquad = vyxsIIRGetStateSize32fc_BiQuad_16sc;
  static constexpr auto initOrder = vyxsIIRInit32fc_16sc;
  static constexpr auto initBiquad = vyxsIIRInit32fc_BiQuad_16sc;
  static constexpr auto filter = vyxsIIR32fc_16sc_Sfs;
  static constexpr auto filterInPlace = vyxsIIR32fc_16sc_ISfs;
  static constexpr auto getLine = vyxsIIRGetDlyLine32fc_16sc;
  static constexpr auto setLine = vyxsIIRSetDlyLine32fc_16sc;
  static constexpr bool oneType = false;
};
template <>
struct Kind<double, Vyx16s> {
  static constexpr auto sizeOrder = vyxsIIRGetStateSize64f_16s;
  static constexpr auto sizeBiquad = vyxsIIRGetStateSize64f_BiQuad_16s;
  static constexpr auto initOrder = vyxsIIRInit64f_16s;
  static constexpr auto initBiquad = vyxsIIRInit64f_BiQuad_16s;
  static constexpr auto filter = vyxsIIR64f_16s_Sfs;
  static constexpr auto filterInPlace = vyxsIIR64f_16s_ISfs;
  static constexpr auto getLine = vyxsIIRGetDlyLine64f_16s;
  static constexpr auto setLine = vyxsIIRSetDlyLine64f_16s;
  static constexpr bool oneType = false;
};
template <>
struct Kind<Vyx64fc, Vyx16sc> {
  static constexpr auto sizeOrder = vyxsIIRGetStateSize64fc_16sc;
  static constexpr auto sizeBiquad = vyxsIIRGetStateSize64fc_BiQuad_16sc;
  static constexpr auto initOrder = vyxsIIRInit64fc_16sc;
  static constexpr auto initBiquad = vyxsIIRInit64fc_BiQuad_16sc;
  static constexpr auto filter = vyxsIIR64fc_16sc_Sfs;
  static constexpr auto filterInPlace = vyxsIIR64fc_16sc_ISfs;
  static constexpr auto getLine = vyxsIIRGetDlyLine64fc_16sc;
  static constexpr auto setLine = vyxsIIRSetDlyLine64fc_16sc;
  static constexpr bool oneType = false;
};
template <>
struct Kind<double, Vyx32s> {
  static constexpr auto sizeOrder = vyxsIIRGetStateSize64f_32s;
  static constexpr auto sizeBiquad = vyxsIIRGetStateSize64f_BiQuad_32s;
  static constexpr auto initOrder = vyxsIIRInit64f_32s;
  static constexpr auto initBiquad = vyxsIIRInit64f_BiQuad_32s;
  static constexpr auto filter = vyxsIIR64f_32s_Sfs;
  static constexpr auto filterInPlace = vyxsIIR64f_32s_ISfs;
  static constexpr auto getLine = vyxsIIRGetDlyLine64f_32s;
  static constexpr auto setLine = vyxsIIRSetDlyLine64f_32s;
  static constexpr bool oneType = false;
};
template <>
struct Kind<Vyx64fc, Vyx32sc> {
  static constexpr auto sizeOrder = vyxsIIRGetStateSize64fc_32sc;
  static constexpr auto sizeBiquad = vyxsIIRGetStateSize64fc_BiQuad_32sc;
  static constexpr auto initOrder = vyxsIIRInit64fc_32sc;
  static constexpr auto initBiquad = vyxsIIRInit64fc_BiQuad_32sc;
  static constexpr auto filter = vyxsIIR64fc_32sc_Sfs;
  static constexpr auto filterInPlace = vyxsIIR64fc_32sc_ISfs;
  static constexpr auto getLine = vyxsIIRGetDlyLine64fc_32sc;
  static constexpr auto setLine = vyxsIIRSetDlyLine64fc_32sc;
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

// A tap or sample carried into the precision R.
template <class R>
std::complex<R> inPrecision(Value v) {
  return {static_cast<R>(v.real()), static_cast<R>(v.imag())};
}

// The recursion over the whole stream in the precision R, from the taps as rounded in T (a0 a
// power of two, so that normalising is exact).
template <class R>
std::vector<Value> recursion(const std::vector<Value>& b, const std::vector<Value>& a,
                             const std::vector<Value>& x) {
  using C = std::complex<R>;
  const std::size_t n = b.size() - 1;
  constexpr auto in = inPrecision<R>;
  std::vector<C> y(x.size());
  for (std::size_t t = 0; t < x.size(); ++t) {
    C sum = 0;
    for (std::size_t k = 0; k <= n && k <= t; ++k) sum += in(b[k]) * in(x[t - k]);
    for (std::size_t k = 1; k <= n && k <= t; ++k) sum -= in(a[k]) * y[t - k];
    y[t] = sum / in(a[0]);
  }
  return std::vector<Value>(y.begin(), y.end());
}

// The same filter in the form that the headers state for the library's line, the transposed
// direct form II, in the precision R: y = b0 x + d0, then d(k) = (b(k+1) x - a(k+1) y) + d(k+1)
// upward, d(n) = 0, from the taps divided by a0 (a power of two, so exactly).
template <class R>
std::vector<Value> transposed(const std::vector<Value>& b, const std::vector<Value>& a,
                              const std::vector<Value>& x) {
  using C = std::complex<R>;
  const std::size_t n = b.size() - 1;
  constexpr auto in = inPrecision<R>;
  std::vector<C> line(n + 1, C(0));
  std::vector<Value> y(x.size());
  for (std::size_t t = 0; t < x.size(); ++t) {
    const C u = in(x[t]), out = in(b[0] / a[0]) * u + line[0];
    for (std::size_t k = 0; k < n; ++k)
      line[k] = (in(b[k + 1] / a[0]) * u - in(a[k + 1] / a[0]) * out) + line[k + 1];
    y[t] = Value(out.real(), out.imag());
  }
  return y;
}

// A numerator of unit size, as rounded in the taps' type. A direct form II section refuses
// b0 = 0.
template <class Taps>
std::vector<Value> numeratorOf(Noise& source, int n) {
  std::vector<Value> p(n + 1);
  for (Value& v : p) {
    const double re = source.next();
    v = std::is_floating_point_v<Taps> ? Value(re) : Value(re, source.next());
    v = Element<Taps>::value(rounded<Taps>(v));
  }
  if (p[0] == Value(0)) p[0] = 1;
  return p;
}

// A stable denominator of a0 = gain, as rounded in the taps' type: poles in conjugate pairs for
// real taps.
template <class Taps>
std::vector<Value> denominatorOf(Input& in, int n, long double gain) {
  constexpr bool complexTaps = !std::is_floating_point_v<Taps>;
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
}

// A scale factor: mostly a moderate one, now and then one at the ends of its range.
int scaleFactor(Input& in) {
  constexpr int kExtremes[] = {std::numeric_limits<int>::min(), -1000, -127, 126, 127, 128, 200,
                               std::numeric_limits<int>::max()};
  return in.byte() >= 0xF0 ? kExtremes[in.index(8)] : static_cast<int>(in.range(-8, 24));
}

// Whether an integer output lies between the roundings of want - tolerance and want +
// tolerance, each saturated, after scaling by 2^-scaleFactor (single precision taps multiply
// by 0 at scale factor 127).
template <class Part>
bool scaledWithin(long double got, long double want, long double tolerance, int factor,
                  bool singleTaps) {
  const int exponent =
      static_cast<int>(std::clamp<long long>(-static_cast<long long>(factor), -20000, 20000));
  // ldexp goes to an infinity and keeps 0 at 0, where a product with 2^exponent would not.
  if (singleTaps && factor == 127) return got == 0;
  return roundsWithin<Part>(got, std::ldexp(want - tolerance, exponent),
                            std::ldexp(want + tolerance, exponent));
}

// The forms a state takes: arbitrary order, the direct form II biquad cascade, and, for double
// taps on 32-bit integers, the direct form I cascade.
enum class Form { order, biquad, directFormOne };

template <class Taps, class Data>
void iirCase(Input& in, const char* family) {
  using K = Kind<Taps, Data>;
  using Part = typename Element<Data>::Real;
  constexpr bool integer = std::is_integral_v<Part>;
  constexpr bool hasDirectFormOne = std::is_same_v<Taps, double> && std::is_same_v<Data, Vyx32s>;
  const Form form = hasDirectFormOne && in.byte() < 0x60 ? Form::directFormOne
                    : in.flip()                          ? Form::biquad
                                                         : Form::order;
  const bool biquad = form != Form::order;
  const int count = static_cast<int>(in.flip() ? in.range(1, 8) : in.range(1, 20));
  const long double gain = std::ldexp(1.0L, in.index(5) - 2);
  const int factor = integer ? scaleFactor(in) : 0;
  // Integer data of 2^0 to 2^(bits - 1): small values test the rounding, large ones saturation.
  const long double amplitude = integer ? std::ldexp(1.0L, in.index(8 * sizeof(Part))) : 1.0L;
  Noise source(in.word());
  std::vector<Taps> taps;
  std::vector<std::vector<Value>> sectionsB, sectionsA;
  auto numerator = [&](int n) { return numeratorOf<Taps>(source, n); };
  auto denominator = [&](int n) { return denominatorOf<Taps>(in, n, gain); };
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
  const VyxStatus sized = [&] {
    if constexpr (hasDirectFormOne) {
      if (form == Form::directFormOne) return vyxsIIRGetStateSize64f_BiQuad_DF1_32s(count, &bytes);
    }
    return (biquad ? K::sizeBiquad : K::sizeOrder)(count, &bytes);
  }();
  require(sized == vyxStsOk, "the size query refused a valid case", family, count);
  // Now and then a cascade's call of up to 4200 samples: its sections take blocks of 1024 side
  // by side, so that three or four of them meet in a round only from three or four blocks on.
  const bool shortCalls = in.flip();
  const std::vector<int> lengths =
      cuts(in, shortCalls ? 12 : 400, shortCalls || !biquad ? 0 : 4200);
  int total = 0;
  for (int length : lengths) total += length;
  const std::vector<Data> x =
      integer ? integers<Data>(source, total, amplitude) : noise<Data>(source, total);
  Array<Taps> tapArray(taps.size());
  std::copy(taps.begin(), taps.end(), tapArray.data());

  auto build = [&](const void* line, std::unique_ptr<Memory>& memory) {
    memory = memoryFor(in, bytes);
    VyxsIIRState* state = nullptr;
    const VyxStatus status = [&] {
      if constexpr (hasDirectFormOne) {
        if (form == Form::directFormOne)
          return vyxsIIRInit64f_BiQuad_DF1_32s(&state, tapArray.data(), count,
                                               static_cast<const Vyx32s*>(line), memory->data());
      }
      return (biquad ? K::initBiquad : K::initOrder)(
          &state, tapArray.data(), count, static_cast<const Taps*>(line), memory->data());
    }();
    require(status == vyxStsOk, "Init failed", family, status);
    require(memory->intact(), "Init wrote outside its memory", family);
    return state;
  };
  auto run = [&](VyxsIIRState* state, const Data* from, int length, bool inPlace) {
    Array<Data> src(length), dst(length);
    std::copy(from, from + length, src.data());
    VyxStatus status;
    if constexpr (integer) {
      status = inPlace ? K::filterInPlace(src.data(), length, state, factor)
                       : K::filter(src.data(), dst.data(), length, state, factor);
    } else {
      status = inPlace ? K::filterInPlace(src.data(), length, state)
                       : K::filter(src.data(), dst.data(), length, state);
    }
    require(status == vyxStsOk, "a call failed", family, status);
    return inPlace ? std::vector<Data>(src.data(), src.data() + length)
                   : std::vector<Data>(dst.data(), dst.data() + length);
  };
  const bool setCarried = in.flip(), clearLine = in.flip();
  std::unique_ptr<Memory> memWhole, memChained, memInPlace, memCarried, memSet, memNaN;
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
    // The rest of the stream through a new state that starts from this delay line (the direct
    // form I line is handed out rounded to integers, so that it carries the stream on only
    // roughly: it is checked below instead).
    if (c == 0 && lengths.size() > 1 && form != Form::directFormOne) {
      Array<Taps> line(lineLength);
      require(K::getLine(chained, line.data()) == vyxStsOk, "GetDlyLine failed", family);
      VyxsIIRState* next = build(line.data(), memCarried);
      carried = run(next, x.data() + at, total - at, false);
      // The line set in a new state of the same taps instead goes on as the one that Init
      // took, to the bit.
      if (setCarried) {
        VyxsIIRState* set = build(nullptr, memSet);
        require(K::setLine(set, line.data()) == vyxStsOk, "SetDlyLine failed", family);
        const std::vector<Data> rest = run(set, x.data() + at, total - at, false);
        require(sameBytes(rest.data(), carried.data(), rest.size() * sizeof(Data)),
                "a line set differs from the line Init took", family, count);
      }
      carried.insert(carried.begin(), out.begin(), out.end());
    }
  }
  require(memWhole->intact() && memChained->intact() && memInPlace->intact(),
          "a call wrote outside its memory", family);
  // A line cleared by a null pointer: the state then runs the stream as a new one does, whatever
  // its last calls left in it.
  if (clearLine) {
    VyxStatus cleared;
    if constexpr (hasDirectFormOne) {
      cleared = form == Form::directFormOne ? vyxsIIRSetDlyLine64f_DF1_32s(chained, nullptr)
                                            : K::setLine(chained, nullptr);
    } else {
      cleared = K::setLine(chained, nullptr);
    }
    require(cleared == vyxStsOk, "SetDlyLine of a null line failed", family);
    const std::vector<Data> again = run(chained, x.data(), total, false);
    require(sameBytes(again.data(), one.data(), total * sizeof(Data)),
            "after a cleared line the stream differs from a new state's", family, count);
  }
  // The reference: the sections one after the other over the whole stream.
  std::vector<Value> want(total);
  for (int t = 0; t < total; ++t) want[t] = Element<Data>::value(x[t]);
  // The same recursion in the taps' precision measures how badly the filter conditions its
  // roundings (repeated poles near the unit circle amplify them by orders of magnitude): the
  // library, in another form, may be off by some tens of times as much. The direct sum and the
  // transposed line of the library's stated form each measure it, and neither alone is enough:
  // eight poles at -0.9 in single precision had the direct sum 67 epsilon off over 23 samples,
  // the transposed line 640 and the library's groups 33000. The worse of the two counts.
  using Real = typename Element<Taps>::Real;
  std::vector<Value> plain = want, plainTransposed = want;
  std::vector<std::vector<Value>> sectionOutputs;
  for (std::size_t s = 0; s < sectionsB.size(); ++s) {
    want = recursion<long double>(sectionsB[s], sectionsA[s], want);
    plain = recursion<Real>(sectionsB[s], sectionsA[s], plain);
    plainTransposed = transposed<Real>(sectionsB[s], sectionsA[s], plainTransposed);
    sectionOutputs.push_back(want);
  }
  RmsError direct, transposedLine;
  for (int t = 0; t < total; ++t) {
    direct.add(plain[t].real(), want[t].real());
    direct.add(plain[t].imag(), want[t].imag());
    transposedLine.add(plainTransposed[t].real(), want[t].real());
    transposedLine.add(plainTransposed[t].imag(), want[t].imag());
  }
  const RmsError& conditioning =
      transposedLine.relative() > direct.relative() ? transposedLine : direct;
  constexpr double dataEpsilon = integer ? 0 : std::numeric_limits<Part>::epsilon();
  const double allowed = std::max(64.0 * count * std::numeric_limits<Real>::epsilon(),
                                  64.0 * conditioning.relative()) +
                         2.0 * dataEpsilon;
  // Integer outputs: each between the roundings of the reference less and plus the whole
  // error that the relative bound allows (the norm of the reference times the bound).
  auto checkIntegers = [&](const std::vector<Data>& got, const char* what, double slack) {
    long double norm = 0;
    for (const Value& v : want) norm += std::norm(v);
    const long double tolerance = slack * allowed * std::sqrt(norm);
    for (int t = 0; t < total; ++t) {
      const Value v = Element<Data>::value(got[t]);
      if (!scaledWithin<Part>(v.real(), want[t].real(), tolerance, factor,
                              std::is_same_v<Real, float>) ||
          !scaledWithin<Part>(v.imag(), want[t].imag(), tolerance, factor,
                              std::is_same_v<Real, float>)) {
        std::fprintf(stderr,
                     "fuzz: %s %s, %d %s, scale factor %d: output %d is (%.0Lf, %.0Lf), want "
                     "(%.3Lf, %.3Lf) before scaling, within %.3Lg\n",
                     family, what, count, biquad ? "sections" : "order", factor, t, v.real(),
                     v.imag(), want[t].real(), want[t].imag(), tolerance);
        std::abort();
      }
    }
  };
  auto check = [&](const std::vector<Data>& got, const char* what, double slack = 1) {
    if constexpr (integer) return checkIntegers(got, what, slack);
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
  if (largest < 1e6L * amplitude && conditioned) {
    check(one, "one call");
    check(pieces, "chained calls");
    // A delay line handed out and taken in is the state in the taps' precision, which an
    // ill-conditioned filter amplifies as it does the roundings of its recursion: an order-8
    // single-precision filter of repeated poles near 0.9 carried its line with 0.5 % error.
    if (!carried.empty()) check(carried, "a carried delay line", 16);
    if constexpr (hasDirectFormOne) {
      // Per section the input before the last, the last input, the output before the last
      // and the last output, each rounded to an integer and saturated.
      if (form == Form::directFormOne) {
        Array<Vyx32s> line(4 * count);
        require(vyxsIIRGetDlyLine64f_DF1_32s(chained, line.data()) == vyxStsOk, "GetDlyLine failed",
                family);
        for (int s = 0; s < count; ++s) {
          const std::vector<Value>& input = s == 0 ? std::vector<Value>() : sectionOutputs[s - 1];
          for (int k = 0; k < 4; ++k) {
            const int t = total - 2 + k % 2;
            if (t < 0) continue;
            const std::vector<Value>& signal = k < 2 ? input : sectionOutputs[s];
            const long double value = k < 2 && s == 0 ? x[t] : signal[t].real();
            long double norm = 0;
            for (const Value& v : signal) norm += std::norm(v);
            require(
                scaledWithin<Vyx32s>(line[4 * s + k], value, allowed * std::sqrt(norm), 0, false),
                "the direct form I line is not the last inputs and outputs", family, 4 * s + k);
          }
        }
      }
    }
  }
  if (K::oneType && !biquad && count <= 8) {
    require(sameBytes(one.data(), pieces.data(), total * sizeof(Data)),
            "chained calls differ from one call", family, count);
  }
  // The multi-channel forms (32f: the biquad cascades; 32s: every kind of double taps): each
  // channel, through a state of its own, gives the bits of one call through its own state.
  constexpr bool channels32f = std::is_same_v<Taps, float> && std::is_same_v<Data, float>;
  constexpr bool channels32s = std::is_same_v<Taps, double> && std::is_same_v<Data, Vyx32s>;
  if constexpr (channels32f || channels32s) {
    if (!channels32f || biquad) {
      const int channels = 1 + in.index(3);
      const bool inPlaceChannels = in.flip();
      std::vector<std::unique_ptr<Memory>> memories(channels);
      std::vector<std::unique_ptr<Array<Data>>> sources, targets;
      std::vector<VyxsIIRState*> states;
      std::vector<const Data*> from;
      std::vector<Data*> to;
      for (int c = 0; c < channels; ++c) {
        states.push_back(build(nullptr, memories[c]));
        sources.push_back(std::make_unique<Array<Data>>(total));
        targets.push_back(std::make_unique<Array<Data>>(total));
        std::copy(x.begin(), x.end(), sources[c]->data());
        from.push_back(sources[c]->data());
        to.push_back(inPlaceChannels ? sources[c]->data() : targets[c]->data());
      }
      VyxStatus status;
      if constexpr (channels32f) {
        status = inPlaceChannels
                     ? vyxsIIR_32f_IP(to.data(), total, channels, states.data())
                     : vyxsIIR_32f_P(from.data(), to.data(), total, channels, states.data());
      } else {
        const std::vector<int> factors(channels, factor);
        status = inPlaceChannels ? vyxsIIR64f_32s_IPSfs(to.data(), total, channels, states.data(),
                                                        factors.data())
                                 : vyxsIIR64f_32s_PSfs(from.data(), to.data(), total, channels,
                                                       states.data(), factors.data());
      }
      require(status == vyxStsOk, "a multi-channel call failed", family, status);
      for (int c = 0; c < channels; ++c) {
        require(memories[c]->intact(), "a multi-channel call wrote outside its memory", family);
        require(sameBytes(to[c], one.data(), total * sizeof(Data)),
                "a channel differs from a call of its own", family, c);
      }
    }
  }
  // A NaN changes no output before its own.
  if constexpr (!integer) {
    const int spoiled = in.index(total);
    std::vector<Data> withNaN = x;
    withNaN[spoiled] = Element<Data>::make(std::numeric_limits<double>::quiet_NaN(), 0.0);
    VyxsIIRState* fresh = build(nullptr, memNaN);
    const std::vector<Data> out = run(fresh, withNaN.data(), total, false);
    require(sameBytes(out.data(), one.data(), spoiled * sizeof(Data)),
            "a NaN changed an earlier output", family, spoiled);
  }
}
// ---- Zero-phase ----

template <class Taps, class Data>
struct ZeroPhase;
template <>
struct ZeroPhase<float, float> {
  static constexpr auto size = vyxsIIRIIRGetStateSize_32f;
  static constexpr auto init = vyxsIIRIIRInit_32f;
  static constexpr auto filter = vyxsIIRIIR_32f;
  static constexpr auto filterInPlace = vyxsIIRIIR_32f_I;
  static constexpr auto getLine = vyxsIIRIIRGetDlyLine_32f;
  static constexpr auto setLine = vyxsIIRIIRSetDlyLine_32f;
};
template <>
struct ZeroPhase<double, double> {
  static constexpr auto size = vyxsIIRIIRGetStateSize_64f;
  static constexpr auto init = vyxsIIRIIRInit_64f;
  static constexpr auto filter = vyxsIIRIIR_64f;
  static constexpr auto filterInPlace = vyxsIIRIIR_64f_I;
  static constexpr auto getLine = vyxsIIRIIRGetDlyLine_64f;
  static constexpr auto setLine = vyxsIIRIIRSetDlyLine_64f;
};
template <>
struct ZeroPhase<double, float> {
  static constexpr auto size = vyxsIIRIIRGetStateSize64f_32f;
  static constexpr auto init = vyxsIIRIIRInit64f_32f;
  static constexpr auto filter = vyxsIIRIIR64f_32f;
  static constexpr auto filterInPlace = vyxsIIRIIR64f_32f_I;
  static constexpr auto getLine = vyxsIIRIIRGetDlyLine64f_32f;
  static constexpr auto setLine = vyxsIIRIIRSetDlyLine64f_32f;
};

// One pass of the transposed direct form II from the delay line z, in the precision R, over
// taps b, a normalised by a0.
template <class R>
std::vector<R> transposedPass(const std::vector<R>& b, const std::vector<R>& a,
                              const std::vector<R>& x, std::vector<R> z) {
  const std::size_t n = b.size() - 1;
  std::vector<R> y(x.size());
  for (std::size_t t = 0; t < x.size(); ++t) {
    y[t] = b[0] * x[t] + z[0];
    for (std::size_t k = 0; k + 1 < n; ++k) z[k] = z[k + 1] + b[k + 1] * x[t] - a[k + 1] * y[t];
    z[n - 1] = b[n] * x[t] - a[n] * y[t];
  }
  return y;
}

// The zero-phase filter in the precision R: the signal extended at both ends by an odd
// reflection of 3 n samples, the forward pass from the line `start` (or the steady state) times
// the first extended value, the backward pass from the steady state times its first value.
// The extension and the forward pass are rounded to the data type D, in which the filter keeps
// them. The steady state for a unit input: y = sum b / sum a, z(k) = sum over m > k of
// b(m) - a(m) y, unless `given` holds another.
template <class R, class D>
std::vector<long double> zeroPhaseOf(const std::vector<Value>& taps, const std::vector<R>& x,
                                     const std::vector<R>* start,
                                     const std::vector<R>* given = nullptr) {
  const auto inData = [](R v) { return static_cast<R>(static_cast<D>(v)); };
  const std::size_t n = taps.size() / 2 - 1, m = 3 * n, length = x.size();
  const R reciprocal = 1 / static_cast<R>(taps[n + 1].real());
  std::vector<R> b(n + 1), a(n + 1);
  for (std::size_t k = 0; k <= n; ++k) {
    b[k] = reciprocal * static_cast<R>(taps[k].real());
    a[k] = reciprocal * static_cast<R>(taps[n + 1 + k].real());
  }
  R sumB = 0, sumA = 0;
  for (std::size_t k = 0; k <= n; ++k) sumB += b[k], sumA += a[k];
  const R level = sumA == 0 ? 0 : sumB / sumA;
  std::vector<R> steady(n, 0);
  for (std::size_t k = n; k-- > 0;)
    steady[k] = (k + 1 < n ? steady[k + 1] : 0) + b[k + 1] - a[k + 1] * level;
  if (given) steady = *given;
  std::vector<R> extended;
  for (std::size_t i = m; i >= 1; --i) extended.push_back(inData(2 * x[0] - x[i]));
  extended.insert(extended.end(), x.begin(), x.end());
  for (std::size_t i = 1; i <= m; ++i)
    extended.push_back(inData(2 * x[length - 1] - x[length - 1 - i]));
  auto scaled = [&](const std::vector<R>& line, R by) {
    std::vector<R> z(n);
    for (std::size_t k = 0; k < n; ++k) z[k] = line[k] * by;
    return z;
  };
  std::vector<R> forward =
      transposedPass(b, a, extended, scaled(start ? *start : steady, extended[0]));
  std::reverse(forward.begin(), forward.end());
  for (R& v : forward) v = inData(v);
  std::vector<R> backward = transposedPass(b, a, forward, scaled(steady, forward[0]));
  std::reverse(backward.begin(), backward.end());
  return std::vector<long double>(backward.begin() + m, backward.begin() + m + length);
}

template <class Taps, class Data>
void zeroPhase(Input& in, const char* family) {
  using K = ZeroPhase<Taps, Data>;
  const int order = static_cast<int>(in.flip() ? in.range(1, 4) : in.range(1, 12));
  const long double gain = std::ldexp(1.0L, in.index(5) - 2);
  Noise source(in.word());
  const std::vector<Value> numerator = numeratorOf<Taps>(source, order),
                           denominator = denominatorOf<Taps>(in, order, gain);
  std::vector<Value> design = numerator;
  design.insert(design.end(), denominator.begin(), denominator.end());
  Array<Taps> taps(design.size());
  for (std::size_t i = 0; i < design.size(); ++i) taps[i] = static_cast<Taps>(design[i].real());
  int bytes = -1;
  require(K::size(order, &bytes) == vyxStsOk, "the size query refused a valid case", family, order);
  // The caller's line at Init now and then; it starts the first call's forward pass only.
  const bool given = in.flip();
  std::vector<Taps> start(order);
  for (Taps& v : start) v = static_cast<Taps>(source.next());
  Array<Taps> startArray(order);
  std::copy(start.begin(), start.end(), startArray.data());
  auto build = [&](const Taps* line, std::unique_ptr<Memory>& memory) {
    memory = memoryFor(in, bytes);
    VyxsIIRState* state = nullptr;
    const VyxStatus status = K::init(&state, taps.data(), order, line, memory->data());
    require(status == vyxStsOk, "Init failed", family, status);
    require(memory->intact(), "Init wrote outside its memory", family);
    return state;
  };
  std::unique_ptr<Memory> memory, memoryInPlace;
  VyxsIIRState* state = build(given ? startArray.data() : nullptr, memory);
  VyxsIIRState* inPlace = build(nullptr, memoryInPlace);
  Array<Taps> steady(order), line(order);
  require(K::getLine(inPlace, steady.data()) == vyxStsOk, "GetDlyLine failed", family);
  // Too short a signal is refused, with nothing written.
  const int minimum = 3 * order + 1;
  {
    const int length = static_cast<int>(in.range(1, minimum - 1));
    Array<Data> src(length), dst(length);
    std::fill(dst.data(), dst.data() + length, Data(7));
    require(K::filter(src.data(), dst.data(), length, state) == vyxStsTooFewSamplesIIRIIR,
            "a short signal was not refused", family, length);
    for (int i = 0; i < length; ++i) require(dst[i] == Data(7), "a refused call wrote", family, i);
  }
  const int longest = in.flip() ? 64 : in.flip() ? 600 : 5000;
  for (int call = 0; call < 2; ++call) {
    const int length = static_cast<int>(in.range(minimum, minimum + longest));
    const std::vector<Data> x = noise<Data>(source, length);
    Array<Data> src(length), dst(length), both(length);
    std::copy(x.begin(), x.end(), src.data());
    std::copy(x.begin(), x.end(), both.data());
    require(K::filter(src.data(), dst.data(), length, state) == vyxStsOk, "a call failed", family,
            length);
    require(K::filterInPlace(both.data(), length, inPlace) == vyxStsOk, "a call failed", family,
            length);
    require(memory->intact() && memoryInPlace->intact(), "a call wrote outside its memory", family);
    // The caller's line starts the first pass of the first call; the state in place started
    // from the steady state.
    const bool fromLine = given && call == 0;
    if (!fromLine) {
      require(sameBytes(dst.data(), both.data(), length * sizeof(Data)),
              "in place differs from out of place", family, length);
    }
    require(K::getLine(state, line.data()) == vyxStsOk, "GetDlyLine failed", family);
    require(sameBytes(line.data(), steady.data(), order * sizeof(Taps)),
            "a call left another line than the steady state", family, call);
    using Real = Taps;
    std::vector<long double> wide(x.begin(), x.end());
    std::vector<Real> narrow(x.begin(), x.end());
    std::vector<long double> wideStart(start.begin(), start.end());
    std::vector<Real> narrowStart(start.begin(), start.end());
    const std::vector<long double> want =
        zeroPhaseOf<long double, Data>(design, wide, fromLine ? &wideStart : nullptr);
    const std::vector<Real> narrowSteady(steady.data(), steady.data() + order);
    const std::vector<long double> plain =
        zeroPhaseOf<Real, Data>(design, narrow, fromLine ? &narrowStart : nullptr);
    const std::vector<long double> plainFromLibrary =
        zeroPhaseOf<Real, Data>(design, narrow, fromLine ? &narrowStart : nullptr, &narrowSteady);
    RmsError conditioning, conditioningFromLibrary, error;
    long double largest = 0;
    for (int t = 0; t < length; ++t) {
      conditioning.add(plain[t], want[t]);
      conditioningFromLibrary.add(plainFromLibrary[t], want[t]);
      error.add(dst[t], want[t]);
      largest = std::max(largest, std::fabs(want[t]));
    }
    // As for the ordinary filters: judged where the plain form is well conditioned, within
    // some tens of times its error (the steady state is found in another way here). One plain
    // run can be lucky, for the passes of a filter with clustered poles amplify their roundings
    // by chance: steady states an ulp apart (the library's own is as close to the true one as
    // the model's), with the passes fused or not, put the plain error anywhere between 1 and
    // 70 epsilon. An order-3 filter with poles at -0.9 and twice near -0.68 had the model
    // within 2.5 epsilon, the same model from the library's steady state 52, and the library
    // 205. So the bound takes the worse of the two plain runs.
    const bool conditioned =
        conditioning.relative() < 16.0 * order * std::numeric_limits<Real>::epsilon();
    const double allowed =
        std::max({64.0 * order * std::numeric_limits<Real>::epsilon(),
                  64.0 * conditioning.relative(), 64.0 * conditioningFromLibrary.relative()}) +
        2.0 * std::numeric_limits<Data>::epsilon();
    // The second run is only as good as the library's steady state, which it takes: a steady
    // state that leaves the plain model far beyond what valid roundings do (some hundreds of
    // epsilon at order 3) is a fault, not a wider bound.
    const double steadyLimit = 1024.0 * order * std::numeric_limits<Real>::epsilon();
    if (largest < 1e6L && conditioned && !(conditioningFromLibrary.relative() <= steadyLimit)) {
      std::fprintf(stderr, "fuzz: %s order %d: the steady state leaves the plain model %.3g off\n",
                   family, order, conditioningFromLibrary.relative());
      std::abort();
    }
    if (largest < 1e6L && conditioned && !(error.relative() <= allowed)) {
      std::fprintf(stderr, "fuzz: %s order %d, %d samples%s: relative RMS error %.3g, bound %.3g\n",
                   family, order, length, fromLine ? " from a given line" : "", error.relative(),
                   allowed);
      std::abort();
    }
  }
  // A null line restores the steady state.
  require(K::setLine(state, startArray.data()) == vyxStsOk &&
              K::setLine(state, nullptr) == vyxStsOk && K::getLine(state, line.data()) == vyxStsOk,
          "SetDlyLine failed", family);
  require(sameBytes(line.data(), steady.data(), order * sizeof(Taps)),
          "a null line did not restore the steady state", family);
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

}  // namespace

void run(Input& in) {
  switch (in.index(18)) {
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
    case 7:
      return directFormOne(in, "IIR BiQuad_DF1 32f");
    case 8:
      return iirCase<float, Vyx16s>(in, "IIR 32f_16s");
    case 9:
      return iirCase<Vyx32fc, Vyx16sc>(in, "IIR 32fc_16sc");
    case 10:
      return iirCase<double, Vyx16s>(in, "IIR 64f_16s");
    case 11:
      return iirCase<Vyx64fc, Vyx16sc>(in, "IIR 64fc_16sc");
    case 12:
    case 13:
      return iirCase<double, Vyx32s>(in, "IIR 64f_32s");
    case 14:
      return iirCase<Vyx64fc, Vyx32sc>(in, "IIR 64fc_32sc");
    case 15:
      return zeroPhase<float, float>(in, "IIRIIR 32f");
    case 16:
      return zeroPhase<double, double>(in, "IIRIIR 64f");
    default:
      return zeroPhase<double, float>(in, "IIRIIR 64f_32f");
  }
}

}  // namespace vyx::fuzz
