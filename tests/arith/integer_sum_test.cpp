// Scaled integer sums and differences against the 128-bit rule, over extreme values and every
// class of scale factor, in place too; 8-bit sums exhaustively.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "arith/scaled_reference.h"
#include "support/compare.h"
#include "support/fenced.h"
#include "support/inputs.h"
#include "vyxs/arith.h"

namespace {

using vyx::test::Fence;
using vyx::test::Fenced;
using vyx::test::Int128;
using vyx::test::kScaleFactors;
using vyx::test::scaledResult;

enum class Exact { kSum, kDifference };  // a + b, or a - b

// Operand order matters only for the difference, so callers swap the arguments beforehand. Working
// in 128 bits keeps extremes exact: 2147483647 - (-2147483648) is 4294967295, beyond a signed
// 32-bit integer.
Int128 exactOf(Exact e, Int128 a, Int128 b) { return e == Exact::kSum ? a + b : a - b; }

// Two vectors over components: run(first, second, dst, len, sf); the exact result takes
// (second, first) for Sub, which subtracts the first source from the second.
template <class T>
struct VectorCase {
  std::string name;
  // The length argument counts elements, not components, so a complex case of length 67 covers 134
  // values of T.
  std::function<VyxStatus(const T*, const T*, T*, int, int)> run;
  // The second pointer is both the second operand and the destination.
  std::function<VyxStatus(const T*, T*, int, int)> runInPlace;
  Exact exact;
  // Swaps the operands given to exactOf; it would make no difference to a sum.
  bool secondMinusFirst;
  // Number of T values in one element: 1 for real types, 2 for complex ones.
  int components;
};

// Checks the out-of-place form against the 128-bit rule, then uses that verified output as the
// reference for the in-place form. A failed ASSERT leaves only this function, so the calling test
// goes on to its remaining cases.
template <class T>
void checkVectors(const VectorCase<T>& c) {
  constexpr int kElements = 67;
  const int n = kElements * c.components;
  // Different seeds keep the operands distinct, so a swapped subtraction shows up.
  const std::vector<T> first = vyx::test::seededValues<T>(n, 1),
                       second = vyx::test::seededValues<T>(n, 2);
  for (int sf : kScaleFactors) {
    // Fresh buffers for each factor, because the in-place call below overwrites b.
    Fenced<T> a(n), b(n), dst(n);
    std::copy(first.begin(), first.end(), a.data());
    std::copy(second.begin(), second.end(), b.data());
    ASSERT_EQ(c.run(a.data(), b.data(), dst.data(), kElements, sf), vyxStsOk) << c.name;
    for (int i = 0; i < n; ++i) {
      // For Sub with first 5 and second 3, x becomes 3 and y 5, so the exact value is -2. An
      // unsigned T must then saturate to 0.
      const Int128 x = c.secondMinusFirst ? second[i] : first[i];
      const Int128 y = c.secondMinusFirst ? first[i] : second[i];
      ASSERT_EQ(dst[i], scaledResult<T>(exactOf(c.exact, x, y), sf))
          << c.name << " sf " << sf << " i " << i << " " << +first[i] << " " << +second[i];
    }
    ASSERT_EQ(c.runInPlace(a.data(), b.data(), kElements, sf), vyxStsOk);
    for (int i = 0; i < n; ++i) ASSERT_EQ(b[i], dst[i]) << c.name << " in place, sf " << sf;
  }
}

// T is the component type in which results are compared, E the element type the function takes.
// They differ for complex data, where the casts rely on E being laid out as consecutive T values.
template <class T, class E = T>
VectorCase<T> vectorCase(std::string name, VyxStatus (*run)(const E*, const E*, E*, int, int),
                         VyxStatus (*inPlace)(const E*, E*, int, int), Exact exact) {
  // The initialisers follow the field order of VectorCase, so reordering the fields means
  // reordering these. Every difference is marked as second minus first, and the size ratio gives
  // the component count: a Vyx16sc of two Vyx16s yields 2.
  return {name,
          [run](const T* a, const T* b, T* d, int len, int sf) {
            return run(reinterpret_cast<const E*>(a), reinterpret_cast<const E*>(b),
                       reinterpret_cast<E*>(d), len, sf);
          },
          [inPlace](const T* a, T* b, int len, int sf) {
            return inPlace(reinterpret_cast<const E*>(a), reinterpret_cast<E*>(b), len, sf);
          },
          exact,
          exact == Exact::kDifference,
          static_cast<int>(sizeof(E) / sizeof(T))};
}

TEST(IntegerSum, TwoVectorsFollowTheRuleAtEveryScaleFactor) {
  checkVectors(vectorCase<Vyx8u>("Add_8u", vyxsAdd_8u_Sfs, vyxsAdd_8u_ISfs, Exact::kSum));
  checkVectors(vectorCase<Vyx8u>("Sub_8u", vyxsSub_8u_Sfs, vyxsSub_8u_ISfs, Exact::kDifference));
  checkVectors(vectorCase<Vyx16s>("Add_16s", vyxsAdd_16s_Sfs, vyxsAdd_16s_ISfs, Exact::kSum));
  checkVectors(
      vectorCase<Vyx16s>("Sub_16s", vyxsSub_16s_Sfs, vyxsSub_16s_ISfs, Exact::kDifference));
  checkVectors(vectorCase<Vyx16u>("Add_16u", vyxsAdd_16u_Sfs, vyxsAdd_16u_ISfs, Exact::kSum));
  checkVectors(
      vectorCase<Vyx16u>("Sub_16u", vyxsSub_16u_Sfs, vyxsSub_16u_ISfs, Exact::kDifference));
  // Complex forms name both types, so each real and imaginary part is checked as a separate
  // Vyx16s.
  checkVectors(
      vectorCase<Vyx16s, Vyx16sc>("Add_16sc", vyxsAdd_16sc_Sfs, vyxsAdd_16sc_ISfs, Exact::kSum));
  checkVectors(vectorCase<Vyx16s, Vyx16sc>("Sub_16sc", vyxsSub_16sc_Sfs, vyxsSub_16sc_ISfs,
                                           Exact::kDifference));
  checkVectors(vectorCase<Vyx32s>("Add_32s", vyxsAdd_32s_Sfs, vyxsAdd_32s_ISfs, Exact::kSum));
  checkVectors(
      vectorCase<Vyx32s>("Sub_32s", vyxsSub_32s_Sfs, vyxsSub_32s_ISfs, Exact::kDifference));
  checkVectors(
      vectorCase<Vyx32s, Vyx32sc>("Add_32sc", vyxsAdd_32sc_Sfs, vyxsAdd_32sc_ISfs, Exact::kSum));
  checkVectors(vectorCase<Vyx32s, Vyx32sc>("Sub_32sc", vyxsSub_32sc_Sfs, vyxsSub_32sc_ISfs,
                                           Exact::kDifference));
}

// A constant over components: the exact result is x op val, or val - x for SubCRev.
template <class T>
struct ConstantCase {
  std::string name;
  // The constant arrives as a pointer to its components, which lets one signature serve real and
  // complex constants.
  std::function<VyxStatus(const T*, const T* val, T*, int, int)> run;
  std::function<VyxStatus(const T* val, T*, int, int)> runInPlace;
  Exact exact;
  // Selects val - x instead of x - val.
  bool constantFirst;
  int components;
};

// Runs each scale factor with each constant, checking the out-of-place results first and then
// requiring the in-place form to reproduce them.
template <class T>
void checkConstants(const ConstantCase<T>& c) {
  constexpr int kElements = 35;
  const int n = kElements * c.components;
  const std::vector<T> source = vyx::test::seededValues<T>(n, 3);
  std::vector<T> values = vyx::test::extremeValues<T>();
  // The loop pairs each value with its successor and stops one short of the end. This extra entry
  // therefore lets the last extreme take the first position too, the only one real types use.
  values.push_back(T(3));
  // Writing the bound as v + 1 keeps values[v + 1] in range and avoids subtracting from an
  // unsigned size.
  for (std::size_t v = 0; v + 1 < values.size(); ++v) {
    const T val[2] = {values[v], values[v + 1]};
    for (int sf : kScaleFactors) {
      Fenced<T> src(n), dst(n);
      std::copy(source.begin(), source.end(), src.data());
      ASSERT_EQ(c.run(src.data(), val, dst.data(), kElements, sf), vyxStsOk);
      for (int i = 0; i < n; ++i) {
        // Picks the constant's component that matches position i: always val[0] for real types,
        // alternating val[0] and val[1] for complex ones.
        const Int128 x = source[i], w = val[i % c.components];
        // With val 3 and x 5, SubC gives 2 and SubCRev gives -2, which an unsigned type clamps to
        // 0.
        const Int128 exact = c.constantFirst ? exactOf(c.exact, w, x) : exactOf(c.exact, x, w);
        ASSERT_EQ(dst[i], scaledResult<T>(exact, sf))
            << c.name << " x " << +source[i] << " val " << +val[i % c.components] << " sf " << sf;
      }
      // Overwrites src, which is why expected values above come from source and src is refilled
      // for each factor.
      ASSERT_EQ(c.runInPlace(val, src.data(), kElements, sf), vyxStsOk);
      for (int i = 0; i < n; ++i) ASSERT_EQ(src[i], dst[i]) << c.name << " in place, sf " << sf;
    }
  }
}

// Counterpart of vectorCase for functions taking their constant by value. The subtraction order
// cannot be derived from the operation here, so reversed forms must pass constantFirst explicitly.
template <class T, class E = T>
ConstantCase<T> constantCase(std::string name, VyxStatus (*run)(const E*, E, E*, int, int),
                             VyxStatus (*inPlace)(E, E*, int, int), Exact exact,
                             bool constantFirst = false) {
  // Builds the by-value argument by copying bytes, which avoids alignment and aliasing trouble. It
  // reads sizeof(E) bytes, so val must supply all components of E.
  auto value = [](const T* val) {
    E e;
    std::memcpy(&e, val, sizeof e);
    return e;
  };
  return {name,
          [run, value](const T* s, const T* val, T* d, int len, int sf) {
            return run(reinterpret_cast<const E*>(s), value(val), reinterpret_cast<E*>(d), len, sf);
          },
          [inPlace, value](const T* val, T* sd, int len, int sf) {
            return inPlace(value(val), reinterpret_cast<E*>(sd), len, sf);
          },
          exact,
          constantFirst,
          static_cast<int>(sizeof(E) / sizeof(T))};
}

TEST(IntegerSum, ConstantsFollowTheRuleAtEveryScaleFactor) {
  checkConstants(
      constantCase<Vyx16s>("AddC_16s", vyxsAddC_16s_Sfs, vyxsAddC_16s_ISfs, Exact::kSum));
  checkConstants(
      constantCase<Vyx16u>("AddC_16u", vyxsAddC_16u_Sfs, vyxsAddC_16u_ISfs, Exact::kSum));
  checkConstants(constantCase<Vyx16s, Vyx16sc>("AddC_16sc", vyxsAddC_16sc_Sfs, vyxsAddC_16sc_ISfs,
                                               Exact::kSum));
  checkConstants(
      constantCase<Vyx32s>("AddC_32s", vyxsAddC_32s_Sfs, vyxsAddC_32s_ISfs, Exact::kSum));
  checkConstants(constantCase<Vyx32s, Vyx32sc>("AddC_32sc", vyxsAddC_32sc_Sfs, vyxsAddC_32sc_ISfs,
                                               Exact::kSum));
  checkConstants(
      constantCase<Vyx16s>("SubC_16s", vyxsSubC_16s_Sfs, vyxsSubC_16s_ISfs, Exact::kDifference));
  checkConstants(
      constantCase<Vyx16u>("SubC_16u", vyxsSubC_16u_Sfs, vyxsSubC_16u_ISfs, Exact::kDifference));
  checkConstants(constantCase<Vyx16s, Vyx16sc>("SubC_16sc", vyxsSubC_16sc_Sfs, vyxsSubC_16sc_ISfs,
                                               Exact::kDifference));
  checkConstants(
      constantCase<Vyx32s>("SubC_32s", vyxsSubC_32s_Sfs, vyxsSubC_32s_ISfs, Exact::kDifference));
  checkConstants(constantCase<Vyx32s, Vyx32sc>("SubC_32sc", vyxsSubC_32sc_Sfs, vyxsSubC_32sc_ISfs,
                                               Exact::kDifference));
  // The final true makes the expected value val - x; without it these cases would be checked
  // against SubC's result.
  checkConstants(constantCase<Vyx16s>("SubCRev_16s", vyxsSubCRev_16s_Sfs, vyxsSubCRev_16s_ISfs,
                                      Exact::kDifference, true));
  checkConstants(constantCase<Vyx16u>("SubCRev_16u", vyxsSubCRev_16u_Sfs, vyxsSubCRev_16u_ISfs,
                                      Exact::kDifference, true));
  checkConstants(constantCase<Vyx16s, Vyx16sc>("SubCRev_16sc", vyxsSubCRev_16sc_Sfs,
                                               vyxsSubCRev_16sc_ISfs, Exact::kDifference, true));
  checkConstants(constantCase<Vyx32s>("SubCRev_32s", vyxsSubCRev_32s_Sfs, vyxsSubCRev_32s_ISfs,
                                      Exact::kDifference, true));
  checkConstants(constantCase<Vyx32s, Vyx32sc>("SubCRev_32sc", vyxsSubCRev_32sc_Sfs,
                                               vyxsSubCRev_32sc_ISfs, Exact::kDifference, true));
}

// Every pair of bytes at every scale factor that gives distinct results, and the extremes.
TEST(IntegerSum, EightBitFormsExhaustively) {
  constexpr int kAll = 256 * 256;
  Fenced<Vyx8u> x(kAll), y(kAll), dst(kAll);
  // The low byte of i goes to x and the high byte to y, so i = 513 gives the pair 1 and 2. The
  // first 256 entries of x are therefore 0 to 255 in order, which the constant checks below rely
  // on.
  for (int i = 0; i < kAll; ++i) {
    x[i] = static_cast<Vyx8u>(i & 255);
    y[i] = static_cast<Vyx8u>(i >> 8);
  }
  // The minimum int is written as a subtraction because 2147483648 does not fit in an int literal.
  std::vector<int> factors = {-2147483647 - 1, 2147483647};
  // The range reaches past both ends of interest. At factor 10 even the largest sum, 510, is less
  // than half of 1024 and gives 0; at -8 a sum of 1 already becomes 256 and saturates.
  for (int sf = -10; sf <= 11; ++sf) factors.push_back(sf);
  for (int sf : factors) {
    ASSERT_EQ(vyxsAdd_8u_Sfs(x.data(), y.data(), dst.data(), kAll, sf), vyxStsOk);
    for (int i = 0; i < kAll; ++i) ASSERT_EQ(dst[i], scaledResult<Vyx8u>(x[i] + y[i], sf)) << sf;
    ASSERT_EQ(vyxsSub_8u_Sfs(x.data(), y.data(), dst.data(), kAll, sf), vyxStsOk);
    // Sub takes y - x, so pairs with x above y are negative and must clamp to 0.
    for (int i = 0; i < kAll; ++i) ASSERT_EQ(dst[i], scaledResult<Vyx8u>(y[i] - x[i], sf)) << sf;
    // Steps of 17 give sixteen constants, from 0 to exactly 255, so both ends are included.
    for (int val = 0; val < 256; val += 17) {
      const Vyx8u v = static_cast<Vyx8u>(val);
      // A length of 256 is enough, since those entries already hold every byte value once.
      ASSERT_EQ(vyxsAddC_8u_Sfs(x.data(), v, dst.data(), 256, sf), vyxStsOk);
      for (int i = 0; i < 256; ++i) ASSERT_EQ(dst[i], scaledResult<Vyx8u>(x[i] + v, sf));
      ASSERT_EQ(vyxsSubC_8u_Sfs(x.data(), v, dst.data(), 256, sf), vyxStsOk);
      for (int i = 0; i < 256; ++i) ASSERT_EQ(dst[i], scaledResult<Vyx8u>(x[i] - v, sf));
      ASSERT_EQ(vyxsSubCRev_8u_Sfs(x.data(), v, dst.data(), 256, sf), vyxStsOk);
      for (int i = 0; i < 256; ++i) ASSERT_EQ(dst[i], scaledResult<Vyx8u>(v - x[i], sf));
    }
  }
  // The in-place forms are the same bodies.
  std::vector<Vyx8u> expected(x.data(), x.data() + 256);
  // Shows that the sum must not saturate before scaling: 100 + 200 is 300, which halves to 150,
  // whereas clamping to 255 first would give about 127.
  ASSERT_EQ(vyxsAddC_8u_ISfs(200, x.data(), 256, 1), vyxStsOk);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(x[i], scaledResult<Vyx8u>(expected[i] + 200, 1));
}

TEST(IntegerSum, UnscaledFormsSaturate) {
  const Vyx16s a16[] = {32767, -32768, 5, -7}, b16[] = {1, -1, -9, 3};
  Vyx16s d16[4];
  ASSERT_EQ(vyxsAdd_16s(a16, b16, d16, 4), vyxStsOk);
  EXPECT_EQ(std::vector<Vyx16s>(d16, d16 + 4), (std::vector<Vyx16s>{32767, -32768, -4, -4}));
  // Passing b16 first yields a16 - b16, for example 5 - (-9) = 14.
  ASSERT_EQ(vyxsSub_16s(b16, a16, d16, 4), vyxStsOk);
  EXPECT_EQ(std::vector<Vyx16s>(d16, d16 + 4), (std::vector<Vyx16s>{32766, -32767, 14, -10}));
  Vyx16s inPlace[] = {32767, -32768, 5, -7};
  // The second and fourth sums, -65536 and -32775, clamp to -32768, while 5 - 32768 = -32763 still
  // fits.
  ASSERT_EQ(vyxsAddC_16s_I(-32768, inPlace, 4), vyxStsOk);
  EXPECT_EQ(std::vector<Vyx16s>(inPlace, inPlace + 4),
            (std::vector<Vyx16s>{-1, -32768, -32763, -32768}));
  // Subtracting -1 adds one to the values left by the previous call, so the first goes from -1 to
  // 0.
  ASSERT_EQ(vyxsSubC_16s_I(-1, inPlace, 4), vyxStsOk);
  EXPECT_EQ(inPlace[0], 0);
  ASSERT_EQ(vyxsAdd_16s_I(a16, inPlace, 4), vyxStsOk);
  ASSERT_EQ(vyxsSub_16s_I(a16, inPlace, 4), vyxStsOk);

  const Vyx16u a16u[] = {65535, 1}, b16u[] = {1, 2};
  Vyx16u d16u[2];
  ASSERT_EQ(vyxsAdd_16u(a16u, b16u, d16u, 2), vyxStsOk);
  EXPECT_EQ(d16u[0], 65535);
  EXPECT_EQ(d16u[1], 3);

  Fenced<Vyx32u> a(19), b(19), d(19);
  // Sums cross the 32-bit limit partway: index 9 gives 4270000009, which fits, and index 10 gives
  // 4300000010, which must saturate. Both outcomes thus occur in one array.
  for (int i = 0; i < 19; ++i) {
    a[i] = 4000000000U + static_cast<Vyx32u>(i);
    b[i] = static_cast<Vyx32u>(i) * 30000000U;
  }
  ASSERT_EQ(vyxsAdd_32u(a.data(), b.data(), d.data(), 19), vyxStsOk);
  // The sum is formed in 64 bits, as a 32-bit one would wrap before it could be clamped.
  for (int i = 0; i < 19; ++i)
    EXPECT_EQ(d[i], std::min<std::uint64_t>(std::uint64_t{a[i]} + b[i], 0xFFFFFFFFU));
  ASSERT_EQ(vyxsAdd_32u_I(a.data(), b.data(), 19), vyxStsOk);
  for (int i = 0; i < 19; ++i) EXPECT_EQ(b[i], d[i]);
}

// Errors in the stated order, with nothing written; complex two-vector forms test len first.
TEST(IntegerSum, ArgumentChecks) {
  Fenced<Vyx16s> a(4), dst(4);
  // Real forms report a null pointer even when the length is invalid too.
  EXPECT_EQ(vyxsAdd_16s_Sfs(nullptr, a.data(), dst.data(), 0, 0), vyxStsNullPointer);
  EXPECT_EQ(vyxsAdd_16s_Sfs(a.data(), a.data(), nullptr, 4, 0), vyxStsNullPointer);
  EXPECT_EQ(vyxsAdd_16s_Sfs(a.data(), a.data(), dst.data(), 0, 0), vyxStsBadSize);
  EXPECT_EQ(vyxsAddC_32s_Sfs(nullptr, 1, nullptr, 0, 0), vyxStsNullPointer);
  // Complex constant forms also test the pointers first, unlike the complex two-vector forms
  // below.
  EXPECT_EQ(vyxsSubCRev_16sc_Sfs(nullptr, Vyx16sc{1, 1}, nullptr, 0, 0), vyxStsNullPointer);
  // Null pointers with length 0 must report the size here; only with a valid length, as in the
  // third of these calls, does the pointer error appear.
  EXPECT_EQ(vyxsAdd_16sc_Sfs(nullptr, nullptr, nullptr, 0, 0), vyxStsBadSize);
  EXPECT_EQ(vyxsSub_32sc_Sfs(nullptr, nullptr, nullptr, -1, 0), vyxStsBadSize);
  EXPECT_EQ(vyxsSub_32sc_Sfs(nullptr, nullptr, nullptr, 1, 0), vyxStsNullPointer);
  EXPECT_EQ(vyxsAdd_32u(nullptr, nullptr, nullptr, 1), vyxStsNullPointer);
  EXPECT_EQ(vyxsAddC_8u_ISfs(1, nullptr, 4, 0), vyxStsNullPointer);
  // The 16-bit buffers merely supply non-null addresses; the negative length must be rejected
  // before any access.
  EXPECT_EQ(vyxsSubC_8u_Sfs(reinterpret_cast<Vyx8u*>(a.data()), 1,
                            reinterpret_cast<Vyx8u*>(dst.data()), -5, 3),
            vyxStsBadSize);
  // dst was passed to several failing calls, so an untouched fill pattern shows that none of them
  // wrote to it.
  EXPECT_TRUE(vyx::test::everyByteIs(dst.rawBytes(), vyx::test::kJunk));
}

// Arrays flush against a guard page on either side, at every length of the tail.
TEST(IntegerSum, NoAccessOutsideTheArrays) {
  // Each side needs its own pass: a page after the array catches access beyond the end, one before
  // it catches access ahead of the start.
  for (Fence fence : {Fence::After, Fence::Before}) {
    for (int len = 1; len <= 70; ++len) {
      Fenced<Vyx16s> a(2 * len, fence), b(2 * len, fence), dst(2 * len, fence);
      // Both operands equal i, so the sum 2 * i at factor 1 returns exactly i with no rounding.
      // The largest value is 139, far from saturation.
      for (int i = 0; i < 2 * len; ++i) a[i] = b[i] = static_cast<Vyx16s>(i);
      ASSERT_EQ(vyxsAdd_16sc_Sfs(reinterpret_cast<Vyx16sc*>(a.data()),
                                 reinterpret_cast<Vyx16sc*>(b.data()),
                                 reinterpret_cast<Vyx16sc*>(dst.data()), len, 1),
                vyxStsOk);
      for (int i = 0; i < 2 * len; ++i) ASSERT_EQ(dst[i], i);
      Fenced<Vyx32s> c(len, fence), d(len, fence);
      for (int i = 0; i < len; ++i) c[i] = i;
      // The constant is 0 and the factor -1, so each result is (0 - i) * 2; for i = 3 that is -6.
      ASSERT_EQ(vyxsSubCRev_32s_Sfs(c.data(), 0, d.data(), len, -1), vyxStsOk);
      for (int i = 0; i < len; ++i) ASSERT_EQ(d[i], -2 * i);
    }
  }
}

}  // namespace
