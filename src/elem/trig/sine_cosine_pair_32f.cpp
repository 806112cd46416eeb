// Sine and cosine together over single-precision arrays.
//
// Mid and Fast (one kernel in two slots): |x| below 2^19 is reduced by a three-part pi/2 and
// evaluated in single precision, within about 2.2 ulp. High widens every element to double,
// reduces by a two-part pi/2, evaluates both polynomials in double and rounds each result once:
// within 0.555 ulp. Both take |x| from 2^19 on through a table of pieces of 2/pi in double
// precision, and infinities and NaNs lane by lane.
#include "elem/dispatch.h"
#include "elem/kernel_frame.h"
#include "elem/vector_math.h"

namespace vyx {
namespace {

using elem::f32;
using elem::f64;
using elem::Mask;
using elem::Vec;

// 2/pi mod 2^(2 - 8j), rounded to double, and the rest of that value: the leading bits of 2/pi
// whose product with |x| >= 2^(8j + 23) is a multiple of 4, and so a whole turn, are left out.
alignas(64) constexpr double kTwoOverPiHigh[16] = {
    f64(0x3FE45F306DC9C883), f64(0x3F87CC1B727220A9), f64(0x3EF836E4E44152A0),
    f64(0x3E8B727220A94FE1), f64(0x3E027220A94FE13B), f64(0x3D8220A94FE13ABF),
    f64(0x3CB529FC2757D1F5), f64(0x3C729FC2757D1F53), f64(0x3BFFC2757D1F534E),
    f64(0x3B43ABE8FA9A6EE0), f64(0x3B0ABE8FA9A6EE07), f64(0x3A8E8FA9A6EE06DB),
    f64(0x39FF534DDC0DB629), f64(0x39734DDC0DB6295A), f64(0x38EBB81B6C52B328),
    f64(0x387C0DB6295993C4)};
// Entries 12 to 15 hold the rest to about 2^-197, a few bits off its rounding.
alignas(64) constexpr double kTwoOverPiLow[16] = {
    f64(0xBC86B01EC5417056), f64(0x3C23F84EAFA3EA6A), f64(0xBB8EC54170565912),
    f64(0x3B1D5F47D4D37703), f64(0xBAA05C1596447E49), f64(0xBA2C1596447E493B),
    f64(0x394A6EE06DB14ACD), f64(0x391377036D8A5665), f64(0xB881F924EB53361E),
    f64(0x37EB6C52B3278872), f64(0xB79275A99B0EF1BF), f64(0x3704ACC9E21C8210),
    f64(0x369664F10E41080E), f64(0xB61B0EF1BEF7FAC6), f64(0xB58DE37DEFFF0ECE),
    f64(0x350C820FF0D954BB)};

constexpr float kLargeBound = f32(0x49000000);          // 2^19
constexpr float kLargestFinite = f32(0x7F7FFFFF);       // above it, or NaN: finished lane by lane
constexpr double kShifter52 = f64(0x4338000000000000);  // 1.5 * 2^52
constexpr double kPiOverTwo = f64(0x3FF921FB54442D18);

// A remainder in radians and the quarter turns it stands for (the low two bits of quarters).
struct QuarterReduced {
  Vec<double> r;
  Vec<std::uint64_t> quarters;
};

// |x| widened to d = M 2^(E - 23), M < 2^24, reduced modulo pi/2 with the piece j = (E - 23) / 8
// of 2/pi: d H + d L carries the fraction of the quarter turns to about 2^-73 absolute.
// Ph = d H stays below 2^33 with about 20 bits of fraction.
inline QuarterReduced reduceAgainstTwoOverPi(Vec<double> d) {
  using elem::fma;
  using elem::mul;
  using elem::sub;
  const Vec<double> m = simd::max(d, elem::splat(f64(0x4160000000000000)));  // 2^23, NaN too
  const Vec<std::uint64_t> exponent =
      simd::shiftRight(elem::bitsOf(m), 52) & simd::broadcast<std::uint64_t>(0x7FF);
  const Vec<std::uint64_t> j = simd::shiftRight(exponent - simd::broadcast<std::uint64_t>(1046), 3);
  const Vec<double> high = elem::lookup16(kTwoOverPiHigh, j);
  const Vec<double> low = elem::lookup16(kTwoOverPiLow, j);
  const Vec<double> ph = mul(d, high);
  Vec<double> pl = fma(d, high, -ph);
  pl = fma(d, low, pl);
  const Vec<double> k = elem::add(ph, elem::splat(kShifter52));
  const Vec<double> n = sub(k, elem::splat(kShifter52));
  const Vec<double> f = elem::add(sub(ph, n), pl);
  return {mul(f, elem::splat(kPiOverTwo)), elem::bitsOf(k)};
}

// A remainder in radians and the quarter turns it stands for, of 16 floats.
struct QuarterReduced32 {
  Vec<float> r;
  Vec<std::uint32_t> quarters;
};

// The lanes of 16 floats whose results come from the large reduction: |x| >= 2^19 or NaN.
inline Mask<float> largeLanes(Vec<float> a) {
  return simd::compare<simd::Compare::notLessUQ>(a, elem::splat(kLargeBound));
}
inline Mask<float> infiniteOrNaN(Vec<float> a) {
  return simd::compare<simd::Compare::notLessEqualUQ>(a, elem::splat(kLargestFinite));
}

template <class T>
inline Mask<T> lowerHalf(Mask<float> m) {
  return simd::maskOf<T>(m.bits & 0xFFU);
}
template <class T>
inline Mask<T> upperHalf(Mask<float> m) {
  return simd::maskOf<T>(m.bits >> 8);
}

// sin and cos of x from the sine and cosine of the remainder and the quarter turns q:
// q = 1 and 3 swap them, and the signs follow sin(r + q pi/2), cos(r + q pi/2); the sine takes
// the sign of x.
inline void rebuild(Vec<float> sinP, Vec<float> cosP, Vec<std::uint32_t> q,
                    Vec<std::uint32_t> signOfX, Vec<float>* out) {
  const Mask<std::uint32_t> odd = simd::testAny(q, simd::broadcast<std::uint32_t>(1));
  const Mask<float> swap = simd::maskOf<float>(odd.bits);
  const Vec<float> s = simd::select(swap, cosP, sinP);
  const Vec<float> c = simd::select(swap, sinP, cosP);
  const Vec<std::uint32_t> sineSign = elem::lowBitToSign<float>(simd::shiftRight(q, 1)) ^ signOfX;
  const Vec<std::uint32_t> cosineSign = elem::lowBitToSign<float>(q ^ simd::shiftRight(q, 1));
  out[0] = elem::flipSign(s, sineSign);
  out[1] = elem::flipSign(c, cosineSign);
}

struct SinCos32Mid : elem::KernelShape<float, 32, 2> {
  // |x| less n pi/2, pi/2 = P1 - P2 - P3; n P1 is exact below 2^19.
  static QuarterReduced32 reduceSmall(Vec<float> a) {
    using elem::fma;
    using elem::splat;
    const Vec<float> shifter = splat(f32(0x4B400000));  // 1.5 * 2^23
    const Vec<float> t = fma(a, splat(f32(0x3F22F983)), shifter);
    const Vec<float> n = elem::sub(t, shifter);
    Vec<float> r = fma(n, splat(f32(0xBFC90FDB)), a);
    r = fma(n, splat(f32(0x333BBD2E)), r);
    r = fma(splat(f32(0x26F72CED)), n, r);
    return {r, elem::bitsOf(t)};
  }

