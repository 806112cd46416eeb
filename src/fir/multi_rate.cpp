// FIRMR: the multi-rate FIR filter. The input is up-sampled by U (x[n] at n U + upPhase, zeros
// between), filtered by the taps h and every D-th value kept from downPhase:
//   y[m] = sum_j h[j] u[m D + downPhase - j].
// Output m at up-sampled position p = m D + downPhase has the phase ph = (p - upPhase) mod U and
// the newest input q = floor((p - upPhase) / U); it is the dot product of the polyphase row
//   row_ph = h[ph + (R - 1) U], ..., h[ph + U], h[ph]   (R = ceil((T - ph) / U) taps)
// with the R inputs x[q - R + 1 .. q], in the data's precision. A delay line of
// dlyLen = ceil(T / U) samples, oldest first, carries the inputs before the call.
//
// The inputs go through a staging window in the work buffer: the history and then the input
// as far as the window holds it, slid forward as the outputs' windows move. So no output reads
// past the last input, 16-bit data are converted once, and in place (pSrc = pDst) the window
// always runs ahead of the outputs written: when the output outgrows the input, the input is
// first moved once to the end of the array.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "fir/multi_rate_sizes.h"
#include "fir/single_rate.h"
#include "frame/byte_engine.h"
#include "frame/checks.h"
#include "frame/components.h"
#include "frame/dot/row.h"
#include "frame/lanes.h"
#include "frame/memory_cursor.h"
#include "simd/ops.h"
#include "vyxs/convert.h"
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
  void* rows;  // U rows of dlyLen entries
  std::int64_t upFactor, upPhase, downFactor, downPhase, dlyLen;
};
static_assert(sizeof(MultiRateRecord) <= kSingleRateHeader);
static_assert(offsetof(MultiRateRecord, singleRate) == offsetof(SingleRateRecord, singleRate));

// ---- Kinds: taps, data, the type computed in, the entry of a row ----

template <class Tap, class Data>
struct MultiRate {
  using Compute = Data;
  using Row = Tap;
};
// Real taps on complex data: each row entry the pair (t, t) that multiplies a complex sample.
template <>
struct MultiRate<float, Vyx32fc> {
  using Compute = Vyx32fc;
  using Row = Vyx32fc;
};
template <>
struct MultiRate<float, Vyx16s> {
  using Compute = float;
  using Row = float;
};
template <>
struct MultiRate<Vyx32fc, Vyx16sc> {
  using Compute = Vyx32fc;
  using Row = Vyx32fc;
};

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
  if (!multiRateSizes<Tap, Data>(tapsLen, upFactor, downFactor, spec, buffer))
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
  using Row = typename MultiRate<Tap, Data>::Row;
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
  const MultiRateFigures f = multiRateFigures<Tap, Data>(T, U, D);
  auto* base = reinterpret_cast<std::uint8_t*>(&r);
  Tap* taps = reinterpret_cast<Tap*>(base + kSingleRateHeader);
  Row* rows = reinterpret_cast<Row*>(base + kSingleRateHeader +
                                     roundUp(static_cast<std::int64_t>(sizeof(Tap)) * T, 64));
  r = {tapsLen,   taps,    static_cast<std::uint32_t>(f.method), 0, rows, U, upPhase, D,
       downPhase, f.dlyLen};
  std::copy(pTaps, pTaps + T, taps);
  for (std::int64_t ph = 0; ph < U; ++ph) {
    Row* row = rows + ph * f.dlyLen;
    const std::int64_t R = ph < T ? ceilDivide(T - ph, U) : 0;
    for (std::int64_t i = 0; i < f.dlyLen; ++i) {
      const Tap t = i < R ? pTaps[ph + (R - 1 - i) * U] : Tap{};
      if constexpr (std::is_same_v<Tap, Row>)
        row[i] = t;
      else
        row[i] = {t, t};
    }
  }
  return vyxStsOk;
}

