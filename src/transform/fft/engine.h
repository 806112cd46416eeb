// The power-of-two engine: a first pass that reads the input in bit-reversed order and runs the
// first 16 (single) or 8 (double) points of every group lane by lane, then radix-4 and radix-8
// decimation-in-time stages in place, the last one storing the result in natural order.
//
// Between the first and the last pass the data are held in blocks of kLanes points, kLanes real
// parts and then kLanes imaginary parts (interleaved data: in the destination, or in the work
// buffer when the destination is not 64-byte aligned), or in the two arrays of split data. The
// layout, the loop order and the vector width change no bit of the result.
#pragma once

#include <cstdint>
#include <cstring>

#include "transform/fft/butterfly.h"
#include "transform/fft/stages.h"
#include "transform/fft/transpose.h"

namespace vyx::fft {

// ---- Where the data are ----

// Interleaved input: pairs (re, im).
template <class T>
struct InterleavedIn {
  const T* data;
  Pairs<T> pairs(std::int64_t point) const { return {simd::load(data + 2 * point)}; }
};

// Split input: kLanes/2 real and imaginary parts interleaved into pairs.
template <class T>
struct SplitIn {
  const T* re;
  const T* im;
  Pairs<T> pairs(std::int64_t point) const {
    const auto half = simd::firstLanes<T>(kLanes<T> / 2);
    return {interleave<0>(simd::loadMasked(re + point, half), simd::loadMasked(im + point, half))};
  }
};

// Blocks of kLanes points, their real parts then their imaginary parts.
template <class T>
struct BlockSplit {
  T* data;
  Split<T> load(std::int64_t point) const {
    return {simd::load(data + 2 * point), simd::load(data + 2 * point + kLanes<T>)};
  }
  void store(std::int64_t point, Split<T> v) const {
    simd::store(data + 2 * point, v.re);
    simd::store(data + 2 * point + kLanes<T>, v.im);
  }
};

// Two arrays.
template <class T>
struct SplitArrays {
  T* re;
  T* im;
  Split<T> load(std::int64_t point) const {
    return {simd::load(re + point), simd::load(im + point)};
  }
  void store(std::int64_t point, Split<T> v) const {
    simd::store(re + point, v.re);
    simd::store(im + point, v.im);
  }
};

// Interleaved output of the last pass.
template <class T>
struct InterleavedOut {
  T* data;
  void store(std::int64_t point, Split<T> v) const {
    simd::store(data + 2 * point, interleave<0>(v.re, v.im));
    simd::store(data + 2 * point + kLanes<T>, interleave<1>(v.re, v.im));
  }
};

// ---- The first pass ----
//
// Group g of F points (F = kLanes) is the F-point transform of the inputs x[rev(g) + m N / F],
// m = 0 to F - 1, rev reversing the n - log2 F bits of g. One step takes kLanes / 2 groups, one
// per pair of lanes: vector m holds the consecutive points b + m N / F, so the groups of a step
// have consecutive residues b, b + 1, ...; a transposition then turns the F vectors of pairs into
// one block per group.

// The kernels of the first pass.
struct FirstDft {  // the plain F-point transform
  template <Direction kDirection, class C>
  [[gnu::always_inline]] static void run(C* x, const typename C::Element*) {
    dft<kLanes<typename C::Element>, kDirection>(x);
  }
};
struct FirstFourByFour {  // 4 x 4 with the stored roots of 16 points
  template <Direction kDirection, class C>
  [[gnu::always_inline]] static void run(C* x, const typename C::Element* head) {
    using T = typename C::Element;
    const auto h = simd::broadcast(kHalfSqrt2<T>);
    C y[16];
    // Sub-block q holds the 4-point transform of the inputs of residue rev2(q) modulo 4.
    for (int q = 0; q < 4; ++q) {
      const int c = static_cast<int>(reverseBits(q, 2));
      C z[4] = {x[c], x[c + 8], x[c + 4], x[c + 12]};
      butterfly<4, kDirection>(z, h);
      for (int k = 0; k < 4; ++k) y[4 * q + k] = z[k];
    }
    for (int k = 0; k < 4; ++k) {
      C z[4] = {y[k], y[4 + k], y[8 + k], y[12 + k]};
      for (int q = 1; q < 4; ++q) {
        const int j = static_cast<int>(reverseBits(q, 2));
        const T* t = head + 8 * (j - 1);
        z[q] = rotate<kDirection>(
            z[q], pairTwiddle<kDirection>(simd::broadcast(t[k]), simd::broadcast(t[4 + k])));
      }
      butterfly<4, kDirection>(z, h);
      for (int q = 0; q < 4; ++q) x[k + 4 * q] = z[q];
    }
  }
};

// In place, the vectors of a step are first brought together: the array is viewed as V parts
// (V = kLanes / 2) of blocks of V points, and block i of each part is exchanged with block
// rev(i). Step t then reads blocks 2t and 2t + 1 of every part and writes its groups to the
// same 2V points of every part.
template <class T, class Exchange>
[[gnu::always_inline]] inline void gatherInPlace(int order, Exchange exchange) {
  constexpr int kPoints = kLanes<T> / 2;
  const std::int64_t n = std::int64_t{1} << order;
  const int bits = order - 2 * std::countr_zero(unsigned{kPoints});
  const std::int64_t blocks = std::int64_t{1} << bits;
  for (std::int64_t i = 1; i + 1 < blocks; ++i) {
    const std::int64_t j = reverseBits(i, bits);
    if (i < j)
      for (int part = 0; part < kPoints; ++part)
        exchange(part * (n / kPoints) + i * kPoints, part * (n / kPoints) + j * kPoints);
  }
}

template <class T, Direction kDirection, class Kernel, class In, class Work>
[[gnu::always_inline]] inline void firstPass(In in, Work work, int order, bool inPlace,
                                             const T* head) {
  constexpr int kPoints = kLanes<T> / 2;  // of a vector: the groups of a step
  constexpr int kGroup = kLanes<T>;       // F, the points of a group
  constexpr int kPointBits = std::countr_zero(unsigned{kPoints});
  const std::int64_t n = std::int64_t{1} << order;
  const int stepBits = order - std::countr_zero(unsigned{kGroup}) - kPointBits;
  const std::int64_t steps = std::int64_t{1} << stepBits;
  for (std::int64_t t = 0; t < steps; ++t) {
    Pairs<T> x[std::size_t{kGroup}];
    if (inPlace) {
      for (int m = 0; m < kGroup; ++m)
        x[m] = in.pairs((m / 2) * (n / kPoints) + 2 * kPoints * t + (m % 2) * kPoints);
    } else {
      const std::int64_t first = kPoints * reverseBits(t, stepBits);
      for (int m = 0; m < kGroup; ++m) x[m] = in.pairs(first + m * (n / kGroup));
    }
    Kernel::template run<kDirection>(x, head);
    Vec<T> rows[std::size_t{kGroup}];
    for (int m = 0; m < kGroup; ++m) rows[m] = x[m].v;
    transpose<kGroup, 1>(rows);
    for (int lane = 0; lane < kPoints; ++lane) {
      const std::int64_t g = reverseBits(lane, kPointBits) * steps + t;
      work.store(kGroup * g, {rows[2 * lane], rows[2 * lane + 1]});
    }
  }
}

// ---- The radix passes ----
//
// For every group of r L points and every position k < L: leg m (points m L + k) holds the
// L-point transform of natural index rev(m); it is multiplied by t_rev(m)(k) =
// exp(-2 pi i rev(m) k / (r L)) (its conjugate in the inverse direction) and the r legs go
// through the radix-r butterfly, output q to point q L + k. Positions run outer, kLanes at a
// time with their twiddles held in registers, groups inner.
template <int kRadix, Direction kDirection, bool kDerived, bool kScaled, class T, class Work,
          class Out>
[[gnu::always_inline]] inline void radixPass(Work work, Out out, const T* twiddles,
                                             std::int64_t span, std::int64_t groups, T scale) {
  constexpr int kLegBits = kRadix == 8 ? 3 : 2;
  constexpr int kStored = kDerived ? 1 : kRadix - 1;
  static_assert(!kDerived || kRadix == 4);
  const auto h = simd::broadcast(kHalfSqrt2<T>);
  const auto factor = simd::broadcast(scale);
  for (std::int64_t block = 0; block < span; block += kLanes<T>) {
    SplitTwiddle<T> t[std::size_t{kRadix}];
    for (int j = 1; j <= kStored; ++j)
      t[j] = {simd::load(twiddles + 2 * kLanes<T> * (j - 1)),
              simd::load(twiddles + 2 * kLanes<T> * (j - 1) + kLanes<T>)};
    twiddles += 2 * kLanes<T> * kStored;
    if constexpr (kDerived) {
      const Split<T> w2 = rotate<Direction::forward>(Split<T>{t[1].c, t[1].s}, t[1]);
      const Split<T> w3 = rotate<Direction::forward>(w2, t[1]);
      t[2] = {w2.re, w2.im};
      t[3] = {w3.re, w3.im};
    }
    for (std::int64_t g = 0; g < groups; ++g) {
      const std::int64_t base = g * kRadix * span + block;
      Split<T> z[std::size_t{kRadix}];
      z[0] = work.load(base);
      for (int m = 1; m < kRadix; ++m)
        z[m] = rotate<kDirection>(work.load(base + m * span), t[reverseBits(m, kLegBits)]);
      butterfly<kRadix, kDirection>(z, h);
      for (int q = 0; q < kRadix; ++q) {
        if constexpr (kScaled)
          out.store(base + q * span, z[q] * factor);
        else
          out.store(base + q * span, z[q]);
      }
    }
  }
}

// ---- The driver ----

template <class T, Direction kDirection, bool kScaled, class In, class Work, class Out>
void runEngine(const T* twiddles, int order, In in, bool inPlace, Work work, Out out, T scale) {
  const StageList list = stageList<T>(order);
  const std::int64_t n = std::int64_t{1} << order;
  bool done = false;
  if constexpr (sizeof(T) == 4) {
    if (list.firstTwiddled) {
      firstPass<T, kDirection, FirstFourByFour>(in, work, order, inPlace, twiddles);
      twiddles += 32;
      done = true;
    }
  }
  if (!done) firstPass<T, kDirection, FirstDft>(in, work, order, inPlace, twiddles);
  std::int64_t span = kLanes<T>;
  for (int s = 0; s < list.count; ++s) {
    const Stage stage = list.stage[s];
    const std::int64_t groups = n / (stage.radix * span);
    const bool last = s + 1 == list.count;
    if (stage.radix == 8) {
      if (last)
        radixPass<8, kDirection, false, kScaled>(work, out, twiddles, span, groups, scale);
      else
        radixPass<8, kDirection, false, false>(work, work, twiddles, span, groups, scale);
    } else if (stage.derived) {
      if (last)
        radixPass<4, kDirection, true, kScaled>(work, out, twiddles, span, groups, scale);
      else
        radixPass<4, kDirection, true, false>(work, work, twiddles, span, groups, scale);
    } else {
      if (last)
        radixPass<4, kDirection, false, kScaled>(work, out, twiddles, span, groups, scale);
      else
        radixPass<4, kDirection, false, false>(work, work, twiddles, span, groups, scale);
    }
    twiddles += 2 * (stage.derived ? 1 : stage.radix - 1) * span;
    span *= stage.radix;
  }
}

// Interleaved data. The passes run in the destination when it is 64-byte aligned or when there
// is no work buffer (the large orders), else in the work buffer.
template <class T, Direction kDirection, bool kScaled>
void interleavedTransform(const FftPlan<T>& plan, Data<T> src, Data<T> dst, T* work, T scale) {
  const int order = static_cast<int>(plan.complexOrder);
  const bool aligned = (reinterpret_cast<std::uintptr_t>(dst.re) & 63) == 0;
  T* area = aligned || work == nullptr ? dst.re : work;
  const bool inPlace = src.re == area;
  if (inPlace)
    gatherInPlace<T>(order, [area](std::int64_t a, std::int64_t b) {
      const auto x = simd::load(area + 2 * a), y = simd::load(area + 2 * b);
      simd::store(area + 2 * a, y);
      simd::store(area + 2 * b, x);
    });
  runEngine<T, kDirection, kScaled>(plan.twiddles, order, InterleavedIn<T>{src.re}, inPlace,
                                    BlockSplit<T>{area}, InterleavedOut<T>{dst.re}, scale);
}

// Split data: the passes run in the destination arrays. A source array that is its destination
// array makes the transform run in place; the other array is copied over first.
template <class T, Direction kDirection, bool kScaled>
void splitTransform(const FftPlan<T>& plan, Data<T> src, Data<T> dst, T*, T scale) {
  const int order = static_cast<int>(plan.complexOrder);
  const std::int64_t n = std::int64_t{1} << order;
  const bool inPlace = src.re == dst.re || src.im == dst.im;
  if (inPlace) {
    if (src.re != dst.re) std::memmove(dst.re, src.re, static_cast<std::size_t>(n) * sizeof(T));
    if (src.im != dst.im) std::memmove(dst.im, src.im, static_cast<std::size_t>(n) * sizeof(T));
    const auto half = simd::firstLanes<T>(kLanes<T> / 2);
    gatherInPlace<T>(order, [dst, half](std::int64_t a, std::int64_t b) {
      for (T* p : {dst.re, dst.im}) {
        const auto x = simd::loadMasked(p + a, half), y = simd::loadMasked(p + b, half);
        simd::storeMasked(p + a, half, y);
        simd::storeMasked(p + b, half, x);
      }
    });
    src = dst;
  }
  const SplitArrays<T> arrays{dst.re, dst.im};
  runEngine<T, kDirection, kScaled>(plan.twiddles, order, SplitIn<T>{src.re, src.im}, inPlace,
                                    arrays, arrays, scale);
}

}  // namespace vyx::fft
