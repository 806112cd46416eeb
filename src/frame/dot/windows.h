// How the blocks of sliding sums (sliding.h, convolution.h) form the windows of samples that
// their taps weight: a window that starts s samples past a vector of samples is lanes
// s .. s + n - 1 of that vector and the next, one lane shift of two loads that serve every
// shift of a group of taps. A window loaded for each product crosses a cache line at every
// shift but one and takes two of the load ports' slots, so that the FMAs wait on the loads;
// shifts alone wait on their own port. So every third vector of a block still takes its
// windows by loads of their own, which shares the work between the load ports and the shifts
// (timed on Zen 5, the single precision filter of 16 taps over 8192 samples: 2.19 us with a
// load a window, 1.47 us with shifts alone, 1.28 us so). The windows, and so the sums, are the
// same either way.
#pragma once

#include <cstddef>

namespace vyx::dot {

// Whether vector a of a block takes its windows by loads rather than by lane shifts, where each
// window serves `rows` products. A window that serves two rows weighs half as much on the
// loads: every second vector by loads (timed on Zen 5, the block alone over samples in the
// first-level cache, two rows of eight vectors, 24 taps from two streams: 8.2 multiply-adds a
// nanosecond so, 6.9 with a load a window, 8.2 with every third by loads, against 6.7 for one
// row in a block of twelve).
constexpr bool loadedWindows(std::size_t a, std::size_t rows = 1) {
  return rows > 1 ? a % 2 == 1 : a % 3 == 2;
}

}  // namespace vyx::dot
