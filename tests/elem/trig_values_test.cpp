// The trigonometric kernels' own values, bit for bit: the worked values that fix their steps,
// zeros, denormals and the symmetries.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "elem/trig/turn_reduction_64f.h"
#include "support/fp_environment.h"
#include "trig_kernels.h"

namespace {

using vyx::test::TrigKernel;

struct Case32 {
  std::uint32_t x, sin, cos;
};

template <class Bits, class T>
void expectCases(const TrigKernel<T>& kernel, const std::vector<std::array<Bits, 3>>& cases) {
  SCOPED_TRACE(kernel.name);
  // Each case in a main block and in a tail step, and negated.
  for (const auto& c : cases) {
    for (int len : {1, 40}) {
      for (bool negate : {false, true}) {
        std::vector<T> src(len, T(0.25)), first(len), second(len);
        const Bits x = negate ? c[0] ^ (Bits{1} << (sizeof(T) * 8 - 1)) : c[0];
        const bool odd = kernel.computes != vyx::test::Computes::cosine;
        const Bits sine = negate && odd ? c[1] ^ (Bits{1} << (sizeof(T) * 8 - 1)) : c[1];
        src[len - 1] = src[0] = std::bit_cast<T>(x);
        kernel.run(src.data(), first.data(), second.data(), len);
        for (int i : {0, len - 1}) {
          EXPECT_EQ(std::bit_cast<Bits>(first[i]), sine) << std::hex << x << " at " << i;
          if (kernel.results == 2) {
            EXPECT_EQ(std::bit_cast<Bits>(second[i]), c[2]) << std::hex << x << " at " << i;
          }
        }
      }
    }
  }
}

class TrigValues : public vyx::test::FpEnvironmentTest {};

// Zeros keep their sign in the sine and give a cosine of 1; the smallest denormal is its own
// sine.
const std::vector<std::array<std::uint32_t, 3>> kSingleTiny = {
    {0x00000000, 0x00000000, 0x3F800000},
    {0x00000001, 0x00000001, 0x3F800000},
    {0x00012345, 0x00012345, 0x3F800000},
};

TEST_F(TrigValues, SinCos32fMidAndFast) {
  const std::vector<std::array<std::uint32_t, 3>> cases = {
      {0x3F800000, 0x3F576AA5, 0x3F0A5140}, {0x40000000, 0x3F68C7B8, 0xBED51132},
      {0x41200000, 0xBF0B44F7, 0xBF56CD65}, {0x3FC90FDB, 0x3F800000, 0xB33BBD2E},
      {0x40490FDB, 0xB3BBBD2E, 0xBF800000}, {0x48FFFFFF, 0x3E0C03D2, 0x3F7D987B},
      {0x49000000, 0x3E2BA40F, 0x3F7C60CD}, {0x49742400, 0xBEB3325A, 0x3F6FCEFE},
      {0x4B800000, 0xBF47917D, 0x3F2056B4}, {0x7149F2CA, 0xBF4A89B0, 0xBF1C9221},
      {0x7F7FFFFF, 0xBF0599B3, 0x3F5A5F97}};
  for (const auto& kernel : vyx::test::singleKernels()) {
    if (std::string_view(kernel.name).substr(0, 10) != "SinCos_32f") continue;
    expectCases<std::uint32_t>(kernel, cases);
    expectCases<std::uint32_t>(kernel, kSingleTiny);
  }
}

TEST_F(TrigValues, SinCos32fHigh) {
  const std::vector<std::array<std::uint32_t, 3>> cases = {
      {0x38D1B717, 0x38D1B717, 0x3F800000}, {0x3F800000, 0x3F576AA4, 0x3F0A5140},
      {0x40000000, 0x3F68C7B7, 0xBED51133}, {0x41200000, 0xBF0B44F8, 0xBF56CD64},
      {0x3FC90FDB, 0x3F800000, 0xB33BBD2E}, {0x40490FDB, 0xB3BBBD2E, 0xBF800000},
      {0x48FFFFFF, 0x3E0C03D2, 0x3F7D987B}, {0x49000000, 0x3E2BA40F, 0x3F7C60CC},
      {0x49742400, 0xBEB33259, 0x3F6FCEFD}, {0x4B800000, 0xBF47917C, 0x3F2056B4},
      {0x7149F2CA, 0xBF4A89B0, 0xBF1C9222}, {0x6F79BE45, 0x3F800000, 0xB0DDEEA9},
      {0x7F7FFFFF, 0xBF0599B3, 0x3F5A5F96}};
  const TrigKernel<float> high{"SinCosKernel_32f_High", vyx::test::Computes::sineCosine,
                               vyx::ownsElemSinCosKernel_32f_High};
  expectCases<std::uint32_t>(high, cases);
  expectCases<std::uint32_t>(high, kSingleTiny);
}

// {x, sin x, cos x} in doubles; negated arguments give the negated sine and the same cosine.
void expectDoubleCases(const TrigKernel<double>& kernel,
                       const std::vector<std::array<double, 3>>& cases) {
  std::vector<std::array<std::uint64_t, 3>> bits;
  for (const auto& c : cases)
    bits.push_back({std::bit_cast<std::uint64_t>(c[0]), std::bit_cast<std::uint64_t>(c[1]),
                    std::bit_cast<std::uint64_t>(c[2])});
  if (kernel.computes == vyx::test::Computes::cosine)
    for (auto& b : bits) b[1] = b[2];
  expectCases<std::uint64_t>(kernel, bits);
}

TrigKernel<double> doubleKernel(const char* name) {
  for (const auto& k : vyx::test::doubleKernels())
    if (std::string_view(k.name) == name) return k;
  ADD_FAILURE() << name;
  return {};
}

const std::vector<std::array<double, 3>> kHighCases = {
    {0.0, 0.0, 1.0},
    {5e-324, 5e-324, 1.0},
    {1e-310, 1e-310, 1.0},
    {16777216.0, -0.7795636732177778, 0.6263229832915329},
    {16777216.000000004, -0.7795636708845428, 0.6263229861956339},
    {3.141592653589793, 1.2246467991473532e-16, -1.0},
    {5.319372648326541e+255, 1.0, -4.687165924254628e-19},
    {1e22, -0.8522008497671888, 0.523214785395139},
    {1.7976931348623157e308, 0.004961954789184062, -0.9999876894265599},
};

TEST_F(TrigValues, SinCos64fHigh) {
  expectDoubleCases(doubleKernel("SinCos_64f_High"), kHighCases);
}

TEST_F(TrigValues, Cos64fHigh) {
  auto cases = kHighCases;
  const std::vector<std::array<double, 3>> more = {
      {1.5707963267948966, 1.0, std::bit_cast<double>(0x3C91A62633145C07ULL)},
      {0.5, 0, 0.8775825618903728},
      {1.0, 0, 0.5403023058681398},
      {10.0, 0, -0.8390715290764524},
      {1e300, 0, std::bit_cast<double>(0xBFE2699022ADC4C1ULL)},
      {16777216.0, 0, std::bit_cast<double>(0x3FE40AD67F3F0C9AULL)},
      {16777216.000000004, 0, std::bit_cast<double>(0x3FE40AD680CE2F92ULL)},
  };
  cases.insert(cases.end(), more.begin(), more.end());
  expectDoubleCases(doubleKernel("Cos_64f_High"), cases);
}

// The turn reduction itself: the index and the remainder, bit for bit.
TEST_F(TrigValues, TurnReduction) {
  struct Case {
    double a;
    std::uint64_t k;
    double rHi, rLo;
  };
  const Case cases[] = {
      {1e22, 429, -0.0016141494030211965, -2.3915724230093565e-19},
      {-1e22, 83, 0.0016141494030211965, 2.3915724230093565e-19},
      {16777216.0, 439, 0.0018759134450175466, 1.4221732197242889e-19},
      {5.319372648326541e+255, 128, 4.687165924254305e-19, 3.225493924242886e-32},
      {-1e-10, 0, -1e-10, 0.0},
      {-0.0, 0, -0.0, 0.0},
  };
  for (const Case& c : cases) {
    const auto t = vyx::elem::reduceTurns(vyx::simd::broadcast(c.a));
    EXPECT_EQ(vyx::simd::extract(t.k, 3) & 0x1FF, c.k) << c.a;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(vyx::simd::extract(t.rHi, 3)),
              std::bit_cast<std::uint64_t>(c.rHi))
        << c.a;
    EXPECT_EQ(vyx::simd::extract(t.rLo, 3), c.rLo) << c.a;
  }
}

