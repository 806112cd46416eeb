// Ramps against offset + slope * i formed exactly, rounded and saturated; the running sums of
// the float ramps; the Jaehne signal against magn sin(pi i^2 / (2 len)) on the definition's own
// single or double precision arguments; the flags and the checks.
#include <gtest/gtest.h>
#include <immintrin.h>

#include <algorithm>
#include <cfenv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "support/fenced.h"
#include "support/fp_environment.h"
#include "vyxs.h"

namespace {

using vyx::test::Fence;
using vyx::test::Fenced;

class RampTest : public vyx::test::FpEnvironmentTest {};

// x rounded to an integer in the current mode, then saturated to [lo, hi].
long double roundedSaturated(long double x, long double lo, long double hi) {
  const long double r = std::nearbyint(x);
  return r < lo ? lo : r > hi ? hi : r;
}

// One integer ramp: its range and a call through doubles.
struct IntegerRamp {
  std::string name;
  long double lo, hi;
  bool singleParameters;
  std::function<VyxStatus(int, double, double, std::vector<long double>&, Fence)> run;
};

template <class T, class P>
IntegerRamp ramp(std::string name, VyxStatus (*f)(T*, int, P, P)) {
  return {name, (long double)std::numeric_limits<T>::min(),
          (long double)std::numeric_limits<T>::max(), sizeof(P) == 4,
          [f](int len, double offset, double slope, std::vector<long double>& out, Fence fence) {
            Fenced<T> dst(len, fence);
            const VyxStatus status =
                f(dst.data(), len, static_cast<P>(offset), static_cast<P>(slope));
            out.assign(dst.data(), dst.data() + len);
            return status;
          }};
}

std::vector<IntegerRamp> integerRamps() {
  return {ramp("8u", vyxsVectorSlope_8u), ramp("16u", vyxsVectorSlope_16u),
          ramp("16s", vyxsVectorSlope_16s), ramp("32u", vyxsVectorSlope_32u),
          ramp("32s", vyxsVectorSlope_32s)};
}

TEST_F(RampTest, IntegerRampsFollowTheExactLine) {
  struct Case {
    double offset, slope;
    int len;
  };
  const Case cases[] = {{2.5, 1e-30, 7},
                        {-10, 1, 300},
                        {300, 1, 20},
                        {100, 1e10, 5},
                        {0, 5e-5, 40000},
                        {0.5, 1, 33},
                        {1.5, -0.5, 17},
                        {3e9, 1, 3},
                        {0, 3, 1000},
                        {65535.5, -7.25, 999},
                        {-2147483648.0, 2.5e6, 2000},
                        {7, 0.25, 1}};
  for (const IntegerRamp& r : integerRamps()) {
    for (const Case& c : cases) {
      for (const Fence fence : {Fence::After, Fence::Before}) {
        SCOPED_TRACE(r.name + " offset " + std::to_string(c.offset) + " slope " +
                     std::to_string(c.slope) + " len " + std::to_string(c.len));
        std::vector<long double> got;
        ASSERT_EQ(r.run(c.len, c.offset, c.slope, got, fence), vyxStsOk);
        const double offset = r.singleParameters ? double{static_cast<float>(c.offset)} : c.offset;
        const double slope = r.singleParameters ? double{static_cast<float>(c.slope)} : c.slope;
        // The exact line in quadruple precision, rounded once to double.
        for (int i = 0; i < c.len; ++i) {
          const double y = static_cast<double>(__float128{offset} + __float128{slope} * i);
          ASSERT_EQ(got[i], roundedSaturated(y, r.lo, r.hi)) << i;
        }
      }
    }
  }
}

// A slope of exactly 0 rounds the offset half away from zero; any other slope to even.
TEST_F(RampTest, ZeroSlopeRoundsHalvesAwayFromZero) {
  Vyx8u b[3];
  ASSERT_EQ(vyxsVectorSlope_8u(b, 3, 2.5f, 0.0f), vyxStsOk);
  EXPECT_EQ(b[2], 3);
  ASSERT_EQ(vyxsVectorSlope_8u(b, 3, 2.5f, 1e-30f), vyxStsOk);
  EXPECT_EQ(b[2], 2);
  Vyx16s s[2];
  ASSERT_EQ(vyxsVectorSlope_16s(s, 2, -40000.0f, 0.0f), vyxStsOk);
  EXPECT_EQ(s[1], -32768);
  Vyx32s w[2];
  ASSERT_EQ(vyxsVectorSlope_32s(w, 2, -6.5, 0.0), vyxStsOk);
  EXPECT_EQ(w[0], -7);
  // Just below a half rounds down, though offset + 0.5 would round up to 1.
  ASSERT_EQ(vyxsVectorSlope_8u(b, 3, 0.49999997f, 0.0f), vyxStsOk);
  EXPECT_EQ(b[0], 0);
  ASSERT_EQ(vyxsVectorSlope_16s(s, 2, -0.49999997f, 0.0f), vyxStsOk);
  EXPECT_EQ(s[0], 0);
  ASSERT_EQ(vyxsVectorSlope_32s(w, 2, 0.49999999999999994, 0.0), vyxStsOk);
  EXPECT_EQ(w[0], 0);
  // The current rounding mode decides for every other slope.
  std::fesetround(FE_UPWARD);
  ASSERT_EQ(vyxsVectorSlope_32s(w, 2, 1.25, 1e-300), vyxStsOk);
  std::fesetround(FE_TONEAREST);
  EXPECT_EQ(w[0], 2);
}

TEST_F(RampTest, UnsignedRampLeavesNoInvalidFlag) {
  std::vector<Vyx32u> d(100);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const double signaling = std::numeric_limits<double>::signaling_NaN();
  // A slope of 0 fills the offset rounded, NaN and infinities included; a signaling NaN raises
  // the flag at its first comparison.
  const std::vector<std::pair<double, double>> cases = {
      {nan, 1}, {5e9, 1},  {-5e9, 3},           {0, nan},       {1e300, -1e300}, {nan, 0},
      {inf, 0}, {-inf, 0}, {-1e300, signaling}, {signaling, 0}, {signaling, 1}};
  for (const auto& [offset, slope] : cases) {
    _mm_setcsr(vyx::test::kDefaultMxcsr);
    ASSERT_EQ(vyxsVectorSlope_32u(d.data(), 100, offset, slope), vyxStsOk);
    EXPECT_EQ(_mm_getcsr() & 1u, 0u) << offset << " " << slope;
  }
}

// The float ramps are the running sums of lanes that start at k slope and advance by 16 (or 8)
// slopes at once, after a scalar start to a 16-byte boundary: the reference builds the same
// sums in the type's own precision from the definition.
template <class F>
std::vector<F> runningSums(const F* dst, int len, F offset, F slope) {
  constexpr int kWidth = 16 / sizeof(F), kGroup = 4 * kWidth;
  std::vector<F> out(len);
  int i = 0;
  F lane[kWidth];
  double index[kWidth];
  for (int k = 0; k < kWidth; ++k) lane[k] = F(k) * slope, index[k] = k;
  for (; i < len && reinterpret_cast<std::uintptr_t>(dst + i) % 16; ++i) {
    if constexpr (sizeof(F) == 4) {
      out[i] = lane[0] + offset;
      for (F& l : lane) l += slope;
    } else {
      out[i] = index[0] * slope + offset;
      for (double& x : index) x += 1;
    }
  }
  if constexpr (sizeof(F) == 8)
    for (int k = 0; k < kWidth; ++k) lane[k] = index[k] * slope;
  const F d = kWidth == 4 ? 4 * slope : 2 * slope;
  F v[kGroup];
  for (int j = 0; j < 4; ++j)
    for (int k = 0; k < kWidth; ++k) {
      v[j * kWidth + k] = lane[k] + offset;
      lane[k] += d;
    }
  for (; i + kGroup <= len; i += kGroup)
    for (int k = 0; k < kGroup; ++k) {
      out[i + k] = v[k];
      v[k] += 4 * d;
    }
  for (F x = v[0]; i < len; ++i, x += slope) out[i] = x;
  return out;
}

TEST_F(RampTest, FloatRampsAreRunningSums) {
  for (const int offsetBytes : {0, 4, 8, 12}) {
    for (const int len : {1, 5, 16, 17, 100, 1000003}) {
      SCOPED_TRACE(std::to_string(offsetBytes) + " " + std::to_string(len));
      std::vector<float> fbuffer(len + 32);
      float* f = reinterpret_cast<float*>(
          (reinterpret_cast<std::uintptr_t>(fbuffer.data()) + 63) / 64 * 64 + offsetBytes);
      ASSERT_EQ(vyxsVectorSlope_32f(f, len, 0.0f, 0.1f), vyxStsOk);
      EXPECT_EQ(std::vector<float>(f, f + len), runningSums(f, len, 0.0f, 0.1f));
      // The sums drift from 0.1 i, but not far.
      EXPECT_NEAR(f[len - 1], 0.1 * (len - 1), 1e-3 * len);
      std::vector<double> dbuffer(len + 16);
      double* d = reinterpret_cast<double*>(
          (reinterpret_cast<std::uintptr_t>(dbuffer.data()) + 63) / 64 * 64 + 2 * offsetBytes);
      ASSERT_EQ(vyxsVectorSlope_64f(d, len, -3.0, 0.37), vyxStsOk);
      EXPECT_EQ(std::vector<double>(d, d + len), runningSums(d, len, -3.0, 0.37));
    }
  }
}

// A large offset beside slope i costs the running sum most: each step rounds at the offset's
// scale. After 10^6 elements at offset -1e6 and slope 0.1 the single precision ramp is 1.4e-3 of
// |offset| + |slope| i off the exact line (4e-4 from offset 0).
TEST_F(RampTest, FloatRampDriftWithALargeOffset) {
  constexpr int kLen = 1000000;
  std::vector<float> f(kLen);
  ASSERT_EQ(vyxsVectorSlope_32f(f.data(), kLen, -1e6f, 0.1f), vyxStsOk);
  double worst = 0;
  for (int i = 0; i < kLen; ++i) {
    const long double exact = -1e6L + static_cast<long double>(0.1f) * i;
    const long double scale = 1e6L + static_cast<long double>(0.1f) * i;
    worst = std::max(worst, static_cast<double>(std::fabs(f[i] - exact) / scale));
  }
  EXPECT_LE(worst, 1.6e-3);
  EXPECT_GE(worst, 8e-4);
}

TEST_F(RampTest, SlopeChecks) {
  Vyx8u b[2];
  EXPECT_EQ(vyxsVectorSlope_8u(nullptr, 0, 1, 1), vyxStsNullPointer);
  EXPECT_EQ(vyxsVectorSlope_8u(b, 0, 1, 1), vyxStsBadSize);
  EXPECT_EQ(vyxsVectorSlope_64f(nullptr, 5, 1, 1), vyxStsNullPointer);
  EXPECT_EQ(vyxsVectorSlope_32u(reinterpret_cast<Vyx32u*>(b), INT_MIN, 1, 1), vyxStsBadSize);
}

// The Jaehne signal: every type against magn sin(x_i) on the definition's arguments, x_i =
// (float(i)^2) (pi/2 / len) in single precision, or (1/len)(pi/2)(i^2) in double.
TEST_F(RampTest, JaehneMatchesItsFormula) {
  for (const int len : {2, 3, 17, 256, 257, 2048, 10001}) {
    SCOPED_TRACE(len);
    const float cf = static_cast<float>(1.5707963267948966 / len);
    const double cd = (1.0 / len) * 1.5707963267948966;
    const auto single = [&](int i) { return (long double)((float(i) * float(i)) * cf); };
    const auto dbl = [&](int i) { return (long double)(cd * (double(i) * double(i))); };
    Fenced<Vyx8u> b(len);
    Fenced<Vyx16u> u(len);
    Fenced<Vyx16s> s(len);
    Fenced<Vyx32s> w(len);
    Fenced<Vyx32f> f(len);
    Fenced<Vyx64f> d(len);
    ASSERT_EQ(vyxsVectorJaehne_8u(b.data(), len, 200), vyxStsOk);
    ASSERT_EQ(vyxsVectorJaehne_16u(u.data(), len, 30000), vyxStsOk);
    ASSERT_EQ(vyxsVectorJaehne_16s(s.data(), len, 32767), vyxStsOk);
    ASSERT_EQ(vyxsVectorJaehne_32s(w.data(), len, 2000000000), vyxStsOk);
    ASSERT_EQ(vyxsVectorJaehne_32f(f.data(), len, 3.0f), vyxStsOk);
    ASSERT_EQ(vyxsVectorJaehne_64f(d.data(), len, 3.0), vyxStsOk);
    for (int i = 0; i < len; ++i) {
      const long double ss = std::sin(single(i)), sd = std::sin(dbl(i));
      ASSERT_LE(std::fabs(b[i] - std::min(255.0L, 200 * (1 + ss))), 1.0L) << i;
      ASSERT_LE(std::fabs(u[i] - 30000 * (1 + ss)), 1.0L) << i;
      ASSERT_LE(std::fabs(s[i] - 32767 * ss), 1.0L) << i;
      ASSERT_LE(std::fabs(w[i] - 2000000000 * sd), 1.0L) << i;
      ASSERT_LE(std::fabs(f[i] - 3 * ss), 3e-6L) << i;
      ASSERT_LE(std::fabs(d[i] - 3 * sd), 1e-14L) << i;
    }
  }
}

// The header's figures against the exact signal, the argument reduced in integers first: 0.5 +
// 1.9e-7 magn len units up to len 4096 and 0.5 + 2.9e-7 magn len beyond, where i i is rounded as
// well (32f the same in magn len), twice that in a directed mode. The lengths are those where
// each type came nearest its figure.
TEST_F(RampTest, JaehneWithinItsFiguresPastLength4096) {
  const auto exact = [](std::int64_t i, std::int64_t len) {
    const std::int64_t turn = (i * i) % (4 * len);
    return std::sin(3.14159265358979323846264338327950288L * turn / (2 * len));
  };
  for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_TOWARDZERO}) {
    for (const int len : {4096, 4116, 4186, 4218, 5334, 100003, 262147}) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << " len " << len);
      std::vector<Vyx8u> b(len);
      std::vector<Vyx16u> u(len);
      std::vector<Vyx16s> s(len);
      std::vector<Vyx32f> f(len);
      std::fesetround(mode);
      ASSERT_EQ(vyxsVectorJaehne_8u(b.data(), len, 255), vyxStsOk);
      ASSERT_EQ(vyxsVectorJaehne_16u(u.data(), len, 46000), vyxStsOk);
      ASSERT_EQ(vyxsVectorJaehne_16s(s.data(), len, 32767), vyxStsOk);
      ASSERT_EQ(vyxsVectorJaehne_32f(f.data(), len, 1.0f), vyxStsOk);
      std::fesetround(FE_TONEAREST);
      const long double perLength = (len <= 4096 ? 1.9e-7L : 2.9e-7L) * len;
      const long double directed = mode == FE_TONEAREST ? 1 : 2;
      for (std::int64_t i = 0; i < len; ++i) {
        const long double x = exact(i, len);
        ASSERT_LE(std::fabs(b[i] - std::min(255.0L, 255 * (1 + x))),
                  directed * (0.5L + 255 * perLength))
            << i;
        ASSERT_LE(std::fabs(u[i] - std::min(65535.0L, 46000 * (1 + x))),
                  directed * (0.5L + 46000 * perLength))
            << i;
        ASSERT_LE(std::fabs(s[i] - 32767 * x), directed * (0.5L + 32767 * perLength)) << i;
        ASSERT_LE(std::fabs(f[i] - x), directed * perLength) << i;
      }
    }
  }
}

