// The carving of plan memory: a piece at the cursor rounded up to 64 bytes. Without a base it
// only counts, each piece rounded up to 64, which is what the size queries report.
#pragma once

#include <cstdint>

#include "transform/dft/tables.h"

namespace vyx::dft {

struct Carver {
  std::uint8_t* base = nullptr;  // null: count only
  std::int64_t used = 0;

  bool counting() const { return base == nullptr; }
  std::uint8_t* at() const { return base + used; }
  std::uint8_t* take(std::int64_t bytes) {
    if (counting()) {
      used += round64(bytes);
      return nullptr;
    }
    std::uint8_t* piece = alignUp(base + used, 64);
    used = (piece - base) + bytes;
    return piece;
  }
  // Moves the cursor to p, the end of a piece that a builder laid itself.
  void advanceTo(std::uint8_t* p) { used = p - base; }
};

}  // namespace vyx::dft
