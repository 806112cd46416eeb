// Thresholds: the values the rules fix, each form against its scalar rule over seeded data at
// awkward lengths, the complex rescaling against long double, and the checks in their order.
#include <gtest/gtest.h>
#include <immintrin.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "support/compare.h"
#include "support/digest.h"
#include "support/fenced.h"
#include "support/fp_environment.h"
#include "support/inputs.h"
#include "vyxs.h"

namespace {

using vyx::test::Fenced;
using vyx::test::sameBits;
using vyx::test::underCallersFlushing;

const std::vector<int> kLengths = {1, 3, 15, 16, 17, 33, 64, 65, 100};

template <class T>
std::vector<T> run(std::function<VyxStatus(const T*, T*, int)> f, std::vector<T> v,
                   VyxStatus want = vyxStsOk) {
  std::vector<T> out(v.size());
  EXPECT_EQ(f(v.data(), out.data(), static_cast<int>(v.size())), want);
  return out;
}

template <class T>
std::vector<T> runInPlace(std::function<VyxStatus(T*, int)> f, std::vector<T> v) {
  EXPECT_EQ(f(v.data(), static_cast<int>(v.size())), vyxStsOk);
  return v;
}

// Every element of a seeded array through the form and its rule, out of place (fenced) and in
// place, at each length; and again, the elements moved into the denormal range, under the
// caller's flush-to-zero and denormals-are-zero, which change no element a form passes through
// and no decision about one.
template <class T>
void checkRule(std::function<VyxStatus(const T*, T*, int)> outOfPlace,
               std::function<VyxStatus(T*, int)> inPlace, std::function<T(T)> rule,
               std::function<T(T)> inPlaceRule = {}) {
  if (!inPlaceRule) inPlaceRule = rule;
  for (bool flushing : {false, std::floating_point<T>}) {
    for (int n : kLengths) {
      std::vector<T> v = vyx::test::seededValues<T>(n, 11 * n);
      if constexpr (std::floating_point<T>)
        if (flushing)
          for (T& x : v) x = vyx::test::denormalOf(std::nearbyint(std::fmod(x, T(64))));
      Fenced<T> src(n), dst(n);
      std::memcpy(src.data(), v.data(), n * sizeof(T));
      ASSERT_EQ(
          underCallersFlushing(flushing, [&] { return outOfPlace(src.data(), dst.data(), n); }),
          vyxStsOk);
      for (int i = 0; i < n; ++i)
        ASSERT_TRUE(sameBits(dst[i], rule(v[i])))
            << n << " " << i << " " << +v[i] << " " << flushing;
      ASSERT_EQ(underCallersFlushing(flushing, [&] { return inPlace(src.data(), n); }), vyxStsOk);
      for (int i = 0; i < n; ++i)
        ASSERT_TRUE(sameBits(src[i], inPlaceRule(v[i]))) << n << " " << i << " " << flushing;
    }
  }
}

TEST(Threshold, RealFormsFollowTheirRules) {
  for (float level : {0.0f, -0.0f, 1.5f, NAN, vyx::test::denormalOf(5.0f)}) {
    checkRule<float>([=](auto s, auto d, int n) { return vyxsThreshold_LT_32f(s, d, n, level); },
                     [=](auto p, int n) { return vyxsThreshold_LT_32f_I(p, n, level); },
                     [=](float x) { return x > level ? x : level; },
                     [=](float x) { return x < level ? level : x; });
    checkRule<float>(
        [=](auto s, auto d, int n) { return vyxsThreshold_32f(s, d, n, level, vyxRelOpGreater); },
        [=](auto p, int n) { return vyxsThreshold_32f_I(p, n, level, vyxRelOpGreater); },
        [=](float x) { return x < level ? x : level; },
        [=](float x) { return x > level ? level : x; });
    checkRule<float>(
        [=](auto s, auto d, int n) { return vyxsThreshold_GTVal_32f(s, d, n, level, 9.0f); },
        [=](auto p, int n) { return vyxsThreshold_GTVal_32f_I(p, n, level, 9.0f); },
        [=](float x) { return x <= level ? x : 9.0f; },
        [=](float x) { return x > level ? 9.0f : x; });
    checkRule<float>(
        [=](auto s, auto d, int n) { return vyxsThreshold_LTVal_32f(s, d, n, level, 9.0f); },
        [=](auto p, int n) { return vyxsThreshold_LTVal_32f_I(p, n, level, 9.0f); },
        [=](float x) { return level <= x ? x : 9.0f; });
    checkRule<float>(
        [=](auto s, auto d, int n) { return vyxsThreshold_LTAbsVal_32f(s, d, n, level, -2.0f); },
        [=](auto p, int n) { return vyxsThreshold_LTAbsVal_32f_I(p, n, level, -2.0f); },
        [=](float x) { return std::fabs(x) < level ? -2.0f : x; });
    checkRule<float>(
        [=](auto s, auto d, int n) {
          return vyxsThreshold_LTValGTVal_32f(s, d, n, level, -7.0f, level + 1, 7.0f);
        },
        [=](auto p, int n) {
          return vyxsThreshold_LTValGTVal_32f_I(p, n, level, -7.0f, level + 1, 7.0f);
        },
        [=](float x) { return level <= x ? (x <= level + 1 ? x : 7.0f) : -7.0f; });
    if (!(0.0f > level)) {
      checkRule<float>(
          [=](auto s, auto d, int n) { return vyxsThreshold_GTAbs_32f(s, d, n, level); },
          [=](auto p, int n) { return vyxsThreshold_GTAbs_32f_I(p, n, level); },
          [=](float x) {
            const float m = x < level ? x : level;
            return m > -level ? m : -level;
          });
      const auto raised = [=](float x) {
        const auto bits = std::bit_cast<std::int32_t>(x);
        const std::int32_t magnitude = bits & 0x7FFFFFFF;
        return std::bit_cast<float>((bits & INT32_MIN) |
                                    std::max(magnitude, std::bit_cast<std::int32_t>(level)));
      };
      checkRule<float>(
          [=](auto s, auto d, int n) { return vyxsThreshold_LTAbs_32f(s, d, n, level); },
          [=](auto p, int n) { return vyxsThreshold_LTAbs_32f_I_L(p, n, level); }, raised);
      checkRule<float>(
          [=](auto s, auto d, int n) { return vyxsThreshold_LTAbs_32f_L(s, d, n, level); },
          [=](auto p, int n) { return vyxsThreshold_LTAbs_32f_I(p, n, level); }, raised);
    }
  }
  for (double level : {0.0, 2.0, -1.0, vyx::test::denormalOf(-3.0)}) {
    checkRule<double>(
        [=](auto s, auto d, int n) { return vyxsThreshold_64f(s, d, n, level, vyxRelOpLess); },
        [=](auto p, int n) { return vyxsThreshold_64f_I(p, n, level, vyxRelOpLess); },
        [=](double x) { return x > level ? x : level; });
    checkRule<double>(
        [=](auto s, auto d, int n) { return vyxsThreshold_GTVal_64f(s, d, n, level, 4.0); },
        [=](auto p, int n) { return vyxsThreshold_GTVal_64f_I(p, n, level, 4.0); },
        [=](double x) { return x > level ? 4.0 : x; });
    checkRule<double>(
        [=](auto s, auto d, int n) {
          return vyxsThreshold_LTValGTVal_64f(s, d, n, level, -7.0, level + 1, 7.0);
        },
        [=](auto p, int n) {
          return vyxsThreshold_LTValGTVal_64f_I(p, n, level, -7.0, level + 1, 7.0);
        },
        [=](double x) { return level <= x ? (x <= level + 1 ? x : 7.0) : -7.0; });
    checkRule<double>(
        [=](auto s, auto d, int n) { return vyxsThreshold_LTVal_64f(s, d, n, level, 4.0); },
        [=](auto p, int n) { return vyxsThreshold_LTVal_64f_I(p, n, level, 4.0); },
        [=](double x) { return level <= x ? x : 4.0; });
    checkRule<double>(
        [=](auto s, auto d, int n) { return vyxsThreshold_LTAbsVal_64f(s, d, n, level, -3.0); },
        [=](auto p, int n) { return vyxsThreshold_LTAbsVal_64f_I(p, n, level, -3.0); },
        [=](double x) { return std::fabs(x) < level ? -3.0 : x; });
    if (level >= 0) {
      checkRule<double>(
          [=](auto s, auto d, int n) { return vyxsThreshold_GTAbs_64f(s, d, n, level); },
          [=](auto p, int n) { return vyxsThreshold_GTAbs_64f_I(p, n, level); },
          [=](double x) {
            const double m = -level > x ? -level : x;
            return level < m ? level : m;
          });
      checkRule<double>(
          [=](auto s, auto d, int n) { return vyxsThreshold_LTAbs_64f(s, d, n, level); },
          [=](auto p, int n) { return vyxsThreshold_LTAbs_64f_I(p, n, level); },
          [=](double x) {
            const auto bits = std::bit_cast<std::int64_t>(x);
            const std::int64_t magnitude = bits & INT64_MAX;
            return std::bit_cast<double>((bits & INT64_MIN) |
                                         std::max(magnitude, std::bit_cast<std::int64_t>(level)));
          });
    }
  }
  for (Vyx16s level : {Vyx16s{0}, Vyx16s{100}, Vyx16s{-5}}) {
    checkRule<Vyx16s>(
        [=](auto s, auto d, int n) { return vyxsThreshold_GT_16s(s, d, n, level); },
        [=](auto p, int n) { return vyxsThreshold_16s_I(p, n, level, vyxRelOpGreater); },
        [=](Vyx16s x) { return std::min(x, level); });
    checkRule<Vyx16s>(
        [=](auto s, auto d, int n) { return vyxsThreshold_16s(s, d, n, level, vyxRelOpGreater); },
        [=](auto p, int n) { return vyxsThreshold_GT_16s_I(p, n, level); },
        [=](Vyx16s x) { return std::min(x, level); });
    checkRule<Vyx16s>([=](auto s, auto d, int n) { return vyxsThreshold_LT_16s(s, d, n, level); },
                      [=](auto p, int n) { return vyxsThreshold_LT_16s_I(p, n, level); },
                      [=](Vyx16s x) { return std::max(x, level); });
    checkRule<Vyx16s>(
        [=](auto s, auto d, int n) { return vyxsThreshold_GTVal_16s(s, d, n, level, -9); },
        [=](auto p, int n) { return vyxsThreshold_GTVal_16s_I(p, n, level, -9); },
        [=](Vyx16s x) { return x > level ? Vyx16s{-9} : x; });
    checkRule<Vyx16s>(
        [=](auto s, auto d, int n) {
          return vyxsThreshold_LTValGTVal_16s(s, d, n, level, -7, level + 50, 7);
        },
        [=](auto p, int n) {
          return vyxsThreshold_LTValGTVal_16s_I(p, n, level, -7, level + 50, 7);
        },
        [=](Vyx16s x) { return x < level ? Vyx16s{-7} : (x > level + 50 ? Vyx16s{7} : x); });
    checkRule<Vyx16s>(
        [=](auto s, auto d, int n) { return vyxsThreshold_LTVal_16s(s, d, n, level, 3); },
        [=](auto p, int n) { return vyxsThreshold_LTVal_16s_I(p, n, level, 3); },
        [=](Vyx16s x) { return x < level ? Vyx16s{3} : x; });
    checkRule<Vyx16s>(
        [=](auto s, auto d, int n) { return vyxsThreshold_LTAbsVal_16s(s, d, n, level, 1); },
        [=](auto p, int n) { return vyxsThreshold_LTAbsVal_16s_I(p, n, level, 1); },
        [=](Vyx16s x) { return std::abs(int{x}) < level ? Vyx16s{1} : x; });
    if (level >= 0) {
      checkRule<Vyx16s>(
          [=](auto s, auto d, int n) { return vyxsThreshold_LTAbs_16s(s, d, n, level); },
          [=](auto p, int n) { return vyxsThreshold_LTAbs_16s_I(p, n, level); },
          [=](Vyx16s x) {
            return -level < x && x < level ? static_cast<Vyx16s>(x < 0 ? -level : level) : x;
          });
      checkRule<Vyx16s>(
          [=](auto s, auto d, int n) { return vyxsThreshold_GTAbs_16s(s, d, n, level); },
          [=](auto p, int n) { return vyxsThreshold_GTAbs_16s_I(p, n, level); },
          [=](Vyx16s x) { return std::clamp<Vyx16s>(x, -level, level); });
    }
  }
  for (Vyx32s level : {0, 3, 1 << 30, INT32_MAX}) {
    checkRule<Vyx32s>([=](auto s, auto d, int n) { return vyxsThreshold_LT_32s(s, d, n, level); },
                      [=](auto p, int n) { return vyxsThreshold_LT_32s_I(p, n, level); },
                      [=](Vyx32s x) { return std::max(x, level); });
    checkRule<Vyx32s>(
        [=](auto s, auto d, int n) {
          return vyxsThreshold_LTValGTVal_32s(s, d, n, -level, -1, level, 1);
        },
        [=](auto p, int n) { return vyxsThreshold_LTValGTVal_32s_I(p, n, -level, -1, level, 1); },
        [=](Vyx32s x) { return x < -level ? -1 : (x > level ? 1 : x); });
    checkRule<Vyx32s>(
        [=](auto s, auto d, int n) { return vyxsThreshold_LTAbs_32s(s, d, n, level); },
        [=](auto p, int n) { return vyxsThreshold_LTAbs_32s_I(p, n, level); },
        [=](Vyx32s x) { return -level < x && x < level ? (x < 0 ? -level : level) : x; });
    checkRule<Vyx32s>([=](auto s, auto d, int n) { return vyxsThreshold_GT_32s(s, d, n, level); },
                      [=](auto p, int n) { return vyxsThreshold_GT_32s_I(p, n, level); },
                      [=](Vyx32s x) { return std::min(x, level); });
    checkRule<Vyx32s>(
        [=](auto s, auto d, int n) { return vyxsThreshold_GTAbs_32s(s, d, n, level); },
        [=](auto p, int n) { return vyxsThreshold_GTAbs_32s_I(p, n, level); },
        [=](Vyx32s x) { return std::clamp(x, -level, level); });
    checkRule<Vyx32s>(
        [=](auto s, auto d, int n) { return vyxsThreshold_LTAbsVal_32s(s, d, n, level, -4); },
        [=](auto p, int n) { return vyxsThreshold_LTAbsVal_32s_I(p, n, level, -4); },
        [=](Vyx32s x) { return std::abs(std::int64_t{x}) < level ? -4 : x; });
  }
}

TEST(Threshold, KnownRealValues) {
  EXPECT_EQ(run<Vyx16s>([](auto s, auto d, int n) { return vyxsThreshold_GTAbs_16s(s, d, n, 100); },
                        {-200, -100, 50, 150, -32768}),
            (std::vector<Vyx16s>{-100, -100, 50, 100, -100}));
  EXPECT_EQ(run<Vyx16s>([](auto s, auto d, int n) { return vyxsThreshold_LTAbs_16s(s, d, n, 10); },
                        {0, 5, -5, 10, -10, -32768, 32767}),
            (std::vector<Vyx16s>{10, 10, -10, 10, -10, -32768, 32767}));
  EXPECT_EQ(
      run<Vyx32s>([](auto s, auto d, int n) { return vyxsThreshold_LTAbsVal_32s(s, d, n, 100, 0); },
                  {-50, 50, -100, 150, INT32_MIN}),
      (std::vector<Vyx32s>{0, 0, -100, 150, INT32_MIN}));
  const auto gtAbs = run<float>(
      [](auto s, auto d, int n) { return vyxsThreshold_GTAbs_32f(s, d, n, 0.0f); }, {3.0f, NAN});
  EXPECT_TRUE(sameBits(gtAbs[0], -0.0f) && sameBits(gtAbs[1], -0.0f));
  const auto gtAbs64 = run<double>(
      [](auto s, auto d, int n) { return vyxsThreshold_GTAbs_64f(s, d, n, 0.0); }, {3.0, -3.0});
  EXPECT_TRUE(sameBits(gtAbs64[0], 0.0) && sameBits(gtAbs64[1], -0.0));
  const auto ltAbs =
      run<float>([](auto s, auto d, int n) { return vyxsThreshold_LTAbs_32f_L(s, d, n, 1.5f); },
                 {0.0f, -0.0f, -1.0f, 2.0f, -INFINITY});
  EXPECT_EQ(ltAbs, (std::vector<float>{1.5f, -1.5f, -1.5f, 2.0f, -INFINITY}));
  // No element is at or above a NaN levelLT, and none is above a NaN levelGT.
  const auto nanBelow = run<float>(
      [](auto s, auto d, int n) { return vyxsThreshold_LTValGTVal_32f(s, d, n, NAN, -7, 1, 7); },
      {-5.0f, 0.0f, 5.0f, 1e30f, NAN});
  EXPECT_EQ(nanBelow, (std::vector<float>(5, -7.0f)));
  const auto nanAbove = run<double>(
      [](auto s, auto d, int n) { return vyxsThreshold_LTValGTVal_64f(s, d, n, 0, -7, NAN, 7); },
      {-5.0, 0.0, 5.0, 1e300, NAN});
  EXPECT_EQ(nanAbove, (std::vector<double>{-7.0, 0.0, 5.0, 1e300, -7.0}));
  std::vector<double> inPlace = {-5.0, 2.0, 1e300};
  ASSERT_EQ(vyxsThreshold_LTValGTVal_64f_I(inPlace.data(), 3, NAN, -7, 1, 7), vyxStsOk);
  EXPECT_EQ(inPlace, (std::vector<double>(3, -7.0)));
}

TEST(Threshold, ChecksInTheirOrder) {
  Vyx16s x = 5;
  Vyx32fc c{1, 1};
  EXPECT_EQ(vyxsThreshold_16s(nullptr, &x, 0, 1, 3), vyxStsNullPointer);
  EXPECT_EQ(vyxsThreshold_16s(&x, &x, 0, 1, 3), vyxStsBadSize);
  for (int op : {1, 2, 3, 5, -4}) EXPECT_EQ(vyxsThreshold_16s(&x, &x, 1, 1, op), vyxStsBadArg);
  EXPECT_EQ(vyxsThreshold_32fc(&c, &c, 1, -1.0f, 3), vyxStsBadArg);
  EXPECT_EQ(vyxsThreshold_32fc(&c, &c, 1, -1.0f, vyxRelOpLess), vyxStsNegativeLevel);
  EXPECT_EQ(vyxsThreshold_LT_32fc(&c, &c, 1, -0.0f), vyxStsOk);
  EXPECT_EQ(vyxsThreshold_GTVal_32fc(&c, &c, 1, -1.0f, c), vyxStsNegativeLevel);
  float r = 1;
  EXPECT_EQ(vyxsThreshold_GTVal_32f(&r, &r, 1, -1.0f, 0.0f), vyxStsOk);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(vyxsThreshold_GTAbs_16s(&x, &x, 1, -1), vyxStsNegativeLevel);
  EXPECT_EQ(vyxsThreshold_LTAbs_32f(&c.re, &c.re, 1, -0.0f), vyxStsOk);
  EXPECT_EQ(vyxsThreshold_LTAbs_32f(&c.re, &c.re, 1, -1.0f), vyxStsNegativeLevel);
  EXPECT_EQ(vyxsThreshold_LTAbs_32f_L(nullptr, nullptr, 0, 1.0f), vyxStsBadSize);
  EXPECT_EQ(vyxsThreshold_LTAbs_32f(nullptr, nullptr, 0, 1.0f), vyxStsNullPointer);
  EXPECT_EQ(vyxsThreshold_LTValGTVal_32s(nullptr, nullptr, 1, 10, 0, 5, 0), vyxStsNullPointer);
  Vyx32s y = 4;
  EXPECT_EQ(vyxsThreshold_LTValGTVal_32s(&y, &y, 1, 10, 0, 5, 0), vyxStsThresholdsReversed);
  EXPECT_EQ(y, 4);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(c.re, 1);
  // Each form's own checks, none of which writes: pointers, len, the relation, a negative
  // level where a magnitude or a power is compared, reversed levels.
  Vyx16sc z{3, 4};
  Vyx64fc w{1, 1};
  Vyx64f g = 1;
  const std::pair<VyxStatus, VyxStatus> rows[] = {
      {vyxsThreshold_GT_32s(nullptr, &y, 1, 0), vyxStsNullPointer},
      {vyxsThreshold_LT_16s_I(&x, 0, 0), vyxStsBadSize},
      {vyxsThreshold_LTVal_64f(&g, nullptr, 1, 0, 0), vyxStsNullPointer},
      {vyxsThreshold_LTAbsVal_64f_I(&g, -1, 0, 0), vyxStsBadSize},
      {vyxsThreshold_16sc(&z, &z, 1, -1, 3), vyxStsBadArg},
      {vyxsThreshold_16sc(&z, &z, 1, -1, vyxRelOpLess), vyxStsNegativeLevel},
      {vyxsThreshold_64fc_I(&w, 1, 1.0, 1), vyxStsBadArg},
      {vyxsThreshold_GTAbs_32s(&y, &y, 1, -1), vyxStsNegativeLevel},
      {vyxsThreshold_GTAbs_32s_I(&y, 1, INT32_MIN), vyxStsNegativeLevel},
      {vyxsThreshold_LTAbs_64f(&g, &g, 1, -1e-300), vyxStsNegativeLevel},
      {vyxsThreshold_LTAbs_64f_I(&g, 1, -2.0), vyxStsNegativeLevel},
      {vyxsThreshold_LTAbs_32f_I(&r, 1, -1.0f), vyxStsNegativeLevel},
      {vyxsThreshold_GT_16sc_I(&z, 1, -1), vyxStsNegativeLevel},
      {vyxsThreshold_LT_16sc_I(&z, 1, -1), vyxStsNegativeLevel},
      {vyxsThreshold_GT_32fc_I(&c, 1, -1.0f), vyxStsNegativeLevel},
      {vyxsThreshold_LT_32fc_I(&c, 1, -1.0f), vyxStsNegativeLevel},
      {vyxsThreshold_GT_64fc_I(&w, 1, -1.0), vyxStsNegativeLevel},
      {vyxsThreshold_LT_64fc_I(&w, 1, -1.0), vyxStsNegativeLevel},
      {vyxsThreshold_GTVal_16sc_I(&z, 1, -1, z), vyxStsNegativeLevel},
      {vyxsThreshold_LTVal_16sc_I(&z, 1, -1, z), vyxStsNegativeLevel},
      {vyxsThreshold_LTVal_32fc(&c, &c, 1, -1.0f, c), vyxStsNegativeLevel},
      {vyxsThreshold_LTVal_32fc_I(&c, 1, -1.0f, c), vyxStsNegativeLevel},
      {vyxsThreshold_GTVal_32fc_I(&c, 1, -1.0f, c), vyxStsNegativeLevel},
      {vyxsThreshold_GTVal_64fc_I(&w, 1, -1.0, w), vyxStsNegativeLevel},
      {vyxsThreshold_LTVal_64fc_I(&w, 1, -1.0, w), vyxStsNegativeLevel},
      {vyxsThreshold_LTValGTVal_16s(&x, &x, 1, 5, 0, 4, 0), vyxStsThresholdsReversed},
      {vyxsThreshold_LTValGTVal_16s_I(&x, 1, 5, 0, 4, 0), vyxStsThresholdsReversed},
      {vyxsThreshold_LTValGTVal_32f(&r, &r, 1, 2, 0, 1, 0), vyxStsThresholdsReversed},
      {vyxsThreshold_LTValGTVal_32f_I(&r, 1, 2, 0, 1, 0), vyxStsThresholdsReversed},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i)
    EXPECT_EQ(rows[i].first, rows[i].second) << "row " << i;
  EXPECT_TRUE(x == 5 && y == 4 && g == 1 && r == 0 && c.re == 1 && c.im == 1);
  EXPECT_TRUE(z.re == 3 && z.im == 4 && w.re == 1 && w.im == 1);
}

TEST(Threshold, SixteenBitComplexValues) {
  struct Case {
    bool greater;
    Vyx16s level;
    Vyx16sc in, want;
  };
  for (const Case& k : std::vector<Case>{{true, 2, {3, 4}, {1, 1}},
                                         {true, 2, {-3, 4}, {-1, 1}},
                                         {true, 32767, {-32768, -32768}, {-23169, -23169}},
                                         {true, 5, {3, 4}, {3, 4}},
                                         {false, 10, {3, 4}, {6, 8}},
                                         {false, 2, {1, 1}, {2, 2}},
                                         {false, 5, {0, 0}, {5, 0}},
                                         {false, 10, {7, 7}, {8, 8}},
                                         {true, 0, {7, 7}, {0, 0}},
                                         {false, 0, {7, 7}, {7, 7}}}) {
    Vyx16sc out{};
    Vyx16sc buffer[40];
    for (auto& b : buffer) b = k.in;
    ASSERT_EQ(k.greater ? vyxsThreshold_GT_16sc(&k.in, &out, 1, k.level)
                        : vyxsThreshold_LT_16sc(&k.in, &out, 1, k.level),
              vyxStsOk);
    EXPECT_EQ(out.re, k.want.re) << k.level;
    EXPECT_EQ(out.im, k.want.im) << k.level;
    ASSERT_EQ(vyxsThreshold_16sc_I(buffer, 40, k.level, k.greater ? vyxRelOpGreater : vyxRelOpLess),
              vyxStsOk);
    EXPECT_EQ(buffer[39].re, k.want.re);
    EXPECT_EQ(buffer[17].im, k.want.im);
    ASSERT_EQ(
        vyxsThreshold_16sc(&k.in, &out, 1, k.level, k.greater ? vyxRelOpGreater : vyxRelOpLess),
        vyxStsOk);
    EXPECT_EQ(out.re, k.want.re) << k.level;
    EXPECT_EQ(out.im, k.want.im) << k.level;
    for (auto& b : buffer) b = k.in;
    ASSERT_EQ(k.greater ? vyxsThreshold_GT_16sc_I(buffer, 33, k.level)
                        : vyxsThreshold_LT_16sc_I(buffer, 33, k.level),
              vyxStsOk);
    EXPECT_EQ(buffer[32].re, k.want.re);
    EXPECT_EQ(buffer[5].im, k.want.im);
    EXPECT_EQ(buffer[33].re, k.in.re);
  }
  const Vyx16sc values[] = {{3, 4}, {3, 5}, {0, -5}, {3, 3}};
  Vyx16sc out[4];
  ASSERT_EQ(vyxsThreshold_GTVal_16sc(values, out, 4, 5, Vyx16sc{0, 0}), vyxStsOk);
  EXPECT_EQ(out[0].re, 3);
  EXPECT_EQ(out[1].im, 0);
  ASSERT_EQ(vyxsThreshold_LTVal_16sc(values, out, 4, 5, Vyx16sc{9, 9}), vyxStsOk);
  EXPECT_EQ(out[2].im, -5);
  EXPECT_EQ(out[3].re, 9);
}

// Float complex limits: a selected element comes out at magnitude level in its own direction,
// every other element bit for bit; out of place, then in place.
template <class C, class P, class OutOfPlace, class InPlace>
void checkComplexLimits(OutOfPlace f, InPlace inPlace, double tolerance) {
  for (int op : {vyxRelOpLess, vyxRelOpGreater})
    for (P level : {P(0.5), P(3), P(1e10)})
      for (int n : kLengths) {
        const auto parts = vyx::test::seededValues<P>(2 * n, n + op);
        std::vector<C> v(n);
        std::memcpy(v.data(), parts.data(), n * sizeof(C));
        for (int i = 0; i < n; i += 3) v[i] = {P(i % 7) - 3, P(i % 5) * P(0.5)};
        Fenced<C> src(n), dst(n);
        std::memcpy(src.data(), v.data(), n * sizeof(C));
        ASSERT_EQ(f(src.data(), dst.data(), n, level, op), vyxStsOk);
        ASSERT_EQ(inPlace(src.data(), n, level, op), vyxStsOk);
        for (int i = 0; i < n; ++i)
          for (const C& out : {dst[i], src[i]}) {
            const long double re = v[i].re, im = v[i].im, p = re * re + im * im;
            // Selection and the zero rule go by the element's own arithmetic.
            volatile P squareRe = v[i].re * v[i].re, squareIm = v[i].im * v[i].im;
            const P power = squareRe + squareIm;
            const P levelSquared = level * level;
            const bool selected =
                op == vyxRelOpGreater ? power > levelSquared : !(power >= levelSquared);
            const bool finite = std::isfinite(re) && std::isfinite(im) && std::isfinite(power);
            // 64fc takes sqrt(L2 / p), which overflows for a tiny element under a big level.
            const bool overflows = !std::isfinite(levelSquared / power);
            if (!finite || power == 0 || overflows || (std::fabs(p / levelSquared - 1) < 1e-5))
              continue;
            if (!selected) {
              ASSERT_TRUE(sameBits(out.re, v[i].re) && sameBits(out.im, v[i].im)) << i;
              continue;
            }
            const long double factor = level / std::sqrt(p);
            const double slack = tolerance * static_cast<double>(level);
            ASSERT_NEAR(out.re, static_cast<double>(re * factor), slack)
                << n << " " << i << " op " << op;
            ASSERT_NEAR(out.im, static_cast<double>(im * factor), slack) << n << " " << i;
          }
      }
}

// The same through the forms named for the relation, LT_ and GT_.
template <class C, class P>
void checkNamedComplexLimits(VyxStatus (*lt)(const C*, C*, int, P),
                             VyxStatus (*gt)(const C*, C*, int, P),
                             VyxStatus (*ltInPlace)(C*, int, P), VyxStatus (*gtInPlace)(C*, int, P),
                             double tolerance) {
  checkComplexLimits<C, P>(
      [=](const C* s, C* d, int n, P level, int op) {
        return op == vyxRelOpLess ? lt(s, d, n, level) : gt(s, d, n, level);
      },
      [=](C* p, int n, P level, int op) {
        return op == vyxRelOpLess ? ltInPlace(p, n, level) : gtInPlace(p, n, level);
      },
      tolerance);
}

TEST(Threshold, FloatComplexElementsMoveToTheLevel) {
  checkComplexLimits<Vyx32fc, float>(vyxsThreshold_32fc, vyxsThreshold_32fc_I, 1e-6);
  checkComplexLimits<Vyx64fc, double>(vyxsThreshold_64fc, vyxsThreshold_64fc_I, 1e-15);
  checkNamedComplexLimits<Vyx32fc, float>(vyxsThreshold_LT_32fc, vyxsThreshold_GT_32fc,
                                          vyxsThreshold_LT_32fc_I, vyxsThreshold_GT_32fc_I, 1e-6);
  checkNamedComplexLimits<Vyx64fc, double>(vyxsThreshold_LT_64fc, vyxsThreshold_GT_64fc,
                                           vyxsThreshold_LT_64fc_I, vyxsThreshold_GT_64fc_I, 1e-15);
  // The stated special elements.
  const Vyx64fc in[] = {{0, -0.0}, {NAN, 1}, {INFINITY, 1}, {1e300, 1e300}, {1, 1}};
  Vyx64fc out[5];
  ASSERT_EQ(vyxsThreshold_LT_64fc(in, out, 2, 2.0), vyxStsOk);
  EXPECT_EQ(out[0].re, 2.0);
  EXPECT_TRUE(sameBits(out[0].im, -0.0));
  EXPECT_TRUE(std::isnan(out[1].re) && std::isnan(out[1].im));
  ASSERT_EQ(vyxsThreshold_GT_64fc(in, out, 5, 2.0), vyxStsOk);
  EXPECT_TRUE(std::isnan(out[1].re) && out[1].im == 1);
  EXPECT_TRUE(std::isnan(out[2].re) && out[2].im == 0);
  // A finite element whose power overflows still comes to the level.
  EXPECT_NEAR(out[3].re, std::sqrt(2.0), 1e-15);
  EXPECT_EQ(out[4].im, 1);
  const Vyx32fc big[] = {{3e30f, 4e30f}, {3, 4}};
  Vyx32fc limited[2];
  ASSERT_EQ(vyxsThreshold_GT_32fc(big, limited, 2, 1e20f), vyxStsOk);
  EXPECT_NEAR(limited[0].re, 6e19f, 1e14f);
  EXPECT_NEAR(limited[0].im, 8e19f, 1e14f);
  EXPECT_EQ(limited[1].re, 3);
  // In single precision an infinite part makes both parts NaN, in place too.
  Vyx32fc infinite[] = {{INFINITY, 1}, {1, -INFINITY}, {3e30f, 4e30f}};
  ASSERT_EQ(vyxsThreshold_GT_32fc(infinite, limited, 2, 2.0f), vyxStsOk);
  ASSERT_EQ(vyxsThreshold_32fc_I(infinite, 3, 2.0f, vyxRelOpGreater), vyxStsOk);
  for (const Vyx32fc& z : {limited[0], limited[1], infinite[0], infinite[1]})
    EXPECT_TRUE(std::isnan(z.re) && std::isnan(z.im)) << z.re << ", " << z.im;
  EXPECT_NEAR(infinite[2].re, 1.2f, 1e-6f);
  // From below, a tiny element whose factor overflows, and a huge one under a level whose
  // square overflows as well, still come to the level.
  const Vyx64fc small[] = {{1e-156, 0}, {1e-160, -1e-160}, {3e160, 4e160}, {1e201, 0}};
  ASSERT_EQ(vyxsThreshold_LT_64fc(small, out, 1, 1.0), vyxStsOk);
  EXPECT_EQ(out[0].re, 1.0);
  EXPECT_EQ(out[0].im, 0.0);
  ASSERT_EQ(vyxsThreshold_LT_64fc(small, out, 4, 1e200), vyxStsOk);
  EXPECT_DOUBLE_EQ(out[0].re, 1e200);
  EXPECT_DOUBLE_EQ(out[1].re, 1e200 / std::sqrt(2.0));
  EXPECT_DOUBLE_EQ(out[1].im, -1e200 / std::sqrt(2.0));
  EXPECT_DOUBLE_EQ(out[2].re, 6e199);
  EXPECT_DOUBLE_EQ(out[2].im, 8e199);
  EXPECT_EQ(out[3].re, 1e201);
  const Vyx32fc tiny[] = {{1e-20f, 0}, {3e24f, 4e24f}};
  ASSERT_EQ(vyxsThreshold_LT_32fc(tiny, limited, 2, 1e30f), vyxStsOk);
  EXPECT_NEAR(limited[0].re, 1e30f, 1e24f);
  EXPECT_EQ(limited[0].im, 0.0f);
  EXPECT_NEAR(limited[1].re, 6e29f, 1e24f);
  EXPECT_NEAR(limited[1].im, 8e29f, 1e24f);
  // Where the power, the level's square or their ratio leaves the normal numbers, or the
  // factor overflows the element, the magnitude still comes to the level along the element's
  // direction: elements that became (0, 0), missed the level by up to 30 % or came out
  // infinite.
  struct Case {
    double re, im, level;
    int relOp;
  };
  for (const Case c :
       std::initializer_list<Case>{{1e20, 1e-160, 1e-150, vyxRelOpGreater},
                                   {1e-160, 0, 1e-170, vyxRelOpGreater},
                                   {-0x1.9ap+14, -0x1.69p+38, 1e-150, vyxRelOpGreater},
                                   {1e-160, 0, 1e-20, vyxRelOpLess},
                                   {-0x1.b4p-19, 0x1.2p+34, DBL_MAX, vyxRelOpLess}}) {
    const Vyx64fc z{c.re, c.im};
    ASSERT_EQ(vyxsThreshold_64fc(&z, out, 1, c.level, c.relOp), vyxStsOk);
    const long double size = std::hypot(static_cast<long double>(c.re), c.im);
    EXPECT_NEAR(out[0].re / c.level, static_cast<double>(c.re / size), 0x1p-51)
        << c.re << " " << c.level;
    EXPECT_NEAR(out[0].im / c.level, static_cast<double>(c.im / size), 0x1p-51)
        << c.re << " " << c.level;
  }
  for (const Case c :
       std::initializer_list<Case>{{0x1.92578ap-75, -0x1.f3bdfcp-76, 1e-25, vyxRelOpGreater},
                                   {3.5e-23, 2.5e-23, 1, vyxRelOpLess},
                                   {3.4e38, 1e-30, 1e-22, vyxRelOpGreater},
                                   {0x1.bf8p+11, -0x1.e4p-15, FLT_MAX, vyxRelOpLess}}) {
    const Vyx32fc z{static_cast<float>(c.re), static_cast<float>(c.im)};
    const float level = static_cast<float>(c.level);
    ASSERT_EQ(vyxsThreshold_32fc(&z, limited, 1, level, c.relOp), vyxStsOk);
    const long double size = std::hypot(static_cast<long double>(z.re), z.im);
    EXPECT_NEAR(limited[0].re / level, static_cast<double>(z.re / size), 0x1p-22)
        << c.re << " " << c.level;
    EXPECT_NEAR(limited[0].im / level, static_cast<double>(z.im / size), 0x1p-22)
        << c.re << " " << c.level;
  }
  const Vyx32fc zero{0, 0};
  ASSERT_EQ(vyxsThreshold_LT_32fc(&zero, limited, 1, 5.0f), vyxStsOk);
  EXPECT_EQ(limited[0].re, 5.0f);
  EXPECT_EQ(limited[0].im, 0.0f);
  // Replacement by value: GTVal takes NaN elements, LTVal keeps them.
  const Vyx64fc pairs[] = {{1, 0}, {3, 0}, {NAN, 1}};
  ASSERT_EQ(vyxsThreshold_LTVal_64fc(pairs, out, 3, 2.0, Vyx64fc{9, 9}), vyxStsOk);
  EXPECT_EQ(out[0].re, 9);
  EXPECT_EQ(out[1].re, 3);
  EXPECT_TRUE(std::isnan(out[2].re));
  ASSERT_EQ(vyxsThreshold_GTVal_64fc(pairs, out, 3, 2.0, Vyx64fc{9, 9}), vyxStsOk);
  EXPECT_EQ(out[2].re, 9);
  EXPECT_EQ(out[1].im, 9);
  // Against a level whose square overflows, elements whose power overflows are told by their
  // magnitude: (1e35, 0) lies above 1e30, (1e25, 0) and (3e29, 4e29) below it.
  const Vyx32fc huge[] = {{1e35f, 0}, {1e25f, 0}, {3e29f, 4e29f}};
  const Vyx32fc nine{9, 9};
  Vyx32fc replaced[3];
  ASSERT_EQ(vyxsThreshold_GTVal_32fc(huge, replaced, 3, 1e30f, nine), vyxStsOk);
  EXPECT_TRUE(replaced[0].re == 9 && replaced[1].re == 1e25f && replaced[2].re == 3e29f);
  ASSERT_EQ(vyxsThreshold_LTVal_32fc(huge, replaced, 3, 1e30f, nine), vyxStsOk);
  EXPECT_TRUE(replaced[0].re == 1e35f && replaced[1].re == 9 && replaced[2].re == 9);
  const Vyx64fc hugeDoubles[] = {{1e250, 0}, {3e159, -4e159}};
  ASSERT_EQ(vyxsThreshold_GTVal_64fc(hugeDoubles, out, 2, 1e200, Vyx64fc{9, 9}), vyxStsOk);
  EXPECT_TRUE(out[0].re == 9 && out[1].re == 3e159);
  ASSERT_EQ(vyxsThreshold_LTVal_64fc(hugeDoubles, out, 2, 1e200, Vyx64fc{9, 9}), vyxStsOk);
  EXPECT_TRUE(out[0].re == 1e250 && out[1].re == 9);
}

// Powers, levels' squares and factors' squares L2 / p that overflow, under every rounding mode:
// each counts as infinite, an element going by its magnitude against the level. Rounded down
// or toward zero they had become the largest finite number: power and square compared equal,
// so that GT kept (1e300, 0) above 1e200 and LT left (1e160, -1e160) below it, and LT brought
// (2^-511, 0) to 2 where the level was 8.
template <class C, class P>
void checkOverflowingPowers(P re, P im, P level, bool above, double tolerance) {
  constexpr std::uint32_t kModes[] = {0x0000, 0x2000, 0x4000, 0x6000};
  const C z{re, im}, nine{9, 9};
  const long double size = std::hypot(static_cast<long double>(re), im);
  for (const std::uint32_t mode : kModes)
    for (const int form : {0, 1, 2, 3}) {  // GT, LT, GTVal, LTVal
      C out{};
      const std::uint32_t saved = _mm_getcsr();
      _mm_setcsr(vyx::test::kDefaultMxcsr | mode);
      VyxStatus status;
      if constexpr (std::same_as<P, float>)
        status = form == 0   ? vyxsThreshold_GT_32fc(&z, &out, 1, level)
                 : form == 1 ? vyxsThreshold_LT_32fc(&z, &out, 1, level)
                 : form == 2 ? vyxsThreshold_GTVal_32fc(&z, &out, 1, level, nine)
                             : vyxsThreshold_LTVal_32fc(&z, &out, 1, level, nine);
      else
        status = form == 0   ? vyxsThreshold_GT_64fc(&z, &out, 1, level)
                 : form == 1 ? vyxsThreshold_LT_64fc(&z, &out, 1, level)
                 : form == 2 ? vyxsThreshold_GTVal_64fc(&z, &out, 1, level, nine)
                             : vyxsThreshold_LTVal_64fc(&z, &out, 1, level, nine);
      _mm_setcsr(saved);
      ASSERT_EQ(status, vyxStsOk);
      const bool selected = form % 2 == 0 ? above : !above;
      const auto where = [&] {
        return testing::Message() << std::hex << mode << std::dec << " form " << form << " (" << re
                                  << ", " << im << ") level " << level << " gives (" << out.re
                                  << ", " << out.im << ")";
      };
      if (!selected) {
        EXPECT_TRUE(sameBits(out.re, re) && sameBits(out.im, im)) << where();
      } else if (form >= 2) {
        EXPECT_TRUE(out.re == 9 && out.im == 9) << where();
      } else {
        EXPECT_NEAR(out.re / level, static_cast<double>(re / size), tolerance) << where();
        EXPECT_NEAR(out.im / level, static_cast<double>(im / size), tolerance) << where();
      }
    }
}

TEST(Threshold, ComplexPowersThatOverflowUnderEveryRounding) {
  struct Case {
    double re, im, level;
    bool above;
  };
  // Both overflow; then the power alone; the level's square alone; the factor's square alone.
  for (const Case c : std::initializer_list<Case>{{1e300, 0, 1e200, true},
                                                  {1e160, -1e160, 1e200, false},
                                                  {-3e200, 4e200, 1e100, true},
                                                  {1e100, 0, 1e200, false},
                                                  {0x1p-511, 0, 8, false}})
    checkOverflowingPowers<Vyx64fc, double>(c.re, c.im, c.level, c.above, 1e-15);
  for (const Case c : std::initializer_list<Case>{{1e35, 0, 1e30, true},
                                                  {1e25, -1e25, 1e30, false},
                                                  {-3e30, 4e30, 1e10, true},
                                                  {1e10, 0, 1e30, false},
                                                  {0x1p-63, 0, 0x1p+66, false}})
    checkOverflowingPowers<Vyx32fc, float>(static_cast<float>(c.re), static_cast<float>(c.im),
                                           static_cast<float>(c.level), c.above, 1e-6);
}

// The rescaled parts against level z / |z| in units of the last place of the level: the
// roundings of the power, the level's square, the factor and the product add up to some 2.6
// units (single precision) and 2.4 (double), near the level's own binade.
template <class C, class P>
void checkRescaledParts(VyxStatus (*lt)(const C*, C*, int, P),
                        VyxStatus (*gt)(const C*, C*, int, P), std::initializer_list<P> levels) {
  constexpr int kCount = 4096;
  std::mt19937_64 random(5);
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<C> in(kCount), out(kCount);
  double worst = 0;
  for (const P level : levels)
    for (const bool above : {false, true}) {
      for (C& z : in) {
        // magnitudes up to e^3 beyond the level on the selected side, any direction
        const double size = level * std::exp((above ? 1 : -1) * (0.01 + 3 * unit(random)));
        const double angle = 6.283185307179586 * unit(random);
        z = {static_cast<P>(size * std::cos(angle)), static_cast<P>(size * std::sin(angle))};
      }
      ASSERT_EQ((above ? gt : lt)(in.data(), out.data(), kCount, level), vyxStsOk);
      const long double unitOfLevel = std::nextafter(level, std::numeric_limits<P>::max()) - level;
      for (int i = 0; i < kCount; ++i) {
        const long double re = in[i].re, im = in[i].im, size = std::sqrt(re * re + im * im);
        worst = std::max(
            worst, static_cast<double>(std::fabs(out[i].re - level * re / size) / unitOfLevel));
        worst = std::max(
            worst, static_cast<double>(std::fabs(out[i].im - level * im / size) / unitOfLevel));
      }
    }
  EXPECT_LE(worst, 2.7);
}

TEST(Threshold, RescaledComplexPartsWithinTheirBound) {
  checkRescaledParts<Vyx32fc, float>(vyxsThreshold_LT_32fc, vyxsThreshold_GT_32fc,
                                     {3e-21f, 0.0307151f, 1.0f, 62.33356f, 8170168.0f, 4.2e18f});
  checkRescaledParts<Vyx64fc, double>(
      vyxsThreshold_LT_64fc, vyxsThreshold_GT_64fc,
      {1e-150, 0.82737271689745617, 1.0, 6.68e10, 1.7766e15, 1e200});
}

}  // namespace

