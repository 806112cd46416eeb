// The tables of a power-of-two plan: the stage twiddles of the engine and the recombination
// weights of the real transforms, each value one entry of a quarter-wave sine table
// (radix/roots.h).
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

#include "transform/fft/fft_plan.h"
#include "transform/radix/quarter_sine_1024.h"
#include "transform/radix/roots.h"

namespace vyx::fft {

// The engine's twiddle table of an order (twiddleCount values). values is the table's own
// memory where it was built at init, which this may overwrite, or null.
template <class T>
void buildTwiddles(SineTable<T> table, T* values, int order, T* twiddles);

// The two recombination tables of a real transform of 2^order points (N/4 pairs each):
//   forward  (0.5 c, 0.5 - 0.5 s)   inverse  (c, -s)
// of c = S[(N/4 - 1 - i) stride] and s = S[(i + 1) stride], each product and difference rounded
// on its own. At run time a vector of pairs at a time, from strided runs of the table (N/4 a
// multiple of the lanes and the stride at most 8, as in every plan that builds them); in
// constant evaluation (the stored weights below) one pair at a time.
template <class T>
void recombinationRuns(SineTable<T> table, int order, T* forward, T* inverse);
template <class T>
constexpr void buildRecombination(SineTable<T> table, int order, T* forward, T* inverse) {
  if (!std::is_constant_evaluated()) return recombinationRuns(table, order, forward, inverse);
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

// The weights of the real orders that read the stored table at a stride beyond the strided
// runs, 32 and 64 points, built at compile time: plans of those orders point at them.
inline constexpr int kMaxStoredWeightsOrder = 6;

template <class T, int kOrder>
struct StoredWeights {
  std::array<T, (std::size_t{1} << kOrder) / 2> forward, inverse;
};
template <class T, int kOrder>
constexpr StoredWeights<T, kOrder> buildStoredWeights() {
  StoredWeights<T, kOrder> w{};
  buildRecombination(SineTable<T>{kQuarterSine1024<T>, 10}, kOrder, w.forward.data(),
                     w.inverse.data());
  return w;
}
template <class T, int kOrder>
inline constexpr StoredWeights<T, kOrder> kStoredWeights = buildStoredWeights<T, kOrder>();

// The stored forward and inverse weights of order 5 or 6.
template <class T>
constexpr std::array<const T*, 2> storedWeights(int order) {
  if (order == 5) return {kStoredWeights<T, 5>.forward.data(), kStoredWeights<T, 5>.inverse.data()};
  return {kStoredWeights<T, 6>.forward.data(), kStoredWeights<T, 6>.inverse.data()};
}

}  // namespace vyx::fft
