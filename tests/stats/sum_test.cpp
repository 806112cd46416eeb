// Sum and Mean: exact integer results with their scalings, and float sums bit for bit in the
// stated order of summation at every alignment.
#include <gtest/gtest.h>
#include <immintrin.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

#include "stats/stats_support.h"
#include "vyxs.h"

namespace {

using vyx::test::Fenced;
using vyx::test::foldLanes;
using vyx::test::Placed;
using vyx::test::sameBits;
using vyx::test::spreadValues;

// ---- References: the orders of summation, lane by lane ----

// Four 8-lane accumulators over groups of 32, then padded groups of 8 from padFrom on.
template <class T>
double groupsOf32(const T* p, std::int64_t len, std::int64_t padFrom) {
  // Element i goes to accumulator (i % 32) / 8, lane i % 8: element 45 lands in accumulator 1,
  // lane 5. Elements are read through elementAt because p may lie at an address not aligned for T.
  std::vector<std::vector<double>> acc(4, std::vector<double>(8, 0.0));
  const std::int64_t whole = len / 32 * 32;
  for (std::int64_t i = 0; i < whole; ++i)
    acc[(i % 32) / 8][i % 8] += static_cast<double>(vyx::test::elementAt(p, i));
  std::vector<double> total(8);
  // The accumulators pair as (0 + 1) + (2 + 3), unlike floatBlocks and quads, which pair 0 with 2
  // and 1 with 3. Rounding makes the two orders differ in the last bits.
  for (int j = 0; j < 8; ++j) total[j] = (acc[0][j] + acc[1][j]) + (acc[2][j] + acc[3][j]);
  double s = foldLanes(total);
  // A tail of at least padFrom elements gets eight lanes of its own, which are folded and added to
  // s as one value; a shorter tail is added to s element by element. With padFrom 9, length 41
  // leaves 9 and takes the lanes, while length 40 leaves 8 and does not.
  if (len - whole >= padFrom) {
    std::vector<double> e(8, 0.0);
    for (std::int64_t i = whole; i < len; ++i)
      e[(i - whole) % 8] += static_cast<double>(vyx::test::elementAt(p, i));
    return s + foldLanes(e);
  }
  for (std::int64_t i = whole; i < len; ++i) s += static_cast<double>(vyx::test::elementAt(p, i));
  return s;
}

// Counts the elements before the next 32-byte boundary, at most count of them. Floats at offset 20
// give (32 - 20) / 4 = 3. The address must be a multiple of size, or the division truncates and
// the head stops short of the boundary.
std::int64_t headOf(const void* p, std::int64_t size, std::int64_t count) {
  const auto offset = static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(p) % 32);
  return offset == 0 ? 0 : std::min((32 - offset) / size, count);
}

// Single precision blocks of 8192 values gathered into d.
void floatBlocks(const float* p, std::int64_t n, double d[4]) {
  // Each call consumes count values, moves the local p past them and adds into d, so blocks have
  // to be taken in order. The single precision accumulators start from zero in every block, and
  // their totals are carried on in double.
  auto block = [&](std::int64_t count, bool remainder) {
    float acc[4][8] = {};
    const std::int64_t whole = count / 32 * 32;
    for (std::int64_t i = 0; i < whole; ++i) acc[(i % 32) / 8][i % 8] += p[i];
    float q0[8], q1[8], f[8];
    for (int j = 0; j < 8; ++j) q0[j] = acc[0][j] + acc[2][j], q1[j] = acc[1][j] + acc[3][j];
    std::int64_t i = whole;
    // The group of 16 joins after the accumulators are paired but before q0 and q1 are added
    // together; moving it to either side changes the rounding.
    if (remainder && (count & 16)) {
      for (int j = 0; j < 8; ++j) q0[j] += p[i + j], q1[j] += p[i + 8 + j];
      i += 16;
    }
    for (int j = 0; j < 8; ++j) f[j] = q0[j] + q1[j];
    // The set bits of count choose the runs, longest first, and each run starts again at lane 0. A
    // remainder of 41 is one group of 32, a run of 8, then a single value onto lane 0.
    for (int run : {8, 4, 2, 1})
      if (remainder && (count & run)) {
        for (int j = 0; j < run; ++j) f[j] += p[i + j];
        i += run;
      }
    // Lanes j and j + 4 are widened before they are added, so this addition is already done in
    // double.
    for (int j = 0; j < 4; ++j) d[j] += static_cast<double>(f[j]) + static_cast<double>(f[j + 4]);
    p += count;
  };
  // A full block is 256 groups of 32 and leaves no tail, so only the last call handles a
  // remainder. That call also runs with n equal to 0 and then adds only zeros.
  for (; n >= 8192; n -= 8192) block(8192, false);
  block(n, true);
}

