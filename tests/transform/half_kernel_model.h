// A scalar model of the half-precision DFT kernels that run the three-stage plan, written from
// their stated steps: the butterflies as formulas over the per-half operations of the arithmetic
// model (one rounding each, the complex products and multiply-adds rounding twice per part),
// the roots rounded to the nearest half from long double, and the three-stage plan
//   1. for each column c < C = M R3, the R1-point first stage over x[c + C m], and output
//      k1 >= 1 times w_N^(k1 c);
//   2. with c = c3 + R3 c2, the M-point middle stage over c2, and output k2 >= 1 times
//      w_(M R3)^(c3 k2);
//   3. the R3-point last stage over c3, output k3 at X[k1 + R1 k2 + (N / R3) k3];
// forward products take the point first and the inverse the conjugating product, except where
// a first stage says otherwise. The model shares no code with the kernels; a plan names its
// three stages from the butterflies and composite first stages below.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "half_test_support.h"
#include "simd/half_arithmetic.h"

namespace vyx::test::halfmodel {

using C = simd::model::ComplexHalf;
namespace op = simd::model;

// ---- The arithmetic forms ----

inline C add(C a, C b) { return {op::halfAdd(a.re, b.re), op::halfAdd(a.im, b.im)}; }
inline C sub(C a, C b) { return {op::halfSub(a.re, b.re), op::halfSub(a.im, b.im)}; }
// k a, c + k a, c - k a and k a - c, per part, the last three fused.
inline C times(std::uint16_t k, C a) { return {op::halfMul(k, a.re), op::halfMul(k, a.im)}; }
inline C plusTimes(C c, std::uint16_t k, C a) {
  return {op::halfMulAdd(k, a.re, c.re), op::halfMulAdd(k, a.im, c.im)};
}
inline C minusTimes(C c, std::uint16_t k, C a) {
  return {op::halfNegMulAdd(k, a.re, c.re), op::halfNegMulAdd(k, a.im, c.im)};
}
inline C timesMinus(std::uint16_t k, C a, C c) {
  return {op::halfMulSub(k, a.re, c.re), op::halfMulSub(k, a.im, c.im)};
}
// a x b and a x conj(b); c + a x b and c + a x conj(b).
inline C mul(C a, C b) { return op::complexHalfMul(a, b); }
inline C mulConj(C a, C b) { return op::complexHalfMulConj(a, b); }
inline C mulAdd(C c, C a, C b) { return op::complexHalfMulAdd(a, b, c); }
inline C mulAddConj(C c, C a, C b) { return op::complexHalfMulAddConj(a, b, c); }
inline C conj(C a) { return {a.re, static_cast<std::uint16_t>(a.im ^ 0x8000)}; }

constexpr C kI = {0, 0x3C00};
// A + i B and A - i B: the multiply-add of B by (0, 1), plain and conjugating.
inline C plusI(C a, C b) { return mulAdd(a, b, kI); }
inline C minusI(C a, C b) { return mulAddConj(a, b, kI); }

// ---- Constants ----

// x rounded to the nearest half, ties to even.
inline std::uint16_t nearestHalf(long double x) {
  const std::uint16_t sign = std::signbit(x) ? 0x8000 : 0;
  const long double magnitude = std::fabs(x);
  if (magnitude >= 65520) return static_cast<std::uint16_t>(sign | 0x7C00);
  if (magnitude == 0) return sign;
  int e = 0;
  std::frexp(magnitude, &e);  // magnitude in [2^(e-1), 2^e)
  const int step = std::max(e - 1, -14) - 10;
  const long double units = std::nearbyint(std::ldexp(magnitude, -step));  // ties to even
  const long double value = std::ldexp(units, step);
  if (value < std::ldexp(1.0L, -14))
    return static_cast<std::uint16_t>(sign | static_cast<int>(units));
  std::frexp(value, &e);
  const long double mantissa = std::ldexp(value, 11 - e) - 1024;
  return static_cast<std::uint16_t>(sign | (((e + 14) << 10) + static_cast<int>(mantissa)));
}

// w_n^e = (cos t, -sin t), t = 2 pi e / n, each part the nearest half; the quarter turns are
// (1, -0), (-0, -1), (-1, +0) and (+0, +1).
inline C root(long long n, long long e) {
  const long long r = ((e % n) + n) % n;
  if (4 * r % n == 0) {
    constexpr C kQuarters[] = {{0x3C00, 0x8000}, {0x8000, 0xBC00}, {0xBC00, 0}, {0, 0x3C00}};
    return kQuarters[4 * r / n];
  }
  const long double angle = 2 * std::numbers::pi_v<long double> * r / n;
  return {nearestHalf(std::cos(angle)), nearestHalf(-std::sin(angle))};
}

// The stage-1 roots: w_N^e, but for the one that the 972-point kernel holds otherwise.
inline C stageRoot(long long n, long long e) {
  if (n == 972 && e % n == 245) return {0xA29F, 0xBC00};  // (-0.01293182373046875, -1.0)
  return root(n, e);
}

// ---- The butterflies: inputs L_p in x[p], outputs X_k in x[k] ----

// The inverse of most butterflies puts in X_k what the forward formula gives for X_(r-k).
inline void mirror(C* x, int r) { std::reverse(x + 1, x + r); }

inline void radix2(C* x, bool) {
  const C x0 = add(x[0], x[1]), x1 = sub(x[0], x[1]);
  x[0] = x0, x[1] = x1;
}

// w = (-0.5, -0.8662109375) forward, its conjugate inverse, in the same formulas.
inline C w3(bool inverse) {
  return {0xB800, static_cast<std::uint16_t>(inverse ? 0x3AEE : 0xBAEE)};
}
inline void radix3(C* x, bool inverse) {
  const C w = w3(inverse);
  const C x0 = add(add(x[0], x[1]), x[2]);
  const C x1 = add(x[0], mulAdd(mulConj(x[2], w), x[1], w));
  const C x2 = add(x[0], mulAddConj(mul(x[2], w), x[1], w));
  x[0] = x0, x[1] = x1, x[2] = x2;
}

// E = (L1 - L3) x (0, -1) forward, x (0, +1) inverse.
inline void radix4(C* x, bool inverse) {
  const C a = add(x[0], x[2]), b = add(x[1], x[3]), c = sub(x[0], x[2]);
  const C e = mul(sub(x[1], x[3]), {0, static_cast<std::uint16_t>(inverse ? 0x3C00 : 0xBC00)});
  x[0] = add(a, b), x[2] = sub(a, b), x[1] = add(c, e), x[3] = sub(c, e);
}

inline void radix5(C* x, bool inverse) {
  constexpr std::uint16_t kCos36 = 0x3A79, kCos72 = 0x34F2, kMinusSin36 = 0xB8B4, kSin72 = 0x3B9C;
  const C a1 = add(x[1], x[4]), a2 = add(x[2], x[3]), b1 = sub(x[1], x[4]), b2 = sub(x[2], x[3]);
  const C x0 = add(add(a1, a2), x[0]);
  const C p1 = add(x[0], timesMinus(kCos72, a1, times(kCos36, a2)));
  const C q1 = timesMinus(kMinusSin36, b2, times(kSin72, b1));
  const C p2 = add(x[0], timesMinus(kCos72, a2, times(kCos36, a1)));
  const C q2 = plusTimes(times(kSin72, b2), kMinusSin36, b1);
  const C minusIPair = {0, 0xBC00};
  x[0] = x0;
  x[1] = mulAdd(p1, q1, kI), x[4] = mulAdd(p1, q1, minusIPair);
  x[2] = mulAdd(p2, q2, kI), x[3] = mulAdd(p2, q2, minusIPair);
  if (inverse) mirror(x, 5);
}

// Chains of complex multiply-adds by the roots w5^(p k), the point first; the inverse takes the
// conjugating multiply-adds with the same roots.
inline void radix5Chain(C* x, bool inverse) {
  C y[5];
  y[0] = add(add(add(add(x[0], x[1]), x[2]), x[3]), x[4]);
  for (int k = 1; k < 5; ++k) {
    C s = x[0];
    for (int p = 1; p < 5; ++p)
      s = inverse ? mulAddConj(s, x[p], root(5, p * k)) : mulAdd(s, x[p], root(5, p * k));
    y[k] = s;
  }
  std::copy(y, y + 5, x);
}

// Radix 2, d1 x w6 and d2 x w3 (the point first), radix 3 on the sums and on the differences.
inline void radix6(C* x, bool inverse) {
  const C w6 = {0x3800, static_cast<std::uint16_t>(inverse ? 0x3AEE : 0xBAEE)};
  C s[3], d[3];
  for (int j = 0; j < 3; ++j) s[j] = add(x[j], x[j + 3]), d[j] = sub(x[j], x[j + 3]);
  d[1] = mul(d[1], w6), d[2] = mul(d[2], w3(inverse));
  radix3(s, inverse), radix3(d, inverse);
  for (int j = 0; j < 3; ++j) x[2 * j] = s[j], x[2 * j + 1] = d[j];
}

inline void radix8(C* x, bool inverse) {
  constexpr std::uint16_t kC = 0x39A8;  // 0.70703125
  C a[4];
  for (int p = 0; p < 4; ++p) a[p] = add(x[p], x[p + 4]);
  const C d0 = sub(x[0], x[4]), d1 = sub(x[1], x[5]), d2 = sub(x[2], x[6]), e3 = sub(x[7], x[3]);
  const C r = plusTimes(d0, kC, add(d1, e3)), j = minusTimes(d2, kC, sub(e3, d1));
  const C r2 = minusTimes(d0, kC, add(d1, e3)), j2 = plusTimes(d2, kC, sub(e3, d1));
  const C even = add(a[0], a[2]), odd = add(a[1], a[3]);
  const C g = sub(a[0], a[2]), h = sub(a[3], a[1]);
  x[0] = add(even, odd), x[4] = sub(even, odd), x[2] = plusI(g, h), x[6] = minusI(g, h);
  x[1] = minusI(r, j), x[7] = plusI(r, j), x[3] = plusI(r2, j2), x[5] = minusI(r2, j2);
  if (inverse) mirror(x, 8);
}

inline void radix9(C* x, bool inverse) {
  auto k = [](long double value) { return nearestHalf(value); };
  const C s0 = add(x[3], x[6]), s1 = add(x[4], x[7]), s2 = add(x[5], x[8]);
  const C S0 = add(s0, x[0]), S1 = add(s1, x[1]), S2 = add(s2, x[2]);
  const C m0 = minusTimes(x[0], k(0.5), s0), m1 = minusTimes(x[1], k(0.5), s1),
          m2 = minusTimes(x[2], k(0.5), s2);
  const C d0 = sub(x[6], x[3]), d1 = sub(x[4], x[7]), d2 = sub(x[8], x[5]);
  const C T = add(S1, S2), X0 = add(T, S0);
  const C a3 = minusTimes(S0, k(0.5), T), b3 = times(k(0.8662109375), sub(S2, S1));
  const C p1 = minusTimes(m1, k(0.7265625), d1), p2 = plusTimes(d2, k(0.20361328125), m2);
  const C q1 = plusTimes(d1, k(0.96875), m1), q2 = minusTimes(m2, k(0.1527099609375), d2);
  const C A = plusTimes(p2, k(0.8984375), p1), A2 = minusTimes(p2, k(0.8984375), p1);
  const C B = plusTimes(q2, k(0.673828125), q1), B2 = minusTimes(q2, k(0.673828125), q1);
  const C e1 = plusTimes(m0, k(0.85302734375), A);
  const C f1 = times(k(0.98486328125), minusTimes(B, k(0.87939453125), d0));
  const C r1 = minusTimes(d2, k(0.58642578125), m1), r2 = minusTimes(d1, k(0.347412109375), r1);
  const C r3 = minusTimes(m2, k(0.90771484375), r2), e2 = minusTimes(m0, k(0.939453125), r3);
  const C u1 = minusTimes(m2, k(0.439697265625), d1), u2 = minusTimes(d2, k(0.420166015625), u1);
  const C u3 = minusTimes(m1, k(0.826171875), u2);
  const C f2 = times(k(0.98486328125), plusTimes(u3, k(0.87939453125), d0));
  const C Cc = minusTimes(B2, k(0.5), A), e4 = plusTimes(m0, k(0.85302734375), Cc);
  const C D = plusTimes(A2, k(0.66650390625), B), g4 = plusTimes(d0, k(0.85302734375), D);
  const C f4 = times(k(0.8662109375), g4);
  x[0] = X0, x[3] = plusI(a3, b3), x[6] = minusI(a3, b3);
  x[1] = minusI(e1, f1), x[8] = plusI(e1, f1), x[2] = minusI(e2, f2), x[7] = plusI(e2, f2);
  x[4] = plusI(e4, f4), x[5] = minusI(e4, f4);
  if (inverse) mirror(x, 9);
}

// Prime-factor 3 x 4: groups (centre; pair) (L0; L4, L8), (L6; L10, L2), (L3; L11, L7),
// (L9; L1, L5).
inline void radix12(C* x, bool inverse) {
  constexpr std::uint16_t kHalf = 0x3800, kH = 0x3AEE;
  constexpr int kCentre[4] = {0, 6, 3, 9}, kPair[4][2] = {{4, 8}, {10, 2}, {11, 7}, {1, 5}};
  C S[4], m[4];
  for (int g = 0; g < 4; ++g) {
    const C s = add(x[kPair[g][0]], x[kPair[g][1]]);
    S[g] = add(s, x[kCentre[g]]), m[g] = minusTimes(x[kCentre[g]], kHalf, s);
  }
  const C d0 = sub(x[8], x[4]), d1 = sub(x[2], x[10]), d2 = sub(x[11], x[7]), d3 = sub(x[1], x[5]);
  C y[12];
  y[0] = add(add(S[3], S[2]), add(S[1], S[0]));
  y[6] = sub(add(S[1], S[0]), add(S[3], S[2]));
  y[3] = plusI(sub(S[0], S[1]), sub(S[2], S[3])), y[9] = minusI(sub(S[0], S[1]), sub(S[2], S[3]));
  const C R = plusTimes(sub(m[0], m[1]), kH, add(d3, d2));
  const C J = minusTimes(sub(m[2], m[3]), kH, sub(d0, d1));
  y[1] = minusI(R, J), y[11] = plusI(R, J);
  const C R2 = minusTimes(sub(m[0], m[1]), kH, add(d3, d2));
  const C J2 = plusTimes(sub(m[2], m[3]), kH, sub(d0, d1));
  y[5] = minusI(R2, J2), y[7] = plusI(R2, J2);
  const C M2 = sub(add(m[1], m[0]), add(m[3], m[2]));
  const C V2 = times(kH, sub(sub(d2, d3), add(d1, d0)));
  y[2] = plusI(M2, V2), y[10] = minusI(M2, V2);
  const C M4 = add(add(m[3], m[2]), add(m[1], m[0]));
  const C V4 = times(kH, add(sub(d2, d3), add(d1, d0)));
  y[4] = plusI(M4, V4), y[8] = minusI(M4, V4);
  std::copy(y, y + 12, x);
  if (inverse) mirror(x, 12);
}

// Prime-factor 3 x 5: groups (centre; pair) g0 (L0; L10, L5), g1 (L6; L1, L11), g2 (L9; L14, L4),
// g3 (L3; L13, L8), g4 (L12; L2, L7).
inline void radix15(C* x, bool inverse) {
  constexpr std::uint16_t kHalf = 0x3800, kQuarter = 0x3400, kMinusQuarter = 0xB400,
                          kRoot5 = 0x3879, kRatio = 0x38F2, kSin72 = 0x3B9C, kSin60 = 0x3AEE,
                          kProduct = 0x3A97, kQuotient = 0x3B49;
  constexpr int kCentre[5] = {0, 6, 9, 3, 12},
                kPair[5][2] = {{10, 5}, {1, 11}, {14, 4}, {13, 8}, {2, 7}};
  C S[5], m[5];
  for (int g = 0; g < 5; ++g) {
    const C s = add(x[kPair[g][0]], x[kPair[g][1]]);
    S[g] = add(s, x[kCentre[g]]), m[g] = minusTimes(x[kCentre[g]], kHalf, s);
  }
  const C d[5] = {sub(x[10], x[5]), sub(x[1], x[11]), sub(x[4], x[14]), sub(x[13], x[8]),
                  sub(x[7], x[2])};
  auto sum4 = [](const C* v) { return add(add(v[1], v[2]), add(v[3], v[4])); };
  auto diff = [](const C* v) { return sub(add(v[3], v[4]), add(v[1], v[2])); };
  C y[15];
  y[0] = add(sum4(S), S[0]);
  const C T = minusTimes(S[0], kQuarter, sum4(S)), Dd = diff(S);
  const C P1 = minusTimes(T, kRoot5, Dd), P2 = plusTimes(T, kRoot5, Dd);
  const C Q1 = times(kSin72, minusTimes(sub(S[1], S[2]), kRatio, sub(S[3], S[4])));
  const C Q2 = times(kSin72, plusTimes(sub(S[3], S[4]), kRatio, sub(S[1], S[2])));
  y[3] = minusI(P1, Q1), y[12] = plusI(P1, Q1), y[6] = minusI(P2, Q2), y[9] = plusI(P2, Q2);
  const C M = add(sum4(m), m[0]), V = times(kSin60, add(sum4(d), d[0]));
  y[5] = minusI(M, V), y[10] = plusI(M, V);
  const C Tm = minusTimes(m[0], kQuarter, sum4(m)), Dm = diff(m);
  const C Pm1 = plusTimes(Tm, kRoot5, Dm), Pm2 = minusTimes(Tm, kRoot5, Dm);
  const C Td = plusTimes(d[0], kMinusQuarter, sum4(d)), Ddd = diff(d);
  const C Pd1 = plusTimes(Td, kRoot5, Ddd), Pd2 = minusTimes(Td, kRoot5, Ddd);
  const C Rm1 = plusTimes(sub(m[3], m[4]), kRatio, sub(m[1], m[2]));
  const C Rm2 = minusTimes(sub(m[1], m[2]), kRatio, sub(m[3], m[4]));
  const C Rd1 = plusTimes(sub(d[3], d[4]), kRatio, sub(d[1], d[2]));
  const C Rd2 = minusTimes(sub(d[1], d[2]), kRatio, sub(d[3], d[4]));
  const C a1 = plusTimes(Pm1, kProduct, Rd1), b1 = times(kSin72, minusTimes(Rm1, kQuotient, Pd1));
  y[1] = minusI(a1, b1), y[14] = plusI(a1, b1);
  const C a4 = minusTimes(Pm1, kProduct, Rd1), b4 = times(kSin72, plusTimes(Rm1, kQuotient, Pd1));
  y[4] = plusI(a4, b4), y[11] = minusI(a4, b4);
  const C a2 = plusTimes(Pm2, kProduct, Rd2), b2 = times(kSin72, minusTimes(Rm2, kQuotient, Pd2));
  y[2] = plusI(a2, b2), y[13] = minusI(a2, b2);
  const C a7 = minusTimes(Pm2, kProduct, Rd2), b7 = times(kSin72, plusTimes(Rm2, kQuotient, Pd2));
  y[7] = plusI(a7, b7), y[8] = minusI(a7, b7);
  std::copy(y, y + 15, x);
  if (inverse) mirror(x, 15);
}

inline void radix16(C* x, bool inverse) {
  constexpr std::uint16_t kC = 0x39A8, kT = 0x36A1, kBig = 0x3B64;  // cos 45, tan 22.5, cos 22.5
  C e[8];
  for (int p = 0; p < 8; ++p) e[p] = add(x[p], x[p + 8]);
  const C f0 = sub(x[0], x[8]), f1 = sub(x[1], x[9]), f2 = sub(x[2], x[10]), f3 = sub(x[11], x[3]),
          f4 = sub(x[4], x[12]), f5 = sub(x[5], x[13]), f6 = sub(x[14], x[6]),
          f7 = sub(x[15], x[7]);
  const C g0 = add(e[0], e[4]), g1 = add(e[1], e[5]), g2 = add(e[2], e[6]), g3 = add(e[3], e[7]);
  const C h0 = sub(e[0], e[4]), h1 = sub(e[1], e[5]), h2 = sub(e[6], e[2]), h3 = sub(e[7], e[3]);
  C y[16];
  y[0] = add(add(g0, g2), add(g1, g3)), y[8] = sub(add(g0, g2), add(g1, g3));
  y[4] = plusI(sub(g0, g2), sub(g3, g1)), y[12] = minusI(sub(g0, g2), sub(g3, g1));
  const C R2 = plusTimes(h0, kC, add(h1, h3)), J2 = plusTimes(h2, kC, sub(h3, h1));
  y[2] = plusI(R2, J2), y[14] = minusI(R2, J2);
  const C R6 = minusTimes(h0, kC, add(h1, h3)), J6 = minusTimes(h2, kC, sub(h3, h1));
  y[6] = minusI(R6, J6), y[10] = plusI(R6, J6);
  const C P = plusTimes(f0, kC, add(f6, f2)), P2 = minusTimes(f0, kC, add(f6, f2));
  const C Q = minusTimes(f4, kC, sub(f6, f2)), Q2 = plusTimes(f4, kC, sub(f6, f2));
  const C u = minusTimes(f7, kT, f3), v = minusTimes(f1, kT, f5), u2 = plusTimes(f5, kT, f1),
          v2 = plusTimes(f3, kT, f7);
  y[1] = minusI(plusTimes(P, kBig, add(u, v)), plusTimes(Q, kBig, sub(u2, v2)));
  y[15] = plusI(plusTimes(P, kBig, add(u, v)), plusTimes(Q, kBig, sub(u2, v2)));
  y[3] = plusI(plusTimes(P2, kBig, add(u2, v2)), plusTimes(Q2, kBig, sub(u, v)));
  y[13] = minusI(plusTimes(P2, kBig, add(u2, v2)), plusTimes(Q2, kBig, sub(u, v)));
  y[5] = minusI(minusTimes(P2, kBig, add(u2, v2)), minusTimes(Q2, kBig, sub(u, v)));
  y[11] = plusI(minusTimes(P2, kBig, add(u2, v2)), minusTimes(Q2, kBig, sub(u, v)));
  y[7] = plusI(minusTimes(P, kBig, add(u, v)), minusTimes(Q, kBig, sub(u2, v2)));
  y[9] = minusI(minusTimes(P, kBig, add(u, v)), minusTimes(Q, kBig, sub(u2, v2)));
  std::copy(y, y + 16, x);
  if (inverse) mirror(x, 16);
}

// ---- The composite first stages ----

using Block = void (*)(C*, bool);

// Radix A over the inputs m = mb + B ma for each mb, the twiddles w = w_(AB)^(mb ka) for
// mb, ka >= 1 formed by product(value, w, mb, ka), radix B over mb for each ka; output ka + A kb.
template <class Product>
void composite(C* x, bool inverse, int a, Block radixA, int b, Block radixB, Product product) {
  std::vector<C> part(static_cast<std::size_t>(a * b)), column(static_cast<std::size_t>(b));
  for (int mb = 0; mb < b; ++mb) {
    for (int ma = 0; ma < a; ++ma) part[mb * a + ma] = x[mb + b * ma];
    radixA(&part[mb * a], inverse);
    for (int ka = 1; mb > 0 && ka < a; ++ka)
      part[mb * a + ka] = product(part[mb * a + ka], root(a * b, mb * ka), mb, ka);
  }
  for (int ka = 0; ka < a; ++ka) {
    for (int mb = 0; mb < b; ++mb) column[mb] = part[mb * a + ka];
    radixB(column.data(), inverse);
    for (int kb = 0; kb < b; ++kb) x[ka + a * kb] = column[kb];
  }
}

// The plain product, the point first, with the root of the direction's list (the conjugate in
// the inverse): 15 of 900, 25 of 1500 and 32 of 1536.
inline void listed(C* x, bool inverse, int a, Block radixA, int b, Block radixB) {
  composite(x, inverse, a, radixA, b, radixB,
            [=](C v, C w, int, int) { return mul(v, inverse ? conj(w) : w); });
}

// 27 as radix 3, w27, radix 9: forward the root first for (m9, k3) = (1, 2), (2, 1), (2, 2),
// (3, 2), (4, 1), (4, 2); inverse the conjugating product, the point first.
inline void first27(C* x, bool inverse) {
  composite(x, inverse, 3, radix3, 9, radix9, [=](C v, C w, int m9, int k3) {
    if (inverse) return mulConj(v, w);
    const bool rootFirst = (m9 == 1 && k3 == 2) || m9 == 2 || (m9 == 3 && k3 == 2) || m9 == 4;
    return rootFirst ? mul(w, v) : mul(v, w);
  });
}

// 15 as radix 5, w15, radix 3.
inline void first15(C* x, bool inverse) { listed(x, inverse, 5, radix5, 3, radix3); }

// The same for 1200: forward the root first at (1, 2), (1, 4), (2, 1), (2, 2); inverse the
// conjugated root first in all eight.
inline void first15Of1200(C* x, bool inverse) {
  composite(x, inverse, 5, radix5, 3, radix3, [=](C v, C w, int m3, int k5) {
    if (inverse) return mul(conj(w), v);
    const bool rootFirst = (m3 == 1 && (k5 == 2 || k5 == 4)) || (m3 == 2 && k5 <= 2);
    return rootFirst ? mul(w, v) : mul(v, w);
  });
}

// 30 as radix 15 on the even and on the odd samples, the odd ones times w30^u, radix 2.
inline void first30(C* x, bool inverse) {
  C even[15], odd[15];
  for (int m = 0; m < 15; ++m) even[m] = x[2 * m], odd[m] = x[2 * m + 1];
  radix15(even, inverse), radix15(odd, inverse);
  for (int u = 0; u < 15; ++u) {
    const C p = u == 0 ? odd[0] : inverse ? mulConj(odd[u], root(30, u)) : mul(odd[u], root(30, u));
    x[u] = add(even[u], p), x[u + 15] = sub(even[u], p);
  }
}

// 45 as radix 5, w45, radix 9 (1440): forward the root first but at twelve (j, u); inverse the
// conjugating product, the point first.
inline void first45(C* x, bool inverse) {
  composite(x, inverse, 5, radix5, 9, radix9, [=](C v, C w, int j, int u) {
    if (inverse) return mulConj(v, w);
    constexpr int kPointFirst[12][2] = {{1, 1}, {5, 1}, {7, 1}, {5, 2}, {7, 2}, {3, 3},
                                        {5, 3}, {6, 3}, {7, 3}, {5, 4}, {7, 4}, {8, 4}};
    for (const auto& p : kPointFirst)
      if (p[0] == j && p[1] == u) return mul(v, w);
    return mul(w, v);
  });
}

// 25 as the radix-5 chain, w25, radix 5; 32 as radix 4, w32, radix 8.
inline void first25(C* x, bool inverse) { listed(x, inverse, 5, radix5Chain, 5, radix5); }
inline void first32(C* x, bool inverse) { listed(x, inverse, 4, radix4, 8, radix8); }

// ---- The three-stage plan ----

struct Plan {
  int points, first, middle, last;  // N = R1 M R3
  Block firstStage, middleStage, lastStage;
};

inline C twiddled(C v, C w, bool inverse) { return inverse ? mulConj(v, w) : mul(v, w); }

inline std::vector<C> transform(const Plan& plan, const std::vector<C>& x, bool inverse) {
  const int n = plan.points, r1 = plan.first, m = plan.middle, r3 = plan.last;
  const int columns = m * r3;
  std::vector<C> z(static_cast<std::size_t>(n)), b(static_cast<std::size_t>(n)), y(x.size());
  std::vector<C> v(static_cast<std::size_t>(std::max({r1, m, r3})));
  // z[k1 C + c]
  for (int c = 0; c < columns; ++c) {
    for (int s = 0; s < r1; ++s) v[s] = x[c + columns * s];
    plan.firstStage(v.data(), inverse);
    for (int k1 = 0; k1 < r1; ++k1)
      z[k1 * columns + c] = k1 == 0 ? v[k1] : twiddled(v[k1], stageRoot(n, k1 * c), inverse);
  }
  // b[(k1 + R1 k2) R3 + c3]
  for (int k1 = 0; k1 < r1; ++k1)
    for (int c3 = 0; c3 < r3; ++c3) {
      for (int c2 = 0; c2 < m; ++c2) v[c2] = z[k1 * columns + c3 + r3 * c2];
      plan.middleStage(v.data(), inverse);
      for (int k2 = 0; k2 < m; ++k2)
        b[(k1 + r1 * k2) * r3 + c3] =
            k2 == 0 ? v[k2] : twiddled(v[k2], root(columns, c3 * k2), inverse);
    }
  for (int q = 0; q < r1 * m; ++q) {
    for (int c3 = 0; c3 < r3; ++c3) v[c3] = b[q * r3 + c3];
    plan.lastStage(v.data(), inverse);
    for (int k3 = 0; k3 < r3; ++k3) y[q + (n / r3) * k3] = v[k3];
  }
  return y;
}

}  // namespace vyx::test::halfmodel
