// The single precision inner products, in the fixed order of summation that DotProd_32f and
// DotProd_32f64f promise (see orders.h); the filters that form their sums the same way call
// them directly. Their plain additions keep their operands' order (simd::addOrdered), so that
// of two NaNs the same one survives under every compiler: the first operand's, the lower lanes'
// in a fold.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "frame/dot/orders.h"
#include "frame/lanes.h"
#include "simd/ops.h"

namespace vyx::dot {

// Four 16-lane single precision accumulators over groups of 64, fused; s = fold((A + B) +
// (C + D)); a rest of 12 or more in padded groups of 16 into a fresh accumulator, fewer one by
// one onto s.
//
// The groups' (A + B) + (C + D) over the first whole elements, whole a multiple of 64.
inline simd::Vec<float> dot32fGroups(const float* a, const float* b, std::int64_t whole) {
  simd::Vec<float> accA = simd::zero<float>(), accB = accA, accC = accA, accD = accA;
  for (std::int64_t i = 0; i < whole; i += 64) {
    accA = simd::mulAdd(simd::load(a + i), simd::load(b + i), accA);
    accB = simd::mulAdd(simd::load(a + i + 16), simd::load(b + i + 16), accB);
    accC = simd::mulAdd(simd::load(a + i + 32), simd::load(b + i + 32), accC);
    accD = simd::mulAdd(simd::load(a + i + 48), simd::load(b + i + 48), accD);
  }
  return simd::addOrdered(simd::addOrdered(accA, accB), simd::addOrdered(accC, accD));
}

// A rest of 12 or more after the groups: its padded groups of 16 in one accumulator.
inline simd::Vec<float> dot32fPaddedRest(const float* a, const float* b, std::int64_t whole,
                                         std::int64_t len) {
  simd::Vec<float> e = simd::zero<float>();
  for (std::int64_t i = whole; i < len; i += 16) {
    const auto m = simd::firstLanes<float>(len - i);
    e = simd::mulAdd(simd::loadMasked(a + i, m), simd::loadMasked(b + i, m), e);
  }
  return e;
}

// The rest after the groups, s their folded sum.
inline float dot32fRest(const float* a, const float* b, std::int64_t whole, std::int64_t len,
                        float s) {
  if (len - whole >= 12)
    return simd::addOrdered(s, foldLanes<16>(dot32fPaddedRest(a, b, whole, len), plusOrdered));
  for (std::int64_t i = whole; i < len; ++i) s = std::fma(a[i], b[i], s);
  return s;
}

inline float dot32f(const float* a, const float* b, std::int64_t len) {
  const std::int64_t whole = len - len % 64;
  return dot32fRest(a, b, whole, len, foldLanes<16>(dot32fGroups(a, b, whole), plusOrdered));
}

// The groups' (A + B) + (C + D) of dot32f for four pairs of arrays at once, pair k the row
// row(k) and the window windows[k], over their first whole elements: the four in one loop, in
// which a row that the four share (row(k) the same pointer for every k) is loaded once.
template <class Row>
inline void dot32fGroupsFour(Row row, const float* const (&windows)[4], std::int64_t whole,
                             simd::Vec<float>* groups) {
  const simd::Vec<float> zero = simd::zero<float>();
  if (whole == 0) {
    for (int k = 0; k < 4; ++k) groups[k] = zero;
    return;
  }
  // The first group's products fused onto one zero, which spares copying it into each sum.
  simd::Vec<float> acc[4][4];
  const auto addGroup = [&](std::int64_t i, auto sum) VYX_INLINE_STEP {
#pragma GCC unroll 4
    for (int j = 0; j < 4; ++j)
#pragma GCC unroll 4
      for (int k = 0; k < 4; ++k)
        acc[k][j] = simd::mulAdd(simd::load(row(k) + i + 16 * j),
                                 simd::load(windows[k] + i + 16 * j), sum(k, j));
  };
  addGroup(0, [&](int, int) { return zero; });
  for (std::int64_t i = 64; i < whole; i += 64)
    addGroup(i, [&](int k, int j) { return acc[k][j]; });
#pragma GCC unroll 4
  for (int k = 0; k < 4; ++k)
    groups[k] = simd::addOrdered(simd::addOrdered(acc[k][0], acc[k][1]),
                                 simd::addOrdered(acc[k][2], acc[k][3]));
}

// The folded groups of dot32f for four pairs of arrays at once, each as dot32f forms it, in
// lanes 0, 4, 8 and 12: the folds sharing their steps.
inline simd::Vec<float> dot32fGroupsOfFour(const float* const (&a)[4], const float* const (&b)[4],
                                           std::int64_t whole) {
  simd::Vec<float> groups[4];
  dot32fGroupsFour([&](int k) { return a[k]; }, b, whole, groups);
  return foldLanesOfFour(groups);
}

// dot32f of a against `count` arrays (1 to 16) that start `stride` elements apart, of b + k
// stride in lane k, each sum as dot32f forms it (the lanes from count on hold no result): the
// groups four arrays at a time, which loads a once for the four, the folds of the groups one
// tree, and so those of rests of 12 or more; a shorter rest goes one by one, lane by lane. Up
// to four arrays (kFour) fold as four at once instead, their lanes 0, 4, 8 and 12 then moved to
// lanes 0 to 3.
template <bool kFour>
VYX_INLINE_STEP inline simd::Vec<float> dot32fStrided(const float* a, const float* b,
                                                      std::int64_t stride, std::int64_t len,
                                                      std::int64_t count) {
  const std::int64_t whole = len - len % 64;
  simd::Vec<float> parts[16];
#pragma GCC unroll 4
  for (int q = 0; q < 16; q += 4) {
    if ((kFour && q > 0) || q >= count) {
#pragma GCC unroll 4
      for (int k = q; k < q + 4; ++k) parts[k] = simd::zero<float>();
      continue;
    }
    // The arrays past the last read the last one's elements again.
    const float* windows[4];
#pragma GCC unroll 4
    for (int k = 0; k < 4; ++k) windows[k] = b + std::min<std::int64_t>(q + k, count - 1) * stride;
    dot32fGroupsFour([=](int) { return a; }, windows, whole, parts + q);
  }
  const auto fold = [&] {
    if constexpr (!kFour) {
      return foldLanesOfSixteen(parts);
    } else {
      const simd::Vec<float> four[4] = {parts[0], parts[1], parts[2], parts[3]};
      return simd::permute(foldLanesOfFour(four),
                           simd::laneIndices<std::int32_t>() * simd::broadcast(std::int32_t{4}));
    }
  };
  const simd::Vec<float> s = fold();
  if (len - whole >= 12) {
#pragma GCC unroll 16
    for (int k = 0; k < 16; ++k)
      parts[k] = k < count ? dot32fPaddedRest(a, b + k * stride, whole, len) : simd::zero<float>();
    return simd::addOrdered(s, fold());
  }
  if (len == whole) return s;
  alignas(64) float sums[16];
  simd::store(sums, s);
  for (int k = 0; k < count; ++k) sums[k] = dot32fRest(a, b + k * stride, whole, len, sums[k]);
  return simd::load(sums);
}

inline simd::Vec<float> dot32fStridedSixteen(const float* a, const float* b, std::int64_t stride,
                                             std::int64_t len, std::int64_t count = 16) {
  return count > 4 ? dot32fStrided<false>(a, b, stride, len, count)
                   : dot32fStrided<true>(a, b, stride, len, count);
}

// As dot32f with 8-lane double accumulators over groups of 32, products exact; a rest of 8 or
// more in padded groups of 8.
inline double dot32f64f(const float* a, const float* b, std::int64_t len) {
  simd::Vec<double> acc[4] = {simd::zero<double>(), simd::zero<double>(), simd::zero<double>(),
                              simd::zero<double>()};
  const std::int64_t whole = len - len % 32;
  for (std::int64_t i = 0; i < whole; i += 32) {
    simd::Vec<double> x[4], y[4];
    loadWide(a + i, x[0], x[1]);
    loadWide(a + i + 16, x[2], x[3]);
    loadWide(b + i, y[0], y[1]);
    loadWide(b + i + 16, y[2], y[3]);
    for (int k = 0; k < 4; ++k) acc[k] = simd::mulAdd(x[k], y[k], acc[k]);
  }
  double s = foldLanes<8>(
      simd::addOrdered(simd::addOrdered(acc[0], acc[1]), simd::addOrdered(acc[2], acc[3])),
      plusOrdered);
  const std::int64_t rest = len - whole;
  if (rest >= 8) {
    simd::Vec<double> e = simd::zero<double>();
    for (std::int64_t i = whole; i < len; i += 8) {
      const std::int64_t count = len - i < 8 ? len - i : 8;
      e = simd::mulAdd(loadWidePart(a + i, count), loadWidePart(b + i, count), e);
    }
    return simd::addOrdered(s, foldLanes<8>(e, plusOrdered));
  }
  for (std::int64_t i = whole; i < len; ++i)
    s = std::fma(static_cast<double>(a[i]), static_cast<double>(b[i]), s);
  return s;
}

}  // namespace vyx::dot
