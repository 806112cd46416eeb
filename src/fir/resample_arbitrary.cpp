// ResamplePolyphase: resampling by any positive factor, given afresh on every call. The state
// tabulates one half of a Kaiser-windowed sinc lowpass, nStep entries to an input sample over
// window / 2 input samples; an output at time t (in input samples) sums the inputs around it
// weighted by the table read at their distances from t, linearly interpolated. Below factor 1
// the distances are scaled by the factor, widening the filter to the narrower output band,
// and the output by the factor, keeping unity gain.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "fir/kaiser_sinc.h"
#include "frame/checks.h"
#include "frame/memory_cursor.h"
#include "simd/ops.h"
#include "vyxs/arith.h"
#include "vyxs/fir.h"
#include "vyxs/stats.h"

namespace vyx::fir {
namespace {

struct ArbitraryState {
  std::int32_t nStep, filterLen;
  float gain;
  std::uint32_t mode;  // 1: a single precision table; 2: a 16-bit one (16-bit states)
  void* filter;
};
constexpr std::int64_t kTableAt = 40;
static_assert(sizeof(ArbitraryState) <= kTableAt);

// The state lies at the caller's pointer, at any byte address: the record is copied in and out
// as bytes, and the table and the design start at the first addresses from their places that
// suit their elements, which their areas' slack holds (the table's area reaches byte 64 +
// r64(e (L + 2)), the design's holds one double more than it uses). Once the table is built,
// the design area holds the table again, in doubles and in rows, one for each residue r of
// nStep: F[r], F[r + nStep], F[r + 2 nStep], ... contiguous, so that the taps of one output at
// factor 1 and above, F[j], F[j + nStep], ..., and their neighbours F[j + 1], F[j + 1 + nStep],
// ..., are two runs read by vector loads with nothing to convert.
ArbitraryState stateRecord(const void* state) {
  ArbitraryState s;
  std::memcpy(&s, state, sizeof s);
  return s;
}

constexpr std::int64_t kLongestTable = 0xFFFFFFD;

// The table's last index L, or -1 for a window that no table serves (too narrow for nStep, not
// a number, or too long).
std::int64_t tableEnd(float window, int nStep) {
  if (2.0 / nStep > static_cast<double>(window) || !std::isfinite(window)) return -1;
  const float product = (window * 0.5f) * static_cast<float>(nStep);
  if (!(product <= static_cast<float>(kLongestTable))) return -1;
  return static_cast<std::int64_t>(product);
}

// The state's bytes: the record, the table of L + 2 entries, the design of L + 1 doubles.
std::int64_t stateSize(std::int64_t L, std::int64_t entryBytes) {
  return 64 + round64(entryBytes * (L + 2)) + round64(8 * (L + 2));
}

// The rows' copy of the table, L + 2 doubles at the first multiple of 8 bytes from 16 bytes
// before the design area: the table's area leaves at least 21 bytes unused at its end, and the
// design area 8 * (L + 2) or more, so the rows fit whatever the state's alignment.
template <class Byte>
auto* rowsAt(Byte* state, std::int64_t filterLen, std::int64_t entryBytes) {
  using Double = std::conditional_t<std::is_const_v<Byte>, const double, double>;
  return reinterpret_cast<Double*>(
      alignUp(state + 48 + round64(entryBytes * (filterLen + 1)), sizeof(double)));
}

// The rows' copy of the table's L + 2 entries: the first `longer` rows hold one entry more than
// the others. The divisions are made once, here.
struct Rows {
  std::int64_t nStep, across, longer;  // across = (L + 2) / nStep, longer = (L + 2) % nStep
  std::int64_t tapsBelow, lastShort;   // L / nStep and L % nStep
  Rows(std::int64_t step, std::int64_t L)
      : nStep(step),
        across((L + 2) / step),
        longer((L + 2) % step),
        tapsBelow(L / step),
        lastShort(L % step) {}
};

template <class Entry>
void layRows(const Entry* F, std::int64_t nStep, std::int64_t entries, double* rows) {
  for (std::int64_t r = 0; r < std::min(nStep, entries); ++r)
    for (std::int64_t k = r; k < entries; k += nStep) *rows++ = static_cast<double>(F[k]);
}

template <class Sample>
std::int64_t entryBytes(const VyxsAlgHint& hint) {
  return std::is_same_v<Sample, Vyx16s> && enumValue(hint) != vyxHintPrecise ? 2 : 4;
}

template <class Sample>
VyxStatus getSize(float window, int nStep, int* pSize, const VyxsAlgHint& hint) {
  if (pSize == nullptr) return vyxStsNullPointer;
  if (nStep < 1) return vyxStsBadSize;
  const std::int64_t L = tableEnd(window, nStep);
  if (L < 0) return vyxStsBadArg;
  const std::int64_t size = stateSize(L, entryBytes<Sample>(hint));
  if (size > INT32_MAX) return vyxStsBadArg;
  *pSize = static_cast<int>(size);
  return vyxStsOk;
}

template <class Sample>
VyxStatus init(float window, int nStep, float rollf, float alpha, std::uint8_t* pState,
               const VyxsAlgHint& hint) {
  if (pState == nullptr) return vyxStsNullPointer;
  if (nStep < 1) return vyxStsBadSize;
  if (2.0 / nStep > static_cast<double>(window) || !std::isfinite(window)) return vyxStsBadArg;
  if (!designable(rollf, alpha)) return vyxStsBadArg;
  const std::int64_t L = tableEnd(window, nStep), bytes = entryBytes<Sample>(hint);
  if (L < 0 || stateSize(L, bytes) > INT32_MAX) return vyxStsBadArg;

  // The design: the windowed sinc at k / nStep input samples, k = 0 ... L, normalised so that
  // the values at whole distances, both sides counted, sum to 1.
  auto* design = reinterpret_cast<double*>(alignUp(pState + 64 + round64(bytes * (L + 2)), 8));
  const KaiserSinc shape(nStep, static_cast<double>(rollf), static_cast<double>(alpha),
                         static_cast<double>(L), WindowProduct::sincFirst);
  shape.each(
      0, L + 1, [](std::int64_t k) { return k; }, [&](std::int64_t k, double h) { design[k] = h; });
  double sum = 0;
  for (std::int64_t k = nStep; k <= L; k += nStep) sum += design[k];
  const int count = static_cast<int>(L + 1);
  vyxsMulC_64f_I(1 / (design[0] + (sum + sum)), design, count);

  void* table = alignUp(pState + kTableAt, bytes);
  float gain = 1;
  if (bytes == 4) {
    auto* f = static_cast<float*>(table);
    for (std::int64_t k = 0; k <= L; ++k) f[k] = static_cast<float>(design[k]);
    f[L + 1] = f[L];
  } else {
    double largest = 0, smallest = 0;
    vyxsMax_64f(design, count, &largest);
    vyxsMin_64f(design, count, &smallest);
    const double M = std::max(std::abs(largest), std::abs(smallest));
    gain = static_cast<float>(M * 6.103888176768602e-05);
    vyxsMulC_64f_I(16383.0 / M, design, count);
    auto* q = static_cast<std::int16_t*>(table);
    for (std::int64_t k = 0; k <= L; ++k) q[k] = tableEntry16(design[k]);
    q[L + 1] = q[L];
  }
  double* rows = rowsAt(pState, L + 1, bytes);
  if (bytes == 4)
    layRows(static_cast<const float*>(table), nStep, L + 2, rows);
  else
    layRows(static_cast<const std::int16_t*>(table), nStep, L + 2, rows);
  const ArbitraryState record = {nStep, count, gain, enumValue(hint) == vyxHintPrecise ? 1u : 2u,
                                 table};
  std::memcpy(pState, &record, sizeof record);
  return vyxStsOk;
}

// Outputs go in groups of eight, one to a lane of doubles. Below factor 1 each lane walks its
// own output's wings in the order written below, with its own positions, each product added by
// one fused multiply-add, so that every output has the bits of that sum taken one product at a
// time: the left wing x[i], x[i - 1], ... at distances f, f + 1, ..., then the right wing
// x[i + 1], x[i + 2], ... at 1 - f, 2 - f, ...
using simd::Vec;
constexpr std::int64_t kGroup = simd::kLanes<double>;

// The lower eight 32-bit integers of v, exactly, as doubles.
inline Vec<double> lowerAsDoubles(Vec<std::int32_t> v) {
  return simd::convertTo<double>(simd::widenLower(v));
}

// F[j] and F[j + 1] for each lane's table position j, as doubles: one read of both.
struct Entries {
  Vec<double> at, next;
};
// The steps below factor 1 are bound by the vector ports before the loads, and so each of
// the eight table indices is read back from memory by a load of its own. Two 32-bit indices
// to a 64-bit load, taken apart in general registers whose shifts and extensions share those
// ports, read 2 to 20% slower by llvm-mca on Skylake-SP in every loop, and no faster on Ice
// Lake or Zen 4 but by 2% in a few; the indices taken out of the register, 13 to 117% slower.
inline Entries entries(const float* F, Vec<std::int64_t> j) {
  // Read by plain loads: the gather instruction bound the whole step on Ice Lake.
  const simd::ElementPairs<double> both = simd::gatherPairsWidened<float, 4>(F, j);
  return {both.first, both.second};
}
inline Entries entries(const std::int16_t* F, Vec<std::int64_t> j) {
  // Lane k's 64 bits hold F[j_k] ... F[j_k + 3] from low to high: the state's bytes hold the two
  // past F[L + 1], for a position below filterLen has j <= L.
  const Vec<std::int64_t> four = simd::gatherByLoads<std::int64_t, 2>(F, j);
  return {simd::convertTo<double>(simd::shiftRight(simd::shiftLeft(four, 48), 48)),
          simd::convertTo<double>(simd::shiftRight(simd::shiftLeft(four, 32), 48))};
}

// x[index] for each lane. 16-bit samples are read in pairs, with the neighbour toward the
// output (x[index + 1] on the left wing, x[index - 1] on the right), which the range that a
// call reads always holds.
template <bool kLeft>
inline Vec<double> samplesAt(const float* x, Vec<std::int64_t> index) {
  return simd::widenLower(simd::gatherAt<float, 4>(x, index));
}
template <bool kLeft>
inline Vec<double> samplesAt(const std::int16_t* x, Vec<std::int64_t> index) {
  if constexpr (kLeft) {
    const Vec<std::int32_t> pair = simd::gatherAt<std::int32_t, 2>(x, index);
    return lowerAsDoubles(simd::shiftRight(simd::shiftLeft(pair, 16), 16));
  } else {
    const Vec<std::int64_t> below = index - simd::broadcast<std::int64_t>(1);
    return lowerAsDoubles(simd::shiftRight(simd::gatherAt<std::int32_t, 2>(x, below), 16));
  }
}

// Where a group's outputs lie within one vector of samples, lane k at offset[k] from the
// group's lowest sample, each step reads the lanes' samples by one load, short of the samples
// past the highest, and a permute: its lanes and indices are set once for the group.
template <class Sample>
struct Near {
  simd::Mask<Sample> lanes;
  Vec<std::conditional_t<std::is_same_v<Sample, float>, std::int32_t, std::int16_t>> index;
  Near(Vec<std::int64_t> offset, std::int64_t span)
      : lanes(simd::firstLanes<Sample>(std::min<std::int64_t>(span + 1, simd::kLanes<Sample>))) {
    const Vec<std::int32_t> words = simd::narrowWrapping<std::int32_t>(offset, offset);
    if constexpr (std::is_same_v<Sample, float>)
      index = words;
    else
      index = simd::narrowWrapping<std::int16_t>(words, words);
  }
};
inline Vec<double> samplesNear(const float* from, const Near<float>& near) {
  return simd::widenLower(simd::permute(simd::loadMasked(from, near.lanes), near.index));
}
inline Vec<double> samplesNear(const std::int16_t* from, const Near<std::int16_t>& near) {
  return lowerAsDoubles(
      simd::widenLower(simd::permute(simd::loadMasked(from, near.lanes), near.index)));
}
template <class Sample>
inline constexpr std::int64_t kNearest = simd::kLanes<Sample> - 1;  // the largest span a load holds

// One wing's products below factor 1 added to sum, in the wing's order, each lane from the
// first sample `first` at its distance from the lane's output (`lowest` the group's lowest
// first sample), at positions stretched by the factor, by repeated addition: p = D * distance,
// then p += D. Lanes whose wing has ended read table entry 0 and a sample of the group's
// window, and keep their sums. kNear: the group's samples lie within one load.
template <bool kLeft, bool kNear, class Entry, class Sample>
inline Vec<double> addWing(Vec<double> sum, const Entry* F, std::int64_t nStep,
                           std::int64_t filterLen, double factor, const Sample* x,
                           Vec<std::int64_t> first, std::int64_t lowest, const Near<Sample>& near,
                           Vec<double> distance) {
  const Vec<std::int64_t> move = simd::broadcast<std::int64_t>(kLeft ? -1 : 1);
  const Vec<double> D = simd::broadcast(static_cast<double>(nStep) * factor);
  const Vec<double> bound = simd::broadcast(static_cast<double>(filterLen) - 1e-5);
  Vec<double> p = D * distance;
  Vec<std::int64_t> sample = first;
  const Near<Sample> group = near;  // held in registers across the loop
  constexpr int kTowardZero = 0x08 | static_cast<int>(simd::Rounding::towardZero);
  for (;;) {
    const simd::Mask<double> active = simd::less(p, bound);
    if (simd::none(active)) break;
    const Vec<std::int64_t> j = simd::truncateToMasked<std::int64_t>(active, p);
    const Entries e = entries(F, j);
    Vec<double> v;
    if constexpr (kNear) {
      v = samplesNear(x + lowest, group);
    } else {
      v = samplesAt<kLeft>(x, simd::select(simd::maskOf<std::int64_t>(active.bits), sample, first));
      sample = sample + move;
    }
    // p - j by one instruction: the fraction that truncation leaves, exact as p - j is.
    const Vec<double> weight = e.at + (e.next - e.at) * simd::reduce<kTowardZero>(p);
    sum = simd::select(active, simd::mulAdd(weight, v, sum), sum);
    lowest += kLeft ? -1 : 1;
    p = p + D;
  }
  return sum;
}

// The sums of the outputs at the times t below factor 1, one to a lane, the lowest in lane 0
// and the highest in lane `last`.
template <class Entry, class Sample>
Vec<double> groupSums(const Entry* F, std::int64_t nStep, std::int64_t filterLen, double factor,
                      const Sample* x, Vec<double> t, std::int64_t last) {
  constexpr int kFloor = 0x08 | static_cast<int>(simd::Rounding::down);
  const Vec<double> whole = simd::roundScale<kFloor>(t);
  const Vec<std::int64_t> i = simd::truncateTo<std::int64_t>(whole);
  const Vec<double> f = t - whole;  // 0 <= f < 1: the output lies f after x[i]
  const std::int64_t lowest = simd::extract(i, 0);
  const std::int64_t span = simd::extract(i, static_cast<int>(last)) - lowest;
  const Near<Sample> near(i - simd::broadcast(lowest), span);
  const Vec<std::int64_t> right = i + simd::broadcast<std::int64_t>(1);
  const Vec<double> rest = simd::broadcast(1.0) - f;
  Vec<double> sum = simd::zero<double>();
  if (span <= kNearest<Sample>) {
    sum = addWing<true, true>(sum, F, nStep, filterLen, factor, x, i, lowest, near, f);
    return addWing<false, true>(sum, F, nStep, filterLen, factor, x, right, lowest + 1, near, rest);
  }
  sum = addWing<true, false>(sum, F, nStep, filterLen, factor, x, i, lowest, near, f);
  return addWing<false, false>(sum, F, nStep, filterLen, factor, x, right, lowest + 1, near, rest);
}

// From factor 1 up a wing's taps run along rows of the table: the wing at distance delta from
// its output reads F[j], F[j + nStep], ... and beside them F[j + 1], F[j + 1 + nStep], ..., one
// j and one fraction d for the whole wing. Each output's products go to a vector of sums, tap m
// to lane m % 8, the left wing's and then the right wing's in the order of m, and the eight
// outputs' vectors are then added across. The samples of a group of outputs are converted to
// doubles once, into a run on the stack in the order that the wing reads them, and every output
// of the group reads its own stretch of the run.

// count (0 ... 8) samples as doubles, lane m holding p[m], or on the left wing p[-m]; the lanes
// above them 0. The left wing's are read upward from p - 7, only the lanes they fill.
template <bool kLeft, class Sample>
inline Vec<double> rowSamples(const Sample* p, std::int64_t count) {
  if constexpr (kLeft) {
    const auto top = static_cast<std::uint32_t>(((1u << count) - 1) << (kGroup - count));
    const simd::Mask<Sample> last = simd::maskOf<Sample>(top);
    const Vec<Sample> run = simd::loadMasked(p - (kGroup - 1), last);
    if constexpr (std::is_same_v<Sample, float>)
      return simd::reverse(simd::widenLower(run));
    else
      return simd::reverse(lowerAsDoubles(simd::widenLower(run)));
  } else {
    const Vec<Sample> run = simd::loadMasked(p, simd::firstLanes<Sample>(count));
    if constexpr (std::is_same_v<Sample, float>)
      return simd::widenLower(run);
    else
      return lowerAsDoubles(simd::widenLower(run));
  }
}

// Where the taps of the eight wings at the distances delta begin in the rows, F[j] and
// F[j + 1], their counts and their weights' fractions.
struct Wings {
  alignas(64) std::int64_t at[kGroup], next[kGroup], taps[kGroup];
  alignas(64) double keep[kGroup], toNext[kGroup];
};

// Where F[j] lies in the rows, for 0 <= j <= nStep + 1: row j mod nStep, entry j / nStep.
inline Vec<std::int64_t> rowIndex(Vec<std::int64_t> j, const Rows& layout) {
  const Vec<std::int64_t> step = simd::broadcast(layout.nStep),
                          one = simd::broadcast<std::int64_t>(1);
  Vec<std::int64_t> k = simd::zero<std::int64_t>();
  for (int pass = 0; pass < 2; ++pass) {
    const auto over = simd::greaterEqual(j, step);
    j = simd::select(over, j - step, j);
    k = simd::select(over, k + one, k);
  }
  return j * simd::broadcast(layout.across) + simd::min(j, simd::broadcast(layout.longer)) + k;
}

inline void planWings(Wings& w, const Rows& layout, std::int64_t filterLen, Vec<double> distance) {
  // One fraction d for the whole wing: j = trunc(q + 1e-5), d = q - j, then j += nStep.
  const Vec<double> q = simd::broadcast(static_cast<double>(layout.nStep)) * distance;
  const Vec<std::int64_t> j = simd::truncateTo<std::int64_t>(q + simd::broadcast(1e-5));
  const Vec<double> d = q - simd::convertTo<double>(j);
  simd::store(w.keep, simd::broadcast(1.0) - d);
  simd::store(w.toNext, d);
  // The k with j + k nStep <= L = filterLen - 1, none from j = filterLen on.
  const Vec<std::int64_t> below = simd::broadcast(layout.tapsBelow);
  const Vec<std::int64_t> taps = simd::select(simd::lessEqual(j, simd::broadcast(layout.lastShort)),
                                              below + simd::broadcast<std::int64_t>(1), below);
  simd::store(w.taps, simd::select(simd::less(j, simd::broadcast(filterLen)), taps,
                                   simd::zero<std::int64_t>()));
  simd::store(w.at, rowIndex(j, layout));
  simd::store(w.next, rowIndex(j + simd::broadcast<std::int64_t>(1), layout));
}

// Vectors of taps a wing's run covers at a time, and the run's doubles: the outputs of a group
// lie fewer than 2 * 8 samples apart, for each step moves the time by less than twice the step
// (the call refuses a step that does not pass half the doubles' spacing).
constexpr std::int64_t kRunVectors = 32;
constexpr std::int64_t kRunLength = kGroup * kRunVectors + 2 * kGroup;

// run[n] = x[first + n], or on the left wing x[first - n], for n < count (a multiple of 8) as
// doubles; the samples beyond `last` (below it on the left wing) 0 and not read.
template <bool kLeft, class Sample>
inline void convertRun(const Sample* x, std::int64_t first, std::int64_t last, double* run,
                       std::int64_t count) {
  for (std::int64_t n = 0; n < count; n += kGroup) {
    const std::int64_t have =
        std::clamp<std::int64_t>((kLeft ? first - n - last : last - first - n) + 1, 0, kGroup);
    const Sample* p = x + (kLeft ? first - n : first + n);
    if constexpr (std::is_same_v<Sample, float>) {
      if (have == kGroup) {  // eight floats, without a mask
        const Vec<double> v = simd::loadWidened(kLeft ? p - (kGroup - 1) : p);
        simd::store(run + n, kLeft ? simd::reverse(v) : v);
        continue;
      }
    }
    simd::store(run + n, rowSamples<kLeft>(p, have));
  }
}

// Where a wing's taps and samples lie for one run: its taps from tap m0 on in the rows, at[n]
// and next[n], and their samples in the run, samples[n].
struct RunWing {
  const double *at, *next, *samples;
};

// One run's products of kWidth outputs' wings added to their sums, each output's in the order of
// its taps: the first `vectors` whole vectors, and where lastTaps is given, the wing's last
// vector of lastTaps[o] (up to 8) taps after them. The outputs' chains of sums run side by side.
template <std::size_t kWidth>
[[gnu::always_inline]] inline void addRunProducts(Vec<double>* sums, const RunWing* wing,
                                                  const double* keep, const double* toNext,
                                                  std::int64_t vectors,
                                                  const std::int64_t* lastTaps) {
  Vec<double> sum[kWidth], keepOf[kWidth], toNextOf[kWidth];
  for (std::size_t o = 0; o < kWidth; ++o) {
    sum[o] = sums[o];
    keepOf[o] = simd::broadcast(keep[o]);
    toNextOf[o] = simd::broadcast(toNext[o]);
  }
  for (std::int64_t v = 0; v < vectors; ++v)
    for (std::size_t o = 0; o < kWidth; ++o) {
      const std::int64_t m = kGroup * v;
      const Vec<double> weight =
          keepOf[o] * simd::load(wing[o].at + m) + toNextOf[o] * simd::load(wing[o].next + m);
      sum[o] = simd::mulAdd(weight, simd::load(wing[o].samples + m), sum[o]);
    }
  if (lastTaps != nullptr)
    for (std::size_t o = 0; o < kWidth; ++o) {
      if (lastTaps[o] <= 0) continue;
      const std::int64_t m = kGroup * vectors;
      const simd::Mask<double> lanes = simd::firstLanes<double>(lastTaps[o]);
      const Vec<double> weight = keepOf[o] * simd::loadMasked(wing[o].at + m, lanes) +
                                 toNextOf[o] * simd::loadMasked(wing[o].next + m, lanes);
      sum[o] = simd::mulAdd(weight, simd::loadMasked(wing[o].samples + m, lanes), sum[o]);
    }
  for (std::size_t o = 0; o < kWidth; ++o) sums[o] = sum[o];
}

// addRunProducts for the first count outputs, two at a time. Not inlined: in its own function
// the loop keeps every weight's factors in registers.
[[gnu::noinline]] void addRunProductsOf(Vec<double>* sums, const RunWing* wing, const Wings& w,
                                        std::int64_t count, std::int64_t vectors,
                                        const std::int64_t* lastTaps) {
  std::int64_t k = 0;
  for (; k + 2 <= count; k += 2)
    addRunProducts<2>(sums + k, wing + k, w.keep + k, w.toNext + k, vectors,
                      lastTaps != nullptr ? lastTaps + k : nullptr);
  if (k < count)
    addRunProducts<1>(sums + k, wing + k, w.keep + k, w.toNext + k, vectors,
                      lastTaps != nullptr ? lastTaps + k : nullptr);
}

// One wing's products of the first count outputs of a group, added to their sums; below[k] is
// x[i] of output k, and x[below[0]] and x[below[count - 1]] the lowest and the highest.
template <bool kLeft, class Sample>
inline void addRowWings(Vec<double>* sums, const double* rows, const Wings& w, const Rows& layout,
                        const Sample* x, const std::int64_t* below, std::int64_t count) {
  // Every wing with taps has tapsBelow or tapsBelow + 1 of them: `whole` vectors each, and one
  // more of 0 ... 8 taps.
  const std::int64_t whole = layout.tapsBelow / kGroup;
  const std::int64_t lowest = below[0], highest = below[count - 1];
  alignas(64) std::int64_t lastTaps[kGroup];
  for (std::int64_t k = 0; k < count; ++k) lastTaps[k] = w.taps[k] - kGroup * whole;
  alignas(64) double run[kRunLength];
  for (std::int64_t from = 0; from <= whole; from += kRunVectors) {
    const std::int64_t to = std::min(from + kRunVectors, whole + 1);
    // The run from the sample of tap kGroup * from of the outermost output, up to the last
    // sample that any wing reads.
    const std::int64_t length = roundUp(kGroup * (to - from) + highest - lowest, kGroup);
    const std::int64_t m0 = kGroup * from;
    if constexpr (kLeft)
      convertRun<true>(x, highest - m0, lowest - layout.tapsBelow, run, length);
    else
      convertRun<false>(x, lowest + 1 + m0, highest + 1 + layout.tapsBelow, run, length);
    RunWing wing[kGroup];
    for (std::int64_t k = 0; k < count; ++k)
      wing[k] = {rows + w.at[k] + m0, rows + w.next[k] + m0,
                 run + (kLeft ? highest - below[k] : below[k] - lowest)};
    addRunProductsOf(sums, wing, w, count, std::min(to, whole) - from,
                     to > whole ? lastTaps : nullptr);
  }
}

// The sums across the lanes of each of the eight vectors, v[k]'s in lane k, by halving: the
// neighbouring lanes of two vectors added, three times.
inline Vec<double> addAcross(Vec<double> (&v)[kGroup]) {
  alignas(64) static constexpr std::int64_t kEvens[kGroup] = {0, 2, 4, 6, 8, 10, 12, 14};
  alignas(64) static constexpr std::int64_t kOdds[kGroup] = {1, 3, 5, 7, 9, 11, 13, 15};
  const Vec<std::int64_t> evens = simd::load(kEvens), odds = simd::load(kOdds);
  for (std::int64_t n = kGroup; n > 1; n /= 2)
    for (std::int64_t k = 0; k < n / 2; ++k)
      v[k] = simd::permute2(v[2 * k], evens, v[2 * k + 1]) +
             simd::permute2(v[2 * k], odds, v[2 * k + 1]);
  return v[0];
}

// The sums of the first count outputs at the times t, one to a lane, from factor 1 up.
template <class Sample>
Vec<double> rowSums(const double* rows, const Rows& layout, std::int64_t filterLen, const Sample* x,
                    Vec<double> t, std::int64_t count) {
  constexpr int kFloor = 0x08 | static_cast<int>(simd::Rounding::down);
  const Vec<double> whole = simd::roundScale<kFloor>(t);
  const Vec<double> f = t - whole;  // 0 <= f < 1: the output lies f after x[i]
  alignas(64) std::int64_t below[kGroup];
  simd::store(below, simd::truncateTo<std::int64_t>(whole));
  Wings left, right;
  planWings(left, layout, filterLen, f);
  planWings(right, layout, filterLen, simd::broadcast(1.0) - f);
  Vec<double> sums[kGroup];
  for (Vec<double>& sum : sums) sum = simd::zero<double>();
  addRowWings<true>(sums, rows, left, layout, x, below, count);
  addRowWings<false>(sums, rows, right, layout, x, below, count);
  return addAcross(sums);
}

// The first count lanes of scale * sum, converted: rounded to float, or for 16-bit samples
// saturated above 32767 and below -32768 and otherwise rounded half away from zero (NaN 0).
inline void storeOutputs(Vyx32f* dst, std::int64_t count, Vec<double> v) {
  simd::storeMasked(dst, simd::firstLanes<float>(count), simd::narrowToFloat(v, v));
}
inline void storeOutputs(Vyx16s* dst, std::int64_t count, Vec<double> v) {
  constexpr int kTowardZero = 0x08 | static_cast<int>(simd::Rounding::towardZero);
  const Vec<double> half = simd::broadcast(0.5);
  const Vec<double> away =
      simd::select(simd::greaterEqual(v, simd::zero<double>()), v + half, v - half);
  Vec<double> r =
      simd::min(simd::max(simd::roundScale<kTowardZero>(away), simd::broadcast(-32768.0)),
                simd::broadcast(32767.0));
  r = simd::select(simd::isNaN(v), simd::zero<double>(), r);
  const Vec<std::int64_t> whole = simd::truncateTo<std::int64_t>(r);
  const Vec<std::int32_t> words = simd::narrowWrapping<std::int32_t>(whole, whole);
  simd::storeMasked(dst, simd::firstLanes<std::int16_t>(count),
                    simd::narrowWrapping<std::int16_t>(words, words));
}

template <class Sample>
VyxStatus resample(const Sample* pSrc, int len, Sample* pDst, double factor, float norm,
                   double* pTime, int* pOutlen, const void* pState) {
  if (anyNull(pState, pTime, pSrc, pDst, pOutlen)) return vyxStsNullPointer;
  if (!(factor > 0)) return vyxStsBadSize;  // NaN too
  if (len < 1) return vyxStsBadSize;
  const ArbitraryState s = stateRecord(pState);
  double t = *pTime;
  const double end = static_cast<double>(len) + std::trunc(t), step = 1.0 / factor;
  // A step that does not move every time between here and the end would never end a call that
  // has outputs to write: it must pass half the spacing of the doubles at the largest magnitude
  // reached, or a tie rounds some time back onto itself. A time that is not a number, or
  // infinite, writes no outputs.
  if (t < end) {
    const double farthest = std::max(std::abs(t), std::abs(end));
    if (!(step > std::ldexp(1.0, std::ilogb(farthest) - 53))) return vyxStsBadSize;
  }
  const Vec<double> scale = simd::broadcast(factor >= 1 ? static_cast<double>(s.gain * norm)
                                                        : (factor * static_cast<double>(norm)) *
                                                              static_cast<double>(s.gain));
  const bool floatTable = std::is_same_v<Sample, Vyx32f> || (s.mode & 1) != 0;
  const double* rows =
      rowsAt(static_cast<const std::uint8_t*>(pState), s.filterLen, floatTable ? 4 : 2);
  // A state of zeros, never initialised, has no taps: its nStep must not divide.
  const Rows layout(std::max(s.nStep, 1), s.filterLen - 1);
  std::int64_t written = 0;
  for (;;) {
    // The next times, by repeated addition; idle lanes repeat the first.
    alignas(64) double times[kGroup];
    std::int64_t count = 0;
    for (; count < kGroup && t < end; ++count, t += step) times[count] = t;
    if (count == 0) break;
    for (std::int64_t k = count; k < kGroup; ++k) times[k] = times[0];
    const Vec<double> at = simd::load(times);
    Vec<double> sums;
    if (factor >= 1)
      sums = rowSums(rows, layout, s.filterLen, pSrc, at, count);
    else
      sums = floatTable ? groupSums(static_cast<const float*>(s.filter), s.nStep, s.filterLen,
                                    factor, pSrc, at, count - 1)
                        : groupSums(static_cast<const std::int16_t*>(s.filter), s.nStep,
                                    s.filterLen, factor, pSrc, at, count - 1);
    storeOutputs(pDst + written, count, scale * sums);
    written += count;
  }
  *pTime = t;
  *pOutlen = static_cast<int>(written);
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::fir

using namespace vyx::fir;

VyxStatus vyxsResamplePolyphaseGetSize_32f(Vyx32f window, int nStep, int* pSize, VyxsAlgHint hint) {
  return getSize<Vyx32f>(window, nStep, pSize, hint);
}
VyxStatus vyxsResamplePolyphaseGetSize_16s(Vyx32f window, int nStep, int* pSize, VyxsAlgHint hint) {
  return getSize<Vyx16s>(window, nStep, pSize, hint);
}
VyxStatus vyxsResamplePolyphaseInit_32f(Vyx32f window, int nStep, Vyx32f rollf, Vyx32f alpha,
                                        VyxsResamplePolyphaseState_32f* pState, VyxsAlgHint hint) {
  return init<Vyx32f>(window, nStep, rollf, alpha, reinterpret_cast<std::uint8_t*>(pState), hint);
}
VyxStatus vyxsResamplePolyphaseInit_16s(Vyx32f window, int nStep, Vyx32f rollf, Vyx32f alpha,
                                        VyxsResamplePolyphaseState_16s* pState, VyxsAlgHint hint) {
  return init<Vyx16s>(window, nStep, rollf, alpha, reinterpret_cast<std::uint8_t*>(pState), hint);
}
VyxStatus vyxsResamplePolyphase_32f(const Vyx32f* pSrc, int len, Vyx32f* pDst, Vyx64f factor,
                                    Vyx32f norm, Vyx64f* pTime, int* pOutlen,
                                    const VyxsResamplePolyphaseState_32f* pState) {
  return resample(pSrc, len, pDst, factor, norm, pTime, pOutlen, pState);
}
VyxStatus vyxsResamplePolyphase_16s(const Vyx16s* pSrc, int len, Vyx16s* pDst, Vyx64f factor,
                                    Vyx32f norm, Vyx64f* pTime, int* pOutlen,
                                    const VyxsResamplePolyphaseState_16s* pState) {
  return resample(pSrc, len, pDst, factor, norm, pTime, pOutlen, pState);
}
