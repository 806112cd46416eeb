// The half-precision FFT objects. On the native road the object is a small record and the
// computes run the half-precision kernels; on the single-precision road it is a head before an
// embedded single-precision FFT object, and each compute widens the data into the work buffer,
// transforms it there in place and rounds it back.
#include <cstdint>
#include <cstring>

#include "frame/checks.h"
#include "frame/memory_cursor.h"
#include "transform/descriptor/object_shell.h"
#include "transform/fp16/half_objects.h"
#include "transform/fp16/kernels.h"
#include "vyxcore.h"

namespace vyx::transform::half {
namespace {

constexpr std::uint32_t kFftKind = radix::kHalfFftObjectKind;

// The native layout lies at the caller's memory rounded up to 64: Init zeroes 72 bytes there.
constexpr std::int64_t kNativeRecordBytes = 72;
constexpr int kNativeSpecBytes = 64 + kNativeRecordBytes;
static_assert(sizeof(NativeRecord) <= kNativeRecordBytes);

// The single-precision layout: a head at the caller's memory itself, and the single-precision
// object at the next 64-byte boundary. The work buffer holds the embedded object's work area,
// then the single-precision copy of the data.
struct SingleHead {
  CommonFields common;
  std::uint32_t workBytes;  // the embedded object's work size
  VyxsFFTSpec_C_32fc* embedded;
};
static_assert(sizeof(SingleHead) == 24);

template <bool kHalfArithmetic>
bool nativeOrder(int order) {
  return kHalfArithmetic && fp16::fftKernel(order, false) != nullptr;
}

// 1/sqrt(2^order) in single precision: a power of two for even orders, one for odd orders
// times the single nearest 1/sqrt(2).
constexpr float inverseSqrtOfPowerOfTwo(int order) {
  float r = order % 2 == 0 ? 1.0f : 0x1.6a09e6p-1f;
  for (int k = 0; k < order / 2; ++k) r *= 0.5f;
  return r;
}

// The sizes of an object of an order up to 30 and a valid flag, and on the single-precision
// road the embedded object's own in `single`, which Init keeps rather than ask again.
template <bool kHalfArithmetic>
VyxStatus objectSizes(int order, int flag, VyxsAlgHint hint, int (&sizes)[3], int (&single)[3]) {
  if (nativeOrder<kHalfArithmetic>(order)) {
    sizes[0] = kNativeSpecBytes;
    sizes[1] = sizes[2] = 0;
    return vyxStsOk;
  }
  if (const VyxStatus s =
          vyxsFFTGetSize_C_32fc(order, flag, hint, &single[0], &single[1], &single[2]);
      s != vyxStsOk)
    return s;
  return addToSizes(single, sizeof(SingleHead), std::int64_t{8} << order, &sizes[0], &sizes[1],
                    &sizes[2]);
}

}  // namespace

template <bool kHalfArithmetic>
VyxStatus fftGetSize(int order, int flag, VyxsAlgHint hint, int* specSize, int* initSize,
                     int* workSize) {
  if (anyNull(specSize, initSize, workSize)) return vyxStsNullPointer;
  if (static_cast<std::uint32_t>(order) > 30) return vyxStsBadTransformOrder;
  if (!validFlag(flag)) return vyxStsBadTransformFlag;
  int sizes[3], single[3] = {};
  const VyxStatus s = objectSizes<kHalfArithmetic>(order, flag, hint, sizes, single);
  if (s == vyxStsOk) {
    *specSize = sizes[0];
    *initSize = sizes[1];
    *workSize = sizes[2];
  }
  return s;
}

template <bool kHalfArithmetic>
VyxStatus fftInit(VyxsFFTSpec_C_16fc** result, int order, int flag, VyxsAlgHint hint,
                  std::uint8_t* memory, std::uint8_t* initMemory) {
  if (anyNull(result, memory)) return vyxStsNullPointer;
  if (static_cast<std::uint32_t>(order) > 30) return vyxStsBadTransformOrder;
  if (!validFlag(flag)) return vyxStsBadTransformFlag;
  // Left on for the thread, whatever follows.
  vyxSetFlushToZero(1);
  vyxSetDenormAreZeros(1);
  // An order that the size query refuses leaves pSpec untouched.
  int sizes[3], single[3] = {};
  if (const VyxStatus s = objectSizes<kHalfArithmetic>(order, flag, hint, sizes, single);
      s != vyxStsOk)
    return s;
  if (nativeOrder<kHalfArithmetic>(order)) {
    auto* record = MemoryCursor{memory}.take<NativeRecord>(1, 64);
    std::memset(record, 0, kNativeRecordBytes);
    const float n = static_cast<float>(std::int64_t{1} << order);
    *record = nativeRecord(kFftKind, static_cast<std::uint32_t>(order), flag,
                           flag == vyxScaleBySqrtN ? inverseSqrtOfPowerOfTwo(order) : 1.0f / n);
    *result = reinterpret_cast<VyxsFFTSpec_C_16fc*>(record);
    return vyxStsOk;
  }
  // The embedded object as its own Init builds it once its size query has passed: the query
  // above asked it with the same order, flag and hint.
  const ObjectInit embedded = initObject<DftType::complex32>(
      memory + sizeof(SingleHead), radix::objectKind(DftType::complex32), std::uint64_t{1} << order,
      flag, hint, initMemory, vyxStsOk);
  if (embedded.status != vyxStsOk) return embedded.status;
  const SingleHead head{{kFftKind, static_cast<std::uint32_t>(order), kSingleBuilt},
                        static_cast<std::uint32_t>(single[2]),
                        reinterpret_cast<VyxsFFTSpec_C_32fc*>(embedded.published)};
  std::memcpy(memory, &head, sizeof head);
  *result = reinterpret_cast<VyxsFFTSpec_C_16fc*>(memory);
  return vyxStsOk;
}

template <bool kHalfArithmetic, bool kInverse>
VyxStatus fftCompute(const Vyx16fc* src, Vyx16fc* dst, const VyxsFFTSpec_C_16fc* spec,
                     std::uint8_t* work) {
  CommonFields common{};
  if (const VyxStatus s = checkCompute(spec, kFftKind, src, dst, common); s != vyxStsOk) return s;
  const auto* in = reinterpret_cast<const std::uint16_t*>(src);
  auto* out = reinterpret_cast<std::uint16_t*>(dst);
  const std::int64_t halves = std::int64_t{2} << common.size;
  if (common.built == kNativeBuilt) {
    // An object built where the processor had half-precision arithmetic.
    if (!kHalfArithmetic) return vyxStsWrongObject;
    const auto record = readRecord<NativeRecord>(spec);
    const fp16::Kernel kernel = fp16::fftKernel(static_cast<int>(common.size), kInverse);
    if (!(kInverse ? record.inverseScaled : record.forwardScaled)) {
      kernel(in, out);
    } else if (common.size <= 7) {
      // Up to 128 points the input is scaled, on the stack, so that src may be dst.
      std::uint16_t scaled[256];
      std::memcpy(scaled, in, static_cast<std::size_t>(halves) * 2);
      fp16::scaleHalves(scaled, halves, record.scale);
      kernel(scaled, out);
    } else {
      kernel(in, out);
      fp16::scaleHalves(out, halves, record.scale);
    }
    return vyxStsOk;
  }
  if (work == nullptr) return vyxStsNullPointer;
  const auto head = readRecord<SingleHead>(spec);
  auto* copy = reinterpret_cast<Vyx32fc*>(work + head.workBytes);
  return throughSingle(src, dst, halves / 2, copy, copy, [&] {
    return kInverse ? vyxsFFTInv_CToC_32fc_I(copy, head.embedded, work)
                    : vyxsFFTFwd_CToC_32fc_I(copy, head.embedded, work);
  });
}

template VyxStatus fftGetSize<false>(int, int, VyxsAlgHint, int*, int*, int*);
template VyxStatus fftGetSize<true>(int, int, VyxsAlgHint, int*, int*, int*);
template VyxStatus fftInit<false>(VyxsFFTSpec_C_16fc**, int, int, VyxsAlgHint, std::uint8_t*,
                                  std::uint8_t*);
template VyxStatus fftInit<true>(VyxsFFTSpec_C_16fc**, int, int, VyxsAlgHint, std::uint8_t*,
                                 std::uint8_t*);
template VyxStatus fftCompute<false, false>(const Vyx16fc*, Vyx16fc*, const VyxsFFTSpec_C_16fc*,
                                            std::uint8_t*);
template VyxStatus fftCompute<false, true>(const Vyx16fc*, Vyx16fc*, const VyxsFFTSpec_C_16fc*,
                                           std::uint8_t*);
template VyxStatus fftCompute<true, false>(const Vyx16fc*, Vyx16fc*, const VyxsFFTSpec_C_16fc*,
                                           std::uint8_t*);
template VyxStatus fftCompute<true, true>(const Vyx16fc*, Vyx16fc*, const VyxsFFTSpec_C_16fc*,
                                          std::uint8_t*);

}  // namespace vyx::transform::half

