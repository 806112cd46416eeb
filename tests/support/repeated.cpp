/*
 * Reserves a stretch of inaccessible addresses and maps one block-sized memory file over it again
 * and again. The array is placed so that its last byte is the last one mapped, and the page left
 * over behind it faults.
 */
#include "support/repeated.h"

#include <cstdio>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace vyx::test {
namespace {

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "repeated memory: %s failed\n", what);
  std::abort();
}

}  // namespace

RepeatedBytes::RepeatedBytes(std::size_t bytes, std::size_t block) : block_(block) {
#if defined(__linux__)
  // Rounded up to whole blocks: 5 MiB in blocks of 2 MiB maps 6 MiB, and data_ then starts 1 MiB
  // in.
  const std::size_t mapped = (bytes + block - 1) / block * block;
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  reserved_ = mapped + page;
  const int file = memfd_create("vyxs-repeated", 0);
  if (file < 0) fail("memfd_create");
  if (ftruncate(file, static_cast<off_t>(block)) != 0) fail("ftruncate");
  void* region =
      mmap(nullptr, reserved_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (region == MAP_FAILED) fail("mmap");
  base_ = static_cast<char*>(region);
  for (std::size_t at = 0; at < mapped; at += block) {
    if (mmap(base_ + at, block, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_FIXED, file, 0) ==
        MAP_FAILED)
      fail("mmap of a block");
  }
  // The mappings keep the file's memory alive without the descriptor.
  close(file);
  data_ = base_ + (mapped - bytes);
#else
  (void)bytes;
  fail("a memory file");
#endif
}

RepeatedBytes::~RepeatedBytes() {
#if defined(__linux__)
  munmap(base_, reserved_);
#endif
}

}  // namespace vyx::test
