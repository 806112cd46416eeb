/*
 * Emits the split-layout inverse double kernels that kernels_double_inverse.cpp declares extern
 * and links to.
 */
#include "transform/fft/kernel_choice.h"

namespace vyx::fft {

template void chooseLayoutKernels<double, Direction::inverse, true>(FftPlan<double>&, int);

}  // namespace vyx::fft
