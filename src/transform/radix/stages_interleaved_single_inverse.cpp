#include "transform/radix/stage_kernels.h"

namespace vyx::radix {

template <>
const StageKernels<float, Layout::interleaved>&
stageKernels<float, Layout::interleaved, Direction::inverse>() {
  static constexpr auto kTable = makeStageKernels<float, Layout::interleaved, Direction::inverse>();
  return kTable;
}

}  // namespace vyx::radix
