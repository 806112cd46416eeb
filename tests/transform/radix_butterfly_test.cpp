// The radix butterflies against their worked values, to the bit: each run as a first stage of
// one sub-transform, so that the value goes through the kernel as a plan calls it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "support/fenced.h"
#include "transform/radix/stages.h"

namespace vyx::radix {
namespace {

// On fenced arrays: a read or write past either end of the sub-transform faults.
template <int kRadix, Direction kDirection, class T>
std::vector<T> transformOne(const std::vector<T>& pairs) {
  test::Fenced<T> in(2 * kRadix), out(2 * kRadix);
  std::copy(pairs.begin(), pairs.end(), in.data());
  firstStage<kRadix, kDirection, T, Layout::interleaved>(in.data(), 1, out.data(), 1, 1, nullptr);
  return {out.data(), out.data() + 2 * kRadix};
}

template <int kRadix, class T>
std::vector<T> impulse(int at) {
  std::vector<T> pairs(2 * kRadix, T(0));
  pairs[2 * at] = 1;
  return pairs;
}

template <int kRadix, class T>
std::vector<T> ones(bool withZero = true) {
  std::vector<T> pairs(2 * kRadix, T(0));
  for (int j = withZero ? 0 : 1; j < kRadix; ++j) pairs[2 * j] = 1;
  return pairs;
}

// Output k of y is (re, im) exactly.
template <class T>
void expectOutput(const std::vector<T>& y, int k, T re, T im) {
  EXPECT_EQ(y[2 * k], re) << "output " << k << " real";
  EXPECT_EQ(y[2 * k + 1], im) << "output " << k << " imaginary";
}

TEST(RadixButterflySingle, ImpulsesGiveTheRoundedRoots) {
  // Forward, input 1 alone.
  const auto six = transformOne<6, Direction::forward>(impulse<6, float>(1));
  expectOutput(six, 0, 1.0f, 0.0f);
  expectOutput(six, 1, 0.5f, -0.8660254f);
  expectOutput(six, 2, -0.5f, -0.8660254f);
  expectOutput(six, 3, -1.0f, 0.0f);
  expectOutput(six, 5, 0.5f, 0.8660254f);
  const auto eight = transformOne<8, Direction::forward>(impulse<8, float>(1));
  expectOutput(eight, 1, 0.70710677f, -0.70710677f);
  expectOutput(eight, 2, 0.0f, -1.0f);
  expectOutput(eight, 4, -1.0f, 0.0f);
  expectOutput(eight, 7, 0.70710677f, 0.70710677f);
  const auto nine = transformOne<9, Direction::forward>(impulse<9, float>(1));
  expectOutput(nine, 1, 0.7660445f, -0.6427876f);
  expectOutput(nine, 2, 0.17364816f, -0.9848077f);
  expectOutput(nine, 3, -0.5f, -0.8660254f);
  expectOutput(nine, 4, -0.9396927f, -0.34202015f);
  expectOutput(nine, 8, 0.7660445f, 0.6427876f);
  const auto nine3 = transformOne<9, Direction::forward>(impulse<9, float>(3));
  expectOutput(nine3, 4, -0.5f, -0.8660254f);
  expectOutput(nine3, 5, -0.5f, 0.8660254f);
  const auto ten = transformOne<10, Direction::forward>(impulse<10, float>(1));
  expectOutput(ten, 1, 0.809017f, -0.5877853f);
  expectOutput(ten, 2, 0.309017f, -0.95105654f);
  expectOutput(ten, 5, -1.0f, 0.0f);
  const auto fifteen = transformOne<15, Direction::forward>(impulse<15, float>(1));
  expectOutput(fifteen, 1, 0.91354549f, -0.40673661f);
  expectOutput(fifteen, 5, -0.5f, -0.86602539f);
  expectOutput(fifteen, 7, -0.97814763f, -0.20791169f);
}

TEST(RadixButterflySingle, ConstantInputsKeepTheirResidues) {
  // Outputs 1 and up of all ones: exact zeros, or the residue of the rounded constants.
  const auto expectResidue = [](const std::vector<float>& y, int radix, float residue) {
    for (int k = 1; k < radix; ++k) {
      EXPECT_EQ(y[2 * k], residue) << "radix " << radix << " output " << k;
      EXPECT_EQ(y[2 * k + 1], 0.0f) << "radix " << radix << " output " << k;
    }
  };
  const auto seven = transformOne<7, Direction::forward>(ones<7, float>());
  EXPECT_EQ(seven[0], 7.0f);
  expectResidue(seven, 7, 6.890119e-08f);
  expectResidue(transformOne<11, Direction::forward>(ones<11, float>()), 11, -2.6574604e-08f);
  expectResidue(transformOne<13, Direction::forward>(ones<13, float>()), 13, -2.9802322e-08f);
  expectResidue(transformOne<6, Direction::forward>(ones<6, float>()), 6, 0.0f);
  expectResidue(transformOne<8, Direction::forward>(ones<8, float>()), 8, 0.0f);
  expectResidue(transformOne<9, Direction::forward>(ones<9, float>()), 9, 0.0f);
  expectResidue(transformOne<10, Direction::forward>(ones<10, float>()), 10, 0.0f);
  expectResidue(transformOne<15, Direction::forward>(ones<15, float>()), 15, 0.0f);
}

TEST(RadixButterflyDouble, ImpulsesGiveTheStoredConstants) {
  // Inverse, as the double precision worked values are given.
  const auto five = transformOne<5, Direction::inverse>(impulse<5, double>(1));
  expectOutput(five, 2, -0.8090169943749473, 0.5877852522924732);
  const auto seven = transformOne<7, Direction::inverse>(impulse<7, double>(3));
  EXPECT_EQ(seven[2], -0.900968867902419);
  const auto nine = transformOne<9, Direction::inverse>(impulse<9, double>(1));
  expectOutput(nine, 1, 0.7660444431189779, 0.6427876096865393);
  const auto ten = transformOne<10, Direction::inverse>(impulse<10, double>(1));
  expectOutput(ten, 1, 0.8090169943749475, 0.587785252292473);
  const auto fourteen7 = transformOne<14, Direction::inverse>(impulse<14, double>(7));
  for (int k = 0; k < 14; ++k) expectOutput(fourteen7, k, k % 2 == 0 ? 1.0 : -1.0, 0.0);
  const auto fourteen2 = transformOne<14, Direction::inverse>(impulse<14, double>(2));
  expectOutput(fourteen2, 1, 0.6234898018587336, 0.7818314824680298);
  expectOutput(fourteen2, 2, -0.22252093395631434, 0.9749279121818236);
  const auto fourteen1 = transformOne<14, Direction::inverse>(impulse<14, double>(1));
  expectOutput(fourteen1, 1, 0.900968867902419, 0.43388373911755823);
  const auto sixteen = transformOne<16, Direction::inverse>(impulse<16, double>(1));
  expectOutput(sixteen, 1, 0.9238795325112867, 0.3826834323650897);
  expectOutput(sixteen, 2, 0.7071067811865476, 0.7071067811865476);
  expectOutput(sixteen, 4, 0.0, 1.0);
}

TEST(RadixButterflyDouble, ConstantInputs) {
  const auto fourteen = transformOne<14, Direction::inverse>(ones<14, double>());
  EXPECT_EQ(fourteen[0], 14.0);
  for (int k = 1; k < 14; ++k) {
    EXPECT_EQ(fourteen[2 * k], k % 2 == 0 ? std::ldexp(1.0, -50) : 0.0) << "output " << k;
    EXPECT_EQ(fourteen[2 * k + 1], 0.0) << "output " << k;
  }
  const auto sixteen = transformOne<16, Direction::inverse>(ones<16, double>());
  for (int k = 1; k < 16; ++k) expectOutput(sixteen, k, 0.0, 0.0);
  // No input 0: output 0 is 12 and every other output exactly -1.
  const auto thirteen = transformOne<13, Direction::inverse>(ones<13, double>(false));
  expectOutput(thirteen, 0, 12.0, 0.0);
  for (int k = 1; k < 13; ++k) expectOutput(thirteen, k, -1.0, 0.0);
}

TEST(RadixButterfly, InverseIsTheForwardReflected) {
  // Bit for bit on a random input, but for output 0 of radix 11, which sums in another order.
  std::vector<float> x(2 * 11);
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = std::sin(1.7f * static_cast<float>(i) + 0.3f);
  const auto forward = transformOne<11, Direction::forward>(x);
  std::vector<float> conjugated = x;
  for (int j = 0; j < 11; ++j) conjugated[2 * j + 1] = -x[2 * j + 1];
  const auto inverse = transformOne<11, Direction::inverse>(conjugated);
  for (int k = 1; k < 11; ++k) {
    EXPECT_EQ(inverse[2 * k], forward[2 * k]) << k;
    EXPECT_EQ(inverse[2 * k + 1], -forward[2 * k + 1]) << k;
  }
}

}  // namespace
}  // namespace vyx::radix
