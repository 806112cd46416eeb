// atan x over vectors of float and double, without division and without a special lane.
//
// |x| is rounded to the nearest quarter c = n/4 (ties to even); atan|x| = atan c + atan t with
// t = (|x| - c) / (1 + c |x|), |t| <= 1/8, atan c from a table of 32 entries held in registers.
// From 7.75 (float) or 7.875 (double) on, atan|x| = pi/2 + atan(-1/|x|), the divisor capped so
// that its reciprocal stays normal. The quotient comes from the 14-bit reciprocal estimate of
// the divisor, refined; the sign of x is put back last, so atan is exactly odd.
//
// Worst error measured, the middle accuracy: 2.3 ulp (float, every single in [0.1, 0.16]) and
// 2.6 ulp (double), just above 1/8, where the reduced quotient is largest.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "elem/explog_tables.h"
#include "elem/tables.h"
#include "vyxs/types.h"

namespace vyx::elem {

// The quarter-grid reduction: numerator, divisor and the table's lane for atan of the point.
template <std::floating_point T>
struct QuarterGrid {
  Vec<T> numerator, divisor;
  Mask<T> outer;
};

// sum: a + shifter, whose last place is 1/4 where a lies below limit; limit: the switch to the
// reciprocal identity; cap: the divisor's cap.
template <std::floating_point T>
inline QuarterGrid<T> quarterGrid(Vec<T> a, Vec<T> sum, Vec<T> shifter, T limit, Bits<T> cap) {
  // a - (a rounded to a multiple of 1/4, ties to even), exactly; the point itself from the sum,
  // which it waits on less long (in the outer lanes the point is not used).
  const Vec<T> remainder = simd::reduce<0x28>(a);
  const Vec<T> point = sub(sum, shifter);
  const Mask<T> outer = simd::lessEqual(splat(limit), a);  // NaN lanes stay inner
  return {
      simd::select(outer, splat(T(-1)), remainder),
      simd::select(outer, simd::min(splat(std::bit_cast<T>(cap)), a), fma(point, a, splat(T(1)))),
      outer};
}

// The sign of x on a magnitude result: result XOR (x XOR |x|), in one step of three inputs.
template <std::floating_point T>
inline Vec<T> withSignOf(Vec<T> magnitude, Vec<T> x, Vec<T> a) {
  return simd::ternaryLogic<0x96>(magnitude, x, a);
}

struct ArctanMid32 {
  using Element = float;
  static constexpr int kBlock = 32;

  static Vec<float> compute(Vec<float> x) {
    const Vec<float> a = simd::abs(x);
    // The five low bits of a + 2^21 are 4 times a rounded to a quarter.
    const Vec<float> shifter = splat(f32(0x4A000000));
    const Vec<float> sum = add(a, shifter);
    const QuarterGrid<float> grid = quarterGrid(a, sum, shifter, 7.75f, 0x4F800000);
    // The quotient of the significands, scaled by the exponents' difference: the same bits as
    // dividing r and d themselves, since the estimate scales exactly by powers of two and no
    // step leaves the normal range (a tiny r has d = 1 and an exact quotient).
    const Vec<float> y = simd::reciprocalEstimate(grid.divisor);
    const Vec<float> q0 = mul(grid.numerator, y);
    // r - q0 d in one fused step. Every copy of a NaN here is |x|'s, so whichever the step
    // passes on, the NaN comes back with the sign it had.
    const Vec<float> q = fma(fnma(q0, grid.divisor, grid.numerator), y, q0);
    const Vec<float> z = mul(q, q);
    Vec<float> p = fma(splat(f32(0xBE0FA8DE)), z, splat(f32(0x3E4CC8E2)));
    const Vec<float> q3 = mul(z, q);
    p = fma(p, z, splat(f32(0xBEAAAAAA)));
    const Vec<float> u = fma(p, q3, q);
    const Vec<float> point = simd::select(grid.outer, splat(f32(0x3FC90FDB)),
                                          lookupIn2<float>(kAtanQuarter32, bitsOf(sum)));
    return withSignOf(add(u, point), x, a);
  }
};

struct ArctanMid64 {
  using Element = double;
  static constexpr int kBlock = 32;

