// The trigonometric kernels' own values, bit for bit: the worked values that fix their steps,
// zeros, denormals and the symmetries.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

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
        const Bits sine = negate ? c[1] ^ (Bits{1} << (sizeof(T) * 8 - 1)) : c[1];
        src[len - 1] = src[0] = std::bit_cast<T>(x);
        kernel.run(src.data(), first.data(), second.data(), len);
        for (int i : {0, len - 1}) {
          EXPECT_EQ(std::bit_cast<Bits>(first[i]), kernel.results == 2 ? sine : c[1])
              << std::hex << x << " at " << i;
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
    if (std::string_view(kernel.name).find("High") != std::string_view::npos) continue;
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
  const TrigKernel<float> high{"SinCosKernel_32f_High", 2, vyx::ownsElemSinCosKernel_32f_High};
  expectCases<std::uint32_t>(high, cases);
  expectCases<std::uint32_t>(high, kSingleTiny);
}

}  // namespace
