// Set and zero of vectors. A value is written as its bit pattern.
#include "frame/byte_engine.h"
#include "frame/checks.h"
#include "vyxs/frame.h"

namespace vyx {
namespace {

// The fill is picked by the element's width alone, at compile time, so types of equal size, such
// as Vyx32f and Vyx32s, share one instantiation of ownsSetFill. The value is a by-value parameter,
// so the pattern is read from a local copy and not from the caller's variable.
template <class Element>
VyxStatus setElements(Element value, Element* dst, int len) {
  // Any status but vyxStsOk goes back unchanged, before the fill runs.
  if (const VyxStatus status = checkArrays(len, dst); status != vyxStsOk) return status;
  ownsSetFill<sizeof(Element)>(&value, dst, len);
  return vyxStsOk;
}

// Count is deduced from the caller's length, so one body serves both the int entries and the
// VyxLen64 ones.
template <class Element, class Count>
VyxStatus zeroElements(Element* dst, Count len) {
  if (const VyxStatus status = checkElementwise(len, dst); status != vyxStsOk) return status;
  // The length is widened before the multiplication: 2147483647 elements of 16 bytes make
  // 34359738352 bytes, which an int product could not hold. All-zero bytes are integer 0 and
  // floating +0, so one byte fill suits every element type here, both parts of a complex one
  // included.
  ownsZeroFill_8u(dst, static_cast<std::int64_t>(len) * static_cast<std::int64_t>(sizeof(Element)));
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx

using vyx::setElements;
using vyx::zeroElements;

VyxStatus vyxsSet_8u(Vyx8u val, Vyx8u* pDst, int len) { return setElements(val, pDst, len); }
VyxStatus vyxsSet_16s(Vyx16s val, Vyx16s* pDst, int len) { return setElements(val, pDst, len); }
VyxStatus vyxsSet_16sc(Vyx16sc val, Vyx16sc* pDst, int len) { return setElements(val, pDst, len); }
VyxStatus vyxsSet_32f(Vyx32f val, Vyx32f* pDst, int len) { return setElements(val, pDst, len); }
VyxStatus vyxsSet_32s(Vyx32s val, Vyx32s* pDst, int len) { return setElements(val, pDst, len); }
// A complex value is one element: its real and imaginary parts repeat together as a single 8-byte
// pattern, and len counts pairs.
VyxStatus vyxsSet_32fc(Vyx32fc val, Vyx32fc* pDst, int len) { return setElements(val, pDst, len); }
VyxStatus vyxsSet_32sc(Vyx32sc val, Vyx32sc* pDst, int len) { return setElements(val, pDst, len); }
VyxStatus vyxsSet_64f(Vyx64f val, Vyx64f* pDst, int len) { return setElements(val, pDst, len); }
VyxStatus vyxsSet_64s(Vyx64s val, Vyx64s* pDst, int len) { return setElements(val, pDst, len); }
VyxStatus vyxsSet_64fc(Vyx64fc val, Vyx64fc* pDst, int len) { return setElements(val, pDst, len); }
VyxStatus vyxsSet_64sc(Vyx64sc val, Vyx64sc* pDst, int len) { return setElements(val, pDst, len); }

VyxStatus vyxsZero_8u(Vyx8u* pDst, int len) { return zeroElements(pDst, len); }
VyxStatus vyxsZero_16s(Vyx16s* pDst, int len) { return zeroElements(pDst, len); }
VyxStatus vyxsZero_16sc(Vyx16sc* pDst, int len) { return zeroElements(pDst, len); }
VyxStatus vyxsZero_32f(Vyx32f* pDst, int len) { return zeroElements(pDst, len); }
VyxStatus vyxsZero_32s(Vyx32s* pDst, int len) { return zeroElements(pDst, len); }
VyxStatus vyxsZero_32fc(Vyx32fc* pDst, int len) { return zeroElements(pDst, len); }
VyxStatus vyxsZero_32sc(Vyx32sc* pDst, int len) { return zeroElements(pDst, len); }
VyxStatus vyxsZero_64f(Vyx64f* pDst, int len) { return zeroElements(pDst, len); }
VyxStatus vyxsZero_64s(Vyx64s* pDst, int len) { return zeroElements(pDst, len); }
VyxStatus vyxsZero_64fc(Vyx64fc* pDst, int len) { return zeroElements(pDst, len); }
VyxStatus vyxsZero_64sc(Vyx64sc* pDst, int len) { return zeroElements(pDst, len); }

// The _L forms pass their VyxLen64 length on without narrowing it to int; it counts elements, not
// bytes.
VyxStatus vyxsZero_32f_L(Vyx32f* pDst, VyxLen64 len) { return zeroElements(pDst, len); }
VyxStatus vyxsZero_32fc_L(Vyx32fc* pDst, VyxLen64 len) { return zeroElements(pDst, len); }
VyxStatus vyxsZero_64f_L(Vyx64f* pDst, VyxLen64 len) { return zeroElements(pDst, len); }
VyxStatus vyxsZero_64fc_L(Vyx64fc* pDst, VyxLen64 len) { return zeroElements(pDst, len); }
