// The double-precision sine and cosine kernels bit for bit against a plain transcription of
// their steps, one element at a time: every path of the reductions, zeros, denormals, infinities
// and NaNs.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "elem/trig/trig_tables.h"
#include "simd/float_ops.h"
#include "support/fp_environment.h"
#include "trig_kernels.h"

namespace {

using I64 = std::int64_t;
using U32 = std::uint32_t;
using U64 = std::uint64_t;
using vyx::simd::unfused;
using vyx::test::asDouble;
using vyx::test::bitsOf;
using vyx::test::Computes;
using vyx::test::firstOnly;
using vyx::test::firstStepsOnly;
using vyx::test::flipSign;
using vyx::test::magnitude;
using vyx::test::signBit;

const double kShifter52 = 0x1.8p+52;

// Beyond the main paths: |x| times the 192-bit window of 1/(2 pi) for its exponent, in 32-bit
// pieces; the nearest multiple k of 1/512 turn and the rest rHi + rLo, in radians.
struct Reduced {
  // Always 0 to 511, since whole turns are masked off.
  U64 k;
  double rHi, rLo;
};
U64 lo32(U64 v) { return v & 0xFFFFFFFFULL; }
U64 hi32(U64 v) { return v >> 32; }
// The product is kept modulo 2^192, which stands for one turn. The piece w0h * mh is therefore
// never formed: it counts whole turns only. The sign of a goes into the three parts of the
// fraction, so a negative a yields the mirrored k and rest.
Reduced reduceTurns(double a) {
  U64 A = bitsOf(a);
  U64 e = (A >> 52) & 0x7FF;
  U64 mh = ((A >> 32) & 0x000FFFFF) | 0x00100000;
  U64 ml = lo32(A);
  const U64* w = vyx::elem::kInverseTwoPiRows192.row[e];
  U64 w0h = hi32(w[0]), w0l = lo32(w[0]), w1h = hi32(w[1]), w1l = lo32(w[1]), w2h = hi32(w[2]),
      w2l = lo32(w[2]);
  // Columns are named by their weight in bits. Each passes its upper half on to the next, and
  // whatever lies below 2^64 is dropped.
  U64 P64 = lo32(w1l * ml) + w2h * mh + hi32(w2h * ml) + hi32(w2l * mh);
  U64 P96 = hi32(w1l * ml) + w1l * mh + lo32(w1h * ml) + hi32(P64);
  U64 P128 = lo32(w0l * ml) + w1h * mh + hi32(w1h * ml) + hi32(P96);
  U64 TOP = ((w0h * ml + mh * w0l) << 32) + ((w0l * ml) & 0xFFFFFFFF00000000ULL) + P128;
  U64 S = A & 0x8000000000000000ULL;
  // The 128 bits of the fraction are split 52 + 52 + 24 into doubles with the exponents of 1,
  // 2^-52 and 2^-104. In middle and low the implied leading one is subtracted again; in high it
  // stays, being one whole turn that the mask and the subtraction below remove.
  double high = asDouble(S | 0x3FF0000000000000ULL | (TOP >> 12));
  double middle = asDouble(S | 0x3CB0000000000000ULL | ((P128 & 0xFFF) << 40) | (lo32(P96) << 8) |
                           ((P64 >> 24) & 0xFF)) -
                  asDouble(S | 0x3CB0000000000000ULL);
  double low = asDouble(S | 0x3970000000000000ULL | ((P64 & 0xFFFFFF) << 28)) -
               asDouble(S | 0x3970000000000000ULL);
  // At 1.5 * 2^43 the last mantissa bit is worth 2^-9, so the sum rounds to multiples of 1/512
  // turn. A quarter turn gives high = 1.25, that is 640 units, and 640 & 511 = 128. For the
  // negative angle -640 gives 384, three quarters of a turn.
  const double shifter = 0x1.8p+43;
  double s = high + shifter;
  U64 k = bitsOf(s) & 0x1FF;
  double d = high - (s - shifter);
  double yHi = d + middle;
  double yLo = (middle + (d - yHi)) + low;
  const double P = 0x1.921fb54442d18p+2, Q = 0x1.1a62633145c07p-52;
  double rHi = yHi * P;
  // The fused step recovers the rounding error of yHi * P; Q is the part of 2 pi that P leaves
  // out.
  double rLo = std::fma(P, yHi, -rHi);
  rLo = std::fma(Q, yHi, rLo);
  rLo = std::fma(P, yLo, rLo);
  // So small an argument is its own remainder. The window rows for the smallest exponents are all
  // zero, so the product would lose the argument altogether.
  if (magnitude(a) <= 0x1p-20) {
    rHi = a;
    rLo = 0;
    k = 0;
  }
  // Only keeps the arithmetic that follows on plain numbers: callers overwrite the result through
  // infiniteOrNaN.
  if (std::isnan(a)) rHi = rLo = 0;
  return {k, rHi, rLo};
}
// Both orders add the same terms, but they round differently, so a kernel matches bit for bit only
// with its own. The sine-only kernels use the cosine order as well.
enum class SumOrder { sineCosine, cosine };
// Evaluates sin(row angle + rHi + rLo) by the addition formula. The row wraps modulo 512, so
// callers may pass k + 128 for the cosine without masking it.
double fromTurnTable(U64 row, double rHi, double rLo, SumOrder order) {
  const U64* t = vyx::elem::kTurnTable512Bits[row & 511];
  double Clo = asDouble(t[0]), Chi = asDouble(t[1]), Shi = asDouble(t[2]), Slo = asDouble(t[3]);
  double C = Chi + Clo;
  double z = rHi * rHi;
  double sinTail = (std::fma(z, 0x1.1110fabb3551cp-7, (-0x1.5555555554448p-3)) * z) * rHi;
  double cosTail =
      std::fma(std::fma(z, (-0x1.6c16ab163b2d7p-10), 0x1.5555555554ccfp-5), z, (-0x1p-1)) * z;
  // Chi * rHi + Shi is the leading sum and H adds Clo * rHi to it. Then e2 and e1 recover the
  // rounding errors of these two steps, and t5 gathers the table rest Slo and the effect of rLo.
  double A0 = std::fma(Chi, rHi, Shi);
  double H = std::fma(rHi, Clo, A0);
  double e1 = std::fma(rHi, Clo, A0 - H);
  double e2 = std::fma(rHi, Chi, Shi - A0);
  double t5 = std::fma(rLo, std::fma(-Shi, rHi, C), Slo);
  if (order == SumOrder::sineCosine) {
    double u = std::fma(sinTail, C, t5);
    u = std::fma(cosTail, Shi, u + e1);
    return H + (u + e2);
  }
  double v = std::fma(sinTail, C, e1 + e2);
  v = std::fma(cosTail, Shi, v);
  return H + (v + t5);
}

// Must come last in a kernel, because it overwrites whatever the finite path made of such an
// input. Infinity times zero gives NaN, and a NaN times itself stays NaN. Finite x leaves s and c
// untouched.
bool infiniteOrNaN(double x, double& s, double& c) {
  if ((bitsOf(x) & 0x7FF0000000000000ULL) == 0x7FF0000000000000ULL) {
    double z = std::isinf(x) ? 0.0 : x;
    s = c = x * z;
    return true;
  }
  return false;
}

void sinCosByTurns(double x, double& s, double& c) {
  Reduced r = reduceTurns(magnitude(x));
  // Sine is odd and cosine even, so the reduction runs on |x| and only the sine takes the sign
  // back. Adding 128 of 512 rows is a quarter turn, which turns the sine table into the cosine.
  s = flipSign(fromTurnTable(r.k, r.rHi, r.rLo, SumOrder::sineCosine), signBit(x));
  c = fromTurnTable(r.k + 128, r.rHi, r.rLo, SumOrder::sineCosine);
}

// Sine-cosine Mid: |x| less n pi and less (n +- 1/2) pi, one odd polynomial of degree 15 for
// both.
const double P1pi = 0x1.921fb54442d18p+1, P2pi = 0x1.1a62633145c06p-53,
             P3pi = 0x1.c1cd129024e09p-106;
// Computes t + t * z * q, adding the small correction to t in the last step, so only one rounding
// touches the leading term.
double odd15(double t) {
  double z = t * t;
  double q = std::fma(z, (-0x1.9f0d60811aac8p-41), 0x1.60e6857a2f22p-33);
  q = std::fma(q, z, (-0x1.ae63546002231p-26));
  q = std::fma(q, z, 0x1.71de38030feap-19);
  q = std::fma(q, z, (-0x1.a01a019a5b86dp-13));
  q = std::fma(q, z, 0x1.111111110a4a6p-7);
  q = std::fma(q, z, (-0x1.55555555554a7p-3));
  return std::fma(q * z, t, t);
}
void sincos64mid(double x, double& s, double& c) {
  double a = magnitude(x);
  double sh = std::fma(a, 0x1.45f306dc9c883p-2, kShifter52);
  double n = sh - kShifter52;
  // Each step of pi negates both results, so the low bit of n is moved up to the sign position.
  U64 parity = (bitsOf(sh) & 1) << 63;
  double r = std::fma(-n, P1pi, a);
  r = std::fma(-n, P2pi, r);
  // The sign of r picks the half step that keeps rc within about pi/2. For a = 2, n = 1 and r =
  // -1.1416, so m = 0.5 and rc = 0.4292. The three sign terms then combine to minus, giving
  // -0.4161 for the cosine. The sign is read before the third part of pi comes off.
  U64 hs = signBit(r);
  double h = asDouble(bitsOf(0.5) | hs);
  double m = n + h;
  double rc = std::fma(-m, P1pi, a);
  rc = std::fma(-m, P2pi, rc);
  r = std::fma(-P3pi, n, r);
  rc = std::fma(-P3pi, m, rc);
  s = flipSign(odd15(r), signBit(x) ^ parity);
  c = flipSign(odd15(rc), 0x8000000000000000ULL ^ hs ^ parity);
  // The cosine polynomial works near pi/2 here and need not give exactly 1, so the value is set.
  if (x == 0) c = 1.0;
  // Written as a negated comparison so that a NaN takes this branch too; the next line then
  // replaces its result.
  if (!(a <= 8388608.0)) sinCosByTurns(x, s, c);
  infiniteOrNaN(x, s, c);
}

// The pi/16 path of High: x less k pi/16, the table of sin and cos j pi/16 with their rests,
// and the polynomials.
void sixteenthPath(double x, double& s, double& c) {
  // The low four bits of the quotient choose the row and the next bit tells whether another pi was
  // passed, which negates both results. For x = 4 the quotient 20.37 rounds to 20, so j = 4, h = 1
  // and r = 0.0730. Negative quotients work too, as the low bits wrap modulo 32.
  double z = std::fma(x, 0x1.45f306dc9c883p+2, kShifter52);
  double k = z - kShifter52;
  U64 j = bitsOf(z) & 15, h = (bitsOf(z) >> 4) & 1;
  double A = asDouble(vyx::elem::kSinPi16Bits[j]), Bc = asDouble(vyx::elem::kCosPi16Bits[j]);
  U64 W = vyx::elem::kPi16Rests[j];
  const double P1 = 0x1.921fb54442d18p-3, P2 = 0x1.1a62633p-57, P3 = 0x1.45c06e0e68948p-89;
  double t1 = std::fma(-k, P1, x);
  double t2 = std::fma(-k, P2, t1);
  double r = std::fma(-k, P3, t2);
  double r2 = r * r;
  double Cq = std::fma(std::fma(std::fma(r2, 0x1.9ffd7d9d749bcp-16, (-0x1.6c16c075d73f8p-10)), r2,
                                0x1.555555554e8d6p-5),
                       r2, (-0x1.ffffffffffffcp-2));
  double Sq = std::fma(std::fma(std::fma(r2, 0x1.71c97d22a73ddp-19, (-0x1.a01a00ed01edep-13)), r2,
                                0x1.111111110e99dp-7),
                       r2, (-0x1.5555555555555p-3));
  double Br = Bc * r, ACq = A * Cq, Ar = A * r, BCq = Bc * Cq;
  double us = std::fma(Sq, Br, ACq);
  double uc = std::fma(-Sq, Ar, BCq);
  // e1 and e2 are the rounding errors of the last two subtractions; rl is what must be added to r
  // to get the true remainder.
  double e1 = std::fma(-k, P2, t1 - t2);
  double e2 = std::fma(P3, k, r - t2);
  double rl = e1 - e2;
  double Sh = std::fma(r, Bc, A);
  double Ch = std::fma(-A, r, Bc);
  // Se is what rounding took from Sh. Ce has the opposite sense, the excess of Ch over the exact
  // value, which is why it is subtracted in cl below.
  double Se = std::fma(Bc, r, -(Sh - A));
  double Ce = std::fma(A, r, -(Bc - Ch));
  // One word packs both rests as the upper halves of doubles: the low 32 bits for the sine, the
  // high 32 for the cosine. WC keeps the sine's bits as its own low mantissa bits, and they take
  // part in the result.
  double WS = asDouble(W << 32), WC = asDouble(W);
  Se = std::fma(WC, r, Se);
  Ce = std::fma(WS, r, Ce);
  double sl = Se + std::fma(Ch, rl, WS);
  double cl = std::fma(-Sh, rl, WC) - Ce;
  us = std::fma(us, r2, sl);
  uc = std::fma(uc, r2, cl);
  s = Sh + us;
  c = Ch + uc;
  // The sum with the table value turns -0 into +0, so the sign of the argument is put back.
  if (x == 0) s = flipSign(s, signBit(x));
  if (h) {
    s = flipSign(s, 0x8000000000000000ULL);
    c = flipSign(c, 0x8000000000000000ULL);
  }
}
void sincos64high(double x, double& s, double& c) {
  sixteenthPath(x, s, c);
  if (!(magnitude(x) <= 16777216.0)) sinCosByTurns(x, s, c);
  infiniteOrNaN(x, s, c);
}
// Cosine High: the cosine of the pi/16 path, the cosine of the signed x by turns beyond 2^24.
double cos64high(double x) {
  // The table path gets x with its sign, and reduceTurns mirrors k and the rest. The cosine value
  // is the same as for |x|, but the steps are not.
  double y, sine;
  sixteenthPath(x, sine, y);
  if (!(magnitude(x) <= 16777216.0)) {
    Reduced r = reduceTurns(x);
    y = fromTurnTable(r.k + 128, r.rHi, r.rLo, SumOrder::cosine);
  }
  infiniteOrNaN(x, y, sine);
  return y;
}

// Cosine Mid: x + pi/2 less the nearest multiple of pi, the quotient rounded toward zero; the
// odd polynomial of degree 15.
double cos64mid(double x) {
  double a = magnitude(x);
  // The one step rounded toward zero: the volatile operand and result keep it between the
  // changes of the rounding.
  std::fesetround(FE_TOWARDZERO);
  volatile double va = a;
  // At 2^52 the last bit is worth 1, so rounding toward zero leaves 2^52 plus the whole part of a
  // / pi.
  volatile double t = std::fma(va, 0x1.45f306dc9c883p-2, 0x1p+52);
  // Sets rounding to nearest outright, whatever mode was in force on entry; the remaining steps
  // depend on it.
  std::fesetround(FE_TONEAREST);
  // The limit is on the quotient, 8388606, not on a itself. The negation sends NaN this way as
  // well.
  bool large = !(t <= 0x1.00000007ffffep+52);
  // The constant is 2^52 - 0.5, so n is the whole part plus one half. For a = 4, t holds 1, n =
  // 1.5, r = 4.7124 - 4 = 0.7124, and the odd low bit flips the sign: -0.6536.
  double n = t - 0x1.fffffffffffffp+51;
  double r = std::fma(n, P1pi, -a);
  r = std::fma(n, P2pi, r);
  // Squared before the third part of pi is applied; moving this line would change the last bits.
  double r2 = r * r;
  r = std::fma(n, P3pi, r);
  double s = flipSign(r, (bitsOf(t) & 1) << 63);
  double p = std::fma((-0x1.9f0d60811aac8p-41), r2, 0x1.60e6857a2f22p-33);
  p = std::fma(p, r2, (-0x1.ae63546002231p-26));
  p = std::fma(p, r2, 0x1.71de38030feap-19);
  p = std::fma(p, r2, (-0x1.a01a019a5b87bp-13));
  p = std::fma(p, r2, 0x1.111111110a4a8p-7);
  p = std::fma(p, r2, (-0x1.55555555554a7p-3));
  double y = std::fma(s * r2, p, s);
  // Below 2^-27 the term a * a / 2 is under 2^-55, so 1 is the correctly rounded cosine.
  if (a < 0x1p-27) y = 1.0;
  if (large) {
    Reduced rr = reduceTurns(x);
    y = fromTurnTable(rr.k + 128, rr.rHi, rr.rLo, SumOrder::cosine);
  }
  double dummy;
  infiniteOrNaN(x, y, dummy);
  return y;
}

// Sine-cosine Fast: the Mid reduction with two parts of pi and a polynomial of degree 9; beyond
// 2^23 one element at a time.
double odd9(double t) {
  double u = t * t;
  double q = std::fma(2.602272538419318e-06, u, -0.0001980808536178708);
  q = std::fma(q, u, 0.008333046645248707);
  q = std::fma(q, u, -0.16666658839437162);
  q = q * u;
  return std::fma(t, q, t);
}
// z (c0 + z (c1 + ... z cn)) from the innermost, each product and sum rounded on its own.
double roundedHorner(double z, std::initializer_list<double> coefficients) {
  // The list runs from the highest power to the lowest and must not be empty, as its first element
  // is read at once.
  const double* c = coefficients.begin();
  double p = unfused(z * *c);
  while (++c != coefficients.end()) p = unfused(z * (*c + p));
  return p;
}

// The one-element routine: sin(J pi/32 + z) from row J of the 64-point table, each operation
// rounded on its own.
double sineFromRow(const U64* row, double zh, double zl, double sp, double cp) {
  // The column order differs from the 512-row table: here Chi comes last.
  double Clo = asDouble(row[0]), Shi = asDouble(row[1]), Slo = asDouble(row[2]),
         Chi = asDouble(row[3]);
  double C = Clo + Chi;
  double u = unfused(Chi * zh) + Shi;
  double v = unfused(Clo * zh) + u;
  // g1 and ga restore the rounding errors of u and v. The small terms are all collected in g
  // before it meets v, so the final sum rounds the large part once.
  double g1 = unfused(Chi * zh) + (Shi - u);
  double g2 = zl * (C - unfused(zh * Shi)) + Slo;
  double g = g1 + g2;
  double ga = unfused(Clo * zh) + (u - v);
  g = ga + g;
  double csp = unfused(C * sp);
  g = g + csp;
  double scp = unfused(Shi * cp);
  g = scp + g;
  return v + g;
}
void sinCosOneLane(double x, double& sn, double& cs) {
  // This routine deals with infinities and NaNs itself, so the Fast kernels need no call to
  // infiniteOrNaN.
  if (!std::isfinite(x)) {
    double z = std::isinf(x) ? 0.0 : x;
    sn = cs = x * z;
    return;
  }
  double ax = std::fabs(x);
  double sgnf = std::signbit(x) ? -1.0 : 1.0;
  double R, Rlo;
  I64 q;
  if (ax < 0x1p30) {
    // Counts in units of pi/4 and rounds to an even count 2n, so n is the nearest number of
    // quarter turns. For ax = 4, Fi = 5, n = 3, k = 6 and the remainder is -0.7124.
    double y = ax * 1.2732395447351628;
    I64 Fi = static_cast<I64>(y);
    I64 n = (Fi + 1) / 2;
    double k = static_cast<double>(2 * n);
    const double P1 = 0.7853975296020508, P2 = 6.337954800983425e-07, P3 = -8.256991011063031e-14,
                 P4 = -6.675151087907452e-20, P5 = 8.223128468162129e-27;
    double kP1 = unfused(k * P1), kP2 = unfused(k * P2), kP3 = unfused(k * P3),
           kP4 = unfused(k * P4), kP5 = unfused(k * P5);
    double a0 = ax - kP1;
    double a1 = a0 - kP2;
    double e1 = (a0 - a1) - kP2;
    double a2 = a1 - kP3;
    double e2 = (a1 - a2) - kP3;
    // From here e carries the rounding errors of the subtractions, which end up in Rlo.
    double e = e1 + e2;
    double a3 = e + a2;
    e = e + (a2 - a3);
    double a4 = a3 - kP4;
    e = e + ((a3 - a4) - kP4);
    e = e - kP5;
    double se = unfused(sgnf * e), sa4 = unfused(sgnf * a4);
    R = se + sa4;
    Rlo = se + (sa4 - R);
    q = sgnf < 0 ? -n : n;
  } else {
    // Here Ex is at least 30, so idx runs from 0 to 39 and Dd from 30 to 54; P[8] reaches as far
    // as chunk 47.
    U64 bits = bitsOf(ax);
    int Ex = static_cast<int>(bits >> 52) - 1023;
    int idx = (Ex - 30) / 25;
    int Dd = Ex - 25 * idx;
    // Scaling by 2^-200 offsets the 2^200 built into the chunks: chunk 1 is 4/pi, cut to 25 bits,
    // times 2^200.
    double X = asDouble(bits - (U64{200} << 52));
    // With 27 low bits cleared, Xhi has 26 significant bits and Xlo at most 27, so a product with
    // a 25-bit chunk is exact.
    double Xhi = asDouble(bitsOf(X) & ~((U64{1} << 27) - 1));
    double Xlo = X - Xhi;
    const double* P = vyx::elem::kFourOverPiChunks.chunk + idx;
    double S, E;
    {
      double a = unfused(Xhi * P[1]), b = unfused(Xlo * P[0]);
      S = a + b;
      E = a + (b - S);
    }
    // Adds T to S and keeps the rounding error in E. The error is exact while S is not smaller
    // than T, so terms go in from large to small.
    auto add = [&](double T) {
      double Sp = T + S;
      E = E + (T + (S - Sp));
      S = Sp;
    };
    // Removes a coarse part made of whole turns, to free bits for the later chunks. For ax = 2^30,
    // 37 bits are cleared and w is a multiple of 2^15 units of pi/4, where a turn is 8 units.
    double w = asDouble(bitsOf(E + S) & ~((U64{1} << (67 - Dd)) - 1));
    S = S - w;
    add(unfused(Xlo * P[1]));
    add(unfused(Xhi * P[2]));
    double t1 = unfused(Xlo * P[2]), t2 = unfused(Xhi * P[3]);
    double es = E + S;
    double inner = t1 + es;
    double t = t2 + inner;
    double I = std::trunc(t);
    I64 Ii = static_cast<I64>(I);
    I64 n = (Ii + 1) / 2;
    S = S - I;
    {
      double Sp = E + S;
      E = E + (S - Sp);
      S = Sp;
    }
    // An odd count was rounded up to the next even one, so one more unit comes off: Ii = 5 gives n
    // = 3, and 6 units are removed in all.
    if (Ii & 1) S = S - 1.0;
    add(unfused(Xlo * P[2]));
    add(unfused(Xhi * P[3]));
    add(unfused(Xlo * P[3]));
    add(unfused(Xhi * P[4]));
    add(unfused(Xlo * P[4]));
    add(unfused(Xhi * P[5]));
    {
      double a = unfused(Xlo * P[5]), b = unfused(Xhi * P[6]);
      add(a + b);
    }
    {
      double a = unfused(Xlo * P[6]), b = unfused(Xhi * P[7]);
      add(a + b);
    }
    double ta = unfused(Xlo * P[7]), tb = unfused(Xhi * P[8]);
    double T = ta + tb;
    double S16 = T + S;
    // Rounds S16 to about half its bits so that its product with the short Q1 loses little or
    // nothing; L takes up the remainder.
    double big = unfused(S16 * 100663296.0);
    double Sh = (big + S16) - big;
    double L = E + (T + (S - Sh));
    const double Q1 = 0.7853981256484985, Q2 = 3.774894977445941e-08;
    double lq1 = unfused(L * Q1);
    double lsh = L + Sh;
    double lq2 = unfused(lsh * Q2);
    double rl = lq1 + lq2;
    double rh = unfused(Q1 * Sh);
    double RR = rl + rh;
    double RRlo = rl + (rh - RR);
    R = sgnf * RR;
    Rlo = sgnf * RRlo;
    q = sgnf < 0 ? -n : n;
  }
  double prod = unfused(R * 10.185916357881302);
  double shifted = prod + kShifter52;
  double j = shifted - kShifter52;
  // A quarter turn is 16 of the 64 rows. With R = -0.7124 and q = 3 from x = 4, j = -7 and J = -7
  // + 48 = 41. Masking also brings negative sums into range.
  unsigned J = static_cast<unsigned>((static_cast<I64>(bitsOf(shifted)) + 16 * (q & 3)) & 63);
  const double R1 = 0.09817477042088285, R2 = 3.798187816439979e-12, R3 = 1.2639164054974691e-22;
  double jR1 = unfused(j * R1), jR2 = unfused(j * R2), jR3 = unfused(j * R3);
  double z0 = R - jR1;
  double zh = z0 - jR2;
  double zl = Rlo + (((z0 - zh) - jR2) - jR3);
  double z2 = unfused(zh * zh);
  double sp = zh * roundedHorner(z2, {2.7557319223985893e-06, -0.0001984126984126984,
                                      0.008333333333333333, -0.16666666666666666});
  double cp =
      roundedHorner(z2, {2.48015873015873e-05, -0.001388888888888889, 0.041666666666666664, -0.5});
  sn = sineFromRow(vyx::elem::kTurnTable64Bits[J], zh, zl, sp, cp);
  cs = sineFromRow(vyx::elem::kTurnTable64Bits[(J + 16) & 63], zh, zl, sp, cp);
}
void sincos64fast(double x, double& s, double& c) {
  double a = magnitude(x);
  double k = std::fma(a, 0x1.45f306dc9c883p-2, kShifter52);
  double n = k - kShifter52;
  U64 parity = (bitsOf(k) & 1) << 63;
  const double ph = 3.141592653589793, pl = 1.224646799147353e-16;
  double r = std::fma(-n, ph, a);
  r = std::fma(-n, pl, r);
  U64 hs = signBit(r);
  double m = n + asDouble(bitsOf(0.5) | hs);
  double r2 = std::fma(-m, ph, a);
  r2 = std::fma(-m, pl, r2);
  s = flipSign(odd9(r), parity ^ signBit(x));
  c = flipSign(odd9(r2), 0x8000000000000000ULL ^ hs ^ parity);
  if (x == 0) c = 1.0;
  // Also taken for infinity and NaN, whose results sinCosOneLane sets.
  if (!(a <= 8388608.0)) sinCosOneLane(x, s, c);
}

// The sine alone beyond 2^24: that of |x| by turns, in the order of the cosine kernels.
double sinByTurns(double x) {
  Reduced r = reduceTurns(magnitude(x));
  return flipSign(fromTurnTable(r.k, r.rHi, r.rLo, SumOrder::cosine), signBit(x));
}
// Sine High: the sine of the pi/16 path.
double sin64high(double x) {
  double y, cosine;
  sixteenthPath(x, y, cosine);
  if (!(magnitude(x) <= 16777216.0)) y = sinByTurns(x);
  infiniteOrNaN(x, y, cosine);
  return y;
}
// Sine Mid: x less the nearest multiple of pi in three parts, the odd polynomial of degree 15.
double sin64mid(double x) {
  double k = std::fma(x, 0x1.45f306dc9c883p-2, kShifter52);
  double n = k - kShifter52;
  double r = std::fma(-n, P1pi, x);
  r = std::fma(-n, P2pi, r);
  double s = r * r;
  r = std::fma(-P3pi, n, r);
  double p = std::fma(s, (-0x1.9f1517e9f65fp-41), 0x1.60e6bee01d83ep-33);
  p = std::fma(p, s, (-0x1.ae6355aaa4a53p-26));
  p = std::fma(p, s, 0x1.71de3806add1ap-19);
  p = std::fma(p, s, (-0x1.a01a019a659ddp-13));
  p = std::fma(p, s, 0x1.111111110a573p-7);
  p = std::fma(p, s, (-0x1.55555555554a8p-3));
  double t = s * r;
  double y = std::fma(p, t, r);
  U64 g = bitsOf(k) << 63;
  // True for both zeros. For -0 the last fused step adds +0 to -0 and yields +0, so the sign bit
  // of x is folded in; for +0 nothing changes.
  if (x == -0.0) g ^= bitsOf(x);
  y = asDouble(bitsOf(y) ^ g);
  if (!(magnitude(x) <= 16777216.0)) y = sinByTurns(x);
  double d;
  infiniteOrNaN(x, y, d);
  return y;
}
// Sine Fast: |x| less n pi in two parts and a polynomial of degree 9 up to 2^24; beyond, the
// one-element routine of the Fast sine-cosine.
double sin64fast(double x) {
  double a = magnitude(x);
  double k = std::fma(a, 0x1.45f306dc9c883p-2, kShifter52);
  double n = k - kShifter52;
  U64 g = bitsOf(k) << 63;
  double r = std::fma(-n, P1pi, a);
  r = std::fma(-n, P2pi, r);
  double s = r * r;
  // The parity sign goes onto r before the polynomial, and the sign of x onto the result
  // afterwards.
  double rp = asDouble(bitsOf(r) ^ g);
  double p = std::fma(s, 0x1.5d4567512bbd5p-19, (-0x1.9f67d9395d587p-13));
  p = std::fma(p, s, 0x1.110ea968a0185p-7);
  p = std::fma(p, s, (-0x1.55554ad3eaf1fp-3));
  p = p * s;
  double y = std::fma(p, rp, rp);
  y = asDouble(bitsOf(y) ^ signBit(x));
  if (!(a <= 16777216.0)) {
    double cosine;
    sinCosOneLane(x, y, cosine);
  }
  return y;
}
// Ties each kernel to the function that repeats its steps. One-result functions go through an
// adapter to fit the two-result form.
const vyx::test::SteppedKernel<double> kDoubleKernels[] = {
    {{"SinCosKernel_64f_High", Computes::sineCosine, vyx::ownsElemSinCosKernel_64f_High},
     sincos64high},
    {{"SinCosKernel_64f_Mid", Computes::sineCosine, vyx::ownsElemSinCosKernel_64f_Mid},
     sincos64mid},
    {{"SinCosKernel_64f_Fast", Computes::sineCosine, vyx::ownsElemSinCosKernel_64f_Fast},
     sincos64fast},
    {{"SinKernel_64f_High", Computes::sine, firstOnly<vyx::ownsElemSinKernel_64f_High, double>},
     firstStepsOnly<sin64high, double>},
    {{"SinKernel_64f_Mid", Computes::sine, firstOnly<vyx::ownsElemSinKernel_64f_Mid, double>},
     firstStepsOnly<sin64mid, double>},
    {{"SinKernel_64f_Fast", Computes::sine, firstOnly<vyx::ownsElemSinKernel_64f_Fast, double>},
     firstStepsOnly<sin64fast, double>},
    {{"CosKernel_64f_High", Computes::cosine, firstOnly<vyx::ownsElemCosKernel_64f_High, double>},
     firstStepsOnly<cos64high, double>},
    // The Mid kernel fills the Fast slot too.
    {{"CosKernel_64f_Mid", Computes::cosine, firstOnly<vyx::ownsElemCosKernel_64f_Mid, double>},
     firstStepsOnly<cos64mid, double>},
};

class TrigSteps64f : public vyx::test::FpEnvironmentTest {};

// The thresholds of the paths (2^19, 2^23, 2^24, 2^30), pi/2 and pi, the ends of the
// polynomials' ranges and of the normal range, two of the doubles nearest to a multiple of pi/2;
// quiet and signalling NaNs with payloads.
TEST_F(TrigSteps64f, EveryKernel) {
  // 26353586.125051916 is about 8388607 pi, next to the quotient limit in cos64mid; 2^-27 is its
  // cutoff to 1, and 2^-20 the small-argument limit of reduceTurns.
  const std::vector<double> edges = {0x1p19,
                                     0x1p23,
                                     0x1p24,
                                     26353586.125051916,
                                     0x1p30,
                                     0x1p31,
                                     0x1p17,
                                     0x1p-27,
                                     0x1p-20,
                                     0x1p-252,
                                     1.0,
                                     1.5707963267948966,
                                     3.141592653589793,
                                     1e22,
                                     0x1.fffffffffffffp1023,
                                     5.319372648326541e+255,
                                     0x1p-1022};
  // Given as bits, so that NaN payloads and signs are exact. The last two are the smallest
  // positive and the largest negative denormal in magnitude.
  const std::vector<U64> patterns = {0x7FF0000000000000,
                                     0xFFF0000000000000,
                                     0x7FF8000000000000,
                                     0xFFF8000000000001,
                                     0x7FF0000000000001,
                                     0x7FF4000000000000,
                                     0x0,
                                     0x8000000000000000,
                                     0x1,
                                     0x800FFFFFFFFFFFFF};
  const std::vector<double> inputs = vyx::test::steppedInputs(edges, patterns, 0x1p33);
  for (const auto& stepped : kDoubleKernels) vyx::test::expectSteps(stepped, inputs);
}

}  // namespace
