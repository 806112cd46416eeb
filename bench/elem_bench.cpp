// Exp, Ln and Arctan of 2048 elements against libmvec's AVX-512 functions (to 4 ulp) through
// vectorised loops (vector_math_loops.h), and SLEEF's (exp to 1.0 ulp, the others to 3.5 ulp),
// in both precisions; Exp_64f and Arctan_64f against libmvec at 16 and 256 elements too, where
// the cost of a call weighs.
#include <benchmark/benchmark.h>
#include <sleef.h>

#include <cstdint>
#include <random>

#include "operand_placement.h"
#include "vector_math_loops.h"
#include "vyxs.h"

namespace {

// The case's length, its argument.
int lengthOf(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

// The source and the destination of a case, in one allocation (operand_placement.h).
template <class T>
struct Operands {
  // Asks for one source and one destination of length elements, 16384 bytes apiece for 2048
  // doubles. Just x is filled; y holds nothing meaningful until the timed call writes it. The
  // fixed seed gives rivals with the same range and length identical arguments.
  Operands(T low, T high, int length)
      : placement(1, 1, sizeof(T) * static_cast<std::size_t>(length)),
        x(placement.source<T>(0)),
        y(placement.destination<T>(0)) {
    std::mt19937_64 random(42);
    std::uniform_real_distribution<T> value(low, high);
    for (int i = 0; i < length; ++i) x[i] = value(random);
  }
  // Must stay declared before x and y: members are initialised in declaration order, and both
  // pointers are taken from it.
  vyx::bench::Placement placement;
  T* x;
  T* y;
};

// Times a function that handles a whole array in one call, so both our exports and the libmvec
// loops run through it. T is deduced from low and high, which must therefore have the same type:
// -80.0f selects float arrays, -700.0 double ones.
template <class T, class Ours>
void ours(benchmark::State& state, T low, T high, Ours f) {
  const int length = lengthOf(state);
  const Operands<T> arrays(low, high, length);
  for (auto _ : state) {
    f(arrays.x, arrays.y, length);
    benchmark::ClobberMemory();
  }
  // Counts elements rather than calls, so rates at 16, 256 and 2048 elements can be compared
  // directly.
  state.SetItemsProcessed(state.iterations() * length);
}

template <class Peer>
void sleef32(benchmark::State& state, float low, float high, Peer f) {
  const int length = lengthOf(state);
  const Operands<float> arrays(low, high, length);
  for (auto _ : state) {
    // Steps by the 16 floats of a 512-bit vector and has no tail, so length must be a multiple of
    // 16; 2048 takes 128 steps. With 20, the second step would touch elements 16 to 31.
    for (int i = 0; i < length; i += 16)
      _mm512_storeu_ps(arrays.y + i, f(_mm512_loadu_ps(arrays.x + i)));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * length);
}

template <class Peer>
void sleef64(benchmark::State& state, double low, double high, Peer f) {
  const int length = lengthOf(state);
  const Operands<double> arrays(low, high, length);
  for (auto _ : state) {
    // A vector holds 8 doubles, so the length must be a multiple of 8 here, and 2048 takes 256
    // steps.
    for (int i = 0; i < length; i += 8)
      _mm512_storeu_pd(arrays.y + i, f(_mm512_loadu_pd(arrays.x + i)));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * length);
}

namespace vm = vyx::bench::vector_math;

// The exact pointer type of f picks the float form of a name such as vm::exp, which also serves
// the double cases. The lambda adapts the int length of ours to the 64-bit one that f takes.
void libmvec32(benchmark::State& state, float low, float high,
               void (*f)(const float*, float*, std::int64_t)) {
  ours(state, low, high, [f](const float* x, float* y, int n) { f(x, y, n); });
}
void libmvec64(benchmark::State& state, double low, double high,
               void (*f)(const double*, double*, std::int64_t)) {
  ours(state, low, high, [f](const double* x, double* y, int n) { f(x, y, n); });
}

// The range keeps results finite and normal in single precision: e^80 is about 5.5e34 and e^-80
// about 1.8e-35.
BENCHMARK_CAPTURE(ours, exp32, -80.0f, 80.0f, vyxsExp_32f)->Name("Exp_32f/vyxs")->Arg(2048);
BENCHMARK_CAPTURE(libmvec32, exp32, -80.0f, 80.0f, vm::exp)->Name("Exp_32f/libmvec")->Arg(2048);
// Bounds for double precision: e^700 is about 1e304, still below the overflow limit near 1.8e308.
// At 16 elements the loop covers just two vectors.
BENCHMARK_CAPTURE(libmvec64, exp64, -700.0, 700.0, vm::exp)
    ->Name("Exp_64f/libmvec")
    ->Arg(16)
    ->Arg(256)
    ->Arg(2048);
// Arguments stay positive, clear of the special results for zero and negatives. They are spread
// evenly, not by magnitude, so about 99.9% exceed 1 and have a positive logarithm.
BENCHMARK_CAPTURE(libmvec32, ln32, 1e-3f, 1e3f, vm::log)->Name("Ln_32f/libmvec")->Arg(2048);
BENCHMARK_CAPTURE(libmvec64, ln64, 1e-3, 1e3, vm::log)->Name("Ln_64f/libmvec")->Arg(2048);
// About a tenth of the arguments fall within [-1, 1]; the others lie beyond it, on both sides of
// zero.
BENCHMARK_CAPTURE(libmvec32, atan32, -10.0f, 10.0f, vm::atan)
    ->Name("Arctan_32f/libmvec")
    ->Arg(2048);
BENCHMARK_CAPTURE(libmvec64, atan64, -10.0, 10.0, vm::atan)
    ->Name("Arctan_64f/libmvec")
    ->Arg(16)
    ->Arg(256)
    ->Arg(2048);
BENCHMARK_CAPTURE(sleef32, exp32, -80.0f, 80.0f, Sleef_expf16_u10avx512f)
    ->Name("Exp_32f/sleef")
    ->Arg(2048);
// Takes the same three lengths as the libmvec case, so that each of its results has a counterpart.
BENCHMARK_CAPTURE(ours, exp64, -700.0, 700.0, vyxsExp_64f)
    ->Name("Exp_64f/vyxs")
    ->Arg(16)
    ->Arg(256)
    ->Arg(2048);
BENCHMARK_CAPTURE(sleef64, exp64, -700.0, 700.0, Sleef_expd8_u10avx512f)
    ->Name("Exp_64f/sleef")
    ->Arg(2048);
BENCHMARK_CAPTURE(ours, ln32, 1e-3f, 1e3f, vyxsLn_32f)->Name("Ln_32f/vyxs")->Arg(2048);
BENCHMARK_CAPTURE(sleef32, ln32, 1e-3f, 1e3f, Sleef_logf16_u35avx512f)
    ->Name("Ln_32f/sleef")
    ->Arg(2048);
BENCHMARK_CAPTURE(ours, ln64, 1e-3, 1e3, vyxsLn_64f)->Name("Ln_64f/vyxs")->Arg(2048);
BENCHMARK_CAPTURE(sleef64, ln64, 1e-3, 1e3, Sleef_logd8_u35avx512f)
    ->Name("Ln_64f/sleef")
    ->Arg(2048);
BENCHMARK_CAPTURE(ours, atan32, -10.0f, 10.0f, vyxsArctan_32f)->Name("Arctan_32f/vyxs")->Arg(2048);
BENCHMARK_CAPTURE(sleef32, atan32, -10.0f, 10.0f, Sleef_atanf16_u35avx512f)
    ->Name("Arctan_32f/sleef")
    ->Arg(2048);
BENCHMARK_CAPTURE(ours, atan64, -10.0, 10.0, vyxsArctan_64f)
    ->Name("Arctan_64f/vyxs")
    ->Arg(16)
    ->Arg(256)
    ->Arg(2048);
BENCHMARK_CAPTURE(sleef64, atan64, -10.0, 10.0, Sleef_atand8_u35avx512f)
    ->Name("Arctan_64f/sleef")
    ->Arg(2048);

}  // namespace
