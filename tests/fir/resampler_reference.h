// The arbitrary-ratio resampler's outputs as its header states them, from the state's
// published record and table: the reference of the resampler's tests and of the FIR fuzz target.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "vyxs.h"

namespace vyx::test {

// The state's record as published: the table of filterLen + 1 entries follows it.
struct PublishedRecord {
  std::int32_t nStep, filterLen;
  float gain;
  std::uint32_t mode;
  const void* filter;
};

// One output's sum as the rule states it: the left wing x[i], x[i - 1], ..., then the right
// wing x[i + 1], x[i + 2], ..., each weight interpolated between neighbouring table entries in
// double and each product added in turn to a sum of type Sum (below factor 1 by one fused
// multiply-add, as the header states); with it the products' count and the sum of their
// magnitudes.
template <class Sum>
struct Products {
  Sum sum = 0;
  int count = 0;
  double magnitude = 0;
  bool fused = false;
  void add(double w, double v) {
    sum = fused ? std::fma(static_cast<Sum>(w), static_cast<Sum>(v), sum)
                : sum + static_cast<Sum>(w) * static_cast<Sum>(v);
    ++count;
    magnitude += std::abs(w * v);
  }
};
template <class Sum = double, class Entry, class S>
Products<Sum> publishedProducts(const Entry* F, int nStep, int filterLen, double factor, const S* x,
                                double t) {
  const double below = std::floor(t), f = t - below;
  const auto i = static_cast<std::int64_t>(below);
  Products<Sum> sum;
  sum.fused = factor < 1;
  for (const bool left : {true, false}) {
    auto sample = [&](std::int64_t m) {
      return static_cast<double>(left ? x[i - m] : x[i + 1 + m]);
    };
    const double distance = left ? f : 1 - f;
    auto entry = [F](std::int64_t j) { return static_cast<double>(F[j]); };
    if (factor >= 1) {
      const double q = nStep * distance;
      auto j = static_cast<std::int64_t>(std::trunc(q + 1e-5));
      const double d = q - static_cast<double>(j);
      for (std::int64_t m = 0; j < filterLen; ++m, j += nStep)
        sum.add((1 - d) * entry(j) + d * entry(j + 1), sample(m));
    } else {
      const double D = nStep * factor;
      double p = D * distance;
      for (std::int64_t m = 0; p < filterLen - 1e-5; ++m, p += D) {
        const auto j = static_cast<std::int64_t>(std::trunc(p));
        sum.add(entry(j) + (entry(j + 1) - entry(j)) * (p - static_cast<double>(j)), sample(m));
      }
    }
  }
  return sum;
}

template <class S>
S publishedOutput(double v) {
  if constexpr (std::is_same_v<S, Vyx32f>) {
    return static_cast<float>(v);
  } else {
    if (v > 32767) return 32767;
    if (v < -32768) return -32768;
    return static_cast<S>(std::trunc(v >= 0 ? v + 0.5 : v - 0.5));
  }
}

// Whether `got`, the output at time t of a call at this factor and norm over x (origin: x[0] of
// the call), is as stated: below factor 1 the bits of the published sum, fused; from factor 1 up
// within the header's bound of the exact sum of the same products, with the roundings of the
// scaling and of the conversion.
template <class S>
bool followsPublishedSum(const PublishedRecord& record, bool floatTable, double factor, float norm,
                         const S* origin, double t, S got) {
  const double scale = factor >= 1 ? static_cast<double>(record.gain * norm)
                                   : (factor * static_cast<double>(norm)) * record.gain;
  const auto* floats = static_cast<const float*>(record.filter);
  const auto* shorts = static_cast<const std::int16_t*>(record.filter);
  if (factor < 1) {
    const double sum =
        floatTable
            ? publishedProducts(floats, record.nStep, record.filterLen, factor, origin, t).sum
            : publishedProducts(shorts, record.nStep, record.filterLen, factor, origin, t).sum;
    const S want = publishedOutput<S>(scale * sum);
    return std::memcmp(&got, &want, sizeof got) == 0;
  }
  const auto r = floatTable ? publishedProducts<long double>(floats, record.nStep, record.filterLen,
                                                             factor, origin, t)
                            : publishedProducts<long double>(shorts, record.nStep, record.filterLen,
                                                             factor, origin, t);
  const long double want = static_cast<long double>(scale) * r.sum;
  const long double bound =
      scale * (r.count + 1) * 0x1p-53 * r.magnitude + std::abs(want) * 0x1p-53;
  const long double away =
      std::is_same_v<S, Vyx32f>
          ? std::abs(static_cast<long double>(got) - want) - std::abs(want) * 0x1p-24
          : std::abs(static_cast<long double>(got) - std::clamp(want, -32768.0L, 32767.0L)) - 0.5L;
  return away <= bound;
}

}  // namespace vyx::test
