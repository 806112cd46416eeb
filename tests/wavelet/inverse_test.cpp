// The inverse filter bank against its output formula, summed in long double over the whole
// bands, in pieces and from set delay lines; and analysis followed by synthesis with a
// Daubechies pair giving back the delayed signal.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "support/compare.h"
#include "support/digest.h"
#include "support/fenced.h"
#include "vyxs.h"
#include "wavelet/bank_reference.h"

namespace {

using vyx::test::Fenced;
using vyx::test::sameBits;

// The taps and offset of each branch, for either direction. The two filters may differ in length.
// An offset may go down to -1; the size query and Init refuse anything below that.
struct Bank {
  std::vector<float> low, high;
  int offsLow, offsHigh;
};

// One state of either direction in memory it owns. A new state has delay lines of zeros, so a test
// that needs a fresh start builds a new State instead of clearing an old one.
template <bool kForward>
struct State {
  explicit State(const Bank& b) {
    const auto query = kForward ? vyxsWTFwdGetSize : vyxsWTInvGetSize;
    const auto init = kForward ? vyxsWTFwdInit_32f : vyxsWTInvInit_32f;
    int size = 0;
    const int lenLow = static_cast<int>(b.low.size()), lenHigh = static_cast<int>(b.high.size());
    EXPECT_EQ(query(vyxDataType32f, lenLow, b.offsLow, lenHigh, b.offsHigh, &size), vyxStsOk);
    // The state begins three bytes into the buffer, so Init and every later call work at an odd
    // address. The three extra bytes keep the whole reported size available behind that shift.
    memory.resize(size + 3);
    EXPECT_EQ(init(memory.data() + 3, b.low.data(), lenLow, b.offsLow, b.high.data(), lenHigh,
                   b.offsHigh),
              vyxStsOk);
  }
  // T has to be the state type that belongs to kForward, since the cast checks nothing.
  // ChecksPointersStateThenLength names the wrong one on purpose. The pointer lasts only as long
  // as memory keeps its buffer.
  template <class T>
  T* as() {
    return reinterpret_cast<T*>(memory.data() + 3);
  }
  std::vector<Vyx8u> memory;
};

// The same n, seed and kind give the same values on each call. Integers from -8 to 8 keep filter
// sums exact in float: 40 and 41 taps give at most 81 * 64 = 5184, far below 2^24, so the order of
// summation cannot change a result.
std::vector<float> randomValues(std::size_t n, unsigned seed, bool integers) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> real(-1, 1);
  std::uniform_int_distribution<int> small(-8, 8);
  std::vector<float> v(n);
  for (auto& x : v) x = integers ? static_cast<float>(small(random)) : real(random);
  return v;
}

// Compares one run of outputs with the sum of both reference branches. hl and hh are the band
// samples before the first call, and empty ones stand for a fresh state. An ASSERT in here leaves
// only this function, so the calling test goes on to its next case.
void expectBank(const std::vector<float>& got, const Bank& bank, const std::vector<float>& hl,
                const std::vector<float>& hh, const std::vector<float>& low,
                const std::vector<float>& high, bool exact) {
  const auto wl = vyx::test::inverseBranch(bank.low, bank.offsLow, hl, low);
  const auto wh = vyx::test::inverseBranch(bank.high, bank.offsHigh, hh, high);
  // Allows one rounding per tap of the longer filter and one more, each of relative size 2^-24.
  // The bound scales with the magnitudes and not with the result, because terms of opposite sign
  // may cancel to almost nothing while their rounding errors remain.
  const std::size_t taps = std::max(bank.low.size(), bank.high.size()) + 1;
  for (std::size_t j = 0; j < got.size(); ++j) {
    const long double want = wl.value[j] + wh.value[j];
    const long double magnitude = wl.magnitude[j] + wh.magnitude[j];
    if (exact)
      ASSERT_EQ(got[j], static_cast<float>(want)) << j;
    else
      ASSERT_LE(std::fabs(got[j] - want), taps * 0x1p-24L * magnitude + 1e-30L) << j;
  }
}

