// 1/x, 1/sqrt(x) and x^1.5 of doubles, from the processor's 14-bit reciprocal and reciprocal
// square root estimates refined by fused steps, without a division or a square root on the
// vector path. The power kernels reach them for the exponents -1, -0.5 and 1.5.
#pragma once

#include <bit>
#include <cstdint>
#include <limits>

#include "elem/kernel_frame.h"
#include "elem/root/sqrt.h"
#include "elem/vector_math.h"
#include "vyxs/types.h"

namespace vyx::elem {

// 1/x from r0 = the estimate, e0 = 1 - r0 x: the fast accuracy one Newton step (relative error
// below about 2^-28); the middle one r0 (1 + e0)(1 + e0^2) (below 1.125 ulp); the high one two
// Newton steps (below 0.625 ulp: the correctly rounded value or its neighbour toward zero).
// Lanes whose estimate is a zero or an infinity (zeros, infinities, subnormals up to 2^-1024)
// take one division; a zero gives vyxStsWarnSingularity.
template <RootAccuracy kAccuracy>
struct Inverse64 : KernelShape<double, kAccuracy == RootAccuracy::mid    ? 8
                                       : kAccuracy == RootAccuracy::high ? 32
                                                                         : 16> {
  Mask<double> step(const Vec<double>* in, Vec<double>* out) const {
    const Vec<double> x = in[0];
    const Vec<double> one = splat(1.0);
    const Vec<double> r0 = simd::reciprocalEstimate(x);
    const Vec<double> e0 = fnma(r0, x, one);
    const Vec<double> r1 = fma(e0, r0, r0);
    Vec<double> y;
    if constexpr (kAccuracy == RootAccuracy::fast)
      y = r1;
    else if constexpr (kAccuracy == RootAccuracy::mid)
      y = fma(mul(e0, e0), r1, r1);
    else
      y = fma(fnma(r1, x, one), r1, r1);
    // A NaN comes out of the steps as the input made quiet, sign and payload kept.
    const Mask<double> special = simd::classify<0x1E>(r0);
    out[0] = simd::select(special, r0, y);
    return special;
  }
  int finish(const double* in, double* out) const {
    const double x = in[0];
    out[0] = 1.0 / x;
    return x == 0.0 ? vyxStsWarnSingularity : vyxStsOk;
  }
};

// 1/sqrt(x) of one zero, infinity or negative value.
inline int inverseSqrtLane(const double* px, double* result) {
  const double x = *px;
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  if (bits == 0x7FF0000000000000) {
    *result = 0.0 / x;
    return vyxStsOk;
  }
  if (bits == 0xFFF0000000000000) {
    *result = x / x;  // the default NaN
    return vyxStsWarnDomain;
  }
  if (x == 0.0) {
    *result = 1.0 / x;
    return vyxStsWarnSingularity;
  }
  *result = std::bit_cast<double>(std::uint64_t{0x7FF8000000000000});
  return vyxStsWarnDomain;
}

// 1/sqrt(x) = y0 / sqrt(1 - e), e = 1 - x y0^2, y0 the estimate: the middle and high accuracies
// take the series y0 (1 + e/2 + c2 e^2 + c3 e^3), c2 and c3 a little above 3/8 and 5/16, the
// high one with e free of the rounding of x y0 (within 1 and 0.65 ulp); the fast one a Newton
// step (relative error below 1.5 2^-28). Exact for powers of four.
template <RootAccuracy kAccuracy>
struct InverseSqrt64 {
  using Element = double;
  static constexpr int kBlock = kAccuracy == RootAccuracy::mid ? 16 : 32;

  // Zeros, infinities and negative values.
  static Mask<double> special(Vec<double> x) { return simd::classify<0x5E>(x); }

