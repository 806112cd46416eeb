// The plans of the half-precision kernels of 864 to 1728 points as their specification states
// them, and the frame that they share with the plans of 1800 to 2880 points, over the steps,
// roots, butterflies and frame of the shared models: N = R1 M L of each length, a first pass of
// R1 points over the columns x[c + M L d], composite where R1 = A B (A over the high digit of d,
// internal factors w_R1, B over the low digit), the twiddles w_N^(p c), a middle pass across
// the M column groups with the lane twiddles w_(M L)^(q l), and a last pass of L points across
// the lanes, whose output r of (p, q) is X[p + R1 q + R1 M r].
//
// Every root is the nearest pair with the quarter turns exact (root); the stated exceptions
// (the stage roots of 972 and 1944 that are held otherwise, the unit lane roots of 2160) are
// kept. Forward products take the data first and the root second, inverse ones the conjugating
// product, except where a first pass lists products with the root first. Nothing is taken from
// the kernels.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "half_butterfly_model.h"
#include "half_step_model.h"

namespace vyx::test::halfmodel {

// ---- The first passes ----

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

// The first pass: radix A over the high digit, then B over the low one (B = 1: A alone).
struct FirstPass {
  int a, b;
  Steps first, second;
  RootFirst rootFirst;
};
// 12 alone; 15 as radix 5, w15, radix 3 (900), and with the stated products root first (1200,
// 2700); 25 as the radix-5 chain, w25, radix 5 by cosines; 27 as radix 3, w27, radix 9; 30 as
// radix 15 on the even and the odd samples, w30, radix 2; 32 as radix 4, w32, radix 8; 45 as
// radix 5, w45, radix 9.
inline constexpr FirstPass kFirst12 = {12, 1, radix12, nullptr, dataFirst};
inline constexpr FirstPass kFirst15 = {5, 3, radix5Cosine, radix3Product, dataFirst};
inline constexpr FirstPass kFirst15RootFirst = {5, 3, radix5Cosine, radix3Product, rootFirst15};
inline constexpr FirstPass kFirst25 = {5, 5, radix5Chain, radix5Cosine, dataFirst};
inline constexpr FirstPass kFirst27 = {3, 9, radix3Product, radix9, rootFirst27};
inline constexpr FirstPass kFirst30 = {15, 2, radix15<false>, radix2, dataFirst};
inline constexpr FirstPass kFirst32 = {4, 8, radix4Pair, radix8ReversedDifference, dataFirst};
inline constexpr FirstPass kFirst45 = {5, 9, radix5Cosine, radix9, rootFirst45};

// The first pass on the R1 points of one column, in place.
inline void firstPass(const FirstPass& pass, C* x, bool inverse) {
  if (pass.b == 1) return pass.first(x, inverse);
  const int r1 = pass.a * pass.b;
  composite(x, inverse, pass.a, pass.first, pass.b, pass.second, [&](C v, int low, int k) {
    const C w = root(r1, low * k);
    if (!pass.rootFirst(inverse, low, k)) return twiddled(v, w, inverse);
    return model::complexHalfMul(inverse ? conjugate(w) : w, v);
  });
}

// ---- The three-stage plan ----

struct Plan {
  int points;
  FirstPass first;
  int middleRadix;
  Steps middle;
  int lastRadix;  // the lanes of a column group, L
  Steps last;
  // The stated roots that are not the nearest pair: (exponent of w_N, root).
  std::vector<std::pair<int, C>> patches = {};
  bool unitLaneRootPlusZero = false;  // the lane twiddle rows hold (1, +0) in lane 0
};

inline std::vector<C> transform(const Plan& plan, const std::vector<C>& x, bool inverse) {
  const int n = plan.points, columns = plan.middleRadix * plan.lastRadix;
  return threeStages(
      x, inverse, plan.first.a * plan.first.b,
      [&plan](C* column, bool backward) { firstPass(plan.first, column, backward); },
      plan.middleRadix, plan.middle, plan.lastRadix, plan.last,
      [&plan, n](int p, int c) {
        for (const auto& [e, patched] : plan.patches)
          if (p * c % n == e) return patched;
        return root(n, p * c);
      },
      [&plan, columns](int q, int l) {
        return l == 0 && plan.unitLaneRootPlusZero ? C{0x3C00, 0} : root(columns, q * l);
      });
}

// The thirteen lengths from 864 to 1728 as their plans state them; 972 holds one stage root
// otherwise, (-0.01293182373046875, -1).
inline const std::vector<Plan>& middlePlans() {
  static const std::vector<Plan> kPlans = {
      {864, kFirst27, 2, radix2, 16, radix16Tangent},
      {900, kFirst15, 4, radix4Pair, 15, radix15<false>},
      {960, kFirst30, 2, radix2, 16, radix16Tangent},
      {972, kFirst27, 3, radix3Product, 12, radix12, {{245, {0xA29F, 0xBC00}}}},
      {1080, kFirst12, 6, radix6, 15, radix15<false>},
      {1152, kFirst12, 6, radix6, 16, radix16Tangent},
      {1200, kFirst15RootFirst, 5, radix5Cosine, 16, radix16Tangent},
      {1296, kFirst27, 3, radix3Product, 16, radix16Tangent},
      {1440, kFirst45, 2, radix2, 16, radix16Tangent},
      {1500, kFirst25, 4, radix4Pair, 15, radix15<false>},
      {1536, kFirst32, 3, radix3Product, 16, radix16Tangent},
      {1620, kFirst27, 4, radix4Pair, 15, radix15<false>},
      {1728, kFirst27, 4, radix4Pair, 16, radix16Tangent},
  };
  return kPlans;
}

}  // namespace vyx::test::halfmodel
