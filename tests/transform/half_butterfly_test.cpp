// Half-precision butterflies against scalar models of their steps over the per-half
// operations: radix 4 with the pair of its direction; the sub-transforms of the short kernels,
// 12 points as 3 x 4 on the prime-factor maps and 16 as 4 x 4 with the w16 twiddles, both with
// exact turns by i, and 10 as 2 x 5 on its own input order with the short radix 5; and radix 16
// in the tangent form of the long kernels. Each model is checked against a long double DFT,
// then each butterfly against its model, on 16 independent transforms at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "half_test_support.h"
#include "transform/fp16/kernel_list.h"

namespace vyx::test {
namespace {

using C = simd::model::ComplexHalf;
namespace model = simd::model;

// The constants as their bit patterns.
constexpr std::uint16_t kHalf = 0x3800, kQuarter = 0x3400, kSin60 = 0x3AEE, kRoot5 = 0x3879,
                        kSin72 = 0x3B9C, kRatio = 0x38F2;

C add(C a, C b) { return {model::halfAdd(a.re, b.re), model::halfAdd(a.im, b.im)}; }
C sub(C a, C b) { return {model::halfSub(a.re, b.re), model::halfSub(a.im, b.im)}; }
C times(std::uint16_t k, C a) { return {model::halfMul(k, a.re), model::halfMul(k, a.im)}; }
// c + k a and c - k a, fused.
C plusTimes(C c, std::uint16_t k, C a) {
  return {model::halfMulAdd(k, a.re, c.re), model::halfMulAdd(k, a.im, c.im)};
}
C minusTimes(C c, std::uint16_t k, C a) {
  return {model::halfNegMulAdd(k, a.re, c.re), model::halfNegMulAdd(k, a.im, c.im)};
}
// a + i b and a - i b as the complex multiply-adds with i and with conj(i).
C joinPlusI(C a, C b) { return model::complexHalfMulAdd(b, {0, 0x3C00}, a); }
C joinMinusI(C a, C b) { return model::complexHalfMulAddConj(b, {0, 0x3C00}, a); }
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

// Radix 4 with the pair (0, -1) forward and (0, +1) inverse: E = (L1 - L3) times the pair,
// X1 = (L0 - L2) + E and X3 = (L0 - L2) - E in both directions.
std::vector<C> four(const std::vector<C>& x, bool inverse) {
  const C a = add(x[0], x[2]), b = add(x[1], x[3]), c = sub(x[0], x[2]);
  const C e = model::complexHalfMul(sub(x[1], x[3]),
                                    {0, static_cast<std::uint16_t>(inverse ? 0x3C00 : 0xBC00)});
  return {add(a, b), add(c, e), sub(a, b), sub(c, e)};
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

// Radix 16 in its tangent form, step by step; the inverse gives at k what the forward steps
// give at 16 - k.
std::vector<C> tangent16(const std::vector<C>& a, bool inverse) {
  constexpr std::uint16_t kTan = 0x36A1, kRoot = 0x39A8, kCos = 0x3B64;
  C s[8], d[8];
  for (int t = 0; t < 8; ++t) s[t] = add(a[t], a[t + 8]), d[t] = sub(a[t], a[t + 8]);
  const C A = add(s[0], s[4]), B = sub(s[0], s[4]), U = add(s[6], s[2]), V = sub(s[6], s[2]);
  const C Cs = add(s[1], s[5]), D = sub(s[1], s[5]), E = add(s[7], s[3]), F = sub(s[7], s[3]);
  const C e0 = add(A, U), e1 = sub(A, U), e2 = add(Cs, E), e3 = sub(E, Cs), f0 = add(D, F),
          f1 = sub(F, D);
  const C g0 = plusTimes(B, kRoot, f0), g1 = minusTimes(B, kRoot, f0), g2 = plusTimes(V, kRoot, f1),
          g3 = minusTimes(V, kRoot, f1);
  const C u0 = sub(d[2], d[6]), u1 = add(d[2], d[6]);
  const C p0 = plusTimes(d[0], kRoot, u0), p1 = minusTimes(d[0], kRoot, u0),
          p2 = minusTimes(d[4], kRoot, u1), p3 = plusTimes(d[4], kRoot, u1);
  const C y0 = plusTimes(d[5], kTan, d[1]), y1 = minusTimes(d[1], kTan, d[5]),
          y2 = plusTimes(d[3], kTan, d[7]),
          y3 = {model::halfMulSub(kTan, d[3].re, d[7].re),
                model::halfMulSub(kTan, d[3].im, d[7].im)};
  const C w0 = add(y1, y3), w1 = sub(y3, y1), w2 = add(y0, y2), w3 = sub(y0, y2);
  const C q0 = plusTimes(p0, kCos, w0), q1 = minusTimes(p0, kCos, w0), q2 = plusTimes(p3, kCos, w2),
          q3 = minusTimes(p3, kCos, w2), q4 = plusTimes(p1, kCos, w3),
          q5 = minusTimes(p1, kCos, w3), q6 = plusTimes(p2, kCos, w1),
          q7 = minusTimes(p2, kCos, w1);
  std::vector<C> x(16);
  x[0] = add(e0, e2), x[8] = sub(e0, e2), x[4] = joinPlusI(e1, e3), x[12] = joinMinusI(e1, e3);
  x[2] = joinPlusI(g0, g2), x[14] = joinMinusI(g0, g2), x[6] = joinMinusI(g1, g3),
  x[10] = joinPlusI(g1, g3);
  x[1] = joinMinusI(q0, q2), x[15] = joinPlusI(q0, q2), x[7] = joinPlusI(q1, q3),
  x[9] = joinMinusI(q1, q3);
  x[3] = joinPlusI(q4, q6), x[13] = joinMinusI(q4, q6), x[5] = joinMinusI(q5, q7),
  x[11] = joinPlusI(q5, q7);
  if (inverse) std::reverse(x.begin() + 1, x.end());
  return x;
}

// Random halves in [-1, 1], as complex halves.
std::vector<C> randomPoints(int n, std::uint64_t seed) {
  const std::vector<Vyx16fc> h = seededHalves(n, seed);
  std::vector<C> x(n);
  for (int i = 0; i < n; ++i) x[i] = {h[i].re, h[i].im};
  return x;
}

// Random halves, and most parts +-0 or +-0.5, so that sums and differences come out exactly
// zero with either sign; with an infinity, one part +-infinity as well, which a product by a
// root with a zero part turns into NaN.
std::vector<C> edgePoints(int n, std::uint64_t seed, bool infinity) {
  constexpr std::uint16_t kParts[] = {0, 0x8000, 0x3800, 0xB800};
  std::vector<C> x = randomPoints(n, seed);
  std::uint64_t state = seed;
  for (C& point : x)
    for (std::uint16_t* part : {&point.re, &point.im}) {
      state = state * 6364136223846793005ULL + 1442695040888963407ULL;
      const int pick = static_cast<int>(state >> 61);
      if (pick < 6) *part = kParts[pick & 3];
    }
  if (infinity) {
    C& point = x[static_cast<std::size_t>(state >> 40) % x.size()];
    (state & 1 ? point.re : point.im) = state & 2 ? 0x7C00 : 0xFC00;
  }
  return x;
}

bool isNaN(std::uint16_t h) { return (h & 0x7FFF) > 0x7C00; }

struct Block {
  const char* name;
  int points;
  bool zeroSigns;  // whether the signs of exact zeros are the model's too
  std::vector<C> (*model)(const std::vector<C>&, bool);
  void (*butterfly[2])(fp16::V*);
};

using Ten = fp16::PrimeFactor<fp16::B2, fp16::Radix5Short, 3>;
constexpr Block kBlocks[] = {
    {"4 with the pair of the direction",
     4,
     true,
     four,
     {fp16::B4::run<false>, fp16::B4::run<true>}},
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
    {"16 in the tangent form", 16, false, tangent16, {fp16::B16::run<false>, fp16::B16::run<true>}},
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
// they are promised, on inputs that make exact zeros, and where they hold infinities, NaN where
// the model's steps give NaN.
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
          inputs.push_back(edgePoints(n, 1000 * trial + 50 * lane + n, trial % 2 == 1));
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
              if (isNaN(a) || isNaN(b)) return isNaN(a) && isNaN(b);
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