// The fast order applies only to addresses aligned for float; any other call follows the double
// accumulators of groupsOf32, with lanes for tails of 9 or more.
double sum32fReference(const float* p, std::int64_t len, bool fast) {
  if (!fast || reinterpret_cast<std::uintptr_t>(p) % 4 != 0) return groupsOf32(p, len, 9);
  const std::int64_t h = headOf(p, 4, len);
  // The head is summed in single precision and enters lane 0 as one widened value, so its rounding
  // differs from that of the default order.
  float head = 0;
  for (std::int64_t i = 0; i < h; ++i) head += p[i];
  double d[4] = {static_cast<double>(head), 0, 0, 0};
  floatBlocks(p + h, len - h, d);
  return (d[0] + d[1]) + (d[2] + d[3]);
}

// 4-lane accumulators over groups of 16 values with the bit steps after them.
template <class T>
void quads(const T* p, std::int64_t n, double a0[4], double s[4]) {
  // Only the first accumulator starts from a0, which carries the head sums; the other three start
  // at zero.
  double a[4][4] = {{a0[0], a0[1], a0[2], a0[3]}};
  const std::int64_t whole = n / 16 * 16;
  for (std::int64_t i = 0; i < whole; ++i) a[(i % 16) / 4][i % 4] += static_cast<double>(p[i]);
  double c0[4], c1[4];
  for (int j = 0; j < 4; ++j) c0[j] = a[0][j] + a[2][j], c1[j] = a[1][j] + a[3][j];
  std::int64_t i = whole;
  // These eight values go in before c0 and c1 are combined, four onto each.
  if (n & 8) {
    for (int j = 0; j < 4; ++j)
      c0[j] += static_cast<double>(p[i + j]), c1[j] += static_cast<double>(p[i + 4 + j]);
    i += 8;
  }
  for (int j = 0; j < 4; ++j) s[j] = c0[j] + c1[j];
  // For n = 23 the seven values after the group of 16 go in as runs of 4, 2 and 1, so s[0]
  // receives elements 16, 20 and 22 in that order.
  for (int run : {4, 2, 1})
    if (n & run) {
      for (int j = 0; j < run; ++j) s[j] += static_cast<double>(p[i + j]);
      i += run;
    }
}

// Doubles off their 8-byte grid follow groupsOf32, with lanes from a tail of 11 on. Aligned ones
// add up to three head values into lane 0, then go through quads from a 32-byte boundary.
double sum64fReference(const double* p, std::int64_t len) {
  if (reinterpret_cast<std::uintptr_t>(p) % 8 != 0) return groupsOf32(p, len, 11);
  const std::int64_t h = headOf(p, 8, len);
  double a0[4] = {0, 0, 0, 0}, s[4];
  for (std::int64_t i = 0; i < h; ++i) a0[0] += p[i];
  quads(p + h, len - h, a0, s);
  return (s[0] + s[1]) + (s[2] + s[3]);
}

// Complex data is summed as 2 * len scalars, with real and imaginary parts kept apart by the
// parity of their lane. Head is the type in which the values before the 32-byte boundary are
// added, which affects their rounding.
template <class T, class Head>
std::pair<double, double> complexReference(const T* p, std::int64_t len, bool fast) {
  // The head is counted in scalars, so it can split a pair: floats at offset 4 have a head of 7,
  // ending on a real part.
  const std::int64_t n = 2 * len, h = headOf(p, sizeof(T), n);
  Head re = 0, im = 0;
  for (std::int64_t k = 0; k < h; ++k) (k % 2 ? im : re) += static_cast<Head>(p[k]);
  double a0[4] = {0, 0, 0, 0}, s[4];
  // After an odd head the aligned data begins with an imaginary part, so even lanes collect
  // imaginary values and odd lanes real ones. The head sums are placed to match, and the return
  // swaps the two back.
  a0[h % 2] = static_cast<double>(re);
  a0[1 - h % 2] = static_cast<double>(im);
  if constexpr (std::is_same_v<T, float>) {
    if (fast) {
      // floatBlocks adds to what its array already holds, so the head sums must be copied in
      // first.
      for (int j = 0; j < 4; ++j) s[j] = a0[j];
      floatBlocks(p + h, n - h, s);
    } else {
      quads(p + h, n - h, a0, s);
    }
  } else {
    quads(p + h, n - h, a0, s);
  }
  const double even = s[0] + s[2], odd = s[1] + s[3];
  return h % 2 ? std::pair{odd, even} : std::pair{even, odd};
}