TEST_F(TrigValues, SinCos64fMid) {
  constexpr double kBelowOne = 0.9999999999999999;
  expectDoubleCases(doubleKernel("SinCos_64f_Mid"),
                    {{0.0, 0.0, 1.0},
                     {5e-324, 5e-324, kBelowOne},
                     {1e-310, 1e-310, kBelowOne},
                     {1e-300, 1e-300, kBelowOne},
                     {1e-8, 1e-8, kBelowOne},
                     {1.5707963267948966, 1.0, 6.123233995736766e-17},
                     {3.141592653589793, 1.2246467991473532e-16, -kBelowOne},
                     {8388608.0, 0.4322482022567978, -0.9017546737587592},
                     {8388608.000000002, 0.4322482005771488, -0.9017546745638844},
                     {1e22, -0.8522008497671888, 0.523214785395139}});
}

TEST_F(TrigValues, SinCos64fFast) {
  constexpr double kShort = 0.9999999999999982;
  expectDoubleCases(doubleKernel("SinCos_64f_Fast"),
                    {{0.0, 0.0, 1.0},
                     {5e-324, 5e-324, kShort},
                     {1e-20, 1e-20, kShort},
                     {1.0, 0.8414709796697977, 0.5403023086701383},
                     {3.141592653589793, 1.224646799147353e-16, -kShort},
                     {8388608.0, 0.4322482052088729, -0.9017546731800687},
                     {8388608.000000002, 0.4322482005771488, -0.9017546745638844},
                     {1e300, -0.8178819121159085, -0.5753861119575491},
                     {5.319372648326541e+255, 1.0, -4.687165924254628e-19}});
}

