// The inverse filter bank: with the band x of a branch upsampled by two (u[2k] = x[k], zeros
// between), taps h[0..L-1] and delay D (the offset, but 1 for offset -1), output j is
//   w[j] = h[0] u[j - D] + h[1] u[j - D - 1] + ... + h[L-1] u[j - D - L + 1],
// and the transform gives w_low[j] + w_high[j]. With q = j - D = 2p + parity, only the taps of
// that parity meet samples: w[j] = h[parity] x[p] + h[parity + 2] x[p - 1] + ...
//
// Seen as one run v = line ++ band, outputs whose taps reach into the line are summed in double
// precision; the rest come 16 pairs a vector, one fused multiply-add per tap for the even and
// the odd outputs each, interleaved and stored once, four vectors side by side where they are
// whole (llvm-mca's skylake-avx512: a pair of taps from 0.25 of two FMA ports to 0.80). The
// high-pass branch adds its outputs to the low-pass branch's in single precision.
//
// One tap is exact by its own rule: the even outputs are h[0] x[p], which the high-pass
// branch adds in one fused rounding; the odd ones are 0, which it adds only where a run of
// the filter opens, and otherwise leaves what it adds to as it stands.
#include <algorithm>
#include <array>
#include <cmath>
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

// kBlocks blocks of 2 kLanes even and odd outputs from the band alone, of the pairs from p on:
// outputs of them to out onwards, all of the blocks but the last whole; kAdd adds them to
// what out holds. Several blocks run side by side, so that the chains of their fused steps
// overlap.
template <bool kAdd, std::size_t kBlocks>
void sumPairs(const Branch& b, const Vyx32f* band, std::int64_t p, std::int64_t outputs,
              Vyx32f* out) {
  const std::int64_t taps = b.tapCount, evenTaps = (taps + 1) / 2, oddTaps = taps / 2;
  const auto lower = simd::pairIndices<float, false>(), upper = simd::pairIndices<float, true>();
  constexpr auto kLast = static_cast<std::int64_t>(kBlocks) - 1;
  const auto lastLanes = simd::firstLanes<float>((outputs - kLast * 2 * kLanes + 1) / 2);
  const auto samples = [&](std::size_t k, std::int64_t e) {
    const Vyx32f* at = band + p + static_cast<std::int64_t>(k) * kLanes - e;
    return k + 1 < kBlocks ? simd::load(at) : simd::loadMasked(at, lastLanes);
  };
  V even[kBlocks], odd[kBlocks];
  for (std::size_t k = 0; k < kBlocks; ++k) even[k] = odd[k] = simd::zero<float>();
  for (std::int64_t e = 0; e < evenTaps; ++e) {
    const V evenTap = simd::broadcast(b.taps[2 * e]);
    if (e < oddTaps) {
      const V oddTap = simd::broadcast(b.taps[2 * e + 1]);
      for (std::size_t k = 0; k < kBlocks; ++k) {
        // Held in a register for both sums: GCC would otherwise load it for each.
        const V x = simd::opaque(samples(k, e));
        even[k] = simd::mulAdd(evenTap, x, even[k]);
        odd[k] = simd::mulAdd(oddTap, x, odd[k]);
      }
    } else {
      for (std::size_t k = 0; k < kBlocks; ++k)
        even[k] = simd::mulAdd(evenTap, samples(k, e), even[k]);
    }
  }
  for (std::size_t k = 0; k < kBlocks; ++k) {
    Vyx32f* to = out + static_cast<std::int64_t>(k) * 2 * kLanes;
    const std::int64_t left = outputs - static_cast<std::int64_t>(k) * 2 * kLanes;
    std::array<V, 2> pairs = {simd::permute2(even[k], lower, odd[k]),
                              simd::permute2(even[k], upper, odd[k])};
    if constexpr (kAdd) {
      const std::int64_t lanes[2] = {std::min(left, kLanes),
                                     std::max<std::int64_t>(left - kLanes, 0)};
      pairs[0] = simd::loadMasked(to, simd::firstLanes<float>(lanes[0])) + pairs[0];
      pairs[1] = simd::loadMasked(to + kLanes, simd::firstLanes<float>(lanes[1])) + pairs[1];
    }
    simd::storeStep(to, pairs, std::min(left, 2 * kLanes));
  }
}

