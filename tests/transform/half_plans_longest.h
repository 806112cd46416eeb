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

// ---- The four lengths ----

// The broadcast roots w27^k of the first stages of 2916 and 3240, as their patterns (w27^3,
// w27^6 and w27^12 are the pairs w9^1, w9^2 and w9^4).
inline C rootOf27(int mb, int ka) {
  switch (mb * ka) {
    case 1:
      return {0x3BC9, 0xB361};
    case 2:
      return {0x3B26, 0xB72E};
    case 3:
      return {0x3A21, 0xB924};
    case 4:
      return {0x38C7, 0xBA6B};
    case 5:
      return {0x3656, 0xBB59};
    case 6:
      return {0x318F, 0xBBE1};
    case 7:
      return {0xAB71, 0xBBFD};
    case 8:
      return {0xB497, 0xBBAA};
    case 10:
      return {0xB97D, 0xB9D2};
    case 12:
      return {0xBB84, 0xB579};
    case 14:
      return {0xBBF2, 0x2F6E};
    default:
      return {0xBAAF, 0x3865};  // 16
  }
}
// The forward row of the w25^(j k) table of 3000, entry 4 (j - 1) + (k - 1).
inline C rootOf25(int mb, int ka) {
  constexpr C kRow[16] = {{0x3BC0, 0xB3F5}, {0x3B03, 0xB7B5}, {0x39D5, 0xB97A}, {0x3849, 0xBAC1},
                          {0x3B03, 0xB7B5}, {0x3849, 0xBAC1}, {0x2C05, 0xBBFC}, {0xB6D0, 0xBB3D},
                          {0x39D5, 0xB97A}, {0x2C05, 0xBBFC}, {0xB919, 0xBA2A}, {0xBBF0, 0xB003},
                          {0x3849, 0xBAC1}, {0xB6D0, 0xBB3D}, {0xBBF0, 0xB003}, {0xB919, 0x3A2A}};
  return kRow[4 * (mb - 1) + (ka - 1)];
}
// The forward row of the w32^(j k) table of 3072, entry 3 (j - 1) + (k - 1).
inline C rootOf32(int mb, int ka) {
  constexpr C kRow[21] = {{0x3BD9, 0xB23E}, {0x3B64, 0xB61F}, {0x3AA7, 0xB872}, {0x3B64, 0xB61F},
                          {0x39A8, 0xB9A8}, {0x361F, 0xBB64}, {0x3AA7, 0xB872}, {0x361F, 0xBB64},
                          {0xB23E, 0xBBD9}, {0x39A8, 0xB9A8}, {0x8000, 0xBC00}, {0xB9A8, 0xB9A8},
                          {0x3872, 0xBAA7}, {0xB61F, 0xBB64}, {0xBBD9, 0xB23E}, {0x361F, 0xBB64},
                          {0xB9A8, 0xB9A8}, {0xBB64, 0x361F}, {0x323E, 0xBBD9}, {0xBB64, 0xB61F},
                          {0xB872, 0x3AA7}};
  return kRow[3 * (mb - 1) + (ka - 1)];
}

// The tables of 2916, 3000 and 3240 hold the roots rounded to nearest with the exact ones as
// root() gives them: 1 = (1, -0), -i = (-0, -1), -1 = (-1, +0) (+i never occurs).
// w2916^(q p): four roots held one unit beyond the nearest, the others as root().
inline C stageRoot2916(int q, int column) {
  switch (q * column % 2916) {
    case 460:
      return {0x3862, 0xBAB2};
    case 735:
      return {0xA29F, 0xBC00};
    case 1464:
      return {0xBC00, 0x229F};
    default:
      return root(2916, q * column);
  }
}
inline C postRoot108(int s, int j) { return root(108, s * j); }
inline C stageRoot3000(int k2, int column) { return root(3000, k2 * column); }
inline C postRoot120(int k, int lane) { return root(120, k * lane); }
inline C stageRoot3240(int v, int column) { return root(3240, v * column); }
// 3072 rounds its roots in double, the signs of the quarter turns' zero parts included
// (doubleRoot: w^768 is (+0, -1) and w^1536 (-1, -0)); its w96 rows hold the exact roots as
// root() does.
inline C stageRoot3072(int k, int column) { return doubleRoot(3072, k * column); }
inline C postRoot96(int k6, int lane) {
  return k6 * lane % 24 == 0 ? root(96, k6 * lane) : doubleRoot(96, k6 * lane);
}

// The plans: 2916 = 27 x 9 x 12 and 3240 = 27 x 8 x 15 (radix 3 with the row of the direction,
// the w27 twiddles, radix 9), 3000 = 25 x 8 x 15 (radix 5 directly, the w25 row of the
// direction, radix 5 by cosines), 3072 = 32 x 6 x 16 (radix 4 with the pair of the direction,
// the w32 row of the direction, radix 8 with its last difference reversed).
inline constexpr ThreeStages kLongestPlans[] = {
    {3, 9, 9, 12, radix3Product, radix9, radix9, radix12, rootOf27, false, stageRoot2916,
     postRoot108},
    {5, 5, 8, 15, radix5Chain, radix5Cosine, radix8ReversedDifference, radix15<false>, rootOf25,
     true, stageRoot3000, postRoot120},
    {4, 8, 6, 16, radix4Pair, radix8ReversedDifference, radix6, radix16Tangent, rootOf32, true,
     stageRoot3072, postRoot96},
    {3, 9, 8, 15, radix3Product, radix9, radix8ReversedDifference, radix15<false>, rootOf27, false,
     stageRoot3240, postRoot120},
};

}  // namespace vyx::test
