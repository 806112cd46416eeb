// Speed is measured on the native build only, so on AVX-512 hardware only. Built for any x86-64
// processor, this gate runs before every other constructor of the program, since those of the
// benchmarks may already use AVX-512 instructions.
#include <cstdio>
#include <cstdlib>

#include "vyxcore.h"

namespace {

[[gnu::constructor(101)]] void stopWithoutAvx512() {
  if (ownGetFeature(vyxFeatureVyxsEdition) == 0) {
    std::fputs(
        "This processor lacks AVX-512 (F, CD, BW, DQ and VL); the benchmarks measure the native "
        "build and cannot run here.\n",
        stderr);
    std::_Exit(EXIT_FAILURE);
  }
}

}  // namespace
