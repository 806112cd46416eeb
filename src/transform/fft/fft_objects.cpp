// The public FFT objects: size queries, Init, and the complex and real computes, in the shell
// of object_shell.h. A compute goes straight to the record's function for its direction and
// format with the record's plan: its checks and one call.
#include <cstdint>

#include "frame/checks.h"
#include "transform/descriptor/object_shell.h"
#include "vyxs/transform.h"

namespace vyx::transform {
namespace {

// The public order limits, and the closed sizes up to order 10.
template <DftType kType>
struct FftObjectTraits;
// Rows like this one feed both getSize and init, which read them by DftType at compile time. The
// two limits are the highest orders accepted by each; the other three give the sizes up to order
// 10 as specPerPoint * n + 2048 and workPerPoint * n + 128, with no work memory below
// workFromOrder.
template <>
struct FftObjectTraits<DftType::complex32> {
  static constexpr std::uint32_t sizeLimit = 28, initLimit = 28;
  // Order 7 has n = 128, so the spec takes 16 * 128 + 2048 = 4096 and the work 8 * 128 + 128 =
  // 1152. Order 6 lies below workFromOrder and reports a work size of 0.
  static constexpr std::int64_t specPerPoint = 16, workPerPoint = 8, workFromOrder = 7;
};
// Derivation reuses every limit and factor of the interleaved type, so a change to complex32
// changes the split type too. The types stay distinct as template arguments, which matters above
// order 10, where kType itself is passed on.
template <>
struct FftObjectTraits<DftType::complexSplit32> : FftObjectTraits<DftType::complex32> {};
template <>
struct FftObjectTraits<DftType::real32> {
  // The two limits differ here: order 29 passes the limit test of the size query, but init refuses
  // it. A successful size query is therefore no promise that Init takes the same order.
  static constexpr std::uint32_t sizeLimit = 29, initLimit = 28;
  // Real data needs work memory one order earlier than complex data: order 6 reports 4 * 64 + 128
  // = 384, while order 5 reports 0.
  static constexpr std::int64_t specPerPoint = 9, workPerPoint = 4, workFromOrder = 6;
};
template <>
struct FftObjectTraits<DftType::complex64> {
  static constexpr std::uint32_t sizeLimit = 27, initLimit = 27;
  // The largest closed case, order 10, gives 18 * 1024 + 2048 = 20480 for the spec and 16 * 1024 +
  // 128 = 16512 for the work, far inside the range of int.
  static constexpr std::int64_t specPerPoint = 18, workPerPoint = 16, workFromOrder = 7;
};
// Same sharing as for the 32-bit split type: limits and factors are those of complex64.
template <>
struct FftObjectTraits<DftType::complexSplit64> : FftObjectTraits<DftType::complex64> {};
template <>
struct FftObjectTraits<DftType::real64> {
  // Order 28 can be sized but not initialised, one order lower on both limits than real32.
  static constexpr std::uint32_t sizeLimit = 28, initLimit = 27;
  static constexpr std::int64_t specPerPoint = 18, workPerPoint = 8, workFromOrder = 6;
};

// Checks the arguments in a fixed order that decides which status wins when several are bad, then
// takes one of two ways: a closed formula up to order 10, or dftGetSize above it. The refusals
// made here leave the three outputs untouched. init also calls this, for the status alone.
template <DftType kType>
VyxStatus getSize(int order, int flag, std::uint32_t hint, int* specSize, int* initSize,
                  int* workSize) {
  using Object = FftObjectTraits<kType>;
  // The unsigned copy lets one upper-bound test catch negative orders as well: -1 becomes
  // 4294967295 and fails the next comparison.
  const auto unsignedOrder = static_cast<std::uint32_t>(order);
  // This wide bound comes before the pointer test, so order 31 with null outputs reports the bad
  // order, not the null pointer.
  if (unsignedOrder > 30) return vyxStsBadTransformOrder;
  // All three pointers are required, even for small orders where the init size is just 0.
  if (specSize == nullptr || initSize == nullptr || workSize == nullptr) return vyxStsNullPointer;
  // The limit of the type comes after the pointer test. For complex32, order 29 with a null output
  // thus gives vyxStsNullPointer, and vyxStsBadTransformOrder once the pointers are set. Moving
  // this line up would change that answer.
  if (unsignedOrder > Object::sizeLimit) return vyxStsBadTransformOrder;
  // A bad flag is reported last, after order and pointers have passed; init relies on being able
  // to keep this test from firing.
  if (!validFlag(flag)) return vyxStsBadTransformFlag;
  // The order is now known to lie between 0 and 29, so the shift is defined. The 64-bit type
  // carries through the products below before they are narrowed to int.
  const std::int64_t n = std::int64_t{1} << order;
  // Neither the hint nor the kind of scaling affects the sizes on this path. For real32, order 10
  // gives 9 * 1024 + 2048 = 11264 for the spec and 4 * 1024 + 128 = 4224 for the work.
  if (order <= 10) {
    *specSize = static_cast<int>(Object::specPerPoint * n + 2048);
    *initSize = 0;
    *workSize =
        order < Object::workFromOrder ? 0 : static_cast<int>(Object::workPerPoint * n + 128);
    // Small orders end here and do not reach dftGetSize, so their sizes rest entirely on the
    // factors in the traits.
    return vyxStsOk;
  }
  // The single flag becomes one value for each direction, the form in which dftGetSize takes the
  // scaling.
  const double forward = forwardMarker(flag), backward = backwardMarker(flag);
  // Held in a variable of its own because dftGetSize takes the length by address.
  const auto length = static_cast<std::uint64_t>(n);
  // Zeroed because the three values go to reportSizes whatever the status is; they are defined
  // even if the query returns without setting them.
  std::uint64_t spec = 0, init = 0, work = 0;
  const DftStatus status =
      dftGetSize(kType, 1, &length, hint, forward, backward, &spec, &init, &work);
  // The status is not tested here but handed on with the 64-bit sizes, so reportSizes has both the
  // outcome and the values to settle the int outputs.
  return reportSizes(status, spec, init, work, 64, specSize, initSize, workSize);
}

// Builds a transform object of length 2^order in the caller's memory and hands back its address
// through result. The order limit, the null tests and a trial run of the size query come first;
// the raw flag, the hint and initMemory go to initObject without a test of their own here.
template <DftType kType>
VyxStatus init(void** result, int order, int flag, std::uint32_t hint, std::uint8_t* memory,
               std::uint8_t* initMemory) {
  using Object = FftObjectTraits<kType>;
  // A null place for the handle outranks every other error, a bad order included.
  if (result == nullptr) return vyxStsNullPointer;
  // The cast again turns a negative order into a huge one. The test also bounds the shift further
  // down, and it precedes the memory test, so a bad order with null memory reports the order.
  if (static_cast<std::uint32_t>(order) > Object::initLimit) return vyxStsBadTransformOrder;
  if (memory == nullptr) return vyxStsNullPointer;
  // An order that the size query refuses is refused by the same rule, before anything is laid.
  int sizes[3];
  // Only the status of this query is used; the sizes are dropped. An invalid flag is replaced by
  // vyxScaleNone so that the query cannot fail on it and sized speaks for the other arguments. The
  // flag as the caller gave it still goes to initObject.
  const VyxStatus sized = getSize<kType>(order, validFlag(flag) ? flag : vyxScaleNone, hint,
                                         &sizes[0], &sizes[1], &sizes[2]);
  // The result of the size query travels in as sized instead of being returned at once, which
  // leaves its place among the other checks to initObject. The length is shifted as a 64-bit
  // value: order 10 gives 1024.
  const ObjectInit done = initObject<kType>(
      memory, radix::objectKind(kType), std::uint64_t{1} << order, flag, hint, initMemory, sized);
  // The handle is written on the strength of published, not of the status. When nothing was
  // published the caller's pointer keeps its former value, so it must not be taken as a sign of
  // success.
  if (done.published != nullptr) *result = done.published;
  return done.status;
}

// Ties the element type of an entry to the object kind it expects. The specs arrive as const
// void*, so the compiler no longer tells them apart and this run-time match takes over.
template <DftType kType>
const TransformObject* readyObject(const void* spec) {
  return readyObjectOfKind(spec, radix::objectKind(kType));
}

// Out of place: object, identifier, data. In place, interleaved and real data: object or data,
// then identifier; split data: object, identifier, data.
template <DftType kType, int kSlot, class T>
VyxStatus computePair(const void* spec, const T* src, T* dst, std::uint8_t* work) {
  // The kind is looked up from kType and passed along, so the shared pair shell can match the
  // object against this entry without knowing the FFT types.
  return computeObjectPair<kType, kSlot>(spec, radix::objectKind(kType), src, dst, work);
}
// Does its own checks, then runs the record on one array. The work pointer is passed through
// untested.
template <DftType kType, int kSlot, class T>
VyxStatus computePairInPlace(const void* spec, T* data, std::uint8_t* work) {
  // Object and data share one test because both give the same status; it stands before the
  // identifier check, so null data with a wrong object reports vyxStsNullPointer.
  if (spec == nullptr || data == nullptr) return vyxStsNullPointer;
  const TransformObject* object = readyObject<kType>(spec);
  // A null return from readyObject means that the spec is not a ready object of this kind, which
  // callers see as vyxStsWrongObject.
  if (object == nullptr) return vyxStsWrongObject;
  // The same array is source and destination. The cast gives the source the const T* type that it
  // has in the out-of-place calls.
  return runRecord<kType, kSlot>(*object, work, static_cast<const T*>(data), data);
}
// Serves both split forms: the in-place entries pass their two arrays twice, as source and as
// destination, so there is no separate in-place variant as there is for pairs.
template <DftType kType, int kSlot, class T>
VyxStatus computeSplit(const void* spec, const T* srcRe, const T* srcIm, T* dstRe, T* dstIm,
                       std::uint8_t* work) {
  return computeObjectSplit<kType, kSlot>(spec, radix::objectKind(kType), srcRe, srcIm, dstRe,
                                          dstIm, work);
}

}  // namespace
}  // namespace vyx::transform

