// Real power-of-two transforms on a real plan: N samples to a packed spectrum (Perm, Pack or
// CCS) and back.
//
// Up to 16 points a straight-line real transform; above, the complex transform of N/2 points
// over the samples taken in pairs, with the recombination pass after it (forward) or before it
// (inverse). Everything is computed in Perm: up to 16 points the codelets read or write the
// caller's layout in place of Perm; above, a forward Pack moves the result
// in place, an inverse from Pack moves its input into dst first, one from CCS reads it where it
// stands. The
// scale of the plan's flag multiplies the half-length result (forward) or the samples (inverse).
//
// Checks, in order: plan null (vyxStsNullPointer), plan not real of this precision
// (vyxStsWrongObject), no work bytes where the order needs them (vyxStsNoWorkMemory), src or dst
// null, the work buffer null while the plan records work bytes (vyxStsNullPointer). Nothing is
// written on a failed check. src may be dst; the in-place array must hold the longer layout.
#pragma once

#include <concepts>
#include <cstdint>

#include "transform/fft/fft_plan.h"
#include "transform/radix/packed_layout.h"

namespace vyx::transform {

template <std::floating_point T, Packed kFormat>
VyxStatus realForward(const fft::FftPlan<T>* plan, const T* src, T* dst, std::uint8_t* work);

template <std::floating_point T, Packed kFormat>
VyxStatus realInverse(const fft::FftPlan<T>* plan, const T* src, T* dst, std::uint8_t* work);

}  // namespace vyx::transform
