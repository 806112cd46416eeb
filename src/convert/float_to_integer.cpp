// Single and double precision to integers: y = x * 2^-scaleFactor, rounded by the caller's
// mode, saturated to the destination.
//
// Every step carries its rounding in the instruction and raises no flag (the scaling product,
// the half-away sum, the conversion), and the classes of a lane are read from its bits: the
// caller's control register, its invalid flag included, is never touched.
//
// y is rounded exactly once to an integer of the source's width, whose out-of-range lanes are
// then mended: from 2^(w-1) up, +Inf and NaNs with a clear sign the conversion gives the
// minimum, and they become the maximum; a NaN becomes the value that the destination's row
// names. Saturating narrowing does the rest.
#include "convert/float_to_integer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "frame/checks.h"
#include "simd/loop/mixed_width.h"
#include "vyxs/convert.h"

namespace vyx::convert {
namespace {

using simd::Rounding;

// The row of one export: modes 0 and 1, the half-away mode, and whether modes outside 0 .. 2
// are refused (otherwise they round half away).
struct FloatToIntegerRow {
  ModeRule twoMode, halfAway;
  bool rejectsOtherModes = false;
};

// The rule and how the call scales are template arguments, so that the loop over the elements
// holds no test of them.
template <std::floating_point F, std::integral Dst, Rounding kRounding, bool kHalfAway,
          ModeRule kRule, Scaling kScaling>
void convertFloats(const RoundToInteger<F, kRounding, kHalfAway, Dst>& integerOf, const F* src,
                   Dst* dst, std::int64_t len) {
  simd::convertElements(src, dst, len, [&](const auto& in) {
    std::array<simd::Vec<BitsOf<F>>, std::tuple_size_v<std::decay_t<decltype(in)>>> wide;
    for (std::size_t j = 0; j < in.size(); ++j)
      wide[j] = integerOf.template round<kScaling, kRule.nan>(in[j]);
    return simd::narrowAll<Dst>(wide);
  });
}

template <std::floating_point F, std::integral Dst, Rounding kRounding, bool kHalfAway,
          ModeRule kRule>
void convertFloats(const F* src, Dst* dst, std::int64_t len, int scaleFactor) {
  const RoundToInteger<F, kRounding, kHalfAway, Dst> integerOf(kRule, scaleFactor);
  switch (integerOf.scaling) {
    case Scaling::none:
      return convertFloats<F, Dst, kRounding, kHalfAway, kRule, Scaling::none>(integerOf, src, dst,
                                                                               len);
    case Scaling::normal:
      return convertFloats<F, Dst, kRounding, kHalfAway, kRule, Scaling::normal>(integerOf, src,
                                                                                 dst, len);
    case Scaling::guarded:
      break;
  }
  convertFloats<F, Dst, kRounding, kHalfAway, kRule, Scaling::guarded>(integerOf, src, dst, len);
}

template <FloatToIntegerRow kRow, std::floating_point F, std::integral Dst>
VyxStatus floatToInteger(const F* src, Dst* dst, std::int64_t len, int rndMode, int scaleFactor) {
  if (const VyxStatus status = checkArrays(len, src, dst); status != vyxStsOk) return status;
  if (kRow.rejectsOtherModes && (rndMode < 0 || rndMode > 2)) return vyxStsModeUnsupported;
  if (rndMode == vyxRoundTowardZero)
    convertFloats<F, Dst, Rounding::towardZero, false, kRow.twoMode>(src, dst, len, scaleFactor);
  else if (rndMode == vyxRoundNearest)
    convertFloats<F, Dst, Rounding::nearest, false, kRow.twoMode>(src, dst, len, scaleFactor);
  else
    convertFloats<F, Dst, Rounding::towardZero, true, kRow.halfAway>(src, dst, len, scaleFactor);
  return vyxStsOk;
}

using enum Multiplier;
using enum NanGives;

constexpr FloatToIntegerRow k32f8s{{singleLimited, minimum}, {singleTowardZero, maximum}};
constexpr FloatToIntegerRow k32f8u{{singleLimited, minimum}, {singleTowardZero, maximum}};
constexpr FloatToIntegerRow k32f16s{{singleLimited, minimum}, {singleLimited, minimum}};
constexpr FloatToIntegerRow k32f16u{{singleLimited, minimum}, {singleTowardZero, minimum}};
constexpr FloatToIntegerRow k32f32s{{singleLimited, bySign}, {singleLimited, bySign}};
constexpr FloatToIntegerRow k64fSmall{{doubleLimited, minimum}, {doubleLimited, maximum}};
constexpr FloatToIntegerRow k64f32s{{doubleLimited, minimum}, {singleTowardZero, maximum}};
constexpr FloatToIntegerRow k64f64s{{doubleExact, minimum}, {doubleExact, minimum}, true};

}  // namespace
}  // namespace vyx::convert