TEST_F(TrigValues, Cos64fMidAndFast) {
  const std::vector<std::array<double, 3>> cases = {
      {0.0, 0, 1.0},
      {5e-324, 0, 1.0},
      {0x1p-27, 0, std::bit_cast<double>(0x3FEFFFFFFFFFFFFFULL)},
      {std::nextafter(0x1p-27, 0.0), 0, 1.0},
      {1.5707963267948966, 0, std::bit_cast<double>(0x3C91A62633145C07ULL)},
      {3.141592653589793, 0, -1.0},
      {6.283185307179586, 0, 1.0},
      {26353586.125051912, 0, -1.0},
      {26353586.125051916, 0, -1.0},
      {1e22, 0, 0.523214785395139},
      {1.7976931348623157e308, 0, -0.9999876894265599}};
  expectDoubleCases(doubleKernel("Cos_64f_Mid"), cases);
  expectDoubleCases(doubleKernel("Cos_64f_Fast"), cases);
}

TEST_F(TrigValues, Sin64fHighAndMid) {
  const std::vector<std::array<double, 3>> shared = {
      {0.0, 0.0, 0},
      {5e-324, 5e-324, 0},
      {1e-300, 1e-300, 0},
      {1.0, 0.8414709848078965, 0},
      {3.141592653589793, 1.2246467991473532e-16, 0},
      {100.0, -0.5063656411097588, 0},
      {16777216.000000004, -0.7795636708845428, 0},
      {16777216.5, -0.3838562518943923, 0},
      {1e10, -0.4875060250875107, 0},
      {1e22, -0.8522008497671888, 0},
      {1e100, -0.3806377310050287, 0},
      {1e300, -0.8178819121159085, 0},
      {1.7976931348623157e308, 0.004961954789184062, 0}};
  auto high = shared, mid = shared;
  high.push_back({1000000.0, -0.34999350217129294, 0});
  high.push_back({16777216.0, -0.7795636732177778, 0});
  mid[5][1] = -0.5063656411097587;
  mid.push_back({0.5, 0.47942553860420295, 0});
  mid.push_back({2.5, 0.5984721441039564, 0});
  mid.push_back({16777216.0, -0.7795636732177779, 0});
  expectDoubleCases(doubleKernel("Sin_64f_High"), high);
  expectDoubleCases(doubleKernel("Sin_64f_Mid"), mid);
}