// ---- Float sums ----

// From 32768 on, the fast hint's blocks of 8192 run four at a time, then one by one.
const std::int64_t kLengths[] = {
    1,  2,  5,  7,  8,  9,   10,   11,   12,   15,   16,   17,    31,    32,    33,    40,   41,
    43, 47, 63, 64, 65, 100, 8191, 8192, 8193, 8200, 8233, 16441, 32768, 32773, 57352, 73759};

// Offsets 0 to 28 in steps of 4 cover each position a float can have in a 32-byte vector. Sums are
// compared by bits, so a different order of additions shows even when the value is close.
TEST(Sum, RealFloatsFollowTheirOrderAtEveryAlignment) {
  for (const std::int64_t len : kLengths)
    for (std::size_t offset = 0; offset < 32; offset += 4) {
      const auto values = spreadValues<float>(len, 11 + len);
      const Placed<float> src(len, offset);
      std::copy(values.begin(), values.end(), src.data());
      for (const VyxsAlgHint hint : {vyxHintDefault, vyxHintFast, vyxHintPrecise}) {
        float sum = 0, mean = 0;
        ASSERT_EQ(vyxsSum_32f(src.data(), static_cast<int>(len), &sum, hint), vyxStsOk);
        // The reference total is rounded to float here, and both means below divide this rounded
        // sum, not the double behind it.
        const auto expected =
            static_cast<float>(sum32fReference(src.data(), len, hint == vyxHintFast));
        ASSERT_TRUE(sameBits(sum, expected)) << len << " at " << offset << " hint " << hint;
        ASSERT_EQ(vyxsMean_32f(src.data(), static_cast<int>(len), &mean, hint), vyxStsOk);
        EXPECT_TRUE(sameBits(
            mean, static_cast<float>(static_cast<double>(expected) / static_cast<double>(len))));
        ASSERT_EQ(vyxsMean_32f_L(src.data(), len, &mean, hint), vyxStsOk);
        EXPECT_TRUE(sameBits(mean, expected / static_cast<float>(len)));
      }
    }
}

TEST(Sum, UnalignedFloatsTakeThePreciseOrderEvenWhenFast) {
  const std::int64_t len = 77;
  const auto values = spreadValues<float>(len, 5);
  std::vector<std::uint8_t> storage(len * 4 + 64);
  // Two bytes past a 64-byte boundary puts every element at an address that is 2 modulo 4, which
  // no float alignment satisfies.
  auto* p = reinterpret_cast<float*>(
      storage.data() + (64 - reinterpret_cast<std::uintptr_t>(storage.data()) % 64) % 64 + 2);
  std::memcpy(static_cast<void*>(p), values.data(), len * 4);
  float fast = 0;
  ASSERT_EQ(vyxsSum_32f(p, len, &fast, vyxHintFast), vyxStsOk);
  // The reference can read the aligned copy because groupsOf32 does not depend on the address. The
  // tail of 77 is 13 values, enough for the padded lanes.
  EXPECT_TRUE(sameBits(fast, static_cast<float>(groupsOf32(values.data(), len, 9))));
}

