// atan x over vectors of float and double, without division and without a special lane.
//
// |x| is rounded to the nearest quarter c = n/4 (ties to even); atan|x| = atan c + atan t with
// t = (|x| - c) / (1 + c |x|), |t| <= 1/8, atan c from a table of 32 entries held in registers.
// From 7.75 (float) or 7.875 (double) on, atan|x| = pi/2 + atan(-1/|x|), the divisor capped so
// that its reciprocal stays normal. The quotient comes from the 14-bit reciprocal estimate of
// the divisor's significand, refined, with the exponents applied by exact scaling; the sign of
// x is put back last, so atan is exactly odd.
//
// Worst error measured over every binade: 1.3 ulp (float), 1.2 ulp (double).
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "elem/tables.h"
#include "vyxs/types.h"

namespace vyx::elem {

// atan(n/4), n = 0 .. 31, nearest float and nearest double.
inline constexpr std::array<std::uint32_t, 32> kAtanQuarter32 = {
    0x00000000, 0x3E7ADBB0, 0x3EED6338, 0x3F24BC7D, 0x3F490FDB, 0x3F6563E3, 0x3F7B985F, 0x3F869C79,
    0x3F8DB70D, 0x3F93877B, 0x3F985B6C, 0x3F9C6B53, 0x3F9FE0BB, 0x3FA2DAA4, 0x3FA57088, 0x3FA7B46F,
    0x3FA9B465, 0x3FAB7B7A, 0x3FAD1283, 0x3FAE809E, 0x3FAFCB99, 0x3FB0F836, 0x3FB20A6A, 0x3FB30581,
    0x3FB3EC43, 0x3FB4C10A, 0x3FB585D7, 0x3FB63C64, 0x3FB6E62C, 0x3FB78478, 0x3FB81868, 0x3FB8A2F5};
inline constexpr std::array<std::uint64_t, 32> kAtanQuarter64 = {
    0x0000000000000000, 0x3FCF5B75F92C80DD, 0x3FDDAC670561BB4F, 0x3FE4978FA3269EE1,
    0x3FE921FB54442D18, 0x3FECAC7C57846F9E, 0x3FEF730BD281F69B, 0x3FF0D38F2C5BA09F,
    0x3FF1B6E192EBBE44, 0x3FF270EF55A53A25, 0x3FF30B6D796A4DA8, 0x3FF38D6A6CE13353,
    0x3FF3FC176B7A8560, 0x3FF45B54837351A0, 0x3FF4AE10FC6589A5, 0x3FF4F68DEA672617,
    0x3FF5368C951E9CFD, 0x3FF56F6F33A3E6A7, 0x3FF5A25052114E60, 0x3FF5D013C41ADABD,
    0x3FF5F97315254857, 0x3FF61F06C6A92B89, 0x3FF6414D44094C7C, 0x3FF660B02C736A06,
    0x3FF67D8863BC99BD, 0x3FF698213A9D5053, 0x3FF6B0BAE830C070, 0x3FF6C78C7EDEB195,
    0x3FF6DCC57BB565FD, 0x3FF6F08F07435FEC, 0x3FF7030CF9403197, 0x3FF7145EAC2088A4};

// atan(n/4) - kAtanQuarter32[n] and - kAtanQuarter64[n], to nearest; in the float table the
// entries 27 and 29 stand one unit in the last place above that rule, as used.
inline constexpr std::array<std::uint32_t, 32> kAtanQuarter32Low = {
    0x00000000, 0xB15A6FE4, 0x31AC376A, 0x31C9A7B8, 0xB2BBBD2E, 0xB287B906, 0xB2D7E096, 0x3345BA0A,
    0xB351441C, 0xB325AC5E, 0xB2D2B64B, 0x334E1335, 0x3337A856, 0x325CD468, 0xB2669D97, 0x33267261,
    0xB32E1630, 0xB345C196, 0xB35EEB1A, 0x32835B58, 0xB32DAB7B, 0x32D52571, 0x3281298F, 0x334736A0,
    0x326F266F, 0xB2AC55F6, 0x33030C07, 0xB190A736, 0xB2895340, 0x32E86BFE, 0xB2D7F9CD, 0x3342088A};
inline constexpr std::array<std::uint64_t, 32> kAtanQuarter64Low = {
    0x0000000000000000, 0x3C68AB6E3CF7AFBD, 0x3C7A2B7F222F65E2, 0x3C72419A87F2A458,
    0x3C81A62633145C07, 0x3C80DAE13AD18A6B, 0x3C7007887AF0CBBD, 0xBC9BD0DC231BFD70,
    0x3C9B1B466A88828E, 0xBC9A66B1AF5F84FB, 0x3C96254CB03BB199, 0xBC812C77E8A80F5C,
    0xBC4441A3BD3F1083, 0x3C79E4A72EEDACC4, 0xBC93B03E8A27F555, 0x3C9934F9F2B0020E,
    0xBC996F47948A99F1, 0xBC7DF6EDD6F1EC3B, 0x3C78C2D0C89DE218, 0x3C9F82BBA194DD5D,
    0xBC831151A43B51CA, 0xBC8487D50BCEB1A5, 0xBC9C5F60A65C7397, 0xBC7ACB6AFB332A0F,
    0xBC99B7BD2E1E8C9C, 0xBC9B9839085189E3, 0xBC97D1AB82FFB70B, 0x3C99239AD620FFE2,
    0xBC929C86447928E7, 0xBC8957A7170DF016, 0xBC7CBE1896221608, 0xBC9FDA5797B32A0B};

// The quarter-grid reduction: numerator, divisor and the table's lane for atan of the point.
template <std::floating_point T>
struct QuarterGrid {
  Vec<T> numerator, divisor;
  Mask<T> outer;
};

// kLimit: the switch to the reciprocal identity; kCap: the divisor's cap.
template <std::floating_point T>
inline QuarterGrid<T> quarterGrid(Vec<T> a, T limit, Bits<T> cap) {
  // a - (a rounded to a multiple of 1/4, ties to even), exactly.
  const Vec<T> remainder = simd::reduce<0x28>(a);
  const Vec<T> point = sub(a, remainder);
  const Mask<T> outer = simd::lessEqual(splat(limit), a);  // NaN lanes stay inner
  return {
      simd::select(outer, splat(T(-1)), remainder),
      simd::select(outer, simd::min(splat(std::bit_cast<T>(cap)), a), fma(point, a, splat(T(1)))),
      outer};
}

// q = r / d from the reciprocal estimate of d's significand: mantissas divided, then scaled by
// the exponent difference (a zero r gives a zero of its sign).
template <std::floating_point T>
struct SplitQuotient {
  Vec<T> md, mr, y, scale;
};
template <std::floating_point T>
inline SplitQuotient<T> splitQuotient(Vec<T> r, Vec<T> d) {
  const Vec<T> md = simd::mantissaOf<0>(d), mr = simd::mantissaOf<0>(r);
  return {md, mr, simd::reciprocalEstimate(md), sub(simd::exponentOf(r), simd::exponentOf(d))};
}

// The sign of x on a magnitude result: result XOR (x XOR |x|).
template <std::floating_point T>
inline Vec<T> withSignOf(Vec<T> magnitude, Vec<T> x, Vec<T> a) {
  return magnitude ^ (x ^ a);
}

struct ArctanMid32 {
  using Element = float;
  static constexpr int kBlock = 32;

