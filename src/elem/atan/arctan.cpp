// Arctan of float arrays: the arguments checked, the whole array to the middle-accuracy entry
// of the vector math layer.
#include "elem/checked_entry.h"
#include "vyxs/elem.h"

using vyx::elem::checkedEntry;

VyxStatus vyxsArctan_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len) {
  return checkedEntry<vyx::ownsElemArctan_32f_Mid>(pSrc, pDst, len);
}
VyxStatus vyxsArctan_32f_I(Vyx32f* pSrcDst, int len) {
  return checkedEntry<vyx::ownsElemArctan_32f_Mid>(pSrcDst, pSrcDst, len);
}
VyxStatus vyxsArctan_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return checkedEntry<vyx::ownsElemArctan_64f_Mid>(pSrc, pDst, len);
}
VyxStatus vyxsArctan_64f_I(Vyx64f* pSrcDst, int len) {
  return checkedEntry<vyx::ownsElemArctan_64f_Mid>(pSrcDst, pSrcDst, len);
}