namespace {

// The shared divisions of the double reciprocal, element by element: eight elements as pairs
// a, b, c, d; then four; the rest divided. A group with a product or quotient that is not a
// normal number is divided element by element.
std::vector<double> sharedReciprocals(const std::vector<double>& y) {
  auto normal = [](double v) { return std::isnormal(v); };
  std::vector<double> r(y.size());
  std::size_t i = 0;
  for (; i + 8 <= y.size(); i += 8) {
    bool fine = true;
    double out[8];
    for (int j = 0; j < 2; ++j) {
      const double a = y[i + j], b = y[i + 2 + j], c = y[i + 4 + j], d = y[i + 6 + j];
      const double ab = a * b, cd = c * d, p = ab * cd, q = 1.0 / p;
      fine = fine && normal(ab) && normal(cd) && normal(p) && normal(q);
      out[j] = b * (cd * q), out[2 + j] = a * (cd * q), out[4 + j] = d * (ab * q),
      out[6 + j] = c * (ab * q);
    }
    for (int k = 0; k < 8; ++k) r[i + k] = fine ? out[k] : 1.0 / y[i + k];
  }
  if (y.size() - i >= 4) {
    bool fine = true;
    double out[4];
    for (int j = 0; j < 2; ++j) {
      const double a = y[i + j], b = y[i + 2 + j], ab = a * b, q = 1.0 / ab;
      fine = fine && normal(ab) && normal(q);
      out[j] = b * q, out[2 + j] = a * q;
    }
    for (int k = 0; k < 4; ++k) r[i + k] = fine ? out[k] : 1.0 / y[i + k];
    i += 4;
  }
  for (; i < y.size(); ++i) r[i] = 1.0 / y[i];
  return r;
}

TEST(Threshold, ReciprocalsWithAFloor) {
  for (double level : {0.0, 0.5, 3.0})
    for (int n : {1, 3, 4, 7, 8, 9, 12, 15, 16, 17, 33}) {
      std::vector<double> x = vyx::test::seededValues<double>(n, 31 * n);
      for (int i = 0; i < n; i += 2) x[i] = 0.25 * (i + 1) - 2;  // ordinary values too
      std::vector<double> y(n);
      for (int i = 0; i < n; ++i)
        y[i] = level == 0 ? x[i]
                          : std::copysign(
                                std::isnan(x[i]) ? level : std::max(std::fabs(x[i]), level), x[i]);
      const auto want = sharedReciprocals(y);
      Fenced<double> src(n), dst(n);
      std::memcpy(src.data(), x.data(), n * sizeof(double));
      const VyxStatus status = vyxsThreshold_LTInv_64f(src.data(), dst.data(), n, level);
      bool zero = false;
      for (double v : x) zero = zero || v == 0;
      ASSERT_EQ(status, level == 0 && zero ? vyxStsWarnInvZero : vyxStsOk);
      for (int i = 0; i < n; ++i)
        ASSERT_TRUE(sameBits(dst[i], want[i]) || (std::isnan(dst[i]) && std::isnan(want[i])))
            << n << " " << i;
      ASSERT_EQ(vyxsThreshold_LTInv_64f_I(src.data(), n, level), status);
      ASSERT_EQ(std::memcmp(src.data(), dst.data(), n * sizeof(double)), 0);
    }
  std::vector<double> big(8, 1e200), out(8);
  ASSERT_EQ(vyxsThreshold_LTInv_64f(big.data(), out.data(), 8, 2.0), vyxStsOk);
  for (double v : out) EXPECT_EQ(v, 1.0 / 1e200);
  std::vector<double> mid(8, 1e80);
  ASSERT_EQ(vyxsThreshold_LTInv_64f(mid.data(), out.data(), 8, 0.0), vyxStsOk);
  for (double v : out) EXPECT_NEAR(v, 1e-80, 1e-95);

  const float x[] = {0.25f, -0.25f, 4.0f, 0.0f, -0.0f, INFINITY};
  float r[6];
  const std::uint32_t before = _mm_getcsr();
  ASSERT_EQ(vyxsThreshold_LTInv_32f(x, r, 6, 0.5f), vyxStsOk);
  EXPECT_EQ(_mm_getcsr(), before);
  const float want[] = {2, -2, 0.25f, 2, -2, 0};
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(sameBits(r[i], want[i])) << i;
  ASSERT_EQ(vyxsThreshold_LTInv_32f(x, r, 5, -0.0f), vyxStsWarnInvZero);
  EXPECT_EQ(_mm_getcsr(), before);
  EXPECT_EQ(r[3], INFINITY);
  EXPECT_EQ(r[4], -INFINITY);
  EXPECT_EQ(r[2], 0.25f);
  ASSERT_EQ(vyxsThreshold_LTInv_32f(x, r, 1, NAN), vyxStsOk);
  EXPECT_TRUE(std::isnan(r[0]));
  EXPECT_EQ(vyxsThreshold_LTInv_32f(x, r, 1, -1.0f), vyxStsNegativeLevel);
  EXPECT_EQ(vyxsThreshold_LTInv_32f_I(nullptr, 1, 1.0f), vyxStsNullPointer);
}

// The double complex reciprocals element by element: the power m = re re + im im; at level zero
// groups of four elements from the array's start share a division as a, b, c, d do in the real
// form, then a remaining pair shares one, then the last is divided; above level zero pairs
// share g0 = m1 q, g1 = m0 q with q = 1 / (m0 m1). A group whose products (a b, c d, p) or
// quotient q are not normal numbers is divided element by element. Elements below the level are
// then scaled by sqrt(m) (1 / level); a zero element gives (1 / level, +0), or at level zero
// (infinity with the sign of its real part, +0) and the warning. An element of subnormal power
// is taken near 1 first.
std::vector<Vyx64fc> sharedComplexReciprocals(const std::vector<Vyx64fc>& z, double level,
                                              bool& warned) {
  const bool zeroLevel = level == 0 || std::isnan(level);
  const std::size_t n = z.size();
  std::vector<double> m(n), g(n);
  for (std::size_t i = 0; i < n; ++i) m[i] = z[i].re * z[i].re + z[i].im * z[i].im;
  std::size_t i = 0;
  auto divideEach = [&](std::size_t first, std::size_t count) {
    for (std::size_t k = first; k < first + count; ++k) g[k] = 1.0 / m[k];
  };
  for (; zeroLevel && i + 4 <= n; i += 4) {
    const double a = m[i], b = m[i + 1], c = m[i + 2], d = m[i + 3];
    const double ab = a * b, cd = c * d, p = ab * cd, q = 1.0 / p;
    if (!std::isnormal(ab) || !std::isnormal(cd) || !std::isnormal(p) || !std::isnormal(q)) {
      divideEach(i, 4);
      continue;
    }
    g[i] = b * (cd * q), g[i + 1] = a * (cd * q), g[i + 2] = d * (ab * q), g[i + 3] = c * (ab * q);
  }
  for (; i + 2 <= n; i += 2) {
    const double product = m[i] * m[i + 1], q = 1.0 / product;
    if (!std::isnormal(product) || !std::isnormal(q)) {
      divideEach(i, 2);
      continue;
    }
    g[i] = m[i + 1] * q, g[i + 1] = m[i] * q;
  }
  if (i < n) divideEach(i, 1);
  const double inverse = 1.0 / level;
  std::vector<Vyx64fc> r(n);
  warned = false;
  for (std::size_t k = 0; k < n; ++k) {
    if (m[k] == 0) {
      warned = warned || zeroLevel;
      r[k] = zeroLevel ? Vyx64fc{std::copysign(INFINITY, z[k].re), 0.0} : Vyx64fc{inverse, 0.0};
      continue;
    }
    const bool raised = !zeroLevel && !(level * level <= m[k]);
    if (m[k] < DBL_MIN) {
      // A subnormal power: the element times 2^k, its larger part in [1, 2) (2^1022 at most).
      const double larger = std::max(std::fabs(z[k].re), std::fabs(z[k].im));
      const double scale = std::ldexp(1.0, -std::max(std::ilogb(larger), DBL_MIN_EXP - 1));
      const double re = z[k].re * scale, im = z[k].im * scale, power = re * re + im * im;
      const double plain = 1.0 / power, up = inverse / std::sqrt(power);
      r[k] = raised ? Vyx64fc{re * up, (0.0 - im) * up}
                    : Vyx64fc{(re * plain) * scale, ((0.0 - im) * plain) * scale};
      continue;
    }
    r[k] = {z[k].re * g[k], (0.0 - z[k].im) * g[k]};
    if (raised) {
      const double t = std::sqrt(m[k]) * inverse;
      r[k] = {r[k].re * t, r[k].im * t};
    }
  }
  return r;
}

// Complex test data: every third element ordinary, the others seeded extremes and random bits.
template <class C, class P>
std::vector<C> complexValues(int n, std::uint64_t seed) {
  const auto parts = vyx::test::seededValues<P>(2 * n, seed);
  std::vector<C> v(n);
  for (int i = 0; i < n; ++i) v[i] = {parts[2 * i], parts[2 * i + 1]};
  for (int i = 0; i < n; i += 3) v[i] = {P(i % 7) - 3, P(i % 5) * P(0.75) - P(1)};
  return v;
}

// Complex replacement by value: an element is replaced whole where its power, in its own
// precision (exact for 16-bit parts), lies below the level's square (LTVal), or is not at or
// below it (GTVal, so a NaN power too); out of place (fenced) and in place.
template <class C, class P>
void checkComplexReplacement(VyxStatus (*lt)(const C*, C*, int, P, C),
                             VyxStatus (*gt)(const C*, C*, int, P, C),
                             VyxStatus (*ltInPlace)(C*, int, P, C),
                             VyxStatus (*gtInPlace)(C*, int, P, C), const std::vector<P>& levels) {
  const C value{P(9), P(-9)};
  for (bool above : {false, true})
    for (P level : levels)
      for (int n : kLengths) {
        const auto outOfPlace = above ? gt : lt;
        const auto inPlace = above ? gtInPlace : ltInPlace;
        const auto parts = vyx::test::seededValues<P>(2 * n, 3 * n + above);
        std::vector<C> v(n);
        for (int i = 0; i < n; ++i)
          v[i] = i % 3 ? C{parts[2 * i], parts[2 * i + 1]}
                       : C{static_cast<P>(i % 7 - 3), static_cast<P>(i % 5 - 2)};
        Fenced<C> src(n), dst(n);
        std::memcpy(src.data(), v.data(), n * sizeof(C));
        ASSERT_EQ(outOfPlace(src.data(), dst.data(), n, level, value), vyxStsOk);
        ASSERT_EQ(inPlace(src.data(), n, level, value), vyxStsOk);
        for (int i = 0; i < n; ++i) {
          bool replaced = false;
          if constexpr (std::integral<P>) {
            const std::int64_t power =
                std::int64_t{v[i].re} * v[i].re + std::int64_t{v[i].im} * v[i].im;
            const std::int64_t levelSquared = std::int64_t{level} * level;
            replaced = above ? power > levelSquared : power < levelSquared;
          } else {
            volatile P squareRe = v[i].re * v[i].re, squareIm = v[i].im * v[i].im;
            P power = squareRe + squareIm, levelSquared = level * level;
            if (std::isinf(power) && std::isfinite(v[i].re) && std::isfinite(v[i].im)) {
              // A finite element whose power overflows: it and the level scaled down.
              const P down = std::same_as<P, float> ? P(0x1p-66) : P(0x1p-514);
              const P re = v[i].re * down, im = v[i].im * down, l = level * down;
              squareRe = re * re;
              squareIm = im * im;
              power = squareRe + squareIm;
              levelSquared = l * l;
            }
            replaced = above ? !(power <= levelSquared) : power < levelSquared;
          }
          const C want = replaced ? value : v[i];
          for (const C& out : {dst[i], src[i]})
            ASSERT_TRUE(sameBits(out.re, want.re) && sameBits(out.im, want.im))
                << (above ? "GTVal " : "LTVal ") << +level << " " << n << " " << i;
        }
      }
}

TEST(Threshold, ComplexElementsReplacedByValue) {
  checkComplexReplacement<Vyx16sc, Vyx16s>(vyxsThreshold_LTVal_16sc, vyxsThreshold_GTVal_16sc,
                                           vyxsThreshold_LTVal_16sc_I, vyxsThreshold_GTVal_16sc_I,
                                           {0, 3, 20000, 32767});
  checkComplexReplacement<Vyx32fc, float>(vyxsThreshold_LTVal_32fc, vyxsThreshold_GTVal_32fc,
                                          vyxsThreshold_LTVal_32fc_I, vyxsThreshold_GTVal_32fc_I,
                                          {0.0f, -0.0f, 2.5f, 1e20f, NAN});
  checkComplexReplacement<Vyx64fc, double>(vyxsThreshold_LTVal_64fc, vyxsThreshold_GTVal_64fc,
                                           vyxsThreshold_LTVal_64fc_I, vyxsThreshold_GTVal_64fc_I,
                                           {0.0, 2.5, 1e200, NAN});
}

// conj(z) / |z|^2, or conj(z) / (|z| level) where |z| < level, in long double; false where the
// element's power in its own precision is zero or not finite, and in double precision where
// the rescaling sqrt(m) / level is not a normal number (the stated arithmetic loses bits there).
template <class P>
bool reciprocalReference(P re, P im, P level, long double& wantRe, long double& wantIm) {
  const P power = re * re + im * im;
  if (power == 0 || !std::isfinite(power)) return false;
  const long double r = re, i = im, p = r * r + i * i;
  const bool raised = level > 0 && !(level * level <= power);
  if (raised && std::same_as<P, double> && !std::isnormal(std::sqrt(power) * (1 / level)))
    return false;
  const long double scale = raised ? 1 / (std::sqrt(p) * level) : 1 / p;
  wantRe = r * scale, wantIm = -i * scale;
  return true;
}

template <class C, class P>
void checkComplexReciprocals(VyxStatus (*outOfPlace)(const C*, C*, int, P),
                             VyxStatus (*inPlace)(C*, int, P), const std::vector<P>& levels,
                             long double tolerance) {
  for (P level : levels)
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 16, 17, 23, 33, 64, 65}) {
      const std::vector<C> v = complexValues<C, P>(n, 7 * n + 1);
      Fenced<C> src(n), dst(n);
      std::memcpy(src.data(), v.data(), n * sizeof(C));
      const VyxStatus status = outOfPlace(src.data(), dst.data(), n, level);
      const bool zeroLevel = level == 0 || (std::same_as<P, double> && std::isnan(level));
      bool zero = false;
      for (const C& z : v) zero = zero || z.re * z.re + z.im * z.im == 0;
      ASSERT_EQ(status, zeroLevel && zero ? vyxStsWarnInvZero : vyxStsOk) << n;
      if constexpr (std::same_as<P, double>) {
        bool warned = false;
        const auto want = sharedComplexReciprocals(v, level, warned);
        for (int i = 0; i < n; ++i) {
          const bool same = (sameBits(dst[i].re, want[i].re) ||
                             (std::isnan(dst[i].re) && std::isnan(want[i].re))) &&
                            (sameBits(dst[i].im, want[i].im) ||
                             (std::isnan(dst[i].im) && std::isnan(want[i].im)));
          ASSERT_TRUE(same) << "level " << level << " len " << n << " element " << i << ": "
                            << dst[i].re << " " << dst[i].im << " want " << want[i].re << " "
                            << want[i].im;
        }
      }
      for (int i = 0; i < n; ++i) {
        long double re = 0, im = 0;
        if (!reciprocalReference(v[i].re, v[i].im, level, re, im)) continue;
        const long double size = std::hypot(re, im);
        if (!(size > std::numeric_limits<P>::min() && size < std::numeric_limits<P>::max()))
          continue;
        ASSERT_LE(std::fabs(dst[i].re - re), tolerance * size) << level << " " << n << " " << i;
        ASSERT_LE(std::fabs(dst[i].im - im), tolerance * size) << level << " " << n << " " << i;
      }
      ASSERT_EQ(inPlace(src.data(), n, level), status);
      ASSERT_EQ(std::memcmp(src.data(), dst.data(), n * sizeof(C)), 0) << n;
    }
}

