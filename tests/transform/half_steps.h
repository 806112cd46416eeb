// The stated steps of the half-precision kernels of 12 to 768 points, one complex half at a
// time, over the per-half operations of the vector layer's model: each sum, product and fused
// step rounds once, as the kernels' specification states it. The roots are computed here in
// long double and rounded to the nearest half; nothing is taken from the kernels.
//
// A butterfly acts in place on its r points, forward X_k = sum_p x_p exp(-2 pi i p k / r); the
// inverse takes conjugated roots, or, in the butterflies with real constants, gives in X_k what
// the forward steps give in X_(r-k). The frame runs N = R M L points in three stages:
//   1. the R-point butterfly over the rows x[c + M L m] of column c = g L + lane, and output
//      k >= 1 times w_N^(k c), the whole row of roots (none at all where M L = 1);
//   2. the M-point butterfly over the groups g, and output q >= 1 times w_(M L)^(q lane);
//   3. the L-point butterfly over the lanes, output k3 of slot k + R q at k + R q + R M k3.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

#include "simd/half_arithmetic.h"

namespace vyx::test::steps {

using C = simd::model::ComplexHalf;
namespace model = simd::model;

// ---- Constants ----

// x rounded to the nearest half, ties to even; 65520 and above to infinity.
inline std::uint16_t nearestHalf(long double x) {
  const std::uint16_t sign = std::signbit(x) ? 0x8000 : 0;
  const long double magnitude = std::fabs(x);
  if (magnitude >= 65520.0L) return sign | 0x7C00;
  int exponent = -14;
  while (magnitude >= std::ldexp(1.0L, exponent + 1)) ++exponent;
  const long double units = magnitude / std::ldexp(1.0L, exponent - 10);
  auto whole = static_cast<int>(std::floor(units));
  const long double rest = units - whole;
  if (rest > 0.5L || (rest == 0.5L && whole % 2 != 0)) ++whole;
  return static_cast<std::uint16_t>(sign | (((exponent + 15) << 10) + whole - 1024));
}

inline constexpr long double kPi = std::numbers::pi_v<long double>;

// w_n^e = exp(-2 pi i e / n), each part the nearest half.
inline C root(long long n, long long e) {
  const long double angle = 2 * kPi * static_cast<long double>(((e % n) + n) % n) / n;
  return {nearestHalf(std::cos(angle)), nearestHalf(-std::sin(angle))};
}

// ---- Operations ----

inline C add(C a, C b) { return {model::halfAdd(a.re, b.re), model::halfAdd(a.im, b.im)}; }
inline C sub(C a, C b) { return {model::halfSub(a.re, b.re), model::halfSub(a.im, b.im)}; }
inline C times(std::uint16_t k, C a) { return {model::halfMul(k, a.re), model::halfMul(k, a.im)}; }
// c + k a, c - k a and k a - c, fused.
inline C plusTimes(C c, std::uint16_t k, C a) {
  return {model::halfMulAdd(k, a.re, c.re), model::halfMulAdd(k, a.im, c.im)};
}
inline C minusTimes(C c, std::uint16_t k, C a) {
  return {model::halfNegMulAdd(k, a.re, c.re), model::halfNegMulAdd(k, a.im, c.im)};
}
inline C timesMinus(std::uint16_t k, C a, C c) {
  return {model::halfMulSub(k, a.re, c.re), model::halfMulSub(k, a.im, c.im)};
}
// a + i b and a - i b as the complex multiply-adds with i and with conj(i).
inline C joinPlusI(C a, C b) { return model::complexHalfMulAdd(b, {0, 0x3C00}, a); }
inline C joinMinusI(C a, C b) { return model::complexHalfMulAddConj(b, {0, 0x3C00}, a); }
// i a and -i a exactly: the parts exchanged and one negated.
inline C turnPlusI(C a) { return {static_cast<std::uint16_t>(a.im ^ 0x8000), a.re}; }
inline C turnMinusI(C a) { return {a.im, static_cast<std::uint16_t>(a.re ^ 0x8000)}; }
// A twiddle product: the point times the root, or its conjugate in the inverse.
inline C twiddled(C a, C w, bool inverse) {
  return inverse ? model::complexHalfMulConj(a, w) : model::complexHalfMul(a, w);
}

inline void mirror(C* x, int r, bool inverse) {
  if (inverse) std::reverse(x + 1, x + r);
}

using Steps = void (*)(C*, bool);

// ---- Butterflies ----

inline void none(C*, bool) {}

inline void radix2(C* x, bool) {
  const C sum = add(x[0], x[1]), difference = sub(x[0], x[1]);
  x[0] = sum, x[1] = difference;
}

// Radix 3 by complex products with w = w3 (its conjugate inverse): X1 = x0 + (x1 w + x2 conj(w))
// as the conjugating product of x2, the multiply-add of x1 onto it, then x0; X2 likewise.
inline void radix3Product(C* x, bool inverse) {
  const C w = {0xB800, static_cast<std::uint16_t>(inverse ? 0x3AEE : 0xBAEE)};
  const C y0 = add(add(x[0], x[1]), x[2]);
  const C y1 = add(x[0], model::complexHalfMulAdd(x[1], w, model::complexHalfMulConj(x[2], w)));
  const C y2 = add(x[0], model::complexHalfMulAddConj(x[1], w, model::complexHalfMul(x[2], w)));
  x[0] = y0, x[1] = y1, x[2] = y2;
}

// Radix 3 by real constants: t = x1 + x2, X0 = x0 + t, m = x0 - 0.5 t fused, the sine term
// -i 0.866 (x1 - x2) as the product with (-0.866, +0.866) and an exchange of the parts.
inline void radix3Real(C* x, bool inverse) {
  const C t = add(x[1], x[2]), m = minusTimes(x[0], 0x3800, t), d = sub(x[1], x[2]);
  const C s = {model::halfMul(d.im, 0x3AEE), model::halfMul(d.re, 0xBAEE)};
  x[0] = add(x[0], t), x[1] = add(m, s), x[2] = sub(m, s);
  mirror(x, 3, inverse);
}
// The same with the sine term as the complex product of x1 - x2 by (0, -0.866).
inline void radix3RealProduct(C* x, bool inverse) {
  const C t = add(x[1], x[2]), m = minusTimes(x[0], 0x3800, t);
  const C s = model::complexHalfMul(sub(x[1], x[2]), {0, 0xBAEE});
  x[0] = add(x[0], t), x[1] = add(m, s), x[2] = sub(m, s);
  mirror(x, 3, inverse);
}

// Radix 4 with exact turns by -i: X1 = (x0 - x2) - i d, X3 = (x0 - x2) + i d, d = x1 - x3.
inline void radix4Turns(C* x, bool inverse) {
  const C p0 = add(x[0], x[2]), p1 = add(x[1], x[3]), p2 = sub(x[0], x[2]), d = sub(x[1], x[3]);
  const C y[4] = {add(p0, p1), add(p2, turnMinusI(d)), sub(p0, p1), add(p2, turnPlusI(d))};
  std::copy(y, y + 4, x);
  mirror(x, 4, inverse);
}

// Radix 5 in the short form: S = s1 + s2, m = x0 - 0.25 S fused, c = 0.559 (s1 - s2) a product
// of its own, v1 = 0.951 (d1 + 0.618 d2), v2 = 0.951 (0.618 d1 - d2); X1, X4 = m + c -+ i v1,
// X2, X3 = m - c -+ i v2.
inline void radix5Short(C* x, bool inverse) {
  constexpr std::uint16_t kRoot5 = 0x3879, kSin72 = 0x3B9C, kRatio = 0x38F2;
  const C s1 = add(x[1], x[4]), s2 = add(x[2], x[3]), d1 = sub(x[1], x[4]), d2 = sub(x[2], x[3]);
  const C sum = add(s1, s2), m = minusTimes(x[0], 0x3400, sum);
  const C c = times(kRoot5, sub(s1, s2)), u1 = add(m, c), u2 = sub(m, c);
  const C v1 = times(kSin72, plusTimes(d1, kRatio, d2)),
          v2 = times(kSin72, timesMinus(kRatio, d1, d2));
  x[0] = add(x[0], sum), x[1] = joinMinusI(u1, v1), x[4] = joinPlusI(u1, v1);
  x[2] = joinMinusI(u2, v2), x[3] = joinPlusI(u2, v2);
  mirror(x, 5, inverse);
}

// The prime-factor form of P Q points: radix P over a, then radix Q over b, on the inputs
// n = (Q a + P s b) mod PQ; output c of P and d of Q is X_k with k = c mod P, s k = d mod Q.
template <int kP, int kQ, int kStep>
inline void primeFactor(C* x, bool inverse, Steps first, Steps second) {
  constexpr int kN = kP * kQ;
  C part[kQ][kP], y[kN];
  for (int b = 0; b < kQ; ++b) {
    for (int a = 0; a < kP; ++a) part[b][a] = x[(kQ * a + kP * kStep * b) % kN];
    first(part[b], inverse);
  }
  for (int c = 0; c < kP; ++c) {
    C column[kQ];
    for (int b = 0; b < kQ; ++b) column[b] = part[b][c];
    second(column, inverse);
    for (int k = 0; k < kN; ++k)
      if (k % kP == c) y[k] = column[kStep * k % kQ];
  }
  std::copy(y, y + kN, x);
}

// 12 points on quarters: radix 3 by real constants over (0, 4, 8) + 3 b, radix 4 with exact
// turns over b; the 72-point kernel's with the sine terms as products by (0, -0.866).
inline void twelveOnQuarters(C* x, bool inverse) {
  primeFactor<3, 4, 1>(x, inverse, radix3Real, radix4Turns);
}
inline void twelveOnQuartersProduct(C* x, bool inverse) {
  primeFactor<3, 4, 1>(x, inverse, radix3RealProduct, radix4Turns);
}

// 10 points: the pairs (x0, x5), (x6, x1), (x2, x7), (x8, x3), (x4, x9), then radix 5 in the
// short form on the sums and on the differences.
inline void ten(C* x, bool inverse) { primeFactor<2, 5, 3>(x, inverse, radix2, radix5Short); }

// 16 points in registers: radix 4 over x[g + 4 n], the product of every point by the row of
// roots w16^(g k), radix 4 over g; X[k + 4 h].
inline void sixteenInRegisters(C* x, bool inverse) {
  C q[4][4], y[16];
  for (int g = 0; g < 4; ++g) {
    for (int n = 0; n < 4; ++n) q[g][n] = x[g + 4 * n];
    radix4Turns(q[g], inverse);
    for (int k = 0; k < 4; ++k) q[g][k] = twiddled(q[g][k], root(16, g * k), inverse);
  }
  for (int k = 0; k < 4; ++k) {
    C r[4] = {q[0][k], q[1][k], q[2][k], q[3][k]};
    radix4Turns(r, inverse);
    for (int h = 0; h < 4; ++h) y[k + 4 * h] = r[h];
  }
  std::copy(y, y + 16, x);
}

// 16 points in the tangent form, with t = tan(pi/8), c = cos(pi/4), C = cos(pi/8).
inline void sixteenTangent(C* a, bool inverse) {
  constexpr std::uint16_t kTan = 0x36A1, kRoot = 0x39A8, kCos = 0x3B64;
  C s[8], d[8];
  for (int t = 0; t < 8; ++t) s[t] = add(a[t], a[t + 8]);
  d[0] = sub(a[0], a[8]), d[4] = sub(a[4], a[12]), d[2] = sub(a[2], a[10]), d[6] = sub(a[14], a[6]);
  d[1] = sub(a[1], a[9]), d[5] = sub(a[5], a[13]), d[7] = sub(a[15], a[7]), d[3] = sub(a[11], a[3]);
  const C E = add(s[0], s[4]), E1 = sub(s[0], s[4]), F = add(s[2], s[6]), F1 = sub(s[6], s[2]);
  const C G = add(s[1], s[5]), G1 = sub(s[1], s[5]), H = add(s[7], s[3]), H1 = sub(s[7], s[3]);
  const C U = plusTimes(E1, kRoot, add(G1, H1)), U1 = minusTimes(E1, kRoot, add(G1, H1));
  const C V = plusTimes(F1, kRoot, sub(H1, G1)), V1 = minusTimes(F1, kRoot, sub(H1, G1));
  const C u = add(d[6], d[2]), u1 = sub(d[6], d[2]);
  const C P = plusTimes(d[0], kRoot, u), P1 = minusTimes(d[0], kRoot, u);
  const C Q = plusTimes(d[4], kRoot, u1), Q1 = minusTimes(d[4], kRoot, u1);
  const C p1 = plusTimes(d[5], kTan, d[1]), q1 = minusTimes(d[1], kTan, d[5]);
  const C p3 = plusTimes(d[3], kTan, d[7]), q3 = minusTimes(d[7], kTan, d[3]);
  const C Y = plusTimes(P, kCos, add(q1, q3)), Y1 = minusTimes(P, kCos, add(q1, q3));
  const C W = plusTimes(P1, kCos, add(p1, p3)), W1 = minusTimes(P1, kCos, add(p1, p3));
  const C Z = plusTimes(Q1, kCos, sub(p1, p3)), Z1 = minusTimes(Q1, kCos, sub(p1, p3));
  const C S = plusTimes(Q, kCos, sub(q3, q1)), S1 = minusTimes(Q, kCos, sub(q3, q1));
  C y[16];
  y[0] = add(add(E, F), add(G, H)), y[8] = sub(add(E, F), add(G, H));
  y[4] = joinPlusI(sub(E, F), sub(H, G)), y[12] = joinMinusI(sub(E, F), sub(H, G));
  y[2] = joinPlusI(U, V), y[14] = joinMinusI(U, V), y[6] = joinMinusI(U1, V1);
  y[10] = joinPlusI(U1, V1);
  y[1] = joinMinusI(Y, Z), y[15] = joinPlusI(Y, Z), y[7] = joinPlusI(Y1, Z1);
  y[9] = joinMinusI(Y1, Z1);
  y[3] = joinPlusI(W, S), y[13] = joinMinusI(W, S), y[5] = joinMinusI(W1, S1);
  y[11] = joinPlusI(W1, S1);
  std::copy(y, y + 16, a);
  mirror(a, 16, inverse);
}

// Radix 5 in the cosine-sine form, s1 = x1 + x4, s2 = x2 + x3, d1 = x1 - x4, d2 = x2 - x3:
// c1 = x0 + 0.309 s1 - 0.809 s2 and c2 = x0 - 0.809 s1 + 0.309 s2, each by two fused steps from
// x0 in this order; q1 = -0.588 d2 - 0.951 d1 and q2 = -0.588 d1 + 0.951 d2, the product by
// 0.951 rounded first; X1, X4 = c1 +- i q1 and X2, X3 = c2 +- i q2. The grouping of X0 is open;
// here (s1 + s2) + x0.
inline void radix5CosineSine(C* x, bool inverse) {
  constexpr std::uint16_t kCos36 = 0x3A79, kCos72 = 0x34F2, kMinusSin36 = 0xB8B4, kSin72 = 0x3B9C;
  const C s1 = add(x[1], x[4]), s2 = add(x[2], x[3]), d1 = sub(x[1], x[4]), d2 = sub(x[2], x[3]);
  const C c1 = minusTimes(plusTimes(x[0], kCos72, s1), kCos36, s2);
  const C c2 = plusTimes(minusTimes(x[0], kCos36, s1), kCos72, s2);
  const C q1 = timesMinus(kMinusSin36, d2, times(kSin72, d1));
  const C q2 = plusTimes(times(kSin72, d2), kMinusSin36, d1);
  x[0] = add(add(s1, s2), x[0]);
  x[1] = joinPlusI(c1, q1), x[4] = joinMinusI(c1, q1), x[2] = joinPlusI(c2, q2);
  x[3] = joinMinusI(c2, q2);
  mirror(x, 5, inverse);
}

// The radix 5 of the 60-point kernel: c1 and c2 as above; the sine parts as complex products by
// (0, -0.951) and (0, -0.588): e1 = d1 (0, -0.951), then d2 (0, -0.588) multiplied and added onto
// it, e2 = d1 (0, -0.588) - d2 (0, -0.951), two products and a difference; X1, X4 = c1 +- e1 and
// X2, X3 = c2 +- e2.
inline void radix5ImaginaryProducts(C* x, bool inverse) {
  constexpr std::uint16_t kCos36 = 0x3A79, kCos72 = 0x34F2;
  constexpr C kSin36 = {0, 0xB8B4}, kSin72 = {0, 0xBB9C};
  const C s1 = add(x[1], x[4]), s2 = add(x[2], x[3]), d1 = sub(x[1], x[4]), d2 = sub(x[2], x[3]);
  const C c1 = minusTimes(plusTimes(x[0], kCos72, s1), kCos36, s2);
  const C c2 = plusTimes(minusTimes(x[0], kCos36, s1), kCos72, s2);
  const C e1 = model::complexHalfMulAdd(d2, kSin36, model::complexHalfMul(d1, kSin72));
  const C e2 = sub(model::complexHalfMul(d1, kSin36), model::complexHalfMul(d2, kSin72));
  x[0] = add(add(s1, s2), x[0]);
  x[1] = add(c1, e1), x[4] = sub(c1, e1), x[2] = add(c2, e2), x[3] = sub(c2, e2);
  mirror(x, 5, inverse);
}

// Radix 5 directly: X_k = x0 + x1 w5^k + ... + x4 w5^(4k) by a chain of multiply-adds, the
// point first (the conjugating ones inverse, with the same roots); X0 = (((x0 + x1) + ...) + x4).
inline void radix5Chain(C* x, bool inverse) {
  C y[5];
  y[0] = add(add(add(add(x[0], x[1]), x[2]), x[3]), x[4]);
  for (int k = 1; k < 5; ++k) {
    y[k] = x[0];
    for (int p = 1; p < 5; ++p)
      y[k] = inverse ? model::complexHalfMulAddConj(x[p], root(5, p * k), y[k])
                     : model::complexHalfMulAdd(x[p], root(5, p * k), y[k]);
  }
  std::copy(y, y + 5, x);
}

// Radix 8: s_n, d_n = x_n +- x_(n+4); X0, X4 = (s0 + s2) +- (s1 + s3), X2, X6 = (s0 - s2) -+
// i (s1 - s3); with c = 0.7071, a, b = d0 +- c (d1 - d3) and e, f = d2 +- c (d1 + d3) fused,
// X1, X7 = a -+ i e and X3, X5 = b +- i f.
inline void radix8(C* x, bool inverse) {
  constexpr std::uint16_t kRoot = 0x39A8;
  C s[4], d[4], y[8];
  for (int n = 0; n < 4; ++n) s[n] = add(x[n], x[n + 4]), d[n] = sub(x[n], x[n + 4]);
  y[0] = add(add(s[0], s[2]), add(s[1], s[3])), y[4] = sub(add(s[0], s[2]), add(s[1], s[3]));
  y[2] = joinMinusI(sub(s[0], s[2]), sub(s[1], s[3]));
  y[6] = joinPlusI(sub(s[0], s[2]), sub(s[1], s[3]));
  const C a = plusTimes(d[0], kRoot, sub(d[1], d[3])), b = minusTimes(d[0], kRoot, sub(d[1], d[3]));
  const C e = plusTimes(d[2], kRoot, add(d[1], d[3])), f = minusTimes(d[2], kRoot, add(d[1], d[3]));
  y[1] = joinMinusI(a, e), y[7] = joinPlusI(a, e), y[3] = joinPlusI(b, f), y[5] = joinMinusI(b, f);
  std::copy(y, y + 8, x);
  mirror(x, 8, inverse);
}

// Radix 6: the radix-2 sums and differences of (x_j, x_(j+3)), the differences times w6^j
// (conjugated inverse), radix 3 by products over each set: X0, X2, X4 and X1, X3, X5.
inline void radix6(C* x, bool inverse) {
  const C w6 = {0x3800, static_cast<std::uint16_t>(inverse ? 0x3AEE : 0xBAEE)};
  const C w3 = {0xB800, w6.im};
  C sums[3] = {add(x[0], x[3]), add(x[1], x[4]), add(x[2], x[5])};
  C differences[3] = {sub(x[0], x[3]), model::complexHalfMul(sub(x[1], x[4]), w6),
                      model::complexHalfMul(sub(x[2], x[5]), w3)};
  radix3Product(sums, inverse), radix3Product(differences, inverse);
  for (int j = 0; j < 3; ++j) x[2 * j] = sums[j], x[2 * j + 1] = differences[j];
}

// Radix A B: radix A over x[b + B a] for each b, the products by w_AB^(b k) for b, k >= 1, then
// radix B over b for each k; X[k + A j].
template <int kA, int kB>
inline void composite(C* x, bool inverse, Steps first, Steps second) {
  C part[kB][kA];
  for (int b = 0; b < kB; ++b) {
    for (int a = 0; a < kA; ++a) part[b][a] = x[b + kB * a];
    first(part[b], inverse);
    for (int k = 1; b > 0 && k < kA; ++k)
      part[b][k] = twiddled(part[b][k], root(kA * kB, b * k), inverse);
  }
  for (int k = 0; k < kA; ++k) {
    C column[kB];
    for (int b = 0; b < kB; ++b) column[b] = part[b][k];
    second(column, inverse);
    for (int j = 0; j < kB; ++j) x[k + kA * j] = column[j];
  }
}

// Radix 9 as 3 x 3 by products, with w9, w9^2 and w9^4 between the two.
inline void nineAsThrees(C* x, bool inverse) {
  composite<3, 3>(x, inverse, radix3Product, radix3Product);
}

// Radix 9 by real constants, each the nearest half to its exact value; every step one sum, one
// product or one fused step.
inline void radix9Real(C* x, bool inverse) {
  const long double a = kPi / 9, sin60 = std::sin(kPi / 3);
  const std::uint16_t half = 0x3800, k4397 = nearestHalf(std::cos(a) - 0.5L),
                      k1527 = nearestHalf(sin60 / std::tan(4 * a)),
                      k2036 = nearestHalf(std::tan(a / 2) / sin60),
                      k5864 = nearestHalf(std::tan(kPi / 6) / std::sin(4 * a)),
                      k96875 = nearestHalf(std::tan(2 * a) / sin60),
                      k7266 = nearestHalf(sin60 * std::tan(2 * a)), k866 = nearestHalf(sin60),
                      k3474 = nearestHalf(2 * std::cos(4 * a)),
                      k9077 = nearestHalf(1.5L - std::sqrt(3.0L) * std::sin(a)),
                      k4202 = nearestHalf(std::tan(a) / sin60),
                      k8262 = nearestHalf(1 - std::cos(4 * a)), k9395 = nearestHalf(std::cos(a)),
                      k8794 = nearestHalf(2 * std::cos(a) - 1),
                      k9849 = nearestHalf(std::sin(4 * a)),
                      k8984 = nearestHalf(std::tan(kPi / 6) / std::sin(2 * a)),
                      k6738 = nearestHalf(0.5L + std::cos(4 * a)),
                      k853 = nearestHalf(sin60 * std::sin(4 * a)), k6665 = nearestHalf(2.0L / 3);
  C s[3], m[3];
  for (int c = 0; c < 3; ++c) {
    const C pair = add(x[c + 3], x[c + 6]);
    s[c] = add(pair, x[c]), m[c] = minusTimes(x[c], half, pair);
  }
  const C d0 = sub(x[6], x[3]), d1 = sub(x[4], x[7]), d2 = sub(x[8], x[5]);
  const C t = add(s[1], s[2]), u = minusTimes(s[0], half, t), v = times(k866, sub(s[2], s[1]));
  const C t1 = plusTimes(d1, k96875, m[1]), t2 = minusTimes(m[1], k7266, d1);
  const C t3 = minusTimes(m[2], k1527, d2), t4 = plusTimes(d2, k2036, m[2]);
  const C t5 = plusTimes(t4, k8984, t2), t6 = plusTimes(t3, k6738, t1);
  const C p1 = minusTimes(
      m[0], k9395, minusTimes(m[2], k9077, minusTimes(d1, k3474, minusTimes(d2, k5864, m[1]))));
  const C q1 = times(
      k9849, plusTimes(minusTimes(m[1], k8262, minusTimes(d2, k4202, minusTimes(m[2], k4397, d1))),
                       k8794, d0));
  const C p2 = plusTimes(m[0], k853, t5), q2 = times(k9849, minusTimes(t6, k8794, d0));
  const C p3 = plusTimes(m[0], k853, minusTimes(minusTimes(t3, k6738, t1), half, t5));
  const C q3 = times(k866, plusTimes(d0, k853, plusTimes(minusTimes(t4, k8984, t2), k6665, t6)));
  const C y[9] = {add(t, s[0]),     joinMinusI(p2, q2), joinMinusI(p1, q1),
                  joinPlusI(u, v),  joinPlusI(p3, q3),  joinMinusI(p3, q3),
                  joinMinusI(u, v), joinPlusI(p1, q1),  joinPlusI(p2, q2)};
  std::copy(y, y + 9, x);
  mirror(x, 9, inverse);
}

// 12 points across rows or groups, on the prime-factor maps: the triples (centre; pair)
// (x0; x4, x8), (x6; x10, x2), (x3; x11, x7), (x9; x1, x5) by real constants, each sine term
// left unturned and its product by 0.866 shared between two triples, then radix 4 over the
// triples with every turn by i a multiply-add with i. The order of these steps is open; these
// are the steps of one reading.
inline void twelve(C* x, bool inverse) {
  constexpr std::uint16_t kHalf = 0x3800, kSin60 = 0x3AEE;
  constexpr int kCentre[4] = {0, 6, 3, 9}, kFirst[4] = {4, 10, 11, 1}, kSecond[4] = {8, 2, 7, 5};
  C s[4], m[4];
  for (int g = 0; g < 4; ++g) {
    const C pair = add(x[kFirst[g]], x[kSecond[g]]);
    s[g] = add(pair, x[kCentre[g]]), m[g] = minusTimes(x[kCentre[g]], kHalf, pair);
  }
  const C d0 = sub(x[8], x[4]), d1 = sub(x[2], x[10]), d2 = sub(x[11], x[7]), d3 = sub(x[1], x[5]);
  const C r = plusTimes(sub(m[0], m[1]), kSin60, add(d3, d2));
  const C j = minusTimes(sub(m[2], m[3]), kSin60, sub(d0, d1));
  const C r1 = minusTimes(sub(m[0], m[1]), kSin60, add(d3, d2));
  const C j1 = plusTimes(sub(m[2], m[3]), kSin60, sub(d0, d1));
  const C m2 = sub(add(m[1], m[0]), add(m[3], m[2]));
  const C v2 = times(kSin60, sub(sub(d2, d3), add(d1, d0)));
  const C m4 = add(add(m[3], m[2]), add(m[1], m[0]));
  const C v4 = times(kSin60, add(sub(d2, d3), add(d1, d0)));
  C y[12];
  y[0] = add(add(s[3], s[2]), add(s[1], s[0])), y[6] = sub(add(s[1], s[0]), add(s[3], s[2]));
  y[3] = joinPlusI(sub(s[0], s[1]), sub(s[2], s[3]));
  y[9] = joinMinusI(sub(s[0], s[1]), sub(s[2], s[3]));
  y[1] = joinMinusI(r, j), y[11] = joinPlusI(r, j), y[5] = joinMinusI(r1, j1);
  y[7] = joinPlusI(r1, j1);
  y[2] = joinPlusI(m2, v2), y[10] = joinMinusI(m2, v2), y[4] = joinPlusI(m4, v4);
  y[8] = joinMinusI(m4, v4);
  std::copy(y, y + 12, x);
  mirror(x, 12, inverse);
}

// 15 points on the prime-factor maps: for each b the triple (p; q, r) = (3b; 3b + 5, 3b + 10)
// mod 15 by real constants without its sine product (S_b, m_b and del_b = x_q - x_r); the
// five sums through the short radix 5; the m_b and del_b together, with 0.866 joined to the
// radix-5 constants as 0.8237 and 0.9106, each of them in one fused step, 0.951 in one product
// per pair, and i last. The sum of five del_b is grouped as the sums' pairs are.
inline void fifteen(C* x, bool inverse) {
  constexpr std::uint16_t kHalf = 0x3800, kQuarter = 0x3400, kMinusQuarter = 0xB400,
                          kRoot5 = 0x3879, kRatio = 0x38F2, kSin72 = 0x3B9C, kSin60 = 0x3AEE,
                          kProduct = 0x3A97, kQuotient = 0x3B49;
  C sums[5], m[5], del[5], y[15];
  for (int b = 0; b < 5; ++b) {
    const C centre = x[3 * b % 15], q = x[(3 * b + 5) % 15], r = x[(3 * b + 10) % 15];
    const C pair = add(q, r);
    sums[b] = add(centre, pair), m[b] = minusTimes(centre, kHalf, pair), del[b] = sub(q, r);
  }
  // The sums' outputs d = 0..4 are X0, X6, X12, X3, X9.
  C fives[5] = {sums[0], sums[1], sums[2], sums[3], sums[4]};
  radix5Short(fives, false);
  y[0] = fives[0], y[6] = fives[1], y[12] = fives[2], y[3] = fives[3], y[9] = fives[4];
  const C m14 = add(m[1], m[4]), m23 = add(m[2], m[3]), big = add(m14, m23);
  const C del14 = add(del[1], del[4]), del23 = add(del[2], del[3]), dels = add(del14, del23);
  const C centre = add(m[0], big), sine = times(kSin60, add(del[0], dels));
  y[10] = joinMinusI(centre, sine), y[5] = joinPlusI(centre, sine);
  const C um = minusTimes(m[0], kQuarter, big);
  const C um1 = plusTimes(um, kRoot5, sub(m14, m23)), um2 = minusTimes(um, kRoot5, sub(m14, m23));
  const C a1 = plusTimes(sub(m[1], m[4]), kRatio, sub(m[2], m[3]));
  const C a2 = minusTimes(sub(m[2], m[3]), kRatio, sub(m[1], m[4]));
  const C e = plusTimes(del[0], kMinusQuarter, dels);
  const C e1 = plusTimes(e, kRoot5, sub(del14, del23)),
          e2 = minusTimes(e, kRoot5, sub(del14, del23));
  const C g1 = plusTimes(sub(del[1], del[4]), kRatio, sub(del[2], del[3]));
  const C g2 = timesMinus(kRatio, sub(del[1], del[4]), sub(del[2], del[3]));
  const C r1 = minusTimes(um1, kProduct, g1), s1 = times(kSin72, plusTimes(a1, kQuotient, e1));
  const C r4 = plusTimes(um1, kProduct, g1), s4 = times(kSin72, minusTimes(a1, kQuotient, e1));
  const C r2 = plusTimes(um2, kProduct, g2), s2 = times(kSin72, plusTimes(a2, kQuotient, e2));
  const C r7 = minusTimes(um2, kProduct, g2), s7 = times(kSin72, minusTimes(a2, kQuotient, e2));
  y[1] = joinMinusI(r1, s1), y[14] = joinPlusI(r1, s1), y[4] = joinPlusI(r4, s4);
  y[11] = joinMinusI(r4, s4), y[2] = joinPlusI(r2, s2), y[13] = joinMinusI(r2, s2);
  y[7] = joinPlusI(r7, s7), y[8] = joinMinusI(r7, s7);
  std::copy(y, y + 15, x);
  mirror(x, 15, inverse);
}

// ---- The frame and the plans ----

// One length's plan: R rows of the R-point butterfly, M groups, L lanes.
struct Plan {
  int points;
  int rows;
  Steps first;
  int groups;
  Steps middle;
  int lanes;
  Steps last;
};

inline std::vector<C> transform(const Plan& plan, const std::vector<C>& x, bool inverse) {
  const int r = plan.rows, m = plan.groups, l = plan.lanes, n = r * m * l, columns = m * l;
  std::vector<C> a(n), b(n), y(n), v(std::max({r, m, l}));
  for (int g = 0; g < m; ++g)
    for (int lane = 0; lane < l; ++lane) {
      const int column = g * l + lane;
      for (int row = 0; row < r; ++row) v[row] = x[column + columns * row];
      plan.first(v.data(), inverse);
      for (int k = 0; k < r; ++k)
        a[(k * m + g) * l + lane] =
            k == 0 || columns == 1 ? v[k] : twiddled(v[k], root(n, k * column), inverse);
    }
  for (int k = 0; k < r; ++k)
    for (int lane = 0; lane < l; ++lane) {
      for (int g = 0; g < m; ++g) v[g] = a[(k * m + g) * l + lane];
      plan.middle(v.data(), inverse);
      for (int q = 0; q < m; ++q)
        b[(k + r * q) * l + lane] =
            q == 0 ? v[q] : twiddled(v[q], root(columns, q * lane), inverse);
    }
  for (int slot = 0; slot < r * m; ++slot) {
    for (int lane = 0; lane < l; ++lane) v[lane] = b[slot * l + lane];
    plan.last(v.data(), inverse);
    for (int k = 0; k < l; ++k) y[slot + r * m * k] = v[k];
  }
  return y;
}

// The plans of the lengths up to 768 as their specification gives them: the in-register
// lengths with a first pass across rows of 12 or 16 points, the others transposed to groups,
// where the parity split, the row classes and the merged twiddles are three stages.
inline void radix27(C* x, bool inverse) { composite<3, 9>(x, inverse, radix3Product, radix9Real); }

inline void fifteenAsFiveThree(C* x, bool inverse) {
  composite<5, 3>(x, inverse, radix5CosineSine, radix3Product);
}
inline void radix25(C* x, bool inverse) {
  composite<5, 5>(x, inverse, radix5Chain, radix5CosineSine);
}
inline void radix40(C* x, bool inverse) { composite<5, 8>(x, inverse, radix5CosineSine, radix8); }
inline void radix45(C* x, bool inverse) {
  composite<5, 9>(x, inverse, radix5CosineSine, radix9Real);
}

inline const std::vector<Plan>& plans() {
  static const std::vector<Plan> kPlans = {
      {12, 12, twelveOnQuarters, 1, none, 1, none},
      {24, 2, radix2, 1, none, 12, twelveOnQuarters},
      {36, 3, radix3Product, 1, none, 12, twelve},
      {48, 3, radix3Product, 1, none, 16, sixteenInRegisters},
      {60, 5, radix5ImaginaryProducts, 1, none, 12, twelveOnQuarters},
      {72, 6, radix6, 1, none, 12, twelveOnQuartersProduct},
      {96, 6, radix6, 1, none, 16, sixteenInRegisters},
      {108, 9, nineAsThrees, 1, none, 12, twelve},
      {120, 10, ten, 1, none, 12, twelve},
      {144, 12, twelve, 1, none, 12, twelve},
      {180, 12, twelve, 1, none, 15, fifteen},
      {192, 12, twelve, 1, none, 16, sixteenTangent},
      {216, 9, nineAsThrees, 2, radix2, 12, twelve},
      {240, 15, fifteenAsFiveThree, 1, none, 16, sixteenTangent},
      {288, 12, twelve, 2, radix2, 12, twelve},
      {300, 25, radix25, 1, none, 12, twelve},
      {324, 27, radix27, 1, none, 12, twelve},
      {360, 15, fifteenAsFiveThree, 2, radix2, 12, twelve},
      {384, 16, sixteenTangent, 2, radix2, 12, twelve},
      {432, 9, nineAsThrees, 3, radix3Product, 16, sixteenTangent},
      {480, 15, fifteenAsFiveThree, 2, radix2, 16, sixteenTangent},
      {540, 45, radix45, 1, none, 12, twelve},
      {576, 16, sixteenTangent, 3, radix3Product, 12, twelve},
      {600, 40, radix40, 1, none, 15, fifteen},
      {648, 9, nineAsThrees, 6, radix6, 12, twelve},
      {720, 45, radix45, 1, none, 16, sixteenTangent},
      {768, 16, sixteenTangent, 3, radix3Product, 16, sixteenTangent},
  };
  return kPlans;
}

}  // namespace vyx::test::steps
