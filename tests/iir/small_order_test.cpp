// Filters of orders 1 to 8 in groups: the table as Init builds it, and the groups' arithmetic
// bit for bit against a scalar evaluation of the same sums.
#include <cmath>
#include <limits>

#include "iir/iir_support.h"
#include "iir/state.h"

namespace vyx::test {
namespace {

template <class Tap>
using SizeQuery = VyxStatus (*)(int, int*);
template <class Tap>
using Init = VyxStatus (*)(VyxsIIRState**, const Tap*, int, const Tap*, Vyx8u*);
template <class Tap>
using Run = VyxStatus (*)(const Tap*, Tap*, int, VyxsIIRState*);

template <class Tap>
struct Native {
  SizeQuery<Tap> size;
  Init<Tap> init;
  Run<Tap> run;
};

const Native<Vyx32f> k32f{vyxsIIRGetStateSize_32f, vyxsIIRInit_32f, vyxsIIR_32f};
const Native<Vyx64f> k64f{vyxsIIRGetStateSize_64f, vyxsIIRInit_64f, vyxsIIR_64f};
const Native<Vyx32fc> k32fc{vyxsIIRGetStateSize_32fc, vyxsIIRInit_32fc, vyxsIIR_32fc};
const Native<Vyx64fc> k64fc{vyxsIIRGetStateSize_64fc, vyxsIIRInit_64fc, vyxsIIR_64fc};

// Poles within this radius keep the rounded tables of complex filters of order 8 well within
// the bound of the verdict of Init, whatever the compiler, so that the groups run.
constexpr long double kReach = 0.5L;

// A table entry as a pair of parts (the imaginary part 0 for real taps).
template <class Tap>
Wide entry(const VyxsIIRState* state, int row, int column, bool swapped = false) {
  const Tap* table = static_cast<const Tap*>(state->groups);
  const int rows = 2 * state->order + 8;
  return widen(table[(swapped ? 8 * rows : 0) + 8 * row + column]);
}

// y = x + 0.5 y(t-1): the input x(t) enters y(t+m) with 0.5^m, the output y(t-1) with
// 0.5^(m+1); complex tables repeat every entry with its parts exchanged.
template <class Tap>
void expectFirstOrderTable(const Native<Tap>& kind) {
  std::vector<Tap> taps(4, Tap{});
  taps[0] = narrowTo<Tap>(Wide{1});
  taps[2] = narrowTo<Tap>(Wide{1});
  taps[3] = narrowTo<Tap>(Wide{-0.5L});
  StateBuffer memory;
  VyxsIIRState* state = makeState(kind, taps, 1, memory);
  ASSERT_NE(state->groups, nullptr);
  for (int m = 0; m < 8; ++m) {
    // Rows 1 .. 8 are x(t) .. x(t+7); x(t+j) enters y(t+m) with 0.5^(m-j) for j <= m.
    for (int j = 0; j < 8; ++j)
      EXPECT_EQ(entry<Tap>(state, 1 + j, m), Wide(j <= m ? std::ldexp(1.0L, j - m) : 0))
          << j << " " << m;
    EXPECT_EQ(entry<Tap>(state, 0, m), Wide(0)) << m;
    EXPECT_EQ(entry<Tap>(state, 9, m), Wide(std::ldexp(1.0L, -m - 1))) << m;
  }
  if constexpr (kComplex<Tap>) {
    for (int row = 0; row < 10; ++row)
      for (int m = 0; m < 8; ++m) {
        const Wide a = entry<Tap>(state, row, m), b = entry<Tap>(state, row, m, true);
        EXPECT_EQ(a.real(), b.imag());
        EXPECT_EQ(a.imag(), b.real());
      }
  }
}

TEST(IIRSmallOrder, FirstOrderTable) {
  expectFirstOrderTable(k32f);
  expectFirstOrderTable(k64f);
  expectFirstOrderTable(k32fc);
  expectFirstOrderTable(k64fc);
}

// The groups' sums in scalar arithmetic: real taps split the 2n + G terms into P partial sums
// (term i into sum i mod P), started by a product and continued by fused steps; complex taps
// form the four sums of c.re v.re, c.im v.im, c.im v.re and c.re v.im by fused steps. The
// first n samples run the one-sample recursion of the taps' type.
template <class Tap>
std::vector<Tap> groupsInScalar(const VyxsIIRState* state, const std::vector<Tap>& x) {
  using R = Component<Tap>;
  const int n = state->order;
  const Tap* taps = static_cast<const Tap*>(state->taps);
  const int group = static_cast<int>(32 / sizeof(Tap));
  const int partial = sizeof(R) == 4 ? (n == 1 || n == 4 ? 2 : 4) : (n == 1 ? 1 : 2);
  std::vector<Tap> y(x.size());
  std::vector<Tap> line(n + 1, Tap{});
  // Double precision taps: a(k+1) y rounded and subtracted from b(k+1) x in one fused step;
  // complex, each product's real and imaginary parts one fused step after the rounded cross
  // product, tap first.
  const auto product = [](Tap tap, Tap v) {
    if constexpr (std::is_same_v<Tap, Vyx64fc>)
      return Tap{std::fma(tap.re, v.re, -(tap.im * v.im)), std::fma(tap.re, v.im, tap.im * v.re)};
    else
      return tap * v;
  };
  for (int t = 0; t < n; ++t) {
    y[t] = product(taps[0], x[t]) + line[0];
    for (int k = 0; k < n; ++k) {
      if constexpr (std::is_same_v<Tap, Vyx64f>)
        line[k] = std::fma(x[t], taps[k + 1], -(y[t] * taps[n + 1 + k])) + line[k + 1];
      else
        line[k] = (product(taps[k + 1], x[t]) - product(taps[n + 1 + k], y[t])) + line[k + 1];
    }
  }
  const auto coefficient = [&](int row, int m, bool swapped) {
    const Tap* table = static_cast<const Tap*>(state->groups);
    return table[(swapped ? 8 * (2 * n + 8) : 0) + 8 * row + m];
  };
  const int count = static_cast<int>(x.size());
  for (int g = n; g < count; g += group) {
    for (int m = 0; m < group && g + m < count; ++m) {
      // The terms: x(g-n) .. x(g+G-1), the unknown ones 0, then y(g-n) .. y(g-1).
      std::vector<std::pair<Tap, int>> terms;
      for (int r = 0; r < n + group; ++r)
        terms.push_back({g - n + r < count ? x[g - n + r] : Tap{}, r});
      for (int k = 0; k < n; ++k) terms.push_back({y[g - n + k], n + 8 + k});
      if constexpr (kComplex<Tap>) {
        R sums[4] = {};
        for (std::size_t i = 0; i < terms.size(); ++i) {
          const Tap v = terms[i].first, c = coefficient(terms[i].second, m, false);
          const Tap q = coefficient(terms[i].second, m, true);
          const R parts[4] = {c.re * v.re, q.re * v.im, c.im * v.re, q.im * v.im};
          for (int s = 0; s < 4; ++s) {
            const R factor = s == 0 ? c.re : s == 1 ? q.re : s == 2 ? c.im : q.im;
            const R value = s == 0 || s == 2 ? v.re : v.im;
            sums[s] = i == 0 ? parts[s] : std::fma(value, factor, sums[s]);
          }
        }
        y[g + m] = Tap{sums[0] - sums[1], sums[2] + sums[3]};
      } else {
        R sums[4] = {};
        for (std::size_t i = 0; i < terms.size(); ++i) {
          const R c = coefficient(terms[i].second, m, false);
          const std::size_t s = i % static_cast<std::size_t>(partial);
          sums[s] = i < static_cast<std::size_t>(partial) ? terms[i].first * c
                                                          : std::fma(terms[i].first, c, sums[s]);
        }
        y[g + m] = partial == 1   ? sums[0]
                   : partial == 2 ? sums[0] + sums[1]
                                  : (sums[0] + sums[1]) + (sums[2] + sums[3]);
      }
    }
  }
  return y;
}

template <class Tap>
void expectScalarGroups(const Native<Tap>& kind) {
  std::mt19937 rng(31);
  std::uniform_real_distribution<long double> value(-1, 1);
  for (int order = 1; order <= 8; ++order) {
    SCOPED_TRACE(testing::Message()
                 << "order " << order << ", taps of " << sizeof(Tap) << " bytes");
    StateBuffer memory;
    VyxsIIRState* state =
        makeState(kind, randomTaps<Tap>(Shape::order, order, rng, kReach), order, memory);
    ASSERT_NE(state->groups, nullptr);
    std::vector<Tap> x(77 + order), y(x.size());
    for (Tap& v : x) v = narrowTo<Tap>(Wide{value(rng), kComplex<Tap> ? value(rng) : 0});
    ASSERT_EQ(kind.run(x.data(), y.data(), static_cast<int>(x.size()), state), vyxStsOk);
    const std::vector<Tap> expected = groupsInScalar(state, x);
    for (std::size_t t = 0; t < x.size(); ++t) ASSERT_EQ(widen(y[t]), widen(expected[t])) << t;
  }
}

TEST(IIRSmallOrder, GroupsBitForBit) {
  expectScalarGroups(k32f);
  expectScalarGroups(k64f);
  expectScalarGroups(k32fc);
  expectScalarGroups(k64fc);
}

}  // namespace
}  // namespace vyx::test
