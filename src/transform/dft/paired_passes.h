// The passes of two neighbouring records in one sweep, for the mixed-radix driver.
//
// Record k (radix kInner over sub-transforms of m points) and record k - 1 (radix kOuter over
// sub-transforms of kInner m points) combine, for each column c < m of a block of kOuter kInner
// m points, the kOuter kInner points c + i m + j kInner m (i < kInner, j < kOuter) among
// themselves alone:
//   record k, for each j:   y_j,q = sum_i x_i,j t_k(c, i) w_kInner^(iq)
//   record k - 1, each q:   z_p,q = sum_j y_j,q t_(k-1)(q m + c, j) w_kOuter^(jp)
// with z_p,q written at c + q m + p kInner m. The points stay in registers between the two
// passes, which apart take each point through memory twice. Every twiddle product and
// butterfly computes as in the pass kernels, so the bits are theirs. The driver joins records
// 1 and 0 of the transforms that it splits depth first, whose last pass streams its points and
// twiddles from beyond the second-level cache; for the radices those lengths take (record 1
// of 4 under record 0 of 5: 48000 points, and 24000 in the real transform of 48000).
#pragma once

#include <cstdint>

#include "transform/radix/stages.h"

namespace vyx::dft {

template <class T, radix::Layout kLayout>
using PairedPassKernel = void (*)(radix::Source<T, kLayout> src, radix::Target<T, kLayout> dst,
                                  std::int32_t m, std::int32_t count, const T* innerTwiddles,
                                  const T* outerTwiddles);

// Blocks of kOuter kInner m points, count of them; src may be dst. Column groups outside, so
// that record k's twiddles are loaded once for all the blocks; record k - 1's vary with q, and
// are loaded where they multiply.
template <int kInner, int kOuter, radix::Direction kDirection, class T, radix::Layout kLayout>
void pairedPasses(radix::Source<T, kLayout> src, radix::Target<T, kLayout> dst, std::int32_t m,
                  std::int32_t count, const T* innerTwiddles, const T* outerTwiddles) {
  using radix::unroll;
  using C = radix::Complex<T, kLayout>;
  constexpr int kWide = radix::kWidth<C>;
  const std::int64_t outerM = std::int64_t{kInner} * m;
  const std::int64_t blockStep = kOuter * outerM;
  for (std::int64_t k0 = 0; k0 < m; k0 += kWide) {
    const auto lanes = radix::elementLanes<C>(std::min<std::int64_t>(kWide, m - k0));
    radix::detail::Factor<C> inner[std::size_t{kInner - 1}];
    unroll<kInner - 1>([&](auto p) VYX_INLINE_STEP {
      inner[p] = radix::loadTwiddle<kDirection>(C{}, innerTwiddles + 2 * p * std::int64_t{m}, m, k0,
                                                lanes);
    });
    for (std::int64_t b = 0; b < count; ++b) {
      const std::int64_t base = b * blockStep + k0;
      C y[std::size_t{kOuter}][std::size_t{kInner}];
      unroll<kOuter>([&](auto j) VYX_INLINE_STEP {
        C* x = y[j];
        const std::int64_t at = base + j * outerM;
        x[0] = radix::loadPoints(src, at, lanes);
        unroll<kInner - 1>([&](auto p) VYX_INLINE_STEP {
          x[p + 1] = radix::twiddleProduct(
              radix::loadPoints(src, at + (p + 1) * std::int64_t{m}, lanes), inner[p]);
        });
        radix::stageButterfly<kInner, kDirection>(x);
      });
      unroll<kInner>([&](auto q) VYX_INLINE_STEP {
        const std::int64_t column = q * std::int64_t{m} + k0;
        C z[std::size_t{kOuter}];
        z[0] = y[0][q];
        unroll<kOuter - 1>([&](auto p) VYX_INLINE_STEP {
          const auto w = radix::loadTwiddle<kDirection>(C{}, outerTwiddles + 2 * p * outerM, outerM,
                                                        column, lanes);
          z[p + 1] = radix::twiddleProduct(y[p + 1][q], w);
        });
        radix::stageButterfly<kOuter, kDirection>(z);
        unroll<kOuter>([&](auto p) VYX_INLINE_STEP {
          radix::storePoints(dst, base + p * outerM + q * std::int64_t{m}, lanes, z[p]);
        });
      });
    }
  }
}

// The kernel of an inner radix and an outer one, or null.
template <class T, radix::Direction kDirection>
PairedPassKernel<T, radix::Layout::interleaved> pairedPassKernel(int inner, int outer);

}  // namespace vyx::dft
