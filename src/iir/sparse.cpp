// The sparse IIR filter: y[t] = sum_i b(i) x[t - p(i)] + sum_j a(j) y[t - q(j)] over the
// nonzero taps only.
//
// Each output is formed exactly so: the feed-forward products, largest position first, each
// rounded and added to a sum that starts at +0; then the feedback terms, largest position
// first, each one fused multiply-add. The state keeps the taps in that order with their
// distances from the largest position, and histories of 2P inputs and 2Q outputs (the last P
// or Q samples, then scratch), so that output t reads input t - p(i) as element
// distance(i) + t of a buffer holding the P inputs before the block and then the block.
#include <algorithm>
#include <cstring>
#include <limits>

#include "frame/checks.h"
#include "frame/memory_cursor.h"
#include "simd/ops.h"
#include "vyxs/arith.h"
#include "vyxs/frame.h"
#include "vyxs/iir.h"

struct VyxsIIRSparseState_32f {
  Vyx32f* feedForward;                // b(L1-1) .. b(0)
  Vyx32f* feedback;                   // a(L2-1) .. a(0)
  std::int32_t* feedForwardDistance;  // P - p(L1-1-i): 0 first
  std::int32_t* feedbackDistance;     // Q - q(L2-1-j)
  Vyx32f* inputs;                     // x[-P] .. x[-1], then P values of scratch
  Vyx32f* outputs;                    // y[-Q] .. y[-1], then Q values of scratch
  std::int32_t feedForwardCount, feedbackCount, feedForwardReach, feedbackReach;
};