  static Vec<double> compute(Vec<double> x) {
    const Vec<double> a = simd::abs(x);
    const Vec<double> shifter = splat(f64(0x4318000000000000));  // 1.5 2^50: ulp 1/4
    const Vec<double> sum = add(a, shifter);
    const QuarterGrid<double> grid = quarterGrid(a, sum, shifter, 7.875, 0x47F0000000000000);
    // The quotient of r and d themselves. Every step scales exactly with the powers of two of
    // r and d, since none leaves the normal range: d lies in [1, 2^128], and where r is tiny
    // (a < 1/8) d is 1 and the quotient r exactly.
    const Vec<double> r = grid.numerator, d = grid.divisor;
    const Vec<double> y = simd::reciprocalEstimate(d);
    const Vec<double> one = splat(1.0);
    const Vec<double> e = fnma(d, y, one);
    const Vec<double> refined = fma(fma(e, e, e), y, y);
    const Vec<double> q0 = mul(r, y);
    const Vec<double> t = fma(fnma(d, q0, r), refined, q0);
    const Vec<double> z = mul(t, t), z2 = mul(z, z), tz = mul(z, t);
    const Vec<double> a13 = fma(splat(f64(0x3FB2E9B9F5C4FE97)), z, splat(f64(0xBFB74257C46790CC)));
    Vec<double> b = fma(splat(f64(0x3FBC71BFEFF916A0)), z, splat(f64(0xBFC249248EEF04DA)));
    const Vec<double> c = fma(z, splat(f64(0x3FC999999998741E)), splat(f64(0xBFD555555555554D)));
    b = fma(z2, a13, b);
    const Vec<double> p = fma(b, z2, c);
    const Vec<double> u = fma(p, tz, t);
    // Sixteen entries per pair of registers; the point's n is below 16 when sum < S + 4.
    const Vec<std::uint64_t> index = bitsOf(sum);
    const Vec<double> low = lookupIn2<double>(kAtanQuarter64, index, 0);
    const Vec<double> high = lookupIn2<double>(kAtanQuarter64, index, 16);
    const Vec<double> point =
        simd::select(grid.outer, splat(f64(0x3FF921FB54442D18)),
                     simd::select(simd::less(sum, splat(f64(0x4318000000000010))), low, high));
    return withSignOf(add(u, point), x, a);
  }
};

// ---- high accuracy: a two-part quotient, table value and pi/2, summed with exact errors ----
//
// The divisor's own rounding error joins the quotient's low part; NaN lanes take the outer
// branch. Worst error measured: 0.53 ulp (float), 0.58 ulp (double).

template <class T>
struct ArctanHigh {
  using Element = T;
  static constexpr int kBlock = 32;
  static constexpr bool kSingle = sizeof(T) == 4;

  static Vec<T> compute(Vec<T> x) {
    const Vec<T> a = simd::abs(x);
    const Vec<T> shifter = kSingle ? splat(T(f32(0x4A000000))) : splat(T(f64(0x4318000000000000)));
    const Vec<T> sum = add(a, shifter);
    const Vec<T> point = sub(sum, shifter);
    const Mask<T> outer =
        simd::compare<simd::Compare::notLessUQ>(a, splat(kSingle ? T(7.75) : T(7.875)));
    const Vec<T> one = splat(T(1));
    const Vec<T> r = simd::select(outer, splat(T(-1)), simd::reduce<0x28>(a));
    const Vec<T> cap = kSingle ? splat(T(f32(0x4F800000))) : splat(T(f64(0x47F0000000000000)));
    const Vec<T> d = simd::select(outer, simd::min(cap, a), fma(point, a, one));
    const Vec<T> dLow = fms(a, point, sub(d, one));  // the rounding error of d, inner lanes
    const Vec<T> y = simd::reciprocalEstimate(d);
    Vec<T> refined;
    if constexpr (kSingle) {
      refined = fma(fnma(d, y, one), y, y);
    } else {
      const Vec<T> e = fnma(d, y, one);
      const Vec<T> y1 = fma(e, y, y);
      refined = fma(mul(e, e), y1, y1);
    }
    const Vec<T> q = mul(refined, r);
    const Vec<T> e1 = fnma(d, refined, one);
    Vec<T> qLow = fma(q, e1, fms(refined, r, q));
    qLow = simd::select(outer, qLow, fnma(mul(dLow, refined), q, qLow));
    Vec<T> high, low;
    if constexpr (kSingle) {
      high = simd::select(outer, splat(f32(0x3FC90FDB)),
                          lookupIn2<float>(kAtanQuarter32, bitsOf(sum)));
      low = simd::select(outer, splat(f32(0xB33BBD2E)),
                         lookupIn2<float>(kAtanQuarter32Low, bitsOf(sum)));
    } else {
      const Mask<T> second = simd::less(sum, splat(f64(0x4318000000000010)));
      const auto index = bitsOf(sum);
      high = simd::select(outer, splat(f64(0x3FF921FB54442D18)),
                          simd::select(second, lookupIn2<double>(kAtanQuarter64, index, 0),
                                       lookupIn2<double>(kAtanQuarter64, index, 16)));
      low = simd::select(outer, splat(f64(0x3C91A62633145C07)),
                         simd::select(second, lookupIn2<double>(kAtanQuarter64Low, index, 0),
                                      lookupIn2<double>(kAtanQuarter64Low, index, 16)));
    }
    const Vec<T> z = mul(q, q);
    Vec<T> p;
    if constexpr (kSingle) {
      p = fma(fma(splat(f32(0xBE0FA8DE)), z, splat(f32(0x3E4CC8E2))), z, splat(f32(0xBEAAAAAA)));
    } else {
      const Vec<T> z2 = mul(z, z);
      const Vec<T> a13 = fma(splat(f64(0x3FB2E9B9F5C4FE97)), z, splat(f64(0xBFB74257C46790CC)));
      const Vec<T> b = fma(splat(f64(0x3FBC71BFEFF916A0)), z, splat(f64(0xBFC249248EEF04DA)));
      const Vec<T> c = fma(z, splat(f64(0x3FC999999998741E)), splat(f64(0xBFD555555555554D)));
      p = fma(fma(z2, a13, b), z2, c);
    }
    const Vec<T> q3 = mul(z, q);
    const Vec<T> s = add(high, q);
    const Vec<T> error = sub(q, sub(s, high));
    Vec<T> rest = add(add(qLow, low), error);
    rest = fma(q3, p, rest);
    return withSignOf(add(rest, s), x, a);
  }
};
using ArctanHigh32 = ArctanHigh<float>;
using ArctanHigh64 = ArctanHigh<double>;

// ---- fast accuracy: one odd polynomial on [-1, 1], -1/x above ----
//
// Infinite lanes go to the scalar routine, which gives pi/2 with the sign of x.

// base + atan t for |t| <= 1 at fast accuracy: t (even(t^4) + t^2 odd(t^4)), both halves of
// degree 4 in t^4.
inline Vec<double> fastArctanSeries(Vec<double> t, Vec<double> base) {
  const Vec<double> z = mul(t, t), w = mul(z, z);
  const Vec<double> odd =
      horner(w, std::array<double, 5>{f64(0xBFD55553391CE4C9), f64(0xBFC2414862594647),
                                      f64(0xBFB56FCD7489159A), f64(0xBF9F791909CB44C4),
                                      f64(0xBF5C95B5AB286A02)});
  const Vec<double> even =
      horner(w, std::array<double, 5>{f64(0x3FEFFFFFFEB5A845), f64(0x3FC999069C08617C),
                                      f64(0x3FBC0236E7018BA7), f64(0x3FAD6EE2DACE07AF),
                                      f64(0x3F85E36A8CED7474)});
  return fma(fma(z, odd, even), t, base);
}

template <class T>
struct ArctanFast {
  using Element = T;
  static constexpr int kBlock = 16;
  static constexpr bool kSingle = sizeof(T) == 4;

