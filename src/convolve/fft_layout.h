// The work buffer of the FFT paths of convolution and correlation, planned once for the size
// query and the compute alike.
//
// From the caller's pointer rounded up to 64 bytes: the FFT object, its initialisation buffer,
// its work buffer and the data blocks, each region a multiple of 64 bytes. All sizes are
// 64-bit until the total is checked against the 32-bit size the query reports.
#pragma once

#include <algorithm>
#include <cstdint>

#include "frame/memory_cursor.h"
#include "transform/fft/fft_calls.h"
#include "vyxs/types.h"

namespace vyx::convolve {

// The order of an FFT path for target >= 1 points: at least 1, and 31, which planFft refuses,
// where even 2^30 falls short.
inline constexpr int pathOrder(std::int64_t target) {
  return std::clamp(transform::orderAtLeast(target), 1, 31);
}

struct FftLayout {
  int order = 0;
  std::int64_t spec = 0, init = 0, work = 0, blocks = 0;  // each rounded up to 64
  std::int64_t total() const { return spec + init + work + blocks + 64; }
  std::int64_t length() const { return std::int64_t{1} << order; }
};

// The layout for an FFT of the order with blockBytes of data blocks. An order the FFT's size
// query refuses (beyond its limits, or one it cannot build) is vyxStsBadTransformOrder; a
// total beyond 2^31 - 1 bytes is vyxStsBadSize.
template <class Fft>
VyxStatus planFft(int order, std::int64_t blockBytes, FftLayout& layout) {
  int spec = 0, init = 0, work = 0;
  if (order > 30 ||
      Fft::getSize(order, vyxScaleInvByN, vyxHintDefault, &spec, &init, &work) != vyxStsOk)
    return vyxStsBadTransformOrder;
  layout = {order, round64(spec), round64(init), round64(work), round64(blockBytes)};
  return layout.total() > 0x7FFFFFFF ? vyxStsBadSize : vyxStsOk;
}

struct FftRegions {
  std::uint8_t* spec;
  std::uint8_t* init;
  std::uint8_t* work;
  std::uint8_t* blocks;
};

// The regions in the caller's buffer as given: the first starts at it rounded up to 64 bytes.
inline FftRegions carve(std::uint8_t* buffer, const FftLayout& layout) {
  MemoryCursor cursor{buffer};
  FftRegions r{};
  r.spec = cursor.take<std::uint8_t>(layout.spec, 64);
  r.init = cursor.take<std::uint8_t>(layout.init, 1);
  r.work = cursor.take<std::uint8_t>(layout.work, 1);
  r.blocks = cursor.take<std::uint8_t>(layout.blocks, 1);
  return r;
}

// The method byte and the normalisation bits of an algorithm-type argument.
inline constexpr int methodOf(int algType) { return algType & 0xFF; }
inline constexpr int normOf(int algType) { return algType & 0xFF00; }
inline constexpr bool validNorm(int algType) {
  return normOf(algType) == 0 || normOf(algType) == vyxCorrNormBiased ||
         normOf(algType) == vyxCorrNormUnbiased;
}

}  // namespace vyx::convolve
