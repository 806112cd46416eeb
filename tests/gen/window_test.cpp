// The windows against their closed formulas in long double, over every family and element type,
// at short and awkward lengths, in place and out of place, with fenced arrays; the end samples,
// the exact symmetry, the copied middle, the stated values and the argument checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "gen/bessel_model.h"
#include "support/compare.h"
#include "support/fenced.h"
#include "support/fp_environment.h"
#include "vyxs.h"

namespace {

using vyx::test::Fence;
using vyx::test::Fenced;
using vyx::test::sameBits;
using vyx::test::seriesI0;

constexpr long double kPi = 3.141592653589793238462643383279502884L;

long double cosineSum(long double a0, long double a1, long double a2, int n, int len) {
  const long double angle = 2 * kPi * n / (len - 1);
  return a0 - a1 * std::cos(angle) + a2 * std::cos(2 * angle);
}

template <class T>
struct Traits;
template <>
struct Traits<Vyx16s> {
  using C = Vyx16s;
  static constexpr int kParts = 1;
  static constexpr bool kInteger = true;
};
template <>
struct Traits<Vyx16sc> {
  using C = Vyx16s;
  static constexpr int kParts = 2;
  static constexpr bool kInteger = true;
};
template <>
struct Traits<Vyx32f> {
  using C = Vyx32f;
  static constexpr int kParts = 1;
  static constexpr bool kInteger = false;
};
template <>
struct Traits<Vyx32fc> {
  using C = Vyx32f;
  static constexpr int kParts = 2;
  static constexpr bool kInteger = false;
};
template <>
struct Traits<Vyx64f> {
  using C = Vyx64f;
  static constexpr int kParts = 1;
  static constexpr bool kInteger = false;
};
template <>
struct Traits<Vyx64fc> {
  using C = Vyx64f;
  static constexpr int kParts = 2;
  static constexpr bool kInteger = false;
};

template <class T>
using Component = typename Traits<T>::C;

template <class T>
Component<T>* parts(T* p) {
  return reinterpret_cast<Component<T>*>(p);
}

// One window family for one element type.
template <class T>
struct WindowCase {
  std::string name;
  std::function<VyxStatus(const T*, T*, int)> out;
  std::function<VyxStatus(T*, int)> in;
  std::function<long double(int n, int len)> weight;
  double bound;       // of |result - reference|, for samples of magnitude 1 (floats)
  int minimumLength;  // 3, or 4 for BlackmanOpt, 1 for Kaiser
};

template <class T>
std::vector<WindowCase<T>> windowCases();

long double bartlett(int n, int len) {
  const int m = n <= (len - 1) / 2 ? n : len - 1 - n;
  return 2.0L * m / (len - 1);
}
long double blackman(long double a, int n, int len) {
  return cosineSum((a + 1) / 2, 0.5L, -a / 2, n, len);
}
long double blackmanOptAlpha(int len) { return -0.5L / (1 + std::cos(2 * kPi / (len - 1))); }
long double hamming(int n, int len) { return cosineSum(0.54L, 0.46L, 0, n, len); }
long double hann(int n, int len) { return cosineSum(0.5L, 0.5L, 0, n, len); }
long double kaiser(long double alpha, int n, int len) {
  const long double a = std::fabs(alpha);
  return seriesI0(a * std::sqrt((long double)n * (len - 1 - n))) / seriesI0(a * (len - 1) / 2);
}

// The single precision alpha of the 16-bit and 32-bit types.
constexpr float kAlpha32 = 0.3f;
constexpr double kAlpha64 = 0.3;

// The two exports of a family for one type.
template <class T>
struct Plain {
  VyxStatus (*out)(const T*, T*, int);
  VyxStatus (*in)(T*, int);
};
template <class T, class A>
struct Shaped {
  VyxStatus (*out)(const T*, T*, int, A);
  VyxStatus (*in)(T*, int, A);
};

// The Kaiser shape: beta = alpha (len-1)/2 crosses both branches of the approximations over
// the tested lengths, and stays within the single precision limit of 38.
constexpr float kKaiserAlpha = 0.07f;

template <class T, class A, class K>
std::vector<WindowCase<T>> casesOf(Plain<T> bartlettFns, Shaped<T, A> blackmanFns, Plain<T> stdFns,
                                   Plain<T> optFns, Plain<T> hammingFns, Plain<T> hannFns,
                                   Shaped<T, K> kaiserFns, double bound, double kaiserBound) {
  const A alpha = std::is_same_v<A, float> ? A(kAlpha32) : A(kAlpha64);
  const K shape = kKaiserAlpha;
  const auto plain = [](std::string name, Plain<T> f, auto weight, double b, int minimum) {
    return WindowCase<T>{name, f.out, f.in, weight, b, minimum};
  };
  return {
      // The 64fc step is a single precision quotient.
      plain("Bartlett", bartlettFns, bartlett, std::is_same_v<T, Vyx64fc> ? 1e-7 : bound, 3),
      {"Blackman", [=](const T* s, T* d, int n) { return blackmanFns.out(s, d, n, alpha); },
       [=](T* s, int n) { return blackmanFns.in(s, n, alpha); },
       [=](int n, int len) { return blackman(alpha, n, len); }, bound, 3},
      plain(
          "BlackmanStd", stdFns, [](int n, int len) { return blackman(-0.16L, n, len); }, bound, 3),
      plain(
          "BlackmanOpt", optFns,
          [](int n, int len) { return blackman(blackmanOptAlpha(len), n, len); }, bound, 4),
      plain("Hamming", hammingFns, hamming, bound, 3),
      plain("Hann", hannFns, hann, bound, 3),
      {"Kaiser", [=](const T* s, T* d, int n) { return kaiserFns.out(s, d, n, shape); },
       [=](T* s, int n) { return kaiserFns.in(s, n, shape); },
       [=](int n, int len) { return kaiser(shape, n, len); }, kaiserBound, 1},
  };
}

template <>
std::vector<WindowCase<Vyx16s>> windowCases() {
  return casesOf<Vyx16s, Vyx32f, float>(
      {vyxsWinBartlett_16s, vyxsWinBartlett_16s_I}, {vyxsWinBlackman_16s, vyxsWinBlackman_16s_I},
      {vyxsWinBlackmanStd_16s, vyxsWinBlackmanStd_16s_I},
      {vyxsWinBlackmanOpt_16s, vyxsWinBlackmanOpt_16s_I},
      {vyxsWinHamming_16s, vyxsWinHamming_16s_I}, {vyxsWinHann_16s, vyxsWinHann_16s_I},
      {vyxsWinKaiser_16s, vyxsWinKaiser_16s_I}, 0, 0);
}
template <>
std::vector<WindowCase<Vyx16sc>> windowCases() {
  return casesOf<Vyx16sc, Vyx32f, float>({vyxsWinBartlett_16sc, vyxsWinBartlett_16sc_I},
                                         {vyxsWinBlackman_16sc, vyxsWinBlackman_16sc_I},
                                         {vyxsWinBlackmanStd_16sc, vyxsWinBlackmanStd_16sc_I},
                                         {vyxsWinBlackmanOpt_16sc, vyxsWinBlackmanOpt_16sc_I},
                                         {vyxsWinHamming_16sc, vyxsWinHamming_16sc_I},
                                         {vyxsWinHann_16sc, vyxsWinHann_16sc_I},
                                         {vyxsWinKaiser_16sc, vyxsWinKaiser_16sc_I}, 0, 0);
}
template <>
std::vector<WindowCase<Vyx32f>> windowCases() {
  return casesOf<Vyx32f, Vyx32f, float>(
      {vyxsWinBartlett_32f, vyxsWinBartlett_32f_I}, {vyxsWinBlackman_32f, vyxsWinBlackman_32f_I},
      {vyxsWinBlackmanStd_32f, vyxsWinBlackmanStd_32f_I},
      {vyxsWinBlackmanOpt_32f, vyxsWinBlackmanOpt_32f_I},
      {vyxsWinHamming_32f, vyxsWinHamming_32f_I}, {vyxsWinHann_32f, vyxsWinHann_32f_I},
      {vyxsWinKaiser_32f, vyxsWinKaiser_32f_I}, 3e-5, 3e-5);
}
template <>
std::vector<WindowCase<Vyx32fc>> windowCases() {
  return casesOf<Vyx32fc, Vyx32f, float>({vyxsWinBartlett_32fc, vyxsWinBartlett_32fc_I},
                                         {vyxsWinBlackman_32fc, vyxsWinBlackman_32fc_I},
                                         {vyxsWinBlackmanStd_32fc, vyxsWinBlackmanStd_32fc_I},
                                         {vyxsWinBlackmanOpt_32fc, vyxsWinBlackmanOpt_32fc_I},
                                         {vyxsWinHamming_32fc, vyxsWinHamming_32fc_I},
                                         {vyxsWinHann_32fc, vyxsWinHann_32fc_I},
                                         {vyxsWinKaiser_32fc, vyxsWinKaiser_32fc_I}, 3e-5, 3e-5);
}
template <>
std::vector<WindowCase<Vyx64f>> windowCases() {
  return casesOf<Vyx64f, Vyx64f, double>(
      {vyxsWinBartlett_64f, vyxsWinBartlett_64f_I}, {vyxsWinBlackman_64f, vyxsWinBlackman_64f_I},
      {vyxsWinBlackmanStd_64f, vyxsWinBlackmanStd_64f_I},
      {vyxsWinBlackmanOpt_64f, vyxsWinBlackmanOpt_64f_I},
      {vyxsWinHamming_64f, vyxsWinHamming_64f_I}, {vyxsWinHann_64f, vyxsWinHann_64f_I},
      {vyxsWinKaiser_64f, vyxsWinKaiser_64f_I}, 1e-9, 1e-5);
}
template <>
std::vector<WindowCase<Vyx64fc>> windowCases() {
  return casesOf<Vyx64fc, Vyx64f, double>({vyxsWinBartlett_64fc, vyxsWinBartlett_64fc_I},
                                          {vyxsWinBlackman_64fc, vyxsWinBlackman_64fc_I},
                                          {vyxsWinBlackmanStd_64fc, vyxsWinBlackmanStd_64fc_I},
                                          {vyxsWinBlackmanOpt_64fc, vyxsWinBlackmanOpt_64fc_I},
                                          {vyxsWinHamming_64fc, vyxsWinHamming_64fc_I},
                                          {vyxsWinHann_64fc, vyxsWinHann_64fc_I},
                                          {vyxsWinKaiser_64fc, vyxsWinKaiser_64fc_I}, 1e-9, 1e-5);
}

template <class T>
class WindowTest : public vyx::test::FpEnvironmentTest {};

using WindowTypes = testing::Types<Vyx16s, Vyx16sc, Vyx32f, Vyx32fc, Vyx64f, Vyx64fc>;
TYPED_TEST_SUITE(WindowTest, WindowTypes);

// Component k of element n of a source: distinct values of magnitude up to 1 (floats) or
// 30000 (16 bits), never 0.
template <class C>
C sourceValue(std::size_t k) {
  const double v = std::sin(0.7 * static_cast<double>(k) + 0.3) * 0.9 + (k % 2 ? 0.05 : -0.05);
  if constexpr (std::is_integral_v<C>)
    return static_cast<C>(std::lround(v * 30000));
  else
    return static_cast<C>(v);
}

constexpr int kLengths[] = {3,  4,  5,  6,  7,  8,   9,   10,   13,   16,   17,
                            31, 32, 33, 34, 63, 100, 257, 1001, 2048, 65537};

TYPED_TEST(WindowTest, MatchesTheClosedFormulaInAndOutOfPlace) {
  using T = TypeParam;
  using C = Component<T>;
  constexpr int kParts = Traits<T>::kParts;
  for (const auto& window : windowCases<T>()) {
    for (const int len : kLengths) {
      if (len < window.minimumLength) continue;
      // The Kaiser shape would pass the single precision limit.
      if (window.name == "Kaiser" && len > 1001) continue;
      SCOPED_TRACE(window.name + " len " + std::to_string(len));
      const std::size_t count = static_cast<std::size_t>(len) * kParts;
      Fenced<T> src(len), dst(len, Fence::Before), inPlace(len);
      for (std::size_t k = 0; k < count; ++k) parts(src.data())[k] = sourceValue<C>(k);
      std::memcpy(inPlace.data(), src.data(), len * sizeof(T));
      std::feclearexcept(FE_ALL_EXCEPT);
      ASSERT_EQ(window.out(src.data(), dst.data(), len), vyxStsOk);
      ASSERT_EQ(window.in(inPlace.data(), len), vyxStsOk);
      // Ordinary data and weights raise no flag, in no lane past the window's end either.
      EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0);
      for (std::size_t k = 0; k < count; ++k) {
        const int n = static_cast<int>(k / kParts);
        const C x = parts(src.data())[k], got = parts(dst.data())[k];
        // Out of place, the complex Kaiser forms weight one pair in double.
        if (window.name != "Kaiser" || kParts == 1) {
          ASSERT_TRUE(sameBits(got, parts(inPlace.data())[k])) << "component " << k;
        }
        if ((len & 1) && n == len / 2) {
          ASSERT_TRUE(sameBits(got, x)) << "the middle is copied";
          continue;
        }
        const long double reference = window.weight(n, len) * x;
        // The stated recurrences drift with the length: beyond 2048 elements the bounds grow
        // with it, in single precision for the 16-bit rotations and in double for the others.
        if constexpr (Traits<T>::kInteger) {
          // Rounded to nearest, but for the 16-bit Hamming ends, which truncate.
          const long double drift = len > 2048 ? std::fabs(x) * len * 3e-9L : 0;
          ASSERT_LE(std::fabs(got - reference), 1.0L + drift) << "component " << k;
        } else {
          const double bound = std::max(window.bound, len > 2048 ? len * 3e-14 : 0.0);
          ASSERT_LE(std::fabs(got - reference), bound) << "component " << k;
        }
      }
    }
  }
}

