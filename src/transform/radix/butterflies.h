// The butterflies of the mixed-radix kernels: the r-point DFT of r complex vectors, in place,
// inputs and outputs in natural order,
//   forward  y[k] = sum_n t[n] exp(-2 pi i n k / r),   inverse with exp(+2 pi i n k / r).
// Each is written once, for the forward direction, over either vector shape; its order of
// operations, its fused steps and its constants fix every bit of the result. The inverse is the
// same butterfly with outputs k and r - k exchanged (its inputs already carry the conjugated
// twiddles); radix 11 alone sums output 0 in another order.
//
// "fused" below is one multiply-add rounded once; every other operation rounds once. a + i v
// and a - i v (plusI, minusI) exchange the parts of v and add or subtract them, where the
// butterfly calls for that form; timesI forms i d as a value of its own.
//
// The interleaved types and split radices 2 to 5 run radixButterfly; the split types have
// their own factorisations for 6, 8 and 16 and plain symmetric-pair sums for 7, 11 and 13
// (splitButterfly).
#pragma once

#include <array>
#include <utility>

#include "transform/radix/constants.h"
#include "transform/radix/point_access.h"

namespace vyx::radix {

namespace detail {

template <class C>
VYX_RADIX_INLINE Vec<typename C::Element> constant(double value) {
  using T = typename C::Element;
  return simd::broadcast(static_cast<T>(value));
}

template <class C>
VYX_RADIX_INLINE void dft2(C* t) {
  const C x0 = t[0];
  t[0] = x0 + t[1];
  t[1] = x0 - t[1];
}

template <class C>
VYX_RADIX_INLINE void dft3(C* t) {
  const C x0 = t[0];
  const C s = t[2] + t[1], d0 = t[1] - t[2];
  const C a = mulAdd(s, constant<C>(-0.5), x0);
  const C e = timesI(d0 * constant<C>(-constants::kSinPiThird));
  t[0] = x0 + s;
  t[1] = a + e;
  t[2] = a - e;
}

template <class C>
VYX_RADIX_INLINE void dft4(C* t) {
  const C a = t[0] + t[2], b = t[0] - t[2], c = t[3] + t[1], d = t[1] - t[3];
  const C e = timesI(d);
  t[0] = a + c;
  t[1] = b - e;
  t[2] = a - c;
  t[3] = b + e;
}

template <class C>
VYX_RADIX_INLINE void dft5(C* t) {
  const auto c1 = constant<C>(constants::kCos2Pi5), c2 = constant<C>(constants::kCosPi5);
  const auto minusS1 = constant<C>(constants::kMinusSinPi5);
  const auto s2 = constant<C>(constants::kSin2Pi5);
  const C x0 = t[0];
  const C s1 = t[4] + t[1], d1 = t[1] - t[4], s2p = t[3] + t[2], d2 = t[2] - t[3];
  const C a1 = x0 + mulSub(s1, c1, s2p * c2);
  const C a2 = x0 + mulSub(s2p, c1, s1 * c2);
  const C b1 = mulSub(d2, minusS1, d1 * s2);
  const C b2 = mulAdd(d1, minusS1, d2 * s2);
  const C e1 = timesI(b1), e2 = timesI(b2);
  t[0] = x0 + (s2p + s1);
  t[1] = a1 + e1;
  t[2] = a2 + e2;
  t[3] = a2 - e2;
  t[4] = a1 - e1;
}

// Prime-factor 2 x 3, no inner twiddles.
template <class C>
VYX_RADIX_INLINE void dft6(C* t) {
  const auto half = constant<C>(0.5), tau = constant<C>(constants::kSinPiThird);
  const C a = t[0] + t[3], b = t[0] - t[3];
  const C c = t[2] + t[5], d = t[2] - t[5];
  const C e = t[1] + t[4], f = t[4] - t[1];
  const C g = f - d, h = d + f;
  const C p = c + e, q = e - c;
  const C u = negMulAdd(h, half, b);
  const C w = negMulAdd(p, half, a);
  t[0] = a + p;
  t[3] = b + h;
  t[1] = plusI(u, g * tau);
  t[5] = minusI(u, g * tau);
  t[4] = plusI(w, q * tau);
  t[2] = minusI(w, q * tau);
}

// Symmetric pairs, the cosine and sine sums as nested chains of ratios.
template <class C>
VYX_RADIX_INLINE void dft7(C* t) {
  const auto k0 = constant<C>(constants::kSeven0), k1 = constant<C>(constants::kSeven1);
  const auto k2 = constant<C>(constants::kSeven2), k3 = constant<C>(constants::kSeven3);
  const auto k4 = constant<C>(constants::kSeven4), k5 = constant<C>(constants::kSeven5);
  const C x0 = t[0];
  const C s1 = t[6] + t[1], d1 = t[6] - t[1];
  const C s3 = t[4] + t[3], d3 = t[4] - t[3];
  const C s2 = t[5] + t[2], d2 = t[5] - t[2];
  const C p1 = negMulAdd(negMulAdd(negMulAdd(s3, k0, s2), k4, s1), k5, x0);
  const C p2 = negMulAdd(negMulAdd(negMulAdd(s1, k0, s3), k4, s2), k5, x0);
  const C p3 = negMulAdd(negMulAdd(negMulAdd(s2, k0, s1), k4, s3), k5, x0);
  const C q1 = negMulAdd(negMulAdd(d1, k1, d2), k2, d3) * k3;
  const C q2 = negMulAdd(mulAdd(d2, k1, d3), k2, d1) * k3;
  const C q3 = mulAdd(mulAdd(d3, k1, d1), k2, d2) * k3;
  t[0] = x0 + (s1 + (s3 + s2));
  t[1] = plusI(p3, q3);
  t[6] = minusI(p3, q3);
  t[2] = plusI(p2, q2);
  t[5] = minusI(p2, q2);
  t[3] = plusI(p1, q1);
  t[4] = minusI(p1, q1);
}

// Radix 2 over the pairs (n, n + 4), then two 4-point transforms; sqrt(1/2) only in fused steps.
template <class C>
VYX_RADIX_INLINE void dft8(C* t) {
  const auto h = constant<C>(constants::kHalfSqrt2);
  const C a0 = t[0] + t[4], b0 = t[0] - t[4];
  const C a2 = t[6] + t[2], b2 = t[2] - t[6];
  const C a1 = t[5] + t[1], b1 = t[1] - t[5];
  const C b3 = t[7] - t[3], a3 = t[7] + t[3];
  const C g = b3 - b1, hh = b3 + b1;
  const C u1 = negMulAdd(hh, h, b0), u2 = mulAdd(hh, h, b0);
  const C v1 = negMulAdd(g, h, b2), v2 = mulAdd(g, h, b2);
  const C e0 = a0 + a2, e1 = a0 - a2, f1 = a3 - a1, f0 = a3 + a1;
  t[0] = e0 + f0;
  t[4] = e0 - f0;
  t[2] = plusI(e1, f1);
  t[6] = minusI(e1, f1);
  t[1] = minusI(u2, v1);
  t[7] = plusI(u2, v1);
  t[3] = plusI(u1, v2);
  t[5] = minusI(u1, v2);
}

// 3 x 3 with the inner twiddles folded into real chains.
template <class C>
VYX_RADIX_INLINE void dft9(C* t) {
  namespace k = constants;
  const auto half = constant<C>(0.5), h = constant<C>(k::kSinPiThird);
  const C e0 = t[6] + t[3], s0 = t[0] + e0, a0 = negMulAdd(e0, half, t[0]), b0 = t[6] - t[3];
  const C e1 = t[7] + t[4], s1 = e1 + t[1], a1 = negMulAdd(e1, half, t[1]), b1 = t[4] - t[7];
  const C e2 = t[8] + t[5], s2 = e2 + t[2], a2 = negMulAdd(e2, half, t[2]), b2 = t[8] - t[5];
  const C sum = s2 + s1;
  const C m = negMulAdd(sum, half, s0), n = s2 - s1;
  const C p1 = mulAdd(b1, constant<C>(k::kNine1), a1);
  const C p2 = mulAdd(a2, constant<C>(k::kNine2), b2);
  const C p3 = mulAdd(p1, constant<C>(k::kNine3), p2);
  const C r1 = mulAdd(p3, constant<C>(k::kNine4), a0);
  const C q1 = mulAdd(a1, constant<C>(k::kNine5), b1);
  const C q2 = mulAdd(b2, constant<C>(k::kNine6), a2);
  const C q3 = mulAdd(q1, constant<C>(k::kNine7), q2);
  const C i1 = negMulAdd(b0, constant<C>(k::kNine8), q3);
  const C u1 = mulAdd(a1, constant<C>(k::kNine10), b2);
  const C u2 = mulAdd(u1, constant<C>(k::kNine11), b1);
  const C u3 = mulAdd(u2, constant<C>(k::kNine12), a2);
  const C r2 = mulAdd(u3, constant<C>(k::kNine13), a0);
  const C v1 = mulAdd(b1, constant<C>(k::kNine14), a2);
  const C v2 = mulAdd(v1, constant<C>(k::kNine15), b2);
  const C v3 = mulAdd(v2, constant<C>(k::kNine16), a1);
  const C i2 = mulAdd(b0, constant<C>(k::kNine8), v3);
  const C w1 = negMulAdd(q1, constant<C>(k::kNine7), q2);
  const C w2 = negMulAdd(p3, half, w1);
  const C r4 = mulAdd(w2, constant<C>(k::kNine4), a0);
  const C x1 = negMulAdd(p1, constant<C>(k::kNine3), p2);
  const C x2 = mulAdd(q3, constant<C>(k::kNine17), x1);
  const C i4 = mulAdd(x2, constant<C>(k::kNine4), b0);
  const auto s = constant<C>(k::kNine9);
  t[0] = s0 + sum;
  t[3] = plusI(m, n * h);
  t[6] = minusI(m, n * h);
  t[1] = minusI(r1, i1 * s);
  t[8] = plusI(r1, i1 * s);
  t[2] = minusI(r2, i2 * s);
  t[7] = plusI(r2, i2 * s);
  t[4] = plusI(r4, i4 * h);
  t[5] = minusI(r4, i4 * h);
}

// The five-point procedure inside radices 10 and 15: its pieces, and its outputs.
template <class C>
struct FivePoint {
  C sum, p, q, u, v;
};

template <class C>
VYX_RADIX_INLINE FivePoint<C> fivePieces(const C* a) {
  const C e1 = a[1] + a[4], f1 = a[1] - a[4], e2 = a[2] + a[3], f2 = a[2] - a[3];
  const C e = e1 + e2, f = e1 - e2;
  const C h = negMulAdd(e, constant<C>(0.25), a[0]);
  const auto root = constant<C>(constants::kFiveRoot), ratio = constant<C>(constants::kFiveRatio);
  return {a[0] + e, mulAdd(f, root, h), negMulAdd(f, root, h), mulAdd(f2, ratio, f1),
          negMulAdd(f1, ratio, f2)};
}

template <class C>
VYX_RADIX_INLINE void fivePoint(const C* a, C* x) {
  const FivePoint<C> f = fivePieces(a);
  const auto sigma = constant<C>(constants::kSin2Pi5);
  x[0] = f.sum;
  x[1] = minusI(f.p, f.u * sigma);
  x[4] = plusI(f.p, f.u * sigma);
  x[2] = plusI(f.q, f.v * sigma);
  x[3] = minusI(f.q, f.v * sigma);
}

// Prime-factor 2 x 5.
template <class C>
VYX_RADIX_INLINE void dft10(C* t) {
  C a[5], b[5], x[5], y[5];
  unroll<5>([&](auto c) VYX_INLINE_STEP {
    constexpr int n = 2 * c % 10, n2 = (2 * c + 5) % 10;
    a[c] = t[n] + t[n2];
    b[c] = t[n] - t[n2];
  });
  fivePoint(a, x);
  fivePoint(b, y);
  unroll<10>([&](auto k) VYX_INLINE_STEP { t[k] = k % 2 == 0 ? x[k % 5] : y[k % 5]; });
}

// The three-point stage of radices 12 and 15 over the inputs n, n1, n2.
template <class C>
struct ThreePoint {
  C sum, half, difference;
};
template <class C>
VYX_RADIX_INLINE ThreePoint<C> threePoint(C x, C x1, C x2) {
  const C p = x1 + x2;
  return {x + p, negMulAdd(p, constant<C>(0.5), x), x2 - x1};
}

// Prime-factor 3 x 5, nested: the 3-point halves and differences run through the five-point
// pieces apart, with sin(pi/3) folded into their constants.
template <class C>
VYX_RADIX_INLINE void dft15(C* t) {
  C s[5], h[5], d[5], x[5];
  unroll<5>([&](auto c) VYX_INLINE_STEP {
    const ThreePoint<C> p = threePoint(t[3 * c], t[(3 * c + 5) % 15], t[(3 * c + 10) % 15]);
    s[c] = p.sum;
    h[c] = p.half;
    d[c] = p.difference;
  });
  fivePoint(s, x);
  const FivePoint<C> ph = fivePieces(h), pd = fivePieces(d);
  const auto tau = constant<C>(constants::kSinPiThird), sigma = constant<C>(constants::kSin2Pi5);
  const auto k1 = constant<C>(constants::kFifteen1), k2 = constant<C>(constants::kFifteen2);
  const C r1 = mulAdd(pd.u, k1, ph.p), t1 = negMulAdd(pd.p, k2, ph.u);
  const C r4 = negMulAdd(pd.u, k1, ph.p), t4 = mulAdd(pd.p, k2, ph.u);
  const C r2 = mulAdd(pd.v, k1, ph.q), t2 = negMulAdd(pd.q, k2, ph.v);
  const C r7 = negMulAdd(pd.v, k1, ph.q), t7 = mulAdd(pd.q, k2, ph.v);
  t[0] = x[0];
  t[6] = x[1];
  t[12] = x[2];
  t[3] = x[3];
  t[9] = x[4];
  t[5] = minusI(ph.sum, pd.sum * tau);
  t[10] = plusI(ph.sum, pd.sum * tau);
  t[1] = minusI(r1, t1 * sigma);
  t[14] = plusI(r1, t1 * sigma);
  t[4] = plusI(r4, t4 * sigma);
  t[11] = minusI(r4, t4 * sigma);
  t[2] = plusI(r2, t2 * sigma);
  t[13] = minusI(r2, t2 * sigma);
  t[7] = plusI(r7, t7 * sigma);
  t[8] = minusI(r7, t7 * sigma);
}

// Prime-factor 3 x 4.
template <class C>
VYX_RADIX_INLINE void dft12(C* t) {
  C s[4], h[4], d[4];
  unroll<4>([&](auto c) VYX_INLINE_STEP {
    const ThreePoint<C> p = threePoint(t[3 * c], t[(3 * c + 4) % 12], t[(3 * c + 8) % 12]);
    s[c] = p.sum;
    h[c] = p.half;
    d[c] = p.difference;
  });
  const auto tau = constant<C>(constants::kSinPiThird);
  const C g0 = s[0] + s[2], g1 = s[0] - s[2], g2 = s[1] - s[3], g3 = s[1] + s[3];
  const C hs = h[0] + h[2], hd = h[0] - h[2], ks = h[1] + h[3], kd = h[1] - h[3];
  const C ds = d[0] + d[2], dd = d[0] - d[2], es = d[1] + d[3], ed = d[1] - d[3];
  const C e1 = mulAdd(ed, tau, hd), e5 = negMulAdd(ed, tau, hd);
  const C f1 = mulAdd(dd, tau, kd), f2 = negMulAdd(dd, tau, kd);
  const C sd = ds + es, de = es - ds, sh = hs + ks, dh = hs - ks;
  t[0] = g0 + g3;
  t[6] = g0 - g3;
  t[3] = plusI(g1, g2);
  t[9] = minusI(g1, g2);
  t[1] = minusI(e1, f2);
  t[11] = plusI(e1, f2);
  t[7] = plusI(e5, f1);
  t[5] = minusI(e5, f1);
  t[2] = plusI(dh, de * tau);
  t[10] = minusI(dh, de * tau);
  t[4] = plusI(sh, sd * tau);
  t[8] = minusI(sh, sd * tau);
}

// Symmetric pairs with the cosine and sine sums as chains of ratios of consecutive values.
// The forward output 0 adds innermost first; the inverse one adds t0, S1, ..., S5 in turn.
template <class C, bool kInverseSum>
VYX_RADIX_INLINE void dft11(C* t) {
  namespace k = constants;
  const auto a1 = constant<C>(k::kEleven1), a2 = constant<C>(k::kEleven2);
  const auto a3 = constant<C>(k::kEleven3), a4 = constant<C>(k::kEleven4);
  const auto a5 = constant<C>(k::kEleven5);
  const auto b1 = constant<C>(k::kElevenSine1), b2 = constant<C>(k::kElevenSine2);
  const auto b3 = constant<C>(k::kElevenSine3), b4 = constant<C>(k::kElevenSine4);
  const auto b5 = constant<C>(k::kElevenSine5), b45 = constant<C>(k::kElevenSine45);
  const C x0 = t[0];
  C s[6], d[6];
  unroll<5>([&](auto q) VYX_INLINE_STEP {
    constexpr int p = q + 1;
    s[p] = t[11 - p] + t[p];
    d[p] = t[11 - p] - t[p];
  });
  const auto cosine = [&](C p1, C p2, C p3, C p4, C p5) {
    C a = negMulAdd(p5, a5, p4);
    a = negMulAdd(a, a4, p3);
    a = negMulAdd(a, a3, p2);
    a = negMulAdd(a, a2, p1);
    return negMulAdd(a, a1, x0);
  };
  // q1 op1 b2 (q2 op2 b3 (q3 op3 b4 (q4 op4 b5 q5))), op true for +.
  const auto sine = [&](C q1, C q2, C q3, C q4, C q5, bool op1, bool op2, bool op3, bool op4) {
    C u = op4 ? mulAdd(q5, b5, q4) : negMulAdd(q5, b5, q4);
    u = op3 ? mulAdd(u, b4, q3) : negMulAdd(u, b4, q3);
    u = op2 ? mulAdd(u, b3, q2) : negMulAdd(u, b3, q2);
    return (op1 ? mulAdd(u, b2, q1) : negMulAdd(u, b2, q1)) * b1;
  };
  const C c1 = cosine(s[5], s[1], s[4], s[2], s[3]);
  const C c2 = cosine(s[3], s[5], s[2], s[1], s[4]);
  const C c3 = cosine(s[2], s[4], s[5], s[3], s[1]);
  const C c4 = cosine(s[4], s[3], s[1], s[5], s[2]);
  const C c5 = cosine(s[1], s[2], s[3], s[4], s[5]);
  const C u1 = sine(d[3], d[2], d[4], d[1], d[5], true, true, true, true);
  const C u2 = sine(d[4], d[1], d[2], d[5], d[3], false, true, false, true);
  const C u3 = sine(d[1], d[3], d[5], d[4], d[2], false, false, true, false);
  const C u5 = sine(d[5], d[4], d[3], d[2], d[1], false, false, false, false);
  // Output 4 groups its two innermost levels apart.
  const C u4 =
      mulAdd(negMulAdd(mulAdd(d[4], b45, mulAdd(d[3], b4, d[1])), b3, d[5]), b2, d[2]) * b1;
  if constexpr (kInverseSum)
    t[0] = ((((x0 + s[1]) + s[2]) + s[3]) + s[4]) + s[5];
  else
    t[0] = x0 + (s[1] + (s[2] + (s[3] + (s[5] + s[4]))));
  t[1] = plusI(c1, u1);
  t[10] = minusI(c1, u1);
  t[2] = minusI(c2, u2);
  t[9] = plusI(c2, u2);
  t[3] = plusI(c3, u3);
  t[8] = minusI(c3, u3);
  t[4] = minusI(c4, u4);
  t[7] = plusI(c4, u4);
  t[5] = plusI(c5, u5);
  t[6] = minusI(c5, u5);
}

// Over the classes of the residues modulo 13 (pairs of inverses, the subgroups of orders 3
// and 4 and their cosets, the quadratic residues): the cosine half in phase 5, the sine half
// in phase 6.
template <class C>
VYX_RADIX_INLINE void dft13(C* t) {
  namespace k = constants;
  const auto h = constant<C>(0.5), sigma = constant<C>(k::kSinPiThird);
  const auto c = [](double value) { return constant<C>(value); };
  const C x0 = t[0];
  const C u1 = t[8] + t[5], u2 = t[8] - t[5];
  const C u3 = t[10] + t[4], u4 = t[10] - t[4];
  const C u5 = t[9] + t[3], u6 = t[9] - t[3];
  const C u7 = t[11] + t[6], u8 = t[11] - t[6];
  const C u9 = t[7] + t[2], u10 = t[7] - t[2];
  const C u11 = t[12] + u3, u12 = mulSub(u3, h, t[12]);
  const C u13 = u5 + t[1], u14 = negMulAdd(u5, h, t[1]);
  const C u15 = u7 + u9, u16 = u7 - u9;
  const C u17 = u8 + u10, u18 = u8 - u10;
  const C u19 = u4 + u6, u20 = u4 - u6;
  const C u21 = u11 + u13, u22 = u13 - u11;
  const C u23 = u1 + u15, u24 = negMulAdd(u15, h, u1);
  const C u25 = u2 + u17, u26 = negMulAdd(u17, h, u2);
  const C u27 = u14 - u12, u28 = u12 + u14;
  const C u29 = u20 + u18, u30 = u20 - u18;
  const C u31 = mulAdd(u19, sigma, u26), u32 = negMulAdd(u19, sigma, u26);
  const C u33 = mulAdd(u16, sigma, u28), u34 = negMulAdd(u16, sigma, u28);
  const C u35 = u27 + u24, u36 = u27 - u24;
  const C u37 = u21 + u23, u38 = u21 - u23;
  const C u39 = mulAdd(u37, c(k::kThirteen14), x0);
  const C u40 = mulAdd(u35, c(k::kThirteen0), u29), u41 = mulAdd(u29, c(k::kThirteen1), u35);
  const C u42 = mulAdd(u36, c(k::kThirteen2), u30), u43 = mulAdd(u30, c(k::kThirteen3), u36);
  const C u44 = mulAdd(u42, c(k::kThirteen4), u41), u45 = negMulAdd(u42, c(k::kThirteen4), u41);
  const C u46 = mulAdd(u43, c(k::kThirteen12), u38), u47 = mulAdd(u38, c(k::kThirteen13), u43);
  const C u48 = mulAdd(u40, c(k::kThirteen15), u39), u49 = mulAdd(u40, c(k::kThirteen16), u39);
  const C u50 = mulAdd(u46, c(k::kThirteen17), u49), u51 = negMulAdd(u46, c(k::kThirteen17), u49);
  const C u52 = negMulAdd(u47, c(k::kThirteen18), u48), u53 = mulAdd(u47, c(k::kThirteen18), u48);
  const C u54 = mulAdd(u44, c(k::kThirteen15), u51), u55 = negMulAdd(u44, c(k::kThirteen15), u51);
  const C u56 = mulAdd(u45, c(k::kThirteen15), u50), u57 = negMulAdd(u45, c(k::kThirteen15), u50);
  const C u58 = mulAdd(u25, c(k::kThirteen5), u22), u59 = negMulAdd(u22, c(k::kThirteen5), u25);
  const C u60 = mulAdd(u33, c(k::kThirteen6), u31), u61 = negMulAdd(u31, c(k::kThirteen6), u33);
  const C u62 = negMulAdd(u32, c(k::kThirteen7), u34), u63 = mulAdd(u34, c(k::kThirteen7), u32);
  const C u64 = negMulAdd(u63, c(k::kThirteen8), u60), u65 = mulAdd(u63, c(k::kThirteen8), u60);
  const C u66 = negMulAdd(u62, c(k::kThirteen8), u61), u67 = mulAdd(u62, c(k::kThirteen8), u61);
  const C u68 = mulAdd(u59, c(k::kThirteen9), u64), u69 = negMulAdd(u64, c(k::kThirteen11), u59);
  const C u70 = mulAdd(u58, c(k::kThirteen9), u66), u71 = negMulAdd(u66, c(k::kThirteen11), u58);
  const C u72 = mulAdd(u65, c(k::kThirteen19), u71), u73 = negMulAdd(u65, c(k::kThirteen19), u71);
  const C u74 = mulAdd(u67, c(k::kThirteen19), u69), u75 = negMulAdd(u67, c(k::kThirteen19), u69);
  const auto k10 = c(k::kThirteen10), k20 = c(k::kThirteen20);
  t[0] = x0 + u37;
  t[1] = plusI(u53, u68 * k10);
  t[12] = minusI(u53, u68 * k10);
  t[2] = minusI(u54, u72 * k20);
  t[11] = plusI(u54, u72 * k20);
  t[3] = plusI(u56, u75 * k20);
  t[10] = minusI(u56, u75 * k20);
  t[4] = minusI(u57, u74 * k20);
  t[9] = plusI(u57, u74 * k20);
  t[5] = minusI(u52, u70 * k10);
  t[8] = plusI(u52, u70 * k10);
  t[6] = minusI(u55, u73 * k20);
  t[7] = plusI(u55, u73 * k20);
}

// Prime-factor 2 x 7: input n = (7 h + 2 p) mod 14, output k = (7 d + 8 c) mod 14.
template <class C>
VYX_RADIX_INLINE void dft14(C* t) {
  namespace k = constants;
  const auto c1 = constant<C>(k::kFourteenCos1), c2 = constant<C>(k::kFourteenCos2);
  const auto c3 = constant<C>(k::kFourteenCos3), s1 = constant<C>(k::kFourteenSin1);
  const auto s2 = constant<C>(k::kFourteenSin2), s3 = constant<C>(k::kFourteenSin3);
  C a[7], b[7];
  unroll<7>([&](auto p) VYX_INLINE_STEP {
    constexpr int u = 2 * p % 14, v = (2 * p + 7) % 14;
    a[p] = t[u] + t[v];
    b[p] = t[u] - t[v];
  });
  const C p1 = a[6] + a[1], p2 = a[2] + a[5], p3 = a[3] + a[4];
  const C m1 = a[6] - a[1], m2 = a[2] - a[5], m3 = a[3] - a[4];
  const C q1 = b[6] + b[1], q2 = b[2] + b[5], q3 = b[3] + b[4];
  const C n1 = b[6] - b[1], n2 = b[5] - b[2], n3 = b[4] - b[3];
  const C r1 = mulAdd(p1, c1, negMulAdd(p3, c3, negMulAdd(p2, c2, a[0])));
  const C r2 = mulAdd(p3, c1, negMulAdd(p2, c3, negMulAdd(p1, c2, a[0])));
  const C r3 = mulAdd(p2, c1, negMulAdd(p3, c2, negMulAdd(p1, c3, a[0])));
  const C g1 = mulAdd(q1, c1, negMulAdd(q3, c3, negMulAdd(q2, c2, b[0])));
  const C g2 = mulAdd(q3, c1, negMulAdd(q2, c3, negMulAdd(q1, c2, b[0])));
  const C g3 = mulAdd(q2, c1, negMulAdd(q3, c2, negMulAdd(q1, c3, b[0])));
  const C i1 = timesI(negMulAdd(m3, s3, negMulAdd(m2, s2, m1 * s1)));
  const C i2 = timesI(mulAdd(m1, s2, mulAdd(m2, s3, m3 * s1)));
  const C i3 = timesI(mulAdd(m1, s3, negMulAdd(m3, s2, m2 * s1)));
  const C j1 = timesI(mulAdd(n1, s1, mulAdd(n2, s2, n3 * s3)));
  const C j2 = timesI(negMulAdd(n3, s1, negMulAdd(n2, s3, n1 * s2)));
  const C j3 = timesI(mulAdd(n1, s3, negMulAdd(n2, s1, n3 * s2)));
  t[0] = a[0] + (p1 + (p2 + p3));
  t[7] = b[0] + (q1 + (q2 + q3));
  t[8] = r1 + i1;
  t[6] = r1 - i1;
  t[2] = r2 + i2;
  t[12] = r2 - i2;
  t[10] = r3 + i3;
  t[4] = r3 - i3;
  t[1] = g1 + j1;
  t[13] = g1 - j1;
  t[9] = g2 + j2;
  t[5] = g2 - j2;
  t[3] = g3 + j3;
  t[11] = g3 - j3;
}

// Radix 2 over the pairs (n, n + 8), an 8-point transform of the sums and one of the rotated
// differences, the rotations folded into fused steps with tan(pi/8), sqrt(1/2) and cos(pi/8).
template <class C>
VYX_RADIX_INLINE void dft16(C* t) {
  namespace k = constants;
  const auto tn = constant<C>(k::kTanPi8), s = constant<C>(k::kHalfSqrt2);
  const auto c = constant<C>(k::kCosPi8);
  C a[8];
  unroll<8>([&](auto n) VYX_INLINE_STEP { a[n] = t[n] + t[n + 8]; });
  const C b0 = t[0] - t[8], b1 = t[1] - t[9], b2 = t[2] - t[10], b4 = t[4] - t[12];
  const C b5 = t[5] - t[13], c3 = t[11] - t[3], c6 = t[14] - t[6], c7 = t[15] - t[7];
  const C e0 = a[0] + a[4], e1 = a[0] - a[4], e2 = a[6] + a[2], e3 = a[6] - a[2];
  const C e4 = a[5] + a[1], e5 = a[1] - a[5], e6 = a[7] + a[3], e7 = a[7] - a[3];
  const C bigE = e0 + e2, bigF = e0 - e2, bigG = e6 + e4, bigH = e6 - e4;
  const C f1 = e7 + e5, f2 = e7 - e5;
  const C p = mulAdd(f1, s, e1), q = negMulAdd(f1, s, e1);
  const C u = mulAdd(f2, s, e3), v = negMulAdd(f2, s, e3);
  const C h1 = c6 - b2, h2 = c6 + b2;
  const C k1 = mulAdd(h2, s, b0), k2 = negMulAdd(h2, s, b0);
  const C k3 = mulAdd(h1, s, b4), k4 = negMulAdd(h1, s, b4);
  const C w1 = mulAdd(b1, tn, b5), w2 = negMulAdd(b5, tn, b1);
  const C w3 = mulAdd(c7, tn, c3), w4 = negMulAdd(c3, tn, c7);
  const C v1 = w4 + w2, v2 = w4 - w2, v3 = w1 - w3, v4 = w3 + w1;
  const C z1 = mulAdd(v1, c, k1), z2 = negMulAdd(v1, c, k1);
  const C z3 = mulAdd(v4, c, k2), z4 = negMulAdd(v4, c, k2);
  const C d1 = mulAdd(v3, c, k4), d2 = negMulAdd(v3, c, k4);
  const C d3 = mulAdd(v2, c, k3), d4 = negMulAdd(v2, c, k3);
  t[0] = bigE + bigG;
  t[8] = bigE - bigG;
  t[4] = plusI(bigF, bigH);
  t[12] = minusI(bigF, bigH);
  t[2] = plusI(p, u);
  t[14] = minusI(p, u);
  t[6] = minusI(q, v);
  t[10] = plusI(q, v);
  t[1] = minusI(z1, d1);
  t[15] = plusI(z1, d1);
  t[7] = plusI(z2, d2);
  t[9] = minusI(z2, d2);
  t[3] = plusI(z3, d3);
  t[13] = minusI(z3, d3);
  t[5] = minusI(z4, d4);
  t[11] = plusI(z4, d4);
}

template <int kRadix, bool kInverseSum, class C>
VYX_RADIX_INLINE void forward(C* t) {
  if constexpr (kRadix == 2) dft2(t);
  if constexpr (kRadix == 3) dft3(t);
  if constexpr (kRadix == 4) dft4(t);
  if constexpr (kRadix == 5) dft5(t);
  if constexpr (kRadix == 6) dft6(t);
  if constexpr (kRadix == 7) dft7(t);
  if constexpr (kRadix == 8) dft8(t);
  if constexpr (kRadix == 9) dft9(t);
  if constexpr (kRadix == 10) dft10(t);
  if constexpr (kRadix == 11) dft11<C, kInverseSum>(t);
  if constexpr (kRadix == 12) dft12(t);
  if constexpr (kRadix == 13) dft13(t);
  if constexpr (kRadix == 14) dft14(t);
  if constexpr (kRadix == 15) dft15(t);
  if constexpr (kRadix == 16) dft16(t);
}

// Outputs k and r - k exchanged: the inverse from the forward butterfly.
template <int kRadix, class C>
VYX_RADIX_INLINE void reflect(C* t) {
  unroll<(kRadix - 1) / 2>([&](auto j) VYX_INLINE_STEP { std::swap(t[j + 1], t[kRadix - 1 - j]); });
}

// ---- The split butterflies ----

// Plain symmetric pairs over a table of cos and sin of 2 pi k / r: every cosine and sine sum one
// product and fused steps over the pairs in order, the input 0 added last.
template <int kRadix>
struct PairTable {
  static constexpr int kHalf = (kRadix - 1) / 2;
  static constexpr const double* cosines() {
    return kRadix == 7    ? constants::kSplitSevenCos
           : kRadix == 11 ? constants::kSplitElevenCos
                          : constants::kSplitThirteenCos;
  }
  static constexpr const double* sines() {
    return kRadix == 7    ? constants::kSplitSevenSin
           : kRadix == 11 ? constants::kSplitElevenSin
                          : constants::kSplitThirteenSin;
  }
  // cos and sin of 2 pi j k / r from the first half turn.
  static constexpr double cosine(int j, int k) {
    const int t = j * k % kRadix;
    return t <= kHalf ? cosines()[t - 1] : cosines()[kRadix - t - 1];
  }
  static constexpr double sine(int j, int k) {
    const int t = j * k % kRadix;
    return t <= kHalf ? sines()[t - 1] : -sines()[kRadix - t - 1];
  }
};

template <int kRadix, class C>
VYX_RADIX_INLINE void symmetricPairs(C* t) {
  using Table = PairTable<kRadix>;
  constexpr int kHalf = Table::kHalf;
  C a[std::size_t{kHalf + 1}], b[std::size_t{kHalf + 1}];
  unroll<kHalf>([&](auto q) VYX_INLINE_STEP {
    constexpr int j = q + 1;
    a[j] = t[j] + t[kRadix - j];
    b[j] = t[j] - t[kRadix - j];
  });
  const C y0 = t[0];
  C sum = a[1];
  unroll<kHalf - 1>([&](auto q) VYX_INLINE_STEP { sum = sum + a[q + 2]; });
  t[0] = y0 + sum;
  unroll<kHalf>([&](auto q) VYX_INLINE_STEP {
    constexpr int k = q + 1;
    C cosineSum = a[1] * constant<C>(Table::cosine(1, k));
    C sineSum = b[1] * constant<C>(Table::sine(1, k));
    unroll<kHalf - 1>([&](auto p) VYX_INLINE_STEP {
      constexpr int j = p + 2;
      cosineSum = mulAdd(a[j], constant<C>(Table::cosine(j, k)), cosineSum);
      sineSum = mulAdd(b[j], constant<C>(Table::sine(j, k)), sineSum);
    });
    const C pk = y0 + cosineSum;
    t[k] = minusI(pk, sineSum);
    t[kRadix - k] = plusI(pk, sineSum);
  });
}

// The three-point transform of the split radix 6: the sum, the half by a fused step, the
// rotated difference times sqrt(3)/2.
template <class C>
VYX_RADIX_INLINE void splitThree(C x0, C x1, C x2, C* y) {
  const C s = x1 + x2;
  const C a = mulAdd(s, constant<C>(-0.5), x0);
  const C e = timesI((x1 - x2) * constant<C>(-constants::kSinPiThird));
  y[0] = x0 + s;
  y[1] = a + e;
  y[2] = a - e;
}

// Prime-factor 2 x 3: X_k = T0[k mod 3] + (-1)^k T1[k mod 3], T0 over (x0, x2, x4), T1 over
// (x3, x5, x1).
template <class C>
VYX_RADIX_INLINE void splitSix(C* t) {
  C t0[3], t1[3];
  splitThree(t[0], t[2], t[4], t0);
  splitThree(t[3], t[5], t[1], t1);
  unroll<6>([&](auto k) VYX_INLINE_STEP {
    t[k] = k % 2 == 0 ? t0[k % 3] + t1[k % 3] : t0[k % 3] - t1[k % 3];
  });
}

// The four-point transform of (x0, x1, x2, x3) as radix 2 twice.
template <class C>
VYX_RADIX_INLINE void splitFour(C x0, C x1, C x2, C x3, C* y) {
  const C s = x0 + x2, d = x0 - x2, u = x1 + x3, v = timesI(x1 - x3);
  y[0] = s + u;
  y[1] = d - v;
  y[2] = s - u;
  y[3] = d + v;
}

// -i x, exact.
template <class T>
VYX_RADIX_INLINE Split<T> timesMinusI(Split<T> x) {
  return {x.im, -x.re};
}

// w x for a constant root w = (c, s), in the twiddle product's form.
template <class C>
VYX_RADIX_INLINE C rootProduct(C x, double c, double s) {
  return twiddleProduct(x, SplitFactor<typename C::Element>{constant<C>(c), constant<C>(s)});
}

// Two levels of decimation in time: the even and odd four-point transforms, the odd one times
// exp(-2 pi i k / 8).
template <class C>
VYX_RADIX_INLINE void splitEight(C* t) {
  const double h = constants::kHalfSqrt2;
  C e[4], o[4];
  splitFour(t[0], t[2], t[4], t[6], e);
  splitFour(t[1], t[3], t[5], t[7], o);
  o[1] = rootProduct(o[1], h, -h);
  o[2] = timesMinusI(o[2]);
  o[3] = rootProduct(o[3], -h, -h);
  unroll<4>([&](auto k) VYX_INLINE_STEP {
    t[k] = e[k] + o[k];
    t[k + 4] = e[k] - o[k];
  });
}

// exp(-2 pi i n / 16) for n = 0..9, as (cos, -sin): the twiddles of the sixteen-point
// butterfly between its two rounds of four-point transforms.
inline constexpr double kSixteenRoots[10][2] = {{1, 0},
                                                {constants::kCosPi8, -constants::kSinPi8},
                                                {constants::kHalfSqrt2, -constants::kHalfSqrt2},
                                                {constants::kSinPi8, -constants::kCosPi8},
                                                {0, -1},
                                                {-constants::kSinPi8, -constants::kCosPi8},
                                                {-constants::kHalfSqrt2, -constants::kHalfSqrt2},
                                                {-constants::kCosPi8, -constants::kSinPi8},
                                                {-1, 0},
                                                {-constants::kCosPi8, constants::kSinPi8}};

// Four by four: four-point transforms over (t, t + 4, t + 8, t + 12), outputs times
// exp(-2 pi i t k / 16) (-i where t k = 4, exact), four-point transforms across t.
template <class C>
VYX_RADIX_INLINE void splitSixteen(C* t) {
  C inner[4][4];
  unroll<4>([&](auto u)
                VYX_INLINE_STEP { splitFour(t[u], t[u + 4], t[u + 8], t[u + 12], inner[u]); });
  unroll<3>([&](auto q) VYX_INLINE_STEP {
    constexpr int u = q + 1;
    unroll<3>([&](auto p) VYX_INLINE_STEP {
      constexpr int k = p + 1, n = u * k;
      if constexpr (n == 4)
        inner[u][k] = timesMinusI(inner[u][k]);
      else
        inner[u][k] = rootProduct(inner[u][k], kSixteenRoots[n][0], kSixteenRoots[n][1]);
    });
  });
  unroll<4>([&](auto k) VYX_INLINE_STEP {
    C y[4];
    splitFour(inner[0][k], inner[1][k], inner[2][k], inner[3][k], y);
    unroll<4>([&](auto v) VYX_INLINE_STEP { t[k + 4 * v] = y[v]; });
  });
}

}  // namespace detail

// The interleaved butterflies, and split radices 2 to 5.
template <int kRadix, Direction kDirection, class C>
VYX_RADIX_INLINE void radixButterfly(C* t) {
  detail::forward<kRadix, kDirection == Direction::inverse>(t);
  if constexpr (kDirection == Direction::inverse) detail::reflect<kRadix>(t);
}

template <int kRadix, Direction kDirection, class C>
VYX_RADIX_INLINE void splitButterfly(C* t) {
  if constexpr (kRadix == 6)
    detail::splitSix(t);
  else if constexpr (kRadix == 8)
    detail::splitEight(t);
  else if constexpr (kRadix == 16)
    detail::splitSixteen(t);
  else if constexpr (kRadix == 7 || kRadix == 11 || kRadix == 13)
    detail::symmetricPairs<kRadix>(t);
  else
    detail::forward<kRadix, false>(t);
  if constexpr (kDirection == Direction::inverse) detail::reflect<kRadix>(t);
}

// The butterfly of a layout.
template <int kRadix, Direction kDirection, class C>
VYX_RADIX_INLINE void stageButterfly(C* t) {
  if constexpr (std::is_same_v<C, Split<typename C::Element>>)
    splitButterfly<kRadix, kDirection>(t);
  else
    radixButterfly<kRadix, kDirection>(t);
}

}  // namespace vyx::radix
