// The tone generator against magn cos(n w + phi) in long double, w = 2pi rFreq formed in double
// as the definition says, for both hints; the phase handed back, continuation across calls, the
// saturated 16-bit peaks and the order of the checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfenv>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <ios>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "elem/dispatch.h"
#include "support/digest.h"
#include "support/fenced.h"
#include "support/fp_environment.h"
#include "vyxs.h"

namespace {

using vyx::test::Fenced;

constexpr double kTwoPi = 6.283185307179586;

class ToneTest : public vyx::test::FpEnvironmentTest {};

// One member: generate into components, magnitude and frequency as doubles.
struct Member {
  std::string name;
  int parts;
  bool integer, single;
  std::function<VyxStatus(void*, int, double, double, double*, VyxsAlgHint)> run;
  std::size_t componentBytes() const { return integer ? 2 : single ? 4 : 8; }
};

template <class T, class M, class P>
Member member(std::string name, int parts, bool integer,
              VyxStatus (*f)(T*, int, M, P, P*, VyxsAlgHint)) {
  return {name, parts, integer, sizeof(P) == 4,
          [f](void* dst, int len, double magn, double rFreq, double* phase, VyxsAlgHint hint) {
            P p = static_cast<P>(*phase);
            const VyxStatus status =
                f(static_cast<T*>(dst), len, static_cast<M>(magn), static_cast<P>(rFreq), &p, hint);
            *phase = p;
            return status;
          }};
}

std::vector<Member> members() {
  return {member("16s", 1, true, vyxsTone_16s),  member("16sc", 2, true, vyxsTone_16sc),
          member("32f", 1, false, vyxsTone_32f), member("32fc", 2, false, vyxsTone_32fc),
          member("64f", 1, false, vyxsTone_64f), member("64fc", 2, false, vyxsTone_64fc)};
}

// Component k of what a member wrote into bytes.
double component(const Member& m, const std::uint8_t* bytes, std::size_t k) {
  if (m.integer) return reinterpret_cast<const Vyx16s*>(bytes)[k];
  if (m.single) return reinterpret_cast<const float*>(bytes)[k];
  return reinterpret_cast<const double*>(bytes)[k];
}

// check.template operator()<F>(m) for each floating-point member m, F its component type.
template <class Check>
void forEachFloatingMember(const Check& check) {
  for (const Member& m : members()) {
    if (m.integer) continue;
    if (m.single)
      check.template operator()<float>(m);
    else
      check.template operator()<double>(m);
  }
}

// Component k of the reference, for the arguments as the member's types hold them.
long double expected(const Member& m, double magn, double rFreq, double phase, std::int64_t k) {
  const long double w = m.single ? double{static_cast<float>(rFreq)} * kTwoPi : rFreq * kTwoPi;
  const long double phi = m.single ? double{static_cast<float>(phase)} : phase;
  const long double angle = (k / m.parts) * w + phi;
  return magn * (k % m.parts ? std::sin(angle) : std::cos(angle));
}

TEST_F(ToneTest, MatchesTheClosedFormulaForBothHints) {
  struct Case {
    double magn, rFreq, phase;
    int len;
  };
  const Case cases[] = {{1.0, 0.01, 0.0, 1},      {2.5, 0.1, 1.0, 2},       {1.0, 0.37, 6.0, 3},
                        {3.0, 0.2, 0.5, 5},       {1.0, 0.05, 2.0, 17},     {7.0, 0.013, 3.0, 1025},
                        {1.0, 0.4999, 0.1, 2049}, {100.0, 0.11, 4.0, 4100}, {1.0, 3e-4, 0.2, 3000}};
  for (const Member& m : members()) {
    for (const Case& c : cases) {
      for (const VyxsAlgHint hint : {vyxHintDefault, vyxHintFast, vyxHintPrecise}) {
        SCOPED_TRACE(m.name + " len " + std::to_string(c.len) + " rFreq " +
                     std::to_string(c.rFreq) + " hint " + std::to_string(hint));
        const double magn = m.integer ? c.magn * 300 : c.magn;
        const int count = c.len * m.parts;
        Fenced<std::uint8_t> dst(count * m.componentBytes());
        double phase = c.phase;
        ASSERT_EQ(m.run(dst.data(), c.len, magn, c.rFreq, &phase, hint), vyxStsOk);
        // The single precision continuation over a lag of L = 8 values (8 / parts samples)
        // amplifies its roundings by up to (values per block / L) / |sin(L w)|; 16-bit samples
        // are within a few units.
        const int lag = 8 / m.parts;
        const double drift =
            6e-8 * (1024.0 / lag) / std::max(std::fabs(std::sin(lag * kTwoPi * c.rFreq)), 1e-3);
        const double bound = m.integer  ? 2.0
                             : m.single ? magn * (3e-5 + (hint == vyxHintFast ? drift : 0))
                                        : magn * 1e-9;
        for (int k = 0; k < count; ++k) {
          const long double got = component(m, dst.data(), k);
          ASSERT_LE(std::fabs(got - expected(m, magn, c.rFreq, c.phase, k)), bound) << k;
        }
        // The phase of sample len, reduced into [0, 2pi).
        const long double w = (m.single ? double{static_cast<float>(c.rFreq)} : c.rFreq) * kTwoPi;
        const long double phi = m.single ? double{static_cast<float>(c.phase)} : c.phase;
        const long double end = std::fmod(w * c.len + phi, (long double)kTwoPi);
        EXPECT_NEAR(phase, end, m.single ? 1e-6 : 1e-12);
      }
    }
  }
}

TEST_F(ToneTest, ContinuesAcrossCalls) {
  std::vector<double> whole(2000), halves(2000);
  double a = 0.3, b = 0.3;
  ASSERT_EQ(vyxsTone_64f(whole.data(), 2000, 1.0, 0.0123, &a, vyxHintDefault), vyxStsOk);
  ASSERT_EQ(vyxsTone_64f(halves.data(), 1000, 1.0, 0.0123, &b, vyxHintDefault), vyxStsOk);
  ASSERT_EQ(vyxsTone_64f(halves.data() + 1000, 1000, 1.0, 0.0123, &b, vyxHintDefault), vyxStsOk);
  for (int n = 0; n < 2000; ++n) ASSERT_NEAR(whole[n], halves[n], 1e-11) << n;
  EXPECT_NEAR(a, b, 1e-12);
  // rFreq 0 gives a constant and keeps the phase.
  float f[9], phase = 1.25f;
  ASSERT_EQ(vyxsTone_32f(f, 9, 2.0f, 0.0f, &phase, vyxHintFast), vyxStsOk);
  EXPECT_EQ(phase, 1.25f);
  for (const float x : f) EXPECT_FLOAT_EQ(x, 2.0f * std::cos(1.25f));
}

TEST_F(ToneTest, PhaseThatRoundsOutOfRangeComesBackAsZero) {
  // The largest float below 2pi, advanced by 4 steps of 6.28e-8, stays below 2pi in double but
  // rounds up to the float above 2pi.
  float phase = std::nextafter(static_cast<float>(kTwoPi), 0.0f);
  ASSERT_LT(double{phase}, kTwoPi);
  float dst[5];
  ASSERT_EQ(vyxsTone_32f(dst, 4, 1.0f, 1e-8f, &phase, vyxHintDefault), vyxStsOk);
  EXPECT_EQ(phase, 0.0f);
  // The float just above 2pi is refused, the one below accepted.
  float above = std::nextafter(static_cast<float>(kTwoPi), 7.0f);
  if (double{static_cast<float>(kTwoPi)} >= kTwoPi) above = static_cast<float>(kTwoPi);
  EXPECT_EQ(vyxsTone_32f(dst, 5, 1.0f, 0.1f, &above, vyxHintDefault), vyxStsTonePhaseOutOfRange);
}

// A phase of -0 passes the checks. The whole-length recurrence takes its first angle as phi
// itself, so the sine of sample 0 keeps the zero's sign; a segment of the fast hint starts at
// fma(0, w, phi), which is +0.
TEST_F(ToneTest, WholeLengthStartsAtThePhaseItself) {
  Vyx32fc c[3];
  Vyx64fc z[3];
  for (const VyxsAlgHint hint : {vyxHintDefault, vyxHintFast}) {
    float single = -0.0f;
    double twice = -0.0;
    ASSERT_EQ(vyxsTone_32fc(c, 3, 2.0f, 0.1f, &single, hint), vyxStsOk);
    ASSERT_EQ(vyxsTone_64fc(z, 3, 2.0, 0.1, &twice, hint), vyxStsOk);
    EXPECT_EQ(c[0].re, 2.0f);
    EXPECT_EQ(z[0].re, 2.0);
    EXPECT_EQ(c[0].im, 0.0f);
    EXPECT_EQ(z[0].im, 0.0);
    EXPECT_EQ(std::signbit(c[0].im), hint != vyxHintFast);
    EXPECT_EQ(std::signbit(z[0].im), hint != vyxHintFast);
  }
}

// magn 32767 at a low frequency overshoots the peak by the recurrence's rounding: the samples
// saturate rather than wrap to negative values.
TEST_F(ToneTest, SixteenBitPeaksSaturate) {
  for (const VyxsAlgHint hint : {vyxHintDefault, vyxHintFast}) {
    std::vector<Vyx16s> s(4096);
    float phase = 0;
    ASSERT_EQ(vyxsTone_16s(s.data(), 4096, 32767, 1.2e-7f, &phase, hint), vyxStsOk);
    for (const Vyx16s x : s) ASSERT_GE(x, 32760);
    std::vector<Vyx16sc> c(4096);
    phase = 0;
    ASSERT_EQ(vyxsTone_16sc(c.data(), 4096, 32767, 1.2e-7f, &phase, hint), vyxStsOk);
    for (const Vyx16sc z : c) ASSERT_GE(z.re, 32760);
  }
}

// The fast hint's continuation rounds the product of a coefficient near 2 and a sample before it
// subtracts: up to the largest magnitude of each precision it still stays on the tone.
TEST_F(ToneTest, LargestMagnitudesStayOnTheTone) {
  constexpr int kLen = 3000;
  const auto check = [&]<class T>(const Member& m) {
    for (const double rFreq : {0.0, 0.01, 0.3}) {
      for (const VyxsAlgHint hint : {vyxHintDefault, vyxHintFast}) {
        SCOPED_TRACE(m.name + " rFreq " + std::to_string(rFreq) + " hint " + std::to_string(hint));
        const double magn = std::numeric_limits<T>::max();
        std::vector<T> dst(std::size_t{kLen} * m.parts);
        // Phase 0 puts exact peaks on the samples 0, 100, 200, ... at rFreq 0.01.
        double phase = 0;
        ASSERT_EQ(m.run(dst.data(), kLen, magn, rFreq, &phase, hint), vyxStsOk);
        for (std::size_t k = 0; k < dst.size(); ++k)
          ASSERT_LE(std::fabs(dst[k] - expected(m, magn, rFreq, 0, k)), 1e-3L * magn) << k;
      }
    }
  };
  forEachFloatingMember(check);
}

// A denormal magnitude: the recurrences that run in the sample's own type (the fast hint, and
// double precision's whole length) would run among the denormals, whose fixed spacing their
// roundings outgrow within a few hundred samples (a fifth of magn off and more). To nearest and
// rounded down, every sample stays within 1e-2 magn of the tone (the directed drift beside
// rFreq 0 included), and two least denormals for its own rounding.
TEST_F(ToneTest, DenormalMagnitudesStayOnTheTone) {
  constexpr int kLen = 3000;
  const auto check = [&]<class T>(const Member& m) {
    const double magn = 10700 * std::numeric_limits<T>::denorm_min();
    for (const double rFreq : {1e-30, 0.01, 0.3}) {
      for (const VyxsAlgHint hint : {vyxHintDefault, vyxHintFast}) {
        for (const int mode : {FE_TONEAREST, FE_DOWNWARD}) {
          SCOPED_TRACE(m.name + " rFreq " + std::to_string(rFreq) + " hint " +
                       std::to_string(hint) + " mode " + std::to_string(mode));
          std::vector<T> dst(std::size_t{kLen} * m.parts);
          double phase = 0;
          std::fesetround(mode);
          const VyxStatus status = m.run(dst.data(), kLen, magn, rFreq, &phase, hint);
          std::fesetround(FE_TONEAREST);
          ASSERT_EQ(status, vyxStsOk);
          for (std::size_t k = 0; k < dst.size(); ++k) {
            ASSERT_LE(std::fabs(dst[k] - expected(m, magn, rFreq, 0, k)),
                      1e-2L * magn + 2 * std::numeric_limits<T>::denorm_min())
                << k;
          }
        }
      }
    }
  };
  forEachFloatingMember(check);
}

// The edges of the scaled runs: the fast hint, and double precision's whole length, run a
// magnitude below 2^-100 (2^-960 in double) scaled up and one above a quarter of the largest
// scaled down, and scale each value back. The bits on either side of each edge and at the
// largest magnitudes, both hints, every rounding mode with and without flushing, as recorded.
TEST_F(ToneTest, MagnitudesAtTheEdgesOfTheScaledRunsBitForBit) {
  // Each side of the scaled-up run's edge, of a quarter of the largest magnitude, and of the
  // largest, in the member's precision.
  const auto magnitudes = []<class T>() {
    const T small = sizeof(T) == 4 ? T(0x1p-100) : T(0x1p-960);
    const T quarter = std::numeric_limits<T>::max() / 4, largest = std::numeric_limits<T>::max();
    const T inf = std::numeric_limits<T>::infinity();
    return std::array<double, 8>{
        std::nextafter(small, T(0)),   small,   std::nextafter(small, inf),
        std::nextafter(quarter, T(0)), quarter, std::nextafter(quarter, inf),
        std::nextafter(largest, T(0)), largest};
  };
  struct Row {
    const char* name;
    std::uint64_t digests[8];  // in the order of the magnitudes
  };
  const Row rows[] = {
      {"32f",
       {0x003ead94946b14a9, 0x6f4899b23e2ad0d1, 0x51bcd312045326a1, 0xda5f1c1999731565,
        0x2a8249dc6bc2c1fd, 0x0aaae4a393fce42d, 0xfc2854b4f518f025, 0xa09a0a540ff3cb11}},
      {"32fc",
       {0x99ca4ee99c69f111, 0x7c8ae66bb7168905, 0x0a7a95abd7523009, 0xaba99c5a92da141d,
        0x81cea89b80a5e565, 0x5eaa28b27d682cf9, 0x1eabf437bbf17765, 0x54b886e69609b5ad}},
      {"64f",
       {0xd7df63d53f648d8d, 0xddfae9fb1d1917b1, 0xd0d9fad15f70add5, 0xf7fade729233c531,
        0xf499271a993f5945, 0xfe11c7c69df75e01, 0x0461b7a58afc9de9, 0x9da60b3470f1318d}},
      {"64fc",
       {0xbdad3049bc9388b5, 0x3bdc7c43f6218ab1, 0xb5db0b3943e5ed4d, 0xce31688276344615,
        0x086f21548e2b13a9, 0x992bc4b5188680a9, 0x209117e199cb2a79, 0xb2a70b6460a09f85}},
  };
  // Past two whole blocks of either precision, with a short last one.
  constexpr int kLen = 4100;
  forEachFloatingMember([&]<class T>(const Member& m) {
    const Row& row = *std::find_if(std::begin(rows), std::end(rows),
                                   [&](const Row& r) { return m.name == r.name; });
    const std::array<double, 8> magns = magnitudes.template operator()<T>();
    for (std::size_t i = 0; i < magns.size(); ++i) {
      std::uint64_t digest = vyx::test::kDigestStart;
      for (const VyxsAlgHint hint : {vyxHintDefault, vyxHintFast}) {
        for (std::uint32_t mode = 0; mode < 4; ++mode) {
          for (const std::uint32_t flush : {0u, vyx::test::kFlushingMxcsrBits}) {
            // Exact peaks on samples 0, 100, 200, ..., and a tone that meets none.
            for (const auto& [rFreq, start] : {std::pair{0.01, 0.0}, std::pair{0.3, 1.0}}) {
              std::vector<T> dst(std::size_t{kLen} * m.parts);
              double phase = start;
              _mm_setcsr(vyx::test::kDefaultMxcsr | mode << 13 | flush);
              const VyxStatus status = m.run(dst.data(), kLen, magns[i], rFreq, &phase, hint);
              _mm_setcsr(vyx::test::kDefaultMxcsr);
              ASSERT_EQ(status, vyxStsOk);
              vyx::test::foldDigest(digest, dst.data(), dst.size() * sizeof(T));
              vyx::test::foldDigest(digest, &phase, sizeof phase);
            }
          }
        }
      }
      char got[40];
      std::snprintf(got, sizeof got, "0x%016llx", static_cast<unsigned long long>(digest));
      EXPECT_EQ(digest, row.digests[i])
          << m.name << " magn " << std::hexfloat << magns[i] << ": " << got;
    }
  });
}

// Over 10^6 samples a long recurrence is only as good as its coefficient: every member stays
// near the exact tone, the 16-bit ones within one unit under the whole-length recurrence.
TEST_F(ToneTest, LongTonesStayOnTheExactTone) {
  constexpr int kLen = 1000000;
  struct Bound {
    const char* name;
    double whole, fast;  // in units of a 16-bit sample, or of magn 1
  };
  // The measured errors with some room. Under the fast hint the 16-bit tones take their
  // continuation in single precision (16sc 13.8 units at rFreq 1e-4); the double tones drift
  // linearly under the whole-length recurrence (6.5e-8 at 1e-4), where the fast hint's blocks
  // restart from the phase.
  const Bound bounds[] = {{"16s", 1, 16},       {"16sc", 1, 16},     {"32f", 3e-7, 1e-3},
                          {"32fc", 3e-7, 1e-3}, {"64f", 1e-7, 1e-9}, {"64fc", 1e-7, 1e-9}};
  for (const double rFreq : {1e-4, 0.01, 0.3}) {
    // The exact tone at phase 0.5 for the single and the double arguments.
    std::vector<double> exact[2][2];
    for (const bool single : {true, false}) {
      const long double w = (single ? double{static_cast<float>(rFreq)} : rFreq) * kTwoPi;
      for (auto& part : exact[single]) part.resize(kLen);
      for (int n = 0; n < kLen; ++n) {
        const long double angle = static_cast<long double>(n) * w + 0.5L;
        exact[single][0][n] = static_cast<double>(std::cos(angle));
        exact[single][1][n] = static_cast<double>(std::sin(angle));
      }
    }
    for (const Member& m : members()) {
      const Bound& bound = *std::find_if(std::begin(bounds), std::end(bounds),
                                         [&](const Bound& b) { return m.name == b.name; });
      const double magn = m.integer ? 32767 : 1;
      for (const VyxsAlgHint hint : {vyxHintDefault, vyxHintFast, vyxHintPrecise}) {
        SCOPED_TRACE(m.name + " rFreq " + std::to_string(rFreq) + " hint " + std::to_string(hint));
        const std::size_t count = std::size_t{kLen} * m.parts;
        std::vector<std::uint8_t> dst(count * m.componentBytes());
        double phase = 0.5;
        ASSERT_EQ(m.run(dst.data(), kLen, magn, rFreq, &phase, hint), vyxStsOk);
        double worst = 0;
        for (std::size_t k = 0; k < count; ++k) {
          const double got = component(m, dst.data(), k);
          worst =
              std::max(worst, std::fabs(got - magn * exact[m.single][k % m.parts][k / m.parts]));
        }
        EXPECT_LE(worst, hint == vyxHintFast ? bound.fast : bound.whole);
      }
    }
  }
}

// The largest distance from the reference of the len samples that a member generates from the
// phase under the hint; infinite, with a failure, where the call refuses.
double worstGap(const Member& m, int len, double magn, double rFreq, double phase,
                VyxsAlgHint hint) {
  const std::size_t count = std::size_t(len) * m.parts;
  std::vector<std::uint8_t> dst(count * m.componentBytes());
  double handedBack = phase;
  const VyxStatus status = m.run(dst.data(), len, magn, rFreq, &handedBack, hint);
  EXPECT_EQ(status, vyxStsOk);
  if (status != vyxStsOk) return std::numeric_limits<double>::infinity();
  double worst = 0;
  for (std::size_t c = 0; c < count; ++c) {
    const double got = component(m, dst.data(), c);
    worst =
        std::max(worst, static_cast<double>(std::fabs(got - expected(m, magn, rFreq, phase, c))));
  }
  return worst;
}

// The fast hint's single precision continuation over a lag of 8 values (4 complex samples)
// grows its roundings by about 1 / |sin(8w)| (1 / |sin(4w)|) within a block: its worst lies just
// beside rFreq k/16 (k/8 for the complex types), far above what the same lengths give elsewhere.
TEST_F(ToneTest, FastHintBesideTheResonancesOfItsContinuation) {
  constexpr int kLen = 2048;  // two whole blocks
  struct Worst {
    const char* name;
    double resonance, bound;  // the spacing of the resonances; the worst, in units or magn 1
  };
  // Measured: 26.4 units (16s), 102 (16sc), 7.9e-4 (32f), 3.1e-3 (32fc), at 1.6e-5 to 1.7e-5
  // beside a resonance.
  const Worst worsts[] = {{"16s", 1.0 / 16, 30},
                          {"16sc", 1.0 / 8, 110},
                          {"32f", 1.0 / 16, 9e-4},
                          {"32fc", 1.0 / 8, 3.5e-3}};
  for (const Member& m : members()) {
    const Worst* w = std::find_if(std::begin(worsts), std::end(worsts),
                                  [&](const Worst& x) { return m.name == x.name; });
    if (w == std::end(worsts)) continue;
    const double magn = m.integer ? 32767 : 1;
    double worst = 0;
    for (const int k : {1, 3, 4}) {
      for (int step = -24; step <= 24; ++step) {
        const double rFreq = k * w->resonance + step * 1e-6;
        for (const double phase : {0.0, 2.512, 4.71})
          worst = std::max(worst, worstGap(m, kLen, magn, rFreq, phase, vyxHintFast));
      }
    }
    SCOPED_TRACE(m.name);
    EXPECT_LE(worst, w->bound);
    // the resonance shows: well above the error of the whole-length recurrence
    EXPECT_GE(worst, w->bound / 8);
  }
}

// The whole-length recurrence keeps the frequency in its step 2cos(w) (2cos(2w) for the real
// types' pairs): near rFreq 0, and 0.5 for the complex types, that step holds few of its bits
// and 10^6 samples drift far beyond the 3e-7 magn of other frequencies.
TEST_F(ToneTest, WholeLengthRecurrenceDriftsWhereItsStepIsNearTwo) {
  constexpr int kLen = 1000000;
  struct Row {
    const char* name;
    double rFreq, bound, least;  // measured 4.7e-5, 2.03 units, 1.1e-4
  };
  const Row rows[] = {
      {"32f", 1.99526e-7, 6e-5, 3e-6}, {"16s", 1.99526e-7, 3, 1.2}, {"32fc", 0.5, 1.5e-4, 1e-5}};
  for (const Member& m : members()) {
    const Row* row = std::find_if(std::begin(rows), std::end(rows),
                                  [&](const Row& r) { return m.name == r.name; });
    if (row == std::end(rows)) continue;
    SCOPED_TRACE(m.name);
    const double magn = m.integer ? 32767 : 1;
    const double worst = worstGap(m, kLen, magn, row->rFreq, 0.5, vyxHintDefault);
    EXPECT_LE(worst, row->bound);
    EXPECT_GE(worst, row->least);
  }
}

TEST_F(ToneTest, ChecksInTheirOrder) {
  float dst[4];
  float phase = 1.0f, bad = -1.0f;
  EXPECT_EQ(vyxsTone_32f(nullptr, 0, -1.0f, 0.7f, nullptr, vyxHintDefault), vyxStsNullPointer);
  EXPECT_EQ(vyxsTone_32f(nullptr, 0, 0.0f, 0.7f, &bad, vyxHintDefault),
            vyxStsToneMagnitudeNotPositive);
  EXPECT_EQ(vyxsTone_32f(nullptr, 0, 1.0f, 0.5f, &bad, vyxHintDefault), vyxStsToneFreqOutOfRange);
  EXPECT_EQ(vyxsTone_32f(nullptr, 0, 1.0f, -0.1f, &bad, vyxHintDefault), vyxStsToneFreqOutOfRange);
  EXPECT_EQ(vyxsTone_32f(nullptr, 0, 1.0f, 0.49999997f, &bad, vyxHintDefault),
            vyxStsTonePhaseOutOfRange);
  EXPECT_EQ(vyxsTone_32f(nullptr, 0, 1.0f, 0.2f, &phase, vyxHintDefault), vyxStsNullPointer);
  EXPECT_EQ(vyxsTone_32f(dst, 0, 1.0f, 0.2f, &phase, vyxHintDefault), vyxStsBadSize);
  EXPECT_EQ(vyxsTone_32f(dst, INT_MIN, 1.0f, 0.2f, &phase, vyxHintDefault), vyxStsBadSize);
  EXPECT_EQ(phase, 1.0f);
  Vyx32fc c[2];
  EXPECT_EQ(vyxsTone_32fc(c, 2, 1.0f, 0.75f, &phase, vyxHintDefault), vyxStsOk);
  EXPECT_EQ(vyxsTone_32fc(c, 2, 1.0f, 1.0f, &phase, vyxHintDefault), vyxStsToneFreqOutOfRange);
  Vyx16s s[2];
  EXPECT_EQ(vyxsTone_16s(s, 2, 0, 0.1f, &phase, vyxHintDefault), vyxStsToneMagnitudeNotPositive);
  double d[2], dp = kTwoPi;
  EXPECT_EQ(vyxsTone_64f(d, 2, 1.0, 0.1, &dp, vyxHintDefault), vyxStsTonePhaseOutOfRange);
  // A hint outside 0 to 2 is the default.
  dp = 0;
  EXPECT_EQ(vyxsTone_64f(d, 2, 1.0, 0.1, &dp, static_cast<VyxsAlgHint>(77)), vyxStsOk);
}

// The whole-length recurrence of the real types, step by step: the cosines of (phi, phi + w, w,
// 0) from the vector math, x[2] and x[3] by k1 = 2cos w, then x[n] = k2 x[n-2] - x[n-4] with
// k2 = fma(k1, k1, -2), every step one fused multiply-subtract in double, each value rounded to
// the type when stored.
template <class F>
std::vector<F> wholeRecurrence(int len, F magn, F rFreq, F phase) {
  const double w = static_cast<double>(rFreq) * kTwoPi, phi = static_cast<double>(phase);
  double angle[4] = {phi, phi + w, w, 0};
  if constexpr (sizeof(F) == 4)
    vyx::ownsElemCos_64f_Mid(angle, angle, 4);
  else
    vyx::ownsElemCos_64f_High(angle, angle, 4);
  const double k1 = angle[2] + angle[2], k2 = std::fma(k1, k1, -2.0);
  std::vector<double> x(static_cast<std::size_t>(std::max(len, 4)));
  x[0] = static_cast<double>(magn) * angle[0];
  x[1] = static_cast<double>(magn) * angle[1];
  x[2] = std::fma(k1, x[1], -x[0]);
  x[3] = std::fma(k1, x[2], -x[1]);
  for (std::size_t n = 4; n < x.size(); ++n) x[n] = std::fma(k2, x[n - 2], -x[n - 4]);
  return std::vector<F>(x.begin(), x.begin() + len);
}

TEST_F(ToneTest, WholeRecurrenceOfTheRealTypesBitForBit) {
  for (const int len : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 33, 1000, 2047, 2048, 2049}) {
    SCOPED_TRACE(len);
    std::vector<float> f(len);
    std::vector<double> d(len);
    float phaseF = 0.5f;
    double phaseD = 0.5;
    ASSERT_EQ(vyxsTone_32f(f.data(), len, 1.5f, 0.0123f, &phaseF, vyxHintDefault), vyxStsOk);
    ASSERT_EQ(vyxsTone_64f(d.data(), len, 1.5, 0.0123, &phaseD, vyxHintPrecise), vyxStsOk);
    EXPECT_EQ(f, wholeRecurrence<float>(len, 1.5f, 0.0123f, 0.5f));
    EXPECT_EQ(d, wholeRecurrence<double>(len, 1.5, 0.0123, 0.5));
  }
}

