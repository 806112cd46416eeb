// The IIR design's gain at its reference point, over the whole grid of designs, in exact
// rational arithmetic on the returned doubles: the stability of the returned denominator by the
// Schur-Cohn recursion, and the realised gain |sum b_k kappa_k| / |sum a_k kappa_k| (kappa_k = 1
// for the lowpass, (-1)^k for the highpass). The denominator taps are large and alternate, so
// their sum in plain double at a low cut-off keeps few digits; the gain must not inherit that.
#include <gmp.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/fp_environment.h"
#include "vyxs.h"

namespace {

class IirGainExactTest : public vyx::test::FpEnvironmentTest {};

// An mpq_t array that clears itself.
class Rationals {
 public:
  explicit Rationals(int count) : values_(count) {
    for (auto& v : values_) mpq_init(v);
  }
  ~Rationals() {
    for (auto& v : values_) mpq_clear(v);
  }
  Rationals(const Rationals&) = delete;
  Rationals& operator=(const Rationals&) = delete;
  mpq_t& operator[](int k) { return values_[k]; }

 private:
  std::vector<mpq_t> values_;
};

// Whether every root of z^n + a_1 z^(n-1) + ... + a_n lies strictly inside the unit circle.
// Schur-Cohn: p of degree m with coefficients c_0 (constant) .. c_m qualifies exactly when
// |c_0| < |c_m| and (c_m p(z) - c_0 z^m p(1/z)) / z qualifies; it is made monic at each step.
bool stable(const double* a, int n) {
  Rationals c(n + 1), t(3);
  for (int i = 0; i <= n; ++i) mpq_set_d(c[i], a[n - i]);
  for (int m = n; m >= 1; --m) {
    mpq_abs(t[0], c[0]);
    mpq_abs(t[1], c[m]);
    if (mpq_cmp(t[0], t[1]) >= 0) return false;
    // c_m c_i - c_0 c_(m-i) for i = 1 .. m - 1, the pairs (i, m - i) together, and c_m^2 - c_0^2
    // on top; c_0 drops out, and the rest moves down by one.
    for (int i = 1, j = m - 1; i <= j; ++i, --j) {
      mpq_mul(t[0], c[m], c[i]);
      mpq_mul(t[1], c[0], c[m - i]);
      mpq_sub(t[0], t[0], t[1]);
      mpq_mul(t[1], c[m], c[j]);
      mpq_mul(t[2], c[0], c[m - j]);
      mpq_sub(t[1], t[1], t[2]);
      mpq_set(c[i], t[0]);
      mpq_set(c[j], t[1]);
    }
    mpq_mul(t[0], c[m], c[m]);
    mpq_mul(t[1], c[0], c[0]);
    mpq_sub(t[2], t[0], t[1]);
    for (int i = 0; i < m - 1; ++i) mpq_set(c[i], c[i + 1]);
    mpq_set(c[m - 1], t[2]);
    for (int i = 0; i < m; ++i) mpq_div(c[i], c[i], t[2]);
  }
  return true;
}

// |sum b_k kappa_k| / |sum a_k kappa_k|, exact, then rounded.
double realisedGain(const double* taps, int n, bool highpass) {
  Rationals s(3);
  for (int k = 0; k <= n; ++k) {
    mpq_set_d(s[2], taps[k]);
    (highpass && k % 2 ? mpq_sub : mpq_add)(s[0], s[0], s[2]);
    mpq_set_d(s[2], taps[n + 1 + k]);
    (highpass && k % 2 ? mpq_sub : mpq_add)(s[1], s[1], s[2]);
  }
  mpq_div(s[0], s[0], s[1]);
  mpq_abs(s[0], s[0]);
  return mpq_get_d(s[0]);
}

// The cut-offs: every 0.001 within 0.02 of either end, every 0.01 between.
std::vector<double> cutOffs() {
  std::vector<double> f;
  for (int k = 1; k <= 20; ++k) f.push_back(k / 1000.0);
  for (int k = 3; k <= 47; ++k) f.push_back(k / 100.0);
  for (int k = 480; k <= 499; ++k) f.push_back(k / 1000.0);
  return f;
}

// Where the rounded denominator has a root on or outside the unit circle on this grid, as
// design.h gives it, for orders 6 to 12: at or below the first cut-off, or at or above the
// second, of any of the four prototypes (the cells inside are mostly, not all, unstable).
struct UnstableBand {
  double low, high;
};
constexpr UnstableBand kLowpassBands[7] = {{0, 0.5},       {0.002, 0.499}, {0.004, 0.498},
                                           {0.008, 0.496}, {0.011, 0.493}, {0.017, 0.490},
                                           {0.020, 0.487}};
constexpr UnstableBand kHighpassBands[7] = {{0, 0.499},     {0.001, 0.498}, {0.002, 0.496},
                                            {0.004, 0.494}, {0.007, 0.487}, {0.010, 0.483},
                                            {0.014, 0.480}};

bool unstableAllowed(bool highpass, int order, double rFreq) {
  if (order < 6) return false;
  const UnstableBand band = (highpass ? kHighpassBands : kLowpassBands)[order - 6];
  return rFreq <= band.low + 1e-9 || rFreq >= band.high - 1e-9;
}

TEST_F(IirGainExactTest, GainAtTheReferencePointWhereTheDenominatorIsStable) {
  std::vector<Vyx8u> buffer(16800);
  int stableCount = 0;
  std::string unstable;
  for (const bool highpass : {false, true}) {
    for (const double rp : {0.0, 0.1, 1.0, 3.0}) {
      const bool chebyshev = rp != 0;
      for (int order = 1; order <= 12; ++order) {
        const double g = chebyshev && order % 2 == 0 ? std::pow(10.0L, -rp / 20) : 1;
        for (const double rFreq : cutOffs()) {
          double taps[26];
          const auto design = highpass ? vyxsIIRGenHighpass_64f : vyxsIIRGenLowpass_64f;
          ASSERT_EQ(design(rFreq, rp, order, taps,
                           chebyshev ? vyxIIRGenChebyshev1 : vyxIIRGenButterworth, buffer.data()),
                    vyxStsOk);
          const std::string cell = std::string(highpass ? "highpass" : "lowpass") + " rp " +
                                   std::to_string(rp) + " order " + std::to_string(order) +
                                   " rFreq " + std::to_string(rFreq);
          if (!stable(taps + order + 1, order)) {
            unstable += "\n  " + cell;
            EXPECT_TRUE(unstableAllowed(highpass, order, rFreq)) << cell;
            continue;
          }
          ++stableCount;
          EXPECT_NEAR(realisedGain(taps, order, highpass), g, 1e-12) << cell;
        }
      }
    }
  }
  // 665 of the 8160 cells are unstable; where the bands above do not hold, the list says why.
  EXPECT_GT(stableCount, 7400);
  if (HasFailure()) ADD_FAILURE() << "unstable cells:" << unstable;
}

// The recursion itself, on denominators whose roots are known.
TEST(IirGainExactRecursion, KnownRoots) {
  // (z - 0.5)(z + 0.9) and (z - 0.5)(z - 1): inside; on the circle.
  const double inside[3] = {1, 0.4, -0.45}, onCircle[3] = {1, -1.5, 0.5};
  EXPECT_TRUE(stable(inside, 2));
  EXPECT_FALSE(stable(onCircle, 2));
  // z^2 + 1e-17 z + (1 - 2^-52): a pair just inside; 1 + 2^-52 just outside.
  const double justInside[3] = {1, 1e-17, 1 - 0x1p-52}, justOutside[3] = {1, 1e-17, 1 + 0x1p-52};
  EXPECT_TRUE(stable(justInside, 2));
  EXPECT_FALSE(stable(justOutside, 2));
  // (z - 0.99)^3 (z + 0.2), and (z - 0.99)^2 (z - 1.01) (z + 0.2).
  const double crowded[5] = {1, -2.77, 2.3463, -0.382239, -0.1940598},
               pushed[5] = {1, -2.79, 2.3819, -0.393921, -0.1979802};
  EXPECT_TRUE(stable(crowded, 4));
  EXPECT_FALSE(stable(pushed, 4));
}

}  // namespace
