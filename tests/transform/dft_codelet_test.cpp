// The DFT codelets of 3, 5, 6, 7 and 9 to 15 points: their stored constants, their results to
// the bit against a reference that spells out every rounding with the constants, term orders,
// groups and output maps written out by hand, and against the long double definition; in place,
// the forward and inverse members' mirror, impulses and worked chains.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <numbers>
#include <random>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "fft_reference.h"
#include "transform/dft/codelets.h"

namespace {

using vyx::dft::PairData;
using vyx::dft::SplitData;
using vyx::radix::Direction;
using vyx::test::Wide;

// cos and sin magnitudes C_1..C_M, S_1..S_M as stored, double and single precision bits.
struct Magnitudes {
  // Entry j - 1 belongs to the angle 2 pi j / N. Signs are left out here and put back by
  // cosineCoefficient and sineCoefficient.
  std::vector<std::uint64_t> cosine64, sine64;
  // Held as separate bits, not narrowed from the doubles, so that the constants test can check the
  // narrowing as well.
  std::vector<std::uint32_t> cosine32, sine32;
};
// Keyed by the odd primes, each with N / 2 entries per array. The composite lengths are built from
// these, and nine points add the twiddles below.
const std::map<int, Magnitudes> kMagnitudes = {
    {3, {{0x3FE0000000000000}, {0x3FEBB67AE8584CAA}, {0x3F000000}, {0x3F5DB3D7}}},
    {5,
     {{0x3FD3C6EF372FE950, 0x3FE9E3779B97F4A7},
      {0x3FEE6F0E134454FF, 0x3FE2CF2304755A5F},
      {0x3E9E377A, 0x3F4F1BBD},
      {0x3F737871, 0x3F167918}}},
    {7,
     {{0x3FE3F3A0E28BEDD2, 0x3FCC7B90E3024580, 0x3FECD4BCA9CB5C70},
      {0x3FE904C37505DE4B, 0x3FEF329C0558E969, 0x3FDBC4C04D71ABC3},
      {0x3F1F9D07, 0x3E63DC87, 0x3F66A5E5},
      {0x3F48261C, 0x3F7994E0, 0x3EDE2602}}},
    {11,
     {{0x3FEAEB8C8764F0BA, 0x3FDA9628D9C712B6, 0x3FC2375F640F44D6, 0x3FE4F49E7F775886,
       0x3FEEB42A9BCD5057},
      {0x3FE14CEDF8BB580B, 0x3FED1BB48EEE2C13, 0x3FEFAC9E043842F0, 0x3FE82F19BB3A28A1,
       0x3FD207E7FD768DBF},
      {0x3F575C64, 0x3ED4B147, 0x3E11BAFB, 0x3F27A4F4, 0x3F75A155},
      {0x3F0A6770, 0x3F68DDA4, 0x3F7D64F0, 0x3F4178CE, 0x3E903F40}}},
    {13,
     {{0x3FEC55A7E00740E9, 0x3FE22D961EA7111A, 0x3FBEDB7DEBAA3ED5, 0x3FD6B1D8B2365D9E,
       0x3FE7F3CCD0032E0D, 0x3FEF11F493053D00},
      {0x3FDDBE064267C47B, 0x3FEA55E242A4C3D2, 0x3FEFC44566966769, 0x3FEDEBA72EF20147,
       0x3FE5384D024C2F84, 0x3FCEA1E54BC48DBC},
      {0x3F62AD3F, 0x3F116CB1, 0x3DF6DBEF, 0x3EB58EC6, 0x3F3F9E67, 0x3F788FA5},
      {0x3EEDF032, 0x3F52AF12, 0x3F7E222B, 0x3F6F5D39, 0x3F29C268, 0x3E750F2A}}},
};

// j runs from 1 to n / 2 and is not checked. A length missing from the table makes at() throw.
template <class T>
T cosineMagnitude(int n, int j) {
  const Magnitudes& m = kMagnitudes.at(n);
  if constexpr (sizeof(T) == 8)
    return std::bit_cast<double>(m.cosine64[j - 1]);
  else
    return std::bit_cast<float>(m.cosine32[j - 1]);
}
template <class T>
T sineMagnitude(int n, int j) {
  const Magnitudes& m = kMagnitudes.at(n);
  if constexpr (sizeof(T) == 8)
    return std::bit_cast<double>(m.sine64[j - 1]);
  else
    return std::bit_cast<float>(m.sine32[j - 1]);
}

// The nine-point twiddles cos, sin of 2 pi j / 9, j = 1, 2, 4, by their shortest decimals.
template <class T>
T nineCosine(int j) {
  // The last branch is power 4, an angle of 160 degrees, hence the negative cosine. Powers other
  // than 1, 2 and 4 must not be asked for.
  if constexpr (sizeof(T) == 8)
    return j == 1 ? 0.766044443118978 : j == 2 ? 0.17364817766693036 : -0.9396926207859084;
  else
    return j == 1 ? 0.76604444f : j == 2 ? 0.17364818f : -0.9396926f;
}
template <class T>
T nineSine(int j) {
  if constexpr (sizeof(T) == 8)
    return j == 1 ? 0.6427876096865394 : j == 2 ? 0.984807753012208 : 0.3420201433256687;
  else
    return j == 1 ? 0.64278764f : j == 2 ? 0.9848077f : 0.34202015f;
}

TEST(DftCodeletConstants, AreTheStoredValues) {
  using vyx::dft::codelet::coefficient;
  // Both precisions are checked against the one coefficient function: its double must equal the
  // stored bits, and so must the same value rounded to float.
  for (const auto& [n, magnitudes] : kMagnitudes) {
    for (int j = 1; j <= n / 2; ++j) {
      // c(1, j) = +-C_j and t(1, j) = S_j.
      EXPECT_EQ(std::fabs(coefficient(n, false, 1, j)), cosineMagnitude<double>(n, j)) << n << j;
      // No absolute value is taken here: for j up to n / 2 the angle stays below pi, so the sine
      // is positive.
      EXPECT_EQ(coefficient(n, true, 1, j), sineMagnitude<double>(n, j)) << n << j;
      EXPECT_EQ(std::fabs(static_cast<float>(coefficient(n, false, 1, j))),
                cosineMagnitude<float>(n, j))
          << n << j;
      EXPECT_EQ(static_cast<float>(coefficient(n, true, 1, j)), sineMagnitude<float>(n, j))
          << n << j;
    }
  }
  // Row i of the codelets' nine-point tables belongs to power 1, 2 or 4, not to i + 1.
  const int powers[] = {1, 2, 4};
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(vyx::dft::codelet::kNineCos[row], nineCosine<double>(powers[row]));
    EXPECT_EQ(vyx::dft::codelet::kNineSin[row], nineSine<double>(powers[row]));
    EXPECT_EQ(static_cast<float>(vyx::dft::codelet::kNineCos[row]), nineCosine<float>(powers[row]));
    EXPECT_EQ(static_cast<float>(vyx::dft::codelet::kNineSin[row]), nineSine<float>(powers[row]));
  }
}

