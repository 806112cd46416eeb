// One double at a time, in separate operations rounded to nearest (the kernel frame sets the
// rounding): |x| reduced by pi/4 to an even multiple 2n and a remainder R + Rlo, with a
// five-part pi/4 below 2^30 and, above, exact products of |x| with 25-bit pieces of 4/pi
// summed with their errors; then the remainder by pi/32 and a table of the 64 angles J pi/32
// with Taylor polynomials.
#include "elem/trig/one_lane_64f.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "elem/trig/trig_tables.h"
#include "vyxs/types.h"

namespace vyx::elem {

namespace {

struct Reduced {
  double r, rLo;
  std::int64_t quadrants;  // only its value mod 4 counts
};

// 2^23 < |x| < 2^30: pi/4 = P1 + P2 + P3 + P4 + P5, P1 to P4 of at most 21 bits, so that their
// products with k = 2n < 2^31 are exact.
Reduced reduceMedium(double ax, double sign) {
  constexpr double kP1 = 0.7853975296020508, kP2 = 6.337954800983425e-07,
                   kP3 = -8.256991011063031e-14, kP4 = -6.675151087907452e-20,
                   kP5 = 8.223128468162129e-27;
  const double y = ax * 1.2732395447351628;
  const auto whole = static_cast<std::int64_t>(y);
  const std::int64_t n = (whole + 1) / 2;
  const auto k = static_cast<double>(2 * n);
  const double a0 = ax - k * kP1;
  const double a1 = a0 - k * kP2;
  const double e1 = (a0 - a1) - k * kP2;
  const double a2 = a1 - k * kP3;
  const double e2 = (a1 - a2) - k * kP3;
  double e = e1 + e2;
  const double a3 = e + a2;
  e = e + (a2 - a3);
  const double a4 = a3 - k * kP4;
  e = e + ((a3 - a4) - k * kP4);
  e = e - k * kP5;
  const double r = sign * e + sign * a4;
  return {r, sign * e + (sign * a4 - r), sign < 0 ? -n : n};
}

// A running sum S with its error E: adding t keeps S + E exact to the last rounding.
struct Running {
  double s, e;
  void add(double t) {
    const double next = t + s;
    e = e + (t + (s - next));
    s = next;
  }
};

// |x| >= 2^30: the fraction of |x| 4/pi above the nearest even integer 2n, from the pieces of
// 4/pi whose products with |x| are not whole multiples of 8.
Reduced reduceHuge(double ax, double sign) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(ax);
  const int exponent = static_cast<int>(bits >> 52) - 1023;
  const int idx = (exponent - 30) / 25;
  const int d = exponent - 25 * idx;
  const double x = std::bit_cast<double>(bits - (std::uint64_t{200} << 52));  // |x| 2^-200
  const double xHi =
      std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) & ~((std::uint64_t{1} << 27) - 1));
  const double xLo = x - xHi;
  const double* p = kFourOverPiChunks.chunk + idx;
  Running sum{0, 0};
  {
    const double t1 = xHi * p[1], t0 = xLo * p[0];
    sum.s = t1 + t0;
    sum.e = t1 + (t0 - sum.s);
  }
  const std::uint64_t cleared = (std::uint64_t{1} << (67 - d)) - 1;
  const double w = std::bit_cast<double>(std::bit_cast<std::uint64_t>(sum.e + sum.s) & ~cleared);
  sum.s = sum.s - w;
  sum.add(xLo * p[1]);
  sum.add(xHi * p[2]);
  const double estimate = xHi * p[3] + (xLo * p[2] + (sum.e + sum.s));
  const double whole = std::trunc(estimate);
  const auto wholeBits = static_cast<std::int64_t>(whole);
  const std::int64_t n = (wholeBits + 1) / 2;
  sum.s = sum.s - whole;
  {
    const double next = sum.e + sum.s;
    sum.e = sum.e + (sum.s - next);
    sum.s = next;
  }
  if (wholeBits & 1) sum.s = sum.s - 1.0;
  sum.add(xLo * p[2]);
  sum.add(xHi * p[3]);
  sum.add(xLo * p[3]);
  sum.add(xHi * p[4]);
  sum.add(xLo * p[4]);
  sum.add(xHi * p[5]);
  sum.add(xLo * p[5] + xHi * p[6]);
  sum.add(xLo * p[6] + xHi * p[7]);
  const double t = xLo * p[7] + xHi * p[8];
  const double s16 = t + sum.s;
  const double sh = (s16 * 100663296.0 + s16) - s16 * 100663296.0;
  const double l = sum.e + (t + (sum.s - sh));
  // Radians: pi/4 = Q1 + Q2, Q1 of 23 bits so that Q1 Sh is exact.
  constexpr double kQ1 = 0.7853981256484985, kQ2 = 3.774894977445941e-08;
  const double rl = l * kQ1 + (l + sh) * kQ2;
  const double rh = kQ1 * sh;
  const double r = rl + rh;
  const double rLo = rl + (rh - r);
  return {sign * r, sign * rLo, sign < 0 ? -n : n};
}

