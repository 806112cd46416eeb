#include "simd/fp_environment.h"

#include <gtest/gtest.h>
#include <immintrin.h>

#include "support/fp_environment.h"

namespace {

using vyx::ownsSetMxcsrRounding;
using vyx::test::FpEnvironmentTest;
using vyx::test::readX87ControlWord;

using MxcsrRounding = FpEnvironmentTest;

TEST_F(MxcsrRounding, SetsTheFieldOnlyWhenItDiffers) {
  EXPECT_EQ(ownsSetMxcsrRounding(vyx::kMxcsrRoundTowardZero), 0x1F80U);
  EXPECT_EQ(_mm_getcsr(), 0x7F80U);
  EXPECT_EQ(ownsSetMxcsrRounding(vyx::kMxcsrRoundTowardZero), 0x7F80U);
  EXPECT_EQ(_mm_getcsr(), 0x7F80U);
}

TEST_F(MxcsrRounding, RestoringWithTheSavedWordKeepsRaisedFlags) {
  _mm_setcsr(0x7FA0);  // toward zero, inexact raised
  ownsSetMxcsrRounding(0x1F80);
  EXPECT_EQ(_mm_getcsr(), 0x1FA0U);
  vyx::ownsRestoreMxcsr(0x1F80);
  EXPECT_EQ(_mm_getcsr(), 0x1F80U);
}

TEST_F(MxcsrRounding, WithRoundingRunsTheWorkInTheModeAndPutsTheCallersBack) {
  // (1 + 2^-23)^2 = 1 + 2^-22 + 2^-46: upward it rounds to the next float, to nearest it does not.
  volatile float factor = 1.0f + 0x1p-23f;
  float up = 0, nearest = 0;
  vyx::withRounding(vyx::kMxcsrRoundUp, [&] { up = factor * factor; });
  EXPECT_EQ(_mm_getcsr() & vyx::kMxcsrRoundingField, 0U);
  vyx::withRounding(vyx::kMxcsrRoundNearest, [&] { nearest = factor * factor; });
  EXPECT_EQ(up, 1.0f + 0x1p-22f + 0x1p-23f);
  EXPECT_EQ(nearest, 1.0f + 0x1p-22f);
  EXPECT_NE(_mm_getcsr() & 0x20U, 0U);  // the inexact flag raised inside stays raised
}

// The smallest denormal times one: +0 under either bit, itself with gradual underflow.
// Not inlined, so that the product stays between the writes of the register around it.
[[gnu::noinline]] float smallestTimesOne() {
  volatile float tiny = 0x1p-149f, one = 1.0f;
  return tiny * one;
}

TEST_F(MxcsrRounding, GradualUnderflowSeesDenormalsAndPutsTheCallersFlushingBack) {
  // Both bits, flush-to-zero alone, denormals-are-zero alone; the invalid flag already raised.
  // The denormal flag that the work raises stays only where the caller reads denormals too.
  for (const std::uint32_t caller : {0x9FC0U, 0x9F80U, 0x1FC0U}) {
    _mm_setcsr(caller | 0x01U);
    const float kept = vyx::withGradualUnderflow<float>([] { return smallestTimesOne(); });
    const std::uint32_t after = _mm_getcsr();
    const float flushed = smallestTimesOne();  // either bit alone flushes it
    _mm_setcsr(vyx::test::kDefaultMxcsr);
    EXPECT_EQ(kept, 0x1p-149f) << std::hex << caller;
    EXPECT_EQ(flushed, 0.0f) << std::hex << caller;
    EXPECT_EQ(after, caller | ((caller & 0x40U) != 0 ? 0x01U : 0x03U)) << std::hex << caller;
  }
  // Flags that the work raises stay raised; integer elements leave the register alone.
  _mm_setcsr(0x9FC0U);
  vyx::withGradualUnderflow<double>([] {
    volatile double zero = 0.0;
    volatile double infinite = 1.0 / zero;
    static_cast<void>(infinite);
  });
  const std::uint32_t afterDivision = _mm_getcsr();
  const std::uint32_t seenByWork = vyx::withGradualUnderflow<int>([] { return _mm_getcsr(); });
  EXPECT_EQ(afterDivision, 0x9FC4U);
  EXPECT_EQ(seenByWork, 0x9FC4U);
}

using X87ControlWord = FpEnvironmentTest;

TEST_F(X87ControlWord, ChangesOnlyTheMaskedBits) {
  vyx::ownsSetX87ControlWord(0x027F, 0xFFFF);
  EXPECT_EQ(vyx::ownsSetX87ControlWord(0x300, 0x300) & 0xFFFF, 0x027FU);
  EXPECT_EQ(readX87ControlWord(), 0x037F);
  EXPECT_EQ(vyx::ownsGetX87ControlWord() & 0xFFFF, 0x037FU);
  vyx::ownsSetX87ControlWord(0, 4);  // unmask division by zero only
  EXPECT_EQ(readX87ControlWord(), 0x037B);
}

}  // namespace
