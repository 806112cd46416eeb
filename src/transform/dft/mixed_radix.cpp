#include "transform/dft/mixed_radix.h"

#include <algorithm>
#include <cstring>

#include "transform/dft/direct.h"
#include "transform/dft/paired_passes.h"
#include "transform/dft/short_split.h"
#include "transform/dft/tables.h"
#include "transform/radix/stage_table.h"
#include "transform/radix/stage_twiddles.h"

namespace vyx::dft {
namespace {

using radix::Layout;
using radix::Planes;

// The longest transform that sweeps whole, each pass over all its blocks: its passes stay in
// the second-level cache, where the depth-first order, which keeps a sub-transform within the
// sweep limit in the first, took up to twice as long (2187 interleaved points), and nearly three
// times in split double precision (1536 points), whose short sub-transforms gathered the
// first stage's samples of fewer blocks than its stride.
constexpr std::int64_t kWideSweep = 8000;
// Its first stage, at least 4 points to a block, keeps its table on the stack.
static_assert(kWideSweep / 4 <= radix::kMaxInvertedBlocks);

// The bytes that the plan reserves for a record's stage twiddles: interleaved radices up to 16
// reserve whole lane blocks of m.
template <std::floating_point T, Layout kLayout>
std::int64_t complexStageTwiddleBytes(std::int32_t r, std::int64_t m) {
  constexpr std::int64_t lanes = sizeof(T) == 4 ? 8 : 4;
  if (kLayout == Layout::interleaved && r <= 16) m = (m + lanes - 1) / lanes * lanes;
  return kPairBytes<T> * r * m;
}
template <std::floating_point T, Layout kLayout>
void fillComplexStageTwiddles(T* stage, const T* roots, std::int64_t step, std::int32_t r,
                              std::int32_t m) {
  radix::fillStageTwiddles(kLayout, stage, roots, step, r, m);
}

bool generic(std::int32_t r) { return r % 2 == 1 && r >= 15; }

}  // namespace

template <std::floating_point T>
StageTwiddleLayout<T> complexStageTwiddles(fft::FftType type) {
  if (type == fft::FftType::split)
    return {&complexStageTwiddleBytes<T, Layout::split>,
            &fillComplexStageTwiddles<T, Layout::split>};
  return {&complexStageTwiddleBytes<T, Layout::interleaved>,
          &fillComplexStageTwiddles<T, Layout::interleaved>};
}

template <std::floating_point T>
void layMixedRadix(DftPlan<T>& plan, fft::FftType type, FactorList list, std::int64_t n,
                   const T* twiddles, std::int64_t twiddleCount, Carver& spec,
                   const StageTwiddleLayout<T>& stages) {
  const bool split = type == fft::FftType::split;
  arrange(list, split);
  const std::int64_t spacing = twiddleCount / n;
  const int last = list.count - 2;
  plan.mixedRadix = 1;
  plan.lastRecord = last;
  std::int64_t m = n, product = 1, blocks = 1, largest = 0;
  std::int32_t builtRadix = 1;
  const void* builtTable = nullptr;
  // The table of radix r: the last one built if it is of r, else a new one.
  const auto tableOf = [&](std::int32_t r) {
    largest = std::max<std::int64_t>(largest, r);
    if (r == builtRadix) return builtTable;
    std::uint8_t* table = spec.take(radixTableBytes<T>(r));
    if (!spec.counting()) radixTable<T>(r, twiddles, twiddleCount, table);
    builtRadix = r;
    builtTable = table;
    return builtTable;
  };
  for (int k = 0; k <= last; ++k) {
    Factor& record = plan.factors[k];
    const std::int32_t r = list.factors[k];
    if (k > 0)
      blocks = plan.factors[k - 1].radix * std::int64_t{plan.factors[k - 1].m} >=
                       sweepLimit<T>(split) + 1
                   ? 1
                   : blocks * plan.factors[k - 1].radix;
    m /= r;
    record.radix = r;
    record.m = static_cast<std::int32_t>(m);
    record.product = static_cast<std::int32_t>(product);
    record.blocks = static_cast<std::int32_t>(blocks);
    if (generic(r)) record.generic = tableOf(r);
    if (k == last) {
      plan.factors[k + 1].radix = list.factors[k + 1];
      if (generic(list.factors[k + 1])) plan.factors[k + 1].generic = tableOf(list.factors[k + 1]);
    }
    std::uint8_t* stage = spec.take(stages.bytes(r, m));
    if (!spec.counting()) {
      stages.fill(reinterpret_cast<T*>(stage), twiddles, product * spacing, r,
                  static_cast<std::int32_t>(m));
      record.twiddles = stage;
    }
    if (split && r >= 14 && m % (sizeof(T) == 4 ? 4 : 2) == 0)
      largest = std::max<std::int64_t>(largest, (sizeof(T) == 4 ? 4 : 2) * std::int64_t{r});
    product *= r;
  }
  // The first stage's block offsets: the mixed-radix digit reversal over the records below the
  // last restart of the count.
  const std::int64_t entries = plan.factors[last].blocks;
  auto* permutation = reinterpret_cast<std::int32_t*>(spec.take(4 * entries));
  if (!spec.counting()) {
    permutation[0] = 0;
    std::int64_t count = 1;
    for (int i = last - 1; i >= 0; --i) {
      const std::int32_t r = plan.factors[i].radix;
      if (count >= entries) {
        for (std::int64_t j = 0; j < count; ++j) permutation[j] *= r;
        continue;
      }
      for (std::int64_t b = r - 1; b >= 0; --b)
        for (std::int64_t j = 0; j < count; ++j)
          permutation[b * count + j] = static_cast<std::int32_t>(r * permutation[j] + b);
      count *= r;
    }
    plan.permutation = permutation;
  }
  plan.workBytes = static_cast<std::int32_t>((largest + n) * kPairBytes<T> + 128);
}

namespace {

// The kernels and data views of one type and direction.
template <std::floating_point T, Layout kLayout, radix::Direction kDirection>
struct Driver {
  using Source = radix::Source<T, kLayout>;
  using Target = radix::Target<T, kLayout>;
  const DftPlan<T>& plan;
  const radix::StageKernels<T, kLayout>& kernels = radix::stageKernels<T, kLayout, kDirection>();

