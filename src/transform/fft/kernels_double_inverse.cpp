#include "transform/fft/kernel_choice.h"

namespace vyx::fft {

// The split layout's kernels come from kernels_double_inverse_split.cpp.
extern template void chooseLayoutKernels<double, Direction::inverse, true>(FftPlan<double>&, int);
template void chooseLayoutKernels<double, Direction::inverse, false>(FftPlan<double>&, int);
template void chooseKernels<double, Direction::inverse>(FftPlan<double>&, int);
template Kernel<double> gatheredKernel<double, Direction::inverse>(bool);

}  // namespace vyx::fft
