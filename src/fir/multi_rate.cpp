// FIRMR: the multi-rate FIR filter. The input is up-sampled by U (x[n] at n U + upPhase, zeros
// between), filtered by the taps h and every D-th value kept from downPhase:
//   y[m] = sum_j h[j] u[m D + downPhase - j].
// Output m at up-sampled position p = m D + downPhase has the phase ph = (p - upPhase) mod U and
// the newest input q = floor((p - upPhase) / U); it is the dot product of the polyphase row
//   row_ph = h[ph + (R - 1) U], ..., h[ph + U], h[ph]   (R = ceil((T - ph) / U) taps)
// with the R inputs x[q - R + 1 .. q], in the data's precision. A delay line of
// dlyLen = ceil(T / U) samples, oldest first, carries the inputs before the call.
//
// With g = gcd(U, D), outputs m and m + U/g have the same phase, and the newest input of the
// second lies D/g after the first's. So the outputs fall into U/g classes (class c: the outputs
// m = c mod U/g), and output j of class c is the dot product of its row with the inputs from
// first_c + j D/g: a dot product sliding over the inputs at the step D/g. The filter forms a
// block of outputs of every class at a time, class by class with its lanes over the class's
// outputs, and puts them in output order (by permutes for up to four classes, else gathers).
// At a step above 1 the block's inputs are first split into D/g streams (stream r: the inputs
// r, r + D/g, r + 2 D/g, ... from the block's first), over which each class slides by one
// element an output; its row then holds its taps in runs, one run a stream (the taps i,
// i + D/g, i + 2 D/g, ... of the row in tap order), so that each run reads consecutive
// elements of one stream. Every output adds its products in one order, whatever its block or
// lane. Where the work buffer cannot hold a vector of outputs of every class, each output is
// its own row against its window instead.
//
// The inputs go through a staging window in the work buffer: the history and then the input
// as far as the window holds it, slid forward as the outputs' windows move. So no output reads
// past the last input, 16-bit data are converted once, and in place (pSrc = pDst) the window
// always runs ahead of the outputs written: when the output outgrows the input, the input is
// first moved once to the end of the array. Out of place, the blocks that read neither the
// history nor near the input's end read the input where it lies.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <type_traits>

#include "fir/computed_samples.h"
#include "fir/multi_rate_sizes.h"
#include "fir/single_rate.h"
#include "frame/byte_engine.h"
#include "frame/checks.h"
#include "frame/components.h"
#include "frame/dot/row.h"
#include "frame/dot/sliding.h"
#include "frame/lanes.h"
#include "frame/memory_cursor.h"
#include "simd/ops.h"
#include "vyxs/fir.h"

namespace vyx::fir {
namespace {

// The record at the head of a multi-rate spec; its first fields are those of the single-rate
// record, whose singleRate field tells the two apart.
struct MultiRateRecord {
  std::int32_t tapsLen;
  void* taps;  // the taps copy, in the caller's order
  std::uint32_t method;
  std::uint32_t singleRate;
  void* rows;  // U rows of dlyLen entries; in runs by stream where the lanes road splits
  std::int64_t upFactor, upPhase, downFactor, downPhase, dlyLen;
};
static_assert(sizeof(MultiRateRecord) <= kSingleRateHeader);
static_assert(offsetof(MultiRateRecord, singleRate) == offsetof(SingleRateRecord, singleRate));

// ---- The classes of outputs and the lanes road's figures ----

// Output m's phase, newest input and taps: m D + downPhase lies at up-sampled position
// p = m D + downPhase - upPhase from input 0.
struct OutputPlace {
  std::int64_t phase, newest, taps;
  std::int64_t first() const { return newest - taps + 1; }
};
inline OutputPlace outputPlace(std::int64_t m, std::int64_t T, std::int64_t U, std::int64_t D,
                               std::int64_t upPhase, std::int64_t downPhase) {
  const std::int64_t p = m * D + downPhase - upPhase;
  const std::int64_t phase = ((p % U) + U) % U;
  return {phase, (p - phase) / U, phase < T ? ceilDivide(T - phase, U) : 0};
}

// The places of outputs m, m + 1, m + 2, ... without a division after the first: each output
// lies D up-sampled positions after the one before, so its phase grows by D mod U and its
// newest input by D / U, with a carry; with T = whole U + longer, a phase below `longer` meets
// whole + 1 taps and the others whole.
class PlaceWalk {
 public:
  PlaceWalk(std::int64_t m, std::int64_t T, std::int64_t U, std::int64_t D, std::int64_t upPhase,
            std::int64_t downPhase)
      : place_(outputPlace(m, T, U, D, upPhase, downPhase)),
        up_(U),
        phaseStep_(D % U),
        newestStep_(D / U),
        whole_(T / U),
        longer_(T % U) {}
  const OutputPlace& operator*() const { return place_; }
  const OutputPlace* operator->() const { return &place_; }
  void next() {
    place_.phase += phaseStep_;
    place_.newest += newestStep_;
    if (place_.phase >= up_) {
      place_.phase -= up_;
      ++place_.newest;
    }
    place_.taps = whole_ + (place_.phase < longer_ ? 1 : 0);
  }