// A constant source shows the weights themselves: element n and its mirror carry the identical
// weight, and the middle of an odd length keeps its value.
TYPED_TEST(WindowTest, WeightsAreExactlySymmetric) {
  using T = TypeParam;
  using C = Component<T>;
  constexpr int kParts = Traits<T>::kParts;
  const C one = Traits<T>::kInteger ? C(30000) : C(1);
  for (const auto& window : windowCases<T>()) {
    for (const int len : {5, 64, 65, 1000, 1001}) {
      SCOPED_TRACE(window.name + " len " + std::to_string(len));
      std::vector<T> data(len);
      for (int k = 0; k < len * kParts; ++k) parts(data.data())[k] = one;
      ASSERT_EQ(window.in(data.data(), len), vyxStsOk);
      for (int n = 0; n < len; ++n)
        for (int p = 0; p < kParts; ++p)
          ASSERT_TRUE(sameBits(parts(data.data())[n * kParts + p],
                               parts(data.data())[(len - 1 - n) * kParts]))
              << n;
    }
  }
}

TYPED_TEST(WindowTest, ChecksPointersThenLength) {
  using T = TypeParam;
  for (const auto& window : windowCases<T>()) {
    SCOPED_TRACE(window.name);
    T data[4] = {};
    const VyxStatus shortStatus = vyxStsBadSize;
    // BlackmanOpt tests its length before its pointers.
    const VyxStatus nullShort = window.minimumLength == 4 ? vyxStsBadSize : vyxStsNullPointer;
    EXPECT_EQ(window.out(nullptr, data, 2), nullShort);
    EXPECT_EQ(window.out(data, nullptr, 2), nullShort);
    EXPECT_EQ(window.in(nullptr, 2), nullShort);
    EXPECT_EQ(window.out(nullptr, data, 5), vyxStsNullPointer);
    EXPECT_EQ(window.in(nullptr, 5), vyxStsNullPointer);
    EXPECT_EQ(window.out(data, data + 1, 0), shortStatus);
    EXPECT_EQ(window.in(data, INT_MIN), shortStatus);
    if (window.minimumLength > 1) {
      EXPECT_EQ(window.in(data, window.minimumLength - 1), shortStatus);
    }
  }
}

