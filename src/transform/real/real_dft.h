// Real DFTs of any length that is not a power of two: N samples to a packed spectrum (Perm,
// Pack or CCS) and back, on a plan of the real type.
//
//   N <= 16   the direct transform of the samples taken as complex values; no tables, no work
//   N even    the complex transform of N/2 points over the samples taken in pairs, with the
//             recombination pass after it (forward) or before it (inverse); its weights, K =
//             (N + 3)/4 pairs each, come from the N roots: forward (1/2 cos, 1/2 - 1/2 sin),
//             inverse the roots themselves
//   N odd     the complex transform of N points over the samples taken as complex values, in
//             the work area
// The complex transform is a nested complex plan, unscaled; the scale of the flag multiplies
// the N results. Sizes as the layout counts them: spec 832 + the tables + the nested plan + 64,
// init the N roots (even N) and the nested plan's init, + 64; work N complex elements (odd N)
// and the nested plan's work, + 64.
//
// Checks, in order, as the complex plans: plan null, plan not real of this precision, a length
// above 16 without work bytes, src or dst null, the work buffer null while the plan records work
// bytes. src may be dst; the in-place array must hold the longer layout.
#pragma once

#include <concepts>
#include <cstdint>

#include "transform/dft/dft_plan.h"
#include "transform/real/packed_layout.h"

namespace vyx::transform {

template <std::floating_point T>
VyxStatus realDftGetSize(std::int64_t n, std::uint32_t flag, std::uint32_t hint,
                         dft::DftSizes* sizes);
template <std::floating_point T>
VyxStatus realDftInit(std::int64_t n, std::uint32_t flag, std::uint32_t hint, std::uint8_t* plan,
                      std::uint8_t* init);

template <std::floating_point T, Packed kFormat>
VyxStatus realDftForward(const dft::DftPlan<T>* plan, const T* src, T* dst, std::uint8_t* work);
template <std::floating_point T, Packed kFormat>
VyxStatus realDftInverse(const dft::DftPlan<T>* plan, const T* src, T* dst, std::uint8_t* work);

}  // namespace vyx::transform
