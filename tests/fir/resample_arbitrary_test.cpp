// The arbitrary-ratio resampler: tones keep their frequency and level up and down, a constant
// stays itself, the time advances by repeated addition, the published sizes, and the checks in
// their order.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <type_traits>
#include <vector>

#include "elem/scalar_math.h"
#include "fir/fir_support.h"
#include "fir/resampler_reference.h"

namespace {

using vyx::test::PublishedRecord;

template <class Sample>
struct Arbitrary;
template <>
struct Arbitrary<Vyx32f> {
  using State = VyxsResamplePolyphaseState_32f;
  static constexpr auto getSize = vyxsResamplePolyphaseGetSize_32f;
  static constexpr auto init = vyxsResamplePolyphaseInit_32f;
  static constexpr auto resample = vyxsResamplePolyphase_32f;
  static constexpr double kScale = 1;
};
template <>
struct Arbitrary<Vyx16s> {
  using State = VyxsResamplePolyphaseState_16s;
  static constexpr auto getSize = vyxsResamplePolyphaseGetSize_16s;
  static constexpr auto init = vyxsResamplePolyphaseInit_16s;
  static constexpr auto resample = vyxsResamplePolyphase_16s;
  static constexpr double kScale = 16000;
};

// A state of exactly the reported size, at offset bytes into its memory, junk around it.
template <class Sample>
struct Built {
  std::vector<Vyx8u> memory;
  typename Arbitrary<Sample>::State* state = nullptr;
  int size = 0;
  Built(float window, int nStep, float rollf, float alpha, VyxsAlgHint hint,
        std::size_t offset = 0) {
    EXPECT_EQ(Arbitrary<Sample>::getSize(window, nStep, &size, hint), vyxStsOk);
    memory.assign(static_cast<std::size_t>(size) + offset + 64, vyx::test::kJunk);
    state = reinterpret_cast<typename Arbitrary<Sample>::State*>(memory.data() + offset);
    EXPECT_EQ(Arbitrary<Sample>::init(window, nStep, rollf, alpha, state, hint), vyxStsOk);
  }
};

template <class Sample>
class ArbitraryTest : public ::testing::Test {};
using Samples = ::testing::Types<Vyx32f, Vyx16s>;
TYPED_TEST_SUITE(ArbitraryTest, Samples);

// A 1 kHz tone at 44100 Hz taken to 48000 Hz and to half its rate: each output is the tone at
// its time, and the time comes back as the repeated sum of the steps.
TYPED_TEST(ArbitraryTest, ToneKeepsFrequencyAndLevel) {
  using S = TypeParam;
  for (const VyxsAlgHint hint : {vyxHintDefault, vyxHintPrecise}) {
    Built<S> b(64, 128, 0.95f, 9.0f, hint);
    for (const double factor : {48000.0 / 44100.0, 0.5}) {
      const double w = 2 * std::numbers::pi * 1000.0 / 44100.0;
      const int len = 4000, margin = 80;  // window / 2 / factor samples each side
      std::vector<S> x(static_cast<std::size_t>(len + 2 * margin));
      for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = static_cast<S>(Arbitrary<S>::kScale * 0.8 * std::sin(w * static_cast<double>(i)));
      std::vector<S> y(static_cast<std::size_t>(2 * len));
      double time = margin + 0.25;
      int count = 0;
      ASSERT_EQ(
          Arbitrary<S>::resample(x.data(), len, y.data(), factor, 1.0f, &time, &count, b.state),
          vyxStsOk);
      double t = margin + 0.25, worst = 0;
      int expected = 0;
      for (; t < margin + len; t += 1.0 / factor, ++expected) {
        const double want = Arbitrary<S>::kScale * 0.8 * std::sin(w * t);
        worst = std::max(
            worst, std::abs(static_cast<double>(y[static_cast<std::size_t>(expected)]) - want));
      }
      EXPECT_EQ(count, expected);
      EXPECT_EQ(time, t);
      EXPECT_LT(worst, 3e-3 * Arbitrary<S>::kScale) << factor << " hint " << hint;
    }
  }
}

// At factor 1 and whole times a constant comes out as itself times norm.
TEST(Arbitrary32f, ConstantAtWholeTimes) {
  Built<Vyx32f> b(16, 64, 0.9f, 8.0f, vyxHintDefault);
  std::vector<float> x(100, 3.0f), y(100);
  double time = 20;
  int count = 0;
  ASSERT_EQ(vyxsResamplePolyphase_32f(x.data(), 40, y.data(), 1.0, 0.5f, &time, &count, b.state),
            vyxStsOk);
  ASSERT_EQ(count, 40);
  for (int m = 0; m < count; ++m) EXPECT_NEAR(y[static_cast<std::size_t>(m)], 1.5f, 1e-6f);
}

// Below factor 1 every output has the bits of the published sum, and from factor 1 up it lies
// within the header's bound of the exact sum of the same products, for every table kind,
// whole, fractional and negative times, a table shorter than nStep, odd nStep, wings of more
// than one vector of taps and wings long enough that a group of outputs converts its samples in
// more than one run (256 taps, a run's whole vectors and one tap more; 600 taps); the call reads
// only the stated range of samples, fenced on either side, and writes only its outputs.
TYPED_TEST(ArbitraryTest, FollowsThePublishedSum) {
  using S = TypeParam;
  using vyx::test::Fence;
  struct Shape {
    float window;
    int nStep;
  };
  for (const VyxsAlgHint hint : {vyxHintDefault, vyxHintPrecise})
    for (const Shape shape : {Shape{16, 64}, Shape{9, 7}, Shape{1, 2}, Shape{40, 3}, Shape{37, 5},
                              Shape{513, 2}, Shape{1201, 1}}) {
      int size = 0;
      ASSERT_EQ(Arbitrary<S>::getSize(shape.window, shape.nStep, &size, hint), vyxStsOk);
      vyx::test::Fenced<Vyx8u> memory(static_cast<std::size_t>(size));
      auto* state = reinterpret_cast<typename Arbitrary<S>::State*>(memory.data());
      ASSERT_EQ(Arbitrary<S>::init(shape.window, shape.nStep, 0.9f, 6.0f, state, hint), vyxStsOk);
      PublishedRecord record;
      std::memcpy(&record, memory.data(), sizeof record);
      const bool floatTable = std::is_same_v<S, Vyx32f> || hint == vyxHintPrecise;
      const std::int64_t L = record.filterLen - 1;
      for (const double factor : {1.0, 48000.0 / 44100.0, 3.3, 0.9, 0.5, 0.37, 0.2})
        for (const double start : {0.0, 2.5, -3.75, 10.1})
          for (const int len : {1, 7, 50})
            for (const Fence fence : {Fence::After, Fence::Before}) {
              const std::int64_t reach =
                  factor >= 1 ? L / record.nStep
                              : static_cast<std::int64_t>(std::ceil((record.filterLen - 1e-5) /
                                                                    (record.nStep * factor))) -
                                    1;
              // The stated range: x[floor(t) - reach] ... x[trunc(t) + len + reach].
              const std::int64_t first = static_cast<std::int64_t>(std::floor(start)) - reach,
                                 last = static_cast<std::int64_t>(std::trunc(start)) + len + reach;
              const auto samples = vyx::test::randomElements<S>(
                  static_cast<std::size_t>(last - first + 1), 7, Arbitrary<S>::kScale);
              vyx::test::Fenced<S> x(samples.size(), fence);
              std::copy(samples.begin(), samples.end(), x.data());
              const S* origin = x.data() - first;  // x[0] of the call
              const int room = static_cast<int>((len + 2) * std::max(factor, 1.0)) + 2;
              std::vector<S> y(static_cast<std::size_t>(room) + 8, S{99});
              double time = start;
              int count = -1;
              ASSERT_EQ(Arbitrary<S>::resample(origin, len, y.data(), factor, 0.75f, &time, &count,
                                               state),
                        vyxStsOk);
              const double end = static_cast<double>(len + static_cast<int>(std::trunc(start)));
              double t = start;
              int n = 0;
              for (; t < end; t += 1 / factor, ++n) {
                ASSERT_TRUE(vyx::test::followsPublishedSum(
                    record, floatTable, factor, 0.75f, origin, t, y[static_cast<std::size_t>(n)]))
                    << "output " << n << " of factor " << factor << " from " << start << " window "
                    << shape.window << " hint " << hint;
              }
              ASSERT_EQ(count, n);
              ASSERT_EQ(time, t);
              for (std::size_t k = static_cast<std::size_t>(n); k < y.size(); ++k)
                ASSERT_EQ(y[k], S{99});
            }
    }
}

// The design as published, in double: the sinc at k / nStep input samples, its window
// b (I0(y) h(k)), and the values at whole distances, both sides counted, made to sum to 1.
std::vector<double> publishedDesign(int nStep, float rollf, float alpha, std::int64_t L) {
  const double d = 3.141592653589793 / nStep, c = d * static_cast<double>(rollf);
  const double b = 1 / vyx::test::publishedI0(static_cast<double>(alpha));
  std::vector<double> h(static_cast<std::size_t>(L + 1));
  h[0] = static_cast<double>(rollf);
  for (std::int64_t k = 1; k <= L; ++k) {
    const double x = static_cast<double>(k), r = x * (1 / static_cast<double>(L));
    const double y = static_cast<double>(alpha) * std::sqrt(std::fma(-r, r, 1.0));
    h[static_cast<std::size_t>(k)] =
        b * (vyx::test::publishedI0(y) * (vyx::elem::math::sin(x * c) / (x * d)));
  }
  double sum = 0;
  for (std::int64_t k = nStep; k <= L; k += nStep) sum += h[static_cast<std::size_t>(k)];
  const double scale = 1 / (h[0] + (sum + sum));
  for (double& v : h) v = v * scale;
  return h;
}

// The table holds the published design's bits: its single precision values or, for a 16-bit
// table, its values scaled to a largest magnitude of 16383 and rounded half away from zero.
TYPED_TEST(ArbitraryTest, DesignsThePublishedFilter) {
  using S = TypeParam;
  struct Shape {
    float window;
    int nStep;
    float rollf, alpha;
  };
  for (const VyxsAlgHint hint : {vyxHintDefault, vyxHintPrecise})
    for (const Shape shape : {Shape{16, 64, 0.9f, 8.0f}, Shape{9, 7, 0.95f, 3.0f},
                              Shape{32, 37, 0.8f, 12.5f}, Shape{1, 2, 1.0f, 1.0f}}) {
      Built<S> b(shape.window, shape.nStep, shape.rollf, shape.alpha, hint);
      PublishedRecord record;
      std::memcpy(&record, b.memory.data(), sizeof record);
      const std::int64_t L = record.filterLen - 1;
      std::vector<double> h = publishedDesign(shape.nStep, shape.rollf, shape.alpha, L);
      const bool floatTable = std::is_same_v<S, Vyx32f> || hint == vyxHintPrecise;
      const Vyx8u* table = b.memory.data() + 40;
      double largest = 0;
      for (const double v : h) largest = std::max(largest, std::abs(v));
      if (!floatTable)
        for (double& v : h) v = v * (16383.0 / largest);
      for (std::size_t k = 0; k < h.size(); ++k) {
        if (floatTable) {
          float want = static_cast<float>(h[k]), got;
          std::memcpy(&got, table + 4 * k, 4);
          ASSERT_TRUE(vyx::test::sameElements(&got, &want, 1))
              << "h(" << k << ") of window " << shape.window << " nStep " << shape.nStep;
        } else {
          const double r = h[k] >= 0 ? std::floor(h[k] + 0.5) : std::ceil(h[k] - 0.5);
          std::int16_t got;
          std::memcpy(&got, table + 2 * k, 2);
          ASSERT_EQ(got, static_cast<std::int16_t>(r))
              << "h(" << k << ") of window " << shape.window << " nStep " << shape.nStep;
        }
      }
      EXPECT_EQ(record.gain,
                floatTable ? 1.0f : static_cast<float>(largest * 6.103888176768602e-05));
    }
}

TEST(ArbitrarySizes, FollowThePublishedFormula) {
  int size = 0;
  ASSERT_EQ(vyxsResamplePolyphaseGetSize_32f(16, 64, &size, vyxHintDefault), vyxStsOk);
  EXPECT_EQ(size, 6336);
  ASSERT_EQ(vyxsResamplePolyphaseGetSize_16s(16, 64, &size, vyxHintDefault), vyxStsOk);
  EXPECT_EQ(size, 5312);
  ASSERT_EQ(vyxsResamplePolyphaseGetSize_16s(16, 64, &size, vyxHintPrecise), vyxStsOk);
  EXPECT_EQ(size, 6336);
  // A C caller may pass any hint; one outside the enumerators is not the precise one.
  for (const int hint : {3, INT_MAX, INT_MIN}) {
    ASSERT_EQ(vyxsResamplePolyphaseGetSize_16s(16, 64, &size, static_cast<VyxsAlgHint>(hint)),
              vyxStsOk);
    EXPECT_EQ(size, 5312) << hint;
  }
  ASSERT_EQ(vyxsResamplePolyphaseGetSize_32f(2, 1, &size, vyxHintDefault), vyxStsOk);
  EXPECT_EQ(size, 192);
  EXPECT_EQ(vyxsResamplePolyphaseGetSize_32f(1.9f, 1, &size, vyxHintDefault), vyxStsBadArg);
  EXPECT_EQ(vyxsResamplePolyphaseGetSize_32f(0.5f, 4, &size, vyxHintDefault), vyxStsOk);
}

// fir.h's stream loop, in pieces of 1 to 37 samples through a buffer of 2 H + 1 / factor + 3
// samples, gives the outputs of one call over the whole input up to the rounding of the times,
// also where one output's step passes the filter's reach and skips input samples unread.
TEST(Arbitrary32f, TheHeadersStreamLoop) {
  struct Case {
    float window;
    int nStep;
    double factor;
  };
  for (const Case c : {Case{0.05f, 100, 1.0 / 3}, Case{1.0f, 4, 0.9}, Case{0.5f, 8, 0.05},
                       Case{16.0f, 64, 48000.0 / 44100}}) {
    const Built<Vyx32f> b(c.window, c.nStep, 0.9f, 8.0f, vyxHintDefault);
    const auto L = static_cast<std::int64_t>((c.window * 0.5f) * static_cast<float>(c.nStep));
    const int H = static_cast<int>(
        c.factor >= 1 ? L / c.nStep
                      : std::ceil((static_cast<double>(L) + 1 - 1e-5) / (c.nStep * c.factor)) - 1);
    const int inputs = 1500;
    const auto signal = vyx::test::randomElements<Vyx32f>(inputs, 9);
    std::vector<Vyx32f> padded(static_cast<std::size_t>(H), 0.0f);
    padded.insert(padded.end(), signal.begin(), signal.end());
    std::vector<Vyx32f> whole(static_cast<std::size_t>(inputs * c.factor + 3));
    double wholeTime = H;
    int wholeCount = 0;
    ASSERT_EQ(vyxsResamplePolyphase_32f(padded.data(), inputs - H - 1, whole.data(), c.factor, 1.0f,
                                        &wholeTime, &wholeCount, b.state),
              vyxStsOk);

    const int capacity = 2 * H + static_cast<int>(std::ceil(1 / c.factor)) + 3;
    std::vector<Vyx32f> x(static_cast<std::size_t>(capacity), 0.0f), streamed;
    std::vector<Vyx32f> y(static_cast<std::size_t>(capacity * c.factor + 3));
    int sent = 0, piece = 0;
    auto readInput = [&](Vyx32f* to, int room) {
      const int n = std::min({room, inputs - sent, 1 + (piece++ * 7) % 37});
      std::copy(signal.begin() + sent, signal.begin() + sent + n, to);
      sent += n;
      return n;
    };
    double time = H;
    int have = H, n = 0, outlen = 0;
    while ((n = readInput(x.data() + have, capacity - have)) > 0) {
      have += n;
      const int len = have - H - 1 - static_cast<int>(time);
      if (len < 1) continue;
      ASSERT_EQ(vyxsResamplePolyphase_32f(x.data(), len, y.data(), c.factor, 1.0f, &time, &outlen,
                                          b.state),
                vyxStsOk);
      streamed.insert(streamed.end(), y.begin(), y.begin() + outlen);
      int used = static_cast<int>(time) - H;
      if (used > have) used = have;
      std::memmove(x.data(), x.data() + used,
                   static_cast<std::size_t>(have - used) * sizeof(Vyx32f));
      have -= used;
      time -= used;
    }
    EXPECT_EQ(sent, inputs) << c.window << " at " << c.factor;
    ASSERT_NEAR(static_cast<double>(streamed.size()), wholeCount, 1) << c.window;
    for (std::size_t i = 0; i < std::min<std::size_t>(streamed.size(), wholeCount); ++i)
      ASSERT_NEAR(streamed[i], whole[i], 1e-5)
          << c.window << " at " << c.factor << ", output " << i;
  }
}

// A state at any byte address, as the caller's memory may lie, gives the bits of one at an
// aligned address, and Init writes only its own bytes.
TYPED_TEST(ArbitraryTest, StateAtAnyAddress) {
  using S = TypeParam;
  for (const VyxsAlgHint hint : {vyxHintDefault, vyxHintPrecise}) {
    for (const float window : {2.0f, 13.0f}) {
      const int nStep = window < 3 ? 1 : 40, len = 120;
      const auto x = vyx::test::randomElements<S>(len + 2 * 20, 5, Arbitrary<S>::kScale);
      auto run = [&](const Built<S>& b) {
        std::vector<S> y(2 * len);
        double time = 20.3;
        int count = -1;
        EXPECT_EQ(
            Arbitrary<S>::resample(x.data(), len, y.data(), 1.7, 0.5f, &time, &count, b.state),
            vyxStsOk);
        y.push_back(static_cast<S>(count));
        return y;
      };
      const std::vector<S> want = run(Built<S>(window, nStep, 0.9f, 8.0f, hint));
      for (std::size_t offset = 1; offset < 8; ++offset) {
        const Built<S> b(window, nStep, 0.9f, 8.0f, hint, offset);
        EXPECT_EQ(run(b), want) << window << " at +" << offset;
        for (std::size_t i = 0; i < b.memory.size(); ++i) {
          if (i < offset || i >= offset + static_cast<std::size_t>(b.size)) {
            ASSERT_EQ(b.memory[i], vyx::test::kJunk) << "byte " << i;
          }
        }
      }
    }
  }
}

TYPED_TEST(ArbitraryTest, RefusesBadArgumentsInOrder) {
  using S = TypeParam;
  using A = Arbitrary<S>;
  const float nan = std::numeric_limits<float>::quiet_NaN(),
              inf = std::numeric_limits<float>::infinity();
  int size = -1;
  EXPECT_EQ(A::getSize(16, 0, nullptr, vyxHintDefault), vyxStsNullPointer);
  EXPECT_EQ(A::getSize(16, 0, &size, vyxHintDefault), vyxStsBadSize);
  EXPECT_EQ(A::getSize(16, INT_MIN, &size, vyxHintDefault), vyxStsBadSize);
  for (const float window : {nan, inf, -inf, 0.9f, 1e9f})
    EXPECT_EQ(A::getSize(window, 2, &size, vyxHintDefault), vyxStsBadArg) << window;
  EXPECT_EQ(A::getSize(16, INT_MAX, &size, vyxHintDefault), vyxStsBadArg);
  EXPECT_EQ(size, -1);

  std::vector<Vyx8u> memory(8192, 0xA5);
  auto* state = reinterpret_cast<typename A::State*>(memory.data());
  EXPECT_EQ(A::init(16, 0, 0.9f, 5, nullptr, vyxHintDefault), vyxStsNullPointer);
  EXPECT_EQ(A::init(16, 0, 0.9f, 5, state, vyxHintDefault), vyxStsBadSize);
  EXPECT_EQ(A::init(nan, 8, 0.9f, 5, state, vyxHintDefault), vyxStsBadArg);
  for (const float rollf : {0.0f, 1.5f, nan})
    EXPECT_EQ(A::init(16, 8, rollf, 5, state, vyxHintDefault), vyxStsBadArg);
  for (const float alpha : {0.5f, nan, inf, 714.0f})
    EXPECT_EQ(A::init(16, 8, 0.9f, alpha, state, vyxHintDefault), vyxStsBadArg);
  EXPECT_TRUE(std::all_of(memory.begin(), memory.end(), [](auto v) { return v == 0xA5; }));
  ASSERT_EQ(A::init(16, 8, 0.9f, 713.0f, state, vyxHintDefault), vyxStsOk);

  S x[400] = {}, y[400];
  double time = 100;
  int count = -1;
  EXPECT_EQ(A::resample(x, 10, y, 1.0, 1.0f, &time, &count, nullptr), vyxStsNullPointer);
  EXPECT_EQ(A::resample(x, 10, y, 1.0, 1.0f, nullptr, &count, state), vyxStsNullPointer);
  EXPECT_EQ(A::resample(nullptr, 10, y, 1.0, 1.0f, &time, &count, state), vyxStsNullPointer);
  EXPECT_EQ(A::resample(x, 10, nullptr, 1.0, 1.0f, &time, &count, state), vyxStsNullPointer);
  EXPECT_EQ(A::resample(x, 10, y, 1.0, 1.0f, &time, nullptr, state), vyxStsNullPointer);
  for (const double factor : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()})
    EXPECT_EQ(A::resample(x, 0, y, factor, 1.0f, &time, &count, state), vyxStsBadSize);
  EXPECT_EQ(A::resample(x, 0, y, 1.0, 1.0f, &time, &count, state), vyxStsBadSize);
  for (const double factor : {1e300, std::numeric_limits<double>::infinity()})
    EXPECT_EQ(A::resample(x, 10, y, factor, 1.0f, &time, &count, state), vyxStsBadSize);
  EXPECT_EQ(count, -1);
  EXPECT_EQ(time, 100);
  // A step of half the doubles' spacing moves a time of odd last bit, as 1000 + 2^-43 is, but
  // then rounds back to the even one it reached: refused, for the call would never end.
  std::vector<S> far(4096);
  time = -(1000 + 0x1p-43);
  EXPECT_EQ(A::resample(far.data() + 2048, 1, y, 0x1p44, 1.0f, &time, &count, state),
            vyxStsBadSize);
  EXPECT_EQ(count, -1);
  EXPECT_EQ(time, -(1000 + 0x1p-43));
  // A time that is not a number, or infinite, lies at no output: none are written, whatever
  // the factor.
  for (const double start :
       {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity()})
    for (const double factor : {1.0, 1e300}) {
      time = start;
      count = -1;
      EXPECT_EQ(A::resample(x, 10, y, factor, 1.0f, &time, &count, state), vyxStsOk) << start;
      EXPECT_EQ(count, 0);
      EXPECT_TRUE(std::isnan(start) ? std::isnan(time) : time == start);
    }
}

}  // namespace

