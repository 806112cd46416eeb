// The folds and dot products that form several sums at once keep each sum's own order: every
// lane against foldLanes or dot32f of its vector or arrays alone, bit for bit, with values
// whose sums round differently in another order and NaNs with payloads where two of them meet.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "frame/dot/fixed_groups.h"
#include "frame/lanes.h"
#include "simd/ops.h"

namespace {

namespace simd = vyx::simd;

// Values over 40 binades of both signs, so that a sum in another order rounds apart.
struct Values {
  std::uint32_t state;
  float operator()() {
    state = state * 1664525u + 1013904223u;
    const auto mantissa = static_cast<float>(static_cast<std::int32_t>(state) >> 8);
    return std::ldexp(mantissa, static_cast<int>(state % 41) - 43);
  }
};

float quietNaN(std::uint32_t payload) { return std::bit_cast<float>(0x7FC00000u | payload); }

TEST(FoldLanesOfSixteen, EachLaneIsItsVectorsFold) {
  Values next{7};
  for (int round = 0; round < 200; ++round) {
    alignas(64) float lanes[16][16];
    for (auto& vector : lanes)
      for (float& x : vector) x = next();
    // Two NaNs in one vector of every fourth round, in lanes that meet at a varying step.
    if (round % 4 == 0) {
      const int k = round / 4 % 16, j = round / 16 % 8;
      lanes[k][j] = quietNaN(0x1234);
      lanes[k][j + (8 >> round / 4 % 4)] = quietNaN(0x4321);
    }
    simd::Vec<float> v[16];
    for (int k = 0; k < 16; ++k) v[k] = simd::load(lanes[k]);
    alignas(64) float folded[16];
    simd::store(folded, vyx::foldLanesOfSixteen(v));
    for (int k = 0; k < 16; ++k) {
      // foldLanes with its additions in order: with plain ones, which of two NaNs survives
      // follows the compiler's order of their operands.
      const float expected = vyx::foldLanes<16>(
          v[k], [](simd::Vec<float> a, simd::Vec<float> b) { return simd::addOrdered(a, b); });
      ASSERT_EQ(std::bit_cast<std::uint32_t>(folded[k]), std::bit_cast<std::uint32_t>(expected))
          << "round " << round << " vector " << k;
    }
  }
}

// Every kind of rest after 0, 1 and 2 groups: none, single products, padded groups; strides
// that overlap the arrays and that do not; all sixteen arrays and fewer (up to four fold as
// four at once), whose last array ends where the elements do.
TEST(Dot32fStridedSixteen, EachLaneIsItsArraysDot) {
  Values next{11};
  for (const std::int64_t whole : {0, 64, 128})
    for (const std::int64_t rest : {0, 1, 4, 5, 8, 9, 12, 13, 16, 17, 36, 37, 63})
      for (const std::int64_t stride : {1, 147, 200})
        for (const std::int64_t count : {16, 5, 3}) {
          const std::int64_t len = whole + rest;
          if (len == 0) continue;
          // The arrays end where their elements do, at odd element addresses.
          std::vector<float> a(static_cast<std::size_t>(len + 1)),
              b(static_cast<std::size_t>((count - 1) * stride + len + 3));
          for (float& x : a) x = next();
          for (float& x : b) x = next();
          // Two NaNs in lane 2, in accumulator lanes 2 and 0, where its array reaches both.
          if (len > 16) {
            b[static_cast<std::size_t>(3 + 2 * stride + 2)] = quietNaN(0x55);
            b[static_cast<std::size_t>(3 + 2 * stride + 16)] = quietNaN(0xAA);
          }
          const float* const pa = a.data() + 1;
          const float* const pb = b.data() + 3;
          alignas(64) float dots[16];
          simd::store(dots, vyx::dot::dot32fStridedSixteen(pa, pb, stride, len, count));
          for (int k = 0; k < count; ++k)
            ASSERT_EQ(std::bit_cast<std::uint32_t>(dots[k]),
                      std::bit_cast<std::uint32_t>(vyx::dot::dot32f(pa, pb + k * stride, len)))
                << "length " << len << " stride " << stride << " lane " << k << " of " << count;
        }
}

}  // namespace
