// The public DFT objects: transforms of any length N from 1 up, in the shell of the FFT objects
// (object_shell.h). A power of two gets the power-of-two plan, any other length the any-length
// plan. Init hands no object back: every call rounds the caller's spec memory up to 64 itself.
#include <bit>
#include <cstdint>

#include "frame/checks.h"
#include "transform/descriptor/object_shell.h"
#include "transform/dft/dft_plan.h"
#include "vyxs/transform.h"

namespace vyx::transform {
namespace {

// The identifier of a public DFT object of the type (radix/transform_type.h).
constexpr std::uint32_t dftObjectKind(DftType type) { return radix::recordKinds(type).dftObject; }

// A length below 1, or above the type's longest length without being a power of two.
template <DftType kType>
bool badLength(int length) {
  using T = typename DftTypeTraits<kType>::T;
  // The test for a value below 1 comes first, so the cast to unsigned only sees positive lengths.
  // A power of two passes here whatever its size: 1 << 30 is let through even where it exceeds
  // kLongestLength, and it is then up to dftGetSize's status to accept or refuse it. A length of 1
  // counts as a power of two.
  return length < 1 ||
         (!std::has_single_bit(static_cast<unsigned>(length)) && length > dft::kLongestLength<T>);
}

// Finds the object inside the caller's spec memory by rounding the pointer up to a multiple of 64:
// a block that starts 16 bytes past such a multiple has its object 48 bytes in, an aligned block
// at its very start. The offset depends on the block's address, so a spec copied byte for byte to
// memory with another remainder modulo 64 is looked for in the wrong place.
const void* objectAt(const void* spec) {
  // Null stays null instead of going through the cursor, so the shared compute calls receive it as
  // null.
  if (spec == nullptr) return nullptr;
  // The cursor works on mutable bytes; the const is dropped only for the address arithmetic and
  // comes back with the return type.
  auto* p = static_cast<std::uint8_t*>(const_cast<void*>(spec));
  return MemoryCursor{p}.take<TransformObject>(1, 64);
}

// Checks the arguments, then asks the planner for the three sizes as 64-bit counts and leaves it
// to reportSizes to turn them and the status into the caller's ints. The early returns write none
// of the outputs. The hint is passed on unchecked.
template <DftType kType>
VyxStatus getSize(int length, int flag, std::uint32_t hint, int* specSize, int* initSize,
                  int* workSize) {
  if (specSize == nullptr || initSize == nullptr || workSize == nullptr) return vyxStsNullPointer;
  // The order of the checks decides which error is reported: with both a bad length and a bad flag
  // the caller gets vyxStsBadSize.
  if (badLength<kType>(length)) return vyxStsBadSize;
  // Must precede the marker calls below, which translate the flag and so only see valid ones.
  if (!validFlag(flag)) return vyxStsBadTransformFlag;
  // The widening keeps the value because badLength has refused everything below 1; a length of -1
  // would otherwise become 2^64 - 1.
  const auto n = static_cast<std::uint64_t>(length);
  std::uint64_t spec = 0, init = 0, work = 0;
  // The planner takes a list of lengths; a one-dimensional transform is a list of one, hence the
  // count 1 and the address of n.
  const DftStatus status = dftGetSize(kType, 1, &n, hint, forwardMarker(flag), backwardMarker(flag),
                                      &spec, &init, &work);
  return reportSizes(status, spec, init, work, 0, specSize, initSize, workSize);
}

// Lays the object into the caller's memory. The pointer is handed on unrounded, and the compute
// calls must later be given the same block so that objectAt arrives at the same place. Only memory
// is tested for null here; initMemory goes to initObject as it is.
template <DftType kType>
VyxStatus init(int length, int flag, std::uint32_t hint, std::uint8_t* memory,
               std::uint8_t* initMemory) {
  if (memory == nullptr) return vyxStsNullPointer;
  if (badLength<kType>(length)) return vyxStsBadSize;
  // A length that the size query refuses is refused by the same rule, before anything is laid.
  int sizes[3];
  // Only the status matters here, the three sizes are discarded. A bad flag is swapped for
  // vyxScaleNone so that the query speaks for the length and hint alone; the caller's own flag
  // still goes to initObject below, which is where it has to be judged.
  const VyxStatus sized = getSize<kType>(length, validFlag(flag) ? flag : vyxScaleNone, hint,
                                         &sizes[0], &sizes[1], &sizes[2]);
  return initObject<kType>(memory, dftObjectKind(kType), static_cast<std::uint64_t>(length), flag,
                           hint, initMemory, sized)
      .status;
}

// Runs one transform on data held in a single source and a single destination array. kSlot selects
// the transform at compile time, and the object kind comes from the same kType that init used, so
// a wrapper must name the same DftType as the Init function of its spec. The data and work
// pointers are passed on untested.
template <DftType kType, int kSlot, class T>
VyxStatus computePair(const void* spec, const T* src, T* dst, std::uint8_t* work) {
  return computeObjectPair<kType, kSlot>(objectAt(spec), dftObjectKind(kType), src, dst, work);
}
// The counterpart of computePair for real and imaginary parts in separate arrays. All four
// pointers share one T, so mixed precisions do not compile.
template <DftType kType, int kSlot, class T>
VyxStatus computeSplit(const void* spec, const T* srcRe, const T* srcIm, T* dstRe, T* dstIm,
                       std::uint8_t* work) {
  return computeObjectSplit<kType, kSlot>(objectAt(spec), dftObjectKind(kType), srcRe, srcIm, dstRe,
                                          dstIm, work);
}

}  // namespace
}  // namespace vyx::transform

