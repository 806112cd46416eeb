/*
 * Binds each hyperbolic sine or cosine policy to the shared runner: arguments pass through
 * unchanged, any check of len or the pointers is left to runOneToOne, and its status comes back as
 * is.
 */
#include "elem/dispatch.h"
#include "elem/exp/hyperbolic.h"
#include "elem/one_to_one.h"

namespace vyx {

VyxStatus ownsElemSinhKernel_64f_High(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return elem::runOneToOne<elem::SinhHigh64>(pSrc, pDst, len);
}

VyxStatus ownsElemCoshKernel_64f_High(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return elem::runOneToOne<elem::CoshHigh64>(pSrc, pDst, len);
}

VyxStatus ownsElemCoshKernel_64f_Mid(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return elem::runOneToOne<elem::CoshMid64>(pSrc, pDst, len);
}

VyxStatus ownsElemCoshKernel_64f_Fast(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  // The policy is a template argument, so accuracy is chosen at compile time, not by a branch per
  // call.
  return elem::runOneToOne<elem::CoshFast64>(pSrc, pDst, len);
}

VyxStatus ownsElemSinhKernel_64f_Mid(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return elem::runOneToOne<elem::SinhMid64>(pSrc, pDst, len);
}

}  // namespace vyx
