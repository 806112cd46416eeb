// The exported element-wise entries by element type, for the templates of the areas above that
// name one entry for every type they run over: copies and zero fills, scaling of real arrays,
// products and sums of complex ones, reversal, the conjugate, and for integers the widening
// into the floating type that holds every value exactly (single precision for 8 and 16 bits,
// double for 32) and the narrowing back, rounded, scaled and saturated. The table names C
// entries alone, through their public declarations, so that it can sit below every area it
// serves.
#pragma once

#include "vyxs/arith.h"
#include "vyxs/convert.h"
#include "vyxs/frame.h"

namespace vyx {

template <class T>
struct TypedEntries;

template <>
struct TypedEntries<Vyx8u> {
  static constexpr auto widen = vyxsConvert_8u32f;
  static constexpr auto narrow = vyxsConvert_32f8u_Sfs;
};

template <>
struct TypedEntries<Vyx16u> {
  static constexpr auto widen = vyxsConvert_16u32f;
  static constexpr auto narrow = vyxsConvert_32f16u_Sfs;
};

template <>
struct TypedEntries<Vyx16s> {
  static constexpr auto widen = vyxsConvert_16s32f;
  static constexpr auto narrow = vyxsConvert_32f16s_Sfs;
};

template <>
struct TypedEntries<Vyx32s> {
  static constexpr auto narrow = vyxsConvert_64f32s_Sfs;
};

template <>
struct TypedEntries<Vyx32f> {
  static constexpr auto zero = vyxsZero_32f;
  static constexpr auto copy = vyxsCopy_32f;
  static constexpr auto scale = vyxsMulC_32f;
  static constexpr auto scaleInPlace = vyxsMulC_32f_I;
  static constexpr auto flip = vyxsFlip_32f;
};

template <>
struct TypedEntries<Vyx64f> {
  static constexpr auto zero = vyxsZero_64f;
  static constexpr auto copy = vyxsCopy_64f;
  static constexpr auto scale = vyxsMulC_64f;
  static constexpr auto scaleInPlace = vyxsMulC_64f_I;
  static constexpr auto flip = vyxsFlip_64f;
};

template <>
struct TypedEntries<Vyx32fc> {
  static constexpr auto zero = vyxsZero_32fc;
  static constexpr auto multiply = vyxsMul_32fc;
  static constexpr auto multiplyInPlace = vyxsMul_32fc_I;
  static constexpr auto addInPlace = vyxsAdd_32fc_I;
  static constexpr auto flip = vyxsFlip_32fc;
  static constexpr auto conjugate = vyxsConj_32fc;
};

template <>
struct TypedEntries<Vyx64fc> {
  static constexpr auto zero = vyxsZero_64fc;
  static constexpr auto multiply = vyxsMul_64fc;
  static constexpr auto multiplyInPlace = vyxsMul_64fc_I;
  static constexpr auto addInPlace = vyxsAdd_64fc_I;
  static constexpr auto flip = vyxsFlip_64fc;
  static constexpr auto conjugate = vyxsConj_64fc;
};

}  // namespace vyx
