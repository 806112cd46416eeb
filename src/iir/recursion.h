// The recursions of the IIR filters, in the taps' type, over a stretch of samples.
//
// Arbitrary order n, transposed direct form II on the normalised taps:
//   y = b0 x + d0;  d(k) = (b(k+1) x - a(k+1) y) + d(k+1), k = 0 .. n-1, d(n) = 0.
// The update of d(k) reads the old d(k+1), so the loop over k runs upward.
// Biquad section (direct form II, transposed):
//   y = b0 u + d0;  d0 = (b1 u + d1) - a1 y;  d1 = b2 u - a2 y.
// Direct form I cascades are in direct_form1.h, the cascades of double taps on 32-bit data in
// integer_cascade.h.
// The sections run one after the other over the whole stretch; each value is the same as if
// every sample went through all sections in turn. in and out may be one array.
#pragma once

#include <algorithm>
#include <cstdint>

#include "frame/checks.h"
#include "iir/direct_form1.h"
#include "iir/integer_cascade.h"
#include "iir/lookahead.h"
#include "iir/numbers.h"
#include "iir/section_lanes.h"
#include "iir/small_order.h"
#include "iir/state.h"

namespace vyx::iir {

// Orders up to 8 keep the line in registers: the order is a template argument, so the loop
// over k unrolls. The arithmetic is the same as that of any order.
template <std::size_t kOrder, class Tap>
void runSmallOrder(const Tap* in, Tap* out, std::int64_t count, VyxsIIRState* state) {
  const Tap* taps = tapsOf<Tap>(state);
  Tap* line = lineOf<Tap>(state);
  Tap d[kOrder + 1];
  for (std::size_t k = 0; k <= kOrder; ++k) d[k] = line[k];
  for (std::int64_t t = 0; t < count; ++t)
    out[t] = oneSample(taps, static_cast<std::int64_t>(kOrder), d, in[t], state->fusedSteps);
  for (std::size_t k = 0; k < kOrder; ++k) line[k] = d[k];
}

template <class Tap>
void runOrderSamples(const Tap* in, Tap* out, std::int64_t count, VyxsIIRState* state) {
  const std::int64_t n = state->order;
  bool unrolled = false;
  withFixedOrder<kSmallOrders>(n, [&](auto order) {
    if constexpr (order() > 0) {
      runSmallOrder<static_cast<std::size_t>(order())>(in, out, count, state);
      unrolled = true;
    }
  });
  if (unrolled) return;
  const Tap* taps = tapsOf<Tap>(state);
  Tap* line = lineOf<Tap>(state);
  for (std::int64_t t = 0; t < count; ++t)
    out[t] = oneSample(taps, n, line, in[t], state->fusedSteps);
}

// Blocks of at most 1024 samples: those longer than 4n through the two passes, if Init kept
// their tables, the others one sample at a time.
template <class Tap>
void runOrder(const Tap* in, Tap* out, std::int64_t count, VyxsIIRState* state) {
  const std::int64_t n = state->order;
  if (state->groups != nullptr)
    return runSmallOrderStream(in, out, count, tapsOf<Tap>(state), n, lineOf<Tap>(state),
                               smallOrderAt<Tap>(state->groups, n), state);
  if (state->lookAhead != nullptr) {
    const Tap* tables = static_cast<const Tap*>(state->lookAhead);
    for (std::int64_t done = 0; done < count; done += kBlock) {
      const std::int64_t block = std::min(kBlock, count - done);
      if (block > 4 * n)
        orderBlock(in + done, out + done, block, tapsOf<Tap>(state), n, lineOf<Tap>(state), tables,
                   state->blockStep, state->fusedSteps, state->lineRebuild);
      else
        runOrderSamples(in + done, out + done, block, state);
    }
    return;
  }
  runOrderSamples(in, out, count, state);
}

// A group of up to four sections runs sample by sample with its lines in registers, so that
// the sections' recursions overlap; the groups follow each other over the stretch.
template <std::size_t kSections, class Tap>
void runBiquadGroup(const Tap* in, Tap* out, std::int64_t count, const Tap* taps, Tap* line,
                    bool fused) {
  Tap d[2 * kSections];
  for (std::size_t k = 0; k < 2 * kSections; ++k) d[k] = line[k];
  for (std::int64_t t = 0; t < count; ++t) {
    Tap u = in[t];
    for (std::size_t s = 0; s < kSections; ++s)
      u = sectionSample(taps + 5 * s, d + 2 * s, u, fused);
    out[t] = u;
  }
  for (std::size_t k = 0; k < 2 * kSections; ++k) line[k] = d[k];
}

// Up to one vector of sections of real taps in lanes, one sample at a time as sectionSample.
template <std::floating_point T>
void runBiquadLanes(const T* in, T* out, std::int64_t count, const T* taps, T* line,
                    std::int64_t lanes, bool fused) {
  using V = simd::Vec<T>;
  const auto [b0, b1, b2, a1, a2] = gatherLanes<5>(taps, 5, lanes);
  if constexpr (std::is_same_v<T, double>) {
    if (fused) {
      runTransposedLanes<false>(in, out, count, line, nullptr, lanes, [&](V d0, V d1, V u) {
        const V y = simd::mulAdd(u, b0, d0);
        return std::array{y, simd::negMulAdd(a1, y, simd::mulAdd(u, b1, d1)),
                          simd::negMulAdd(a2, y, u * b2)};
      });
      return;
    }
  }
  runTransposedLanes<false>(in, out, count, line, nullptr, lanes, [&](V d0, V d1, V u) {
    const V y = u * b0 + d0;
    return std::array{y, (u * b1 + d1) - a1 * y, u * b2 - a2 * y};
  });
}

// Cascades of real taps of three sections and more run a vector of sections at a time in
// lanes, the others groups of up to four sections.
template <class Tap>
void runBiquadSamples(const Tap* in, Tap* out, std::int64_t count, VyxsIIRState* state) {
  const Tap* taps = tapsOf<Tap>(state);
  Tap* line = lineOf<Tap>(state);
  if constexpr (std::is_floating_point_v<Tap>) {
    if (state->order >= 3) {
      constexpr std::int64_t L = simd::kLanes<Tap>;
      for (std::int64_t s = 0; s < state->order; s += L)
        runBiquadLanes(s == 0 ? in : out, out, count, taps + 5 * s, line + 2 * s,
                       std::min(L, state->order - s), state->fusedSteps);
      return;
    }
  }
  for (std::int64_t s = 0; s < state->order; s += 4) {
    const Tap* src = s == 0 ? in : out;
    withFixedOrder<4>(std::min<std::int64_t>(4, state->order - s), [&](auto sections) {
      if constexpr (sections() > 0)
        runBiquadGroup<static_cast<std::size_t>(sections())>(src, out, count, taps + 5 * s,
                                                             line + 2 * s, state->fusedSteps);
    });
  }
}

// The feedback passes of active sections side by side (sectionFeedBacks), a step of S outputs.
template <std::int64_t S, std::floating_point T>
void feedBacksSideBySide(std::int64_t active, T* const* w, T* const* y, const std::int64_t* count,
                         const T* const* tables, const bool* finite) {
  withFixedOrder<kSideBySide>(active, [&](auto sections) {
    if constexpr (sections() > 0)
      sectionFeedBacks<static_cast<std::size_t>(sections()), S>(w, y, count, tables, finite);
  });
}

// The blocks of a stretch of count samples, all longer than 4 times the sections, through the
// sections of real taps in groups of up to kSideBySide: in a round, section j of a group takes
// the block j blocks behind that of the group's first section, so that the rounds' blocks are
// apart and the feedback passes of the group's sections run side by side. Each section meets
// its blocks in order, so the outputs are those of the sections one after another.
template <std::floating_point Tap>
void runSectionsSideBySide(const Tap* in, Tap* out, std::int64_t count, VyxsIIRState* state) {
  const Tap* taps = tapsOf<Tap>(state);
  const Tap* tables = static_cast<const Tap*>(state->lookAhead);
  Tap* line = lineOf<Tap>(state);
  const std::int64_t sections = state->order, blocks = (count + kBlock - 1) / kBlock;
  constexpr std::size_t kGroup = static_cast<std::size_t>(kSideBySide);
  alignas(64) Tap w[kGroup][static_cast<std::size_t>(kBlock)];
  for (std::int64_t first = 0; first < sections; first += kSideBySide) {
    const std::int64_t group = std::min(kSideBySide, sections - first);
    for (std::int64_t round = 0; round < blocks + group - 1; ++round) {
      Tap* sums[kGroup];
      Tap* outputs[kGroup];
      const Tap* sectionTables[kGroup];
      std::int64_t counts[kGroup], members[kGroup];
      bool finite[kGroup];
      std::int64_t active = 0;
      for (std::int64_t j = 0; j < group; ++j) {
        const std::int64_t block = round - j, s = first + j, done = block * kBlock;
        if (block < 0 || block >= blocks) continue;
        const std::int64_t length = std::min(kBlock, count - done);
        sectionTables[active] = tables + s * blockTableValues<Tap>(2, state->blockStep);
        finite[active] =
            beginSectionBlock(s == 0 ? in + done : out + done, out + done, length, taps + 5 * s,
                              line + 2 * s, sectionTables[active], state->sectionEnds, w[active]);
        sums[active] = w[active];
        outputs[active] = out + done;
        counts[active] = length - 2;
        members[active] = s;
        ++active;
      }
      if (state->blockStep == kRealStep<Tap>)
        feedBacksSideBySide<kRealStep<Tap>>(active, sums, outputs, counts, sectionTables, finite);
      else
        feedBacksSideBySide<4>(active, sums, outputs, counts, sectionTables, finite);
      for (std::int64_t k = 0; k < active; ++k)
        endSectionBlock(outputs[k], counts[k] + 2, taps + 5 * members[k], line + 2 * members[k],
                        state->sectionEnds);
    }
  }
}

// Blocks of at most 1024 samples: those longer than 4 times the sections section by section
// through the two passes, if Init kept their tables, the others one sample at a time. Only the
// last block of a call may be that short.
template <class Tap>
void runBiquads(const Tap* in, Tap* out, std::int64_t count, VyxsIIRState* state) {
  if (state->lookAhead == nullptr) return runBiquadSamples(in, out, count, state);
  const std::int64_t sections = state->order, rest = count % kBlock;
  const std::int64_t blocked = rest > 4 * sections || rest == 0 ? count : count - rest;
  if constexpr (std::is_floating_point_v<Tap>) {
    if (blocked > 0) runSectionsSideBySide(in, out, blocked, state);
  } else {
    const Tap* taps = tapsOf<Tap>(state);
    const Tap* tables = static_cast<const Tap*>(state->lookAhead);
    Tap* line = lineOf<Tap>(state);
    for (std::int64_t done = 0; done < blocked; done += kBlock)
      for (std::int64_t s = 0; s < sections; ++s)
        sectionBlock(s == 0 ? in + done : out + done, out + done, std::min(kBlock, blocked - done),
                     taps + 5 * s, line + 2 * s,
                     tables + s * blockTableValues<Tap>(2, state->blockStep), state->blockStep,
                     state->sectionEnds);
  }
  if (blocked < count) runBiquadSamples(in + blocked, out + blocked, count - blocked, state);
}

template <class Tap>
void runFilter(const Tap* in, Tap* out, std::int64_t count, VyxsIIRState* state) {
  switch (state->form) {
    case Form::order:
      return runOrder(in, out, count, state);
    case Form::biquad:
      return runBiquads(in, out, count, state);
    case Form::directForm1:
      if constexpr (std::is_same_v<Tap, float>) runDirectForm1(in, out, count, state);
      return;
  }
}

// Samples of the data type through the filter: converted exactly to the taps' type a block of
// the filter's own at a time, so that each block takes the path the native kind would give
// it, filtered, and converted back. Every input of a block is read before its outputs are
// written, so src and dst may be one array.

template <class Tap, class Data>
void filterStream(const Data* src, Data* dst, std::int64_t len, VyxsIIRState* state,
                  int scaleFactor) {
  if constexpr (std::is_same_v<Tap, Data>) {
    runFilter(src, dst, len, state);
  } else {
    const OutputScale<Component<Tap>> scale(scaleFactor);
    if constexpr (std::is_same_v<Tap, double> && std::is_same_v<Data, Vyx32s>) {
      if (state->form == Form::directForm1)
        return runIntegerCascade<true>(src, dst, len, state, scale);
      if (state->kind == vyxIdIIR64f_BiQuad_32s.id)
        return runIntegerCascade<false>(src, dst, len, state, scale);
    }
    alignas(64) Tap block[kBlock];
    for (std::int64_t done = 0; done < len; done += kBlock) {
      const std::int64_t count = std::min(kBlock, len - done);
      convertIn(src + done, block, count);
      runFilter(block, block, count, state);
      convertOut(block, dst + done, count, scale);
    }
  }
}

// The checks of every filtering function, then the stream.
template <class Tap, class Data>
VyxStatus filter(std::initializer_list<const Kind*> kinds, const Data* src, Data* dst, int len,
                 VyxsIIRState* state, int scaleFactor = 0) {
  if (anyNull(state, src, dst)) return vyxStsNullPointer;
  if (len < 1) return vyxStsBadSize;
  if (!accepts(state, kinds)) return vyxStsWrongObject;
  filterStream<Tap>(src, dst, len, state, scaleFactor);
  return vyxStsOk;
}

}  // namespace vyx::iir
