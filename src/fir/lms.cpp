// FIRLMS: the least-mean-squares adaptive FIR filter. For each sample in order:
//   y = w[0] x[i] + ... + w[T - 1] x[i + T - 1]   (w the reversed taps, x the window),
//   out = y (16-bit data: rounded in the current mode and saturated),
//   e = 2 mu (ref - y), from the unrounded y,
//   w[j] += e x[i + j] for every j before the next sample;
// the update fused for single precision data, the product rounded first for 16-bit data. The
// state holds the taps, a delay line of T samples (kept twice, so that the window after any
// position is contiguous) with the position of its oldest sample, and room to append new
// samples behind it.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "fir/computed_samples.h"
#include "frame/byte_engine.h"
#include "frame/checks.h"
#include "frame/dot/fixed_groups.h"
#include "frame/memory_cursor.h"
#include "simd/loop.h"
#include "vyxs/fir.h"

namespace vyx::fir {
namespace {

struct LmsState {
  std::uint32_t kind;
  float* taps;
  float* line;
  std::int32_t dlyIndex;  // stored as given; reduced modulo tapsLen where the filter uses it
  std::int32_t tapsLen;
  std::uint32_t clearing;  // the line's clearing count D: SetDlyLine clears 4 D - 16 bytes
};

template <class Sample>
struct Lms;
template <>
struct Lms<Vyx32f> {
  static constexpr std::uint32_t kKind = 0x4C4D5331;  // "1SML" in memory
  static constexpr std::int64_t kHeader = 64;
  static std::int64_t tapsArea(std::int64_t t) { return (4 * t + 31) & ~std::int64_t{31}; }
  static std::int64_t clearing(std::int64_t t) { return ((8 * t + 59) & ~std::int64_t{31}) + 4; }
  static std::int64_t lineArea(std::int64_t t) { return (32 * t + 236) & ~std::int64_t{127}; }
};
template <>
struct Lms<Vyx16s> {
  static constexpr std::uint32_t kKind = 0x4C4D5300;
  static constexpr std::int64_t kHeader = 48;
  static std::int64_t tapsArea(std::int64_t t) { return roundUp(4 * t, 16); }
  static std::int64_t clearing(std::int64_t t) { return ((8 * t + 27) & ~std::int64_t{15}) + 4; }
  static std::int64_t lineArea(std::int64_t t) {
    return std::max(16 * t + 16384, (32 * t + 108) & ~std::int64_t{63});
  }
};
static_assert(sizeof(LmsState) <= 48);

// The areas and 64 bytes of room for the alignment of the caller's memory.
template <class Sample>
std::int64_t stateSize(std::int64_t t) {
  return Lms<Sample>::kHeader + Lms<Sample>::tapsArea(t) + Lms<Sample>::lineArea(t) + 64;
}

// The query takes the delay index too; the size does not depend on it.
template <class Sample>
VyxStatus getStateSize(int tapsLen, int /*dlyIndex*/, int* pSize) {
  if (pSize == nullptr) return vyxStsNullPointer;
  if (tapsLen < 1) return vyxStsBadFIRLength;
  const std::int64_t size = stateSize<Sample>(tapsLen);
  if (size > INT32_MAX) return vyxStsBadSize;
  *pSize = static_cast<int>(size);
  return vyxStsOk;
}

// The line, doubled: sample j at j and T + j; zeros for none.
template <class Sample>
void storeLine(LmsState& s, const Sample* line) {
  ownsZeroFill_8u(s.line, 4 * std::int64_t{s.clearing} - 16);
  if (line == nullptr) return;
  widen(line, s.line, s.tapsLen);
  widen(line, s.line + s.tapsLen, s.tapsLen);
}

template <class Sample>
VyxStatus init(LmsState** ppState, const float* pTaps, int tapsLen, const Sample* pDlyLine,
               int dlyIndex, std::uint8_t* pBuffer) {
  using K = Lms<Sample>;
  if (anyNull(ppState, pBuffer)) return vyxStsNullPointer;
  if (tapsLen < 1) return vyxStsBadFIRLength;
  if (stateSize<Sample>(tapsLen) > INT32_MAX) return vyxStsBadSize;
  const std::int64_t t = tapsLen;
  auto* base = alignUp(reinterpret_cast<std::uint8_t*>(pBuffer), 64);
  ownsZeroFill_8u(base, K::kHeader + K::tapsArea(t) + K::lineArea(t));
  auto* s = reinterpret_cast<LmsState*>(base);
  *s = {K::kKind,
        reinterpret_cast<float*>(base + K::kHeader),
        reinterpret_cast<float*>(base + K::kHeader + K::tapsArea(t)),
        dlyIndex,
        tapsLen,
        static_cast<std::uint32_t>(K::clearing(t))};
  if (pTaps != nullptr) std::reverse_copy(pTaps, pTaps + t, s->taps);
  if (pDlyLine != nullptr) {
    widen(pDlyLine, s->line, t);
    widen(pDlyLine, s->line + t, t);
  }
  *ppState = s;
  return vyxStsOk;
}

inline std::int16_t roundSaturated(float y) {
  if (std::isnan(y)) return INT16_MIN;
  const float r = std::nearbyint(y);  // the current rounding mode
  return r >= 32767.0f ? INT16_MAX : r <= -32768.0f ? INT16_MIN : static_cast<std::int16_t>(r);
}

// The core over n samples of the window x (T - 1 samples before output 0, then one per output).
template <class Sample>
void adapt(float* w, std::int64_t t, const float* x, const Sample* ref, Sample* dst, std::int64_t n,
           float mu2) {
  for (std::int64_t i = 0; i < n; ++i) {
    const float* window = x + i;
    const float y = dot::dot32f(w, window, t);
    float e;
    if constexpr (std::is_same_v<Sample, Vyx32f>) {
      dst[i] = y;
      e = mu2 * (ref[i] - y);
    } else {
      dst[i] = roundSaturated(y);
      e = (static_cast<float>(ref[i]) - y) * mu2;
    }
    simd::transform(
        w, t,
        [](auto tap, auto sample, auto error) {
          if constexpr (std::is_same_v<Sample, Vyx32f>)
            return simd::mulAdd(sample, error, tap);
          else
            return tap + sample * error;  // rounded product: unfused
        },
        w, window, simd::constant(e));
  }
}

template <class Sample>
VyxStatus filter(const Sample* pSrc, const Sample* pRef, Sample* pDst, int len, float mu,
                 LmsState* pState) {
  if (anyNull(pState, pSrc, pRef, pDst)) return vyxStsNullPointer;
  if (len < 1) return vyxStsBadSize;
  if (pState->kind != Lms<Sample>::kKind) return vyxStsWrongObject;
  LmsState& s = *pState;
  const std::int64_t t = s.tapsLen, n = len;
  const std::int64_t k = ((std::int64_t{s.dlyIndex} % t) + t) % t;
  s.dlyIndex = 0;
  const float mu2 = mu + mu;
  float* line = s.line;
  if constexpr (std::is_same_v<Sample, Vyx32f>) {
    // The first min(len, T) outputs over the line with the new samples behind it, the rest
    // straight over the source; then the T newest samples, oldest first.
    const std::int64_t head = std::min(n, t);
    widen(pSrc, line + k + t, head);
    adapt(s.taps, t, line + k + 1, pRef, pDst, head, mu2);
    if (n > t) {
      adapt(s.taps, t, pSrc + 1, pRef + t, pDst + t, n - t, mu2);
      widen(pSrc + n - t, line, t);
    } else {
      ownsMove_8u(line + k + n, line, 4 * t);
    }
  } else {
    // Blocks of at most 2048 converted samples, each behind the T - 1 samples before it.
    // history[m] is stream sample m (m < 0: the stored line) for the samples the next block
    // can still need; each block moves what it keeps of them down to the area's start.
    constexpr std::int64_t kBlock = 2048;
    const std::int64_t first = std::min(n, kBlock);
    widen(pSrc, line + k + t, first);
    adapt(s.taps, t, line + k + 1, pRef, pDst, first, mu2);
    const float* history = line + k + t;
    for (std::int64_t at = first; at < n;) {
      const std::int64_t count = std::min(kBlock, n - at), from = at - (t - 1);
      const std::int64_t kept = std::max<std::int64_t>(0, -from);  // samples before pSrc[0]
      ownsMove_8u(history + from, line, 4 * kept);
      widen(pSrc + from + kept, line + kept, t - 1 + count - kept);
      adapt(s.taps, t, line, pRef + at, pDst + at, count, mu2);
      history = line - from;
      at += count;
    }
    ownsMove_8u(history + n - t, line, 4 * t);
  }
  return vyxStsOk;
}

template <class Sample>
LmsState* checkedState(const void* p, VyxStatus& status) {
  auto* s = const_cast<LmsState*>(static_cast<const LmsState*>(p));
  status = s->kind == Lms<Sample>::kKind ? vyxStsOk : vyxStsWrongObject;
  return s;
}

template <class Sample>
VyxStatus getTaps(const void* pState, float* pTaps) {
  if (anyNull(pState, pTaps)) return vyxStsNullPointer;
  VyxStatus status;
  const LmsState* s = checkedState<Sample>(pState, status);
  if (status != vyxStsOk) return status;
  std::reverse_copy(s->taps, s->taps + s->tapsLen, pTaps);
  return vyxStsOk;
}

template <class Sample>
VyxStatus getLine(const void* pState, Sample* pDlyLine, int* pDlyIndex) {
  if (anyNull(pState, pDlyLine, pDlyIndex)) return vyxStsNullPointer;
  VyxStatus status;
  const LmsState* s = checkedState<Sample>(pState, status);
  if (status != vyxStsOk) return status;
  // The line holds whole numbers in range, so the narrowing is exact.
  narrow<Sample>(s->line, pDlyLine, s->tapsLen);
  *pDlyIndex = s->dlyIndex;
  return vyxStsOk;
}

template <class Sample>
VyxStatus setLine(void* pState, const Sample* pDlyLine, int dlyIndex) {
  if (pState == nullptr) return vyxStsNullPointer;
  VyxStatus status;
  LmsState* s = checkedState<Sample>(pState, status);
  if (status != vyxStsOk) return status;
  s->dlyIndex = dlyIndex;
  storeLine(*s, pDlyLine);
  return vyxStsOk;
}

template <class S>
LmsState** slot(S** pp) {
  return reinterpret_cast<LmsState**>(pp);
}
template <class S>
LmsState* state(S* p) {
  return reinterpret_cast<LmsState*>(p);
}

}  // namespace
}  // namespace vyx::fir