using vyx::enumValue;
using vyx::transform::computePair;
using vyx::transform::computeSplit;
using vyx::transform::DftType;
using vyx::transform::getSize;
using vyx::transform::init;
using vyx::transform::kCcs;
using vyx::transform::kForward;
using vyx::transform::kInverse;
using vyx::transform::kPack;
using vyx::transform::kPerm;

// clang-format off
VyxStatus vyxsDFTGetSize_C_32fc(int length, int flag, VyxsAlgHint hint, int* pSpecSize, int* pSpecBufferSize, int* pBufferSize) { return getSize<DftType::complex32>(length, flag, enumValue(hint), pSpecSize, pSpecBufferSize, pBufferSize); }
// C_32f is the split complex type, with separate real and imaginary arrays, while C_32fc holds
// interleaved pairs. They are different DftTypes, so sizes queried for one should not be used to
// allocate for the other.
VyxStatus vyxsDFTGetSize_C_32f(int length, int flag, VyxsAlgHint hint, int* pSpecSize, int* pSpecBufferSize, int* pBufferSize) { return getSize<DftType::complexSplit32>(length, flag, enumValue(hint), pSpecSize, pSpecBufferSize, pBufferSize); }
VyxStatus vyxsDFTGetSize_R_32f(int length, int flag, VyxsAlgHint hint, int* pSpecSize, int* pSpecBufferSize, int* pBufferSize) { return getSize<DftType::real32>(length, flag, enumValue(hint), pSpecSize, pSpecBufferSize, pBufferSize); }
VyxStatus vyxsDFTGetSize_C_64fc(int length, int flag, VyxsAlgHint hint, int* pSpecSize, int* pSpecBufferSize, int* pBufferSize) { return getSize<DftType::complex64>(length, flag, enumValue(hint), pSpecSize, pSpecBufferSize, pBufferSize); }
VyxStatus vyxsDFTGetSize_C_64f(int length, int flag, VyxsAlgHint hint, int* pSpecSize, int* pSpecBufferSize, int* pBufferSize) { return getSize<DftType::complexSplit64>(length, flag, enumValue(hint), pSpecSize, pSpecBufferSize, pBufferSize); }
VyxStatus vyxsDFTGetSize_R_64f(int length, int flag, VyxsAlgHint hint, int* pSpecSize, int* pSpecBufferSize, int* pBufferSize) { return getSize<DftType::real64>(length, flag, enumValue(hint), pSpecSize, pSpecBufferSize, pBufferSize); }

// Init takes no direction: one initialised spec serves both the forward and the inverse calls.
// pSpecBuffer is an argument of Init alone; the compute functions take pSpec and the separate
// pBuffer.
VyxStatus vyxsDFTInit_C_32fc(int length, int flag, VyxsAlgHint hint, Vyx8u* pSpec, Vyx8u* pSpecBuffer) { return init<DftType::complex32>(length, flag, enumValue(hint), pSpec, pSpecBuffer); }
VyxStatus vyxsDFTInit_C_32f(int length, int flag, VyxsAlgHint hint, Vyx8u* pSpec, Vyx8u* pSpecBuffer) { return init<DftType::complexSplit32>(length, flag, enumValue(hint), pSpec, pSpecBuffer); }
VyxStatus vyxsDFTInit_R_32f(int length, int flag, VyxsAlgHint hint, Vyx8u* pSpec, Vyx8u* pSpecBuffer) { return init<DftType::real32>(length, flag, enumValue(hint), pSpec, pSpecBuffer); }
VyxStatus vyxsDFTInit_C_64fc(int length, int flag, VyxsAlgHint hint, Vyx8u* pSpec, Vyx8u* pSpecBuffer) { return init<DftType::complex64>(length, flag, enumValue(hint), pSpec, pSpecBuffer); }
VyxStatus vyxsDFTInit_C_64f(int length, int flag, VyxsAlgHint hint, Vyx8u* pSpec, Vyx8u* pSpecBuffer) { return init<DftType::complexSplit64>(length, flag, enumValue(hint), pSpec, pSpecBuffer); }
VyxStatus vyxsDFTInit_R_64f(int length, int flag, VyxsAlgHint hint, Vyx8u* pSpec, Vyx8u* pSpecBuffer) { return init<DftType::real64>(length, flag, enumValue(hint), pSpec, pSpecBuffer); }

