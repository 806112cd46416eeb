// The table of stage kernels of one type and direction, built from the kernel templates. Each
// translation unit stages_*.cpp builds one, so that the kernels of one type and direction are
// compiled apart.
#pragma once

#include "transform/radix/stage_table.h"

namespace vyx::radix {

template <class T, Layout kLayout, Direction kDirection>
constexpr StageKernels<T, kLayout> makeStageKernels() {
  StageKernels<T, kLayout> table{};
  return table;
}

}  // namespace vyx::radix
