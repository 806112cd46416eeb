// The zero-phase filter against forward-backward filtering of the reflected signal in long
// double, its steady state, and its checks.
#include <climits>

#include "iir/iir_support.h"

namespace vyx::test {
namespace {

// The steady state of the transposed direct form II for a unit input, from the normalised taps.
std::vector<Wide> steadyState(const std::vector<Wide>& taps, int n) {
  // The taps hold b0 to bn and then a0 to an, so a0 sits at n + 1; every tap is divided by it.
  const Wide a0 = taps[n + 1];
  Wide gainNum = 0, gainDen = 0;
  for (int k = 0; k <= n; ++k) {
    gainNum += taps[k] / a0;
    gainDen += taps[n + 1 + k] / a0;
  }
  // In the steady state input and output are constant, so the output is the gain at frequency
  // zero, the sum of the b taps over the sum of the a taps. The a taps must not sum to zero.
  const Wide y = gainNum / gainDen;
  std::vector<Wide> z(n);
  // Each element needs the one after it, so the loop runs from the last down. For b = 0.25 0.5
  // 0.25 and a = 1 -0.5 0.25, y is 4/3, z[1] = 0.25 - 0.25 * 4/3 = -1/12 and z[0] = 0.5 + 0.5 *
  // 4/3 - 1/12 = 13/12.
  for (int k = n - 1; k >= 0; --k)
    z[k] = (taps[k + 1] - taps[n + 2 + k] * y) / a0 + (k + 1 < n ? z[k + 1] : Wide{});
  return z;
}

// Extends the signal by 3 n samples at both ends, filters it, reverses the result, filters again
// and cuts the extensions off. The second pass over reversed time cancels the phase shift of the
// first. x needs at least 3 n + 1 samples, since the reflection reads x[3 n].
std::vector<long double> zeroPhaseReference(const std::vector<Wide>& taps, int n,
                                            const std::vector<long double>& x) {
  const std::size_t m = x.size(), reach = 3 * static_cast<std::size_t>(n);
  std::vector<Wide> e;
  // Reflects through the end point rather than mirroring, so level and slope carry on: with n = 1
  // and x = 1 2 3 4 the prefix is -2 -1 0.
  for (std::size_t i = 0; i < reach; ++i) e.push_back(2 * x[0] - x[reach - i]);
  for (long double v : x) e.push_back(v);
  for (std::size_t i = 0; i < reach; ++i) e.push_back(2 * x[m - 1] - x[m - 2 - i]);
  const std::vector<Wide> z = steadyState(taps, n);
  ReferenceFilter forward{Shape::order, n, taps, {}};
  // Scaling the unit steady state by the first extended value starts the filter as if that value
  // had been fed in forever, which avoids a start-up transient.
  for (const Wide& v : z) forward.line.push_back(v * e[0]);
  std::vector<Wide> y = forward.run(e);
  std::reverse(y.begin(), y.end());
  ReferenceFilter backward{Shape::order, n, taps, {}};
  for (const Wide& v : z) backward.line.push_back(v * y[0]);
  y = backward.run(y);
  std::vector<long double> out(m);
  // y still runs backwards in time, so sample i, at reach + i in the extended signal, is counted
  // from the end.
  for (std::size_t i = 0; i < m; ++i) out[i] = y[y.size() - 1 - reach - i].real();
  return out;
}

// The entry points of one type combination. Tap is the type of the taps and the delay line, Data
// that of the samples.
template <class Tap, class Data>
struct ZeroPhaseCase {
  const char* name;
  VyxStatus (*size)(int, int*);
  VyxStatus (*init)(VyxsIIRState**, const Tap*, int, const Tap*, Vyx8u*);
  VyxStatus (*run)(const Data*, Data*, int, VyxsIIRState*);
  VyxStatus (*runInPlace)(Data*, int, VyxsIIRState*);
  VyxStatus (*getLine)(const VyxsIIRState*, Tap*);
  VyxStatus (*setLine)(VyxsIIRState*, const Tap*);
  long double tolerance;
};

template <class Tap, class Data>
void checkZeroPhase(const ZeroPhaseCase<Tap, Data>& c) {
  SCOPED_TRACE(c.name);
  // The fixed seed makes every run draw the same taps and signals.
  std::mt19937 rng(99);
  for (int n : {1, 2, 4, 7}) {
    const std::vector<Tap> taps = randomTaps<Tap>(Shape::order, n, rng);
    std::vector<Wide> wideTaps;
    for (Tap t : taps) wideTaps.push_back(widen(t));
    int bytes = 0;
    ASSERT_EQ(c.size(n, &bytes), vyxStsOk);
    StateBuffer memory;
    VyxsIIRState* state = nullptr;
    ASSERT_EQ(c.init(&state, taps.data(), n, nullptr, memory.make(bytes)), vyxStsOk);
    const std::vector<Wide> z = steadyState(wideTaps, n);
    std::vector<Tap> line(n);
    ASSERT_EQ(c.getLine(state, line.data()), vyxStsOk);
    for (int k = 0; k < n; ++k) EXPECT_NEAR(widen(line[k]).real(), z[k].real(), c.tolerance * 10);
    // 3 n + 1 is the shortest length accepted; 3 n is refused further down.
    for (int m : {3 * n + 1, 200, 1024, 1025, 3000}) {
      SCOPED_TRACE(m);
      std::vector<Data> x(m);
      std::vector<long double> wide(m);
      for (int i = 0; i < m; ++i) {
        x[i] = static_cast<Data>(std::sin(0.01 * i) +
                                 0.3 * std::uniform_real_distribution<>(-1, 1)(rng));
        // Taken after the rounding to Data, so the reference filters exactly the samples the
        // library gets.
        wide[i] = x[i];
      }
      const std::vector<long double> want = zeroPhaseReference(wideTaps, n, wide);
      // Starting at 1 keeps the tolerance from shrinking with a small output.
      long double peak = 1;
      for (long double v : want) peak = std::max(peak, std::abs(v));
      Fenced<Data> src(m), dst(m), same(m);
      std::copy(x.begin(), x.end(), src.data());
      std::copy(x.begin(), x.end(), same.data());
      std::vector<Data> inPlace = x;
      ASSERT_EQ(c.run(src.data(), dst.data(), m, state), vyxStsOk);
      ASSERT_EQ(c.runInPlace(inPlace.data(), m, state), vyxStsOk);
      ASSERT_EQ(c.run(same.data(), same.data(), m, state), vyxStsOk);
      for (int i = 0; i < m; ++i) {
        ASSERT_NEAR(dst[i], want[i], c.tolerance * peak) << i;
        // In-place calls must match the separate-buffer result bit for bit, not just within the
        // tolerance.
        ASSERT_EQ(inPlace[i], dst[i]) << i;
        ASSERT_EQ(same[i], dst[i]) << i;
      }
      // Every call ends with the steady state in the line.
      std::vector<Tap> after(n);
      ASSERT_EQ(c.getLine(state, after.data()), vyxStsOk);
      EXPECT_EQ(after, line);
    }
    // A line set by the caller starts the next forward pass, scaled by the first extended
    // value; null restores the steady state.
    std::vector<Tap> zeros(n);
    ASSERT_EQ(c.setLine(state, zeros.data()), vyxStsOk);
    std::vector<Data> x(300, Data(1)), y(300), again(300);
    ASSERT_EQ(c.run(x.data(), y.data(), 300, state), vyxStsOk);
    // The call before left the steady state in the line, so this one no longer starts from zeros
    // and the outputs differ.
    ASSERT_EQ(c.run(x.data(), again.data(), 300, state), vyxStsOk);
    EXPECT_NE(y, again);
    // Zeros go in first so that the null call has something to undo.
    ASSERT_EQ(c.setLine(state, zeros.data()), vyxStsOk);
    ASSERT_EQ(c.setLine(state, nullptr), vyxStsOk);
    ASSERT_EQ(c.run(x.data(), y.data(), 300, state), vyxStsOk);
    EXPECT_EQ(y, again);
    // Checks: the kind first, then the length.
    EXPECT_EQ(c.run(x.data(), y.data(), 3 * n, state), vyxStsTooFewSamplesIIRIIR);
    EXPECT_EQ(c.run(x.data(), y.data(), INT_MIN, state), vyxStsTooFewSamplesIIRIIR);
    EXPECT_EQ(c.run(x.data(), nullptr, 300, state), vyxStsNullPointer);
  }
}

TEST(IIRZeroPhase, AgainstForwardBackward) {
  checkZeroPhase<Vyx32f, Vyx32f>({"32f", vyxsIIRIIRGetStateSize_32f, vyxsIIRIIRInit_32f,
                                  vyxsIIRIIR_32f, vyxsIIRIIR_32f_I, vyxsIIRIIRGetDlyLine_32f,
                                  vyxsIIRIIRSetDlyLine_32f, 2e-4L});
  checkZeroPhase<Vyx64f, Vyx64f>({"64f", vyxsIIRIIRGetStateSize_64f, vyxsIIRIIRInit_64f,
                                  vyxsIIRIIR_64f, vyxsIIRIIR_64f_I, vyxsIIRIIRGetDlyLine_64f,
                                  vyxsIIRIIRSetDlyLine_64f, 1e-11L});
  // Taps and line are double here but samples are single, hence a tolerance between the other two.
  checkZeroPhase<Vyx64f, Vyx32f>({"64f_32f", vyxsIIRIIRGetStateSize64f_32f, vyxsIIRIIRInit64f_32f,
                                  vyxsIIRIIR64f_32f, vyxsIIRIIR64f_32f_I,
                                  vyxsIIRIIRGetDlyLine64f_32f, vyxsIIRIIRSetDlyLine64f_32f, 2e-6L});
}

TEST(IIRZeroPhase, SteadyState) {
  Fenced<Vyx8u> buffer(40000);
  VyxsIIRState* state = nullptr;
  Vyx64f z[2];
  // Order 1, b = 0.2 0.2, a = 1 -0.6: 0.8; the same taps doubled give the same.
  for (Vyx64f scale : {1.0, 2.0}) {
    const Vyx64f taps[] = {0.2 * scale, 0.2 * scale, scale, -0.6 * scale};
    // The gain is 0.4 / 0.4 = 1, so z = 0.2 + 0.6 * 1 = 0.8.
    ASSERT_EQ(vyxsIIRIIRInit_64f(&state, taps, 1, nullptr, buffer.data()), vyxStsOk);
    ASSERT_EQ(vyxsIIRIIRGetDlyLine_64f(state, z), vyxStsOk);
    EXPECT_NEAR(z[0], 0.8, 1e-15);
  }
  const Vyx64f order2[] = {0.25, 0.5, 0.25, 1, -0.5, 0.25};
  ASSERT_EQ(vyxsIIRIIRInit_64f(&state, order2, 2, nullptr, buffer.data()), vyxStsOk);
  ASSERT_EQ(vyxsIIRIIRGetDlyLine_64f(state, z), vyxStsOk);
  EXPECT_NEAR(z[0], 13.0 / 12, 1e-15);
  EXPECT_NEAR(z[1], -1.0 / 12, 1e-15);
  // No finite steady state: refused, and the state refuses to filter.
  const Vyx64f pole[] = {1, 0, 1, -1};
  // The a taps sum to 0 while the b taps sum to 1, so the gain has no finite value.
  ASSERT_EQ(vyxsIIRIIRInit_64f(&state, pole, 1, nullptr, buffer.data()), vyxStsZeroDivisor);
  Vyx64f x[8] = {1, 2, 3, 4, 5, 6, 7, 8}, y[8];
  EXPECT_EQ(vyxsIIRIIR_64f(x, y, 8, state), vyxStsWrongObject);
  const Vyx64f noA0[] = {1, 0, 0, 1};
  EXPECT_EQ(vyxsIIRIIRInit_64f(&state, noA0, 1, nullptr, buffer.data()), vyxStsZeroDivisor);
  // A pole and a zero cancelling at 1: a zero steady state.
  const Vyx64f cancel[] = {1, -1, 1, -1};
  // Both sums are 0 here, so the plain quotient would be 0 / 0; Init must accept these taps all
  // the same.
  ASSERT_EQ(vyxsIIRIIRInit_64f(&state, cancel, 1, nullptr, buffer.data()), vyxStsOk);
  ASSERT_EQ(vyxsIIRIIRGetDlyLine_64f(state, z), vyxStsOk);
  EXPECT_EQ(z[0], 0);
  // Kinds: an ordinary state, or one of another type, is refused before the length.
  const Vyx64f taps64[] = {0.5, 0.5, 1, 0};
  ASSERT_EQ(vyxsIIRInit_64f(&state, taps64, 1, nullptr, buffer.data()), vyxStsOk);
  // One sample is also too short for order 1, which needs 4, so this status shows that the kind is
  // checked first.
  EXPECT_EQ(vyxsIIRIIR_64f(x, y, 1, state), vyxStsWrongObject);
  ASSERT_EQ(vyxsIIRIIRInit_64f(&state, taps64, 1, nullptr, buffer.data()), vyxStsOk);
  EXPECT_EQ(vyxsIIRIIR_32f(reinterpret_cast<Vyx32f*>(x), reinterpret_cast<Vyx32f*>(y), 1, state),
            vyxStsWrongObject);
  EXPECT_EQ(vyxsIIRIIRGetDlyLine_32f(state, reinterpret_cast<Vyx32f*>(z)), vyxStsWrongObject);
  EXPECT_EQ(vyxsIIRIIRInit_32f(&state, nullptr, 1, nullptr, buffer.data()), vyxStsNullPointer);
  // The taps pointer is not null here, so the order is what gets refused.
  EXPECT_EQ(vyxsIIRIIRInit_32f(&state, reinterpret_cast<const Vyx32f*>(taps64), INT_MAX, nullptr,
                               buffer.data()),
            vyxStsBadIIROrder);
}

}  // namespace
}  // namespace vyx::test
