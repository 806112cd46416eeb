// The conversion entries by element type, for the templates of the areas above that name one
// entry for every type they run over: the reversal of an array, the conjugate of complex ones.
#pragma once

#include "vyxs/convert.h"

namespace vyx::convert {

template <class T>
struct Entries;

template <>
struct Entries<Vyx32f> {
  static constexpr auto flip = vyxsFlip_32f;
};

template <>
struct Entries<Vyx64f> {
  static constexpr auto flip = vyxsFlip_64f;
};

template <>
struct Entries<Vyx32fc> {
  static constexpr auto flip = vyxsFlip_32fc;
  static constexpr auto conjugate = vyxsConj_32fc;
};

template <>
struct Entries<Vyx64fc> {
  static constexpr auto flip = vyxsFlip_64fc;
  static constexpr auto conjugate = vyxsConj_64fc;
};

}  // namespace vyx::convert
