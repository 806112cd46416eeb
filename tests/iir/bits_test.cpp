// The same bits from every build: the one-sample recursion of complex taps against each of its
// rounded operations done in a wider type, and filters of order 40 whose verdict of Init lies
// near its bound, by their engine and a digest of their outputs.
#include <cstring>

#include "iir/iir_support.h"
#include "iir/state.h"
#include "support/digest.h"

namespace vyx::test {
namespace {

// The complex product of a tap and a value: (tr vr - ti vi, tr vi + ti vr), every product
// rounded; or, for the native kind of double precision taps, its real part as one fused step
// after the rounded product ti vi, and its imaginary part likewise.
template <class Tap>
Tap tapProduct(Tap t, Tap v) {
  if constexpr (std::is_same_v<Tap, Vyx64fc>)
    return {std::fma(t.re, v.re, -product(t.im, v.im)), std::fma(t.re, v.im, product(t.im, v.re))};
  else
    return {difference(product(t.re, v.re), product(t.im, v.im)),
            sum(product(t.re, v.im), product(t.im, v.re))};
}

template <class Tap>
Tap add(Tap a, Tap b) {
  return {sum(a.re, b.re), sum(a.im, b.im)};
}
template <class Tap>
Tap subtract(Tap a, Tap b) {
  return {difference(a.re, b.re), difference(a.im, b.im)};
}

// Calls no longer than 4n run the one-sample recursion, y = b0 x + d0,
// d(k) = (b(k+1) x - a(k+1) y) + d(k+1), on the stored taps: the outputs are those of each
// operation rounded on its own, bit for bit.
template <class Tap>
void expectComplexStepsRounded(VyxStatus (*size)(int, int*),
                               VyxStatus (*init)(VyxsIIRState**, const Tap*, int, const Tap*,
                                                 Vyx8u*),
                               VyxStatus (*run)(const Tap*, Tap*, int, VyxsIIRState*)) {
  constexpr int n = 12;
  std::mt19937 rng(2024);
  const std::vector<Tap> taps = randomTaps<Tap>(Shape::order, n, rng, 0.85L);
  int bytes = 0;
  ASSERT_EQ(size(n, &bytes), vyxStsOk);
  StateBuffer memory;
  VyxsIIRState* state = nullptr;
  ASSERT_EQ(init(&state, taps.data(), n, nullptr, memory.make(bytes)), vyxStsOk);
  const Tap* stored = iir::tapsOf<Tap>(state);
  std::vector<Tap> x(600), y(x.size());
  std::uniform_real_distribution<long double> value(-1, 1);
  for (Tap& v : x) {
    const long double re = value(rng);
    v = narrowTo<Tap>(Wide{re, value(rng)});
  }
  for (int done = 0, len = 1; done < static_cast<int>(x.size()); done += len, len = len % 41 + 7) {
    len = std::min(len, static_cast<int>(x.size()) - done);
    ASSERT_EQ(run(x.data() + done, y.data() + done, len, state), vyxStsOk);
  }
  std::vector<Tap> line(n + 1, Tap{});
  for (std::size_t t = 0; t < x.size(); ++t) {
    const Tap out = add(tapProduct(stored[0], x[t]), line[0]);
    for (int k = 0; k < n; ++k)
      line[k] = add(subtract(tapProduct(stored[k + 1], x[t]), tapProduct(stored[n + 1 + k], out)),
                    line[k + 1]);
    ASSERT_EQ(std::memcmp(&out, &y[t], sizeof(Tap)), 0) << t;
  }
}

TEST(IIRBits, ComplexStepsRoundEveryProduct) {
  expectComplexStepsRounded<Vyx32fc>(vyxsIIRGetStateSize_32fc, vyxsIIRInit_32fc, vyxsIIR_32fc);
  expectComplexStepsRounded<Vyx64fc>(vyxsIIRGetStateSize_64fc, vyxsIIRInit_64fc, vyxsIIR_64fc);
}

// FNV-1a over the bytes of the outputs.
template <class T>
std::uint64_t digestOf(const std::vector<T>& values) {
  std::uint64_t hash = kDigestStart;
  foldDigest(hash, values.data(), values.size() * sizeof(T));
  return hash;
}

struct Expected {
  unsigned seed;
  int step;  // the outputs of a step of the blocks that Init kept, or 0 for none
  std::uint64_t digest;
};

// Order 40 with poles up to 0.85: the probe's errors of the blocks and of the one-sample
// recursion lie close together, so that one differing rounding in the probe would change the
// verdict (for double precision taps, on the widest step and then on the narrower one). A
// stream of 3000 samples in calls of 1100, 1, 160 (the one-sample recursion) and the rest.
template <class Tap>
void expectSameBits(VyxStatus (*size)(int, int*),
                    VyxStatus (*init)(VyxsIIRState**, const Tap*, int, const Tap*, Vyx8u*),
                    VyxStatus (*run)(const Tap*, Tap*, int, VyxsIIRState*),
                    std::initializer_list<Expected> cases) {
  constexpr int n = 40;
  constexpr bool kComplexTaps = kComplex<Tap>;
  for (const Expected& expected : cases) {
    SCOPED_TRACE(expected.seed);
    std::mt19937 rng(expected.seed);
    std::uniform_real_distribution<long double> value(-1, 1);
    const auto draw = [&] {
      const long double re = value(rng);
      return narrowTo<Tap>(Wide{re, kComplexTaps ? value(rng) : 0});
    };
    const Wide a0 = kComplexTaps ? Wide{1.5L, -0.5L} : Wide{2.0L};
    std::vector<Tap> taps;
    for (int k = 0; k <= n; ++k) taps.push_back(draw());
    for (const Wide& a : polynomialOf(ringRoots(n, kComplexTaps, rng, 0.85L)))
      taps.push_back(narrowTo<Tap>(a * a0));
    int bytes = 0;
    ASSERT_EQ(size(n, &bytes), vyxStsOk);
    StateBuffer memory;
    VyxsIIRState* state = nullptr;
    ASSERT_EQ(init(&state, taps.data(), n, nullptr, memory.make(bytes)), vyxStsOk);
    EXPECT_EQ(state->lookAhead != nullptr ? state->blockStep : 0, expected.step);
    std::vector<Tap> x(3000), y(x.size());
    for (Tap& v : x) v = draw();
    int done = 0;
    for (int len : {1100, 1, 160, 1739}) {
      ASSERT_EQ(run(x.data() + done, y.data() + done, len, state), vyxStsOk);
      done += len;
    }
    EXPECT_EQ(digestOf(y), expected.digest) << std::hex << digestOf(y);
  }
}

TEST(IIRBits, EveryBuildGivesTheSameVerdictAndOutputs) {
  expectSameBits<Vyx32f>(vyxsIIRGetStateSize_32f, vyxsIIRInit_32f, vyxsIIR_32f,
                         {{1, 4, 0xee7d0c91a04e4e54ULL},
                          {6, 4, 0x6d5c841ea876fe93ULL},
                          {2, 0, 0x083eba620f378172ULL},
                          {3, 0, 0x985a15f0de0d4a88ULL}});
  expectSameBits<Vyx64f>(vyxsIIRGetStateSize_64f, vyxsIIRInit_64f, vyxsIIR_64f,
                         {{1, 4, 0xefcf85830940e0f1ULL},
                          {6, 8, 0x029d5485832ea871ULL},
                          {2, 0, 0xe534ca0cc53e8e47ULL},
                          {3, 0, 0x125e2a3dc145b402ULL}});
  expectSameBits<Vyx32fc>(vyxsIIRGetStateSize_32fc, vyxsIIRInit_32fc, vyxsIIR_32fc,
                          {{3, 4, 0xcb5bf3f525d2f976ULL},
                           {7, 4, 0xc57b3db88a907494ULL},
                           {1, 0, 0x00a50c2ba39f08f9ULL},
                           {2, 0, 0xc5f51bcf3b9e956fULL}});
  expectSameBits<Vyx64fc>(vyxsIIRGetStateSize_64fc, vyxsIIRInit_64fc, vyxsIIR_64fc,
                          {{2, 2, 0x19efa9923bc6c47eULL},
                           {7, 4, 0x6b564d239bbd7b9fULL},
                           {1, 0, 0x549e6f04ae279794ULL},
                           {3, 0, 0xcfd5d1f39ab0446dULL}});
}

}  // namespace
}  // namespace vyx::test
