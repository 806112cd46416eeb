// Init of an IIR state: the layout, the delay line and the normalised taps.
#pragma once

#include <cstring>

#include "frame/checks.h"
#include "frame/memory_cursor.h"
#include "iir/integer_cascade.h"
#include "iir/lookahead.h"
#include "iir/normalise.h"
#include "iir/probe.h"
#include "iir/small_order.h"
#include "iir/state.h"
#include "simd/fp_environment.h"

namespace vyx::iir {

// The caller's delay line into the state, or zeros. Values of another type than the taps'
// (the 32-bit integers of the direct form I state of 64-bit taps) convert exactly.
template <class Tap, class Given>
void setLine(VyxsIIRState* state, const Given* given) {
  restartGroups(state);
  Tap* line = lineOf<Tap>(state);
  for (std::int64_t k = 0; k < state->lineLength; ++k)
    line[k] = given == nullptr ? zeroOf<Tap>() : toTap<Tap>(given[k]);
}

// The delay line of a state of one of the kinds, as the caller sees it.
template <class Tap>
VyxStatus readLine(const VyxsIIRState* pState, Tap* pDlyLine,
                   std::initializer_list<const Kind*> kinds) {
  if (anyNull(pState, pDlyLine)) return vyxStsNullPointer;
  if (!accepts(pState, kinds)) return vyxStsWrongObject;
  std::memcpy(pDlyLine, pState->line, static_cast<std::size_t>(pState->lineLength) * sizeof(Tap));
  return vyxStsOk;
}

// Builds the look-ahead tables of a filter of the kind, of order n or of n sections, for a
// step of step outputs, and judges them through the steps that its filter runs.
template <class Tap>
bool buildAndJudgeBlocks(const Kind& kind, const Tap* taps, std::int64_t n, bool fused, Tap* tables,
                         std::int64_t step) {
  const SectionEnds ends = sectionEndsOf(kind);
  if constexpr (std::is_same_v<Tap, double>) {
    if (kind.id == vyxIdIIR64f_BiQuad_32s.id)
      return buildAndJudgeIntegerSections<false>(taps, n, tables, step);
    if (kind.form == Form::directForm1)
      return buildAndJudgeIntegerSections<true>(taps, n, tables, step);
  }
  switch (kind.form) {
    case Form::order:
      return buildAndJudgeOrder(taps, n, fused, lineRebuildOf(kind), tables, step);
    case Form::biquad:
      return buildAndJudgeSections(
          taps, n, tables, step,
          [ends, step](const Tap* u, Tap* y, std::int64_t count, const Tap* c, Tap* line,
                       const Tap* table) { sectionBlock(u, y, count, c, line, table, step, ends); },
          [fused](const Tap* c, Tap* line, Tap u) { return sectionSample(c, line, u, fused); });
    case Form::directForm1:
      break;
  }
  return false;
}

// The step of the look-ahead tables that Init keeps, or 0 for none: the widest step that the
// tables have room for where the probe accepts it (taps of double precision: a whole vector of
// outputs), else the narrower step (four outputs for real taps and complex single precision
// ones, two for complex double precision taps).
template <class Tap>
std::int64_t judgedStep(const Kind& kind, const Tap* taps, std::int64_t n, bool fused, Tap* tables,
                        std::int64_t widest) {
  // No block of a call is longer than kBlock, and only one longer than 4n runs the two passes:
  // from there on the tables could never serve, and building and judging them is Init's time
  // lost.
  if (4 * n >= kBlock) return 0;
  if (buildAndJudgeBlocks(kind, taps, n, fused, tables, widest)) return widest;
  constexpr std::int64_t kNarrow = kNarrowStep<Tap>;
  if (widest != kNarrow && buildAndJudgeBlocks(kind, taps, n, fused, tables, kNarrow))
    return kNarrow;
  return 0;
}

// Lays a state of the kind out at buffer rounded up to 32 bytes and stores its address; then
// the delay line and the taps. Data is the data type of a zero-phase state, void otherwise.
template <class Tap, class Data = void, class Given>
VyxStatus initState(const Kind& kind, VyxsIIRState** ppState, const Tap* pTaps, int order,
                    const Given* pDlyLine, Vyx8u* pBuf, std::int64_t extraBytes = 0) {
  if (anyNull(pTaps, ppState, pBuf)) return vyxStsNullPointer;
  std::int64_t bytes = 0;
  if (const VyxStatus status = checkedSize(kind, order, &bytes); status != vyxStsOk) return status;
  MemoryCursor cursor{pBuf, 0};
  const Layout layout = layOut<Tap, Data>(cursor, kind.form, order,
                                          engineFor<Tap, Data>(kind, order, bytes + extraBytes));
  VyxsIIRState* state = layout.state;
  *state = VyxsIIRState{};
  state->kind = kind.id;
  state->order = order;
  state->form = kind.form;
  state->lineLength = static_cast<std::int32_t>(lineLength(kind.form, order));
  state->taps = layout.taps;
  state->line = layout.line;
  state->carries = layout.carries;
  // The native filters of double precision taps fuse their one-sample steps: those of
  // arbitrary order of real and complex taps, and the cascade of real taps.
  state->fusedSteps = kind.native && ((kind.form == Form::order && sizeof(Component<Tap>) == 8) ||
                                      kind.id == vyxIdIIR_BiQuad_64f.id);
  state->sectionEnds = sectionEndsOf(kind);
  state->lineRebuild = lineRebuildOf(kind);
  *ppState = state;
  setLine<Tap>(state, pDlyLine);
  if (kind.form == Form::order) lineOf<Tap>(state)[order] = zeroOf<Tap>();
  const VyxStatus status = normaliseTaps(kind, pTaps, order, tapsOf<Tap>(state));
  if (status != vyxStsOk) return status;
  // The engines are judged on a probe stream a thousand samples long, which an unstable filter
  // takes beyond the range of its type even where the caller's own calls stay short: the
  // probes run with the exceptions masked, and leave the caller's flags as they found them.
  withEnvironmentKept([&] {
    if (layout.lookAhead != nullptr) {
      state->blockStep = static_cast<std::int32_t>(
          judgedStep(kind, tapsOf<Tap>(state), order, state->fusedSteps,
                     static_cast<Tap*>(layout.lookAhead), layout.widestStep));
      if (state->blockStep > 0) state->lookAhead = layout.lookAhead;
    }
    if (layout.groups != nullptr) {
      Tap* table = static_cast<Tap*>(layout.groups);
      buildSmallOrderTable(tapsOf<Tap>(state), order, table);
      if (smallOrderServes(tapsOf<Tap>(state), order, table, state->fusedSteps))
        state->groups = layout.groups;
    }
  });
  return status;
}

}  // namespace vyx::iir
