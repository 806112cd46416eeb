// The power-of-two engine: a first pass that reads the input in bit-reversed order and runs the
// first 16 points of every group lane by lane, then radix-4 and radix-8 decimation-in-time
// stages in place, the last one storing the result in natural order.
//
// Between the first and the last pass the data are held in blocks of kLanes points, kLanes real
// parts and then kLanes imaginary parts (interleaved data: in the destination, or in the work
// buffer when the destination is not 64-byte aligned), or in the two arrays of split data. The
// layout, the loop order and the vector width change no bit of the result.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "frame/memory_cursor.h"
#include "transform/fft/fft_plan.h"
#include "transform/fft/stages.h"
#include "transform/radix/butterfly.h"
#include "transform/radix/transpose.h"

namespace vyx::fft {

// ---- Where the data are ----

// The input of the first pass, read kPoints consecutive points at a time.
// Interleaved: pairs (re, im), kLanes / 2 points a vector.
template <class T>
struct InterleavedIn {
  using Vector = Pairs<T>;
  static constexpr int kPoints = kLanes<T> / 2;
  const T* data;
  Vector vector(std::int64_t point) const { return {simd::load(data + 2 * point)}; }
  InterleavedIn from(std::int64_t point) const { return {data + 2 * point}; }
};

// Split: kLanes real parts and kLanes imaginary parts.
template <class T>
struct SplitIn {
  using Vector = Split<T>;
  static constexpr int kPoints = kLanes<T>;
  const T* re;
  const T* im;
  Vector vector(std::int64_t point) const {
    return {simd::load(re + point), simd::load(im + point)};
  }
  SplitIn from(std::int64_t point) const { return {re + point, im + point}; }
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
  // Where the real (part 0) or imaginary parts of the vector at point are.
  T* at(std::int64_t point, int part) const { return data + 2 * point + part * kLanes<T>; }
  BlockSplit from(std::int64_t point) const { return {data + 2 * point}; }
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
  T* at(std::int64_t point, int part) const { return (part == 0 ? re : im) + point; }
  SplitArrays from(std::int64_t point) const { return {re + point, im + point}; }
};

// Interleaved output of the last pass.
template <class T>
struct InterleavedOut {
  T* data;
  void store(std::int64_t point, Split<T> v) const {
    simd::store(data + 2 * point, interleave<0>(v.re, v.im));
    simd::store(data + 2 * point + kLanes<T>, interleave<1>(v.re, v.im));
  }
  InterleavedOut from(std::int64_t point) const { return {data + 2 * point}; }
};

// Where the first pass reads: another array than it writes (apart), or the array that it
// writes, its blocks where the steps in place read them (gathered) or in natural order, which
// the pass exchanges into that order as it goes (exchanged).
enum class FirstRead { apart, gathered, exchanged };

// The input of a first pass in place, in the array that it writes: interleaved pairs in the
// array of the blocks, or split arrays. Its vector at point a copied to point b of `to`.
template <class T>
VYX_RADIX_INLINE void copyInput(const BlockSplit<T>& from, std::int64_t a, const BlockSplit<T>& to,
                                std::int64_t b) {
  simd::store(to.data + 2 * b, simd::load(from.data + 2 * a));
}
template <class T>
VYX_RADIX_INLINE void copyInput(const SplitArrays<T>& from, std::int64_t a,
                                const SplitArrays<T>& to, std::int64_t b) {
  simd::store(to.re + b, simd::load(from.re + a));
  simd::store(to.im + b, simd::load(from.im + a));
}
// Its vectors at the points a and b exchanged.
template <class T>
VYX_RADIX_INLINE void exchangeInput(const BlockSplit<T>& data, std::int64_t a, std::int64_t b) {
  const auto x = simd::load(data.data + 2 * a), y = simd::load(data.data + 2 * b);
  simd::store(data.data + 2 * a, y);
  simd::store(data.data + 2 * b, x);
}
template <class T>
VYX_RADIX_INLINE void exchangeInput(const SplitArrays<T>& data, std::int64_t a, std::int64_t b) {
  for (T* p : {data.re, data.im}) {
    const auto x = simd::load(p + a), y = simd::load(p + b);
    simd::store(p + a, y);
    simd::store(p + b, x);
  }
}
// An array of `points` points at p, laid as data; and the same array as the first pass's input.
template <class T>
BlockSplit<T> arrayLike(const BlockSplit<T>&, T* p, std::int64_t) {
  return {p};
}
template <class T>
SplitArrays<T> arrayLike(const SplitArrays<T>&, T* p, std::int64_t points) {
  return {p, p + points};
}
template <class T>
InterleavedIn<T> inputOf(const BlockSplit<T>& data) {
  return {data.data};
}
template <class T>
SplitIn<T> inputOf(const SplitArrays<T>& data) {
  return {data.re, data.im};
}

// ---- The first pass ----
//
// Group g of F points (F = kLanes) is the F-point transform of the inputs x[rev(g) + m N / F],
// m = 0 to F - 1, rev reversing the n - log2 F bits of g. One step takes kLanes / 2 groups, one
// per pair of lanes: vector m holds the consecutive points b + m N / F, so the groups of a step
// have consecutive residues b, b + 1, ...; a transposition then turns the F vectors of pairs into
// one block per group.

// The kernels of the first pass, which run between(Constant<k>, x) for k = 0 to kBetweenSteps - 1
// among their steps, x their points, for k < 4 before they read the inputs of residue
// residue<kByResidue>(k) modulo 4. Their constant roots are made once for the pass by
// roots<kDirection, C>(head), in the form that the products take for vectors of the shape C, and
// run reads them through a pointer. kSameLoads: whether split data load a step in place and out of
// place from the same expressions (below). With kByResidue, run<kDirection, kByResidue> runs
// between(4 + k) once the outputs x[r + 4 q], q = 0 to 3, of residue r = outputResidue(k) are
// written.
struct FirstDft {  // the plain F-point transform
  struct Roots {};
  static constexpr bool kSameLoads = false;
  template <bool kByResidue>
  static constexpr int residue(int k) {
    return kByResidue ? kDft16InputResidue[k] : k;
  }
  static constexpr int outputResidue(int k) { return kDft16OutputResidue[k]; }
  template <Direction, class C>
  static Roots roots(const typename C::Element*) {
    return {};
  }
  template <Direction kDirection, bool kByResidue, class C, class Between>
  VYX_RADIX_INLINE static void run(C* x, const Roots*, Between between) {
    static_assert(kFirstPoints == 16);
    dft16<kDirection, kByResidue>(x, between);
  }
};
struct FirstFourByFour {  // 4 x 4 with the stored roots of 16 points
  static constexpr bool kSameLoads = true;
  // root[j - 1][k]: the stored root exp(-2 pi i j k / 16), from the head of the twiddle table, as
  // rotate<kDirection> takes it for vectors of the shape C.
  template <Direction kDirection, class C>
  struct Roots {
    decltype(broadcastTwiddle<kDirection>(C{}, typename C::Element{},
                                          typename C::Element{})) root[3][4];
  };
  template <bool>
  static constexpr int residue(int k) {
    return static_cast<int>(reverseBits(k, 2));
  }
  static constexpr int outputResidue(int k) { return k; }
  template <Direction kDirection, class C>
  static Roots<kDirection, C> roots(const typename C::Element* head) {
    Roots<kDirection, C> r;
    for (int j = 1; j <= 3; ++j)
      for (int k = 0; k < 4; ++k)
        r.root[j - 1][k] =
            broadcastTwiddle<kDirection>(C{}, head[8 * (j - 1) + k], head[8 * (j - 1) + 4 + k]);
    return r;
  }
  // Its outputs come residue by residue whether asked or not.
  template <Direction kDirection, bool, class C, class Between>
  VYX_RADIX_INLINE static void run(C* x, const Roots<kDirection, C>* roots, Between between) {
    using T = typename C::Element;
    const auto h = simd::broadcast(kHalfSqrt2<T>);
    C y[16];
    // Sub-block q holds the 4-point transform of the inputs of residue rev2(q) modulo 4.
    unroll<4>([&](auto q) VYX_INLINE_STEP {
      constexpr int c = static_cast<int>(reverseBits(q, 2));
      between(q, x);
      C z[4] = {x[c], x[c + 8], x[c + 4], x[c + 12]};
      butterfly<4, kDirection>(z, h);
      unroll<4>([&](auto k) VYX_INLINE_STEP { y[4 * q + k] = z[k]; });
    });
    unroll<4>([&](auto k) VYX_INLINE_STEP {
      C z[4] = {y[k], y[4 + k], y[8 + k], y[12 + k]};
      unroll<3>([&](auto i) VYX_INLINE_STEP {
        constexpr int q = i + 1, j = static_cast<int>(reverseBits(q, 2));
        z[q] = rotate<kDirection>(z[q], roots->root[j - 1][k]);
      });
      butterfly<4, kDirection>(z, h);
      unroll<4>([&](auto q) VYX_INLINE_STEP { x[k + 4 * q] = z[q]; });
      between(std::integral_constant<int, 4 + k>{}, x);
    });
  }
};

// In place, the vectors of a step are brought together: the array is viewed as V parts of
// blocks of V points (V the points of a vector), and block i of each part is exchanged with
// block rev(i). Step t then reads blocks F/V t to F/V (t + 1) - 1 of every part and writes its
// groups to the same F points of every part. A caller may lay its data so (the gathered
// order), or the first pass reads each group of steps so from a copy (ExchangedSteps below).

// The bits of the block index within a part, for 2^order points in vectors of kPoints.
template <int kPoints>
constexpr int gatherBits(int order) {
  return order - 2 * std::countr_zero(unsigned{kPoints});
}

// From 2^12 blocks a part on, block i = (a, m, b), of 6, bits - 12 and 6 bits, goes with
// block (rev(b), rev(m), rev(a)): part by part, the blocks of a tile of fixed m are read and
// written in 64 pages on either side, where in the order of i nearly every block opened a page
// of its own (the inverse real transforms of 2^19 to 2^22 points ran up to 1.3 times faster
// so). visit(i, rev(i), m < rev(m)) runs for every i (bits >= 12), the tiles of m > rev(m) left
// out where kMirroredOnce: their exchanges are those of the tile rev(m).
inline constexpr int kGatherPageBits = 6;

template <bool kMirroredOnce, class Visit>
VYX_RADIX_INLINE void overBlockTiles(int bits, Visit visit) {
  constexpr int kPageBits = kGatherPageBits;
  constexpr std::int64_t kPage = std::int64_t{1} << kPageBits;
  const int middleBits = bits - 2 * kPageBits;
  for (std::int64_t m = 0; m < std::int64_t{1} << middleBits; ++m) {
    const std::int64_t mirror = reverseBits(m, middleBits);
    if (kMirroredOnce && m > mirror) continue;
    for (std::int64_t a = 0; a < kPage; ++a) {
      const std::int64_t high = a << (bits - kPageBits) | m << kPageBits;
      const std::int64_t low = reverseBits(a, kPageBits) | mirror << kPageBits;
      for (std::int64_t b = 0; b < kPage; ++b)
        visit(high | b, reverseBits(b, kPageBits) << (bits - kPageBits) | low, m < mirror);
    }
  }
}

template <int kPoints, class Exchange>
VYX_RADIX_INLINE void gatherInPlace(int order, Exchange exchange) {
  const std::int64_t n = std::int64_t{1} << order;
  const int bits = gatherBits<kPoints>(order);
  const std::int64_t blocks = std::int64_t{1} << bits;
  if (bits < 2 * kGatherPageBits) {
    for (std::int64_t i = 1; i + 1 < blocks; ++i) {
      const std::int64_t j = reverseBits(i, bits);
      if (i < j)
        for (int part = 0; part < kPoints; ++part)
          exchange(part * (n / kPoints) + i * kPoints, part * (n / kPoints) + j * kPoints);
    }
    return;
  }
  for (int part = 0; part < kPoints; ++part) {
    const std::int64_t origin = part * (n / kPoints);
    overBlockTiles<true>(bits, [&](std::int64_t i, std::int64_t j, bool crossTile) VYX_INLINE_STEP {
      if (crossTile || i < j) exchange(origin + i * kPoints, origin + j * kPoints);
    });
  }
}

// For writers of gathered data: runs place(from, to) over the blocks of kPoints points in the
// first half of the 2^order points (bits >= 12), in the gather's tiles, from the point where a
// block starts to the point where the gather puts it. The block that mirrors it, at n - from -
// kPoints, goes to n - to - kPoints.
template <int kPoints, class Place>
VYX_RADIX_INLINE void overGatheredHalf(int order, Place place) {
  const std::int64_t partPoints = std::int64_t{1} << order >> std::countr_zero(unsigned{kPoints});
  for (int part = 0; part < kPoints / 2; ++part) {
    const std::int64_t origin = part * partPoints;
    overBlockTiles<false>(gatherBits<kPoints>(order),
                          [&](std::int64_t i, std::int64_t j, bool) VYX_INLINE_STEP {
                            place(origin + i * kPoints, origin + j * kPoints);
                          });
  }
}

// In place from natural order, the first pass reads each step's blocks where the exchanges
// would put them from a copy in a buffer of its own: the blocks come once from memory, where
// the exchanges of the whole array ran as a pass of their own. (Exchanged in the array just
// before their steps, the blocks of a group below lay 2^4 in one set of the first-level cache,
// at the parts' power-of-two distance, and the steps found few of them still there.) Step t
// reads the blocks (a, rev(t), *) of every part: an index of a part read as the fields (a, m,
// b), of kSpanBits = log2(F/V), bits - 2 kSpanBits and kSpanBits bits, and rev(t) the step's
// bits reversed. Its groups go where the blocks (t, *) stand. With t = (h, w), h of kSpanBits
// bits, the steps of one w and of rev(w), every h, read and write the blocks of m = w and m =
// rev(w), and no other; so they run as a group of steps, after the copy of those blocks. With
// stepBits < kSpanBits, a step's blocks fall in no such group, and the array is exchanged whole
// first.
template <int kPoints>
inline constexpr int kSpanBits = std::countr_zero(unsigned{kFirstPoints / kPoints});

// The order of the steps in place from natural order, group by group (above), for 2^order
// points in vectors of kPoints (stepBits >= kSpanBits). next(copy) gives the next step, t, and
// the step of the buffer whose blocks it reads, a step of the array of kBufferPoints points
// whose blocks stand where the steps in place read them; where the step opens a group, it
// first copies the group's blocks there: copy(from, to) for the points where a block starts in
// the data and in the buffer. The buffer holds the steps (which, h) of t = (h, w[which]).
//
// From 2^12 values of w on, the groups run in the tiles of overBlockTiles (w = (x, m, z), of 6,
// midBits - 12 and 6 bits, with rev(w) = (rev(z), rev(m), rev(x)); the tiles of m > rev(m) left
// out, their groups those of the tile rev(m)), so that their blocks come from some hundred
// pages at a time, as the whole exchange's did.
template <int kPoints>
struct ExchangedSteps {
  static constexpr int kSpan = kSpanBits<kPoints>;
  static constexpr int kPageBits = kGatherPageBits;
  static constexpr std::int64_t kBufferPoints = std::int64_t{kFirstPoints} * kPoints << (kSpan + 1);
  struct Step {
    std::int64_t t, buffered;
  };
  int order;
  int midBits = gatherBits<kPoints>(order) - 2 * kSpan;  // of w
  std::int64_t index = 0;  // in the order of the groups, of the next one to consider
  std::int64_t w[2] = {};  // of the present group
  int taken = 0, count = 0;

