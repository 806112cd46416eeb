// Reciprocals with a floor on the magnitude: each element raised to magnitude level if it lies
// below it, keeping its sign (its direction for complex data), then inverted. With level zero it
// is the plain reciprocal, and a zero element gives an infinity of its sign and the warning
// vyxStsWarnInvZero. The real forms give the caller's floating-point control and status
// register back as it was; the complex ones leave it alone.
#include "convert/float_bits.h"
#include "convert/overflowed_power.h"
#include "frame/checks.h"
#include "frame/components.h"
#include "simd/fp_environment.h"
#include "simd/loop.h"
#include "simd/loop/complex.h"
#include "vyxs/convert.h"

namespace vyx::convert {
namespace {

// sign(x) * max(|x|, level), the level where |x| is NaN.
template <std::floating_point F>
simd::Vec<F> raised(simd::Vec<F> x, simd::Vec<F> level) {
  return withSignOf(x, simd::max(simd::abs(x), level));
}

// The products and quotients that a shared division may use: normal numbers below the largest
// finite one. Under rounding down or toward zero (up, for a negative product) a product that
// overflows becomes the largest finite number instead of an infinity, and would pass for an
// ordinary one: 1/a = b ((c d) q) is then b / max, not 1/a. The magnitude's pattern tells them
// as a normal test and a comparison with the largest would: the patterns of zeros and subnormal
// numbers lie below the smallest normal number's, those of the largest, infinities and NaNs at
// the largest's or above. Integer arithmetic, which raises no flag.
template <std::floating_point F>
simd::Mask<F> sharable(simd::Vec<F> x) {
  return betweenPatterns(simd::abs(x), std::numeric_limits<F>::min(),
                         std::numeric_limits<F>::max());
}

// Singles: one correctly rounded division per element.
void reciprocals(const float* src, float* dst, int len, bool zeroLevel, float level) {
  const auto l = simd::broadcast(level), one = simd::broadcast(1.0f);
  simd::transform(
      dst, len, [&](simd::Vec<float> x) { return one / (zeroLevel ? x : raised(x, l)); }, src);
}

// Doubles share divisions: eight elements as four pairs a, b, c, d of a vector take
// p = (a b)(c d) and q = 1 / p, then 1/a = b ((c d) q), 1/b = a ((c d) q), 1/c = d ((a b) q),
// 1/d = c ((a b) q); four remaining elements take q = 1 / (a b), 1/a = b q and 1/b = a q; the
// last one to three are divided. A group whose products or q are zero, subnormal, infinite,
// NaN or of the largest finite magnitude is divided element by element.
void reciprocals(const double* src, double* dst, int len, bool zeroLevel, double level) {
  using V = simd::Vec<double>;
  const auto l = simd::broadcast(level), one = simd::broadcast(1.0);
  auto element = [&](V x) { return zeroLevel ? x : raised(x, l); };
  auto pairsSwapped = [](V v) { return simd::shuffleBlocks<0xB1>(v, v); };   // b a d c
  auto halvesSwapped = [](V v) { return simd::shuffleBlocks<0x4E>(v, v); };  // c d a b
  std::int64_t i = 0;
  for (; i + 8 <= len; i += 8) {
    const V y = element(simd::load(src + i));
    const V swapped = pairsSwapped(y);
    const V products = y * swapped;  // ab ab cd cd
    const V other = halvesSwapped(products);
    const V p = products * other;
    const V q = one / p;
    const auto fine = sharable(products) & sharable(p) & sharable(q);
    simd::store(dst + i, simd::all(fine) ? swapped * (other * q) : one / y);
  }
  const std::int64_t rest = len - i;
  if (rest == 0) return;
  const auto m = simd::firstLanes<double>(rest);
  const V y = element(simd::loadMasked(src + i, m, simd::broadcast(1.0)));
  V r = one / y;
  if (rest >= 4) {
    const V swapped = pairsSwapped(y);
    const V products = y * swapped;
    const V q = one / products;
    const auto group = simd::firstLanes<double>(4);
    if (simd::none(andNot(group, sharable(products) & sharable(q))))
      r = simd::select(group, swapped * q, r);
  }
  simd::storeMasked(dst + i, m, r);
}

// Whether some element is a zero of either sign.
template <std::floating_point F>
bool anyZero(const F* src, int len) {
  constexpr int n = simd::kLanes<F>;
  for (std::int64_t i = 0; i < len; i += n) {
    const auto m = simd::firstLanes<F>(std::min<std::int64_t>(n, len - i));
    const auto x = simd::loadMasked(src + i, m, simd::broadcast(F(1)));
    if (simd::any(asFloatMask<F>(simd::equal(magnitudeBits(x), simd::zero<BitsOf<F>>()))))
      return true;
  }
  return false;
}

// ---- Complex elements ----
//
// z = (re, im) of power m = re re + im im, both products rounded, without scaling: a power
// that overflows counts as infinite under every rounding, one that underflows to zero as zero;
// an element of subnormal power is taken near 1 to be inverted. The result is
// conj(z) / m, or, where |z| < level (m < level level, or m NaN), the reciprocal moved out to
// magnitude level along z's direction, conj(z) / (|z| level). The conjugate's imaginary part
// is 0 - im, so that a zero part gives +0.

// Doubles share divisions, in groups that begin at the array's start: groups of kWays
// elements, then (after groups of four) a pair, and the rest divided.
//   pairs       g0 = m1 q, g1 = m0 q with q = 1 / (m0 m1);
//   fours       a b c d: p = (a b)(c d), q = 1 / p, 1/a = b ((c d) q), 1/b = a ((c d) q),
//               1/c = d ((a b) q), 1/d = c ((a b) q).
// A group whose products (m0 m1, or a b, c d and p) or quotient q are zero, subnormal, infinite,
// NaN or of the largest finite magnitude is divided element by element: a neighbour's huge or tiny
// power would otherwise reach an ordinary element through an overflowed c d q. A step holds kWays
// vectors, so that the products of its groups fill one division.
template <std::size_t kWays>
using Step = std::array<simd::Vec<double>, kWays>;

// A step's shared quotients, and the lanes where they hold (all of them, unchecked).
template <std::size_t kWays>
struct Shared {
  Step<kWays> value;
  std::array<simd::Mask<double>, kWays> fine;
};

template <std::size_t kWays, bool kChecked>
Shared<kWays> sharedQuotients(const Step<kWays>& m) {
  using V = simd::Vec<double>;
  using I = std::uint64_t;
  const V one = simd::broadcast(1.0);
  const auto k = simd::laneIndices<I>();
  Step<kWays> partner, pair, product, other;
  for (std::size_t j = 0; j < kWays; ++j) {
    partner[j] = simd::swapRealImag(m[j]);
    pair[j] = m[j] * partner[j];  // a b in the lanes of a and b
    product[j] = pair[j];
    if constexpr (kWays == 4) {
      other[j] = simd::shuffleBlocks<0xB1>(pair[j], pair[j]);  // c d where a b is
      product[j] = pair[j] * other[j];
    }
  }
  // The first lane of every group, gathered; then each group's quotient spread to its lanes.
  constexpr int kLog2Ways = kWays == 4 ? 2 : 1;
  const auto gather = simd::shiftLeft(k, kLog2Ways);
  V packed = simd::permute2(product[0], gather, product[1]);
  if constexpr (kWays == 4)
    packed = simd::shuffleBlocks<0x44>(packed, simd::permute2(product[2], gather, product[3]));
  const V q = one / packed;
  Shared<kWays> s;
  for (std::size_t j = 0; j < kWays; ++j) {
    const auto spread = simd::shiftRight(k, kLog2Ways) +
                        simd::broadcast(static_cast<I>(j * simd::kLanes<double> / kWays));
    const V share = simd::permute(q, spread);
    s.value[j] = kWays == 2 ? partner[j] * share : partner[j] * (other[j] * share);
    s.fine[j] = simd::maskOf<double>(~0ULL);
    if constexpr (kChecked) {
      s.fine[j] = sharable(product[j]) & sharable(share);
      if constexpr (kWays == 4) s.fine[j] = s.fine[j] & sharable(pair[j]) & sharable(other[j]);
    }
  }
  return s;
}

// The same for the first count elements of a step: the lanes of its whole groups, then in
// groups of four a pair; the rest are not fine.
template <std::size_t kWays, bool kChecked>
Shared<kWays> sharedQuotients(const Step<kWays>& m, std::int64_t count) {
  constexpr std::int64_t kLanes = simd::kLanes<double>, kGroup = kWays;
  Shared<kWays> s = sharedQuotients<kWays, kChecked>(m);
  if (count == kGroup * kLanes) return s;
  for (std::size_t j = 0; j < kWays; ++j) {
    const std::int64_t inVector =
        std::clamp<std::int64_t>(count - simd::laneOffset<double>(j), 0, kLanes);
    const std::int64_t whole = inVector / kGroup * kGroup;
    const std::int64_t paired = kWays == 4 ? whole + (inVector - whole) / 2 * 2 : whole;
    const auto wholeLanes = simd::firstLanes<double>(whole);
    simd::Mask<double> fine = wholeLanes & s.fine[j];
    if (paired > whole) {
      const Shared<2> p = sharedQuotients<2, kChecked>({m[j], m[j]});
      s.value[j] = simd::select(wholeLanes, s.value[j], p.value[0]);
      fine = fine | (andNot(simd::firstLanes<double>(paired), wholeLanes) & p.fine[0]);
    }
    s.fine[j] = fine;
  }
  return s;
}

// Powers whose every product and quotient in a group is normal and below the largest finite
// number, under every rounding: 2^-255 <= m < 2^255 in groups of four (p within 2^±1020),
// 2^-511 <= m < 2^511 in pairs (within 2^±1022). One comparison of patterns a vector, which
// leaves NaNs outside.
template <std::size_t kWays>
bool withinBand(const Step<kWays>& m) {
  constexpr double kLow = kWays == 4 ? 0x1p-255 : 0x1p-511;
  constexpr double kHigh = kWays == 4 ? 0x1p+255 : 0x1p+511;
  simd::Mask<double> inside = simd::allLanes<double>();
  for (std::size_t j = 0; j < kWays; ++j) inside = inside & betweenPatterns(m[j], kLow, kHigh);
  return simd::all(inside);
}

// A step with a power outside the band. Its products and quotients may leave the normal range,
// and then the group divides element by element, which the stated steps do alone: they are
// formed with the exceptions masked and their flags dropped (as the same arithmetic, which
// keeps every bit; scaling the powers would not), and only the elements that do not share are
// divided, in the caller's environment: the caller's, and those past the end, copies of the
// step's first element, whose reciprocals the later steps scale as any other. Apart from the
// loop, which meets it rarely.
template <std::size_t kWays>
[[gnu::noinline]] Step<kWays> reciprocalsApartFromTheBand(const Step<kWays>& m,
                                                          std::int64_t count) {
  Shared<kWays> s;
  withEnvironmentKept([&] { s = sharedQuotients<kWays, true>(m, count); });
  const simd::Vec<double> one = simd::broadcast(1.0);
  Step<kWays> g;
  for (std::size_t j = 0; j < kWays; ++j)
    g[j] = simd::select(s.fine[j], s.value[j], one / simd::select(s.fine[j], one, m[j]));
  return g;
}

// The reciprocals of the powers of a step, count elements of it the caller's. Within the band
// no group needs checking; the single elements of a tail are divided.
template <std::size_t kWays>
Step<kWays> sharedReciprocals(const Step<kWays>& m, std::int64_t count) {
  if (!withinBand(m)) return reciprocalsApartFromTheBand(m, count);
  if (count == static_cast<std::int64_t>(kWays) * simd::kLanes<double>)
    return sharedQuotients<kWays, false>(m).value;
  const Shared<kWays> s = sharedQuotients<kWays, false>(m, count);
  Step<kWays> g;
  for (std::size_t j = 0; j < kWays; ++j)
    g[j] = simd::select(s.fine[j], s.value[j], simd::broadcast(1.0) / m[j]);
  return g;
}

// The level's square (an infinity where it overflows) and reciprocal, each rounded once; a zero
// level uses neither.
template <std::floating_point F>
struct ComplexLevel {
  simd::Vec<F> squared, inverse;
};

// The results {re, im} of parts re and im whose power is the largest finite number in atMost,
// where that power overflowed and was left finite by the caller's rounding (down or toward zero):
// such a power counts as infinite, giving NaN in both parts in single precision and conj(z) 0 in
// double precision, as an infinite power does. Shared divisions pass such a power by. Apart
// from the loop, which meets it rarely.
template <std::floating_point F>
[[gnu::noinline]] simd::PartVectors<F> overflowedAsInfinite(simd::Vec<F> re, simd::Vec<F> im,
                                                            simd::Mask<F> atMost,
                                                            simd::PartVectors<F> results) {
  using V = simd::Vec<F>;
  const simd::Mask<F> overflowed = overflowedAmong(atMost, [&](V s) {
    const V scaledRe = re * s, scaledIm = im * s;
    return scaledRe * scaledRe + scaledIm * scaledIm;
  });
  const V zero = simd::zero<F>();
  if constexpr (std::same_as<F, float>) {
    const V nan = simd::broadcast(std::numeric_limits<F>::quiet_NaN());
    return {simd::select(overflowed, nan, results.re), simd::select(overflowed, nan, results.im)};
  } else {
    return {simd::select(overflowed, re * zero, results.re),
            simd::select(overflowed, (zero - im) * zero, results.im)};
  }
}

// The powers that the reciprocals divide by. Above level zero a zero element takes the zero rule
// below, and is divided as a power of 1: a zero (silence) raises no divide-by-zero, and no
// invalid flag from 0 times the infinity 1 / 0, and a double's partner divides alone as before.
template <bool kZeroLevel, std::floating_point F>
simd::Vec<F> divisorOf(simd::Vec<F> m) {
  if constexpr (kZeroLevel)
    return m;
  else
    return simd::select(simd::equal(m, simd::zero<F>()), simd::broadcast(F(1)), m);
}

// The results of one vector of a step: parts re and im of power m, g = 1 / m in double
// precision, inVector elements the caller's; metZero notes a zero element met at level zero
// (either sign, and a NaN level in double precision), which takes the plain reciprocal.
template <bool kZeroLevel, std::floating_point F>
simd::PartVectors<F> reciprocalsOfVector(simd::Vec<F> re, simd::Vec<F> im, simd::Vec<F> m,
                                         simd::Vec<F> g, std::int64_t inVector,
                                         const ComplexLevel<F>& l, bool& metZero) {
  using V = simd::Vec<F>;
  const V zero = simd::zero<F>();
  const simd::Mask<F> selected = kZeroLevel ? simd::maskOf<F>(0) : ~simd::lessEqual(l.squared, m);
  const bool raise = simd::any(selected);
  if constexpr (std::same_as<F, float>) {
    // Singles divide once, by m, or where selected by |z|, which leaves the direction of z to
    // scale by 1 / level: no intermediate overflows or underflows where the result is normal.
    // An infinite power gives NaN in both parts.
    const V d = divisorOf<kZeroLevel>(m);
    g = simd::broadcast(F(1)) / (raise ? simd::select(selected, simd::sqrt(d), d) : d);
    g = simd::select(simd::equal(m, simd::broadcast(std::numeric_limits<F>::infinity())),
                     simd::broadcast(std::numeric_limits<F>::quiet_NaN()), g);
  }
  V outRe = re * g, outIm = (zero - im) * g;
  if (raise) {
    // Singles then scale by 1 / level, doubles by sqrt(m) (1 / level).
    const V t = std::same_as<F, float> ? l.inverse : simd::sqrt(m) * l.inverse;
    outRe = simd::select(selected, outRe * t, outRe);
    outIm = simd::select(selected, outIm * t, outIm);
  }
  // Powers below the smallest normal number, zeros among them, and powers of the largest finite
  // value or beyond are rare: one comparison of patterns finds them all. A power is never
  // negative; the sign bit of a NaN power only sends it down the rare path.
  if (simd::all(betweenPatterns(m, std::numeric_limits<F>::min(), std::numeric_limits<F>::max())))
    return {outRe, outIm};
  const simd::Mask<F> tiny = belowNormalLanes(m);
  const simd::Mask<F> atMost = simd::equal(m, simd::broadcast(std::numeric_limits<F>::max()));
  if (simd::any(atMost)) {
    const simd::PartVectors<F> patched = overflowedAsInfinite(re, im, atMost, {outRe, outIm});
    outRe = patched.re;
    outIm = patched.im;
  }
  if (simd::none(tiny)) return {outRe, outIm};
  const simd::Mask<F> zeros = simd::equal(m, zero), subnormal = andNot(tiny, zeros);
  if (simd::any(subnormal)) {
    // A subnormal power has kept few of its bits, and 1 / m may overflow where the result is
    // finite: such an element is taken near 1, u = 2^k z with a normal power mu, so that
    // conj(z) / |z|^2 = (conj(u) / mu) 2^k and, raised, conj(z) / (|z| level) =
    // conj(u) / (|u| level). Which elements are raised still goes by m.
    const V scale = powerOfTwoNearOne(simd::max(simd::abs(re), simd::abs(im)));
    const V unitRe = re * scale, unitIm = im * scale;
    const V unitPower = unitRe * unitRe + unitIm * unitIm;
    const V plain = simd::broadcast(F(1)) / unitPower, raised = l.inverse / simd::sqrt(unitPower);
    const V nearRe = simd::select(selected, unitRe * raised, (unitRe * plain) * scale);
    const V nearIm =
        simd::select(selected, (zero - unitIm) * raised, ((zero - unitIm) * plain) * scale);
    outRe = simd::select(subnormal, nearRe, outRe);
    outIm = simd::select(subnormal, nearIm, outIm);
  }
  if (simd::any(zeros)) {
    // A zero element: at level zero an infinity with the sign of its real part and the
    // warning; above it (1, 0) raised to the level, (1 / level, +0), whose 1 takes the sign of
    // the real part in single precision.
    V zeroRe, zeroIm;
    if constexpr (kZeroLevel) {
      zeroRe = withSignOf(re, simd::broadcast(std::numeric_limits<F>::infinity()));
      zeroIm = zero;
      metZero = metZero || simd::any(zeros & simd::firstLanes<F>(inVector));
    } else {
      zeroRe = std::same_as<F, float> ? withSignOf(re, l.inverse) : l.inverse;
      zeroIm = zero * l.inverse;
    }
    outRe = simd::select(zeros, zeroRe, outRe);
    outIm = simd::select(zeros, zeroIm, outIm);
  }
  return {outRe, outIm};
}

// The results of a step of kVectors vectors, count elements of it the caller's.
template <std::size_t kVectors, bool kZeroLevel, std::floating_point F>
std::array<simd::PartVectors<F>, kVectors> reciprocalsOfParts(
    const std::array<simd::Vec<F>, kVectors>& re, const std::array<simd::Vec<F>, kVectors>& im,
    std::int64_t count, const ComplexLevel<F>& l, bool& metZero) {
  std::array<simd::Vec<F>, kVectors> m, divisor, g;
  for (std::size_t j = 0; j < kVectors; ++j) {
    m[j] = re[j] * re[j] + im[j] * im[j];
    divisor[j] = divisorOf<kZeroLevel>(m[j]);
  }
  if constexpr (std::same_as<F, double>) g = sharedReciprocals<kVectors>(divisor, count);
  std::array<simd::PartVectors<F>, kVectors> r;
  // Unrolled whole: a loop over the vectors of a step costs doubles at level zero a tenth.
#pragma GCC unroll 4
  for (std::size_t j = 0; j < kVectors; ++j) {
    const std::int64_t inVector =
        std::clamp<std::int64_t>(count - simd::laneOffset<F>(j), 0, simd::kLanes<F>);
    r[j] = reciprocalsOfVector<kZeroLevel>(re[j], im[j], m[j], g[j], inVector, l, metZero);
  }
  return r;
}

// Whether a zero element was met at level zero. Doubles take steps of two vectors, four at
// level zero, for their shared divisions.
template <std::size_t kVectors, bool kZeroLevel, std::floating_point F>
bool complexReciprocals(const F* src, F* dst, int len, const ComplexLevel<F>& level) {
  bool metZero = false;
  simd::forEachComplexToComplex<F, kVectors>(
      simd::Interleaved<F>{src}, dst, len, [&](const auto& re, const auto& im, std::int64_t n) {
        return reciprocalsOfParts<kVectors, kZeroLevel>(re, im, n, level, metZero);
      });
  return metZero;
}

template <std::floating_point F>
bool complexReciprocals(const F* src, F* dst, int len, bool zeroLevel, F level) {
  const simd::Vec<F> l = simd::broadcast(level);
  // At level zero no step reads the inverse, which would divide by zero.
  const ComplexLevel<F> c{simd::broadcast(squareOf(level)),
                          zeroLevel ? simd::zero<F>() : simd::broadcast(F(1)) / l};
  if constexpr (std::same_as<F, float>)
    return zeroLevel ? complexReciprocals<1, true>(src, dst, len, c)
                     : complexReciprocals<1, false>(src, dst, len, c);
  else
    return zeroLevel ? complexReciprocals<4, true>(src, dst, len, c)
                     : complexReciprocals<2, false>(src, dst, len, c);
}

// The level's test, the choice of level zero and the reciprocals. A NaN level is a zero level
// in double precision; in single precision it makes every result NaN.
template <class T>
VyxStatus reciprocalsOfLevel(const T* src, T* dst, int len, Component<T> level) {
  using F = Component<T>;
  if (F(0) > level) return vyxStsNegativeLevel;
  const bool zeroLevel = level == F(0) || (std::same_as<F, double> && level != level);
  bool metZero;
  if constexpr (kComplex<T>) {
    // A subnormal power is taken near 1 by a power of two, which needs gradual underflow,
    // also under the caller's flushing.
    metZero = withGradualUnderflow<F>([&] {
      return complexReciprocals(components(src), components(dst), len, zeroLevel, level);
    });
  } else {
    metZero = zeroLevel && anyZero(src, len);
    reciprocals(src, dst, len, zeroLevel, level);
  }
  return metZero ? vyxStsWarnInvZero : vyxStsOk;
}

template <class T>
VyxStatus thresholdReciprocal(const T* src, T* dst, int len, Component<T> level) {
  if (const VyxStatus status = checkArrays(len, src, dst); status != vyxStsOk) return status;
  if constexpr (kComplex<T>) {
    return reciprocalsOfLevel(src, dst, len, level);
  } else {
    // The real forms give the register back as they found it: from the level's test on, whose
    // comparisons raise the denormal flag on a subnormal level, as the scan for zeros does on
    // subnormal elements.
    VyxStatus status = vyxStsOk;
    withEnvironmentKept([&] { status = reciprocalsOfLevel(src, dst, len, level); });
    return status;
  }
}

}  // namespace
}  // namespace vyx::convert

