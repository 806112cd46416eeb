// The half-precision DFT objects and the direct DFT. A native object is a record of its length
// and scaling for the half-precision kernel of that length; any other object is a head before
// an embedded single-precision DFT object, whose computes run on single-precision copies of the
// data in the work buffer.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

#include "elem/dispatch.h"
#include "frame/checks.h"
#include "simd/float_ops.h"
#include "simd/fp_environment.h"
#include "transform/descriptor/object_shell.h"
#include "transform/fp16/half_objects.h"
#include "transform/fp16/kernels.h"
#include "transform/radix/transpose.h"
#include "vyxs/convert.h"

namespace vyx::transform::half {
namespace {

constexpr std::uint32_t kDftKind = radix::kHalfDftObjectKind;

// Both layouts lie at the caller's memory itself. The native one is the record alone.
constexpr int kNativeSpecBytes = 48;
static_assert(sizeof(NativeRecord) <= kNativeSpecBytes);

// The single-precision object follows at the first byte after the 32 of the head, rounded up
// by its own Init. The work buffer holds its work area, the input copy, the output copy.
struct SingleHead {
  CommonFields common;
  std::uint32_t workBytes;  // the embedded object's work size
  VyxsDFTSpec_C_32fc* embedded;
};
constexpr std::int64_t kSingleHeadBytes = 32;
// What the head adds to the single-precision object's size, which has its own alignment slack.
constexpr std::int64_t kSingleExtraSpecBytes = 48;
static_assert(sizeof(SingleHead) <= kSingleHeadBytes);

template <bool kHalfArithmetic>
bool nativeLength(int length) {
  return kHalfArithmetic && fp16::dftKernel(length, false) != nullptr;
}

// The 53 kernel lengths and the powers of two 4 to 4096.
bool directLength(int length) {
  if (std::has_single_bit(static_cast<unsigned>(length))) return length >= 4 && length <= 4096;
  return std::ranges::binary_search(fp16::kDftLengths, length);
}

// The direct DFT in single precision: output k sums x[n] exp(-+2 pi i k n / N) over n in
// ascending order, each term by two fused steps per part, and is rounded to half once. The
// phase 2 pi k n / N is formed in double, as (2 pi k n) / N below 65 points and as
// ((2 pi k) / N) n from 65, and rounded to single; its sine and cosine come from the fast
// single-precision sine-cosine. Sixteen outputs share one pass over the input, one in each
// lane, and the phases of 32 inputs go to the sine-cosine at once: no element depends on its
// neighbours, so the bits are those of one call per term (the phases too, formed in two double
// vectors a term). The input is copied first (16 KB at most), so that src may be dst.
template <bool kInverse>
void directSingle(const std::uint16_t* src, std::uint16_t* dst, int length) {
  constexpr int kOutputs = 16, kInputs = 32;
  constexpr double kTwoPi = 2 * std::numbers::pi;
  using V = simd::Vec<float>;
  using D = simd::Vec<double>;
  std::uint16_t input[2 * 4096];
  std::memcpy(input, src, static_cast<std::size_t>(length) * 4);
  alignas(64) float phases[kOutputs * kInputs], sines[kOutputs * kInputs],
      cosines[kOutputs * kInputs];
  float x[2 * kInputs], sums[2 * kOutputs];
  const D points = simd::broadcast(static_cast<double>(length));
  for (int first = 0; first < length; first += kOutputs) {
    // 2 pi k of the outputs first .. first + 7 and first + 8 .. first + 15, and 2 pi k / N.
    const D turnLow = simd::broadcast(kTwoPi) *
                      simd::convertTo<double>(simd::laneIndices<std::int64_t>(first)),
            turnHigh = simd::broadcast(kTwoPi) *
                       simd::convertTo<double>(simd::laneIndices<std::int64_t>(first + 8));
    const D stepLow = turnLow / points, stepHigh = turnHigh / points;
    V re = simd::zero<float>(), im = simd::zero<float>();
    for (int start = 0; start < length; start += kInputs) {
      const int inputs = std::min(kInputs, length - start);
      for (int j = 0; j < inputs; ++j) {
        const D n = simd::broadcast(static_cast<double>(start + j));
        const D low = length < 65 ? (turnLow * n) / points : stepLow * n;
        const D high = length < 65 ? (turnHigh * n) / points : stepHigh * n;
        simd::store(phases + j * kOutputs, simd::narrowToFloat(low, high));
      }
      withCallerFlagsKept(
          [&] { ownsElemSinCos_32f_Fast(phases, sines, cosines, inputs * kOutputs); });
      vyxsConvert_16f32f(input + 2 * start, x, 2 * inputs);
      for (int j = 0; j < inputs; ++j) {
        const V c = simd::load(cosines + j * kOutputs), s = simd::load(sines + j * kOutputs);
        const V xr = simd::broadcast(x[2 * j]), xi = simd::broadcast(x[2 * j + 1]);
        if constexpr (kInverse) {
          re = simd::negMulAdd(xi, s, simd::mulAdd(xr, c, re));
          im = simd::mulAdd(xr, s, simd::mulAdd(xi, c, im));
        } else {
          re = simd::mulAdd(xi, s, simd::mulAdd(xr, c, re));
          im = simd::negMulAdd(xr, s, simd::mulAdd(xi, c, im));
        }
      }
    }
    const int outputs = std::min(kOutputs, length - first);
    simd::store(sums, radix::interleave<0>(re, im));
    simd::store(sums + kOutputs, radix::interleave<1>(re, im));
    vyxsConvert_32f16f(sums, dst + 2 * first, 2 * outputs, vyxRoundNearest);
  }
}

// The sizes of an object of a length from 1 up, and on the single-precision road the embedded
// object's own in `single`, which Init keeps rather than ask again.
template <bool kHalfArithmetic>
VyxStatus objectSizes(int length, int flag, VyxsAlgHint hint, int (&sizes)[3], int (&single)[3]) {
  if (nativeLength<kHalfArithmetic>(length)) {
    sizes[0] = kNativeSpecBytes;
    sizes[1] = sizes[2] = 0;
    return vyxStsOk;
  }
  if (const VyxStatus s =
          vyxsDFTGetSize_C_32fc(length, flag, hint, &single[0], &single[1], &single[2]);
      s != vyxStsOk)
    return s;
  return addToSizes(single, kSingleExtraSpecBytes, std::int64_t{16} * length, &sizes[0], &sizes[1],
                    &sizes[2]);
}

}  // namespace

template <bool kHalfArithmetic>
VyxStatus dftGetSize(int length, int flag, VyxsAlgHint hint, int* specSize, int* initSize,
                     int* workSize) {
  if (anyNull(specSize, initSize, workSize)) return vyxStsNullPointer;
  if (length < 1) return vyxStsBadSize;
  int sizes[3], single[3] = {};
  const VyxStatus s = objectSizes<kHalfArithmetic>(length, flag, hint, sizes, single);
  if (s == vyxStsOk) {
    *specSize = sizes[0];
    *initSize = sizes[1];
    *workSize = sizes[2];
  }
  return s;
}

template <bool kHalfArithmetic>
VyxStatus dftInit(int length, int flag, VyxsAlgHint hint, std::uint8_t* memory,
                  std::uint8_t* initMemory) {
  if (memory == nullptr) return vyxStsNullPointer;
  if (length < 1) return vyxStsBadSize;
  if (!validFlag(flag)) return vyxStsBadTransformFlag;
  // A length that the size query refuses leaves pSpec untouched.
  int sizes[3], single[3] = {};
  if (const VyxStatus s = objectSizes<kHalfArithmetic>(length, flag, hint, sizes, single);
      s != vyxStsOk)
    return s;
  const auto n = static_cast<std::uint32_t>(length);
  if (nativeLength<kHalfArithmetic>(length)) {
    const float scale = flag == vyxScaleBySqrtN ? 1.0f / std::sqrt(static_cast<float>(length))
                                                : 1.0f / static_cast<float>(length);
    const NativeRecord record = nativeRecord(kDftKind, n, flag, scale);
    std::memcpy(memory, &record, sizeof record);
    return vyxStsOk;
  }
  // The head goes first, unfinished: an object whose build fails is refused by the computes.
  SingleHead head{
      {kDftKind, n, 0}, 0, reinterpret_cast<VyxsDFTSpec_C_32fc*>(memory + kSingleHeadBytes)};
  std::memcpy(memory, &head, sizeof head);
  // The embedded object as its own Init builds it once its size query has passed: the query
  // above asked it with the same length, flag and hint.
  if (const VyxStatus s =
          initObject<DftType::complex32>(
              memory + kSingleHeadBytes, radix::recordKinds(DftType::complex32).dftObject,
              static_cast<std::uint64_t>(length), flag, hint, initMemory, vyxStsOk)
              .status;
      s != vyxStsOk)
    return s;
  head.workBytes = static_cast<std::uint32_t>(single[2]);
  head.common.built = kSingleBuilt;
  std::memcpy(memory, &head, sizeof head);
  return vyxStsOk;
}

template <bool kHalfArithmetic, bool kInverse>
VyxStatus dftCompute(const Vyx16fc* src, Vyx16fc* dst, const VyxsDFTSpec_C_16fc* spec,
                     std::uint8_t* work) {
  CommonFields common{};
  if (const VyxStatus s = checkCompute(spec, kDftKind, src, dst, common); s != vyxStsOk) return s;
  const auto* in = reinterpret_cast<const std::uint16_t*>(src);
  auto* out = reinterpret_cast<std::uint16_t*>(dst);
  const std::int64_t n = common.size;
  if (common.built == kNativeBuilt) {
    // An object built where the processor had half-precision arithmetic.
    if (!kHalfArithmetic) return vyxStsWrongObject;
    const auto record = readRecord<NativeRecord>(spec);
    fp16::dftKernel(n, kInverse)(in, out);
    if (kInverse ? record.inverseScaled : record.forwardScaled)
      fp16::scaleHalves(out, 2 * n, record.scale);
    return vyxStsOk;
  }
  if (work == nullptr) return vyxStsNullPointer;
  const auto head = readRecord<SingleHead>(spec);
  auto* input = reinterpret_cast<Vyx32fc*>(work + head.workBytes);
  auto* output = input + n;
  return throughSingle(src, dst, n, input, output, [&] {
    return kInverse ? vyxsDFTInv_CToC_32fc(input, output, head.embedded, work)
                    : vyxsDFTFwd_CToC_32fc(input, output, head.embedded, work);
  });
}

template <bool kHalfArithmetic, bool kInverse>
VyxStatus dftDirect(const Vyx16fc* src, Vyx16fc* dst, int length) {
  if (anyNull(src, dst)) return vyxStsNullPointer;
  if (!directLength(length)) return vyxStsBadSize;
  const auto* in = reinterpret_cast<const std::uint16_t*>(src);
  auto* out = reinterpret_cast<std::uint16_t*>(dst);
  if constexpr (kHalfArithmetic) {
    const fp16::Kernel kernel = std::has_single_bit(static_cast<unsigned>(length))
                                    ? fp16::fftKernel(std::countr_zero(unsigned(length)), kInverse)
                                    : fp16::dftKernel(length, kInverse);
    if (kernel != nullptr) {
      kernel(in, out);
      return vyxStsOk;
    }
  }
  directSingle<kInverse>(in, out, length);
  return vyxStsOk;
}

template VyxStatus dftGetSize<false>(int, int, VyxsAlgHint, int*, int*, int*);
template VyxStatus dftGetSize<true>(int, int, VyxsAlgHint, int*, int*, int*);
template VyxStatus dftInit<false>(int, int, VyxsAlgHint, std::uint8_t*, std::uint8_t*);
template VyxStatus dftInit<true>(int, int, VyxsAlgHint, std::uint8_t*, std::uint8_t*);
template VyxStatus dftCompute<false, false>(const Vyx16fc*, Vyx16fc*, const VyxsDFTSpec_C_16fc*,
                                            std::uint8_t*);
template VyxStatus dftCompute<false, true>(const Vyx16fc*, Vyx16fc*, const VyxsDFTSpec_C_16fc*,
                                           std::uint8_t*);
template VyxStatus dftCompute<true, false>(const Vyx16fc*, Vyx16fc*, const VyxsDFTSpec_C_16fc*,
                                           std::uint8_t*);
template VyxStatus dftCompute<true, true>(const Vyx16fc*, Vyx16fc*, const VyxsDFTSpec_C_16fc*,
                                          std::uint8_t*);
template VyxStatus dftDirect<false, false>(const Vyx16fc*, Vyx16fc*, int);
template VyxStatus dftDirect<false, true>(const Vyx16fc*, Vyx16fc*, int);
template VyxStatus dftDirect<true, false>(const Vyx16fc*, Vyx16fc*, int);
template VyxStatus dftDirect<true, true>(const Vyx16fc*, Vyx16fc*, int);

}  // namespace vyx::transform::half

