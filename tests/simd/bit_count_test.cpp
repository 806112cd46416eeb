// Population counts and conflict detection: the model against the recorded instruction
// results and the hardware where it has the instructions, the table count against the
// instruction.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <vector>

#include "instruction_rows.h"
#include "simd/ops.h"
#include "vyxcore.h"

// The recorded rows, built into the program.
__asm__(
    ".section .rodata\n"
    "vyxConflictRows:\n.incbin \"" VYXS_TEST_DATA_DIR
    "/conflict_epi32.tsv\"\n.byte 0\n"
    ".text\n");
extern "C" const char vyxConflictRows[];

namespace {

namespace simd = vyx::simd;

std::vector<std::uint64_t> words(std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::vector<std::uint64_t> w = {
      0, ~0ULL, 1, 1ULL << 63, 0x5555555555555555ULL, 0x8000000000000001ULL};
  while (w.size() < 8 * 40) w.push_back(random() & random());
  return w;
}

VYX_POPULATION_COUNT_TARGET void countWithInstruction(const std::uint64_t* in, std::uint64_t* out) {
  simd::store(out, simd::populationCount(simd::load(in)));
}

TEST(BitCount, PopulationCountOfWords) {
  const auto w = words(1);
  const bool instruction = simd::hasFeature(simd::Feature::vectorPopcount);
  for (std::size_t i = 0; i < w.size(); i += 8) {
    alignas(64) std::uint64_t counted[8], summed[8];
    if (instruction) {
      countWithInstruction(&w[i], counted);
      for (int k = 0; k < 8; ++k)
        EXPECT_EQ(counted[k], static_cast<std::uint64_t>(std::popcount(w[i + k])));
    }
    const auto bytes = simd::bitCast<std::uint8_t>(simd::load(&w[i]));
    simd::store(summed, simd::sumBytesOfWords(simd::bytePopulationCount(bytes)));
    for (int k = 0; k < 8; ++k)
      EXPECT_EQ(summed[k], static_cast<std::uint64_t>(std::popcount(w[i + k])));
  }
}

TEST(BitCount, ByteSumsOfWords) {
  alignas(64) std::uint8_t bytes[64];
  for (int k = 0; k < 64; ++k) bytes[k] = static_cast<std::uint8_t>(255 - 3 * k);
  alignas(64) std::uint64_t sums[8];
  simd::store(sums, simd::sumBytesOfWords(simd::load(bytes)));
  for (int k = 0; k < 8; ++k) {
    std::uint64_t expected = 0;
    for (int b = 0; b < 8; ++b) expected += bytes[8 * k + b];
    EXPECT_EQ(sums[k], expected);
  }
}

TEST(BitCount, ConflictsMatchTheRecordedResults) {
  const auto rows = vyx::test::rowsOf(vyxConflictRows, "conflict_epi32");
  ASSERT_EQ(rows.size(), 64U);
  for (const auto& row : rows) {
    ASSERT_EQ(row.values.size(), 32U);
    alignas(64) std::uint32_t in[16], got[16];
    for (int k = 0; k < 16; ++k) in[k] = static_cast<std::uint32_t>(row.values[k]);
    simd::store(got, simd::conflicts(simd::load(in)));
    for (int k = 0; k < 16; ++k) EXPECT_EQ(got[k], row.values[16 + k]) << row.text;
  }
}

}  // namespace
