// The vector sort on its own: every depth budget, so that the heap sort behind the depth limit
// runs too, at lengths around the register networks and the partition's held-back vectors.
#include "sort/vector_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "support/fenced.h"

namespace {

template <class T>
class VectorSortTest : public testing::Test {};
using Keys = testing::Types<std::int16_t, std::uint16_t, std::int32_t, std::int64_t, float, double>;
TYPED_TEST_SUITE(VectorSortTest, Keys);

TYPED_TEST(VectorSortTest, SortsAtEveryDepthBudget) {
  using T = TypeParam;
  std::mt19937_64 rng(17);
  for (int64_t n : {2, 63, 64, 65, 127, 128, 129, 130, 255, 256, 257, 319, 320, 321, 1000, 5003}) {
    for (int values : {3, 1000, 0}) {
      std::vector<T> input(n);
      for (auto& x : input)
        x = values ? static_cast<T>(static_cast<int64_t>(rng() % values) - values / 2)
            : std::integral<T> && sizeof(T) == 8 ? static_cast<T>(rng())
                                                 : static_cast<T>(static_cast<int32_t>(rng()));
      auto expected = input;
      std::sort(expected.begin(), expected.end());
      for (int depth : {0, 1, 3, 64}) {
        SCOPED_TRACE(testing::Message() << "n " << n << " values " << values << " depth " << depth);
        vyx::test::Fenced<T> a(n);
        std::copy(input.begin(), input.end(), a.data());
        vyx::sorting::vectorSort(a.data(), n, depth);
        ASSERT_EQ(std::memcmp(a.data(), expected.data(), n * sizeof(T)), 0);
      }
    }
  }
}

}  // namespace
