// Real cube roots over vectors, every input on the vector path, zeros, denormals, infinities and
// NaN included: of floats in three accuracies, and of doubles with the powers 2/3 and -1/3 in
// the fast accuracy.
//
// |x| = 2^e m with m in [1, 2). With yr the 14-bit reciprocal of m rounded to a multiple of 1/32
// (floats) or 1/16 (doubles) and t = m yr - 1 (exact), |x|^p = 2^(pe) yr^-p (1 + t)^p, the
// polynomial in t as short as the accuracy allows. 2^(pe) = 2^q 2^(r/3) (2^(-r/3) for p = -1/3)
// with the numerator of pe divided by 3 in floating point, shifted into the low bits of a
// significand so that the remainder r's bits index a table.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "elem/kernel_frame.h"
#include "elem/tables.h"
#include "vyxs/types.h"

namespace vyx::elem {

// floor(E / 3) and E - 3 floor(E / 3) for an integral E (|E| < 2^(p - 2), p the significand's
// bits), in floating point: E' = E + 1.5 2^(p-1) puts E in the low bits, E' K - 2^(p-2) with
// K = 1/3 rounded up is E/3 plus a quarter (doubles) or an eighth (floats), give or take far
// less than 1/12, so that its floor is floor(E/3); R = E' - 3q = 1.5 2^(p-1) + r exactly, r in
// R's low bits. kNegated gives -floor(E/3), as the ceiling of 2^(p-2) - E' K, and the same R.
// E = -Inf (a zero) or +Inf gives an infinite quotient and the default NaN as R.
template <class T>
struct ExponentThirds {
  Vec<T> quotient;
  Vec<Bits<T>> remainder;
};
template <bool kNegated, class T>
inline ExponentThirds<T> divideByThree(Vec<T> numerator) {
  T shift, third, shiftThird;
  if constexpr (sizeof(T) == 4) {
    shift = f32(0x4B400000), third = f32(0x3EAAAAAB), shiftThird = f32(0x4A800000);
  } else {
    shift = f64(0x4338000000000000), third = f64(0x3FD5555555555556);
    shiftThird = f64(0x4320000000000000);
  }
  const Vec<T> shifted = add(numerator, splat(shift));
  if constexpr (kNegated) {
    const Vec<T> q = simd::roundScale<0x0A>(fma(splat(-third), shifted, splat(shiftThird)));
    return {q, bitsOf(fma(q, splat(T(3)), shifted))};
  } else {
    const Vec<T> q = simd::roundScale<0x09>(fma(splat(third), shifted, splat(-shiftThird)));
    return {q, bitsOf(fma(q, splat(T(-3)), shifted))};
  }
}

enum class CubrtAccuracy { mid, high, fast };

// Floats: yr to a multiple of 1/32, |t| <= 1/32, cbrt(1 + t) = 1 + t p(t) with p quadratic.
// Worst error measured over every binade: 1.9 ulp. Cube root of 27 is 2.99999976.
//
// The middle accuracy multiplies 2^(r/3) (two parts) by 1 + t p(t), then by cbrt(1/yr) 2^q; the
// high one forms 2^(r/3) cbrt(1/yr) to about twice single precision first and scales last; the
// fast one takes cbrt(1 + t) as 1 + 0.333393872 t.
template <CubrtAccuracy kAccuracy>
struct Cubrt32 {
  using Element = float;
  static constexpr int kBlock = 32;

  // 2^(r/3) in two parts, r = 0..2.
  static constexpr std::array<std::uint32_t, 16> kPowerHigh = {0x3F800000, 0x3FA14518, 0x3FCB2FF5};
  static constexpr std::array<std::uint32_t, 16> kPowerLow = {0x00000000, 0xB2CE51AF, 0x32A7ADC8};
  // cbrt(32 / (16 + k)), k = 0..15, and 1 for k = 16 (yr = 1).
  static constexpr std::array<std::uint32_t, 32> kReciprocalRoot = {
      0x3FA14518, 0x3F9E0B2B, 0x3F9B0F9B, 0x3F984A9A, 0x3F95B5AF, 0x3F934B6C,
      0x3F910737, 0x3F8EE526, 0x3F8CE1DA, 0x3F8AFA6A, 0x3F892C4E, 0x3F87754E,
      0x3F85D377, 0x3F844510, 0x3F82C892, 0x3F815C9F, 0x3F800000};
  // cbrt(32 / (16 + k)) - kReciprocalRoot[k], to nearest.
  static constexpr std::array<std::uint32_t, 32> kReciprocalRootLow = {
      0xB2CE51AF, 0x32A01A41, 0xB257BA40, 0x3329AD7D, 0x335F6B55, 0xB2ED5DC4,
      0xB2262BA0, 0xB35C85B1, 0xB2E2D14B, 0x3288C4E5, 0x3207EE10, 0x325F925F,
      0x32BF355B, 0x330C3FE3, 0xB23159EE, 0x32D6123E};

