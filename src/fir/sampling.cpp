// SampleDown and SampleUp: every factor-th sample of a block from a phase, and a block spread
// out by a factor with zeros between. Samples are moved as bit patterns, never computed with,
// so the functions go by element size: a complex sample is one element of twice the size.
#include <cstdint>
#include <cstring>

#include "frame/byte_engine.h"
#include "frame/checks.h"
#include "simd/ops.h"
#include "vyxs/fir.h"

namespace vyx::fir {
namespace {

struct Element16 {
  std::uint64_t low, high;
};

template <class E>
VyxStatus checkSampling(const E* src, int srcLen, const E* dst, const int* pDstLen, int factor,
                        const int* pPhase) {
  if (anyNull(src, dst, pDstLen, pPhase)) return vyxStsNullPointer;
  if (srcLen < 1) return vyxStsBadSize;
  if (factor < 1) return vyxStsBadSampleFactor;
  if (static_cast<std::uint32_t>(*pPhase) >= static_cast<std::uint32_t>(factor))
    return vyxStsBadSamplePhase;
  return vyxStsOk;
}

// dst[i] = src[i * factor] for i < count: whole vectors by gathers where the layer has them
// for the element size, the rest one by one.
template <class E>
void keepEvery(const E* src, E* dst, std::int64_t count, std::int64_t factor) {
  std::int64_t i = 0;
  if constexpr (sizeof(E) == 4 || sizeof(E) == 8) {
    using I = simd::SignedOf<E>;
    constexpr std::int64_t kLanes = simd::kLanes<E>;
    // Lane k reads k * factor past the step's first sample, inside the block.
    const simd::Vec<I> offsets = simd::laneIndices<I>() * simd::broadcast(static_cast<I>(factor));
    for (; i + kLanes <= count; i += kLanes)
      simd::store(dst + i, simd::gather(src + i * factor, offsets));
  }
  for (; i < count; ++i) std::memcpy(dst + i, src + i * factor, sizeof(E));
}

template <class E>
VyxStatus sampleDown(const E* pSrc, int srcLen, E* pDst, int* pDstLen, int factor, int* pPhase) {
  if (const VyxStatus s = checkSampling(pSrc, srcLen, pDst, pDstLen, factor, pPhase); s != vyxStsOk)
    return s;
  const std::int64_t n = srcLen, f = factor, phase = *pPhase;
  const std::int64_t count = phase < n ? (n - 1 - phase) / f + 1 : 0;
  keepEvery(pSrc + phase, pDst, count, f);
  *pDstLen = static_cast<int>(count);
  *pPhase = static_cast<int>(phase + count * f - n);
  return vyxStsOk;
}

template <class E>
VyxStatus sampleUp(const E* pSrc, int srcLen, E* pDst, int* pDstLen, int factor,
                   const int* pPhase) {
  if (const VyxStatus s = checkSampling(pSrc, srcLen, pDst, pDstLen, factor, pPhase); s != vyxStsOk)
    return s;
  const std::int64_t n = srcLen, f = factor, total = f * n;
  if (total > INT32_MAX) return vyxStsBadSize;
  *pDstLen = static_cast<int>(total);
  if (f > 1) ownsZeroFill_8u(pDst, total * static_cast<std::int64_t>(sizeof(E)));
  E* at = pDst + *pPhase;
  for (std::int64_t i = 0; i < n; ++i) std::memcpy(at + i * f, pSrc + i, sizeof(E));
  return vyxStsOk;
}

template <class E, class T>
const E* as(const T* p) {
  return reinterpret_cast<const E*>(p);
}
template <class E, class T>
E* as(T* p) {
  return reinterpret_cast<E*>(p);
}

}  // namespace
}  // namespace vyx::fir

using vyx::fir::as;
using vyx::fir::Element16;
using vyx::fir::sampleDown;
using vyx::fir::sampleUp;

