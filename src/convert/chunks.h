// The element-wise forms with 64-bit counts: the length tested before any pointer, then the
// 32-bit form run over chunks of just under 2^31 bytes of the source element.
#pragma once

#include "arith/chunks.h"

namespace vyx {

// body(offset, count) per chunk, count an int; the status of the last chunk, or the first
// negative one.
template <class SourceElement, class Body>
inline VyxStatus inChunks(VyxLen64 len, Body body) {
  if (len < 1) return vyxStsBadSize;
  return arith::forEachChunk(
      len, arith::kChunkElements<SourceElement>,
      [&](VyxLen64 at, VyxLen64 n) { return body(at, static_cast<int>(n)); });
}

}  // namespace vyx
