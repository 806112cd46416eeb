// The forward filter bank: output i of a branch with taps h[0..L-1] and offset d is
//   y[i] = h[0] x[2i - d] + h[1] x[2i - d - 1] + ... + h[L-1] x[2i - d - L + 1]
// over the branch's whole input x since Init, the delay line standing for x before the call.
//
// Seen as one run v = line ++ input, output i is the dot product of the reversed taps with
// v[2i + skip ..], skip being 1 only for one tap at offset -1 (an empty line). Outputs whose
// window reaches into the line are summed in double precision; the rest, from the input alone,
// are summed in the order of the window, oldest sample first, one fused multiply-add per tap:
//   sum = 0, then sum = fma(h[L-1-m], v[2i + skip + m], sum) for m = 0 .. L-1.
// Within L 2^-24 sum |h x| of the exact sums, and exact where every product and sum is. With
// one tap every output is the rounded product h[0] x[2i - d].
//
// The fused outputs come in groups of vectors: the group's even and odd input samples are
// split once per 32 taps, and the window of each further pair of taps is the pair's before,
// shifted on by one lane. Two branches of one taps count whose windows start alike share
// every split and shift.
#include <algorithm>
#include <array>
#include <cstdint>
#include <type_traits>

#include "frame/checks.h"
#include "frame/typed_entries.h"
#include "simd/loop.h"
#include "simd/loop/complex.h"
#include "vyxs/wavelet.h"
#include "wavelet/state.h"

