// The trigonometric kernels under test, each run as a sine-cosine kernel: a kernel of one
// result writes it to the first array only.
#pragma once

#include <vector>

#include "elem/dispatch.h"

namespace vyx::test {

template <class T>
struct TrigKernel {
  const char* name;
  int results;  // 1 or 2
  VyxStatus (*run)(const T* src, T* first, T* second, int len);
};

inline std::vector<TrigKernel<float>> singleKernels() {
  return {
      {"SinCos_32f_Mid", 2, ownsElemSinCos_32f_Mid},
      {"SinCos_32f_Fast", 2, ownsElemSinCos_32f_Fast},
      {"SinCosKernel_32f_High", 2, ownsElemSinCosKernel_32f_High},
  };
}

inline std::vector<TrigKernel<double>> doubleKernels() { return {}; }

}  // namespace vyx::test
