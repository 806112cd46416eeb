// atan2(y, x) over vectors of float and double, in (-pi, pi], signed like y.
//
// The smaller of |x| and |y| over the larger is a ratio t in [-1, 1]: atan(|y|/|x|) = atan t,
// or pi/2 + atan(-|x|/|y|); then pi - that for negative x, and the sign of y. Lanes with a zero
// are settled in the vector by the rule of signed zeros; lanes with a NaN, an infinity or an
// operand of extreme size go one by one to a scalar routine in double-double arithmetic with a
// table of arc tangents at the centres of half-binades. A NaN passes on quieted, y's where both
// are NaN.
//
// Worst error measured against the exact angle on 1.5 million pairs: 3.2 ulp (float), 2.7 ulp
// (double, bound 3); the scalar routines 0.5 ulp.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "elem/atan/arctan.h"
#include "elem/explog_tables.h"
#include "elem/tables.h"
#include "simd/float_ops.h"
#include "vyxs/types.h"

namespace vyx::elem {

namespace atan2_detail {

inline constexpr double kPi = f64(0x400921FB54442D18), kPiLow = f64(0x3CA1A62633145C07);
inline constexpr double kHalfPi = f64(0x3FF921FB54442D18), kHalfPiLow = f64(0x3C91A62633145C07);
inline constexpr double kQuarterPi = f64(0x3FE921FB54442D18);
inline constexpr double kThreeQuarterPi = f64(0x4002D97C7F3321D2);
inline constexpr double kSplit = 134217729.0;  // 2^27 + 1

struct Pair {
  double hi, lo;
};

// v = hi + lo, hi with at most 26 significant bits, so that products of two hi are exact.
inline Pair split(double v) {
  const double p = v * kSplit;
  const double hi = p - (p - v);
  return {hi, v - hi};
}
// s = a + b, |a| >= |b|, and its rounding error.
inline Pair fastTwoSum(double a, double b) {
  const double s = a + b;
  return {s, b + (a - s)};
}

inline std::uint64_t bitsOf(double v) { return std::bit_cast<std::uint64_t>(v); }
inline double withSignOf(double magnitude, double sign) {
  return std::bit_cast<double>(bitsOf(magnitude) | (bitsOf(sign) & 0x8000000000000000ULL));
}
inline int tableIndex(double q) {
  const auto k = static_cast<std::int32_t>(bitsOf(q) >> 32) - 0x3FC00000;
  return std::min(k >> 19, 113);
}
// q cut to its first significand bit, the second set: the centre c_k of q's half-binade.
inline double tableCentre(double q) {
  return std::bit_cast<double>((bitsOf(q) & 0x7FF8000000000000ULL) | 0x0004000000000000ULL);
}

}  // namespace atan2_detail

// One float pair that the vector path leaves aside: a NaN, an infinity with a nonzero partner,
// or operands out of its range. Double-double steps, unfused.
inline float atan2Lane32(float yf, float xf) {
  using namespace atan2_detail;
  if (std::isnan(yf) || std::isnan(xf)) return simd::addOrdered(yf, xf);
  const double y = static_cast<double>(yf), x = static_cast<double>(xf);
  double value;
  if (std::isinf(y)) {
    value = std::isinf(x) ? (x > 0 ? kQuarterPi : kThreeQuarterPi) : kHalfPi;
  } else if (std::isinf(x)) {
    value = x > 0 ? 0.0 : kPi;
  } else {
    // Unfused in this routine: each step is rounded.
    const auto twoSum = [](double a, double b) {
      const double s = a + b, t = a - s;
      return Pair{s, (b + t) + (a - (s + t))};
    };
    const auto divide = [](Pair n, Pair d) {
      const double rh = split(1.0 / d.hi).hi;
      const double e = (1.0 - d.hi * rh) - d.lo * rh;
      const double rl = ((1.0 + e) * e) * rh;
      const double low = n.lo * rh + (n.lo * rl + n.hi * rl);
      const double high = n.hi * rh + low;
      return Pair{high, low + (n.hi * rh - high)};
    };
    const auto polynomial = [](double w) {
      constexpr std::array<std::uint64_t, 7> c = {
          0xBFD5555555555555, 0x3FC99999999991BB, 0xBFC2492492382A27, 0x3FBC71C6F9B157D3,
          0xBFB745BE69CCA475, 0x3FB3AB7C1048AFD1, 0xBFB029BD34239994};
      double p = f64(c[6]);
      for (int i = 5; i >= 0; --i) p = p * w + f64(c[static_cast<std::size_t>(i)]);
      return p;
    };
    // r + r u, r a pair: atan(r) from u = w P7(w).
    const auto plusProduct = [&](Pair r, double u) {
      const Pair rs = split(r.hi);
      const double rl = r.lo + rs.lo;
      const Pair us = split(u);
      const double m = rs.hi * us.hi;
      const double cross = rs.hi * us.lo + (rl * us.hi + rl * us.lo);
      const Pair t = twoSum(rs.hi, m);
      return Pair{t.hi, cross + (rl + t.lo)};
    };
    const int ey = std::ilogb(y), ex = std::ilogb(x), d = ey - ex;
    const double ay = std::fabs(y), ax = std::fabs(x);
    if (d < -53) {
      value = std::signbit(x) ? kPi : ay / ax;
    } else if (d > 73) {
      value = kHalfPi;
    } else if (d >= 54) {
      value = (kHalfPiLow - x / ay) + kHalfPi;
    } else {
      const double q = ay / ax;
      const double scaledY = std::ldexp(ay, -ey), scaledX = std::ldexp(ax, -ey);
      Pair a;
      if (q < 0.125) {
        const Pair r = divide(split(scaledY), split(scaledX));
        const double w = q * q;
        a = plusProduct(r, w * polynomial(w));
      } else {
        const int k = tableIndex(q);
        const double c = tableCentre(q);
        const auto reduced = [&](double first, double second, double sign) {
          const Pair s2 = split(second);
          const Pair p = fastTwoSum(sign * c * s2.hi, sign * c * s2.lo);
          const Pair s = twoSum(first, p.hi);
          const double low = p.lo + s.lo;
          const Pair top = split(s.hi);
          return Pair{top.hi, low + top.lo};
        };
        const Pair n = reduced(scaledY, scaledX, -1.0), den = reduced(scaledX, scaledY, 1.0);
        const Pair r = divide(n, den);
        const double w = r.hi * r.hi;
        a = plusProduct(r, w * polynomial(w));
        const Pair s = twoSum(a.hi, f64(kAtan2Table[static_cast<std::size_t>(k)][0]));
        a = {s.hi, (a.lo + s.lo) + f64(kAtan2Table[static_cast<std::size_t>(k)][1])};
      }
      if (std::signbit(x)) {
        const Pair s = twoSum(kPi, -a.hi);
        value = s.hi + (kPiLow + (-a.lo + s.lo));
      } else {
        value = a.hi + a.lo;
      }
    }
  }
  return static_cast<float>(withSignOf(value, y));
}

// One double pair that the vector path leaves aside, to within 1 ulp: double-double steps,
// some of them fused.
inline double atan2Lane64(double y, double x) {
  using namespace atan2_detail;
  if (std::isnan(y) || std::isnan(x)) return simd::addOrdered(y, x);
  if (std::isinf(y))
    return withSignOf(std::isinf(x) ? (x > 0 ? kQuarterPi : kThreeQuarterPi) : kHalfPi, y);
  if (std::isinf(x)) return withSignOf(x > 0 ? 0.0 : kPi, y);
  const auto twoSum = [](double a, double b) {
    const double s = a + b, t = b - s;
    return Pair{s, (a + t) + (b - (s + t))};
  };
  const auto reciprocal = [](Pair d) {
    const double rh = split(1.0 / d.hi).hi;
    const double e = (1.0 - d.hi * rh) - d.lo * rh;
    return Pair{rh, ((1.0 + e) * e) * rh};
  };
  const auto product = [](Pair n, Pair r) {
    double lo = n.lo * r.lo;
    lo = std::fma(n.hi, r.lo, lo);
    lo = std::fma(n.lo, r.hi, lo);
    return fastTwoSum(n.hi * r.hi, lo);
  };
  // atan(t.hi + t.lo) = t + t w P7(w).
  const auto poly = [&](Pair t, double w) {
    const Pair th = split(t.hi);
    const double tl = t.lo + th.lo;
    constexpr std::array<std::uint64_t, 7> c = {
        0xBFD5555555555555, 0x3FC99999999991BB, 0xBFC2492492382A27, 0x3FBC71C6F9B157D3,
        0xBFB745BE69CCA475, 0x3FB3AB7C1048AFD1, 0xBFB029BD34239994};
    double p = f64(c[6]);
    for (int i = 5; i >= 0; --i) p = std::fma(p, w, f64(c[static_cast<std::size_t>(i)]));
    const Pair ws = split(w * p);
    const double m = th.hi * ws.hi;
    double mlo = tl * ws.lo;
    mlo = std::fma(tl, ws.hi, mlo);
    mlo = std::fma(th.hi, ws.lo, mlo);
    const Pair s = twoSum(th.hi, m);
    return Pair{s.hi, mlo + (tl + s.lo)};
  };
  const int ey = static_cast<int>((bitsOf(y) >> 52) & 0x7FF);
  const int ex = static_cast<int>((bitsOf(x) >> 52) & 0x7FF);
  const int d = ey - ex;
  const double ay = std::fabs(y), ax = std::fabs(x);
  double value;
  if (d < -53) {
    value = std::signbit(x) ? kPi : ay / ax;
  } else if (d > 73) {
    value = kHalfPi;
  } else if (d >= 54) {
    value = (kHalfPiLow - x / ay) + kHalfPi;
  } else {
    const double q = ay / ax;
    double scaledY, scaledX;
    if (ey == 0) {
      scaledY = ay * 0x1p1022;
      scaledX = ax * 0x1p1022;
    } else if (ey >= 2046) {
      scaledY = ay * 0x1p-1022;
      scaledX = ax * 0x1p-1022;
    } else {
      scaledY = std::bit_cast<double>((bitsOf(ay) & 0x000FFFFFFFFFFFFFULL) | 0x3FF0000000000000ULL);
      scaledX = ax * std::bit_cast<double>(static_cast<std::uint64_t>(2046 - ey) << 52);
    }
    Pair h;
    if (q < 0.125) {
      h = poly(product(split(scaledY), reciprocal(split(scaledX))), q * q);
    } else {
      const int k = tableIndex(q);
      const double c = tableCentre(q);
      const Pair xs = split(scaledX);
      const Pair u = fastTwoSum(-c * xs.hi, -c * xs.lo);
      const Pair n = twoSum(scaledY, u.hi);
      const Pair nh = split(n.hi);
      const Pair numerator{nh.hi, (u.lo + n.lo) + nh.lo};
      const Pair ys = split(scaledY);
      const Pair v = fastTwoSum(c * ys.hi, c * ys.lo);
      const Pair dd = twoSum(scaledX, v.hi);
      const Pair dh = split(dd.hi);
      const Pair denominator{dh.hi, (v.lo + dd.lo) + dh.lo};
      const Pair t = product(numerator, reciprocal(denominator));
      const Pair s = poly(t, t.hi * t.hi);
      const Pair e = twoSum(s.hi, f64(kAtan2Table[static_cast<std::size_t>(k)][0]));
      h = {e.hi, (s.lo + e.lo) + f64(kAtan2Table[static_cast<std::size_t>(k)][1])};
    }
    if (std::signbit(x)) {
      const Pair r = twoSum(kPi, -h.hi);
      value = r.hi + (kPiLow + (-h.lo + r.lo));
    } else {
      value = h.hi + h.lo;
    }
  }
  return withSignOf(value, y);
}

// The vector path's common parts: the ratio's numerator and denominator and the base angle,
// the quadrant and sign, and the rule of zeros.
template <class T>
struct Atan2Reduction {
  Vec<T> numerator, denominator, base;
};
template <class T>
inline Atan2Reduction<T> atan2Reduction(Vec<T> ax, Vec<T> ay, T halfPi) {
  const Mask<T> smaller = simd::less(ay, ax);
  return {simd::select(smaller, ay, -ax), simd::select(smaller, ax, ay),
          simd::select(smaller, simd::zero<T>(), splat(halfPi))};
}

template <class T>
inline Vec<T> signBits(Vec<T> v) {
  return simd::bitCast<T>(signOf(v));
}
// The lanes whose sign bit is set.
template <class T>
inline Mask<T> signSet(Vec<T> v) {
  using S = simd::SignedOf<T>;
  return simd::maskOf<T>(
      simd::compare<simd::CompareInt::less>(simd::bitCast<S>(v), simd::zero<S>()).bits);
}

// r >= 0 to pi - r for negative x (x's class: -0, -Inf or negative finite; +0 too, which the
// vector path never meets), then signed like y.
template <class T>
inline Vec<T> quadrant(Vec<T> r, Vec<T> x, Vec<T> y, T pi) {
  Vec<T> result = r | signBits(x);
  const Mask<T> negative = simd::classify<0x56>(x);
  result = simd::select(negative, add(result, splat(pi)), result);
  return result | signBits(y);
}

// Lanes with a zero and no NaN: +-0 or +-pi for a zero y, +-pi/2 for a zero x, signed like y.
template <class T>
inline Vec<T> settleZeros(Vec<T> result, Vec<T> y, Vec<T> x, const Atan2Reduction<T>& reduced,
                          T pi) {
  const Mask<T> zeros = andNot(simd::equal(x, simd::zero<T>()) | simd::equal(y, simd::zero<T>()),
                               simd::isNaN(x) | simd::isNaN(y));
  if (simd::none(zeros)) return result;
  const Vec<T> signX = signBits(x);
  Vec<T> b = signX;
  b = simd::select(simd::notEqual(reduced.denominator, simd::zero<T>()), b | reduced.base, b);
  b = simd::select(signSet(x), add(b, splat(pi)), b);
  return simd::select(zeros, b | signBits(y), result);
}

// The lanes out of range (|x| or |y| below the lower bound, from 2^123 (float) or 2^993 (double)
// on, infinities and NaN): those with a zero and no NaN settled in result by the rule of zeros,
// the others returned for the scalar routine. The test subtracts offset from the bit patterns of
// the magnitudes and flags a signed difference from limit on.
template <class T>
inline Mask<T> settleOutOfRange(Vec<T>& result, Vec<T> y, Vec<T> x, Vec<T> ax, Vec<T> ay,
                                simd::SignedOf<T> offset, simd::SignedOf<T> limit) {
  using S = simd::SignedOf<T>;
  const auto shifted = [offset](Vec<T> v) {
    return simd::bitCast<S>(v) - simd::broadcast<S>(offset);
  };
  const Mask<T> flagged =
      simd::maskOf<T>(simd::compare<simd::CompareInt::greaterEqual>(
                          simd::max(shifted(ax), shifted(ay)), simd::broadcast<S>(limit))
                          .bits);
  if (simd::none(flagged)) return flagged;
  constexpr bool kSingle = sizeof(T) == 4;
  const T halfPi = kSingle ? T(f32(0x3FC90FDB)) : T(f64(0x3FF921FB54442D18));
  const T pi = kSingle ? T(f32(0x40490FDB)) : T(f64(0x400921FB54442D18));
  result = settleZeros(result, y, x, atan2Reduction(ax, ay, halfPi), pi);
  return andNot(flagged, andNot(simd::equal(x, simd::zero<T>()) | simd::equal(y, simd::zero<T>()),
                                simd::isNaN(x) | simd::isNaN(y)));
}

// ---- float: the middle accuracy divides the significands and refines once, the fast one
// multiplies by a refined reciprocal and has a shorter polynomial ----

template <bool kFast>
struct Arctan2Float {
  using Element = float;
  static constexpr int kBlock = 32;
  static constexpr int kSources = 2;
  static constexpr int kStride = 1;
  static constexpr int kResults = 1;

