// ln x over vectors of float and double, with the scalar routine for zeros, infinities and
// negative values. Positive denormals stay on the vector path: the exponent and significand
// extractions normalise them.
//
// Worst error measured against the exact ln x over every positive binade: 1.8 ulp (float),
// 3.2 ulp (double middle accuracy), 0.56 ulp (double high accuracy).
#pragma once

#include <cstdint>
#include <limits>

#include "elem/explog_tables.h"
#include "elem/tables.h"
#include "vyxs/types.h"

namespace vyx::elem {

// The logarithm's domain error gives the positive quiet NaN, not the processor's default one.
template <std::floating_point T>
inline int lnSpecialLane(const T* px, T* result) {
  const T x = *px;
  const auto bits = std::bit_cast<Bits<T>>(x);
  constexpr int kFraction = std::numeric_limits<T>::digits - 1;
  constexpr Bits<T> kExponent =
      static_cast<Bits<T>>(~Bits<T>{0} >> 1 & ~((Bits<T>{1} << kFraction) - 1));
  constexpr Bits<T> kPositiveQuietNaN = kExponent | (Bits<T>{1} << (kFraction - 1));
  if ((bits & kExponent) == kExponent) {
    if (x == -std::numeric_limits<T>::infinity()) {
      *result = std::bit_cast<T>(kPositiveQuietNaN);
      return vyxStsWarnDomain;
    }
    *result = x * x;
    return vyxStsOk;
  }
  if (x == T(0)) {
    *result = -std::numeric_limits<T>::infinity();
    return vyxStsWarnSingularity;
  }
  *result = std::bit_cast<T>(kPositiveQuietNaN);
  return vyxStsWarnDomain;
}

// ---- double, middle accuracy ----
//
// x = m 2^e, m in [1, 2); c = 1/m to a multiple of 1/16 (from the 14-bit estimate); r = c m - 1,
// |r| < 1/16; ln x = e' ln 2 - ln v + ln(1 + r), where v = 2c when c < 3/4 (then e' = e + 1),
// else v = c, and -ln v comes from an 8-entry table at the three leading fraction bits of c.

// x = m 2^e, m in [1, 2); c = 1/m to a multiple of 1/16, ties to even, from the 14-bit
// estimate; r = c m - 1; the exponent e' (e + 1 where c < 3/4), and the table's lane k, the
// three leading fraction bits of c, in the low bits of k's lanes.
struct LnReduction64 {
  Vec<double> r, exponent;
  Vec<std::uint64_t> k;
};
inline LnReduction64 lnReduction64(Vec<double> x) {
  const Vec<double> e = simd::exponentOf(x);
  const Vec<double> m = simd::mantissaOf<0>(x);
  // The estimate, in [1/2, 1] for every lane that the vector path finishes, rounded by a
  // shifter (the same bits as rounding it to four fraction bits): from 2^48 to 2^49 doubles are
  // 1/16 apart, and the low three bits of the sum's pattern are 16c mod 8, that is k.
  const Vec<double> shifter = splat(f64(0x42F0000000000000));
  const Vec<double> sum = add(simd::reciprocalEstimate(m), shifter);
  const Vec<double> c = sub(sum, shifter);
  // e + 1 is exact (e is a whole number, an infinity or NaN), so it needs no rounding of its own
  // and raises nothing; as a plain addition it folds into the selection.
  return {fma(c, m, splat(-1.0)), simd::select(simd::less(c, splat(0.75)), e + splat(1.0), e),
          bitsOf(sum)};
}

// The fast accuracy: a polynomial of degree 6 in place of 10 (absolute error up to about 2e-11
// on [1/2, 2]).
template <bool kFast>
struct Ln64 {
  using Element = double;
  static constexpr int kBlock = kFast ? 16 : 32;

  // +-0, +-Inf and negative values, denormals included; NaN stays on the vector path.
  static Mask<double> special(Vec<double> x) { return simd::classify<0x5E>(x); }

