// Cascades one sample at a time and in blocks. The cascades of double precision taps on 32-bit
// data, in direct form II and I: their steps bit for bit where the samples go through the
// sections one at a time (calls no longer than 4 times the sections, and filters whose
// look-ahead tables Init refused), the two passes from a block longer than that, and the
// recursion in long double at awkward call lengths, in place, and from a line moved to another
// state. The direct form II cascades of real taps: their one-sample steps bit for bit.
#include <algorithm>
#include <cmath>

#include "iir/iir_support.h"
#include "iir/state.h"
#include "support/compare.h"

namespace vyx::test {
namespace {

// The cascade one sample at a time, as its steps state it. Direct form II keeps d0, d1 per
// section and runs every sample through the sections in turn,
//   y = b0 u + d0;  d0 = b1 u + ((-a1) y + d1);  d1 = b2 u + (-a2) y.
// Direct form I keeps x(t-2), x(t-1), y(t-2), y(t-1); every call first derives the line of each
// section from them,
//   d0 = (b1 x(t-1) + b2 x(t-2)) - (a1 y(t-1) + a2 y(t-2)),  d1 = b2 x(t-1) - a2 y(t-1),
// and its steps are y = b0 u + d0;  d0 = (b1 u - a1 y) + d1;  d1 = b2 u - a2 y.
// The last section's y is scaled by 2^-scaleFactor, limited and rounded to nearest.
struct StepModel {
  Shape shape;
  std::vector<double> taps;  // b0 b1 b2 a1 a2 per section, divided by a0 as Init divides them
  std::vector<double> line;  // the delay line of the form: 2 or 4 per section

  StepModel(Shape form, const std::vector<Vyx64f>& given, const std::vector<double>& start)
      : shape(form), line(start) {
    for (std::size_t s = 0; s < given.size() / 6; ++s) {
      const double* c = &given[6 * s];
      const double r = 1 / c[3];
      for (int k : {0, 1, 2, 4, 5}) taps.push_back(r * c[k]);
    }
  }

