// The IIR design against an independent reference in long double: each prototype pole p (on
// the unit circle, or on the Chebyshev ellipse) mapped to z = (4 + s)/(4 - s) with s = W p or
// W / p, the polynomials expanded; the responses at the reference point and the cut-off, the
// ripple band, the stated taps; the matrix inverse and the eigenvalues on their own; the checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "design/matrix.h"
#include "support/fenced.h"
#include "support/fp_environment.h"
#include "vyxs.h"

namespace {

using vyx::test::Fenced;
using Complex = std::complex<long double>;

constexpr long double kPi = 3.141592653589793238462643383279502884L;

class IirDesignTest : public vyx::test::FpEnvironmentTest {};

// The expected taps: b then a, both of order + 1 values, a0 = 1.
std::vector<long double> reference(bool highpass, bool chebyshev, long double rFreq, long double rp,
                                   int order) {
  const long double warped = 4 * std::tan(kPi * rFreq);
  long double sinhMu = 1, coshMu = 1;
  if (chebyshev) {
    const long double eps = std::sqrt(std::pow(10.0L, rp / 10) - 1);
    const long double mu = std::asinh(1 / eps) / order;
    sinhMu = std::sinh(mu);
    coshMu = std::cosh(mu);
  }
  std::vector<Complex> a(order + 1, 0);
  a[0] = 1;
  for (int k = 0; k < order; ++k) {
    const long double theta = kPi / 2 + kPi * (2 * k + 1) / (2 * order);
    const Complex p(sinhMu * std::cos(theta), coshMu * std::sin(theta));
    const Complex s = highpass ? warped / p : warped * p;
    const Complex z = (4.0L + s) / (4.0L - s);
    for (int i = k + 1; i > 0; --i) a[i] -= z * a[i - 1];
  }
  std::vector<long double> taps(2 * order + 2);
  long double sa = 0, sb = 0;
  for (int k = 0; k <= order; ++k) {
    const long double sign = highpass && k % 2 ? -1 : 1;
    sa += a[k].real() * sign;
    taps[order + 1 + k] = a[k].real();
  }
  // Binomial numerator, scaled to the gain g at the reference point.
  long double binomial = 1;
  for (int k = 0; k <= order; ++k) {
    taps[k] = binomial * (highpass && k % 2 ? -1 : 1);
    sb += binomial;
    binomial = binomial * (order - k) / (k + 1);
  }
  const long double g = chebyshev && order % 2 == 0 ? std::pow(10.0L, -rp / 20) : 1;
  for (int k = 0; k <= order; ++k) taps[k] *= sa * g / sb;
  return taps;
}

long double response(const std::vector<double>& taps, int order, long double f) {
  Complex b = 0, a = 0;
  for (int k = 0; k <= order; ++k) {
    const Complex e = std::polar(1.0L, -2 * kPi * f * k);
    b += (long double)taps[k] * e;
    a += (long double)taps[order + 1 + k] * e;
  }
  return std::abs(b / a);
}

TEST_F(IirDesignTest, MatchesTheBilinearImageOfThePrototypePoles) {
  int size = 0;
  ASSERT_EQ(vyxsIIRGenGetBufferSize(5, &size), vyxStsOk);
  ASSERT_EQ(size, 16800);
  for (const bool highpass : {false, true}) {
    for (const int type : {0, 1}) {
      for (int order = 1; order <= 12; ++order) {
        for (const double rFreq : {0.02, 0.1, 0.25, 0.45}) {
          for (const double rp : {0.5, 3.0}) {
            if (type == 0 && rp != 0.5) continue;
            SCOPED_TRACE(std::string(highpass ? "highpass" : "lowpass") + " type " +
                         std::to_string(type) + " order " + std::to_string(order) + " rFreq " +
                         std::to_string(rFreq) + " rp " + std::to_string(rp));
            // The buffer at an odd address against a guard page.
            Fenced<Vyx8u> buffer(16800 + 7);
            std::vector<double> taps(2 * order + 2);
            const auto design = highpass ? vyxsIIRGenHighpass_64f : vyxsIIRGenLowpass_64f;
            ASSERT_EQ(design(rFreq, rp, order, taps.data(), static_cast<VyxsIIRGenType>(type),
                             buffer.data() + 7),
                      vyxStsOk);
            const auto expected = reference(highpass, type == 1, rFreq, rp, order);
            long double largest = 0;
            for (int k = 0; k <= order; ++k)
              largest = std::max(largest, std::fabs(expected[order + 1 + k]));
            EXPECT_EQ(taps[order + 1], 1.0);
            for (int k = 0; k <= order; ++k) {
              EXPECT_NEAR(taps[order + 1 + k], expected[order + 1 + k], 1e-9 * largest) << k;
              EXPECT_NEAR(taps[k], expected[k], 1e-9 * largest + 1e-9 * std::fabs(expected[k]))
                  << k;
            }
            // The gain at the reference point and at the cut-off, where the response of the
            // rounded taps is well conditioned: at high orders and low frequencies the poles
            // crowd near z = 1 and the taps' last bits move the response by far more.
            if (order <= 8 && rFreq >= 0.1) {
              const long double g = type == 1 && order % 2 == 0 ? std::pow(10.0L, -rp / 20) : 1;
              EXPECT_NEAR(response(taps, order, highpass ? 0.5 : 0), g, 1e-8);
              const long double edge = type == 1 ? std::pow(10.0L, -rp / 20) : std::sqrt(0.5L);
              EXPECT_NEAR(response(taps, order, rFreq), edge, 1e-7);
            }
          }
        }
      }
    }
  }
}

// The Chebyshev pass band ripples between 10^(-rp/20) and 1.
TEST_F(IirDesignTest, ChebyshevRippleBand) {
  std::vector<Vyx8u> buffer(16800);
  for (const int order : {3, 4, 7}) {
    std::vector<double> taps(2 * order + 2);
    ASSERT_EQ(
        vyxsIIRGenLowpass_64f(0.2, 2.0, order, taps.data(), vyxIIRGenChebyshev1, buffer.data()),
        vyxStsOk);
    const long double bottom = std::pow(10.0L, -0.1L);
    long double low = 2, high = 0;
    for (int k = 0; k <= 4000; ++k) {
      const long double r = response(taps, order, 0.2L * k / 4000);
      low = std::min(low, r);
      high = std::max(high, r);
    }
    // The peaks between the samples are missed by at most some 1e-6.
    EXPECT_NEAR(low, bottom, 1e-6);
    EXPECT_NEAR(high, 1, 1e-5);
    EXPECT_LT(response(taps, order, 0.3), bottom);
  }
}

// The worst cut-off response found for each order from 6 on, over cut-offs 0.03 to 0.47 0.001
// apart and ripples of 0.01 to 29 dB, within the figure the header states for the order.
TEST_F(IirDesignTest, WorstCutOffResponsesWithinTheStatedFigures) {
  const struct {
    int order;
    bool highpass;
    double rp, rFreq, bound;
  } cases[] = {{6, false, 10, 0.031, 1.3e-9}, {7, true, 3, 0.467, 6e-8},  {8, false, 2, 0.03, 9e-7},
               {9, false, 20, 0.031, 2e-5},   {10, false, 6, 0.03, 2e-4}, {11, true, 2, 0.47, 0.01},
               {12, false, 1, 0.03, 0.14}};
  std::vector<Vyx8u> buffer(16800);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.order);
    std::vector<double> taps(2 * c.order + 2);
    const auto design = c.highpass ? vyxsIIRGenHighpass_64f : vyxsIIRGenLowpass_64f;
    ASSERT_EQ(design(c.rFreq, c.rp, c.order, taps.data(), vyxIIRGenChebyshev1, buffer.data()),
              vyxStsOk);
    EXPECT_NEAR(response(taps, c.order, c.rFreq), std::pow(10.0L, -c.rp / 20), c.bound);
  }
}