TEST(WaveletInverse, MatchesTheFormulaInPieces) {
  // Each list adds up to 150, the length of the bands: 1 + 1 + 2 + 3 + 5 + 8 + 13 = 33, and 117
  // more. Short pieces make the delay lines supply samples that several earlier calls left behind.
  const std::vector<std::vector<int>> cuts = {{150}, {1, 1, 2, 3, 5, 8, 13, 117}, {17, 16, 117}};
  for (bool integers : {true, false}) {
    for (int lowTaps : {1, 2, 3, 4, 5, 8, 17, 40}) {
      for (int offset : {-1, 0, 1, 2, 3, 6, 33}) {
        // The high-pass filter has one tap more than the low-pass one and an offset of its own: 0
        // goes with 1, 2 with 3, and 3, 6 and 33 go with -1. Mixing up the lengths or offsets of
        // the branches therefore shows.
        const Bank bank{randomValues(lowTaps, lowTaps, integers),
                        randomValues(lowTaps + 1, lowTaps + 2, integers), offset,
                        offset > 2 ? -1 : offset + 1};
        const auto low = randomValues(150, 5, integers), high = randomValues(150, 6, integers);
        for (const auto& cut : cuts) {
          SCOPED_TRACE(testing::Message() << integers << " taps " << lowTaps << " offset " << offset
                                          << " pieces " << cut.size());
          State<false> state(bank);
          std::vector<float> got;
          std::size_t at = 0;
          for (int pieceLen : cut) {
            // Arrays of exactly the piece's length hold no neighbouring samples, so whatever a
            // call needs from before its piece has to come from the state.
            Fenced<float> l(pieceLen), h(pieceLen), dst(2 * pieceLen);
            std::copy(low.begin() + at, low.begin() + at + pieceLen, l.data());
            std::copy(high.begin() + at, high.begin() + at + pieceLen, h.data());
            ASSERT_EQ(vyxsWTInv_32f(l.data(), h.data(), pieceLen, dst.data(),
                                    state.as<VyxsWTInvState_32f>()),
                      vyxStsOk);
            got.insert(got.end(), dst.data(), dst.data() + 2 * pieceLen);
            at += pieceLen;
          }
          expectBank(got, bank, {}, {}, low, high, integers);
        }
      }
    }
  }
}

// Known values: the pair (1, 1), (-1, 1) merges (3, 7) and (1, 1) into (2, 4, 6, 8); one tap 5
// at each offset places the band samples.
TEST(WaveletInverse, KnownBanks) {
  // A single tap h at offset d puts h x[q] at output 2q + d, and -1 acts as 1. At offset 3 the
  // samples 1 and 2 land on outputs 3 and 5; the third belongs to output 7, past the six written,
  // and waits in the delay line.
  const struct {
    Bank bank;
    std::vector<float> low, high, want;
  } cases[] = {
      {{{1, 1}, {-1, 1}, 0, 0}, {3, 7}, {1, 1}, {2, 4, 6, 8}},
      {{{1, 1}, {1, -1}, 0, 0}, {3, 7}, {1, 1}, {4, 2, 8, 6}},
      {{{5}, {1}, 0, 0}, {1, 2, 3}, {0, 0, 0}, {5, 0, 10, 0, 15, 0}},
      {{{5}, {1}, 1, 0}, {1, 2, 3}, {0, 0, 0}, {0, 5, 0, 10, 0, 15}},
      {{{5}, {1}, -1, 0}, {1, 2, 3}, {0, 0, 0}, {0, 5, 0, 10, 0, 15}},
      {{{5}, {1}, 2, 0}, {1, 2, 3}, {0, 0, 0}, {0, 0, 5, 0, 10, 0}},
      {{{5}, {1}, 3, 0}, {1, 2, 3}, {0, 0, 0}, {0, 0, 0, 5, 0, 10}},
  };
  for (const auto& c : cases) {
    State<false> state(c.bank);
    std::vector<float> dst(c.want.size());
    ASSERT_EQ(vyxsWTInv_32f(c.low.data(), c.high.data(), static_cast<int>(c.low.size()), dst.data(),
                            state.as<VyxsWTInvState_32f>()),
              vyxStsOk);
    EXPECT_EQ(dst, c.want);
  }
}

