// The butterflies of the real odd stages, each output summed in a fixed order.
//
// With h = (r - 1)/2, C(k) = cos(2 pi k/r), S(k) = sin(2 pi k/r), indices modulo r, every output
// but the sum of all terms is a weighted sum over the symmetric pairs u = 1..h:
//   real forward, r samples x to a half-complex spectrum: A_u = x_(r-u) + x_u, B_u = x_u - x_(r-u),
//     X_0 = x_0 + sum A_u,  Re X_n = x_0 + sum C(un) A_u,  Im X_n = sum -S(un) B_u
//   real inverse, the transpose: x_0 = X_0 + 2 sum R_u, and with a_n = X_0 + 2 sum C(un) R_u,
//     b_n = 2 sum -S(un) I_u: x_n = a_n + b_n, x_(r-n) = a_n - b_n
//   complex forward, a column of twiddled legs z: S_u = z_u + z_(r-u), D_u = z_u - z_(r-u),
//     C_n = z_0 + sum C(un) S_u, W_n = sum -S(un) D_u (on D.im for W.re, on D.re for W.im);
//     Y_n = (C.re - W.re, C.im + W.im) and conj Y_(r-n) = (C.re + W.re, W.im - C.im)
//   complex inverse, Y_u and the stored conj Y_(r-u) = B_u: S_u = (B.re + Y.re, Y.im - B.im),
//     D_u = (Y.re - B.re, B.im + Y.im), Cr, Ci, SI, SR the sums of C on S.re, S.im and of -S
//     on D.im, D.re; y_n = (SI + Cr, Ci - SR), y_(r-n) = (Cr - SI, Ci + SR)
// The order of each sum decides its last bits, so each radix writes its orders down.
//
// An order is a chain read left to right on one running value: `x` starts it with the given
// start value; `[u]` with the rounded product of term u and its weight; a bare `u` adds term u
// with one fused multiply-add; `+[u]` adds its product, rounded on its own; `+x` adds the start
// value; `|` starts a second chain, added to the first at the end. The sums of all terms are
// trees of additions over the terms and `x`. The sign in which a weight or a term is held does
// not change a rounding.
//
// Radices 3 to 13 have their orders and constants here. Every other odd radix takes its roots
// from the plan and adds its terms in ascending u from the start value or from zero, its sums
// of all terms from the start value on; the inverse doubles its terms first, and its last stage
// sums the real parts of a butterfly in eight interleaved partial sums.
#pragma once

#include <concepts>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "simd/ops.h"
#include "transform/radix/complex_vector.h"
#include "transform/radix/constants.h"

