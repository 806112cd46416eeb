// Exp of float arrays: the arguments checked, the whole array to the middle-accuracy entry of
// the vector math layer.
#include "elem/dispatch.h"
#include "frame/checks.h"
#include "vyxs/elem.h"

namespace vyx {
namespace {

template <class T>
VyxStatus exponential(const T* pSrc, T* pDst, int len) {
  if (const VyxStatus s = checkArrays(len, pSrc, pDst); s != vyxStsOk) return s;
  if constexpr (sizeof(T) == 4)
    return ownsElemExp_32f_Mid(pSrc, pDst, len);
  else
    return ownsElemExp_64f_Mid(pSrc, pDst, len);
}

}  // namespace
}  // namespace vyx

VyxStatus vyxsExp_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len) {
  return vyx::exponential(pSrc, pDst, len);
}
VyxStatus vyxsExp_32f_I(Vyx32f* pSrcDst, int len) {
  return vyx::exponential(pSrcDst, pSrcDst, len);
}
VyxStatus vyxsExp_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return vyx::exponential(pSrc, pDst, len);
}
VyxStatus vyxsExp_64f_I(Vyx64f* pSrcDst, int len) {
  return vyx::exponential(pSrcDst, pSrcDst, len);
}
