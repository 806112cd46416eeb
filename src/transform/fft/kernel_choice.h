// The kernels of one precision; kernels_single.cpp and kernels_double.cpp instantiate them.
#pragma once

#include <array>
#include <utility>

#include "transform/fft/codelet.h"
#include "transform/fft/engine.h"
#include "transform/fft/kernels.h"

namespace vyx::fft::detail {

template <class T, Direction kDirection, bool kScaled, bool kSplit, std::size_t... kOrders>
constexpr std::array<Kernel<T>, sizeof...(kOrders)> codeletKernels(
    std::index_sequence<kOrders...>) {
  return {&codelet<T, kDirection, static_cast<int>(kOrders), kScaled, kSplit>...};
}

template <class T, Direction kDirection, bool kScaled, bool kSplit>
Kernel<T> kernelFor(int order) {
  if (order <= kCodeletMaxOrder<T>) {
    static constexpr auto kCodelets = codeletKernels<T, kDirection, kScaled, kSplit>(
        std::make_index_sequence<kCodeletMaxOrder<T> + 1>());
    return kCodelets[static_cast<std::size_t>(order)];
  }
  if constexpr (kSplit)
    return &splitTransform<T, kDirection, kScaled>;
  else
    return &interleavedTransform<T, kDirection, kScaled>;
}

}  // namespace vyx::fft::detail

namespace vyx::fft {

template <std::floating_point T>
void chooseKernels(FftPlan<T>& plan, int order) {
  using detail::kernelFor;
  plan.kernels[0][0][0] = kernelFor<T, Direction::forward, false, false>(order);
  plan.kernels[0][0][1] = kernelFor<T, Direction::forward, true, false>(order);
  plan.kernels[0][1][0] = kernelFor<T, Direction::inverse, false, false>(order);
  plan.kernels[0][1][1] = kernelFor<T, Direction::inverse, true, false>(order);
  plan.kernels[1][0][0] = kernelFor<T, Direction::forward, false, true>(order);
  plan.kernels[1][0][1] = kernelFor<T, Direction::forward, true, true>(order);
  plan.kernels[1][1][0] = kernelFor<T, Direction::inverse, false, true>(order);
  plan.kernels[1][1][1] = kernelFor<T, Direction::inverse, true, true>(order);
}

}  // namespace vyx::fft
