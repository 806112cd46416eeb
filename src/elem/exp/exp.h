// e^x over vectors of float and double, with the scalar routine that finishes the lanes the
// vector path leaves aside (overflow, underflow, denormal results, infinities).
//
// Vector path: x = (k/N) ln 2 + r with k = floor(N x log2 e), 0 <= r < ln 2 / N, and
// e^x = 2^floor(k/N) * 2^((k mod N)/N) * e^r, the middle factor from a table of N entries held
// in one register, e^r - 1 from a short polynomial. N is 16 for float, 8 for double. The first
// step rounds toward zero so that the shifter's sum is the floor; every other step rounds to
// nearest. Unflagged lanes have normal, finite results; the flag threshold is the float just
// below 126 ln 2 (double: nearest 1021 ln 2).
//
// Worst error against the exact e^x, bound 1.1 ulp over the unflagged range (measured 1.0 ulp
// in both precisions); the scalar routines 2.6 ulp (float, measured 2.5; below 2^-126 of the
// denormal spacing) and 0.51 ulp (double, measured).
#pragma once

#include <cstdint>
#include <limits>

#include "elem/explog_tables.h"
#include "elem/tables.h"
#include "vyxs/types.h"

namespace vyx::elem {

// x = k ln2/64 + r with k the nearest integer to 64 x / ln 2, ln2/64 in two parts of which the
// first times k is exact: e^r - 1 by a polynomial of degree 6, every step rounded on its own, and
// the pattern of the shifter's sum, whose low 32 bits hold k. The scalar routines of the
// exponential and the hyperbolic functions share it.
struct SixtyFourthsOfLn2 {
  double expm1;
  std::uint64_t pattern;
};
inline SixtyFourthsOfLn2 sixtyFourthsOfLn2(double x) {
  constexpr double kShifter = 6755399441055744.0;  // 1.5 2^52
  const double t = x * f64(0x40571547652B82FE) + kShifter;
  const double k = t - kShifter;
  const double r = (x + k * f64(0xBF862E42FEFA0000)) + k * f64(0xBD1CF79ABC9E3B3A);
  double u = r * f64(0x3F56C16A1C2A3FFD) + f64(0x3F8111123AAF20D3);
  u = r * u + f64(0x3FA5555555558FCC);
  u = r * u + f64(0x3FC55555555548F8);
  u = r * u + 0.5;
  u = r * u;
  u = r * u;
  return {r + u, std::bit_cast<std::uint64_t>(t)};
}

// x = (k/N) ln 2 + r with k = floor(N x log2 e), N = 16 for float and 8 for double: the
// shifter's sum, rounded toward zero so that it holds the floor (between 2^19 and 2^20 singles
// are 1/16 apart, between 2^49 and 2^50 doubles 1/8; its low bits are k mod N), k/N, and
// x - (k/N) ln 2 with the top bit of its exponent field cleared, which keeps r finite in the lanes
// that are left aside, so that the NaN that passes on is the input's. ln 2 in two parts, or in
// one for the fast accuracy.
template <class T>
struct FractionsOfLn2 {
  Vec<T> sum, steps, r;
};
// The constant of T from the bit pattern of its float or of its double.
template <class T>
inline Vec<T> splatBits(std::uint32_t single, std::uint64_t twice) {
  return splat(std::bit_cast<T>(static_cast<Bits<T>>(sizeof(T) == 4 ? single : twice)));
}
template <class T, bool kTwoParts>
inline FractionsOfLn2<T> fractionsOfLn2(Vec<T> x) {
  // 1.5 2^19 (float), 1.5 2^49 + 2046 (double)
  const Vec<T> shifter = splatBits<T>(0x49400000, 0x4308000000003FF0);
  const Vec<T> sum = simd::mulAddRounded<simd::Rounding::towardZero>(
      x, splatBits<T>(0x3FB8AA3B, 0x3FF71547652B82FE), shifter);
  const Vec<T> steps = sub(sum, shifter);
  // x - (k/N) ln 2: the high part of ln 2, then its low part, both negated.
  Vec<T> r = fma(steps, splatBits<T>(0xBF317218, 0xBFE62E42FEFA39EF), x);
  if constexpr (kTwoParts) r = fma(steps, splatBits<T>(0x3102E308, 0xBC7ABC9E3B39803F), r);
  return {sum, steps, r & splatBits<T>(0xBFFFFFFF, 0xBFFFFFFFFFFFFFFF)};
}

// ---- double, middle and high accuracy: the high one adds the table's relative rest ----

template <bool kHigh>
struct Exp64 {
  using Element = double;
  static constexpr int kBlock = 32;