 private:
  OutputPlace place_;
  std::int64_t up_, phaseStep_, newestStep_, whole_, longer_;
};

// The work buffer of the lanes road, from its first 64-byte boundary: the history, the order
// of the gather (a vector of indices for each of the first `classes` vectors of a block), the
// streams, the class block (perClass outputs of each class) and the staging window, which
// holds capacity inputs and room behind them for the streams' last gathers.
struct LaneRoad {
  std::int64_t classes = 0, step = 0;  // U / g, and the inputs' step D / g
  std::int64_t perClass = 0;           // a multiple of 16; 0: the rows road
  std::int64_t lowest = 0;             // the lowest first input of a class's first output
  std::int64_t reach = 0;              // the inputs from `lowest` that those outputs read
  std::int64_t streamLen = 0, capacity = 0;
  std::int64_t order = 0, streams = 0, block = 0, window = 0;  // byte offsets of the areas
};

constexpr std::int64_t kLead = 3;             // the window's lead over the outputs written in place
constexpr std::int64_t kPermutedClasses = 4;  // classes put in output order by permutes

template <class C>
LaneRoad laneRoad(std::int64_t T, std::int64_t U, std::int64_t D, std::int64_t upPhase,
                  std::int64_t downPhase, std::int64_t dlyLen, std::int64_t bufferBytes) {
  // At most four blocks of the widest (twelve vectors of 16 real outputs, sliding.h) a class
  // where the buffer holds them, so that no narrower block follows them (FIRMR_32f 3:2 of 72
  // taps over 8192 inputs from 4.2 us to 4.0 us on Zen 5 against 512).
  constexpr std::int64_t kSize = sizeof(C), kMostPerClass = 768;
  LaneRoad road;
  const std::int64_t g = std::gcd(U, D);
  road.classes = U / g;
  road.step = D / g;
  std::int64_t lowest = INT64_MAX, newest = INT64_MIN;
  PlaceWalk o(0, T, U, D, upPhase, downPhase);
  for (std::int64_t c = 0; c < road.classes; ++c, o.next()) {
    lowest = std::min(lowest, o->first());
    newest = std::max(newest, o->newest);
  }
  road.lowest = lowest;
  road.reach = newest - lowest + 1;
  // The bytes that do not grow with perClass, and those that grow by one output of each class
  // (its place in the class block, its step of inputs in the window and in the streams).
  const std::int64_t split = road.step > 1;
  const std::int64_t slack = split * (simd::kLanes<Component<C>> + 2) * road.step;
  const std::int64_t fixed = 6 * 64 + kSize * dlyLen + 64 * road.classes +
                             kSize * split * road.step * ceilDivide(road.reach, road.step) +
                             kSize * (dlyLen + road.reach + kLead + slack);
  const std::int64_t perOutput = kSize * (road.classes + road.step + split * road.step);
  const std::int64_t room = bufferBytes - 63 - fixed;
  if (room < 16 * perOutput) return road;
  road.perClass = std::min(kMostPerClass, room / perOutput / 16 * 16);
  auto lay = [&](std::int64_t streamLen) {
    road.streamLen = streamLen;
    road.order = round64(kSize * dlyLen);
    road.streams = road.order + 64 * road.classes;
    road.block = road.streams + round64(split * kSize * road.step * road.streamLen);
    road.window = road.block + round64(kSize * road.classes * road.perClass);
    road.capacity = (bufferBytes - 63 - road.window) / kSize - slack;
  };
  // Each stream starts on a 64-byte boundary, so that its vectors load aligned, where the
  // window still holds a block's reads and the dlyLen inputs that a stage may keep before
  // them; else the streams lie end to end. Either way the blocks, and so the sums, are the same.
  const std::int64_t perStream = ceilDivide(road.reach, road.step);
  lay(roundUp(perStream, 64 / kSize) + road.perClass);
  if (road.capacity < dlyLen + (road.perClass - 1) * road.step + road.reach + kLead)
    lay(perStream + road.perClass);
  return road;
}

// ---- The single-rate filter, which a spec for both factors 1 holds ----

template <class Tap, class Data>
struct SingleRateCalls;
template <>
struct SingleRateCalls<float, float> {
  using Spec = VyxsFIRSRSpec_32f;
  static VyxStatus getSize(int t, int* s, int* b) {
    return vyxsFIRSRGetSize(t, vyxDataType32f, s, b);
  }
  static constexpr auto init = vyxsFIRSRInit_32f;
  static constexpr auto filter = vyxsFIRSR_32f;
};
template <>
struct SingleRateCalls<float, Vyx16s> : SingleRateCalls<float, float> {
  static constexpr auto filter = vyxsFIRSR_16s;
};
template <>
struct SingleRateCalls<double, double> {
  using Spec = VyxsFIRSRSpec_64f;
  static VyxStatus getSize(int t, int* s, int* b) {
    return vyxsFIRSRGetSize(t, vyxDataType64f, s, b);
  }
  static constexpr auto init = vyxsFIRSRInit_64f;
  static constexpr auto filter = vyxsFIRSR_64f;
};
template <>
struct SingleRateCalls<Vyx32fc, Vyx32fc> {
  using Spec = VyxsFIRSRSpec_32fc;
  static VyxStatus getSize(int t, int* s, int* b) {
    return vyxsFIRSRGetSize(t, vyxDataType32fc, s, b);
  }
  static constexpr auto init = vyxsFIRSRInit_32fc;
  static constexpr auto filter = vyxsFIRSR_32fc;
};
template <>
struct SingleRateCalls<Vyx32fc, Vyx16sc> : SingleRateCalls<Vyx32fc, Vyx32fc> {
  static constexpr auto filter = vyxsFIRSR_16sc;
};
template <>
struct SingleRateCalls<Vyx64fc, Vyx64fc> {
  using Spec = VyxsFIRSRSpec_64fc;
  static VyxStatus getSize(int t, int* s, int* b) {
    return vyxsFIRSRGetSize(t, vyxDataType64fc, s, b);
  }
  static constexpr auto init = vyxsFIRSRInit_64fc;
  static constexpr auto filter = vyxsFIRSR_64fc;
};
template <>
struct SingleRateCalls<float, Vyx32fc> {
  using Spec = VyxsFIRSRSpec32f_32fc;
  static VyxStatus getSize(int t, int* s, int* b) { return vyxsFIRSRGetSize32f_32fc(t, s, b); }
  static constexpr auto init = vyxsFIRSRInit32f_32fc;
  static constexpr auto filter = vyxsFIRSR32f_32fc;
};

// ---- Sizes ----

template <class Tap, class Data>
VyxStatus getSize(int tapsLen, int upFactor, int downFactor, int* pSpecSize, int* pBufSize,
                  bool typeKnown = true) {
  if (tapsLen < 1) return vyxStsBadFIRLength;
  if (upFactor < 0 || downFactor < 0) return vyxStsBadMultirateFactor;
  if (pSpecSize == nullptr || pBufSize == nullptr) return vyxStsNullPointer;
  if (!typeKnown) return vyxStsDataTypeUnsupported;
  if (upFactor == 1 && downFactor == 1)
    return SingleRateCalls<Tap, Data>::getSize(tapsLen, pSpecSize, pBufSize);
  if (upFactor == 0 || downFactor == 0) return vyxStsBadMultirateFactor;
  std::int64_t spec = 0, buffer = 0;
  if (!multiRateSizes<Tap>(multiRateFigures<Tap, Data>(tapsLen, upFactor, downFactor), tapsLen,
                           spec, buffer))
    return vyxStsMultirateSizeOverflow;
  *pSpecSize = static_cast<int>(spec);
  *pBufSize = static_cast<int>(buffer);
  return vyxStsOk;
}

// dataType by reference: a C caller may pass any value, which only enumValue reads. An unknown
// type meets the checks before the type's as 32f does.
VyxStatus getSizeOfType(int tapsLen, int upFactor, int downFactor, const VyxsDataType& dataType,
                        int* pSpecSize, int* pBufSize) {
  switch (enumValue(dataType)) {
    case vyxDataType32f:
      return getSize<float, float>(tapsLen, upFactor, downFactor, pSpecSize, pBufSize);
    case vyxDataType32fc:
      return getSize<Vyx32fc, Vyx32fc>(tapsLen, upFactor, downFactor, pSpecSize, pBufSize);
    case vyxDataType64f:
      return getSize<double, double>(tapsLen, upFactor, downFactor, pSpecSize, pBufSize);
    case vyxDataType64fc:
      return getSize<Vyx64fc, Vyx64fc>(tapsLen, upFactor, downFactor, pSpecSize, pBufSize);
    default:
      return getSize<float, float>(tapsLen, upFactor, downFactor, pSpecSize, pBufSize, false);
  }
}

// ---- Init ----

template <class Tap, class Data>
VyxStatus init(const Tap* pTaps, int tapsLen, int upFactor, int upPhase, int downFactor,
               int downPhase, void* pSpec) {
  using Single = SingleRateCalls<Tap, Data>;
  if (tapsLen < 1) return vyxStsBadFIRLength;
  if (upFactor < 0 || downFactor < 0) return vyxStsBadMultirateFactor;
  if (upPhase < 0 || upPhase >= upFactor) return vyxStsBadMultiratePhase;
  if (downPhase < 0 || downPhase >= downFactor) return vyxStsBadMultiratePhase;
  if (anyNull(pTaps, pSpec)) return vyxStsNullPointer;
  MultiRateRecord& r = *reinterpret_cast<MultiRateRecord*>(singleRateRecord(pSpec));
  if (upFactor == 1 && downFactor == 1) {
    if (const VyxStatus s = Single::init(pTaps, tapsLen, vyxMethodAuto,
                                         reinterpret_cast<typename Single::Spec*>(pSpec));
        s != vyxStsOk)
      return s;
    r.tapsLen = tapsLen;
    r.singleRate = 1;
    return vyxStsOk;
  }
  const std::int64_t T = tapsLen, U = upFactor, D = downFactor;
  // The positions of a period of outputs, 4 U D + downPhase, must fit 31 bits; U D < 2^62 does
  // not overflow, where 4 U D may.
  if (U * D > (2147483646 - downPhase) / 4) return vyxStsNoWorkMemory;
  // A layout whose sizes GetSize refuses is refused here too, before anything is written: no
  // caller can have sized a spec for it.
  const MultiRateFigures f = multiRateFigures<Tap, Data>(T, U, D);
  std::int64_t spec = 0, buffer = 0;
  if (!multiRateSizes<Tap>(f, T, spec, buffer)) return vyxStsMultirateSizeOverflow;
  auto* base = reinterpret_cast<std::uint8_t*>(&r);
  Tap* taps = reinterpret_cast<Tap*>(base + kSingleRateHeader);
  Tap* rows = reinterpret_cast<Tap*>(base + kSingleRateHeader +
                                     roundUp(static_cast<std::int64_t>(sizeof(Tap)) * T, 64));
  r = {tapsLen,   taps,    static_cast<std::uint32_t>(f.method), 0, rows, U, upPhase, D,
       downPhase, f.dlyLen};
  std::copy(pTaps, pTaps + T, taps);
  const LaneRoad road =
      laneRoad<ComputedSample<Data>>(T, U, D, upPhase, downPhase, f.dlyLen, buffer);
  // Row ph holds h[ph + (R - 1) U], ..., h[ph + U], h[ph], zeros after them; where the lanes
  // road splits its inputs into streams, in runs by stream: run i the taps i, i + step,
  // i + 2 step, ... of that order.
  const std::int64_t runs = road.perClass > 0 && road.step > 1 ? road.step : 1;
  for (std::int64_t ph = 0; ph < U; ++ph) {
    Tap* row = rows + ph * f.dlyLen;
    const std::int64_t R = ph < T ? ceilDivide(T - ph, U) : 0;
    std::int64_t at = 0;
    for (std::int64_t i = 0; i < std::min(runs, R); ++i)
      for (std::int64_t k = i; k < R; k += runs) row[at++] = pTaps[ph + (R - 1 - k) * U];
    std::fill(row + R, row + f.dlyLen, Tap{});
  }
  return vyxStsOk;
}

// ---- Filtering ----

// The lanes road's output gather: for each of the first `classes` vectors of a block, the
// component of the class block that each lane takes (element m of the block is output j =
// m / classes of class m mod classes, at j + (m mod classes) perClass); vector v + classes
// takes the components one vector's outputs further on in every class.
template <class C, class I>
void buildOrder(I* order, std::int64_t classes, std::int64_t perClass) {
  constexpr std::int64_t kC = kComponents<C>, kLanes = simd::kLanes<Component<C>>;
  std::int64_t c = 0, j = 0;  // m mod classes and m / classes
  for (std::int64_t w = 0; w < classes; ++w)
    for (std::int64_t l = 0; l < kLanes; ++l) {
      order[w * kLanes + l] = static_cast<I>((c * perClass + j) * kC + l % kC);
      if (l % kC == kC - 1 && ++c == classes) c = 0, ++j;
    }
}

// The permutes and blends that put three classes in output order, n = kLanes / kC outputs a
// vector, n a power of two. Output 3 j + c of a round is output j of class c; as j runs over
// a vector of the class, (3 j + c) mod n meets every place of a vector once, 3 being prime to
// n. So one permute puts each output of the class at the place that it takes in its output
// vector: lane l of class c's permuted vector takes the class's element
// j = (l / kC - c) / 3 mod n. Output vector w then takes lane l from class
// c = (w n + l / kC) mod 3: fromClass[w][c - 1] the lanes from class c > 0.
template <class I, std::int64_t kLanes, std::int64_t kC>
struct ThreeClasses {
  alignas(64) I index[3][static_cast<std::size_t>(kLanes)];
  unsigned long long fromClass[3][2];
};
template <class I, std::int64_t kLanes, std::int64_t kC>
constexpr ThreeClasses<I, kLanes, kC> threeClasses() {
  constexpr std::int64_t kPerVector = kLanes / kC;
  std::int64_t third = 1;  // the inverse of 3 mod kPerVector
  while (3 * third % kPerVector != 1 % kPerVector) ++third;
  ThreeClasses<I, kLanes, kC> order{};
  for (std::int64_t c = 0; c < 3; ++c)
    for (std::int64_t l = 0; l < kLanes; ++l) {
      const std::int64_t j = (l / kC - c + 3 * kPerVector) * third % kPerVector;
      order.index[c][l] = static_cast<I>(j * kC + l % kC);
    }
  for (std::int64_t w = 0; w < 3; ++w)
    for (std::int64_t l = 0; l < kLanes; ++l)
      if (const std::int64_t c = (w * kPerVector + l / kC) % 3; c > 0)
        order.fromClass[w][c - 1] |= 1ULL << l;
  return order;
}

// Output order for kClasses of two to four, by permutes (see the filter below): `rounds` rounds
// of kClasses whole output vectors each, from the class block `formed` (a class every
// classParts components) to `out`; round k starts one vector of each class further on. Two
// classes interleave by halves, each output vector one permute of a vector of each class,
// and four by two such steps, (0, 2) and (1, 3) and then their pairs: two permutes a vector,
// from aligned loads. Three take one permute a vector of each class and two blends an output
// vector (threeClasses above): FIRMR_32f 3:2 of 72 taps 3.27 us to 3.20 us on Zen 5 against
// two two-source permutes an output vector.
template <std::size_t kClasses, std::int64_t kC, class P>
void permuteRounds(const P* formed, std::int64_t classParts, P* out, std::int64_t rounds) {
  using I = std::conditional_t<sizeof(P) == 4, std::int32_t, std::int64_t>;
  constexpr std::size_t kLanes = simd::kLanes<P>;
  constexpr std::int64_t kStep = static_cast<std::int64_t>(kLanes);
  constexpr std::int64_t kRound = static_cast<std::int64_t>(kClasses) * kStep;
  if constexpr (kClasses != 3) {
    // Lane l of a lower half: element l / kC / 2 of the first vector, or of the second, by
    // turns; an upper half takes the elements half a vector further on.
    alignas(64) I lowerHalf[kLanes], upperHalf[kLanes];
    for (std::int64_t l = 0; l < kStep; ++l) {
      const std::int64_t e = l / kC;
      lowerHalf[l] = static_cast<I>(e % 2 * kStep + e / 2 * kC + l % kC);
      upperHalf[l] = static_cast<I>(lowerHalf[l] + kStep / 2);
    }
    const simd::Vec<I> lower = simd::load(lowerHalf), upper = simd::load(upperHalf);
    auto row = [&](std::int64_t c) { return simd::load(formed + c * classParts); };
    for (std::int64_t k = 0; k < rounds; ++k, formed += kStep, out += kRound) {
      if constexpr (kClasses == 2) {
        const simd::Vec<P> a = row(0), b = row(1);
        simd::store(out, simd::permute2(a, lower, b));
        simd::store(out + kStep, simd::permute2(a, upper, b));
      } else {
        const simd::Vec<P> c0 = row(0), c1 = row(1), c2 = row(2), c3 = row(3);
        const simd::Vec<P> evenLow = simd::permute2(c0, lower, c2),
                           evenHigh = simd::permute2(c0, upper, c2);
        const simd::Vec<P> oddLow = simd::permute2(c1, lower, c3),
                           oddHigh = simd::permute2(c1, upper, c3);
        simd::store(out, simd::permute2(evenLow, lower, oddLow));
        simd::store(out + kStep, simd::permute2(evenLow, upper, oddLow));
        simd::store(out + 2 * kStep, simd::permute2(evenHigh, lower, oddHigh));
        simd::store(out + 3 * kStep, simd::permute2(evenHigh, upper, oddHigh));
      }
    }
    return;
  }
  static constexpr ThreeClasses<I, kStep, kC> kOrder = threeClasses<I, kStep, kC>();
  simd::Vec<I> index[kClasses];
  simd::Mask<P> fromClass[kClasses][kClasses - 1];
  for (std::size_t c = 0; c < kClasses; ++c) index[c] = simd::load(kOrder.index[c]);
  for (std::size_t w = 0; w < kClasses; ++w)
    for (std::size_t c = 0; c + 1 < kClasses; ++c)
      fromClass[w][c] = simd::maskOf<P>(kOrder.fromClass[w][c]);
  for (std::int64_t k = 0; k < rounds; ++k, formed += kStep, out += kRound) {
    const simd::Vec<P> c0 = simd::permute(simd::load(formed), index[0]),
                       c1 = simd::permute(simd::load(formed + classParts), index[1]),
                       c2 = simd::permute(simd::load(formed + 2 * classParts), index[2]);
    for (std::size_t w = 0; w < kClasses; ++w)
      simd::store(out + static_cast<std::int64_t>(w) * kStep,
                  simd::select(fromClass[w][1], c2, simd::select(fromClass[w][0], c1, c0)));
  }
}

template <class Tap, class Data>
VyxStatus filterMultiRate(const MultiRateRecord& r, const Data* pSrc, Data* pDst,
                          std::int64_t numIters, const Data* pDlySrc, Data* pDlyDst,
                          std::uint8_t* pBuf, std::int64_t bufferBytes) {
  using C = ComputedSample<Data>;
  using P = Component<C>;
  using I = std::conditional_t<sizeof(P) == 4, std::int32_t, std::int64_t>;
  constexpr bool kComplexTaps = kComponents<Tap> == 2;
  constexpr std::int64_t kSize = sizeof(C), kC = kComponents<C>, kLanes = simd::kLanes<P>;
  constexpr std::int64_t kPerVector = kLanes / kC;
  const std::int64_t T = r.tapsLen, U = r.upFactor, D = r.downFactor, dlyLen = r.dlyLen;
  const std::int64_t inputs = numIters * D, outputs = numIters * U;
  const Tap* rows = static_cast<const Tap*>(r.rows);
  const LaneRoad road = laneRoad<C>(T, U, D, r.upPhase, r.downPhase, dlyLen, bufferBytes);
  // The work buffer, from its first 64-byte boundary (the reported size holds the slack). The
  // rows road: the history, an output block and the staging window.
  constexpr std::int64_t kOutBlock = 1024;
  std::uint8_t* base = alignUp(pBuf, 64);
  C* history = reinterpret_cast<C*>(base);
  C* outBlock = history + dlyLen;
  C* window = road.perClass > 0 ? reinterpret_cast<C*>(base + road.window) : outBlock + kOutBlock;
  const std::int64_t capacity =
      road.perClass > 0 ? road.capacity : (bufferBytes - 63) / kSize - dlyLen - kOutBlock;
  if (pDlySrc == nullptr)
    ownsZeroFill_8u(history, dlyLen * kSize);
  else
    widen(pDlySrc, history, dlyLen);
  const Data* src = pSrc;
  if (pSrc == pDst && outputs > inputs) {
    // The output outgrows the input: the input moves once to the array's end.
    src = pDst + (outputs - inputs);
    ownsMove_8u(pSrc, pDst + (outputs - inputs), inputs * static_cast<std::int64_t>(sizeof(Data)));
  }
  // Extended input j (j < 0: the history) from `from` on, count of them, into dst.
  auto fetch = [&](std::int64_t from, std::int64_t count, C* dst) {
    const std::int64_t old = std::min<std::int64_t>(count, std::max<std::int64_t>(0, -from));
    ownsMove_8u(history + dlyLen + from, dst, old * kSize);
    widen(src + from + old, dst + old, count - old);
  };
  // The window holds extended inputs [low, high); it runs kLead samples ahead of the newest
  // input of the outputs formed, which keeps it ahead of every output written in place, and
  // never lets go of the last dlyLen inputs, the delay line written at the end. It fills as far
  // as it holds, or up to `until`.
  std::int64_t low = -dlyLen, high = -dlyLen;
  auto stage = [&](std::int64_t needed, std::int64_t newest, std::int64_t until = INT64_MAX) {
    if (newest + kLead < high || high >= inputs) return;
    const std::int64_t from = std::max(low, std::min(needed, inputs - dlyLen));
    const std::int64_t kept = std::max<std::int64_t>(0, high - from);
    ownsMove_8u(window + (from - low), window, kept * kSize);
    const std::int64_t end = std::min({from + capacity, inputs, std::max(until, high)});
    fetch(from + kept, end - from - kept, window + kept);
    low = from;
    high = end;
  };
  if (road.perClass > 0) {
    const std::int64_t classes = road.classes, step = road.step, perClass = road.perClass;
    I* order = reinterpret_cast<I*>(base + road.order);
    C* streams = reinterpret_cast<C*>(base + road.streams);
    C* block = reinterpret_cast<C*>(base + road.block);
    if (classes > kPermutedClasses) buildOrder<C>(order, classes, perClass);
    // For up to four classes: lane l of output vector w (w < classes) takes output
    // j = m / classes of class c = m mod classes, m = w kPerVector + l / kC, from the vector of
    // class c that holds the round's kPerVector outputs of the class (j < kPerVector): from the
    // pair (0, 1), then for three classes from class 2 by the joining permute, for four from
    // the pair (2, 3) where upperPair is set.
    alignas(64) I permuted[kPermutedClasses][static_cast<std::size_t>(kLanes)] = {};
    alignas(64) I joined[kPermutedClasses][static_cast<std::size_t>(kLanes)] = {};
    simd::Mask<P> upperPair[kPermutedClasses] = {};
    if (classes <= kPermutedClasses) {
      std::int64_t c = 0, j = 0;  // m mod classes and m / classes
      for (std::int64_t w = 0; w < classes; ++w) {
        unsigned long long upper = 0;
        for (std::int64_t l = 0; l < kLanes; ++l) {
          permuted[w][l] = static_cast<I>(c % 2 * kLanes + j * kC + l % kC);
          joined[w][l] = static_cast<I>(c == 2 ? kLanes + j * kC + l % kC : l);
          if (c >= 2) upper |= 1ULL << l;
          if (l % kC == kC - 1 && ++c == classes) c = 0, ++j;
        }
        upperPair[w] = simd::maskOf<P>(upper);
      }
    }
    // Lane l of a stream's vector: the component of the sample l / kC steps further on, where
    // a gather loads every lane on its own. At steps 2 and 4 the streams come by halving
    // instead: the even and the odd samples of two loaded vectors are one permute each (the
    // two streams of step 2), and the even and odd of those again (the four of step 4). At
    // step 3 a stream's vector lies in three vectors loaded from its first sample, which
    // permutes join one by one: join t (t = 1, 2) takes the lanes that lie in loaded vector t
    // into those joined before it.
    alignas(64) I spread[static_cast<std::size_t>(kLanes)];
    alignas(64) I join[3][static_cast<std::size_t>(kLanes)] = {};
    alignas(64) I halves[2][static_cast<std::size_t>(kLanes)] = {};
    for (std::int64_t l = 0; l < kLanes; ++l) {
      const std::int64_t at = l / kC * step * kC + l % kC, vector = at / kLanes;
      spread[l] = static_cast<I>(at);
      join[1][l] = static_cast<I>(vector <= 1 ? at : l);
      join[2][l] = static_cast<I>(vector == 2 ? kLanes + at % kLanes : l);
      halves[0][l] = static_cast<I>(l / kC * 2 * kC + l % kC);
      halves[1][l] = static_cast<I>(halves[0][l] + kC);
    }
    const simd::Vec<I> streamLanes = simd::load(spread);
    // Output tiles for the 16-bit forms, which convert as they store.
    constexpr std::int64_t kTile = 256;
    alignas(64) C tile[std::is_same_v<C, Data> ? 1 : static_cast<std::size_t>(kTile)];
    const std::int64_t total = outputs / classes;  // the outputs of each class
    // Class c's first output of a block reads the block's inputs from d = first - lowest on:
    // in stream d mod step, from its element d / step.
    const PlaceWalk firstClass(0, T, U, D, r.upPhase, r.downPhase);
    const std::int64_t firstSkip = firstClass->first() - road.lowest;
    const std::int64_t firstResidue = firstSkip % step, firstElement = firstSkip / step;
    const std::int64_t reachPerStream = ceilDivide(road.reach, step);
    for (std::int64_t j0 = 0; j0 < total; j0 += perClass) {
      const std::int64_t count = std::min(perClass, total - j0), m0 = j0 * classes;
      const std::int64_t from = road.lowest + j0 * step;
      // The block's inputs from `from` on: read where they lie out of place, when they are all
      // the caller's (not the history) up to the furthest that the streams' whole vectors
      // reach (stream s's last vector from s + (n - kPerVector) step, n the stream's length
      // rounded up to whole vectors, to a whole vector of steps further on); else through
      // the window.
      const std::int64_t reads = step > 1 ? step * (roundUp(reachPerStream + count, kPerVector) + 1)
                                          : count - 1 + road.reach;
      const C* blockInputs = nullptr;
      if constexpr (std::is_same_v<C, Data>)
        if (pSrc != pDst && from >= 0 && from + reads <= inputs) blockInputs = src + from;
      if (blockInputs == nullptr) {
        // Out of place the blocks after it read the input where it lies, up to the last few:
        // the window takes this block's reads alone.
        const bool alone = std::is_same_v<C, Data> && pSrc != pDst;
        stage(from, from + (count - 1) * step + road.reach - 1, alone ? from + reads : INT64_MAX);
        blockInputs = window + (from - low);
      }
      if (step > 1) {
        // Stream s, element n: extended input from + s + n step.
        const std::int64_t length = reachPerStream + count;
        const P* in = components(blockInputs);
        const std::int64_t whole = length / kPerVector * kPerVector;
        const simd::Mask<P> rest = simd::firstLanes<P>(kC * (length - whole));
        if (step == 2 || step == 4) {
          const simd::Vec<I> even = simd::load(halves[0]), odd = simd::load(halves[1]);
          P* stream[4] = {};
          for (std::int64_t s = 0; s < step; ++s)
            stream[s] = components(streams + s * road.streamLen);
          // The streams' vectors from element n on, each stored whole or to `rest`.
          auto split = [&](std::int64_t n, auto store) {
            const P* at = in + n * step * kC;
            // Each vector held for both permutes, which GCC would each give a load of their
            // own: across a cache line, as the inputs mostly lie, a load takes two slots.
            const simd::Vec<P> a = simd::opaque(simd::load(at)),
                               b = simd::opaque(simd::load(at + kLanes));
            const simd::Vec<P> evens = simd::permute2(a, even, b), odds = simd::permute2(a, odd, b);
            if (step == 2) {
              store(stream[0] + n * kC, evens);
              store(stream[1] + n * kC, odds);
              return;
            }
            const simd::Vec<P> c = simd::opaque(simd::load(at + 2 * kLanes)),
                               d = simd::opaque(simd::load(at + 3 * kLanes));
            const simd::Vec<P> evens2 = simd::permute2(c, even, d),
                               odds2 = simd::permute2(c, odd, d);
            store(stream[0] + n * kC, simd::permute2(evens, even, evens2));
            store(stream[2] + n * kC, simd::permute2(evens, odd, evens2));
            store(stream[1] + n * kC, simd::permute2(odds, even, odds2));
            store(stream[3] + n * kC, simd::permute2(odds, odd, odds2));
          };
          for (std::int64_t n = 0; n < whole; n += kPerVector)
            split(n, [](P* to, simd::Vec<P> v) { simd::store(to, v); });
          if (whole < length)
            split(whole, [&](P* to, simd::Vec<P> v) { simd::storeMasked(to, rest, v); });
        } else {
          auto streamVector = [&](std::int64_t s, std::int64_t n) {
            const P* at = in + (s + n * step) * kC;
            if (step > 3)
              return simd::gatherAt<P, sizeof(P)>(
                  in, streamLanes + simd::broadcast(static_cast<I>(at - in)));
            const simd::Vec<P> v =
                simd::permute2(simd::load(at), simd::load(join[1]), simd::load(at + kLanes));
            return simd::permute2(v, simd::load(join[2]), simd::load(at + 2 * kLanes));
          };
          for (std::int64_t s = 0; s < step; ++s) {
            P* stream = components(streams + s * road.streamLen);
            for (std::int64_t n = 0; n < whole; n += kPerVector)
              simd::store(stream + n * kC, streamVector(s, n));
            if (whole < length)
              simd::storeMasked(stream + whole * kC, rest, streamVector(s, whole));
          }
        }
      }
      PlaceWalk o = firstClass;
      std::int64_t residue = firstResidue, element = firstElement;
      for (std::int64_t c = 0; c < classes; ++c) {
        C* y = classes > 1 || !std::is_same_v<C, Data> ? block + c * perClass
                                                       : reinterpret_cast<C*>(pDst + m0);
        const Tap* row = rows + o->phase * dlyLen;
        if (step == 1) {
          dot::slidingDot(row, blockInputs + (o->first() + j0 - from), y, count, o->taps);
          o.next();
          continue;
        }
        const dot::Streams position{step, road.streamLen, residue, element};
        const std::int64_t before = o->first();
        PlaceWalk next = o;
        next.next();
        // Two classes that read the same inputs with as many taps share every window.
        bool paired = false;
        if constexpr (kComponents<C> == 1 && !kComplexTaps) {
          paired = c + 1 < classes && next->first() == before && next->taps == o->taps;
          if (paired) {
            dot::slidingDots<2>(row, (next->phase - o->phase) * dlyLen, streams, y, perClass, count,
                                o->taps, position);
            next.next();
            ++c;
          }
        }
        if (!paired) dot::slidingDot(row, streams, y, count, o->taps, position);
        o = next;
        for (residue += o->first() - before; residue >= step; residue -= step) ++element;
        for (; residue < 0; residue += step) --element;
      }
      const std::int64_t formed = classes * count;
      if (classes == 1) {
        if constexpr (!std::is_same_v<C, Data>) narrow(block, pDst + m0, formed);
        continue;
      }
      // Output order, a vector at a time: from the class block by the order's indices, or, for
      // up to four classes, by permutes of the round's vector of each class's outputs (pairs,
      // as from the order's permutes).
      std::int64_t placed = 0, pending = 0, round = 0;
      const P* formedParts = components(block);
      // Whole rounds of up to four classes by a loop of their own, with its indices in
      // registers; the rest, the 16-bit forms' tiles and the gathers below.
      if constexpr (std::is_same_v<C, Data>) {
        if (classes <= kPermutedClasses) {
          round = count / kPerVector;  // formed = classes count
          auto rounds = [&]<std::size_t kClasses>() {
            permuteRounds<kClasses, kC>(formedParts, perClass * kC, components(pDst + m0), round);
          };
          if (classes == 2) rounds.template operator()<2>();
          if (classes == 3) rounds.template operator()<3>();
          if (classes == 4) rounds.template operator()<4>();
          placed = round * classes * kPerVector;
        }
      }
      auto ordered = [&](std::int64_t k, std::int64_t w) {
        if (classes > kPermutedClasses) {
          const simd::Vec<I> index =
              simd::load(order + w * kLanes) + simd::broadcast(static_cast<I>(k * kPerVector * kC));
          return simd::gatherAt<P, sizeof(P)>(formedParts, index);
        }
        const P* at = formedParts + k * kPerVector * kC;
        auto row = [&](std::int64_t c) { return simd::load(at + c * perClass * kC); };
        const simd::Vec<I> index = simd::load(permuted[w]);
        const simd::Vec<P> pair = simd::permute2(row(0), index, row(1));
        if (classes == 2) return pair;
        if (classes == 3) return simd::permute2(pair, simd::load(joined[w]), row(2));
        return simd::select(upperPair[w], simd::permute2(row(2), index, row(3)), pair);
      };
      for (; placed < formed; ++round)
        for (std::int64_t w = 0; w < classes && placed < formed; ++w) {
          const simd::Vec<P> v = ordered(round, w);
          const std::int64_t n = std::min(kPerVector, formed - placed);
          if constexpr (std::is_same_v<C, Data>) {
            P* to = components(pDst + m0 + placed);
            if (n == kPerVector)
              simd::store(to, v);
            else
              simd::storeMasked(to, simd::firstLanes<P>(kC * n), v);
          } else {
            simd::storeMasked(components(tile + pending), simd::firstLanes<P>(kC * n), v);
            pending += n;
            if (pending + kPerVector > kTile || placed + n == formed) {
              narrow(tile, pDst + m0 + placed + n - pending, pending);
              pending = 0;
            }
          }
          placed += n;
        }
    }
  } else {
    std::int64_t pending = 0, first = 0;
    auto flush = [&] {
      narrow(outBlock, pDst + first, pending);
      first += pending;
      pending = 0;
    };
    PlaceWalk o(0, T, U, D, r.upPhase, r.downPhase);
    for (std::int64_t m = 0; m < outputs; ++m, o.next()) {
      stage(o->newest - dlyLen + 1, o->newest);
      outBlock[pending++] =
          dot::rowDot<kComplexTaps>(rows + o->phase * dlyLen, window + (o->first() - low), o->taps);
      if (pending == kOutBlock) flush();
    }
    flush();
  }
  if (pDlyDst != nullptr) {
    // The last dlyLen extended inputs: from the window where it holds them, the rest (not yet
    // staged, so still in place) from the source.
    const std::int64_t from = inputs - dlyLen,
                       staged = std::max<std::int64_t>(0, std::min(high, inputs) - from);
    narrow(window + (from - low), pDlyDst, std::min(staged, dlyLen));
    if (staged < dlyLen)
      ownsMove_8u(src + from + staged, pDlyDst + staged,
                  (dlyLen - staged) * static_cast<std::int64_t>(sizeof(Data)));
  }
  return vyxStsOk;
}

// The single-rate filter of the same type carries a delay line one sample shorter, its oldest
// sample dropped; the written line gets it back as a copy of its second element. When the two
// lines are one array, the single-rate filter sees them as one and keeps the history first.
template <class Data, class Filter>
VyxStatus singleRate(std::int32_t tapsLen, const Data* pDlySrc, Data* pDlyDst, Filter filter) {
  const bool line = tapsLen > 1;
  const VyxStatus s = filter(line && pDlySrc != nullptr ? pDlySrc + 1 : nullptr,
                             line && pDlyDst != nullptr ? pDlyDst + 1 : nullptr);
  if (s == vyxStsOk && line && pDlyDst != nullptr) ownsMove_8u(pDlyDst + 1, pDlyDst, sizeof(Data));
  return s;
}

// Whether an Init could have laid the record out: the single-rate mark as Init writes it, and
// then a single-rate method, or a layout's method and factors of at least 1. A spec of another
// type passes unseen.
constexpr bool laidOut(const MultiRateRecord& r) {
  if (r.singleRate == 1) return r.method <= vyxMethodFFT;
  return r.singleRate == 0 && r.method >= 1 && r.method <= 3 && r.upFactor >= 1 &&
         r.downFactor >= 1;
}

template <class Tap, class Data>
VyxStatus filter(const Data* pSrc, Data* pDst, int numIters, const void* pSpec, const Data* pDlySrc,
                 Data* pDlyDst, std::uint8_t* pBuf) {
  using Single = SingleRateCalls<Tap, Data>;
  if (anyNull(pSpec, pSrc, pDst, pBuf)) return vyxStsNullPointer;
  if (numIters < 1) return vyxStsBadSize;
  const auto& r = *reinterpret_cast<const MultiRateRecord*>(singleRateRecord(pSpec));
  // Decided before any field of the record divides, for every type, in place and out.
  if (!laidOut(r)) return vyxStsWrongObject;
  if (r.singleRate != 0)
    return singleRate(r.tapsLen, pDlySrc, pDlyDst, [&](const Data* history, Data* next) {
      return Single::filter(pSrc, pDst, numIters, static_cast<const typename Single::Spec*>(pSpec),
                            history, next, pBuf);
    });
  std::int64_t spec = 0, buffer = 0;
  multiRateSizes<Tap>(multiRateFigures<Tap, Data>(r.tapsLen, r.upFactor, r.downFactor), r.tapsLen,
                      spec, buffer);
  return filterMultiRate<Tap>(r, pSrc, pDst, numIters, pDlySrc, pDlyDst, pBuf, buffer);
}

}  // namespace
}  // namespace vyx::fir

