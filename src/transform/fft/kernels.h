// The kernels of a plan, chosen at init by its order: a codelet up to 128 points (single) or 64
// (double), the engine compiled for its order up to 8192 points, the engine of any order above.
// Each precision's kernels are compiled in a file of their own.
#pragma once

#include "transform/fft/fft_plan.h"

namespace vyx::fft {

// Fills plan.kernels of one direction for the complex transform of 2^order points.
template <std::floating_point T, Direction kDirection>
void chooseKernels(FftPlan<T>& plan, int order);

// The kernel of a large order that runs in place on data already gathered (gatheredTransform).
template <std::floating_point T, Direction kDirection>
Kernel<T> gatheredKernel(bool scaled);

}  // namespace vyx::fft