  const T* tableOf(int k) const { return static_cast<const T*>(plan.factors[k].generic); }

  // The first stage of `blocks` blocks from src into out.
  void first(Source src, Target out, std::int32_t blocks,
             const std::int32_t* permutation = nullptr) const {
    const int last = plan.lastRecord;
    const Factor& record = plan.factors[last];
    const std::int32_t f = record.m, r = record.radix, stride = record.product;
    if (permutation == nullptr) permutation = plan.permutation;
    if (f <= radix::kMaxOwnRadix && kernels.first[f] != nullptr) {
      kernels.first[f](src, stride, out, r, blocks, permutation);
      return;
    }
    for (std::int32_t i = 0; i < blocks; ++i)
      kernels.genericFirst(radix::advance(src, permutation[i]), stride,
                           radix::advance(out, std::int64_t{i} * r * f), f, r, tableOf(last + 1));
  }

  // The kernel of the first stage and the pass of the last record (below record 0) in one,
  // or null: for a block of up to 16 points in registers (27 over a first stage of 3, 21 of 7
  // under 3), whose stage's blocks are as many as its stride, and enough of them.
  radix::FirstWithPassKernel<T, kLayout> fused(std::int32_t blocks) const {
    const Factor& record = plan.factors[plan.lastRecord];
    if (record.radix > radix::kMaxFusedPassRadix || record.m > radix::kMaxFusedRadix ||
        blocks != record.product || blocks > radix::kMaxInvertedBlocks ||
        blocks < radix::fewestFusedBlocks(kLayout, record.m, record.radix))
      return nullptr;
    return kernels.firstWithPass[record.m][record.radix];
  }
  bool fuses(std::int32_t blocks) const { return fused(blocks) != nullptr; }

  // The first stage and the pass of the last record (below record 0) over `blocks` blocks
  // from src into out.
  void firstTwo(Source src, Target out, std::int32_t blocks,
                const std::int32_t* permutation = nullptr) const {
    const int last = plan.lastRecord;
    const Factor& record = plan.factors[last];
    if (const auto kernel = fused(blocks); kernel != nullptr) {
      kernel(src, record.product, out, blocks,
             permutation == nullptr ? plan.permutation : permutation,
             static_cast<const T*>(record.twiddles));
      return;
    }
    first(src, out, blocks, permutation);
    pass(last, view(out), out, blocks);
  }

