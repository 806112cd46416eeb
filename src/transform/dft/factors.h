// The factorisation of a length into mixed-radix stages, and its arrangement for the kernels.
//
// factorise: preset lists for 72 lengths first (where the plan consults them), then the general
// rule: 4s while 4 divides, a single 2 in front for an odd multiple of 2, trial division by odd
// numbers below a bound (49 single, 75 double) with an optional merge of 3 x 3 into 9 and of a
// leading 2 with a 3 into 6, and a last prime no larger than a limit (150 where 4 divides the
// length in single precision or 2 in double, else 50 or 75). The list is kept first factor
// first: the first factor's stage runs last.
//
// arrange: one merge of a leading 4 into the first factor, the exchange of first and last
// factors that the type's kernels need, then the records' sub-transform lengths m, products of
// earlier radices, and block counts (a count restarts at 1 below a record whose r m reaches
// the sweep limit). The size of the plan pieces that the records need is counted by the same
// walk that builds them (mixed_radix.cpp).
#pragma once

#include <cstdint>

namespace vyx::dft {

struct FactorRule {
  bool presets;  // consult the preset lists
  bool merge;    // 3 x 3 becomes 9
  bool single;   // precision: trial bound, last-factor limit, the three lists that differ
};

struct FactorList {
  std::int32_t factors[20];
  int count;  // 0: no accepted factorisation
};

FactorList factorise(std::int64_t n, FactorRule rule);

// The exchange rules of the split and the interleaved kernels.
void arrange(FactorList& list, bool split);

}  // namespace vyx::dft