namespace vyx::transform::odd {

using simd::Vec;

// The largest radix of a real odd plan: a last factor of up to 50 (single) or 75 (double).
inline constexpr int kMaxRadix = 75;

// cos and sin of 2 pi j / r, j = 0..r-1, in the element type: the roots of a radix without
// orders of its own. The entries from r on are not set; nothing reads them.
template <std::floating_point T>
struct Circle {
  int radix;
  T c[kMaxRadix], s[kMaxRadix];
};

// Calls f with the radix as a constant where it has orders of its own, else with 0.
template <class F>
void withRadix(int radix, F&& f) {
  switch (radix) {
    case 3:
      return f(std::integral_constant<int, 3>{});
    case 5:
      return f(std::integral_constant<int, 5>{});
    case 7:
      return f(std::integral_constant<int, 7>{});
    case 11:
      return f(std::integral_constant<int, 11>{});
    case 13:
      return f(std::integral_constant<int, 13>{});
    default:
      return f(std::integral_constant<int, 0>{});
  }
}

// The stage a butterfly serves: a middle stage's column 0, or the permuting end stage (first
// forward, last inverse).
enum class Role { middle, end };

// The sums whose orders a radix fixes, by output.
enum class Sum {
  inverseCos,         // a_n, and Cr, Ci of the complex inverse
  inverseSin,         // b_n of a middle stage's column 0
  lastSin,            // b_n of the last stage
  inverseComplexSin,  // SI, SR
  forwardCos,         // Re X_n of a middle stage's column 0
  forwardSin,         // Im X_n of a middle stage's column 0
  firstCos,           // Re X_n of the first stage
  firstSin,           // Im X_n of the first stage
  forwardComplexCos,  // C.re, C.im
  forwardComplexSinRe,
  forwardComplexSinIm,
};

// The sums of all terms.
enum class Total {
  inverse,  // of R_u, then doubled and added to X_0 in one step
  inverseComplexRe,
  inverseComplexIm,
  forward,  // of a middle stage's column 0
  first,
  forwardComplexRe,
  forwardComplexIm,
};

namespace detail {

// ---- Orders as text, read at compile time ----

enum class Op : std::uint8_t { start, product, fused, plusProduct, plusStart, second };
struct Step {
  Op op;
  int term;
};
struct Chain {
  Step steps[16];
  int length;
};

constexpr Chain chainOf(std::string_view text) {
  Chain chain{};
  std::size_t i = 0;
  const auto number = [&] {
    int value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
      value = 10 * value + (text[i++] - '0');
    return value;
  };
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    Step step{Op::fused, 0};
    if (text[i] == '|') {
      step.op = Op::second, ++i;
    } else if (text[i] == 'x') {
      step.op = Op::start, ++i;
    } else if (text[i] == '[') {
      ++i;
      step = {Op::product, number()};
      ++i;  // ]
    } else if (text[i] == '+') {
      ++i;
      if (text[i] == 'x') {
        step.op = Op::plusStart, ++i;
      } else {
        ++i;  // [
        step = {Op::plusProduct, number()};
        ++i;  // ]
      }
    } else {
      step.term = number();
    }
    chain.steps[chain.length++] = step;
  }
  return chain;
}

// A tree of additions over the terms; a leaf holds its term, 0 standing for the start value.
struct Node {
  int left, right, term;
};
struct Tree {
  Node nodes[32];
  int length, root;
};

struct TreeReader {
  std::string_view text;
  std::size_t at = 0;
  Tree tree{};

