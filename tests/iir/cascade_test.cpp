// Cascades one sample at a time and in blocks. The direct form I cascade of double precision
// taps on 32-bit data: its steps bit for bit where the samples go through the sections one at a
// time (short calls, and filters whose look-ahead tables Init refused), and the recursion in
// long double at awkward call lengths, in place, and from a line moved to another state. The
// direct form II cascades of real taps: their one-sample steps bit for bit.
#include <algorithm>
#include <cmath>

#include "iir/iir_support.h"
#include "iir/state.h"

namespace vyx::test {
namespace {

// The cascade one sample at a time, as its steps state it. Every call first derives the line of
// each section from the kept x(t-2), x(t-1), y(t-2), y(t-1):
//   d0 = (b1 x(t-1) + b2 x(t-2)) - (a1 y(t-1) + a2 y(t-2)),  d1 = b2 x(t-1) - a2 y(t-1);
// then every sample runs through the sections in turn,
//   y = b0 u + d0;  d0 = (b1 u - a1 y) + d1;  d1 = b2 u - a2 y,
// and the last section's y is scaled by 2^-scaleFactor, limited and rounded to nearest.
struct StepModel {
  std::vector<double> taps;  // b0 b1 b2 a1 a2 per section, divided by a0 as Init divides them
  std::vector<double> kept;  // 4 per section

  StepModel(const std::vector<Vyx64f>& given, const std::vector<Vyx32s>& line) {
    for (std::size_t s = 0; s < given.size() / 6; ++s) {
      const double* c = &given[6 * s];
      const double r = 1 / c[3];
      for (int k : {0, 1, 2, 4, 5}) taps.push_back(r * c[k]);
    }
    kept.assign(line.begin(), line.end());
  }

