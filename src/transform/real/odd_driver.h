// The driver of the odd real transform (odd_mixed_radix.h): the order of its stages and the
// areas they take. Each direction and type is instantiated in a file of its own, so that the
// four compile side by side.
#pragma once

#include <algorithm>
#include <array>
#include <utility>

#include "transform/dft/mixed_radix.h"
#include "transform/real/odd_mixed_radix.h"
#include "transform/real/odd_stages.h"

namespace vyx::transform {
namespace detail {

using dft::DftPlan;
using dft::Factor;
using radix::Direction;

template <Direction kDirection, std::floating_point T>
struct OddDriver {
  static constexpr std::int64_t kSweepLimit = dft::sweepLimit<T>(false);
  // The longest transform that sweeps whole (elements).
  static constexpr std::int64_t kWideSweep = 8000;
  const DftPlan<T>& plan;
  // The permutation table of the sweeps, and whether it is that of the whole transform
  // (wholeTable), whose sweeps then take all the blocks of each record.
  const std::int32_t* permutation = plan.permutation;
  bool whole = false;
  int last = plan.lastRecord;

  const Factor& record(int k) const { return plan.factors[k]; }
  odd::Circle<T> circle(int k) const {
    return odd::circleOf<T>(record(k).radix, static_cast<const T*>(record(k).generic));
  }

  // The permuting stage (first forward, last inverse) of `groups` groups.
  void end(const T* src, T* dst, std::int64_t groups) const {
    const Factor& below = record(last);
    const odd::Circle<T> c = circle(last + 1);
    odd::withRadix(c.radix, [&](auto radix) {
      if constexpr (kDirection == Direction::forward)
        odd::firstForward<radix()>(c, src, below.product, dst, below.radix, groups, permutation);
      else
        odd::lastInverse<radix()>(c, src, below.product, dst, below.radix, groups, permutation);
    });
  }

  // The middle stage of record k over `blocks` blocks.
  void mid(int k, const T* src, T* dst, std::int64_t blocks) const {
    const odd::Circle<T> c = circle(k);
    const auto* twiddles = static_cast<const T*>(record(k).twiddles);
    odd::withRadix(c.radix, [&](auto radix) {
      if constexpr (kDirection == Direction::forward)
        odd::midForward<radix()>(c, src, dst, record(k).m, blocks, twiddles);
      else
        odd::midInverse<radix()>(c, src, dst, record(k).m, blocks, twiddles);
    });
  }

  std::int64_t spanOf(int k) const { return std::int64_t{record(k).radix} * record(k).m; }
  std::int64_t blocksOf(int k) const { return whole ? plan.length / spanOf(k) : record(k).blocks; }

  // Whether the plan's table serves the sweep from record k: its r m is within the sweep limit
  // or k is the last record.
  bool tableServes(int k) const { return k == last || spanOf(k) <= kSweepLimit; }

  // The permutation table of the whole transform from the plan's, which serves the
  // sub-transforms of the first record k that it serves: for each in the order of the output
  // (forwardLevel's), its sample offset plus each entry of the plan's table.
  std::int32_t* wholeTable(int k, std::int64_t offset, std::int32_t* table) const {
    if (tableServes(k)) {
      for (std::int32_t i = 0; i < record(last).blocks; ++i)
        *table++ = static_cast<std::int32_t>(offset + plan.permutation[i]);
      return table;
    }
    for (std::int32_t j = 0; j < record(k).radix; ++j)
      table = wholeTable(k + 1, offset + std::int64_t{j} * record(k).product, table);
    return table;
  }

  // The first record of a sweep from record k whose stages run in lanes (odd::localStage),
  // with all those below it: blocks of up to kLocalSpan elements, enough of them to fill the
  // groups of lanes three quarters or more (9 blocks in two groups of 8 took longer than their
  // stages apart); last + 1 where none. Never k itself, so that a stage before them reads the
  // source.
  int localFrom(int k) const {
    constexpr std::int64_t kLanes = simd::kLanes<T>;
    const auto fills = [&](int r) {
      const std::int64_t blocks = blocksOf(r);
      return blocks >= kLanes && 4 * blocks >= 3 * ((blocks + kLanes - 1) / kLanes * kLanes);
    };
    int from = last + 1;
    while (from - 1 > k && spanOf(from - 1) <= odd::kLocalSpan && fills(from - 1)) --from;
    return from;
  }

  // The most middle records in lanes, whose circles are built once a sweep: a block of
  // records k to L holds r_k ... r_L R >= 3^(L - k + 2) elements.
  static constexpr int kLocalRecords = 3;
  static_assert(odd::kLocalSpan < 243);

