// The operations of the vector layer whose lane order or rounding is easy to get wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "simd/ops.h"
#include "support/fenced.h"
#include "support/fp_environment.h"

namespace {

namespace simd = vyx::simd;

template <class T>
std::array<T, simd::kLanes<T>> lanes(simd::Vec<T> v) {
  std::array<T, simd::kLanes<T>> out;
  simd::store(out.data(), v);
  return out;
}

template <class T>
simd::Vec<T> iota(T first) {
  std::array<T, simd::kLanes<T>> in;
  for (int i = 0; i < simd::kLanes<T>; ++i) in[i] = static_cast<T>(first + static_cast<T>(i));
  return simd::load(in.data());
}

TEST(Vector, WideningKeepsLaneOrderAndSign) {
  const auto bytes = iota<std::int8_t>(-32);  // -32 .. 31
  const auto lower = lanes(simd::widenLower(bytes)), upper = lanes(simd::widenUpper(bytes));
  for (int i = 0; i < 32; ++i) {
    EXPECT_EQ(lower[i], -32 + i);
    EXPECT_EQ(upper[i], i);
  }
  const auto unsignedBytes = iota<std::uint8_t>(200);  // wraps past 255
  const auto wide = lanes(simd::widenLower(unsignedBytes));
  for (int i = 0; i < 32; ++i) EXPECT_EQ(wide[i], static_cast<std::uint8_t>(200 + i));
  const auto doubles = lanes(simd::widenUpper(iota<float>(0.5f)));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(doubles[i], 8.5 + i);
  // From memory at an odd address: floats widen exactly, a NaN keeps its payload; signed and
  // unsigned words extend by their type.
  alignas(64) unsigned char raw[33] = {};
  const float floats[8] = {0.1f, -0.0f, 1e-45f, -3e38f, std::bit_cast<float>(0xffc00001u), 1, 2, 3};
  std::memcpy(raw + 1, floats, sizeof floats);
  const auto widened = lanes(simd::loadWidened(reinterpret_cast<const float*>(raw + 1)));
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(std::bit_cast<std::uint64_t>(widened[i]),
              std::bit_cast<std::uint64_t>(i == 4 ? std::bit_cast<double>(0xfff8000020000000u)
                                                  : static_cast<double>(floats[i])))
        << i;
  const std::int16_t words[16] = {-32768, -1, 0, 1, 32767, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  const auto signedWide = lanes(simd::loadWidened(words));
  const auto unsignedWide = lanes(simd::loadWidened(reinterpret_cast<const std::uint16_t*>(words)));
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(signedWide[i], words[i]);
    EXPECT_EQ(unsignedWide[i], static_cast<std::uint16_t>(words[i]));
  }
}

// A narrowing store keeps the low bits of each lane and writes the narrow elements of its
// lanes alone, at an odd address: every width, whole and masked.
template <class Narrow, class Wide>
void expectNarrowingStores(Wide first) {
  constexpr int n = simd::kLanes<Wide>;
  const auto v = iota<Wide>(first);
  alignas(64) unsigned char raw[1 + (n + 1) * sizeof(Narrow)];
  const auto at = [&](int k) {
    Narrow x;
    std::memcpy(&x, raw + 1 + k * sizeof(Narrow), sizeof x);
    return x;
  };
  const auto junk = [&](int k) {
    Narrow x;
    std::memset(&x, 0xA5, sizeof x);
    return at(k) == x;
  };
  std::memset(raw, 0xA5, sizeof raw);
  simd::storeNarrowed(reinterpret_cast<Narrow*>(raw + 1), v);
  EXPECT_EQ(raw[0], 0xA5);
  for (int k = 0; k < n; ++k) EXPECT_EQ(at(k), static_cast<Narrow>(first + k)) << k;
  EXPECT_TRUE(junk(n));
  std::memset(raw, 0xA5, sizeof raw);
  const auto m = simd::maskOf<Wide>(0x9669966996699669ULL);
  simd::storeNarrowed(reinterpret_cast<Narrow*>(raw + 1), m, v);
  EXPECT_EQ(raw[0], 0xA5);
  for (int k = 0; k < n; ++k) {
    if (m.test(k))
      EXPECT_EQ(at(k), static_cast<Narrow>(first + k)) << k;
    else
      EXPECT_TRUE(junk(k)) << k;
  }
  EXPECT_TRUE(junk(n));
}

TEST(Vector, NarrowingStoresKeepLowBitsAndWriteTheirLanesAlone) {
  expectNarrowingStores<std::int8_t, std::int16_t>(-300);
  expectNarrowingStores<std::uint16_t, std::int32_t>(-100000);
  expectNarrowingStores<std::int16_t, std::int32_t>(32760);
  expectNarrowingStores<std::uint32_t, std::int64_t>(std::int64_t{-1} << 40);
}

TEST(Vector, NarrowingSaturatesInOrder) {
  const auto low = iota<std::int16_t>(-300), high = iota<std::int16_t>(100);
  const auto signedBytes = lanes(simd::narrowSaturated<std::int8_t>(low, high));
  const auto unsignedBytes = lanes(simd::narrowSaturated<std::uint8_t>(low, high));
  for (int i = 0; i < 32; ++i) {
    EXPECT_EQ(signedBytes[i], -128);  // -300 .. -269
    EXPECT_EQ(unsignedBytes[i], 0);
    EXPECT_EQ(signedBytes[32 + i], 100 + i > 127 ? 127 : 100 + i);
    EXPECT_EQ(unsignedBytes[32 + i], 100 + i);
  }
  // Lanes that differ in every 128-bit block of both sources, whose blocks the pack
  // instructions interleave.
  const auto lowerWords = iota<std::int32_t>(-32776), upperWords = iota<std::int32_t>(32760);
  const auto wordsNearTop = iota<std::int32_t>(65528), wordsNearZero = iota<std::int32_t>(-8);
  const auto shorts = lanes(simd::narrowSaturated<std::int16_t>(lowerWords, upperWords));
  const auto unsignedShorts =
      lanes(simd::narrowSaturated<std::uint16_t>(wordsNearTop, wordsNearZero));
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(shorts[i], std::max(-32776 + i, -32768));
    EXPECT_EQ(shorts[16 + i], std::min(32760 + i, 32767));
    EXPECT_EQ(unsignedShorts[i], std::min(65528 + i, 65535));
    EXPECT_EQ(unsignedShorts[16 + i], std::max(-8 + i, 0));
  }
  const auto big = simd::broadcast<std::int64_t>(std::int64_t{1} << 40);
  const auto words =
      lanes(simd::narrowSaturated<std::uint32_t>(big, simd::broadcast<std::int64_t>(-1)));
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(words[i], 0xFFFFFFFFU);
    EXPECT_EQ(words[8 + i], 0U);
  }
}

