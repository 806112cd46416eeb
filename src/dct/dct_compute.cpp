// DCT compute: the checks, then the path the object records.
//
// Every path reads all of its input (into the work area or registers) before it writes the
// output, so in place gives the bits of out of place.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "arith/complex_product.h"
#include "dct/codelets.h"
#include "dct/dct_object.h"
#include "dct/pair_order.h"
#include "frame/memory_cursor.h"
#include "frame/typed_entries.h"

namespace vyx::dct {
namespace {

// The cosine table of the direct sums, 4N entries, read many entries at once. Held as
// kSegments segments of two vectors where that is the faster, each permuted by the indices and
// kept in the lanes whose index falls in it: a gather of the table took some 35 cycles on
// Zen 5 and bound the sums. The inverse sums read the whole table: every single-precision
// table (up to 5 segments) took 0.4 to 0.8 of the time so, the double ones up to 6 segments
// (24 points) 0.6 to 0.9; longer double tables (kSegments 0), whose permutes took up to 1.35
// times the time, are gathered. The forward sums read it by residue classes (classTables),
// which every length holds in at most 3 segments.
template <class T>
inline constexpr std::int64_t kTableSegment = 2 * simd::kLanes<T>;
template <class T>
inline constexpr int kMaxHeldSegments = sizeof(T) == 4 ? 5 : 6;
static_assert(4 * (kDirectBelow<float> - 1) <= kMaxHeldSegments<float> * kTableSegment<float>);

template <class T, int kSegments>
struct CosineTable {
  using I = simd::UnsignedOf<T>;
  const T* table = nullptr;
  simd::Vec<T> part[std::size_t{2 * std::max(kSegments, 1)}];

  CosineTable() = default;
  CosineTable(const T* entries, std::int64_t n) : table(entries) {
    constexpr std::int64_t lanes = simd::kLanes<T>;
    for (std::int64_t v = 0; v < 2 * kSegments; ++v) part[v] = tableVector(entries, n, v * lanes);
  }

  // The entries of the table of length n from entry `from` on, zeros past its end.
  static simd::Vec<T> tableVector(const T* entries, std::int64_t n, std::int64_t from) {
    return simd::loadMasked(entries + from,
                            simd::firstLanes<T>(std::max<std::int64_t>(0, 4 * n - from)));
  }

  // kHalfLast: the entries end in the first vector of the last segment, which one vector's
  // permute reads; its choice by a mask then folds into that permute, where the two vectors'
  // permute writes a copy of its table and the choice is a blend of its own.
  template <bool kHalfLast = false>
  simd::Vec<T> lookup(simd::Vec<I> index) const {
    if constexpr (kSegments == 0) {
      return simd::gather(table, index);
    } else {
      simd::Vec<T> candidate[std::size_t{kSegments}];
      for (int s = 0; s < kSegments; ++s)
        candidate[s] = kHalfLast && s == kSegments - 1
                           ? simd::permute(part[2 * s], index)
                           : simd::permute2(part[2 * s], index, part[2 * s + 1]);
      return choose<kSegments>(candidate, index, static_cast<I>(kTableSegment<T>));
    }
  }

  // Of the candidates of each lane, the one of its index's segment: each level halves the
  // candidates by one bit of the index, so that S segments take ceil(log2 S) bit tests where one
  // comparison per segment took S - 1. The tests and the permutes share one port on Intel cores,
  // which also takes half of the multiply-adds. Candidate i stands for the segments s with
  // s >> level == i; a last one without a partner passes on, as no index reaches the segment
  // that its partner would stand for.
  template <int kCount>
  static simd::Vec<T> choose(const simd::Vec<T>* candidate, simd::Vec<I> index, I bit) {
    if constexpr (kCount == 1) {
      return candidate[0];
    } else {
      const auto upper = simd::maskOf<T>(simd::testAny(index, simd::broadcast(bit)).bits);
      simd::Vec<T> next[std::size_t{(kCount + 1) / 2}];
      for (int i = 0; i < kCount / 2; ++i)
        next[i] = simd::select(upper, candidate[2 * i + 1], candidate[2 * i]);
      if constexpr (kCount % 2 != 0) next[kCount / 2] = candidate[kCount - 1];
      return choose<(kCount + 1) / 2>(next, index, bit + bit);
    }
  }
};

// The tables of the residue classes modulo kClasses of the table of length n, which the
// forward object holds class by class (cosinePosition): class c, 4N / kClasses entries, from
// position c 4N / kClasses. Each class loads the vectors that its lookups read, 2 kSegments,
// or one fewer where its entries end in the first vector of the last segment (that vector's
// partner is zero); the last of them holds what the class has left, zeros past it. Every load
// is made at any length of the group: straight-line code, where a test of each vector against
// the length, with the vectors kept on the stack across those tests, took some 1.3 ns of a
// 29 ns call at 20 points in double precision, and 15 of 135 at 35. Held so, the classes cost
// their loads alone, where a table in the order of its entries took two levels of permutes to
// split (24 of them at 20 points in double precision).
template <std::size_t kClasses, bool kHalfLast, class T, int kSegments>
[[gnu::always_inline]] inline void classTables(const T* entries, std::int64_t n,
                                               CosineTable<T, kSegments> (&table)[kClasses]) {
  static_assert(kClasses == kCosineClasses<T>);
  constexpr std::size_t formed = std::size_t{2 * kSegments} - (kHalfLast ? 1 : 0);
  constexpr std::int64_t lanes = simd::kLanes<T>;
  const std::int64_t perClass = 4 * n / static_cast<std::int64_t>(kClasses);
  const simd::Mask<T> last =
      simd::firstLanes<T>(perClass - static_cast<std::int64_t>(formed - 1) * lanes);
  for (std::size_t c = 0; c < kClasses; ++c) {
    const T* from = entries + static_cast<std::int64_t>(c) * perClass;
    for (std::size_t v = 0; v + 1 < formed; ++v)
      table[c].part[v] = simd::load(from + static_cast<std::int64_t>(v) * lanes);
    table[c].part[formed - 1] =
        simd::loadMasked(from + static_cast<std::int64_t>(formed - 1) * lanes, last);
    if constexpr (kHalfLast) table[c].part[formed] = simd::zero<T>();
  }
}

// The segments of the table of length n.
template <class T>
constexpr std::int64_t tableSegments(std::int64_t n) {
  return (4 * n + kTableSegment<T> - 1) / kTableSegment<T>;
}

// f(std::integral_constant<int, S>) with S the count of segments, if at most kSegments, else
// 0: the table is gathered.
template <class T, int kSegments = kMaxHeldSegments<T>, class F>
void withSegments(std::int64_t segments, F f) {
  if constexpr (kSegments == 0)
    f(std::integral_constant<int, 0>{});
  else if (segments == kSegments)
    f(std::integral_constant<int, kSegments>{});
  else
    withSegments<T, kSegments - 1>(segments, f);
}

// The cosine table entries of many sums side by side, one sum to a lane: lane l reads entry
// index[l], then advances by step[l] and wraps by subtracting the period 4N. With the index below
// 4N and the step below 2N, the wrapped index is the smaller of index + step and index + step - 4N
// in unsigned arithmetic, where the second wraps past zero to a huge value just when the first is
// below 4N. A lane with no sum of its own has index and step 0 and reads entry 0 throughout.
template <class T>
struct CosineLanes {
  using Index = simd::Vec<simd::UnsignedOf<T>>;
  Index index, step, stepBack;  // stepBack = step - 4N

