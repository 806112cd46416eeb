// Ln of scaled 16- and 32-bit integers: the threshold counts, the table and constants, the single
// precision band, saturation and the first zero or negative element deciding the warning.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "support/fenced.h"
#include "support/fp_environment.h"
#include "vyxs.h"

namespace {

template <class T>
T lnOf(T x, int scale) {
  T y = 0;
  VyxStatus status;
  if constexpr (sizeof(T) == 4)
    status = vyxsLn_32s_Sfs(&x, &y, 1, scale);
  else
    status = vyxsLn_16s_Sfs(&x, &y, 1, scale);
  EXPECT_EQ(status, x > 0 ? vyxStsOk : x == 0 ? vyxStsWarnLnZero : vyxStsWarnLnNegative);
  return y;
}

TEST(LnInteger, WorkedValues) {
  struct Case16 {
    Vyx16s x;
    int scale;
    Vyx16s expected;
  };
  for (const Case16& c : std::vector<Case16>{
           {1, 0, 0},           {2, 0, 1},           {4, 0, 1},           {5, 0, 2},
           {13359, 0, 9},       {13360, 0, 10},      {32767, 0, 10},      {2, 1, 0},
           {3, 1, 1},           {20, 1, 1},          {21, 1, 2},          {32767, 1, 5},
           {2980, 4, 0},        {2981, 4, 1},        {30000, 5, 0},       {30000, 1000, 0},
           {2, -14, 11357},     {7, -14, 31882},     {8, -14, 32767},     {2, -15, 22713},
           {3, -15, 32767},     {1, -16, 0},         {2, -16, 32767},     {2, -13, 5678},
           {32767, -13, 32767}, {0, 0, -32768},      {-5, -3, -32768},    {0, -14, -32768},
           {-1, 7, -32768},     {1, -3, 0},          {32767, INT_MAX, 0}, {2, INT_MIN, 32767},
           {1, INT_MIN, 0},     {0, INT_MIN, -32768}}) {
    EXPECT_EQ(lnOf(c.x, c.scale), c.expected) << c.x << " at scale " << c.scale;
  }
  struct Case32 {
    Vyx32s x;
    int scale;
    Vyx32s expected;
  };
  for (const Case32& c : std::vector<Case32>{{799902178, 0, 21},
                                             {799902177, 0, 20},
                                             {2147483647, 0, 21},
                                             {21, 1, 1},
                                             {3, 1, 0},
                                             {2147483647, 5, 0},
                                             {2147483647, 33, 0},
                                             {2, -31, 1488522240},
                                             {3, -31, 2147483520},
                                             {1, -1000, 0},
                                             {2, -1000, 2147483520},
                                             {0, -3, INT32_MIN},
                                             {-7, 4, INT32_MIN},
                                             {2147483647, INT_MAX, 0},
                                             {2, INT_MIN, 2147483520},
                                             {1, INT_MIN, 0},
                                             {-1, INT_MAX, INT32_MIN}}) {
    EXPECT_EQ(lnOf(c.x, c.scale), c.expected) << c.x << " at scale " << c.scale;
  }
}

// The first zero or negative element decides, across the blocks of one call.
TEST(LnInteger, FirstZeroOrNegativeDecides) {
  for (const int scale : {0, -1, -20, 3}) {
    Vyx32s a[3] = {5, 0, -3}, b[3] = {5, -3, 0}, c[3] = {1, 2, 3}, out[3];
    EXPECT_EQ(vyxsLn_32s_Sfs(a, out, 3, scale), vyxStsWarnLnZero);
    EXPECT_EQ(vyxsLn_32s_Sfs(b, out, 3, scale), vyxStsWarnLnNegative);
    EXPECT_EQ(vyxsLn_32s_Sfs(c, out, 3, scale), vyxStsOk);
  }
  std::vector<Vyx16s> x(300, 1000);
  x[0] = 0;
  EXPECT_EQ(vyxsLn_16s_ISfs(x.data(), 300, -1), vyxStsWarnLnZero);
  x.assign(300, 1000);
  x[200] = 0;
  x[299] = -4;
  EXPECT_EQ(vyxsLn_16s_ISfs(x.data(), 300, -1), vyxStsWarnLnZero);
  EXPECT_EQ(x[200], -32768);
  EXPECT_EQ(x[299], -32768);
  Vyx32s y;
  EXPECT_EQ(vyxsLn_32s_Sfs(nullptr, &y, 0, 0), vyxStsNullPointer);
  EXPECT_EQ(vyxsLn_32s_Sfs(&y, &y, 0, 0), vyxStsBadSize);
  EXPECT_EQ(vyxsLn_32s_Sfs(&y, &y, INT_MIN, INT_MIN), vyxStsBadSize);
  EXPECT_EQ(vyxsLn_16s_ISfs(nullptr, 3, 0), vyxStsNullPointer);
}

class LnIntegerRounding : public vyx::test::FpEnvironmentTest {};

// The band converts in the caller's rounding mode and leaves the mode as it found it; the
// threshold counts do not depend on it. 2 ln 2 = 1.386 and 2 ln 3 = 2.197.
TEST_F(LnIntegerRounding, TheBandFollowsTheCallersMode) {
  struct Mode {
    std::uint32_t mxcsr;
    Vyx16s two, three;
  };
  for (const Mode& m :
       {Mode{0x1F80, 1, 2}, Mode{0x3F80, 1, 2}, Mode{0x5F80, 2, 3}, Mode{0x7F80, 1, 2}}) {
    _mm_setcsr(m.mxcsr);
    Vyx16s x16[4] = {2, 3, 3, 799}, y16[4];
    Vyx32s x32[3] = {2, 3, 799902178}, y32[3];
    const VyxStatus band16 = vyxsLn_16s_Sfs(x16, y16, 2, -1);
    const VyxStatus band32 = vyxsLn_32s_Sfs(x32, y32, 2, -1);
    const VyxStatus ladder16 = vyxsLn_16s_Sfs(x16 + 2, y16 + 2, 2, 1);
    const VyxStatus ladder32 = vyxsLn_32s_Sfs(x32 + 2, y32 + 2, 1, 0);
    const std::uint32_t after = _mm_getcsr();
    _mm_setcsr(vyx::test::kDefaultMxcsr);
    EXPECT_EQ(after & 0xFFC0U, m.mxcsr) << std::hex << m.mxcsr;
    for (const VyxStatus s : {band16, band32, ladder16, ladder32}) EXPECT_EQ(s, vyxStsOk);
    EXPECT_EQ(y16[0], m.two) << std::hex << m.mxcsr;
    EXPECT_EQ(y16[1], m.three) << std::hex << m.mxcsr;
    EXPECT_EQ(y32[0], m.two) << std::hex << m.mxcsr;
    EXPECT_EQ(y32[1], m.three) << std::hex << m.mxcsr;
    EXPECT_EQ(y16[2], 1);  // ln 3 / 2 = 0.55
    EXPECT_EQ(y16[3], 3);  // ln 799 / 2 = 3.34
    EXPECT_EQ(y32[2], 21);
  }
}

// The single precision band within 0.5 + 2e-7 |value| of the exact scaled logarithm, at every
// length and alignment (the paired quotients included), out of place as in place.
TEST(LnInteger, BandWithinItsBound) {
  std::mt19937_64 random(4);
  for (const int scale : {-1, -5, -13}) {
    for (std::size_t len : {1UL, 31UL, 32UL, 33UL, 100UL, 257UL, 600UL}) {
      for (std::size_t offset : {0UL, 1UL, 3UL}) {
        std::vector<Vyx16s> src(len + 8), dst(len + 8), same;
        std::vector<Vyx32s> src32(len + 8), dst32(len + 8), same32;
        for (auto& v : src) v = static_cast<Vyx16s>(random() % 32767 + 1);
        for (auto& v : src32) v = static_cast<Vyx32s>(random() % 2147483647 + 1);
        same = src;
        same32 = src32;
        const int n = static_cast<int>(len);
        ASSERT_EQ(vyxsLn_16s_Sfs(src.data() + offset, dst.data() + offset, n, scale), 0);
        ASSERT_EQ(vyxsLn_32s_Sfs(src32.data() + offset, dst32.data() + offset, n, scale - 10), 0);
        ASSERT_EQ(vyxsLn_16s_ISfs(same.data() + offset, n, scale), 0);
        ASSERT_EQ(vyxsLn_32s_ISfs(same32.data() + offset, n, scale - 10), 0);
        for (std::size_t i = offset; i < offset + len; ++i) {
          const long double v16 =
              std::log(static_cast<long double>(src[i])) * std::ldexp(1.0L, -scale);
          const long double v32 =
              std::log(static_cast<long double>(src32[i])) * std::ldexp(1.0L, 10 - scale);
          for (const Vyx16s r : {dst[i], same[i]}) {
            const long double expected = std::min(v16, 32767.0L);
            ASSERT_LE(std::fabs(r - expected), 0.5L + 2e-7L * expected) << src[i] << " " << scale;
          }
          for (const Vyx32s r : {dst32[i], same32[i]}) {
            const long double expected = std::min(v32, 2147483520.0L);
            ASSERT_LE(std::fabs(r - expected), 0.5L + 2e-7L * expected) << src32[i] << " " << scale;
          }
        }
      }
    }
  }
}

// The band's bits, the paired quotients included, for both types, out of place and in place,
// folded into one FNV-1a digest recorded from the kernel as it stood before its steps were
// inlined: any change to the order or the roundings of its operations shows here.
TEST(LnInteger, BandBitsAsRecorded) {
  std::mt19937_64 random(11);
  std::uint64_t digest = 0xcbf29ce484222325u;
  const auto fold = [&digest](const void* data, std::size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < bytes; ++i) digest = (digest ^ p[i]) * 0x100000001b3u;
  };
  for (const int scale : {-1, -5, -13}) {
    for (const std::size_t len : {31UL, 64UL, 300UL}) {
      std::vector<Vyx16s> src(len), dst(len);
      std::vector<Vyx32s> src32(len), dst32(len);
      for (auto& v : src) v = static_cast<Vyx16s>(random() % 32767 + 1);
      for (auto& v : src32) v = static_cast<Vyx32s>(random() % 2147483647 + 1);
      const int n = static_cast<int>(len);
      ASSERT_EQ(vyxsLn_16s_Sfs(src.data(), dst.data(), n, scale), 0);
      ASSERT_EQ(vyxsLn_32s_Sfs(src32.data(), dst32.data(), n, scale - 10), 0);
      fold(dst.data(), len * sizeof(Vyx16s));
      fold(dst32.data(), len * sizeof(Vyx32s));
      ASSERT_EQ(vyxsLn_16s_ISfs(src.data(), n, scale), 0);
      ASSERT_EQ(vyxsLn_32s_ISfs(src32.data(), n, scale - 10), 0);
      fold(src.data(), len * sizeof(Vyx16s));
      fold(src32.data(), len * sizeof(Vyx32s));
    }
  }
  EXPECT_EQ(digest, 0x5c0f65ca08a69305u) << std::hex << digest;
}

}  // namespace
