// The generated tables against the rows their rules quote, and the bit windows against their
// own definition.
#include "elem/trig/trig_tables.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace {

using namespace vyx::elem;

// Comparing doubles treats -0 and +0 as equal, so zeros that must be exact are compared as raw
// bits below.
double f64(std::uint64_t b) { return std::bit_cast<double>(b); }

TEST(TrigTables, WindowsOfTheInverseOfTwoPi) {
  // Row e is the whole part of 2^(e - 883) / (2 pi), cut to 192 bits. It is zero up to e = 885,
  // and at 886 it is 8 / 6.283, which gives 1.
  for (int e = 0; e < 886; ++e)
    for (int w = 0; w < 3; ++w) ASSERT_EQ(kInverseTwoPiRows192.row[e][w], 0U) << e;
  EXPECT_EQ(kInverseTwoPiRows192.row[886][2], 1U);
  // Each row is the one before moved one bit along.
  for (int e = 887; e < 2048; ++e) {
    const auto& a = kInverseTwoPiRows192.row[e - 1];
    const auto& b = kInverseTwoPiRows192.row[e];
    ASSERT_EQ(b[0], (a[0] << 1) | (a[1] >> 63)) << e;
    ASSERT_EQ(b[1], (a[1] << 1) | (a[2] >> 63)) << e;
    // The lowest bit is new in each row, so only the upper 63 bits can be compared; the top bit of
    // a[2] has already moved into b[1].
    ASSERT_EQ(b[2] >> 1, a[2] & ~(std::uint64_t{1} << 63)) << e;
  }
  struct Row {
    int e;
    std::uint32_t w[3];
  };
  // One exponent step is one bit, so 32 steps move a whole word: 0xA2F9836E is word 1 in row 120
  // and word 0 in row 152.
  const Row rows[] = {{57, {0, 0, 1}},
                      {120, {0x00000000, 0xA2F9836E, 0x4E441529}},
                      {140, {0x000A2F98, 0x36E4E441, 0x529FC275}},
                      {146, {0x028BE60D, 0xB9391054, 0xA7F09D5F}},
                      {152, {0xA2F9836E, 0x4E441529, 0xFC2757D1}},
                      {254, {0x4D377036, 0xD8A5664F, 0x10E4107F}},
                      {255, {0x9A6EE06D, 0xB14ACC9E, 0x21C820FF}}};
  for (const Row& r : rows)
    for (int w = 0; w < 3; ++w) EXPECT_EQ(kTwoOverPiRows96.row[r.e][w], r.w[w]) << r.e;
  for (int e = 0; e < 57; ++e) EXPECT_EQ(kTwoOverPiRows96.row[e][2], 0U);
  // The leading zero chunk gives sums that start one chunk early something to read. After it, the
  // scale falls by 25 bits a chunk, from 2^176 to 2^-24 at chunk 9.
  EXPECT_EQ(kFourOverPiChunks.chunk[0], 0.0);
  EXPECT_EQ(kFourOverPiChunks.chunk[1], 21361414.0 * 0x1p176);
  EXPECT_EQ(kFourOverPiChunks.chunk[2], 28915984.0 * 0x1p151);
  EXPECT_EQ(kFourOverPiChunks.chunk[3], 11096033.0 * 0x1p126);
  EXPECT_EQ(kFourOverPiChunks.chunk[9], 10667863.0 * 0x1p-24);
  EXPECT_EQ(kFourOverPiChunks.chunk[9], 0.635854184627533);
}