  template <class Copy>
  VYX_RADIX_INLINE Step next(Copy copy) {
    if (taken == count) {
      openGroup();
      copyGroup(copy);
      taken = 0;
      count = (w[0] == w[1] ? 1 : 2) << kSpan;
    }
    const Step step{std::int64_t{taken & ((1 << kSpan) - 1)} << midBits | w[taken >> kSpan], taken};
    ++taken;
    return step;
  }

 private:
  // The group at the next index that opens one (a group opens at the first of w and rev(w)).
  void openGroup() {
    const std::int64_t page = (std::int64_t{1} << kPageBits) - 1;
    for (;; ++index) {
      std::int64_t value = index;
      bool first = false;  // whether the tile's mirror comes later
      if (midBits >= 2 * kPageBits) {
        const int middleBits = midBits - 2 * kPageBits;
        const std::int64_t m = index >> (2 * kPageBits), mirror = reverseBits(m, middleBits);
        if (m > mirror) {
          index = ((m + 1) << (2 * kPageBits)) - 1;
          continue;
        }
        value = ((index >> kPageBits) & page) << (midBits - kPageBits) | m << kPageBits |
                (index & page);
        first = m < mirror;
      }
      const std::int64_t mirror = reverseBits(value, midBits);
      if (first || value <= mirror) {
        w[0] = value;
        w[1] = mirror;
        ++index;
        return;
      }
    }
  }
  // Block (h, w[which], o) of a part, where step (h, w[which]) reads, is block (rev(o),
  // w[1 - which], rev(h)) of the data; in the buffer, block ((which, h), o) of the part.
  template <class Copy>
  VYX_RADIX_INLINE void copyGroup(Copy copy) const {
    const int stepBits = midBits + kSpan;
    const std::int64_t partPoints = std::int64_t{1} << order >> std::countr_zero(unsigned{kPoints});
    constexpr std::int64_t kBufferPart = kBufferPoints / kPoints;
    for (int part = 0; part < kPoints; ++part) {
      for (int which = 0; which < (w[0] == w[1] ? 1 : 2); ++which) {
        const std::int64_t from =
            simd::opaque(part * partPoints + (w[1 - which] << kSpan) * kPoints);
        const std::int64_t to = part * kBufferPart + (std::int64_t{which} << (2 * kSpan)) * kPoints;
        unroll<1 << kSpan>([&](auto h) VYX_INLINE_STEP {
          unroll<1 << kSpan>([&](auto o) VYX_INLINE_STEP {
            copy(from + ((reverseBits(o, kSpan) << stepBits) + reverseBits(h, kSpan)) * kPoints,
                 to + ((std::int64_t{h} << kSpan) + o) * kPoints);
          });
        });
      }
    }
  }
};

// Out of place, the sixteen loads of a step lie n / F points apart, a multiple of 4 KiB from 2^13
// single precision points on: one set of the first-level cache takes all of them, and those of the
// next steps too. Staged, the steps run in tiles of 2^kBits, whose loads in every leg are kRuns
// runs of kRun consecutive vectors: the tile first copies its runs into a buffer, leg by leg, and
// its steps read them there. A step t = (a, m, c), of kRunBits, stepBits - kBits and kRunsBits
// bits, reads vector rev(t) = (rev(c), rev(m), rev(a)) of each leg: the steps of one m read the
// runs (rev(c), rev(m), *). In the buffer, leg l's runs follow one another, and step (a, c) is its
// step (a, rev(c)) of 2^kBits, whose legs are 2^kBits vectors apart. The steps of a tile run in the
// order of t within it, c fastest, so that its stores go to runs of kRuns blocks. Interleaved
// single precision out of place, 2^16 points took 41 us where it took 43 to 44, 2^17 86 to 88 where
// 93, 2^18 191 to 194 where 203 to 205, 2^19 392 to 406 where 458 to 460, 2^20 1.03 to 1.07 ms
// where, in the page tiles of StepTiles, it took 1.13 to 1.15 (interleaved runs on one core,
// against the first pass unstaged). 2^21 points took 1.15 times as long staged as in the page
// tiles, and stay there. The same steps in that order without the buffer ran 4 to 7 per cent slower
// than unstaged. Runs of 8 vectors (two a leg) or of 2 (eight a leg), and tiles of 32 steps, were
// no faster than these tiles; runs of 16 (one a leg) took 1.2 to 1.4 times as long as unstaged.
// 2^14 and 2^15 points ran as fast or up to 3 per cent slower staged, and stay unstaged. Their
// steps in an order whose neighbours read other sets (t and t + 1 share one there) ran 2 to 3 per
// cent faster over an input left untouched between calls, but 2 to 4 slower over one written just
// before the call, and keep the natural order.
// Prefetching the next tile's runs, a leg a step, gained nothing. Over an input written just
// before the call, as a caller's window or copy leaves it, 2^16 points took 1.10 to 1.12 times as
// long staged as unstaged (47.9 to 49.0 us where 43.1 to 43.9), though the same input left
// untouched between calls ran 5 to 8 per cent faster staged; 2^16 runs unstaged for that, and
// 2^14 and 2^15 took 1.10 to 1.17 times as long staged. From 2^17 the tiles pay over both.
//
// The steps hold their input themselves, set after they are made of their order as the exchanged
// steps are, so that the first pass's lambdas name nothing that its other instantiations lack:
// GCC captures a variable named in a branch that an instantiation discards, and where the steps
// read the input through the lambda's capture, the split transforms' pair of pointers went to
// the stack and came back as one 16-byte load of two 8-byte stores, which waits until they reach
// the cache (split single precision 2^8 points took 62 to 64 ns where it took 49 to 52, split
// double 2^7 54 to 56 where 41 to 42, though neither ever runs staged).
template <class T>
struct StagedSteps {
  using In = InterleavedIn<T>;
  static constexpr int kPoints = In::kPoints;
  static constexpr int kRunBits = 2, kRunsBits = 2, kBits = kRunBits + kRunsBits;
  static constexpr int kRun = 1 << kRunBits, kRuns = 1 << kRunsBits;
  static constexpr std::int64_t kBufferPoints = std::int64_t{kFirstPoints} * kPoints << kBits;
  using Step = typename ExchangedSteps<kPoints>::Step;
  int order;
  In in{};  // set after the steps are made of their order, as the exchanged steps are
  std::int64_t legPoints = (std::int64_t{1} << order) / kFirstPoints;
  int stepBits = order - kFirstPassBits<T> - std::countr_zero(unsigned{kPoints});

