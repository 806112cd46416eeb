// Scalar models of the half-precision kernels from 1800 to 2880 points, written from their
// stated steps: the butterflies in their operation orders (radix 3 in its complex form, the
// radix-4 step, radix 5 in its direct form, 6, 9, 12, 15 and 16 in its tangent form), and the
// plans N = R1 M L of each length: a first pass of R1 points over the columns x[c + M L d],
// composite where R1 = A B (A over the high digit of d, internal factors w_R1, B over the low
// digit), the twiddles w_N^(p c), a middle pass across the M column groups with the lane
// twiddles w_(M L)^(q l), and a last pass of L points across the lanes, whose output r of
// (p, q) is X[p + R1 q + R1 M r].
//
// Every root is (cos, -sin) of its angle, computed in double and rounded half by half to the
// nearest half, the axes as (1, -0), (-0, -1), (-1, +0) and (+0, 1); the stated exceptions
// (two roots of 1944, the unit lane roots of 2160) are kept. Forward products take the data
// first and the root second, inverse ones the conjugating product, except where a plan lists
// products with the root first. The inverse butterflies are the forward ones with outputs k and
// R - k exchanged, except radix 3 and 6, which take the conjugate constants, and the radix-4
// step, which takes the pair (0, 1) for (0, -1).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "half_test_support.h"

