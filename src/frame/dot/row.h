// One row against one window (see orders.h): sum row[i] x[i], i < count, in one fused vector
// sum, lane i taking elements i, i + V, i + 2V, ..., folded once at the end; complex taps
// joined: their real and imaginary parts collected apart and joined before the fold. Real taps
// on complex data come as pairs (t, t). Reads count elements of each, masked past the end.
#pragma once

#include <cstdint>
#include <type_traits>

#include "frame/components.h"
#include "frame/dot/orders.h"
#include "frame/lanes.h"
#include "simd/ops.h"

namespace vyx::dot {

template <bool kComplexTaps, class Row, class C>
C rowDot(const Row* row, const C* x, std::int64_t count) {
  using T = Component<C>;
  constexpr std::int64_t kStep = simd::kLanes<T>, kC = kComponents<C>;
  const T* w = components(row);
  const T* v = components(x);
  const std::int64_t n = kC * count;
  simd::Vec<T> acc = simd::zero<T>(), cross = acc;
  for (std::int64_t i = 0; i < n; i += kStep) {
    const auto m = simd::firstLanes<T>(n - i);
    const simd::Vec<T> a = simd::loadMasked(w + i, m), b = simd::loadMasked(v + i, m);
    if constexpr (kComplexTaps) {
      acc = simd::mulAdd(simd::duplicateReal(a), b, acc);
      cross = simd::mulAdd(simd::duplicateImag(a), b, cross);
    } else {
      acc = simd::mulAdd(a, b, acc);
    }
  }
  if constexpr (kC == 1) {
    return foldLanes<kStep>(acc, plus);
  } else {
    if constexpr (std::is_same_v<Row, C>)
      acc = simd::subAddAlternate(acc, simd::swapRealImag(cross));
    const simd::Vec<T> pair = halveLanes<kStep / 2, 2>(acc, plus);
    return {simd::extract(pair, 0), simd::extract(pair, 1)};
  }
}

}  // namespace vyx::dot
