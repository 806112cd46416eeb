// Reference transforms in long double, independent of the library's engine: a recursive
// radix-2 transform whose roots come from sinl and cosl of each angle, and the definition
// itself for any length.
#pragma once

#include <complex>
#include <vector>

namespace vyx::test {

using Wide = std::complex<long double>;

// sum_n x[n] exp(sign 2 pi i n k / N), sign -1 forward and +1 inverse; N a power of two.
std::vector<Wide> referenceTransform(const std::vector<Wide>& x, int sign);

// The same for any N, by the definition: O(N^2), the exponent n k reduced modulo N exactly.
std::vector<Wide> referenceDft(const std::vector<Wide>& x, int sign);

}  // namespace vyx::test