// The even and odd outputs of the pairs p = first, first + 1, ..., from the band alone, count
// outputs in all, to dst onwards; kAdd adds them to what dst holds.
template <bool kAdd>
void upsample(const Branch& b, const Vyx32f* band, std::int64_t first, std::int64_t count,
              Vyx32f* dst) {
  constexpr std::size_t kBlocks = 4;
  constexpr std::int64_t kStep = static_cast<std::int64_t>(kBlocks) * 2 * kLanes;
  const std::int64_t taps = b.tapCount;
  const auto lower = simd::pairIndices<float, false>(), upper = simd::pairIndices<float, true>();
  std::int64_t done = 0;
  if (taps > 1)
    for (; done + kStep <= count; done += kStep)
      sumPairs<kAdd, kBlocks>(b, band, first + done / 2, kStep, dst + done);
  for (; done < count; done += 2 * kLanes) {
    const std::int64_t p = first + done / 2;
    const std::int64_t outputs = std::min(2 * kLanes, count - done);
    Vyx32f* out = dst + done;
    if (taps > 1) {
      sumPairs<kAdd, 1>(b, band, p, outputs, out);
      continue;
    }
    // One tap: the even outputs are the products, added to dst in one rounding; the odd
    // outputs are 0, or dst as it stands.
    const V x = simd::loadMasked(band + p, simd::firstLanes<float>((outputs + 1) / 2)),
            tap = simd::broadcast(b.taps[0]);
    const std::array<V, 2> samples = {simd::permute2(x, lower, x), simd::permute2(x, upper, x)};
    std::array<V, 2> pairs;
    for (std::size_t h = 0; h < 2; ++h) {
      if constexpr (kAdd) {
        const std::int64_t at = static_cast<std::int64_t>(h) * kLanes;
        const auto lanes =
            simd::firstLanes<float>(std::clamp<std::int64_t>(outputs - at, 0, kLanes));
        const V y = simd::loadMasked(out + at, lanes);
        pairs[h] = simd::select(simd::realLanes<float>(), simd::mulAdd(tap, samples[h], y), y);
      } else {
        pairs[h] = simd::select(simd::realLanes<float>(), tap * samples[h], simd::zero<float>());
      }
    }
    simd::storeStep(out, pairs, outputs);
  }
}

// Output j < D of a branch with one tap, from the line: h[0] times its sample where the taps
// of even index meet it, else 0. The Add form adds the product to dst in one rounding; where
// the sum over no taps of odd index opens a run of the filter (the first output of the call,
// and the first after the offset line, at odd offsets) it adds that sum, 0, in single
// precision; elsewhere it leaves dst as it stands.
template <bool kAdd>
void oneTapSeam(const Branch& b, Vyx32f sample, std::int64_t parity, bool opensRun, Vyx32f* dst) {
  const bool oddOffset = (b.offset & 1) != 0;
  if (parity == 0)
    *dst = kAdd ? std::fma(b.taps[0], sample, *dst) : b.taps[0] * sample;
  else if (!kAdd)
    *dst = 0;
  else if (oddOffset && opensRun)
    *dst = *dst + 0.0f;
}