  // The pass of record k over `blocks` blocks from src to dst.
  void pass(int k, Source src, Target dst, std::int32_t blocks) const {
    const Factor& record = plan.factors[k];
    const auto* twiddles = static_cast<const T*>(record.twiddles);
    if (record.radix <= radix::kMaxOwnRadix && kernels.mid[record.radix] != nullptr) {
      kernels.mid[record.radix](src, dst, record.m, blocks, twiddles);
      return;
    }
    const std::int64_t span = std::int64_t{record.radix} * record.m;
    for (std::int32_t b = 0; b < blocks; ++b)
      kernels.oddMid(radix::advance(src, b * span), radix::advance(dst, b * span), record.radix,
                     record.m, tableOf(k), twiddles);
  }

  static Source view(Target t) {
    if constexpr (kLayout == Layout::interleaved)
      return t;
    else
      return Planes<const T>{t.re, t.im};
  }

  // The sub-transform of level k from src (stride s_k) into out, depth first, from record
  // `from` down: last + 1 from the first stage on, last or below where the whole transform's
  // first stages (and the last record's pass) are in out already.
  void recurse(Source src, Target out, int k, int from, bool ownPass = true) const {
    const Factor& record = plan.factors[k];
    const int last = plan.lastRecord;
    if (k == last) {
      if (from > last)
        firstTwo(src, out, 1);
      else if (from == last)
        pass(last, view(out), out, 1);
      return;
    }
    if (std::int64_t{record.radix} * record.m > sweepLimit<T>(kLayout == Layout::split)) {
      for (std::int32_t j = 0; j < record.radix; ++j)
        recurse(radix::advance(src, std::int64_t{j} * record.product),
                radix::advance(out, std::int64_t{j} * record.m), k + 1, from);
      if (ownPass) pass(k, view(out), out, 1);
      return;
    }
    if (from > last) {
      firstTwo(src, out, plan.factors[last].blocks);
      from = last - 1;
    }
    for (int kk = from; kk >= k + (ownPass ? 0 : 1); --kk)
      pass(kk, view(out), out, plan.factors[kk].blocks);
  }

  // Whether the sweep from record k takes its first stages from the plan's table: where its
  // r m is within the sweep limit, or k is the last record.
  bool tableServes(int k) const {
    const Factor& record = plan.factors[k];
    return k == plan.lastRecord ||
           std::int64_t{record.radix} * record.m <= sweepLimit<T>(kLayout == Layout::split);
  }

  // The permutation table of the whole transform from that of the plan, which serves the
  // sub-transforms of the first record k that it serves: for each sub-transform in the order
  // of the output (recurse's order), its source offset plus each entry of the plan's table.
  std::int32_t* wholeTable(int k, std::int64_t offset, std::int32_t* table) const {
    if (tableServes(k)) {
      const std::int32_t entries = plan.factors[plan.lastRecord].blocks;
      for (std::int32_t i = 0; i < entries; ++i)
        *table++ = static_cast<std::int32_t>(offset + plan.permutation[i]);
      return table;
    }
    const Factor& record = plan.factors[k];
    for (std::int32_t j = 0; j < record.radix; ++j)
      table = wholeTable(k + 1, offset + std::int64_t{j} * record.product, table);
    return table;
  }

  // The passes of records `from` down to 0 over all the blocks of n points, record 0's into dst.
  // They run in place in the work area, but in the split layout a pass over several blocks whose
  // m lies between half a vector's columns and a whole one: each block's one column group then
  // stores its last row under a mask whose vector reaches into the next block, whose loads
  // wait for those stores to complete. That pass writes the destination planes, which the
  // first stage has read for the last time, and the passes after it run in place there: the
  // pass of m = 9 over 81 blocks in the 2187 points of single precision took 680 ns in place
  // and 260 out of place, and the transform ran in 1.7 us where it took 2.15.
  void passesFrom(int from, std::int64_t n, Target work, Target dst) const {
    Target area = work;
    for (int k = from; k >= 0; --k) {
      const Target to = k == 0 || reachesNextBlock(k, n) ? dst : area;
      pass(k, view(area), to, blocksOf(k, n));
      area = to;
    }
  }

  std::int32_t blocksOf(int k, std::int64_t n) const {
    const Factor& record = plan.factors[k];
    return static_cast<std::int32_t>(n / (std::int64_t{record.radix} * record.m));
  }

  // Whether record k's pass is one whose masked stores reach into the next block: in the split
  // layout, over several blocks, m between half a vector's columns and a whole one.
  bool reachesNextBlock(int k, std::int64_t n) const {
    constexpr int kWide = radix::kWidth<radix::Complex<T, kLayout>>;
    const std::int32_t m = plan.factors[k].m;
    return kLayout == Layout::split && blocksOf(k, n) > 1 && 2 * m > kWide && m < kWide;
  }

