// The half-precision FFT and DFT objects and the direct DFT, each entry a template on its road:
// kHalfArithmetic runs the half-precision kernels where a length has one, and otherwise every
// call goes through single precision. The exports ask the processor once per call; the tests
// instantiate the other road too.
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>

#include "frame/checks.h"
#include "simd/features.h"
#include "simd/fp_environment.h"
#include "simd/half.h"
#include "vyxs/convert.h"
#include "vyxs/transform.h"

namespace vyx::transform::half {

// The road of an export's call, asked once per call.
inline bool halfArithmetic() { return simd::hasFeature(simd::Feature::halfArithmetic); }

template <bool kHalfArithmetic>
VyxStatus fftGetSize(int order, int flag, VyxsAlgHint hint, int* specSize, int* initSize,
                     int* workSize);
template <bool kHalfArithmetic>
VyxStatus fftInit(VyxsFFTSpec_C_16fc** result, int order, int flag, VyxsAlgHint hint,
                  std::uint8_t* memory, std::uint8_t* initMemory);
template <bool kHalfArithmetic, bool kInverse>
VyxStatus fftCompute(const Vyx16fc* src, Vyx16fc* dst, const VyxsFFTSpec_C_16fc* spec,
                     std::uint8_t* work);

template <bool kHalfArithmetic>
VyxStatus dftGetSize(int length, int flag, VyxsAlgHint hint, int* specSize, int* initSize,
                     int* workSize);
template <bool kHalfArithmetic>
VyxStatus dftInit(int length, int flag, VyxsAlgHint hint, std::uint8_t* memory,
                  std::uint8_t* initMemory);
template <bool kHalfArithmetic, bool kInverse>
VyxStatus dftCompute(const Vyx16fc* src, Vyx16fc* dst, const VyxsDFTSpec_C_16fc* spec,
                     std::uint8_t* work);
template <bool kHalfArithmetic, bool kInverse>
VyxStatus dftDirect(const Vyx16fc* src, Vyx16fc* dst, int length);

// The sizes of a query that went through single precision, with the extra bytes added in 64
// bits: counts that would reach 2^31 (or came back negative, having wrapped) are refused with
// vyxStsBadSize and nothing is written.
inline VyxStatus addToSizes(const int (&single)[3], std::int64_t extraSpec, std::int64_t extraWork,
                            int* specSize, int* initSize, int* workSize) {
  constexpr std::int64_t kLimit = std::numeric_limits<int>::max();
  if (single[0] < 0 || single[1] < 0 || single[2] < 0) return vyxStsBadSize;
  const std::int64_t spec = single[0] + extraSpec, work = single[2] + extraWork;
  if (spec > kLimit || work > kLimit) return vyxStsBadSize;
  *specSize = static_cast<int>(spec);
  *initSize = single[1];
  *workSize = static_cast<int>(work);
  return vyxStsOk;
}

// x rounded to half precision in the thread's current rounding mode.
inline std::uint16_t halfInCurrentRounding(float x) {
  using simd::Rounding;
  const auto v = simd::broadcast(x);
  switch (readMxcsr() & kMxcsrRoundingField) {
    case kMxcsrRoundDown:
      return simd::extract(simd::floatsToHalves<Rounding::down>(v, v), 0);
    case kMxcsrRoundUp:
      return simd::extract(simd::floatsToHalves<Rounding::up>(v, v), 0);
    case kMxcsrRoundTowardZero:
      return simd::extract(simd::floatsToHalves<Rounding::towardZero>(v, v), 0);
    default:
      return simd::extract(simd::floatsToHalves<Rounding::nearest>(v, v), 0);
  }
}

// ---- What the FFT and DFT objects share ----

// The fields at the start of every layout: the kind, the size (the FFT's order, the DFT's
// length), and the mark of a finished build, one for each road, so that a compute takes the
// road its object was built for and refuses memory whose Init failed.
struct CommonFields {
  std::uint32_t kind;
  std::uint32_t size;
  std::uint32_t built;
};
inline constexpr std::uint32_t kNativeBuilt = 0x3631484E;  // "NH16"
inline constexpr std::uint32_t kSingleBuilt = 0x3233484E;  // "NH32"

// The native layout: which directions scale, and the half that both multiply by.
struct NativeRecord {
  CommonFields common;
  std::uint32_t forwardScaled, inverseScaled;
  std::uint16_t scale;
  std::uint16_t zero;
};

// The native record of a flag, with scale the single-precision value of 1/N or 1/sqrt(N) that
// the flag asks for; 1 for vyxScaleNone.
inline NativeRecord nativeRecord(std::uint32_t kind, std::uint32_t size, int flag, float scale) {
  return {{kind, size, kNativeBuilt},
          flag == vyxScaleFwdByN || flag == vyxScaleBySqrtN,
          flag == vyxScaleInvByN || flag == vyxScaleBySqrtN,
          halfInCurrentRounding(flag == vyxScaleNone ? 1.0f : scale),
          0};
}

// Objects lie at any alignment, so they are read and written whole.
template <class Record>
Record readRecord(const void* memory) {
  Record record;
  std::memcpy(&record, memory, sizeof record);
  return record;
}

// The checks of every compute, in order: the object null, not a built object of the kind, the
// data null. The object's common fields on success.
template <class Spec>
VyxStatus checkCompute(const Spec* spec, std::uint32_t kind, const Vyx16fc* src, const Vyx16fc* dst,
                       CommonFields& common) {
  if (spec == nullptr) return vyxStsNullPointer;
  common = readRecord<CommonFields>(spec);
  if (common.kind != kind || (common.built != kNativeBuilt && common.built != kSingleBuilt))
    return vyxStsWrongObject;
  if (src == nullptr || dst == nullptr) return vyxStsNullPointer;
  return vyxStsOk;
}

// The single-precision road of a compute: count halves of src widened into input, transform()
// from input into output (which may be input), and output rounded back into dst to nearest.
// The transform's status, also when it failed.
template <class Transform>
VyxStatus throughSingle(const Vyx16fc* src, Vyx16fc* dst, std::int64_t points, Vyx32fc* input,
                        const Vyx32fc* output, Transform transform) {
  const int count = static_cast<int>(2 * points);
  vyxsConvert_16f32f(&src->re, &input->re, count);
  const VyxStatus status = transform();
  vyxsConvert_32f16f(&output->re, &dst->re, count, vyxRoundNearest);
  return status;
}

}  // namespace vyx::transform::half
