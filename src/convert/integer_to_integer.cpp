// Integers to integers: widening, clamping, and narrowing scaled by 2^-scaleFactor with a
// rounding mode. Integer arithmetic only; the floating-point environment is not touched.
//
// Rounding to nearest, ties to even, the saturating left shifts and the zero fill are the
// library's integer scalers. Toward zero and half away from zero round the magnitude and put
// the sign back, which for each rule is the same as rounding the signed value.
#include <algorithm>

#include "frame/checks.h"
#include "frame/integer_scale.h"
#include "simd/loop/mixed_width.h"
#include "vyxs/convert.h"

namespace vyx::convert {
namespace {

// 1 <= shift <= kBits<Lane>: |D| * 2^-shift truncated (kHalfAway false) or with a half added
// first, the sign restored. The magnitude of the most negative D is read unsigned.
template <std::integral T, std::integral Lane, bool kHalfAway>
struct MagnitudeShift {
  using Destination = T;
  using LaneType = Lane;
  using Bits = simd::UnsignedOf<Lane>;

  explicit MagnitudeShift(int shiftCount)
      : shift(static_cast<unsigned>(shiftCount)),
        half(simd::broadcast(static_cast<Bits>(Bits{1} << (shiftCount - 1)))) {}

  simd::Vec<Lane> operator()(simd::Vec<Lane> exact) const {
    simd::Vec<Bits> magnitude = simd::bitCast<Bits>(simd::abs(exact));
    if constexpr (kHalfAway) magnitude = magnitude + half;
    const auto q = simd::bitCast<Lane>(simd::shiftRight(magnitude, shift));
    return simd::select(simd::less(exact, simd::zero<Lane>()), simd::zero<Lane>() - q, q);
  }

  unsigned shift;
  simd::Vec<Bits> half;
};

// f(scaler) for the rounding mode: 1 to nearest with ties to even, 0 toward zero, any other
// half away from zero. The mode matters only for positive scale factors.
template <std::integral T, std::integral Lane, class F>
decltype(auto) withModeScaler(int rndMode, int scaleFactor, F&& f) {
  if (scaleFactor <= 0 || rndMode == vyxRoundNearest) return withScaler<T, Lane>(scaleFactor, f);
  if (scaleFactor > kBits<Lane>) return f(ZeroScaled<T, Lane>{});
  if (rndMode == vyxRoundTowardZero) return f(MagnitudeShift<T, Lane, false>(scaleFactor));
  return f(MagnitudeShift<T, Lane, true>(scaleFactor));
}

// The source widened to Lane, scaled, and narrowed to the destination with saturation.
template <class Src, class Dst, class Lane, class Scaler>
void scaleInto(const Src* src, Dst* dst, std::int64_t len, const Scaler& scale) {
  simd::convertElements(src, dst, len, [&](const auto& in) {
    using Wide = std::conditional_t<std::is_signed_v<Src>, Lane, simd::UnsignedOf<Lane>>;
    const auto wide = simd::widenAll<Wide>(in);
    std::array<simd::Vec<Lane>, wide.size()> lanes;
    for (std::size_t j = 0; j < wide.size(); ++j) lanes[j] = scale(simd::bitCast<Lane>(wide[j]));
    return simd::narrowAll<Dst>(lanes);
  });
}

template <class Src, class Dst, class Lane>
VyxStatus convertScaled(const Src* src, Dst* dst, int len, int rndMode, int scaleFactor) {
  if (const VyxStatus status = checkArrays(len, src, dst); status != vyxStsOk) return status;
  withModeScaler<Dst, Lane>(rndMode, scaleFactor, [&](const auto& scale) {
    scaleInto<Src, Dst, Lane>(src, dst, len, scale);
  });
  return vyxStsOk;
}

// Sign extension, or saturation into a narrower or unsigned type.
template <class Src, class Dst>
VyxStatus convertPlain(const Src* src, Dst* dst, int len) {
  if (const VyxStatus status = checkArrays(len, src, dst); status != vyxStsOk) return status;
  simd::convertElements(src, dst, len, [](const auto& in) {
    if constexpr (sizeof(Dst) > sizeof(Src)) {
      return simd::widenAll<Dst>(in);
    } else if constexpr (sizeof(Dst) == sizeof(Src)) {
      // Negative values to 0.
      return std::array{simd::bitCast<Dst>(simd::max(in[0], simd::zero<Src>()))};
    } else {
      return simd::narrowAll<Dst>(in);
    }
  });
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::convert

using vyx::convert::convertPlain;
using vyx::convert::convertScaled;

VyxStatus vyxsConvert_8s16s(const Vyx8s* pSrc, Vyx16s* pDst, int len) {
  return convertPlain(pSrc, pDst, len);
}
VyxStatus vyxsConvert_16s32s(const Vyx16s* pSrc, Vyx32s* pDst, int len) {
  return convertPlain(pSrc, pDst, len);
}
VyxStatus vyxsConvert_8s8u(const Vyx8s* pSrc, Vyx8u* pDst, int len) {
  return convertPlain(pSrc, pDst, len);
}
VyxStatus vyxsConvert_32s16s(const Vyx32s* pSrc, Vyx16s* pDst, int len) {
  return convertPlain(pSrc, pDst, len);
}
VyxStatus vyxsConvert_32s16s_Sfs(const Vyx32s* pSrc, Vyx16s* pDst, int len, int scaleFactor) {
  return convertScaled<Vyx32s, Vyx16s, std::int32_t>(pSrc, pDst, len, vyxRoundNearest, scaleFactor);
}
VyxStatus vyxsConvert_16s8s_Sfs(const Vyx16s* pSrc, Vyx8s* pDst, int len, int rndMode,
                                int scaleFactor) {
  return convertScaled<Vyx16s, Vyx8s, std::int32_t>(pSrc, pDst, len, rndMode, scaleFactor);
}
VyxStatus vyxsConvert_8u8s_Sfs(const Vyx8u* pSrc, Vyx8s* pDst, int len, int rndMode,
                               int scaleFactor) {
  return convertScaled<Vyx8u, Vyx8s, std::int16_t>(pSrc, pDst, len, rndMode, scaleFactor);
}
// A scale factor above 63 acts as 63.
VyxStatus vyxsConvert_64s32s_Sfs(const Vyx64s* pSrc, Vyx32s* pDst, int len, int rndMode,
                                 int scaleFactor) {
  return convertScaled<Vyx64s, Vyx32s, std::int64_t>(pSrc, pDst, len, rndMode,
                                                     std::min(scaleFactor, 63));
}