TEST(Vector, OpaqueKeepsEveryBitAndTheBitTestSurvivesDenormalsAreZero) {
  const auto v = vyx::simd::laneIndices<std::uint32_t>(0x7FFFFFF0U);
  EXPECT_EQ(vyx::simd::extract(vyx::simd::opaque(v), 15), 0x7FFFFFFFU);
  EXPECT_EQ(vyx::simd::opaque(vyx::simd::maskOf<std::uint32_t>(0x8001)).bits, 0x8001U);
  const std::uint32_t saved = _mm_getcsr();
  _mm_setcsr(saved | 0x40U);  // denormals are zero
  const auto bits = vyx::simd::bitCast<std::uint32_t>(vyx::simd::broadcast(1e-40f));
  const auto zero = vyx::simd::equal(vyx::simd::opaque(bits), vyx::simd::zero<std::uint32_t>());
  _mm_setcsr(saved);
  EXPECT_TRUE(vyx::simd::none(zero));
}

TEST(Vector, OpaqueValuesPassUnchanged) {
  static const int table[4] = {1, 2, 3, 4};
  EXPECT_EQ(vyx::simd::opaque(std::int64_t{-5}), -5);
  EXPECT_EQ(vyx::simd::opaque(table), table);
}

TEST(Vector, ComplexPairHelpers) {
  const auto z = iota<float>(1.0f);  // pairs {1, 2}, {3, 4}, ...
  const auto swapped = lanes(simd::swapRealImag(z));
  const auto re = lanes(simd::duplicateReal(z)), im = lanes(simd::duplicateImag(z));
  const auto alternate = lanes(simd::subAddAlternate(z, simd::broadcast(1.0f)));
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(swapped[2 * k], 2.0f + 2 * k);
    EXPECT_EQ(swapped[2 * k + 1], 1.0f + 2 * k);
    EXPECT_EQ(re[2 * k + 1], 1.0f + 2 * k);
    EXPECT_EQ(im[2 * k], 2.0f + 2 * k);
    EXPECT_EQ(alternate[2 * k], 2 * k + 0.0f);
    EXPECT_EQ(alternate[2 * k + 1], 3.0f + 2 * k);
  }
  const auto pairs = iota<double>(1.0);
  const auto doubled = lanes(simd::duplicateImag(pairs));
  for (int k = 0; k < 4; ++k) EXPECT_EQ(doubled[2 * k], 2.0 + 2 * k);
}

