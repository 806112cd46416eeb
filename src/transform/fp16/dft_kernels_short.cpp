// The DFT kernels of 12 to 768 points.
#include "transform/fp16/kernel_list.h"

namespace vyx::fp16 {

// Supplies the shortest DFT kernels, which dftKernel searches first, and builds their composites
// on the cosine-sine radix 5 under local names. Where the middle factor is B1 there is a single
// group, so the columns are just the lanes of one vector and the middle stage multiplies by no
// roots. The stage roots depend on the three radices alone, so exchanging one form of a butterfly
// for another of the same radix leaves them as they are.
std::span<const KernelPair> dftKernelsShort() {
  using B33 = Composite<B3, B3>;
  // Radix 5 in the cosine-sine form of these lengths; the 60-point kernel's with its sine
  // terms as products by imaginary constants.
  using B5CosineSine = Radix5CosineSine<false>;
  using B5Sixty = Radix5CosineSine<true>;
  // The prime-factor pairs (0, 5), (6, 1), (2, 7), (8, 3), (4, 9), then radix 5 twice.
  using B10 = PrimeFactor<B2, Radix5Short, 3>;
  // 15 points with their sums through the short radix 5.
  using B15Short = Radix15<true>;
  using B15By3CosineSine = Composite<B5CosineSine, B3>;
  using B25CosineSine = Composite<Butterfly5Chain, B5CosineSine>;
  using B40 = Composite<B5CosineSine, B8>;
  using B45 = Composite<B5CosineSine, B9>;
  // The 12-point entry has one lane, hence only column 0, and every stage root is 1: the first
  // butterfly does the whole transform. In 600 = 40 x 1 x 15, each of 40 rows loads 15 points, the
  // 40 slots go through the last stage as 16, 16 and 8, and its outputs lie 40 points apart.
  static constexpr KernelPair kKernels[] = {kernelPair<Quarters12, B1, B1>(),
                                            kernelPair<B2, B1, Quarters12>(),
                                            kernelPair<B3, B1, B12>(),
                                            kernelPair<B3, B1, InRegister16>(),
                                            kernelPair<B5Sixty, B1, Quarters12>(),
                                            kernelPair<B6, B1, Quarters12ImaginaryProduct>(),
                                            kernelPair<B6, B1, InRegister16>(),
                                            kernelPair<B33, B1, B12>(),
                                            kernelPair<B10, B1, B12>(),
                                            kernelPair<B12, B1, B12>(),
                                            kernelPair<B12, B1, B15Short>(),
                                            kernelPair<B12, B1, B16>(),
                                            kernelPair<B33, B2, B12>(),
                                            kernelPair<B15By3CosineSine, B1, B16>(),
                                            kernelPair<B12, B2, B12>(),
                                            kernelPair<B25CosineSine, B1, B12>(),
                                            kernelPair<B27, B1, B12>(),
                                            kernelPair<B15By3CosineSine, B2, B12>(),
                                            kernelPair<B16, B2, B12>(),
                                            kernelPair<B33, B3, B16>(),
                                            kernelPair<B15By3CosineSine, B2, B16>(),
                                            kernelPair<B45, B1, B12>(),
                                            kernelPair<B16, B3, B12>(),
                                            kernelPair<B40, B1, B15Short>(),
                                            kernelPair<B33, B6, B12>(),
                                            kernelPair<B45, B1, B16>(),
                                            kernelPair<B16, B3, B16>()};
  // The lookup compares points, so the order of entries matters only if two share a length: the
  // first would win.
  return kKernels;
}

}  // namespace vyx::fp16
