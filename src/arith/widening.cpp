// Sums and differences into a wider type, where the exact result always fits (or, for the
// 16-bit vector added into a 32-bit one, saturates).
#include "frame/checks.h"
#include "frame/components.h"
#include "vyxs/arith.h"

namespace vyx::arith {
namespace {

template <class Source, class Destination, class Kernel>
VyxStatus widened(const Source* first, const Source* second, Destination* dst, int len,
                  Kernel kernel) {
  if (const VyxStatus status = checkArrays(len, first, second, dst); status != vyxStsOk)
    return status;
  simd::transform(dst, len, kernel, simd::narrow(first), simd::narrow(second));
  return vyxStsOk;
}

// 8u + 8u into 16u.
VyxStatus add8u16u(const Vyx8u* first, const Vyx8u* second, Vyx16u* dst, int len) {
  return widened(first, second, dst, len,
                 [](auto a, auto b) { return simd::widenLower(a) + simd::widenLower(b); });
}

// 16s +- 16s into 32f: the exact 32-bit sum or difference (second - first), which single
// precision holds exactly.
VyxStatus add16s32f(const Vyx16s* first, const Vyx16s* second, Vyx32f* dst, int len) {
  return widened(first, second, dst, len, [](auto a, auto b) {
    return simd::convertTo<float>(simd::widenLower(a) + simd::widenLower(b));
  });
}
VyxStatus sub16s32f(const Vyx16s* first, const Vyx16s* second, Vyx32f* dst, int len) {
  return widened(first, second, dst, len, [](auto a, auto b) {
    return simd::convertTo<float>(simd::widenLower(b) - simd::widenLower(a));
  });
}

// srcDst = sat32(srcDst + src): the sum overflowed where its sign differs from both operands'.
VyxStatus add16s32sInPlace(const Vyx16s* src, Vyx32s* srcDst, int len) {
  if (const VyxStatus status = checkArrays(len, src, srcDst); status != vyxStsOk) return status;
  simd::transform(
      srcDst, len,
      [](auto narrowSource, auto acc) {
        const auto x = simd::widenLower(narrowSource);
        const auto sum = acc + x;
        const auto overflowed = simd::signs((sum ^ acc) & (sum ^ x));
        const auto saturated =
            simd::select(simd::signs(acc), simd::broadcast(INT32_MIN), simd::broadcast(INT32_MAX));
        return simd::select(overflowed, saturated, sum);
      },
      simd::narrow(src), srcDst);
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::arith

using namespace vyx::arith;

VyxStatus vyxsAdd_8u16u(const Vyx8u* pSrc1, const Vyx8u* pSrc2, Vyx16u* pDst, int len) {
  return add8u16u(pSrc1, pSrc2, pDst, len);
}
VyxStatus vyxsAdd_16s32f(const Vyx16s* pSrc1, const Vyx16s* pSrc2, Vyx32f* pDst, int len) {
  return add16s32f(pSrc1, pSrc2, pDst, len);
}
VyxStatus vyxsSub_16s32f(const Vyx16s* pSrc1, const Vyx16s* pSrc2, Vyx32f* pDst, int len) {
  return sub16s32f(pSrc1, pSrc2, pDst, len);
}
VyxStatus vyxsAdd_16s32s_I(const Vyx16s* pSrc, Vyx32s* pSrcDst, int len) {
  return add16s32sInPlace(pSrc, pSrcDst, len);
}
