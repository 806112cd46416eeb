// The sine and the cosine of double-precision arrays: the pair together, and each alone.
//
// High: the pi/16 path up to 2^24 (within 0.52 ulp), the turn reduction beyond (0.503 ulp);
// its cosine is, bit for bit, that of the High cosine kernel.
// Mid: one reduction of |x| by pi serves both, the cosine from the neighbouring half-period,
// one odd polynomial of degree 15; within 3.5 ulp up to its bound, the turn reduction beyond.
// Fast: the same reduction, a polynomial of degree 9 (7e-9 absolute and relative) up to 2^23,
// and beyond it one element at a time through a scalar routine (0.51 ulp).
// The sine alone, High: the sine of the pi/16 path; Mid: |x| less the nearest multiple of pi
// and the odd polynomial of degree 15 (3 ulp); both beyond 2^24 the turn reduction, its sum
// in the order of the cosine kernels. Fast: |x| less n pi in two parts and the polynomial of
// degree 9 of the Fast sine-cosine (7e-9) up to 2^24, beyond it the Fast sine-cosine's scalar
// routine.
#include "elem/dispatch.h"
#include "elem/kernel_frame.h"
#include "elem/trig/one_lane_64f.h"
#include "elem/trig/sixteenth_path_64f.h"
#include "elem/trig/turn_reduction_64f.h"

