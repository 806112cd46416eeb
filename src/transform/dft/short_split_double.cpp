/*
 * Explicitly instantiates the kernel lookup for double in both directions, compiling a transform
 * for every shape not marked singleOnly.
 */
#include "transform/dft/short_split_table.h"

namespace vyx::dft {

template radix::ThreeStageKernel<double, radix::Layout::split>
shortSplitKernel<radix::Direction::forward, double>(int, int, int);
template radix::ThreeStageKernel<double, radix::Layout::split>
shortSplitKernel<radix::Direction::inverse, double>(int, int, int);

}  // namespace vyx::dft