  static void evaluate(Vec<float> x, const QuarterReduced32& reduced, Vec<float>* out) {
    using elem::fma;
    const Vec<float> r = reduced.r;
    const Vec<float> r2 = elem::mul(r, r);
    const Vec<float> ps = elem::horner(r2, std::array<float, 4>{f32(0xB15E870D), f32(0xBE2AAAA0),
                                                                f32(0x3C088303), f32(0xB94C7DCE)});
    const Vec<float> sinP = fma(ps, r, r);
    const Vec<float> cosP = elem::horner(
        r2,
        std::array<float, 4>{f32(0x3F800000), f32(0xBEFFFFCB), f32(0x3D2A9DD3), f32(0xBAB1FCEB)});
    rebuild(sinP, cosP, reduced.quarters, elem::signOf(x), out);
  }

  static Mask<float> step(const Vec<float>* in, Vec<float>* out) {
    const Vec<float> a = simd::abs(in[0]);
    evaluate(in[0], reduceSmall(a), out);
    return largeLanes(a);
  }

  // The vector again, the large lanes reduced against 2/pi.
  static Mask<float> rare(const Vec<float>* in, Vec<float>* out, Mask<float> large) {
    const Vec<float> a = simd::abs(in[0]);
    QuarterReduced32 reduced = reduceSmall(a);
    const QuarterReduced lower = reduceAgainstTwoOverPi(simd::widenLower(a));
    const QuarterReduced upper = reduceAgainstTwoOverPi(simd::widenUpper(a));
    reduced.r =
        simd::select(large, simd::narrowToFloat<elem::kNearest>(lower.r, upper.r), reduced.r);
    reduced.quarters = simd::select(
        simd::maskOf<std::uint32_t>(large.bits),
        simd::narrowWrapping<std::uint32_t>(lower.quarters, upper.quarters), reduced.quarters);
    evaluate(in[0], reduced, out);
    return infiniteOrNaN(a);
  }