// The end samples: Bartlett stores +0 everywhere, and so do the 16-bit Blackman and Hann forms
// and every Blackman form of length 3 and the single precision Hann forms of length 3; the other
// floating-point forms multiply, so a NaN end stays NaN.
TEST(WindowEnds, NaNEndsStayOnlyWhereTheEndIsMultiplied) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    std::function<VyxStatus(Vyx32f*, int)> f32;
    std::function<VyxStatus(Vyx64f*, int)> f64;
    bool zeroAtThree32, zeroAtThree64, zeroAlways;
  };
  const Case cases[] = {
      {"Bartlett", vyxsWinBartlett_32f_I, vyxsWinBartlett_64f_I, true, true, true},
      {"BlackmanStd", vyxsWinBlackmanStd_32f_I, vyxsWinBlackmanStd_64f_I, true, true, false},
      {"Hamming", vyxsWinHamming_32f_I, vyxsWinHamming_64f_I, false, false, false},
      {"Hann", vyxsWinHann_32f_I, vyxsWinHann_64f_I, true, false, false},
      {"Kaiser", [](Vyx32f* p, int n) { return vyxsWinKaiser_32f_I(p, n, 1.0f); },
       [](Vyx64f* p, int n) { return vyxsWinKaiser_64f_I(p, n, 1.0); }, false, false, false},
  };
  for (const Case& c : cases) {
    for (const int len : {3, 8}) {
      SCOPED_TRACE(std::string(c.name) + " len " + std::to_string(len));
      std::vector<float> f(len, 1.0f);
      std::vector<double> d(len, 1.0);
      f.front() = f.back() = nan;
      d.front() = d.back() = nan;
      ASSERT_EQ(c.f32(f.data(), len), vyxStsOk);
      ASSERT_EQ(c.f64(d.data(), len), vyxStsOk);
      const bool zero32 = c.zeroAlways || (len == 3 && c.zeroAtThree32);
      const bool zero64 = c.zeroAlways || (len == 3 && c.zeroAtThree64);
      for (const float e : {f.front(), f.back()})
        EXPECT_TRUE(zero32 ? sameBits(e, 0.0f) : std::isnan(e));
      for (const double e : {d.front(), d.back()})
        EXPECT_TRUE(zero64 ? sameBits(e, 0.0) : std::isnan(e));
    }
  }
  // Hann 64f of length 3 multiplies its ends by 0: a negative end gives -0.
  double three[3] = {-2, 5, 4};
  ASSERT_EQ(vyxsWinHann_64f_I(three, 3), vyxStsOk);
  EXPECT_TRUE(sameBits(three[0], -0.0));
  EXPECT_EQ(three[1], 5);
}

