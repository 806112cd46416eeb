// The forward filter bank against its output formula, summed in long double over the whole
// signal, also when the signal comes in pieces or starts from a delay line that was set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <random>
#include <tuple>
#include <vector>

#include "support/compare.h"
#include "support/digest.h"
#include "support/fenced.h"
#include "vyxs.h"
#include "wavelet/bank_reference.h"

namespace {

using vyx::test::Fenced;
using vyx::test::sameBits;

struct Bank {
  std::vector<float> low, high;
  int offsLow, offsHigh;
};

struct ForwardState {
  explicit ForwardState(const Bank& b) {
    int size = 0;
    EXPECT_EQ(vyxsWTFwdGetSize(vyxDataType32f, static_cast<int>(b.low.size()), b.offsLow,
                               static_cast<int>(b.high.size()), b.offsHigh, &size),
              vyxStsOk);
    memory.resize(size + 5);
    // Five bytes in: no alignment is assumed.
    EXPECT_EQ(
        vyxsWTFwdInit_32f(memory.data() + 5, b.low.data(), static_cast<int>(b.low.size()),
                          b.offsLow, b.high.data(), static_cast<int>(b.high.size()), b.offsHigh),
        vyxStsOk);
  }
  VyxsWTFwdState_32f* get() { return reinterpret_cast<VyxsWTFwdState_32f*>(memory.data() + 5); }
  std::vector<Vyx8u> memory;
};

std::vector<float> randomValues(std::size_t n, unsigned seed, bool integers) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> real(-1, 1);
  std::uniform_int_distribution<int> small(-8, 8);
  std::vector<float> v(n);
  for (auto& x : v) x = integers ? static_cast<float>(small(random)) : real(random);
  return v;
}

void expectNear(const std::vector<float>& got, const vyx::test::BankReference& ref,
                std::size_t taps, bool exact) {
  for (std::size_t i = 0; i < got.size(); ++i) {
    if (exact)
      ASSERT_EQ(got[i], static_cast<float>(ref.value[i])) << i;
    else
      ASSERT_LE(std::fabs(got[i] - ref.value[i]), taps * 0x1p-24L * ref.magnitude[i] + 1e-30L) << i;
  }
}

// Taps counts across the seam and the vector width, every offset class, pieces of every
// parity: small integers must come out exact, any data within the bound.
TEST(WaveletForward, MatchesTheFormulaInPieces) {
  const std::vector<std::vector<int>> cuts = {{300}, {1, 1, 2, 3, 5, 8, 13, 267}, {17, 16, 267}};
  for (bool integers : {true, false}) {
    for (int lowTaps : {1, 2, 3, 8, 17, 40}) {
      for (int offset : {-1, 0, 1, 2, 5, 33}) {
        const Bank bank{randomValues(lowTaps, lowTaps, integers),
                        randomValues(lowTaps + 3, lowTaps + 1, integers), offset,
                        offset > 2 ? -1 : offset + 1};
        const auto x = randomValues(600, 99, integers);
        const auto low = vyx::test::forwardBranch(bank.low, bank.offsLow, {}, x);
        const auto high = vyx::test::forwardBranch(bank.high, bank.offsHigh, {}, x);
        for (const auto& cut : cuts) {
          SCOPED_TRACE(testing::Message() << integers << " taps " << lowTaps << " offset " << offset
                                          << " pieces " << cut.size());
          ForwardState state(bank);
          std::vector<float> gotLow, gotHigh;
          std::size_t at = 0;
          for (int pieceLen : cut) {
            Fenced<float> src(2 * pieceLen), dl(pieceLen), dh(pieceLen);
            std::copy(x.begin() + 2 * at, x.begin() + 2 * (at + pieceLen), src.data());
            ASSERT_EQ(vyxsWTFwd_32f(src.data(), dl.data(), dh.data(), pieceLen, state.get()),
                      vyxStsOk);
            gotLow.insert(gotLow.end(), dl.data(), dl.data() + pieceLen);
            gotHigh.insert(gotHigh.end(), dh.data(), dh.data() + pieceLen);
            at += pieceLen;
          }
          expectNear(gotLow, low, bank.low.size(), integers);
          expectNear(gotHigh, high, bank.high.size(), integers);
        }
      }
    }
  }
}

// Output i of a branch whose window lies in the signal x: the products fused into the sum in
// the order of the window, oldest sample first, the sum opening at 0; one tap gives the
// product itself.
float fusedOutput(const std::vector<float>& taps, int offset, const float* x, std::int64_t i) {
  const auto length = static_cast<std::int64_t>(taps.size());
  const std::int64_t start = 2 * i - offset - length + 1;
  if (length == 1) return taps[0] * x[start];
  float sum = 0;
  for (std::int64_t m = 0; m < length; ++m)
    sum = std::fma(taps[static_cast<std::size_t>(length - 1 - m)], x[start + m], sum);
  return sum;
}

