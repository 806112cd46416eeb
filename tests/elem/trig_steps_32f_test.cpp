// The single-precision sine and cosine kernels bit for bit against a plain transcription of
// their steps, one element at a time: every path of the reductions, zeros, denormals, infinities
// and NaNs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "elem/trig/trig_tables.h"
#include "support/fp_environment.h"
#include "trig_kernels.h"

namespace {

using U32 = std::uint32_t;
using U64 = std::uint64_t;
using vyx::test::asDouble;
using vyx::test::asFloat;
using vyx::test::bitsOf;
using vyx::test::Computes;
using vyx::test::firstOnly;
using vyx::test::firstStepsOnly;
using vyx::test::flipSign;
using vyx::test::magnitude;
using vyx::test::signBit;

// 2/pi in windows of 2^-8j and beyond, each as a double and its rest, for the pair kernels
// beyond 2^19.
const U64 kTwoOverPiHigh[16] = {
    0x3FE45F306DC9C883, 0x3F87CC1B727220A9, 0x3EF836E4E44152A0, 0x3E8B727220A94FE1,
    0x3E027220A94FE13B, 0x3D8220A94FE13ABF, 0x3CB529FC2757D1F5, 0x3C729FC2757D1F53,
    0x3BFFC2757D1F534E, 0x3B43ABE8FA9A6EE0, 0x3B0ABE8FA9A6EE07, 0x3A8E8FA9A6EE06DB,
    0x39FF534DDC0DB629, 0x39734DDC0DB6295A, 0x38EBB81B6C52B328, 0x387C0DB6295993C4};
const U64 kTwoOverPiLow[16] = {
    0xBC86B01EC5417056, 0x3C23F84EAFA3EA6A, 0xBB8EC54170565912, 0x3B1D5F47D4D37703,
    0xBAA05C1596447E49, 0xBA2C1596447E493B, 0x394A6EE06DB14ACD, 0x391377036D8A5665,
    0xB881F924EB53361E, 0x37EB6C52B3278872, 0xB79275A99B0EF1BF, 0x3704ACC9E21C8210,
    0x369664F10E41080E, 0xB61B0EF1BEF7FAC6, 0xB58DE37DEFFF0ECE, 0x350C820FF0D954BB};
const double kShifter52 = 0x1.8p+52;

// Beyond 2^19: |x| times the 2/pi window of its exponent, as a double and its error; the
// nearest integer q and the rest, times pi/2.
void pio2Large(double d, double& r, U32& q) {
  double m = std::isnan(d) ? 8388608.0 : (d > 8388608.0 ? d : 8388608.0);
  U64 e = (bitsOf(m) >> 52) & 0x7FF;
  U64 j = ((e - 1046) >> 3) & 15;
  double H = asDouble(kTwoOverPiHigh[j]), L = asDouble(kTwoOverPiLow[j]);
  double Ph = d * H;
  double Pl = std::fma(d, H, -Ph);
  Pl = std::fma(d, L, Pl);
  double K = Ph + kShifter52;
  double N = K - kShifter52;
  double f = (Ph - N) + Pl;
  r = f * 0x1.921fb54442d18p+0;
  q = static_cast<U32>(bitsOf(K) & 3);
}

// sin and cos of x from those of the rest r, by the quadrant q of |x| and the sign sx of x.
void byQuadrant(float sinP, float cosP, U32 q, U32 sx, float& s, float& c) {
  switch (q & 3) {
    case 0:
      s = sinP;
      c = cosP;
      break;
    case 1:
      s = cosP;
      c = flipSign(sinP, 0x80000000U);
      break;
    case 2:
      s = flipSign(sinP, 0x80000000U);
      c = flipSign(cosP, 0x80000000U);
      break;
    default:
      s = flipSign(cosP, 0x80000000U);
      c = sinP;
      break;
  }
  s = flipSign(s, sx);
}

// Infinities give the default NaN, NaNs themselves quieted.
void infiniteOrNaNPair(float x, float& s, float& c) {
  if (!(magnitude(x) <= 0x1.fffffep+127f)) s = c = x * (std::isinf(x) ? 0.0f : x);
}

// Sine-cosine Mid and Fast: |x| less n pi/2 in three parts, polynomials in single precision.
void sincos32mid(float x, float& s, float& c) {
  float a = magnitude(x);
  U32 sx = signBit(x);
  const float SH = 0x1.8p+23f;
  float t = std::fmaf(a, 0x1.45f306p-1f, SH);
  float n = t - SH;
  float r = std::fmaf(n, (-0x1.921fb6p+0f), a);
  r = std::fmaf(n, 0x1.777a5cp-25f, r);
  r = std::fmaf(0x1.ee59dap-50f, n, r);
  U32 q = bitsOf(t) & 3;
  if (!(a < 0x1p+19f)) {
    double rd;
    pio2Large(static_cast<double>(a), rd, q);
    r = static_cast<float>(rd);
  }
  float r2 = r * r;
  float ps = std::fmaf((-0x1.98fb9cp-13f), r2, 0x1.110606p-7f);
  ps = std::fmaf(ps, r2, (-0x1.55554p-3f));
  ps = std::fmaf(ps, r2, (-0x1.bd0e1ap-29f));
  float sinP = std::fmaf(ps, r, r);
  float pc = std::fmaf((-0x1.63f9d6p-10f), r2, 0x1.553ba6p-5f);
  pc = std::fmaf(pc, r2, (-0x1.ffff96p-2f));
  float cosP = std::fmaf(pc, r2, 0x1p+0f);
  byQuadrant(sinP, cosP, q, sx, s, c);
  infiniteOrNaNPair(x, s, c);
}

// Sine-cosine High: |x| less n pi/2 in double precision, the polynomials in double precision
// rounded once.
void sincos32high(float x, float& s, float& c) {
  U32 sx = signBit(x);
  float a = magnitude(x);
  double d = a;
  double t = std::fma(d, 0x1.45f306dc9c883p-1, kShifter52);
  double N = t - kShifter52;
  double r = std::fma(N, (-0x1.921fb54442d18p+0), d);
  r = std::fma((-0x1.1a62633145c07p-54), N, r);
  U32 q = static_cast<U32>(bitsOf(t) & 3);
  if (!(a < 0x1p+19f)) pio2Large(d, r, q);
  double z = r * r;
  double pc = std::fma(0x1.9906ffd58bf6dp-16, z, (-0x1.6c078624df59ap-10));
  pc = std::fma(pc, z, 0x1.55553a875b0c5p-5);
  pc = std::fma(pc, z, (-0x1.ffffffbdee95ep-2));
  double cosP = std::fma(pc, z, 0x1.ffffffff97c47p-1);
  double ps = std::fma((-0x1.98fb9c157ff94p-13), z, 0x1.110605167be08p-7);
  ps = std::fma(ps, z, (-0x1.55553f43c228bp-3));
  ps = std::fma(ps, z, (-0x1.bd0e1aa962554p-29));
  double sinP = std::fma(ps, r, r);
  byQuadrant(static_cast<float>(sinP), static_cast<float>(cosP), q, sx, s, c);
  infiniteOrNaNPair(x, s, c);
}

// The sine or cosine alone beyond the threshold: x times the 96-bit window of 2/pi for its
// exponent, in 16-bit pieces; the nearest multiple of 1/256 turn and the rest, times 2 pi, in
// two parts; and the 256-point table (the cosine's rows a quarter turn on).
float largeArg32(float x, bool cosine) {
  U32 X = bitsOf(x);
  U32 s = X & 0x80000000U;
  U32 e = (X >> 23) & 0xFF;
  const U32* W = vyx::elem::kTwoOverPiRows96.row[e];
  U32 mh = 0x80 | ((X >> 16) & 0x7F), ml = X & 0xFFFF;
  U32 W0h = W[0] >> 16, W0l = W[0] & 0xFFFF, W1h = W[1] >> 16, W1l = W[1] & 0xFFFF,
      W2h = W[2] >> 16, W2l = W[2] & 0xFFFF;
  U32 a32 = W2h * mh + ((W1l * ml) & 0xFFFF) + ((W2h * ml) >> 16) + ((W2l * mh) >> 16);
  U32 a48 = ((W1h * ml) & 0xFFFF) + ((W1l * ml) >> 16) + W1l * mh + (a32 >> 16);
  U32 a64 = ((W0l * ml) & 0xFFFF) + W1h * mh + ((W1h * ml) >> 16) + (a48 >> 16);
  U32 hi = ((W0h * ml + W0l * mh) << 16) + ((W0l * ml) & 0xFFFF0000U) + a64;
  U32 mid = (a48 << 16) | (a32 & 0xFFFF);
  float Ff = asFloat(s | 0x3F800000U | (hi >> 9));
  float Fm = asFloat(s | 0x34000000U | ((hi << 14) & 0x007FC000U) | (mid >> 18)) -
             asFloat(s | 0x34000000U);
  float Fl = asFloat(s | 0x28800000U | ((mid << 5) & 0x007FFFE0U)) - asFloat(s | 0x28800000U);
  float Z = 49152.0f + Ff;
  U32 j = bitsOf(Z) & 0xFF;
  float r = Ff - (Z - 49152.0f);
  float t = r + Fm;
  float u = Fm + (r - t);
  float lo = u + Fl;
  float Rh = t * 0x1.921fb6p+2f;
  float Rl = std::fmaf(0x1.921fb6p+2f, t, -Rh);
  Rl = std::fmaf((-0x1.777a5cp-23f), t, Rl);
  Rl = std::fmaf(0x1.921fb6p+2f, lo, Rl);
  const U32* row = vyx::elem::kSinTable256Bits[(j + (cosine ? 64 : 0)) & 255];
  float Dr = asFloat(row[0]), Vh = asFloat(row[1]), Vl = asFloat(row[2]), Dp = asFloat(row[3]);
  float q = Rh * Rh;
  float A = Dr + Dp;
  A = std::fmaf(-Vh, Rh, A);
  float Bv = std::fmaf(A, Rl, Vl);
  float C = std::fmaf(q, 0x1.5554f8p-5f, -0.5f);
  C = C * q;
  Bv = std::fmaf(Vh, C, Bv);
  float S1 = std::fmaf(Dp, Rh, Vh);
  float e1 = Vh - S1;
  e1 = std::fmaf(Rh, Dp, e1);
  float S2 = std::fmaf(Rh, Dr, S1);
  float e2 = S1 - S2;
  e2 = std::fmaf(Dr, Rh, e2);
  float E = e2 + e1;
  float P = std::fmaf(q, 0x1.1110b8p-7f, (-0x1.555556p-3f));
  P = P * q;
  P = P * Rh;
  float A2 = std::fmaf(A, P, E);
  return S2 + (Bv + A2);
}
// y, or for an infinity or NaN x the default NaN or x quieted.
float infiniteOrNaN(float x, float y) {
  if ((bitsOf(x) & 0x7F800000U) == 0x7F800000U) {
    float z = std::isinf(x) ? 0.0f : x;
    return x * z;
  }
  return y;
}
float finish32(float x, float y, float T, bool cosine) {
  if (!(magnitude(x) <= T)) y = largeArg32(x, cosine);
  return infiniteOrNaN(x, y);
}
// High, Mid and Fast: each its reduction and polynomial up to the threshold, the large path beyond.
// High: sin(a - multiple pi) in double precision, rounded once.
float highSine(float a, float multiple) {
  const double m = multiple;
  double r = std::fma(-m, 0x1.921fb5444p+1, static_cast<double>(a));
  r = std::fma(-0x1.68c234c4c6629p-38, m, r);
  double z = r * r;
  double p = std::fma(z, 0x1.5dbdf0e4c7deep-19, (-0x1.9f6ffeea73463p-13));
  p = std::fma(p, z, 0x1.110ed3804ca96p-7);
  p = std::fma(p, z, (-0x1.55554bc836587p-3));
  return static_cast<float>(std::fma(p * z, r, r));
}
float sin32high(float x) {
  float a = magnitude(x);
  const float S = 0x1.8p+23f;
  float k = std::fmaf(a, 0x1.45f306p-2f, S);
  U32 q = bitsOf(k) << 31;
  float n = k - S;
  float yf = flipSign(highSine(a, n), q ^ signBit(x));
  return finish32(x, yf, 0x1p+19f, false);
}
float cos32high(float x) {
  float a = magnitude(x);
  const float S = 0x1.8p+23f;
  float h = a + 0x1.921fb6p+0f;
  float k = std::fmaf(h, 0x1.45f306p-2f, S);
  U32 q = bitsOf(k) << 31;
  float m = (k - S) - 0.5f;
  float yf = flipSign(highSine(a, m), q);
  return finish32(x, yf, 0x1p+19f, true);
}
// Mid: a - multiple pi, pi in three parts.
float midRest(float a, float multiple) {
  float r = std::fmaf(-0x1.921fb6p+1f, multiple, a);
  r = std::fmaf(multiple, 0x1.777a5cp-24f, r);
  return std::fmaf(0x1.ee59dap-49f, multiple, r);
}
float sin32mid(float x) {
  float a = magnitude(x);
  const float S = 0x1.8p+23f;
  float u = std::fmaf(a, 0x1.45f306p-2f, S);
  U32 q = bitsOf(u) << 31;
  float n = u - S;
  float r = midRest(a, n);
  float z = r * r;
  float s = flipSign(r, q);
  float p = std::fmaf(z, 0x1.5dbdfp-19f, (-0x1.9f6ffep-13f));
  p = std::fmaf(p, z, 0x1.110eccp-7f);
  p = std::fmaf(p, z, (-0x1.55554cp-3f));
  float w = p * z;
  float y = std::fmaf(w, s, s);
  y = flipSign(y, signBit(x));
  return finish32(x, y, 0x1p+19f, false);
}
float cos32mid(float x) {
  float a = magnitude(x);
  const float H = 0x1.921fb6p+0f, S = 0x1.8p+23f;
  float t = a + H;
  bool tiny = t == H;
  float u = std::fmaf(t, 0x1.45f306p-2f, S);
  U32 q = bitsOf(u) << 31;
  float m = (u - S) - 0.5f;
  float r = midRest(a, m);
  float z = r * r;
  float s = flipSign(r, q);
  float p = std::fmaf(z, 0x1.5d866ap-19f, (-0x1.9f6d9ep-13f));
  p = std::fmaf(p, z, 0x1.110ec8p-7f);
  p = std::fmaf(p, z, (-0x1.55554cp-3f));
  float w = z * s;
  float y = std::fmaf(w, p, s);
  if (tiny) y = 1.0f;
  return finish32(x, y, 0x1p+19f, true);
}
float sin32fast(float x) {
  float a = magnitude(x);
  float N = std::fmaf(a, 0.31830987f, 12582912.0f);
  U32 flip = bitsOf(N) << 31;
  float nf = N - 12582912.0f;
  float r = std::fmaf(nf, -3.1415927f, a);
  r = std::fmaf(8.7422777e-08f, nf, r);
  float q = r * r;
  float rs = flipSign(r, flip);
  float y1 = rs * 0x1.fff0f8p-1f;
  float p = std::fmaf(q, 0x1.f08a48p-8f, (-0x1.53ce5ep-3f));
  p = p * q;
  float y = std::fmaf(p, rs, y1);
  y = flipSign(y, signBit(x));
  return finish32(x, y, 10000.0f, false);
}
float cos32fast(float x) {
  float a = magnitude(x);
  const float H = 0x1.921fb6p+0f, S = 0x1.8p+23f;
  float t = a + H;
  bool tiny = t == H;
  float u = std::fmaf(t, 0x1.45f306p-2f, S);
  U32 q = bitsOf(u) << 31;
  float m = (u - S) - 0.5f;
  float r = std::fmaf(m, -0x1.921fb6p+1f, a);
  r = std::fmaf((0x1.777a5cp-24f), m, r);
  float z = r * r;
  float s = flipSign(r, q);
  float p = s * 0x1.fff0f8p-1f;
  float w = s * z;
  float qq = std::fmaf(z, 0x1.f08a48p-8f, (-0x1.53ce7ep-3f));
  float y = std::fmaf(qq, w, p);
  if (tiny) y = 1.0f;
  return finish32(x, y, 10000.0f, true);
}

const vyx::test::SteppedKernel<float> kSingleKernels[] = {
    {{"SinCosKernel_32f_Mid", Computes::sineCosine, vyx::ownsElemSinCosKernel_32f_Mid},
     sincos32mid},
    {{"SinCosKernel_32f_Fast", Computes::sineCosine, vyx::ownsElemSinCosKernel_32f_Fast},
     sincos32mid},
    {{"SinCosKernel_32f_High", Computes::sineCosine, vyx::ownsElemSinCosKernel_32f_High},
     sincos32high},
    {{"SinKernel_32f_High", Computes::sine, firstOnly<vyx::ownsElemSinKernel_32f_High, float>},
     firstStepsOnly<sin32high, float>},
    {{"SinKernel_32f_Mid", Computes::sine, firstOnly<vyx::ownsElemSinKernel_32f_Mid, float>},
     firstStepsOnly<sin32mid, float>},
    {{"SinKernel_32f_Fast", Computes::sine, firstOnly<vyx::ownsElemSinKernel_32f_Fast, float>},
     firstStepsOnly<sin32fast, float>},
    {{"CosKernel_32f_High", Computes::cosine, firstOnly<vyx::ownsElemCosKernel_32f_High, float>},
     firstStepsOnly<cos32high, float>},
    {{"CosKernel_32f_Mid", Computes::cosine, firstOnly<vyx::ownsElemCosKernel_32f_Mid, float>},
     firstStepsOnly<cos32mid, float>},
    {{"CosKernel_32f_Fast", Computes::cosine, firstOnly<vyx::ownsElemCosKernel_32f_Fast, float>},
     firstStepsOnly<cos32fast, float>},
};

class TrigSteps32f : public vyx::test::FpEnvironmentTest {};

// The thresholds of the paths (2^19, 10000, 2^23, 2^24, beyond 2^30), pi/2 and pi, the ends of
// the polynomials' ranges and of the normal range; quiet and signalling NaNs with payloads.
TEST_F(TrigSteps32f, EveryKernel) {
  const std::vector<float> edges = {
      0x1p19f, 10000.0f,      0x1p23f,         0x1p24f,  0x1p30f,  0x1p31f,
      1.0f,    0x1.921fb6p0f, 0x1.921fb6p1f,   0x1p-24f, 0x1p-23f, 0x1p-126f,
      1e-20f,  1e30f,         0x1.fffffep127f, 0.5f};
  const std::vector<U32> patterns = {0x7F800000, 0xFF800000, 0x7FC00000, 0xFFC00000,
                                     0x7F800001, 0x7FA00000, 0xFFA12345, 0x7FC12345,
                                     0x00000000, 0x80000000, 0x00000001, 0x807FFFFF};
  const std::vector<float> inputs = vyx::test::steppedInputs(edges, patterns, 0x1p25);
  for (const auto& stepped : kSingleKernels) vyx::test::expectSteps(stepped, inputs);
}

}  // namespace
