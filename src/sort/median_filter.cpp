// The causal median filter: output i is the median of inputs i - m + 1 .. i, the m - 1 samples
// before the block taken from the input delay line (or the first sample repeated).
//
// Mask 1 is a copy; masks 3 to 9 run a network of minima and maxima over whole vectors; longer
// masks slide a sorted window through the caller's work buffer. The output delay line gets the
// last m - 1 samples of history and block, written after the history has been read and before
// any output, so that one array may serve as both delay lines and the in-place forms lose
// nothing.
#include <climits>
#include <cstddef>
#include <cstdint>

#include "frame/byte_engine.h"
#include "frame/checks.h"
#include "simd/fp_environment.h"
#include "simd/ops.h"
#include "sort/median_network.h"
#include "sort/sorted_window.h"
#include "vyxs/sort.h"

namespace vyx::sorting {
namespace {

// The window length that an even mask comes down to, and the work buffer it needs.
constexpr std::int64_t windowOf(int maskSize) {
  return maskSize % 2 != 0 ? maskSize : maskSize - 1;
}
constexpr std::int64_t bufferBytesOf(std::int64_t window) { return 16 * window; }

// The last m - 1 samples of history followed by the block, oldest first; history(j) is the
// history's sample j, read before this writes anything.
template <class T, class History>
void writeDelayLine(T* line, std::int64_t m, const T* src, std::int64_t len, History history) {
  const std::int64_t kept = m - 1;
  const auto bytes = [](std::int64_t count) {
    return count * static_cast<std::int64_t>(sizeof(T));
  };
  if (len >= kept) {
    ownsMove_8u(src + len - kept, line, bytes(kept));
    return;
  }
  for (std::int64_t j = 0; j < kept - len; ++j) line[j] = history(len + j);
  ownsMove_8u(src, line + kept - len, bytes(len));
}

template <int kMask, class T>
void filterSmallMask(const T* src, T* dst, std::int64_t len, const T* dlySrc, T* dlyDst) {
  constexpr std::size_t lanes = simd::kLanes<T>;
  constexpr std::size_t first = lanes - (kMask - 1);
  // The history in the top lanes of the vector before the block.
  alignas(64) T before[lanes] = {};
  for (std::size_t j = 0; j < kMask - 1; ++j) before[first + j] = dlySrc ? dlySrc[j] : src[0];
  if (dlyDst)
    writeDelayLine(dlyDst, kMask, src, len,
                   [&](std::int64_t j) { return before[first + static_cast<std::size_t>(j)]; });
  filterByNetwork<kMask>(src, dst, len, simd::load(before));
}

template <class T>
void filterLongMask(const T* src, T* dst, std::int64_t len, std::int64_t m, const T* dlySrc,
                    T* dlyDst, std::uint8_t* buffer) {
  using E = EntryOf<T>;
  const Entries<E> window{buffer}, ring{buffer + m * static_cast<std::int64_t>(sizeof(E))};
  for (std::int64_t j = 0; j < m; ++j) {
    const E x = static_cast<E>(j < m - 1 && dlySrc ? dlySrc[j] : src[0]);
    window.set(j, x);
    ring.set(j, x);
  }
  if (dlyDst)
    writeDelayLine(dlyDst, m, src, len, [&](std::int64_t j) { return static_cast<T>(ring[j]); });
  if (dlySrc) sortWindow(window, ring, m);
  slideWindow(src, dst, len, m, buffer);
}

template <class T>
VyxStatus filterMedian(const T* pSrc, T* pDst, int len, int maskSize, const T* pDlySrc, T* pDlyDst,
                       Vyx8u* pBuffer) {
  if (anyNull(pSrc, pDst)) return vyxStsNullPointer;
  if (len < 1) return vyxStsBadSize;
  if (maskSize < 1) return vyxStsBadMaskSize;
  const std::int64_t m = windowOf(maskSize);
  // A window whose buffer size the query cannot report.
  if (bufferBytesOf(m) > INT_MAX) return vyxStsBadSize;
  if (pBuffer == nullptr) return vyxStsNullPointer;
  const VyxStatus status = m == maskSize ? vyxStsOk : vyxStsWarnEvenMask;
  // The windows' minima and maxima see denormals as they are, under the caller's flushing too.
  withGradualUnderflow<T>([&] {
    switch (m) {
      case 1:
        if (pSrc != pDst)
          ownsMove_8u(pSrc, pDst,
                      static_cast<std::int64_t>(len) * static_cast<std::int64_t>(sizeof(T)));
        break;
      case 3:
        filterSmallMask<3>(pSrc, pDst, len, pDlySrc, pDlyDst);
        break;
      case 5:
        filterSmallMask<5>(pSrc, pDst, len, pDlySrc, pDlyDst);
        break;
      case 7:
        filterSmallMask<7>(pSrc, pDst, len, pDlySrc, pDlyDst);
        break;
      case 9:
        filterSmallMask<9>(pSrc, pDst, len, pDlySrc, pDlyDst);
        break;
      default:
        filterLongMask(pSrc, pDst, len, m, pDlySrc, pDlyDst, pBuffer);
    }
  });
  return status;
}

// dataType by reference: a C caller may pass any value, which only enumValue reads.
VyxStatus medianBufferSize(int maskSize, const VyxsDataType& dataType, int* pBufferSize) {
  if (pBufferSize == nullptr) return vyxStsNullPointer;
  if (maskSize < 1) return vyxStsBadMaskSize;
  switch (enumValue(dataType)) {
    case vyxDataType8u:
    case vyxDataType16s:
    case vyxDataType32s:
    case vyxDataType32f:
    case vyxDataType64f:
      break;
    default:
      return vyxStsDataTypeUnsupported;
  }
  const std::int64_t m = windowOf(maskSize);
  if (bufferBytesOf(m) > INT_MAX) return vyxStsBadSize;
  *pBufferSize = static_cast<int>(bufferBytesOf(m));
  return m == maskSize ? vyxStsOk : vyxStsWarnEvenMask;
}

}  // namespace
}  // namespace vyx::sorting

