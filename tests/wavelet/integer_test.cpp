// The integer kinds: a forward state of 8u, 16u or 16s gives the bands of the output formula for
// the signal as floats, and an inverse state gives the formula's output rounded to nearest with
// ties to even and saturated, across the boundaries of their 1024-sample blocks. Integer samples
// and taps in halves keep every sum exact, so they agree bit for bit.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "support/fenced.h"
#include "vyxs.h"
#include "wavelet/bank_reference.h"

namespace {

using vyx::test::Fenced;

// The magnitudes of the low taps add up to 5.5, so 16-bit unsigned samples give sums of at most
// 5.5 * 65535 = 360442.5, or 720885 halves, which fits a float's 24-bit significand. Larger taps
// or finer fractions could end the bit-for-bit agreement. The lengths 5 and 3 are repeated as
// literals in stateOf and in the init calls, so they must change together.
const std::vector<float> kTapsLow = {0.5f, 1.5f, -2, 0.5f, 1}, kTapsHigh = {-0.5f, 2, 0.5f};

// Gives only zeroed memory of the size the library asks for with 5 low and 3 high taps. The caller
// must run the matching init on it, with the same offsets, before any transform.
std::vector<Vyx8u> stateOf(bool forward, VyxsDataType type, int offsLow, int offsHigh) {
  int size = 0;
  (forward ? vyxsWTFwdGetSize : vyxsWTInvGetSize)(type, 5, offsLow, 3, offsHigh, &size);
  return std::vector<Vyx8u>(size);
}

// Declared without a body, so a sample type that has no specialization below fails to compile.
template <class T>
struct IntegerKind;
template <>
struct IntegerKind<Vyx8u> {
  static constexpr VyxsDataType type = vyxDataType8u;
  static constexpr auto initFwd = vyxsWTFwdInit_8u32f;
  static constexpr auto initInv = vyxsWTInvInit_32f8u;
  // The state comes in as void* so that a test can also hand over a state of another kind and
  // expect vyxStsWrongObject.
  static VyxStatus forward(const Vyx8u* s, Vyx32f* l, Vyx32f* h, int n, void* st) {
    return vyxsWTFwd_8u32f(s, l, h, n, static_cast<VyxsWTFwdState_8u32f*>(st));
  }
  static VyxStatus inverse(const Vyx32f* l, const Vyx32f* h, int n, Vyx8u* d, void* st) {
    return vyxsWTInv_32f8u(l, h, n, d, static_cast<VyxsWTInvState_32f8u*>(st));
  }
};
template <>
struct IntegerKind<Vyx16u> {
  static constexpr VyxsDataType type = vyxDataType16u;
  static constexpr auto initFwd = vyxsWTFwdInit_16u32f;
  static constexpr auto initInv = vyxsWTInvInit_32f16u;
  static VyxStatus forward(const Vyx16u* s, Vyx32f* l, Vyx32f* h, int n, void* st) {
    return vyxsWTFwd_16u32f(s, l, h, n, static_cast<VyxsWTFwdState_16u32f*>(st));
  }
  static VyxStatus inverse(const Vyx32f* l, const Vyx32f* h, int n, Vyx16u* d, void* st) {
    return vyxsWTInv_32f16u(l, h, n, d, static_cast<VyxsWTInvState_32f16u*>(st));
  }
};
template <>
struct IntegerKind<Vyx16s> {
  static constexpr VyxsDataType type = vyxDataType16s;
  static constexpr auto initFwd = vyxsWTFwdInit_16s32f;
  static constexpr auto initInv = vyxsWTInvInit_32f16s;
  static VyxStatus forward(const Vyx16s* s, Vyx32f* l, Vyx32f* h, int n, void* st) {
    return vyxsWTFwd_16s32f(s, l, h, n, static_cast<VyxsWTFwdState_16s32f*>(st));
  }
  static VyxStatus inverse(const Vyx32f* l, const Vyx32f* h, int n, Vyx16s* d, void* st) {
    return vyxsWTInv_32f16s(l, h, n, d, static_cast<VyxsWTInvState_32f16s*>(st));
  }
};

template <class T>
class WaveletInteger : public ::testing::Test {};
using IntegerTypes = ::testing::Types<Vyx8u, Vyx16u, Vyx16s>;
TYPED_TEST_SUITE(WaveletInteger, IntegerTypes);

// Lengths around one and two blocks, as one call and as two.
const int kLengths[] = {1, 511, 512, 513, 1024, 1025, 1600};

// With no history in the reference, a fresh state must act as if zeros came before the signal. The
// second call then depends on the samples the first one left in the state: its first low output
// reaches back to src[2 * first - 6].
TYPED_TEST(WaveletInteger, ForwardFollowsTheFormula) {
  using T = TypeParam;
  using K = IntegerKind<T>;
  // Lengths count band samples, and the signal has twice as many: 512 fills one block of 1024
  // exactly, 513 runs two samples past it.
  for (int dstLen : kLengths) {
    SCOPED_TRACE(dstLen);
    std::mt19937 random(dstLen);
    // Drawn as int because the standard distribution does not accept 8-bit types.
    std::uniform_int_distribution<int> value(std::numeric_limits<T>::min(),
                                             std::numeric_limits<T>::max());
    std::vector<T> src(2 * dstLen);
    std::vector<float> asFloat(2 * dstLen);
    for (int i = 0; i < 2 * dstLen; ++i) asFloat[i] = src[i] = static_cast<T>(value(random));
    auto memory = stateOf(true, K::type, 2, -1);
    ASSERT_EQ(K::initFwd(memory.data(), kTapsLow.data(), 5, 2, kTapsHigh.data(), 3, -1), vyxStsOk);
    Fenced<float> low(dstLen), high(dstLen);
    // Length 1 gives first = 1 and leaves nothing for a second call, which would fail with a
    // length of 0. Length 1600 splits into 534 and 1066, so the second call alone reads 2132
    // samples, more than two blocks.
    const int first = dstLen / 3 + 1;
    ASSERT_EQ(K::forward(src.data(), low.data(), high.data(), first, memory.data()), vyxStsOk);
    if (dstLen > first) {
      ASSERT_EQ(K::forward(src.data() + 2 * first, low.data() + first, high.data() + first,
                           dstLen - first, memory.data()),
                vyxStsOk);
    }
    const auto wantLow = vyx::test::forwardBranch(kTapsLow, 2, {}, asFloat);
    const auto wantHigh = vyx::test::forwardBranch(kTapsHigh, -1, {}, asFloat);
    for (int i = 0; i < dstLen; ++i) {
      ASSERT_EQ(low[i], static_cast<float>(wantLow.value[i])) << i;
      ASSERT_EQ(high[i], static_cast<float>(wantHigh.value[i])) << i;
    }
  }
}

// Rounds before it clamps: 255.5 becomes 256 and then 255 for 8u. The clamp has to precede the
// cast, since converting an out-of-range double to an integer is undefined.
template <class T>
T roundedAndSaturated(float v) {
  using L = std::numeric_limits<T>;
  // NaN has to leave here, as both comparisons below are false for it and it would reach the cast.
  if (std::isnan(v)) return std::is_signed_v<T> ? L::min() : 0;
  // Follows the current rounding mode, which is ties to even by default: 2.5 gives 2 and 3.5 gives
  // 4.
  const double r = std::nearbyint(static_cast<double>(v));
  if (r > L::max()) return L::max();
  if (r < L::min()) return L::min();
  return static_cast<T>(r);
}

TYPED_TEST(WaveletInteger, InverseRoundsTheFormulaToNearestEven) {
  using T = TypeParam;
  using K = IntegerKind<T>;
  for (int srcLen : kLengths) {
    SCOPED_TRACE(srcLen);
    std::mt19937 random(srcLen);
    // Band values across the whole range of the type and beyond, so that outputs saturate.
    std::uniform_int_distribution<int> value(-40000, 70000);
    std::vector<float> low(srcLen), high(srcLen);
    for (int i = 0; i < srcLen; ++i) {
      low[i] = static_cast<float>(value(random));
      // The remainder takes the sign of the dividend, so the high band stays within -8 to 8 and
      // the low band alone drives the outputs into saturation.
      high[i] = static_cast<float>(value(random) % 9);
    }
    auto memory = stateOf(false, K::type, 3, 0);
    ASSERT_EQ(K::initInv(memory.data(), kTapsLow.data(), 5, 3, kTapsHigh.data(), 3, 0), vyxStsOk);
    Fenced<T> dst(2 * srcLen);
    // Each band pair yields two outputs, hence the 2 * first in the second call's destination.
    // Length 1600 splits into 801 and 799, so either call writes more than one block.
    const int first = srcLen / 2 + 1;
    ASSERT_EQ(K::inverse(low.data(), high.data(), first, dst.data(), memory.data()), vyxStsOk);
    if (srcLen > first) {
      ASSERT_EQ(K::inverse(low.data() + first, high.data() + first, srcLen - first,
                           dst.data() + 2 * first, memory.data()),
                vyxStsOk);
    }
    const auto wantLow = vyx::test::inverseBranch(kTapsLow, 3, {}, low);
    const auto wantHigh = vyx::test::inverseBranch(kTapsHigh, 0, {}, high);
    for (int j = 0; j < 2 * srcLen; ++j) {
      // Both branches are added before the single rounding. Rounding each by itself would differ:
      // 0.5 + 0.5 is 1, but two separate ties to even give 0.
      const auto want = static_cast<float>(wantLow.value[j] + wantHigh.value[j]);
      ASSERT_EQ(dst[j], roundedAndSaturated<T>(want)) << j;
    }
  }
}

// Ties to even and saturation, with one tap 0.5 and offset 0: the even outputs are half the
// low band.
TYPED_TEST(WaveletInteger, KnownRoundings) {
  using T = TypeParam;
  using K = IntegerKind<T>;
  const float half = 0.5f, zero = 0;
  int size = 0;
  // Sized here for one tap per branch, since stateOf assumes 5 and 3.
  vyxsWTInvGetSize(K::type, 1, 0, 1, 0, &size);
  std::vector<Vyx8u> memory(size);
  ASSERT_EQ(K::initInv(memory.data(), &half, 1, 0, &zero, 1, 0), vyxStsOk);
  const std::vector<float> low = {5, 7, 600, -10, 80000, -80000}, high(6, 0);
  T dst[12];
  ASSERT_EQ(K::inverse(low.data(), high.data(), 6, dst, memory.data()), vyxStsOk);
  // Already rounded by hand, 2.5 to 2 and 3.5 to 4, so the helper below only saturates: 300
  // becomes 255 for 8u, 40000 becomes 32767 for 16s, and negative values become 0 for the unsigned
  // types.
  const double want[] = {2, 4, 300, -5, 40000, -40000};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(dst[2 * i], roundedAndSaturated<T>(static_cast<float>(want[i]))) << i;
    // Odd outputs meet only the zeros that upsampling puts between band samples.
    EXPECT_EQ(dst[2 * i + 1], T(0));
  }
}