// One tap in each branch, bit for bit by the one-tap rule. The low-pass branch writes h[0] x[p]
// where the taps of even index meet a sample and 0 between; the high-pass branch adds its
// products to those in one fused rounding, adds its 0 (in single precision) only where a run of
// its filter opens at an odd offset, at the first output of a call and at the first after its
// offset line, and leaves the rest as they stand, zeros of either sign included. Products and
// the values they meet lie in [1/4, 1), so that their double sum is exact and its rounding is
// the fused one.
TEST(WaveletInverse, OneTapAddsItsProductsInOneRounding) {
  std::mt19937 random(17);
  std::uniform_real_distribution<float> magnitude(0.5f, 1.0f);
  const auto value = [&] { return random() % 2 ? magnitude(random) : -magnitude(random); };
  std::vector<float> low(120), high(120);
  // About a quarter of the low band is zero, of either sign. Adding +0 turns -0 into +0 and
  // changes no other value, so these samples reveal where the high-pass branch adds its 0.
  for (auto& x : low) x = random() % 4 == 0 ? (random() % 2 ? -0.0f : 0.0f) : value();
  for (auto& x : high) x = value();
  // q counts outputs, two to a band sample, and has to be even when it is not negative. Negative q
  // reaches into the delay line of a fresh state, which holds +0.
  const auto sample = [](const std::vector<float>& band, std::int64_t q) {
    return q < 0 ? 0.0f : band[q / 2];
  };
  // Each pair joins an even delay with an odd one, so the high-pass products fall between the
  // low-pass ones and the signed zeros of the low band stay visible.
  for (const auto& [offsLow, offsHigh] :
       {std::pair{0, 1}, {1, 0}, {0, -1}, {2, 3}, {3, 2}, {4, 5}, {5, 0}, {-1, 4}}) {
    const Bank bank{{value()}, {value()}, offsLow, offsHigh};
    const std::int64_t delayLow = offsLow < 0 ? 1 : offsLow,
                       delayHigh = offsHigh < 0 ? 1 : offsHigh;
    for (int pieceLen : {120, 7, 2, 1}) {
      SCOPED_TRACE(testing::Message()
                   << "offsets " << offsLow << ", " << offsHigh << ", pieces of " << pieceLen);
      State<false> state(bank);
      for (int at = 0; at < 120; at += pieceLen) {
        // 120 is no multiple of 7: seventeen pieces take 119 samples and the last call gets one.
        const int len = std::min(pieceLen, 120 - at);
        Fenced<float> dst(2 * len);
        ASSERT_EQ(vyxsWTInv_32f(low.data() + at, high.data() + at, len, dst.data(),
                                state.as<VyxsWTInvState_32f>()),
                  vyxStsOk);
        for (std::int64_t j = 0; j < 2 * len; ++j) {
          const std::int64_t output = 2 * std::int64_t{at} + j;
          const std::int64_t qLow = output - delayLow, qHigh = output - delayHigh;
          // Before the first sample this is the tap times +0, which is -0 for a negative tap. On
          // outputs of the other parity it is a plain +0.
          const float written = qLow % 2 == 0 ? bank.low[0] * sample(low, qLow) : 0.0f;
          float want = written;
          // With offset 3 the added 0 is expected at j = 0 and j = 2 of every call, whatever the
          // position in the signal, so the expected bits depend on how the bands are cut. The
          // remainder is compared with 0 because -1 % 2 is -1.
          if (qHigh % 2 == 0)
            want = static_cast<float>(static_cast<double>(bank.high[0]) * sample(high, qHigh) +
                                      written);
          else if (offsHigh % 2 != 0 && (j == 0 || j == delayHigh - 1))
            want = written + 0.0f;
          // An ordinary comparison would take -0 and +0 as equal.
          ASSERT_TRUE(sameBits(dst[j], want)) << output;
        }
      }
    }
  }
}

