// x^c over vectors of doubles, c one scalar exponent: the general paths, 2^(c log2 x) with
// log2 x in two doubles and the product with c in extended precision, or e^(c ln x) in plain
// doubles for the fast accuracy, and the scalar routine for the elements they leave aside.
#pragma once

#include <bit>
#include <cstdint>

#include "elem/kernel_frame.h"
#include "elem/pow/powx_tables.h"
#include "elem/root/sqrt.h"
#include "elem/vector_math.h"
#include "vyxs/types.h"

namespace vyx::elem {

enum class PowerExponentClass { notInteger, even, odd };

// Whether y is an integer, and its parity; |y| >= 2^53 counts as even, infinities and NaN as
// no integer.
PowerExponentClass powerExponentClass(double y);

// x^y for one element, with every IEEE special case; vyxStsWarnDomain for a zero x with a
// negative y (an infinity) and for a negative finite x with a finite y that is no integer (the
// default NaN), else vyxStsOk, overflow and underflow included.
VyxStatus ownsElemPowxSpecial_64f(double x, double y, Vyx64f* r);

// The upper part of a double: its lower 27 bits cleared; a product of two is exact.
inline Vec<double> upperPart(Vec<double> v) {
  return fromBits<double>(bitsOf(v) & simd::broadcast<std::uint64_t>(0xFFFFFFFFF8000000));
}
inline double upperPart(double v) {
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(v) & 0xFFFFFFFFF8000000);
}

// Rows index[k] of a table of pairs, the first values and the second ones: each two rows as
// one 16-byte block, where two gathers would read the table value by value at a rate that
// bound the whole kernel.
struct TablePair {
  Vec<double> first, second;
};
inline TablePair tableRows(const double (*table)[2], Vec<std::uint64_t> index) {
  alignas(64) std::uint64_t at[simd::kLanes<std::uint64_t>];
  simd::store(at, index);
  // Rows 0, 2, 4, 6 in the blocks of one vector and rows 1, 3, 5, 7 in those of the other: the
  // interleaves of their lower and upper values are the values in lane order.
  const Vec<double> even = simd::loadBlocks(table[at[0]], table[at[2]], table[at[4]], table[at[6]]);
  const Vec<double> odd = simd::loadBlocks(table[at[1]], table[at[3]], table[at[5]], table[at[7]]);
  return {simd::unpackLow(even, odd), simd::unpackHigh(even, odd)};
}

// log2 x = E + log2(C / r_j) + log2(1 + d/C), x = 2^E m, r_j = C / (1 + j/1024) near C / m
// (C = 1/ln 2 to 22 fraction bits), m r_j = C + d; the pair (y, yLow) with y's rounding error
// and the reduction's carried along. x must be positive and normal.
struct Log2Pair {
  Vec<double> y, low;
};
inline Log2Pair powerLog2(Vec<double> x) {
  using U = std::uint64_t;
  const Vec<U> h = simd::shiftRight(bitsOf(x), 32);
  const Vec<U> j =
      simd::shiftRight((h & simd::broadcast<U>(0xFFE00)) + simd::broadcast<U>(0x200), 10);
  // The exponent, plus one where j >= 512, exactly as a double from 2^52 + 1.5 2^20 + E.
  const Vec<std::int64_t> exponent = simd::shiftRight(
      simd::bitCast<std::int64_t>(h) - simd::broadcast<std::int64_t>(0x3FE7FE00), 20);
  const Vec<double> e =
      sub(fromBits<double>(simd::shiftLeft(
              simd::bitCast<U>(exponent + simd::broadcast<std::int64_t>(0x41380000)), 32)),
          splat(1572864.0));
  const Vec<double> m = fromBits<double>((bitsOf(x) & simd::broadcast<U>(0x000FFFFFFFFFFFFF)) |
                                         simd::broadcast<U>(0x3FF0000000000000));
  const Vec<double> mHi = upperPart(m), mLo = sub(m, mHi);
  const Vec<double> r = simd::gather(vyxElemPowxRcpTable, j);
  const Vec<double> p = mul(m, r);
  const Vec<double> error = fma(r, mLo, fma(mHi, r, -p));
  const Vec<double> u = sub(p, splat(0x1.715474p+0));
  const auto [logHi, logLo] = tableRows(vyxElemPowxLog2Table, j);
  const Vec<double> s = add(e, logHi);
  const Vec<double> t = add(s, u);
  const Vec<double> e1 = add(sub(s, t), u);
  const Vec<double> t2 = add(t, error);
  const Vec<double> e2 = add(sub(t, t2), error);
  const Vec<double> w = add(add(e2, e1), logLo);
  const Vec<double> d = add(u, error);
  // log2(1 + d/C) - d = p1 d + ... + p6 d^6, p_n = (-1)^(n+1) / (n C^n ln 2), p1 less 1.
  Vec<double> poly = fma(d, splat(f64(0xBF9B4EA0E9419F52)), splat(f64(0x3FA7A334DDFC9F86)));
  poly = fma(poly, d, splat(f64(0xBFB550472A8BB463)));
  poly = fma(poly, d, splat(f64(0x3FC47FD462B3B816)));
  poly = fma(poly, d, splat(f64(0xBFD62E4346694107)));
  poly = fma(poly, d, splat(f64(0x3E79C3A6966457EE)));
  poly = fma(poly, d, w);
  const Vec<double> y = add(t2, poly);
  return {y, sub(poly, sub(y, t2))};
}

