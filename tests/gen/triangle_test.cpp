// The triangle wave against its segment formulas at the phases phase + n w (mod 2pi) in long
// double, over both methods of the double types; the stated values, the phase handed back and
// the order of the checks.
#include <gtest/gtest.h>
#include <immintrin.h>

#include <algorithm>
#include <cfenv>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/fenced.h"
#include "support/fp_environment.h"
#include "vyxs.h"

namespace {

using vyx::test::Fenced;

constexpr long double kPi = 3.141592653589793238462643383279502884L;
constexpr double kTwoPi = 6.283185307179586;

class TriangleTest : public vyx::test::FpEnvironmentTest {};

long double wave(long double magn, long double asym, long double phi) {
  phi = std::fmod(phi, 2 * kPi);
  const long double a = kPi + asym, b = kPi - asym;
  return phi <= a ? magn * (1 - 2 * phi / a) : magn * (2 * (phi - a) / b - 1);
}

struct Member {
  std::string name;
  int parts;
  bool integer, single;
  std::function<VyxStatus(void*, int, double, double, double, double*)> run;
};

template <class T, class M, class P>
Member member(std::string name, int parts, bool integer, VyxStatus (*f)(T*, int, M, P, P, P*)) {
  return {name, parts, integer, sizeof(P) == 4,
          [f](void* dst, int len, double magn, double rFreq, double asym, double* phase) {
            P p = static_cast<P>(*phase);
            const VyxStatus status = f(static_cast<T*>(dst), len, static_cast<M>(magn),
                                       static_cast<P>(rFreq), static_cast<P>(asym), &p);
            *phase = p;
            return status;
          }};
}

std::vector<Member> members() {
  return {member("16s", 1, true, vyxsTriangle_16s),  member("16sc", 2, true, vyxsTriangle_16sc),
          member("32f", 1, false, vyxsTriangle_32f), member("32fc", 2, false, vyxsTriangle_32fc),
          member("64f", 1, false, vyxsTriangle_64f), member("64fc", 2, false, vyxsTriangle_64fc)};
}

TEST_F(TriangleTest, MatchesTheSegmentFormulas) {
  struct Case {
    double magn, rFreq, asym, phase;
    int len;
  };
  // Frequencies on both sides of the switches of the double types, 0.11 and 0.14; asymmetries
  // near +-pi where a step passes both turning points.
  const Case cases[] = {{1, 0.25, 0, 0, 9},        {8, 0.1, 1, 0, 11},
                        {3, 0.013, -2, 5, 3000},   {2, 0.1399, 0.5, 1, 700},
                        {2, 0.14, 0.5, 1, 700},    {5, 0.109, -0.3, 2, 999},
                        {5, 0.11, -0.3, 2, 999},   {1, 0.45, 3.1, 0.2, 500},
                        {1, 0.47, -3.1, 6.2, 500}, {100, 0.0007, 0.2, 3.3, 4000},
                        {1, 0, 0.7, 1.7, 10},      {1, 0.2, 0, 0, 1}};
  for (const Member& m : members()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(m.name + " rFreq " + std::to_string(c.rFreq) + " asym " +
                   std::to_string(c.asym) + " len " + std::to_string(c.len));
      const double magn = m.integer ? std::min(c.magn * 1000, 30000.0) : c.magn;
      const int count = c.len * m.parts;
      Fenced<std::uint8_t> dst(count * (m.integer ? 2 : m.single ? 4 : 8));
      double phase = c.phase;
      ASSERT_EQ(m.run(dst.data(), c.len, magn, c.rFreq, c.asym, &phase), vyxStsOk);
      const long double f = m.single ? (long double)(float)c.rFreq : c.rFreq;
      const long double asym = m.single ? (long double)(float)c.asym : c.asym;
      const long double phi = m.single ? (long double)(float)c.phase : c.phase;
      const long double w = (long double)kTwoPi * f;
      const double bound = m.integer ? 1.0 : m.single ? 3e-5 * magn : 1e-9 * magn;
      for (int k = 0; k < count; ++k) {
        const long double at = phi + (k / m.parts) * w + (k % m.parts ? (3 * kPi + asym) / 2 : 0);
        long double got;
        if (m.integer)
          got = reinterpret_cast<Vyx16s*>(dst.data())[k];
        else if (m.single)
          got = reinterpret_cast<float*>(dst.data())[k];
        else
          got = reinterpret_cast<double*>(dst.data())[k];
        ASSERT_LE(std::fabs(got - wave(magn, asym, at)), bound) << k;
      }
      EXPECT_NEAR(phase, std::fmod(phi + w * c.len, 2 * kPi), m.single ? 1e-5 : 1e-10);
    }
  }
}

