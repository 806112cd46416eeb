// The IIR state record and its layout in the caller's memory.
//
// The state starts at the caller's buffer rounded up to 32 bytes, with the kind identifier
// first. The taps and the delay line follow; a zero-phase state adds its steady-state vector and
// two work areas. The layout is one function over a MemoryCursor, so the same code checks that
// it fits the reported size and carves the memory at Init.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <type_traits>

#include "frame/memory_cursor.h"
#include "iir/kinds.h"
#include "iir/numbers.h"
#include "vyxs/iir.h"

struct VyxsIIRState {
  std::uint32_t kind;
  std::uint32_t zeroPhase;  // 1 in a state that a zero-phase Init completed
  std::int32_t order;       // the order, or the number of sections
  std::int32_t lineLength;  // values of the delay line as the caller sees it
  vyx::iir::Form form;
  bool fusedSteps;    // the one-sample step of the native filters of double precision taps
  void* taps;         // normalised: b0..bn a1..an, or b0 b1 b2 a1 a2 per section
  void* line;         // the delay line, for arbitrary order with a closing 0
  void* lookAhead;    // the tables of the two-pass blocks, or null
  void* groups;       // orders 1 to 8: the table and histories of the groups, or null
  void* carries;      // direct form I of double taps: the transposed line within a call
  void* steadyState;  // zero-phase: the delay line after a unit input without end
  void* forwardArea;  // zero-phase: 6 order + 1024 data values each
  void* backwardArea;
  std::int32_t blockStep;   // the outputs of a step of the look-ahead tables
  std::int32_t groupPhase;  // outputs of the current group delivered, below its size
  std::int32_t warmUp;      // samples since the last reset, while fewer than the order
  // How the blocks of a cascade's sections sum their first two outputs and their next line, and
  // how those of an arbitrary-order filter rebuild theirs.
  vyx::iir::SectionEnds sectionEnds;
  vyx::iir::LineRebuild lineRebuild;
};

