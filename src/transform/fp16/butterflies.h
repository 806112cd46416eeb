// The butterflies of the half-precision kernels. Each acts on r vectors of 16 complex halves,
// in place: inputs L_p in v[p], outputs X_k in v[k], forward X_k = sum_p L_p exp(-2 pi i p k/r),
// so that a vector computes 16 independent transforms. Every sum, product and fused step rounds
// once to half; the grouping and the fused steps below decide the bits.
//
// The inverse of most butterflies gives in X_k what the forward formula gives for X_(r-k),
// which is the forward formula with its outputs mirrored (the signs of exact zeros aside).
// Radices 3 and 6 instead keep their formula and take conjugated constants, the radix-5
// chain takes the conjugating multiply-adds, and radix 4 multiplies by +i in place of -i:
// mirroring those would change bits, or the sign of an exact zero.
#pragma once

#include <algorithm>
#include <cstdint>

#include "simd/half_arithmetic.h"
#include "transform/fp16/roots.h"

namespace vyx::fp16 {

using V = simd::Vec<std::uint16_t>;

inline V constant(double value) { return simd::broadcast(toHalf(value)); }
inline V pair(HalfPair p) {
  return simd::bitCast<std::uint16_t>(
      simd::broadcast(static_cast<std::uint32_t>(p.re | std::uint32_t{p.im} << 16)));
}

inline V add(V a, V b) { return simd::halfAdd(a, b); }
inline V sub(V a, V b) { return simd::halfSub(a, b); }
// c + k a and c - k a, one rounding each.
inline V addTimes(V c, V k, V a) { return simd::halfMulAdd(k, a, c); }
inline V subTimes(V c, V k, V a) { return simd::halfNegMulAdd(k, a, c); }
// A + i B and A - i B, as the complex multiply-add of B by (0, 1): exact but for one rounding.
inline V plusI(V a, V b) { return simd::complexHalfMulAdd(b, pair({0, 0x3C00}), a); }
inline V minusI(V a, V b) { return simd::complexHalfMulAddConj(b, pair({0, 0x3C00}), a); }

// The parts of every complex half exchanged, and -i v = (v.im, -v.re) and i v exactly.
inline V swapParts(V v) {
  return simd::permute(v, simd::laneIndices<std::int16_t>() ^ simd::broadcast<std::int16_t>(1));
}
inline V timesMinusI(V v) { return swapParts(v) ^ pair({0, 0x8000}); }
inline V timesPlusI(V v) { return swapParts(v) ^ pair({0x8000, 0}); }

template <bool kInverse, int kRadix>
inline void mirrorForInverse(V* v) {
  if constexpr (kInverse) std::reverse(v + 1, v + kRadix);
}

// ---- The butterflies, by radix ----

template <int kRadix>
struct RadixOf {
  static constexpr int radix = kRadix;
};

template <int kRadix>
struct Butterfly;

// One point: nothing to do.
template <>
struct Butterfly<1> : RadixOf<1> {
  template <bool kInverse>
  static void run(V*) {}
};

template <>
struct Butterfly<2> : RadixOf<2> {
  template <bool kInverse>
  static void run(V* v) {
    const V x0 = add(v[0], v[1]), x1 = sub(v[0], v[1]);
    v[0] = x0, v[1] = x1;
  }
};

// w3 = (-0.5, -0.8662109375) forward, its conjugate inverse, in the same formula:
// X1 = L0 + (L2 conj(w) + L1 w), X2 = L0 + (L2 w + L1 conj(w)).
template <>
struct Butterfly<3> : RadixOf<3> {
  template <bool kInverse>
  static void run(V* v) {
    const V w = pair({0xB800, kInverse ? std::uint16_t{0x3AEE} : std::uint16_t{0xBAEE}});
    const V x0 = add(add(v[0], v[1]), v[2]);
    const V q1 = simd::complexHalfMulAdd(v[1], w, simd::complexHalfMulConj(v[2], w));
    const V q2 = simd::complexHalfMulAddConj(v[1], w, simd::complexHalfMul(v[2], w));
    const V x1 = add(v[0], q1), x2 = add(v[0], q2);
    v[0] = x0, v[1] = x1, v[2] = x2;
  }
};

// Radix 3 by real constants: t = L1 + L2, X0 = L0 + t, m = L0 - 0.5 t (fused), the sine term
// s = -i 0.866 (L1 - L2) as the product with (-0.866, +0.866) and an exchange of the parts,
// or, kImaginaryProduct, as the complex product with (0, -0.866), which also multiplies each
// part by 0 and so turns an infinite part into NaN in the other; X1 = m + s, X2 = m - s.
template <bool kImaginaryProduct>
struct Radix3RealForm : RadixOf<3> {
  template <bool kInverse>
  static void run(V* v) {
    const V t = add(v[1], v[2]);
    const V m = subTimes(v[0], constant(0.5), t);
    const V s = kImaginaryProduct
                    ? simd::complexHalfMul(sub(v[1], v[2]), pair({0, 0xBAEE}))
                    : swapParts(simd::halfMul(sub(v[1], v[2]), pair({0xBAEE, 0x3AEE})));
    v[0] = add(v[0], t), v[1] = add(m, s), v[2] = sub(m, s);
    mirrorForInverse<kInverse, 3>(v);
  }
};
using Radix3Real = Radix3RealForm<false>;

// Radix 4: X1 = (L0 - L2) + E and X3 = (L0 - L2) - E with E = -i (L1 - L3) forward and
// +i (L1 - L3) inverse, formed as the product with the pair (0, -+1), or exactly (kExactTurn),
// by exchanging the parts and negating one. The pair of the direction, not a mirror, keeps the
// signs of exact zeros that the inverse promises.
template <bool kExactTurn>
struct Radix4 : RadixOf<4> {
  template <bool kInverse>
  static void run(V* v) {
    const V a = add(v[0], v[2]), b = add(v[1], v[3]), c = sub(v[0], v[2]), d = sub(v[1], v[3]);
    V e;
    if constexpr (kExactTurn)
      e = kInverse ? timesPlusI(d) : timesMinusI(d);
    else
      e = simd::complexHalfMul(d,
                               pair({0, kInverse ? std::uint16_t{0x3C00} : std::uint16_t{0xBC00}}));
    v[0] = add(a, b), v[2] = sub(a, b), v[1] = add(c, e), v[3] = sub(c, e);
  }
};

template <>
struct Butterfly<4> : Radix4<false> {};

// cos 72 and cos 36 on the sums, sin 72 and sin 36 on the differences.
template <>
struct Butterfly<5> : RadixOf<5> {
  template <bool kInverse>
  static void run(V* v) {
    const V cos36 = constant(0.80908203125), cos72 = constant(0.30908203125),
            minusSin36 = constant(-0.587890625), sin72 = constant(0.951171875);
    const V a1 = add(v[1], v[4]), a2 = add(v[2], v[3]), b1 = sub(v[1], v[4]), b2 = sub(v[2], v[3]);
    const V x0 = add(add(a1, a2), v[0]);
    const V p1 = add(v[0], simd::halfMulSub(cos72, a1, simd::halfMul(cos36, a2)));
    const V q1 = simd::halfMulSub(minusSin36, b2, simd::halfMul(sin72, b1));
    const V p2 = add(v[0], simd::halfMulSub(cos72, a2, simd::halfMul(cos36, a1)));
    const V q2 = simd::halfMulAdd(minusSin36, b1, simd::halfMul(sin72, b2));
    v[0] = x0, v[1] = plusI(p1, q1), v[4] = minusI(p1, q1), v[2] = plusI(p2, q2),
    v[3] = minusI(p2, q2);
    mirrorForInverse<kInverse, 5>(v);
  }
};

// Radix 5 in the cosine-sine form of the kernels up to 768 points: c1 = L0 + 0.309 a1 - 0.809 a2
// and c2 = L0 - 0.809 a1 + 0.309 a2, each by two fused steps from L0 in this order, and the sine
// terms q1 = -0.588 b2 - 0.951 b1, q2 = -0.588 b1 + 0.951 b2 with the products by 0.951 rounded
// first; X1, X4 = c1 +- i q1 and X2, X3 = c2 +- i q2. kImaginaryProducts forms the sine terms as
// complex products by (0, -0.951) and (0, -0.588) instead: e1 = b1 (0, -0.951) + b2 (0, -0.588),
// the second product added in the multiply-add, e2 = b1 (0, -0.588) - b2 (0, -0.951), two
// products and a difference; X1, X4 = c1 +- e1 and X2, X3 = c2 +- e2.
template <bool kImaginaryProducts>
struct Radix5CosineSine : RadixOf<5> {
  template <bool kInverse>
  static void run(V* v) {
    const V cos36 = constant(0.80908203125), cos72 = constant(0.30908203125);
    const V a1 = add(v[1], v[4]), a2 = add(v[2], v[3]), b1 = sub(v[1], v[4]), b2 = sub(v[2], v[3]);
    const V x0 = add(add(a1, a2), v[0]);
    const V c1 = subTimes(addTimes(v[0], cos72, a1), cos36, a2);
    const V c2 = addTimes(subTimes(v[0], cos36, a1), cos72, a2);
    if constexpr (kImaginaryProducts) {
      const V sin36 = pair({0, 0xB8B4}), sin72 = pair({0, 0xBB9C});
      const V e1 = simd::complexHalfMulAdd(b2, sin36, simd::complexHalfMul(b1, sin72));
      const V e2 = sub(simd::complexHalfMul(b1, sin36), simd::complexHalfMul(b2, sin72));
      v[0] = x0, v[1] = add(c1, e1), v[4] = sub(c1, e1), v[2] = add(c2, e2), v[3] = sub(c2, e2);
    } else {
      const V minusSin36 = constant(-0.587890625), sin72 = constant(0.951171875);
      const V q1 = simd::halfMulSub(minusSin36, b2, simd::halfMul(sin72, b1));
      const V q2 = simd::halfMulAdd(minusSin36, b1, simd::halfMul(sin72, b2));
      v[0] = x0, v[1] = plusI(c1, q1), v[4] = minusI(c1, q1), v[2] = plusI(c2, q2),
      v[3] = minusI(c2, q2);
    }
    mirrorForInverse<kInverse, 5>(v);
  }
};

// Radix 5 as chains of complex multiply-adds by the roots w5^(p k), the point first; the
// inverse takes the conjugating multiply-adds with the same roots.
struct Butterfly5Chain : RadixOf<5> {
  template <bool kInverse>
  static void run(V* v) {
    V x[5];
    x[0] = add(add(add(add(v[0], v[1]), v[2]), v[3]), v[4]);
    for (int k = 1; k < 5; ++k) {
      V sum = v[0];
      for (int p = 1; p < 5; ++p) {
        const V w = pair(root(5, p * k));
        sum = kInverse ? simd::complexHalfMulAddConj(v[p], w, sum)
                       : simd::complexHalfMulAdd(v[p], w, sum);
      }
      x[k] = sum;
    }
    for (int k = 0; k < 5; ++k) v[k] = x[k];
  }
};

// Radix 5 in its short form: s1 = L1 + L4, s2 = L2 + L3, d1 = L1 - L4, d2 = L2 - L3,
// S = s1 + s2, X0 = L0 + S, m = L0 - 0.25 S, c = 0.559 (s1 - s2), u1 = m + c, u2 = m - c,
// v1 = 0.951 (d1 + 0.618 d2), v2 = 0.951 (0.618 d1 - d2); X1, X4 = u1 -+ i v1 and
// X2, X3 = u2 -+ i v2. Every constant times a value that is added is fused.
struct Radix5Short : RadixOf<5> {
  template <bool kInverse>
  static void run(V* v) {
    const V sin72 = constant(0.951171875), ratio = constant(0.6181640625);
    const V s1 = add(v[1], v[4]), s2 = add(v[2], v[3]), d1 = sub(v[1], v[4]), d2 = sub(v[2], v[3]);
    const V sum = add(s1, s2), m = subTimes(v[0], constant(0.25), sum);
    const V c = simd::halfMul(constant(0.55908203125), sub(s1, s2));
    const V u1 = add(m, c), u2 = sub(m, c);
    const V v1 = simd::halfMul(sin72, addTimes(d1, ratio, d2));
    const V v2 = simd::halfMul(sin72, simd::halfMulSub(ratio, d1, d2));
    v[0] = add(v[0], sum), v[1] = minusI(u1, v1), v[4] = plusI(u1, v1), v[2] = minusI(u2, v2),
    v[3] = plusI(u2, v2);
    mirrorForInverse<kInverse, 5>(v);
  }
};

// Radix 2, the twiddles w6 and w3 (point first), then radix 3 twice.
template <>
struct Butterfly<6> : RadixOf<6> {
  template <bool kInverse>
  static void run(V* v) {
    const std::uint16_t sine = kInverse ? 0x3AEE : 0xBAEE;
    const V w6 = pair({0x3800, sine}), w3 = pair({0xB800, sine});
    V s[3] = {add(v[0], v[3]), add(v[1], v[4]), add(v[2], v[5])};
    V d[3] = {sub(v[0], v[3]), simd::complexHalfMul(sub(v[1], v[4]), w6),
              simd::complexHalfMul(sub(v[2], v[5]), w3)};
    Butterfly<3>::run<kInverse>(s);
    Butterfly<3>::run<kInverse>(d);
    v[0] = s[0], v[2] = s[1], v[4] = s[2], v[1] = d[0], v[3] = d[1], v[5] = d[2];
  }
};

template <>
struct Butterfly<8> : RadixOf<8> {
  template <bool kInverse>
  static void run(V* v) {
    const V c = constant(0.70703125);
    const V a0 = add(v[0], v[4]), a1 = add(v[1], v[5]), a2 = add(v[2], v[6]), a3 = add(v[3], v[7]);
    const V d0 = sub(v[0], v[4]), d1 = sub(v[1], v[5]), d2 = sub(v[2], v[6]), e3 = sub(v[7], v[3]);
    const V r = addTimes(d0, c, add(d1, e3)), j = subTimes(d2, c, sub(e3, d1));
    const V r2 = subTimes(d0, c, add(d1, e3)), j2 = addTimes(d2, c, sub(e3, d1));
    const V even = add(a0, a2), odd = add(a1, a3), g = sub(a0, a2), h = sub(a3, a1);
    v[0] = add(even, odd), v[4] = sub(even, odd), v[2] = plusI(g, h), v[6] = minusI(g, h);
    v[1] = minusI(r, j), v[7] = plusI(r, j), v[3] = plusI(r2, j2), v[5] = minusI(r2, j2);
    mirrorForInverse<kInverse, 8>(v);
  }
};

// Radix 9 by real constants throughout, every step that adds a constant times a value fused.
template <>
struct Butterfly<9> : RadixOf<9> {
  template <bool kInverse>
  static void run(V* v) {
    const V half = constant(0.5), sin60 = constant(0.8662109375), cos10 = constant(0.98486328125),
            cos10cos30 = constant(0.85302734375), ratio = constant(0.87939453125);
    const V s0 = add(v[3], v[6]), s1 = add(v[4], v[7]), s2 = add(v[5], v[8]);
    const V big0 = add(s0, v[0]), big1 = add(s1, v[1]), big2 = add(s2, v[2]);
    const V m0 = subTimes(v[0], half, s0), m1 = subTimes(v[1], half, s1),
            m2 = subTimes(v[2], half, s2);
    const V d0 = sub(v[6], v[3]), d1 = sub(v[4], v[7]), d2 = sub(v[8], v[5]);
    const V t = add(big1, big2), x0 = add(t, big0);
    const V a3 = subTimes(big0, half, t), b3 = simd::halfMul(sin60, sub(big2, big1));
    const V p1 = subTimes(m1, constant(0.7265625), d1),
            p2 = addTimes(d2, constant(0.20361328125), m2);
    const V q1 = addTimes(d1, constant(0.96875), m1),
            q2 = subTimes(m2, constant(0.1527099609375), d2);
    const V a = addTimes(p2, constant(0.8984375), p1), a2 = subTimes(p2, constant(0.8984375), p1);
    const V b = addTimes(q2, constant(0.673828125), q1),
            b2 = subTimes(q2, constant(0.673828125), q1);
    const V e1 = addTimes(m0, cos10cos30, a);
    const V f1 = simd::halfMul(cos10, subTimes(b, ratio, d0));
    const V r1 = subTimes(d2, constant(0.58642578125), m1),
            r2 = subTimes(d1, constant(0.347412109375), r1),
            r3 = subTimes(m2, constant(0.90771484375), r2),
            e2 = subTimes(m0, constant(0.939453125), r3);
    const V u1 = subTimes(m2, constant(0.439697265625), d1),
            u2 = subTimes(d2, constant(0.420166015625), u1),
            u3 = subTimes(m1, constant(0.826171875), u2);
    const V f2 = simd::halfMul(cos10, addTimes(u3, ratio, d0));
    const V c = subTimes(b2, half, a), e4 = addTimes(m0, cos10cos30, c);
    const V d = addTimes(a2, constant(0.66650390625), b), g4 = addTimes(d0, cos10cos30, d);
    const V f4 = simd::halfMul(sin60, g4);
    v[0] = x0, v[3] = plusI(a3, b3), v[6] = minusI(a3, b3);
    v[1] = minusI(e1, f1), v[8] = plusI(e1, f1), v[2] = minusI(e2, f2), v[7] = plusI(e2, f2);
    v[4] = plusI(e4, f4), v[5] = minusI(e4, f4);
    mirrorForInverse<kInverse, 9>(v);
  }
};

// The prime-factor form of 3 x 4, without twiddles.
template <>
struct Butterfly<12> : RadixOf<12> {
  template <bool kInverse>
  static void run(V* v) {
    const V half = constant(0.5), h = constant(0.8662109375);
    // Groups (centre; pair): (L0; L4, L8), (L6; L10, L2), (L3; L11, L7), (L9; L1, L5).
    constexpr int kCentre[4] = {0, 6, 3, 9}, kFirst[4] = {4, 10, 11, 1}, kSecond[4] = {8, 2, 7, 5};
    V big[4], mid[4];
    for (int g = 0; g < 4; ++g) {
      const V s = add(v[kFirst[g]], v[kSecond[g]]);
      big[g] = add(s, v[kCentre[g]]);
      mid[g] = subTimes(v[kCentre[g]], half, s);
    }
    const V d0 = sub(v[8], v[4]), d1 = sub(v[2], v[10]), d2 = sub(v[11], v[7]),
            d3 = sub(v[1], v[5]);
    const V s01 = add(big[1], big[0]), s23 = add(big[3], big[2]);
    const V t01 = sub(big[0], big[1]), t23 = sub(big[2], big[3]);
    const V m01 = sub(mid[0], mid[1]), m23 = sub(mid[2], mid[3]);
    const V r = addTimes(m01, h, add(d3, d2)), j = subTimes(m23, h, sub(d0, d1));
    const V r2 = subTimes(m01, h, add(d3, d2)), j2 = addTimes(m23, h, sub(d0, d1));
    const V ms01 = add(mid[1], mid[0]), ms23 = add(mid[3], mid[2]);
    const V dd = sub(d2, d3), ds = add(d1, d0);
    const V m2 = sub(ms01, ms23), v2 = simd::halfMul(h, sub(dd, ds));
    const V m4 = add(ms23, ms01), v4 = simd::halfMul(h, add(dd, ds));
    v[0] = add(s23, s01), v[6] = sub(s01, s23), v[3] = plusI(t01, t23), v[9] = minusI(t01, t23);
    v[1] = minusI(r, j), v[11] = plusI(r, j), v[5] = minusI(r2, j2), v[7] = plusI(r2, j2);
    v[2] = plusI(m2, v2), v[10] = minusI(m2, v2), v[4] = plusI(m4, v4), v[8] = minusI(m4, v4);
    mirrorForInverse<kInverse, 12>(v);
  }
};

// The prime-factor form of 3 x 5, without twiddles. The radix 5 over the five sums adds
// 0.559 (s1 - s2) in fused steps, or, kRoundedRoot5 (the short radix 5 above), as a product
// rounded apart.
template <bool kRoundedRoot5>
struct Radix15 : RadixOf<15> {
  template <bool kInverse>
  static void run(V* v) {
    const V half = constant(0.5), quarter = constant(0.25), root5 = constant(0.55908203125),
            ratio = constant(0.6181640625), sin72 = constant(0.951171875),
            sin60 = constant(0.8662109375), product = constant(0.82373046875),
            quotient = constant(0.91064453125);
    // Groups (centre; pair): g0 (L0; L10, L5), g1 (L6; L1, L11), g2 (L9; L14, L4),
    // g3 (L3; L13, L8), g4 (L12; L2, L7).
    constexpr int kCentre[5] = {0, 6, 9, 3, 12}, kFirst[5] = {10, 1, 14, 13, 2},
                  kSecond[5] = {5, 11, 4, 8, 7};
    V big[5], mid[5], d[5];
    for (int g = 0; g < 5; ++g) {
      const V s = add(v[kFirst[g]], v[kSecond[g]]);
      big[g] = add(s, v[kCentre[g]]);
      mid[g] = subTimes(v[kCentre[g]], half, s);
    }
    d[0] = sub(v[10], v[5]), d[1] = sub(v[1], v[11]), d[2] = sub(v[4], v[14]),
    d[3] = sub(v[13], v[8]), d[4] = sub(v[7], v[2]);
    // The radix-5 sums over one set of five.
    struct Fives {
      V sum12, sum34, total, diff12, diff34;
    };
    auto fives = [](const V* x) {
      const V sum12 = add(x[1], x[2]), sum34 = add(x[3], x[4]);
      return Fives{sum12, sum34, add(sum12, sum34), sub(x[1], x[2]), sub(x[3], x[4])};
    };
    const Fives fb = fives(big), fm = fives(mid), fd = fives(d);
    const V x0 = add(fb.total, big[0]);
    const V t = subTimes(big[0], quarter, fb.total), dt = sub(fb.sum34, fb.sum12);
    V p1, p2;
    if constexpr (kRoundedRoot5) {
      const V c = simd::halfMul(root5, dt);
      p1 = sub(t, c), p2 = add(t, c);
    } else {
      p1 = subTimes(t, root5, dt), p2 = addTimes(t, root5, dt);
    }
    const V q1 = simd::halfMul(sin72, subTimes(fb.diff12, ratio, fb.diff34));
    const V q2 = simd::halfMul(sin72, addTimes(fb.diff34, ratio, fb.diff12));
    const V m = add(fm.total, mid[0]), vv = simd::halfMul(sin60, add(fd.total, d[0]));
    const V tm = subTimes(mid[0], quarter, fm.total), dm = sub(fm.sum34, fm.sum12);
    const V pm1 = addTimes(tm, root5, dm), pm2 = subTimes(tm, root5, dm);
    const V td = addTimes(d[0], constant(-0.25), fd.total), dd = sub(fd.sum34, fd.sum12);
    const V pd1 = addTimes(td, root5, dd), pd2 = subTimes(td, root5, dd);
    const V rm1 = addTimes(fm.diff34, ratio, fm.diff12),
            rm2 = subTimes(fm.diff12, ratio, fm.diff34);
    const V rd1 = addTimes(fd.diff34, ratio, fd.diff12),
            rd2 = subTimes(fd.diff12, ratio, fd.diff34);
    const V a1 = addTimes(pm1, product, rd1),
            b1 = simd::halfMul(sin72, subTimes(rm1, quotient, pd1));
    const V a4 = subTimes(pm1, product, rd1),
            b4 = simd::halfMul(sin72, addTimes(rm1, quotient, pd1));
    const V a2 = addTimes(pm2, product, rd2),
            b2 = simd::halfMul(sin72, subTimes(rm2, quotient, pd2));
    const V a7 = subTimes(pm2, product, rd2),
            b7 = simd::halfMul(sin72, addTimes(rm2, quotient, pd2));
    v[0] = x0;
    v[3] = minusI(p1, q1), v[12] = plusI(p1, q1), v[6] = minusI(p2, q2), v[9] = plusI(p2, q2);
    v[5] = minusI(m, vv), v[10] = plusI(m, vv);
    v[1] = minusI(a1, b1), v[14] = plusI(a1, b1), v[4] = plusI(a4, b4), v[11] = minusI(a4, b4);
    v[2] = plusI(a2, b2), v[13] = minusI(a2, b2), v[7] = plusI(a7, b7), v[8] = minusI(a7, b7);
    mirrorForInverse<kInverse, 15>(v);
  }
};

template <>
struct Butterfly<15> : Radix15<false> {};

template <>
struct Butterfly<16> : RadixOf<16> {
  template <bool kInverse>
  static void run(V* v) {
    const V c = constant(0.70703125), t = constant(0.414306640625), big = constant(0.923828125);
    V e[8];
    for (int p = 0; p < 8; ++p) e[p] = add(v[p], v[p + 8]);
    const V f0 = sub(v[0], v[8]), f1 = sub(v[1], v[9]), f2 = sub(v[2], v[10]),
            f3 = sub(v[11], v[3]), f4 = sub(v[4], v[12]), f5 = sub(v[5], v[13]),
            f6 = sub(v[14], v[6]), f7 = sub(v[15], v[7]);
    const V g0 = add(e[0], e[4]), g1 = add(e[1], e[5]), g2 = add(e[2], e[6]), g3 = add(e[3], e[7]);
    const V h0 = sub(e[0], e[4]), h1 = sub(e[1], e[5]), h2 = sub(e[6], e[2]), h3 = sub(e[7], e[3]);
    const V g02 = add(g0, g2), g13 = add(g1, g3), g0m2 = sub(g0, g2), g3m1 = sub(g3, g1);
    const V r2 = addTimes(h0, c, add(h1, h3)), j2 = addTimes(h2, c, sub(h3, h1));
    const V r6 = subTimes(h0, c, add(h1, h3)), j6 = subTimes(h2, c, sub(h3, h1));
    const V p = addTimes(f0, c, add(f6, f2)), p2 = subTimes(f0, c, add(f6, f2));
    const V q = subTimes(f4, c, sub(f6, f2)), q2 = addTimes(f4, c, sub(f6, f2));
    const V u = subTimes(f7, t, f3), w = subTimes(f1, t, f5), u2 = addTimes(f5, t, f1),
            w2 = addTimes(f3, t, f7);
    const V a1 = addTimes(p, big, add(u, w)), b1 = addTimes(q, big, sub(u2, w2));
    const V a3 = addTimes(p2, big, add(u2, w2)), b3 = addTimes(q2, big, sub(u, w));
    const V a5 = subTimes(p2, big, add(u2, w2)), b5 = subTimes(q2, big, sub(u, w));
    const V a7 = subTimes(p, big, add(u, w)), b7 = subTimes(q, big, sub(u2, w2));
    v[0] = add(g02, g13), v[8] = sub(g02, g13), v[4] = plusI(g0m2, g3m1),
    v[12] = minusI(g0m2, g3m1);
    v[2] = plusI(r2, j2), v[14] = minusI(r2, j2), v[6] = minusI(r6, j6), v[10] = plusI(r6, j6);
    v[1] = minusI(a1, b1), v[15] = plusI(a1, b1), v[3] = plusI(a3, b3), v[13] = minusI(a3, b3);
    v[5] = minusI(a5, b5), v[11] = plusI(a5, b5), v[7] = plusI(a7, b7), v[9] = minusI(a7, b7);
    mirrorForInverse<kInverse, 16>(v);
  }
};

// Which inner twiddle products of a composite radix take the root as their first operand
// (changing the last bit of the imaginary part); by default none, the point first throughout.
struct PointFirst {
  static constexpr bool rootFirst(bool, int, int) { return false; }
};
// The point first, and the whole row of roots applied, the unit ones too, as a product by a
// row of 16 roots does: a unit root (1, 0) leaves a finite point as it is, but turns an infinite
// part into NaN in the other part.
struct PointFirstWholeRow : PointFirst {
  static constexpr bool kUnitProducts = true;
};

// Radix A B from radix A, the twiddles w_AB^(mB kA) and radix B: input m = mB + B mA, output
// k = kA + A kB. A forward twiddle product is v w, an inverse one v conj(w), unless the Order
// puts the root first: w v, or conj(w) v. The products by the unit roots (mB or kA 0) are left
// out, unless the Order takes the whole row.
template <class A, class B, class Order = PointFirst>
struct Composite : RadixOf<A::radix * B::radix> {
  static constexpr int kA = A::radix, kB = B::radix;
  struct Twiddles {
    HalfPair w[std::size_t{kB}][std::size_t{kA}];
  };
  static constexpr Twiddles twiddles = [] {
    Twiddles t{};
    for (int mb = 0; mb < kB; ++mb)
      for (int ka = 0; ka < kA; ++ka) t.w[mb][ka] = root(kA * kB, mb * ka);
    return t;
  }();

