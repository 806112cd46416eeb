/*
 * Double-precision square root and complex magnitude, three variants of each: an entry point does
 * no arithmetic, it only picks the policy and returns the status of the shared kernel runner.
 */
#include "elem/dispatch.h"
#include "elem/one_to_one.h"
#include "elem/root/sqrt.h"

namespace vyx {
namespace {

// The complex source is read as a flat run of doubles, two to an element. len is passed on
// undoubled, so Policy itself has to step two doubles for each result.
template <class Policy>
VyxStatus magnitude(const Vyx64fc* pSrc, Vyx64f* pDst, int len) {
  return elem::runKernel(
      Policy{}, elem::KernelArrays<Policy>{{reinterpret_cast<const double*>(pSrc)}, {pDst}}, len);
}

}  // namespace

VyxStatus ownsElemSqrtKernel_64f_Mid(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return elem::runOneToOne<elem::SqrtMid64>(pSrc, pDst, len);
}
VyxStatus ownsElemSqrtKernel_64f_High(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return elem::runOneToOne<elem::SqrtHigh64>(pSrc, pDst, len);
}
VyxStatus ownsElemSqrtKernel_64f_Fast(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return elem::runOneToOne<elem::SqrtFast64>(pSrc, pDst, len);
}

// Source elements are pairs and results single doubles, so these go through magnitude, not
// runOneToOne.
VyxStatus ownsElemMagnitudeKernel_64fc_Mid(const Vyx64fc* pSrc, Vyx64f* pDst, int len) {
  return magnitude<elem::MagnitudeMid64>(pSrc, pDst, len);
}
VyxStatus ownsElemMagnitudeKernel_64fc_High(const Vyx64fc* pSrc, Vyx64f* pDst, int len) {
  return magnitude<elem::MagnitudeHigh64>(pSrc, pDst, len);
}
VyxStatus ownsElemMagnitudeKernel_64fc_Fast(const Vyx64fc* pSrc, Vyx64f* pDst, int len) {
  return magnitude<elem::MagnitudeFast64>(pSrc, pDst, len);
}

}  // namespace vyx