using vyx::enumValue;
using vyx::transform::computePair;
using vyx::transform::computePairInPlace;
using vyx::transform::computeSplit;
using vyx::transform::DftType;
using vyx::transform::getSize;
using vyx::transform::init;
using vyx::transform::kCcs;
using vyx::transform::kForward;
using vyx::transform::kInverse;
using vyx::transform::kPack;
using vyx::transform::kPerm;

// The public entries from here on add no checks. Each fixes the DftType, and for a compute also
// the slot, as template arguments and forwards the rest.
VyxStatus vyxsFFTGetSize_C_32fc(int order, int flag, VyxsAlgHint hint, int* pSpecSize,
                                int* pSpecBufferSize, int* pBufferSize) {
  return getSize<DftType::complex32>(order, flag, enumValue(hint), pSpecSize, pSpecBufferSize,
                                     pBufferSize);
}
VyxStatus vyxsFFTInit_C_32fc(VyxsFFTSpec_C_32fc** ppFFTSpec, int order, int flag, VyxsAlgHint hint,
                             Vyx8u* pSpec, Vyx8u* pSpecBuffer) {
  // Casting the typed handle to void** lets one init serve all spec types. A null ppFFTSpec stays
  // null through the cast and is caught by the first test there.
  return init<DftType::complex32>(reinterpret_cast<void**>(ppFFTSpec), order, flag, enumValue(hint),
                                  pSpec, pSpecBuffer);
}

