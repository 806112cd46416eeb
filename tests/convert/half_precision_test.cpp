// Half precision: every half and every 16-bit integer through both paths, against references
// built from the definition of binary16; singles to half against the nearest halves found by
// search; the values the rules fix.
#include "convert/half_precision.h"

#include <gtest/gtest.h>
#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "support/fp_environment.h"
#include "support/inputs.h"
#include "vyxs.h"

namespace {

namespace simd = vyx::simd;

// The value of a half from its fields; NaN for every NaN pattern.
double valueOf(std::uint16_t h) {
  // The sign is bit 15, the exponent e is bits 10 to 14 and the fraction m is bits 0 to 9.
  const int e = (h >> 10) & 31, m = h & 1023;
  const double sign = h & 0x8000 ? -1.0 : 1.0;
  if (e == 31)
    return m ? std::numeric_limits<double>::quiet_NaN()
             : sign * std::numeric_limits<double>::infinity();
  // Subnormals have no implicit leading one and count in steps of 2^-24, so 0x0001 is 2^-24.
  // Multiplying by sign keeps the zero of 0x8000 negative, which the signbit comparison in
  // checkHalvesToFloats relies on.
  if (e == 0) return sign * std::ldexp(m, -24);
  // The implicit one is the 1024. For 0x3C00, e is 15 and m is 0, giving 1024 * 2^-10 = 1; for
  // 0x7BFF, 2047 * 2^5 = 65504.
  return sign * std::ldexp(1024 + m, e - 25);
}

// The index equals the bit pattern, so the checks below rebuild an input from i alone.
std::vector<std::uint16_t> everyHalf() {
  std::vector<std::uint16_t> v(65536);
  for (int i = 0; i < 65536; ++i) v[i] = static_cast<std::uint16_t>(i);
  return v;
}

// x rounded to a half toward zero (mode 0) or to nearest, ties to even (mode 1), by search
// among the finite positive halves.
std::uint16_t halfOf(double x, int mode) {
  // signbit, unlike x < 0, also sees the sign of -0.0, which must become 0x8000. x must not be
  // NaN: the search would end at zero, so callers handle NaN themselves.
  const std::uint16_t sign = std::signbit(x) ? 0x8000 : 0;
  const double a = std::fabs(x);
  if (std::isinf(a)) return sign | 0x7C00;
  // The largest half not above a, and the next one up (65536 beyond the largest).
  std::uint16_t low = 0;
  // Positive halves grow with their bit pattern, so the pattern can be built greedily from bit 14
  // down. For 1.0 the steps 0x2000, 0x1000, 0x0800 and 0x0400 are taken and the others refused,
  // ending at 0x3C00. The bound 0x7BFF keeps infinity and NaN patterns out of the search.
  for (std::uint16_t step = 0x4000; step; step >>= 1)
    if (low + step <= 0x7BFF && valueOf(low + step) <= a)
      low = static_cast<std::uint16_t>(low + step);
  // Taking 65536 as the neighbour of 65504 puts the midpoint at 65520. There both distances are 16
  // and 0x7BFF is odd, so mode 1 goes up to 0x7C00, infinity, while mode 0 stays at 0x7BFF.
  const double below = valueOf(low), above = low == 0x7BFF ? 65536.0 : valueOf(low + 1);
  std::uint16_t r = low;
  // An odd low loses a tie, because low + 1 then has an even last bit. Adding one also carries
  // into the exponent when needed: 0x3BFF becomes 0x3C00.
  if (mode == 1 && (a - below > above - a || (a - below == above - a && (low & 1))))
    r = static_cast<std::uint16_t>(low + 1);
  return static_cast<std::uint16_t>(sign | r);
}

using Half = vyx::test::FpEnvironmentTest;

// kInstructions picks the path under test; both paths must meet the same reference for the full
// set of patterns.
template <bool kInstructions>
void checkHalvesToFloats() {
  const auto halves = everyHalf();
  std::vector<float> out(65536);
  vyx::convert::convertHalvesToFloats<kInstructions>(halves.data(), out.data(), 65536);
  for (int i = 0; i < 65536; ++i) {
    const double v = valueOf(static_cast<std::uint16_t>(i));
    if (std::isnan(v)) {
      // Sign and payload kept, the quiet bit set.
      const std::uint32_t want = (i & 0x8000U) << 16 | 0x7FC00000U | (i & 0x3FFU) << 13;
      // NaNs never compare equal, so the bits are compared. The pattern 0x7C01 has payload 1,
      // which moves up 13 places to 0x2000 and gives 0x7FC02000.
      ASSERT_EQ(std::bit_cast<std::uint32_t>(out[i]), want) << i;
    } else {
      // A single holds any half exactly, so no tolerance is needed. The signs are compared
      // separately because +0 == -0.
      ASSERT_TRUE(static_cast<double>(out[i]) == v && std::signbit(out[i]) == std::signbit(v)) << i;
    }
  }
}

TEST_F(Half, EveryHalfToSingleOnBothPaths) {
  checkHalvesToFloats<true>();
  checkHalvesToFloats<false>();
  // A signalling NaN, the smallest subnormal, negative zero, the largest finite half and negative
  // infinity, through the public function this time.
  const Vyx16f edges[] = {0x7C01, 0x0001, 0x8000, 0x7BFF, 0xFC00};
  float out[5];
  ASSERT_EQ(vyxsConvert_16f32f(edges, out, 5), vyxStsOk);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(out[0]), 0x7FC02000U);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(out[1]), 0x33800000U);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(out[2]), 0x80000000U);
  EXPECT_EQ(out[3], 65504.0f);
  EXPECT_EQ(out[4], -INFINITY);
}