TEST(Sum, DoublesFollowTheirOrderAtEveryAlignment) {
  for (const std::int64_t len : kLengths)
    for (std::size_t offset : {0, 4, 8, 16, 24}) {
      const auto values = spreadValues<double>(len, 23 + len);
      const Placed<double> src(len, offset);
      // The bytes are copied through a void pointer because at offset 4 the destination is not
      // aligned for double.
      std::memcpy(static_cast<void*>(src.data()), values.data(), len * 8);
      double sum = 0, mean = 0;
      ASSERT_EQ(vyxsSum_64f(src.data(), static_cast<int>(len), &sum), vyxStsOk);
      const double expected = sum64fReference(src.data(), len);
      ASSERT_TRUE(sameBits(sum, expected)) << len << " at " << offset;
      ASSERT_EQ(vyxsMean_64f_L(src.data(), len, &mean), vyxStsOk);
      EXPECT_TRUE(sameBits(mean, expected / static_cast<double>(len)));
      ASSERT_EQ(vyxsMean_64f(src.data(), static_cast<int>(len), &mean), vyxStsOk);
      EXPECT_TRUE(sameBits(mean, expected / static_cast<double>(len))) << len;
    }
}

TEST(Sum, ComplexFollowTheirOrderAtEveryAlignment) {
  for (const std::int64_t len : kLengths) {
    // The longest lengths are skipped; 8192 complex values are already 16384 floats, so blocks of
    // 8192 are still completed and passed.
    if (len > 9000) continue;
    // Offsets 4, 12, 20 and 28 are not multiples of the 8-byte complex size; they give odd heads
    // of 7, 5, 3 and 1 floats and so exercise the swapped lanes.
    for (std::size_t offset : {0, 4, 8, 12, 20, 28}) {
      const auto values = spreadValues<float>(2 * len, 31 + len);
      const Placed<Vyx32fc> src(len, offset);
      std::memcpy(static_cast<void*>(src.data()), values.data(), len * 8);
      const auto* p = reinterpret_cast<const float*>(src.data());
      for (const VyxsAlgHint hint : {vyxHintDefault, vyxHintFast}) {
        Vyx32fc sum{}, mean{};
        ASSERT_EQ(vyxsSum_32fc(src.data(), static_cast<int>(len), &sum, hint), vyxStsOk);
        const auto [re, im] = complexReference<float, double>(p, len, hint == vyxHintFast);
        // The fast head sums are single precision: redo them so.
        const auto [fre, fim] = complexReference<float, float>(p, len, true);
        // The default hint is held to the reference whose head is summed in double, the fast hint
        // to the one whose head is summed in float.
        const double er = hint == vyxHintFast ? fre : re, ei = hint == vyxHintFast ? fim : im;
        ASSERT_TRUE(sameBits(sum.re, static_cast<float>(er)) &&
                    sameBits(sum.im, static_cast<float>(ei)))
            << len << " at " << offset << " hint " << hint;
        ASSERT_EQ(vyxsMean_32fc(src.data(), static_cast<int>(len), &mean, hint), vyxStsOk);
        // Unlike the real mean, this one scales the double sum by the rounded reciprocal of the
        // length and rounds to float once, at the end.
        EXPECT_TRUE(sameBits(mean.re, static_cast<float>(er * (1.0 / static_cast<double>(len)))));
      }
      const auto dvalues = spreadValues<double>(2 * len, 37 + len);
      // Doubling the offset keeps it a multiple of 8, which headOf needs for doubles.
      const Placed<Vyx64fc> dsrc(len, offset * 2);
      std::memcpy(static_cast<void*>(dsrc.data()), dvalues.data(), len * 16);
      Vyx64fc dsum{};
      ASSERT_EQ(vyxsSum_64fc_L(dsrc.data(), len, &dsum), vyxStsOk);
      const auto [dre, dim] = complexReference<double, double>(
          reinterpret_cast<const double*>(dsrc.data()), len, false);
      ASSERT_TRUE(sameBits(dsum.re, dre) && sameBits(dsum.im, dim)) << len << " at " << offset;
      ASSERT_EQ(vyxsSum_64fc(dsrc.data(), static_cast<int>(len), &dsum), vyxStsOk);
      ASSERT_TRUE(sameBits(dsum.re, dre) && sameBits(dsum.im, dim)) << len << " at " << offset;
      // The reciprocal is rounded before the multiplication, so dividing by len instead could
      // differ in the last bit.
      const double inverse = 1.0 / static_cast<double>(len);
      Vyx64fc dmean{};
      ASSERT_EQ(vyxsMean_64fc(dsrc.data(), static_cast<int>(len), &dmean), vyxStsOk);
      EXPECT_TRUE(sameBits(dmean.re, dre * inverse) && sameBits(dmean.im, dim * inverse)) << len;
    }
  }
}