using Rounding = vyx::test::FpEnvironmentTest;

TEST_F(Rounding, EmbeddedRoundingIgnoresTheControlRegister) {
  const auto one = simd::broadcast(1.0f), three = simd::broadcast(3.0f);
  _mm_setcsr(vyx::test::kDefaultMxcsr | 0x6000);  // toward zero
  const auto up = lanes(simd::divRounded<simd::Rounding::up>(one, three));
  const auto down = lanes(simd::divRounded<simd::Rounding::down>(one, three));
  const auto nearest = lanes(simd::divRounded<simd::Rounding::nearest>(one, three));
  EXPECT_GT(up[0], down[0]);
  EXPECT_EQ(nearest[0], 1.0f / 3.0f);   // 1/3 rounds up to nearest, not toward zero
  EXPECT_EQ(_mm_getcsr() & 0x3FU, 0U);  // and raises no flag
}

TEST(Vector, FusedStepsRoundOnce) {
  // (1 + 2^-23) * (1 - 2^-23) - 1 = -2^-46 exactly; unfused it would be 0 after rounding.
  const auto a = simd::broadcast(1.0f + 0x1p-23f), b = simd::broadcast(1.0f - 0x1p-23f);
  EXPECT_EQ(lanes(simd::mulSub(a, b, simd::broadcast(1.0f)))[0], -0x1p-46f);
  EXPECT_EQ(lanes(a * b - simd::broadcast(1.0f))[0], 0.0f);
}

// A loop of complex products, (ar br - ai bi, ar bi + ai br), of the shape that compilers
// vectorise, over products whose low bits a fused step would keep.
struct Pair {
  float re, im;
};

[[gnu::noinline]] void complexProducts(const Pair* a, const Pair* b, Pair* out, int count) {
  using simd::unfused;
  for (int i = 0; i < count; ++i)
    out[i] = {unfused(a[i].re * b[i].re) - unfused(a[i].im * b[i].im),
              unfused(a[i].re * b[i].im) + unfused(a[i].im * b[i].re)};
}

// One operation, rounded to float; a call of its own, which no compiler fuses with another.
[[gnu::noinline]] float roundedProduct(float a, float b) {
  return static_cast<float>(static_cast<double>(a) * static_cast<double>(b));
}

TEST(Vector, UnfusedProductsStayRoundedInVectorisedLoops) {
  constexpr int kCount = 64;
  Pair a[kCount], b[kCount], out[kCount];
  for (int i = 0; i < kCount; ++i) {
    a[i] = {1.0f + static_cast<float>(i + 1) * 0x1p-23f, 1.0f - static_cast<float>(i) * 0x1p-22f};
    b[i] = {1.0f - static_cast<float>(2 * i + 1) * 0x1p-23f,
            1.0f + static_cast<float>(i) * 0x1p-21f};
  }
  complexProducts(a, b, out, kCount);
  for (int i = 0; i < kCount; ++i) {
    const float re = roundedProduct(a[i].re, b[i].re) - roundedProduct(a[i].im, b[i].im);
    const float im = roundedProduct(a[i].re, b[i].im) + roundedProduct(a[i].im, b[i].re);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(out[i].re), std::bit_cast<std::uint32_t>(re)) << i;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(out[i].im), std::bit_cast<std::uint32_t>(im)) << i;
  }
}

TEST(Vector, OrderedOperationsKeepTheFirstNaN) {
  const float first = std::bit_cast<float>(0x7FC00001U), second = std::bit_cast<float>(0x7FC00002U);
  const auto a = simd::broadcast(first), b = simd::broadcast(second);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(lanes(simd::addOrdered(a, b))[0]), 0x7FC00001U);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(lanes(simd::addOrdered(b, a))[0]), 0x7FC00002U);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(lanes(simd::mulOrdered(b, a))[0]), 0x7FC00002U);
  const double signalling = std::bit_cast<double>(0x7FF0000000000005ULL);
  const auto quieted = lanes(simd::addOrdered(simd::broadcast(signalling), simd::broadcast(1.0)));
  EXPECT_EQ(std::bit_cast<std::uint64_t>(quieted[0]), 0x7FF8000000000005ULL);
}

