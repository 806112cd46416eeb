// SampleDown and SampleUp: every factor-th sample of a block from a phase, and a block spread
// out by a factor with zeros between. Samples are moved as bit patterns, never computed with,
// so the functions go by element size: a complex sample is one element of twice the size.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <type_traits>
#include <utility>

#include "frame/byte_engine.h"
#include "frame/checks.h"
#include "simd/ops.h"
#include "vyxs/fir.h"

namespace vyx::fir {
namespace {

struct Element16 {
  std::uint64_t low, high;
};

template <class E>
VyxStatus checkSampling(const E* src, int srcLen, const E* dst, const int* pDstLen, int factor,
                        const int* pPhase) {
  if (anyNull(src, dst, pDstLen, pPhase)) return vyxStsNullPointer;
  if (srcLen < 1) return vyxStsBadSize;
  if (factor < 1) return vyxStsBadSampleFactor;
  if (static_cast<std::uint32_t>(*pPhase) >= static_cast<std::uint32_t>(factor))
    return vyxStsBadSamplePhase;
  return vyxStsOk;
}

// The lanes that samples are moved in: the sample itself up to 8 bytes, two 64-bit lanes for
// 16 bytes.
template <class E>
using SampleLane = std::conditional_t<sizeof(E) == 16, std::uint64_t, E>;

// dst[i] = src[i * kFactor] for i < count, kFactor no more than the samples of a vector. A
// vector of results is kFactor masked loads and a permute. Load j fills the slots j, j + kFactor,
// j + 2 * kFactor, ... of a register with the next run of kept samples, which lie kFactor apart
// from kFactor * first - j samples on, first being the sample of its slot j; the even loads go
// to one register, the odd ones to another, and a two-source permute puts the slots in order.
// A load reads its kept samples only (in the last vector, those below count) and begins at one
// of them or before it, inside the array.
template <int kFactor, class E>
void keepFew(const E* src, E* dst, std::int64_t count) {
  using L = SampleLane<E>;
  using Index = simd::SignedOf<L>;
  constexpr int kLanes = simd::kLanes<L>;
  constexpr int kWidth = sizeof(E) / sizeof(L);  // lanes of one sample
  constexpr int kSamples = kLanes / kWidth;      // samples a vector
  static_assert(kFactor >= 2 && kFactor <= kSamples);
  struct Plan {
    int first[std::size_t{kFactor}];                 // the sample in load j's slot j
    unsigned long long lanes[std::size_t{kFactor}];  // the lanes of load j's slots
    alignas(64) Index picks[std::size_t{kLanes}];    // the slot lane of result lane k
  };
  static constexpr Plan kPlan = [] {
    Plan plan{};
    int sample = 0;
    for (int j = 0; j < kFactor; ++j) {
      plan.first[j] = sample;
      for (int slot = j; slot < kSamples; slot += kFactor, ++sample)
        for (int w = 0; w < kWidth; ++w) {
          plan.lanes[j] |= 1ULL << (slot * kWidth + w);
          plan.picks[sample * kWidth + w] = static_cast<Index>(j % 2 * kLanes + slot * kWidth + w);
        }
    }
    return plan;
  }();
  const auto picks = simd::load(kPlan.picks);
  const auto* in = reinterpret_cast<const L*>(src);
  auto* out = reinterpret_cast<L*>(dst);
  // Samples 0 to samples - 1 of the vector from block, in order; load j's slot of sample s is
  // j + kFactor * (s - first[j]), and it takes those below the slot of sample samples - 1.
  auto slotted = [&](const L* block, std::int64_t samples) {
    simd::Vec<L> slots[2] = {simd::zero<L>(), simd::zero<L>()};
    for (int j = 0; j < kFactor && kPlan.first[j] < samples; ++j) {
      const auto lanes =
          simd::maskOf<L>(kPlan.lanes[j]) &
          simd::firstLanes<L>(kWidth * (kFactor * (samples - 1 - kPlan.first[j]) + j + 1));
      slots[j % 2] =
          simd::loadMasked(block + kWidth * (kFactor * kPlan.first[j] - j), lanes, slots[j % 2]);
    }
    return simd::permute2(slots[0], picks, slots[1]);
  };
  std::int64_t i = 0;
  for (L* to = out; i + kSamples <= count; i += kSamples, to += kLanes)
    simd::store(to, slotted(in + kWidth * kFactor * i, kSamples));
  if (i < count)
    simd::storeMasked(out + kWidth * i, simd::firstLanes<L>(kWidth * (count - i)),
                      slotted(in + kWidth * kFactor * i, count - i));
}

// dst[i] = src[i * factor] for i < count, from an array that ends at end, a vector of results
// at a time; in the last one, the lanes past count read its last sample again. Samples of up to
// 8 bytes are gathered, 2-byte ones as the 32-bit words that begin with them, two gathers to a
// vector narrowed to their low halves; the array's last sample has no upper neighbour to be
// read with and is copied on its own. 16-byte samples are loaded into the vector's blocks.
template <class E>
void keepEvery(const E* src, const E* end, E* dst, std::int64_t count, std::int64_t factor) {
  using L = SampleLane<E>;
  constexpr int kWidth = sizeof(E) / sizeof(L);       // lanes of one sample
  constexpr int kSamples = simd::kLanes<L> / kWidth;  // samples a vector
  if constexpr (sizeof(E) == 2) {
    if (src + (count - 1) * factor == end - 1) {
      const auto one = simd::firstLanes<L>(1);
      simd::storeMasked(dst + count - 1, one, simd::loadMasked(end - 1, one));
      if (--count == 0) return;
    }
  }
  const std::int64_t step = factor * kWidth;  // lanes of L from one kept sample to the next
  // Where a vector's samples lie from its first, up to sample last, which the lanes beyond it
  // read again: in lanes of L, below last * step + kWidth and so inside the array. A gather's
  // offsets fit 32 bits, since last * factor < srcLen.
  auto offsetsTo = [step](std::int64_t last) {
    if constexpr (sizeof(E) == 16) {
      std::array<std::int64_t, std::size_t{kSamples}> offsets;
      for (std::size_t k = 0; k < offsets.size(); ++k)
        offsets[k] = std::min<std::int64_t>(static_cast<std::int64_t>(k), last) * step;
      return offsets;
    } else {
      // The lanes a gather reads, and the gathers to a vector.
      using Word = std::conditional_t<sizeof(E) == 2, std::uint32_t, L>;
      using Offset = simd::SignedOf<Word>;
      constexpr std::size_t kGathers = sizeof(Word) / sizeof(L);
      std::array<simd::Vec<Offset>, kGathers> offsets;
      for (std::size_t g = 0; g < kGathers; ++g) {
        const auto sample = simd::laneIndices(static_cast<Offset>(g * simd::kLanes<Word>));
        offsets[g] = simd::min(sample, simd::broadcast(static_cast<Offset>(last))) *
                     simd::broadcast(static_cast<Offset>(step));
      }
      return offsets;
    }
  };
  using Offsets = decltype(offsetsTo(0));
  const auto* in = reinterpret_cast<const L*>(src);
  auto kept = [&](const L* from, const Offsets& offsets) {
    constexpr int kScale = sizeof(L);  // the bytes of an offset's unit
    if constexpr (sizeof(E) == 16)
      return simd::loadBlocks(from + offsets[0], from + offsets[1], from + offsets[2],
                              from + offsets[3]);
    else if constexpr (sizeof(E) == 2)
      return simd::narrowWrapping<L>(simd::gatherAt<std::uint32_t, kScale>(from, offsets[0]),
                                     simd::gatherAt<std::uint32_t, kScale>(from, offsets[1]));
    else
      return simd::gatherAt<L, kScale>(from, offsets[0]);
  };
  auto* out = reinterpret_cast<L*>(dst);
  std::int64_t i = 0;
  // A part of a vector: the next samples samples under a mask.
  auto keepPart = [&](std::int64_t samples) {
    simd::storeMasked(out + kWidth * i, simd::firstLanes<L>(kWidth * samples),
                      kept(in + i * step, offsetsTo(samples - 1)));
    i += samples;
  };
  // First the samples up to a 64-byte boundary of the destination, where a sample is aligned to
  // its size, so that whole vectors are stored within cache lines: on Ice Lake 64 KiB stored
  // by vectors that split lines took 1.34 times as long.
  const auto address = reinterpret_cast<std::uintptr_t>(dst);
  if (const auto head = static_cast<std::int64_t>((0 - address) % simd::kVectorBytes / sizeof(E));
      address % sizeof(E) == 0 && head > 0)
    keepPart(std::min(head, count));
  if (count - i >= kSamples) {
    const Offsets offsets = offsetsTo(kSamples - 1);
    // The source pointer steps on only to a vector that follows, so it stays in the array.
    for (const L* from = in + i * step;; from += kSamples * step) {
      simd::store(out + kWidth * i, kept(from, offsets));
      i += kSamples;
      if (i + kSamples > count) break;
    }
  }
  if (i < count) keepPart(count - i);
}

// The factors up to this are kept by keepFew, the larger ones by keepEvery: where the loads,
// some factor / 2 cycles a vector, stop beating a gather's load a lane, by llvm-mca on
// icelake-server and by the three load pipes of znver4 (whose llvm-mca model counts a gather as
// one load); for 16-byte samples, where they stop beating four block loads. A gather costs
// more than its loads on Ice Lake, some 25 cycles for 16 lanes from L1, so 2-byte samples, two
// gathers a vector, go by loads to factor 16: there 8192 samples took 157 ns at factor 13 and
// 155 ns at 16 against 377 ns and 288 ns by gathers.
template <class E>
constexpr int kMostFew = sizeof(E) == 2   ? 16
                         : sizeof(E) == 4 ? 8
                         : sizeof(E) == 8 ? 4
                                          : 3;

template <class E, int... kAbove2>
constexpr auto keepFewBy(std::integer_sequence<int, kAbove2...>) {
  return std::array{&keepFew<kAbove2 + 2, E>...};
}
// keepFew by each factor f from 2 to kMostFew, at f - 2.
template <class E>
constexpr auto kKeepFew = keepFewBy<E>(std::make_integer_sequence<int, kMostFew<E> - 1>{});

template <class E>
VyxStatus sampleDown(const E* pSrc, int srcLen, E* pDst, int* pDstLen, int factor, int* pPhase) {
  if (const VyxStatus s = checkSampling(pSrc, srcLen, pDst, pDstLen, factor, pPhase); s != vyxStsOk)
    return s;
  const std::int64_t n = srcLen, f = factor, phase = *pPhase;
  const std::int64_t count = phase < n ? (n - 1 - phase) / f + 1 : 0;
  if (f == 1)
    ownsMove_8u(pSrc, pDst, n * static_cast<std::int64_t>(sizeof(E)));
  else if (f <= kMostFew<E> && count > 0)
    kKeepFew<E>[static_cast<std::size_t>(f - 2)](pSrc + phase, pDst, count);
  else if (count > 0)
    keepEvery(pSrc + phase, pSrc + n, pDst, count, f);
  *pDstLen = static_cast<int>(count);
  *pPhase = static_cast<int>(phase + count * f - n);
  return vyxStsOk;
}

// dst[phase + i * factor] = src[i] for i < n and zeros between, from dst[0] to dst[factor * n).
// Where a stride of elements is shorter than a vector, one destination vector a step: a
// permute puts the next source elements at their starts and zeros elsewhere. The vectors'
// patterns repeat after stride / gcd(stride, lanes) vectors, fewer than the lanes, and come
// from a table of that period. Longer strides leave one element or none to a vector: zeros,
// then each element in its place. Nothing is read past src[n] nor written past
// dst[factor * n].
template <class E>
void spread(const E* src, std::int64_t n, E* dst, std::int64_t factor, std::int64_t phase) {
  using L = SampleLane<E>;
  using Index = simd::SignedOf<L>;
  constexpr std::int64_t kLanes = simd::kLanes<L>;
  constexpr std::int64_t kWidth = sizeof(E) / sizeof(L);  // lanes of one element
  constexpr std::int64_t kElements = kLanes / kWidth;     // elements a vector
  const std::int64_t stride = factor * kWidth;            // lanes from one element to the next
  const std::int64_t total = factor * n;
  if (stride >= kLanes) {
    ownsZeroFill_8u(dst, total * static_cast<std::int64_t>(sizeof(E)));
    for (std::int64_t i = 0; i < n; ++i) std::memcpy(dst + phase + i * factor, src + i, sizeof(E));
    return;
  }
  // Place p of the period: the lanes that take a sample, the source lane of each (from[p]),
  // and the number of elements taken; each vector's first start follows the last one's.
  struct Place {
    simd::Mask<L> lanes, read;  // the lanes written with samples; the source lanes read
    std::int64_t count;
  };
  constexpr auto kMost = static_cast<std::size_t>(kLanes);
  Place places[kMost];
  alignas(64) Index from[kMost][kMost];
  const auto period = static_cast<std::size_t>(stride / std::gcd(stride, kLanes));
  std::int64_t start = phase * kWidth;
  for (std::size_t p = 0; p < period; ++p) {
    std::uint64_t lanes = 0;
    std::int64_t count = 0;
    for (std::size_t k = 0; k < kMost; ++k) from[p][k] = 0;
    for (std::int64_t k = start; k < kLanes; k += stride, ++count)
      for (std::int64_t w = 0; w < kWidth; ++w) {
        from[p][static_cast<std::size_t>(k + w)] = static_cast<Index>(count * kWidth + w);
        lanes |= 1ULL << (k + w);
      }
    places[p] = {simd::maskOf<L>(lanes), simd::firstLanes<L>(kWidth * count), count};
    start = start + count * stride - kLanes;
  }
  std::int64_t taken = 0;  // source elements spread so far
  std::size_t p = 0;       // the place in the period
  auto* out = reinterpret_cast<L*>(dst);
  const auto* in = reinterpret_cast<const L*>(src);
  // One vector: the next elements at their starts. In the last one, starts past the last
  // element, which lie past the destination too, take nothing.
  auto next = [&](std::int64_t at, bool last, std::int64_t elements) {
    const Place& place = places[p];
    const std::int64_t count = last ? std::min(place.count, n - taken) : place.count;
    const simd::Vec<L> run = simd::loadMasked(
        in + kWidth * taken, last ? simd::firstLanes<L>(kWidth * count) : place.read);
    const simd::Vec<L> v =
        simd::select(place.lanes, simd::permute(run, simd::load(from[p])), simd::zero<L>());
    if (!last)
      simd::store(out + kWidth * at, v);
    else
      simd::storeMasked(out + kWidth * at, simd::firstLanes<L>(kWidth * elements), v);
    taken += count;
    p = p + 1 == period ? 0 : p + 1;
  };
  std::int64_t at = 0;
  for (; at + kElements <= total; at += kElements) next(at, false, kElements);
  if (at < total) next(at, true, total - at);
}

template <class E>
VyxStatus sampleUp(const E* pSrc, int srcLen, E* pDst, int* pDstLen, int factor,
                   const int* pPhase) {
  if (const VyxStatus s = checkSampling(pSrc, srcLen, pDst, pDstLen, factor, pPhase); s != vyxStsOk)
    return s;
  const std::int64_t n = srcLen, f = factor, total = f * n;
  if (total > INT32_MAX) return vyxStsBadSize;
  *pDstLen = static_cast<int>(total);
  if (f == 1)
    ownsMove_8u(pSrc, pDst, n * static_cast<std::int64_t>(sizeof(E)));
  else
    spread(pSrc, n, pDst, f, *pPhase);
  return vyxStsOk;
}

template <class E, class T>
const E* as(const T* p) {
  return reinterpret_cast<const E*>(p);
}
template <class E, class T>
E* as(T* p) {
  return reinterpret_cast<E*>(p);
}

}  // namespace
}  // namespace vyx::fir