namespace vyx {
namespace {

using elem::f64;
using elem::Mask;
using elem::Vec;

// The lanes beyond bound, and NaNs.
inline Mask<double> beyond(Vec<double> x, double bound) {
  return simd::compare<simd::Compare::notLessEqualUQ>(simd::abs(x), elem::splat(bound));
}
// Infinities and NaNs.
inline Mask<double> infiniteOrNaN(Vec<double> x) { return simd::classify<0x99>(x); }

// sin and cos of |x| from the turn reduction, the sine given x's sign.
inline elem::SineCosine sineCosineByTurns(Vec<double> x) {
  using elem::TurnSum;
  const elem::TurnReduced t = elem::reduceTurns(simd::abs(x));
  const Vec<double> s = elem::sineFromTurnTable<TurnSum::sineCosine>(t.k, t.rHi, t.rLo);
  const Vec<double> c = elem::sineFromTurnTable<TurnSum::sineCosine>(
      t.k + simd::broadcast<std::uint64_t>(128), t.rHi, t.rLo);
  return {elem::flipSign(s, elem::signOf(x)), c};
}

// cos x from the turn reduction of the signed x and the row a quarter turn on:
// cos a = sin(a + pi/2).
inline Vec<double> cosineByTurns(Vec<double> x) {
  const elem::TurnReduced t = elem::reduceTurns(x);
  return elem::sineFromTurnTable<elem::TurnSum::cosine>(t.k + simd::broadcast<std::uint64_t>(128),
                                                        t.rHi, t.rLo);
}

// A double-precision kernel whose lanes left to finish are infinities and NaNs.
template <int kBlockElements, int kResultArrays>
struct InfinityOrNaNKernel : elem::KernelShape<double, kBlockElements, kResultArrays> {
  static int finish(const double* in, double* out) {
    return elem::finishInfinityOrNaN<double, kResultArrays>(in, out);
  }
};

// A main path (MainPath::sineCosine up to MainPath::kBound) and the turn reduction beyond.
template <class MainPath, int kBlockElements>
struct SinCos64 : InfinityOrNaNKernel<kBlockElements, 2> {
  static Mask<double> step(const Vec<double>* in, Vec<double>* out) {
    const elem::SineCosine sc = MainPath::sineCosine(in[0]);
    out[0] = sc.sine;
    out[1] = sc.cosine;
    return beyond(in[0], MainPath::kBound);
  }
  static Mask<double> rare(const Vec<double>* in, Vec<double>* out, Mask<double> large) {
    const elem::SineCosine big = sineCosineByTurns(in[0]);
    out[0] = simd::select(large, big.sine, out[0]);
    out[1] = simd::select(large, big.cosine, out[1]);
    return infiniteOrNaN(in[0]);
  }
};

struct SixteenthsSineCosine {
  static constexpr double kBound = elem::kSixteenthBound;
  static elem::SineCosine sineCosine(Vec<double> x) { return elem::sineCosineBySixteenths(x); }
};

// pi = P1 + P2 + P3, P2 cut toward zero; n P1 is exact below 2^23.
constexpr double kPi1 = f64(0x400921FB54442D18), kPi2 = f64(0x3CA1A62633145C06),
                 kPi3 = f64(0x395C1CD129024E09);

// a = |x| less n pi and less (n +- 1/2) pi, the half step taking the sign of the first.
struct HalfPeriods {
  Vec<double> r, rc;            // the sine's and the cosine's remainders
  Vec<std::uint64_t> parity;    // n mod 2, in the sign bit
  Vec<std::uint64_t> halfSign;  // the sign of r before its last part
};

// a less the nearest multiple n of pi, pi in two parts; the parity of n in the sign bit.
struct HalfTurns {
  Vec<double> n, r;
  Vec<std::uint64_t> parity;
};

inline HalfTurns halfTurns(Vec<double> a) {
  using elem::fma;
  using elem::splat;
  const Vec<double> shifter = splat(f64(0x4338000000000000));
  const Vec<double> s = fma(a, splat(f64(0x3FD45F306DC9C883)), shifter);  // 1/pi
  const Vec<double> n = elem::sub(s, shifter);
  Vec<double> r = elem::fnma(n, splat(kPi1), a);
  r = elem::fnma(n, splat(kPi2), r);
  return {n, r, elem::lowBitToSign<double>(elem::bitsOf(s))};
}

template <int kParts>
inline HalfPeriods halfPeriods(Vec<double> a) {
  using elem::fma;
  using elem::splat;
  const HalfTurns h = halfTurns(a);
  Vec<double> r = h.r;
  const Vec<std::uint64_t> halfSign = elem::signOf(r);
  const Vec<double> m = elem::add(h.n, elem::fromBits<double>(elem::bitsOf(splat(0.5)) | halfSign));
  Vec<double> rc = elem::fnma(m, splat(kPi1), a);
  rc = elem::fnma(m, splat(kPi2), rc);
  if constexpr (kParts == 3) {
    r = fma(splat(-kPi3), h.n, r);
    rc = fma(splat(-kPi3), m, rc);
  }
  return {r, rc, h.parity, halfSign};
}

// sin x and cos x from S(r) and S(rc): cos a = -(-1)^n sin(a - (n + 1/2) pi) for r >= 0 and
// (-1)^n sin(a - (n - 1/2) pi) below; zeros have cosine 1.
inline elem::SineCosine fromHalfPeriods(Vec<double> x, const HalfPeriods& h, Vec<double> sr,
                                        Vec<double> src) {
  const Vec<std::uint64_t> sign = simd::broadcast<std::uint64_t>(0x8000000000000000);
  const Vec<double> s = elem::flipSign(sr, elem::signOf(x) ^ h.parity);
  Vec<double> c = elem::flipSign(src, sign ^ h.halfSign ^ h.parity);
  c = simd::select(simd::equal(x, simd::zero<double>()), elem::splat(1.0), c);
  return {s, c};
}

struct HalfPeriodSineCosine {
  static constexpr double kBound = f64(0x4160000000000000);  // 2^23
  static Vec<double> odd15(Vec<double> t) {
    const Vec<double> z = elem::mul(t, t);
    const Vec<double> q =
        elem::horner(z, std::array<double, 7>{f64(0xBFC55555555554A7), f64(0x3F8111111110A4A6),
                                              f64(0xBF2A01A019A5B86D), f64(0x3EC71DE38030FEA0),
                                              f64(0xBE5AE63546002231), f64(0x3DE60E6857A2F220),
                                              f64(0xBD69F0D60811AAC8)});
    return elem::fma(elem::mul(q, z), t, t);
  }
  static elem::SineCosine sineCosine(Vec<double> x) {
    const HalfPeriods h = halfPeriods<3>(simd::abs(x));
    return fromHalfPeriods(x, h, odd15(h.r), odd15(h.rc));
  }
};

// t + t^3 (C3 + C5 t^2 + C7 t^4 + C9 t^6): sin t within 6.83e-9 on [-pi/2, pi/2], the polynomial
// of the Fast sine-cosine and of the Fast sine.
inline Vec<double> odd9(Vec<double> t) {
  const Vec<double> u = elem::mul(t, t);
  Vec<double> q =
      elem::horner(u, std::array<double, 4>{f64(0xBFC55554AD3EAF1F), f64(0x3F8110EA968A0185),
                                            f64(0xBF29F67D9395D587), f64(0x3EC5D4567512BBD5)});
  q = elem::mul(q, u);
  return elem::fma(t, q, t);
}

struct SinCos64Fast : elem::KernelShape<double, 32, 2> {
  static Mask<double> step(const Vec<double>* in, Vec<double>* out) {
    const Vec<double> x = in[0];
    const Vec<double> a = simd::abs(x);
    const HalfPeriods h = halfPeriods<2>(a);
    const elem::SineCosine sc = fromHalfPeriods(x, h, odd9(h.r), odd9(h.rc));
    out[0] = sc.sine;
    out[1] = sc.cosine;
    return beyond(x, f64(0x4160000000000000));  // 2^23, NaNs and infinities
  }
  static int finish(const double* in, double* out) {
    return elem::ownsElemSinCosSpecial_64f(in, &out[0], &out[1]);
  }
};

struct Cos64Mid : InfinityOrNaNKernel<32, 1> {
  static Mask<double> step(const Vec<double>* in, Vec<double>* out) {
    using elem::fma;
    using elem::splat;
    const Vec<double> x = in[0];
    const Vec<double> a = simd::abs(x);
    // k = floor(a / pi) exactly, from a product rounded toward zero into 2^52 + k.
    const Vec<double> t = simd::mulAddRounded<simd::Rounding::towardZero>(
        a, splat(f64(0x3FD45F306DC9C883)), splat(f64(0x4330000000000000)));
    const Mask<double> large =
        simd::compare<simd::Compare::notLessEqualUQ>(t, splat(f64(0x43300000007FFFFE)));
    // r = (k + 1/2) pi - a, cos a = (-1)^k sin r.
    const Vec<double> n = elem::sub(t, splat(f64(0x432FFFFFFFFFFFFF)));
    Vec<double> r = fma(n, splat(kPi1), -a);
    r = fma(n, splat(kPi2), r);
    const Vec<double> r2 = elem::mul(r, r);
    r = fma(n, splat(kPi3), r);
    const Vec<double> s = elem::flipSign(r, elem::lowBitToSign<double>(elem::bitsOf(t)));
    const Vec<double> p =
        elem::horner(r2, std::array<double, 7>{f64(0xBFC55555555554A7), f64(0x3F8111111110A4A8),
                                               f64(0xBF2A01A019A5B87B), f64(0x3EC71DE38030FEA0),
                                               f64(0xBE5AE63546002231), f64(0x3DE60E6857A2F220),
                                               f64(0xBD69F0D60811AAC8)});
    const Vec<double> c = fma(elem::mul(s, r2), p, s);
    out[0] = simd::select(simd::compare<simd::Compare::lessOQ>(a, splat(f64(0x3E40000000000000))),
                          splat(1.0),
                          c);  // below 2^-27
    return large;
  }
  static Mask<double> rare(const Vec<double>* in, Vec<double>* out, Mask<double> large) {
    out[0] = simd::select(large, cosineByTurns(in[0]), out[0]);
    return infiniteOrNaN(in[0]);
  }
};

// sin |x| from the turn reduction, in the cosine kernels' order, given the sign of x.
inline Vec<double> sineByTurns(Vec<double> x) {
  const elem::TurnReduced t = elem::reduceTurns(simd::abs(x));
  return elem::flipSign(elem::sineFromTurnTable<elem::TurnSum::cosine>(t.k, t.rHi, t.rLo),
                        elem::signOf(x));
}

// One result: MainPath::value up to 2^24, MainPath::byTurns beyond (the sine of the High and
// the Mid sine kernel, the cosine of the High cosine kernel).
template <class MainPath, int kBlockElements>
struct UpTo24 : InfinityOrNaNKernel<kBlockElements, 1> {
  static Mask<double> step(const Vec<double>* in, Vec<double>* out) {
    out[0] = MainPath::value(in[0]);
    return beyond(in[0], elem::kSixteenthBound);
  }
  static Mask<double> rare(const Vec<double>* in, Vec<double>* out, Mask<double> large) {
    out[0] = simd::select(large, MainPath::byTurns(in[0]), out[0]);
    return infiniteOrNaN(in[0]);
  }
};

struct SixteenthsSine {
  static Vec<double> value(Vec<double> x) { return elem::sineCosineBySixteenths(x).sine; }
  static Vec<double> byTurns(Vec<double> x) { return sineByTurns(x); }
};

struct SixteenthsCosine {
  static Vec<double> value(Vec<double> x) { return elem::sineCosineBySixteenths(x).cosine; }
  static Vec<double> byTurns(Vec<double> x) { return cosineByTurns(x); }
};

// x less the nearest multiple n of pi, sin x = (-1)^n sin r.
struct HalfTurnSine {
  static Vec<double> byTurns(Vec<double> x) { return sineByTurns(x); }
  static Vec<double> value(Vec<double> x) {
    using elem::fma;
    using elem::splat;
    const Vec<double> shifter = splat(f64(0x4338000000000000));
    const Vec<double> k = fma(x, splat(f64(0x3FD45F306DC9C883)), shifter);
    const Vec<double> n = elem::sub(k, shifter);
    Vec<double> r = elem::fnma(n, splat(kPi1), x);
    r = elem::fnma(n, splat(kPi2), r);
    const Vec<double> s = elem::mul(r, r);
    r = fma(splat(-kPi3), n, r);
    const Vec<double> p =
        elem::horner(s, std::array<double, 7>{f64(0xBFC55555555554A8), f64(0x3F8111111110A573),
                                              f64(0xBF2A01A019A659DD), f64(0x3EC71DE3806ADD1A),
                                              f64(0xBE5AE6355AAA4A53), f64(0x3DE60E6BEE01D83E),
                                              f64(0xBD69F1517E9F65F0)});
    const Vec<double> y = fma(p, elem::mul(s, r), r);
    // (-0) p + (-0) rounds to +0: a zero takes the sign of x.
    Vec<std::uint64_t> g = elem::lowBitToSign<double>(elem::bitsOf(k));
    const Mask<double> zero = simd::equal(x, simd::zero<double>());
    g = simd::select(simd::maskOf<std::uint64_t>(zero.bits), g ^ elem::bitsOf(x), g);
    return elem::flipSign(y, g);
  }
};

// sin x = sign(x) (-1)^n sin(|x| - n pi), the Fast sine-cosine's sine up to 2^24.
struct Sin64Fast : elem::KernelShape<double, 32, 1> {
  static Mask<double> step(const Vec<double>* in, Vec<double>* out) {
    const Vec<double> x = in[0];
    const HalfTurns h = halfTurns(simd::abs(x));
    out[0] = elem::flipSign(odd9(h.r), elem::signOf(x) ^ h.parity);
    return beyond(x, elem::kSixteenthBound);
  }
  static int finish(const double* in, double* out) {
    double cosine;
    return elem::ownsElemSinCosSpecial_64f(in, &out[0], &cosine);
  }
};

template <class Policy, class... Results>
VyxStatus run64(const Vyx64f* pSrc, int len, Results*... dst) {
  return elem::runKernel(Policy{}, elem::KernelArrays<Policy>{{pSrc}, {dst...}}, len);
}

}  // namespace

VyxStatus ownsElemSinCosKernel_64f_High(const Vyx64f* pSrc, Vyx64f* pDstSin, Vyx64f* pDstCos,
                                        int len) {
  return run64<SinCos64<SixteenthsSineCosine, 16>>(pSrc, len, pDstSin, pDstCos);
}

VyxStatus ownsElemSinCosKernel_64f_Mid(const Vyx64f* pSrc, Vyx64f* pDstSin, Vyx64f* pDstCos,
                                       int len) {
  return run64<SinCos64<HalfPeriodSineCosine, 32>>(pSrc, len, pDstSin, pDstCos);
}

VyxStatus ownsElemSinCosKernel_64f_Fast(const Vyx64f* pSrc, Vyx64f* pDstSin, Vyx64f* pDstCos,
                                        int len) {
  return run64<SinCos64Fast>(pSrc, len, pDstSin, pDstCos);
}

// The Mid and the Fast slot.
VyxStatus ownsElemCosKernel_64f_Mid(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return run64<Cos64Mid>(pSrc, len, pDst);
}

VyxStatus ownsElemSinKernel_64f_High(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return run64<UpTo24<SixteenthsSine, 16>>(pSrc, len, pDst);
}

VyxStatus ownsElemSinKernel_64f_Mid(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return run64<UpTo24<HalfTurnSine, 32>>(pSrc, len, pDst);
}

VyxStatus ownsElemSinKernel_64f_Fast(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return run64<Sin64Fast>(pSrc, len, pDst);
}

VyxStatus ownsElemCosKernel_64f_High(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return run64<UpTo24<SixteenthsCosine, 16>>(pSrc, len, pDst);
}

}  // namespace vyx