TEST(Vector, ComparisonsFollowTheSignednessOfTheElements) {
  const auto minusOne = simd::broadcast<std::int16_t>(-1), one = simd::broadcast<std::int16_t>(1);
  EXPECT_EQ(simd::less(minusOne, one).bits, 0xFFFFFFFFU);
  const auto big = simd::broadcast<std::uint16_t>(0xFFFF),
             small = simd::broadcast<std::uint16_t>(1);
  EXPECT_EQ(simd::less(big, small).bits, 0U);
  EXPECT_EQ(simd::greater(big, small).bits, 0xFFFFFFFFU);
  const auto nan = simd::broadcast(std::numeric_limits<double>::quiet_NaN());
  EXPECT_FALSE(simd::any(simd::equal(nan, nan)));
  EXPECT_FALSE(simd::any(simd::less(nan, simd::broadcast(0.0))));
}

TEST(Vector, FirstLanesAndMaskedStores) {
  std::array<std::uint8_t, 64> out{};
  simd::storeMasked(out.data(), simd::firstLanes<std::uint8_t>(37),
                    simd::broadcast<std::uint8_t>(9));
  for (int i = 0; i < 64; ++i) EXPECT_EQ(out[i], i < 37 ? 9 : 0);
  EXPECT_TRUE(simd::none(simd::firstLanes<double>(0)));
  EXPECT_EQ(simd::firstLanes<std::uint8_t>(64).bits, ~0ULL);
}

// A streamed store writes its vector at a 64-byte boundary, and faults at any other address as
// the instruction does: a kernel that streams to an address it did not align stops in the
// portable build too.
TEST(Vector, StreamedStoresWriteAtA64ByteBoundary) {
  alignas(64) std::array<std::uint8_t, 128> out{};
  simd::storeStreaming(out.data() + 64, simd::broadcast<std::uint8_t>(7));
  simd::storeFence();
  for (int i = 0; i < 128; ++i) EXPECT_EQ(out[i], i < 64 ? 0 : 7);
}
#if !defined(_WIN32)
TEST(VectorDeathTest, StreamedStoresFaultOffA64ByteBoundary) {
  alignas(64) std::array<std::uint8_t, 128> out{};
  for (const int offset : {1, 4, 16, 32, 63}) {
    EXPECT_EXIT(
        {
          // The fault itself, not a sanitizer's report of it.
          std::signal(SIGSEGV, SIG_DFL);
          simd::storeStreaming(out.data() + offset, simd::broadcast<std::uint8_t>(7));
          std::exit(0);
        },
        testing::KilledBySignal(SIGSEGV), "")
        << "offset " << offset;
  }
}
#endif
#if defined(VYX_SIMD_CHECKED_COPIES)
// Under the sanitizers a vector copied from memory off a 64-byte boundary, which the native
// build moves with an aligned instruction that faults there, is a report: kernels reach a
// caller's arrays through the loads and stores alone.
TEST(VectorDeathTest, VectorsCopiedOffA64ByteBoundaryAreReported) {
  alignas(64) std::array<float, 32> data{};
  EXPECT_DEATH(
      {
        const auto* misaligned = reinterpret_cast<const simd::Vec<float>*>(data.data() + 4);
        const simd::Vec<float> copy = *misaligned;
        simd::store(data.data(), copy);
      },
      "misaligned address");
}
#endif

// A part store writes the part's masked lanes from p on and nothing else, in an array against
// a guard page on either side: up to its last element, and from its first.
template <int kParts, int kPart, class T>
void expectPartStore(int count) {
  constexpr int kPartLanes = simd::kLanes<T> / kParts;
  for (const auto fence : {vyx::test::Fence::After, vyx::test::Fence::Before}) {
    vyx::test::Fenced<T> out(static_cast<std::size_t>(kPartLanes), fence);
    for (int k = 0; k < kPartLanes; ++k) out[static_cast<std::size_t>(k)] = T(-1);
    simd::storePartMasked<kParts, kPart>(out.data(), simd::firstLanes<T>(count), iota<T>(100));
    for (int k = 0; k < kPartLanes; ++k)
      EXPECT_EQ(out[static_cast<std::size_t>(k)],
                k < count ? T(100 + kPart * kPartLanes + k) : T(-1))
          << kParts << " " << kPart << " " << count << " " << k;
  }
}
// A part store without a mask writes every lane of its part from p on and nothing else.
template <int kParts, int kPart, class T>
void expectWholePartStore() {
  constexpr int kPartLanes = simd::kLanes<T> / kParts;
  for (const auto fence : {vyx::test::Fence::After, vyx::test::Fence::Before}) {
    vyx::test::Fenced<T> out(static_cast<std::size_t>(kPartLanes), fence);
    simd::storePart<kParts, kPart>(out.data(), iota<T>(100));
    for (int k = 0; k < kPartLanes; ++k)
      EXPECT_EQ(out[static_cast<std::size_t>(k)], T(100 + kPart * kPartLanes + k))
          << kParts << " " << kPart << " " << k;
  }
}
TEST(Vector, PartStoresWriteTheMaskedLanesOfTheirPart) {
  for (const int count : {0, 1, 3, 4}) {
    expectPartStore<1, 0, double>(2 * count);
    expectPartStore<4, 0, float>(count);
    expectPartStore<4, 3, float>(count);
    expectPartStore<2, 1, float>(2 * count);
    expectPartStore<2, 1, double>(count);
    expectPartStore<4, 2, double>(count / 2);
  }
  expectPartStore<2, 0, float>(8);
  expectPartStore<2, 1, float>(7);
  expectWholePartStore<1, 0, float>();
  expectWholePartStore<2, 0, float>();
  expectWholePartStore<2, 1, float>();
  expectWholePartStore<4, 3, float>();
  expectWholePartStore<2, 1, double>();
  expectWholePartStore<4, 2, double>();
}

