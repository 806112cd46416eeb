// Exp and Ln through the C interface: worked values to the bit, warnings and their order,
// every length over fenced arrays, the caller's floating-point environment, and the error
// against a correctly rounded reference over every binade.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "elem/reference.h"
#include "support/compare.h"
#include "support/fenced.h"
#include "support/fp_environment.h"
#include "support/inputs.h"
#include "vyxs.h"

namespace {

using vyx::test::Fenced;

// Drives the float and double Exp and Ln entries through shared templates, which take the function
// under test as a pointer. Fixed tables pin result bits and statuses one element at a time, and
// array tests then require every element to match what a call on it alone returns. Further tests
// cover which warning survives in an array, what happens to MXCSR, and, when VYXS_HAVE_MPFR is
// defined, the error in ulps against MPFR. Results are mostly compared as bit patterns, because
// ordinary equality cannot tell 0 from -0 and never matches a NaN.
constexpr float f32(std::uint32_t bits) { return std::bit_cast<float>(bits); }
constexpr double f64(std::uint64_t bits) { return std::bit_cast<double>(bits); }
// The integer has the width of T, so a mismatch prints as an integer pattern and NaN payloads
// count in the comparison.
template <class T>
auto bitsOf(T x) {
  if constexpr (sizeof(T) == 4)
    return std::bit_cast<std::uint32_t>(x);
  else
    return std::bit_cast<std::uint64_t>(x);
}

constexpr float kInf32 = std::numeric_limits<float>::infinity();
constexpr double kInf64 = std::numeric_limits<double>::infinity();

// Exp and Ln share this shape of source, destination and length, which lets one template test them
// all.
template <class T>
using Unary = VyxStatus (*)(const T*, T*, int);
template <class T>
using InPlace = VyxStatus (*)(T*, int);

// One argument with the exact result and the status that a call of length 1 must give.
template <class T>
struct Worked {
  T x;
  T expected;
  VyxStatus status;
};

// Each case is a call of its own, so the status belongs to that argument and cannot come from a
// neighbour. Callers name T because it cannot be deduced from a braced list.
template <class T>
void expectWorked(Unary<T> f, const std::vector<Worked<T>>& cases) {
  for (const auto& c : cases) {
    T y = T(0);
    EXPECT_EQ(f(&c.x, &y, 1), c.status) << c.x;
    EXPECT_EQ(bitsOf(y), bitsOf(c.expected)) << std::hexfloat << c.x << " gives " << y;
  }
}

class ExpLn : public vyx::test::FpEnvironmentTest {};

TEST_F(ExpLn, ExpWorkedValuesSingle) {
  // Neighbouring floats mark the limits: 0xC2AEAC4F still gives a normal result and status 0,
  // while 0xC2AEAC50 gives 0x007FFFE7, below the smallest normal 0x00800000, and status 17. An
  // infinite result from a finite argument is 12, but infinite arguments are exact and give 0. A
  // signalling NaN returns with its quiet bit set and its sign and payload kept: 0xFF812345
  // becomes 0xFFC12345. The bits are the routine's own and not always the nearest float: for
  // -2^-25 the table wants 1 - 2^-24, though 1 is slightly closer.
  expectWorked<float>(vyxsExp_32f, {{0.0f, 1.0f, 0},
                                    {-0.0f, 1.0f, 0},
                                    {f32(0x00000001), 1.0f, 0},
                                    {f32(0x80000001), 1.0f, 0},
                                    {f32(0x3F317218), 2.0f, 0},
                                    {1.0f, f32(0x402DF854), 0},
                                    {-1.0f, f32(0x3EBC5AB1), 0},
                                    {10.0f, f32(0x46AC14EF), 0},
                                    {f32(0xB3000000), f32(0x3F7FFFFF), 0},
                                    {f32(0x42AEAC4E), f32(0x7E7FFF34), 0},
                                    {f32(0x42AEAC4F), f32(0x7E7FFFB6), 0},
                                    {f32(0xC2AEAC4E), f32(0x00800066), 0},
                                    {f32(0xC2AEAC4F), f32(0x00800027), 0},
                                    {f32(0xC2AEAC50), f32(0x007FFFE7), 17},
                                    {-88.0f, f32(0x0041EDC5), 17},
                                    {-100.0f, f32(0x0000001B), 17},
                                    {f32(0x42B17217), f32(0x7F7FFF86), 0},
                                    {f32(0x42B17218), kInf32, 12},
                                    {f32(0x7F7FFFFF), kInf32, 12},
                                    {f32(0xC2CFF1B4), f32(0x00000001), 17},
                                    {f32(0xC2CFF1B5), 0.0f, 17},
                                    {f32(0xFF7FFFFF), 0.0f, 17},
                                    {kInf32, kInf32, 0},
                                    {-kInf32, 0.0f, 0},
                                    {f32(0x7F800001), f32(0x7FC00001), 0},
                                    {f32(0xFF812345), f32(0xFFC12345), 0}});
}

TEST_F(ExpLn, ExpWorkedValuesDouble) {
  // The same limits in double: 709.782712893384 is the last argument with a finite result, and the
  // next double up overflows. -708.3964185322641 lands just above the smallest normal and does not
  // warn; -708.4 is denormal and does.
  expectWorked<double>(vyxsExp_64f, {{0.0, 1.0, 0},
                                     {-0.0, 1.0, 0},
                                     {1.0, 2.718281828459045, 0},
                                     {-1.0, 0.36787944117144233, 0},
                                     {709.782712893384, 1.7976931348622732e+308, 0},
                                     {std::nextafter(709.782712893384, 1e9), kInf64, 12},
                                     {-708.3964185322641, 2.2250738585072626e-308, 0},
                                     {-708.4, 2.217119081664265e-308, 17},
                                     {-745.1332191019411, 4.9406564584124654e-324, 17},
                                     {-745.14, 0.0, 17},
                                     {kInf64, kInf64, 0},
                                     {-kInf64, 0.0, 0},
                                     {f64(0x7FF0000000000001), f64(0x7FF8000000000001), 0},
                                     {f64(0xFFF8000000000123), f64(0xFFF8000000000123), 0}});
  // The first flagged argument goes to the scalar routine and is no warning.
  const double x = 707.7032713517042;
  // This argument is 1021 ln 2 to double precision.
  double y = 0;
  EXPECT_EQ(vyxsExp_64f(&x, &y, 1), 0);
  // The reference here is the C library's exp, which need not round correctly, so one ulp of
  // difference is allowed instead of comparing bits.
  EXPECT_LT(vyx::test::ulpDistance(y, std::exp(x)), 2U);
}

TEST_F(ExpLn, LnWorkedValues) {
  const float nan32 = f32(0x7FC00000);
  // Zeros of either sign give -infinity with 7. Anything below zero, even the smallest denormal,
  // gives a NaN with 8, and its sign bit must be clear, unlike the default NaN that x86 arithmetic
  // produces. A NaN argument passes through without a warning. The logarithm of the largest float
  // rounds up to 0x42B17218, which is the very argument at which the Exp table overflows, so Exp
  // of Ln need not return.
  expectWorked<float>(vyxsLn_32f, {{1.0f, 0.0f, 0},
                                   {2.0f, f32(0x3F317218), 0},
                                   {0.5f, f32(0xBF317218), 0},
                                   {f32(0x7F7FFFFF), f32(0x42B17218), 0},
                                   {f32(0x00000001), f32(0xC2CE8ED0), 0},
                                   {f32(0x00100000), f32(0xC2B2D4FC), 0},
                                   {f32(0x3F7FFFFF), f32(0xB3800000), 0},
                                   {f32(0x3F800001), f32(0x33FFFFFF), 0},
                                   {f32(0x3F8FFD88), f32(0x3DF1151D), 0},
                                   {f32(0x3F4809FD), f32(0xBE7C95BF), 0},
                                   {0.0f, -kInf32, 7},
                                   {-0.0f, -kInf32, 7},
                                   {-1.0f, nan32, 8},
                                   {f32(0x80000001), nan32, 8},
                                   {-kInf32, nan32, 8},
                                   {kInf32, kInf32, 0},
                                   {f32(0xFFC12345), f32(0xFFC12345), 0}});
  const double nan64 = f64(0x7FF8000000000000);
  // 0x4005BF0A8B145769 is the double nearest e; the pinned answer is 1 - 2^-53, one step below 1.
  expectWorked<double>(vyxsLn_64f, {{1.0, 0.0, 0},
                                    {0.5, -0.6931471805599453, 0},
                                    {2.0, 0.6931471805599453, 0},
                                    {f64(1), f64(0xC0874385446D71C3), 0},
                                    {f64(0x7FEFFFFFFFFFFFFF), f64(0x40862E42FEFA39EF), 0},
                                    {f64(0x4005BF0A8B145769), f64(0x3FEFFFFFFFFFFFFF), 0},
                                    {10.0, f64(0x40026BB1BBB55515), 0},
                                    {0.0, -kInf64, 7},
                                    {-0.0, -kInf64, 7},
                                    {-1.0, nan64, 8},
                                    {-f64(1), nan64, 8},
                                    {-kInf64, nan64, 8},
                                    {kInf64, kInf64, 0},
                                    {f64(0x7FF0000000000001), f64(0x7FF8000000000001), 0},
                                    {f64(0xFFF0000000000001), f64(0xFFF8000000000001), 0}});
}

// The element of highest index among those that warn decides the status.
TEST_F(ExpLn, LastWarningDecides) {
  struct Case {
    std::vector<double> x;
    VyxStatus exp, ln;
  };
  // In {800, -800} Exp overflows first (12) and then underflows (17), so 17 is returned. In {800,
  // 88} the second element is ordinary and does not reset the 12. For Ln, {-1, 0, 1} meets 8 and
  // then 7, so 7 stands.
  const std::vector<Case> cases = {{{800.0, -800.0}, 17, 8},      {{-800.0, 800.0}, 12, 8},
                                   {{800.0, -kInf64}, 12, 8},     {{800.0, 88.0}, 12, 0},
                                   {{1.0, 0.0, -1.0}, 0, 8},      {{-1.0, 0.0, 1.0}, 0, 7},
                                   {{4.0, -2.0, 0.0, 5.0}, 0, 7}, {{kInf64, 2.0}, 0, 0}};
  for (const auto& c : cases) {
    const int n = static_cast<int>(c.x.size());
    std::vector<double> y(c.x.size());
    EXPECT_EQ(vyxsExp_64f(c.x.data(), y.data(), n), c.exp);
    EXPECT_EQ(vyxsLn_64f(c.x.data(), y.data(), n), c.ln);
    // The same statuses hold in single precision because 800 and -800 are out of range in both
    // types, while e^88, about 1.7e38, still fits a float.
    std::vector<float> x32(c.x.begin(), c.x.end()), y32(c.x.size());
    EXPECT_EQ(vyxsExp_32f(x32.data(), y32.data(), n), c.exp);
    EXPECT_EQ(vyxsLn_32f(x32.data(), y32.data(), n), c.ln);
  }
  // Only the last element of a long array warns, from the tail.
  for (const std::size_t len : {1UL, 2UL, 3UL, 4UL, 17UL, 33UL}) {
    std::vector<double> x(len, 3.0), y(len);
    const int n = static_cast<int>(len);
    x[len - 1] = -3.0;
    EXPECT_EQ(vyxsLn_64f(x.data(), y.data(), n), 8) << len;
    x[len - 1] = 0.0;
    EXPECT_EQ(vyxsLn_64f(x.data(), y.data(), n), 7) << len;
  }
}

// The two pointers must be the forms of one function, since their results and statuses are
// compared with each other.
template <class T>
struct Forms {
  Unary<T> out;
  InPlace<T> in;
};

// Every length up to a few blocks, flush against a guard page, with special values among
// ordinary ones: each element is what a call on it alone gives, in place too, and nothing
// past the end is touched.
template <class T>
void expectElementwise(Forms<T> f) {
  const std::vector<T> values = vyx::test::seededValues<T>(200, 7 + sizeof(T));
  for (int len = 1; len <= 70; ++len) {
    const auto n = static_cast<std::size_t>(len);
    Fenced<T> src(n), dst(n), inPlace(n);
    for (std::size_t i = 0; i < n; ++i) {
      // Adding n shifts the choice with the length, so the same position, the tail above all,
      // meets different values from one length to the next.
      src[i] = values[(i * 7 + n) % values.size()];
      inPlace[i] = src[i];
    }
    const VyxStatus status = f.out(src.data(), dst.data(), len);
    // Both forms get the same elements, so they must also agree on which warning comes last.
    EXPECT_EQ(f.in(inPlace.data(), len), status);
    for (std::size_t i = 0; i < n; ++i) {
      T alone = 0;
      f.out(&src[i], &alone, 1);
      // Equal bits mean that neither the position in a vector nor the neighbours affect an
      // element. A kernel whose tail used another approximation than its blocks would fail here.
      ASSERT_EQ(bitsOf(dst[i]), bitsOf(alone)) << "len " << len << " at " << i;
      ASSERT_EQ(bitsOf(inPlace[i]), bitsOf(alone)) << "len " << len << " at " << i;
    }
  }
  Fenced<T> dst(4);
  const T one = 1;
  // Null is checked before length: with both wrong, the pointer is what gets reported.
  EXPECT_EQ(f.out(nullptr, dst.data(), 0), vyxStsNullPointer);
  EXPECT_EQ(f.out(&one, nullptr, 1), vyxStsNullPointer);
  EXPECT_EQ(f.in(nullptr, 0), vyxStsNullPointer);
  EXPECT_EQ(f.out(&one, dst.data(), 0), vyxStsBadSize);
  EXPECT_EQ(f.in(dst.data(), -5), vyxStsBadSize);
  EXPECT_EQ(f.out(&one, dst.data(), INT_MIN), vyxStsBadSize);
  // Every call above that was given this buffer had to be refused, so it must still hold its fill
  // pattern throughout.
  EXPECT_TRUE(vyx::test::everyByteIs(dst.rawBytes(), vyx::test::kJunk));
}

TEST_F(ExpLn, Elementwise) {
  expectElementwise<float>({vyxsExp_32f, vyxsExp_32f_I});
  expectElementwise<double>({vyxsExp_64f, vyxsExp_64f_I});
  expectElementwise<float>({vyxsLn_32f, vyxsLn_32f_I});
  expectElementwise<double>({vyxsLn_64f, vyxsLn_64f_I});
}

// The caller's rounding, flushing and unmasked exceptions change no result, and its MXCSR
// comes back whole; at the default controls the flags 0 to 4 are cleared.
TEST_F(ExpLn, CallerEnvironment) {
  const std::vector<double> x = vyx::test::seededValues<double>(100, 3);
  std::vector<double> plain(x.size()), other(x.size());
  // The reference run uses the controls in force at the start of the test, before any of the
  // settings below.
  vyxsExp_64f(x.data(), plain.data(), 100);
  // In turn: rounding toward zero; flush-to-zero with denormals-are-zero; and division by zero
  // unmasked, with the invalid and inexact flags already raised. In the last case a division by
  // zero inside the kernel would trap if the caller's mask stayed in force.
  for (const std::uint32_t mxcsr : {0x7F80U, 0x9FC0U, 0x1D80U | 0x21U}) {
    _mm_setcsr(mxcsr);
    vyxsExp_64f(x.data(), other.data(), 100);
    // The register is read straight after the call and the default restored before any check, so
    // that the test code itself does not run under the odd controls.
    const std::uint32_t after = _mm_getcsr();
    _mm_setcsr(vyx::test::kDefaultMxcsr);
    EXPECT_EQ(after, mxcsr);
    for (std::size_t i = 0; i < x.size(); ++i) ASSERT_EQ(bitsOf(other[i]), bitsOf(plain[i]));
  }
  _mm_setcsr(vyx::test::kDefaultMxcsr | 0x08);  // overflow flag
  const double big = 1000.0;
  double y;
  vyxsExp_64f(&big, &y, 1);
  // The mask leaves out bit 5, the inexact flag. The argument 1000 overflows, so this covers both
  // the flag set beforehand and one the call could raise itself.
  EXPECT_EQ(_mm_getcsr() & 0x1F, 0U);
}

#if defined(VYXS_HAVE_MPFR)
// The header's bounds, over samples of every binade and the inputs where the search over every
// single precision input, and over 10^8 doubles, found the largest errors.
TEST_F(ExpLn, ErrorBounds) {
  using vyx::test::acrossBinades;
  using vyx::test::withPatterns;
  using vyx::test::worstError;
  // Exp: the normal range on the vector path, then the scalar routine's bands.
  EXPECT_LE(worstError<float>(vyxsExp_32f, mpfr_exp,
                              withPatterns(acrossBinades<float>(40000, 1, -87.3f, 87.3f),
                                           {0x425bba40, 0xc0ee7170})),
            1.1);
  // The hexadecimal words are bit patterns of known bad arguments, added to the samples so that
  // the bound is tested where it is tightest. Sampling alone could miss them.
  EXPECT_LE(worstError<float>(vyxsExp_32f, mpfr_exp,
                              withPatterns(acrossBinades<float>(4000, 2, 87.34f, 88.7f),
                                           {0x42b0dae1, 0x42af79a2})),
            2.6);
  // From -87.34 down e^x is below 2^-126, so these results are denormal.
  EXPECT_LE(
      worstError<float>(vyxsExp_32f, mpfr_exp, acrossBinades<float>(4000, 3, -103.9f, -87.34f)),
      2.6);
  EXPECT_LE(worstError<double>(vyxsExp_64f, mpfr_exp,
                               withPatterns(acrossBinades<double>(40000, 4, -707.7, 707.7),
                                            {0xc0809f401d20b802, 0xc06464db5abaef6c})),
            1.12);
  // The vector path reaches 1021 ln 2 = 707.70327135: 0.83 ulp at 707.70327108.
  EXPECT_LE(worstError<double>(vyxsExp_64f, mpfr_exp,
                               withPatterns(acrossBinades<double>(4000, 13, 707.7, 707.7032713),
                                            {0x40861da04c971952})),
            1.12);
  // The limit lies just beyond 1021 ln 2, which keeps the samples off the vector path; its errors,
  // 0.83 ulp at one point above, would break a bound of 0.52. The range runs through the last
  // normal results into the denormal ones.
  EXPECT_LE(worstError<double>(vyxsExp_64f, mpfr_exp,
                               withPatterns(acrossBinades<double>(4000, 5, -745.1, -707.7032714),
                                            {0xc0861dec18ebda5a})),
            0.52);
  // The upper end stops short of 709.7827, where the result overflows.
  EXPECT_LE(worstError<double>(vyxsExp_64f, mpfr_exp,
                               withPatterns(acrossBinades<double>(4000, 6, 707.7032714, 709.78),
                                            {0x4086286b47bfb104})),
            0.52);
  // Ln over every positive binade, denormals included.
  const float max32 = std::numeric_limits<float>::max();
  const double max64 = std::numeric_limits<double>::max();
  // 0x00002fbd is a denormal, where the exponent field no longer gives the binade.
  EXPECT_LE(worstError<float>(vyxsLn_32f, mpfr_log,
                              withPatterns(acrossBinades<float>(40000, 7, 0.0f, max32),
                                           {0x3f4809fd, 0x3f61f017, 0x00002fbd})),
            1.9);
  // A separate dense sample around 1, where ln x passes through 0: the smaller the result, the
  // more ulps a given absolute error makes.
  EXPECT_LE(worstError<float>(vyxsLn_32f, mpfr_log, acrossBinades<float>(40000, 8, 0.5f, 2.0f)),
            1.9);
  EXPECT_LE(worstError<double>(vyxsLn_64f, mpfr_log, acrossBinades<double>(40000, 9, 0.0, max64)),
            3.3);
  // Both added arguments are near 1.0157, so their logarithms are only about 0.0156.
  EXPECT_LE(worstError<double>(vyxsLn_64f, mpfr_log,
                               withPatterns(acrossBinades<double>(40000, 10, 0.5, 2.0),
                                            {0x3ff0407844065a07, 0x3ff04072f76600bb})),
            3.3);
}
#endif

}  // namespace
