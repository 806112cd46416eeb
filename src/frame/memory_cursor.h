// Laying out objects in caller memory.
//
// An object's layout is one function over a MemoryCursor. Run over a counting cursor (no base)
// it gives the size query; run over the caller's memory it carves the same pieces for Init.
// Offsets are 64-bit, so no size wraps before it is checked against its limit.
#pragma once

#include <cstdint>

namespace vyx {

// bytes rounded up to a multiple of alignment, a power of two.
constexpr std::int64_t roundUp(std::int64_t bytes, std::int64_t alignment) {
  return (bytes + (alignment - 1)) & ~(alignment - 1);
}

// bytes rounded up to a multiple of 64, the alignment of every object the library lays.
constexpr std::int64_t round64(std::int64_t bytes) { return roundUp(bytes, 64); }

// The first address at or after p that is a multiple of alignment, a power of two.
template <class T>
T* alignUp(T* p, std::int64_t alignment) {
  const auto address = reinterpret_cast<std::uintptr_t>(p);
  const auto mask = static_cast<std::uintptr_t>(alignment - 1);
  return reinterpret_cast<T*>((address + mask) & ~mask);
}

// Whether p is a multiple of alignment, a power of two (64: whether it starts a cache line).
template <class T>
bool isAligned(T* p, std::int64_t alignment) {
  return alignUp(p, alignment) == p;
}

struct MemoryCursor {
  std::uint8_t* base = nullptr;  // null: only count
  std::int64_t used = 0;         // bytes from base, slack for alignment included

  // Room for count elements of T at the given alignment (a power of two); null when counting.
  template <class T>
  T* take(std::int64_t count, std::int64_t alignment = alignof(T)) {
    const std::int64_t misalignment = static_cast<std::int64_t>(
        (reinterpret_cast<std::uintptr_t>(base) + static_cast<std::uintptr_t>(used)) &
        static_cast<std::uintptr_t>(alignment - 1));
    // Counting does not know the base, so it reserves the worst slack.
    used += base == nullptr ? alignment - 1 : (alignment - misalignment) & (alignment - 1);
    T* piece = base == nullptr ? nullptr : reinterpret_cast<T*>(base + used);
    used += count * static_cast<std::int64_t>(sizeof(T));
    return piece;
  }
};

}  // namespace vyx