using vyx::passedHint;
using vyx::transform::half::dftCompute;
using vyx::transform::half::dftDirect;
using vyx::transform::half::dftGetSize;
using vyx::transform::half::dftInit;
using vyx::transform::half::halfArithmetic;

VyxStatus vyxsDFTGetSize_C_16fc(int length, int flag, VyxsAlgHint hint, int* pSpecSize,
                                int* pSpecBufferSize, int* pBufferSize) {
  return halfArithmetic() ? dftGetSize<true>(length, flag, passedHint(hint), pSpecSize,
                                             pSpecBufferSize, pBufferSize)
                          : dftGetSize<false>(length, flag, passedHint(hint), pSpecSize,
                                              pSpecBufferSize, pBufferSize);
}
VyxStatus vyxsDFTInit_C_16fc(int length, int flag, VyxsAlgHint hint, Vyx8u* pSpec,
                             Vyx8u* pMemInit) {
  return halfArithmetic() ? dftInit<true>(length, flag, passedHint(hint), pSpec, pMemInit)
                          : dftInit<false>(length, flag, passedHint(hint), pSpec, pMemInit);
}
VyxStatus vyxsDFTFwd_CToC_16fc(const Vyx16fc* pSrc, Vyx16fc* pDst,
                               const VyxsDFTSpec_C_16fc* pDFTSpec, Vyx8u* pBuffer) {
  return halfArithmetic() ? dftCompute<true, false>(pSrc, pDst, pDFTSpec, pBuffer)
                          : dftCompute<false, false>(pSrc, pDst, pDFTSpec, pBuffer);
}
VyxStatus vyxsDFTInv_CToC_16fc(const Vyx16fc* pSrc, Vyx16fc* pDst,
                               const VyxsDFTSpec_C_16fc* pDFTSpec, Vyx8u* pBuffer) {
  return halfArithmetic() ? dftCompute<true, true>(pSrc, pDst, pDFTSpec, pBuffer)
                          : dftCompute<false, true>(pSrc, pDst, pDFTSpec, pBuffer);
}
VyxStatus vyxsDFTFwd_Direct_CToC_16fc(const Vyx16fc* pSrc, Vyx16fc* pDst, int length) {
  return halfArithmetic() ? dftDirect<true, false>(pSrc, pDst, length)
                          : dftDirect<false, false>(pSrc, pDst, length);
}
VyxStatus vyxsDFTInv_Direct_CToC_16fc(const Vyx16fc* pSrc, Vyx16fc* pDst, int length) {
  return halfArithmetic() ? dftDirect<true, true>(pSrc, pDst, length)
                          : dftDirect<false, true>(pSrc, pDst, length);
}
