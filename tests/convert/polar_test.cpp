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