  static Vec<double> compute(Vec<double> x) {
    const auto [r, exponent, k] = lnReduction64(x);
    Vec<double> p;
    if constexpr (kFast)
      p = horner(r, std::array<double, 5>{f64(0xBFE00000006661EF), f64(0x3FD555502024AAB1),
                                          f64(0xBFCFFFF289B15435), f64(0x3FC9B53BE7EAD47D),
                                          f64(0xBFC570FAD80A4B64)});
    else
      p = horner(r, std::array<double, 9>{
                        f64(0xBFE0000000000007), f64(0x3FD555555554C04A), f64(0xBFCFFFFFFFFDC42C),
                        f64(0x3FC99999A2DFBB47), f64(0xBFC5555562046F41), f64(0x3FC2490ABAA89CDE),
                        f64(0xBFBFFFC5826CF903), f64(0x3FBCAC8227F9F69E), f64(0xBFB9D45BAFA806C9)});
    const Vec<double> q = fma(p, mul(r, r), r);
    const Vec<double> table = lookupIn<double>(kLnTable8, k);
    const Vec<double> h = fma(exponent, splat(f64(0x3FE62E42FEFA39EF)), table);
    return add(h, q);
  }

  static int lane(const double* x, double* result) { return lnSpecialLane(x, result); }
};
using LnMid64 = Ln64<false>;
using LnFast64 = Ln64<true>;

// ---- double, high accuracy ----
//
// The reduction of the middle accuracy, with ln 2 and the table in two parts (the high parts
// multiples of 2^-36 and 2^-40, so e' ln2_hi + table_hi is exact) and the pieces added with
// the rounding error of r's share carried along. NaN lanes go to the scalar routine too.

struct LnHigh64 {
  using Element = double;
  static constexpr int kBlock = 32;

  // As the middle accuracy, and every NaN.
  static Mask<double> special(Vec<double> x) { return simd::classify<0xDF>(x); }

  static Vec<double> compute(Vec<double> x) {
    const auto [r, exponent, k] = lnReduction64(x);
    const Vec<double> p =
        horner(r, std::array<double, 10>{f64(0xBFE0000000000008), f64(0x3FD5555555555580),
                                         f64(0xBFCFFFFFFFFDA662), f64(0x3FC9999999959EA2),
                                         f64(0xBFC55555626F41E5), f64(0x3FC24924A36E51FF),
                                         f64(0xBFBFFFC466AF551D), f64(0x3FBC718497BDD31F),
                                         f64(0xBFB9D4D94C6A34BD), f64(0x3FB7811843796ACA)});
    const Vec<double> r2 = mul(r, r);
    const Vec<double> s =
        fma(exponent, splat(f64(0x3FE62E42FEFA0000)), lookupIn<double>(kLnTable8High, k));
    const Vec<double> h = add(s, r);
    const Vec<double> taken = sub(h, s);  // the part of r that h holds
    const Vec<double> low = fma(r2, p, sub(r, taken));
    const Vec<double> t =
        fma(splat(f64(0x3D7CF79ABC9E0000)), exponent, lookupIn<double>(kLnTable8Low, k));
    return add(h, add(low, t));
  }

  static int lane(const double* x, double* result) { return lnSpecialLane(x, result); }
};

// ---- float, middle accuracy ----
//
// x = 2^E m, m in [3/4, 3/2); ln(1 + t), t = m - 1, by one of 16 cubic fits t (c1 + c2 t + c3 t^2
// + c4 t^3), the row picked by the four leading fraction bits of m: [1, 3/2) in sixteenths, then
// [3/4, 1) in thirty-seconds. The fits have no constant term, so m = 1 gives 0 exactly.

// The fast accuracy: quadratic fits t (c1 + c2 t + c3 t^2) on the same rows.
template <bool kFast>
struct Ln32 {
  using Element = float;
  static constexpr int kBlock = kFast ? 16 : 32;

