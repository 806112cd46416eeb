#include "transform/real/register_recombination.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "transform/radix/stage_kernels.h"
#include "transform/real/recombination.h"

namespace vyx::transform {
namespace {

using radix::Direction;
using radix::Layout;

// How pairs first, first + step, ... (count of them) of Z are drawn from the registers that
// hold it, z[q groups + g] the outputs q f + g P on (P pairs a vector, f the row length): the
// registers in the order met, and for each register past the first the lanes of a two-register
// permute, the first of which takes two registers.
template <class T, int kRow, int kGroups, int kFirst, int kCount, int kStep>
struct PairGather {
  using Index = simd::SignedOf<T>;
  static constexpr int kLanes = simd::kLanes<T>, kPairs = kLanes / 2;
  alignas(64) Index lanes[std::size_t{kPairs}][std::size_t{kLanes}];
  int sources[std::size_t{kPairs}];
  int count;
  bool identity;  // one register, the pairs in place

  static constexpr int registerOf(int i) {
    const int p = kFirst + kStep * i;
    return p / kRow * kGroups + p % kRow / kPairs;
  }
  static constexpr int laneOf(int i) { return (kFirst + kStep * i) % kRow % kPairs; }

  static constexpr PairGather make() {
    PairGather g{};
    for (int i = 0; i < kCount; ++i)
      if (std::find(g.sources, g.sources + g.count, registerOf(i)) == g.sources + g.count)
        g.sources[g.count++] = registerOf(i);
    g.identity = g.count == 1;
    for (int i = 0; i < kCount; ++i) g.identity = g.identity && laneOf(i) == i;
    for (int c = 0; c < kLanes; ++c) {
      const int i = c / 2, part = c % 2;
      const bool valid = i < kCount;
      // The first permute: from the first two registers (or the one).
      g.lanes[0][c] = 0;
      if (valid && registerOf(i) == g.sources[0])
        g.lanes[0][c] = static_cast<Index>(2 * laneOf(i) + part);
      if (valid && g.count > 1 && registerOf(i) == g.sources[1])
        g.lanes[0][c] = static_cast<Index>(kLanes + 2 * laneOf(i) + part);
      // Each later one keeps the lanes gathered and takes those of its register.
      for (int k = 2; k < g.count; ++k)
        g.lanes[k - 1][c] = static_cast<Index>(
            valid && registerOf(i) == g.sources[k] ? kLanes + 2 * laneOf(i) + part : c);
    }
    return g;
  }
};
template <class T, int kRow, int kGroups, int kFirst, int kCount, int kStep>
inline constexpr PairGather<T, kRow, kGroups, kFirst, kCount, kStep> kPairGather =
    PairGather<T, kRow, kGroups, kFirst, kCount, kStep>::make();

template <class T, int kRow, int kGroups, int kFirst, int kCount, int kStep, std::size_t kRegisters>
VYX_RADIX_INLINE simd::Vec<T> gatherPairs(const simd::Vec<T> (&z)[kRegisters]) {
  constexpr const auto& g = kPairGather<T, kRow, kGroups, kFirst, kCount, kStep>;
  if constexpr (g.identity) {
    return z[g.sources[0]];
  } else if constexpr (g.count == 1) {
    return simd::permute(z[g.sources[0]], simd::load(g.lanes[0]));
  } else {
    simd::Vec<T> v = simd::permute2(z[g.sources[0]], simd::load(g.lanes[0]), z[g.sources[1]]);
    radix::unroll<g.count - 2>([&](auto k) VYX_INLINE_STEP {
      v = simd::permute2(v, simd::load(g.lanes[k + 1]), z[g.sources[k + 2]]);
    });
    return v;
  }
}

template <int kRow, int kRadix, std::floating_point T>
void forwardInRegisters(const T* src, T* dst, const T* twiddles, const T* weights) {
  using C = radix::Pairs<T>;
  using V = simd::Vec<T>;
  constexpr int kPairs = radix::kWidth<C>;
  constexpr int kGroups = (kRow + kPairs - 1) / kPairs;
  constexpr int kHalf = kRow * kRadix, kBins = (kHalf - 1) / 2;
  V z[std::size_t{kRadix * kGroups}];
  radix::twoStagesInto<kRow, kRadix, Direction::forward, T, Layout::interleaved>(
      src, twiddles,
      [&](auto q, auto column, C y) VYX_INLINE_STEP { z[q * kGroups + column] = y.v; });
  const V signs = imaginarySigns<T>();
  // X[0] = Re Z[0] + Im Z[0], X[N/2] = Re Z[0] - Im Z[0].
  const V swapped = simd::swapRealImag(z[0]);
  simd::storeMasked(dst, simd::firstLanes<T>(2),
                    simd::select(simd::realLanes<T>(), z[0] + swapped, swapped - z[0]));
  // The blocks of forwardRecombine: bins k = 1 + j P on and their mirrors M - k, descending.
  radix::unroll<(kBins + kPairs - 1) / kPairs>([&](auto block) VYX_INLINE_STEP {
    constexpr int kLow = 1 + block * kPairs, kCount = std::min(kPairs, kBins - block * kPairs);
    const auto lanes = simd::firstLanes<T>(2 * kCount);
    const V low = gatherPairs<T, kRow, kGroups, kLow, kCount, 1>(z);
    const V mirror = gatherPairs<T, kRow, kGroups, kHalf - kLow, kCount, -1>(z);
    const auto [x, mirrored] = detail::forwardBins(
        low, mirror, detail::spread(simd::loadMasked(weights + 2 * (kLow - 1), lanes)), signs);
    simd::storeMasked(dst + 2 * kLow, lanes, x);
    simd::storeMasked(dst + 2 * (kHalf - kLow - kCount + 1), lanes,
                      simd::permute(mirrored, pairReversal<T>(kCount)));
  });
  // X[M/2] = conj Z[M/2].
  if constexpr (kHalf % 2 == 0)
    simd::storeMasked(dst + kHalf, simd::firstLanes<T>(2),
                      gatherPairs<T, kRow, kGroups, kHalf / 2, 1, 1>(z) ^ signs);
}

template <std::floating_point T, int kRow, int kRadix>
constexpr RegisterForward<T> kernelOf() {
  if constexpr (radix::detail::hasFirst<Layout::interleaved>(kRow) &&
                radix::detail::hasMid<Layout::interleaved>(kRadix) && kRow * kRadix > 16 &&
                kRow * kRadix <= 64)
    return &forwardInRegisters<kRow, kRadix, T>;
  else
    return nullptr;
}

template <std::floating_point T>
struct RegisterTable {
  RegisterForward<T> kernels[radix::kMaxFusedRadix + 1][radix::kMaxTwoStageRadix + 1];
};

template <std::floating_point T, int... kRow, int... kRadix>
constexpr RegisterTable<T> makeTable(std::integer_sequence<int, kRow...>,
                                     std::integer_sequence<int, kRadix...> radices) {
  RegisterTable<T> table{};
  const auto row = [&]<int kLength>(std::integral_constant<int, kLength>) {
    ((table.kernels[kLength][kRadix] = kernelOf<T, kLength, kRadix>()), ...);
  };
  (row(std::integral_constant<int, kRow>{}), ...);
  static_cast<void>(radices);
  return table;
}

template <std::floating_point T>
inline constexpr RegisterTable<T> kTable =
    makeTable<T>(std::make_integer_sequence<int, radix::kMaxFusedRadix + 1>(),
                 std::make_integer_sequence<int, radix::kMaxTwoStageRadix + 1>());

}  // namespace

template <std::floating_point T>
RegisterForward<T> registerForward(int length, int radix) {
  if (!radix::hasTwoStageEntry(length, radix)) return nullptr;
  return kTable<T>.kernels[length][radix];
}
template RegisterForward<float> registerForward<float>(int, int);
template RegisterForward<double> registerForward<double>(int, int);

}  // namespace vyx::transform
