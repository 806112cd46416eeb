// The half-precision kernels themselves: the bits of every kernel as digests of seeded
// inputs, computed by the portable build and checked by every build that can run the kernels
// (the native build through the trap handler where the processor lacks the instructions); the
// symmetry of the two directions, exact impulses, and values that pin the rounding.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>
#include <vector>

#include "half_plans_long.h"
#include "half_plans_longest.h"
#include "half_plans_middle.h"
#include "half_plans_short.h"
#include "half_test_support.h"
#include "support/digest.h"
#include "transform/fp16/kernels.h"

namespace vyx::test {
namespace {

// ---- The kernels' bits ----

// A whole number as a half, rounded to nearest.
std::uint16_t halfOf(int n) {
  const float value = static_cast<float>(n);
  Vyx16f h = 0;
  EXPECT_EQ(vyxsConvert_32f16f(&value, &h, 1, vyxRoundNearest), vyxStsOk);
  return h;
}

// FNV-1a over the output's bytes.
std::uint64_t digest(const Vyx16fc* x, std::int64_t n) {
  std::uint64_t h = kDigestStart;
  foldDigest(h, x, static_cast<std::size_t>(n) * sizeof(Vyx16fc));
  return h;
}

// Every kernel, FFT orders 2 to 12 and then the DFT lengths, forward and inverse.
struct KernelCase {
  int points;
  fp16::Kernel kernel[2];
};
std::vector<KernelCase> allKernels() {
  std::vector<KernelCase> cases;
  for (int order = 2; order <= 12; ++order)
    cases.push_back({1 << order, {fp16::fftKernel(order, false), fp16::fftKernel(order, true)}});
  for (int n : fp16::kDftLengths)
    cases.push_back({n, {fp16::dftKernel(n, false), fp16::dftKernel(n, true)}});
  return cases;
}

// The digests of the kernels' outputs on seeded input, as the portable build computes them
// (DISABLED_PrintDigests writes this table); every build that runs the kernels must give them.
// [forward, inverse] by the order of allKernels().
constexpr std::uint64_t kDigests[][2] = {
#include "half_kernel_digests.inc"
};

std::vector<Vyx16fc> kernelOutput(const KernelCase& c, bool inverse) {
  const std::vector<Vyx16fc> x = seededHalves(c.points, 77 + c.points);
  std::vector<Vyx16fc> y(c.points);
  c.kernel[inverse](&x[0].re, &y[0].re);
  return y;
}

// Runs the kernels only where the processor, or the model, has the instructions.
bool kernelsRunHere() { return halfRoadRuns(); }

// Runs the kernel of x's length on x and expects the model's outputs want, each part as
// sameHalf says.
void expectKernelGives(const std::vector<C>& x, bool inverse, const std::vector<C>& want,
                       bool zeroSigns) {
  const int n = static_cast<int>(x.size());
  std::vector<C> y(x.size());
  fp16::dftKernel(n, inverse)(&x[0].re, &y[0].re);
  for (int k = 0; k < n; ++k)
    ASSERT_TRUE(sameHalf(y[k].re, want[k].re, zeroSigns) &&
                sameHalf(y[k].im, want[k].im, zeroSigns))
        << "output " << k << ": " << std::hex << y[k].re << " " << y[k].im << " for " << want[k].re
        << " " << want[k].im;
}

TEST_F(HalfTransformTest, DISABLED_PrintDigests) {
  for (const KernelCase& c : allKernels()) {
    const auto forward = kernelOutput(c, false), inverse = kernelOutput(c, true);
    std::printf("    {0x%016llXULL, 0x%016llXULL},  // %d\n",
                static_cast<unsigned long long>(digest(forward.data(), c.points)),
                static_cast<unsigned long long>(digest(inverse.data(), c.points)), c.points);
  }
}

TEST_F(HalfTransformTest, KernelsGiveTheirDigests) {
  if (!kernelsRunHere()) GTEST_SKIP() << "the trap test runs the kernels on this processor";
  const std::vector<KernelCase> cases = allKernels();
  ASSERT_EQ(cases.size(), std::size(kDigests));
  for (std::size_t i = 0; i < cases.size(); ++i)
    for (bool inverse : {false, true}) {
      const auto y = kernelOutput(cases[i], inverse);
      EXPECT_EQ(digest(y.data(), cases[i].points), kDigests[i][inverse])
          << cases[i].points << (inverse ? " inverse" : " forward");
    }
}

// The kernels of 12 to 768 points give the bits of the steps their specification states, in
// value (the signs of exact zeros and the payloads of NaN are left open), forward and inverse:
// on uniform input, on zeros of both signs, on the largest finite values, with an infinity and
// with a NaN among the points.
TEST_F(HalfTransformTest, KernelsFollowTheirStatedSteps) {
  if (!kernelsRunHere()) GTEST_SKIP() << "the trap test runs the kernels on this processor";
  for (const steps::Plan& plan : steps::plans())
    for (int input = 0; input < 6; ++input)
      for (bool inverse : {false, true}) {
        SCOPED_TRACE(testing::Message()
                     << plan.points << " points, input " << input << (inverse ? ", inverse" : ""));
        const int n = plan.points;
        const std::vector<Vyx16fc> halves = seededHalves(n, 31 * n + input);
        std::vector<C> x(static_cast<std::size_t>(n));
        for (int p = 0; p < n; ++p) {
          const auto bits = static_cast<std::uint16_t>(halves[p].re ^ halves[p].im);
          switch (input) {
            case 2:  // zeros of both signs, and +-0.5
              x[p] = {static_cast<std::uint16_t>(bits & 0x8800),
                      static_cast<std::uint16_t>((bits << 4) & 0xB800)};
              break;
            case 3:  // the largest finite values
              x[p] = {static_cast<std::uint16_t>(0x7BFF | (bits & 0x8000)),
                      static_cast<std::uint16_t>(0x7BFF | ((bits << 1) & 0x8000))};
              break;
            default:
              x[p] = {halves[p].re, halves[p].im};
          }
        }
        if (input == 4) x[static_cast<std::size_t>(n / 3 + 1)].im = 0xFC00;
        if (input == 5) x[static_cast<std::size_t>(n / 2 + 1)].re = 0x7E00;
        expectKernelGives(x, inverse, steps::transform(plan, x, inverse), false);
      }
}

// Every kernel length is there once, and each kernel is of its own length.
TEST_F(HalfTransformTest, EveryLengthHasItsKernel) {
  for (int order = 2; order <= 12; ++order) {
    EXPECT_NE(fp16::fftKernel(order, false), nullptr);
    EXPECT_NE(fp16::fftKernel(order, true), nullptr);
  }
  for (int order : {0, 1, 13, -1}) EXPECT_EQ(fp16::fftKernel(order, false), nullptr);
  for (int n : fp16::kDftLengths) {
    EXPECT_NE(fp16::dftKernel(n, false), nullptr) << n;
    EXPECT_NE(fp16::dftKernel(n, true), nullptr) << n;
  }
  for (int n : {1, 4, 50, 1024, 4096}) EXPECT_EQ(fp16::dftKernel(n, false), nullptr);
}

// The inverse of x is the conjugate of the forward transform of conj(x), in value, except at
// the twelve lengths whose forward first stage takes the root first in some products: there the
// last bits differ. An impulse at 0 gives (1, +0) everywhere, both ways.
TEST_F(HalfTransformTest, KernelsInvertByConjugationAndKeepImpulsesExact) {
  if (!kernelsRunHere()) GTEST_SKIP() << "the trap test runs the kernels on this processor";
  constexpr int kRootFirst[] = {864,  972,  1200, 1296, 1440, 1620,
                                1728, 1944, 2160, 2592, 2700, 2880};
  for (const KernelCase& c : allKernels()) {
    SCOPED_TRACE(c.points);
    const std::vector<Vyx16fc> x = seededHalves(c.points, c.points);
    std::vector<Vyx16fc> conjugated = x, forward(c.points), inverse(c.points);
    for (auto& v : conjugated) v.im ^= 0x8000;
    c.kernel[0](&conjugated[0].re, &forward[0].re);
    c.kernel[1](&x[0].re, &inverse[0].re);
    int differ = 0;
    for (int k = 0; k < c.points; ++k)
      differ += halfValue(forward[k].re) != halfValue(inverse[k].re) ||
                halfValue(forward[k].im) != -halfValue(inverse[k].im);
    if (std::ranges::find(kRootFirst, c.points) != std::end(kRootFirst))
      EXPECT_GT(differ, 0);
    else
      EXPECT_EQ(differ, 0);

    std::vector<Vyx16fc> impulse(c.points, Vyx16fc{0, 0}), y(c.points);
    impulse[0] = {0x3C00, 0};
    for (auto* kernel : c.kernel) {
      kernel(&impulse[0].re, &y[0].re);
      for (int k = 0; k < c.points; ++k) ASSERT_TRUE(y[k].re == 0x3C00 && y[k].im == 0) << k;
    }
  }
}

// The kernels from 1800 to 2880 points against scalar models of their stated plans, bit for bit
// (a NaN for a NaN, whatever its payload), both directions, on inputs uniform in [-1, 1], on
// inputs of signed zeros and halves, on sparse ones, and on ones with infinities, NaNs and the
// largest finite halves.
TEST_F(HalfTransformTest, LongKernelsFollowTheirPlans) {
  if (!kernelsRunHere()) GTEST_SKIP() << "the trap test runs the kernels on this processor";
  constexpr std::uint16_t kParts[] = {0x0000, 0x8000, 0x3800, 0xB800};
  constexpr std::uint16_t kSpecials[] = {0x7C00, 0xFC00, 0x7E00, 0x7BFF, 0xFBFF, 0x0001};
  for (const halfmodel::Plan& plan : halfmodel::longPlans())
    for (int kind = 0; kind < 4; ++kind) {
      const int n = plan.points;
      std::vector<Vyx16fc> x = seededHalves(n, 31 * n + kind);
      std::uint64_t state = 7 * n + kind;
      for (Vyx16fc& point : x)
        for (std::uint16_t* part : {&point.re, &point.im}) {
          state = state * 6364136223846793005ULL + 1442695040888963407ULL;
          const auto pick = static_cast<int>(state >> 58);  // 0 .. 63
          if (kind == 1 && pick < 48) *part = kParts[pick & 3];
          if (kind == 2 && pick > 0) *part = kParts[pick & 1];
          if (kind == 3 && pick == 0) *part = kSpecials[(state >> 40) % std::size(kSpecials)];
        }
      std::vector<C> points(static_cast<std::size_t>(n));
      for (int k = 0; k < n; ++k) points[k] = {x[k].re, x[k].im};
      for (bool inverse : {false, true}) {
        SCOPED_TRACE(testing::Message() << n << ", input " << kind << (inverse ? ", inverse" : ""));
        expectKernelGives(points, inverse, halfmodel::transform(plan, points, inverse), true);
      }
    }
}

// Values that pin the kernels' rounding: the sum of a constant, a root that the kernels hold
// otherwise than rounded to nearest, and how many outputs the rounding leaves nonzero.
TEST_F(HalfTransformTest, KernelsGiveTheWorkedValues) {
  if (!kernelsRunHere()) GTEST_SKIP() << "the trap test runs the kernels on this processor";
  auto forward = [](int n, const std::vector<Vyx16fc>& x) {
    std::vector<Vyx16fc> y(n);
    fp16::dftKernel(n, false)(&x[0].re, &y[0].re);
    return y;
  };
  auto constant = [](int n, std::uint16_t value) {
    return std::vector<Vyx16fc>(n, Vyx16fc{value, 0});
  };
  EXPECT_EQ(forward(972, constant(972, 0x5430))[0].re, 0x7BF4);    // 67 -> 65152
  EXPECT_EQ(forward(1500, constant(1500, 0x5160))[0].re, 0x7BDF);  // 43 -> 64480
  std::vector<Vyx16fc> impulse(972, Vyx16fc{0, 0});
  impulse[35] = {0x3C00, 0};
  const auto y = forward(972, impulse);
  EXPECT_EQ(y[7].re, 0xA29F);
  EXPECT_EQ(y[7].im, 0xBC00);
  // The exact zero of bin 0 is +0.
  const auto ones1620 = forward(1620, constant(1620, 0x3C00));
  EXPECT_EQ(ones1620[0].re, halfOf(1620));
  EXPECT_EQ(ones1620[0].im, 0);
  for (auto [n, nonzero] : {std::pair{972, 24}, {1080, 30}, {1200, 224}, {1296, 32}, {2400, 64}}) {
    const auto ones = forward(n, constant(n, 0x3C00));
    EXPECT_EQ(ones[0].re, halfOf(n));
    int count = 0;
    for (int k = 1; k < n; ++k) count += ((ones[k].re | ones[k].im) & 0x7FFF) != 0;
    EXPECT_EQ(count, nonzero) << n;
  }
}

// Constant inputs and what the kernels' specifications state of their transforms: X[0] (an
// infinity where the sum leaves the range of halves), the other outputs finite, and how many of
// them are nonzero (-1: left open), forward and, where stated, inverse. A constant 1 at 1620 gives
// +0 in every zero part.
TEST_F(HalfTransformTest, ConstantInputsGiveTheStatedSums) {
  if (!kernelsRunHere()) GTEST_SKIP() << "the trap test runs the kernels on this processor";
  constexpr std::uint16_t kInfinity = 0x7C00, kQuarter = 0x3400, kHalf = 0x3800;
  struct Case {
    int n;
    std::uint16_t re, im;  // the input, in every point
    std::uint16_t sumRe, sumIm;
    int nonzero;
    bool inverseToo;
  };
  const Case cases[] = {
      {12, halfOf(1), 0, halfOf(12), 0, 0, true},
      {24, halfOf(1), 0, halfOf(24), 0, 0, true},
      {36, halfOf(1), 0, halfOf(36), 0, 0, true},
      {48, halfOf(1), 0, halfOf(48), 0, 0, true},
      {48, halfOf(2048), 0, kInfinity, 0, 0, true},
      {60, halfOf(1), 0, halfOf(60), 0, 0, true},
      {72, halfOf(1), 0, halfOf(72), 0, 0, true},
      {96, halfOf(1), 0, halfOf(96), 0, 0, true},
      {108, halfOf(1), 0, halfOf(108), 0, -1, true},
      {120, halfOf(1), 0, halfOf(120), 0, 0, true},
      {144, halfOf(1), 0, halfOf(144), 0, 0, true},
      {180, halfOf(1), 0, halfOf(180), 0, 0, true},
      {192, halfOf(1), 0, halfOf(192), 0, 0, true},
      {240, halfOf(200), 0, halfOf(48000), 0, -1, false},
      {432, halfOf(200), 0, kInfinity, 0, -1, false},
      {480, halfOf(120), 0, halfOf(57600), 0, -1, false},
      {540, halfOf(1), 0, halfOf(540), 0, 0, true},
      {540, halfOf(120), 0, halfOf(64800), 0, -1, false},
      {576, halfOf(1), 0, halfOf(576), 0, 0, true},
      {576, halfOf(120), 0, kInfinity, 0, -1, false},
      {600, halfOf(1), 0, halfOf(600), 0, 0, true},
      {600, halfOf(120), 0, kInfinity, 0, -1, false},
      {648, halfOf(100), 0, halfOf(64800), 0, -1, false},
      {720, halfOf(100), 0, kInfinity, 0, -1, false},
      {768, halfOf(100), 0, kInfinity, 0, -1, false},
      {864, halfOf(1), 0, halfOf(864), 0, 0, true},
      {864, halfOf(75), 0, halfOf(64800), 0, -1, false},
      {864, halfOf(76), 0, kInfinity, 0, -1, false},
      {900, halfOf(72), 0, halfOf(64800), 0, -1, false},
      {900, halfOf(73), 0, kInfinity, 0, -1, false},
      {960, halfOf(1), 0, halfOf(960), 0, 0, true},
      {960, halfOf(68), 0, halfOf(65280), 0, -1, false},
      {960, halfOf(69), 0, kInfinity, 0, -1, false},
      {972, halfOf(68), 0, kInfinity, 0, -1, false},
      {1080, halfOf(64), 0, kInfinity, 0, -1, false},
      {1152, halfOf(56), 0, halfOf(64512), 0, -1, false},
      {1152, halfOf(57), 0, kInfinity, 0, -1, false},
      {1200, halfOf(54), 0, halfOf(64800), 0, -1, false},
      {1200, halfOf(55), 0, kInfinity, 0, -1, false},
      {1296, halfOf(50), 0, halfOf(64800), 0, -1, false},
      {1296, halfOf(51), 0, kInfinity, 0, -1, false},
      {1440, halfOf(1), 0, halfOf(1440), 0, 0, true},
      {1440, halfOf(45), 0, halfOf(64800), 0, -1, false},
      {1440, halfOf(46), 0, kInfinity, 0, -1, false},
      {1500, halfOf(44), 0, kInfinity, 0, -1, false},
      {1536, halfOf(1), 0, halfOf(1536), 0, 0, true},
      {1536, halfOf(64), 0, kInfinity, 0, -1, false},
      {1620, halfOf(1), 0, halfOf(1620), 0, 0, true},
      {1620, halfOf(40), 0, halfOf(64800), 0, -1, false},
      {1620, halfOf(41), 0, kInfinity, 0, -1, false},
      {1728, halfOf(1), 0, halfOf(1728), 0, 0, true},
      {1728, halfOf(2), 0, halfOf(3456), 0, 0, true},
      {1728, kHalf, 0, halfOf(864), 0, 0, true},
      {1728, halfOf(3), 0, halfOf(5184), 0, 1152, false},
      {1728, halfOf(37), 0, halfOf(63936), 0, -1, false},
      {1728, halfOf(38), 0, kInfinity, 0, -1, false},
      {1800, halfOf(1), 0, halfOf(1800), 0, 0, false},
      {1800, halfOf(40), 0, kInfinity, 0, -1, false},
      {1920, halfOf(1), 0, halfOf(1920), 0, 0, true},
      {1920, halfOf(34), 0, halfOf(65280), 0, -1, false},
      {1920, halfOf(40), 0, kInfinity, 0, 0, false},
      {1944, halfOf(1), 0, halfOf(1944), 0, -1, false},
      {1944, halfOf(40), 0, kInfinity, 0, -1, false},
      {2160, halfOf(1), 0, halfOf(2160), 0, -1, false},
      {2160, halfOf(31), 0, kInfinity, 0, -1, false},
      {2304, kQuarter, kHalf, halfOf(576), halfOf(1152), 0, true},
      {2304, halfOf(32), 0, kInfinity, 0, 0, false},
      {2400, halfOf(1), 0, halfOf(2400), 0, 64, true},
      {2400, halfOf(30), 0, kInfinity, 0, -1, true},
      {2592, halfOf(1), 0, halfOf(2592), 0, -1, false},
      {2592, halfOf(30), 0, kInfinity, 0, -1, false},
      {2700, kQuarter, kHalf, halfOf(675), halfOf(1350), 0, true},
      {2880, halfOf(1), 0, halfOf(2880), 0, 0, false},
      {2880, halfOf(32), 0, kInfinity, 0, -1, false},
      {2916, halfOf(23), 0, kInfinity, 0, -1, true},
      {3072, halfOf(30), 0, kInfinity, 0, -1, false},
      {3240, halfOf(20), 0, halfOf(64800), 0, -1, true},
      {3240, halfOf(21), 0, kInfinity, 0, -1, true},
  };
  for (const Case& c : cases)
    for (bool inverse : {false, true}) {
      if (inverse && !c.inverseToo) continue;
      SCOPED_TRACE(testing::Message() << c.n << " of " << halfValue(c.re) << " + "
                                      << halfValue(c.im) << "i" << (inverse ? ", inverse" : ""));
      const std::vector<Vyx16fc> x(c.n, Vyx16fc{c.re, c.im});
      std::vector<Vyx16fc> y(c.n);
      fp16::dftKernel(c.n, inverse)(&x[0].re, &y[0].re);
      EXPECT_EQ(y[0].re, c.sumRe);
      if (c.sumRe != kInfinity) {
        EXPECT_EQ(halfValue(y[0].im), halfValue(c.sumIm));
      }
      int nonzero = 0, infinite = 0;
      for (int k = 1; k < c.n; ++k) {
        nonzero += ((y[k].re | y[k].im) & 0x7FFF) != 0;
        infinite += (y[k].re & 0x7C00) == 0x7C00 || (y[k].im & 0x7C00) == 0x7C00;
      }
      EXPECT_EQ(infinite, 0);
      if (c.nonzero >= 0) {
        EXPECT_EQ(nonzero, c.nonzero);
      }
      if (c.n == 1620 && c.nonzero == 0) {
        EXPECT_EQ(y[0].im, 0);
        for (int k = 1; k < c.n; ++k) ASSERT_TRUE(y[k].re == 0 && y[k].im == 0) << k;
      }
    }
}

// Inputs that reach the corners of the arithmetic: 0, values in [-1, 1]; 1, values from the
// subnormals up to 2048, the real parts positive, so that the sums near X[0] overflow; 2, exact
// zeros of both signs among +-0.5; 3, zeros of both signs and the largest finite values at two
// points; 4, the first with an infinity and a NaN.
std::vector<Vyx16fc> stepInput(int n, int kind) {
  std::vector<Vyx16fc> x = seededHalves(n, 31 * n + kind);
  std::uint64_t state = 0x2545F4914F6CDD1DULL * static_cast<std::uint64_t>(n + kind);
  auto next = [&] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::uint16_t>(state >> 48);
  };
  constexpr std::uint16_t kParts[] = {0, 0x8000, 0x3800, 0xB800, 0, 0x8000, 0, 0x8000};
  for (Vyx16fc& point : x)
    for (Vyx16f* part : {&point.re, &point.im}) {
      const std::uint16_t bits = next();
      if (kind == 1) *part = static_cast<std::uint16_t>(bits % 0x6800 | (bits & 0x8000));
      if (kind == 2 || kind == 3) *part = kParts[bits & (kind == 2 ? 7 : 1)];
    }
  if (kind == 1)
    for (Vyx16fc& point : x) point.re &= 0x7FFF;
  if (kind == 3) x[n / 3].re = 0x7BFF, x[n / 2].re = 0x7BFF, x[n / 2].im = 0xFBFF;
  if (kind == 4) x[n / 3].re = 0x7C00, x[n / 2].im = 0x7E00;
  return x;
}

// The kernels of 864 to 1728 points follow their stated steps: each output equals the scalar
// model's bit for bit, the sign of an exact zero and the payload of a NaN aside, both ways.
TEST_F(HalfTransformTest, KernelsFollowTheirStatedStepsFrom864To1728) {
  if (!kernelsRunHere()) GTEST_SKIP() << "the trap test runs the kernels on this processor";
  for (const halfmodel::Plan& plan : halfmodel::middlePlans())
    for (int kind = 0; kind < 5; ++kind)
      for (bool inverse : {false, true}) {
        SCOPED_TRACE(testing::Message()
                     << plan.points << ", input " << kind << (inverse ? ", inverse" : ", forward"));
        const int n = plan.points;
        const std::vector<Vyx16fc> x = stepInput(n, kind);
        std::vector<C> points(n);
        for (int i = 0; i < n; ++i) points[i] = {x[i].re, x[i].im};
        expectKernelGives(points, inverse, halfmodel::transform(plan, points, inverse), false);
      }
}

// An impulse at 1 (or at N - 1) gives the roots w^(+-k), within the bounds that the
// kernels' specification states for some lengths and 1.6e-3 elsewhere (1080 a little more).
TEST_F(HalfTransformTest, ImpulsesGiveTheRootsWithinTheirBounds) {
  if (!kernelsRunHere()) GTEST_SKIP() << "the trap test runs the kernels on this processor";
  struct Bound {
    int n, at;
    double bound;
  };
  const Bound stated[] = {{864, 1, 0.00095},  {864, 863, 0.0016}, {972, 1, 0.0008},
                          {972, 971, 0.0015}, {1080, 1, 0.0017},  {1152, 1, 0.0009},
                          {1200, 1, 0.001},   {900, 1, 0.0013},   {3240, 1, 0.0013}};
  std::vector<Bound> cases(std::begin(stated), std::end(stated));
  for (int n : fp16::kDftLengths)
    if (n != 1080) cases.push_back({n, 1, 0.0016});
  for (const Bound& c : cases)
    for (bool inverse : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.n << " at " << c.at << (inverse ? ", inverse" : ""));
      std::vector<Vyx16fc> x(c.n, Vyx16fc{0, 0}), y(c.n);
      x[c.at] = {0x3C00, 0};
      fp16::dftKernel(c.n, inverse)(&x[0].re, &y[0].re);
      double worst = 0;
      for (int k = 0; k < c.n; ++k) {
        const long double angle = (inverse ? 2 : -2) * std::numbers::pi_v<long double> *
                                  (static_cast<long long>(c.at) * k % c.n) / c.n;
        worst =
            std::max(worst, static_cast<double>(std::hypot(halfValue(y[k].re) - std::cos(angle),
                                                           halfValue(y[k].im) - std::sin(angle))));
      }
      EXPECT_LE(worst, c.bound);
    }
}