using vyx::fir::as;
using vyx::fir::Element16;
using vyx::fir::sampleDown;
using vyx::fir::sampleUp;

VyxStatus vyxsSampleDown_16s(const Vyx16s* pSrc, int srcLen, Vyx16s* pDst, int* pDstLen, int factor,
                             int* pPhase) {
  return sampleDown(as<std::uint16_t>(pSrc), srcLen, as<std::uint16_t>(pDst), pDstLen, factor,
                    pPhase);
}
VyxStatus vyxsSampleDown_16sc(const Vyx16sc* pSrc, int srcLen, Vyx16sc* pDst, int* pDstLen,
                              int factor, int* pPhase) {
  return sampleDown(as<std::uint32_t>(pSrc), srcLen, as<std::uint32_t>(pDst), pDstLen, factor,
                    pPhase);
}
VyxStatus vyxsSampleDown_32f(const Vyx32f* pSrc, int srcLen, Vyx32f* pDst, int* pDstLen, int factor,
                             int* pPhase) {
  return sampleDown(as<std::uint32_t>(pSrc), srcLen, as<std::uint32_t>(pDst), pDstLen, factor,
                    pPhase);
}
VyxStatus vyxsSampleDown_32fc(const Vyx32fc* pSrc, int srcLen, Vyx32fc* pDst, int* pDstLen,
                              int factor, int* pPhase) {
  return sampleDown(as<std::uint64_t>(pSrc), srcLen, as<std::uint64_t>(pDst), pDstLen, factor,
                    pPhase);
}
VyxStatus vyxsSampleDown_64f(const Vyx64f* pSrc, int srcLen, Vyx64f* pDst, int* pDstLen, int factor,
                             int* pPhase) {
  return sampleDown(as<std::uint64_t>(pSrc), srcLen, as<std::uint64_t>(pDst), pDstLen, factor,
                    pPhase);
}
VyxStatus vyxsSampleDown_64fc(const Vyx64fc* pSrc, int srcLen, Vyx64fc* pDst, int* pDstLen,
                              int factor, int* pPhase) {
  return sampleDown(as<Element16>(pSrc), srcLen, as<Element16>(pDst), pDstLen, factor, pPhase);
}

