// The window-method FIR design against its definition in long double: the ideal responses at
// distance t from the centre, the windows' closed formulas and the gain normalisation; the
// frequency responses that result; the work buffer at every alignment; the checks.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "support/fenced.h"
#include "support/fp_environment.h"
#include "vyxs.h"

namespace {

using vyx::test::Fenced;

constexpr long double kPi = 3.141592653589793238462643383279502884L;

class FirDesignTest : public vyx::test::FpEnvironmentTest {};

enum class Kind { lowpass, highpass, bandpass, bandstop };

// The ideal response at the signed distance d from the centre (d = 0 the centre of an odd
// length).
long double ideal(Kind kind, long double f1, long double f2, long double d) {
  const auto sinc = [d](long double f) {
    return d == 0 ? 2 * f : std::sin(2 * kPi * f * d) / (kPi * d);
  };
  switch (kind) {
    case Kind::lowpass:
      return sinc(f1);
    case Kind::highpass:
      // The even length, whose distances are halves, has the antisymmetric cos(2pi f d)/(pi d).
      if (std::fmod(std::fabs(d), 1.0L) == 0.5L) return std::cos(2 * kPi * f1 * d) / (kPi * d);
      return (d == 0 ? 1 : 0) - sinc(f1);
    case Kind::bandpass:
      return sinc(f2) - sinc(f1);
    case Kind::bandstop:
      return (d == 0 ? 1 : std::sin(kPi * d) / (kPi * d)) + sinc(f1) - sinc(f2);
  }
  return 0;
}

long double windowWeight(int type, int n, int len) {
  const long double x = 2 * kPi * n / (len - 1);
  switch (type) {
    case 0:
      return n <= (len - 1) / 2 ? 2.0L * n / (len - 1) : 2 - 2.0L * n / (len - 1);
    case 1: {
      const long double a = -0.5L / (1 + std::cos(2 * kPi / (len - 1)));
      return (a + 1) / 2 - 0.5L * std::cos(x) - a / 2 * std::cos(2 * x);
    }
    case 2:
      return 0.54L - 0.46L * std::cos(x);
    case 3:
      return 0.5L - 0.5L * std::cos(x);
    default:
      return 1;
  }
}

// The amplitude at frequency f: sum h[n] e^(-2 pi i f n).
long double amplitude(const std::vector<long double>& h, long double f) {
  std::complex<long double> sum = 0;
  for (std::size_t n = 0; n < h.size(); ++n) sum += h[n] * std::polar(1.0L, -2 * kPi * f * n);
  return std::abs(sum);
}

std::vector<long double> reference(Kind kind, long double f1, long double f2, int len, int window,
                                   bool normalise) {
  std::vector<long double> h(len);
  for (int n = 0; n < len; ++n)
    h[n] = ideal(kind, f1, f2, (len - 1) / 2.0L - n) * windowWeight(window, n, len);
  if (normalise) {
    long double gain = 0;
    const long double fm = (f1 + f2) / 2;
    for (int n = 0; n < len; ++n) {
      if (kind == Kind::highpass)
        gain += (n % 2 ? -1 : 1) * h[n];
      else if (kind == Kind::bandpass)
        gain += h[n] * std::cos(2 * kPi * fm * (n - (len - 1) / 2.0L));
      else
        gain += h[n];
    }
    for (auto& x : h) x /= std::fabs(gain);
  }
  return h;
}

// The window travels as an int: a value outside the enumeration is no value of its type.
using Design = std::function<VyxStatus(Vyx64f*, int, int, int, Vyx8u*)>;

Design designOf(Kind kind, double f1, double f2) {
  switch (kind) {
    case Kind::lowpass:
      return [=](Vyx64f* t, int n, int w, int d, Vyx8u* b) {
        return vyxsFIRGenLowpass_64f(f1, t, n, static_cast<VyxsWindowType>(w), d, b);
      };
    case Kind::highpass:
      return [=](Vyx64f* t, int n, int w, int d, Vyx8u* b) {
        return vyxsFIRGenHighpass_64f(f1, t, n, static_cast<VyxsWindowType>(w), d, b);
      };
    case Kind::bandpass:
      return [=](Vyx64f* t, int n, int w, int d, Vyx8u* b) {
        return vyxsFIRGenBandpass_64f(f1, f2, t, n, static_cast<VyxsWindowType>(w), d, b);
      };
    default:
      return [=](Vyx64f* t, int n, int w, int d, Vyx8u* b) {
        return vyxsFIRGenBandstop_64f(f1, f2, t, n, static_cast<VyxsWindowType>(w), d, b);
      };
  }
}

TEST_F(FirDesignTest, MatchesTheDefinitionForEveryKindWindowAndLength) {
  struct Case {
    Kind kind;
    const char* name;
    double f1, f2;
  };
  const Case cases[] = {
      {Kind::lowpass, "lowpass", 0.2, 0.2},     {Kind::lowpass, "lowpass", 0.3, 0.3},
      {Kind::highpass, "highpass", 0.15, 0.15}, {Kind::highpass, "highpass", 0.4, 0.4},
      {Kind::bandpass, "bandpass", 0.1, 0.3},   {Kind::bandpass, "bandpass", 0.26, 0.45},
      {Kind::bandstop, "bandstop", 0.12, 0.2},  {Kind::bandstop, "bandstop", 0.3, 0.41}};
  for (const Case& c : cases) {
    for (const int len : {5, 6, 7, 8, 31, 64, 101, 256}) {
      for (const int window : {0, 1, 2, 3, 4, -1}) {
        for (const int normalise : {0, -1}) {
          SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.f1) + " len " +
                       std::to_string(len) + " window " + std::to_string(window) + " normalise " +
                       std::to_string(normalise));
          int size = 0;
          ASSERT_EQ(vyxsFIRGenGetBufferSize(len, &size), vyxStsOk);
          Fenced<Vyx8u> buffer(size);
          Fenced<Vyx64f> taps(len);
          ASSERT_EQ(
              designOf(c.kind, c.f1, c.f2)(taps.data(), len, window, normalise, buffer.data()),
              vyxStsOk);
          const auto h = reference(c.kind, c.f1, c.f2, len, window, normalise != 0);
          for (int n = 0; n < len; ++n) ASSERT_NEAR(taps[n], h[n], 1e-10) << n;
          // Exact symmetry, or antisymmetry for the even highpass.
          const bool anti = c.kind == Kind::highpass && len % 2 == 0;
          for (int n = 0; n < len / 2; ++n)
            ASSERT_EQ(taps[len - 1 - n], anti ? -taps[n] : taps[n]) << n;
        }
      }
    }
  }
}

