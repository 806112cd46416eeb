// Integers sorted by counting: every value's count, then the array rewritten run by run. For
// arrays whose values lie in a span of at most 256: any bytes, or a range of 16-bit integers
// that a quicksort has narrowed that far.
#pragma once

#include <concepts>
#include <cstdint>

#include "frame/byte_engine.h"

namespace vyx::sorting {

inline constexpr int kCountedSpan = 256;

// v[0 .. len) in ascending or descending order, its values least .. least + span - 1, with
// span at most kCountedSpan; len below 2^32 (the callers take int lengths). Four tables take
// turns, so that a run of one value does not wait on its own counter; the runs are written by
// the library's set engine.
template <bool Ascending, std::integral T>
void countingSort(T* v, std::int64_t len, T least, int span) {
  std::uint32_t count[4][kCountedSpan] = {};
  const auto offset = [least](T x) { return static_cast<std::uint8_t>(x - least); };
  std::int64_t k = 0;
  for (; len - k >= 4; k += 4)
    for (int t = 0; t < 4; ++t) ++count[t][offset(v[k + t])];
  for (; k < len; ++k) ++count[0][offset(v[k])];
  for (int step = 0; step < span; ++step) {
    const int at = Ascending ? step : span - 1 - step;
    const std::int64_t n = std::int64_t{count[0][at]} + count[1][at] + count[2][at] + count[3][at];
    const auto value = static_cast<T>(least + at);
    ownsSetFill<sizeof(T)>(&value, v, n);
    v += n;
  }
}

// Bytes, all 256 values.
template <bool Ascending>
void countingSort(std::uint8_t* v, std::int64_t len) {
  countingSort<Ascending>(v, len, std::uint8_t{0}, kCountedSpan);
}

}  // namespace vyx::sorting
