// Aligned allocation through vyxcore. No other function of the library allocates.
#include "frame/allocation.h"

#include "vyxcore.h"
#include "vyxs/frame.h"

namespace vyx {
namespace {

// Turns an element count into a byte count, refuses it with a null pointer or passes it to
// vyxcore, and returns vyxcore's pointer unchanged apart from its type. The type of len picks both
// the size limit and the vyxcore entry, so the exported functions below differ only in Element and
// Count. Nothing here initialises the elements.
template <class Element, std::integral Count>
Element* allocate(Count len) {
  const std::uint64_t bytes = allocationBytes<sizeof(Element)>(len);
  // Zero stands for every refusal, so a length below 1 and a byte count over the limit both end
  // here without reaching vyxcore.
  if (bytes == 0) return nullptr;
  // allocationBytes tests for the same exact type, which keeps the narrowing to int below
  // lossless: any other Count is capped at 0x7FFFFFFF bytes. With 4-byte elements, 536870911
  // passes as 2147483644 bytes, while 536870912 would need 2^31 and is refused.
  if constexpr (std::same_as<Count, VyxLen64>)
    return static_cast<Element*>(vyxMalloc_L(bytes));
  else
    return static_cast<Element*>(vyxMalloc(static_cast<int>(bytes)));
}

}  // namespace
}  // namespace vyx

using vyx::allocate;

Vyx8u* vyxsMalloc_8u(int len) { return allocate<Vyx8u>(len); }
Vyx8s* vyxsMalloc_8s(int len) { return allocate<Vyx8s>(len); }
Vyx16u* vyxsMalloc_16u(int len) { return allocate<Vyx16u>(len); }
Vyx16s* vyxsMalloc_16s(int len) { return allocate<Vyx16s>(len); }
Vyx8sc* vyxsMalloc_8sc(int len) { return allocate<Vyx8sc>(len); }
Vyx16sc* vyxsMalloc_16sc(int len) { return allocate<Vyx16sc>(len); }
Vyx32f* vyxsMalloc_32f(int len) { return allocate<Vyx32f>(len); }
Vyx32s* vyxsMalloc_32s(int len) { return allocate<Vyx32s>(len); }
Vyx32u* vyxsMalloc_32u(int len) { return allocate<Vyx32u>(len); }
Vyx32fc* vyxsMalloc_32fc(int len) { return allocate<Vyx32fc>(len); }
Vyx32sc* vyxsMalloc_32sc(int len) { return allocate<Vyx32sc>(len); }
Vyx64f* vyxsMalloc_64f(int len) { return allocate<Vyx64f>(len); }
Vyx64s* vyxsMalloc_64s(int len) { return allocate<Vyx64s>(len); }
Vyx64fc* vyxsMalloc_64fc(int len) { return allocate<Vyx64fc>(len); }
Vyx64sc* vyxsMalloc_64sc(int len) { return allocate<Vyx64sc>(len); }

// VyxLen64 lengths select the vyxMalloc_L branch, so these requests may exceed 0x7FFFFFFF bytes.
Vyx8u* vyxsMalloc_8u_L(VyxLen64 len) { return allocate<Vyx8u>(len); }
Vyx8s* vyxsMalloc_8s_L(VyxLen64 len) { return allocate<Vyx8s>(len); }
Vyx16u* vyxsMalloc_16u_L(VyxLen64 len) { return allocate<Vyx16u>(len); }
Vyx16s* vyxsMalloc_16s_L(VyxLen64 len) { return allocate<Vyx16s>(len); }
Vyx8sc* vyxsMalloc_8sc_L(VyxLen64 len) { return allocate<Vyx8sc>(len); }
Vyx16sc* vyxsMalloc_16sc_L(VyxLen64 len) { return allocate<Vyx16sc>(len); }
Vyx32f* vyxsMalloc_32f_L(VyxLen64 len) { return allocate<Vyx32f>(len); }
Vyx32s* vyxsMalloc_32s_L(VyxLen64 len) { return allocate<Vyx32s>(len); }
Vyx32u* vyxsMalloc_32u_L(VyxLen64 len) { return allocate<Vyx32u>(len); }
Vyx32fc* vyxsMalloc_32fc_L(VyxLen64 len) { return allocate<Vyx32fc>(len); }
Vyx32sc* vyxsMalloc_32sc_L(VyxLen64 len) { return allocate<Vyx32sc>(len); }
Vyx64f* vyxsMalloc_64f_L(VyxLen64 len) { return allocate<Vyx64f>(len); }
Vyx64s* vyxsMalloc_64s_L(VyxLen64 len) { return allocate<Vyx64s>(len); }
Vyx64fc* vyxsMalloc_64fc_L(VyxLen64 len) { return allocate<Vyx64fc>(len); }
Vyx64sc* vyxsMalloc_64sc_L(VyxLen64 len) { return allocate<Vyx64sc>(len); }

// One release function serves both families and all element types, because allocate adds no header
// or offset to the pointer.
void vyxsFree(void* ptr) { vyxFree(ptr); }