  static Vec<float> compute(Vec<float> x) {
    const Vec<float> m = simd::mantissaOf<0>(x);  // [1, 2), the sign of x
    const auto [q, r] = divideByThree<false>(simd::exponentOf(x));
    const Vec<float> yr = simd::roundScale<0x58>(simd::reciprocalEstimate(m));
    const Vec<std::uint32_t> k = simd::shiftRight(bitsOf(yr), 19);
    const Vec<float> t = fma(yr, m, splat(-1.0f));
    const Vec<float> power = lookupIn<float>(kPowerHigh, r);
    const Vec<float> root = lookupIn2<float>(kReciprocalRoot, k);
    Vec<float> magnitude;
    if constexpr (kAccuracy == CubrtAccuracy::fast) {
      const Vec<float> g = fma(splat(f32(0x3EAAB29A)), mul(power, t), power);
      magnitude = mul(g, simd::scaleRounded<simd::Rounding::nearest>(root, q));
    } else {
      const Vec<float> p =
          fma(t, fma(splat(f32(0x3D7D057C)), t, splat(f32(0xBDE3A363))), splat(f32(0x3EAAAAAA)));
      const Vec<float> powerLow = lookupIn<float>(kPowerLow, r);
      if constexpr (kAccuracy == CubrtAccuracy::mid) {
        const Vec<float> g = add(fma(p, mul(power, t), powerLow), power);
        magnitude = mul(g, simd::scaleRounded<simd::Rounding::nearest>(root, q));
      } else {
        const Vec<float> h = mul(power, root);
        const Vec<float> hLow =
            fma(powerLow, root,
                fma(power, lookupIn2<float>(kReciprocalRootLow, k), fma(root, power, -h)));
        const Vec<float> g = add(fma(p, mul(h, t), hLow), h);
        magnitude = simd::scaleRounded<simd::Rounding::nearest>(g, q);
      }
    }
    return magnitude | (x & splat(f32(0x80000000)));
  }
};
using CubrtMid32 = Cubrt32<CubrtAccuracy::mid>;
using CubrtHigh32 = Cubrt32<CubrtAccuracy::high>;
using CubrtFast32 = Cubrt32<CubrtAccuracy::fast>;

// x^(1/3), x^(2/3) and x^(-1/3) of doubles, the fast accuracy. yr is a multiple of 1/16, so
// |t| < 0.059; (1 + t)^p = 1 + t P(t), P of degree 3 (degree 4 for the inverse) near the
// binomial series. The numerator is e (2e for 2/3), the quotient negated for the inverse; the
// cube root and the inverse take x's sign back, 2/3 is never negative. Finite nonzero results
// lie within [2^-716, 2^683]: none overflows or underflows. Relative error below 2.0e-9
// (cube root), 1.3e-9 (2/3) and 4.5e-10 (inverse).
enum class CubeRootPower { cubeRoot, twoThirds, inverse };

// x^(-1/3) of a zero, an infinity or a NaN: +-Inf with vyxStsWarnSingularity, +-0, the NaN.
inline int ownsElemInvCubrtSpecial_64f(const double* px, double* result) {
  const double x = *px;
  if ((std::bit_cast<std::uint64_t>(x) & 0x7FF0000000000000) == 0x7FF0000000000000) {
    *result = std::isinf(x) ? 0.0 / x : x / x;
    return vyxStsOk;
  }
  *result = 1.0 / x;
  return vyxStsWarnSingularity;
}

template <CubeRootPower kPower>
struct CubeRootPower64 : KernelShape<double, 32> {
  static constexpr bool kInverse = kPower == CubeRootPower::inverse;

