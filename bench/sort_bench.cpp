// Value and radix sorts of random data against std::sort and Highway's vector quicksort; the
// median filter against plain loops (plain_loops.h): a network of minima and maxima for masks
// 3 to 9, a sorted window for longer ones.
#include <benchmark/benchmark.h>
#include <hwy/contrib/sort/vqsort.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "plain_loops.h"
#include "vyxs.h"

namespace {

constexpr int kLength = 65536;

// The seed is fixed, so every benchmark with the same type and length gets the same data,
// whichever library it times.
template <class T>
std::vector<T> randomValues(int n) {
  std::mt19937 random(21);
  std::vector<T> v(static_cast<size_t>(n));
  for (auto& x : v) {
    // The real distribution is defined for floating-point types only, hence the choice at compile
    // time. Integers keep the low bits of the generator's 32, so the signed types get negative
    // values as well.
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
  // Allocated before the loop, so that only the copy and the sort are timed.
  std::vector<T> v(input.size());
  for (auto _ : state) {
    // The sorts work in place: without this copy every iteration after the first would time data
    // already in order.
    std::copy(input.begin(), input.end(), v.begin());
    sort(v.data(), static_cast<int>(v.size()));
    // Marks the buffer's address as used, so that the sorted output does not look dead to the
    // compiler.
    benchmark::DoNotOptimize(v.data());
  }
}

template <class T>
void sortStd(benchmark::State& state) {
  sortCopies<T>(state, [](T* p, int n) { std::sort(p, p + n); });
}
template <class T>
void sortHighway(benchmark::State& state) {
  // Built once, outside the timed loop, and captured by reference.
  const hwy::Sorter sorter;
  sortCopies<T>(state,
                [&](T* p, int n) { sorter(p, static_cast<size_t>(n), hwy::SortAscending()); });
}

// The library's function is itself the Sort: sortCopies calls it with a pointer and a length, as
// it calls the peers' lambdas.
void sort16uOurs(benchmark::State& state) { sortCopies<Vyx16u>(state, vyxsSortAscend_16u_I); }
void sort16sOurs(benchmark::State& state) { sortCopies<Vyx16s>(state, vyxsSortAscend_16s_I); }
void sort32sOurs(benchmark::State& state) { sortCopies<Vyx32s>(state, vyxsSortAscend_32s_I); }
void sort32fOurs(benchmark::State& state) { sortCopies<Vyx32f>(state, vyxsSortAscend_32f_I); }
void sort64fOurs(benchmark::State& state) { sortCopies<Vyx64f>(state, vyxsSortAscend_64f_I); }

// type has to name the same element type as T and Sort, since the size of the scratch buffer is
// worked out from it.
template <class T, auto Sort>
void radixOurs(benchmark::State& state, VyxsDataType type) {
  int size = 0;
  // The size query and the allocation come before sortCopies, so neither is timed, and one buffer
  // serves all iterations.
  vyxsSortRadixGetBufferSize(static_cast<int>(state.range(0)), type, &size);
  std::vector<Vyx8u> buffer(static_cast<size_t>(size));
  sortCopies<T>(state, [&](T* p, int n) { Sort(p, n, buffer.data()); });
}
void radix32fOurs(benchmark::State& state) {
  radixOurs<Vyx32f, vyxsSortRadixAscend_32f_I>(state, vyxDataType32f);
}
void radix64fOurs(benchmark::State& state) {
  radixOurs<Vyx64f, vyxsSortRadixAscend_64f_I>(state, vyxDataType64f);
}

// The causal median of each window (the first sample repeated before the signal) by a plain
// loop over the history and the signal.
template <class Loop>
void medianLoop(benchmark::State& state, Loop loop) {
  // The arguments are the signal's length, then the mask. The length must be at least 1, as
  // input[0] fills the history.
  const int mask = static_cast<int>(state.range(1));
  const auto input = randomValues<Vyx32f>(static_cast<int>(state.range(0)));
  // With mask - 1 samples in front, window i ends at input sample i and there are as many outputs
  // as inputs. For mask 3 and the input a b c the history is a a a b c, and the windows are a a a,
  // a a b and a b c.
  std::vector<Vyx32f> history(static_cast<size_t>(mask - 1), input[0]),
      work(static_cast<size_t>(mask));
  history.insert(history.end(), input.begin(), input.end());
  std::vector<Vyx32f> out(input.size());
  for (auto _ : state) {
    loop(history.data(), out.data(), static_cast<std::int64_t>(out.size()), mask, work.data());
    benchmark::DoNotOptimize(out.data());
  }
}

void medianNetwork(benchmark::State& state) {
  // The network needs no scratch, so the lambda drops the last argument that medianLoop passes. It
  // may be registered for the masks 3, 5, 7 and 9 only.
  medianLoop(state, [](const float* history, float* y, std::int64_t len, int mask, float*) {
    vyx::bench::loops::medianNetwork(history, y, len, mask);
  });
}
void medianSortedWindow(benchmark::State& state) {
  medianLoop(state, vyx::bench::loops::medianSortedWindow);
}

void median32fOurs(benchmark::State& state) {
  const int mask = static_cast<int>(state.range(1));
  const auto input = randomValues<Vyx32f>(static_cast<int>(state.range(0)));
  int size = 0;
  // The buffer depends on the mask and the type, not on the length, and is made before the timing
  // starts.
  vyxsFilterMedianGetBufferSize(mask, vyxDataType32f, &size);
  std::vector<Vyx8u> buffer(static_cast<size_t>(size));
  std::vector<Vyx32f> out(input.size());
  for (auto _ : state) {
    // Takes the input itself, without the repeated samples that medianLoop lays before it for the
    // plain loops.
    vyxsFilterMedian_32f(input.data(), out.data(), static_cast<int>(input.size()), mask, nullptr,
                         nullptr, buffer.data());
    benchmark::DoNotOptimize(out.data());
  }
}

}  // namespace

// The product of the lists gives names such as FilterMedian_32f/vyxs/65536/31. A peer is compared
// only where the text before the first slash and all the arguments agree with ours.
BENCHMARK(median32fOurs)
    ->Name("FilterMedian_32f/vyxs")
    ->ArgsProduct({{kLength}, {3, 5, 7, 9, 11, 31, 63}});
BENCHMARK(medianNetwork)->Name("FilterMedian_32f/network")->ArgsProduct({{kLength}, {3, 5, 7, 9}});
// The masks start where the network's end, so each mask timed for the library meets exactly one
// plain loop.
BENCHMARK(medianSortedWindow)
    ->Name("FilterMedian_32f/sorted_window")
    ->ArgsProduct({{kLength}, {11, 31, 63}});
BENCHMARK(sort16uOurs)->Name("SortAscend_16u_I/vyxs")->Arg(kLength);
BENCHMARK(sortStd<Vyx16u>)->Name("SortAscend_16u_I/std_sort")->Arg(kLength);
BENCHMARK(sortHighway<Vyx16u>)->Name("SortAscend_16u_I/hwy_vqsort")->Arg(kLength);
BENCHMARK(sort16sOurs)->Name("SortAscend_16s_I/vyxs")->Arg(kLength);
BENCHMARK(sortStd<Vyx16s>)->Name("SortAscend_16s_I/std_sort")->Arg(kLength);
BENCHMARK(sortHighway<Vyx16s>)->Name("SortAscend_16s_I/hwy_vqsort")->Arg(kLength);
BENCHMARK(sort32sOurs)->Name("SortAscend_32s_I/vyxs")->Arg(kLength);
BENCHMARK(sortStd<Vyx32s>)->Name("SortAscend_32s_I/std_sort")->Arg(kLength);
BENCHMARK(sortHighway<Vyx32s>)->Name("SortAscend_32s_I/hwy_vqsort")->Arg(kLength);
BENCHMARK(sort32fOurs)->Name("SortAscend_32f_I/vyxs")->Arg(kLength);
BENCHMARK(sortStd<Vyx32f>)->Name("SortAscend_32f_I/std_sort")->Arg(kLength);
BENCHMARK(sortHighway<Vyx32f>)->Name("SortAscend_32f_I/hwy_vqsort")->Arg(kLength);
BENCHMARK(sort64fOurs)->Name("SortAscend_64f_I/vyxs")->Arg(kLength);
BENCHMARK(sortStd<Vyx64f>)->Name("SortAscend_64f_I/std_sort")->Arg(kLength);
BENCHMARK(sortHighway<Vyx64f>)->Name("SortAscend_64f_I/hwy_vqsort")->Arg(kLength);
// The radix sorts form cases of their own, so the two peers are registered again under these
// names; otherwise the ratios would have nothing to set against them.
BENCHMARK(radix32fOurs)->Name("SortRadixAscend_32f_I/vyxs")->Arg(kLength);
BENCHMARK(sortStd<Vyx32f>)->Name("SortRadixAscend_32f_I/std_sort")->Arg(kLength);
BENCHMARK(sortHighway<Vyx32f>)->Name("SortRadixAscend_32f_I/hwy_vqsort")->Arg(kLength);
BENCHMARK(radix64fOurs)->Name("SortRadixAscend_64f_I/vyxs")->Arg(kLength);
BENCHMARK(sortStd<Vyx64f>)->Name("SortRadixAscend_64f_I/std_sort")->Arg(kLength);
BENCHMARK(sortHighway<Vyx64f>)->Name("SortRadixAscend_64f_I/hwy_vqsort")->Arg(kLength);