  template <int kSegments>
  simd::Vec<T> next(const CosineTable<T, kSegments>& table) {
    const simd::Vec<T> c = table.lookup(index);
    index = simd::min(index + step, index + stepBack);
    return c;
  }
};

// The walks of the lanes of live from first by step over the table of length n; the others
// stay on entry 0.
template <class T>
CosineLanes<T> cosineLanes(std::int64_t n, simd::Mask<simd::UnsignedOf<T>> live,
                           typename CosineLanes<T>::Index first,
                           typename CosineLanes<T>::Index step) {
  using I = simd::UnsignedOf<T>;
  const simd::Vec<I> none = simd::zero<I>(), stride = simd::select(live, step, none);
  return {simd::select(live, first, none), stride, stride - simd::broadcast(static_cast<I>(4 * n))};
}

// The forward sums hold in one vector the outputs k of one residue r modulo kOutputClasses.
// Entry (2n+1) k mod 4N then falls, for every lane at the term n, in the residue class
// (2n+1) r of the table (4N is a multiple of the modulus), so that each term reads the 4N / q
// entries of one class, in fewer segments, where a vector of consecutive outputs reads all 4N.
// Double precision takes four classes (N entries each, at most 3 segments of 16); single
// precision two (2N entries, at most 3 segments of 32): four took 1.2 times the time of two
// at 20 points, their four vectors holding five outputs each where two hold ten. (Double
// precision at multiples of 4 from 20 takes the N/4 classes of forwardDirectSixteen.)
template <class T>
inline constexpr int kOutputClasses = kCosineClasses<T>;

// The outputs of a block: kOutputClasses vectors, lane l of class r holding k = k0 + r + q l.
template <class T>
inline constexpr std::int64_t kBlockOutputs = std::int64_t{kOutputClasses<T>} * simd::kLanes<T>;

// The class tables of every direct length fit the held segments.
static_assert(4 * (kDirectBelow<float> - 1) / kOutputClasses<float> <= 3 * kTableSegment<float>);
static_assert(4 * (kDirectBelow<double> - 1) / kOutputClasses<double> <= 3 * kTableSegment<double>);

// The walk of the lanes of one class of outputs over its class table of P = 4N / q entries:
// lane l reads entry index[l], then advances by the step of the term's parity and wraps by
// subtracting P, as CosineLanes does over the whole table. Entry (2n+1) k of the table is
// entry u = ((2n+1) k - c) / q of class c; from term n to n + 1 the table entry advances by 2k
// and the class from c to c', so that u advances by (2k + c - c') / q. For odd outputs and
// four classes c and c' alternate, and with them the step.
// Every class walks in one register, class r in the 16-bit slice r of each lane: class 0's
// index in the low slice, which the permutes and the segment tests read alone (the bits they
// read lie below it), the others shifted down for their lookups. One addition, subtraction
// and minimum step them all, where each class alone takes three (two classes to a register,
// in halves of the lane, took 0.3 ns more of the 28 ns of 20 points in double precision).
template <class T>
struct ClassLanes {
  using Slice = std::uint16_t;
  using Whole = simd::UnsignedOf<T>;
  simd::Vec<Slice> index, step;