VyxStatus vyxsSampleUp_16s(const Vyx16s* pSrc, int srcLen, Vyx16s* pDst, int* pDstLen, int factor,
                           int* pPhase) {
  return sampleUp(as<std::uint16_t>(pSrc), srcLen, as<std::uint16_t>(pDst), pDstLen, factor,
                  pPhase);
}
VyxStatus vyxsSampleUp_16sc(const Vyx16sc* pSrc, int srcLen, Vyx16sc* pDst, int* pDstLen,
                            int factor, int* pPhase) {
  return sampleUp(as<std::uint32_t>(pSrc), srcLen, as<std::uint32_t>(pDst), pDstLen, factor,
                  pPhase);
}
VyxStatus vyxsSampleUp_32f(const Vyx32f* pSrc, int srcLen, Vyx32f* pDst, int* pDstLen, int factor,
                           int* pPhase) {
  return sampleUp(as<std::uint32_t>(pSrc), srcLen, as<std::uint32_t>(pDst), pDstLen, factor,
                  pPhase);
}
VyxStatus vyxsSampleUp_32fc(const Vyx32fc* pSrc, int srcLen, Vyx32fc* pDst, int* pDstLen,
                            int factor, int* pPhase) {
  return sampleUp(as<std::uint64_t>(pSrc), srcLen, as<std::uint64_t>(pDst), pDstLen, factor,
                  pPhase);
}
VyxStatus vyxsSampleUp_64f(const Vyx64f* pSrc, int srcLen, Vyx64f* pDst, int* pDstLen, int factor,
                           int* pPhase) {
  return sampleUp(as<std::uint64_t>(pSrc), srcLen, as<std::uint64_t>(pDst), pDstLen, factor,
                  pPhase);
}
VyxStatus vyxsSampleUp_64fc(const Vyx64fc* pSrc, int srcLen, Vyx64fc* pDst, int* pDstLen,
                            int factor, int* pPhase) {
  return sampleUp(as<Element16>(pSrc), srcLen, as<Element16>(pDst), pDstLen, factor, pPhase);
}