TEST(WaveletInverse, DelayLinesCarryTheBands) {
  const Bank bank{{1, 2, 3, 4, 5}, {2, -1, 3, 1}, 3, 2};
  // The line lengths follow from (taps - 1 + offset) / 2: (4 + 3) / 2 = 3 for the low-pass branch
  // and (3 + 2) / 2 = 2 for the high-pass one. Set reads that many values from each array.
  const std::vector<float> hl = {4, -2, 7}, hh = {3, 5};
  State<false> state(bank);
  ASSERT_EQ(vyxsWTInvSetDlyLine_32f(state.as<VyxsWTInvState_32f>(), hl.data(), hh.data()),
            vyxStsOk);
  const auto low = randomValues(40, 1, true), high = randomValues(40, 2, true);
  std::vector<float> dst(80);
  ASSERT_EQ(vyxsWTInv_32f(low.data(), high.data(), 40, dst.data(), state.as<VyxsWTInvState_32f>()),
            vyxStsOk);
  expectBank(dst, bank, hl, hh, low, high, true);
  // Forty new samples push out all that Set stored, so the lines end up with the last samples of
  // each band, oldest first.
  float lineLow[3], lineHigh[2];
  ASSERT_EQ(vyxsWTInvGetDlyLine_32f(state.as<VyxsWTInvState_32f>(), lineLow, lineHigh), vyxStsOk);
  EXPECT_EQ(std::vector<float>(lineLow, lineLow + 3), std::vector<float>(low.end() - 3, low.end()));
  EXPECT_EQ(std::vector<float>(lineHigh, lineHigh + 2),
            std::vector<float>(high.end() - 2, high.end()));
}

// Daubechies 4: analysis, then synthesis with the time-reversed pair, gives the signal back
// delayed by three samples.
TEST(WaveletInverse, DaubechiesPairRebuildsTheDelayedSignal) {
  const double s3 = std::sqrt(3.0), norm = 4 * std::sqrt(2.0);
  const std::vector<float> low = {float((1 + s3) / norm), float((3 + s3) / norm),
                                  float((3 - s3) / norm), float((1 - s3) / norm)};
  const std::vector<float> high = {low[3], -low[2], low[1], -low[0]};
  const std::vector<float> synthLow = {low[3], low[2], low[1], low[0]};
  const std::vector<float> synthHigh = {high[3], high[2], high[1], high[0]};
  State<true> analysis(Bank{low, high, 0, 0});
  State<false> synthesis(Bank{synthLow, synthHigh, 0, 0});
  const auto x = randomValues(400, 3, false);
  std::vector<float> rebuilt;
  // The step moves at before it computes piece, so the minimum sees what is still left. The pieces
  // run 7, 13, 19 and on to 43, which uses 350 samples, and a last one of 25 pairs ends at 400.
  for (int at = 0, piece = 7; at < 400;
       at += 2 * piece, piece = std::min(piece + 6, (400 - at) / 2)) {
    if (piece < 1) break;
    std::vector<float> bl(piece), bh(piece), out(2 * piece);
    ASSERT_EQ(vyxsWTFwd_32f(x.data() + at, bl.data(), bh.data(), piece,
                            analysis.as<VyxsWTFwdState_32f>()),
              vyxStsOk);
    ASSERT_EQ(
        vyxsWTInv_32f(bl.data(), bh.data(), piece, out.data(), synthesis.as<VyxsWTInvState_32f>()),
        vyxStsOk);
    rebuilt.insert(rebuilt.end(), out.begin(), out.end());
  }
  ASSERT_GT(rebuilt.size(), 300u);
  // The first three outputs come before the delayed signal starts and have no x to compare with.
  for (std::size_t j = 3; j < rebuilt.size(); ++j) EXPECT_NEAR(rebuilt[j], x[j - 3], 1e-5) << j;
}

