// The half-precision FFT and DFT objects and the direct DFT, each entry a template on its road:
// kHalfArithmetic runs the half-precision kernels where a length has one, and otherwise every
// call goes through single precision. The exports ask the processor once per call; the tests
// instantiate the other road too.
#pragma once

#include <cstdint>
#include <limits>

#include "simd/features.h"
#include "simd/fp_environment.h"
#include "simd/half.h"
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

}  // namespace vyx::transform::half
