// The window driver: a symmetric taper applied from both ends of a vector towards its middle,
// or from the middle outwards, as the weight source generates its weights.
//
// A weight source hands out one vector of weights per step for the elements n, n + 1, ... at
// the front; the same vector, reversed, weights their mirrors len-1-n, len-2-n, ... at the
// back, so every pair carries one identical weight. Both ends of a step are loaded before
// either is stored, so the in-place forms need no care. Short steps use masked accesses: the
// back one reaches down from the end with the upper lanes enabled, where the reversed weights
// of the step's elements lie.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <cstring>

#include "frame/checks.h"
#include "frame/components.h"
#include "simd/loop.h"
#include "simd/ops.h"

namespace vyx::gen {

using simd::Mask;
using simd::Vec;

// The weight type of an element type: single precision for the 16-bit and 32-bit types.
template <class T>
using WeightOf = std::conditional_t<std::same_as<Component<T>, double>, double, float>;

// Elements of T in one vector of weights (a complex element takes two lanes).
template <class T>
inline constexpr int kElementsPerStep = simd::kLanes<WeightOf<T>> / (kComplex<T> ? 2 : 1);

// The element index of each weight lane: {0, 1, 2, ...}, or {0, 0, 1, 1, ...} for complex data,
// whose two components share a weight.
template <class T>
inline Vec<WeightOf<T>> laneElements() {
  using W = WeightOf<T>;
  alignas(64) W index[simd::kLanes<W>];
  for (int k = 0; k < simd::kLanes<W>; ++k) index[k] = static_cast<W>(kComplex<T> ? k / 2 : k);
  return simd::load(index);
}

// The common checks of the windows: both pointers, then len < 3.
template <class T>
inline VyxStatus checkWindow(int len, const T* src, const T* dst) {
  if (anyNull(src, dst)) return vyxStsNullPointer;
  return len < 3 ? vyxStsBadSize : vyxStsOk;
}

// ---- Samples as weight-type lanes ----

// Components at p under m, as weights' lanes (16-bit integers converted exactly).
template <class C, std::floating_point W>
inline Vec<W> loadSamples(const C* p, Mask<W> m) {
  if constexpr (std::same_as<C, W>) {
    return simd::loadMasked(p, m);
  } else {
    static_assert(std::same_as<C, std::int16_t> && std::same_as<W, float>);
    const auto narrow = simd::loadMasked(p, simd::maskOf<std::int16_t>(m.bits));
    return simd::convertTo<float>(simd::widenLower(narrow));
  }
}

// A 16-bit result: the product rounded in the current rounding mode and saturated. The clamp
// comes first, so that a product beyond the 32-bit range saturates by its sign.
inline Vec<std::int16_t> toSaturated16(Vec<float> products) {
  const Vec<float> clamped =
      simd::min(simd::max(products, simd::broadcast(-32768.0f)), simd::broadcast(32767.0f));
  const Vec<std::int32_t> q = simd::convertTo<std::int32_t>(clamped);
  return simd::narrowSaturated<std::int16_t>(q, q);
}

template <class C, std::floating_point W>
inline void storeProducts(C* p, Mask<W> m, Vec<W> products) {
  if constexpr (std::same_as<C, W>)
    simd::storeMasked(p, m, products);
  else
    simd::storeMasked(p, simd::maskOf<std::int16_t>(m.bits), toSaturated16(products));
}

// ---- The driver ----

// dst[i] = w[i - n] * src[i] for the count elements i = n ... n + count - 1 at the front, and
// their mirrors len-1-i at the back by the same weights, reversed; both ends loaded first.
template <class T, std::floating_point W>
inline void weighPairs(const T* src, T* dst, std::int64_t len, std::int64_t n, std::int64_t count,
                       Vec<W> w) {
  constexpr int kLanes = simd::kLanes<W>;
  constexpr std::int64_t kPer = kComplex<T> ? 2 : 1;
  const Component<T>* in = components(src);
  Component<T>* out = components(dst);
  const int active = static_cast<int>(count * kPer);
  const Mask<W> front = simd::firstLanes<W>(active);
  const Mask<W> back = simd::andNot(simd::allLanes<W>(), simd::firstLanes<W>(kLanes - active));
  const std::int64_t f = n * kPer, b = (len - n) * kPer - kLanes;
  const Vec<W> head = loadSamples(in + f, front), tail = loadSamples(in + b, back);
  storeProducts(out + f, front, head * w);
  storeProducts(out + b, back, tail * simd::reverse(w));
}

// The middle element of an odd len keeps its value: copied when dst is not src.
template <class T>
inline void keepMiddle(const T* src, T* dst, std::int64_t len) {
  if ((len & 1) != 0 && src != dst) std::memcpy(dst + len / 2, src + len / 2, sizeof(T));
}

// From both ends towards the middle: the source's next(n) gives the weights of elements n ...
// n + kElementsPerStep - 1, n increasing by that much from 0.
template <class T, class Source>
inline void applyWindow(const T* src, T* dst, std::int64_t len, Source& source) {
  constexpr int kStep = kElementsPerStep<T>;
  const std::int64_t half = len / 2;
  for (std::int64_t n = 0; n < half; n += kStep)
    weighPairs(src, dst, len, n, std::min<std::int64_t>(kStep, half - n), source.next(n));
  keepMiddle(src, dst, len);
}

// From the middle outwards: the source's outward(count) gives, in its first count lanes (or
// pairs of lanes), the weights of the count elements below those it gave before, lowest first;
// the first call's lie just below the middle.
template <class T, class Source>
inline void applyWindowOutward(const T* src, T* dst, std::int64_t len, Source& source) {
  constexpr int kStep = kElementsPerStep<T>;
  for (std::int64_t end = len / 2; end > 0; end -= kStep) {
    const std::int64_t count = std::min<std::int64_t>(kStep, end);
    weighPairs(src, dst, len, end - count, count, source.outward(static_cast<int>(count)));
  }
  keepMiddle(src, dst, len);
}

// ---- End samples ----

// How a window forms elements 0 and len-1.
enum class Ends {
  weighted,   // the sample times its weight, which may be zero only up to rounding
  zero,       // +0 whatever the sample (both parts of a complex element)
  truncated,  // 16-bit Hamming: the sample times 0.54f - 0.46f, truncated toward zero
};

// The two end elements of src, read before the driver may overwrite them in place.
template <class T>
struct EndSamples {
  T first, last;
};

template <class T>
inline EndSamples<T> endSamples(const T* src, std::int64_t len) {
  EndSamples<T> e;
  std::memcpy(&e.first, src, sizeof(T));
  std::memcpy(&e.last, src + len - 1, sizeof(T));
  return e;
}

template <class T>
inline void writeEnds(Ends ends, const EndSamples<T>& saved, T* dst, std::int64_t len) {
  if (ends == Ends::weighted) return;
  T first{}, last{};
  if constexpr (std::same_as<Component<T>, std::int16_t>) {
    if (ends == Ends::truncated) {
      using C = Component<T>;
      // The difference of the single precision constants: 0.0800000131...
      constexpr float kEnd = 0.54f - 0.46f;
      const auto truncate = [](C x) { return static_cast<C>(static_cast<float>(x) * kEnd); };
      if constexpr (kComplex<T>) {
        first = {truncate(saved.first.re), truncate(saved.first.im)};
        last = {truncate(saved.last.re), truncate(saved.last.im)};
      } else {
        first = truncate(saved.first);
        last = truncate(saved.last);
      }
    }
  }
  std::memcpy(dst, &first, sizeof(T));
  std::memcpy(dst + len - 1, &last, sizeof(T));
}

}  // namespace vyx::gen