  // operand + operand + ..., added from the left.
  constexpr int sum() {
    int left = operand();
    while (at < text.size() && text[at] == '+') {
      ++at;
      const int right = operand();
      tree.nodes[tree.length] = {left, right, -1};
      left = tree.length++;
    }
    return left;
  }
  constexpr int operand() {
    if (text[at] == '(') {
      ++at;
      const int inner = sum();
      ++at;  // )
      return inner;
    }
    int term = 0;
    if (text[at] == 'x')
      ++at;
    else
      while (at < text.size() && text[at] >= '0' && text[at] <= '9')
        term = 10 * term + (text[at++] - '0');
    tree.nodes[tree.length] = {0, 0, term};
    return tree.length++;
  }
};

constexpr Tree treeOf(std::string_view text) {
  TreeReader reader{text};
  reader.tree.root = reader.sum();
  return reader.tree;
}

// Whether step i of a chain belongs to its second chain.
constexpr bool inSecond(const Chain& chain, int i) {
  for (int k = 0; k < i; ++k)
    if (chain.steps[k].op == Op::second) return true;
  return false;
}

// ---- The orders of each radix ----

template <int kRadix>
struct Orders;

template <>
struct Orders<3> {
  static constexpr std::string_view chain(Sum sum, int) {
    switch (sum) {
      case Sum::inverseCos:
      case Sum::forwardCos:
      case Sum::firstCos:
      case Sum::forwardComplexCos:
        return "x 1";
      default:
        return "[1]";
    }
  }
  static constexpr std::string_view total(Total total) {
    return total == Total::inverse ? "1" : "1+x";
  }
};

template <>
struct Orders<5> {
  static constexpr std::string_view chain(Sum sum, int n) {
    switch (sum) {
      case Sum::inverseCos:
      case Sum::firstCos:
      case Sum::forwardComplexCos:
        return n == 1 ? "[2] 1 +x" : "[1] 2 +x";
      case Sum::forwardCos:
        return "x 1 2";
      case Sum::inverseSin:
      case Sum::forwardSin:
        return n == 1 ? "[2] 1" : "[1] 2";
      default:
        return n == 1 ? "[1] 2" : "[2] 1";
    }
  }
  static constexpr std::string_view total(Total total) {
    switch (total) {
      case Total::inverse:
        return "2+1";
      case Total::forward:
        return "(2+1)+x";
      default:
        return "x+(2+1)";
    }
  }
};

template <>
struct Orders<7> {
  static constexpr std::string_view chain(Sum sum, int n) {
    switch (sum) {
      case Sum::inverseCos:
        return "x 1 2 3";
      case Sum::inverseSin:
      case Sum::lastSin:
      case Sum::inverseComplexSin:
        return n == 1 ? "[2] 1 3" : n == 2 ? "[2] 3 1" : "[1] 2 3";
      case Sum::forwardCos:
      case Sum::firstCos:
        return "[1] 2 +x 3";
      case Sum::forwardSin:
      case Sum::firstSin:
        return "[2] +[1] 3";
      case Sum::forwardComplexCos:
        return "x 3 2 1";
      default:
        return n == 1 ? "[1] 2 3" : "[3] 2 1";
    }
  }
  static constexpr std::string_view total(Total total) {
    switch (total) {
      case Total::inverse:
        return "(2+1)+3";
      case Total::inverseComplexIm:
        return "((2+1)+3)+x";
      case Total::forwardComplexRe:
        return "((2+3)+x)+1";
      case Total::forwardComplexIm:
        return "((2+3)+1)+x";
      default:
        return "(2+1)+(3+x)";
    }
  }
};

template <>
struct Orders<11> {
  static constexpr std::string_view chain(Sum sum, int n) {
    switch (sum) {
      case Sum::inverseCos:
        return "x 1 2 3 4 5";
      case Sum::inverseSin:
      case Sum::lastSin:
      case Sum::inverseComplexSin:
        return n == 2 ? "[2] 1 3 4 5" : "[1] 2 3 4 5";
      case Sum::forwardCos:
        return "[1] 2 3 4 +x 5";
      case Sum::forwardSin:
        return "[2] 1 3 +[4] 5";
      case Sum::firstCos:
        return n == 5 ? "[1] 2 3 4 +x 5" : "[2] +[1] +[3] 4 +x 5";
      case Sum::firstSin:
        return n == 5 ? "[2] 1 3 +[4] 5" : "[2] +[1] 3 +[4] 5";
      case Sum::forwardComplexCos:
        return "x 5 4 3 2 1";
      default:
        return n == 2 ? "[5] 4 3 | [1] 2" : "[5] 4 3 2 1";
    }
  }
  static constexpr std::string_view total(Total total) {
    switch (total) {
      case Total::inverse:
        return "((2+1)+(3+4))+5";
      case Total::inverseComplexIm:
        return "(((2+1)+(3+4))+5)+x";
      case Total::first:
        return "((2+1)+5)+((4+3)+x)";
      case Total::forwardComplexRe:
        return "(((4+5)+(3+2))+x)+1";
      case Total::forwardComplexIm:
        return "(((4+5)+(3+2))+1)+x";
      default:
        return "((2+1)+(3+4))+(5+x)";
    }
  }
};

template <>
struct Orders<13> {
  static constexpr std::string_view chain(Sum sum, int n) {
    const bool plain = n == 4 || n == 6;  // the complex forward outputs that start from z_0
    switch (sum) {
      case Sum::inverseCos:
        return "x 1 2 3 4 5 6";
      case Sum::inverseSin:
      case Sum::lastSin:
      case Sum::inverseComplexSin:
        return n == 4 ? "[4] 1 2 3 5 6" : "[1] 2 3 4 5 6";
      case Sum::forwardCos:
        return "[1] 2 3 4 5 +x 6";
      case Sum::forwardSin:
        return "[2] 1 3 4 +[5] 6";
      case Sum::firstCos:
        return n == 6 ? "[2] 1 +[3] 4 5 +x 6" : "[2] +[1] +[3] 4 5 +x 6";
      case Sum::firstSin:
        return "[2] +[1] 3 4 +[5] 6";
      case Sum::forwardComplexCos:
        return plain ? "x 6 5 4 3 2 1" : "[6] 5 4 3 2 +x 1";
      case Sum::forwardComplexSinRe:
        return n == 4 ? "[6] 5 3 2 | [1] 4" : n == 6 ? "[6] 5 4 3 2 1" : "[6] 5 4 3 +[2] 1";
      default:
        return n == 4 ? "[6] 5 3 2 | [1] 4" : n == 6 ? "[6] 5 4 3 2 1" : "[5] 6 4 3 +[2] 1";
    }
  }
  static constexpr std::string_view total(Total total) {
    switch (total) {
      case Total::inverse:
        return "((2+1)+(3+4))+(5+6)";
      case Total::inverseComplexRe:
        return "((2+1)+(3+4))+((5+6)+x)";
      case Total::inverseComplexIm:
        return "(((2+1)+(3+4))+(5+6))+x";
      case Total::forward:
        return "((5+(2+1))+x)+((3+4)+6)";
      case Total::first:
        return "(((2+1)+5)+x)+(6+(3+4))";
      case Total::forwardComplexRe:
        return "1+(x+((((5+6)+4)+3)+2))";
      default:
        return "(((5+6)+(4+3))+(1+2))+x";
    }
  }
};

// ---- The constants ----

// cos and sin of 2 pi k / r for k = 0..r-1, from the stored values of k = 1..(r - 1)/2: several
// a unit or a few off the nearest double. Narrowed to float, every one is the float nearest to
// its cosine or sine.
template <int kRadix>
struct Roots {
  double c[std::size_t{kRadix}], s[std::size_t{kRadix}];
};

template <int kRadix>
constexpr Roots<kRadix> rootsOf() {
  namespace k = radix::constants;
  double c[6]{}, s[6]{};
  const auto take = [&](const double* cosines, const double* sines) {
    for (int i = 0; 2 * i + 1 < kRadix; ++i) c[i] = cosines[i], s[i] = sines[i];
  };
  if constexpr (kRadix == 3) {
    c[0] = -0.5, s[0] = k::kSinPiThird;
  } else if constexpr (kRadix == 5) {
    c[0] = k::kCos2Pi5, c[1] = -k::kCosPi5, s[0] = k::kSin2Pi5, s[1] = -k::kMinusSinPi5;
  } else if constexpr (kRadix == 7) {
    take(k::kSplitSevenCos, k::kSplitSevenSin);
  } else if constexpr (kRadix == 11) {
    take(k::kSplitElevenCos, k::kSplitElevenSin);
  } else {
    take(k::kSplitThirteenCos, k::kSplitThirteenSin);
  }
  Roots<kRadix> roots{};
  roots.c[0] = 1;
  for (int j = 1; 2 * j < kRadix; ++j) {
    roots.c[j] = roots.c[kRadix - j] = c[j - 1];
    roots.s[j] = s[j - 1];
    roots.s[kRadix - j] = -s[j - 1];
  }
  return roots;
}

template <int kRadix>
inline constexpr Roots<kRadix> kRoots = rootsOf<kRadix>();

constexpr bool isCosine(Sum sum) {
  return sum == Sum::inverseCos || sum == Sum::forwardCos || sum == Sum::firstCos ||
         sum == Sum::forwardComplexCos;
}

// The weight of circle index k in a sum: C(k), or -S(k) in a sine sum, times scale.
template <int kRadix, Sum kSum, int kScale, int kIndex, class T>
VYX_RADIX_INLINE Vec<T> weight() {
  constexpr double value =
      kScale * (isCosine(kSum) ? kRoots<kRadix>.c[kIndex] : -kRoots<kRadix>.s[kIndex]);
  return simd::broadcast(static_cast<T>(value));
}

// ---- Evaluation ----

// The sum of output n in the order of the chain; term(u) gives term u, weight of u n (mod r)
// times kScale (2 where the inverse doubles its weights in place of its terms).
template <int kRadix, Sum kSum, int kN, int kScale, class T, class Term>
VYX_RADIX_INLINE Vec<T> chainSum(Vec<T> start, Term term) {
  static constexpr Chain kChain = chainOf(Orders<kRadix>::chain(kSum, kN));
  Vec<T> sum[2] = {start, start};
  radix::unroll<kChain.length>([&](auto i) VYX_INLINE_STEP {
    constexpr Step kStep = kChain.steps[i];
    constexpr int kWhich = inSecond(kChain, i) ? 1 : 0;
    if constexpr (kStep.op == Op::start) {
      sum[kWhich] = start;
    } else if constexpr (kStep.op == Op::plusStart) {
      sum[kWhich] = sum[kWhich] + start;
    } else if constexpr (kStep.op != Op::second) {
      const Vec<T> w = weight<kRadix, kSum, kScale, kStep.term * kN % kRadix, T>();
      const Vec<T> t = term(kStep.term);
      if constexpr (kStep.op == Op::product)
        sum[kWhich] = t * w;
      else if constexpr (kStep.op == Op::plusProduct)
        sum[kWhich] = sum[kWhich] + t * w;
      else
        sum[kWhich] = simd::mulAdd(t, w, sum[kWhich]);
    }
  });
  if constexpr (inSecond(kChain, kChain.length))
    return sum[0] + sum[1];
  else
    return sum[0];
}

template <const Tree& kTree, int kNode, class T, class Term>
VYX_RADIX_INLINE Vec<T> treeNode(Vec<T> start, Term& term) {
  constexpr Node kAt = kTree.nodes[kNode];
  if constexpr (kAt.term > 0)
    return term(kAt.term);
  else if constexpr (kAt.term == 0)
    return start;
  else
    return treeNode<kTree, kAt.left, T>(start, term) + treeNode<kTree, kAt.right, T>(start, term);
}

template <int kRadix, Total kTotal>
inline constexpr Tree kTree = treeOf(Orders<kRadix>::total(kTotal));

// The sum of all terms in the order of the tree.
template <int kRadix, Total kTotal, class T, class Term>
VYX_RADIX_INLINE Vec<T> treeSum(Vec<T> start, Term term) {
  return treeNode<kTree<kRadix, kTotal>, kTree<kRadix, kTotal>.root, T>(start, term);
}

// A radix's run-time size and its outputs n = 1..h, each a constant where the radix is.
template <int kRadix, class T>
VYX_RADIX_INLINE int radixOf(const Circle<T>& circle) {
  if constexpr (kRadix > 0)
    return kRadix;
  else
    return circle.radix;
}
template <int kRadix, class F>
VYX_RADIX_INLINE void forOutputs(int radix, F f) {
  if constexpr (kRadix > 0)
    radix::unroll<(kRadix - 1) / 2>(
        [&](auto n) VYX_INLINE_STEP { f(std::integral_constant<int, n + 1>{}); });
  else
    for (int n = 1; 2 * n < radix; ++n) f(n);
}

// Output n's sum: in the radix's order, or, for a radix without orders, its terms in ascending
// u from the start value (cosine sums) or from zero (sine sums), with the circle's roots.
template <int kRadix, Sum kSum, int kScale, class T, class N, class Term>
VYX_RADIX_INLINE Vec<T> outputSum(const Circle<T>& circle, N n, Vec<T> start, Term term) {
  if constexpr (kRadix > 0) {
    return chainSum<kRadix, kSum, N::value, kScale, T>(start, term);
  } else {
    const int r = circle.radix;
    Vec<T> sum = isCosine(kSum) ? start : simd::zero<T>();
    for (int u = 1, at = 0; 2 * u < r; ++u) {
      at += n;
      if (at >= r) at -= r;
      const T w = isCosine(kSum) ? circle.c[at] : -circle.s[at];
      sum = simd::mulAdd(simd::broadcast(w), term(u), sum);
    }
    return sum;
  }
}

// The sum of all terms: the radix's tree, or from the start value on in ascending u.
template <int kRadix, Total kTotal, class T, class Term>
VYX_RADIX_INLINE Vec<T> totalSum(const Circle<T>& circle, Vec<T> start, Term term) {
  if constexpr (kRadix > 0) {
    return treeSum<kRadix, kTotal, T>(start, term);
  } else {
    Vec<T> sum = start;
    for (int u = 1; 2 * u < circle.radix; ++u) sum = sum + term(u);
    return sum;
  }
}

template <int kRadix>
constexpr std::size_t kCapacity = kRadix > 0 ? kRadix : kMaxRadix;
template <int kRadix>
constexpr std::size_t kHalfCapacity = kCapacity<kRadix> / 2 + 1;

}  // namespace detail

