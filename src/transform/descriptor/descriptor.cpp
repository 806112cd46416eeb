/*
 * Builds, commits and releases a transform descriptor whose memory is carved from cursors rather
 * than allocated piece by piece. The same create path runs in two modes: dftGetSize drives it with
 * null cursors to count bytes, dftInit with the caller's memory to lay the pieces down. Both must
 * take the same pieces in the same order: descriptor, dimension entries, batch entry, arena copy,
 * then what the backend takes in its commit. dftGetSize commits at once to count that last part,
 * while dftInit leaves the descriptor uncommitted, with an arena copy from which a later dftCommit
 * continues.
 */
#include "transform/descriptor/descriptor.h"

#include <cstring>

#include "frame/byte_engine.h"

namespace vyx::transform {
namespace {

// n bytes at the cursor: null when counting. No allocation aligns the cursor itself.
inline std::uint8_t* allocate(MemoryCursor& cursor, std::int64_t n) {
  return cursor.take<std::uint8_t>(n, 1);
}

struct TypeSettings {
  std::uint32_t precision, domain;
};
constexpr TypeSettings settingsOf(DftType type) {
  switch (type) {
    case DftType::complexSplit32:
    case DftType::complex32:
      return {kDftSingle, kDftComplex};
    case DftType::complexSplit64:
    case DftType::complex64:
      return {kDftDouble, kDftComplex};
    case DftType::real32:
      return {kDftSingle, kDftReal};
    case DftType::real64:
      return {kDftDouble, kDftReal};
    case DftType::none:
      break;
  }
  // Reached for none and for a value outside the enumeration: both fields are zero.
  return {};
}

constexpr bool splitStorage(DftType type) {
  return type == DftType::complexSplit32 || type == DftType::complexSplit64;
}

template <class Entry>
DftStatus allocateEntries(DftArray<Entry>* array, std::uint32_t count, DftArena* arena) {
  array->count = count;
  // At 24 bytes an entry, 1 entry takes 64 bytes and 3 entries take 72 rounded up to 128. The
  // 64-bit factor keeps a large count from wrapping in 32 bits.
  const std::int64_t bytes = round64(std::int64_t{24} * count);
  if (arena->mode == ArenaMode::query) {
    allocate(*arena->spec, bytes);
    // Counting leaves entries as the caller set it, so it must already point at storage for count
    // entries; null is reported as lack of memory.
    return array->entries == nullptr ? kDftNoMemory : kDftOk;
  }
  array->entries = reinterpret_cast<Entry*>(allocate(*arena->spec, bytes));
  return array->entries == nullptr ? kDftNoMemory : kDftOk;
}

template <class Entry>
void releaseEntries(DftArray<Entry>* array) {
  // Only the pointer is dropped: the entries lie in the arena's memory, which is not freed here.
  if (array != nullptr) array->entries = nullptr;
}

}  // namespace

DftStatus dftAllocateArray(DftArray<DftDimension>* array, std::uint32_t count, DftArena* arena) {
  return allocateEntries(array, count, arena);
}
DftStatus dftAllocateArray(DftArray<DftBatch>* array, std::uint32_t count, DftArena* arena) {
  return allocateEntries(array, count, arena);
}

void dftDecommit(DftDescriptor* d) {
  if (d->nested != nullptr) {
    d->nested->release(d->nested);
    d->nested = nullptr;
  }
  if (d->committedBackend != nullptr) {
    // The call comes before committedBackend is cleared, because a backend's uncommit compares
    // that field with itself and refuses on a mismatch.
    if (d->committedBackend->uncommit != nullptr)
      d->committedBackend->uncommit(d->committedBackend, d);
    d->committedBackend = nullptr;
  }
  if (d->extraResource != nullptr && d->releaseExtra != nullptr) {
    d->releaseExtra(d);
    d->extraResource = nullptr;
    d->releaseExtra = nullptr;
  }
  std::memset(d->clearedBlock, 0, sizeof d->clearedBlock);
  d->clearedWord = 0;
  d->commitState = kDftUncommitted;
  d->forwardCompute = nullptr;
  d->backwardCompute = nullptr;
  // Clears bit 0 and keeps the others, so 7 becomes 6.
  d->flags = static_cast<std::uint8_t>(d->flags & ~1U);
}

void dftRelease(DftDescriptor* d) {
  if (d == nullptr) return;
  // decommit is still null when dftCreate fails in its allocations, since the function pointers
  // are set after them.
  if (d->decommit != nullptr) d->decommit(d);
  releaseEntries(&d->dimensions);
  releaseEntries(&d->batch);
}

DftStatus dftCreate(DftDescriptor** descriptor, std::uint32_t precision, std::uint32_t domain,
                    std::uint32_t dimension, const std::uint64_t* lengths, DftArena* arena) {
  std::uint8_t* memory = allocate(*arena->spec, kDescriptorBytes);
  DftDescriptor* d;
  // With a base the descriptor is the memory just taken. Without one, init mode fails, and query
  // mode fills the descriptor that the caller passed in through *descriptor.
  if (arena->spec->base != nullptr) {
    // The library's own fill: GCC writes a memset of this length as a string store, whose
    // start-up took a third of a small plan's Init.
    ownsZeroFill_8u(memory, kDescriptorBytes);
    d = reinterpret_cast<DftDescriptor*>(memory);
  } else if (arena->mode == ArenaMode::init) {
    return kDftNoMemory;
  } else {
    d = *descriptor;
  }
  if (dftAllocateArray(&d->dimensions, dimension, arena) != kDftOk ||
      dftAllocateArray(&d->batch, 1, arena) != kDftOk) {
    dftRelease(d);
    return kDftNoMemory;
  }
  // Each stride is the product of the lengths before it: lengths 4, 3, 5 give strides 1, 4, 12,
  // the same for input and output.
  std::uint64_t stride = 1;
  for (std::uint32_t i = 0; i < dimension; ++i) {
    d->dimensions.entries[i] = {lengths[i], stride, stride};
    stride *= lengths[i];
  }
  d->batch.entries[0] = {1, 0, 0};
  d->arena = arena;
  d->precision = precision;
  d->domain = domain;
  d->decommit = dftDecommit;
  d->release = dftRelease;
  d->methods = &kDftMethods;
  d->services = dftServices;
  d->dimension = dimension;
  d->complexStorage = kDftStoredAsComplex;
  d->realStorage = kDftStoredAsReal;
  d->conjugateEvenStorage = kDftConjugateEvenAsComplex;
  d->placement = kDftInPlace;
  d->packedFormat = kDftFormatCcs;
  d->workspace = kDftAllowed;
  d->ordering = kDftOrdered;
  d->transposition = kDftNone;
  d->zeroWord = 0;
  d->oneWord = 1;
  d->magic = kDftMagic;
  d->commitState = kDftUncommitted;
  d->forwardScale = 1.0;
  d->backwardScale = 1.0;
  *descriptor = d;
  return kDftOk;
}

DftStatus dftCreateOfType(DftType type, DftDescriptor** descriptor, std::uint64_t length,
                          DftArena* arena) {
  const TypeSettings s = settingsOf(type);
  const DftStatus status = dftCreate(descriptor, s.precision, s.domain, 1, &length, arena);
  // The list is attached only on success, as a failed create may leave *descriptor null.
  if (status == kDftOk) (*descriptor)->backendList = kDftBackendLists[backendListIndex(type)];
  return status;
}

DftStatus dftGetSize(DftType type, std::uint32_t, const std::uint64_t* length, std::uint32_t hint,
                     double forwardScale, double backwardScale, std::uint64_t* specBytes,
                     std::uint64_t* initBytes, std::uint64_t* workBytes) {
  MemoryCursor spec, init, work;
  DftArena arena{&spec, &init, &work, ArenaMode::query};
  DftDescriptor local{};
  DftDimension dimension{};
  DftBatch batch{};
  // Query mode allocates no entries, so the local descriptor borrows one dimension and one batch
  // entry, enough for the single dimension that dftCreateOfType asks for.
  local.dimensions.entries = &dimension;
  local.batch.entries = &batch;
  DftDescriptor* d = &local;
  if (const DftStatus s = dftCreateOfType(type, &d, *length, &arena); s != kDftOk) return s;
  d->forwardScale = forwardScale;
  d->backwardScale = backwardScale;
  // Counted after the create and before the commit, the place where dftInit takes it.
  allocate(spec, kArenaCopyBytes);
  d->hint = hint;
  if (splitStorage(type)) d->complexStorage = kDftStoredAsReal;
  if (const DftStatus s = dftCommit(d); s != kDftOk) return s;
  *specBytes = static_cast<std::uint64_t>(spec.used);
  *initBytes = static_cast<std::uint64_t>(init.used);
  *workBytes = static_cast<std::uint64_t>(work.used);
  return kDftOk;
}

// The arena copy, three 64-byte slots: the arena, the specification cursor (already past the
// copy) and the initialisation cursor; a later commit lays its record and plan behind it. The
// copy lies 16 bytes past a 64-byte boundary, so its slots are padded rather than aligned.
template <class Record>
struct Slot {
  Record record;
  // A record of 24 bytes gets 40 of padding. The record must be smaller than 64 bytes, or the
  // array bound is zero or wraps round.
  std::uint8_t padding[64 - sizeof(Record)];
};
struct ArenaCopy {
  Slot<DftArena> arena;
  Slot<MemoryCursor> spec;
  Slot<MemoryCursor> init;
};
static_assert(sizeof(ArenaCopy) == kArenaCopyBytes);

// The descriptor is not handed back: being the first piece taken, it starts at specMemory.
DftStatus dftInit(DftType type, std::uint32_t, const std::uint64_t* length, std::uint32_t hint,
                  std::uint8_t* specMemory, std::uint8_t* initMemory) {
  MemoryCursor spec{specMemory}, init{initMemory}, work;
  DftArena arena{&spec, &init, &work, ArenaMode::init};
  DftDescriptor* d = nullptr;
  if (const DftStatus s = dftCreateOfType(type, &d, *length, &arena); s != kDftOk) return s;
  auto* copy = reinterpret_cast<ArenaCopy*>(allocate(spec, kArenaCopyBytes));
  // The cursors are copied only after the last take, so that the copies carry the final used
  // counts.
  copy->spec.record = spec;
  copy->init.record = init;
  // The copied arena points at the copied cursors, since the local ones end with this function. It
  // has no work cursor: the backend's commit takes from that only in query mode.
  copy->arena.record = {&copy->spec.record, &copy->init.record, nullptr, ArenaMode::init};
  d->arena = &copy->arena.record;
  d->hint = hint;
  return kDftOk;
}

// Records the current settings in the committed fields, then offers the descriptor to the backends
// in list order until one returns kDftOk. With no backend listed it succeeds and leaves the
// compute functions as they were.
DftStatus dftCommit(DftDescriptor* d) {
  const DftDimension& first = d->dimensions.entries[0];
  const DftBatch& batch = d->batch.entries[0];
  d->committedDimensions = d->dimensions.count;
  d->committedLength = first.length;
  d->committedInputStride = first.inputStride;
  d->committedOutputStride = first.outputStride;
  d->committedCount = batch.count;
  d->committedInputDistance = batch.inputDistance;
  d->committedOutputDistance = batch.outputDistance;
  d->committedScales[0] = d->forwardScale;
  d->committedScales[1] = d->backwardScale;
  d->committedScales32[0] = static_cast<float>(d->forwardScale);
  d->committedScales32[1] = static_cast<float>(d->backwardScale);
  d->committedThreads = 1;
  if (d->backendList == nullptr || d->backendList[0] == nullptr) return kDftOk;
  DftStatus last = kDftOk;
  for (const DftBackend* const* backend = d->backendList; *backend != nullptr; ++backend) {
    last = (*backend)->commit(*backend, d);
    if (last == kDftOk) {
      d->committedBackend = *backend;
      return kDftOk;
    }
  }
  // Only the last backend's status survives: a decline followed by kDftInternal returns
  // kDftInternal, while a final decline becomes kDftBadArgument.
  return last == kDftDeclined ? kDftBadArgument : last;
}

bool dftScalesToFlag(const DftDescriptor* d, std::uint32_t* flag) {
  const double f = d->forwardScale, b = d->backwardScale;
  std::uint32_t result;
  if (f == 1.0)
    result = b == 1.0 ? fft::kScaleNone : fft::kScaleInverseByN;
  else if (b == 1.0)
    result = fft::kScaleForwardByN;
  else if (b == f)
    result = fft::kScaleBothBySqrtN;
  else
    return false;
  if (flag != nullptr) *flag = result;
  return true;
}

}  // namespace vyx::transform
