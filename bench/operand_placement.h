// Where the arrays of a benchmark case lie: all in one allocation, so that a row times the same
// placement from run to run, for ours and the peers alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vyx::bench {

// Sources and destinations of `bytes` each, 64-byte aligned: the sources whole pages apart, the
// destinations whole pages apart from each other and half a page past a multiple of 4 KiB
// after the sources. So no store to a destination shares the low 12 bits of its address with a
// load of a source soon after, in the same call or the next. Taken as separate arrays, that
// depended on where they fell, and the short rows read two ways from run to run, on both sides
// (Exp_64f of 16 elements: ours 14.5 or 18.4 ns, libmvec 8.6 or 22).
class Placement {
 public:
  Placement(int sources, int destinations, std::size_t bytes)
      : pages((bytes + 4095) / 4096 * 4096),
        destinationStart(static_cast<std::size_t>(sources - 1) * pages +
                         (bytes + 2048 + 4095) / 4096 * 4096 - 2048),
        storage(destinationStart + static_cast<std::size_t>(destinations - 1) * pages + bytes +
                64) {
    const auto start = reinterpret_cast<std::uintptr_t>(storage.data());
    first = storage.data() + (64 - start % 64) % 64;
  }
  Placement(const Placement&) = delete;
  Placement& operator=(const Placement&) = delete;

  template <class T>
  T* source(int index) const {
    return reinterpret_cast<T*>(first + static_cast<std::size_t>(index) * pages);
  }
  template <class T>
  T* destination(int index) const {
    return reinterpret_cast<T*>(first + destinationStart + static_cast<std::size_t>(index) * pages);
  }

 private:
  std::size_t pages;             // the distance between two sources, or two destinations
  std::size_t destinationStart;  // the first destination's distance from the first source
  std::vector<unsigned char> storage;
  unsigned char* first;
};

}  // namespace vyx::bench
