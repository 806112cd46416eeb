// Every export, from its declaration: one valid call, then each argument in turn at its
// limits (null pointers, lengths of 0, -1 and INT_MIN, other integers at INT_MIN, -1 and
// INT_MAX, floats at NaN, the infinities and the zeros, objects zeroed, of junk bytes and of
// another kind), each inside a caller's floating-point state that is not the default.
//
// Every call must come back (each export runs in a child process, so that a crash names its
// export and its argument), a refusal must write nothing, a required null pointer must give
// vyxStsNullPointer, an invalid length a negative status, and a foreign object
// vyxStsWrongObject where its family carries a kind identifier. After every call the control
// bits of MXCSR and of the x87 unit are as the caller set them.
//
// The valid call runs again, short and long, with its byte memory (work buffers, and the
// memory under specs and states, each object built by its Init at that address) at odd
// addresses, which the headers allow: the results keep their bits, and nothing before the
// memory changes (a guard page follows it); under the sanitizers a misaligned access of a wider
// type is a report. Where the header lets typed arrays lie at any byte address, the valid call
// runs again, short and long, with its sources and destinations at offsets off their element
// size; and every export's valid call runs, short and long, with its typed arrays at offsets
// off 64 bytes that keep the alignment of their elements, as types.h allows. Each gives the
// same status and bits, and writes nothing around the arrays. A long call sets every length of
// elements or iterations, signed or unsigned, and must be accepted. A vector read or written there
// as a vector object, not by the vector layer's loads and stores, is an aligned move that faults in
// the native build, and a report under the sanitizers, where the portable vectors copy through
// their lanes.
//
// Where a header lets a destination be its source (the conversions that do not widen, the
// conjugates, byte swaps, thresholds, copies and windows, the transforms' out-of-place forms,
// the filters' data and delay lines), the valid call runs again, short and long, with each
// such destination at its source's array: the status and bits of the call with them apart.
#include <gtest/gtest.h>
#include <immintrin.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/fp_environment.h"
#include "sweep/call_setup.h"
#include "sweep/export_table.h"
#include "sweep/sweep_exceptions.h"

namespace vyx::sweep {
namespace {

// A caller's floating-point state: SSE rounding, FTZ and DAZ, and the x87 control word.
struct CallerState {
  const char* name;
  std::uint32_t mxcsr;
  std::uint16_t x87;
};

constexpr std::uint32_t kMasks = 0x1F80;
constexpr CallerState kNearest = {"nearest", kMasks, test::kDefaultX87ControlWord};
constexpr CallerState kCallerStates[] = {
    {"toward zero", kMasks | 0x6000, test::kDefaultX87ControlWord | 0x0C00},
    {"upward", kMasks | 0x4000, test::kDefaultX87ControlWord | 0x0800},
    {"flush to zero", kMasks | 0x8040, test::kDefaultX87ControlWord},
};
// A call that takes longer has hung (SIGALRM ends its export's process).
constexpr unsigned kCallSeconds = 120;
// The sticky exception flags, which a call may raise.
constexpr std::uint32_t kStickyFlags = 0x3F;
// Where the byte memory starts, in bytes past a 64-byte boundary.
constexpr std::size_t kByteOffsets[] = {1, 2, 3, 4, 7, 8, 33, 63};
// Where typed arrays start, in bytes past a 64-byte boundary, besides the element size less
// one; and the long length of their calls, past the heads that align a destination and a few
// steps of every kernel's widest loop, with a tail.
constexpr std::size_t kArrayOffsets[] = {1, 2, 3};
constexpr int kArrayLongLength = 1031;

class Sweep {
 public:
  Sweep(const ExportRow& row, std::FILE* report) : row_(row), report_(report), setup_(row) {}

  void run();

