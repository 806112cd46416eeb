// The library's calls to its own exports stay inside it: a program that defines a function of
// an export's name (own_calls_program.cpp) changes what the program's own calls reach, never
// what the library computes. On Linux the library binds those calls when it is linked
// (-Bsymbolic-functions), as a Windows DLL always does.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "vyxs.h"

extern "C" int vyxsOwnCallsReached;

namespace {

TEST(OwnCalls, StayInsideTheLibrary) {
  // The window-method design zeroes half its taps and applies the window through the exports
  // vyxsZero_64f and vyxsWinHamming_64f_I.
  constexpr int kTaps = 31;
  int bufferSize = 0;
  ASSERT_EQ(vyxsFIRGenGetBufferSize(kTaps, &bufferSize), vyxStsOk);
  std::vector<Vyx8u> buffer(static_cast<std::size_t>(bufferSize));
  std::vector<Vyx64f> taps(kTaps);
  ASSERT_EQ(vyxsFIRGenLowpass_64f(0.2, taps.data(), kTaps, vyxWindowHamming, 1, buffer.data()),
            vyxStsOk);
  EXPECT_EQ(vyxsOwnCallsReached, 0);
  // The taps of a windowed, normalised lowpass: symmetric, a gain of 1 at frequency 0, and
  // ends that the window has brought down to about 0.08 of the ideal response.
  double gain = 0;
  for (int i = 0; i < kTaps; ++i) {
    EXPECT_EQ(taps[i], taps[kTaps - 1 - i]) << i;
    gain += taps[i];
  }
  EXPECT_NEAR(gain, 1.0, 1e-12);
  EXPECT_LT(std::abs(taps[0]), 0.01);
}

}  // namespace