VyxStatus vyxsFFTGetSize_C_32f(int order, int flag, VyxsAlgHint hint, int* pSpecSize,
                               int* pSpecBufferSize, int* pBufferSize) {
  // Up to order 10 this reports the same sizes as the interleaved query, since the traits are
  // inherited; above it, dftGetSize is asked for the split type.
  return getSize<DftType::complexSplit32>(order, flag, enumValue(hint), pSpecSize, pSpecBufferSize,
                                          pBufferSize);
}
VyxStatus vyxsFFTInit_C_32f(VyxsFFTSpec_C_32f** ppFFTSpec, int order, int flag, VyxsAlgHint hint,
                            Vyx8u* pSpec, Vyx8u* pSpecBuffer) {
  // The object is built for the split type, so it belongs with the computes that name
  // complexSplit32.
  return init<DftType::complexSplit32>(reinterpret_cast<void**>(ppFFTSpec), order, flag,
                                       enumValue(hint), pSpec, pSpecBuffer);
}

VyxStatus vyxsFFTGetSize_R_32f(int order, int flag, VyxsAlgHint hint, int* pSpecSize,
                               int* pSpecBufferSize, int* pBufferSize) {
  // Order 29 can be answered here, although vyxsFFTInit_R_32f stops at 28.
  return getSize<DftType::real32>(order, flag, enumValue(hint), pSpecSize, pSpecBufferSize,
                                  pBufferSize);
}
VyxStatus vyxsFFTInit_R_32f(VyxsFFTSpec_R_32f** ppFFTSpec, int order, int flag, VyxsAlgHint hint,
                            Vyx8u* pSpec, Vyx8u* pSpecBuffer) {
  // Returns vyxStsBadTransformOrder for order 29 before any memory is looked at.
  return init<DftType::real32>(reinterpret_cast<void**>(ppFFTSpec), order, flag, enumValue(hint),
                               pSpec, pSpecBuffer);
}