// The exponent in two parts, each product of c's upper part with another upper part exact.
struct PowerExponent {
  double c, hi, lo;
  bool allSpecial;  // |c| >= 2^1017, an infinity or a NaN
};
inline PowerExponent powerExponent(double c) {
  const double hi = upperPart(c);
  const std::uint64_t magnitude = std::bit_cast<std::uint64_t>(c) & 0x7FFFFFFFFFFFFFFF;
  return {c, hi, c - hi, (magnitude >> 32) >= 0x7F800000};
}

// c log2 x = k/128 + z, k the integer nearest 128 (c log2 x)'s exact leading part P0, |z| below
// about 0.004. Also the lanes whose |P0| reaches 1022 - 2^-11, or is NaN.
struct ScaledProduct {
  Vec<double> z;
  Vec<std::uint64_t> k;  // in the lower 32 bits
  Mask<double> outOfRange;
};
inline ScaledProduct powerProduct(const PowerExponent& c, const Log2Pair& log2x) {
  constexpr double kShift = 52776558133248.0;  // 1.5 2^45: rounds to multiples of 1/128
  const Vec<double> yHi = upperPart(log2x.y), yRest = sub(log2x.y, yHi);
  const Vec<double> cHi = splat(c.hi), cLo = splat(c.lo);
  const Vec<double> p0 = mul(cHi, yHi);
  const Vec<double> shifted = add(p0, splat(kShift));
  const Vec<double> p0Rest = sub(p0, sub(shifted, splat(kShift)));
  const Vec<double> cr = fma(cLo, yHi, fma(cHi, yRest, mul(cLo, yRest)));
  const Vec<double> z = add(add(cr, mul(splat(c.c), log2x.low)), p0Rest);
  const Mask<double> out =
      simd::maskOf<double>(simd::compare<simd::CompareInt::greaterEqual>(
                               bitsOf(p0) & simd::broadcast<std::uint64_t>(0x7FFFFFFFFFFFFFFF),
                               simd::broadcast<std::uint64_t>(0x408FEFFF00000000))
                               .bits);
  return {z, bitsOf(shifted), out};
}

// 2^(k >> 7) for |k >> 7| <= 1022: the upper word ((k << 13) + 0x3FF00000) AND 0xFFF00000.
inline Vec<double> powerScale(Vec<std::uint64_t> k) {
  using U = std::uint64_t;
  const Vec<U> upper =
      (simd::shiftLeft(k, 13) + simd::broadcast<U>(0x3FF00000)) & simd::broadcast<U>(0xFFF00000);
  return fromBits<double>(simd::shiftLeft(upper, 32));
}

// Lanes that are not positive normal numbers: the sign bit set, or the exponent field 0 or
// 2047.
inline Mask<double> notPositiveNormal(Vec<double> x) {
  using U = std::uint64_t;
  return simd::maskOf<double>(simd::compare<simd::CompareInt::greaterEqual>(
                                  bitsOf(x) - simd::broadcast<U>(0x0010000000000000),
                                  simd::broadcast<U>(0x7FE0000000000000))
                                  .bits);
}