  // Step i of the pass as (t, its step in the buffer); a tile's first copies the tile's runs
  // into the buffer, of kBufferPoints points.
  VYX_RADIX_INLINE Step next(std::int64_t i, const BlockSplit<T>& buffer) const {
    const int midBits = stepBits - kBits;
    const std::int64_t k = i & ((1 << kBits) - 1), m = i >> kBits;
    if (k == 0) {
      const std::int64_t middle = reverseBits(m, midBits) << kRunBits;
      for (int leg = 0; leg < kFirstPoints; ++leg) {
        const std::int64_t origin = simd::opaque(leg * legPoints);
        unroll<kRuns>([&](auto c) VYX_INLINE_STEP {
          constexpr std::int64_t kHigh = reverseBits(c, kRunsBits);
          const std::int64_t run = kHigh << (stepBits - kRunsBits) | middle;
          unroll<kRun>([&](auto j) VYX_INLINE_STEP {
            const std::int64_t to = kPoints * ((std::int64_t{leg} << kBits) + c * kRun + j);
            simd::store(buffer.data + 2 * to, in.vector(origin + kPoints * (run + j)).v);
          });
        });
      }
    }
    const std::int64_t a = k >> kRunsBits, c = k & (kRuns - 1);
    return {a << (stepBits - kRunBits) | m << kRunsBits | c,
            a << kRunsBits | reverseBits(c, kRunsBits)};
  }
};

// Whether the first pass runs staged (StagedSteps): interleaved single precision out of place,
// from kStagedFrom to kStagedTo.
inline constexpr int kStagedFrom = 17, kStagedTo = 20;
template <class T, class In>
inline constexpr bool kStages = sizeof(T) == 4 && std::same_as<In, InterleavedIn<T>>;
inline bool stagesFirstPass(int order, FirstRead read) {
  return read == FirstRead::apart && order >= kStagedFrom && order <= kStagedTo;
}

// The transposition of a square of kLanes rows in place, round by round: after the last round,
// v[c] holds lane c of rows 0 to kLanes - 1. In-lane unpacks bring the row bits k0 (and k1 in
// single precision) into the lanes, and two rounds of block shuffles transpose the 4 x 4
// squares of 128-bit blocks that are left. Half of the operations (a third in double
// precision) stay in their 128-bit blocks, which issue on twice the ports of the two-source
// permutes that the rounds took otherwise, and none needs an index table.
template <class T>
inline constexpr int kTransposeRounds = sizeof(T) == 4 ? 4 : 3;
// After the unpacks, v[kLowRows r + low] holds the lanes whose lowest bits are `low` (two bits in
// single precision, one in double) gathered from rows 2 r and 2 r + 1 (single: from four rows),
// the row bits that the unpacks took in as the lanes' lowest; r runs over the remaining row bits.
// The rounds from kBlockRound on move whole 128-bit blocks.
template <class T>
inline constexpr int kLowRows = sizeof(T) == 4 ? 4 : 2;
template <class T>
inline constexpr int kBlockRound = kTransposeRounds<T> - 2;

// In-lane round kRound (< kBlockRound) of the kLowRows rows v[0], v[1], ... that share their
// higher row bits.
template <class T, int kRound>
VYX_RADIX_INLINE void transposeLaneRound(Vec<T>* v) {
  if constexpr (kRound == 0) {
    // Single: v[2 q + c1], q = k1 + 2 k2 + 4 k3, lanes (k0, c0, c2, c3). Double: v[2 r + c0],
    // r = k1 + 2 k2, lanes (k0, c1, c2).
    unroll<kLowRows<T> / 2>([&](auto q) VYX_INLINE_STEP {
      const Vec<T> x = v[2 * q], y = v[2 * q + 1];
      v[2 * q] = simd::unpackLow(x, y);
      v[2 * q + 1] = simd::unpackHigh(x, y);
    });
  } else {
    // Single: v[4 r + c0 + 2 c1], r = k2 + 2 k3, lanes (k0, k1, c2, c3).
    Vec<T> b[4];
    unroll<2>([&](auto c1) VYX_INLINE_STEP {
      const auto x = simd::bitCast<double>(v[c1]);
      const auto y = simd::bitCast<double>(v[2 + c1]);
      b[2 * c1] = simd::bitCast<T>(simd::unpackLow(x, y));
      b[2 * c1 + 1] = simd::bitCast<T>(simd::unpackHigh(x, y));
    });
    unroll<4>([&](auto low) VYX_INLINE_STEP { v[low] = b[low]; });
  }
}

// Block round kRound (>= kBlockRound) of the four rows v[0], v[kStride], v[2 kStride] and
// v[3 kStride], the rows j kLowRows + low of one low: block j of row j' kLowRows + low becomes
// block j' of row low + kLowRows j, by halves, then by quarters. These rounds move no lane within
// its block, and the in-lane rounds no block, so the two kinds run in either order.
template <class T, int kRound, int kStride>
VYX_RADIX_INLINE void transposeBlockRound(Vec<T>* v) {
  const Vec<T> b0 = v[0], b1 = v[kStride], b2 = v[2 * kStride], b3 = v[3 * kStride];
  if constexpr (kRound == kBlockRound<T>) {
    v[0] = simd::shuffleBlocks<0x44>(b0, b1);
    v[2 * kStride] = simd::shuffleBlocks<0xEE>(b0, b1);
    v[kStride] = simd::shuffleBlocks<0x44>(b2, b3);
    v[3 * kStride] = simd::shuffleBlocks<0xEE>(b2, b3);
  } else {
    v[0] = simd::shuffleBlocks<0x88>(b0, b1);
    v[kStride] = simd::shuffleBlocks<0xDD>(b0, b1);
    v[2 * kStride] = simd::shuffleBlocks<0x88>(b2, b3);
    v[3 * kStride] = simd::shuffleBlocks<0xDD>(b2, b3);
  }
}

template <class T, int kRound>
VYX_RADIX_INLINE void transposeRound(Vec<T>* v) {
  constexpr int kLow = kLowRows<T>;
  if constexpr (kRound < kBlockRound<T>)
    unroll<kLanes<T> / kLow>([&](auto r)
                                 VYX_INLINE_STEP { transposeLaneRound<T, kRound>(v + kLow * r); });
  else
    unroll<kLow>([&](auto low) VYX_INLINE_STEP { transposeBlockRound<T, kRound, kLow>(v + low); });
}

// The order of the steps out of place. Step t reads vector rev(t) of each of its F legs and
// writes groups rev(l) steps + t. In natural order every read lands on a page of its own, and
// each page is a walk of the page tables (two levels deep on a virtual machine): the reads of
// large transforms waited on those walks. So the steps run in tiles of the 64 vectors of a
// page: step i = 64 u + j is t = rev6(j) steps / 64 + u, which reads vector 64 rev(u) + j of
// every leg. The writes leap instead, but a tile's groups share their pages with the next
// tiles', and a write does not hold up the work behind it. In single precision, inputs to
// 4 MiB keep the natural order: tiled, 2^14 to 2^17 points took up to 1.2 times as long, and
// 2^18 and 2^19 interleaved points 1.07 to 1.1 times (split 2^19 1.1 to 1.2), their leaping
// writes a quarter of the whole (as a bound, the same writes into a few pages); from 8 MiB the
// tiles pay (2^20 points untiled took up to 1.5 times as long). In double precision the tiles pay
// from 128 KiB on: the transforms of 2^13 to 2^16 interleaved points ran 6 to 15 per cent faster
// so, the real ones of 2^16 and 2^17 points 10 to 17. (Interleaved single precision out of
// place runs staged from 2^17 to 2^20 points instead: StagedSteps.)
struct StepTiles {
  static constexpr int kPageBits = 6;
  template <class T>
  static constexpr std::int64_t kFromBytes = std::int64_t{1} << (sizeof(T) == 4 ? 22 : 16);
  int stepBits;
  int tileBits = std::min(stepBits, kPageBits);
  std::int64_t step(std::int64_t i) const {
    const std::int64_t j = i & ((std::int64_t{1} << tileBits) - 1);
    return reverseBits(j, tileBits) << (stepBits - tileBits) | i >> tileBits;
  }
};

// The loads of the first pass: the vectors x[m] of step t, m < F, all of them, or those of
// residue r modulo 4, which the kernel reads after between(k) for r = residue(k). Opaque
// strides: the addresses are stepped rather than sixteen of them held in registers.
template <class T, class Kernel, class In>
struct FirstPassLoads {
  using Vector = typename In::Vector;
  static constexpr int kPoints = In::kPoints;        // V, of a vector: the groups of a step
  static constexpr int kGroup = kFirstPoints;        // F, the points of a group
  static constexpr int kVectors = kGroup / kPoints;  // of each part read in place
  // Split data are loaded as the kernel reads them, beside the square carried from the step
  // before: loaded at once, some went straight to the stack, and the steps ran slower.
  // Interleaved data, which carry no second part, load at once, which is faster for them: loaded
  // as read, four lines of one set at a time out of place, single precision 2^12 to 2^15 points
  // took 3 to 11 per cent longer, and the staged orders no less.
  static constexpr bool kLoadAsRead = !std::same_as<Vector, Pairs<T>>;
  In in;
  std::int64_t n;
  int stepBits;
  bool inPlace;

  VYX_RADIX_INLINE void all(std::int64_t t, Vector* x) const {
    if (inPlace) {
      // Vector q F/V + o of the step is block F/V t + rev(o) of part q.
      const std::int64_t stride = simd::opaque(n / kPoints);
      auto part = in.from(kGroup * t);
      unroll<kPoints>([&](auto q) VYX_INLINE_STEP {
        unroll<kVectors>([&](auto o) VYX_INLINE_STEP {
          constexpr int kBlock =
              static_cast<int>(reverseBits(o, std::countr_zero(unsigned{kVectors})));
          x[kVectors * q + o] = part.vector(kPoints * kBlock);
        });
        part = part.from(stride);
      });
    } else {
      const std::int64_t stride = simd::opaque(n / kGroup);
      auto leg = in.from(kPoints * reverseBits(t, stepBits));
      unroll<kGroup>([&](auto m) VYX_INLINE_STEP {
        x[m] = leg.vector(0);
        leg = leg.from(stride);
      });
    }
  }

