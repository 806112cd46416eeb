#include "transform/fft/kernel_choice.h"

namespace vyx::fft {

template void chooseKernels<float, Direction::forward>(FftPlan<float>&, int);

}  // namespace vyx::fft
