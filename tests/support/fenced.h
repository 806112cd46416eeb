// Arrays fenced by inaccessible pages, filled with junk.
//
// An array lies flush against a guard page: after it (the default) to catch a read or write
// past the end, or before it to catch one before the start. Only a guard page shows masked
// vector accesses that a sanitizer would miss. A freed array's pages are inaccessible too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace vyx::test {

enum class Fence { After, Before };

// The byte that fills new fenced memory.
inline constexpr std::uint8_t kJunk = 0xA5;

// What new fenced memory holds: junk, or the zeros of fresh pages, which cost nothing until
// they are touched (for memory of many megabytes that a test fences only at its ends).
enum class Fill { Junk, Fresh };

class FencedBytes {
 public:
  FencedBytes(std::size_t bytes, Fence fence, Fill fill = Fill::Junk);
  ~FencedBytes();
  FencedBytes(const FencedBytes&) = delete;
  FencedBytes& operator=(const FencedBytes&) = delete;

  std::uint8_t* data() const { return data_; }
  std::size_t size() const { return bytes_; }
  // Makes the data pages read-only, so that any write to them faults.
  void seal();

 private:
  std::uint8_t* mapping_ = nullptr;
  std::size_t mappingBytes_ = 0;
  std::uint8_t* data_ = nullptr;
  std::size_t bytes_ = 0;
};

template <class T>
class Fenced {
 public:
  explicit Fenced(std::size_t count, Fence fence = Fence::After)
      : bytes_(count * sizeof(T), fence), count_(count) {}

  T* data() const { return reinterpret_cast<T*>(bytes_.data()); }
  std::size_t size() const { return count_; }
  T& operator[](std::size_t i) const { return data()[i]; }
  std::span<T> span() const { return {data(), count_}; }
  std::span<const std::uint8_t> rawBytes() const { return {bytes_.data(), bytes_.size()}; }
  void seal() { bytes_.seal(); }

 private:
  FencedBytes bytes_;
  std::size_t count_;
};

}  // namespace vyx::test
