// The float sums whose order of summation fixes their result bit for bit: the lane reducer
// and its finishing steps, shared by the sums, means and deviations.
//
// Each reducer takes the values of a stream in runs that fill vector lanes; the rows below
// differ only in the width of the partial sums, their pairing, where a padded group takes over
// from one-by-one tail additions, and how the lanes are folded at the end.
#pragma once

#include <array>
#include <cstdint>

#include "frame/lanes.h"
#include "simd/ops.h"

namespace vyx::stats {

using simd::Vec;

// count values from p as doubles in the lanes 0 .. count - 1, the others -0, which adds to
// any value without changing it.
inline Vec<double> runOf(const float* p, std::int64_t count) {
  return simd::widenLower(
      simd::loadMasked(p, simd::firstLanes<float>(count), simd::broadcast(-0.0f)));
}
inline Vec<double> runOf(const double* p, std::int64_t count) {
  return simd::loadMasked(p, simd::firstLanes<double>(count), simd::broadcast(-0.0));
}

// Four 8-lane double accumulators over groups of 32 (A0 values 0..7 of a group, A1 8..15,
// A2 16..23, A3 24..31), s = fold((A0 + A1) + (A2 + A3)); of the rest, padFrom or more go in
// groups of 8 (the last padded with zeros) into a fresh accumulator whose fold is added to s,
// fewer are added to s one by one.
template <class S>
double sumOfGroups32(const S* p, std::int64_t len, std::int64_t padFrom) {
  Vec<double> a0 = simd::zero<double>(), a1 = a0, a2 = a0, a3 = a0;
  const std::int64_t whole = len - len % 32;
  for (std::int64_t i = 0; i < whole; i += 32) {
    Vec<double> x0, x1, x2, x3;
    loadWide(p + i, x0, x1);
    loadWide(p + i + 16, x2, x3);
    a0 = a0 + x0;
    a1 = a1 + x1;
    a2 = a2 + x2;
    a3 = a3 + x3;
  }
  double s = foldLanes<8>((a0 + a1) + (a2 + a3), plus);
  const std::int64_t rest = len - whole;
  const S* tail = p + whole;
  if (rest >= padFrom) {
    Vec<double> e = simd::zero<double>();
    for (std::int64_t j = 0; j < rest; j += 8)
      e = e + loadWidePart(tail + j, rest - j < 8 ? rest - j : 8);
    s = s + foldLanes<8>(e, plus);
  } else {
    for (std::int64_t j = 0; j < rest; ++j) s = s + static_cast<double>(elementAt(tail, j));
  }
  return s;
}

// Four 4-lane double accumulators over groups of 16 values (A0 values 0..3, A1 4..7, A2 8..11,
// A3 12..15), A0 starting from head (its lanes 0..3); C0 = A0 + A2 and C1 = A1 + A3; the bit 8
// of the count left adds the next 4 values to C0 and the 4 after to C1; S = C0 + C1; the bits
// 4, 2 and 1 add the next 4, 2 and 1 values to the lanes 0.. of S, returned in lanes 0..3.
template <class S>
Vec<double> sumOfQuads(const S* p, std::int64_t n, Vec<double> head) {
  // The lanes pair up as {A0 | A1} and {A2 | A3}.
  Vec<double> low = simd::select(simd::firstLanes<double>(4), head, simd::zero<double>());
  Vec<double> high = simd::zero<double>();
  std::int64_t i = 0;
  for (; i + 16 <= n; i += 16) {
    Vec<double> x0, x1;
    loadWide(p + i, x0, x1);
    low = low + x0;
    high = high + x1;
  }
  Vec<double> c = low + high;  // {C0 | C1}
  std::int64_t left = n - i;
  if (left & 8) {
    c = c + loadWidePart(p + i, 8);
    i += 8;
  }
  Vec<double> sum = c + upperHalfDown(c);
  for (int run : {4, 2, 1})
    if (left & run) {
      sum = sum + runOf(p + i, run);
      i += run;
    }
  return sum;
}

// {P0 | P1} and {P2 | P3}, then their sum {P0 + P2 | P1 + P3}, over count groups of 32 of each
// of kBlocks blocks 8192 values apart: the blocks are independent until they are gathered, so
// their chains run interleaved.
inline constexpr std::int64_t kFloatBlock = 8192;
template <std::size_t kBlocks>
inline std::array<Vec<float>, kBlocks> groupSums(const float* q, std::int64_t count) {
  std::array<Vec<float>, kBlocks> low, high;
  low.fill(simd::zero<float>());
  high.fill(simd::zero<float>());
  for (std::int64_t g = 0; g < count; ++g, q += 32)
    for (std::size_t b = 0; b < kBlocks; ++b) {
      const float* block = q + static_cast<std::int64_t>(b) * kFloatBlock;
      low[b] = low[b] + simd::load(block);
      high[b] = high[b] + simd::load(block + 16);
    }
  for (std::size_t b = 0; b < kBlocks; ++b) low[b] = low[b] + high[b];
  return low;
}

// The single precision block sum: blocks of 8192 values, each into four 8-lane single
// precision accumulators over groups of 32 (as in sumOfGroups32), folded to F = (P0 + P2) +
// (P1 + P3) and gathered into the lanes 0..3 of d as d[j] += F[j] + F[j + 4] in double; the
// remainder as a block of its own, whose bits 16, 8, 4, 2 and 1 are added as runs before and
// after the pairing.
inline void addFloatBlocks(const float* p, std::int64_t n, Vec<double>& d) {
  // F in lanes 0..7 of a float vector.
  auto gather = [&d](Vec<float> f) {
    const Vec<double> wide = simd::widenLower(f);
    d = d + (wide + simd::alignLanes<4>(wide, wide));
  };
  // Four blocks at a time: eight chains, as many as hide the latency of an addition.
  constexpr std::size_t kTogether = 4;
  constexpr std::int64_t kStep = kTogether * kFloatBlock;
  for (; n >= kStep; n -= kStep, p += kStep)
    for (const Vec<float>& x : groupSums<kTogether>(p, kFloatBlock / 32))
      gather(x + upperHalfDown(x));
  for (; n >= kFloatBlock; n -= kFloatBlock, p += kFloatBlock) {
    const Vec<float> x = groupSums<1>(p, kFloatBlock / 32)[0];
    gather(x + upperHalfDown(x));
  }
  Vec<float> q = groupSums<1>(p, n / 32)[0];
  p += n - n % 32;
  if (n & 16) {
    q = q + simd::load(p);
    p += 16;
  }
  Vec<float> f = q + upperHalfDown(q);
  for (int run : {8, 4, 2, 1})
    if (n & run) {
      f = f + simd::loadMasked(p, simd::firstLanes<float>(run), simd::broadcast(-0.0f));
      p += run;
    }
  gather(f);
}

}  // namespace vyx::stats
