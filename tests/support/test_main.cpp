// The main program of every test of the library proper.
//
// Built for any x86-64 processor. Its gate runs before every other constructor of the program,
// since those of the tests may already use AVX-512 instructions.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "vyxcore.h"

namespace {

#if defined(VYXS_PORTABLE)
constexpr bool kPortable = true;
#else
constexpr bool kPortable = false;
#endif

// The portable build models the instructions and runs anywhere.
[[gnu::constructor(101)]] void stopWithoutAvx512() {
  if (!kPortable && ownGetFeature(vyxFeatureVyxsEdition) == 0) {
    std::fputs(
        "This processor lacks AVX-512 (F, CD, BW, DQ and VL), which vyxs needs; "
        "the tests cannot run here.\n",
        stderr);
    std::_Exit(EXIT_FAILURE);
  }
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