using namespace vyx::fir;

VyxStatus vyxsFIRLMSGetStateSize_32f(int tapsLen, int dlyIndex, int* pSize) {
  return getStateSize<Vyx32f>(tapsLen, dlyIndex, pSize);
}
VyxStatus vyxsFIRLMSGetStateSize32f_16s(int tapsLen, int dlyIndex, int* pSize) {
  return getStateSize<Vyx16s>(tapsLen, dlyIndex, pSize);
}
VyxStatus vyxsFIRLMSInit_32f(VyxsFIRLMSState_32f** ppState, const Vyx32f* pTaps, int tapsLen,
                             const Vyx32f* pDlyLine, int dlyIndex, Vyx8u* pBuffer) {
  return init(slot(ppState), pTaps, tapsLen, pDlyLine, dlyIndex, pBuffer);
}
VyxStatus vyxsFIRLMSInit32f_16s(VyxsFIRLMSState32f_16s** ppState, const Vyx32f* pTaps, int tapsLen,
                                const Vyx16s* pDlyLine, int dlyIndex, Vyx8u* pBuffer) {
  return init(slot(ppState), pTaps, tapsLen, pDlyLine, dlyIndex, pBuffer);
}
VyxStatus vyxsFIRLMS_32f(const Vyx32f* pSrc, const Vyx32f* pRef, Vyx32f* pDst, int len, float mu,
                         VyxsFIRLMSState_32f* pState) {
  return filter(pSrc, pRef, pDst, len, mu, state(pState));
}
VyxStatus vyxsFIRLMS32f_16s(const Vyx16s* pSrc, const Vyx16s* pRef, Vyx16s* pDst, int len, float mu,
                            VyxsFIRLMSState32f_16s* pState) {
  return filter(pSrc, pRef, pDst, len, mu, state(pState));
}
VyxStatus vyxsFIRLMSGetTaps_32f(const VyxsFIRLMSState_32f* pState, Vyx32f* pTaps) {
  return getTaps<Vyx32f>(pState, pTaps);
}
VyxStatus vyxsFIRLMSGetTaps32f_16s(const VyxsFIRLMSState32f_16s* pState, Vyx32f* pTaps) {
  return getTaps<Vyx16s>(pState, pTaps);
}
VyxStatus vyxsFIRLMSGetDlyLine_32f(const VyxsFIRLMSState_32f* pState, Vyx32f* pDlyLine,
                                   int* pDlyIndex) {
  return getLine<Vyx32f>(pState, pDlyLine, pDlyIndex);
}
VyxStatus vyxsFIRLMSGetDlyLine32f_16s(const VyxsFIRLMSState32f_16s* pState, Vyx16s* pDlyLine,
                                      int* pDlyIndex) {
  return getLine<Vyx16s>(pState, pDlyLine, pDlyIndex);
}
VyxStatus vyxsFIRLMSSetDlyLine_32f(VyxsFIRLMSState_32f* pState, const Vyx32f* pDlyLine,
                                   int dlyIndex) {
  return setLine<Vyx32f>(pState, pDlyLine, dlyIndex);
}
VyxStatus vyxsFIRLMSSetDlyLine32f_16s(VyxsFIRLMSState32f_16s* pState, const Vyx16s* pDlyLine,
                                      int dlyIndex) {
  return setLine<Vyx16s>(pState, pDlyLine, dlyIndex);
}
