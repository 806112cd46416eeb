#include "elem/dispatch.h"
#include "elem/one_to_one.h"
#include "elem/root/sqrt.h"

namespace vyx {

VyxStatus ownsElemSqrtKernel_64f_High(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  static int reportWord = 0;
  return elem::runOneToOne<elem::SqrtHigh64>(pSrc, pDst, len, &reportWord);
}

VyxStatus ownsElemMagnitudeKernel_64fc_Mid(const Vyx64fc* pSrc, Vyx64f* pDst, int len) {
  static int reportWord = 0;
  using Policy = elem::MagnitudeMid64;
  return elem::runKernel(
      Policy{},
      elem::KernelArrays<Policy>{{reinterpret_cast<const double*>(pSrc)}, {pDst}, &reportWord},
      len);
}

}  // namespace vyx
