// TopK: successive blocks merged into the whole list as a stable selection and a forward
// merge would leave it, for every hint, stride and list length, inside the reported buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "stats/stats_support.h"
#include "support/fp_environment.h"
#include "vyxs.h"

namespace {

using vyx::test::Fenced;
using vyx::test::sameBits;

// Maps a float to a key that rises as the value falls, so that an unsigned compare gives a total
// order. Patterns with the sign bit set already rise as the value falls and stay as they are; the
// others are mirrored below 0x80000000. Thus +infinity gives 0x007FFFFF, +0 gives 0x7FFFFFFF, -0
// gives 0x80000000 and -infinity 0xFF800000. A NaN goes first or last by its sign.
std::uint32_t keyOf(float x) {
  const auto b = std::bit_cast<std::uint32_t>(x);
  return (b >> 31) ? b : b ^ 0x7FFFFFFFU;
}
// Same direction for integers: INT32_MAX gives 0, 0 gives 0x7FFFFFFF, -1 gives 0x80000000 and
// INT32_MIN gives 0xFFFFFFFF.
std::uint32_t keyOf(std::int32_t x) { return static_cast<std::uint32_t>(x) ^ 0x7FFFFFFFU; }

// Strict in both modes, so neither of two equal values is ahead of the other. By keys +0 is ahead
// of -0 and NaNs have a rank; by value the zeros tie and a NaN is ahead of nothing.
template <class T>
bool ahead(T a, T b, bool keys) {
  return keys ? keyOf(a) < keyOf(b) : a > b;
}

// Entry i of both vectors belongs together, the best value first.
template <class T>
struct List {
  std::vector<T> values;
  std::vector<Vyx64s> indices;
};

// Model of one call: sorts the block's candidates, then merges them into the list, whose length
// stays the same.
template <class T>
void referenceCall(List<T>& list, const std::vector<T>& block, Vyx64s srcIndex, bool keys) {
  std::vector<std::pair<T, Vyx64s>> c;
  // By value, NaNs are dropped here: they compare equivalent to every number, which would break
  // the ordering that std::sort requires.
  for (std::size_t i = 0; i < block.size(); ++i)
    if (keys || block[i] == block[i]) c.push_back({block[i], srcIndex + static_cast<Vyx64s>(i)});
  // Ties keep the order of positions.
  std::sort(c.begin(), c.end(), [keys](auto& a, auto& b) {
    return ahead(a.first, b.first, keys) || (!ahead(b.first, a.first, keys) && a.second < b.second);
  });
  // Candidates beyond the list's length could not enter it.
  c.resize(std::min(c.size(), std::min(list.values.size(), block.size())));
  List<T> out;
  std::size_t li = 0, ci = 0;
  // A candidate goes in only when strictly ahead, so on a tie the older entry stays in front: {9,
  // 5, 4} with a new 5 becomes 9, old 5, new 5, and the 4 falls off. Since li + ci equals the
  // output's size, li stays inside the list.
  while (out.values.size() < list.values.size()) {
    if (ci < c.size() && ahead(c[ci].first, list.values[li], keys)) {
      out.values.push_back(c[ci].first), out.indices.push_back(c[ci].second), ++ci;
    } else {
      out.values.push_back(list.values[li]), out.indices.push_back(list.indices[li]), ++li;
    }
  }
  list = out;
}

template <class T>
T randomValue(std::mt19937& random) {
  // The small range -4 to 4 makes ties frequent, both within a block and against the list; one
  // float draw in five is a special value.
  const int r = static_cast<int>(random() % 40);
  if constexpr (std::is_floating_point_v<T>) {
    const T specials[] = {0.0f, -0.0f, INFINITY, -INFINITY, NAN, -NAN, FLT_MAX, -FLT_MAX};
    return r < 8 ? specials[r] : static_cast<T>(r % 9) - 4;
  } else {
    return r < 3 ? (r == 0 ? INT32_MIN : INT32_MAX) : (r % 9) - 4;
  }
}

// Feeds seven blocks of growing length to one list and compares it with the model after each, so
// the blocks are both shorter and longer than most of the lists.
template <class T, class Init, class Call>
void checkStreams(Init init, Call call, VyxsDataType type) {
  std::mt19937 random(17);
  for (const VyxsAlgHint hint : {vyxHintDefault, vyxHintFast, vyxHintPrecise})
    for (const std::int64_t dstLen : {1, 3, 10, 40})
      for (const std::int64_t stride : {1, 2}) {
        List<T> expected;
        Fenced<T> values(dstLen);
        Fenced<Vyx64s> indices(dstLen);
        ASSERT_EQ(init(values.data(), indices.data(), dstLen), vyxStsOk);
        expected.values.assign(values.data(), values.data() + dstLen);
        // Entries that no block has displaced must still carry index -1.
        expected.indices.assign(dstLen, -1);
        Vyx64s position = 0;
        for (const std::int64_t srcLen : {1, 2, 5, 17, 40, 100, 333}) {
          std::vector<T> block(srcLen);
          for (auto& x : block) x = randomValue<T>(random);
          // With stride 2 the gaps keep the fence's junk, so an element read from the wrong place
          // gives a value the model lacks.
          Fenced<T> src(srcLen * stride);
          for (std::int64_t i = 0; i < srcLen; ++i) src[i * stride] = block[i];
          Vyx64s bytes = 0;
          ASSERT_EQ(vyxsTopKGetBufferSize(srcLen, dstLen, type, hint, &bytes), vyxStsOk);
          // Exactly the reported size, so an access past its end hits the guard page.
          Fenced<Vyx8u> buffer(bytes);
          ASSERT_EQ(call(src.data(), position, stride * static_cast<Vyx64s>(sizeof(T)), srcLen,
                         values.data(), indices.data(), dstLen, hint, buffer.data()),
                    vyxStsOk);
          // Only the precise hint is held to the key order; the other two are held to plain
          // comparison without NaNs.
          referenceCall(expected, block, position, hint == vyxHintPrecise);
          position += srcLen;
          // Bits are compared because == would reject equal NaNs and accept -0 for +0.
          for (std::int64_t j = 0; j < dstLen; ++j)
            ASSERT_TRUE(sameBits(values[j], expected.values[j]) &&
                        indices[j] == expected.indices[j])
                << "hint " << hint << " list " << dstLen << " block " << srcLen << " entry " << j;
        }
      }
}

TEST(TopK, StreamsMatchAStableSelectionAndMerge) {
  checkStreams<Vyx32f>(vyxsTopKInit_32f, vyxsTopK_32f, vyxDataType32f);
  checkStreams<Vyx32s>(vyxsTopKInit_32s, vyxsTopK_32s, vyxDataType32s);
}

TEST(TopK, StatedCases) {
  // Ample for these short blocks: the largest size stated in SizesAndChecks is 110 * 24 + 20480 =
  // 23120 bytes.
  std::vector<std::uint8_t> buffer(1 << 16);
  for (const VyxsAlgHint hint : {vyxHintDefault, vyxHintPrecise}) {
    float v[3];
    Vyx64s ix[3];
    ASSERT_EQ(vyxsTopKInit_32f(v, ix, 3), vyxStsOk);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(v[2]), 0xFF7FFFFFU);
    const float block[4] = {5, 1, 9, 5};
    ASSERT_EQ(vyxsTopK_32f(block, 100, 4, 4, v, ix, 3, hint, buffer.data()), vyxStsOk);
    // The 9 stood at 100 + 2; the equal 5s follow in block order, 100 before 103, and the 1 finds
    // no room.
    EXPECT_TRUE(v[0] == 9 && v[1] == 5 && v[2] == 5 && ix[0] == 102 && ix[1] == 100 &&
                ix[2] == 103);
    float kept[3] = {9, 5, 4};
    Vyx64s keptIx[3] = {7, 3, 1};
    const float five[1] = {5};
    ASSERT_EQ(vyxsTopK_32f(five, 20, 4, 1, kept, keptIx, 3, hint, buffer.data()), vyxStsOk);
    EXPECT_TRUE(kept[0] == 9 && kept[1] == 5 && kept[2] == 5 && keptIx[1] == 3 && keptIx[2] == 20);
    // srcIndex is not tested: a block that runs past the largest index carries on from the
    // smallest, and equal values still rank by their place in the block.
    const float past[4] = {5, 7, 5, 5};
    ASSERT_EQ(vyxsTopKInit_32f(v, ix, 3), vyxStsOk);
    ASSERT_EQ(vyxsTopK_32f(past, INT64_MAX - 1, 4, 4, v, ix, 3, hint, buffer.data()), vyxStsOk);
    // The 5s have indices INT64_MAX - 1, INT64_MIN and INT64_MIN + 1. Ranking ties by index value
    // would wrongly put the wrapped ones first.
    EXPECT_TRUE(v[0] == 7 && v[1] == 5 && v[2] == 5 && ix[0] == INT64_MAX &&
                ix[1] == INT64_MAX - 1 && ix[2] == INT64_MIN);
    const float minusInf[1] = {-INFINITY};
    ASSERT_EQ(vyxsTopKInit_32f(v, ix, 3), vyxStsOk);
    ASSERT_EQ(vyxsTopK_32f(minusInf, 0, 4, 1, v, ix, 3, hint, buffer.data()), vyxStsOk);
    // -infinity is behind the initial -FLT_MAX, so the entry stays unfilled.
    EXPECT_EQ(ix[0], -1);
  }
  Vyx32s s[2];
  Vyx64s si[2];
  ASSERT_EQ(vyxsTopKInit_32s(s, si, 2), vyxStsOk);
  // The smallest integer is strictly ahead of nothing, so it displaces no initial entry.
  const Vyx32s low[1] = {INT32_MIN};
  ASSERT_EQ(vyxsTopK_32s(low, 0, 4, 1, s, si, 2, vyxHintFast, buffer.data()), vyxStsOk);
  EXPECT_EQ(si[0], -1);
}