namespace vyx::iir {
namespace {

static_assert(sizeof(VyxsIIRSparseState_32f) == 64);

struct SparseLayout {
  VyxsIIRSparseState_32f* state;
  Vyx32f *feedForward, *feedback;
  std::int32_t *feedForwardDistance, *feedbackDistance;
  Vyx32f *inputs, *outputs;
};

// Every area a multiple of 16 bytes, so that one alignment of the start serves all.
SparseLayout layOutSparse(MemoryCursor& cursor, std::int64_t l1, std::int64_t l2,
                          std::int64_t reach1, std::int64_t reach2) {
  SparseLayout layout{};
  layout.state = cursor.take<VyxsIIRSparseState_32f>(1, 16);
  layout.feedForward = cursor.take<Vyx32f>(roundUp(4 * l1, 16) / 4);
  layout.feedback = cursor.take<Vyx32f>(roundUp(4 * l2, 16) / 4);
  layout.feedForwardDistance = cursor.take<std::int32_t>(roundUp(4 * l1, 16) / 4);
  layout.feedbackDistance = cursor.take<std::int32_t>(roundUp(4 * l2, 16) / 4);
  layout.inputs = cursor.take<Vyx32f>(2 * reach1);
  layout.outputs = cursor.take<Vyx32f>(2 * reach2);
  return layout;
}

// The bytes of a state for these tap counts and largest positions, refused where they do not
// fit a signed 32-bit size: by the counts first, then by the positions.
VyxStatus sparseBytes(std::int64_t l1, std::int64_t l2, std::int64_t order1, std::int64_t order2,
                      std::int64_t* bytes) {
  constexpr std::int64_t kLimit = std::numeric_limits<int>::max();
  const std::int64_t taps = 2 * (roundUp(4 * l1, 16) + roundUp(4 * l2, 16));
  if (taps + 80 > kLimit) return vyxStsBadIIROrder;
  const std::int64_t histories = (8 * (order1 + order2) + 23) / 16 * 16;
  if (taps + 80 + histories > kLimit) return vyxStsBadSparseTaps;
  *bytes = histories + taps + 80;
  return vyxStsOk;
}

VyxStatus sparseSize(int l1, int l2, int order1, int order2, int* pStateSize) {
  if (pStateSize == nullptr) return vyxStsNullPointer;
  if (l1 < 1 || l2 < 0) return vyxStsBadIIROrder;
  if (order1 < 0 || order2 < 0) return vyxStsBadSparseTaps;
  std::int64_t bytes = 0;
  if (const VyxStatus status = sparseBytes(l1, l2, order1, order2, &bytes); status != vyxStsOk)
    return status;
  *pStateSize = static_cast<int>(bytes);
  return vyxStsOk;
}

bool strictlyIncreasing(const int* positions, int count) {
  for (int i = 1; i < count; ++i)
    if (positions[i] <= positions[i - 1]) return false;
  return true;
}

VyxStatus sparseInit(VyxsIIRSparseState_32f** ppState, const Vyx32f* pNZTaps, const int* pNZTapPos,
                     int l1, int l2, const Vyx32f* pDlyLine, Vyx8u* pBuf) {
  if (anyNull(ppState, pNZTaps, pNZTapPos, pBuf)) return vyxStsNullPointer;
  if (l1 < 1 || l2 < 1) return vyxStsBadIIROrder;
  const int* forwardAt = pNZTapPos;
  const int* backAt = pNZTapPos + l1;
  if (backAt[0] < 1 || forwardAt[0] < 0 || !strictlyIncreasing(forwardAt, l1) ||
      !strictlyIncreasing(backAt, l2))
    return vyxStsBadSparseTaps;
  const std::int64_t reach1 = forwardAt[l1 - 1], reach2 = backAt[l2 - 1];
  // The state is laid out by the positions: refuse those that no size query could serve.
  std::int64_t bytes = 0;
  if (const VyxStatus status = sparseBytes(l1, l2, reach1, reach2, &bytes); status != vyxStsOk)
    return status;
  MemoryCursor cursor{pBuf, 0};
  const SparseLayout layout = layOutSparse(cursor, l1, l2, reach1, reach2);
  VyxsIIRSparseState_32f* state = layout.state;
  *state = VyxsIIRSparseState_32f{layout.feedForward,
                                  layout.feedback,
                                  layout.feedForwardDistance,
                                  layout.feedbackDistance,
                                  layout.inputs,
                                  layout.outputs,
                                  l1,
                                  l2,
                                  static_cast<std::int32_t>(reach1),
                                  static_cast<std::int32_t>(reach2)};
  for (int i = 0; i < l1; ++i) {
    state->feedForward[i] = pNZTaps[l1 - 1 - i];
    state->feedForwardDistance[i] = static_cast<std::int32_t>(reach1 - forwardAt[l1 - 1 - i]);
  }
  for (int j = 0; j < l2; ++j) {
    state->feedback[j] = pNZTaps[l1 + l2 - 1 - j];
    state->feedbackDistance[j] = static_cast<std::int32_t>(reach2 - backAt[l2 - 1 - j]);
  }
  // The line gives the most recent sample first; the histories hold time order.
  for (std::int64_t i = 0; i < reach1; ++i)
    state->inputs[reach1 - 1 - i] = pDlyLine == nullptr ? 0.0f : pDlyLine[i];
  for (std::int64_t j = 0; j < reach2; ++j)
    state->outputs[reach2 - 1 - j] = pDlyLine == nullptr ? 0.0f : pDlyLine[reach1 + j];
  std::memset(state->inputs + reach1, 0, static_cast<std::size_t>(reach1) * sizeof(Vyx32f));
  std::memset(state->outputs + reach2, 0, static_cast<std::size_t>(reach2) * sizeof(Vyx32f));
  *ppState = state;
  return vyxStsOk;
}

// dst[t] += b(i) base[distance(i) + t] for every feed-forward tap in stored order.
void accumulate(const VyxsIIRSparseState_32f* state, const Vyx32f* base, Vyx32f* dst,
                std::int64_t count) {
  if (count < 1) return;
  for (int i = 0; i < state->feedForwardCount; ++i)
    vyxsAddProductC_32f(base + state->feedForwardDistance[i], state->feedForward[i], dst,
                        static_cast<int>(count));
}

// buffer[Q + t] = buffer[Q + t] + sum_j a(j) buffer[distance(j) + t], each a fused step. An
// output depends on none of the q(0) - 1 outputs before it (q(0) the smallest feedback
// position), so a vector of up to q(0) outputs runs at once, each with the same steps.
void recur(const VyxsIIRSparseState_32f* state, Vyx32f* buffer, std::int64_t count) {
  using V = simd::Vec<Vyx32f>;
  const std::int64_t reach = state->feedbackReach;
  const int taps = state->feedbackCount;
  const std::int64_t nearest = taps > 0 ? reach - state->feedbackDistance[taps - 1] : reach;
  const std::int64_t width = std::min<std::int64_t>(simd::kLanes<Vyx32f>, nearest);
  for (std::int64_t t = 0; t < count; t += width) {
    const simd::Mask<Vyx32f> lanes = simd::firstLanes<Vyx32f>(std::min(width, count - t));
    V v = simd::loadMasked(buffer + reach + t, lanes);
    for (int j = 0; j < taps; ++j)
      v = simd::mulAdd(simd::broadcast(state->feedback[j]),
                       simd::loadMasked(buffer + state->feedbackDistance[j] + t, lanes), v);
    simd::storeMasked(buffer + reach + t, lanes, v);
  }
}

VyxStatus sparseFilter(const Vyx32f* pSrc, Vyx32f* pDst, int len, VyxsIIRSparseState_32f* state) {
  if (anyNull(state, pSrc, pDst)) return vyxStsNullPointer;
  if (len < 1) return vyxStsBadSize;
  // A state that no Init laid out, such as zeroed memory: without a feedback reach the
  // recursion would never advance.
  if (state->feedForwardCount < 1 || state->feedbackCount < 1 || state->feedbackReach < 1 ||
      state->inputs == nullptr || state->outputs == nullptr)
    return vyxStsWrongObject;
  const std::int64_t m = len, reach1 = state->feedForwardReach, reach2 = state->feedbackReach;
  const std::size_t bytes = sizeof(Vyx32f);
  Vyx32f* inputs = state->inputs;
  Vyx32f* outputs = state->outputs;
  std::memset(pDst, 0, static_cast<std::size_t>(m) * bytes);
  if (m <= reach1) {
    std::memcpy(inputs + reach1, pSrc, static_cast<std::size_t>(m) * bytes);
    accumulate(state, inputs, pDst, m);
    std::memmove(inputs, inputs + m, static_cast<std::size_t>(reach1) * bytes);
  } else {
    std::memcpy(inputs + reach1, pSrc, static_cast<std::size_t>(reach1) * bytes);
    accumulate(state, inputs, pDst, reach1);
    std::memcpy(inputs, pSrc + m - reach1, static_cast<std::size_t>(reach1) * bytes);
    accumulate(state, pSrc, pDst + reach1, m - reach1);
  }
  if (m <= reach2) {
    std::memcpy(outputs + reach2, pDst, static_cast<std::size_t>(m) * bytes);
    recur(state, outputs, m);
    std::memcpy(pDst, outputs + reach2, static_cast<std::size_t>(m) * bytes);
    std::memmove(outputs, outputs + m, static_cast<std::size_t>(reach2) * bytes);
  } else {
    std::memcpy(outputs + reach2, pDst, static_cast<std::size_t>(reach2) * bytes);
    recur(state, outputs, reach2);
    std::memcpy(pDst, outputs + reach2, static_cast<std::size_t>(reach2) * bytes);
    recur(state, pDst, m - reach2);
    std::memcpy(outputs, pDst + m - reach2, static_cast<std::size_t>(reach2) * bytes);
  }
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::iir

using namespace vyx::iir;
using vyx::anyNull;

VyxStatus vyxsIIRSparseGetStateSize_32f(int nzTapsLen1, int nzTapsLen2, int order1, int order2,
                                        int* pStateSize) {
  return sparseSize(nzTapsLen1, nzTapsLen2, order1, order2, pStateSize);
}
VyxStatus vyxsIIRSparseInit_32f(VyxsIIRSparseState_32f** ppState, const Vyx32f* pNZTaps,
                                const int* pNZTapPos, int nzTapsLen1, int nzTapsLen2,
                                const Vyx32f* pDlyLine, Vyx8u* pBuf) {
  return sparseInit(ppState, pNZTaps, pNZTapPos, nzTapsLen1, nzTapsLen2, pDlyLine, pBuf);
}
VyxStatus vyxsIIRSparse_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len,
                            VyxsIIRSparseState_32f* pState) {
  return sparseFilter(pSrc, pDst, len, pState);
}
