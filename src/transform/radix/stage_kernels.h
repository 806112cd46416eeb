// The table of stage kernels of one type and direction, built from the kernel templates. Each
// translation unit stages_*.cpp builds one, so that the kernels of one type and direction are
// compiled apart.
//
// Interleaved: first stages for 3, 5 to 9 and 11 to 16 (lengths 2, 4, 10 and 15 never come
// first), passes for 2 to 16. Split: first stages for 2 to 8, 11, 13 and 16, passes (and last
// passes) for 2 to 5, 7, 11 and 13. Every other radix is odd, 15 or more.
#pragma once

#include <utility>

#include "transform/radix/stages.h"

namespace vyx::radix {

namespace detail {

template <Layout kLayout>
constexpr bool hasFirst(int length) {
  if constexpr (kLayout == Layout::interleaved)
    return length == 3 || (length >= 5 && length <= 16 && length != 10 && length != 15);
  else
    return (length >= 2 && length <= 8) || length == 11 || length == 13 || length == 16;
}

template <Layout kLayout>
constexpr bool hasMid(int radix) {
  if constexpr (kLayout == Layout::interleaved)
    return radix >= 2 && radix <= 16;
  else
    return (radix >= 2 && radix <= 5) || radix == 7 || radix == 11 || radix == 13;
}

template <class T, Layout kLayout, Direction kDirection, int kRadix>
constexpr FirstKernel<T, kLayout> firstFor() {
  if constexpr (hasFirst<kLayout>(kRadix))
    return &firstStage<kRadix, kDirection, T, kLayout>;
  else
    return nullptr;
}

template <class T, Layout kLayout, Direction kDirection, int kRadix>
constexpr MidKernel<T, kLayout> midFor() {
  if constexpr (hasMid<kLayout>(kRadix))
    return &midStage<kRadix, kDirection, T, kLayout>;
  else
    return nullptr;
}

// A first stage fused with its pass where both have kernels and the block, f r points, stays
// in registers; and in the interleaved types a first stage of 3 points under every radix up to
// 9, whose pass of m = 3 alone fills six lanes of eight in single precision, two blocks under
// masks of their own, and three of four in double, one block a group. In the 2187-point DFT
// (radix 9) the first stage and that pass apart read 5990 cycles on skylake-avx512 in single
// precision (92 groups of 29, 41 of 81), the fused kernel 3509 (11 of 319); in double 7098
// (183 groups of 15, 81 blocks of 54), fused 5881 (21 groups of 280), and on icelake-server
// and znver4 8468 and 6551 apart, 7182 and 5944 fused. The block's 27 points spill in part,
// but each is stored and loaded once where the stages apart passed it twice through memory.
// So too split single precision's 7 points under radix 3 (the lengths 3^k 7), sixteen blocks a
// group, whose pass of m = 7 fills fourteen lanes of sixteen: over 81 blocks (1701 points) the
// stages apart read 3545 cycles on skylake-avx512 (16 groups of 137, 41 of 33), fused 2244 (6
// of 374); 3680 and 2938 apart on icelake-server and znver4, 3216 and 2256 fused. Split double
// precision, eight blocks a group, gains a twentieth at most on those two (eight blocks read
// 499 and 318 fused, 520 and 339 apart), and loses over 27 blocks (1996 and 1272 fused, 1860
// and 1215 apart): it keeps its stages apart.
template <class T, Layout kLayout, Direction kDirection, int kLength, int kRadix>
constexpr FirstWithPassKernel<T, kLayout> firstWithPassFor() {
  constexpr bool kSmall = kLength * kRadix <= 16 && kRadix <= kMaxFusedRadix;
  constexpr bool kOverThree =
      kLayout == Layout::interleaved && kLength == 3 && kRadix <= kMaxFusedPassRadix;
  constexpr bool kSevenUnderThree =
      kLayout == Layout::split && sizeof(T) == 4 && kLength == 7 && kRadix == 3;
  if constexpr (hasFirst<kLayout>(kLength) && hasMid<kLayout>(kRadix) &&
                (kSmall || kOverThree || kSevenUnderThree))
    return &firstStageWithPass<kLength, kRadix, kDirection, T, kLayout>;
  else
    return nullptr;
}

// A whole transform of two stages where both have kernels and its f r points stay in
// registers.
template <class T, Layout kLayout, Direction kDirection, int kLength, int kRadix>
constexpr TwoStageKernel<T, kLayout> twoStagesFor() {
  if constexpr (hasFirst<kLayout>(kLength) && hasMid<kLayout>(kRadix) && kLength * kRadix <= 64)
    return &twoStages<kLength, kRadix, kDirection, T, kLayout>;
  else
    return nullptr;
}

// The transform of two stages over a first stage of 16 points, where its lanes fit.
template <class T, Layout kLayout, Direction kDirection, int kRadix>
constexpr TwoStageKernel<T, kLayout> twoStagesOfSixteenFor() {
  if constexpr (kLayout == Layout::split && hasMid<kLayout>(kRadix) && simd::kLanes<T> == 16 &&
                4 * kRadix <= 16)
    return &twoStagesOfSixteen<kRadix, kDirection, T>;
  else
    return nullptr;
}

// The transform of three stages over a first stage of 8 points, where its sub-transforms fit
// a vector's lanes under a record 0 of radix 3: 72 and 96 points. Whole, they read 149 and 161
// cycles on skylake-avx512, 193 and 205 on icelake-server, 162 and 176 on znver4; apart, the
// loops of the three kernels alone (the first stage's group, the pass's groups of two blocks
// and of one, the last pass's two column groups) read 196 and 203, 218 and 239, 173 and 186,
// beside three calls and the first stage's table of blocks. Under a record of radix 5 (120
// points) the whole transform, 214, 284 and 225, gains on skylake-avx512 alone.
template <class T, Layout kLayout, Direction kDirection, int kInner, int kOuter>
constexpr ThreeStageKernel<T, kLayout> threeStagesOfEightFor() {
  if constexpr (kLayout == Layout::split && simd::kLanes<T> == 16 && hasMid<kLayout>(kInner) &&
                kInner >= 3 && kOuter == 3 && kInner * kOuter <= 16)
    return &threeStagesOfEight<kInner, kOuter, kDirection, T>;
  else
    return nullptr;
}

template <class T, Layout kLayout, Direction kDirection, int kInner, std::size_t... kOuter>
constexpr void setThreeStageRow(StageKernels<T, kLayout>& table, std::index_sequence<kOuter...>) {
  ((table.threeStagesOfEight[kInner][kOuter] =
        threeStagesOfEightFor<T, kLayout, kDirection, kInner, int{kOuter}>()),
   ...);
}

template <class T, Layout kLayout, Direction kDirection, int kLength, std::size_t... kRadix>
constexpr void setFusedRow(StageKernels<T, kLayout>& table, std::index_sequence<kRadix...>) {
  ((table.firstWithPass[kLength][kRadix] =
        firstWithPassFor<T, kLayout, kDirection, kLength, int{kRadix}>()),
   ...);
}
template <class T, Layout kLayout, Direction kDirection, int kLength, std::size_t... kRadix>
constexpr void setTwoStageRow(StageKernels<T, kLayout>& table, std::index_sequence<kRadix...>) {
  ((table.twoStages[kLength][kRadix] =
        twoStagesFor<T, kLayout, kDirection, kLength, int{kRadix}>()),
   ...);
}

template <class T, Layout kLayout, Direction kDirection, std::size_t... kLength>
constexpr void setFused(StageKernels<T, kLayout>& table, std::index_sequence<kLength...>) {
  (setFusedRow<T, kLayout, kDirection, int{kLength}>(
       table, std::make_index_sequence<kMaxFusedPassRadix + 1>()),
   ...);
  (setTwoStageRow<T, kLayout, kDirection, int{kLength}>(
       table, std::make_index_sequence<kMaxTwoStageRadix + 1>()),
   ...);
}

template <class T, Layout kLayout, Direction kDirection, std::size_t... kRadix>
constexpr StageKernels<T, kLayout> makeTable(std::index_sequence<kRadix...>) {
  StageKernels<T, kLayout> table{};
  ((table.first[kRadix] = firstFor<T, kLayout, kDirection, int{kRadix}>()), ...);
  ((table.mid[kRadix] = midFor<T, kLayout, kDirection, int{kRadix}>()), ...);
  if constexpr (kLayout == Layout::interleaved)
    table.genericFirst = &matrixFirstStage<kDirection, T>;
  else
    table.genericFirst = &oddFirstStage<kDirection, T>;
  table.oddMid = &oddMidStage<kDirection, T, kLayout>;
  setFused<T, kLayout, kDirection>(table, std::make_index_sequence<kMaxFusedRadix + 1>());
  [&]<std::size_t... kSixteenRadix>(std::index_sequence<kSixteenRadix...>) {
    ((table.twoStagesOfSixteen[kSixteenRadix] =
          twoStagesOfSixteenFor<T, kLayout, kDirection, int{kSixteenRadix}>()),
     ...);
  }
  (std::make_index_sequence<kMaxSixteenPointRadix + 1>());
  [&]<std::size_t... kInner>(std::index_sequence<kInner...>) {
    (setThreeStageRow<T, kLayout, kDirection, int{kInner}>(
         table, std::make_index_sequence<kMaxEightPointRadix + 1>()),
     ...);
  }
  (std::make_index_sequence<kMaxEightPointRadix + 1>());
  return table;
}

}  // namespace detail

template <class T, Layout kLayout, Direction kDirection>
constexpr StageKernels<T, kLayout> makeStageKernels() {
  return detail::makeTable<T, kLayout, kDirection>(std::make_index_sequence<kMaxOwnRadix + 1>());
}

}  // namespace vyx::radix