  // Loaded where the kernel reads them, they wait in no register. Vector m = kVectors q + o of
  // step t stands at point b + q n / V + offset(o): in place, block F/V t + rev(o) of part q (b =
  // F t, offset V rev(o)); out of place, vector rev(t) of leg m, the legs n / F points apart (b
  // = V rev(t), offset o n / F). So both ways can take the same loads, as the 4 x 4 kernel's do:
  // with a branch for each, its vectors of the four quarters met at four joins, through the
  // stack. The plain kernel keeps a branch for each way, which is faster for it in both
  // precisions than the same loads.
  template <int kResidue>
  VYX_RADIX_INLINE void residue(std::int64_t t, Vector* x,
                                std::integral_constant<int, kResidue> r) const {
    if constexpr (!Kernel::kSameLoads) {
      if (inPlace) {
        const std::int64_t stride = simd::opaque(n / kPoints);
        const auto base = in.from(kGroup * t);
        unroll<kGroup / 4>([&](auto i) VYX_INLINE_STEP {
          const int m = r + 4 * i, q = m / kVectors, o = m % kVectors;
          const int block = static_cast<int>(reverseBits(o, std::countr_zero(unsigned{kVectors})));
          x[m] = base.from(q * stride).vector(kPoints * block);
        });
      } else {
        const std::int64_t stride = simd::opaque(n / kGroup);
        const auto leg = in.from(kPoints * reverseBits(t, stepBits) + r * stride);
        unroll<kGroup / 4>(
            [&](auto i) VYX_INLINE_STEP { x[r + 4 * i] = leg.from(4 * i * stride).vector(0); });
      }
    } else {
      constexpr int kBlockBits = std::countr_zero(unsigned{kVectors}), kFirstPart = r / kVectors;
      const std::int64_t stride = simd::opaque(n / kPoints);
      const std::int64_t offset = r % kVectors == 0 ? 0
                                  : inPlace ? kPoints * reverseBits(r % kVectors, kBlockBits)
                                            : r % kVectors * (n / kGroup);
      auto part = in.from((inPlace ? kGroup * t : kPoints * reverseBits(t, stepBits)) +
                          kFirstPart * stride);
      // Vectors r + 4 i, of the parts kFirstPart + 4 i / kVectors.
      unroll<kGroup / 4>([&](auto i) VYX_INLINE_STEP {
        if constexpr (i > 0) part = part.from(4 / kVectors * stride);
        x[r + 4 * i] = part.vector(offset);
      });
    }
  }

  // The loads of step t before the kernel runs, and at its between(k).
  VYX_RADIX_INLINE void before(std::int64_t t, Vector* x) const {
    if constexpr (!kLoadAsRead) all(t, x);
  }
  template <bool kByResidue, class K>
  VYX_RADIX_INLINE void between(std::int64_t t, Vector* x, K k) const {
    if constexpr (kLoadAsRead && k < 4)
      residue(t, x, std::integral_constant<int, Kernel::template residue<kByResidue>(k)>{});
  }
};

// The transposition of the first pass, from the rows of a transformed step to the blocks of its
// groups. Lane l (a pair of lanes for pairs) of step t holds group rev(l) steps + t: transposed,
// each group's real and imaginary parts become the vectors of its blocks. Pairs: square q holds
// the rows x[kLanes q + m], and its column 2 l + p is part p of lane l's group; split: square q +
// p kSquares holds part p of those rows, and its column l is that part of lane l's group.
//
// The squares from kFrom on, kCarried of them, are transposed while the next step runs; the
// others as soon as their own step is done. Split data in double precision carry all four
// squares, and each is transposed whole at one between(k), k in kWholeSquareAt: its rows are
// read back from the stack where the step before left them and its columns go straight to
// their groups, so that no round's result waits in a register across the butterflies, and the
// permutes of the real squares too issue beside the next step's additions. Carrying the
// imaginary squares alone, or three of the four, with their rounds spread over the step,
// spilled more values and made the steps slower; so did carrying fewer squares in single
// precision, before its early block rounds below.
//
// Split data in single precision carry both parts: the kernel gives its outputs residue by
// residue modulo 4, and the block rounds run on the four rows x[r + 4 q] of each residue r as
// soon as they are done, beside the kernel's next butterflies; the next step's between(k), k
// < 4, runs the in-lane rounds and the stores of a quarter of the rows, which leaves the
// registers to the kernel's middle, where its sixteen points fill them all. Carried whole, with
// its rounds spread over the step, the imaginary square spilled some hundred vectors a step.
template <class T, class Kernel, class Vector, class Work, bool kStreamed = false>
struct FirstPassTransposer {
  static constexpr bool kPairs = std::same_as<Vector, Pairs<T>>;
  static constexpr int kPoints = kPairs ? kLanes<T> / 2 : kLanes<T>;
  static constexpr int kGroup = kFirstPoints;
  static constexpr int kSquares = kGroup / kLanes<T>;  // of the transposition, of each part
  static constexpr int kHeld = kPairs ? kSquares : 2 * kSquares;
  static constexpr int kPointBits = std::countr_zero(unsigned{kPoints});
  static constexpr bool kEarlyBlocks = !kPairs && sizeof(T) == 4;
  static constexpr int kCarried = kEarlyBlocks ? 0 : kHeld;
  static constexpr int kFrom = kEarlyBlocks ? 0 : kHeld - kCarried;
  static constexpr int kRounds = kTransposeRounds<T>;
  // The rows of step held.t that x holds from x[F] on, with early block rounds: row m of part p
  // in part p of x[F + m].
  static constexpr int kEarlyRows = kEarlyBlocks ? kLanes<T> : 0;

  // The carried squares of step t.
  struct Held {
    Vec<T> rows[std::size_t{kCarried > 0 ? kCarried : 1}][std::size_t{kLanes<T>}];
    std::int64_t t;
  };

  Work work;
  std::int64_t steps;

