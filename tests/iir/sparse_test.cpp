// The sparse IIR filter bit for bit against its formula, in pieces of any length; multi-channel
// filtering against the single-channel functions.
#include <climits>
#include <cmath>

#include "iir/iir_support.h"

namespace vyx::test {
namespace {

// The four arguments before the result pointer are the count of feed-forward taps, the count of
// feedback taps, the largest feed-forward position and the largest feedback position, as the call
// with 4, 3, p and q further down shows.
TEST(IIRSparse, Sizes) {
  int bytes = 0;
  ASSERT_EQ(vyxsIIRSparseGetStateSize_32f(3, 2, 5, 3, &bytes), vyxStsOk);
  EXPECT_EQ(bytes, 224);
  ASSERT_EQ(vyxsIIRSparseGetStateSize_32f(1, 1, 0, 1, &bytes), vyxStsOk);
  EXPECT_EQ(bytes, 160);
  ASSERT_EQ(vyxsIIRSparseGetStateSize_32f(1, 0, 0, 0, &bytes), vyxStsOk);
  EXPECT_EQ(bytes, 128);
  // The null pointer is reported ahead of the other bad arguments in the same call, such as the
  // position -1.
  EXPECT_EQ(vyxsIIRSparseGetStateSize_32f(0, 0, -1, 0, nullptr), vyxStsNullPointer);
  EXPECT_EQ(vyxsIIRSparseGetStateSize_32f(1, -1, 0, 0, &bytes), vyxStsBadIIROrder);
  EXPECT_EQ(vyxsIIRSparseGetStateSize_32f(INT_MIN, 1, 0, 0, &bytes), vyxStsBadIIROrder);
  // Added as int, INT_MAX + 1 taps would overflow, so a size formula has to refuse such counts
  // before summing them; the positions INT_MAX and INT_MAX below raise the same problem.
  EXPECT_EQ(vyxsIIRSparseGetStateSize_32f(INT_MAX, 1, 0, 0, &bytes), vyxStsBadIIROrder);
  EXPECT_EQ(vyxsIIRSparseGetStateSize_32f(1, 1, -1, 0, &bytes), vyxStsBadSparseTaps);
  EXPECT_EQ(vyxsIIRSparseGetStateSize_32f(1, 1, INT_MAX, INT_MAX, &bytes), vyxStsBadSparseTaps);
  // Still the 128 of the last successful query: a refused query leaves the result as it was.
  EXPECT_EQ(bytes, 128);
}

TEST(IIRSparse, InitChecks) {
  Fenced<Vyx8u> buffer(4096);
  VyxsIIRSparseState_32f* state = nullptr;
  const Vyx32f taps[] = {1, 1, 1, 0.5f};
  // The last two: positions whose state no size query reports, refused before the layout.
  const struct {
    // The l1 feed-forward positions come first and the l2 feedback positions follow. Each group
    // must rise strictly, feed-forward from 0 and feedback from 1, since position 0 would make an
    // output depend on itself. In the fifth row, l1 = 2 splits {0, 2, 3, 1} into {0, 2} and the
    // falling {3, 1}. Rows with three positions leave the fourth at 0, outside l1 + l2.
    int positions[4];
    int l1, l2;
    VyxStatus status;
  } rows[] = {
      {{0, 1, 2, 1}, 3, 0, vyxStsBadIIROrder},      {{0, 1, 2, 0}, 3, 1, vyxStsBadSparseTaps},
      {{-1, 1, 2, 1}, 3, 1, vyxStsBadSparseTaps},   {{0, 2, 2, 1}, 3, 1, vyxStsBadSparseTaps},
      {{0, 2, 3, 1}, 2, 2, vyxStsBadSparseTaps},    {{0, 2, 3, -1}, 3, 1, vyxStsBadSparseTaps},
      {{0, 1 << 30, 1}, 2, 1, vyxStsBadSparseTaps}, {{0, 1, 1 << 30}, 2, 1, vyxStsBadSparseTaps},
  };
  for (const auto& row : rows)
    EXPECT_EQ(
        vyxsIIRSparseInit_32f(&state, taps, row.positions, row.l1, row.l2, nullptr, buffer.data()),
        row.status);
  // No refused Init may have stored a state pointer.
  EXPECT_EQ(state, nullptr);
  const int positions[] = {0, 1};
  EXPECT_EQ(vyxsIIRSparseInit_32f(&state, nullptr, positions, 1, 1, nullptr, buffer.data()),
            vyxStsNullPointer);
  // b = 1 at 0, a = 0.5 at 1: an impulse decays by halves; the feedback tap is added.
  const Vyx32f decay[] = {1, -0.5f};
  ASSERT_EQ(vyxsIIRSparseInit_32f(&state, decay, positions, 1, 1, nullptr, buffer.data()),
            vyxStsOk);
  const Vyx32f x[] = {1, 0, 0, 0};
  Vyx32f y[4];
  // The two refused calls must not disturb the state, because the impulse below expects a zero
  // history.
  EXPECT_EQ(vyxsIIRSparse_32f(x, y, 0, state), vyxStsBadSize);
  EXPECT_EQ(vyxsIIRSparse_32f(x, nullptr, 4, state), vyxStsNullPointer);
  ASSERT_EQ(vyxsIIRSparse_32f(x, y, 4, state), vyxStsOk);
  // With the tap added, y is 1, -0.5, 0.25, -0.125; a subtracted tap would give +0.125 here.
  EXPECT_EQ(y[3], -0.125f);
}

// Each output: the feed-forward products, largest position first, rounded and added to +0,
// then one fused multiply-add per feedback tap, largest position first. The nearest feedback
// position bounds the outputs formed at once: 2, and 17 (more than a vector).
void expectSparseBitForBit(const std::vector<int>& back) {
  std::mt19937 rng(5);
  const std::vector<int> forward = {0, 3, 17, 40};
  // The positions are ascending, so the last one is the largest and sets how much history is
  // needed: P = 40 inputs and Q = 31 or 45 outputs, one history longer and one shorter than the
  // inputs'.
  const int p = 40, q = back.back();
  std::vector<Vyx32f> taps = {0.5f, -0.25f, 0.125f, 0.3f, 0.2f, -0.3f, 0.1f};
  std::vector<int> positions = forward;
  positions.insert(positions.end(), back.begin(), back.end());
  std::vector<Vyx32f> line(p + q);
  for (Vyx32f& v : line) v = std::uniform_real_distribution<Vyx32f>(-1, 1)(rng);
  const int length = 500;
  std::vector<Vyx32f> x(length);
  for (Vyx32f& v : x) v = std::uniform_real_distribution<Vyx32f>(-1, 1)(rng);
  // The reference over past and present samples, with x[-1] .. x[-P] and y[-1] .. y[-Q] given.
  std::vector<Vyx32f> past(p + length), out(q + length);
  // The delay line runs from the newest sample to the oldest, the reference arrays from oldest to
  // newest, hence the reversal: line[0] is x[-1] and lands in past[39], line[39] is x[-40] and
  // lands in past[0]. The outputs follow from line[40] on.
  for (int i = 0; i < p; ++i) past[p - 1 - i] = line[i];
  for (int j = 0; j < q; ++j) out[q - 1 - j] = line[p + j];
  std::copy(x.begin(), x.end(), past.begin() + p);
  for (int t = 0; t < length; ++t) {
    Vyx32f v = 0;
    // Product and sum must round separately; contracted into a fused step, the last bit could
    // differ from the filter's. At t = 0 the first index is 40 + 0 - 40 = 0, the oldest input
    // given.
    for (int i = 3; i >= 0; --i) v = v + taps[i] * past[p + t - forward[i]];
    // Feedback taps start at taps[4], after the four feed-forward ones. The order of the steps
    // matters, as each one rounds: for positions 2, 5, 31 it is y[t-31], y[t-5], then y[t-2].
    for (int j = 2; j >= 0; --j) v = std::fma(taps[4 + j], out[q + t - back[j]], v);
    out[q + t] = v;
  }
  int bytes = 0;
  ASSERT_EQ(vyxsIIRSparseGetStateSize_32f(4, 3, p, q, &bytes), vyxStsOk);
  // Each limit starts again from the same delay line, so one reference serves them all. Pieces
  // shorter than 40 samples make the history span several calls; a limit of 1 forces single
  // samples.
  for (int maxPiece : {1, 2, 35, 50, 500}) {
    SCOPED_TRACE(maxPiece);
    // Exactly the bytes the size query reported, so Init and the filter have to manage with them.
    Fenced<Vyx8u> buffer(static_cast<std::size_t>(bytes));
    VyxsIIRSparseState_32f* state = nullptr;
    ASSERT_EQ(vyxsIIRSparseInit_32f(&state, taps.data(), positions.data(), 4, 3, line.data(),
                                    buffer.data()),
              vyxStsOk);
    for (int done = 0; done < length;) {
      const int piece =
          std::min(length - done, std::uniform_int_distribution<int>(1, maxPiece)(rng));
      Fenced<Vyx32f> src(piece), dst(piece);
      std::copy_n(x.begin() + done, piece, src.data());
      ASSERT_EQ(vyxsIIRSparse_32f(src.data(), dst.data(), piece, state), vyxStsOk);
      for (int t = 0; t < piece; ++t) ASSERT_EQ(dst[t], out[q + done + t]) << done + t;
      done += piece;
    }
  }
}

TEST(IIRSparse, BitForBitInPieces) {
  expectSparseBitForBit({2, 5, 31});
  expectSparseBitForBit({17, 20, 45});
}

TEST(IIRChannels, SinglePrecisionCascades) {
  std::mt19937 rng(3);
  StateBuffer memory;
  // Each channel has two states of equal taps, one for the multi-channel calls and one for the
  // single-channel reference. Both must see the same blocks in the same order to stay comparable.
  VyxsIIRState* states[3];
  VyxsIIRState* singles[3];
  const int sections[3] = {1, 2, 3};
  for (int c = 0; c < 3; ++c) {
    const std::vector<Vyx32f> taps = randomTaps<Vyx32f>(Shape::biquad, sections[c], rng);
    int bytes = 0;
    ASSERT_EQ(vyxsIIRGetStateSize_BiQuad_32f(sections[c], &bytes), vyxStsOk);
    ASSERT_EQ(
        vyxsIIRInit_BiQuad_32f(&states[c], taps.data(), sections[c], nullptr, memory.make(bytes)),
        vyxStsOk);
    ASSERT_EQ(
        vyxsIIRInit_BiQuad_32f(&singles[c], taps.data(), sections[c], nullptr, memory.make(bytes)),
        vyxStsOk);
  }
  // The fill of 7 marks outputs that were never written.
  std::vector<Vyx32f> x(3 * 64), y(3 * 64, 7), want(3 * 64);
  for (Vyx32f& v : x) v = std::uniform_real_distribution<Vyx32f>(-1, 1)(rng);
  const Vyx32f* src[3] = {&x[0], &x[64], &x[128]};
  Vyx32f* dst[3] = {&y[0], &y[64], &y[128]};
  EXPECT_EQ(vyxsIIR_32f_P(src, dst, 0, 0, states), vyxStsBadSize);
  EXPECT_EQ(vyxsIIR_32f_P(src, dst, 64, 0, states), vyxStsNoChannel);
  EXPECT_EQ(vyxsIIR_32f_P(src, nullptr, 64, 3, states), vyxStsNullPointer);
  // A missing third state: two channels filtered, then the error.
  VyxsIIRState* broken[3] = {states[0], states[1], nullptr};
  // This failing call still advances the first two states by 64 samples, so their single-channel
  // twins are run over the same block next.
  EXPECT_EQ(vyxsIIR_32f_P(src, dst, 64, 3, broken), vyxStsNullPointer);
  for (int c = 0; c < 2; ++c)
    ASSERT_EQ(vyxsIIR_32f(src[c], &want[64 * c], 64, singles[c]), vyxStsOk);
  for (int t = 0; t < 128; ++t) ASSERT_EQ(y[t], want[t]);
  for (int t = 128; t < 192; ++t) ASSERT_EQ(y[t], 7);
  // The third state has filtered nothing yet, so its twin runs once, while the first two run a
  // second time and continue from their first block. Now want holds what the in-place call must
  // give.
  ASSERT_EQ(vyxsIIR_32f(src[2], &want[128], 64, singles[2]), vyxStsOk);
  for (int c = 0; c < 2; ++c)
    ASSERT_EQ(vyxsIIR_32f(src[c], &want[64 * c], 64, singles[c]), vyxStsOk);
  std::vector<Vyx32f> inPlace = x;
  Vyx32f* both[3] = {&inPlace[0], &inPlace[64], &inPlace[128]};
  ASSERT_EQ(vyxsIIR_32f_IP(both, 64, 3, states), vyxStsOk);
  EXPECT_EQ(inPlace, want);
  // An arbitrary-order state is refused before anything is written.
  Fenced<Vyx8u> buffer(8000);
  const Vyx32f order1[] = {1, 0, 1, 0};
  // Only the pointer in broken is replaced; states[0] keeps its cascade. The third entry is still
  // null, yet the status is the one for the first channel.
  ASSERT_EQ(vyxsIIRInit_32f(&broken[0], order1, 1, nullptr, buffer.data()), vyxStsOk);
  EXPECT_EQ(vyxsIIR_32f_P(src, dst, 64, 3, broken), vyxStsWrongObject);
}

TEST(IIRChannels, IntegerChannelsScaleOnTheirOwn) {
  Fenced<Vyx8u> a(40000), b(40000);
  VyxsIIRState* states[2];
  // b = {1, 0} and a = {1, 0} give y = x, so only the scaling changes the data.
  const Vyx64f identity[] = {1, 0, 1, 0};
  ASSERT_EQ(vyxsIIRInit64f_32s(&states[0], identity, 1, nullptr, a.data()), vyxStsOk);
  ASSERT_EQ(vyxsIIRInit64f_32s(&states[1], identity, 1, nullptr, b.data()), vyxStsOk);
  Vyx32s x0[] = {6, 10}, x1[] = {6, 10};
  Vyx32s* channels[] = {x0, x1};
  // A result is multiplied by 2 to the power of minus the factor: 1 halves 6 to 3, -1 doubles it
  // to 12.
  const int scale[] = {1, -1};
  EXPECT_EQ(vyxsIIR64f_32s_IPSfs(channels, 2, 0, states, scale), vyxStsBadChannelCount);
  EXPECT_EQ(vyxsIIR64f_32s_IPSfs(channels, 2, 2, states, nullptr), vyxStsNullPointer);
  ASSERT_EQ(vyxsIIR64f_32s_IPSfs(channels, 2, 2, states, scale), vyxStsOk);
  // 3 rather than 6 / 4 also shows that the refused calls left the data alone, which matters when
  // filtering in place.
  EXPECT_EQ(x0[0], 3);
  EXPECT_EQ(x0[1], 5);
  EXPECT_EQ(x1[0], 12);
  EXPECT_EQ(x1[1], 20);
  // Out of place, each channel through its own state and scale factor: identity halved, a gain
  // of 3 doubled; the sources stay as they were.
  Fenced<Vyx8u> c(40000), d(40000);
  VyxsIIRState* gains[2];
  const Vyx64f three[] = {3, 0, 1, 0};
  ASSERT_EQ(vyxsIIRInit64f_32s(&gains[0], identity, 1, nullptr, c.data()), vyxStsOk);
  ASSERT_EQ(vyxsIIRInit64f_32s(&gains[1], three, 1, nullptr, d.data()), vyxStsOk);
  const Vyx32s y0[] = {6, 10, -14}, y1[] = {7, -1, 0};
  const Vyx32s* sources[] = {y0, y1};
  Vyx32s z0[3] = {9, 9, 9}, z1[3] = {9, 9, 9};
  Vyx32s* results[] = {z0, z1};
  EXPECT_EQ(vyxsIIR64f_32s_PSfs(sources, results, 3, 0, gains, scale), vyxStsBadChannelCount);
  EXPECT_EQ(vyxsIIR64f_32s_PSfs(sources, nullptr, 3, 2, gains, scale), vyxStsNullPointer);
  // The refused calls wrote nothing: the fill of 9 is intact.
  EXPECT_EQ(z0[0], 9);
  ASSERT_EQ(vyxsIIR64f_32s_PSfs(sources, results, 3, 2, gains, scale), vyxStsOk);
  EXPECT_EQ(std::vector<Vyx32s>(z0, z0 + 3), (std::vector<Vyx32s>{3, 5, -7}));
  // 7 * 3 * 2 = 42 and -1 * 3 * 2 = -6; a swapped state or factor would give other values.
  EXPECT_EQ(std::vector<Vyx32s>(z1, z1 + 3), (std::vector<Vyx32s>{42, -6, 0}));
  EXPECT_EQ(y0[0], 6);
  EXPECT_EQ(y1[0], 7);
}

}  // namespace
}  // namespace vyx::test