TEST_F(IirDesignTest, StatedTaps) {
  std::vector<Vyx8u> buffer(16800);
  double t[8];
  ASSERT_EQ(vyxsIIRGenLowpass_64f(0.25, 0, 1, t, vyxIIRGenButterworth, buffer.data()), vyxStsOk);
  EXPECT_NEAR(t[0], 0.5, 1e-12);
  EXPECT_NEAR(t[1], 0.5, 1e-12);
  EXPECT_EQ(t[2], 1.0);
  EXPECT_NEAR(t[3], 0, 1e-12);
  ASSERT_EQ(vyxsIIRGenHighpass_64f(0.25, -3, 2, t, vyxIIRGenButterworth, buffer.data()), vyxStsOk);
  EXPECT_NEAR(t[0], 0.292893, 1e-6);
  EXPECT_NEAR(t[1], -0.585786, 1e-6);
  EXPECT_NEAR(t[5], 0.171573, 1e-6);
  ASSERT_EQ(vyxsIIRGenLowpass_64f(0.1, 1, 2, t, vyxIIRGenChebyshev1, buffer.data()), vyxStsOk);
  EXPECT_NEAR(t[0], 0.0704225, 1e-6);
  EXPECT_NEAR(t[1], 0.140845, 1e-6);
  EXPECT_NEAR(t[4], -1.19968, 1e-5);
  EXPECT_NEAR(t[5], 0.515739, 1e-6);
  ASSERT_EQ(vyxsIIRGenLowpass_64f(0.1, 1, 3, t, vyxIIRGenChebyshev1, buffer.data()), vyxStsOk);
  EXPECT_NEAR(t[0], 0.0114747, 1e-6);
  EXPECT_NEAR(t[5], -2.13779, 1e-5);
  EXPECT_NEAR(t[6], 1.76935, 1e-5);
  EXPECT_NEAR(t[7], -0.539758, 1e-6);
  // An unknown type designs a Butterworth filter.
  double u[6], v[6];
  ASSERT_EQ(vyxsIIRGenLowpass_64f(0.1, 1, 2, u, vyxIIRGenButterworth, buffer.data()), vyxStsOk);
  for (const int type : {2, -1, 1000}) {
    ASSERT_EQ(vyxsIIRGenLowpass_64f(0.1, 1, 2, v, static_cast<VyxsIIRGenType>(type), buffer.data()),
              vyxStsOk);
    EXPECT_EQ(std::memcmp(u, v, sizeof u), 0) << type;
  }
}