TEST(WindowEnds, SixteenBitHammingTruncatesItsEndsAndHannZeroesThem) {
  const Vyx16s src[5] = {7, 100, 200, 300, -13};
  Vyx16s dst[5];
  ASSERT_EQ(vyxsWinHamming_16s(src, dst, 5), vyxStsOk);
  EXPECT_EQ(dst[0], 0);   // 7 * 0.08000001 = 0.56, truncated
  EXPECT_EQ(dst[4], -1);  // -13 * 0.08000001 = -1.04
  const Vyx16sc csrc[4] = {{7, -13}, {1, 1}, {1, 1}, {-26, 50}};
  Vyx16sc cdst[4];
  ASSERT_EQ(vyxsWinHamming_16sc(csrc, cdst, 4), vyxStsOk);
  EXPECT_EQ(cdst[0].re, 0);
  EXPECT_EQ(cdst[0].im, -1);
  EXPECT_EQ(cdst[3].re, -2);
  EXPECT_EQ(cdst[3].im, 4);
  ASSERT_EQ(vyxsWinHann_16s(src, dst, 5), vyxStsOk);
  EXPECT_EQ(dst[0], 0);
  EXPECT_EQ(dst[4], 0);
}

TEST(WindowValues, StatedResults) {
  // Bartlett: the 64f step is a double quotient, the 32f and 64fc ones float quotients.
  float f4[4] = {1, 1, 1, 1};
  double d4[4] = {1, 1, 1, 1};
  Vyx64fc c4[4] = {{1, 1}, {1, 1}, {1, 1}, {1, 1}};
  ASSERT_EQ(vyxsWinBartlett_32f_I(f4, 4), vyxStsOk);
  ASSERT_EQ(vyxsWinBartlett_64f_I(d4, 4), vyxStsOk);
  ASSERT_EQ(vyxsWinBartlett_64fc_I(c4, 4), vyxStsOk);
  EXPECT_EQ(f4[1], 2.0f / 3.0f);
  EXPECT_EQ(d4[2], 0.6666666666666666);
  EXPECT_EQ(c4[1].im, 0.6666666865348816);
  // 16 bits: 1.5 and 2.5 round to the even neighbours.
  const Vyx16s s5[5] = {9, 3, 7, 5, -9};
  Vyx16s o5[5];
  ASSERT_EQ(vyxsWinBartlett_16s(s5, o5, 5), vyxStsOk);
  EXPECT_EQ(std::vector<int>(o5, o5 + 5), (std::vector<int>{0, 2, 7, 2, 0}));
  // BlackmanOpt at 5 keeps the middle alone; 16s saturates a large alpha.
  double d5[5] = {3, 3, 3, 3, 3};
  ASSERT_EQ(vyxsWinBlackmanOpt_64f_I(d5, 5), vyxStsOk);
  for (const int n : {0, 1, 3, 4}) EXPECT_NEAR(d5[n], 0, 1e-15);
  EXPECT_EQ(d5[2], 3);
  Vyx16s big[5] = {5, 1000, 7, -1000, 5};
  ASSERT_EQ(vyxsWinBlackman_16s_I(big, 5, 1000.0f), vyxStsOk);
  EXPECT_EQ(std::vector<int>(big, big + 5), (std::vector<int>{0, 32767, 7, -32768, 0}));
  // BlackmanStd is Blackman with -0.16 to the bit.
  std::vector<double> a(101, 1.0), b(101, 1.0);
  std::vector<float> af(101, 1.0f), bf(101, 1.0f);
  ASSERT_EQ(vyxsWinBlackman_64f_I(a.data(), 101, -0.16), vyxStsOk);
  ASSERT_EQ(vyxsWinBlackmanStd_64f_I(b.data(), 101), vyxStsOk);
  ASSERT_EQ(vyxsWinBlackman_32f_I(af.data(), 101, -0.16f), vyxStsOk);
  ASSERT_EQ(vyxsWinBlackmanStd_32f_I(bf.data(), 101), vyxStsOk);
  EXPECT_EQ(a, b);
  EXPECT_EQ(af, bf);
  // Kaiser: alpha 0 leaves the data, -alpha equals alpha, length 1 copies.
  std::vector<Vyx16s> k0 = {1, -2, 3, 32767, -32768}, k1 = k0;
  ASSERT_EQ(vyxsWinKaiser_16s_I(k0.data(), 5, 0.0f), vyxStsOk);
  EXPECT_EQ(k0, k1);
  std::vector<double> p(77, 1.0), m(77, 1.0);
  ASSERT_EQ(vyxsWinKaiser_64f_I(p.data(), 77, 0.5), vyxStsOk);
  ASSERT_EQ(vyxsWinKaiser_64f_I(m.data(), 77, -0.5), vyxStsOk);
  EXPECT_EQ(p, m);
  const Vyx32fc one = {2, -3};
  Vyx32fc copy = {};
  ASSERT_EQ(vyxsWinKaiser_32fc(&one, &copy, 1, 30.0f), vyxStsOk);
  EXPECT_TRUE(sameBits(copy, one));
  // A NaN alpha passes the shape check; every 16-bit product is then the fixed -32768, also in
  // the pairs that the body weighs in double (16s at len 10, 16sc out of place at len 6).
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<Vyx16s> n10(10, 1000);
  ASSERT_EQ(vyxsWinKaiser_16s_I(n10.data(), 10, nan), vyxStsOk);
  EXPECT_EQ(n10, std::vector<Vyx16s>(10, -32768));
  const std::vector<Vyx16sc> c6(6, Vyx16sc{1000, -1000});
  std::vector<Vyx16sc> o6(6);
  ASSERT_EQ(vyxsWinKaiser_16sc(c6.data(), o6.data(), 6, nan), vyxStsOk);
  for (const Vyx16sc& z : o6) EXPECT_TRUE(z.re == -32768 && z.im == -32768);
}