// Gathers read the element each index names, the last one of the array too.
TEST(Vector, GatherReadsEachIndexedElement) {
  std::array<double, 40> table;
  for (int i = 0; i < 40; ++i) table[i] = 0.5 * i;
  const auto got = lanes(simd::gather(table.data(), iota<std::uint64_t>(32)));
  for (int k = 0; k < 8; ++k) EXPECT_EQ(got[k], 0.5 * (32 + k));
  std::array<std::uint32_t, 20> words;
  for (int i = 0; i < 20; ++i) words[i] = 1000U + static_cast<std::uint32_t>(i);
  alignas(64) std::int32_t index[16];
  for (int k = 0; k < 16; ++k) index[k] = 19 - k;
  const auto picked = lanes(simd::gather(words.data(), simd::load(index)));
  for (int k = 0; k < 16; ++k) EXPECT_EQ(picked[k], 1019U - static_cast<std::uint32_t>(k));
}

// Every gather fills all its lanes whatever mask ran before it: after a masked load of one
// lane, gathers of each index width read down to the element before a guard page.
TEST(Vector, GathersAfterAMaskedLoadFillEveryLane) {
  vyx::test::Fenced<double> wide(20);
  vyx::test::Fenced<float> narrow(20);
  for (std::size_t i = 0; i < 20; ++i) {
    wide[i] = 0.5 * static_cast<double>(i);
    narrow[i] = 0.25f * static_cast<float>(i);
  }
  alignas(64) std::int64_t down8[8];
  alignas(64) std::int32_t down16[16];
  for (int k = 0; k < 16; ++k) {
    if (k < 8) down8[k] = 19 - k;
    down16[k] = 19 - k;
  }
  const auto one = lanes(simd::loadMasked(wide.data(), simd::firstLanes<double>(1)));
  const auto doubles = lanes(simd::gather(wide.data(), simd::load(down8)));
  const auto oneFloat = lanes(simd::loadMasked(narrow.data() + 19, simd::firstLanes<float>(1)));
  const auto floats = lanes(simd::gather(narrow.data(), simd::load(down16)));
  const auto low = lanes(simd::gatherAt<float, 4>(narrow.data(), simd::load(down8)));
  EXPECT_EQ(one[1], 0.0);
  EXPECT_EQ(oneFloat[0], 4.75f);
  EXPECT_EQ(oneFloat[1], 0.0f);
  for (int k = 0; k < 16; ++k) {
    const auto at = static_cast<std::size_t>(19 - k);
    if (k < 8) {
      EXPECT_EQ(doubles[k], wide[at]) << k;
      EXPECT_EQ(low[k], narrow[at]) << k;
    }
    EXPECT_EQ(floats[k], narrow[at]) << k;
  }
}

