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
TEST(HugeLength, IntegerLogarithmBand) {
  expectAll<Vyx16s, Vyx16s>([](auto s, auto d, int n) { return vyxsLn_16s_Sfs(s, d, n, -3); }, 2,
                            6);
}

// The loops below counted in int too, undefined behaviour that the compilers' code happened
// to survive; the sanitizers' build shows it. They take a few minutes on the portable
// backend, so they run on request:
//   vyxs_elem_functions_test --gtest_also_run_disabled_tests --gtest_filter='HugeLength.*'
// ln 5 rounds to 2; round(e^2) = 7; the cube root of 8 is 2; arctan 1 = pi / 4 rounded to
// single precision, through a vector math kernel's tail.
TEST(HugeLength, DISABLED_IntegerAndVectorMathLoops) {
  expectAll<Vyx16s, Vyx16s>([](auto s, auto d, int n) { return vyxsLn_16s_Sfs(s, d, n, 0); }, 5, 2);
  expectAll<Vyx16s, Vyx16s>([](auto s, auto d, int n) { return vyxsExp_16s_Sfs(s, d, n, 0); }, 2,
                            7);
  expectAll<Vyx32s, Vyx16s>([](auto s, auto d, int n) { return vyxsCubrt_32s16s_Sfs(s, d, n, 0); },
                            8, 2);
  expectAll<Vyx32f, Vyx32f>(vyxsArctan_32f, 1.0f, std::bit_cast<Vyx32f>(std::uint32_t{0x3F490FDB}));
}

}  // namespace