TEST_F(IirDesignTest, ChecksInTheirOrder) {
  std::vector<Vyx8u> b(16800);
  double t[26];
  std::fill(std::begin(t), std::end(t), 7.0);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const auto cheby = vyxIIRGenChebyshev1;
  EXPECT_EQ(vyxsIIRGenLowpass_64f(0.1, 1, 0, nullptr, cheby, b.data()), vyxStsNullPointer);
  EXPECT_EQ(vyxsIIRGenHighpass_64f(0.1, 1, 2, t, cheby, nullptr), vyxStsNullPointer);
  for (const double f : {0.0, 0.5, -1.0, nan})
    EXPECT_EQ(vyxsIIRGenLowpass_64f(f, 1, 0, t, cheby, b.data()), vyxStsIIRGenFreqOutOfRange);
  for (const int order : {0, 13, INT_MIN, INT_MAX})
    EXPECT_EQ(vyxsIIRGenLowpass_64f(0.1, -1, order, t, cheby, b.data()),
              vyxStsIIRGenOrderOutOfRange);
  for (const double rp : {0.0, std::nextafter(29.0, 30.0), -1.0, nan, 1e-17})
    EXPECT_EQ(vyxsIIRGenHighpass_64f(0.1, rp, 3, t, cheby, b.data()), vyxStsIIRGenRippleOutOfRange)
        << rp;
  for (const double x : t) EXPECT_EQ(x, 7.0);
  EXPECT_EQ(vyxsIIRGenHighpass_64f(0.1, 29.0, 11, t, cheby, b.data()), vyxStsOk);
  EXPECT_EQ(vyxsIIRGenHighpass_64f(0.1, -5, 3, t, vyxIIRGenButterworth, b.data()), vyxStsOk);
  int size = 5;
  EXPECT_EQ(vyxsIIRGenGetBufferSize(0, &size), vyxStsIIRGenOrderOutOfRange);
  EXPECT_EQ(size, 5);
  EXPECT_EQ(vyxsIIRGenGetBufferSize(3, nullptr), vyxStsNullPointer);
}

