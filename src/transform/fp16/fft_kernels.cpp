// The power-of-two kernels: 4 to 16 points by one butterfly, 32 to 4096 with 16 in the lanes.
#include "transform/fp16/kernel_list.h"

namespace vyx::fp16 {

std::span<const KernelPair> fftKernels() {
  static constexpr KernelPair kKernels[] = {
      kernelPair<B4, B1, B1>(),   kernelPair<B8, B1, B1>(),   kernelPair<B16, B1, B1>(),
      kernelPair<B2, B1, B16>(),  kernelPair<B4, B1, B16>(),  kernelPair<B8, B1, B16>(),
      kernelPair<B16, B1, B16>(), kernelPair<B16, B2, B16>(), kernelPair<B16, B4, B16>(),
      kernelPair<B16, B8, B16>(), kernelPair<B16, B16, B16>()};
  return kKernels;
}

}  // namespace vyx::fp16
