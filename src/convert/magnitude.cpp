// The modulus sqrt(re^2 + im^2) of each element, in the caller's floating-point environment:
// the sum as the power spectrum forms it for singles (one rounded square, one fused step),
// then the correctly rounded root. No scaling: a sum beyond the range gives +Inf, a NaN part
// NaN (also against an infinite one), (+-0, +-0) +0. 16-bit parts root their exact power.
#include "convert/complex_source.h"
#include "convert/exact_power.h"
#include "convert/float_to_integer.h"
#include "convert/single_root.h"
#include "elem/dispatch.h"
#include "frame/checks.h"
#include "frame/chunks.h"
#include "simd/loop/complex.h"
#include "vyxs/convert.h"

namespace vyx::convert {
namespace {

// The correctly rounded roots of a step's sums: the square root instruction on every other
// vector and the estimate on the rest, so that the divider and the multipliers work side by
// side: either alone bounds the loop, at some 1.5 times the time.
template <std::floating_point F, std::size_t kCount>
std::array<simd::Vec<F>, kCount> rootsOf(std::array<simd::Vec<F>, kCount> s) {
  for (std::size_t j = 0; j < kCount; ++j)
    if constexpr (std::same_as<F, float>)
      s[j] = j % 2 ? rootWithoutDivider(s[j]) : simd::sqrt(s[j]);
    else
      s[j] = simd::sqrt(s[j]);
  return s;
}

// Floating-point parts: two vectors of each part a step, one for each way of rooting.
template <std::floating_point F, class Source>
requires std::same_as<PartOf<Source>, F>
void magnitudes(Source src, F* dst, std::int64_t len) {
  simd::forEachComplex<F, F, 2 * simd::kLanes<F>>(
      src, dst, len, [](const auto& re, const auto& im) {
        auto sums = re;
        for (std::size_t j = 0; j < sums.size(); ++j)
          sums[j] = simd::mulAdd(im[j], im[j], re[j] * re[j]);
        return rootsOf(sums);
      });
}

// The exact power of 16-bit parts, converted to single by the caller's rounding, rooted.
template <class Source>
requires std::same_as<PartOf<Source>, Vyx16s>
void magnitudes(Source src, float* dst, std::int64_t len) {
  simd::forEachComplex<Vyx16s>(src, dst, len, [](const auto& re, const auto& im) {
    const auto p = exactPower(re[0], im[0]);
    return rootsOf(std::array{simd::convertTo<float>(p[0]), simd::convertTo<float>(p[1])});
  });
}

// ---- Scaled integer magnitudes ----

// R = sqrt(p) * 2^-scaleFactor rounded to nearest, ties to even, exactly, for p = re^2 + im^2 of
// 16-bit parts in 64-bit lanes and -14 <= scaleFactor <= 16: an estimate from the correctly
// rounded double root, corrected by one step of an exact integer test. With A = 4p * 4^-s for
// s < 0 (4p otherwise) and B(q) = (2q + 1)^2 * 4^s for s > 0 ((2q + 1)^2 otherwise), R = q
// exactly when B(q - 1) <= A <= B(q), ties going to the even neighbour.
struct ScaledRoot {
  explicit ScaledRoot(int scaleFactor)
      : up(static_cast<unsigned>(std::max(-scaleFactor, 0))),
        down(static_cast<unsigned>(std::max(scaleFactor, 0))),
        scale(simd::broadcast(std::ldexp(1.0, -scaleFactor))) {}

  simd::Vec<std::int64_t> operator()(simd::Vec<std::int64_t> p) const {
    using I = std::int64_t;
    const auto one = simd::broadcast(I{1});
    const auto estimate = simd::sqrt(simd::convertTo<double>(p)) * scale;
    auto q = simd::convertTo<I, simd::Rounding::nearest>(estimate);
    const auto a = simd::shiftLeft(p, 2 + 2 * up);
    auto bound = [&](simd::Vec<I> k) {
      const auto odd = simd::shiftLeft(k, 1) + one;
      return simd::shiftLeft(odd * odd, 2 * down);
    };
    const auto qOdd = simd::maskOf<I>(simd::testAny(q, one).bits);
    const auto above = bound(q), below = bound(q - one);
    const auto raise = simd::greater(a, above) | (simd::equal(a, above) & qOdd);
    const auto lower =
        (simd::less(a, below) | (simd::equal(a, below) & qOdd)) & simd::greater(q, simd::zero<I>());
    q = simd::select(raise, q + one, simd::select(lower, q - one, q));
    return q;
  }