// ---- The reference, one rounding at a time ----

template <class T>
struct Z {
  // Two members of one type leave no padding, which sameBits relies on when it compares raw
  // memory.
  T re, im;
};
template <class T>
Z<T> add(Z<T> a, Z<T> b) {
  return {a.re + b.re, a.im + b.im};
}
template <class T>
Z<T> sub(Z<T> a, Z<T> b) {
  return {a.re - b.re, a.im - b.im};
}
template <class T>
Z<T> mul(T c, Z<T> a) {
  return {c * a.re, c * a.im};
}
// One rounding per component, where mul followed by add has two; the reference must use the one
// that the codelet uses at each step.
template <class T>
Z<T> fma(T c, Z<T> a, Z<T> b) {
  return {std::fma(c, a.re, b.re), std::fma(c, a.im, b.im)};
}

// split selects separate real and imaginary arrays over interleaved pairs; together the three
// flags name the eight variants of each length.
struct Member {
  bool split, forward, scaled;
};

// The chains' term orders as the tables give them; unlisted chains run 1, 2, ..., M.
std::vector<int> termOrder(int n, bool split, bool sine, int m) {
  using Key = std::tuple<int, bool, bool, int>;
  // The key is length, split, sine and output m. The order matters because each fused step rounds,
  // so the same terms taken in another order can differ in the last bit.
  static const std::map<Key, std::vector<int>> orders = {
      {{5, true, false, 1}, {2, 1}},
      {{5, true, true, 1}, {2, 1}},
      {{5, false, false, 1}, {2, 1}},
      {{5, false, true, 2}, {2, 1}},
      {{7, true, true, 1}, {2, 1, 3}},
      {{7, true, true, 2}, {2, 3, 1}},
      {{7, false, false, 1}, {2, 1, 3}},
      {{7, false, true, 2}, {2, 1, 3}},
      {{7, false, true, 3}, {2, 1, 3}},
      {{11, true, true, 2}, {2, 1, 3, 4, 5}},
      {{13, true, true, 4}, {4, 1, 2, 3, 5, 6}},
      {{11, false, false, 2}, {2, 1, 3, 4, 5}},
      {{11, false, true, 3}, {2, 1, 3, 4, 5}},
      {{11, false, true, 4}, {2, 1, 3, 4, 5}},
      {{11, false, true, 5}, {2, 1, 3, 4, 5}},
      {{13, false, false, 2}, {2, 1, 3, 4, 5, 6}},
      {{13, false, false, 3}, {2, 1, 3, 4, 5, 6}},
      {{13, false, true, 4}, {2, 1, 3, 4, 5, 6}},
      {{13, false, true, 5}, {2, 1, 3, 4, 5, 6}},
      {{13, false, true, 6}, {2, 1, 3, 4, 5, 6}},
  };
  const auto found = orders.find({n, split, sine, m});
  if (found != orders.end()) return found->second;
  std::vector<int> natural;
  for (int k = 1; k <= n / 2; ++k) natural.push_back(k);
  return natural;
}

// c(m, k) and t(m, k): a magnitude, signed by cos(2 pi r / N) and by r <= M.
template <class T>
T cosineCoefficient(int n, int m, int k) {
  // For n = 7, m = 2, k = 3 the product 6 folds to j = 1. With n prime and m, k between 1 and n /
  // 2, r is never 0, so j is always a valid table index.
  const int r = m * k % n, j = std::min(r, n - r);
  if (n == 3) return T(-0.5);
  // The computed cosine decides the sign alone and the magnitude comes from the table, so its
  // rounding cannot reach the result.
  return std::cos(2 * std::numbers::pi * r / n) < 0 ? -cosineMagnitude<T>(n, j)
                                                    : cosineMagnitude<T>(n, j);
}
template <class T>
T sineCoefficient(int n, int m, int k) {
  const int r = m * k % n;
  // Past the half turn the sine is negative: for n = 7, m = 2, k = 3, r = 6 gives -S_1.
  return r <= n / 2 ? sineMagnitude<T>(n, r) : -sineMagnitude<T>(n, n - r);
}

