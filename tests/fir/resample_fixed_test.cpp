// The fixed-ratio resampler: a tone keeps its frequency and level from 44100 to 48000 and
// back; outputs are the dot products of the bank read back with the inputs (the Q14 bank
// exactly); counts and times; the bank's copies; the checks in their order.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <numbers>
#include <vector>

#include "elem/scalar_math.h"
#include "fir/fir_support.h"
#include "simd/vector.h"
#include "support/digest.h"

namespace {

template <class Sample>
struct Fixed;
template <>
struct Fixed<Vyx32f> {
  using State = VyxsResamplePolyphaseFixedState_32f;
  static constexpr auto getSize = vyxsResamplePolyphaseFixedGetSize_32f;
  static constexpr auto init = vyxsResamplePolyphaseFixedInit_32f;
  static constexpr auto resample = vyxsResamplePolyphaseFixed_32f;
  static constexpr auto getFilter = vyxsResamplePolyphaseGetFixedFilter_32f;
  static constexpr auto setFilter = vyxsResamplePolyphaseSetFixedFilter_32f;
  static constexpr double kScale = 1;
};
template <>
struct Fixed<Vyx16s> {
  using State = VyxsResamplePolyphaseFixedState_16s;
  static constexpr auto getSize = vyxsResamplePolyphaseFixedGetSize_16s;
  static constexpr auto init = vyxsResamplePolyphaseFixedInit_16s;
  static constexpr auto resample = vyxsResamplePolyphaseFixed_16s;
  static constexpr auto getFilter = vyxsResamplePolyphaseGetFixedFilter_16s;
  static constexpr auto setFilter = vyxsResamplePolyphaseSetFixedFilter_16s;
  static constexpr double kScale = 16000;
};

// A state of exactly the reported size, at offset bytes into its memory, junk around it.
template <class Sample>
struct Built {
  std::vector<Vyx8u> memory;
  typename Fixed<Sample>::State* state = nullptr;
  int size = 0, rounded = 0, height = 0;
  Built(int in, int out, int len, float rollf, float alpha, VyxsAlgHint hint,
        std::size_t offset = 0) {
    EXPECT_EQ(Fixed<Sample>::getSize(in, out, len, &size, &rounded, &height, hint), vyxStsOk);
    memory.assign(static_cast<std::size_t>(size) + offset + 64, vyx::test::kJunk);
    state = reinterpret_cast<typename Fixed<Sample>::State*>(memory.data() + offset);
    EXPECT_EQ(Fixed<Sample>::init(in, out, len, rollf, alpha, state, hint), vyxStsOk);
  }
};

template <class Sample>
class FixedTest : public ::testing::Test {};
using Samples = ::testing::Types<Vyx32f, Vyx16s>;
TYPED_TEST_SUITE(FixedTest, Samples);

// A 1 kHz tone through 44100 -> 48000 and 48000 -> 44100: every output is the tone at its
// time, within the filter's ripple.
TYPED_TEST(FixedTest, ToneKeepsFrequencyAndLevel) {
  using S = TypeParam;
  struct Rates {
    int in, out;
  };
  for (const Rates rates : {Rates{44100, 48000}, Rates{48000, 44100}}) {
    for (const VyxsAlgHint hint : {vyxHintDefault, vyxHintPrecise}) {
      Built<S> b(rates.in, rates.out, 64, 0.9f, 10.0f, hint);
      const double step = 2 * std::numbers::pi * 1000.0 / rates.in;
      const int len = 4410;
      const int half = b.rounded / 2;
      std::vector<S> x(static_cast<std::size_t>(len + 2 * half + 2));
      for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = static_cast<S>(Fixed<S>::kScale * 0.9 * std::sin(step * static_cast<double>(i)));
      std::vector<S> y(static_cast<std::size_t>(len) * 2);
      double time = half;
      int count = 0;
      ASSERT_EQ(Fixed<S>::resample(x.data(), len, y.data(), 1.0f, &time, &count, b.state),
                vyxStsOk);
      const long long expected = (static_cast<long long>(len) * 160 + 146) / 147;
      EXPECT_NEAR(count, rates.in < rates.out ? expected : len * 147 / 160, 1);
      double worst = 0;
      for (int m = 0; m < count; ++m) {
        const double at = half + static_cast<double>(m) * rates.in / rates.out;
        const double want = Fixed<S>::kScale * 0.9 * std::sin(step * at);
        worst =
            std::max(worst, std::abs(static_cast<double>(y[static_cast<std::size_t>(m)]) - want));
      }
      EXPECT_LT(worst, 2e-3 * Fixed<S>::kScale)
          << rates.in << " to " << rates.out << " hint " << hint;
      EXPECT_DOUBLE_EQ(time, half + static_cast<double>(count) * rates.in / rates.out);
    }
  }
}

// Each output is norm times the dot product of its phase's row with its inputs (times 2^-14
// for the Q14 bank, exactly); counts and the returned time follow the positions, from any time,
// negative ones too.
TYPED_TEST(FixedTest, OutputsAreTheRowsDotTheInputs) {
  using S = TypeParam;
  for (const VyxsAlgHint hint : {vyxHintDefault, vyxHintPrecise}) {
    // A precise 16-bit state's bank cannot be read back in 16 bits.
    if (std::is_same_v<S, Vyx16s> && hint == vyxHintPrecise) continue;
    Built<S> b(5, 3, 9, 0.8f, 6.0f, hint);  // R = 12, half = 6, three rows
    ASSERT_EQ(b.rounded, 12);
    ASSERT_EQ(b.height, 3);
    const int R = b.rounded, half = R / 2, step = R + 4;
    std::vector<S> bank(static_cast<std::size_t>(b.height * step + 1));
    ASSERT_EQ(Fixed<S>::getFilter(bank.data(), step, b.height, b.state), vyxStsOk);
    const bool q14 = std::is_same_v<S, Vyx16s> && hint != vyxHintPrecise;
    const auto x = vyx::test::randomElements<S>(400, 9, Fixed<S>::kScale / 4);
    // Times from pSrc = x + 200, negative ones too.
    const long long origin = 200;
    for (const double start : {-100.0, -50.7, 0.3, 23.999, 50.5}) {
      const int len = 101;
      std::vector<S> y(200);
      double time = start;
      int count = -1;
      ASSERT_EQ(Fixed<S>::resample(x.data() + origin, len, y.data(), 0.75f, &time, &count, b.state),
                vyxStsOk);
      const double fraction = start - std::floor(start);
      const long long first = static_cast<long long>(std::floor(start)) * 3 +
                              static_cast<long long>(std::fma(fraction, 3.0, 0.5));
      const long long end = (static_cast<long long>(std::floor(start)) + len) * 3;
      const long long outputs = (end - first + 4) / 5;
      ASSERT_EQ(count, outputs) << start;
      const long long phase0 = static_cast<long long>(std::fma(fraction, 3.0, 0.5));
      EXPECT_EQ(time, static_cast<double>(first + 5 * outputs - phase0) / 3 + fraction);
      const double scale = (q14 ? 0x1p-14 : 1.0) * 0.75 * (3.0 / 5.0);
      for (long long m = 0; m < outputs; ++m) {
        const long long position = first + 5 * m;
        const long long phase = ((position % 3) + 3) % 3, input = (position - phase) / 3;
        const long long from = input - half + (phase == 0 ? 0 : 1), taps = phase == 0 ? R + 1 : R;
        long double sum = 0;
        for (long long i = 0; i < taps; ++i) {
          const long long column = phase == 0 ? i : i + 1;
          sum += static_cast<long double>(bank[static_cast<std::size_t>(phase * step + column)]) *
                 static_cast<long double>(x[static_cast<std::size_t>(origin + from + i)]);
        }
        const long double want = static_cast<long double>(scale) * sum;
        const S got = y[static_cast<std::size_t>(m)];
        if constexpr (std::is_same_v<S, Vyx16s>) {
          // Half away from zero; the Q14 sum is exact.
          const long double rounded = want >= 0 ? std::floor(want + 0.5L) : std::ceil(want - 0.5L);
          EXPECT_EQ(got, static_cast<S>(rounded)) << m;
        } else {
          EXPECT_NEAR(got, static_cast<double>(want), 1e-5) << m << " from " << start;
        }
      }
    }
  }
}

// Equal rates with rollf 1: one row, 1 at its centre and 0 elsewhere; each output is the
// input sample at its time. A phase-0 row sums to 1 when up-sampling.
TEST(Fixed32f, EqualRatesPassTheInput) {
  Built<Vyx32f> b(48000, 48000, 16, 1.0f, 8.0f, vyxHintDefault);
  EXPECT_EQ(b.height, 1);
  std::vector<float> x(100);
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = static_cast<float>(i) - 30.5f;
  std::vector<float> y(100);
  double time = 8;
  int count = 0;
  ASSERT_EQ(vyxsResamplePolyphaseFixed_32f(x.data(), 50, y.data(), 1.0f, &time, &count, b.state),
            vyxStsOk);
  ASSERT_EQ(count, 50);
  for (int m = 0; m < count; ++m)
    EXPECT_NEAR(y[static_cast<std::size_t>(m)], x[static_cast<std::size_t>(8 + m)], 1e-4);
  Built<Vyx32f> up(147, 160, 40, 0.95f, 9.0f, vyxHintDefault);
  std::vector<float> bank(static_cast<std::size_t>(up.height * (up.rounded + 4) + 1));
  ASSERT_EQ(
      vyxsResamplePolyphaseGetFixedFilter_32f(bank.data(), up.rounded + 4, up.height, up.state),
      vyxStsOk);
  double sum = 0;
  for (int i = 0; i <= up.rounded; ++i)
    sum += static_cast<double>(bank[static_cast<std::size_t>(i)]);
  EXPECT_NEAR(sum, 1.0, 1e-6);
}

// The bank of the published design, in double: the rates without their common factors, the
// half length n in single precision, the windowed sinc at the bank's positions and at n, its
// window (I0(y) b) h(k), the taps at multiples of the larger rate made to sum to 1, then times
// 16384 for the Q14 bank.
struct PublishedBank {
  long long inRate, outRate, R, half, n;
  std::map<long long, double> h;
};
PublishedBank publishedBank(int inRate, int outRate, int len, float rollf, float alpha, bool q14) {
  PublishedBank b{inRate, outRate, (len + 3) & 0x7FFFFFFC, 0, 0, {}};
  for (long long m = std::min(b.inRate, b.outRate); m >= 2;) {
    long long f = 2;
    while (f <= m && (b.inRate % f != 0 || b.outRate % f != 0)) ++f;
    if (f > m) break;
    b.inRate /= f, b.outRate /= f, m /= f;
  }
  b.half = b.R / 2;
  const long long M = std::max(b.inRate, b.outRate);
  const float L = b.outRate >= b.inRate ? static_cast<float>(b.R)
                                        : static_cast<float>(static_cast<double>(b.outRate) /
                                                             static_cast<double>(b.inRate) *
                                                             static_cast<double>(b.R));
  b.n = static_cast<long long>(std::fma(L, 0.5f, 5e-6f) * static_cast<float>(M));
  const double d = 3.141592653589793 / static_cast<double>(M), c = d * static_cast<double>(rollf);
  const double window = 1 / vyx::test::publishedI0(static_cast<double>(alpha));
  std::vector<long long> positions{0, b.n};
  for (long long p = 0; p < b.outRate; ++p)
    for (long long j = 0; j < b.half; ++j) positions.push_back(p + j * b.outRate);
  for (const long long k : positions) {
    if (k == 0) {
      b.h[0] = static_cast<double>(rollf);
      continue;
    }
    const double x = static_cast<double>(k), r = x * (1 / static_cast<double>(b.n));
    const double v = std::fma(-r, r, 1.0);
    const double y = v <= 0 ? 0 : static_cast<double>(alpha) * std::sqrt(v);
    b.h[k] = (vyx::test::publishedI0(y) * window) * (vyx::elem::math::sin(x * c) / (x * d));
  }
  double sum = 0;
  if (b.outRate >= b.inRate) {
    for (long long j = 1; j < b.half; ++j) sum += b.h[j * b.outRate];
    sum += b.h[b.n];
  } else {
    for (const auto& [k, v] : b.h)
      if (k >= 1 && k % b.inRate == 0) sum += v;
  }
  const double scale = 1 / (b.h[0] + 2 * sum);
  for (auto& [k, v] : b.h) v = q14 ? (v * scale) * 16384 : v * scale;
  return b;
}

// Row 0 of the bank holds h(|i - half| outRate) and h(n) at both ends, row p >= 1 holds
// h(|(i - half + 1) outRate - p|): single precision values, or Q14 values rounded half away
// from zero; the advance after each phase is the published table's.
TYPED_TEST(FixedTest, BanksThePublishedDesign) {
  using S = TypeParam;
  struct Shape {
    int in, out, len;
    float rollf, alpha;
  };
  // 1000 to 999 with 300 taps designs n = half outRate - 1.
  for (const Shape shape :
       {Shape{44100, 48000, 64, 0.9f, 10}, Shape{48000, 44100, 64, 0.9f, 10},
        Shape{5, 3, 9, 0.8f, 6}, Shape{1000, 999, 300, 0.95f, 9}, Shape{7, 5, 400, 0.9f, 12},
        Shape{1, 7, 33, 1, 3}, Shape{9, 1, 20, 0.7f, 2}}) {
    Built<S> b(shape.in, shape.out, shape.len, shape.rollf, shape.alpha, vyxHintDefault);
    const bool q14 = std::is_same_v<S, Vyx16s>;
    const PublishedBank want =
        publishedBank(shape.in, shape.out, shape.len, shape.rollf, shape.alpha, q14);
    ASSERT_EQ(b.rounded, want.R);
    ASSERT_EQ(b.height, want.outRate);
    const long long step = want.R + 4, out = want.outRate, half = want.half;
    std::vector<S> bank(static_cast<std::size_t>(out * step + 1));
    ASSERT_EQ(Fixed<S>::getFilter(bank.data(), static_cast<int>(step), b.height, b.state),
              vyxStsOk);
    auto value = [&](long long k) {
      const double v = want.h.at(k);
      if constexpr (std::is_same_v<S, Vyx16s>)
        return static_cast<S>(v >= 0 ? std::floor(v + 0.5) : std::ceil(v - 0.5));
      else
        return static_cast<S>(v);
    };
    for (long long i = 0; i <= want.R; ++i) {
      const S w = value(i == 0 || i == want.R ? want.n : std::abs(i - half) * out);
      ASSERT_TRUE(vyx::test::sameElements(&bank[static_cast<std::size_t>(i)], &w, 1))
          << shape.in << " to " << shape.out << ": row 0, tap " << i;
    }
    for (long long p = 1; p < out; ++p)
      for (long long i = 0; i < want.R; ++i) {
        const S w = value(std::abs((i - half + 1) * out - p));
        ASSERT_TRUE(
            vyx::test::sameElements(&bank[static_cast<std::size_t>(p * step + 1 + i)], &w, 1))
            << shape.in << " to " << shape.out << ": row " << p << ", tap " << i;
      }
    const std::int16_t* advance = nullptr;
    std::memcpy(&advance, b.memory.data() + 24, sizeof advance);
    const long long in = want.inRate;
    std::vector<long long> steps(static_cast<std::size_t>(out));
    for (long long p = 0; p < out; ++p)
      steps[static_cast<std::size_t>(p * in % out)] = (p + 1) * in / out - p * in / out;
    steps[0] += 1;
    steps[static_cast<std::size_t>((out - 1) * in % out)] -= 1;
    for (long long q = 0; q < out; ++q)
      ASSERT_EQ(advance[q], static_cast<std::int16_t>(steps[static_cast<std::size_t>(q)])) << q;
  }
}

// Get then Set with the same matrix restores the bank; a short step truncates rows; Set never
// writes past a row's own slot.
TYPED_TEST(FixedTest, BankCopies) {
  using S = TypeParam;
  Built<S> b(2, 3, 5, 0.9f, 5.0f, vyxHintDefault);  // R = 8, three rows
  const int R = b.rounded;
  std::vector<S> full(static_cast<std::size_t>(3 * (R + 4) + 1)), cleared(full.size());
  ASSERT_EQ(Fixed<S>::getFilter(full.data(), R + 4, 3, b.state), vyxStsOk);
  for (int i = R + 1; i < R + 4; ++i)
    EXPECT_EQ(full[static_cast<std::size_t>(i)], S(0));  // padding
  std::vector<S> before(full);
  ASSERT_EQ(Fixed<S>::setFilter(cleared.data(), R + 4, 3, b.state), vyxStsOk);
  ASSERT_EQ(Fixed<S>::getFilter(full.data(), R + 4, 3, b.state), vyxStsOk);
  EXPECT_EQ(full, cleared);
  ASSERT_EQ(Fixed<S>::setFilter(before.data(), R + 4, 3, b.state), vyxStsOk);
  ASSERT_EQ(Fixed<S>::getFilter(full.data(), R + 4, 3, b.state), vyxStsOk);
  EXPECT_EQ(full, before);
  // Row 0 alone with a wide step: row 1 keeps its first tap.
  std::vector<S> wide(static_cast<std::size_t>(2 * (R + 20)), S(7));
  ASSERT_EQ(Fixed<S>::setFilter(wide.data(), R + 20, 1, b.state), vyxStsOk);
  ASSERT_EQ(Fixed<S>::getFilter(full.data(), R + 4, 3, b.state), vyxStsOk);
  EXPECT_EQ(full[static_cast<std::size_t>(R + 4 + 1)], before[static_cast<std::size_t>(R + 4 + 1)]);
  // A short step: row 0 gets step + 1 elements, the others step.
  std::vector<S> narrow(static_cast<std::size_t>(3 * 4 + 1), S(-1));
  ASSERT_EQ(Fixed<S>::setFilter(before.data(), R + 4, 3, b.state), vyxStsOk);
  ASSERT_EQ(Fixed<S>::getFilter(narrow.data(), 4, 3, b.state), vyxStsOk);
  for (int i = 0; i <= 4; ++i)
    EXPECT_EQ(narrow[static_cast<std::size_t>(i)], before[static_cast<std::size_t>(i)]);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(narrow[static_cast<std::size_t>(4 + 1 + i)],
              before[static_cast<std::size_t>(R + 4 + 1 + i)]);
}

// fir.h's stream loop, in pieces of 1 to 37 samples through a buffer of R + inRate / outRate + 1
// samples, gives the outputs of one call over the whole input, bit for bit, also where one
// output's step passes the filter's R samples and skips input samples unread.
TEST(Fixed32f, TheHeadersStreamLoop) {
  struct Case {
    int in, out, len;
  };
  for (const Case c : {Case{11, 1, 1}, Case{40, 3, 2}, Case{9, 4, 1}, Case{147, 160, 48}}) {
    const Built<Vyx32f> b(c.in, c.out, c.len, 0.9f, 7.0f, vyxHintDefault);
    const int R = b.rounded, inputs = 1000;
    const auto signal = vyx::test::randomElements<Vyx32f>(inputs, 8);
    std::vector<Vyx32f> padded(static_cast<std::size_t>(R / 2), 0.0f);
    padded.insert(padded.end(), signal.begin(), signal.end());
    std::vector<Vyx32f> whole(static_cast<std::size_t>(inputs * c.out / c.in + 2));
    double wholeTime = R / 2;
    int wholeCount = 0;
    ASSERT_EQ(vyxsResamplePolyphaseFixed_32f(padded.data(), inputs - R / 2, whole.data(), 1.0f,
                                             &wholeTime, &wholeCount, b.state),
              vyxStsOk);
    whole.resize(static_cast<std::size_t>(wholeCount));

    const int capacity = R + c.in / c.out + 2;
    std::vector<Vyx32f> x(static_cast<std::size_t>(capacity), 0.0f), y(capacity), streamed;
    int sent = 0, piece = 0;
    auto readInput = [&](Vyx32f* to, int room) {
      const int n = std::min({room, inputs - sent, 1 + (piece++ * 7) % 37});
      std::copy(signal.begin() + sent, signal.begin() + sent + n, to);
      sent += n;
      return n;
    };
    double time = R / 2;
    int have = R / 2, n = 0, outlen = 0;
    while ((n = readInput(x.data() + have, capacity - have)) > 0) {
      have += n;
      const int len = have - R / 2 - static_cast<int>(time);
      if (len < 1) continue;
      ASSERT_EQ(
          vyxsResamplePolyphaseFixed_32f(x.data(), len, y.data(), 1.0f, &time, &outlen, b.state),
          vyxStsOk);
      streamed.insert(streamed.end(), y.begin(), y.begin() + outlen);
      int used = static_cast<int>(time) - R / 2;
      if (used > have) used = have;
      std::memmove(x.data(), x.data() + used,
                   static_cast<std::size_t>(have - used) * sizeof(Vyx32f));
      have -= used;
      time -= used;
    }
    EXPECT_EQ(sent, inputs) << c.in << "/" << c.out;
    EXPECT_EQ(streamed, whole) << c.in << "/" << c.out;
  }
}

// A state at any byte address, as the caller's memory may lie, gives the bits of one at an
// aligned address, and Init writes only its own bytes.
TYPED_TEST(FixedTest, StateAtAnyAddress) {
  using S = TypeParam;
  struct Case {
    int in, out, len;
  };
  for (const Case c : {Case{3, 2, 10}, Case{147, 160, 23}, Case{11, 1, 1}}) {
    for (const VyxsAlgHint hint : {vyxHintDefault, vyxHintPrecise}) {
      const Built<S> aligned(c.in, c.out, c.len, 0.9f, 7.0f, hint);
      const int half = aligned.rounded / 2, len = 157;
      const auto x = vyx::test::randomElements<S>(len + 2 * half, 3, Fixed<S>::kScale);
      auto run = [&](const Built<S>& b) {
        std::vector<S> y(static_cast<std::size_t>(len * c.out / c.in + 2));
        double time = half + 0.4;
        int count = -1;
        EXPECT_EQ(Fixed<S>::resample(x.data(), len, y.data(), 0.5f, &time, &count, b.state),
                  vyxStsOk);
        y.push_back(static_cast<S>(count));
        return y;
      };
      const bool readable = !(std::is_same_v<S, Vyx16s> && hint == vyxHintPrecise);
      auto bank = [&](const Built<S>& b) {
        std::vector<S> rows(static_cast<std::size_t>(b.height * (b.rounded + 4) + 1));
        if (readable) {
          EXPECT_EQ(Fixed<S>::getFilter(rows.data(), b.rounded + 4, b.height, b.state), vyxStsOk);
        }
        return rows;
      };
      const std::vector<S> want = run(aligned), wantBank = bank(aligned);
      for (std::size_t offset = 1; offset < 8; ++offset) {
        const Built<S> b(c.in, c.out, c.len, 0.9f, 7.0f, hint, offset);
        EXPECT_EQ(run(b), want) << c.in << "/" << c.out << " at +" << offset;
        EXPECT_EQ(bank(b), wantBank) << c.in << "/" << c.out << " at +" << offset;
        const auto outside = [&](std::size_t i) {
          return i < offset || i >= offset + static_cast<std::size_t>(b.size);
        };
        for (std::size_t i = 0; i < b.memory.size(); ++i) {
          if (outside(i)) {
            ASSERT_EQ(b.memory[i], vyx::test::kJunk) << "byte " << i;
          }
        }
      }
    }
  }
}

TYPED_TEST(FixedTest, RefusesBadArgumentsInOrder) {
  using S = TypeParam;
  using F = Fixed<S>;
  int size = -1, rounded = -1, height = -1;
  EXPECT_EQ(F::getSize(0, 1, 1, nullptr, &rounded, &height, vyxHintDefault), vyxStsNullPointer);
  EXPECT_EQ(F::getSize(0, 1, 1, &size, nullptr, &height, vyxHintDefault), vyxStsNullPointer);
  EXPECT_EQ(F::getSize(0, 1, 1, &size, &rounded, nullptr, vyxHintDefault), vyxStsNullPointer);
  EXPECT_EQ(F::getSize(0, 1, 1, &size, &rounded, &height, vyxHintDefault), vyxStsBadSize);
  EXPECT_EQ(F::getSize(1, INT_MIN, 1, &size, &rounded, &height, vyxHintDefault), vyxStsBadSize);
  EXPECT_EQ(F::getSize(1, 1, 0, &size, &rounded, &height, vyxHintDefault), vyxStsBadSize);
  EXPECT_EQ(F::getSize(1, 1, INT_MAX, &size, &rounded, &height, vyxHintDefault), vyxStsBadArg);
  EXPECT_EQ(F::getSize(1, 1, 2147483645, &size, &rounded, &height, vyxHintDefault), vyxStsBadArg);
  EXPECT_EQ(F::getSize(1, 100000, 100000, &size, &rounded, &height, vyxHintDefault), vyxStsBadArg);
  // Banks whose byte counts pass 2^63: refused, not wrapped.
  for (const int inRate : {1, INT_MAX - 1})
    for (const int len : {2147483644, INT_MAX / 2})
      EXPECT_EQ(F::getSize(inRate, INT_MAX, len, &size, &rounded, &height, vyxHintDefault),
                vyxStsBadArg)
          << inRate << " " << len;
  EXPECT_EQ(size, -1);
  // A common factor: 44100 and 48000 are 147 and 160.
  ASSERT_EQ(F::getSize(44100, 48000, 5, &size, &rounded, &height, vyxHintDefault), vyxStsOk);
  EXPECT_EQ(rounded, 8);
  EXPECT_EQ(height, 160);

  std::vector<Vyx8u> memory(static_cast<std::size_t>(size), 0xA5);
  auto* state = reinterpret_cast<typename F::State*>(memory.data());
  const float nan = std::numeric_limits<float>::quiet_NaN(),
              inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(F::init(44100, 48000, 5, 0.9f, 5.0f, nullptr, vyxHintDefault), vyxStsNullPointer);
  EXPECT_EQ(F::init(0, 48000, 5, 0.9f, 5.0f, state, vyxHintDefault), vyxStsBadSize);
  EXPECT_EQ(F::init(44100, 48000, INT_MIN, 0.9f, 5.0f, state, vyxHintDefault), vyxStsBadSize);
  EXPECT_EQ(F::init(1, INT_MAX, 2147483644, 0.9f, 5.0f, state, vyxHintDefault), vyxStsBadArg);
  for (const float rollf : {0.0f, -1.0f, 1.0001f, nan})
    EXPECT_EQ(F::init(44100, 48000, 5, rollf, 5.0f, state, vyxHintDefault), vyxStsBadArg) << rollf;
  for (const float alpha : {0.99f, nan, inf, 713.5f, 800.0f})
    EXPECT_EQ(F::init(44100, 48000, 5, 0.9f, alpha, state, vyxHintDefault), vyxStsBadArg) << alpha;
  EXPECT_TRUE(std::all_of(memory.begin(), memory.end(), [](auto v) { return v == 0xA5; }));
  // Alphas up to 713 design a sound filter.
  ASSERT_EQ(F::init(44100, 48000, 5, 0.9f, 713.0f, state, vyxHintDefault), vyxStsOk);
  std::vector<S> bank(static_cast<std::size_t>(160 * 12 + 1));
  ASSERT_EQ(F::getFilter(bank.data(), 12, 160, state), vyxStsOk);
  for (const S v : bank) EXPECT_TRUE(std::isfinite(static_cast<double>(v)));

  S x[64] = {}, y[64];
  double time = 8;
  int count = 0;
  EXPECT_EQ(F::resample(x, 10, y, 1.0f, &time, &count, nullptr), vyxStsNullPointer);
  EXPECT_EQ(F::resample(nullptr, 10, y, 1.0f, &time, &count, state), vyxStsNullPointer);
  EXPECT_EQ(F::resample(x, 10, nullptr, 1.0f, &time, &count, state), vyxStsNullPointer);
  EXPECT_EQ(F::resample(x, 10, y, 1.0f, &time, nullptr, state), vyxStsNullPointer);
  EXPECT_EQ(F::resample(x, 10, y, 1.0f, nullptr, &count, state), vyxStsNullPointer);
  EXPECT_EQ(F::resample(x, 0, y, 1.0f, &time, &count, state), vyxStsBadSize);
  // A time that is not a number, infinite, or beyond the positions of 63 bits lies at no
  // output.
  for (const double start : {std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(), -1e300, 0x1p62}) {
    time = start;
    count = -1;
    EXPECT_EQ(F::resample(x, 10, y, 1.0f, &time, &count, state), vyxStsOk) << start;
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(std::isnan(start) ? std::isnan(time) : time == start);
  }
  EXPECT_EQ(F::getFilter(nullptr, 12, 1, state), vyxStsNullPointer);
  EXPECT_EQ(F::getFilter(bank.data(), 0, 1, state), vyxStsBadSize);
  EXPECT_EQ(F::getFilter(bank.data(), 12, 0, state), vyxStsBadSize);
  EXPECT_EQ(F::getFilter(bank.data(), 12, 161, state), vyxStsBadSize);
  EXPECT_EQ(F::setFilter(bank.data(), 12, INT_MAX, state), vyxStsBadSize);
  EXPECT_EQ(F::setFilter(nullptr, 12, 1, state), vyxStsNullPointer);
}

// The 16-bit state's record as published, for the rows of a single precision bank, which the
// 16-bit copies do not read out.
struct PublishedRecord16s {
  std::int32_t inRate, outRate;
  float gain;
  std::uint32_t half, mode;
  const std::int16_t* advance;
  const float* const* rows;
};

// The published inner product of 16-bit samples and single precision taps: products of groups
// of four rounded to single precision and added in double to A and B by turns, a last pair
// multiplied in double, a last odd element fused; then (s0 + (s2 + t0)) + (s1 + (s3 + t1)).
double publishedDot(const Vyx16s* x, const float* h, long long n) {
  double A[4] = {}, B[4] = {}, t0 = 0, t1 = 0;
  auto P = [&](long long i) { return static_cast<double>(static_cast<float>(x[i]) * h[i]); };
  long long i = 0;
  for (; n - i >= 16; i += 16)
    for (int j = 0; j < 4; ++j) {
      A[j] = A[j] + P(i + j);
      B[j] = B[j] + P(i + 4 + j);
      A[j] = A[j] + P(i + 8 + j);
      B[j] = B[j] + P(i + 12 + j);
    }
  if (n - i >= 8) {
    for (int j = 0; j < 4; ++j) A[j] = A[j] + P(i + j), B[j] = B[j] + P(i + 4 + j);
    i += 8;
  }
  if (n - i >= 4) {
    for (int j = 0; j < 4; ++j) A[j] = A[j] + P(i + j);
    i += 4;
  }
  if (n - i >= 2) {
    t0 = static_cast<double>(x[i]) * h[i];
    t1 = static_cast<double>(x[i + 1]) * h[i + 1];
    i += 2;
  }
  if (n - i == 1) t0 = std::fma(static_cast<double>(x[i]), static_cast<double>(h[i]), t0);
  const double s0 = A[0] + B[0], s1 = A[1] + B[1], s2 = A[2] + B[2], s3 = A[3] + B[3];
  return (s0 + (s2 + t0)) + (s1 + (s3 + t1));
}

Vyx16s publishedOutput16s(double v) {
  if (v > 32767) return 32767;
  if (v < -32768) return -32768;
  return static_cast<Vyx16s>(std::trunc(v >= 0 ? v + 0.5 : v - 0.5));
}

// A 16-bit state built for precision: every output is the published inner product of its
// row with its inputs. The last tap of a phase-0 row is multiplied exactly: a lone sample there
// whose single precision product is inexact, with a norm that puts a half between the two
// products, gives the exact one's rounding.
TEST(Fixed16s, PreciseSumsInThePublishedOrder) {
  struct Shape {
    int in, out, len;
  };
  for (const Shape shape :
       {Shape{147, 160, 64}, Shape{160, 147, 37}, Shape{5, 3, 9}, Shape{1, 1, 4}}) {
    Built<Vyx16s> b(shape.in, shape.out, shape.len, 0.75f, 1.0f, vyxHintPrecise);
    PublishedRecord16s record;
    std::memcpy(&record, b.memory.data(), sizeof record);
    const long long in = record.inRate, out = record.outRate, half = record.half;
    const auto x = vyx::test::randomElements<Vyx16s>(3000, 5, 30000);
    const int len = 2000;
    std::vector<Vyx16s> y(static_cast<std::size_t>(len * out / in + 2));
    double time = static_cast<double>(half);
    int count = 0;
    ASSERT_EQ(vyxsResamplePolyphaseFixed_16s(x.data(), len, y.data(), 0.7f, &time, &count, b.state),
              vyxStsOk);
    const double scale = (static_cast<double>(record.gain) * static_cast<double>(0.7f)) *
                         std::min(1.0, static_cast<double>(out) / static_cast<double>(in));
    long long m = 0;
    for (long long position = half * out; position < (half + len) * out; position += in, ++m) {
      const long long phase = position % out, input = position / out;
      const Vyx16s* from = x.data() + input - half + (phase == 0 ? 0 : 1);
      const double sum =
          publishedDot(from, record.rows[phase], phase == 0 ? 2 * half + 1 : 2 * half);
      ASSERT_EQ(y[static_cast<std::size_t>(m)], publishedOutput16s(scale * sum))
          << shape.in << " to " << shape.out << " output " << m;
    }
    ASSERT_EQ(count, m);
  }

  Built<Vyx16s> b(1, 1, 4, 0.75f, 1.0f, vyxHintPrecise);  // one row of 5 taps
  PublishedRecord16s record;
  std::memcpy(&record, b.memory.data(), sizeof record);
  const float last = record.rows[0][4];
  bool tried = false;
  for (int sample = 1; sample < 32768 && !tried; ++sample) {
    const double exact = sample * static_cast<double>(last),
                 rounded = static_cast<float>(sample) * last;
    if (exact == rounded) continue;
    for (double whole = 0.5; whole < 100 && !tried; whole += 1) {
      const float norm = static_cast<float>(whole / ((exact + rounded) / 2));
      const double scale = static_cast<double>(record.gain) * static_cast<double>(norm);
      if (publishedOutput16s(scale * exact) == publishedOutput16s(scale * rounded)) continue;
      tried = true;
      std::vector<Vyx16s> x(8, 0), y(2, 99);
      x[4] = static_cast<Vyx16s>(sample);  // the last of x[0 ... 4], the window of time 2
      double time = 2;
      int count = 0;
      ASSERT_EQ(
          vyxsResamplePolyphaseFixed_16s(x.data() + 0, 1, y.data(), norm, &time, &count, b.state),
          vyxStsOk);
      ASSERT_EQ(count, 1);
      EXPECT_EQ(y[0], publishedOutput16s(scale * exact)) << sample << " " << norm;
    }
  }
  EXPECT_TRUE(tried);
}

// Each copy refuses a bank of the other element type, writing nothing: the 16-bit copies a
// single precision bank (a 16-bit state built for precision, or any 32f state), the single
// precision copies a Q14 bank.
TEST(Fixed16s, CopiesRefuseABankOfTheOtherType) {
  Built<Vyx16s> precise(2, 3, 5, 0.9f, 5.0f, vyxHintPrecise);
  Built<Vyx16s> q14(2, 3, 5, 0.9f, 5.0f, vyxHintDefault);
  Built<Vyx32f> single(2, 3, 5, 0.9f, 5.0f, vyxHintDefault);
  const std::vector<Vyx8u> q14Before(q14.memory), singleBefore(single.memory);
  std::vector<Vyx16s> m(100, 7);
  std::vector<Vyx32f> f(100, 7.0f);
  for (auto* state :
       {precise.state, reinterpret_cast<VyxsResamplePolyphaseFixedState_16s*>(single.state)}) {
    EXPECT_EQ(vyxsResamplePolyphaseGetFixedFilter_16s(m.data(), 12, 3, state), vyxStsBadArg);
    EXPECT_EQ(vyxsResamplePolyphaseSetFixedFilter_16s(m.data(), 12, 3, state), vyxStsBadArg);
  }
  auto* q14AsSingle = reinterpret_cast<VyxsResamplePolyphaseFixedState_32f*>(q14.state);
  EXPECT_EQ(vyxsResamplePolyphaseGetFixedFilter_32f(f.data(), 12, 3, q14AsSingle), vyxStsBadArg);
  EXPECT_EQ(vyxsResamplePolyphaseSetFixedFilter_32f(f.data(), 12, 3, q14AsSingle), vyxStsBadArg);
  EXPECT_EQ(m, std::vector<Vyx16s>(100, 7));
  EXPECT_EQ(f, std::vector<Vyx32f>(100, 7.0f));
  EXPECT_EQ(q14.memory, q14Before);
  EXPECT_EQ(single.memory, singleBefore);
}

// The single precision outputs keep their bits: a digest (64-bit FNV-1a over the output
// patterns and the count) per case, recorded from the resampler as it was written first, so
// that a faster form of the dot products keeps their order of summation. The cases reach every
// shape of the sums (rows of 8 to 101 taps: groups of 64, padded groups, single products) in
// both banks, and inputs with infinities, NaNs with payloads, zeros of both signs and
// denormals.
TEST(Fixed32f, OutputsKeepTheirBits) {
  // Where a window holds two NaNs (one made of opposite infinities), the one that survives
  // follows the order of the sums' operands, which every road of the sums keeps under every
  // compiler: one value everywhere.
  struct Case {
    int in, out, len;
    VyxsAlgHint hint;
    bool specials;
    std::uint64_t digest;
    int inputs = 700;  // long enough for sixteen periods of 160 outputs in one call
  };
  const Case cases[] = {
      {44100, 48000, 64, vyxHintDefault, false, 0xA609CEB90A36DBEDULL},
      {48000, 44100, 64, vyxHintDefault, false, 0xE4FA595539E34B56ULL},
      {147, 160, 40, vyxHintDefault, true, 0x4E5D2C45B53B4F96ULL},
      {3, 2, 100, vyxHintDefault, true, 0x0B2AE270A86F7971ULL},
      {2, 3, 20, vyxHintDefault, true, 0x7978DD3CBDB4ABFAULL},
      {5, 4, 8, vyxHintDefault, true, 0x143E0F92C0D4080DULL},
      {44100, 48000, 64, vyxHintPrecise, true, 0x773166DC684C7B91ULL},
      {3, 2, 100, vyxHintPrecise, true, 0x600AD4053384175BULL},
      {2, 3, 20, vyxHintPrecise, false, 0x8C715736F06C54D1ULL},
      {5, 4, 8, vyxHintPrecise, true, 0xBDABC3074993A8BCULL},
      {44100, 48000, 64, vyxHintDefault, true, 0x0A2667FD7355DDA9ULL, 9000},
      {48000, 44100, 64, vyxHintDefault, true, 0xB0B41993A0A85825ULL, 9000},
  };
  constexpr int kMargin = 60;
  const std::uint32_t kSpecials[] = {0x7F800000, 0xFF800000, 0x7FC12345, 0xFFA00001,
                                     0x80000000, 0x00000000, 0x00000003, 0x807FFFFF};
  for (const Case& c : cases) {
    Built<Vyx32f> b(c.in, c.out, c.len, 0.9f, 8.0f, c.hint);
    std::vector<float> x(static_cast<std::size_t>(c.inputs + 2 * kMargin));
    std::uint32_t state = 12345;
    for (float& v : x) {
      state = state * 1664525u + 1013904223u;
      v = static_cast<float>(static_cast<std::int32_t>(state)) * 0x1p-31f;
    }
    if (c.specials)
      for (std::size_t k = 0; k < std::size(kSpecials); ++k)
        std::memcpy(&x[static_cast<std::size_t>(kMargin + 37 + 83 * static_cast<int>(k))],
                    &kSpecials[k], sizeof(float));
    std::vector<float> y(static_cast<std::size_t>(3 * c.inputs));
    std::uint64_t digest = vyx::test::kDigestStart;
    double time = kMargin;
    for (const int part : {c.inputs / 3, c.inputs - c.inputs / 3}) {
      int count = 0;
      ASSERT_EQ(
          vyxsResamplePolyphaseFixed_32f(x.data(), part, y.data(), 0.75f, &time, &count, b.state),
          vyxStsOk);
      vyx::test::foldDigest(digest, y.data(), static_cast<std::size_t>(count) * sizeof(float));
      const auto written = static_cast<std::uint32_t>(count);
      vyx::test::foldDigest(digest, &written, sizeof written);
    }
    EXPECT_EQ(digest, c.digest) << std::hex << "0x" << digest << " for " << std::dec << c.in
                                << " -> " << c.out << ", " << c.len << " taps";
  }
}

}  // namespace