// One branch over srcLen band samples into 2 srcLen outputs, and its line moved on.
template <bool kAdd>
void runBranch(Branch& b, const Vyx32f* band, std::int64_t srcLen, Vyx32f* dst) {
  const std::int64_t taps = b.tapCount, line = b.lineLength, n = 2 * srcLen;
  const std::int64_t delay = b.offset < 0 ? 1 : b.offset;
  const std::int64_t evenTaps = (taps + 1) / 2;
  const auto at = [&](std::int64_t k) {
    return k < line ? b.line[k] : simd::elementAt(band + k - line);
  };
  // The seam: outputs before the first pair whose taps all meet band samples.
  const std::int64_t firstPair = evenTaps - 1;
  const std::int64_t seam = std::min(n, 2 * firstPair + delay);
  for (std::int64_t j = 0; j < seam; ++j) {
    const std::int64_t q = j - delay;
    const std::int64_t parity = q & 1, p = (q - parity) / 2;
    if (taps == 1) {
      oneTapSeam<kAdd>(b, at(line + p), parity, j == 0 || j == delay - 1, dst + j);
      continue;
    }
    double sum = 0;
    for (std::int64_t k = parity; k < taps; k += 2)
      sum += static_cast<double>(b.taps[k] * at(line + p - (k - parity) / 2));
    if constexpr (kAdd)
      dst[j] = dst[j] + static_cast<float>(sum);
    else
      dst[j] = static_cast<float>(sum);
  }
  if (seam < n) upsample<kAdd>(b, band, firstPair, n - seam, dst + seam);
  advanceLine(b, band, srcLen);
}

template <class Sample, class State>
VyxStatus inverse(const Vyx32f* low, const Vyx32f* high, int srcLen, Sample* dst, State* state) {
  if (anyNull(state, low, high, dst)) return vyxStsNullPointer;
  if (const VyxStatus status =
          checkState<Direction::Inverse>(state, kStateId<Direction::Inverse, Sample>);
      status != vyxStsOk)
    return status;
  if (srcLen < 1) return vyxStsBadSize;
  const Header h = headerOf(state);
  if constexpr (std::is_same_v<Sample, Vyx32f>) {
    runBranch<false>(*h.low, low, srcLen, dst);
    runBranch<true>(*h.high, high, srcLen, dst);
  } else {
    constexpr std::int64_t kBandBlock = kBlockLength / 2;
    for (std::int64_t at = 0; at < srcLen; at += kBandBlock) {
      const std::int64_t count = std::min<std::int64_t>(kBandBlock, srcLen - at);
      runBranch<false>(*h.low, low + at, count, h.conversion);
      runBranch<true>(*h.high, high + at, count, h.conversion);
      // Through the state's conversion area, a block at a time, rounded to nearest with ties
      // to even and saturated; a NaN gives 0, or -32768 in 16s.
      TypedEntries<Sample>::narrow(h.conversion, dst + 2 * at, static_cast<int>(2 * count),
                                   vyxRoundNearest, 0);
    }
  }
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::wavelet

VyxStatus vyxsWTInv_32f(const Vyx32f* pSrcLow, const Vyx32f* pSrcHigh, int srcLen, Vyx32f* pDst,
                        VyxsWTInvState_32f* pState) {
  return vyx::wavelet::inverse(pSrcLow, pSrcHigh, srcLen, pDst, pState);
}
VyxStatus vyxsWTInv_32f8u(const Vyx32f* pSrcLow, const Vyx32f* pSrcHigh, int srcLen, Vyx8u* pDst,
                          VyxsWTInvState_32f8u* pState) {
  return vyx::wavelet::inverse(pSrcLow, pSrcHigh, srcLen, pDst, pState);
}
VyxStatus vyxsWTInv_32f16u(const Vyx32f* pSrcLow, const Vyx32f* pSrcHigh, int srcLen, Vyx16u* pDst,
                           VyxsWTInvState_32f16u* pState) {
  return vyx::wavelet::inverse(pSrcLow, pSrcHigh, srcLen, pDst, pState);
}
VyxStatus vyxsWTInv_32f16s(const Vyx32f* pSrcLow, const Vyx32f* pSrcHigh, int srcLen, Vyx16s* pDst,
                           VyxsWTInvState_32f16s* pState) {
  return vyx::wavelet::inverse(pSrcLow, pSrcHigh, srcLen, pDst, pState);
}
