#include "elem/atan/arctan.h"
#include "elem/dispatch.h"
#include "elem/one_to_one.h"

namespace vyx {

VyxStatus ownsElemArctanKernel_32f_Mid(const Vyx32f* pSrc, Vyx32f* pDst, int len) {
  static int reportWord = 0;
  return elem::runOneToOne<elem::ArctanMid32>(pSrc, pDst, len, &reportWord);
}

VyxStatus ownsElemArctanKernel_64f_Mid(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  static int reportWord = 0;
  return elem::runOneToOne<elem::ArctanMid64>(pSrc, pDst, len, &reportWord);
}

}  // namespace vyx
