// Forms with 64-bit counts that run their 32-bit body over consecutive chunks, each just under
// 2^31 bytes long.
#pragma once

#include <algorithm>
#include <cstdint>

#include "vyxs/types.h"

namespace vyx::arith {

// Elements in one chunk: 0x1FFFFFFF of 4 bytes, 0x0FFFFFFF of 8, 0x07FFFFFF of 16.
template <class Element>
inline constexpr VyxLen64 kChunkElements = (VyxLen64{1} << 31) /
                                               static_cast<VyxLen64>(sizeof(Element)) -
                                           1;

// body(offset, count) for each chunk in order, count = min(chunk, len - offset). Stops at the
// first negative status; otherwise returns the status of the last chunk. len >= 1.
template <class Body>
inline VyxStatus forEachChunk(VyxLen64 len, VyxLen64 chunk, Body body) {
  VyxStatus status = vyxStsOk;
  for (VyxLen64 offset = 0; offset < len; offset += chunk) {
    status = body(offset, std::min(chunk, len - offset));
    if (status < 0) return status;
  }
  return status;
}

}  // namespace vyx::arith