// The casts view each complex value as two consecutive reals, so point k is read and written at
// indices 2 k and 2 k + 1. This relies on Vyx32fc being exactly a real part followed by an
// imaginary part.
VyxStatus vyxsDFTFwd_CToC_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, const VyxsDFTSpec_C_32fc* pDFTSpec, Vyx8u* pBuffer) { return computePair<DftType::complex32, kForward>(pDFTSpec, reinterpret_cast<const Vyx32f*>(pSrc), reinterpret_cast<Vyx32f*>(pDst), pBuffer); }
VyxStatus vyxsDFTInv_CToC_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, const VyxsDFTSpec_C_32fc* pDFTSpec, Vyx8u* pBuffer) { return computePair<DftType::complex32, kInverse>(pDFTSpec, reinterpret_cast<const Vyx32f*>(pSrc), reinterpret_cast<Vyx32f*>(pDst), pBuffer); }
// Split data needs no casts: the parts already arrive as plain arrays of reals, and the precision
// is deduced from them.
VyxStatus vyxsDFTFwd_CToC_32f(const Vyx32f* pSrcRe, const Vyx32f* pSrcIm, Vyx32f* pDstRe, Vyx32f* pDstIm, const VyxsDFTSpec_C_32f* pDFTSpec, Vyx8u* pBuffer) { return computeSplit<DftType::complexSplit32, kForward>(pDFTSpec, pSrcRe, pSrcIm, pDstRe, pDstIm, pBuffer); }
VyxStatus vyxsDFTInv_CToC_32f(const Vyx32f* pSrcRe, const Vyx32f* pSrcIm, Vyx32f* pDstRe, Vyx32f* pDstIm, const VyxsDFTSpec_C_32f* pDFTSpec, Vyx8u* pBuffer) { return computeSplit<DftType::complexSplit32, kInverse>(pDFTSpec, pSrcRe, pSrcIm, pDstRe, pDstIm, pBuffer); }
// The double entries differ from the single ones in the DftType and the element type; both must
// change together, since the type argument picks the object kind and the pointers pick T.
VyxStatus vyxsDFTFwd_CToC_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, const VyxsDFTSpec_C_64fc* pDFTSpec, Vyx8u* pBuffer) { return computePair<DftType::complex64, kForward>(pDFTSpec, reinterpret_cast<const Vyx64f*>(pSrc), reinterpret_cast<Vyx64f*>(pDst), pBuffer); }
VyxStatus vyxsDFTInv_CToC_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, const VyxsDFTSpec_C_64fc* pDFTSpec, Vyx8u* pBuffer) { return computePair<DftType::complex64, kInverse>(pDFTSpec, reinterpret_cast<const Vyx64f*>(pSrc), reinterpret_cast<Vyx64f*>(pDst), pBuffer); }
VyxStatus vyxsDFTFwd_CToC_64f(const Vyx64f* pSrcRe, const Vyx64f* pSrcIm, Vyx64f* pDstRe, Vyx64f* pDstIm, const VyxsDFTSpec_C_64f* pDFTSpec, Vyx8u* pBuffer) { return computeSplit<DftType::complexSplit64, kForward>(pDFTSpec, pSrcRe, pSrcIm, pDstRe, pDstIm, pBuffer); }
VyxStatus vyxsDFTInv_CToC_64f(const Vyx64f* pSrcRe, const Vyx64f* pSrcIm, Vyx64f* pDstRe, Vyx64f* pDstIm, const VyxsDFTSpec_C_64f* pDFTSpec, Vyx8u* pBuffer) { return computeSplit<DftType::complexSplit64, kInverse>(pDFTSpec, pSrcRe, pSrcIm, pDstRe, pDstIm, pBuffer); }

