// The trigonometric kernels against MPFR: the largest error in ulp of the exact value, over
// every binade, the arguments nearest to multiples of pi/2 and the largest finite values.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string_view>
#include <vector>

#include "support/fp_environment.h"
#include "trig_kernels.h"

namespace {

using vyx::test::TrigKernel;

// |result - exact| in units of the last place of the exact value (the denormal spacing below
// the normal range).
template <class T>
double ulpError(T result, mpfr_t exact) {
  constexpr int kDigits = std::numeric_limits<T>::digits;
  constexpr int kMinExponent = std::numeric_limits<T>::min_exponent - 1;  // of the smallest normal
  mpfr_t difference;
  mpfr_init2(difference, 256);
  mpfr_set_d(difference, static_cast<double>(result), MPFR_RNDN);
  mpfr_sub(difference, difference, exact, MPFR_RNDN);
  long e = mpfr_zero_p(exact) ? kMinExponent : mpfr_get_exp(exact) - 1;
  e = std::max<long>(e, kMinExponent);
  mpfr_mul_2si(difference, difference, kDigits - 1 - e, MPFR_RNDN);
  const double error = std::fabs(mpfr_get_d(difference, MPFR_RNDN));
  mpfr_clear(difference);
  return error;
}

// Arguments of every binade from the smallest denormal to the largest value, and those next to
// multiples of pi/2 in the ordinary range.
template <class T>
std::vector<T> arguments(int perBinade) {
  using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
  constexpr int kFraction = std::numeric_limits<T>::digits - 1;
  constexpr Bits kTop = sizeof(T) == 4 ? 0xFF : 0x7FF;
  std::mt19937_64 random(20261228);
  std::vector<T> args;
  for (Bits e = 0; e < kTop; ++e)
    for (int i = 0; i < perBinade; ++i) {
      const Bits fraction = static_cast<Bits>(random()) & ((Bits{1} << kFraction) - 1);
      args.push_back(std::bit_cast<T>(static_cast<Bits>((e << kFraction) | fraction)));
    }
  for (int k = 1; k < 4000; k += 3) {
    const T near = static_cast<T>(k * 1.5707963267948966192313216916398L);
    args.push_back(near);
    args.push_back(std::nextafter(near, T(0)));
    args.push_back(std::nextafter(near, T(1e30)));
  }
  args.push_back(std::numeric_limits<T>::max());
  return args;
}

struct Errors {
  double sine = 0, cosine = 0;
};

template <class T>
Errors largestErrors(const TrigKernel<T>& kernel, const std::vector<T>& args) {
  const int n = static_cast<int>(args.size());
  std::vector<T> first(args.size()), second(args.size());
  kernel.run(args.data(), first.data(), second.data(), n);
  mpfr_t x, s, c;
  mpfr_inits2(256, x, s, c, static_cast<mpfr_ptr>(nullptr));
  Errors worst;
  for (int i = 0; i < n; ++i) {
    mpfr_set_d(x, static_cast<double>(args[i]), MPFR_RNDN);
    mpfr_sin_cos(s, c, x, MPFR_RNDN);
    if (kernel.computes == vyx::test::Computes::cosine) {
      worst.cosine = std::max(worst.cosine, ulpError(first[i], c));
      continue;
    }
    worst.sine = std::max(worst.sine, ulpError(first[i], s));
    if (kernel.results == 2) worst.cosine = std::max(worst.cosine, ulpError(second[i], c));
  }
  mpfr_clears(x, s, c, static_cast<mpfr_ptr>(nullptr));
  return worst;
}

// The largest error of both results relative to the exact values (which bounds the absolute
// error too, the values being at most 1).
double largestRelativeError(const TrigKernel<double>& kernel, const std::vector<double>& args) {
  const int n = static_cast<int>(args.size());
  std::vector<double> first(args.size()), second(args.size());
  kernel.run(args.data(), first.data(), second.data(), n);
  mpfr_t x, s, c, d;
  mpfr_inits2(256, x, s, c, d, static_cast<mpfr_ptr>(nullptr));
  double worst = 0;
  const auto relative = [&](double got, mpfr_t exact) {
    if (mpfr_zero_p(exact)) return got == 0.0 ? 0.0 : 1.0;
    mpfr_set_d(d, got, MPFR_RNDN);
    mpfr_sub(d, d, exact, MPFR_RNDN);
    mpfr_div(d, d, exact, MPFR_RNDN);
    return std::fabs(mpfr_get_d(d, MPFR_RNDN));
  };
  for (int i = 0; i < n; ++i) {
    mpfr_set_d(x, args[i], MPFR_RNDN);
    mpfr_sin_cos(s, c, x, MPFR_RNDN);
    worst = std::max({worst, relative(first[i], s), relative(second[i], c)});
  }
  mpfr_clears(x, s, c, d, static_cast<mpfr_ptr>(nullptr));
  return worst;
}

class TrigAccuracy : public vyx::test::FpEnvironmentTest {};

TEST_F(TrigAccuracy, SinCos32fMidWithinItsBound) {
  const auto args = arguments<float>(300);
  const Errors e = largestErrors(vyx::test::singleKernels()[0], args);
  EXPECT_LE(e.sine, 2.2);
  EXPECT_LE(e.cosine, 2.2);
}

TEST_F(TrigAccuracy, SinCos32fHighWithinItsBound) {
  const TrigKernel<float> high{"SinCosKernel_32f_High", vyx::test::Computes::sineCosine,
                               vyx::ownsElemSinCosKernel_32f_High};
  const Errors e = largestErrors(high, arguments<float>(300));
  EXPECT_LE(e.sine, 0.555);
  EXPECT_LE(e.cosine, 0.555);
}

TEST_F(TrigAccuracy, HighDoubleKernelsWithinTheirBound) {
  const auto args = arguments<double>(40);
  for (const auto& kernel : vyx::test::doubleKernels()) {
    if (std::string_view(kernel.name).find("High") == std::string_view::npos) continue;
    SCOPED_TRACE(kernel.name);
    const Errors e = largestErrors(kernel, args);
    EXPECT_LE(e.sine, 0.52);
    EXPECT_LE(e.cosine, 0.52);
  }
}

// Mid: 3 ulp for the sine, 3.7 ulp for the sine-cosine (the sampled 3.2 and a half) up to 2^23, 3.5
// for the cosine up to 26353586.125...; Fast: 7e-9 relative on its vector path up to 2^23. Beyond,
// the turn reduction holds 0.503 ulp (its bound in the High kernel; the Mid sine-cosine's 0.5003 is
// a sample's) and the Fast scalar routine 0.51 ulp (0.5109 met here: allowed 0.515).
TEST_F(TrigAccuracy, MidAndFastDoubleKernelsWithinTheirBounds) {
  const auto args = arguments<double>(40);
  const auto split = [&](double bound, std::vector<double>& small, std::vector<double>& large) {
    for (double x : args) (std::fabs(x) < bound ? small : large).push_back(x);
  };
  std::vector<double> small, large, small24, large24, cosSmall, cosLarge;
  split(0x1.000001p23, small, large);
  split(0x1.000001p24, small24, large24);
  split(26353586.125051916, cosSmall, cosLarge);
  for (const auto& kernel : vyx::test::doubleKernels()) {
    const std::string_view name(kernel.name);
    if (name.find("High") != std::string_view::npos) continue;
    SCOPED_TRACE(kernel.name);
    if (name == "SinKernel_64f_Fast") {
      EXPECT_LE(largestErrors(kernel, large24).sine, 0.515);
    } else if (name == "Sin_64f_Mid") {
      const Errors beyond = largestErrors(kernel, large24), e = largestErrors(kernel, small24);
      EXPECT_LE(beyond.sine, 0.503);
      EXPECT_LE(e.sine, 3.0);
    } else if (name == "SinCos_64f_Fast") {
      const Errors beyond = largestErrors(kernel, large);
      EXPECT_LE(std::max(beyond.sine, beyond.cosine), 0.515);
      EXPECT_LE(largestRelativeError(kernel, small), 7e-9);
    } else if (name == "SinCos_64f_Mid") {
      const Errors beyond = largestErrors(kernel, large), e = largestErrors(kernel, small);
      EXPECT_LE(std::max(beyond.sine, beyond.cosine), 0.503);
      EXPECT_LE(std::max(e.sine, e.cosine), 3.7);
    } else {
      const Errors beyond = largestErrors(kernel, cosLarge), e = largestErrors(kernel, cosSmall);
      EXPECT_LE(beyond.cosine, 0.503);
      EXPECT_LE(e.cosine, 3.5);
    }
  }
}

// The sine and cosine alone in single precision: on the main paths Mid within 2.4 (sine) and
// 2.47 ulp (cosine), High within 1 ulp, Fast within 1.53e-4 relative (sine) and 1.52e-4
// absolute (cosine); beyond the thresholds the shared path within 1 ulp. High's sine is near
// half an ulp.
TEST_F(TrigAccuracy, SingleSineAndCosineWithinTheirBounds) {
  const auto args = arguments<float>(300);
  std::vector<float> main19, large19, main4, large4;
  for (float x : args) {
    (std::fabs(x) <= 524288.0f ? main19 : large19).push_back(x);
    (std::fabs(x) <= 10000.0f ? main4 : large4).push_back(x);
  }
  struct Bound {
    const char* name;
    double main, beyond;
  };
  for (const Bound& b :
       {Bound{"Sin_32f_Mid", 2.4, 1.0}, Bound{"Sin_32f_High", 1.0, 1.0},
        Bound{"CosKernel_32f_Mid", 2.47, 1.0}, Bound{"Cos_32f_High", 1.0, 1.0},
        Bound{"SinKernel_32f_Fast", 0, 1.0}, Bound{"CosKernel_32f_Fast", 0, 1.0}}) {
    SCOPED_TRACE(b.name);
    TrigKernel<float> kernel{};
    for (const auto& k : vyx::test::singleKernels())
      if (std::string_view(k.name) == b.name) kernel = k;
    const bool fast = b.main == 0;
    const Errors beyond = largestErrors(kernel, fast ? large4 : large19);
    EXPECT_LE(std::max(beyond.sine, beyond.cosine), b.beyond);
    if (!fast) {
      const Errors e = largestErrors(kernel, main19);
      EXPECT_LE(std::max(e.sine, e.cosine), b.main);
    } else {
      const std::vector<float>& x = main4;
      std::vector<float> y(x.size());
      kernel.run(x.data(), y.data(), nullptr, static_cast<int>(x.size()));
      // The sine: 1.53e-4 relative, plus the two-part pi's 3.4e-15 for each multiple of pi
      // removed (1.1e-11 at 10000), which counts near the zeros.
      bool holds = true;
      for (std::size_t i = 0; i < x.size() && holds; ++i) {
        const bool sine = kernel.computes == vyx::test::Computes::sine;
        const auto xi = static_cast<long double>(x[i]);
        const long double exact = sine ? sinl(xi) : cosl(xi);
        const long double error = std::fabs(static_cast<long double>(y[i]) - exact);
        holds = sine ? error <= 1.53e-4L * std::fabs(exact) + 1.2e-11L : error <= 1.52e-4L;
        EXPECT_TRUE(holds) << static_cast<double>(x[i]);
      }
    }
  }
}

}  // namespace
