/*
 * Binds the arctangent policies to plain array functions, in float and double at three accuracies.
 * One-argument functions name a policy type, whose members are static; two-argument ones pass a
 * policy object with the arrays bundled. Pointers and len go on unchecked, and the runner's status
 * comes back unchanged.
 */
#include "elem/atan/arctan.h"
#include "elem/atan/atan2.h"
#include "elem/dispatch.h"
#include "elem/one_to_one.h"

namespace vyx {

VyxStatus ownsElemArctanKernel_32f_Mid(const Vyx32f* pSrc, Vyx32f* pDst, int len) {
  return elem::runOneToOne<elem::ArctanMid32>(pSrc, pDst, len);
}

// The switch at 7.875 keeps the index within the table's 32 entries: just below it |x| rounds to
// 7.75, entry 31, while 7.875 itself would tie to 8, entry 32.
VyxStatus ownsElemArctanKernel_64f_Mid(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return elem::runOneToOne<elem::ArctanMid64>(pSrc, pDst, len);
}

VyxStatus ownsElemArctanKernel_32f_High(const Vyx32f* pSrc, Vyx32f* pDst, int len) {
  return elem::runOneToOne<elem::ArctanHigh32>(pSrc, pDst, len);
}

VyxStatus ownsElemArctanKernel_64f_High(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return elem::runOneToOne<elem::ArctanHigh64>(pSrc, pDst, len);
}

// At infinity the reciprocal estimate is 0 and refining it forms infinity times 0, a NaN, hence
// this policy's scalar lane.
VyxStatus ownsElemArctanKernel_32f_Fast(const Vyx32f* pSrc, Vyx32f* pDst, int len) {
  return elem::runOneToOne<elem::ArctanFast32>(pSrc, pDst, len);
}

VyxStatus ownsElemArctanKernel_64f_Fast(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return elem::runOneToOne<elem::ArctanFast64>(pSrc, pDst, len);
}

VyxStatus ownsElemArctan2Kernel_32f_Mid(const Vyx32f* pSrcY, const Vyx32f* pSrcX, Vyx32f* pDst,
                                        int len) {
  using Policy = elem::Arctan2Mid32;
  // The policy reads source 0 as y and source 1 as x: (1, 0) gives pi/2, swapped it would give 0.
  return elem::runKernel(Policy{}, elem::KernelArrays<Policy>{{pSrcY, pSrcX}, {pDst}}, len);
}

VyxStatus ownsElemArctan2Kernel_64f_Mid(const Vyx64f* pSrcY, const Vyx64f* pSrcX, Vyx64f* pDst,
                                        int len) {
  using Policy = elem::Arctan2Mid64;
  return elem::runKernel(Policy{}, elem::KernelArrays<Policy>{{pSrcY, pSrcX}, {pDst}}, len);
}

VyxStatus ownsElemArctan2Kernel_32f_Fast(const Vyx32f* pSrcY, const Vyx32f* pSrcX, Vyx32f* pDst,
                                         int len) {
  using Policy = elem::Arctan2Fast32;
  return elem::runKernel(Policy{}, elem::KernelArrays<Policy>{{pSrcY, pSrcX}, {pDst}}, len);
}

// Shares fastArctanSeries with the one-argument fast double kernel, so new coefficients there
// change both.
VyxStatus ownsElemArctan2Kernel_64f_Fast(const Vyx64f* pSrcY, const Vyx64f* pSrcX, Vyx64f* pDst,
                                         int len) {
  using Policy = elem::Arctan2Fast64;
  return elem::runKernel(Policy{}, elem::KernelArrays<Policy>{{pSrcY, pSrcX}, {pDst}}, len);
}

VyxStatus ownsElemArctan2Kernel_32f_High(const Vyx32f* pSrcY, const Vyx32f* pSrcX, Vyx32f* pDst,
                                         int len) {
  using Policy = elem::Arctan2High32;
  return elem::runKernel(Policy{}, elem::KernelArrays<Policy>{{pSrcY, pSrcX}, {pDst}}, len);
}

// For y = x = 1 the second interval applies: n = 1 - 1 = 0, d = 2, and the offset pi/4 alone
// remains.
VyxStatus ownsElemArctan2Kernel_64f_High(const Vyx64f* pSrcY, const Vyx64f* pSrcX, Vyx64f* pDst,
                                         int len) {
  using Policy = elem::Arctan2High64;
  return elem::runKernel(Policy{}, elem::KernelArrays<Policy>{{pSrcY, pSrcX}, {pDst}}, len);
}

}  // namespace vyx