// 2^(k/128 + z) = 2^(k >> 7) T (1 + q), T = 2^((k AND 127)/128) in two parts, q = q1 z + ... +
// q5 z^5, q_n = (ln 2)^n / n! cut toward zero; the low part added first, the scale last.
inline Vec<double> powerExp2High(Vec<double> z, Vec<std::uint64_t> k) {
  const auto [tHi, tLo] = tableRows(vyxElemPowxExp2Table, k & simd::broadcast<std::uint64_t>(127));
  const Vec<double> z2 = mul(z, z), z4 = mul(z2, z2);
  const Vec<double> a =
      add(mul(mul(fma(z, splat(f64(0x3F55D87FE78A6731)), splat(f64(0x3F83B2AB6FBA4E77))), z4), tHi),
          tLo);
  const Vec<double> b =
      mul(mul(fma(z, splat(f64(0x3FAC6B08D704A0BF)), splat(f64(0x3FCEBFBDFF82C58E))), z2), tHi);
  const Vec<double> g = add(add(add(a, b), mul(mul(splat(f64(0x3FE62E42FEFA39EF)), z), tHi)), tHi);
  return mul(g, powerScale(k));
}

// 2^(k/128 + z) = Sc (1 + z q), Sc = 2^(k >> 7) T_hi, q = q1 + q2 z + ... + q5 z^4 in one
// chain; the scale first, one rounding at the end.
inline Vec<double> powerExp2Mid(Vec<double> z, Vec<std::uint64_t> k) {
  const Vec<std::uint64_t> i = (k & simd::broadcast<std::uint64_t>(127));
  const Vec<double> scaled = mul(powerScale(k), simd::gather(&vyxElemPowxExp2Table[0][0], i + i));
  Vec<double> q = fma(z, splat(f64(0x3F55D87FE78A6731)), splat(f64(0x3F83B2AB6FBA4E77)));
  q = fma(q, z, splat(f64(0x3FAC6B08D704A0BF)));
  q = fma(q, z, splat(f64(0x3FCEBFBDFF82C58E)));
  q = fma(q, z, splat(f64(0x3FE62E42FEFA39EF)));
  return fma(q, mul(scaled, z), scaled);
}

// x^c = e^(c ln x) in plain double precision, for the fast accuracy. With m the significand of x
// scaled into [2^-10, 2^-9), R the 14-bit reciprocal of m rounded to an integer (512..1024) and
// z = m R - 1 (|z| below about 0.0011):
//   ln x = e ln 2 + ln(512 / R) + ln(1 + z),  e = E + 1, where R <= 724 (significands from about
//   1.414, read as half of themselves), else ln(1024 / R) and e = E,
// ln(1 + z) to degree 4, all summed in doubles. Then t = (c ln x) 2048 / ln 2 = N + r with
// N = round(t - 1/2), r in [0, 1], and 2^(t/2048) = 2^(N >> 11) T (1 + A r), T the table entry
// N mod 2048 and A = 2^(1/2048) - 1: the chord over each step, its excess centred by the factor
// the table's entries carry. Also the lanes whose |c ln x| reaches YMAX, or is NaN, outside
// which the scale 2^(N >> 11) lies in [2^-1022, 2^1021].
struct FastPower {
  Vec<double> value;
  Mask<double> outOfRange;
};
inline FastPower powerFast(double c, Vec<double> x) {
  using U = std::uint64_t;
  constexpr double kShift = 0x1.8p52;  // the integer nearest a value lands in the low bits
  const Vec<double> m = fromBits<double>((bitsOf(x) & simd::broadcast<U>(0x000FFFFFFFFFFFFF)) |
                                         simd::broadcast<U>(0x3F50000000000000));
  const Vec<double> r = simd::roundScale<0x08>(simd::reciprocalEstimate(m));
  const Vec<double> z = fma(m, r, splat(-1.0));
  // The biased exponent field, from 2^52 + field, less 1022 or 1023: exact.
  const Vec<double> field = fromBits<double>(
      (simd::shiftRight(bitsOf(x), 52) & simd::broadcast<U>(0x7FF)) | bitsOf(splat(0x1p52)));
  const Vec<double> e = sub(field, simd::select(simd::lessEqual(r, splat(724.0)),
                                                splat(0x1p52 + 1022.0), splat(0x1p52 + 1023.0)));
  Vec<double> q = fma(z, splat(f64(0xBFD0000148058EE1)), splat(f64(0x3FD55555555543C5)));
  q = fma(q, z, splat(f64(0xBFDFFFFFFFFFF81F)));
  q = mul(q, mul(z, z));
  // R - 512 in the low bits of 2^52 + (R - 512).
  const Vec<U> lnIndex = bitsOf(add(r, splat(0x1p52 - 512.0))) & simd::broadcast<U>(0x3FF);
  const Vec<double> s = add(add(z, q), simd::gather(vyxElemPowxFastLnTable, lnIndex));
  const Vec<double> y = mul(add(s, mul(e, splat(f64(0x3FE62E42FEFA39EF)))), splat(c));
  const Vec<double> t = mul(y, splat(f64(0x40A71547652B82FE)));
  const Vec<double> shifted = add(sub(t, splat(0.5)), splat(kShift));
  const Vec<double> rest = sub(t, sub(shifted, splat(kShift)));
  const Vec<U> n = bitsOf(shifted);  // N + 2^51 in the low 52 bits
  const Vec<double> entry = simd::gather(vyxElemPowxFastExp2Table, n & simd::broadcast<U>(2047));
  const Vec<double> w = fma(mul(rest, splat(f64(0x3F362F3904051FA1))), entry, entry);
  // (N >> 11) << 52 is n << 41 with the bits below 52 cleared: the pattern of kShift has none
  // that the shift keeps.
  const Vec<U> scale = simd::shiftLeft(n, 41) & simd::broadcast<U>(0xFFF0000000000000);
  const Mask<double> out =
      simd::maskOf<double>(simd::compare<simd::CompareInt::greaterEqual>(
                               bitsOf(y) & simd::broadcast<U>(0x7FFFFFFFFFFFFFFF),
                               simd::broadcast<U>(0x4086232B00000000))
                               .bits);
  return {fromBits<double>(bitsOf(w) + scale), out};
}

