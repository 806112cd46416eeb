// The running median of 3, 5, 7 or 9 samples as a network of minima and maxima, a whole
// vector of outputs at a time.
//
// Lane j of an output vector is the median of the window that ends at lane j of the input
// vector; the window's older samples are the input shifted up by whole lanes, the lanes below
// taken from the previous input vector, which a register carries from step to step. Every
// minimum and maximum returns one of its operands, so each output is a copy of one sample of
// its window; for integers and for floats without NaN it is the middle one of the sorted
// window (a zero median may come out with either sign).
#pragma once

#include <cstdint>

#include "simd/loop.h"
#include "simd/ops.h"

namespace vyx::sorting {

template <class V>
inline V median3(V p, V q, V r) {
  return simd::min(simd::max(p, q), simd::max(simd::min(p, q), r));
}

// The lowest, middle and highest of three, in six operations.
template <class V>
struct Sorted3 {
  V low, mid, high;
};
template <class V>
inline Sorted3<V> sort3(V p, V q, V r) {
  const V s = simd::min(p, q), t = simd::max(p, q), c = simd::max(s, r);
  return {simd::min(s, r), simd::min(c, t), simd::max(c, t)};
}

// The medians of the kMask-sample windows that end at the lanes of current.
template <int kMask, simd::Element T>
inline simd::Vec<T> windowMedians(simd::Vec<T> current, simd::Vec<T> previous) {
  // The samples kAge places back from each lane's newest.
  const auto back = [&]<int kAge>() { return simd::shiftLanesUp<kAge>(current, previous); };
  const auto a0 = current;
  const auto a1 = back.template operator()<1>(), a2 = back.template operator()<2>();
  if constexpr (kMask == 3) {
    return median3(a2, a0, a1);
  } else {
    const auto a3 = back.template operator()<3>(), a4 = back.template operator()<4>();
    if constexpr (kMask == 5) {
      // The two middle values of the four paired samples, then the median of them and a1.
      const auto low = simd::max(simd::min(a3, a2), simd::min(a4, a0));
      const auto high = simd::min(simd::max(a3, a2), simd::max(a4, a0));
      return median3(low, a1, high);
    } else {
      const auto a5 = back.template operator()<5>(), a6 = back.template operator()<6>();
      if constexpr (kMask == 7) {
        // Three pairs: of their minima the lowest goes, of their maxima the highest; the two
        // middle values of the four kept, and the median of them and a1.
        const auto l1 = simd::min(a0, a6), h1 = simd::max(a0, a6);
        const auto l2 = simd::min(a5, a4), h2 = simd::max(a5, a4);
        const auto l3 = simd::min(a3, a2), h3 = simd::max(a3, a2);
        const auto g = simd::max(l1, l2), w = simd::max(l3, simd::min(l1, l2));
        const auto lowMiddle = simd::min(g, w), lowTop = simd::max(g, w);
        const auto gh = simd::min(h1, h2), wh = simd::min(h3, simd::max(h1, h2));
        const auto highBottom = simd::min(gh, wh), highMiddle = simd::max(gh, wh);
        return median3(simd::min(lowTop, highMiddle), a1, simd::max(lowMiddle, highBottom));
      } else {
        static_assert(kMask == 9);
        const auto a7 = back.template operator()<7>(), a8 = back.template operator()<8>();
        // Three sorted triples: the largest of the lows, the smallest of the highs and the
        // median of the middles hold the median.
        const auto t1 = sort3(a8, a7, a6), t2 = sort3(a5, a4, a3), t3 = sort3(a2, a0, a1);
        const auto maxLow = simd::max(simd::max(t1.low, t2.low), t3.low);
        const auto minHigh = simd::min(simd::min(t1.high, t2.high), t3.high);
        return median3(maxLow, minHigh, median3(t1.mid, t2.mid, t3.mid));
      }
    }
  }
}

// dst[i] = the median of src[i - kMask + 1 .. i], the kMask - 1 samples before src[0] in the top
// lanes of history (older first). dst may be src: each input vector is loaded before its
// outputs are stored, and the samples before it come from the register.
template <int kMask, simd::Element T>
void filterByNetwork(const T* src, T* dst, std::int64_t len, simd::Vec<T> history) {
  constexpr std::int64_t lanes = simd::kLanes<T>;
  simd::Vec<T> previous = history;
  std::int64_t i = 0;
  for (; i + lanes <= len; i += lanes) {
    const simd::Vec<T> current = simd::load(src + i);
    simd::store(dst + i, windowMedians<kMask>(current, previous));
    previous = current;
  }
  if (i < len) {
    const auto active = simd::firstLanes<T>(len - i);
    const simd::Vec<T> current = simd::loadTail(src + i, active);
    simd::storeMasked(dst + i, active, windowMedians<kMask>(current, previous));
  }
}

}  // namespace vyx::sorting
