// The Haar pair's exports by element type, for the wavelet tests and the fuzz target.
#pragma once

#include "vyxs.h"

namespace vyx::test {

template <class T>
struct HaarExports;
template <>
struct HaarExports<float> {
  static constexpr auto forward = vyxsWTHaarFwd_32f;
  static constexpr auto inverse = vyxsWTHaarInv_32f;
};
template <>
struct HaarExports<double> {
  static constexpr auto forward = vyxsWTHaarFwd_64f;
  static constexpr auto inverse = vyxsWTHaarInv_64f;
};
template <>
struct HaarExports<Vyx16s> {
  static constexpr auto forward = vyxsWTHaarFwd_16s_Sfs;
  static constexpr auto inverse = vyxsWTHaarInv_16s_Sfs;
};

}  // namespace vyx::test