  // The rows of square h of a transformed step.
  template <class H>
  VYX_RADIX_INLINE static void square(const Vector* x, H h, Vec<T>* rows) {
    unroll<kLanes<T>>([&](auto m) VYX_INLINE_STEP {
      const Vector& v = x[kLanes<T> * (h % kSquares) + m];
      if constexpr (kPairs)
        rows[m] = v.v;
      else
        rows[m] = h < kSquares ? v.re : v.im;
    });
  }
  // Column c of square h of step t transposed, to the block of its group: for pairs part c % 2
  // of lane c / 2's group, for split data part h / kSquares of lane c's.
  template <class H, class C>
  VYX_RADIX_INLINE void storeColumn(Vec<T> column, H h, std::int64_t t, C c) const {
    constexpr int kLane = kPairs ? c / 2 : c, kPart = kPairs ? c % 2 : h / kSquares;
    const std::int64_t group = reverseBits(kLane, kPointBits) * steps + t;
    T* const at = work.at(kGroup * group + kLanes<T> * (h % kSquares), kPart);
    if constexpr (kStreamed)
      simd::storeStreaming(at, column);
    else
      simd::store(at, column);
  }
  template <class H>
  VYX_RADIX_INLINE void store(const Vec<T>* columns, H h, std::int64_t t) const {
    unroll<kLanes<T>>([&](auto c) VYX_INLINE_STEP { storeColumn(columns[c], h, t, c); });
  }
  // The squares below kFrom of step t, at once.
  VYX_RADIX_INLINE void atOnce(const Vector* x, std::int64_t t) const {
    unroll<kFrom>([&](auto h) VYX_INLINE_STEP {
      Vec<T> rows[std::size_t{kLanes<T>}];
      square(x, h, rows);
      unroll<kRounds>([&](auto r) VYX_INLINE_STEP { transposeRound<T, r>(rows); });
      store(rows, h, t);
    });
  }
  VYX_RADIX_INLINE static void hold(const Vector* x, std::int64_t t, Held& held) {
    held.t = t;
    unroll<kCarried>([&](auto c) VYX_INLINE_STEP {
      square(x, std::integral_constant<int, kFrom + c>{}, held.rows[c]);
    });
  }
  // Part k of kBetweenSteps of the carried squares' transposition: for pairs each square's
  // rounds in turn, spread over the parts, and its stores after its last; for split data the
  // squares whole.
  template <class K>
  VYX_RADIX_INLINE void carriedSquares(Held& held, K k) const {
    if constexpr (kPairs) {
      constexpr int kUnits = kRounds * kCarried;
      constexpr int kFirst = kUnits * k / kBetweenSteps;
      unroll<kUnits*(k + 1) / kBetweenSteps - kFirst>([&](auto j) VYX_INLINE_STEP {
        constexpr int kRound = (kFirst + j) % kRounds, kCarry = (kFirst + j) / kRounds;
        transposeRound<T, kRound>(held.rows[kCarry]);
        if constexpr (kRound == kRounds - 1)
          store(held.rows[kCarry], std::integral_constant<int, kFrom + kCarry>{}, held.t);
      });
    } else {
      // Declared here: named outside, the table would be captured by the closure.
      constexpr int kWholeSquareAt[4] = {2, 3, 5, 7};
      static_assert(kCarried == 4);
      unroll<kCarried>([&](auto c) VYX_INLINE_STEP {
        if constexpr (kWholeSquareAt[c] == k) {
          unroll<kRounds>([&](auto r) VYX_INLINE_STEP { transposeRound<T, r>(held.rows[c]); });
          store(held.rows[c], std::integral_constant<int, kFrom + c>{}, held.t);
        }
      });
    }
  }
  // The carried work of step held.t at between(k) of the next step (or after the last). With
  // early block rounds, for k < 4: the in-lane rounds of the rows 4 k to 4 k + 3 of both parts,
  // which makes them the columns 4 k to 4 k + 3, and their stores.
  template <class K>
  VYX_RADIX_INLINE void carriedPart(Held& held, Vector* x, K k) const {
    if constexpr (!kEarlyBlocks) {
      carriedSquares(held, k);
    } else if constexpr (k < 4) {
      unroll<2>([&](auto i) VYX_INLINE_STEP {
        constexpr int kPart = i, r = k;
        Vec<T> rows[4];
        unroll<4>([&](auto j) VYX_INLINE_STEP {
          const Vector& row = x[kGroup + 4 * r + j];
          rows[j] = kPart == 0 ? row.re : row.im;
        });
        unroll<kBlockRound<T>>([&](auto round)
                                   VYX_INLINE_STEP { transposeLaneRound<T, round>(rows); });
        unroll<4>([&](auto j) VYX_INLINE_STEP {
          storeColumn(rows[j], std::integral_constant<int, kPart>{}, held.t,
                      std::integral_constant<int, 4 * r + j>{});
        });
      });
    }
  }
  // The work of step t itself at between(k). With early block rounds: at between(4 + k'), the
  // block rounds of the rows k' + 4 j of both parts, j = 0 to 3.
  template <class K>
  VYX_RADIX_INLINE static void ownPart(Vector* x, K k) {
    // (The two tests apart: with the test of k in the same condition, Clang reads the parts of
    // x for pairs too.)
    if constexpr (kEarlyBlocks) {
      if constexpr (k >= 4)
        unroll<2>([&](auto part) VYX_INLINE_STEP {
          Vec<T> rows[4];
          unroll<4>([&](auto j) VYX_INLINE_STEP {
            const Vector& v = x[Kernel::outputResidue(k - 4) + 4 * j];
            rows[j] = part == 0 ? v.re : v.im;
          });
          unroll<kRounds - kBlockRound<T>>(
              [&](auto r) VYX_INLINE_STEP { transposeBlockRound<T, kBlockRound<T> + r, 1>(rows); });
          unroll<4>([&](auto j) VYX_INLINE_STEP {
            Vector& row = x[kGroup + Kernel::outputResidue(k - 4) + 4 * j];
            (part == 0 ? row.re : row.im) = rows[j];
          });
        });
    }
  }
};

// The steps run pipelined: the transposition and the stores of step i - 1 (of the squares that
// kCarried counts) are written in among the additions of step i's transform (between), so that
// their permutes issue beside them. Run one after the other, each step's permutes, on one port
// of the two that also add (icelake-server; on znver4 on two of four), queued behind its
// additions and filled the scheduler, and nothing of the next step's arithmetic came in beside
// them.
// The first pass in place from natural order, a function of its own: inlined beside the
// others, its groups of steps left the steps out of place 5 to 20 per cent slower.
template <class T, Direction kDirection, class Kernel, class In, class Work>
void exchangedFirstPass(In in, Work work, int order, const T* head);

template <class T, Direction kDirection, class Kernel, bool kExchanged = false,
          bool kStreamed = false, bool kStaged = false, class In, class Work>
VYX_RADIX_INLINE void firstPass(In in, Work work, int order, FirstRead read, const T* head) {
  using Vector = typename In::Vector;
  using Loads = FirstPassLoads<T, Kernel, In>;
  using Transposer = FirstPassTransposer<T, Kernel, Vector, Work, kStreamed>;
  constexpr int kPointBits = std::countr_zero(unsigned{In::kPoints});
  constexpr bool kEarlyBlocks = Transposer::kEarlyBlocks;
  const std::int64_t n = std::int64_t{1} << order;
  const int stepBits = order - kFirstPassBits<T> - kPointBits;
  const std::int64_t steps = std::int64_t{1} << stepBits;
  const StepTiles tiles{stepBits};
  const bool tiled =
      read == FirstRead::apart && 2 * n * std::int64_t{sizeof(T)} > StepTiles::kFromBytes<T>;
  using Exchanged = ExchangedSteps<In::kPoints>;
  using Step = typename Exchanged::Step;
  // (Only where the input can stand in the array written: split data in blocks cannot.)
  if constexpr (!kExchanged && std::same_as<decltype(inputOf(work)), In>) {
    if (read == FirstRead::exchanged) {
      exchangedFirstPass<T, kDirection, Kernel>(in, work, order, head);
      return;
    }
  }
  using Staged = StagedSteps<T>;
  static_assert(!kStaged || std::same_as<In, typename Staged::In>);
  [[maybe_unused]] std::conditional_t<kStaged, Staged, Exchanged> bufferSteps{order};
  if constexpr (kStaged) bufferSteps.in = in;
  alignas(64) T buffer[kExchanged ? 2 * Exchanged::kBufferPoints
                       : kStaged  ? 2 * Staged::kBufferPoints
                                  : 1];
  const Work buffered = arrayLike(work, buffer, kExchanged ? Exchanged::kBufferPoints : 0);
  const auto stepAt = [&](std::int64_t i) VYX_INLINE_STEP {
    if constexpr (kExchanged) {
      return bufferSteps.next([&](std::int64_t from, std::int64_t to)
                                  VYX_INLINE_STEP { copyInput(work, from, buffered, to); });
    } else if constexpr (kStaged) {
      return bufferSteps.next(i, buffered);
    } else {
      const std::int64_t t = tiled ? tiles.step(i) : i;
      return Step{t, t};
    }
  };
  const Loads loads = [&] {
    if constexpr (kExchanged)
      return Loads{inputOf(buffered), Exchanged::kBufferPoints, Exchanged::kSpan + 1, true};
    else if constexpr (kStaged)
      return Loads{inputOf(buffered), Staged::kBufferPoints, Staged::kBits, false};
    else
      return Loads{in, n, stepBits, read != FirstRead::apart};
  }();
  const Transposer transposer{work, steps};
  typename Transposer::Held held;
  // Whether the kernel reads its residues in the order of its outputs by residue, as a type: a
  // constant of the pass that a lambda names is captured by it, and a closure so grown changes
  // the code around it (see the products of dft16).
  using ByResidue = std::bool_constant<kEarlyBlocks>;
  // The roots in memory, read through a pointer that the compiler may assume nothing of from one
  // step to the next: each product takes its root as an operand from memory, and none holds a
  // register across the steps, where they left no room for the carried square.
  const auto roots = Kernel::template roots<kDirection, Vector>(head);
  // The vectors x[m] of a step, m < F, and after them the early block rounds' rows: one array,
  // `vectors`, which the kernel hands back to between(k) as x, so that the compiler keeps it in
  // registers where they fit. Captured by reference by the work between the butterflies, its
  // address stood in the closures when GCC scalarized the arrays, and it stayed on the stack:
  // the plain kernel's step of split single precision stored 53 vectors there that it also held
  // in registers and never read back. Read and written through a pointer that the compiler may
  // assume nothing of, so held on the stack on purpose, the carried rows slowed the 4 x 4
  // kernel's step markedly.
  Vector vectors[std::size_t{kFirstPoints + Transposer::kEarlyRows}];
  // Step t, after the carried work of the step before when `carried`, its inputs those of step
  // `buffered` of the loads.
  const auto runStep = [&](Step step, auto carried) VYX_INLINE_STEP {
    const std::int64_t t = step.t;
    loads.before(step.buffered, vectors);
    Kernel::template run<kDirection, kEarlyBlocks>(
        vectors, simd::opaque(&roots), [&](auto k, Vector* x) VYX_INLINE_STEP {
          loads.template between<ByResidue::value>(step.buffered, x, k);
          if constexpr (carried) transposer.carriedPart(held, x, k);
          Transposer::ownPart(x, k);
        });
    Transposer::hold(vectors, t, held);
    transposer.atOnce(vectors, t);
  };
  runStep(stepAt(0), std::false_type{});
  for (std::int64_t i = 1; i < steps; ++i) runStep(stepAt(i), std::true_type{});
  unroll<kBetweenSteps>([&](auto k) VYX_INLINE_STEP { transposer.carriedPart(held, vectors, k); });
  if constexpr (kStreamed) simd::storeFence();
}

template <class T, Direction kDirection, class Kernel, class In, class Work>
[[gnu::noinline]] void exchangedFirstPass(In in, Work work, int order, const T* head) {
  const int stepBits = order - kFirstPassBits<T> - std::countr_zero(unsigned{In::kPoints});
  if (stepBits < kSpanBits<In::kPoints>) {
    gatherInPlace<In::kPoints>(order, [&work](std::int64_t a, std::int64_t b)
                                          VYX_INLINE_STEP { exchangeInput(work, a, b); });
    firstPass<T, kDirection, Kernel>(in, work, order, FirstRead::gathered, head);
  } else {
    firstPass<T, kDirection, Kernel, true>(in, work, order, FirstRead::exchanged, head);
  }
}

// ---- The radix passes ----
//
// For every group of r L points and every position k < L: leg m (points m L + k) holds the
// L-point transform of natural index rev(m); it is multiplied by t_rev(m)(k) =
// exp(-2 pi i rev(m) k / (r L)) (its conjugate in the inverse direction) and the r legs go
// through the radix-r butterfly, output q to point q L + k. Positions run outer, kLanes at a
// time with their twiddles held in registers, groups inner. `groups` is a count or, for the last
// stage, which combines one group, Constant<1>: its loop is then the loop over positions alone,
// which reads the twiddles where it uses them and keeps the registers for the data. (Run as the
// two loops, the radix-8 pass was slower, into split arrays most of all.)

// A radix-8 pass over one group of 8 L points, its outputs scaled or not: the last pass, and a
// pass in the middle whose group is the whole of what the driver hands it (out is then work).
// It forms the products of legs 4 to 7 one run of positions ahead, within the butterfly of the
// run before. Run by run, the twiddle products at the start of a run met the scaling at the end of
// the one before, 44 multiplications beside 32 additions, and the additions of the middle came
// alone, a stretch longer than an out-of-order core looks ahead, and the pass was slower, the
// scaled one most of all. A pass in the middle over one group, run as the loop over groups
// inside the loop over positions, came to some 33 cycles a run where its 52 additions issue in
// 26 (kOneGroupPass). Ten of those additions formed as fused steps over the unit (a * 1 + b,
// the same bits on the ports that multiply) made the radix-8 passes slower, 2^15 to 2^16 points
// 4 to 6 per cent: the steps overwrite an operand, and the copies and the constant took the
// registers of three more twiddles, which went to the stack. The loads ahead, made before a run's
// stores, read other points (so the pass runs in place): they lie kLanes plus a multiple of L from
// them, and L is a multiple of kLanes (if L = kLanes, there is one run and nothing is read ahead).
template <Direction kDirection, class T, class Work, class Out, class Scaled>
VYX_RADIX_INLINE void oneGroupRadixEightPass(Work work, Out out, const T* twiddles,
                                             std::int64_t span, Vec<T> h, Vec<T> factor,
                                             Scaled scaledOutput) {
  constexpr int kStored = 7;
  // Leg m of the run at `block` times its twiddle, stored twiddle rev(m) - 1 of the run.
  const auto leg = [&](std::int64_t block, int m) VYX_INLINE_STEP {
    const T* t = twiddles + 2 * kStored * block + 2 * kLanes<T> * (reverseBits(m, 3) - 1);
    return rotate<kDirection>(work.load(block + m * span),
                              SplitTwiddle<T>{simd::load(t), simd::load(t + kLanes<T>)});
  };
  // The run at `block`, whose legs 4 + k are odd[k]; unless it is the last, it leaves those of
  // the next run there. (The array is passed: captured, it stayed in memory.)
  const auto run = [&](std::int64_t block, Split<T>* odd, auto last) VYX_INLINE_STEP {
    Split<T> z[8];
    z[0] = work.load(block);
    unroll<3>([&](auto i) VYX_INLINE_STEP { z[i + 1] = leg(block, i + 1); });
    // Part by part: copied whole, the legs stayed in memory.
    unroll<4>([&](auto k) VYX_INLINE_STEP { z[4 + k] = {odd[k].re, odd[k].im}; });
    butterfly<8, kDirection>(z, h, [&](auto step) VYX_INLINE_STEP {
      if constexpr (!last)
        unroll<2>([&](auto k) VYX_INLINE_STEP {
          odd[2 * step + k] = leg(block + kLanes<T>, 4 + 2 * step + k);
        });
    });
    unroll<8>([&](auto q) VYX_INLINE_STEP {
      if constexpr (scaledOutput)
        out.store(block + q * span, z[q] * factor);
      else
        out.store(block + q * span, z[q]);
    });
  };
  Split<T> odd[4];
  unroll<4>([&](auto k) VYX_INLINE_STEP { odd[k] = leg(0, 4 + k); });
  std::int64_t block = 0;
  for (; block < span - kLanes<T>; block += kLanes<T>) run(block, odd, std::false_type{});
  run(block, odd, std::true_type{});
}

// The last radix-8 stage, and one that runStage hands a single group, run as
// oneGroupRadixEightPass.
template <int kRadix, Direction kDirection, bool kDerived, class T, class Work, class Out,
          class Groups>
VYX_RADIX_INLINE void radixPass(Work work, Out out, const T* twiddles, std::int64_t span,
                                Groups groups, bool scaled, T scale, T halfSqrt2) {
  constexpr int kLegBits = kRadix == 8 ? 3 : 2;
  constexpr int kStored = kDerived ? 1 : kRadix - 1;
  static_assert(!kDerived || kRadix == 4);
  const auto h = simd::broadcast(halfSqrt2);
  const auto factor = simd::broadcast(scale);
  // Scaled or not is chosen once for the pass: tested in the loop, it took a port of the
  // additions at every group.
  const auto overPositions = [&](auto scaledOutput) VYX_INLINE_STEP {
    const T* next = twiddles;
    for (std::int64_t block = 0; block < span; block += kLanes<T>) {
      SplitTwiddle<T> t[std::size_t{kRadix}];
      unroll<kStored>([&](auto i) VYX_INLINE_STEP {
        t[i + 1] = {simd::load(next + 2 * kLanes<T> * i),
                    simd::load(next + 2 * kLanes<T> * i + kLanes<T>)};
      });
      next += 2 * kLanes<T> * kStored;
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
        // The legs in memory order or, with derived twiddles, in the order of the twiddles,
        // which are formed one from the other: the legs that wait for them come last.
        unroll<kRadix - 1>([&](auto i) VYX_INLINE_STEP {
          constexpr int m = kDerived ? static_cast<int>(reverseBits(i + 1, kLegBits)) : i + 1;
          z[m] = rotate<kDirection>(work.load(base + m * span), t[reverseBits(m, kLegBits)]);
        });
        butterfly<kRadix, kDirection>(z, h);
        unroll<kRadix>([&](auto q) VYX_INLINE_STEP {
          if constexpr (scaledOutput)
            out.store(base + q * span, z[q] * factor);
          else
            out.store(base + q * span, z[q]);
        });
      }
    }
  };
  if constexpr (kRadix == 8 && std::is_same_v<Groups, std::integral_constant<int, 1>>) {
    if (scaled)
      oneGroupRadixEightPass<kDirection>(work, out, twiddles, span, h, factor, std::true_type{});
    else
      oneGroupRadixEightPass<kDirection>(work, out, twiddles, span, h, factor, std::false_type{});
  } else {
    if (scaled)
      overPositions(std::true_type{});
    else
      overPositions(std::false_type{});
  }
}

