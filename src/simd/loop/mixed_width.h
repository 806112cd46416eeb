// The element-wise loop between arrays of two element types of different widths.
//
// A step covers the lanes of the narrower type: one vector of it and as many vectors of the
// wider type as hold the same elements. The last step loads and stores under masks, so no
// element at or beyond the count is read or written; idle source lanes repeat the tail's first
// element, so a kernel meets only the caller's values. A whole step is loaded before any of it
// is stored: a narrowing conversion may therefore write over its own source.
#pragma once

#include <array>
#include <cstdint>

#include "simd/ops.h"

namespace vyx::simd {

template <Element Src, Element Dst>
inline constexpr int kStepElements = kLanes<Src> > kLanes<Dst> ? kLanes<Src> : kLanes<Dst>;

template <Element T, int kStep>
using VectorsOf = std::array<Vec<T>, kStep / kLanes<T>>;

// The first element of vector j of a step.
template <Element T>
inline constexpr std::int64_t laneOffset(std::size_t j) {
  return static_cast<std::int64_t>(j) * kLanes<T>;
}

// The vectors of a step stored from dst on, writing only its first count elements: whole
// vectors where the step is full, masked ones in the last step.
template <Element T, std::size_t kCount>
inline void storeStep(T* dst, const std::array<Vec<T>, kCount>& v, std::int64_t count) {
  for (std::size_t j = 0; j < kCount; ++j) {
    const std::int64_t first = laneOffset<T>(j);
    if (count == static_cast<std::int64_t>(kCount) * kLanes<T>)
      store(dst + first, v[j]);
    else if (count > first)
      storeMasked(dst + first, firstLanes<T>(count - first), v[j]);
  }
}

// dst[i] = kernel(src[i]) for 0 <= i < len: kernel maps the VectorsOf<Src> of a step to the
// VectorsOf<Dst> of the same elements.
template <Element Src, Element Dst, class Kernel>
inline void convertElements(const Src* src, Dst* dst, std::int64_t len, Kernel kernel) {
  constexpr int kStep = kStepElements<Src, Dst>;
  constexpr std::size_t kIn = kStep / kLanes<Src>, kOut = kStep / kLanes<Dst>;
  std::int64_t i = 0;
  for (; i + kStep <= len; i += kStep) {
    VectorsOf<Src, kStep> in;
    for (std::size_t j = 0; j < kIn; ++j) in[j] = load(src + i + laneOffset<Src>(j));
    const VectorsOf<Dst, kStep> out = kernel(in);
    for (std::size_t j = 0; j < kOut; ++j) store(dst + i + laneOffset<Dst>(j), out[j]);
  }
  if (i == len) return;
  const std::int64_t rest = len - i;
  auto lanesFrom = [rest](std::int64_t first) { return rest > first ? rest - first : 0; };
  const Vec<Src> fill = broadcast(src[i]);
  VectorsOf<Src, kStep> in;
  // A vector wholly past the end is the fill, with no address formed beyond the array.
  for (std::size_t j = 0; j < kIn; ++j) {
    const std::int64_t first = laneOffset<Src>(j);
    in[j] =
        rest > first ? loadMasked(src + i + first, firstLanes<Src>(lanesFrom(first)), fill) : fill;
  }
  storeStep(dst + i, kernel(in), rest);
}

// ---- Narrowing and widening chains over the vectors of a step ----

// Vectors of signed integers narrowed to Narrow with saturation at every halving, in order.
template <std::integral Narrow, std::integral Wide, std::size_t kCount>
inline auto narrowAll(const std::array<Vec<Wide>, kCount>& v) {
  if constexpr (sizeof(Wide) == sizeof(Narrow)) {
    return v;
  } else {
    // Steps before the last keep the sign: a value saturated there saturates again after.
    using Step = std::conditional_t<sizeof(Wide) / 2 == sizeof(Narrow), Narrow,
                                    typename IntegersOf<sizeof(Wide) / 2>::Signed>;
    std::array<Vec<Step>, kCount / 2> halves;
    for (std::size_t j = 0; j < kCount / 2; ++j)
      halves[j] = narrowSaturated<Step>(v[2 * j], v[2 * j + 1]);
    return narrowAll<Narrow>(halves);
  }
}

// Vectors of T widened to Wide (sign- or zero-extended by T), in order.
template <std::integral Wide, std::integral T, std::size_t kCount>
inline auto widenAll(const std::array<Vec<T>, kCount>& v) {
  if constexpr (sizeof(T) == sizeof(Wide)) {
    return v;
  } else {
    std::array<Vec<Wider<T>>, kCount * 2> wider;
    for (std::size_t j = 0; j < kCount; ++j) {
      wider[2 * j] = widenLower(v[j]);
      wider[2 * j + 1] = widenUpper(v[j]);
    }
    return widenAll<Wide>(wider);
  }
}

}  // namespace vyx::simd
