// Cubrt of float arrays, and the cube root of 32-bit integers to scaled 16-bit ones.
#include <algorithm>
#include <cstdint>

#include "elem/checked_entry.h"
#include "frame/checks.h"
#include "simd/ops.h"
#include "vyxs/elem.h"

namespace vyx::elem {
namespace {

// round(cbrt(x) 2^-scaleFactor), ties to even, saturated; cbrt the float kernel's, of x
// converted in the caller's rounding. Blocks of 256 through a buffer on the stack: the whole
// ones with a block's length that the compiler knows, so that their vectors need no masks and
// no tests, then the rest.
VyxStatus integerCubeRoot(const Vyx32s* pSrc, Vyx16s* pDst, int len, int scaleFactor) {
  if (const VyxStatus s = checkArrays(len, pSrc, pDst); s != vyxStsOk) return s;
  // |cbrt x| < 1291: from 12 on every result is 0, from -15 down every nonzero one saturates,
  // so the clamped scale is exact in single precision and gives the same results.
  const int scale = std::clamp(scaleFactor, -15, 12);
  const float multiplier =
      scale >= 0 ? 1.0f / static_cast<float>(1 << scale) : static_cast<float>(1 << -scale);
  constexpr int kBlock = 256;
  alignas(64) float buffer[kBlock];
  const simd::Vec<float> m = simd::broadcast(multiplier);
  const auto block = [&](std::int64_t first, int n) {
    for (int i = 0; i < n; i += simd::kLanes<float>) {
      const auto active = simd::firstLanes<std::int32_t>(n - i);
      // In the caller's rounding, as a conversion of the caller's data would.
      simd::storeMasked(buffer + i, simd::maskOf<float>(active.bits),
                        simd::convertTo<float>(simd::loadMasked(pSrc + first + i, active)));
    }
    ownsElemCubrt_32f_Mid(buffer, buffer, n);
    // The scaled roots fit 32 bits; narrowing saturates them to 16.
    auto scaled = [&](int i) {
      const simd::Vec<float> root =
          simd::loadMasked(buffer + i, simd::firstLanes<float>(std::max(0, n - i)));
      return simd::convertTo<std::int32_t, simd::Rounding::nearest>(
          simd::mulRounded<simd::Rounding::nearest>(root, m));
    };
    for (int i = 0; i < n; i += 2 * simd::kLanes<float>) {
      const simd::Vec<std::int16_t> packed =
          simd::narrowSaturated<std::int16_t>(scaled(i), scaled(i + simd::kLanes<float>));
      simd::storeMasked(pDst + first + i, simd::firstLanes<std::int16_t>(n - i), packed);
    }
  };
  std::int64_t first = 0;
  for (; len - first >= kBlock; first += kBlock) block(first, kBlock);
  if (first < len) block(first, static_cast<int>(len - first));
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::elem

VyxStatus vyxsCubrt_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len) {
  return vyx::elem::checkedEntry<vyx::ownsElemCubrt_32f_Mid>(pSrc, pDst, len);
}
VyxStatus vyxsCubrt_32s16s_Sfs(const Vyx32s* pSrc, Vyx16s* pDst, int len, int scaleFactor) {
  return vyx::elem::integerCubeRoot(pSrc, pDst, len, scaleFactor);
}