// sin(J pi/32 + z) from row J = {Clo, Shi, Slo, Chi} and z = zh + zl, with sp = sin zh - zh and
// cp = cos zh - 1.
double sineFromRow(const std::uint64_t* row, double zh, double zl, double sp, double cp) {
  const double clo = std::bit_cast<double>(row[0]), shi = std::bit_cast<double>(row[1]),
               slo = std::bit_cast<double>(row[2]), chi = std::bit_cast<double>(row[3]);
  const double c = clo + chi;
  const double u = chi * zh + shi;
  const double v = clo * zh + u;
  double g = (chi * zh + (shi - u)) + (zl * (c - zh * shi) + slo);
  g = (clo * zh + (u - v)) + g;
  g = g + c * sp;
  g = shi * cp + g;
  return v + g;
}

}  // namespace

int ownsElemSinCosSpecial_64f(const double* pX, double* pSin, double* pCos) {
  const double x = *pX;
  if (!std::isfinite(x)) {
    const double y = x * (std::isinf(x) ? 0.0 : x);
    *pSin = y;
    *pCos = y;
    return std::isinf(x) ? vyxStsWarnDomain : vyxStsOk;
  }
  const double ax = std::fabs(x), sign = std::signbit(x) ? -1.0 : 1.0;
  const Reduced red = ax < 0x1p30 ? reduceMedium(ax, sign) : reduceHuge(ax, sign);
  // The remainder by pi/32: j from -8 to 8, z below pi/64.
  constexpr double kShifter = 6755399441055744.0;
  const double shifted = red.r * 10.185916357881302 + kShifter;
  const double j = shifted - kShifter;
  const auto jBits = static_cast<std::int64_t>(std::bit_cast<std::uint64_t>(shifted));
  const auto row = static_cast<unsigned>((jBits + 16 * (red.quadrants & 3)) & 63);
  constexpr double kR1 = 0.09817477042088285, kR2 = 3.798187816439979e-12,
                   kR3 = 1.2639164054974691e-22;
  const double z0 = red.r - j * kR1;
  const double zh = z0 - j * kR2;
  const double zl = red.rLo + (((z0 - zh) - j * kR2) - j * kR3);
  const double z2 = zh * zh;
  const double sp = zh * (z2 * (-0.16666666666666666 +
                                z2 * (0.008333333333333333 + z2 * (-0.0001984126984126984 +
                                                                   z2 * 2.7557319223985893e-06))));
  const double cp = z2 * (-0.5 + z2 * (0.041666666666666664 +
                                       z2 * (-0.001388888888888889 + z2 * 2.48015873015873e-05)));
  *pSin = sineFromRow(kTurnTable64Bits[row], zh, zl, sp, cp);
  *pCos = sineFromRow(kTurnTable64Bits[(row + 16) & 63], zh, zl, sp, cp);
  return vyxStsOk;
}

}  // namespace vyx::elem