// Two radix-4 stages in one sweep, on spans L and 4 L: for each group of 16 L points and each
// run of kLanes positions k < L, the sixteen legs (points (4 j + m) L + k) are loaded once; the
// first stage runs over m for each j, its output q of j standing for point (4 j + q) L + k, and
// the second over j for each q, position q L + k, its output p to point (4 p + q) L + k. The
// products and butterflies are those of the two passes of radixPass. kSecondDerived: the second
// stage stores the twiddle of j = 1 alone, and those of j = 2 and 3 are its powers, formed as
// radixPass forms them.
template <Direction kDirection, bool kSecondDerived = false, class T, class Work, class Out>
VYX_RADIX_INLINE void radixFourFourPass(Work work, Out out, const T* firstTwiddles,
                                        const T* secondTwiddles, std::int64_t span,
                                        std::int64_t groups, bool scaled, T scale) {
  const auto h = simd::broadcast(kHalfSqrt2<T>);
  const auto factor = simd::broadcast(scale);
  // The stored twiddle i of the run of positions at `at` in a radix-4 stage's table.
  const auto twiddle = [](const T* table, std::int64_t at, int i) VYX_INLINE_STEP {
    const T* t = table + 3 * 2 * at + 2 * kLanes<T> * i;
    return SplitTwiddle<T>{simd::load(t), simd::load(t + kLanes<T>)};
  };
  for (std::int64_t block = 0; block < span; block += kLanes<T>) {
    SplitTwiddle<T> t[4];
    unroll<3>([&](auto i) VYX_INLINE_STEP { t[i + 1] = twiddle(firstTwiddles, block, i); });
    for (std::int64_t g = 0; g < groups; ++g) {
      const std::int64_t base = g * 16 * span + block;
      Split<T> z[4][4];
      unroll<4>([&](auto j) VYX_INLINE_STEP {
        z[j][0] = work.load(base + 4 * j * span);
        unroll<3>([&](auto i) VYX_INLINE_STEP {
          constexpr int m = i + 1;
          z[j][m] = rotate<kDirection>(work.load(base + (4 * j + m) * span), t[reverseBits(m, 2)]);
        });
        butterfly<4, kDirection>(z[j], h);
      });
      unroll<4>([&](auto q) VYX_INLINE_STEP {
        Split<T> w[4];
        w[0] = z[0][q];
        if constexpr (kSecondDerived) {
          const T* stored = secondTwiddles + 2 * (q * span + block);
          const SplitTwiddle<T> u{simd::load(stored), simd::load(stored + kLanes<T>)};
          const Split<T> w2 = rotate<Direction::forward>(Split<T>{u.c, u.s}, u);
          const Split<T> w3 = rotate<Direction::forward>(w2, u);
          w[2] = rotate<kDirection>(z[2][q], u);
          w[1] = rotate<kDirection>(z[1][q], SplitTwiddle<T>{w2.re, w2.im});
          w[3] = rotate<kDirection>(z[3][q], SplitTwiddle<T>{w3.re, w3.im});
        } else {
          unroll<3>([&](auto i) VYX_INLINE_STEP {
            constexpr int j = i + 1;
            w[j] = rotate<kDirection>(
                z[j][q], twiddle(secondTwiddles, q * span + block, reverseBits(j, 2) - 1));
          });
        }
        butterfly<4, kDirection>(w, h);
        unroll<4>([&](auto p) VYX_INLINE_STEP {
          out.store(base + (4 * p + q) * span, scaled ? w[p] * factor : w[p]);
        });
      });
    }
  }
}

// ---- The driver ----
//
// Depth first: a group whose data fit the first-level cache runs its stages whole, pass after
// pass; a larger one first completes each of its r legs, then runs its own stage. The order of
// the work changes no bit.
//
// The rule is written once over two kinds of schedule. Schedule<T> is read at run time and
// serves every order. ConstantSchedule<T, kOrder> holds an order's stage list, spans and twiddle
// offsets as constants and numbers its stages with std::integral_constant, so that each pass is
// compiled for its own shape with its trip counts known, and nothing is read: the orders to
// kSmallMaxOrder take it. A constant schedule's groups and stages are inlined into the transform
// of its order; a run-time schedule's groups recurse, so they and its stages are calls, one copy
// of each serving every order.

template <int kValue>
using Constant = std::integral_constant<int, kValue>;

// The stage before s, numbered as s is.
constexpr int before(int s) { return s - 1; }
template <int kStage>
constexpr Constant<kStage - 1> before(Constant<kStage>) {
  return {};
}

template <class T>
struct Schedule {
  static constexpr bool kConstant = false;
  StageList list;
  const T* table[16];      // the twiddles of each stage
  std::int64_t spans[17];  // the sub-length that each stage combines, then N

  static Schedule of(const T* twiddles, int order) {
    Schedule schedule;
    schedule.list = kStageLists<T>[static_cast<std::size_t>(order)];
    if (schedule.list.firstTwiddled) twiddles += 32;
    schedule.spans[0] = kFirstPoints;
    for (int s = 0; s < schedule.list.count; ++s) {
      const Stage stage = schedule.list.stage[s];
      schedule.table[s] = twiddles;
      twiddles += 2 * (stage.derived ? 1 : stage.radix - 1) * schedule.spans[s];
      schedule.spans[s + 1] = schedule.spans[s] * stage.radix;
    }
    return schedule;
  }
  int lastStage() const { return list.count - 1; }
  Stage stage(int s) const { return list.stage[s]; }
  std::int64_t span(int s) const { return spans[s]; }
  const T* twiddles(int s) const { return table[s]; }
  // f(t, fused) for the stages t = 0 to last, a pass each.
  template <class F>
  VYX_RADIX_INLINE void forEachPass(int last, F f) const {
    for (int t = 0; t <= last; ++t) f(t, std::false_type{});
  }
  // f(radix, derived, last): the shape of stage s's pass, as constants.
  template <class F>
  VYX_RADIX_INLINE void withShape(int s, F f) const {
    const auto atEnd = [&](auto radix, auto derived) VYX_INLINE_STEP {
      if (s == lastStage())
        f(radix, derived, std::true_type{});
      else
        f(radix, derived, std::false_type{});
    };
    if (list.stage[s].radix == 8)
      atEnd(Constant<8>{}, std::false_type{});
    else if (list.stage[s].derived)
      atEnd(Constant<4>{}, std::true_type{});
    else
      atEnd(Constant<4>{}, std::false_type{});
  }
};

template <class T, int kOrder>
struct ConstantSchedule {
  static constexpr bool kConstant = true;
  static constexpr StageList list = stageList<T>(kOrder);
  static_assert(!list.firstTwiddled && list.count > 0);
  // The span of each stage, then N, and the offset of each stage's twiddles.
  struct Layout {
    std::int64_t span[17], offset[17];
  };
  static constexpr Layout layout = [] {
    Layout l{};
    l.span[0] = kFirstPoints;
    for (int s = 0; s < list.count; ++s) {
      l.span[s + 1] = l.span[s] * list.stage[s].radix;
      l.offset[s + 1] = l.offset[s] + 2 * (list.stage[s].radix - 1) * l.span[s];
    }
    return l;
  }();
  const T* table;

  static constexpr Constant<list.count - 1> lastStage() { return {}; }
  static constexpr Stage stage(int s) { return list.stage[s]; }
  static constexpr std::int64_t span(int s) { return layout.span[s]; }
  const T* twiddles(int s) const { return table + layout.offset[s]; }
  // Two radix-4 stages in a row run as one sweep (radixFourFourPass); no list has three.
  static constexpr bool fusedWithNext(int s) {
    return s + 1 < list.count && list.stage[s].radix == 4 && list.stage[s + 1].radix == 4;
  }
  static_assert(list.count < 3 ||
                !(fusedWithNext(list.count - 3) && fusedWithNext(list.count - 2)));
  template <int kLast, class F>
  VYX_RADIX_INLINE static void forEachPass(Constant<kLast>, F f) {
    unroll<kLast + 1>([&](auto t) VYX_INLINE_STEP {
      if constexpr (fusedWithNext(t) && t < kLast)
        f(t, std::true_type{});
      else if constexpr (t == 0 || !fusedWithNext(t - 1))
        f(t, std::false_type{});
    });
  }
  template <int kStage, class F>
  VYX_RADIX_INLINE static void withShape(Constant<kStage>, F f) {
    static_assert(!list.stage[kStage].derived);
    f(Constant<list.stage[kStage].radix>{}, std::false_type{},
      std::bool_constant<kStage + 1 == list.count>{});
  }
};