// ---- The inverse and the eigenvalues ----

TEST(IirDesignMatrix, InverseCases) {
  using vyx::design::ownsIIRGenInvert_64f;
  double buffer[144], dst[144];
  const double four = 4, tiny = 1e-16;
  ASSERT_EQ(ownsIIRGenInvert_64f(&four, 8, 8, buffer, dst, 8, 8, 1), vyxStsOk);
  EXPECT_EQ(dst[0], 0.25);
  dst[0] = 9;
  EXPECT_EQ(ownsIIRGenInvert_64f(&tiny, 8, 8, buffer, dst, 8, 8, 1), vyx::design::kSingularMatrix);
  EXPECT_EQ(dst[0], 9);
  for (const int stride : {0, -8, 12})
    EXPECT_EQ(ownsIIRGenInvert_64f(&four, stride, 8, buffer, dst, 8, 8, 1),
              vyx::design::kBadMatrixStride);
  EXPECT_EQ(ownsIIRGenInvert_64f(nullptr, 8, 8, buffer, dst, 8, 8, 0), vyxStsNullPointer);
  EXPECT_EQ(ownsIIRGenInvert_64f(&four, 12, 8, buffer, dst, 8, 8, 0), vyxStsBadSize);
  // Permutations invert to themselves; 1e-3 I of order 6 has a determinant below 2^-52.
  const double swap2[4] = {0, 1, 1, 0};
  ASSERT_EQ(ownsIIRGenInvert_64f(swap2, 16, 8, buffer, dst, 16, 8, 2), vyxStsOk);
  EXPECT_EQ(std::vector<double>(dst, dst + 4), std::vector<double>(swap2, swap2 + 4));
  const double swap3[9] = {1, 0, 0, 0, 0, 1, 0, 1, 0};
  ASSERT_EQ(ownsIIRGenInvert_64f(swap3, 24, 8, buffer, dst, 24, 8, 3), vyxStsOk);
  EXPECT_EQ(std::vector<double>(dst, dst + 9), std::vector<double>(swap3, swap3 + 9));
  double small[36] = {};
  for (int k = 0; k < 6; ++k) small[k * 7] = 1e-3;
  EXPECT_EQ(ownsIIRGenInvert_64f(small, 48, 8, buffer, dst, 48, 8, 6),
            vyx::design::kSingularMatrix);
  const double nearly[4] = {1, 1e-20, 0, 1};
  ASSERT_EQ(ownsIIRGenInvert_64f(nearly, 16, 8, buffer, dst, 16, 8, 2), vyxStsOk);
  EXPECT_EQ(std::vector<double>(dst, dst + 4), (std::vector<double>{1, 0, 0, 1}));
  // A general matrix against A X = I, stored column by column.
  double a[25];
  for (int k = 0; k < 25; ++k) a[k] = std::sin(1.7 * k + 0.4) + (k % 6 == 0 ? 3 : 0);
  ASSERT_EQ(ownsIIRGenInvert_64f(a, 40, 8, buffer, dst, 8, 40, 5), vyxStsOk);
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) {
      long double sum = 0;
      for (int k = 0; k < 5; ++k) sum += (long double)a[r * 5 + k] * dst[c * 5 + k];
      EXPECT_NEAR(sum, r == c ? 1 : 0, 1e-13);
    }
}

