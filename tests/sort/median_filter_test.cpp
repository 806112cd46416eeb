// Median filter: every type and mask against a sorted window, and the masks from 11 against the
// sorted-window procedure step by step, bit for bit; delay lines, blocks, in place, NaNs and
// signed zeros; fenced arrays and a buffer of exactly the reported size at an odd address; the
// argument errors in their order.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <type_traits>
#include <vector>

#include "support/compare.h"
#include "support/fenced.h"
#include "support/fp_environment.h"
#include "vyxs.h"

namespace {

using vyx::test::Fence;
using vyx::test::Fenced;
using vyx::test::sameBits;
using vyx::test::underCallersFlushing;

template <class T, auto kFilter, auto kInPlace, VyxsDataType kType>
struct Median {
  using Value = T;
  static constexpr auto filter = kFilter;
  static constexpr auto inPlace = kInPlace;
  static constexpr VyxsDataType type = kType;
};

template <class M>
class MedianTest : public testing::Test {};
using Medians =
    testing::Types<Median<Vyx8u, vyxsFilterMedian_8u, vyxsFilterMedian_8u_I, vyxDataType8u>,
                   Median<Vyx16s, vyxsFilterMedian_16s, vyxsFilterMedian_16s_I, vyxDataType16s>,
                   Median<Vyx32s, vyxsFilterMedian_32s, vyxsFilterMedian_32s_I, vyxDataType32s>,
                   Median<Vyx32f, vyxsFilterMedian_32f, vyxsFilterMedian_32f_I, vyxDataType32f>,
                   Median<Vyx64f, vyxsFilterMedian_64f, vyxsFilterMedian_64f_I, vyxDataType64f>>;
TYPED_TEST_SUITE(MedianTest, Medians);

// ---- References ----

// The window's order from the masks of 11 on: numbers as numbers, NaN above them all and equal
// to every NaN.
template <class T>
bool below(T a, T b) {
  if constexpr (std::floating_point<T>)
    return a < b || (std::isnan(b) && !std::isnan(a));
  else
    return a < b;
}
template <class T>
bool same(T a, T b) {
  if constexpr (std::floating_point<T>)
    return a == b || (std::isnan(a) && std::isnan(b));
  else
    return a == b;
}

// The history and the block as one signal: history first, or x[0] repeated m - 1 times.
template <class T>
std::vector<T> signalOf(const std::vector<T>& history, const std::vector<T>& x, int m) {
  std::vector<T> s = history.empty() ? std::vector<T>(m - 1, x[0]) : history;
  s.insert(s.end(), x.begin(), x.end());
  return s;
}

// The middle value of each window, sorted as numbers (NaNs last, for a valid order).
template <class T>
std::vector<T> sortedMedians(const std::vector<T>& history, const std::vector<T>& x, int m) {
  const auto s = signalOf(history, x, m);
  std::vector<T> out;
  for (std::size_t i = 0; i < x.size(); ++i) {
    std::vector<T> w(s.begin() + i, s.begin() + i + m);
    std::sort(w.begin(), w.end(), below<T>);
    out.push_back(w[m / 2]);
  }
  return out;
}

// The sorted-window procedure, step by step: a bubble sort of the first window, then for each
// sample a linear search for the oldest and a shift of the entries between it and the new one.
template <class T>
std::vector<T> slidingMedians(const std::vector<T>& history, const std::vector<T>& x, int m) {
  std::vector<T> w = signalOf(history, x, m);
  w.resize(m);
  std::vector<T> ring = w;
  if (!history.empty())
    for (int s = 0; s < m - 1; ++s)
      for (int j = 0; j < m - 1 - s; ++j)
        if (below(w[j + 1], w[j])) std::swap(w[j], w[j + 1]);
  std::vector<T> out{w[m / 2]};
  int p = 0;
  for (std::size_t i = 1; i < x.size(); ++i) {
    const T old = ring[p];
    int k = 0;
    while (!same(w[k], old)) ++k;
    const T fresh = x[i];
    ring[p] = fresh;
    int j;
    if (!below(fresh, w[k])) {
      for (j = k + 1; j < m && below(w[j], fresh); ++j) w[j - 1] = w[j];
      w[j - 1] = fresh;
    } else {
      for (j = k - 1; j >= 0 && below(fresh, w[j]); --j) w[j + 1] = w[j];
      w[j + 1] = fresh;
    }
    out.push_back(w[m / 2]);
    p = (p + 1) % m;
  }
  return out;
}

// A quiet NaN of either sign with a payload in its low bits.
template <class T>
T nanWithPayload(uint64_t payload, bool negative) {
  using U = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
  const T nan =
      negative ? -std::numeric_limits<T>::quiet_NaN() : std::numeric_limits<T>::quiet_NaN();
  return std::bit_cast<T>(static_cast<U>(std::bit_cast<U>(nan) | payload));
}

// Samples with many ties: a few values, both zeros, the type's ends; NaNs when asked.
template <class T>
std::vector<T> samples(std::size_t n, std::mt19937_64& rng, bool nans = false) {
  std::vector<T> v(n);
  for (auto& x : v) {
    const auto r = rng();
    if constexpr (std::floating_point<T>) {
      switch (r % 8) {
        case 0:
          x = std::copysign(T(0), (r >> 8) & 1 ? T(-1) : T(1));
          break;
        case 1:
          x = nans ? nanWithPayload<T>((r >> 16) & 0xff, (r >> 24) & 1) : T(-1.5);
          break;
        case 2:
          x = std::numeric_limits<T>::infinity() * ((r >> 8) & 1 ? 1 : -1);
          break;
        default:
          x = static_cast<T>(static_cast<int>((r >> 8) % 64) - 32) / 4;
      }
    } else if (r % 4 == 0) {
      x = (r >> 8) & 1 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    } else {
      x = static_cast<T>(r >> 8);
    }
  }
  return v;
}

// The bytes of FilterMedianGetBufferSize for the mask, from the query itself.
template <class M>
int bufferBytes(int mask) {
  int bytes = -1;
  const VyxStatus status = vyxsFilterMedianGetBufferSize(mask, M::type, &bytes);
  EXPECT_TRUE(status == vyxStsOk || status == vyxStsWarnEvenMask);
  return bytes;
}

template <class T>
struct Call {
  std::vector<T> out, delayLine;
  VyxStatus status;
};

// One call on fenced arrays: the block, the output and the delay lines flush against guard
// pages, the output at an element offset from the junk before it, the buffer exactly the
// reported size at an odd address.

template <class M>
Call<typename M::Value> run(const std::vector<typename M::Value>& x, int maskSize,
                            const std::vector<typename M::Value>& history, bool inPlace, int offset,
                            bool flushing = false) {
  using T = typename M::Value;
  const int m = maskSize % 2 ? maskSize : maskSize - 1;
  const int len = static_cast<int>(x.size());
  Fenced<T> src(x.size()), dst(x.size() + offset);
  Fenced<T> lineIn(std::max(m - 1, 1)), lineOut(std::max(m - 1, 1));
  Fenced<Vyx8u> buffer(bufferBytes<M>(maskSize) + 1);
  std::copy(x.begin(), x.end(), src.data());
  std::copy(history.begin(), history.end(), lineIn.data());
  const T* dly = history.empty() ? nullptr : lineIn.data();
  Call<T> c;
  if (inPlace) {
    c.status = underCallersFlushing(flushing, [&] {
      return M::inPlace(src.data(), len, maskSize, dly, lineOut.data(), buffer.data() + 1);
    });
    c.out.assign(src.data(), src.data() + len);
  } else {
    c.status = underCallersFlushing(flushing, [&] {
      return M::filter(src.data(), dst.data() + offset, len, maskSize, dly, lineOut.data(),
                       buffer.data() + 1);
    });
    c.out.assign(dst.data() + offset, dst.data() + offset + len);
    for (int i = 0; i < len; ++i) EXPECT_TRUE(sameBits(src[i], x[i])) << "source changed";
    const auto before = dst.rawBytes().first(offset * sizeof(T));
    EXPECT_TRUE(vyx::test::everyByteIs(before, vyx::test::kJunk)) << "written before pDst";
  }
  if (m > 1) c.delayLine.assign(lineOut.data(), lineOut.data() + m - 1);
  return c;
}

template <class T>
bool equalBits(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// Numbers equal as numbers (the zeros alike), NaN only to NaN.
template <class T>
bool equalValues(const std::vector<T>& a, const std::vector<T>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!same(a[i], b[i])) return false;
  return true;
}

// ---- Results ----

// Every mask of the networks and of the sorted window, at lengths around the vector widths,
// at every offset of the output in a vector, with and without history, in place and not.
TYPED_TEST(MedianTest, MatchesTheSortedWindowAtEveryMaskLengthAndOffset) {
  using T = typename TypeParam::Value;
  std::mt19937_64 rng(11);
  for (int maskSize : {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 17, 31, 33, 63, 65, 129, 301}) {
    const int m = maskSize % 2 ? maskSize : maskSize - 1;
    const VyxStatus want = m == maskSize ? vyxStsOk : vyxStsWarnEvenMask;
    for (int len : {1, 2, 5, 8, 15, 16, 17, 31, 33, 63, 64, 65, 129, 200, 700}) {
      for (bool withHistory : {false, true}) {
        SCOPED_TRACE(testing::Message()
                     << "mask " << maskSize << " len " << len << " history " << withHistory);
        auto x = samples<T>(len, rng);
        auto history = withHistory ? samples<T>(m - 1, rng) : std::vector<T>{};
        // Floats with history at odd lengths as denormals, under the caller's flush-to-zero and
        // denormals-are-zero, which change no median.
        const bool flushing = std::floating_point<T> && withHistory && len % 2 == 1;
        if constexpr (std::floating_point<T>)
          if (flushing)
            for (auto* v : {&x, &history})
              for (T& e : *v) e = vyx::test::denormalOf(e);
        const auto s = signalOf(history, x, m);
        const std::vector<T> line(s.end() - (m - 1), s.end());
        const auto expected = sortedMedians(history, x, m);
        const auto stepwise = m >= 11 ? slidingMedians(history, x, m) : expected;
        ASSERT_TRUE(equalValues(stepwise, expected)) << "the step-by-step reference";
        for (int offset : {0, 1, 3}) {
          for (bool inPlace : {false, true}) {
            if (inPlace && offset) continue;
            const auto c = run<TypeParam>(x, maskSize, history, inPlace, offset, flushing);
            ASSERT_EQ(c.status, want) << "in place " << inPlace << " offset " << offset;
            if (m >= 11) {
              ASSERT_TRUE(equalBits(c.out, stepwise)) << "in place " << inPlace;
            } else {
              ASSERT_TRUE(equalValues(c.out, expected)) << "in place " << inPlace;
            }
            ASSERT_TRUE(equalBits(c.delayLine, line));
          }
        }
      }
    }
  }
}

// A signal cut into blocks of any size, each call's output line the next one's input line, gives
// what one call gives; so does one array serving as both lines.
TYPED_TEST(MedianTest, BlocksThroughTheDelayLineMatchOneCall) {
  using T = typename TypeParam::Value;
  std::mt19937_64 rng(5);
  for (int m : {3, 5, 7, 9, 11, 31, 99}) {
    SCOPED_TRACE(testing::Message() << "mask " << m);
    const int n = 600;
    const auto x = samples<T>(n, rng), history = samples<T>(m - 1, rng);
    const std::vector<T> whole = run<TypeParam>(x, m, history, false, 0).out;
    std::vector<Vyx8u> buffer(bufferBytes<TypeParam>(m));
    for (bool oneLine : {false, true}) {
      std::vector<T> in = history, outLine(m - 1), got(n);
      for (int at = 0; at < n;) {
        const int len = std::min<int>(n - at, 1 + static_cast<int>(rng() % (2 * m + 40)));
        T* lineOut = oneLine ? in.data() : outLine.data();
        ASSERT_EQ(TypeParam::filter(x.data() + at, got.data() + at, len, m, in.data(), lineOut,
                                    buffer.data()),
                  vyxStsOk);
        if (!oneLine) in = outLine;
        at += len;
      }
      // From mask 11 each call sorts its first window anew, and the zeros in it come in the
      // order they arrived, which the window of one long call need not keep.
      if (std::floating_point<T> && m >= 11) {
        ASSERT_TRUE(equalValues(got, whole)) << "one line " << oneLine;
      } else {
        ASSERT_TRUE(equalBits(got, whole)) << "one line " << oneLine;
      }
    }
  }
}

// NaNs: the networks give a sample of each window; from mask 11 the window ranks them above
// every number and gives the procedure's entries bit for bit; every window without a NaN gives
// its true median, however many NaNs passed before.
TYPED_TEST(MedianTest, NaNsStayInTheirWindows) {
  using T = typename TypeParam::Value;
  if constexpr (std::floating_point<T>) {
    std::mt19937_64 rng(3);
    for (int m : {3, 5, 7, 9, 11, 15, 31, 63, 65, 129}) {
      SCOPED_TRACE(testing::Message() << "mask " << m);
      const auto x = samples<T>(500, rng, true), history = samples<T>(m - 1, rng, true);
      const auto s = signalOf(history, x, m);
      const auto c = run<TypeParam>(x, m, history, false, 0);
      const auto sorted = sortedMedians(history, x, m);
      if (m >= 11) {
        ASSERT_TRUE(equalBits(c.out, slidingMedians(history, x, m)));
      }
      for (std::size_t i = 0; i < x.size(); ++i) {
        const auto first = s.begin() + i, last = first + m;
        // From mask 11 a zero may keep a sign, and a NaN a payload, of a sample that has left.
        const auto isOutput = [&](T v) {
          return m >= 11 ? same(v, c.out[i]) : sameBits(v, c.out[i]);
        };
        ASSERT_TRUE(std::any_of(first, last, isOutput)) << i;
        if (std::none_of(first, last, [](T v) { return std::isnan(v); })) {
          ASSERT_EQ(c.out[i], sorted[i]) << i;
        }
      }
    }
  }
}

// The worked values: the causal window, the repeated first sample, the delay line of a block
// shorter than it, unsigned bytes and signed halfwords.
TYPED_TEST(MedianTest, WorkedValues) {
  using T = typename TypeParam::Value;
  struct Case {
    int mask;
    std::vector<int> history, x, out, line;
  };
  const std::vector<Case> cases = {
      {3, {}, {5, 1, 9, 7}, {5, 5, 5, 7}, {9, 7}},
      {3, {2, 8}, {5, 1}, {5, 5}, {5, 1}},
      {5, {1, 2, 3, 4}, {5, 6}, {3, 4}, {3, 4, 5, 6}},
      {5, {}, {5, 6}, {5, 5}, {5, 5, 5, 6}},
      {7, {7, 1, 6, 2, 5, 3}, {4, 0, 9}, {4, 3, 4}, {2, 5, 3, 4, 0, 9}},
      {9, {9, 1, 8, 2, 7, 3, 6, 4}, {5, 0, 10, 11}, {5, 4, 5, 5}, {7, 3, 6, 4, 5, 0, 10, 11}},
      {11, {}, {7, 1, 9}, {7, 7, 7}, {7, 7, 7, 7, 7, 7, 7, 7, 1, 9}},
      {10, {1, 2, 3, 4, 5, 6, 7, 8}, {9}, {5}, {2, 3, 4, 5, 6, 7, 8, 9}},
  };
  auto values = [](const std::vector<int>& v) { return std::vector<T>(v.begin(), v.end()); };
  for (const Case& k : cases) {
    const auto c = run<TypeParam>(values(k.x), k.mask, values(k.history), false, 0);
    EXPECT_EQ(c.out, values(k.out)) << "mask " << k.mask;
    EXPECT_EQ(c.delayLine, values(k.line)) << "mask " << k.mask;
  }
  if constexpr (std::same_as<T, Vyx8u>) {
    EXPECT_EQ(run<TypeParam>({150}, 3, {200, 100}, false, 0).out, std::vector<T>{150});
    EXPECT_EQ(run<TypeParam>({150, 250, 200}, 11, {}, false, 0).out,
              (std::vector<T>{150, 150, 150}));
  }
  if constexpr (std::same_as<T, Vyx16s>) {
    EXPECT_EQ(run<TypeParam>({0}, 3, {-1, 1}, false, 0).out, std::vector<T>{0});
  }
}

// Mask 1 and 2 copy; in place nothing is written, the delay lines never.
TYPED_TEST(MedianTest, MaskOneCopiesAndTouchesNoDelayLine) {
  using T = typename TypeParam::Value;
  std::mt19937_64 rng(1);
  const auto x = samples<T>(77, rng);
  for (int mask : {1, 2}) {
    std::vector<T> dst(77), line(1, T(42));
    std::vector<Vyx8u> buffer(32);
    const VyxStatus want = mask == 1 ? vyxStsOk : vyxStsWarnEvenMask;
    EXPECT_EQ(
        TypeParam::filter(x.data(), dst.data(), 77, mask, line.data(), line.data(), buffer.data()),
        want);
    EXPECT_TRUE(equalBits(dst, x));
    EXPECT_EQ(line[0], T(42));
  }
}

// ---- Arguments ----

// The order of the checks, with nothing written on an error; masks at the ends of int.
TYPED_TEST(MedianTest, ArgumentErrorsInTheirOrder) {
  using T = typename TypeParam::Value;
  std::vector<T> src(8, T(1)), dst(8, T(7)), line(16, T(7));
  std::vector<Vyx8u> buffer(256, 0xA5);
  Vyx8u* b = buffer.data();
  struct Case {
    const T* src;
    T* dst;
    int len, mask;
    Vyx8u* buffer;
    VyxStatus want;
  };
  const std::vector<Case> cases = {
      {nullptr, dst.data(), 0, 0, nullptr, vyxStsNullPointer},
      {src.data(), nullptr, 8, 3, b, vyxStsNullPointer},
      {src.data(), dst.data(), 0, 3, nullptr, vyxStsBadSize},
      {src.data(), dst.data(), INT_MIN, 3, b, vyxStsBadSize},
      {src.data(), dst.data(), 8, 0, nullptr, vyxStsBadMaskSize},
      {src.data(), dst.data(), 8, INT_MIN, b, vyxStsBadMaskSize},
      {src.data(), dst.data(), 8, INT_MAX, nullptr, vyxStsBadSize},
      {src.data(), dst.data(), 8, (1 << 27) + 1, b, vyxStsBadSize},
      {src.data(), dst.data(), 8, 1 << 27, nullptr, vyxStsNullPointer},
      {src.data(), dst.data(), 8, 1, nullptr, vyxStsNullPointer},
      {src.data(), dst.data(), 8, 3, nullptr, vyxStsNullPointer},
      {src.data(), dst.data(), 8, 11, nullptr, vyxStsNullPointer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "len " << c.len << " mask " << c.mask);
    EXPECT_EQ(TypeParam::filter(c.src, c.dst, c.len, c.mask, src.data(), line.data(), c.buffer),
              c.want);
    if (c.src && c.dst) {
      EXPECT_EQ(TypeParam::inPlace(dst.data(), c.len, c.mask, src.data(), line.data(), c.buffer),
                c.want);
    }
    EXPECT_EQ(dst, std::vector<T>(8, T(7)));
    EXPECT_EQ(line, std::vector<T>(16, T(7)));
    EXPECT_TRUE(vyx::test::everyByteIs(buffer, 0xA5));
  }
  EXPECT_EQ(TypeParam::inPlace(nullptr, 8, 3, nullptr, nullptr, b), vyxStsNullPointer);
}

TEST(MedianBufferSize, SizesStatusesAndTheOrderOfChecks) {
  struct Case {
    int mask;
    VyxsDataType type;
    VyxStatus want;
    int bytes;  // -1: nothing stored
  };
  const std::vector<Case> cases = {
      {1, vyxDataType8u, vyxStsOk, 16},
      {8, vyxDataType32f, vyxStsWarnEvenMask, 112},
      {11, vyxDataType64f, vyxStsOk, 176},
      {11, vyxDataType16s, vyxStsOk, 176},
      {11, vyxDataType32s, vyxStsOk, 176},
      {(1 << 27) - 1, vyxDataType32f, vyxStsOk, 16 * ((1 << 27) - 1)},
      {1 << 27, vyxDataType32f, vyxStsWarnEvenMask, 16 * ((1 << 27) - 1)},
      {(1 << 27) + 1, vyxDataType32f, vyxStsBadSize, -1},
      {INT_MAX, vyxDataType8u, vyxStsBadSize, -1},
      {0, vyxDataType8u, vyxStsBadMaskSize, -1},
      {INT_MIN, vyxDataType8u, vyxStsBadMaskSize, -1},
      {0, vyxDataType16u, vyxStsBadMaskSize, -1},
      {3, vyxDataType16u, vyxStsDataTypeUnsupported, -1},
      {3, vyxDataType32fc, vyxStsDataTypeUnsupported, -1},
      {INT_MAX, vyxDataType16u, vyxStsDataTypeUnsupported, -1},
      {3, static_cast<VyxsDataType>(3), vyxStsDataTypeUnsupported, -1},
  };
  for (const Case& c : cases) {
    int bytes = -1;
    EXPECT_EQ(vyxsFilterMedianGetBufferSize(c.mask, c.type, &bytes), c.want) << c.mask;
    EXPECT_EQ(bytes, c.bytes) << c.mask;
  }
  EXPECT_EQ(vyxsFilterMedianGetBufferSize(0, vyxDataType16u, nullptr), vyxStsNullPointer);
}

}  // namespace