// The odd prime n: scaled split members scale x[0], s and d first (three points the sine
// constant); splitFirstSine takes T_1 in the split order.
template <class T>
std::vector<Z<T>> referencePrime(int n, Member member, std::vector<Z<T>> x, T scale,
                                 bool splitFirstSine = false) {
  // Slot 0 of s and d stays unused so that the indices match the k of the formulas.
  const int half = n / 2;
  std::vector<Z<T>> s(half + 1), d(half + 1), y(n);
  for (int k = 1; k <= half; ++k) {
    s[k] = add(x[k], x[n - k]);
    d[k] = sub(x[k], x[n - k]);
  }
  Z<T> x0 = x[0];
  // Interleaved members do not scale in here; their callers multiply at a later point, which
  // rounds differently.
  const bool prescale = member.split && member.scaled;
  T sineScale = 0;
  if (prescale) {
    x0 = mul(scale, x0);
    for (int k = 1; k <= half; ++k) {
      s[k] = mul(scale, s[k]);
      // Three points leave d alone because the scale goes into the sine constant instead: (scale
      // S_1) d and S_1 (scale d) may round to different bits.
      if (n != 3) d[k] = mul(scale, d[k]);
    }
    sineScale = scale * sineMagnitude<T>(3, 1);
  }
  // X[0] as the tables associate it.
  if (!member.split) {
    // Interleaved members add strictly from left to right and take x[0] last.
    Z<T> sum = s[1];
    for (int k = 2; k <= half; ++k) sum = add(sum, s[k]);
    y[0] = add(sum, x0);
  } else if (prescale) {
    // Once prescaled, x[0] leads the sum and the rest is added in pairs. The default case is 13
    // points.
    switch (n) {
      case 3:
        y[0] = add(x0, s[1]);
        break;
      case 5:
        y[0] = add(add(x0, s[1]), s[2]);
        break;
      case 7:
        y[0] = add(add(x0, s[1]), add(s[2], s[3]));
        break;
      case 11:
        y[0] = add(add(add(x0, s[1]), add(s[2], s[3])), add(s[4], s[5]));
        break;
      default:
        y[0] = add(add(add(x0, s[1]), add(s[2], s[3])), add(add(s[4], s[5]), s[6]));
    }
  } else {
    // Without scaling x[0] enters towards the end. From 11 points on the real and imaginary parts
    // are grouped differently, so they are written out separately.
    switch (n) {
      case 3:
        y[0] = add(s[1], x0);
        break;
      case 5:
        y[0] = add(add(s[1], s[2]), x0);
        break;
      case 7:
        y[0] = add(add(s[1], s[2]), add(s[3], x0));
        break;
      case 11:
        y[0].re = ((s[1].re + s[2].re) + (s[3].re + s[4].re)) + (s[5].re + x0.re);
        y[0].im = (((s[1].im + s[2].im) + (s[3].im + s[4].im)) + s[5].im) + x0.im;
        break;
      default:
        y[0].re = ((s[1].re + s[2].re) + (s[3].re + s[4].re)) + ((s[5].re + s[6].re) + x0.re);
        y[0].im = (((s[1].im + s[2].im) + (s[3].im + s[4].im)) + (s[5].im + s[6].im)) + x0.im;
    }
  }
  // An accumulating chain starts from x[0] and fuses each term onto it. The others start from a
  // plain product and add x[0] last, which costs one more rounding. Three points accumulate in
  // both layouts, while five points do not even when split.
  const bool accumulating = n == 3 || (member.split && n != 5);
  for (int m = 1; m <= half; ++m) {
    const std::vector<int> cosines = termOrder(n, member.split, false, m);
    // Only T_1 is affected by splitFirstSine; the other sine chains keep the order of the member's
    // own layout.
    const std::vector<int> sines =
        termOrder(n, member.split || (splitFirstSine && m == 1), true, m);
    Z<T> a;
    if (accumulating) {
      a = x0;
      for (int k : cosines) a = fma(cosineCoefficient<T>(n, m, k), s[k], a);
    } else {
      a = mul(cosineCoefficient<T>(n, m, cosines[0]), s[cosines[0]]);
      for (std::size_t i = 1; i < cosines.size(); ++i)
        a = fma(cosineCoefficient<T>(n, m, cosines[i]), s[cosines[i]], a);
      a = add(x0, a);
    }
    // With three points and prescaling there is a single sine term, and its constant already
    // carries the scale.
    const auto sineOf = [&](int k) {
      return prescale && n == 3 ? sineScale : sineCoefficient<T>(n, m, k);
    };
    Z<T> t = mul(sineOf(sines[0]), d[sines[0]]);
    for (std::size_t i = 1; i < sines.size(); ++i) t = fma(sineOf(sines[i]), d[sines[i]], t);
    // Forward X[m] = A - i T, X[N-m] = A + i T; the inverse exchanges them.
    const Z<T> minus{a.re + t.im, a.im - t.re}, plus{a.re - t.im, a.im + t.re};
    y[m] = member.forward ? minus : plus;
    y[n - m] = member.forward ? plus : minus;
  }
  return y;
}

template <class T>
std::vector<Z<T>> scaled(std::vector<Z<T>> y, T scale) {
  for (auto& v : y) v = mul(scale, v);
  return y;
}

template <class T>
std::vector<Z<T>> pick(const std::vector<Z<T>>& x, std::initializer_list<int> indices) {
  // The order of the indices is kept, since it becomes the input order of the smaller transform.
  std::vector<Z<T>> out;
  for (int i : indices) out.push_back(x[i]);
  return out;
}

// 6, 10 and 14: the two groups of the tables, then p butterflies whose sums and differences go
// to the listed outputs.
template <class T>
std::vector<Z<T>> referenceTwice(int n, Member member, const std::vector<Z<T>>& x, T scale) {
  const int p = n / 2;
  std::vector<Z<T>> even, odd;
  std::vector<int> sums, differences;
  // The odd group is the even one shifted by n / 2 modulo n: 0, 2, 4 become 3, 5, 1. The shift
  // multiplies output k by (-1)^k, so bin m of the two groups feeds the outputs k with k mod p =
  // m, the even k as a sum and the odd k as a difference. For n = 6 and m = 1 these are 4 and 1.
  // No twiddles are needed.
  if (n == 6) {
    even = pick(x, {0, 2, 4}), odd = pick(x, {3, 5, 1});
    sums = {0, 4, 2}, differences = {3, 1, 5};
  } else if (n == 10) {
    even = pick(x, {0, 2, 4, 6, 8}), odd = pick(x, {5, 7, 9, 1, 3});
    sums = {0, 6, 2, 8, 4}, differences = {5, 1, 7, 3, 9};
  } else {
    even = pick(x, {0, 2, 4, 6, 8, 10, 12}), odd = pick(x, {7, 9, 11, 13, 1, 3, 5});
    sums = {0, 8, 2, 10, 4, 12, 6}, differences = {7, 1, 9, 3, 11, 5, 13};
  }
  // The scale must be applied once: split members do it inside the small transforms, interleaved
  // ones in one of the two places below.
  const Member inner{member.split, member.forward, member.scaled && member.split};
  std::vector<Z<T>> a = referencePrime(p, inner, even, scale);
  std::vector<Z<T>> b = referencePrime(p, inner, odd, scale);
  const bool single = sizeof(T) == 4;
  // In single precision the interleaved members scale between the small transforms and the
  // butterflies, in double precision after the butterflies. For a scale that is not a power of two
  // the bits can differ.
  if (member.scaled && !member.split && single) a = scaled(a, scale), b = scaled(b, scale);
  std::vector<Z<T>> y(n);
  for (int m = 0; m < p; ++m) {
    y[sums[m]] = add(a[m], b[m]);
    y[differences[m]] = sub(a[m], b[m]);
  }
  if (member.scaled && !member.split && !single) y = scaled(y, scale);
  return y;
}

