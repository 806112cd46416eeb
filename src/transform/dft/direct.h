// The direct DFT: y[k] = sum_j x[j] W^(j k), W = exp(-2 pi i / N) forward and its conjugate
// inverse, folded by symmetric pairs. With s_j = x[j] + x[N-j] and d_j = x[j] - x[N-j],
// j = 1 .. (N-1)/2 (and, for even N, s = x[N/2], d = 0 as one more term):
//   A_k = x[0] + sum_j cos(2 pi j k / N) s_j,   D_k = sum_j -sin(2 pi j k / N) d_j,
//   forward  y[k] = A_k + i D_k,  y[N-k] = A_k - i D_k;  inverse the two exchanged.
// Each term is one rounded product and one rounded sum (no fused step), summed in the order of
// j: in one running sum (Summation::running) or in two, the odd terms from (x[0], 0) and the even
// ones from zero, two terms a step while two remain, the two sums added and then a last odd term
// (Summation::oddEven). The complex transforms sum as kComplexSummation says; the real odd ones,
// taken as complex, in odd and even terms at both precisions.
//
// The lanes run over the outputs k, a vector of pairs at a time; the roots W^(j k mod N) come
// from the table of N roots by a gather whose index advances by 2k per term and wraps by one
// subtraction of 2N. Every input is read before the first store, so the source may be the
// destination. The plans serve the lengths without a factorisation (17 to 50 single, 75 double;
// real odd ones to 50 and 89) from their radix table; the real plans' half lengths up to 16
// that have no codelet run from the constant roots below.
#pragma once

#include <array>
#include <cstdint>

#include "transform/radix/complex_vector.h"
#include "transform/radix/packed_layout.h"
#include "transform/radix/transpose.h"

