// Argument checks shared by every exported function.
//
// Pointers come first, then the length, then a function's own arguments. The element-wise
// forms with 64-bit counts test the length first and the pointers after it.
#pragma once

#include <concepts>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "vyxs/types.h"

namespace vyx {

template <class... Pointers>
constexpr bool anyNull(const Pointers*... pointers) {
  return ((pointers == nullptr) || ...);
}

// vyxStsNullPointer, then vyxStsBadSize for len < 1, else vyxStsOk.
template <std::integral Count, class... Pointers>
constexpr VyxStatus checkArrays(Count len, const Pointers*... pointers) {
  if (anyNull(pointers...)) return vyxStsNullPointer;
  if (len < 1) return vyxStsBadSize;
  return vyxStsOk;
}

// The order of the element-wise 64-bit-count forms: vyxStsBadSize first.
template <class... Pointers>
constexpr VyxStatus checkArraysLengthFirst(VyxLen64 len, const Pointers*... pointers) {
  if (len < 1) return vyxStsBadSize;
  if (anyNull(pointers...)) return vyxStsNullPointer;
  return vyxStsOk;
}

// The order of an element-wise form, chosen by its count: a 32-bit count tests the pointers
// first, a 64-bit count the length first.
template <std::integral Count, class... Pointers>
constexpr VyxStatus checkElementwise(Count len, const Pointers*... pointers) {
  if constexpr (std::same_as<Count, VyxLen64>)
    return checkArraysLengthFirst(len, pointers...);
  else
    return checkArrays(len, pointers...);
}

// The value a caller passed for an enumeration, read as the unsigned 32 bits that travel:
// a C caller may pass any value, and reading one outside the enumerators as the enumeration
// itself would be undefined.
template <class Enumeration>
requires std::is_enum_v<Enumeration>
inline std::uint32_t enumValue(const Enumeration& value) {
  static_assert(sizeof(Enumeration) == 4);
  std::uint32_t raw = 0;
  std::memcpy(&raw, &value, sizeof raw);
  return raw;
}

// The caller's hint as an object hands it on to the objects it builds inside it, which record
// a hint and never read it: one outside the enumerators travels as the default.
inline VyxsAlgHint passedHint(const VyxsAlgHint& hint) {
  const std::uint32_t value = enumValue(hint);
  return value <= vyxHintPrecise ? static_cast<VyxsAlgHint>(value) : vyxHintDefault;
}

}  // namespace vyx