// The blocked scheme of the fast hint, step by step: each block of B samples (1024 single, 2048
// double) starts from the trigonometry of its own fused angles a0 = fma(first, w, phi) and
// a1 = fma(first + 1, w, phi), runs the one-step recurrence in double for its first 16 single or
// 8 double values, and continues them over a lag of half that many values, each product and
// difference rounded to the type. Components in, components out; complex parts interleaved.
template <class F, int kParts>
std::vector<F> blockedRecurrence(int len, F magn, F rFreq, F phase) {
  constexpr int kBlock = sizeof(F) == 4 ? 1024 : 2048;
  constexpr int kStartValues = sizeof(F) == 4 ? 16 : 8, kLag = kStartValues / 2;
  constexpr int kStart = kStartValues / kParts;
  const double w = static_cast<double>(rFreq) * kTwoPi, phi = static_cast<double>(phase);
  const double a = static_cast<double>(magn);
  std::vector<F> out(static_cast<std::size_t>(len) * kParts);
  for (int first = 0; first < len; first += kBlock) {
    const int n = std::min(kBlock, len - first);
    const double f = first;
    double cosine[4] = {std::fma(f, w, phi), std::fma(f + 1, w, phi), w, 0}, sine[4] = {};
    if constexpr (sizeof(F) == 4)
      kParts == 2 ? vyx::ownsElemSinCos_64f_Mid(cosine, sine, cosine, 4)
                  : vyx::ownsElemCos_64f_Mid(cosine, cosine, 4);
    else
      kParts == 2 ? vyx::ownsElemSinCos_64f_High(cosine, sine, cosine, 4)
                  : vyx::ownsElemCos_64f_High(cosine, cosine, 4);
    const double k1 = cosine[2] + cosine[2];
    F* v = out.data() + static_cast<std::size_t>(first) * kParts;
    double s[kParts][2];  // samples m-2 and m-1 of each part
    for (int p = 0; p < kParts; ++p) {
      s[p][0] = a * (p == 0 ? cosine[0] : sine[0]);
      s[p][1] = a * (p == 0 ? cosine[1] : sine[1]);
    }
    for (int m = 0; m < std::min(n, kStart); ++m) {
      for (int p = 0; p < kParts; ++p) {
        double x = s[p][std::min(m, 1)];
        if (m >= 2) {
          x = std::fma(k1, s[p][1], -s[p][0]);
          s[p][0] = s[p][1], s[p][1] = x;
        }
        v[m * kParts + p] = static_cast<F>(x);
      }
    }
    const double t = k1 * k1, two4 = std::fma(t - 4.0, t, 2.0);
    const int lagSamples = kLag / kParts;
    const F c = static_cast<F>(lagSamples == 8   ? std::fma(two4, two4, -2.0)
                               : lagSamples == 4 ? two4
                                                 : std::fma(k1, k1, -2.0));
    for (int i = kStartValues; i < n * kParts; ++i) {
      const F product = c * v[i - kLag];
      v[i] = product - v[i - 2 * kLag];
    }
  }
  return out;
}