// ---- The butterflies, on one vector per value, a lane per butterfly ----

// y = the half-complex spectrum of the samples a[0..r-1].
template <int kRadix, Role kRole, class T>
VYX_RADIX_INLINE void realForward(const Circle<T>& circle, const Vec<T>* a, Vec<T>* y) {
  const int r = detail::radixOf<kRadix>(circle);
  constexpr bool kFirst = kRole == Role::end;
  constexpr Total kTotal = kFirst ? Total::first : Total::forward;
  constexpr Sum kCos = kFirst ? Sum::firstCos : Sum::forwardCos;
  constexpr Sum kSin = kFirst ? Sum::firstSin : Sum::forwardSin;
  Vec<T> sums[detail::kHalfCapacity<kRadix>], differences[detail::kHalfCapacity<kRadix>];
  for (int u = 1; 2 * u < r; ++u) {
    sums[u] = a[r - u] + a[u];
    differences[u] = a[u] - a[r - u];
  }
  const auto sum = [&](int u) VYX_INLINE_STEP { return sums[u]; };
  const auto difference = [&](int u) VYX_INLINE_STEP { return differences[u]; };
  y[0] = detail::totalSum<kRadix, kTotal>(circle, a[0], sum);
  detail::forOutputs<kRadix>(r, [&](auto n) VYX_INLINE_STEP {
    y[2 * n - 1] = detail::outputSum<kRadix, kCos, 1>(circle, n, a[0], sum);
    y[2 * n] = detail::outputSum<kRadix, kSin, 1>(circle, n, a[0], difference);
  });
}