// A read past the end reaches the guard page and faults. Lengths 1 to 79 take in every tail length
// of the groups of 32 and of 16, and the small whole values sum exactly in any order, so plain
// equality is enough.
TEST(Sum, TouchesNothingBeyondTheArray) {
  for (std::int64_t len = 1; len < 80; ++len) {
    Fenced<float> f(len);
    Fenced<double> d(len);
    Fenced<Vyx32fc> c(len);
    for (std::int64_t i = 0; i < len; ++i) f[i] = 1.0f, d[i] = 1.0, c[i] = {1.0f, 2.0f};
    float fs = 0;
    double ds = 0;
    Vyx32fc cs{};
    ASSERT_EQ(vyxsSum_32f(f.data(), len, &fs, vyxHintFast), vyxStsOk);
    ASSERT_EQ(vyxsSum_64f(d.data(), len, &ds), vyxStsOk);
    ASSERT_EQ(vyxsSum_32fc(c.data(), len, &cs, vyxHintFast), vyxStsOk);
    EXPECT_EQ(fs, static_cast<float>(len));
    EXPECT_EQ(ds, static_cast<double>(len));
    EXPECT_EQ(cs.im, static_cast<float>(2 * len));
  }
}

TEST(Sum, ChecksPointersThenLength) {
  float f = 7;
  const float src[1] = {1};
  // Both arguments are bad here, and the null pointer is the one reported.
  EXPECT_EQ(vyxsSum_32f(nullptr, 0, &f, vyxHintFast), vyxStsNullPointer);
  EXPECT_EQ(vyxsSum_32f(src, 1, nullptr, vyxHintFast), vyxStsNullPointer);
  EXPECT_EQ(vyxsSum_32f(src, 0, &f, vyxHintFast), vyxStsBadSize);
  EXPECT_EQ(vyxsMean_64f_L(nullptr, 1, nullptr), vyxStsNullPointer);
  // The 7 stored before the failing calls must still be there: a rejected call writes no result.
  EXPECT_EQ(f, 7);
  const double d[1] = {1};
  const Vyx64fc c[1] = {{1, 1}};
  double mean = 7;
  Vyx64fc z{7, 7};
  EXPECT_EQ(vyxsMean_64f(nullptr, 1, &mean), vyxStsNullPointer);
  EXPECT_EQ(vyxsMean_64f(d, 0, &mean), vyxStsBadSize);
  EXPECT_EQ(vyxsMean_64fc(c, 1, nullptr), vyxStsNullPointer);
  EXPECT_EQ(vyxsMean_64fc(c, -1, &z), vyxStsBadSize);
  EXPECT_EQ(vyxsSum_64fc(nullptr, 1, &z), vyxStsNullPointer);
  EXPECT_EQ(vyxsSum_64fc(c, 0, &z), vyxStsBadSize);
  EXPECT_TRUE(mean == 7 && z.re == 7 && z.im == 7);
  // A hint given as the bare number 7 is accepted, and the sum is still produced.
  EXPECT_EQ(vyxsSum_32f(src, 1, &f, static_cast<VyxsAlgHint>(7)), vyxStsOk);
  EXPECT_EQ(f, 1);
}

// ---- Integer sums and means ----

