// Bytes sorted by counting: every value's count, then the array rewritten run by run.
#pragma once

#include <cstdint>
#include <cstring>

#include "vyxs/types.h"

namespace vyx {

template <bool Ascending>
void countingSort(Vyx8u* v, int64_t len) {
  int64_t count[256] = {};
  for (int64_t k = 0; k < len; ++k) ++count[v[k]];
  for (int step = 0; step < 256; ++step) {
    const int byte = Ascending ? step : 255 - step;
    std::memset(v, byte, static_cast<size_t>(count[byte]));
    v += count[byte];
  }
}

}  // namespace vyx
