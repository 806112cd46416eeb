/*
 * Runs six exponential kernels through one shared array runner, each passing the policy struct
 * that supplies its vector path, its test for special lanes and its scalar routine.
 */
#include "elem/dispatch.h"
#include "elem/exp/exp.h"
#include "elem/one_to_one.h"

namespace vyx {

VyxStatus ownsElemExpKernel_32f_Mid(const Vyx32f* pSrc, Vyx32f* pDst, int len) {
  return elem::runOneToOne<elem::ExpMid32>(pSrc, pDst, len);
}

VyxStatus ownsElemExpKernel_64f_Mid(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return elem::runOneToOne<elem::ExpMid64>(pSrc, pDst, len);
}

VyxStatus ownsElemExpKernel_64f_High(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return elem::runOneToOne<elem::ExpHigh64>(pSrc, pDst, len);
}

VyxStatus ownsElemExpKernel_32f_High(const Vyx32f* pSrc, Vyx32f* pDst, int len) {
  return elem::runOneToOne<elem::ExpHigh32>(pSrc, pDst, len);
}

// The policy's block is 16 elements against 64 at middle accuracy, yet its scalar routine is the
// middle one's.
VyxStatus ownsElemExpKernel_32f_Fast(const Vyx32f* pSrc, Vyx32f* pDst, int len) {
  return elem::runOneToOne<elem::ExpFast32>(pSrc, pDst, len);
}

VyxStatus ownsElemExpKernel_64f_Fast(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return elem::runOneToOne<elem::ExpFast64>(pSrc, pDst, len);
}

}  // namespace vyx
