// Real DFTs of any length that is not a power of two: N samples to a packed spectrum (Perm,
// Pack or CCS) and back, on a plan of the real type. The plan holds its method's pieces itself:
//
//   N <= 16   no tables, no work: the real FFT codelets for powers of two, the real odd stages
//             for 3, 5, 7, 11, 13 and for 9 = 3 x 3, the prime-factor codelets for 6, 10, 12,
//             14 and 15 (prime_factor_codelets.h), each scaling its loaded values
//   N even    the complex transform of N/2 points over the samples taken in pairs, with the
//             recombination pass after it (forward) or before it (inverse); its weights, K =
//             (N + 3)/4 pairs each, come from the N roots: forward (1/2 cos, 1/2 - 1/2 sin),
//             inverse the roots themselves. The half length takes its complex codelet up to
//             16 points, else mixed radix (the complex factorisation, with the preset lists and
//             3 x 3 merged into 9), else the direct transform up to 50 (single) or 75 (double)
//             points, else chirp-z, each over the N roots
//   N odd     mixed radix on half-complex blocks (odd_mixed_radix.h) when N splits into primes
//             up to 47 (single) or 73 (double) with a last one up to 50 or 75, else the direct
//             transform up to 50 or 89 points, else chirp-z of the real signal
// Sizes as they are counted: spec 832 + the weight tables + the method's pieces + 64; init the
// N roots and the method's init, + 64; work the method's work bytes rounded up to 64 (direct:
// N scalars), + 64; each piece rounded up to 64 bytes. The scale of the flag multiplies the N
// results.
//
// Checks, in order: plan null, plan not real of this precision, a mixed-radix or direct method
// without work bytes, src or dst null, the work buffer null while the plan records work bytes.
// src may be dst; the in-place array must hold the longer layout.
#pragma once

#include <concepts>
#include <cstdint>

#include "transform/dft/dft_plan.h"
#include "transform/radix/packed_layout.h"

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