// The real transforms add a format base to the direction to get the slot: kCcs, kPack or kPerm
// plus kForward or kInverse. The format is not an argument of Init, so the same R_32f spec serves
// all six functions of this precision.
VyxStatus vyxsDFTFwd_RToCCS_32f(const Vyx32f* pSrc, Vyx32f* pDst, const VyxsDFTSpec_R_32f* pDFTSpec, Vyx8u* pBuffer) { return computePair<DftType::real32, kCcs + kForward>(pDFTSpec, pSrc, pDst, pBuffer); }
VyxStatus vyxsDFTFwd_RToPack_32f(const Vyx32f* pSrc, Vyx32f* pDst, const VyxsDFTSpec_R_32f* pDFTSpec, Vyx8u* pBuffer) { return computePair<DftType::real32, kPack + kForward>(pDFTSpec, pSrc, pDst, pBuffer); }
VyxStatus vyxsDFTFwd_RToPerm_32f(const Vyx32f* pSrc, Vyx32f* pDst, const VyxsDFTSpec_R_32f* pDFTSpec, Vyx8u* pBuffer) { return computePair<DftType::real32, kPerm + kForward>(pDFTSpec, pSrc, pDst, pBuffer); }
// For the inverse the format describes the source, and the destination receives real samples. It
// should be the format the spectrum was written in, as nothing in these arguments records it.
VyxStatus vyxsDFTInv_CCSToR_32f(const Vyx32f* pSrc, Vyx32f* pDst, const VyxsDFTSpec_R_32f* pDFTSpec, Vyx8u* pBuffer) { return computePair<DftType::real32, kCcs + kInverse>(pDFTSpec, pSrc, pDst, pBuffer); }
VyxStatus vyxsDFTInv_PackToR_32f(const Vyx32f* pSrc, Vyx32f* pDst, const VyxsDFTSpec_R_32f* pDFTSpec, Vyx8u* pBuffer) { return computePair<DftType::real32, kPack + kInverse>(pDFTSpec, pSrc, pDst, pBuffer); }
VyxStatus vyxsDFTInv_PermToR_32f(const Vyx32f* pSrc, Vyx32f* pDst, const VyxsDFTSpec_R_32f* pDFTSpec, Vyx8u* pBuffer) { return computePair<DftType::real32, kPerm + kInverse>(pDFTSpec, pSrc, pDst, pBuffer); }
// The same six slots for double precision, on a spec from vyxsDFTInit_R_64f.
VyxStatus vyxsDFTFwd_RToCCS_64f(const Vyx64f* pSrc, Vyx64f* pDst, const VyxsDFTSpec_R_64f* pDFTSpec, Vyx8u* pBuffer) { return computePair<DftType::real64, kCcs + kForward>(pDFTSpec, pSrc, pDst, pBuffer); }
VyxStatus vyxsDFTFwd_RToPack_64f(const Vyx64f* pSrc, Vyx64f* pDst, const VyxsDFTSpec_R_64f* pDFTSpec, Vyx8u* pBuffer) { return computePair<DftType::real64, kPack + kForward>(pDFTSpec, pSrc, pDst, pBuffer); }
VyxStatus vyxsDFTFwd_RToPerm_64f(const Vyx64f* pSrc, Vyx64f* pDst, const VyxsDFTSpec_R_64f* pDFTSpec, Vyx8u* pBuffer) { return computePair<DftType::real64, kPerm + kForward>(pDFTSpec, pSrc, pDst, pBuffer); }
VyxStatus vyxsDFTInv_CCSToR_64f(const Vyx64f* pSrc, Vyx64f* pDst, const VyxsDFTSpec_R_64f* pDFTSpec, Vyx8u* pBuffer) { return computePair<DftType::real64, kCcs + kInverse>(pDFTSpec, pSrc, pDst, pBuffer); }
VyxStatus vyxsDFTInv_PackToR_64f(const Vyx64f* pSrc, Vyx64f* pDst, const VyxsDFTSpec_R_64f* pDFTSpec, Vyx8u* pBuffer) { return computePair<DftType::real64, kPack + kInverse>(pDFTSpec, pSrc, pDst, pBuffer); }
VyxStatus vyxsDFTInv_PermToR_64f(const Vyx64f* pSrc, Vyx64f* pDst, const VyxsDFTSpec_R_64f* pDFTSpec, Vyx8u* pBuffer) { return computePair<DftType::real64, kPerm + kInverse>(pDFTSpec, pSrc, pDst, pBuffer); }
// clang-format on
