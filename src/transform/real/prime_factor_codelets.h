// Real DFTs of N = P Q points, P odd and coprime to Q: 6 = 3 x 2, 10 = 5 x 2, 12 = 3 x 4,
// 14 = 7 x 2 and 15 = 5 x 3, by the prime-factor maps, with no twiddles.
//
//   forward: u_a[b] = x[(P a + Q b) mod N], a < Q, b < P; Y_a = the real P-point DFT of u_a
//            (half-complex); X[k] = sum_a exp(-2 pi i a k / Q) Y_a[k mod P], the bins whose
//            k mod P passes (P - 1)/2 being the conjugates of X[N - k]
//   inverse: V_a[b] = X[(P a + Q b) mod N], the bins past N/2 read as conjugates; Z_a = the
//            complex P-point inverse DFT of V_a; x[n] = Re sum_a exp(+2 pi i a n / Q) Z_a[n mod P]
//
// The P-point stage runs first in both directions. The spectrum is in Perm order; the scale
// multiplies every loaded value once. Every input is read before the first store, so src may
// be dst.
#pragma once

#include <concepts>
#include <cstdint>

#include "transform/dft/codelets.h"
#include "transform/real/odd_stages.h"

namespace vyx::transform {

// The Q-point DFT of u, Q = 2, 3 or 4.
template <radix::Direction kDirection, int kQ, std::floating_point T>
VYX_RADIX_INLINE void smallDft(const dft::Point<T>* u, dft::Point<T>* y) {
  if constexpr (kQ == 2) {
    y[0] = u[0] + u[1];
    y[1] = u[0] - u[1];
  } else if constexpr (kQ == 3) {
    dft::codelet::prime<kDirection, 3, radix::Layout::interleaved, false>(u, y, T(1));
  } else {
    static_assert(kQ == 4);
    dft::codelet::four<kDirection>(u, y);
  }
}

template <int kP, int kQ, radix::Direction kDirection, std::floating_point T>
void primeFactorReal(const T* src, T* dst, T scale) {
  using dft::Point;
  constexpr int kN = kP * kQ, kHalf = (kP - 1) / 2;
  // Bin k of the spectrum in Perm order: element 0, the Nyquist bin at 1 for even N, the pairs.
  constexpr auto permAt = [](int k) { return kN % 2 == 0 ? 2 * k : 2 * k - 1; };
  if constexpr (kDirection == radix::Direction::forward) {
    alignas(64) T groups[16], halfComplex[16];
    // u_a[b] at element b Q + a: the Q sub-blocks of one group, whose samples lie side by side.
    for (int a = 0; a < kQ; ++a)
      for (int b = 0; b < kP; ++b) groups[b * kQ + a] = src[(kP * a + kQ * b) % kN] * scale;
    static constexpr std::int32_t kGroupStart[1] = {0};
    odd::firstForward<kP>(odd::circleOf<T>(kP, nullptr), groups, 1, halfComplex, kQ, 1,
                          kGroupStart);
    // bins[j][m]: bin k with k mod P = j <= (P - 1)/2 and k mod Q = m.
    Point<T> bins[4][4];
    for (int j = 0; j <= kHalf; ++j) {
      Point<T> column[4];
      for (int a = 0; a < kQ; ++a)
        column[a] = j == 0 ? Point<T>{halfComplex[a * kP], T(0)}
                           : Point<T>{halfComplex[a * kP + 2 * j - 1], halfComplex[a * kP + 2 * j]};
      smallDft<kDirection, kQ>(column, bins[j]);
    }
    dst[0] = bins[0][0].re;
    for (int k = 1; k <= kN / 2; ++k) {
      const int j = k % kP;
      const Point<T> bin = j <= kHalf ? bins[j][k % kQ] : bins[kP - j][(kN - k) % kQ];
      const T im = j <= kHalf ? bin.im : -bin.im;
      if (2 * k == kN) {
        dst[1] = bin.re;
      } else {
        dst[permAt(k)] = bin.re;
        dst[permAt(k) + 1] = im;
      }
    }
  } else {
    // The whole spectrum, scaled as it is read.
    Point<T> spectrum[15];
    spectrum[0] = {src[0] * scale, T(0)};
    if constexpr (kN % 2 == 0) spectrum[kN / 2] = {src[1] * scale, T(0)};
    for (int k = 1; 2 * k < kN; ++k) {
      spectrum[k] = {src[permAt(k)] * scale, src[permAt(k) + 1] * scale};
      spectrum[kN - k] = {spectrum[k].re, -spectrum[k].im};
    }
    Point<T> z[4][7];
    for (int a = 0; a < kQ; ++a) {
      Point<T> v[7];
      for (int b = 0; b < kP; ++b) v[b] = spectrum[(kP * a + kQ * b) % kN];
      dft::codelet::prime<kDirection, kP, radix::Layout::interleaved, false>(v, z[a], T(1));
    }
    T x[15];
    for (int j = 0; j < kP; ++j) {
      Point<T> column[4], out[4];
      for (int a = 0; a < kQ; ++a) column[a] = z[a][j];
      smallDft<kDirection, kQ>(column, out);
      for (int m = 0; m < kQ; ++m)
        for (int n = 0; n < kN; ++n)
          if (n % kP == j && n % kQ == m) x[n] = out[m].re;
    }
    for (int n = 0; n < kN; ++n) dst[n] = x[n];
  }
}

}  // namespace vyx::transform
