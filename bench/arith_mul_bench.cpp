// Products and quotients against VOLK, and the scaled 16-bit product against a plain loop.
#include <benchmark/benchmark.h>
#include <volk/volk.h>

#include <cstdint>
#include <random>

#include "vyxs.h"

namespace {

constexpr int kLength = 2048;

// Three arrays of len elements of E, filled with values away from zero.
template <class E>
struct Arrays {
  explicit Arrays(int len) : a(allocate(len)), b(allocate(len)), dst(allocate(len)) {
    std::mt19937 random(1);
    fill(a, len, random);
    fill(b, len, random);
  }
  ~Arrays() {
    vyxsFree(a);
    vyxsFree(b);
    vyxsFree(dst);
  }
  static E* allocate(int len) {
    return static_cast<E*>(static_cast<void*>(vyxsMalloc_8u(len * static_cast<int>(sizeof(E)))));
  }
  static void fill(E* p, int len, std::mt19937& random) {
    std::uniform_real_distribution<float> values(0.5f, 2.0f);
    std::uniform_int_distribution<int> integers(-32768, 32767);
    for (int i = 0; i < len; ++i) {
      if constexpr (std::is_same_v<E, Vyx32fc>)
        p[i] = {values(random), values(random)};
      else if constexpr (std::is_same_v<E, Vyx16s>)
        p[i] = static_cast<Vyx16s>(integers(random));
      else
        p[i] = values(random);
    }
  }
  E* a;
  E* b;
  E* dst;
};

template <class E, class Operation>
void measure(benchmark::State& state, Operation operation) {
  const int len = static_cast<int>(state.range(0));
  Arrays<E> arrays(len);
  for (auto _ : state) {
    operation(arrays.a, arrays.b, arrays.dst, len);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * len);
}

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

BENCHMARK(mulC32fOurs)->Name("MulC_32f/vyxs")->Arg(kLength);
BENCHMARK(mulC32fVolk)->Name("MulC_32f/volk")->Arg(kLength);
BENCHMARK(div32fOurs)->Name("Div_32f/vyxs")->Arg(kLength);
BENCHMARK(div32fVolk)->Name("Div_32f/volk")->Arg(kLength);
BENCHMARK(mul32fcOurs)->Name("Mul_32fc/vyxs")->Arg(kLength);
BENCHMARK(mul32fcVolk)->Name("Mul_32fc/volk")->Arg(kLength);

}  // namespace
