// DotProd: sum(pSrc1[i] * pSrc2[i]), neither operand conjugated. Float forms accumulate in a
// fixed order that depends on the length only; integer forms are exact, or accumulate their
// products in double where the result is scaled by a double factor.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "frame/checks.h"
#include "frame/components.h"
#include "frame/dot/fixed_groups.h"
#include "frame/lanes.h"
#include "simd/fp_environment.h"
#include "stats/scale.h"
#include "vyxs/stats.h"

namespace vyx::stats {
namespace {

using simd::Vec;

// Products rounded before they are added: groups of 16 into four 4-lane accumulators, a group
// of 8 into the first two, the last len mod 8 fused into lane 0 of the first;
// S = ((A0 + A1) + A2) + A3, the result (S0 + S1) + (S2 + S3).
double dot64f(const double* a, const double* b, std::int64_t len) {
  Vec<double> low = simd::zero<double>(), high = low;  // {A0 | A1}, {A2 | A3}
  std::int64_t i = 0;
  for (; i + 16 <= len; i += 16) {
    low = low + simd::load(a + i) * simd::load(b + i);
    high = high + simd::load(a + i + 8) * simd::load(b + i + 8);
  }
  if (len - i >= 8) {
    low = low + simd::load(a + i) * simd::load(b + i);
    i += 8;
  }
  // The last products fused one after another onto lane 0 of A0.
  double first = simd::extract(low, 0);
  for (; i < len; ++i) first = std::fma(a[i], b[i], first);
  const Vec<double> a0 = simd::select(simd::firstLanes<double>(1), simd::broadcast(first), low);
  const Vec<double> sum = ((a0 + upperHalfDown(low)) + high) + upperHalfDown(high);
  return foldNeighbours<4>(sum);
}

// ---- Complex float forms ----

template <class T>
struct Pair {
  T re, im;
};

// The W-lane sums R and I of the complex forms (W the lanes of a vector of Acc) run
// interleaved, R_j and I_j in the lanes 2j and 2j + 1 of low for j < W/2, of high for the rest.
// Their halving folds add high onto low, then halve the pairs.
template <class Acc>
struct Interleaved {
  Vec<Acc> low, high;
};

template <class Acc>
Pair<Acc> foldPairs(Interleaved<Acc> v) {
  const Vec<Acc> t = halveLanes<simd::kLanes<Acc> / 2, 2>(v.low + v.high, plus);
  return {simd::extract(t, 0), simd::extract(t, 1)};
}

// count values from p as Acc in the lanes 0 .. count - 1 (count at most the lanes), the rest 0.
template <class Acc, class S>
Vec<Acc> readAs(const S* p, std::int64_t count) {
  if constexpr (std::same_as<Acc, S>) {
    if (count == simd::kLanes<Acc>) return simd::load(p);
    return simd::loadMasked(p, simd::firstLanes<S>(count));
  } else {
    return simd::widenLower(simd::loadMasked(p, simd::firstLanes<S>(count)));
  }
}

// The components of count complex values from p, interleaved as the sums are.
template <class Acc, class S>
Interleaved<Acc> readPairs(const S* p, std::int64_t count) {
  constexpr std::int64_t n = simd::kLanes<Acc>;
  const std::int64_t c = 2 * count;
  return {readAs<Acc>(p, std::min(c, n)), c > n ? readAs<Acc>(p + n, c - n) : simd::zero<Acc>()};
}

// count real values from p, each in both lanes of its pair.
template <class Acc, class S>
Interleaved<Acc> readDoubled(const S* p, std::int64_t count) {
  using I = simd::SignedOf<Acc>;
  const Vec<Acc> x = readAs<Acc>(p, count);
  const Vec<I> index = simd::shiftRight(simd::laneIndices<I>(), 1);
  return {simd::permute(x, index),
          simd::permute(x, index + simd::broadcast(I{simd::kLanes<Acc> / 2}))};
}

// Real times complex: W-lane accumulators R and I over groups of W elements, fused; then the
// rest: a padded group of rounded products from padFrom elements on, else one by one fused.
template <class Acc, class A, class B>
Pair<Acc> dotRealComplex(const A* a, const B* b, std::int64_t len, std::int64_t padFrom) {
  constexpr std::int64_t kWidth = simd::kLanes<Acc>;
  Interleaved<Acc> acc{simd::zero<Acc>(), simd::zero<Acc>()};
  const std::int64_t whole = len - len % kWidth;
  for (std::int64_t i = 0; i < whole; i += kWidth) {
    const Interleaved<Acc> x = readDoubled<Acc>(a + i, kWidth),
                           y = readPairs<Acc>(b + 2 * i, kWidth);
    acc = {simd::mulAdd(x.low, y.low, acc.low), simd::mulAdd(x.high, y.high, acc.high)};
  }
  Pair<Acc> s = foldPairs(acc);
  const std::int64_t rest = len - whole;
  if (rest >= padFrom) {
    const Interleaved<Acc> x = readDoubled<Acc>(a + whole, rest),
                           y = readPairs<Acc>(b + 2 * whole, rest);
    const Pair<Acc> p = foldPairs(Interleaved<Acc>{x.low * y.low, x.high * y.high});
    return {s.re + p.re, s.im + p.im};
  }
  for (std::int64_t i = whole; i < len; ++i) {
    const auto x = static_cast<Acc>(a[i]);
    s.re = std::fma(x, static_cast<Acc>(b[2 * i]), s.re);
    s.im = std::fma(x, static_cast<Acc>(b[2 * i + 1]), s.im);
  }
  return s;
}

// The four fused steps of one complex product onto (re, im).
template <class Acc>
inline void addComplexProduct(Acc ar, Acc ai, Acc br, Acc bi, Acc& re, Acc& im) {
  re = std::fma(ar, br, re);
  re = std::fma(-ai, bi, re);
  im = std::fma(ai, br, im);
  im = std::fma(ar, bi, im);
}

// {-re, im} of each pair {re, im}: the sign of the real part flipped, exactly.
template <class Acc>
inline Vec<Acc> negateReal(Vec<Acc> v) {
  const Acc signs[2] = {Acc(-0.0), Acc(0.0)};
  return v ^ simd::broadcastPair(signs);
}

// addComplexProduct on pairs: {re, im} += {ar, ai} {br, br}, then += {-ai, ar} {bi, bi}.
// x and y are held in registers: each is loaded once, not once for each of its two uses.
template <class Acc>
inline Vec<Acc> complexStep(Vec<Acc> x, Vec<Acc> y, Vec<Acc> acc) {
  x = simd::opaque(x);
  y = simd::opaque(y);
  acc = simd::mulAdd(x, simd::duplicateReal(y), acc);
  return simd::mulAdd(negateReal(simd::swapRealImag(x)), simd::duplicateImag(y), acc);
}

// Complex times complex: W-lane accumulators over groups of W elements; the rest either in a
// padded group of products (p_re = fma(ar, br, -(ai * bi)), p_im = fma(ai, br, ar * bi)) from
// padFrom elements on and one by one onto the sums below it (kTailInLanes false), or into the
// lanes before the fold (kTailInLanes true).
template <class Acc, bool kTailInLanes, class T>
Pair<Acc> dotComplex(const T* a, const T* b, std::int64_t len, std::int64_t padFrom) {
  constexpr std::int64_t kWidth = simd::kLanes<Acc>;
  Interleaved<Acc> acc{simd::zero<Acc>(), simd::zero<Acc>()};
  const std::int64_t whole = len - len % kWidth;
  for (std::int64_t i = 0; i < whole; i += kWidth) {
    const Interleaved<Acc> x = readPairs<Acc>(a + 2 * i, kWidth),
                           y = readPairs<Acc>(b + 2 * i, kWidth);
    acc = {complexStep(x.low, y.low, acc.low), complexStep(x.high, y.high, acc.high)};
  }
  const std::int64_t rest = len - whole;
  const Interleaved<Acc> x = readPairs<Acc>(a + 2 * whole, rest),
                         y = readPairs<Acc>(b + 2 * whole, rest);
  if constexpr (kTailInLanes) {
    const auto low = simd::firstLanes<Acc>(std::min(2 * rest, kWidth));
    const auto high = simd::firstLanes<Acc>(std::max<std::int64_t>(2 * rest - kWidth, 0));
    acc = {simd::select(low, complexStep(x.low, y.low, acc.low), acc.low),
           simd::select(high, complexStep(x.high, y.high, acc.high), acc.high)};
    return foldPairs(acc);
  } else {
    Pair<Acc> s = foldPairs(acc);
    if (rest >= padFrom) {
      auto product = [](Vec<Acc> u, Vec<Acc> v) {
        const Vec<Acc> cross = negateReal(simd::swapRealImag(u) * simd::duplicateImag(v));
        return simd::mulAdd(u, simd::duplicateReal(v), cross);
      };
      const Pair<Acc> p =
          foldPairs(Interleaved<Acc>{product(x.low, y.low), product(x.high, y.high)});
      return {s.re + p.re, s.im + p.im};
    }
    for (std::int64_t i = whole; i < len; ++i) {
      const std::int64_t k = 2 * i;
      addComplexProduct(static_cast<Acc>(a[k]), static_cast<Acc>(a[k + 1]), static_cast<Acc>(b[k]),
                        static_cast<Acc>(b[k + 1]), s.re, s.im);
    }
    return s;
  }
}

// ---- Integer forms ----

std::int64_t exactDot(const std::int16_t* a, const std::int16_t* b, std::int64_t len) {
  return exactSum<std::int16_t>(len, productPairSums, a, b);
}

// The real or the imaginary component of each 16-bit pair, the other 0.
inline Vec<std::int16_t> realParts(Vec<std::int16_t> v) {
  return v & simd::bitCast<std::int16_t>(simd::broadcast(std::int32_t{0xFFFF}));
}
inline Vec<std::int16_t> imagParts(Vec<std::int16_t> v) {
  return v & simd::bitCast<std::int16_t>(simd::broadcast(std::int32_t{-65536}));
}

// The pairs {im, re} of {re, im}.
inline Vec<std::int16_t> swapParts(Vec<std::int16_t> v) {
  const auto w = simd::bitCast<std::uint32_t>(v);
  return simd::bitCast<std::int16_t>(simd::shiftLeft(w, 16) | simd::shiftRight(w, 16));
}

// The real values a against the complex b: a[k] in pair k as {a[k], 0} for the real part of
// the sum and {0, a[k]} for the imaginary part, a pair sum of products with b then a product.
Vyx64sc exactDotRealComplex(const std::int16_t* a, const std::int16_t* b, std::int64_t len) {
  auto part = [a, b, len](bool imaginary) {
    return exactSum<std::int32_t>(
        len,
        [imaginary](Vec<std::int16_t> x, Vec<std::int16_t> y) {
          const auto w = simd::bitCast<std::uint32_t>(simd::widenLower(x));
          const auto pair = imaginary ? simd::shiftLeft(w, 16) : w & simd::broadcast(0xFFFFu);
          return widenedSum(simd::mulAddPairs(simd::bitCast<std::int16_t>(pair), y));
        },
        a, components<2>(b));
  };
  return {part(false), part(true)};
}

// The complex product sums: re = ar * br - ai * bi, im = ar * bi + ai * br.
Vyx64sc exactDotComplex(const std::int16_t* a, const std::int16_t* b, std::int64_t len) {
  const std::int64_t re = exactSum<std::int32_t>(
      len,
      [](Vec<std::int16_t> x, Vec<std::int16_t> y) {
        return widenedSum(simd::mulAddPairs(realParts(x), y)) -
               widenedSum(simd::mulAddPairs(imagParts(x), y));
      },
      components<2>(a), components<2>(b));
  const std::int64_t im = exactSum<std::int32_t>(
      len,
      [](Vec<std::int16_t> x, Vec<std::int16_t> y) { return productPairSums(x, swapParts(y)); },
      components<2>(a), components<2>(b));
  return {re, im};
}

// count integers from p as doubles (exactly) in the lanes 0 .. count - 1, the others 0.
inline Vec<double> integersAsDoubles(const std::int32_t* p, std::int64_t count) {
  const Vec<std::int32_t> x = simd::loadMasked(p, simd::firstLanes<std::int32_t>(count));
  return simd::convertTo<double>(simd::widenLower(x));
}
inline Vec<double> integersAsDoubles(const std::int16_t* p, std::int64_t count) {
  const Vec<std::int16_t> x = simd::loadMasked(p, simd::firstLanes<std::int16_t>(count));
  return simd::convertTo<double>(simd::widenLower(simd::widenLower(x)));
}

// The double sum of the integer products, in two 2-lane accumulators A and B (the lanes 0, 1
// and 2, 3 of one vector), scaled by 2^-scaleFactor (scaleFactor limited to -31 .. 93) and
// rounded to nearest, saturated.
template <class A>
[[gnu::noinline]] std::int32_t doubleDot(const A* a, const std::int32_t* b, std::int64_t len,
                                         int scaleFactor) {
  auto products = [a, b](std::int64_t at, std::int64_t count) {
    return integersAsDoubles(a + at, count) * integersAsDoubles(b + at, count);
  };
  auto product = [&](std::int64_t i) { return simd::extract(products(i, 1), 0); };
  const auto pairA = simd::firstLanes<double>(2);
  Vec<double> ab = simd::zero<double>();
  double first = 0;  // lane 0 of A while the other lanes are still 0
  std::int64_t i = 0;
  if constexpr (sizeof(A) == 4) {
    if (len >= 12)
      for (const std::int64_t whole = (len - 6) / 6 * 6; i < whole; i += 6) {
        // A += (p0, p1), B += (p2, p3), A += (p4, p5).
        const Vec<double> x = products(i, 6);
        ab = simd::select(pairA, (ab + x) + simd::alignLanes<4>(x, x), ab + x);
      }
  } else {
    for (; i < len && addressModulo(a + i, 16) != 0; ++i) first = first + product(i);
    ab = simd::select(simd::firstLanes<double>(1), simd::broadcast(first), ab);
    // A += (p0, p1), B += (p2, p3), A += (p4, p5), B += (p6, p7).
    for (; i + 8 <= len; i += 8) {
      const Vec<double> x = products(i, 8);
      ab = (ab + x) + simd::alignLanes<4>(x, x);
    }
  }
  first = simd::extract(ab, 0);
  for (; i < len; ++i) first = first + product(i);
  ab = simd::select(simd::firstLanes<double>(1), simd::broadcast(first), ab);
  const double s = foldLanes<4>(ab, plus);  // (A0 + B0) + (A1 + B1)
  const int k = scaleFactor < -31 ? -31 : scaleFactor > 93 ? 93 : scaleFactor;
  const double v = s * std::ldexp(1.0, -k);
  if (v > 2147483647.0) return INT32_MAX;
  if (v < -2147483648.0) return INT32_MIN;
  return static_cast<std::int32_t>(std::nearbyint(v));
}

template <class A>
std::int32_t doubleDotRounded(const A* a, const std::int32_t* b, std::int64_t len,
                              int scaleFactor) {
  std::int32_t result = 0;
  withRounding(kMxcsrRoundNearest, [&] { result = doubleDot(a, b, len, scaleFactor); });
  return result;
}

template <class Acc, class R>
R complexResult(Pair<Acc> s) {
  return R{s.re, s.im};
}

// ---- The family ----

// The dot product of a and b in the result type R, the accumulation chosen by the three
// types; scaleFactor serves the scaled integer results.
template <class R, class A, class B>
R dotValue(const A* a, const B* b, std::int64_t n, int scaleFactor) {
  if constexpr (std::same_as<A, Vyx16s> && std::same_as<B, Vyx16s>) {
    if constexpr (std::same_as<R, Vyx64s>)
      return exactDot(a, b, n);
    else if constexpr (std::same_as<R, Vyx32f>)
      return static_cast<float>(exactDot(a, b, n));
    else
      return shiftRoundSaturate(exactDot(a, b, n), scaleFactor);
  } else if constexpr (std::same_as<B, Vyx32s>) {
    return doubleDotRounded(a, b, n, scaleFactor);
  } else if constexpr (std::same_as<B, Vyx16sc>) {
    if constexpr (std::same_as<A, Vyx16s>)
      return exactDotRealComplex(a, vyx::components(b), n);
    else
      return exactDotComplex(vyx::components(a), vyx::components(b), n);
  } else if constexpr (std::same_as<A, Vyx32f> && std::same_as<B, Vyx32f>) {
    if constexpr (std::same_as<R, Vyx32f>)
      return dot::dot32f(a, b, n);
    else
      return dot::dot32f64f(a, b, n);
  } else if constexpr (std::same_as<A, Vyx64f> && std::same_as<B, Vyx64f>) {
    return dot64f(a, b, n);
  } else if constexpr (std::same_as<R, Vyx32fc>) {
    // Single precision sums, a padded last group from 7 (real times complex) or 5 elements.
    if constexpr (std::same_as<A, Vyx32f>)
      return complexResult<float, R>(dotRealComplex<float>(a, vyx::components(b), n, 7));
    else
      return complexResult<float, R>(
          dotComplex<float, false>(vyx::components(a), vyx::components(b), n, 5));
  } else if constexpr (std::same_as<A, Vyx32f>) {
    return complexResult<double, R>(dotRealComplex<double>(a, vyx::components(b), n, INT64_MAX));
  } else if constexpr (std::same_as<A, Vyx64f>) {
    return complexResult<double, R>(dotRealComplex<double>(a, vyx::components(b), n, INT64_MAX));
  } else if constexpr (std::same_as<A, Vyx32fc>) {
    return complexResult<double, R>(
        dotComplex<double, true>(vyx::components(a), vyx::components(b), n, 0));
  } else {
    return complexResult<double, R>(
        dotComplex<double, true>(vyx::components(a), vyx::components(b), n, 0));
  }
}

template <class A, class B, class Count, class R>
VyxStatus dotProduct(const A* a, const B* b, Count len, R* dp, int scaleFactor = 0) {
  if (const VyxStatus status = checkArrays(len, a, b, dp); status != vyxStsOk) return status;
  *dp = dotValue<R>(a, b, static_cast<std::int64_t>(len), scaleFactor);
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::stats

using namespace vyx::stats;

// clang-format off
VyxStatus vyxsDotProd_32f(const Vyx32f* pSrc1, const Vyx32f* pSrc2, int len, Vyx32f* pDp) { return dotProduct(pSrc1, pSrc2, len, pDp); }
VyxStatus vyxsDotProd_32f64f_L(const Vyx32f* pSrc1, const Vyx32f* pSrc2, VyxLen64 len, Vyx64f* pDp) { return dotProduct(pSrc1, pSrc2, len, pDp); }
VyxStatus vyxsDotProd_32f64f(const Vyx32f* pSrc1, const Vyx32f* pSrc2, int len, Vyx64f* pDp) { return dotProduct(pSrc1, pSrc2, len, pDp); }
VyxStatus vyxsDotProd_64f_L(const Vyx64f* pSrc1, const Vyx64f* pSrc2, VyxLen64 len, Vyx64f* pDp) { return dotProduct(pSrc1, pSrc2, len, pDp); }
VyxStatus vyxsDotProd_64f(const Vyx64f* pSrc1, const Vyx64f* pSrc2, int len, Vyx64f* pDp) { return dotProduct(pSrc1, pSrc2, len, pDp); }
VyxStatus vyxsDotProd_32f32fc(const Vyx32f* pSrc1, const Vyx32fc* pSrc2, int len, Vyx32fc* pDp) { return dotProduct(pSrc1, pSrc2, len, pDp); }
VyxStatus vyxsDotProd_32f32fc64fc_L(const Vyx32f* pSrc1, const Vyx32fc* pSrc2, VyxLen64 len, Vyx64fc* pDp) { return dotProduct(pSrc1, pSrc2, len, pDp); }
VyxStatus vyxsDotProd_32f32fc64fc(const Vyx32f* pSrc1, const Vyx32fc* pSrc2, int len, Vyx64fc* pDp) { return dotProduct(pSrc1, pSrc2, len, pDp); }
VyxStatus vyxsDotProd_64f64fc_L(const Vyx64f* pSrc1, const Vyx64fc* pSrc2, VyxLen64 len, Vyx64fc* pDp) { return dotProduct(pSrc1, pSrc2, len, pDp); }
VyxStatus vyxsDotProd_64f64fc(const Vyx64f* pSrc1, const Vyx64fc* pSrc2, int len, Vyx64fc* pDp) { return dotProduct(pSrc1, pSrc2, len, pDp); }
VyxStatus vyxsDotProd_32fc(const Vyx32fc* pSrc1, const Vyx32fc* pSrc2, int len, Vyx32fc* pDp) { return dotProduct(pSrc1, pSrc2, len, pDp); }
VyxStatus vyxsDotProd_32fc64fc_L(const Vyx32fc* pSrc1, const Vyx32fc* pSrc2, VyxLen64 len, Vyx64fc* pDp) { return dotProduct(pSrc1, pSrc2, len, pDp); }
VyxStatus vyxsDotProd_32fc64fc(const Vyx32fc* pSrc1, const Vyx32fc* pSrc2, int len, Vyx64fc* pDp) { return dotProduct(pSrc1, pSrc2, len, pDp); }
VyxStatus vyxsDotProd_64fc_L(const Vyx64fc* pSrc1, const Vyx64fc* pSrc2, VyxLen64 len, Vyx64fc* pDp) { return dotProduct(pSrc1, pSrc2, len, pDp); }
VyxStatus vyxsDotProd_64fc(const Vyx64fc* pSrc1, const Vyx64fc* pSrc2, int len, Vyx64fc* pDp) { return dotProduct(pSrc1, pSrc2, len, pDp); }
VyxStatus vyxsDotProd_16s64s(const Vyx16s* pSrc1, const Vyx16s* pSrc2, int len, Vyx64s* pDp) { return dotProduct(pSrc1, pSrc2, len, pDp); }
VyxStatus vyxsDotProd_16s32f(const Vyx16s* pSrc1, const Vyx16s* pSrc2, int len, Vyx32f* pDp) { return dotProduct(pSrc1, pSrc2, len, pDp); }
VyxStatus vyxsDotProd_16s32s_Sfs(const Vyx16s* pSrc1, const Vyx16s* pSrc2, int len, Vyx32s* pDp, int scaleFactor) { return dotProduct(pSrc1, pSrc2, len, pDp, scaleFactor); }
VyxStatus vyxsDotProd_16s16sc64sc(const Vyx16s* pSrc1, const Vyx16sc* pSrc2, int len, Vyx64sc* pDp) { return dotProduct(pSrc1, pSrc2, len, pDp); }
VyxStatus vyxsDotProd_16sc64sc(const Vyx16sc* pSrc1, const Vyx16sc* pSrc2, int len, Vyx64sc* pDp) { return dotProduct(pSrc1, pSrc2, len, pDp); }
VyxStatus vyxsDotProd_32s_Sfs(const Vyx32s* pSrc1, const Vyx32s* pSrc2, int len, Vyx32s* pDp, int scaleFactor) { return dotProduct(pSrc1, pSrc2, len, pDp, scaleFactor); }
VyxStatus vyxsDotProd_16s32s32s_Sfs(const Vyx16s* pSrc1, const Vyx32s* pSrc2, int len, Vyx32s* pDp, int scaleFactor) { return dotProduct(pSrc1, pSrc2, len, pDp, scaleFactor); }
// clang-format on
