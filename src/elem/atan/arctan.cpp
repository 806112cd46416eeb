// Arctan of float arrays: the arguments checked, the whole array to the middle-accuracy entry
// of the vector math layer.
#include "elem/dispatch.h"
#include "frame/checks.h"
#include "vyxs/elem.h"

namespace vyx {
namespace {

template <class T>
VyxStatus arcTangent(const T* pSrc, T* pDst, int len) {
  if (const VyxStatus s = checkArrays(len, pSrc, pDst); s != vyxStsOk) return s;
  if constexpr (sizeof(T) == 4)
    return ownsElemArctan_32f_Mid(pSrc, pDst, len);
  else
    return ownsElemArctan_64f_Mid(pSrc, pDst, len);
}

}  // namespace
}  // namespace vyx

VyxStatus vyxsArctan_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len) {
  return vyx::arcTangent(pSrc, pDst, len);
}
VyxStatus vyxsArctan_32f_I(Vyx32f* pSrcDst, int len) {
  return vyx::arcTangent(pSrcDst, pSrcDst, len);
}
VyxStatus vyxsArctan_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return vyx::arcTangent(pSrc, pDst, len);
}
VyxStatus vyxsArctan_64f_I(Vyx64f* pSrcDst, int len) {
  return vyx::arcTangent(pSrcDst, pSrcDst, len);
}
