// The exported float functions that hand the whole array to one dispatch entry: the arguments
// checked (a null array vyxStsNullPointer, then len < 1 vyxStsBadSize, nothing touched), then
// the entry of the function's row and accuracy, whose status is the call's.
#pragma once

#include "elem/dispatch.h"
#include "frame/checks.h"

namespace vyx::elem {

template <auto kEntry, class T>
VyxStatus checkedEntry(const T* pSrc, T* pDst, int len) {
  if (const VyxStatus s = checkArrays(len, pSrc, pDst); s != vyxStsOk) return s;
  return kEntry(pSrc, pDst, len);
}

}  // namespace vyx::elem
