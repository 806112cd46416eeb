#include "transform/fft/kernel_choice.h"

namespace vyx::fft {

template void chooseKernels<float, Direction::forward>(FftPlan<float>&, int);
template Kernel<float> gatheredKernel<float, Direction::forward>(bool);

}  // namespace vyx::fft