// 9 = 3 x 3: rows, the twiddles w, w^2, w^2, w^4, each product in its fixed order, columns.
template <class T>
std::vector<Z<T>> referenceNine(Member member, const std::vector<Z<T>>& x, T scale) {
  const Member row{member.split, member.forward, member.scaled && member.split};
  // The columns run unscaled, because split members were scaled in the rows and interleaved ones
  // are scaled on return.
  const Member plain{member.split, member.forward, false};
  std::vector<std::vector<Z<T>>> y(3);
  for (int r = 0; r < 3; ++r) y[r] = referencePrime(3, row, pick(x, {r, r + 3, r + 6}), scale);
  // The sign of the exponent, -1 for forward. Multiplying by it is exact, so one formula can serve
  // both directions.
  const T sigma = member.forward ? T(-1) : T(1);
  const auto twiddle = [&](Z<T> v, int j) -> Z<T> {
    const T c = nineCosine<T>(j), s = nineSine<T>(j);
    // Both branches compute the same rotation, but which product is rounded on its own and which
    // is fused differs. In the forward split member the imaginary part changes this once more for
    // power 4.
    if (member.forward && member.split) {
      const T re = std::fma(s, v.im, c * v.re);
      const T im = j != 4 ? std::fma(c, v.im, -(s * v.re)) : std::fma(-s, v.re, c * v.im);
      return {re, im};
    }
    return {std::fma(c, v.re, -sigma * (s * v.im)), std::fma(c, v.im, sigma * (s * v.re))};
  };
  // Row r, column q takes the power r q: 1, 2, 2 and 4. Row 0 and column 0 have power 0 and are
  // left as they are.
  y[1][1] = twiddle(y[1][1], 1);
  y[1][2] = twiddle(y[1][2], 2);
  y[2][1] = twiddle(y[2][1], 2);
  y[2][2] = twiddle(y[2][2], 4);
  std::vector<Z<T>> out(9);
  for (int q = 0; q < 3; ++q) {
    const auto column = referencePrime(3, plain, {y[0][q], y[1][q], y[2][q]}, scale);
    // Column q yields the outputs q, q + 3 and q + 6.
    out[q] = column[0], out[q + 3] = column[1], out[q + 6] = column[2];
  }
  return member.scaled && !member.split ? scaled(out, scale) : out;
}

// 12 = 3 x 4 and 15 = 5 x 3: the groups and output maps as listed.
template <class T>
std::vector<Z<T>> referenceTwelve(Member member, const std::vector<Z<T>>& x, T scale) {
  const Member group{member.split, member.forward, member.scaled && member.split};
  // Each group starts at a multiple of 3 and steps by 4 modulo 12, so the third one runs 6, 10, 2.
  // As 3 and 4 share no factor, this order removes the twiddles between the two stages.
  const std::vector<std::vector<Z<T>>> g = {referencePrime(3, group, pick(x, {0, 4, 8}), scale),
                                            referencePrime(3, group, pick(x, {3, 7, 11}), scale),
                                            referencePrime(3, group, pick(x, {6, 10, 2}), scale),
                                            referencePrime(3, group, pick(x, {9, 1, 5}), scale)};
  // The entry in row k1, column k2 is the output with remainder k1 modulo 3 and k2 modulo 4: row
  // 1, column 2 is 10.
  const int outputs[3][4] = {{0, 9, 6, 3}, {4, 1, 10, 7}, {8, 5, 2, 11}};
  std::vector<Z<T>> y(12);
  for (int k1 = 0; k1 < 3; ++k1) {
    // Four-point butterflies across the groups: 0 pairs with 2 and 1 with 3, which are the groups
    // whose inputs lie 6 apart.
    const Z<T> p = add(g[0][k1], g[2][k1]), q = sub(g[0][k1], g[2][k1]);
    const Z<T> r = add(g[1][k1], g[3][k1]), s = sub(g[1][k1], g[3][k1]);
    // Y1 = Q + sigma i S, Y3 = Q - sigma i S.
    const Z<T> plus{q.re - s.im, q.im + s.re}, minus{q.re + s.im, q.im - s.re};
    y[outputs[k1][0]] = add(p, r);
    y[outputs[k1][2]] = sub(p, r);
    y[outputs[k1][1]] = member.forward ? minus : plus;
    y[outputs[k1][3]] = member.forward ? plus : minus;
  }
  return member.scaled && !member.split ? scaled(y, scale) : y;
}

template <class T>
std::vector<Z<T>> referenceFifteen(Member member, const std::vector<Z<T>>& x, T scale) {
  const Member group{member.split, member.forward, member.scaled && member.split};
  const Member plain{member.split, member.forward, false};
  // Selects the one exception in the sine orders: in the second group of five, T_1 takes term 2
  // before term 1, as the split members do.
  const bool interleavedDouble = !member.split && sizeof(T) == 8;
  // Each group starts at a multiple of 5 and steps by 3 modulo 15, so the second one wraps from 14
  // to 2.
  const std::vector<std::vector<Z<T>>> f = {
      referencePrime(5, group, pick(x, {0, 3, 6, 9, 12}), scale),
      referencePrime(5, group, pick(x, {5, 8, 11, 14, 2}), scale, interleavedDouble),
      referencePrime(5, group, pick(x, {10, 13, 1, 4, 7}), scale)};
  // The entry in row k2, column k1 has remainder k2 modulo 5 and k1 modulo 3: row 1, column 2 is
  // 11.
  const int outputs[5][3] = {{0, 10, 5}, {6, 1, 11}, {12, 7, 2}, {3, 13, 8}, {9, 4, 14}};
  std::vector<Z<T>> y(15);
  for (int k2 = 0; k2 < 5; ++k2) {
    const auto column = referencePrime(3, plain, {f[0][k2], f[1][k2], f[2][k2]}, scale);
    for (int k1 = 0; k1 < 3; ++k1) y[outputs[k2][k1]] = column[k1];
  }
  return member.scaled && !member.split ? scaled(y, scale) : y;
}