// ---- The kernels of 2916 to 3240 points, step by step ----

// Each kernel gives the bits of its stated plan, both ways, the signs of zeros too, on seeded
// input; on seeded input with zeros of both signs, the largest finite values, infinities and
// NaN put in; and on zeros of both signs with a few ones. NaN payloads are left open. The
// arrays lie at any pair offset, and nothing around the destination is written.
TEST_F(HalfTransformTest, LongKernelsFollowTheirStatedPlans) {
  if (!kernelsRunHere()) GTEST_SKIP() << "the trap test runs the kernels on this processor";
  constexpr std::uint16_t kEdges[] = {0x0000, 0x8000, 0x7BFF, 0xFBFF, 0x7C00, 0xFC00, 0x7E00};
  for (const ThreeStages& plan : kLongestPlans) {
    const int n = plan.a * plan.b * plan.groups * plan.lanes;
    std::vector<std::vector<Vyx16fc>> inputs = {seededHalves(n, 3 * n), seededHalves(n, 3 * n + 1),
                                                seededHalves(n, 3 * n + 2)};
    for (int i = 0; i < n; i += 7) inputs[1][i].re = kEdges[i % 7], inputs[1][i].im = kEdges[i % 5];
    for (int i = 0; i < n; ++i)
      inputs[2][i] =
          i % 97 == 0 ? Vyx16fc{0x3C00, 0xBC00} : Vyx16fc{kEdges[i % 2], kEdges[i / 2 % 2]};
    for (const auto& input : inputs)
      for (bool inverse : {false, true}) {
        SCOPED_TRACE(testing::Message() << n << (inverse ? " inverse" : " forward") << ", input "
                                        << &input - inputs.data());
        std::vector<C> x(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) x[i] = {input[i].re, input[i].im};
        const std::vector<C> expected = threeStages(plan, x, inverse);
        // The source and the destination at other pair offsets for each input, the
        // destination and the pairs around it filled with NaN.
        const int from = static_cast<int>(&input - inputs.data()) * 5 + 1, to = 15 - from;
        std::vector<Vyx16fc> source(static_cast<std::size_t>(n + 16)),
            destination(static_cast<std::size_t>(n + 16), Vyx16fc{0x7E00, 0x7E00});
        std::copy(input.begin(), input.end(), source.begin() + from);
        fp16::dftKernel(n, inverse)(&source[from].re, &destination[to].re);
        for (int k = 0; k < n + 16; ++k) {
          const Vyx16fc y = destination[k];
          if (k < to || k >= to + n) {
            ASSERT_TRUE(y.re == 0x7E00 && y.im == 0x7E00) << "written at " << k - to;
            continue;
          }
          const C want = expected[k - to];
          ASSERT_TRUE(sameHalf(y.re, want.re, true) && sameHalf(y.im, want.im, true))
              << "output " << k - to << ": " << std::hex << y.re << " " << y.im << " for "
              << want.re << " " << want.im;
        }
      }
  }
}

}  // namespace
}  // namespace vyx::test
