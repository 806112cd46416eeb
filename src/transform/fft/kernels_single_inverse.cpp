#include "transform/fft/kernel_choice.h"

namespace vyx::fft {

template void chooseKernels<float, Direction::inverse>(FftPlan<float>&, int);
template Kernel<float> gatheredKernel<float, Direction::inverse>(bool);

}  // namespace vyx::fft