TrigKernel<float> singleKernel(const char* name) {
  for (const auto& k : vyx::test::singleKernels())
    if (std::string_view(k.name) == name) return k;
  ADD_FAILURE() << name;
  return {};
}

// {x, f(x)} as bit patterns; the sine is odd and the cosine even, which the cases check too.
void expectSingleCases(const char* name, const std::vector<std::array<std::uint32_t, 2>>& cases) {
  std::vector<std::array<std::uint32_t, 3>> rows;
  for (const auto& c : cases) rows.push_back({c[0], c[1], c[1]});
  expectCases<std::uint32_t>(singleKernel(name), rows);
}

std::uint32_t bitsOf(float x) { return std::bit_cast<std::uint32_t>(x); }

TEST_F(TrigValues, Sin32f) {
  // The three share the path beyond their thresholds.
  const std::vector<std::array<std::uint32_t, 2>> beyond = {
      {0x49000001, bitsOf(0.228866398f)},
      {0x7F7FFFFF, bitsOf(-0.521876514f)},
      {bitsOf(1.0e6f), bitsOf(-0.349993497f)},
      {bitsOf(10000.001f), bitsOf(-0.306544095f)}};
  auto high = beyond, mid = beyond;
  const std::vector<std::array<std::uint32_t, 2>> highOwn = {
      {0x00000000, 0x00000000},           {0x00000001, 0x00000001},
      {0x3F800000, bitsOf(0.841470957f)}, {0x40200000, bitsOf(0.598472118f)},
      {0x3FC90FDB, 0x3F800000},           {0x40490FDB, 0xB3BBBD2E},
      {0x49000000, bitsOf(0.167618021f)}};
  const std::vector<std::array<std::uint32_t, 2>> midOwn = {
      {0x00000000, 0x00000000},
      {0x807FFFFF, 0x807FFFFF},
      {bitsOf(0.000443633005f), bitsOf(0.000443633005f)},
      {bitsOf(0.000443633035f), bitsOf(0.000443633005f)},
      {0x3F800000, bitsOf(0.841470957f)},
      {0x40200000, bitsOf(0.598472178f)},
      {0x3FC90FDB, bitsOf(0.99999994f)},
      {0x40490FDB, 0xB3BBBD2E},
      {0x40C90FDB, bitsOf(1.74845553e-07f)},
      {0x41200000, bitsOf(-0.54402107f)},
      {0x42C80000, bitsOf(-0.506365657f)},
      {0x48FFFFFF, bitsOf(0.136733323f)},
      {0x49000000, bitsOf(0.167618021f)},
      {0x4B000000, bitsOf(0.432248205f)}};
  high.insert(high.end(), highOwn.begin(), highOwn.end());
  mid.insert(mid.end(), midOwn.begin(), midOwn.end());
  expectSingleCases("Sin_32f_High", high);
  expectSingleCases("Sin_32f_Mid", mid);
  expectSingleCases("SinKernel_32f_Fast", {{0x00000000, 0x00000000},
                                           {0x00000001, 0x00000001},
                                           {bitsOf(1.0e-10f), bitsOf(9.99885313e-11f)},
                                           {0x3F800000, bitsOf(0.841540933f)},
                                           {0x3FC90FDB, bitsOf(0.999998212f)},
                                           {0x40490FDB, bitsOf(-8.74127508e-08f)},
                                           {0x42C80000, bitsOf(-0.506386757f)},
                                           {0x461C4000, bitsOf(-0.305598974f)},
                                           {bitsOf(10000.001f), bitsOf(-0.306544095f)},
                                           {bitsOf(1.0e6f), bitsOf(-0.349993497f)}});
}

