#include "transform/fft/kernel_choice.h"

namespace vyx::fft {

template void chooseKernels<double, Direction::inverse>(FftPlan<double>&, int);
template Kernel<double> gatheredKernel<double, Direction::inverse>(bool);

}  // namespace vyx::fft