TEST(Threshold, ComplexReciprocalsWithAFloor) {
  // Levels whose square underflows (1e-170) or overflows (1e160) too.
  checkComplexReciprocals<Vyx64fc, double>(vyxsThreshold_LTInv_64fc, vyxsThreshold_LTInv_64fc_I,
                                           {0.0, -0.0, NAN, 0.5, 3.0, 1e-170, 1e160}, 0x1p-51L);
  checkComplexReciprocals<Vyx32fc, float>(vyxsThreshold_LTInv_32fc, vyxsThreshold_LTInv_32fc_I,
                                          {0.0f, 0.5f, 3.0f, 1e-20f, 1e20f}, 0x1p-21L);
  // A neighbour's tiny power does not reach an ordinary element through the shared division:
  // (1, 0) beside (1e-155, 0) and two of (1e75, 0) came out infinite, c d q overflowing.
  const Vyx64fc group[] = {{1, 0}, {1e-155, 0}, {1e75, 0}, {1e75, 0}};
  Vyx64fc inverted[4];
  ASSERT_EQ(vyxsThreshold_LTInv_64fc(group, inverted, 4, 0.0), vyxStsOk);
  EXPECT_EQ(inverted[0].re, 1.0);
  EXPECT_DOUBLE_EQ(inverted[2].re, 1e-75);
  EXPECT_DOUBLE_EQ(inverted[3].re, 1e-75);
  // Elements of subnormal power keep their results: these came out infinite, NaN or far off.
  const Vyx64fc tiny[] = {{7.4e-155, -3e-155}, {1e-160, 1e-160}};
  for (double level : {0.0, 1.0}) {
    ASSERT_EQ(vyxsThreshold_LTInv_64fc(tiny, inverted, 2, level), vyxStsOk);
    for (int i = 0; i < 2; ++i) {
      const long double re = tiny[i].re, im = tiny[i].im, size = std::hypot(re, im);
      const long double scale = level > 0 ? 1 / (size * level) : 1 / (size * size);
      EXPECT_DOUBLE_EQ(inverted[i].re, static_cast<double>(re * scale)) << level << " " << i;
      EXPECT_DOUBLE_EQ(inverted[i].im, static_cast<double>(-im * scale)) << level << " " << i;
    }
  }
  const Vyx32fc tinySingle{5.3e-20f, 0};
  Vyx32fc invertedSingle;
  ASSERT_EQ(vyxsThreshold_LTInv_32fc(&tinySingle, &invertedSingle, 1, 0.0f), vyxStsOk);
  EXPECT_FLOAT_EQ(invertedSingle.re, 1 / 5.3e-20f);
  EXPECT_TRUE(sameBits(invertedSingle.im, 0.0f));
}

