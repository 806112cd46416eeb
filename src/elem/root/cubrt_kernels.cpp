#include "elem/dispatch.h"
#include "elem/one_to_one.h"
#include "elem/root/cubrt.h"

namespace vyx {

VyxStatus ownsElemCubrtKernel_32f_Mid(const Vyx32f* pSrc, Vyx32f* pDst, int len) {
  return elem::runOneToOne<elem::CubrtMid32>(pSrc, pDst, len);
}

VyxStatus ownsElemCubrtKernel_32f_High(const Vyx32f* pSrc, Vyx32f* pDst, int len) {
  return elem::runOneToOne<elem::CubrtHigh32>(pSrc, pDst, len);
}

VyxStatus ownsElemCubrtKernel_32f_Fast(const Vyx32f* pSrc, Vyx32f* pDst, int len) {
  return elem::runOneToOne<elem::CubrtFast32>(pSrc, pDst, len);
}

// Double precision, for the power kernel's thirds: no special lanes but the inverse's zeros,
// infinities and NaN, which give no warning.
VyxStatus ownsElemCubrtKernel_64f_Fast(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return elem::runUnary<elem::CubrtFast64>(pSrc, pDst, len);
}

VyxStatus ownsElemPow2o3Kernel_64f_Fast(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return elem::runUnary<elem::Pow2o3Fast64>(pSrc, pDst, len);
}

VyxStatus ownsElemInvCubrtKernel_64f_Fast(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return elem::runUnary<elem::InvCubrtFast64>(pSrc, pDst, len);
}

}  // namespace vyx