  // Whether passesFrom takes a pass of the split layout to the destination before record 0.
  bool reachesDestination(std::int64_t n) const {
    for (int k = plan.lastRecord; k > 0; --k)
      if (reachesNextBlock(k, n)) return true;
    return false;
  }

  // The kernel of the passes of records 1 and 0 in one sweep (paired_passes.h), or null: in the
  // interleaved types, where record 1's columns fill a vector at least once. The split types
  // keep their passes apart: split 48000 points ran 8 % slower paired.
  PairedPassKernel<T, kLayout> paired() const {
    if constexpr (kLayout == Layout::interleaved) {
      if (plan.factors[1].m < radix::kWidth<radix::Complex<T, kLayout>>) return nullptr;
      return pairedPassKernel<T, kDirection>(plan.factors[1].radix, plan.factors[0].radix);
    } else {
      return nullptr;
    }
  }

  // The kernel of a plan of one record whose two stages stay in registers, or null.
  radix::TwoStageKernel<T, kLayout> twoStages() const {
    const Factor& record = plan.factors[0];
    if (plan.lastRecord != 0) return nullptr;
    if (record.m == 16 && record.radix <= radix::kMaxSixteenPointRadix)
      return kernels.twoStagesOfSixteen[record.radix];
    if (!radix::hasTwoStageEntry(record.m, record.radix)) return nullptr;
    return kernels.twoStages[record.m][record.radix];
  }

  // The kernel of a plan of two records over a first stage of 8 points whose three stages stay
  // in registers, or null.
  radix::ThreeStageKernel<T, kLayout> threeStages() const {
    const Factor& inner = plan.factors[1];
    const std::int32_t outer = plan.factors[0].radix;
    if (plan.lastRecord != 1 || inner.m != 8 || inner.radix > radix::kMaxEightPointRadix ||
        outer > radix::kMaxEightPointRadix)
      return nullptr;
    return kernels.threeStagesOfEight[inner.radix][outer];
  }

