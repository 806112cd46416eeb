// Complex data read as vectors of real parts and imaginary parts, whether it comes interleaved
// ({re, im} pairs) or split (an array of each), for the functions that reduce each element to
// one real result (magnitude, power, phase) and for those that compute on the parts apart and
// give back complex results.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "convert/blocks.h"
#include "simd/ops.h"
#include "vyxs/types.h"

namespace vyx {

template <simd::Element T>
struct Interleaved {
  const T* pairs;
};

template <simd::Element T>
struct Split {
  const T* re;
  const T* im;
};

// The permute indices of the even (kOdd false) or odd components of two vectors.
template <simd::Element T, bool kOdd>
inline simd::Vec<simd::UnsignedOf<T>> componentIndices() {
  using I = simd::UnsignedOf<T>;
  return simd::shiftLeft(simd::laneIndices<I>(), 1) + simd::broadcast(I{kOdd});
}

namespace detail {

template <simd::Element T, int kStep>
struct PartsOfStep {
  VectorsOf<T, kStep> re, im;
};

template <simd::Element T, int kStep>
inline PartsOfStep<T, kStep> loadParts(Split<T> src, std::int64_t i, std::int64_t count) {
  PartsOfStep<T, kStep> parts;
  for (std::size_t j = 0; j < parts.re.size(); ++j) {
    const std::int64_t first = laneOffset<T>(j);
    if (count == kStep) {
      parts.re[j] = simd::load(src.re + i + first);
      parts.im[j] = simd::load(src.im + i + first);
    } else {
      const auto m =
          simd::firstLanes<T>(std::clamp<std::int64_t>(count - first, 0, simd::kLanes<T>));
      parts.re[j] = simd::loadMasked(src.re + i + first, m, simd::broadcast(src.re[i]));
      parts.im[j] = simd::loadMasked(src.im + i + first, m, simd::broadcast(src.im[i]));
    }
  }
  return parts;
}

template <simd::Element T, int kStep>
inline PartsOfStep<T, kStep> loadParts(Interleaved<T> src, std::int64_t i, std::int64_t count) {
  PartsOfStep<T, kStep> parts;
  const auto even = componentIndices<T, false>(), odd = componentIndices<T, true>();
  const std::int64_t components = 2 * count;
  for (std::size_t j = 0; j < parts.re.size(); ++j) {
    simd::Vec<T> half[2];
    for (std::int64_t h = 0; h < 2; ++h) {
      const std::int64_t first = 2 * laneOffset<T>(j) + h * simd::kLanes<T>;
      if (count == kStep) {
        half[h] = simd::load(src.pairs + 2 * i + first);
      } else {
        const auto m =
            simd::firstLanes<T>(std::clamp<std::int64_t>(components - first, 0, simd::kLanes<T>));
        half[h] =
            simd::loadMasked(src.pairs + 2 * i + first, m, simd::broadcastPair(src.pairs + 2 * i));
      }
    }
    parts.re[j] = simd::permute2(half[0], even, half[1]);
    parts.im[j] = simd::permute2(half[0], odd, half[1]);
  }
  return parts;
}

}  // namespace detail

// dst[i] = kernel(re[i], im[i]) for 0 <= i < len: kernel maps the VectorsOf<T> of the real and
// the imaginary parts of a step to the VectorsOf<Dst> of its results. Idle lanes of the last
// step repeat its first element. A whole step is read before it is written, so dst may be a
// part array of the same element width. A step is the lanes of the narrower type, or a
// multiple of them.
template <simd::Element T, simd::Element Dst, int kStep = kStepElements<T, Dst>, class Source,
          class Kernel>
inline void forEachComplex(Source src, Dst* dst, std::int64_t len, Kernel kernel) {
  static_assert(kStep % kStepElements<T, Dst> == 0);
  for (std::int64_t i = 0; i < len; i += kStep) {
    const std::int64_t count = std::min<std::int64_t>(kStep, len - i);
    const auto parts = detail::loadParts<T, kStep>(src, i, count);
    const VectorsOf<Dst, kStep> out = kernel(parts.re, parts.im);
    storeStep(dst + i, out, count);
  }
}

// The real and the imaginary parts of a step of complex results.
template <simd::Element T>
struct PartVectors {
  simd::Vec<T> re, im;
};

// The permute indices that interleave the parts of kLanes<T> elements: the lower (kUpper false)
// or upper half of them as {re, im} pairs.
template <simd::Element T, bool kUpper>
inline simd::Vec<simd::UnsignedOf<T>> pairIndices() {
  using I = simd::UnsignedOf<T>;
  constexpr int kLog2Lanes = std::countr_zero(static_cast<unsigned>(simd::kLanes<T>));
  const auto k = simd::laneIndices<I>();
  return simd::shiftRight(k, 1) + simd::shiftLeft(k & simd::broadcast(I{1}), kLog2Lanes) +
         simd::broadcast(static_cast<I>(kUpper ? simd::kLanes<T> / 2 : 0));
}

// Complex results from interleaved complex data: kernel(re, im, count) maps the parts of a step
// of kVectors vectors of elements, of which the first count are the caller's, to an array of
// the PartVectors of their results, which dst receives as {re, im} pairs. Idle lanes of the last
// step repeat its first element. A whole step is read before it is written, so dst may be the
// source.
template <simd::Element T, std::size_t kVectors = 1, class Kernel>
inline void forEachComplexToComplex(Interleaved<T> src, T* dst, std::int64_t len, Kernel kernel) {
  constexpr int kLanes = simd::kLanes<T>, kStep = static_cast<int>(kVectors) * kLanes;
  const auto lower = pairIndices<T, false>(), upper = pairIndices<T, true>();
  for (std::int64_t i = 0; i < len; i += kStep) {
    const std::int64_t count = std::min<std::int64_t>(kStep, len - i);
    const auto parts = detail::loadParts<T, kStep>(src, i, count);
    const std::array<PartVectors<T>, kVectors> out = kernel(parts.re, parts.im, count);
    std::array<simd::Vec<T>, 2 * kVectors> pairs;
    for (std::size_t j = 0; j < kVectors; ++j) {
      pairs[2 * j] = simd::permute2(out[j].re, lower, out[j].im);
      pairs[2 * j + 1] = simd::permute2(out[j].re, upper, out[j].im);
    }
    storeStep(dst + 2 * i, pairs, 2 * count);
  }
}

// The exact power re^2 + im^2 of 16-bit parts, below 2^31 + 1, in unsigned 32-bit lanes: the
// lower halves' powers, then the upper halves'.
inline std::array<simd::Vec<std::uint32_t>, 2> exactPower(simd::Vec<Vyx16s> re,
                                                          simd::Vec<Vyx16s> im) {
  auto half = [](simd::Vec<std::int32_t> r, simd::Vec<std::int32_t> i) {
    return simd::bitCast<std::uint32_t>(r * r) + simd::bitCast<std::uint32_t>(i * i);
  };
  return {half(simd::widenLower(re), simd::widenLower(im)),
          half(simd::widenUpper(re), simd::widenUpper(im))};
}

}  // namespace vyx
