// Value and radix sorts of random data against std::sort and Highway's vector quicksort.
#include <benchmark/benchmark.h>
#include <hwy/contrib/sort/vqsort.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "vyxs.h"

namespace {

constexpr int kLength = 65536;

template <class T>
std::vector<T> randomValues(int n) {
  std::mt19937 random(21);
  std::vector<T> v(static_cast<size_t>(n));
  for (auto& x : v) {
    if constexpr (std::is_floating_point_v<T>)
      x = std::uniform_real_distribution<T>(-1000, 1000)(random);
    else
      x = static_cast<T>(random());
  }
  return v;
}

// Each iteration sorts a fresh copy of the same data; the copy is timed for every library.
template <class T, class Sort>
void sortCopies(benchmark::State& state, Sort sort) {
  const auto input = randomValues<T>(static_cast<int>(state.range(0)));
  std::vector<T> v(input.size());
  for (auto _ : state) {
    std::copy(input.begin(), input.end(), v.begin());
    sort(v.data(), static_cast<int>(v.size()));
    benchmark::DoNotOptimize(v.data());
  }
}

template <class T>
void sortStd(benchmark::State& state) {
  sortCopies<T>(state, [](T* p, int n) { std::sort(p, p + n); });
}
template <class T>
void sortHighway(benchmark::State& state) {
  const hwy::Sorter sorter;
  sortCopies<T>(state,
                [&](T* p, int n) { sorter(p, static_cast<size_t>(n), hwy::SortAscending()); });
}

void sort32sOurs(benchmark::State& state) { sortCopies<Vyx32s>(state, vyxsSortAscend_32s_I); }
void sort32fOurs(benchmark::State& state) { sortCopies<Vyx32f>(state, vyxsSortAscend_32f_I); }

void radix32fOurs(benchmark::State& state) {
  int size = 0;
  vyxsSortRadixGetBufferSize(static_cast<int>(state.range(0)), vyxDataType32f, &size);
  std::vector<Vyx8u> buffer(static_cast<size_t>(size));
  sortCopies<Vyx32f>(state,
                     [&](Vyx32f* p, int n) { vyxsSortRadixAscend_32f_I(p, n, buffer.data()); });
}

}  // namespace

BENCHMARK(sort32sOurs)->Name("SortAscend_32s_I/vyxs")->Arg(kLength);
BENCHMARK(sortStd<Vyx32s>)->Name("SortAscend_32s_I/std_sort")->Arg(kLength);
BENCHMARK(sortHighway<Vyx32s>)->Name("SortAscend_32s_I/hwy_vqsort")->Arg(kLength);
BENCHMARK(sort32fOurs)->Name("SortAscend_32f_I/vyxs")->Arg(kLength);
BENCHMARK(sortStd<Vyx32f>)->Name("SortAscend_32f_I/std_sort")->Arg(kLength);
BENCHMARK(sortHighway<Vyx32f>)->Name("SortAscend_32f_I/hwy_vqsort")->Arg(kLength);
BENCHMARK(radix32fOurs)->Name("SortRadixAscend_32f_I/vyxs")->Arg(kLength);
BENCHMARK(sortStd<Vyx32f>)->Name("SortRadixAscend_32f_I/std_sort")->Arg(kLength);
