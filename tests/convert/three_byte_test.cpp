// Packed 3-byte integers against 128-bit integer and long double references, at lengths and
// scale factors around every class, with the bytes beyond the array untouched.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "support/compare.h"
#include "support/fenced.h"
#include "support/fp_environment.h"
#include "support/inputs.h"
#include "vyxs.h"

namespace {

// Checks conversions between packed 24-bit integers and 32-bit integers or floats. Widening is
// compared directly with the index each pattern was built from. Narrowing goes through
// checkNarrowing, which runs one entry point over a grid of scales and lengths, decodes the output
// with readTriple and compares it with a reference passed in by the test: scaledInteger for
// integers, a long double lambda for floats.
__extension__ typedef __int128 Int128;

using vyx::test::Fenced;

// checkNarrowing copies this many elements from its input, so the seeded vectors need at least as
// many as the largest entry, 135.
const std::vector<int> kLengths = {1, 2, 15, 16, 17, 31, 33, 127, 128, 135};

// Reads the lowest byte first. Bit 23 is the sign when isSigned is set: bytes 00 00 80 give
// 8388608 unsigned, and 8388608 - 16777216 = -8388608 signed.
std::int64_t readTriple(const std::uint8_t* p, bool isSigned) {
  const std::int64_t v = p[0] | p[1] << 8 | p[2] << 16;
  return isSigned && (v & 0x800000) ? v - 0x1000000 : v;
}

// x * 2^-scale, ties to even, saturated to [low, high]; every scale from 32 on gives 0.
std::int64_t scaledInteger(std::int64_t x, int scale, std::int64_t low, std::int64_t high) {
  Int128 r;
  // A rule of its own, not a result of rounding: 4294967295 / 2^32 would round to 1, yet 0 is
  // expected.
  if (scale >= 32) return 0;
  if (scale <= 0) {
    const int s = std::min(-scale, 40);
    r = static_cast<Int128>(x) * (Int128{1} << s);
  } else {
    // Rounding works on the magnitude and the sign returns afterwards, so ties behave alike on
    // both sides of zero.
    const Int128 m = x < 0 ? -Int128{x} : Int128{x}, unit = Int128{1} << scale;
    Int128 q = m / unit;
    const Int128 rest = m % unit;
    // At scale 1, 3 gives q = 1 with a tie and an odd q, so 2; -5 gives q = 2 with a tie and an
    // even q, so -2.
    if (2 * rest > unit || (2 * rest == unit && (q & 1))) ++q;
    r = x < 0 ? -q : q;
  }
  return static_cast<std::int64_t>(std::clamp<Int128>(r, low, high));
}

TEST(ThreeByte, WideningEveryPattern) {
  // Every 24-bit pattern once, in one call.
  const int n = 1 << 24;
  std::vector<std::uint8_t> bytes(3 * static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) std::memcpy(&bytes[3 * static_cast<std::size_t>(i)], &i, 3);
  std::vector<Vyx32s> s(n);
  std::vector<Vyx32u> u(n);
  std::vector<float> f(n);
  ASSERT_EQ(vyxsConvert_24s32s(reinterpret_cast<const Vyx24s*>(bytes.data()), s.data(), n),
            vyxStsOk);
  ASSERT_EQ(vyxsConvert_24u32u(reinterpret_cast<const Vyx24u*>(bytes.data()), u.data(), n),
            vyxStsOk);
  ASSERT_EQ(vyxsConvert_24s32f(reinterpret_cast<const Vyx24s*>(bytes.data()), f.data(), n),
            vyxStsOk);
  for (int i = 0; i < n; ++i) {
    ASSERT_EQ(s[i], i & 0x800000 ? i - 0x1000000 : i);
    ASSERT_EQ(u[i], static_cast<Vyx32u>(i));
    // Exact equality holds because a float's 24-bit significand represents each of these integers.
    ASSERT_EQ(f[i], static_cast<float>(s[i]));
  }
  ASSERT_EQ(vyxsConvert_24u32f(reinterpret_cast<const Vyx24u*>(bytes.data()), f.data(), n),
            vyxStsOk);
  for (int i = 0; i < n; ++i) ASSERT_EQ(f[i], static_cast<float>(i));
  for (int len : kLengths) {
    Fenced<std::uint8_t> src(3 * len);
    // Element 4000 onward holds the values 4000 + i, far below the sign bit.
    std::memcpy(src.data(), bytes.data() + 3 * 4000, 3 * len);
    Fenced<Vyx32s> dst(len);
    ASSERT_EQ(vyxsConvert_24s32s(reinterpret_cast<const Vyx24s*>(src.data()), dst.data(), len),
              vyxStsOk);
    for (int i = 0; i < len; ++i) ASSERT_EQ(dst[i], 4000 + i);
  }
}

template <class S, class Entry, class Reference>
void checkNarrowing(const std::vector<S>& values, Entry entry, Reference reference, bool isSigned) {
  for (int scale :
       {std::numeric_limits<int>::min(), -1000, -24, -23, -1, 0, 1, 8, 31, 32, 126, 127, 128, 200})
    for (int len : kLengths) {
      Fenced<S> src(len);
      std::memcpy(src.data(), values.data(), len * sizeof(S));
      Fenced<std::uint8_t> dst(3 * len);
      // A failed ASSERT leaves only this helper; the calling test carries on with its next
      // statement.
      ASSERT_EQ(entry(src.data(), dst.data(), len, scale), vyxStsOk);
      for (int i = 0; i < len; ++i)
        ASSERT_EQ(readTriple(dst.data() + 3 * i, isSigned), reference(values[i], scale))
            << +values[i] << " scale " << scale << " len " << len << " at " << i;
    }
}

TEST(ThreeByte, IntegerNarrowing) {
  std::vector<Vyx32s> s = vyx::test::seededValues<Vyx32s>(135, 9);
  // One past each signed limit, then values that pass the limits when doubled at scale -1, then
  // two ties at scale 1.
  s[1] = 8388608, s[2] = -8388609, s[3] = 4194304, s[4] = -4194305, s[5] = 3, s[6] = -5;
  checkNarrowing<Vyx32s>(
      s,
      [](const Vyx32s* p, std::uint8_t* d, int n, int k) {
        return vyxsConvert_32s24s_Sfs(p, reinterpret_cast<Vyx24s*>(d), n, k);
      },
      [](Vyx32s x, int k) { return scaledInteger(x, k, -8388608, 8388607); }, true);
  std::vector<Vyx32u> u = vyx::test::seededValues<Vyx32u>(135, 10);
  // 0xFFFFFFFF at scale 8 rounds up to 16777216 and must saturate to 16777215; 3 * 2^30 at scale
  // 31 is 1.5 and gives 2.
  u[1] = 0xFFFFFFFF, u[2] = 3U << 30, u[3] = 1U << 31, u[4] = 1U << 30, u[5] = 8388607;
  checkNarrowing<Vyx32u>(
      u,
      [](const Vyx32u* p, std::uint8_t* d, int n, int k) {
        return vyxsConvert_32u24u_Sfs(p, reinterpret_cast<Vyx24u*>(d), n, k);
      },
      [](Vyx32u x, int k) { return scaledInteger(x, k, 0, 16777215); }, false);
}

using ThreeByteFloats = vyx::test::FpEnvironmentTest;

TEST_F(ThreeByteFloats, FloatNarrowingInEveryCallerMode) {
  std::vector<float> v = vyx::test::seededValues<float>(135, 12);
  const float fixed[] = {2.5f,  3.5f,   -2.5f, -0.0f, 8388607.0f,  8388608.0f,
                         1e30f, -1e30f, 0.5f,  1.5f,  16777215.0f, 3e38f};
  // The fixed values take odd indices 1 to 23, between seeded ones, so the last are reached only
  // from length 31 on.
  for (std::size_t i = 0; i < std::size(fixed); ++i) v[2 * i + 1] = fixed[i];
  // Saturated, then rounded to nearest with ties to even, by floor arithmetic, so that the
  // caller's mode cannot touch the reference.
  auto reference = [](float x, int k, long double low, long double high) -> std::int64_t {
    if (std::isnan(x)) return 0;
    const int s = std::clamp(k, -127, 127);
    if (std::isinf(x)) return static_cast<std::int64_t>(x > 0 ? high : low);
    // Scale 127 and above gives 0 for finite input by rule: 3e38 / 2^127 is about 1.76 and would
    // otherwise round to 2. Infinities were settled earlier and saturate at any scale.
    const long double y =
        std::clamp(s == 127 ? 0.0L : std::ldexp(static_cast<long double>(x), -s), low, high);
    const long double f = std::floor(y), rest = y - f;
    // For -2.5, f is -3 and rest 0.5; fmod gives -1, hence the test against 0 rather than 1, and
    // the result is -2.
    const long double r = rest > 0.5L || (rest == 0.5L && std::fmod(f, 2.0L) != 0) ? f + 1 : f;
    return static_cast<std::int64_t>(r);
  };
  for (std::size_t i = 0; i < v.size(); ++i)
    if (std::isnan(v[i])) v[i] = 1.0f;
  for (int mode : {FE_TONEAREST, FE_TOWARDZERO, FE_UPWARD, FE_DOWNWARD}) {
    std::fesetround(mode);
    checkNarrowing<float>(
        v,
        [](const float* p, std::uint8_t* d, int n, int k) {
          return vyxsConvert_32f24s_Sfs(p, reinterpret_cast<Vyx24s*>(d), n, k);
        },
        [&](float x, int k) { return reference(x, k, -8388608, 8388607); }, true);
    checkNarrowing<float>(
        v,
        [](const float* p, std::uint8_t* d, int n, int k) {
          return vyxsConvert_32f24u_Sfs(p, reinterpret_cast<Vyx24u*>(d), n, k);
        },
        [&](float x, int k) { return reference(x, k, 0, 16777215); }, false);
    EXPECT_EQ(std::fegetround(), mode);
    // Back to nearest before the next pass and the checks after the loop.
    std::fesetround(FE_TONEAREST);
  }
  Vyx24s out{{1, 2, 3}};
  // With both faults present the null pointer is reported ahead of the zero length.
  EXPECT_EQ(vyxsConvert_32f24s_Sfs(nullptr, &out, 0, 0), vyxStsNullPointer);
  EXPECT_EQ(vyxsConvert_32f24s_Sfs(v.data(), &out, 0, 0), vyxStsBadSize);
  EXPECT_EQ(out.bytes[0], 1);
}

}  // namespace
