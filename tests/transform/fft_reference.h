// A reference transform in long double, independent of the library's engine: a recursive
// radix-2 transform whose roots come from sinl and cosl of each angle.
#pragma once

#include <complex>
#include <vector>

namespace vyx::test {

using Wide = std::complex<long double>;

// sum_n x[n] exp(sign 2 pi i n k / N), sign -1 forward and +1 inverse; N a power of two.
std::vector<Wide> referenceTransform(const std::vector<Wide>& x, int sign);

}  // namespace vyx::test