using vyx::passedHint;
using vyx::transform::half::fftCompute;
using vyx::transform::half::fftGetSize;
using vyx::transform::half::fftInit;
using vyx::transform::half::halfArithmetic;

VyxStatus vyxsFFTGetSize_C_16fc(int order, int flag, VyxsAlgHint hint, int* pSpecSize,
                                int* pSpecBufferSize, int* pBufferSize) {
  return halfArithmetic() ? fftGetSize<true>(order, flag, passedHint(hint), pSpecSize,
                                             pSpecBufferSize, pBufferSize)
                          : fftGetSize<false>(order, flag, passedHint(hint), pSpecSize,
                                              pSpecBufferSize, pBufferSize);
}
VyxStatus vyxsFFTInit_C_16fc(VyxsFFTSpec_C_16fc** ppFFTSpec, int order, int flag, VyxsAlgHint hint,
                             Vyx8u* pSpec, Vyx8u* pSpecBuffer) {
  return halfArithmetic()
             ? fftInit<true>(ppFFTSpec, order, flag, passedHint(hint), pSpec, pSpecBuffer)
             : fftInit<false>(ppFFTSpec, order, flag, passedHint(hint), pSpec, pSpecBuffer);
}
VyxStatus vyxsFFTFwd_CToC_16fc(const Vyx16fc* pSrc, Vyx16fc* pDst,
                               const VyxsFFTSpec_C_16fc* pFFTSpec, Vyx8u* pBuffer) {
  return halfArithmetic() ? fftCompute<true, false>(pSrc, pDst, pFFTSpec, pBuffer)
                          : fftCompute<false, false>(pSrc, pDst, pFFTSpec, pBuffer);
}
VyxStatus vyxsFFTInv_CToC_16fc(const Vyx16fc* pSrc, Vyx16fc* pDst,
                               const VyxsFFTSpec_C_16fc* pFFTSpec, Vyx8u* pBuffer) {
  return halfArithmetic() ? fftCompute<true, true>(pSrc, pDst, pFFTSpec, pBuffer)
                          : fftCompute<false, true>(pSrc, pDst, pFFTSpec, pBuffer);
}
