// The plain loops that stand for a careful user's own code: what GCC makes of ten lines of C++
// at -O3 for the processor, with contraction on, in an object of their own (plain_loops.cpp;
// bench/CMakeLists.txt gives its flags). The benchmark times them; peer_check.cpp runs the same
// source built for any x86-64 processor against the library.
#pragma once

#include <cstdint>

namespace vyx::bench::loops {

// The compiler and the flags of the object, for the table's head.
const char* compiledWith();

// y[i] = sum over k of taps[k] x[i - k], for i < len, where x[i] = history[tapsLen - 1 + i]:
// the tapsLen - 1 samples before the block, then the block. Blocks of outputs stay in
// registers while the taps stream past, one broadcast tap and one load a multiply-add.
void firDirect(const float* taps, int tapsLen, const float* history, float* y, std::int64_t len);

// The multi-rate filter: x up-sampled by up (x[n] at n up, zeros between), filtered by the
// taps and every down-th value kept, y[m] = sum over j of taps[j] u[m down - j] for
// m < iterations up, where x[n] = history[front + n] with front = ceil(tapsLen / up): the delay
// line, then the iterations down samples of the block. Output up t + r meets one phase of the
// taps, p = r down mod up, and x at stride down in t: with c = floor(r down / up),
//   y[up t + r] = sum over i of taps[p + i up] x[down t + c - i].
// So the input is split into down streams first (x at down t + k); then each residue r is a
// sliding dot over them, lanes over t, as in firDirect; and the residues' blocks are interleaved
// into y. work holds firMultiRateWork(tapsLen, up, down, iterations) floats.
std::int64_t firMultiRateWork(int tapsLen, int up, int down, std::int64_t iterations);
void firMultiRate(const float* taps, int tapsLen, int up, int down, const float* history, float* y,
                  std::int64_t iterations, float* work);

// y[i] = the median of history[i .. i + mask - 1], for the masks 3, 5, 7 and 9: a network of
// minima and maxima pruned to the middle output, each output a lane of the compiler's vectors.
void medianNetwork(const float* history, float* y, std::int64_t len, int mask);

// The same for any odd mask: a sorted copy of the window in work (mask entries), from which
// each step takes out the oldest sample and puts in the newest by a binary search and a move.
void medianSortedWindow(const float* history, float* y, std::int64_t len, int mask, float* work);

// The sum and the dot product over eight chains of 16-lane accumulators.
float sumEightChains(const float* x, std::int64_t len);
float dotEightChains(const float* x, const float* y, std::int64_t len);

// Split complex data to interleaved and back, for FFTW's interleaved plans.
template <class T>
void interleave(const T* re, const T* im, T* c, std::int64_t len);
template <class T>
void deinterleave(const T* c, T* re, T* im, std::int64_t len);

// Makhoul's DCT-II of len points through a real FFT of len points:
//   v[n] = x[2n] for 2n < len, v[len - 1 - n] = x[2n + 1] for 2n + 1 < len;
//   V = DFT(v);  X[k] = 2 Re(exp(-i pi k / (2 len)) V[k]),
// which is FFTW's REDFT10 (unnormalised). With V[len - k] = conj V[k], one bin gives two
// outputs: for V[k] = a + i b and (c, s) = (cos, sin)(pi k / (2 len)),
//   X[k] = 2 (c a + s b),   X[len - k] = 2 (s a - c b).
// reorder lays v from x; twiddle takes the bins 0 .. len / 2 (interleaved) and the table of
// (c, s) pairs for those k to the outputs.
template <class T>
void makhoulReorder(const T* x, T* v, std::int64_t len);
template <class T>
void makhoulTwiddle(const T* spectrum, const T* cosSin, T* dst, std::int64_t len);

}  // namespace vyx::bench::loops
