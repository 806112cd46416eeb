#include "transform/fft/kernel_choice.h"

namespace vyx::fft {

// The split layout's kernels come from kernels_single_forward_split.cpp.
extern template void chooseLayoutKernels<float, Direction::forward, true>(FftPlan<float>&, int);
template void chooseLayoutKernels<float, Direction::forward, false>(FftPlan<float>&, int);
template void chooseKernels<float, Direction::forward>(FftPlan<float>&, int);
template Kernel<float> gatheredKernel<float, Direction::forward>(bool);

}  // namespace vyx::fft
