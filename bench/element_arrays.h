// Arrays for the element-wise benchmarks: two sources and a destination of one element type, in
// one allocation (operand_placement.h), filled with values away from zero, and the loop that
// times one call over them.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <type_traits>

#include "operand_placement.h"
#include "vyxs.h"

namespace vyx::bench {

template <class E>
struct Arrays {
  explicit Arrays(int len)
      : placement(2, 1, sizeof(E) * static_cast<std::size_t>(len)),
        a(placement.source<E>(0)),
        b(placement.source<E>(1)),
        dst(placement.destination<E>(0)) {
    std::mt19937 random(1);
    fill(a, len, random);
    fill(b, len, random);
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
  Placement placement;
  E* a;
  E* b;
  E* dst;
};

// operation(a, b, dst, len) timed over arrays of state.range(0) elements.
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

}  // namespace vyx::bench