namespace vyx::wavelet {
namespace {

using V = simd::Vec<float>;
constexpr std::int64_t kLanes = simd::kLanes<float>;

// The fused outputs of one branch, from the input alone: output k is the sum over m of
// taps[L - 1 - m] * src[lead + 2k + m], for k below count, lead 0 or 1.
struct FusedRun {
  const Vyx32f* taps;
  std::int64_t tapCount, lead, count;
  Vyx32f* dst;
};

// kGroup vectors of outputs of each branch are summed side by side, so that the chains of
// fused steps overlap; two branches whose windows coincide share every window.
template <std::size_t kBranches>
constexpr std::size_t kGroup = kBranches == 2 ? 6 : 8;
constexpr std::int64_t kBlockPositions = 2 * kLanes;

// Where vector g of a group starts, in lanes.
constexpr std::int64_t offsetOf(std::size_t g) { return static_cast<std::int64_t>(g) * kLanes; }

// Outputs from .. to - 1 of kBranches runs of one taps count and lead 0 from src, which holds
// srcLen samples, 16 kGroup at a time: window position p of output k is src[2k + p]. Per 32
// positions the even and odd samples are split once; each pair of positions then takes the
// even and the odd windows, which move on by one lane for the next pair. kPartial reads the
// input masked to its end and stores the outputs masked to each count.
template <std::size_t kBranches, bool kPartial>
void sumGroups(const Vyx32f* src, std::int64_t srcLen, const FusedRun* runs, std::int64_t from,
               std::int64_t to) {
  constexpr std::size_t kVectors = kGroup<kBranches>;
  const auto evenLanes = simd::componentIndices<float, false>();
  const auto oddLanes = simd::componentIndices<float, true>();
  const std::int64_t taps = runs[0].tapCount;
  for (std::int64_t k = from; k < to; k += static_cast<std::int64_t>(kVectors) * kLanes) {
    V sum[kBranches][kVectors];
    for (std::size_t b = 0; b < kBranches; ++b)
      for (std::size_t g = 0; g < kVectors; ++g) sum[b][g] = simd::zero<float>();
    // Position p of every branch: the tap of index L - 1 - p times the window. The one
    // position of one tap is the product alone: a sum that opened at a zero would give a zero
    // product the sign of that zero in some rounding mode (+0 + -0 is -0 rounding down).
    const auto add = [&](std::int64_t p, const V(&window)[kVectors + 1],
                         bool product) VYX_INLINE_STEP {
      for (std::size_t b = 0; b < kBranches; ++b) {
        const V tap = simd::broadcast(runs[b].taps[taps - 1 - p]);
        for (std::size_t g = 0; g < kVectors; ++g)
          sum[b][g] = product ? tap * window[g] : simd::mulAdd(tap, window[g], sum[b][g]);
      }
    };
    for (std::int64_t block = 0; block < taps; block += kBlockPositions) {
      V even[kVectors + 1], odd[kVectors + 1];
      for (std::size_t g = 0; g <= kVectors; ++g) {
        const std::int64_t sample = 2 * k + block + 2 * offsetOf(g);
        V lower, upper;
        if constexpr (kPartial) {
          // Only a vector that holds samples is loaded: no address is formed past the input.
          const std::int64_t rest = srcLen - sample;
          lower = upper = simd::zero<float>();
          if (rest > 0)
            lower = simd::loadMasked(src + sample, simd::firstLanes<float>(std::min(rest, kLanes)));
          if (rest > kLanes)
            upper = simd::loadMasked(src + sample + kLanes,
                                     simd::firstLanes<float>(std::min(rest - kLanes, kLanes)));
        } else {
          lower = simd::load(src + sample);
          upper = simd::load(src + sample + kLanes);
        }
        // Held in registers for both permutes: GCC would otherwise load each twice.
        lower = simd::opaque(lower);
        upper = simd::opaque(upper);
        even[g] = simd::permute2(lower, evenLanes, upper);
        odd[g] = simd::permute2(lower, oddLanes, upper);
      }
      const std::int64_t end = std::min(taps, block + kBlockPositions);
      std::int64_t p = block;
      for (; p + 2 <= end; p += 2) {
        add(p, even, false);
        add(p + 1, odd, false);
        if (p + 2 == end) break;
        // The windows of the next pair: one lane on. The top vector only feeds the lanes
        // shifted in, at most 15 of them in a block.
        for (std::size_t g = 0; g < kVectors; ++g) {
          even[g] = simd::alignLanes<1>(even[g + 1], even[g]);
          odd[g] = simd::alignLanes<1>(odd[g + 1], odd[g]);
        }
        even[kVectors] = simd::alignLanes<1>(even[kVectors], even[kVectors]);
        odd[kVectors] = simd::alignLanes<1>(odd[kVectors], odd[kVectors]);
      }
      // An odd taps count: the last position, even, alone.
      if (p + 1 == end) add(p, even, taps == 1);
    }
    for (std::size_t b = 0; b < kBranches; ++b) {
      for (std::size_t g = 0; g < kVectors; ++g) {
        const std::int64_t first = k + offsetOf(g);
        if constexpr (kPartial) {
          const std::int64_t lanes = std::min(runs[b].count - first, kLanes);
          if (lanes > 0)
            simd::storeMasked(runs[b].dst + first, simd::firstLanes<float>(lanes), sum[b][g]);
        } else {
          simd::store(runs[b].dst + first, sum[b][g]);
        }
      }
    }
  }
}

// The fused outputs of kBranches runs of one taps count and lead, group by group. Whole
// groups read only the input and write only outputs; the rest are masked.
template <std::size_t kBranches>
void decimateRuns(const Vyx32f* src, std::int64_t srcLen, const FusedRun* runs) {
  constexpr std::int64_t kVectors = static_cast<std::int64_t>(kGroup<kBranches>);
  constexpr std::int64_t kOutputs = kVectors * kLanes;
  src += runs[0].lead;
  srcLen -= runs[0].lead;
  std::int64_t common = runs[0].count, count = runs[0].count;
  for (std::size_t b = 1; b < kBranches; ++b) {
    common = std::min(common, runs[b].count);
    count = std::max(count, runs[b].count);
  }
  // The samples past its first window's start that a whole group reads.
  const std::int64_t reach =
      (runs[0].tapCount - 1) / kBlockPositions * kBlockPositions + kBlockPositions * (kVectors + 1);
  const std::int64_t whole =
      srcLen < reach ? 0 : std::min(common / kOutputs, (srcLen - reach) / (2 * kOutputs) + 1);
  sumGroups<kBranches, false>(src, srcLen, runs, 0, whole * kOutputs);
  sumGroups<kBranches, true>(src, srcLen, runs, whole * kOutputs, count);
}

// Both branches in one pass where their windows coincide, else one by one.
void decimate(const std::array<FusedRun, 2>& runs, const Vyx32f* src, std::int64_t srcLen) {
  if (runs[0].count > 0 && runs[1].count > 0 && runs[0].lead == runs[1].lead &&
      runs[0].tapCount == runs[1].tapCount) {
    decimateRuns<2>(src, srcLen, runs.data());
    return;
  }
  for (const FusedRun& r : runs)
    if (r.count > 0) decimateRuns<1>(src, srcLen, &r);
}

// The seam of one branch over n input samples: the outputs whose window starts in the line,
// summed in double precision. Returns their count.
std::int64_t seam(const Branch& b, const Vyx32f* src, std::int64_t n, Vyx32f* dst) {
  const std::int64_t taps = b.tapCount, line = b.lineLength;
  const std::int64_t skip = taps - 1 + b.offset < 0 ? 1 : 0;
  const std::int64_t outputs = n / 2;
  const auto at = [&](std::int64_t k) {
    return k < line ? b.line[k] : simd::elementAt(src + k - line);
  };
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
  return i;
}

// Both branches over n input samples into n / 2 outputs each, and their lines moved on. The
// first fused output of a branch has its window at input sample 0 or 1.
void runBank(const Header& h, const Vyx32f* src, std::int64_t n, Vyx32f* low, Vyx32f* high) {
  const Branch* branches[2] = {h.low, h.high};
  Vyx32f* dst[2] = {low, high};
  std::array<FusedRun, 2> runs;
  for (std::size_t b = 0; b < 2; ++b) {
    const Branch& branch = *branches[b];
    const std::int64_t done = seam(branch, src, n, dst[b]);
    const std::int64_t skip = branch.tapCount - 1 + branch.offset < 0 ? 1 : 0;
    runs[b] = {branch.taps, branch.tapCount, 2 * done + skip - branch.lineLength, n / 2 - done,
               dst[b] + done};
  }
  decimate(runs, src, n);
  advanceLine(*h.low, src, n);
  advanceLine(*h.high, src, n);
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
    runBank(h, src, n, low, high);
  } else {
    for (std::int64_t at = 0; at < n; at += kBlockLength) {
      const std::int64_t count = std::min<std::int64_t>(kBlockLength, n - at);
      // Through the state's conversion area, a block at a time; every value converts exactly.
      TypedEntries<Sample>::widen(src + at, h.conversion, static_cast<int>(count));
      runBank(h, h.conversion, count, low + at / 2, high + at / 2);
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
