// Exact integer results: the one reducer of integer terms, in vector lanes, and the finishers that
// turn its result, or a double formed from it, into a scaled integer: by a power-of-two factor in
// double, by an integer shift with rounding, or (norms) by a shift that discards the fraction.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "frame/integer_scale.h"
#include "simd/ops.h"

namespace vyx::stats {

// A signed 128-bit integer, for intermediate values of exact 64-bit arithmetic.
__extension__ typedef __int128 Int128;

// Components of an interleaved array, kPer to an element (2 for complex data): a source of
// exactSum whose steps read kPer values for each element.
template <simd::Element S, int kPer>
struct Components {
  const S* pointer;
};

template <int kPer, simd::Element S>
inline Components<S, kPer> components(const S* p) {
  return {p};
}

namespace detail {

template <simd::Element S>
inline Components<S, 1> streamOf(const S* p) {
  return {p};
}
template <simd::Element S, int kPer>
inline Components<S, kPer> streamOf(Components<S, kPer> c) {
  return c;
}

// The components of elements i .. i + n - 1 in the lower lanes, the rest 0.
template <simd::Element S, int kPer>
inline simd::Vec<S> partOf(Components<S, kPer> c, std::int64_t i, std::int64_t n) {
  const S* p = c.pointer + i * kPer;
  if (n * kPer == simd::kLanes<S>) return simd::load(p);
  return simd::loadMasked(p, simd::firstLanes<S>(n * kPer));
}

}  // namespace detail

// The exact sum of the terms of count elements, taken kLanes<T> elements a step: terms(v...)
// gets one vector per source (an array of elements, or Components), its lanes beyond the
// elements 0, and returns a vector of 64-bit integer lane sums, to which zero lanes add
// nothing. Every partial sum is exact, so the order of the additions is free.
template <simd::Element T, class Terms, class... Sources>
inline auto exactSum(std::int64_t count, Terms terms, Sources... sources) {
  constexpr std::int64_t step = simd::kLanes<T>;
  using Acc = decltype(terms(detail::partOf(detail::streamOf(sources), 0, step)...));
  using Lane = typename Acc::ElementType;
  static_assert(sizeof(Lane) == 8);
  Acc acc = simd::zero<Lane>();
  std::int64_t i = 0;
  for (; i + step <= count; i += step)
    acc = acc + terms(detail::partOf(detail::streamOf(sources), i, step)...);
  if (i < count) acc = acc + terms(detail::partOf(detail::streamOf(sources), i, count - i)...);
  alignas(64) Lane lane[simd::kLanes<Lane>];
  simd::store(lane, acc);
  Lane s = 0;
  for (const Lane x : lane) s += x;
  return s;
}

// The sum of the 32-bit lanes of v in 64-bit lanes, extended by the signedness of v.
template <std::integral T>
requires(sizeof(T) == 4) inline auto widenedSum(simd::Vec<T> v) {
  return simd::widenLower(v) + simd::widenUpper(v);
}

// widenedSum of the pair sums of 16-bit products, a[2k] * b[2k] + a[2k+1] * b[2k+1]. The 32-bit
// pair sum lies in -2^31 + 2^16 .. 2^31 and wraps only at 2^31, so one less than it never wraps:
// its lanes are widened, and 1 added back for each.
inline simd::Vec<std::int64_t> productPairSums(simd::Vec<std::int16_t> a,
                                               simd::Vec<std::int16_t> b) {
  const simd::Vec<std::int32_t> less = simd::mulAddPairs(a, b) - simd::broadcast(std::int32_t{1});
  return widenedSum(less) + simd::broadcast(std::int64_t{2});
}

// The exact sums of 16-bit values and of their squares, and of 32-bit values.
inline std::int64_t exactSumOf(const std::int16_t* p, std::int64_t count) {
  const simd::Vec<std::int16_t> ones = simd::broadcast(std::int16_t{1});
  return exactSum<std::int16_t>(
      count, [ones](simd::Vec<std::int16_t> x) { return widenedSum(simd::mulAddPairs(x, ones)); },
      p);
}
// A pair of squares of 16-bit values is at most 2^31: read as unsigned it does not wrap.
inline std::uint64_t exactSumOfSquares(const std::int16_t* p, std::int64_t count) {
  return exactSum<std::int16_t>(
      count,
      [](simd::Vec<std::int16_t> x) {
        return widenedSum(simd::bitCast<std::uint32_t>(simd::mulAddPairs(x, x)));
      },
      p);
}
inline std::int64_t exactSumOf(const std::int32_t* p, std::int64_t count) {
  return exactSum<std::int32_t>(
      count, [](simd::Vec<std::int32_t> x) { return widenedSum(x); }, p);
}

// 2^-scaleFactor formed from its exponent field 1023 - scaleFactor, limited to 0 .. 1087: 0 for
// scaleFactor >= 1023, 2^64 for scaleFactor <= -64. Every value scaled by it that is not 0 has a
// magnitude of at least 2^-31 (a sum, or a sum over a length) and below 2^48, so from -64 down
// each saturates as it would by the exact factor, and no product overflows: a caller's scale
// factor raises no overflow flag and, unmasked, traps nowhere.
inline double scaleFactorOf(int scaleFactor) {
  const std::int64_t field = std::clamp<std::int64_t>(1023 - std::int64_t{scaleFactor}, 0, 1087);
  return std::bit_cast<double>(static_cast<std::uint64_t>(field) << 52);
}

// v * factor clamped to [lowest, highest] and rounded to nearest in the thread's rounding;
// a zero v gives 0.
template <class R>
inline R scaleClampRound(double v, double factor, double lowest, double highest) {
  if (v == 0) return R(0);
  const double x = std::clamp(v * factor, lowest, highest);
  return static_cast<R>(std::nearbyint(x));
}

// x rounded to nearest, ties to even, whatever the thread's rounding mode. For |x| < 2^52 the
// sum x + 0.5 and the difference r - x are exact, and floor rounds nothing.
inline double nearestEven(double x) {
  const double r = std::floor(x + 0.5);
  return r - x == 0.5 && std::fmod(r, 2.0) != 0 ? r - 1 : r;
}

// scaleClampRound with a bound within 2^52, rounded to nearest whatever the thread's mode.
template <class R>
inline R scaleClampNearest(double v, double factor, double lowest, double highest) {
  if (v == 0) return R(0);
  return static_cast<R>(nearestEven(std::clamp(v * factor, lowest, highest)));
}

template <class R>
inline R scaleToRange(double v, int scaleFactor) {
  using L = std::numeric_limits<R>;
  return scaleClampRound<R>(v, scaleFactorOf(scaleFactor), L::min(), L::max());
}

inline std::int32_t saturate32(std::int64_t x) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(x, INT32_MIN, INT32_MAX));
}

// An exact sum s scaled by scaleFactor with the integer scaler's rule (right with rounding to
// nearest, ties to even; left with saturation), the result saturated to 32 bits.
inline std::int32_t shiftRoundSaturate(std::int64_t s, int scaleFactor) {
  return withScaler<std::int32_t, std::int64_t>(scaleFactor, [s](const auto& scale) {
    alignas(64) std::int64_t lane[simd::kLanes<std::int64_t>];
    simd::store(lane, scale(simd::broadcast(s)));
    return saturate32(lane[0]);
  });
}

}  // namespace vyx::stats