TEST(Sum, IntegerScalingRoundsToEvenAndSaturates) {
  // One input and scale factor, with the result expected at 32 and at 16 bits. The exact sum is
  // multiplied by 2^-scaleFactor, rounded with ties to even, then clamped to the output type:
  // three times 32767 is 98301, halved 49150.5, giving 49150 wide and 32767 narrow.
  struct Case {
    std::vector<Vyx16s> data;
    int scaleFactor;
    Vyx32s wide;
    Vyx16s narrow;
  };
  const Case cases[] = {
      {{5}, 1, 2, 2},
      {{7}, 1, 4, 4},
      {{32767, 32767}, 0, 65534, 32767},
      {{32767, 32767}, 1, 32767, 32767},
      {{32767, 32767, 32767}, 1, 49150, 32767},
      {{-3}, -1024, INT32_MIN, -32768},
      {{0}, std::numeric_limits<int>::min(), 0, 0},
      {{3}, std::numeric_limits<int>::min(), INT32_MAX, 32767},
      {{30000}, 1023, 0, 0},
      {{-32768, -32768}, 0, -65536, -32768},
  };
  for (const Case& c : cases) {
    Vyx32s wide = 0;
    Vyx16s narrow = 0;
    ASSERT_EQ(vyxsSum_16s32s_Sfs(c.data.data(), c.data.size(), &wide, c.scaleFactor), vyxStsOk);
    ASSERT_EQ(vyxsSum_16s_Sfs(c.data.data(), c.data.size(), &narrow, c.scaleFactor), vyxStsOk);
    EXPECT_EQ(wide, c.wide) << c.scaleFactor;
    EXPECT_EQ(narrow, c.narrow) << c.scaleFactor;
  }
  // Long vectors stay exact where 32-bit partial sums would not.
  std::vector<Vyx16s> big(200000, -32768);
  // The sum is -6553600000, far below the 32-bit range, and only the division by 2^10 brings it to
  // -6400000.
  Vyx32s wide = 0;
  ASSERT_EQ(vyxsSum_16s32s_Sfs(big.data(), big.size(), &wide, 10), vyxStsOk);
  EXPECT_EQ(wide, -6400000);
  std::vector<Vyx16sc> complexBig(70000, Vyx16sc{32767, -32768});
  Vyx32sc csum{};
  ASSERT_EQ(vyxsSum_16sc32sc_Sfs(complexBig.data(), complexBig.size(), &csum, 2), vyxStsOk);
  // The real sum, 2293690000, is above the 32-bit maximum until it is divided by 4.
  EXPECT_EQ(csum.re, static_cast<Vyx32s>(std::nearbyint(32767.0 * 70000 / 4)));
  EXPECT_EQ(csum.im, -573440000);
  Vyx16sc narrow{};
  ASSERT_EQ(vyxsSum_16sc_Sfs(complexBig.data(), 3, &narrow, 0), vyxStsOk);
  EXPECT_EQ(narrow.re, 32767);
  EXPECT_EQ(narrow.im, -32768);
}

// The double scalings (Sum and Mean of 16-bit data, real and complex, and the 16-bit
// deviations) saturate a scale factor far below zero as they do one just below it, and raise no
// overflow flag on the way: a caller with overflow unmasked traps in no scaling step.
TEST(Sum, ScaleFactorsFarUpSaturateWithoutOverflow) {
  const Vyx16s data[2] = {1000, 3};
  // The real sum is 1003 and the imaginary sum -1003, so one call checks both ends of the range.
  const Vyx16sc pairs[2] = {{1000, -3}, {3, -1000}};
  const std::uint32_t saved = _mm_getcsr();
  // Scaled by 2^1014 the sum 1003 is still a finite double, by 2^1020 it would not be, and 2^1024
  // is itself out of range. The smallest int cannot even be negated as an int.
  for (const int sf :
       {-32, -64, -65, -1014, -1020, -1023, -1024, std::numeric_limits<int>::min()}) {
    Vyx16s sum = 0, mean = 0, deviation = 0, bothMean = 0, bothDeviation = 0;
    Vyx32s wideSum = 0, wideDeviation = 0;
    Vyx16sc complexSum{}, complexMean{};
    Vyx32sc wideComplexSum{};
    // The sticky flags are cleared first, so those read after the calls come from the calls alone.
    _mm_setcsr(saved & ~0x3Fu);
    const VyxStatus statuses[] = {
        vyxsSum_16s_Sfs(data, 2, &sum, sf),
        vyxsSum_16s32s_Sfs(data, 2, &wideSum, sf),
        vyxsMean_16s_Sfs(data, 2, &mean, sf),
        vyxsSum_16sc_Sfs(pairs, 2, &complexSum, sf),
        vyxsSum_16sc32sc_Sfs(pairs, 2, &wideComplexSum, sf),
        vyxsMean_16sc_Sfs(pairs, 2, &complexMean, sf),
        vyxsStdDev_16s_Sfs(data, 2, &deviation, sf),
        vyxsStdDev_16s32s_Sfs(data, 2, &wideDeviation, sf),
        vyxsMeanStdDev_16s_Sfs(data, 2, &bothMean, &bothDeviation, sf),
    };
    // The flags must be read before the saved register is restored, which would overwrite them.
    const std::uint32_t flags = _mm_getcsr() & 0x3Fu;
    _mm_setcsr(saved);
    for (const VyxStatus status : statuses) EXPECT_EQ(status, vyxStsOk) << sf;
    // Mask 0x0D covers invalid operation, division by zero and overflow. Inexact, underflow and
    // denormal flags may be raised.
    EXPECT_EQ(flags & 0x0Du, 0u) << sf << ": flags " << flags;
    EXPECT_TRUE(sum == 32767 && mean == 32767 && deviation == 32767 && bothMean == 32767 &&
                bothDeviation == 32767)
        << sf;
    EXPECT_TRUE(wideSum == INT32_MAX && wideDeviation == INT32_MAX) << sf;
    EXPECT_TRUE(complexSum.re == 32767 && complexSum.im == -32768 && complexMean.re == 32767 &&
                complexMean.im == -32768)
        << sf;
    EXPECT_TRUE(wideComplexSum.re == INT32_MAX && wideComplexSum.im == INT32_MIN) << sf;
  }
}

