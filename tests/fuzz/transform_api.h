// The transform exports of one precision, by layout, as the fuzz target calls them.
#pragma once

#include "vyxs.h"

namespace vyx::fuzz {

// Packed real spectra, in the order the real computes take them.
enum class Packing { CCS, Pack, Perm };

// The primary template has no definition, so a precision other than the two specialised below
// fails to compile. The callers are templates instantiated for both, so the specialisations must
// offer the same member names, with matching parameter orders and table orders. Half precision
// does not pass through here: halfCase calls its exports directly.
template <class T>
struct TransformApi;

template <>
struct TransformApi<float> {
  using Complex = Vyx32fc;
  // FFT
  static constexpr auto fftSizeC = vyxsFFTGetSize_C_32fc;
  // The object for separate real and imaginary arrays is sized, built and run apart from the
  // interleaved one: complexCase keeps one of each, so size, Init and compute must come from the
  // same layout. FFT queries take the order where DFT queries take the length: 1024 points are
  // passed as 10.
  static constexpr auto fftSizeS = vyxsFFTGetSize_C_32f;
  static constexpr auto fftSizeR = vyxsFFTGetSize_R_32f;
  // The FFT Inits return the object's address through their first parameter, so computes must use
  // that address and not assume the start of the spec memory.
  static constexpr auto fftInitC = vyxsFFTInit_C_32fc;
  static constexpr auto fftInitS = vyxsFFTInit_C_32f;
  static constexpr auto fftInitR = vyxsFFTInit_R_32f;
  // Indexed by the inverse flag as a bool: false picks forward at 0, true picks inverse at 1.
  // Taking the element type from the forward export makes a mismatched inverse signature a compile
  // error.
  static constexpr decltype(&vyxsFFTFwd_CToC_32fc) fftC[2] = {vyxsFFTFwd_CToC_32fc,
                                                              vyxsFFTInv_CToC_32fc};
  static constexpr decltype(&vyxsFFTFwd_CToC_32fc_I) fftCI[2] = {vyxsFFTFwd_CToC_32fc_I,
                                                                 vyxsFFTInv_CToC_32fc_I};
  static constexpr decltype(&vyxsFFTFwd_CToC_32f) fftS[2] = {vyxsFFTFwd_CToC_32f,
                                                             vyxsFFTInv_CToC_32f};
  static constexpr decltype(&vyxsFFTFwd_CToC_32f_I) fftSI[2] = {vyxsFFTFwd_CToC_32f_I,
                                                                vyxsFFTInv_CToC_32f_I};
  // Indexed by the value of Packing, here and in the other three-entry tables; reordering the enum
  // without them would run one packing against another's layout.
  static constexpr decltype(&vyxsFFTFwd_RToCCS_32f) fftFwdR[3] = {
      vyxsFFTFwd_RToCCS_32f, vyxsFFTFwd_RToPack_32f, vyxsFFTFwd_RToPerm_32f};
  static constexpr decltype(&vyxsFFTInv_CCSToR_32f) fftInvR[3] = {
      vyxsFFTInv_CCSToR_32f, vyxsFFTInv_PackToR_32f, vyxsFFTInv_PermToR_32f};
  // In place, one array holds both input and result, so it needs the longer of the two lengths: 8
  // real points take 10 values in CCS but 8 in Pack or Perm.
  static constexpr decltype(&vyxsFFTFwd_RToCCS_32f_I) fftFwdRI[3] = {
      vyxsFFTFwd_RToCCS_32f_I, vyxsFFTFwd_RToPack_32f_I, vyxsFFTFwd_RToPerm_32f_I};
  static constexpr decltype(&vyxsFFTInv_CCSToR_32f_I) fftInvRI[3] = {
      vyxsFFTInv_CCSToR_32f_I, vyxsFFTInv_PackToR_32f_I, vyxsFFTInv_PermToR_32f_I};
  // DFT
  static constexpr auto dftSizeC = vyxsDFTGetSize_C_32fc;
  static constexpr auto dftSizeS = vyxsDFTGetSize_C_32f;
  static constexpr auto dftSizeR = vyxsDFTGetSize_R_32f;
  // The DFT Inits return no address, since the object is the spec memory itself. initCall tells
  // them from the FFT Inits by this signature.
  static constexpr auto dftInitC = vyxsDFTInit_C_32fc;
  static constexpr auto dftInitS = vyxsDFTInit_C_32f;
  static constexpr auto dftInitR = vyxsDFTInit_R_32f;
  // The DFT has no tables of in-place exports; the callers pass the same pointer as source and
  // destination instead.
  static constexpr decltype(&vyxsDFTFwd_CToC_32fc) dftC[2] = {vyxsDFTFwd_CToC_32fc,
                                                              vyxsDFTInv_CToC_32fc};
  static constexpr decltype(&vyxsDFTFwd_CToC_32f) dftS[2] = {vyxsDFTFwd_CToC_32f,
                                                             vyxsDFTInv_CToC_32f};
  static constexpr decltype(&vyxsDFTFwd_RToCCS_32f) dftFwdR[3] = {
      vyxsDFTFwd_RToCCS_32f, vyxsDFTFwd_RToPack_32f, vyxsDFTFwd_RToPerm_32f};
  static constexpr decltype(&vyxsDFTInv_CCSToR_32f) dftInvR[3] = {
      vyxsDFTInv_CCSToR_32f, vyxsDFTInv_PackToR_32f, vyxsDFTInv_PermToR_32f};
  // DCT and Hilbert
  static constexpr auto dctSizeFwd = vyxsDCTFwdGetSize_32f;
  // Each DCT direction has its own size query, Init and object type, so an object built for one
  // direction serves that direction's computes alone. There is no scaling flag, just the length
  // and the hint.
  static constexpr auto dctSizeInv = vyxsDCTInvGetSize_32f;
  static constexpr auto dctInitFwd = vyxsDCTFwdInit_32f;
  static constexpr auto dctInitInv = vyxsDCTInvInit_32f;
  static constexpr auto dctFwd = vyxsDCTFwd_32f;
  static constexpr auto dctInv = vyxsDCTInv_32f;
  static constexpr auto dctFwdI = vyxsDCTFwd_32f_I;
  static constexpr auto dctInvI = vyxsDCTInv_32f_I;
  using HilbertSpec = VyxsHilbertSpec_32f32fc;
  // Reports two sizes, not three: one buffer serves both Init and the compute.
  static constexpr auto hilbertSize = vyxsHilbertGetSize_32f32fc;
  // Takes the object pointer itself, so the caller casts the spec memory to HilbertSpec first.
  static constexpr auto hilbertInit = vyxsHilbertInit_32f32fc;
  static constexpr auto hilbert = vyxsHilbert_32f32fc;
};

// Mirrors the float tables entry by entry, since the same index expressions select from both.
template <>
struct TransformApi<double> {
  using Complex = Vyx64fc;
  static constexpr auto fftSizeC = vyxsFFTGetSize_C_64fc;
  static constexpr auto fftSizeS = vyxsFFTGetSize_C_64f;
  static constexpr auto fftSizeR = vyxsFFTGetSize_R_64f;
  static constexpr auto fftInitC = vyxsFFTInit_C_64fc;
  static constexpr auto fftInitS = vyxsFFTInit_C_64f;
  static constexpr auto fftInitR = vyxsFFTInit_R_64f;
  static constexpr decltype(&vyxsFFTFwd_CToC_64fc) fftC[2] = {vyxsFFTFwd_CToC_64fc,
                                                              vyxsFFTInv_CToC_64fc};
  static constexpr decltype(&vyxsFFTFwd_CToC_64fc_I) fftCI[2] = {vyxsFFTFwd_CToC_64fc_I,
                                                                 vyxsFFTInv_CToC_64fc_I};
  static constexpr decltype(&vyxsFFTFwd_CToC_64f) fftS[2] = {vyxsFFTFwd_CToC_64f,
                                                             vyxsFFTInv_CToC_64f};
  static constexpr decltype(&vyxsFFTFwd_CToC_64f_I) fftSI[2] = {vyxsFFTFwd_CToC_64f_I,
                                                                vyxsFFTInv_CToC_64f_I};
  static constexpr decltype(&vyxsFFTFwd_RToCCS_64f) fftFwdR[3] = {
      vyxsFFTFwd_RToCCS_64f, vyxsFFTFwd_RToPack_64f, vyxsFFTFwd_RToPerm_64f};
  static constexpr decltype(&vyxsFFTInv_CCSToR_64f) fftInvR[3] = {
      vyxsFFTInv_CCSToR_64f, vyxsFFTInv_PackToR_64f, vyxsFFTInv_PermToR_64f};
  static constexpr decltype(&vyxsFFTFwd_RToCCS_64f_I) fftFwdRI[3] = {
      vyxsFFTFwd_RToCCS_64f_I, vyxsFFTFwd_RToPack_64f_I, vyxsFFTFwd_RToPerm_64f_I};
  static constexpr decltype(&vyxsFFTInv_CCSToR_64f_I) fftInvRI[3] = {
      vyxsFFTInv_CCSToR_64f_I, vyxsFFTInv_PackToR_64f_I, vyxsFFTInv_PermToR_64f_I};
  static constexpr auto dftSizeC = vyxsDFTGetSize_C_64fc;
  static constexpr auto dftSizeS = vyxsDFTGetSize_C_64f;
  static constexpr auto dftSizeR = vyxsDFTGetSize_R_64f;
  static constexpr auto dftInitC = vyxsDFTInit_C_64fc;
  static constexpr auto dftInitS = vyxsDFTInit_C_64f;
  static constexpr auto dftInitR = vyxsDFTInit_R_64f;
  static constexpr decltype(&vyxsDFTFwd_CToC_64fc) dftC[2] = {vyxsDFTFwd_CToC_64fc,
                                                              vyxsDFTInv_CToC_64fc};
  static constexpr decltype(&vyxsDFTFwd_CToC_64f) dftS[2] = {vyxsDFTFwd_CToC_64f,
                                                             vyxsDFTInv_CToC_64f};
  static constexpr decltype(&vyxsDFTFwd_RToCCS_64f) dftFwdR[3] = {
      vyxsDFTFwd_RToCCS_64f, vyxsDFTFwd_RToPack_64f, vyxsDFTFwd_RToPerm_64f};
  static constexpr decltype(&vyxsDFTInv_CCSToR_64f) dftInvR[3] = {
      vyxsDFTInv_CCSToR_64f, vyxsDFTInv_PackToR_64f, vyxsDFTInv_PermToR_64f};
  static constexpr auto dctSizeFwd = vyxsDCTFwdGetSize_64f;
  static constexpr auto dctSizeInv = vyxsDCTInvGetSize_64f;
  static constexpr auto dctInitFwd = vyxsDCTFwdInit_64f;
  static constexpr auto dctInitInv = vyxsDCTInvInit_64f;
  static constexpr auto dctFwd = vyxsDCTFwd_64f;
  static constexpr auto dctInv = vyxsDCTInv_64f;
  static constexpr auto dctFwdI = vyxsDCTFwd_64f_I;
  static constexpr auto dctInvI = vyxsDCTInv_64f_I;
  using HilbertSpec = VyxsHilbertSpec_64f64fc;
  static constexpr auto hilbertSize = vyxsHilbertGetSize_64f64fc;
  static constexpr auto hilbertInit = vyxsHilbertInit_64f64fc;
  static constexpr auto hilbert = vyxsHilbert_64f64fc;
};

}  // namespace vyx::fuzz
