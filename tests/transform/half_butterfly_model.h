// The butterflies of the half-precision kernels as scalar models of their stated steps, in
// place, over the steps of half_step_model.h. Each stated form is one function, whichever
// lengths use it; forms that differ in a single step (radix 3 by complex products or by real
// constants, radix 4 by products with the pair or by exact turns, radix 5 in its short,
// cosine, cosine-sine, imaginary-product and chain forms, radix 8 and 15 in two forms each)
// are different butterflies, as their comments say. The inverse of the kinds that mirror gives
// at output k what the forward steps give at R - k; radix 3 and 6 and the chain of radix 5
// take the conjugate constants, radix 4 the pair of the direction. Where the ranges wrote a
// sum with its operands exchanged, one order stands here: the two give the same bits but for
// which of two NaN payloads survives, which the tests leave open.
#pragma once

#include <algorithm>
#include <cstdint>

#include "half_step_model.h"

namespace vyx::test {

// Radix 2: the sum and the difference.
inline void radix2(C* x, bool) {
  const C sum = add(x[0], x[1]), difference = sub(x[0], x[1]);
  x[0] = sum, x[1] = difference;
}

// Radix 3 by complex products with the row of the direction, w = w3 (its conjugate inverse):
// X1 = x0 + (x1 w + x2 conj(w)) as the conjugating product of x2, the multiply-add of x1 onto
// it, then x0; X2 likewise.
inline void radix3Product(C* x, bool inverse) {
  const C w = {0xB800, static_cast<std::uint16_t>(inverse ? 0x3AEE : 0xBAEE)};
  const C y0 = add(add(x[0], x[1]), x[2]);
  const C y1 = add(x[0], model::complexHalfMulAdd(x[1], w, model::complexHalfMulConj(x[2], w)));
  const C y2 = add(x[0], model::complexHalfMulAddConj(x[1], w, model::complexHalfMul(x[2], w)));
  x[0] = y0, x[1] = y1, x[2] = y2;
}

// Radix 3 by real constants: t = x1 + x2, X0 = x0 + t, m = x0 - 0.5 t fused, the sine term
// -i 0.866 (x1 - x2) as the product with (-0.866, +0.866) and an exchange of the parts, or, with
// ImaginaryProduct, as the complex product of x1 - x2 by (0, -0.866).
template <bool ImaginaryProduct>
inline void radix3Real(C* x, bool inverse) {
  const C t = add(x[1], x[2]), m = minusTimes(x[0], 0x3800, t), d = sub(x[1], x[2]);
  const C s = ImaginaryProduct ? model::complexHalfMul(d, {0, 0xBAEE})
                               : C{model::halfMul(d.im, 0x3AEE), model::halfMul(d.re, 0xBAEE)};
  x[0] = add(x[0], t), x[1] = add(m, s), x[2] = sub(m, s);
  mirror(x, 3, inverse);
}

// Radix 4 with the pair (0, -1) forward and (0, +1) inverse: v = (x1 - x3) times the pair,
// X1 = (x0 - x2) + v and X3 = (x0 - x2) - v in both directions.
inline void radix4Pair(C* x, bool inverse) {
  const C s = add(x[2], x[0]), t = sub(x[0], x[2]), u = add(x[3], x[1]);
  const C v = model::complexHalfMul(sub(x[1], x[3]),
                                    {0, static_cast<std::uint16_t>(inverse ? 0x3C00 : 0xBC00)});
  x[0] = add(s, u), x[2] = sub(s, u), x[1] = add(t, v), x[3] = sub(t, v);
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

// Radix 5 by cosines: A, B the sums and E, F the differences of (x1, x4) and (x2, x3), their
// products by cos 36 and sin 72, P1 = 0.309 A - b, P2 = 0.309 B - a, Q1 = -0.588 F - e,
// Q2 = -0.588 E + f fused; X1, X4 = (x0 + P1) + Q1 (+-i), X2, X3 = (x0 + P2) + Q2 (+-i), by the
// multiply-adds with +i and -i. The kernels of 1800 to 2880 points call it their direct form.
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
  mirror(x, 5, inverse);
}

// Radix 5 in the cosine-sine form, s1 = x1 + x4, s2 = x2 + x3, d1 = x1 - x4, d2 = x2 - x3:
// c1 = x0 + 0.309 s1 - 0.809 s2 and c2 = x0 - 0.809 s1 + 0.309 s2, each by two fused steps from
// x0 in this order; q1 = -0.588 d2 - 0.951 d1 and q2 = -0.588 d1 + 0.951 d2, the product by
// 0.951 rounded first; X1, X4 = c1 +- i q1 and X2, X3 = c2 +- i q2. The grouping of X0 is open;
// here (s1 + s2) + x0. ImaginaryProducts gives the radix 5 of the 60-point kernel: the sine
// parts as complex products by (0, -0.951) and (0, -0.588), e1 = d1 (0, -0.951), then
// d2 (0, -0.588) multiplied and added onto it, e2 = d1 (0, -0.588) - d2 (0, -0.951), two
// products and a difference; X1, X4 = c1 +- e1 and X2, X3 = c2 +- e2.
template <bool ImaginaryProducts>
inline void radix5CosineSine(C* x, bool inverse) {
  constexpr std::uint16_t kCos36 = 0x3A79, kCos72 = 0x34F2, kMinusSin36 = 0xB8B4, kSin72 = 0x3B9C;
  const C s1 = add(x[1], x[4]), s2 = add(x[2], x[3]), d1 = sub(x[1], x[4]), d2 = sub(x[2], x[3]);
  const C c1 = minusTimes(plusTimes(x[0], kCos72, s1), kCos36, s2);
  const C c2 = plusTimes(minusTimes(x[0], kCos36, s1), kCos72, s2);
  x[0] = add(add(s1, s2), x[0]);
  if constexpr (ImaginaryProducts) {
    constexpr C kMinusISin36 = {0, kMinusSin36}, kMinusISin72 = {0, 0xBB9C};
    const C e1 =
        model::complexHalfMulAdd(d2, kMinusISin36, model::complexHalfMul(d1, kMinusISin72));
    const C e2 =
        sub(model::complexHalfMul(d1, kMinusISin36), model::complexHalfMul(d2, kMinusISin72));
    x[1] = add(c1, e1), x[4] = sub(c1, e1), x[2] = add(c2, e2), x[3] = sub(c2, e2);
  } else {
    const C q1 = timesMinus(kMinusSin36, d2, times(kSin72, d1));
    const C q2 = plusTimes(times(kSin72, d2), kMinusSin36, d1);
    x[1] = joinPlusI(c1, q1), x[4] = joinMinusI(c1, q1), x[2] = joinPlusI(c2, q2);
    x[3] = joinMinusI(c2, q2);
  }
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

// Radix 8 of the longer kernels: as radix8 below, but with the last difference taken as
// x7 - x3, so that c (d1 + (x7 - x3)) and c ((x7 - x3) - d1) stand where radix8 has c (d1 - d3)
// and c (d1 + d3): the same values, but for the signs of exact zeros.
inline void radix8ReversedDifference(C* x, bool inverse) {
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
  mirror(x, 8, inverse);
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
  mirror(x, 9, inverse);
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
  mirror(x, 12, inverse);
}

// Radix 15 as the prime-factor 3 x 5: radix 3 on the triples (h, h + 5, h + 10), heads
// h = 0, 3, 6, 9, 12, without its sine product (the sums s, the r = x_h - 0.5 (pair) and the
// differences t); then one radix-5 core on each of s, r and t, 0.866 joined to the radix-5
// constants as 0.8237 and 0.9106, each of them in one fused step, 0.951 in one product per pair,
// and i last. The sum of the five t is grouped as the sums' pairs are. With ShortFive the sums
// go through the short radix 5, 0.559 (s1 - s2) a product of its own, where the core fuses it.
template <bool ShortFive>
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
  const Core cr = core(r, false), ct = core(t, true);
  if constexpr (ShortFive) {
    // The sums' outputs 0 to 4 are X0, X6, X12, X3, X9.
    radix5Short(s, false);
    x[0] = s[0], x[6] = s[1], x[12] = s[2], x[3] = s[3], x[9] = s[4];
  } else {
    const Core cs = core(s, false);
    const C u = times(kSin72, cs.u), v = times(kSin72, cs.v);
    x[0] = cs.t;
    x[3] = joinMinusI(cs.rMinus, u), x[12] = joinPlusI(cs.rMinus, u);
    x[6] = joinMinusI(cs.rPlus, v), x[9] = joinPlusI(cs.rPlus, v);
  }
  const C d = times(kSin60, ct.t);
  const C z1 = plusTimes(cr.v, kQuotient, ct.rPlus), z2 = minusTimes(cr.v, kQuotient, ct.rPlus),
          z3 = minusTimes(cr.u, kQuotient, ct.rMinus), z4 = plusTimes(cr.u, kQuotient, ct.rMinus);
  const C z5 = plusTimes(cr.rPlus, kProduct, ct.v), z6 = minusTimes(cr.rPlus, kProduct, ct.v),
          z7 = minusTimes(cr.rMinus, kProduct, ct.u), z8 = plusTimes(cr.rMinus, kProduct, ct.u);
  const C w1 = times(kSin72, z1), w2 = times(kSin72, z2), w3 = times(kSin72, z3),
          w4 = times(kSin72, z4);
  x[5] = joinMinusI(cr.t, d), x[10] = joinPlusI(cr.t, d);
  x[1] = joinMinusI(z5, w2), x[14] = joinPlusI(z5, w2), x[2] = joinPlusI(z8, w3),
  x[13] = joinMinusI(z8, w3);
  x[4] = joinPlusI(z6, w1), x[11] = joinMinusI(z6, w1), x[7] = joinPlusI(z7, w4),
  x[8] = joinMinusI(z7, w4);
  mirror(x, 15, inverse);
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
  mirror(x, 16, inverse);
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
// turns over b; with ImaginaryProduct, the 72-point kernel's, the sine terms as products by
// (0, -0.866).
template <bool ImaginaryProduct>
inline void twelveOnQuarters(C* x, bool inverse) {
  primeFactor<3, 4, 1>(x, inverse, radix3Real<ImaginaryProduct>, radix4Turns);
}

// 10 points: the pairs (x0, x5), (x6, x1), (x2, x7), (x8, x3), (x4, x9), then radix 5 in the
// short form on the sums and on the differences.
inline void ten(C* x, bool inverse) { primeFactor<2, 5, 3>(x, inverse, radix2, radix5Short); }

// 16 points in registers: radix 4 over x[g + 4 n], the product of every point by the row of
// roots w16^(g k), radix 4 over g; X[k + 4 h].
inline void sixteenInRegisters(C* x, bool inverse) {
  composite(
      x, inverse, 4, radix4Turns, 4, radix4Turns,
      [inverse](C v, int g, int k) { return twiddled(v, nearestRoot(16, g * k), inverse); }, true);
}

}  // namespace vyx::test
