#include "transform/fft/kernel_choice.h"

namespace vyx::fft {

// The split layout's kernels come from kernels_single_inverse_split.cpp.
extern template void chooseLayoutKernels<float, Direction::inverse, true>(FftPlan<float>&, int);
template void chooseLayoutKernels<float, Direction::inverse, false>(FftPlan<float>&, int);
template void chooseKernels<float, Direction::inverse>(FftPlan<float>&, int);
template Kernel<float> gatheredKernel<float, Direction::inverse>(bool);

}  // namespace vyx::fft