// y[0..r-1] = the samples whose half-complex spectrum is z. The dedicated radices double their
// weights, the others their terms: the products are the same.
template <int kRadix, Role kRole, class T>
VYX_RADIX_INLINE void realInverse(const Circle<T>& circle, const Vec<T>* z, Vec<T>* y) {
  const int r = detail::radixOf<kRadix>(circle);
  constexpr Sum kSin = kRole == Role::end ? Sum::lastSin : Sum::inverseSin;
  constexpr int kScale = kRadix > 0 ? 2 : 1;
  Vec<T> re[detail::kHalfCapacity<kRadix>], im[detail::kHalfCapacity<kRadix>];
  for (int u = 1; 2 * u < r; ++u) {
    re[u] = kRadix > 0 ? z[2 * u - 1] : z[2 * u - 1] + z[2 * u - 1];
    im[u] = kRadix > 0 ? z[2 * u] : z[2 * u] + z[2 * u];
  }
  const auto real = [&](int u) VYX_INLINE_STEP { return re[u]; };
  const auto imaginary = [&](int u) VYX_INLINE_STEP { return im[u]; };
  if constexpr (kRadix > 0) {
    y[0] = simd::mulAdd(detail::treeSum<kRadix, Total::inverse, T>(z[0], real),
                        simd::broadcast(T(2)), z[0]);
  } else if constexpr (kRole == Role::end) {
    // Eight partial sums, lane l of the terms u = l + 1 (mod 8), joined as a tree. The lanes
    // are named by constants, so that they stay in registers: indexed at run time, they lived on
    // the stack, cleared by a string store at every butterfly.
    Vec<T> lane[8];
    radix::unroll<8>([&](auto l) VYX_INLINE_STEP { lane[l] = simd::zero<T>(); });
    for (int u = 1; 2 * u < r; u += 8)
      radix::unroll<8>([&](auto l) VYX_INLINE_STEP {
        if (2 * (u + l) < r) lane[l] = lane[l] + re[u + l];
      });
    y[0] = z[0] + (((lane[0] + lane[4]) + (lane[2] + lane[6])) +
                   ((lane[1] + lane[5]) + (lane[3] + lane[7])));
  } else {
    y[0] = detail::totalSum<kRadix, Total::inverse>(circle, z[0], real);
  }
  detail::forOutputs<kRadix>(r, [&](auto n) VYX_INLINE_STEP {
    const Vec<T> even = detail::outputSum<kRadix, Sum::inverseCos, kScale>(circle, n, z[0], real);
    const Vec<T> odd = detail::outputSum<kRadix, kSin, kScale>(circle, n, z[0], imaginary);
    y[n] = even + odd;
    y[r - n] = even - odd;
  });
}

