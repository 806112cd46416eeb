// Arrays of real or complex elements as arrays of their floating-point components.
#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>

#include "vyxs/types.h"

namespace vyx {

template <class E>
struct ComponentsOf {
  using type = E;
  static constexpr int kCount = 1;
};
template <>
struct ComponentsOf<Vyx32fc> {
  using type = float;
  static constexpr int kCount = 2;
};
template <>
struct ComponentsOf<Vyx64fc> {
  using type = double;
  static constexpr int kCount = 2;
};
template <>
struct ComponentsOf<Vyx16sc> {
  using type = std::int16_t;
  static constexpr int kCount = 2;
};
template <>
struct ComponentsOf<Vyx32sc> {
  using type = std::int32_t;
  static constexpr int kCount = 2;
};

template <class E>
using Component = typename ComponentsOf<std::remove_const_t<E>>::type;

// 2 for a complex element, 1 for a real one.
template <class E>
inline constexpr int kComponents = ComponentsOf<std::remove_const_t<E>>::kCount;

template <class E>
inline constexpr bool kComplex = kComponents<E> == 2;

template <class E>
inline auto* components(E* p) {
  if constexpr (std::is_const_v<E>)
    return reinterpret_cast<const Component<E>*>(p);
  else
    return reinterpret_cast<Component<E>*>(p);
}

// The number of components of count elements.
template <class E, std::integral Count>
inline std::int64_t componentCount(Count count) {
  return static_cast<std::int64_t>(count) * kComponents<E>;
}

}  // namespace vyx
