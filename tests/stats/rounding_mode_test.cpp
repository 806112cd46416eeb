// Which results follow the calling thread's rounding mode, held to the headers' words: a table of
// exports from the statistics, arithmetic, generators, elementary functions, transforms, filters
// and filter design, each run under the four modes on data whose exact results lie between
// representable ones. "Follows the caller's mode": a result rounded once goes to its lower
// neighbour down (and toward zero, if positive) and to the upper one up; a result of many
// steps changes with the mode and stays near. "Whatever the mode": the four runs agree.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/fp_environment.h"
#include "vyxs.h"

namespace {

// The header's word: a result rounded once in the caller's mode, a result of many roundings in
// it (which only has to change with the mode), or one the same in every mode.
enum class Word { followsMode, followsModeInEveryStep, sameInEveryMode };

// One export under test. The callable builds its inputs and state afresh or reads constant arrays,
// because it is run once per rounding mode and the runs are compared. Status checks inside it are
// EXPECT, not ASSERT: a fatal assertion returns void and would not compile in a function returning
// a vector.
struct Row {
  std::string name;
  Word word;
  // The results as doubles.
  std::function<std::vector<double>()> run;
};

// A double holds every float and every integer of up to 32 bits exactly, so this widening adds no
// rounding of its own and results of all types can be compared in one form.
template <class T>
std::vector<double> asDoubles(const T* p, std::size_t n) {
  return std::vector<double>(p, p + n);
}

// Real and imaginary parts alternate, element i landing at 2 * i and 2 * i + 1, so each part is
// compared as a separate result.
template <class T>
std::vector<double> complexAsDoubles(const T* p, std::size_t n) {
  std::vector<double> out(2 * n);
  for (std::size_t i = 0; i < n; ++i) out[2 * i] = p[i].re, out[2 * i + 1] = p[i].im;
  return out;
}

// The shared inputs are static because the returned callables outlive this function; static arrays
// also need no capture.
std::vector<Row> statistics() {
  static const Vyx16s oneTwo[] = {1, 2};
  static const Vyx16sc complexOneTwo[] = {{1, 1}, {2, 2}};
  static const Vyx32s wideOneTwo[] = {1, 2};
  // The exact sum is 1 + 2^-29, while the next float above 1 is 1 + 2^-23. Down gives 1 and up
  // gives that neighbour, provided the small terms still count when the result is rounded.
  static const float tiny[] = {1.0f, 0x1p-30f, 0x1p-30f};
  // The same idea for doubles, whose spacing above 1 is 2^-52: 1 + 2^-60 falls between two of
  // them.
  static const double tinyDouble[] = {1.0, 0x1p-60};
  static const Vyx16s square[] = {4096, 1};
  return {
      {"Sum_16s_Sfs", Word::followsMode,
       [] {
         // 1 + 2 = 3, halved by the scale factor of 1, is 1.5: 1 when rounding down, 2 when
         // rounding up, and 2 to nearest, ties going to even.
         Vyx16s s = 0;
         EXPECT_EQ(vyxsSum_16s_Sfs(oneTwo, 2, &s, 1), vyxStsOk);
         return asDoubles(&s, 1);
       }},
      {"Sum_16s32s_Sfs", Word::followsMode,
       [] {
         Vyx32s s = 0;
         EXPECT_EQ(vyxsSum_16s32s_Sfs(oneTwo, 2, &s, 1), vyxStsOk);
         return asDoubles(&s, 1);
       }},
      {"Sum_16sc_Sfs", Word::followsMode,
       [] {
         // Both parts sum to 3 and scale to 1.5, so real and imaginary rounding are both
         // exercised.
         Vyx16sc s{};
         EXPECT_EQ(vyxsSum_16sc_Sfs(complexOneTwo, 2, &s, 1), vyxStsOk);
         return complexAsDoubles(&s, 1);
       }},
      {"Sum_16sc32sc_Sfs", Word::followsMode,
       [] {
         Vyx32sc s{};
         EXPECT_EQ(vyxsSum_16sc32sc_Sfs(complexOneTwo, 2, &s, 1), vyxStsOk);
         return complexAsDoubles(&s, 1);
       }},
      {"Sum_32s_Sfs", Word::sameInEveryMode,
       [] {
         // Again 3 / 2, but the 32-bit sum is listed as independent of the mode. Such rows only
         // require the four runs to agree; the value itself is not checked here.
         Vyx32s s = 0;
         EXPECT_EQ(vyxsSum_32s_Sfs(wideOneTwo, 2, &s, 1), vyxStsOk);
         return asDoubles(&s, 1);
       }},
      {"Mean_16s_Sfs", Word::followsMode,
       [] {
         Vyx16s m = 0;
         // The scale factor is 0: the fraction of 1.5 comes from dividing by the length.
         EXPECT_EQ(vyxsMean_16s_Sfs(oneTwo, 2, &m, 0), vyxStsOk);
         return asDoubles(&m, 1);
       }},
      {"Mean_16sc_Sfs", Word::followsMode,
       [] {
         Vyx16sc m{};
         EXPECT_EQ(vyxsMean_16sc_Sfs(complexOneTwo, 2, &m, 0), vyxStsOk);
         return complexAsDoubles(&m, 1);
       }},
      {"Mean_32s_Sfs", Word::sameInEveryMode,
       [] {
         Vyx32s m = 0;
         EXPECT_EQ(vyxsMean_32s_Sfs(wideOneTwo, 2, &m, 0), vyxStsOk);
         return asDoubles(&m, 1);
       }},
      // {1, 2}: the deviation is sqrt(1/2), the mean 1.5.
      {"StdDev_16s_Sfs", Word::sameInEveryMode,
       [] {
         Vyx16s d = 0;
         EXPECT_EQ(vyxsStdDev_16s_Sfs(oneTwo, 2, &d, 0), vyxStsOk);
         return asDoubles(&d, 1);
       }},
      {"StdDev_16s32s_Sfs", Word::sameInEveryMode,
       [] {
         Vyx32s d = 0;
         EXPECT_EQ(vyxsStdDev_16s32s_Sfs(oneTwo, 2, &d, 0), vyxStsOk);
         return asDoubles(&d, 1);
       }},
      {"MeanStdDev_16s_Sfs", Word::sameInEveryMode,
       [] {
         // Mean and deviation go into one array, so a mode change in either one fails the row.
         Vyx16s r[2] = {};
         EXPECT_EQ(vyxsMeanStdDev_16s_Sfs(oneTwo, 2, &r[0], &r[1], 0), vyxStsOk);
         return asDoubles(r, 2);
       }},
      {"MeanStdDev_16s32s_Sfs", Word::sameInEveryMode,
       [] {
         Vyx32s r[2] = {};
         EXPECT_EQ(vyxsMeanStdDev_16s32s_Sfs(oneTwo, 2, &r[0], &r[1], 0), vyxStsOk);
         return asDoubles(r, 2);
       }},
      {"Sum_32f", Word::followsMode,
       [] {
         float s = 0;
         EXPECT_EQ(vyxsSum_32f(tiny, 3, &s, vyxHintDefault), vyxStsOk);
         return asDoubles(&s, 1);
       }},
      {"Sum_64f", Word::followsMode,
       [] {
         double s = 0;
         EXPECT_EQ(vyxsSum_64f(tinyDouble, 2, &s), vyxStsOk);
         return asDoubles(&s, 1);
       }},
      {"StdDev_32f", Word::followsModeInEveryStep,
       [] {
         // The mean is 7/3 and the deviation sqrt(7/3), about 1.528. Neither is representable, so
         // intermediate steps round as well as the last one.
         static const float data[] = {1, 2, 4};
         float d = 0;
         EXPECT_EQ(vyxsStdDev_32f(data, 3, &d, vyxHintDefault), vyxStsOk);
         return asDoubles(&d, 1);
       }},
      // sqrt(5) and 5 / 2: the 16-bit norms discard the fraction.
      {"Norm_L2_16s32s_Sfs", Word::sameInEveryMode,
       [] {
         Vyx32s n[2] = {};
         EXPECT_EQ(vyxsNorm_L2_16s32s_Sfs(oneTwo, 2, &n[0], 0), vyxStsOk);
         // The L1 norm is 1 + 2 = 3, which the scale factor of 1 turns into 1.5; both norms thus
         // have a fraction to lose.
         EXPECT_EQ(vyxsNorm_L1_16s32s_Sfs(oneTwo, 2, &n[1], 1), vyxStsOk);
         return asDoubles(n, 2);
       }},
      {"Norm_L2_32f", Word::followsMode,
       [] {
         // sqrt(5) is irrational, so no float equals it and down and up must differ.
         static const float data[] = {1, 2};
         float n = 0;
         EXPECT_EQ(vyxsNorm_L2_32f(data, 2, &n), vyxStsOk);
         return asDoubles(&n, 1);
       }},
      // 4096^2 + 1 = 2^24 + 1 lies between two floats.
      {"DotProd_16s32f", Word::followsMode,
       [] {
         // The neighbours are 2^24 and 2^24 + 2, since floats in this range are 2 apart.
         float d = 0;
         EXPECT_EQ(vyxsDotProd_16s32f(square, square, 2, &d), vyxStsOk);
         return asDoubles(&d, 1);
       }},
      {"DotProd_16s32s_Sfs", Word::sameInEveryMode,
       [] {
         // 1 * 1 + 2 * 2 = 5, scaled to 2.5.
         Vyx32s d = 0;
         EXPECT_EQ(vyxsDotProd_16s32s_Sfs(oneTwo, oneTwo, 2, &d, 1), vyxStsOk);
         return asDoubles(&d, 1);
       }},
      {"DotProd_32s_Sfs", Word::sameInEveryMode,
       [] {
         Vyx32s d = 0;
         EXPECT_EQ(vyxsDotProd_32s_Sfs(wideOneTwo, wideOneTwo, 2, &d, 1), vyxStsOk);
         return asDoubles(&d, 1);
       }},
      {"DotProd_32f", Word::followsMode,
       [] {
         // The small terms are squared here: the exact value is 1 + 2^-59, still strictly between
         // 1 and the next float.
         float d = 0;
         EXPECT_EQ(vyxsDotProd_32f(tiny, tiny, 3, &d), vyxStsOk);
         return asDoubles(&d, 1);
       }},
  };
}

std::vector<Row> arithmetic() {
  return {
      // 7/2, 5/2 and 10/3.
      {"Div_32s_Sfs", Word::followsMode,
       [] {
         // The divisor is the first argument. The quotients 3.5, 2.5 and 3.33 give 3, 2, 3 down
         // and 4, 3, 4 up; to nearest they give 4, 2, 3, the two ties going to even in opposite
         // directions.
         const Vyx32s divisor[] = {2, 2, 3}, dividend[] = {7, 5, 10};
         Vyx32s q[3];
         EXPECT_EQ(vyxsDiv_32s_Sfs(divisor, dividend, q, 3, 0), vyxStsOk);
         return asDoubles(q, 3);
       }},
      {"Div_32s16s_Sfs", Word::followsMode,
       [] {
         const Vyx16s divisor[] = {2, 2, 3};
         const Vyx32s dividend[] = {7, 5, 10};
         Vyx16s q[3];
         EXPECT_EQ(vyxsDiv_32s16s_Sfs(divisor, dividend, q, 3, 0), vyxStsOk);
         return asDoubles(q, 3);
       }},
      {"Div_16s_Sfs", Word::followsMode,
       [] {
         const Vyx16s divisor[] = {2, 2, 3}, dividend[] = {7, 5, 10};
         Vyx16s q[3];
         EXPECT_EQ(vyxsDiv_16s_Sfs(divisor, dividend, q, 3, 0), vyxStsOk);
         return asDoubles(q, 3);
       }},
      {"Div_8u_Sfs", Word::followsMode,
       [] {
         const Vyx8u divisor[] = {2, 2, 3}, dividend[] = {7, 5, 10};
         Vyx8u q[3];
         EXPECT_EQ(vyxsDiv_8u_Sfs(divisor, dividend, q, 3, 0), vyxStsOk);
         return asDoubles(q, 3);
       }},
      {"Div_16sc_Sfs", Word::followsMode,
       [] {
         // Zero imaginary parts keep the divisors real, so the quotients are easy to follow: 3.5 +
         // 2.5i and about 3.33 + 3.67i.
         const Vyx16sc divisor[] = {{2, 0}, {3, 0}}, dividend[] = {{7, 5}, {10, 11}};
         Vyx16sc q[2];
         EXPECT_EQ(vyxsDiv_16sc_Sfs(divisor, dividend, q, 2, 0), vyxStsOk);
         return complexAsDoubles(q, 2);
       }},
      {"DivC_16sc_Sfs", Word::followsMode,
       [] {
         const Vyx16sc src[] = {{7, 5}, {10, 11}};
         Vyx16sc q[2];
         // 10 / 2 = 5 is exact and the same in every mode. That does no harm, since the check for
         // a difference is made on the whole vector and the other parts have fractions.
         EXPECT_EQ(vyxsDivC_16sc_Sfs(src, Vyx16sc{2, 0}, q, 2, 0), vyxStsOk);
         return complexAsDoubles(q, 2);
       }},
      {"DivC_8u_Sfs", Word::followsMode,
       [] {
         const Vyx8u src[] = {7, 5, 10};
         Vyx8u q[3];
         // Dividing by 3 gives about 2.33, 1.67 and 3.33, fractions on both sides of a half and no
         // ties.
         EXPECT_EQ(vyxsDivC_8u_Sfs(src, 3, q, 3, 0), vyxStsOk);
         return asDoubles(q, 3);
       }},
      {"Div_Round_16s_Sfs", Word::sameInEveryMode,
       [] {
         const Vyx16s divisor[] = {2, 2, 3}, dividend[] = {7, 5, 10};
         Vyx16s q[3];
         // The rounding is named by an argument, so the same quotients as in Div_16s_Sfs must not
         // react to the thread's mode.
         EXPECT_EQ(vyxsDiv_Round_16s_Sfs(divisor, dividend, q, 3, vyxRoundNearest, 0), vyxStsOk);
         return asDoubles(q, 3);
       }},
      {"Add_16s_Sfs", Word::sameInEveryMode,
       [] {
         // The scaled sums are 1.5 and 2.5, two ties that would expose any use of the mode.
         const Vyx16s a[] = {1, 2}, b[] = {2, 3};
         Vyx16s s[2];
         EXPECT_EQ(vyxsAdd_16s_Sfs(a, b, s, 2, 1), vyxStsOk);
         return asDoubles(s, 2);
       }},
      {"Mul_32s_Sfs", Word::sameInEveryMode,
       [] {
         // The products 3 and 15 scale to 1.5 and 7.5.
         const Vyx32s a[] = {3, 5}, b[] = {1, 3};
         Vyx32s p[2];
         EXPECT_EQ(vyxsMul_32s_Sfs(a, b, p, 2, 1), vyxStsOk);
         return asDoubles(p, 2);
       }},
      {"MulC_32f16s_Sfs", Word::sameInEveryMode,
       [] {
         const float src[] = {1.25f, 3.7f};
         Vyx16s p[2];
         EXPECT_EQ(vyxsMulC_32f16s_Sfs(src, 2.0f, p, 2, 0), vyxStsOk);
         return asDoubles(p, 2);
       }},
      {"MulC_Low_32f16s", Word::followsMode,
       [] {
         // The same inputs as the row above, with products 2.5 and about 7.4. There the mode must
         // not matter, here it must, so the two rows tell the functions apart.
         const float src[] = {1.25f, 3.7f};
         Vyx16s p[2];
         EXPECT_EQ(vyxsMulC_Low_32f16s(src, 2.0f, p, 2), vyxStsOk);
         return asDoubles(p, 2);
       }},
      {"Div_32f", Word::followsMode,
       [] {
         // 1/3 has no finite binary form, so the quotient is inexact at any precision.
         const float divisor[] = {3.0f}, dividend[] = {1.0f};
         float q[1];
         EXPECT_EQ(vyxsDiv_32f(divisor, dividend, q, 1), vyxStsOk);
         return asDoubles(q, 1);
       }},
  };
}

std::vector<Row> otherAreas() {
  return {
      {"VectorSlope_16s", Word::followsMode,
       [] {
         // 0.5 and 0.75 are exact as floats, so the fractions are lost on the way to 16 bits and
         // not in the parameters.
         Vyx16s s[4];
         EXPECT_EQ(vyxsVectorSlope_16s(s, 4, 0.5f, 0.75f), vyxStsOk);
         return asDoubles(s, 4);
       }},
      {"WinHann_16s", Word::followsMode,
       [] {
         // The Hann weights for 7 points are 0, 0.25, 0.75, 1 and back again. With 1001 they give
         // 250.25 and 750.75, which need rounding, while the ends and the middle are exact.
         const Vyx16s src[] = {1001, 1001, 1001, 1001, 1001, 1001, 1001};
         Vyx16s w[7];
         EXPECT_EQ(vyxsWinHann_16s(src, w, 7), vyxStsOk);
         return asDoubles(w, 7);
       }},
      {"Tone_32f", Word::followsModeInEveryStep,
       [] {
         // The phase is passed by pointer, so it is set anew in every run; a phase carried over
         // from the last mode would change the tone for another reason.
         float t[64], phase = 0.25f;
         EXPECT_EQ(vyxsTone_32f(t, 64, 1.0f, 0.0123f, &phase, vyxHintDefault), vyxStsOk);
         return asDoubles(t, 64);
       }},
      {"Exp_64f", Word::sameInEveryMode,
       [] {
         const double src[] = {0.1, 0.7, 1.3, 2.9};
         double e[4];
         EXPECT_EQ(vyxsExp_64f(src, e, 4), vyxStsOk);
         return asDoubles(e, 4);
       }},
      {"Goertz_16s_Sfs", Word::sameInEveryMode,
       [] {
         const Vyx16s src[] = {1, 2, 3, 4, 5};
         Vyx16sc v{};
         EXPECT_EQ(vyxsGoertz_16s_Sfs(src, 5, &v, 0.1f, 1), vyxStsOk);
         return complexAsDoubles(&v, 1);
       }},
      {"Goertz_32fc", Word::followsModeInEveryStep,
       [] {
         Vyx32fc src[9];
         for (int i = 0; i < 9; ++i) src[i] = {0.1f * i + 1, 0.7f - 0.3f * i};
         Vyx32fc v{};
         EXPECT_EQ(vyxsGoertz_32fc(src, 9, &v, 0.13f), vyxStsOk);
         return complexAsDoubles(&v, 1);
       }},
      {"FFTFwd_CToC_32fc", Word::followsModeInEveryStep,
       [] {
         // The calls depend on each other: the sizes come first, then Init sets the pointer from
         // the spec memory, then the transform uses it. The spec vector must therefore live until
         // the transform is done. Order 4 means 2^4 = 16 points.
         int specSize = 0, specBufferSize = 0, bufferSize = 0;
         EXPECT_EQ(vyxsFFTGetSize_C_32fc(4, vyxScaleNone, vyxHintDefault, &specSize,
                                         &specBufferSize, &bufferSize),
                   vyxStsOk);
         // The extra byte keeps data() from being null for a work buffer whose reported size is 0.
         std::vector<Vyx8u> spec(specSize), specBuffer(specBufferSize + 1), buffer(bufferSize + 1);
         VyxsFFTSpec_C_32fc* fft = nullptr;
         EXPECT_EQ(vyxsFFTInit_C_32fc(&fft, 4, vyxScaleNone, vyxHintDefault, spec.data(),
                                      specBuffer.data()),
                   vyxStsOk);
         Vyx32fc src[16], dst[16];
         for (int i = 0; i < 16; ++i) src[i] = {1.0f + 0.1f * i, 0.3f * i};
         EXPECT_EQ(vyxsFFTFwd_CToC_32fc(src, dst, fft, buffer.data()), vyxStsOk);
         return complexAsDoubles(dst, 16);
       }},
      {"Convolve_32f", Word::followsModeInEveryStep,
       [] {
         const float a[] = {0.1f, 0.2f, 0.3f, 0.7f}, b[] = {1.1f, 0.3f, 0.9f};
         int bytes = 0;
         EXPECT_EQ(vyxsConvolveGetBufferSize(4, 3, vyxDataType32f, vyxMethodDirect, &bytes),
                   vyxStsOk);
         std::vector<Vyx8u> buffer(bytes + 1);
         // A full convolution of 4 and 3 samples has 4 + 3 - 1 = 6.
         float c[6];
         EXPECT_EQ(vyxsConvolve_32f(a, 4, b, 3, c, vyxMethodDirect, buffer.data()), vyxStsOk);
         return asDoubles(c, 6);
       }},
      {"FIRGenLowpass_64f", Word::followsModeInEveryStep,
       [] {
         int bytes = 0;
         EXPECT_EQ(vyxsFIRGenGetBufferSize(11, &bytes), vyxStsOk);
         std::vector<Vyx8u> buffer(bytes);
         double taps[11];
         EXPECT_EQ(vyxsFIRGenLowpass_64f(0.13, taps, 11, vyxWindowHamming, 1, buffer.data()),
                   vyxStsOk);
         return asDoubles(taps, 11);
       }},
      {"IIRGenLowpass_64f", Word::followsModeInEveryStep,
       [] {
         int bytes = 0;
         EXPECT_EQ(vyxsIIRGenGetBufferSize(4, &bytes), vyxStsOk);
         std::vector<Vyx8u> buffer(bytes);
         // Order 4 has five numerator and five denominator coefficients, ten in all.
         double taps[10];
         EXPECT_EQ(vyxsIIRGenLowpass_64f(0.13, 0, 4, taps, vyxIIRGenButterworth, buffer.data()),
                   vyxStsOk);
         return asDoubles(taps, 10);
       }},
  };
}

class RoundingModeTest : public vyx::test::FpEnvironmentTest {};

TEST_F(RoundingModeTest, ResultsFollowTheModeWhereTheHeadersSaySo) {
  std::vector<Row> rows = statistics();
  // The loop variable is a copy on purpose: elements of a braced list are const, and moving rows
  // out of them directly would only copy. Here the rows are moved out of the loop's own vector.
  for (std::vector<Row> more : {arithmetic(), otherAreas()})
    for (Row& row : more) rows.push_back(std::move(row));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<double> nearest, zero, down, up;
    // Each mode is paired with the address of its result vector, so the assignment in the body
    // fills the four vectors declared above.
    for (auto [mode, result] : {std::pair{FE_TONEAREST, &nearest}, std::pair{FE_TOWARDZERO, &zero},
                                std::pair{FE_DOWNWARD, &down}, std::pair{FE_UPWARD, &up}}) {
      ASSERT_EQ(std::fesetround(mode), 0);
      *result = row.run();
      EXPECT_EQ(std::fegetround(), mode) << "the call kept the caller's mode";
    }
    // Back to nearest before comparing, because the tolerance below is itself computed in floating
    // point and would otherwise be rounded upward.
    ASSERT_EQ(std::fesetround(FE_TONEAREST), 0);
    if (row.word == Word::sameInEveryMode) {
      // Whole vectors are compared for exact equality; a difference in the last bit of one element
      // is enough to fail.
      EXPECT_EQ(zero, nearest);
      EXPECT_EQ(down, nearest);
      EXPECT_EQ(up, nearest);
      continue;
    }
    // One differing element is enough, which lets rows include results that happen to be exact.
    EXPECT_NE(down, up);
    EXPECT_TRUE(zero != nearest || down != nearest || up != nearest);
    if (row.word == Word::followsModeInEveryStep) {
      // The tolerance is absolute near zero and relative for large values: 1e-5 at 0, about 1e-3
      // at 100. It accepts accumulated rounding but not a wrong result.
      for (const auto* other : {&zero, &down, &up})
        for (std::size_t i = 0; i < nearest.size(); ++i)
          EXPECT_NEAR((*other)[i], nearest[i], 1e-5 * (1 + std::fabs(nearest[i]))) << i;
      continue;
    }
    // One rounding: toward zero is down for a positive result and up for a negative one; each
    // result lies between its down and up neighbours.
    for (std::size_t i = 0; i < nearest.size(); ++i) {
      // For the sum 1.5 the four runs give nearest 2, zero 1, down 1 and up 2, which meets all
      // three checks. A result of 0 takes the first branch, as at the ends of the Hann window.
      EXPECT_EQ(zero[i], nearest[i] >= 0 ? down[i] : up[i]) << i;
      EXPECT_LE(down[i], nearest[i]) << i;
      EXPECT_LE(nearest[i], up[i]) << i;
    }
  }
}

}  // namespace