// The responses: a Hamming lowpass, highpass, bandpass and bandstop of 101 taps pass their
// bands within 1% and stop the others below 1%, and the normalised gain is 1.
TEST_F(FirDesignTest, FrequencyResponses) {
  int size = 0;
  ASSERT_EQ(vyxsFIRGenGetBufferSize(101, &size), vyxStsOk);
  std::vector<Vyx8u> buffer(size);
  std::vector<double> t(101);
  const auto response = [&](long double f) {
    return amplitude(std::vector<long double>(t.begin(), t.end()), f);
  };
  ASSERT_EQ(vyxsFIRGenLowpass_64f(0.2, t.data(), 101, vyxWindowHamming, 1, buffer.data()),
            vyxStsOk);
  EXPECT_NEAR(response(0), 1, 1e-12);
  EXPECT_NEAR(response(0.1), 1, 0.01);
  EXPECT_NEAR(response(0.2), 0.5, 0.02);  // the cut-off lies halfway
  EXPECT_LT(response(0.3), 0.01);
  ASSERT_EQ(vyxsFIRGenHighpass_64f(0.2, t.data(), 101, vyxWindowHamming, 1, buffer.data()),
            vyxStsOk);
  EXPECT_NEAR(response(0.5), 1, 1e-12);
  EXPECT_LT(response(0.1), 0.01);
  ASSERT_EQ(vyxsFIRGenBandpass_64f(0.1, 0.3, t.data(), 101, vyxWindowHamming, 1, buffer.data()),
            vyxStsOk);
  EXPECT_NEAR(response(0.2), 1, 1e-12);
  EXPECT_LT(response(0.02), 0.01);
  EXPECT_LT(response(0.4), 0.01);
  ASSERT_EQ(vyxsFIRGenBandstop_64f(0.1, 0.3, t.data(), 101, vyxWindowHamming, 1, buffer.data()),
            vyxStsOk);
  EXPECT_NEAR(response(0), 1, 1e-12);
  EXPECT_LT(response(0.2), 0.01);
  // An even bandstop has no gain at 0.5; an even highpass none at 0.
  std::vector<double> e(64);
  ASSERT_EQ(vyxsFIRGenBandstop_64f(0.1, 0.3, e.data(), 64, vyxWindowHann, 0, buffer.data()),
            vyxStsOk);
  t.assign(e.begin(), e.end());
  EXPECT_LT(response(0.5), 1e-12);
  ASSERT_EQ(vyxsFIRGenHighpass_64f(0.3, e.data(), 64, vyxWindowHann, 0, buffer.data()), vyxStsOk);
  t.assign(e.begin(), e.end());
  EXPECT_LT(response(0), 1e-12);
}

