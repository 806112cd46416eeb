// Copy, move, set and zero against the C library, from 64 bytes to 256 MiB.
//
// Ours and the C library's run of a size follow one another over the very same buffers, each
// after two calls to warm up, so that both meet the same alignment, the same pages and the same
// drift of the machine. (Buffers of their own let the allocator hand the second of them
// memory of another kind: from 256 KiB on, the first pair was mapped afresh and the second
// came from the heap, once the first had raised the allocator's mapping threshold.)
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "vyxs.h"

namespace {

struct Buffers {
  explicit Buffers(std::int64_t size)
      : bytes(size), src(vyxsMalloc_8u_L(size + 64)), dst(vyxsMalloc_8u_L(size + 64)) {
    std::memset(src, 1, static_cast<std::size_t>(size) + 64);
    std::memset(dst, 2, static_cast<std::size_t>(size) + 64);
  }
  ~Buffers() {
    vyxsFree(src);
    vyxsFree(dst);
  }
  Buffers(const Buffers&) = delete;
  Buffers& operator=(const Buffers&) = delete;
  std::int64_t bytes;
  Vyx8u* src;
  Vyx8u* dst;
};

// The buffers of the size at hand, kept while the runs go on at that size.
Buffers& buffersOf(std::int64_t bytes) {
  static std::unique_ptr<Buffers> current;
  if (!current || current->bytes != bytes) {
    current.reset();  // the old pair goes before the new one is made
    current = std::make_unique<Buffers>(bytes);
  }
  return *current;
}

using Operation = void (*)(Vyx8u* src, Vyx8u* dst, std::int64_t bytes);

void measure(benchmark::State& state, Operation operation) {
  const std::int64_t bytes = state.range(0);
  Buffers& buffers = buffersOf(bytes);
  for (int warmUp = 0; warmUp < 2; ++warmUp) operation(buffers.src, buffers.dst, bytes);
  for (auto _ : state) {
    operation(buffers.src, buffers.dst, bytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}

struct Case {
  const char* name;
  Operation ours;
  Operation libc;
};

// Move overlaps by one byte, upward: the harder direction.
constexpr Case kCases[] = {
    {"Copy_8u", [](Vyx8u* s, Vyx8u* d, std::int64_t n) { vyxsCopy_8u(s, d, static_cast<int>(n)); },
     [](Vyx8u* s, Vyx8u* d, std::int64_t n) { std::memcpy(d, s, static_cast<std::size_t>(n)); }},
    {"Move_8u",
     [](Vyx8u* s, Vyx8u*, std::int64_t n) { vyxsMove_8u(s, s + 1, static_cast<int>(n)); },
     [](Vyx8u* s, Vyx8u*, std::int64_t n) { std::memmove(s + 1, s, static_cast<std::size_t>(n)); }},
    {"Set_8u", [](Vyx8u*, Vyx8u* d, std::int64_t n) { vyxsSet_8u(0x5A, d, static_cast<int>(n)); },
     [](Vyx8u*, Vyx8u* d, std::int64_t n) { std::memset(d, 0x5A, static_cast<std::size_t>(n)); }},
    {"Zero_8u", [](Vyx8u*, Vyx8u* d, std::int64_t n) { vyxsZero_8u(d, static_cast<int>(n)); },
     [](Vyx8u*, Vyx8u* d, std::int64_t n) { std::memset(d, 0, static_cast<std::size_t>(n)); }},
};

// 64 bytes to 128 MiB in steps of 8, and 256 MiB.
constexpr std::int64_t kSizes[] = {64,      512,      4096,      32768,    262144,
                                   2 << 20, 16 << 20, 128 << 20, 256 << 20};

[[maybe_unused]] const bool registered = [] {
  for (const Case& c : kCases) {
    for (std::int64_t bytes : kSizes) {
      for (const auto& [who, operation] : {std::pair{"/vyxs", c.ours}, std::pair{"/libc", c.libc}})
        benchmark::RegisterBenchmark((std::string(c.name) + who).c_str(), measure, operation)
            ->Arg(bytes);
    }
  }
  return true;
}();

}  // namespace
