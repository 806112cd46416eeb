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

#include <cstdint>

#include "elem/tables.h"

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

}  // namespace vyx::elem