 private:
  std::int64_t callIn(const CallerState& state, const std::string& what);
  // One call of a placement, as setup stands, reported as what (and mark after it): the status
  // of the call it is held to, and nothing written around the memory of setup (a fault "wrote
  // <where> ...").
  void placedCall(CallSetup& setup, const std::string& what, char mark, std::int64_t expected,
                  const char* where);
  void fault(const std::string& what, const std::string& message) {
    std::fprintf(report_, "F %s: %s\n", what.c_str(), message.c_str());
    std::fflush(report_);
  }
  // Work memory or an object laid out by this call, whose size follows the lengths: the sweep's
  // fixed sizes do not hold a long call's.
  bool hasWorkMemory() const {
    for (int index = 0; index < row_.parameterCount; ++index) {
      const Shape& shape = setup_.shapes()[index];
      if ((shape.role == Role::Array && shape.base == "Vyx8u" &&
           !row_.parameters[index].pointsToConst &&
           std::string_view(row_.parameters[index].name).find("Dst") == std::string_view::npos &&
           std::string_view(row_.parameters[index].name).find("Src") == std::string_view::npos) ||
          shape.role == Role::ObjectSlot) {
        return true;
      }
    }
    return false;
  }
  bool returnsStatus() const { return std::string_view(row_.returns) == "VyxStatus"; }
  void checkRefusal(const std::string& what, std::int64_t status, bool mustRefuse,
                    std::int64_t expected);
  void perturb(int index, const std::string& what, bool mustRefuse, std::int64_t expected,
               const auto& change);
  // The lengths that a long call sets: the count of elements or of iterations (len,
  // numIters), whether int, 64-bit or unsigned. None where records lie at the sweep's stride,
  // whose array holds the short call's records only.
  std::vector<int> lengthParameters() const;
  void setLengths(CallSetup& setup, int length) const {
    for (const int index : lengthParameters()) setup.arguments()[index].integer = length;
  }
  // The valid call at its short length and, where it has lengths, the long one, with every
  // array at a page (setup_): the status and results at each, which a placement is held to.
  // setup_ is left with the short call's results.
  struct PageCalls {
    std::vector<int> lengths;
    std::vector<std::int64_t> statuses;
    std::vector<std::vector<std::uint8_t>> results;
  };
  PageCalls callAtAPage();
  void placeAtOddAddresses();
  enum class ArrayPlacement {
    OffTheirElements,  // at bytes that no element's size divides, where the header allows it
    OffAVector,        // on each element's alignment, off 64 bytes: every export
  };
  void placeTypedArrays(ArrayPlacement placement);
  void placeDestinationsAtSources();
  int parameterIndex(std::string_view name) const {
    for (int index = 0; index < row_.parameterCount; ++index) {
      if (name == row_.parameters[index].name) return index;
    }
    return -1;
  }

