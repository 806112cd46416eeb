// One row against one window (see orders.h): sum row[i] x[i], i < count, in one fused vector
// sum, lane i taking elements i, i + V, i + 2V, ..., folded once at the end; complex taps
// joined: their real and imaginary parts collected apart and joined before the fold. Real taps
// on complex data scale both parts of a sample: each tap is read once and spread over its
// sample's two lanes. Reads count elements of each, masked past the end.
#pragma once

#include <array>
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
  constexpr bool kRealTaps = kC == 2 && kComponents<Row> == 1;
  const Component<Row>* w = components(row);
  const T* v = components(x);
  const std::int64_t n = kC * count;
  simd::Vec<T> acc = simd::zero<T>(), cross = acc;
  for (std::int64_t i = 0; i < n; i += kStep) {
    const auto m = simd::firstLanes<T>(n - i);
    const simd::Vec<T> b = simd::loadMasked(v + i, m);
    if constexpr (kRealTaps) {
      // {w0, w0, w1, w1, ...}: the taps of the vector's samples, each in both lanes of its own.
      using I = std::conditional_t<sizeof(T) == 4, std::int32_t, std::int64_t>;
      alignas(64) static constexpr auto kPairs = [] {
        std::array<I, static_cast<std::size_t>(kStep)> p{};
        for (std::int64_t k = 0; k < kStep; ++k)
          p[static_cast<std::size_t>(k)] = static_cast<I>(k / 2);
        return p;
      }();
      const simd::Vec<T> taps = simd::loadMasked(w + i / 2, simd::firstLanes<T>((n - i + 1) / 2));
      acc = simd::mulAdd(simd::permute(taps, simd::load(kPairs.data())), b, acc);
    } else {
      const simd::Vec<T> a = simd::loadMasked(w + i, m);
      if constexpr (kComplexTaps) {
        acc = simd::mulAdd(simd::duplicateReal(a), b, acc);
        cross = simd::mulAdd(simd::duplicateImag(a), b, cross);
      } else {
        acc = simd::mulAdd(a, b, acc);
      }
    }
  }
  if constexpr (kC == 1) {
    return foldLanes<kStep>(acc, plus);
  } else {
    if constexpr (kComplexTaps) acc = simd::subAddAlternate(acc, simd::swapRealImag(cross));
    const simd::Vec<T> pair = halveLanes<kStep / 2, 2>(acc, plus);
    return {simd::extract(pair, 0), simd::extract(pair, 1)};
  }
}

}  // namespace vyx::dot
