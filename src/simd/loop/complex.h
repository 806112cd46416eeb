// Complex data read as vectors of real parts and imaginary parts, whether it comes interleaved
// ({re, im} pairs) or split (an array of each), for the functions that reduce each element to
// one real result (magnitude, power, phase) and for those that compute on the parts apart and
// give back complex results.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "simd/loop/mixed_width.h"
#include "simd/ops.h"

namespace vyx::simd {

template <Element T>
struct Interleaved {
  const T* pairs;
};

template <Element T>
struct Split {
  const T* re;
  const T* im;
};

// The permute indices of the even (kOdd false) or odd components of two vectors.
template <Element T, bool kOdd>
inline Vec<UnsignedOf<T>> componentIndices() {
  using I = UnsignedOf<T>;
  return shiftLeft(laneIndices<I>(), 1) + broadcast(I{kOdd});
}

namespace detail {

template <Element T, int kStep>
struct PartsOfStep {
  VectorsOf<T, kStep> re, im;
};

template <Element T, int kStep>
inline PartsOfStep<T, kStep> loadParts(Split<T> src, std::int64_t i, std::int64_t count) {
  PartsOfStep<T, kStep> parts;
  for (std::size_t j = 0; j < parts.re.size(); ++j) {
    const std::int64_t first = laneOffset<T>(j);
    if (count == kStep) {
      parts.re[j] = load(src.re + i + first);
      parts.im[j] = load(src.im + i + first);
    } else if (count > first) {
      const auto m = firstLanes<T>(std::min<std::int64_t>(count - first, kLanes<T>));
      parts.re[j] = loadMasked(src.re + i + first, m, broadcast(src.re[i]));
      parts.im[j] = loadMasked(src.im + i + first, m, broadcast(src.im[i]));
    } else {
      // Wholly past the end: the fill, with no address formed beyond the arrays.
      parts.re[j] = broadcast(src.re[i]);
      parts.im[j] = broadcast(src.im[i]);
    }
  }
  return parts;
}

template <Element T, int kStep>
inline PartsOfStep<T, kStep> loadParts(Interleaved<T> src, std::int64_t i, std::int64_t count) {
  PartsOfStep<T, kStep> parts;
  const auto even = componentIndices<T, false>(), odd = componentIndices<T, true>();
  const std::int64_t components = 2 * count;
  for (std::size_t j = 0; j < parts.re.size(); ++j) {
    Vec<T> half[2];
    for (std::int64_t h = 0; h < 2; ++h) {
      const std::int64_t first = 2 * laneOffset<T>(j) + h * kLanes<T>;
      if (count == kStep) {
        // Held in a register: folded into both permutes, each vector would be read twice.
        half[h] = opaque(load(src.pairs + 2 * i + first));
      } else if (components > first) {
        const auto m = firstLanes<T>(std::min<std::int64_t>(components - first, kLanes<T>));
        half[h] = loadMasked(src.pairs + 2 * i + first, m, broadcastPair(src.pairs + 2 * i));
      } else {
        half[h] = broadcastPair(src.pairs + 2 * i);  // wholly past the end, as above
      }
    }
    parts.re[j] = permute2(half[0], even, half[1]);
    parts.im[j] = permute2(half[0], odd, half[1]);
  }
  return parts;
}

}  // namespace detail

// dst[i] = kernel(re[i], im[i]) for 0 <= i < len: kernel maps the VectorsOf<T> of the real and
// the imaginary parts of a step to the VectorsOf<Dst> of its results. Idle lanes of the last
// step repeat its first element. A whole step is read before it is written, so dst may be a
// part array of the same element width. A step is the lanes of the narrower type, or a
// multiple of them.
template <Element T, Element Dst, int kStep = kStepElements<T, Dst>, class Source, class Kernel>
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
template <Element T>
struct PartVectors {
  Vec<T> re, im;
};

// The permute indices that interleave the parts of kLanes<T> elements: the lower (kUpper false)
// or upper half of them as {re, im} pairs.
template <Element T, bool kUpper>
inline Vec<UnsignedOf<T>> pairIndices() {
  using I = UnsignedOf<T>;
  constexpr int kLog2Lanes = std::countr_zero(static_cast<unsigned>(kLanes<T>));
  const auto k = laneIndices<I>();
  return shiftRight(k, 1) + shiftLeft(k & broadcast(I{1}), kLog2Lanes) +
         broadcast(static_cast<I>(kUpper ? kLanes<T> / 2 : 0));
}

// Two part arrays from interleaved data: kernel(re, im) maps the parts of a step to the
// PartVectors whose re lanes first receives and whose im lanes second receives. Idle lanes of
// the last step repeat its first element.
template <Element T, class Kernel>
inline void forEachComplexToParts(Interleaved<T> src, T* first, T* second, std::int64_t len,
                                  Kernel kernel) {
  constexpr int kStep = kLanes<T>;
  for (std::int64_t i = 0; i < len; i += kStep) {
    const std::int64_t count = std::min<std::int64_t>(kStep, len - i);
    const auto parts = detail::loadParts<T, kStep>(src, i, count);
    const PartVectors<T> out = kernel(parts.re[0], parts.im[0]);
    storeStep(first + i, std::array<Vec<T>, 1>{out.re}, count);
    storeStep(second + i, std::array<Vec<T>, 1>{out.im}, count);
  }
}

// Complex results from complex data, interleaved or split: kernel(re, im, count) maps the parts
// of a step of kVectors vectors of elements, of which the first count are the caller's, to an
// array of the PartVectors of their results, which dst receives as {re, im} pairs. Idle lanes of
// the last step repeat its first element. A whole step is read before it is written, so dst may
// be the source.
template <Element T, std::size_t kVectors = 1, class Source, class Kernel>
inline void forEachComplexToComplex(Source src, T* dst, std::int64_t len, Kernel kernel) {
  constexpr int kStep = static_cast<int>(kVectors) * kLanes<T>;
  const auto lower = pairIndices<T, false>(), upper = pairIndices<T, true>();
  for (std::int64_t i = 0; i < len; i += kStep) {
    const std::int64_t count = std::min<std::int64_t>(kStep, len - i);
    const auto parts = detail::loadParts<T, kStep>(src, i, count);
    const std::array<PartVectors<T>, kVectors> out = kernel(parts.re, parts.im, count);
    std::array<Vec<T>, 2 * kVectors> pairs;
    for (std::size_t j = 0; j < kVectors; ++j) {
      pairs[2 * j] = permute2(out[j].re, lower, out[j].im);
      pairs[2 * j + 1] = permute2(out[j].re, upper, out[j].im);
    }
    storeStep(dst + 2 * i, pairs, 2 * count);
  }
}

}  // namespace vyx::simd
