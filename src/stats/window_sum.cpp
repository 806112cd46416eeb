// SumWindow and CountInRange: the moving sums of a window of integers as a running single
// precision value, and the count of elements strictly between two bounds.
#include <cstdint>

#include "frame/checks.h"
#include "simd/ops.h"
#include "vyxs/stats.h"

namespace vyx::stats {
namespace {

// pDst[0] is the first window summed in index order; every later sum is the previous one plus
// the exact difference of the element that enters and the one that leaves. The running sum is
// single precision, exact while it stays below 2^24. No element after pSrc[len + mask - 2] is
// read.
template <class T>
VyxStatus windowSums(const T* src, Vyx32f* dst, int len, int maskSize) {
  if (const VyxStatus status = checkArrays(len, src, dst); status != vyxStsOk) return status;
  if (maskSize < 1) return vyxStsBadMaskSize;
  float window = 0.0f;
  for (int i = 0; i < maskSize; ++i) window = window + static_cast<float>(src[i]);
  dst[0] = window;
  for (std::int64_t i = 1; i < len; ++i) {
    const std::int32_t difference = std::int32_t{src[i + maskSize - 1]} - std::int32_t{src[i - 1]};
    window = window + static_cast<float>(difference);
    dst[i] = window;
  }
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::stats

VyxStatus vyxsSumWindow_8u32f(const Vyx8u* pSrc, Vyx32f* pDst, int len, int maskSize) {
  return vyx::stats::windowSums(pSrc, pDst, len, maskSize);
}
VyxStatus vyxsSumWindow_16s32f(const Vyx16s* pSrc, Vyx32f* pDst, int len, int maskSize) {
  return vyx::stats::windowSums(pSrc, pDst, len, maskSize);
}

VyxStatus vyxsCountInRange_32s(const Vyx32s* pSrc, int len, int* pCounts, Vyx32s lowerBound,
                               Vyx32s upperBound) {
  if (const VyxStatus status = vyx::checkArrays(len, pSrc, pCounts); status != vyxStsOk)
    return status;
  namespace simd = vyx::simd;
  const auto lower = simd::broadcast(lowerBound), upper = simd::broadcast(upperBound);
  constexpr int lanes = simd::kLanes<Vyx32s>;
  std::int64_t count = 0;
  for (std::int64_t i = 0; i < len; i += lanes) {
    const auto m = simd::firstLanes<Vyx32s>(len - i);
    const auto x = simd::loadMasked(pSrc + i, m);
    count += simd::count(simd::greater(x, lower) & simd::less(x, upper) & m);
  }
  *pCounts = static_cast<int>(count);
  return vyxStsOk;
}
