// The plans of the half-precision kernels of 864 to 1728 points as their specification states
// them, over the steps, roots, butterflies and frame of the shared models: N = R1 M R3 points,
// the first stage over the rows of each column (composite where R1 = A B, its internal
// products in the forms each length states), the middle one over the groups and the last one
// over the lanes. The roots are the nearest halves with the quarter turns exact (root), but
// for the one stage root that the 972-point kernel holds otherwise; forward products take the
// point first and the inverse the conjugating product, except where a first stage says
// otherwise. Nothing is taken from the kernels.
#pragma once

#include <vector>

#include "half_butterfly_model.h"
#include "half_step_model.h"

namespace vyx::test::halfmodel {

// The stage-1 roots: w_N^e, but for the one that the 972-point kernel holds otherwise.
inline C stageRoot(long long n, long long e) {
  if (n == 972 && e % n == 245) return {0xA29F, 0xBC00};  // (-0.01293182373046875, -1.0)
  return root(n, e);
}

// ---- The composite first stages ----

// The plain product, the point first, with the root of the direction's list (the conjugate in
// the inverse): 15 of 900, 25 of 1500 and 32 of 1536.
inline void listed(C* x, bool inverse, int a, Steps radixA, int b, Steps radixB) {
  composite(x, inverse, a, radixA, b, radixB, [=](C v, int mb, int ka) {
    const C w = root(a * b, mb * ka);
    return model::complexHalfMul(v, inverse ? conjugate(w) : w);
  });
}

// 27 as radix 3, w27, radix 9: forward the root first for (m9, k3) = (1, 2), (2, 1), (2, 2),
// (3, 2), (4, 1), (4, 2); inverse the conjugating product, the point first.
inline void first27(C* x, bool inverse) {
  composite(x, inverse, 3, radix3Product, 9, radix9, [=](C v, int m9, int k3) {
    const C w = root(27, m9 * k3);
    if (inverse) return model::complexHalfMulConj(v, w);
    const bool rootFirst = (m9 == 1 && k3 == 2) || m9 == 2 || (m9 == 3 && k3 == 2) || m9 == 4;
    return rootFirst ? model::complexHalfMul(w, v) : model::complexHalfMul(v, w);
  });
}

// 15 as radix 5, w15, radix 3.
inline void first15(C* x, bool inverse) { listed(x, inverse, 5, radix5Cosine, 3, radix3Product); }

// The same for 1200: forward the root first at (1, 2), (1, 4), (2, 1), (2, 2); inverse the
// conjugated root first in all eight.
inline void first15Of1200(C* x, bool inverse) {
  composite(x, inverse, 5, radix5Cosine, 3, radix3Product, [=](C v, int m3, int k5) {
    const C w = root(15, m3 * k5);
    if (inverse) return model::complexHalfMul(conjugate(w), v);
    const bool rootFirst = (m3 == 1 && (k5 == 2 || k5 == 4)) || (m3 == 2 && k5 <= 2);
    return rootFirst ? model::complexHalfMul(w, v) : model::complexHalfMul(v, w);
  });
}

// 30 as radix 15 on the even and on the odd samples, the odd ones times w30^u, radix 2.
inline void first30(C* x, bool inverse) {
  C even[15], odd[15];
  for (int m = 0; m < 15; ++m) even[m] = x[2 * m], odd[m] = x[2 * m + 1];
  radix15<false>(even, inverse), radix15<false>(odd, inverse);
  for (int u = 0; u < 15; ++u) {
    const C p = u == 0 ? odd[0] : twiddled(odd[u], root(30, u), inverse);
    x[u] = add(even[u], p), x[u + 15] = sub(even[u], p);
  }
}

// 45 as radix 5, w45, radix 9 (1440): forward the root first but at twelve (j, u); inverse the
// conjugating product, the point first.
inline void first45(C* x, bool inverse) {
  composite(x, inverse, 5, radix5Cosine, 9, radix9, [=](C v, int j, int u) {
    const C w = root(45, j * u);
    if (inverse) return model::complexHalfMulConj(v, w);
    constexpr int kPointFirst[12][2] = {{1, 1}, {5, 1}, {7, 1}, {5, 2}, {7, 2}, {3, 3},
                                        {5, 3}, {6, 3}, {7, 3}, {5, 4}, {7, 4}, {8, 4}};
    for (const auto& p : kPointFirst)
      if (p[0] == j && p[1] == u) return model::complexHalfMul(v, w);
    return model::complexHalfMul(w, v);
  });
}

// 25 as the radix-5 chain, w25, radix 5 by cosines; 32 as radix 4, w32, radix 8.
inline void first25(C* x, bool inverse) { listed(x, inverse, 5, radix5Chain, 5, radix5Cosine); }
inline void first32(C* x, bool inverse) {
  listed(x, inverse, 4, radix4Pair, 8, radix8ReversedDifference);
}

// ---- The three-stage plan ----

struct Plan {
  int points, first, middle, last;  // N = R1 M R3
  Steps firstStage, middleStage, lastStage;
};

inline std::vector<C> transform(const Plan& plan, const std::vector<C>& x, bool inverse) {
  const int n = plan.points, columns = plan.middle * plan.last;
  return threeStages(
      x, inverse, plan.first, plan.firstStage, plan.middle, plan.middleStage, plan.last,
      plan.lastStage, [n](int k1, int c) { return stageRoot(n, k1 * c); },
      [columns](int k2, int c3) { return root(columns, c3 * k2); });
}

}  // namespace vyx::test::halfmodel