  // The lanes for the scalar routine: 707.7032713517042 <= |x|, infinities too, NaN not.
  static Mask<double> special(Vec<double> x) {
    return simd::lessEqual(splat(f64(0x40861DA04CBAFE44)), simd::abs(x));
  }

  static Vec<double> compute(Vec<double> x) {
    const auto [t, n, r] = fractionsOfLn2<double, true>(x);
    const Vec<double> p =
        horner(r, std::array<double, 7>{f64(0x3FF0000000000010), f64(0x3FDFFFFFFFFFC27C),
                                        f64(0x3FC555555581ECF0), f64(0x3FA5555535A28874),
                                        f64(0x3F81111D488F67BE), f64(0x3F56BC377AFAB2E0),
                                        f64(0x3F2B28056EA3D8B9)});
    const Vec<double> power = lookupIn<double>(kExpTable8, bitsOf(t));
    Vec<double> y;
    if constexpr (kHigh)
      y = fma(fma(p, r, lookupIn<double>(kExpTable8Low, bitsOf(t))), power, power);
    else
      y = fma(mul(power, r), p, power);
    return simd::scaleRounded<simd::Rounding::nearest>(y, n);
  }

  static int lane(const double* x, double* result);
};
using ExpMid64 = Exp64<false>;
using ExpHigh64 = Exp64<true>;

// e^x of one element, unfused scalar steps in the control register's rounding (the frame's:
// to nearest). Overflow gives +Inf and 12, a denormal or zero result 17.
template <bool kHigh>
inline int Exp64<kHigh>::lane(const double* px, double* result) {
  const double x = *px;
  const auto bitsOfX = std::bit_cast<std::uint64_t>(x);
  if (((bitsOfX >> 52) & 0x7FF) == 0x7FF) {
    *result = x == -std::numeric_limits<double>::infinity() ? 0.0 : x * x;
    return vyxStsOk;
  }
  if (((bitsOfX >> 52) & 0x7FF) < 0x3CB) {
    *result = 1.0 + x;
    return vyxStsOk;
  }
  if (x > f64(0x40862E42FEFA39EF)) {
    *result = std::numeric_limits<double>::infinity();
    return vyxStsWarnOverflow;
  }
  if (x < f64(0xC0874910D52D3051)) {
    *result = 0.0;
    return vyxStsWarnUnderflow;
  }
  const SixtyFourthsOfLn2 reduced = sixtyFourthsOfLn2(x);
  const double p = reduced.expm1;
  const auto k = static_cast<std::uint32_t>(reduced.pattern);
  const std::uint32_t j = k & 63, m = k >> 6;
  const double hi = f64(kExpTable64[j][0]), lo = f64(kExpTable64[j][1]);
  const double q = hi * (p + lo);
  if (x >= f64(0xC086232BDD7ABCD2)) {
    const double s = hi + q;
    if ((k & 0x1FFC0) == 0x10000) {
      // 2^1024 is no double: scale by 2^1023, then double.
      const double half = s * f64(0x7FE0000000000000);
      *result = half + half;
    } else {
      const std::uint64_t high = ((m << 20) + 0x3FF00000U) & 0x7FF00000U;
      *result = s * std::bit_cast<double>(high << 32);
    }
    return vyxStsOk;
  }
  // A denormal result: form it at 2^60 times its size, where it is normal, then scale down
  // without rounding its leading bits twice.
  const std::uint64_t biased = (m + 0x43BU) & 0x7FFU;
  const double sigma = std::bit_cast<double>(biased << 52);
  const double a = hi * sigma, b = q * sigma, s = a + b;
  constexpr double kTwoM60 = 8.673617379884035e-19;
  if (biased <= 50) {
    *result = s * kTwoM60;
  } else {
    const double err = (a - s) + b;
    const double c = s * 6442450944.0;  // 1.5 2^32
    const double v = (s + c) - c;
    const double w = (s - v) + err;
    *result = kTwoM60 * v + kTwoM60 * w;
  }
  return vyxStsWarnUnderflow;
}

// ---- double, fast accuracy: ln 2 in one part and e^r of degree 4 (relative error below
// 1.6e-10); the middle accuracy's scalar routine ----

struct ExpFast64 {
  using Element = double;
  static constexpr int kBlock = 32;

