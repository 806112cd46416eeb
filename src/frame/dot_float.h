// The single precision inner products, in the fixed order of summation that DotProd_32f and
// DotProd_32f64f promise; the filters that form their sums the same way call them directly.
#pragma once

#include <cmath>
#include <cstdint>

#include "frame/lanes.h"
#include "simd/ops.h"

namespace vyx {

// Four 16-lane single precision accumulators over groups of 64, fused; s = fold((A + B) +
// (C + D)); a rest of 12 or more in padded groups of 16 into a fresh accumulator, fewer one by
// one onto s.
inline float dot32f(const float* a, const float* b, std::int64_t len) {
  simd::Vec<float> accA = simd::zero<float>(), accB = accA, accC = accA, accD = accA;
  const std::int64_t whole = len - len % 64;
  for (std::int64_t i = 0; i < whole; i += 64) {
    accA = simd::mulAdd(simd::load(a + i), simd::load(b + i), accA);
    accB = simd::mulAdd(simd::load(a + i + 16), simd::load(b + i + 16), accB);
    accC = simd::mulAdd(simd::load(a + i + 32), simd::load(b + i + 32), accC);
    accD = simd::mulAdd(simd::load(a + i + 48), simd::load(b + i + 48), accD);
  }
  float s = foldLanes<16>((accA + accB) + (accC + accD), plus);
  const std::int64_t rest = len - whole;
  if (rest >= 12) {
    simd::Vec<float> e = simd::zero<float>();
    for (std::int64_t i = whole; i < len; i += 16) {
      const auto m = simd::firstLanes<float>(len - i);
      e = simd::mulAdd(simd::loadMasked(a + i, m), simd::loadMasked(b + i, m), e);
    }
    return s + foldLanes<16>(e, plus);
  }
  for (std::int64_t i = whole; i < len; ++i) s = std::fma(a[i], b[i], s);
  return s;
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
  double s = foldLanes<8>((acc[0] + acc[1]) + (acc[2] + acc[3]), plus);
  const std::int64_t rest = len - whole;
  if (rest >= 8) {
    simd::Vec<double> e = simd::zero<double>();
    for (std::int64_t i = whole; i < len; i += 8) {
      const std::int64_t count = len - i < 8 ? len - i : 8;
      e = simd::mulAdd(loadWidePart(a + i, count), loadWidePart(b + i, count), e);
    }
    return s + foldLanes<8>(e, plus);
  }
  for (std::int64_t i = whole; i < len; ++i)
    s = std::fma(static_cast<double>(a[i]), static_cast<double>(b[i]), s);
  return s;
}

}  // namespace vyx
