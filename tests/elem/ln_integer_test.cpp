// Ln of scaled 16- and 32-bit integers: the threshold counts, the table and constants, the single
// precision band, saturation and the first zero or negative element deciding the warning.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "simd/float_ops.h"
#include "support/digest.h"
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

// The threshold counts and the table over whole arrays, against ln x in long double: every
// positive 16-bit value at the scale factors 0 to 4 and -14 to -16, rounded (ln x is irrational
// for x > 1, so none lies half-way) and saturated, and the 32-bit values on both sides of each
// threshold of scale factor 0 up to 2^31 - 1, rounded and shifted right by the scale factor.
TEST(LnInteger, ThresholdCountsOverArrays) {
  std::vector<Vyx16s> x16(32767), y16(x16.size());
  for (std::size_t i = 0; i < x16.size(); ++i) x16[i] = static_cast<Vyx16s>(i + 1);
  for (int scale : {0, 1, 2, 3, 4, -14, -15, -16}) {
    ASSERT_EQ(vyxsLn_16s_Sfs(x16.data(), y16.data(), static_cast<int>(x16.size()), scale),
              vyxStsOk);
    for (std::size_t i = 0; i < x16.size(); ++i)
      ASSERT_EQ(
          y16[i],
          std::min<long long>(
              32767, std::llround(std::ldexp(std::log(static_cast<long double>(x16[i])), -scale))))
          << x16[i] << " at scale " << scale;
  }
  std::vector<Vyx32s> x32;
  for (int k = 1; k <= 22; ++k) {
    const long double edge = std::ceil(std::exp(static_cast<long double>(k) - 0.5L));
    const auto t = static_cast<Vyx32s>(std::min(edge, static_cast<long double>(INT32_MAX)));
    x32.insert(x32.end(), {t - 1, t});
    if (t < INT32_MAX) x32.push_back(t + 1);
  }
  std::vector<Vyx32s> y32(x32.size());
  for (int scale = 0; scale <= 5; ++scale) {
    ASSERT_EQ(vyxsLn_32s_Sfs(x32.data(), y32.data(), static_cast<int>(x32.size()), scale),
              vyxStsOk);
    for (std::size_t i = 0; i < x32.size(); ++i)
      EXPECT_EQ(y32[i], std::llround(std::log(static_cast<long double>(x32[i]))) >> scale)
          << x32[i] << " at scale " << scale;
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

// The first zero or negative element decides wherever it lies, the other kind after it: in a
// whole vector or the masked rest, in the first block or a later one; on every path, out of
// place and in place, with the arrays flush against a guard page.
template <class T>
void expectFirstDecides(const std::vector<int>& scales) {
  for (const int len : {47, 300, 1100}) {
    std::vector<int> positions = {0, 255, 256, 1023, 1024, len - 1};
    if (len < 1000)
      for (int at = 1; at < len - 1; ++at) positions.push_back(at);
    const auto n = static_cast<std::size_t>(len);
    vyx::test::Fenced<T> src(n), dst(n);
    for (const int scale : scales) {
      for (const int at : positions) {
        if (at >= len) continue;
        for (const bool zeroFirst : {true, false}) {
          const auto first = static_cast<T>(zeroFirst ? 0 : -3);
          const auto later = static_cast<T>(zeroFirst ? -3 : 0);
          const VyxStatus expected = zeroFirst ? vyxStsWarnLnZero : vyxStsWarnLnNegative;
          const auto fill = [&] {
            for (std::size_t i = 0; i < n; ++i) src[i] = 7;
            src[static_cast<std::size_t>(at)] = first;
            for (std::size_t i = static_cast<std::size_t>(at) + 1; i < n; i += 97) src[i] = later;
          };
          fill();
          VyxStatus outOfPlace, inPlace;
          if constexpr (sizeof(T) == 4) {
            outOfPlace = vyxsLn_32s_Sfs(src.data(), dst.data(), len, scale);
            inPlace = vyxsLn_32s_ISfs(src.data(), len, scale);
          } else {
            outOfPlace = vyxsLn_16s_Sfs(src.data(), dst.data(), len, scale);
            inPlace = vyxsLn_16s_ISfs(src.data(), len, scale);
          }
          ASSERT_EQ(outOfPlace, expected) << len << " at " << at << " scale " << scale;
          ASSERT_EQ(inPlace, expected) << len << " at " << at << " scale " << scale << " in place";
        }
      }
    }
  }
}

TEST(LnInteger, FirstZeroOrNegativeDecidesAnywhere) {
  expectFirstDecides<Vyx16s>({7, 1, 0, -1, -13, -14});
  expectFirstDecides<Vyx32s>({5, 0, -1, -31});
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

// Positive elements raise neither invalid nor overflow at any scale factor, nor do the lanes
// past the length: from -32 down every element above 1 saturates, where 2^-scaleFactor ln 2
// times the exponent of a zero lane (-127) once overflowed single precision from -122 down.
TEST_F(LnIntegerRounding, NoOverflowAtAnyScaleFactor) {
  constexpr std::uint32_t kInvalidDivideOverflow = 0x0D;
  for (const int scale : {-31, -32, -121, -122, -127, -128, -1000, INT_MIN}) {
    for (int len = 1; len <= 17; ++len) {
      std::vector<Vyx32s> x(static_cast<std::size_t>(len)), y(x.size());
      for (std::size_t i = 0; i < x.size(); ++i) x[i] = i % 3 == 0 ? 1 : i % 3 == 1 ? 2 : INT_MAX;
      std::vector<Vyx32s> same = x;
      _mm_setcsr(vyx::test::kDefaultMxcsr);
      ASSERT_EQ(vyxsLn_32s_Sfs(x.data(), y.data(), len, scale), vyxStsOk);
      ASSERT_EQ(vyxsLn_32s_ISfs(same.data(), len, scale), vyxStsOk);
      EXPECT_EQ(_mm_getcsr() & kInvalidDivideOverflow, 0U) << scale << " " << len;
      if (scale > -32) continue;
      for (std::size_t i = 0; i < x.size(); ++i) {
        EXPECT_EQ(y[i], x[i] == 1 ? 0 : 2147483520) << scale;
        EXPECT_EQ(same[i], y[i]) << scale;
      }
    }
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

// The band's steps in single precision, as stated: x = y 2^k with y in [0.7071, 1.4142),
// s = (y - 1) / (y + 1), P(s^2) by Horner's rule, r = P (s 2^-scale) + k (2^-scale ln 2),
// clamped to +-2147483520 and converted to nearest; every operation rounded on its own. From 32
// elements on, with the destination aligned as the source is, the elements before the
// destination's next 16-byte boundary go alone, then in each group of 8 elements j and j + 4
// share one division, d = 1 / ((y_j + 1)(y_j+4 + 1)), and the last len mod 8 go alone again.
using vyx::simd::unfused;

struct SplitElement {
  float y;
  std::int32_t k;
};
SplitElement splitElement(std::int32_t x) {
  const auto b = std::bit_cast<std::uint32_t>(static_cast<float>(x));
  const std::uint32_t m = b & 0x007FFFFF;
  const bool upper = m < 0x003504F2;
  const std::int32_t k =
      (static_cast<std::int32_t>((b & 0xFF800000u) - 0x3F000000u) >> 23) - (upper ? 1 : 0);
  return {std::bit_cast<float>(m | (upper ? 0x3F800000u : 0x3F000000u)), k};
}

std::int32_t bandResult(SplitElement e, float s, float scale, float ln2Scaled) {
  if (e.k < -62) return INT32_MIN;  // zero or negative
  const float z = unfused(s * s);
  float p = unfused(std::bit_cast<float>(0x3E7353DAu) * z) + std::bit_cast<float>(0x3E920CCAu);
  p = unfused(p * z) + std::bit_cast<float>(0x3ECCCD95u);
  p = unfused(p * z) + std::bit_cast<float>(0x3F2AAAAAu);
  p = unfused(p * z) + 2.0f;
  const float r = unfused(p * unfused(s * scale)) + unfused(static_cast<float>(e.k) * ln2Scaled);
  const float limit = std::bit_cast<float>(0x4EFFFFFFu);
  return static_cast<std::int32_t>(std::nearbyint(std::min(std::max(r, -limit), limit)));
}

// The expected results of a call on the band, block by block (128 elements for the 16-bit
// in-place form, else 256).
template <class T>
std::vector<T> bandOf(const T* src, const T* dst, int len, int scaleFactor) {
  const bool inPlace = src == dst;
  const std::int32_t clamped = std::max(scaleFactor, -127);
  const float scale =
      std::bit_cast<float>(static_cast<std::uint32_t>(0x3F800000 - clamped * (1 << 23)));
  const float ln2Scaled = scale * std::bit_cast<float>(0x3F317218u);  // exact
  const int block = sizeof(T) == 2 && inPlace ? 128 : 256;
  std::vector<T> out(static_cast<std::size_t>(len));
  for (int first = 0; first < len; first += block) {
    const int n = std::min(block, len - first);
    const auto from = reinterpret_cast<std::uintptr_t>(src + first);
    const auto to = reinterpret_cast<std::uintptr_t>(dst + first);
    int pairedFirst = n, pairedEnd = n;
    if (n >= 32 && to % sizeof(T) == 0 && (inPlace || from % 16 == to % 16)) {
      pairedFirst = static_cast<int>((16 - to % 16) % 16 / sizeof(T));
      pairedEnd = pairedFirst + (n - pairedFirst) / 8 * 8;
    }
    for (int i = 0; i < n; ++i) {
      const SplitElement e = splitElement(src[first + i]);
      float s;
      if (i >= pairedFirst && i < pairedEnd) {
        const bool low = (i - pairedFirst) % 8 < 4;
        const SplitElement partner = splitElement(src[first + (low ? i + 4 : i - 4)]);
        const float u = e.y + 1.0f, v = partner.y + 1.0f;
        const float d = 1.0f / unfused(u * v);
        s = unfused(unfused((e.y - 1.0f) * v) * d);
      } else {
        s = (e.y - 1.0f) / (e.y + 1.0f);
      }
      const std::int32_t r = bandResult(e, s, scale, ln2Scaled);
      out[static_cast<std::size_t>(first + i)] =
          static_cast<T>(sizeof(T) == 2 ? std::clamp(r, -32768, 32767) : r);
    }
  }
  return out;
}

// The band against its steps, bit for bit: both types, out of place with the arrays congruent
// or not, in place, at lengths around the blocked path and across blocks; zeros and negative
// elements among the others.
TEST(LnInteger, BandFollowsItsSteps) {
  std::mt19937_64 random(11);
  const auto check = [](const auto& expected, const auto* got, const char* form, int scale) {
    for (std::size_t i = 0; i < expected.size(); ++i)
      ASSERT_EQ(got[i], expected[i]) << form << " scale " << scale << " at " << i;
  };
  for (const int scale : {-1, -5, -13}) {
    for (const int len : {1, 31, 32, 33, 40, 129, 300, 600}) {
      for (const std::size_t offset : {0UL, 1UL, 3UL}) {
        for (const std::size_t shift : {0UL, 1UL}) {
          const auto n = static_cast<std::size_t>(len);
          std::vector<Vyx16s> src(n + 8), dst(n + 8);
          std::vector<Vyx32s> src32(n + 8), dst32(n + 8);
          // Magnitudes spread evenly over the binades: the quotient's last bit shows in the
          // result where ln x is small against the scaled unit.
          const auto element = [&random](int bits) {
            if (random() % 9 == 0) return static_cast<std::int32_t>(random() % 6) - 3;
            const double power = std::ldexp(static_cast<double>(random() >> 11), -53) * bits;
            return static_cast<std::int32_t>(std::max(1.0, std::floor(std::exp2(power))));
          };
          for (auto& v : src) v = static_cast<Vyx16s>(element(15));
          for (auto& v : src32) v = element(31);
          Vyx16s* from = src.data() + offset;
          Vyx16s* to = dst.data() + offset + shift;
          Vyx32s* from32 = src32.data() + offset;
          Vyx32s* to32 = dst32.data() + offset + shift;
          for (const int s32 : {scale - 10, scale - 20, -127}) {
            const auto expected32 = bandOf(from32, to32, len, s32);
            vyxsLn_32s_Sfs(from32, to32, len, s32);
            check(expected32, to32, "32s", s32);
          }
          const auto expected = bandOf(from, to, len, scale);
          vyxsLn_16s_Sfs(from, to, len, scale);
          check(expected, to, "16s", scale);
          const auto inPlace = bandOf(from, from, len, scale);
          vyxsLn_16s_ISfs(from, len, scale);
          check(inPlace, from, "16s in place", scale);
          const auto inPlace32 = bandOf(from32, from32, len, scale - 10);
          vyxsLn_32s_ISfs(from32, len, scale - 10);
          check(inPlace32, from32, "32s in place", scale - 10);
        }
      }
    }
  }
}

// Every path's bits held as they were recorded: the threshold counts, the table and constants
// and the band, at lengths below, at and past a vector and across blocks, out of place at two
// alignments of the destination and in place, with a zero or negative element here and there.
// Each row folds the outputs and the statuses of its scale factor.
template <class T>
std::uint64_t lnDigest(int scale) {
  std::mt19937_64 random(static_cast<std::uint64_t>(scale + 1000) * 0x9E3779B9u + sizeof(T));
  const int bits = sizeof(T) == 2 ? 15 : 31;
  std::uint64_t digest = vyx::test::kDigestStart;
  for (const int len : {15, 16, 17, 47, 300, 600}) {
    const auto n = static_cast<std::size_t>(len);
    std::vector<T> src(n + 2), dst(n + 2);
    for (auto& v : src) {
      if (random() % 29 == 0) {
        v = static_cast<T>(static_cast<int>(random() % 3) - 1);
        continue;
      }
      const double power = std::ldexp(static_cast<double>(random() >> 11), -53) * bits;
      v = static_cast<T>(std::max(1.0, std::floor(std::exp2(power))));
    }
    for (const std::size_t shift : {0UL, 1UL}) {
      VyxStatus status;
      if constexpr (sizeof(T) == 4)
        status = vyxsLn_32s_Sfs(src.data() + 1, dst.data() + shift, len, scale);
      else
        status = vyxsLn_16s_Sfs(src.data() + 1, dst.data() + shift, len, scale);
      vyx::test::foldDigest(digest, &status, sizeof status);
      vyx::test::foldDigest(digest, dst.data() + shift, n * sizeof(T));
    }
    VyxStatus status;
    if constexpr (sizeof(T) == 4)
      status = vyxsLn_32s_ISfs(src.data() + 1, len, scale);
    else
      status = vyxsLn_16s_ISfs(src.data() + 1, len, scale);
    vyx::test::foldDigest(digest, &status, sizeof status);
    vyx::test::foldDigest(digest, src.data() + 1, n * sizeof(T));
  }
  return digest;
}

struct DigestRow {
  int scale;
  std::uint64_t digest;
};

template <class T>
void expectDigests(const char* type, const std::vector<DigestRow>& rows) {
  for (const DigestRow& r : rows) {
    const std::uint64_t digest = lnDigest<T>(r.scale);
    EXPECT_EQ(digest, r.digest) << type << " at scale " << r.scale << std::hex << ": 0x" << digest;
  }
}

TEST(LnInteger, OutputsKeepTheirBits) {
  expectDigests<Vyx16s>("16s", {{7, 0x785569eb6bac98f2u},
                                {5, 0xf0c0927578b8867au},
                                {4, 0x9365ea44c5b0f652u},
                                {3, 0x9bcfaad87afac4c3u},
                                {2, 0xb7ac317e26b6f10fu},
                                {1, 0xcfd484d6e9ef9944u},
                                {0, 0xff932f650fe98373u},
                                {-1, 0xfca6f092220c8710u},
                                {-5, 0x75e6e3dc766cf411u},
                                {-13, 0xabb37d2e5c44eef7u},
                                {-14, 0x532f068e8b4aa61u},
                                {-15, 0x4e36b9de09add0cu},
                                {-16, 0x9b213c8baaf86b6eu}});
  expectDigests<Vyx32s>("32s", {{33, 0xfaf2895e083b166au},
                                {5, 0xc6d43008255d7f02u},
                                {1, 0x3ba22a9ee181feccu},
                                {0, 0x57b5e56ff0036d24u},
                                {-1, 0xbfa10b49da2b51a0u},
                                {-11, 0xe822556b3b9ca6eeu},
                                {-31, 0x4f2d99597331a401u},
                                {-127, 0xb95bfa0862f23fd5u}});
}

}  // namespace
