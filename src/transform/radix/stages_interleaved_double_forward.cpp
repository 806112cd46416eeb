#include "transform/radix/stage_kernels.h"

namespace vyx::radix {

template <>
const StageKernels<double, Layout::interleaved>&
stageKernels<double, Layout::interleaved, Direction::forward>() {
  static constexpr auto kTable =
      makeStageKernels<double, Layout::interleaved, Direction::forward>();
  return kTable;
}

}  // namespace vyx::radix
