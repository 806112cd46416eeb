// The stages of the real odd mixed-radix transform, called directly: every radix's first,
// middle and last stages against a scalar model of their stated steps, to the bit, on fenced
// arrays; the stored constants against their stated decimal values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <random>
#include <string_view>
#include <vector>

#include "scalar_complex.h"
#include "simd/float_ops.h"
#include "support/fenced.h"
#include "support/inputs.h"
#include "transform/radix/stage_twiddles.h"
#include "transform/real/odd_stages.h"

namespace vyx::transform::odd {
namespace {

using test::Fenced;

using test::Cx;

// One rounding per operation, as written: products kept apart from the sums they join.
template <class T>
T mul(T a, T b) {
  // Without the barrier a compiler may contract a * b and a following addition into one fused
  // step, which rounds once instead of twice. The last bit could then differ from the kernels, and
  // these tests compare every bit.
  return simd::unfused(a * b);
}
template <class T>
T fma(T a, T b, T c) {
  return std::fma(a, b, c);
}
// Negating c is exact, so a * b - c is rounded once, at the end. The form also fixes the sign of a
// zero: fmsub(2, 3, 6) gives +0, while the negative of fnmadd(2, 3, 6) would give -0.
template <class T>
T fmsub(T a, T b, T c) {
  return std::fma(a, b, -c);
}
template <class T>
T fnmadd(T a, T b, T c) {
  return std::fma(-a, b, c);
}
template <class T>
Cx<T> conj(Cx<T> a) {
  return {a.re, -a.im};
}
// Multiplying by i swaps the parts and flips one sign, so it adds no rounding. The 5-point
// butterflies use it to turn their sine sums by a quarter turn.
template <class T>
Cx<T> timesI(Cx<T> a) {
  return {-a.im, a.re};
}

// The twiddle products: y conj(t) fused with Re t (I1) or with Im t (I2); z t fused with Re z
// (F1), with Re t and Im t (F2), or unfused (F3).
template <class T>
Cx<T> formI1(Cx<T> y, Cx<T> t) {
  // In exact arithmetic I1 and I2 agree: y = 1 + 2i and t = 3 + 4i give 11 + 2i in both. They
  // differ only in which product of the real part is rounded before the fused step, so swapping
  // them can change the last bit.
  return {fma(y.re, t.re, mul(y.im, t.im)), fma(y.im, t.re, -mul(y.re, t.im))};
}
template <class T>
Cx<T> formI2(Cx<T> y, Cx<T> t) {
  return {fma(y.im, t.im, mul(y.re, t.re)), fma(y.im, t.re, -mul(y.re, t.im))};
}
// F1 and F2 compute the same real part. In the imaginary part F1 rounds Im t Re z first and fuses
// Im z Re t, while F2 does it the other way round.
template <class T>
Cx<T> formF1(Cx<T> z, Cx<T> t) {
  return {fma(z.re, t.re, -mul(t.im, z.im)), fma(z.im, t.re, mul(t.im, z.re))};
}
template <class T>
Cx<T> formF2(Cx<T> z, Cx<T> t) {
  return {fma(t.re, z.re, -mul(t.im, z.im)), fma(t.im, z.re, mul(t.re, z.im))};
}
template <class T>
Cx<T> formF3(Cx<T> z, Cx<T> t) {
  // Each part takes three roundings here, one for each product and one for the sum, against two in
  // the fused forms.
  return {mul(t.re, z.re) - mul(t.im, z.im), mul(t.im, z.re) + mul(t.re, z.im)};
}

// The constants as stated: C(k), S(k), k = 1..h, for radices 7, 11 and 13.
struct Stated {
  int radix;
  // Index 0 is only padding: it holds 0 although cos 0 is 1. No lookup may therefore ask for a
  // multiple of the radix. The callers keep to this because they pass products u n with u and n
  // between 1 and h, and the radices are prime.
  double c[7], s[7];
};
constexpr Stated kSeven{7,
                        {0, 0.6234898018587336, -0.22252093395631434, -0.900968867902419},
                        {0, 0.7818314824680298, 0.9749279121818236, 0.43388373911755823}};
constexpr Stated kEleven{11,
                         {0, 0.8412535328311812, 0.41541501300188644, -0.142314838273285,
                          -0.654860733945285, -0.9594929736144974},
                         {0, 0.5406408174555976, 0.9096319953545183, 0.9898214418809328,
                          0.7557495743542583, 0.28173255684142967}};
constexpr Stated kThirteen{13,
                           {0, 0.8854560256532099, 0.5680647467311559, 0.120536680255323,
                            -0.35460488704253545, -0.7485107481711012, -0.970941817426052},
                           {0, 0.4647231720437685, 0.8229838658936564, 0.992708874098054,
                            0.9350162426854148, 0.6631226582407952, 0.23931566428755768}};
// Any radix other than 7 or 11 yields the table for 13, so callers first establish that the radix
// is one of the three.
constexpr const Stated& stated(int radix) {
  return radix == 7 ? kSeven : radix == 11 ? kEleven : kThirteen;
}
// C(k) and S(k) for any k, from C(p - k) = C(k), S(p - k) = -S(k).
template <class T>
T cosOf(const Stated& p, int k) {
  // For radix 7, k = 9 reduces to 2 and reads c[2], while k = 4 lies past the half and reads c[3].
  // The radix is odd, so 2k never equals it and each k falls clearly on one side.
  k %= p.radix;
  return static_cast<T>(2 * k < p.radix ? p.c[k] : p.c[p.radix - k]);
}
template <class T>
T sinOf(const Stated& p, int k) {
  // The sine needs the sign flip past the half: for radix 7, k = 6 gives -s[1]. Flipping the sign
  // is exact, so the reflected value has the same magnitude bits as the stored one.
  k %= p.radix;
  return static_cast<T>(2 * k < p.radix ? p.s[k] : -p.s[p.radix - k]);
}

// A sum in the stated order notation, read left to right on one running value: x the start
// value; [u] the rounded product of term u with its weight; u one fused step; +[u] a product
// added; +x the start value added; | a second sum, added to the first at the end.
template <class T, class Term, class Weight>
T ordered(std::string_view order, T start, Term term, Weight weight) {
  // Each sum should open with x or [u], as these assign the running value. A bare u at the start
  // would be fused with this initial +0 and turn a product of -0 into +0, which the bit comparison
  // would notice.
  T sums[2] = {0, 0};
  int which = 0;
  std::size_t i = 0;
  // Reads a decimal index at the cursor and leaves i on the first character after it. An order may
  // hold only spaces, bars, x, [u], +[u], +x and bare indices, since the loop relies on each
  // branch moving i forward.
  const auto number = [&] {
    int value = 0;
    while (i < order.size() && order[i] >= '0' && order[i] <= '9')
      value = 10 * value + order[i++] - '0';
    return value;
  };
  // Traced on "[2] 1 3 +[4] 5": the rounded product of term 2 starts the sum, terms 1 and 3 are
  // fused in, the product of term 4 is rounded and then added, and term 5 is fused last. In "[5] 4
  // 3 | [1] 2" the part after the bar builds a second sum from terms 1 and 2.
  while (i < order.size()) {
    T& sum = sums[which];
    if (order[i] == ' ') {
      ++i;
    } else if (order[i] == '|') {
      which = 1, ++i;
    } else if (order[i] == 'x') {
      sum = start, ++i;
    } else if (order[i] == '[') {
      ++i;
      const int u = number();
      ++i;
      sum = mul(term(u), weight(u));
    } else if (order[i] == '+' && order[i + 1] == 'x') {
      // This case has to be tested before the plain + below, which skips two characters on the
      // assumption that the second is an opening bracket.
      sum = sum + start, i += 2;
    } else if (order[i] == '+') {
      i += 2;
      const int u = number();
      ++i;
      sum = sum + mul(term(u), weight(u));
    } else {
      const int u = number();
      sum = fma(term(u), weight(u), sum);
    }
  }
  // A sum without a bar is returned as it is. Adding the unused +0 would turn a result of -0 into
  // +0.
  return which == 1 ? sums[0] + sums[1] : sums[0];
}

// The stage arguments and the model's view of a half-complex block.
template <class T>
struct Block {
  // A block is rows of m values, m odd. On the half-complex side, frequency f of the whole block
  // lies at values 2f - 1 and 2f. Even rows hold column 0 apart and then the pairs; odd rows hold
  // the mirrored pairs and then one value in column m - 1. For m = 9 and j = 1, pair uses columns
  // 1 and 2 and mirrored uses columns 6 and 7.
  const T* s;
  std::int64_t m;
  T at(std::int64_t k, std::int64_t v) const { return s[k * m + v]; }
  Cx<T> pair(std::int64_t k, std::int64_t j) const { return {at(k, 2 * j - 1), at(k, 2 * j)}; }
  Cx<T> mirrored(std::int64_t k, std::int64_t j) const {
    return {at(k, m - 2 * j - 1), at(k, m - 2 * j)};
  }
};
template <class T>
struct Out {
  // Uses the same index map as Block, so a result written through mirrored(k, j, v) is found again
  // by Block's mirrored(k, j). Neither of them conjugates; the stages do that where they need it.
  T* d;
  std::int64_t m;
  T& at(std::int64_t k, std::int64_t v) const { return d[k * m + v]; }
  void pair(std::int64_t k, std::int64_t j, Cx<T> v) const {
    at(k, 2 * j - 1) = v.re, at(k, 2 * j) = v.im;
  }
  void mirrored(std::int64_t k, std::int64_t j, Cx<T> v) const {
    at(k, m - 2 * j - 1) = v.re, at(k, m - 2 * j) = v.im;
  }
};

// The model of every radix. twiddle(k, j) is t(k, j); root[u] = (cos, -sin)(2 pi u/r) for the
// radices without their own kernels.
template <class T>
struct Model {
  // Only the radices above 13 read root in the butterflies. Its imaginary parts are already
  // negative sines, so the generic loops add the sine terms without a further sign.
  int r;
  std::vector<Cx<T>> root;