TEST(WaveletInverse, ChecksPointersStateThenLength) {
  const Bank bank{{1, 1}, {1, -1}, 0, 0};
  State<false> state(bank);
  float low[2] = {1, 2}, high[2] = {3, 4}, dst[4] = {9, 9, 9, 9};
  auto* s = state.as<VyxsWTInvState_32f>();
  // The length is wrong here too, so the status shows that pointers are tested before it. The call
  // with the forward state below does the same for the state test.
  EXPECT_EQ(vyxsWTInv_32f(low, high, 0, nullptr, s), vyxStsNullPointer);
  EXPECT_EQ(vyxsWTInv_32f(low, nullptr, 2, dst, s), vyxStsNullPointer);
  EXPECT_EQ(vyxsWTInv_32f(low, high, 2, dst, nullptr), vyxStsNullPointer);
  State<true> forward(bank);
  EXPECT_EQ(vyxsWTInv_32f(low, high, 0, dst, forward.as<VyxsWTInvState_32f>()), vyxStsWrongObject);
  for (int len : {0, -1, INT_MIN}) EXPECT_EQ(vyxsWTInv_32f(low, high, len, dst, s), vyxStsBadSize);
  EXPECT_EQ(dst[0], 9.0f);
}

// Every output keeps its bits: a digest (64-bit FNV-1a over the signal) per bank, recorded
// before the fused sums of several blocks of outputs ran side by side, over lengths to several
// such blocks and bands in two pieces.
TEST(WaveletInverse, OutputsKeepTheirBits) {
  struct Case {
    int lowTaps, offsLow, highTaps, offsHigh;
    std::uint64_t digest;
  };
  const Case cases[] = {
      {1, 0, 1, 0, 0x0533F30D03788117ULL},    {2, 0, 2, 0, 0x88823B3479BCE925ULL},
      {4, 0, 4, 1, 0x8DA734F9D71A14A7ULL},    {8, 0, 8, 0, 0xCB01F72ADEF32A09ULL},
      {9, 1, 7, -1, 0xC0F263F5845658EBULL},   {12, 2, 12, 3, 0x8B135D6E49C755CDULL},
      {20, -1, 20, 0, 0xDF16005BA077DC93ULL}, {33, 0, 40, 5, 0x9F314FB24662FD35ULL},
  };
  for (const Case& c : cases) {
    const auto low = vyx::test::digestInput<float>(static_cast<std::size_t>(c.lowTaps), 3);
    const auto high = vyx::test::digestInput<float>(static_cast<std::size_t>(c.highTaps), 4);
    const Bank bank{low, high, c.offsLow, c.offsHigh};
    // One digest runs through all nine lengths, so it depends on their order as well as on the
    // outputs. A mismatch names the bank but not the length that caused it.
    std::uint64_t digest = vyx::test::kDigestStart;
    for (const int len : {1, 15, 16, 17, 63, 64, 65, 200, 777}) {
      State<false> state(bank);
      // The low band fills the first len values and the high band the rest, hence the len added to
      // the second pointer in the call.
      const auto bands = vyx::test::digestInput<float>(2 * static_cast<std::size_t>(len), len);
      std::vector<float> out(2 * static_cast<std::size_t>(len));
      // For len 1 this is 0 and the empty first piece is skipped, as a call of length 0 returns an
      // error. For 777 the pieces are 259 and 518.
      const int first = len / 3;
      for (const auto& [at, pieceLen] : {std::pair{0, first}, std::pair{first, len - first}}) {
        if (pieceLen < 1) continue;
        ASSERT_EQ(vyxsWTInv_32f(bands.data() + at, bands.data() + len + at, pieceLen,
                                out.data() + 2 * at, state.as<VyxsWTInvState_32f>()),
                  vyxStsOk);
      }
      vyx::test::foldDigest(digest, out.data(), out.size() * sizeof(float));
    }
    EXPECT_EQ(digest, c.digest) << "taps " << c.lowTaps << ", " << c.highTaps << ": 0x" << std::hex
                                << std::uppercase << digest;
  }
}

}  // namespace
