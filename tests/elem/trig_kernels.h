// The trigonometric kernels under test, each run as a sine-cosine kernel: a kernel of one
// result writes it to the first array only.
#pragma once

#include <vector>

#include "elem/dispatch.h"

namespace vyx::test {

enum class Computes { sineCosine, sine, cosine };

template <class T>
struct TrigKernel {
  const char* name;
  Computes computes;
  VyxStatus (*run)(const T* src, T* first, T* second, int len);
  int results = computes == Computes::sineCosine ? 2 : 1;
};

inline std::vector<TrigKernel<float>> singleKernels() {
  return {
      {"SinCos_32f_Mid", Computes::sineCosine, ownsElemSinCos_32f_Mid},
      {"SinCos_32f_Fast", Computes::sineCosine, ownsElemSinCos_32f_Fast},
      {"SinCosKernel_32f_High", Computes::sineCosine, ownsElemSinCosKernel_32f_High},
      {"Sin_32f_Mid", Computes::sine,
       [](const float* s, float* d, float*, int n) { return ownsElemSin_32f_Mid(s, d, n); }},
      {"Sin_32f_High", Computes::sine,
       [](const float* s, float* d, float*, int n) { return ownsElemSin_32f_High(s, d, n); }},
      {"SinKernel_32f_Fast", Computes::sine,
       [](const float* s, float* d, float*, int n) { return ownsElemSinKernel_32f_Fast(s, d, n); }},
      {"CosKernel_32f_Mid", Computes::cosine,
       [](const float* s, float* d, float*, int n) { return ownsElemCosKernel_32f_Mid(s, d, n); }},
      {"Cos_32f_High", Computes::cosine,
       [](const float* s, float* d, float*, int n) { return ownsElemCos_32f_High(s, d, n); }},
      {"CosKernel_32f_Fast", Computes::cosine,
       [](const float* s, float* d, float*, int n) { return ownsElemCosKernel_32f_Fast(s, d, n); }},
  };
}

inline std::vector<TrigKernel<double>> doubleKernels() {
  return {
      {"SinCos_64f_High", Computes::sineCosine, ownsElemSinCos_64f_High},
      {"SinCos_64f_Mid", Computes::sineCosine, ownsElemSinCos_64f_Mid},
      {"SinCos_64f_Fast", Computes::sineCosine, ownsElemSinCos_64f_Fast},
      {"Cos_64f_Mid", Computes::cosine,
       [](const double* s, double* d, double*, int n) { return ownsElemCos_64f_Mid(s, d, n); }},
      {"Sin_64f_High", Computes::sine,
       [](const double* s, double* d, double*, int n) { return ownsElemSin_64f_High(s, d, n); }},
      {"Sin_64f_Mid", Computes::sine,
       [](const double* s, double* d, double*, int n) { return ownsElemSin_64f_Mid(s, d, n); }},
      {"SinKernel_64f_Fast", Computes::sine,
       [](const double* s, double* d, double*, int n) {
         return ownsElemSinKernel_64f_Fast(s, d, n);
       }},
      {"Cos_64f_Fast", Computes::cosine,
       [](const double* s, double* d, double*, int n) { return ownsElemCos_64f_Fast(s, d, n); }},
      {"Cos_64f_High", Computes::cosine,
       [](const double* s, double* d, double*, int n) { return ownsElemCos_64f_High(s, d, n); }},
  };
}

}  // namespace vyx::test