VyxStatus vyxsThreshold_LTInv_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len, Vyx32f level) {
  return vyx::convert::thresholdReciprocal(pSrc, pDst, len, level);
}
VyxStatus vyxsThreshold_LTInv_32f_I(Vyx32f* pSrcDst, int len, Vyx32f level) {
  return vyx::convert::thresholdReciprocal(pSrcDst, pSrcDst, len, level);
}
VyxStatus vyxsThreshold_LTInv_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len, Vyx64f level) {
  return vyx::convert::thresholdReciprocal(pSrc, pDst, len, level);
}
VyxStatus vyxsThreshold_LTInv_64f_I(Vyx64f* pSrcDst, int len, Vyx64f level) {
  return vyx::convert::thresholdReciprocal(pSrcDst, pSrcDst, len, level);
}
VyxStatus vyxsThreshold_LTInv_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len, Vyx32f level) {
  return vyx::convert::thresholdReciprocal(pSrc, pDst, len, level);
}
VyxStatus vyxsThreshold_LTInv_32fc_I(Vyx32fc* pSrcDst, int len, Vyx32f level) {
  return vyx::convert::thresholdReciprocal(pSrcDst, pSrcDst, len, level);
}
VyxStatus vyxsThreshold_LTInv_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int len, Vyx64f level) {
  return vyx::convert::thresholdReciprocal(pSrc, pDst, len, level);
}
VyxStatus vyxsThreshold_LTInv_64fc_I(Vyx64fc* pSrcDst, int len, Vyx64f level) {
  return vyx::convert::thresholdReciprocal(pSrcDst, pSrcDst, len, level);
}