TEST(Threshold, ComplexReciprocalValues) {
  struct Case {
    double level;
    Vyx64fc in, want;
    VyxStatus status;
  };
  const double nan = NAN, inf = INFINITY;
  const std::vector<Case> cases = {
      {2, {3, 4}, {0.12, -0.16}, vyxStsOk},
      {2, {1, 0}, {0.5, 0.0}, vyxStsOk},
      {2, {0, 0}, {0.5, 0.0}, vyxStsOk},
      {1, {-0.0, 0}, {1.0, 0.0}, vyxStsOk},
      {0, {0, 0}, {inf, 0.0}, vyxStsWarnInvZero},
      {-0.0, {-0.0, -0.0}, {-inf, 0.0}, vyxStsWarnInvZero},
      {nan, {0, 2}, {0, -0.5}, vyxStsOk},
      {0, {nan, 1}, {nan, nan}, vyxStsOk},
      {2, {1, nan}, {nan, nan}, vyxStsOk},
      {0, {inf, 1}, {nan, -0.0}, vyxStsOk},
      {2, {2, -inf}, {0.0, nan}, vyxStsOk},
      {0, {1e200, 1e200}, {0.0, -0.0}, vyxStsOk},
  };
  for (const Case& k : cases) {
    Vyx64fc out64{};
    ASSERT_EQ(vyxsThreshold_LTInv_64fc(&k.in, &out64, 1, k.level), k.status) << k.level;
    EXPECT_TRUE(sameBits(out64.re, k.want.re) || (std::isnan(out64.re) && std::isnan(k.want.re)))
        << k.in.re << " " << k.in.im << " gives " << out64.re;
    EXPECT_TRUE(sameBits(out64.im, k.want.im) || (std::isnan(out64.im) && std::isnan(k.want.im)))
        << k.in.re << " " << k.in.im << " gives " << out64.im;
    // Singles give the same but for the last bits, an infinite part NaN in both parts, and a
    // NaN level NaN everywhere.
    const Vyx32fc in32{static_cast<float>(k.in.re), static_cast<float>(k.in.im)};
    Vyx32fc out32{};
    const bool infinite = std::isinf(in32.re) || std::isinf(in32.im);
    const bool nanLevel = std::isnan(k.level);
    ASSERT_EQ(vyxsThreshold_LTInv_32fc(&in32, &out32, 1, static_cast<float>(k.level)),
              nanLevel ? vyxStsOk : k.status);
    // The 1 that a zero element is raised from takes the sign of its real part.
    const double wantRe =
        k.in.re == 0 && k.in.im == 0 && k.level > 0 ? std::copysign(k.want.re, k.in.re) : k.want.re;
    if (infinite || nanLevel) {
      EXPECT_TRUE(std::isnan(out32.re) && std::isnan(out32.im)) << in32.re << " " << in32.im;
    } else {
      for (auto [got, want] : {std::pair{out32.re, wantRe}, std::pair{out32.im, k.want.im}}) {
        EXPECT_TRUE(std::isnan(got) == std::isnan(want) &&
                    std::signbit(got) == std::signbit(want) &&
                    vyx::test::ulpDistance(got, static_cast<float>(want)) <= 3)
            << in32.re << " " << in32.im << " gives " << got;
      }
    }
  }
}