// A scaled gather reads at byte offsets: pairs of 16-bit entries through 32-bit lanes, 32-bit
// elements through 64-bit indices into the lower half, unaligned 64-bit pairs of floats.
TEST(Vector, ScaledGatherReadsAtByteOffsets) {
  std::array<std::int16_t, 40> entries;
  for (int i = 0; i < 40; ++i) entries[i] = static_cast<std::int16_t>(-300 + 7 * i);
  alignas(64) std::int32_t index[16];
  for (int k = 0; k < 16; ++k) index[k] = 38 - 2 * k;  // down to 8, the last pair 38 and 39
  const auto pairs = lanes(simd::gatherAt<std::int32_t, 2>(entries.data(), simd::load(index)));
  for (int k = 0; k < 16; ++k) {
    EXPECT_EQ(static_cast<std::int16_t>(pairs[k] & 0xFFFF), entries[38 - 2 * k]);
    EXPECT_EQ(static_cast<std::int16_t>(pairs[k] >> 16), entries[39 - 2 * k]);
  }
  alignas(64) std::int64_t wide[8] = {38, 0, 5, 11, 17, 3, 37, 1};
  const auto low = lanes(simd::gatherAt<std::int32_t, 2>(entries.data(), simd::load(wide)));
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(static_cast<std::int16_t>(low[k] & 0xFFFF),
              entries[static_cast<std::size_t>(wide[k])]);
    EXPECT_EQ(low[k + 8], 0);
  }
  std::array<float, 12> values;
  for (int i = 0; i < 12; ++i) values[i] = 0.25f * static_cast<float>(i);
  alignas(64) std::int64_t at[8] = {10, 9, 0, 1, 2, 3, 7, 5};
  const auto floats = lanes(simd::gatherAt<float, 4>(values.data(), simd::load(at)));
  const auto both = lanes(simd::gatherAt<std::uint64_t, 4>(values.data(), simd::load(at)));
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(floats[k], values[static_cast<std::size_t>(at[k])]);
    EXPECT_EQ(floats[k + 8], 0.0f);
    EXPECT_EQ(std::bit_cast<float>(static_cast<std::uint32_t>(both[k])),
              values[static_cast<std::size_t>(at[k])]);
    EXPECT_EQ(std::bit_cast<float>(static_cast<std::uint32_t>(both[k] >> 32)),
              values[static_cast<std::size_t>(at[k] + 1)]);
  }
}

// A gather by plain loads reads the 8 bytes at each scaled offset, at any alignment, the
// array's last 8 bytes against a guard page too.
template <int kScale>
void expectGatherByLoads(const vyx::test::Fenced<std::uint64_t>& words) {
  const auto last = static_cast<std::int64_t>(8 * words.size() - 8) / kScale;
  alignas(64) const std::int64_t at[8] = {last, 0, 1, 5, last - 1, 3, 2, last / 2};
  const auto got = lanes(simd::gatherByLoads<std::uint64_t, kScale>(words.data(), simd::load(at)));
  for (int k = 0; k < 8; ++k) {
    std::uint64_t want;
    std::memcpy(&want, reinterpret_cast<const char*>(words.data()) + at[k] * kScale, 8);
    EXPECT_EQ(got[k], want) << kScale << ' ' << k;
  }
}
// A gather of pairs by plain loads splits the 8 bytes at each scaled offset into its lower and
// upper 4-byte elements, widened, lane k of each holding lane k's.
template <int kScale>
void expectGatherPairsWidened(const vyx::test::Fenced<std::uint64_t>& words) {
  const auto last = static_cast<std::int64_t>(8 * words.size() - 8) / kScale;
  alignas(64) const std::int64_t at[8] = {last, 0, 1, 5, last - 1, 3, 2, last / 2};
  const auto got = simd::gatherPairsWidened<std::int32_t, kScale>(words.data(), simd::load(at));
  const auto first = lanes(got.first), second = lanes(got.second);
  const auto floats = simd::gatherPairsWidened<float, kScale>(words.data(), simd::load(at));
  const auto firstFloats = lanes(floats.first), secondFloats = lanes(floats.second);
  for (int k = 0; k < 8; ++k) {
    std::int32_t want[2];
    std::memcpy(want, reinterpret_cast<const char*>(words.data()) + at[k] * kScale, 8);
    EXPECT_EQ(first[k], want[0]) << kScale << ' ' << k;
    EXPECT_EQ(second[k], want[1]) << kScale << ' ' << k;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(firstFloats[k]),
              std::bit_cast<std::uint64_t>(static_cast<double>(std::bit_cast<float>(want[0]))));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(secondFloats[k]),
              std::bit_cast<std::uint64_t>(static_cast<double>(std::bit_cast<float>(want[1]))));
  }
}
TEST(Vector, GatherByLoadsReadsEightBytesAtEachOffset) {
  vyx::test::Fenced<std::uint64_t> words(12);
  for (std::size_t i = 0; i < words.size(); ++i)
    words[i] = 0x0706050403020100ULL + 0x0808080808080808ULL * i;
  expectGatherByLoads<1>(words);
  expectGatherByLoads<2>(words);
  expectGatherByLoads<4>(words);
  expectGatherByLoads<8>(words);
  expectGatherPairsWidened<1>(words);
  expectGatherPairsWidened<2>(words);
  expectGatherPairsWidened<4>(words);
  expectGatherPairsWidened<8>(words);
}