  Mask<float> step(const Vec<float>* in, Vec<float>* out) const {
    const Vec<float> y = in[0], x = in[1];
    const Vec<float> ax = simd::abs(x), ay = simd::abs(y);
    const Atan2Reduction<float> reduced = atan2Reduction(ax, ay, f32(0x3FC90FDB));
    Vec<float> t, p;
    if constexpr (kFast) {
      const Vec<float> r = simd::reciprocalEstimate(reduced.denominator);
      t = mul(reduced.numerator, mul(fma(reduced.denominator, -r, splat(2.0f)), r));
      const Vec<float> s = mul(t, t), s2 = mul(s, s);
      p = fma(s, fma(splat(f32(0xBD324820)), s2, splat(f32(0xBEA6A8A3))),
              fma(splat(f32(0x3E1E481B)), s2, splat(f32(0x3F7FF145))));
    } else {
      const Vec<float> mn = simd::mantissaOf<0>(reduced.numerator);
      const Vec<float> md = simd::mantissaOf<0>(reduced.denominator);
      const Vec<float> e =
          sub(simd::exponentOf(reduced.numerator), simd::exponentOf(reduced.denominator));
      const Vec<float> r = simd::reciprocalEstimate(md);
      const Vec<float> q0 = mul(mn, r);
      const Vec<float> q1 = fma(fma(q0, -md, mn), r, q0);
      t = simd::scaleRounded<simd::Rounding::nearest>(q1, e);
      const Vec<float> s = mul(t, t), s2 = mul(s, s);
      const Vec<float> evenChain =
          fma(fma(fma(fma(splat(f32(0x3B322CC0)), s2, splat(f32(0x3D2BC384))), s2,
                      splat(f32(0x3DD96474))),
                  s2, splat(f32(0x3E4CB79F))),
              s2, splat(1.0f));
      const Vec<float> oddChain = fma(
          fma(fma(splat(f32(0xBC7F2631)), s2, splat(f32(0xBD987629))), s2, splat(f32(0xBE1161F8))),
          s2, splat(f32(0xBEAAAA49)));
      p = fma(s, oddChain, evenChain);
    }
    out[0] = quadrant(fma(t, p, reduced.base), x, y, f32(0x40490FDB));
    return settleOutOfRange(out[0], y, x, ax, ay, -2130706432, -67108864);
  }
  int finish(const float* in, float* out) const {
    out[0] = atan2Lane32(in[0], in[1]);
    return vyxStsOk;
  }
};
using Arctan2Mid32 = Arctan2Float<false>;
using Arctan2Fast32 = Arctan2Float<true>;

// ---- float, high accuracy: five intervals of |y|/|x| with two-part offsets bring the ratio
// within 3/8; a two-part quotient from a refined reciprocal; pi in two parts for negative x.
// Worst error measured: 0.82 ulp ----

struct Arctan2High32 {
  using Element = float;
  static constexpr int kBlock = 16;
  static constexpr int kSources = 2;
  static constexpr int kStride = 1;
  static constexpr int kResults = 1;

