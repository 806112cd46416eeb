// Square roots of doubles and magnitudes of complex doubles, from the 14-bit reciprocal square
// root estimate refined by Goldschmidt's coupled iteration for sqrt(x) and 1/(2 sqrt(x)),
// without a division or a square root instruction.
#pragma once

#include <cstdint>
#include <limits>

#include "elem/tables.h"
#include "vyxs/types.h"

namespace vyx::elem {

enum class RootAccuracy { mid, high, fast };

// sqrt: the fast accuracy stops after the estimate's first coupled step (relative error below
// 1.5 2^-28), the middle one takes a second (within 2 ulp), the high one corrects the residual
// x - s^2 once, formed on scaled values below about 2^-916 so that it stays normal (within 1 ulp,
// exact for squares of doubles). The steps that subtract a product take fnma, never fma of a
// negation: a NaN's copies then all keep its sign, so the NaN that comes out is the same
// whichever operand the compiler's instruction form passes on.
template <RootAccuracy kAccuracy>
struct Sqrt64 {
  using Element = double;
  static constexpr int kBlock = 16;

  // Zeros, infinities and negative values.
  static Mask<double> special(Vec<double> x) { return simd::classify<0x5E>(x); }

  static Vec<double> compute(Vec<double> x) {
    const Vec<double> y = simd::reciprocalSqrtEstimate(x);
    const Vec<double> half = splat(0.5);
    const Vec<double> h0 = mul(half, y), s0 = mul(x, y);
    const Vec<double> e0 = fnma(s0, h0, half);
    if constexpr (kAccuracy == RootAccuracy::fast) return fma(e0, s0, s0);
    const Vec<double> s1 = fma(e0, s0, s0), h1 = fma(e0, h0, h0);
    if constexpr (kAccuracy == RootAccuracy::mid) return fma(fnma(s1, h1, half), s1, s1);
    const Vec<double> direct = fma(h1, fnma(s1, s1, x), s1);
    const Mask<double> tiny = simd::greater(y, splat(0x1p458));
    if (simd::none(tiny)) return direct;
    const Vec<double> scaledS = mul(s1, splat(0x1p458));
    const Vec<double> residual = fnma(scaledS, scaledS, mul(x, splat(0x1p916)));
    return simd::select(tiny, fma(mul(h1, splat(0x1p-916)), residual, s1), direct);
  }

