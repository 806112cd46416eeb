// The butterflies of the power-of-two transforms, lane by lane over either complex vector shape
// (complex_vector.h), for both directions: sigma = +1 inverse, -1 forward, and
//   y[q] = sum_j u[j] exp(sigma 2 pi i j q / r).
//
// butterfly<r> takes its legs in memory order, z[m] = u[rev(m)] as a decimation-in-time pass
// holds them, and leaves y[q] in z[q]. Its evaluation order is fixed: it sets the result's bits.
// dft<n> takes and gives natural order, for the small transforms inside the codelets and the
// first pass.
#pragma once

#include <bit>
#include <cstdint>
#include <utility>

#include "transform/radix/complex_vector.h"

namespace vyx::radix {

// rev_bits(x): the low `bits` bits of x in reverse order.
constexpr std::int64_t reverseBits(std::int64_t x, int bits) {
  std::int64_t r = 0;
  for (int b = 0; b < bits; ++b) r |= ((x >> b) & 1) << (bits - 1 - b);
  return r;
}

// sqrt(1/2), correctly rounded.
template <class T>
inline constexpr T kHalfSqrt2 = sizeof(T) == 4 ? T(0x1.6a09e6p-1) : T(0x1.6a09e667f3bcdp-1);

// w times exp(sigma 2 pi i q / 8) for q = 1 or 3, the sums rounded and then multiplied by
// h = sqrt(1/2). For w = (a, b) and sigma = +1: q = 1 gives ((a - b) h, (b + a) h), q = 3 gives
// ((-b - a) h, (a - b) h); sigma = -1 takes the conjugate roots.
template <Direction kDirection, int q, class C>
VYX_RADIX_INLINE C rotateEighth(C w, Vec<typename C::Element> h) {
  if constexpr (q == 1)
    return addSigmaI<kDirection>(w, w) * h;
  else
    return (timesSigmaI<kDirection>(w) - w) * h;
}

// Work of a caller's own that a butterfly runs between its steps: none.
struct NothingBetween {
  template <class Step, class... Points>
  VYX_RADIX_INLINE void operator()(Step, Points...) const {}
};

// The radix-8 butterfly runs between(Constant<k>) after its first level, once its inputs are
// read (k = 0), and after its second (k = 1). It changes no operation of the butterfly.
template <int kRadix, Direction kDirection, class C, class Between = NothingBetween>
VYX_RADIX_INLINE void butterfly(C* z, Vec<typename C::Element> halfSqrt2, Between between = {}) {
  if constexpr (kRadix == 2) {
    const C a = z[0];
    z[0] = a + z[1];
    z[1] = a - z[1];
  } else if constexpr (kRadix == 4) {
    // Legs in memory order hold natural indices 0, 2, 1, 3.
    const C s0 = z[0] + z[1], s1 = z[0] - z[1], s2 = z[2] + z[3], s3 = z[2] - z[3];
    z[0] = s0 + s2;
    z[2] = s0 - s2;
    z[1] = addSigmaI<kDirection>(s1, s3);
    z[3] = subSigmaI<kDirection>(s1, s3);
  } else {
    static_assert(kRadix == 8);
    // Natural indices 0, 4, 2, 6, 1, 5, 3, 7: three radix-2 levels.
    C a[4], b[4];
    unroll<4>([&](auto p) VYX_INLINE_STEP {
      a[p] = z[2 * p] + z[2 * p + 1];
      b[p] = z[2 * p] - z[2 * p + 1];
    });
    between(std::integral_constant<int, 0>{});
    const C e0 = a[0] + a[1], e2 = a[0] - a[1];
    const C e1 = addSigmaI<kDirection>(b[0], b[1]), e3 = subSigmaI<kDirection>(b[0], b[1]);
    const C o0 = a[2] + a[3], o2 = a[2] - a[3];
    const C o1 = addSigmaI<kDirection>(b[2], b[3]), o3 = subSigmaI<kDirection>(b[2], b[3]);
    between(std::integral_constant<int, 1>{});
    // The odd half times exp(sigma 2 pi i q / 8); for q = 2, e2 + sigma i o2 and e2 - sigma i o2.
    const C w1 = rotateEighth<kDirection, 1>(o1, halfSqrt2);
    const C w3 = rotateEighth<kDirection, 3>(o3, halfSqrt2);
    z[0] = e0 + o0;
    z[4] = e0 - o0;
    z[1] = e1 + w1;
    z[5] = e1 - w1;
    z[2] = addSigmaI<kDirection>(e2, o2);
    z[6] = subSigmaI<kDirection>(e2, o2);
    z[3] = e3 + w3;
    z[7] = e3 - w3;
  }
}

// cos(pi/8) and sin(pi/8), correctly rounded.
template <class T>
inline constexpr T kCosEighthPi = sizeof(T) == 4 ? T(0x1.d906bcp-1) : T(0x1.d906bcf328d46p-1);
template <class T>
inline constexpr T kSinEighthPi = sizeof(T) == 4 ? T(0x1.87de2ap-2) : T(0x1.87de2a6aea963p-2);

namespace detail {

// The products of dft16 that residue r modulo 4 of its inputs feeds, in place, for its early
// products (h = cos(pi/4), c = cos(pi/8), s = sin(pi/8)): for r = 1, bb h, and (b, d) into
// (d s + b c, d c - b s); for r = 2, (b, d) into (b h + d h, d h - b h); for r = 3, bb h, and
// (b, d) into (d c + b s, d s - b c). They make their constants themselves: a local constant
// that the lambda of dft16's loop names is captured by it even in a discarded step, and the
// closure so grown changed the code of the callers without early products (the first pass of
// split double precision at 2^11 points read 177 cycles a step on icelake-server and 159 on
// znver4 so, 176 and 153.6 without).
template <int r, class C>
VYX_RADIX_INLINE void residueProducts(C& bb, C& b, C& d) {
  using T = typename C::Element;
  const auto h = simd::broadcast(kHalfSqrt2<T>);
  const auto c = simd::broadcast(kCosEighthPi<T>), s = simd::broadcast(kSinEighthPi<T>);
  if constexpr (r == 1) {
    const C u = mulAdd(d, s, b * c), w = negMulAdd(b, s, d * c);
    bb = bb * h;
    b = u;
    d = w;
  } else if constexpr (r == 2) {
    const C e = b * h + d * h, f = d * h - b * h;
    b = e;
    d = f;
  } else if constexpr (r == 3) {
    const C u = mulAdd(d, c, b * s), w = negMulAdd(b, c, d * s);
    bb = bb * h;
    b = u;
    d = w;
  }
}

}  // namespace detail

// dft16 runs between(Constant<k>, x) for k = 0 to kBetweenSteps - 1 in turn: independent work
// written in among the additions, so that its permutes issue beside them instead of after them
// (an out-of-order core looks only some sixty operations ahead). It changes no operation of the
// butterfly. between(Constant<k>, x), k < 4, runs before the inputs of residue k modulo 4 are
// read (with kByResidue, of residue kDft16InputResidue[k]), and may put them in place. kByResidue:
// the outputs come residue by residue modulo 4, and between(Constant<4 + k>, x) runs once x[r + 4
// q], q = 0 to 3, are written for r = kDft16OutputResidue[k], and may take them. Otherwise
// between(Constant<4>, x) follows the products and (Constant<7>, x) the odd outputs, and the
// additions of residue 2 come after it. The points come to between as its argument, so that a
// caller need not capture them.
inline constexpr int kBetweenSteps = 8;
inline constexpr int kDft16InputResidue[4] = {1, 2, 3, 0};
inline constexpr int kDft16OutputResidue[4] = {0, 2, 1, 3};

// The 16-point transform in natural order, as 4 x 4 with the internal roots built from
// h = cos(pi/4), c = cos(pi/8), s = sin(pi/8). The direction enters only in the last
// combinations; this evaluation order fixes the bits.
template <Direction kDirection, bool kByResidue = false, class C, class Between = NothingBetween>
VYX_RADIX_INLINE void dft16(C* x, Between between = {}) {
  using T = typename C::Element;
  const auto h = simd::broadcast(kHalfSqrt2<T>);
  const auto c = simd::broadcast(kCosEighthPi<T>), s = simd::broadcast(kSinEighthPi<T>);
  C a[4], b[4], d[4], bb[4];
  // With kByResidue the inputs are read residue by residue in the order kDft16InputResidue, and
  // the products of each residue are formed after the next residue's work between, in place of
  // the values they take: so they issue beside its permutes, where they came after the last sums
  // with little beside them. The other callers form them after the loop, as the expressions
  // below write them out a second time: in place there too, their code changed (the first
  // passes of the other layouts, and the 128-point codelet, read up to 3 cycles a step more with
  // them early).
  unroll<4>([&](auto i) VYX_INLINE_STEP {
    constexpr int r = kByResidue ? kDft16InputResidue[i] : i;
    between(std::integral_constant<int, i>{}, x);
    if constexpr (kByResidue && i > 0) {
      constexpr int kDone = kDft16InputResidue[i - 1];
      detail::residueProducts<kDone>(bb[kDone], b[kDone], d[kDone]);
    }
    const C p = x[r] + x[r + 8], q = x[r + 4] + x[r + 12];
    b[r] = x[r] - x[r + 8];
    d[r] = x[r + 12] - x[r + 4];
    a[r] = p + q;
    bb[r] = p - q;
  });
  if constexpr (kByResidue) {
    constexpr int kLast = kDft16InputResidue[3];
    detail::residueProducts<kLast>(bb[kLast], b[kLast], d[kLast]);
  }
  const C bigP = kByResidue ? bb[1] : bb[1] * h, bigQ = kByResidue ? bb[3] : bb[3] * h;
  const C e = kByResidue ? b[2] : b[2] * h + d[2] * h, f = kByResidue ? d[2] : d[2] * h - b[2] * h;
  const C u1 = kByResidue ? b[1] : mulAdd(d[1], s, b[1] * c),
          w1 = kByResidue ? d[1] : negMulAdd(b[1], s, d[1] * c);
  const C u3 = kByResidue ? b[3] : mulAdd(d[3], c, b[3] * s),
          w3 = kByResidue ? d[3] : negMulAdd(b[3], c, d[3] * s);
  if constexpr (!kByResidue) between(std::integral_constant<int, 4>{}, x);

  const C s02 = a[0] + a[2], d02 = a[0] - a[2], s13 = a[1] + a[3], d31 = a[3] - a[1];
  x[0] = s02 + s13;
  x[8] = s02 - s13;
  x[4] = subSigmaI<kDirection>(d02, d31);
  x[12] = addSigmaI<kDirection>(d02, d31);
  between(std::integral_constant<int, (kByResidue ? 4 : 5)>{}, x);

  const auto residueTwo = [&]() VYX_INLINE_STEP {
    const C m1 = bigP - bigQ, m2 = bigP + bigQ;
    const C m3 = bb[0] + m1, m4 = m2 - bb[2], m5 = bb[0] - m1, m6 = bb[2] + m2;
    x[2] = addSigmaI<kDirection>(m3, m6);
    x[14] = subSigmaI<kDirection>(m3, m6);
    x[6] = addSigmaI<kDirection>(m5, m4);
    x[10] = subSigmaI<kDirection>(m5, m4);
  };
  if constexpr (kByResidue) {
    residueTwo();
    between(std::integral_constant<int, 5>{}, x);
  }

  const C g0 = b[0] + e, g1 = b[0] - e, g2 = d[0] + f, g3 = d[0] - f;
  const C g4 = u1 + u3, g5 = u1 - u3, g6 = w1 + w3, g7 = w1 - w3;
  const C g8 = g0 + g4, g9 = g0 - g4, g10 = g2 + g6, g11 = g2 - g6;
  const C g12 = g1 + g7, g13 = g1 - g7, g14 = g3 - g5, g15 = g3 + g5;
  // x[k] (residue 1) and x[16 - k] (residue 3), k = 1 + 4 rev2(i), from the pair i.
  const C first[4] = {g8, g9, g12, g13}, second[4] = {g10, g11, g14, g15};
  const auto odd = [&](auto residueOne, auto residueThree) VYX_INLINE_STEP {
    unroll<4>([&](auto i) VYX_INLINE_STEP {
      constexpr int k = 1 + 4 * static_cast<int>(reverseBits(i, 2));
      if constexpr (residueOne) x[k] = subSigmaI<kDirection>(first[i], second[i]);
      if constexpr (residueThree) x[16 - k] = addSigmaI<kDirection>(first[i], second[i]);
    });
  };
  if constexpr (kByResidue) {
    odd(std::true_type{}, std::false_type{});
    between(std::integral_constant<int, 6>{}, x);
    odd(std::false_type{}, std::true_type{});
    between(std::integral_constant<int, 7>{}, x);
  } else {
    between(std::integral_constant<int, 6>{}, x);
    odd(std::true_type{}, std::true_type{});
    between(std::integral_constant<int, 7>{}, x);
    residueTwo();
  }
}

// The n-point transform in natural order, n = 1, 2, 4, 8 or 16.
template <int n, Direction kDirection, class C>
VYX_RADIX_INLINE void dft(C* x) {
  using T = typename C::Element;
  if constexpr (n == 16) {
    dft16<kDirection>(x);
  } else if constexpr (n > 1) {
    constexpr int kBits = std::countr_zero(unsigned{n});
    C z[std::size_t{n}];
    unroll<n>([&](auto m) VYX_INLINE_STEP { z[m] = x[reverseBits(m, kBits)]; });
    butterfly<n, kDirection>(z, simd::broadcast(kHalfSqrt2<T>));
    unroll<n>([&](auto q) VYX_INLINE_STEP { x[q] = z[q]; });
  }
}

}  // namespace vyx::radix