TEST(TrigTables, PointsOfTheCircle) {
  const auto& t = kTurnTable512Bits;
  // The first two columns add up to the cosine: 1 - 0.0000753 in row 1. Row 127 mirrors it,
  // 0.015625 - 0.0033535 = 0.0122715, the sine of row 1.
  EXPECT_EQ(f64(t[1][0]), -7.529816085545908e-05);
  EXPECT_EQ(f64(t[1][1]), 1.0);
  EXPECT_EQ(f64(t[1][2]), 0.012271538285719925);
  EXPECT_EQ(f64(t[1][3]), 6.919790271057893e-19);
  EXPECT_EQ(f64(t[127][0]), -0.0033534617142800737);
  EXPECT_EQ(f64(t[127][1]), 0.015625);
  EXPECT_EQ(f64(t[127][2]), 0.9999247018391445);
  EXPECT_EQ(f64(t[127][3]), 3.793108167266833e-17);
  EXPECT_EQ(t[128][0], 0U);
  EXPECT_EQ(t[128][1], 0U);
  EXPECT_EQ(f64(t[128][2]), 1.0);
  EXPECT_EQ(t[128][3], 0U);

  const auto& s = kTurnTable64Bits;  // {Clo, Shi, Slo, Chi}
  // The first number is the row index, cast back to int below. Row 8 is pi/4, where 0.5 + 0.2071 =
  // 0.7071.
  const double rows64[][5] = {
      {0, 0.0, 0.0, 0.0, 1.0},
      {1, -0.004815273327803114, 0.0980171403295606, -1.6345824060817233e-18, 1.0},
      {8, 0.20710678118654752, 0.7071067811865476, -4.833646783938113e-17, 0.5},
      {15, -0.026982859670439396, 0.9951847266721969, -4.248691455392459e-17, 0.125},
      {16, 0.0, 1.0, 0.0, 0.0},
      {32, 0.0, 0.0, 0.0, -1.0}};
  for (const auto& r : rows64)
    for (int f = 0; f < 4; ++f) EXPECT_EQ(f64(s[static_cast<int>(r[0])][f]), r[f + 1]) << r[0];

  EXPECT_EQ(kSinPi16Bits[1], 0x3FC8F8B83C69A60BU);
  EXPECT_EQ(kCosPi16Bits[1], 0x3FEF6297CFF75CB0U);
  // The high half holds the cosine's rest and the low half the sine's. Half a turn less one step,
  // row 15, negates only the cosine; row 9, a quarter turn on from row 1, swaps the halves and
  // negates the new cosine rest.
  EXPECT_EQ(kPi16Rests[1], 0x3C756217BC626D19U);
  EXPECT_EQ(kSinPi16Bits[4], 0x3FE6A09E667F3BCDU);
  EXPECT_EQ(kPi16Rests[4], 0xBC8BDD34BC8BDD34U);
  EXPECT_EQ(kSinPi16Bits[8], 0x3FF0000000000000U);
  EXPECT_EQ(kCosPi16Bits[8], 0U);
  EXPECT_EQ(kPi16Rests[8], 0U);
  EXPECT_EQ(kCosPi16Bits[9], 0xBFC8F8B83C69A60BU);
  EXPECT_EQ(kPi16Rests[9], 0x3C626D193C756217U);
  EXPECT_EQ(kPi16Rests[15], 0xBC756217BC626D19U);

  // Single-precision bits in the order Clo, Shi, Slo, Chi, with 64 rows to a quarter turn. Rows 32
  // and 33 straddle the change of Chi from 1 to 0.5, which turns Clo from negative to positive.
  const std::uint32_t rows256[][5] = {{0, 0x00000000, 0x00000000, 0x00000000, 0x3F800000},
                                      {1, 0xB99DE7DF, 0x3CC90AB0, 0xB005C998, 0x3F800000},
                                      {32, 0xBE95F61A, 0x3F3504F3, 0x324FE77A, 0x3F800000},
                                      {33, 0x3E4216EB, 0x3F396842, 0xB2810007, 0x3F000000},
                                      {63, 0xBBDBD541, 0x3F7FEC43, 0x3084CD0D, 0x3D000000},
                                      {64, 0x00000000, 0x3F800000, 0x00000000, 0x00000000},
                                      {65, 0x3BDBD541, 0x3F7FEC43, 0x3084CD0D, 0xBD000000},
                                      {96, 0x3E95F61A, 0x3F3504F3, 0x324FE77A, 0xBF800000},
                                      {128, 0x00000000, 0x00000000, 0x00000000, 0xBF800000},
                                      {255, 0xB99DE7DF, 0xBCC90AB0, 0x3005C998, 0x3F800000}};
  for (const auto& r : rows256)
    for (int f = 0; f < 4; ++f) EXPECT_EQ(kSinTable256Bits[r[0]][f], r[f + 1]) << r[0];
}

}  // namespace