// Under a caller's flush-to-zero and denormals-are-zero, an element whose power is subnormal is
// still taken near 1 first: the default environment's bits (non-finite or 254 ulp off before).
// At level zero no step divides by the level: a call on nonzero elements raises no
// divide-by-zero flag.
TEST(Threshold, ComplexReciprocalsUnderCallersFlushing) {
  const Vyx32fc z32[2] = {{-0x1.0b4d54p-68f, -0x1.69ff52p-68f},
                          {-0x1.a8168cp-63f, -0x1.103482p-70f}};
  const Vyx64fc z64[1] = {{-0x1.27ce0ca2d475p-515, -0x1.044540cb2af42p-523}};
  Vyx32fc r32[2][2]{};
  Vyx64fc r64[2][1]{};
  for (const bool flushing : {false, true}) {
    ASSERT_EQ(vyx::test::underCallersFlushing(
                  flushing, [&] { return vyxsThreshold_LTInv_32fc(z32, r32[flushing], 2, 0.0f); }),
              vyxStsOk);
    ASSERT_EQ(vyx::test::underCallersFlushing(
                  flushing, [&] { return vyxsThreshold_LTInv_64fc(z64, r64[flushing], 1, 0.0); }),
              vyxStsOk);
  }
  for (int i = 0; i < 2; ++i)
    EXPECT_TRUE(std::isfinite(r32[0][i].re) && sameBits(r32[1][i].re, r32[0][i].re) &&
                sameBits(r32[1][i].im, r32[0][i].im))
        << i;
  EXPECT_TRUE(std::isfinite(r64[0][0].re) && sameBits(r64[1][0].re, r64[0][0].re) &&
              sameBits(r64[1][0].im, r64[0][0].im));
  const std::uint32_t before = _mm_getcsr();
  _mm_setcsr(before & ~0x3FU);
  const Vyx32fc ones[3] = {{1, 1}, {2, 0}, {0, -3}};
  Vyx32fc out[3];
  Vyx64fc wide[3] = {{1, 1}, {2, 0}, {0, -3}};
  ASSERT_EQ(vyxsThreshold_LTInv_32fc(ones, out, 3, 0.0f), vyxStsOk);
  ASSERT_EQ(vyxsThreshold_LTInv_64fc_I(wide, 3, 0.0), vyxStsOk);
  EXPECT_EQ(_mm_getcsr() & 0x4U, 0U);  // divide by zero
  _mm_setcsr(before);
}

