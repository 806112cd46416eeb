// The modulus sqrt(re^2 + im^2) of each element, in the caller's floating-point environment:
// the sum as the power spectrum forms it for singles (one rounded square, one fused step),
// then the correctly rounded root. No scaling: a sum beyond the range gives +Inf, a NaN part
// NaN (also against an infinite one), (+-0, +-0) +0. 16-bit parts root their exact power.
#include "convert/chunks.h"
#include "convert/complex_source.h"
#include "frame/checks.h"
#include "vyxs/convert.h"

namespace vyx {
namespace {

template <std::floating_point F>
simd::Vec<F> modulus(simd::Vec<F> re, simd::Vec<F> im) {
  return simd::sqrt(simd::mulAdd(im, im, re * re));
}

template <std::floating_point F, class Source>
void magnitudes(Source src, F* dst, std::int64_t len) {
  forEachComplex<F>(src, dst, len, [](const auto& re, const auto& im) {
    auto out = re;
    for (std::size_t j = 0; j < out.size(); ++j) out[j] = modulus(re[j], im[j]);
    return out;
  });
}

// The exact power of 16-bit parts, converted to single by the caller's rounding, rooted.
template <class Source>
void magnitudesOfIntegers(Source src, float* dst, std::int64_t len) {
  forEachComplex<Vyx16s>(src, dst, len, [](const auto& re, const auto& im) {
    auto half = [](simd::Vec<std::int32_t> r, simd::Vec<std::int32_t> i) {
      const auto p = simd::bitCast<std::uint32_t>(r * r) + simd::bitCast<std::uint32_t>(i * i);
      return simd::sqrt(simd::convertTo<float>(p));
    };
    return std::array{half(simd::widenLower(re[0]), simd::widenLower(im[0])),
                      half(simd::widenUpper(re[0]), simd::widenUpper(im[0]))};
  });
}

template <class T, std::floating_point F>
VyxStatus magnitudeOfSplit(const T* re, const T* im, F* dst, int len) {
  if (const VyxStatus status = checkArrays(len, re, im, dst); status != vyxStsOk) return status;
  if constexpr (std::floating_point<T>)
    magnitudes(Split<T>{re, im}, dst, len);
  else
    magnitudesOfIntegers(Split<T>{re, im}, dst, len);
  return vyxStsOk;
}

template <class C, std::floating_point F>
VyxStatus magnitudeOfPairs(const C* src, F* dst, int len) {
  if (const VyxStatus status = checkArrays(len, src, dst); status != vyxStsOk) return status;
  if constexpr (std::same_as<C, Vyx16sc>)
    magnitudesOfIntegers(Interleaved<Vyx16s>{&src->re}, dst, len);
  else
    magnitudes(Interleaved<F>{&src->re}, dst, len);
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx

using vyx::magnitudeOfPairs;
using vyx::magnitudeOfSplit;

VyxStatus vyxsMagnitude_32f(const Vyx32f* pSrcRe, const Vyx32f* pSrcIm, Vyx32f* pDst, int len) {
  return magnitudeOfSplit(pSrcRe, pSrcIm, pDst, len);
}
VyxStatus vyxsMagnitude_64f(const Vyx64f* pSrcRe, const Vyx64f* pSrcIm, Vyx64f* pDst, int len) {
  return magnitudeOfSplit(pSrcRe, pSrcIm, pDst, len);
}
VyxStatus vyxsMagnitude_32fc(const Vyx32fc* pSrc, Vyx32f* pDst, int len) {
  return magnitudeOfPairs(pSrc, pDst, len);
}
VyxStatus vyxsMagnitude_16s32f(const Vyx16s* pSrcRe, const Vyx16s* pSrcIm, Vyx32f* pDst, int len) {
  return magnitudeOfSplit(pSrcRe, pSrcIm, pDst, len);
}
VyxStatus vyxsMagnitude_16sc32f(const Vyx16sc* pSrc, Vyx32f* pDst, int len) {
  return magnitudeOfPairs(pSrc, pDst, len);
}
VyxStatus vyxsMagnitude_32f_L(const Vyx32f* pSrcRe, const Vyx32f* pSrcIm, Vyx32f* pDst,
                              VyxLen64 len) {
  return vyx::inChunks<Vyx32f>(len, [&](VyxLen64 at, int n) {
    return magnitudeOfSplit(pSrcRe + at, pSrcIm + at, pDst + at, n);
  });
}
VyxStatus vyxsMagnitude_64f_L(const Vyx64f* pSrcRe, const Vyx64f* pSrcIm, Vyx64f* pDst,
                              VyxLen64 len) {
  return vyx::inChunks<Vyx64f>(len, [&](VyxLen64 at, int n) {
    return magnitudeOfSplit(pSrcRe + at, pSrcIm + at, pDst + at, n);
  });
}
VyxStatus vyxsMagnitude_32fc_L(const Vyx32fc* pSrc, Vyx32f* pDst, VyxLen64 len) {
  return vyx::inChunks<Vyx32fc>(
      len, [&](VyxLen64 at, int n) { return magnitudeOfPairs(pSrc + at, pDst + at, n); });
}
