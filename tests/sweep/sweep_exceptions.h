// What the headers allow that the sweep's rules would otherwise refuse, and the cases that the
// sweep cannot make by a signature alone, each with its reason.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vyx::sweep {

// An export whose valid call the sweep cannot make from its signature: the reason.
const char* exportException(std::string_view exported);

// A case of an export left out ("pSpec junk", "len -1"): the reason.
const char* skippedCase(std::string_view exported, std::string_view label);

// Byte memory that needs an alignment (0: left out at every offset but 0), and the reason;
// null where any address serves, as the headers promise.
const char* byteMemoryAlignment(std::string_view exported, std::size_t* alignment);

// The header lets the export's typed arrays lie at any byte address, off their element size
// too: arith.h ("Arrays need no alignment") and frame.h's copies and moves ("Any byte alignment
// is accepted").
bool arraysAtAnyAddress(std::string_view exported, std::string_view header);

// The header lets the results follow the address of the first source modulo a power of two:
// the reason, and that modulus (the same bits at the same address modulo it); null where the
// results keep their bits wherever the arrays lie.
const char* resultsFollowAddress(std::string_view exported, std::size_t* modulus);

// A call whose destinations the header lets lie at their sources: the pairs, each
// "destination=source", that one call aliases together (those that the export has), and the
// reason.
struct AliasedCall {
  const char* pairs;
  const char* reason;
};

// Every such call of the export; none where its header asks for arrays apart.
std::vector<AliasedCall> destinationsAtSources(std::string_view exported);

// The in-place form whose bits the export gives with its destination at its source, its
// pSrcDst at the source's array, where the header says so (gen.h: Kaiser 16sc and 32fc); null
// where that call gives the bits of the call with its arrays apart.
const char* inPlaceFormAtItsSource(std::string_view exported);

// The header lets this pointer be null.
bool nullAllowed(std::string_view exported, std::string_view parameter);

// The header says that a failing call writes this region (a parameter's name).
bool writesOnFailure(std::string_view exported, std::string_view region);

// A length that may be 0.
bool lengthMayBeZero(std::string_view exported, std::string_view parameter);

// The objects of this type carry a kind identifier, which every call tests.
bool carriesKind(std::string_view kind);

// An object of this type without an identifier that its calls refuse when zeroed.
bool zeroedRefused(std::string_view kind);

// An object type of another kind, to pass where this one is expected.
std::string otherKind(std::string_view kind);

// The header says that the results round to nearest whatever the caller's rounding mode.
bool roundsToNearestAlways(std::string_view exported);

// Where results may follow the processor, as the header says: the reason, and whether they
// follow its estimate instructions (rcp14, rsqrt14: their last bits are the processor's own, so
// the native build's bits hold the recorded table nowhere) or whether it has half-precision
// arithmetic (the native build takes the model's road only on a processor that has it). Null
// where the results are the same bits on every processor.
struct ProcessorDependence {
  const char* reason;
  bool onEstimates;
};
ProcessorDependence resultsFollowProcessor(std::string_view exported);

}  // namespace vyx::sweep