// The outputs of fir.h's stream loop, in pieces of 1 to 37 samples, hashed (FNV-1a over the
// outputs' bytes): a record of the present bits across factors on both sides of 1, window
// lengths, nStep values and table kinds, so that a change to the kernel shows which outputs
// it moves.
template <class S>
std::uint64_t streamDigest(float window, int nStep, double factor, VyxsAlgHint hint) {
  const Built<S> b(window, nStep, 0.9f, 8.0f, hint);
  const auto L = static_cast<std::int64_t>((window * 0.5f) * static_cast<float>(nStep));
  const int H = static_cast<int>(
      factor >= 1 ? L / nStep
                  : std::ceil((static_cast<double>(L) + 1 - 1e-5) / (nStep * factor)) - 1);
  const int inputs = 700;
  const auto signal = vyx::test::randomElements<S>(inputs, 11, Arbitrary<S>::kScale);
  const int capacity = 2 * H + static_cast<int>(std::ceil(1 / factor)) + 40;
  std::vector<S> x(static_cast<std::size_t>(capacity), S{0});
  std::vector<S> y(static_cast<std::size_t>(capacity * factor + 3));
  std::uint64_t hash = 0xcbf29ce484222325u;
  int sent = 0, piece = 0, have = H, outlen = 0;
  double time = H + 0.375;
  for (;;) {
    const int n = std::min({capacity - have, inputs - sent, 1 + (piece++ * 7) % 37});
    if (n <= 0) break;
    std::copy(signal.begin() + sent, signal.begin() + sent + n, x.data() + have);
    sent += n;
    have += n;
    const int len = have - H - 1 - static_cast<int>(time);
    if (len < 1) continue;
    EXPECT_EQ(
        Arbitrary<S>::resample(x.data(), len, y.data(), factor, 0.75f, &time, &outlen, b.state),
        vyxStsOk);
    const auto* bytes = reinterpret_cast<const unsigned char*>(y.data());
    for (std::size_t k = 0; k < static_cast<std::size_t>(outlen) * sizeof(S); ++k)
      hash = (hash ^ bytes[k]) * 0x100000001b3u;
    int used = static_cast<int>(time) - H;
    if (used > have) used = have;
    std::memmove(x.data(), x.data() + used, static_cast<std::size_t>(have - used) * sizeof(S));
    have -= used;
    time -= used;
  }
  return hash;
}

