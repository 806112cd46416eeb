// The half-precision transform kernels: every addition, product and fused step rounds to half
// precision, nothing is widened. A kernel reads and writes only its N points, at any
// alignment, and reads its whole input before it writes, so src may equal dst.
#pragma once

#include <cstdint>

namespace vyx::fp16 {

// N complex halves, (re, im) interleaved, from src to dst, unscaled.
using Kernel = void (*)(const std::uint16_t* src, std::uint16_t* dst);

// The kernel of 2^order points, orders 2 to 12; null for any other order.
Kernel fftKernel(int order, bool inverse);

// The lengths that have a DFT kernel of their own, 2^a 3^b 5^c with a >= 2 and b >= 1.
inline constexpr int kDftLengths[] = {
    12,   24,   36,   48,   60,   72,   96,   108,  120,  144,  180,  192,  216,  240,
    288,  300,  324,  360,  384,  432,  480,  540,  576,  600,  648,  720,  768,  864,
    900,  960,  972,  1080, 1152, 1200, 1296, 1440, 1500, 1536, 1620, 1728, 1800, 1920,
    1944, 2160, 2304, 2400, 2592, 2700, 2880, 2916, 3000, 3072, 3240};

// The kernel of a length of kDftLengths; null for any other length.
Kernel dftKernel(std::int64_t length, bool inverse);

// count halves of data multiplied by scale, one rounding each.
void scaleHalves(std::uint16_t* data, std::int64_t count, std::uint16_t scale);

}  // namespace vyx::fp16
