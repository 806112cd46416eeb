// The transform descriptor: the engine's record of one transform (precision, domain, lengths,
// scales, commit state) and, once committed, the compute record that its backend leaves behind.
//
// A descriptor never comes from the heap. It is laid by bump allocation over an arena of three
// cursors (specification, initialisation and work memory). The same code runs in two modes: a
// query over counting cursors only counts, so a size query reports exactly what an
// initialisation over the caller's memory later consumes. Every piece is a multiple of 64 bytes,
// so the pieces keep the alignment of the first. In specification memory, in order:
//   descriptor 832, dimension array 64, batch array 64, arena copy 192,
//   compute record 64 (complex) or 128 (real), then the plan.
// The public objects put the descriptor 16 bytes after their 64-byte aligned start.
//
// The descriptor's methods return DftStatus codes; the plans return library statuses.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frame/memory_cursor.h"
#include "transform/fft/fft_plan.h"
#include "vyxs/types.h"

namespace vyx::transform {

enum DftStatus : std::uint32_t {
  kDftOk = 0,
  kDftNoMemory = 1,
  kDftBadArgument = 3,
  kDftInternal = 7,
  kDftDeclined = 100,
};

// The values that a descriptor stores in its settings.
enum DftSetting : std::uint32_t {
  kDftCommitted = 30,
  kDftUncommitted = 31,
  kDftComplex = 32,
  kDftReal = 33,
  kDftSingle = 35,
  kDftDouble = 36,
  kDftStoredAsComplex = 39,         // complex values as complex elements: interleaved pairs
  kDftConjugateEvenAsComplex = 40,  // the conjugate-even half of a real transform as complex
  kDftStoredAsReal = 42,            // values in real arrays: split parts, or real data
  kDftInPlace = 43,                 // the result over the input
  kDftOrdered = 48,                 // the result in natural order
  kDftAllowed = 51,                 // the workspace may be used
  kDftNone = 53,                    // no transposition
  kDftFormatCcs = 54,
  kDftFormatPack = 55,
  kDftFormatPerm = 56,
};

// The six transform types (radix/transform_type.h).
using radix::DftType;

inline constexpr std::uint32_t kDftMagic = 0x00544644;  // "DFT\0"
inline constexpr std::int64_t kDescriptorBytes = 832;
inline constexpr std::int64_t kArenaCopyBytes = 192;

enum class ArenaMode : std::uint32_t { query = 1, init = 2 };

struct DftArena {
  MemoryCursor* spec;
  MemoryCursor* init;
  MemoryCursor* work;  // counted in query mode only
  ArenaMode mode;
};

struct DftDimension {
  std::uint64_t length;
  std::uint64_t inputStride;  // the product of the lengths of the earlier dimensions
  std::uint64_t outputStride;
};

struct DftBatch {
  std::uint64_t count;
  std::uint64_t inputDistance;
  std::uint64_t outputDistance;
};

template <class Entry>
struct DftArray {
  std::uint32_t count;
  Entry* entries;
};

struct DftDescriptor;
struct DftBackend;

// The descriptor's compute functions: (descriptor, four data arguments, work buffer). Complex
// interleaved data: source, destination, two unread arguments; split: source real and
// imaginary, destination real and imaginary; real: source, destination, a pointer to the
// 64-bit format code, one unread argument.
using DftCompute = DftStatus (*)(const DftDescriptor*, const void*, const void*, void*, void*,
                                 std::uint8_t*);

struct DftBackend {
  DftStatus (*commit)(const DftBackend*, DftDescriptor*);
  DftStatus (*uncommit)(const DftBackend*, DftDescriptor*);
};

// The compute record of a type: the plans, and each plan's compute for each direction (and, for
// real data, each packed format: CCS, Pack, Perm, forward then inverse). A power-of-two length
// fills the power-of-two slots; any other length leaves them null and fills the any-length ones.
template <class Compute, class AnyCompute, std::size_t kSlots>
struct DftComputeRecord {
  DftType kind;
  const void* fftPlan;
  const void* dftPlan;
  Compute fft[kSlots];
  AnyCompute dft[kSlots];
};

struct DftMethodTable;
// A shared service: the one the library installs answers a request code.
using DftService = std::uint64_t (*)(std::uint64_t);

struct DftDescriptor {
  DftCompute forwardCompute;
  DftCompute backwardCompute;
  const DftBackend* committedBackend;
  void* computeRecord;
  DftArena* arena;
  const DftBackend* const* backendList;
  std::uint8_t flags;
  std::uint32_t magic;
  std::uint32_t commitState;
  std::uint32_t dimension;
  std::uint32_t committedDimensions;
  DftArray<DftDimension> dimensions;
  DftArray<DftBatch> batch;
  void (*decommit)(DftDescriptor*);
  void (*release)(DftDescriptor*);
  const DftMethodTable* methods;
  DftService* services;
  char name[10];
  std::uint32_t domain;
  std::uint32_t precision;
  std::uint64_t committedCount;
  // Storage and layout settings, which no operation reads (the packed format included: the real
  // computes take theirs as an argument).
  std::uint32_t complexStorage, realStorage, conjugateEvenStorage, placement, packedFormat;
  std::uint64_t committedInputStride, committedOutputStride;
  std::uint32_t workspace, ordering, transposition;  // settings that no operation reads
  std::uint64_t committedLength;
  double committedScales[2];
  float committedScales32[2];
  double forwardScale, backwardScale;
  std::uint64_t committedInputDistance, committedOutputDistance;
  std::uint64_t inputOffset, outputOffset;
  DftDescriptor* nested;
  std::uint32_t hint;
  std::uint8_t clearedBlock[16];
  std::uint32_t oneWord;
  std::uint32_t committedThreads;
  std::uint32_t threadCount;
  std::uint32_t zeroWord, clearedWord;
  void* extraResource;
  void (*releaseExtra)(DftDescriptor*);
};
static_assert(sizeof(DftDescriptor) <= kDescriptorBytes);

// Creation of a descriptor of the given dimensions in the arena (the descriptor, its dimension
// array, its batch array). In query mode *descriptor must point at a zeroed descriptor whose
// array records point at caller entries; in init mode it receives the new descriptor.
DftStatus dftCreate(DftDescriptor** descriptor, std::uint32_t precision, std::uint32_t domain,
                    std::uint32_t dimension, const std::uint64_t* lengths, DftArena* arena);
DftStatus dftCreateOfType(DftType type, DftDescriptor** descriptor, std::uint64_t length,
                          DftArena* arena);
DftStatus dftAllocateArray(DftArray<DftDimension>* array, std::uint32_t count, DftArena* arena);
DftStatus dftAllocateArray(DftArray<DftBatch>* array, std::uint32_t count, DftArena* arena);
void dftDecommit(DftDescriptor* descriptor);
void dftRelease(DftDescriptor* descriptor);

// The size query and the initialisation of a one-dimensional descriptor of a type; the
// dimension count is not read. The query builds its descriptor on its own stack.
DftStatus dftGetSize(DftType type, std::uint32_t dimensions, const std::uint64_t* length,
                     std::uint32_t hint, double forwardScale, double backwardScale,
                     std::uint64_t* specBytes, std::uint64_t* initBytes, std::uint64_t* workBytes);
DftStatus dftInit(DftType type, std::uint32_t dimensions, const std::uint64_t* length,
                  std::uint32_t hint, std::uint8_t* spec, std::uint8_t* init);

// The commit (method slots 0 and 1): snapshots the settings and hands the descriptor to its
// backends until one accepts.
DftStatus dftCommit(DftDescriptor* descriptor);

// The scaling flag of the scale pair: forward 1.0 with backward 1.0 gives none, forward 1.0
// alone the inverse, backward 1.0 alone the forward, two equal others both by sqrt; any other
// pair gives no flag (result false, flag untouched). Comparisons are ordered: NaN equals nothing.
bool dftScalesToFlag(const DftDescriptor* descriptor, std::uint32_t* flag);

constexpr DftStatus dftStatusFromLib(VyxStatus status) {
  if (status == vyxStsOk) return kDftOk;
  if (status == vyxStsNullPointer) return kDftBadArgument;
  if (status == vyxStsNoWorkMemory) return kDftNoMemory;
  return kDftInternal;
}

constexpr VyxStatus dftStatusToLib(std::uint32_t code) {
  switch (code) {
    case 0:
    case 100:
    case 101:
    case 102:
      return vyxStsOk;
    case 1:
    case 3:
    case 5:
      return vyxStsNullPointer;
    case 2:
      return vyxStsWrongObject;
    default:
      return vyxStsGeneralFailure;
  }
}

// The one backend of each type, each list null-terminated, in the order split, interleaved,
// split, interleaved, real, real (single precision before double in each pair).
extern const DftBackend* const kDftBackendLists[6][2];

constexpr int backendListIndex(DftType type) {
  switch (type) {
    case DftType::complexSplit32:
      return 0;
    case DftType::complex32:
      return 1;
    case DftType::complexSplit64:
      return 2;
    case DftType::complex64:
      return 3;
    case DftType::real32:
      return 4;
    default:
      return 5;
  }
}

// The settings methods. Each returns kDftOk, or kDftBadArgument for a bad argument: a scale
// code other than 4 (forward) and 5 (backward), a transform count of 0, a negative thread
// count. The stride setters, and a scale setter that changes the value, decommit first.
DftStatus dftGetInputStrides(DftDescriptor* d, std::uint64_t* offsetThenStrides);
DftStatus dftGetOutputStrides(DftDescriptor* d, std::uint64_t* offsetThenStrides);
DftStatus dftSetInputStrides(DftDescriptor* d, const std::uint64_t* offsetThenStrides);
DftStatus dftSetOutputStrides(DftDescriptor* d, const std::uint64_t* offsetThenStrides);
DftStatus dftGetLengths(DftDescriptor* d, std::uint64_t* lengths);
DftStatus dftGetName(DftDescriptor* d, char* name, std::uint64_t count);
DftStatus dftSetName(DftDescriptor* d, const char* name, std::uint64_t count, char fill);
DftStatus dftGetScale(DftDescriptor* d, double* value, std::int32_t code);
DftStatus dftSetScale(DftDescriptor* d, double value, std::int32_t code);
DftStatus dftGetInputDistance(DftDescriptor* d, std::uint64_t* value);
DftStatus dftGetOutputDistance(DftDescriptor* d, std::uint64_t* value);
DftStatus dftGetTransformCount(DftDescriptor* d, std::uint64_t* value);
DftStatus dftSetInputDistance(DftDescriptor* d, std::uint64_t value);
DftStatus dftSetOutputDistance(DftDescriptor* d, std::uint64_t value);
DftStatus dftSetTransformCount(DftDescriptor* d, std::uint64_t value);
DftStatus dftGetThreadCount(DftDescriptor* d, std::int64_t* value);
DftStatus dftSetThreadCount(DftDescriptor* d, std::int64_t value);
DftStatus dftGetDimension(DftDescriptor* d, std::uint64_t* value);

// The methods of every descriptor, in slot order; slot 11 holds none.
struct DftMethodTable {
  DftStatus (*commit)(DftDescriptor*);
  DftStatus (*commitAgain)(DftDescriptor*);
  decltype(&dftGetInputStrides) getInputStrides;
  decltype(&dftGetOutputStrides) getOutputStrides;
  decltype(&dftSetInputStrides) setInputStrides;
  decltype(&dftSetOutputStrides) setOutputStrides;
  decltype(&dftGetLengths) getLengths;
  decltype(&dftGetName) getName;
  decltype(&dftSetName) setName;
  decltype(&dftGetScale) getScale;
  decltype(&dftSetScale) setScale;
  void* none;
  decltype(&dftGetInputDistance) getInputDistance;
  decltype(&dftGetOutputDistance) getOutputDistance;
  decltype(&dftGetTransformCount) getTransformCount;
  decltype(&dftSetInputDistance) setInputDistance;
  decltype(&dftSetOutputDistance) setOutputDistance;
  decltype(&dftSetTransformCount) setTransformCount;
  decltype(&dftGetThreadCount) getThreadCount;
  decltype(&dftSetThreadCount) setThreadCount;
  decltype(&dftGetDimension) getDimension;
};
extern const DftMethodTable kDftMethods;

// The services shared by all descriptors; slot 5 holds the library's one service from the
// start, so that no creation needs to write it.
extern DftService dftServices[13];

}  // namespace vyx::transform