  const ExportRow& row_;
  std::FILE* report_;
  CallSetup setup_;
  std::size_t state_ = 0;
  long calls_ = 0;
};

std::int64_t Sweep::callIn(const CallerState& state, const std::string& what) {
  std::fprintf(report_, "A %s\n", what.c_str());
  std::fflush(report_);
  setup_.restore();
  _mm_setcsr(state.mxcsr);
  test::writeX87ControlWord(state.x87);
  alarm(kCallSeconds);
  const std::int64_t result = setup_.call();
  alarm(0);
  const std::uint32_t mxcsr = _mm_getcsr();
  const std::uint16_t x87 = test::readX87ControlWord();
  _mm_setcsr(test::kDefaultMxcsr);
  test::writeX87ControlWord(test::kDefaultX87ControlWord);
  ++calls_;
  std::uint32_t allowed = kStickyFlags;
  // The half-precision FFT Init switches the thread to flush-to-zero, as its header says.
  if (std::string_view(row_.name) == "vyxsFFTInit_C_16fc") allowed |= 0x8040;
  if (((mxcsr ^ state.mxcsr) & ~allowed) != 0 || x87 != state.x87) {
    char message[160];
    std::snprintf(message, sizeof message,
                  "the caller's state '%s' (MXCSR %#x, x87 %#x) came back as MXCSR %#x, x87 %#x",
                  state.name, state.mxcsr, state.x87, mxcsr, x87);
    fault(what, message);
  }
  return result;
}

void Sweep::checkRefusal(const std::string& what, std::int64_t status, bool mustRefuse,
                         std::int64_t expected) {
  if (!returnsStatus()) return;
  if (mustRefuse && status >= 0) {
    fault(what, "accepted with status " + std::to_string(status));
    return;
  }
  if (expected != 0 && status != expected && status < 0) {
    fault(what, "status " + std::to_string(status) + ", not " + std::to_string(expected));
  }
  if (status < 0) {
    for (const std::string& region : setup_.changed()) {
      if (!writesOnFailure(row_.name, region)) {
        fault(what, "refused with " + std::to_string(status) + " but wrote " + region);
      }
    }
  }
}

void Sweep::perturb(int index, const std::string& what, bool mustRefuse, std::int64_t expected,
                    const auto& change) {
  Argument saved = setup_.arguments()[index];
  change(setup_.arguments()[index]);
  const std::string label = std::string(row_.parameters[index].name) + " " + what;
  if (const char* reason = skippedCase(row_.name, label)) {
    std::fprintf(report_, "S %s: %s\n", label.c_str(), reason);
  } else {
    const CallerState& state = kCallerStates[state_++ % std::size(kCallerStates)];
    const std::int64_t status = callIn(state, label);
    checkRefusal(label, status, mustRefuse, expected);
  }
  setup_.arguments()[index] = saved;
}

void Sweep::placedCall(CallSetup& setup, const std::string& what, char mark, std::int64_t expected,
                       const char* where) {
  std::fprintf(report_, "A %s\n", what.c_str());
  std::fflush(report_);
  alarm(kCallSeconds);
  const std::int64_t status = setup.call();
  alarm(0);
  ++calls_;
  std::fprintf(report_, "%c\n", mark);
  if (status != expected) {
    fault(what, "status " + std::to_string(status) + ", not " + std::to_string(expected));
  }
  for (const std::string& region : setup.writtenAroundTheirMemory()) {
    fault(what, std::string("wrote ") + where + " " + region);
  }
}

std::vector<int> Sweep::lengthParameters() const {
  if (parameterIndex("srcStrideBytes") >= 0) return {};
  std::vector<int> lengths;
  for (const char* name : {"len", "numIters"}) {
    if (const int index = parameterIndex(name); index >= 0) lengths.push_back(index);
  }
  return lengths;
}

Sweep::PageCalls Sweep::callAtAPage() {
  PageCalls calls;
  calls.lengths = {kShortLength};
  if (!lengthParameters().empty()) calls.lengths.push_back(kArrayLongLength);
  calls.statuses.resize(calls.lengths.size());
  calls.results.resize(calls.lengths.size());
  const std::vector<Argument> saved = setup_.arguments();
  // The long call first, so that the short one's results stay.
  for (std::size_t run = calls.lengths.size(); run-- > 0;) {
    setLengths(setup_, calls.lengths[run]);
    setup_.restore();
    std::fprintf(report_, "A len %d, arrays at a page\n", calls.lengths[run]);
    std::fflush(report_);
    calls.statuses[run] = setup_.call();
    calls.results[run] = setup_.contentsOutsideByteMemory();
  }
  setup_.arguments() = saved;
  // A refused long call would hold a placement to nothing.
  if (calls.statuses.size() > 1 && calls.statuses[1] < 0) {
    fault("len " + std::to_string(kArrayLongLength) + ", arrays at a page",
          "status " + std::to_string(calls.statuses[1]));
  }
  return calls;
}

// The valid call, at its short length and a long one, with its byte memory at each offset
// from a 64-byte boundary, against the call at the boundary (setup_, whose regions start on a
// page); the records that sort reads at a byte stride move by the offset too.
void Sweep::placeAtOddAddresses() {
  // The records that sort reads at a byte stride are its first parameter.
  const int stridedRecords = parameterIndex("srcStrideBytes") >= 0 ? 0 : -1;
  if (setup_.byteMemoryCount() == 0 && stridedRecords < 0) return;
  std::size_t alignment = 1;
  if (const char* reason = byteMemoryAlignment(row_.name, &alignment)) {
    std::fprintf(report_, "S byte memory off a multiple of %zu bytes: %s\n", alignment, reason);
    if (alignment == 0) return;
  }
  const PageCalls reference = callAtAPage();
  std::fprintf(report_, "M\n");
  for (const std::size_t offset : kByteOffsets) {
    if (offset % alignment != 0) continue;
    const std::string where = "byte memory at " + std::to_string(offset) + " past 64";
    // The objects' Inits run at that address too, inside the setup.
    std::fprintf(report_, "A %s\n", where.c_str());
    std::fflush(report_);
    CallSetup placed(row_, offset);
    if (!placed.setupFault().empty()) {
      fault(where, placed.setupFault());
      continue;
    }
    if (stridedRecords >= 0) {
      const std::size_t bytes = kElements * setup_.shapes()[stridedRecords].elementBytes;
      std::uint8_t* records = placed.extraRegion(bytes + 64, "records", 0);
      std::memcpy(records + offset, placed.arguments()[stridedRecords].pointer, bytes);
      placed.resnapshot();
      placed.arguments()[stridedRecords].pointer = records + offset;
    }
    for (std::size_t run = 0; run < reference.lengths.size(); ++run) {
      const std::string what = "len " + std::to_string(reference.lengths[run]) + ", " + where;
      setLengths(placed, reference.lengths[run]);
      placed.restore();
      placedCall(placed, what, 'P', reference.statuses[run], "before");
      std::vector<std::uint8_t> results = placed.contentsOutsideByteMemory();
      if (stridedRecords >= 0) results.resize(reference.results[run].size());
      if (results != reference.results[run]) {
        fault(what, "results differ from the call at a 64-byte boundary");
      }
    }
  }
}

// The valid call, at its short length and a long one, with its typed arrays placed apart from
// the page that the reference call has them at: each placement gives every array its offset
// past a 64-byte boundary, all at one offset and then sources and destinations apart. The same
// status and bits, and nothing written around the arrays.
void Sweep::placeTypedArrays(ArrayPlacement placement) {
  const std::vector<std::size_t>& alignments = setup_.arrayAlignments();
  if (alignments.empty()) return;
  const std::size_t arrays = alignments.size();
  std::vector<std::vector<std::size_t>> placements;
  if (placement == ArrayPlacement::OffTheirElements) {
    // Each offset that is no multiple of the widest element, and then the offsets in turn.
    if (!arraysAtAnyAddress(row_.name, row_.header)) return;
    std::size_t widest = 1;
    for (int index = 0; index < row_.parameterCount; ++index) {
      const Shape& shape = setup_.shapes()[index];
      if (shape.role == Role::Array || shape.role == Role::Rows) {
        widest = std::max(widest, shape.elementBytes);
      }
    }
    if (widest == 1) return;
    std::vector<std::size_t> offsets;
    for (const std::size_t offset : kArrayOffsets) {
      if (offset % widest != 0) offsets.push_back(offset);
    }
    if (widest - 1 > offsets.back()) offsets.push_back(widest - 1);
    for (const std::size_t offset : offsets) placements.push_back({offset});
    placements.push_back(offsets);
  } else {
    // Each array on its own alignment, off 64 bytes: every residue of 64 that a vector of its
    // elements can hold it at, from one element past the boundary to one element before it.
    const auto residue = [&](std::size_t array, std::size_t turn) {
      const std::size_t alignment = alignments[array];
      const std::size_t residues[] = {alignment, 16, 32, 64 - alignment};
      return residues[turn % std::size(residues)];
    };
    for (std::size_t turn = 0; turn < 4; ++turn) {
      placements.emplace_back(arrays);
      for (std::size_t array = 0; array < arrays; ++array) {
        placements.back()[array] = residue(array, turn);
      }
    }
    if (arrays > 1) {
      placements.emplace_back(arrays);
      for (std::size_t array = 0; array < arrays; ++array) {
        placements.back()[array] = residue(array, array);
      }
    }
  }
  // Where the header lets the results follow the first source's address, they are held to
  // the reference's bits at the addresses that it names as the same.
  std::size_t modulus = 1;
  resultsFollowAddress(row_.name, &modulus);
  const char exportMark = placement == ArrayPlacement::OffTheirElements ? 'N' : 'O';
  const char callMark = placement == ArrayPlacement::OffTheirElements ? 'T' : 'V';
  std::fprintf(report_, "%c\n", exportMark);
  const PageCalls reference = callAtAPage();
  for (const std::vector<std::size_t>& offsets : placements) {
    CallSetup placed(row_, 0, offsets);
    for (std::size_t run = 0; run < reference.lengths.size(); ++run) {
      char text[160];
      int used = std::snprintf(text, sizeof text, "len %d, arrays at", reference.lengths[run]);
      for (const std::size_t offset : offsets) {
        if (used < static_cast<int>(sizeof text)) {
          used += std::snprintf(text + used, sizeof text - used, " %zu", offset);
        }
      }
      const std::string what = std::string(text) + " past 64";
      setLengths(placed, reference.lengths[run]);
      placed.restore();
      placedCall(placed, what, callMark, reference.statuses[run], "outside");
      if (offsets[0] % modulus == 0 &&
          placed.contentsOutsideByteMemory() != reference.results[run]) {
        fault(what, "results differ from the call with its arrays at a page");
      }
    }
  }
}

// Each call that the header lets take destinations at their sources' arrays: the valid call,
// at its short length and a long one, first with each such destination apart and starting as
// its source does (the reference), then at its source. The same status, the reference's
// destination bits in the source's array (past a narrower destination's end the source's
// own; where the header makes the call its in-place form, that form's bits), the reference's
// bits everywhere else, and nothing written around the arrays nor in the destination arrays
// left out.
void Sweep::placeDestinationsAtSources() {
  // The calls by the number of points of their transforms, each with its lengths: the sweep's
  // order or length, and where the call has lengths, a long one; the FFT also at 2^10, the DFT
  // at a length of radices 2 and 5 and at a prime, its direct forms (which take powers of two
  // and their native lengths) at 2^10.
  struct Runs {
    int points;
    std::vector<int> lengths;
  };
  std::vector<Runs> runs = {{0, {kShortLength}}};
  const bool hasLengths = !lengthParameters().empty();
  if (hasLengths) runs[0].lengths.push_back(kArrayLongLength);
  const std::string_view exported = row_.name;
  if (!hasLengths &&
      (exported.rfind("vyxsFFT", 0) == 0 || exported.find("_Direct_") != std::string_view::npos)) {
    runs.push_back({1024, {kShortLength}});
  } else if (!hasLengths && exported.rfind("vyxsDFT", 0) == 0) {
    runs.push_back({1000, {kShortLength}});
    runs.push_back({kArrayLongLength, {kShortLength}});
  }
  const char* formName = inPlaceFormAtItsSource(row_.name);
  const ExportRow* inPlace = formName ? findExport(formName) : nullptr;
  bool marked = false;
  for (const AliasedCall& aliased : destinationsAtSources(row_.name)) {
    // The pairs that this export has, with a destination element no wider than its source's.
    std::vector<std::pair<int, int>> pairs;
    std::string label;
    for (std::string_view text = aliased.pairs; !text.empty();) {
      const std::size_t end = std::min(text.find(' '), text.size());
      const std::string_view pair = text.substr(0, end);
      text.remove_prefix(std::min(end + 1, text.size()));
      const std::size_t equals = pair.find('=');
      const int destination = parameterIndex(pair.substr(0, equals));
      const int source = parameterIndex(pair.substr(equals + 1));
      if (destination < 0 || source < 0) continue;
      const Shape& written = setup_.shapes()[destination];
      const Shape& read = setup_.shapes()[source];
      if (written.role != Role::Array || read.role != Role::Array ||
          written.elementBytes > read.elementBytes) {
        continue;
      }
      pairs.emplace_back(destination, source);
      label += std::string(label.empty() ? "" : ", ") + row_.parameters[destination].name + " at " +
               row_.parameters[source].name;
    }
    if (pairs.empty()) continue;
    if (!marked) std::fprintf(report_, "E\n");
    marked = true;
    // One setup for each number of points, its objects built once and its memory restored
    // before each length.
    for (const auto& [points, lengths] : runs) {
      const std::string size = points > 0 ? std::to_string(points) + " points, " : "";
      std::fprintf(report_, "A %s%s: setup\n", size.c_str(), label.c_str());
      std::fflush(report_);
      CallSetup setup(row_, 0, {}, points);
      if (!setup.setupFault().empty()) {
        fault(size + label, setup.setupFault());
        continue;
      }
      std::vector<const void*> aliasedArrays;
      for (const auto& [destination, source] : pairs) {
        setup.copyArray(setup.arguments()[source].pointer, setup.arguments()[destination].pointer);
        aliasedArrays.push_back(setup.arguments()[source].pointer);
        aliasedArrays.push_back(setup.arguments()[destination].pointer);
      }
      const std::vector<Argument> valid = setup.arguments();
      for (const int length : lengths) {
        const std::string what =
            points > 0 ? size + label : "len " + std::to_string(length) + ", " + label;
        setup.arguments() = valid;
        setLengths(setup, length);
        const std::vector<Argument> apart = setup.arguments();
        setup.restore();
        std::fprintf(report_, "A %s: apart\n", what.c_str());
        std::fflush(report_);
        alarm(kCallSeconds);
        const std::int64_t apartStatus = setup.call();
        alarm(0);
        if (apartStatus < 0) {
          fault(what, "status " + std::to_string(apartStatus) + " with the arrays apart");
        }
        const std::vector<std::uint8_t> others = setup.contentsOutsideByteMemory(aliasedArrays);
        // What each source's array must hold after the call at it.
        std::vector<std::vector<std::uint8_t>> expected;
        for (const auto& [destination, source] : pairs) {
          expected.push_back(setup.arrayContents(apart[source].pointer));
          const std::vector<std::uint8_t> written = setup.arrayContents(apart[destination].pointer);
          std::copy(written.begin(), written.end(), expected.back().begin());
        }
        // Where the header makes this call its in-place form, the source's array holds what
        // that form leaves in it.
        if (inPlace) {
          std::vector<Argument> arguments(inPlace->parameterCount);
          for (int index = 0; index < inPlace->parameterCount; ++index) {
            const std::string_view name = inPlace->parameters[index].name;
            const int same = name == "pSrcDst" ? pairs[0].second : parameterIndex(name);
            if (same >= 0) arguments[index] = apart[same];
          }
          setup.restore();
          alarm(kCallSeconds);
          inPlace->caller(arguments.data());
          alarm(0);
          expected = {setup.arrayContents(apart[pairs[0].second].pointer)};
        }
        for (const auto& [destination, source] : pairs) {
          setup.arguments()[destination].pointer = setup.arguments()[source].pointer;
        }
        setup.restore();
        std::vector<std::vector<std::uint8_t>> leftOut;
        for (const auto& pair : pairs)
          leftOut.push_back(setup.arrayContents(apart[pair.first].pointer));
        placedCall(setup, what, 'H', apartStatus, "outside");
        if (setup.contentsOutsideByteMemory(aliasedArrays) != others) {
          fault(what, "other results differ from the call with the arrays apart");
        }
        for (std::size_t pair = 0; pair < pairs.size(); ++pair) {
          const auto [destination, source] = pairs[pair];
          if (setup.arrayContents(apart[source].pointer) != expected[pair]) {
            fault(what, std::string(row_.parameters[source].name) + " differs from " +
                            (inPlace ? inPlace->name : "the call with the arrays apart"));
          }
          if (setup.arrayContents(apart[destination].pointer) != leftOut[pair]) {
            fault(what,
                  std::string("wrote the array left out as ") + row_.parameters[destination].name);
          }
        }
      }
    }
  }
}

void Sweep::run() {
  const std::string name = row_.name;
  if (!setup_.setupFault().empty()) {
    if (!exportException(row_.name)) fault("setup", setup_.setupFault());
  }
  // The valid call, in the default state and in each caller's state: every one succeeds, and a
  // result that differs between them depends on that state.
  const std::int64_t status = callIn(kNearest, "valid call");
  const bool excepted = exportException(row_.name) != nullptr;
  if (returnsStatus() && status < 0 && !excepted) {
    fault("valid call", "status " + std::to_string(status));
  }
  if (!returnsStatus() && std::string_view(row_.returns) != "void" && status != 0 &&
      std::string_view(row_.returns).find("LibVersion") == std::string_view::npos) {
    vyxsFree(reinterpret_cast<void*>(static_cast<std::intptr_t>(status)));
  }
  if (returnsStatus() && status >= 0) placeAtOddAddresses();
  if (returnsStatus() && status >= 0) placeTypedArrays(ArrayPlacement::OffTheirElements);
  if (returnsStatus() && status >= 0) placeTypedArrays(ArrayPlacement::OffAVector);
  if (returnsStatus() && status >= 0) placeDestinationsAtSources();
  if (returnsStatus() && status >= 0) {
    const std::vector<std::uint8_t> reference = setup_.contents();
    for (const CallerState& state : kCallerStates) {
      callIn(state, std::string("valid call, ") + state.name);
      if (setup_.contents() != reference) {
        std::fprintf(report_, "%c %s\n", state.mxcsr & 0x8000 ? 'Z' : 'R', row_.name);
      }
    }
  }

  for (int index = 0; index < row_.parameterCount; ++index) {
    const Parameter& parameter = row_.parameters[index];
    const Shape& shape = setup_.shapes()[index];
    switch (shape.role) {
      case Role::Array:
      case Role::Rows:
      case Role::Object:
      case Role::ObjectSlot:
      case Role::ObjectRows: {
        const bool mayBeNull = nullAllowed(row_.name, parameter.name);
        perturb(index, "null", !mayBeNull && returnsStatus(), mayBeNull ? 0 : vyxStsNullPointer,
                [](Argument& argument) { argument.pointer = nullptr; });
        if (shape.role != Role::Object) break;
        const bool identified = carriesKind(shape.base);
        const std::int64_t expected = identified ? vyxStsWrongObject : 0;
        std::uint8_t* zeroed = setup_.extraRegion(kWorkBytes, "zeroed object", 0);
        std::uint8_t* junk = setup_.extraRegion(kWorkBytes, "junk object", 0xA5);
        // The sparse FIR's line accessors read a zeroed state as an empty line: nothing moves.
        const bool zeroRefused =
            identified || (zeroedRefused(shape.base) &&
                           std::string_view(row_.name).find("DlyLine") == std::string_view::npos);
        perturb(index, "zeroed", zeroRefused, identified ? vyxStsWrongObject : 0,
                [zeroed](Argument& argument) { argument.pointer = zeroed; });
        perturb(index, "junk", identified, expected,
                [junk](Argument& argument) { argument.pointer = junk; });
        const std::string other = otherKind(shape.base);
        void* foreign = other.empty() ? nullptr : setup_.buildObject(other);
        setup_.resnapshot();
        if (foreign) {
          perturb(index, "of kind " + other, identified, expected,
                  [foreign](Argument& argument) { argument.pointer = foreign; });
        }
        break;
      }
      case Role::Address:
        break;
      case Role::Length:
      case Role::Length64: {
        const bool wide = shape.role == Role::Length64;
        const std::int64_t lowest = wide ? INT64_MIN : INT_MIN;
        for (const std::int64_t value : {std::int64_t{0}, std::int64_t{-1}, lowest}) {
          if (!returnsStatus()) {
            // vyxsMalloc_*: no memory for a length below 1.
            setup_.arguments()[index].integer = value;
            const std::int64_t address = callIn(kNearest, "len " + std::to_string(value));
            if (address != 0) fault("len " + std::to_string(value), "gave memory");
            vyxsFree(reinterpret_cast<void*>(static_cast<std::intptr_t>(address)));
            setup_.arguments()[index].integer = validInteger(row_, parameter.name);
            continue;
          }
          perturb(index, std::to_string(value),
                  !lengthMayBeZero(row_.name, parameter.name) || value != 0, 0,
                  [value](Argument& argument) { argument.integer = value; });
        }
        // The longest length the arrays hold, where an array's length follows it.
        const std::string_view counted = parameter.name;
        if (returnsStatus() && counted != "numBq" && counted != "numChannels" &&
            counted != "height" && !hasWorkMemory()) {
          perturb(index, "long", false, 0,
                  [](Argument& argument) { argument.integer = kLongLength; });
        }
        break;
      }
      case Role::Unsigned:
        for (const std::int64_t value :
             {std::int64_t{0}, std::int64_t{0x80000000}, std::int64_t{0xFFFFFFFF}}) {
          perturb(index, std::to_string(value), value == 0, 0,
                  [value](Argument& argument) { argument.integer = value; });
        }
        // An unsigned length at the longest that the arrays hold, as a signed one above.
        if (std::ranges::count(lengthParameters(), index) != 0 && !hasWorkMemory()) {
          perturb(index, "long", false, 0,
                  [](Argument& argument) { argument.integer = kLongLength; });
        }
        break;
      case Role::Integer:
        for (const std::int64_t value :
             {std::int64_t{INT_MIN}, std::int64_t{-1}, std::int64_t{INT_MAX}}) {
          perturb(index, std::to_string(value), false, 0,
                  [value](Argument& argument) { argument.integer = value; });
        }
        break;
      case Role::Real:
        for (const double value :
             {std::numeric_limits<double>::quiet_NaN(), HUGE_VAL, -HUGE_VAL, 0.0, -0.0}) {
          char label[32];
          std::snprintf(label, sizeof label, "%g", value);
          perturb(index, label, false, 0, [value](Argument& argument) { argument.real = value; });
        }
        break;
      case Role::Constant:
        break;
    }
  }
  std::fprintf(report_, "C %ld\n", calls_);
  std::fflush(report_);
}

struct Outcome {
  std::vector<std::string> faults;
  std::vector<std::string> skipped;
  bool roundingDependent = false;
  bool flushDependent = false;
  long calls = 0;
  bool placed = false;
  long placedCalls = 0;
  bool arraysPlaced = false;
  long arrayCalls = 0;
  bool arraysOffAVector = false;
  long offAVectorCalls = 0;
  bool aliased = false;
  long aliasedCalls = 0;
};

// Sweeps one export in a child process; its report comes back through a file.
pid_t startSweep(const ExportRow& row, std::FILE* report) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    Sweep(row, report).run();
    std::fflush(report);
    _exit(0);
  }
  return child;
}