  static constexpr std::array<std::uint32_t, 16> kFastC1 = {
      0x3F800000, 0x3F7FF60F, 0x3F7FD55A, 0x3F7F9762, 0x3F7F39E1, 0x3F7EBCF6,
      0x3F7E221C, 0x3F7D6B86, 0x3F80C697, 0x3F80757F, 0x3F8040E0, 0x3F802072,
      0x3F800DF1, 0x3F80049C, 0x3F8000DF, 0x3F800000};
  static constexpr std::array<std::uint32_t, 16> kFastC2 = {
      0xBEFFBD9F, 0xBEFD4C8B, 0xBEF93411, 0xBEF4074E, 0xBEEE2C74, 0xBEE7EAF9,
      0xBEE17501, 0xBEDAEDBB, 0xBEDABF99, 0xBEE64FD3, 0xBEEF101A, 0xBEF5881B,
      0xBEFA2464, 0xBEFD3C5F, 0xBEFF16CA, 0xBEFFED39};
  static constexpr std::array<std::uint32_t, 16> kFastC3 = {
      0x3E9F5A07, 0x3E8B868E, 0x3E760E62, 0x3E5A55A8, 0x3E42D74F, 0x3E2EC63A,
      0x3E1D832D, 0x3E0E9119, 0x3F1B0F68, 0x3F0DDD15, 0x3F0236CB, 0x3EEFC41F,
      0x3EDD5D70, 0x3ECCE9A0, 0x3EBE25FA, 0x3EB0DA76};

  static constexpr std::array<std::uint32_t, 16> kC1 = {
      0x3F800000, 0x3F7FFF55, 0x3F7FFB64, 0x3F7FF0DB, 0x3F7FDCBC, 0x3F7FBCB5,
      0x3F7F8F2C, 0x3F7F532C, 0x3F7FA089, 0x3F7FD0DC, 0x3F7FEAC4, 0x3F7FF79D,
      0x3F7FFD4C, 0x3F7FFF62, 0x3F7FFFEF, 0x3F800000};
  static constexpr std::array<std::uint32_t, 16> kC2 = {
      0xBEFFFE93, 0xBEFFC28B, 0xBEFF0773, 0xBEFDB76B, 0xBEFBD4FB, 0xBEF96E20,
      0xBEF69561, 0xBEF35E29, 0xBF060F28, 0xBF037AC6, 0xBF01DE22, 0xBF00E8DA,
      0xBF0061A0, 0xBF001FA4, 0xBF0005F1, 0xBF00001B};
  static constexpr std::array<std::uint32_t, 16> kC3 = {
      0x3EAA36BB, 0x3EA68B39, 0x3EA0B403, 0x3E99B179, 0x3E922487, 0x3E8A71E0,
      0x3E82D7C6, 0x3E76F776, 0x3E4684FE, 0x3E758F3D, 0x3E8BEA95, 0x3E982131,
      0x3EA088C4, 0x3EA5FC8D, 0x3EA9260B, 0x3EAA88FA};
  static constexpr std::array<std::uint32_t, 16> kC4 = {
      0xBE6831EF, 0xBE40408E, 0xBE20CE25, 0xBE07BB45, 0xBDE70571, 0xBDC611F1,
      0xBDAAF886, 0xBD947E78, 0xBF15EE8D, 0xBF040BD7, 0xBEE9B172, 0xBECFB3F7,
      0xBEB95BAB, 0xBEA60C13, 0xBE9546FB, 0xBE86A5E0};

  static Mask<float> special(Vec<float> x) { return simd::classify<0x5E>(x); }

  static Vec<float> compute(Vec<float> x) {
    const Vec<float> m = simd::mantissaOf<3>(x);
    const Vec<float> exponent = sub(simd::exponentOf(x), simd::exponentOf(m));
    const Vec<std::uint32_t> row = simd::shiftRight(bitsOf(m), 19);
    const Vec<float> t = sub(m, splat(1.0f));
    Vec<float> p;
    if constexpr (kFast) {
      p = fma(t, lookupIn<float>(kFastC3, row), lookupIn<float>(kFastC2, row));
    } else {
      p = fma(t, lookupIn<float>(kC4, row), lookupIn<float>(kC3, row));
      p = fma(t, p, lookupIn<float>(kC2, row));
    }
    p = fma(t, p, lookupIn<float>(kFast ? kFastC1 : kC1, row));
    const Vec<float> y = mul(exponent, splat(f32(0x3F317218)));
    return fma(t, p, y);
  }

