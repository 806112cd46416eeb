// Fenced arrays are made again from the mappings of freed ones: each new array must be junk
// across its pages and lie between its guard pages, as a fresh one does, and a freed one must
// be out of reach.
#include "support/fenced.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace {

using vyx::test::Fence;
using vyx::test::FencedBytes;
using vyx::test::kJunk;

// x86-64's page, on Linux and Windows alike.
constexpr std::size_t kPage = 4096;

// Within one page, a page exactly, across pages, and more pages than are kept for reuse.
constexpr std::size_t kSizes[] = {1, 100, kPage, kPage + 904, 3 * kPage + 7, 20 * kPage + 3};

// The pages of an array, up to its guard pages: the array and the junk beside it.
std::span<std::uint8_t> pagesOf(const FencedBytes& array, Fence fence) {
  const std::size_t bytes = (array.size() + kPage - 1) / kPage * kPage;
  return {fence == Fence::After ? array.data() + array.size() - bytes : array.data(), bytes};
}

// An array made after one of the same size, and the other fence, was freed with its pages
// overwritten.
std::unique_ptr<FencedBytes> afterAFreedOne(std::size_t bytes, Fence fence) {
  const Fence other = fence == Fence::After ? Fence::Before : Fence::After;
  auto used = std::make_unique<FencedBytes>(bytes, other);
  std::ranges::fill(pagesOf(*used, other), std::uint8_t{0});
  used.reset();
  return std::make_unique<FencedBytes>(bytes, fence);
}

TEST(Fenced, ArraysMadeAfterFreedOnesHoldOnlyJunk) {
  for (std::size_t bytes : kSizes) {
    for (Fence fence : {Fence::After, Fence::Before}) {
      const auto array = afterAFreedOne(bytes, fence);
      EXPECT_TRUE(std::ranges::all_of(pagesOf(*array, fence), [](auto b) { return b == kJunk; }))
          << bytes;
    }
  }
  // More arrays of one size at once than are kept: every one its own, and junk.
  for (int round = 0; round < 2; ++round) {
    std::vector<std::unique_ptr<FencedBytes>> many;
    for (int i = 0; i < 80; ++i) {
      many.push_back(std::make_unique<FencedBytes>(64, Fence::After));
      const std::span<std::uint8_t> pages = pagesOf(*many.back(), Fence::After);
      ASSERT_TRUE(std::ranges::all_of(pages, [](auto b) { return b == kJunk; })) << round;
      std::ranges::fill(pages, std::uint8_t{0});
    }
    std::vector<std::uint8_t*> starts;
    for (const auto& array : many) starts.push_back(array->data());
    std::ranges::sort(starts);
    EXPECT_EQ(std::ranges::adjacent_find(starts), starts.end());
  }
}

// Writes the byte `at` bytes from the start of the pages of an array made after a freed one.
void writeAt(std::size_t bytes, Fence fence, std::ptrdiff_t at) {
  const auto array = afterAFreedOne(bytes, fence);
  pagesOf(*array, fence).data()[at] = 0;
}

TEST(FencedDeathTest, GuardPagesAndFreedArraysFault) {
  for (std::size_t bytes : kSizes) {
    const auto pages = static_cast<std::ptrdiff_t>((bytes + kPage - 1) / kPage * kPage);
    for (Fence fence : {Fence::After, Fence::Before}) {
      writeAt(bytes, fence, 0);
      writeAt(bytes, fence, pages - 1);
      EXPECT_DEATH(writeAt(bytes, fence, -1), "") << bytes;
      EXPECT_DEATH(writeAt(bytes, fence, pages), "") << bytes;
    }
    EXPECT_DEATH(
        {
          const std::uint8_t* stale = afterAFreedOne(bytes, Fence::After)->data();
          const volatile std::uint8_t read = stale[bytes - 1];
          (void)read;
        },
        "")
        << bytes;
  }
}

}  // namespace
