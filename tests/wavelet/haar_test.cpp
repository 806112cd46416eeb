// The Haar pair against its per-pair formulas: floating point bit for bit (each step rounded in
// the element type, as the formulas say), 16-bit through the exact scaling rule in 128 bits, over
// fenced arrays at lengths around the vector widths and every class of scale factor.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "arith/scaled_reference.h"
#include "support/compare.h"
#include "support/fenced.h"
#include "support/inputs.h"
#include "vyxs.h"
#include "wavelet/haar_exports.h"

namespace {

using vyx::test::Fence;
using vyx::test::Fenced;
using vyx::test::kJunk;
using vyx::test::sameBits;

const std::vector<int> kLengths = {1,  2,  3,  4,  5,  15, 16,  17,  31,  32,  33,  63,
                                   64, 65, 66, 67, 96, 97, 127, 128, 129, 130, 255, 301};

template <class T>
using FloatHaar = vyx::test::HaarExports<T>;

template <class T>
class HaarFloat : public ::testing::Test {};
using FloatTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE(HaarFloat, FloatTypes);

// Each value of the reference rounded to T by a volatile store, so that no step fuses.
template <class T>
T rounded(T v) {
  volatile T r = v;
  return r;
}

// x + y where, of two NaNs, x's passes on (quieted), as the processor's addition does; the
// compiler would be free to swap the operands of a plain sum.
template <class T>
T sum(T x, T y) {
  if (std::isnan(x)) return rounded(x + x);
  if (std::isnan(y)) return rounded(y + y);
  return rounded(x + y);
}

TYPED_TEST(HaarFloat, ForwardAndInverseFollowThePairFormulas) {
  using T = TypeParam;
  for (Fence fence : {Fence::After, Fence::Before}) {
    for (int len : kLengths) {
      SCOPED_TRACE(len);
      const int lowLen = (len + 1) / 2, highLen = len / 2;
      const auto values = vyx::test::seededValues<T>(len, 40 + len);
      Fenced<T> src(len, fence), low(lowLen, fence), high(std::max(highLen, 1), fence);
      std::copy(values.begin(), values.end(), src.data());
      std::memset(high.data(), kJunk, sizeof(T));
      ASSERT_EQ(FloatHaar<T>::forward(src.data(), len, low.data(), high.data()), vyxStsOk);
      for (int i = 0; i < highLen; ++i) {
        const T a = values[2 * i], b = values[2 * i + 1];
        const T d = rounded(rounded(b - a) * T(0.5));
        EXPECT_TRUE(sameBits(high[i], d)) << i;
        EXPECT_TRUE(sameBits(low[i], sum(a, d))) << i;
      }
      if (len % 2) {
        EXPECT_TRUE(sameBits(low[lowLen - 1], values[len - 1]));
      }
      if (highLen == 0) {
        EXPECT_TRUE(vyx::test::everyByteIs(high.rawBytes(), kJunk));
      }

      Fenced<T> rebuilt(len, fence);
      ASSERT_EQ(FloatHaar<T>::inverse(low.data(), high.data(), rebuilt.data(), len), vyxStsOk);
      for (int i = 0; i < highLen; ++i) {
        EXPECT_TRUE(sameBits(rebuilt[2 * i], rounded(low[i] - high[i]))) << i;
        EXPECT_TRUE(sameBits(rebuilt[2 * i + 1], sum(high[i], low[i]))) << i;
      }
      if (len % 2) {
        EXPECT_TRUE(sameBits(rebuilt[len - 1], low[lowLen - 1]));
      }
    }
  }
}

// Low is a + d, not (a + b) / 2: a pair near the largest finite value does not overflow, while a
// difference beyond it does, to infinity. An odd last sample is copied bit for bit, a
// signalling NaN too.
TYPED_TEST(HaarFloat, ExtremePairsAndTheOddSample) {
  using T = TypeParam;
  using L = std::numeric_limits<T>;
  const T big = L::max() * T(0.9);
  const T src[5] = {big, big, -L::max(), L::max(), L::signaling_NaN()};
  T low[3], high[2];
  ASSERT_EQ(FloatHaar<T>::forward(src, 5, low, high), vyxStsOk);
  EXPECT_EQ(high[0], T(0));
  EXPECT_EQ(low[0], big);
  EXPECT_EQ(high[1], L::infinity());
  EXPECT_EQ(low[1], L::infinity());
  EXPECT_TRUE(sameBits(low[2], src[4]));
  T rebuilt[5];
  ASSERT_EQ(FloatHaar<T>::inverse(low, high, rebuilt, 5), vyxStsOk);
  EXPECT_TRUE(sameBits(rebuilt[4], src[4]));
}

TYPED_TEST(HaarFloat, ChecksPointersThenLength) {
  using T = TypeParam;
  T a[4] = {1, 2, 3, 4}, b[4], c[4];
  EXPECT_EQ(FloatHaar<T>::forward(nullptr, 4, b, c), vyxStsNullPointer);
  EXPECT_EQ(FloatHaar<T>::forward(a, 1, b, nullptr), vyxStsNullPointer);
  EXPECT_EQ(FloatHaar<T>::forward(a, 4, nullptr, c), vyxStsNullPointer);
  EXPECT_EQ(FloatHaar<T>::inverse(a, nullptr, c, 1), vyxStsNullPointer);
  EXPECT_EQ(FloatHaar<T>::inverse(a, b, nullptr, 0), vyxStsNullPointer);
  for (int len : {0, -1, INT_MIN}) {
    EXPECT_EQ(FloatHaar<T>::forward(a, len, b, c), vyxStsBadSize);
    EXPECT_EQ(FloatHaar<T>::inverse(a, b, c, len), vyxStsBadSize);
  }
}

// ---- 16-bit ----

using vyx::test::Int128;
using vyx::test::kScaleFactors;
using vyx::test::scaledResult;

// exact * 2^-(scaleFactor + 1) for the forward halving; beyond 200 every shift gives the same.
Vyx16s halved(Int128 exact, int scaleFactor) {
  return scaledResult<Vyx16s>(exact, std::clamp(scaleFactor, -200, 200) + 1);
}

TEST(Haar16s, EveryScaleFactorFollowsTheScalingRule) {
  for (int len : {1, 2, 5, 31, 32, 33, 63, 64, 65, 66, 129, 200}) {
    // Extremes first, so that every length meets saturating sums and differences.
    auto values = vyx::test::extremeValues<Vyx16s>();
    const auto random = vyx::test::seededValues<Vyx16s>(len, 7 + len);
    values.insert(values.end(), random.begin(), random.end());
    values.resize(len);
    const int lowLen = (len + 1) / 2, highLen = len / 2;
    for (int sf : kScaleFactors) {
      SCOPED_TRACE(testing::Message() << "len " << len << " sf " << sf);
      Fenced<Vyx16s> src(len), low(lowLen), high(std::max(highLen, 1));
      std::copy(values.begin(), values.end(), src.data());
      std::memset(high.data(), kJunk, sizeof(Vyx16s));
      ASSERT_EQ(vyxsWTHaarFwd_16s_Sfs(src.data(), len, low.data(), high.data(), sf), vyxStsOk);
      for (int i = 0; i < highLen; ++i) {
        const Int128 a = values[2 * i], b = values[2 * i + 1];
        ASSERT_EQ(low[i], halved(a + b, sf)) << i;
        ASSERT_EQ(high[i], halved(b - a, sf)) << i;
      }
      if (len % 2) {
        EXPECT_EQ(low[lowLen - 1], halved(2 * Int128{values[len - 1]}, sf));
      }
      if (highLen == 0) {
        EXPECT_TRUE(vyx::test::everyByteIs(high.rawBytes(), kJunk));
      }

      // The inverse over the same arrays as bands: they hold every kind of value.
      Fenced<Vyx16s> dst(len);
      const int bandLen = (len + 1) / 2;
      std::vector<Vyx16s> l(values.begin(), values.begin() + bandLen);
      std::vector<Vyx16s> h(values.end() - bandLen, values.end());
      ASSERT_EQ(vyxsWTHaarInv_16s_Sfs(l.data(), h.data(), dst.data(), len, sf), vyxStsOk);
      for (int i = 0; i < highLen; ++i) {
        ASSERT_EQ(dst[2 * i], scaledResult<Vyx16s>(Int128{l[i]} - h[i], sf)) << i;
        ASSERT_EQ(dst[2 * i + 1], scaledResult<Vyx16s>(Int128{l[i]} + h[i], sf)) << i;
      }
      if (len % 2) {
        EXPECT_EQ(dst[len - 1], scaledResult<Vyx16s>(l[bandLen - 1], sf));
      }
    }
  }
}

// Known values at the borders of the rounding and saturation classes.
TEST(Haar16s, KnownPairs) {
  struct Case {
    Vyx16s a, b;
    int sf;
    Vyx16s low, high;
  };
  const Case forward[] = {{1, 2, 0, 2, 0},
                          {1, 4, 0, 2, 2},
                          {-32768, 32767, 0, 0, 32767},
                          {-32768, -32768, 15, -1, 0},
                          {-32768, -32768, 16, 0, 0},
                          {1, -1, -17, 0, -32768}};
  for (const Case& c : forward) {
    SCOPED_TRACE(c.sf);
    const Vyx16s src[2] = {c.a, c.b};
    Vyx16s low, high;
    ASSERT_EQ(vyxsWTHaarFwd_16s_Sfs(src, 2, &low, &high, c.sf), vyxStsOk);
    EXPECT_EQ(low, c.low);
    EXPECT_EQ(high, c.high);
  }
  const struct {
    int sf;
    Vyx16s first, second;
  } inverse[] = {{1, 32767, 0}, {0, 32767, -1}, {16, 1, 0}, {17, 0, 0}};
  for (const auto& c : inverse) {
    SCOPED_TRACE(c.sf);
    const Vyx16s low = 32767, high = -32768;
    Vyx16s dst[2];
    ASSERT_EQ(vyxsWTHaarInv_16s_Sfs(&low, &high, dst, 2, c.sf), vyxStsOk);
    EXPECT_EQ(dst[0], c.first);
    EXPECT_EQ(dst[1], c.second);
  }
}

TEST(Haar16s, ChecksPointersThenLengthForEveryScaleFactor) {
  Vyx16s a[2] = {1, 2}, b[2] = {5, 5}, c[2] = {5, 5};
  for (int sf : {INT_MIN, 0, INT_MAX}) {
    EXPECT_EQ(vyxsWTHaarFwd_16s_Sfs(a, 1, b, nullptr, sf), vyxStsNullPointer);
    EXPECT_EQ(vyxsWTHaarFwd_16s_Sfs(nullptr, 0, b, c, sf), vyxStsNullPointer);
    EXPECT_EQ(vyxsWTHaarInv_16s_Sfs(a, nullptr, c, 1, sf), vyxStsNullPointer);
    EXPECT_EQ(vyxsWTHaarFwd_16s_Sfs(a, 0, b, c, sf), vyxStsBadSize);
    EXPECT_EQ(vyxsWTHaarInv_16s_Sfs(a, b, c, INT_MIN, sf), vyxStsBadSize);
  }
  EXPECT_EQ(b[0], 5);
  EXPECT_EQ(c[0], 5);
}

}  // namespace
