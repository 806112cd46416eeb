// Copy and move of vectors. Only the element size matters; a copy is a move, since a copy onto
// the very same range must leave the data as they are.
#include "frame/byte_engine.h"
#include "frame/checks.h"
#include "vyxs/frame.h"

namespace vyx {
namespace {

// Every entry point below ends here. Element is deduced from both pointers, so a source and
// destination of different element types do not compile, and Count takes the type of the caller's
// length.
template <class Element, class Count>
VyxStatus moveElements(const Element* src, Element* dst, Count len) {
  // The check must come first: any status but vyxStsOk goes back to the caller unchanged, before
  // the move is called.
  if (const VyxStatus status = checkElementwise(len, src, dst); status != vyxStsOk) return status;
  // The move counts bytes, so the length is scaled in 64 bits: 300,000,000 elements of 8 bytes
  // give 2,400,000,000, which a 32-bit int could not hold.
  ownsMove_8u(src, dst,
              static_cast<std::int64_t>(len) * static_cast<std::int64_t>(sizeof(Element)));
  // The move hands no status back, so the check above is the sole source of any other result.
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx

using vyx::moveElements;

// The length counts elements, here and in the wider types; the scaling to bytes belongs to
// moveElements alone, so callers must not scale it themselves.
VyxStatus vyxsCopy_8u(const Vyx8u* pSrc, Vyx8u* pDst, int len) {
  return moveElements(pSrc, pDst, len);
}
VyxStatus vyxsCopy_16s(const Vyx16s* pSrc, Vyx16s* pDst, int len) {
  return moveElements(pSrc, pDst, len);
}
VyxStatus vyxsCopy_16sc(const Vyx16sc* pSrc, Vyx16sc* pDst, int len) {
  return moveElements(pSrc, pDst, len);
}
VyxStatus vyxsCopy_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len) {
  return moveElements(pSrc, pDst, len);
}
VyxStatus vyxsCopy_32s(const Vyx32s* pSrc, Vyx32s* pDst, int len) {
  return moveElements(pSrc, pDst, len);
}
VyxStatus vyxsCopy_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len) {
  return moveElements(pSrc, pDst, len);
}
VyxStatus vyxsCopy_32sc(const Vyx32sc* pSrc, Vyx32sc* pDst, int len) {
  return moveElements(pSrc, pDst, len);
}
VyxStatus vyxsCopy_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return moveElements(pSrc, pDst, len);
}
VyxStatus vyxsCopy_64s(const Vyx64s* pSrc, Vyx64s* pDst, int len) {
  return moveElements(pSrc, pDst, len);
}
VyxStatus vyxsCopy_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int len) {
  return moveElements(pSrc, pDst, len);
}
VyxStatus vyxsCopy_64sc(const Vyx64sc* pSrc, Vyx64sc* pDst, int len) {
  return moveElements(pSrc, pDst, len);
}

// The _L forms differ just in the length's type: Count becomes VyxLen64, so the length reaches the
// check without being narrowed to int.
VyxStatus vyxsCopy_32f_L(const Vyx32f* pSrc, Vyx32f* pDst, VyxLen64 len) {
  return moveElements(pSrc, pDst, len);
}
VyxStatus vyxsCopy_32fc_L(const Vyx32fc* pSrc, Vyx32fc* pDst, VyxLen64 len) {
  return moveElements(pSrc, pDst, len);
}
VyxStatus vyxsCopy_64f_L(const Vyx64f* pSrc, Vyx64f* pDst, VyxLen64 len) {
  return moveElements(pSrc, pDst, len);
}
VyxStatus vyxsCopy_64fc_L(const Vyx64fc* pSrc, Vyx64fc* pDst, VyxLen64 len) {
  return moveElements(pSrc, pDst, len);
}

// The Move functions share their instantiations with the Copy functions of the same types: this
// one and vyxsCopy_8u both run moveElements<Vyx8u, int>, so a change there alters both families.
VyxStatus vyxsMove_8u(const Vyx8u* pSrc, Vyx8u* pDst, int len) {
  return moveElements(pSrc, pDst, len);
}
VyxStatus vyxsMove_16s(const Vyx16s* pSrc, Vyx16s* pDst, int len) {
  return moveElements(pSrc, pDst, len);
}
VyxStatus vyxsMove_16sc(const Vyx16sc* pSrc, Vyx16sc* pDst, int len) {
  return moveElements(pSrc, pDst, len);
}
VyxStatus vyxsMove_32f(const Vyx32f* pSrc, Vyx32f* pDst, int len) {
  return moveElements(pSrc, pDst, len);
}
VyxStatus vyxsMove_32s(const Vyx32s* pSrc, Vyx32s* pDst, int len) {
  return moveElements(pSrc, pDst, len);
}
VyxStatus vyxsMove_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int len) {
  return moveElements(pSrc, pDst, len);
}
VyxStatus vyxsMove_32sc(const Vyx32sc* pSrc, Vyx32sc* pDst, int len) {
  return moveElements(pSrc, pDst, len);
}
VyxStatus vyxsMove_64f(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return moveElements(pSrc, pDst, len);
}
VyxStatus vyxsMove_64s(const Vyx64s* pSrc, Vyx64s* pDst, int len) {
  return moveElements(pSrc, pDst, len);
}
VyxStatus vyxsMove_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int len) {
  return moveElements(pSrc, pDst, len);
}
VyxStatus vyxsMove_64sc(const Vyx64sc* pSrc, Vyx64sc* pDst, int len) {
  return moveElements(pSrc, pDst, len);
}