  // ---- real butterflies: v = the r values in, x = the r values out ----

  void realInverse(const T* v, T* x, bool last) const {
    // Computes X0 plus, over u, 2 R(u) cos(2 pi u n / r) - 2 I(u) sin(2 pi u n / r). The factor 2
    // stands for harmonic r - u, the conjugate of harmonic u, which is not stored. The flag last
    // changes the steps only for radix 5 and for the generic radices.
    const int h = (r - 1) / 2;
    const T X0 = v[0];
    const auto R = [&](int u) { return v[2 * u - 1]; };
    const auto I = [&](int u) { return v[2 * u]; };
    if (r == 3) {
      // The values (6, -1.5, 0.866), the forward transform of (1, 2, 3), give x[0] = 6 - 3 = 3, d
      // = 7.5 and e = -1.5, hence x = (3, 6, 9). The inverse is unnormalised: it returns r times
      // the samples.
      x[0] = fma(R(1), T(2), X0);
      const T d = X0 - R(1), e = mul(T(-1.7320508075688772), I(1));
      x[1] = d + e, x[2] = d - e;
    } else if (r == 5 && !last) {
      const T c1 = T(0.6180339887498949), c2 = T(1.6180339887498947);
      const T s1 = T(1.902113032590307), s2 = T(1.1755705045849465);
      x[0] = fma(R(2) + R(1), T(2), X0);
      // The constants are already doubled here, while the last stage doubles the inputs. c2 is
      // kept positive although the cosine of 4 pi / 5 is negative, so its product is subtracted.
      // In b2 the angle index 2 * 2 = 4 is -1 modulo 5, which is why s1 appears with a plus sign.
      const T a1 = X0 + fmsub(R(1), c1, mul(R(2), c2)), b1 = fma(I(1), -s1, mul(I(2), -s2));
      const T a2 = X0 + fmsub(R(2), c1, mul(R(1), c2)), b2 = fma(I(2), s1, mul(I(1), -s2));
      x[1] = a1 + b1, x[2] = a2 + b2, x[3] = a2 - b2, x[4] = a1 - b1;
    } else if (r == 5) {
      const T c1 = T(0.30901699437494745), c2 = T(0.8090169943749473);
      const T s1 = T(0.9510565162951535), s2 = T(0.5877852522924732);
      const T R1 = R(1) + R(1), R2 = R(2) + R(2), I1 = I(1) + I(1), I2 = I(2) + I(2);
      x[0] = (R1 + R2) + X0;
      const T a1 = X0 + fmsub(R1, c1, mul(R2, c2)), a2 = X0 + fmsub(R2, c1, mul(R1, c2));
      // Doubling the inputs is exact, but here the other product of each sine sum is the fused
      // one: b1 fuses the I2 term, where the middle-stage form fuses the I1 term. The two branches
      // can therefore differ in the last bit and cannot be merged.
      const T b1 = fmsub(I2, -s2, mul(I1, s1)), b2 = fma(I1, -s2, mul(I2, s1));
      x[1] = a1 + b1, x[2] = a2 + b2, x[3] = a2 - b2, x[4] = a1 - b1;
    } else if (r == 7) {
      const auto C2 = [](int k) { return 2 * cosOf<T>(kSeven, k); };
      const auto S2 = [](int k) { return 2 * sinOf<T>(kSeven, k); };
      x[0] = fma((R(2) + R(1)) + R(3), T(2), X0);
      T a[4], b[4];
      for (int n = 1; n <= 3; ++n)
        a[n] = fma(R(3), C2(3 * n), fma(R(2), C2(2 * n), fma(C2(n), R(1), X0)));
      b[1] = fma(I(3), -S2(3), fma(I(1), -S2(1), mul(I(2), -S2(2))));
      // For n = 2 the angle indices are 2, 4 and 6, and modulo 7 the last two reflect to -3 and
      // -1. The result is -I(1) S2(2) + I(2) S2(3) + I(3) S2(1), reached by subtracting the
      // negated last two terms.
      b[2] = fmsub(I(1), -S2(2), fnmadd(I(3), S2(1), mul(I(2), -S2(3))));
      b[3] = fma(I(3), -S2(2), fma(I(2), S2(1), mul(I(1), -S2(3))));
      for (int n = 1; n <= 3; ++n) x[n] = a[n] + b[n], x[7 - n] = a[n] - b[n];
    } else if (r == 11 || r == 13) {
      const Stated& p = stated(r);
      const T t = r == 11 ? ((R(2) + R(1)) + (R(3) + R(4))) + R(5)
                          : ((R(2) + R(1)) + (R(3) + R(4))) + (R(5) + R(6));
      x[0] = fma(t, T(2), X0);
      for (int n = 1; n <= h; ++n) {
        // One output in each of these radices opens its sine sum with a different term: output 2
        // in radix 11 and output 4 in radix 13. The terms are the same, but the one rounded on its
        // own changes.
        const bool other = (r == 11 && n == 2) || (r == 13 && n == 4);
        const char* sine = r == 11 ? (other ? "[2] 1 3 4 5" : "[1] 2 3 4 5")
                                   : (other ? "[4] 1 2 3 5 6" : "[1] 2 3 4 5 6");
        const T a = ordered(r == 11 ? "x 1 2 3 4 5" : "x 1 2 3 4 5 6", X0, R,
                            [&](int u) { return 2 * cosOf<T>(p, u * n); });
        const T b = ordered(sine, X0, I, [&](int u) { return -2 * sinOf<T>(p, u * n); });
        x[n] = a + b, x[r - n] = a - b;
      }
    } else {
      std::vector<T> R2(h + 1), I2(h + 1);
      for (int u = 1; u <= h; ++u) R2[u] = R(u) + R(u), I2[u] = I(u) + I(u);
      if (last) {
        // The last stage adds the doubled terms in eight lanes and then folds the lanes in a fixed
        // tree. For radix 17 each lane receives one term; for radix 19 the ninth term returns to
        // lane 0. The other stages add the terms one after another, which rounds differently.
        T lane[8] = {};
        for (int u = 1; u <= h; ++u) lane[(u - 1) % 8] = lane[(u - 1) % 8] + R2[u];
        x[0] = X0 + (((lane[0] + lane[4]) + (lane[2] + lane[6])) +
                     ((lane[1] + lane[5]) + (lane[3] + lane[7])));
      } else {
        x[0] = X0;
        for (int u = 1; u <= h; ++u) x[0] = x[0] + R2[u];
      }
      for (int n = 1; n <= h; ++n) {
        T a = X0, b = 0;
        for (int u = 1; u <= h; ++u) {
          // The sine sign is already in c.im. Since cosine is even and sine odd, outputs n and r -
          // n share both sums, and only the sign of b differs between them.
          const Cx<T> c = root[u * n % r];
          a = fma(c.re, R2[u], a), b = fma(c.im, I2[u], b);
        }
        x[n] = b + a, x[r - n] = a - b;
      }
    }
  }