namespace vyx::test::long_plans {

namespace model = simd::model;

// t a - c, fused.
inline C timesMinus(std::uint16_t t, C a, C c) {
  return {model::halfMulSub(t, a.re, c.re), model::halfMulSub(t, a.im, c.im)};
}
inline C conjugate(C w) { return {w.re, static_cast<std::uint16_t>(w.im ^ 0x8000)}; }

// x rounded to the nearest half, ties to even (|x| below the range's end).
inline std::uint16_t nearestHalf(double x) {
  const std::uint16_t sign = std::signbit(x) ? 0x8000 : 0;
  const double magnitude = std::fabs(x);
  const int unit = std::max(std::ilogb(magnitude) - 10, -24);  // the quantum's exponent
  const auto units = static_cast<std::int64_t>(std::nearbyint(std::ldexp(magnitude, -unit)));
  if (units == 0) return sign;
  // units 2^unit: subnormal below 1024 units of 2^-24, else 1024 + mantissa in its binade
  const std::int64_t field = unit == -24 ? units : ((unit + 25) << 10) + units - 1024;
  return static_cast<std::uint16_t>(sign | field);
}

// w_m^e = (cos 2 pi e / m, -sin 2 pi e / m).
inline C root(std::int64_t m, std::int64_t e) {
  const std::int64_t r = ((e % m) + m) % m;
  if (4 * r % m == 0) {
    constexpr C kAxes[4] = {{0x3C00, 0x8000}, {0x8000, 0xBC00}, {0xBC00, 0x0000}, {0x0000, 0x3C00}};
    return kAxes[4 * r / m];
  }
  const double angle = 2 * std::numbers::pi * static_cast<double>(r) / static_cast<double>(m);
  return {nearestHalf(std::cos(angle)), nearestHalf(-std::sin(angle))};
}

inline C product(C a, C w, bool inverse) {
  return inverse ? model::complexHalfMulConj(a, w) : model::complexHalfMul(a, w);
}

inline void mirror(C* x, int radix) { std::reverse(x + 1, x + radix); }

// ---- Butterflies, in place ----

// X0 = (x0 + x1) + x2; X1 = x0 + (x2 conj(w) + x1 w); X2 = x0 + (x2 w + x1 conj(w)).
inline void radix3(C* x, C w) {
  const C x0 = add(add(x[0], x[1]), x[2]);
  const C p1 = model::complexHalfMulAdd(x[1], w, model::complexHalfMulConj(x[2], w));
  const C p2 = model::complexHalfMulAddConj(x[1], w, model::complexHalfMul(x[2], w));
  x[1] = add(x[0], p1), x[2] = add(x[0], p2), x[0] = x0;
}
inline C third(bool inverse) {
  return {0xB800, static_cast<std::uint16_t>(inverse ? 0x3AEE : 0xBAEE)};
}
inline C sixth(bool inverse) {
  return {0x3800, static_cast<std::uint16_t>(inverse ? 0x3AEE : 0xBAEE)};
}
inline void radix3(C* x, bool inverse) { radix3(x, third(inverse)); }

// A = a0 + a2, B = a0 - a2, C = a1 + a3, D = (a1 - a3)(0, -+1); A + C, B + D, A - C, B - D.
inline void radix4(C* a, bool inverse) {
  const C sum02 = add(a[0], a[2]), diff02 = sub(a[0], a[2]), sum13 = add(a[1], a[3]);
  const C d = model::complexHalfMul(sub(a[1], a[3]),
                                    {0, static_cast<std::uint16_t>(inverse ? 0x3C00 : 0xBC00)});
  a[0] = add(sum02, sum13), a[1] = add(diff02, d), a[2] = sub(sum02, sum13), a[3] = sub(diff02, d);
}

// Direct form: C1 = cos pi/5, C2 = cos 2pi/5, C3 = -sin pi/5, C4 = sin 2pi/5.
inline void radix5(C* a, bool inverse) {
  constexpr std::uint16_t kC1 = 0x3A79, kC2 = 0x34F2, kC3 = 0xB8B4, kC4 = 0x3B9C;
  const C s1 = add(a[1], a[4]), s2 = add(a[2], a[3]), d1 = sub(a[1], a[4]), d2 = sub(a[2], a[3]);
  const C u1 = times(kC1, s1), y1 = times(kC4, d1), y2 = times(kC4, d2), u3 = times(kC1, s2);
  const C u2 = timesMinus(kC2, s2, u1), f2 = plusTimes(y2, kC3, d1), f1 = timesMinus(kC3, d2, y1),
          u4 = timesMinus(kC2, s1, u3);
  const C b1 = add(a[0], u4), b2 = add(a[0], u2);
  a[0] = add(a[0], add(s2, s1));
  a[1] = joinPlusI(b1, f1), a[4] = joinMinusI(b1, f1), a[2] = joinPlusI(b2, f2),
  a[3] = joinMinusI(b2, f2);
  if (inverse) mirror(a, 5);
}

// Sums and differences at distance 3, d1 w6 and d2 w3, then radix 3 on each set.
inline void radix6(C* a, bool inverse) {
  C s[3], d[3];
  for (int b = 0; b < 3; ++b) s[b] = add(a[b], a[b + 3]), d[b] = sub(a[b], a[b + 3]);
  d[1] = model::complexHalfMul(d[1], sixth(inverse));
  d[2] = model::complexHalfMul(d[2], third(inverse));
  radix3(s, inverse), radix3(d, inverse);
  for (int k = 0; k < 3; ++k) a[2 * k] = s[k], a[2 * k + 1] = d[k];
}

// The nineteen real constants kappa0 .. kappa18, each step one operation.
inline void radix9(C* a, bool inverse) {
  constexpr std::uint16_t k[19] = {0x3800, 0xB709, 0xB0E3, 0x3284, 0x3BC0, 0xB9D0, 0x3B30,
                                   0x3964, 0x3AD3, 0xB8B1, 0xB6B9, 0x3955, 0xB58F, 0xBA9C,
                                   0xBB43, 0xBB84, 0x3AEE, 0x3B09, 0x3BE1};
  const C u1 = add(a[4], a[7]), d2 = sub(a[8], a[5]), s1 = add(a[1], u1),
          h1 = minusTimes(a[1], k[0], u1), d1 = sub(a[4], a[7]), u2 = add(a[5], a[8]);
  const C t7 = plusTimes(d2, k[9], h1), s2 = add(a[2], u2), h2 = minusTimes(a[2], k[0], u2),
          t10 = plusTimes(d1, k[12], t7);
  const C t11 = plusTimes(h2, k[2], d2), t12 = plusTimes(d2, k[3], h2),
          t13 = plusTimes(h1, k[5], d1), t14 = plusTimes(h2, k[14], t10);
  const C t15 = plusTimes(h2, k[1], d1), t16 = plusTimes(d1, k[4], h1),
          t17 = plusTimes(t12, k[6], t13), t18 = minusTimes(t12, k[6], t13);
  const C t19 = plusTimes(d2, k[10], t15), u0 = add(a[3], a[6]), d0 = sub(a[6], a[3]),
          t22 = plusTimes(t11, k[7], t16), t23 = minusTimes(t11, k[7], t16);
  const C t24 = plusTimes(h1, k[13], t19), s0 = add(a[0], u0), h0 = minusTimes(a[0], k[0], u0),
          s12 = add(s1, s2), d12 = sub(s2, s1);
  const C t29 = plusTimes(t18, k[11], t22), t30 = minusTimes(t23, k[0], t17),
          t31 = minusTimes(t22, k[17], d0), t32 = plusTimes(t24, k[17], d0),
          t33 = plusTimes(d0, k[8], t29);
  const C t35 = minusTimes(s0, k[0], s12), t36 = plusTimes(h0, k[8], t17), t37 = times(k[16], d12),
          t38 = plusTimes(h0, k[15], t14), t39 = plusTimes(h0, k[8], t30);
  const C t40 = times(k[18], t31), t41 = times(k[18], t32), t42 = times(k[16], t33);
  a[0] = add(s0, s12);
  a[3] = joinPlusI(t35, t37), a[6] = joinMinusI(t35, t37), a[1] = joinMinusI(t36, t40),
  a[8] = joinPlusI(t36, t40), a[2] = joinMinusI(t38, t41), a[7] = joinPlusI(t38, t41),
  a[5] = joinMinusI(t39, t42), a[4] = joinPlusI(t39, t42);
  if (inverse) mirror(a, 9);
}

// The radix-3 real form on a base and a pair: P = b1 + b2, S = b0 + P, M = b0 - 0.5 P (fused),
// D = b2 - b1.
struct Real3 {
  C sum, half, difference;
};
inline Real3 real3(C b0, C b1, C b2) {
  const C pair = add(b1, b2);
  return {add(b0, pair), minusTimes(b0, 0x3800, pair), sub(b2, b1)};
}

// Prime-factor form 3 x 4.
inline void radix12(C* a, bool inverse) {
  constexpr std::uint16_t kH = 0x3AEE;
  const Real3 t0 = real3(a[0], a[4], a[8]), t6 = real3(a[6], a[10], a[2]),
              t3 = real3(a[3], a[7], a[11]), t9 = real3(a[9], a[5], a[1]);
  const C sumM = add(t0.half, t6.half), diffM = sub(t0.half, t6.half), sumE = add(t3.half, t9.half),
          diffF = sub(t3.half, t9.half);
  const C g0 = add(t0.difference, t6.difference), g1 = sub(t0.difference, t6.difference),
          h0 = sub(t3.difference, t9.difference), h1 = add(t3.difference, t9.difference),
          q0 = add(g0, h0), q1 = sub(h0, g0);
  const C p0 = plusTimes(diffM, kH, h1), p1 = minusTimes(diffM, kH, h1),
          p2 = plusTimes(diffF, kH, g1), p3 = minusTimes(diffF, kH, g1);
  const C l0 = add(sumM, sumE), l1 = sub(sumM, sumE), z0 = times(kH, q0), z1 = times(kH, q1);
  const C s06 = add(t0.sum, t6.sum), s39 = add(t3.sum, t9.sum), d06 = sub(t0.sum, t6.sum),
          d39 = sub(t3.sum, t9.sum);
  a[0] = add(s06, s39), a[6] = sub(s06, s39), a[3] = joinPlusI(d06, d39),
  a[9] = joinMinusI(d06, d39);
  a[1] = joinMinusI(p0, p3), a[11] = joinPlusI(p0, p3), a[5] = joinMinusI(p1, p2),
  a[7] = joinPlusI(p1, p2), a[4] = joinPlusI(l0, z0), a[8] = joinMinusI(l0, z0),
  a[2] = joinPlusI(l1, z1), a[10] = joinMinusI(l1, z1);
  if (inverse) mirror(a, 12);
}

// Prime-factor form 3 x 5: g = sin(pi/5) / sin(2pi/5), f = sqrt 5 / 4, s = sin 2pi/5,
// h = sin pi/3, p = h s, u = h / s.
inline void radix15(C* a, bool inverse) {
  constexpr std::uint16_t kQuarter = 0x3400, kMinusQuarter = 0xB400, kG = 0x38F2, kF = 0x3879,
                          kS = 0x3B9C, kH = 0x3AEE, kP = 0x3A97, kU = 0x3B49;
  // The radix-3 forms (a0; a5, a10), (a3; a8, a13), (a6; a11, a1), (a9; a14, a4), (a12; a2, a7).
  C s[5], m[5], d[5];
  for (int b = 0; b < 5; ++b) {
    const int base = 3 * b, first = (base + 5) % 15, second = (base + 10) % 15;
    const C pair = add(a[first], a[second]);
    s[b] = add(pair, a[base]), m[b] = minusTimes(a[base], 0x3800, pair);
    d[b] = sub(a[second], a[first]);
  }
  const C sumA = add(s[1], s[4]), sumB = add(s[3], s[2]), e1 = sub(s[1], s[4]),
          e2 = sub(s[2], s[3]), g = add(sumA, sumB), f = sub(sumA, sumB);
  const C x0 = add(s[0], g), h0 = minusTimes(s[0], kQuarter, g), q1 = minusTimes(h0, kF, f),
          q2 = plusTimes(h0, kF, f), v1 = times(kS, minusTimes(e2, kG, e1)),
          v2 = times(kS, plusTimes(e1, kG, e2));
  const C k1 = add(m[1], m[4]), k2 = sub(m[1], m[4]), k3 = sub(m[2], m[3]), k4 = add(m[3], m[2]),
          l = add(k1, k4), l2 = sub(k1, k4), r0 = add(m[0], l), r1 = minusTimes(m[0], kQuarter, l),
          r2 = plusTimes(k2, kG, k3), r3 = minusTimes(k3, kG, k2), r4 = plusTimes(r1, kF, l2),
          r5 = minusTimes(r1, kF, l2);
  const C n1 = add(d[1], d[4]), n2 = add(d[3], d[2]), n4 = add(n1, n2), n3 = sub(n1, n2),
          w0 = times(kH, add(d[0], n4)), w1 = plusTimes(d[0], kMinusQuarter, n4),
          n5 = sub(d[1], d[4]), n6 = sub(d[2], d[3]), w2 = minusTimes(n6, kG, n5),
          w3 = plusTimes(n5, kG, n6), w4 = plusTimes(w1, kF, n3), w5 = minusTimes(w1, kF, n3);
  const C y1 = plusTimes(r4, kP, w3), y2 = minusTimes(r4, kP, w3),
          y3 = times(kS, plusTimes(r2, kU, w4)), y4 = times(kS, minusTimes(r2, kU, w4)),
          y5 = minusTimes(r5, kP, w2), y6 = plusTimes(r5, kP, w2),
          y7 = times(kS, minusTimes(r3, kU, w5)), y8 = times(kS, plusTimes(r3, kU, w5));
  a[0] = x0;
  a[1] = joinMinusI(y1, y4), a[14] = joinPlusI(y1, y4), a[2] = joinPlusI(y6, y7),
  a[13] = joinMinusI(y6, y7), a[3] = joinMinusI(q1, v1), a[12] = joinPlusI(q1, v1),
  a[4] = joinPlusI(y2, y3), a[11] = joinMinusI(y2, y3), a[5] = joinMinusI(r0, w0),
  a[10] = joinPlusI(r0, w0), a[6] = joinMinusI(q2, v2), a[9] = joinPlusI(q2, v2),
  a[7] = joinPlusI(y5, y8), a[8] = joinMinusI(y5, y8);
  if (inverse) mirror(a, 15);
}

// Tangent form: tau = tan pi/8, r = sqrt 1/2, c = cos pi/8.
inline void radix16(C* a, bool inverse) {
  constexpr std::uint16_t kTan = 0x36A1, kRoot = 0x39A8, kCos = 0x3B64;
  C s[8], d[8];
  for (int t = 0; t < 8; ++t) s[t] = add(a[t], a[t + 8]), d[t] = sub(a[t], a[t + 8]);
  const C sA = add(s[0], s[4]), sB = sub(s[0], s[4]), sU = add(s[6], s[2]), sV = sub(s[6], s[2]);
  const C sC = add(s[1], s[5]), sD = sub(s[1], s[5]), sE = add(s[7], s[3]), sF = sub(s[7], s[3]);
  const C e0 = add(sA, sU), e1 = sub(sA, sU), e2 = add(sC, sE), e3 = sub(sE, sC), f0 = add(sD, sF),
          f1 = sub(sF, sD);
  const C g0 = plusTimes(sB, kRoot, f0), g1 = minusTimes(sB, kRoot, f0),
          g2 = plusTimes(sV, kRoot, f1), g3 = minusTimes(sV, kRoot, f1);
  const C u0 = sub(d[2], d[6]), u1 = add(d[2], d[6]);
  const C p0 = plusTimes(d[0], kRoot, u0), p1 = minusTimes(d[0], kRoot, u0),
          p2 = minusTimes(d[4], kRoot, u1), p3 = plusTimes(d[4], kRoot, u1);
  const C y0 = plusTimes(d[5], kTan, d[1]), y1 = minusTimes(d[1], kTan, d[5]),
          y2 = plusTimes(d[3], kTan, d[7]), y3 = timesMinus(kTan, d[3], d[7]);
  const C w0 = add(y1, y3), w1 = sub(y3, y1), w2 = add(y0, y2), w3 = sub(y0, y2);
  const C q0 = plusTimes(p0, kCos, w0), q1 = minusTimes(p0, kCos, w0), q2 = plusTimes(p3, kCos, w2),
          q3 = minusTimes(p3, kCos, w2), q4 = plusTimes(p1, kCos, w3),
          q5 = minusTimes(p1, kCos, w3), q6 = plusTimes(p2, kCos, w1),
          q7 = minusTimes(p2, kCos, w1);
  a[0] = add(e0, e2), a[8] = sub(e0, e2), a[4] = joinPlusI(e1, e3), a[12] = joinMinusI(e1, e3);
  a[2] = joinPlusI(g0, g2), a[14] = joinMinusI(g0, g2), a[6] = joinMinusI(g1, g3),
  a[10] = joinPlusI(g1, g3);
  a[1] = joinMinusI(q0, q2), a[15] = joinPlusI(q0, q2), a[7] = joinPlusI(q1, q3),
  a[9] = joinMinusI(q1, q3);
  a[3] = joinPlusI(q4, q6), a[13] = joinMinusI(q4, q6), a[5] = joinMinusI(q5, q7),
  a[11] = joinPlusI(q5, q7);
  if (inverse) mirror(a, 16);
}

// ---- The plans ----

using Butterfly = void (*)(C*, bool);

// Whether an internal factor w_R1^(low kA) of the first pass takes the root first.
using RootFirst = bool (*)(bool inverse, int low, int kA);
inline bool dataFirst(bool, int, int) { return false; }
// 27 = 3 x 9, (low, kA) = (k, j): forward (1, 2), (2, 1), (2, 2), (3, 2), (4, 1), (4, 2).
inline bool rootFirst27(bool inverse, int k, int j) {
  return !inverse && ((k == 1 && j == 2) || k == 2 || (k == 3 && j == 2) || k == 4);
}
// 45 = 5 x 9, (low, kA) = (i, k5): forward the exponents whose root serves more than one product.
inline bool rootFirst45(bool inverse, int i, int k5) {
  constexpr int kShared[] = {2, 3, 4, 6, 8, 12, 16, 24};
  return !inverse && std::find(std::begin(kShared), std::end(kShared), i * k5) != std::end(kShared);
}
// 15 = 5 x 3, (low, kA) = (b, s): forward the exponents 2 and 4; inverse all, the conjugate pair.
inline bool rootFirst15(bool inverse, int b, int s) { return inverse || b * s == 2 || b * s == 4; }

struct Plan {
  int points;
  // The first pass: radix A over the high digit, then B over the low one (B = 1: A alone).
  int a, b;
  Butterfly first, second;
  RootFirst rootFirst;
  int middleRadix;
  Butterfly middle;
  int lastRadix;  // the lanes of a column group, L
  Butterfly last;
  // The stated roots that are not the nearest pair: (exponent of w_N, root).
  std::vector<std::pair<int, C>> patches;
  bool unitLaneRootPlusZero;  // the lane twiddle rows hold (1, +0) in lane 0
};

// The first pass on the R1 points of one column, in place.
inline void firstPass(const Plan& plan, C* x, bool inverse) {
  if (plan.b == 1) return plan.first(x, inverse);
  const int r1 = plan.a * plan.b;
  std::vector<C> part(static_cast<std::size_t>(r1));
  for (int low = 0; low < plan.b; ++low) {
    C* p = &part[static_cast<std::size_t>(low * plan.a)];
    for (int high = 0; high < plan.a; ++high) p[high] = x[low + plan.b * high];
    plan.first(p, inverse);
    for (int k = 1; low > 0 && k < plan.a; ++k) {
      const C w = root(r1, low * k);
      if (!plan.rootFirst(inverse, low, k))
        p[k] = product(p[k], w, inverse);
      else
        p[k] = model::complexHalfMul(inverse ? conjugate(w) : w, p[k]);
    }
  }
  for (int k = 0; k < plan.a; ++k) {
    std::vector<C> column(static_cast<std::size_t>(plan.b));
    for (int low = 0; low < plan.b; ++low)
      column[low] = part[static_cast<std::size_t>(low * plan.a + k)];
    plan.second(column.data(), inverse);
    for (int kb = 0; kb < plan.b; ++kb) x[k + plan.a * kb] = column[kb];
  }
}

inline std::vector<C> transform(const Plan& plan, const std::vector<C>& x, bool inverse) {
  const int n = plan.points, r1 = plan.a * plan.b, groups = plan.middleRadix,
            lanes = plan.lastRadix, columns = groups * lanes;
  auto at = [](std::vector<C>& v, int i) -> C& { return v[static_cast<std::size_t>(i)]; };
  // Y[c R1 + p]: output p of column c, twiddled by w_N^(p c).
  std::vector<C> y(static_cast<std::size_t>(n));
  for (int c = 0; c < columns; ++c) {
    C* column = &at(y, c * r1);
    for (int d = 0; d < r1; ++d) column[d] = x[static_cast<std::size_t>(c + columns * d)];
    firstPass(plan, column, inverse);
    for (int p = 1; p < r1; ++p) {
      C w = root(n, p * c);
      for (const auto& [e, patched] : plan.patches)
        if (p * c % n == e) w = patched;
      column[p] = product(column[p], w, inverse);
    }
  }
  // Z[(p groups + q) lanes + l]: output q over the groups, twiddled by w_(M L)^(q l).
  std::vector<C> z(static_cast<std::size_t>(n)), out(static_cast<std::size_t>(n));
  for (int p = 0; p < r1; ++p)
    for (int l = 0; l < lanes; ++l) {
      std::vector<C> v(static_cast<std::size_t>(groups));
      for (int g = 0; g < groups; ++g) v[g] = at(y, (l + lanes * g) * r1 + p);
      plan.middle(v.data(), inverse);
      for (int q = 0; q < groups; ++q) {
        const C w = l == 0 && plan.unitLaneRootPlusZero ? C{0x3C00, 0} : root(columns, q * l);
        at(z, (p * groups + q) * lanes + l) = q == 0 ? v[0] : product(v[q], w, inverse);
      }
    }
  for (int p = 0; p < r1; ++p)
    for (int q = 0; q < groups; ++q) {
      C* v = &at(z, (p * groups + q) * lanes);
      plan.last(v, inverse);
      for (int r = 0; r < lanes; ++r) at(out, p + r1 * q + r1 * groups * r) = v[r];
    }
  return out;
}

inline void radix2(C* x, bool) {
  const C sum = add(x[0], x[1]), difference = sub(x[0], x[1]);
  x[0] = sum, x[1] = difference;
}

// The nine lengths as their plans state them.
inline const std::vector<Plan>& plans() {
  static const std::vector<Plan> kPlans = {
      {1800, 15, 2, radix15, radix2, dataFirst, 4, radix4, 15, radix15, {}, false},
      {1920, 15, 2, radix15, radix2, dataFirst, 4, radix4, 16, radix16, {}, false},
      {1944,
       3,
       9,
       radix3,
       radix9,
       rootFirst27,
       6,
       radix6,
       12,
       radix12,
       {{490, {0xA29F, 0xBC00}}, {976, {0xBC00, 0x229F}}},
       false},
      {2160, 5, 9, radix5, radix9, rootFirst45, 3, radix3, 16, radix16, {}, true},
      {2304, 12, 1, radix12, nullptr, dataFirst, 12, radix12, 16, radix16, {}, false},
      {2400, 15, 2, radix15, radix2, dataFirst, 5, radix5, 16, radix16, {}, false},
      {2592, 3, 9, radix3, radix9, rootFirst27, 6, radix6, 16, radix16, {}, false},
      {2700, 5, 3, radix5, radix3, rootFirst15, 12, radix12, 15, radix15, {}, false},
      {2880, 5, 9, radix5, radix9, rootFirst45, 4, radix4, 16, radix16, {}, false},
  };
  return kPlans;
}

}  // namespace vyx::test::long_plans
