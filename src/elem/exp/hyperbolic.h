// sinh and cosh of doubles at high accuracy, for the filter design, with the scalar routine
// that finishes the largest magnitudes, infinities and NaN.
//
// |x| = (k/16) ln 2 + r, |r| <= ln 2 / 32: with A = 2^(k/16)/2 and B = 2^(-k/16)/2 from tables
// of 16 halved powers scaled by adding k/16's integer part to the exponent field,
// cosh(k ln2/16) = A + B and sinh(k ln2/16) = A - B, and the addition theorems bring in the even
// and odd polynomials of cosh r - 1 and sinh r. From about 670 (sinh) or 707.7 (cosh) on, e^|x|/2
// alone, in the scalar routine by 64ths of ln 2.
//
// Worst error measured over the whole range: 0.62 ulp (sinh), 0.75 ulp (cosh).
#pragma once

#include <cstdint>
#include <limits>

#include "elem/exp/exp.h"
#include "elem/tables.h"
#include "vyxs/types.h"

namespace vyx::elem {

// e^a / 2 of one magnitude a below 1025 ln 2, by 64ths of ln 2, unfused; the largest scale
// 2^1024 taken as 2^1023 twice.
inline double halfExponential(double a) {
  const SixtyFourthsOfLn2 reduced = sixtyFourthsOfLn2(a);
  const double p = reduced.expm1;
  const std::uint64_t pattern = reduced.pattern;
  const auto& entry = kPower64[pattern & 63];
  const double high = f64(entry[0]);
  const double e = high + (high * p + f64(entry[1]));
  if (((pattern >> 6) & 0x7FF) == 1025) {
    const double half = e * f64(0x7FE0000000000000);
    return half + half;
  }
  return e *
         std::bit_cast<double>((0x3FE0000000000000ULL + (pattern << 46)) & 0x7FF0000000000000ULL);
}

// Above this bound (the double nearest 1025 ln 2) sinh and cosh overflow.
inline constexpr double kHyperbolicOverflow = f64(0x408633CE8FB9F87E);

// The table step of both: k from the shifter's sum, j = k mod 16, and m = k div 16 placed in
// the exponent field.
struct SixteenthsOfLn2 {
  Vec<std::uint64_t> index, exponent;
  Vec<double> steps;  // k/16
};
inline SixteenthsOfLn2 sixteenthsOf(Vec<double> t) {
  const Vec<double> shifter = splat(f64(0x42F8000000000000));  // 1.5 2^48: 1/16 apart
  const Vec<std::uint64_t> pattern = bitsOf(t);
  return {pattern, simd::shiftLeft(pattern & simd::broadcast(~std::uint64_t{15}), 48),
          sub(t, shifter)};
}
inline Vec<double> plusExponent(const std::array<std::uint64_t, 16>& table,
                                const SixteenthsOfLn2& k) {
  return simd::bitCast<double>(bitsOf(lookupIn2<double>(table, k.index)) + k.exponent);
}
inline Vec<double> minusExponent(const std::array<std::uint64_t, 16>& table,
                                 const SixteenthsOfLn2& k) {
  return simd::bitCast<double>(bitsOf(lookupIn2<double>(table, k.index)) - k.exponent);
}

// The lanes whose |x| has an upper 32-bit word above kHighWord (a signed comparison of that word:
// |x| is never negative): the magnitudes from that word plus one on, the infinities and every NaN.
template <std::uint32_t kHighWord>
inline Mask<double> highWordAbove(Vec<double> x) {
  constexpr std::uint64_t kLast = (std::uint64_t{kHighWord} << 32) | 0xFFFFFFFFU;
  return simd::maskOf<double>(
      simd::compare<simd::CompareInt::greater>(bitsOf(simd::abs(x)), simd::broadcast(kLast)).bits);
}

// sinh at middle (and fast) accuracy: steps of ln2/128 with a table of 128 read per lane, no low
// parts, polynomials of degree 5 and 4; the vector path up to 707.7001953125. Worst error
// measured: 1.5 ulp.
struct SinhMid64 {
  using Element = double;
  static constexpr int kBlock = 16;

  // |x| from 707.7001953125 on, infinities and NaN.
  static Mask<double> special(Vec<double> x) { return highWordAbove<0x40861D99>(x); }