TEST_F(TriangleTest, StatedValues) {
  float f[5], phase = 0;
  ASSERT_EQ(vyxsTriangle_32f(f, 5, 1, 0.25f, 0, &phase), vyxStsOk);
  EXPECT_EQ(std::vector<float>(f, f + 5), (std::vector<float>{1, 0, -1, 0, 1}));
  Vyx32fc c[5];
  phase = 0;
  ASSERT_EQ(vyxsTriangle_32fc(c, 5, 1, 0.25f, 0, &phase), vyxStsOk);
  const float re[] = {1, 0, -1, 0, 1}, im[] = {0, 1, 0, -1, 0};
  for (int n = 0; n < 5; ++n) {
    EXPECT_NEAR(c[n].re, re[n], 1e-6);
    EXPECT_NEAR(c[n].im, im[n], 1e-6);
  }
  // Halves round away from zero.
  Vyx16s s[9];
  phase = 0;
  ASSERT_EQ(vyxsTriangle_16s(s, 9, 1, 0.125f, 0, &phase), vyxStsOk);
  EXPECT_EQ(std::vector<int>(s, s + 9), (std::vector<int>{1, 1, 0, -1, -1, -1, 0, 1, 1}));
  phase = 0;
  ASSERT_EQ(vyxsTriangle_16s(s, 9, 100, 0.125f, 0, &phase), vyxStsOk);
  EXPECT_EQ(std::vector<int>(s, s + 9), (std::vector<int>{100, 50, 0, -50, -100, -50, 0, 50, 100}));
  // rFreq 0: a constant, and the phase stays.
  double d[4], dp = 2.0;
  ASSERT_EQ(vyxsTriangle_64f(d, 4, 3, 0, 0, &dp), vyxStsOk);
  EXPECT_EQ(dp, 2.0);
  for (const double x : d) EXPECT_DOUBLE_EQ(x, 3 * (1 - 4 / 3.141592653589793));
}

// The steps and periods, multiples of 4pi magn, leave the range from DBL_MAX / (4pi) on; the
// double types still follow the formulas up to the largest magnitude, by both methods, and in
// the rounding modes whose overflow gives DBL_MAX rather than an infinity.
TEST_F(TriangleTest, LargestMagnitudesFollowTheFormulas) {
  constexpr int kLen = 12;
  for (const int mode : {FE_TONEAREST, FE_DOWNWARD, FE_TOWARDZERO})
    for (const double rFreq : {0.0, 0.01, 0.25}) {
      for (const double magn : {DBL_MAX / 12, DBL_MAX}) {
        SCOPED_TRACE("mode " + std::to_string(mode) + " rFreq " + std::to_string(rFreq) + " magn " +
                     std::to_string(magn));
        double re[kLen], phase = 1, complexPhase = 1;
        Vyx64fc z[kLen];
        std::fesetround(mode);
        const VyxStatus real = vyxsTriangle_64f(re, kLen, magn, rFreq, 0.5, &phase);
        const VyxStatus complex = vyxsTriangle_64fc(z, kLen, magn, rFreq, 0.5, &complexPhase);
        std::fesetround(FE_TONEAREST);
        ASSERT_EQ(real, vyxStsOk);
        ASSERT_EQ(complex, vyxStsOk);
        for (int n = 0; n < kLen; ++n) {
          const long double at = 1 + n * ((long double)kTwoPi * rFreq);
          const long double bound = 1e-12L * magn;
          EXPECT_LE(std::fabs(re[n] - wave(magn, 0.5, at)), bound) << n;
          EXPECT_LE(std::fabs(z[n].re - wave(magn, 0.5, at)), bound) << n;
          EXPECT_LE(std::fabs(z[n].im - wave(magn, 0.5, at + (3 * kPi + 0.5) / 2)), bound) << n;
        }
      }
    }
}

