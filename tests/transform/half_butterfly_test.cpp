// Half-precision butterflies against the scalar models of their steps (half_butterfly_model.h):
// the sub-transforms of the short kernels, 12 points as 3 x 4 on the prime-factor maps (the
// 72-point kernel's with its sine terms as imaginary products too) and 16 as 4 x 4 with the w16
// twiddles, both with exact turns by i, 10 as 2 x 5 on its own input order with the short
// radix 5, radix 5 in the cosine-sine form and in the 60-point kernel's imaginary-product form,
// and 15 with the short radix 5 over its sums; and the butterflies of the longer kernels in
// their stated forms (radix 3 by complex products, 4 with the pair of its direction, 5 as a
// chain and by cosines, 6, 8, 9, the prime-factor 12 and 15, and 16 in the tangent form). Each
// model is checked against a long double DFT, then each butterfly against its model, on 16
// independent transforms at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "half_butterfly_model.h"
#include "half_test_support.h"
#include "transform/fp16/kernel_list.h"

namespace vyx::test {
namespace {

// Random halves in [-1, 1], as complex halves.
std::vector<C> randomPoints(int n, std::uint64_t seed) {
  const std::vector<Vyx16fc> h = seededHalves(n, seed);
  std::vector<C> x(n);
  for (int i = 0; i < n; ++i) x[i] = {h[i].re, h[i].im};
  return x;
}

// Random halves, and most parts +-0 or +-0.5, so that sums and differences come out exactly
// zero with either sign; with an infinity, one part +-infinity as well, which a product by a
// root with a zero part turns into NaN.
std::vector<C> edgePoints(int n, std::uint64_t seed, bool infinity) {
  constexpr std::uint16_t kParts[] = {0, 0x8000, 0x3800, 0xB800};
  std::vector<C> x = randomPoints(n, seed);
  std::uint64_t state = seed;
  for (C& point : x)
    for (std::uint16_t* part : {&point.re, &point.im}) {
      state = state * 6364136223846793005ULL + 1442695040888963407ULL;
      const int pick = static_cast<int>(state >> 61);
      if (pick < 6) *part = kParts[pick & 3];
    }
  if (infinity) {
    C& point = x[static_cast<std::size_t>(state >> 40) % x.size()];
    (state & 1 ? point.re : point.im) = state & 2 ? 0x7C00 : 0xFC00;
  }
  return x;
}

struct Block {
  const char* name;
  int points;
  bool zeroSigns;  // whether the signs of exact zeros are the model's too
  Steps model;
  void (*butterfly[2])(fp16::V*);
};

using Ten = fp16::PrimeFactor<fp16::B2, fp16::Radix5Short, 3>;
constexpr Block kBlocks[] = {
    {"3 by complex products", 3, true, radix3Product, {fp16::B3::run<false>, fp16::B3::run<true>}},
    {"4 with the pair of the direction",
     4,
     true,
     radix4Pair,
     {fp16::B4::run<false>, fp16::B4::run<true>}},
    {"5 as a chain",
     5,
     true,
     radix5Chain,
     {fp16::Butterfly5Chain::run<false>, fp16::Butterfly5Chain::run<true>}},
    {"5 by cosines", 5, true, radix5Cosine, {fp16::B5::run<false>, fp16::B5::run<true>}},
    {"5 in the cosine-sine form",
     5,
     true,
     radix5CosineSine<false>,
     {fp16::Radix5CosineSine<false>::run<false>, fp16::Radix5CosineSine<false>::run<true>}},
    {"5 by imaginary products",
     5,
     true,
     radix5CosineSine<true>,
     {fp16::Radix5CosineSine<true>::run<false>, fp16::Radix5CosineSine<true>::run<true>}},
    {"6 as 2 x 3", 6, true, radix6, {fp16::B6::run<false>, fp16::B6::run<true>}},
    {"8", 8, false, radix8ReversedDifference, {fp16::B8::run<false>, fp16::B8::run<true>}},
    {"9", 9, true, radix9, {fp16::B9::run<false>, fp16::B9::run<true>}},
    {"12 as 3 x 4", 12, true, radix12, {fp16::B12::run<false>, fp16::B12::run<true>}},
    {"15 as 3 x 5", 15, true, radix15<false>, {fp16::B15::run<false>, fp16::B15::run<true>}},
    {"15 with the short radix 5",
     15,
     true,
     radix15<true>,
     {fp16::Radix15<true>::run<false>, fp16::Radix15<true>::run<true>}},
    {"12 on quarters",
     12,
     false,
     twelveOnQuarters<false>,
     {fp16::Quarters12::run<false>, fp16::Quarters12::run<true>}},
    {"12 on quarters by imaginary products",
     12,
     false,
     twelveOnQuarters<true>,
     {fp16::Quarters12ImaginaryProduct::run<false>, fp16::Quarters12ImaginaryProduct::run<true>}},
    {"16 in registers",
     16,
     false,
     sixteenInRegisters,
     {fp16::InRegister16::run<false>, fp16::InRegister16::run<true>}},
    {"10 as 2 x 5", 10, false, ten, {Ten::run<false>, Ten::run<true>}},
    {"16 in the tangent form",
     16,
     false,
     radix16Tangent,
     {fp16::B16::run<false>, fp16::B16::run<true>}},
};

// The models are discrete Fourier transforms, to half-precision rounding.
TEST_F(HalfTransformTest, ShortBlockModelsTransform) {
  for (const Block& block : kBlocks)
    for (bool inverse : {false, true}) {
      SCOPED_TRACE(block.name);
      const int n = block.points;
      const std::vector<C> x = randomPoints(n, 5 + n + inverse);
      std::vector<C> y = x;
      block.model(y.data(), inverse);
      for (int k = 0; k < n; ++k) {
        long double re = 0, im = 0;
        for (int p = 0; p < n; ++p) {
          const long double angle =
              (inverse ? 2 : -2) * std::numbers::pi_v<long double> * (p * k % n) / n;
          re += halfValue(x[p].re) * std::cos(angle) - halfValue(x[p].im) * std::sin(angle);
          im += halfValue(x[p].re) * std::sin(angle) + halfValue(x[p].im) * std::cos(angle);
        }
        EXPECT_NEAR(halfValue(y[k].re), re, 0.02) << k;
        EXPECT_NEAR(halfValue(y[k].im), im, 0.02) << k;
      }
    }
}

// Each butterfly gives its model's values in every lane, the signs of exact zeros too where
// they are promised, on inputs that make exact zeros, and where they hold infinities, NaN where
// the model's steps give NaN.
TEST_F(HalfTransformTest, ShortBlocksFollowTheirSteps) {
  if (!halfRoadRuns()) GTEST_SKIP() << "the trap test runs the butterflies on this processor";
  for (const Block& block : kBlocks)
    for (bool inverse : {false, true})
      for (int trial = 0; trial < 32; ++trial) {
        SCOPED_TRACE(block.name);
        const int n = block.points;
        std::vector<std::vector<C>> inputs;
        std::vector<fp16::V> v(n);
        for (int lane = 0; lane < 16; ++lane)
          inputs.push_back(edgePoints(n, 1000 * trial + 50 * lane + n, trial % 2 == 1));
        for (int p = 0; p < n; ++p) {
          std::uint16_t halves[32];
          for (int lane = 0; lane < 16; ++lane)
            halves[2 * lane] = inputs[lane][p].re, halves[2 * lane + 1] = inputs[lane][p].im;
          v[p] = simd::load(halves);
        }
        block.butterfly[inverse](v.data());
        for (int lane = 0; lane < 16; ++lane) {
          std::vector<C> y = inputs[lane];
          block.model(y.data(), inverse);
          for (int k = 0; k < n; ++k) {
            std::uint16_t halves[32];
            simd::store(halves, v[k]);
            ASSERT_TRUE(sameHalf(halves[2 * lane], y[k].re, block.zeroSigns) &&
                        sameHalf(halves[2 * lane + 1], y[k].im, block.zeroSigns))
                << "lane " << lane << ", output " << k << (inverse ? " inverse" : " forward");
          }
        }
      }
}

}  // namespace
}  // namespace vyx::test
