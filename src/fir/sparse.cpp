// FIRSparse: a filter of few nonzero taps at increasing positions over a long span,
//   y[n] = sum_k taps[k] x[n - pos[k]],  k = 0 ... nzTapsLen - 1,
// each output a chain of fused steps from the tap at the last position down to the first, the
// complex ones stepwise (see frame/dot/orders.h), so that the result does not depend on the call's
// blocking. The state keeps the last `order` = pos[nzTapsLen - 1] inputs, oldest first,
// followed by room for as many new ones.
#include <algorithm>
#include <cstdint>

#include "frame/byte_engine.h"
#include "frame/checks.h"
#include "frame/components.h"
#include "frame/dot/sliding.h"
#include "frame/memory_cursor.h"
#include "vyxs/fir.h"

namespace vyx::fir {
namespace {

template <class E>
struct SparseState {
  E* reversedTaps;        // reversed tap j = taps[nzTapsLen - 1 - j]
  std::int32_t* offsets;  // offset j = order - pos[nzTapsLen - 1 - j]
  E* delay;               // 2 order elements
  std::int32_t nzTapsLen;
  std::int32_t order;
};

// The record and the areas of a real state round to 16 bytes, those of a complex one to 64.
// The published size holds them, with room to spare for tap tables of other layouts.
template <class E>
struct SparseLayout {
  static constexpr std::int64_t kRecord = kComponents<E> == 1 ? 48 : 64;
  static constexpr std::int64_t kRound = kComponents<E> == 1 ? 16 : 64;
  static_assert(sizeof(SparseState<E>) <= kRecord);
};

// The state in the caller's memory from base rounded up to 16 bytes.
template <class E>
SparseState<E>* layOut(std::uint8_t* base, std::int64_t nzTapsLen, std::int64_t order) {
  using L = SparseLayout<E>;
  MemoryCursor cursor{base};
  auto* s = cursor.take<SparseState<E>>(1, 16);
  cursor.used += L::kRecord - static_cast<std::int64_t>(sizeof(SparseState<E>));
  auto* taps = cursor.take<std::uint8_t>(
      roundUp(nzTapsLen * static_cast<std::int64_t>(sizeof(E)), L::kRound));
  auto* offsets = cursor.take<std::uint8_t>(roundUp(4 * nzTapsLen, L::kRound));
  auto* delay = cursor.take<std::uint8_t>(
      roundUp(2 * order * static_cast<std::int64_t>(sizeof(E)), L::kRound));
  *s = {reinterpret_cast<E*>(taps), reinterpret_cast<std::int32_t*>(offsets),
        reinterpret_cast<E*>(delay), static_cast<std::int32_t>(nzTapsLen),
        static_cast<std::int32_t>(order)};
  return s;
}

// The published state size, 15 bytes of slack for the alignment included.
template <class E>
std::int64_t publishedSize(std::int64_t nzTapsLen, std::int64_t order) {
  if constexpr (kComponents<E> == 1)
    return roundUp(8 * order, 16) + ((8 * nzTapsLen + 30) & ~std::int64_t{31}) + 16 * nzTapsLen +
           64;
  else
    return roundUp(16 * order, 64) + 64 * nzTapsLen + roundUp(8 * nzTapsLen, 64) +
           roundUp(4 * nzTapsLen, 64) + 80;
}

template <class E>
VyxStatus getStateSize(int nzTapsLen, int order, int* pStateSize) {
  if (pStateSize == nullptr) return vyxStsNullPointer;
  // A single tap at position 0 spans nothing and keeps no line; more taps span at least 1.
  if (nzTapsLen < 1 || order < (nzTapsLen > 1 ? 1 : 0)) return vyxStsBadFIRLength;
  const std::int64_t size = publishedSize<E>(nzTapsLen, order);
  if (size > INT32_MAX) return vyxStsBadSize;
  *pStateSize = static_cast<int>(size);
  return vyxStsOk;
}

template <class E>
void copyElements(const E* src, E* dst, std::int64_t count) {
  ownsMove_8u(src, dst, count * static_cast<std::int64_t>(sizeof(E)));
}

// The first `order` delay elements from the caller's line, newest first; zeros for none.
template <class E>
void setLine(SparseState<E>& s, const E* line) {
  if (line == nullptr) {
    ownsZeroFill_8u(s.delay, std::int64_t{s.order} * static_cast<std::int64_t>(sizeof(E)));
    return;
  }
  std::reverse_copy(line, line + s.order, s.delay);
}

template <class E>
VyxStatus init(SparseState<E>** ppState, const E* pNZTaps, const std::int32_t* pNZTapPos,
               int nzTapsLen, const E* pDlyLine, std::uint8_t* pBuffer) {
  if (anyNull(ppState, pNZTaps, pNZTapPos, pBuffer)) return vyxStsNullPointer;
  if (nzTapsLen < 1) return vyxStsBadFIRLength;
  if (pNZTapPos[0] < 0) return vyxStsBadSparseTaps;
  for (int i = 1; i < nzTapsLen; ++i)
    if (pNZTapPos[i] <= pNZTapPos[i - 1]) return vyxStsBadSparseTaps;
  const std::int64_t order = pNZTapPos[nzTapsLen - 1];
  if (publishedSize<E>(nzTapsLen, order) > INT32_MAX) return vyxStsBadSize;
  SparseState<E>* state = layOut<E>(pBuffer, nzTapsLen, order);
  for (int j = 0; j < nzTapsLen; ++j) {
    state->reversedTaps[j] = pNZTaps[nzTapsLen - 1 - j];
    state->offsets[j] = static_cast<std::int32_t>(order - pNZTapPos[nzTapsLen - 1 - j]);
  }
  setLine(*state, pDlyLine);
  ownsZeroFill_8u(state->delay + order, order * static_cast<std::int64_t>(sizeof(E)));
  *ppState = state;
  return vyxStsOk;
}

template <class E>
void run(const SparseState<E>& s, const E* x, E* y, std::int64_t count) {
  if (count > 0)
    dot::slidingDot<dot::ComplexProduct::stepwise>(s.reversedTaps, x, y, count, s.nzTapsLen,
                                                   dot::Offsets{s.offsets});
}

template <class E>
VyxStatus filter(const E* pSrc, E* pDst, int len, SparseState<E>* pState) {
  if (anyNull(pState, pSrc, pDst)) return vyxStsNullPointer;
  if (len < 1) return vyxStsBadSize;
  SparseState<E>& s = *pState;
  // A state that no Init laid out, such as zeroed memory: no taps.
  if (s.nzTapsLen < 1 || s.order < 0 || s.reversedTaps == nullptr || s.offsets == nullptr)
    return vyxStsWrongObject;
  const std::int64_t n = len, order = s.order;
  if (n <= order) {
    copyElements(pSrc, s.delay + order, n);
    run(s, s.delay, pDst, n);
    copyElements(s.delay + n, s.delay, order);
  } else {
    copyElements(pSrc, s.delay + order, order);
    run(s, s.delay, pDst, order);
    copyElements(pSrc + n - order, s.delay, order);
    run(s, pSrc, pDst + order, n - order);
  }
  return vyxStsOk;
}

template <class E>
VyxStatus getLine(const SparseState<E>* pState, E* pDlyLine) {
  if (anyNull(pState, pDlyLine)) return vyxStsNullPointer;
  std::reverse_copy(pState->delay, pState->delay + std::max(pState->order, 0), pDlyLine);
  return vyxStsOk;
}

template <class E>
VyxStatus setLineChecked(SparseState<E>* pState, const E* pDlyLine) {
  if (pState == nullptr) return vyxStsNullPointer;
  if (pState->order > 0) setLine(*pState, pDlyLine);
  return vyxStsOk;
}

template <class E, class S>
SparseState<E>* state(S* p) {
  return reinterpret_cast<SparseState<E>*>(p);
}
template <class E, class S>
const SparseState<E>* state(const S* p) {
  return reinterpret_cast<const SparseState<E>*>(p);
}

}  // namespace
}  // namespace vyx::fir

