// The plans of the half-precision kernels from 1800 to 2880 points as their specification
// states them, over the steps, roots, butterflies and frame of the shared models: N = R1 M L of
// each length, a first pass of R1 points over the columns x[c + M L d], composite where
// R1 = A B (A over the high digit of d, internal factors w_R1, B over the low digit), the
// twiddles w_N^(p c), a middle pass across the M column groups with the lane twiddles
// w_(M L)^(q l), and a last pass of L points across the lanes, whose output r of (p, q) is
// X[p + R1 q + R1 M r].
//
// Every root is the nearest pair with the quarter turns exact (root); the stated exceptions
// (two roots of 1944, the unit lane roots of 2160) are kept. Forward products take the data
// first and the root second, inverse ones the conjugating product, except where a plan lists
// products with the root first.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "half_butterfly_model.h"
#include "half_step_model.h"

namespace vyx::test::long_plans {

// Whether an internal factor w_R1^(low kA) of the first pass takes the root first.
using RootFirst = bool (*)(bool inverse, int low, int kA);
inline bool dataFirst(bool, int, int) { return false; }
// 27 = 3 x 9, (low, kA) = (k, j): forward (1, 2), (2, 1), (2, 2), (3, 2), (4, 1), (4, 2).
inline bool rootFirst27(bool inverse, int k, int j) {
  return !inverse && ((k == 1 && j == 2) || k == 2 || (k == 3 && j == 2) || k == 4);
}
// 45 = 5 x 9, (low, kA) = (i, k5): forward the exponents whose root serves more than one product.
inline bool rootFirst45(bool inverse, int i, int k5) {
  constexpr int kShared[] = {2, 3, 4, 6, 8, 12, 16, 24};
  return !inverse && std::find(std::begin(kShared), std::end(kShared), i * k5) != std::end(kShared);
}
// 15 = 5 x 3, (low, kA) = (b, s): forward the exponents 2 and 4; inverse all, the conjugate pair.
inline bool rootFirst15(bool inverse, int b, int s) { return inverse || b * s == 2 || b * s == 4; }

struct Plan {
  int points;
  // The first pass: radix A over the high digit, then B over the low one (B = 1: A alone).
  int a, b;
  Steps first, second;
  RootFirst rootFirst;
  int middleRadix;
  Steps middle;
  int lastRadix;  // the lanes of a column group, L
  Steps last;
  // The stated roots that are not the nearest pair: (exponent of w_N, root).
  std::vector<std::pair<int, C>> patches;
  bool unitLaneRootPlusZero;  // the lane twiddle rows hold (1, +0) in lane 0
};

// The first pass on the R1 points of one column, in place.
inline void firstPass(const Plan& plan, C* x, bool inverse) {
  if (plan.b == 1) return plan.first(x, inverse);
  const int r1 = plan.a * plan.b;
  composite(x, inverse, plan.a, plan.first, plan.b, plan.second, [&](C v, int low, int k) {
    const C w = root(r1, low * k);
    if (!plan.rootFirst(inverse, low, k)) return twiddled(v, w, inverse);
    return model::complexHalfMul(inverse ? conjugate(w) : w, v);
  });
}

inline std::vector<C> transform(const Plan& plan, const std::vector<C>& x, bool inverse) {
  const int n = plan.points, columns = plan.middleRadix * plan.lastRadix;
  return threeStages(
      x, inverse, plan.a * plan.b,
      [&plan](C* column, bool backward) { firstPass(plan, column, backward); }, plan.middleRadix,
      plan.middle, plan.lastRadix, plan.last,
      [&plan, n](int p, int c) {
        for (const auto& [e, patched] : plan.patches)
          if (p * c % n == e) return patched;
        return root(n, p * c);
      },
      [&plan, columns](int q, int l) {
        return l == 0 && plan.unitLaneRootPlusZero ? C{0x3C00, 0} : root(columns, q * l);
      });
}

// The nine lengths as their plans state them.
inline const std::vector<Plan>& plans() {
  static const std::vector<Plan> kPlans = {
      {1800,
       15,
       2,
       radix15<false>,
       radix2,
       dataFirst,
       4,
       radix4Pair,
       15,
       radix15<false>,
       {},
       false},
      {1920,
       15,
       2,
       radix15<false>,
       radix2,
       dataFirst,
       4,
       radix4Pair,
       16,
       radix16Tangent,
       {},
       false},
      {1944,
       3,
       9,
       radix3Product,
       radix9,
       rootFirst27,
       6,
       radix6,
       12,
       radix12,
       {{490, {0xA29F, 0xBC00}}, {976, {0xBC00, 0x229F}}},
       false},
      {2160,
       5,
       9,
       radix5Cosine,
       radix9,
       rootFirst45,
       3,
       radix3Product,
       16,
       radix16Tangent,
       {},
       true},
      {2304, 12, 1, radix12, nullptr, dataFirst, 12, radix12, 16, radix16Tangent, {}, false},
      {2400,
       15,
       2,
       radix15<false>,
       radix2,
       dataFirst,
       5,
       radix5Cosine,
       16,
       radix16Tangent,
       {},
       false},
      {2592, 3, 9, radix3Product, radix9, rootFirst27, 6, radix6, 16, radix16Tangent, {}, false},
      {2700,
       5,
       3,
       radix5Cosine,
       radix3Product,
       rootFirst15,
       12,
       radix12,
       15,
       radix15<false>,
       {},
       false},
      {2880, 5, 9, radix5Cosine, radix9, rootFirst45, 4, radix4Pair, 16, radix16Tangent, {}, false},
  };
  return kPlans;
}

}  // namespace vyx::test::long_plans
