// The cosine windows, and the 16-bit Bartlett forms, bit for bit against a scalar model of their
// stated steps: the recurrences from both ends of the floating-point forms (Hamming and Hann in
// double over one or two strands, Blackman in double, unfused for the single precision forms
// and fused for the double ones), the single precision rotations from the middle of the 16-bit
// forms, each with its own start values, weight formula and end rule, and the additions of the
// 16-bit Bartlett weights. Every length from 3 to 80 covers the short
// cases, the odd and even halves and the partial steps; a few long ones the drift.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "elem/dispatch.h"
#include "elem/scalar_math.h"
#include "support/compare.h"
#include "support/fenced.h"
#include "support/fp_environment.h"
#include "vyxs.h"

namespace {

using vyx::ownsElemCos_64f_High;
using vyx::ownsElemCos_64f_Mid;
using vyx::ownsElemSinCos_64f_High;
using vyx::ownsElemSinCos_64f_Mid;
using vyx::test::Fenced;
using vyx::test::sameBits;

constexpr double kTwoPi = 6.283185307179586;

template <class T>
struct Element {
  using C = T;
  static constexpr int kParts = 1;
};
template <>
struct Element<Vyx16sc> {
  using C = Vyx16s;
  static constexpr int kParts = 2;
};
template <>
struct Element<Vyx32fc> {
  using C = Vyx32f;
  static constexpr int kParts = 2;
};
template <>
struct Element<Vyx64fc> {
  using C = Vyx64f;
  static constexpr int kParts = 2;
};

template <class T>
using C = typename Element<T>::C;
template <class T>
constexpr bool kComplex = Element<T>::kParts == 2;
template <class T>
constexpr bool kSixteen = std::is_same_v<C<T>, Vyx16s>;
// Single precision weights: the 16-bit and 32-bit types.
template <class T>
using W = std::conditional_t<std::is_same_v<C<T>, Vyx64f>, double, float>;

enum class Ends { weighted, zero, truncated };

// The weights of n = 0 ... half-1, and how the two end elements are formed.
template <class T>
struct Model {
  std::vector<W<T>> weight;
  Ends ends;
};

// ---- From both ends: t[n] in double ----

// Hamming and Hann: t[n] = A cos(n w) from t[-1] = A cos w, t[0] = A, t[n+1] = 2cos(w) t[n] -
// t[n-1], unfused; the real types take t[1] ... t[3] so and continue in pairs with 2cos(2w).
// The weight is B - t[n], rounded to single precision for 32f and 32fc.
template <class T>
Model<T> raisedCosineFromEnds(int len, double a, double b, bool hann) {
  const int half = len / 2;
  std::vector<double> t(std::max(half, 4) + 4);
  double cosW, cos2W = 0;
  if constexpr (!kComplex<T>) {
    const double r = 1.0 / (len - 1);
    double angle[2] = {r * kTwoPi, r * (2 * kTwoPi)};
    if constexpr (std::is_same_v<T, Vyx32f>) {
      ownsElemCos_64f_Mid(angle, angle, 2);
    } else {
      angle[0] = vyx::elem::math::cos(angle[0]);
      angle[1] = vyx::elem::math::cos(angle[1]);
    }
    cosW = angle[0], cos2W = angle[1];
  } else {
    double angle[1] = {kTwoPi / (len - 1)};
    if constexpr (std::is_same_v<T, Vyx32fc>)
      ownsElemCos_64f_Mid(angle, angle, 1);
    else
      angle[0] = vyx::elem::math::cos(angle[0]);
    cosW = angle[0];
  }
  const double twoCosW = cosW + cosW, twoCos2W = cos2W + cos2W;
  double previous = a * cosW;
  t[0] = a;
  for (std::size_t n = 1; n < t.size(); ++n) {
    if (!kComplex<T> && n >= 4)
      t[n] = twoCos2W * t[n - 2] - t[n - 4];
    else
      t[n] = twoCosW * t[n - 1] - previous;
    previous = t[n - 1];
  }
  Model<T> m;
  for (int n = 0; n < half; ++n) m.weight.push_back(static_cast<W<T>>(b - t[n]));
  m.ends = hann && len == 3 && std::is_same_v<W<T>, float> ? Ends::zero : Ends::weighted;
  return m;
}

// Blackman: h[n] = 0.5 cos(n x). Single precision: h[-1] = 0.5c, h[0] = 0.5, h[n+1] = h[n] (2c)
// - h[n-1] unfused; H = h rounded to single precision; W = ((0.5 + a) - H) + (H H) (-4a).
// Double: h[0] ... h[3] from cos x, pairs by h[n+4] = (2 cos 2x) h[n+2] - h[n] fused; W =
// (-4a) (h h) + ((a + 0.5) - h) with the last step fused.
template <class T>
Model<T> blackmanFromEnds(int len, double alpha) {
  const int half = len / 2;
  std::vector<double> h(std::max(half, 4) + 4);
  Model<T> m;
  const double x = 6.283185307179586 / (len - 1);
  if constexpr (std::is_same_v<W<T>, float>) {
    double c[1] = {x};
    ownsElemCos_64f_Mid(c, c, 1);
    const double twoC = c[0] + c[0];
    double previous = 0.5 * c[0];
    h[0] = 0.5;
    for (std::size_t n = 1; n < h.size(); ++n) {
      h[n] = h[n - 1] * twoC - previous;
      previous = h[n - 1];
    }
    const float a = static_cast<float>(alpha), offset = 0.5f + a, square = -4.0f * a;
    for (int n = 0; n < half; ++n) {
      const float hs = static_cast<float>(h[n]);
      m.weight.push_back((offset - hs) + (hs * hs) * square);
    }
  } else {
    double c[2] = {x, x + x};
    ownsElemCos_64f_High(c, c, 2);
    h[0] = 0.5;
    h[1] = 0.5 * c[0];
    h[2] = c[0] * c[0] - 0.5;
    h[3] = std::fma(2.0, c[0] * c[0], -1.5) * c[0];
    for (std::size_t n = 4; n < h.size(); ++n) h[n] = std::fma(c[1] + c[1], h[n - 2], -h[n - 4]);
    for (int n = 0; n < half; ++n)
      m.weight.push_back(std::fma(-4 * alpha, h[n] * h[n], (alpha + 0.5) - h[n]));
  }
  m.ends = len == 3 ? Ends::zero : Ends::weighted;
  return m;
}

// ---- From the middle: the 16-bit rotations ----

struct Lanes {
  double c[4], s[4];
  double stepC, stepS;
};

// Four lanes (16s, step 4x) or two (16sc, step 2x) of cos and sin of m x, m = 1, 2, ... for an
// odd len and 1/2, 3/2, ... for an even one, in single precision, rotated after each whole step;
// each side's half - 1 elements between its end and the middle take the lanes in turn going
// outwards, the last one to three the first lanes of the rotated vectors.
template <class T, class Weigh>
Model<T> rotation(int len, const Lanes& start, Weigh weigh, Ends ends) {
  const int lanes = kComplex<T> ? 2 : 4, half = len / 2;
  float c[4], s[4];
  for (int j = 0; j < 4; ++j)
    c[j] = static_cast<float>(start.c[j]), s[j] = static_cast<float>(start.s[j]);
  const float stepC = static_cast<float>(start.stepC), stepS = static_cast<float>(start.stepS);
  Model<T> m{std::vector<W<T>>(half, 0.0f), ends};
  int i = 0, remaining = half - 1;
  for (; remaining >= lanes; remaining -= lanes, i += lanes) {
    for (int j = 0; j < lanes; ++j) m.weight[half - 1 - (i + j)] = weigh(c[j], s[j]);
    for (int j = 0; j < lanes; ++j) {
      const float cj = c[j], sj = s[j];
      c[j] = std::fma(stepC, cj, -(stepS * sj));
      s[j] = std::fma(stepC, sj, stepS * cj);
    }
  }
  for (int j = 0; j < remaining; ++j) m.weight[half - 1 - (i + j)] = weigh(c[j], s[j]);
  return m;
}

// Hamming and Hann: cos w by the library's scalar cosine, sin w = sqrt(1 - cos^2 w); in P +- Q of
// two products Q is rounded and P fused with the sum. W = C A + B, fused.
template <class T>
Model<T> raisedCosineFromMiddle(int len, float a, float b, bool hamming) {
  const double c1 = vyx::elem::math::cos(kTwoPi / (len - 1)), s1 = std::sqrt(1 - c1 * c1);
  const double c2 = 2 * (c1 * c1) - 1, s2 = c1 * (s1 + s1);
  const double c3 = std::fma(c2, c1, -(s2 * s1)), s3 = std::fma(c2, s1, s2 * c1);
  const double c4 = 2 * (c2 * c2) - 1, s4 = c2 * (s2 + s2);
  Lanes l = {{c1, c2, c3, c4}, {s1, s2, s3, s4}, 0, 0};
  if (len % 2 == 0) {
    const double ch = std::sqrt(0.5 * c1 + 0.5), sh = std::sqrt(0.5 - 0.5 * c1);
    l = {
        {ch, std::fma(ch, c1, -(sh * s1)), std::fma(ch, c2, -(sh * s2)), std::fma(sh, s4, ch * c4)},
        {sh, std::fma(sh, c1, ch * s1), std::fma(sh, c2, ch * s2), std::fma(ch, s4, -(sh * c4))},
        0,
        0};
  }
  l.stepC = kComplex<T> ? c2 : c4;
  l.stepS = kComplex<T> ? s2 : s4;
  return rotation<T>(
      len, l, [a, b](float c, float) { return std::fma(c, a, b); },
      hamming ? Ends::truncated : Ends::zero);
}

// Blackman: sin x and cos x from the vector math (middle accuracy for 16s, high for 16sc);
// cos 2x and cos 4x fused after the rounded square. W = a (S S) + (0.5 C + 0.5).
template <class T>
Model<T> blackmanFromMiddle(int len, float a) {
  double x[1] = {kTwoPi / (len - 1)}, sine[1];
  if constexpr (kComplex<T>)
    ownsElemSinCos_64f_High(x, sine, x, 1);
  else
    ownsElemSinCos_64f_Mid(x, sine, x, 1);
  const double c1 = x[0], s1 = sine[0];
  const double s2 = c1 * (s1 + s1), c2 = std::fma(2.0, c1 * c1, -1.0);
  const double c3 = std::fma(c2, c1, -(s2 * s1)), s3 = std::fma(s2, c1, s1 * c2);
  const double s4 = c2 * (s2 + s2), c4 = std::fma(2.0, c2 * c2, -1.0);
  Lanes l = {{c1, c2, c3, c4}, {s1, s2, s3, s4}, 0, 0};
  if (len % 2 == 0) {
    const double ch = std::sqrt(std::fma(0.5, c1, 0.5)), sh = std::sqrt(std::fma(-0.5, c1, 0.5));
    l = {
        {ch, std::fma(c1, ch, -(s1 * sh)), std::fma(c2, ch, -(s2 * sh)), std::fma(c4, ch, s4 * sh)},
        {sh, std::fma(s1, ch, c1 * sh), std::fma(c2, sh, s2 * ch), std::fma(s4, ch, -(c4 * sh))},
        0,
        0};
  }
  l.stepC = kComplex<T> ? c2 : c4;
  l.stepS = kComplex<T> ? s2 : s4;
  return rotation<T>(
      len, l, [a](float c, float s) { return std::fma(a, s * s, std::fma(0.5f, c, 0.5f)); },
      Ends::zero);
}

// ---- Bartlett, 16 bits: w[n] = n s by additions in single precision ----

// s = 2/(len-1) in double, rounded to single precision. 16s: the first four weights j s, each
// further one the weight four indices earlier plus 4s; after the whole groups of four, the first
// of the one to three remaining weights by that rule, the others the previous weight plus s.
// 16sc: w[0] = 0, w[1] = s, then the weight two indices earlier plus 2s.
template <class T>
Model<T> bartlettSixteen(int len) {
  const float s = static_cast<float>(2.0 / (len - 1));
  const int half = len / 2, whole = half / 4 * 4;
  Model<T> m{std::vector<float>(half), Ends::zero};
  std::vector<float>& w = m.weight;
  for (int n = 0; n < half; ++n) {
    if (kComplex<T>)
      w[n] = n < 2 ? static_cast<float>(n) * s : w[n - 2] + 2 * s;
    else if (n < 4)
      w[n] = static_cast<float>(n) * s;
    else
      w[n] = n <= whole ? w[n - 4] + 4 * s : w[n - 1] + s;
  }
  return m;
}

// ---- The result the steps give ----

// A sample times its weight: in the type, or for 16 bits in single precision, rounded in the
// current mode and saturated.
template <class T>
C<T> weighted(C<T> x, W<T> w) {
  if constexpr (kSixteen<T>) {
    const float p = std::nearbyint(static_cast<float>(x) * w);
    return static_cast<Vyx16s>(p > 32767.0f ? 32767.0f : p < -32768.0f ? -32768.0f : p);
  } else {
    return x * w;
  }
}

template <class T>
std::vector<C<T>> expected(const std::vector<C<T>>& src, int len, const Model<T>& m) {
  constexpr int kParts = Element<T>::kParts;
  std::vector<C<T>> dst = src;
  for (int n = 0; n < len / 2; ++n)
    for (const int e : {n, len - 1 - n})
      for (int p = 0; p < kParts; ++p)
        dst[e * kParts + p] = weighted<T>(src[e * kParts + p], m.weight[n]);
  for (const int e : {0, len - 1}) {
    for (int p = 0; p < kParts; ++p) {
      C<T>& d = dst[e * kParts + p];
      if (m.ends == Ends::zero) d = C<T>(0);
      // The single precision difference 0.54f - 0.46f, the product truncated.
      if constexpr (kSixteen<T>)
        if (m.ends == Ends::truncated)
          d = static_cast<Vyx16s>(static_cast<float>(src[e * kParts + p]) * (0.54f - 0.46f));
    }
  }
  return dst;
}

template <class T>
struct Family {
  std::string name;
  std::function<VyxStatus(const T*, T*, int)> out;
  std::function<VyxStatus(T*, int)> in;
  std::function<Model<T>(int len)> model;
};

template <class T, class A>
std::vector<Family<T>> families(
    VyxStatus (*hammingOut)(const T*, T*, int), VyxStatus (*hammingIn)(T*, int),
    VyxStatus (*hannOut)(const T*, T*, int), VyxStatus (*hannIn)(T*, int),
    VyxStatus (*blackmanOut)(const T*, T*, int, A), VyxStatus (*blackmanIn)(T*, int, A),
    VyxStatus (*stdOut)(const T*, T*, int), VyxStatus (*stdIn)(T*, int),
    VyxStatus (*optOut)(const T*, T*, int), VyxStatus (*optIn)(T*, int)) {
  // The BlackmanOpt alpha: -(0.5/c)^2 with c = cos(pi/(len-1)) from the vector math, in double,
  // rounded to the type's alpha.
  const auto optAlpha = [](int len) {
    double c[1] = {3.141592653589793 / (len - 1)};
    if constexpr (std::is_same_v<A, double>)
      ownsElemCos_64f_High(c, c, 1);
    else
      ownsElemCos_64f_Mid(c, c, 1);
    return static_cast<A>((0.5 / c[0]) * -(0.5 / c[0]));
  };
  const A stdAlpha = static_cast<A>(-0.16);
  const A shape = static_cast<A>(-0.23);
  const auto blackmanModel = [](double alpha) {
    return [alpha](int len) {
      if constexpr (kSixteen<T>)
        return blackmanFromMiddle<T>(len, static_cast<float>(alpha));
      else
        return blackmanFromEnds<T>(len, alpha);
    };
  };
  const auto raisedCosine = [](bool hamming) {
    return [hamming](int len) {
      if constexpr (kSixteen<T>)
        return raisedCosineFromMiddle<T>(len, hamming ? 0.46f : 0.5f, hamming ? 0.54f : 0.5f,
                                         hamming);
      else
        return raisedCosineFromEnds<T>(len, hamming ? 0.46 : 0.5, hamming ? 0.54 : 0.5, !hamming);
    };
  };
  return {
      {"Hamming", hammingOut, hammingIn, raisedCosine(true)},
      {"Hann", hannOut, hannIn, raisedCosine(false)},
      {"Blackman", [=](const T* s, T* d, int n) { return blackmanOut(s, d, n, shape); },
       [=](T* s, int n) { return blackmanIn(s, n, shape); }, blackmanModel(shape)},
      {"BlackmanStd", stdOut, stdIn, blackmanModel(stdAlpha)},
      {"BlackmanOpt", optOut, optIn, [=](int len) { return blackmanModel(optAlpha(len))(len); }},
  };
}

template <class T>
std::vector<Family<T>> familiesOf();
template <>
std::vector<Family<Vyx16s>> familiesOf() {
  auto f = families<Vyx16s, float>(vyxsWinHamming_16s, vyxsWinHamming_16s_I, vyxsWinHann_16s,
                                   vyxsWinHann_16s_I, vyxsWinBlackman_16s, vyxsWinBlackman_16s_I,
                                   vyxsWinBlackmanStd_16s, vyxsWinBlackmanStd_16s_I,
                                   vyxsWinBlackmanOpt_16s, vyxsWinBlackmanOpt_16s_I);
  f.push_back({"Bartlett", vyxsWinBartlett_16s, vyxsWinBartlett_16s_I, bartlettSixteen<Vyx16s>});
  return f;
}
template <>
std::vector<Family<Vyx16sc>> familiesOf() {
  auto f = families<Vyx16sc, float>(
      vyxsWinHamming_16sc, vyxsWinHamming_16sc_I, vyxsWinHann_16sc, vyxsWinHann_16sc_I,
      vyxsWinBlackman_16sc, vyxsWinBlackman_16sc_I, vyxsWinBlackmanStd_16sc,
      vyxsWinBlackmanStd_16sc_I, vyxsWinBlackmanOpt_16sc, vyxsWinBlackmanOpt_16sc_I);
  f.push_back({"Bartlett", vyxsWinBartlett_16sc, vyxsWinBartlett_16sc_I, bartlettSixteen<Vyx16sc>});
  return f;
}
template <>
std::vector<Family<Vyx32f>> familiesOf() {
  return families<Vyx32f, float>(vyxsWinHamming_32f, vyxsWinHamming_32f_I, vyxsWinHann_32f,
                                 vyxsWinHann_32f_I, vyxsWinBlackman_32f, vyxsWinBlackman_32f_I,
                                 vyxsWinBlackmanStd_32f, vyxsWinBlackmanStd_32f_I,
                                 vyxsWinBlackmanOpt_32f, vyxsWinBlackmanOpt_32f_I);
}
template <>
std::vector<Family<Vyx32fc>> familiesOf() {
  return families<Vyx32fc, float>(vyxsWinHamming_32fc, vyxsWinHamming_32fc_I, vyxsWinHann_32fc,
                                  vyxsWinHann_32fc_I, vyxsWinBlackman_32fc, vyxsWinBlackman_32fc_I,
                                  vyxsWinBlackmanStd_32fc, vyxsWinBlackmanStd_32fc_I,
                                  vyxsWinBlackmanOpt_32fc, vyxsWinBlackmanOpt_32fc_I);
}
template <>
std::vector<Family<Vyx64f>> familiesOf() {
  return families<Vyx64f, double>(vyxsWinHamming_64f, vyxsWinHamming_64f_I, vyxsWinHann_64f,
                                  vyxsWinHann_64f_I, vyxsWinBlackman_64f, vyxsWinBlackman_64f_I,
                                  vyxsWinBlackmanStd_64f, vyxsWinBlackmanStd_64f_I,
                                  vyxsWinBlackmanOpt_64f, vyxsWinBlackmanOpt_64f_I);
}
template <>
std::vector<Family<Vyx64fc>> familiesOf() {
  return families<Vyx64fc, double>(vyxsWinHamming_64fc, vyxsWinHamming_64fc_I, vyxsWinHann_64fc,
                                   vyxsWinHann_64fc_I, vyxsWinBlackman_64fc, vyxsWinBlackman_64fc_I,
                                   vyxsWinBlackmanStd_64fc, vyxsWinBlackmanStd_64fc_I,
                                   vyxsWinBlackmanOpt_64fc, vyxsWinBlackmanOpt_64fc_I);
}

template <class T>
class WindowStepsTest : public vyx::test::FpEnvironmentTest {};

using WindowTypes = testing::Types<Vyx16s, Vyx16sc, Vyx32f, Vyx32fc, Vyx64f, Vyx64fc>;
TYPED_TEST_SUITE(WindowStepsTest, WindowTypes);

std::vector<int> lengths() {
  std::vector<int> l;
  for (int len = 3; len <= 80; ++len) l.push_back(len);
  for (const int len : {127, 128, 1000, 1001, 2048, 4099}) l.push_back(len);
  return l;
}

TYPED_TEST(WindowStepsTest, EveryFormFollowsItsStepsBitForBit) {
  using T = TypeParam;
  constexpr int kParts = Element<T>::kParts;
  for (const auto& family : familiesOf<T>()) {
    for (const int len : lengths()) {
      if (family.name == "BlackmanOpt" && len < 4) continue;
      SCOPED_TRACE(family.name + " len " + std::to_string(len));
      const std::size_t count = static_cast<std::size_t>(len) * kParts;
      std::vector<C<T>> src(count);
      for (std::size_t k = 0; k < count; ++k) {
        const double v = std::sin(0.37 * static_cast<double>(k) + 0.1);
        src[k] = kSixteen<T> ? static_cast<C<T>>(std::lround(v * 32000)) : static_cast<C<T>>(v);
      }
      const std::vector<C<T>> want = expected<T>(src, len, family.model(len));
      Fenced<T> in(static_cast<std::size_t>(len)), out(static_cast<std::size_t>(len));
      std::memcpy(in.data(), src.data(), count * sizeof(C<T>));
      ASSERT_EQ(family.out(in.data(), out.data(), len), vyxStsOk);
      ASSERT_EQ(family.in(in.data(), len), vyxStsOk);
      const C<T>* outParts = reinterpret_cast<const C<T>*>(out.data());
      const C<T>* inParts = reinterpret_cast<const C<T>*>(in.data());
      for (std::size_t k = 0; k < count; ++k) {
        ASSERT_TRUE(sameBits(outParts[k], want[k]))
            << "component " << k << ": " << +outParts[k] << " against " << +want[k];
        ASSERT_TRUE(sameBits(inParts[k], want[k])) << "in place, component " << k;
      }
    }
  }
}

// The 16-bit products round in the caller's rounding mode: upwards here.
TYPED_TEST(WindowStepsTest, SixteenBitProductsRoundInTheCurrentMode) {
  using T = TypeParam;
  if constexpr (kSixteen<T>) {
    constexpr int kParts = Element<T>::kParts;
    for (const auto& family : familiesOf<T>()) {
      const int len = 37;
      SCOPED_TRACE(family.name);
      std::vector<C<T>> src(static_cast<std::size_t>(len) * kParts, 1001);
      _MM_SET_ROUNDING_MODE(_MM_ROUND_UP);
      std::vector<C<T>> want = expected<T>(src, len, family.model(len));
      std::vector<C<T>> got(src.size());
      ASSERT_EQ(
          family.out(reinterpret_cast<const T*>(src.data()), reinterpret_cast<T*>(got.data()), len),
          vyxStsOk);
      _MM_SET_ROUNDING_MODE(_MM_ROUND_NEAREST);
      EXPECT_EQ(got, want);
    }
  }
}

}  // namespace