  // 2^(k/3), k = 0..2 (2^(-k/3) for the inverse).
  static constexpr std::array<std::uint64_t, 8> kRemainderPower =
      kInverse
          ? std::array<std::uint64_t, 8>{0x3FF0000000000000, 0x3FE965FEA53D6E3D, 0x3FE428A2F98D728B}
          : std::array<std::uint64_t, 8>{0x3FF0000000000000, 0x3FF428A2F98D728B,
                                         0x3FF965FEA53D6E3D};
  // yr^-p for yr = 1/2 + i/16, i = 0..7, to nearest, and 1 for yr = 1.
  static constexpr std::array<std::uint64_t, 16> kStep =
      kPower == CubeRootPower::cubeRoot
          ? std::array<std::uint64_t, 16>{0x3FF428A2F98D728B, 0x3FF361F35CA116FF,
                                          0x3FF2B6B5EDF6B54A, 0x3FF220E6DD675180,
                                          0x3FF19C3B38E975A8, 0x3FF12589C21FB842,
                                          0x3FF0BA6EE5F9AAD4, 0x3FF059123D3A9848,
                                          0x3FF0000000000000}
      : kPower == CubeRootPower::twoThirds
          ? std::array<std::uint64_t, 16>{0x3FF965FEA53D6E3D, 0x3FF77AF9A137478B,
                                          0x3FF5E33FCA656A43, 0x3FF48A4B1AA13DF9,
                                          0x3FF361F35CA116FF, 0x3FF2601CCE474FD2,
                                          0x3FF17D5A2156E97F, 0x3FF0B4145573271C,
                                          0x3FF0000000000000}
          : std::array<std::uint64_t, 16>{
                0x3FE965FEA53D6E3D, 0x3FEA6A58D55E307C, 0x3FEB5C0FBCFEC4D4,
                0x3FEC3E27449DB536, 0x3FED12ED0AF1A27F, 0x3FEDDC2ECF33E1B5,
                0x3FEE9B5DBA58189E, 0x3FEF51A62037E955, 0x3FF0000000000000};
  // P(t) = c1 + c2 t + c3 t^2 + c4 t^3 (+ c5 t^4).
  static constexpr std::array<std::uint64_t, 5> kPolynomial =
      kPower == CubeRootPower::cubeRoot
          ? std::array<std::uint64_t, 5>{0x3FD55554B9AD3FAD, 0xBFBC71C22FD7918A, 0x3FAFAE4431211E62,
                                         0xBFA5270E22838B58}
      : kPower == CubeRootPower::twoThirds
          ? std::array<std::uint64_t, 5>{0x3FE55555240E2736, 0xBFBC71C290BAB632, 0x3FA95501D69A974A,
                                         0xBF9D9F0034CCC20F}
          : std::array<std::uint64_t, 5>{0xBFD55555562C7918, 0x3FCC71BF14DA34A3, 0xBFC61F8E7DB62D5E,
                                         0x3FC2850E4D89FDF4, 0xBFC011D13CBC14C3};

  Mask<double> step(const Vec<double>* in, Vec<double>* out) const {
    const Vec<double> x = in[0];
    const auto c = [](int k) { return splat(f64(kPolynomial[static_cast<std::size_t>(k)])); };
    const Vec<double> m = simd::mantissaOf<0>(x);  // [1, 2), the sign of x
    const Vec<double> e = simd::exponentOf(x);
    const Vec<double> yr = simd::roundScale<0x48>(simd::reciprocalEstimate(m));
    const Vec<double> t = fma(m, yr, splat(-1.0));
    const auto [q, r] = divideByThree<kInverse>(kPower == CubeRootPower::twoThirds ? add(e, e) : e);
    const Vec<double> a = lookupIn<double>(kRemainderPower, r);
    const Vec<double> t2 = mul(t, t);
    Vec<double> high = fma(c(3), t, c(2));
    if constexpr (kInverse) high = fma(fma(c(4), t, c(3)), t, c(2));
    const Vec<double> p = fma(high, t2, fma(c(1), t, c(0)));
    const Vec<double> y = fma(p, mul(a, t), a);
    // yr = 1/2 + i/16 has i in bits 49 to 51, yr = 1 the 8 of its exponent's lowest bit.
    const Vec<double> f = lookupIn2<double>(kStep, simd::shiftRight(bitsOf(yr), 49));
    const Vec<double> magnitude = mul(y, simd::scaleRounded<simd::Rounding::nearest>(f, q));
    if constexpr (kPower == CubeRootPower::twoThirds) {
      out[0] = magnitude;
      return simd::maskOf<double>(0);
    } else {
      out[0] = magnitude | (x & splat(f64(0x8000000000000000)));
      if constexpr (kInverse)
        return simd::isNaN(fromBits<double>(r));
      else
        return simd::maskOf<double>(0);
    }
  }
  int finish(const double* in, double* out) const {
    if constexpr (kInverse) return ownsElemInvCubrtSpecial_64f(in, out);
    return vyxStsOk;
  }
};
using CubrtFast64 = CubeRootPower64<CubeRootPower::cubeRoot>;
using Pow2o3Fast64 = CubeRootPower64<CubeRootPower::twoThirds>;
using InvCubrtFast64 = CubeRootPower64<CubeRootPower::inverse>;

}  // namespace vyx::elem
