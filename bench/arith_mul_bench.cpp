// Products and quotients against VOLK, and the scaled 16-bit product against a plain loop.
#include <benchmark/benchmark.h>
#include <volk/volk.h>

#include "element_arrays.h"

namespace {

constexpr int kLength = 2048;

using vyx::bench::measure;

void mulC32fOurs(benchmark::State& state) {
  measure<Vyx32f>(state, [](auto a, auto, auto d, int n) { vyxsMulC_32f(a, 1.5f, d, n); });
}
void mulC32fVolk(benchmark::State& state) {
  measure<Vyx32f>(state, [](auto a, auto, auto d, int n) {
    volk_32f_s32f_multiply_32f(d, a, 1.5f, static_cast<unsigned>(n));
  });
}
void div32fOurs(benchmark::State& state) {
  measure<Vyx32f>(state, [](auto a, auto b, auto d, int n) { vyxsDiv_32f(a, b, d, n); });
}
void div32fVolk(benchmark::State& state) {
  measure<Vyx32f>(state, [](auto a, auto b, auto d, int n) {
    volk_32f_x2_divide_32f(d, b, a, static_cast<unsigned>(n));
  });
}
void mul32fcOurs(benchmark::State& state) {
  measure<Vyx32fc>(state, [](auto a, auto b, auto d, int n) { vyxsMul_32fc(a, b, d, n); });
}
void mul32fcVolk(benchmark::State& state) {
  measure<Vyx32fc>(state, [](auto a, auto b, auto d, int n) {
    volk_32fc_x2_multiply_32fc(reinterpret_cast<lv_32fc_t*>(d), reinterpret_cast<lv_32fc_t*>(a),
                               reinterpret_cast<lv_32fc_t*>(b), static_cast<unsigned>(n));
  });
}

// A run-time value, as the scale factor of a call is: the plain loop is not compiled for one.
int scaleFactor = 3;

void mul16sSfsOurs(benchmark::State& state) {
  measure<Vyx16s>(state,
                  [](auto a, auto b, auto d, int n) { vyxsMul_16s_Sfs(a, b, d, n, scaleFactor); });
}
// The rule written as a plain loop (sf >= 1): the exact product, rounded half to even,
// saturated.
void mul16sSfsLoop(benchmark::State& state) {
  measure<Vyx16s>(state, [](const Vyx16s* a, const Vyx16s* b, Vyx16s* d, int n) {
    const int sf = scaleFactor;
    for (int i = 0; i < n; ++i) {
      const int p = a[i] * b[i];
      int r = (p + (1 << (sf - 1)) - 1 + ((p >> sf) & 1)) >> sf;
      r = r > 32767 ? 32767 : r < -32768 ? -32768 : r;
      d[i] = static_cast<Vyx16s>(r);
    }
  });
}

BENCHMARK(mulC32fOurs)->Name("MulC_32f/vyxs")->Arg(kLength);
BENCHMARK(mulC32fVolk)->Name("MulC_32f/volk")->Arg(kLength);
BENCHMARK(div32fOurs)->Name("Div_32f/vyxs")->Arg(kLength);
BENCHMARK(div32fVolk)->Name("Div_32f/volk")->Arg(kLength);
BENCHMARK(mul32fcOurs)->Name("Mul_32fc/vyxs")->Arg(kLength);
BENCHMARK(mul32fcVolk)->Name("Mul_32fc/volk")->Arg(kLength);
BENCHMARK(mul16sSfsOurs)->Name("Mul_16s_Sfs/vyxs")->Arg(kLength);
BENCHMARK(mul16sSfsLoop)->Name("Mul_16s_Sfs/loop")->Arg(kLength);

}  // namespace