Outcome readOutcome(std::FILE* report, int waitStatus) {
  Outcome outcome;
  std::rewind(report);
  char line[1024];
  std::string last;
  while (std::fgets(line, sizeof line, report)) {
    std::string text(line);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (text.empty()) continue;
    const std::string rest = text.size() < 2 ? std::string() : text.substr(2);
    switch (text[0]) {
      case 'F':
        outcome.faults.push_back(rest);
        break;
      case 'S':
        outcome.skipped.push_back(rest);
        break;
      case 'R':
        outcome.roundingDependent = true;
        break;
      case 'Z':
        outcome.flushDependent = true;
        break;
      case 'C':
        outcome.calls = std::stol(rest);
        break;
      case 'M':
        outcome.placed = true;
        break;
      case 'P':
        ++outcome.placedCalls;
        break;
      case 'N':
        outcome.arraysPlaced = true;
        break;
      case 'T':
        ++outcome.arrayCalls;
        break;
      case 'O':
        outcome.arraysOffAVector = true;
        break;
      case 'V':
        ++outcome.offAVectorCalls;
        break;
      case 'E':
        outcome.aliased = true;
        break;
      case 'H':
        ++outcome.aliasedCalls;
        break;
      case 'A':
        last = rest;
        break;
    }
  }
  if (!WIFEXITED(waitStatus) || WEXITSTATUS(waitStatus) != 0) {
    const std::string how = WIFSIGNALED(waitStatus) && WTERMSIG(waitStatus) == SIGALRM
                                ? "did not return within " + std::to_string(kCallSeconds) + " s"
                            : WIFSIGNALED(waitStatus)
                                ? "died of signal " + std::to_string(WTERMSIG(waitStatus))
                                : "exited with " + std::to_string(WEXITSTATUS(waitStatus));
    outcome.faults.push_back(last + ": " + how);
  }
  return outcome;
}