// The general path: the high and middle accuracies share the logarithm and the product and
// differ in the power of two; the fast one has its own steps. Worst error measured against MPFR,
// all binades: 0.51 ulp (high), 0.99 ulp (middle; 1.34 ulp for results in the few binades above
// 2^-1022, where Sc z is subnormal), 1.43e-8 relative (fast: the linear step's excess where
// N mod 2048 = 0, whose entry carries no centring factor).
template <RootAccuracy kAccuracy>
struct Powx64 : KernelShape<double, 32> {
  // The high accuracy's chain is the longest: two vectors at a time, each stage over both.
  static constexpr int kStepGroup = kAccuracy == RootAccuracy::high ? 2 : 1;
  PowerExponent c;  // not allSpecial

  Mask<double> step(const Vec<double>* in, Vec<double>* out) const {
    if constexpr (kAccuracy == RootAccuracy::fast) {
      const FastPower power = powerFast(c.c, in[0]);
      out[0] = power.value;
      return notPositiveNormal(in[0]) | power.outOfRange;
    } else {
      Mask<double> left[1];
      generalSteps<1>(in, out, left);
      return left[0];
    }
  }
  // The frame's group of vectors, each with the results and lanes that step gives it.
  void steps(const Vec<double> (*in)[1], Vec<double> (*out)[1], Mask<double>* left) const {
    static_assert(kAccuracy != RootAccuracy::fast);
    Vec<double> x[detail::bound(kStepGroup)], y[detail::bound(kStepGroup)];
    for (int v = 0; v < kStepGroup; ++v) x[v] = in[v][0];
    generalSteps<kStepGroup>(x, y, left);
    for (int v = 0; v < kStepGroup; ++v) out[v][0] = y[v];
  }
  int finish(const double* in, double* out) const {
    return ownsElemPowxSpecial_64f(in[0], c.c, out);
  }

 private:
  // kN vectors of the high or middle accuracy, the logarithms of all, then the products, then
  // the powers of two: one vector's stages wait on each other, the vectors' do not.
  template <int kN>
  void generalSteps(const Vec<double>* x, Vec<double>* y, Mask<double>* left) const {
    Log2Pair logs[detail::bound(kN)];
    ScaledProduct products[detail::bound(kN)];
    for (int v = 0; v < kN; ++v) logs[v] = powerLog2(x[v]);
    for (int v = 0; v < kN; ++v) products[v] = powerProduct(c, logs[v]);
    for (int v = 0; v < kN; ++v) {
      const ScaledProduct& p = products[v];
      y[v] = kAccuracy == RootAccuracy::high ? powerExp2High(p.z, p.k) : powerExp2Mid(p.z, p.k);
      left[v] = notPositiveNormal(x[v]) | p.outOfRange;
    }
  }
};

// The exponents that the general path does not serve (allSpecial): every element by the scalar
// routine.
struct PowxScalar : KernelShape<double, 8> {
  double c;

  Mask<double> step(const Vec<double>* in, Vec<double>* out) const {
    out[0] = in[0];
    return simd::allLanes<double>();
  }
  int finish(const double* in, double* out) const { return ownsElemPowxSpecial_64f(in[0], c, out); }
};

}  // namespace vyx::elem