  void call(const Vyx32s* x, Vyx32s* y, int len, int scaleFactor) {
    const bool kept = shape == Shape::directForm1;
    const std::size_t sections = taps.size() / 5;
    std::vector<double> derived(2 * sections);
    for (std::size_t s = 0; kept && s < sections; ++s) {
      const double* c = &taps[5 * s];
      const double* h = &line[4 * s];
      const double forward = c[1] * h[1] + c[2] * h[0];
      const double back = c[3] * h[3] + c[4] * h[2];
      derived[2 * s] = forward - back;
      derived[2 * s + 1] = c[2] * h[1] - c[4] * h[3];
    }
    double* d = kept ? derived.data() : line.data();
    for (int t = 0; t < len; ++t) {
      double u = x[t];
      for (std::size_t s = 0; s < sections; ++s) {
        const double* c = &taps[5 * s];
        const double out = u * c[0] + d[2 * s];
        if (kept) {
          d[2 * s] = (u * c[1] - out * c[3]) + d[2 * s + 1];
          d[2 * s + 1] = u * c[2] - out * c[4];
          double* h = &line[4 * s];
          h[0] = h[1];
          h[1] = u;
          h[2] = h[3];
          h[3] = out;
        } else {
          d[2 * s] = c[1] * u + ((-c[3]) * out + d[2 * s + 1]);
          d[2 * s + 1] = c[2] * u + (-c[4]) * out;
        }
        u = out;
      }
      double v = std::ldexp(u, -scaleFactor);
      if (!(v <= 2147483647.0)) v = 2147483647.0;
      if (v < -2147483648.0) v = -2147483648.0;
      y[t] = static_cast<Vyx32s>(std::nearbyint(v));
    }
  }
};

int lineValues(Shape shape) { return shape == Shape::directForm1 ? 4 : 2; }

// A random delay line: integers for direct form I, whose line the caller gives as integers.
std::vector<double> randomLine(Shape shape, int sections, int range, std::mt19937& rng) {
  std::vector<double> line(static_cast<std::size_t>(lineValues(shape) * sections));
  for (double& v : line)
    v = shape == Shape::directForm1 ? std::uniform_int_distribution<Vyx32s>(-range, range)(rng)
                                    : std::uniform_real_distribution<double>(-range, range)(rng);
  return line;
}

std::vector<Vyx32s> asIntegers(const std::vector<double>& line) {
  std::vector<Vyx32s> integers;
  for (double v : line)
    integers.push_back(
        static_cast<Vyx32s>(std::clamp(std::nearbyint(v), -2147483648.0, 2147483647.0)));
  return integers;
}

VyxsIIRState* makeState(StateBuffer& memory, Shape shape, const std::vector<Vyx64f>& taps,
                        const std::vector<double>* line) {
  const int sections = static_cast<int>(taps.size() / 6);
  const bool kept = shape == Shape::directForm1;
  int bytes = 0;
  EXPECT_EQ(kept ? vyxsIIRGetStateSize64f_BiQuad_DF1_32s(sections, &bytes)
                 : vyxsIIRGetStateSize64f_BiQuad_32s(sections, &bytes),
            vyxStsOk);
  VyxsIIRState* state = nullptr;
  Vyx8u* buffer = memory.make(bytes);
  if (kept) {
    const std::vector<Vyx32s> given = line ? asIntegers(*line) : std::vector<Vyx32s>{};
    EXPECT_EQ(vyxsIIRInit64f_BiQuad_DF1_32s(&state, taps.data(), sections,
                                            line ? given.data() : nullptr, buffer),
              vyxStsOk);
  } else {
    EXPECT_EQ(vyxsIIRInit64f_BiQuad_32s(&state, taps.data(), sections,
                                        line ? line->data() : nullptr, buffer),
              vyxStsOk);
  }
  return state;
}

// The delay line as the caller reads it.
std::vector<double> lineOf(VyxsIIRState* state, Shape shape, int sections) {
  const std::size_t values = static_cast<std::size_t>(lineValues(shape) * sections);
  if (shape == Shape::directForm1) {
    std::vector<Vyx32s> got(values);
    EXPECT_EQ(vyxsIIRGetDlyLine64f_DF1_32s(state, got.data()), vyxStsOk);
    return {got.begin(), got.end()};
  }
  std::vector<double> got(values);
  EXPECT_EQ(vyxsIIRGetDlyLine64f_32s(state, got.data()), vyxStsOk);
  return got;
}

// One call through the state, in place when asked, over fenced arrays.
std::vector<Vyx32s> filterCall(VyxsIIRState* state, const Vyx32s* x, int len, bool inPlace,
                               int scaleFactor) {
  Fenced<Vyx32s> src(static_cast<std::size_t>(len)), dst(static_cast<std::size_t>(len));
  std::copy_n(x, len, src.data());
  if (inPlace)
    EXPECT_EQ(vyxsIIR64f_32s_ISfs(src.data(), len, state, scaleFactor), vyxStsOk);
  else
    EXPECT_EQ(vyxsIIR64f_32s_Sfs(src.data(), dst.data(), len, state, scaleFactor), vyxStsOk);
  const Vyx32s* out = inPlace ? src.data() : dst.data();
  return {out, out + len};
}

// The line the caller reads after the model's calls: direct form II's doubles as they stand,
// direct form I's kept values rounded.
void expectModelLine(VyxsIIRState* state, const StepModel& model) {
  const int sections = static_cast<int>(model.taps.size() / 5);
  const std::vector<double> got = lineOf(state, model.shape, sections);
  std::vector<double> want = model.line;
  if (model.shape == Shape::directForm1) {
    const std::vector<Vyx32s> rounded = asIntegers(model.line);
    want.assign(rounded.begin(), rounded.end());
  }
  for (std::size_t k = 0; k < got.size(); ++k) ASSERT_EQ(got[k], want[k]) << "line value " << k;
}

// Sections of poles well inside the unit circle, zeros at -1 and unit gain at 1, so that long
// cascades neither blow up nor die out; a0 is 2.
std::vector<Vyx64f> gentleSections(int sections, std::mt19937& rng) {
  std::uniform_real_distribution<long double> radius(0.1L, 0.4L), angle(0.0L, 3.14159L);
  std::vector<Vyx64f> taps;
  for (int s = 0; s < sections; ++s) {
    const long double r = radius(rng);
    const Wide pole = std::polar(r, angle(rng));
    const std::vector<Wide> a = polynomialOf({pole, std::conj(pole)});
    const long double gain = (a[0] + a[1] + a[2]).real() / 4;
    for (long double b : {1.0L, 2.0L, 1.0L}) taps.push_back(static_cast<double>(2 * gain * b));
    for (const Wide& c : a) taps.push_back(static_cast<double>(2 * c.real()));
  }
  return taps;
}

constexpr Shape kIntegerCascades[] = {Shape::biquad, Shape::directForm1};

const char* nameOf(Shape shape) {
  return shape == Shape::directForm1 ? "direct form I" : "direct form II";
}

// Calls no longer than 4 times the sections, also beyond 256 samples, and every call of a
// filter whose tables Init refused, give the steps' bits, and leave the model's line.
TEST(IIRCascadeIntegers, OneSampleStepsBitForBit) {
  for (Shape shape : kIntegerCascades) {
    SCOPED_TRACE(nameOf(shape));
    std::mt19937 rng(31);
    std::vector<std::vector<Vyx64f>> cascades;
    for (int sections : {1, 3})
      cascades.push_back(randomTaps<Vyx64f>(Shape::directForm1, sections, rng));
    cascades.push_back(gentleSections(70, rng));
    // Narrow sections, of poles at radius r and angle w: some of them Init refuses.
    for (long double r : {0.9L, 0.999L, 0.99999L})
      for (long double w : {1e-1L, 1e-3L}) {
        const std::vector<Wide> a = polynomialOf({std::polar(r, w), std::polar(r, -w)});
        cascades.push_back({0.25, 0.5, 0.25, 1, static_cast<double>(a[1].real()),
                            static_cast<double>(a[2].real())});
      }
    int refused = 0, served = 0;
    for (const std::vector<Vyx64f>& taps : cascades) {
      const int sections = static_cast<int>(taps.size() / 6);
      SCOPED_TRACE(::testing::Message() << sections << " sections, a1 " << taps[4]);
      const std::vector<double> line = randomLine(shape, sections, 1000, rng);
      StateBuffer memory;
      VyxsIIRState* state = makeState(memory, shape, taps, &line);
      const bool blocks = state->lookAhead != nullptr;
      (blocks ? served : refused) += 1;
      StepModel model(shape, taps, line);
      std::vector<Vyx32s> x(3000);
      for (Vyx32s& v : x) v = std::uniform_int_distribution<Vyx32s>(-1 << 20, 1 << 20)(rng);
      const int scaleFactor = 2;
      for (int done = 0, call = 0; done < static_cast<int>(x.size()); ++call) {
        const int longest = blocks ? 4 * sections : 1500;
        const int len = std::min(static_cast<int>(x.size()) - done,
                                 std::uniform_int_distribution<int>(1, longest)(rng));
        std::vector<Vyx32s> want(static_cast<std::size_t>(len));
        model.call(x.data() + done, want.data(), len, scaleFactor);
        ASSERT_EQ(filterCall(state, x.data() + done, len, call % 2 == 1, scaleFactor), want)
            << "call of " << len << " at " << done;
        done += len;
      }
      expectModelLine(state, model);
    }
    EXPECT_GT(refused, 0);
    EXPECT_GT(served, 0);
  }
}

// A block longer than 4 times the sections takes the two passes, also where that is more than
// 256 samples: its line is not the one the one-sample steps leave, which sum in another order.
// (Direct form I rounds its kept values for the caller, which hides the difference.)
TEST(IIRCascadeIntegers, BlocksBeyondFourTimesTheSections) {
  std::mt19937 rng(43);
  for (int sections : {1, 70}) {
    SCOPED_TRACE(::testing::Message() << sections << " sections");
    const std::vector<Vyx64f> taps = gentleSections(sections, rng);
    const std::vector<double> line = randomLine(Shape::biquad, sections, 1000, rng);
    std::vector<Vyx32s> x(static_cast<std::size_t>(4 * sections + 1));
    for (Vyx32s& v : x) v = std::uniform_int_distribution<Vyx32s>(-1 << 20, 1 << 20)(rng);
    for (const int len : {4 * sections, 4 * sections + 1}) {
      StateBuffer memory;
      VyxsIIRState* state = makeState(memory, Shape::biquad, taps, &line);
      ASSERT_NE(state->lookAhead, nullptr);
      StepModel model(Shape::biquad, taps, line);
      std::vector<Vyx32s> want(static_cast<std::size_t>(len));
      model.call(x.data(), want.data(), len, 0);
      filterCall(state, x.data(), len, false, 0);
      const std::vector<double> got = lineOf(state, Shape::biquad, sections);
      EXPECT_EQ(got == model.line, len == 4 * sections) << "call of " << len;
    }
  }
}

// The outputs against the recursion in long double from the same line, rounded to nearest:
// within one unit and a relative bound.
void expectRecursion(const std::vector<Vyx32s>& got, ReferenceFilter& reference, const Vyx32s* x) {
  std::vector<Wide> wide(x, x + got.size());
  const std::vector<Wide> want = reference.run(wide);
  long double peak = 1;
  for (const Wide& v : want) peak = std::max(peak, std::abs(v.real()));
  for (std::size_t t = 0; t < got.size(); ++t) {
    const long double rounded =
        std::clamp(std::nearbyint(want[t].real()), -2147483648.0L, 2147483647.0L);
    ASSERT_LE(std::abs(got[t] - rounded), 1 + 1e-9L * peak) << "sample " << t;
  }
}

// Calls on both sides of 4 times the sections and of the 1024 samples of a block, some in place;
// then the line read from the state and set in a second one, which continues as the recursion
// from that line.
TEST(IIRCascadeIntegers, FollowTheRecursionAtAwkwardLengths) {
  for (Shape shape : kIntegerCascades) {
    SCOPED_TRACE(nameOf(shape));
    std::mt19937 rng(37);
    for (int sections : {1, 2, 13, 70}) {
      SCOPED_TRACE(::testing::Message() << sections << " sections");
      const std::vector<Vyx64f> taps = sections < 70
                                           ? randomTaps<Vyx64f>(Shape::directForm1, sections, rng)
                                           : gentleSections(sections, rng);
      const std::vector<double> line = randomLine(shape, sections, 10000, rng);
      StateBuffer memory;
      VyxsIIRState* state = makeState(memory, shape, taps, &line);
      ASSERT_NE(state->lookAhead, nullptr);
      ReferenceFilter reference{shape, sections, {}, {}};
      for (Vyx64f t : taps) reference.taps.push_back(t);
      for (double v : line) reference.line.push_back(static_cast<long double>(v));
      const int shortest = 4 * sections;
      std::vector<int> calls = {shortest,     shortest + 1,           1023, 1024, 1025, 2049, 3,
                                shortest + 2, 2 * 1024 + shortest + 1};
      std::vector<Vyx32s> x;
      for (std::size_t c = 0; c < calls.size(); ++c) {
        const std::size_t start = x.size();
        for (int t = 0; t < calls[c]; ++t)
          x.push_back(std::uniform_int_distribution<Vyx32s>(-10000, 10000)(rng));
        expectRecursion(filterCall(state, x.data() + start, calls[c], c % 2 == 1, 0), reference,
                        x.data() + start);
      }
      const std::vector<double> carried = lineOf(state, shape, sections);
      StateBuffer otherMemory;
      VyxsIIRState* other = makeState(otherMemory, shape, taps, nullptr);
      if (shape == Shape::directForm1) {
        const std::vector<Vyx32s> given = asIntegers(carried);
        ASSERT_EQ(vyxsIIRSetDlyLine64f_DF1_32s(other, given.data()), vyxStsOk);
      } else {
        ASSERT_EQ(vyxsIIRSetDlyLine64f_32s(other, carried.data()), vyxStsOk);
      }
      ReferenceFilter fromCarried{shape, sections, reference.taps, {}};
      for (double v : carried) fromCarried.line.push_back(static_cast<long double>(v));
      const std::vector<Vyx32s> more(1500, 7777);
      expectRecursion(filterCall(other, more.data(), 1500, true, 0), fromCarried, more.data());
    }
  }
}

}  // namespace
}  // namespace vyx::test

