// Integers to floats and float to float: exhaustive for 8- and 16-bit sources, seeded and
// extreme values for the rest, each against the C++ conversion of the element in the same
// rounding mode.
#include <gtest/gtest.h>
#include <immintrin.h>

#include <cfenv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <vector>

#include "convert/convert_support.h"
#include "support/fp_environment.h"
#include "support/inputs.h"
#include "vyxs.h"

namespace {

using vyx::test::checkEveryLength;

// Builds all 2^N bit patterns of an N-bit type, 65536 elements for a 16-bit one, in unsigned
// order: for Vyx8s index 128 becomes -128. It suits only narrow types, since a 32-bit T would ask
// for 2^32 elements and a 64-bit T would shift by the full width.
template <class T>
std::vector<T> everyValue() {
  std::vector<T> v(std::size_t{1} << (8 * sizeof(T)));
  for (std::size_t i = 0; i < v.size(); ++i) v[i] = static_cast<T>(i);
  return v;
}

// Runs every element of values through the export at once and at the awkward lengths.
template <class Src, class Dst, class Entry, class Expect>
void checkAll(const std::vector<Src>& values, Entry entry, Expect expect) {
  std::vector<Dst> out(values.size());
  // A failed ASSERT leaves only this helper, so the test that called it carries on with its next
  // check.
  ASSERT_EQ(entry(values.data(), out.data(), static_cast<int>(values.size())), vyxStsOk);
  // expect runs here, one element at a time, in whatever rounding mode is current, so callers set
  // the mode before calling and restore it afterwards.
  for (std::size_t i = 0; i < values.size(); ++i)
    ASSERT_TRUE(vyx::test::sameBits(out[i], expect(values[i]))) << i;
  checkEveryLength<Src, Dst>(values, entry, expect);
}

using ToFloat = vyx::test::FpEnvironmentTest;

TEST_F(ToFloat, SmallIntegersExhaustively) {
  // A float has 24 significant bits, so 8- and 16-bit integers convert without rounding.
  auto exact = [](auto x) { return static_cast<float>(x); };
  checkAll<Vyx8s, float>(everyValue<Vyx8s>(), vyxsConvert_8s32f, exact);
  checkAll<Vyx8u, float>(everyValue<Vyx8u>(), vyxsConvert_8u32f, exact);
  checkAll<Vyx16s, float>(everyValue<Vyx16s>(), vyxsConvert_16s32f, exact);
  checkAll<Vyx16u, float>(everyValue<Vyx16u>(), vyxsConvert_16u32f, exact);
  // The expected factor is 2^-scale. Scale 150 gives 2^-150, which rounds to 0 under
  // round-to-nearest; -128 gives 2^128, which becomes +Inf, hence the separate case for x == 0, as
  // 0 * Inf is NaN. At -113, -32768 reaches -2^128 and overflows while 32767 stays finite.
  for (int scale : {1, -1, 126, 127, 149, 150, -113, -127, -128, std::numeric_limits<int>::min()}) {
    // Clamping comes before the negation because negating INT_MIN would overflow.
    const float factor = static_cast<float>(std::ldexp(1.0, -std::clamp(scale, -128, 150)));
    checkAll<Vyx16s, float>(
        everyValue<Vyx16s>(),
        [scale](const Vyx16s* s, float* d, int n) {
          return vyxsConvert_16s32f_Sfs(s, d, n, scale);
        },
        [factor](Vyx16s x) { return x == 0 ? 0.0f : static_cast<float>(x) * factor; });
  }
  for (int scale : {1, -1, 1022, 5000, -1008, -5000}) {
    // These limits keep the factor finite and normal, so zero needs no special case: at -1008 the
    // largest magnitude is 32768 * 2^1008 = 2^1023. Scale 5000 is expected to act like 1022.
    const double factor = std::ldexp(1.0, -std::clamp(scale, -1008, 1022));
    checkAll<Vyx16s, double>(
        everyValue<Vyx16s>(),
        [scale](const Vyx16s* s, double* d, int n) {
          return vyxsConvert_16s64f_Sfs(s, d, n, scale);
        },
        [factor](Vyx16s x) { return static_cast<double>(x) * factor; });
  }
}

TEST_F(ToFloat, WideIntegersRoundByTheCallersMode) {
  const std::vector<Vyx32s> i32 = vyx::test::seededValues<Vyx32s>(300, 3);
  const std::vector<Vyx64s> i64 = vyx::test::seededValues<Vyx64s>(300, 4);
  for (int mode : {FE_TONEAREST, FE_TOWARDZERO, FE_UPWARD, FE_DOWNWARD}) {
    std::fesetround(mode);
    auto to32f = [](Vyx32s x) {
      // The volatile read keeps the conversion at run time, under the mode set above, instead of
      // being folded by the compiler. The mode shows: 16777217 becomes 16777216 to nearest but
      // 16777218 upward.
      volatile Vyx32s v = x;
      return static_cast<float>(v);
    };
    auto to64f = [](Vyx64s x) {
      volatile Vyx64s v = x;
      return static_cast<double>(v);
    };
    checkAll<Vyx32s, float>(i32, vyxsConvert_32s32f, to32f);
    checkAll<Vyx64s, double>(
        i64, [](const Vyx64s* s, double* d, int n) { return vyxsConvert_64s64f(s, d, n); }, to64f);
    for (int scale : {3, -96, -200, 126, 200}) {
      // With the scale held to -96..126, only the integer conversion rounds. The product is exact:
      // the largest is 2^31 * 2^96 = 2^127 and the smallest nonzero one is 2^-126, still a normal
      // float.
      const float factor = std::ldexp(1.0f, -std::clamp(scale, -96, 126));
      checkAll<Vyx32s, float>(
          i32,
          [scale](const Vyx32s* s, float* d, int n) {
            return vyxsConvert_32s32f_Sfs(s, d, n, scale);
          },
          [&](Vyx32s x) { return to32f(x) * factor; });
    }
    // Reached even when a checkAll above fails, so the mode doesn't leak into the checks after the
    // loop.
    std::fesetround(FE_TONEAREST);
  }
  // A double holds any 32-bit integer exactly, so these checks need no pass per rounding mode.
  checkAll<Vyx32s, double>(i32, vyxsConvert_32s64f, [](Vyx32s x) { return double(x); });
  for (int scale : {5, -992, -5000, 1022, 5000})
    checkAll<Vyx32s, double>(
        i32,
        [scale](const Vyx32s* s, double* d, int n) {
          return vyxsConvert_32s64f_Sfs(s, d, n, scale);
        },
        [scale](Vyx32s x) { return double(x) * std::ldexp(1.0, -std::clamp(scale, -992, 1022)); });
}

TEST_F(ToFloat, BetweenThePrecisions) {
  const float kMax = std::numeric_limits<float>::max();
  const std::vector<float> singles = vyx::test::seededValues<float>(300, 5);
  // The OR sets the top fraction bit, which marks a double NaN as quiet, so the expected bits
  // don't depend on whether the cast already did so.
  checkAll<float, double>(singles, vyxsConvert_32f64f, [](float x) {
    // A NaN widens quieted; anything else exactly.
    return std::isnan(x) ? std::bit_cast<double>(std::bit_cast<std::uint64_t>(double(x)) |
                                                 0x0008000000000000ULL)
                         : double(x);
  });
  std::vector<double> doubles = vyx::test::seededValues<double>(300, 6);
  // 1e39 lies beyond the largest float, about 3.4e38. 1e-46 lies below half the smallest
  // subnormal, about 1.4e-45, so IEEE rounding takes it to 0 or up to that subnormal depending on
  // the mode.
  doubles[1] = 1e39;
  doubles[2] = -1e39;
  doubles[3] = 1e-46;
  for (int mode : {FE_TONEAREST, FE_TOWARDZERO, FE_UPWARD, FE_DOWNWARD}) {
    std::fesetround(mode);
    checkAll<double, float>(doubles, vyxsConvert_64f32f, [kMax](double x) {
      // Out-of-range values, infinities included, are expected to saturate: 1e39 gives kMax in all
      // four modes, not Inf. NaN skips the clamp, whose ordering it doesn't satisfy.
      volatile double clamped = std::isnan(x) ? x : std::clamp(x, -double(kMax), double(kMax));
      return static_cast<float>(clamped);
    });
    std::fesetround(FE_TONEAREST);
  }
}

TEST_F(ToFloat, ArgumentChecksAndZerosAgainstAnInfiniteFactor) {
  float out = 7;
  const Vyx16s zero = 0;
  // Both arguments are bad here, which fixes the order: the null pointer is reported ahead of the
  // zero length.
  EXPECT_EQ(vyxsConvert_16s32f(nullptr, &out, 0), vyxStsNullPointer);
  EXPECT_EQ(vyxsConvert_16s32f(&zero, &out, 0), vyxStsBadSize);
  EXPECT_EQ(vyxsConvert_64s64f(nullptr, nullptr, 1), vyxStsNullPointer);
  const Vyx64s big = 1;
  double d = 7;
  EXPECT_EQ(vyxsConvert_64s64f(&big, &d, 0), vyxStsBadSize);
  // The refused calls must not have written, so both destinations still hold their starting 7.
  EXPECT_EQ(out, 7);
  EXPECT_EQ(d, 7);
  ASSERT_EQ(vyxsConvert_16s32f_Sfs(&zero, &out, 1, -200), vyxStsOk);
  EXPECT_TRUE(vyx::test::sameBits(out, 0.0f));
}

// Below -127 the factor is +Inf: a block of silence stays +0.0 and raises no invalid flag (with
// the exception unmasked, 0 * Inf would trap), in the full vectors and the tail alike.
TEST_F(ToFloat, ZerosAgainstAnInfiniteFactorRaiseNoFlag) {
  // 37 is no multiple of 4, 8 or 16, so a tail remains after full vectors. The two nonzero samples
  // sit among zeros, so infinities and zeros have to come out of the same block.
  std::vector<Vyx16s> src(37, 0);
  src[5] = 3;
  src[20] = -1;
  std::vector<float> out(src.size());
  for (int scale : {-128, -200, INT_MIN}) {
    // MXCSR exception flags are sticky, so the register is set afresh for each scale before the
    // call.
    _mm_setcsr(vyx::test::kDefaultMxcsr);
    ASSERT_EQ(vyxsConvert_16s32f_Sfs(src.data(), out.data(), static_cast<int>(src.size()), scale),
              vyxStsOk);
    // The low six bits are the exception flags, read before the comparisons below can raise any.
    // Overflow must stay clear too: a finite nonzero value times Inf is an exact infinity.
    const std::uint32_t flags = _mm_getcsr() & 0x3FU;
    _mm_setcsr(vyx::test::kDefaultMxcsr);
    EXPECT_EQ(flags, 0U) << scale;
    for (std::size_t i = 0; i < src.size(); ++i)
      EXPECT_TRUE(vyx::test::sameBits(out[i], src[i] == 0  ? 0.0f
                                              : src[i] > 0 ? INFINITY
                                                           : -INFINITY))
          << scale << " at " << i;
  }
}

}  // namespace