VyxStatus vyxsFFTGetSize_C_64fc(int order, int flag, VyxsAlgHint hint, int* pSpecSize,
                                int* pSpecBufferSize, int* pBufferSize) {
  // Order 8 gives 18 * 256 + 2048 = 6656 for the spec and 16 * 256 + 128 = 4224 for the work.
  return getSize<DftType::complex64>(order, flag, enumValue(hint), pSpecSize, pSpecBufferSize,
                                     pBufferSize);
}
VyxStatus vyxsFFTInit_C_64fc(VyxsFFTSpec_C_64fc** ppFFTSpec, int order, int flag, VyxsAlgHint hint,
                             Vyx8u* pSpec, Vyx8u* pSpecBuffer) {
  // Accepts orders up to 27, the same bound as its size query.
  return init<DftType::complex64>(reinterpret_cast<void**>(ppFFTSpec), order, flag, enumValue(hint),
                                  pSpec, pSpecBuffer);
}

VyxStatus vyxsFFTGetSize_C_64f(int order, int flag, VyxsAlgHint hint, int* pSpecSize,
                               int* pSpecBufferSize, int* pBufferSize) {
  return getSize<DftType::complexSplit64>(order, flag, enumValue(hint), pSpecSize, pSpecBufferSize,
                                          pBufferSize);
}
VyxStatus vyxsFFTInit_C_64f(VyxsFFTSpec_C_64f** ppFFTSpec, int order, int flag, VyxsAlgHint hint,
                            Vyx8u* pSpec, Vyx8u* pSpecBuffer) {
  return init<DftType::complexSplit64>(reinterpret_cast<void**>(ppFFTSpec), order, flag,
                                       enumValue(hint), pSpec, pSpecBuffer);
}

VyxStatus vyxsFFTGetSize_R_64f(int order, int flag, VyxsAlgHint hint, int* pSpecSize,
                               int* pSpecBufferSize, int* pBufferSize) {
  // Order 5 gives 18 * 32 + 2048 = 2624 for the spec and no work memory, as work starts at order
  // 6.
  return getSize<DftType::real64>(order, flag, enumValue(hint), pSpecSize, pSpecBufferSize,
                                  pBufferSize);
}
VyxStatus vyxsFFTInit_R_64f(VyxsFFTSpec_R_64f** ppFFTSpec, int order, int flag, VyxsAlgHint hint,
                            Vyx8u* pSpec, Vyx8u* pSpecBuffer) {
  // Order 28, which the size query lets through its limit, is refused here; 27 is the highest.
  return init<DftType::real64>(reinterpret_cast<void**>(ppFFTSpec), order, flag, enumValue(hint),
                               pSpec, pSpecBuffer);
}

