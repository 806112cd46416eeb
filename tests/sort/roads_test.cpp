// The two roads that give the same bits, run side by side on one input: the value sorts in
// vectors and by the quicksort's exact steps, and the median windows from 11 in registers and in
// memory. Each build takes one road of each pair (src/frame/roads.h); both must agree to the bit,
// on inputs full of ties, both zeros, NaNs with payloads and the types' ends.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <type_traits>
#include <vector>

#include "sort/quick_sort.h"
#include "sort/sorted_window.h"
#include "sort/vector_sort.h"
#include "support/fenced.h"

namespace {

using vyx::sorting::Direction;

// Values with many ties and the type's ends; for floats also zeros of the one sign given, or of
// both, and NaNs of either sign with payloads where asked.
template <class T>
std::vector<T> tiedValues(std::size_t n, std::mt19937_64& rng, bool bothZeros, bool nans) {
  std::vector<T> v(n);
  for (auto& x : v) {
    const auto r = rng();
    if constexpr (std::floating_point<T>) {
      using U = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
      switch (r % 8) {
        case 0:
          x = bothZeros && (r >> 8) & 1 ? T(-0.0) : T(0.0);
          break;
        case 1:
          x = nans ? std::bit_cast<T>(static_cast<U>(
                         std::bit_cast<U>((r >> 24) & 1 ? -std::numeric_limits<T>::quiet_NaN()
                                                        : std::numeric_limits<T>::quiet_NaN()) |
                         ((r >> 16) & 0xff)))
                   : -std::numeric_limits<T>::infinity();
          break;
        case 2:
          x = std::numeric_limits<T>::infinity();
          break;
        default:
          x = static_cast<T>(static_cast<int>((r >> 8) % 41) - 20) / 4;
      }
    } else {
      x = (r & 1) != 0 ? static_cast<T>((r >> 8) % 9)
                       : static_cast<T>((r >> 8) % 2 ? std::numeric_limits<T>::max()
                                                     : std::numeric_limits<T>::min());
      if ((r >> 4) % 4 == 0) x = static_cast<T>(r >> 16);
    }
  }
  return v;
}

template <class T>
class SortRoadsTest : public testing::Test {};
using SortTypes = testing::Types<std::int16_t, std::uint16_t, std::int32_t, float, double>;
TYPED_TEST_SUITE(SortRoadsTest, SortTypes);

// The arrays that the vector sort takes, those whose sorted order is the only one: no NaN, and
// floats' zeros of one sign. Ascending, and descending as the exports descend.
TYPED_TEST(SortRoadsTest, VectorSortGivesTheExactStepsBits) {
  using T = TypeParam;
  std::mt19937_64 rng(72);
  for (std::int64_t n : {2, 9, 10, 17, 100, 257, 1000, 5003, 65536}) {
    SCOPED_TRACE(testing::Message() << "n " << n);
    const std::vector<T> input = tiedValues<T>(static_cast<std::size_t>(n), rng, false, false);
    vyx::test::Fenced<T> vectors(n);
    std::vector<T> up = input, down = input;
    std::memcpy(vectors.data(), input.data(), input.size() * sizeof(T));
    vyx::sorting::vectorSort(vectors.data(), n);
    vyx::sorting::quickSort(vyx::sorting::Pairs<T, Direction::Ascend, false>{up.data(), nullptr},
                            n);
    ASSERT_EQ(std::memcmp(vectors.data(), up.data(), up.size() * sizeof(T)), 0);
    vyx::sorting::reverseArray(vectors.data(), n);
    vyx::sorting::quickSort(vyx::sorting::Pairs<T, Direction::Descend, false>{down.data(), nullptr},
                            n);
    ASSERT_EQ(std::memcmp(vectors.data(), down.data(), down.size() * sizeof(T)), 0);
  }
}

template <class T>
class WindowRoadsTest : public testing::Test {};
using WindowTypes = testing::Types<std::uint8_t, std::int16_t, std::int32_t, float, double>;
TYPED_TEST_SUITE(WindowRoadsTest, WindowTypes);

// Every mask from 11 to 65 (the widest in registers and one past it), from a history sorted as
// the filter sorts it, over samples whose ties, zeros and NaNs make the steps' choices show in
// the bits.
TYPED_TEST(WindowRoadsTest, RegistersGiveTheBitsOfMemory) {
  using T = TypeParam;
  using E = vyx::sorting::EntryOf<T>;
  std::mt19937_64 rng(74);
  constexpr std::int64_t kLen = 1500;
  for (std::int64_t m = 11; m <= 65; m += 2) {
    SCOPED_TRACE(testing::Message() << "mask " << m);
    const std::vector<T> history = tiedValues<T>(static_cast<std::size_t>(m), rng, true, true);
    const std::vector<T> x = tiedValues<T>(kLen, rng, true, true);
    std::vector<T> out[2];
    for (const bool inRegisters : {false, true}) {
      std::vector<std::uint8_t> buffer(static_cast<std::size_t>(16 * m));
      const vyx::sorting::Entries<E> window{buffer.data()},
          ring{buffer.data() + m * static_cast<std::int64_t>(sizeof(E))};
      // The window's last sample is the block's first, as the filter lays it.
      for (std::int64_t j = 0; j < m; ++j) {
        const E sample = static_cast<E>(j < m - 1 ? history[static_cast<std::size_t>(j)] : x[0]);
        window.set(j, sample);
        ring.set(j, sample);
      }
      vyx::sorting::sortWindow(window, ring, m);
      vyx::test::Fenced<T> dst(kLen);
      if (inRegisters)
        vyx::sorting::slideWindow<true>(x.data(), dst.data(), kLen, m, buffer.data());
      else
        vyx::sorting::slideWindow<false>(x.data(), dst.data(), kLen, m, buffer.data());
      out[inRegisters].assign(dst.data(), dst.data() + kLen);
    }
    ASSERT_EQ(std::memcmp(out[0].data(), out[1].data(), kLen * sizeof(T)), 0);
  }
}

}  // namespace
