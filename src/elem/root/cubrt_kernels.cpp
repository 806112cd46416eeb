#include "elem/dispatch.h"
#include "elem/one_to_one.h"
#include "elem/root/cubrt.h"

namespace vyx {

VyxStatus ownsElemCubrtKernel_32f_Mid(const Vyx32f* pSrc, Vyx32f* pDst, int len) {
  static int reportWord = 0;
  return elem::runOneToOne<elem::CubrtMid32>(pSrc, pDst, len, &reportWord);
}

VyxStatus ownsElemCubrtKernel_32f_High(const Vyx32f* pSrc, Vyx32f* pDst, int len) {
  static int reportWord = 0;
  return elem::runOneToOne<elem::CubrtHigh32>(pSrc, pDst, len, &reportWord);
}

VyxStatus ownsElemCubrtKernel_32f_Fast(const Vyx32f* pSrc, Vyx32f* pDst, int len) {
  static int reportWord = 0;
  return elem::runOneToOne<elem::CubrtFast32>(pSrc, pDst, len, &reportWord);
}

}  // namespace vyx
