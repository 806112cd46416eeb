/*
 * Splits a transform length into the radices of its mixed-radix stages, then reorders them for the
 * kernels. A tabled length is answered by lookup; another goes through trial division, and an
 * empty list means that no factorisation was accepted. layMixedRadix calls arrange on its own copy
 * of the list before laying the stage records, so the order that factorise returns is not yet that
 * of the stages.
 */
#include "transform/dft/factors.h"

#include <algorithm>
#include <utility>

namespace vyx::dft {
namespace {

// The preset lists, by length; 250, 288 and 480 have lists of their own in double precision.
struct Preset {
  std::int32_t length;
  std::int32_t factors[4];             // first factor first, ended by a 0
  std::int32_t doubleFactors[4] = {};  // where double precision differs, else all 0
};

// Each row must multiply out to its length, since layMixedRadix divides the length by the factors
// in turn.
constexpr Preset kPresets[] = {
    {18, {6, 3}},
    {24, {3, 8}},
    {28, {4, 7}},
    {30, {5, 6}},
    {36, {6, 6}},
    {40, {5, 8}},
    {42, {7, 6}},
    {48, {6, 8}},
    {50, {10, 5}},
    {56, {7, 8}},
    {60, {10, 6}},
    {63, {7, 9}},
    {66, {6, 11}},
    {70, {10, 7}},
    {75, {15, 5}},
    {80, {5, 16}},
    {84, {14, 6}},
    {88, {11, 8}},
    {90, {10, 9}},
    {96, {6, 16}},
    {98, {7, 14}},
    {100, {4, 5, 5}},
    {105, {15, 7}},
    {108, {9, 12}},
    {110, {10, 11}},
    {112, {7, 16}},
    {120, {15, 8}},
    {126, {14, 9}},
    {140, {10, 14}},
    {144, {12, 12}},
    {160, {10, 16}},
    {162, {6, 3, 9}},
    {168, {14, 12}},
    {174, {6, 29}},
    {176, {11, 16}},
    {180, {15, 12}},
    {192, {12, 16}},
    {208, {13, 16}},
    {210, {15, 14}},
    {216, {3, 9, 8}},
    {224, {14, 16}},
    {240, {15, 16}},
    {250, {5, 10, 5}, {10, 5, 5}},
    {252, {4, 9, 7}},
    {255, {15, 17}},
    {288, {6, 3, 16}, {3, 6, 16}},
    {320, {4, 5, 16}},
    {336, {7, 3, 16}},
    {360, {5, 9, 8}},
    {384, {6, 8, 8}},
    {400, {5, 5, 16}},
    {432, {6, 9, 8}},
    {440, {11, 5, 8}},
    {448, {7, 8, 8}},
    {456, {3, 8, 19}},
    {480, {6, 10, 8}, {6, 5, 16}},
    {500, {5, 5, 4, 5}},
    {504, {7, 9, 8}},
    {640, {8, 5, 16}},
    {656, {16, 41}},
    {720, {15, 3, 16}},
    {864, {6, 9, 16}},
    {960, {15, 8, 8}},
    {1000, {5, 5, 5, 8}},
    {1248, {12, 13, 8}},
    {1280, {16, 5, 16}},
    {1458, {2, 9, 9, 9}},
    {1728, {12, 9, 16}},
    {1920, {8, 15, 16}},
    {1960, {5, 7, 7, 8}},
    {2916, {6, 6, 9, 9}},
    {4116, {7, 7, 12, 7}},
};
// The binary search in preset relies on ascending lengths.
static_assert(std::ranges::is_sorted(kPresets, {}, &Preset::length));

FactorList preset(std::int64_t n, bool single) {
  const Preset* p = std::ranges::lower_bound(kPresets, n, {}, &Preset::length);
  if (p == std::ranges::end(kPresets) || p->length != n) return {};
  const std::int32_t* factors = !single && p->doubleFactors[0] != 0 ? p->doubleFactors : p->factors;
  FactorList list{};
  // Four factors, as for 500, leave no closing 0, hence the bound on k.
  for (int k = 0; k < 4 && factors[k] != 0; ++k) list.factors[list.count++] = factors[k];
  return list;
}

}  // namespace

FactorList factorise(std::int64_t n, FactorRule rule) {
  if (rule.presets)
    if (FactorList list = preset(n, rule.single); list.count > 0) return list;
  const std::int64_t original = n;
  FactorList list{};
  std::int32_t* f = list.factors;
  int& count = list.count;
  const auto append = [&](std::int32_t factor) {
    if (count == 20) return false;
    f[count++] = factor;
    return true;
  };
  // A 3 joins a listed 3 into 9 (with the merge), or a leading 2 of an odd multiple of 2 into 6.
  const auto take = [&](std::int64_t d) {
    if (rule.merge && d == 3 && count > 0 && f[count - 1] == 3) {
      f[count - 1] = 9;
      return true;
    }
    // With the merge, 54 goes through {2}, {6}, {6, 3} and {6, 9}. A 2 followed by a 4 is left
    // alone, and arrange can make 8 of the pair.
    if (d == 3 && count > 0 && f[0] == 2 && (count < 2 || f[1] != 4)) {
      f[0] = 6;
      return true;
    }
    return append(static_cast<std::int32_t>(d));
  };
  while (n % 4 == 0) {
    append(4);
    n /= 4;
  }
  if (n % 2 == 0) {
    // The appended 4 makes room and the 2 overwrites the first entry: 200 goes from {4} through
    // {4, 4} to {2, 4}, with 25 left.
    append(4);
    f[0] = 2;
    n /= 2;
  }
  // An odd rest below 9 is 1 or a prime, with nothing to divide out.
  if (n >= 9) {
    const std::int64_t bound = rule.single ? 49 : 75;
    std::int64_t d = 3;
    do {
      if (n % d == 0) {
        n /= d;
        if (!take(d)) return {};
      } else {
        // The bound itself is still tried as a divisor. After a hit d stays, so that repeated
        // factors come out.
        if (d >= bound) return {};
        d += 2;
      }
    } while (d * d <= n);
  }
  if (count == 0) return {};
  // The original length is asked, since n has lost its 2s by now. A rest of 61 passes for 244 in
  // both precisions, but for 122 and 183 only in double.
  const std::int64_t limit = (rule.single ? original % 4 == 0 : original % 2 == 0) ? 150
                             : rule.single                                         ? 50
                                                                                   : 75;
  if (n > limit) return {};
  if (!take(n)) return {};
  // Joining can leave a single factor, as {6} for 6, but a plan needs a first stage and at least
  // one record.
  if (count < 2) return {};
  return list;
}

void arrange(FactorList& list, bool split) {
  std::int32_t* f = list.factors;
  if (list.count > 2 && f[1] == 4 && f[0] != 6) {
    f[0] *= 4;
    for (int i = 1; i + 1 < list.count; ++i) f[i] = f[i + 1];
    --list.count;
  }
  // Read after the merge, which changes the first factor and the count: {2, 4, 5, 5} becomes {8,
  // 5, 5}, then {5, 5, 8} in either layout. {6, 3} is exchanged only for split.
  const std::int32_t first = f[0], last = f[list.count - 1];
  const bool exchange = split ? first == 2 || first == 4 || first == 6 || first == 8 || first == 16
                              : (first == 6 || first == 8 || first == 16) && last <= 15 &&
                                    last != 3 && last != 8 && last != 13;
  if (exchange) std::swap(f[0], f[list.count - 1]);
}

}  // namespace vyx::dft
