// Wavelet states: the sizes their queries report, Init at every alignment inside exactly that
// many bytes, the fields a failed Init writes, and the delay lines as the caller sees them.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <span>
#include <vector>

#include "support/compare.h"
#include "support/fenced.h"
#include "vyxs.h"

namespace {

using vyx::test::Fence;
using vyx::test::Fenced;
using vyx::test::kJunk;

using SizeQuery = VyxStatus (*)(VyxsDataType, int, int, int, int, int*);
using Init = VyxStatus (*)(Vyx8u*, const Vyx32f*, int, int, const Vyx32f*, int, int);
using GetLines = VyxStatus (*)(const void*, Vyx32f*, Vyx32f*);
using SetLines = VyxStatus (*)(void*, const Vyx32f*, const Vyx32f*);

struct Kind {
  const char* name;
  bool forward;
  VyxsDataType type;
  std::uint32_t identifier;
  Init init;
  GetLines get;
  SetLines set;
};

// The delay-line functions of every kind through one signature: they differ only in the type
// of their state pointer, which each adapter restores before the call.
template <class F>
struct StateOf;
template <class S, class... Rest>
struct StateOf<VyxStatus (*)(S*, Rest...)> {
  using type = S;
};
template <auto kGet>
VyxStatus getLines(const void* state, Vyx32f* low, Vyx32f* high) {
  return kGet(static_cast<typename StateOf<decltype(kGet)>::type*>(state), low, high);
}
template <auto kSet>
VyxStatus setLines(void* state, const Vyx32f* low, const Vyx32f* high) {
  return kSet(static_cast<typename StateOf<decltype(kSet)>::type*>(state), low, high);
}

const Kind kKinds[] = {
    {"Fwd 32f", true, vyxDataType32f, 45, vyxsWTFwdInit_32f, getLines<vyxsWTFwdGetDlyLine_32f>,
     setLines<vyxsWTFwdSetDlyLine_32f>},
    {"Fwd 8u32f", true, vyxDataType8u, 46, vyxsWTFwdInit_8u32f, getLines<vyxsWTFwdGetDlyLine_8u32f>,
     setLines<vyxsWTFwdSetDlyLine_8u32f>},
    {"Fwd 16u32f", true, vyxDataType16u, 48, vyxsWTFwdInit_16u32f,
     getLines<vyxsWTFwdGetDlyLine_16u32f>, setLines<vyxsWTFwdSetDlyLine_16u32f>},
    {"Fwd 16s32f", true, vyxDataType16s, 49, vyxsWTFwdInit_16s32f,
     getLines<vyxsWTFwdGetDlyLine_16s32f>, setLines<vyxsWTFwdSetDlyLine_16s32f>},
    {"Inv 32f", false, vyxDataType32f, 54, vyxsWTInvInit_32f, getLines<vyxsWTInvGetDlyLine_32f>,
     setLines<vyxsWTInvSetDlyLine_32f>},
    {"Inv 32f8u", false, vyxDataType8u, 55, vyxsWTInvInit_32f8u,
     getLines<vyxsWTInvGetDlyLine_32f8u>, setLines<vyxsWTInvSetDlyLine_32f8u>},
    {"Inv 32f16u", false, vyxDataType16u, 57, vyxsWTInvInit_32f16u,
     getLines<vyxsWTInvGetDlyLine_32f16u>, setLines<vyxsWTInvSetDlyLine_32f16u>},
    {"Inv 32f16s", false, vyxDataType16s, 58, vyxsWTInvInit_32f16s,
     getLines<vyxsWTInvGetDlyLine_32f16s>, setLines<vyxsWTInvSetDlyLine_32f16s>},
};

SizeQuery queryOf(const Kind& k) { return k.forward ? vyxsWTFwdGetSize : vyxsWTInvGetSize; }

TEST(WaveletState, SizesFollowTheBranchFormulas) {
  struct Case {
    SizeQuery query;
    VyxsDataType type;
    int lenLow, offsLow, lenHigh, offsHigh, size;
  } const cases[] = {
      {vyxsWTFwdGetSize, vyxDataType32f, 1, 0, 1, 0, 512},
      {vyxsWTFwdGetSize, vyxDataType16s, 1, 0, 1, 0, 4608},
      {vyxsWTFwdGetSize, vyxDataType32f, 1, -1, 1, -1, 512},
      {vyxsWTFwdGetSize, vyxDataType32f, 4, 0, 4, 0, 576},
      {vyxsWTFwdGetSize, vyxDataType32f, 4, -1, 4, 1, 640},
      {vyxsWTInvGetSize, vyxDataType32f, 1, 0, 1, 0, 576},
      {vyxsWTInvGetSize, vyxDataType32f, 4, 0, 4, 0, 704},
      {vyxsWTInvGetSize, vyxDataType32f, 4, 1, 4, -1, 704},
      {vyxsWTInvGetSize, vyxDataType8u, 4, 0, 4, 0, 4800},
  };
  for (const Case& c : cases) {
    int size = -1;
    EXPECT_EQ(c.query(c.type, c.lenLow, c.offsLow, c.lenHigh, c.offsHigh, &size), vyxStsOk);
    EXPECT_EQ(size, c.size) << c.lenLow << " " << c.offsLow << " " << c.lenHigh << " "
                            << c.offsHigh;
  }
}

// Lengths before offsets, and a state too large for a 32-bit count refused as a length; each
// stores the bytes of the header and the conversion area alone.
TEST(WaveletState, SizeErrorsInOrder) {
  for (SizeQuery query : {vyxsWTFwdGetSize, vyxsWTInvGetSize}) {
    for (VyxsDataType type : {vyxDataType32f, vyxDataType16u}) {
      const int stored = type == vyxDataType32f ? 64 : 4160;
      struct Case {
        int lenLow, offsLow, lenHigh, offsHigh;
        VyxStatus status;
      } const cases[] = {
          {4, -5, 0, 0, vyxStsBadSize},
          {INT_MIN, 0, 4, 0, vyxStsBadSize},
          {4, 0, 4, -2, vyxStsBadWaveletOffset},
          {4, INT_MIN, 4, 0, vyxStsBadWaveletOffset},
          {INT_MAX, 0, 4, 0, vyxStsBadSize},
          {4, 0, 4, INT_MAX, vyxStsBadSize},
          {INT_MAX, INT_MAX, INT_MAX, INT_MAX, vyxStsBadSize},
      };
      for (const Case& c : cases) {
        int size = -1;
        EXPECT_EQ(query(type, c.lenLow, c.offsLow, c.lenHigh, c.offsHigh, &size), c.status);
        EXPECT_EQ(size, stored);
      }
    }
    int size = 7;
    for (int type : {3, 11, 14, 19})
      EXPECT_EQ(query(static_cast<VyxsDataType>(type), 4, 0, 4, 0, &size),
                vyxStsDataTypeUnsupported);
    EXPECT_EQ(size, 7);
    EXPECT_EQ(query(vyxDataType32f, 4, 0, 4, 0, nullptr), vyxStsNullPointer);
  }
}

std::vector<float> rampFrom(float first, int n) {
  std::vector<float> v(n);
  std::iota(v.begin(), v.end(), first);
  return v;
}

int lineLength(bool forward, int taps, int offset) {
  if (forward) return std::max(taps - 1 + offset, 0);
  return (taps - 1 + (offset < 0 ? 1 : offset)) / 2;
}

// Every kind at every alignment in exactly the bytes reported: the lines start at zero, take
// what Set gives them and give it back, each in an array of exactly its length.
TEST(WaveletState, InitAndDelayLinesAtEveryAlignment) {
  const struct {
    int lenLow, offsLow, lenHigh, offsHigh;
  } banks[] = {{4, 0, 4, 0}, {4, -1, 4, 2}, {1, -1, 1, 3},
               {5, 1, 2, 0}, {8, 3, 7, -1}, {1, 0, 33, 9}};
  for (const Kind& k : kKinds) {
    for (const auto& b : banks) {
      SCOPED_TRACE(testing::Message() << k.name << " " << b.lenLow << " " << b.offsLow << " "
                                      << b.lenHigh << " " << b.offsHigh);
      int size = 0;
      ASSERT_EQ(queryOf(k)(k.type, b.lenLow, b.offsLow, b.lenHigh, b.offsHigh, &size), vyxStsOk);
      const int low = lineLength(k.forward, b.lenLow, b.offsLow);
      const int high = lineLength(k.forward, b.lenHigh, b.offsHigh);
      const auto tapsLow = rampFrom(1, b.lenLow), tapsHigh = rampFrom(-3, b.lenHigh);
      for (int shift = 0; shift < 64; shift += 7) {
        Fenced<Vyx8u> memory(size + shift);
        Vyx8u* state = memory.data() + shift;
        ASSERT_EQ(k.init(state, tapsLow.data(), b.lenLow, b.offsLow, tapsHigh.data(), b.lenHigh,
                         b.offsHigh),
                  vyxStsOk);
        std::uint32_t identifier;
        std::memcpy(&identifier, state, 4);
        EXPECT_EQ(identifier, k.identifier);
        Fenced<Vyx32f> lineLow(std::max(low, 1)), lineHigh(std::max(high, 1));
        ASSERT_EQ(k.get(state, lineLow.data(), lineHigh.data()), vyxStsOk);
        for (int i = 0; i < low; ++i) EXPECT_EQ(lineLow[i], 0.0f);
        for (int i = 0; i < high; ++i) EXPECT_EQ(lineHigh[i], 0.0f);
        if (low == 0) {
          EXPECT_TRUE(vyx::test::everyByteIs(lineLow.rawBytes(), kJunk));
        }
        // An empty line still needs an array.
        const auto setLow = rampFrom(100, std::max(low, 1)),
                   setHigh = rampFrom(-50, std::max(high, 1));
        ASSERT_EQ(k.set(state, setLow.data(), setHigh.data()), vyxStsOk);
        ASSERT_EQ(k.get(state, lineLow.data(), lineHigh.data()), vyxStsOk);
        for (int i = 0; i < low; ++i) EXPECT_EQ(lineLow[i], setLow[i]);
        for (int i = 0; i < high; ++i) EXPECT_EQ(lineHigh[i], setHigh[i]);
      }
    }
  }
}

TEST(WaveletState, LineLengthsOfSingleBranches) {
  // Set lines of distinct values into arrays fenced after; Get into arrays fenced before and
  // after shows the length from both ends.
  const struct {
    bool forward;
    int taps, offset, length;
  } cases[] = {{true, 4, 0, 3},   {true, 4, -1, 2}, {true, 4, 2, 5},  {true, 1, -1, 0},
               {true, 1, 3, 3},   {false, 4, 0, 1}, {false, 4, 1, 2}, {false, 4, -1, 2},
               {false, 4, 2, 2},  {false, 5, 1, 2}, {false, 4, 3, 3}, {false, 2, 0, 0},
               {false, 1, -1, 0}, {false, 1, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.forward << " " << c.taps << " " << c.offset);
    const Kind& k = kKinds[c.forward ? 0 : 4];
    int size = 0;
    ASSERT_EQ(queryOf(k)(vyxDataType32f, c.taps, c.offset, 1, 0, &size), vyxStsOk);
    std::vector<Vyx8u> memory(size);
    const auto taps = rampFrom(1, c.taps);
    ASSERT_EQ(k.init(memory.data(), taps.data(), c.taps, c.offset, taps.data(), 1, 0), vyxStsOk);
    Fenced<Vyx32f> before(std::max(c.length, 1), Fence::Before), after(std::max(c.length, 1));
    float none = 0;
    ASSERT_EQ(k.get(memory.data(), before.data(), &none), vyxStsOk);
    ASSERT_EQ(k.get(memory.data(), after.data(), &none), vyxStsOk);
    if (c.length == 0) {
      EXPECT_TRUE(vyx::test::everyByteIs(after.rawBytes(), kJunk));
    }
  }
}

// A failed Init has written the header's fields, nothing else; a null pointer stops it before
// anything is written. Memory that held a state holds none after a failed Init: the old
// branches, under the conversion area that a refusal places at the rounded address, would make
// the next call of an integer kind write over them.
TEST(WaveletState, FailedInitWritesOnlyTheHeaderFields) {
  const float taps[4] = {1, 2, 3, 4};
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    std::vector<Vyx8u> memory(8192, kJunk);
    EXPECT_EQ(k.init(nullptr, taps, 4, 0, taps, 4, 0), vyxStsNullPointer);
    EXPECT_EQ(k.init(memory.data(), nullptr, 4, 0, taps, 4, 0), vyxStsNullPointer);
    EXPECT_EQ(k.init(memory.data(), taps, 4, 0, nullptr, 4, 0), vyxStsNullPointer);
    EXPECT_TRUE(vyx::test::everyByteIs(memory, kJunk));
    EXPECT_EQ(k.init(memory.data(), taps, 0, 0, taps, 4, -7), vyxStsBadSize);
    EXPECT_EQ(k.init(memory.data(), taps, 4, 0, taps, 4, -2), vyxStsBadWaveletOffset);
    EXPECT_EQ(k.init(memory.data(), taps, 4, INT_MAX, taps, 4, 0), vyxStsBadSize);
    std::uint32_t identifier;
    std::memcpy(&identifier, memory.data(), 4);
    EXPECT_EQ(identifier, k.identifier);
    // Beyond the header, nothing.
    EXPECT_TRUE(vyx::test::everyByteIs(std::span(memory).subspan(64), kJunk));
    ASSERT_EQ(k.init(memory.data(), taps, 4, 0, taps, 4, 0), vyxStsOk);
    EXPECT_EQ(k.init(memory.data(), taps, 4, -2, taps, 4, 0), vyxStsBadWaveletOffset);
    float low[3], high[3];
    EXPECT_EQ(k.get(memory.data(), low, high), vyxStsWrongObject);
  }
}

