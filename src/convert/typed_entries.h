// The conversion entries by element type, for the templates of the areas above that name one
// entry for every type they run over: the reversal of an array, the conjugate of complex ones,
// and for integers the widening into the floating type that holds every value exactly (single
// precision for 8 and 16 bits, double for 32) and the narrowing back, rounded, scaled and
// saturated.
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

template <>
struct Entries<Vyx8u> {
  static constexpr auto widen = vyxsConvert_8u32f;
  static constexpr auto narrow = vyxsConvert_32f8u_Sfs;
};

template <>
struct Entries<Vyx16u> {
  static constexpr auto widen = vyxsConvert_16u32f;
  static constexpr auto narrow = vyxsConvert_32f16u_Sfs;
};

template <>
struct Entries<Vyx16s> {
  static constexpr auto widen = vyxsConvert_16s32f;
  static constexpr auto narrow = vyxsConvert_32f16s_Sfs;
};

template <>
struct Entries<Vyx32s> {
  static constexpr auto narrow = vyxsConvert_64f32s_Sfs;
};

}  // namespace vyx::convert
