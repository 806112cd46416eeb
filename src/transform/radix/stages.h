// The frames of the mixed-radix stages (stage_table.h gives their contracts), over either
// vector shape: vectors of neighbouring columns in the passes, of neighbouring sub-transforms,
// input offsets or blocks in the first stage, each run ending in one masked group. The
// butterflies (butterflies.h) and the odd-radix butterfly below do the arithmetic.
#pragma once

#include <algorithm>
#include <cstdint>

#include "transform/radix/butterflies.h"
#include "transform/radix/transpose.h"

namespace vyx::radix {

// The largest odd radix that a plan holds.
inline constexpr int kMaxOddRadix = 149;

namespace detail {

template <class C>
using Factor =
    std::conditional_t<std::is_same_v<C, Pairs<typename C::Element>>,
                       arith::ComplexFactor<typename C::Element>, SplitFactor<typename C::Element>>;

// ---- The odd-radix butterfly of a run-time radix r, over the roots (cos, -sin) of r ----
//
// Symmetric pairs: s_p = x_(r-p) + x_p, d_p = x_p - x_(r-p); y0 = x0 + s_1 + ... + s_h in this
// order; for k = 1..h, A = x0 + sum_p c s_p and B = sum_p d d_p, each a chain of fused steps
// over p in order with c + i d the root (k p mod r); y_k = A + i B and y_(r-k) = A - i B
// forward, exchanged in the inverse.
template <Direction kDirection, class C>
VYX_RADIX_INLINE void oddButterfly(C* x, int radix, const typename C::Element* roots) {
  using T = typename C::Element;
  const int half = (radix - 1) / 2;
  C sums[(kMaxOddRadix - 1) / 2], differences[(kMaxOddRadix - 1) / 2];
  const C x0 = x[0];
  C y0 = x0;
  for (int p = 1; p <= half; ++p) {
    sums[p - 1] = x[radix - p] + x[p];
    differences[p - 1] = x[p] - x[radix - p];
    y0 = y0 + sums[p - 1];
  }
  x[0] = y0;
  for (int k = 1; k <= half; ++k) {
    C a = x0, b = zeroPoint<C>();
    int root = 0;
    for (int p = 1; p <= half; ++p) {
      root += k;
      if (root >= radix) root -= radix;
      const Vec<T> c = simd::broadcast(roots[2 * root]), d = simd::broadcast(roots[2 * root + 1]);
      a = mulAdd(sums[p - 1], c, a);
      b = mulAdd(differences[p - 1], d, b);
    }
    x[kDirection == Direction::forward ? k : radix - k] = plusI(a, b);
    x[kDirection == Direction::forward ? radix - k : k] = minusI(a, b);
  }
}

// ---- Transposing store: lane l of y[0..length-1] to length consecutive elements at
// dst + offset[l], for the lanes l < valid; the length a constant where kLength is not 0 ----

// Outputs c to c + kPart - 1 of y[0..length-1], whose lanes are sub-transforms, by lanes, for
// kPart = kWidth / kParts: part j of rows[i] holds those of lane j kPart + i, zero past the
// length.
template <int kParts = 1, class T>
VYX_RADIX_INLINE void transposeOutputs(const Pairs<T>* y, int length, int c, Pairs<T>* rows) {
  constexpr int kPart = kWidth<Pairs<T>> / kParts;
  Vec<T> v[std::size_t{kPart}];
  for (int i = 0; i < kPart; ++i) v[i] = c + i < length ? y[c + i].v : simd::zero<T>();
  transpose<kPart, 2>(v);
  for (int i = 0; i < kPart; ++i) rows[i] = {v[i]};
}
template <int kParts = 1, class T>
VYX_RADIX_INLINE void transposeOutputs(const Split<T>* y, int length, int c, Split<T>* rows) {
  constexpr int kPart = kWidth<Split<T>> / kParts;
  Vec<T> re[std::size_t{kPart}], im[std::size_t{kPart}];
  for (int i = 0; i < kPart; ++i) {
    re[i] = c + i < length ? y[c + i].re : simd::zero<T>();
    im[i] = c + i < length ? y[c + i].im : simd::zero<T>();
  }
  transpose<kPart, 1>(re);
  transpose<kPart, 1>(im);
  for (int i = 0; i < kPart; ++i) rows[i] = {re[i], im[i]};
}

// The parts in which a transposing store takes the lanes. A transposition of parts of w
// elements takes log2 w rounds of shuffles, and each row then goes to memory a part at a time.
// Whole rows serve best, one store to each run of the row: on Zen 5, 48 outputs of interleaved
// double precision took a quarter of the time that they took as 128-bit parts, four masked
// stores to a cache line, and the DFTs of 360 to 2000 points of every layout ran 1.05 to 1.6
// times as fast. Split single precision, sixteen lanes a vector, would take a fourth round of
// shuffles for whole rows, which cost more than its halves' stores.
template <class C>
inline constexpr int kStoreParts = std::is_same_v<C, Split<float>> ? 2 : 1;

// kAll: every lane valid, whatever `valid` says; their stores then take no test.
template <int kLength, bool kAll = false, class C, class Target>
VYX_RADIX_INLINE void transposeStore(const C* y, int runLength, Target dst,
                                     const std::int64_t* offset, int valid) {
  const int length = kLength > 0 ? kLength : runLength;
  constexpr int kParts = kStoreParts<C>, kPart = kWidth<C> / kParts;
  // Outputs c on, in `parts` parts of the lanes.
  const auto outputs = [&](int c, auto parts) VYX_INLINE_STEP {
    constexpr int kShare = decltype(parts)::value, kRows = kWidth<C> / kShare;
    C rows[std::size_t{kRows}];
    transposeOutputs<kShare>(y, length, c, rows);
    const bool whole = c + kRows <= length;
    const auto lanes = elementLanes<C>(std::min(kRows, length - c));
    unroll<kShare>([&](auto part) VYX_INLINE_STEP {
      unroll<kRows>([&](auto i) VYX_INLINE_STEP {
        if (!kAll && part * kRows + i >= valid) return;
        if (whole)
          storePart<kShare, part>(dst, offset[part * kRows + i] + c, rows[i]);
        else
          storePart<kShare, part>(dst, offset[part * kRows + i] + c, lanes, rows[i]);
      });
    });
  };
  // A constant length unrolled, so that the outputs stay in registers. Where whole rows go to
  // each lane, the last outputs, if they fill half a row or less, go in halves or quarters, by
  // a transposition of fewer rows, a round of shuffles fewer or two; each lane still takes one
  // store a plane. On Zen 5 the 2187 points of split double precision (nine outputs a block of
  // the first stage of 3 under a pass of 3, the ninth alone in a transposition of eight rows)
  // ran in 2.97 to 3.08 us where they took 3.06 to 3.20, in alternating runs; the 1536 points of
  // interleaved single precision (twelve outputs a block) kept their time. Split single
  // precision, whose rows go in halves, took longer in quarters (2187 points 1.85 us for 1.75).
  if constexpr (kLength > 0) {
    unroll<(kLength + kPart - 1) / kPart>([&](auto k) VYX_INLINE_STEP {
      constexpr int kLeft = kLength - k * kPart;
      constexpr int kShare = kParts > 1           ? kParts
                             : 4 * kLeft <= kPart ? 4
                             : 2 * kLeft <= kPart ? 2
                                                  : 1;
      outputs(k * kPart, std::integral_constant<int, kShare>{});
    });
  } else {
    for (int c = 0; c < length; c += kPart) outputs(c, std::integral_constant<int, kParts>{});
  }
}

// ---- Gathered loads: element `at` past each lane's own start, the starts in complex elements
// (lanes beyond the valid ones repeat a valid start). The offset goes in as the gather's base
// address and the starts as its indices, so that one index vector serves every load ----

template <class C>
struct GatherIndex;
template <class T>
struct GatherIndex<Pairs<T>> {
  // Single precision: one 64-bit unit per complex value. Double: two 64-bit lanes per value.
  using Index = std::int64_t;
  static constexpr int kPerElement = sizeof(T) == 4 ? 1 : 2;
  Vec<Index> start;
  static GatherIndex make(const std::int64_t* first) {
    alignas(64) Index lanes[simd::kLanes<Index>];
    for (int l = 0; l < simd::kLanes<Index>; ++l)
      lanes[l] = kPerElement == 1 ? first[l] : 2 * first[l / 2] + l % 2;
    return {simd::load(lanes)};
  }
  Pairs<T> load(const T* src, std::int64_t at) const {
    if constexpr (sizeof(T) == 4)
      return {simd::bitCast<T>(simd::gatherAt<std::uint64_t, 8>(src + 2 * at, start))};
    else
      return {simd::gather(src + 2 * at, start)};
  }
};
template <class T>
struct GatherIndex<Split<T>> {
  using Index = simd::SignedOf<T>;
  Vec<Index> start;
  static GatherIndex make(const std::int64_t* first) {
    alignas(64) Index lanes[simd::kLanes<Index>];
    for (int l = 0; l < simd::kLanes<Index>; ++l) lanes[l] = static_cast<Index>(first[l]);
    return {simd::load(lanes)};
  }
  Split<T> load(Planes<const T> src, std::int64_t at) const {
    return {simd::gather(src.re + at, start), simd::gather(src.im + at, start)};
  }
};

// ---- The first-stage frame ----
//
// Sub-transform q of block i reads element n at src[perm[i] + (q + n radix) stride] and writes
// its `length` outputs at dst[(i radix + q) length]. Three loaders:
//   one block (count 1): lanes over q, loads contiguous for stride 1, else gathered;
//   count = stride, at most kMaxInvertedBlocks: lanes over neighbouring input offsets, of
//     any sub-transform, loads contiguous, each lane's outputs to its block through the
//     inverted permutation;
//   otherwise: lanes over blocks, loads gathered.
// transform(x) turns x[0..length-1] into the outputs in place; kLength is the length, or 0
// for one given at run time.
template <class C, int kLength, class Source, class Target, class Transform>
VYX_RADIX_INLINE void firstStageFrame(Source src, std::int32_t stride, Target dst,
                                      std::int32_t radix, std::int32_t count,
                                      const std::int32_t* permutation, int runLength,
                                      Transform transform) {
  constexpr int kWide = kWidth<C>;
  const int length = kLength > 0 ? kLength : runLength;
  if (count < 1 || radix < 1) return;
  const std::int64_t blockLength = std::int64_t{radix} * length;
  const std::int64_t step = std::int64_t{radix} * stride;
  C x[std::size_t{kLength > 0 ? kLength : kMaxOddRadix}];
  std::int64_t offset[std::size_t{kWide}];
  if (count == 1) {
    // Lanes over q: contiguous for stride 1, else gathered from q0 stride on, lane l at l stride:
    // the indices of the first group serve every whole one, and the last, if partial, repeats
    // its last sub-transform. Lane l's outputs lie l length past those of the group's first.
    GatherIndex<C> gather{};
    for (int l = 0; l < kWide; ++l) offset[l] = l * std::int64_t{length};
    for (std::int64_t q0 = 0; q0 < radix; q0 += kWide) {
      const int valid = static_cast<int>(std::min<std::int64_t>(kWide, radix - q0));
      const auto lanes = elementLanes<C>(valid);
      if (stride == 1) {
        for (int n = 0; n < length; ++n) x[n] = loadPoints(src, q0 + n * step, lanes);
      } else {
        if (q0 == 0 || valid < kWide) {
          std::int64_t start[std::size_t{kWide}];
          for (int l = 0; l < kWide; ++l) start[l] = std::int64_t{std::min(l, valid - 1)} * stride;
          gather = GatherIndex<C>::make(start);
        }
        for (int n = 0; n < length; ++n) x[n] = gather.load(src, q0 * stride + n * step);
      }
      transform(x);
      transposeStore<kLength>(x, length, advance(dst, q0 * length), offset, valid);
    }
  } else if (count == stride && count <= kMaxInvertedBlocks) {
    std::int64_t inverted[kMaxInvertedBlocks];
    for (std::int64_t i = 0; i < count; ++i) inverted[permutation[i]] = i * blockLength;
    // Input offset t = q count + j holds element 0 of sub-transform q of the block at j, and
    // element n lies n radix count further: the lanes run over t, so that a vector is filled
    // whatever the count, only the last of all masked.
    const std::int64_t run = std::int64_t{radix} * count;
    std::int64_t q = 0, j = 0;
    for (std::int64_t t0 = 0; t0 < run; t0 += kWide) {
      const int valid = static_cast<int>(std::min<std::int64_t>(kWide, run - t0));
      const auto lanes = elementLanes<C>(valid);
      for (int n = 0; n < length; ++n) x[n] = loadPoints(src, t0 + n * run, lanes);
      transform(x);
      for (int l = 0; l < valid; ++l) {
        offset[l] = inverted[j] + q * length;
        if (++j == count) {
          j = 0;
          ++q;
        }
      }
      // A whole group of interleaved double precision stores its four lanes without a test for
      // each, which leave the masks and addresses to be formed again at each store. For single
      // precision and split data, with more lanes to a group, GCC then holds the lanes'
      // addresses and the outputs otherwise, with spills that read slower than the tests.
      if constexpr (std::is_same_v<C, Pairs<double>>) {
        if (valid == kWide) {
          transposeStore<kLength, true>(x, length, dst, offset, valid);
          continue;
        }
      }
      transposeStore<kLength>(x, length, dst, offset, valid);
    }
  } else {
    // A group's outputs of sub-transform q: block i0 + l's at (i0 + l) blockLength past those
    // of sub-transform q of block 0, which step by the length. In single precision the lanes'
    // offsets are formed once a group and that step goes in out of the compiler's sight: else
    // GCC holds a pointer for every lane and plane across the loop, and spills them. In double
    // precision, whose sub-transforms hold twice the vectors, the offsets formed for each q
    // leave the registers better placed (split radix 7 and 13 and interleaved radix 16 read up
    // to a quarter more cycles on znver4 with the step).
    constexpr bool kStepped = sizeof(typename C::Element) == 4;
    for (std::int64_t i0 = 0; i0 < count; i0 += kWide) {
      const int valid = static_cast<int>(std::min<std::int64_t>(kWide, count - i0));
      std::int64_t start[std::size_t{kWide}];
      for (int l = 0; l < kWide; ++l) start[l] = permutation[i0 + std::min(l, valid - 1)];
      const auto gather = GatherIndex<C>::make(start);
      if constexpr (kStepped)
        for (int l = 0; l < valid; ++l) offset[l] = (i0 + l) * blockLength;
      for (std::int64_t q = 0; q < radix; ++q) {
        for (int n = 0; n < length; ++n)
          x[n] = gather.load(src, (q + n * std::int64_t{radix}) * stride);
        transform(x);
        if constexpr (kStepped) {
          transposeStore<kLength>(x, length, advance(dst, simd::opaque(q * length)), offset, valid);
        } else {
          for (int l = 0; l < valid; ++l) offset[l] = (i0 + l) * blockLength + q * length;
          transposeStore<kLength>(x, length, dst, offset, valid);
        }
      }
    }
  }
}

// A pass whose m fills at most half a vector: the lanes run over the columns of several
// blocks, each block's part loaded and stored under its own mask (or whole, below), with the
// twiddles laid side by side. The twiddle factors and the blocks' masks are formed once per call.
// Every butterfly computes as in the column loop. The parts are loaded a block at a time, every
// point of it in turn: a load merges into the lanes of the blocks before it, so each point waits on
// a chain of loads as long as the blocks, and the chains of all points run side by side, not one
// after another. The same serves the last columns of a wider pass: m columns of rows rowStep
// apart (the record's m), src, dst and twiddles advanced to the first of them.
template <int kRadix, Direction kDirection, class T, Layout kLayout>
void midStageAcrossBlocks(Source<T, kLayout> src, Target<T, kLayout> dst, std::int32_t m,
                          std::int32_t count, const T* twiddles, std::int32_t rowStep) {
  using C = Complex<T, kLayout>;
  constexpr int kWide = kWidth<C>;
  const int copies = kWide / m;
  const std::int64_t blockLength = std::int64_t{kRadix} * rowStep;
  const auto all = elementLanes<C>(kWide);
  // Where two or four blocks fill the vector, each plane of a row is its m columns repeated in
  // the halves or quarters, formed by one load and stored whole: the row read back after a
  // store for each lane waited for them all, and in the 44100 points of split double precision,
  // whose calls of this pass take some twenty blocks each, that took about a third of the pass
  // (the transform ran in 96 us where it took 105; 360 points of split single precision in 200
  // ns where they took 239).
  const bool filled = copies * m == kWide;
  const auto repeated = [&](const T* columns) VYX_INLINE_STEP {
    return copies == 2 ? simd::loadHalves(columns, columns)
                       : simd::loadBlocks(columns, columns, columns, columns);
  };
  Factor<C> side[std::size_t{kRadix - 1}];
  unroll<kRadix - 1>([&](auto p) VYX_INLINE_STEP {
    alignas(64) T row[std::size_t{2 * kWide}];
    const T* columns = twiddles + 2 * p * std::int64_t{rowStep};
    if (filled && (copies == 2 || copies == 4)) {
      simd::store(row, repeated(columns));
      if constexpr (!std::is_same_v<C, Pairs<T>>)
        simd::store(row + kWide, repeated(columns + rowStep));
    } else {
      replicateTwiddles<C>(columns, m, rowStep, copies, row);
    }
    side[p] = loadTwiddle<kDirection>(C{}, row, kWide, 0, all);
  });
  // The lanes of block j of a group, its m columns from lane j m on.
  simd::Mask<T> blockLanes[std::size_t{kWide}];
  for (int j = 0; j < copies; ++j)
    blockLanes[j] = simd::andNot(elementLanes<C>((j + 1) * m), elementLanes<C>(j * m));
  // The group's points, as loaded, turned into its outputs in place.
  const auto butterfly = [&](C* x) VYX_INLINE_STEP {
    unroll<kRadix - 1>([&](auto p)
                           VYX_INLINE_STEP { x[p + 1] = twiddleProduct(x[p + 1], side[p]); });
    stageButterfly<kRadix, kDirection>(x);
  };
  // A group of kParts blocks that fill the vector, m a half or a quarter of it: each point comes
  // by loads of its parts and leaves by part stores, none under a mask. On Zen 5 a masked store
  // took twice the time of a part store, and the group of two blocks of split single precision
  // read 40 cycles on icelake-server where the masked one read 104. A last group of fewer
  // blocks loads its last block again into the parts past it and stores only its own: the 360
  // points of split single precision, whose pass of radix 3 over 15 blocks ended in one block
  // under masks, ran in 239 ns where they took 277.
  const auto wholeParts = [&](auto parts, std::int64_t b0, auto blocks) VYX_INLINE_STEP {
    constexpr int kParts = decltype(parts)::value;
    C x[std::size_t{kRadix}];
    unroll<kRadix>([&](auto p) VYX_INLINE_STEP {
      std::int64_t at[std::size_t{kParts}];
      for (int j = 0; j < kParts; ++j)
        at[j] = (b0 + std::min(j, blocks - 1)) * blockLength + p * std::int64_t{rowStep};
      x[p] = loadParts<kParts>(src, at);
    });
    butterfly(x);
    unroll<kRadix>([&](auto q) VYX_INLINE_STEP {
      unroll<kParts>([&](auto j) VYX_INLINE_STEP {
        if (j >= blocks) return;
        storePart<kParts, j>(dst, (b0 + j) * blockLength + q * std::int64_t{rowStep}, x[q]);
      });
    });
  };
  if (filled && (copies == 2 || copies == 4)) {
    const auto groups = [&](auto parts) VYX_INLINE_STEP {
      std::int64_t b0 = 0;
      for (; b0 + parts <= count; b0 += parts) wholeParts(parts, b0, parts);
      if (b0 < count) wholeParts(parts, b0, static_cast<int>(count - b0));
    };
    if (copies == 2)
      groups(std::integral_constant<int, 2>{});
    else
      groups(std::integral_constant<int, 4>{});
    return;
  }
  for (std::int64_t b0 = 0; b0 < count; b0 += copies) {
    const int blocks = static_cast<int>(std::min<std::int64_t>(copies, count - b0));
    C x[std::size_t{kRadix}];
    unroll<kRadix>([&](auto p) VYX_INLINE_STEP { x[p] = zeroPoint<C>(); });
    unroll<kWide>([&](auto j) VYX_INLINE_STEP {
      if (j >= blocks) return;
      // Point p of block b0 + j lies p rowStep into it, and its lane j m reads the block's
      // column 0.
      const std::int64_t at = (b0 + j) * blockLength - j * std::int64_t{m};
      unroll<kRadix>([&](auto p) VYX_INLINE_STEP {
        x[p] = loadPoints(src, at + p * std::int64_t{rowStep}, blockLanes[j], x[p]);
      });
    });
    butterfly(x);
    unroll<kRadix>([&](auto q) VYX_INLINE_STEP {
      for (int j = 0; j < blocks; ++j)
        storePoints(dst, (b0 + j) * blockLength + q * std::int64_t{rowStep} - j * std::int64_t{m},
                    blockLanes[j], x[q]);
    });
  }
}

}  // namespace detail

// ---- The stage kernels ----

template <int kLength, Direction kDirection, class T, Layout kLayout>
void firstStage(Source<T, kLayout> src, std::int32_t stride, Target<T, kLayout> dst,
                std::int32_t radix, std::int32_t count, const std::int32_t* permutation) {
  using C = Complex<T, kLayout>;
  detail::firstStageFrame<C, kLength>(
      src, stride, dst, radix, count, permutation, kLength,
      [](C* x) VYX_INLINE_STEP { stageButterfly<kLength, kDirection>(x); });
}

// The first stage of length kLength and the pass of radix kRadix over it (the last record,
// m = kLength) in one sweep, for count = stride up to kMaxInvertedBlocks: lanes over
// neighbouring input offsets, each lane one block; its kRadix sub-transforms by the first
// butterfly, then each column k of the pass, y_0 = x_0, y_p = x_p t(k, p) with the column's
// twiddles broadcast, by the pass's butterfly; the block's kRadix kLength outputs go to its
// place by transposition. Every butterfly and product computes as in firstStage and midStage,
// whose stores and loads between the stages it saves: a pass of m = 3 fills three quarters of
// a vector at most.
template <int kLength, int kRadix, Direction kDirection, class T, Layout kLayout>
void firstStageWithPass(Source<T, kLayout> src, std::int32_t stride, Target<T, kLayout> dst,
                        std::int32_t count, const std::int32_t* permutation, const T* twiddles) {
  using C = Complex<T, kLayout>;
  constexpr int kWide = kWidth<C>;
  constexpr int kBlock = kRadix * kLength;
  if (count < 1) return;
  // The pass's twiddles t(k, p) of the direction, one scalar pair per column and power.
  constexpr auto kColumns = std::size_t{kLength}, kPowers = std::size_t{kRadix - 1};
  T twiddleRe[kColumns][kPowers], twiddleIm[kColumns][kPowers];
  for (int k = 0; k < kLength; ++k)
    for (int p = 0; p < kRadix - 1; ++p) {
      const T* row = twiddles + 2 * p * kLength;
      const bool pairs = kLayout == Layout::interleaved;
      const T im = pairs ? row[2 * k + 1] : row[kLength + k];
      twiddleRe[k][p] = pairs ? row[2 * k] : row[k];
      twiddleIm[k][p] = kDirection == Direction::inverse ? -im : im;
    }
  std::int64_t inverted[kMaxInvertedBlocks];
  for (std::int64_t i = 0; i < count; ++i) inverted[permutation[i]] = i * kBlock;
  for (std::int64_t j0 = 0; j0 < count; j0 += kWide) {
    const int valid = static_cast<int>(std::min<std::int64_t>(kWide, count - j0));
    const auto lanes = elementLanes<C>(valid);
    C y[std::size_t{kBlock}];
    unroll<kRadix>([&](auto q) VYX_INLINE_STEP {
      C* x = y + q * kLength;
      unroll<kLength>([&](auto n) VYX_INLINE_STEP {
        x[n] = loadPoints(src, j0 + (q + n * std::int64_t{kRadix}) * stride, lanes);
      });
      stageButterfly<kLength, kDirection>(x);
    });
    unroll<kLength>([&](auto k) VYX_INLINE_STEP {
      C z[std::size_t{kRadix}];
      z[0] = y[k];
      unroll<kRadix - 1>([&](auto p) VYX_INLINE_STEP {
        const detail::Factor<C> w{simd::broadcast(twiddleRe[k][p]),
                                  simd::broadcast(twiddleIm[k][p])};
        z[p + 1] = twiddleProduct(y[(p + 1) * kLength + k], w);
      });
      stageButterfly<kRadix, kDirection>(z);
      unroll<kRadix>([&](auto q) VYX_INLINE_STEP { y[q * kLength + k] = z[q]; });
    });
    // Lane l's block starts at inverted[j0 + l]. A whole group of interleaved double precision
    // stores its lanes without a test for each, as the first stage's frame does: the 2187
    // points (3 under a pass of 9, 81 blocks) ran in 2.48 to 2.52 us where they took 2.56 to
    // 2.60. Its loads keep their masks: whole groups loaded without them too took 2.54 to 2.56.
    if constexpr (std::is_same_v<C, Pairs<double>>) {
      if (valid == kWide) {
        detail::transposeStore<kBlock, true>(y, kBlock, dst, inverted + j0, valid);
        continue;
      }
    }
    detail::transposeStore<kBlock>(y, kBlock, dst, inverted + j0, valid);
  }
}

// A transform of two records, kRadix sub-transforms of kLength points, whose points stay in
// registers: the first stage with lanes over the sub-transforms (one block, stride 1), turned
// by transposition into lanes over the columns, then the pass of radix kRadix and m = kLength.
// Every butterfly and product computes as in firstStage and midStage apart. The outputs go to
// sink(q, column, z): z holds outputs q kLength + column kWidth on, as many as the row has
// left, q and column integral constants; the source is read whole before the first call.
template <int kLength, int kRadix, Direction kDirection, class T, Layout kLayout, class Sink>
VYX_RADIX_INLINE void twoStagesInto(Source<T, kLayout> src, const T* twiddles, Sink sink) {
  using C = Complex<T, kLayout>;
  constexpr int kWide = kWidth<C>;
  constexpr int kGroups = (kRadix + kWide - 1) / kWide;
  constexpr int kColumnGroups = (kLength + kWide - 1) / kWide;
  // x[p][g]: point p of the pass, columns g kWide on.
  C x[std::size_t{kRadix}][std::size_t{kColumnGroups}];
  unroll<kGroups>([&](auto group) VYX_INLINE_STEP {
    constexpr int kFirst = group * kWide, kValid = std::min(kWide, kRadix - kFirst);
    const auto lanes = elementLanes<C>(kValid);
    C y[std::size_t{kLength}];
    unroll<kLength>([&](auto n) VYX_INLINE_STEP {
      y[n] = loadPoints(src, kFirst + n * std::int64_t{kRadix}, lanes);
    });
    stageButterfly<kLength, kDirection>(y);
    unroll<kColumnGroups>([&](auto column) VYX_INLINE_STEP {
      C rows[std::size_t{kWide}];
      detail::transposeOutputs(y, kLength, column * kWide, rows);
      unroll<kValid>([&](auto l) VYX_INLINE_STEP { x[kFirst + l][column] = rows[l]; });
    });
  });
  unroll<kColumnGroups>([&](auto column) VYX_INLINE_STEP {
    constexpr int k0 = column * kWide;
    const auto lanes = elementLanes<C>(std::min(kWide, kLength - k0));
    C z[std::size_t{kRadix}];
    z[0] = x[0][column];
    unroll<kRadix - 1>([&](auto p) VYX_INLINE_STEP {
      const auto w = loadTwiddle<kDirection>(C{}, twiddles + 2 * p * std::int64_t{kLength}, kLength,
                                             k0, lanes);
      z[p + 1] = twiddleProduct(x[p + 1][column], w);
    });
    stageButterfly<kRadix, kDirection>(z);
    unroll<kRadix>([&](auto q) VYX_INLINE_STEP { sink(q, column, z[q]); });
  });
}

// The same transform into dst; src may be dst.
template <int kLength, int kRadix, Direction kDirection, class T, Layout kLayout>
void twoStages(Source<T, kLayout> src, Target<T, kLayout> dst, const T* twiddles) {
  using C = Complex<T, kLayout>;
  twoStagesInto<kLength, kRadix, kDirection, T, kLayout>(
      src, twiddles, [&](auto q, auto column, C z) VYX_INLINE_STEP {
        constexpr int k0 = column * kWidth<C>;
        storePoints(dst, q * std::int64_t{kLength} + k0,
                    elementLanes<C>(std::min(kWidth<C>, kLength - k0)), z);
      });
}

namespace detail {

// The lane tables of twoStagesOfSixteen for kRadix sub-transforms: the inner twiddles by the
// lanes q + kRadix u, and the indices of the two permutes into the lanes 4 q + k of the outer
// transforms and into the pass's columns.
template <class T, int kRadix, Direction kDirection>
struct SixteenPointLanes {
  using Index = simd::SignedOf<T>;
  static constexpr int kWide = simd::kLanes<T>;
  static constexpr auto kRow = std::size_t{kWide}, kRows = std::size_t{kRadix};
  // [k - 1][re, im][lane]: exp(-2 pi i u k / 16) at lane q + kRadix u, 1 in the other lanes.
  alignas(64) T root[3][2][kRow] = {};
  // [u][lane 4 q + k]: the lane q + kRadix u of inner output k, in the table of outputs k and
  // k + 1 for k even.
  alignas(64) Index outer[4][kRow] = {};
  // [j][column c]: where output c of sub-transform j lies in the table of the outer outputs
  // 4 v + k and 4 (v + 1) + k for v even, reflected in the inverse.
  alignas(64) Index column[kRows][kRow] = {};
  // The columns whose output comes from an outer output 4 v + k with v < 2.
  unsigned long long lowColumns = 0;