// Where the kernel's last step of two complex elements reaches the middle of an odd length from
// both ends (len mod 4 = 3), the in-place forms multiply the middle by the computed centre
// weight invI0 I0(alpha sqrt(c (len-1-c))) in single precision; out of place it is copied.
TEST(WindowValues, KaiserComplexMiddleInPlace) {
  const float alpha = 0.7f;
  const int len = 7;
  const float invI0 =
      static_cast<float>(1.0 / vyx::test::approximationI0(
                                   static_cast<double>(alpha * static_cast<float>(len - 1)) * 0.5));
  const float x = alpha * std::sqrt(3.0f * (6.0f - 3.0f));
  const float w = invI0 * vyx::test::stepsI0(x, false);
  std::vector<Vyx32fc> data(len, Vyx32fc{1.25f, -3.5f}), copy(len);
  ASSERT_EQ(vyxsWinKaiser_32fc(data.data(), copy.data(), len, alpha), vyxStsOk);
  ASSERT_EQ(vyxsWinKaiser_32fc_I(data.data(), len, alpha), vyxStsOk);
  EXPECT_TRUE(sameBits(copy[3], Vyx32fc{1.25f, -3.5f}));
  EXPECT_NE(w, 1.0f);
  EXPECT_TRUE(sameBits(data[3], Vyx32fc{1.25f * w, -3.5f * w}));
}

