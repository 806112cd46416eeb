// Our forward DCT objects of both precisions under one name.
#pragma once

#include "vyxs/dct.h"

namespace vyx::bench {

template <class T>
struct DctForward;
template <>
struct DctForward<float> {
  static constexpr auto getSize = vyxsDCTFwdGetSize_32f;
  static constexpr auto init = vyxsDCTFwdInit_32f;
  static constexpr auto forward = vyxsDCTFwd_32f;
  using Spec = VyxsDCTFwdSpec_32f;
};
template <>
struct DctForward<double> {
  static constexpr auto getSize = vyxsDCTFwdGetSize_64f;
  static constexpr auto init = vyxsDCTFwdInit_64f;
  static constexpr auto forward = vyxsDCTFwd_64f;
  using Spec = VyxsDCTFwdSpec_64f;
};

}  // namespace vyx::bench
