/*
 * Emits the split-layout forward float kernels; kernels_single_forward.cpp only declares them
 * extern, so linking needs this definition.
 */
#include "transform/fft/kernel_choice.h"

namespace vyx::fft {

template void chooseLayoutKernels<float, Direction::forward, true>(FftPlan<float>&, int);

}  // namespace vyx::fft