  // The blocks of record `from` that the lanes of each group take, kLanes at a time, for a
  // sweep from record k: consecutive blocks, or, in a sweep from record 0, the blocks whose
  // samples start at consecutive elements (block b starts at element permutation[b groups],
  // below the blocks' count), so that the permuting stage reads and writes vectors.
  struct Lanes {
    bool contiguous;
    std::int64_t count;
    std::int32_t order[kWideSweep / 9];  // contiguous: the block of each first sample
  };
  void lanesOf(int k, int from, Lanes& lanes) const {
    const std::int64_t groups = spanOf(from) / spanOf(last);
    lanes.count = blocksOf(from);
    lanes.contiguous = k == 0;
    if (lanes.contiguous)
      for (std::int64_t b = 0; b < lanes.count; ++b)
        lanes.order[permutation[b * groups]] = static_cast<std::int32_t>(b);
  }
  // The blocks of the group at b; the lanes past the count repeat the first.
  int groupOf(const Lanes& lanes, std::int64_t b, std::int64_t (&blocks)[simd::kLanes<T>]) const {
    const int count = static_cast<int>(std::min<std::int64_t>(simd::kLanes<T>, lanes.count - b));
    for (int l = 0; l < simd::kLanes<T>; ++l) {
      const std::int64_t at = b + (l < count ? l : 0);
      blocks[l] = lanes.contiguous ? lanes.order[at] : at;
    }
    return count;
  }

  // The stages of records `from` to L in lanes, in a sweep from record k. Forward: from the
  // samples at src to the blocks of record `from` at dst, records L down to `from`. Inverse:
  // the transpose, from the blocks of record `from` at src to the samples at dst.
  void localSweep(int k, int from, const T* src, T* dst) const {
    constexpr bool kForward = kDirection == Direction::forward;
    const Factor& below = record(last);
    const odd::Circle<T> first = circle(last + 1);
    const std::int64_t span = spanOf(from), groups = span / spanOf(last);
    Lanes lanes;
    lanesOf(k, from, lanes);
    // Record kk's circle at last - kk, each made in its place: assigned, every one of them was
    // copied on by a string move. Entries past record `from` repeat its circle.
    const auto circles = [&]<std::size_t... kAt>(std::index_sequence<kAt...>) {
      return std::array<odd::Circle<T>, kLocalRecords>{
          circle(std::max(last - static_cast<int>(kAt), from))...};
    }
    (std::make_index_sequence<kLocalRecords>{});
    alignas(64) odd::Vec<T> block[2][odd::kLocalSpan];
    for (std::int64_t b = 0; b < lanes.count; b += simd::kLanes<T>) {
      std::int64_t blocks[simd::kLanes<T>];
      const int count = groupOf(lanes, b, blocks);
      if constexpr (kForward)
        odd::withRadix(first.radix, [&](auto radix) {
          odd::localFirstForward<radix()>(first, src, below.product, below.radix, groups,
                                          permutation, blocks, count, lanes.contiguous, block[0]);
        });
      else
        odd::loadBlocks(src, span, blocks, count, block[0]);
      int at = 0;
      constexpr int kStep = kForward ? -1 : 1;
      for (int kk = kForward ? last : from; kk >= from && kk <= last; kk += kStep, at ^= 1) {
        const odd::Circle<T>& c = circles[static_cast<std::size_t>(last - kk)];
        const auto* twiddles = static_cast<const T*>(record(kk).twiddles);
        odd::withRadix(c.radix, [&](auto radix) {
          odd::localStage<!kForward, radix()>(c, block[at], block[at ^ 1], record(kk).m, span,
                                              twiddles);
        });
      }
      if constexpr (kForward)
        odd::storeBlocks(block[at], span, dst, blocks, count);
      else
        odd::withRadix(first.radix, [&](auto radix) {
          odd::localLastInverse<radix()>(first, block[at], below.product, dst, below.radix, groups,
                                         permutation, blocks, count, lanes.contiguous);
        });
    }
  }

  // Forward: the stages of records L down to k, the first reading the samples at src through
  // the permutation table, alternating between out and area so that record k's writes out;
  // spare, where given, takes a first stage that would write out.
  void sweepForward(int k, const T* src, T* out, T* area, T* spare) const {
    const int stages = last - k + 2;
    T* target[2] = {out, area};
    const auto at = [&](int s) { return target[(stages - 1 - s) % 2]; };
    // Stage s = 0 is the permuting one, s = L + 1 - k' that of record k'.
    const int from = localFrom(k), written = last + 1 - from;
    T* first = at(written);
    if (first == out && spare != nullptr) first = spare;
    if (from <= last)
      localSweep(k, from, src, first);
    else
      end(src, first, blocksOf(last));
    const T* source = first;
    for (int kk = from - 1, s = written + 1; kk >= k; --kk, ++s) {
      mid(kk, source, at(s), blocksOf(kk));
      source = at(s);
    }
  }

