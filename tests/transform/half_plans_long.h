// The plans of the half-precision kernels from 1800 to 2880 points as their specification
// states them, in the frame of half_plans_middle.h.
#pragma once

#include <vector>

#include "half_plans_middle.h"

namespace vyx::test::halfmodel {

// The nine lengths; 1944 holds two stage roots otherwise, and 2160 its unit lane roots as
// (1, +0).
inline const std::vector<Plan>& longPlans() {
  static const std::vector<Plan> kPlans = {
      {1800, kFirst30, 4, radix4Pair, 15, radix15<false>},
      {1920, kFirst30, 4, radix4Pair, 16, radix16Tangent},
      {1944, kFirst27, 6, radix6, 12, radix12, {{490, {0xA29F, 0xBC00}}, {976, {0xBC00, 0x229F}}}},
      {2160, kFirst45, 3, radix3Product, 16, radix16Tangent, {}, true},
      {2304, kFirst12, 12, radix12, 16, radix16Tangent},
      {2400, kFirst30, 5, radix5Cosine, 16, radix16Tangent},
      {2592, kFirst27, 6, radix6, 16, radix16Tangent},
      {2700, kFirst15RootFirst, 12, radix12, 15, radix15<false>},
      {2880, kFirst45, 4, radix4Pair, 16, radix16Tangent},
  };
  return kPlans;
}

}  // namespace vyx::test::halfmodel