// Every grouping of whole blocks (one to nine, run side by side in fours and twos), with and
// without a short last block, and a start run cut short.
TEST_F(ToneTest, FastHintBlocksBitForBit) {
  const auto lengths = [](int block) {
    std::vector<int> l = {1, 2, 9, 17, block - 1, block, block + 1};
    for (int blocks = 2; blocks <= 9; ++blocks)
      for (const int extra : {0, 3, 17}) l.push_back(blocks * block + extra);
    return l;
  };
  // One block length a precision; the real tone at a low frequency, the complex one at a high.
  const auto check = [&]<class T, class C>(auto real, auto complex, int block, T magn, T low,
                                           T high, T start) {
    for (const int len : lengths(block)) {
      SCOPED_TRACE(len);
      std::vector<T> r(len);
      std::vector<C> c(len);
      T phase = start;
      ASSERT_EQ(real(r.data(), len, magn, low, &phase, vyxHintFast), vyxStsOk);
      phase = start;
      ASSERT_EQ(complex(c.data(), len, magn, high, &phase, vyxHintFast), vyxStsOk);
      EXPECT_EQ(r, (blockedRecurrence<T, 1>(len, magn, low, start)));
      const std::vector<T> parts(&c[0].re, &c[0].re + 2 * len);
      EXPECT_EQ(parts, (blockedRecurrence<T, 2>(len, magn, high, start)));
    }
  };
  check.template operator()<float, Vyx32fc>(vyxsTone_32f, vyxsTone_32fc, 1024, 1.5f, 0.0123f, 0.61f,
                                            0.5f);
  check.template operator()<double, Vyx64fc>(vyxsTone_64f, vyxsTone_64fc, 2048, 1.5, 0.0123, 0.61,
                                             0.5);
}

// A short last block runs beside the whole ones only past its start run; the steps that run on
// past its end then continue the true tone, and at the largest magnitude raise no overflow.
TEST_F(ToneTest, FastHintShortLastBlockRaisesNoOverflow) {
  for (const int len : {2 * 1024 + 5, 2 * 1024 + 17, 3 * 1024 + 16}) {
    SCOPED_TRACE(len);
    std::vector<float> dst(len);
    float phase = 0;
    _mm_setcsr(vyx::test::kDefaultMxcsr);
    ASSERT_EQ(vyxsTone_32f(dst.data(), len, FLT_MAX, 0.0f, &phase, vyxHintFast), vyxStsOk);
    EXPECT_EQ(_mm_getcsr() & 0x1D, 0u);  // invalid, divide-by-zero, overflow, underflow
  }
}

}  // namespace
