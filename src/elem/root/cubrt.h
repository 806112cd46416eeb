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

#include "elem/explog_tables.h"
#include "elem/tables.h"

namespace vyx::elem {

enum class CubrtAccuracy { mid, high, fast };

// The middle accuracy multiplies 2^(r/3) (two parts) by 1 + t p(t), then by cbrt(1/yr) 2^q; the
// high one forms 2^(r/3) cbrt(1/yr) to about twice single precision first and scales last; the
// fast one takes cbrt(1 + t) as 1 + 0.333393872 t.
template <CubrtAccuracy kAccuracy>
struct Cubrt32 {
  using Element = float;
  static constexpr int kBlock = 32;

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
    const Vec<float> power = lookupIn<float>(kCubrtPower, r);
    const Vec<float> root = lookupIn2<float>(kCubrtReciprocalRoot, k);
    Vec<float> magnitude;
    if constexpr (kAccuracy == CubrtAccuracy::fast) {
      const Vec<float> g = fma(splat(f32(0x3EAAB29A)), mul(power, t), power);
      magnitude = mul(g, simd::scaleRounded<simd::Rounding::nearest>(root, q));
    } else {
      const Vec<float> p =
          fma(t, fma(splat(f32(0x3D7D057C)), t, splat(f32(0xBDE3A363))), splat(f32(0x3EAAAAAA)));
      const Vec<float> powerLow = lookupIn<float>(kCubrtPowerLow, r);
      if constexpr (kAccuracy == CubrtAccuracy::mid) {
        const Vec<float> g = add(fma(p, mul(power, t), powerLow), power);
        magnitude = mul(g, simd::scaleRounded<simd::Rounding::nearest>(root, q));
      } else {
        const Vec<float> h = mul(power, root);
        const Vec<float> hLow =
            fma(powerLow, root,
                fma(power, lookupIn2<float>(kCubrtReciprocalRootLow, k), fma(root, power, -h)));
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

}  // namespace vyx::elem