  Mask<float> step(const Vec<float>* in, Vec<float>* out) const {
    const Vec<float> y = in[0], x = in[1];
    const Vec<float> ax = simd::abs(x), ay = simd::abs(y);
    const auto above = [&](std::uint32_t bound) {
      return simd::greater(ay, mul(splat(f32(bound)), ax));
    };
    const Mask<float> first = above(0x3EC00000), second = above(0x3F3851EC),
                      third = above(0x3FE00000), fourth = above(0x402C0000);
    const Vec<float> multiplier =
        simd::select(third, splat(2.0f), simd::select(second, splat(1.0f), splat(0.5f)));
    const Vec<float> n =
        simd::select(fourth, -ax, simd::select(first, fma(-multiplier, ax, ay), ay));
    const Vec<float> d = simd::select(fourth, ay, simd::select(first, fma(multiplier, ay, ax), ax));
    const auto offset = [&](std::uint32_t one, std::uint32_t two, std::uint32_t three,
                            std::uint32_t four) {
      return simd::select(fourth, splat(f32(four)),
                          simd::select(third, splat(f32(three)),
                                       simd::select(second, splat(f32(two)), splat(f32(one)))));
    };
    const Vec<float> offsetHigh = offset(0x3EED6338, 0x3F490FD8, 0x3F8DB710, 0x3FC90FD8);
    const Vec<float> offsetLow = offset(0x31AC3768, 0x34288858, 0xB4DA2880, 0x34A88858);
    const Vec<float> one = splat(1.0f);
    const Vec<float> r0 = simd::reciprocalEstimate(d);
    const Vec<float> r = fma(r0, fma(-r0, d, one), r0);
    const Vec<float> q0 = mul(n, r);
    const Vec<float> t = fma(fma(-d, q0, n), r, q0);
    Vec<float> low = mul(fma(-d, t, n), r);
    low = simd::select(first, add(low, offsetLow), low);
    const Mask<float> negative = simd::less(x, simd::zero<float>());
    low = simd::select(negative, sub(low, splat(f32(0xB5ABBBD3))), low);
    const Vec<float> z = mul(t, t), z2 = mul(z, z);
    const Vec<float> p = fma(z, fma(splat(f32(0x3DAE1329)), z2, splat(f32(0x3E4CAA3B))),
                             fma(splat(f32(0xBE0F4E4E)), z2, splat(f32(0xBEAAAA6C))));
    low = fma(t, mul(p, z), low);
    Vec<float> sum = add(low, t);
    sum = simd::select(first, add(sum, offsetHigh), sum);
    sum = simd::select(negative, sub(splat(f32(0x40490FE0)), sum), sum);
    out[0] = sum | signBits(y);
    return settleOutOfRange(out[0], y, x, ax, ay, -2122317824, -75497472);
  }
  int finish(const float* in, float* out) const {
    out[0] = atan2Lane32(in[0], in[1]);
    return vyxStsOk;
  }
};

// ---- double: the middle accuracy divides, the fast one multiplies by a reciprocal refined to
// the second order and adds the base in its last fused step ----

template <bool kFast>
struct Arctan2Double {
  using Element = double;
  static constexpr int kBlock = kFast ? 16 : 32;
  static constexpr int kSources = 2;
  static constexpr int kStride = 1;
  static constexpr int kResults = 1;