// Block and half loads put the 16 or 32 bytes at each address in the blocks or halves in order,
// at any alignment, the array's last bytes against a guard page too.
TEST(Vector, BlockAndHalfLoadsReadTheBytesAtEachAddress) {
  vyx::test::Fenced<std::uint32_t> words(23);
  for (std::uint32_t i = 0; i < 23; ++i) words[i] = 0x01010101U * i + 0x10;
  const std::uint32_t at[4] = {19, 1, 0, 10};
  const auto got =
      lanes(simd::loadBlocks(&words[at[0]], &words[at[1]], &words[at[2]], &words[at[3]]));
  for (std::uint32_t b = 0; b < 4; ++b)
    for (std::uint32_t k = 0; k < 4; ++k) EXPECT_EQ(got[4 * b + k], words[at[b] + k]) << b << k;
  const auto halves = lanes(simd::loadBlocks(&words[19], &words[19], &words[3], &words[3]));
  for (int k = 0; k < 8; ++k) EXPECT_EQ(halves[k], words[19 + k % 4]);
  for (int k = 8; k < 16; ++k) EXPECT_EQ(halves[k], words[3 + k % 4]);
  // Half loads the 32 bytes at each of two addresses, the array's last 32 bytes among them.
  const auto both = lanes(simd::loadHalves(&words[15], &words[1]));
  for (std::uint32_t k = 0; k < 8; ++k) {
    EXPECT_EQ(both[k], words[15 + k]) << k;
    EXPECT_EQ(both[8 + k], words[1 + k]) << k;
  }
}

// Scatters write the lanes of the mask to their indices and nothing else; of two equal
// indices the higher lane wins.
TEST(Vector, ScatterWritesEachMaskedLane) {
  std::array<double, 20> table{};
  alignas(64) std::int64_t index[8] = {19, 0, 7, 7, 3, 12, 1, 5};
  simd::scatterMasked(table.data(), simd::firstLanes<double>(7), simd::load(index),
                      iota<double>(1));
  const std::array<double, 20> expected{2, 7, 0, 5, 0, 0, 0, 4, 0, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 1};
  EXPECT_EQ(table, expected);
  std::array<float, 40> words{};
  alignas(64) std::int32_t spread[16];
  for (int k = 0; k < 16; ++k) spread[k] = 39 - 2 * k;
  simd::scatterMasked(words.data(), simd::firstLanes<float>(16), simd::load(spread),
                      iota<float>(100));
  for (int i = 0; i < 40; ++i)
    EXPECT_EQ(words[i], i % 2 == 1 && i > 8 ? 100 + (39 - i) / 2 : 0) << i;
}

// A two-register table reads the entry of the index modulo twice the lanes, whatever the
// bits above.
TEST(Vector, TwoRegisterTableIgnoresHighIndexBits) {
  alignas(64) std::uint64_t table[16];
  for (int i = 0; i < 16; ++i) table[i] = 100U + static_cast<std::uint64_t>(i);
  for (std::uint64_t index : {11ULL, 0x4337fffffffffffbULL, 0x8000000000000003ULL}) {
    const auto got =
        lanes(simd::permute2(simd::load(table), simd::broadcast(index), simd::load(table + 8)));
    for (int k = 0; k < 8; ++k) EXPECT_EQ(got[k], 100U + index % 16) << std::hex << index;
  }
}

// A stream's window shift: lane k of the result is element n - d + k of {below, v}, for every
// lane width and every count the layer serves.
TEST(Vector, ShiftLanesUpTakesTheLanesBelowFromThePreviousVector) {
  auto check = [&]<class T, int kMaxCount>() {
    constexpr int n = simd::kLanes<T>;
    const auto below = iota<T>(T(1)), v = iota<T>(T(1 + n));
    [&]<int... kCounts>(std::integer_sequence<int, kCounts...>) {
      (
          [&] {
            const auto got = lanes(simd::shiftLanesUp<kCounts>(v, below));
            for (int k = 0; k < n; ++k)
              ASSERT_EQ(got[k], static_cast<T>(1 + n - kCounts + k)) << sizeof(T) << " " << kCounts;
          }(),
          ...);
    }
    (std::make_integer_sequence<int, kMaxCount + 1>{});
  };
  check.operator()<std::uint8_t, 16>();
  check.operator()<std::int16_t, 8>();
  check.operator()<std::int32_t, 16>();
  check.operator()<float, 16>();
  check.operator()<double, 8>();
}

