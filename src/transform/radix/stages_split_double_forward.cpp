#include "transform/radix/stage_kernels.h"

namespace vyx::radix {

template <>
const StageKernels<double, Layout::split>&
stageKernels<double, Layout::split, Direction::forward>() {
  static constexpr auto kTable = makeStageKernels<double, Layout::split, Direction::forward>();
  return kTable;
}

}  // namespace vyx::radix
