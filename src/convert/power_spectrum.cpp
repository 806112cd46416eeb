// The power of each element, re^2 + im^2, in the caller's floating-point environment.
//
// Singles take one rounded square and a fused step for the other; doubles round both squares
// and the sum. 16-bit parts give the exact power p < 2^31 + 1 in an unsigned 32-bit lane,
// converted to single by the caller's rounding, or scaled by truncation and saturated.
#include <algorithm>

#include "convert/complex_source.h"
#include "convert/exact_power.h"
#include "frame/checks.h"
#include "frame/chunks.h"
#include "simd/loop/complex.h"
#include "vyxs/convert.h"

namespace vyx::convert {
namespace {

template <std::floating_point F>
simd::Vec<F> power(simd::Vec<F> re, simd::Vec<F> im) {
  if constexpr (std::same_as<F, float>)
    return simd::mulAdd(im, im, re * re);
  else
    return re * re + im * im;
}

// Floating-point parts.
template <std::floating_point F, class Source>
requires std::same_as<PartOf<Source>, F>
void powers(Source src, F* dst, std::int64_t len) {
  simd::forEachComplex<F>(src, dst, len, [](const auto& re, const auto& im) {
    auto out = re;
    for (std::size_t j = 0; j < out.size(); ++j) out[j] = power(re[j], im[j]);
    return out;
  });
}

// 16-bit parts: the exact power, converted to single by the caller's rounding.
template <class Source>
requires std::same_as<PartOf<Source>, Vyx16s>
void powers(Source src, float* dst, std::int64_t len) {
  simd::forEachComplex<Vyx16s>(src, dst, len, [](const auto& re, const auto& im) {
    const auto p = exactPower(re[0], im[0]);
    return std::array{simd::convertTo<float>(p[0]), simd::convertTo<float>(p[1])};
  });
}

// The power of 16-bit parts times 2^-scaleFactor, truncated, at most 32767.
template <class Source>
void powers(Source src, Vyx16s* dst, std::int64_t len, int scaleFactor) {
  const auto top = simd::broadcast(std::uint32_t{32767});
  const auto zero = simd::zero<std::uint32_t>();
  auto scaled = [&](simd::Vec<std::uint32_t> p) {
    if (scaleFactor >= 32) return zero;
    if (scaleFactor >= 0)
      return simd::min(simd::shiftRight(p, static_cast<unsigned>(scaleFactor)), top);
    if (scaleFactor <= -15) return simd::select(simd::equal(p, zero), zero, top);
    return simd::min(simd::shiftLeft(simd::min(p, top), static_cast<unsigned>(-scaleFactor)), top);
  };
  simd::forEachComplex<Vyx16s>(src, dst, len, [&](const auto& re, const auto& im) {
    const auto p = exactPower(re[0], im[0]);
    return std::array{simd::narrowWrapping<Vyx16s>(simd::bitCast<std::int32_t>(scaled(p[0])),
                                                   simd::bitCast<std::int32_t>(scaled(p[1])))};
  });
}

// ---- The family ----

// The checks, then the kernel of the form's types; the scaled forms pass their scale factor on.
template <class Source, class Dst, class... Scale>
VyxStatus powerSpectrum(Source src, Dst* dst, int len, Scale... scaleFactor) {
  if (const VyxStatus status = checkSource(len, src, dst); status != vyxStsOk) return status;
  powers(src, dst, len, scaleFactor...);
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::convert

using vyx::inChunks;
using vyx::convert::powerSpectrum;
using vyx::convert::sourceOf;

VyxStatus vyxsPowerSpectr_32f(const Vyx32f* pSrcRe, const Vyx32f* pSrcIm, Vyx32f* pDst, int len) {
  return powerSpectrum(sourceOf(pSrcRe, pSrcIm), pDst, len);
}
VyxStatus vyxsPowerSpectr_64f(const Vyx64f* pSrcRe, const Vyx64f* pSrcIm, Vyx64f* pDst, int len) {
  return powerSpectrum(sourceOf(pSrcRe, pSrcIm), pDst, len);
}
VyxStatus vyxsPowerSpectr_32fc(const Vyx32fc* pSrc, Vyx32f* pDst, int len) {
  return powerSpectrum(sourceOf(pSrc), pDst, len);
}
VyxStatus vyxsPowerSpectr_64fc(const Vyx64fc* pSrc, Vyx64f* pDst, int len) {
  return powerSpectrum(sourceOf(pSrc), pDst, len);
}
// The 64-bit count in chunks of just under 2^31 bytes of one source array.
VyxStatus vyxsPowerSpectr_32f_L(const Vyx32f* pSrcRe, const Vyx32f* pSrcIm, Vyx32f* pDst,
                                VyxLen64 len) {
  return inChunks<Vyx32f>(len, [&](VyxLen64 at, int n) {
    return powerSpectrum(sourceOf(pSrcRe + at, pSrcIm + at), pDst + at, n);
  });
}
VyxStatus vyxsPowerSpectr_64f_L(const Vyx64f* pSrcRe, const Vyx64f* pSrcIm, Vyx64f* pDst,
                                VyxLen64 len) {
  return inChunks<Vyx64f>(len, [&](VyxLen64 at, int n) {
    return powerSpectrum(sourceOf(pSrcRe + at, pSrcIm + at), pDst + at, n);
  });
}
VyxStatus vyxsPowerSpectr_32fc_L(const Vyx32fc* pSrc, Vyx32f* pDst, VyxLen64 len) {
  return inChunks<Vyx32fc>(
      len, [&](VyxLen64 at, int n) { return powerSpectrum(sourceOf(pSrc + at), pDst + at, n); });
}
VyxStatus vyxsPowerSpectr_64fc_L(const Vyx64fc* pSrc, Vyx64f* pDst, VyxLen64 len) {
  return inChunks<Vyx64fc>(
      len, [&](VyxLen64 at, int n) { return powerSpectrum(sourceOf(pSrc + at), pDst + at, n); });
}

VyxStatus vyxsPowerSpectr_16s32f(const Vyx16s* pSrcRe, const Vyx16s* pSrcIm, Vyx32f* pDst,
                                 int len) {
  return powerSpectrum(sourceOf(pSrcRe, pSrcIm), pDst, len);
}
VyxStatus vyxsPowerSpectr_16sc32f(const Vyx16sc* pSrc, Vyx32f* pDst, int len) {
  return powerSpectrum(sourceOf(pSrc), pDst, len);
}
VyxStatus vyxsPowerSpectr_16s_Sfs(const Vyx16s* pSrcRe, const Vyx16s* pSrcIm, Vyx16s* pDst, int len,
                                  int scaleFactor) {
  return powerSpectrum(sourceOf(pSrcRe, pSrcIm), pDst, len, scaleFactor);
}
VyxStatus vyxsPowerSpectr_16sc_Sfs(const Vyx16sc* pSrc, Vyx16s* pDst, int len, int scaleFactor) {
  return powerSpectrum(sourceOf(pSrc), pDst, len, scaleFactor);
}
