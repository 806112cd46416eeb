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
  if constexpr (kComplexValue<Data>) {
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
  using P = Part<Data>;
  constexpr bool kSingleTaps = sizeof(Tap) == 4 || std::is_same_v<Tap, Vyx32fc>;
  long double peak = 0;
  for (const Wide& r : reference) peak = std::max({peak, std::abs(r.real()), std::abs(r.imag())});
  const auto bound = [&](long double relative) { return relative * (peak + 1); };
  for (std::size_t t = 0; t < got.size(); ++t) {
    const Wide g = widen(got[t]);
    for (int part = 0; part < (kComplexValue<Data> ? 2 : 1); ++part) {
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
  const int scaleFactor = std::is_integral_v<Part<Data>> ? 1 : 0;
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
    const long double bound =
        (sizeof(Part<Tap>) == 4 ? 1e-5L : 1e-12L) * peak + (std::is_integral_v<Part<Data>> ? 1 : 0);
    for (std::size_t t = 0; t < second.size(); ++t)
      ASSERT_LE(std::abs(widen(second[t]) - widen(first[t])), bound) << t;
  }
  // A cleared line restarts the filter from rest.
  ASSERT_EQ(kind.setLine(other, nullptr), vyxStsOk);
  ASSERT_EQ(kind.getLine(other, carried.data()), vyxStsOk);
  for (const Line& value : carried) ASSERT_EQ(widen(value), Wide{});
}

template <class Tap, class Data, class Line>
void checkKinds(std::initializer_list<KindCase<Tap, Data, Line>> kinds) {
  std::mt19937 rng(20261229);
  for (const auto& kind : kinds)
    for (int n : kind.shape == Shape::order ? std::vector<int>{1, 2, 5, 9} : std::vector<int>{1, 3})
      checkKind(kind, n, rng);
}

TEST(IIRKinds, SinglePrecision) {
  checkKinds<Vyx32f, Vyx32f, Vyx32f>(
      {{"32f", Shape::order, vyxsIIRGetStateSize_32f, vyxsIIRInit_32f,
        unscaled<Vyx32f, vyxsIIR_32f>, unscaledInPlace<Vyx32f, vyxsIIR_32f_I>,
        vyxsIIRGetDlyLine_32f, vyxsIIRSetDlyLine_32f},
       {"BiQuad_32f", Shape::biquad, vyxsIIRGetStateSize_BiQuad_32f, vyxsIIRInit_BiQuad_32f,
        unscaled<Vyx32f, vyxsIIR_32f>, unscaledInPlace<Vyx32f, vyxsIIR_32f_I>,
        vyxsIIRGetDlyLine_32f, vyxsIIRSetDlyLine_32f},
       {"BiQuad_DF1_32f", Shape::directForm1, vyxsIIRGetStateSize_BiQuad_DF1_32f,
        vyxsIIRInit_BiQuad_DF1_32f, unscaled<Vyx32f, vyxsIIR_32f>,
        unscaledInPlace<Vyx32f, vyxsIIR_32f_I>, vyxsIIRGetDlyLine_32f, vyxsIIRSetDlyLine_32f}});
}

TEST(IIRKinds, DoublePrecision) {
  checkKinds<Vyx64f, Vyx64f, Vyx64f>(
      {{"64f", Shape::order, vyxsIIRGetStateSize_64f, vyxsIIRInit_64f,
        unscaled<Vyx64f, vyxsIIR_64f>, unscaledInPlace<Vyx64f, vyxsIIR_64f_I>,
        vyxsIIRGetDlyLine_64f, vyxsIIRSetDlyLine_64f},
       {"BiQuad_64f", Shape::biquad, vyxsIIRGetStateSize_BiQuad_64f, vyxsIIRInit_BiQuad_64f,
        unscaled<Vyx64f, vyxsIIR_64f>, unscaledInPlace<Vyx64f, vyxsIIR_64f_I>,
        vyxsIIRGetDlyLine_64f, vyxsIIRSetDlyLine_64f}});
}

TEST(IIRKinds, Complex) {
  checkKinds<Vyx32fc, Vyx32fc, Vyx32fc>(
      {{"32fc", Shape::order, vyxsIIRGetStateSize_32fc, vyxsIIRInit_32fc,
        unscaled<Vyx32fc, vyxsIIR_32fc>, unscaledInPlace<Vyx32fc, vyxsIIR_32fc_I>,
        vyxsIIRGetDlyLine_32fc, vyxsIIRSetDlyLine_32fc},
       {"BiQuad_32fc", Shape::biquad, vyxsIIRGetStateSize_BiQuad_32fc, vyxsIIRInit_BiQuad_32fc,
        unscaled<Vyx32fc, vyxsIIR_32fc>, unscaledInPlace<Vyx32fc, vyxsIIR_32fc_I>,
        vyxsIIRGetDlyLine_32fc, vyxsIIRSetDlyLine_32fc}});
  checkKinds<Vyx64fc, Vyx64fc, Vyx64fc>(
      {{"64fc", Shape::order, vyxsIIRGetStateSize_64fc, vyxsIIRInit_64fc,
        unscaled<Vyx64fc, vyxsIIR_64fc>, unscaledInPlace<Vyx64fc, vyxsIIR_64fc_I>,
        vyxsIIRGetDlyLine_64fc, vyxsIIRSetDlyLine_64fc},
       {"BiQuad_64fc", Shape::biquad, vyxsIIRGetStateSize_BiQuad_64fc, vyxsIIRInit_BiQuad_64fc,
        unscaled<Vyx64fc, vyxsIIR_64fc>, unscaledInPlace<Vyx64fc, vyxsIIR_64fc_I>,
        vyxsIIRGetDlyLine_64fc, vyxsIIRSetDlyLine_64fc}});
}

TEST(IIRKinds, FloatDataThroughDoubleTaps) {
  checkKinds<Vyx64f, Vyx32f, Vyx64f>(
      {{"64f_32f", Shape::order, vyxsIIRGetStateSize64f_32f, vyxsIIRInit64f_32f,
        unscaled<Vyx32f, vyxsIIR64f_32f>, unscaledInPlace<Vyx32f, vyxsIIR64f_32f_I>,
        vyxsIIRGetDlyLine64f_32f, vyxsIIRSetDlyLine64f_32f},
       {"64f_BiQuad_32f", Shape::biquad, vyxsIIRGetStateSize64f_BiQuad_32f,
        vyxsIIRInit64f_BiQuad_32f, unscaled<Vyx32f, vyxsIIR64f_32f>,
        unscaledInPlace<Vyx32f, vyxsIIR64f_32f_I>, vyxsIIRGetDlyLine64f_32f,
        vyxsIIRSetDlyLine64f_32f}});
  checkKinds<Vyx64fc, Vyx32fc, Vyx64fc>(
      {{"64fc_32fc", Shape::order, vyxsIIRGetStateSize64fc_32fc, vyxsIIRInit64fc_32fc,
        unscaled<Vyx32fc, vyxsIIR64fc_32fc>, unscaledInPlace<Vyx32fc, vyxsIIR64fc_32fc_I>,
        vyxsIIRGetDlyLine64fc_32fc, vyxsIIRSetDlyLine64fc_32fc},
       {"64fc_BiQuad_32fc", Shape::biquad, vyxsIIRGetStateSize64fc_BiQuad_32fc,
        vyxsIIRInit64fc_BiQuad_32fc, unscaled<Vyx32fc, vyxsIIR64fc_32fc>,
        unscaledInPlace<Vyx32fc, vyxsIIR64fc_32fc_I>, vyxsIIRGetDlyLine64fc_32fc,
        vyxsIIRSetDlyLine64fc_32fc}});
}

TEST(IIRKinds, SixteenBitData) {
  checkKinds<Vyx32f, Vyx16s, Vyx32f>(
      {{"32f_16s", Shape::order, vyxsIIRGetStateSize32f_16s, vyxsIIRInit32f_16s, vyxsIIR32f_16s_Sfs,
        vyxsIIR32f_16s_ISfs, vyxsIIRGetDlyLine32f_16s, vyxsIIRSetDlyLine32f_16s},
       {"32f_BiQuad_16s", Shape::biquad, vyxsIIRGetStateSize32f_BiQuad_16s,
        vyxsIIRInit32f_BiQuad_16s, vyxsIIR32f_16s_Sfs, vyxsIIR32f_16s_ISfs,
        vyxsIIRGetDlyLine32f_16s, vyxsIIRSetDlyLine32f_16s}});
  checkKinds<Vyx32fc, Vyx16sc, Vyx32fc>(
      {{"32fc_16sc", Shape::order, vyxsIIRGetStateSize32fc_16sc, vyxsIIRInit32fc_16sc,
        vyxsIIR32fc_16sc_Sfs, vyxsIIR32fc_16sc_ISfs, vyxsIIRGetDlyLine32fc_16sc,
        vyxsIIRSetDlyLine32fc_16sc},
       {"32fc_BiQuad_16sc", Shape::biquad, vyxsIIRGetStateSize32fc_BiQuad_16sc,
        vyxsIIRInit32fc_BiQuad_16sc, vyxsIIR32fc_16sc_Sfs, vyxsIIR32fc_16sc_ISfs,
        vyxsIIRGetDlyLine32fc_16sc, vyxsIIRSetDlyLine32fc_16sc}});
  checkKinds<Vyx64f, Vyx16s, Vyx64f>(
      {{"64f_16s", Shape::order, vyxsIIRGetStateSize64f_16s, vyxsIIRInit64f_16s, vyxsIIR64f_16s_Sfs,
        vyxsIIR64f_16s_ISfs, vyxsIIRGetDlyLine64f_16s, vyxsIIRSetDlyLine64f_16s},
       {"64f_BiQuad_16s", Shape::biquad, vyxsIIRGetStateSize64f_BiQuad_16s,
        vyxsIIRInit64f_BiQuad_16s, vyxsIIR64f_16s_Sfs, vyxsIIR64f_16s_ISfs,
        vyxsIIRGetDlyLine64f_16s, vyxsIIRSetDlyLine64f_16s}});
  checkKinds<Vyx64fc, Vyx16sc, Vyx64fc>(
      {{"64fc_16sc", Shape::order, vyxsIIRGetStateSize64fc_16sc, vyxsIIRInit64fc_16sc,
        vyxsIIR64fc_16sc_Sfs, vyxsIIR64fc_16sc_ISfs, vyxsIIRGetDlyLine64fc_16sc,
        vyxsIIRSetDlyLine64fc_16sc},
       {"64fc_BiQuad_16sc", Shape::biquad, vyxsIIRGetStateSize64fc_BiQuad_16sc,
        vyxsIIRInit64fc_BiQuad_16sc, vyxsIIR64fc_16sc_Sfs, vyxsIIR64fc_16sc_ISfs,
        vyxsIIRGetDlyLine64fc_16sc, vyxsIIRSetDlyLine64fc_16sc}});
}

TEST(IIRKinds, ThirtyTwoBitData) {
  checkKinds<Vyx64f, Vyx32s, Vyx64f>(
      {{"64f_32s", Shape::order, vyxsIIRGetStateSize64f_32s, vyxsIIRInit64f_32s, vyxsIIR64f_32s_Sfs,
        vyxsIIR64f_32s_ISfs, vyxsIIRGetDlyLine64f_32s, vyxsIIRSetDlyLine64f_32s},
       {"64f_BiQuad_32s", Shape::biquad, vyxsIIRGetStateSize64f_BiQuad_32s,
        vyxsIIRInit64f_BiQuad_32s, vyxsIIR64f_32s_Sfs, vyxsIIR64f_32s_ISfs,
        vyxsIIRGetDlyLine64f_32s, vyxsIIRSetDlyLine64f_32s}});
  checkKinds<Vyx64f, Vyx32s, Vyx32s>(
      {{"64f_BiQuad_DF1_32s", Shape::directForm1, vyxsIIRGetStateSize64f_BiQuad_DF1_32s,
        vyxsIIRInit64f_BiQuad_DF1_32s, vyxsIIR64f_32s_Sfs, vyxsIIR64f_32s_ISfs,
        vyxsIIRGetDlyLine64f_DF1_32s, vyxsIIRSetDlyLine64f_DF1_32s}});
  checkKinds<Vyx64fc, Vyx32sc, Vyx64fc>(
      {{"64fc_32sc", Shape::order, vyxsIIRGetStateSize64fc_32sc, vyxsIIRInit64fc_32sc,
        vyxsIIR64fc_32sc_Sfs, vyxsIIR64fc_32sc_ISfs, vyxsIIRGetDlyLine64fc_32sc,
        vyxsIIRSetDlyLine64fc_32sc},
       {"64fc_BiQuad_32sc", Shape::biquad, vyxsIIRGetStateSize64fc_BiQuad_32sc,
        vyxsIIRInit64fc_BiQuad_32sc, vyxsIIR64fc_32sc_Sfs, vyxsIIR64fc_32sc_ISfs,
        vyxsIIRGetDlyLine64fc_32sc, vyxsIIRSetDlyLine64fc_32sc}});
}

}  // namespace
}  // namespace vyx::test