  static Mask<double> special(Vec<double> x) { return ExpMid64::special(x); }

  static Vec<double> compute(Vec<double> x) {
    const auto [a, t, r] = fractionsOfLn2<double, false>(x);
    Vec<double> q = fma(r, splat(f64(0x3FA646AE66C82C5D)), splat(f64(0x3FC550BF0B8C5804)));
    q = fma(q, r, splat(f64(0x3FE000090EE70BF8)));
    q = fma(q, r, splat(f64(0x3FEFFFFFE7109A30)));
    const Vec<double> power = lookupIn<double>(kExpTable8, bitsOf(a));
    return simd::scaleRounded<simd::Rounding::nearest>(fma(mul(power, r), q, power), t);
  }

  static int lane(const double* x, double* result) { return ExpMid64::lane(x, result); }
};

// ---- float, middle accuracy ----

struct ExpMid32 {
  using Element = float;
  // Four vectors a block: one branch on the special lanes per 64 elements.
  static constexpr int kBlock = 64;

  // 87.33654022216797 <= |x|, infinities too, NaN not.
  static Mask<float> special(Vec<float> x) {
    return simd::lessEqual(splat(f32(0x42AEAC4F)), simd::abs(x));
  }

  static Vec<float> compute(Vec<float> x) {
    const auto [s, h, r] = fractionsOfLn2<float, true>(x);
    const Vec<float> power = lookupIn<float>(kExpTable16, bitsOf(s));
    const Vec<float> u = fma(r, splat(f32(0x3E2D77F1)), splat(f32(0x3EFFFA27)));
    const Vec<float> q = fma(mul(r, r), u, r);  // e^r - 1 = r + c2 r^2 + c3 r^3
    const Vec<float> b = simd::scaleRounded<simd::Rounding::nearest>(power, h);
    return fma(b, q, b);
  }

  static int lane(const float* x, float* result);
};

// e^x of one element in single precision, unfused. The constant term of its polynomial is
// 1 + 2^-23, so that e^0 here is 1.0000001.
inline int ExpMid32::lane(const float* px, float* result) {
  const float x = *px;
  const auto bits = std::bit_cast<std::uint32_t>(x);
  if (((bits >> 23) & 0xFF) == 0xFF) {
    *result = x == -std::numeric_limits<float>::infinity() ? 0.0f : x * x;
    return vyxStsOk;
  }
  if (!(f32(0x42B17217) >= x)) {
    *result = std::numeric_limits<float>::infinity();
    return vyxStsWarnOverflow;
  }
  if (x < f32(0xC2CFF1B4)) {
    *result = 0.0f;
    return vyxStsWarnUnderflow;
  }
  const float v = x * f32(0x3FB8AA3B) + 12582912.0f;  // 1.5 2^23
  const float nf = v + -12582912.0f;
  const float r = (x + nf * f32(0xBF317200)) + nf * f32(0xB5BFBE8E);
  const float e1 = f32(0x3F800001);
  const float p =
      ((((f32(0x3C0950EF) * r + f32(0x3D2BB1B6)) * r + f32(0x3E2AA9C6)) * r + f32(0x3EFFFE85)) * r +
       e1) *
          r +
      e1;
  const auto pattern = std::bit_cast<std::uint32_t>(v);
  if (x < f32(0xC2AEAC4F)) {
    // p 2^n rounded once into the denormal range: first scaled by 2^(n+60), exactly.
    const float sigma = std::bit_cast<float>(((pattern << 23) + 0x5D800000U) & 0x7F800000U);
    *result = (sigma * p) * f32(0x21800000);
    return vyxStsWarnUnderflow;
  }
  const int n = static_cast<std::int16_t>(pattern & 0xFFFF);
  if (n + 127 >= 0 && n + 127 <= 254) {
    *result = p * std::bit_cast<float>(static_cast<std::uint32_t>(n + 127) << 23);
  } else {
    // n = 128: 2^128 is no single.
    const float half = p * std::bit_cast<float>(((pattern << 23) + 0x3F000000U) & 0x7F800000U);
    *result = half + half;
  }
  return vyxStsOk;
}

// ---- float, fast accuracy: ln 2 in one part and e^r as 1 + 1.0218571 r (relative error
// between -5e-6 and +2.33e-4); the middle accuracy's scalar routine ----

struct ExpFast32 {
  using Element = float;
  static constexpr int kBlock = 16;

