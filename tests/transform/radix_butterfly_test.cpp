// The radix butterflies of the interleaved kernels to the bit: against their worked values, each
// run as a first stage of one sub-transform, so that the value goes through the kernel as a plan
// calls it; and every first stage and pass against a scalar transcription of the stated steps,
// with the split passes of the symmetric-pair radices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "scalar_complex.h"
#include "simd/float_ops.h"
#include "support/fenced.h"
#include "transform/dft/tables.h"
#include "transform/radix/constants.h"
#include "transform/radix/stage_kernels.h"
#include "transform/radix/stage_twiddles.h"

namespace vyx::radix {
namespace {

// On fenced arrays: a read or write past either end of the sub-transform faults.
template <int kRadix, Direction kDirection, class T>
std::vector<T> transformOne(const std::vector<T>& pairs) {
  test::Fenced<T> in(2 * kRadix), out(2 * kRadix);
  std::copy(pairs.begin(), pairs.end(), in.data());
  // The arguments are input stride 1, one transform per block, one block and no permutation, so
  // input j is read from scalars 2j and 2j + 1, and output k lands at 2k and 2k + 1.
  firstStage<kRadix, kDirection, T, Layout::interleaved>(in.data(), 1, out.data(), 1, 1, nullptr);
  // The pointer pair selects the iterator constructor, which copies the values out before the
  // fenced arrays are released.
  return {out.data(), out.data() + 2 * kRadix};
}

// With a real 1 at input a, output k is the root of unity with exponent a k, so each output
// exposes the constants of the butterfly with no sum to blur them.
template <int kRadix, class T>
std::vector<T> impulse(int at) {
  std::vector<T> pairs(2 * kRadix, T(0));
  pairs[2 * at] = 1;
  return pairs;
}

// All inputs are real ones, with input 0 left at zero when withZero is false. Pair differences
// then vanish, apart from any that involve a zero input, which isolates the cosine side of a
// butterfly.
template <int kRadix, class T>
std::vector<T> ones(bool withZero = true) {
  std::vector<T> pairs(2 * kRadix, T(0));
  for (int j = withZero ? 0 : 1; j < kRadix; ++j) pairs[2 * j] = 1;
  return pairs;
}

// Output k of y is (re, im) exactly.
template <class T>
void expectOutput(const std::vector<T>& y, int k, T re, T im) {
  // The comparison is by value with no tolerance, so a difference in the last digit fails but -0
  // is accepted for +0. The step tests further down compare bits and do tell them apart.
  EXPECT_EQ(y[2 * k], re) << "output " << k << " real";
  EXPECT_EQ(y[2 * k + 1], im) << "output " << k << " imaginary";
}

TEST(RadixButterflySingle, ImpulsesGiveTheRoundedRoots) {
  // Forward, input 1 alone.
  const auto six = transformOne<6, Direction::forward>(impulse<6, float>(1));
  // Forward output k of radix 6 is cos(60k) - i sin(60k) in degrees: k = 1 gives 0.5 - 0.866i, k =
  // 3 gives -1, and k = 5 is the conjugate of k = 1.
  expectOutput(six, 0, 1.0f, 0.0f);
  expectOutput(six, 1, 0.5f, -0.8660254f);
  expectOutput(six, 2, -0.5f, -0.8660254f);
  expectOutput(six, 3, -1.0f, 0.0f);
  expectOutput(six, 5, 0.5f, 0.8660254f);
  const auto eight = transformOne<8, Direction::forward>(impulse<8, float>(1));
  expectOutput(eight, 1, 0.70710677f, -0.70710677f);
  expectOutput(eight, 2, 0.0f, -1.0f);
  expectOutput(eight, 4, -1.0f, 0.0f);
  expectOutput(eight, 7, 0.70710677f, 0.70710677f);
  const auto nine = transformOne<9, Direction::forward>(impulse<9, float>(1));
  expectOutput(nine, 1, 0.7660445f, -0.6427876f);
  expectOutput(nine, 2, 0.17364816f, -0.9848077f);
  expectOutput(nine, 3, -0.5f, -0.8660254f);
  expectOutput(nine, 4, -0.9396927f, -0.34202015f);
  expectOutput(nine, 8, 0.7660445f, 0.6427876f);
  // An impulse at input 3 of radix 9 depends on k mod 3 alone, since 3k / 9 = k / 3. Output 4 is
  // therefore the first cube root and output 5 its conjugate.
  const auto nine3 = transformOne<9, Direction::forward>(impulse<9, float>(3));
  expectOutput(nine3, 4, -0.5f, -0.8660254f);
  expectOutput(nine3, 5, -0.5f, 0.8660254f);
  const auto ten = transformOne<10, Direction::forward>(impulse<10, float>(1));
  expectOutput(ten, 1, 0.809017f, -0.5877853f);
  expectOutput(ten, 2, 0.309017f, -0.95105654f);
  expectOutput(ten, 5, -1.0f, 0.0f);
  const auto fifteen = transformOne<15, Direction::forward>(impulse<15, float>(1));
  // The angles are 24 degrees for output 1, 120 for output 5 and 168 for output 7, which is why
  // output 5 shows the radix 3 constants.
  expectOutput(fifteen, 1, 0.91354549f, -0.40673661f);
  expectOutput(fifteen, 5, -0.5f, -0.86602539f);
  expectOutput(fifteen, 7, -0.97814763f, -0.20791169f);
}

TEST(RadixButterflySingle, ConstantInputsKeepTheirResidues) {
  // Outputs 1 and up of all ones: exact zeros, or the residue of the rounded constants.
  const auto expectResidue = [](const std::vector<float>& y, int radix, float residue) {
    for (int k = 1; k < radix; ++k) {
      EXPECT_EQ(y[2 * k], residue) << "radix " << radix << " output " << k;
      EXPECT_EQ(y[2 * k + 1], 0.0f) << "radix " << radix << " output " << k;
    }
  };
  const auto seven = transformOne<7, Direction::forward>(ones<7, float>());
  EXPECT_EQ(seven[0], 7.0f);
  // One value fits outputs 1 to 6 because the three pair sums are all 2, so the nested cosine
  // chain runs on the same numbers whatever its pair order. The differences are zero, which makes
  // the imaginary parts exactly zero.
  expectResidue(seven, 7, 6.890119e-08f);
  expectResidue(transformOne<11, Direction::forward>(ones<11, float>()), 11, -2.6574604e-08f);
  expectResidue(transformOne<13, Direction::forward>(ones<13, float>()), 13, -2.9802322e-08f);
  expectResidue(transformOne<6, Direction::forward>(ones<6, float>()), 6, 0.0f);
  expectResidue(transformOne<8, Direction::forward>(ones<8, float>()), 8, 0.0f);
  expectResidue(transformOne<9, Direction::forward>(ones<9, float>()), 9, 0.0f);
  expectResidue(transformOne<10, Direction::forward>(ones<10, float>()), 10, 0.0f);
  expectResidue(transformOne<15, Direction::forward>(ones<15, float>()), 15, 0.0f);
}

TEST(RadixButterflyDouble, ImpulsesGiveTheStoredConstants) {
  // Inverse, as the double precision worked values are given.
  const auto five = transformOne<5, Direction::inverse>(impulse<5, double>(1));
  expectOutput(five, 2, -0.8090169943749473, 0.5877852522924732);
  const auto seven = transformOne<7, Direction::inverse>(impulse<7, double>(3));
  EXPECT_EQ(seven[2], -0.900968867902419);
  const auto nine = transformOne<9, Direction::inverse>(impulse<9, double>(1));
  expectOutput(nine, 1, 0.7660444431189779, 0.6427876096865393);
  // The last digits differ from the matching radix 5 values above (0.8090169943749475 against
  // 0.8090169943749473) because radix 10 reaches them through other steps. Expected values must
  // not be copied from one radix to another.
  const auto ten = transformOne<10, Direction::inverse>(impulse<10, double>(1));
  expectOutput(ten, 1, 0.8090169943749475, 0.587785252292473);
  const auto fourteen7 = transformOne<14, Direction::inverse>(impulse<14, double>(7));
  // An impulse at input 7 of radix 14 gives exp(i pi k), which alternates between 1 and -1
  // exactly.
  for (int k = 0; k < 14; ++k) expectOutput(fourteen7, k, k % 2 == 0 ? 1.0 : -1.0, 0.0);
  // An impulse at input 2 gives the seventh roots: output 1 is at 360 / 7 degrees and output 2 at
  // twice that.
  const auto fourteen2 = transformOne<14, Direction::inverse>(impulse<14, double>(2));
  expectOutput(fourteen2, 1, 0.6234898018587336, 0.7818314824680298);
  expectOutput(fourteen2, 2, -0.22252093395631434, 0.9749279121818236);
  const auto fourteen1 = transformOne<14, Direction::inverse>(impulse<14, double>(1));
  expectOutput(fourteen1, 1, 0.900968867902419, 0.43388373911755823);
  const auto sixteen = transformOne<16, Direction::inverse>(impulse<16, double>(1));
  expectOutput(sixteen, 1, 0.9238795325112867, 0.3826834323650897);
  expectOutput(sixteen, 2, 0.7071067811865476, 0.7071067811865476);
  expectOutput(sixteen, 4, 0.0, 1.0);
}

TEST(RadixButterflyDouble, ConstantInputs) {
  const auto fourteen = transformOne<14, Direction::inverse>(ones<14, double>());
  EXPECT_EQ(fourteen[0], 14.0);
  for (int k = 1; k < 14; ++k) {
    // The butterfly splits into sums and differences of inputs seven apart. For all ones the
    // differences are zero, so the odd outputs are exactly zero, while the even ones run on sums
    // of 2 and keep the residue of the rounded cosines, 2^-50.
    EXPECT_EQ(fourteen[2 * k], k % 2 == 0 ? std::ldexp(1.0, -50) : 0.0) << "output " << k;
    EXPECT_EQ(fourteen[2 * k + 1], 0.0) << "output " << k;
  }
  const auto sixteen = transformOne<16, Direction::inverse>(ones<16, double>());
  for (int k = 1; k < 16; ++k) expectOutput(sixteen, k, 0.0, 0.0);
  // No input 0: output 0 is 12 and every other output exactly -1.
  const auto thirteen = transformOne<13, Direction::inverse>(ones<13, double>(false));
  expectOutput(thirteen, 0, 12.0, 0.0);
  for (int k = 1; k < 13; ++k) expectOutput(thirteen, k, -1.0, 0.0);
}

// ---- The stated steps, one scalar operation at a time ----
//
// Each rounded product passes through simd::unfused, so that no compiler joins it to the sum
// that follows.
namespace steps {

// Point is a plain pair of re and im. The helpers below differ in where they round, so replacing
// one by an algebraically equal expression can change the last bit and fail the comparisons.
template <class T>
using Point = test::Cx<T>;
using simd::unfused;

// The product c v, rounded; z + c v and z - c v fused; c v - z fused.
template <class T>
Point<T> times(Point<T> v, T c) {
  // Each part is rounded here, before any later addition. Without unfused a compiler could
  // contract the product into the following sum and round once instead of twice.
  return {unfused(v.re * c), unfused(v.im * c)};
}
template <class T>
Point<T> plusTimes(Point<T> z, T c, Point<T> v) {
  // Each part is rounded once, after the addition. The argument order is addend, factor, point,
  // and the chains below nest these calls with the innermost term computed first.
  return {std::fma(c, v.re, z.re), std::fma(c, v.im, z.im)};
}
template <class T>
Point<T> minusTimes(Point<T> z, T c, Point<T> v) {
  return {std::fma(-c, v.re, z.re), std::fma(-c, v.im, z.im)};
}
template <class T>
Point<T> timesMinus(T c, Point<T> v, Point<T> z) {
  // The product is the fused term and z enters negated, so an already rounded z keeps its rounding
  // while c v stays exact until the subtraction.
  return {std::fma(c, v.re, -z.re), std::fma(c, v.im, -z.im)};
}
// i d as (0 - Im d, Re d).
template <class T>
Point<T> timesI(Point<T> d) {
  // Subtracting from zero is not the same as negating: for Im d = +0 it gives +0, where -d.im
  // would give -0 and could change the sign of a zero output.
  return {T(0) - d.im, d.re};
}
// a + i v and a - i v with the parts of v exchanged: (a.re - v.im, a.im + v.re) and the reverse.
template <class T>
Point<T> plusI(Point<T> a, Point<T> v) {
  // This is not interchangeable with a + timesI(v). With a.re = -0 and v.im = +0 the direct
  // subtraction gives -0, whereas adding (0 - 0) = +0 gives +0.
  return {a.re - v.im, a.im + v.re};
}
template <class T>
Point<T> minusI(Point<T> a, Point<T> v) {
  return {a.re + v.im, a.im - v.re};
}
template <class T>
T constant(double value) {
  // The stored constants are doubles. For float they are rounded once here and then used in float
  // arithmetic, so no step computes in double by accident.
  return static_cast<T>(value);
}

namespace k = constants;

// The five-point procedure of radices 10 and 15: X_0 = E0, and the pieces P, Q, u, v.
template <class T>
struct Five {
  // The pieces are kept apart from the finished outputs because radix 15 combines the p, q, u and
  // v of two such transforms before any multiplication by sigma.
  Point<T> e0, p, q, u, v;
};
template <class T>
Five<T> fivePieces(const Point<T>* a) {
  const Point<T> e1 = a[1] + a[4], f1 = a[1] - a[4], e2 = a[2] + a[3], f2 = a[2] - a[3];
  const Point<T> e = e1 + e2, f = e1 - e2;
  // The cosines of 72 and 144 degrees average -1/4, so h is the part common to outputs 1 to 4. p
  // and q then add and subtract the same scaled difference f.
  const Point<T> h = minusTimes(a[0], T(0.25), e);
  const T root = constant<T>(k::kFiveRoot), ratio = constant<T>(k::kFiveRatio);
  return {a[0] + e, plusTimes(h, root, f), minusTimes(h, root, f), plusTimes(f1, ratio, f2),
          minusTimes(f2, ratio, f1)};
}
template <class T>
void fivePoint(const Point<T>* a, Point<T>* x) {
  const Five<T> f = fivePieces(a);
  const T sigma = constant<T>(k::kSin2Pi5);
  x[0] = f.e0;
  // Outputs 2 and 3 take their signs the other way round from 1 and 4, because v is f2 minus the
  // scaled f1, the negative of the sine combination that output 2 needs.
  x[1] = minusI(f.p, times(f.u, sigma));
  x[4] = plusI(f.p, times(f.u, sigma));
  x[2] = plusI(f.q, times(f.v, sigma));
  x[3] = minusI(f.q, times(f.v, sigma));
}

// The forward butterfly of radix r on t[0..r-1] into y, as its steps are stated.
template <class T>
void forward(int r, const Point<T>* t, Point<T>* y) {
  // t must already be twiddled, and y must not overlap t, as several cases write outputs before
  // they have read the last input. The function returns void, which the FAIL in the default case
  // requires.
  const T half = T(0.5), tau = constant<T>(k::kSinPiThird);
  switch (r) {
    case 2:
      y[0] = t[0] + t[1];
      y[1] = t[0] - t[1];
      return;
    case 3: {
      const Point<T> s = t[2] + t[1], d0 = t[1] - t[2];
      // s enters a through one fused step, while the difference is scaled, rounded and then turned
      // by i. For t = (0, 1, 0), a = -0.5 and e = -0.866i, so y1 is -0.5 - 0.866i.
      const Point<T> a = plusTimes(t[0], T(-0.5), s), e = timesI(times(d0, -tau));
      y[0] = t[0] + s;
      y[1] = a + e;
      y[2] = a - e;
      return;
    }
    case 4: {
      // e is i (t1 - t3), and forward output 1 subtracts it: an impulse at input 1 gives b = 0 and
      // e = i, so y1 = -i and y3 = i.
      const Point<T> a = t[0] + t[2], b = t[0] - t[2], c = t[3] + t[1], e = timesI(t[1] - t[3]);
      y[0] = a + c;
      y[1] = b - e;
      y[2] = a - c;
      y[3] = b + e;
      return;
    }
    case 5: {
      const T c1 = constant<T>(k::kCos2Pi5), c2 = constant<T>(k::kCosPi5);
      const T minusS1 = constant<T>(k::kMinusSinPi5), s2 = constant<T>(k::kSin2Pi5);
      const Point<T> p1 = t[4] + t[1], d1 = t[1] - t[4], p2 = t[3] + t[2], d2 = t[2] - t[3];
      // Here the c2 product is rounded first and the c1 product is fused against it. This direct
      // form rounds differently from fivePoint, so radix 5 cannot be replaced by the five-point
      // procedure of radices 10 and 15.
      const Point<T> a1 = t[0] + timesMinus(c1, p1, times(p2, c2));
      const Point<T> a2 = t[0] + timesMinus(c1, p2, times(p1, c2));
      const Point<T> e1 = timesI(timesMinus(minusS1, d2, times(d1, s2)));
      const Point<T> e2 = timesI(plusTimes(times(d2, s2), minusS1, d1));
      y[0] = t[0] + (p2 + p1);
      y[1] = a1 + e1;
      y[2] = a2 + e2;
      y[3] = a2 - e2;
      y[4] = a1 - e1;
      return;
    }
    case 6: {
      // Inputs three apart are paired. The sums a, p and q lead to the even outputs, and the
      // differences b, g and h to the odd ones: y3 is t0 - t3 + t2 - t5 + t4 - t1, which is b + h.
      // Note that f is t4 - t1, reversed against b and d.
      const Point<T> a = t[0] + t[3], b = t[0] - t[3], c = t[2] + t[5], d = t[2] - t[5];
      const Point<T> e = t[1] + t[4], f = t[4] - t[1], g = f - d, h = d + f, p = c + e, q = e - c;
      const Point<T> u = minusTimes(b, half, h), w = minusTimes(a, half, p);
      y[0] = a + p;
      y[3] = b + h;
      y[1] = plusI(u, times(g, tau));
      y[5] = minusI(u, times(g, tau));
      y[4] = plusI(w, times(q, tau));
      y[2] = minusI(w, times(q, tau));
      return;
    }
    case 7: {
      const T c0 = constant<T>(k::kSeven0), c1 = constant<T>(k::kSeven1);
      const T c2 = constant<T>(k::kSeven2), c3 = constant<T>(k::kSeven3);
      const T c4 = constant<T>(k::kSeven4), c5 = constant<T>(k::kSeven5);
      const Point<T> s1 = t[6] + t[1], d1 = t[6] - t[1], s3 = t[4] + t[3], d3 = t[4] - t[3];
      const Point<T> s2 = t[5] + t[2], d2 = t[5] - t[2];
      const auto p = [&](Point<T> a, Point<T> b, Point<T> c) {
        // The nested form is t0 - c5 (a - c4 (b - c0 c)), rounded once per level. The three cosine
        // parts use the same constants and rotate the pair sums: (s1, s2, s3), (s2, s3, s1), (s3,
        // s1, s2).
        return minusTimes(t[0], c5, minusTimes(a, c4, minusTimes(b, c0, c)));
      };
      const Point<T> p1 = p(s1, s2, s3), p2 = p(s2, s3, s1), p3 = p(s3, s1, s2);
      // The sine chains follow the same rotation, but their inner signs vary, and the common
      // factor c3 is applied last in a rounded product. The differences are t[7-j] - t[j], so
      // plusI gives the lower output of each pair in the forward direction.
      const Point<T> q1 = times(minusTimes(d3, c2, minusTimes(d2, c1, d1)), c3);
      const Point<T> q2 = times(minusTimes(d1, c2, plusTimes(d3, c1, d2)), c3);
      const Point<T> q3 = times(plusTimes(d2, c2, plusTimes(d1, c1, d3)), c3);
      y[0] = t[0] + (s1 + (s3 + s2));
      y[1] = plusI(p3, q3);
      y[6] = minusI(p3, q3);
      y[2] = plusI(p2, q2);
      y[5] = minusI(p2, q2);
      y[3] = plusI(p1, q1);
      y[4] = minusI(p1, q1);
      return;
    }
    case 8: {
      const T c = constant<T>(k::kHalfSqrt2);
      const Point<T> a0 = t[0] + t[4], b0 = t[0] - t[4], a2 = t[6] + t[2], b2 = t[2] - t[6];
      const Point<T> a1 = t[5] + t[1], b1 = t[1] - t[5], b3 = t[7] - t[3], a3 = t[7] + t[3];
      const Point<T> g = b3 - b1, h = b3 + b1;
      // The half root of two is fused into the base terms instead of being multiplied out first.
      // For an impulse at input 1, h = 1 and g = -1, so u2 = c and v1 = c, and y1 = minusI(u2, v1)
      // = 0.7071 - 0.7071i.
      const Point<T> u1 = minusTimes(b0, c, h), u2 = plusTimes(b0, c, h);
      const Point<T> v1 = minusTimes(b2, c, g), v2 = plusTimes(b2, c, g);
      const Point<T> e0 = a0 + a2, e1 = a0 - a2, f1 = a3 - a1, f0 = a3 + a1;
      y[0] = e0 + f0;
      y[4] = e0 - f0;
      y[2] = plusI(e1, f1);
      y[6] = minusI(e1, f1);
      y[1] = minusI(u2, v1);
      y[7] = plusI(u2, v1);
      y[3] = plusI(u1, v2);
      y[5] = minusI(u1, v2);
      return;
    }
    case 9: {
      const auto c = [](double value) { return constant<T>(value); };
      // Inputs three apart form three groups with sum s, cosine part a and difference b. The
      // difference of the middle group has the opposite sign, t4 - t7 against t6 - t3 and t8 - t5,
      // and the chains below are written for that.
      const Point<T> e0 = t[6] + t[3], s0 = t[0] + e0, a0 = minusTimes(t[0], half, e0);
      const Point<T> b0 = t[6] - t[3];
      const Point<T> e1 = t[7] + t[4], s1 = e1 + t[1], a1 = minusTimes(t[1], half, e1);
      const Point<T> b1 = t[4] - t[7];
      const Point<T> e2 = t[8] + t[5], s2 = e2 + t[2], a2 = minusTimes(t[2], half, e2);
      const Point<T> b2 = t[8] - t[5];
      // Outputs 0, 3 and 6 are a three-point transform of the group sums. They need none of the
      // kNine constants.
      const Point<T> sum = s2 + s1, m = minusTimes(s0, half, sum), n = times(s2 - s1, tau);
      y[0] = s0 + sum;
      y[3] = plusI(m, n);
      y[6] = minusI(m, n);
      // The cosine chain p1, p2, p3 and the sine chain q1, q2, q3 are built for outputs 1 and 8
      // but also serve 4 and 5, so a change in one of them moves four outputs.
      const Point<T> p1 = plusTimes(a1, c(k::kNine1), b1), p2 = plusTimes(b2, c(k::kNine2), a2);
      const Point<T> p3 = plusTimes(p2, c(k::kNine3), p1), r1 = plusTimes(a0, c(k::kNine4), p3);
      const Point<T> q1 = plusTimes(b1, c(k::kNine5), a1), q2 = plusTimes(a2, c(k::kNine6), b2);
      const Point<T> q3 = plusTimes(q2, c(k::kNine7), q1);
      const Point<T> j1 = times(minusTimes(q3, c(k::kNine8), b0), c(k::kNine9));
      y[1] = minusI(r1, j1);
      y[8] = plusI(r1, j1);
      const Point<T> u1 = plusTimes(b2, c(k::kNine10), a1), u2 = plusTimes(b1, c(k::kNine11), u1);
      const Point<T> u3 = plusTimes(a2, c(k::kNine12), u2), r2 = plusTimes(a0, c(k::kNine13), u3);
      const Point<T> v1 = plusTimes(a2, c(k::kNine14), b1), v2 = plusTimes(b2, c(k::kNine15), v1);
      const Point<T> v3 = plusTimes(a1, c(k::kNine16), v2);
      const Point<T> j2 = times(plusTimes(v3, c(k::kNine8), b0), c(k::kNine9));
      y[2] = minusI(r2, j2);
      y[7] = plusI(r2, j2);
      // The intermediates p1 to q3 are combined afresh in place of a third pair of full chains.
      // For an impulse at input 3, r4 = -0.5 and j4 = -tau, so y4 = -0.5 - 0.866i, as the radix 9
      // impulse test expects.
      const Point<T> w2 = minusTimes(minusTimes(q2, c(k::kNine7), q1), half, p3);
      const Point<T> r4 = plusTimes(a0, c(k::kNine4), w2);
      const Point<T> x2 = plusTimes(minusTimes(p2, c(k::kNine3), p1), c(k::kNine17), q3);
      const Point<T> j4 = times(plusTimes(b0, c(k::kNine4), x2), tau);
      y[4] = plusI(r4, j4);
      y[5] = minusI(r4, j4);
      return;
    }
    case 10: {
      Point<T> a[5], b[5], x[5], z[5];
      for (int c = 0; c < 5; ++c) {
        // The pairs are (0, 5), (2, 7), (4, 9), (6, 1) and (8, 3): steps of 2 modulo 10, each with
        // its partner five away. This order removes any twiddle between the two-point and
        // five-point parts.
        a[c] = t[2 * c % 10] + t[(2 * c + 5) % 10];
        b[c] = t[2 * c % 10] - t[(2 * c + 5) % 10];
      }
      fivePoint(a, x);
      fivePoint(b, z);
      // The parity of j selects sums or differences, and j mod 5 the five-point output: y6 is x[1]
      // and y7 is z[2]. For an impulse at input 1, b[3] = -1, and its five-point output 1 is
      // already the tenth root that y1 needs.
      for (int j = 0; j < 10; ++j) y[j] = j % 2 == 0 ? x[j % 5] : z[j % 5];
      return;
    }
    case 11: {
      // Entry 0 is filler, so that the subscripts match the constants numbered from 1; s and d
      // below leave their entry 0 unused in the same way.
      const T alpha[6] = {0,
                          constant<T>(k::kEleven1),
                          constant<T>(k::kEleven2),
                          constant<T>(k::kEleven3),
                          constant<T>(k::kEleven4),
                          constant<T>(k::kEleven5)};
      const T beta[6] = {0,
                         constant<T>(k::kElevenSine1),
                         constant<T>(k::kElevenSine2),
                         constant<T>(k::kElevenSine3),
                         constant<T>(k::kElevenSine4),
                         constant<T>(k::kElevenSine5)};
      Point<T> s[6], d[6];
      for (int p = 1; p <= 5; ++p) {
        s[p] = t[11 - p] + t[p];
        d[p] = t[11 - p] - t[p];
      }
      // The grouping is part of the result: s5 + s4 comes first and t0 is added last. The inverse
      // butterfly replaces this sum by one that accumulates from t0.
      y[0] = t[0] + (s[1] + (s[2] + (s[3] + (s[5] + s[4]))));
      // Per output k: the pair sums P1..P5, the differences Q1..Q5, the operators (+ true) of
      // the sine chain from the outside in, and whether y_k is A + i b.
      constexpr int kSums[6][5] = {
          {}, {5, 1, 4, 2, 3}, {3, 5, 2, 1, 4}, {2, 4, 5, 3, 1}, {4, 3, 1, 5, 2}, {1, 2, 3, 4, 5}};
      constexpr int kDifferences[6][5] = {
          {}, {3, 2, 4, 1, 5}, {4, 1, 2, 5, 3}, {1, 3, 5, 4, 2}, {2, 5, 1, 3, 4}, {5, 4, 3, 2, 1}};
      constexpr bool kPlus[6][4] = {
          {}, {true, true, true, true},    {false, true, false, true}, {false, false, true, false},
          {}, {false, false, false, false}};
      constexpr bool kPlusI[6] = {false, true, false, true, false, true};
      for (int j = 1; j <= 5; ++j) {
        // For j = 1 the row {5, 1, 4, 2, 3} gives s5 - alpha2 (s1 - alpha3 (s4 - alpha4 (s2 -
        // alpha5 s3))), worked from the inside out. The result times alpha1 is then taken from t0.
        const int* ps = kSums[j];
        Point<T> a = minusTimes(s[ps[3]], alpha[5], s[ps[4]]);
        for (int level = 2; level >= 0; --level) a = minusTimes(s[ps[level]], alpha[level + 2], a);
        const Point<T> cosine = minusTimes(t[0], alpha[1], a);
        Point<T> u;
        // Output 4 has a sine chain of another shape: d3 and d4 are both fused onto d1, the second
        // with a constant of its own, so the table-driven levels cannot express it.
        if (j == 4) {
          u = plusTimes(plusTimes(d[1], beta[4], d[3]), constant<T>(k::kElevenSine45), d[4]);
          u = plusTimes(d[2], beta[2], minusTimes(d[5], beta[3], u));
        } else {
          const int* q = kDifferences[j];
          const auto step = [&](Point<T> z, int level, Point<T> v) {
            return kPlus[j][level] ? plusTimes(z, beta[level + 2], v)
                                   : minusTimes(z, beta[level + 2], v);
          };
          // Level 3 is the innermost step and uses beta[5]; the loop then goes outward to level 0
          // with beta[2]. beta[1] is left for the final rounded scaling.
          u = step(d[q[3]], 3, d[q[4]]);
          for (int level = 2; level >= 0; --level) u = step(d[q[level]], level, u);
        }
        const Point<T> b = times(u, beta[1]);
        // Outputs j and 11 - j share both parts and differ in the sign of the turned term alone.
        // Which of them adds it alternates with j, because the chains carry different overall
        // signs.
        y[j] = kPlusI[j] ? plusI(cosine, b) : minusI(cosine, b);
        y[11 - j] = kPlusI[j] ? minusI(cosine, b) : plusI(cosine, b);
      }
      return;
    }
    case 12: {
      Point<T> s[4], h[4], d[4];
      for (int c = 0; c < 4; ++c) {
        // The groups are (0, 4, 8), (3, 7, 11), (6, 10, 2) and (9, 1, 5): steps of 4 modulo 12
        // from each multiple of 3, an order that needs no twiddles between the three-point and
        // four-point parts.
        const Point<T> x = t[3 * c], x1 = t[(3 * c + 4) % 12], x2 = t[(3 * c + 8) % 12];
        s[c] = x + (x1 + x2);
        h[c] = minusTimes(x, half, x1 + x2);
        d[c] = x2 - x1;
      }
      // A four-point transform of the group sums gives outputs 0, 3, 6 and 9, here with one
      // subtraction reversed to suit the plusI of y3.
      const Point<T> g0 = s[0] + s[2], g1 = s[0] - s[2], g2 = s[1] - s[3], g3 = s[1] + s[3];
      y[0] = g0 + g3;
      y[6] = g0 - g3;
      y[3] = plusI(g1, g2);
      y[9] = minusI(g1, g2);
      const Point<T> hs = h[0] + h[2], hd = h[0] - h[2], ks = h[1] + h[3], kd = h[1] - h[3];
      const Point<T> ds = d[0] + d[2], dd = d[0] - d[2], es = d[1] + d[3], ed = d[1] - d[3];
      // For the odd outputs tau is fused into the half-weighted terms. The even outputs 2, 4, 8
      // and 10 instead scale a sum of differences in a rounded product, so the two groups round
      // differently.
      const Point<T> e1 = plusTimes(hd, tau, ed), e5 = minusTimes(hd, tau, ed);
      const Point<T> f1 = plusTimes(kd, tau, dd), f2 = minusTimes(kd, tau, dd);
      y[1] = minusI(e1, f2);
      y[11] = plusI(e1, f2);
      y[7] = plusI(e5, f1);
      y[5] = minusI(e5, f1);
      y[2] = plusI(hs - ks, times(es - ds, tau));
      y[10] = minusI(hs - ks, times(es - ds, tau));
      y[4] = plusI(hs + ks, times(ds + es, tau));
      y[8] = minusI(hs + ks, times(ds + es, tau));
      return;
    }
    case 13: {
      // c[i] is constant kThirteen i in the working precision. The table must stay in numeric
      // order, since the steps and the kappa column below address it by index.
      T c[21];
      const double literal[21] = {k::kThirteen0,  k::kThirteen1,  k::kThirteen2,  k::kThirteen3,
                                  k::kThirteen4,  k::kThirteen5,  k::kThirteen6,  k::kThirteen7,
                                  k::kThirteen8,  k::kThirteen9,  k::kThirteen10, k::kThirteen11,
                                  k::kThirteen12, k::kThirteen13, k::kThirteen14, k::kThirteen15,
                                  k::kThirteen16, k::kThirteen17, k::kThirteen18, k::kThirteen19,
                                  k::kThirteen20};
      for (int i = 0; i < 21; ++i) c[i] = constant<T>(literal[i]);
      // The steps form a straight line in which u[i] is written once, from inputs and
      // lower-numbered entries, so a step may move only if those it reads stay ahead of it. Entry
      // 0 is not used.
      Point<T> u[76];
      u[1] = t[8] + t[5];
      u[2] = t[8] - t[5];
      u[3] = t[10] + t[4];
      u[4] = t[10] - t[4];
      u[5] = t[9] + t[3];
      u[6] = t[9] - t[3];
      u[7] = t[11] + t[6];
      u[8] = t[11] - t[6];
      u[9] = t[7] + t[2];
      u[10] = t[7] - t[2];
      u[11] = t[12] + u[3];
      // u[12] is formed negated, half u[3] minus t[12], unlike u[14]. Thus u[27] = u[14] - u[12]
      // is really the sum of the two half-weighted groups, and u[28] is their difference.
      u[12] = timesMinus(half, u[3], t[12]);
      u[13] = u[5] + t[1];
      u[14] = minusTimes(t[1], half, u[5]);
      u[15] = u[7] + u[9];
      u[16] = u[7] - u[9];
      u[17] = u[8] + u[10];
      u[18] = u[8] - u[10];
      u[19] = u[4] + u[6];
      u[20] = u[4] - u[6];
      u[21] = u[11] + u[13];
      u[22] = u[13] - u[11];
      u[23] = u[1] + u[15];
      u[24] = minusTimes(u[1], half, u[15]);
      u[25] = u[2] + u[17];
      u[26] = minusTimes(u[2], half, u[17]);
      u[27] = u[14] - u[12];
      u[28] = u[12] + u[14];
      u[29] = u[20] + u[18];
      u[30] = u[20] - u[18];
      u[31] = plusTimes(u[26], tau, u[19]);
      u[32] = minusTimes(u[26], tau, u[19]);
      u[33] = plusTimes(u[28], tau, u[16]);
      u[34] = minusTimes(u[28], tau, u[16]);
      u[35] = u[27] + u[24];
      u[36] = u[27] - u[24];
      u[37] = u[21] + u[23];
      u[38] = u[21] - u[23];
      y[0] = t[0] + u[37];
      // The real-coefficient part of every other output grows from u[39], which fuses the total
      // u[37] into t[0]; y[0] takes the same total with a plain addition.
      u[39] = plusTimes(t[0], c[14], u[37]);
      u[40] = plusTimes(u[29], c[0], u[35]);
      u[41] = plusTimes(u[35], c[1], u[29]);
      u[42] = plusTimes(u[30], c[2], u[36]);
      u[43] = plusTimes(u[36], c[3], u[30]);
      u[44] = plusTimes(u[41], c[4], u[42]);
      u[45] = minusTimes(u[41], c[4], u[42]);
      u[46] = plusTimes(u[38], c[12], u[43]);
      u[47] = plusTimes(u[43], c[13], u[38]);
      u[48] = plusTimes(u[39], c[15], u[40]);
      u[49] = plusTimes(u[39], c[16], u[40]);
      u[50] = plusTimes(u[49], c[17], u[46]);
      u[51] = minusTimes(u[49], c[17], u[46]);
      u[52] = minusTimes(u[48], c[18], u[47]);
      u[53] = plusTimes(u[48], c[18], u[47]);
      u[54] = plusTimes(u[51], c[15], u[44]);
      u[55] = minusTimes(u[51], c[15], u[44]);
      u[56] = plusTimes(u[50], c[15], u[45]);
      u[57] = minusTimes(u[50], c[15], u[45]);
      u[58] = plusTimes(u[22], c[5], u[25]);
      u[59] = minusTimes(u[25], c[5], u[22]);
      u[60] = plusTimes(u[31], c[6], u[33]);
      u[61] = minusTimes(u[33], c[6], u[31]);
      u[62] = minusTimes(u[34], c[7], u[32]);
      u[63] = plusTimes(u[32], c[7], u[34]);
      u[64] = minusTimes(u[60], c[8], u[63]);
      u[65] = plusTimes(u[60], c[8], u[63]);
      u[66] = minusTimes(u[61], c[8], u[62]);
      u[67] = plusTimes(u[61], c[8], u[62]);
      u[68] = plusTimes(u[64], c[9], u[59]);
      u[69] = minusTimes(u[59], c[11], u[64]);
      u[70] = plusTimes(u[66], c[9], u[58]);
      u[71] = minusTimes(u[58], c[11], u[66]);
      u[72] = plusTimes(u[71], c[19], u[65]);
      u[73] = minusTimes(u[71], c[19], u[65]);
      u[74] = plusTimes(u[69], c[19], u[67]);
      u[75] = minusTimes(u[69], c[19], u[67]);
      // Outputs k and 13 - k: A, kappa, B and whether y_k is A + i kappa B.
      const struct {
        int a, kappa, b;
        bool plus;
      } kOutputs[7] = {{},
                       {53, 10, 68, true},
                       {54, 20, 72, false},
                       {56, 20, 75, true},
                       {57, 20, 74, false},
                       {52, 10, 70, false},
                       {55, 20, 73, false}};
      for (int j = 1; j <= 6; ++j) {
        const auto& o = kOutputs[j];
        // For j = 1 the row {53, 10, 68, true} reads y1 = u[53] + i c[10] u[68] and y12 = u[53] -
        // i c[10] u[68]. The product is rounded before the turn.
        const Point<T> b = times(u[o.b], c[o.kappa]);
        y[j] = o.plus ? plusI(u[o.a], b) : minusI(u[o.a], b);
        y[13 - j] = o.plus ? minusI(u[o.a], b) : plusI(u[o.a], b);
      }
      return;
    }
    case 14: {
      const T c1 = constant<T>(k::kFourteenCos1), c2 = constant<T>(k::kFourteenCos2);
      const T c3 = constant<T>(k::kFourteenCos3), s1 = constant<T>(k::kFourteenSin1);
      const T s2 = constant<T>(k::kFourteenSin2), s3 = constant<T>(k::kFourteenSin3);
      Point<T> a[7], b[7];
      for (int p = 0; p < 7; ++p) {
        // The pairs are (0, 7), (2, 9), (4, 11), (6, 13), (8, 1), (10, 3) and (12, 5). The sums a
        // feed a seven-point transform for the even outputs, the differences b one for the odd
        // outputs.
        a[p] = t[2 * p % 14] + t[(2 * p + 7) % 14];
        b[p] = t[2 * p % 14] - t[(2 * p + 7) % 14];
      }
      const Point<T> p1 = a[6] + a[1], p2 = a[2] + a[5], p3 = a[3] + a[4];
      const Point<T> m1 = a[6] - a[1], m2 = a[2] - a[5], m3 = a[3] - a[4];
      const Point<T> q1 = b[6] + b[1], q2 = b[2] + b[5], q3 = b[3] + b[4];
      // n2 and n3 are reversed against m2 and m3, so the sine chains of the odd outputs have their
      // own signs and cannot be copied from those of the even ones.
      const Point<T> n1 = b[6] - b[1], n2 = b[5] - b[2], n3 = b[4] - b[3];
      y[0] = a[0] + (p1 + (p2 + p3));
      y[7] = b[0] + (q1 + (q2 + q3));
      const auto cosine = [&](Point<T> z, Point<T> x1, Point<T> x2, Point<T> x3, T k2, T k3) {
        // The third pair is fused first, then the second, and the first pair with c1 last. r3 and
        // g3 swap k2 and k3 to keep this order of terms, and exchanging them would alter the
        // rounding though not the sum.
        return plusTimes(minusTimes(minusTimes(z, k2, x3), k3, x2), c1, x1);
      };
      const Point<T> r1 = cosine(a[0], p1, p3, p2, c2, c3);
      const Point<T> r2 = cosine(a[0], p3, p2, p1, c2, c3);
      const Point<T> r3 = cosine(a[0], p2, p3, p1, c3, c2);
      const Point<T> g1 = cosine(b[0], q1, q3, q2, c2, c3);
      const Point<T> g2 = cosine(b[0], q3, q2, q1, c2, c3);
      const Point<T> g3 = cosine(b[0], q2, q3, q1, c3, c2);
      // In each sine sum the first product is rounded and the other two are fused onto it. timesI
      // then turns the whole, so the outputs are plain sums and differences.
      const Point<T> i1 = timesI(minusTimes(minusTimes(times(m1, s1), s2, m2), s3, m3));
      const Point<T> i2 = timesI(plusTimes(plusTimes(times(m3, s1), s3, m2), s2, m1));
      const Point<T> i3 = timesI(plusTimes(minusTimes(times(m2, s1), s2, m3), s3, m1));
      const Point<T> j1 = timesI(plusTimes(plusTimes(times(n3, s3), s2, n2), s1, n1));
      const Point<T> j2 = timesI(minusTimes(minusTimes(times(n1, s2), s3, n2), s1, n3));
      const Point<T> j3 = timesI(plusTimes(minusTimes(times(n3, s2), s1, n2), s3, n1));
      // The seven-point output q belongs to the even index that equals q modulo 7: r1 goes to 8,
      // r2 to 2 and r3 to 10. g1, g2 and g3 go to the odd indices 1, 9 and 3 by the same rule.
      y[8] = r1 + i1;
      y[6] = r1 - i1;
      y[2] = r2 + i2;
      y[12] = r2 - i2;
      y[10] = r3 + i3;
      y[4] = r3 - i3;
      y[1] = g1 + j1;
      y[13] = g1 - j1;
      y[9] = g2 + j2;
      y[5] = g2 - j2;
      y[3] = g3 + j3;
      y[11] = g3 - j3;
      return;
    }
    case 15: {
      Point<T> s[5], h[5], d[5], x[5];
      for (int c = 0; c < 5; ++c) {
        // The groups step by 5 modulo 15 from each multiple of 3: c = 1 takes 3, 8, 13 and c = 4
        // takes 12, 2, 7. As in radix 12, no twiddles are then needed between the two parts.
        const Point<T> x0 = t[3 * c], x1 = t[(3 * c + 5) % 15], x2 = t[(3 * c + 10) % 15];
        s[c] = x0 + (x1 + x2);
        h[c] = minusTimes(x0, half, x1 + x2);
        d[c] = x2 - x1;
      }
      // The group sums give the outputs divisible by 3. Output k takes five-point output k mod 5,
      // hence x[1] at 6, x[2] at 12, x[3] at 3 and x[4] at 9.
      fivePoint(s, x);
      y[0] = x[0];
      y[6] = x[1];
      y[12] = x[2];
      y[3] = x[3];
      y[9] = x[4];
      const Five<T> ph = fivePieces(h), pd = fivePieces(d);
      y[5] = minusI(ph.e0, times(pd.e0, tau));
      y[10] = plusI(ph.e0, times(pd.e0, tau));
      const T k1 = constant<T>(k::kFifteen1), k2 = constant<T>(k::kFifteen2);
      const T sigma = constant<T>(k::kSin2Pi5);
      // The five-point pieces of h and d are merged before the scaling by sigma, so every output
      // pair costs one rounded sigma product. Finishing both five-point transforms first would
      // round more often and give other bits.
      const Point<T> r1 = plusTimes(ph.p, k1, pd.u), t1 = times(minusTimes(ph.u, k2, pd.p), sigma);
      const Point<T> r4 = minusTimes(ph.p, k1, pd.u), t4 = times(plusTimes(ph.u, k2, pd.p), sigma);
      const Point<T> r2 = plusTimes(ph.q, k1, pd.v), t2 = times(minusTimes(ph.v, k2, pd.q), sigma);
      const Point<T> r7 = minusTimes(ph.q, k1, pd.v), t7 = times(plusTimes(ph.v, k2, pd.q), sigma);
      y[1] = minusI(r1, t1);
      y[14] = plusI(r1, t1);
      y[4] = plusI(r4, t4);
      y[11] = minusI(r4, t4);
      y[2] = plusI(r2, t2);
      y[13] = minusI(r2, t2);
      y[7] = plusI(r7, t7);
      y[8] = minusI(r7, t7);
      return;
    }
    case 16: {
      const T tangent = constant<T>(k::kTanPi8), s = constant<T>(k::kHalfSqrt2);
      const T c = constant<T>(k::kCosPi8);
      Point<T> a[8];
      for (int n = 0; n < 8; ++n) a[n] = t[n] + t[n + 8];
      // c3, c6 and c7 are reversed differences, t[n + 8] - t[n], unlike the b values. The sums and
      // differences that follow depend on these signs.
      const Point<T> b0 = t[0] - t[8], b1 = t[1] - t[9], b2 = t[2] - t[10], b4 = t[4] - t[12];
      const Point<T> b5 = t[5] - t[13], c3 = t[11] - t[3], c6 = t[14] - t[6], c7 = t[15] - t[7];
      const Point<T> e0 = a[0] + a[4], e1 = a[0] - a[4], e2 = a[6] + a[2], e3 = a[6] - a[2];
      const Point<T> e4 = a[5] + a[1], e5 = a[1] - a[5], e6 = a[7] + a[3], e7 = a[7] - a[3];
      const Point<T> bigE = e0 + e2, bigF = e0 - e2, bigG = e6 + e4, bigH = e6 - e4;
      y[0] = bigE + bigG;
      y[8] = bigE - bigG;
      y[4] = plusI(bigF, bigH);
      y[12] = minusI(bigF, bigH);
      const Point<T> f1 = e7 + e5, f2 = e7 - e5;
      const Point<T> p = plusTimes(e1, s, f1), q = minusTimes(e1, s, f1);
      const Point<T> u = plusTimes(e3, s, f2), v = minusTimes(e3, s, f2);
      y[2] = plusI(p, u);
      y[14] = minusI(p, u);
      y[6] = minusI(q, v);
      y[10] = plusI(q, v);
      const Point<T> h1 = c6 - b2, h2 = c6 + b2;
      const Point<T> k1 = plusTimes(b0, s, h2), k2 = minusTimes(b0, s, h2);
      const Point<T> k3 = plusTimes(b4, s, h1), k4 = minusTimes(b4, s, h1);
      // The factor cos(pi/8) is taken out of both rotated terms, leaving a tangent to fuse here
      // and the cosine to fuse below. For an impulse at input 1, u2 = 1 and u1 = tangent, so y1 is
      // cos(pi/8) - i cos(pi/8) tan(pi/8), about 0.9239 - 0.3827i.
      const Point<T> u1 = plusTimes(b5, tangent, b1), u2 = minusTimes(b1, tangent, b5);
      const Point<T> u3 = plusTimes(c3, tangent, c7), u4 = minusTimes(c7, tangent, c3);
      const Point<T> v1 = u4 + u2, v2 = u4 - u2, v3 = u1 - u3, v4 = u3 + u1;
      const Point<T> z1 = plusTimes(k1, c, v1), z2 = minusTimes(k1, c, v1);
      const Point<T> z3 = plusTimes(k2, c, v4), z4 = minusTimes(k2, c, v4);
      const Point<T> d1 = plusTimes(k4, c, v3), d2 = minusTimes(k4, c, v3);
      const Point<T> d3 = plusTimes(k3, c, v2), d4 = minusTimes(k3, c, v2);
      y[1] = minusI(z1, d1);
      y[15] = plusI(z1, d1);
      y[7] = plusI(z2, d2);
      y[9] = minusI(z2, d2);
      y[3] = plusI(z3, d3);
      y[13] = minusI(z3, d3);
      y[5] = minusI(z4, d4);
      y[11] = plusI(z4, d4);
      return;
    }
    default:
      // FAIL records the error and returns from this function alone; y is left as it was, so the
      // caller's comparison goes on with unset points.
      FAIL() << "no butterfly of radix " << r;
  }
}

// The inverse: the forward butterfly with outputs k and r - k exchanged, the inverse radix 11
// adding its output 0 from t0 on, one pair sum after the other.
template <class T>
void butterfly(int r, bool inverse, const Point<T>* t, Point<T>* y) {
  forward(r, t, y);
  if (!inverse) return;
  // Output 0 and, for even r, output r / 2 are their own mirrors and stay in place: radix 10 swaps
  // 1 with 9 up to 4 with 6 and leaves 5.
  for (int j = 1; 2 * j < r; ++j) std::swap(y[j], y[r - j]);
  if (r == 11) {
    y[0] = t[0];
    for (int p = 1; p <= 5; ++p) y[0] = y[0] + (t[11 - p] + t[p]);
  }
}

// The twiddle product of the dedicated passes: the products with Im w rounded first, those with
// Re w fused into the sum; w conjugated in the inverse.
template <class T>
Point<T> twiddled(Point<T> x, Point<T> w, bool inverse) {
  const T im = inverse ? -w.im : w.im;
  // The cross products use the already conjugated Im w, so the final sums have the same form in
  // both directions. unfused keeps these two products rounded ahead of the fused step.
  const T crossRe = unfused(im * x.im), crossIm = unfused(im * x.re);
  return {std::fma(x.re, w.re, -crossRe), std::fma(x.im, w.re, crossIm)};
}

}  // namespace steps

template <class T>
bool sameBits(T a, T b) {
  // Comparing bytes separates -0 from +0 and accepts equal NaN patterns, neither of which == does.
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

template <class T>
class RadixButterflySteps : public ::testing::Test {};
using StepPrecisions = ::testing::Types<float, double>;
TYPED_TEST_SUITE(RadixButterflySteps, StepPrecisions);

template <class T>
const StageKernels<T, Layout::interleaved>& kernelsOf(bool inverse) {
  // The direction is a template argument of the kernel table, so the runtime flag has to choose
  // between two instantiations. The result is a reference to a table that outlives the call.
  return inverse ? stageKernels<T, Layout::interleaved, Direction::inverse>()
                 : stageKernels<T, Layout::interleaved, Direction::forward>();
}

// The plan's tables, from the plan's builders: the n roots (cos, -sin) of 2 pi e / n, and the
// radix table of r.
template <class T>
std::vector<T> rootsOf(std::int64_t n) {
  // The 64 extra bytes leave room to move up to a 64-byte boundary. The table is then read from
  // the aligned address, not from the start of the vector.
  std::vector<std::uint8_t> memory(static_cast<std::size_t>(dft::twiddleTableBytes<T>(n) + 64));
  dft::twiddleTable<T>(n, memory.data());
  const T* roots = reinterpret_cast<const T*>(alignUp(memory.data(), 64));
  return {roots, roots + 2 * n};
}
template <class T>
std::vector<T> radixTableOf(int r) {
  const std::vector<T> roots = rootsOf<T>(r);
  std::vector<std::uint8_t> memory(static_cast<std::size_t>(dft::radixTableBytes<T>(r) + 64));
  // The builder returns the end of what it wrote, and that end sets the length of the copy, so no
  // size formula is repeated here. The roots of length r must be built first.
  const std::uint8_t* end = dft::radixTable<T>(r, roots.data(), r, memory.data());
  const T* table = reinterpret_cast<const T*>(alignUp(memory.data(), 64));
  return {table, reinterpret_cast<const T*>(end)};
}

// Random points, some of them zero.
template <class T>
std::vector<T> randomPairs(std::int64_t count, std::mt19937& random) {
  std::uniform_real_distribution<double> value(-1, 1);
  std::vector<T> pairs(2 * static_cast<std::size_t>(count));
  // About one scalar in eight is zero, chosen separately for real and imaginary parts. Zeros bring
  // out sign differences between steps that agree on nonzero values.
  for (T& v : pairs) v = random() % 8 == 0 ? T(0) : static_cast<T>(value(random));
  return pairs;
}

// Every pass of radices 2 to 16, both directions, over blocks of m columns: each output is the
// stated butterfly of the twiddled inputs, bit for bit.
TYPED_TEST(RadixButterflySteps, PassesFollowTheirSteps) {
  using T = TypeParam;
  using steps::Point;
  std::mt19937 random(29);
  for (const bool inverse : {false, true}) {
    const auto& kernels = kernelsOf<T>(inverse);
    for (int r = 2; r <= kMaxOwnRadix; ++r)
      for (const std::int32_t m : {1, 3, 4, 13})
        for (const std::int32_t count : {1, 3}) {
          const std::int64_t span = std::int64_t{r} * m;
          const std::vector<T> src = randomPairs<T>(span * count, random);
          const std::vector<T> roots = rootsOf<T>(span);
          std::vector<T> twiddles(static_cast<std::size_t>(stageTwiddleScalars(r, m)));
          // The roots are those of the span r m, so they are taken with step 1, and the twiddle of
          // input p in column k is root p k. The reference below reads the same roots directly,
          // without the kernel's twiddle order.
          fillStageTwiddles(Layout::interleaved, twiddles.data(), roots.data(), 1, r, m);
          std::vector<T> dst(src.size());
          kernels.mid[r](src.data(), dst.data(), m, count, twiddles.data());
          for (std::int64_t b = 0; b < count; ++b)
            for (std::int64_t k = 0; k < m; ++k) {
              Point<T> t[16], y[16];
              for (int p = 0; p < r; ++p) {
                // The input index is in points, doubled for the scalars: radix 3, m = 4, block 1,
                // input 2, column 1 is point 12 + 8 + 1 = 21, scalar 42. Outputs use the same
                // formula with q for p.
                const std::int64_t at = 2 * (b * span + p * m + k);
                const Point<T> x{src[at], src[at + 1]};
                // p k is at most (r - 1)(m - 1), below the span, so the root index needs no
                // reduction. Input 0 skips the product; the others are multiplied even in column
                // 0, where the root is 1.
                const Point<T> w{roots[2 * (p * k)], roots[2 * (p * k) + 1]};
                t[p] = p == 0 ? x : steps::twiddled(x, w, inverse);
              }
              steps::butterfly(r, inverse, t, y);
              for (int q = 0; q < r; ++q) {
                const std::int64_t at = 2 * (b * span + q * m + k);
                ASSERT_TRUE(sameBits(dst[at], y[q].re) && sameBits(dst[at + 1], y[q].im))
                    << "radix " << r << (inverse ? " inverse" : " forward") << ", m " << m
                    << ", block " << b << ", column " << k << ", output " << q;
              }
            }
        }
  }
}

// The first stages on their three loaders (one block; count = stride, through the inverted
// permutation; gathered blocks): the stated butterfly of the untwiddled inputs, bit for bit.
TYPED_TEST(RadixButterflySteps, FirstStagesFollowTheirSteps) {
  using T = TypeParam;
  using steps::Point;
  std::mt19937 random(31);
  std::vector<std::int32_t> byThree(21);
  // This lists 0, 7, 14, 1, 8, 15 and so on up to 20, so each of the 21 values occurs once and
  // count equals stride, as the call with inverted permutation needs.
  for (int i = 0; i < 21; ++i) byThree[i] = (i % 3) * 7 + i / 3;
  const struct {
    std::int32_t radix, stride;
    std::vector<std::int32_t> perm;
  } kCalls[] = {{19, 1, {0}}, {3, 21, byThree}, {2, 9, {0, 3, 6, 1, 4}}, {5, 4, {0}}};
  for (const bool inverse : {false, true}) {
    const auto& kernels = kernelsOf<T>(inverse);
    for (int f = 2; f <= kMaxOwnRadix; ++f) {
      // A length without a first-stage kernel of its own has a null entry and is skipped, not
      // reported as a failure.
      if (kernels.first[f] == nullptr) continue;
      for (const auto& call : kCalls) {
        const auto count = static_cast<std::int32_t>(call.perm.size());
        // Each permutation entry is below the stride, so the highest point read is under stride
        // times radix times f, the size given here.
        const std::vector<T> src =
            randomPairs<T>(std::int64_t{call.stride} * call.radix * f, random);
        std::vector<T> dst(2 * static_cast<std::size_t>(count) * call.radix * f);
        kernels.first[f](src.data(), call.stride, dst.data(), call.radix, count, call.perm.data());
        for (std::int64_t i = 0; i < count; ++i)
          for (std::int64_t q = 0; q < call.radix; ++q) {
            Point<T> t[16], y[16];
            for (int j = 0; j < f; ++j) {
              // perm[i] picks the block's offset, and the inputs of one sub-transform lie radix
              // times stride points apart. With radix 2, stride 9, offset 3, q = 1 and j = 2 this
              // is point 3 + (1 + 4) 9 = 48.
              const std::int64_t at =
                  2 * (call.perm[i] + (q + std::int64_t{j} * call.radix) * call.stride);
              t[j] = {src[at], src[at + 1]};
            }
            steps::butterfly(f, inverse, t, y);
            for (int k = 0; k < f; ++k) {
              // The outputs are contiguous: the f points of sub-transform q follow one another,
              // and block i starts at i times radix times f, whatever offset it was read from.
              const std::int64_t at = 2 * ((i * call.radix + q) * f + k);
              ASSERT_TRUE(sameBits(dst[at], y[k].re) && sameBits(dst[at + 1], y[k].im))
                  << "length " << f << (inverse ? " inverse" : " forward") << ", radix "
                  << call.radix << ", count " << count << ", block " << i << ", output " << k;
            }
          }
      }
    }
  }
}

// The split passes of radices 7, 11 and 13, both directions, over blocks of m columns (lanes
// across blocks, one block or several, a masked last group), out of place and in place: the
// symmetric pairs a_j = x_j + x_(r-j), b_j = x_j - x_(r-j) of the twiddled points; y_0 = x_0 +
// (((a_1 + a_2) + a_3) ...); for each k the cosine sum a_1 c_(1k) rounded, then fused over
// a_2, a_3, ... in order, the sine sum the same over the b_j, p = x_0 + cosine sum, and forward
// y_k = (p.re + s.im, p.im - s.re), y_(r-k) = (p.re - s.im, p.im + s.re), exchanged in the
// inverse; bit for bit.
TYPED_TEST(RadixButterflySteps, SplitSymmetricPairPassesFollowTheirSteps) {
  using T = TypeParam;
  using steps::Point;
  std::mt19937 random(43);
  for (const bool inverse : {false, true})
    for (const int r : {7, 11, 13}) {
      const double* cosines = r == 7    ? constants::kSplitSevenCos
                              : r == 11 ? constants::kSplitElevenCos
                                        : constants::kSplitThirteenCos;
      const double* sines = r == 7    ? constants::kSplitSevenSin
                            : r == 11 ? constants::kSplitElevenSin
                                      : constants::kSplitThirteenSin;
      const int half = (r - 1) / 2;
      // cos and -sin of 2 pi t / r from the first half turn.
      const auto cosine = [&](int t) { return T(cosines[(t <= half ? t : r - t) - 1]); };
      // The sine changes sign under the same reflection, so for r = 7, t = 5 gives the negative of
      // the entry for t = 2.
      const auto sine = [&](int t) { return t <= half ? T(sines[t - 1]) : T(-sines[r - t - 1]); };
      for (const std::int32_t m : {1, 3, 13, 37})
        for (const std::int32_t count : {1, 3})
          for (const bool inPlace : {false, true}) {
            const std::int64_t span = std::int64_t{r} * m, n = span * count;
            const std::vector<T> pairs = randomPairs<T>(n, random);
            std::vector<T> re(n), im(n), outRe(n), outIm(n);
            for (std::int64_t i = 0; i < n; ++i) {
              re[i] = pairs[2 * i];
              im[i] = pairs[2 * i + 1];
            }
            const std::vector<T> roots = rootsOf<T>(span);
            std::vector<T> twiddles(static_cast<std::size_t>(stageTwiddleScalars(r, m)));
            // The roots stay interleaved whatever the layout of the data; the layout argument
            // decides how the stage twiddles are arranged for the kernel.
            fillStageTwiddles(Layout::split, twiddles.data(), roots.data(), 1, r, m);
            const auto& kernels = inverse ? stageKernels<T, Layout::split, Direction::inverse>()
                                          : stageKernels<T, Layout::split, Direction::forward>();
            if (inPlace) {
              // In place, the kernel reads and writes these copies, while re and im keep the
              // original points from which the expected outputs are computed afterwards.
              outRe = re;
              outIm = im;
            }
            kernels.mid[r](Planes<const T>{inPlace ? outRe.data() : re.data(),
                                           inPlace ? outIm.data() : im.data()},
                           Planes<T>{outRe.data(), outIm.data()}, m, count, twiddles.data());
            for (std::int64_t b = 0; b < count; ++b)
              for (std::int64_t k = 0; k < m; ++k) {
                Point<T> x[13], y[13];
                for (int p = 0; p < r; ++p) {
                  const std::int64_t at = b * span + p * m + k;
                  const Point<T> w{roots[2 * (p * k)], roots[2 * (p * k) + 1]};
                  x[p] = p == 0 ? Point<T>{re[at], im[at]}
                                : steps::twiddled(Point<T>{re[at], im[at]}, w, inverse);
                }
                Point<T> a[7], d[7];
                for (int j = 1; j <= half; ++j) {
                  a[j] = x[j] + x[r - j];
                  d[j] = x[j] - x[r - j];
                }
                // The pair sums are added from left to right and x0 comes last, an order of its
                // own: the interleaved radix 7 and 11 butterflies group the same terms
                // differently, so neither can serve as a reference for the other.
                Point<T> sum = a[1];
                for (int j = 2; j <= half; ++j) sum = sum + a[j];
                y[0] = x[0] + sum;
                for (int q = 1; q <= half; ++q) {
                  // The first term of both sums is a rounded product rather than a fused step from
                  // zero, and x0 is added to the cosine sum at the end instead of starting it.
                  Point<T> c = steps::times(a[1], cosine(q)), s = steps::times(d[1], sine(q));
                  for (int j = 2; j <= half; ++j) {
                    c = steps::plusTimes(c, cosine(j * q % r), a[j]);
                    s = steps::plusTimes(s, sine(j * q % r), d[j]);
                  }
                  const Point<T> p = x[0] + c;
                  // Both directions compute the same p and s; the inverse merely writes them to
                  // the mirrored output, so one set of constants covers both.
                  y[inverse ? r - q : q] = steps::minusI(p, s);
                  y[inverse ? q : r - q] = steps::plusI(p, s);
                }
                for (int q = 0; q < r; ++q) {
                  const std::int64_t at = b * span + q * m + k;
                  ASSERT_TRUE(sameBits(outRe[at], y[q].re) && sameBits(outIm[at], y[q].im))
                      << "radix " << r << (inverse ? " inverse" : " forward") << ", m " << m
                      << ", count " << count << (inPlace ? ", in place" : "") << ", block " << b
                      << ", column " << k << ", output " << q;
                }
              }
          }
    }
}

// The odd-radix pass: column 0 untwiddled; the other columns' twiddle products with both
// products rounded (fused as in the dedicated passes in double precision forward); the pair
// sums and differences; output 0 from x0 on; for output pair p the cosine sums from x0 and the
// sine sums from zero, fused over the pairs in order with the roots of j p mod r.
TYPED_TEST(RadixButterflySteps, OddRadixPassesFollowTheirSteps) {
  using T = TypeParam;
  using steps::Point;
  std::mt19937 random(37);
  for (const bool inverse : {false, true}) {
    const auto& kernels = kernelsOf<T>(inverse);
    // The twiddle product of this pass has two roundings to match: fused for double precision
    // forward, and separately rounded products in the other three combinations.
    const bool fused = !inverse && sizeof(T) == 8;
    for (const int r : {17, 19, 47})
      for (const std::int32_t m : {1, 3, 9}) {
        const std::int64_t span = std::int64_t{r} * m;
        const std::vector<T> src = randomPairs<T>(span, random), table = radixTableOf<T>(r);
        const std::vector<T> roots = rootsOf<T>(span);
        std::vector<T> twiddles(static_cast<std::size_t>(stageTwiddleScalars(r, m))),
            dst(src.size());
        fillStageTwiddles(Layout::interleaved, twiddles.data(), roots.data(), 1, r, m);
        // There is no block count in this call: it covers one block of r times m points, so src
        // and dst are sized for a single span.
        kernels.oddMid(src.data(), dst.data(), r, m, table.data(), twiddles.data());
        const int half = (r - 1) / 2;
        for (std::int64_t k = 0; k < m; ++k) {
          const auto input = [&](int p) {
            const Point<T> x{src[2 * (p * m + k)], src[2 * (p * m + k) + 1]};
            // Column 0 must bypass the product, not multiply by 1: adding the cross term with its
            // zero factor could turn a -0 into +0 and break the bit comparison.
            if (k == 0) return x;
            const Point<T> w{roots[2 * (p * k)],
                             inverse ? -roots[2 * (p * k) + 1] : roots[2 * (p * k) + 1]};
            if (fused) return steps::twiddled(x, w, false);
            return Point<T>{simd::unfused(w.re * x.re) - simd::unfused(w.im * x.im),
                            simd::unfused(w.im * x.re) + simd::unfused(w.re * x.im)};
          };
          const Point<T> x0 = input(0);
          std::vector<Point<T>> sums(half + 1), differences(half + 1), y(r);
          y[0] = x0;
          for (int p = 1; p <= half; ++p) {
            const Point<T> a = input(p), b = input(r - p);
            // The difference is x_p - x_(r-p), and table entry 2 root + 1 is a negative sine, so
            // forward outputs add i times the sine sum.
            sums[p] = b + a;
            differences[p] = a - b;
            y[0] = y[0] + sums[p];
          }
          for (int q = 1; q <= half; ++q) {
            Point<T> cosine = x0, sine{0, 0};
            for (int p = 1, root = q; p <= half;
                 ++p, root = root + q >= r ? root + q - r : root + q) {
              cosine = steps::plusTimes(cosine, table[2 * root], sums[p]);
              sine = steps::plusTimes(sine, table[2 * root + 1], differences[p]);
            }
            // Forward y_q = A + i B; the inverse exchanges y_q and y_(r - q).
            y[inverse ? r - q : q] = {cosine.re - sine.im, cosine.im + sine.re};
            y[inverse ? q : r - q] = {cosine.re + sine.im, cosine.im - sine.re};
          }
          for (int q = 0; q < r; ++q) {
            const std::int64_t at = 2 * (q * m + k);
            ASSERT_TRUE(sameBits(dst[at], y[q].re) && sameBits(dst[at + 1], y[q].im))
                << "radix " << r << (inverse ? " inverse" : " forward") << ", m " << m
                << ", column " << k << ", output " << q;
          }
        }
      }
  }
}

// The generic first stage: per output k, the sums over the inputs in order of Re x_n and of
// Im x_n times the matrix entry (n, k), fused from zero; then forward (P.re - Q.im, P.im + Q.re)
// and inverse, with the conjugate entries, (P.re + Q.im, Q.re - P.im).
TYPED_TEST(RadixButterflySteps, GenericFirstStagesFollowTheirSteps) {
  using T = TypeParam;
  std::mt19937 random(41);
  for (const bool inverse : {false, true}) {
    const auto& kernels = kernelsOf<T>(inverse);
    for (const int f : {17, 23, 41})
      for (const std::int32_t radix : {1, 3})
        for (const std::int32_t stride : {1, 4}) {
          const std::vector<T> src = randomPairs<T>(std::int64_t{stride} * radix * f, random);
          const std::vector<T> table = radixTableOf<T>(f);
          // The matrix lies behind 2 f scalars and 2 f 32-bit integers, whose room is converted to
          // units of T: for f = 17 the offset is 34 + 34 = 68 in float and 34 + 17 = 51 in double.
          const T* matrix = table.data() + 2 * f + 2 * f * sizeof(std::int32_t) / sizeof(T);
          std::vector<T> dst(2 * static_cast<std::size_t>(radix) * f);
          kernels.genericFirst(src.data(), stride, dst.data(), f, radix, table.data());
          for (std::int64_t q = 0; q < radix; ++q)
            for (int k = 0; k < f; ++k) {
              T pRe = 0, pIm = 0, qRe = 0, qIm = 0;
              for (int n = 0; n < f; ++n) {
                // Input n of sub-transform q is q + n radix points in, scaled by the stride. With
                // radix 3, stride 4, q = 1 and n = 2 that is point 28.
                const std::int64_t at = 2 * ((q + std::int64_t{n} * radix) * stride);
                const T re = matrix[2 * (n * f + k)], im = matrix[2 * (n * f + k) + 1];
                // Four separate sums run over the inputs, and even n = 0 is fused onto zero.
                // Joining the real and imaginary contributions inside the loop would change the
                // order of rounding.
                pRe = std::fma(re, src[at], pRe);
                pIm = std::fma(im, src[at], pIm);
                qRe = std::fma(re, src[at + 1], qRe);
                qIm = std::fma(im, src[at + 1], qIm);
              }
              // The direction enters after the sums are complete: conjugating the matrix entries
              // flips the signs of pIm and qIm, so the accumulated values serve both cases.
              const T wantRe = inverse ? pRe + qIm : pRe - qIm;
              const T wantIm = inverse ? qRe - pIm : pIm + qRe;
              const std::int64_t at = 2 * (q * f + k);
              ASSERT_TRUE(sameBits(dst[at], wantRe) && sameBits(dst[at + 1], wantIm))
                  << "length " << f << (inverse ? " inverse" : " forward") << ", output " << k;
            }
        }
  }
}

}  // namespace
}  // namespace vyx::radix
