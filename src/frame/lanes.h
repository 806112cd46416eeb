// Lane accumulators of the reductions whose order of summation is part of their result.
//
// An accumulator of W lanes holds W partial results; adding a run of W consecutive values adds
// value j of the run to lane j. Folding adds the upper half onto the lower half, lane j + W/2
// onto lane j, until one lane is left: a folded 8-lane A is
// ((A0 + A4) + (A2 + A6)) + ((A1 + A5) + (A3 + A7)).
//
// Every accumulator is a vector of the layer: one of W lanes narrower than a vector lives in
// the vector's first W lanes (its other lanes are never folded), and runs shorter than W come
// in by masked loads or selection, so that the lanes they do not reach keep their values.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "simd/ops.h"

namespace vyx {

// The upper half of v's lanes in its lower half.
template <class T>
inline simd::Vec<T> upperHalfDown(simd::Vec<T> v) {
  return simd::alignLanes<simd::kLanes<T> / 2>(v, v);
}

// The sum as a fold step.
inline constexpr auto plus = [](auto a, auto b) { return a + b; };
// The same with its operands in order: of two NaNs, a's survives (simd::addOrdered).
inline constexpr auto plusOrdered = [](auto a, auto b) { return simd::addOrdered(a, b); };

// The halving steps of shift kFrom, kFrom / 2, ... down to kTo: lane j + shift combined onto
// lane j each time, as combine(lower, upper) on vectors.
template <int kFrom, int kTo, class T, class Combine>
inline simd::Vec<T> halveLanes(simd::Vec<T> v, Combine combine) {
  if constexpr (kFrom < kTo)
    return v;
  else
    return halveLanes<kFrom / 2, kTo>(combine(v, simd::alignLanes<kFrom>(v, v)), combine);
}

// The halving tree over the first W lanes of v, lane j + W/2 combined onto lane j until one
// lane is left.
template <int W, class T, class Combine>
inline T foldLanes(simd::Vec<T> v, Combine combine) {
  return simd::extract(halveLanes<W / 2, 1>(v, combine), 0);
}

// foldLanes<16> of four vectors at once, sums in lanes 0, 4, 8 and 12 of the result: the lanes
// that one fold step combines in each vector are gathered into one vector of the four, so that
// every lane is formed by the same additions of the same operands as in foldLanes, each in
// order (of two NaNs the lower lanes' survives, as foldLanes keeps with plusOrdered).
inline simd::Vec<float> foldLanesOfFour(const simd::Vec<float> (&v)[4]) {
  alignas(64) static constexpr std::int32_t kHalves[2][16] = {
      {0, 1, 2, 3, 4, 5, 6, 7, 16, 17, 18, 19, 20, 21, 22, 23},
      {8, 9, 10, 11, 12, 13, 14, 15, 24, 25, 26, 27, 28, 29, 30, 31}};
  alignas(64) static constexpr std::int32_t kQuarters[2][16] = {
      {0, 1, 2, 3, 8, 9, 10, 11, 16, 17, 18, 19, 24, 25, 26, 27},
      {4, 5, 6, 7, 12, 13, 14, 15, 20, 21, 22, 23, 28, 29, 30, 31}};
  const auto lower = simd::load(kHalves[0]), upper = simd::load(kHalves[1]);
  // Lanes 0-7 of each pair's first vector, then of its second: lane j + 8 onto lane j.
  const simd::Vec<float> pair[2] = {
      simd::addOrdered(simd::permute2(v[0], lower, v[1]), simd::permute2(v[0], upper, v[1])),
      simd::addOrdered(simd::permute2(v[2], lower, v[3]), simd::permute2(v[2], upper, v[3]))};
  // Four lanes of each vector: lane j + 4 onto lane j.
  const simd::Vec<float> four =
      simd::addOrdered(simd::permute2(pair[0], simd::load(kQuarters[0]), pair[1]),
                       simd::permute2(pair[0], simd::load(kQuarters[1]), pair[1]));
  return halveLanes<2, 1>(four, plusOrdered);
}

// foldLanes<16> of sixteen vectors at once, the sum of v[k] in lane k of the result: each fold
// step gathers the lanes that it combines from two vectors into two vectors, the lower lanes
// and the upper ones, and adds them in that order, so that every lane is formed by the same
// additions of the same operands as in foldLanes, and of two NaNs the one survives that
// foldLanes keeps with its additions in order (its plain additions the compiler may swap, as
// MinGW's GCC does, and then another NaN can survive there).
// The steps move 128-bit blocks, then lanes within them; pairing v[c] with v[c + 4] and v[c + 8]
// with v[c + 12] first leaves the sums in the order of the vectors.
inline simd::Vec<float> foldLanesOfSixteen(const simd::Vec<float> (&v)[16]) {
  // Lane j + 8 onto lane j: blocks 0 and 1 of a and b, then their blocks 2 and 3.
  const auto eighths = [](simd::Vec<float> a, simd::Vec<float> b) {
    return simd::addOrdered(simd::shuffleBlocks<0x44>(a, b), simd::shuffleBlocks<0xEE>(a, b));
  };
  // Lane j + 4 onto lane j: blocks 0 and 2, then 1 and 3, of each.
  const auto quarters = [](simd::Vec<float> a, simd::Vec<float> b) {
    return simd::addOrdered(simd::shuffleBlocks<0x88>(a, b), simd::shuffleBlocks<0xDD>(a, b));
  };
  // Lane j + 2, then j + 1, onto lane j within each block.
  const auto pairs = [](simd::Vec<float> a, simd::Vec<float> b) {
    return simd::addOrdered(simd::unpackLow(a, b), simd::unpackHigh(a, b));
  };
  simd::Vec<float> four[4];
#pragma GCC unroll 4
  for (int c = 0; c < 4; ++c)
    four[c] = quarters(eighths(v[c], v[c + 4]), eighths(v[c + 8], v[c + 12]));
  return pairs(pairs(four[0], four[2]), pairs(four[1], four[3]));
}

// The tree of neighbours over the first W lanes: ((v0 + v1) + (v2 + v3)) + ((v4 + v5) + ...).
template <int W, int kShift = 1, class T>
inline T foldNeighbours(simd::Vec<T> v) {
  if constexpr (kShift >= W)
    return simd::extract(v, 0);
  else
    return foldNeighbours<W, 2 * kShift>(v + simd::alignLanes<kShift>(v, v));
}

// count elements (at most a vector) from p, which may lie at any byte address, the other
// lanes 0: read as bytes.
template <class T>
inline simd::Vec<T> loadAnywhere(const T* p, std::int64_t count) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(p);
  const auto size = static_cast<std::int64_t>(sizeof(T));
  if (count == simd::kLanes<T>) return simd::bitCast<T>(simd::load(bytes));
  return simd::bitCast<T>(simd::loadMasked(bytes, simd::firstLanes<std::uint8_t>(count * size)));
}

