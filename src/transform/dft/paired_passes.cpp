/*
 * Maps two radices known at run time to a kernel compiled for that pair, for float and double in
 * both directions.
 */
#include "transform/dft/paired_passes.h"

namespace vyx::dft {

template <class T, radix::Direction kDirection>
PairedPassKernel<T, radix::Layout::interleaved> pairedPassKernel(int inner, int outer) {
  // Order counts: (4, 5) matches, with blocks of 20 m points, while (5, 4) gets null.
  if (inner == 4 && outer == 5)
    return &pairedPasses<4, 5, kDirection, T, radix::Layout::interleaved>;
  return nullptr;
}

// The template's body is in this source file, so callers elsewhere link only against the
// instantiations listed here.
template PairedPassKernel<float, radix::Layout::interleaved>
pairedPassKernel<float, radix::Direction::forward>(int, int);
template PairedPassKernel<float, radix::Layout::interleaved>
pairedPassKernel<float, radix::Direction::inverse>(int, int);
template PairedPassKernel<double, radix::Layout::interleaved>
pairedPassKernel<double, radix::Direction::forward>(int, int);
template PairedPassKernel<double, radix::Layout::interleaved>
pairedPassKernel<double, radix::Direction::inverse>(int, int);

}  // namespace vyx::dft
