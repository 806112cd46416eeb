// Reciprocals with a floor on the magnitude: each element raised to magnitude level if it lies
// below it, keeping its sign, then inverted. With level zero it is the plain reciprocal, and a
// zero element gives an infinity of its sign and the warning vyxStsWarnInvZero. The caller's
// floating-point control and status register is given back as it was.
#include "convert/float_bits.h"
#include "frame/checks.h"
#include "simd/fp_environment.h"
#include "simd/loop.h"
#include "vyxs/convert.h"

namespace vyx {
namespace {

// sign(x) * max(|x|, level), the level where |x| is NaN.
template <std::floating_point F>
simd::Vec<F> raised(simd::Vec<F> x, simd::Vec<F> level) {
  return withSignOf(x, simd::max(simd::abs(x), level));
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
// last one to three are divided. A group whose products or q are zero, subnormal, infinite or
// NaN is divided element by element.
void reciprocals(const double* src, double* dst, int len, bool zeroLevel, double level) {
  using V = simd::Vec<double>;
  const auto l = simd::broadcast(level), one = simd::broadcast(1.0);
  const auto smallest = simd::broadcast(BitsOf<double>{0x0010000000000000});
  const auto infinite = simd::broadcast(kInfinityBits<double>);
  auto ordinary = [&](V x) {
    const auto m = magnitudeBits(x);
    return simd::maskOf<double>((simd::greaterEqual(m, smallest) & simd::less(m, infinite)).bits);
  };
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
    const auto fine = ordinary(products) & ordinary(p) & ordinary(q);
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
    if (simd::none(andNot(group, ordinary(products) & ordinary(q))))
      r = simd::select(group, swapped * q, r);
  }
  simd::storeMasked(dst + i, m, r);
}

// Whether some element is a zero of either sign.
template <std::floating_point F>
bool anyZero(const F* src, int len) {
  constexpr int n = simd::kLanes<F>;
  for (int i = 0; i < len; i += n) {
    const auto m = simd::firstLanes<F>(std::min(n, len - i));
    const auto x = simd::loadMasked(src + i, m, simd::broadcast(F(1)));
    if (simd::any(asFloatMask<F>(simd::equal(magnitudeBits(x), simd::zero<BitsOf<F>>()))))
      return true;
  }
  return false;
}

template <std::floating_point F>
VyxStatus thresholdReciprocal(const F* src, F* dst, int len, F level) {
  if (const VyxStatus status = checkArrays(len, src, dst); status != vyxStsOk) return status;
  if (F(0) > level) return vyxStsNegativeLevel;
  // A NaN level is a zero level in double precision; in single precision it makes every
  // result NaN.
  const bool zeroLevel = level == F(0) || (std::same_as<F, double> && level != level);
  const bool metZero = zeroLevel && anyZero(src, len);
  withEnvironmentKept([&] { reciprocals(src, dst, len, zeroLevel, level); });
  return metZero ? vyxStsWarnInvZero : vyxStsOk;
}

}  // namespace
}  // namespace vyx

VyxStatus vyxsThreshold_LTInv_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len, Vyx32f level) {
  return vyx::thresholdReciprocal(pSrc, pDst, len, level);
}
VyxStatus vyxsThreshold_LTInv_32f_I(Vyx32f* pSrcDst, int len, Vyx32f level) {
  return vyx::thresholdReciprocal(pSrcDst, pSrcDst, len, level);
}
VyxStatus vyxsThreshold_LTInv_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len, Vyx64f level) {
  return vyx::thresholdReciprocal(pSrc, pDst, len, level);
}
VyxStatus vyxsThreshold_LTInv_64f_I(Vyx64f* pSrcDst, int len, Vyx64f level) {
  return vyx::thresholdReciprocal(pSrcDst, pSrcDst, len, level);
}