TEST_F(Half, SinglesToHalfInBothModes) {
  std::vector<float> values = vyx::test::seededValues<float>(3000, 17);
  // Near the half range, where the rounding matters.
  std::vector<float> near = vyx::test::seededValues<float>(3000, 18);
  // The exponents run from -28 to 16, from below half the smallest subnormal half to beyond the
  // largest half, with alternating signs.
  for (std::size_t i = 0; i < near.size(); ++i)
    values.push_back(
        std::ldexp(1.0f + static_cast<float>(i % 977) / 977.0f, static_cast<int>(i % 45) - 28) *
        (i % 2 ? -1.0f : 1.0f));
  // In mode 1, 65519.996 still rounds down to 65504 and 65520 becomes infinity; 2^-25 is a tie
  // that goes to the even zero, while 1.5 * 2^-25 goes up to 0x0001. The last two must keep their
  // sign as 0x8000.
  values.insert(values.end(), {65519.996f, 65520.0f, 1e10f, 0x1p-25f, 0x1.8p-25f, -1e-30f, -0.0f});
  for (int mode : {0, 1}) {
    std::vector<Vyx16f> out(values.size());
    ASSERT_EQ(vyxsConvert_32f16f(values.data(), out.data(), static_cast<int>(values.size()), mode),
              vyxStsOk);
    for (std::size_t i = 0; i < values.size(); ++i) {
      const float x = values[i];
      // The expected NaN keeps the sign and the top ten fraction bits, and 0x7E00 supplies the
      // exponent and the quiet bit. The low 13 fraction bits are lost.
      if (std::isnan(x)) {
        const auto bits = std::bit_cast<std::uint32_t>(x);
        ASSERT_EQ(out[i], ((bits >> 16) & 0x8000) | 0x7E00 | ((bits >> 13) & 0x3FF)) << i;
        continue;
      }
      // Widening a float to double is exact, so the search sees the very value that was converted.
      std::uint16_t want = halfOf(x, mode);
      // Beyond the largest half: infinity from 65520 on when rounding to nearest.
      if (std::fabs(x) >= 65520.0f && mode == 1) want = (want & 0x8000) | 0x7C00;
      ASSERT_EQ(out[i], want) << x << " mode " << mode;
    }
  }
  // Payload 1 lies in the 13 bits that are dropped. Without the forced quiet bit, 0xFF800001 would
  // turn into 0xFC00, which is negative infinity and no longer a NaN.
  const float nans[] = {std::bit_cast<float>(0x7FC00001U), std::bit_cast<float>(0xFF800001U)};
  Vyx16f h[2] = {1, 1};
  ASSERT_EQ(vyxsConvert_32f16f(nans, h, 2, 1), vyxStsOk);
  EXPECT_EQ(h[0], 0x7E00);
  EXPECT_EQ(h[1], 0xFE00);
  for (int mode : {2, 3, -1})
    EXPECT_EQ(vyxsConvert_32f16f(nans, h, 2, mode), vyxStsRoundModeUnsupported);
  EXPECT_EQ(h[0], 0x7E00);
}

