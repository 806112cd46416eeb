// The copy and zero-fill entries by element type, for the templates of the areas above that
// name one entry for every type they run over.
#pragma once

#include "vyxs/frame.h"

namespace vyx {

template <class T>
struct CopyEntries;

template <>
struct CopyEntries<Vyx32f> {
  static constexpr auto zero = vyxsZero_32f;
  static constexpr auto copy = vyxsCopy_32f;
};

template <>
struct CopyEntries<Vyx64f> {
  static constexpr auto zero = vyxsZero_64f;
  static constexpr auto copy = vyxsCopy_64f;
};

template <>
struct CopyEntries<Vyx32fc> {
  static constexpr auto zero = vyxsZero_32fc;
};

template <>
struct CopyEntries<Vyx64fc> {
  static constexpr auto zero = vyxsZero_64fc;
};

}  // namespace vyx