  static int lane(const float* x, float* result) { return lnSpecialLane(x, result); }
};
using LnMid32 = Ln32<false>;
using LnFast32 = Ln32<true>;

// ---- float, high accuracy ----
//
// r, the 14-bit reciprocal of x rounded to four fraction bits, and u = r x - 1: ln x = -ln r +
// ln(1 + u), -ln r in a high part (a multiple of 2^-15) and a low one, the sum compensated. Where
// r is no positive normal (x near the ends of the range, or special) the whole vector is taken
// again from the significand in [1/2, 1) and those lanes take that value. Worst error measured:
// 0.57 ulp.

struct LnHigh32 {
  using Element = float;
  static constexpr int kBlock = 32;

  // +-0, +-Inf, negative values and NaN.
  static Mask<float> special(Vec<float> x) { return simd::classify<0xDF>(x); }

  // hi + (lo + the rounding error of hi), hi = a + u, lo = b + u^2 P(u).
  static Vec<float> finish(Vec<float> a, Vec<float> b, Vec<float> u) {
    const Vec<float> hi = add(a, u);
    Vec<float> p = fma(u, splat(f32(0x3E4DA3BA)), splat(f32(0xBE806B6A)));
    p = fma(u, p, splat(f32(0x3EAAAA84)));
    p = fma(u, p, splat(f32(0xBEFFFFE5)));
    const Vec<float> u2 = mul(u, u);
    const Vec<float> error = sub(u, sub(hi, a));
    const Vec<float> lo = fma(u2, p, b);
    return add(hi, add(lo, error));
  }

  static Vec<float> compute(Vec<float> x) {
    const Vec<float> ln2High = splat(f32(0x3F317200)), ln2Low = splat(f32(0x35BFBE8E));
    // The estimate to four fraction bits, ties away from zero; a carry makes the next power.
    const Vec<std::uint32_t> rounded =
        (bitsOf(simd::reciprocalEstimate(x)) + simd::broadcast<std::uint32_t>(0x00040000)) &
        simd::broadcast<std::uint32_t>(0xFFF80000);
    const Vec<float> r = simd::bitCast<float>(rounded);
    const Vec<std::uint32_t> j = simd::shiftRight(rounded, 19);
    const Vec<float> er = simd::exponentOf(r);
    const Vec<float> u = fma(r, x, splat(-1.0f));
    const Vec<float> main = finish(fma(er, -ln2High, lookupIn<float>(kMinusLnSixteenths, j)),
                                   fma(er, -ln2Low, lookupIn<float>(kMinusLnSixteenthsLow, j)), u);
    const Mask<float> fails = simd::classify<0xFF>(r);
    if (simd::none(fails)) return main;
    const Vec<float> m = simd::mantissaOf<2>(x);  // [1/2, 1)
    const Vec<float> rr = simd::roundScale<0x48>(simd::reciprocalEstimate(m));
    const Vec<std::uint32_t> k = simd::shiftRight(bitsOf(rr), 19);
    const Vec<float> e = sub(simd::exponentOf(x), simd::exponentOf(rr));
    const Vec<float> second = finish(fma(e, ln2High, lookupIn<float>(kLnTwoOverSixteenths, k)),
                                     fma(e, ln2Low, lookupIn<float>(kLnTwoOverSixteenthsLow, k)),
                                     fma(m, rr, splat(-1.0f)));
    return simd::select(fails, second, main);
  }

  static int lane(const float* x, float* result) { return lnSpecialLane(x, result); }
};

}  // namespace vyx::elem
