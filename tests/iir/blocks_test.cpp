// The two passes over blocks: the look-ahead tables of real taps as Init builds them, and the
// blocks of real and complex taps against the recursion in long double at the lengths where
// the path changes.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "iir/iir_support.h"
#include "iir/lookahead.h"
#include "iir/state.h"
#include "support/compare.h"

namespace vyx::test {
namespace {

// The look-ahead table of a state: G(1) .. G(n) over a step of S outputs (4 for single
// precision taps, 8 for double), then S - 1 zeros and the impulse response h(0) .. h(S-1), after
// the feed-forward taps (each repeated over 16 bytes).
template <class Tap>
std::vector<long double> lookAheadTable(const VyxsIIRState* state, int n, int section = 0) {
  constexpr int S = iir::kRealStep<Tap>;
  const Tap* tables =
      static_cast<const Tap*>(state->lookAhead) + section * iir::blockTableValues<Tap>(2, S);
  const Tap* record = tables + 16 / sizeof(Tap) * (n + 1);
  std::vector<long double> values;
  for (int k = 0; k < S * n + 2 * S - 1; ++k) values.push_back(record[k]);
  return values;
}

TEST(IIRBlocks, FirstOrderTable) {
  // y = x + 0.5 y(t-1): G(1)[j] = 0.5^(j+1), h(j) = 0.5^j.
  const Vyx64f taps[4] = {1, 0, 1, -0.5};
  int bytes = 0;
  ASSERT_EQ(vyxsIIRGetStateSize64f_32f(1, &bytes), vyxStsOk);
  StateBuffer memory;
  VyxsIIRState* state = nullptr;
  ASSERT_EQ(vyxsIIRInit64f_32f(&state, taps, 1, nullptr, memory.make(bytes)), vyxStsOk);
  ASSERT_NE(state->lookAhead, nullptr);
  std::vector<long double> expected;
  for (int j = 1; j <= 8; ++j) expected.push_back(std::ldexp(1.0L, -j));
  for (int j = 0; j < 7; ++j) expected.push_back(0);
  for (int j = 0; j < 8; ++j) expected.push_back(std::ldexp(1.0L, -j));
  EXPECT_EQ(lookAheadTable<Vyx64f>(state, 1), expected);
}

TEST(IIRBlocks, SectionTables) {
  // a1 = -1, a2 = 0.5 in the second section, in single and double precision taps: h = 1, 1,
  // 0.5, 0, -0.25, -0.25, -0.125, 0, 0.0625, G(1)[j] = h(j+1) and G(2)[j] = -0.5 h(j).
  const Vyx32f taps[12] = {1, 0, 0, 1, 0, 0, 1, 0, 0, 1, -1, 0.5f};
  const std::vector<long double> expected = {1, 0.5L, 0, -0.25L, -0.5L, -0.5L, -0.25L, 0,
                                             0, 0,    0, 1,      1,     0.5L,  0};
  int bytes = 0;
  ASSERT_EQ(vyxsIIRGetStateSize_BiQuad_32f(2, &bytes), vyxStsOk);
  StateBuffer memory;
  VyxsIIRState* state = nullptr;
  ASSERT_EQ(vyxsIIRInit_BiQuad_32f(&state, taps, 2, nullptr, memory.make(bytes)), vyxStsOk);
  ASSERT_NE(state->lookAhead, nullptr);
  EXPECT_EQ(lookAheadTable<Vyx32f>(state, 2, 1), expected);
  const Vyx64f taps64[12] = {1, 0, 0, 1, 0, 0, 1, 0, 0, 1, -1, 0.5};
  const std::vector<long double> expected64 = {
      1, 0.5L,   0,      -0.25L,  -0.25L, -0.125L, 0,      0.0625L, -0.5L, -0.5L, -0.25L,
      0, 0.125L, 0.125L, 0.0625L, 0,      0,       0,      0,       0,     0,     0,
      0, 1,      1,      0.5L,    0,      -0.25L,  -0.25L, -0.125L, 0};
  ASSERT_EQ(vyxsIIRGetStateSize_BiQuad_64f(2, &bytes), vyxStsOk);
  ASSERT_EQ(vyxsIIRInit_BiQuad_64f(&state, taps64, 2, nullptr, memory.make(bytes)), vyxStsOk);
  ASSERT_NE(state->lookAhead, nullptr);
  EXPECT_EQ(lookAheadTable<Vyx64f>(state, 2, 1), expected64);
}

// Calls of 4n and 4n + 1 samples (one sample at a time, then the two passes), a call of 2500
// (blocks of 1024, 1024 and 452), and a call of 1 between them, against the recursion in long
// double; in place on a second state, the same bits. The inputs are drawn from rng; step, where
// it is not 0, is the step of the blocks that Init must keep.
template <class Tap>
void expectTapsFollowRecursion(Shape shape, int n, const std::vector<Tap>& taps, std::mt19937& rng,
                               VyxStatus (*size)(int, int*),
                               VyxStatus (*init)(VyxsIIRState**, const Tap*, int, const Tap*,
                                                 Vyx8u*),
                               VyxStatus (*run)(const Tap*, Tap*, int, VyxsIIRState*),
                               VyxStatus (*runInPlace)(Tap*, int, VyxsIIRState*), int step = 0) {
  SCOPED_TRACE(n);
  int bytes = 0;
  ASSERT_EQ(size(n, &bytes), vyxStsOk);
  StateBuffer memory;
  VyxsIIRState *state = nullptr, *inPlace = nullptr;
  ASSERT_EQ(init(&state, taps.data(), n, nullptr, memory.make(bytes)), vyxStsOk);
  ASSERT_EQ(init(&inPlace, taps.data(), n, nullptr, memory.make(bytes)), vyxStsOk);
  ASSERT_NE(state->lookAhead, nullptr);
  if (step != 0) {
    EXPECT_EQ(state->blockStep, step);
  }
  const int reach = 4 * n;
  const int calls[] = {reach, reach + 1, 1, 2500};
  std::vector<Tap> x(static_cast<std::size_t>(reach + reach + 1 + 1 + 2500)), y(x.size());
  std::uniform_real_distribution<long double> value(-1, 1);
  for (Tap& v : x) v = narrowTo<Tap>(Wide{value(rng), kComplex<Tap> ? value(rng) : 0});
  std::vector<Tap> z = x;
  int done = 0;
  for (int len : calls) {
    ASSERT_EQ(run(x.data() + done, y.data() + done, len, state), vyxStsOk);
    ASSERT_EQ(runInPlace(z.data() + done, len, inPlace), vyxStsOk);
    done += len;
  }
  std::vector<Wide> wideTaps, wideX;
  for (Tap t : taps) wideTaps.push_back(widen(t));
  for (Tap v : x) wideX.push_back(widen(v));
  ReferenceFilter reference{shape, n, wideTaps, std::vector<Wide>(static_cast<std::size_t>(2 * n))};
  const std::vector<Wide> exact = reference.run(wideX);
  long double peak = 0, error = 0;
  for (std::size_t t = 0; t < x.size(); ++t) {
    peak = std::max(peak, std::abs(exact[t]));
    error = std::max(error, std::abs(widen(y[t]) - exact[t]));
    ASSERT_EQ(widen(y[t]), widen(z[t])) << t;
  }
  EXPECT_LT(error, 1e3L * std::numeric_limits<Component<Tap>>::epsilon() * peak);
}

template <class Tap>
void expectBlocksFollowRecursion(Shape shape, int n, VyxStatus (*size)(int, int*),
                                 VyxStatus (*init)(VyxsIIRState**, const Tap*, int, const Tap*,
                                                   Vyx8u*),
                                 VyxStatus (*run)(const Tap*, Tap*, int, VyxsIIRState*),
                                 VyxStatus (*runInPlace)(Tap*, int, VyxsIIRState*),
                                 long double largestPole) {
  std::mt19937 rng(41 + n);
  const std::vector<Tap> taps = randomTaps<Tap>(shape, n, rng, largestPole);
  expectTapsFollowRecursion(shape, n, taps, rng, size, init, run, runInPlace);
}

// Random filters of these orders with poles within 0.5 are far enough from the bound of the
// verdict of Init that the blocks run in single precision too.
constexpr long double kPoles = 0.5L;

TEST(IIRBlocks, ComplexFollowTheRecursion) {
  for (int n : {9, 12}) {
    expectBlocksFollowRecursion<Vyx32fc>(Shape::order, n, vyxsIIRGetStateSize_32fc,
                                         vyxsIIRInit_32fc, vyxsIIR_32fc, vyxsIIR_32fc_I, kPoles);
    expectBlocksFollowRecursion<Vyx64fc>(Shape::order, n, vyxsIIRGetStateSize_64fc,
                                         vyxsIIRInit_64fc, vyxsIIR_64fc, vyxsIIR_64fc_I, kPoles);
  }
  for (int sections : {1, 3}) {
    expectBlocksFollowRecursion<Vyx32fc>(Shape::biquad, sections, vyxsIIRGetStateSize_BiQuad_32fc,
                                         vyxsIIRInit_BiQuad_32fc, vyxsIIR_32fc, vyxsIIR_32fc_I,
                                         kPoles);
    expectBlocksFollowRecursion<Vyx64fc>(Shape::biquad, sections, vyxsIIRGetStateSize_BiQuad_64fc,
                                         vyxsIIRInit_BiQuad_64fc, vyxsIIR_64fc, vyxsIIR_64fc_I,
                                         kPoles);
  }
}

TEST(IIRBlocks, FollowTheRecursion) {
  for (int n : {9, 12, 16}) {
    expectBlocksFollowRecursion<Vyx32f>(Shape::order, n, vyxsIIRGetStateSize_32f, vyxsIIRInit_32f,
                                        vyxsIIR_32f, vyxsIIR_32f_I, kPoles);
    expectBlocksFollowRecursion<Vyx64f>(Shape::order, n, vyxsIIRGetStateSize_64f, vyxsIIRInit_64f,
                                        vyxsIIR_64f, vyxsIIR_64f_I, kPoles);
  }
  for (int sections : {1, 3, 8}) {
    expectBlocksFollowRecursion<Vyx32f>(Shape::biquad, sections, vyxsIIRGetStateSize_BiQuad_32f,
                                        vyxsIIRInit_BiQuad_32f, vyxsIIR_32f, vyxsIIR_32f_I, kPoles);
    expectBlocksFollowRecursion<Vyx64f>(Shape::biquad, sections, vyxsIIRGetStateSize_BiQuad_64f,
                                        vyxsIIRInit_BiQuad_64f, vyxsIIR_64f, vyxsIIR_64f_I, kPoles);
  }
}

// The feedback passes of K sections side by side against each section's pass alone, bit for
// bit, at a step of S outputs: side by side the steps may form their weighted sums in a pass of
// their own, alone they form them in the loop, and either way every lane is the sum that the
// section alone gives. The sections' counts differ, so that they leave the common steps at
// different places; a second round puts an infinity among one section's sums, which then enters
// only the outputs from its own on.
template <class T, std::size_t K, std::int64_t S>
void expectSideBySideAsAlone(std::mt19937& rng) {
  std::uniform_real_distribution<T> value(-1, 1);
  for (const bool spoiled : {false, true}) {
    SCOPED_TRACE(::testing::Message() << K << " sections, step " << S << (spoiled ? ", inf" : ""));
    std::vector<T> tables[K], sums[K], alone[K], together[K];
    T* sumsOf[K];
    T* outputs[K];
    const T* tablesOf[K];
    std::int64_t counts[K];
    for (std::size_t k = 0; k < K; ++k) {
      const std::vector<T> taps = randomTaps<T>(Shape::biquad, 1, rng);
      const T section[5] = {taps[0] / taps[3], taps[1] / taps[3], taps[2] / taps[3],
                            taps[4] / taps[3], taps[5] / taps[3]};
      tables[k].resize(static_cast<std::size_t>(iir::blockTableValues<T>(2, S)));
      iir::buildBlockTables(section, section + 2, 2, tables[k].data(), S);
      counts[k] = 1022 - 3 * static_cast<std::int64_t>(k);
      sums[k].resize(static_cast<std::size_t>(counts[k]));
      for (T& v : sums[k]) v = value(rng);
      if (spoiled && k == 1) sums[k][517] = std::numeric_limits<T>::infinity();
      alone[k].resize(static_cast<std::size_t>(counts[k] + 2));
      for (T& v : alone[k]) v = value(rng);
      together[k] = alone[k];
      sumsOf[k] = sums[k].data();
      outputs[k] = together[k].data();
      tablesOf[k] = tables[k].data();
    }
    bool finite[K];
    for (std::size_t k = 0; k < K; ++k) {
      finite[k] = iir::allFinite(sums[k].data(), counts[k]);
      iir::realFeedBack<2, S>(sums[k].data(), alone[k].data(), counts[k], tables[k].data(), 2,
                              finite[k]);
    }
    iir::sectionFeedBacks<K, S>(sumsOf, outputs, counts, tablesOf, finite);
    for (std::size_t k = 0; k < K; ++k)
      EXPECT_EQ(std::memcmp(alone[k].data(), together[k].data(), alone[k].size() * sizeof(T)), 0)
          << "section " << k;
  }
}

TEST(IIRBlocks, SectionsSideBySideGiveTheBitsOfEachAlone) {
  std::mt19937 rng(88);
  expectSideBySideAsAlone<float, 2, 4>(rng);
  expectSideBySideAsAlone<float, 3, 4>(rng);
  expectSideBySideAsAlone<float, 4, 4>(rng);
  expectSideBySideAsAlone<double, 4, 4>(rng);
  expectSideBySideAsAlone<double, 3, 8>(rng);
  expectSideBySideAsAlone<double, 4, 8>(rng);
}

// Cascades of double precision taps from 221 sections on: the reported size has no room for
// the tables of the whole-vector step, and the sections take the step of four outputs that it
// pays for, where they ran one sample at a time; up to 220 the wider step. Lowpass sections
// of unit gain at 0 (zeros at -1, poles of radius 0.3 to 0.6), so that 255 of them keep the
// signal's size and the error of each section shows in the output (some 6 ulps of the peak at
// 255 sections).
TEST(IIRBlocks, LongCascadesTakeTheStepTheirSizeHolds) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> radius(0.3, 0.6), angle(0, 3.1);
  std::vector<Vyx64f> taps;
  for (const auto& [sections, step] : {std::pair{220, 8}, std::pair{221, 4}, std::pair{255, 4}}) {
    while (taps.size() < 6 * static_cast<std::size_t>(sections)) {
      const double r = radius(rng), a1 = -2 * r * std::cos(angle(rng)), a2 = r * r;
      const double gain = (1 + a1 + a2) / 4;
      taps.insert(taps.end(), {gain, 2 * gain, gain, 1, a1, a2});
    }
    expectTapsFollowRecursion<Vyx64f>(Shape::biquad, sections, taps, rng,
                                      vyxsIIRGetStateSize_BiQuad_64f, vyxsIIRInit_BiQuad_64f,
                                      vyxsIIR_64f, vyxsIIR_64f_I, step);
  }
  // The narrower step keeps later inputs out of earlier outputs: a NaN in the second block of
  // a call of 2200, which the first sections filter while the later ones filter the first.
  const int sections = 221;
  int bytes = 0;
  ASSERT_EQ(vyxsIIRGetStateSize_BiQuad_64f(sections, &bytes), vyxStsOk);
  StateBuffer memory;
  Vyx8u* buffer = memory.make(bytes);
  std::vector<Vyx64f> x(2200), clean(x.size()), y(x.size());
  for (Vyx64f& v : x) v = std::uniform_real_distribution<double>(-1, 1)(rng);
  VyxsIIRState* state = nullptr;
  ASSERT_EQ(vyxsIIRInit_BiQuad_64f(&state, taps.data(), sections, nullptr, buffer), vyxStsOk);
  ASSERT_EQ(vyxsIIR_64f(x.data(), clean.data(), 2200, state), vyxStsOk);
  for (int at = 1030; at < 1038; ++at) {
    std::vector<Vyx64f> spoiled = x;
    spoiled[at] = std::numeric_limits<double>::quiet_NaN();
    ASSERT_EQ(vyxsIIRInit_BiQuad_64f(&state, taps.data(), sections, nullptr, buffer), vyxStsOk);
    ASSERT_EQ(vyxsIIR_64f(spoiled.data(), y.data(), 2200, state), vyxStsOk);
    ASSERT_EQ(std::memcmp(y.data(), clean.data(), static_cast<std::size_t>(at) * sizeof(double)), 0)
        << at;
    ASSERT_TRUE(std::isnan(y[at])) << at;
  }
}

// The order of the states whose tables the feed-forward tests below read.
constexpr int kUnitOrder = 9;

// The look-ahead tables that the feed-forward pass reads, of a state of order 9 whose ten
// feed-forward taps and first feedback tap are 1, in a buffer of exactly the reported size.
template <class Tap>
const Tap* unitTapTables(VyxStatus (*size)(int, int*),
                         VyxStatus (*init)(VyxsIIRState**, const Tap*, int, const Tap*, Vyx8u*),
                         StateBuffer& memory) {
  std::vector<Tap> taps(2 * (kUnitOrder + 1), narrowTo<Tap>(Wide{}));
  std::fill_n(taps.begin(), kUnitOrder + 2, narrowTo<Tap>(Wide{1}));
  int bytes = 0;
  VyxsIIRState* state = nullptr;
  if (size(kUnitOrder, &bytes) != vyxStsOk ||
      init(&state, taps.data(), kUnitOrder, nullptr, memory.make(bytes)) != vyxStsOk)
    return nullptr;
  return static_cast<const Tap*>(state->lookAhead);
}

// The feed-forward pass on inputs whose every product with the taps is -0 (real parts; the
// imaginary parts are +0): with double precision taps the sum starts with the oldest products
// and is -0, with single precision taps it starts at 0 and is +0. Sums of part of a vector
// and of several vectors.
template <class Tap>
void expectZeroSums(VyxStatus (*size)(int, int*),
                    VyxStatus (*init)(VyxsIIRState**, const Tap*, int, const Tap*, Vyx8u*)) {
  using R = Component<Tap>;
  constexpr int n = kUnitOrder;
  StateBuffer memory;
  const Tap* tables = unitTapTables(size, init, memory);
  ASSERT_NE(tables, nullptr);
  const R negativeZero = -R(0);
  Tap x;
  if constexpr (kComplex<Tap>)
    x = {negativeZero, R(0)};
  else
    x = negativeZero;
  const R real = sizeof(R) == 8 ? negativeZero : R(0);
  for (int count : {1, 7, 30}) {
    const std::vector<Tap> in(static_cast<std::size_t>(count + n), x);
    std::vector<Tap> w(static_cast<std::size_t>(count));
    EXPECT_TRUE(iir::feedForward(in.data(), w.data(), count, tables, n));
    for (const Tap& sum : w) {
      if constexpr (kComplex<Tap>) {
        EXPECT_TRUE(sameBits(sum.re, real)) << count;
        EXPECT_TRUE(sameBits(sum.im, R(0))) << count;
      } else {
        EXPECT_TRUE(sameBits(sum, real)) << count;
      }
    }
  }
}

// The feed-forward pass says whether its sums are all finite: not where an input that a sum
// reads is infinite or NaN, or where finite products overflow; yes where the infinity lies past
// the inputs it reads. Over part of a vector and several vectors.
template <std::floating_point T>
void expectFiniteSums(VyxStatus (*size)(int, int*),
                      VyxStatus (*init)(VyxsIIRState**, const T*, int, const T*, Vyx8u*)) {
  constexpr int n = kUnitOrder;
  StateBuffer memory;
  const T* tables = unitTapTables(size, init, memory);
  ASSERT_NE(tables, nullptr);
  const T inf = std::numeric_limits<T>::infinity(), big = std::numeric_limits<T>::max() / 4;
  struct Case {
    int count, at;
    T value;
    bool finite;
  };
  for (const Case& c :
       {Case{7, 3, inf, false}, Case{30, 38, -inf, false},
        Case{30, 20, std::numeric_limits<T>::quiet_NaN(), false}, Case{30, 39, inf, true},
        Case{7, 16, inf, true}, Case{30, 0, big, false}, Case{1, 0, T(0.5), true}}) {
    std::vector<T> in(static_cast<std::size_t>(c.count + n + 1), T(0.25));
    in[static_cast<std::size_t>(c.at)] = c.value;
    // Several large values, so that their sum overflows.
    if (c.value == big)
      for (int k = 1; k < 8; ++k) in[static_cast<std::size_t>(c.at + k)] = big;
    std::vector<T> w(static_cast<std::size_t>(c.count));
    const bool finite = iir::feedForward(in.data(), w.data(), c.count, tables, n);
    EXPECT_EQ(finite, c.finite) << c.count << " at " << c.at;
    EXPECT_EQ(finite, iir::allFinite(w.data(), c.count)) << c.count << " at " << c.at;
  }
}

TEST(IIRBlocks, FeedForwardSaysWhetherItsSumsAreFinite) {
  expectFiniteSums<float>(vyxsIIRGetStateSize_32f, vyxsIIRInit_32f);
  expectFiniteSums<double>(vyxsIIRGetStateSize_64f, vyxsIIRInit_64f);
}

TEST(IIRBlocks, SignOfZeroSums) {
  expectZeroSums<Vyx32f>(vyxsIIRGetStateSize_32f, vyxsIIRInit_32f);
  expectZeroSums<Vyx64f>(vyxsIIRGetStateSize_64f, vyxsIIRInit_64f);
  expectZeroSums<Vyx32fc>(vyxsIIRGetStateSize_32fc, vyxsIIRInit_32fc);
  expectZeroSums<Vyx64fc>(vyxsIIRGetStateSize_64fc, vyxsIIRInit_64fc);
}

// A kind of float data whose taps are double converts its samples exactly and runs them
// through the blocks of the native kind of its taps, as both state them: blocks of 1024
// samples, the two passes above 4 times the sections, the same first outputs and lines. So a
// cascade of 80 sections, on calls of 1024 and 1500 samples, leaves the native kind's delay
// line to the bit, and the same outputs rounded to the data type.
template <class Tap, class Data>
void expectNativeBlocks(VyxStatus (*size)(int, int*), VyxStatus (*nativeSize)(int, int*),
                        VyxStatus (*init)(VyxsIIRState**, const Tap*, int, const Tap*, Vyx8u*),
                        VyxStatus (*nativeInit)(VyxsIIRState**, const Tap*, int, const Tap*,
                                                Vyx8u*),
                        VyxStatus (*run)(const Data*, Data*, int, VyxsIIRState*, int),
                        VyxStatus (*nativeRun)(const Tap*, Tap*, int, VyxsIIRState*),
                        VyxStatus (*getLine)(const VyxsIIRState*, Tap*),
                        VyxStatus (*nativeGetLine)(const VyxsIIRState*, Tap*)) {
  using D = Component<Data>;
  constexpr int kSections = 80;
  std::mt19937 rng(kSections);
  const std::vector<Tap> taps = randomTaps<Tap>(Shape::biquad, kSections, rng);
  int bytes = 0, nativeBytes = 0;
  ASSERT_EQ(size(kSections, &bytes), vyxStsOk);
  ASSERT_EQ(nativeSize(kSections, &nativeBytes), vyxStsOk);
  StateBuffer memory;
  VyxsIIRState *state = nullptr, *native = nullptr;
  ASSERT_EQ(init(&state, taps.data(), kSections, nullptr, memory.make(bytes)), vyxStsOk);
  ASSERT_EQ(nativeInit(&native, taps.data(), kSections, nullptr, memory.make(nativeBytes)),
            vyxStsOk);
  ASSERT_NE(native->lookAhead, nullptr);
  std::uniform_int_distribution<int> sample(-20000, 20000);
  for (int len : {1024, 1500}) {
    std::vector<Data> x(static_cast<std::size_t>(len)), y(x.size());
    std::vector<Tap> wide(x.size()), z(x.size());
    for (std::size_t t = 0; t < x.size(); ++t) {
      x[t] = narrowTo<Data>(
          Wide{static_cast<long double>(sample(rng)), static_cast<long double>(sample(rng))});
      wide[t] = narrowTo<Tap>(widen(x[t]));
    }
    ASSERT_EQ(run(x.data(), y.data(), len, state, 0), vyxStsOk);
    ASSERT_EQ(nativeRun(wide.data(), z.data(), len, native), vyxStsOk);
    if constexpr (std::is_floating_point_v<D>) {
      for (std::size_t t = 0; t < x.size(); ++t)
        ASSERT_TRUE(sameBits(y[t], narrowTo<Data>(widen(z[t])))) << len << " " << t;
    }
    std::vector<Tap> line(2 * kSections), nativeLine(2 * kSections);
    ASSERT_EQ(getLine(state, line.data()), vyxStsOk);
    ASSERT_EQ(nativeGetLine(native, nativeLine.data()), vyxStsOk);
    for (std::size_t k = 0; k < line.size(); ++k)
      ASSERT_EQ(widen(line[k]), widen(nativeLine[k])) << len << " " << k;
  }
}

TEST(IIRBlocks, ConvertedKindsRunTheNativeBlocks) {
  expectNativeBlocks<Vyx64f, Vyx32f>(vyxsIIRGetStateSize64f_BiQuad_32f,
                                     vyxsIIRGetStateSize_BiQuad_64f, vyxsIIRInit64f_BiQuad_32f,
                                     vyxsIIRInit_BiQuad_64f, unscaled<Vyx32f, vyxsIIR64f_32f>,
                                     vyxsIIR_64f, vyxsIIRGetDlyLine64f_32f, vyxsIIRGetDlyLine_64f);
  expectNativeBlocks<Vyx64fc, Vyx32fc>(
      vyxsIIRGetStateSize64fc_BiQuad_32fc, vyxsIIRGetStateSize_BiQuad_64fc,
      vyxsIIRInit64fc_BiQuad_32fc, vyxsIIRInit_BiQuad_64fc, unscaled<Vyx32fc, vyxsIIR64fc_32fc>,
      vyxsIIR_64fc, vyxsIIRGetDlyLine64fc_32fc, vyxsIIRGetDlyLine_64fc);
}

// A block longer than 4n rebuilds the line from its last n inputs and outputs, from 0 and the
// oldest first, d(k) = sum over m = n .. k+1 of b(m) x(L+k-m) - a(m) y(L+k-m), as each kind
// states it: real 32-bit data of double taps in pairs, each term's products rounded and the
// term added whole; 16-bit data of double taps in pairs spread over eight partial sums, in
// fused steps; 16-bit data of single precision taps in halves, in fused steps. The fixture: a
// free response (b0 = b1 = 0, the line given, every input 0 but the last two, which meet only
// zero taps on their way to the outputs) through feedback taps that are powers of two, so that
// the outputs are exact whatever order the recursion sums in, while the last inputs' products
// round.
enum class Rebuild { pairs, spreadPairs, fusedHalves };

template <class Tap, class Data>
void expectLineRebuild(VyxStatus (*size)(int, int*),
                       VyxStatus (*init)(VyxsIIRState**, const Tap*, int, const Tap*, Vyx8u*),
                       VyxStatus (*run)(const Data*, Data*, int, VyxsIIRState*, int),
                       VyxStatus (*getLine)(const VyxsIIRState*, Tap*), Rebuild rebuild,
                       const std::vector<Tap>& feedback) {
  constexpr int n = 3, len = 4 * n + 1;
  std::mt19937 rng(53);
  std::uniform_real_distribution<Tap> tap(-1, 1);
  std::uniform_int_distribution<int> whole(-7, 7), input(-1000, 1000);
  for (int trial = 0; trial < 100; ++trial) {
    SCOPED_TRACE(trial);
    std::vector<Tap> taps = {0, 0, tap(rng), tap(rng)};
    taps.insert(taps.end(), feedback.begin(), feedback.end());
    std::vector<Tap> line(n);
    for (Tap& v : line) v = static_cast<Tap>(whole(rng));
    int bytes = 0;
    ASSERT_EQ(size(n, &bytes), vyxStsOk);
    StateBuffer memory;
    VyxsIIRState* state = nullptr;
    ASSERT_EQ(init(&state, taps.data(), n, line.data(), memory.make(bytes)), vyxStsOk);
    ASSERT_NE(state->lookAhead, nullptr);
    std::vector<Data> x(len), y(len);
    x[len - 2] = static_cast<Data>(input(rng));
    x[len - 1] = static_cast<Data>(input(rng));
    ASSERT_EQ(run(x.data(), y.data(), len, state, 0), vyxStsOk);

    // The outputs, exact: the recursion on the given line.
    std::vector<Tap> out(len), d = line;
    d.push_back(0);
    for (int t = 0; t < len; ++t) {
      const Tap u = static_cast<Tap>(x[t]);
      out[t] = taps[0] * u + d[0];
      for (int k = 0; k < n; ++k) d[k] = (taps[k + 1] * u - taps[n + 2 + k] * out[t]) + d[k + 1];
    }
    std::vector<Tap> got(n);
    ASSERT_EQ(getLine(state, got.data()), vyxStsOk);
    for (int k = 0; k < n; ++k) {
      const auto b = [&](int m) { return taps[m]; };
      const auto a = [&](int m) { return taps[n + 1 + m]; };
      const auto in = [&](int m) { return static_cast<Tap>(x[len + k - m]); };
      const auto was = [&](int m) { return out[len + k - m]; };
      Tap want = 0;
      if (rebuild == Rebuild::pairs) {
        for (int m = n; m > k; --m)
          want = sum(want, difference(product(in(m), b(m)), product(a(m), was(m))));
      } else if (rebuild == Rebuild::spreadPairs) {
        Tap p[8] = {};
        for (int m = n; m > k; --m)
          p[(n - m) % 8] = std::fma(-a(m), was(m), std::fma(b(m), in(m), p[(n - m) % 8]));
        want = sum(sum(sum(p[0], p[4]), sum(p[2], p[6])), sum(sum(p[1], p[5]), sum(p[3], p[7])));
      } else {
        for (int m = n; m > k; --m) want = std::fma(b(m), in(m), want);
        for (int m = n; m > k; --m) want = std::fma(-a(m), was(m), want);
      }
      ASSERT_TRUE(sameBits(got[k], want)) << "line value " << k;
    }
  }
}

TEST(IIRBlocks, LineRebuiltAsEachKindStates) {
  expectLineRebuild<Vyx64f, Vyx32s>(vyxsIIRGetStateSize64f_32s, vyxsIIRInit64f_32s,
                                    vyxsIIR64f_32s_Sfs, vyxsIIRGetDlyLine64f_32s, Rebuild::pairs,
                                    {1, -0.5, 0.25, -0.125});
  expectLineRebuild<Vyx64f, Vyx16s>(vyxsIIRGetStateSize64f_16s, vyxsIIRInit64f_16s,
                                    vyxsIIR64f_16s_Sfs, vyxsIIRGetDlyLine64f_16s,
                                    Rebuild::spreadPairs, {1, -0.5, 0.25, -0.125});
  // Single precision keeps the outputs exact with one feedback tap.
  expectLineRebuild<Vyx32f, Vyx16s>(vyxsIIRGetStateSize32f_16s, vyxsIIRInit32f_16s,
                                    vyxsIIR32f_16s_Sfs, vyxsIIRGetDlyLine32f_16s,
                                    Rebuild::fusedHalves, {1, -0.5, 0, 0});
}

}  // namespace
}  // namespace vyx::test