VyxStatus vyxsFFTFwd_CToC_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst,
                               const VyxsFFTSpec_C_32fc* pFFTSpec, Vyx8u* pBuffer) {
  // The shared code works on plain reals, so each interleaved pair is seen as two neighbouring
  // Vyx32f values. Lengths still count pairs, not reals.
  return computePair<DftType::complex32, kForward>(pFFTSpec, reinterpret_cast<const Vyx32f*>(pSrc),
                                                   reinterpret_cast<Vyx32f*>(pDst), pBuffer);
}
VyxStatus vyxsFFTFwd_CToC_32fc_I(Vyx32fc* pSrcDst, const VyxsFFTSpec_C_32fc* pFFTSpec,
                                 Vyx8u* pBuffer) {
  // Goes through the in-place helper, where a null array and a null spec give the same status.
  return computePairInPlace<DftType::complex32, kForward>(
      pFFTSpec, reinterpret_cast<Vyx32f*>(pSrcDst), pBuffer);
}

VyxStatus vyxsFFTInv_CToC_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst,
                               const VyxsFFTSpec_C_32fc* pFFTSpec, Vyx8u* pBuffer) {
  // Differs from the forward entry in the slot alone; the same spec serves both directions.
  return computePair<DftType::complex32, kInverse>(pFFTSpec, reinterpret_cast<const Vyx32f*>(pSrc),
                                                   reinterpret_cast<Vyx32f*>(pDst), pBuffer);
}
VyxStatus vyxsFFTInv_CToC_32fc_I(Vyx32fc* pSrcDst, const VyxsFFTSpec_C_32fc* pFFTSpec,
                                 Vyx8u* pBuffer) {
  return computePairInPlace<DftType::complex32, kInverse>(
      pFFTSpec, reinterpret_cast<Vyx32f*>(pSrcDst), pBuffer);
}

VyxStatus vyxsFFTFwd_CToC_32f(const Vyx32f* pSrcRe, const Vyx32f* pSrcIm, Vyx32f* pDstRe,
                              Vyx32f* pDstIm, const VyxsFFTSpec_C_32f* pFFTSpec, Vyx8u* pBuffer) {
  return computeSplit<DftType::complexSplit32, kForward>(pFFTSpec, pSrcRe, pSrcIm, pDstRe, pDstIm,
                                                         pBuffer);
}
VyxStatus vyxsFFTFwd_CToC_32f_I(Vyx32f* pSrcDstRe, Vyx32f* pSrcDstIm,
                                const VyxsFFTSpec_C_32f* pFFTSpec, Vyx8u* pBuffer) {
  // Real and imaginary arrays each appear twice, so each part is written back over its own input.
  return computeSplit<DftType::complexSplit32, kForward>(pFFTSpec, pSrcDstRe, pSrcDstIm, pSrcDstRe,
                                                         pSrcDstIm, pBuffer);
}

VyxStatus vyxsFFTInv_CToC_32f(const Vyx32f* pSrcRe, const Vyx32f* pSrcIm, Vyx32f* pDstRe,
                              Vyx32f* pDstIm, const VyxsFFTSpec_C_32f* pFFTSpec, Vyx8u* pBuffer) {
  return computeSplit<DftType::complexSplit32, kInverse>(pFFTSpec, pSrcRe, pSrcIm, pDstRe, pDstIm,
                                                         pBuffer);
}
VyxStatus vyxsFFTInv_CToC_32f_I(Vyx32f* pSrcDstRe, Vyx32f* pSrcDstIm,
                                const VyxsFFTSpec_C_32f* pFFTSpec, Vyx8u* pBuffer) {
  // The order of the repeated pointers matters: real then imaginary, for source and destination
  // alike. Swapping one pair would exchange the parts.
  return computeSplit<DftType::complexSplit32, kInverse>(pFFTSpec, pSrcDstRe, pSrcDstIm, pSrcDstRe,
                                                         pSrcDstIm, pBuffer);
}

