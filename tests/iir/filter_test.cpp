// Every kind of IIR state against the recursion in long double: streams cut at random, in place
// and out of place, delay lines carried from one state to another, and the integer outputs'
// scaling, rounding and saturation.
#include <algorithm>
#include <cfenv>
#include <limits>

#include "iir/iir_support.h"

namespace vyx::test {
namespace {

template <class Data>
Data randomSample(std::mt19937& rng) {
  if constexpr (kComplex<Data>) {
    using P = decltype(Data::re);
    return {randomSample<P>(rng), randomSample<P>(rng)};
  } else if constexpr (std::is_floating_point_v<Data>) {
    return std::uniform_real_distribution<Data>(-1, 1)(rng);
  } else {
    // Large enough that rounding and saturation show, small enough that most outputs fit.
    const long double range = sizeof(Data) == 2 ? 6000.0L : 4.0e8L;
    return static_cast<Data>(
        std::llround(std::uniform_real_distribution<long double>(-range, range)(rng)));
  }
}

// The expected output in the data type, and the distance allowed from it: floats by a bound
// relative to the largest output, integers by one unit after the exact scaling, rounding to
// nearest and saturation (more with single precision taps).
template <class Tap, class Data>
void expectNear(const std::vector<Data>& got, const std::vector<Wide>& reference, int scaleFactor,
                const char* name) {
  using P = Component<Data>;
  constexpr bool kSingleTaps = sizeof(Tap) == 4 || std::is_same_v<Tap, Vyx32fc>;
  long double peak = 0;
  for (const Wide& r : reference) peak = std::max({peak, std::abs(r.real()), std::abs(r.imag())});
  const auto bound = [&](long double relative) { return relative * (peak + 1); };
  for (std::size_t t = 0; t < got.size(); ++t) {
    const Wide g = widen(got[t]);
    for (int part = 0; part < (kComplex<Data> ? 2 : 1); ++part) {
      const long double have = part == 0 ? g.real() : g.imag();
      long double want = part == 0 ? reference[t].real() : reference[t].imag();
      long double allowed;
      if constexpr (std::is_floating_point_v<P>) {
        allowed = bound(kSingleTaps || sizeof(P) == 4 ? 2e-5L : 1e-12L);
      } else {
        want = std::ldexp(want, -scaleFactor);
        want = std::clamp(std::nearbyint(want),
                          static_cast<long double>(std::numeric_limits<P>::min()),
                          static_cast<long double>(std::numeric_limits<P>::max()));
        allowed = 1 + std::ldexp(bound(kSingleTaps ? 2e-5L : 1e-12L), -scaleFactor);
      }
      ASSERT_LE(std::abs(have - want), allowed) << name << " sample " << t << " part " << part;
    }
  }
}

template <class Tap, class Data, class Line>
void checkKind(const KindCase<Tap, Data, Line>& kind, int n, std::mt19937& rng) {
  SCOPED_TRACE(std::string(kind.name) + " n=" + std::to_string(n));
  // Integer outputs are halved, to show the scaling.
  const int scaleFactor = std::is_integral_v<Component<Data>> ? 1 : 0;
  const std::vector<Tap> taps = randomTaps<Tap>(kind.shape, n, rng);
  int bytes = 0;
  ASSERT_EQ(kind.size(n, &bytes), vyxStsOk);
  StateBuffer memory;
  const int lineLength = kind.shape == Shape::order    ? n
                         : kind.shape == Shape::biquad ? 2 * n
                                                       : 4 * n;
  // A starting line of the state's own form; the direct form I line of 64-bit taps is integers.
  std::vector<Line> line(static_cast<std::size_t>(lineLength));
  for (Line& value : line) {
    if constexpr (std::is_integral_v<Line>)
      value = static_cast<Line>(std::uniform_int_distribution<int>(-1000, 1000)(rng));
    else
      value = narrowTo<Line>(widen(randomSample<Tap>(rng)) * 0.25L);
  }
  VyxsIIRState* state = nullptr;
  ASSERT_EQ(kind.init(&state, taps.data(), n, line.data(), memory.make(bytes)), vyxStsOk);
  ReferenceFilter reference{kind.shape, n, {}, {}};
  for (const Tap& t : taps) reference.taps.push_back(widen(t));
  for (const Line& l : line) reference.line.push_back(widen(l));
  if (kind.shape == Shape::order) reference.line.resize(static_cast<std::size_t>(n));

  // One stream in random pieces, each in place or not, over fenced arrays.
  const int length = 1500;
  std::vector<Data> input(length), output(length);
  for (Data& x : input) x = randomSample<Data>(rng);
  for (int done = 0; done < length;) {
    const int piece = std::min(length - done, std::uniform_int_distribution<int>(1, 300)(rng));
    Fenced<Data> src(static_cast<std::size_t>(piece)), dst(static_cast<std::size_t>(piece));
    std::copy_n(input.begin() + done, piece, src.data());
    if (piece % 2 == 0) {
      ASSERT_EQ(kind.runInPlace(src.data(), piece, state, scaleFactor), vyxStsOk);
      std::copy_n(src.data(), piece, output.begin() + done);
    } else {
      ASSERT_EQ(kind.run(src.data(), dst.data(), piece, state, scaleFactor), vyxStsOk);
      std::copy_n(dst.data(), piece, output.begin() + done);
    }
    done += piece;
  }
  std::vector<Wide> wideInput;
  for (const Data& x : input) wideInput.push_back(widen(x));
  expectNear<Tap>(output, reference.run(wideInput), scaleFactor, kind.name);

  // The line read from this state and set in a second one continues the stream there.
  std::vector<Line> carried(static_cast<std::size_t>(lineLength));
  ASSERT_EQ(kind.getLine(state, carried.data()), vyxStsOk);
  StateBuffer otherMemory;
  VyxsIIRState* other = nullptr;
  ASSERT_EQ(kind.init(&other, taps.data(), n, nullptr, otherMemory.make(bytes, Fence::Before)),
            vyxStsOk);
  ASSERT_EQ(kind.setLine(other, carried.data()), vyxStsOk);
  std::vector<Data> more(200), first(200), second(200);
  for (Data& x : more) x = randomSample<Data>(rng);
  ASSERT_EQ(kind.run(more.data(), first.data(), 200, state, scaleFactor), vyxStsOk);
  ASSERT_EQ(kind.run(more.data(), second.data(), 200, other, scaleFactor), vyxStsOk);
  if constexpr (std::is_integral_v<Line>) {
    // The integer line of direct form I carries rounded section outputs.
    std::vector<Wide> expected;
    for (const Data& y : first) expected.push_back(widen(y));
    for (std::size_t t = 0; t < second.size(); ++t)
      ASSERT_LE(std::abs(widen(second[t]) - expected[t]),
                2 + 1e-3L * std::abs(expected[t]) * (1 << scaleFactor))
          << t;
  } else {
    // Up to rounding: a new line restarts the filter's first samples on the one-sample path.
    long double peak = 1;
    for (const Data& y : first) peak = std::max(peak, std::abs(widen(y)));
    const long double bound = (sizeof(Component<Tap>) == 4 ? 1e-5L : 1e-12L) * peak +
                              (std::is_integral_v<Component<Data>> ? 1 : 0);
    for (std::size_t t = 0; t < second.size(); ++t)
      ASSERT_LE(std::abs(widen(second[t]) - widen(first[t])), bound) << t;
  }
  // A cleared line restarts the filter from rest.
  ASSERT_EQ(kind.setLine(other, nullptr), vyxStsOk);
  ASSERT_EQ(kind.getLine(other, carried.data()), vyxStsOk);
  for (const Line& value : carried) ASSERT_EQ(widen(value), Wide{});
}

template <class Kinds>
void checkKinds(const Kinds& kinds) {
  std::mt19937 rng(20261229);
  for (const auto& kind : kinds)
    for (int n : kind.shape == Shape::order ? std::vector<int>{1, 2, 5, 9} : std::vector<int>{1, 3})
      checkKind(kind, n, rng);
}

TEST(IIRKinds, SinglePrecision) { checkKinds(kSingleKinds); }

TEST(IIRKinds, DoublePrecision) { checkKinds(kDoubleKinds); }

TEST(IIRKinds, Complex) {
  checkKinds(kComplexSingleKinds);
  checkKinds(kComplexDoubleKinds);
}

TEST(IIRKinds, FloatDataThroughDoubleTaps) {
  checkKinds(kFloatDataDoubleKinds);
  checkKinds(kComplexFloatDataDoubleKinds);
}

TEST(IIRKinds, SixteenBitData) {
  checkKinds(k16sSingleKinds);
  checkKinds(k16scSingleKinds);
  checkKinds(k16sDoubleKinds);
  checkKinds(k16scDoubleKinds);
}

TEST(IIRKinds, ThirtyTwoBitData) {
  checkKinds(k32sKinds);
  checkKinds(k32sDirectForm1Kinds);
  checkKinds(k32scKinds);
}

}  // namespace
}  // namespace vyx::test