  constexpr SixteenPointLanes() {
    for (int k = 1; k < 4; ++k)
      for (int l = 0; l < kWide; ++l) {
        const int u = l / kRadix, n = l < 4 * kRadix ? u * k : 0;
        root[k - 1][0][l] = static_cast<T>(kSixteenRoots[n][0]);
        root[k - 1][1][l] = static_cast<T>(kSixteenRoots[n][1]);
      }
    for (int u = 0; u < 4; ++u)
      for (int q = 0; q < kRadix; ++q)
        for (int k = 0; k < 4; ++k) outer[u][4 * q + k] = (k % 2) * kWide + q + kRadix * u;
    for (int c = 0; c < kWide; ++c) {
      const int output = kDirection == Direction::forward ? c : (16 - c) % 16;
      const int v = output / 4, k = output % 4;
      for (int j = 0; j < kRadix; ++j) column[j][c] = (v % 2) * kWide + 4 * j + k;
      if (v < 2) lowColumns |= 1ull << c;
    }
  }
};
template <class T, int kRadix, Direction kDirection>
inline constexpr SixteenPointLanes<T, kRadix, kDirection> kSixteenPointLanes{};

// Lane l gathered from four vectors: from the table of table[0] and table[1] at index[l] where
// `low` holds lane l, else from that of table[2] and table[3].
template <class T>
VYX_RADIX_INLINE Split<T> gatherLanes(const Split<T>* table, Vec<simd::SignedOf<T>> index,
                                      simd::Mask<T> low) {
  const auto plane = [&](auto part) VYX_INLINE_STEP {
    return simd::select(low, simd::permute2(table[0].*part, index, table[1].*part),
                        simd::permute2(table[2].*part, index, table[3].*part));
  };
  return {plane(&Split<T>::re), plane(&Split<T>::im)};
}

}  // namespace detail

// A split transform of two records over a first stage of 16 points whose kRadix sub-transforms
// are few, four of each one's quarters to a vector: with lanes over the sub-transforms alone a
// vector held kRadix of its lanes, and the sixteen points of each spilled. The sixteen-point
// butterfly (four by four) runs with lanes over the sub-transform q and the index u of its
// inner transforms: lane q + kRadix u of load v holds point u + 4 v of q, src[q + kRadix (u +
// 4 v)], so the four loads are contiguous. The inner transforms and their twiddles run in
// place (a twiddle for each lane, the exact -i and the untwiddled lanes kept by selection);
// permutes move the outer transforms' inputs to lanes 4 q + k, and their outputs to the pass's
// columns, 16 to a vector, where the pass runs as in twoStages. Every butterfly and product
// computes as in firstStage and midStage apart. The source is read whole before the
// destination is written, so it may be the destination.
template <int kRadix, Direction kDirection, class T>
void twoStagesOfSixteen(Planes<const T> src, Planes<T> dst, const T* twiddles) {
  using C = Split<T>;
  constexpr int kWide = kWidth<C>;
  static_assert(kWide == 16 && 4 * kRadix <= kWide);
  constexpr auto& tables = detail::kSixteenPointLanes<T, kRadix, kDirection>;
  C x[4];
  const auto used = elementLanes<C>(4 * kRadix);
  unroll<4>([&](auto v)
                VYX_INLINE_STEP { x[v] = loadPoints(src, 4 * kRadix * std::int64_t{v}, used); });
  // inner[k], lane q + kRadix u: output k of inner transform u of q, times its twiddle.
  C inner[4];
  detail::splitFour(x[0], x[1], x[2], x[3], inner);
  const auto twiddled = simd::andNot(simd::firstLanes<T>(4 * kRadix), simd::firstLanes<T>(kRadix));
  unroll<3>([&](auto p) VYX_INLINE_STEP {
    constexpr int k = p + 1;
    const SplitFactor<T> w{simd::load(tables.root[p][0]), simd::load(tables.root[p][1])};
    C product = twiddleProduct(inner[k], w);
    if constexpr (k == 2) {
      const auto minusI =
          simd::andNot(simd::firstLanes<T>(3 * kRadix), simd::firstLanes<T>(2 * kRadix));
      const C turned = detail::timesMinusI(inner[k]);
      product = {simd::select(minusI, turned.re, product.re),
                 simd::select(minusI, turned.im, product.im)};
    }
    inner[k] = {simd::select(twiddled, product.re, inner[k].re),
                simd::select(twiddled, product.im, inner[k].im)};
  });
  // outer[u], lane 4 q + k: inner output k of transform u of q; then the outer transforms.
  const auto evenOutputs = simd::maskOf<T>(0x3333333333333333ull);
  C outer[4];
  unroll<4>([&](auto u) VYX_INLINE_STEP {
    outer[u] = detail::gatherLanes(inner, simd::load(tables.outer[u]), evenOutputs);
  });
  C y[4];
  detail::splitFour(outer[0], outer[1], outer[2], outer[3], y);
  // The pass: point j of column c is output c of sub-transform j.
  const auto all = elementLanes<C>(kWide);
  const auto low = simd::maskOf<T>(tables.lowColumns);
  C z[std::size_t{kRadix}];
  unroll<kRadix>([&](auto j) VYX_INLINE_STEP {
    z[j] = detail::gatherLanes(y, simd::load(tables.column[j]), low);
  });
  unroll<kRadix - 1>([&](auto p) VYX_INLINE_STEP {
    const auto w = loadTwiddle<kDirection>(C{}, twiddles + 2 * p * std::int64_t{16}, 16, 0, all);
    z[p + 1] = twiddleProduct(z[p + 1], w);
  });
  stageButterfly<kRadix, kDirection>(z);
  unroll<kRadix>([&](auto q)
                     VYX_INLINE_STEP { storePoints(dst, 16 * std::int64_t{q}, all, z[q]); });
}

namespace detail {

// A vector of two 8-lane halves: the low half of a, or its high half where kHighA, in lanes 0
// to 7, and that of b in lanes 8 to 15.
template <bool kHighA, bool kHighB, class T>
VYX_RADIX_INLINE Split<T> halvesOf(const Split<T>& a, const Split<T>& b) {
  constexpr int kSelect = (kHighA ? 0xE : 0x4) | (kHighB ? 0xE0 : 0x40);
  return {simd::shuffleBlocks<kSelect>(a.re, b.re), simd::shuffleBlocks<kSelect>(a.im, b.im)};
}

}  // namespace detail

// A split transform of two records over a first stage of 8 points whose kInner kOuter
// sub-transforms fill at most a vector (72 and 96 points): record 1 of radix kInner over kOuter
// blocks, record 0 of radix kOuter. Stage by stage, the first stage ran with lanes over its
// sub-transforms and the passes over their 8 columns, each stage through memory. Here the first
// stage takes the same lanes, sub-transform q of block i in lane s = i + kOuter q, whose point n
// lies at src[s + kInner kOuter n], so the eight loads are contiguous; the transposition of the
// first stage's store turns its outputs into lanes over the columns k, those of s in the low half
// of row s or the high half of row s - 8. The passes run with two 8-lane halves to a vector: record
// 1 over blocks i and i + 1 (i even), its points s = i + kOuter p brought together by one block
// shuffle, its twiddles the same in both halves; record 0 over outputs q and q + 1 of record 1 (q
// even), its columns 8 q + k in lanes 0 to 15, its outputs stored whole; an odd block or output
// left over runs in one half. Every butterfly and product computes as in firstStage and midStage
// apart. The source is read whole before the destination is written, so it may be the destination.
template <int kInner, int kOuter, Direction kDirection, class T>
void threeStagesOfEight(Planes<const T> src, Planes<T> dst, const T* outerTwiddles,
                        const T* innerTwiddles) {
  using C = Split<T>;
  constexpr int kSubs = kInner * kOuter;
  static_assert(kWidth<C> == 16 && kSubs <= 16);
  constexpr std::int64_t kOuterM = 8 * kInner;
  constexpr int kBlockPairs = (kOuter + 1) / 2, kOutputPairs = (kInner + 1) / 2;
  C x[8];
  const auto used = elementLanes<C>(kSubs);
  unroll<8>([&](auto n) VYX_INLINE_STEP { x[n] = loadPoints(src, kSubs * std::int64_t{n}, used); });
  stageButterfly<8, kDirection>(x);
  C rows[8];
  detail::transposeOutputs<2>(x, 8, 0, rows);
  // halves(low, high): the outputs of sub-transform `low` in lanes 0 to 7, of `high` in 8 to 15.
  const auto halves = [&](auto low, auto high) VYX_INLINE_STEP {
    constexpr int kLow = decltype(low)::value, kHigh = decltype(high)::value;
    return detail::halvesOf<(kLow >= 8), (kHigh >= 8)>(rows[kLow % 8], rows[kHigh % 8]);
  };
  const auto all = elementLanes<C>(16), eight = elementLanes<C>(8);
  // Record 1. pair[j][q], half h: output q of block 2 j + h; a last block without a partner
  // in the low half.
  SplitFactor<T> inner[std::size_t{kInner - 1}];
  unroll<kInner - 1>([&](auto p) VYX_INLINE_STEP {
    const auto w =
        loadTwiddle<kDirection>(C{}, innerTwiddles + 2 * p * std::int64_t{8}, 8, 0, eight);
    inner[p] = {simd::shuffleBlocks<0x44>(w.re, w.re), simd::shuffleBlocks<0x44>(w.im, w.im)};
  });
  C pair[std::size_t{kBlockPairs}][std::size_t{kInner}];
  unroll<kBlockPairs>([&](auto j) VYX_INLINE_STEP {
    constexpr int i = 2 * j;
    C* z = pair[j];
    unroll<kInner>([&](auto p) VYX_INLINE_STEP {
      constexpr int s = i + kOuter * p;
      constexpr bool kLone = i + 1 == kOuter;
      constexpr int kPartner = kLone ? s : s + 1;
      C point;
      if constexpr (kLone && s < 8)
        point = rows[s];
      else
        point = halves(std::integral_constant<int, s>{}, std::integral_constant<int, kPartner>{});
      if constexpr (p == 0)
        z[p] = point;
      else
        z[p] = twiddleProduct(point, inner[p - 1]);
    });
    stageButterfly<kInner, kDirection>(z);
  });
  // Record 0 over outputs q and q + 1 of record 1, point i from the half i % 2 of pair i / 2.
  unroll<kOutputPairs>([&](auto g) VYX_INLINE_STEP {
    constexpr int q = 2 * g;
    constexpr bool kBoth = q + 1 < kInner;
    const auto lanes = kBoth ? all : eight;
    C z[std::size_t{kOuter}];
    unroll<kOuter>([&](auto i) VYX_INLINE_STEP {
      const C& a = pair[i / 2][q];
      const C& b = pair[i / 2][kBoth ? q + 1 : q];
      C point = i % 2 == 0 && !kBoth ? a : detail::halvesOf<(i % 2 == 1), (i % 2 == 1)>(a, b);
      if constexpr (i > 0) {
        const auto w = loadTwiddle<kDirection>(C{}, outerTwiddles + 2 * (i - 1) * kOuterM, kOuterM,
                                               8 * std::int64_t{q}, lanes);
        point = twiddleProduct(point, w);
      }
      z[i] = point;
    });
    stageButterfly<kOuter, kDirection>(z);
    unroll<kOuter>([&](auto v) VYX_INLINE_STEP {
      const std::int64_t at = v * kOuterM + 8 * std::int64_t{q};
      if constexpr (kBoth)
        storePart<1, 0>(dst, at, z[v]);
      else
        storePart<2, 0>(dst, at, z[v]);
    });
  });
}

// One block of the odd-radix first stage of the split types, length odd and 15 or more.
template <Direction kDirection, class T>
void oddFirstStage(Planes<const T> src, std::int32_t stride, Planes<T> dst, std::int32_t length,
                   std::int32_t radix, const T* radixTable) {
  using C = Split<T>;
  const std::int32_t none = 0;
  detail::firstStageFrame<C, 0>(src, stride, dst, radix, 1, &none, length, [&](C* x) {
    detail::oddButterfly<kDirection>(x, length, radixTable);
  });
}

namespace detail {

// The radices whose passes over several blocks load each next block ahead (below).
template <int kRadix>
inline constexpr bool kLoadsAhead = kRadix >= 4 && kRadix <= 9;

// The passes over several blocks that find each block's rows from its start, hidden from the
// compiler (opaqueAt), by offsets that hold for the whole pass. Otherwise the compiler keeps a
// pointer for each row and plane of source and target, forms them all again for each column
// group and reloads them from the stack, where there are more of them than registers. For the
// other radices some loop reads slower this way. Split radix 13 takes it at a small cost: its
// column groups read 10 to 20 percent faster, its loop over blocks in single precision forward
// 1.2 percent slower on znver4. The single block of these passes runs as a function of its own
// (midStage) and keeps its pointers, but for interleaved radix 14, whose single block reads
// fastest from its start too, beside the loop over several blocks.
template <int kRadix, Layout kLayout>
inline constexpr bool kFromBlockStart = kRadix == 11 ||
                                        (kLayout == Layout::split ? kRadix == 13 : kRadix >= 14);
template <int kRadix, Layout kLayout>
inline constexpr bool kSingleFromBlockStart = (kLayout == Layout::interleaved) && kRadix == 14;

// The column groups of a pass, one after another, and within each the blocks; a group's twiddles
// are formed once for all its blocks, in registers up to radix 10 and in memory above, where
// loads of the formed factors replace the duplicating permutes that each block would repeat; a
// single block forms each one where its product takes it. Over several blocks of radix 4 to 9
// the points of the next block are loaded before the butterfly of this one, so that their loads
// run beside its arithmetic (the last block reads its own points again in their place): with
// fewer, the steps that find the next block cost more than the loads gain; with more, those
// points no longer stay in registers beside the butterfly's. kOneBlock: the count is 1, and each
// point is loaded once. The groups cover the first `columns` columns of m.
template <int kRadix, Direction kDirection, class T, Layout kLayout, bool kOneBlock>
VYX_RADIX_INLINE void midStageColumns(Source<T, kLayout> src, Target<T, kLayout> dst,
                                      std::int32_t m, std::int32_t blocks, const T* twiddles,
                                      std::int32_t columns) {
  using C = Complex<T, kLayout>;
  constexpr int kWide = kWidth<C>;
  constexpr bool kLoadAhead = kLoadsAhead<kRadix> && !kOneBlock;
  const std::int32_t count = kOneBlock ? 1 : blocks;
  const std::int64_t rowStep = 2 * std::int64_t{m};
  const std::int64_t blockStep = std::int64_t{kRadix} * m;
  for (std::int64_t k0 = 0; k0 < columns; k0 += kWide) {
    const auto lanes = elementLanes<C>(std::min<std::int64_t>(kWide, m - k0));
    const auto twiddle = [&](int p) VYX_INLINE_STEP {
      return loadTwiddle<kDirection>(C{}, twiddles + p * rowStep, m, k0, lanes);
    };
    // The blocks of the group, each point p > 0 times factor(p); each block's rows found from
    // its start by offsets, that start out of the compiler's sight where `hidden`.
    const auto run = [&](auto factor, auto hidden) VYX_INLINE_STEP {
      C next[std::size_t{kRadix}];
      const auto loadBlock = [&](std::int64_t base) VYX_INLINE_STEP {
        unroll<kRadix>([&](auto p) VYX_INLINE_STEP {
          next[p] = loadPoints(src, base + p * std::int64_t{m}, lanes);
        });
      };
      if constexpr (kLoadAhead) loadBlock(k0);
      for (std::int64_t b = 0; b < count; ++b) {
        const std::int64_t base = b * blockStep + k0;
        const auto start = [&](auto data) VYX_INLINE_STEP {
          if constexpr (hidden)
            return opaqueAt(data, base);
          else
            return data;
        };
        const auto from = start(src);
        const auto to = start(dst);
        const std::int64_t first = hidden ? 0 : base;
        const auto point = [&](auto p) VYX_INLINE_STEP {
          if constexpr (kLoadAhead)
            return next[p];
          else
            return loadPoints(from, first + p * std::int64_t{m}, lanes);
        };
        C x[std::size_t{kRadix}];
        x[0] = point(std::integral_constant<int, 0>{});
        unroll<kRadix - 1>([&](auto p) VYX_INLINE_STEP {
          x[p + 1] = twiddleProduct(point(std::integral_constant<int, p + 1>{}), factor(p));
        });
        if constexpr (kLoadAhead)
          loadBlock(std::min(b + 1, std::int64_t{count} - 1) * blockStep + k0);
        stageButterfly<kRadix, kDirection>(x);
        unroll<kRadix>([&](auto q) VYX_INLINE_STEP {
          storePoints(to, first + q * std::int64_t{m}, lanes, x[q]);
        });
      }
    };
    if (kRadix > 10 && count == 1) {
      run(twiddle, std::bool_constant<kSingleFromBlockStart<kRadix, kLayout>>{});
    } else {
      Factor<C> held[std::size_t{kRadix - 1}];
      unroll<kRadix - 1>([&](auto p) VYX_INLINE_STEP { held[p] = twiddle(p); });
      run([&](int p) VYX_INLINE_STEP { return held[p]; },
          std::bool_constant<kFromBlockStart<kRadix, kLayout>>{});
    }
  }
}

}  // namespace detail

// The pass of a radix with a butterfly of its own: column groups outside, blocks inside. No
// columns or no blocks: nothing is written.
template <int kRadix, Direction kDirection, class T, Layout kLayout>
void midStage(Source<T, kLayout> src, Target<T, kLayout> dst, std::int32_t m, std::int32_t count,
              const T* twiddles) {
  using C = Complex<T, kLayout>;
  if (m < 1 || count < 1) return;
  if (2 * std::int64_t{m} <= kWidth<C> && count > 1) {
    detail::midStageAcrossBlocks<kRadix, kDirection, T, kLayout>(src, dst, m, count, twiddles, m);
    return;
  }
  if constexpr (detail::kLoadsAhead<kRadix> || (detail::kFromBlockStart<kRadix, kLayout> &&
                                                !detail::kSingleFromBlockStart<kRadix, kLayout>)) {
    // A single block, as in the last pass, has no next block to load ahead, nor a block start
    // to hide. It runs as a function of its own, so that its column loop does not shape the
    // registers of the loop over several blocks.
    if (count == 1) {
      const auto oneBlock = [&]() __attribute__((noinline)) {
        detail::midStageColumns<kRadix, kDirection, T, kLayout, true>(src, dst, m, 1, twiddles, m);
      };
      oneBlock();
      return;
    }
  }
  // Over several blocks, last columns that fill half a vector or a quarter run two or four
  // blocks to a vector, where a group of their own left the rest of its lanes idle in every
  // block: the 1536 points of interleaved single precision, whose pass of radix 4 and m = 12
  // runs over 32 blocks, took 615 to 636 ns where they took 642 to 678, in alternating runs.
  // Split single precision keeps its groups: its 360 points ran 4 to 7 per cent slower so.
  // Every butterfly computes as in the column loop. A function of its own, so that it does
  // not shape the registers of the loop below (split double precision's 360 points ran 9 per
  // cent slower inline, though their passes take no such columns).
  const std::int32_t tail = m % kWidth<C>;
  if (!std::is_same_v<C, Split<float>> && count > 1 &&
      (2 * tail == kWidth<C> || 4 * tail == kWidth<C>)) {
    const auto withTail = [&]() __attribute__((noinline)) {
      const std::int32_t columns = m - tail;
      detail::midStageColumns<kRadix, kDirection, T, kLayout, false>(src, dst, m, count, twiddles,
                                                                     columns);
      detail::midStageAcrossBlocks<kRadix, kDirection, T, kLayout>(
          advance(src, columns), advance(dst, columns), tail, count,
          advanceTwiddles<C>(twiddles, columns), m);
    };
    withTail();
    return;
  }
  detail::midStageColumns<kRadix, kDirection, T, kLayout, false>(src, dst, m, count, twiddles, m);
}

// One block of an odd radix of 15 or more, given at run time. The twiddle products round both
// products, but for interleaved double precision forward, which fuses one as everywhere else.
template <Direction kDirection, class T, Layout kLayout>
void oddMidStage(Source<T, kLayout> src, Target<T, kLayout> dst, std::int32_t radix, std::int32_t m,
                 const T* radixTable, const T* twiddles) {
  using C = Complex<T, kLayout>;
  constexpr int kWide = kWidth<C>;
  constexpr bool kFused =
      kLayout == Layout::interleaved && sizeof(T) == 8 && kDirection == Direction::forward;
  C x[kMaxOddRadix];
  for (std::int64_t k0 = 0; k0 < m; k0 += kWide) {
    const auto lanes = elementLanes<C>(std::min<std::int64_t>(kWide, m - k0));
    x[0] = loadPoints(src, k0, lanes);
    for (int p = 1; p < radix; ++p) {
      const auto w =
          loadTwiddle<kDirection>(C{}, twiddles + 2 * (p - 1) * std::int64_t{m}, m, k0, lanes);
      const C point = loadPoints(src, k0 + p * std::int64_t{m}, lanes);
      x[p] = kFused ? twiddleProduct(point, w) : roundedProduct(point, w);
    }
    detail::oddButterfly<kDirection>(x, radix, radixTable);
    for (int q = 0; q < radix; ++q) storePoints(dst, k0 + q * std::int64_t{m}, lanes, x[q]);
  }
}

// One block of the interleaved generic first stage, from the radix table's matrix
// M[n][k] = exp(-2 pi i n k / length): lanes over the outputs k of sub-transform q,
//   P = sum_n Re x_n M[n][k], Q = sum_n Im x_n M[n][k], fused, n in order;
//   forward (P.re - Q.im, P.im + Q.re), inverse with conj M: (P.re + Q.im, Q.re - P.im).
template <Direction kDirection, class T>
void matrixFirstStage(const T* src, std::int32_t stride, T* dst, std::int32_t length,
                      std::int32_t radix, const T* radixTable) {
  constexpr int kWide = kWidth<Pairs<T>>;
  // Roots (2 length scalars), then 2 length 32-bit indices, then the matrix.
  const T* matrix = radixTable + 2 * std::int64_t{length} +
                    2 * std::int64_t{length} * 4 / static_cast<std::int64_t>(sizeof(T));
  const std::int64_t step = std::int64_t{radix} * stride;
  for (std::int64_t q = 0; q < radix; ++q) {
    const T* in = src + 2 * q * stride;
    T* out = dst + 2 * q * length;
    for (std::int64_t k0 = 0; k0 < length; k0 += kWide) {
      const auto lanes = elementLanes<Pairs<T>>(std::min<std::int64_t>(kWide, length - k0));
      Vec<T> p = simd::zero<T>(), qq = simd::zero<T>();
      for (std::int64_t n = 0; n < length; ++n) {
        const Vec<T> row = simd::loadMasked(matrix + 2 * (n * length + k0), lanes);
        p = simd::mulAdd(row, simd::broadcast(in[2 * n * step]), p);
        qq = simd::mulAdd(row, simd::broadcast(in[2 * n * step + 1]), qq);
      }
      const Vec<T> s = simd::swapRealImag(qq);
      const Vec<T> y = kDirection == Direction::forward
                           ? simd::subAddAlternate(p, s)
                           : simd::select(simd::realLanes<T>(), p + s, s - p);
      simd::storeMasked(out + 2 * k0, lanes, y);
    }
  }
}

}  // namespace vyx::radix
