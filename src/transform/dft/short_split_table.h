// The list of the short split shapes and the lookup of their kernels, whose instances each
// precision's translation unit builds (short_split_single.cpp, short_split_double.cpp).
#pragma once

#include <array>
#include <utility>

#include "transform/dft/short_split.h"

namespace vyx::dft {
namespace shortsplit {

// The shapes (f, r_1, r_0) that run in registers, and the precisions in which they gain: the
// split plans of two records up to 200 points whose stage kernels have their own radices, but
// those of 8 points under 3 in single precision, which three stages of eight serve; and the
// plans of one record (f, 1, r_0) that the two stages in registers leave out, a first stage of
// 11, 13 or 16 points or a radix of 11 or 13, up to 208 points. Against the stage kernels
// apart on Zen 5 they ran 1.4 to 5.5 times as fast in single precision (60 points 65 ns to 21,
// 120 points 130 to 38, 44 points 79 to 36) and 1.3 to 2.3 times in double (60 points 66 to
// 37, 48 points 79 to 36). The double precision kernels that gained less than 1.3 times (72
// points 1.29 aside) are left out: each takes 15 to 35 kB of code.
enum class Precisions { both, singleOnly, doubleOnly };
struct ShortShape {
  int length, inner, outer;
  Precisions precisions;
};
constexpr auto kBoth = Precisions::both, kSingle = Precisions::singleOnly,
               kDouble = Precisions::doubleOnly;
constexpr ShortShape kShortShapes[] = {
    {3, 3, 3, kBoth},     {4, 3, 3, kBoth},    {5, 3, 3, kBoth},    {2, 5, 5, kBoth},
    {6, 3, 3, kBoth},     {4, 3, 5, kBoth},    {7, 3, 3, kBoth},    {2, 5, 7, kBoth},
    {8, 3, 3, kDouble},   {5, 5, 3, kBoth},    {4, 3, 7, kSingle},  {6, 3, 5, kBoth},
    {8, 4, 3, kDouble},   {2, 7, 7, kBoth},    {11, 3, 3, kSingle}, {4, 5, 5, kBoth},
    {7, 5, 3, kBoth},     {2, 5, 11, kBoth},   {8, 3, 5, kSingle},  {5, 5, 5, kSingle},
    {6, 3, 7, kBoth},     {2, 5, 13, kBoth},   {4, 3, 11, kBoth},   {4, 5, 7, kBoth},
    {7, 7, 3, kSingle},   {6, 5, 5, kBoth},    {2, 7, 11, kBoth},   {4, 3, 13, kSingle},
    {8, 4, 5, kSingle},   {8, 3, 7, kSingle},  {7, 5, 5, kSingle},  {2, 7, 13, kSingle},
    {4, 7, 7, kBoth},     {6, 3, 11, kSingle}, {8, 5, 5, kSingle},  {2, 1, 11, kBoth},
    {2, 1, 13, kBoth},    {11, 1, 3, kBoth},   {13, 1, 3, kBoth},   {4, 1, 11, kBoth},
    {4, 1, 13, kBoth},    {16, 1, 3, kDouble}, {11, 1, 5, kBoth},   {13, 1, 5, kBoth},
    {6, 1, 11, kBoth},    {11, 1, 7, kBoth},   {6, 1, 13, kBoth},   {16, 1, 5, kBoth},
    {8, 1, 11, kBoth},    {13, 1, 7, kBoth},   {8, 1, 13, kSingle}, {16, 1, 7, kBoth},
    {11, 1, 11, kSingle}, {13, 1, 11, kBoth},  {13, 1, 13, kBoth},  {16, 1, 11, kBoth},
    {16, 1, 13, kBoth}};

template <class T>
constexpr bool serves(const ShortShape& shape) {
  return shape.precisions == Precisions::both ||
         (shape.precisions == Precisions::singleOnly) == (sizeof(T) == 4);
}

template <Direction kDirection, class T, std::size_t kShape>
constexpr radix::ThreeStageKernel<T, radix::Layout::split> kernelOf() {
  constexpr ShortShape shape = kShortShapes[kShape];
  if constexpr (serves<T>(shape))
    return &shortSplitTransform<shape.length, shape.inner, shape.outer, kDirection, T>;
  else
    return nullptr;
}

// The shapes by their length, one past the index, 0 for none.
constexpr int kLongestShort = 256;
constexpr auto kShapeByLength = [] {
  std::array<int, kLongestShort + 1> index{};
  for (std::size_t s = 0; s < std::size(kShortShapes); ++s) {
    const ShortShape& shape = kShortShapes[s];
    index[static_cast<std::size_t>(shape.length * shape.inner * shape.outer)] =
        static_cast<int>(s) + 1;
  }
  return index;
}();
static_assert([] {
  int count = 0;
  for (const int entry : kShapeByLength) count += entry > 0;
  return count == static_cast<int>(std::size(kShortShapes));
}());

template <Direction kDirection, class T, std::size_t... kShape>
constexpr std::array<radix::ThreeStageKernel<T, radix::Layout::split>, sizeof...(kShape)> kernelsOf(
    std::index_sequence<kShape...>) {
  return {kernelOf<kDirection, T, kShape>()...};
}

}  // namespace shortsplit

template <radix::Direction kDirection, class T>
radix::ThreeStageKernel<T, radix::Layout::split> shortSplitKernel(int length, int inner,
                                                                  int outer) {
  static constexpr auto kKernels = shortsplit::kernelsOf<kDirection, T>(
      std::make_index_sequence<std::size(shortsplit::kShortShapes)>());
  using shortsplit::kShortShapes;
  const int n = length * inner * outer;
  if (n < 1 || n > shortsplit::kLongestShort) return nullptr;
  const int s = shortsplit::kShapeByLength[static_cast<std::size_t>(n)] - 1;
  if (s < 0) return nullptr;
  const shortsplit::ShortShape& shape = kShortShapes[static_cast<std::size_t>(s)];
  if (shape.length != length || shape.inner != inner || shape.outer != outer) return nullptr;
  return kKernels[static_cast<std::size_t>(s)];
}

}  // namespace vyx::dft
