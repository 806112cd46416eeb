// The 64-bit integer product by a constant, which the 64-bit division by a constant uses with
// a fixed-point reciprocal.
#pragma once

#include <cstdint>

namespace vyx::arith {

// Each nonzero x becomes x * val * 2^-scaleFactor, the 128-bit product rounded once to nearest
// with ties to even and saturated to 64 bits; zeros are not written. Every scale factor is
// accepted: above 126 every element becomes 0.
void scaleProducts64(std::int64_t* data, std::int64_t len, std::int64_t val,
                     std::int64_t scaleFactor);

}  // namespace vyx::arith