  void call(const Vyx32s* x, Vyx32s* y, int len, int scaleFactor) {
    const std::size_t sections = taps.size() / 5;
    std::vector<double> d(2 * sections);
    for (std::size_t s = 0; s < sections; ++s) {
      const double* c = &taps[5 * s];
      const double* h = &kept[4 * s];
      const double forward = c[1] * h[1] + c[2] * h[0];
      const double back = c[3] * h[3] + c[4] * h[2];
      d[2 * s] = forward - back;
      d[2 * s + 1] = c[2] * h[1] - c[4] * h[3];
    }
    for (int t = 0; t < len; ++t) {
      double u = x[t];
      for (std::size_t s = 0; s < sections; ++s) {
        const double* c = &taps[5 * s];
        double* h = &kept[4 * s];
        const double out = u * c[0] + d[2 * s];
        d[2 * s] = (u * c[1] - out * c[3]) + d[2 * s + 1];
        d[2 * s + 1] = u * c[2] - out * c[4];
        h[0] = h[1];
        h[1] = u;
        h[2] = h[3];
        h[3] = out;
        u = out;
      }
      double v = std::ldexp(u, -scaleFactor);
      if (!(v <= 2147483647.0)) v = 2147483647.0;
      if (v < -2147483648.0) v = -2147483648.0;
      y[t] = static_cast<Vyx32s>(std::nearbyint(v));
    }
  }
};

std::vector<Vyx32s> randomLine(int sections, int range, std::mt19937& rng) {
  std::vector<Vyx32s> line(static_cast<std::size_t>(4 * sections));
  for (Vyx32s& v : line) v = std::uniform_int_distribution<Vyx32s>(-range, range)(rng);
  return line;
}

VyxsIIRState* makeState(StateBuffer& memory, const std::vector<Vyx64f>& taps, const Vyx32s* line) {
  const int sections = static_cast<int>(taps.size() / 6);
  int bytes = 0;
  EXPECT_EQ(vyxsIIRGetStateSize64f_BiQuad_DF1_32s(sections, &bytes), vyxStsOk);
  VyxsIIRState* state = nullptr;
  EXPECT_EQ(vyxsIIRInit64f_BiQuad_DF1_32s(&state, taps.data(), sections, line, memory.make(bytes)),
            vyxStsOk);
  return state;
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

// Calls no longer than 4 times the sections, and every call of a filter whose tables Init
// refused, give the steps' bits, and leave the kept values rounded in the line.
TEST(IIRDirectForm1Integers, OneSampleStepsBitForBit) {
  std::mt19937 rng(31);
  std::vector<std::vector<Vyx64f>> cascades;
  for (int sections : {1, 3})
    cascades.push_back(randomTaps<Vyx64f>(Shape::directForm1, sections, rng));
  // Narrow sections, of poles at radius r and angle w: some of them Init refuses.
  for (long double r : {0.9L, 0.999L, 0.99999L})
    for (long double w : {1e-1L, 1e-3L}) {
      const std::vector<Wide> a = polynomialOf({std::polar(r, w), std::polar(r, -w)});
      cascades.push_back(
          {0.25, 0.5, 0.25, 1, static_cast<double>(a[1].real()), static_cast<double>(a[2].real())});
    }
  int refused = 0, served = 0;
  for (const std::vector<Vyx64f>& taps : cascades) {
    const int sections = static_cast<int>(taps.size() / 6);
    SCOPED_TRACE(::testing::Message() << sections << " sections, a1 " << taps[4]);
    const std::vector<Vyx32s> line = randomLine(sections, 1000, rng);
    StateBuffer memory;
    VyxsIIRState* state = makeState(memory, taps, line.data());
    const bool blocks = state->lookAhead != nullptr;
    (blocks ? served : refused) += 1;
    StepModel model(taps, line);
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
    std::vector<Vyx32s> got(line.size());
    ASSERT_EQ(vyxsIIRGetDlyLine64f_DF1_32s(state, got.data()), vyxStsOk);
    for (std::size_t k = 0; k < got.size(); ++k)
      ASSERT_EQ(got[k], static_cast<Vyx32s>(
                            std::clamp(std::nearbyint(model.kept[k]), -2147483648.0, 2147483647.0)))
          << k;
  }
  EXPECT_GT(refused, 0);
  EXPECT_GT(served, 0);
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
TEST(IIRDirectForm1Integers, FollowTheRecursionAtAwkwardLengths) {
  std::mt19937 rng(37);
  for (int sections : {1, 2, 13}) {
    SCOPED_TRACE(::testing::Message() << sections << " sections");
    const std::vector<Vyx64f> taps = randomTaps<Vyx64f>(Shape::directForm1, sections, rng, 0.5L);
    const std::vector<Vyx32s> line = randomLine(sections, 10000, rng);
    StateBuffer memory;
    VyxsIIRState* state = makeState(memory, taps, line.data());
    ASSERT_NE(state->lookAhead, nullptr);
    ReferenceFilter reference{Shape::directForm1, sections, {}, {}};
    for (Vyx64f t : taps) reference.taps.push_back(t);
    for (Vyx32s v : line) reference.line.push_back(static_cast<long double>(v));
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
    std::vector<Vyx32s> carried(line.size());
    ASSERT_EQ(vyxsIIRGetDlyLine64f_DF1_32s(state, carried.data()), vyxStsOk);
    StateBuffer otherMemory;
    VyxsIIRState* other = makeState(otherMemory, taps, nullptr);
    ASSERT_EQ(vyxsIIRSetDlyLine64f_DF1_32s(other, carried.data()), vyxStsOk);
    ReferenceFilter fromCarried{Shape::directForm1, sections, reference.taps, {}};
    for (Vyx32s v : carried) fromCarried.line.push_back(static_cast<long double>(v));
    const std::vector<Vyx32s> more(1500, 7777);
    expectRecursion(filterCall(other, more.data(), 1500, true, 0), fromCarried, more.data());
  }
}

}  // namespace
}  // namespace vyx::test

namespace vyx::test {
namespace {

// Calls no longer than 4 times the sections run every sample through the sections in turn,
// y = b0 u + d0; d0 = (b1 u + d1) - a1 y; d1 = b2 u - a2 y, a vector of sections at a time in
// lanes: the bits of one section after another, across more sections than a vector holds.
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
        const Tap out = u * b0 + d0;
        d0 = (u * b1 + d1) - a1 * out;
        d1 = u * b2 - a2 * out;
        u = out;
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

}  // namespace
}  // namespace vyx::test