  template <bool kInverse>
  static V twiddle(V v, int mb, int ka) {
    HalfPair root = twiddles.w[mb][ka];
    if (!Order::rootFirst(kInverse, mb, ka))
      return kInverse ? simd::complexHalfMulConj(v, pair(root))
                      : simd::complexHalfMul(v, pair(root));
    if (kInverse) root.im ^= 0x8000;
    return simd::complexHalfMul(pair(root), v);
  }

  template <bool kInverse>
  static void run(V* v) {
    V part[std::size_t{kB}][std::size_t{kA}];
    for (int mb = 0; mb < kB; ++mb) {
      for (int ma = 0; ma < kA; ++ma) part[mb][ma] = v[mb + kB * ma];
      A::template run<kInverse>(part[mb]);
      constexpr bool kUnitProducts = requires { requires Order::kUnitProducts; };
      for (int ka = kUnitProducts ? 0 : 1; (kUnitProducts || mb > 0) && ka < kA; ++ka)
        part[mb][ka] = twiddle<kInverse>(part[mb][ka], mb, ka);
    }
    for (int ka = 0; ka < kA; ++ka) {
      V column[std::size_t{kB}];
      for (int mb = 0; mb < kB; ++mb) column[mb] = part[mb][ka];
      B::template run<kInverse>(column);
      for (int kb = 0; kb < kB; ++kb) v[ka + kA * kb] = column[kb];
    }
  }
};

// Radix P Q for coprime P and Q, without twiddles: radix P over a, then radix Q over b, on the
// inputs n = (Q a + P s b) mod PQ; the step s, prime to Q, orders the radix-Q inputs. Output c
// of radix P and d of radix Q is X_k with k = c mod P and s k = d mod Q.
template <class A, class B, int kStep = 1>
struct PrimeFactor : RadixOf<A::radix * B::radix> {
  static constexpr int kP = A::radix, kQ = B::radix, kN = kP * kQ;
  struct Outputs {
    int k[std::size_t{kP}][std::size_t{kQ}];
  };
  static constexpr Outputs outputs = [] {
    Outputs t{};
    for (int k = 0; k < kN; ++k) t.k[k % kP][kStep * k % kQ] = k;
    return t;
  }();

