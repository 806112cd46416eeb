/*
 * Explicitly instantiates the kernel lookup for float in both directions; shapes marked doubleOnly
 * become null table entries, without a transform.
 */
#include "transform/dft/short_split_table.h"

namespace vyx::dft {

template radix::ThreeStageKernel<float, radix::Layout::split>
shortSplitKernel<radix::Direction::forward, float>(int, int, int);
template radix::ThreeStageKernel<float, radix::Layout::split>
shortSplitKernel<radix::Direction::inverse, float>(int, int, int);

}  // namespace vyx::dft