// ---- Moving samples between the caller's type and the computed one ----

template <class Data, class C>
void widen(const Data* src, C* dst, std::int64_t count) {
  if (count <= 0) return;
  if constexpr (std::is_same_v<Data, C>)
    ownsMove_8u(src, dst, count * static_cast<std::int64_t>(sizeof(C)));
  else
    vyxsConvert_16s32f(components(src), components(dst), static_cast<int>(kComponents<C> * count));
}
template <class Data, class C>
void narrow(const C* src, Data* dst, std::int64_t count) {
  if (count <= 0) return;
  if constexpr (std::is_same_v<Data, C>)
    ownsMove_8u(src, dst, count * static_cast<std::int64_t>(sizeof(C)));
  else
    vyxsConvert_32f16s_Sfs(components(src), components(dst),
                           static_cast<int>(kComponents<C> * count), vyxRoundNearest, 0);
}

// ---- Filtering ----

template <class Tap, class Data>
VyxStatus filterMultiRate(const MultiRateRecord& r, const Data* pSrc, Data* pDst,
                          std::int64_t numIters, const Data* pDlySrc, Data* pDlyDst,
                          std::uint8_t* pBuf, std::int64_t bufferBytes) {
  using C = typename MultiRate<Tap, Data>::Compute;
  using Row = typename MultiRate<Tap, Data>::Row;
  const std::int64_t T = r.tapsLen, U = r.upFactor, D = r.downFactor, dlyLen = r.dlyLen;
  const std::int64_t inputs = numIters * D, outputs = numIters * U;
  const Row* rows = static_cast<const Row*>(r.rows);
  // The work buffer, from its first 64-byte boundary (the reported size holds the slack):
  // the history, an output block, and the staging window.
  constexpr std::int64_t kOutBlock = 1024, kSize = sizeof(C);
  const auto skipped =
      static_cast<std::int64_t>((64 - (reinterpret_cast<std::uintptr_t>(pBuf) & 63)) & 63);
  C* history = reinterpret_cast<C*>(pBuf + skipped);
  C* outBlock = history + dlyLen;
  C* window = outBlock + kOutBlock;
  const std::int64_t capacity = (bufferBytes - 63) / kSize - dlyLen - kOutBlock;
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
  // The window holds extended inputs [low, high); it runs kLead samples ahead of the outputs'
  // newest input, which keeps it ahead of every output written in place.
  constexpr std::int64_t kLead = 3;
  std::int64_t low = -dlyLen, high = -dlyLen, pending = 0, first = 0;
  auto flush = [&] {
    narrow(outBlock, pDst + first, pending);
    first += pending;
    pending = 0;
  };
  const std::int64_t start = r.downPhase - r.upPhase;
  std::int64_t phase = ((start % U) + U) % U, newest = (start - phase) / U;
  const std::int64_t phaseStep = D % U, newestStep = D / U;
  for (std::int64_t m = 0; m < outputs; ++m) {
    if (newest + kLead >= high && high < inputs) {
      const std::int64_t from = newest - dlyLen + 1, kept = std::max<std::int64_t>(0, high - from);
      ownsMove_8u(window + (from - low), window, kept * kSize);
      const std::int64_t end = std::min(from + capacity, inputs);
      fetch(from + kept, end - from - kept, window + kept);
      low = from;
      high = end;
    }
    const std::int64_t taps = phase < T ? ceilDivide(T - phase, U) : 0;
    outBlock[pending++] = dot::rowDot<kComponents<Tap> == 2>(
        rows + phase * dlyLen, window + (newest - taps + 1 - low), taps);
    if (pending == kOutBlock) flush();
    phase += phaseStep;
    newest += newestStep;
    if (phase >= U) {
      phase -= U;
      ++newest;
    }
  }
  flush();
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
  multiRateSizes<Tap, typename MultiRate<Tap, Data>::Compute>(r.tapsLen, r.upFactor, r.downFactor,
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