VyxStatus vyxsFFTFwd_RToCCS_32f(const Vyx32f* pSrc, Vyx32f* pDst, const VyxsFFTSpec_R_32f* pFFTSpec,
                                Vyx8u* pBuffer) {
  // For real data the slot is the sum of a format and a direction, so the constants must be such
  // that each sum picks the intended function of the record.
  return computePair<DftType::real32, kCcs + kForward>(pFFTSpec, pSrc, pDst, pBuffer);
}
VyxStatus vyxsFFTFwd_RToCCS_32f_I(Vyx32f* pSrcDst, const VyxsFFTSpec_R_32f* pFFTSpec,
                                  Vyx8u* pBuffer) {
  return computePairInPlace<DftType::real32, kCcs + kForward>(pFFTSpec, pSrcDst, pBuffer);
}

VyxStatus vyxsFFTInv_CCSToR_32f(const Vyx32f* pSrc, Vyx32f* pDst, const VyxsFFTSpec_R_32f* pFFTSpec,
                                Vyx8u* pBuffer) {
  // The inverse must name the same format as the forward call that made the spectrum; the format
  // is not recorded in the data, and no check here compares them.
  return computePair<DftType::real32, kCcs + kInverse>(pFFTSpec, pSrc, pDst, pBuffer);
}
VyxStatus vyxsFFTInv_CCSToR_32f_I(Vyx32f* pSrcDst, const VyxsFFTSpec_R_32f* pFFTSpec,
                                  Vyx8u* pBuffer) {
  return computePairInPlace<DftType::real32, kCcs + kInverse>(pFFTSpec, pSrcDst, pBuffer);
}

VyxStatus vyxsFFTFwd_RToPack_32f(const Vyx32f* pSrc, Vyx32f* pDst,
                                 const VyxsFFTSpec_R_32f* pFFTSpec, Vyx8u* pBuffer) {
  return computePair<DftType::real32, kPack + kForward>(pFFTSpec, pSrc, pDst, pBuffer);
}
VyxStatus vyxsFFTFwd_RToPack_32f_I(Vyx32f* pSrcDst, const VyxsFFTSpec_R_32f* pFFTSpec,
                                   Vyx8u* pBuffer) {
  // One spec serves every packed format, since the format is picked by the slot and not at Init.
  return computePairInPlace<DftType::real32, kPack + kForward>(pFFTSpec, pSrcDst, pBuffer);
}

VyxStatus vyxsFFTInv_PackToR_32f(const Vyx32f* pSrc, Vyx32f* pDst,
                                 const VyxsFFTSpec_R_32f* pFFTSpec, Vyx8u* pBuffer) {
  return computePair<DftType::real32, kPack + kInverse>(pFFTSpec, pSrc, pDst, pBuffer);
}
VyxStatus vyxsFFTInv_PackToR_32f_I(Vyx32f* pSrcDst, const VyxsFFTSpec_R_32f* pFFTSpec,
                                   Vyx8u* pBuffer) {
  return computePairInPlace<DftType::real32, kPack + kInverse>(pFFTSpec, pSrcDst, pBuffer);
}

VyxStatus vyxsFFTFwd_RToPerm_32f(const Vyx32f* pSrc, Vyx32f* pDst,
                                 const VyxsFFTSpec_R_32f* pFFTSpec, Vyx8u* pBuffer) {
  return computePair<DftType::real32, kPerm + kForward>(pFFTSpec, pSrc, pDst, pBuffer);
}
VyxStatus vyxsFFTFwd_RToPerm_32f_I(Vyx32f* pSrcDst, const VyxsFFTSpec_R_32f* pFFTSpec,
                                   Vyx8u* pBuffer) {
  return computePairInPlace<DftType::real32, kPerm + kForward>(pFFTSpec, pSrcDst, pBuffer);
}

VyxStatus vyxsFFTInv_PermToR_32f(const Vyx32f* pSrc, Vyx32f* pDst,
                                 const VyxsFFTSpec_R_32f* pFFTSpec, Vyx8u* pBuffer) {
  return computePair<DftType::real32, kPerm + kInverse>(pFFTSpec, pSrc, pDst, pBuffer);
}
VyxStatus vyxsFFTInv_PermToR_32f_I(Vyx32f* pSrcDst, const VyxsFFTSpec_R_32f* pFFTSpec,
                                   Vyx8u* pBuffer) {
  return computePairInPlace<DftType::real32, kPerm + kInverse>(pFFTSpec, pSrcDst, pBuffer);
}