// Whether a radix-8 stage in the middle of a run-time schedule runs as the pass over one group
// (oneGroupRadixEightPass) where the driver hands it one group, the stage of a group that the
// first-level cache cannot hold, with its data in blocks. Interleaved single precision took
// 15.2 us for 2^15 points where it took 16.7, 34.8 for 2^16 where 39.4, 365 for 2^19 where 387,
// 905 for 2^20 where 977; double precision 12.8 us for 2^14 where 13.6, 315 for 2^18 where 334;
// the real forward transform of 2^17 single precision points 43.0 where 46.0. The orders of the
// constant schedules ran up to 4 per cent slower so (double precision 2^11 to 2^13 points), and
// split arrays, whose sixteen streams the loads ahead make more, 4 to 8 (2^17 to 2^20 points).
// In single precision only over groups that the second-level cache holds (1 MiB): 2^21 points,
// whose stage of span 2^16 combines 4 MiB, took 3.43 to 3.53 ms so where 3.30 to 3.47, while
// double precision 2^21 points took 7.2 to 7.7 where 8.2 to 8.4.
template <class Schedule, class Radix, class T, class Work>
inline constexpr bool kOneGroupPass =
    !Schedule::kConstant && Radix::value == 8 && std::is_same_v<Work, BlockSplit<T>>;
template <class T>
bool oneGroupPassOver(std::int64_t span) {
  // The second-level cache of a core of the processor that the figures above were timed on.
  constexpr std::int64_t kSecondLevelBytes = std::int64_t{1} << 20;
  const std::int64_t groupBytes = 8 * span * 2 * std::int64_t{sizeof(T)};
  return sizeof(T) == 8 || groupBytes <= kSecondLevelBytes;
}

// Stage s over `groups` groups from the point base. The places of the data are passed by
// reference: passed by value, GCC stored their two pointers (split data) one by one and
// reloaded them as one vector, a load that waits for the stores to retire, at every call.
template <Direction kDirection, class Schedule, class Index, class T, class Work, class Out>
VYX_RADIX_INLINE void runStage(const Schedule& schedule, Index s, std::int64_t base,
                               std::int64_t groups, const Work& whole, const Out& wholeOut,
                               bool scaled, T scale) {
  const Work work = whole.from(base);
  const Out out = wholeOut.from(base);
  const std::int64_t span = schedule.span(s);
  const T* twiddles = schedule.twiddles(s);
  const T h = sizeof(T) == 4 && schedule.stage(s).raised ? T(kRaisedHalfSqrt2) : kHalfSqrt2<T>;
  schedule.withShape(s, [&](auto radix, auto derived, auto last) VYX_INLINE_STEP {
    // The last stage runs only as the stage of runGroup, over one group: the whole transform or
    // the group that the recursion reached.
    if constexpr (last) {
      radixPass<radix, kDirection, derived>(work, out, twiddles, span, Constant<1>{}, scaled, scale,
                                            h);
    } else if constexpr (kOneGroupPass<Schedule, decltype(radix), T, Work>) {
      if (groups == 1 && oneGroupPassOver<T>(span))
        radixPass<radix, kDirection, derived>(work, work, twiddles, span, Constant<1>{}, false,
                                              scale, h);
      else
        radixPass<radix, kDirection, derived>(work, work, twiddles, span, groups, false, scale, h);
    } else {
      radixPass<radix, kDirection, derived>(work, work, twiddles, span, groups, false, scale, h);
    }
  });
}

// Stages s and s + 1 of a constant schedule, both of radix 4, in one sweep over `groups` groups
// from the point base.
template <Direction kDirection, class Schedule, class Index, class T, class Work, class Out>
VYX_RADIX_INLINE void runFourFour(const Schedule& schedule, Index s, std::int64_t base,
                                  std::int64_t groups, const Work& whole, const Out& wholeOut,
                                  bool scaled, T scale) {
  const Work work = whole.from(base);
  const std::int64_t span = schedule.span(s);
  const T* first = schedule.twiddles(s);
  const T* second = schedule.twiddles(s + 1);
  if constexpr (s + 1 == Schedule::lastStage())
    radixFourFourPass<kDirection>(work, wholeOut.from(base), first, second, span, groups, scaled,
                                  scale);
  else
    radixFourFourPass<kDirection>(work, work, first, second, span, groups, false, scale);
}

template <Direction kDirection, class T, class Work, class Out>
void runStageCall(const Schedule<T>& schedule, int s, std::int64_t base, std::int64_t groups,
                  const Work& work, const Out& out, bool scaled, T scale) {
  runStage<kDirection>(schedule, s, base, groups, work, out, scaled, scale);
}

// The last stage s of a run-time schedule, with derived twiddles, and the radix-4 stage before
// it in one sweep (radixFourFourPass) over the group of points at base.
template <Direction kDirection, class T, class Work, class Out>
void runDerivedPairCall(const Schedule<T>& schedule, int s, std::int64_t base, const Work& work,
                        const Out& out, bool scaled, T scale) {
  radixFourFourPass<kDirection, true>(work.from(base), out.from(base), schedule.twiddles(s - 1),
                                      schedule.twiddles(s), schedule.span(s - 1), 1, scaled, scale);
}

template <Direction kDirection, class T, class Work, class Out>
void runGroupCall(const Schedule<T>& schedule, int s, std::int64_t base, const Work& work,
                  const Out& out, bool scaled, T scale);

// Completes stages 0 to s on the group of points at base.
template <Direction kDirection, class Schedule, class Index, class T, class Work, class Out>
VYX_RADIX_INLINE void runGroup(const Schedule& schedule, Index s, std::int64_t base,
                               const Work& work, const Out& out, bool scaled, T scale) {
  constexpr std::int64_t kCachePoints = 32768 / (2 * sizeof(T));
  const auto stage = [&](auto t, std::int64_t groups) VYX_INLINE_STEP {
    if constexpr (Schedule::kConstant)
      runStage<kDirection>(schedule, t, base, groups, work, out, scaled, scale);
    else
      runStageCall<kDirection>(schedule, t, base, groups, work, out, scaled, scale);
  };
  const std::int64_t points = schedule.span(s + 1);
  if (points <= kCachePoints || s == 0) {
    schedule.forEachPass(s, [&](auto t, auto fused) VYX_INLINE_STEP {
      const std::int64_t groups = points / schedule.span(t + 1);
      if constexpr (fused)
        runFourFour<kDirection>(schedule, t, base, groups / 4, work, out, scaled, scale);
      else
        stage(t, groups);
    });
    return;
  }
  // The last stage of the large orders, with derived twiddles (only a last stage has them),
  // and a radix-4 stage before it run in one sweep over a transform that the caches cannot
  // hold, kFusedFromBytes or more: from memory, the sweep saved made 2^22 points 3 to 11 per
  // cent faster in single precision, 1.5 to 9 in double (three runs); from 4 to 16 MiB the gain
  // was lost in the spread of the timings. Over groups that the second-level cache holds, whose
  // sixteen legs lie a power of two apart, more than the ways of a set of the first-level cache,
  // two radix-4 stages in one sweep ran up to 1.2 times as long as the passes apart.
  if constexpr (!Schedule::kConstant) {
    constexpr std::int64_t kFusedFromBytes = std::int64_t{1} << 25;
    const Stage last = schedule.stage(s);
    if (s >= 2 && last.derived && schedule.stage(s - 1).radix == 4 &&
        !schedule.stage(s - 1).derived && points * 2 * std::int64_t{sizeof(T)} >= kFusedFromBytes) {
      for (int leg = 0; leg < 16; ++leg)
        runGroupCall<kDirection>(schedule, s - 2, base + leg * schedule.span(s - 1), work, out,
                                 scaled, scale);
      runDerivedPairCall<kDirection>(schedule, s, base, work, out, scaled, scale);
      return;
    }
  }
  // (Stage 0 always runs whole: a constant schedule has no stage before it to name.)
  if constexpr (!Schedule::kConstant || s > 0) {
    for (int leg = 0; leg < schedule.stage(s).radix; ++leg) {
      const std::int64_t at = base + leg * schedule.span(s);
      if constexpr (Schedule::kConstant)
        runGroup<kDirection>(schedule, before(s), at, work, out, scaled, scale);
      else
        runGroupCall<kDirection>(schedule, before(s), at, work, out, scaled, scale);
    }
  }
  stage(s, 1);
}

template <Direction kDirection, class T, class Work, class Out>
void runGroupCall(const Schedule<T>& schedule, int s, std::int64_t base, const Work& work,
                  const Out& out, bool scaled, T scale) {
  runGroup<kDirection>(schedule, s, base, work, out, scaled, scale);
}

// The orders to kSmallMaxOrder run with a constant schedule. With the schedule read at run time
// each of them, in every layout and precision and order 13 too, ran 7 to 86 per cent longer;
// together they hold some 700 KB of code.
template <class T>
inline constexpr int kSmallMaxOrder = 13;

// A first pass as a function of its own. The run-time schedules' plain kernel of split single
// precision runs so: inlined beside the 4 x 4 kernel, the two loops shared one allocation of
// registers and stack, and the 4 x 4 kernel's step ran slower. The other layouts' plain
// kernels are slower as functions of their own, and stay inlined.
template <class T, Direction kDirection, class In, class Work>
[[gnu::noinline]] void firstPassCall(In in, Work work, int order, FirstRead read, bool streamed,
                                     const T* head);

// Whether the first pass stores its blocks past the caches. Its stores leap over the whole
// array, each a whole line; where the data exceed the largest cache, every line stored was
// first fetched from memory, and was gone again before the stages read it. Streamed, split
// double precision took 4.4 ms for 2^20 points where it took 6.0, 10.6 for 2^21 where it took
// 15.8, 22.6 for 2^22 where it took 34.4; split single precision 4.1 to 4.5 ms for 2^21 where
// it took 5.6 to 5.8, 9.7 for 2^22 where it took 13.4 to 14.1; interleaved double precision
// 8.6 to 9.0 ms for 2^21 where it took 10.5, 19 for 2^22 where it took 23; interleaved single
// 8.8 ms for 2^22 where it took 10.5 to 11.5. Split data stream from where source and
// destination together fill the cache; 2^19 split double points, whose 16 MiB it held, ran
// slower so (1.6 ms against 1.2 to 1.4). Interleaved data stream from where the destination
// alone does: their first pass, of half the streams, kept up from the cache, and 2^20 double
// points ran 7 per cent slower streamed. The largest cache does not change while a plan lives:
// its init writes the orders from which one array and two arrays fill it (cacheFilledFrom), and
// a transform only compares.
template <class T>
bool linesAligned(const SplitArrays<T>& work) {
  return isAligned(work.re, 64) && isAligned(work.im, 64);
}
template <class T>
bool linesAligned(const BlockSplit<T>& work) {
  return isAligned(work.data, 64);
}
template <class T, class Work>
bool streamsFirstPass(const FftPlan<T>& plan, int order, FirstRead read, const Work& work) {
  const int from = plan.cacheFilledFrom[std::same_as<Work, SplitArrays<T>> ? 1 : 0];
  return read == FirstRead::apart && linesAligned(work) && from > 0 && order >= from;
}

