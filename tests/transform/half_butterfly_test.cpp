// Half-precision butterflies against scalar models of their steps over the per-half
// operations: those of the long kernels (radix 3 and 4 with the constants of the direction,
// radix 3 in the complex form, radix 5 directly and by cosines, 6, 8, 9, the prime-factor 12
// and 15, and 16 in the tangent form); the sub-transforms of the short kernels, 12 points as
// 3 x 4 on the prime-factor maps and 16 as 4 x 4 with the w16 twiddles, both with exact turns
// by i, and 10 as 2 x 5 on its own input order with the short radix 5. Each model is checked
// against a long double DFT, then each butterfly against its model, on 16 independent
// transforms at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "half_catalogue_model.h"
#include "half_long_plans.h"
#include "half_test_support.h"
#include "transform/fp16/kernel_list.h"

namespace vyx::test {
namespace {

// The constants as their bit patterns.
constexpr std::uint16_t kHalf = 0x3800, kQuarter = 0x3400, kSin60 = 0x3AEE, kRoot5 = 0x3879,
                        kSin72 = 0x3B9C, kRatio = 0x38F2;

// i a and -i a exactly: the parts exchanged and one negated.
C turnPlusI(C a) { return {static_cast<std::uint16_t>(a.im ^ 0x8000), a.re}; }
C turnMinusI(C a) { return {a.im, static_cast<std::uint16_t>(a.re ^ 0x8000)}; }

// Radix 3, real coefficients; the sine term as the product with (-0.866, +0.866) and the
// exchange of the parts. The inverse exchanges the outputs that take it.
void radix3(C* x, bool inverse) {
  const C t = add(x[1], x[2]), m = minusTimes(x[0], kHalf, t), d = sub(x[1], x[2]);
  const C s = {model::halfMul(d.im, kSin60), model::halfMul(d.re, kSin60 ^ 0x8000)};
  x[0] = add(x[0], t);
  x[1] = inverse ? sub(m, s) : add(m, s);
  x[2] = inverse ? add(m, s) : sub(m, s);
}

// Radix 4 on quarters: X1 = p2 - i d and X3 = p2 + i d forward, exchanged inverse.
void radix4(C* x, bool inverse) {
  const C p0 = add(x[0], x[2]), p1 = add(x[1], x[3]), p2 = sub(x[0], x[2]), d = sub(x[1], x[3]);
  const C minus = add(p2, turnMinusI(d)), plus = add(p2, turnPlusI(d));
  x[0] = add(p0, p1), x[2] = sub(p0, p1);
  x[1] = inverse ? plus : minus;
  x[3] = inverse ? minus : plus;
}

// Radix 5, short form.
void radix5(C* x, bool inverse) {
  const C s1 = add(x[1], x[4]), s2 = add(x[2], x[3]), d1 = sub(x[1], x[4]), d2 = sub(x[2], x[3]);
  const C sum = add(s1, s2), m = minusTimes(x[0], kQuarter, sum);
  const C c = times(kRoot5, sub(s1, s2)), u1 = add(m, c), u2 = sub(m, c);
  const C v1 = times(kSin72, plusTimes(d1, kRatio, d2));
  const C v2 = times(
      kSin72, {model::halfMulSub(kRatio, d1.re, d2.re), model::halfMulSub(kRatio, d1.im, d2.im)});
  x[0] = add(x[0], sum);
  x[1] = inverse ? joinPlusI(u1, v1) : joinMinusI(u1, v1);
  x[4] = inverse ? joinMinusI(u1, v1) : joinPlusI(u1, v1);
  x[2] = inverse ? joinPlusI(u2, v2) : joinMinusI(u2, v2);
  x[3] = inverse ? joinMinusI(u2, v2) : joinPlusI(u2, v2);
}

// 12 points: quarter a, lane b holds x[(4a + 3b) mod 12]; radix 3 over a, radix 4 over b;
// result (c, d) is X[(4c + 9d) mod 12].
std::vector<C> twelve(const std::vector<C>& x, bool inverse) {
  C q[4][3];
  for (int b = 0; b < 4; ++b) {
    for (int a = 0; a < 3; ++a) q[b][a] = x[(4 * a + 3 * b) % 12];
    radix3(q[b], inverse);
  }
  std::vector<C> y(12);
  for (int c = 0; c < 3; ++c) {
    C r[4] = {q[0][c], q[1][c], q[2][c], q[3][c]};
    radix4(r, inverse);
    for (int d = 0; d < 4; ++d) y[(4 * c + 9 * d) % 12] = r[d];
  }
  return y;
}

// w16^e, each part rounded to the nearest half.
C root16(int e, bool inverse) {
  const double angle = 2 * std::numbers::pi * e / 16;
  const float re = static_cast<float>(std::cos(angle)),
              im = static_cast<float>(inverse ? std::sin(angle) : -std::sin(angle));
  C w{};
  vyxsConvert_32f16f(&re, &w.re, 1, vyxRoundNearest);
  vyxsConvert_32f16f(&im, &w.im, 1, vyxRoundNearest);
  return w;
}

// 16 points: radix 4 over x[g + 4 n], the product with w16^(g k) (the conjugate inverse), radix
// 4 over g; result X[k + 4 h].
std::vector<C> sixteen(const std::vector<C>& x, bool inverse) {
  C q[4][4];
  for (int g = 0; g < 4; ++g) {
    for (int n = 0; n < 4; ++n) q[g][n] = x[g + 4 * n];
    radix4(q[g], inverse);
    for (int k = 0; k < 4; ++k) q[g][k] = model::complexHalfMul(q[g][k], root16(g * k, inverse));
  }
  std::vector<C> y(16);
  for (int k = 0; k < 4; ++k) {
    C r[4] = {q[0][k], q[1][k], q[2][k], q[3][k]};
    radix4(r, inverse);
    for (int h = 0; h < 4; ++h) y[k + 4 * h] = r[h];
  }
  return y;
}

// 10 points: the pairs (x0, x5), (x6, x1), (x2, x7), (x8, x3), (x4, x9), sums and differences,
// then radix 5 on each set; with n = 5a + 6j (mod 10), output d of set c is the X_k with
// k = c (mod 2) and 3k = d (mod 5).
std::vector<C> ten(const std::vector<C>& x, bool inverse) {
  C sums[5], differences[5];
  for (int j = 0; j < 5; ++j) {
    const C first = x[6 * j % 10], second = x[(6 * j + 5) % 10];
    sums[j] = add(first, second), differences[j] = sub(first, second);
  }
  radix5(sums, inverse), radix5(differences, inverse);
  std::vector<C> y(10);
  for (int k = 0; k < 10; ++k) y[k] = (k % 2 == 0 ? sums : differences)[3 * k % 5];
  return y;
}

// A model in place as a function of the points.
template <ButterflyModel kModel>
std::vector<C> onPoints(const std::vector<C>& x, bool inverse) {
  std::vector<C> y = x;
  kModel(y.data(), inverse);
  return y;
}

// A butterfly of the long kernels' models, as a block's model.
template <void (*kButterfly)(C*, bool)>
std::vector<C> longModel(const std::vector<C>& x, bool inverse) {
  std::vector<C> y = x;
  kButterfly(y.data(), inverse);
  return y;
}

// Random halves in [-1, 1], as complex halves.
std::vector<C> randomPoints(int n, std::uint64_t seed) {
  const std::vector<Vyx16fc> h = seededHalves(n, seed);
  std::vector<C> x(n);
  for (int i = 0; i < n; ++i) x[i] = {h[i].re, h[i].im};
  return x;
}

// Random halves, and most parts +-0 or +-0.5, so that sums and differences come out exactly
// zero with either sign.
std::vector<C> pointsWithZeros(int n, std::uint64_t seed) {
  constexpr std::uint16_t kParts[] = {0, 0x8000, 0x3800, 0xB800};
  std::vector<C> x = randomPoints(n, seed);
  std::uint64_t state = seed;
  for (C& point : x)
    for (std::uint16_t* part : {&point.re, &point.im}) {
      state = state * 6364136223846793005ULL + 1442695040888963407ULL;
      const int pick = static_cast<int>(state >> 61);
      if (pick < 6) *part = kParts[pick & 3];
    }
  return x;
}

struct Block {
  const char* name;
  int points;
  bool zeroSigns;  // whether the signs of exact zeros are the model's too
  std::vector<C> (*model)(const std::vector<C>&, bool);
  void (*butterfly[2])(fp16::V*);
};

using Ten = fp16::PrimeFactor<fp16::B2, fp16::Radix5Short, 3>;
constexpr Block kBlocks[] = {
    {"3 with the row of the direction",
     3,
     true,
     onPoints<radix3Row>,
     {fp16::B3::run<false>, fp16::B3::run<true>}},
    {"4 with the pair of the direction",
     4,
     true,
     onPoints<radix4Pair>,
     {fp16::B4::run<false>, fp16::B4::run<true>}},
    {"5 directly",
     5,
     true,
     onPoints<radix5Direct>,
     {fp16::Butterfly5Chain::run<false>, fp16::Butterfly5Chain::run<true>}},
    {"5 by cosines", 5, false, onPoints<radix5Cosine>, {fp16::B5::run<false>, fp16::B5::run<true>}},
    {"6 as 2 x 3", 6, true, onPoints<radix6>, {fp16::B6::run<false>, fp16::B6::run<true>}},
    {"8", 8, false, onPoints<radix8>, {fp16::B8::run<false>, fp16::B8::run<true>}},
    {"9", 9, false, onPoints<radix9>, {fp16::B9::run<false>, fp16::B9::run<true>}},
    {"12 as 3 x 4", 12, false, onPoints<radix12>, {fp16::B12::run<false>, fp16::B12::run<true>}},
    {"15 as 3 x 5", 15, false, onPoints<radix15>, {fp16::B15::run<false>, fp16::B15::run<true>}},
    {"12 on quarters",
     12,
     false,
     twelve,
     {fp16::Quarters12::run<false>, fp16::Quarters12::run<true>}},
    {"16 in registers",
     16,
     false,
     sixteen,
     {fp16::InRegister16::run<false>, fp16::InRegister16::run<true>}},
    {"10 as 2 x 5", 10, false, ten, {Ten::run<false>, Ten::run<true>}},
    {"3 in the complex form",
     3,
     true,
     longModel<long_plans::radix3>,
     {fp16::B3::run<false>, fp16::B3::run<true>}},
    {"5 in the direct form",
     5,
     true,
     longModel<long_plans::radix5>,
     {fp16::B5::run<false>, fp16::B5::run<true>}},
    {"6", 6, true, longModel<long_plans::radix6>, {fp16::B6::run<false>, fp16::B6::run<true>}},
    {"9", 9, true, longModel<long_plans::radix9>, {fp16::B9::run<false>, fp16::B9::run<true>}},
    {"12 in the prime-factor form",
     12,
     true,
     longModel<long_plans::radix12>,
     {fp16::B12::run<false>, fp16::B12::run<true>}},
    {"15 in the prime-factor form",
     15,
     true,
     longModel<long_plans::radix15>,
     {fp16::B15::run<false>, fp16::B15::run<true>}},
    {"16 in the tangent form",
     16,
     false,
     longModel<long_plans::radix16>,
     {fp16::B16::run<false>, fp16::B16::run<true>}},
    {"16 in the tangent form",
     16,
     false,
     onPoints<radix16Tangent>,
     {fp16::B16::run<false>, fp16::B16::run<true>}},
};

// The models are discrete Fourier transforms, to half-precision rounding.
TEST_F(HalfTransformTest, ShortBlockModelsTransform) {
  for (const Block& block : kBlocks)
    for (bool inverse : {false, true}) {
      SCOPED_TRACE(block.name);
      const int n = block.points;
      const std::vector<C> x = randomPoints(n, 5 + n + inverse);
      const std::vector<C> y = block.model(x, inverse);
      for (int k = 0; k < n; ++k) {
        long double re = 0, im = 0;
        for (int p = 0; p < n; ++p) {
          const long double angle =
              (inverse ? 2 : -2) * std::numbers::pi_v<long double> * (p * k % n) / n;
          re += halfValue(x[p].re) * std::cos(angle) - halfValue(x[p].im) * std::sin(angle);
          im += halfValue(x[p].re) * std::sin(angle) + halfValue(x[p].im) * std::cos(angle);
        }
        EXPECT_NEAR(halfValue(y[k].re), re, 0.02) << k;
        EXPECT_NEAR(halfValue(y[k].im), im, 0.02) << k;
      }
    }
}

// Each butterfly gives its model's values in every lane, the signs of exact zeros too where
// they are promised, on inputs that make exact zeros.
TEST_F(HalfTransformTest, ShortBlocksFollowTheirSteps) {
  if (!halfRoadRuns()) GTEST_SKIP() << "the trap test runs the butterflies on this processor";
  for (const Block& block : kBlocks)
    for (bool inverse : {false, true})
      for (int trial = 0; trial < 32; ++trial) {
        SCOPED_TRACE(block.name);
        const int n = block.points;
        std::vector<std::vector<C>> inputs;
        std::vector<fp16::V> v(n);
        for (int lane = 0; lane < 16; ++lane)
          inputs.push_back(pointsWithZeros(n, 1000 * trial + 50 * lane + n));
        for (int p = 0; p < n; ++p) {
          std::uint16_t halves[32];
          for (int lane = 0; lane < 16; ++lane)
            halves[2 * lane] = inputs[lane][p].re, halves[2 * lane + 1] = inputs[lane][p].im;
          v[p] = simd::load(halves);
        }
        block.butterfly[inverse](v.data());
        for (int lane = 0; lane < 16; ++lane) {
          const std::vector<C> y = block.model(inputs[lane], inverse);
          for (int k = 0; k < n; ++k) {
            std::uint16_t halves[32];
            simd::store(halves, v[k]);
            auto same = [&](std::uint16_t a, std::uint16_t b) {
              return block.zeroSigns ? a == b : halfValue(a) == halfValue(b);
            };
            ASSERT_TRUE(same(halves[2 * lane], y[k].re) && same(halves[2 * lane + 1], y[k].im))
                << "lane " << lane << ", output " << k << (inverse ? " inverse" : " forward");
          }
        }
      }
}

}  // namespace
}  // namespace vyx::test
