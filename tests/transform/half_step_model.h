// Scalar models of the half-precision kernels' steps, one complex half at a time over the
// vector layer's per-half operations (each sum, product and fused step rounds once, the complex
// products and multiply-adds twice per part): the steps themselves, the nearest half of a
// constant, the roots in the conventions that the kernels state, the mirror of a butterfly's
// outputs, the composite of two butterflies and the three stages of a kernel of N = R M L
// points, so that a test can transcribe a kernel's stated plan and compare it with the kernel
// bit for bit. Nothing here is taken from the kernels.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "simd/half_arithmetic.h"

namespace vyx::test {

using C = simd::model::ComplexHalf;
namespace model = simd::model;

// ---- The steps ----

inline C add(C a, C b) { return {model::halfAdd(a.re, b.re), model::halfAdd(a.im, b.im)}; }
inline C sub(C a, C b) { return {model::halfSub(a.re, b.re), model::halfSub(a.im, b.im)}; }
inline C times(std::uint16_t k, C a) { return {model::halfMul(k, a.re), model::halfMul(k, a.im)}; }
// c + k a, c - k a and k a - c, fused.
inline C plusTimes(C c, std::uint16_t k, C a) {
  return {model::halfMulAdd(k, a.re, c.re), model::halfMulAdd(k, a.im, c.im)};
}
inline C minusTimes(C c, std::uint16_t k, C a) {
  return {model::halfNegMulAdd(k, a.re, c.re), model::halfNegMulAdd(k, a.im, c.im)};
}
inline C timesMinus(std::uint16_t k, C a, C c) {
  return {model::halfMulSub(k, a.re, c.re), model::halfMulSub(k, a.im, c.im)};
}
// a + i b and a - i b as the complex multiply-adds with i and with conj(i).
inline C joinPlusI(C a, C b) { return model::complexHalfMulAdd(b, {0, 0x3C00}, a); }
inline C joinMinusI(C a, C b) { return model::complexHalfMulAddConj(b, {0, 0x3C00}, a); }
// i a and -i a exactly: the parts exchanged and one negated.
inline C turnPlusI(C a) { return {static_cast<std::uint16_t>(a.im ^ 0x8000), a.re}; }
inline C turnMinusI(C a) { return {a.im, static_cast<std::uint16_t>(a.re ^ 0x8000)}; }
inline C conjugate(C a) { return {a.re, static_cast<std::uint16_t>(a.im ^ 0x8000)}; }
// A twiddle product: the point times the root, or times its conjugate in the inverse.
inline C twiddled(C a, C w, bool inverse) {
  return inverse ? model::complexHalfMulConj(a, w) : model::complexHalfMul(a, w);
}

// ---- Constants and roots ----

// x rounded to the nearest half, ties to even; 65520 and above to infinity.
inline std::uint16_t nearestHalf(long double x) {
  const auto sign = static_cast<std::uint16_t>(std::signbit(x) ? 0x8000 : 0);
  const long double magnitude = std::fabs(x);
  if (magnitude >= 65520.0L) return sign | 0x7C00;
  int exponent = -14;  // the binade of the magnitude, the subnormals' from -14 down
  while (magnitude >= std::ldexp(1.0L, exponent + 1)) ++exponent;
  const long double units = std::ldexp(magnitude, 10 - exponent);
  auto whole = static_cast<std::int64_t>(std::floor(units));
  const long double rest = units - static_cast<long double>(whole);
  if (rest > 0.5L || (rest == 0.5L && whole % 2 != 0)) ++whole;
  return static_cast<std::uint16_t>(sign | (((exponent + 15) << 10) + whole - 1024));
}

// The roots w_n^e = exp(-2 pi i e / n) come in three conventions, which differ only in the
// signs of the zero parts of the quarter turns; every other part is the nearest half of the
// exact value (computed in double or in long double, which rounds to the same half for every
// root that the kernels use).

// w_n^e as (cos t, -sin t) of t = 2 pi (e mod n) / n in long double, each part the nearest
// half: the zero parts of the quarter turns take the signs of the rounded tiny values, which
// depend on n (+i is (-0, +1) for 60, 120 or 1800 points, -i (+0, -1) for 2700).
inline C nearestRoot(std::int64_t n, std::int64_t e) {
  const std::int64_t r = (e % n + n) % n;
  const long double angle = 2 * std::numbers::pi_v<long double> * static_cast<long double>(r) /
                            static_cast<long double>(n);
  return {nearestHalf(std::cos(angle)), nearestHalf(-std::sin(angle))};
}

// w_n^e with the quarter turns exact: (1, -0), (-0, -1), (-1, +0) and (+0, +1); the others as
// nearestRoot.
inline C root(std::int64_t n, std::int64_t e) {
  const std::int64_t r = (e % n + n) % n;
  if (4 * r % n == 0) {
    constexpr C kQuarters[4] = {{0x3C00, 0x8000}, {0x8000, 0xBC00}, {0xBC00, 0}, {0, 0x3C00}};
    return kQuarters[4 * r / n];
  }
  return nearestRoot(n, r);
}

// w_n^e as (cos t, sin t) of t = -2 pi e / n in double: the quarter turns are (1, -0),
// (+0, -1), (-1, -0) and (-0, +1).
inline C doubleRoot(std::int64_t n, std::int64_t e) {
  const double t = -2 * std::numbers::pi * static_cast<double>(e) / static_cast<double>(n);
  return {nearestHalf(std::cos(t)), nearestHalf(std::sin(t))};
}

// ---- Butterflies and the frame ----

// A butterfly's steps, in place on its points: forward or inverse.
using Steps = void (*)(C* points, bool inverse);

// The inverse of the butterflies with real constants gives at output k what the forward steps
// give at r - k.
inline void mirror(C* x, int r, bool inverse) {
  if (inverse) std::reverse(x + 1, x + r);
}

// A B points: radix A over x[j + B i] for each j, output k >= 1 of j >= 1 replaced by
// product(value, j, k), its product with the internal root w_(A B)^(j k) in the form that the
// kernel states (every output of every j with unitProducts, the unit roots too); then radix B
// over j for each k, output m at X[k + A m].
template <class Product>
void composite(C* x, bool inverse, int a, Steps radixA, int b, Steps radixB, Product product,
               bool unitProducts = false) {
  std::vector<C> part(static_cast<std::size_t>(a * b)), column(static_cast<std::size_t>(b));
  for (int j = 0; j < b; ++j) {
    C* row = &part[static_cast<std::size_t>(j * a)];
    for (int i = 0; i < a; ++i) row[i] = x[j + b * i];
    radixA(row, inverse);
    if (unitProducts || j > 0)
      for (int k = unitProducts ? 0 : 1; k < a; ++k) row[k] = product(row[k], j, k);
  }
  for (int k = 0; k < a; ++k) {
    for (int j = 0; j < b; ++j) column[j] = part[static_cast<std::size_t>(j * a + k)];
    radixB(column.data(), inverse);
    for (int m = 0; m < b; ++m) x[k + a * m] = column[m];
  }
}

// The three stages of a kernel of N = R M L points, the input a matrix of R rows and M L
// columns, column c = g L + lane (group g < M):
//   1. first(points) over the rows of each column, output k >= 1 times stageRoot(k, c) (no
//      products at all where M L = 1);
//   2. for each k and lane, the M-point middle butterfly over the groups, output q >= 1 times
//      laneRoot(q, lane);
//   3. for each slot k + R q, the L-point last butterfly over the lanes, output k3 at
//      X[k + R q + R M k3].
// The inverse takes the conjugating products with the same roots.
template <class First, class StageRoot, class LaneRoot>
std::vector<C> threeStages(const std::vector<C>& x, bool inverse, int rows, First first, int groups,
                           Steps middle, int lanes, Steps last, StageRoot stageRoot,
                           LaneRoot laneRoot) {
  const int columns = groups * lanes, n = rows * columns;
  std::vector<C> a(static_cast<std::size_t>(n)), b(static_cast<std::size_t>(n)),
      y(static_cast<std::size_t>(n)), v(static_cast<std::size_t>(std::max({rows, groups, lanes})));
  for (int c = 0; c < columns; ++c) {
    for (int row = 0; row < rows; ++row) v[row] = x[c + columns * row];
    first(v.data(), inverse);
    for (int k = 0; k < rows; ++k)
      a[k * columns + c] = k == 0 || columns == 1 ? v[k] : twiddled(v[k], stageRoot(k, c), inverse);
  }
  for (int k = 0; k < rows; ++k)
    for (int lane = 0; lane < lanes; ++lane) {
      for (int g = 0; g < groups; ++g) v[g] = a[k * columns + g * lanes + lane];
      middle(v.data(), inverse);
      for (int q = 0; q < groups; ++q)
        b[(k + rows * q) * lanes + lane] =
            q == 0 ? v[q] : twiddled(v[q], laneRoot(q, lane), inverse);
    }
  for (int slot = 0; slot < rows * groups; ++slot) {
    for (int lane = 0; lane < lanes; ++lane) v[lane] = b[slot * lanes + lane];
    last(v.data(), inverse);
    for (int k3 = 0; k3 < lanes; ++k3) y[slot + rows * groups * k3] = v[k3];
  }
  return y;
}

}  // namespace vyx::test