template <bool kInstructions, simd::Rounding kRounding>
void checkIntegersToHalves() {
  std::vector<Vyx16s> ints(65536);
  // Index i holds i - 32768. No 16-bit integer exceeds the finite half range, so infinity cannot
  // occur here.
  for (int i = 0; i < 65536; ++i) ints[i] = static_cast<Vyx16s>(i - 32768);
  std::vector<Vyx16f> out(65536);
  vyx::convert::convertIntegersToHalves<kInstructions, kRounding>(ints.data(), out.data(), 65536);
  const int mode = kRounding == simd::Rounding::nearest ? 1 : 0;
  for (int i = 0; i < 65536; ++i) ASSERT_EQ(out[i], halfOf(ints[i], mode)) << ints[i];
}

TEST_F(Half, EveryIntegerToHalfOnBothPaths) {
  checkIntegersToHalves<true, simd::Rounding::nearest>();
  checkIntegersToHalves<true, simd::Rounding::towardZero>();
  checkIntegersToHalves<false, simd::Rounding::nearest>();
  checkIntegersToHalves<false, simd::Rounding::towardZero>();
  // Between 2048 and 4096 halves are 2 apart, so 2049 and 2051 are ties. To nearest they go to the
  // even patterns, 2048 and 2052; toward zero 2051 gives 2050.
  const Vyx16s x[] = {2049, 2051, 32767, -32768, 0};
  Vyx16f h[5];
  // Mode 3 is accepted here and truncates: 32767 becomes 0x77FF, which is 32752. Mode 2 is refused
  // below.
  ASSERT_EQ(vyxsConvert_16s16f(x, h, 5, 3), vyxStsOk);
  EXPECT_EQ(h[1], halfOf(2050, 0));
  EXPECT_EQ(h[2], 0x77FF);
  ASSERT_EQ(vyxsConvert_16s16f(x, h, 5, 1), vyxStsOk);
  EXPECT_EQ(h[0], halfOf(2048, 0));
  EXPECT_EQ(h[1], halfOf(2052, 0));
  // The step below 32768 is 16, so 32767 rounds up to 32768, 0x7800.
  EXPECT_EQ(h[2], 0x7800);
  EXPECT_EQ(h[3], 0xF800);
  EXPECT_EQ(h[4], 0);
  EXPECT_EQ(vyxsConvert_16s16f(x, h, 5, 2), vyxStsRoundModeUnsupported);
}

template <bool kInstructions, simd::Rounding kRounding>
void checkHalvesToIntegers(int scaleFactor) {
  const auto halves = everyHalf();
  std::vector<Vyx16s> out(65536);
  vyx::convert::convertHalvesToIntegers<kInstructions, kRounding>(halves.data(), out.data(), 65536,
                                                                  scaleFactor);
  for (int i = 0; i < 65536; ++i) {
    const double v = valueOf(static_cast<std::uint16_t>(i));
    long double want = 0;
    if (!std::isnan(v)) {
      // The clamp avoids negating the smallest int and changes no result: at 200 any finite half
      // rounds to 0, and at -200 any nonzero one saturates. NaN skips this block and expects 0.
      const long double y =
          std::ldexp(static_cast<long double>(v), -std::clamp(scaleFactor, -200, 200));
      // nearbyint follows the current rounding mode, so this reference is ties to even only while
      // that mode is the default.
      want = kRounding == simd::Rounding::nearest ? std::nearbyint(y) : std::trunc(y);
      want = std::clamp<long double>(want, -32768, 32767);
    }
    ASSERT_EQ(out[i], static_cast<Vyx16s>(want))
        << std::hex << i << std::dec << " scale " << scaleFactor;
  }
}

