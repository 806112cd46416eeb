// ConvBiased: every path (fixed parameter sets, full overlap, the equal-length triangle, the
// general bounds-tested sums) against the defining sum in long double, the general order bit
// for bit, biases that leave outputs outside the convolution, and the statuses.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "support/fenced.h"
#include "vyxs/convolve.h"

namespace vyx::test {
namespace {

struct Case {
  int len1, len2, dstLen, bias;
};

// The second input lives in a fenced array; pSrc2 points at its element bias, which may lie
// outside it (only elements inside are read).
std::vector<float> run(const std::vector<float>& a, const std::vector<float>& b, const Case& c) {
  Fenced<float> src1(a.size()), src2(b.size()), dst(c.dstLen);
  std::memcpy(src1.data(), a.data(), a.size() * sizeof(float));
  std::memcpy(src2.data(), b.data(), b.size() * sizeof(float));
  EXPECT_EQ(vyxsConvBiased_32f(src1.data(), c.len1, src2.data() + c.bias, c.len2, dst.data(),
                               c.dstLen, c.bias),
            vyxStsOk);
  return {dst.data(), dst.data() + c.dstLen};
}

// The general path's order, one output at a time: lane k mod 16 from zero, then halving.
float generalModel(const std::vector<float>& a, const std::vector<float>& b, long long n,
                   long long bias) {
  float lane[16] = {};
  for (long long k = 0; k < static_cast<long long>(a.size()); ++k) {
    const long long j = n + bias - k;
    if (j >= 0 && j < static_cast<long long>(b.size()))
      lane[k % 16] = std::fma(b[j], a[k], lane[k % 16]);
  }
  for (int half = 8; half >= 1; half /= 2)
    for (int l = 0; l < half; ++l) lane[l] = lane[l] + lane[l + half];
  return lane[0];
}

TEST(ConvBiased, EveryPathMatchesTheDefiningSum) {
  const Case cases[] = {
      {4, 45, 41, 4},     {11, 50, 40, 10},   {16, 56, 40, 16}, {31, 70, 40, 30},
      {31, 110, 80, 30},  {40, 40, 40, 0},    {60, 60, 60, 0},  {100, 100, 100, 0},
      {101, 101, 101, 0}, {164, 164, 164, 0}, {7, 200, 100, 6}, {3, 20, 17, 2},
      {4, 45, 41, 5},     {10, 30, 50, -3},   {50, 20, 90, 0},  {5, 5, 4, 100},
      {1, 1, 1, 0},       {17, 100, 84, 16},  {20, 30, 10, 40}};
  std::mt19937 random(12);
  std::uniform_real_distribution<float> value(-1.0f, 1.0f);
  for (const Case& c : cases) {
    std::vector<float> a(c.len1), b(c.len2);
    for (float& v : a) v = value(random);
    for (float& v : b) v = value(random);
    const std::vector<float> out = run(a, b, c);
    for (int n = 0; n < c.dstLen; ++n) {
      long double sum = 0, magnitude = 0;
      for (int k = 0; k < c.len1; ++k) {
        const long long j = static_cast<long long>(n) + c.bias - k;
        if (j < 0 || j >= c.len2) continue;
        sum += static_cast<long double>(a[k]) * b[j];
        magnitude += std::fabs(static_cast<long double>(a[k]) * b[j]);
      }
      if (magnitude == 0) {
        EXPECT_TRUE(out[n] == 0.0f && !std::signbit(out[n])) << "outside the convolution: +0";
        continue;
      }
      EXPECT_LE(std::fabs(out[n] - sum), 1e-6L * 8 * magnitude)
          << c.len1 << " " << c.len2 << " " << c.bias << " " << n;
    }
  }
}

TEST(ConvBiased, GeneralSumsFollowTheirOrderBitForBit) {
  std::mt19937 random(13);
  std::uniform_real_distribution<float> value(-1.0f, 1.0f);
  for (const Case& c :
       {Case{4, 45, 41, 5}, Case{37, 50, 70, 3}, Case{64, 64, 100, -20}, Case{100, 30, 120, 10}}) {
    std::vector<float> a(c.len1), b(c.len2);
    for (float& v : a) v = value(random);
    for (float& v : b) v = value(random);
    const std::vector<float> out = run(a, b, c);
    for (int n = 0; n < c.dstLen; ++n)
      EXPECT_EQ(out[n], generalModel(a, b, n, c.bias)) << c.len1 << " " << c.bias << " " << n;
  }
}

TEST(ConvBiased, HugeBiasesReadNothing) {
  const float a[3] = {1, 2, 3};
  Fenced<float> b(4);
  for (int i = 0; i < 4; ++i) b[i] = 1;
  float out[8];
  // bias + dstLen beyond 32 bits: every output lies past the convolution.
  EXPECT_EQ(vyxsConvBiased_32f(a, 3, b.data(), 4, out, 8, INT_MAX), vyxStsOk);
  for (const float v : out) EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(vyxsConvBiased_32f(a, 3, b.data(), 4, out, 8, INT_MIN), vyxStsOk);
  for (const float v : out) EXPECT_EQ(v, 0.0f);
}

TEST(ConvBiased, Statuses) {
  const float a[2] = {1, 2};
  float out[2] = {5, 5};
  EXPECT_EQ(vyxsConvBiased_32f(nullptr, 0, a, 2, out, 2, 0), vyxStsNullPointer);
  EXPECT_EQ(vyxsConvBiased_32f(a, 2, a, 2, nullptr, 0, 0), vyxStsNullPointer);
  EXPECT_EQ(vyxsConvBiased_32f(a, 0, a, 2, out, 2, 0), vyxStsBadSize);
  EXPECT_EQ(vyxsConvBiased_32f(a, 2, a, INT_MIN, out, 2, 0), vyxStsBadSize);
  EXPECT_EQ(vyxsConvBiased_32f(a, 2, a, 2, out, 0, 0), vyxStsBadSize);
  EXPECT_EQ(out[0], 5.0f);
}

}  // namespace
}  // namespace vyx::test
