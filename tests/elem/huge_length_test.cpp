// Lengths of 2^31 - 1 elements: the call returns with every element written and nothing
// touched outside the arrays. Each array is one block of memory mapped again and again, ending
// at an inaccessible page, so that the length costs address space, not memory; a constant
// source then gives one known result everywhere.
//
// The last step of a count past the end of such an array must not wrap to a negative
// position: the blocks of the integer logarithm, the vectors of the integer exponential, the
// blocks of the integer cube root and the tail of the vector math kernels.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstddef>
#include <cstdint>

#include "support/repeated.h"
#include "vyxs.h"

namespace {

constexpr int kLen = INT_MAX;

class HugeLength : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!vyx::test::kRepeatedMemory) GTEST_SKIP() << "needs memory that repeats";
  }
};

// f over kLen copies of x: status 0, and the first and last elements are expected (and so is
// every other, the destination being the same memory throughout).
template <class S, class D, class F>
void expectAll(F f, S x, D expected) {
  const vyx::test::Repeated<S> src(kLen);
  const vyx::test::Repeated<D> dst(kLen);
  for (std::size_t k = 0; k < src.blockCount(); ++k) src[k] = x;
  EXPECT_EQ(f(src.data(), dst.data(), kLen), vyxStsOk);
  EXPECT_EQ(dst[0], expected);
  EXPECT_EQ(dst[kLen - 1], expected);
}

// round(8 ln 2) = 6 from the single precision band, whose last block wrapped and crashed.
TEST_F(HugeLength, IntegerLogarithmBand) {
  expectAll<Vyx16s, Vyx16s>([](auto s, auto d, int n) { return vyxsLn_16s_Sfs(s, d, n, -3); }, 2,
                            6);
}

// The loops below counted in int too, undefined behaviour that the compilers' code happened
// to survive; the sanitizers' build shows it. They take a few minutes on the portable
// backend, so they run on request:
//   vyxs_elem_functions_test --gtest_also_run_disabled_tests --gtest_filter='HugeLength.*'
// ln 5 rounds to 2; round(e^2) = 7; the cube root of 8 is 2; arctan 1 = pi / 4 rounded to
// single precision, through a vector math kernel's tail.
TEST_F(HugeLength, DISABLED_IntegerAndVectorMathLoops) {
  expectAll<Vyx16s, Vyx16s>([](auto s, auto d, int n) { return vyxsLn_16s_Sfs(s, d, n, 0); }, 5, 2);
  expectAll<Vyx16s, Vyx16s>([](auto s, auto d, int n) { return vyxsExp_16s_Sfs(s, d, n, 0); }, 2,
                            7);
  expectAll<Vyx32s, Vyx16s>([](auto s, auto d, int n) { return vyxsCubrt_32s16s_Sfs(s, d, n, 0); },
                            8, 2);
  expectAll<Vyx32f, Vyx32f>(vyxsArctan_32f, 1.0f, std::bit_cast<Vyx32f>(std::uint32_t{0x3F490FDB}));
}

// The 64-bit forms past 2^31 elements, where a count or a position held in 32 bits would wrap:
// every element of the destination's block written with the value it must hold, and exact
// sums of the block's values, repeated. Minutes on the portable backend; on request, as above.
constexpr VyxLen64 kLongLen = (VyxLen64{1} << 31) + 17;

TEST_F(HugeLength, DISABLED_LongFormsPastTwoToThe31) {
  {
    const vyx::test::Repeated<Vyx32f> src(kLongLen), dst(kLongLen);
    const std::size_t period = src.blockCount();
    for (std::size_t k = 0; k < period; ++k) src[k] = static_cast<Vyx32f>(k);
    auto clear = [&] {
      for (std::size_t k = 0; k < period; ++k) dst[k] = -1;
    };
    clear();
    ASSERT_EQ(vyxsAddC_32f_L(src.data(), 0.5f, dst.data(), kLongLen), vyxStsOk);
    for (std::size_t k = 0; k < period; ++k) ASSERT_EQ(dst[k], k + 0.5f) << k;
    // Every element that shares a block position reads the same one from the end.
    clear();
    ASSERT_EQ(vyxsFlip_32f_L(src.data(), dst.data(), kLongLen), vyxStsOk);
    for (std::size_t k = 0; k < period; ++k) {
      ASSERT_EQ(dst[k], static_cast<Vyx32f>((kLongLen - 1 - k) % period)) << k;
    }
    Vyx32f most = 0;
    ASSERT_EQ(vyxsMax_32f_L(src.data(), kLongLen, &most), vyxStsOk);
    EXPECT_EQ(most, static_cast<Vyx32f>(period - 1));
  }

  // Integers below 2^18, about 2^31 of them: every partial sum is an integer below 2^53, exact
  // in any order, and so is the dot product with ones.
  const vyx::test::Repeated<Vyx64f> wide(kLongLen), ones(kLongLen), wideDst(kLongLen);
  const std::size_t widePeriod = wide.blockCount();
  for (std::size_t k = 0; k < widePeriod; ++k) {
    wide[k] = static_cast<Vyx64f>(k);
    ones[k] = 1;
  }
  const VyxLen64 rounds = kLongLen / static_cast<VyxLen64>(widePeriod);
  const VyxLen64 rest = kLongLen % static_cast<VyxLen64>(widePeriod);
  const VyxLen64 blockSum = static_cast<VyxLen64>(widePeriod * (widePeriod - 1) / 2);
  const auto sum = static_cast<Vyx64f>(rounds * blockSum + rest * (rest - 1) / 2);
  Vyx64f got = 0;
  ASSERT_EQ(vyxsSum_64f_L(wide.data(), kLongLen, &got), vyxStsOk);
  EXPECT_EQ(got, sum);
  ASSERT_EQ(vyxsDotProd_64f_L(wide.data(), ones.data(), kLongLen, &got), vyxStsOk);
  EXPECT_EQ(got, sum);
  ASSERT_EQ(vyxsMean_64f_L(wide.data(), kLongLen, &got), vyxStsOk);
  EXPECT_DOUBLE_EQ(got, sum / static_cast<Vyx64f>(kLongLen));
  for (std::size_t k = 0; k < widePeriod; ++k) wideDst[k] = -1;
  ASSERT_EQ(vyxsCopy_64f_L(wide.data(), wideDst.data(), kLongLen), vyxStsOk);
  for (std::size_t k = 0; k < widePeriod; ++k) ASSERT_EQ(wideDst[k], wide[k]) << k;
}

}  // namespace
