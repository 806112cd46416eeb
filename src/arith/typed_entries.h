// The arithmetic entries by element type, for the templates of the areas above that name one
// entry for every type they run over: scaling of real arrays, products and sums of complex ones.
#pragma once

#include "vyxs/arith.h"

namespace vyx::arith {

template <class T>
struct Entries;

template <>
struct Entries<Vyx32f> {
  static constexpr auto scale = vyxsMulC_32f;
  static constexpr auto scaleInPlace = vyxsMulC_32f_I;
};

template <>
struct Entries<Vyx64f> {
  static constexpr auto scale = vyxsMulC_64f;
  static constexpr auto scaleInPlace = vyxsMulC_64f_I;
};

template <>
struct Entries<Vyx32fc> {
  static constexpr auto multiply = vyxsMul_32fc;
  static constexpr auto multiplyInPlace = vyxsMul_32fc_I;
  static constexpr auto addInPlace = vyxsAdd_32fc_I;
};

template <>
struct Entries<Vyx64fc> {
  static constexpr auto multiply = vyxsMul_64fc;
  static constexpr auto multiplyInPlace = vyxsMul_64fc_I;
  static constexpr auto addInPlace = vyxsAdd_64fc_I;
};

}  // namespace vyx::arith
