// The entry points reach the kernel of their slot, and slots that share a kernel give the
// same bits.
#include "elem/dispatch.h"

#include <gtest/gtest.h>
#include <immintrin.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "support/fp_environment.h"
#include "support/inputs.h"

namespace {

using namespace vyx;

class ElemDispatch : public vyx::test::FpEnvironmentTest {};

// Each slot is read through the member that fits the function's signature, and function addresses
// are compared, so a slot filled with another accuracy's kernel fails even where the two would
// return equal results.
TEST_F(ElemDispatch, SlotsHoldTheirKernels) {
  const auto& t = vyxElemDispatchTable;
  EXPECT_EQ(t[vyxElemFnSinCos_32f].kernel[vyxElemAccMid].sinCos32, &ownsElemSinCosKernel_32f_Mid);
  EXPECT_EQ(t[vyxElemFnSinCos_32f].kernel[vyxElemAccHigh].sinCos32, &ownsElemSinCosKernel_32f_High);
  EXPECT_EQ(t[vyxElemFnSinCos_32f].kernel[vyxElemAccFast].sinCos32, &ownsElemSinCosKernel_32f_Fast);
  EXPECT_EQ(t[vyxElemFnSinCos_64f].kernel[vyxElemAccMid].sinCos64, &ownsElemSinCosKernel_64f_Mid);
  EXPECT_EQ(t[vyxElemFnSinCos_64f].kernel[vyxElemAccHigh].sinCos64, &ownsElemSinCosKernel_64f_High);
  EXPECT_EQ(t[vyxElemFnSinCos_64f].kernel[vyxElemAccFast].sinCos64, &ownsElemSinCosKernel_64f_Fast);
  EXPECT_EQ(t[vyxElemFnCos_64f].kernel[vyxElemAccMid].unary64, &ownsElemCosKernel_64f_Mid);
  EXPECT_EQ(t[vyxElemFnCos_64f].kernel[vyxElemAccHigh].unary64, &ownsElemCosKernel_64f_High);
  // The Fast slot of the double cosine holds the Mid kernel. The comparison of the two cosine
  // entries in the next test rests on this.
  EXPECT_EQ(t[vyxElemFnCos_64f].kernel[vyxElemAccFast].unary64, &ownsElemCosKernel_64f_Mid);
  EXPECT_EQ(t[vyxElemFnSin_32f].kernel[vyxElemAccMid].unary32, &ownsElemSinKernel_32f_Mid);
  EXPECT_EQ(t[vyxElemFnSin_32f].kernel[vyxElemAccHigh].unary32, &ownsElemSinKernel_32f_High);
  EXPECT_EQ(t[vyxElemFnSin_32f].kernel[vyxElemAccFast].unary32, &ownsElemSinKernel_32f_Fast);
  EXPECT_EQ(t[vyxElemFnSin_64f].kernel[vyxElemAccMid].unary64, &ownsElemSinKernel_64f_Mid);
  EXPECT_EQ(t[vyxElemFnSin_64f].kernel[vyxElemAccHigh].unary64, &ownsElemSinKernel_64f_High);
  EXPECT_EQ(t[vyxElemFnSin_64f].kernel[vyxElemAccFast].unary64, &ownsElemSinKernel_64f_Fast);
  EXPECT_EQ(t[vyxElemFnCos_32f].kernel[vyxElemAccMid].unary32, &ownsElemCosKernel_32f_Mid);
  EXPECT_EQ(t[vyxElemFnCos_32f].kernel[vyxElemAccHigh].unary32, &ownsElemCosKernel_32f_High);
  EXPECT_EQ(t[vyxElemFnCos_32f].kernel[vyxElemAccFast].unary32, &ownsElemCosKernel_32f_Fast);
  EXPECT_EQ(t[vyxElemFnPowx_64f].kernel[vyxElemAccMid].powx, &ownsElemPowxKernel_64f_Mid);
  EXPECT_EQ(t[vyxElemFnPowx_64f].kernel[vyxElemAccHigh].powx, &ownsElemPowxKernel_64f_High);
  EXPECT_EQ(t[vyxElemFnPowx_64f].kernel[vyxElemAccFast].powx, &ownsElemPowxKernel_64f_Fast);
}

// The Mid and Fast entries of the single-precision sine-cosine and of the double-precision
// cosine give the same bits.
TEST_F(ElemDispatch, MidAndFastAgreeWhereTheyShareSteps) {
  const auto singles = vyx::test::seededValues<float>(300, 3);
  std::vector<float> s1(300), c1(300), s2(300), c2(300);
  // The two statuses are compared with each other and the outputs by memcmp, so signed zeros and
  // NaN payloads count too. Mid and Fast sit in separate slots with different kernels here, which
  // makes this more than a check of one function against itself.
  EXPECT_EQ(ownsElemSinCos_32f_Mid(singles.data(), s1.data(), c1.data(), 300),
            ownsElemSinCos_32f_Fast(singles.data(), s2.data(), c2.data(), 300));
  EXPECT_EQ(std::memcmp(s1.data(), s2.data(), 300 * sizeof(float)), 0);
  EXPECT_EQ(std::memcmp(c1.data(), c2.data(), 300 * sizeof(float)), 0);
  const auto doubles = vyx::test::seededValues<double>(300, 4);
  std::vector<double> a(300), b(300);
  EXPECT_EQ(ownsElemCos_64f_Mid(doubles.data(), a.data(), 300),
            ownsElemCos_64f_Fast(doubles.data(), b.data(), 300));
  EXPECT_EQ(std::memcmp(a.data(), b.data(), 300 * sizeof(double)), 0);
}

// Arguments in [1/8, 4], which no kernel finishes one by one, and room for two results.
struct OrdinaryArrays {
  OrdinaryArrays() {
    for (int i = 0; i < kLength; ++i) {
      // 37 has no common factor with 200, so i * 37 mod 200 visits each step once in scattered
      // order. i = 0 gives 0.125, i = 1 gives 0.841875, and the largest value is 3.980625.
      const double v = 0.125 + 3.875 * ((i * 37) % kLength) / kLength;
      x64.push_back(v);
      // Mirrors v within the interval, so y runs from 0.144375 to 4 and the ratio y/x passes
      // through values on both sides of 1.
      y64.push_back(4.125 - v);
      x32.push_back(static_cast<float>(v));
      y32.push_back(static_cast<float>(4.125 - v));
    }
    // Copying the inputs gives the result arrays their full length; the contents are overwritten.
    first32 = second32 = x32;
    first64 = second64 = x64;
  }
  static constexpr int kLength = 200;
  std::vector<float> x32, y32, first32, second32;
  std::vector<double> x64, y64, first64, second64;
};

// Every kernel of the table, and those that only other areas call, over the first len elements.
std::vector<std::function<void(OrdinaryArrays&, int)>> everyKernel() {
  std::vector<std::function<void(OrdinaryArrays&, int)>> calls;
  for (int row = 0; row < vyxElemFunctionCount; ++row)
    for (int slot = 0; slot < 3; ++slot) {
      // The slot is copied and captured by value together with the row, so each stored call keeps
      // its own kernel after the loops move on.
      const VyxsElemSlot k = vyxElemDispatchTable[row].kernel[slot];
      calls.push_back([row, k](OrdinaryArrays& a, int len) {
        // The row decides which member of the slot is valid and which arrays it takes. A new
        // function whose signature is not the plain double one needs its own case, since the
        // default would call it through unary64.
        switch (row) {
          case vyxElemFnArctan_32f:
          case vyxElemFnCubrt_32f:
          case vyxElemFnExp_32f:
          case vyxElemFnLn_32f:
          case vyxElemFnSin_32f:
          case vyxElemFnCos_32f:
            k.unary32(a.x32.data(), a.first32.data(), len);
            break;
          case vyxElemFnSinCos_32f:
            k.sinCos32(a.x32.data(), a.first32.data(), a.second32.data(), len);
            break;
          case vyxElemFnSinCos_64f:
            k.sinCos64(a.x64.data(), a.first64.data(), a.second64.data(), len);
            break;
          case vyxElemFnArctan2_32f:
            k.binary32(a.y32.data(), a.x32.data(), a.first32.data(), len);
            break;
          case vyxElemFnArctan2_64f:
            k.binary64(a.y64.data(), a.x64.data(), a.first64.data(), len);
            break;
          case vyxElemFnPowx_64f:
            k.powx(a.x64.data(), 1.3, a.first64.data(), len);
            break;
          case vyxElemFnMagnitude_64fc:
            // Reads neighbouring doubles as real and imaginary parts. Rounding len up to whole
            // pairs gives one pair for length 1 and 100 pairs for length 200, which is exactly the
            // array.
            k.magnitude(reinterpret_cast<const Vyx64fc*>(a.x64.data()), a.first64.data(),
                        (len + 1) / 2);
            break;
          default:
            k.unary64(a.x64.data(), a.first64.data(), len);
        }
      });
    }
  // These are called by address instead of through a row, and all share the plain double
  // signature.
  for (const ElemUnaryKernel<Vyx64f> k :
       {&ownsElemInvKernel_64f_Mid, &ownsElemInvKernel_64f_High, &ownsElemInvKernel_64f_Fast,
        &ownsElemInvSqrtKernel_64f_Mid, &ownsElemInvSqrtKernel_64f_High,
        &ownsElemInvSqrtKernel_64f_Fast, &ownsElemPow3o2Kernel_64f_Mid,
        &ownsElemPow3o2Kernel_64f_High, &ownsElemPow3o2Kernel_64f_Fast,
        &ownsElemCubrtKernel_64f_Fast, &ownsElemPow2o3Kernel_64f_Fast,
        &ownsElemInvCubrtKernel_64f_Fast})
    calls.push_back([k](OrdinaryArrays& a, int len) { k(a.x64.data(), a.first64.data(), len); });
  return calls;
}

// The vector steps raise no precision flag: at the default controls a call clears the flags 0
// to 4 and leaves the precision flag as the caller had it, at every length of blocks and tails.
// An element finished one by one in ordinary arithmetic leaves the flag it raised.
TEST_F(ElemDispatch, FlagsAfterEveryKernel) {
  // One set of arrays serves all the calls, because the kernels read only x and y and write only
  // to the result arrays.
  OrdinaryArrays arrays;
  const auto calls = everyKernel();
  for (std::size_t k = 0; k < calls.size(); ++k)
    for (const int len : {1, 9, 17, 100, 200})
      for (const std::uint32_t flags : {0x1FU, 0x20U, 0x3FU}) {
        // For kernels from the table the index is 3 * row + slot, which leads from a failure back
        // to its entry.
        SCOPED_TRACE(::testing::Message()
                     << "kernel " << k << " len " << len << " flags " << flags);
        // 0x1F80 masks all exceptions and rounds to nearest; the low six bits are the sticky
        // flags, with precision at 0x20.
        _mm_setcsr(0x1F80 | flags);
        calls[k](arrays, len);
        // Read directly after the call and before the check, so that no other floating-point work
        // can add a flag. The default is put back at once for the same reason.
        const std::uint32_t after = _mm_getcsr();
        _mm_setcsr(0x1F80);
        // Entering with 0x1F must leave 0x1F80, and entering with 0x3F must leave 0x1FA0.
        EXPECT_EQ(after, 0x1F80 | (flags & 0x20));
      }
  // 88 lies beyond the vector path of the single-precision exponential, whose lane routine
  // rounds its polynomial inexactly.
  const float x[3] = {1.0f, 88.0f, 2.0f};
  float y[3];
  // Starts with the overflow flag set and precision clear. Afterwards the first must be gone and
  // the second raised by the middle element.
  _mm_setcsr(0x1F80 | 0x08);
  EXPECT_EQ(ownsElemExp_32f_Mid(x, y, 3), vyxStsOk);
  const std::uint32_t after = _mm_getcsr();
  _mm_setcsr(0x1F80);
  EXPECT_EQ(after, 0x1F80U | 0x20U);
}

}  // namespace
