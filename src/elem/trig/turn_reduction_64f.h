// The reduction of any finite double modulo 2 pi with 128 bits of the fraction of a turn, and
// the sine of a point of the 512-point turn table plus a remainder: the large-argument path of
// the double-precision sine and cosine kernels, within about half an ulp also for the doubles
// nearest to multiples of pi/2.
//
// Reduction: a = M 2^(e - 1075) with the 53-bit significand M; M times the window of 1/(2 pi)
// for e, modulo 2^192, is frac(|a| / (2 pi)) to 2^-139 turn. Its top 128 bits become three
// doubles with a's sign (exact), the nearest multiple of 1/512 turn the index k, and the rest,
// as a double-double in turns times 2 pi, the remainder rHi + rLo:
//   a = 2 pi k / 512 + rHi + rLo  (mod 2 pi).
//
// Evaluation from row {Clo, Chi, Shi, Slo} of an angle t (Chi a power of two, so Chi rHi is
// exact, C = Chi + Clo):
//   sin(t + r) = Shi + Slo + C r + C (sin r - r) + Shi (cos r - 1),
// the leading sum Shi + C rHi with its two rounding errors carried apart, in one of two orders.
#pragma once

#include <cstdint>

#include "elem/trig/trig_tables.h"
#include "elem/vector_math.h"

