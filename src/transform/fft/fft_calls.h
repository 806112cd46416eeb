// The exported FFT and DFT objects as the transforms built on them call them: one record per
// element type, so that a template over the element type names each entry once.
//
// RealFft<T> is the real transform of T data with the products of its packed spectra that the
// callers run between the two directions; ComplexFft<T> the complex transform of interleaved
// pairs of T. RealDft<T>, ComplexDft<T> and SplitDft<T> are the transforms of any length: real,
// interleaved complex, and complex held as separate parts. The element-wise entries the same
// callers run are in frame/typed_entries.h.
#pragma once

#include <bit>
#include <cstdint>

#include "vyxs/transform.h"

namespace vyx::transform {

// The order of the shortest FFT that holds n >= 1 points: the smallest k with 2^k >= n.
inline constexpr int orderAtLeast(std::int64_t n) {
  return static_cast<int>(std::bit_width(static_cast<std::uint64_t>(n - 1)));
}

template <class T>
struct RealFft;

template <>
struct RealFft<float> {
  using Spec = VyxsFFTSpec_R_32f;
  static constexpr auto getSize = vyxsFFTGetSize_R_32f;
  static constexpr auto init = vyxsFFTInit_R_32f;
  static constexpr auto forwardPerm = vyxsFFTFwd_RToPerm_32f;
  static constexpr auto inversePerm = vyxsFFTInv_PermToR_32f;
  static constexpr auto forwardPack = vyxsFFTFwd_RToPack_32f;
  static constexpr auto inversePack = vyxsFFTInv_PackToR_32f;
  static constexpr auto forwardCcs = vyxsFFTFwd_RToCCS_32f;
  static constexpr auto inverseCcs = vyxsFFTInv_CCSToR_32f;
  static constexpr auto mulPerm = vyxsMulPerm_32f;
  static constexpr auto mulPermInPlace = vyxsMulPerm_32f_I;
  static constexpr auto mulPackConjInPlace = vyxsMulPackConj_32f_I;
};

template <>
struct RealFft<double> {
  using Spec = VyxsFFTSpec_R_64f;
  static constexpr auto getSize = vyxsFFTGetSize_R_64f;
  static constexpr auto init = vyxsFFTInit_R_64f;
  static constexpr auto forwardPerm = vyxsFFTFwd_RToPerm_64f;
  static constexpr auto inversePerm = vyxsFFTInv_PermToR_64f;
  static constexpr auto forwardPack = vyxsFFTFwd_RToPack_64f;
  static constexpr auto inversePack = vyxsFFTInv_PackToR_64f;
  static constexpr auto forwardCcs = vyxsFFTFwd_RToCCS_64f;
  static constexpr auto inverseCcs = vyxsFFTInv_CCSToR_64f;
  static constexpr auto mulPerm = vyxsMulPerm_64f;
  static constexpr auto mulPermInPlace = vyxsMulPerm_64f_I;
  static constexpr auto mulPackConjInPlace = vyxsMulPackConj_64f_I;
};

template <class T>
struct ComplexFft;

template <>
struct ComplexFft<float> {
  using Spec = VyxsFFTSpec_C_32fc;
  using Complex = Vyx32fc;
  static constexpr auto getSize = vyxsFFTGetSize_C_32fc;
  static constexpr auto init = vyxsFFTInit_C_32fc;
  static constexpr auto forward = vyxsFFTFwd_CToC_32fc;
  static constexpr auto inverse = vyxsFFTInv_CToC_32fc;
};

template <>
struct ComplexFft<double> {
  using Spec = VyxsFFTSpec_C_64fc;
  using Complex = Vyx64fc;
  static constexpr auto getSize = vyxsFFTGetSize_C_64fc;
  static constexpr auto init = vyxsFFTInit_C_64fc;
  static constexpr auto forward = vyxsFFTFwd_CToC_64fc;
  static constexpr auto inverse = vyxsFFTInv_CToC_64fc;
};

template <class T>
struct RealDft;

template <>
struct RealDft<float> {
  using Spec = VyxsDFTSpec_R_32f;
  static constexpr auto getSize = vyxsDFTGetSize_R_32f;
  static constexpr auto init = vyxsDFTInit_R_32f;
  static constexpr auto forwardPerm = vyxsDFTFwd_RToPerm_32f;
  static constexpr auto forwardCcs = vyxsDFTFwd_RToCCS_32f;
};

template <>
struct RealDft<double> {
  using Spec = VyxsDFTSpec_R_64f;
  static constexpr auto getSize = vyxsDFTGetSize_R_64f;
  static constexpr auto init = vyxsDFTInit_R_64f;
  static constexpr auto forwardPerm = vyxsDFTFwd_RToPerm_64f;
  static constexpr auto forwardCcs = vyxsDFTFwd_RToCCS_64f;
};

template <class T>
struct ComplexDft;

template <>
struct ComplexDft<float> {
  using Spec = VyxsDFTSpec_C_32fc;
  using Complex = Vyx32fc;
  static constexpr auto getSize = vyxsDFTGetSize_C_32fc;
  static constexpr auto init = vyxsDFTInit_C_32fc;
  static constexpr auto forward = vyxsDFTFwd_CToC_32fc;
  static constexpr auto inverse = vyxsDFTInv_CToC_32fc;
};

template <>
struct ComplexDft<double> {
  using Spec = VyxsDFTSpec_C_64fc;
  using Complex = Vyx64fc;
  static constexpr auto getSize = vyxsDFTGetSize_C_64fc;
  static constexpr auto init = vyxsDFTInit_C_64fc;
  static constexpr auto forward = vyxsDFTFwd_CToC_64fc;
  static constexpr auto inverse = vyxsDFTInv_CToC_64fc;
};

template <class T>
struct SplitDft;

template <>
struct SplitDft<float> {
  using Spec = VyxsDFTSpec_C_32f;
  static constexpr auto getSize = vyxsDFTGetSize_C_32f;
  static constexpr auto init = vyxsDFTInit_C_32f;
  static constexpr auto forward = vyxsDFTFwd_CToC_32f;
};

template <>
struct SplitDft<double> {
  using Spec = VyxsDFTSpec_C_64f;
  static constexpr auto getSize = vyxsDFTGetSize_C_64f;
  static constexpr auto init = vyxsDFTInit_C_64f;
  static constexpr auto forward = vyxsDFTFwd_CToC_64f;
};

}  // namespace vyx::transform
