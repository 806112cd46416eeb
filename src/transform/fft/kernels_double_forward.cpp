#include "transform/fft/kernel_choice.h"

namespace vyx::fft {

template void chooseKernels<double, Direction::forward>(FftPlan<double>&, int);
template Kernel<double> gatheredKernel<double, Direction::forward>(bool);

}  // namespace vyx::fft
