// The targets' long double references: the direct sum of every bin of a DFT (and its radix-2
// and chirp forms for long lengths), and the direct sum of every output of a filter, resampled or
// not. They take most of a target's time, so they are built without the sanitizers and the
// fuzzer's comparison tracing (direct_sum.cpp), which check and guide nothing of the library
// here: built with them, the 32-byte complex loads alone went through the sanitizer's slow
// path, and the transform target ran three times as long.
#pragma once

#include <complex>
#include <cstdint>
#include <vector>

namespace vyx::fuzz {

using Bins = std::vector<std::complex<long double>>;

// X[k] = scale sum_j x[j] exp(-2 pi i j k / n) for k < n; the inverse takes the conjugate roots.
Bins directSum(const Bins& x, bool inverse, long double scale);

// The same bins for n a power of two, by radix-2 butterflies in long double: its error, some
// log2(n) roundings of long double, lies far below the bounds held against it, and it takes
// n log2(n) steps where the direct sum takes n^2.
Bins radix2Sum(const Bins& x, bool inverse, long double scale);

// The same bins for any n, by the chirp: X[k] = c[k] sum_j (x[j] c[j]) conj(c[k - j]) with
// c[j] = exp(-pi i j^2 / n), a convolution that radix-2 sums of a power of two from 2n - 1
// take in long double (each square reduced exactly modulo 2n): some 3 log2(4n) roundings of
// long double, where the direct sum would take n^2 steps.
Bins chirpSum(const Bins& x, bool inverse, long double scale);

// A filter's outputs, with each output's sum of the magnitudes of its products (the scale of
// its roundings).
struct Filtered {
  Bins value;
  std::vector<long double> magnitude;
};

// y[m] = sum_j taps[j] x[(m down - shift - j) / up] for m < outputs, over the terms whose index
// is a whole multiple of up and lies in x: the stream up-sampled by zeros, filtered and kept
// every down-th output from the shift on. Factors of 1 and a shift of 0 are the plain filter.
Filtered directFilter(const Bins& taps, const Bins& x, int up, int down, std::int64_t shift,
                      std::int64_t outputs);

}  // namespace vyx::fuzz
