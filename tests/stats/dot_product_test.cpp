// DotProd: float forms bit for bit in their stated order, integer forms exact or in their
// stated double order, at awkward lengths over fenced arrays.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "stats/stats_support.h"
#include "vyxs.h"

namespace {

using vyx::test::Fenced;
using vyx::test::foldLanes;
using vyx::test::sameBits;
using vyx::test::spreadValues;

// The halving tree of lanes, lane j + n/2 onto lane j, by add(lower, upper).
template <class Acc, class Add>
Acc foldWith(std::vector<Acc> v, Add add) {
  // Eight lanes fold 4 to 7 onto 0 to 3, then 2 and 3 onto 0 and 1, then 1 onto 0. The lane count
  // must be a power of two: six lanes would give halves of 3 and 1, and lane 2 would be lost.
  for (std::size_t half = v.size() / 2; half >= 1; half /= 2)
    for (std::size_t j = 0; j < half; ++j) v[j] = add(v[j], v[j + half]);
  return v[0];
}

// kAcc accumulators of W lanes over groups of kAcc * W, paired as (A + B) + (C + D), then a
// padded group of W from padFrom on or fused steps one by one; each addition add(x, y).
template <class Acc, int W, class T, class Add = std::plus<>>
Acc realReference(const T* a, const T* b, std::int64_t len, std::int64_t padFrom, Add add = {}) {
  // With 16 lanes a group is 64 elements, so a length of 200 has 192 in whole groups and 8 left
  // over.
  const std::int64_t group = 4 * W, whole = len / group * group;
  std::vector<std::vector<Acc>> acc(4, std::vector<Acc>(W, Acc(0)));
  for (std::int64_t i = 0; i < whole; ++i) {
    // The place within the group picks accumulator and lane: with 16 lanes, index 100 is place 36
    // of its group, so accumulator 2, lane 4.
    Acc& lane = acc[(i % group) / W][i % W];
    // Both factors widen to Acc first, so the product of two floats is exact in double, and the
    // fused step rounds once. A separate product and sum could differ in the last bit.
    lane = std::fma(static_cast<Acc>(a[i]), static_cast<Acc>(b[i]), lane);
  }
  std::vector<Acc> total(W);
  // Rounding depends on this pairing, and so does the operand order that add sees, so it may not
  // be regrouped even where the exact sum is the same.
  for (int j = 0; j < W; ++j) total[j] = add(add(acc[0][j], acc[1][j]), add(acc[2][j], acc[3][j]));
  Acc s = foldWith(total, add);
  // With 16 lanes and padFrom 12, length 76 leaves 12 elements and takes this branch, while 75
  // leaves 11 and takes the fused steps below.
  if (len - whole >= padFrom) {
    std::vector<Acc> e(W, Acc(0));
    for (std::int64_t i = whole; i < len; ++i) {
      // The rest may be longer than one vector, so the lane wraps: 63 elements over 16 lanes put
      // four in lanes 0 to 14 and three in lane 15.
      Acc& lane = e[(i - whole) % W];
      lane = std::fma(static_cast<Acc>(a[i]), static_cast<Acc>(b[i]), lane);
    }
    // The rest is folded on its own and enters as the second operand, so it does not mix with the
    // groups' lanes before the last addition.
    return add(s, foldWith(e, add));
  }
  // A short rest is fused straight into the folded sum, in index order; with no rest the loop does
  // not run and the folded sum is the result.
  for (std::int64_t i = whole; i < len; ++i)
    s = std::fma(static_cast<Acc>(a[i]), static_cast<Acc>(b[i]), s);
  return s;
}

// The double form has its own order: four accumulators of four lanes, a plain product and sum
// inside groups of 16, and fused steps for the last elements. Length 31 runs one group of 16, one
// half group of 8 and 7 single steps.
double dot64fReference(const double* a, const double* b, std::int64_t len) {
  double acc[4][4] = {};
  std::int64_t i = 0;
  for (; i + 16 <= len; i += 16)
    for (int k = 0; k < 16; ++k) acc[k / 4][k % 4] += a[i + k] * b[i + k];
  // A half group continues in the first two accumulators instead of opening new ones, so it is
  // rounded together with what they already hold.
  if (len - i >= 8) {
    for (int k = 0; k < 8; ++k) acc[k / 4][k % 4] += a[i + k] * b[i + k];
    i += 8;
  }
  // The singles go into one lane before any accumulators are combined; adding them to the finished
  // sum would round differently.
  for (; i < len; ++i) acc[0][0] = std::fma(a[i], b[i], acc[0][0]);
  double s[4];
  // Here the accumulators add left to right and the lanes below as neighbours, 0 with 1 and 2 with
  // 3, unlike the pairs and halving tree of realReference.
  for (int j = 0; j < 4; ++j) s[j] = ((acc[0][j] + acc[1][j]) + acc[2][j]) + acc[3][j];
  return (s[0] + s[1]) + (s[2] + s[3]);
}

// Sources are interleaved, element i at 2i and 2i + 1, and len counts complex elements. Real and
// imaginary parts gather in separate lanes; tailInLanes sends the rest into those same lanes, and
// padFrom then has no effect.
template <class Acc, int W, class T>
std::pair<Acc, Acc> complexReference(const T* a, const T* b, std::int64_t len, std::int64_t padFrom,
                                     bool tailInLanes) {
  std::vector<Acc> r(W, Acc(0)), im(W, Acc(0));
  // Four fused steps whose order fixes the rounding. For 1 + 2i times 3 + 4i the real part goes 3,
  // then 3 - 8 = -5, and the imaginary part 6, then 6 + 4 = 10.
  auto step = [](Acc ar, Acc ai, Acc br, Acc bi, Acc& re, Acc& imag) {
    re = std::fma(ar, br, re);
    re = std::fma(-ai, bi, re);
    imag = std::fma(ai, br, imag);
    imag = std::fma(ar, bi, imag);
  };
  const std::int64_t whole = len / W * W;
  auto at = [](const T* p, std::int64_t k) { return static_cast<Acc>(p[k]); };
  for (std::int64_t i = 0; i < (tailInLanes ? len : whole); ++i)
    step(at(a, 2 * i), at(a, 2 * i + 1), at(b, 2 * i), at(b, 2 * i + 1), r[i % W], im[i % W]);
  Acc re = foldLanes(r), imag = foldLanes(im);
  if (tailInLanes) return {re, imag};
  // The rest is shorter than W, so a padded lane receives at most one element and the others stay
  // zero.
  if (len - whole >= padFrom) {
    std::vector<Acc> pr(W, Acc(0)), pi(W, Acc(0));
    for (std::int64_t i = whole; i < len; ++i) {
      // From a fresh lane the second product is rounded first and only the other is fused onto it,
      // which can differ in the last bit from the two fused steps above.
      pr[i - whole] = std::fma(at(a, 2 * i), at(b, 2 * i), -(at(a, 2 * i + 1) * at(b, 2 * i + 1)));
      pi[i - whole] = std::fma(at(a, 2 * i + 1), at(b, 2 * i), at(a, 2 * i) * at(b, 2 * i + 1));
    }
    return {re + foldLanes(pr), imag + foldLanes(pi)};
  }
  for (std::int64_t i = whole; i < len; ++i)
    step(at(a, 2 * i), at(a, 2 * i + 1), at(b, 2 * i), at(b, 2 * i + 1), re, imag);
  return {re, imag};
}

// A real factor scales both parts of its complex partner, so the two sums never mix and each
// element costs one fused step per part.
template <class Acc, int W, class A, class B>
std::pair<Acc, Acc> realComplexReference(const A* a, const B* b, std::int64_t len,
                                         std::int64_t padFrom) {
  std::vector<Acc> r(W, Acc(0)), im(W, Acc(0));
  const std::int64_t whole = len / W * W;
  for (std::int64_t i = 0; i < whole; ++i) {
    r[i % W] = std::fma(static_cast<Acc>(a[i]), static_cast<Acc>(b[2 * i]), r[i % W]);
    im[i % W] = std::fma(static_cast<Acc>(a[i]), static_cast<Acc>(b[2 * i + 1]), im[i % W]);
  }
  Acc re = foldLanes(r), imag = foldLanes(im);
  // A padFrom of INT64_MAX is out of reach of any rest, which leaves only the single fused steps.
  if (len - whole >= padFrom) {
    std::vector<Acc> pr(W, Acc(0)), pi(W, Acc(0));
    for (std::int64_t i = whole; i < len; ++i) {
      pr[i - whole] = static_cast<Acc>(a[i]) * static_cast<Acc>(b[2 * i]);
      pi[i - whole] = static_cast<Acc>(a[i]) * static_cast<Acc>(b[2 * i + 1]);
    }
    return {re + foldLanes(pr), imag + foldLanes(pi)};
  }
  for (std::int64_t i = whole; i < len; ++i) {
    re = std::fma(static_cast<Acc>(a[i]), static_cast<Acc>(b[2 * i]), re);
    imag = std::fma(static_cast<Acc>(a[i]), static_cast<Acc>(b[2 * i + 1]), imag);
  }
  return {re, imag};
}

// The lengths fall on both sides of the thresholds: 4 and 5, 6 and 7, 7 and 8 for the short rests,
// 75 and 76 for a rest of 11 or 12 after one group of 64.
const std::int64_t kLengths[] = {1,  3,  4,  5,  6,  7,  8,  9,  11, 12, 13,  15,  16,  17,  23,
                                 24, 31, 32, 33, 40, 63, 64, 65, 75, 76, 100, 127, 128, 200, 1000};

template <class T>
std::vector<T> values(std::int64_t count, std::uint64_t seed) {
  return spreadValues<T>(count, seed);
}

// The seeds depend on the length and differ between the arrays, so a failing length can be
// reproduced alone.
TEST(DotProd, RealFloatsFollowTheirOrder) {
  for (const std::int64_t len : kLengths) {
    Fenced<float> a(len), b(len);
    Fenced<double> c(len), d(len);
    vyx::test::fill(a, values<float>(len, 1 + len));
    vyx::test::fill(b, values<float>(len, 2 + len));
    vyx::test::fill(c, values<double>(len, 3 + len));
    vyx::test::fill(d, values<double>(len, 4 + len));
    float f = 0;
    double g = 0;
    ASSERT_EQ(vyxsDotProd_32f(a.data(), b.data(), len, &f), vyxStsOk);
    // Float accumulators have 16 lanes and pad a rest of 12 or more; the double form below has 8
    // lanes and pads from 8.
    EXPECT_TRUE(sameBits(f, realReference<float, 16>(a.data(), b.data(), len, 12))) << len;
    ASSERT_EQ(vyxsDotProd_32f64f(a.data(), b.data(), len, &g), vyxStsOk);
    EXPECT_TRUE(sameBits(g, realReference<double, 8>(a.data(), b.data(), len, 8))) << len;
    ASSERT_EQ(vyxsDotProd_64f_L(c.data(), d.data(), len, &g), vyxStsOk);
    EXPECT_TRUE(sameBits(g, dot64fReference(c.data(), d.data(), len))) << len;
    ASSERT_EQ(vyxsDotProd_64f(c.data(), d.data(), len, &g), vyxStsOk);
    EXPECT_TRUE(sameBits(g, dot64fReference(c.data(), d.data(), len))) << len;
  }
}

// Of two NaNs, the one survives that the order's additions keep, each its first operand's (a
// fold's lower lanes'), as the processor's addition does: under every compiler, which would
// otherwise swap the operands of some. Two payloads in elements whose products first meet in
// each kind of addition: two accumulators, the pairs of accumulators, each fold step, the
// groups' sum and a padded rest, and within the rest; never in one accumulator's lane, whose
// fused steps leave the choice to the instruction's form.
TEST(DotProd, TwoNaNsMeetInTheirOrder) {
  // Spells out which NaN wins instead of leaving it to x + y, where the compiler may swap the
  // operands.
  const auto inOrder = [](auto x, auto y) { return std::isnan(x) ? x : std::isnan(y) ? y : x + y; };
  struct Meeting {
    bool wide;  // DotProd_32f64f: accumulators of 8 lanes over groups of 32
    // Indices into the first source. With 16 lanes, 3 and 19 are lane 3 of accumulators 0 and 1
    // and meet in A + B; 37 and 53 meet in C + D; 64 and 72 are lanes 0 and 8 and meet in the
    // first fold step.
    std::int64_t first, second;
  };
  const Meeting meetings[] = {{false, 3, 19},   {false, 37, 53},   {false, 5, 37}, {false, 64, 72},
                              {false, 1, 5},    {false, 1, 3},     {false, 0, 1},  {false, 20, 64},
                              {false, 10, 130}, {false, 128, 136}, {true, 3, 11},  {true, 19, 27},
                              {true, 3, 19},    {true, 32, 36},    {true, 1, 3},   {true, 0, 1},
                              {true, 10, 130},  {true, 128, 132}};
  // A rest of 13 reaches both thresholds, 12 and 8, so it is padded in either form and its lanes
  // have a fold of their own.
  constexpr std::int64_t kLen = 141;  // two groups of 64 (four of 32) and a padded rest of 13
  for (const Meeting& m : meetings)
    for (const bool swapped : {false, true}) {
      Fenced<float> a(kLen), b(kLen);
      std::vector<float> x = values<float>(kLen, 5), y = values<float>(kLen, 6);
      // Two quiet NaNs that differ in sign and payload, so the bits of the result tell which one
      // survived.
      const std::uint32_t payloads[2] = {0x7FC01234u, 0xFFC04321u};
      // The bits are copied in, not assigned as numbers. Swapping the two shows that position
      // decides the survivor and not its sign or payload.
      std::memcpy(&x[static_cast<std::size_t>(m.first)], &payloads[swapped ? 1 : 0], 4);
      std::memcpy(&x[static_cast<std::size_t>(m.second)], &payloads[swapped ? 0 : 1], 4);
      vyx::test::fill(a, x);
      vyx::test::fill(b, y);
      if (m.wide) {
        double g = 0;
        ASSERT_EQ(vyxsDotProd_32f64f(a.data(), b.data(), kLen, &g), vyxStsOk);
        EXPECT_TRUE(sameBits(g, realReference<double, 8>(a.data(), b.data(), kLen, 8, inOrder)))
            << m.first << " and " << m.second;
      } else {
        float f = 0;
        ASSERT_EQ(vyxsDotProd_32f(a.data(), b.data(), kLen, &f), vyxStsOk);
        EXPECT_TRUE(sameBits(f, realReference<float, 16>(a.data(), b.data(), kLen, 12, inOrder)))
            << m.first << " and " << m.second;
      }
    }
}

TEST(DotProd, ComplexFloatsFollowTheirOrder) {
  for (const std::int64_t len : kLengths) {
    Fenced<float> real(len);
    Fenced<double> realDouble(len);
    Fenced<Vyx32fc> a(len), b(len);
    Fenced<Vyx64fc> c(len), d(len);
    vyx::test::fill(real, values<float>(len, 5 + len));
    vyx::test::fill(realDouble, values<double>(len, 6 + len));
    // The flat arrays stay as the references' input, while the same bytes are copied into the
    // complex arrays below: 8 bytes an element for float pairs, 16 for double.
    const auto fa = values<float>(2 * len, 7 + len), fb = values<float>(2 * len, 8 + len);
    const auto da = values<double>(2 * len, 9 + len), db = values<double>(2 * len, 10 + len);
    std::memcpy(static_cast<void*>(a.data()), fa.data(), 8 * len);
    std::memcpy(static_cast<void*>(b.data()), fb.data(), 8 * len);
    std::memcpy(static_cast<void*>(c.data()), da.data(), 16 * len);
    std::memcpy(static_cast<void*>(d.data()), db.data(), 16 * len);
    Vyx32fc f{};
    Vyx64fc g{};
    // Compares both parts by their bits; generic, so that it takes the float and the double
    // complex results alike.
    auto expectPair = [len](auto got, auto expected) {
      EXPECT_TRUE(sameBits(got.re, expected.first) && sameBits(got.im, expected.second)) << len;
    };
    ASSERT_EQ(vyxsDotProd_32fc(a.data(), b.data(), len, &f), vyxStsOk);
    expectPair(f, complexReference<float, 16>(fa.data(), fb.data(), len, 5, false));
    ASSERT_EQ(vyxsDotProd_32fc64fc(a.data(), b.data(), len, &g), vyxStsOk);
    // The rest goes into the lanes here, so the 0 passed as padFrom is not looked at.
    expectPair(g, complexReference<double, 8>(fa.data(), fb.data(), len, 0, true));
    ASSERT_EQ(vyxsDotProd_64fc_L(c.data(), d.data(), len, &g), vyxStsOk);
    expectPair(g, complexReference<double, 8>(da.data(), db.data(), len, 0, true));
    ASSERT_EQ(vyxsDotProd_64fc(c.data(), d.data(), len, &g), vyxStsOk);
    expectPair(g, complexReference<double, 8>(da.data(), db.data(), len, 0, true));
    ASSERT_EQ(vyxsDotProd_32f32fc(real.data(), a.data(), len, &f), vyxStsOk);
    expectPair(f, realComplexReference<float, 16>(real.data(), fa.data(), len, 7));
    ASSERT_EQ(vyxsDotProd_32f32fc64fc_L(real.data(), a.data(), len, &g), vyxStsOk);
    expectPair(g, realComplexReference<double, 8>(real.data(), fa.data(), len, INT64_MAX));
    ASSERT_EQ(vyxsDotProd_32f32fc64fc(real.data(), a.data(), len, &g), vyxStsOk);
    expectPair(g, realComplexReference<double, 8>(real.data(), fa.data(), len, INT64_MAX));
    ASSERT_EQ(vyxsDotProd_64f64fc(realDouble.data(), c.data(), len, &g), vyxStsOk);
    expectPair(g, realComplexReference<double, 8>(realDouble.data(), da.data(), len, INT64_MAX));
  }
  // A case small enough to check by hand: -5 + 10i is the plain product. With the second factor
  // conjugated the real part would be 3 + 8 = 11.
  const Vyx32fc x = {1, 2}, y = {3, 4};
  Vyx32fc r{};
  ASSERT_EQ(vyxsDotProd_32fc(&x, &y, 1, &r), vyxStsOk);
  EXPECT_EQ(r.re, -5);
  EXPECT_EQ(r.im, 10);
}

TEST(DotProd, IntegerProductsAreExact) {
  // Each product is 2^30 and four make 2^32, one bit more than 32 bits hold; as a power of two it
  // is exact in float as well.
  const Vyx16s low[4] = {-32768, -32768, -32768, -32768};
  Vyx64s wide = 0;
  ASSERT_EQ(vyxsDotProd_16s64s(low, low, 4, &wide), vyxStsOk);
  EXPECT_EQ(wide, Vyx64s{1} << 32);
  float f = 0;
  ASSERT_EQ(vyxsDotProd_16s32f(low, low, 4, &f), vyxStsOk);
  EXPECT_EQ(f, 4294967296.0f);
  // 2^40 = 1024 products of 2^30.
  std::vector<Vyx16s> big(1024, -32768);
  struct Case {
    int scaleFactor;
    Vyx32s result;
  };
  // The sum is 2^40 and the factor divides by a power of two: 40 gives 1, 41 gives 0.5 and rounds
  // to even 0, 39 gives 2. At 0 and -31 the value passes INT32_MAX and saturates.
  for (const Case c : {Case{40, 1}, Case{41, 0}, Case{39, 2}, Case{-31, INT32_MAX},
                       Case{0, INT32_MAX}, Case{63, 0}}) {
    Vyx32s r = 0;
    ASSERT_EQ(vyxsDotProd_16s32s_Sfs(big.data(), big.data(), 1024, &r, c.scaleFactor), vyxStsOk);
    EXPECT_EQ(r, c.result) << c.scaleFactor;
  }
  const Vyx16s neg[2] = {-3, 5};
  const Vyx16s pos[2] = {1, 1};
  Vyx32s r = 0;
  ASSERT_EQ(vyxsDotProd_16s32s_Sfs(neg, pos, 2, &r, 2), vyxStsOk);  // 2 / 4 = 0.5 to even
  EXPECT_EQ(r, 0);
  // The second pair brings both products near 2^30. Its real part is 2^30 + 32768 * 32767 =
  // 2147450880 and its imaginary part only 32768, so a lost sign would show.
  const Vyx16sc ca[2] = {{1, 2}, {-32768, -32768}}, cb[2] = {{3, 4}, {-32768, 32767}};
  Vyx64sc cr{};
  ASSERT_EQ(vyxsDotProd_16sc64sc(ca, cb, 2, &cr), vyxStsOk);
  EXPECT_EQ(cr.re, -5 + (1073741824LL - (-32768LL * 32767)));
  EXPECT_EQ(cr.im, 10 + (-32768LL * 32767 + 1073741824LL));
  ASSERT_EQ(vyxsDotProd_16s16sc64sc(low, cb, 2, &cr), vyxStsOk);
  EXPECT_EQ(cr.re, -32768LL * 3 + 1073741824LL);
  EXPECT_EQ(cr.im, -32768LL * 4 - 32768LL * 32767);
}

// The double order of the 32-bit forms, with the address-dependent head of 16s32s32s.
template <class A>
Vyx32s doubleReference(const A* a, const Vyx32s* b, std::int64_t len, int scaleFactor) {
  double accA[2] = {0, 0}, accB[2] = {0, 0};
  auto p = [&](std::int64_t i) { return static_cast<double>(a[i]) * static_cast<double>(b[i]); };
  std::int64_t i = 0;
  // The element size selects the schedule: 32-bit sources go in groups of six whatever their
  // address, 16-bit ones step singly up to a 16-byte boundary first.
  if (sizeof(A) == 4) {
    // The bound leaves 6 to 11 elements for the single steps: length 12 runs one group and leaves
    // 6, length 23 runs two and leaves 11.
    if (len >= 12)
      for (; i < (len - 6) / 6 * 6; i += 6) {
        accA[0] += p(i), accA[1] += p(i + 1), accB[0] += p(i + 2), accB[1] += p(i + 3);
        accA[0] += p(i + 4), accA[1] += p(i + 5);
      }
  } else {
    while (i < len && reinterpret_cast<std::uintptr_t>(a + i) % 16 != 0) accA[0] += p(i++);
    // From the boundary on, elements go round four lanes, two in each accumulator, eight at a
    // time; up to seven remain for lane 0.
    for (; i + 8 <= len; i += 8)
      for (int k = 0; k < 8; k += 4)
        accA[0] += p(i + k), accA[1] += p(i + k + 1), accB[0] += p(i + k + 2),
            accB[1] += p(i + k + 3);
  }
  for (; i < len; ++i) accA[0] += p(i);
  // The clamp changes no result for these lengths: beyond 93 the scaled sum is under one half, and
  // at -31 a sum of 1 already becomes 2^31 and saturates.
  const double v = ((accA[0] + accB[0]) + (accA[1] + accB[1])) *
                   std::ldexp(1.0, -std::clamp(scaleFactor, -31, 93));
  // The range is checked before the conversion, because converting a double outside the range of
  // the integer type is undefined.
  if (v > 2147483647.0) return INT32_MAX;
  if (v < -2147483648.0) return INT32_MIN;
  return static_cast<Vyx32s>(std::nearbyint(v));
}

TEST(DotProd, DoubleAccumulatedIntegersFollowTheirOrder) {
  std::mt19937 random(3);
  for (const std::int64_t len : kLengths)
    for (int scaleFactor : {0, 20, 40, 100, -40}) {
      std::vector<Vyx32s> a(len + 8), b(len);
      // Eight spare elements leave room for the shifted starts below, the last of which reads up
      // to index len + 6.
      std::vector<Vyx16s> s(len + 8);
      for (auto& x : a) x = static_cast<Vyx32s>(random());
      // Random right shifts vary the magnitude from full range down to about one bit, so small and
      // large products mix in one sum.
      for (auto& x : b) x = static_cast<Vyx32s>(random()) >> (random() % 31);
      for (auto& x : s) x = static_cast<Vyx16s>(random());
      Vyx32s r = 0;
      ASSERT_EQ(vyxsDotProd_32s_Sfs(a.data(), b.data(), len, &r, scaleFactor), vyxStsOk);
      EXPECT_EQ(r, doubleReference(a.data(), b.data(), len, scaleFactor)) << len;
      // Eight starts two bytes apart meet every position of a 16-bit element within 16 bytes, and
      // so heads of 0 to 7 single steps.
      for (int shift = 0; shift < 8; ++shift) {
        ASSERT_EQ(vyxsDotProd_16s32s32s_Sfs(s.data() + shift, b.data(), len, &r, scaleFactor),
                  vyxStsOk);
        EXPECT_EQ(r, doubleReference(s.data() + shift, b.data(), len, scaleFactor)) << len;
      }
    }
  // The address shows in the result: 1024 products of 2^45, one of 4, then 1024 of -2^45.
  // From an odd pSrc1 they all run one by one, and 2^55 + 4 rounds back to 2^55; from a
  // 16-byte boundary each of the four lanes peaks at 2^53 and keeps the 4. The exact sum 4
  // at scaleFactor 2 is 1.
  const std::int64_t len = 2049;
  std::vector<Vyx16s> a(len, -32768);
  std::vector<Vyx32s> b(len, -(1 << 30));
  a[1024] = 2, b[1024] = 2;
  std::fill(b.begin() + 1025, b.end(), 1 << 30);
  // Doubles near 2^55 are 8 apart, so adding 4 is a tie that goes back to 2^55, and the sum ends
  // at 0. Near 2^53 they are 2 apart and the 4 is kept, which scaled by 2^-2 gives 1.
  for (const auto& [offset, expected] : {std::pair{0, 1}, std::pair{32, 1}, std::pair{1, 0}}) {
    const vyx::test::Placed<Vyx16s> src(len, offset);
    // Copied as bytes, since at offset 1 the destination is not aligned for a 16-bit element.
    std::memcpy(static_cast<void*>(src.data()), a.data(), 2 * len);
    Vyx32s r = -1;
    ASSERT_EQ(vyxsDotProd_16s32s32s_Sfs(src.data(), b.data(), len, &r, 2), vyxStsOk);
    EXPECT_EQ(r, expected) << "pSrc1 at " << offset;
  }
}

TEST(DotProd, DoubleAccumulatedIntegersRoundToNearestInAnyMode) {
  const Vyx32s a[1] = {3}, b[1] = {1};
  Vyx32s r = 0;
  // Toward zero would turn 1.5 into 1, so the expected 2 shows that the call rounds to nearest
  // whatever mode its caller has set.
  ASSERT_EQ(std::fesetround(FE_TOWARDZERO), 0);
  const VyxStatus status = vyxsDotProd_32s_Sfs(a, b, 1, &r, 1);  // 1.5 to even
  // Read before the mode is restored, to see that the call left the caller's mode in place.
  const int mode = std::fegetround();
  // Restored before the expectations, so that neither they nor later tests run in the changed
  // mode.
  std::fesetround(FE_TONEAREST);
  EXPECT_EQ(status, vyxStsOk);
  EXPECT_EQ(r, 2);
  EXPECT_EQ(mode, FE_TOWARDZERO);
}

TEST(DotProd, ChecksPointersThenLength) {
  const float a[1] = {1};
  float r = 5;
  EXPECT_EQ(vyxsDotProd_32f(nullptr, a, 1, &r), vyxStsNullPointer);
  // Both arguments are wrong here, and the pointer's status is the one returned.
  EXPECT_EQ(vyxsDotProd_32f(a, nullptr, 0, &r), vyxStsNullPointer);
  EXPECT_EQ(vyxsDotProd_32f(a, a, 1, nullptr), vyxStsNullPointer);
  EXPECT_EQ(vyxsDotProd_32f(a, a, 0, &r), vyxStsBadSize);
  double d = 5;
  EXPECT_EQ(vyxsDotProd_32f64f_L(a, a, -1, &d), vyxStsBadSize);
  const double b[1] = {1};
  const Vyx32fc c[1] = {{1, 1}};
  const Vyx64fc e[1] = {{1, 1}};
  Vyx64fc z{5, 5};
  EXPECT_EQ(vyxsDotProd_64f(b, nullptr, 1, &d), vyxStsNullPointer);
  EXPECT_EQ(vyxsDotProd_64f(b, b, 0, &d), vyxStsBadSize);
  EXPECT_EQ(vyxsDotProd_64fc(e, e, 1, nullptr), vyxStsNullPointer);
  EXPECT_EQ(vyxsDotProd_64fc(e, e, -1, &z), vyxStsBadSize);
  EXPECT_EQ(vyxsDotProd_32f32fc64fc(nullptr, c, 1, &z), vyxStsNullPointer);
  EXPECT_EQ(vyxsDotProd_32f32fc64fc(a, c, 0, &z), vyxStsBadSize);
  // The outputs still hold their starting 5, so a rejected call writes no result.
  EXPECT_EQ(r, 5);
  EXPECT_EQ(d, 5);
  EXPECT_TRUE(z.re == 5 && z.im == 5);
  // Infinity times zero is NaN by IEEE arithmetic; it comes back as an ordinary result with the
  // normal status.
  const float inf[1] = {INFINITY}, zero[1] = {0};
  ASSERT_EQ(vyxsDotProd_32f(inf, zero, 1, &r), vyxStsOk);
  EXPECT_TRUE(std::isnan(r));
}

}  // namespace
