// Absolute values. Integers saturate the one value whose magnitude does not fit (the minimum
// gives the maximum). Floats take max(-x, x) by the instruction's rule, which returns its
// second operand for two zeros or a NaN: -0.0 and every NaN come back bit for bit.
#include <limits>

#include "frame/checks.h"
#include "frame/components.h"
#include "vyxs/arith.h"

namespace vyx::arith {
namespace {

template <class T, class Count>
VyxStatus absolute(const T* src, T* dst, Count len) {
  if (const VyxStatus status = checkElementwise(len, src, dst); status != vyxStsOk) return status;
  if constexpr (std::floating_point<T>) {
    simd::transform(
        dst, len, [](auto x) { return simd::max(-x, x); }, src);
  } else {
    const auto lowest = simd::broadcast(static_cast<T>(std::numeric_limits<T>::min() + 1));
    simd::transform(
        dst, len, [lowest](auto x) { return simd::abs(simd::max(x, lowest)); }, src);
  }
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::arith

using vyx::arith::absolute;

VyxStatus vyxsAbs_16s(const Vyx16s* pSrc, Vyx16s* pDst, int len) {
  return absolute(pSrc, pDst, len);
}
VyxStatus vyxsAbs_16s_I(Vyx16s* pSrcDst, int len) { return absolute(pSrcDst, pSrcDst, len); }
VyxStatus vyxsAbs_32s(const Vyx32s* pSrc, Vyx32s* pDst, int len) {
  return absolute(pSrc, pDst, len);
}
VyxStatus vyxsAbs_32s_I(Vyx32s* pSrcDst, int len) { return absolute(pSrcDst, pSrcDst, len); }
VyxStatus vyxsAbs_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len) {
  return absolute(pSrc, pDst, len);
}
VyxStatus vyxsAbs_32f_I(Vyx32f* pSrcDst, int len) { return absolute(pSrcDst, pSrcDst, len); }
VyxStatus vyxsAbs_32f_L(const Vyx32f* pSrc, Vyx32f* pDst, VyxLen64 len) {
  return absolute(pSrc, pDst, len);
}
VyxStatus vyxsAbs_32f_I_L(Vyx32f* pSrcDst, VyxLen64 len) { return absolute(pSrcDst, pSrcDst, len); }
VyxStatus vyxsAbs_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return absolute(pSrc, pDst, len);
}
VyxStatus vyxsAbs_64f_I(Vyx64f* pSrcDst, int len) { return absolute(pSrcDst, pSrcDst, len); }
VyxStatus vyxsAbs_64f_L(const Vyx64f* pSrc, Vyx64f* pDst, VyxLen64 len) {
  return absolute(pSrc, pDst, len);
}
VyxStatus vyxsAbs_64f_I_L(Vyx64f* pSrcDst, VyxLen64 len) { return absolute(pSrcDst, pSrcDst, len); }
