// The LMS adaptive filter against its recursion in long double, for single precision and
// 16-bit data: it identifies an unknown system, streams split into calls give the same bits,
// the delay line's position is honoured, and the checks come in their order.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "fir/fir_support.h"

namespace {

using vyx::test::FencedBytes;

// Maps a sample type to its state type and LMS functions, so that the typed tests below are
// written once. Taps are float for both sample types; only the samples, the delay line and the
// outputs change type.
template <class Sample>
struct Lms;
template <>
struct Lms<Vyx32f> {
  using State = VyxsFIRLMSState_32f;
  static constexpr auto getSize = vyxsFIRLMSGetStateSize_32f;
  static constexpr auto init = vyxsFIRLMSInit_32f;
  static constexpr auto filter = vyxsFIRLMS_32f;
  static constexpr auto getTaps = vyxsFIRLMSGetTaps_32f;
  static constexpr auto getLine = vyxsFIRLMSGetDlyLine_32f;
  static constexpr auto setLine = vyxsFIRLMSSetDlyLine_32f;
  static constexpr double kScale = 1;  // of the samples
};
template <>
struct Lms<Vyx16s> {
  using State = VyxsFIRLMSState32f_16s;
  static constexpr auto getSize = vyxsFIRLMSGetStateSize32f_16s;
  static constexpr auto init = vyxsFIRLMSInit32f_16s;
  static constexpr auto filter = vyxsFIRLMS32f_16s;
  static constexpr auto getTaps = vyxsFIRLMSGetTaps32f_16s;
  static constexpr auto getLine = vyxsFIRLMSGetDlyLine32f_16s;
  static constexpr auto setLine = vyxsFIRLMSSetDlyLine32f_16s;
  // Large enough that rounding to whole numbers is small beside the signal, yet within range: 300
  // taps of at most 0.1 on samples of at most 1000 give at most 30000, below 32767, before the
  // taps adapt.
  static constexpr double kScale = 1000;
};

// A state in fenced memory of exactly the reported size, at an odd offset.
template <class Sample>
struct Built {
  FencedBytes memory;
  typename Lms<Sample>::State* state = nullptr;
  // The initialiser of memory runs the size query first, then init builds the state 5 bytes in. A
  // null line is passed on as null. The checks are EXPECT because the ASSERT macros return from
  // the function, which a constructor does not allow.
  Built(const std::vector<float>& taps, const std::vector<Sample>* line, int dlyIndex)
      : memory(bytes(static_cast<int>(taps.size())), vyx::test::Fence::After) {
    EXPECT_EQ(Lms<Sample>::init(&state, taps.data(), static_cast<int>(taps.size()),
                                line ? line->data() : nullptr, dlyIndex, memory.data() + 5),
              vyxStsOk);
  }
  static std::size_t bytes(int t) {
    int size = 0;
    EXPECT_EQ(Lms<Sample>::getSize(t, 0, &size), vyxStsOk);
    // The 5 bytes make up for the offset used by the constructor, so the reported size ends
    // exactly where the memory ends.
    return static_cast<std::size_t>(size) + 5;
  }
};

// The recursion: outputs (16-bit: rounded, saturated) and the final taps.
struct Recursion {
  std::vector<long double> outputs, taps;
};
// Computes the expected result independently of the library. The line must hold as many samples as
// there are taps, at least one, and ref must be as long as src.
template <class Sample>
Recursion recursion(std::vector<float> taps, const std::vector<Sample>& line, int dlyIndex,
                    const std::vector<Sample>& src, const std::vector<Sample>& ref, float mu) {
  const std::size_t t = taps.size();
  std::vector<long double> x;  // the line in time order, its oldest sample unused, then src
  // The remainder of a negative int is negative or zero in C++, hence the second step. With 3
  // taps, position -1 gives -1, then 2, and position 3 gives 0.
  const std::size_t k = static_cast<std::size_t>(
      ((dlyIndex % static_cast<int>(t)) + static_cast<int>(t)) % static_cast<int>(t));
  // Unrolls the circular line from its oldest sample: with 3 taps and k = 2 the order is line[2],
  // line[0], line[1].
  for (std::size_t j = 0; j < t; ++j) x.push_back(static_cast<long double>(line[(k + j) % t]));
  for (const Sample s : src) x.push_back(static_cast<long double>(s));
  std::vector<long double> w;
  // The taps are reversed so that both arrays run forward in time: the last weight, taps[0], meets
  // the newest sample.
  for (auto tap = taps.rbegin(); tap != taps.rend(); ++tap)
    w.push_back(static_cast<long double>(*tap));
  Recursion r;
  for (std::size_t i = 0; i < src.size(); ++i) {
    long double y = 0;
    // The window for output i ends at x[i + t], which is src[i]. For i = 0 it starts at x[1],
    // which is why x[0] goes unused.
    for (std::size_t j = 0; j < t; ++j) y += w[j] * x[i + 1 + j];
    // Only the stored output is rounded and clamped; y itself stays exact for the error below.
    r.outputs.push_back(std::is_same_v<Sample, Vyx16s>
                            ? std::clamp<long double>(std::nearbyint(y), -32768, 32767)
                            : y);
    const long double e =
        2.0L * static_cast<long double>(mu) * (static_cast<long double>(ref[i]) - y);
    // Runs after y is complete and over the same window, so output i uses the weights left by
    // sample i - 1.
    for (std::size_t j = 0; j < t; ++j) w[j] += e * x[i + 1 + j];
  }
  r.taps.assign(w.rbegin(), w.rend());
  return r;
}

template <class Sample>
class LmsTest : public ::testing::Test {};
using Samples = ::testing::Types<Vyx32f, Vyx16s>;
TYPED_TEST_SUITE(LmsTest, Samples);

// Outputs and taps follow the recursion over tap counts around the vector widths, from a
// delay line at every kind of position.
TYPED_TEST(LmsTest, FollowsTheRecursion) {
  using S = TypeParam;
  // The mean square of values uniform in [-kScale, kScale]. Dividing mu by it and by the tap count
  // keeps 2 mu times the window's energy near 0.1 for both types and all lengths, well inside the
  // stable range.
  const double power = Lms<S>::kScale * Lms<S>::kScale / 3;
  for (const int t : {1, 3, 8, 13, 104, 105, 300}) {
    const auto taps = vyx::test::randomElements<float>(static_cast<std::size_t>(t), 1, 0.1);
    const auto line = vyx::test::randomElements<S>(static_cast<std::size_t>(t), 2, Lms<S>::kScale);
    const auto src = vyx::test::randomElements<S>(1500, 3, Lms<S>::kScale);
    const auto ref = vyx::test::randomElements<S>(1500, 4, Lms<S>::kScale);
    const float mu = static_cast<float>(0.05 / (t * power));
    // With 8 taps these positions are 0, 4, 7, 8 and -1, and the last two must act as 0 and 7.
    for (const int dlyIndex : {0, t / 2, t - 1, t, -1}) {
      Built<S> b(taps, &line, dlyIndex);
      std::vector<S> out(src.size());
      ASSERT_EQ(Lms<S>::filter(src.data(), ref.data(), out.data(), static_cast<int>(src.size()), mu,
                               b.state),
                vyxStsOk);
      const Recursion want = recursion(taps, line, dlyIndex, src, ref, mu);
      // A 16-bit output may differ by one where the exact value lies near a half. The float bound
      // grows with the number of products summed, up to 0.03 at 300 taps.
      const long double bound = std::is_same_v<S, Vyx16s> ? 1 : 1e-4L * t;
      for (std::size_t i = 0; i < out.size(); ++i)
        ASSERT_LE(std::abs(static_cast<long double>(out[i]) - want.outputs[i]), bound)
            << t << " taps, index " << dlyIndex << ", output " << i;
      std::vector<float> adapted(static_cast<std::size_t>(t));
      ASSERT_EQ(Lms<S>::getTaps(b.state, adapted.data()), vyxStsOk);
      for (int j = 0; j < t; ++j)
        EXPECT_NEAR(adapted[static_cast<std::size_t>(j)],
                    static_cast<double>(want.taps[static_cast<std::size_t>(j)]), 1e-4);
      // The line is the newest samples, oldest first, at position 0.
      std::vector<S> after(static_cast<std::size_t>(t));
      // A value that is not expected back, so the check for 0 shows that getLine wrote the index.
      int index = -5;
      ASSERT_EQ(Lms<S>::getLine(b.state, after.data(), &index), vyxStsOk);
      EXPECT_EQ(index, 0);
      // The 1500 inputs outnumber the longest line of 300, so nothing of the initial line may
      // remain.
      EXPECT_TRUE(vyx::test::sameElements(
          after.data(), src.data() + src.size() - static_cast<std::size_t>(t), after.size()));
    }
  }
}

// An unknown system driven by noise: the taps converge to it.
TYPED_TEST(LmsTest, IdentifiesAnUnknownSystem) {
  using S = TypeParam;
  // The magnitudes add up to 2.5875, so samples of at most 1000 give a reference of at most about
  // 2588, which fits 16 bits without clamping.
  const std::vector<float> unknown = {0.5f, -0.25f, 0.125f, 0.75f, -0.5f, 0.0625f, 0.3f, -0.1f};
  const auto src = vyx::test::randomElements<S>(40000, 9, Lms<S>::kScale);
  std::vector<S> ref(src.size()), out(src.size());
  for (std::size_t n = 0; n < src.size(); ++n) {
    // The reference is the plain convolution with the unknown taps; samples before src[0] count as
    // zero.
    double y = 0;
    for (std::size_t k = 0; k < unknown.size() && k <= n; ++k)
      y += static_cast<double>(unknown[k]) * static_cast<double>(src[n - k]);
    ref[n] = static_cast<S>(std::is_same_v<S, Vyx16s> ? std::nearbyint(y) : y);
  }
  Built<S> b(std::vector<float>(unknown.size()), nullptr, 0);
  // For float this is 0.0075. The tap error then shrinks by about 2 mu / 3 = 0.005 of itself per
  // sample, so 40000 samples leave ample time to converge from zero taps.
  const float mu = static_cast<float>(0.02 / (Lms<S>::kScale * Lms<S>::kScale / 3 * 8));
  ASSERT_EQ(
      Lms<S>::filter(src.data(), ref.data(), out.data(), static_cast<int>(src.size()), mu, b.state),
      vyxStsOk);
  std::vector<float> taps(unknown.size());
  ASSERT_EQ(Lms<S>::getTaps(b.state, taps.data()), vyxStsOk);
  for (std::size_t k = 0; k < taps.size(); ++k) EXPECT_NEAR(taps[k], unknown[k], 2e-3) << k;
}

// One call, or calls below, at and above the tap count (16-bit: across its blocks of 2048,
// also with more taps than a block): the same outputs, taps and line, bit for bit.
TYPED_TEST(LmsTest, StreamsSplitIntoCallsGiveTheSameBits) {
  using S = TypeParam;
  for (const int t : {5, 64, 2500}) {
    const auto taps = vyx::test::randomElements<float>(static_cast<std::size_t>(t), 5, 0.01);
    const auto line = vyx::test::randomElements<S>(static_cast<std::size_t>(t), 6, Lms<S>::kScale);
    const std::size_t total = 7000;
    const auto src = vyx::test::randomElements<S>(total, 7, Lms<S>::kScale);
    const auto ref = vyx::test::randomElements<S>(total, 8, Lms<S>::kScale);
    const float mu = static_cast<float>(0.01 / (t * Lms<S>::kScale * Lms<S>::kScale));
    // Both states start from the same taps, line and position, so only the splitting can make them
    // differ.
    Built<S> whole(taps, &line, 3), split(taps, &line, 3);
    std::vector<S> one(total), parts(total);
    ASSERT_EQ(Lms<S>::filter(src.data(), ref.data(), one.data(), static_cast<int>(total), mu,
                             whole.state),
              vyxStsOk);
    // Seeded with the tap count, so a failing split can be repeated.
    std::mt19937 random(static_cast<unsigned>(t));
    for (std::size_t at = 0; at < total;) {
      // Lengths run from 1 to 2t + 3000, for example 1 to 3010 with 5 taps, cut to what is left.
      // At least one sample is taken each time, so the loop ends.
      const std::size_t n =
          std::min<std::size_t>(total - at, 1 + random() % static_cast<unsigned>(2 * t + 3000));
      ASSERT_EQ(Lms<S>::filter(src.data() + at, ref.data() + at, parts.data() + at,
                               static_cast<int>(n), mu, split.state),
                vyxStsOk);
      at += n;
    }
    EXPECT_TRUE(vyx::test::sameElements(one.data(), parts.data(), total)) << t;
    std::vector<float> a(static_cast<std::size_t>(t)), b(a.size());
    Lms<S>::getTaps(whole.state, a.data());
    Lms<S>::getTaps(split.state, b.data());
    EXPECT_TRUE(vyx::test::sameElements(a.data(), b.data(), a.size())) << t;
  }
}

// Rounded to nearest with ties to even, saturated, NaN to -32768; the error still from the
// unrounded output.
TEST(Lms16s, RoundsAndSaturatesTheOutputOnly) {
  // With one tap of 0.5 and mu 0 the outputs before rounding are 2.5, 3.5 and -2.5. Ties to even
  // make them 2, 4 and -2.
  const float taps[1] = {0.5f};
  std::vector<Vyx8u> memory(32768);
  VyxsFIRLMSState32f_16s* state = nullptr;
  ASSERT_EQ(vyxsFIRLMSInit32f_16s(&state, taps, 1, nullptr, 0, memory.data()), vyxStsOk);
  const Vyx16s src[] = {5, 7, -5};
  const Vyx16s ref[] = {0, 0, 0};
  Vyx16s out[3];
  ASSERT_EQ(vyxsFIRLMS32f_16s(src, ref, out, 3, 0, state), vyxStsOk);
  EXPECT_EQ(std::vector<Vyx16s>(out, out + 3), (std::vector<Vyx16s>{2, 4, -2}));
  // A gain of 3 turns 20000 into 60000, beyond the 16-bit range.
  const float gain[1] = {3};
  ASSERT_EQ(vyxsFIRLMSInit32f_16s(&state, gain, 1, nullptr, 0, memory.data()), vyxStsOk);
  const Vyx16s big[] = {20000, -20000};
  const Vyx16s zero[] = {0, 0};
  const float mu = 1e-10f;
  ASSERT_EQ(vyxsFIRLMS32f_16s(big, zero, out, 2, mu, state), vyxStsOk);
  EXPECT_EQ(out[0], 32767);
  EXPECT_EQ(out[1], -32768);
  // After the first sample the tap moved by 2 mu (0 - 60000) 20000 (not by the saturated output).
  float tap = 0;
  ASSERT_EQ(vyxsFIRLMSGetTaps32f_16s(state, &tap), vyxStsOk);
  // By hand, e1 = -60000 * 2e-10 = -1.2e-5 and w1 = 3 - 0.24 = 2.76. An error taken from the
  // saturated 32767 would give about 2.87 instead.
  const float e1 = (0.0f - 60000.0f) * (mu + mu), w1 = 3.0f + 20000.0f * e1;
  const float y2 = w1 * -20000.0f, e2 = (0.0f - y2) * (mu + mu);
  // The comparison is exact, so the expected value repeats the float steps in order: the error
  // times the doubled mu, then times the sample.
  EXPECT_EQ(tap, w1 + -20000.0f * e2);
}

// Where a call has two bad arguments, the expected status shows which check comes first.
TYPED_TEST(LmsTest, RefusesBadArgumentsInOrder) {
  using S = TypeParam;
  using L = Lms<S>;
  int size = -1;
  EXPECT_EQ(L::getSize(5, 0, nullptr), vyxStsNullPointer);
  EXPECT_EQ(L::getSize(0, 0, &size), vyxStsBadFIRLength);
  EXPECT_EQ(L::getSize(INT_MIN, 0, &size), vyxStsBadFIRLength);
  EXPECT_EQ(L::getSize(INT_MAX, 0, &size), vyxStsBadSize);
  // The refused queries must leave the caller's value alone.
  EXPECT_EQ(size, -1);
  std::vector<Vyx8u> memory(32768, 0xA5);
  typename L::State* state = nullptr;
  EXPECT_EQ(L::init(nullptr, nullptr, 4, nullptr, 0, memory.data()), vyxStsNullPointer);
  EXPECT_EQ(L::init(&state, nullptr, 4, nullptr, 0, nullptr), vyxStsNullPointer);
  // The taps are null here too, yet the length is what is reported: null taps are allowed and
  // stand for zeros.
  EXPECT_EQ(L::init(&state, nullptr, 0, nullptr, 0, memory.data()), vyxStsBadFIRLength);
  EXPECT_EQ(L::init(&state, nullptr, INT_MAX, nullptr, 0, memory.data()), vyxStsBadSize);
  EXPECT_EQ(state, nullptr);
  // Together with the null state above, this shows that a refused init writes nothing, neither to
  // the memory nor to the pointer.
  EXPECT_TRUE(std::all_of(memory.begin(), memory.end(), [](auto b) { return b == 0xA5; }));

  ASSERT_EQ(L::init(&state, nullptr, 4, nullptr, INT_MIN, memory.data()), vyxStsOk);
  S x[4] = {1, 2, 3, 4}, y[4] = {};
  EXPECT_EQ(L::filter(x, x, y, 4, 0.1f, nullptr), vyxStsNullPointer);
  // Both the source and the length are bad; pointers are checked before the length.
  EXPECT_EQ(L::filter(nullptr, x, y, 0, 0.1f, state), vyxStsNullPointer);
  EXPECT_EQ(L::filter(x, nullptr, y, 4, 0.1f, state), vyxStsNullPointer);
  EXPECT_EQ(L::filter(x, x, nullptr, 4, 0.1f, state), vyxStsNullPointer);
  EXPECT_EQ(L::filter(x, x, y, 0, 0.1f, state), vyxStsBadSize);
  S line[4];
  int index = 0;
  EXPECT_EQ(L::getLine(state, line, &index), vyxStsOk);
  EXPECT_EQ(index, INT_MIN);                                // stored unchanged
  EXPECT_EQ(L::filter(x, x, y, 4, 0.0f, state), vyxStsOk);  // zero taps, any position
  EXPECT_EQ(std::vector<S>(y, y + 4), std::vector<S>(4));

  // Another kind of state: the other data type's.
  using O = std::conditional_t<std::is_same_v<S, Vyx32f>, Vyx16s, Vyx32f>;
  int otherSize = 0;
  ASSERT_EQ(Lms<O>::getSize(4, 0, &otherSize), vyxStsOk);
  std::vector<Vyx8u> other(static_cast<std::size_t>(otherSize));
  typename Lms<O>::State* foreign = nullptr;
  ASSERT_EQ(Lms<O>::init(&foreign, nullptr, 4, nullptr, 0, other.data()), vyxStsOk);
  // The cast gets the other type's state past the compiler, so the functions must recognise it at
  // run time.
  auto* wrong = reinterpret_cast<typename L::State*>(foreign);
  float taps[4];
  // A zero length is reported before the wrong kind of state; the next call, with a good length,
  // reaches that check.
  EXPECT_EQ(L::filter(x, x, y, 0, 0.1f, wrong), vyxStsBadSize);
  EXPECT_EQ(L::filter(x, x, y, 4, 0.1f, wrong), vyxStsWrongObject);
  EXPECT_EQ(L::getTaps(wrong, taps), vyxStsWrongObject);
  EXPECT_EQ(L::getTaps(nullptr, taps), vyxStsNullPointer);
  EXPECT_EQ(L::getTaps(state, nullptr), vyxStsNullPointer);
  EXPECT_EQ(L::getLine(wrong, line, &index), vyxStsWrongObject);
  EXPECT_EQ(L::getLine(state, line, nullptr), vyxStsNullPointer);
  EXPECT_EQ(L::setLine(wrong, line, 0), vyxStsWrongObject);
  EXPECT_EQ(L::setLine(nullptr, line, 0), vyxStsNullPointer);
  // A null line sets zeros at the given position.
  EXPECT_EQ(L::setLine(state, nullptr, 2), vyxStsOk);
  EXPECT_EQ(L::getLine(state, line, &index), vyxStsOk);
  // The position comes back as it was set, unlike after a filter call, which leaves 0.
  EXPECT_EQ(index, 2);
  EXPECT_EQ(std::vector<S>(line, line + 4), std::vector<S>(4));
}

}  // namespace
