// The shell of the public FFT and DFT objects: 16 bytes at the caller's memory rounded up to 64
// (the kind identifier, the ready mark, the descriptor's address), followed by the descriptor,
// whose commit lays the compute record and the plan behind it. Init marks the object ready only
// when the whole build succeeded; every compute refuses an object without the mark as it
// refuses a foreign one, so a failed Init can never lead a compute into an unbuilt plan.
#pragma once

#include <cmath>
#include <cstdint>

#include "frame/memory_cursor.h"
#include "transform/descriptor/dft_types.h"

namespace vyx::transform {

inline constexpr std::uint32_t kReadyMark = 0x52454459;  // "YDER" in memory: the build succeeded

struct TransformObject {
  std::uint32_t kind;
  std::uint32_t ready;
  DftDescriptor* descriptor;
};
static_assert(sizeof(TransformObject) == 16);

constexpr bool validFlag(int flag) { return flag == 1 || flag == 2 || flag == 4 || flag == 8; }

// The pattern of scales by which the framework tells the flag: 1.0 marks an unscaled direction.
constexpr double forwardMarker(int flag) { return flag == 1 || flag == 4 ? 0.5 : 1.0; }
constexpr double backwardMarker(int flag) { return flag == 2 || flag == 4 ? 0.5 : 1.0; }

// The descriptor's scales for the flag of an n-point transform, in double precision.
inline void setScales(DftDescriptor* d, int flag, double n) {
  if (flag == 1) d->forwardScale = 1.0 / n;
  if (flag == 2) d->backwardScale = 1.0 / n;
  if (flag == 4) d->forwardScale = d->backwardScale = 1.0 / std::sqrt(n);
}

// The three counts of a size query as the caller's 32-bit sizes: the spec with the shell's 64
// bytes of alignment slack, the work with workSlack. A failed query leaves its counts 0 and
// reports 64, 0 and workSlack. A count that would reach 2^31 bytes cannot be told in 32 bits:
// the transform is refused as the framework refuses a plan of that size, a general failure.
inline VyxStatus reportSizes(DftStatus status, std::uint64_t spec, std::uint64_t init,
                             std::uint64_t work, std::uint64_t workSlack, int* specSize,
                             int* initSize, int* workSize) {
  constexpr std::uint64_t kLimit = std::uint64_t{1} << 31;
  if (status == kDftOk && (spec + 64 >= kLimit || init >= kLimit || work + workSlack >= kLimit)) {
    status = kDftInternal;
    spec = init = work = 0;
  }
  *specSize = static_cast<int>(spec + 64);
  *initSize = static_cast<int>(init);
  *workSize = static_cast<int>(work + workSlack);
  return dftStatusToLib(status);
}

// What Init leaves where its size query refuses the length or order, having reported a spec of
// 64 bytes: the kind and a cleared ready mark at the rounded address, where those 8 bytes lie
// before memory + 64 (memory at 0 or from 8 mod 64), and nothing where they do not.
inline void markRefused(std::uint8_t* memory, std::uint32_t kind) {
  const auto offset = reinterpret_cast<std::uintptr_t>(memory) % 64;
  if (offset != 0 && offset < 8) return;
  auto* object = alignUp(reinterpret_cast<TransformObject*>(memory), 64);
  object->kind = kind;
  object->ready = 0;
}

// Init of a public FFT or DFT object of kType and the kind, in memory, after the type's own
// early checks: `sized` is the size query's status for the flag (or, for a bad flag, for a
// valid one). A refusal there leaves what markRefused writes and the query's status (or the bad
// flag's); otherwise, in order: the identifier and a cleared ready mark, the descriptor's
// build, the flag, the scales, the split storage, the commit, the descriptor's address. The
// object is ready only when every step succeeded. `published` is the object where the FFT Init
// stores it: at a refusal for a valid flag and after the commit, whatever its status.
struct ObjectInit {
  VyxStatus status;
  TransformObject* published;
};

template <DftType kType>
ObjectInit initObject(std::uint8_t* memory, std::uint32_t kind, std::uint64_t length, int flag,
                      std::uint32_t hint, std::uint8_t* initMemory, VyxStatus sized) {
  auto* object = alignUp(reinterpret_cast<TransformObject*>(memory), 64);
  if (sized != vyxStsOk) {
    markRefused(memory, kind);
    return validFlag(flag) ? ObjectInit{sized, object}
                           : ObjectInit{vyxStsBadTransformFlag, nullptr};
  }
  object->kind = kind;
  object->ready = 0;
  std::uint8_t* descriptorMemory =
      reinterpret_cast<std::uint8_t*>(object) + sizeof(TransformObject);
  if (const DftStatus s = dftInit(kType, 1, &length, hint, descriptorMemory, initMemory);
      s != kDftOk)
    return {dftStatusToLib(s), nullptr};
  auto* d = reinterpret_cast<DftDescriptor*>(descriptorMemory);
  if (!validFlag(flag)) return {vyxStsBadTransformFlag, nullptr};
  setScales(d, flag, static_cast<double>(length));
  if constexpr (DftTypeTraits<kType>::layout == fft::FftType::split)
    d->complexStorage = kDftStoredAsReal;
  const DftStatus status = d->methods->commit(d);
  object->descriptor = d;
  if (status == kDftOk) object->ready = kReadyMark;
  return {dftStatusToLib(status), object};
}

// The object at spec when it is a ready object of the kind, else null. Init lays every object
// at a multiple of 64 bytes: a pointer off one is foreign memory, refused unread.
inline const TransformObject* readyObjectOfKind(const void* spec, std::uint32_t kind) {
  if (!isAligned(spec, 64)) return nullptr;
  const auto* object = static_cast<const TransformObject*>(spec);
  return object->kind == kind && object->ready == kReadyMark ? object : nullptr;
}

// The record's function for the slot with its plan: the any-length one where the commit built
// an any-length plan, else the power-of-two one. The record of a ready object is always of the
// object's own type, written by the commit that made it ready, so the descriptor's own compute
// functions are never needed here.
template <DftType kType, int kSlot, class... Data>
VyxStatus runRecord(const TransformObject& object, std::uint8_t* work, Data... data) {
  using Traits = DftTypeTraits<kType>;
  using T = typename Traits::T;
  const auto& record =
      *static_cast<const typename Traits::Record*>(object.descriptor->computeRecord);
  if (record.dft[kSlot] != nullptr)
    return record.dft[kSlot](static_cast<const dft::DftPlan<T>*>(record.dftPlan), data..., work);
  return record.fft[kSlot](static_cast<const fft::FftPlan<T>*>(record.fftPlan), data..., work);
}

// A compute on the object at spec: the object null (vyxStsNullPointer), not a ready object of the
// kind (vyxStsWrongObject), a data pointer null (vyxStsNullPointer), then the record's function.
template <DftType kType, int kSlot, class T>
VyxStatus computeObjectPair(const void* spec, std::uint32_t kind, const T* src, T* dst,
                            std::uint8_t* work) {
  if (spec == nullptr) return vyxStsNullPointer;
  const TransformObject* object = readyObjectOfKind(spec, kind);
  if (object == nullptr) return vyxStsWrongObject;
  if (src == nullptr || dst == nullptr) return vyxStsNullPointer;
  return runRecord<kType, kSlot>(*object, work, src, dst);
}
template <DftType kType, int kSlot, class T>
VyxStatus computeObjectSplit(const void* spec, std::uint32_t kind, const T* srcRe, const T* srcIm,
                             T* dstRe, T* dstIm, std::uint8_t* work) {
  if (spec == nullptr) return vyxStsNullPointer;
  const TransformObject* object = readyObjectOfKind(spec, kind);
  if (object == nullptr) return vyxStsWrongObject;
  if (srcRe == nullptr || srcIm == nullptr || dstRe == nullptr || dstIm == nullptr)
    return vyxStsNullPointer;
  return runRecord<kType, kSlot>(*object, work, srcRe, srcIm, dstRe, dstIm);
}

// Record slots.
inline constexpr int kForward = 0, kInverse = 1;
inline constexpr int kCcs = 0, kPack = 2, kPerm = 4;

}  // namespace vyx::transform
