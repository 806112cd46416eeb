// Our forward DCT objects of both precisions under one name.
#pragma once

#include <cstddef>
#include <vector>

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

// A forward DCT of n points with the default hint, in memory of its own: its spec, its Init
// memory and its work buffer as the size query asks (the latter two a byte more, never empty).
// status is that of Init.
template <class T>
struct DctForwardObject {
  explicit DctForwardObject(int n) {
    int specSize = 0, initSize = 0, bufferSize = 0;
    DctForward<T>::getSize(n, vyxHintDefault, &specSize, &initSize, &bufferSize);
    spec.resize(static_cast<std::size_t>(specSize));
    init.resize(static_cast<std::size_t>(initSize) + 1);
    buffer.resize(static_cast<std::size_t>(bufferSize) + 1);
    status = DctForward<T>::init(&object, n, vyxHintDefault, spec.data(), init.data());
  }
  VyxStatus forward(const T* src, T* dst) {
    return DctForward<T>::forward(src, dst, object, buffer.data());
  }
  std::vector<Vyx8u> spec, init, buffer;
  typename DctForward<T>::Spec* object = nullptr;
  VyxStatus status = vyxStsOk;
};

}  // namespace vyx::bench