template <class T>
std::vector<Z<T>> reference(int n, Member member, const std::vector<Z<T>>& x, T scale) {
  switch (n) {
    case 6:
    case 10:
    case 14:
      return referenceTwice(n, member, x, scale);
    case 9:
      return referenceNine(member, x, scale);
    case 12:
      return referenceTwelve(member, x, scale);
    case 15:
      return referenceFifteen(member, x, scale);
    // The odd primes. Split members were scaled inside referencePrime, so only interleaved ones
    // are scaled here.
    default: {
      std::vector<Z<T>> y = referencePrime(n, member, x, scale);
      return member.scaled && !member.split ? scaled(y, scale) : y;
    }
  }
}

// ---- Running the members ----

// The member of n points on x, out of place or in place.
template <class T>
std::vector<Z<T>> run(int n, Member member, const std::vector<Z<T>>& x, T scale, bool inPlace) {
  // Both layouts are filled whichever one the member uses, which keeps the setup free of branches.
  std::vector<T> re(n), im(n), pairs(2 * n), outRe(n), outIm(n), outPairs(2 * n);
  for (int k = 0; k < n; ++k) {
    re[k] = pairs[2 * k] = x[k].re;
    im[k] = pairs[2 * k + 1] = x[k].im;
  }
  // In place, the output buffers start as copies of the input and serve as source and destination,
  // so re, im and pairs stay unused by the call.
  if (inPlace) outRe = re, outIm = im, outPairs = pairs;
  // Direction and scaling are template arguments of the codelet tables, so the run-time flags
  // arrive here as types. The tables are indexed by the length itself.
  const auto call = [&](auto direction, auto scaledMember) {
    constexpr Direction kDirection = decltype(direction)::value;
    constexpr bool kScaled = decltype(scaledMember)::value;
    if (member.split) {
      const SplitData<T> data{inPlace ? outRe.data() : re.data(),
                              inPlace ? outIm.data() : im.data(), outRe.data(), outIm.data()};
      vyx::dft::kDftCodelets<kDirection, kScaled, T, SplitData<T>>[n](data, scale);
    } else {
      const PairData<T> data{inPlace ? outPairs.data() : pairs.data(), outPairs.data()};
      vyx::dft::kDftCodelets<kDirection, kScaled, T, PairData<T>>[n](data, scale);
    }
  };
  using Forward = std::integral_constant<Direction, Direction::forward>;
  using Inverse = std::integral_constant<Direction, Direction::inverse>;
  // The four conditions exclude one another, so exactly one member runs.
  if (member.forward && member.scaled) call(Forward{}, std::true_type{});
  if (member.forward && !member.scaled) call(Forward{}, std::false_type{});
  if (!member.forward && member.scaled) call(Inverse{}, std::true_type{});
  if (!member.forward && !member.scaled) call(Inverse{}, std::false_type{});
  std::vector<Z<T>> y(n);
  for (int k = 0; k < n; ++k)
    y[k] = member.split ? Z<T>{outRe[k], outIm[k]} : Z<T>{outPairs[2 * k], outPairs[2 * k + 1]};
  return y;
}

// The same seed gives the same points again, and within a point the real part is drawn first.
template <class T>
std::vector<Z<T>> randomPoints(int n, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> value(-1, 1);
  std::vector<Z<T>> x(n);
  for (auto& v : x) v = {static_cast<T>(value(random)), static_cast<T>(value(random))};
  return x;
}

template <class T>
bool sameBits(const std::vector<Z<T>>& a, const std::vector<Z<T>>& b) {
  // Stricter than ==: zeros of opposite sign count as different. Both vectors must have the same
  // length, as only the first one's size is used.
  return std::memcmp(a.data(), b.data(), a.size() * sizeof(Z<T>)) == 0;
}

const int kLengths[] = {3, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15};

std::vector<Member> members() {
  std::vector<Member> all;
  for (bool split : {true, false})
    for (bool forward : {true, false})
      for (bool scaled : {false, true}) all.push_back({split, forward, scaled});
  return all;
}

std::string nameOf(int n, Member member) {
  return std::to_string(n) + (member.forward ? " forward" : " inverse") +
         (member.split ? " split" : " interleaved") + (member.scaled ? " scaled" : "");
}

