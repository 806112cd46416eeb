/*
 * Evaluates x^1.5 for one double at a time and drives the array kernels for 1/x, 1/sqrt(x) and
 * x^1.5. The scalar routine first returns for NaN, infinity, zero, negative values and results out
 * of range, then combines a table entry, a short polynomial and a power of two. The kernels pass
 * pointers, length and status straight through and differ only in the template they instantiate.
 */
#include <bit>
#include <cstdint>

#include "elem/dispatch.h"
#include "elem/one_to_one.h"
#include "elem/pow/powx_tables.h"
#include "elem/root/inverse.h"

namespace vyx {

namespace elem {

int pow3o2Lane(const double* px, double* result) {
  const double x = *px;
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  const std::uint64_t magnitude = bits & 0x7FFFFFFFFFFFFFFF;
  if (magnitude > 0x7FF0000000000000) {
    *result = 0.0 + x;
    return vyxStsOk;
  }
  if (bits == 0x7FF0000000000000) {
    *result = x;
    return vyxStsOk;
  }
  // Precedes the sign test so that -0 gives +0 without a domain warning.
  if (magnitude == 0) {
    *result = 0.0;
    return vyxStsOk;
  }
  if (bits >> 63) {
    *result = std::bit_cast<double>(std::uint64_t{0x7FF8000000000000});
    return vyxStsWarnDomain;
  }
  // Overflow from the smallest x whose exact power reaches the rounding bound 2^1024 - 2^970;
  // +0 below 1.99609375 2^-717.
  if (bits >= 0x6A9965FEA53D6E3D || bits < 0x132FF00000000000) {
    *result = x * x;
    // The square suffices: it overflows to infinity or underflows to +0, subnormals included,
    // leaving only positive normal values below.
    return vyxStsOk;
  }
  // Unscaled, e = -716 would give 3k + 1023 = -51, no valid exponent field; scaled, e = -656 gives
  // 39.
  const bool scaled = bits < 0x1570000000000000;  // below 2^-680: x 2^60, the result 2^-90
  const double v = scaled ? x * 0x1p60 : x;
  const std::uint64_t vb = std::bit_cast<std::uint64_t>(v);
  const int e = static_cast<int>(vb >> 52) - 1023;
  // Also right for negative e: -5 gives p = 1, k = -3.
  const int p = e & 1;
  const int k = (e - p) / 2;
  const double m = std::bit_cast<double>((vb & 0x000FFFFFFFFFFFFF) | 0x3FF0000000000000);
  const auto j = static_cast<unsigned>((vb >> 47) & 31);
  // Keeps the five bits of j and sets the next: m = 1.5 has j = 16, c = 1.515625.
  const double c =
      std::bit_cast<double>(0x3FF0000000000000 | (vb & 0x000F800000000000) | 0x0000400000000000);
  const double t = (m - c) * kPow3o2Reciprocal[j];
  // (1 + t)^1.5 - 1 = t (a1 + a2 t + ... + a8 t^7).
  constexpr double a[8] = {f64(0x3FF8000000000000), f64(0x3FD8000000000000),
                           f64(0xBFB000000000024E), f64(0x3F980000000016F2),
                           f64(0xBF87FFFFFA12D892), f64(0x3F7BFFFFED69DBFD),
                           f64(0xBF720126FDB2336D), f64(0x3F68C275DDE58DDE)};
  double poly = a[7];
  for (int i = 6; i >= 0; --i) poly = poly * t + a[i];
  const double q = t * poly;
  const double hi = kPow3o2Powers[32 * p + static_cast<int>(j)][0];
  const double lo = kPow3o2Powers[32 * p + static_cast<int>(j)][1];
  // The small terms are summed before hi joins, which keeps their low bits. 2^(2k) to the 1.5 is
  // 2^(3k): x = 8 has k = 1, p = 1, factor 8.
  const double w =
      (hi + (hi * q + lo)) * std::bit_cast<double>(static_cast<std::uint64_t>(3 * k + 1023) << 52);
  *result = scaled ? w * 0x1p-90 : w;
  return vyxStsOk;
}

}  // namespace elem

// Inverse64 supplies step and finish, hence runUnary; the kernels below supply compute, special
// and lane, hence runOneToOne.
VyxStatus ownsElemInvKernel_64f_Mid(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return elem::runUnary<elem::InverseMid64>(pSrc, pDst, len);
}
VyxStatus ownsElemInvKernel_64f_High(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return elem::runUnary<elem::InverseHigh64>(pSrc, pDst, len);
}
VyxStatus ownsElemInvKernel_64f_Fast(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return elem::runUnary<elem::InverseFast64>(pSrc, pDst, len);
}

VyxStatus ownsElemInvSqrtKernel_64f_Mid(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return elem::runOneToOne<elem::InverseSqrtMid64>(pSrc, pDst, len);
}
VyxStatus ownsElemInvSqrtKernel_64f_High(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return elem::runOneToOne<elem::InverseSqrtHigh64>(pSrc, pDst, len);
}
VyxStatus ownsElemInvSqrtKernel_64f_Fast(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return elem::runOneToOne<elem::InverseSqrtFast64>(pSrc, pDst, len);
}

VyxStatus ownsElemPow3o2Kernel_64f_Mid(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return elem::runOneToOne<elem::Pow3o2Mid64>(pSrc, pDst, len);
}
VyxStatus ownsElemPow3o2Kernel_64f_High(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return elem::runOneToOne<elem::Pow3o2High64>(pSrc, pDst, len);
}
VyxStatus ownsElemPow3o2Kernel_64f_Fast(const Vyx64f* pSrc, Vyx64f* pDst, int len) {
  return elem::runOneToOne<elem::Pow3o2Fast64>(pSrc, pDst, len);
}

}  // namespace vyx