TEST_F(FirDesignTest, BufferAtEveryAlignmentAndSizes) {
  for (const int len : {5, 6, 7, 8, 11, 12, 19, 50}) {
    int size = 0;
    ASSERT_EQ(vyxsFIRGenGetBufferSize(len, &size), vyxStsOk);
    EXPECT_EQ(size, 32 * (len / 4) + 48);
    for (int offset = 0; offset < 16; ++offset) {
      Fenced<Vyx8u> memory(size + offset);
      std::vector<double> t(len);
      ASSERT_EQ(
          vyxsFIRGenBandstop_64f(0.1, 0.2, t.data(), len, vyxWindowHann, 1, memory.data() + offset),
          vyxStsOk);
      ASSERT_EQ(
          vyxsFIRGenBandpass_64f(0.1, 0.2, t.data(), len, vyxWindowHann, 1, memory.data() + offset),
          vyxStsOk);
    }
  }
  int size = 0;
  EXPECT_EQ(vyxsFIRGenGetBufferSize(4, &size), vyxStsBadSize);
  EXPECT_EQ(vyxsFIRGenGetBufferSize(3, nullptr), vyxStsNullPointer);
  EXPECT_EQ(vyxsFIRGenGetBufferSize(INT_MIN, &size), vyxStsBadSize);
  EXPECT_EQ(vyxsFIRGenGetBufferSize(268435451, &size), vyxStsOk);
  EXPECT_EQ(size, 2147483632);
  EXPECT_EQ(vyxsFIRGenGetBufferSize(268435452, &size), vyxStsBadSize);
  EXPECT_EQ(vyxsFIRGenGetBufferSize(INT_MAX, &size), vyxStsBadSize);
  EXPECT_EQ(size, 2147483632);
}

TEST_F(FirDesignTest, ChecksWriteNothing) {
  std::vector<double> t(9, 7.0);
  std::vector<Vyx8u> b(112);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const auto lowpass = [&](double f, Vyx64f* taps, int len, Vyx8u* buffer) {
    return vyxsFIRGenLowpass_64f(f, taps, len, vyxWindowHann, 0, buffer);
  };
  EXPECT_EQ(lowpass(0.7, nullptr, 9, b.data()), vyxStsNullPointer);
  EXPECT_EQ(lowpass(0.2, t.data(), 9, nullptr), vyxStsNullPointer);
  EXPECT_EQ(lowpass(0.2, t.data(), 4, b.data()), vyxStsBadSize);
  EXPECT_EQ(lowpass(0.2, t.data(), INT_MIN, b.data()), vyxStsBadSize);
  for (const double f : {0.0, 0.5, -0.1, nan})
    EXPECT_EQ(lowpass(f, t.data(), 9, b.data()), vyxStsBadSize) << f;
  EXPECT_EQ(vyxsFIRGenHighpass_64f(nan, t.data(), 9, vyxWindowHann, 0, b.data()), vyxStsBadSize);
  for (const auto& [lo, hi] : std::vector<std::pair<double, double>>{
           {0.2, 0.2}, {0.3, 0.2}, {0.0, 0.2}, {0.1, 0.5}, {nan, 0.2}, {0.1, nan}}) {
    EXPECT_EQ(vyxsFIRGenBandpass_64f(lo, hi, t.data(), 9, vyxWindowHann, 0, b.data()),
              vyxStsBadSize);
    EXPECT_EQ(vyxsFIRGenBandstop_64f(lo, hi, t.data(), 9, vyxWindowHann, 0, b.data()),
              vyxStsBadSize);
  }
  // The band designs test their frequencies before the length.
  EXPECT_EQ(vyxsFIRGenBandpass_64f(0.3, 0.2, nullptr, 2, vyxWindowHann, 0, b.data()),
            vyxStsNullPointer);
  for (const double x : t) EXPECT_EQ(x, 7.0);
}

// The largest doubles below 0.25 (odd lengths) and below 0.5 (even lengths) give phase sums of
// exactly 2pi, which the design takes as 0.
TEST_F(FirDesignTest, EdgeFrequencies) {
  std::vector<Vyx8u> b(200);
  for (const auto& [f, len] : std::vector<std::pair<double, int>>{
           {0.25, 9}, {std::nextafter(0.25, 0.0), 9}, {std::nextafter(0.5, 0.0), 10}}) {
    std::vector<double> t(len);
    ASSERT_EQ(vyxsFIRGenLowpass_64f(f, t.data(), len, vyxWindowRect, 0, b.data()), vyxStsOk);
    const auto h = reference(Kind::lowpass, f, f, len, 4, false);
    for (int n = 0; n < len; ++n) EXPECT_NEAR(t[n], h[n], 1e-12) << f << " " << n;
  }
}

}  // namespace
