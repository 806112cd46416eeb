// The half-precision conversions against the recorded instruction results: every one of the
// 65536 halves to single, and singles to half in each rounding of the immediate.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "simd/instruction_rows.h"
#include "simd/ops.h"
#include "support/fp_environment.h"

__asm__(
    ".section .rodata\n"
    "vyxHalfRows:\n.incbin \"" VYXS_TEST_DATA_DIR
    "/half.tsv\"\n.byte 0\n"
    ".text\n");
extern "C" const char vyxHalfRows[];

namespace {

namespace simd = vyx::simd;
using simd::Rounding;

using HalfConversion = vyx::test::FpEnvironmentTest;

// The rows of one operation and control; the file is read once.
const std::vector<vyx::test::Row>& rowsOf(const std::string& op, const std::string& control) {
  static const auto groups = vyx::test::rowsByOperation(vyxHalfRows);
  static const std::vector<vyx::test::Row> none;
  const auto group = groups.find(op + " " + control);
  return group == groups.end() ? none : group->second;
}

TEST_F(HalfConversion, EveryHalfToSingle) {
  const auto& rows = rowsOf("cvtph_ps", "-");
  ASSERT_EQ(rows.size(), 65536U);
  for (std::size_t i = 0; i < rows.size(); i += 32) {
    alignas(64) std::uint16_t in[32];
    for (int k = 0; k < 32; ++k) in[k] = static_cast<std::uint16_t>(rows[i + k].values[0]);
    const auto v = simd::load(in);
    const simd::Vec<float> halves[2] = {simd::halvesToFloatsLower(v), simd::halvesToFloatsUpper(v)};
    for (int k = 0; k < 32; ++k) {
      const float got = simd::extract(halves[k / 16], k % 16);
      ASSERT_EQ(std::bit_cast<std::uint32_t>(got), rows[i + k].values[1]) << rows[i + k].text;
    }
  }
}

template <Rounding kRounding>
void checkToHalf(const char* immediate, const char* suppressing) {
  for (const char* control : {immediate, suppressing}) {
    const auto& rows = rowsOf("cvtps_ph", control);
    ASSERT_GT(rows.size(), 400U) << control;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // Each row in a lane of its own position, the other lanes its neighbours.
      alignas(64) float in[32];
      for (int k = 0; k < 32; ++k)
        in[k] =
            std::bit_cast<float>(static_cast<std::uint32_t>(rows[(i + k) % rows.size()].values[0]));
      const std::uint32_t before = _mm_getcsr();
      const auto h = simd::floatsToHalves<kRounding>(simd::load(in), simd::load(in + 16));
      ASSERT_EQ(_mm_getcsr(), before) << "no flag is raised";
      for (int k = 0; k < 32; ++k)
        ASSERT_EQ(simd::extract(h, k), rows[(i + k) % rows.size()].values[1])
            << rows[(i + k) % rows.size()].text;
    }
  }
}

TEST_F(HalfConversion, SinglesToHalfInEveryRounding) {
  checkToHalf<Rounding::nearest>("0x00", "0x08");
  checkToHalf<Rounding::down>("0x01", "0x09");
  checkToHalf<Rounding::up>("0x02", "0x0a");
  checkToHalf<Rounding::towardZero>("0x03", "0x0b");
}

}  // namespace
