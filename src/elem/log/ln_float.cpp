// Ln of float arrays: the arguments checked, the whole array to the middle-accuracy entry of
// the vector math layer, whose warnings become Ln's own: a zero (18) becomes vyxStsWarnLnZero, a
// negative value or -Inf (19) vyxStsWarnLnNegative, whichever element came last.
#include "elem/checked_entry.h"
#include "vyxs/elem.h"

namespace vyx::elem {
namespace {

template <auto kEntry, class T>
VyxStatus logarithm(const T* pSrc, T* pDst, int len) {
  const VyxStatus status = elem::checkedEntry<kEntry>(pSrc, pDst, len);
  if (status == vyxStsWarnSingularity) return vyxStsWarnLnZero;
  if (status == vyxStsWarnDomain) return vyxStsWarnLnNegative;
  return status;
}

}  // namespace
}  // namespace vyx::elem

VyxStatus vyxsLn_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len) {
  return vyx::elem::logarithm<vyx::ownsElemLn_32f_Mid>(pSrc, pDst, len);
}
VyxStatus vyxsLn_32f_I(Vyx32f* pSrcDst, int len) {
  return vyx::elem::logarithm<vyx::ownsElemLn_32f_Mid>(pSrcDst, pSrcDst, len);
}
VyxStatus vyxsLn_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return vyx::elem::logarithm<vyx::ownsElemLn_64f_Mid>(pSrc, pDst, len);
}
VyxStatus vyxsLn_64f_I(Vyx64f* pSrcDst, int len) {
  return vyx::elem::logarithm<vyx::ownsElemLn_64f_Mid>(pSrcDst, pSrcDst, len);
}
