// The arbitrary-ratio resampler: tones keep their frequency and level up and down, a constant
// stays itself, the time advances by repeated addition, the published sizes, and the checks in
// their order.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

#include "fir/fir_support.h"

namespace {

template <class Sample>
struct Arbitrary;
template <>
struct Arbitrary<Vyx32f> {
  using State = VyxsResamplePolyphaseState_32f;
  static constexpr auto getSize = vyxsResamplePolyphaseGetSize_32f;
  static constexpr auto init = vyxsResamplePolyphaseInit_32f;
  static constexpr auto resample = vyxsResamplePolyphase_32f;
  static constexpr double kScale = 1;
};
template <>
struct Arbitrary<Vyx16s> {
  using State = VyxsResamplePolyphaseState_16s;
  static constexpr auto getSize = vyxsResamplePolyphaseGetSize_16s;
  static constexpr auto init = vyxsResamplePolyphaseInit_16s;
  static constexpr auto resample = vyxsResamplePolyphase_16s;
  static constexpr double kScale = 16000;
};

template <class Sample>
struct Built {
  std::vector<Vyx8u> memory;
  typename Arbitrary<Sample>::State* state = nullptr;
  Built(float window, int nStep, float rollf, float alpha, VyxsAlgHint hint) {
    int size = 0;
    EXPECT_EQ(Arbitrary<Sample>::getSize(window, nStep, &size, hint), vyxStsOk);
    memory.resize(static_cast<std::size_t>(size));
    state = reinterpret_cast<typename Arbitrary<Sample>::State*>(memory.data());
    EXPECT_EQ(Arbitrary<Sample>::init(window, nStep, rollf, alpha, state, hint), vyxStsOk);
  }
};

template <class Sample>
class ArbitraryTest : public ::testing::Test {};
using Samples = ::testing::Types<Vyx32f, Vyx16s>;
TYPED_TEST_SUITE(ArbitraryTest, Samples);

// A 1 kHz tone at 44100 Hz taken to 48000 Hz and to half its rate: each output is the tone at
// its time, and the time comes back as the repeated sum of the steps.
TYPED_TEST(ArbitraryTest, ToneKeepsFrequencyAndLevel) {
  using S = TypeParam;
  for (const VyxsAlgHint hint : {vyxHintDefault, vyxHintPrecise}) {
    Built<S> b(64, 128, 0.95f, 9.0f, hint);
    for (const double factor : {48000.0 / 44100.0, 0.5}) {
      const double w = 2 * std::numbers::pi * 1000.0 / 44100.0;
      const int len = 4000, margin = 80;  // window / 2 / factor samples each side
      std::vector<S> x(static_cast<std::size_t>(len + 2 * margin));
      for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = static_cast<S>(Arbitrary<S>::kScale * 0.8 * std::sin(w * static_cast<double>(i)));
      std::vector<S> y(static_cast<std::size_t>(2 * len));
      double time = margin + 0.25;
      int count = 0;
      ASSERT_EQ(
          Arbitrary<S>::resample(x.data(), len, y.data(), factor, 1.0f, &time, &count, b.state),
          vyxStsOk);
      double t = margin + 0.25, worst = 0;
      int expected = 0;
      for (; t < margin + len; t += 1.0 / factor, ++expected) {
        const double want = Arbitrary<S>::kScale * 0.8 * std::sin(w * t);
        worst = std::max(
            worst, std::abs(static_cast<double>(y[static_cast<std::size_t>(expected)]) - want));
      }
      EXPECT_EQ(count, expected);
      EXPECT_EQ(time, t);
      EXPECT_LT(worst, 3e-3 * Arbitrary<S>::kScale) << factor << " hint " << hint;
    }
  }
}

// At factor 1 and whole times a constant comes out as itself times norm.
TEST(Arbitrary32f, ConstantAtWholeTimes) {
  Built<Vyx32f> b(16, 64, 0.9f, 8.0f, vyxHintDefault);
  std::vector<float> x(100, 3.0f), y(100);
  double time = 20;
  int count = 0;
  ASSERT_EQ(vyxsResamplePolyphase_32f(x.data(), 40, y.data(), 1.0, 0.5f, &time, &count, b.state),
            vyxStsOk);
  ASSERT_EQ(count, 40);
  for (int m = 0; m < count; ++m) EXPECT_NEAR(y[static_cast<std::size_t>(m)], 1.5f, 1e-6f);
}

TEST(ArbitrarySizes, FollowThePublishedFormula) {
  int size = 0;
  ASSERT_EQ(vyxsResamplePolyphaseGetSize_32f(16, 64, &size, vyxHintDefault), vyxStsOk);
  EXPECT_EQ(size, 6336);
  ASSERT_EQ(vyxsResamplePolyphaseGetSize_16s(16, 64, &size, vyxHintDefault), vyxStsOk);
  EXPECT_EQ(size, 5312);
  ASSERT_EQ(vyxsResamplePolyphaseGetSize_16s(16, 64, &size, vyxHintPrecise), vyxStsOk);
  EXPECT_EQ(size, 6336);
  ASSERT_EQ(vyxsResamplePolyphaseGetSize_32f(2, 1, &size, vyxHintDefault), vyxStsOk);
  EXPECT_EQ(size, 192);
  EXPECT_EQ(vyxsResamplePolyphaseGetSize_32f(1.9f, 1, &size, vyxHintDefault), vyxStsBadArg);
  EXPECT_EQ(vyxsResamplePolyphaseGetSize_32f(0.5f, 4, &size, vyxHintDefault), vyxStsOk);
}

TYPED_TEST(ArbitraryTest, RefusesBadArgumentsInOrder) {
  using S = TypeParam;
  using A = Arbitrary<S>;
  const float nan = std::numeric_limits<float>::quiet_NaN(),
              inf = std::numeric_limits<float>::infinity();
  int size = -1;
  EXPECT_EQ(A::getSize(16, 0, nullptr, vyxHintDefault), vyxStsNullPointer);
  EXPECT_EQ(A::getSize(16, 0, &size, vyxHintDefault), vyxStsBadSize);
  EXPECT_EQ(A::getSize(16, INT_MIN, &size, vyxHintDefault), vyxStsBadSize);
  for (const float window : {nan, inf, -inf, 0.9f, 1e9f})
    EXPECT_EQ(A::getSize(window, 2, &size, vyxHintDefault), vyxStsBadArg) << window;
  EXPECT_EQ(A::getSize(16, INT_MAX, &size, vyxHintDefault), vyxStsBadArg);
  EXPECT_EQ(size, -1);

  std::vector<Vyx8u> memory(8192, 0xA5);
  auto* state = reinterpret_cast<typename A::State*>(memory.data());
  EXPECT_EQ(A::init(16, 0, 0.9f, 5, nullptr, vyxHintDefault), vyxStsNullPointer);
  EXPECT_EQ(A::init(16, 0, 0.9f, 5, state, vyxHintDefault), vyxStsBadSize);
  EXPECT_EQ(A::init(nan, 8, 0.9f, 5, state, vyxHintDefault), vyxStsBadArg);
  for (const float rollf : {0.0f, 1.5f, nan})
    EXPECT_EQ(A::init(16, 8, rollf, 5, state, vyxHintDefault), vyxStsBadArg);
  for (const float alpha : {0.5f, nan, inf, 714.0f})
    EXPECT_EQ(A::init(16, 8, 0.9f, alpha, state, vyxHintDefault), vyxStsBadArg);
  EXPECT_TRUE(std::all_of(memory.begin(), memory.end(), [](auto v) { return v == 0xA5; }));
  ASSERT_EQ(A::init(16, 8, 0.9f, 713.0f, state, vyxHintDefault), vyxStsOk);

  S x[400] = {}, y[400];
  double time = 100;
  int count = -1;
  EXPECT_EQ(A::resample(x, 10, y, 1.0, 1.0f, &time, &count, nullptr), vyxStsNullPointer);
  EXPECT_EQ(A::resample(x, 10, y, 1.0, 1.0f, nullptr, &count, state), vyxStsNullPointer);
  EXPECT_EQ(A::resample(nullptr, 10, y, 1.0, 1.0f, &time, &count, state), vyxStsNullPointer);
  EXPECT_EQ(A::resample(x, 10, nullptr, 1.0, 1.0f, &time, &count, state), vyxStsNullPointer);
  EXPECT_EQ(A::resample(x, 10, y, 1.0, 1.0f, &time, nullptr, state), vyxStsNullPointer);
  for (const double factor : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()})
    EXPECT_EQ(A::resample(x, 0, y, factor, 1.0f, &time, &count, state), vyxStsBadSize);
  EXPECT_EQ(A::resample(x, 0, y, 1.0, 1.0f, &time, &count, state), vyxStsBadSize);
  for (const double factor : {1e300, std::numeric_limits<double>::infinity()})
    EXPECT_EQ(A::resample(x, 10, y, factor, 1.0f, &time, &count, state), vyxStsBadSize);
  EXPECT_EQ(count, -1);
  EXPECT_EQ(time, 100);
}

}  // namespace