  unsigned up, down;
  simd::Vec<double> scale;
};

// The magnitudes of 16-bit parts times 2^-scaleFactor, rounded to nearest with ties to even and
// saturated to 32767, by class: every nonzero element saturates from -15 down and gives 0 from
// 17 up.
template <class Source>
void magnitudes(Source src, Vyx16s* dst, std::int64_t len, int scaleFactor) {
  using I = std::int64_t;
  const ScaledRoot root(std::clamp(scaleFactor, -14, 16));
  const auto top = simd::broadcast(I{32767});
  simd::forEachComplex<Vyx16s>(src, dst, len, [&](const auto& re, const auto& im) {
    const auto r = simd::widenAll<std::int32_t>(std::array{re[0]});
    const auto i = simd::widenAll<std::int32_t>(std::array{im[0]});
    std::array<simd::Vec<I>, 4> results;
    for (std::size_t h = 0; h < 2; ++h)
      for (std::size_t k = 0; k < 2; ++k) {
        const auto x = k ? simd::widenUpper(r[h]) : simd::widenLower(r[h]);
        const auto y = k ? simd::widenUpper(i[h]) : simd::widenLower(i[h]);
        const auto p = x * x + y * y;
        simd::Vec<I> q;
        if (scaleFactor >= 17)
          q = simd::zero<I>();
        else if (scaleFactor <= -15)
          q = simd::select(simd::equal(p, simd::zero<I>()), p, top);
        else
          q = root(p);
        results[2 * h + k] = simd::min(q, top);
      }
    return simd::narrowAll<Vyx16s>(results);
  });
}

// The magnitudes of 32-bit parts: the sum of two rounded double squares, its correctly
// rounded root, then the double conversion to 32-bit integers, rounding to nearest.
void magnitudes(simd::Interleaved<Vyx32s> src, Vyx32s* dst, std::int64_t len, int scaleFactor) {
  const RoundToInteger<double, simd::Rounding::nearest, false> integerOf(
      {Multiplier::doubleLimited, NanGives::minimum}, scaleFactor);
  simd::forEachComplex<Vyx32s>(src, dst, len, [&](const auto& re, const auto& im) {
    auto root = [&](simd::Vec<std::int64_t> x, simd::Vec<std::int64_t> y) {
      const auto a = simd::convertTo<double>(x), b = simd::convertTo<double>(y);
      return integerOf(simd::sqrt(a * a + b * b));
    };
    return std::array{
        simd::narrowSaturated<Vyx32s>(root(simd::widenLower(re[0]), simd::widenLower(im[0])),
                                      root(simd::widenUpper(re[0]), simd::widenUpper(im[0])))};
  });
}

// ---- The family ----

// Every form but the double complex one: the checks, then the kernel of the form's types; the
// scaled forms pass their scale factor on.
template <class Source, class Dst, class... Scale>
VyxStatus magnitude(Source src, Dst* dst, int len, Scale... scaleFactor) {
  if (const VyxStatus status = checkSource(len, src, dst); status != vyxStsOk) return status;
  magnitudes(src, dst, len, scaleFactor...);
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::convert

using vyx::convert::magnitude;
using vyx::convert::sourceOf;

VyxStatus vyxsMagnitude_32f(const Vyx32f* pSrcRe, const Vyx32f* pSrcIm, Vyx32f* pDst, int len) {
  return magnitude(sourceOf(pSrcRe, pSrcIm), pDst, len);
}
VyxStatus vyxsMagnitude_64f(const Vyx64f* pSrcRe, const Vyx64f* pSrcIm, Vyx64f* pDst, int len) {
  return magnitude(sourceOf(pSrcRe, pSrcIm), pDst, len);
}
VyxStatus vyxsMagnitude_32fc(const Vyx32fc* pSrc, Vyx32f* pDst, int len) {
  return magnitude(sourceOf(pSrc), pDst, len);
}
VyxStatus vyxsMagnitude_16s32f(const Vyx16s* pSrcRe, const Vyx16s* pSrcIm, Vyx32f* pDst, int len) {
  return magnitude(sourceOf(pSrcRe, pSrcIm), pDst, len);
}
VyxStatus vyxsMagnitude_16sc32f(const Vyx16sc* pSrc, Vyx32f* pDst, int len) {
  return magnitude(sourceOf(pSrc), pDst, len);
}
VyxStatus vyxsMagnitude_32f_L(const Vyx32f* pSrcRe, const Vyx32f* pSrcIm, Vyx32f* pDst,
                              VyxLen64 len) {
  return vyx::inChunks<Vyx32f>(len, [&](VyxLen64 at, int n) {
    return magnitude(sourceOf(pSrcRe + at, pSrcIm + at), pDst + at, n);
  });
}
VyxStatus vyxsMagnitude_64f_L(const Vyx64f* pSrcRe, const Vyx64f* pSrcIm, Vyx64f* pDst,
                              VyxLen64 len) {
  return vyx::inChunks<Vyx64f>(len, [&](VyxLen64 at, int n) {
    return magnitude(sourceOf(pSrcRe + at, pSrcIm + at), pDst + at, n);
  });
}
VyxStatus vyxsMagnitude_32fc_L(const Vyx32fc* pSrc, Vyx32f* pDst, VyxLen64 len) {
  return vyx::inChunks<Vyx32fc>(
      len, [&](VyxLen64 at, int n) { return magnitude(sourceOf(pSrc + at), pDst + at, n); });
}

VyxStatus vyxsMagnitude_16s_Sfs(const Vyx16s* pSrcRe, const Vyx16s* pSrcIm, Vyx16s* pDst, int len,
                                int scaleFactor) {
  return magnitude(sourceOf(pSrcRe, pSrcIm), pDst, len, scaleFactor);
}
VyxStatus vyxsMagnitude_16sc_Sfs(const Vyx16sc* pSrc, Vyx16s* pDst, int len, int scaleFactor) {
  return magnitude(sourceOf(pSrc), pDst, len, scaleFactor);
}
VyxStatus vyxsMagnitude_32sc_Sfs(const Vyx32sc* pSrc, Vyx32s* pDst, int len, int scaleFactor) {
  return magnitude(sourceOf(pSrc), pDst, len, scaleFactor);
}

// A true hypotenuse: the vector math's complex magnitude, which tests len before the pointers.
VyxStatus vyxsMagnitude_64fc(const Vyx64fc* pSrc, Vyx64f* pDst, int len) {
  return vyx::ownsElemMagnitude_64fc_Mid(pSrc, pDst, len);
}
VyxStatus vyxsMagnitude_64fc_L(const Vyx64fc* pSrc, Vyx64f* pDst, VyxLen64 len) {
  return vyx::inChunks<Vyx64fc>(len, [&](VyxLen64 at, int n) {
    return vyx::ownsElemMagnitude_64fc_Mid(pSrc + at, pDst + at, n);
  });
}
