// The plans of the half-precision kernels of 12 to 768 points as their specification states
// them, over the steps, roots, butterflies and frame of the shared models: N = R M L points in
// three stages, the R-point butterfly over the rows (no twiddles where M L = 1), the M-point
// one over the groups and the L-point one over the lanes. The roots of these kernels are the
// nearest halves of the long double values, the zero parts of the quarter turns as their
// rounding gives them (nearestRoot); nothing is taken from the kernels.
#pragma once

#include <vector>

#include "half_butterfly_model.h"
#include "half_step_model.h"

namespace vyx::test::steps {

inline void none(C*, bool) {}

// Radix A B by composite(): radix A over x[b + B a], the products by w_AB^(b k), radix B.
template <int kA, int kB>
inline void composite(C* x, bool inverse, Steps first, Steps second) {
  test::composite(x, inverse, kA, first, kB, second, [inverse](C v, int b, int k) {
    return twiddled(v, nearestRoot(kA * kB, b * k), inverse);
  });
}

// Radix 9 as 3 x 3 by products, with w9, w9^2 and w9^4 between the two.
inline void nineAsThrees(C* x, bool inverse) {
  composite<3, 3>(x, inverse, radix3Product, radix3Product);
}

// The composite first passes: the parity split, the row classes and the merged twiddles are
// the three stages of the frame.
inline void radix27(C* x, bool inverse) { composite<3, 9>(x, inverse, radix3Product, radix9); }
inline void fifteenAsFiveThree(C* x, bool inverse) {
  composite<5, 3>(x, inverse, radix5CosineSine<false>, radix3Product);
}
inline void radix25(C* x, bool inverse) {
  composite<5, 5>(x, inverse, radix5Chain, radix5CosineSine<false>);
}
inline void radix40(C* x, bool inverse) {
  composite<5, 8>(x, inverse, radix5CosineSine<false>, radix8);
}
inline void radix45(C* x, bool inverse) {
  composite<5, 9>(x, inverse, radix5CosineSine<false>, radix9);
}

// One length's plan: R rows of the R-point butterfly, M groups, L lanes.
struct Plan {
  int points;
  int rows;
  Steps first;
  int groups;
  Steps middle;
  int lanes;
  Steps last;
};

inline std::vector<C> transform(const Plan& plan, const std::vector<C>& x, bool inverse) {
  const int n = plan.points, columns = plan.groups * plan.lanes;
  return threeStages(
      x, inverse, plan.rows, plan.first, plan.groups, plan.middle, plan.lanes, plan.last,
      [n](int k, int column) { return nearestRoot(n, k * column); },
      [columns](int q, int lane) { return nearestRoot(columns, q * lane); });
}

// The in-register lengths take a first pass across rows of 12 or 16 points, the others are
// transposed to groups.
inline const std::vector<Plan>& plans() {
  static const std::vector<Plan> kPlans = {
      {12, 12, twelveOnQuarters<false>, 1, none, 1, none},
      {24, 2, radix2, 1, none, 12, twelveOnQuarters<false>},
      {36, 3, radix3Product, 1, none, 12, radix12},
      {48, 3, radix3Product, 1, none, 16, sixteenInRegisters},
      {60, 5, radix5CosineSine<true>, 1, none, 12, twelveOnQuarters<false>},
      {72, 6, radix6, 1, none, 12, twelveOnQuarters<true>},
      {96, 6, radix6, 1, none, 16, sixteenInRegisters},
      {108, 9, nineAsThrees, 1, none, 12, radix12},
      {120, 10, ten, 1, none, 12, radix12},
      {144, 12, radix12, 1, none, 12, radix12},
      {180, 12, radix12, 1, none, 15, radix15<true>},
      {192, 12, radix12, 1, none, 16, radix16Tangent},
      {216, 9, nineAsThrees, 2, radix2, 12, radix12},
      {240, 15, fifteenAsFiveThree, 1, none, 16, radix16Tangent},
      {288, 12, radix12, 2, radix2, 12, radix12},
      {300, 25, radix25, 1, none, 12, radix12},
      {324, 27, radix27, 1, none, 12, radix12},
      {360, 15, fifteenAsFiveThree, 2, radix2, 12, radix12},
      {384, 16, radix16Tangent, 2, radix2, 12, radix12},
      {432, 9, nineAsThrees, 3, radix3Product, 16, radix16Tangent},
      {480, 15, fifteenAsFiveThree, 2, radix2, 16, radix16Tangent},
      {540, 45, radix45, 1, none, 12, radix12},
      {576, 16, radix16Tangent, 3, radix3Product, 12, radix12},
      {600, 40, radix40, 1, none, 15, radix15<true>},
      {648, 9, nineAsThrees, 6, radix6, 12, radix12},
      {720, 45, radix45, 1, none, 16, radix16Tangent},
      {768, 16, radix16Tangent, 3, radix3Product, 16, radix16Tangent},
  };
  return kPlans;
}

}  // namespace vyx::test::steps
