// The tables of a power-of-two plan: the stage twiddles of the engine and the recombination
// weights of the real transforms, each value one entry of a quarter-wave sine table
// (radix/roots.h).
#pragma once

#include <cstdint>

#include "transform/fft/fft_plan.h"
#include "transform/radix/roots.h"

namespace vyx::fft {

// The engine's twiddle table of an order (twiddleCount values).
template <class T>
void buildTwiddles(SineTable<T> table, int order, T* twiddles);

// The two recombination tables of a real transform of 2^order points (N/4 pairs each).
template <class T>
constexpr void buildRecombination(SineTable<T> table, int order, T* forward, T* inverse) {
  const std::int64_t n = std::int64_t{1} << order, quarter = n / 4;
  const std::int64_t stride = (std::int64_t{1} << table.order) / n;
  for (std::int64_t i = 0; i < quarter; ++i) {
    const T c = table.values[(quarter - 1 - i) * stride], s = table.values[(i + 1) * stride];
    forward[2 * i] = T(0.5) * c;
    forward[2 * i + 1] = T(0.5) - T(0.5) * s;
    inverse[2 * i] = c;
    inverse[2 * i + 1] = -s;
  }
}

}  // namespace vyx::fft