// Bins 0..h of one column from its twiddled legs z[0..r-1]: bin 0 to y[0], bin n to y[2n - 1]
// and the conjugate of bin r - n to y[2n - 2], as a forward middle stage stores them.
template <int kRadix, class T>
VYX_RADIX_INLINE void complexForward(const Circle<T>& circle, const radix::Split<T>* z,
                                     radix::Split<T>* y) {
  const int r = detail::radixOf<kRadix>(circle);
  radix::Split<T> sums[detail::kHalfCapacity<kRadix>], differences[detail::kHalfCapacity<kRadix>];
  for (int u = 1; 2 * u < r; ++u) {
    sums[u] = {z[u].re + z[r - u].re, z[u].im + z[r - u].im};
    differences[u] = {z[u].re - z[r - u].re, z[u].im - z[r - u].im};
  }
  const auto sumRe = [&](int u) VYX_INLINE_STEP { return sums[u].re; };
  const auto sumIm = [&](int u) VYX_INLINE_STEP { return sums[u].im; };
  const auto differenceRe = [&](int u) VYX_INLINE_STEP { return differences[u].re; };
  const auto differenceIm = [&](int u) VYX_INLINE_STEP { return differences[u].im; };
  y[0] = {detail::totalSum<kRadix, Total::forwardComplexRe>(circle, z[0].re, sumRe),
          detail::totalSum<kRadix, Total::forwardComplexIm>(circle, z[0].im, sumIm)};
  detail::forOutputs<kRadix>(r, [&](auto n) VYX_INLINE_STEP {
    const Vec<T> cRe =
        detail::outputSum<kRadix, Sum::forwardComplexCos, 1>(circle, n, z[0].re, sumRe);
    const Vec<T> cIm =
        detail::outputSum<kRadix, Sum::forwardComplexCos, 1>(circle, n, z[0].im, sumIm);
    const Vec<T> wRe =
        detail::outputSum<kRadix, Sum::forwardComplexSinRe, 1>(circle, n, z[0].re, differenceIm);
    const Vec<T> wIm =
        detail::outputSum<kRadix, Sum::forwardComplexSinIm, 1>(circle, n, z[0].re, differenceRe);
    y[2 * n] = {cRe - wRe, cIm + wIm};
    // Radices 3 and 5 conjugate the rounded bin, the others subtract in the other order.
    if constexpr (kRadix == 3 || kRadix == 5)
      y[2 * n - 1] = {cRe + wRe, -(cIm - wIm)};
    else
      y[2 * n - 1] = {cRe + wRe, wIm - cIm};
  });
}

