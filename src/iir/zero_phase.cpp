// The zero-phase filter: an arbitrary-order filter run forward and backward over the signal
// extended at both ends by an odd reflection of 3 * order samples, each pass starting from the
// filter's steady state scaled to the first value it meets.
#include <cmath>

#include "frame/typed_entries.h"
#include "iir/init.h"
#include "iir/recursion.h"

namespace vyx::iir {
namespace {

// The zero-phase part of the reported size, in bytes.
constexpr std::int64_t zeroPhaseBytes(const Kind& kind, std::int64_t order) {
  return kind.family == Family::real32 ? 52 * order + 8192
         : kind.native                 ? 104 * order + 16384
                                       : 56 * order + 8192;
}

VyxStatus zeroPhaseSize(const Kind& kind, int order, std::int64_t* bytes) {
  if (const VyxStatus status = checkedSize(kind, order, bytes); status != vyxStsOk) return status;
  *bytes += zeroPhaseBytes(kind, order);
  if (*bytes > std::numeric_limits<int>::max()) return vyxStsBadIIROrder;
  return vyxStsOk;
}

VyxStatus stateSize(const Kind& kind, int order, int* pSize) {
  return answerSize(pSize, [&](std::int64_t* bytes) { return zeroPhaseSize(kind, order, bytes); });
}

// a x + b, fused or with the product rounded.
template <bool kFused, std::floating_point T>
T multiplyAdd(T a, T x, T b) {
  if constexpr (kFused)
    return std::fma(a, x, b);
  else
    return a * x + b;
}

// The delay line of the transposed direct form II after a unit input without end, from the
// normalised taps b'(k) = r b(k), a'(k) = r a(k):
//   c(k) = b'(k) - a'(k) b'(0),  C = sum c(k),  D = 1 + sum a'(k),
//   z(0) = C / D,  z(1) = z(0) (1 + a'(1)) - c(1),
//   z(k) = sum over m > k of t(m) for k >= 2, with t(m) = c(m) - z(0) a'(m).
// D = 0 with C != 0 has no finite steady state (false); C = D = 0, a pole and a zero that
// cancel at z = 1, gives zeros.
template <bool kFused, class Tap>
bool steadyState(const Tap* taps, std::int64_t n, Tap* z) {
  const Tap r = 1 / taps[n + 1];
  const auto b = [&](std::int64_t k) { return r * taps[k]; };
  const auto a = [&](std::int64_t k) { return r * taps[n + 1 + k]; };
  const auto c = [&](std::int64_t k) { return multiplyAdd<kFused>(-a(k), b(0), b(k)); };
  Tap sumC = 0, sumD = 1;
  for (std::int64_t k = 1; k <= n; ++k) {
    sumC += c(k);
    sumD += a(k);
  }
  if (sumD == 0) {
    for (std::int64_t k = 0; k < n; ++k) z[k] = 0;
    return sumC == 0;
  }
  const Tap z0 = sumC / sumD;
  z[0] = z0;
  if (n >= 2) z[1] = multiplyAdd<kFused>(z0, 1 + a(1), -c(1));
  if (n >= 3) {
    const auto t = [&](std::int64_t m) { return multiplyAdd<kFused>(-z0, a(m), c(m)); };
    z[n - 1] = t(n);
    for (std::int64_t k = n - 2; k >= 2; --k) z[k] = z[k + 1] + t(k + 1);
  }
  return true;
}

template <class Tap, class Data>
VyxStatus initZeroPhase(const Kind& kind, VyxsIIRState** ppState, const Tap* pTaps, int order,
                        const Tap* pDlyLine, Vyx8u* pBuf) {
  if (anyNull(pTaps, ppState, pBuf)) return vyxStsNullPointer;
  std::int64_t bytes = 0;
  if (const VyxStatus status = zeroPhaseSize(kind, order, &bytes); status != vyxStsOk)
    return status;
  MemoryCursor cursor{pBuf, 0};
  const Layout layout =
      layOut<Tap, Data>(cursor, kind.form, order, engineFor<Tap, Data>(kind, order, bytes));
  Tap* steady = static_cast<Tap*>(layout.steadyState);
  bool finite = true;
  if (pTaps[order + 1] != 0) {
    finite = steadyState<std::is_same_v<Tap, Data>>(pTaps, order, steady);
  } else {
    for (std::int64_t k = 0; k < order; ++k) steady[k] = 0;
  }
  const Tap* line = pDlyLine != nullptr ? pDlyLine : finite ? steady : nullptr;
  VyxStatus status =
      initState<Tap, Data>(kind, ppState, pTaps, order, line, pBuf, zeroPhaseBytes(kind, order));
  VyxsIIRState* state = *ppState;
  state->steadyState = layout.steadyState;
  state->forwardArea = layout.forwardArea;
  state->backwardArea = layout.backwardArea;
  if (status == vyxStsOk && !finite) status = vyxStsZeroDivisor;
  state->zeroPhase = status == vyxStsOk ? 1 : 0;
  return status;
}

template <class Tap>
VyxStatus setLine(const Kind& kind, VyxsIIRState* pState, const Tap* pDlyLine) {
  if (pState == nullptr) return vyxStsNullPointer;
  if (pState->kind != kind.id) return vyxStsWrongObject;
  const Tap* given =
      pDlyLine != nullptr
          ? pDlyLine
          : (pState->zeroPhase == 1 ? static_cast<const Tap*>(pState->steadyState) : nullptr);
  iir::setLine<Tap>(pState, given);
  return vyxStsOk;
}

// d(k) = z(k) s.
template <class Tap, class Data>
void scaleLine(VyxsIIRState* state, const Tap* z, Data first) {
  Tap* line = lineOf<Tap>(state);
  const Tap s = static_cast<Tap>(first);
  for (std::int64_t k = 0; k < state->order; ++k) line[k] = z[k] * s;
  restartGroups(state);
}

// 2 u - v: one rounding where the taps are of the data type, two otherwise.
template <bool kFused, class Data>
Data reflect(Data u, Data v) {
  if constexpr (kFused)
    return std::fma(Data{2}, u, -v);
  else
    return Data{2} * u - v;
}

template <class Tap, class Data>
VyxStatus zeroPhase(const Kind& kind, const Data* pSrc, Data* pDst, int len, VyxsIIRState* pState) {
  if (anyNull(pState, pSrc, pDst)) return vyxStsNullPointer;
  if (pState->kind != kind.id || pState->zeroPhase != 1) return vyxStsWrongObject;
  const std::int64_t n = pState->order, reach = 3 * n, m = len;
  if (m <= reach) return vyxStsTooFewSamplesIIRIIR;
  constexpr bool kFused = std::is_same_v<Tap, Data>;
  const Tap* steady = static_cast<const Tap*>(pState->steadyState);
  Data* w1 = static_cast<Data*>(pState->forwardArea);
  Data* w2 = static_cast<Data*>(pState->backwardArea);
  const auto run = [pState](const Data* src, Data* dst, std::int64_t count) {
    filterStream<Tap>(src, dst, count, pState, 0);
  };
  // Every count fits in an int: len, 6 order < 2 len, or len + 6 order where len <= 1024.
  const auto flip = [](const Data* src, Data* dst, std::int64_t count) {
    TypedEntries<Data>::flip(src, dst, static_cast<int>(count));
  };
  for (std::int64_t i = 0; i < reach; ++i) w1[i] = reflect<kFused>(pSrc[0], pSrc[reach - i]);
  const auto writeTail = [&](Data* tail) {
    for (std::int64_t i = 0; i < reach; ++i)
      tail[i] = reflect<kFused>(pSrc[m - 1], pSrc[m - 2 - i]);
  };
  // The forward pass starts from the line as it stands (normally the steady state) times the
  // first extended value.
  {
    Tap* line = lineOf<Tap>(pState);
    const Tap s = static_cast<Tap>(w1[0]);
    for (std::int64_t k = 0; k < n; ++k) line[k] = line[k] * s;
    restartGroups(pState);
  }
  const std::int64_t extended = m + 2 * reach;
  if (m <= 1024) {
    for (std::int64_t i = 0; i < m; ++i) w1[reach + i] = pSrc[i];
    writeTail(w1 + reach + m);
    run(w1, w2, extended);
    flip(w2, w1, extended);
    scaleLine(pState, steady, w1[0]);
    run(w1, w2, extended);
    flip(w2 + reach, pDst, m);
  } else {
    // The tail is taken before the signal is filtered, so that pSrc may be pDst.
    run(w1, w2, reach);
    writeTail(w1);
    run(pSrc, pDst, m);
    run(w1, w2 + reach, reach);
    flip(w2, w2, 2 * reach);
    flip(pDst, pDst, m);
    scaleLine(pState, steady, w2[0]);
    run(w2, w1, reach);
    run(pDst, pDst, m);
    flip(pDst, pDst, m);
  }
  iir::setLine<Tap>(pState, steady);
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::iir

using namespace vyx::iir;
using vyx::anyNull;

VyxStatus vyxsIIRIIRGetStateSize_32f(int order, int* pSize) {
  return stateSize(vyxIdIIR_32f, order, pSize);
}
VyxStatus vyxsIIRIIRGetStateSize_64f(int order, int* pSize) {
  return stateSize(vyxIdIIR_64f, order, pSize);
}
VyxStatus vyxsIIRIIRGetStateSize64f_32f(int order, int* pSize) {
  return stateSize(vyxIdIIR64f_32f, order, pSize);
}
VyxStatus vyxsIIRIIRInit_32f(VyxsIIRIIRState_32f** ppState, const Vyx32f* pTaps, int order,
                             const Vyx32f* pDlyLine, Vyx8u* pBuf) {
  return initZeroPhase<Vyx32f, Vyx32f>(vyxIdIIR_32f, ppState, pTaps, order, pDlyLine, pBuf);
}
VyxStatus vyxsIIRIIRInit_64f(VyxsIIRIIRState_64f** ppState, const Vyx64f* pTaps, int order,
                             const Vyx64f* pDlyLine, Vyx8u* pBuf) {
  return initZeroPhase<Vyx64f, Vyx64f>(vyxIdIIR_64f, ppState, pTaps, order, pDlyLine, pBuf);
}
VyxStatus vyxsIIRIIRInit64f_32f(VyxsIIRIIRState64f_32f** ppState, const Vyx64f* pTaps, int order,
                                const Vyx64f* pDlyLine, Vyx8u* pBuf) {
  return initZeroPhase<Vyx64f, Vyx32f>(vyxIdIIR64f_32f, ppState, pTaps, order, pDlyLine, pBuf);
}
VyxStatus vyxsIIRIIRGetDlyLine_32f(const VyxsIIRIIRState_32f* pState, Vyx32f* pDlyLine) {
  return readLine(pState, pDlyLine, {&vyxIdIIR_32f});
}
VyxStatus vyxsIIRIIRSetDlyLine_32f(VyxsIIRIIRState_32f* pState, const Vyx32f* pDlyLine) {
  return setLine(vyxIdIIR_32f, pState, pDlyLine);
}
VyxStatus vyxsIIRIIRGetDlyLine_64f(const VyxsIIRIIRState_64f* pState, Vyx64f* pDlyLine) {
  return readLine(pState, pDlyLine, {&vyxIdIIR_64f});
}
VyxStatus vyxsIIRIIRSetDlyLine_64f(VyxsIIRIIRState_64f* pState, const Vyx64f* pDlyLine) {
  return setLine(vyxIdIIR_64f, pState, pDlyLine);
}
VyxStatus vyxsIIRIIRGetDlyLine64f_32f(const VyxsIIRIIRState64f_32f* pState, Vyx64f* pDlyLine) {
  return readLine(pState, pDlyLine, {&vyxIdIIR64f_32f});
}
VyxStatus vyxsIIRIIRSetDlyLine64f_32f(VyxsIIRIIRState64f_32f* pState, const Vyx64f* pDlyLine) {
  return setLine(vyxIdIIR64f_32f, pState, pDlyLine);
}
VyxStatus vyxsIIRIIR_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len, VyxsIIRIIRState_32f* pState) {
  return zeroPhase<Vyx32f>(vyxIdIIR_32f, pSrc, pDst, len, pState);
}
VyxStatus vyxsIIRIIR_32f_I(Vyx32f* pSrcDst, int len, VyxsIIRIIRState_32f* pState) {
  return zeroPhase<Vyx32f>(vyxIdIIR_32f, pSrcDst, pSrcDst, len, pState);
}
VyxStatus vyxsIIRIIR_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len, VyxsIIRIIRState_64f* pState) {
  return zeroPhase<Vyx64f>(vyxIdIIR_64f, pSrc, pDst, len, pState);
}
VyxStatus vyxsIIRIIR_64f_I(Vyx64f* pSrcDst, int len, VyxsIIRIIRState_64f* pState) {
  return zeroPhase<Vyx64f>(vyxIdIIR_64f, pSrcDst, pSrcDst, len, pState);
}
VyxStatus vyxsIIRIIR64f_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len,
                            VyxsIIRIIRState64f_32f* pState) {
  return zeroPhase<Vyx64f>(vyxIdIIR64f_32f, pSrc, pDst, len, pState);
}
VyxStatus vyxsIIRIIR64f_32f_I(Vyx32f* pSrcDst, int len, VyxsIIRIIRState64f_32f* pState) {
  return zeroPhase<Vyx64f>(vyxIdIIR64f_32f, pSrcDst, pSrcDst, len, pState);
}