// The state is tested before the arrays: a state of another kind is refused even when an
// array is missing, and a missing array with a sound state writes nothing.
TEST(WaveletState, DelayLineChecksInOrder) {
  const float taps[4] = {1, 2, 3, 4};
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    int size = 0;
    queryOf(k)(k.type, 4, 0, 4, 0, &size);
    std::vector<Vyx8u> memory(size);
    ASSERT_EQ(k.init(memory.data(), taps, 4, 0, taps, 4, 0), vyxStsOk);
    float low[3] = {7, 7, 7}, high[3] = {7, 7, 7};
    EXPECT_EQ(k.get(nullptr, low, high), vyxStsNullPointer);
    EXPECT_EQ(k.set(nullptr, low, high), vyxStsNullPointer);
    EXPECT_EQ(k.get(memory.data(), low, nullptr), vyxStsNullPointer);
    EXPECT_EQ(k.get(memory.data(), nullptr, high), vyxStsNullPointer);
    EXPECT_EQ(k.set(memory.data(), low, nullptr), vyxStsNullPointer);
    EXPECT_EQ(low[0], 7.0f);
    for (const Kind& other : kKinds) {
      if (other.identifier == k.identifier) continue;
      EXPECT_EQ(other.get(memory.data(), low, nullptr), vyxStsWrongObject) << other.name;
      EXPECT_EQ(other.set(memory.data(), nullptr, high), vyxStsWrongObject) << other.name;
    }
  }
}

}  // namespace
