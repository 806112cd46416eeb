#include "support/fenced.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace vyx::test {
namespace {

std::size_t pageSize() {
#if defined(_WIN32)
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  return info.dwPageSize;
#else
  return static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
#endif
}

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "fenced memory: %s failed\n", what);
  std::abort();
}

}  // namespace

FencedBytes::FencedBytes(std::size_t bytes, Fence fence, Fill fill) : bytes_(bytes) {
  const std::size_t page = pageSize();
  const std::size_t dataPages = (bytes + page - 1) / page;
  mappingBytes_ = (dataPages + 2) * page;
#if defined(_WIN32)
  mapping_ = static_cast<std::uint8_t*>(
      VirtualAlloc(nullptr, mappingBytes_, MEM_RESERVE | MEM_COMMIT, PAGE_NOACCESS));
  if (mapping_ == nullptr) fail("VirtualAlloc");
  DWORD previous = 0;
  if (dataPages > 0 &&
      !VirtualProtect(mapping_ + page, dataPages * page, PAGE_READWRITE, &previous)) {
    fail("VirtualProtect");
  }
#else
  void* mapping =
      mmap(nullptr, mappingBytes_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (mapping == MAP_FAILED) fail("mmap");
  mapping_ = static_cast<std::uint8_t*>(mapping);
  if (dataPages > 0 && mprotect(mapping_ + page, dataPages * page, PROT_READ | PROT_WRITE) != 0) {
    fail("mprotect");
  }
#endif
  data_ = fence == Fence::After ? mapping_ + page + dataPages * page - bytes : mapping_ + page;
  if (dataPages > 0 && fill == Fill::Junk) std::memset(mapping_ + page, kJunk, dataPages * page);
}

FencedBytes::~FencedBytes() {
#if defined(_WIN32)
  VirtualFree(mapping_, 0, MEM_RELEASE);
#else
  munmap(mapping_, mappingBytes_);
#endif
}

}  // namespace vyx::test