  // Inverse: the middle stages of records k on from the block at src, alternating between
  // area and other, the first writing to[0]; then the permuting stage, with the stages run in
  // lanes, into out.
  void sweepInverse(int k, const T* src, T* out, T* const (&to)[2]) const {
    const int from = localFrom(k);
    const T* source = src;
    for (int kk = k, s = 0; kk < from; ++kk, ++s) {
      mid(kk, source, to[s % 2], blocksOf(kk));
      source = to[s % 2];
    }
    if (from <= last)
      localSweep(k, from, source, out);
    else
      end(source, out, blocksOf(last));
  }

  // Forward sub-transform of level k: samples from src (strides of the table and P_k), its r m
  // spectrum into out; area holds r m elements and more for the levels below.
  void forwardLevel(int k, const T* src, T* out, T* area) const {
    const Factor& r = record(k);
    if (k == last) {
      end(src, area, 1);
      mid(k, area, out, 1);
    } else if (spanOf(k) > kSweepLimit) {
      for (std::int64_t j = 0; j < r.radix; ++j)
        forwardLevel(k + 1, src + j * r.product, area + j * r.m, area + spanOf(k));
      mid(k, area, out, 1);
    } else {
      sweepForward(k, src, out, area, nullptr);
    }
  }

  // Inverse sub-transform of level k: its block at src (overwritten), samples to out.
  void inverseLevel(int k, T* src, T* out, T* area) const {
    const Factor& r = record(k);
    if (k == last) {
      mid(k, src, area, 1);
      end(area, out, 1);
    } else if (spanOf(k) > kSweepLimit) {
      mid(k, src, area, 1);
      for (std::int64_t j = 0; j < r.radix; ++j)
        inverseLevel(k + 1, area + j * r.m, out + j * r.product, area + spanOf(k));
    } else {
      T* const to[2] = {area, src};
      sweepInverse(k, src, out, to);
    }
  }

  // The whole transform as one sweep, from record 0.
  void sweep(const T* src, T* dst, T* work) const {
    const std::int64_t n = plan.length;
    // With src equal to dst, a stage that would write dst while src is still read writes B2.
    T* spare = src == dst ? work + n : nullptr;
    if constexpr (kDirection == Direction::forward) {
      sweepForward(0, src, dst, work, spare);
    } else {
      // The last middle stage before the permuting one, of record F - 1, writes B: the first
      // writes B where F is odd, else dst.
      T* const even[2] = {spare != nullptr ? spare : dst, work};
      T* const odd[2] = {work, dst};
      sweepInverse(0, src, dst, localFrom(0) % 2 == 1 ? odd : even);
    }
  }

  void run(const T* src, T* dst, T* work) const {
    const std::int64_t n = plan.length;
    T* b = work;
    if (n > kSweepLimit && n <= kWideSweep && last >= 1) {
      // One sweep over all the blocks, through the table of the whole transform: its stages
      // stay in the second-level cache, and more of them fill the lanes.
      std::int32_t table[kWideSweep / 9];
      wholeTable(0, 0, table);
      OddDriver wide = *this;
      wide.permutation = table;
      wide.whole = true;
      wide.sweep(src, dst, work);
      return;
    }
    if (n <= kSweepLimit && last >= 1) {
      sweep(src, dst, work);
      return;
    }
    const Factor& top = record(0);
    if constexpr (kDirection == Direction::forward) {
      if (last == 0)
        end(src, b, 1);
      else
        for (std::int64_t j = 0; j < top.radix; ++j)
          forwardLevel(1, src + j * top.product, b + j * top.m, work + n);
      mid(0, b, dst, 1);
    } else {
      mid(0, src, b, 1);
      if (last == 0)
        end(b, dst, 1);
      else
        for (std::int64_t j = 0; j < top.radix; ++j)
          inverseLevel(1, b + j * top.m, dst + j * top.product, work + n);
    }
  }
};

}  // namespace detail

template <radix::Direction kDirection, std::floating_point T>
void oddMixedRadix(const dft::DftPlan<T>& plan, const T* src, T* dst, T* work) {
  detail::OddDriver<kDirection, T>{plan}.run(src, dst, work);
}

}  // namespace vyx::transform
