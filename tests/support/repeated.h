// Arrays longer than the machine's memory: one block of memory mapped again and again, so that
// element i and element i + (block / sizeof(T)) are the same memory. A call over billions of
// elements then touches a few MiB; what it wrote to any element can be read from the block.
// The array ends flush against an inaccessible page, so that a write past its end faults.
// Linux only (a memory file mapped at consecutive addresses), and not under ThreadSanitizer,
// which keeps twice the bytes of every address touched as memory of its own: the shadow of an
// array of 20 GiB outgrows the machine, however few bytes the array repeats.
#pragma once

#include <cstddef>

namespace vyx::test {

#if defined(__SANITIZE_THREAD__)
#define VYXS_TEST_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VYXS_TEST_THREAD_SANITIZER 1
#endif
#endif

#if defined(__linux__) && !defined(VYXS_TEST_THREAD_SANITIZER)
inline constexpr bool kRepeatedMemory = true;
#else
inline constexpr bool kRepeatedMemory = false;
#endif

class RepeatedBytes {
 public:
  // `bytes` bytes ending at an inaccessible page, every `block` bytes (a multiple of the page
  // size) the same ones.
  RepeatedBytes(std::size_t bytes, std::size_t block);
  ~RepeatedBytes();
  RepeatedBytes(const RepeatedBytes&) = delete;
  RepeatedBytes& operator=(const RepeatedBytes&) = delete;

  void* data() const { return data_; }
  std::size_t block() const { return block_; }

 private:
  char* base_ = nullptr;
  std::size_t reserved_ = 0;
  void* data_ = nullptr;
  std::size_t block_ = 0;
};

template <class T>
class Repeated {
 public:
  // 2 MiB blocks: a few thousand mappings for arrays of several GiB.
  explicit Repeated(std::size_t count) : bytes_(count * sizeof(T), std::size_t{1} << 21) {}
  T* data() const { return static_cast<T*>(bytes_.data()); }
  // Elements in a block: the ones a test fills and reads.
  std::size_t blockCount() const { return bytes_.block() / sizeof(T); }
  T& operator[](std::size_t i) const { return data()[i]; }

 private:
  RepeatedBytes bytes_;
};

}  // namespace vyx::test