TEST(ArbitraryDigests, StreamOutputsKeepTheirBits) {
  struct Case {
    float window;
    int nStep;
    double factor;
    VyxsAlgHint hint;
    std::uint64_t want32f, want16s;
  };
  const Case cases[] = {
      {16, 64, 48000.0 / 44100, vyxHintDefault, 1045942419920697624u, 3837115350066151874u},
      {16, 64, 2.5, vyxHintPrecise, 17794847702222625096u, 7711580651403030932u},
      {9, 7, 1.0, vyxHintDefault, 8354657108270566061u, 15848956717848269751u},
      {40, 3, 3.3, vyxHintDefault, 6867404008718030944u, 1189401397948240394u},
      {1, 2, 1.7, vyxHintPrecise, 15342927851440233788u, 14543436449484964211u},
      {16, 64, 44100.0 / 48000, vyxHintDefault, 14486086725604706932u, 15145037423834431153u},
      {9, 7, 0.5, vyxHintPrecise, 8324822207462568698u, 17602346512947441632u},
      {24, 33, 0.3, vyxHintDefault, 9298293836121889378u, 7899365861731756573u},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(streamDigest<Vyx32f>(c.window, c.nStep, c.factor, c.hint), c.want32f)
        << "32f, window " << c.window << " nStep " << c.nStep << " factor " << c.factor;
    EXPECT_EQ(streamDigest<Vyx16s>(c.window, c.nStep, c.factor, c.hint), c.want16s)
        << "16s, window " << c.window << " nStep " << c.nStep << " factor " << c.factor;
  }
}