TEST(Sum, ThirtyTwoBitShiftsRoundAndSaturate) {
  struct Case {
    std::vector<Vyx32s> data;
    int scaleFactor;
    Vyx32s sum;
  };
  // A positive factor shifts down with ties to even, so 2.5 gives 2 and -3.5 gives -4. Twice
  // INT32_MAX shifted by 1 is INT32_MAX exactly, so the sum must not be clamped before the shift.
  // With -31, 1 becomes 2^31 and saturates, while -1 becomes INT32_MIN, which fits.
  const Case cases[] = {
      {{INT32_MAX, INT32_MAX}, 0, INT32_MAX},
      {{INT32_MAX, INT32_MAX}, 1, INT32_MAX},
      {{INT32_MAX, INT32_MAX, INT32_MAX}, 2, 1610612735},
      {{5}, 1, 2},
      {{7}, 1, 4},
      {{-5}, 1, -2},
      {{-7}, 1, -4},
      {{INT32_MIN, INT32_MIN}, 63, 0},
      {{INT32_MAX}, 100, 0},
      {{1}, -31, INT32_MAX},
      {{-1}, -31, INT32_MIN},
      {{0}, -31, 0},
      {{3}, -2, 12},
      {{-3}, -40, INT32_MIN},
  };
  for (const Case& c : cases) {
    Vyx32s sum = 0;
    ASSERT_EQ(vyxsSum_32s_Sfs(c.data.data(), c.data.size(), &sum, c.scaleFactor), vyxStsOk);
    EXPECT_EQ(sum, c.sum) << c.scaleFactor;
  }
}

// The complex means scale by the reciprocal of the length: Mean_32fc its unrounded sum, so that
// with double partial sums it does not overflow, and an exact quotient may come out a unit off.
TEST(Mean, ComplexMeansScaleTheirSumsByTheReciprocal) {
  const float big = std::numeric_limits<float>::max(), inf = std::numeric_limits<float>::infinity();
  // wide selects the _L function, which is expected to overflow to infinity where the int version
  // returns the maximum itself.
  struct Case {
    int len;
    VyxsAlgHint hint;
    bool wide;
    float mean;
  };
  const Case cases[] = {
      {2, vyxHintDefault, false, big}, {8, vyxHintDefault, false, big},
      {8, vyxHintPrecise, false, big}, {2, vyxHintDefault, true, inf},
      {2, vyxHintFast, true, inf},
  };
  // The lengths used, 2 and 8, have exact reciprocals, so the mean can come back as exactly big
  // and the imaginary part as exactly -1.
  std::vector<Vyx32fc> src(8, Vyx32fc{big, -1});
  for (const Case& c : cases) {
    Vyx32fc mean{};
    ASSERT_EQ(c.wide ? vyxsMean_32fc_L(src.data(), c.len, &mean, c.hint)
                     : vyxsMean_32fc(src.data(), c.len, &mean, c.hint),
              vyxStsOk);
    EXPECT_TRUE(sameBits(mean.re, c.mean) && mean.im == -1)
        << c.len << " hint " << c.hint << (c.wide ? " _L" : "") << ": " << mean.re;
  }
  // -1905 / 3 is -635 exactly; by the reciprocal toward zero it is -634.99994.
  const Vyx32fc parts[3] = {{0, -600}, {0, -700}, {0, -605}};
  const float reals[3] = {-600, -700, -605};
  const std::uint32_t saved = _mm_getcsr();
  // Bits 0x6000 set rounding toward zero. 1/3 then comes out slightly small, which pulls the
  // product just under 635 in magnitude.
  _mm_setcsr((saved & ~0x6000u) | 0x6000u);
  Vyx32fc mean{}, wideMean{};
  float real = 0;
  const VyxStatus status = vyxsMean_32fc(parts, 3, &mean, vyxHintDefault);
  const VyxStatus wideStatus = vyxsMean_32fc_L(parts, 3, &wideMean, vyxHintDefault);
  const VyxStatus realStatus = vyxsMean_32f(reals, 3, &real, vyxHintDefault);
  // The rounding mode is restored before the assertions, after all three calls have run under it.
  _mm_setcsr(saved);
  ASSERT_TRUE(status == vyxStsOk && wideStatus == vyxStsOk && realStatus == vyxStsOk);
  EXPECT_TRUE(sameBits(mean.im, -0x1.3d7ffep9f) && sameBits(wideMean.im, -0x1.3d7ffep9f))
      << mean.im;
  // The real mean divides instead, and -1905 / 3 is exact in every rounding mode.
  EXPECT_EQ(real, -635.0f);
}