// Every output whose window lies in the call's signal follows its stated order to the bit:
// branches of equal and unequal taps counts, whose windows start at the same sample or one
// apart, taps counts past 32, every length to several groups of vectors, so every tail.
TEST(WaveletForward, FusedOutputsKeepTheirOrder) {
  struct Case {
    int lowTaps, offsLow, highTaps, offsHigh;
  };
  const Case cases[] = {{8, 0, 8, 0},  {8, 1, 8, 3},  {9, 0, 7, 1}, {5, 0, 3, 1},   {2, 0, 7, 0},
                        {1, -1, 9, 0}, {1, -1, 2, 0}, {4, 5, 1, 0}, {33, 2, 40, -1}};
  for (const Case& c : cases) {
    const Bank bank{randomValues(c.lowTaps, 3, false), randomValues(c.highTaps, 4, false),
                    c.offsLow, c.offsHigh};
    for (int len = 1; len <= 420; ++len) {
      SCOPED_TRACE(testing::Message() << "taps " << c.lowTaps << ", " << c.highTaps << " offsets "
                                      << c.offsLow << ", " << c.offsHigh << " length " << len);
      ForwardState state(bank);
      Fenced<float> src(2 * static_cast<std::size_t>(len)), dl(len), dh(len);
      const auto x = randomValues(2 * static_cast<std::size_t>(len), len, false);
      std::copy(x.begin(), x.end(), src.data());
      ASSERT_EQ(vyxsWTFwd_32f(src.data(), dl.data(), dh.data(), len, state.get()), vyxStsOk);
      for (const auto& [taps, offset, out] : {std::tuple{&bank.low, bank.offsLow, dl.data()},
                                              std::tuple{&bank.high, bank.offsHigh, dh.data()}}) {
        const std::int64_t seam = (static_cast<std::int64_t>(taps->size()) + offset) / 2;
        for (std::int64_t i = std::max<std::int64_t>(seam, 0); i < len; ++i)
          ASSERT_TRUE(sameBits(out[i], fusedOutput(*taps, offset, x.data(), i)))
              << "output " << i << " of the " << (taps == &bank.low ? "low" : "high") << " branch";
      }
    }
  }
}

// One tap: every output is the rounded product h[0] x[2i - d] itself, bit for bit, with the
// sign of a zero product too, whatever the offset, the rounding mode (rounding down, a sum that
// opened at -0 would turn +0 products into -0) and however the signal is cut.
TEST(WaveletForward, OneTapGivesTheProduct) {
  std::mt19937 random(21);
  std::uniform_real_distribution<float> real(-1, 1);
  std::vector<float> x(600);
  for (auto& v : x) v = random() % 3 == 0 ? (random() % 2 ? -0.0f : 0.0f) : real(random);
  // The caller's mode again however the test ends.
  const struct CallerMode {
    int mode = std::fegetround();
    ~CallerMode() { std::fesetround(mode); }
  } callerMode;
  for (int mode : {FE_TONEAREST, FE_DOWNWARD}) {
    std::fesetround(mode);
    for (int offset : {-1, 0, 1, 2, 3, 40}) {
      for (float tap : {0.7f, -1.3f}) {
        const Bank bank{{tap}, {-tap}, offset, offset};
        for (int pieceLen : {300, 7, 1}) {
          SCOPED_TRACE(testing::Message() << "mode " << mode << " offset " << offset << " tap "
                                          << tap << " pieces of " << pieceLen);
          ForwardState state(bank);
          for (int at = 0; at < 300; at += pieceLen) {
            const int len = std::min(pieceLen, 300 - at);
            Fenced<float> src(2 * len), dl(len), dh(len);
            std::copy(x.begin() + 2 * at, x.begin() + 2 * (at + len), src.data());
            ASSERT_EQ(vyxsWTFwd_32f(src.data(), dl.data(), dh.data(), len, state.get()), vyxStsOk);
            for (int i = 0; i < len; ++i) {
              const std::int64_t j = 2 * std::int64_t{at + i} - offset;
              const float sample = j >= 0 ? x[j] : 0.0f;
              // The taps as stored: rounding down, (-tap) x is not -(tap x).
              ASSERT_TRUE(sameBits(dl[i], bank.low[0] * sample)) << at + i;
              ASSERT_TRUE(sameBits(dh[i], bank.high[0] * sample)) << at + i;
            }
          }
        }
      }
    }
  }
}

// The delay line is the signal before the call: set it, and the outputs see it; read it after
// a call, and it holds the last samples.
TEST(WaveletForward, DelayLineIsTheSignalBefore) {
  const Bank bank{{1, 2, 3, 4}, {1, -1, 2, -2}, 0, 2};
  ForwardState state(bank);
  const std::vector<float> historyLow = {5, 6, 7}, historyHigh = {-1, -2, -3, -4, -5};
  ASSERT_EQ(vyxsWTFwdSetDlyLine_32f(state.get(), historyLow.data(), historyHigh.data()), vyxStsOk);
  std::vector<float> x(20);
  for (int i = 0; i < 20; ++i) x[i] = static_cast<float>(i + 1);
  std::vector<float> low(10), high(10);
  ASSERT_EQ(vyxsWTFwd_32f(x.data(), low.data(), high.data(), 10, state.get()), vyxStsOk);
  expectNear(low, vyx::test::forwardBranch(bank.low, 0, historyLow, x), 4, true);
  expectNear(high, vyx::test::forwardBranch(bank.high, 2, historyHigh, x), 4, true);
  float lineLow[3], lineHigh[5];
  ASSERT_EQ(vyxsWTFwdGetDlyLine_32f(state.get(), lineLow, lineHigh), vyxStsOk);
  EXPECT_EQ(std::vector<float>(lineLow, lineLow + 3), (std::vector<float>{18, 19, 20}));
  EXPECT_EQ(std::vector<float>(lineHigh, lineHigh + 5), (std::vector<float>{16, 17, 18, 19, 20}));
}