  static int finish(const float* in, float* out) {
    return elem::finishInfinityOrNaN<float, 2>(in, out);
  }
};

// The fast kernel takes Mid's steps; a type of its own gives it a report word of its own.
struct SinCos32Fast : SinCos32Mid {};

struct SinCos32High : elem::KernelShape<float, 32, 2> {
  // The remainder and quarter turns of 8 lanes, reduced by pi/2 = -(NP1 + NP2).
  static QuarterReduced reduceSmall(Vec<double> d) {
    using elem::fma;
    using elem::splat;
    const Vec<double> t = fma(d, splat(f64(0x3FE45F306DC9C883)), splat(kShifter52));
    const Vec<double> n = elem::sub(t, splat(kShifter52));
    Vec<double> r = fma(n, splat(f64(0xBFF921FB54442D18)), d);
    r = fma(splat(f64(0xBC91A62633145C07)), n, r);
    return {r, elem::bitsOf(t)};
  }

  // Both polynomials of each half and the results.
  static void evaluate(Vec<float> x, const QuarterReduced (&reduced)[2], Vec<float>* out) {
    using elem::fma;
    Vec<double> sinP[2], cosP[2];
    for (int h = 0; h < 2; ++h) {
      const Vec<double> r = reduced[h].r;
      const Vec<double> z = elem::mul(r, r);
      cosP[h] =
          elem::horner(z, std::array<double, 5>{f64(0x3FEFFFFFFFF97C47), f64(0xBFDFFFFFFBDEE95E),
                                                f64(0x3FA55553A875B0C5), f64(0xBF56C078624DF59A),
                                                f64(0x3EF9906FFD58BF6D)});
      const Vec<double> ps =
          elem::horner(z, std::array<double, 4>{f64(0xBE2BD0E1AA962554), f64(0xBFC55553F43C228B),
                                                f64(0x3F8110605167BE08), f64(0xBF298FB9C157FF94)});
      sinP[h] = fma(ps, r, r);
    }
    rebuild(simd::narrowToFloat<elem::kNearest>(sinP[0], sinP[1]),
            simd::narrowToFloat<elem::kNearest>(cosP[0], cosP[1]),
            simd::narrowWrapping<std::uint32_t>(reduced[0].quarters, reduced[1].quarters),
            elem::signOf(x), out);
  }

  static Mask<float> step(const Vec<float>* in, Vec<float>* out) {
    const Vec<float> a = simd::abs(in[0]);
    const QuarterReduced reduced[2] = {reduceSmall(simd::widenLower(a)),
                                       reduceSmall(simd::widenUpper(a))};
    evaluate(in[0], reduced, out);
    return largeLanes(a);
  }

  // The vector again, the large lanes of each half reduced against 2/pi.
  static Mask<float> rare(const Vec<float>* in, Vec<float>* out, Mask<float> large) {
    const Vec<float> a = simd::abs(in[0]);
    const Vec<double> d[2] = {simd::widenLower(a), simd::widenUpper(a)};
    QuarterReduced reduced[2] = {reduceSmall(d[0]), reduceSmall(d[1])};
    const Mask<double> halves[2] = {lowerHalf<double>(large), upperHalf<double>(large)};
    for (int h = 0; h < 2; ++h) {
      const QuarterReduced big = reduceAgainstTwoOverPi(d[h]);
      reduced[h].r = simd::select(halves[h], big.r, reduced[h].r);
      reduced[h].quarters = simd::select(simd::maskOf<std::uint64_t>(halves[h].bits), big.quarters,
                                         reduced[h].quarters);
    }
    evaluate(in[0], reduced, out);
    return infiniteOrNaN(a);
  }

  static int finish(const float* in, float* out) {
    return elem::finishInfinityOrNaN<float, 2>(in, out);
  }
};

template <class Policy>
VyxStatus sinCos32(const Vyx32f* pSrc, Vyx32f* pDstSin, Vyx32f* pDstCos, int len) {
  return elem::runKernel(Policy{}, elem::KernelArrays<Policy>{{pSrc}, {pDstSin, pDstCos}}, len);
}

}  // namespace

VyxStatus ownsElemSinCosKernel_32f_Mid(const Vyx32f* pSrc, Vyx32f* pDstSin, Vyx32f* pDstCos,
                                       int len) {
  return sinCos32<SinCos32Mid>(pSrc, pDstSin, pDstCos, len);
}

VyxStatus ownsElemSinCosKernel_32f_Fast(const Vyx32f* pSrc, Vyx32f* pDstSin, Vyx32f* pDstCos,
                                        int len) {
  return sinCos32<SinCos32Fast>(pSrc, pDstSin, pDstCos, len);
}

VyxStatus ownsElemSinCosKernel_32f_High(const Vyx32f* pSrc, Vyx32f* pDstSin, Vyx32f* pDstCos,
                                        int len) {
  return sinCos32<SinCos32High>(pSrc, pDstSin, pDstCos, len);
}

}  // namespace vyx
