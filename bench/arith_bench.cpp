// Sums against VOLK, and the scaled 16-bit sum against a plain loop.
#include <benchmark/benchmark.h>
#include <volk/volk.h>

#include <algorithm>

#include "element_arrays.h"

namespace {

using vyx::bench::measure;

constexpr int kLength = 2048;
// A run-time value, as the scale factor of a call is: the plain loop is not compiled for one.
int scaleFactor = 2;

void add32fOurs(benchmark::State& state) {
  measure<Vyx32f>(state, [](auto a, auto b, auto d, int n) { vyxsAdd_32f(a, b, d, n); });
}
void add32fVolk(benchmark::State& state) {
  measure<Vyx32f>(state, [](auto a, auto b, auto d, int n) {
    volk_32f_x2_add_32f(d, b, a, static_cast<unsigned>(n));
  });
}

void add16sScaledOurs(benchmark::State& state) {
  measure<Vyx16s>(state,
                  [](auto a, auto b, auto d, int n) { vyxsAdd_16s_Sfs(a, b, d, n, scaleFactor); });
}
// The sum divided by 2^sf (sf >= 1), rounded half to even, saturated: the loop a user would
// write.
void add16sScaledLoop(benchmark::State& state) {
  measure<Vyx16s>(state, [](const Vyx16s* a, const Vyx16s* b, Vyx16s* d, int n) {
    const int sf = scaleFactor;
    for (int i = 0; i < n; ++i) {
      const int sum = a[i] + b[i];
      const int rounded = (sum + (1 << (sf - 1)) - 1 + ((sum >> sf) & 1)) >> sf;
      d[i] = static_cast<Vyx16s>(std::clamp(rounded, -32768, 32767));
    }
  });
}

BENCHMARK(add32fOurs)->Name("Add_32f/vyxs")->Arg(kLength);
BENCHMARK(add32fVolk)->Name("Add_32f/volk")->Arg(kLength);
BENCHMARK(add16sScaledOurs)->Name("Add_16s_Sfs/vyxs")->Arg(kLength);
BENCHMARK(add16sScaledLoop)->Name("Add_16s_Sfs/loop")->Arg(kLength);

}  // namespace