  static Vec<double> compute(Vec<double> x) {
    const Vec<double> a = simd::abs(x);
    const Vec<double> shifter = splat(f64(0x42C8000000000000));  // 1.5 2^45: 1/128 apart
    const Vec<double> t = fma(a, splat(f64(0x3FF71547652B82FE)), shifter);
    const Vec<double> steps = sub(t, shifter);
    Vec<double> r = fma(steps, splat(-f64(0x3FE62E42FEFA0000)), a);
    r = fma(steps, splat(-f64(0x3D7CF79ABC9E3B3A)), r);
    const Vec<std::uint64_t> pattern = bitsOf(t);
    const Vec<std::uint64_t> exponent =
        simd::shiftLeft(pattern & simd::broadcast(~std::uint64_t{127}), 45);
    const Vec<std::uint64_t> entry =
        simd::shiftLeft(pattern & simd::broadcast(std::uint64_t{127}), 1);
    const auto* table = reinterpret_cast<const double*>(kSinhTable128.data());
    const Vec<std::uint64_t> sinhPoint = bitsOf(simd::gather(table, entry));
    const Vec<std::uint64_t> halfInverse =
        bitsOf(simd::gather(table, entry + simd::broadcast(std::uint64_t{1})));
    const Vec<double> scaledSinh = simd::bitCast<double>(sinhPoint + exponent);
    const Vec<double> up = simd::bitCast<double>(halfInverse + exponent);
    const Vec<double> down = simd::bitCast<double>(halfInverse - exponent);
    const Vec<double> sum = add(up, down), difference = sub(up, down);
    const Vec<double> r2 = mul(r, r);
    const Vec<double> sinhR =
        fma(mul(fma(r2, splat(f64(0x3F8111115712F425)), splat(f64(0x3FC55555555554AD))), r2), r, r);
    const Vec<double> coshRMinusOne =
        mul(fma(r2, splat(f64(0x3FA55555CF16D299)), splat(f64(0x3FDFFFFFFFFFFDBD))), r2);
    const Vec<double> sinhPointSum = add(scaledSinh, difference);
    const Vec<double> coshPointSum = add(scaledSinh, sum);
    const Vec<double> y =
        add(fma(coshPointSum, sinhR, mul(coshRMinusOne, sinhPointSum)), sinhPointSum);
    return y | simd::bitCast<double>(signOf(x));
  }

  static int lane(const double* x, double* result);
};

struct SinhHigh64 {
  using Element = double;
  static constexpr int kBlock = 16;

  // |x| from 669.775390625 on, infinities and NaN.
  static Mask<double> special(Vec<double> x) { return highWordAbove<0x4084EE33>(x); }

  static Vec<double> compute(Vec<double> x) {
    const Vec<double> a = simd::abs(x);
    const Vec<double> shifter = splat(f64(0x42F8000000000000));
    Vec<double> t = fma(a, splat(f64(0x3FF71547652B82FE)), shifter);
    // k = 1 counts as 0: up to 3 ln2/32 the odd polynomial alone.
    t = simd::select(simd::equal(t, splat(f64(0x42F8000000000001))), shifter, t);
    const SixteenthsOfLn2 k = sixteenthsOf(t);
    Vec<double> r = fma(splat(-f64(0x3FE62E42FEFA0000)), k.steps, a);
    r = fma(splat(-f64(0x3D7CF79ABC9E3B3A)), k.steps, r);
    const Vec<double> aHigh = plusExponent(kHalfPower16, k);
    const Vec<double> aLow = plusExponent(kHalfPower16Low, k);
    const Vec<double> bHigh = minusExponent(kHalfInversePower16, k);
    // The low part of B only where scaling keeps it in range.
    const Vec<double> bLowEntry = lookupIn2<double>(kHalfInversePower16Low, k.index);
    const Vec<double> bLow =
        simd::select(simd::maskOf<double>(simd::compare<simd::CompareInt::greaterEqual>(
                                              bitsOf(simd::abs(bLowEntry)), k.exponent)
                                              .bits),
                     simd::bitCast<double>(bitsOf(bLowEntry) - k.exponent), simd::zero<double>());
    const Vec<double> s = add(aHigh, bHigh);
    const Vec<double> dHigh = sub(aHigh, bHigh);
    const Vec<double> excess = add(bHigh, sub(dHigh, aHigh));
    const Vec<double> dLow = sub(sub(aLow, excess), bLow);
    const Vec<double> z = mul(r, r);
    Vec<double> p = fma(z, splat(f64(0x3F2A026D06015EC6)), splat(f64(0x3F8111110EDC6EDA)));
    p = mul(fma(p, z, splat(f64(0x3FC5555555555CA6))), z);
    const Vec<double> sinhR = fma(p, r, r);
    Vec<double> q = fma(z, splat(f64(0x3EFA01AC1B806259)), splat(f64(0x3F56C16C1902580B)));
    q = fma(q, z, splat(f64(0x3FA5555555554B4C)));
    q = fma(q, z, splat(0.5));
    const Vec<double> coshRMinusOne = mul(q, z);
    const Vec<double> result = add(dHigh, fma(s, sinhR, fma(coshRMinusOne, dHigh, dLow)));
    return result | simd::bitCast<double>(signOf(x));
  }

