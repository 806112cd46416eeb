/*
 * Runs one layout routine twice: first with a default cursor that has no memory and only totals
 * bytes, then with one that hands out addresses in a real buffer. The first total must cover the
 * second pass wherever the buffer starts, so it has to allow for the worst padding.
 */
#include "frame/memory_cursor.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct Pieces {
  double* taps;
  std::int32_t* kind;
  float* delay;
};

// One layout, as an object's size query and its Init would share it.
Pieces layOut(vyx::MemoryCursor& cursor, std::int64_t taps) {
  Pieces pieces;
  pieces.kind = cursor.take<std::int32_t>(1, 64);
  pieces.taps = cursor.take<double>(taps, 64);
  pieces.delay = cursor.take<float>(3 * taps + 1);
  return pieces;
}

TEST(MemoryCursor, CarvingFitsInWhatCountingReported) {
  for (std::int64_t taps : {1, 7, 64, 1000}) {
    vyx::MemoryCursor counting;
    layOut(counting, taps);
    alignas(64) static std::uint8_t memory[1 << 16];
    // The array is 64-byte aligned, so each offset is the start's exact misalignment: at 1 the
    // first piece needs 63 bytes of padding.
    for (int offset : {0, 1, 8, 63}) {
      vyx::MemoryCursor carving{memory + offset, 0};
      const Pieces pieces = layOut(carving, taps);
      EXPECT_LE(carving.used, counting.used);
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pieces.kind) % 64, 0U);
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pieces.taps) % 64, 0U);
      EXPECT_GE(reinterpret_cast<std::uint8_t*>(pieces.taps),
                reinterpret_cast<std::uint8_t*>(pieces.kind + 1));
      EXPECT_GE(reinterpret_cast<std::uint8_t*>(pieces.delay),
                reinterpret_cast<std::uint8_t*>(pieces.taps + taps));
      EXPECT_LE(reinterpret_cast<std::uint8_t*>(pieces.delay + 3 * taps + 1),
                memory + offset + counting.used);
    }
  }
}

TEST(MemoryCursor, CountsIn64Bits) {
  vyx::MemoryCursor counting;
  counting.take<double>(std::int64_t{1} << 40, 64);
  // 2^40 doubles take 2^43 bytes; the other 63 cover any start address.
  EXPECT_EQ(counting.used, (std::int64_t{1} << 43) + 63);
}

}  // namespace