TEST(WaveletForward, ChecksPointersStateThenLength) {
  const Bank bank{{1, 1}, {1, -1}, 0, 0};
  ForwardState state(bank);
  float src[4] = {1, 2, 3, 4}, low[2] = {9, 9}, high[2] = {9, 9};
  EXPECT_EQ(vyxsWTFwd_32f(src, low, high, 0, nullptr), vyxStsNullPointer);
  EXPECT_EQ(vyxsWTFwd_32f(nullptr, low, high, 2, state.get()), vyxStsNullPointer);
  EXPECT_EQ(vyxsWTFwd_32f(src, low, nullptr, 2, state.get()), vyxStsNullPointer);
  std::vector<Vyx8u> inverse(1024);
  int size = 0;
  vyxsWTInvGetSize(vyxDataType32f, 2, 0, 2, 0, &size);
  ASSERT_LE(size, 1024);
  ASSERT_EQ(vyxsWTInvInit_32f(inverse.data(), bank.low.data(), 2, 0, bank.high.data(), 2, 0),
            vyxStsOk);
  EXPECT_EQ(vyxsWTFwd_32f(src, low, high, 0, reinterpret_cast<VyxsWTFwdState_32f*>(inverse.data())),
            vyxStsWrongObject);
  for (int len : {0, -1, INT_MIN})
    EXPECT_EQ(vyxsWTFwd_32f(src, low, high, len, state.get()), vyxStsBadSize);
  EXPECT_EQ(low[0], 9.0f);
  EXPECT_EQ(high[0], 9.0f);
}

// Every output keeps its bits, seam and fused ones: a digest (64-bit FNV-1a over both bands) per
// bank, recorded before the fused sums read their windows otherwise, over lengths to several
// groups of vectors and a signal in two pieces.
TEST(WaveletForward, OutputsKeepTheirBits) {
  struct Case {
    int lowTaps, offsLow, highTaps, offsHigh;
    std::uint64_t digest;
  };
  const Case cases[] = {
      {2, 0, 2, 0, 0x6433D8D0A1878E22ULL},   {4, 0, 4, 0, 0xCCD2E0DF25EFB271ULL},
      {8, 0, 8, 0, 0x7308920A0FA84FBFULL},   {8, 1, 8, 3, 0x271F47E3871C49D6ULL},
      {9, 0, 7, 1, 0xF2AE59F56024246EULL},   {12, -1, 12, -1, 0x0E45ABD06320542CULL},
      {16, 0, 16, 0, 0x3043ACBBA5998D6FULL}, {20, 1, 20, 1, 0x4CC8A7F0D3D7FC74ULL},
      {1, -1, 9, 0, 0x117B00DDBFD5C920ULL},  {33, 2, 40, -1, 0xEC52C07864CF1D57ULL},
      {64, 0, 64, 0, 0x9AAABC2E254FAAFCULL},
  };
  for (const Case& c : cases) {
    const auto low = vyx::test::digestInput<float>(static_cast<std::size_t>(c.lowTaps), 1);
    const auto high = vyx::test::digestInput<float>(static_cast<std::size_t>(c.highTaps), 2);
    const Bank bank{low, high, c.offsLow, c.offsHigh};
    std::uint64_t digest = vyx::test::kDigestStart;
    for (const int len : {1, 7, 16, 95, 96, 97, 200, 777}) {
      ForwardState state(bank);
      const auto x = vyx::test::digestInput<float>(2 * static_cast<std::size_t>(len), len);
      std::vector<float> dl(static_cast<std::size_t>(len)), dh(dl.size());
      const int first = len / 3;
      for (const auto& [at, pieceLen] : {std::pair{0, first}, std::pair{first, len - first}}) {
        if (pieceLen < 1) continue;
        ASSERT_EQ(
            vyxsWTFwd_32f(x.data() + 2 * at, dl.data() + at, dh.data() + at, pieceLen, state.get()),
            vyxStsOk);
      }
      vyx::test::foldDigest(digest, dl.data(), dl.size() * sizeof(float));
      vyx::test::foldDigest(digest, dh.data(), dh.size() * sizeof(float));
    }
    EXPECT_EQ(digest, c.digest) << "taps " << c.lowTaps << ", " << c.highTaps << ": 0x" << std::hex
                                << std::uppercase << digest;
  }
}

}  // namespace
