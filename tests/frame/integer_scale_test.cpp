// The scalers against a 128-bit reference: every class of scale factor, the extremes of the
// lane included, for exact results that fill their lane.
#include "frame/integer_scale.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <vector>

#include "arith/scaled_reference.h"
#include "support/inputs.h"

namespace {

using vyx::withScaler;
using vyx::test::Int128;
namespace simd = vyx::simd;

template <class T, class Lane>
void checkEveryClass() {
  std::vector<Lane> values = vyx::test::seededValues<Lane>(16 * simd::kLanes<Lane>, 19);
  for (Lane v : vyx::test::extremeValues<Lane>()) values.push_back(v);
  for (Lane v : {Lane(2), Lane(3), Lane(5), Lane(6), Lane(7), Lane(-3), Lane(-5), Lane(-6)})
    values.push_back(v);
  while (values.size() % simd::kLanes<Lane> != 0) values.push_back(Lane(1));

  std::vector<int> factors = {INT_MIN, INT_MIN + 1, -1000, INT_MAX, INT_MAX - 1, 1000};
  for (int sf = -70; sf <= 70; ++sf) factors.push_back(sf);

  for (int sf : factors) {
    withScaler<T, Lane>(sf, [&](auto scale) {
      for (std::size_t i = 0; i < values.size(); i += simd::kLanes<Lane>) {
        const simd::Vec<Lane> out = scale(simd::load(values.data() + i));
        for (int k = 0; k < simd::kLanes<Lane>; ++k) {
          const Lane exact = values[i + k];
          const Int128 lane = simd::extract(out, k);
          using L = std::numeric_limits<T>;
          const T got = lane > L::max() ? L::max() : lane < L::min() ? L::min() : T(lane);
          ASSERT_EQ(got, vyx::test::scaledResult<T>(exact, sf)) << "D " << +exact << " sf " << sf;
        }
      }
    });
  }
}

TEST(Scale, EveryClassMatchesTheRuleOnWidenedSums) {
  checkEveryClass<std::uint8_t, std::int16_t>();
  checkEveryClass<std::int16_t, std::int32_t>();
  checkEveryClass<std::uint16_t, std::int32_t>();
  checkEveryClass<std::int32_t, std::int64_t>();
  checkEveryClass<std::uint32_t, std::int64_t>();
}

// Exact results that use every bit of their lane: unsigned and complex 16-bit products.
TEST(Scale, EveryClassMatchesTheRuleOnFullLanes) {
  checkEveryClass<std::uint16_t, std::uint32_t>();
  checkEveryClass<std::int16_t, std::int16_t>();
  checkEveryClass<std::int32_t, std::int32_t>();
  checkEveryClass<std::int64_t, std::int64_t>();
  checkEveryClass<std::uint64_t, std::uint64_t>();
}

// scaleWidened over two sources: the sum of the extremes of 16-bit lanes at sf 1 and 16.
TEST(Scale, WidenedSumOfExtremes) {
  const simd::Vec<std::int16_t> a = simd::broadcast<std::int16_t>(-32768);
  const simd::Vec<std::int16_t> b = simd::broadcast<std::int16_t>(-32768);
  auto sum = [](auto x, auto y) { return x + y; };
  for (auto [sf, expected] : {std::pair{0, -32768}, {1, -32768}, {16, -1}, {17, 0}, {-1, -32768}}) {
    withScaler<std::int16_t, std::int32_t>(sf, [&](auto scale) {
      const auto out = vyx::scaleWidened(scale, sum, a, b);
      for (int k = 0; k < simd::kLanes<std::int16_t>; ++k)
        ASSERT_EQ(simd::extract(out, k), expected);
    });
  }
}

}  // namespace