TYPED_TEST(WaveletInteger, ChecksAndWrongKinds) {
  using T = TypeParam;
  using K = IntegerKind<T>;
  auto fwd = stateOf(true, K::type, 0, 0), inv = stateOf(false, K::type, 0, 0);
  ASSERT_EQ(K::initFwd(fwd.data(), kTapsLow.data(), 5, 0, kTapsHigh.data(), 3, 0), vyxStsOk);
  ASSERT_EQ(K::initInv(inv.data(), kTapsLow.data(), 5, 0, kTapsHigh.data(), 3, 0), vyxStsOk);
  T samples[4] = {};
  float a[4] = {}, b[4] = {};
  // The length is bad here too, so this also fixes the order: the null state is reported before
  // the length.
  EXPECT_EQ(K::forward(samples, a, b, 0, nullptr), vyxStsNullPointer);
  EXPECT_EQ(K::forward(samples, a, b, 2, inv.data()), vyxStsWrongObject);
  EXPECT_EQ(K::forward(samples, a, b, INT_MIN, fwd.data()), vyxStsBadSize);
  EXPECT_EQ(K::inverse(a, b, 2, nullptr, inv.data()), vyxStsNullPointer);
  EXPECT_EQ(K::inverse(a, b, 2, samples, fwd.data()), vyxStsWrongObject);
  EXPECT_EQ(K::inverse(a, b, 0, samples, inv.data()), vyxStsBadSize);
  // A 32f state of the same direction is another kind.
  auto floatState = stateOf(true, vyxDataType32f, 0, 0);
  ASSERT_EQ(vyxsWTFwdInit_32f(floatState.data(), kTapsLow.data(), 5, 0, kTapsHigh.data(), 3, 0),
            vyxStsOk);
  // Direction alone does not identify a state; the element type must match as well.
  EXPECT_EQ(K::forward(samples, a, b, 2, floatState.data()), vyxStsWrongObject);
}

}  // namespace