namespace vyx::iir {

inline constexpr std::int64_t kStateAlignment = 32;
inline constexpr std::int64_t kAreaAlignment = 64;

constexpr std::int64_t tapCount(Form form, std::int64_t n) {
  return form == Form::order ? 2 * n + 1 : 5 * n;
}

// Values of the delay line the caller reads and writes.
constexpr std::int64_t lineLength(Form form, std::int64_t n) {
  return form == Form::order ? n : form == Form::biquad ? 2 * n : 4 * n;
}

// The areas of a zero-phase state, of the data type Data.
constexpr std::int64_t zeroPhaseAreaLength(std::int64_t order) { return 6 * order + 1024; }

// The outputs of a step of the two-pass blocks (lookahead.h) for real taps: a whole vector of
// doubles; four floats, the step that single precision taps state.
template <class Tap>
inline constexpr std::int64_t kRealStep = sizeof(Tap) == 8 ? 8 : 4;

// The outputs of a step of complex taps: at most four, a whole vector of double precision
// values and the step that single precision taps state; at the least two for double precision.
template <class Tap>
inline constexpr std::int64_t kComplexWidest = 4;
template <class Tap>
inline constexpr std::int64_t kComplexNarrow = 32 / static_cast<std::int64_t>(sizeof(Tap));

// The steps a filter's tables may take, the widest first: Init keeps the widest that the
// reported size has room for and its probe accepts, else the narrower one.
template <class Tap>
inline constexpr std::int64_t kWidestStep = kComplex<Tap> ? kComplexWidest<Tap> : kRealStep<Tap>;
template <class Tap>
inline constexpr std::int64_t kNarrowStep = kComplex<Tap> ? kComplexNarrow<Tap> : 4;

// The tables of the two-pass blocks, order n, for a step of S outputs, in values of the taps'
// type. Real taps: the feed-forward taps, each repeated over 16 bytes, the look-ahead table of
// S n values and the impulse response after S - 1 zeros. Complex taps: n + 1 records of
// 2 kComplexWidest values for the feed-forward taps, whatever the step, then n + S - 1 records
// of 2 S values.
template <class Tap>
constexpr std::int64_t blockTableValues(std::int64_t n, std::int64_t step) {
  if constexpr (kComplex<Tap>)
    return 2 * kComplexWidest<Tap> * (n + 1) + 2 * step * (n + step - 1);
  else
    return 16 / static_cast<std::int64_t>(sizeof(Tap)) * (n + 1) + step * n + 2 * step - 1;
}

// The groups of orders 1 to 8 (small_order.h): G outputs a group, a table of 2n + 8 rows of
// 8 entries (with its parts exchanged after it for complex taps), the last n + G inputs and
// outputs, and two scratch arrays where a group lays its samples end to end.
inline constexpr std::int64_t kSmallOrders = 8;
inline constexpr std::int64_t kTableColumns = 8;
inline constexpr std::int64_t kScratch = 32;

template <class Tap>
inline constexpr std::int64_t kGroup = 32 / static_cast<std::int64_t>(sizeof(Tap));

template <class Tap>
constexpr std::int64_t tableRows(std::int64_t n) {
  return 2 * n + 8;
}

template <class Tap>
constexpr std::int64_t tableEntries(std::int64_t n) {
  return (kComplex<Tap> ? 2 : 1) * kTableColumns * tableRows<Tap>(n);
}

template <class Tap>
constexpr std::int64_t smallOrderValues(std::int64_t n) {
  return tableEntries<Tap>(n) + 2 * (n + kGroup<Tap>)+2 * kScratch;
}

struct Layout {
  VyxsIIRState* state = nullptr;
  void* taps = nullptr;
  void* line = nullptr;
  void* lookAhead = nullptr;
  void* groups = nullptr;
  void* carries = nullptr;
  void* steadyState = nullptr;
  void* forwardArea = nullptr;
  void* backwardArea = nullptr;
  std::int64_t widestStep = 0;  // the widest step the look-ahead tables have room for
};

// The block engine of a state: groups for orders 1 to 8, two passes over blocks for real taps,
// or neither (the one-sample recursion).
enum class Engine : std::uint8_t { none, groups, blocks };

// An engine, and for the blocks the widest step of outputs that their tables have room for
// (the tables of a narrower step are smaller).
struct EngineChoice {
  Engine engine = Engine::none;
  std::int64_t step = 0;
};

// The values of the look-ahead tables of a filter of order n (or of n sections) of the form.
template <class Tap>
constexpr std::int64_t lookAheadValues(Form form, std::int64_t n, std::int64_t step) {
  return form == Form::order ? blockTableValues<Tap>(n, step) : n * blockTableValues<Tap>(2, step);
}

// Tap is the taps' element type; Data is the data type of a zero-phase state (void for an
// ordinary one).
template <class Tap, class Data = void>
Layout layOut(MemoryCursor& cursor, Form form, std::int64_t n, EngineChoice choice = {}) {
  Layout layout;
  layout.state = cursor.take<VyxsIIRState>(1, kStateAlignment);
  layout.taps = cursor.take<Tap>(tapCount(form, n), kAreaAlignment);
  // The arbitrary-order line keeps a closing 0 after its n values.
  layout.line =
      cursor.take<Tap>(lineLength(form, n) + (form == Form::order ? 1 : 0), kAreaAlignment);
  // Direct form I of double taps keeps d0, d1 per section besides its inputs and outputs.
  if (form == Form::directForm1 && std::is_same_v<Tap, double>)
    layout.carries = cursor.take<Tap>(2 * n, kAreaAlignment);
  if (choice.engine == Engine::groups)
    layout.groups = cursor.take<Tap>(smallOrderValues<Tap>(n), kAreaAlignment);
  if (choice.engine == Engine::blocks) {
    layout.lookAhead = cursor.take<Tap>(lookAheadValues<Tap>(form, n, choice.step), kAreaAlignment);
    layout.widestStep = choice.step;
  }
  if constexpr (!std::is_void_v<Data>) {
    layout.steadyState = cursor.take<Tap>(n, 16);
    layout.forwardArea = cursor.take<Data>(zeroPhaseAreaLength(n), 16);
    layout.backwardArea = cursor.take<Data>(zeroPhaseAreaLength(n), 16);
  }
  return layout;
}

// The bytes the layout needs at the worst alignment.
template <class Tap, class Data = void>
std::int64_t layoutBytes(Form form, std::int64_t n, EngineChoice choice = {}) {
  MemoryCursor counter;
  layOut<Tap, Data>(counter, form, n, choice);
  return counter.used;
}

// The engine of a kind of order (or sections) n, where the reported size (budget) has room
// for it: groups for the native kinds of orders 1 to 8, two passes over blocks for the others
// up to the order 255, beyond which no block of 1024 is longer than 4 n, and for the cascades
// but direct form I of single precision taps. The blocks' tables take the widest step they
// have room for, else the narrower one: the reported sizes, which are fixed, have no room for
// the whole-vector step of cascades of double taps of 221 sections and more.
template <class Tap, class Data = void>
EngineChoice engineFor(const Kind& kind, std::int64_t n, std::int64_t budget) {
  Engine engine = Engine::none;
  if (kind.form == Form::biquad ||
      (kind.form == Form::directForm1 && kind.family == Family::real64))
    engine = Engine::blocks;
  if (kind.form == Form::order)
    engine = n <= kSmallOrders && kind.native ? Engine::groups
             : n < 256                        ? Engine::blocks
                                              : Engine::none;
  const auto fits = [&](EngineChoice choice) {
    return layoutBytes<Tap, Data>(kind.form, n, choice) <= budget;
  };
  if (engine == Engine::groups) return fits({engine, 0}) ? EngineChoice{engine, 0} : EngineChoice{};
  if (engine == Engine::blocks)
    for (const std::int64_t step : {kWidestStep<Tap>, kNarrowStep<Tap>})
      if (fits({engine, step})) return {engine, step};
  return {};
}

inline bool accepts(const VyxsIIRState* state, std::initializer_list<const Kind*> kinds) {
  for (const Kind* kind : kinds)
    if (state->kind == kind->id) return true;
  return false;
}

template <class Tap>
Tap* tapsOf(VyxsIIRState* state) {
  return static_cast<Tap*>(state->taps);
}
template <class Tap>
const Tap* tapsOf(const VyxsIIRState* state) {
  return static_cast<const Tap*>(state->taps);
}
template <class Tap>
Tap* lineOf(VyxsIIRState* state) {
  return static_cast<Tap*>(state->line);
}
template <class Tap>
const Tap* lineOf(const VyxsIIRState* state) {
  return static_cast<const Tap*>(state->line);
}

}  // namespace vyx::iir