TEST(IirDesignMatrix, BilinearTransformation) {
  double scratch[16];
  double a[4] = {0, 1, -1, 0};
  vyx::design::ownsIIRGenMatrixDesign_64f(a, 2, scratch);
  const double expected[4] = {15.0 / 17, 8.0 / 17, -8.0 / 17, 15.0 / 17};
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(a[k], expected[k], 1e-15);
  double b[4] = {0, 1, -1, -2};
  vyx::design::ownsIIRGenMatrixDesign_64f(b, 2, scratch);
  const double expectedB[4] = {23.0 / 25, 8.0 / 25, -8.0 / 25, 7.0 / 25};
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(b[k], expectedB[k], 1e-15);
}

TEST(IirDesignMatrix, EigenvalueCases) {
  using vyx::design::ownsIIRGenEigenvalues_64f;
  double re[12], im[12];
  double one[1] = {-0.0};
  ownsIIRGenEigenvalues_64f(one, 1, re, im);
  EXPECT_TRUE(std::signbit(re[0]) == false && re[0] == 0 && im[0] == 0);
  double diagonal[4] = {2, 0, 0, 3};
  ownsIIRGenEigenvalues_64f(diagonal, 2, re, im);
  EXPECT_EQ(re[0], 2);
  EXPECT_EQ(re[1], 3);
  double rotation[4] = {0, -1, 1, 0};
  ownsIIRGenEigenvalues_64f(rotation, 2, re, im);
  EXPECT_EQ(im[0], -1);
  EXPECT_EQ(im[1], 1);
  EXPECT_EQ(re[0], 0);
  double general[4] = {1, 2, 3, 4};
  ownsIIRGenEigenvalues_64f(general, 2, re, im);
  EXPECT_NEAR(re[0], (5 - std::sqrt(33.0)) / 2, 1e-14);
  EXPECT_NEAR(re[1], (5 + std::sqrt(33.0)) / 2, 1e-14);
  double upper[9] = {1, 2, 3, 0, 4, 5, 0, 0, 6};
  ownsIIRGenEigenvalues_64f(upper, 3, re, im);
  EXPECT_EQ(std::vector<double>(re, re + 3), (std::vector<double>{1, 4, 6}));
  re[0] = 5;
  ownsIIRGenEigenvalues_64f(upper, 0, re, im);
  EXPECT_EQ(re[0], 5);
  // A companion matrix of order 12 with known roots: the characteristic polynomial of
  // diag(roots) conjugated by a dense matrix is hard to build, so take the companion form of
  // prod (z - r_k) for r_k = 0.9 e^(+-j k/4), k = 1 .. 6.
  std::vector<Complex> roots;
  for (int k = 1; k <= 6; ++k) {
    roots.push_back(std::polar(0.9L, k / 4.0L));
    roots.push_back(std::polar(0.9L, -k / 4.0L));
  }
  std::vector<Complex> c(13, 0);
  c[0] = 1;
  for (std::size_t k = 0; k < roots.size(); ++k)
    for (std::size_t i = k + 1; i > 0; --i) c[i] -= roots[k] * c[i - 1];
  double companion[144] = {};
  for (int j = 0; j < 12; ++j) companion[j] = -(double)c[j + 1].real();
  for (int i = 1; i < 12; ++i) companion[i * 12 + i - 1] = 1;
  ownsIIRGenEigenvalues_64f(companion, 12, re, im);
  for (const Complex& r : roots) {
    long double best = 1;
    for (int k = 0; k < 12; ++k) best = std::min(best, std::abs(Complex(re[k], im[k]) - r));
    EXPECT_LT(best, 1e-9);
  }
}

}  // namespace
