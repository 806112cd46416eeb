// Copy, move, set and zero against the C library, from 64 bytes to 256 MiB.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

#include "vyxs.h"

namespace {

struct Buffers {
  explicit Buffers(std::int64_t bytes)
      : src(vyxsMalloc_8u_L(bytes + 64)), dst(vyxsMalloc_8u_L(bytes + 64)) {
    std::memset(src, 1, static_cast<std::size_t>(bytes) + 64);
    std::memset(dst, 2, static_cast<std::size_t>(bytes) + 64);
  }
  ~Buffers() {
    vyxsFree(src);
    vyxsFree(dst);
  }
  Vyx8u* src;
  Vyx8u* dst;
};

template <class Operation>
void measure(benchmark::State& state, Operation operation) {
  const std::int64_t bytes = state.range(0);
  Buffers buffers(bytes);
  for (auto _ : state) {
    operation(buffers.src, buffers.dst, bytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}

void copyOurs(benchmark::State& state) {
  measure(state,
          [](const Vyx8u* s, Vyx8u* d, std::int64_t n) { vyxsCopy_8u(s, d, static_cast<int>(n)); });
}
void copyLibc(benchmark::State& state) {
  measure(state, [](const Vyx8u* s, Vyx8u* d, std::int64_t n) {
    std::memcpy(d, s, static_cast<std::size_t>(n));
  });
}
// Overlapping by one byte, upward: the harder direction.
void moveOurs(benchmark::State& state) {
  measure(state, [](const Vyx8u* s, Vyx8u*, std::int64_t n) {
    vyxsMove_8u(s, const_cast<Vyx8u*>(s) + 1, static_cast<int>(n));
  });
}
void moveLibc(benchmark::State& state) {
  measure(state, [](const Vyx8u* s, Vyx8u*, std::int64_t n) {
    std::memmove(const_cast<Vyx8u*>(s) + 1, s, static_cast<std::size_t>(n));
  });
}
void setOurs(benchmark::State& state) {
  measure(state,
          [](const Vyx8u*, Vyx8u* d, std::int64_t n) { vyxsSet_8u(0x5A, d, static_cast<int>(n)); });
}
void setLibc(benchmark::State& state) {
  measure(state, [](const Vyx8u*, Vyx8u* d, std::int64_t n) {
    std::memset(d, 0x5A, static_cast<std::size_t>(n));
  });
}
void zeroOurs(benchmark::State& state) {
  measure(state,
          [](const Vyx8u*, Vyx8u* d, std::int64_t n) { vyxsZero_8u(d, static_cast<int>(n)); });
}
void zeroLibc(benchmark::State& state) {
  measure(state, [](const Vyx8u*, Vyx8u* d, std::int64_t n) {
    std::memset(d, 0, static_cast<std::size_t>(n));
  });
}

void sizes(benchmark::internal::Benchmark* b) { b->RangeMultiplier(8)->Range(64, 256 << 20); }

BENCHMARK(copyOurs)->Name("Copy_8u/vyxs")->Apply(sizes);
BENCHMARK(copyLibc)->Name("Copy_8u/libc")->Apply(sizes);
BENCHMARK(moveOurs)->Name("Move_8u/vyxs")->Apply(sizes);
BENCHMARK(moveLibc)->Name("Move_8u/libc")->Apply(sizes);
BENCHMARK(setOurs)->Name("Set_8u/vyxs")->Apply(sizes);
BENCHMARK(setLibc)->Name("Set_8u/libc")->Apply(sizes);
BENCHMARK(zeroOurs)->Name("Zero_8u/vyxs")->Apply(sizes);
BENCHMARK(zeroLibc)->Name("Zero_8u/libc")->Apply(sizes);

}  // namespace