  void realForward(const T* x, T* v, bool first) const {
    // Samples u and r - u see equal cosines and opposite sines, so their sums A feed the real
    // parts and their differences B the imaginary parts. v receives the plain sum, then the real
    // and imaginary parts of harmonics 1 to h. The flag first changes the steps for radices 5, 11
    // and 13.
    const int h = (r - 1) / 2;
    std::vector<T> A(h + 1), B(h + 1);
    for (int u = 1; u <= h; ++u) A[u] = x[r - u] + x[u], B[u] = x[u] - x[r - u];
    if (r == 3) {
      // For x = (1, 2, 3), A[1] = 5 and the outputs are 6, 1 - 2.5 = -1.5 and (2 - 3) * -0.866 =
      // 0.866.
      v[0] = A[1] + x[0];
      v[1] = fma(A[1], T(-0.5), x[0]);
      v[2] = mul(x[1] - x[2], T(-0.8660254037844386));
    } else if (r == 5) {
      const T c1 = T(0.30901699437494745), c2 = T(0.8090169943749473);
      const T s1 = T(0.9510565162951535), s2 = T(0.5877852522924732);
      if (first) {
        // The first stage forms the difference of the two cosine products and adds x[0] last. The
        // middle stage below starts from x[0] and fuses both products into it, so the same cosine
        // sum is rounded in another order.
        v[0] = x[0] + (A[2] + A[1]);
        v[1] = x[0] + fmsub(A[1], c1, mul(A[2], c2));
        v[2] = fmsub(B[2], -s2, mul(B[1], s1));
        v[3] = x[0] + fmsub(A[2], c1, mul(A[1], c2));
        v[4] = fma(B[1], -s2, mul(B[2], s1));
      } else {
        v[0] = (A[2] + A[1]) + x[0];
        v[1] = fma(A[2], -c2, fma(c1, A[1], x[0]));
        v[2] = fma(B[1], -s1, mul(B[2], -s2));
        v[3] = fma(A[2], c1, fma(-c2, A[1], x[0]));
        v[4] = fma(B[2], s1, mul(B[1], -s2));
      }
    } else if (r == 7) {
      const auto C = [](int k) { return cosOf<T>(kSeven, k); };
      const auto S = [](int k) { return sinOf<T>(kSeven, k); };
      v[0] = (A[2] + A[1]) + (A[3] + x[0]);
      for (int n = 1; n <= 3; ++n) {
        // The sample x[0] joins after two of the three cosine terms, and the third is fused onto
        // that sum. The sine line has no start value and adds two separately rounded products
        // before its fused step.
        v[2 * n - 1] = fma(A[3], C(3 * n), fma(A[2], C(2 * n), mul(A[1], C(n))) + x[0]);
        v[2 * n] = fma(B[3], -S(3 * n), mul(B[2], -S(2 * n)) + mul(B[1], -S(n)));
      }
    } else if (r == 11 || r == 13) {
      const Stated& p = stated(r);
      const auto a = [&](int u) { return A[u]; };
      const auto b = [&](int u) { return B[u]; };
      if (r == 11)
        v[0] = first ? ((A[2] + A[1]) + A[5]) + ((A[4] + A[3]) + x[0])
                     : ((A[2] + A[1]) + (A[3] + A[4])) + (A[5] + x[0]);
      else
        v[0] = first ? (((A[2] + A[1]) + A[5]) + x[0]) + (A[6] + (A[3] + A[4]))
                     : ((A[5] + (A[2] + A[1])) + x[0]) + ((A[3] + A[4]) + A[6]);
      for (int n = 1; n <= h; ++n) {
        const char* re;
        const char* im;
        // The orders depend on both the stage and the output, and some outputs (5 in radix 11, 6
        // in radix 13) have a cosine order of their own in the first stage. The +x in each cosine
        // order brings in x[0] just before the last term; the sine orders have no x, so the start
        // value passed for them is unused.
        if (r == 11 && !first) {
          re = "[1] 2 3 4 +x 5", im = "[2] 1 3 +[4] 5";
        } else if (r == 11) {
          re = n == 5 ? "[1] 2 3 4 +x 5" : "[2] +[1] +[3] 4 +x 5";
          im = n == 5 ? "[2] 1 3 +[4] 5" : "[2] +[1] 3 +[4] 5";
        } else if (!first) {
          re = "[1] 2 3 4 5 +x 6", im = "[2] 1 3 4 +[5] 6";
        } else {
          re = n == 6 ? "[2] 1 +[3] 4 5 +x 6" : "[2] +[1] +[3] 4 5 +x 6";
          im = "[2] +[1] 3 4 +[5] 6";
        }
        v[2 * n - 1] = ordered(re, x[0], a, [&](int u) { return cosOf<T>(p, u * n); });
        v[2 * n] = ordered(im, x[0], b, [&](int u) { return -sinOf<T>(p, u * n); });
      }
    } else {
      v[0] = x[0];
      for (int u = 1; u <= h; ++u) v[0] = v[0] + A[u];
      for (int n = 1; n <= h; ++n) {
        T a = x[0], b = 0;
        for (int u = 1; u <= h; ++u) {
          const Cx<T> c = root[u * n % r];
          a = fma(c.re, A[u], a), b = fma(c.im, B[u], b);
        }
        v[2 * n - 1] = a, v[2 * n] = b;
      }
    }
  }