// At lengths 2 and 3 no kernel runs: the complex forms weight the two ends in double, in place
// as out of place, by invI0 = 1/I0(|alpha (len-1)|/2) (approximation A in double, I0(0) = 1),
// rounding the products to single precision or, for 16 bits, half away from zero; the middle of
// length 3 is copied out of place and left in place.
TEST(WindowValues, KaiserComplexShortLengthsWeighTheirEndsInDouble) {
  const auto inverse = [](float alpha, int len) {
    const double beta = std::fabs(static_cast<double>(alpha * static_cast<float>(len - 1))) * 0.5;
    return 1.0 / vyx::test::approximationI0(beta);
  };
  const auto halfAway = [](double y) {
    return static_cast<Vyx16s>(std::trunc(y + (y > 0 ? 0.5 : -0.5)));
  };
  for (const int len : {2, 3}) {
    SCOPED_TRACE("len " + std::to_string(len));
    for (const float alpha : {0.3f, 1.7f, 5.1f, 18.9f}) {
      const double w = inverse(alpha, len);
      const std::vector<Vyx32fc> src = {{1.25f, -3.5f}, {7.0f, 9.0f}, {1000.3f, -0.1f}};
      std::vector<Vyx32fc> in = src, out(3);
      ASSERT_EQ(vyxsWinKaiser_32fc_I(in.data(), len, alpha), vyxStsOk);
      ASSERT_EQ(vyxsWinKaiser_32fc(src.data(), out.data(), len, alpha), vyxStsOk);
      for (const auto& dst : {in, out}) {
        for (const int n : {0, len - 1}) {
          const Vyx32fc want = {static_cast<float>(src[n].re * w),
                                static_cast<float>(src[n].im * w)};
          EXPECT_TRUE(sameBits(dst[n], want)) << alpha << " element " << n;
        }
        if (len == 3) {
          EXPECT_TRUE(sameBits(dst[1], src[1]));
        }
      }
    }
    // 32577 invI0 = 32576.5014... in double, where the single precision product gives 32576.
    const float alpha = 0.0156481024f;
    const double w = inverse(alpha, len);
    const std::vector<Vyx16sc> src = {{32577, -32577}, {5, -5}, {-30669, 29481}};
    std::vector<Vyx16sc> in = src, out(3);
    ASSERT_EQ(vyxsWinKaiser_16sc_I(in.data(), len, alpha), vyxStsOk);
    ASSERT_EQ(vyxsWinKaiser_16sc(src.data(), out.data(), len, alpha), vyxStsOk);
    for (const auto& dst : {in, out}) {
      for (const int n : {0, len - 1}) {
        EXPECT_EQ(dst[n].re, halfAway(src[n].re * w)) << "element " << n;
        EXPECT_EQ(dst[n].im, halfAway(src[n].im * w)) << "element " << n;
      }
      if (len == 3) {
        EXPECT_TRUE(sameBits(dst[1], src[1]));
      }
    }
    if (len == 2) {
      EXPECT_EQ(in[0].re, 32577);
    }
  }
}