using vyx::convert::floatToInteger;

VyxStatus vyxsConvert_32f8s_Sfs(const Vyx32f* pSrc, Vyx8s* pDst, int len, int rndMode,
                                int scaleFactor) {
  return floatToInteger<vyx::convert::k32f8s>(pSrc, pDst, len, rndMode, scaleFactor);
}
VyxStatus vyxsConvert_32f8u_Sfs(const Vyx32f* pSrc, Vyx8u* pDst, int len, int rndMode,
                                int scaleFactor) {
  return floatToInteger<vyx::convert::k32f8u>(pSrc, pDst, len, rndMode, scaleFactor);
}
VyxStatus vyxsConvert_32f16s_Sfs(const Vyx32f* pSrc, Vyx16s* pDst, int len, int rndMode,
                                 int scaleFactor) {
  return floatToInteger<vyx::convert::k32f16s>(pSrc, pDst, len, rndMode, scaleFactor);
}
VyxStatus vyxsConvert_32f16u_Sfs(const Vyx32f* pSrc, Vyx16u* pDst, int len, int rndMode,
                                 int scaleFactor) {
  return floatToInteger<vyx::convert::k32f16u>(pSrc, pDst, len, rndMode, scaleFactor);
}
VyxStatus vyxsConvert_32f32s_Sfs(const Vyx32f* pSrc, Vyx32s* pDst, int len, int rndMode,
                                 int scaleFactor) {
  return floatToInteger<vyx::convert::k32f32s>(pSrc, pDst, len, rndMode, scaleFactor);
}

VyxStatus vyxsConvert_64f8s_Sfs(const Vyx64f* pSrc, Vyx8s* pDst, int len, int rndMode,
                                int scaleFactor) {
  return floatToInteger<vyx::convert::k64fSmall>(pSrc, pDst, len, rndMode, scaleFactor);
}
VyxStatus vyxsConvert_64f8u_Sfs(const Vyx64f* pSrc, Vyx8u* pDst, int len, int rndMode,
                                int scaleFactor) {
  return floatToInteger<vyx::convert::k64fSmall>(pSrc, pDst, len, rndMode, scaleFactor);
}
VyxStatus vyxsConvert_64f16s_Sfs(const Vyx64f* pSrc, Vyx16s* pDst, int len, int rndMode,
                                 int scaleFactor) {
  return floatToInteger<vyx::convert::k64fSmall>(pSrc, pDst, len, rndMode, scaleFactor);
}
VyxStatus vyxsConvert_64f16u_Sfs(const Vyx64f* pSrc, Vyx16u* pDst, int len, int rndMode,
                                 int scaleFactor) {
  return floatToInteger<vyx::convert::k64fSmall>(pSrc, pDst, len, rndMode, scaleFactor);
}
VyxStatus vyxsConvert_64f32s_Sfs(const Vyx64f* pSrc, Vyx32s* pDst, int len, int rndMode,
                                 int scaleFactor) {
  return floatToInteger<vyx::convert::k64f32s>(pSrc, pDst, len, rndMode, scaleFactor);
}
VyxStatus vyxsConvert_64f64s_Sfs(const Vyx64f* pSrc, Vyx64s* pDst, unsigned int len, int rndMode,
                                 int scaleFactor) {
  return floatToInteger<vyx::convert::k64f64s>(pSrc, pDst, static_cast<std::int64_t>(len), rndMode,
                                               scaleFactor);
}
