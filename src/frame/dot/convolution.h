// The direct linear convolution (see orders.h): taps broadcast, one vector of consecutive outputs
// per step.
//
// Data outside the long input count as zero: windows at its edges are masked loads, so no
// padded copy is made and nothing outside the arrays is read.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "frame/dot/orders.h"
#include "frame/dot/windows.h"
#include "simd/ops.h"

namespace vyx::dot {

// x[start .. start + V - 1], lanes outside 0 .. len - 1 zero.
template <class T>
inline simd::Vec<T> window(const T* x, std::int64_t len, std::int64_t start) {
  constexpr std::int64_t lanes = simd::kLanes<T>;
  if (start >= 0 && start + lanes <= len) return simd::load(x + start);
  const std::int64_t lo = std::max<std::int64_t>(0, -start), hi = std::min(lanes, len - start);
  if (hi <= lo) return simd::zero<T>();
  const simd::Mask<T> m = simd::andNot(simd::firstLanes<T>(hi), simd::firstLanes<T>(lo));
  return simd::loadMasked(x + start, m);
}

// dst[n] (+)= sum_k h[k] x[n - k] for n < longLen + shortLen - 1, any lengths; accumulate adds
// onto dst, else dst is set.
//
// The order of every sum is fixed: the taps in groups of one vector's width, each group added
// to every output of its span as Odd + Even, Even from the current value over the even offsets
// and Odd from zero over the odd ones; the last (longLen - 1) mod V outputs of a span (V - 1
// when V divides longLen) take the group in one chain onto the current value; then the taps
// beyond the last whole group one at a time. When the result or the long input fits one
// vector, every output takes all taps in one chain from zero.
template <class T>
void convolveDirect(const T* x, std::int64_t longLen, const T* h, std::int64_t shortLen, T* dst,
                    bool accumulate) {
  constexpr std::int64_t lanes = simd::kLanes<T>;
  using V = simd::Vec<T>;
  const std::int64_t fullLen = longLen + shortLen - 1;
  const bool oneChain = fullLen <= lanes || longLen <= lanes;
  const std::int64_t groups = oneChain ? 0 : shortLen / lanes;
  // One chain per output over taps from first on, the windows of each output vector. Where
  // every output of a vector takes the taps first .. shortLen - 1 by plain loads, inside the
  // data, eight vectors go together, their chains interleaved: one chain alone waits on its
  // FMA's latency at every tap, and two FMA ports of four cycles' latency keep eight busy.
  const auto chainTaps = [&](std::int64_t first, bool fromZero) {
    const auto atEdge = [&](std::int64_t n0) {
      const simd::Mask<T> m = simd::firstLanes<T>(std::min(lanes, fullLen - n0));
      V acc = fromZero ? simd::zero<T>() : simd::loadMasked(dst + n0, m);
      // Taps whose window meets the data: n0 - longLen < k < n0 + V.
      const std::int64_t lo = std::max(first, n0 - longLen + 1),
                         hi = std::min(shortLen, n0 + lanes);
      for (std::int64_t k = lo; k < hi; ++k)
        acc = simd::mulAdd(window(x, longLen, n0 - k), simd::broadcast(h[k]), acc);
      simd::storeMasked(dst + n0, m, acc);
    };
    const auto inData = [&]<std::size_t K>(std::int64_t n0) {
      V acc[K];
      for (std::size_t j = 0; j < K; ++j) {
        const std::int64_t at = n0 + static_cast<std::int64_t>(j) * lanes;
        acc[j] = fromZero ? simd::zero<T>() : simd::load(dst + at);
      }
      for (std::int64_t k = first; k < shortLen; ++k) {
        const V tap = simd::broadcast(h[k]);
        for (std::size_t j = 0; j < K; ++j)
          acc[j] = simd::mulAdd(simd::load(x + n0 + static_cast<std::int64_t>(j) * lanes - k), tap,
                                acc[j]);
      }
      for (std::size_t j = 0; j < K; ++j)
        simd::store(dst + n0 + static_cast<std::int64_t>(j) * lanes, acc[j]);
    };
    // The vectors from the first at or after shortLen - 1 to the last that ends by
    // longLen + first lie inside the data.
    const std::int64_t firstInside = (shortLen - 1 + lanes - 1) / lanes * lanes,
                       lastInside = longLen + first - lanes;
    std::int64_t n0 = 0;
    for (; n0 < fullLen && n0 < firstInside; n0 += lanes) atEdge(n0);
    for (; n0 + 7 * lanes <= lastInside; n0 += 8 * lanes) inData.template operator()<8>(n0);
    for (; n0 <= lastInside; n0 += lanes) inData.template operator()<1>(n0);
    for (; n0 < fullLen; n0 += lanes) atEdge(n0);
  };
  if (oneChain) {
    chainTaps(0, !accumulate);
    return;
  }
  if (!accumulate)
    for (std::int64_t n0 = 0; n0 < fullLen; n0 += lanes)
      simd::storeMasked(dst + n0, simd::firstLanes<T>(std::min(lanes, fullLen - n0)),
                        simd::zero<T>());
  const std::int64_t spanVectors = (longLen + lanes - 1) / lanes;
  const std::int64_t tail = longLen + lanes - 1 - spanVectors * lanes;
  // Vectors 1 .. inside - 1 of a span lie inside the data: every window of theirs is a load.
  const std::int64_t inside = std::max<std::int64_t>(1, std::min(spanVectors, longLen / lanes));
  for (std::int64_t g = 0; g < groups; ++g) {
    const std::int64_t base = g * lanes;
    V taps[static_cast<std::size_t>(lanes)];
    for (std::int64_t d = 0; d < lanes; ++d) taps[d] = simd::broadcast(h[base + d]);
    // A vector whose windows reach past the data: masked windows.
    const auto atEdge = [&](std::int64_t rel) {
      V even = simd::load(dst + base + rel), odd = simd::zero<T>();
      for (std::int64_t d = 0; d < lanes; d += 2) {
        even = simd::mulAdd(window(x, longLen, rel - d), taps[d], even);
        odd = simd::mulAdd(window(x, longLen, rel - d - 1), taps[d + 1], odd);
      }
      simd::store(dst + base + rel, odd + even);
    };
    // K vectors inside the data from rel on, their chains interleaved, so that the loop's own
    // steps are paid once for K vectors and 2 K chains are in flight. The window of offset d
    // for vector k starts d samples before it: lanes V - d .. 2 V - d - 1 of the vectors of
    // samples before and at it (windows.h).
    const auto inData = [&]<std::size_t K>(std::int64_t rel) {
      V even[K], odd[K], samples[K + 1];
      for (std::size_t k = 0; k < K; ++k) {
        even[k] = simd::load(dst + base + rel + static_cast<std::int64_t>(k) * lanes);
        odd[k] = simd::zero<T>();
      }
      for (std::size_t b = 0; b <= K; ++b)
        if ((b < K && !loadedWindows(b)) || (b > 0 && !loadedWindows(b - 1)))
          samples[b] = simd::load(x + rel + (static_cast<std::int64_t>(b) - 1) * lanes);
      const auto product = [&]<int kOffset>() {
        for (std::size_t k = 0; k < K; ++k) {
          V w;
          if (loadedWindows(k))
            w = simd::load(x + rel + static_cast<std::int64_t>(k) * lanes - kOffset);
          else if constexpr (kOffset == 0)
            w = samples[k + 1];
          else
            w = simd::alignLanes<static_cast<int>(lanes) - kOffset>(samples[k + 1], samples[k]);
          if constexpr (kOffset % 2 == 0)
            even[k] = simd::mulAdd(w, taps[kOffset], even[k]);
          else
            odd[k] = simd::mulAdd(w, taps[kOffset], odd[k]);
        }
      };
      [&]<int... kOffset>(std::integer_sequence<int, kOffset...>) {
        (product.template operator()<kOffset>(), ...);
      }
      (std::make_integer_sequence<int, static_cast<int>(lanes)>{});
      for (std::size_t k = 0; k < K; ++k)
        simd::store(dst + base + rel + static_cast<std::int64_t>(k) * lanes, odd[k] + even[k]);
    };
    constexpr std::size_t kTogether = 6;
    constexpr std::int64_t kStride = static_cast<std::int64_t>(kTogether) * lanes;
    atEdge(0);
    std::int64_t rel = lanes;
    for (; rel + kStride <= inside * lanes; rel += kStride)
      inData.template operator()<kTogether>(rel);
    for (; rel < inside * lanes; rel += lanes) inData.template operator()<1>(rel);
    for (; rel < spanVectors * lanes; rel += lanes) atEdge(rel);
    if (tail > 0) {
      const simd::Mask<T> m = simd::firstLanes<T>(tail);
      V acc = simd::loadMasked(dst + base + rel, m);
      for (std::int64_t d = 0; d < lanes; ++d)
        acc = simd::mulAdd(window(x, longLen, rel - d), taps[d], acc);
      simd::storeMasked(dst + base + rel, m, acc);
    }
  }
  if (groups * lanes < shortLen) chainTaps(groups * lanes, false);
}

}  // namespace vyx::dot