using vyx::fir::SparseState;
using vyx::fir::state;

VyxStatus vyxsFIRSparseGetStateSize_32f(int nzTapsLen, int order, int* pStateSize) {
  return vyx::fir::getStateSize<Vyx32f>(nzTapsLen, order, pStateSize);
}
VyxStatus vyxsFIRSparseGetStateSize_32fc(int nzTapsLen, int order, int* pStateSize) {
  return vyx::fir::getStateSize<Vyx32fc>(nzTapsLen, order, pStateSize);
}
VyxStatus vyxsFIRSparseInit_32f(VyxsFIRSparseState_32f** ppState, const Vyx32f* pNZTaps,
                                const Vyx32s* pNZTapPos, int nzTapsLen, const Vyx32f* pDlyLine,
                                Vyx8u* pBuffer) {
  return vyx::fir::init(reinterpret_cast<SparseState<Vyx32f>**>(ppState), pNZTaps, pNZTapPos,
                        nzTapsLen, pDlyLine, pBuffer);
}
VyxStatus vyxsFIRSparseInit_32fc(VyxsFIRSparseState_32fc** ppState, const Vyx32fc* pNZTaps,
                                 const Vyx32s* pNZTapPos, int nzTapsLen, const Vyx32fc* pDlyLine,
                                 Vyx8u* pBuffer) {
  return vyx::fir::init(reinterpret_cast<SparseState<Vyx32fc>**>(ppState), pNZTaps, pNZTapPos,
                        nzTapsLen, pDlyLine, pBuffer);
}
VyxStatus vyxsFIRSparseGetDlyLine_32f(const VyxsFIRSparseState_32f* pState, Vyx32f* pDlyLine) {
  return vyx::fir::getLine(state<Vyx32f>(pState), pDlyLine);
}
VyxStatus vyxsFIRSparseGetDlyLine_32fc(const VyxsFIRSparseState_32fc* pState, Vyx32fc* pDlyLine) {
  return vyx::fir::getLine(state<Vyx32fc>(pState), pDlyLine);
}
VyxStatus vyxsFIRSparseSetDlyLine_32f(VyxsFIRSparseState_32f* pState, const Vyx32f* pDlyLine) {
  return vyx::fir::setLineChecked(state<Vyx32f>(pState), pDlyLine);
}
VyxStatus vyxsFIRSparseSetDlyLine_32fc(VyxsFIRSparseState_32fc* pState, const Vyx32fc* pDlyLine) {
  return vyx::fir::setLineChecked(state<Vyx32fc>(pState), pDlyLine);
}
VyxStatus vyxsFIRSparse_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len,
                            VyxsFIRSparseState_32f* pState) {
  return vyx::fir::filter(pSrc, pDst, len, state<Vyx32f>(pState));
}
VyxStatus vyxsFIRSparse_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len,
                             VyxsFIRSparseState_32fc* pState) {
  return vyx::fir::filter(pSrc, pDst, len, state<Vyx32fc>(pState));
}