namespace vyx::elem {

struct TurnReduced {
  Vec<std::uint64_t> k;  // 0 .. 511 in the low 9 bits
  Vec<double> rHi, rLo;
};

inline TurnReduced reduceTurns(Vec<double> a) {
  using U = std::uint64_t;
  const auto u = [](U v) { return simd::broadcast<U>(v); };
  const auto low32 = [&](Vec<U> v) { return v & u(0xFFFFFFFF); };
  const auto high32 = [](Vec<U> v) { return simd::shiftRight(v, 32); };
  // 32 x 32 -> 64-bit products of values below 2^32.
  const auto product = [](Vec<U> x, Vec<U> y) {
    return simd::mulEven(simd::bitCast<std::uint32_t>(x), simd::bitCast<std::uint32_t>(y));
  };
  const Vec<U> bits = bitsOf(a);
  const Vec<U> e = simd::shiftRight(bits, 52) & u(0x7FF);
  const Vec<U> mh = (high32(bits) & u(0x000FFFFF)) | u(0x00100000);
  const Vec<U> ml = low32(bits);
  const U* rows = &kInverseTwoPiRows192.row[0][0];
  const Vec<U> at = e * u(3);
  const Vec<U> w0 = simd::gather(rows, at), w1 = simd::gather(rows + 1, at),
               w2 = simd::gather(rows + 2, at);
  const Vec<U> w0h = high32(w0), w0l = low32(w0), w1h = high32(w1), w1l = low32(w1),
               w2h = high32(w2), w2l = low32(w2);
  // Bits 64 to 191 of M times the window (bits at and above 192 are whole turns).
  const Vec<U> w1lMl = product(w1l, ml), w1hMl = product(w1h, ml), w0lMl = product(w0l, ml);
  const Vec<U> p64 =
      low32(w1lMl) + product(w2h, mh) + high32(product(w2h, ml)) + high32(product(w2l, mh));
  const Vec<U> p96 = high32(w1lMl) + product(w1l, mh) + low32(w1hMl) + high32(p64);
  const Vec<U> p128 = low32(w0lMl) + product(w1h, mh) + high32(w1hMl) + high32(p96);
  const Vec<U> top = simd::shiftLeft(product(w0h, ml) + product(mh, w0l), 32) +
                     (w0lMl & u(0xFFFFFFFF00000000)) + p128;
  // The 128 fraction bits as three doubles with the sign of a.
  const Vec<U> sign = signOf(a);
  const Vec<double> high =
      fromBits<double>(sign | u(0x3FF0000000000000) | simd::shiftRight(top, 12));
  const Vec<U> middleBase = sign | u(0x3CB0000000000000);
  const Vec<double> middle =
      sub(fromBits<double>(middleBase | simd::shiftLeft(p128 & u(0xFFF), 40) |
                           simd::shiftLeft(low32(p96), 8) | (simd::shiftRight(p64, 24) & u(0xFF))),
          fromBits<double>(middleBase));
  const Vec<U> lowBase = sign | u(0x3970000000000000);
  const Vec<double> low = sub(fromBits<double>(lowBase | simd::shiftLeft(p64 & u(0xFFFFFF), 28)),
                              fromBits<double>(lowBase));
  // The nearest multiple of 1/512 turn; the 1.0 in high adds 512 and leaves k alone.
  const Vec<double> shifter = splat(f64(0x42A8000000000000));  // 1.5 * 2^43
  const Vec<double> s = add(high, shifter);
  Vec<U> k = bitsOf(s) & u(0x1FF);
  const Vec<double> d = sub(high, sub(s, shifter));
  const Vec<double> yHi = add(d, middle);
  const Vec<double> yLo = add(add(middle, sub(d, yHi)), low);
  const Vec<double> twoPiHi = splat(f64(0x401921FB54442D18)),
                    twoPiLo = splat(f64(0x3CB1A62633145C07));
  Vec<double> rHi = mul(yHi, twoPiHi);
  Vec<double> rLo = fma(twoPiHi, yHi, -rHi);
  rLo = fma(twoPiLo, yHi, rLo);
  rLo = fma(twoPiHi, yLo, rLo);
  // Tiny arguments are their own remainder; a NaN gives none.
  const Mask<double> tiny =
      simd::compare<simd::Compare::lessEqualOQ>(simd::abs(a), splat(f64(0x3EB0000000000000)));
  const Mask<double> nan = simd::isNaN(a);
  rHi = simd::select(tiny, a, simd::select(nan, simd::zero<double>(), rHi));
  rLo = simd::select(tiny | nan, simd::zero<double>(), rLo);
  k = simd::select(simd::maskOf<U>(tiny.bits), simd::zero<U>(), k);
  return {k, rHi, rLo};
}

// The two orders in which the sum of the evaluation is formed.
enum class TurnSum { sineCosine, cosine };

// sin(2 pi row / 512 + rHi + rLo) from row (mod 512) of the turn table.
template <TurnSum kOrder>
inline Vec<double> sineFromTurnTable(Vec<std::uint64_t> row, Vec<double> rHi, Vec<double> rLo) {
  const auto* table = reinterpret_cast<const double*>(&kTurnTable512Bits[0][0]);
  const Vec<std::uint64_t> at = simd::shiftLeft(row & simd::broadcast<std::uint64_t>(0x1FF), 2);
  const Vec<double> clo = simd::gather(table, at), chi = simd::gather(table + 1, at),
                    shi = simd::gather(table + 2, at), slo = simd::gather(table + 3, at);
  const Vec<double> c = add(chi, clo);
  const Vec<double> z = mul(rHi, rHi);
  const Vec<double> sinTail =
      mul(mul(fma(z, splat(f64(0x3F81110FABB3551C)), splat(f64(0xBFC5555555554448))), z), rHi);
  const Vec<double> cosTail =
      mul(fma(fma(z, splat(f64(0xBF56C16AB163B2D7)), splat(f64(0x3FA5555555554CCF))), z,
              splat(f64(0xBFE0000000000000))),
          z);
  const Vec<double> a0 = fma(chi, rHi, shi);
  const Vec<double> h = fma(rHi, clo, a0);
  const Vec<double> e1 = fma(rHi, clo, sub(a0, h));
  const Vec<double> e2 = fma(rHi, chi, sub(shi, a0));
  const Vec<double> t = fma(rLo, fma(-shi, rHi, c), slo);
  if constexpr (kOrder == TurnSum::sineCosine) {
    Vec<double> s = fma(sinTail, c, t);
    s = fma(cosTail, shi, add(s, e1));
    return add(h, add(s, e2));
  } else {
    Vec<double> v = fma(sinTail, c, add(e1, e2));
    v = fma(cosTail, shi, v);
    return add(h, add(v, t));
  }
}

}  // namespace vyx::elem