TEST(Mean, IntegerMeansRoundToEven) {
  struct Case {
    std::vector<Vyx32s> data;
    int scaleFactor;
    Vyx32s mean;
  };
  // With a positive factor the mean is rounded first and then shifted and rounded again. With a
  // negative one the sum is shifted up before the division: {1, 2} at -1 gives 6 / 2 = 3, where
  // rounding 1.5 to 2 first would give 4.
  const Case cases[] = {
      {{-3, -2}, 0, -2},
      {{3, 4}, 0, 4},
      {{6, 6}, 1, 3},
      {{5, 5}, 1, 2},
      {{0, 0}, -40, 0},
      {{1, 1}, -40, INT32_MAX},
      {{-1}, -40, INT32_MIN},
      {{3}, 32, 0},
      {{INT32_MAX, INT32_MAX}, -1, INT32_MAX},
      {{1, 2}, -1, 3},
      {{1, 0, 0}, -1, 1},  // 2/3: shifted first, then divided
      {{2, 0, 0}, -2, 3},
      {{2, 0, 0}, -31, 1431655765},  // 2^32 / 3, where 1 << 31 would saturate
      {{7, 0, 0, 0, 0}, 1, 0},       // 7/5 to 1, then 1/2 to 0: two roundings where 0.7 gives 1
      {{INT32_MAX, INT32_MAX, INT32_MAX}, -1, INT32_MAX},
      {{INT32_MIN}, 0, INT32_MIN},
  };
  for (const Case& c : cases) {
    Vyx32s mean = 0;
    ASSERT_EQ(vyxsMean_32s_Sfs(c.data.data(), c.data.size(), &mean, c.scaleFactor), vyxStsOk);
    EXPECT_EQ(mean, c.mean) << c.scaleFactor;
  }
  const Vyx16s pair[2] = {5, 6};
  Vyx16s mean16 = 0;
  ASSERT_EQ(vyxsMean_16s_Sfs(pair, 2, &mean16, 0), vyxStsOk);
  EXPECT_EQ(mean16, 6);  // 5.5 to even
  ASSERT_EQ(vyxsMean_16s_Sfs(pair, 2, &mean16, -20), vyxStsOk);
  EXPECT_EQ(mean16, 32767);
  const Vyx16sc complexPair[2] = {{1, -32768}, {2, -32768}};
  Vyx16sc complexMean{};
  ASSERT_EQ(vyxsMean_16sc_Sfs(complexPair, 2, &complexMean, 1), vyxStsOk);
  EXPECT_EQ(complexMean.re, 1);  // (3 / 2) / 2 = 0.75
  EXPECT_EQ(complexMean.im, -16384);
  // Only the first element is read, so the real mean is 1; scaled by 2^2000, beyond the range of a
  // double, it must still saturate.
  ASSERT_EQ(vyxsMean_16sc_Sfs(complexPair, 1, &complexMean, -2000), vyxStsOk);
  EXPECT_EQ(complexMean.re, 32767);
}

}  // namespace