VyxStatus vyxsFFTFwd_CToC_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst,
                               const VyxsFFTSpec_C_64fc* pFFTSpec, Vyx8u* pBuffer) {
  // From here the 32-bit computes repeat with 64-bit data. A 32-bit spec does not fit these
  // entries; kType carries the difference into the object check.
  return computePair<DftType::complex64, kForward>(pFFTSpec, reinterpret_cast<const Vyx64f*>(pSrc),
                                                   reinterpret_cast<Vyx64f*>(pDst), pBuffer);
}
VyxStatus vyxsFFTFwd_CToC_64fc_I(Vyx64fc* pSrcDst, const VyxsFFTSpec_C_64fc* pFFTSpec,
                                 Vyx8u* pBuffer) {
  return computePairInPlace<DftType::complex64, kForward>(
      pFFTSpec, reinterpret_cast<Vyx64f*>(pSrcDst), pBuffer);
}

VyxStatus vyxsFFTInv_CToC_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst,
                               const VyxsFFTSpec_C_64fc* pFFTSpec, Vyx8u* pBuffer) {
  return computePair<DftType::complex64, kInverse>(pFFTSpec, reinterpret_cast<const Vyx64f*>(pSrc),
                                                   reinterpret_cast<Vyx64f*>(pDst), pBuffer);
}
VyxStatus vyxsFFTInv_CToC_64fc_I(Vyx64fc* pSrcDst, const VyxsFFTSpec_C_64fc* pFFTSpec,
                                 Vyx8u* pBuffer) {
  return computePairInPlace<DftType::complex64, kInverse>(
      pFFTSpec, reinterpret_cast<Vyx64f*>(pSrcDst), pBuffer);
}

VyxStatus vyxsFFTFwd_CToC_64f(const Vyx64f* pSrcRe, const Vyx64f* pSrcIm, Vyx64f* pDstRe,
                              Vyx64f* pDstIm, const VyxsFFTSpec_C_64f* pFFTSpec, Vyx8u* pBuffer) {
  return computeSplit<DftType::complexSplit64, kForward>(pFFTSpec, pSrcRe, pSrcIm, pDstRe, pDstIm,
                                                         pBuffer);
}
VyxStatus vyxsFFTFwd_CToC_64f_I(Vyx64f* pSrcDstRe, Vyx64f* pSrcDstIm,
                                const VyxsFFTSpec_C_64f* pFFTSpec, Vyx8u* pBuffer) {
  // As in the 32-bit split entry, the in-place form is the out-of-place one with each array given
  // twice.
  return computeSplit<DftType::complexSplit64, kForward>(pFFTSpec, pSrcDstRe, pSrcDstIm, pSrcDstRe,
                                                         pSrcDstIm, pBuffer);
}

VyxStatus vyxsFFTInv_CToC_64f(const Vyx64f* pSrcRe, const Vyx64f* pSrcIm, Vyx64f* pDstRe,
                              Vyx64f* pDstIm, const VyxsFFTSpec_C_64f* pFFTSpec, Vyx8u* pBuffer) {
  return computeSplit<DftType::complexSplit64, kInverse>(pFFTSpec, pSrcRe, pSrcIm, pDstRe, pDstIm,
                                                         pBuffer);
}
VyxStatus vyxsFFTInv_CToC_64f_I(Vyx64f* pSrcDstRe, Vyx64f* pSrcDstIm,
                                const VyxsFFTSpec_C_64f* pFFTSpec, Vyx8u* pBuffer) {
  return computeSplit<DftType::complexSplit64, kInverse>(pFFTSpec, pSrcDstRe, pSrcDstIm, pSrcDstRe,
                                                         pSrcDstIm, pBuffer);
}

