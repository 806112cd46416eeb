// The wavelet filter-bank state: a header at the caller's address itself, and from that address
// rounded up to 64, plus 48 bytes, one block per branch (low-pass, then high-pass), then, in the
// integer kinds, the area of 1024 floats through which samples pass to and from the filters.
//
// A branch keeps its taps and one linear delay line, exactly the caller's view of it: the last
// L - 1 + d input samples forward (none below zero), the last (L - 1 + D) / 2 band samples
// inverse, oldest first, where L is the taps count, d the offset, and D = d but 1 for d = -1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <type_traits>

#include "frame/byte_engine.h"
#include "vyxs/types.h"

namespace vyx::wavelet {

enum class Direction { Forward, Inverse };

// The identifier of each kind of state, by direction and the type of the signal's samples
// (Vyx32f for the 32f kinds): Init writes it, and every other call on the state checks it.
template <Direction kDirection, class Sample>
inline constexpr std::uint32_t kStateId = [] {
  constexpr bool forward = kDirection == Direction::Forward;
  if constexpr (std::is_same_v<Sample, Vyx8u>)
    return forward ? 46u : 55u;
  else if constexpr (std::is_same_v<Sample, Vyx16u>)
    return forward ? 48u : 57u;
  else if constexpr (std::is_same_v<Sample, Vyx16s>)
    return forward ? 49u : 58u;
  else
    return forward ? 45u : 54u;
}();

inline constexpr std::int32_t kBlockLength = 1024;
inline constexpr std::int64_t kConversionBytes = kBlockLength * sizeof(Vyx32f);

struct Branch {
  Vyx32f* taps;  // tapCount taps, in their given order
  Vyx32f* line;  // lineLength samples, oldest first
  std::int32_t tapCount;
  std::int32_t offset;
  std::int32_t lineLength;
  std::int32_t reserved;
};

// At the caller's address, which may have any alignment: read and written by copies.
struct Header {
  std::uint32_t identifier;
  Branch* low;
  Branch* high;
  Vyx32f* conversion;        // null in the 32f kinds
  std::int32_t blockLength;  // 1024 in the integer kinds, 0 in the 32f kinds
};

inline Header headerOf(const void* state) {
  Header h;
  std::memcpy(&h, state, sizeof h);
  return h;
}

template <Direction kDirection>
constexpr std::int64_t lineLength(std::int64_t taps, std::int64_t offset) {
  if constexpr (kDirection == Direction::Forward) {
    const std::int64_t n = taps - 1 + offset;
    return n > 0 ? n : 0;
  } else {
    return (taps - 1 + (offset < 0 ? 1 : offset)) / 2;
  }
}

// The state test: the identifier, both branches and their fields as Init left them.
template <Direction kDirection>
VyxStatus checkState(const void* state, std::uint32_t identifier) {
  const Header h = headerOf(state);
  if (h.identifier != identifier || h.low == nullptr || h.high == nullptr) return vyxStsWrongObject;
  for (const Branch* b : {h.low, h.high}) {
    if (b->taps == nullptr || b->tapCount < 1 || b->offset < -1 ||
        b->lineLength != lineLength<kDirection>(b->tapCount, b->offset) ||
        (b->lineLength > 0 && b->line == nullptr))
      return vyxStsWrongObject;
  }
  if (h.blockLength != 0 && h.blockLength != kBlockLength) return vyxStsWrongObject;
  if ((h.blockLength == 0) != (h.conversion == nullptr)) return vyxStsWrongObject;
  return vyxStsOk;
}

// The branch's line after n more samples of its input: the last samples of line ++ src.
inline void advanceLine(Branch& b, const Vyx32f* src, std::int64_t n) {
  const std::int64_t line = b.lineLength;
  if (n >= line) {
    ownsMove_8u(src + n - line, b.line, 4 * line);
  } else {
    ownsMove_8u(b.line + n, b.line, 4 * (line - n));
    ownsMove_8u(src, b.line + line - n, 4 * n);
  }
}

}  // namespace vyx::wavelet
