// The scalar elementary functions of the Init, design and generator code: the cosine, sine,
// tangent, exponential, natural logarithm and power of doubles, one at a time, or the cosine,
// sine, exponential, logarithm and sine-cosine over a run of arguments; and through any other
// double kernel of the dispatch table (another function, or another accuracy), one element at
// a time or over a run.
//
// They come from the library's own high accuracy kernels (sine and cosine within 0.52 ulp,
// exponential 1.1 ulp, logarithm 0.56 ulp, power 0.51 ulp), never from the C library: the C
// libraries round their last bits each in their own way (the Windows runtime of this build
// takes cos, sin, exp, log and pow from the x87 unit, whose last bits differ between Intel's
// and AMD's processors too), and the tables and results built from these functions are the
// same bits on Linux and Windows and on every processor.
//
// One at a time, each function is a whole kernel call: a loop over many arguments takes the
// run forms, one call for up to 64 arguments, whose results are those of the single calls.
// Unlike the elementary exports, they leave the caller's flags set: the code that uses them
// raises only what its own arithmetic raises.
#pragma once

#include <algorithm>
#include <cstdint>

#include "elem/dispatch.h"
#include "simd/fp_environment.h"

namespace vyx::elem::math {

// A kernel of one source and one result, and a sine-cosine kernel.
using Kernel = ElemUnaryKernel<Vyx64f>;
using SinCosKernel = ElemSinCosKernel<Vyx64f>;

// One element through a kernel.
inline double oneElement(Kernel kernel, double x) {
  withCallerFlagsKept([&] { kernel(&x, &x, 1); });
  return x;
}

struct SineCosine {
  double sine, cosine;
};

// The sine and cosine of one element through a sine-cosine kernel.
inline SineCosine sinCos(SinCosKernel kernel, double x) {
  SineCosine result;
  withCallerFlagsKept([&] { kernel(&x, &result.sine, &result.cosine, 1); });
  return result;
}

inline double cos(double x) { return oneElement(ownsElemCos_64f_High, x); }
inline double sin(double x) { return oneElement(ownsElemSin_64f_High, x); }
inline double exp(double x) { return oneElement(ownsElemExp_64f_High, x); }
inline double ln(double x) { return oneElement(ownsElemLn_64f_High, x); }
// The quotient of the sine and the cosine, within 1.6 ulp.
inline double tan(double x) {
  const SineCosine r = sinCos(ownsElemSinCos_64f_High, x);
  return r.sine / r.cosine;
}
inline double pow(double x, double y) {
  withCallerFlagsKept([&] { ownsElemPowx_64f_High(&x, y, &x, 1); });
  return x;
}

inline constexpr int kBlock = 64;

// evaluate(arguments, n, first) over the arguments argument(i), begin <= i < end, in blocks of
// up to 64 from i = first.
template <class Argument, class Evaluate>
void inBlocks(std::int64_t begin, std::int64_t end, Argument argument, Evaluate evaluate) {
  double block[kBlock];
  for (std::int64_t first = begin; first < end; first += kBlock) {
    const int n = static_cast<int>(std::min<std::int64_t>(kBlock, end - first));
    for (int j = 0; j < n; ++j) block[j] = argument(first + j);
    evaluate(block, n, first);
  }
}

// store(i, y) for begin <= i < end, in order, y the kernel's result for argument(i): one kernel
// call a block.
template <class Argument, class Store>
void eachThrough(Kernel kernel, std::int64_t begin, std::int64_t end, Argument argument,
                 Store store) {
  withCallerFlagsKept([&] {
    inBlocks(begin, end, argument, [&](double* x, int n, std::int64_t first) {
      kernel(x, x, n);
      for (int j = 0; j < n; ++j) store(first + j, x[j]);
    });
  });
}

// store(i, cos(angle(i))) for begin <= i < end, in order.
template <class Angle, class Store>
void eachCos(std::int64_t begin, std::int64_t end, Angle angle, Store store) {
  eachThrough(ownsElemCos_64f_High, begin, end, angle, store);
}

// store(i, sin(angle(i))) for begin <= i < end, in order.
template <class Angle, class Store>
void eachSin(std::int64_t begin, std::int64_t end, Angle angle, Store store) {
  eachThrough(ownsElemSin_64f_High, begin, end, angle, store);
}

// store(i, exp(argument(i))) for begin <= i < end, in order.
template <class Argument, class Store>
void eachExp(std::int64_t begin, std::int64_t end, Argument argument, Store store) {
  eachThrough(ownsElemExp_64f_High, begin, end, argument, store);
}

// store(i, ln(argument(i))) for begin <= i < end, in order.
template <class Argument, class Store>
void eachLn(std::int64_t begin, std::int64_t end, Argument argument, Store store) {
  eachThrough(ownsElemLn_64f_High, begin, end, argument, store);
}

// store(i, sin(angle(i)), cos(angle(i))) for begin <= i < end, in order, by kernel.
template <class Angle, class Store>
void eachSinCos(std::int64_t begin, std::int64_t end, Angle angle, Store store,
                SinCosKernel kernel = ownsElemSinCos_64f_High) {
  withCallerFlagsKept([&] {
    inBlocks(begin, end, angle, [&](double* x, int n, std::int64_t first) {
      double sine[kBlock], cosine[kBlock];
      kernel(x, sine, cosine, n);
      for (int j = 0; j < n; ++j) store(first + j, sine[j], cosine[j]);
    });
  });
}

}  // namespace vyx::elem::math