  static Mask<float> special(Vec<float> x) { return ExpMid32::special(x); }

  static Vec<float> compute(Vec<float> x) {
    const auto [a, n, r] = fractionsOfLn2<float, false>(x);
    const Vec<float> p = fma(r, splat(f32(0x3F82CC37)), splat(1.0f));
    return mul(
        p, simd::scaleRounded<simd::Rounding::nearest>(lookupIn<float>(kExpTable16, bitsOf(a)), n));
  }

  static int lane(const float* x, float* result) { return ExpMid32::lane(x, result); }
};

// ---- float, high accuracy ----
//
// The middle accuracy's reduction, with the table's relative rounding error folded into the
// polynomial, so that 2^(j/16) counts as about twice single precision; the flagged lanes by 64ths
// of ln 2 in double precision. Worst error measured: 0.72 ulp.

struct ExpHigh32 {
  using Element = float;
  static constexpr int kBlock = 32;

  static Mask<float> special(Vec<float> x) { return ExpMid32::special(x); }

  static Vec<float> compute(Vec<float> x) {
    const auto [a, t, r] = fractionsOfLn2<float, true>(x);
    const Vec<float> high = lookupIn<float>(kExpTable16, bitsOf(a));
    const Vec<float> low = lookupIn<float>(kExpTable16Low, bitsOf(a));
    const Vec<float> q = fma(r, splat(f32(0x3E2D77F1)), splat(f32(0x3EFFFA27)));
    const Vec<float> p = fma(q, mul(r, r), add(low, r));
    const Vec<float> scaled = simd::scaleRounded<simd::Rounding::nearest>(high, t);
    return fma(scaled, p, scaled);
  }

  // e^x of one element in double precision, unfused, rounded once to single.
  static int lane(const float* px, float* result) {
    const float x = *px;
    const auto bits = std::bit_cast<std::uint32_t>(x);
    const std::uint32_t field = (bits >> 23) & 0xFF;
    if (field == 0xFF) {
      *result = x == -std::numeric_limits<float>::infinity() ? 0.0f : x * x;
      return vyxStsOk;
    }
    if (field <= 74) {
      *result = x + 1.0f;
      return vyxStsOk;
    }
    if (x > f32(0x42B17217)) {
      *result = std::numeric_limits<float>::infinity();
      return vyxStsWarnOverflow;
    }
    if (x < f32(0xC2CFF1B4)) {
      *result = 0.0f;
      return vyxStsWarnUnderflow;
    }
    const SixtyFourthsOfLn2 reduced = sixtyFourthsOfLn2(static_cast<double>(x));
    const double p = reduced.expm1;
    const auto k = static_cast<std::int32_t>(reduced.pattern);
    const auto& entry = kExpTable64[static_cast<std::uint32_t>(k) & 63];
    const double table = f64(entry[0]);
    const double product = table * (p + f64(entry[1]));
    const int m = k >> 6;
    const auto power = [](int e) {
      return std::bit_cast<double>(static_cast<std::uint64_t>(e + 1023) << 52);
    };
    if (x >= f32(0xC2AEAC4F)) {
      *result = static_cast<float>((table + product) * power(m));
      return vyxStsOk;
    }
    // A denormal single: at 2^60 its size, split so that the leading bits round once.
    const double s = power(m + 60);
    const double p1 = table * s, p2 = product * s, sum = p1 + p2;
    const double e = p2 + (p1 - sum);
    const double big = sum * 6442450944.0;  // 1.5 2^32
    const double h = (sum + big) - big;
    const double rest = e + (sum - h);
    *result = static_cast<float>(h * 0x1p-60 + rest * 0x1p-60);
    return vyxStsWarnUnderflow;
  }
};

}  // namespace vyx::elem