  template <int kSlice>
  simd::Vec<Whole> slice() const {
    if constexpr (kSlice == 0)
      return simd::bitCast<Whole>(index);
    else
      return simd::shiftRight(simd::bitCast<Whole>(index), 16 * kSlice);
  }
  void advance(simd::Vec<Slice> period) {
    const simd::Vec<Slice> advanced = index + step;
    index = simd::min(advanced, advanced - period);
  }
};

// f(std::integral_constant<int, i>) for i = 0 .. kCount - 1.
template <int kCount, class F>
inline void forEachIndex(F f) {
  [&]<int... i>(std::integer_sequence<int, i...>) { (f(std::integral_constant<int, i>{}), ...); }
  (std::make_integer_sequence<int, kCount>{});
}

// The pair sums x[j] + x[N-1-j] and differences x[j] - x[N-1-j] of the count pairs from j0,
// each vector stored whole: lanes past the last pair hold zeros.
template <class T>
[[gnu::always_inline]] inline void storePairs(const T* src, std::int64_t n, std::int64_t j0,
                                              std::int64_t count, T* pairSums, T* differences) {
  constexpr std::int64_t lanes = simd::kLanes<T>;
  const simd::Vec<T> low = simd::loadMasked(src + j0, simd::firstLanes<T>(count));
  const simd::Vec<T> high =
      simd::reverse(simd::loadMasked(src + n - j0 - lanes, ~simd::firstLanes<T>(lanes - count)));
  simd::store(pairSums + j0, low + high);
  simd::store(differences + j0, low - high);
}

// Every output of a length of the direct sums in one pass of at most two blocks: the sums side
// by side, so that the chains of fused steps of the vectors overlap, where one alone waits on
// the latency of each step.
static_assert(kDirectBelow<float> <= 2 * kBlockOutputs<float> &&
              kDirectBelow<double> <= 2 * kBlockOutputs<double>);

// The walks of one block of a length at their first terms: the slices of the even terms' walk
// and of the odd terms' (one step on), and their common step of two terms. Lane l of class r
// in block b holds output k = b V q + r + q l, live if k < N; its walk over the class tables
// starts at k / q and steps by (2k + c - c') / q from a term of table class c to one of c'
// (c = r at even terms, 3r mod q at odd ones); a lane with no output stays on entry 0. Slice
// r of a lane is its 16-bit element q l + r.
struct WalkStart {
  alignas(64) std::array<std::uint16_t, 32> even, odd, step;
};

template <class T>
constexpr WalkStart walkStart(std::int64_t n, std::int64_t block) {
  constexpr std::int64_t q = kOutputClasses<T>, lanes = simd::kLanes<T>;
  static_assert(q * lanes == 32);
  const std::int64_t period = 4 * n / q;
  WalkStart w{};
  for (std::int64_t r = 0; r < q; ++r) {
    const std::int64_t evenClass = r, oddClass = 3 * r % q;
    for (std::int64_t l = 0; l < lanes; ++l) {
      const std::int64_t k = block * kBlockOutputs<T> + r + q * l;
      const bool live = k < n;
      const std::int64_t start = live ? k / q : 0;
      const std::int64_t fromEven = live ? (2 * k + evenClass - oddClass) / q : 0;
      const std::int64_t fromOdd = live ? (2 * k + oddClass - evenClass) / q : 0;
      const auto slice = static_cast<std::size_t>(q * l + r);
      const std::int64_t advanced = start + fromEven;
      w.even[slice] = static_cast<std::uint16_t>(start);
      w.odd[slice] = static_cast<std::uint16_t>(advanced >= period ? advanced - period : advanced);
      w.step[slice] = static_cast<std::uint16_t>(fromEven + fromOdd);
    }
  }
  return w;
}

// By length, for the lengths of the direct sums, and block: constants of the length, where
// each call formed them (some 40 vector steps at 20 points, on the way to the first lookup).
template <class T>
inline constexpr auto kWalkStarts = [] {
  std::array<std::array<WalkStart, 2>, kDirectBelow<T>> starts{};
  for (std::int64_t n = 3; n < kDirectBelow<T>; ++n)
    for (std::int64_t b = 0; b < 2; ++b)
      starts[static_cast<std::size_t>(n)][static_cast<std::size_t>(b)] = walkStart<T>(n, b);
  return starts;
}();

// The lanes of a class vector whose outputs k = first + q l are quarter mod 4.
template <class T>
constexpr simd::Mask<T> quarterLanes(std::int64_t first, std::int64_t quarter) {
  unsigned long long bits = 0;
  for (std::int64_t l = 0; l < simd::kLanes<T>; ++l)
    if ((first + kOutputClasses<T> * l) % 4 == quarter) bits |= 1ULL << l;
  return simd::maskOf<T>(bits);
}

// Y[k] = sum_n x[n] cos(pi (2n+1) k / (2N)) over the input folded about its centre: pair sums
// for even k, pair differences for odd k, the middle element of odd N with cos(pi k / 2).
// Lanes are outputs k of one class, read from the blocks of kBlocks vectors of each class.
// Each lane's sum runs over n in increasing order, one fused step per term, from the middle's
// term or +0. Y[0], the sum of the pair sums in order, is lane 0 of class 0: its entries are
// all cos 0 = 1, so that each step rounds the sum alone, and it starts from the middle element
// or from -0, which leaves the first pair sum as it is. The pairs are formed a vector at a
// time before the sums, from the input: it is all read before an output is written.
// The scale s(k) rides on the store, one rounded product as a scaling pass would form (s(k) is
// neither 0 nor 1 at these lengths, where that pass takes shortcuts).
template <class T, std::size_t kBlocks, int kSegments, bool kHalfLast>
VyxStatus forwardDirect(const DctHeader<T>& object, const T* src, T* dst) {
  using I = simd::UnsignedOf<T>;
  using V = simd::Vec<T>;
  constexpr int q = kOutputClasses<T>, shift = q / 2;
  constexpr std::size_t classes = q;
  constexpr std::int64_t lanes = simd::kLanes<T>;
  const std::int64_t n = object.len, half = n / 2;
  const T middle = n % 2 != 0 ? src[half] : T(-0.0);
  const simd::Vec<I> lane = simd::laneIndices<I>();
  // The pair sums and differences, each vector of them stored whole on the stack, from which
  // every fused step reads its term as a broadcast: where the terms formed them one by one,
  // two scalar steps and two broadcasts a term took as many vector pipes as the lookups. (A
  // load from a masked store waits for it to reach the cache.)
  constexpr std::size_t pairVectors = (kDirectBelow<T> / 2 + lanes - 1) / lanes;
  alignas(64) T pairSums[pairVectors * std::size_t{lanes}],
      differences[pairVectors * std::size_t{lanes}];
  for (std::int64_t j0 = 0; j0 < half; j0 += lanes)
    storePairs(src, n, j0, std::min(lanes, half - j0), pairSums, differences);
  const V plusMiddle = simd::broadcast(middle), minusMiddle = simd::broadcast(-middle);
  CosineTable<T, kSegments> table[classes];
  classTables<classes, kHalfLast>(object.cosTable, n, table);
  using Slice = typename ClassLanes<T>::Slice;
  const simd::Vec<Slice> period = simd::broadcast(static_cast<Slice>(4 * n / q));
  // The middle element's term: +m where k is 0 mod 4, -m where it is 2 mod 4, lanes that
  // the class and block alone decide.
  V sum[kBlocks][classes];
  forEachIndex<static_cast<int>(kBlocks)>([&](auto b) {
    forEachIndex<q>([&](auto r) {
      constexpr std::int64_t first = b() * kBlockOutputs<T> + r();
      sum[b][r] = simd::zero<T>();
      if (n % 2 != 0)
        sum[b][r] = simd::select(quarterLanes<T>(first, 0), plusMiddle,
                                 simd::select(quarterLanes<T>(first, 2), minusMiddle, sum[b][r]));
    });
  });
  // The classes walk the even terms and the odd terms apart, two terms a step: one chain of
  // three dependent steps a term bound the pass past the chain of fused steps (two chains took
  // 0.89 of its time at 20 points in single precision, 0.93 in double).
  ClassLanes<T> walk[kBlocks][2];
  for (std::size_t b = 0; b < kBlocks; ++b) {
    const WalkStart& starts = kWalkStarts<T>[static_cast<std::size_t>(n)][b];
    walk[b][0] = {simd::load(starts.even.data()), simd::load(starts.step.data())};
    walk[b][1] = {simd::load(starts.odd.data()), walk[b][0].step};
  }
  if (n % 2 == 0) sum[0][0] = simd::select(simd::firstLanes<T>(1), plusMiddle, sum[0][0]);
  // The term n of an odd output takes the pair difference, of an even one the pair sum; the
  // class of the table that class r reads is (2n+1) r mod q, which alternates with n for odd r
  // when q is 4.
  const auto term = [&](std::int64_t j, auto oddTerm) {
    const V difference = simd::broadcast(differences[j]), pairSum = simd::broadcast(pairSums[j]);
    for (std::size_t b = 0; b < kBlocks; ++b) {
      ClassLanes<T>& termLanes = walk[b][oddTerm() ? 1 : 0];
      forEachIndex<q>([&](auto r) {
        constexpr int c = (oddTerm() ? 3 : 1) * r() % q;
        const V entry = table[c].template lookup<kHalfLast>(termLanes.template slice<r()>());
        sum[b][r] = simd::mulAdd(r() % 2 != 0 ? difference : pairSum, entry, sum[b][r]);
      });
      termLanes.advance(period);
    }
  };
  std::int64_t j = 0;
  for (; j + 1 < half; j += 2) {
    term(j, std::false_type{});
    term(j + 1, std::true_type{});
  }
  if (j < half) term(j, std::false_type{});
  // Output vector o of a block: lane m holds k = o V + m of the block, of class m mod q, from
  // that class's lane (o V + m) / q: class pairs (0, 1) for q = 2; (0, 2) and (1, 3) for q = 4,
  // the first for the even lanes.
  const V rest = simd::broadcast(object.scaleRest);
  for (std::size_t b = 0; b < kBlocks; ++b) {
    V scaled[classes];
    for (std::size_t r = 0; r < classes; ++r) scaled[r] = sum[b][r] * rest;
    if (b == 0)
      scaled[0] = simd::select(simd::firstLanes<T>(1),
                               sum[0][0] * simd::broadcast(object.scaleFirst), scaled[0]);
    for (int o = 0; o < q; ++o) {
      const std::int64_t first = static_cast<std::int64_t>(b) * kBlockOutputs<T> + o * lanes;
      if (first >= n) break;
      const simd::Vec<I> index =
          simd::shiftRight(lane + simd::broadcast(static_cast<I>(o * lanes)), shift) +
          simd::shiftLeft(simd::shiftRight(lane, shift - 1) & simd::broadcast(I{1}),
                          std::countr_zero(static_cast<unsigned>(lanes)));
      V out;
      if constexpr (q == 2)
        out = simd::permute2(scaled[0], index, scaled[1]);
      else
        out = simd::select(simd::realLanes<T>(), simd::permute2(scaled[0], index, scaled[2]),
                           simd::permute2(scaled[1], index, scaled[3]));
      simd::storeMasked(dst + first, simd::firstLanes<T>(n - first), out);
    }
  }
  return vyxStsOk;
}

// The lanes of output vector kOutput that the pair kPair of packed vectors holds, and where:
// position p = 4 (k mod Q) + k / Q of the packed classes holds output k (below).
template <class I>
struct OutputPick {
  std::array<I, 8> index{};
  unsigned long long lanes = 0;
};
template <class I, std::int64_t kClasses>
constexpr OutputPick<I> outputPick(std::int64_t output, std::int64_t pair) {
  OutputPick<I> pick;
  for (std::int64_t i = 0; i < 8; ++i) {
    const std::int64_t k = 8 * output + i, p = 4 * (k % kClasses) + k / kClasses;
    if (k >= 4 * kClasses || p / 16 != pair) continue;
    pick.index[static_cast<std::size_t>(i)] = static_cast<I>(p % 16);
    pick.lanes |= 1ULL << i;
  }
  return pick;
}

// Double precision at N = 4Q from 20 points: the sums of forwardDirect over the classes of the
// table modulo Q, 16 entries each, so that a lookup is one two-vector permute with no segment
// to choose and no walk to wrap (the permute reads its index modulo 16): 5 permutes a term at
// 20 points, where four classes of 20 entries took 8 and their segment tests. Lane l of class
// r holds output k = r + Q l, live for l < 4; at term j its entry (2j+1) k mod 4N is entry
// (2j+1) l + floor((2j+1) r / Q) of class (2j+1) r mod Q: the lanes' part grows by 2l a term,
// the class's part and the class are constants of the term, and the terms unroll. Odd Q
// mixes the parities of k in a class: its lanes take the pair sum or the difference by mask.
template <class T, int kClasses>
[[gnu::flatten]] VyxStatus forwardDirectSixteen(const DctHeader<T>& object, const T* src, T* dst) {
  using I = simd::UnsignedOf<T>;
  using V = simd::Vec<T>;
  constexpr std::int64_t lanes = simd::kLanes<T>, q = kClasses, n = 4 * q, half = 2 * q;
  static_assert(lanes == 8 && kClasses >= 5);
  constexpr std::size_t classes = kClasses;
  constexpr std::size_t pairVectors = (half + lanes - 1) / lanes;
  alignas(64) T pairSums[pairVectors * std::size_t{lanes}],
      differences[pairVectors * std::size_t{lanes}];
  forEachIndex<static_cast<int>(pairVectors)>([&](auto v) {
    constexpr std::int64_t j0 = v() * lanes;
    storePairs(src, n, j0, std::min(lanes, half - j0), pairSums, differences);
  });
  // Read back through pointers the compiler cannot follow: from the values it stored it would
  // broadcast each term with a permute, on the pipes that the lookups need.
  const T* const sums = simd::opaque(static_cast<const T*>(pairSums));
  const T* const diffs = simd::opaque(static_cast<const T*>(differences));
  V low[classes], high[classes], sum[classes];
  for (std::size_t c = 0; c < classes; ++c) {
    low[c] = simd::load(object.cosTable + 16 * c);
    high[c] = simd::load(object.cosTable + 16 * c + 8);
    sum[c] = simd::zero<T>();
  }
  // Y[0] starts from -0, which leaves the first pair sum as it is.
  sum[0] = simd::select(simd::firstLanes<T>(1), simd::broadcast(T(-0.0)), sum[0]);
  const simd::Vec<I> twoLanes = simd::laneIndices<I>() + simd::laneIndices<I>();
  simd::Vec<I> lanePart = simd::laneIndices<I>();
  forEachIndex<static_cast<int>(half)>([&](auto j) {
    const V pairSum = simd::broadcast(sums[j]), difference = simd::broadcast(diffs[j]);
    // Odd k: for odd Q the lanes of odd l in the classes of even r, of even l in the others.
    const V evenClassTerm =
        q % 2 != 0 ? simd::select(simd::maskOf<T>(0xAA), difference, pairSum) : pairSum;
    const V oddClassTerm =
        q % 2 != 0 ? simd::select(simd::maskOf<T>(0x55), difference, pairSum) : difference;
    // Held in a register: as a constant, each lookup would load an index of its own.
    const simd::Vec<I> part = simd::opaque(lanePart);
    forEachIndex<kClasses>([&](auto r) {
      constexpr std::int64_t multiple = (2 * j() + 1) * r();
      constexpr std::size_t c = static_cast<std::size_t>(multiple % q);
      const simd::Vec<I> index =
          multiple < q ? part : part + simd::broadcast(static_cast<I>(multiple / q));
      const V entry = simd::permute2(low[c], index, high[c]);
      sum[r] = simd::mulAdd(r() % 2 == 0 ? evenClassTerm : oddClassTerm, entry, sum[r]);
    });
    lanePart = part + twoLanes;
  });
  const V rest = simd::broadcast(object.scaleRest);
  V scaled[classes];
  for (std::size_t r = 0; r < classes; ++r) scaled[r] = sum[r] * rest;
  scaled[0] =
      simd::select(simd::firstLanes<T>(1), sum[0] * simd::broadcast(object.scaleFirst), scaled[0]);
  // The live halves of the classes two to a vector: position 4r + l holds output r + Q l.
  constexpr std::size_t packed = (classes + 1) / 2;
  static constexpr std::array<I, 8> lowHalves{0, 1, 2, 3, 8, 9, 10, 11};
  V both[packed];
  for (std::size_t i = 0; i < packed; ++i)
    both[i] = 2 * i + 1 < classes
                  ? simd::permute2(scaled[2 * i], simd::load(lowHalves.data()), scaled[2 * i + 1])
                  : scaled[2 * i];
  forEachIndex<static_cast<int>((n + lanes - 1) / lanes)>([&](auto o) {
    V out = simd::zero<T>();
    forEachIndex<static_cast<int>((packed + 1) / 2)>([&](auto t) {
      static constexpr OutputPick<I> pick = outputPick<I, q>(o(), t());
      if constexpr (pick.lanes != 0) {
        const simd::Vec<I> index = simd::load(pick.index.data());
        const V part = 2 * t() + 1 < static_cast<int>(packed)
                           ? simd::permute2(both[2 * t()], index, both[2 * t() + 1])
                           : simd::permute(both[2 * t()], index);
        out = simd::select(simd::maskOf<T>(pick.lanes), part, out);
      }
    });
    constexpr std::int64_t first = o() * lanes;
    if constexpr (first + lanes <= n)
      simd::store(dst + first, out);
    else
      simd::storeMasked(dst + first, simd::firstLanes<T>(n - first), out);
  });
  return vyxStsOk;
}

template <class T>
using ForwardDirectKernel = VyxStatus (*)(const DctHeader<T>&, const T*, T*);

template <class T, int kSegments>
constexpr ForwardDirectKernel<T> forwardDirectOf(bool twoBlocks, bool halfLast) {
  if (twoBlocks)
    return halfLast ? &forwardDirect<T, 2, kSegments, true>
                    : &forwardDirect<T, 2, kSegments, false>;
  return halfLast ? &forwardDirect<T, 1, kSegments, true> : &forwardDirect<T, 1, kSegments, false>;
}

// The kernel of N/4 classes Q, for the Q of the double precision lengths that take it.
template <class T, int... kClasses>
constexpr ForwardDirectKernel<T> forwardDirectSixteenOf(std::int64_t classes,
                                                        std::integer_sequence<int, kClasses...>) {
  ForwardDirectKernel<T> kernel = nullptr;
  if constexpr (sizeof(T) == 8)
    (
        [&] {
          if (classes == kClasses) kernel = &forwardDirectSixteen<T, kClasses>;
        }(),
        ...);
  return kernel;
}

// The forward direct kernel of each length of the path: of N/4 classes where the object's
// table holds those, else by its count of blocks, of held segments of the class tables, and
// whether their entries end in the first vector of the last segment. One indexed call, where
// the call tested the length for each.
template <class T>
inline constexpr auto kForwardDirect = [] {
  std::array<ForwardDirectKernel<T>, kDirectBelow<T>> kernels{};
  for (std::int32_t n = 3; n < kDirectBelow<T>; ++n) {
    if (dctPathOf(n, kDirectBelow<T>) != DctPath::direct) continue;
    if (cosineClassesOf<T>(n) != kOutputClasses<T>) {
      kernels[static_cast<std::size_t>(n)] = forwardDirectSixteenOf<T>(
          cosineClassesOf<T>(n), std::integer_sequence<int, 5, 6, 7, 9, 10, 11>{});
      continue;
    }
    const std::int64_t classEntries = 4 * std::int64_t{n} / kOutputClasses<T>;
    const std::int64_t segments = (classEntries + kTableSegment<T> - 1) / kTableSegment<T>;
    const bool halfLast = classEntries <= kTableSegment<T> * segments - simd::kLanes<T>;
    const bool twoBlocks = n > kBlockOutputs<T>;
    kernels[static_cast<std::size_t>(n)] =
        segments == 1   ? forwardDirectOf<T, 1>(twoBlocks, halfLast)
        : segments == 2 ? forwardDirectOf<T, 2>(twoBlocks, halfLast)
                        : forwardDirectOf<T, 3>(twoBlocks, halfLast);
  }
  return kernels;
}();

template <class T>
constexpr bool everyDirectLengthHasAKernel() {
  for (std::int32_t n = 3; n < kDirectBelow<T>; ++n)
    if (dctPathOf(n, kDirectBelow<T>) == DctPath::direct &&
        kForwardDirect<T>[static_cast<std::size_t>(n)] == nullptr)
      return false;
  return true;
}
static_assert(everyDirectLengthHasAKernel<float>() && everyDirectLengthHasAKernel<double>());

// The outputs of kBlocks vectors from j0 on, all whole but the last, which holds one at least:
// their even and odd sums side by side in one pass over the coefficients, so that the chains
// of fused steps of the vectors overlap.
template <class T, std::size_t kBlocks, int kSegments>
void inverseBlocks(const DctHeader<T>& object, const T* work, std::int64_t j0, T* dst) {
  using I = simd::UnsignedOf<T>;
  using V = simd::Vec<T>;
  constexpr std::int64_t lanes = simd::kLanes<T>;
  const std::int64_t n = object.len, half = n / 2;
  const simd::Vec<I> lane = simd::laneIndices<I>();
  const CosineTable<T, kSegments> table(object.cosTable, n);
  CosineLanes<T> walk[kBlocks];
  V even[kBlocks], odd[kBlocks];
  for (std::size_t b = 0; b < kBlocks; ++b) {
    const std::int64_t first = j0 + static_cast<std::int64_t>(b) * lanes;
    const simd::Vec<I> j = lane + simd::broadcast(static_cast<I>(first));
    const simd::Vec<I> oddMultiple = j + j + simd::broadcast(I{1});  // 2j + 1
    walk[b] = cosineLanes<T>(n, simd::firstLanes<I>(half - first), oddMultiple, oddMultiple);
    // Even N starts the odd sum at its first product, odd N fuses that product onto zero: the
    // two differ in the sign of a zero only.
    even[b] = simd::broadcast(work[0]);
    odd[b] = n % 2 == 0
                 ? simd::broadcast(work[1]) * walk[b].next(table)
                 : simd::mulAdd(simd::broadcast(work[1]), walk[b].next(table), simd::zero<T>());
  }
  std::int64_t k = 2;
  for (; k + 1 < n; k += 2) {
    const V evenTerm = simd::broadcast(work[k]), oddTerm = simd::broadcast(work[k + 1]);
    for (std::size_t b = 0; b < kBlocks; ++b) {
      even[b] = simd::mulAdd(evenTerm, walk[b].next(table), even[b]);
      odd[b] = simd::mulAdd(oddTerm, walk[b].next(table), odd[b]);
    }
  }
  if (k < n) {
    const V evenTerm = simd::broadcast(work[k]);
    for (std::size_t b = 0; b < kBlocks; ++b)
      even[b] = simd::mulAdd(evenTerm, walk[b].next(table), even[b]);
  }
  for (std::size_t b = 0; b < kBlocks; ++b) {
    const std::int64_t first = j0 + static_cast<std::int64_t>(b) * lanes;
    const std::int64_t count = std::min(lanes, half - first);
    simd::storeMasked(dst + first, simd::firstLanes<T>(count), odd[b] + even[b]);
    // Lane l of the first count lanes goes to N-1-(first+l): the count lanes reversed among
    // themselves, stored from N-first-count.
    const simd::Vec<I> reversed = simd::broadcast(static_cast<I>(count - 1)) - lane;
    simd::storeMasked(dst + n - first - count, simd::firstLanes<T>(count),
                      simd::permute(even[b] - odd[b], reversed));
  }
}

// x[n] = E(n) + O(n) and x[N-1-n] = E(n) - O(n), E over the even coefficients, O over the odd.
// Lanes are outputs n < N/2, each with its two sums in increasing k; the pair N-1-n is stored
// reversed. The vectors go two to a pass while a second has an output of its own.
template <class T>
void inverseDirect(const DctHeader<T>& object, const T* src, T* dst, T* work) {
  constexpr std::int64_t lanes = simd::kLanes<T>;
  const std::int64_t n = object.len, half = n / 2;
  TypedEntries<T>::copy(src, work, static_cast<int>(n));
  work[0] *= object.scaleFirst;
  TypedEntries<T>::scaleInPlace(object.scaleRest, work + 1, static_cast<int>(n - 1));
  withSegments<T>(tableSegments<T>(n), [&](auto segments) {
    std::int64_t j0 = 0;
    for (; half - j0 > lanes; j0 += 2 * lanes)
      inverseBlocks<T, 2, segments()>(object, work, j0, dst);
    if (j0 < half) inverseBlocks<T, 1, segments()>(object, work, j0, dst);
  });
  if (n % 2 != 0) {
    T plus = work[0], minus = work[2];
    for (std::int64_t k = 4; k < n; k += 4) plus += work[k];
    for (std::int64_t k = 6; k < n; k += 4) minus += work[k];
    dst[half] = plus - minus;
  }
}

// Power-of-two N: v[j] = x[2j], v[N-1-j] = x[2j+1]; V = real FFT of v in the Perm layout;
// X[k] = s(k) Re(exp(-i pi k / (2N)) V[k]) and X[N-k] = -s(k) Im(...), both from one twiddled
// pair. The inverse runs the same steps backward.
template <class T, Direction kDirection>
VyxStatus realFftPath(const DctHeader<T>& object, const T* src, T* dst, std::uint8_t* work) {
  using Fft = transform::RealFft<T>;
  constexpr std::int64_t pairs = kPairsPerVector<T>;
  const std::int64_t n = object.len;
  T* scratch = reinterpret_cast<T*>(work);
  std::uint8_t* fftWork = work + static_cast<std::int64_t>(sizeof(T)) * n;
  const auto* fft = static_cast<const typename Fft::Spec*>(object.fftSpec);
  const T* w = object.twiddle;
  if constexpr (kDirection == Direction::forward) {
    for (std::int64_t j = 0; j < n / 2; j += pairs)
      splitPairs(simd::load(src + 2 * j), scratch + j, scratch + n - 1 - j);
    if (const VyxStatus s = Fft::forwardPerm(scratch, scratch, fft, fftWork); s != vyxStsOk)
      return s;
    for (std::int64_t k = 0; k < n / 2; k += pairs)
      splitPairs(twiddlePairs(simd::load(scratch + 2 * k), simd::load(w + 2 * k)), dst + k,
                 dst + n - k, pairs, k != 0);
    dst[0] = w[0] * scratch[0];
    dst[n / 2] = w[0] * scratch[1];
  } else {
    for (std::int64_t k = 0; k < n / 2; k += pairs)
      simd::store(scratch + 2 * k, twiddlePairs(joinPairs(src + k, src + n - k, pairs, k != 0),
                                                simd::load(w + 2 * k)));
    scratch[0] = w[0] * src[0];
    scratch[1] = w[0] * src[n / 2];
    if (const VyxStatus s = Fft::inversePerm(scratch, scratch, fft, fftWork); s != vyxStsOk)
      return s;
    for (std::int64_t j = 0; j < n / 2; j += pairs)
      simd::store(dst + 2 * j, joinPairs(scratch + j, scratch + n - 1 - j));
  }
  return vyxStsOk;
}

// The circular convolution of the chirped values in W with the conjugate chirp:
// W <- IFFT(B FFT(W)) over M points, B the conjugate chirp's spectrum divided by M. The product
// with the chirp c that completes the length-n DFT c (IFFT(B FFT(c W))) is the caller's, in the
// pass that next reads W.
template <class T>
VyxStatus chirpConvolution(const DctHeader<T>& object, T* w, std::uint8_t* fftWork) {
  using Fft = transform::ComplexFft<T>;
  using Complex = typename Fft::Complex;
  auto* z = reinterpret_cast<Complex*>(w);
  const auto* fft = static_cast<const typename Fft::Spec*>(object.fftSpec);
  const int m = object.fftLen;
  if (const VyxStatus s = Fft::forward(z, z, fft, fftWork); s != vyxStsOk) return s;
  TypedEntries<Complex>::multiplyInPlace(reinterpret_cast<const Complex*>(object.chirpSpectrum), z,
                                         m);
  return Fft::inverse(z, z, fft, fftWork);
}

// c[k] W[k] for the one value k, as the product pass forms it, in lanes 0 and 1. Kept in a
// register: a load of it from a masked store would wait for the store to reach the cache.
template <class T>
inline simd::Vec<T> chirpOne(const T* w, const T* chirp, std::int64_t k) {
  const simd::Mask<T> one = simd::firstLanes<T>(2);
  return arith::complexProduct(simd::loadMasked(chirp + 2 * k, one),
                               simd::loadMasked(w + 2 * k, one));
}

// Packs the spectra of the two halves back into one complex sequence W of length n, the inverse
// of the forward split: each W[m] against W[n - m] for 0 < m < n/2 with the split weight S[m].
// With (x0, x1) = W[m], (x2, x3) = W[n - m], (s0, s1) = S[m]:
//   u1 = s1 (x0 - x2) - s0 (x1 + x3), u2 = s0 (x0 - x2) + s1 (x1 + x3),
//   W[n - m] = ((x0 + x2) + u1, u2 + (x1 - x3)), W[m] = ((x0 + x2) - u1, u2 - (x1 - x3)).
// Each vector takes P consecutive m and the mirrored run of n - m, read reversed.
template <class T>
void packHalves(T* w, const T* split, std::int64_t n) {
  using V = simd::Vec<T>;
  constexpr std::int64_t lanes = simd::kLanes<T>, perVector = lanes / 2;
  const std::int64_t lastM = (n - 1) / 2;
  for (std::int64_t m0 = 1; m0 <= lastM; m0 += perVector) {
    const std::int64_t count = std::min(perVector, lastM - m0 + 1);
    const simd::Mask<T> low = simd::firstLanes<T>(2 * count),
                        high = ~simd::firstLanes<T>(lanes - 2 * count);
    T* mirror = w + 2 * (n - m0 - perVector + 1);
    const V lo = simd::loadMasked(w + 2 * m0, low);
    const V hi = simd::reversePairs(simd::loadMasked(mirror, high));
    const V sv = simd::loadMasked(split + 2 * m0, low);
    const V x0 = simd::duplicateReal(lo), x1 = simd::duplicateImag(lo);
    const V x2 = simd::duplicateReal(hi), x3 = simd::duplicateImag(hi);
    const V s0 = simd::duplicateReal(sv), s1 = simd::duplicateImag(sv);
    const V sum = x1 + x3, difference = x0 - x2;
    const simd::Mask<T> re = simd::realLanes<T>();
    const V u1 = simd::negMulAdd(s0, sum, s1 * difference),
            u2 = simd::mulAdd(s1, sum, s0 * difference);
    const V plus = x0 + x2, minus = x1 - x3;
    simd::storeMasked(w + 2 * m0, low, simd::select(re, plus - u1, u2 - minus));
    simd::storeMasked(mirror, high, simd::reversePairs(simd::select(re, plus + u1, u2 + minus)));
  }
}

// Forward, from the convolution to the outputs for V values m at a time from m = 1 and their
// mirrored run n - m: the chirp product, the split of the pairs W[m], W[n - m] (below) and the
// weights P of the outputs k = m and k = n - m,
//   X[k] = P.re Y.re + P.im Y.im and, even N, X[N-k] = P.im Y.re - P.re Y.im,
// each step rounded as in the passes that the steps name, on values held as real and imaginary
// parts, which spares them most of their permutes. With (x0, x1) = W[m], (x2, x3) = W[n - m],
// each chirped, and (s0, s1) = S[m]:
//   t1 = s0 (x1 + x3) + s1 (x0 - x2), t2 = s1 (x1 + x3) - s0 (x0 - x2),
//   Y[m] = (x2 + t1, t2 - x3), Y[n - m] = (x0 - t1, t2 - x1).
// Every m from 1 to (n - 1) / 2: the last block stores only the lanes of its values, reading
// whole vectors of W and of the tables, which hold n values (n > 2 V - 2 where a block starts
// past m = 1, and n > V where one starts there).
template <class T>
void forwardSplitOutputs(const DctHeader<T>& object, const T* w, T* dst, std::int64_t n) {
  using V = simd::Vec<T>;
  constexpr std::int64_t lanes = simd::kLanes<T>;
  const std::int64_t len = object.len, lastM = (n - 1) / 2;
  const bool even = len % 2 == 0;
  const auto block = [&]<bool kWhole>(std::int64_t m0, std::int64_t count) {
    const std::int64_t mirror = n - m0 - (lanes - 1);  // lane l holds n - m0 - l
    const simd::PartVectors<T> c0 = planar(object.chirp + 2 * m0),
                               c1 = planarDown(object.chirp + 2 * mirror);
    const simd::PartVectors<T> lo = planar(w + 2 * m0), hi = planarDown(w + 2 * mirror);
    const V x0 = simd::mulSub(c0.re, lo.re, c0.im * lo.im);
    const V x1 = simd::mulAdd(c0.re, lo.im, c0.im * lo.re);
    const V x2 = simd::mulSub(c1.re, hi.re, c1.im * hi.im);
    const V x3 = simd::mulAdd(c1.re, hi.im, c1.im * hi.re);
    const simd::PartVectors<T> s = planar(object.split + 2 * m0);
    const V sum = x1 + x3, difference = x0 - x2;
    const V t1 = simd::mulAdd(s.im, difference, s.re * sum),
            t2 = simd::negMulAdd(s.re, difference, s.im * sum);
    const V loRe = x2 + t1, loIm = t2 - x3, hiRe = x0 - t1, hiIm = t2 - x1;
    const simd::PartVectors<T> p0 = planar(object.twiddle + 2 * m0),
                               p1 = planarDown(object.twiddle + 2 * mirror);
    // The lanes of the values m0 + l, and reversed, of the values m0 + V - 1 - l.
    const auto store = [&](T* to, bool reversed, V value) {
      if constexpr (kWhole)
        simd::store(to, value);
      else
        simd::storeMasked(
            to, reversed ? ~simd::firstLanes<T>(lanes - count) : simd::firstLanes<T>(count), value);
    };
    store(dst + m0, false, simd::mulAdd(p0.im, loIm, p0.re * loRe));
    store(dst + mirror, true, simd::reverse(simd::mulAdd(p1.im, hiIm, p1.re * hiRe)));
    if (even) {
      store(dst + len - m0 - (lanes - 1), true,
            simd::reverse(simd::negMulAdd(p0.re, loIm, p0.im * loRe)));
      store(dst + len - n + m0, false, simd::negMulAdd(p1.re, hiIm, p1.im * hiRe));
    }
  };
  std::int64_t m0 = 1;
  for (; m0 + lanes - 1 <= lastM; m0 += lanes) block.template operator()<true>(m0, lanes);
  if (m0 <= lastM) block.template operator()<false>(m0, lastM - m0 + 1);
}

// Other lengths: the DCT as a DFT of n = N/2 (even N, the reordered signal packed two reals to
// a complex value) or n = N (odd N, the input packed likewise), through the chirp; the split
// weights S separate the packed halves' spectra and the weights P apply exp(-i pi k / (2N))
// and s(k).
template <class T, Direction kDirection>
VyxStatus chirpZPath(const DctHeader<T>& object, const T* src, T* dst, std::uint8_t* work) {
  using Complex = typename transform::ComplexFft<T>::Complex;
  using V = simd::Vec<T>;
  constexpr std::int64_t lanes = simd::kLanes<T>, perVector = lanes / 2;
  const std::int64_t len = object.len, half = len / 2, m = object.fftLen;
  const std::int64_t n = len % 2 == 0 ? half : len;
  const bool even = len % 2 == 0;
  T* w = reinterpret_cast<T*>(work);
  std::uint8_t* fftWork = work + 2 * static_cast<std::int64_t>(sizeof(T)) * m;
  const auto* chirp = reinterpret_cast<const Complex*>(object.chirp);
  const T* p = object.twiddle;
  const auto pairsAt = [](std::int64_t k0, std::int64_t end) {
    return std::min<std::int64_t>(kPairsPerVector<T>, end - k0);
  };
  if constexpr (kDirection == Direction::forward) {
    if (even) {
      // v[j] = x[2j], v[N-1-j] = x[2j+1], read as n complex values and multiplied by the chirp:
      // V pairs at a time, whose a's and b's are each a whole vector of complex values. Each
      // vector of the chirp is loaded once, where the product's two shuffles of it read it twice.
      // The zeros behind them go two whole vectors a step beside the products, whose permutes
      // leave the stores idle, from the first vector boundary past the values; the rest after.
      const T* c = object.chirp;
      const std::int64_t zeroHead = (lanes - len % lanes) % lanes;
      simd::storeMasked(w + len, simd::firstLanes<T>(zeroHead), simd::zero<T>());
      T* zeros = w + len + zeroHead;
      T* const zerosEnd = w + 2 * m;
      std::int64_t j = 0;
      for (; j + lanes <= half; j += lanes) {
        const PairRuns<T> runs =
            separatePairs(simd::load(src + 2 * j), simd::load(src + 2 * j + lanes));
        const std::int64_t high = len - j - lanes;
        simd::store(w + j, arith::complexProduct(simd::opaque(simd::load(c + j)), runs.a));
        simd::store(w + high, arith::complexProduct(simd::opaque(simd::load(c + high)), runs.b));
        if (zerosEnd - zeros >= 2 * lanes) {
          simd::store(zeros, simd::zero<T>());
          simd::store(zeros + lanes, simd::zero<T>());
          zeros += 2 * lanes;
        }
      }
      for (; zeros < zerosEnd; zeros += lanes) simd::store(zeros, simd::zero<T>());
      // The pairs left, from both ends of the middle run of W.
      for (std::int64_t i = j; i < half; i += perVector) {
        const std::int64_t count = pairsAt(i, half);
        splitPairs(simd::loadMasked(src + 2 * i, simd::firstLanes<T>(2 * count)), w + i,
                   w + len - 1 - i, count);
      }
      TypedEntries<Complex>::multiplyInPlace(chirp + j / 2, reinterpret_cast<Complex*>(w) + j / 2,
                                             static_cast<int>(half - j));
    } else {
      TypedEntries<Complex>::multiply(chirp, reinterpret_cast<const Complex*>(src),
                                      reinterpret_cast<Complex*>(w), static_cast<int>(half));
      const T last = src[len - 1];
      w[2 * half] = object.chirp[2 * half] * last;
      w[2 * half + 1] = object.chirp[2 * half + 1] * last;
      TypedEntries<T>::zero(w + len + 1, static_cast<int>(2 * m - len - 1));
    }
    if (const VyxStatus st = chirpConvolution(object, w, fftWork); st != vyxStsOk) return st;
    // Every pair of values m and n - m at once; then k = 0 and, n even, k = n/2.
    forwardSplitOutputs(object, w, dst, n);
    const simd::Vec<T> first = chirpOne(w, object.chirp, 0);
    const T a = simd::extract(first, 0), b = simd::extract(first, 1);
    w[0] = a + b;
    w[1] = a - b;
    if (n % 2 == 0) {
      const simd::Vec<T> centre = chirpOne(w, object.chirp, n / 2);
      w[n] = simd::extract(centre, 0);
      w[n + 1] = -simd::extract(centre, 1);
    }
    // X[k] = P.re Y.re + P.im Y.im and, even N, X[N-k] = P.im Y.re - P.re Y.im. X[N] is no
    // output, and X[0] and X[N/2] are written last.
    const auto weigh = [&](std::int64_t begin, std::int64_t end) {
      for (std::int64_t k = begin; k < end; k += perVector) {
        const std::int64_t count = pairsAt(k, end);
        const simd::Mask<T> m2 = simd::firstLanes<T>(2 * count);
        const V r = weighPairs(simd::loadMasked(w + 2 * k, m2), simd::loadMasked(p + 2 * k, m2));
        splitPairs(r, dst + k, dst + len - k, count, k != 0, even);
      }
    };
    weigh(0, 1);
    if (n % 2 == 0) weigh(n / 2, n / 2 + 1);
    if (even) {
      dst[0] = p[0] * w[0];
      dst[half] = p[0] * w[1];
    }
  } else {
    if (even) {
      // W[k] = (P.re X[k] + P.im X[N-k], P.im X[k] - P.re X[N-k]).
      for (std::int64_t k = 0; k < half; k += perVector) {
        const std::int64_t count = pairsAt(k, half);
        const simd::Mask<T> m2 = simd::firstLanes<T>(2 * count);
        simd::storeMasked(w + 2 * k, m2,
                          weighPairs(joinPairs(src + k, src + len - k, count, k != 0),
                                     simd::loadMasked(p + 2 * k, m2)));
      }
      w[0] = p[0] * src[0];
      w[1] = p[0] * src[half];
    } else {
      // W[k] = P[k] X[k].
      const auto duplicate = simd::shiftRight(simd::laneIndices<simd::SignedOf<T>>(), 1);
      for (std::int64_t k = 0; k < len; k += perVector) {
        const std::int64_t count = pairsAt(k, len);
        const simd::Mask<T> m2 = simd::firstLanes<T>(2 * count);
        const V x = simd::permute(simd::loadMasked(src + k, simd::firstLanes<T>(count)), duplicate);
        simd::storeMasked(w + 2 * k, m2, simd::loadMasked(p + 2 * k, m2) * x);
      }
    }
    const T a = w[0], b = w[1];
    w[0] = a + b;
    w[1] = a - b;
    packHalves(w, object.split, n);
    if (n % 2 == 0) {
      w[n] = 2 * w[n];
      w[n + 1] = -2 * w[n + 1];
    }
    TypedEntries<Complex>::multiplyInPlace(chirp, reinterpret_cast<Complex*>(w),
                                           static_cast<int>(n));
    TypedEntries<T>::zero(w + 2 * n, static_cast<int>(2 * (m - n)));
    if (const VyxStatus st = chirpConvolution(object, w, fftWork); st != vyxStsOk) return st;
    TypedEntries<Complex>::multiplyInPlace(chirp, reinterpret_cast<Complex*>(w),
                                           static_cast<int>(n));
    if (even) {
      for (std::int64_t j = 0; j < half; j += perVector) {
        const std::int64_t count = pairsAt(j, half);
        simd::storeMasked(dst + 2 * j, simd::firstLanes<T>(2 * count),
                          joinPairs(w + j, w + len - 1 - j, count));
      }
    } else {
      TypedEntries<T>::copy(w, dst, static_cast<int>(len));
    }
  }
  return vyxStsOk;
}

template <class T, Direction kDirection>
VyxStatus compute(const void* spec, const T* src, T* dst, std::uint8_t* buffer) {
  if (spec == nullptr || src == nullptr || dst == nullptr) return vyxStsNullPointer;
  const auto& object = *static_cast<const DctHeader<T>*>(spec);
  if (object.id != kDctId<T, kDirection>) return vyxStsWrongObject;
  if (buffer == nullptr && object.workSize > 0) return vyxStsNullPointer;
  if (object.isSmall != 0) {
    kDctCodelets<T, kDirection>[object.len](src, dst);
    return vyxStsOk;
  }
  std::uint8_t* work = alignUp(buffer, 64);
  if (object.isPow2 != 0) return realFftPath<T, kDirection>(object, src, dst, work);
  if (object.isChirpZ != 0) return chirpZPath<T, kDirection>(object, src, dst, work);
  if constexpr (kDirection == Direction::forward) {
    return kForwardDirect<T>[static_cast<std::size_t>(object.len)](object, src, dst);
  } else {
    inverseDirect(object, src, dst, reinterpret_cast<T*>(work));
    return vyxStsOk;
  }
}

}  // namespace
}  // namespace vyx::dct

