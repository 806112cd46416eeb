// The lookups of the half-precision kernels, and the scaling that the objects apply.
#include "transform/fp16/kernels.h"

#include "simd/half_arithmetic.h"
#include "simd/loop.h"
#include "transform/fp16/kernel_list.h"

namespace vyx::fp16 {

// Finds kernels by order or by length and scales halves in place. Orders index their table
// directly, while DFT lengths are searched for.
Kernel fftKernel(int order, bool inverse) {
  if (order < 2 || order > 12) return nullptr;
  // Entry 0 is order 2, so order 5 reads entry 3, 2 x 1 x 16 = 32 points; the table must stay
  // gapless and ascending.
  const KernelPair& pair = fftKernels()[static_cast<std::size_t>(order - 2)];
  return inverse ? pair.inverse : pair.forward;
}

Kernel dftKernel(std::int64_t length, bool inverse) {
  for (const auto kernels : {dftKernelsShort(), dftKernelsMiddle(), dftKernelsLong()})
    for (const KernelPair& pair : kernels)
      if (pair.points == length) return inverse ? pair.inverse : pair.forward;
  return nullptr;
}

void scaleHalves(std::uint16_t* data, std::int64_t count, std::uint16_t scale) {
  const auto factor = simd::broadcast(scale);
  const std::uint16_t* values = data;
  simd::transform(
      data, count, [&](auto v) { return simd::halfMul(v, factor); }, values);
}

}  // namespace vyx::fp16