// Each short move (and a 32-byte block loaded and stored) at the lengths of its class, between
// disjoint ranges and ranges that overlap by a few bytes either way, gives the bytes of memmove and
// writes nothing outside the destination; the ranges end against a guard page.
TEST(Vector, ShortMovesKeepTheirRangeAtEveryOverlap) {
  using Move = void (*)(const std::uint8_t*, std::uint8_t*, std::int64_t);
  const struct {
    Move move;
    std::int64_t shortest, longest;
  } kClasses[] = {
      {simd::moveFirstBytes, 0, 64},
      {[](const std::uint8_t* s, std::uint8_t* d, std::int64_t) { simd::moveBlock(s, d); }, 64, 64},
      {[](const std::uint8_t* s, std::uint8_t* d, std::int64_t) {
         simd::storeHalfBlock(d, simd::loadHalfBlock(s));
       },
       32, 32},
      {simd::moveFromBothEnds<2>, 64, 128},
      {simd::moveFromBothEnds<4>, 128, 256},
      {simd::moveFromBothEnds<8>, 256, 512},
  };
  for (const auto& c : kClasses) {
    for (std::int64_t n :
         {c.shortest, c.shortest + 1, (c.shortest + c.longest) / 2 + 3, c.longest - 1, c.longest}) {
      if (n < c.shortest || n > c.longest) continue;
      for (std::int64_t distance : {-1000, -3, -1, 0, 1, 3, 1000}) {
        vyx::test::FencedBytes buffer(2000, vyx::test::Fence::After);
        for (std::size_t i = 0; i < buffer.size(); ++i)
          buffer.data()[i] = static_cast<std::uint8_t>(i * 37 + 11);
        std::vector<std::uint8_t> expected(buffer.data(), buffer.data() + buffer.size());
        // The higher of the two ranges ends at the guard page; the destination lies distance
        // bytes above the source.
        const std::int64_t highest = static_cast<std::int64_t>(buffer.size()) - n;
        const std::int64_t to = distance >= 0 ? highest : highest + distance;
        const std::int64_t from = to - distance;
        std::memmove(expected.data() + to, expected.data() + from, static_cast<std::size_t>(n));
        c.move(buffer.data() + from, buffer.data() + to, n);
        ASSERT_EQ(std::memcmp(buffer.data(), expected.data(), buffer.size()), 0)
            << n << " bytes from " << from << " to " << to;
      }
    }
  }
}

// Each short fill writes its vector at every 64 bytes from the start, then from the end, and
// nothing outside its bytes.
TEST(Vector, ShortFillsWriteOnlyTheirRange) {
  alignas(64) std::uint8_t pattern[64];
  for (int k = 0; k < 64; ++k) pattern[k] = static_cast<std::uint8_t>(0x40 + k);
  const auto v = simd::load(pattern);
  using Fill = void (*)(std::uint8_t*, std::int64_t, simd::Vec<std::uint8_t>);
  const struct {
    Fill fill;
    std::int64_t shortest, longest, fromTheEnd;  // the blocks stored from the end
  } kClasses[] = {
      {simd::fillFirstBytes, 0, 64, 0},
      {[](std::uint8_t* d, std::int64_t, simd::Vec<std::uint8_t> b) { simd::fillBlock(d, b); }, 64,
       64, 0},
      {simd::fillFromBothEnds<2>, 64, 128, 1},
      {simd::fillFromBothEnds<4>, 128, 256, 2},
      {simd::fillFromBothEnds<8>, 256, 512, 4},
  };
  for (const auto& c : kClasses) {
    for (std::int64_t n :
         {c.shortest, c.shortest + 1, (c.shortest + c.longest) / 2 + 3, c.longest - 1, c.longest}) {
      if (n < c.shortest || n > c.longest) continue;
      for (std::int64_t lead : {0, 1, 63}) {
        vyx::test::FencedBytes buffer(static_cast<std::size_t>(lead + n), vyx::test::Fence::After);
        c.fill(buffer.data() + lead, n, v);
        for (std::int64_t i = 0; i < lead; ++i) ASSERT_EQ(buffer.data()[i], vyx::test::kJunk);
        for (std::int64_t i = 0; i < n; ++i) {
          const std::int64_t phase = i >= n - 64 * c.fromTheEnd ? (i - n) & 63 : i & 63;
          ASSERT_EQ(buffer.data()[lead + i], pattern[phase]) << n << " at " << i;
        }
      }
    }
  }
}

TEST(Features, PortableBuildTakesEveryOptionalPath) {
  using vyx::simd::Feature;
  for (Feature f : {Feature::halfConversion, Feature::vectorPopcount, Feature::halfArithmetic}) {
    const bool expected = !vyx::simd::kNative || ownGetFeature(static_cast<std::uint64_t>(f)) != 0;
    EXPECT_EQ(vyx::simd::hasFeature(f), expected);
  }
}

}  // namespace
