// Byte counts of the allocation entries.
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>

#include "vyxs/types.h"

namespace vyx {

// The bytes that vyxsMalloc_* asks of vyxcore for len elements of kSize bytes, or 0 when it
// refuses: len below 1, or a byte count beyond 0x7FFFFFFF (32-bit counts) or 2^64 - 1.
template <std::size_t kSize, std::integral Count>
constexpr std::uint64_t allocationBytes(Count len) {
  if (len < 1) return 0;
  const auto count = static_cast<std::uint64_t>(len);
  const std::uint64_t limit = std::same_as<Count, VyxLen64>
                                  ? std::numeric_limits<std::uint64_t>::max()
                                  : std::uint64_t{0x7FFFFFFF};
  return count > limit / kSize ? 0 : count * kSize;
}

}  // namespace vyx