// Bartlett's weights are one quotient times n, so their error does not grow with the length:
// a source of ones shows each weight, within its bound at every length, the short ones too
// (64fc peaks at len 4096, where its single precision step is 2^-24 off, single precision at
// len 4068).
TEST(WindowValues, BartlettWeightsKeepTheirBoundAtEveryLength) {
  const auto exact = [](int n, int len) { return 1 - std::fabs(2.0L * n / (len - 1) - 1); };
  std::vector<int> lengths;
  for (int len = 3; len <= 1100; ++len) lengths.push_back(len);
  for (const int len : {4068, 4096, 65537}) lengths.push_back(len);
  long double worst[4] = {};
  for (const int len : lengths) {
    std::vector<Vyx32f> f(len, 1.0f);
    std::vector<Vyx64f> d(len, 1.0);
    std::vector<Vyx32fc> fc(len, Vyx32fc{1, 1});
    std::vector<Vyx64fc> dc(len, Vyx64fc{1, 1});
    ASSERT_EQ(vyxsWinBartlett_32f_I(f.data(), len), vyxStsOk);
    ASSERT_EQ(vyxsWinBartlett_64f_I(d.data(), len), vyxStsOk);
    ASSERT_EQ(vyxsWinBartlett_32fc_I(fc.data(), len), vyxStsOk);
    ASSERT_EQ(vyxsWinBartlett_64fc_I(dc.data(), len), vyxStsOk);
    for (int n = 0; n < len; ++n) {
      const long double w = exact(n, len);
      worst[0] = std::max(worst[0], std::fabs(f[n] - w));
      worst[1] = std::max(worst[1], std::fabs(d[n] - w));
      worst[2] = std::max({worst[2], std::fabs(fc[n].re - w), std::fabs(fc[n].im - w)});
      worst[3] = std::max({worst[3], std::fabs(dc[n].re - w), std::fabs(dc[n].im - w)});
    }
  }
  EXPECT_LE(worst[0], 8.9e-8L);
  EXPECT_LE(worst[1], 1.6e-16L);
  EXPECT_LE(worst[2], 8.9e-8L);
  EXPECT_LE(worst[3], 6e-8L);
}

