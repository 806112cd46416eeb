// Forms with 64-bit counts that run their 32-bit body over consecutive chunks, each just under
// 2^31 bytes long.
#pragma once

#include <algorithm>
#include <cstdint>

#include "vyxs/types.h"

namespace vyx {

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
// The element-wise forms with 64-bit counts: the length tested before any pointer, then the
// 32-bit form run over chunks of just under 2^31 bytes of the source element. body(offset,
// count) per chunk, count an int; the status of the last chunk, or the first negative one.
template <class SourceElement, class Body>
inline VyxStatus inChunks(VyxLen64 len, Body body) {
  if (len < 1) return vyxStsBadSize;
  return forEachChunk(len, kChunkElements<SourceElement>,
                      [&](VyxLen64 at, VyxLen64 n) { return body(at, static_cast<int>(n)); });
}

}  // namespace vyx
