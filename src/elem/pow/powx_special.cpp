// One power x^y with the whole IEEE treatment of zeros, infinities, NaN, negative bases,
// subnormal arguments and results out of range. Scalar and unfused: every step is one double
// operation rounded to nearest, in the order written (the build does not contract them).
//
// |x| = 2^e m; three reductions by tabled reciprocals bring m r1 r2 r3 within about 2^-16 of C
// (1/ln 2 to 22 fraction bits), so log2 |x| = e + log2(1/r1) + log2(1/r2) + log2(C/r3) +
// log2(1 + u/C), u = m r1 r2 r3 - C, in two doubles; then 2^(y log2 |x|) = 2^(K/128) 2^z, the
// first from a table, the second from a quintic.
#include <bit>
#include <cstdint>

#include "elem/pow/powx.h"
#include "elem/pow/powx_tables.h"
#include "elem/vector_math.h"

namespace vyx::elem {

namespace {

constexpr double kC = 0x1.715474p+0;
constexpr double kSplit = 134217729.0;       // 2^27 + 1
constexpr double kShift = 52776558133248.0;  // 1.5 2^45: rounds to multiples of 1/128
constexpr double kTwo200 = 0x1p200;
constexpr double kTwoMinus200 = 0x1p-200;
constexpr double kHuge = 0x1p1023;
constexpr double kTiny = 0x1p-1022;

std::uint64_t bitsOf(double v) { return std::bit_cast<std::uint64_t>(v); }
std::uint32_t upperWord(double v) { return static_cast<std::uint32_t>(bitsOf(v) >> 32); }
int exponentField(double v) { return static_cast<int>((bitsOf(v) >> 52) & 0x7FF); }

struct Split {
  double hi, lo;
};
Split split(double a) {
  const double t = a * kSplit;
  const double hi = t - (t - a);
  return {hi, a - hi};
}

// s a^y for a finite nonzero a and a finite y, s = +-1.
double signedPower(double a, double y, double s) {
  int correction = 0;
  if (exponentField(a) == 0) {
    a = a * kTwo200;
    correction = -200;
  }
  const std::uint32_t h = upperWord(a);
  const double m = std::bit_cast<double>((bitsOf(a) & 0x000FFFFFFFFFFFFF) | 0x3FF0000000000000);
  const std::uint32_t i1 = ((h & 0xFC000) + 0x4000) >> 15;
  const double r1 = kPowxSpecialRcpA[i1];
  const double m1 = m * r1;
  const std::uint32_t i2 = ((upperWord(m1) & 0xFC00) + 0x400) >> 11;
  const double r2 = kPowxSpecialRcpB[i2];
  const double m2 = m1 * r2;
  const std::uint32_t i3 = ((upperWord(m2) & 0xFF0) + 0x10) >> 5;
  const double r3 = kPowxSpecialRcpC[i3];
  const double p = m2 * r3;
  const int e = (static_cast<std::int32_t>((h & 0x7FFFC000) - 0x3FE7C000) >> 20) + correction;

  const double big =
      ((static_cast<double>(e) + kPowxSpecialLogA[i1][0]) + kPowxSpecialLogB[i2][0]) +
      kPowxSpecialLogC[i3][0];
  const double bigLow =
      (kPowxSpecialLogB[i2][1] + kPowxSpecialLogC[i3][1]) + kPowxSpecialLogA[i1][1];
  const double u = p - kC;
  const Split mParts = split(m);
  const Split rParts = split((r1 * r2) * r3);
  const double sum = big + u;
  const double sumError = u + (big - sum);

  // Results far out of range, or so near 1 that the product with y rounds to it.
  const int k = exponentField(sum) + exponentField(y);
  if (k > 2056) {
    const bool sameSign = (sum < 0.0) == ((bitsOf(y) >> 63) != 0);
    return s * (sameSign ? kHuge * kHuge : kTiny * kTiny);
  }
  if (k < 1985) return s * (1.0 + kTiny);

  const double pError =
      mParts.lo * rParts.lo +
      (mParts.hi * rParts.lo + (mParts.lo * rParts.hi + (mParts.hi * rParts.hi - p)));
  const double v = u + pError;
  // log2(1 + v/C) - v to fourth order, the linear coefficient less 1.
  constexpr double a1 = f64(0x3E79C3A6966457E8), a2 = f64(0xBFD62E4346694107),
                   a3 = f64(0x3FC47FD462B6DEE1), a4 = f64(0xBFB550472A9012D8);
  const double poly = v * (a1 + v * (a2 + v * (a3 + v * a4)));
  const double low = bigLow + (pError + sumError);
  const double head = sum + poly;
  const double t = poly + (sum - head);
  const double head2 = low + head;
  const double t2 = low + (head - head2);
  const double tail = t + t2;  // head2 + tail = log2 a

  const Split hParts = split(head2);
  const Split yParts = split(y);
  const double p0 = hParts.hi * yParts.hi;
  const double mid = hParts.hi * yParts.lo + (hParts.lo * yParts.hi + hParts.lo * yParts.lo);
  const double shifted = p0 + kShift;
  const auto kk = static_cast<std::int32_t>(static_cast<std::uint32_t>(bitsOf(shifted)));
  const double nearest = shifted - kShift;
  const double z = ((y * tail) + mid) + (p0 - nearest);

  // 2^z - 1, the coefficients (ln 2)^n / n! to nearest.
  constexpr double b1 = f64(0x3FE62E42FEFA39EF), b2 = f64(0x3FCEBFBDFF82C58F),
                   b3 = f64(0x3FAC6B08D704A0C0), b4 = f64(0x3F83B2AB6FBA4E77),
                   b5 = f64(0x3F55D87FE78A6731);
  const double q = z * (b1 + z * (b2 + z * (b3 + z * (b4 + z * b5))));
  const int n = kk >> 7;
  const double tHi = vyxElemPowxExp2Table[kk & 127][0];
  const double tLo = vyxElemPowxExp2Table[kk & 127][1];
  const double t3 = tHi * q;
  const double t4 = t3 + tLo;
  const double g = tHi + t4;

  const int f = exponentField(g) + n;
  if (f > 2046) return s * (kHuge * kHuge);
  if (f >= 1)
    return s * std::bit_cast<double>((bitsOf(g) & 0x800FFFFFFFFFFFFF) |
                                     (static_cast<std::uint64_t>(f) << 52));
  // Below 2^-1022: scaled by 2^(n + 200), then by 2^-200 with the sign, so that the one
  // rounding into the subnormal range is the last product or sum.
  const double scale = std::bit_cast<double>(
      static_cast<std::uint64_t>((static_cast<std::uint32_t>(n << 20) + 0x4C700000) & 0x7FF00000)
      << 32);
  const double sPrime = s * kTwoMinus200;
  if (f >= -9) {
    const double gLow = t4 + (tHi - g);
    const Split gParts = split(g);
    return (sPrime * (scale * gParts.hi) + sPrime * ((gLow + gParts.lo) * scale)) + kTiny * kTiny;
  }
  if (f >= -61) return sPrime * (g * scale) + kTiny * kTiny;
  return s * (kTiny * kTiny);
}

}  // namespace

PowerExponentClass powerExponentClass(double y) {
  const std::uint64_t bits = bitsOf(y);
  const int field = exponentField(y);
  const std::uint32_t high = static_cast<std::uint32_t>(bits >> 32);
  const std::uint32_t low = static_cast<std::uint32_t>(bits);
  if ((bits << 1) == 0) return PowerExponentClass::even;
  if (field < 1023 || field == 2047) return PowerExponentClass::notInteger;
  if (field > 1075) return PowerExponentClass::even;
  if (field >= 1044) {
    const std::uint32_t shifted = low << (field - 1044);
    if ((shifted & 0x7FFFFFFF) != 0) return PowerExponentClass::notInteger;
    return (shifted & 0x80000000) != 0 ? PowerExponentClass::odd : PowerExponentClass::even;
  }
  const int fieldShift = (field - 1023) + 12;
  if (low != 0 || (fieldShift < 32 && (high << fieldShift) != 0))
    return PowerExponentClass::notInteger;
  return ((high >> (1043 - field)) & 1) != 0 ? PowerExponentClass::odd : PowerExponentClass::even;
}

VyxStatus ownsElemPowxSpecial_64f(double x, double y, Vyx64f* r) {
  const std::uint64_t xBits = bitsOf(x);
  if (xBits == 0x3FF0000000000000) {
    *r = 1.0;
    return vyxStsOk;
  }
  if (x != x || y != y) {
    *r = x + y;
    return vyxStsOk;
  }
  const PowerExponentClass kind = powerExponentClass(y);
  const bool yNegative = (bitsOf(y) >> 63) != 0;
  const bool yInfinite = exponentField(y) == 2047;
  if (x == 0.0) {
    const double s = (xBits >> 63) != 0 && kind == PowerExponentClass::odd ? -1.0 : 1.0;
    if (yNegative) {
      *r = s / (x * x);
      return vyxStsWarnDomain;
    }
    *r = (x * x) * s;
    return vyxStsOk;
  }
  if (xBits == 0xBFF0000000000000 && (kind != PowerExponentClass::notInteger || yInfinite)) {
    *r = kind == PowerExponentClass::odd ? -1.0 : 1.0;
    return vyxStsOk;
  }
  const bool xInfinite = exponentField(x) == 2047;
  if (!xInfinite && !yInfinite) {
    if (x < 0.0 && kind == PowerExponentClass::notInteger) {
      *r = std::bit_cast<double>(std::uint64_t{0xFFF8000000000000});  // the default NaN
      return vyxStsWarnDomain;
    }
    const double s = x < 0.0 && kind == PowerExponentClass::odd ? -1.0 : 1.0;
    *r = signedPower(x < 0.0 ? -x : x, y, s);
    return vyxStsOk;
  }
  if (xInfinite || exponentField(x) > 1022) {
    const double s = (xBits >> 63) != 0 && kind == PowerExponentClass::odd ? -1.0 : 1.0;
    *r = yNegative ? 0.0 * s : (x * x * y) * s;
    return vyxStsOk;
  }
  *r = yNegative ? y * y : 0.0;
  return vyxStsOk;
}

}  // namespace vyx::elem
