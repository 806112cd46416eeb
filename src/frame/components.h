// What the element-wise families of every area share: complex arrays seen as arrays of their
// components, complex constants as repeating pairs, and the lane type that holds an exact sum.
#pragma once

#include <cstdint>
#include <type_traits>

#include "simd/loop.h"
#include "vyxs/types.h"

namespace vyx {

template <class C>
struct ComponentOf {
  using type = C;
};
template <>
struct ComponentOf<Vyx16sc> {
  using type = Vyx16s;
};
template <>
struct ComponentOf<Vyx32sc> {
  using type = Vyx32s;
};
template <>
struct ComponentOf<Vyx32fc> {
  using type = Vyx32f;
};
template <>
struct ComponentOf<Vyx64fc> {
  using type = Vyx64f;
};
// The component type of a complex element, or the element type itself.
template <class C>
using Component = typename ComponentOf<std::remove_const_t<C>>::type;

template <class C>
inline constexpr bool kComplex = !std::is_same_v<Component<C>, std::remove_const_t<C>>;

// Components in an element: 2 for complex types.
template <class C>
inline constexpr std::int64_t kComponents = kComplex<C> ? 2 : 1;

// An array of elements as its components, in memory order.
template <class C>
inline const Component<C>* components(const C* p) {
  return reinterpret_cast<const Component<C>*>(p);
}
template <class C>
inline Component<C>* components(C* p) {
  return reinterpret_cast<Component<C>*>(p);
}

// A constant element over the components: a broadcast value, or a repeating {re, im} pair.
template <class C>
inline simd::Constant<Component<C>> constantOf(C value) {
  if constexpr (kComplex<C>)
    return simd::pairConstant(value.re, value.im);
  else
    return simd::constant(value);
}

// The signed lane type twice as wide as T: it holds any sum or difference of two T exactly.
template <class T>
using SumLane = simd::SignedOf<simd::Wider<T>>;

}  // namespace vyx
