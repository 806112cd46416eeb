// Ln of float arrays: the arguments checked, the whole array to the middle-accuracy entry of
// the vector math layer, whose warnings become Ln's own: a zero (18) becomes vyxStsWarnLnZero, a
// negative value or -Inf (19) vyxStsWarnLnNegative, whichever element came last.
#include "elem/dispatch.h"
#include "frame/checks.h"
#include "vyxs/elem.h"

namespace vyx {
namespace {

template <class T>
VyxStatus logarithm(const T* pSrc, T* pDst, int len) {
  if (const VyxStatus s = checkArrays(len, pSrc, pDst); s != vyxStsOk) return s;
  VyxStatus status;
  if constexpr (sizeof(T) == 4)
    status = ownsElemLn_32f_Mid(pSrc, pDst, len);
  else
    status = ownsElemLn_64f_Mid(pSrc, pDst, len);
  if (status == vyxStsWarnSingularity) return vyxStsWarnLnZero;
  if (status == vyxStsWarnDomain) return vyxStsWarnLnNegative;
  return status;
}

}  // namespace
}  // namespace vyx

VyxStatus vyxsLn_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len) {
  return vyx::logarithm(pSrc, pDst, len);
}
VyxStatus vyxsLn_32f_I(Vyx32f* pSrcDst, int len) { return vyx::logarithm(pSrcDst, pSrcDst, len); }
VyxStatus vyxsLn_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return vyx::logarithm(pSrc, pDst, len);
}
VyxStatus vyxsLn_64f_I(Vyx64f* pSrcDst, int len) { return vyx::logarithm(pSrcDst, pSrcDst, len); }