  static Mask<T> special(Vec<T> x) {
    return simd::equal(simd::abs(x), splat(std::numeric_limits<T>::infinity()));
  }

  static Vec<T> compute(Vec<T> x) {
    const Vec<T> a = simd::abs(x);
    // NaN lanes are inner: t = x passes the NaN on unnegated, as the input made quiet.
    const Mask<T> inner = simd::compare<simd::Compare::notGreaterUQ>(a, splat(T(1)));
    const Vec<T> y = simd::reciprocalEstimate(x);
    Vec<T> reciprocal;
    if constexpr (kSingle) {
      reciprocal = mul(fnma(x, y, splat(2.0f)), y);
    } else {
      // No NaN reaches a result through here (NaN lanes are inner), and the negated copy of x
      // is a register that the fused step may overwrite, where fnma would cost a copy.
      const Vec<T> e = fma(y, -x, splat(1.0));
      reciprocal = fma(fma(e, e, e), y, y);
    }
    const Vec<T> t = simd::select(inner, x, -reciprocal);
    const Vec<T> halfPi = kSingle ? splat(T(f32(0x3FC90FDB))) : splat(T(f64(0x3FF921FB54442D18)));
    const Vec<T> base = simd::select(inner, simd::zero<T>(), halfPi) | (x & splat(-T(0)));
    if constexpr (kSingle) {
      const Vec<T> z = mul(t, t), w = mul(z, z);
      const Vec<T> q = fma(z, fma(w, splat(f32(0xBD324820)), splat(f32(0xBEA6A8A3))),
                           fma(w, splat(f32(0x3E1E481B)), splat(f32(0x3F7FF145))));
      return fma(q, t, base);
    } else {
      return fastArctanSeries(t, base);
    }
  }

  // pi/2 with the sign of the infinite x.
  static int lane(const T* px, T* result) {
    const T halfPi = kSingle ? T(f32(0x3FC90FDB)) : T(f64(0x3FF921FB54442D18));
    *result = std::copysign(halfPi, *px);
    return vyxStsOk;
  }
};
using ArctanFast32 = ArctanFast<float>;
using ArctanFast64 = ArctanFast<double>;

}  // namespace vyx::elem
