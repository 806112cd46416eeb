// The element types of the filters: a real element is one component, a complex one two
// interleaved components of its real type.
#pragma once

#include <cstdint>

#include "vyxs/types.h"

namespace vyx::fir {

template <class E>
struct ElementTraits {
  using Component = E;
  static constexpr int kComponents = 1;
};
template <>
struct ElementTraits<Vyx32fc> {
  using Component = float;
  static constexpr int kComponents = 2;
};
template <>
struct ElementTraits<Vyx64fc> {
  using Component = double;
  static constexpr int kComponents = 2;
};
template <>
struct ElementTraits<Vyx16sc> {
  using Component = std::int16_t;
  static constexpr int kComponents = 2;
};

template <class E>
using Component = typename ElementTraits<E>::Component;
template <class E>
inline constexpr int kComponents = ElementTraits<E>::kComponents;

template <class E>
inline Component<E>* components(E* p) {
  return reinterpret_cast<Component<E>*>(p);
}
template <class E>
inline const Component<E>* components(const E* p) {
  return reinterpret_cast<const Component<E>*>(p);
}

}  // namespace vyx::fir
