// SumWindow and CountInRange: the moving sums of a window of integers as a running single
// precision value, and the count of elements strictly between two bounds.
#include <algorithm>
#include <concepts>
#include <cstdint>

#include "frame/checks.h"
#include "frame/lanes.h"
#include "simd/fp_environment.h"
#include "simd/ops.h"
#include "vyxs/stats.h"

namespace vyx::stats {
namespace {

using simd::Vec;

// The widest windows whose sums, and the partial sums of whose first window, are integers of at
// most 2^24 in magnitude: 65793 * 255 < 2^24 and 512 * 32768 = 2^24. Each single precision
// addition of the running sum then has exact operands and an exact result, so the sums are the
// exact integer window sums, formed here as integer prefix sums in vector lanes. Rounding down
// alone gives an exact zero sum of x and -x the sign bit, which the integers do not keep: that
// mode takes the running sum.
template <class T>
inline constexpr std::int64_t kExactWindow = std::same_as<T, Vyx8u> ? 65793 : 512;

// count elements (at most 16) from p as 32-bit integers in the lanes 0 .., the others 0.
inline Vec<std::int32_t> widened(const Vyx8u* p, std::int64_t count) {
  const Vec<Vyx8u> x = simd::loadMasked(p, simd::firstLanes<Vyx8u>(count));
  return simd::bitCast<std::int32_t>(simd::widenLower(simd::widenLower(x)));
}
inline Vec<std::int32_t> widened(const Vyx16s* p, std::int64_t count) {
  return simd::widenLower(simd::loadMasked(p, simd::firstLanes<Vyx16s>(count)));
}

// The exact window sums of a window within kExactWindow: the first from its elements, each
// later one the one before plus the inclusive prefix sums of the differences of a run of 16.
template <class T>
void exactWindowSums(const T* src, Vyx32f* dst, std::int64_t len, std::int64_t maskSize) {
  constexpr std::int64_t kRun = simd::kLanes<std::int32_t>;
  Vec<std::int32_t> first = simd::zero<std::int32_t>();
  for (std::int64_t i = 0; i < maskSize; i += kRun)
    first = first + widened(src + i, std::min<std::int64_t>(kRun, maskSize - i));
  const std::int32_t window = foldLanes<simd::kLanes<std::int32_t>>(first, plus);
  dst[0] = static_cast<float>(window);
  // The last sum of a run, in every lane, carries into the next run.
  Vec<std::int32_t> carry = simd::broadcast(window);
  const Vec<std::int32_t> none = simd::zero<std::int32_t>();
  for (std::int64_t i = 1; i < len; i += kRun) {
    const std::int64_t count = std::min<std::int64_t>(kRun, len - i);
    Vec<std::int32_t> sums = widened(src + i + maskSize - 1, count) - widened(src + i - 1, count);
    sums = sums + simd::shiftLanesUp<1>(sums, none);
    sums = sums + simd::shiftLanesUp<2>(sums, none);
    sums = sums + simd::shiftLanesUp<4>(sums, none);
    sums = sums + simd::shiftLanesUp<8>(sums, none);
    sums = sums + carry;
    simd::storeMasked(dst + i, simd::firstLanes<float>(count), simd::convertTo<float>(sums));
    carry = simd::permute(sums, simd::broadcast(static_cast<std::int32_t>(count - 1)));
  }
}

// pDst[0] is the first window summed in index order; every later sum is the previous one plus
// the exact difference of the element that enters and the one that leaves. The running sum is
// single precision, exact while it stays below 2^24. No element after pSrc[len + mask - 2] is
// read.
template <class T>
VyxStatus windowSums(const T* src, Vyx32f* dst, int len, int maskSize) {
  if (const VyxStatus status = checkArrays(len, src, dst); status != vyxStsOk) return status;
  if (maskSize < 1) return vyxStsBadMaskSize;
  if (maskSize <= kExactWindow<T> && (readMxcsr() & kMxcsrRoundingField) != kMxcsrRoundDown) {
    exactWindowSums(src, dst, len, maskSize);
    return vyxStsOk;
  }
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

// The elements x with lowerBound < x < upperBound, counted a vector at a time.
VyxStatus countInRange(const Vyx32s* src, int len, int* counts, Vyx32s lowerBound,
                       Vyx32s upperBound) {
  if (const VyxStatus status = checkArrays(len, src, counts); status != vyxStsOk) return status;
  const auto lower = simd::broadcast(lowerBound), upper = simd::broadcast(upperBound);
  constexpr int lanes = simd::kLanes<Vyx32s>;
  std::int64_t count = 0;
  for (std::int64_t i = 0; i < len; i += lanes) {
    const auto m = simd::firstLanes<Vyx32s>(len - i);
    const auto x = simd::loadMasked(src + i, m);
    count += simd::count(simd::greater(x, lower) & simd::less(x, upper) & m);
  }
  *counts = static_cast<int>(count);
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
  return vyx::stats::countInRange(pSrc, len, pCounts, lowerBound, upperBound);
}
