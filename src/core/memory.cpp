// Aligned allocation for vyxs.
#include <cstdint>
#include <cstdlib>

#include "vyxcore.h"

#if defined(_WIN32)
#include <malloc.h>
#endif

namespace {

constexpr std::size_t kAlignment = 64;

// No size of 2^63 bytes or more can be served; refusing them here also keeps every later
// rounding of the size from wrapping.
constexpr std::uint64_t kLargestRequest = std::uint64_t{1} << 62;

void* allocateAligned(std::uint64_t size) {
  if (size == 0 || size > kLargestRequest) return nullptr;
#if defined(_WIN32)
  return _aligned_malloc(static_cast<std::size_t>(size), kAlignment);
#else
  void* block = nullptr;
  if (posix_memalign(&block, kAlignment, static_cast<std::size_t>(size)) != 0) return nullptr;
  return block;
#endif
}

}  // namespace

extern "C" {

void* vyxMalloc(int size) {
  if (size < 1) return nullptr;
  return allocateAligned(static_cast<std::uint64_t>(size));
}

void* vyxMalloc_L(std::uint64_t size) { return allocateAligned(size); }

void vyxFree(void* ptr) {
#if defined(_WIN32)
  _aligned_free(ptr);
#else
  std::free(ptr);
#endif
}

void* vyxAlignPtr(void* ptr, int alignBytes) {
  if (alignBytes < 1 || (alignBytes & (alignBytes - 1)) != 0) return ptr;
  const auto address = reinterpret_cast<std::uintptr_t>(ptr);
  const auto mask = static_cast<std::uintptr_t>(alignBytes) - 1;
  return reinterpret_cast<void*>((address + mask) & ~mask);
}

}  // extern "C"
