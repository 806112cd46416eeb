// The phase atan2(im, re) of complex 16-bit data, as single-precision angles or as integer
// angles times 2^-scaleFactor.
//
// The parts are exact as singles, and no angle divides: each quotient is a reciprocal estimate
// refined by Newton steps. The two-array single-precision form sums a polynomial of degree 17
// in the ratio of the smaller to the larger part, within 2 ulp of the rounded angle; the
// interleaved one and the scaled integer forms a rational arc tangent, within 5 ulp with
// correctly rounded reciprocals and 7 ulp as measured with the estimates. At scale factor 0 the
// integer angle is a first-order formula, within 0.07115 of the angle; from -29 down it comes
// from the double-precision arc tangent.
#include <algorithm>
#include <cmath>

#include "convert/complex_source.h"
#include "convert/float_to_integer.h"
#include "elem/dispatch.h"
#include "frame/checks.h"
#include "simd/fp_environment.h"
#include "simd/loop/complex.h"
#include "vyxs/convert.h"
#include "vyxs/frame.h"

namespace vyx::convert {
namespace {

using Singles = simd::Vec<float>;

inline Singles splat(float x) { return simd::broadcast(x); }

constexpr float kQuarterPi = 0x1.921fb6p-1f;
constexpr float kThreeQuarterPi = 0x1.2d97c8p+1f;
constexpr float kHalfPi = 0x1.921fb6p+0f;
constexpr float kPi = 0x1.921fb6p+1f;

// The 16-bit lanes of v as singles, exactly: the lower half's, then the upper half's.
inline std::array<Singles, 2> singlesOf(simd::Vec<Vyx16s> v) {
  const auto wide = simd::widenAll<std::int32_t>(std::array{v});
  return {simd::convertTo<float>(wide[0]), simd::convertTo<float>(wide[1])};
}

inline Singles signBitsOf(Singles x) { return x & splat(-0.0f); }

// atan2(im, re) from t = min(|re|, |im|) / max(|re|, |im|) and atan t = t C(t^2), C of degree 8
// (0.83 ulp from atan in exact arithmetic): atan(|im| / |re|), or pi/2 minus it where
// |re| < |im|, taken from pi where re < 0, signed like im. Each Horner step and the quotient's
// refinements are fused. (0, 0) gives +0.
constexpr auto polynomialAngle = [](Singles re, Singles im) {
  constexpr float kC[] = {0x1p+0f,        -0x1.5554a6p-2f, 0x1.9972e8p-3f,
                          -0x1.22e4p-3f,  0x1.b3da48p-4f,  -0x1.33603cp-4f,
                          0x1.5dba9cp-5f, -0x1.0744b8p-6f, 0x1.758a6ep-9f};
  const Singles ax = simd::abs(re), ay = simd::abs(im);
  const auto swap = simd::less(ax, ay);
  // At least 1, so that (0, 0) takes the quotient 0 and raises no flag.
  const Singles larger = simd::max(simd::max(ax, ay), splat(1.0f));
  const Singles smaller = simd::min(ax, ay);
  // The estimate refined once gives t within about 1 ulp, and the angle 3 ulp from the rounded
  // one; a second step on the exact residual rounds t nearly always correctly, and the angle
  // comes within 2 ulp.
  const Singles r = simd::reciprocalEstimate(larger);
  const Singles e = simd::negMulAdd(r, larger, splat(1.0f));
  const Singles t0 = r * smaller;
  const Singles t1 = simd::mulAdd(e, t0, t0);
  // Its sign cleared: under rounding down a zero smaller part refines to -0, which would make
  // (0, 0) and the positive real axis -0.
  const Singles t = simd::abs(simd::mulAdd(simd::negMulAdd(t1, larger, smaller), r, t1));
  const Singles u = t * t;
  Singles c = splat(kC[8]);
  for (int k = 7; k >= 0; --k) c = simd::mulAdd(c, u, splat(kC[k]));
  // (pi/2 if swapped, else 0) - (pi if re < 0, else 0), negated where swapped: exact values.
  const auto negativeRe = simd::less(re, simd::zero<float>());
  const Singles base = simd::select(swap, simd::select(negativeRe, splat(kHalfPi), splat(-kHalfPi)),
                                    simd::select(negativeRe, splat(-kPi), simd::zero<float>()));
  const Singles a = simd::mulAdd(t, c, base);
  // One sign inversion for each of: im < 0, swapped, re < 0.
  const auto flip = simd::less(im, simd::zero<float>()) ^ swap ^ negativeRe;
  return simd::select(flip, -a, a);
};

// 1/x as ((2 - x r) r) from the estimate r, each step rounded.
inline Singles refinedReciprocal(Singles x) {
  const Singles r = simd::reciprocalEstimate(x);
  return (splat(2.0f) - x * r) * r;
}

// atan s for 0 <= s <= 1 as s P(s^2) / Q(s^2), P and Q cubics, within 1.92e-9 in exact
// arithmetic; the division is a refined reciprocal of Q.
inline Singles rationalArctan(Singles s) {
  const Singles u = s * s;
  const Singles p =
      ((splat(0x1.188876p-7f) * u + splat(0x1.1f3c96p-2f)) * u + splat(0x1.1ec7a8p+0f)) * u +
      splat(1.0f);
  const Singles q =
      ((splat(0x1.918d56p-5f) * u + splat(0x1.214bbep-1f)) * u + splat(0x1.741cfap+0f)) * u +
      splat(1.0f);
  return (s * p) * refinedReciprocal(q);
}

// atan2(im, re) by the rational arc tangent of t = |im| / |re| or of 1/t, whichever is at most
// 1, every step rounded in the order written. re = 0 gives +0 for im = 0, else pi/2 signed like
// im. Parts that would meet a zero divisor take 1 in its place, so that no flag is raised.
constexpr auto rationalAngle = [](Singles re, Singles im) {
  const Singles one = splat(1.0f);
  const auto zeroRe = simd::equal(re, simd::zero<float>());
  const Singles ar = simd::select(zeroRe, one, simd::abs(re));
  const Singles t = refinedReciprocal(ar) * simd::abs(im);
  const auto above = simd::greater(t, one);
  const Singles ratio = simd::select(above, refinedReciprocal(simd::select(above, t, one)), t);
  const Singles arctan = rationalArctan(ratio);
  Singles a = simd::select(above, splat(kHalfPi) - arctan, arctan);
  a = simd::select(simd::less(re, simd::zero<float>()), splat(kPi) - a, a);
  a = simd::select(
      zeroRe,
      simd::select(simd::equal(im, simd::zero<float>()), simd::zero<float>(), splat(kHalfPi)), a);
  return a | signBitsOf(im);
};

// The first-order angle pi/4 - pi/4 (|re| - |im|) / (|re| + |im|), or 3 pi/4 + pi/4 of the same
// ratio where re < 0, signed like im: within 0.07115 of atan2(im, re). |im| carries 1e-10, which
// keeps the sum from 0. re = 0 gives 0, 2 or -2 by the sign of im.
constexpr auto firstOrderAngle = [](Singles re, Singles im) {
  const Singles zero = simd::zero<float>();
  const Singles ar = simd::abs(re);
  const Singles ay = simd::abs(im) + splat(0x1.b7cdfep-34f);
  const Singles d = ay + ar;
  const Singles q = refinedReciprocal(d);
  const auto negativeRe = simd::less(re, zero);
  const Singles difference = ar - ay;
  const Singles n = simd::select(negativeRe, -difference, difference);
  const Singles base = simd::select(negativeRe, splat(kThreeQuarterPi), splat(kQuarterPi));
  Singles v = base - (q * n) * splat(kQuarterPi);
  const auto negativeIm = simd::less(im, zero);
  v = simd::select(negativeIm, -v, v);
  const Singles axis = simd::select(negativeIm, splat(-2.0f),
                                    simd::select(simd::equal(im, zero), zero, splat(2.0f)));
  return simd::select(simd::equal(re, zero), axis, v);
};

// dst[i] = angle(re[i], im[i]) in single precision.
template <class Source, class Angle>
void singleAngles(Source src, float* dst, std::int64_t len, Angle angle) {
  simd::forEachComplex<Vyx16s>(src, dst, len, [&](const auto& re, const auto& im) {
    const auto x = singlesOf(re[0]), y = singlesOf(im[0]);
    return std::array{angle(x[0], y[0]), angle(x[1], y[1])};
  });
}

// dst[i] = angle(re[i], im[i]) rounded by the caller's rounding mode, saturated to 16 bits.
template <class Source, class Angle>
void integerAngles(Source src, Vyx16s* dst, std::int64_t len, Angle angle) {
  simd::forEachComplex<Vyx16s>(src, dst, len, [&](const auto& re, const auto& im) {
    const auto x = singlesOf(re[0]), y = singlesOf(im[0]);
    return simd::narrowAll<Vyx16s>(std::array{simd::convertTo<std::int32_t>(angle(x[0], y[0])),
                                              simd::convertTo<std::int32_t>(angle(x[1], y[1]))});
  });
}

inline simd::Split<Vyx16s> advanced(simd::Split<Vyx16s> src, std::int64_t by) {
  return {src.re + by, src.im + by};
}
inline simd::Interleaved<Vyx16s> advanced(simd::Interleaved<Vyx16s> src, std::int64_t by) {
  return {src.pairs + 2 * by};
}

// The real (kImaginary false) or the imaginary parts as doubles.
template <bool kImaginary, class Source>
void partsAsDoubles(Source src, double* dst, std::int64_t len) {
  simd::forEachComplex<Vyx16s>(src, dst, len, [](const auto& re, const auto& im) {
    const auto x = singlesOf(kImaginary ? im[0] : re[0]);
    return std::array{simd::widenLower(x[0]), simd::widenUpper(x[0]), simd::widenLower(x[1]),
                      simd::widenUpper(x[1])};
  });
}

// From scale factor -29 down: the double arc tangent rounded to single, times 2^-scaleFactor
// (2^127 from -127 down, where every angle but 0 saturates), rounded half away from zero and
// saturated. The angles pass through stack buffers, a block of 64 at a time.
template <class Source>
void anglesFromDoubles(Source src, Vyx16s* dst, int len, int scaleFactor) {
  constexpr int kBlock = 64;
  const RoundToInteger<float, simd::Rounding::towardZero, true> integerOf(
      {Multiplier::singleLimited, NanGives::zero}, scaleFactor);
  double re[kBlock], im[kBlock], angles[kBlock];
  for (std::int64_t at = 0; at < len; at += kBlock) {
    const int n = static_cast<int>(std::min<std::int64_t>(kBlock, len - at));
    partsAsDoubles<false>(advanced(src, at), re, n);
    partsAsDoubles<true>(advanced(src, at), im, n);
    ownsElemArctan2_64f_Mid(im, re, angles, n);
    simd::convertElements<double, Vyx16s>(angles, dst + at, n, [&](const auto& d) {
      return simd::narrowAll<Vyx16s>(std::array{integerOf(simd::narrowToFloat(d[0], d[1])),
                                                integerOf(simd::narrowToFloat(d[2], d[3]))});
    });
  }
}

// The integer angle times 2^-scaleFactor, by the scale factor's class: the first-order angle at
// 0; the rational angle times the exact power from 2 down to -28 (pi 2^28 stays within 32-bit
// integers); 0 from 3 up, where pi / 8 already rounds to 0.
template <class Source>
void anglesOf(Source src, Vyx16s* dst, int len, int scaleFactor) {
  if (scaleFactor >= 3) {
    vyxsZero_16s(dst, len);
  } else if (scaleFactor == 0) {
    integerAngles(src, dst, len, firstOrderAngle);
  } else if (scaleFactor >= -28) {
    const Singles scale = splat(std::ldexp(1.0f, -scaleFactor));
    integerAngles(src, dst, len,
                  [&](Singles re, Singles im) { return rationalAngle(re, im) * scale; });
  } else {
    anglesFromDoubles(src, dst, len, scaleFactor);
  }
}

// The single-precision angles: by the polynomial from two arrays, by the rational arc tangent
// from pairs.
inline void anglesOf(simd::Split<Vyx16s> src, float* dst, int len) {
  singleAngles(src, dst, len, polynomialAngle);
}

// The invalid flag, when set at the end, is cleared together with the underflow flag; the
// other flags stay as they are.
inline void anglesOf(simd::Interleaved<Vyx16s> src, float* dst, int len) {
  singleAngles(src, dst, len, rationalAngle);
  constexpr std::uint32_t kInvalid = 0x01, kUnderflow = 0x10;
  if (const std::uint32_t mxcsr = readMxcsr(); mxcsr & kInvalid)
    writeMxcsr(mxcsr & ~(kInvalid | kUnderflow));
}

// ---- The family ----

// The checks, then the angles of the form; the scaled forms pass their scale factor on.
template <class Source, class Dst, class... Scale>
VyxStatus phase(Source src, Dst* dst, int len, Scale... scaleFactor) {
  if (const VyxStatus status = checkSource(len, src, dst); status != vyxStsOk) return status;
  anglesOf(src, dst, len, scaleFactor...);
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::convert

using vyx::convert::phase;
using vyx::convert::sourceOf;

VyxStatus vyxsPhase_16s32f(const Vyx16s* pSrcRe, const Vyx16s* pSrcIm, Vyx32f* pDst, int len) {
  return phase(sourceOf(pSrcRe, pSrcIm), pDst, len);
}
VyxStatus vyxsPhase_16sc32f(const Vyx16sc* pSrc, Vyx32f* pDst, int len) {
  return phase(sourceOf(pSrc), pDst, len);
}
VyxStatus vyxsPhase_16s_Sfs(const Vyx16s* pSrcRe, const Vyx16s* pSrcIm, Vyx16s* pDst, int len,
                            int scaleFactor) {
  return phase(sourceOf(pSrcRe, pSrcIm), pDst, len, scaleFactor);
}
VyxStatus vyxsPhase_16sc_Sfs(const Vyx16sc* pSrc, Vyx16s* pDst, int len, int scaleFactor) {
  return phase(sourceOf(pSrc), pDst, len, scaleFactor);
}
