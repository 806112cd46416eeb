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

namespace {

// The design's steps in double, bit for bit: the tones and windows come from the exports it
// is built on; the divisors pi t run in blocks (8 for one tone, 4 for two) whose first divisor
// grows by the block's multiple of pi and whose others add k pi to it, the rest adding pi one at
// a time; the gains sum in eight-lane accumulators: for lowpass and bandstop four of them over
// blocks of 32 from index 1, a remainder of 9 or more through them eight at a time, a shorter
// one one by one, then pTaps[0]; for the highpass the even and odd indices over blocks of 8 from
// index 1, then the rest with alternating signs; for the bandpass eight products at a time.
// Lanes are summed in halves.
std::vector<double> designSteps(Kind kind, double f1, double f2, int len, int window,
                                bool normalise) {
  constexpr double pi = 3.141592653589793, twoPi = 6.283185307179586, halfPi = 1.5707963267948966;
  const int half = len / 2;
  const bool odd = len % 2 == 1;
  const auto tone = [](std::vector<double>& area, int count, double f, double phi) {
    if (phi >= twoPi) phi = 0;
    area.assign(count, 0);
    vyxsTone_64f(area.data(), count, 1.0, f, &phi, vyxHintPrecise);
  };
  const auto sine = [&](double f) {
    if (!odd) return pi * f + 3 * halfPi;
    return f < 0.25 ? twoPi * f + 3 * halfPi : twoPi * f - halfPi;
  };
  std::vector<double> h(len, 0), a, b;
  double centre = 0;
  switch (kind) {
    case Kind::lowpass:
      centre = 2 * f1;
      tone(a, half + 1, f1, sine(f1));
      break;
    case Kind::highpass:
      centre = 1 - 2 * f1;
      tone(a, half + 1, f1, odd ? twoPi * f1 + halfPi : pi * f1);
      break;
    case Kind::bandpass:
      centre = 2 * (f2 - f1);
      tone(a, half + 1, f1, odd ? twoPi * f1 + halfPi : pi * f1 + halfPi);
      tone(b, half + 1, f2, sine(f2));
      break;
    case Kind::bandstop:
      centre = 1 + 2 * (f1 - f2);
      tone(a, half + 1, f1, odd ? sine(f1) : pi * f1 + halfPi);
      tone(b, half + 1, f2, odd ? twoPi * f2 + halfPi : pi * f2 + 3 * halfPi);
      break;
  }
  if (odd) h[half] = centre;
  const bool two = kind == Kind::bandpass || kind == Kind::bandstop;
  const int block = two ? 4 : 8;
  std::vector<double> divisor(half);
  double first = odd ? pi : halfPi;
  int i = 0;
  for (; i + block <= half; i += block, first += block * pi)
    for (int k = 0; k < block; ++k) divisor[i + k] = first + k * pi;
  for (double d = first; i < half; ++i, d += pi) divisor[i] = d;
  for (i = 0; i < half; ++i) {
    double num = two ? b[i] + a[i] : a[i];
    if (kind == Kind::bandstop && !odd) num = (i % 2 == 0 ? 1.0 : -1.0) - (a[i] + b[i]);
    h[half - 1 - i] = num / divisor[i];
  }
  switch (window) {
    case 0:
      vyxsWinBartlett_64f_I(h.data(), len);
      break;
    case 1:
      vyxsWinBlackmanOpt_64f_I(h.data(), len);
      break;
    case 2:
      vyxsWinHamming_64f_I(h.data(), len);
      break;
    case 3:
      vyxsWinHann_64f_I(h.data(), len);
      break;
  }
  const auto halves = [](double* lane) {
    for (int width = 4; width >= 1; width /= 2)
      for (int k = 0; k < width; ++k) lane[k] = lane[k] + lane[k + width];
    return lane[0];
  };
  if (normalise) {
    double g = 0;
    if (kind == Kind::lowpass || kind == Kind::bandstop) {
      double acc[4][8] = {}, total[8];
      int n = 1;
      for (; half - n >= 32; n += 32)
        for (int j = 0; j < 32; ++j) acc[j / 8][j % 8] += h[n + j];
      if (half - n >= 9)
        for (int j = 0; n < half; ++j, n += 8)
          for (int k = 0; k < 8 && n + k < half; ++k) acc[j][k] += h[n + k];
      for (int k = 0; k < 8; ++k) total[k] = (acc[0][k] + acc[1][k]) + (acc[2][k] + acc[3][k]);
      double sum = halves(total);
      for (; n < half; ++n) sum += h[n];
      g = 2 * (h[0] + sum) + (odd ? h[half] : 0);
    } else if (kind == Kind::highpass) {
      double even = 0, oddSum = 0;
      int n = 1;
      for (; half - n >= 8; n += 8)
        for (int k = 0; k < 8; ++k) (((n + k) % 2 == 0) ? even : oddSum) += h[n + k];
      double sum = h[0] + (even - oddSum);
      for (; n < half; ++n) sum += n % 2 == 0 ? h[n] : -h[n];
      g = 2 * sum + (odd ? (half % 2 == 0 ? h[half] : -h[half]) : 0);
    } else {
      std::vector<double> c;
      tone(c, half, (f1 + f2) * 0.5, odd ? (f1 + f2) * pi : (f1 + f2) * halfPi);
      double lane[8] = {};
      for (int n = 0; n < half; ++n) lane[n % 8] += h[half - 1 - n] * c[n];
      g = 2 * halves(lane) + (odd ? h[half] : 0);
    }
    const double scale = 1.0 / std::fabs(g);
    for (int n = 0; n < half; ++n) h[n] *= scale;
    if (odd) h[half] *= scale;
  }
  for (i = 0; i < half; ++i) h[len - 1 - i] = kind == Kind::highpass && !odd ? -h[i] : h[i];
  return h;
}

TEST_F(FirDesignTest, FollowsItsStepsBitForBit) {
  std::vector<Vyx8u> buffer(32 * (300 / 4) + 48);
  for (const Kind kind : {Kind::lowpass, Kind::highpass, Kind::bandpass, Kind::bandstop}) {
    for (int len = 5; len <= 300; len += len < 80 ? 1 : 37) {
      for (const int window : {0, 1, 2, 3, 4}) {
        for (const bool normalise : {false, true}) {
          SCOPED_TRACE(std::to_string(static_cast<int>(kind)) + " len " + std::to_string(len) +
                       " window " + std::to_string(window) + (normalise ? " normalised" : ""));
          const double f1 = 0.13, f2 = kind == Kind::lowpass || kind == Kind::highpass ? f1 : 0.31;
          std::vector<double> taps(len);
          const auto type = static_cast<VyxsWindowType>(window);
          const int doNormal = normalise ? 1 : 0;
          VyxStatus status = vyxStsOk;
          switch (kind) {
            case Kind::lowpass:
              status = vyxsFIRGenLowpass_64f(f1, taps.data(), len, type, doNormal, buffer.data());
              break;
            case Kind::highpass:
              status = vyxsFIRGenHighpass_64f(f1, taps.data(), len, type, doNormal, buffer.data());
              break;
            case Kind::bandpass:
              status =
                  vyxsFIRGenBandpass_64f(f1, f2, taps.data(), len, type, doNormal, buffer.data());
              break;
            case Kind::bandstop:
              status =
                  vyxsFIRGenBandstop_64f(f1, f2, taps.data(), len, type, doNormal, buffer.data());
              break;
          }
          ASSERT_EQ(status, vyxStsOk);
          EXPECT_EQ(taps, designSteps(kind, f1, f2, len, window, normalise));
        }
      }
    }
  }
}

}  // namespace
