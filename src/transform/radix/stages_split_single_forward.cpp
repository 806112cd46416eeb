#include "transform/radix/stage_kernels.h"

namespace vyx::radix {

template <>
const StageKernels<float, Layout::split>& stageKernels<float, Layout::split, Direction::forward>() {
  static constexpr auto kTable = makeStageKernels<float, Layout::split, Direction::forward>();
  return kTable;
}

}  // namespace vyx::radix