  static int lane(const double* px, double* result) {
    const double x = *px;
    if (((std::bit_cast<std::uint64_t>(x) >> 52) & 0x7FF) == 0x7FF) {
      *result = x + x;
      return vyxStsOk;
    }
    const double a = std::fabs(x);
    if (!(kHyperbolicOverflow > a)) {
      *result = x * std::numeric_limits<double>::max();
      return vyxStsWarnOverflow;
    }
    *result = std::copysign(halfExponential(a), x);
    return vyxStsOk;
  }
};

enum class CoshAccuracy { mid, high, fast };

// cosh: the high accuracy splits ln 2 after 36 bits and adds a low part of A, the large terms
// last; the middle and fast ones split ln 2 after 35 bits, the fast one with shorter
// polynomials.
template <CoshAccuracy kAccuracy>
struct Cosh64 {
  using Element = double;
  static constexpr int kBlock = 32;
  static constexpr bool kHigh = kAccuracy == CoshAccuracy::high;

  // |x| from 707.7001953125 on, infinities and NaN.
  static Mask<double> special(Vec<double> x) { return highWordAbove<0x40861D99>(x); }

  static Vec<double> compute(Vec<double> x) {
    const Vec<double> a = simd::abs(x);
    const Vec<double> t = fma(splat(f64(0x3FF71547652B82FE)), a, splat(f64(0x42F8000000000000)));
    SixteenthsOfLn2 k = sixteenthsOf(t);
    k.exponent = k.exponent & simd::broadcast<std::uint64_t>(0x7FF0000000000000);
    const double ln2High = kHigh ? f64(0x3FE62E42FEFA0000) : f64(0x3FE62E42FEFC0000);
    const double ln2Low = kHigh ? f64(0x3D7CF79ABC9E3B3A) : f64(0xBDAC610CA86C3899);
    Vec<double> r = fma(splat(-ln2High), k.steps, a);
    r = fma(splat(-ln2Low), k.steps, r);
    const Vec<double> r2 = mul(r, r);
    const Vec<double> aHigh = plusExponent(kHalfPower16, k);
    const Vec<double> b = minusExponent(kHalfInversePower16, k);
    const Vec<double> c2 = splat(f64(0x3FE0000000000004)), c3 = splat(f64(0x3FC5555555555543));
    const Vec<double> c4 = splat(f64(0x3FA5555555484F37)), c5 = splat(f64(0x3F81111111286A0C));
    Vec<double> odd, even;
    if constexpr (kAccuracy == CoshAccuracy::fast) {
      odd = fma(r2, c5, c3);
      even = fma(r2, c4, c2);
    } else {
      odd = fma(fma(r2, splat(f64(0x3F2A018D76DA03DA)), c5), r2, c3);
      even = fma(fma(r2, splat(f64(0x3F56C183DA08F116)), c4), r2, c2);
    }
    const Vec<double> s = add(aHigh, b);
    const Vec<double> sinhR = fma(mul(odd, r2), r, r);
    if constexpr (kHigh) {
      Vec<double> sum = fma(mul(even, r2), s, plusExponent(kHalfPower16Low, k));
      sum = fma(sub(aHigh, b), sinhR, sum);
      return add(add(sum, b), aHigh);
    } else {
      return fma(sub(aHigh, b), sinhR, fma(mul(even, r2), s, s));
    }
  }

  static int lane(const double* px, double* result) {
    const double x = *px;
    if (((std::bit_cast<std::uint64_t>(x) >> 52) & 0x7FF) == 0x7FF) {
      *result = x * x;
      return vyxStsOk;
    }
    const double a = std::fabs(x);
    if (a >= kHyperbolicOverflow) {
      *result = std::numeric_limits<double>::infinity();
      return vyxStsWarnOverflow;
    }
    *result = halfExponential(a);
    return vyxStsOk;
  }
};
inline int SinhMid64::lane(const double* x, double* result) { return SinhHigh64::lane(x, result); }

using CoshMid64 = Cosh64<CoshAccuracy::mid>;
using CoshHigh64 = Cosh64<CoshAccuracy::high>;
using CoshFast64 = Cosh64<CoshAccuracy::fast>;

}  // namespace vyx::elem