// Denormals under a caller's flush-to-zero and denormals-are-zero rank as in the default
// environment, not as zeros.
TEST(TopK, DenormalsUnderCallersFlushing) {
  std::vector<std::uint8_t> buffer(1 << 16);
  // Three denormals and one normal number. Read as zeros, the denormals would tie and rank by
  // position as 0, 1, 3; their true order is 3, 1, 0.
  const float block[4] = {-0x1.fffffcp-127f, 0x1p-149f, -0.5f, 0x1p-148f};
  for (const VyxsAlgHint hint : {vyxHintDefault, vyxHintPrecise}) {
    float v[2][3];
    Vyx64s ix[2][3];
    for (const bool flushing : {false, true}) {
      ASSERT_EQ(vyxsTopKInit_32f(v[flushing], ix[flushing], 3), vyxStsOk);
      ASSERT_EQ(vyx::test::underCallersFlushing(flushing,
                                                [&] {
                                                  return vyxsTopK_32f(block, 0, 4, 4, v[flushing],
                                                                      ix[flushing], 3, hint,
                                                                      buffer.data());
                                                }),
                vyxStsOk);
    }
    EXPECT_TRUE(sameBits(v[0][0], 0x1p-148f) && ix[0][0] == 3);
    // Row 0 is the run without flushing and serves as the reference for row 1.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(sameBits(v[1][i], v[0][i]) && ix[1][i] == ix[0][i]);
  }
}

