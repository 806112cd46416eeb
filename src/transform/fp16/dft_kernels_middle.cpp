// The DFT kernels of 864 to 1800 points.
#include "transform/fp16/kernel_list.h"

namespace vyx::fp16 {

// Supplies the mid-range DFT kernels as forward and inverse pairs, which dftKernel searches after
// the short ones. The last factor is 12, 15 or 16 because it fills the lanes of one vector, and
// kernel() refuses more than 16.
std::span<const KernelPair> dftKernelsMiddle() {
  using B15By3 = Composite<B5, B3>;
  // The split also decides which stage roots are used: in 972 = 27 x 3 x 12, output 7 of column 35
  // (group 2, lane 11) takes exponent 245, which twiddle() answers from its patches.
  static constexpr KernelPair kKernels[] = {kernelPair<B27RootFirst, B2, B16>(),
                                            kernelPair<B15By3, B4, B15>(),
                                            kernelPair<B30, B2, B16>(),
                                            kernelPair<B27RootFirst, B3, B12>(),
                                            kernelPair<B12, B6, B15>(),
                                            kernelPair<B12, B6, B16>(),
                                            kernelPair<B15By3RootFirst, B5, B16>(),
                                            kernelPair<B27RootFirst, B3, B16>(),
                                            kernelPair<B45RootFirst, B2, B16>(),
                                            kernelPair<B25, B4, B15>(),
                                            kernelPair<B32, B3, B16>(),
                                            kernelPair<B27RootFirst, B4, B15>(),
                                            kernelPair<B27RootFirst, B4, B16>(),
                                            kernelPair<B30, B4, B15>()};
  return kKernels;
}

}  // namespace vyx::fp16
