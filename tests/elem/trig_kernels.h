// The trigonometric kernels under test, each run as a sine-cosine kernel: a kernel of one
// result writes it to the first array only.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <type_traits>
#include <vector>

#include "elem/dispatch.h"
#include "reference.h"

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

// A kernel beside a plain scalar transcription of its steps: each fused step a std::fma, each
// other step rounded on its own, one element at a time.
template <class T>
struct SteppedKernel {
  TrigKernel<T> kernel;
  void (*steps)(T x, T& first, T& second);
};

// A kernel of one result run as a sine-cosine kernel, and its transcription likewise.
template <auto kernel, class T>
VyxStatus firstOnly(const T* src, T* first, T*, int len) {
  return kernel(src, first, len);
}
template <auto steps, class T>
void firstStepsOnly(T x, T& first, T&) {
  first = steps(x);
}

template <class T>
using BitsOf = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;

// The bits of the transcriptions' steps.
inline double asDouble(std::uint64_t bits) { return std::bit_cast<double>(bits); }
inline float asFloat(std::uint32_t bits) { return std::bit_cast<float>(bits); }
template <class T>
BitsOf<T> bitsOf(T x) {
  return std::bit_cast<BitsOf<T>>(x);
}
template <class T>
BitsOf<T> signBit(T x) {
  return bitsOf(x) & (BitsOf<T>{1} << (sizeof(T) * 8 - 1));
}
template <class T>
T flipSign(T x, BitsOf<T> sign) {
  return std::bit_cast<T>(bitsOf(x) ^ sign);
}
template <class T>
T magnitude(T x) {
  return std::bit_cast<T>(bitsOf(x) & ~signBit(T(-0.0)));
}

// A few thousand inputs for the transcriptions: 40 steps of the last bit either side of each
// edge, with both signs; the values nearest to multiples of pi/2 up to top; the given bit
// patterns; and values of every binade, of all finite ones and of those below 2^32; shuffled,
// so that the paths meet in one vector.
template <class T>
std::vector<T> steppedInputs(const std::vector<T>& edges, const std::vector<BitsOf<T>>& patterns,
                             double top) {
  using Bits = BitsOf<T>;
  std::vector<T> inputs;
  const auto near = [&](T value) {
    for (int step = -40; step <= 40; ++step) {
      const T x = std::bit_cast<T>(static_cast<Bits>(bitsOf(value) + static_cast<Bits>(step)));
      inputs.push_back(x);
      inputs.push_back(-x);
    }
  };
  for (T edge : edges) near(edge);
  for (double k = 1; k < top; k = std::ceil(k * 1.05)) {
    const T multiple = static_cast<T>(k * 1.5707963267948966);
    for (int step = -3; step <= 3; ++step) {
      inputs.push_back(
          std::bit_cast<T>(static_cast<Bits>(bitsOf(multiple) + static_cast<Bits>(step))));
    }
  }
  for (Bits pattern : patterns) inputs.push_back(std::bit_cast<T>(pattern));
  const T largest = std::numeric_limits<T>::max();
  for (T x : acrossBinades<T>(2000, 1, -largest, largest)) inputs.push_back(x);
  for (T x : acrossBinades<T>(1000, 2, T(-0x1p32), T(0x1p32))) inputs.push_back(x);
  std::mt19937_64 random(3);
  std::shuffle(inputs.begin(), inputs.end(), random);
  return inputs;
}

// Runs the kernel over inputs in pieces of awkward lengths, so that every input meets both
// whole blocks and tails, and expects the transcription's results bit for bit: NaN payloads
// and the signs of zeros too.
template <class T>
void expectSteps(const SteppedKernel<T>& stepped, const std::vector<T>& inputs) {
  const TrigKernel<T>& kernel = stepped.kernel;
  SCOPED_TRACE(kernel.name);
  std::vector<T> first(inputs.size()), second(inputs.size());
  constexpr int kPieces[] = {1, 3, 7, 8, 15, 16, 17, 31, 64, 100, 129};
  for (std::size_t at = 0, piece = 0; at < inputs.size(); ++piece) {
    const int len =
        std::min(kPieces[piece % std::size(kPieces)], static_cast<int>(inputs.size() - at));
    kernel.run(inputs.data() + at, first.data() + at, second.data() + at, len);
    at += static_cast<std::size_t>(len);
  }
  int differ = 0;
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    T expectFirst = T(0), expectSecond = T(0);
    stepped.steps(inputs[i], expectFirst, expectSecond);
    const bool same = std::bit_cast<BitsOf<T>>(first[i]) == std::bit_cast<BitsOf<T>>(expectFirst) &&
                      (kernel.results == 1 || std::bit_cast<BitsOf<T>>(second[i]) ==
                                                  std::bit_cast<BitsOf<T>>(expectSecond));
    if (!same && ++differ <= 5) {
      ADD_FAILURE() << std::hex << "x " << std::bit_cast<BitsOf<T>>(inputs[i]) << ": kernel "
                    << std::bit_cast<BitsOf<T>>(first[i]) << " "
                    << std::bit_cast<BitsOf<T>>(second[i]) << ", steps "
                    << std::bit_cast<BitsOf<T>>(expectFirst) << " "
                    << std::bit_cast<BitsOf<T>>(expectSecond);
    }
  }
  EXPECT_EQ(differ, 0) << "of " << inputs.size();
}

}  // namespace vyx::test