// The inverse of complexForward, before the twiddles: z[0] = Y_0, z[2u] = Y_u, z[2u - 1] the
// stored conjugate of Y_(r-u), to the legs y[0..r-1].
template <int kRadix, class T>
VYX_RADIX_INLINE void complexInverse(const Circle<T>& circle, const radix::Split<T>* z,
                                     radix::Split<T>* y) {
  const int r = detail::radixOf<kRadix>(circle);
  radix::Split<T> sums[detail::kHalfCapacity<kRadix>], differences[detail::kHalfCapacity<kRadix>];
  for (int u = 1; 2 * u < r; ++u) {
    const radix::Split<T> bin = z[2 * u], mirrored = z[2 * u - 1];
    sums[u] = {mirrored.re + bin.re, bin.im - mirrored.im};
    differences[u] = {bin.re - mirrored.re, mirrored.im + bin.im};
  }
  const auto sumRe = [&](int u) VYX_INLINE_STEP { return sums[u].re; };
  const auto sumIm = [&](int u) VYX_INLINE_STEP { return sums[u].im; };
  const auto differenceRe = [&](int u) VYX_INLINE_STEP { return differences[u].re; };
  const auto differenceIm = [&](int u) VYX_INLINE_STEP { return differences[u].im; };
  y[0] = {detail::totalSum<kRadix, Total::inverseComplexRe>(circle, z[0].re, sumRe),
          detail::totalSum<kRadix, Total::inverseComplexIm>(circle, z[0].im, sumIm)};
  detail::forOutputs<kRadix>(r, [&](auto n) VYX_INLINE_STEP {
    const Vec<T> cr = detail::outputSum<kRadix, Sum::inverseCos, 1>(circle, n, z[0].re, sumRe);
    const Vec<T> ci = detail::outputSum<kRadix, Sum::inverseCos, 1>(circle, n, z[0].im, sumIm);
    const Vec<T> si =
        detail::outputSum<kRadix, Sum::inverseComplexSin, 1>(circle, n, z[0].re, differenceIm);
    const Vec<T> sr =
        detail::outputSum<kRadix, Sum::inverseComplexSin, 1>(circle, n, z[0].re, differenceRe);
    y[n] = {si + cr, ci - sr};
    y[r - n] = {cr - si, ci + sr};
  });
}

