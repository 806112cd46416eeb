// The entry points reach the kernel of their slot, and slots that share a kernel give the
// same bits.
#include "elem/dispatch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/fp_environment.h"
#include "support/inputs.h"

namespace {

using namespace vyx;

class ElemDispatch : public vyx::test::FpEnvironmentTest {};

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

}  // namespace