  // ---- middle stages: one block ----

  template <class Twiddle>
  void midInverse(Block<T> in, Out<T> out, Twiddle twiddle) const {
    // Column 0 goes through the real butterfly, and every other column pair j through a complex
    // one whose outputs are then twiddled. Input rows are half-complex and output rows n are
    // sub-spectra of m values, the reverse of midForward.
    const std::int64_t m = in.m;
    const int h = (r - 1) / 2;
    // Both buffers hold r values, so the model serves radices up to 80.
    T v[80], x[80];
    v[0] = in.at(0, 0);
    // The real butterfly's inputs are split over two edges of the block. With r = 3 and m = 9 they
    // are row 0 column 0, row 1 column 8 and row 2 column 0, and the pairs handled below cover all
    // the remaining values.
    for (int u = 1; u <= h; ++u) v[2 * u - 1] = in.at(2 * u - 1, m - 1), v[2 * u] = in.at(2 * u, 0);
    realInverse(v, x, false);
    for (int n = 0; n < r; ++n) out.at(n, 0) = x[n];
    for (std::int64_t j = 1; 2 * j < m; ++j) {
      const Cx<T> Z0 = in.pair(0, j);
      std::vector<Cx<T>> y(r);
      if (r == 3) {
        // Leg 1 is stored directly in row 2, but leg 2 is stored as its conjugate in row 1,
        // mirrored. It has to be conjugated back before the sum and the difference are taken.
        const Cx<T> A = Z0, Cc = in.pair(2, j), B = conj(in.mirrored(1, j));
        const Cx<T> t = B + Cc, D = Cc - B;
        y[0] = t + A;
        const Cx<T> P = {fma(t.re, T(-0.5), A.re), fma(t.im, T(-0.5), A.im)};
        const T c = T(0.8660254037844386);
        // U is -i c D, so P - U carries the +i of the inverse direction for output 1 and P + U its
        // counterpart for output 2.
        const Cx<T> U = {mul(c, D.im), -mul(c, D.re)};
        y[1] = P - U, y[2] = P + U;
      } else if (r == 5) {
        const T c1 = T(0.30901699437494745), c2 = T(0.8090169943749473);
        const T s1 = T(0.9510565162951535), s2 = T(0.5877852522924732);
        const Cx<T> Z1 = in.pair(2, j), Z2 = in.pair(4, j);
        const Cx<T> Z4 = conj(in.mirrored(1, j)), Z3 = conj(in.mirrored(3, j));
        const Cx<T> A1 = Z4 + Z1, B1 = Z1 - Z4, A2 = Z3 + Z2, B2 = Z2 - Z3;
        y[0] = Z0 + (A2 + A1);
        const auto P = [&](Cx<T> a, Cx<T> b) {
          return Z0 + Cx<T>{fmsub(a.re, c1, mul(b.re, c2)), fmsub(a.im, c1, mul(b.im, c2))};
        };
        const Cx<T> P1 = P(A1, A2), P2 = P(A2, A1);
        // Q1 already holds the negative of s1 B1 + s2 B2. Subtracting i Q1 therefore adds i times
        // the positive sum, as the inverse needs for output 1.
        const Cx<T> Q1 = {fmsub(B2.re, -s2, mul(B1.re, s1)), fmsub(B2.im, -s2, mul(B1.im, s1))};
        const Cx<T> Q2 = {fma(-s2, B1.re, mul(B2.re, s1)), fma(-s2, B1.im, mul(B2.im, s1))};
        y[1] = P1 - timesI(Q1), y[2] = P2 - timesI(Q2), y[3] = P2 + timesI(Q2),
        y[4] = timesI(Q1) + P1;
      } else if (r == 7 || r == 11 || r == 13) {
        std::vector<Cx<T>> S(h + 1), D(h + 1);
        for (int u = 1; u <= h; ++u) {
          const Cx<T> a = in.pair(2 * u, j), b = in.mirrored(2 * u - 1, j);
          // These are a plus and minus the conjugate of b, with the conjugation folded into the
          // signs of the imaginary parts. That is why b.im is subtracted in S and added in D.
          S[u] = {b.re + a.re, a.im - b.im}, D[u] = {a.re - b.re, b.im + a.im};
        }
        // The real and imaginary parts are added in different groupings: Z0.re joins the last term
        // first, while Z0.im is added at the very end. Giving both parts one grouping could break
        // the match in the last bit.
        if (r == 7)
          y[0] = {(S[2].re + S[1].re) + (S[3].re + Z0.re), ((S[2].im + S[1].im) + S[3].im) + Z0.im};
        else if (r == 11)
          y[0] = {((S[2].re + S[1].re) + (S[3].re + S[4].re)) + (S[5].re + Z0.re),
                  (((S[2].im + S[1].im) + (S[3].im + S[4].im)) + S[5].im) + Z0.im};
        else
          y[0] = {((S[2].re + S[1].re) + (S[3].re + S[4].re)) + ((S[5].re + S[6].re) + Z0.re),
                  (((S[2].im + S[1].im) + (S[3].im + S[4].im)) + (S[5].im + S[6].im)) + Z0.im};
        for (int n = 1; n <= h; ++n) {
          T cr, ci, si, sr;
          if (r == 7) {
            const auto C = [](int k) { return cosOf<T>(kSeven, k); };
            const auto Sn = [](int k) { return sinOf<T>(kSeven, k); };
            const auto cosSum = [&](T S1, T S2, T S3, T z) {
              return fma(S3, C(3 * n), fma(S2, C(2 * n), fma(C(n), S1, z)));
            };
            // These are the sine sums of realInverse without the factor 2, because both legs of a
            // conjugate pair are present in a complex column.
            const auto sinSum = [&](T I1, T I2, T I3) {
              if (n == 1) return fma(I3, -Sn(3), fma(I1, -Sn(1), mul(I2, -Sn(2))));
              if (n == 2) return fmsub(I1, -Sn(2), fnmadd(I3, Sn(1), mul(I2, -Sn(3))));
              return fma(I3, -Sn(2), fma(I2, Sn(1), mul(I1, -Sn(3))));
            };
            cr = cosSum(S[1].re, S[2].re, S[3].re, Z0.re);
            ci = cosSum(S[1].im, S[2].im, S[3].im, Z0.im);
            si = sinSum(D[1].im, D[2].im, D[3].im);
            sr = sinSum(D[1].re, D[2].re, D[3].re);
          } else {
            const Stated& p = stated(r);
            const bool other = (r == 11 && n == 2) || (r == 13 && n == 4);
            const char* cosine = r == 11 ? "x 1 2 3 4 5" : "x 1 2 3 4 5 6";
            const char* sine = r == 11 ? (other ? "[2] 1 3 4 5" : "[1] 2 3 4 5")
                                       : (other ? "[4] 1 2 3 5 6" : "[1] 2 3 4 5 6");
            const auto C = [&](int u) { return cosOf<T>(p, u * n); };
            const auto Sn = [&](int u) { return -sinOf<T>(p, u * n); };
            cr = ordered(
                cosine, Z0.re, [&](int u) { return S[u].re; }, C);
            ci = ordered(
                cosine, Z0.im, [&](int u) { return S[u].im; }, C);
            si = ordered(
                sine, T(0), [&](int u) { return D[u].im; }, Sn);
            sr = ordered(
                sine, T(0), [&](int u) { return D[u].re; }, Sn);
          }
          // si and sr already include the negative sine. Multiplying the sine sum by i crosses the
          // parts over, so the imaginary differences enter the real output and the real
          // differences enter the imaginary output.
          y[n] = {si + cr, ci - sr}, y[r - n] = {cr - si, ci + sr};
        }
      } else {
        std::vector<Cx<T>> S(h + 1), D(h + 1);
        y[0] = Z0;
        for (int u = 1; u <= h; ++u) {
          const Cx<T> A = in.pair(2 * u, j), B = in.mirrored(2 * u - 1, j);
          S[u] = {A.re + B.re, A.im - B.im}, D[u] = {A.re - B.re, B.im + A.im};
          y[0] = y[0] + S[u];
        }
        for (int n = 1; n <= h; ++n) {
          Cx<T> alpha = Z0, beta = {0, 0};
          for (int u = 1; u <= h; ++u) {
            const Cx<T> c = root[u * n % r];
            alpha = {fma(c.re, S[u].re, alpha.re), fma(c.re, S[u].im, alpha.im)};
            beta = {fma(D[u].re, c.im, beta.re), fma(D[u].im, c.im, beta.im)};
          }
          y[n] = {alpha.re + beta.im, alpha.im - beta.re};
          y[r - n] = {alpha.re - beta.im, beta.re + alpha.im};
        }
      }
      out.pair(0, j, y[0]);
      // The inverse twiddles after the butterfly and by the conjugate, undoing the product
      // midForward applies before its own. Output 0 was written without a product because its
      // twiddle is 1.
      for (int n = 1; n < r; ++n)
        out.pair(n, j, r <= 5 ? formI1(y[n], twiddle(n, j)) : formI2(y[n], twiddle(n, j)));
    }
  }

