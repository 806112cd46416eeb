// Writes src/elem/trig_tables.cpp: the constant tables of the trigonometric kernels, from their
// rules, with 2400-bit arithmetic. Run from the top of the tree:
//
//   g++ -std=c++20 -O2 tools/elem_tables.cpp -lmpfr -lgmp -o /tmp/elem_tables
//   /tmp/elem_tables > src/elem/trig_tables.cpp && clang-format-14 -i src/elem/trig_tables.cpp
//
// The bit windows of 2/pi, 1/(2 pi) and 4/pi that the reductions index by exponent are built
// from one string of bits of 1/(2 pi) by constexpr code in trig_tables.h.
#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

constexpr mpfr_prec_t kPrecision = 2400;

struct Big {
  mpfr_t v;
  Big() { mpfr_init2(v, kPrecision); }
  ~Big() { mpfr_clear(v); }
  Big(const Big&) = delete;
  Big& operator=(const Big&) = delete;
};

double nearestDouble(const Big& x) { return mpfr_get_d(x.v, MPFR_RNDN); }
float nearestFloat(const Big& x) { return mpfr_get_flt(x.v, MPFR_RNDN); }

// x - value, exactly (the precision is ample).
void minus(Big& out, const Big& x, double value) { mpfr_sub_d(out.v, x.v, value, MPFR_RNDN); }

// x with its significand cut to 24 bits, toward zero.
double cutTo24Bits(const Big& x) {
  Big cut;
  mpfr_set(cut.v, x.v, MPFR_RNDN);
  mpfr_prec_round(cut.v, 24, MPFR_RNDZ);
  return mpfr_get_d(cut.v, MPFR_RNDN);
}

// sin and cos of 2 pi k / n.
void sinCosOfTurn(Big& s, Big& c, long k, long n) {
  Big angle;
  mpfr_const_pi(angle.v, MPFR_RNDN);
  mpfr_mul_si(angle.v, angle.v, 2 * k, MPFR_RNDN);
  mpfr_div_si(angle.v, angle.v, n, MPFR_RNDN);
  mpfr_sin_cos(s.v, c.v, angle.v, MPFR_RNDN);
}

bool isZero(const Big& x) { return mpfr_cmpabs_ui(x.v, 0) == 0 || mpfr_get_exp(x.v) < -900; }

// The power of two nearest to |x| by distance, with x's sign; 0 for x = 0.
double nearestPowerByDistance(const Big& x) {
  if (isZero(x)) return 0.0;
  Big a;
  mpfr_abs(a.v, x.v, MPFR_RNDN);
  const long e = mpfr_get_exp(a.v) - 1;  // 2^e <= |x| < 2^(e+1)
  Big threshold;
  mpfr_set_ui_2exp(threshold.v, 3, e - 1, MPFR_RNDN);  // 1.5 * 2^e
  const double p = std::ldexp(1.0, mpfr_cmp(a.v, threshold.v) > 0 ? e + 1 : e);
  return mpfr_sgn(x.v) < 0 ? -p : p;
}

// The power of two nearest to |x| on the logarithmic scale (2^k / sqrt 2 <= |x| < 2^k sqrt 2),
// with x's sign; 0 for x = 0. |x| = 1/sqrt 2, which the rounded angle misses by far less than
// the comparison can tell, takes the larger power.
float nearestPowerByRatio(const Big& x) {
  if (isZero(x)) return 0.0f;
  Big a, bound;
  mpfr_abs(a.v, x.v, MPFR_RNDN);
  const long e = mpfr_get_exp(a.v) - 1;  // 2^e <= |x| < 2^(e+1)
  mpfr_sqrt_ui(bound.v, 2, MPFR_RNDN);
  mpfr_mul_2si(bound.v, bound.v, e, MPFR_RNDN);  // sqrt 2 * 2^e
  mpfr_sub(bound.v, a.v, bound.v, MPFR_RNDN);
  const bool upper = mpfr_sgn(bound.v) >= 0 || mpfr_get_exp(bound.v) < -900;
  const float p = std::ldexp(1.0f, static_cast<int>(upper ? e + 1 : e));
  return mpfr_sgn(x.v) < 0 ? -p : p;
}

void hex64(double x) {
  std::printf("0x%016llXULL, ", static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(x)));
}
void hex32(float x) { std::printf("0x%08XU, ", std::bit_cast<std::uint32_t>(x)); }

}  // namespace