// The plain first pass of a run-time schedule, streamed where streamsFirstPass says so.
template <class T, Direction kDirection, class In, class Work>
VYX_RADIX_INLINE void plainFirstPass(In in, Work work, int order, FirstRead read, bool streamed,
                                     const T* head) {
  if (streamed)
    firstPass<T, kDirection, FirstDft, false, true>(in, work, order, read, head);
  else if (kStages<T, In> && stagesFirstPass(order, read))
    firstPass<T, kDirection, FirstDft, false, false, kStages<T, In>>(in, work, order, read, head);
  else
    firstPass<T, kDirection, FirstDft>(in, work, order, read, head);
}

template <class T, Direction kDirection, class In, class Work>
[[gnu::noinline]] void firstPassCall(In in, Work work, int order, FirstRead read, bool streamed,
                                     const T* head) {
  plainFirstPass<T, kDirection>(in, work, order, read, streamed, head);
}

// The first pass, then the stages of the schedule. `streamed`: whether a plain first pass of a
// run-time schedule streams its stores, as runEngineOf decides.
template <class T, Direction kDirection, class Schedule, class In, class Work, class Out>
VYX_RADIX_INLINE void runPasses(const Schedule& schedule, const T* twiddles, int order,
                                const In& in, FirstRead read, bool streamed, const Work& work,
                                const Out& out, bool scaled, T scale) {
  if constexpr (Schedule::kConstant) {
    firstPass<T, kDirection, FirstDft>(in, work, order, read, twiddles);
  } else if constexpr (sizeof(T) == 4) {
    if (schedule.list.firstTwiddled && kStages<T, In> && stagesFirstPass(order, read))
      firstPass<T, kDirection, FirstFourByFour, false, false, kStages<T, In>>(in, work, order, read,
                                                                              twiddles);
    else if (schedule.list.firstTwiddled)
      firstPass<T, kDirection, FirstFourByFour>(in, work, order, read, twiddles);
    else if constexpr (std::same_as<In, SplitIn<T>>)
      firstPassCall<T, kDirection>(in, work, order, read, streamed, twiddles);
    else
      plainFirstPass<T, kDirection>(in, work, order, read, streamed, twiddles);
  } else {
    plainFirstPass<T, kDirection>(in, work, order, read, streamed, twiddles);
  }
  if constexpr (Schedule::kConstant)
    runGroup<kDirection>(schedule, schedule.lastStage(), 0, work, out, scaled, scale);
  else
    runGroupCall<kDirection>(schedule, schedule.lastStage(), 0, work, out, scaled, scale);
}

template <class T, Direction kDirection, class In, class Work, class Out>
void runEngine(const T* twiddles, int order, const In& in, FirstRead read, bool streamed,
               const Work& work, const Out& out, bool scaled, T scale) {
  runPasses<T, kDirection>(Schedule<T>::of(twiddles, order), twiddles, order, in, read, streamed,
                           work, out, scaled, scale);
}

// The engine of a plan: of its order kOrder with a constant schedule, inlined, or of the order
// given at run time (kOrder 0), whose first pass streams its stores where streamsFirstPass says
// so. The constant schedules, of the small orders, never stream.
template <class T, Direction kDirection, int kOrder, class In, class Work, class Out>
VYX_RADIX_INLINE void runEngineOf(const FftPlan<T>& plan, int order, const In& in, FirstRead read,
                                  const Work& work, const Out& out, bool scaled, T scale) {
  if constexpr (kOrder == 0)
    runEngine<T, kDirection>(plan.twiddles, order, in, read,
                             streamsFirstPass(plan, order, read, work), work, out, scaled, scale);
  else
    runPasses<T, kDirection>(ConstantSchedule<T, kOrder>{plan.twiddles}, plan.twiddles, kOrder, in,
                             read, false, work, out, scaled, scale);
}

// Whether a transform in place with a work buffer runs its passes there, as out of place: its
// first pass reads the data where they stand and writes the buffer, which the last pass leaves
// for the data. In the data, the first pass reads each group of steps from a copy of its blocks
// (exchangedFirstPass), a function of its own, and the last pass writes the lines that it read.
// That was slower for the smaller arrays: a forward and an inverse transform of 2^10 points in
// place took 1.3 to 1.8 times the time out of place so, 1.0 to 1.1 through the buffer, where
// the orders to 13 inline their whole engine. From 512 KiB an array it was faster: 2^16 points
// 12 to 18 per cent in every layout, interleaved single precision 2^18 points 18 per cent (but
// split single precision 5 per cent slower, its first pass 4 x 4). Data that fit the
// first-level cache (32 KiB, as runGroup takes it) where two such arrays do not stay in the
// data too: through the buffer, the last pass fetches the data's lines again, and split data of
// 2^12 points in single precision and 2^11 in double took 1.3 times the time.
template <class T>
bool passesInWork(int order, bool split) {
  constexpr std::int64_t kFirstLevelBytes = 32768, kInDataFrom = std::int64_t{512} << 10;
  const std::int64_t bytes = std::int64_t{2 * sizeof(T)} << order;
  if (bytes > kFirstLevelBytes / 2 && bytes <= kFirstLevelBytes) return false;
  if (bytes >= kInDataFrom)
    return split && kStageLists<T>[static_cast<std::size_t>(order)].firstTwiddled;
  return true;
}

// Interleaved data. The passes run in the destination when it is 64-byte aligned, and not the
// source unless passesInWork says so, or when there is no work buffer (the large orders), else
// in the work buffer.
template <class T, Direction kDirection, bool kScaled, int kOrder = 0>
void interleavedTransform(const FftPlan<T>& plan, Data<T> src, Data<T> dst, T* work, T scale) {
  const int order = static_cast<int>(plan.complexOrder);
  const bool aligned = isAligned(dst.re, 64);
  const bool inDestination = aligned && (src.re != dst.re || !passesInWork<T>(order, false));
  T* area = inDestination || work == nullptr ? dst.re : work;
  const FirstRead read = src.re == area ? FirstRead::exchanged : FirstRead::apart;
  const BlockSplit<T> passes{area};
  runEngineOf<T, kDirection, kOrder>(plan, order, InterleavedIn<T>{src.re}, read, passes,
                                     InterleavedOut<T>{dst.re}, kScaled, scale);
}

// Interleaved data in place whose blocks stand where gatherInPlace puts them (overGatheredHalf): a
// caller that writes them there saves the exchanges. The engine of the large orders, whose
// passes run in the data at any alignment.
template <class T, Direction kDirection, bool kScaled>
void gatheredTransform(const FftPlan<T>& plan, Data<T>, Data<T> data, T*, T scale) {
  runEngineOf<T, kDirection, 0>(plan, static_cast<int>(plan.complexOrder),
                                InterleavedIn<T>{data.re}, FirstRead::gathered,
                                BlockSplit<T>{data.re}, InterleavedOut<T>{data.re}, kScaled, scale);
}

// Whether split data out of place run their passes in the work buffer, in blocks as interleaved
// data do, the last pass writing the destination arrays. In the two arrays a radix-8 pass reads
// sixteen streams a power of two apart, which likely meet in one set of the first-level cache
// (of twelve ways); in blocks, eight. From 2^15 points to the large orders, which have no work
// buffer, split double precision took 44 us for 2^15 points where it took 46 to 50, 96 for
// 2^16 where it took 108 to 111, 208 for 2^17 where it took 234; split single precision 18 us
// for 2^15 points where it took 24, 48 for 2^16 where it took 50. Below 2^15 it gained nothing
// (2^12 points ran up to 1.2 times as long), and the 4 x 4 first pass of single precision 2^17
// points ran 6 per cent slower so.
inline constexpr int kSplitInBlocksFrom = 15;
static_assert((kSmallMaxOrder<float>) < kSplitInBlocksFrom &&
                  (kSmallMaxOrder<double>) < kSplitInBlocksFrom,
              "the orders compiled one by one never take it");
template <class T>
bool splitInBlocks(int order) {
  return order >= kSplitInBlocksFrom &&
         !kStageLists<T>[static_cast<std::size_t>(order)].firstTwiddled;
}

// Split data: the passes run in the destination arrays, or in the work buffer where
// splitInBlocks says so. A source array that is its destination array makes the transform run
// in place: in the two halves of the work buffer where passesInWork says so, the last pass
// writing the destination; else in the destination, the other array copied over first.
template <class T, Direction kDirection, bool kScaled, int kOrder = 0>
void splitTransform(const FftPlan<T>& plan, Data<T> src, Data<T> dst, T* work, T scale) {
  const int order = static_cast<int>(plan.complexOrder);
  const std::int64_t n = std::int64_t{1} << order;
  const bool inPlace = src.re == dst.re || src.im == dst.im;
  if (inPlace && work != nullptr && passesInWork<T>(order, true)) {
    const SplitArrays<T> halves{work, work + n};
    runEngineOf<T, kDirection, kOrder>(plan, order, SplitIn<T>{src.re, src.im}, FirstRead::apart,
                                       halves, SplitArrays<T>{dst.re, dst.im}, kScaled, scale);
    return;
  }
  // (Only the run-time orders reach it.)
  if constexpr (kOrder == 0) {
    if (!inPlace && work != nullptr && splitInBlocks<T>(order)) {
      const BlockSplit<T> blocks{work};
      runEngineOf<T, kDirection, kOrder>(plan, order, SplitIn<T>{src.re, src.im}, FirstRead::apart,
                                         blocks, SplitArrays<T>{dst.re, dst.im}, kScaled, scale);
      return;
    }
  }
  if (inPlace) {
    if (src.re != dst.re) std::memmove(dst.re, src.re, static_cast<std::size_t>(n) * sizeof(T));
    if (src.im != dst.im) std::memmove(dst.im, src.im, static_cast<std::size_t>(n) * sizeof(T));
    src = dst;
  }
  const SplitArrays<T> arrays{dst.re, dst.im};
  const FirstRead read = inPlace ? FirstRead::exchanged : FirstRead::apart;
  runEngineOf<T, kDirection, kOrder>(plan, order, SplitIn<T>{src.re, src.im}, read, arrays, arrays,
                                     kScaled, scale);
}

}  // namespace vyx::fft