  template <class Twiddle>
  void midForward(Block<T> in, Out<T> out, Twiddle twiddle) const {
    // Here the legs are plain rows k, twiddled before the butterfly. The outputs are half-complex:
    // harmonic n goes directly to row 2n, and harmonic r - n goes conjugated to row 2n - 1,
    // mirrored.
    const std::int64_t m = in.m;
    const int h = (r - 1) / 2;
    T x[80], v[80];
    for (int k = 0; k < r; ++k) x[k] = in.at(k, 0);
    realForward(x, v, false);
    out.at(0, 0) = v[0];
    for (int u = 1; u <= h; ++u)
      out.at(2 * u - 1, m - 1) = v[2 * u - 1], out.at(2 * u, 0) = v[2 * u];
    for (std::int64_t j = 1; 2 * j < m; ++j) {
      const Cx<T> z0 = in.pair(0, j);
      std::vector<Cx<T>> z(r);
      for (int k = 1; k < r; ++k) {
        const Cx<T> leg = in.pair(k, j), t = twiddle(k, j);
        // The product form follows the radix: F1 for 3 and 5, F3 for 7, 11 and 13, and F2 above.
        // Leg 0 needs no twiddle and is kept apart as z0.
        z[k] = r <= 5 ? formF1(leg, t) : r <= 13 ? formF3(leg, t) : formF2(leg, t);
      }
      if (r == 3) {
        const Cx<T> b = z[1], e = z[2], t = e + b;
        out.pair(0, j, t + z0);
        const Cx<T> P = {fma(t.re, T(-0.5), z0.re), fma(t.im, T(-0.5), z0.im)};
        const T c = T(0.8660254037844386);
        const Cx<T> V = {mul(c, (b - e).im), -mul(c, (b - e).re)};
        const Cx<T> Y1 = P + V, Y2 = P - V;
        out.pair(2, j, Y1);
        // Harmonic 2 of column j has frequency j + 2m out of 3m. A real signal has the conjugate
        // value at m - j, and that frequency is the one stored. For m = 9 and j = 1 it is
        // frequency 8, at values 15 and 16 of the block, which are row 1, columns 6 and 7.
        out.mirrored(1, j, {Y2.re, -Y2.im});
      } else if (r == 5) {
        const T c1 = T(0.30901699437494745), c2 = T(0.8090169943749473);
        const T s1 = T(0.9510565162951535), s2 = T(0.5877852522924732);
        const Cx<T> A1 = z[4] + z[1], B1 = z[1] - z[4], A2 = z[3] + z[2], B2 = z[2] - z[3];
        out.pair(0, j, z0 + (A2 + A1));
        const auto P = [&](Cx<T> a, Cx<T> b) {
          return z0 + Cx<T>{fmsub(a.re, c1, mul(b.re, c2)), fmsub(a.im, c1, mul(b.im, c2))};
        };
        const Cx<T> P1 = P(A1, A2), P2 = P(A2, A1);
        const Cx<T> Q1 = {fmsub(B2.re, -s2, mul(B1.re, s1)), fmsub(B2.im, -s2, mul(B1.im, s1))};
        const Cx<T> Q2 = {fma(-s2, B1.re, mul(B2.re, s1)), fma(-s2, B1.im, mul(B2.im, s1))};
        out.pair(2, j, timesI(Q1) + P1);
        out.pair(4, j, P2 + timesI(Q2));
        out.mirrored(3, j, conj(P2 - timesI(Q2)));
        out.mirrored(1, j, conj(P1 - timesI(Q1)));
      } else {
        std::vector<Cx<T>> S(h + 1), D(h + 1);
        for (int u = 1; u <= h; ++u) S[u] = z[r - u] + z[u], D[u] = z[u] - z[r - u];
        if (r > 13) {
          // The generic sums: S_u = f + g, D_u = g - f, then ascending u.
          Cx<T> zero = z0;
          for (int u = 1; u <= h; ++u) {
            S[u] = z[r - u] + z[u];
            zero = zero + S[u];
          }
          out.pair(0, j, zero);
          for (int n = 1; n <= h; ++n) {
            // alpha and delta collect the cosine terms, beta and gamma the sine terms with their
            // sign included. Harmonic n is (alpha - gamma, delta + beta). Harmonic r - n is (alpha
            // + gamma, delta - beta), and the mirrored write negates its imaginary part.
            T alpha = z0.re, beta = 0, gamma = 0, delta = z0.im;
            for (int u = 1; u <= h; ++u) {
              const Cx<T> c = root[u * n % r];
              alpha = fma(c.re, S[u].re, alpha), beta = fma(c.im, D[u].re, beta);
              gamma = fma(c.im, D[u].im, gamma), delta = fma(c.re, S[u].im, delta);
            }
            out.pair(2 * n, j, {alpha - gamma, beta + delta});
            out.mirrored(2 * n - 1, j, {alpha + gamma, beta - delta});
          }
          continue;
        }
        // As in the inverse, the two parts are added in different groupings. The real part brings
        // in S[1].re after z0.re for all three radices, while the imaginary part adds z0.im last.
        if (r == 7)
          out.pair(
              0, j,
              {((S[2].re + S[3].re) + z0.re) + S[1].re, ((S[2].im + S[3].im) + S[1].im) + z0.im});
        else if (r == 11)
          out.pair(0, j,
                   {(((S[4].re + S[5].re) + (S[3].re + S[2].re)) + z0.re) + S[1].re,
                    (((S[4].im + S[5].im) + (S[3].im + S[2].im)) + S[1].im) + z0.im});
        else
          out.pair(0, j,
                   {S[1].re + (z0.re + ((((S[5].re + S[6].re) + S[4].re) + S[3].re) + S[2].re)),
                    (((S[5].im + S[6].im) + (S[4].im + S[3].im)) + (S[1].im + S[2].im)) + z0.im});
        for (int n = 1; n <= h; ++n) {
          T cRe, cIm, wRe, wIm;
          if (r == 7) {
            const auto C = [](int k) { return cosOf<T>(kSeven, k); };
            const auto Sn = [](int k) { return sinOf<T>(kSeven, k); };
            const auto cosSum = [&](T S1, T S2, T S3, T start) {
              return fma(S1, C(n), fma(S2, C(2 * n), fma(S3, C(3 * n), start)));
            };
            const auto sinSum = [&](T D1, T D2, T D3) {
              // The inner steps build the positive sum of terms 1 and 2, and the final fused step
              // subtracts it from -D3 Sn(3), so the result carries the forward sign on all three
              // terms.
              if (n == 1) return fmsub(D3, -Sn(3), fma(D2, Sn(2), mul(D1, Sn(1))));
              if (n == 2) return fma(-Sn(2), D1, fma(Sn(3), D2, mul(D3, Sn(1))));
              return fma(D1, -Sn(3), fma(D2, Sn(1), mul(D3, -Sn(2))));
            };
            cRe = cosSum(S[1].re, S[2].re, S[3].re, z0.re);
            cIm = cosSum(S[1].im, S[2].im, S[3].im, z0.im);
            wRe = sinSum(D[1].im, D[2].im, D[3].im);
            wIm = sinSum(D[1].re, D[2].re, D[3].re);
          } else {
            const Stated& p = stated(r);
            // The two sine orders are separate because for most outputs of radix 13 they differ:
            // the real part starts from the product of term 6 and the imaginary part from that of
            // term 5. Outputs 4 and 6 use one order for both.
            const char *cosine, *sineRe, *sineIm;
            if (r == 11) {
              cosine = "x 5 4 3 2 1";
              sineRe = sineIm = n == 2 ? "[5] 4 3 | [1] 2" : "[5] 4 3 2 1";
            } else if (n == 4) {
              cosine = "x 6 5 4 3 2 1";
              sineRe = sineIm = "[6] 5 3 2 | [1] 4";
            } else if (n == 6) {
              cosine = "x 6 5 4 3 2 1";
              sineRe = sineIm = "[6] 5 4 3 2 1";
            } else {
              cosine = "[6] 5 4 3 2 +x 1";
              sineRe = "[6] 5 4 3 +[2] 1";
              sineIm = "[5] 6 4 3 +[2] 1";
            }
            const auto C = [&](int u) { return cosOf<T>(p, u * n); };
            const auto Sn = [&](int u) { return -sinOf<T>(p, u * n); };
            cRe = ordered(
                cosine, z0.re, [&](int u) { return S[u].re; }, C);
            cIm = ordered(
                cosine, z0.im, [&](int u) { return S[u].im; }, C);
            wRe = ordered(
                sineRe, T(0), [&](int u) { return D[u].im; }, Sn);
            wIm = ordered(
                sineIm, T(0), [&](int u) { return D[u].re; }, Sn);
          }
          out.pair(2 * n, j, {cRe - wRe, cIm + wIm});
          out.mirrored(2 * n - 1, j, {cRe + wRe, wIm - cIm});
        }
      }
    }
  }
};

// ---- The harness ----

// (cos, -sin)(2 pi k / n), k = 0..n-1, as pairs.
template <class T>
std::vector<T> rootTable(std::int64_t n) {
  std::vector<T> roots(static_cast<std::size_t>(2 * n));
  for (std::int64_t k = 0; k < n; ++k) {
    // The angle and its sine and cosine are computed in double and narrowed to T only when stored,
    // so the float table is not built from a rounded angle.
    const double angle = 2 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(n);
    roots[2 * k] = static_cast<T>(std::cos(angle));
    roots[2 * k + 1] = static_cast<T>(-std::sin(angle));
  }
  return roots;
}

template <class T>
Model<T> modelOf(int r, const std::vector<T>& roots) {
  Model<T> model{r, {}};
  for (int u = 0; u < r; ++u) model.root.push_back({roots[2 * u], roots[2 * u + 1]});
  return model;
}

template <class T>
bool sameBits(const T* a, const T* b, std::int64_t n) {
  // Comparing bytes tells +0 from -0, which a comparison with == would treat as equal.
  return std::memcmp(a, b, sizeof(T) * static_cast<std::size_t>(n)) == 0;
}

template <class T>
class RealOddStages : public ::testing::Test {};
using Precisions = ::testing::Types<float, double>;
TYPED_TEST_SUITE(RealOddStages, Precisions);

// Radices 3 to 13 have steps of their own in the model, while 17 and 19 take the generic path.
// With 8 and 9 harmonics, those two fill the eight summation lanes exactly and run one past them.
constexpr int kRadices[] = {3, 5, 7, 11, 13, 17, 19};

// Middle stages of every radix over sub-blocks of 3 to 45 values (one column, a masked group,
// whole groups and a tail, across blocks and, from a vector's worth of columns, within one) and
// one to five blocks, both directions, on fenced arrays; on random
// blocks, and on blocks whose sub-blocks are zero but for the first three (one harmonic in the
// inverse, two legs in the forward), where the sign of every zero shows too.
TYPED_TEST(RealOddStages, MiddleStagesFollowTheirSteps) {
  using T = TypeParam;
  for (const int r : kRadices)
    for (const std::int64_t m : {3, 5, 9, 11, 17, 27, 33, 45})
      for (const std::int64_t count : {1, 2, 5}) {
        // The largest case, radix 19 with m = 45 and five blocks, has 4275 values.
        const std::int64_t span = r * m, n = span * count;
        const std::vector<T> roots = rootTable<T>(span), radixRoots = rootTable<T>(r);
        std::vector<T> twiddles(static_cast<std::size_t>(radix::stageTwiddleScalars(r, m)));
        radix::fillHalfColumnTwiddles(twiddles.data(), roots.data(), 1, r,
                                      static_cast<std::int32_t>(m));
        const auto twiddle = [&](std::int64_t k, std::int64_t j) {
          // Both the model and the kernel's table take their twiddles from the same roots, so a
          // mismatch points to the stage steps. The index j k needs no reduction: k is below r and
          // 2j below m, so it stays below r m.
          return Cx<T>{roots[2 * j * k], roots[2 * j * k + 1]};
        };
        const Model<T> model = modelOf(r, radixRoots);
        const Circle<T> circle = circleOf<T>(r, radixRoots.data());
        std::vector<T> in =
            test::uniformValues<T>(n, static_cast<unsigned>(r * 1000 + m * 10 + count));
        Fenced<T> src(static_cast<std::size_t>(n)), dst(static_cast<std::size_t>(n));
        for (const bool sparse : {false, true})
          for (const bool forward : {false, true}) {
            // The zeroing changes in itself and is not undone, so the dense pass has to run before
            // the sparse one. For radix 3 the first three sub-blocks are the whole block and
            // nothing is cleared.
            if (sparse)
              for (std::int64_t i = 0; i < n; ++i)
                if (i % span >= 3 * m) in[static_cast<std::size_t>(i)] = T(0);
            std::copy(in.begin(), in.end(), src.data());
            // Both arrays start from the same filler. The model writes every position of each
            // block, so a value the kernel skips stays at -7 and shows up as a mismatch.
            std::vector<T> expected(static_cast<std::size_t>(n), T(-7));
            std::fill(dst.data(), dst.data() + n, T(-7));
            for (std::int64_t b = 0; b < count; ++b) {
              const Block<T> block{in.data() + b * span, m};
              const Out<T> out{expected.data() + b * span, m};
              if (forward)
                model.midForward(block, out, twiddle);
              else
                model.midInverse(block, out, twiddle);
            }
            // The radix is a template argument of the stages, so withRadix hands the lambda a
            // constant from which radix() can be evaluated at compile time.
            withRadix(r, [&](auto radix) {
              if (forward)
                midForward<radix()>(circle, src.data(), dst.data(), m, count, twiddles.data());
              else
                midInverse<radix()>(circle, src.data(), dst.data(), m, count, twiddles.data());
            });
            EXPECT_TRUE(sameBits(dst.data(), expected.data(), n))
                << "radix " << r << " m " << m << " count " << count
                << (forward ? " forward" : " inverse") << (sparse ? " sparse" : "");
          }
      }
}

// First and last stages through the permutation table: a whole sweep (count = stride), a
// recursive call (count below stride, offsets that are no permutation), a single butterfly, and
// one group of unit stride whose samples lie side by side, over more than a vector of lanes.
TYPED_TEST(RealOddStages, EndStagesFollowTheirSteps) {
  using T = TypeParam;
  // perm has one entry for each of the count groups, and each entry is below stride, which keeps
  // every sample position below stride * sub * q.
  struct Case {
    std::int64_t stride, sub, count;
    std::vector<std::int32_t> perm;
  };
  const std::vector<Case> cases = {
      {15, 3, 15, {0, 5, 10, 3, 8, 13, 1, 6, 11, 4, 9, 14, 2, 7, 12}},
      {6, 5, 2, {0, 3}},
      {1, 1, 1, {0}},
      {1, 20, 1, {0}},
  };
  for (const int q : kRadices)
    for (const Case& c : cases) {
      // The sample array covers all stride groups, but the packed side only the count groups used.
      // For stride 6, sub 5, count 2 and radix 3 that is 90 samples against 30 packed values, so
      // the inverse must leave 60 samples at their filler.
      const std::int64_t n = c.stride * c.sub * q, blocks = c.count * c.sub * q;
      const std::vector<T> radixRoots = rootTable<T>(q);
      const Model<T> model = modelOf(q, radixRoots);
      const Circle<T> circle = circleOf<T>(q, radixRoots.data());
      const std::vector<T> samples =
          test::uniformValues<T>(n, static_cast<unsigned>(q * 100 + c.sub));
      const std::vector<T> spectra =
          test::uniformValues<T>(blocks, static_cast<unsigned>(q * 100 + c.count));
      // Gives the sample index for group b, butterfly t and leg k. In the first case with radix 3,
      // b = 1, t = 2 and k = 1 give 5 + 2 * 15 + 1 * 45 = 80 of 135. In the unit-stride case
      // neighbouring butterflies read neighbouring samples.
      const auto position = [&](std::int64_t b, std::int64_t t, std::int64_t k) {
        return c.perm[static_cast<std::size_t>(b)] + t * c.stride + k * c.sub * c.stride;
      };
      // Forward: the samples of each butterfly to its q values.
      {
        std::vector<T> expected(static_cast<std::size_t>(blocks), T(-7));
        Fenced<T> src(static_cast<std::size_t>(n)), dst(static_cast<std::size_t>(blocks));
        std::copy(samples.begin(), samples.end(), src.data());
        std::fill(dst.data(), dst.data() + blocks, T(-7));
        for (std::int64_t b = 0; b < c.count; ++b)
          for (std::int64_t t = 0; t < c.sub; ++t) {
            T x[80];
            for (int k = 0; k < q; ++k) x[k] = samples[static_cast<std::size_t>(position(b, t, k))];
            // Butterfly t of group b owns q consecutive values starting at (b * sub + t) * q. The
            // inverse below reads its inputs from the same places.
            model.realForward(x, expected.data() + (b * c.sub + t) * q, true);
          }
        withRadix(q, [&](auto radix) {
          firstForward<radix()>(circle, src.data(), c.stride, dst.data(), c.sub, c.count,
                                c.perm.data());
        });
        EXPECT_TRUE(sameBits(dst.data(), expected.data(), blocks))
            << "first " << q << " " << c.count;
      }
      // Inverse: each butterfly's q values to its samples; the others stay as they were.
      {
        std::vector<T> expected(static_cast<std::size_t>(n), T(-7));
        Fenced<T> src(static_cast<std::size_t>(blocks)), dst(static_cast<std::size_t>(n));
        std::copy(spectra.begin(), spectra.end(), src.data());
        std::fill(dst.data(), dst.data() + n, T(-7));
        for (std::int64_t b = 0; b < c.count; ++b)
          for (std::int64_t t = 0; t < c.sub; ++t) {
            T x[80];
            model.realInverse(spectra.data() + (b * c.sub + t) * q, x, true);
            for (int k = 0; k < q; ++k)
              expected[static_cast<std::size_t>(position(b, t, k))] = x[k];
          }
        withRadix(q, [&](auto radix) {
          lastInverse<radix()>(circle, src.data(), c.stride, dst.data(), c.sub, c.count,
                               c.perm.data());
        });
        EXPECT_TRUE(sameBits(dst.data(), expected.data(), n)) << "last " << q << " " << c.count;
      }
    }
}

// No blocks, or no butterflies in a block: nothing is read or written.
TYPED_TEST(RealOddStages, EmptyCallsWriteNothing) {
  using T = TypeParam;
  const std::vector<T> radixRoots = rootTable<T>(17), twiddles(64, T(1));
  const std::int32_t perm[1] = {0};
  // With a null source, a stage that read a sample despite the zero count would most likely crash,
  // so stray reads are caught as well as stray writes.
  const T* none = nullptr;
  for (const int r : {3, 7, 17}) {
    const Circle<T> circle = circleOf<T>(r, radixRoots.data());
    std::vector<T> dst(64, T(-7));
    withRadix(r, [&](auto radix) {
      // The middle stages are called with zero blocks. The end stages are called twice each: first
      // with one group of zero butterflies, then with zero groups of one butterfly, so that each
      // loop bound is tried at zero on its own.
      midForward<radix()>(circle, none, dst.data(), 3, 0, twiddles.data());
      midInverse<radix()>(circle, none, dst.data(), 3, 0, twiddles.data());
      firstForward<radix()>(circle, none, 1, dst.data(), 0, 1, perm);
      lastInverse<radix()>(circle, none, 1, dst.data(), 0, 1, perm);
      firstForward<radix()>(circle, none, 1, dst.data(), 1, 0, perm);
      lastInverse<radix()>(circle, none, 1, dst.data(), 1, 0, perm);
    });
    EXPECT_EQ(dst, std::vector<T>(64, T(-7))) << r;
  }
}

// The stored constants are the stated decimal values, bit for bit, and their doubles the stated
// doubled values.
TEST(RealOddStages, ConstantsAreTheStatedValues) {
  // The lists start at harmonic 1, so entry k - 1 belongs to index k of the circle, and each
  // list's length is h for its radix.
  struct Row {
    int radix;
    std::vector<double> c, s, c2, s2;
  };
  const Row rows[] = {
      {3, {-0.5}, {0.8660254037844386}, {-1.0}, {1.7320508075688772}},
      {5,
       {0.30901699437494745, -0.8090169943749473},
       {0.9510565162951535, 0.5877852522924732},
       {0.6180339887498949, -1.6180339887498947},
       {1.902113032590307, 1.1755705045849465}},
      {7,
       {0.6234898018587336, -0.22252093395631434, -0.900968867902419},
       {0.7818314824680298, 0.9749279121818236, 0.43388373911755823},
       {1.2469796037174672, -0.4450418679126287, -1.801937735804838},
       {1.5636629649360596, 1.9498558243636472, 0.8677674782351165}},
      {11,
       {0.8412535328311812, 0.41541501300188644, -0.142314838273285, -0.654860733945285,
        -0.9594929736144974},
       {0.5406408174555976, 0.9096319953545183, 0.9898214418809328, 0.7557495743542583,
        0.28173255684142967},
       {1.6825070656623624, 0.8308300260037729, -0.28462967654657, -1.30972146789057,
        -1.9189859472289947},
       {1.081281634911195, 1.8192639907090367, 1.9796428837618656, 1.5114991487085165,
        0.5634651136828593}},
      {13,
       {0.8854560256532099, 0.5680647467311559, 0.120536680255323, -0.35460488704253545,
        -0.7485107481711012, -0.970941817426052},
       {0.4647231720437685, 0.8229838658936564, 0.992708874098054, 0.9350162426854148,
        0.6631226582407952, 0.23931566428755768},
       {1.7709120513064198, 1.1361294934623118, 0.241073360510646, -0.7092097740850709,
        -1.4970214963422024, -1.941883634852104},
       {0.929446344087537, 1.6459677317873127, 1.985417748196108, 1.8700324853708297,
        1.3262453164815904, 0.47863132857511537}},
  };
  for (const Row& row : rows) {
    // No root table is passed: for radices 3 to 13 the values checked here have to come from the
    // stored constants.
    const Circle<double> circle = circleOf<double>(row.radix, nullptr);
    const Circle<float> single = circleOf<float>(row.radix, nullptr);
    for (std::size_t k = 1; k <= row.c.size(); ++k) {
      EXPECT_EQ(circle.c[k], row.c[k - 1]) << row.radix << " C" << k;
      EXPECT_EQ(circle.s[k], row.s[k - 1]) << row.radix << " S" << k;
      // Doubling a binary floating-point value is exact, so this also ties the doubled decimals
      // the model uses in its inverse to the plain ones.
      EXPECT_EQ(2 * circle.c[k], row.c2[k - 1]) << row.radix << " 2C" << k;
      EXPECT_EQ(2 * circle.s[k], row.s2[k - 1]) << row.radix << " 2S" << k;
      // The circle must also be filled past the half, up to index r - 1, with the same reflection
      // the model applies in cosOf and sinOf.
      EXPECT_EQ(circle.c[row.radix - k], circle.c[k]);
      EXPECT_EQ(circle.s[row.radix - k], -circle.s[k]);
      // Narrowed, each is the float nearest to the true value.
      const double angle = 2 * std::numbers::pi * static_cast<double>(k) / row.radix;
      EXPECT_EQ(single.c[k], static_cast<float>(std::cos(angle))) << row.radix << " " << k;
      EXPECT_EQ(single.s[k], static_cast<float>(std::sin(angle))) << row.radix << " " << k;
    }
  }
}

}  // namespace
}  // namespace vyx::transform::odd