// The shared divisions of the double forms under every rounding mode: one product of two
// elements beyond the largest double, which rounding down or toward zero (up, for a negative
// product) turns into the largest finite number, beside small ones. Every element is a power of
// two, so its reciprocal is exact in every mode. The whole groups of eight (real) and of four
// and two (complex) start at elements 0 and 8. Then the complex element's own power overflows,
// which under every rounding counts as infinite: zeros in double precision, NaN in both parts in
// single (rounded down or toward zero it had become conj(z) / max), at level zero and above it.
TEST(Threshold, ReciprocalsWhereAProductOrAPowerOverflowsUnderEveryRounding) {
  constexpr std::uint32_t kModes[] = {0x0000, 0x2000, 0x4000, 0x6000};
  for (const std::uint32_t mode : kModes)
    for (const bool powerOverflows : {false, true})
      for (const bool zeroLevel : {true, false})
        for (const double sign : {1.0, -1.0})
          for (int big = 0; big < 16; ++big)
            for (int other : {(big + 1) % 16, (big + 2) % 16, (big + 4) % 16, (big + 8) % 16}) {
              vyx::test::Fenced<double> x(16), r(16);
              vyx::test::Fenced<Vyx64fc> z(16), rz(16);
              vyx::test::Fenced<Vyx32fc> w(16), rw(16);
              for (int i = 0; i < 16; ++i) {
                x[i] = 0x1p-20;
                z[i] = {0x1p-50, 0};
                w[i] = {0x1p-30f, 0};
              }
              x[big] = sign * 0x1p+1023;
              x[other] = 0x1p+26;
              z[big] = {sign * (powerOverflows ? 0x1p+600 : 0x1p+500), 0};
              z[other] = {0x1p+50, 0};
              w[big] = {static_cast<float>(sign) * (powerOverflows ? 0x1p+70f : 0x1p+50f), 0};
              w[other] = {0x1p+30f, 0};
              // Levels below every element's magnitude raise none.
              const double level = zeroLevel ? 0.0 : 0x1p-60;
              const float levelSingle = zeroLevel ? 0.0f : 0x1p-40f;
              const std::uint32_t saved = _mm_getcsr();
              _mm_setcsr(vyx::test::kDefaultMxcsr | mode);
              const VyxStatus real = vyxsThreshold_LTInv_64f(x.data(), r.data(), 16, level);
              const VyxStatus complex = vyxsThreshold_LTInv_64fc(z.data(), rz.data(), 16, level);
              const VyxStatus single =
                  vyxsThreshold_LTInv_32fc(w.data(), rw.data(), 16, levelSingle);
              _mm_setcsr(saved);
              ASSERT_EQ(real, vyxStsOk);
              ASSERT_EQ(complex, vyxStsOk);
              ASSERT_EQ(single, vyxStsOk);
              for (int i = 0; i < 16; ++i) {
                const auto where = [&] {
                  return testing::Message() << std::hex << mode << std::dec << " " << level << " "
                                            << big << " " << other << " " << i;
                };
                // Shared quotients may be a few units off an exact one, not more.
                EXPECT_NEAR(r[i] * x[i], 1.0, 1e-15) << where();
                if (powerOverflows && i == big) {
                  EXPECT_TRUE(rz[i].re == 0 && rz[i].im == 0) << rz[i].re << " " << where();
                  EXPECT_TRUE(std::isnan(rw[i].re) && std::isnan(rw[i].im))
                      << rw[i].re << " " << where();
                } else {
                  EXPECT_NEAR(rz[i].re * z[i].re, 1.0, 1e-15) << where();
                  EXPECT_EQ(rw[i].re * w[i].re, 1.0f) << where();
                }
              }
            }
}