using namespace vyx::fir;

VyxStatus vyxsFIRMRGetSize(int tapsLen, int upFactor, int downFactor, VyxsDataType dataType,
                           int* pSpecSize, int* pBufSize) {
  return getSizeOfType(tapsLen, upFactor, downFactor, dataType, pSpecSize, pBufSize);
}
VyxStatus vyxsFIRMRGetSize32f_32fc(int tapsLen, int upFactor, int downFactor, int* pSpecSize,
                                   int* pBufSize) {
  return getSize<float, Vyx32fc>(tapsLen, upFactor, downFactor, pSpecSize, pBufSize);
}

VyxStatus vyxsFIRMRInit_32f(const Vyx32f* pTaps, int tapsLen, int upFactor, int upPhase,
                            int downFactor, int downPhase, VyxsFIRMRSpec_32f* pSpec) {
  return init<float, float>(pTaps, tapsLen, upFactor, upPhase, downFactor, downPhase, pSpec);
}
VyxStatus vyxsFIRMRInit_32fc(const Vyx32fc* pTaps, int tapsLen, int upFactor, int upPhase,
                             int downFactor, int downPhase, VyxsFIRMRSpec_32fc* pSpec) {
  return init<Vyx32fc, Vyx32fc>(pTaps, tapsLen, upFactor, upPhase, downFactor, downPhase, pSpec);
}
VyxStatus vyxsFIRMRInit_64f(const Vyx64f* pTaps, int tapsLen, int upFactor, int upPhase,
                            int downFactor, int downPhase, VyxsFIRMRSpec_64f* pSpec) {
  return init<double, double>(pTaps, tapsLen, upFactor, upPhase, downFactor, downPhase, pSpec);
}
VyxStatus vyxsFIRMRInit_64fc(const Vyx64fc* pTaps, int tapsLen, int upFactor, int upPhase,
                             int downFactor, int downPhase, VyxsFIRMRSpec_64fc* pSpec) {
  return init<Vyx64fc, Vyx64fc>(pTaps, tapsLen, upFactor, upPhase, downFactor, downPhase, pSpec);
}
VyxStatus vyxsFIRMRInit32f_32fc(const Vyx32f* pTaps, int tapsLen, int upFactor, int upPhase,
                                int downFactor, int downPhase, VyxsFIRMRSpec32f_32fc* pSpec) {
  return init<float, Vyx32fc>(pTaps, tapsLen, upFactor, upPhase, downFactor, downPhase, pSpec);
}