TEST(WindowChecks, KaiserShapeLimits) {
  std::vector<float> f(21, 1.0f);
  std::vector<double> d(21, 1.0);
  std::vector<Vyx16s> s(21, 1);
  // (len-1)/2 |alpha| = 10 alpha: 38 passes for 32f, the next float above fails.
  EXPECT_EQ(vyxsWinKaiser_32f_I(f.data(), 21, 3.8f), vyxStsOk);
  EXPECT_EQ(vyxsWinKaiser_32f_I(f.data(), 21, std::nextafter(3.8f, 4.0f)),
            vyxStsKaiserAlphaTooLarge);
  EXPECT_EQ(vyxsWinKaiser_32fc_I(nullptr, 21, 1e9f), vyxStsNullPointer);
  EXPECT_EQ(vyxsWinKaiser_64f_I(d.data(), 21, -30.8), vyxStsOk);
  EXPECT_EQ(vyxsWinKaiser_64f_I(d.data(), 21, std::nextafter(30.8, 31.0)),
            vyxStsKaiserAlphaTooLarge);
  EXPECT_EQ(vyxsWinKaiser_16s_I(s.data(), 21, 30.8f), vyxStsOk);
  EXPECT_EQ(vyxsWinKaiser_64f_I(d.data(), INT_MAX, 1.0), vyxStsKaiserAlphaTooLarge);
  EXPECT_EQ(vyxsWinKaiser_64f_I(d.data(), 0, 1.0), vyxStsBadSize);
  // The 16-bit forms at shapes beyond the single precision range of I0.
  std::vector<Vyx16s> wide(401, 30000);
  ASSERT_EQ(vyxsWinKaiser_16s_I(wide.data(), 401, 1.5f), vyxStsOk);
  for (const int n : {0, 50, 150, 199}) {
    const long double ref = 30000 * kaiser(1.5L, n, 401);
    EXPECT_LE(std::fabs(wide[n] - ref), 1.0L) << n;
  }
  EXPECT_EQ(wide[200], 30000);
  // Short windows of those shapes: the lanes past their end raise no flag.
  for (const int len : {2, 5, 9}) {
    SCOPED_TRACE(len);
    std::vector<Vyx16s> shortWide(len, 30000);
    std::vector<Vyx16sc> shortWideComplex(len, Vyx16sc{30000, -30000});
    std::feclearexcept(FE_ALL_EXCEPT);
    ASSERT_EQ(vyxsWinKaiser_16s_I(shortWide.data(), len, 200.0f / (len - 1)), vyxStsOk);
    ASSERT_EQ(vyxsWinKaiser_16sc_I(shortWideComplex.data(), len, 200.0f / (len - 1)), vyxStsOk);
    EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0);
  }
}

}  // namespace
