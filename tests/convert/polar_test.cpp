// Polar to Cartesian form against long double cosines and sines, the values the rules fix, and
// the blocked forms at block boundaries.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/fenced.h"
#include "support/fp_environment.h"
#include "vyxs.h"

namespace {

using vyx::test::Fenced;

using Polar = vyx::test::FpEnvironmentTest;

TEST_F(Polar, SinglePrecisionFormsAgreeWithTheDefinition) {
  for (int n : {1, 7, 16, 127, 128, 129, 257}) {
    Fenced<float> magn(n), phase(n), re(n), im(n);
    Fenced<Vyx32fc> pairs(n);
    for (int i = 0; i < n; ++i) {
      magn[i] = 0.5f + static_cast<float>(i % 13);
      phase[i] = -7.0f + 0.37f * static_cast<float>(i);
    }
    ASSERT_EQ(vyxsPolarToCart_32f(magn.data(), phase.data(), re.data(), im.data(), n), vyxStsOk);
    ASSERT_EQ(vyxsPolarToCart_32fc(magn.data(), phase.data(), pairs.data(), n), vyxStsOk);
    for (int i = 0; i < n; ++i) {
      const long double m = magn[i], a = phase[i];
      const double slack = 4e-7 * static_cast<double>(magn[i]);
      ASSERT_NEAR(re[i], static_cast<double>(m * std::cos(a)), slack) << i;
      ASSERT_NEAR(im[i], static_cast<double>(m * std::sin(a)), slack) << i;
      ASSERT_EQ(pairs[i].re, re[i]) << i;
      ASSERT_EQ(pairs[i].im, im[i]) << i;
    }
  }
  const float m = 2, inf = INFINITY;
  float re, im;
  ASSERT_EQ(vyxsPolarToCart_32f(&m, &inf, &re, &im, 1), vyxStsOk);
  EXPECT_TRUE(std::isnan(re) && std::isnan(im));
  EXPECT_EQ(vyxsPolarToCart_32f(&m, &inf, nullptr, &im, 1), vyxStsNullPointer);
  EXPECT_EQ(vyxsPolarToCart_32fc(&m, &inf, nullptr, 0), vyxStsNullPointer);
}

template <class F, class C>
void checkPhases(VyxStatus (*twoArrays)(const F*, const F*, F*, int),
                 VyxStatus (*interleaved)(const C*, F*, int), double tolerance) {
  for (int n : {1, 63, 64, 65, 127, 128, 129, 257}) {
    Fenced<F> re(n), im(n), angle(n), angleOfPairs(n);
    Fenced<C> pairs(n);
    for (int i = 0; i < n; ++i) {
      re[i] = static_cast<F>(std::cos(0.1 * i) * (1 + i % 5));
      im[i] = static_cast<F>(std::sin(0.37 * i) * (1 + i % 3));
      pairs[i] = {re[i], im[i]};
    }
    ASSERT_EQ(twoArrays(re.data(), im.data(), angle.data(), n), vyxStsOk);
    ASSERT_EQ(interleaved(pairs.data(), angleOfPairs.data(), n), vyxStsOk);
    for (int i = 0; i < n; ++i) {
      ASSERT_NEAR(angle[i], static_cast<double>(std::atan2(static_cast<long double>(im[i]), re[i])),
                  tolerance)
          << i;
      ASSERT_EQ(angleOfPairs[i], angle[i]) << i;
    }
  }
  const F re[] = {-1, 0, NAN, -1}, im[] = {F(-0.0), F(-0.0), 1, 0};
  F out[4];
  ASSERT_EQ(twoArrays(re, im, out, 4), vyxStsOk);
  EXPECT_EQ(out[0], -static_cast<F>(M_PI));
  EXPECT_TRUE(std::signbit(out[1]) && out[1] == 0);
  EXPECT_TRUE(std::isnan(out[2]));
  EXPECT_EQ(out[3], static_cast<F>(M_PI));
  EXPECT_EQ(twoArrays(nullptr, nullptr, nullptr, 0), vyxStsBadSize);
  EXPECT_EQ(interleaved(nullptr, out, 0), vyxStsNullPointer);
}

TEST_F(Polar, PhasesAndCartesianToPolar) {
  checkPhases<float, Vyx32fc>(vyxsPhase_32f, vyxsPhase_32fc, 1e-6);
  checkPhases<double, Vyx64fc>(vyxsPhase_64f, vyxsPhase_64fc, 1e-15);
  const float re[] = {3, -1}, im[] = {4, 0};
  float magn[2] = {7, 7}, angle[2] = {7, 7};
  EXPECT_EQ(vyxsCartToPolar_32f(re, im, nullptr, angle, 2), vyxStsNullPointer);
  EXPECT_EQ(angle[1], static_cast<float>(M_PI));
  EXPECT_EQ(vyxsCartToPolar_32f(re, im, magn, nullptr, 2), vyxStsNullPointer);
  EXPECT_EQ(magn[0], 5);
  const Vyx64fc pairs[] = {{3, 4}, {0, -2}};
  double m[2], a[2];
  ASSERT_EQ(vyxsCartToPolar_64fc(pairs, m, a, 2), vyxStsOk);
  EXPECT_EQ(m[0], 5);
  EXPECT_EQ(a[1], -M_PI / 2);
  ASSERT_EQ(vyxsCartToPolar_32fc(reinterpret_cast<const Vyx32fc*>(re), magn, angle, 1), vyxStsOk);
  double re64[] = {1e200, 0}, im64[] = {1e200, 0};
  ASSERT_EQ(vyxsCartToPolar_64f(re64, im64, m, a, 2), vyxStsOk);
  EXPECT_EQ(m[0], INFINITY);
}

TEST_F(Polar, HypotenuseOfDoubleComplexData) {
  const Vyx64fc z[] = {{1e200, 1e200}, {INFINITY, NAN}, {NAN, 1}, {-0.0, -0.0}, {3, 4}};
  double out[5];
  ASSERT_EQ(vyxsMagnitude_64fc_L(z, out, 5), vyxStsOk);
  EXPECT_NEAR(out[0] / 1.4142135623730951e200, 1.0, 3e-16);
  EXPECT_EQ(out[1], INFINITY);
  EXPECT_TRUE(std::isnan(out[2]));
  EXPECT_TRUE(out[3] == 0 && !std::signbit(out[3]));
  EXPECT_EQ(out[4], 5);
  EXPECT_EQ(vyxsMagnitude_64fc(nullptr, out, 0), vyxStsBadSize);
  EXPECT_EQ(vyxsMagnitude_64fc(nullptr, out, 1), vyxStsNullPointer);
  EXPECT_EQ(vyxsMagnitude_64fc_L(nullptr, out, 0), vyxStsBadSize);
  EXPECT_EQ(vyxsMagnitude_64fc_L(nullptr, out, 5), vyxStsNullPointer);
}

TEST_F(Polar, DoublePrecisionPolarToCartesian) {
  for (int n : {1, 63, 64, 65, 129}) {
    Fenced<double> magn(n), phase(n), re(n), im(n);
    Fenced<Vyx64fc> pairs(n);
    for (int i = 0; i < n; ++i) magn[i] = 1 + i % 7, phase[i] = -4 + 0.21 * i;
    ASSERT_EQ(vyxsPolarToCart_64f(magn.data(), phase.data(), re.data(), im.data(), n), vyxStsOk);
    ASSERT_EQ(vyxsPolarToCart_64fc(magn.data(), phase.data(), pairs.data(), n), vyxStsOk);
    for (int i = 0; i < n; ++i) {
      const long double a = phase[i];
      ASSERT_NEAR(re[i], static_cast<double>(magn[i] * std::cos(a)), 1e-15 * magn[i]);
      ASSERT_NEAR(im[i], static_cast<double>(magn[i] * std::sin(a)), 1e-15 * magn[i]);
      ASSERT_EQ(pairs[i].re, re[i]);
      ASSERT_EQ(pairs[i].im, im[i]);
    }
  }
}

TEST_F(Polar, SixteenBitForm) {
  struct Case {
    Vyx16s magn, phase;
    int magnScale, phaseScale;
    Vyx16s re, im;
  };
  for (const Case& c : std::vector<Case>{{100, 0, 0, 0, 100, 0},
                                         {1000, 2, 0, 1, 540, 841},
                                         {32767, 0, -1, 0, 32767, 0},
                                         {0, 3, 0, 0, 0, 0},
                                         {1, 1, -200, -200, 32767, 32767}}) {
    std::vector<Vyx16s> magn(300, c.magn), phase(300, c.phase);
    std::vector<Vyx16sc> out(300);
    ASSERT_EQ(vyxsPolarToCart_16sc_Sfs(magn.data(), phase.data(), out.data(), 300, c.magnScale,
                                       c.phaseScale),
              vyxStsOk);
    for (int i : {0, 127, 128, 299}) {
      if (c.magnScale == -200) {
        // Saturated by the signs of cos(2^127) and sin(2^127).
        EXPECT_EQ(std::abs(out[i].re), 32767) << i;
        continue;
      }
      EXPECT_EQ(out[i].re, c.re) << c.magn << " " << c.phase << " at " << i;
      EXPECT_EQ(out[i].im, c.im) << c.magn << " " << c.phase << " at " << i;
    }
  }
}

}  // namespace
