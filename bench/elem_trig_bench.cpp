// The sine and cosine kernels on 2048 arguments in [-10, 10], each beside SLEEF's AVX-512
// function of about its accuracy: Mid against the 3.5-ulp functions, High against the 1-ulp
// ones; Mid also against libmvec's AVX-512 functions (to 4 ulp) through vectorised loops
// (vector_math_loops.h). The kernels have no export; the cases reach them through their
// dispatch entries.
#include <benchmark/benchmark.h>
#include <immintrin.h>
#include <sleef.h>

#include <random>
#include <vector>

#include "elem/dispatch.h"
#include "vector_math_loops.h"

namespace {

// Times sine, cosine and combined kernels over one fixed set of arguments. measure builds the
// arrays outside the timed loop and hands their three pointers to a callable. ours wraps a
// function that takes the whole array, which covers both our kernels and the libmvec loops, while
// sleef goes through peer, which applies a one-vector function step by step. Cases with a single
// result leave the second array alone. The length is a constant here, not a benchmark argument, so
// the registered names spell it out.
constexpr int kLength = 2048;

// Arguments, and room for two results.
template <class T>
struct Arrays {
  // The vectors start zeroed, so the result arrays have been written once before timing begins.
  // The fixed seed gives all cases of one precision the same arguments.
  Arrays() : x(kLength), first(kLength), second(kLength) {
    std::mt19937_64 random(7);
    // The interval spans a little over three periods of 2 pi, so arguments fall in many quadrants
    // and of both signs.
    std::uniform_real_distribution<T> value(-10, 10);
    for (T& v : x) v = value(random);
  }
  std::vector<T> x, first, second;
};

// run(x, first, second) over the arrays, timed.
template <class T, class Run>
void measure(benchmark::State& state, Run run) {
  Arrays<T> a;
  for (auto _ : state) {
    run(a.x.data(), a.first.data(), a.second.data());
    // Makes the compiler treat the results as observed, so repeated runs over unchanged input are
    // not dropped.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kLength);
}

// A SLEEF function of one vector over the arrays; a sine-cosine one fills both results.
template <class T, class Peer>
void peer(const T* x, T* first, T* second, Peer f) {
  // 16 floats or 8 doubles to a 512-bit vector. There is no tail loop, so kLength must be a
  // multiple of both: 2048 gives 128 or 256 steps.
  constexpr int kLanes = 64 / sizeof(T);
  for (int i = 0; i < kLength; i += kLanes) {
    // Decided at compile time because the float and double intrinsics take different pointer
    // types; the branch not chosen is never instantiated for T.
    if constexpr (sizeof(T) == 4) {
      const auto r = f(_mm512_loadu_ps(x + i));
      // Tells the two kinds of SLEEF function apart by their result: a plain vector has no member
      // x, while a sine-cosine function returns a pair with x and y. The test depends on Peer, so
      // a missing member makes it false instead of an error.
      if constexpr (!requires { r.x; }) {
        _mm512_storeu_ps(first + i, r);
        (void)second;
      } else {
        // SLEEF's pair carries the sine in x and the cosine in y.
        _mm512_storeu_ps(first + i, r.x);
        _mm512_storeu_ps(second + i, r.y);
      }
    } else {
      const auto r = f(_mm512_loadu_pd(x + i));
      // The same test for doubles: a plain __m512d takes the single store.
      if constexpr (!requires { r.x; }) {
        _mm512_storeu_pd(first + i, r);
        (void)second;
      } else {
        _mm512_storeu_pd(first + i, r.x);
        _mm512_storeu_pd(second + i, r.y);
      }
    }
  }
}

// T has to be named by the caller, since it cannot be deduced from f; peerSingle and peerDouble do
// so.
template <class T, class Peer>
void sleef(benchmark::State& state, Peer f) {
  measure<T>(state, [f](const T* x, T* first, T* second) { peer(x, first, second, f); });
}

template <class Peer>
void peerSingle(benchmark::State& state, Peer f) {
  sleef<float>(state, f);
}
template <class Peer>
void peerDouble(benchmark::State& state, Peer f) {
  sleef<double>(state, f);
}

// k is called with the source, two destinations and the length. A function with one destination
// needs a lambda that drops the second, as in sin32Mid; a sine-cosine kernel of this shape is
// passed directly.
template <class T, class Kernel>
void ours(benchmark::State& state, Kernel k) {
  measure<T>(state, [k](const T* x, T* first, T* second) { k(x, first, second, kLength); });
}

using namespace vyx;

void sin32Mid(benchmark::State& s) {
  ours<float>(s, [](const float* x, float* y, float*, int n) { ownsElemSin_32f_Mid(x, y, n); });
}
void sin32High(benchmark::State& s) {
  ours<float>(s, [](const float* x, float* y, float*, int n) { ownsElemSin_32f_High(x, y, n); });
}
// The kernel already takes both destinations, so no adapting lambda is needed.
void sinCos32Mid(benchmark::State& s) { ours<float>(s, ownsElemSinCos_32f_Mid); }
void sin64Mid(benchmark::State& s) {
  ours<double>(s, [](const double* x, double* y, double*, int n) { ownsElemSin_64f_Mid(x, y, n); });
}
void sin64High(benchmark::State& s) {
  ours<double>(s,
               [](const double* x, double* y, double*, int n) { ownsElemSin_64f_High(x, y, n); });
}
void cos64Mid(benchmark::State& s) {
  ours<double>(s, [](const double* x, double* y, double*, int n) { ownsElemCos_64f_Mid(x, y, n); });
}
void cos64High(benchmark::State& s) {
  ours<double>(s,
               [](const double* x, double* y, double*, int n) { ownsElemCos_64f_High(x, y, n); });
}
void sinCos64Mid(benchmark::State& s) { ours<double>(s, ownsElemSinCos_64f_Mid); }
void sinCos64High(benchmark::State& s) { ours<double>(s, ownsElemSinCos_64f_High); }

namespace vm = vyx::bench::vector_math;

// Goes through ours like our own kernels, so both are timed as one call over the whole array.
void sin32Libmvec(benchmark::State& s) {
  ours<float>(s, [](const float* x, float* y, float*, int n) { vm::sin(x, y, n); });
}
void sinCos32Libmvec(benchmark::State& s) {
  // The third pointer is named here because the combined loop fills both arrays.
  ours<float>(s, [](const float* x, float* y, float* z, int n) { vm::sinCos(x, y, z, n); });
}
void sin64Libmvec(benchmark::State& s) {
  ours<double>(s, [](const double* x, double* y, double*, int n) { vm::sin(x, y, n); });
}
void cos64Libmvec(benchmark::State& s) {
  ours<double>(s, [](const double* x, double* y, double*, int n) { vm::cos(x, y, n); });
}
void sinCos64Libmvec(benchmark::State& s) {
  ours<double>(s, [](const double* x, double* y, double* z, int n) { vm::sinCos(x, y, z, n); });
}

// With no Arg the library appends no length, hence the 2048 written into the name. The text before
// the first slash groups the rivals, so registration order does not affect the pairing.
BENCHMARK(sin32Mid)->Name("Sin_32f_Mid/vyxs/2048");
BENCHMARK(sin32Libmvec)->Name("Sin_32f_Mid/libmvec/2048");
BENCHMARK(sinCos32Libmvec)->Name("SinCos_32f_Mid/libmvec/2048");
BENCHMARK(sin64Libmvec)->Name("Sin_64f_Mid/libmvec/2048");
BENCHMARK(cos64Libmvec)->Name("Cos_64f_Mid/libmvec/2048");
BENCHMARK(sinCos64Libmvec)->Name("SinCos_64f_Mid/libmvec/2048");
// The capture label, sin32u35, is replaced by Name and does not show in the results.
BENCHMARK_CAPTURE(peerSingle, sin32u35, Sleef_sinf16_u35avx512f)->Name("Sin_32f_Mid/sleef/2048");
BENCHMARK(sin32High)->Name("Sin_32f_High/vyxs/2048");
BENCHMARK_CAPTURE(peerSingle, sin32u10, Sleef_sinf16_u10avx512f)->Name("Sin_32f_High/sleef/2048");
BENCHMARK(sinCos32Mid)->Name("SinCos_32f_Mid/vyxs/2048");
// The function returns a pair, so peer takes its branch with two stores, matching the two arrays
// that sinCos32Mid fills.
BENCHMARK_CAPTURE(peerSingle, sincos32u35, Sleef_sincosf16_u35avx512f)
    ->Name("SinCos_32f_Mid/sleef/2048");
BENCHMARK(sin64Mid)->Name("Sin_64f_Mid/vyxs/2048");
BENCHMARK_CAPTURE(peerDouble, sin64u35, Sleef_sind8_u35avx512f)->Name("Sin_64f_Mid/sleef/2048");
BENCHMARK(sin64High)->Name("Sin_64f_High/vyxs/2048");
BENCHMARK_CAPTURE(peerDouble, sin64u10, Sleef_sind8_u10avx512f)->Name("Sin_64f_High/sleef/2048");
BENCHMARK(cos64Mid)->Name("Cos_64f_Mid/vyxs/2048");
BENCHMARK_CAPTURE(peerDouble, cos64u35, Sleef_cosd8_u35avx512f)->Name("Cos_64f_Mid/sleef/2048");
BENCHMARK(cos64High)->Name("Cos_64f_High/vyxs/2048");
BENCHMARK_CAPTURE(peerDouble, cos64u10, Sleef_cosd8_u10avx512f)->Name("Cos_64f_High/sleef/2048");
BENCHMARK(sinCos64Mid)->Name("SinCos_64f_Mid/vyxs/2048");
BENCHMARK_CAPTURE(peerDouble, sincos64u35, Sleef_sincosd8_u35avx512f)
    ->Name("SinCos_64f_Mid/sleef/2048");
// Compared with the u10 function below, while the Mid case above is set against u35; pairing a
// kernel with the other variant would compare different accuracies.
BENCHMARK(sinCos64High)->Name("SinCos_64f_High/vyxs/2048");
BENCHMARK_CAPTURE(peerDouble, sincos64u10, Sleef_sincosd8_u10avx512f)
    ->Name("SinCos_64f_High/sleef/2048");

}  // namespace