int main() {
  std::printf(
      "// The constant tables of the trigonometric kernels. Written by tools/elem_tables.cpp "
      "from\n// their rules; do not edit.\n#include \"elem/trig_tables.h\"\n\nnamespace "
      "vyx::elem {\n\n");

  // Bits of 1/(2 pi) after the point, most significant first, 64 to a word.
  {
    Big x;
    mpfr_const_pi(x.v, MPFR_RNDN);
    mpfr_ui_div(x.v, 1, x.v, MPFR_RNDN);
    mpfr_div_2ui(x.v, x.v, 1, MPFR_RNDN);
    std::printf("constexpr std::uint64_t kInverseTwoPiBits[kInverseTwoPiWords] = {\n");
    for (int w = 0; w < 24; ++w) {
      mpfr_mul_2ui(x.v, x.v, 64, MPFR_RNDN);
      Big whole;
      mpfr_floor(whole.v, x.v);
      mpfr_sub(x.v, x.v, whole.v, MPFR_RNDN);
      Big hi;  // the word as two halves
      mpfr_div_2ui(hi.v, whole.v, 32, MPFR_RNDN);
      mpfr_floor(hi.v, hi.v);
      const unsigned long h = mpfr_get_ui(hi.v, MPFR_RNDN);
      mpfr_mul_2ui(hi.v, hi.v, 32, MPFR_RNDN);
      mpfr_sub(whole.v, whole.v, hi.v, MPFR_RNDN);
      const unsigned long l = mpfr_get_ui(whole.v, MPFR_RNDN);
      std::printf("0x%08lX%08lXULL, ", h, l);
    }
    std::printf(
        "};\n\nconstexpr InverseTwoPiRows192 kInverseTwoPiRows192 = "
        "inverseTwoPiRows192(kInverseTwoPiBits);\nconstexpr TwoOverPiRows96 kTwoOverPiRows96 = "
        "twoOverPiRows96(kInverseTwoPiBits);\nconstexpr FourOverPiChunks kFourOverPiChunks = "
        "fourOverPiChunks(kInverseTwoPiBits);\n\n");
  }

  // 512 points of the circle: {cos - Chi rounded, Chi, sin rounded, the rest of sin cut}.
  std::printf("alignas(64) constexpr std::uint64_t kTurnTable512Bits[512][4] = {\n");
  for (long k = 0; k < 512; ++k) {
    Big s, c, rest;
    sinCosOfTurn(s, c, k, 512);
    const double chi = nearestPowerByDistance(c);
    minus(rest, c, chi);
    const double clo = isZero(rest) ? 0.0 : nearestDouble(rest);
    const double shi = isZero(s) ? 0.0 : nearestDouble(s);
    minus(rest, s, shi);
    const double slo = isZero(rest) ? 0.0 : cutTo24Bits(rest);
    std::printf("{");
    hex64(clo);
    hex64(chi);
    hex64(shi);
    hex64(slo);
    std::printf("},\n");
  }
  std::printf("};\n\n");

  // 64 points of the circle, J pi / 32: {cos - Chi rounded, sin rounded, the rest of sin rounded
  // to single, Chi}.
  std::printf("alignas(64) constexpr std::uint64_t kTurnTable64Bits[64][4] = {\n");
  for (long k = 0; k < 64; ++k) {
    Big s, c, rest;
    sinCosOfTurn(s, c, k, 64);
    const double chi = nearestPowerByDistance(c);
    minus(rest, c, chi);
    const double clo = isZero(rest) ? 0.0 : nearestDouble(rest);
    const double shi = isZero(s) ? 0.0 : nearestDouble(s);
    minus(rest, s, shi);
    const double slo = isZero(rest) ? 0.0 : static_cast<double>(nearestFloat(rest));
    std::printf("{");
    hex64(clo);
    hex64(shi);
    hex64(slo);
    hex64(chi);
    std::printf("},\n");
  }
  std::printf("};\n\n");

  // sin and cos of j pi / 16 rounded, and the high halves of their rounded rests.
  {
    double sines[16], cosines[16];
    std::uint64_t rests[16];
    for (long j = 0; j < 16; ++j) {
      Big s, c, rest;
      sinCosOfTurn(s, c, j, 32);
      sines[j] = isZero(s) ? 0.0 : nearestDouble(s);
      cosines[j] = isZero(c) ? 0.0 : nearestDouble(c);
      minus(rest, s, sines[j]);
      const double sineRest = isZero(rest) ? 0.0 : nearestDouble(rest);
      minus(rest, c, cosines[j]);
      const double cosineRest = isZero(rest) ? 0.0 : nearestDouble(rest);
      rests[j] = (std::bit_cast<std::uint64_t>(cosineRest) & 0xFFFFFFFF00000000ULL) |
                 (std::bit_cast<std::uint64_t>(sineRest) >> 32);
    }
    std::printf("alignas(64) constexpr std::uint64_t kSinPi16Bits[16] = {");
    for (double x : sines) hex64(x);
    std::printf("};\nalignas(64) constexpr std::uint64_t kCosPi16Bits[16] = {");
    for (double x : cosines) hex64(x);
    std::printf("};\nalignas(64) constexpr std::uint64_t kPi16Rests[16] = {");
    for (std::uint64_t w : rests) std::printf("0x%016llXULL, ", static_cast<unsigned long long>(w));
    std::printf("};\n\n");
  }

  // 256 points of the circle for the sine in single precision: {g' - Dp rounded, g rounded,
  // the rest of g rounded, Dp}, g = sin.
  std::printf("alignas(64) constexpr std::uint32_t kSinTable256Bits[256][4] = {\n");
  for (long j = 0; j < 256; ++j) {
    Big s, c, rest;
    sinCosOfTurn(s, c, j, 256);
    const float dp = nearestPowerByRatio(c);
    minus(rest, c, static_cast<double>(dp));
    const float dr = isZero(rest) ? 0.0f : nearestFloat(rest);
    const float vh = isZero(s) ? 0.0f : nearestFloat(s);
    minus(rest, s, static_cast<double>(vh));
    const float vl = isZero(rest) ? 0.0f : nearestFloat(rest);
    std::printf("{");
    hex32(dr);
    hex32(vh);
    hex32(vl);
    hex32(dp);
    std::printf("},\n");
  }
  std::printf("};\n\n}  // namespace vyx::elem\n");
  return 0;
}