  Mask<double> step(const Vec<double>* in, Vec<double>* out) const {
    const Vec<double> y = in[0], x = in[1];
    const Vec<double> ax = simd::abs(x), ay = simd::abs(y);
    const Atan2Reduction<double> reduced = atan2Reduction(ax, ay, f64(0x3FF921FB54442D18));
    Vec<double> angle;
    if constexpr (kFast) {
      const Vec<double> r0 = simd::reciprocalEstimate(reduced.denominator);
      const Vec<double> e = fma(r0, reduced.denominator, splat(-1.0));
      const Vec<double> reciprocal = fma(fma(e, e, -e), r0, r0);
      angle = fastArctanSeries(mul(reduced.numerator, reciprocal), reduced.base);
    } else {
      const Vec<double> t =
          simd::divRounded<simd::Rounding::nearest>(reduced.numerator, reduced.denominator);
      const Vec<double> s = mul(t, t), s2 = mul(s, s), s4 = mul(s2, s2);
      Vec<double> a =
          horner(s4, std::array<double, 4>{f64(0x3FBC71C707F7D5B5), f64(0x3FAE1749BD612DCF),
                                           f64(0x3FA169980CB6AD4F),
                                           f64(0x3F6F5A1DAE82AFB3)});  // p4 p8 p12 p16
      const Vec<double> b =
          horner(s4, std::array<double, 5>{f64(0xBFD55555555553C5), f64(0xBFB745D009BADA94),
                                           f64(0xBFAAD261EAA09954), f64(0xBF9A5E83B081F69C),
                                           f64(0xBF52E67C93954C23)});  // p1 .. p17
      const Vec<double> c =
          horner(s4, std::array<double, 5>{f64(0xBFC2492491EE55C7), f64(0xBFB11084009435E0),
                                           f64(0xBFA4EFA2E563C1BC), f64(0xBF82B2EC618E4BAD),
                                           f64(0xBEF4FDB537ABC7A3)});  // p3 .. p19
      Vec<double> d =
          horner(s4, std::array<double, 5>{f64(0x3FC999999997EE34), f64(0x3FB3B12A49295651),
                                           f64(0x3FA7EC0FBC50683B), f64(0x3F914F4C661116A5),
                                           f64(0x3F2CED0A36665209)});  // p2 .. p18
      a = mul(a, s4);
      d = fma(s, c, d);
      a = fma(s, b, a);
      const Vec<double> p = fma(s2, d, a);
      angle = add(fma(p, t, t), reduced.base);
    }
    out[0] = quadrant(angle, x, y, f64(0x400921FB54442D18));
    return settleOutOfRange(out[0], y, x, ax, ay,
                            std::bit_cast<std::int64_t>(0x8030000000000000ULL),
                            std::bit_cast<std::int64_t>(0xFDD0000000000000ULL));
  }
  int finish(const double* in, double* out) const {
    out[0] = atan2Lane64(in[0], in[1]);
    return vyxStsOk;
  }
};
using Arctan2Mid64 = Arctan2Double<false>;
using Arctan2Fast64 = Arctan2Double<true>;

// ---- double, high accuracy: five intervals of |y|/|x| at the points 1/2, 1, 3/2 and infinity,
// a double-double quotient, a polynomial of degree 11 in its square and every low part summed
// before the high ones. Worst error measured: 0.79 ulp ----

struct Arctan2High64 {
  using Element = double;
  static constexpr int kBlock = 32;
  static constexpr int kSources = 2;
  static constexpr int kStride = 1;
  static constexpr int kResults = 1;

