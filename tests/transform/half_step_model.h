// Scalar models of the half-precision kernels' steps, one complex half at a time over the
// vector layer's per-half operations: the steps of the butterflies, the rounding of a root to
// half, and the three stages of a kernel of N = a b M L points, so that a test can transcribe a
// kernel's stated plan and compare it with the kernel bit for bit.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "half_test_support.h"
#include "simd/half_arithmetic.h"

namespace vyx::test {

namespace model = simd::model;

// k a - c, fused.
inline C timesMinus(std::uint16_t k, C a, C c) {
  return {model::halfMulSub(k, a.re, c.re), model::halfMulSub(k, a.im, c.im)};
}
inline C conjugate(C a) { return {a.re, static_cast<std::uint16_t>(a.im ^ 0x8000)}; }

// x rounded to the nearest half, ties to even, from its long double value.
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

// exp(-2 pi i e / n), each part rounded to the nearest half from long double: the parts of the
// quarter turns come out as rounded tiny values, whose signs the caller sets as it states them.
inline C nearestRoot(std::int64_t n, std::int64_t e) {
  const std::int64_t r = (e % n + n) % n;
  const long double t = 2 * 3.141592653589793238462643383279502884L * static_cast<long double>(r) /
                        static_cast<long double>(n);
  return {nearestHalf(std::cos(t)), nearestHalf(-std::sin(t))};
}

// A butterfly's steps, in place on its points: forward or inverse.
using ButterflyModel = void (*)(C* points, bool inverse);

// The three stages of a kernel of N = a b M L points, the input a matrix of a b rows and
// C = M L columns, column c = g L + lane (group g < M):
//   1. for each column, radix a over the rows m = mb + b ma (over ma), output ka >= 1 of
//      mb >= 1 times inner(mb, ka), radix b over mb: output k1 = ka + a kb; then k1 >= 1 times
//      stage(k1, c);
//   2. for each k1 and lane, radix M over the groups, output k2 >= 1 times post(k2, lane);
//   3. for each k1 + a b k2, radix L over the lanes, output k3 to k1 + a b k2 + (N / L) k3.
// The inverse takes the conjugating products with the same roots, but in the inner products
// where innerByConjugate says that the inverse multiplies plainly by conj(inner()).
struct ThreeStages {
  int a, b, groups, lanes;
  ButterflyModel radixA, radixB, middle, last;
  C (*inner)(int mb, int ka);
  bool innerByConjugate;
  C (*stage)(int k1, int column);
  C (*post)(int k2, int lane);
};

inline std::vector<C> threeStages(const ThreeStages& s, const std::vector<C>& x, bool inverse) {
  const int rows = s.a * s.b, columns = s.groups * s.lanes, n = rows * columns;
  auto rotate = [inverse](C v, C w) {
    return inverse ? model::complexHalfMulConj(v, w) : model::complexHalfMul(v, w);
  };
  std::vector<C> first(static_cast<std::size_t>(n)), second(static_cast<std::size_t>(n)),
      y(x.size());
  for (int c = 0; c < columns; ++c) {
    std::vector<C> part(static_cast<std::size_t>(rows));
    for (int mb = 0; mb < s.b; ++mb) {
      C v[16];
      for (int ma = 0; ma < s.a; ++ma) v[ma] = x[c + columns * (mb + s.b * ma)];
      s.radixA(v, inverse);
      for (int ka = 0; ka < s.a; ++ka) {
        if (mb > 0 && ka > 0) {
          const C w = s.inner(mb, ka);
          v[ka] = inverse && s.innerByConjugate ? model::complexHalfMul(v[ka], conjugate(w))
                                                : rotate(v[ka], w);
        }
        part[mb * s.a + ka] = v[ka];
      }
    }
    for (int ka = 0; ka < s.a; ++ka) {
      C v[16];
      for (int mb = 0; mb < s.b; ++mb) v[mb] = part[mb * s.a + ka];
      s.radixB(v, inverse);
      for (int kb = 0; kb < s.b; ++kb) {
        const int k1 = ka + s.a * kb;
        first[k1 * columns + c] = k1 > 0 ? rotate(v[kb], s.stage(k1, c)) : v[kb];
      }
    }
  }
  for (int k1 = 0; k1 < rows; ++k1)
    for (int lane = 0; lane < s.lanes; ++lane) {
      C v[16];
      for (int g = 0; g < s.groups; ++g) v[g] = first[k1 * columns + g * s.lanes + lane];
      s.middle(v, inverse);
      for (int k2 = 0; k2 < s.groups; ++k2)
        second[(k1 + rows * k2) * s.lanes + lane] =
            k2 > 0 ? rotate(v[k2], s.post(k2, lane)) : v[k2];
    }
  for (int slot = 0; slot < rows * s.groups; ++slot) {
    C v[16];
    for (int lane = 0; lane < s.lanes; ++lane) v[lane] = second[slot * s.lanes + lane];
    s.last(v, inverse);
    for (int k3 = 0; k3 < s.lanes; ++k3) y[slot + n / s.lanes * k3] = v[k3];
  }
  return y;
}

}  // namespace vyx::test