template <class T>
class DftCodelets : public ::testing::Test {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(DftCodelets, Types);

// Every member, random data, scale 1/N and an awkward scale: the reference's bits, in place
// too, and the definition within a few roundings of the largest output.
TYPED_TEST(DftCodelets, MatchTheReferenceToTheBit) {
  using T = TypeParam;
  for (const int n : kLengths)
    for (const Member member : members())
      for (unsigned seed = 1; seed <= 3; ++seed) {
        const auto x = randomPoints<T>(n, seed * 97 + static_cast<unsigned>(n));
        // Seed 1 takes 1/n; seeds 2 and 3 give 2.7 and 3.7. None of these is a power of two for
        // the lengths tested, so scaling at the wrong step can change bits.
        const T scale = seed == 1 ? T(1) / static_cast<T>(n) : static_cast<T>(0.7 + seed);
        const auto expected = reference(n, member, x, scale);
        const auto y = run(n, member, x, scale, false);
        EXPECT_TRUE(sameBits(y, expected)) << nameOf(n, member) << " seed " << seed;
        // Compared with the out-of-place result, so a member that overwrites an input before
        // reading it fails here even when the reference matched.
        EXPECT_TRUE(sameBits(run(n, member, x, scale, true), y)) << nameOf(n, member);
        std::vector<Wide> wide(n);
        for (int k = 0; k < n; ++k) wide[k] = Wide(x[k].re, x[k].im);
        const auto exact = vyx::test::referenceDft(wide, member.forward ? -1 : 1);
        long double largest = 0, worst = 0;
        // The exact result is unscaled, so for scaled members the factor is put on it, in long
        // double.
        const long double factor = member.scaled ? scale : 1;
        for (int k = 0; k < n; ++k) {
          largest = std::max(largest, std::abs(exact[k]) * factor);
          worst = std::max(worst, std::abs(Wide(y[k].re, y[k].im) - exact[k] * factor));
        }
        // The bound is relative to the largest output, not to each one: an output that nearly
        // cancels keeps the absolute error of its large terms.
        EXPECT_LE(worst, 4 * std::numeric_limits<T>::epsilon() * largest) << nameOf(n, member);
      }
}

// The odd primes: the inverse member's results are the forward member's with X[m] and X[N-m]
// exchanged; for real input X[N-m] is the conjugate of X[m]; for all ones X[0] = N.
TYPED_TEST(DftCodelets, PrimesMirrorTheirTwins) {
  using T = TypeParam;
  for (const int n : {3, 5, 7, 11, 13})
    for (bool split : {true, false})
      for (bool scaled : {false, true}) {
        auto x = randomPoints<T>(n, static_cast<unsigned>(n));
        const auto forward = run(n, {split, true, scaled}, x, T(0.375), false);
        const auto inverse = run(n, {split, false, scaled}, x, T(0.375), false);
        // Output 0 has no partner and is left out; m = 1 pairs with n - 1.
        for (int m = 1; m < n; ++m) {
          EXPECT_EQ(inverse[m].re, forward[n - m].re) << n << split << m;
          EXPECT_EQ(inverse[m].im, forward[n - m].im) << n << split << m;
        }
        // With the imaginary parts cleared the same data becomes a real signal. The comparisons
        // below are by value, so a zero may have either sign.
        for (auto& v : x) v.im = 0;
        const auto real = run(n, {split, true, scaled}, x, T(0.375), false);
        for (int m = 1; m < n; ++m) {
          EXPECT_EQ(real[m].re, real[n - m].re);
          EXPECT_EQ(real[m].im, -real[n - m].im);
        }
        // Sums of ones are small integers, exact in both precisions, so N must come out without
        // any error.
        const auto ones = run(n, {split, true, false}, std::vector<Z<T>>(n, {1, 1}), T(1), false);
        EXPECT_EQ(ones[0].re, static_cast<T>(n));
        EXPECT_EQ(ones[0].im, static_cast<T>(n));
      }
}

// An impulse v at x[0] gives v scale in every output; one at x[1] of twelve points gives the
// forward X[3] = -i scale and X[9] = +i scale exactly.
TYPED_TEST(DftCodelets, Impulses) {
  using T = TypeParam;
  // 0.8125 is exact in binary while 1/3 is not, so the product rounds once; scaling twice or in
  // split steps could show.
  const T v = T(0.8125), scale = T(1) / T(3);
  for (const int n : kLengths)
    for (const Member member : members()) {
      std::vector<Z<T>> x(n, {0, 0});
      // Opposite signs in the two parts reveal an exchange of real and imaginary outputs.
      x[0] = {v, -v};
      const auto y = run(n, member, x, scale, false);
      const T expected = member.scaled ? v * scale : v;
      for (int k = 0; k < n; ++k) {
        EXPECT_EQ(y[k].re, expected) << nameOf(n, member) << " k " << k;
        EXPECT_EQ(y[k].im, -expected) << nameOf(n, member) << " k " << k;
      }
    }
  for (bool split : {true, false}) {
    std::vector<Z<T>> x(12, {0, 0});
    // Output 3 is exp(-2 pi i 3/12) = -i and output 9 is exp(-2 pi i 9/12) = +i, each times the
    // scale.
    x[1] = {1, 0};
    const auto y = run(12, {split, true, true}, x, scale, false);
    EXPECT_EQ(y[3].re, 0);
    EXPECT_EQ(y[3].im, -scale);
    EXPECT_EQ(y[9].re, 0);
    EXPECT_EQ(y[9].im, scale);
  }
}

// The chains the text writes out, on symmetric input (every d_k zero, so X[m] = A_m): the
// interleaved A_2 of 11 points and A_1 of 7 points, and the split A_2 of 11 points.
TYPED_TEST(DftCodelets, WorkedChains) {
  using T = TypeParam;
  const auto symmetric = [](int n) {
    auto x = randomPoints<T>(n, 5);
    // Equal partners make each difference zero, so the sine chains vanish and the cosine chain can
    // be seen on its own.
    for (int k = 1; k <= n / 2; ++k) x[n - k] = x[k];
    return x;
  };
  const auto C = [](int n, int j) { return cosineMagnitude<T>(n, j); };
  {
    const auto x = symmetric(11);
    std::vector<Z<T>> s(6);
    for (int k = 1; k <= 5; ++k) s[k] = add(x[k], x[11 - k]);
    // Read from the inside out, the terms run 2, 1, 3, 4, 5. The coefficient of s[4] is -C_3
    // because 2 x 4 = 8 folds to 11 - 8 = 3, where the cosine is negative.
    const Z<T> interleaved = add(
        x[0],
        fma(C(11, 1), s[5],
            fma(-C(11, 3), s[4], fma(-C(11, 5), s[3], fma(C(11, 2), s[1], mul(-C(11, 4), s[2]))))));
    const auto y = run(11, {false, true, false}, x, T(1), false);
    EXPECT_EQ(y[2].re, interleaved.re);
    EXPECT_EQ(y[2].im, interleaved.im);
    // The split chain starts from x[0] and takes the terms in natural order, so its last bits may
    // differ from the interleaved result.
    Z<T> split = x[0];
    split = fma(C(11, 2), s[1], split);
    split = fma(-C(11, 4), s[2], split);
    split = fma(-C(11, 5), s[3], split);
    split = fma(-C(11, 3), s[4], split);
    split = fma(C(11, 1), s[5], split);
    const auto z = run(11, {true, true, false}, x, T(1), false);
    EXPECT_EQ(z[2].re, split.re);
    EXPECT_EQ(z[2].im, split.im);
  }
  {
    const auto x = symmetric(7);
    std::vector<Z<T>> s(4);
    for (int k = 1; k <= 3; ++k) s[k] = add(x[k], x[7 - k]);
    const Z<T> a1 = add(x[0], fma(-C(7, 3), s[3], fma(C(7, 1), s[1], mul(-C(7, 2), s[2]))));
    // The inverse member will do as well: with T zero, both directions give A_1.
    const auto y = run(7, {false, false, false}, x, T(1), false);
    EXPECT_EQ(y[1].re, a1.re);
    EXPECT_EQ(y[1].im, a1.im);
  }
}

// ---- The power-of-two codelet of 64 points ----
//
// 64 = 8 x 8: element 8 j + l is row j, column l; an 8-point transform over the rows of every
// column, the twiddles exp(sigma 2 pi i l k / 64) (t = x cos, then t -+ x~ sin fused), an 8-point
// transform over the columns, X[8 m + k]. Inside the 8-point transform the differences b1 and b3
// are multiplied by cos(pi/4) before anything is added to them, and the interleaved scaled
// members multiply the loaded data by the scale. The twiddles are the nearest values, but in
// double precision sin(pi/16) and sin(3 pi/32), wherever they stand, one unit below.

template <class T>
Z<T> timesSigmaI(bool forward, Z<T> a) {
  return forward ? Z<T>{a.im, -a.re} : Z<T>{-a.im, a.re};
}
template <class T>
Z<T> unfusedTimes(T c, Z<T> a) {
  // unfused keeps the product rounded on its own; without it the compiler might merge it with a
  // later addition into one fused step.
  return {vyx::simd::unfused(c * a.re), vyx::simd::unfused(c * a.im)};
}

template <class T>
void eightPoint(bool forward, Z<T>* y) {
  Z<T> a[4], b[4];
  // All eight inputs are consumed into a and b first, which is why the outputs can be written back
  // to the same array.
  for (int j = 0; j < 4; ++j) a[j] = add(y[j], y[j + 4]), b[j] = sub(y[j], y[j + 4]);
  const T c = sizeof(T) == 4 ? T(0.70710677f) : T(0.7071067811865476);
  const Z<T> u = unfusedTimes(c, b[1]), v = unfusedTimes(c, b[3]);
  // The diagonal factors (1 + sigma i) / sqrt 2 and (-1 + sigma i) / sqrt 2 are split up: u and v
  // carry the square root, and what follows is exchanges and additions.
  const Z<T> r = add(u, timesSigmaI(forward, v)), q = sub(u, timesSigmaI(forward, v));
  const Z<T> plus = add(r, timesSigmaI(forward, r));   // p + sigma i q
  const Z<T> minus = sub(q, timesSigmaI(forward, q));  // p - sigma i q
  const Z<T> s02 = add(a[0], a[2]), s13 = add(a[1], a[3]);
  const Z<T> d02 = sub(a[0], a[2]), d13 = sub(a[1], a[3]);
  const Z<T> e = add(b[0], timesSigmaI(forward, b[2])), f = sub(b[0], timesSigmaI(forward, b[2]));
  y[0] = add(s02, s13), y[4] = sub(s02, s13);
  y[2] = add(d02, timesSigmaI(forward, d13)), y[6] = sub(d02, timesSigmaI(forward, d13));
  // The odd outputs: plus joins 1 and 5, minus joins 3 and 7. For output 3 the sign is turned,
  // since its factor on b1 is (-1 + sigma i) / sqrt 2.
  y[1] = add(e, plus), y[5] = sub(e, plus), y[3] = sub(f, minus), y[7] = add(f, minus);
}

template <class T>
std::vector<Z<T>> reference64(bool forward, bool scaled, std::vector<Z<T>> x, T scale) {
  if (scaled)
    for (auto& v : x) v = mul(scale, v);
  Z<T> columns[8][8];  // [l][k]
  for (int l = 0; l < 8; ++l) {
    // Column l gathers the points l, l + 8, up to l + 56.
    for (int j = 0; j < 8; ++j) columns[l][j] = x[8 * j + l];
    eightPoint(forward, columns[l]);
    // Starts at k = 1 and skips l = 0, where the twiddle is 1; multiplying there would add steps
    // that the codelet does not take.
    for (int k = 1; l > 0 && k < 8; ++k) {
      const long double angle = 2 * std::numbers::pi_v<long double> * l * k / 64;
      // At l k = 16, a quarter turn, the cosine of the rounded angle would be tiny but not zero,
      // so it is set to zero exactly.
      T cosine = l * k == 16 ? T(0) : static_cast<T>(std::cos(angle));
      T sine = l * k == 32 ? T(0) : static_cast<T>(std::sin(angle));
      if constexpr (sizeof(T) == 8)
        for (T* value : {&cosine, &sine}) {
          if (std::fabs(*value) == 0.19509032201612828)
            *value = std::copysign(0.19509032201612825, *value);
          if (std::fabs(*value) == 0.2902846772544624)
            *value = std::copysign(0.29028467725446233, *value);
        }
      const Z<T> y = columns[l][k];
      // The cosine product is rounded alone and the sine product is then fused onto it.
      const Z<T> t = unfusedTimes(cosine, y);
      const T sigma = forward ? T(-1) : T(1);
      columns[l][k] = {std::fma(-sigma * sine, y.im, t.re), std::fma(sigma * sine, y.re, t.im)};
    }
  }
  std::vector<Z<T>> out(64);
  for (int k = 0; k < 8; ++k) {
    Z<T> row[8];
    for (int l = 0; l < 8; ++l) row[l] = columns[l][k];
    eightPoint(forward, row);
    // Bin m of the pass over column index l is output 8 m + k: m = 2 and k = 3 give 19.
    for (int m = 0; m < 8; ++m) out[8 * m + k] = row[m];
  }
  return out;
}

template <class T>
class PowerOfTwoCodelets : public ::testing::Test {};
TYPED_TEST_SUITE(PowerOfTwoCodelets, Types);

// The power-of-two codelet of 2^kOrder points on x, interleaved or split, out of place or in
// place.
template <int kOrder, class T>
std::vector<Z<T>> runPowerOfTwo(bool split, bool forward, bool scaled, bool inPlace,
                                const std::vector<Z<T>>& x, T scale) {
  const int n = 1 << kOrder;
  // The buffers are copies, so an in-place run leaves the caller's x intact for the reference.
  std::vector<T> re(n), im(n), pairs(2 * n), outRe(n), outIm(n), outPairs(2 * n);
  for (int k = 0; k < n; ++k) {
    re[k] = pairs[2 * k] = x[k].re;
    im[k] = pairs[2 * k + 1] = x[k].im;
  }
  using vyx::fft::Data;
  // For pairs the first pointer carries both parts and the second is null; the split template
  // argument tells the codelet which form it has.
  const Data<T> src = split ? Data<T>{re.data(), im.data()} : Data<T>{pairs.data(), nullptr};
  const Data<T> dst = inPlace ? src
                      : split ? Data<T>{outRe.data(), outIm.data()}
                              : Data<T>{outPairs.data(), nullptr};
  // Three run-time flags become template arguments one at a time: withScale adds the scaling,
  // withSplit the layout, and call instantiates the transform.
  const auto call = [&](auto direction, auto scaledMember, auto splitMember) {
    vyx::fft::codeletTransform<T, decltype(direction)::value, kOrder, decltype(scaledMember)::value,
                               decltype(splitMember)::value>(src, dst, scale);
  };
  const auto withSplit = [&](auto direction, auto scaledMember) {
    if (split)
      call(direction, scaledMember, std::true_type{});
    else
      call(direction, scaledMember, std::false_type{});
  };
  const auto withScale = [&](auto direction) {
    if (scaled)
      withSplit(direction, std::true_type{});
    else
      withSplit(direction, std::false_type{});
  };
  if (forward)
    withScale(std::integral_constant<Direction, Direction::forward>{});
  else
    withScale(std::integral_constant<Direction, Direction::inverse>{});
  std::vector<Z<T>> y(n);
  // Read through dst, which in place is the source buffer.
  for (int k = 0; k < n; ++k)
    y[k] = split ? Z<T>{dst.re[k], dst.im[k]} : Z<T>{dst.re[2 * k], dst.re[2 * k + 1]};
  return y;
}

std::string nameOf(bool split, bool forward, bool scaled, bool inPlace) {
  return std::string(forward ? "forward" : "inverse") + (scaled ? " scaled" : "") +
         (split ? " split" : " interleaved") + (inPlace ? " in place" : "");
}

// Interleaved and split members, both directions, unscaled and scaled by 1/64, in place and
// out: the stated steps to the bit.
TYPED_TEST(PowerOfTwoCodelets, SixtyFourPointsFollowTheStatedSteps) {
  using T = TypeParam;
  for (unsigned seed = 1; seed <= 4; ++seed)
    for (bool forward : {true, false})
      for (bool scaled : {false, true})
        for (bool split : {false, true})
          for (bool inPlace : {false, true}) {
            const auto x = randomPoints<T>(64, seed);
            // 1/64 is a power of two, so the multiplication is exact on this data and the
            // comparison holds wherever a member applies the scale.
            const T scale = T(1) / 64;
            EXPECT_TRUE(sameBits(runPowerOfTwo<6>(split, forward, scaled, inPlace, x, scale),
                                 reference64(forward, scaled, x, scale)))
                << nameOf(split, forward, scaled, inPlace) << " seed " << seed;
          }
}

// Four points: a0, a1 = x0 + x2, x1 + x3; b0, b1 = x0 - x2, x1 - x3; X0, X2 = a0 +- a1 and
// X1, X3 = b0 +- sigma i b1, the rotation an exchange of the parts and a change of sign. The
// bits hold for zeros of either sign and infinities, whose sums alone may make a NaN.
TYPED_TEST(PowerOfTwoCodelets, FourPointsRotateByExchanges) {
  using T = TypeParam;
  const T inf = std::numeric_limits<T>::infinity();
  const T values[] = {T(0), T(-0.0), T(1), T(-1.5), inf, -inf};
  // Any NaN matches any NaN, since sign and payload are not fixed; other values must agree to the
  // bit, so -0 and +0 differ.
  const auto same = [](T a, T b) {
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
  };
  std::mt19937 random(7);
  for (int trial = 0; trial < 200; ++trial) {
    std::vector<Z<T>> x(4);
    for (auto& v : x) v = {values[random() % 6], values[random() % 6]};
    for (bool forward : {true, false})
      for (bool scaled : {false, true})
        for (bool split : {false, true}) {
          // A quarter leaves the zeros and infinities as they are and only shifts the exponent of
          // 1 and -1.5.
          const T scale = T(0.25);
          std::vector<Z<T>> u = x;
          if (scaled)
            for (auto& v : u) v = mul(scale, v);
          const Z<T> a0 = add(u[0], u[2]), a1 = add(u[1], u[3]), b0 = sub(u[0], u[2]);
          // The rotation must not be a complex multiplication: a factor with a zero part times an
          // infinity would make a NaN where an exchange keeps the infinity.
          const Z<T> b1 = timesSigmaI(forward, sub(u[1], u[3]));
          const Z<T> expected[] = {add(a0, a1), add(b0, b1), sub(a0, a1), sub(b0, b1)};
          // Odd trials run in place and even ones out of place, on fresh random points each time.
          const auto y = runPowerOfTwo<2>(split, forward, scaled, trial % 2 == 1, x, scale);
          for (int k = 0; k < 4; ++k)
            EXPECT_TRUE(same(y[k].re, expected[k].re) && same(y[k].im, expected[k].im))
                << nameOf(split, forward, scaled, trial % 2 == 1) << " X" << k << " = (" << y[k].re
                << ", " << y[k].im << "), not (" << expected[k].re << ", " << expected[k].im << ")";
        }
  }
}

}  // namespace