TEST_F(TrigValues, Cos32f) {
  const std::vector<std::array<std::uint32_t, 2>> tiny = {
      {0x00000000, 0x3F800000}, {0x00000001, 0x3F800000}, {0x007FFFFF, 0x3F800000}};
  auto high = tiny, mid = tiny, fast = tiny;
  const std::vector<std::array<std::uint32_t, 2>> highOwn = {
      {0x33800000, 0x3F800000},
      {0x39800000, 0x3F800000},
      {0x3F000000, bitsOf(0.87758255f)},
      {0x3F800000, bitsOf(0.540302336f)},
      {0x3FC90FDB, 0xB33BBD2E},
      {0x40490FDB, 0xBF800000},
      {bitsOf(static_cast<float>(3 * 1.5707963267948966)), bitsOf(1.19248806e-08f)},
      {0x40C90FDB, 0x3F800000},
      {0x42C80000, bitsOf(0.862318873f)},
      {0x49000000, bitsOf(0.985852003f)},
      {0x49000001, bitsOf(0.973457873f)},
      {0x49000010, bitsOf(0.391612411f)},
      {bitsOf(1.0e6f), bitsOf(0.936752141f)},
      {0x7F7FFFFF, bitsOf(0.853021026f)}};
  const std::vector<std::array<std::uint32_t, 2>> midOwn = {
      {0x337FFFFF, 0x3F800000},           {0x33800000, 0x3F800000},
      {0x34A00000, bitsOf(0.99999994f)},  {0x3F000000, bitsOf(0.87758255f)},
      {0x3F800000, bitsOf(0.540302277f)}, {0x3FC90FDB, 0xB33BBD2E},
      {0x40490FDB, 0xBF7FFFFF},           {0x42C80000, bitsOf(0.862318873f)},
      {0x49000000, bitsOf(0.985852003f)}, {0x49000001, bitsOf(0.973457873f)},
      {0x7F7FFFFF, bitsOf(0.853021026f)}};
  const std::vector<std::array<std::uint32_t, 2>> fastOwn = {
      {0x337FFFFF, 0x3F800000},
      {0x33800000, bitsOf(0.999997318f)},
      {0x3F000000, bitsOf(0.877624989f)},
      {0x3F800000, bitsOf(0.540333509f)},
      {0x40000000, bitsOf(-0.41614604f)},
      {0x3FC90FDB, bitsOf(-4.37063754e-08f)},
      {0x40490FDB, bitsOf(-0.999997318f)},
      {0x42C80000, bitsOf(0.862374783f)},
      {0x461C4000, bitsOf(-0.952077389f)},
      {bitsOf(10000.001f), bitsOf(-0.951856434f)},
      {0x7F7FFFFF, bitsOf(0.853021026f)}};
  high.insert(high.end(), highOwn.begin(), highOwn.end());
  mid.insert(mid.end(), midOwn.begin(), midOwn.end());
  fast.insert(fast.end(), fastOwn.begin(), fastOwn.end());
  expectSingleCases("Cos_32f_High", high);
  expectSingleCases("CosKernel_32f_Mid", mid);
  expectSingleCases("CosKernel_32f_Fast", fast);
}

TEST_F(TrigValues, Sin64fFast) {
  expectDoubleCases(doubleKernel("SinKernel_64f_Fast"),
                    {{0.0, 0.0, 0},
                     {5e-324, 5e-324, 0},
                     {1.0, 0.8414709796697977, 0},
                     {0.5, 0.4794255417342622, 0},
                     {2.5, 0.5984721458215945, 0},
                     {100.0, -0.5063656441848426, 0},
                     {3.141592653589793, 1.224646799147353e-16, 0},
                     {16777216.0, -0.7795636681736432, 0},
                     {16777216.000000004, -0.7795636708845428, 0},
                     {50331648.0, -0.443666772590525, 0},
                     {1073741824.0, -0.6173264150460421, 0},
                     {1e10, -0.4875060250875107, 0},
                     {1e300, -0.8178819121159085, 0}});
}

}  // namespace
