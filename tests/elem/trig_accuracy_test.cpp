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
    worst.sine = std::max(worst.sine, ulpError(first[i], s));
    if (kernel.results == 2) worst.cosine = std::max(worst.cosine, ulpError(second[i], c));
  }
  mpfr_clears(x, s, c, static_cast<mpfr_ptr>(nullptr));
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
  const TrigKernel<float> high{"SinCosKernel_32f_High", 2, vyx::ownsElemSinCosKernel_32f_High};
  const Errors e = largestErrors(high, arguments<float>(300));
  EXPECT_LE(e.sine, 0.555);
  EXPECT_LE(e.cosine, 0.555);
}

}  // namespace