// The real forms give the register back whole, its flags too, where a subnormal operand meets
// a comparison before the divisions: a subnormal level (refused when negative), and subnormal
// elements at level zero (a NaN level in double precision), which the scan for zeros reads.
TEST(Threshold, RealReciprocalsKeepTheFlagsOfSubnormalOperands) {
  const std::uint32_t saved = _mm_getcsr();
  std::uint32_t after[12];
  int k = 0;
  const double x[] = {0x1p-1070, 2, -0x1p-1060};
  const float xf[] = {0x1p-140f, 2, -0x1p-130f};
  double y[3];
  float yf[3];
  auto call = [&](auto&& f) {
    _mm_setcsr(vyx::test::kDefaultMxcsr);
    f();
    after[k++] = _mm_getcsr();
  };
  call([&] { EXPECT_EQ(vyxsThreshold_LTInv_64f(x, y, 3, 0x1p-1070), vyxStsOk); });
  call([&] { EXPECT_EQ(vyxsThreshold_LTInv_64f(x, y, 3, -0x1p-1070), vyxStsNegativeLevel); });
  call([&] { EXPECT_EQ(vyxsThreshold_LTInv_64f(x, y, 3, 0.0), vyxStsOk); });
  call([&] { EXPECT_EQ(vyxsThreshold_LTInv_64f(x, y, 3, NAN), vyxStsOk); });
  call([&] { EXPECT_EQ(vyxsThreshold_LTInv_32f(xf, yf, 3, 0x1p-140f), vyxStsOk); });
  call([&] { EXPECT_EQ(vyxsThreshold_LTInv_32f(xf, yf, 3, -0x1p-140f), vyxStsNegativeLevel); });
  call([&] { EXPECT_EQ(vyxsThreshold_LTInv_32f(xf, yf, 3, 0.0f), vyxStsOk); });
  std::copy(x, x + 3, y);
  std::copy(xf, xf + 3, yf);
  call([&] { EXPECT_EQ(vyxsThreshold_LTInv_64f_I(y, 3, 0.0), vyxStsOk); });
  call([&] { EXPECT_EQ(vyxsThreshold_LTInv_32f_I(yf, 3, 0.0f), vyxStsOk); });
  _mm_setcsr(saved);
  for (int i = 0; i < k; ++i) EXPECT_EQ(after[i], vyx::test::kDefaultMxcsr) << i;
}

// A rescaled 16-bit part may lie within 1e-11 of an integer without being one, closer than the
// double quotient can tell: from below, (9217, 192) moved out to 9221 has the real part
// 9219.0000000000102, rounded up to 9220. In every rounding mode of the caller.
TEST(Threshold, SixteenBitComplexPartsJustPastAnInteger) {
  struct Case {
    Vyx16s level;
    Vyx16sc in, want;
  };
  const Case cases[] = {{9221, {9217, 192}, {9220, 193}},
                        {9609, {-9605, 196}, {-9608, 197}},
                        {21249, {21243, -357}, {21247, -358}}};
  const std::uint32_t saved = _mm_getcsr();
  for (const Case& k : cases)
    for (std::uint32_t mode = 0; mode < 4; ++mode) {
      Vyx16sc out{}, inPlace = k.in, relation{};
      _mm_setcsr(vyx::test::kDefaultMxcsr | mode << 13);
      const VyxStatus a = vyxsThreshold_LT_16sc(&k.in, &out, 1, k.level);
      const VyxStatus b = vyxsThreshold_LT_16sc_I(&inPlace, 1, k.level);
      const VyxStatus c = vyxsThreshold_16sc(&k.in, &relation, 1, k.level, vyxRelOpLess);
      _mm_setcsr(saved);
      ASSERT_TRUE(a == vyxStsOk && b == vyxStsOk && c == vyxStsOk);
      EXPECT_TRUE(out.re == k.want.re && out.im == k.want.im)
          << k.level << " mode " << mode << ": " << out.re << " " << out.im;
      EXPECT_TRUE(sameBits(inPlace, out) && sameBits(relation, out)) << k.level;
    }
}

// Silence among the samples is ordinary data: the rescaling step, which divides by each power,
// raises no invalid or divide-by-zero flag for a zero element, whichever side is limited and
// whether or not the zero is the element that moves; nor do the complex reciprocals above
// level zero.
TEST(Threshold, ZeroComplexElementsRaiseNoFlag) {
  const Vyx16sc ints[] = {{0, 0}, {3, 4}, {-6, 1}, {0, 0}, {2, 0}};
  const Vyx32fc singles[] = {{0, 0}, {1, 1}, {-0.0f, 0.5f}, {0, -0.0f}, {3, 4}};
  const Vyx64fc doubles[] = {{-0.0, 0}, {1, 1}, {0.5, 0}, {0, 0}, {3, 4}};
  Vyx16sc intsOut[5];
  Vyx32fc singlesOut[5];
  Vyx64fc doublesOut[5];
  std::vector<std::function<VyxStatus()>> calls = {
      [&] { return vyxsThreshold_LT_16sc(ints, intsOut, 5, 4); },
      [&] { return vyxsThreshold_GT_16sc(ints, intsOut, 5, 4); },
      [&] { return vyxsThreshold_LT_32fc(singles, singlesOut, 5, 2); },
      [&] { return vyxsThreshold_GT_32fc(singles, singlesOut, 5, 0.7f); },
      [&] { return vyxsThreshold_32fc(singles, singlesOut, 5, 2, vyxRelOpLess); },
      [&] { return vyxsThreshold_LT_64fc(doubles, doublesOut, 5, 2); },
      [&] { return vyxsThreshold_GT_64fc(doubles, doublesOut, 5, 0.7); },
      [&] { return vyxsThreshold_64fc(doubles, doublesOut, 5, 0.7, vyxRelOpGreater); },
      [&] { return vyxsThreshold_LTInv_32fc(singles, singlesOut, 5, 2); },
      [&] { return vyxsThreshold_LTInv_64fc(doubles, doublesOut, 5, 2); },
      [&] { return vyxsThreshold_LTInv_64fc(doubles, doublesOut, 5, 0.1); },
  };
  const std::uint32_t saved = _mm_getcsr();
  for (std::size_t i = 0; i < calls.size(); ++i) {
    _mm_setcsr(vyx::test::kDefaultMxcsr);
    const VyxStatus status = calls[i]();
    const std::uint32_t flags = _mm_getcsr() & 0x3F;
    _mm_setcsr(saved);
    EXPECT_EQ(status, vyxStsOk) << i;
    EXPECT_EQ(flags & 0x0D, 0u) << i << ": flags " << flags;
  }
  // The zero rule still sets the zeros from below.
  ASSERT_EQ(vyxsThreshold_LT_32fc(singles, singlesOut, 5, 2), vyxStsOk);
  EXPECT_TRUE(singlesOut[0].re == 2 && singlesOut[0].im == 0 && singlesOut[3].re == 2 &&
              std::signbit(singlesOut[3].im));
  ASSERT_EQ(vyxsThreshold_LT_16sc(ints, intsOut, 5, 4), vyxStsOk);
  EXPECT_TRUE(intsOut[0].re == 4 && intsOut[0].im == 0 && intsOut[4].re == 4);
  // And the reciprocals' zero rule (1 / level, +0), the neighbour's reciprocal its own.
  ASSERT_EQ(vyxsThreshold_LTInv_64fc(doubles, doublesOut, 5, 2), vyxStsOk);
  EXPECT_TRUE(doublesOut[0].re == 0.5 && doublesOut[0].im == 0 && !std::signbit(doublesOut[0].im));
  Vyx64fc alone[4];
  ASSERT_EQ(vyxsThreshold_LTInv_64fc(doubles + 1, alone, 4, 2), vyxStsOk);
  EXPECT_TRUE(sameBits(doublesOut[1], alone[0]));
}

