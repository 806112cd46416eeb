// The transform target's reference: the direct sum of every bin in long double. It takes most
// of the target's time, so it is built without the sanitizers and the fuzzer's comparison
// tracing (direct_sum.cpp), which check and guide nothing of the library here: built with them,
// the 32-byte complex loads alone went through the sanitizer's slow path, and the target ran
// three times as long.
#pragma once

#include <complex>
#include <vector>

namespace vyx::fuzz {

using Bins = std::vector<std::complex<long double>>;

// X[k] = scale sum_j x[j] exp(-2 pi i j k / n) for k < n; the inverse takes the conjugate roots.
Bins directSum(const Bins& x, bool inverse, long double scale);

}  // namespace vyx::fuzz
