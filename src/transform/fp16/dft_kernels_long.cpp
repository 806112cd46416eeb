// The DFT kernels of 1920 to 3240 points.
#include "transform/fp16/kernel_list.h"

namespace vyx::fp16 {

// Supplies the twelve longest DFT kernels, each a First, Middle, Last split whose product becomes
// the points that dftKernel matches on. For 2916 = 27 x 9 x 12, the first two stages fill 243
// slots, and the last stage takes them 16 at a time, its final pass holding 3.
std::span<const KernelPair> dftKernelsLong() {
  static constexpr KernelPair kKernels[] = {kernelPair<B30, B4, B16>(),
                                            kernelPair<B27RootFirst, B6, B12>(),
                                            kernelPair<B45RootFirst, B3, B16>(),
                                            kernelPair<B12, B12, B16>(),
                                            kernelPair<B30, B5, B16>(),
                                            kernelPair<B27RootFirst, B6, B16>(),
                                            kernelPair<B15By3RootFirst, B12, B15>(),
                                            kernelPair<B45RootFirst, B4, B16>(),
                                            kernelPair<B27, B9, B12>(),
                                            kernelPair<B25, B8, B15>(),
                                            kernelPair<B32, B6, B16>(),
                                            kernelPair<B27, B8, B15>()};
  // The span only views the table, so the table's static storage is what keeps it valid after the
  // return.
  return kKernels;
}

}  // namespace vyx::fp16
