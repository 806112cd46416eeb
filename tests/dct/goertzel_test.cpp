// Goertzel: every form against the defining sum in long double at every length residue and at
// bin, edge and arbitrary frequencies; the checks and their order; the 16-bit scaling and
// saturation in every rounding mode.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <complex>
#include <functional>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "support/fenced.h"
#include "support/fp_environment.h"
#include "vyxs/dct.h"

namespace vyx::test {
namespace {

using Complex = std::complex<long double>;

Complex reference(const std::vector<Complex>& x, long double f) {
  Complex sum = 0;
  for (std::size_t n = 0; n < x.size(); ++n) {
    // f n reduced modulo 1 keeps the phase exact for long vectors.
    const long double turns = std::fmod(f * static_cast<long double>(n), 1.0L);
    const long double a = -2 * std::numbers::pi_v<long double> * turns;
    sum += x[n] * Complex(std::cos(a), std::sin(a));
  }
  return sum;
}

// One form with its samples made from the complex test values, its result read as complex.
struct Form {
  const char* name;
  bool complexData;
  long double bound;    // relative to the sum of magnitudes
  bool carriesEpsilon;  // real single precision four-stream forms
  bool singleFrequency;
  std::function<VyxStatus(const std::vector<Complex>&, double, Complex&)> run;
};

template <class S, class Out, class F, class Count>
Form formOf(const char* name, VyxStatus (*f)(const S*, Count, Out*, F), long double bound) {
  constexpr bool complexData = !std::is_floating_point_v<S>;
  constexpr bool epsilon = std::is_same_v<S, float> && std::is_same_v<Count, int>;
  return {name,
          complexData,
          bound,
          epsilon,
          std::is_same_v<F, float>,
          [f](const std::vector<Complex>& x, double freq, Complex& out) {
            Fenced<S> src(x.size());
            for (std::size_t i = 0; i < x.size(); ++i) {
              if constexpr (complexData)
                src[i] = {static_cast<decltype(src[i].re)>(x[i].real()),
                          static_cast<decltype(src[i].re)>(x[i].imag())};
              else
                src[i] = static_cast<S>(x[i].real());
            }
            Out value{};
            const VyxStatus s =
                f(src.data(), static_cast<Count>(x.size()), &value, static_cast<F>(freq));
            out = Complex(value.re, value.im);
            return s;
          }};
}

std::vector<Form> floatForms() {
  return {formOf("32f", vyxsGoertz_32f, 2e-6L),    formOf("32f_L", vyxsGoertz_32f_L, 1e-7L),
          formOf("32fc", vyxsGoertz_32fc, 2e-6L),  formOf("32fc_L", vyxsGoertz_32fc_L, 1e-7L),
          formOf("64f", vyxsGoertz_64f, 1e-13L),   formOf("64f_L", vyxsGoertz_64f_L, 1e-14L),
          formOf("64fc", vyxsGoertz_64fc, 1e-13L), formOf("64fc_L", vyxsGoertz_64fc_L, 1e-13L)};
}

TEST(Goertzel, EveryFormMatchesTheDefiningSum) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  for (const Form& form : floatForms()) {
    for (const std::size_t len : {1, 2, 3, 4, 5, 6, 7, 8, 9, 100, 1001}) {
      std::vector<Complex> x(len);
      for (Complex& v : x) {
        // Exact in single precision, so that every form sees the same samples.
        const float re = static_cast<float>(value(random)), im = static_cast<float>(value(random));
        v = Complex(re, form.complexData ? im : 0.0f);
      }
      long double magnitude = 0;
      for (const Complex& v : x) magnitude += std::abs(v);
      for (const double freq :
           {0.0, 0.5, len > 3 ? 3.0 / static_cast<double>(len) : 0.25, 0.123456, 0.999}) {
        Complex got;
        ASSERT_EQ(form.run(x, freq, got), vyxStsOk) << form.name;
        const long double f = form.singleFrequency ? static_cast<float>(freq) : freq;
        const Complex want = reference(x, f);
        // Real single precision streams add 1e-7 i per sample, turned with it.
        const long double slack = form.carriesEpsilon ? 1.1e-7L * len : 0.0L;
        EXPECT_LE(std::abs(got - want),
                  form.bound * magnitude * (1 + std::log2(len + 1.0L)) + slack)
            << form.name << " len " << len << " f " << freq;
      }
    }
  }
}

// The header's measured figures on a million samples of [-1, 1], each frequency it names, with
// the phase reduced exactly: f = high + low, high of 24 bits, so that high n is exact in long
// double.
TEST(Goertzel, HoldsTheStatedFiguresOnAMillionSamples) {
  const std::size_t len = 1000000;
  std::mt19937 random(5);
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  std::vector<Complex> real(len), complex(len);
  long double realMagnitude = 0, complexMagnitude = 0;
  for (std::size_t i = 0; i < len; ++i) {
    const float re = static_cast<float>(value(random)), im = static_cast<float>(value(random));
    const float other = static_cast<float>(value(random));
    real[i] = Complex(other, 0), complex[i] = Complex(re, im);
    realMagnitude += std::fabs(other), complexMagnitude += std::abs(complex[i]);
  }
  auto exactSum = [](const std::vector<Complex>& x, double f) {
    const double high = static_cast<float>(f);
    const long double low = static_cast<long double>(f) - high;
    auto root = [&](std::size_t n) {
      long double turns = static_cast<long double>(high) * static_cast<long double>(n);
      turns -= std::floor(turns);
      turns += low * static_cast<long double>(n);
      const long double a = -2 * std::numbers::pi_v<long double> * (turns - std::floor(turns));
      return Complex(std::cos(a), std::sin(a));
    };
    // Blocks of 256 turned by one exact root each, within them by a step: some 1e-17 a term.
    const Complex step = root(1);
    Complex sum = 0;
    for (std::size_t start = 0; start < x.size(); start += 256) {
      Complex turn = root(start);
      for (std::size_t n = start; n < std::min(start + 256, x.size()); ++n, turn *= step)
        sum += x[n] * turn;
    }
    return sum;
  };
  struct Figure {
    double freq;
    long double recurrence;
  };
  const Figure figures[] = {{0.123, 1e-13L},    {0, 8e-11L},          {0.4999, 8e-11L},
                            {0.5, 8e-11L},      {1e-3, 3.5e-12L},     {1e-6, 4e-10L},
                            {0.999999, 4e-10L}, {0.5000001, 4.7e-9L}, {1e-9, 3.1e-8L}};
  for (const Figure& figure : figures) {
    const Complex realSingle = exactSum(real, static_cast<float>(figure.freq));
    const Complex complexSingle = exactSum(complex, static_cast<float>(figure.freq));
    const Complex realDouble = exactSum(real, figure.freq);
    const Complex complexDouble = exactSum(complex, figure.freq);
    for (const Form& form : floatForms()) {
      Complex got;
      ASSERT_EQ(form.run(form.complexData ? complex : real, figure.freq, got), vyxStsOk);
      const Complex want = form.singleFrequency ? (form.complexData ? complexSingle : realSingle)
                                                : (form.complexData ? complexDouble : realDouble);
      const std::string name = form.name;
      const long double bound = name == "32f" || name == "32fc"       ? 6.2e-6L
                                : name == "32f_L" || name == "32fc_L" ? 5.3e-8L
                                : name == "64f_L"                     ? 2.9e-13L
                                                                      : figure.recurrence;
      const long double magnitude = form.complexData ? complexMagnitude : realMagnitude;
      EXPECT_LE(std::abs(got - want), bound * magnitude) << name << " f " << figure.freq;
    }
  }
}

TEST(Goertzel, RealSinglePrecisionStreamsCarryTheirEpsilon) {
  // At rFreq 0 the imaginary part counts the samples that carried 1e-7: the four-stream
  // samples and, but for x[0] when len mod 4 is odd, the leading ones.
  const float epsilon = 1.0e-7f;
  for (const int len : {1, 4, 5, 6, 7, 8}) {
    std::vector<float> x(len, 1.0f);
    Vyx32fc value{};
    ASSERT_EQ(vyxsGoertz_32f(x.data(), len, &value, 0.0f), vyxStsOk);
    const int carried = len % 4 % 2 != 0 ? len - 1 : len;
    EXPECT_EQ(value.re, static_cast<float>(len)) << len;
    EXPECT_NEAR(value.im, carried * epsilon, 1e-12) << len;
  }
}

TEST(Goertzel, ChecksInOrder) {
  const float x[4] = {1, 2, 3, 4};
  Vyx32fc value{7, 7};
  EXPECT_EQ(vyxsGoertz_32f(nullptr, 0, &value, 2.0f), vyxStsNullPointer);
  EXPECT_EQ(vyxsGoertz_32f(x, 4, nullptr, 0.1f), vyxStsNullPointer);
  EXPECT_EQ(vyxsGoertz_32f(x, 0, &value, 2.0f), vyxStsBadSize);
  EXPECT_EQ(vyxsGoertz_32f(x, INT_MIN, &value, 0.1f), vyxStsBadSize);
  EXPECT_EQ(vyxsGoertz_32f_L(x, -1, &value, 0.1f), vyxStsBadSize);
  EXPECT_EQ(vyxsGoertz_32f_L(x, LLONG_MIN, &value, 0.1f), vyxStsBadSize);
  EXPECT_EQ(vyxsGoertz_32f(x, 4, &value, 1.0f), vyxStsRelFreqOutOfRange);
  EXPECT_EQ(vyxsGoertz_32f(x, 4, &value, -std::numeric_limits<float>::denorm_min()),
            vyxStsRelFreqOutOfRange);
  const double xd[2] = {1, 2};
  Vyx64fc valueD{7, 7};
  EXPECT_EQ(vyxsGoertz_64f(xd, 2, &valueD, std::nextafter(1.0, 2.0)), vyxStsRelFreqOutOfRange);
  EXPECT_EQ(vyxsGoertz_64fc_L(reinterpret_cast<const Vyx64fc*>(xd), 1, &valueD, 1.0),
            vyxStsRelFreqOutOfRange);
  EXPECT_EQ(value.re, 7.0f);
  EXPECT_EQ(valueD.re, 7.0);
  // -0.0 is 0; a NaN frequency is computed with.
  EXPECT_EQ(vyxsGoertz_32f(x, 4, &value, -0.0f), vyxStsOk);
  EXPECT_EQ(value.re, 10.0f);
  EXPECT_EQ(vyxsGoertz_64f(xd, 2, &valueD, std::nan("")), vyxStsOk);
  EXPECT_TRUE(std::isnan(valueD.re) && std::isnan(valueD.im));
  const Vyx16s s[2] = {1, 2};
  Vyx16sc v16{0, 0};
  EXPECT_EQ(vyxsGoertz_16s_Sfs(s, 2, &v16, std::nanf(""), 0), vyxStsOk);
  EXPECT_EQ(v16.re, 32767);
  EXPECT_EQ(v16.im, 32767);
}

class GoertzelScaled : public FpEnvironmentTest {};

TEST_F(GoertzelScaled, ScalesRoundsAndSaturatesInEveryMode) {
  const Vyx16s full[4] = {32767, 32767, 32767, 32767};
  const Vyx16s negative[4] = {-32768, -32768, -32768, -32768};
  struct Row {
    const Vyx16s* x;
    int len, scaleFactor;
    Vyx16s want;
  };
  const Vyx16s small[3] = {3, 2, 0};  // sum 5: halves at scale factor 1 tie to even
  const Vyx16s seven[1] = {7};
  const Row rows[] = {{full, 4, 0, 32767},      {full, 4, 2, 32767},    {negative, 4, 0, -32768},
                      {negative, 4, 3, -16384}, {small, 3, 1, 2},       {seven, 1, 1, 4},
                      {seven, 1, -3, 56},       {seven, 1, INT_MAX, 0}, {seven, 1, INT_MIN, 32767},
                      {small, 2, 127, 0}};
  for (const unsigned mode : {0x0000u, 0x2000u, 0x4000u, 0x6000u}) {
    for (const Row& row : rows) {
      _mm_setcsr(kDefaultMxcsr | mode);
      Vyx16sc value{1, 1};
      ASSERT_EQ(vyxsGoertz_16s_Sfs(row.x, row.len, &value, 0.0f, row.scaleFactor), vyxStsOk);
      // A scaling that saturates raises no overflow (nor invalid, nor divide-by-zero).
      EXPECT_EQ(_mm_getcsr() & 0x0Du, 0u) << row.len << " " << row.scaleFactor << " mode " << mode;
      EXPECT_EQ(value.re, row.want) << row.len << " " << row.scaleFactor << " mode " << mode;
      EXPECT_EQ(value.im, 0);
    }
    _mm_setcsr(kDefaultMxcsr | mode);
    // The complex form at rFreq 0.5: the alternating sum of each part.
    const Vyx16sc pairs[3] = {{100, -7}, {40, 3}, {-10, 2}};
    Vyx16sc value{};
    ASSERT_EQ(vyxsGoertz_16sc_Sfs(pairs, 3, &value, 0.5f, 1), vyxStsOk);
    EXPECT_EQ(value.re, 25);  // 50 / 2
    EXPECT_EQ(value.im, -4);  // -8 / 2
  }
  _mm_setcsr(kDefaultMxcsr);
}

TEST(Goertzel, ComplexFormsOfRealDataAgreeWithTheRealForms) {
  std::vector<double> x(37);
  std::vector<Vyx64fc> xc(37);
  for (int i = 0; i < 37; ++i) {
    x[i] = std::sin(i * 0.37);
    xc[i] = {x[i], 0.0};
  }
  Vyx64fc a{}, b{}, c{};
  ASSERT_EQ(vyxsGoertz_64f(x.data(), 37, &a, 0.3), vyxStsOk);
  ASSERT_EQ(vyxsGoertz_64fc(xc.data(), 37, &b, 0.3), vyxStsOk);
  ASSERT_EQ(vyxsGoertz_64f_L(x.data(), 37, &c, 0.3), vyxStsOk);
  EXPECT_NEAR(a.re, b.re, 1e-13);
  EXPECT_NEAR(a.im, b.im, 1e-13);
  EXPECT_NEAR(a.re, c.re, 1e-13);
  EXPECT_NEAR(a.im, c.im, 1e-13);
}

}  // namespace
}  // namespace vyx::test
