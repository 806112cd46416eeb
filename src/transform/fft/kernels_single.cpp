/*
 * Requests chooseKernels for float, using the template bodies in kernel_choice.h.
 */
#include "transform/fft/kernel_choice.h"

namespace vyx::fft {

template void chooseKernels<float>(FftPlan<float>&, int);

}  // namespace vyx::fft
