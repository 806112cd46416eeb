// The kernels of one precision and direction, instantiated by the files kernels_*.cpp.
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

// The engine compiled for each small order.
template <class T, Direction kDirection, bool kScaled, bool kSplit, std::size_t... kOrders>
constexpr std::array<Kernel<T>, sizeof...(kOrders)> smallEngineKernels(
    std::index_sequence<kOrders...>) {
  constexpr int kFirst = kCodeletMaxOrder<T> + 1;
  if constexpr (kSplit)
    return {&splitTransform<T, kDirection, kScaled, kFirst + static_cast<int>(kOrders)>...};
  else
    return {&interleavedTransform<T, kDirection, kScaled, kFirst + static_cast<int>(kOrders)>...};
}

template <class T, Direction kDirection, bool kScaled, bool kSplit>
Kernel<T> kernelFor(int order) {
  if (order <= kCodeletMaxOrder<T>) {
    static constexpr auto kCodelets = codeletKernels<T, kDirection, kScaled, kSplit>(
        std::make_index_sequence<kCodeletMaxOrder<T> + 1>());
    return kCodelets[static_cast<std::size_t>(order)];
  }
  if (order <= kSmallMaxOrder<T>) {
    static constexpr auto kSmall = smallEngineKernels<T, kDirection, kScaled, kSplit>(
        std::make_index_sequence<kSmallMaxOrder<T> - kCodeletMaxOrder<T>>());
    return kSmall[static_cast<std::size_t>(order - kCodeletMaxOrder<T> - 1)];
  }
  if constexpr (kSplit)
    return &splitTransform<T, kDirection, kScaled>;
  else
    return &interleavedTransform<T, kDirection, kScaled>;
}

}  // namespace vyx::fft::detail

namespace vyx::fft {

// The kernels of one layout. Each layout's are instantiated in a file of their own
// (kernels_*_split.cpp for split data), which halves the compiler's memory for the largest
// files: some 6 GB each under the sanitizers with both layouts in one.
template <std::floating_point T, Direction kDirection, bool kSplit>
void chooseLayoutKernels(FftPlan<T>& plan, int order) {
  using detail::kernelFor;
  constexpr int d = static_cast<int>(kDirection), layout = kSplit ? 1 : 0;
  plan.kernels[layout][d][0] = kernelFor<T, kDirection, false, kSplit>(order);
  plan.kernels[layout][d][1] = kernelFor<T, kDirection, true, kSplit>(order);
}

template <std::floating_point T, Direction kDirection>
void chooseKernels(FftPlan<T>& plan, int order) {
  chooseLayoutKernels<T, kDirection, false>(plan, order);
  chooseLayoutKernels<T, kDirection, true>(plan, order);
}

template <std::floating_point T, Direction kDirection>
Kernel<T> gatheredKernel(bool scaled) {
  return scaled ? &gatheredTransform<T, kDirection, true>
                : &gatheredTransform<T, kDirection, false>;
}

}  // namespace vyx::fft
