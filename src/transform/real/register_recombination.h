// The forward real transform of an even length N whose half length M = f r runs as two stages
// in registers (f up to kMaxFusedRadix, r up to kMaxTwoStageRadix, M at most 64): the
// recombination takes Z from the registers of the half transform, where loads of its stores
// would each span two of them and wait until both had left the store buffer, which took most
// of the time at 60 points. Every value computes as in the half transform and forwardRecombine
// apart, X[0] and X[N/2] as the caller of forwardRecombine forms them.
#pragma once

#include <concepts>

namespace vyx::transform {

// src: the N samples; dst: the Perm spectrum (may be src); twiddles: record 0's stage twiddles;
// weights: the forward weights of bins 1 on.
template <std::floating_point T>
using RegisterForward = void (*)(const T* src, T* dst, const T* twiddles, const T* weights);

// The kernel of first-stage length f and radix r, or null where the half transform of f r
// points does not run as two stages in registers.
template <std::floating_point T>
RegisterForward<T> registerForward(int length, int radix);

}  // namespace vyx::transform