using vyx::dct::Direction;

VyxStatus vyxsDCTFwd_32f(const Vyx32f* pSrc, Vyx32f* pDst, const VyxsDCTFwdSpec_32f* pDCTSpec,
                         Vyx8u* pBuffer) {
  return vyx::dct::compute<float, Direction::forward>(pDCTSpec, pSrc, pDst, pBuffer);
}
VyxStatus vyxsDCTFwd_32f_I(Vyx32f* pSrcDst, const VyxsDCTFwdSpec_32f* pDCTSpec, Vyx8u* pBuffer) {
  return vyx::dct::compute<float, Direction::forward>(pDCTSpec, pSrcDst, pSrcDst, pBuffer);
}
VyxStatus vyxsDCTInv_32f(const Vyx32f* pSrc, Vyx32f* pDst, const VyxsDCTInvSpec_32f* pDCTSpec,
                         Vyx8u* pBuffer) {
  return vyx::dct::compute<float, Direction::inverse>(pDCTSpec, pSrc, pDst, pBuffer);
}
VyxStatus vyxsDCTInv_32f_I(Vyx32f* pSrcDst, const VyxsDCTInvSpec_32f* pDCTSpec, Vyx8u* pBuffer) {
  return vyx::dct::compute<float, Direction::inverse>(pDCTSpec, pSrcDst, pSrcDst, pBuffer);
}
VyxStatus vyxsDCTFwd_64f(const Vyx64f* pSrc, Vyx64f* pDst, const VyxsDCTFwdSpec_64f* pDCTSpec,
                         Vyx8u* pBuffer) {
  return vyx::dct::compute<double, Direction::forward>(pDCTSpec, pSrc, pDst, pBuffer);
}
VyxStatus vyxsDCTFwd_64f_I(Vyx64f* pSrcDst, const VyxsDCTFwdSpec_64f* pDCTSpec, Vyx8u* pBuffer) {
  return vyx::dct::compute<double, Direction::forward>(pDCTSpec, pSrcDst, pSrcDst, pBuffer);
}
VyxStatus vyxsDCTInv_64f(const Vyx64f* pSrc, Vyx64f* pDst, const VyxsDCTInvSpec_64f* pDCTSpec,
                         Vyx8u* pBuffer) {
  return vyx::dct::compute<double, Direction::inverse>(pDCTSpec, pSrc, pDst, pBuffer);
}
VyxStatus vyxsDCTInv_64f_I(Vyx64f* pSrcDst, const VyxsDCTInvSpec_64f* pDCTSpec, Vyx8u* pBuffer) {
  return vyx::dct::compute<double, Direction::inverse>(pDCTSpec, pSrcDst, pSrcDst, pBuffer);
}