  template <bool kInverse>
  static void run(V* v) {
    V part[std::size_t{kQ}][std::size_t{kP}];
    for (int b = 0; b < kQ; ++b) {
      for (int a = 0; a < kP; ++a) part[b][a] = v[(kQ * a + kP * kStep * b) % kN];
      A::template run<kInverse>(part[b]);
    }
    for (int c = 0; c < kP; ++c) {
      V column[std::size_t{kQ}];
      for (int b = 0; b < kQ; ++b) column[b] = part[b][c];
      B::template run<kInverse>(column);
      for (int d = 0; d < kQ; ++d) v[outputs.k[c][d]] = column[d];
    }
  }
};

// The root-first products of the 27-point first stage of the kernels 864, 972, 1296, 1620,
// 1728, 1944 and 2592, forward only: (m9, k3) = (1, 2), (2, 1), (2, 2), (3, 2), (4, 1), (4, 2).
struct RootFirst27 {
  static constexpr bool rootFirst(bool inverse, int m9, int k3) {
    return !inverse && ((m9 == 1 && k3 == 2) || (m9 == 2) || (m9 == 3 && k3 == 2) || (m9 == 4));
  }
};
// The 45-point first stage of 1440, 2160 and 2880, forward only: the exponents 2, 3, 4, 6, 8,
// 12, 16 and 24 of w45.
struct RootFirst45 {
  static constexpr bool rootFirst(bool inverse, int m9, int k5) {
    const int e = m9 * k5;
    return !inverse &&
           (e == 2 || e == 3 || e == 4 || e == 6 || e == 8 || e == 12 || e == 16 || e == 24);
  }
};
// The 15-point first stage of 1200 and 2700: forward the exponents 2 and 4 of w15, inverse all.
struct RootFirst15 {
  static constexpr bool rootFirst(bool inverse, int m3, int k5) {
    return inverse || m3 * k5 == 2 || m3 * k5 == 4;
  }
};

}  // namespace vyx::fp16
