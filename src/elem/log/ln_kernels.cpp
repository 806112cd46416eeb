/*
 * Binds each pairing of float or double with an accuracy to its Ln policy at compile time;
 * runOneToOne wraps the policy in a stateless OneToOne for the frame, and the frame's status is
 * returned unchanged.
 */
#include "elem/dispatch.h"
#include "elem/log/ln.h"
#include "elem/one_to_one.h"

namespace vyx {

VyxStatus ownsElemLnKernel_32f_Mid(const Vyx32f* pSrc, Vyx32f* pDst, int len) {
  return elem::runOneToOne<elem::LnMid32>(pSrc, pDst, len);
}

VyxStatus ownsElemLnKernel_64f_Mid(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return elem::runOneToOne<elem::LnMid64>(pSrc, pDst, len);
}

VyxStatus ownsElemLnKernel_64f_High(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return elem::runOneToOne<elem::LnHigh64>(pSrc, pDst, len);
}

VyxStatus ownsElemLnKernel_32f_High(const Vyx32f* pSrc, Vyx32f* pDst, int len) {
  return elem::runOneToOne<elem::LnHigh32>(pSrc, pDst, len);
}

VyxStatus ownsElemLnKernel_64f_Fast(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  // Whether elements are left to a scalar routine depends on LnFast64 alone: without a special
  // member, OneToOne's step returns an empty mask.
  return elem::runOneToOne<elem::LnFast64>(pSrc, pDst, len);
}

VyxStatus ownsElemLnKernel_32f_Fast(const Vyx32f* pSrc, Vyx32f* pDst, int len) {
  return elem::runOneToOne<elem::LnFast32>(pSrc, pDst, len);
}

}  // namespace vyx
