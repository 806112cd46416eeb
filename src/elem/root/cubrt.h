// The real cube root over vectors of float, every input on the vector path, zeros, denormals,
// infinities and NaN included.
//
// |x| = 2^(3q + r) m with m in [1, 2), r in 0..2: the exponent is divided by 3 in floating point
// (shifted into the low bits of a significand, so the remainder's bits index a table). With yr
// the 14-bit reciprocal of m rounded to a multiple of 1/32 and t = m yr - 1 (exact, |t| <= 1/32),
// cbrt|x| = 2^q 2^(r/3) cbrt(1/yr) cbrt(1 + t), cbrt(1 + t) = 1 + t p(t) with p quadratic.
//
// Worst error measured over every binade: 1.9 ulp. Cube root of 27 is 2.99999976.
#pragma once

#include <cstdint>

#include "elem/tables.h"

namespace vyx::elem {

struct CubrtMid32 {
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

  static Vec<float> compute(Vec<float> x) {
    const Vec<float> m = simd::mantissaOf<0>(x);  // [1, 2), the sign of x
    const Vec<float> shifted = add(simd::exponentOf(x), splat(f32(0x4B400000)));
    // floor(E / 3): E/3 + 1/8 from the fused step, then down. q = -Inf for zeros.
    const Vec<float> q =
        simd::roundScale<0x09>(fma(splat(f32(0x3EAAAAAB)), shifted, splat(f32(0xCA800000))));
    const Vec<std::uint32_t> r = bitsOf(fma(q, splat(-3.0f), shifted));
    const Vec<float> yr = simd::roundScale<0x58>(simd::reciprocalEstimate(m));
    const Vec<std::uint32_t> k = simd::shiftRight(bitsOf(yr), 19);
    const Vec<float> t = fma(yr, m, splat(-1.0f));
    const Vec<float> p =
        fma(t, fma(splat(f32(0x3D7D057C)), t, splat(f32(0xBDE3A363))), splat(f32(0x3EAAAAAA)));
    const Vec<float> power = lookupIn<float>(kPowerHigh, r);
    const Vec<float> g = add(fma(p, mul(power, t), lookupIn<float>(kPowerLow, r)), power);
    const Vec<float> root = lookupIn2<float>(kReciprocalRoot, k);
    const Vec<float> magnitude = mul(g, simd::scaleRounded<simd::Rounding::nearest>(root, q));
    return magnitude | (x & splat(f32(0x80000000)));
  }
};

}  // namespace vyx::elem
