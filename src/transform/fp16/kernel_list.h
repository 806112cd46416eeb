// The kernels of each length, forward and inverse, as the template's instances; the sets are
// spread over several sources to keep each one's build short.
#pragma once

#include <span>

#include "transform/fp16/kernel.h"
#include "transform/fp16/kernels.h"

namespace vyx::fp16 {

struct KernelPair {
  int points;
  Kernel forward, inverse;
};

template <class First, class Middle, class Last>
constexpr KernelPair kernelPair() {
  return {First::radix * Middle::radix * Last::radix, kernel<false, First, Middle, Last>,
          kernel<true, First, Middle, Last>};
}

using B1 = Butterfly<1>;
using B2 = Butterfly<2>;
using B3 = Butterfly<3>;
using B4 = Butterfly<4>;
using B5 = Butterfly<5>;
using B6 = Butterfly<6>;
using B8 = Butterfly<8>;
using B9 = Butterfly<9>;
using B12 = Butterfly<12>;
using B15 = Butterfly<15>;
using B16 = Butterfly<16>;
// The sub-transforms of 12 and 16 points that the in-register lengths run, with every turn by
// -i exact: 3 x 4 by the prime-factor maps, and 4 x 4 with the twiddles w16^(p k), a whole row
// of 16 roots times the vector.
using Quarters12 = PrimeFactor<Radix3Real, Radix4<true>>;
// The same with the sine terms of its radix 3 as products by (0, -0.866).
using Quarters12ImaginaryProduct = PrimeFactor<Radix3RealForm<true>, Radix4<true>>;
using InRegister16 = Composite<Radix4<true>, Radix4<true>, PointFirstWholeRow>;
// The composites that the lengths from 864 points share; the shorter lengths build theirs on
// the cosine-sine radix 5, under names of their own.
using B15By3RootFirst = Composite<B5, B3, RootFirst15>;
using B25 = Composite<Butterfly5Chain, B5>;
using B27 = Composite<B3, B9>;
using B27RootFirst = Composite<B3, B9, RootFirst27>;
using B30 = Composite<B15, B2>;
using B32 = Composite<B4, B8>;
using B45RootFirst = Composite<B5, B9, RootFirst45>;

// Orders 2 to 12.
std::span<const KernelPair> fftKernels();
// The DFT lengths, by three ranges.
std::span<const KernelPair> dftKernelsShort();
std::span<const KernelPair> dftKernelsMiddle();
std::span<const KernelPair> dftKernelsLong();

}  // namespace vyx::fp16
