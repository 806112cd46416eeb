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

#include "elem/tables.h"
#include "vyxs/types.h"

namespace vyx::elem {

// 2^(j/16)/2 and 2^(-j/16)/2, each as the nearest double and the rest to nearest.
inline constexpr std::array<std::uint64_t, 16> kHalfPower16 = {
    0x3FE0000000000000, 0x3FE0B5586CF9890F, 0x3FE172B83C7D517B, 0x3FE2387A6E756238,
    0x3FE306FE0A31B715, 0x3FE3DEA64C123422, 0x3FE4BFDAD5362A27, 0x3FE5AB07DD485429,
    0x3FE6A09E667F3BCD, 0x3FE7A11473EB0187, 0x3FE8ACE5422AA0DB, 0x3FE9C49182A3F090,
    0x3FEAE89F995AD3AD, 0x3FEC199BDD85529C, 0x3FED5818DCFBA487, 0x3FEEA4AFA2A490DA,
};
inline constexpr std::array<std::uint64_t, 16> kHalfPower16Low = {
    0x0000000000000000, 0x3C88A62E4ADC610B, 0xBC719041B9D78A76, 0x3C89B07EB6C70573,
    0x3C76F46AD23182E4, 0x3C7ADA0911F09EBC, 0x3C6D4397AFEC42E2, 0x3C86324C054647AD,
    0xBC8BDD3413B26456, 0xBC741577EE04992F, 0x3C86E9F156864B27, 0x3C6C7C46B071F2BE,
    0x3C87A1CD345DCC81, 0x3C711065895048DD, 0x3C72ED02D75B3707, 0xBC8E9C23179C2893,
};
inline constexpr std::array<std::uint64_t, 16> kHalfInversePower16 = {
    0x3FE0000000000000, 0x3FDEA4AFA2A490DA, 0x3FDD5818DCFBA487, 0x3FDC199BDD85529C,
    0x3FDAE89F995AD3AD, 0x3FD9C49182A3F090, 0x3FD8ACE5422AA0DB, 0x3FD7A11473EB0187,
    0x3FD6A09E667F3BCD, 0x3FD5AB07DD485429, 0x3FD4BFDAD5362A27, 0x3FD3DEA64C123422,
    0x3FD306FE0A31B715, 0x3FD2387A6E756238, 0x3FD172B83C7D517B, 0x3FD0B5586CF9890F,
};
inline constexpr std::array<std::uint64_t, 16> kHalfInversePower16Low = {
    0x0000000000000000, 0xBC7E9C23179C2893, 0x3C62ED02D75B3707, 0x3C611065895048DD,
    0x3C77A1CD345DCC81, 0x3C5C7C46B071F2BE, 0x3C76E9F156864B27, 0xBC641577EE04992F,
    0xBC7BDD3413B26456, 0x3C76324C054647AD, 0x3C5D4397AFEC42E2, 0x3C6ADA0911F09EBC,
    0x3C66F46AD23182E4, 0x3C79B07EB6C70573, 0xBC619041B9D78A76, 0x3C78A62E4ADC610B,
};
// 2^(j/64) as the nearest double and the rest to nearest (absolute, unlike the exponential's).
inline constexpr std::array<std::array<std::uint64_t, 2>, 64> kPower64 = {{
    {0x3FF0000000000000, 0x0000000000000000}, {0x3FF02C9A3E778061, 0xBC719083535B085D},
    {0x3FF059B0D3158574, 0x3C8D73E2A475B465}, {0x3FF0874518759BC8, 0x3C6186BE4BB284FF},
    {0x3FF0B5586CF9890F, 0x3C98A62E4ADC610B}, {0x3FF0E3EC32D3D1A2, 0x3C403A1727C57B53},
    {0x3FF11301D0125B51, 0xBC96C51039449B3A}, {0x3FF1429AAEA92DE0, 0xBC932FBF9AF1369E},
    {0x3FF172B83C7D517B, 0xBC819041B9D78A76}, {0x3FF1A35BEB6FCB75, 0x3C8E5B4C7B4968E4},
    {0x3FF1D4873168B9AA, 0x3C9E016E00A2643C}, {0x3FF2063B88628CD6, 0x3C8DC775814A8495},
    {0x3FF2387A6E756238, 0x3C99B07EB6C70573}, {0x3FF26B4565E27CDD, 0x3C82BD339940E9D9},
    {0x3FF29E9DF51FDEE1, 0x3C8612E8AFAD1255}, {0x3FF2D285A6E4030B, 0x3C90024754DB41D5},
    {0x3FF306FE0A31B715, 0x3C86F46AD23182E4}, {0x3FF33C08B26416FF, 0x3C932721843659A6},
    {0x3FF371A7373AA9CB, 0xBC963AEABF42EAE2}, {0x3FF3A7DB34E59FF7, 0xBC75E436D661F5E3},
    {0x3FF3DEA64C123422, 0x3C8ADA0911F09EBC}, {0x3FF4160A21F72E2A, 0xBC5EF3691C309278},
    {0x3FF44E086061892D, 0x3C489B7A04EF80D0}, {0x3FF486A2B5C13CD0, 0x3C73C1A3B69062F0},
    {0x3FF4BFDAD5362A27, 0x3C7D4397AFEC42E2}, {0x3FF4F9B2769D2CA7, 0xBC94B309D25957E3},
    {0x3FF5342B569D4F82, 0xBC807ABE1DB13CAD}, {0x3FF56F4736B527DA, 0x3C99BB2C011D93AD},
    {0x3FF5AB07DD485429, 0x3C96324C054647AD}, {0x3FF5E76F15AD2148, 0x3C9BA6F93080E65E},
    {0x3FF6247EB03A5585, 0xBC9383C17E40B497}, {0x3FF6623882552225, 0xBC9BB60987591C34},
    {0x3FF6A09E667F3BCD, 0xBC9BDD3413B26456}, {0x3FF6DFB23C651A2F, 0xBC6BBE3A683C88AB},
    {0x3FF71F75E8EC5F74, 0xBC816E4786887A99}, {0x3FF75FEB564267C9, 0xBC90245957316DD3},
    {0x3FF7A11473EB0187, 0xBC841577EE04992F}, {0x3FF7E2F336CF4E62, 0x3C705D02BA15797E},
    {0x3FF82589994CCE13, 0xBC9D4C1DD41532D8}, {0x3FF868D99B4492ED, 0xBC9FC6F89BD4F6BA},
    {0x3FF8ACE5422AA0DB, 0x3C96E9F156864B27}, {0x3FF8F1AE99157736, 0x3C85CC13A2E3976C},
    {0x3FF93737B0CDC5E5, 0xBC675FC781B57EBC}, {0x3FF97D829FDE4E50, 0xBC9D185B7C1B85D1},
    {0x3FF9C49182A3F090, 0x3C7C7C46B071F2BE}, {0x3FFA0C667B5DE565, 0xBC9359495D1CD533},
    {0x3FFA5503B23E255D, 0xBC9D2F6EDB8D41E1}, {0x3FFA9E6B5579FDBF, 0x3C90FAC90EF7FD31},
    {0x3FFAE89F995AD3AD, 0x3C97A1CD345DCC81}, {0x3FFB33A2B84F15FB, 0xBC62805E3084D708},
    {0x3FFB7F76F2FB5E47, 0xBC75584F7E54AC3B}, {0x3FFBCC1E904BC1D2, 0x3C823DD07A2D9E84},
    {0x3FFC199BDD85529C, 0x3C811065895048DD}, {0x3FFC67F12E57D14B, 0x3C92884DFF483CAD},
    {0x3FFCB720DCEF9069, 0x3C7503CBD1E949DB}, {0x3FFD072D4A07897C, 0xBC9CBC3743797A9C},
    {0x3FFD5818DCFBA487, 0x3C82ED02D75B3707}, {0x3FFDA9E603DB3285, 0x3C9C2300696DB532},
    {0x3FFDFC97337B9B5F, 0xBC91A5CD4F184B5C}, {0x3FFE502EE78B3FF6, 0x3C839E8980A9CC8F},
    {0x3FFEA4AFA2A490DA, 0xBC9E9C23179C2893}, {0x3FFEFA1BEE615A27, 0x3C9DC7F486A4B6B0},
    {0x3FFF50765B6E4540, 0x3C99D3E12DD8A18B}, {0x3FFFA7C1819E90D8, 0x3C874853F3A5931E},
}};

// e^a / 2 of one magnitude a below 1025 ln 2, by 64ths of ln 2, unfused; the largest scale
// 2^1024 taken as 2^1023 twice.
inline double halfExponential(double a) {
  constexpr double kShifter = 6755399441055744.0;  // 1.5 2^52
  const double t = a * f64(0x40571547652B82FE) + kShifter;
  const double k = t - kShifter;
  const double r = (a + k * f64(0xBF862E42FEFA0000)) + k * f64(0xBD1CF79ABC9E3B3A);
  double u = r * f64(0x3F56C16A1C2A3FFD) + f64(0x3F8111123AAF20D3);
  u = r * u + f64(0x3FA5555555558FCC);
  u = r * u + f64(0x3FC55555555548F8);
  u = r * u + 0.5;
  u = r * u;
  u = r * u;
  const double p = r + u;
  const auto pattern = std::bit_cast<std::uint64_t>(t);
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

struct SinhHigh64 {
  using Element = double;
  static constexpr int kBlock = 16;

  // |x| from 669.775390625 on, infinities and NaN.
  static Mask<double> special(Vec<double> x) {
    return simd::maskOf<double>(
        simd::compare<simd::CompareInt::greater>(bitsOf(simd::abs(x)),
                                                 simd::broadcast<std::uint64_t>(0x4084EE33FFFFFFFF))
            .bits);
  }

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
  static Mask<double> special(Vec<double> x) {
    return simd::maskOf<double>(
        simd::compare<simd::CompareInt::greater>(bitsOf(simd::abs(x)),
                                                 simd::broadcast<std::uint64_t>(0x40861D99FFFFFFFF))
            .bits);
  }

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
using CoshMid64 = Cosh64<CoshAccuracy::mid>;
using CoshHigh64 = Cosh64<CoshAccuracy::high>;
using CoshFast64 = Cosh64<CoshAccuracy::fast>;

}  // namespace vyx::elem
