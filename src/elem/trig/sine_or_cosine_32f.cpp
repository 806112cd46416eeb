// The sine and the cosine alone over single-precision arrays, in three accuracies each.
//
// Main paths up to the threshold (2^19; 10000 for Fast): High reduces by a two-part pi and
// evaluates in double precision, rounding once (the sine's bound is near half an ulp, the
// cosine within one ulp of the rounded value); Mid in single precision with a three-part pi
// (2.4 and 2.47 ulp); Fast with a two-part pi and a polynomial of degree 5 (1.53e-4 relative,
// 1.52e-4 absolute). Beyond, every kernel takes the same reduction of x by a window of 2/pi
// chosen by its exponent, with 64 bits of the fraction of a turn, and a 256-point table.
#include "elem/dispatch.h"
#include "elem/kernel_frame.h"
#include "elem/trig/trig_tables.h"
#include "elem/vector_math.h"

namespace vyx {
namespace {

using elem::f32;
using elem::f64;
using elem::Mask;
using elem::Vec;
using U32 = std::uint32_t;

inline Vec<U32> u32(U32 v) { return simd::broadcast<U32>(v); }

// The rows of the 256-point table: the sine's from row 0, the cosine's a quarter turn on.
enum class Table : U32 { sine = 0, cosine = 64 };

// g(x) for g = sin or cos, any finite x: m the 24-bit significand, hi:mid the bits 64 to 127 of
// m times the window of 2/pi (short by at most 2), which is the fraction f of |x| / (2 pi) in
// 64-bit fixed point. f, with x's sign, is split into three floats, the nearest multiple of
// 1/256 turn gives the row j and the rest the remainder Rh + Rl in radians; then
//   g(a_j + R) = g(a_j) cos R + g'(a_j) sin R,
// with g' = Dp + Dr, Dp a power of two.
template <Table kTable>
Vec<float> largeArgument(Vec<float> x) {
  using elem::fma;
  using elem::splat;
  const Vec<U32> bits = elem::bitsOf(x);
  const Vec<U32> sign = bits & u32(0x80000000);
  const Vec<U32> e = simd::shiftRight(bits, 23) & u32(0xFF);
  const U32* rows = &elem::kTwoOverPiRows96.row[0][0];
  const Vec<std::int32_t> at = simd::bitCast<std::int32_t>(e * u32(3));
  const Vec<U32> w0 = simd::gather(rows, at), w1 = simd::gather(rows + 1, at),
                 w2 = simd::gather(rows + 2, at);
  const auto high16 = [](Vec<U32> v) { return simd::shiftRight(v, 16); };
  const auto low16 = [](Vec<U32> v) { return v & u32(0xFFFF); };
  const Vec<U32> mh = u32(0x80) | (simd::shiftRight(bits, 16) & u32(0x7F));
  const Vec<U32> ml = low16(bits);
  const Vec<U32> w0h = high16(w0), w0l = low16(w0), w1h = high16(w1), w1l = low16(w1),
                 w2h = high16(w2), w2l = low16(w2);
  const Vec<U32> w1lMl = w1l * ml, w1hMl = w1h * ml, w0lMl = w0l * ml;
  const Vec<U32> a32 = w2h * mh + low16(w1lMl) + high16(w2h * ml) + high16(w2l * mh);
  const Vec<U32> a48 = low16(w1hMl) + high16(w1lMl) + w1l * mh + high16(a32);
  const Vec<U32> a64 = low16(w0lMl) + w1h * mh + high16(w1hMl) + high16(a48);
  const Vec<U32> hi = simd::shiftLeft(w0h * ml + w0l * mh, 16) + (w0lMl & u32(0xFFFF0000)) + a64;
  const Vec<U32> mid = simd::shiftLeft(a48, 16) | low16(a32);
  const Vec<float> f = elem::fromBits<float>(sign | u32(0x3F800000) | simd::shiftRight(hi, 9));
  const Vec<U32> middleBase = sign | u32(0x34000000);
  const Vec<float> fm =
      elem::sub(elem::fromBits<float>(middleBase | (simd::shiftLeft(hi, 14) & u32(0x007FC000)) |
                                      simd::shiftRight(mid, 18)),
                elem::fromBits<float>(middleBase));
  const Vec<U32> lowBase = sign | u32(0x28800000);
  const Vec<float> fl =
      elem::sub(elem::fromBits<float>(lowBase | (simd::shiftLeft(mid, 5) & u32(0x007FFFE0))),
                elem::fromBits<float>(lowBase));
  // The 1.0 in f is whole turns; for negative x, j and r come out negated.
  const Vec<float> shifter = splat(f32(0x47400000));  // 1.5 * 2^15
  const Vec<float> z = elem::add(shifter, f);
  const Vec<U32> j = elem::bitsOf(z) & u32(0xFF);
  const Vec<float> r = elem::sub(f, elem::sub(z, shifter));
  const Vec<float> t = elem::add(r, fm);
  const Vec<float> u = elem::add(fm, elem::sub(r, t));
  const Vec<float> lo = elem::add(u, fl);
  const Vec<float> twoPi = splat(f32(0x40C90FDB));
  const Vec<float> rh = elem::mul(t, twoPi);
  Vec<float> rl = fma(twoPi, t, -rh);
  rl = fma(splat(f32(0xB43BBD2E)), t, rl);
  rl = fma(twoPi, lo, rl);
  // Row j of the table: {Dr, Vh, Vl, Dp}.
  const float* table = reinterpret_cast<const float*>(&elem::kSinTable256Bits[0][0]);
  const Vec<std::int32_t> row = simd::bitCast<std::int32_t>(
      simd::shiftLeft((j + u32(static_cast<U32>(kTable))) & u32(0xFF), 2));
  const Vec<float> dr = simd::gather(table, row), vh = simd::gather(table + 1, row),
                   vl = simd::gather(table + 2, row), dp = simd::gather(table + 3, row);
  const Vec<float> q = elem::mul(rh, rh);
  Vec<float> a = elem::add(dr, dp);
  a = fma(-vh, rh, a);
  Vec<float> b = fma(a, rl, vl);
  Vec<float> c = fma(q, splat(f32(0x3D2AAA7C)), splat(f32(0xBF000000)));
  c = elem::mul(c, q);
  b = fma(vh, c, b);
  const Vec<float> s1 = fma(dp, rh, vh);
  Vec<float> e1 = elem::sub(vh, s1);
  e1 = fma(rh, dp, e1);
  const Vec<float> s2 = fma(rh, dr, s1);
  Vec<float> e2 = elem::sub(s1, s2);
  e2 = fma(dr, rh, e2);
  const Vec<float> sum = elem::add(e2, e1);
  Vec<float> p = fma(q, splat(f32(0x3C08885C)), splat(f32(0xBE2AAAAB)));
  p = elem::mul(p, q);
  p = elem::mul(p, rh);
  const Vec<float> a2 = fma(a, p, sum);
  return elem::add(s2, elem::add(b, a2));
}

// The main paths. Each gives g(x) for |x| up to its threshold.

// sin x = sign(x) (-1)^n sin(|x| - n pi), reduced and evaluated in double precision.
// cos x = (-1)^n sin(|x| + pi/2 - n pi), n from |x| + pi/2 rounded to single.
template <Table kTable>
struct HighPath {
  static constexpr float kBound = f32(0x49000000);
  static Vec<float> value(Vec<float> x) {
    using elem::fma;
    using elem::splat;
    const Vec<float> a = simd::abs(x);
    const Vec<float> shifter = splat(f32(0x4B400000));
    const Vec<float> h = kTable == Table::sine ? a : elem::add(a, splat(f32(0x3FC90FDB)));
    const Vec<float> k = fma(h, splat(f32(0x3EA2F983)), shifter);
    Vec<float> n = elem::sub(k, shifter);
    if constexpr (kTable == Table::cosine) n = elem::sub(n, splat(0.5f));
    Vec<U32> sign = elem::lowBitToSign<float>(elem::bitsOf(k));
    if constexpr (kTable == Table::sine) sign = sign ^ elem::signOf(x);
    Vec<double> y[2];
    const Vec<double> halves[2][2] = {{simd::widenLower(a), simd::widenLower(n)},
                                      {simd::widenUpper(a), simd::widenUpper(n)}};
    for (int half = 0; half < 2; ++half) {
      const Vec<double> d = halves[half][0], m = halves[half][1];
      // pi = P1 + P2, P1 of 35 bits.
      Vec<double> r = fma(m, splat(f64(0xC00921FB54440000)), d);
      r = fma(splat(f64(0xBD968C234C4C6629)), m, r);
      const Vec<double> z = elem::mul(r, r);
      const Vec<double> p =
          elem::horner(z, std::array<double, 4>{f64(0xBFC55554BC836587), f64(0x3F8110ED3804CA96),
                                                f64(0xBF29F6FFEEA73463), f64(0x3EC5DBDF0E4C7DEE)});
      y[half] = fma(elem::mul(p, z), r, r);
    }
    return elem::flipSign(simd::narrowToFloat<elem::kNearest>(y[0], y[1]), sign);
  }
};

// |x| less n pi (the cosine: less (n - 1/2) pi, n from |x| + pi/2) with a three-part pi, in
// single precision.
template <Table kTable>
struct MidPath {
  static constexpr float kBound = f32(0x49000000);
  static Vec<float> value(Vec<float> x) {
    using elem::fma;
    using elem::splat;
    const Vec<float> a = simd::abs(x);
    const Vec<float> shifter = splat(f32(0x4B400000));
    const Vec<float> invPi = splat(f32(0x3EA2F983));
    const Vec<float> p1 = splat(f32(0xC0490FDB)), p2 = splat(f32(0x33BBBD2E)),
                     p3 = splat(f32(0x27772CED));  // minus the parts of pi
    if constexpr (kTable == Table::sine) {
      const Vec<float> u = fma(a, invPi, shifter);
      const Vec<float> n = elem::sub(u, shifter);
      Vec<float> r = fma(p1, n, a);
      r = fma(n, p2, r);
      r = fma(p3, n, r);
      const Vec<float> z = elem::mul(r, r);
      const Vec<float> s = elem::flipSign(r, elem::lowBitToSign<float>(elem::bitsOf(u)));
      const Vec<float> p = elem::horner(z, std::array<float, 4>{f32(0xBE2AAAA6), f32(0x3C088766),
                                                                f32(0xB94FB7FF), f32(0x362EDEF8)});
      return elem::flipSign(fma(elem::mul(p, z), s, s), elem::signOf(x));
    } else {
      const Vec<float> half = splat(f32(0x3FC90FDB));
      const Vec<float> t = elem::add(a, half);
      const Mask<float> tiny = simd::equal(t, half);
      const Vec<float> u = fma(t, invPi, shifter);
      const Vec<float> m = elem::sub(elem::sub(u, shifter), splat(0.5f));
      Vec<float> r = fma(m, p1, a);
      r = fma(m, p2, r);
      r = fma(p3, m, r);
      const Vec<float> z = elem::mul(r, r);
      const Vec<float> s = elem::flipSign(r, elem::lowBitToSign<float>(elem::bitsOf(u)));
      const Vec<float> p = elem::horner(z, std::array<float, 4>{f32(0xBE2AAAA6), f32(0x3C088764),
                                                                f32(0xB94FB6CF), f32(0x362EC335)});
      return simd::select(tiny, splat(1.0f), fma(elem::mul(z, s), p, s));
    }
  }
};

// A two-part pi and r (c1 + c2 r^2 + c3 r^4).
template <Table kTable>
struct FastPath {
  static constexpr float kBound = f32(0x461C4000);  // 10000
  static Vec<float> value(Vec<float> x) {
    using elem::fma;
    using elem::splat;
    const Vec<float> a = simd::abs(x);
    const Vec<float> shifter = splat(f32(0x4B400000));
    const Vec<float> invPi = splat(f32(0x3EA2F983));
    const Vec<float> c1 = splat(f32(0x3F7FF87C)), c3 = splat(f32(0x3BF84524));
    if constexpr (kTable == Table::sine) {
      const Vec<float> n = fma(a, invPi, shifter);
      const Vec<float> nf = elem::sub(n, shifter);
      Vec<float> r = fma(nf, splat(f32(0xC0490FDB)), a);
      r = fma(splat(f32(0x33BBBD2E)), nf, r);
      const Vec<float> q = elem::mul(r, r);
      const Vec<float> rs = elem::flipSign(r, elem::lowBitToSign<float>(elem::bitsOf(n)));
      const Vec<float> y1 = elem::mul(rs, c1);
      Vec<float> p = fma(q, c3, splat(f32(0xBE29E72F)));
      p = elem::mul(p, q);
      return elem::flipSign(fma(p, rs, y1), elem::signOf(x));
    } else {
      const Vec<float> half = splat(f32(0x3FC90FDB));
      const Vec<float> t = elem::add(a, half);
      const Mask<float> tiny = simd::equal(t, half);
      const Vec<float> u = fma(t, invPi, shifter);
      const Vec<float> m = elem::sub(elem::sub(u, shifter), splat(0.5f));
      Vec<float> r = fma(m, splat(f32(0xC0490FDB)), a);
      r = fma(splat(f32(0x33BBBD2E)), m, r);
      const Vec<float> z = elem::mul(r, r);
      const Vec<float> s = elem::flipSign(r, elem::lowBitToSign<float>(elem::bitsOf(u)));
      const Vec<float> p = elem::mul(s, c1);
      const Vec<float> w = elem::mul(s, z);
      const Vec<float> q = fma(z, c3, splat(f32(0xBE29E73F)));
      return simd::select(tiny, splat(1.0f), fma(q, w, p));
    }
  }
};

template <class MainPath, Table kTable>
struct SinCos32Kernel : elem::KernelShape<float, 32> {
  static Mask<float> step(const Vec<float>* in, Vec<float>* out) {
    out[0] = MainPath::value(in[0]);
    return simd::compare<simd::Compare::notLessEqualUQ>(simd::abs(in[0]),
                                                        elem::splat(MainPath::kBound));
  }
  static Mask<float> rare(const Vec<float>* in, Vec<float>* out, Mask<float> large) {
    out[0] = simd::select(large, largeArgument<kTable>(in[0]), out[0]);
    return simd::classify<0x99>(in[0]);  // infinities and NaNs
  }
  static int finish(const float* in, float* out) {
    return elem::finishInfinityOrNaN<float, 1>(in, out);
  }
};

template <template <Table> class MainPath, Table kTable>
VyxStatus run32(const Vyx32f* pSrc, Vyx32f* pDst, int len) {
  using Policy = SinCos32Kernel<MainPath<kTable>, kTable>;
  return elem::runKernel(Policy{}, elem::KernelArrays<Policy>{{pSrc}, {pDst}}, len);
}

}  // namespace

VyxStatus ownsElemSinKernel_32f_Mid(const Vyx32f* pSrc, Vyx32f* pDst, int len) {
  return run32<MidPath, Table::sine>(pSrc, pDst, len);
}
VyxStatus ownsElemSinKernel_32f_High(const Vyx32f* pSrc, Vyx32f* pDst, int len) {
  return run32<HighPath, Table::sine>(pSrc, pDst, len);
}
VyxStatus ownsElemSinKernel_32f_Fast(const Vyx32f* pSrc, Vyx32f* pDst, int len) {
  return run32<FastPath, Table::sine>(pSrc, pDst, len);
}
VyxStatus ownsElemCosKernel_32f_Mid(const Vyx32f* pSrc, Vyx32f* pDst, int len) {
  return run32<MidPath, Table::cosine>(pSrc, pDst, len);
}
VyxStatus ownsElemCosKernel_32f_High(const Vyx32f* pSrc, Vyx32f* pDst, int len) {
  return run32<HighPath, Table::cosine>(pSrc, pDst, len);
}
VyxStatus ownsElemCosKernel_32f_Fast(const Vyx32f* pSrc, Vyx32f* pDst, int len) {
  return run32<FastPath, Table::cosine>(pSrc, pDst, len);
}

}  // namespace vyx