VyxStatus vyxsFilterMedianGetBufferSize(int maskSize, VyxsDataType dataType, int* pBufferSize) {
  return vyx::sorting::medianBufferSize(maskSize, dataType, pBufferSize);
}

VyxStatus vyxsFilterMedian_8u(const Vyx8u* pSrc, Vyx8u* pDst, int len, int maskSize,
                              const Vyx8u* pDlySrc, Vyx8u* pDlyDst, Vyx8u* pBuffer) {
  return vyx::sorting::filterMedian(pSrc, pDst, len, maskSize, pDlySrc, pDlyDst, pBuffer);
}
VyxStatus vyxsFilterMedian_16s(const Vyx16s* pSrc, Vyx16s* pDst, int len, int maskSize,
                               const Vyx16s* pDlySrc, Vyx16s* pDlyDst, Vyx8u* pBuffer) {
  return vyx::sorting::filterMedian(pSrc, pDst, len, maskSize, pDlySrc, pDlyDst, pBuffer);
}
VyxStatus vyxsFilterMedian_32s(const Vyx32s* pSrc, Vyx32s* pDst, int len, int maskSize,
                               const Vyx32s* pDlySrc, Vyx32s* pDlyDst, Vyx8u* pBuffer) {
  return vyx::sorting::filterMedian(pSrc, pDst, len, maskSize, pDlySrc, pDlyDst, pBuffer);
}
VyxStatus vyxsFilterMedian_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len, int maskSize,
                               const Vyx32f* pDlySrc, Vyx32f* pDlyDst, Vyx8u* pBuffer) {
  return vyx::sorting::filterMedian(pSrc, pDst, len, maskSize, pDlySrc, pDlyDst, pBuffer);
}
VyxStatus vyxsFilterMedian_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len, int maskSize,
                               const Vyx64f* pDlySrc, Vyx64f* pDlyDst, Vyx8u* pBuffer) {
  return vyx::sorting::filterMedian(pSrc, pDst, len, maskSize, pDlySrc, pDlyDst, pBuffer);
}

VyxStatus vyxsFilterMedian_8u_I(Vyx8u* pSrcDst, int len, int maskSize, const Vyx8u* pDlySrc,
                                Vyx8u* pDlyDst, Vyx8u* pBuffer) {
  return vyx::sorting::filterMedian<Vyx8u>(pSrcDst, pSrcDst, len, maskSize, pDlySrc, pDlyDst,
                                           pBuffer);
}
VyxStatus vyxsFilterMedian_16s_I(Vyx16s* pSrcDst, int len, int maskSize, const Vyx16s* pDlySrc,
                                 Vyx16s* pDlyDst, Vyx8u* pBuffer) {
  return vyx::sorting::filterMedian<Vyx16s>(pSrcDst, pSrcDst, len, maskSize, pDlySrc, pDlyDst,
                                            pBuffer);
}
VyxStatus vyxsFilterMedian_32s_I(Vyx32s* pSrcDst, int len, int maskSize, const Vyx32s* pDlySrc,
                                 Vyx32s* pDlyDst, Vyx8u* pBuffer) {
  return vyx::sorting::filterMedian<Vyx32s>(pSrcDst, pSrcDst, len, maskSize, pDlySrc, pDlyDst,
                                            pBuffer);
}
VyxStatus vyxsFilterMedian_32f_I(Vyx32f* pSrcDst, int len, int maskSize, const Vyx32f* pDlySrc,
                                 Vyx32f* pDlyDst, Vyx8u* pBuffer) {
  return vyx::sorting::filterMedian<Vyx32f>(pSrcDst, pSrcDst, len, maskSize, pDlySrc, pDlyDst,
                                            pBuffer);
}
VyxStatus vyxsFilterMedian_64f_I(Vyx64f* pSrcDst, int len, int maskSize, const Vyx64f* pDlySrc,
                                 Vyx64f* pDlyDst, Vyx8u* pBuffer) {
  return vyx::sorting::filterMedian<Vyx64f>(pSrcDst, pSrcDst, len, maskSize, pDlySrc, pDlyDst,
                                            pBuffer);
}