// ---- The twiddle products ----

// Leg z times t = w(j, k1): radices 3 and 5 fuse the products with Re t, 7, 11 and 13 round
// all four, the others fuse the products with Re z and Im z.
template <int kRadix, class T>
VYX_RADIX_INLINE radix::Split<T> twiddled(radix::Split<T> z, radix::Split<T> t) {
  const Vec<T> tRe = t.re, tIm = t.im;
  if constexpr (kRadix == 3 || kRadix == 5)
    return {simd::mulSub(z.re, tRe, tIm * z.im), simd::mulAdd(z.im, tRe, tIm * z.re)};
  else if constexpr (kRadix > 0)
    return {tRe * z.re - tIm * z.im, tIm * z.re + tRe * z.im};
  else
    return {simd::mulSub(tRe, z.re, tIm * z.im), simd::mulAdd(tIm, z.re, tRe * z.im)};
}

// Leg y times conj t: radices 3 and 5 fuse the real part's product with Re y, the others the
// one with Im y.
template <int kRadix, class T>
VYX_RADIX_INLINE radix::Split<T> untwiddled(radix::Split<T> y, radix::Split<T> t) {
  const Vec<T> tRe = t.re, tIm = t.im;
  const Vec<T> im = simd::mulSub(y.im, tRe, y.re * tIm);
  if constexpr (kRadix == 3 || kRadix == 5)
    return {simd::mulAdd(y.re, tRe, y.im * tIm), im};
  else
    return {simd::mulAdd(y.im, tIm, y.re * tRe), im};
}

}  // namespace vyx::transform::odd
