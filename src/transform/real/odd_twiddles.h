// The stage twiddles of the real odd mixed-radix passes, as a plan lays them: the bytes reserved
// for each record and the fill, which layMixedRadix takes in place of the complex kernels'.
//
// A real odd pass reads only the columns k = 1..h, h = (m - 1)/2, filled by
// fillHalfColumnTwiddles (radix/stage_twiddles.h). The reservation is that of the interleaved
// kernels for radices 3 and 5 (whole lane blocks of m, 8 single or 4 double) and r m elements for
// the others.
#pragma once

#include <concepts>
#include <cstdint>

#include "transform/dft/dft_plan.h"
#include "transform/dft/mixed_radix.h"
#include "transform/radix/stage_twiddles.h"

namespace vyx::transform::odd {

template <std::floating_point T>
std::int64_t oddStageTwiddleBytes(std::int32_t r, std::int64_t m) {
  constexpr std::int64_t lanes = sizeof(T) == 4 ? 8 : 4;
  if (r == 3 || r == 5) m = (m + lanes - 1) / lanes * lanes;
  return dft::kPairBytes<T> * r * m;
}

template <std::floating_point T>
inline constexpr dft::StageTwiddleLayout<T> kOddStageTwiddles = {&oddStageTwiddleBytes<T>,
                                                                 &radix::fillHalfColumnTwiddles<T>};

}  // namespace vyx::transform::odd
