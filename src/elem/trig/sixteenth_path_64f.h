// The main path of the High double-precision sine and cosine kernels, |x| <= 2^24: x less the
// nearest multiple k of pi/16 as a double-double r + rl, and
//   sin(t + p) = sin t + cos t p + sin t (cos p - 1) + cos t (sin p - p),
//   cos(t + p) = cos t - sin t p + cos t (cos p - 1) - sin t (sin p - p),
// with t = (k mod 16) pi/16 from a 16-entry table and its low parts, the head sums formed
// with their exact rounding errors and the polynomial tails added last; bit 4 of k flips both.
// Within 0.52 ulp.
#pragma once

#include <cstdint>

#include "elem/trig/trig_tables.h"
#include "elem/vector_math.h"

namespace vyx::elem {

inline constexpr double kSixteenthBound = f64(0x4170000000000000);  // 2^24

struct SineCosine {
  Vec<double> sine, cosine;
};

inline SineCosine sineCosineBySixteenths(Vec<double> x) {
  using U = std::uint64_t;
  const Vec<double> shift = splat(f64(0x4338000000000000));             // 1.5 * 2^52
  const Vec<double> z = fma(x, splat(f64(0x40145F306DC9C883)), shift);  // 16/pi
  const Vec<double> k = sub(z, shift);
  const Vec<U> j = bitsOf(z);  // k mod 16 in the low 4 bits, k mod 32 >= 16 in bit 4
  const auto* sines = reinterpret_cast<const double(*)[16]>(kSinPi16Bits);
  const auto* cosines = reinterpret_cast<const double(*)[16]>(kCosPi16Bits);
  const Vec<double> a = lookup16(*sines, j), b = lookup16(*cosines, j);
  const Vec<U> w = simd::permute2(simd::load(kPi16Rests), j, simd::load(kPi16Rests + 8));
  // pi/16 = P1 + P2 + P3; k P1 and k P2 are exact up to 2^24.
  const Vec<double> p1 = splat(f64(0x3FC921FB54442D18)), p2 = splat(f64(0x3C61A62633000000)),
                    p3 = splat(f64(0x3A645C06E0E68948));
  const Vec<double> t1 = fnma(k, p1, x);
  const Vec<double> t2 = fnma(k, p2, t1);
  const Vec<double> r = fnma(k, p3, t2);
  const Vec<double> r2 = mul(r, r);
  const Vec<double> cq =
      horner(r2, std::array<double, 4>{f64(0xBFDFFFFFFFFFFFFC), f64(0x3FA555555554E8D6),
                                       f64(0xBF56C16C075D73F8), f64(0x3EF9FFD7D9D749BC)});
  const Vec<double> sq =
      horner(r2, std::array<double, 4>{f64(0xBFC5555555555555), f64(0x3F8111111110E99D),
                                       f64(0xBF2A01A00ED01EDE), f64(0x3EC71C97D22A73DD)});
  Vec<double> us = fma(sq, mul(b, r), mul(a, cq));
  Vec<double> uc = fnma(sq, mul(a, r), mul(b, cq));
  const Vec<double> e1 = fnma(k, p2, sub(t1, t2));
  const Vec<double> e2 = fma(p3, k, sub(r, t2));
  const Vec<double> rl = sub(e1, e2);
  const Vec<double> sh = fma(r, b, a);
  const Vec<double> ch = fnma(a, r, b);
  Vec<double> se = fma(b, r, -sub(sh, a));
  Vec<double> ce = fma(a, r, -sub(b, ch));
  const Vec<double> ws = fromBits<double>(simd::shiftLeft(w, 32));
  const Vec<double> wc = fromBits<double>(w);
  se = fma(wc, r, se);
  ce = fma(ws, r, ce);
  const Vec<double> sl = add(se, fma(ch, rl, ws));
  const Vec<double> cl = sub(fnma(sh, rl, wc), ce);
  us = fma(us, r2, sl);
  uc = fma(uc, r2, cl);
  Vec<double> s = add(sh, us);
  Vec<double> c = add(ch, uc);
  // The sums give +0 for both zeros.
  const Mask<double> zero = simd::equal(x, simd::zero<double>());
  s = simd::select(zero, flipSign(s, signOf(x)), s);
  const Vec<U> half = lowBitToSign<double>(simd::shiftRight(j, 4));
  return {flipSign(s, half), flipSign(c, half)};
}

}  // namespace vyx::elem