// ---- Double complex reciprocals over mixes of magnitudes ----
//
// Arrays of 47 elements whose groups mix moduli far apart (2^±130 to 2^±1000), where the shared
// divisions are taken or refused, with zeros, denormal parts, NaN and infinite parts and ordinary
// values: all of one modulus, half of one modulus among ordinary ones, and mixes of every kind
// at three densities. 47 elements fill whole steps of groups of four (level zero) and of pairs
// (above it), and leave tails of groups, a pair and single elements.
constexpr int kMixExponents[] = {0,   130,  -130, 200,  -200, 300,  -300,
                                 511, -511, 600,  -600, 1000, -1000};
enum class MixKind { modulus, zero, denormal, nanPart, infinitePart };

Vyx64fc mixElement(std::mt19937_64& random, MixKind kind, int exponent) {
  auto part = [&](int e) {
    const double sign = random() & 1 ? -1.0 : 1.0;
    return sign * std::ldexp(1.0 + static_cast<double>(random() >> 12) * 0x1p-52, e);
  };
  const bool swap = random() & 1;
  Vyx64fc z{};
  switch (kind) {
    case MixKind::modulus:
      z = {part(exponent),
           random() % 4 == 0 ? 0.0 : part(exponent - static_cast<int>(random() % 8))};
      break;
    case MixKind::zero:
      z = {random() & 1 ? -0.0 : 0.0, random() & 1 ? -0.0 : 0.0};
      break;
    case MixKind::denormal:
      z = {part(-1060), part(-1066)};
      break;
    case MixKind::nanPart:
      z = {std::numeric_limits<double>::quiet_NaN(), part(0)};
      break;
    case MixKind::infinitePart:
      z = {(random() & 1 ? -1 : 1) * std::numeric_limits<double>::infinity(), part(0)};
      break;
  }
  return swap ? Vyx64fc{z.im, z.re} : z;
}

std::vector<std::vector<Vyx64fc>> magnitudeMixes() {
  constexpr int kLength = 47;
  std::mt19937_64 random(2027);
  std::vector<std::vector<Vyx64fc>> mixes;
  auto ordinary = [&] {
    return mixElement(random, MixKind::modulus, static_cast<int>(random() % 41) - 20);
  };
  for (const int e : kMixExponents) {
    mixes.emplace_back(kLength, Vyx64fc{std::ldexp(1.0, e), 0});
    std::vector<Vyx64fc> same(kLength), half(kLength);
    for (int i = 0; i < kLength; ++i) {
      same[i] = mixElement(random, MixKind::modulus, e);
      half[i] = random() & 1 ? mixElement(random, MixKind::modulus, e) : ordinary();
    }
    mixes.push_back(same);
    mixes.push_back(half);
  }
  for (const int density : {16, 4, 1})
    for (int seed = 0; seed < 8; ++seed) {
      std::vector<Vyx64fc> mix(kLength);
      for (Vyx64fc& z : mix) {
        if (random() % density != 0) {
          z = ordinary();
          continue;
        }
        const auto pick = random() % (std::size(kMixExponents) + 4);
        z = pick < std::size(kMixExponents)
                ? mixElement(random, MixKind::modulus, kMixExponents[pick])
                : mixElement(random, static_cast<MixKind>(pick - std::size(kMixExponents) + 1), 0);
      }
      mixes.push_back(mix);
    }
  return mixes;
}

// The bits of every mix at levels zero, NaN (a zero level in double precision) and far from 1,
// folded into one digest for each rounding mode, without and with the caller's flush-to-zero
// and denormals-are-zero, statuses too, and in place against out of place. Recorded before the
// shared divisions' products were taken apart from the flags; a NaN result folds as one pattern,
// its payload not promised.
TEST(Threshold, DoubleComplexReciprocalsOverMixesOfMagnitudes) {
  // Flushing changes none: the reciprocals run with gradual underflow.
  constexpr std::uint64_t kDigests[2][4] = {
      {0x7745232fb7904163, 0xe6ded9c3b82b8c84, 0x154532211fe06edb, 0xf57c4eb3a56ad419},
      {0x7745232fb7904163, 0xe6ded9c3b82b8c84, 0x154532211fe06edb, 0xf57c4eb3a56ad419},
  };
  const double levels[] = {0.0, NAN, 0x1p-700, 0x1p-300, 1.5, 0x1p+300, 0x1p+700};
  const auto mixes = magnitudeMixes();
  const std::uint32_t saved = _mm_getcsr();
  for (const bool flushing : {false, true})
    for (std::uint32_t mode = 0; mode < 4; ++mode) {
      std::uint64_t digest = vyx::test::kDigestStart;
      for (const auto& mix : mixes)
        for (const double level : levels) {
          const int n = static_cast<int>(mix.size());
          Fenced<Vyx64fc> src(n), dst(n);
          std::vector<Vyx64fc> both = mix;
          std::copy(mix.begin(), mix.end(), src.data());
          _mm_setcsr(vyx::test::kDefaultMxcsr | mode << 13 |
                     (flushing ? vyx::test::kFlushingMxcsrBits : 0));
          const VyxStatus status = vyxsThreshold_LTInv_64fc(src.data(), dst.data(), n, level);
          const VyxStatus inPlace = vyxsThreshold_LTInv_64fc_I(both.data(), n, level);
          _mm_setcsr(saved);
          ASSERT_EQ(status, inPlace);
          ASSERT_EQ(std::memcmp(dst.data(), both.data(), n * sizeof(Vyx64fc)), 0) << level;
          vyx::test::foldDigest(digest, &status, sizeof status);
          for (int i = 0; i < n; ++i)
            for (double part : {dst[i].re, dst[i].im}) {
              if (std::isnan(part)) part = std::numeric_limits<double>::quiet_NaN();
              vyx::test::foldDigest(digest, &part, sizeof part);
            }
        }
      EXPECT_EQ(digest, kDigests[flushing][mode])
          << std::hex << "0x" << digest << " mode " << mode << " flushing " << flushing;
    }
}

// Ordinary elements whose powers lie far apart raise no flag from the products and quotients
// of the shared divisions that their groups refuse: eight of (2^e, 0) at level zero raised
// overflow at e = 130 and -130, divide-by-zero at -200 (the product underflowing to zero),
// invalid and overflow at 300; at level 1, overflow or divide-by-zero at 300 and -300. In
// every rounding mode, whole steps and tails, and beside ordinary neighbours. Every result is
// a power of two, exact: 2^-e, or 1 where the element is raised to level 1. A zero element at
// level zero still raises the divide-by-zero of its own division.
TEST(Threshold, DoubleComplexReciprocalsRaiseNoFlagFromRefusedSharing) {
  constexpr std::uint32_t kHunted = 0x1D;  // invalid, divide-by-zero, overflow, underflow
  const std::uint32_t saved = _mm_getcsr();
  for (const double level : {0.0, 1.0})
    for (const int e : {130, -130, 200, -200, 300, -300, 500, -500, 511, -511})
      for (const int n : {8, 32, 37})
        for (const bool withOrdinary : {false, true})
          for (std::uint32_t mode = 0; mode < 4; ++mode) {
            std::vector<Vyx64fc> z(n, Vyx64fc{std::ldexp(1.0, e), 0}), r(n);
            if (withOrdinary)
              for (int i = 0; i < n; i += 3) z[i] = {0.25, 0};
            _mm_setcsr(vyx::test::kDefaultMxcsr | mode << 13);
            const VyxStatus status = vyxsThreshold_LTInv_64fc(z.data(), r.data(), n, level);
            const std::uint32_t flags = _mm_getcsr() & kHunted;
            _mm_setcsr(saved);
            ASSERT_EQ(status, vyxStsOk);
            EXPECT_EQ(flags, 0u) << "flags " << flags << " level " << level << " e " << e << " n "
                                 << n << " mode " << mode << " " << withOrdinary;
            for (int i = 0; i < n; ++i) {
              const double size = z[i].re;
              const double want = size < level ? 1 / level : 1 / size;
              ASSERT_TRUE(r[i].re == want && r[i].im == 0) << e << " " << i << " " << mode;
            }
          }
  std::vector<Vyx64fc> z(37, Vyx64fc{0x1p+300, 0}), r(37);
  z[5] = {0, 0};
  _mm_setcsr(vyx::test::kDefaultMxcsr);
  const VyxStatus status = vyxsThreshold_LTInv_64fc(z.data(), r.data(), 37, 0.0);
  const std::uint32_t flags = _mm_getcsr() & kHunted;
  _mm_setcsr(saved);
  EXPECT_EQ(status, vyxStsWarnInvZero);
  EXPECT_EQ(flags & 0x4u, 0x4u);
  EXPECT_TRUE(r[5].re == INFINITY && r[4].re == 0x1p-300);
}

TEST(Threshold, ComplexReciprocalChecks) {
  Vyx64fc z{1, 1};
  Vyx32fc w{1, 1};
  EXPECT_EQ(vyxsThreshold_LTInv_64fc(nullptr, &z, 1, 1.0), vyxStsNullPointer);
  EXPECT_EQ(vyxsThreshold_LTInv_64fc_I(nullptr, 0, -1.0), vyxStsNullPointer);
  EXPECT_EQ(vyxsThreshold_LTInv_32fc(&w, &w, 0, -1.0f), vyxStsBadSize);
  EXPECT_EQ(vyxsThreshold_LTInv_32fc_I(&w, 1, -1.0f), vyxStsNegativeLevel);
  EXPECT_EQ(vyxsThreshold_LTInv_64fc(&z, &z, 1, -1e-300), vyxStsNegativeLevel);
  EXPECT_TRUE(z.re == 1 && z.im == 1 && w.re == 1 && w.im == 1);
  // The warning comes from the caller's elements only, and the control bits stay as they were.
  std::vector<Vyx64fc> v(11, Vyx64fc{2, 0});
  v[0] = {0, 0};
  const std::uint32_t before = _mm_getcsr();
  EXPECT_EQ(vyxsThreshold_LTInv_64fc(v.data() + 1, v.data() + 1, 10, 0.0), vyxStsOk);
  EXPECT_EQ(v[1].re, 0.5);
  EXPECT_EQ(vyxsThreshold_LTInv_64fc(v.data(), v.data(), 11, 0.0), vyxStsWarnInvZero);
  EXPECT_EQ(_mm_getcsr() & ~0x3Fu, before & ~0x3Fu);
}

}  // namespace