TEST(TopK, SizesAndChecks) {
  Vyx64s size = 0;
  ASSERT_EQ(vyxsTopKGetBufferSize(100, 10, vyxDataType32f, vyxHintFast, &size), vyxStsOk);
  // Without the precise hint the shorter of the two lengths counts, 10 here and 5 below; with it,
  // their sum does.
  EXPECT_EQ(size, 10 * 24 + 768);
  ASSERT_EQ(vyxsTopKGetBufferSize(100, 10, vyxDataType32s, vyxHintPrecise, &size), vyxStsOk);
  EXPECT_EQ(size, 110 * 24 + 20480);
  ASSERT_EQ(vyxsTopKGetBufferSize(5, 10, vyxDataType32s, vyxHintDefault, &size), vyxStsOk);
  EXPECT_EQ(size, 5 * 24 + 768);
  // These calls have several bad arguments at once and so fix the order of the checks: source
  // length, null pointer, list length, then data type.
  EXPECT_EQ(vyxsTopKGetBufferSize(0, 0, vyxDataType8u, vyxHintDefault, nullptr), vyxStsBadSize);
  EXPECT_EQ(vyxsTopKGetBufferSize(1, 0, vyxDataType8u, vyxHintDefault, nullptr), vyxStsNullPointer);
  EXPECT_EQ(vyxsTopKGetBufferSize(1, 0, vyxDataType8u, vyxHintDefault, &size), vyxStsBadSize);
  EXPECT_EQ(vyxsTopKGetBufferSize(1, 1, vyxDataType8u, vyxHintDefault, &size),
            vyxStsDataTypeUnsupported);
  EXPECT_EQ(vyxsTopKGetBufferSize(1, 1, vyxDataType32f, static_cast<VyxsAlgHint>(3), &size),
            vyxStsBadArg);
  EXPECT_EQ(vyxsTopKGetBufferSize(1, 1, vyxDataType32f, static_cast<VyxsAlgHint>(-1), &size),
            vyxStsBadArg);
  // The lengths are valid by themselves, but their sum times 24 is about three times INT64_MAX.
  EXPECT_EQ(
      vyxsTopKGetBufferSize(INT64_MAX / 16, INT64_MAX / 16, vyxDataType32f, vyxHintPrecise, &size),
      vyxStsSizeOverflow);
  // The 7s are markers: the calls below all fail and must leave the list as it was.
  float v[1] = {7};
  Vyx64s ix[1] = {7};
  std::uint8_t buffer[1024];
  const float src[1] = {1};
  EXPECT_EQ(vyxsTopK_32f(src, 0, 4, 1, v, ix, 1, vyxHintFast, nullptr), vyxStsNullPointer);
  EXPECT_EQ(vyxsTopK_32f(src, 0, 0, 1, v, ix, 1, vyxHintFast, buffer), vyxStsBadSize);
  EXPECT_EQ(vyxsTopK_32f(src, 0, 4, 1, v, ix, 1, static_cast<VyxsAlgHint>(3), buffer),
            vyxStsBadArg);
  EXPECT_EQ(vyxsTopKInit_32f(v, nullptr, 1), vyxStsNullPointer);
  EXPECT_EQ(vyxsTopKInit_32f(v, ix, 0), vyxStsBadSize);
  EXPECT_TRUE(v[0] == 7 && ix[0] == 7);
}

}  // namespace