  static Vec<double> compute(Vec<double> x) {
    const Vec<double> y0 = simd::reciprocalSqrtEstimate(x);
    const Vec<double> t = mul(x, y0);
    const Vec<double> half = splat(0.5);
    if constexpr (kAccuracy == RootAccuracy::fast) return fma(fnma(t, mul(half, y0), half), y0, y0);
    const Vec<double> one = splat(1.0);
    Vec<double> e;
    if constexpr (kAccuracy == RootAccuracy::mid)
      e = fnma(y0, t, one);
    else
      e = fnma(y0, fms(x, y0, t), fnma(t, y0, one));
    Vec<double> p = fma(e, splat(f64(0x3FD4000005E80001)), splat(f64(0x3FD8000004600001)));
    const Vec<double> w = mul(y0, e);
    p = fma(p, e, half);
    return fma(p, w, y0);
  }

  static int lane(const double* x, double* result) { return inverseSqrtLane(x, result); }
};

// x^1.5 of one value outside [2^-646, 0x6A800000FFFFFFFF], or a NaN, by table: x = 2^(2k + p) m,
// c the midpoint of m's thirty-second of [1, 2), (2^p m)^1.5 = (2^p c)^1.5 (1 + t)^1.5 with
// t = (m - c)/c; unfused.
int pow3o2Lane(const double* px, double* result);

// x^1.5 = x sqrt(x), the root from the estimate by coupled steps for sqrt(x) and 1/(2 sqrt(x)):
// the fast accuracy one (relative error below about 1.5 2^-28), the middle one two (within 2
// ulp), the high one two and the residual x - s^2 (within 1 ulp, exact for x = k^2 with k^3 a
// double). Lanes outside [2^-646, 0x6A800000FFFFFFFF], and NaN, go to the scalar routine.
template <RootAccuracy kAccuracy>
struct Pow3o264 {
  using Element = double;
  static constexpr int kBlock = kAccuracy == RootAccuracy::fast ? 32 : 16;

  static Mask<double> special(Vec<double> x) {
    const Vec<std::int64_t> bits = simd::bitCast<std::int64_t>(x);
    return simd::maskOf<double>((simd::compare<simd::CompareInt::less>(
                                     bits, simd::broadcast<std::int64_t>(0x1790000000000000)) |
                                 simd::compare<simd::CompareInt::greaterEqual>(
                                     bits, simd::broadcast<std::int64_t>(0x6A80000100000000)))
                                    .bits);
  }

  static Vec<double> compute(Vec<double> x) {
    const Vec<double> y = simd::reciprocalSqrtEstimate(x);
    const Vec<double> half = splat(0.5);
    const Vec<double> h0 = mul(half, y), s0 = mul(x, y);
    const Vec<double> e0 = fma(-h0, s0, half);
    const Vec<double> s1 = fma(e0, s0, s0);
    if constexpr (kAccuracy == RootAccuracy::fast) return mul(s1, x);
    const Vec<double> h1 = fma(e0, h0, h0);
    const Vec<double> e1 = fma(-h1, s1, half);
    const Vec<double> s2 = fma(e1, s1, s1);
    if constexpr (kAccuracy == RootAccuracy::mid) return mul(s2, x);
    const Vec<double> h2 = fma(e1, h1, h1);
    const Vec<double> d = fma(-s2, s2, x);
    const Vec<double> z = mul(d, mul(h2, x));
    return fma(x, s2, z);
  }

  static int lane(const double* x, double* result) { return pow3o2Lane(x, result); }
};

using InverseMid64 = Inverse64<RootAccuracy::mid>;
using InverseHigh64 = Inverse64<RootAccuracy::high>;
using InverseFast64 = Inverse64<RootAccuracy::fast>;
using InverseSqrtMid64 = InverseSqrt64<RootAccuracy::mid>;
using InverseSqrtHigh64 = InverseSqrt64<RootAccuracy::high>;
using InverseSqrtFast64 = InverseSqrt64<RootAccuracy::fast>;
using Pow3o2Mid64 = Pow3o264<RootAccuracy::mid>;
using Pow3o2High64 = Pow3o264<RootAccuracy::high>;
using Pow3o2Fast64 = Pow3o264<RootAccuracy::fast>;

}  // namespace vyx::elem