  // The whole transform from src through the work area into dst, where twoStages() and
  // threeStages() are null.
  void run(std::int64_t n, Source src, Target work, Target dst) const {
    const int last = plan.lastRecord;
    const Factor& top = plan.factors[0];
    if (last == 0 || n <= kWideSweep) {
      // The blocks of a record lie one after the other whichever sub-transform they belong to,
      // so that each stage takes them all in one call, the first through the table of the
      // whole transform (the first-stage kernels read a table of as many blocks as their
      // stride from contiguous vectors).
      const auto blocksOf = [&](int k) {
        const Factor& record = plan.factors[k];
        return static_cast<std::int32_t>(n / (std::int64_t{record.radix} * record.m));
      };
      std::int32_t table[radix::kMaxInvertedBlocks];
      const bool whole = !tableServes(0);
      if (whole) wholeTable(0, 0, table);
      const std::int32_t* permutation = whole ? table : plan.permutation;
      const std::int32_t blocks = whole ? blocksOf(last) : plan.factors[last].blocks;
      if (last == 0) {
        first(src, work, blocks, permutation);
        pass(0, view(work), dst, 1);
      } else {
        firstTwo(src, work, blocks, permutation);
        passesFrom(last - 1, n, work, dst);
      }
    } else {
      // The first stage of the whole transform in one sweep where its blocks, as many as its
      // stride, fit the inverted table: each vector then reads neighbouring input offsets,
      // where the depth-first sub-transforms gathered theirs from lines that each of four
      // sub-transforms of record 0 fetched again. The depth-first passes follow.
      const Factor& bottom = plan.factors[last];
      const auto blocks = static_cast<std::int32_t>(n / (std::int64_t{bottom.radix} * bottom.m));
      int from = last + 1;
      if (blocks <= radix::kMaxInvertedBlocks) {
        std::int32_t table[radix::kMaxInvertedBlocks];
        wholeTable(0, 0, table);
        if (fuses(blocks)) {
          firstTwo(src, work, blocks, table);
          from = last - 1;
        } else {
          first(src, work, blocks, table);
          from = last;
        }
      }
      // Record 1's pass joins record 0's where a paired kernel serves them: the sub-transforms
      // of record 1 then end before their own pass, and the last sweep over the whole
      // transform, whose points and twiddles come from beyond the second-level cache, takes
      // both. Interleaved 48000 points (records 0 and 1 of radices 5 and 4) ran in 71 us in
      // double precision where they took 75 to 77, and in 33.5 us in single where they took 36.
      const auto joined = last >= 2 ? paired() : nullptr;
      for (std::int32_t j = 0; j < top.radix; ++j)
        recurse(radix::advance(src, j), radix::advance(work, std::int64_t{j} * top.m), 1, from,
                joined == nullptr);
      if (joined != nullptr)
        joined(view(work), dst, plan.factors[1].m, 1,
               static_cast<const T*>(plan.factors[1].twiddles),
               static_cast<const T*>(top.twiddles));
      else
        pass(0, view(work), dst, 1);
    }
  }
};

}  // namespace

template <radix::Direction kDirection, std::floating_point T, class Data>
void mixedRadix(const DftPlan<T>& plan, std::int64_t n, const Data& data, std::uint8_t* work) {
  T* area = reinterpret_cast<T*>(work);
  const auto* twiddles = static_cast<const T*>(plan.factors[0].twiddles);
  if constexpr (std::same_as<Data, PairData<T>>) {
    const Driver<T, Layout::interleaved, kDirection> driver{plan};
    if (const auto both = driver.twoStages(); both != nullptr)
      return both(data.src, data.dst, twiddles);
    T* workArea = data.src == data.dst ? area : data.dst;
    driver.run(n, data.src, workArea, data.dst);
  } else {
    const Driver<T, Layout::split, kDirection> driver{plan};
    const Planes<T> dst{data.dstRe, data.dstIm};
    const Planes<const T> src{data.srcRe, data.srcIm};
    if (const auto both = driver.twoStages(); both != nullptr) return both(src, dst, twiddles);
    const auto* inner = static_cast<const T*>(plan.factors[1].twiddles);
    if (const auto three = driver.threeStages(); three != nullptr)
      return three(src, dst, twiddles, inner);
    if (plan.lastRecord <= 1) {
      const int last = plan.lastRecord;
      const auto whole = shortSplitKernel<kDirection, T>(
          plan.factors[last].m, last == 1 ? plan.factors[1].radix : 1, plan.factors[0].radix);
      if (whole != nullptr) return whole(src, dst, twiddles, inner);
    }
    // Out of place, the destination planes serve as the work area, as the interleaved
    // destination does: the stages then keep to the destination's N points, where the buffer
    // and the destination took twice as many bytes through the last pass. A plan whose pass
    // goes to the destination from the work area keeps the buffer.
    const bool apart = data.dstRe != data.srcRe && data.dstRe != data.srcIm &&
                       data.dstIm != data.srcRe && data.dstIm != data.srcIm;
    const bool inDestination = apart && !driver.reachesDestination(n);
    driver.run(n, src, inDestination ? dst : radix::workPlanes(area, n), dst);
  }
}

template StageTwiddleLayout<float> complexStageTwiddles<float>(fft::FftType);
template StageTwiddleLayout<double> complexStageTwiddles<double>(fft::FftType);
template void layMixedRadix<float>(DftPlan<float>&, fft::FftType, FactorList, std::int64_t,
                                   const float*, std::int64_t, Carver&,
                                   const StageTwiddleLayout<float>&);
template void layMixedRadix<double>(DftPlan<double>&, fft::FftType, FactorList, std::int64_t,
                                    const double*, std::int64_t, Carver&,
                                    const StageTwiddleLayout<double>&);
template void mixedRadix<radix::Direction::forward>(const DftPlan<float>&, std::int64_t,
                                                    const PairData<float>&, std::uint8_t*);
template void mixedRadix<radix::Direction::inverse>(const DftPlan<float>&, std::int64_t,
                                                    const PairData<float>&, std::uint8_t*);
template void mixedRadix<radix::Direction::forward>(const DftPlan<double>&, std::int64_t,
                                                    const PairData<double>&, std::uint8_t*);
template void mixedRadix<radix::Direction::inverse>(const DftPlan<double>&, std::int64_t,
                                                    const PairData<double>&, std::uint8_t*);
template void mixedRadix<radix::Direction::forward>(const DftPlan<float>&, std::int64_t,
                                                    const SplitData<float>&, std::uint8_t*);
template void mixedRadix<radix::Direction::inverse>(const DftPlan<float>&, std::int64_t,
                                                    const SplitData<float>&, std::uint8_t*);
template void mixedRadix<radix::Direction::forward>(const DftPlan<double>&, std::int64_t,
                                                    const SplitData<double>&, std::uint8_t*);
template void mixedRadix<radix::Direction::inverse>(const DftPlan<double>&, std::int64_t,
                                                    const SplitData<double>&, std::uint8_t*);

}  // namespace vyx::dft