VyxStatus vyxsFIRMR_32f(const Vyx32f* pSrc, Vyx32f* pDst, int numIters,
                        const VyxsFIRMRSpec_32f* pSpec, const Vyx32f* pDlySrc, Vyx32f* pDlyDst,
                        Vyx8u* pBuf) {
  return filter<float>(pSrc, pDst, numIters, pSpec, pDlySrc, pDlyDst, pBuf);
}
VyxStatus vyxsFIRMR_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int numIters,
                         const VyxsFIRMRSpec_32fc* pSpec, const Vyx32fc* pDlySrc, Vyx32fc* pDlyDst,
                         Vyx8u* pBuf) {
  return filter<Vyx32fc>(pSrc, pDst, numIters, pSpec, pDlySrc, pDlyDst, pBuf);
}
VyxStatus vyxsFIRMR_64f(const Vyx64f* pSrc, Vyx64f* pDst, int numIters,
                        const VyxsFIRMRSpec_64f* pSpec, const Vyx64f* pDlySrc, Vyx64f* pDlyDst,
                        Vyx8u* pBuf) {
  return filter<double>(pSrc, pDst, numIters, pSpec, pDlySrc, pDlyDst, pBuf);
}
VyxStatus vyxsFIRMR_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int numIters,
                         const VyxsFIRMRSpec_64fc* pSpec, const Vyx64fc* pDlySrc, Vyx64fc* pDlyDst,
                         Vyx8u* pBuf) {
  return filter<Vyx64fc>(pSrc, pDst, numIters, pSpec, pDlySrc, pDlyDst, pBuf);
}
VyxStatus vyxsFIRMR32f_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int numIters,
                            const VyxsFIRMRSpec32f_32fc* pSpec, const Vyx32fc* pDlySrc,
                            Vyx32fc* pDlyDst, Vyx8u* pBuf) {
  return filter<float>(pSrc, pDst, numIters, pSpec, pDlySrc, pDlyDst, pBuf);
}
VyxStatus vyxsFIRMR_16s(const Vyx16s* pSrc, Vyx16s* pDst, int numIters,
                        const VyxsFIRMRSpec_32f* pSpec, const Vyx16s* pDlySrc, Vyx16s* pDlyDst,
                        Vyx8u* pBuf) {
  return filter<float>(pSrc, pDst, numIters, pSpec, pDlySrc, pDlyDst, pBuf);
}
VyxStatus vyxsFIRMR_16sc(const Vyx16sc* pSrc, Vyx16sc* pDst, int numIters,
                         const VyxsFIRMRSpec_32fc* pSpec, const Vyx16sc* pDlySrc, Vyx16sc* pDlyDst,
                         Vyx8u* pBuf) {
  return filter<Vyx32fc>(pSrc, pDst, numIters, pSpec, pDlySrc, pDlyDst, pBuf);
}