namespace vyx::test {
namespace {

// Calls no longer than 4 times the sections run every sample through the sections in turn,
// y = b0 u + d0; d0 = (b1 u + d1) - a1 y; d1 = b2 u - a2 y, a vector of sections at a time in
// lanes: the bits of one section after another, across more sections than a vector holds.
// Single precision rounds every product; double precision fuses each addition and subtraction
// with the product before it, b2 u rounded first.
template <class Tap>
void expectOneSampleCascade(VyxStatus (*size)(int, int*),
                            VyxStatus (*init)(VyxsIIRState**, const Tap*, int, const Tap*, Vyx8u*),
                            VyxStatus (*run)(const Tap*, Tap*, int, VyxsIIRState*)) {
  std::mt19937 rng(41);
  for (int sections : {1, 3, 9, 17}) {
    SCOPED_TRACE(sections);
    const std::vector<Tap> taps = randomTaps<Tap>(Shape::biquad, sections, rng);
    std::vector<Tap> line(static_cast<std::size_t>(2 * sections));
    for (Tap& v : line) v = std::uniform_real_distribution<Tap>(-1, 1)(rng);
    int bytes = 0;
    ASSERT_EQ(size(sections, &bytes), vyxStsOk);
    StateBuffer memory;
    VyxsIIRState* state = nullptr;
    ASSERT_EQ(init(&state, taps.data(), sections, line.data(), memory.make(bytes)), vyxStsOk);
    std::vector<Tap> x(500), y(500);
    for (Tap& v : x) v = std::uniform_real_distribution<Tap>(-1, 1)(rng);
    for (int done = 0; done < 500;) {
      const int len =
          std::min(500 - done, std::uniform_int_distribution<int>(1, 4 * sections)(rng));
      ASSERT_EQ(run(x.data() + done, y.data() + done, len, state), vyxStsOk);
      done += len;
    }
    std::vector<Tap> want = x;
    for (int s = 0; s < sections; ++s) {
      const Tap* c = &taps[6 * s];
      const Tap r = Tap{1} / c[3];
      const Tap b0 = r * c[0], b1 = r * c[1], b2 = r * c[2], a1 = r * c[4], a2 = r * c[5];
      Tap d0 = line[2 * s], d1 = line[2 * s + 1];
      for (Tap& u : want) {
        if constexpr (std::is_same_v<Tap, Vyx64f>) {
          const Tap out = std::fma(u, b0, d0);
          d0 = std::fma(-out, a1, std::fma(u, b1, d1));
          d1 = std::fma(-out, a2, product(u, b2));
          u = out;
        } else {
          const Tap out = sum(product(u, b0), d0);
          d0 = difference(sum(product(u, b1), d1), product(a1, out));
          d1 = difference(product(u, b2), product(a2, out));
          u = out;
        }
      }
    }
    for (int t = 0; t < 500; ++t) ASSERT_EQ(y[t], want[t]) << t;
  }
}

TEST(IIRCascades, OneSampleStepsBitForBit) {
  expectOneSampleCascade<Vyx32f>(vyxsIIRGetStateSize_BiQuad_32f, vyxsIIRInit_BiQuad_32f,
                                 vyxsIIR_32f);
  expectOneSampleCascade<Vyx64f>(vyxsIIRGetStateSize_BiQuad_64f, vyxsIIRInit_BiQuad_64f,
                                 vyxsIIR_64f);
}

// The arithmetic of a tap type, each operation rounded once: complex products as
// (ar br - ai bi, ar bi + ai br).
template <class T>
T times(T a, T b) {
  if constexpr (kComplex<T>)
    return {difference(product(a.re, b.re), product(a.im, b.im)),
            sum(product(a.re, b.im), product(a.im, b.re))};
  else
    return product(a, b);
}
// f on each part of real or complex values.
template <class T, class F>
T partwise(F f, T a, T b = {}) {
  if constexpr (kComplex<T>)
    return {f(a.re, b.re), f(a.im, b.im)};
  else
    return f(a, b);
}
template <class T>
T plus(T a, T b) {
  return partwise([](auto x, auto y) { return sum(x, y); }, a, b);
}
template <class T>
T minus(T a, T b) {
  return partwise([](auto x, auto y) { return difference(x, y); }, a, b);
}
template <class T>
T negated(T a) {
  return partwise([](auto x, auto) { return -x; }, a);
}

// A block of five samples through one section takes the two passes, with feed-forward sums of
// three samples and a recursion of three outputs, fewer than a step of the look-ahead table, so
// that both follow their plain sums:
//   w(j) = (b2 u(j) + b1 u(j+1)) + b0 u(j+2),  y(j+2) = ((-a2) y(j) + (-a1) y(j+1)) + w(j).
// Around them the section's first two outputs and its next line as the cascades state them,
//   y0 = b0 u0 + d0,  y1 = ((d1 - a1 y0) + b1 u0) + b0 u1,
//   d0 = b2 u3 + b1 u4, then ((-a2) y3 + (-a1) y4) + d0, or d0 - (a2 y3 + a1 y4) for complex taps,
//   d1 = b2 u4, then (-a2) y4 + d1, or d1 - a2 y4 for complex taps.
// The cascades of real taps on 16-bit data (fused) state their ends in fused steps instead,
//   y0 = d0 + b0 u0,  y1 = ((d1 + b0 u1) + b1 u0) - a1 y0,
//   d0 = b1 u4 + b2 u3, then (d0 - a2 y3) - a1 y4,  d1 = b2 u4, then d1 - a2 y4,
// each addition or subtraction one rounding with its product.
// Data of another type than the taps' enters exactly and leaves rounded to it, integers rounded
// to nearest and saturated. (Complex double taps run their recursion two outputs a step, whose
// sums the model does not follow: it takes outputs 3 and 4 as they come, from a kind whose
// outputs are the taps' values.)
template <class Tap, class Data>
void expectSectionBlockEnds(VyxStatus (*size)(int, int*),
                            VyxStatus (*init)(VyxsIIRState**, const Tap*, int, const Tap*, Vyx8u*),
                            VyxStatus (*run)(const Data*, Data*, int, VyxsIIRState*, int),
                            VyxStatus (*getLine)(const VyxsIIRState*, Tap*), bool fused = false) {
  using P = Component<Tap>;
  std::mt19937 rng(47);
  std::uniform_real_distribution<P> value(-1, 1);
  const auto draw = [&]<class T>(T*) {
    if constexpr (std::is_integral_v<T>) {
      return static_cast<T>(std::uniform_int_distribution<int>(-1000, 1000)(rng));
    } else if constexpr (kComplex<T>) {
      const auto re = static_cast<Component<T>>(value(rng));
      return T{re, static_cast<Component<T>>(value(rng))};
    } else {
      return static_cast<T>(value(rng));
    }
  };
  const auto widened = [](Data v) {
    if constexpr (kComplex<Data>)
      return Tap{static_cast<P>(v.re), static_cast<P>(v.im)};
    else
      return static_cast<Tap>(v);
  };
  int served = 0;
  for (int trial = 0; trial < 200; ++trial) {
    SCOPED_TRACE(trial);
    const std::vector<Tap> taps = randomTaps<Tap>(Shape::biquad, 1, rng);
    const std::vector<Tap> line = {draw(static_cast<Tap*>(nullptr)),
                                   draw(static_cast<Tap*>(nullptr))};
    int bytes = 0;
    ASSERT_EQ(size(1, &bytes), vyxStsOk);
    StateBuffer memory;
    VyxsIIRState* state = nullptr;
    ASSERT_EQ(init(&state, taps.data(), 1, line.data(), memory.make(bytes)), vyxStsOk);
    if (state->lookAhead == nullptr) continue;
    ++served;
    Fenced<Data> x(5), y(5);
    for (int t = 0; t < 5; ++t) x.data()[t] = draw(static_cast<Data*>(nullptr));
    ASSERT_EQ(run(x.data(), y.data(), 5, state, 0), vyxStsOk);

    // The taps as Init stored them, divided by a0 (Init's own tests check the division).
    const Tap* c = static_cast<const Tap*>(state->taps);
    const Tap b0 = c[0], b1 = c[1], b2 = c[2], a1 = c[3], a2 = c[4];
    Tap u[5], w[3], out[5];
    for (int t = 0; t < 5; ++t) u[t] = widened(x[t]);
    for (int j = 0; j < 3; ++j)
      w[j] = plus(plus(times(b2, u[j]), times(b1, u[j + 1])), times(b0, u[j + 2]));
    out[0] = plus(times(b0, u[0]), line[0]);
    out[1] = plus(plus(minus(line[1], times(a1, out[0])), times(b1, u[0])), times(b0, u[1]));
    if constexpr (!kComplex<Tap>) {
      if (fused) {
        out[0] = std::fma(b0, u[0], line[0]);
        out[1] = std::fma(-a1, out[0], std::fma(b1, u[0], std::fma(b0, u[1], line[1])));
      }
    }
    for (int j = 0; j < 3; ++j)
      out[j + 2] = plus(plus(times(negated(a2), out[j]), times(negated(a1), out[j + 1])), w[j]);
    // Complex double taps take their recursion two outputs a step, in the look-ahead sums of
    // their own; the line is then formed from the outputs as they came.
    if constexpr (std::is_same_v<Tap, Vyx64fc>) {
      static_assert(std::is_same_v<Data, Tap>);
      for (int t = 3; t < 5; ++t) out[t] = y[t];
    }
    Tap d0 = plus(times(b1, u[4]), times(b2, u[3])), d1 = times(b2, u[4]);
    if constexpr (kComplex<Tap>) {
      d0 = minus(d0, plus(times(a2, out[3]), times(a1, out[4])));
      d1 = minus(d1, times(a2, out[4]));
    } else if (fused) {
      d0 = std::fma(-a1, out[4], std::fma(-a2, out[3], d0));
      d1 = std::fma(-a2, out[4], d1);
    } else {
      d0 = plus(plus(times(negated(a2), out[3]), times(negated(a1), out[4])), d0);
      d1 = plus(times(negated(a2), out[4]), d1);
    }
    for (int t = 0; t < 5; ++t) {
      Data want;
      if constexpr (std::is_integral_v<Data>)
        want = static_cast<Data>(std::clamp<Tap>(std::nearbyint(out[t]), -32768, 32767));
      else if constexpr (kComplex<Data>)
        want = {static_cast<Component<Data>>(out[t].re), static_cast<Component<Data>>(out[t].im)};
      else
        want = static_cast<Data>(out[t]);
      ASSERT_TRUE(sameBits(y[t], want)) << "output " << t;
    }
    Tap got[2];
    ASSERT_EQ(getLine(state, got), vyxStsOk);
    EXPECT_TRUE(sameBits(got[0], d0));
    EXPECT_TRUE(sameBits(got[1], d1));
  }
  EXPECT_GT(served, 150);
}

TEST(IIRCascades, BlockEndsAsStated) {
  expectSectionBlockEnds<Vyx32f, Vyx32f>(vyxsIIRGetStateSize_BiQuad_32f, vyxsIIRInit_BiQuad_32f,
                                         unscaled<Vyx32f, vyxsIIR_32f>, vyxsIIRGetDlyLine_32f);
  expectSectionBlockEnds<Vyx64f, Vyx64f>(vyxsIIRGetStateSize_BiQuad_64f, vyxsIIRInit_BiQuad_64f,
                                         unscaled<Vyx64f, vyxsIIR_64f>, vyxsIIRGetDlyLine_64f);
  expectSectionBlockEnds<Vyx32fc, Vyx32fc>(vyxsIIRGetStateSize_BiQuad_32fc, vyxsIIRInit_BiQuad_32fc,
                                           unscaled<Vyx32fc, vyxsIIR_32fc>, vyxsIIRGetDlyLine_32fc);
  expectSectionBlockEnds<Vyx64fc, Vyx64fc>(vyxsIIRGetStateSize_BiQuad_64fc, vyxsIIRInit_BiQuad_64fc,
                                           unscaled<Vyx64fc, vyxsIIR_64fc>, vyxsIIRGetDlyLine_64fc);
  expectSectionBlockEnds<Vyx64f, Vyx32f>(
      vyxsIIRGetStateSize64f_BiQuad_32f, vyxsIIRInit64f_BiQuad_32f,
      unscaled<Vyx32f, vyxsIIR64f_32f>, vyxsIIRGetDlyLine64f_32f);
  expectSectionBlockEnds<Vyx32f, Vyx16s>(vyxsIIRGetStateSize32f_BiQuad_16s,
                                         vyxsIIRInit32f_BiQuad_16s, vyxsIIR32f_16s_Sfs,
                                         vyxsIIRGetDlyLine32f_16s, true);
  expectSectionBlockEnds<Vyx64f, Vyx16s>(vyxsIIRGetStateSize64f_BiQuad_16s,
                                         vyxsIIRInit64f_BiQuad_16s, vyxsIIR64f_16s_Sfs,
                                         vyxsIIRGetDlyLine64f_16s, true);
}

}  // namespace
}  // namespace vyx::test