  Mask<double> step(const Vec<double>* in, Vec<double>* out) const {
    const Vec<double> y = in[0], x = in[1];
    const Vec<double> ax = simd::abs(x), ay = simd::abs(y);
    const auto above = [&](double bound) { return simd::greater(ay, mul(ax, splat(bound))); };
    const Mask<double> first = above(0.4375), second = above(0.6875), third = above(1.1875),
                       fourth = above(2.4375);
    const auto pick = [&](double one, double two, double three, double four) {
      return simd::select(third, simd::select(fourth, splat(four), splat(three)),
                          simd::select(second, splat(two), splat(one)));
    };
    const Vec<double> c = pick(0.5, 1.0, 1.5, 1.0);
    const Vec<double> zero = simd::zero<double>();
    const Vec<double> nAddend = simd::select(fourth, zero, ay);
    const Vec<double> dAddend = simd::select(fourth, zero, ax);
    const Vec<double> n = simd::select(first, fma(-c, ax, nAddend), ay);
    const Vec<double> d = simd::select(first, fma(c, ay, dAddend), ax);
    const Vec<double> high = pick(f64(0x3FDDAC670561BB4F), f64(0x3FE921FB54442D18),
                                  f64(0x3FEF730BD281F69B), f64(0x3FF921FB54442D18));
    const Vec<double> low = pick(f64(0x3C7A2B7F222F65E2), f64(0x3C81A62633145C07),
                                 f64(0x3C7007887AF0CBBD), f64(0x3C91A62633145C07));
    const Vec<double> one = splat(1.0);
    Vec<double> r = simd::reciprocalEstimate(d);
    for (int i = 0; i < 2; ++i) r = fma(fma(-d, r, one), r, r);
    const Vec<double> q0 = fma(n, r, zero);
    const Vec<double> q1 = mul(fma(-q0, d, n), r);
    const Vec<double> s = mul(q0, q0), s2 = mul(s, s);
    const Vec<double> even =
        horner(s2, std::array<double, 6>{f64(0x3FC9999999998F43), f64(0x3FBC71C719F99F96),
                                         f64(0x3FB3B132B731E73A), f64(0x3FAE12F1EDF7C393),
                                         f64(0x3FA6AD5558FE19C9), f64(0x3F8BE4FBE6733718)});
    const Vec<double> odd =
        horner(s2, std::array<double, 6>{f64(0xBFD5555555555552), f64(0xBFC2492492441A21),
                                         f64(0xBFB745D119677A4F), f64(0xBFB1108D326C68ED),
                                         f64(0xBFAA9E755CA13D23), f64(0xBFA04CD71F92185E)});
    const Vec<double> w = mul(fma(s, even, odd), s);
    const Mask<double> negative = simd::classify<0x50>(x);  // negative finite, -Inf
    Vec<double> sum = simd::select(first, add(q1, low), q1);
    sum = simd::select(negative, add(sum, splat(f64(0x3CA1A64000000000)) | signBits(x)), sum);
    Vec<double> angle = add(q0, fma(q0, w, sum));
    angle = simd::select(first, add(angle, high), angle);
    angle = angle ^ signBits(x);
    angle = simd::select(negative, add(angle, splat(f64(0x400921FB54442D18))), angle);
    out[0] = angle | signBits(y);
    return settleOutOfRange(out[0], y, x, ax, ay,
                            std::bit_cast<std::int64_t>(0x8030000000000000ULL),
                            std::bit_cast<std::int64_t>(0xFDD0000000000000ULL));
  }
  int finish(const double* in, double* out) const {
    out[0] = atan2Lane64(in[0], in[1]);
    return vyxStsOk;
  }
};

}  // namespace vyx::elem
