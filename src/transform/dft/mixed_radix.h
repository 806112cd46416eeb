// The mixed-radix method of an any-length plan: its tables and its driver.
//
// layMixedRadix arranges the accepted factor list, fills the records and lays their pieces in
// order (for each record the radix table of an odd radix of 15 or more unless the last one
// built serves, at the last record the table of the first-stage length, the stage twiddles; then
// the permutation table), counting them over a counting carver. Stage twiddles take the bytes
// that the plan reserves for each record (lane blocks of 8 or 4 in the interleaved radices up to
// 16, r m elements elsewhere) and are laid in the kernels' rows of m. The work bytes are
// (G + N) elements + 128, G the largest generic radix (split: 4r or 2r for the radices of 14 and
// more whose m has a multiple of 4 or 2).
//
// mixedRadix runs the transform as a decimation in time: the first stage from the source, through
// the permutation table, into the work area, then one pass per record from the last to record 0,
// which writes the destination; a first stage of up to 8 points under a record of radix up to 8
// runs with that record's pass in one kernel where its blocks are as many as its stride; a short
// split plan of one or two records runs all its stages in registers (short_split.h). Up to 8000
// points it sweeps: the first stages of every sub-transform that the table serves, then each pass
// over all the blocks of its record. A longer transform runs the first stage of the whole transform
// in one sweep where its blocks fit the first stage's inverted table, then splits depth first into
// the sub-transforms of record 0's radix, and so on down, until a sub-transform fits the sweep
// limit; in the interleaved types, record 1's pass runs with record 0's in one sweep where a
// kernel of the two serves them (paired_passes.h). Unscaled.
#pragma once

#include "transform/dft/carver.h"
#include "transform/dft/dft_plan.h"
#include "transform/dft/factors.h"
#include "transform/radix/direction.h"

namespace vyx::dft {

// The sweep limit, in points (elements for the real odd driver): a record whose r m reaches it
// restarts the block count below it, and the real odd driver splits a longer transform depth
// first.
template <std::floating_point T>
constexpr std::int64_t sweepLimit(bool split) {
  return split && sizeof(T) == 8 ? 500 : 2000;
}

// How a plan lays each record's stage twiddles: the bytes it reserves for radix r over
// sub-transforms of m points, and the fill from the roots at the record's step.
template <std::floating_point T>
struct StageTwiddleLayout {
  std::int64_t (*bytes)(std::int32_t r, std::int64_t m);
  void (*fill)(T* stage, const T* roots, std::int64_t step, std::int32_t r, std::int32_t m);
};

// The complex kernels' layout for interleaved or split data.
template <std::floating_point T>
StageTwiddleLayout<T> complexStageTwiddles(fft::FftType type);

// n is the transform's length, a divisor of twiddleCount, the number of roots in twiddles (the
// roots of a real length twice n for the half-length transform of a real plan). The stage
// twiddles are laid by `stages`: the complex kernels' layout of the type, or the real odd
// kernels' (real/odd_twiddles.h).
template <std::floating_point T>
void layMixedRadix(DftPlan<T>& plan, fft::FftType type, FactorList list, std::int64_t n,
                   const T* twiddles, std::int64_t twiddleCount, Carver& spec,
                   const StageTwiddleLayout<T>& stages);

// The transform of n points. Data: PairData or SplitData; work the 64-byte aligned work area
// of the plan's work bytes.
template <radix::Direction kDirection, std::floating_point T, class Data>
void mixedRadix(const DftPlan<T>& plan, std::int64_t n, const Data& data, std::uint8_t* work);

}  // namespace vyx::dft