namespace vyx::dft {

using radix::Direction;
using radix::Pairs;
using simd::Vec;

// The longest direct transform: 75 complex points, 89 for the real odd lengths in double
// precision.
inline constexpr int kMaxDirectLength = 90;

// Interleaved data: N pairs (re, im).
template <std::floating_point T>
struct PairData {
  const T* src;
  T* dst;
  T re(std::int64_t j) const { return src[2 * j]; }
  T im(std::int64_t j) const { return src[2 * j + 1]; }
  // Stores the first count pairs of v at output position k.
  void store(std::int64_t k, int count, Vec<T> v) const {
    simd::storeMasked(dst + 2 * k, simd::firstLanes<T>(2 * count), v);
  }
};

// Split data: real parts and imaginary parts in two arrays.
template <std::floating_point T>
struct SplitData {
  const T* srcRe;
  const T* srcIm;
  T* dstRe;
  T* dstIm;
  T re(std::int64_t j) const { return srcRe[j]; }
  T im(std::int64_t j) const { return srcIm[j]; }
  void store(std::int64_t k, int count, Vec<T> v) const {
    const auto m = simd::firstLanes<T>(count);
    simd::storeMasked(dstRe + k, m, radix::deinterleave<0>(v, v));
    simd::storeMasked(dstIm + k, m, radix::deinterleave<1>(v, v));
  }
};

// The first count pairs of v in reverse order: pair m of the result is pair count - 1 - m.
template <std::floating_point T>
VYX_RADIX_INLINE Vec<T> reversePairs(Vec<T> v, int count) {
  return simd::permute(v, transform::pairReversal<T>(count));
}

// The roots W_n^j = (cos, -sin)(2 pi j / n), j = 0..n-1, of every length n from 1 to 16, evaluated
// at compile time: a long double series on the angle reduced to [-pi, pi], rounded once to T;
// the quarter and half turns exact.
template <std::floating_point T>
struct SmallRoots {
  T roots[17][32]{};
};

constexpr void unitRoot(std::int64_t j, std::int64_t n, long double& c, long double& s) {
  j %= n;
  if (4 * j % n == 0) {
    const std::int64_t quarter = 4 * j / n;  // 0..3
    c = quarter == 0 ? 1.0L : quarter == 2 ? -1.0L : 0.0L;
    s = quarter == 1 ? 1.0L : quarter == 3 ? -1.0L : 0.0L;
    return;
  }
  constexpr long double kPi = 3.141592653589793238462643383279502884L;
  long double x = 2 * kPi * static_cast<long double>(j) / static_cast<long double>(n);
  if (x > kPi) x -= 2 * kPi;
  long double term = 1.0L, cosine = 0.0L, sine = 0.0L;
  for (int k = 0; k < 60; ++k) {  // term = x^k / k!
    if (k % 4 == 0) cosine += term;
    if (k % 4 == 1) sine += term;
    if (k % 4 == 2) cosine -= term;
    if (k % 4 == 3) sine -= term;
    term *= x / static_cast<long double>(k + 1);
  }
  c = cosine;
  s = sine;
}

template <std::floating_point T>
constexpr SmallRoots<T> makeSmallRoots() {
  SmallRoots<T> table;
  for (int n = 1; n <= 16; ++n)
    for (int j = 0; j < n; ++j) {
      long double c = 0, s = 0;
      unitRoot(j, n, c, s);
      table.roots[n][2 * j] = static_cast<T>(c);
      table.roots[n][2 * j + 1] = -static_cast<T>(s);
    }
  return table;
}
template <std::floating_point T>
inline constexpr SmallRoots<T> kSmallRoots = makeSmallRoots<T>();

enum class Summation { running, oddEven };
template <std::floating_point T>
inline constexpr Summation kComplexSummation = sizeof(T) == 4 ? Summation::oddEven
                                                              : Summation::running;

// The transform of n points (1 <= n <= kMaxDirectLength) with the roots W_n^j, j = 0..n-1, as
// (cos, -sin) pairs; every output multiplied by scale when kScaled.
template <Direction kDirection, bool kScaled, Summation kSummation, std::floating_point T,
          class Data>
void directDft(const Data& data, std::int64_t n, const T* roots, T scale) {
  using I = simd::SignedOf<T>;
  constexpr int kPairs = simd::kLanes<T> / 2;
  const std::int64_t pairs = (n - 1) / 2;            // J: the pairs (j, n - j)
  const std::int64_t terms = n / 2;                  // J, and the middle point for even n
  alignas(64) T sums[2 * kMaxDirectLength / 2 + 2];  // s_j, then d_j, interleaved
  alignas(64) T differences[2 * kMaxDirectLength / 2 + 2];
  Pairs<T> y0{simd::broadcastPair(std::array<T, 2>{data.re(0), data.im(0)}.data())};
  for (std::int64_t j = 1; j <= terms; ++j) {
    const T aRe = data.re(j), aIm = data.im(j);
    const bool middle = j > pairs;
    const T bRe = middle ? T(0) : data.re(n - j), bIm = middle ? T(0) : data.im(n - j);
    sums[2 * j] = middle ? aRe : aRe + bRe;
    sums[2 * j + 1] = middle ? aIm : aIm + bIm;
    differences[2 * j] = aRe - bRe;
    differences[2 * j + 1] = aIm - bIm;
    y0 = y0 + Pairs<T>{simd::broadcastPair(sums + 2 * j)};
  }
  // y[0], x[0] plus every sum in order, is stored last of all.
  const Pairs<T> total = y0;
  const Pairs<T> first{simd::broadcastPair(std::array<T, 2>{data.re(0), data.im(0)}.data())};
  const auto factor = simd::broadcast(scale);
  alignas(64) I lane[simd::kLanes<T>];
  for (std::int64_t k0 = 1; k0 <= terms; k0 += kPairs) {
    // Lane pair m is output k0 + m; idle lanes walk root 0.
    alignas(64) I advance[simd::kLanes<T>];
    for (int q = 0; q < simd::kLanes<T>; ++q) {
      const std::int64_t k = k0 + q / 2;
      advance[q] = static_cast<I>(k <= terms ? 2 * k : 0);
      lane[q] = static_cast<I>(advance[q] + q % 2);
    }
    const auto step = simd::load(advance);
    const auto wrap = simd::broadcast(static_cast<I>(2 * n));
    auto index = simd::load(lane);
    // a += s_j cos, d += d_j (-sin), the root advanced to the next term.
    const auto term = [&](std::int64_t j, Pairs<T>& a, Pairs<T>& d) {
      const auto w = simd::gather(roots, index);
      a = a + Pairs<T>{simd::broadcastPair(sums + 2 * j)} * simd::duplicateReal(w);
      d = d + Pairs<T>{simd::broadcastPair(differences + 2 * j)} * simd::duplicateImag(w);
      index = index + step;
      index = simd::select(simd::greaterEqual(index, wrap), index - wrap, index);
    };
    Pairs<T> a = first, d{simd::zero<T>()};
    std::int64_t j = 1;
    if constexpr (kSummation == Summation::oddEven) {
      Pairs<T> aEven{simd::zero<T>()}, dEven{simd::zero<T>()};
      for (; j + 1 <= terms; j += 2) {
        term(j, a, d);
        term(j + 1, aEven, dEven);
      }
      a = a + aEven;
      d = d + dEven;
    }
    for (; j <= terms; ++j) term(j, a, d);
    Pairs<T> low = radix::subSigmaI<kDirection>(a, d), high = radix::addSigmaI<kDirection>(a, d);
    if constexpr (kScaled) {
      low = low * factor;
      high = high * factor;
    }
    const int count = static_cast<int>(std::min<std::int64_t>(kPairs, terms - k0 + 1));
    const int mirrored = static_cast<int>(std::min<std::int64_t>(kPairs, pairs - k0 + 1));
    data.store(k0, count, low.v);
    if (mirrored > 0) data.store(n - k0 - mirrored + 1, mirrored, reversePairs(high.v, mirrored));
  }
  data.store(0, 1, kScaled ? (total * factor).v : total.v);
}

}  // namespace vyx::dft
