#include "transform/radix/stage_kernels.h"

namespace vyx::radix {

template <>
const StageKernels<float, Layout::interleaved>&
stageKernels<float, Layout::interleaved, Direction::forward>() {
  static constexpr auto kTable = makeStageKernels<float, Layout::interleaved, Direction::forward>();
  return kTable;
}

}  // namespace vyx::radix
