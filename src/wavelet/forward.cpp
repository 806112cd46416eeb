// The forward filter bank: output i of a branch with taps h[0..L-1] and offset d is
//   y[i] = h[0] x[2i - d] + h[1] x[2i - d - 1] + ... + h[L-1] x[2i - d - L + 1]
// over the branch's whole input x since Init, the delay line standing for x before the call.
//
// Seen as one run v = line ++ input, output i is the dot product of the reversed taps with
// v[2i + skip ..], skip being 1 only for one tap at offset -1 (an empty line). Outputs whose
// window reaches into the line are summed in double precision; the rest, from the input alone,
// 16 at a time with one fused multiply-add per tap over the even lanes of the window. Within
// L 2^-24 sum |h x| of the exact sums, and exact where every product and sum is. With one tap
// every output is the rounded product h[0] x[2i - d].
#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "frame/checks.h"
#include "simd/loop.h"
#include "simd/loop/complex.h"
#include "vyxs/convert.h"
#include "vyxs/wavelet.h"
#include "wavelet/state.h"

namespace vyx::wavelet {
namespace {

using V = simd::Vec<float>;
constexpr std::int64_t kLanes = simd::kLanes<float>;

// Outputs first .. first + count - 1 of a run over the input alone: out[i] = sum over m of
// taps[L - 1 - m] * src[2i + m], src starting at the first window.
void decimate(const Vyx32f* src, std::int64_t srcLen, const Vyx32f* taps, std::int64_t tapCount,
              Vyx32f* dst, std::int64_t count) {
  const auto even = simd::componentIndices<float, false>();
  for (std::int64_t i = 0; i < count; i += kLanes) {
    const std::int64_t outputs = std::min(kLanes, count - i);
    V sum = simd::zero<float>();
    for (std::int64_t m = 0; m < tapCount; ++m) {
      const Vyx32f* p = src + 2 * i + m;
      // The lanes this step reads: 2 (outputs - 1) + 1 of them, never beyond the input.
      const std::int64_t available = std::min<std::int64_t>(2 * kLanes, srcLen - (2 * i + m));
      V lower, upper;
      if (available >= 2 * kLanes) {
        lower = simd::load(p);
        upper = simd::load(p + kLanes);
      } else {
        lower = simd::loadMasked(p, simd::firstLanes<float>(std::min(available, kLanes)));
        upper = simd::loadMasked(
            p + kLanes, simd::firstLanes<float>(std::max<std::int64_t>(available - kLanes, 0)));
      }
      const V tap = simd::broadcast(taps[tapCount - 1 - m]);
      const V samples = simd::permute2(lower, even, upper);
      // One tap: the output is the product itself, a zero of its own sign too.
      sum = tapCount == 1 ? tap * samples : simd::mulAdd(tap, samples, sum);
    }
    if (outputs == kLanes)
      simd::store(dst + i, sum);
    else
      simd::storeMasked(dst + i, simd::firstLanes<float>(outputs), sum);
  }
}

// One branch over n input samples into n / 2 outputs, and its line moved on.
void runBranch(Branch& b, const Vyx32f* src, std::int64_t n, Vyx32f* dst) {
  const std::int64_t taps = b.tapCount, line = b.lineLength;
  const std::int64_t skip = taps - 1 + b.offset < 0 ? 1 : 0;
  const std::int64_t outputs = n / 2;
  const auto at = [&](std::int64_t k) {
    return k < line ? b.line[k] : simd::elementAt(src + k - line);
  };
  // The seam: outputs whose window starts in the line.
  std::int64_t i = 0;
  for (; i < outputs && 2 * i + skip < line; ++i) {
    if (taps == 1) {
      dst[i] = b.taps[0] * at(2 * i + skip);
      continue;
    }
    double sum = 0;
    for (std::int64_t m = 0; m < taps; ++m)
      sum += static_cast<double>(b.taps[taps - 1 - m] * at(2 * i + skip + m));
    dst[i] = static_cast<float>(sum);
  }
  if (i < outputs)
    decimate(src + (2 * i + skip - line), n - (2 * i + skip - line), b.taps, taps, dst + i,
             outputs - i);
  advanceLine(b, src, n);
}

// The integer signals pass through the state's conversion area, 1024 samples at a time; every
// value converts exactly.
template <class Sample>
void toFloat(const Sample* src, Vyx32f* dst, int n) {
  if constexpr (std::is_same_v<Sample, Vyx8u>)
    vyxsConvert_8u32f(src, dst, n);
  else if constexpr (std::is_same_v<Sample, Vyx16u>)
    vyxsConvert_16u32f(src, dst, n);
  else
    vyxsConvert_16s32f(src, dst, n);
}

template <class Sample, class State>
VyxStatus forward(const Sample* src, Vyx32f* low, Vyx32f* high, int dstLen, State* state) {
  if (anyNull(state, src, low, high)) return vyxStsNullPointer;
  if (const VyxStatus status =
          checkState<Direction::Forward>(state, kStateId<Direction::Forward, Sample>);
      status != vyxStsOk)
    return status;
  if (dstLen < 1) return vyxStsBadSize;
  const Header h = headerOf(state);
  const std::int64_t n = 2 * std::int64_t{dstLen};
  if constexpr (std::is_same_v<Sample, Vyx32f>) {
    runBranch(*h.low, src, n, low);
    runBranch(*h.high, src, n, high);
  } else {
    for (std::int64_t at = 0; at < n; at += kBlockLength) {
      const std::int64_t count = std::min<std::int64_t>(kBlockLength, n - at);
      toFloat(src + at, h.conversion, static_cast<int>(count));
      runBranch(*h.low, h.conversion, count, low + at / 2);
      runBranch(*h.high, h.conversion, count, high + at / 2);
    }
  }
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::wavelet

VyxStatus vyxsWTFwd_32f(const Vyx32f* pSrc, Vyx32f* pDstLow, Vyx32f* pDstHigh, int dstLen,
                        VyxsWTFwdState_32f* pState) {
  return vyx::wavelet::forward(pSrc, pDstLow, pDstHigh, dstLen, pState);
}
VyxStatus vyxsWTFwd_8u32f(const Vyx8u* pSrc, Vyx32f* pDstLow, Vyx32f* pDstHigh, int dstLen,
                          VyxsWTFwdState_8u32f* pState) {
  return vyx::wavelet::forward(pSrc, pDstLow, pDstHigh, dstLen, pState);
}
VyxStatus vyxsWTFwd_16u32f(const Vyx16u* pSrc, Vyx32f* pDstLow, Vyx32f* pDstHigh, int dstLen,
                           VyxsWTFwdState_16u32f* pState) {
  return vyx::wavelet::forward(pSrc, pDstLow, pDstHigh, dstLen, pState);
}
VyxStatus vyxsWTFwd_16s32f(const Vyx16s* pSrc, Vyx32f* pDstLow, Vyx32f* pDstHigh, int dstLen,
                           VyxsWTFwdState_16s32f* pState) {
  return vyx::wavelet::forward(pSrc, pDstLow, pDstHigh, dstLen, pState);
}