TEST_F(Half, EveryHalfToScaledIntegerOnBothPaths) {
  // At -39 even 2^-24 reaches 2^15 and saturates. At 16 the largest half, 65504, still rounds to
  // 1, and from 17 on finite halves give 0.
  for (int scale : {std::numeric_limits<int>::min(), -1000, -40, -39, -24, -23, -15, -14, -13, -1,
                    0, 1, 2, 15, 16, 17, 126, 127, 1000}) {
    checkHalvesToIntegers<true, simd::Rounding::nearest>(scale);
    checkHalvesToIntegers<true, simd::Rounding::towardZero>(scale);
    checkHalvesToIntegers<false, simd::Rounding::nearest>(scale);
    checkHalvesToIntegers<false, simd::Rounding::towardZero>(scale);
  }
  // 0x4100 is 2.5, a tie that goes to 2. With scale -14, 0x0200 becomes exactly 0.5 and gives 0,
  // while 0x0201 lies just above and gives 1.
  const Vyx16f h[] = {0x4100, 0xC100, 0x0200, 0x0201, 0x8201};
  Vyx16s out[5];
  ASSERT_EQ(vyxsConvert_16f16s_Sfs(h, out, 2, 1, 0), vyxStsOk);
  EXPECT_EQ(out[0], 2);
  EXPECT_EQ(out[1], -2);
  ASSERT_EQ(vyxsConvert_16f16s_Sfs(h, out, 5, 1, -14), vyxStsOk);
  EXPECT_EQ(out[2], 0);
  EXPECT_EQ(out[3], 1);
  EXPECT_EQ(out[4], -1);
  EXPECT_EQ(vyxsConvert_16f16s_Sfs(h, out, 5, 2, 0), vyxStsRoundModeUnsupported);
  // With several bad arguments the null pointer is reported first, then the size, then the
  // rounding mode.
  EXPECT_EQ(vyxsConvert_16f16s_Sfs(nullptr, out, 0, 2, 0), vyxStsNullPointer);
  EXPECT_EQ(vyxsConvert_16f16s_Sfs(h, out, 0, 2, 0), vyxStsBadSize);
}

// The conversions that take a rounding mode raise no flag: a signalling NaN half gives 0 on
// both paths, with the invalid flag left clear (unmasked, the instruction's flag would trap).
// The half 1.0 behind them gives one, its scaled value.
template <bool kInstructions>
void checkSignallingHalvesRaiseNoFlag(int scaleFactor, Vyx16s one) {
  std::vector<Vyx16f> halves;
  // Staying below 0x200 leaves the quiet bit clear, and starting at 1 avoids the infinity pattern.
  for (std::uint16_t m = 1; m < 0x200; m += 37) {
    halves.push_back(static_cast<Vyx16f>(0x7C00 | m));
    halves.push_back(static_cast<Vyx16f>(0xFC00 | m));
  }
  halves.push_back(0x3C00);
  // The filler 7 shows that the expected zeros were really written.
  std::vector<Vyx16s> out(halves.size(), 7);
  // MXCSR flags are sticky, so they are reset just before the call and read right after it, before
  // other floating-point work can add to them.
  _mm_setcsr(vyx::test::kDefaultMxcsr);
  vyx::convert::convertHalvesToIntegers<kInstructions, simd::Rounding::nearest>(
      halves.data(), out.data(), static_cast<std::int64_t>(halves.size()), scaleFactor);
  const std::uint32_t flags = _mm_getcsr() & 0x3FU;
  _mm_setcsr(vyx::test::kDefaultMxcsr);
  // Bit 0 is the invalid flag. The other flags are not asserted, since rounding 2^-16 to 0 at
  // scale 16 is inexact.
  EXPECT_EQ(flags & 0x01U, 0U) << "scale " << scaleFactor;
  for (std::size_t i = 0; i + 1 < halves.size(); ++i) EXPECT_EQ(out[i], 0) << i;
  EXPECT_EQ(out.back(), one) << "scale " << scaleFactor;
}

TEST_F(Half, SignallingHalvesToScaledIntegersRaiseNoFlag) {
  // 1.0 becomes 1, then 2^-16 which rounds to 0, then 2^14, and lastly 2^15, which saturates to
  // 32767.
  const struct {
    int scale;
    Vyx16s one;
  } cases[] = {{0, 1}, {16, 0}, {-14, 16384}, {-15, 32767}};
  for (const auto& c : cases) {
    checkSignallingHalvesRaiseNoFlag<true>(c.scale, c.one);
    checkSignallingHalvesRaiseNoFlag<false>(c.scale, c.one);
  }
  // The value 2.0 converts exactly, so here not even the inexact flag may be set and the whole
  // flag field is compared with 0.
  const Vyx16f h[3] = {0x7C01, 0xFD00, 0x4000};
  Vyx16s out[3];
  for (int mode : {0, 1}) {
    _mm_setcsr(vyx::test::kDefaultMxcsr);
    ASSERT_EQ(vyxsConvert_16f16s_Sfs(h, out, 3, mode, 0), vyxStsOk);
    const std::uint32_t flags = _mm_getcsr() & 0x3FU;
    _mm_setcsr(vyx::test::kDefaultMxcsr);
    EXPECT_EQ(flags, 0U) << "mode " << mode;
    EXPECT_TRUE(out[0] == 0 && out[1] == 0 && out[2] == 2);
  }
}

}  // namespace