TEST_F(RampTest, JaehneEdges) {
  Vyx8u b[2];
  Vyx16s s[2];
  ASSERT_EQ(vyxsVectorJaehne_8u(b, 1, 9), vyxStsOk);
  EXPECT_EQ(b[0], 9);
  ASSERT_EQ(vyxsVectorJaehne_16s(s, 1, 9), vyxStsOk);
  EXPECT_EQ(s[0], 0);
  ASSERT_EQ(vyxsVectorJaehne_8u(b, 2, 100), vyxStsOk);
  EXPECT_EQ(b[0], 100);
  EXPECT_EQ(b[1], 171);  // 100 (1 + sin(pi/4)) = 170.7
  ASSERT_EQ(vyxsVectorJaehne_8u(b, 2, 0), vyxStsOk);
  EXPECT_EQ(b[1], 0);
  EXPECT_EQ(vyxsVectorJaehne_16s(s, 2, -1), vyxStsNegativeMagnitude);
  EXPECT_EQ(vyxsVectorJaehne_64f(nullptr, 0, -1), vyxStsNullPointer);
  EXPECT_EQ(vyxsVectorJaehne_32f(reinterpret_cast<float*>(s), 0, -1), vyxStsBadSize);
  Vyx16u u[2];
  EXPECT_EQ(vyxsVectorJaehne_16u(u, 2, 65535), vyxStsOk);
  // -0 and NaN pass the magnitude test.
  float f[2];
  EXPECT_EQ(vyxsVectorJaehne_32f(f, 2, -0.0f), vyxStsOk);
}

}  // namespace