VyxStatus vyxsFFTFwd_RToCCS_64f(const Vyx64f* pSrc, Vyx64f* pDst, const VyxsFFTSpec_R_64f* pFFTSpec,
                                Vyx8u* pBuffer) {
  return computePair<DftType::real64, kCcs + kForward>(pFFTSpec, pSrc, pDst, pBuffer);
}
VyxStatus vyxsFFTFwd_RToCCS_64f_I(Vyx64f* pSrcDst, const VyxsFFTSpec_R_64f* pFFTSpec,
                                  Vyx8u* pBuffer) {
  // The spectrum replaces the samples, so a caller that still needs the input must use the
  // out-of-place entry.
  return computePairInPlace<DftType::real64, kCcs + kForward>(pFFTSpec, pSrcDst, pBuffer);
}

VyxStatus vyxsFFTInv_CCSToR_64f(const Vyx64f* pSrc, Vyx64f* pDst, const VyxsFFTSpec_R_64f* pFFTSpec,
                                Vyx8u* pBuffer) {
  return computePair<DftType::real64, kCcs + kInverse>(pFFTSpec, pSrc, pDst, pBuffer);
}
VyxStatus vyxsFFTInv_CCSToR_64f_I(Vyx64f* pSrcDst, const VyxsFFTSpec_R_64f* pFFTSpec,
                                  Vyx8u* pBuffer) {
  return computePairInPlace<DftType::real64, kCcs + kInverse>(pFFTSpec, pSrcDst, pBuffer);
}

VyxStatus vyxsFFTFwd_RToPack_64f(const Vyx64f* pSrc, Vyx64f* pDst,
                                 const VyxsFFTSpec_R_64f* pFFTSpec, Vyx8u* pBuffer) {
  return computePair<DftType::real64, kPack + kForward>(pFFTSpec, pSrc, pDst, pBuffer);
}
VyxStatus vyxsFFTFwd_RToPack_64f_I(Vyx64f* pSrcDst, const VyxsFFTSpec_R_64f* pFFTSpec,
                                   Vyx8u* pBuffer) {
  return computePairInPlace<DftType::real64, kPack + kForward>(pFFTSpec, pSrcDst, pBuffer);
}

VyxStatus vyxsFFTInv_PackToR_64f(const Vyx64f* pSrc, Vyx64f* pDst,
                                 const VyxsFFTSpec_R_64f* pFFTSpec, Vyx8u* pBuffer) {
  return computePair<DftType::real64, kPack + kInverse>(pFFTSpec, pSrc, pDst, pBuffer);
}
VyxStatus vyxsFFTInv_PackToR_64f_I(Vyx64f* pSrcDst, const VyxsFFTSpec_R_64f* pFFTSpec,
                                   Vyx8u* pBuffer) {
  return computePairInPlace<DftType::real64, kPack + kInverse>(pFFTSpec, pSrcDst, pBuffer);
}

VyxStatus vyxsFFTFwd_RToPerm_64f(const Vyx64f* pSrc, Vyx64f* pDst,
                                 const VyxsFFTSpec_R_64f* pFFTSpec, Vyx8u* pBuffer) {
  return computePair<DftType::real64, kPerm + kForward>(pFFTSpec, pSrc, pDst, pBuffer);
}
VyxStatus vyxsFFTFwd_RToPerm_64f_I(Vyx64f* pSrcDst, const VyxsFFTSpec_R_64f* pFFTSpec,
                                   Vyx8u* pBuffer) {
  return computePairInPlace<DftType::real64, kPerm + kForward>(pFFTSpec, pSrcDst, pBuffer);
}

VyxStatus vyxsFFTInv_PermToR_64f(const Vyx64f* pSrc, Vyx64f* pDst,
                                 const VyxsFFTSpec_R_64f* pFFTSpec, Vyx8u* pBuffer) {
  return computePair<DftType::real64, kPerm + kInverse>(pFFTSpec, pSrc, pDst, pBuffer);
}
VyxStatus vyxsFFTInv_PermToR_64f_I(Vyx64f* pSrcDst, const VyxsFFTSpec_R_64f* pFFTSpec,
                                   Vyx8u* pBuffer) {
  // The last format and direction pair follows the same pattern; a new format would need its slot
  // constant, a using line and entries for both real types.
  return computePairInPlace<DftType::real64, kPerm + kInverse>(pFFTSpec, pSrcDst, pBuffer);
}
