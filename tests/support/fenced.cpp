#include "support/fenced.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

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

// A mapping of the data pages between two guard pages, all inaccessible.
std::uint8_t* mapClosed(std::size_t mappingBytes) {
#if defined(_WIN32)
  void* mapping = VirtualAlloc(nullptr, mappingBytes, MEM_RESERVE | MEM_COMMIT, PAGE_NOACCESS);
  if (mapping == nullptr) fail("VirtualAlloc");
#else
  void* mapping =
      mmap(nullptr, mappingBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (mapping == MAP_FAILED) fail("mmap");
#endif
  return static_cast<std::uint8_t*>(mapping);
}

void unmap(std::uint8_t* mapping, std::size_t mappingBytes) {
#if defined(_WIN32)
  (void)mappingBytes;
  VirtualFree(mapping, 0, MEM_RELEASE);
#else
  munmap(mapping, mappingBytes);
#endif
}

// Opens data pages for reading and writing, or closes them to every access.
void protect(std::uint8_t* pages, std::size_t bytes, bool open) {
  if (bytes == 0) return;
#if defined(_WIN32)
  DWORD previous = 0;
  if (!VirtualProtect(pages, bytes, open ? PAGE_READWRITE : PAGE_NOACCESS, &previous)) {
    fail("VirtualProtect");
  }
#else
  if (mprotect(pages, bytes, open ? PROT_READ | PROT_WRITE : PROT_NONE) != 0) fail("mprotect");
#endif
}

// Closed mappings of a few data pages, kept for the next array of as many pages. A new mapping
// costs the mapping and unmapping and a page fault a page, more than the whole work of a small
// case, and a fuzz target makes its arrays anew for every input. A kept mapping is inaccessible
// throughout, as an unmapped one is, so that a pointer kept into a freed array still faults.
class KeptMappings {
 public:
  static constexpr std::size_t kMostPages = 16;

  // A kept mapping of dataPages data pages, or null.
  std::uint8_t* take(std::size_t dataPages) {
    if (dataPages > kMostPages) return nullptr;
    const std::lock_guard<std::mutex> lock(mutex_);
    int& count = counts_[dataPages];
    return count == 0 ? nullptr : mappings_[dataPages][--count];
  }
  // Keeps a closed mapping; false where it is to be unmapped.
  bool keep(std::uint8_t* mapping, std::size_t dataPages) {
    if (dataPages > kMostPages) return false;
    const std::lock_guard<std::mutex> lock(mutex_);
    int& count = counts_[dataPages];
    if (count == kPerSize) return false;
    mappings_[dataPages][count++] = mapping;
    return true;
  }

 private:
  // More than a test holds at once of one size.
  static constexpr int kPerSize = 32;
  std::mutex mutex_;
  std::array<std::array<std::uint8_t*, kPerSize>, kMostPages + 1> mappings_{};
  std::array<int, kMostPages + 1> counts_{};
};

// Never destroyed, so that arrays freed during the program's exit may still be kept.
KeptMappings& keptMappings() {
  static KeptMappings* const kept = new KeptMappings;
  return *kept;
}

}  // namespace

FencedBytes::FencedBytes(std::size_t bytes, Fence fence, Fill fill) : bytes_(bytes) {
  const std::size_t page = pageSize();
  const std::size_t dataPages = (bytes + page - 1) / page;
  mappingBytes_ = (dataPages + 2) * page;
  // Fresh memory holds the zeros of pages never touched.
  mapping_ = fill == Fill::Fresh ? nullptr : keptMappings().take(dataPages);
  if (mapping_ == nullptr) mapping_ = mapClosed(mappingBytes_);
  protect(mapping_ + page, dataPages * page, true);
  data_ = fence == Fence::After ? mapping_ + page + dataPages * page - bytes : mapping_ + page;
  if (dataPages > 0 && fill == Fill::Junk) std::memset(mapping_ + page, kJunk, dataPages * page);
}

void FencedBytes::seal() {
  const std::size_t page = pageSize();
  const std::size_t bytes = mappingBytes_ - 2 * page;
  if (bytes == 0) return;
#if defined(_WIN32)
  DWORD previous = 0;
  if (!VirtualProtect(mapping_ + page, bytes, PAGE_READONLY, &previous)) fail("VirtualProtect");
#else
  if (mprotect(mapping_ + page, bytes, PROT_READ) != 0) fail("mprotect");
#endif
}

FencedBytes::~FencedBytes() {
  const std::size_t page = pageSize();
  const std::size_t dataPages = mappingBytes_ / page - 2;
  if (dataPages <= KeptMappings::kMostPages) {
    protect(mapping_ + page, dataPages * page, false);
    if (keptMappings().keep(mapping_, dataPages)) return;
  }
  unmap(mapping_, mappingBytes_);
}

}  // namespace vyx::test