// The next 16 values as doubles: values 0..7 to lower, 8..15 to upper, each half converted
// straight from memory.
inline void loadWide(const float* p, simd::Vec<double>& lower, simd::Vec<double>& upper) {
  lower = simd::loadWidened(p);
  upper = simd::loadWidened(p + 8);
}
inline void loadWide(const double* p, simd::Vec<double>& lower, simd::Vec<double>& upper) {
  lower = loadAnywhere(p, 8);
  upper = loadAnywhere(p + 8, 8);
}

// Up to 8 values as doubles, the missing lanes 0.
inline simd::Vec<double> loadWidePart(const float* p, std::int64_t count) {
  return simd::widenLower(loadAnywhere(p, count));
}
inline simd::Vec<double> loadWidePart(const double* p, std::int64_t count) {
  return loadAnywhere(p, count);
}

// Element i of an array that may lie at any byte address.
template <class T>
inline T elementAt(const T* p, std::int64_t i) {
  T x;
  const auto* bytes = reinterpret_cast<const unsigned char*>(p);
  std::memcpy(&x, bytes + i * static_cast<std::int64_t>(sizeof(T)), sizeof(T));
  return x;
}

// Element i of such an array set to x.
template <class T>
inline void setElementAt(T* p, std::int64_t i, T x) {
  auto* bytes = reinterpret_cast<unsigned char*>(p);
  std::memcpy(bytes + i * static_cast<std::int64_t>(sizeof(T)), &x, sizeof(T));
}

// The address of p modulo m bytes.
template <class T>
inline std::uint64_t addressModulo(const T* p, std::uint64_t m) {
  return reinterpret_cast<std::uintptr_t>(p) % m;
}

}  // namespace vyx