VyxStatus vyxsSampleDown_16s(const Vyx16s* pSrc, int srcLen, Vyx16s* pDst, int* pDstLen, int factor,
                             int* pPhase) {
  return sampleDown(as<std::uint16_t>(pSrc), srcLen, as<std::uint16_t>(pDst), pDstLen, factor,
                    pPhase);
}
VyxStatus vyxsSampleDown_16sc(const Vyx16sc* pSrc, int srcLen, Vyx16sc* pDst, int* pDstLen,
                              int factor, int* pPhase) {
  return sampleDown(as<std::uint32_t>(pSrc), srcLen, as<std::uint32_t>(pDst), pDstLen, factor,
                    pPhase);
}
VyxStatus vyxsSampleDown_32f(const Vyx32f* pSrc, int srcLen, Vyx32f* pDst, int* pDstLen, int factor,
                             int* pPhase) {
  return sampleDown(as<std::uint32_t>(pSrc), srcLen, as<std::uint32_t>(pDst), pDstLen, factor,
                    pPhase);
}
VyxStatus vyxsSampleDown_32fc(const Vyx32fc* pSrc, int srcLen, Vyx32fc* pDst, int* pDstLen,
                              int factor, int* pPhase) {
  return sampleDown(as<std::uint64_t>(pSrc), srcLen, as<std::uint64_t>(pDst), pDstLen, factor,
                    pPhase);
}
VyxStatus vyxsSampleDown_64f(const Vyx64f* pSrc, int srcLen, Vyx64f* pDst, int* pDstLen, int factor,
                             int* pPhase) {
  return sampleDown(as<std::uint64_t>(pSrc), srcLen, as<std::uint64_t>(pDst), pDstLen, factor,
                    pPhase);
}
VyxStatus vyxsSampleDown_64fc(const Vyx64fc* pSrc, int srcLen, Vyx64fc* pDst, int* pDstLen,
                              int factor, int* pPhase) {
  return sampleDown(as<Element16>(pSrc), srcLen, as<Element16>(pDst), pDstLen, factor, pPhase);
}

VyxStatus vyxsSampleUp_16s(const Vyx16s* pSrc, int srcLen, Vyx16s* pDst, int* pDstLen, int factor,
                           int* pPhase) {
  return sampleUp(as<std::uint16_t>(pSrc), srcLen, as<std::uint16_t>(pDst), pDstLen, factor,
                  pPhase);
}
VyxStatus vyxsSampleUp_16sc(const Vyx16sc* pSrc, int srcLen, Vyx16sc* pDst, int* pDstLen,
                            int factor, int* pPhase) {
  return sampleUp(as<std::uint32_t>(pSrc), srcLen, as<std::uint32_t>(pDst), pDstLen, factor,
                  pPhase);
}
VyxStatus vyxsSampleUp_32f(const Vyx32f* pSrc, int srcLen, Vyx32f* pDst, int* pDstLen, int factor,
                           int* pPhase) {
  return sampleUp(as<std::uint32_t>(pSrc), srcLen, as<std::uint32_t>(pDst), pDstLen, factor,
                  pPhase);
}
VyxStatus vyxsSampleUp_32fc(const Vyx32fc* pSrc, int srcLen, Vyx32fc* pDst, int* pDstLen,
                            int factor, int* pPhase) {
  return sampleUp(as<std::uint64_t>(pSrc), srcLen, as<std::uint64_t>(pDst), pDstLen, factor,
                  pPhase);
}
VyxStatus vyxsSampleUp_64f(const Vyx64f* pSrc, int srcLen, Vyx64f* pDst, int* pDstLen, int factor,
                           int* pPhase) {
  return sampleUp(as<std::uint64_t>(pSrc), srcLen, as<std::uint64_t>(pDst), pDstLen, factor,
                  pPhase);
}
VyxStatus vyxsSampleUp_64fc(const Vyx64fc* pSrc, int srcLen, Vyx64fc* pDst, int* pDstLen,
                            int factor, int* pPhase) {
  return sampleUp(as<Element16>(pSrc), srcLen, as<Element16>(pDst), pDstLen, factor, pPhase);
}
