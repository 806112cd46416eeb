// The butterflies of the 2916- to 3240-point half-precision kernels as scalar models of their
// stated steps, in place. The inverse of the kinds that mirror gives at output k what the
// forward steps give at R - k; radices 3, 4 and 6 take the constants of the direction, and the
// direct radix 5 the conjugating multiply-adds.
#pragma once

#include <algorithm>
#include <cstdint>

#include "half_step_model.h"

namespace vyx::test {

inline void mirrorOutputs(C* x, int radix, bool inverse) {
  if (inverse) std::reverse(x + 1, x + radix);
}

// Radix 3 with the row w3 (conj(w3) inverse): X0 = (x1 + x0) + x2,
// X1 = x0 + (x2 conj(W) + x1 W), X2 = x0 + (x2 W + x1 conj(W)).
inline void radix3Row(C* x, bool inverse) {
  const C w = {0xB800, static_cast<std::uint16_t>(inverse ? 0x3AEE : 0xBAEE)};
  const C x0 = add(add(x[1], x[0]), x[2]);
  const C x1 = add(x[0], model::complexHalfMulAdd(x[1], w, model::complexHalfMulConj(x[2], w)));
  const C x2 = add(x[0], model::complexHalfMulAddConj(x[1], w, model::complexHalfMul(x[2], w)));
  x[0] = x0, x[1] = x1, x[2] = x2;
}

// Radix 4 with the pair (0, -1) forward and (0, +1) inverse: v = (x1 - x3) times the pair,
// X1 = (x0 - x2) + v and X3 = (x0 - x2) - v in both directions.
inline void radix4Pair(C* x, bool inverse) {
  const C s = add(x[2], x[0]), t = sub(x[0], x[2]), u = add(x[3], x[1]);
  const C v = model::complexHalfMul(sub(x[1], x[3]),
                                    {0, static_cast<std::uint16_t>(inverse ? 0x3C00 : 0xBC00)});
  x[0] = add(s, u), x[2] = sub(s, u), x[1] = add(t, v), x[3] = sub(t, v);
}

// Radix 5 directly: X0 = (((x1 + x0) + x2) + x3) + x4, and X_k as four complex multiply-adds
// of x_j by w5^(j k) onto x0 (conjugating inverse).
inline void radix5Direct(C* x, bool inverse) {
  constexpr C kW5[5] = {
      {0x3C00, 0x8000}, {0x34F2, 0xBB9C}, {0xBA79, 0xB8B4}, {0xBA79, 0x38B4}, {0x34F2, 0x3B9C}};
  C y[5];
  y[0] = add(add(add(add(x[1], x[0]), x[2]), x[3]), x[4]);
  for (int k = 1; k < 5; ++k) {
    y[k] = x[0];
    for (int j = 1; j < 5; ++j)
      y[k] = inverse ? model::complexHalfMulAddConj(x[j], kW5[j * k % 5], y[k])
                     : model::complexHalfMulAdd(x[j], kW5[j * k % 5], y[k]);
  }
  std::copy(y, y + 5, x);
}

// Radix 5 by cosines: A, B the sums and E, F the differences of (x1, x4) and (x2, x3), their
// products by cos 36 and sin 72, P1 = 0.309 A - b, P2 = 0.309 B - a, Q1 = -0.588 F - e,
// Q2 = -0.588 E + f fused; X1, X4 = (x0 + P1) + Q1 (+-i), X2, X3 = (x0 + P2) + Q2 (+-i), by the
// multiply-adds with +i and -i.
inline void radix5Cosine(C* x, bool inverse) {
  constexpr std::uint16_t kCos36 = 0x3A79, kCos72 = 0x34F2, kMinusSin36 = 0xB8B4, kSin72 = 0x3B9C;
  const C a = add(x[1], x[4]), b = add(x[2], x[3]), e = sub(x[1], x[4]), f = sub(x[2], x[3]);
  const C p1 = timesMinus(kCos72, a, times(kCos36, b)),
          p2 = timesMinus(kCos72, b, times(kCos36, a));
  const C q1 = timesMinus(kMinusSin36, f, times(kSin72, e)),
          q2 = plusTimes(times(kSin72, f), kMinusSin36, e);
  const C r1 = add(x[0], p1), r2 = add(x[0], p2);
  x[0] = add(x[0], add(b, a));
  x[1] = model::complexHalfMulAdd(q1, {0, 0x3C00}, r1);
  x[4] = model::complexHalfMulAdd(q1, {0, 0xBC00}, r1);
  x[2] = model::complexHalfMulAdd(q2, {0, 0x3C00}, r2);
  x[3] = model::complexHalfMulAdd(q2, {0, 0xBC00}, r2);
  mirrorOutputs(x, 5, inverse);
}

// Radix 6 as 2 x 3 with w6 and w3 (their conjugates inverse).
inline void radix6(C* x, bool inverse) {
  const auto sine = static_cast<std::uint16_t>(inverse ? 0x3AEE : 0xBAEE);
  const C c6 = {0x3800, sine}, c3 = {0xB800, sine};
  const C a = add(x[3], x[0]), b = sub(x[0], x[3]), s1 = add(x[4], x[1]), s2 = add(x[5], x[2]);
  const C e1 = model::complexHalfMul(sub(x[1], x[4]), c6),
          e2 = model::complexHalfMul(sub(x[2], x[5]), c3);
  x[0] = add(add(a, s1), s2);
  x[1] = add(add(b, e1), e2);
  x[2] = add(a, model::complexHalfMulAdd(s1, c3, model::complexHalfMulConj(s2, c3)));
  x[4] = add(a, model::complexHalfMulAddConj(s1, c3, model::complexHalfMul(s2, c3)));
  x[3] = add(b, model::complexHalfMulAdd(e1, c3, model::complexHalfMulConj(e2, c3)));
  x[5] = add(b, model::complexHalfMulAddConj(e1, c3, model::complexHalfMul(e2, c3)));
}

inline void radix8(C* x, bool inverse) {
  constexpr std::uint16_t kR = 0x39A8;
  const C s04 = add(x[0], x[4]), d04 = sub(x[0], x[4]), s26 = add(x[2], x[6]),
          d26 = sub(x[2], x[6]), s15 = add(x[1], x[5]), d15 = sub(x[1], x[5]),
          s73 = add(x[7], x[3]), d73 = sub(x[7], x[3]);
  const C u = add(d15, d73), e0 = add(s04, s26), e1 = sub(s04, s26), f = add(s15, s73),
          v = sub(d73, d15), g = sub(s73, s15);
  const C p = minusTimes(d04, kR, u), q = plusTimes(d04, kR, u), a = minusTimes(d26, kR, v),
          b = plusTimes(d26, kR, v);
  x[0] = add(e0, f), x[4] = sub(e0, f), x[1] = joinMinusI(q, a), x[7] = joinPlusI(q, a);
  x[2] = joinPlusI(e1, g), x[6] = joinMinusI(e1, g), x[3] = joinPlusI(p, b),
  x[5] = joinMinusI(p, b);
  mirrorOutputs(x, 8, inverse);
}

// Radix 9 with the constants 0.5 and c1 .. c18 as their patterns.
inline void radix9(C* x, bool inverse) {
  constexpr std::uint16_t kHalf = 0x3800, c1 = 0x3AEE, c2 = 0x3BC0, c3 = 0x39D0, c4 = 0x30E3,
                          c5 = 0x3284, c6 = 0x3B30, c7 = 0x3964, c8 = 0x3AD3, c9 = 0x3B09,
                          c10 = 0x3BE1, c11 = 0x3B84, c12 = 0x3B43, c13 = 0x358F, c14 = 0x38B1,
                          c15 = 0x3A9C, c16 = 0x36B9, c17 = 0x3709, c18 = 0x3955;
  const C s0 = add(x[3], x[6]), d0 = sub(x[6], x[3]), s1 = add(x[4], x[7]), d1 = sub(x[4], x[7]),
          s2 = add(x[5], x[8]), d2 = sub(x[8], x[5]);
  const C t0 = add(x[0], s0), t1 = add(x[1], s1), t2 = add(x[2], s2);
  const C m0 = minusTimes(x[0], kHalf, s0), m1 = minusTimes(x[1], kHalf, s1),
          m2 = minusTimes(x[2], kHalf, s2);
  const C u = add(t1, t2), r = minusTimes(t0, kHalf, u), j = times(c1, sub(t2, t1));
  const C a = plusTimes(d1, c2, m1), b = minusTimes(m1, c3, d1), c = minusTimes(m2, c4, d2),
          e0 = plusTimes(d2, c5, m2), e = plusTimes(e0, c6, b), f = plusTimes(c, c7, a);
  const C re1 = plusTimes(m0, c8, e), im1 = times(c10, minusTimes(f, c9, d0));
  const C re2 =
      minusTimes(m0, c11, minusTimes(m2, c12, minusTimes(d1, c13, minusTimes(d2, c14, m1))));
  const C im2 = times(
      c10, plusTimes(minusTimes(m1, c15, minusTimes(d2, c16, minusTimes(m2, c17, d1))), c9, d0));
  const C re4 = plusTimes(m0, c8, minusTimes(minusTimes(c, c7, a), kHalf, e));
  const C im4 = times(c1, plusTimes(d0, c8, plusTimes(minusTimes(e0, c6, b), c18, f)));
  x[0] = add(t0, u), x[3] = joinPlusI(r, j), x[6] = joinMinusI(r, j);
  x[1] = joinMinusI(re1, im1), x[8] = joinPlusI(re1, im1);
  x[2] = joinMinusI(re2, im2), x[7] = joinPlusI(re2, im2);
  x[4] = joinPlusI(re4, im4), x[5] = joinMinusI(re4, im4);
  mirrorOutputs(x, 9, inverse);
}

// Radix 12 as the prime-factor 3 x 4: radix 3 over {0, 4, 8}, {6, 10, 2}, {3, 11, 7},
// {9, 1, 5}, then the four sums.
inline void radix12(C* x, bool inverse) {
  constexpr std::uint16_t kHalf = 0x3800, kH = 0x3AEE;
  const C p0 = add(x[4], x[8]), p2 = add(x[10], x[2]), p1 = add(x[11], x[7]), p3 = add(x[1], x[5]);
  const C a0 = minusTimes(x[0], kHalf, p0), t0 = add(x[0], p0), e0 = sub(x[8], x[4]);
  const C a2 = minusTimes(x[6], kHalf, p2), t2 = add(x[6], p2), e2 = sub(x[2], x[10]);
  const C a1 = minusTimes(x[3], kHalf, p1), t1 = add(x[3], p1), e1 = sub(x[11], x[7]);
  const C a3 = minusTimes(x[9], kHalf, p3), t3 = add(x[9], p3), e3 = sub(x[1], x[5]);
  const C p = add(a0, a2), q = sub(a0, a2), r = sub(a1, a3), s = add(a1, a3);
  const C g = add(e0, e2), h = sub(e1, e3), g2 = sub(e0, e2), h2 = add(e1, e3);
  const C t02 = add(t0, t2), t13 = add(t1, t3), u02 = sub(t0, t2), u13 = sub(t1, t3);
  const C z1 = plusTimes(q, kH, h2), z2 = minusTimes(q, kH, h2), z3 = plusTimes(r, kH, g2),
          z4 = minusTimes(r, kH, g2);
  const C k1 = times(kH, add(g, h)), k2 = times(kH, sub(h, g)), ps = add(p, s), pms = sub(p, s);
  x[0] = add(t02, t13), x[6] = sub(t02, t13), x[3] = joinPlusI(u02, u13),
  x[9] = joinMinusI(u02, u13);
  x[1] = joinMinusI(z1, z4), x[11] = joinPlusI(z1, z4), x[5] = joinMinusI(z2, z3),
  x[7] = joinPlusI(z2, z3);
  x[4] = joinPlusI(ps, k1), x[8] = joinMinusI(ps, k1), x[2] = joinPlusI(pms, k2),
  x[10] = joinMinusI(pms, k2);
  mirrorOutputs(x, 12, inverse);
}

// Radix 15 as the prime-factor 3 x 5: radix 3 on the triples (h, h + 5, h + 10), heads
// h = 0, 3, 6, 9, 12, then one radix-5 core on the sums s, the r and the differences t.
inline void radix15(C* x, bool inverse) {
  constexpr std::uint16_t kHalf = 0x3800, kQuarter = 0x3400, kMinusQuarter = 0xB400,
                          kRoot5 = 0x3879, kRatio = 0x38F2, kSin72 = 0x3B9C, kSin60 = 0x3AEE,
                          kQuotient = 0x3B49, kProduct = 0x3A97;
  struct Core {
    C t, rMinus, rPlus, u, v;
  };
  // y by the heads 0, 3, 6, 9, 12
  auto core = [&](const C* y, bool differences) {
    const C a = add(y[1], y[4]), b = add(y[2], y[3]), e = sub(y[1], y[4]), f = sub(y[2], y[3]);
    const C p = add(a, b), q = sub(a, b);
    const C r = differences ? plusTimes(y[0], kMinusQuarter, p) : minusTimes(y[0], kQuarter, p);
    return Core{add(y[0], p), minusTimes(r, kRoot5, q), plusTimes(r, kRoot5, q),
                minusTimes(f, kRatio, e), plusTimes(e, kRatio, f)};
  };
  C s[5], r[5], t[5];
  for (int i = 0; i < 5; ++i) {
    const int head = 3 * i, second = (head + 5) % 15, third = (head + 10) % 15;
    const C pair = add(x[second], x[third]);
    s[i] = add(x[head], pair), r[i] = minusTimes(x[head], kHalf, pair);
    t[i] = sub(x[third], x[second]);
  }
  const Core cs = core(s, false), cr = core(r, false), ct = core(t, true);
  const C u = times(kSin72, cs.u), v = times(kSin72, cs.v), d = times(kSin60, ct.t);
  const C z1 = plusTimes(cr.v, kQuotient, ct.rPlus), z2 = minusTimes(cr.v, kQuotient, ct.rPlus),
          z3 = minusTimes(cr.u, kQuotient, ct.rMinus), z4 = plusTimes(cr.u, kQuotient, ct.rMinus);
  const C z5 = plusTimes(cr.rPlus, kProduct, ct.v), z6 = minusTimes(cr.rPlus, kProduct, ct.v),
          z7 = minusTimes(cr.rMinus, kProduct, ct.u), z8 = plusTimes(cr.rMinus, kProduct, ct.u);
  const C w1 = times(kSin72, z1), w2 = times(kSin72, z2), w3 = times(kSin72, z3),
          w4 = times(kSin72, z4);
  x[0] = cs.t;
  x[3] = joinMinusI(cs.rMinus, u), x[12] = joinPlusI(cs.rMinus, u);
  x[6] = joinMinusI(cs.rPlus, v), x[9] = joinPlusI(cs.rPlus, v);
  x[5] = joinMinusI(cr.t, d), x[10] = joinPlusI(cr.t, d);
  x[1] = joinMinusI(z5, w2), x[14] = joinPlusI(z5, w2), x[2] = joinPlusI(z8, w3),
  x[13] = joinMinusI(z8, w3);
  x[4] = joinPlusI(z6, w1), x[11] = joinMinusI(z6, w1), x[7] = joinPlusI(z7, w4),
  x[8] = joinMinusI(z7, w4);
  mirrorOutputs(x, 15, inverse);
}

// Radix 16 in its tangent form: the sums s_j and differences of x_j and x_(j + 8), the even
// outputs from the s_j, the odd ones through tan(pi/8), cos(pi/8) and sqrt(1/2).
inline void radix16Tangent(C* x, bool inverse) {
  constexpr std::uint16_t kTan = 0x36A1, kCos = 0x3B64, kRoot = 0x39A8;
  C s[8];
  for (int j = 0; j < 8; ++j) s[j] = add(x[j], x[j + 8]);
  const C d0 = sub(x[0], x[8]), d1 = sub(x[1], x[9]), d2 = sub(x[2], x[10]), d4 = sub(x[4], x[12]),
          d5 = sub(x[5], x[13]), e3 = sub(x[11], x[3]), e6 = sub(x[14], x[6]),
          e7 = sub(x[15], x[7]);
  const C a = add(s[0], s[4]), b = sub(s[0], s[4]), g2 = add(s[6], s[2]), d = sub(s[6], s[2]),
          e = add(s[1], s[5]), f = sub(s[1], s[5]), g = add(s[7], s[3]), h = sub(s[7], s[3]);
  const C p = add(a, g2), q = sub(a, g2), r = add(e, g), sv = sub(g, e), u = add(f, h),
          v = sub(h, f);
  const C m1 = plusTimes(b, kRoot, u), m2 = minusTimes(b, kRoot, u), y1 = plusTimes(d, kRoot, v),
          y2 = minusTimes(d, kRoot, v);
  const C m = add(e6, d2), l = sub(e6, d2);
  const C a1 = plusTimes(d5, kTan, d1), b1 = minusTimes(d1, kTan, d5), a3 = plusTimes(e3, kTan, e7),
          b3 = minusTimes(e7, kTan, e3);
  const C g0 = minusTimes(d0, kRoot, m), g1 = plusTimes(d0, kRoot, m), h0 = plusTimes(d4, kRoot, l),
          h1 = minusTimes(d4, kRoot, l);
  const C j1 = add(b1, b3), j2 = sub(b3, b1), k1 = sub(a1, a3), k2 = add(a1, a3);
  const C o1 = plusTimes(g1, kCos, j1), o2 = minusTimes(g1, kCos, j1), o3 = plusTimes(h1, kCos, k1),
          o4 = minusTimes(h1, kCos, k1), o5 = plusTimes(g0, kCos, k2),
          o6 = minusTimes(g0, kCos, k2), o7 = plusTimes(h0, kCos, j2),
          o8 = minusTimes(h0, kCos, j2);
  x[0] = add(p, r), x[8] = sub(p, r), x[4] = joinPlusI(q, sv), x[12] = joinMinusI(q, sv);
  x[2] = joinPlusI(m1, y1), x[14] = joinMinusI(m1, y1), x[6] = joinMinusI(m2, y2),
  x[10] = joinPlusI(m2, y2);
  x[1] = joinMinusI(o1, o3), x[15] = joinPlusI(o1, o3), x[9] = joinMinusI(o2, o4),
  x[7] = joinPlusI(o2, o4), x[13] = joinMinusI(o5, o7), x[3] = joinPlusI(o5, o7),
  x[5] = joinMinusI(o6, o8), x[11] = joinPlusI(o6, o8);
  mirrorOutputs(x, 16, inverse);
}

}  // namespace vyx::test