TEST(ExportSweep, EveryExportRefusesWhatItsHeaderRefusesAndKeepsTheCallersState) {
  // Children run side by side; VYXS_SWEEP_JOBS sets how many.
  const char* jobsText = std::getenv("VYXS_SWEEP_JOBS");
  const int jobs = jobsText ? std::max(1, std::atoi(jobsText)) : 2;
  const char* only = std::getenv("VYXS_SWEEP_ONLY");
  struct Running {
    int row;
    std::FILE* report;
  };
  std::map<pid_t, Running> running;
  long calls = 0, placedCalls = 0, arrayCalls = 0, offAVectorCalls = 0, aliasedCalls = 0;
  int swept = 0, placed = 0, arraysPlaced = 0, arraysOffAVector = 0, aliased = 0;
  std::vector<std::string> rounding, flushing;
  std::vector<std::string> skipped;
  auto finish = [&](pid_t child, int waitStatus) {
    const Running done = running.at(child);
    running.erase(child);
    const Outcome outcome = readOutcome(done.report, waitStatus);
    std::fclose(done.report);
    const ExportRow& row = kExports[done.row];
    for (const std::string& message : outcome.faults) ADD_FAILURE() << row.name << ", " << message;
    for (const std::string& message : outcome.skipped)
      skipped.push_back(std::string(row.name) + ", " + message);
    if (outcome.roundingDependent) rounding.push_back(row.name);
    if (outcome.flushDependent) flushing.push_back(row.name);
    calls += outcome.calls;
    placedCalls += outcome.placedCalls;
    placed += outcome.placed;
    arrayCalls += outcome.arrayCalls;
    arraysPlaced += outcome.arraysPlaced;
    offAVectorCalls += outcome.offAVectorCalls;
    arraysOffAVector += outcome.arraysOffAVector;
    aliasedCalls += outcome.aliasedCalls;
    aliased += outcome.aliased;
    ++swept;
  };
  for (int index = 0; index < kExportCount; ++index) {
    if (only && std::string_view(kExports[index].name).find(only) == std::string_view::npos) {
      continue;
    }
    while (static_cast<int>(running.size()) >= jobs) {
      int waitStatus = 0;
      const pid_t child = wait(&waitStatus);
      if (child > 0 && running.count(child)) finish(child, waitStatus);
    }
    std::FILE* report = std::tmpfile();
    ASSERT_NE(report, nullptr);
    const pid_t child = startSweep(kExports[index], report);
    ASSERT_GT(child, 0);
    running.emplace(child, Running{index, report});
  }
  while (!running.empty()) {
    int waitStatus = 0;
    const pid_t child = wait(&waitStatus);
    if (child > 0 && running.count(child)) finish(child, waitStatus);
  }
  std::printf("sweep: %d exports, %ld calls\n", swept, calls);
  std::printf("sweep: %d exports with byte memory, %ld of the calls with it at odd addresses\n",
              placed, placedCalls);
  std::printf(
      "sweep: %d exports with typed arrays at any address, %ld of the calls with them "
      "off their element size\n",
      arraysPlaced, arrayCalls);
  std::printf(
      "sweep: %d exports with typed arrays, %ld of the calls with them on their elements' "
      "alignment, off 64 bytes\n",
      arraysOffAVector, offAVectorCalls);
  std::printf(
      "sweep: %d exports whose destinations may be their sources, %ld of the calls with them "
      "there\n",
      aliased, aliasedCalls);
  std::printf("sweep: %zu cases left out by the exceptions table\n", skipped.size());
  if (std::getenv("VYXS_SWEEP_VERBOSE")) {
    for (const std::string& line : skipped) std::printf("  left out: %s\n", line.c_str());
  }
  std::string list;
  for (const std::string& name : rounding) list += " " + name;
  std::printf("sweep: results that follow the caller's rounding mode (%zu):%s\n", rounding.size(),
              list.c_str());
  list.clear();
  for (const std::string& name : flushing) list += " " + name;
  std::printf("sweep: results that follow the caller's FTZ and DAZ (%zu):%s\n", flushing.size(),
              list.c_str());
  // types.h: floating-point arithmetic follows the caller's rounding mode, but where a family
  // promises otherwise.
  for (const std::string& name : rounding) {
    EXPECT_FALSE(roundsToNearestAlways(name))
        << name << " follows the caller's rounding mode, which its header says it does not";
  }
}

}  // namespace
}  // namespace vyx::sweep