  // -Inf and negative values give the positive quiet NaN and vyxStsWarnDomain.
  static int lane(const double* px, double* result) {
    const double x = *px;
    if (x == -std::numeric_limits<double>::infinity() || x < 0.0) {
      *result = std::bit_cast<double>(std::uint64_t{0x7FF8000000000000});
      return vyxStsWarnDomain;
    }
    *result = x == 0.0 ? x : x + x;
    return vyxStsOk;
  }
};
using SqrtMid64 = Sqrt64<RootAccuracy::mid>;
using SqrtHigh64 = Sqrt64<RootAccuracy::high>;
using SqrtFast64 = Sqrt64<RootAccuracy::fast>;

// ---- complex magnitude ----

// 1/sqrt((1 + j/256) 2^p) to the nearest multiple of 2^-11, p = 0, 1, j = 0..255: the seed of the
// scalar root. In integers: n = round(2^11 / sqrt(v)), the smallest n with (2n + 1)^2 v > 2^24
// for v = (256 + j) 2^p / 256, is the largest n with (2n - 1)^2 v <= 2^24 (no ties: v is no
// square of a rational of that size).
inline constexpr std::array<double, 512> kMagnitudeSeed = [] {
  std::array<double, 512> seed{};
  for (std::int64_t p = 0; p < 2; ++p)
    for (std::int64_t j = 0; j < 256; ++j) {
      std::int64_t n = 2048;
      while ((2 * n - 1) * (2 * n - 1) * (256 + j) * (std::int64_t{1} << p) >
             (std::int64_t{1} << 32))
        --n;
      seed[static_cast<std::size_t>(p * 256 + j)] = static_cast<double>(n) / 2048.0;
    }
  return seed;
}();

// |re + i im| of one element whose squares could overflow or underflow, or with a NaN real part,
// an infinity or two zeros: the operands scaled into a safe range, the sum of squares in two
// doubles, the root by a seed and three coupled steps, plain double operations throughout.
inline int magnitudeLane(const double* in, double* result) {
  const double re = in[0], im = in[1];
  const auto field = [](double v) {
    return static_cast<int>((std::bit_cast<std::uint64_t>(v) >> 52) & 0x7FF);
  };
  const auto power = [](int e) {  // 2^e, e a normal exponent
    return std::bit_cast<double>(static_cast<std::uint64_t>(e + 1023) << 52);
  };
  const bool reSpecial = field(re) == 0x7FF, imSpecial = field(im) == 0x7FF;
  if (reSpecial && !imSpecial) {
    *result = re * re;
  } else if (reSpecial && std::isinf(re)) {
    *result = re * re;
  } else if (reSpecial && std::isnan(im)) {
    *result = re * im;
  } else if (reSpecial) {
    *result = im * im;
  } else if (imSpecial) {
    *result = im * im;
  } else if (re == 0.0 && im == 0.0) {
    *result = 0.0;
  } else {
    constexpr double kSplit = 134217729.0;  // 2^27 + 1
    const double a = std::fabs(re), b = std::fabs(im);
    const double m = a > b ? a : b, n = a > b ? b : a;
    const int em = field(m);
    const int scale = em >= 25 ? 1025 - em : 1002 - em;
    const double sc = power(scale), mScaled = m * sc, nScaled = n * sc;
    const double t = mScaled * kSplit;
    const double mh = t - (t - mScaled), ml = mScaled - mh;
    double nh = 0.0, nl = nScaled;
    if (field(mScaled) - field(nScaled) <= 6) {
      const double u = nScaled * kSplit;
      nh = u - (u - nScaled);
      nl = nScaled - nh;
    }
    const double sumHigh = mh * mh + nh * nh;
    const double sumLow = (ml * (mh + mScaled) + nScaled * nl) + nl * nh;
    const double s = sumHigh + sumLow;
    const int e = field(s) - 1023;
    const int p = e & 1;
    const int k = (e - p) / 2;
    const auto bits = std::bit_cast<std::uint64_t>(s);
    const double mantissa =
        std::bit_cast<double>((bits & 0x000FFFFFFFFFFFFFULL) | 0x3FF0000000000000ULL);
    const double reduced = mantissa * (p != 0 ? 2.0 : 1.0);
    const double y = kMagnitudeSeed[static_cast<std::size_t>(p * 256) + ((bits >> 44) & 0xFF)];
    double h = 0.5 * y, g = y * reduced;
    for (int round = 0; round < 3; ++round) {
      const double r = 0.5 - g * h;
      h = h + h * r;
      g = g + g * r;
    }
    const double v = g * kSplit;
    const double gh = v - (v - g), gl = g - gh;
    const double unscale = power(-2 * k);
    const double high2 = sumHigh * unscale, low2 = sumLow * unscale;
    const double residual = low2 + (((high2 - gh * gh) - (gh + gh) * gl) - gl * gl);
    *result = ((g + residual * h) * power(k)) * power(-scale);
  }
  return vyxStsOk;
}

// |re + i im|: the middle accuracy takes fma(re, re, im^2), the coupled step and one residual
// correction (within 2 ulp); the high one the sum of squares as two doubles, exact to far below
// the last place, and the residual with its low part (within 1 ulp); the fast one the coupled
// step alone (relative error below 1.5 2^-28). Lanes whose larger exponent is outside
// -510..510, or with a NaN real part, go to the scalar routine.
template <RootAccuracy kAccuracy>
struct Magnitude64 {
  using Element = double;
  static constexpr int kBlock = kAccuracy == RootAccuracy::mid    ? 8
                                : kAccuracy == RootAccuracy::high ? 32
                                                                  : 16;
  static constexpr int kSources = 1;
  static constexpr int kStride = 2;
  static constexpr int kResults = 1;

  Mask<double> step(const Vec<double>* in, Vec<double>* out) const {
    const auto even = simd::laneIndices<std::uint64_t>() + simd::laneIndices<std::uint64_t>();
    const Vec<double> re = simd::permute2(in[0], even, in[1]);
    const Vec<double> im = simd::permute2(in[0], even + simd::broadcast<std::uint64_t>(1), in[1]);
    Vec<double> q, low;
    if constexpr (kAccuracy == RootAccuracy::high) {
      const Vec<double> pi = mul(im, im), pr = mul(re, re);
      const Vec<double> errorI = fms(im, im, pi), errorR = fms(re, re, pr);
      q = add(pi, pr);
      const Vec<double> big = simd::max(pi, pr), small = simd::min(pi, pr);
      low = add(sub(small, sub(q, big)), add(errorI, errorR));
    } else {
      q = fma(re, re, mul(im, im));
    }
    const Vec<double> y = simd::reciprocalSqrtEstimate(q);
    const Vec<double> half = splat(0.5);
    const Vec<double> s0 = mul(q, y), h0 = mul(half, y);
    const Vec<double> r0 = fnma(s0, h0, half);
    if constexpr (kAccuracy == RootAccuracy::fast) {
      out[0] = fma(s0, r0, s0);
    } else {
      const Vec<double> h1 = fma(h0, r0, h0), s1 = fma(s0, r0, s0);
      const Vec<double> d = fnma(s1, s1, q);
      out[0] = fma(h1, kAccuracy == RootAccuracy::high ? add(d, low) : d, s1);
    }
    // The larger exponent (the real part's where either is NaN), as bits of its magnitude.
    const Vec<double> e = simd::max(simd::exponentOf(im), simd::exponentOf(re));
    return simd::maskOf<double>(
        simd::compare<simd::CompareInt::greaterEqual>(bitsOf(simd::abs(e)), bitsOf(splat(511.0)))
            .bits);
  }
  int finish(const double* in, double* out) const { return magnitudeLane(in, out); }
};
using MagnitudeMid64 = Magnitude64<RootAccuracy::mid>;
using MagnitudeHigh64 = Magnitude64<RootAccuracy::high>;
using MagnitudeFast64 = Magnitude64<RootAccuracy::fast>;

}  // namespace vyx::elem
