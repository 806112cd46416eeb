// The real DFT of an odd length N by the mixed-radix records of a real odd plan, unscaled:
// forward from N samples to the odd Perm layout, inverse back.
//
// The forward runs a decimation in time: the first stage (the last factor, R = m_L) reads the
// samples through the permutation table, then the middle stages of records L down to 0, record
// 0 writing the spectrum. The inverse is its mirror: the middle stages of records 0 to L split
// the spectrum, and the last stage writes the samples through the permutation table. Up to
// the interleaved sweep limit (dft::sweepLimit, 2000 elements, with L >= 1) a transform sweeps
// stage by stage; longer ones, and two-factor plans, go depth first below record 0, and below
// every record whose r m exceeds the limit, each sub-transform then sweeping its own records.
// Within a sweep, the records of short blocks that fill the lanes run with the end stage in
// lanes over whole blocks (odd_stages.h).
//
// No stage runs in place, so the stages alternate between the destination and the work area:
// B, its first N elements; B2, the next N, where a sweep would otherwise have its first stage
// overwrite the samples it reads (src equal to dst); the depth-first levels take their areas
// behind B. All of it lies within the plan's work bytes, (G + N) complex elements.
// src may equal dst.
#pragma once

#include <concepts>

#include "transform/dft/dft_plan.h"
#include "transform/radix/direction.h"

namespace vyx::transform {

template <radix::Direction kDirection, std::floating_point T>
void oddMixedRadix(const dft::DftPlan<T>& plan, const T* src, T* dst, T* work);

}  // namespace vyx::transform