// asym -pi: the rising sawtooth, +magn at phase 0 and a rise from -magn after it.
TEST_F(TriangleTest, MinusPiGivesTheRisingSawtooth) {
  for (const double rFreq : {0.1, 0.2}) {
    std::vector<double> d(20);
    double phase = 0;
    ASSERT_EQ(vyxsTriangle_64f(d.data(), 20, 2, rFreq, -3.141592653589793, &phase), vyxStsOk);
    for (int n = 0; n < 20; ++n) {
      const double phi = std::fmod(n * rFreq * kTwoPi, kTwoPi);
      const double expected = phi < 1e-9 || kTwoPi - phi < 1e-9 ? 2 : 2 * (phi / kPi - 1);
      EXPECT_NEAR(d[n], expected, 1e-9) << rFreq << " " << n;
    }
  }
}

// The sawtooth's empty falling segment divides nothing by its zero length: like any wave of
// ordinary arguments it raises neither divide-by-zero nor invalid (at rFreq 0 too).
TEST_F(TriangleTest, SawtoothRaisesNoFlag) {
  for (const double rFreq : {0.0, 0.01, 0.1, 0.3}) {
    std::vector<double> d(40);
    double phase = 6.2831853071795853;
    _mm_setcsr(vyx::test::kDefaultMxcsr);
    ASSERT_EQ(vyxsTriangle_64f(d.data(), 40, 2, rFreq, -3.141592653589793, &phase), vyxStsOk);
    EXPECT_EQ(_mm_getcsr() & 0x0Du, 0u) << "64f " << rFreq;
    phase = 0;
    _mm_setcsr(vyx::test::kDefaultMxcsr);
    ASSERT_EQ(vyxsTriangle_64fc(reinterpret_cast<Vyx64fc*>(d.data()), 20, 2, rFreq,
                                -3.141592653589793, &phase),
              vyxStsOk);
    EXPECT_EQ(_mm_getcsr() & 0x0Du, 0u) << "64fc " << rFreq;
  }
}

// A single precision phase that rounds up to 2pi comes back as 0, so that the next call runs.
TEST_F(TriangleTest, HandedBackPhaseAlwaysPassesTheNextCheck) {
  float below = std::nextafter(static_cast<float>(kTwoPi), 0.0f);
  float f[4];
  ASSERT_EQ(vyxsTriangle_32f(f, 4, 1, 1e-8f, 0, &below), vyxStsOk);
  EXPECT_EQ(below, 0.0f);
  EXPECT_EQ(vyxsTriangle_32f(f, 4, 1, 1e-8f, 0, &below), vyxStsOk);
}

TEST_F(TriangleTest, ChecksInTheirOrder) {
  float f[2], phase = 0, bad = 7;
  EXPECT_EQ(vyxsTriangle_32f(nullptr, 0, 0, 2, 9, nullptr), vyxStsNullPointer);
  EXPECT_EQ(vyxsTriangle_32f(nullptr, 0, 0, 2, 9, &bad), vyxStsTriangleMagnitudeNotPositive);
  EXPECT_EQ(vyxsTriangle_32f(nullptr, 0, 1, 0.5f, 9, &bad), vyxStsTriangleFreqOutOfRange);
  EXPECT_EQ(vyxsTriangle_32f(nullptr, 0, 1, 0.1f, 3.1415927f, &bad), vyxStsTriangleAsymOutOfRange);
  EXPECT_EQ(vyxsTriangle_32f(nullptr, 0, 1, 0.1f, -3.1415927f, &bad), vyxStsTriangleAsymOutOfRange);
  EXPECT_EQ(vyxsTriangle_32f(nullptr, 0, 1, 0.1f, 0, &bad), vyxStsTrianglePhaseOutOfRange);
  EXPECT_EQ(vyxsTriangle_32f(nullptr, 0, 1, 0.1f, 0, &phase), vyxStsNullPointer);
  EXPECT_EQ(vyxsTriangle_32f(f, 0, 1, 0.1f, 0, &phase), vyxStsBadSize);
  EXPECT_EQ(vyxsTriangle_32f(f, INT_MIN, 1, 0.1f, 0, &phase), vyxStsBadSize);
  Vyx16s s[2];
  EXPECT_EQ(vyxsTriangle_16s(s, 2, -5, 0.1f, 0, &phase), vyxStsTriangleMagnitudeNotPositive);
  double d[2], dp = -0.1;
  EXPECT_EQ(vyxsTriangle_64f(d, 2, 1, 0.1, -3.141592653589793, &dp), vyxStsTrianglePhaseOutOfRange);
  EXPECT_EQ(phase, 0.0f);
}

}  // namespace
