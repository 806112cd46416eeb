#include "transform/fft/kernel_choice.h"

namespace vyx::fft {

// The split layout's kernels come from kernels_double_forward_split.cpp.
extern template void chooseLayoutKernels<double, Direction::forward, true>(FftPlan<double>&, int);
template void chooseLayoutKernels<double, Direction::forward, false>(FftPlan<double>&, int);
template void chooseKernels<double, Direction::forward>(FftPlan<double>&, int);
template Kernel<double> gatheredKernel<double, Direction::forward>(bool);

}  // namespace vyx::fft