  static Vec<float> compute(Vec<float> x) {
    const Vec<float> a = simd::abs(x);
    // The five low bits of a + 2^21 are 4 times a rounded to a quarter.
    const Vec<float> sum = add(a, splat(f32(0x4A000000)));
    const QuarterGrid<float> grid = quarterGrid(a, 7.75f, 0x4F800000);
    // The quotient of the significands, scaled by the exponents' difference: the same bits as
    // dividing r and d themselves, since the estimate scales exactly by powers of two and no
    // step leaves the normal range (a tiny r has d = 1 and an exact quotient).
    const Vec<float> y = simd::reciprocalEstimate(grid.divisor);
    const Vec<float> q0 = mul(grid.numerator, y);
    // Negated second, so that a NaN passes on with the sign it had.
    const Vec<float> q = fma(fma(q0, -grid.divisor, grid.numerator), y, q0);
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
    const QuarterGrid<double> grid = quarterGrid(a, 7.875, 0x47F0000000000000);
    const SplitQuotient<double> s = splitQuotient(grid.numerator, grid.divisor);
    const Vec<double> one = splat(1.0);
    // Negations second, so that a NaN passes on with the sign it had.
    const Vec<double> e = fma(s.md, -s.y, one);
    const Vec<double> refined = fma(fma(e, e, e), s.y, s.y);
    const Vec<double> q0 = mul(s.mr, s.y);
    const Vec<double> q = fma(fma(s.md, -q0, s.mr), refined, q0);
    const Vec<double> t = simd::scaleRounded<simd::Rounding::nearest>(q, s.scale);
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
// branch. Worst error measured: 0.50 ulp (float), 0.55 ulp (double).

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
    const Vec<T> dLow = fma(a, point, -sub(d, one));  // the rounding error of d, inner lanes
    const Vec<T> y = simd::reciprocalEstimate(d);
    Vec<T> refined;
    if constexpr (kSingle) {
      refined = fma(fma(d, -y, one), y, y);
    } else {
      const Vec<T> e = fma(d, -y, one);
      const Vec<T> y1 = fma(e, y, y);
      refined = fma(mul(e, e), y1, y1);
    }
    const Vec<T> q = mul(refined, r);
    const Vec<T> e1 = fma(d, -refined, one);
    Vec<T> qLow = fma(q, e1, fma(refined, r, -q));
    qLow = simd::select(outer, qLow, fma(mul(dLow, refined), -q, qLow));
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
    const Mask<T> inner = simd::lessEqual(a, splat(T(1)));
    const Vec<T> y = simd::reciprocalEstimate(x);
    Vec<T> reciprocal;
    if constexpr (kSingle) {
      reciprocal = mul(fma(x, -y, splat(2.0f)), y);
    } else {
      const Vec<T> e = fma(y, -x, splat(1.0));
      reciprocal = fma(fma(e, e, e), y, y);
    }
    const Vec<T> t = simd::select(inner, x, -reciprocal);
    const Vec<T> halfPi = kSingle ? splat(T(f32(0x3FC90FDB))) : splat(T(f64(0x3FF921FB54442D18)));
    const Vec<T> base = simd::select(inner, simd::zero<T>(), halfPi) | (x & splat(-T(0)));
    const Vec<T> z = mul(t, t), w = mul(z, z);
    Vec<T> q;
    if constexpr (kSingle) {
      q = fma(z, fma(w, splat(f32(0xBD324820)), splat(f32(0xBEA6A8A3))),
              fma(w, splat(f32(0x3E1E481B)), splat(f32(0x3F7FF145))));
    } else {
      const auto chain = [&](std::initializer_list<std::uint64_t> c) {
        auto k = c.begin();
        Vec<T> p = splat(f64(*k++));
        for (; k != c.end(); ++k) p = fma(p, w, splat(f64(*k)));
        return p;
      };
      const Vec<T> odd = chain({0xBF5C95B5AB286A02, 0xBF9F791909CB44C4, 0xBFB56FCD7489159A,
                                0xBFC2414862594647, 0xBFD55553391CE4C9});
      const Vec<T> even = chain({0x3F85E36A8CED7474, 0x3FAD6EE2DACE07AF, 0x3FBC0236E7018BA7,
                                 0x3FC999069C08617C, 0x3FEFFFFFFEB5A845});
      q = fma(z, odd, even);
    }
    return fma(q, t, base);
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
