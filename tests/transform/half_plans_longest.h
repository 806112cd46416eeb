// The plans of the half-precision kernels of 2916 to 3240 points, over the steps, roots,
// butterflies and frame of the shared models: N = a b M L points, the first stage composite of
// radix a and radix b with the broadcast roots that each kernel's tables hold, the stage and
// post roots as each length states them.
#pragma once

#include <vector>

#include "half_butterfly_model.h"
#include "half_step_model.h"

namespace vyx::test {

// A kernel of N = a b M L points, the input a matrix of a b rows and C = M L columns:
//   1. for each column, radix a over the rows m = mb + b ma (over ma), output ka >= 1 of
//      mb >= 1 times inner(mb, ka), radix b over mb: output k1 = ka + a kb; then k1 >= 1 times
//      stage(k1, c);
//   2. for each k1 and lane, radix M over the groups, output k2 >= 1 times post(k2, lane);
//   3. for each k1 + a b k2, radix L over the lanes, output k3 to k1 + a b k2 + (N / L) k3.
// The inverse takes the conjugating products with the same roots, but in the inner products
// where innerByConjugate says that the inverse multiplies plainly by conj(inner()).
struct ThreeStages {
  int a, b, groups, lanes;
  Steps radixA, radixB, middle, last;
  C (*inner)(int mb, int ka);
  bool innerByConjugate;
  C (*stage)(int k1, int column);
  C (*post)(int k2, int lane);
};

inline std::vector<C> threeStages(const ThreeStages& s, const std::vector<C>& x, bool inverse) {
  auto first = [&s](C* column, bool backward) {
    composite(column, backward, s.a, s.radixA, s.b, s.radixB, [&s, backward](C v, int mb, int ka) {
      const C w = s.inner(mb, ka);
      return backward && s.innerByConjugate ? model::complexHalfMul(v, conjugate(w))
                                            : twiddled(v, w, backward);
    });
  };
  return threeStages(x, inverse, s.a * s.b, first, s.groups, s.middle, s.lanes, s.last, s.stage,
                     s.post);
}

}  // namespace vyx::test
