// Sums, dot products, index searches, top-K selection and the nearest table entries against
// VOLK and the C++ library; sums and dot products also against OpenBLAS (cblas_ssum,
// cblas_sdot) and a plain loop over eight chains of accumulators (plain_loops.h).
#include <benchmark/benchmark.h>
#include <cblas.h>
#include <volk/volk.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "inputs.h"
#include "plain_loops.h"
#include "vyxs.h"

namespace {

using vyx::bench::uniformValues;

// Aligned for VOLK's aligned kernels, so that each library runs its best path.
struct Floats {
  // The object owns the block: what vyxsMalloc_32f gives goes back through vyxsFree in the
  // destructor. The values are drawn into a vector first and copied over, since the vector's own
  // storage does not promise the alignment wanted here.
  explicit Floats(std::int64_t n, std::uint32_t seed) : data(vyxsMalloc_32f(static_cast<int>(n))) {
    const auto v = uniformValues<float>(static_cast<std::size_t>(n), seed);
    std::copy(v.begin(), v.end(), data);
  }
  ~Floats() { vyxsFree(data); }
  Vyx32f* data;
};

// The four sums all draw their input with seed 1, so they add the same numbers; the other cases
// likewise keep their seeds across the libraries.
void sumOurs(benchmark::State& state) {
  const Floats x(state.range(0), 1);
  float sum = 0;
  for (auto _ : state) {
    vyxsSum_32f(x.data, static_cast<int>(state.range(0)), &sum, vyxHintFast);
    // Without a use of the result the compiler could drop work whose outcome nobody reads.
    benchmark::DoNotOptimize(sum);
  }
}
void sumVolk(benchmark::State& state) {
  const Floats x(state.range(0), 1);
  float sum = 0;
  for (auto _ : state) {
    volk_32f_accumulator_s32f(&sum, x.data, static_cast<unsigned>(state.range(0)));
    benchmark::DoNotOptimize(sum);
  }
}

void sumLoop(benchmark::State& state) {
  const Floats x(state.range(0), 1);
  for (auto _ : state)
    benchmark::DoNotOptimize(vyx::bench::loops::sumEightChains(x.data, state.range(0)));
}
void sumOpenBlas(benchmark::State& state) {
  const Floats x(state.range(0), 1);
  // The last argument is the stride: 1 takes neighbouring elements, as the other sums do.
  for (auto _ : state)
    benchmark::DoNotOptimize(cblas_ssum(static_cast<blasint>(state.range(0)), x.data, 1));
}

void dotOurs(benchmark::State& state) {
  // Two seeds, so that the product is of two different vectors and not a sum of squares.
  const Floats x(state.range(0), 2), y(state.range(0), 3);
  float dot = 0;
  for (auto _ : state) {
    vyxsDotProd_32f(x.data, y.data, static_cast<int>(state.range(0)), &dot);
    benchmark::DoNotOptimize(dot);
  }
}
void dotVolk(benchmark::State& state) {
  const Floats x(state.range(0), 2), y(state.range(0), 3);
  float dot = 0;
  for (auto _ : state) {
    volk_32f_x2_dot_prod_32f(&dot, x.data, y.data, static_cast<unsigned>(state.range(0)));
    benchmark::DoNotOptimize(dot);
  }
}

void dotLoop(benchmark::State& state) {
  const Floats x(state.range(0), 2), y(state.range(0), 3);
  for (auto _ : state)
    benchmark::DoNotOptimize(vyx::bench::loops::dotEightChains(x.data, y.data, state.range(0)));
}
void dotOpenBlas(benchmark::State& state) {
  const Floats x(state.range(0), 2), y(state.range(0), 3);
  for (auto _ : state)
    benchmark::DoNotOptimize(
        cblas_sdot(static_cast<blasint>(state.range(0)), x.data, 1, y.data, 1));
}

void maxIndexOurs(benchmark::State& state) {
  const Floats x(state.range(0), 4);
  float value = 0;
  int index = 0;
  for (auto _ : state) {
    // Gives the largest value along with its index, where VOLK's kernel below gives the index
    // alone.
    vyxsMaxIndx_32f(x.data, static_cast<int>(state.range(0)), &value, &index);
    benchmark::DoNotOptimize(index);
  }
}
void maxIndexVolk(benchmark::State& state) {
  const Floats x(state.range(0), 4);
  std::uint32_t index = 0;
  for (auto _ : state) {
    volk_32f_index_max_32u(&index, x.data, static_cast<std::uint32_t>(state.range(0)));
    benchmark::DoNotOptimize(index);
  }
}

constexpr std::int64_t kTop = 10;

void topKOurs(benchmark::State& state) {
  const Floats x(state.range(0), 5);
  Vyx32f values[kTop];
  Vyx64s indices[kTop];
  Vyx64s bytes = 0;
  // The buffer is sized for this length and K before the loop, so its allocation is not timed.
  vyxsTopKGetBufferSize(state.range(0), kTop, vyxDataType32f, vyxHintDefault, &bytes);
  std::vector<Vyx8u> buffer(static_cast<std::size_t>(bytes));
  for (auto _ : state) {
    // Runs inside the loop, so every iteration starts from freshly set results and the cost of
    // setting them is counted.
    vyxsTopKInit_32f(values, indices, kTop);
    vyxsTopK_32f(x.data, 0, 4, state.range(0), values, indices, kTop, vyxHintDefault,
                 buffer.data());
    benchmark::DoNotOptimize(values[0]);
  }
}
void topKSort(benchmark::State& state) {
  const Floats x(state.range(0), 5);
  float values[kTop];
  for (auto _ : state) {
    // With greater the ten largest come out in descending order. The input is only read, so no
    // fresh copy is needed between iterations; unlike the library's call it yields values without
    // their indices.
    std::partial_sort_copy(x.data, x.data + state.range(0), values, values + kTop,
                           std::greater<float>());
    benchmark::DoNotOptimize(values[0]);
  }
}

// 4096 values onto an ascending table of state.range(0) entries, spread over the range.
struct Codebook {
  explicit Codebook(std::int64_t entries) : table(static_cast<std::size_t>(entries)) {
    // The table must ascend, for the binary search relies on it. Sixteen entries give 0, 4095,
    // 8191 and so on up to 61439; the product is formed in size_t, so it does not overflow 16 bits
    // before the division.
    for (std::size_t k = 0; k < table.size(); ++k)
      table[k] = static_cast<Vyx16u>(k * 65535 / table.size());
    const auto v = uniformValues<float>(values.size(), 6);
    for (std::size_t i = 0; i < values.size(); ++i)
      values[i] = static_cast<Vyx16u>((v[i] + 1.0f) * 32767.0f);
  }
  // Members are initialised in the order of declaration, so values must stand before outVals,
  // which copies it to get the same length. The constructor's body fills values afterwards.
  std::vector<Vyx16u> table, values = std::vector<Vyx16u>(4096), outVals = values;
  std::vector<int> outIndexes = std::vector<int>(4096);
};

void nearestOurs(benchmark::State& state) {
  Codebook c(state.range(0));
  for (auto _ : state) {
    vyxsFindNearest_16u(c.values.data(), c.outVals.data(), c.outIndexes.data(),
                        static_cast<int>(c.values.size()), c.table.data(),
                        static_cast<int>(c.table.size()));
    benchmark::DoNotOptimize(c.outIndexes.data());
  }
}
// The library's binary search, then the nearer of the two entries around the value.
void nearestSearch(benchmark::State& state) {
  Codebook c(state.range(0));
  const auto begin = c.table.begin(), end = c.table.end();
  for (auto _ : state) {
    for (std::size_t i = 0; i < c.values.size(); ++i) {
      const Vyx16u v = c.values[i];
      const auto above = std::upper_bound(begin, end, v);
      // above is the first entry greater than v, so the one before it is the largest not greater.
      // If even the first entry is greater, that one is the nearest.
      auto k = above == begin ? begin : above - 1;
      // The differences are taken as int, so they cannot wrap, and a tie stays with the lower
      // entry. Between 4095 and 8191, v = 6200 is 2105 and 1991 away and goes up; v = 6143 is 2048
      // from both and stays down.
      if (above != begin && above != end && *above - v < v - *k) k = above;
      c.outIndexes[i] = static_cast<int>(k - begin);
      c.outVals[i] = *k;
    }
    benchmark::DoNotOptimize(c.outIndexes.data());
  }
}

BENCHMARK(sumOurs)->Name("Sum_32f/vyxs")->Arg(2048);
BENCHMARK(sumVolk)->Name("Sum_32f/volk")->Arg(2048);
BENCHMARK(sumLoop)->Name("Sum_32f/loop")->Arg(2048);
BENCHMARK(sumOpenBlas)->Name("Sum_32f/openblas")->Arg(2048);
BENCHMARK(dotOurs)->Name("DotProd_32f/vyxs")->Arg(2048);
BENCHMARK(dotVolk)->Name("DotProd_32f/volk")->Arg(2048);
BENCHMARK(dotLoop)->Name("DotProd_32f/loop")->Arg(2048);
BENCHMARK(dotOpenBlas)->Name("DotProd_32f/openblas")->Arg(2048);
BENCHMARK(maxIndexOurs)->Name("MaxIndx_32f/vyxs")->Arg(2048);
BENCHMARK(maxIndexVolk)->Name("MaxIndx_32f/volk")->Arg(2048);
// The argument is the length of the input; K stays at kTop for both sides.
BENCHMARK(topKOurs)->Name("TopK_32f/vyxs")->Arg(65536);
BENCHMARK(topKSort)->Name("TopK_32f/partial_sort_copy")->Arg(65536);
// Here the argument is the size of the table, while the number of values looked up stays 4096, so
// the three rows show how the cost grows with the table alone.
BENCHMARK(nearestOurs)->Name("FindNearest_16u/vyxs")->Arg(16)->Arg(256)->Arg(4096);
BENCHMARK(nearestSearch)->Name("FindNearest_16u/upper_bound")->Arg(16)->Arg(256)->Arg(4096);

}  // namespace
