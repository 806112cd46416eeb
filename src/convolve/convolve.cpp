// Convolve: the full linear convolution, direct or through the real FFT in one transform or by
// overlap-save blocks, with its buffer-size query.
//
// The longer input is the data and the shorter the taps (pSrc1 the data when both are equally
// long). The size query and the compute share one planner, so no compute runs where no size
// could be reported.
#include "vyxs/convolve.h"

#include <algorithm>
#include <cstdint>

#include "convolve/fft_layout.h"
#include "convolve/overlap_save.h"
#include "frame/checks.h"
#include "frame/dot/convolution.h"
#include "frame/typed_entries.h"
#include "transform/fft/fft_calls.h"

namespace vyx::convolve {
namespace {

enum class ConvolvePath { direct, singleFft, blockFft };

struct ConvolvePlan {
  ConvolvePath path = ConvolvePath::direct;
  FftLayout fft;
};

// The path and, on the FFT paths, the order and the buffer layout.
template <class T>
VyxStatus planConvolve(std::int64_t len1, std::int64_t len2, int method, ConvolvePlan& plan) {
  const std::int64_t longLen = std::max(len1, len2), shortLen = std::min(len1, len2);
  const std::int64_t fullLen = longLen + shortLen - 1;
  if (method == vyxMethodDirect ||
      (method == vyxMethodAuto && (shortLen < 64 || len1 + len2 <= 512))) {
    plan.path = ConvolvePath::direct;
    return vyxStsOk;
  }
  int order = 0;
  if (longLen < 3 * shortLen) {
    plan.path = ConvolvePath::singleFft;
    order = pathOrder(fullLen);
  } else {
    plan.path = ConvolvePath::blockFft;
    order = pathOrder(2 * shortLen) + 1;
  }
  const std::int64_t blockBytes =
      order > 30 ? 0 : 2 * (std::int64_t{1} << order) * static_cast<std::int64_t>(sizeof(T));
  return planFft<transform::RealFft<T>>(order, blockBytes, plan.fft);
}

template <class T>
VyxStatus fftConvolve(const T* x, std::int64_t longLen, const T* h, std::int64_t shortLen, T* dst,
                      const ConvolvePlan& plan, std::uint8_t* buffer) {
  using Fft = transform::RealFft<T>;
  const FftRegions r = carve(buffer, plan.fft);
  const std::int64_t n = plan.fft.length(), fullLen = longLen + shortLen - 1;
  typename Fft::Spec* spec = nullptr;
  if (const VyxStatus s =
          Fft::init(&spec, plan.fft.order, vyxScaleInvByN, vyxHintDefault, r.spec, r.init);
      s < 0)
    return s;
  T* a = reinterpret_cast<T*>(r.blocks);
  T* b = reinterpret_cast<T*>(r.blocks + plan.fft.blocks / 2);
  const auto load = [&](T* block, const T* src, std::int64_t count) {
    TypedEntries<T>::copy(src, block, static_cast<int>(count));
    TypedEntries<T>::zero(block + count, static_cast<int>(n - count));
  };
  const int len = static_cast<int>(n);
  if (plan.path == ConvolvePath::singleFft) {
    load(a, x, longLen);
    load(b, h, shortLen);
    if (const VyxStatus s = Fft::forwardPerm(a, a, spec, r.work); s < 0) return s;
    if (const VyxStatus s = Fft::forwardPerm(b, b, spec, r.work); s < 0) return s;
    Fft::mulPerm(a, b, b, len);
    const VyxStatus s = Fft::inversePerm(b, b, spec, r.work);
    if (s < 0) return s;
    TypedEntries<T>::copy(b, dst, static_cast<int>(fullLen));
    return s;
  }
  // Overlap-save: the first block holds the first step inputs and zeros where the taps wrap
  // round; every later one the shortLen - 1 inputs before its outputs too.
  load(a, h, shortLen);
  if (const VyxStatus s = Fft::forwardPerm(a, a, spec, r.work); s < 0) return s;
  const std::int64_t step = n - shortLen + 1;
  auto overlap = [&](std::int64_t pos) { return pos == 0 ? 0 : shortLen - 1; };
  return overlapSave(
      PermSpectra<T>{spec, r.work, a, len}, b, fullLen, step,
      [&](std::int64_t pos, std::int64_t) {
        load(b, x + pos - overlap(pos),
             std::min(step + overlap(pos), longLen - pos + overlap(pos)));
        return b;
      },
      [&](std::int64_t pos, std::int64_t count) {
        TypedEntries<T>::copy(b + overlap(pos), dst + pos, static_cast<int>(count));
      });
}

// Double precision data longer than this, under the automatic method, are convolved chunk by
// chunk onto the destination.
constexpr std::int64_t kChunk = 4096;

template <class T>
VyxStatus convolve(const T* src1, int len1, const T* src2, int len2, T* dst, int algType,
                   std::uint8_t* buffer) {
  if (anyNull(src1, src2, dst, buffer)) return vyxStsNullPointer;
  if (len1 < 1 || len2 < 1) return vyxStsBadSize;
  const int method = methodOf(algType);
  if (method > 2) return vyxStsAlgTypeUnsupported;
  ConvolvePlan plan;
  if (const VyxStatus s = planConvolve<T>(len1, len2, method, plan); s != vyxStsOk) return s;
  const bool firstIsLong = len1 >= len2;
  const T* x = firstIsLong ? src1 : src2;
  const T* h = firstIsLong ? src2 : src1;
  const std::int64_t longLen = firstIsLong ? len1 : len2, shortLen = firstIsLong ? len2 : len1;
  if (plan.path != ConvolvePath::direct)
    return fftConvolve(x, longLen, h, shortLen, dst, plan, buffer);
  if (sizeof(T) == 8 && method == vyxMethodAuto && longLen >= kChunk) {
    TypedEntries<T>::zero(dst, static_cast<int>(shortLen - 1));
    for (std::int64_t start = 0; start < longLen; start += kChunk) {
      const std::int64_t count = std::min(kChunk, longLen - start);
      TypedEntries<T>::zero(dst + start + shortLen - 1, static_cast<int>(count));
      dot::convolveDirect(x + start, count, h, shortLen, dst + start, true);
    }
    return vyxStsOk;
  }
  dot::convolveDirect(x, longLen, h, shortLen, dst, false);
  return vyxStsOk;
}

// dataType by reference: a C caller may pass any value, which only enumValue reads.
VyxStatus convolveBufferSize(int len1, int len2, const VyxsDataType& dataType, int algType,
                             int* size) {
  if (size == nullptr) return vyxStsNullPointer;
  if (len1 < 1 || len2 < 1) return vyxStsBadSize;
  const int method = methodOf(algType);
  if (method > 2) return vyxStsAlgTypeUnsupported;
  *size = 0;
  const std::uint32_t type = enumValue(dataType);
  if (type != vyxDataType32f && type != vyxDataType64f) return vyxStsDataTypeUnsupported;
  ConvolvePlan plan;
  const VyxStatus s = type == vyxDataType32f ? planConvolve<float>(len1, len2, method, plan)
                                             : planConvolve<double>(len1, len2, method, plan);
  if (s != vyxStsOk) return s;
  *size = plan.path == ConvolvePath::direct ? 64 : static_cast<int>(plan.fft.total());
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::convolve

VyxStatus vyxsConvolveGetBufferSize(int src1Len, int src2Len, VyxsDataType dataType, int algType,
                                    int* pBufferSize) {
  return vyx::convolve::convolveBufferSize(src1Len, src2Len, dataType, algType, pBufferSize);
}
VyxStatus vyxsConvolve_32f(const Vyx32f* pSrc1, int src1Len, const Vyx32f* pSrc2, int src2Len,
                           Vyx32f* pDst, int algType, Vyx8u* pBuffer) {
  return vyx::convolve::convolve(pSrc1, src1Len, pSrc2, src2Len, pDst, algType, pBuffer);
}
VyxStatus vyxsConvolve_64f(const Vyx64f* pSrc1, int src1Len, const Vyx64f* pSrc2, int src2Len,
                           Vyx64f* pDst, int algType, Vyx8u* pBuffer) {
  return vyx::convolve::convolve(pSrc1, src1Len, pSrc2, src2Len, pDst, algType, pBuffer);
}
