// Writes src/elem/trig/trig_tables.cpp, the constant tables of the trigonometric kernels; with
// the argument "power" src/elem/pow/powx_tables.cpp, those of the power kernels; with "explog"
// src/elem/explog_tables.h, those of the exponential, logarithm, hyperbolic, arc tangent and
// cube root kernels. All from their rules, with 2400-bit arithmetic, to standard output, which
// clang-format-14 then lays out. `./run tables` builds this program, runs it for the three
// files and fails when a committed file differs:
//
//   g++ -std=c++20 -O2 tools/elem_tables.cpp -lmpfr -lgmp -o /tmp/elem_tables
//   /tmp/elem_tables > src/elem/trig/trig_tables.cpp
//   /tmp/elem_tables power > src/elem/pow/powx_tables.cpp
//   /tmp/elem_tables explog > src/elem/explog_tables.h
//
// The bit windows of 2/pi, 1/(2 pi) and 4/pi that the reductions index by exponent are built
// from one string of bits of 1/(2 pi) by constexpr code in trig/trig_tables.h.
#include <mpfr.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <type_traits>
#include <vector>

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

// x rounded to a significand of `bits` bits, in the direction given.
double roundedTo(const Big& x, mpfr_prec_t bits, mpfr_rnd_t direction) {
  Big cut;
  mpfr_set(cut.v, x.v, MPFR_RNDN);
  mpfr_prec_round(cut.v, bits, direction);
  return mpfr_get_d(cut.v, MPFR_RNDN);
}

// x cut toward zero to a multiple of 2^-fractionBits.
double truncatedToMultiple(const Big& x, long fractionBits) {
  Big scaled;
  mpfr_mul_2si(scaled.v, x.v, fractionBits, MPFR_RNDN);
  mpfr_trunc(scaled.v, scaled.v);
  mpfr_div_2si(scaled.v, scaled.v, fractionBits, MPFR_RNDN);
  return mpfr_get_d(scaled.v, MPFR_RNDN);
}

// 1/ln 2 cut to 22 fraction bits: the constant the power kernels' reciprocals carry.
constexpr double kPowerC = 0x1.715474p+0;

// numerator / denominator, both small integers, times kPowerC when `timesC`.
void ratio(Big& out, long numerator, long denominator, bool timesC) {
  mpfr_set_si(out.v, numerator, MPFR_RNDN);
  mpfr_div_si(out.v, out.v, denominator, MPFR_RNDN);
  if (timesC) mpfr_mul_d(out.v, out.v, kPowerC, MPFR_RNDN);
}

// log2(numerator / r) - shift, where numerator is 1 or kPowerC.
void log2Of(Big& out, double numerator, double r, long shift) {
  mpfr_set_d(out.v, numerator, MPFR_RNDN);
  mpfr_div_d(out.v, out.v, r, MPFR_RNDN);
  mpfr_log2(out.v, out.v, MPFR_RNDN);
  mpfr_sub_si(out.v, out.v, shift, MPFR_RNDN);
}

// A double as a hex float literal.
void hexFloat(double x) { std::printf("%a, ", x); }
void hexPair(double hi, double lo) { std::printf("{%a, %a},\n", hi, lo); }

// A logarithm pair of g: the head (cut by `head`), and the rest of g to nearest.
template <class Head>
void logPair(const Big& g, Head head) {
  const double hi = head(g);
  Big rest;
  minus(rest, g, hi);
  hexPair(hi, isZero(rest) ? 0.0 : nearestDouble(rest));
}

// One table of reciprocals r[k] = numerator(k) / denominator(k) (times kPowerC when timesC)
// rounded to nearest with `bits` significant bits, and its logarithm table, log2(C' / r[k]) -
// (k >= shiftFrom), C' = kPowerC or 1, with the given head rule.
template <class Rule, class Head>
void reciprocalAndLogTables(const char* rcpName, const char* logName, int entries, bool timesC,
                            mpfr_prec_t bits, int shiftFrom, Rule rule, Head head) {
  double r[1025];
  std::printf("alignas(64) constexpr double %s[%d] = {\n", rcpName, entries);
  for (int k = 0; k < entries; ++k) {
    long numerator = 0, denominator = 0;
    rule(k, numerator, denominator);
    Big q;
    ratio(q, numerator, denominator, timesC);
    r[k] = roundedTo(q, bits, MPFR_RNDN);
    hexFloat(r[k]);
  }
  std::printf("};\nalignas(64) constexpr double %s[%d][2] = {\n", logName, entries);
  for (int k = 0; k < entries; ++k) {
    Big g;
    log2Of(g, timesC ? kPowerC : 1.0, r[k], k >= shiftFrom ? 1 : 0);
    logPair(g, head);
  }
  std::printf("};\n\n");
}

int powerTables() {
  std::printf(
      "// Generated by tools/elem_tables.cpp power: do not edit.\n//\n// The constant tables of "
      "the power kernels, from their rules.\n#include \"elem/pow/powx_tables.h\"\n\nnamespace "
      "vyx::elem {\n\n");

  // 2^(i/128): the nearest double, and the rest cut toward zero.
  std::printf("alignas(64) constexpr double vyxElemPowxExp2Table[128][2] = {\n");
  for (int i = 0; i < 128; ++i) {
    Big v;
    mpfr_set_si(v.v, i, MPFR_RNDN);
    mpfr_div_si(v.v, v.v, 128, MPFR_RNDN);
    mpfr_exp2(v.v, v.v, MPFR_RNDN);
    const double hi = nearestDouble(v);
    Big rest;
    minus(rest, v, hi);
    hexPair(hi, isZero(rest) ? 0.0 : mpfr_get_d(rest.v, MPFR_RNDZ));
  }
  std::printf("};\n\n");

  // The vector kernels: C / (1 + j/1024) with 23 significant bits; heads with 21.
  reciprocalAndLogTables(
      "vyxElemPowxRcpTable", "vyxElemPowxLog2Table", 1025, true, 23, 512,
      [](int j, long& n, long& d) { n = 1024, d = 1024 + j; },
      [](const Big& g) { return isZero(g) ? 0.0 : roundedTo(g, 21, MPFR_RNDZ); });

  // The scalar routine: three reductions, heads cut to multiples of 2^-42.
  const auto head42 = [](const Big& g) { return truncatedToMultiple(g, 42); };
  reciprocalAndLogTables(
      "kPowxSpecialRcpA", "kPowxSpecialLogA", 33, false, 15, 16,
      [](int k, long& n, long& d) { n = 32, d = 32 + k; }, head42);
  reciprocalAndLogTables(
      "kPowxSpecialRcpB", "kPowxSpecialLogB", 33, false, 15, 33,
      [](int k, long& n, long& d) {
        if (k <= 14)
          n = 512, d = 512 + k;
        else
          n = 1024, d = 1024 - (32 - k);
      },
      head42);
  reciprocalAndLogTables(
      "kPowxSpecialRcpC", "kPowxSpecialLogC", 129, true, 23, 129,
      [](int k, long& n, long& d) {
        if (k <= 60)
          n = 32768, d = 32768 + k;
        else
          n = 65536, d = 65536 - (128 - k);
      },
      head42);

  // x^1.5 by table: 1/c_j to nearest, c_j = (65 + 2j)/64, and (2^p c_j)^1.5 as two doubles,
  // the rest to nearest; the rest of entry 56 is one unit further from zero than its rule.
  std::printf("alignas(64) constexpr double kPow3o2Reciprocal[32] = {\n");
  for (int j = 0; j < 32; ++j) {
    Big r;
    ratio(r, 64, 65 + 2 * j, false);
    hexFloat(nearestDouble(r));
  }
  std::printf("};\nalignas(64) constexpr double kPow3o2Powers[64][2] = {\n");
  for (int entry = 0; entry < 64; ++entry) {
    Big v, three;
    ratio(v, (65 + 2 * (entry % 32)) << (entry / 32), 64, false);
    mpfr_set_d(three.v, 1.5, MPFR_RNDN);
    mpfr_pow(v.v, v.v, three.v, MPFR_RNDN);
    const double hi = nearestDouble(v);
    Big rest;
    minus(rest, v, hi);
    double lo = isZero(rest) ? 0.0 : nearestDouble(rest);
    if (entry == 56) lo = std::nextafter(lo, lo < 0 ? -1.0 : 1.0);
    hexPair(hi, lo);
  }
  std::printf("};\n\n");

  // The fast kernel's logarithm, R = 512 + j: ln(512 / R) up to R = 724, ln(1024 / R) above,
  // to nearest; the zero of R = 512 is stored negative.
  std::printf("alignas(64) constexpr double vyxElemPowxFastLnTable[513] = {\n");
  for (int j = 0; j <= 512; ++j) {
    const int r = 512 + j;
    Big v;
    ratio(v, r <= 724 ? 512 : 1024, r, false);
    mpfr_log(v.v, v.v, MPFR_RNDN);
    hexFloat(j == 0 ? -0.0 : isZero(v) ? 0.0 : nearestDouble(v));
  }
  std::printf("};\n\n");

  // The fast kernel's powers of two: 2^(j/2048) to nearest, times K = 0x1.ffffffc27dd9ep-1
  // (rounded once more), which centres the error of the linear step between the entries; 1 at
  // j = 0, and entry 1242 one unit above its rule.
  std::printf("alignas(64) constexpr double vyxElemPowxFastExp2Table[2048] = {\n");
  const double k = std::bit_cast<double>(std::uint64_t{0x3FFFFFFFFC27DD9E}) / 2;
  for (int j = 0; j < 2048; ++j) {
    Big v;
    ratio(v, j, 2048, false);
    mpfr_exp2(v.v, v.v, MPFR_RNDN);
    double entry = j == 0 ? 1.0 : nearestDouble(v) * k;
    if (j == 1242) entry = std::nextafter(entry, 2.0);
    hexFloat(entry);
  }
  std::printf("};\n\n");

  std::printf("}  // namespace vyx::elem\n");
  return 0;
}

// ---- the exponential, logarithm, hyperbolic, arc tangent and cube root tables ----

// A table of bit patterns, one double or float each, under its comment.
template <class Pattern>
void patternTable(const char* comment, const char* name, const std::vector<Pattern>& entries) {
  constexpr bool kWide = sizeof(Pattern) == 8;
  std::printf("%sinline constexpr std::array<std::uint%d_t, %zu> %s = {\n", comment,
              kWide ? 64 : 32, entries.size(), name);
  for (const Pattern p : entries)
    std::printf(kWide ? "0x%016llX, " : "0x%08llX, ", static_cast<unsigned long long>(p));
  std::printf("};\n\n");
}

// A table of pairs of double patterns; a plain array where `plain`.
void pairTable(const char* comment, const char* name,
               const std::vector<std::array<std::uint64_t, 2>>& entries, bool plain = false) {
  if (plain)
    std::printf("%sinline constexpr std::uint64_t %s[%zu][2] = {\n", comment, name, entries.size());
  else
    std::printf("%sinline constexpr std::array<std::array<std::uint64_t, 2>, %zu> %s = {{\n",
                comment, entries.size(), name);
  for (const auto& [high, low] : entries)
    std::printf("{0x%016llX, 0x%016llX},\n", static_cast<unsigned long long>(high),
                static_cast<unsigned long long>(low));
  std::printf(plain ? "};\n\n" : "}};\n\n");
}

std::uint64_t patternOf(double x) { return std::bit_cast<std::uint64_t>(x); }
std::uint32_t patternOf(float x) { return std::bit_cast<std::uint32_t>(x); }

// 2^(numerator / denominator - shift).
void powerOfTwo(Big& out, long numerator, long denominator, long shift) {
  mpfr_set_si(out.v, numerator, MPFR_RNDN);
  mpfr_div_si(out.v, out.v, denominator, MPFR_RNDN);
  mpfr_sub_si(out.v, out.v, shift, MPFR_RNDN);
  mpfr_exp2(out.v, out.v, MPFR_RNDN);
}

// The nearest double or float, +0 for zero.
double nearestOrZero(const Big& x) { return isZero(x) ? 0.0 : nearestDouble(x); }
float nearestFloatOrZero(const Big& x) { return isZero(x) ? 0.0f : nearestFloat(x); }

// x - high, or (x - high) / high where `relative`, to the nearest value of high's type.
template <class Real>
Real restOf(const Big& x, Real high, bool relative) {
  Big rest;
  minus(rest, x, high);
  if (relative && !isZero(rest)) mpfr_div_d(rest.v, rest.v, high, MPFR_RNDN);
  if constexpr (std::is_same_v<Real, float>)
    return nearestFloatOrZero(rest);
  else
    return nearestOrZero(rest);
}

// x rounded to the nearest multiple of 2^-fractionBits.
double nearestMultiple(const Big& x, long fractionBits) {
  Big scaled;
  mpfr_mul_2si(scaled.v, x.v, fractionBits, MPFR_RNDN);
  mpfr_rint(scaled.v, scaled.v, MPFR_RNDN);
  mpfr_div_2si(scaled.v, scaled.v, fractionBits, MPFR_RNDN);
  return nearestOrZero(scaled);
}

// A table of values as high part and rest: the high parts by `head`, double or float, the rests
// to nearest in the same type, absolute or relative to the high part.
template <class Value, class Head, class Pattern>
void splitTables(int entries, Value value, Head head, bool relative, std::vector<Pattern>& highs,
                 std::vector<Pattern>& lows) {
  for (int j = 0; j < entries; ++j) {
    Big v;
    value(v, j);
    const auto high = head(v);
    highs.push_back(patternOf(high));
    lows.push_back(patternOf(restOf(v, high, relative)));
  }
}

std::vector<std::array<std::uint64_t, 2>> paired(const std::vector<std::uint64_t>& highs,
                                                 const std::vector<std::uint64_t>& lows) {
  std::vector<std::array<std::uint64_t, 2>> pairs;
  for (std::size_t j = 0; j < highs.size(); ++j) pairs.push_back({highs[j], lows[j]});
  return pairs;
}

void exponentialTables() {
  std::vector<std::uint64_t> high8, low8, high64, low64;
  splitTables(
      8, [](Big& v, int j) { powerOfTwo(v, j, 8, 0); }, nearestOrZero, true, high8, low8);
  patternTable("// 2^(j/8), nearest double.\n", "kExpTable8", high8);
  patternTable("// (2^(j/8) - kExpTable8[j]) / kExpTable8[j], the relative rest, to nearest.\n",
               "kExpTable8Low", low8);
  std::vector<std::uint32_t> high16, low16;
  splitTables(
      16, [](Big& v, int j) { powerOfTwo(v, j, 16, 0); }, nearestFloatOrZero, true, high16, low16);
  patternTable("// 2^(j/16), nearest float.\n", "kExpTable16", high16);
  patternTable("// (2^(j/16) - kExpTable16[j]) / kExpTable16[j], to nearest.\n", "kExpTable16Low",
               low16);
  splitTables(
      64, [](Big& v, int j) { powerOfTwo(v, j, 64, 0); }, nearestOrZero, true, high64, low64);
  pairTable("// 2^(j/64) as hi, the nearest double, and lo, (2^(j/64) - hi) / hi to nearest.\n",
            "kExpTable64", paired(high64, low64));

  // The integer exponential's exactly rounded window.
  std::vector<std::uint64_t> high, low;
  splitTables(
      69,
      [](Big& v, int j) {
        mpfr_set_si(v.v, j - 23, MPFR_RNDN);
        mpfr_exp(v.v, v.v, MPFR_RNDN);
      },
      nearestOrZero, false, high, low);
  pairTable("// e^x for x = -23 .. 45 as the nearest double and the rest to nearest.\n",
            "kExpOfInteger", paired(high, low), true);
}

void hyperbolicTables() {
  std::vector<std::uint64_t> up, upLow, down, downLow;
  splitTables(
      16, [](Big& v, int j) { powerOfTwo(v, j, 16, 1); }, nearestOrZero, false, up, upLow);
  splitTables(
      16, [](Big& v, int j) { powerOfTwo(v, -j, 16, 1); }, nearestOrZero, false, down, downLow);
  patternTable(
      "// 2^(j/16)/2 and 2^(-j/16)/2, each as the nearest double and the rest to nearest.\n",
      "kHalfPower16", up);
  patternTable("", "kHalfPower16Low", upLow);
  patternTable("", "kHalfInversePower16", down);
  patternTable("", "kHalfInversePower16Low", downLow);
  std::vector<std::uint64_t> high, low;
  splitTables(
      64, [](Big& v, int j) { powerOfTwo(v, j, 64, 0); }, nearestOrZero, false, high, low);
  pairTable(
      "// 2^(j/64) as the nearest double and the rest to nearest (absolute, unlike the "
      "exponential's).\n",
      "kPower64", paired(high, low));
  std::vector<std::uint64_t> sinh, halfInverse;
  for (int j = 0; j < 128; ++j) {
    Big v;
    mpfr_const_log2(v.v, MPFR_RNDN);
    mpfr_mul_si(v.v, v.v, j, MPFR_RNDN);
    mpfr_div_si(v.v, v.v, 128, MPFR_RNDN);
    mpfr_sinh(v.v, v.v, MPFR_RNDN);
    sinh.push_back(patternOf(nearestOrZero(v)));
    powerOfTwo(v, -j, 128, 1);
    halfInverse.push_back(patternOf(nearestOrZero(v)));
  }
  pairTable("// sinh(j ln2/128) and 2^(-j/128)/2, nearest doubles, j = 0..127.\n", "kSinhTable128",
            paired(sinh, halfInverse));
}

void logarithmTables() {
  // v = 8/8 .. 11/8 for k = 0..3, 12/16 .. 15/16 for k = 4..7.
  const auto minusLnV = [](Big& v, int k) {
    mpfr_set_si(v.v, 8 + k, MPFR_RNDN);
    mpfr_div_si(v.v, v.v, k < 4 ? 8 : 16, MPFR_RNDN);
    mpfr_log(v.v, v.v, MPFR_RNDN);
    mpfr_neg(v.v, v.v, MPFR_RNDN);
  };
  std::vector<std::uint64_t> nearest, high, low;
  splitTables(8, minusLnV, nearestOrZero, false, nearest, low);
  patternTable(
      "// -ln v for v = 1, 9/8, 10/8, 11/8, 12/16, 13/16, 14/16, 15/16; nearest doubles.\n",
      "kLnTable8", nearest);
  low.clear();
  splitTables(
      8, minusLnV, [](const Big& v) { return nearestMultiple(v, 40); }, false, high, low);
  patternTable("// -ln v as the nearest multiple of 2^-40 and the rest to nearest.\n",
               "kLnTable8High", high);
  patternTable("", "kLnTable8Low", low);

  // The float logarithm's reciprocals r = 1 + j/16.
  for (const bool twoOver : {false, true}) {
    std::vector<std::uint32_t> highs, lows;
    for (int j = 0; j < 16; ++j) {
      Big v, ln2;
      mpfr_set_si(v.v, 16 + j, MPFR_RNDN);
      mpfr_div_si(v.v, v.v, 16, MPFR_RNDN);
      mpfr_log(v.v, v.v, MPFR_RNDN);
      mpfr_const_log2(ln2.v, MPFR_RNDN);
      if (twoOver)
        mpfr_sub(v.v, ln2.v, v.v, MPFR_RNDN);
      else
        mpfr_neg(v.v, v.v, MPFR_RNDN);
      const auto head = static_cast<float>(nearestMultiple(v, 15));
      highs.push_back(patternOf(head));
      lows.push_back(patternOf(restOf(v, head, false)));
    }
    patternTable(twoOver ? "// ln(2 / (1 + j/16)) in the same two parts.\n"
                         : "// -ln(1 + j/16) as the nearest multiple of 2^-15 and the rest to "
                           "nearest float.\n",
                 twoOver ? "kLnTwoOverSixteenths" : "kMinusLnSixteenths", highs);
    patternTable("", twoOver ? "kLnTwoOverSixteenthsLow" : "kMinusLnSixteenthsLow", lows);
  }
}

void arcTangentTables() {
  const auto atanOfQuarter = [](Big& v, int n) {
    mpfr_set_si(v.v, n, MPFR_RNDN);
    mpfr_div_si(v.v, v.v, 4, MPFR_RNDN);
    mpfr_atan(v.v, v.v, MPFR_RNDN);
  };
  std::vector<std::uint32_t> high32, low32;
  splitTables(32, atanOfQuarter, nearestFloatOrZero, false, high32, low32);
  // As used: one unit in the last place further from zero.
  ++low32[27];
  ++low32[29];
  std::vector<std::uint64_t> high64, low64;
  splitTables(32, atanOfQuarter, nearestOrZero, false, high64, low64);
  patternTable("// atan(n/4), n = 0 .. 31, nearest float and nearest double.\n", "kAtanQuarter32",
               high32);
  patternTable("", "kAtanQuarter64", high64);
  patternTable(
      "// atan(n/4) - kAtanQuarter32[n] and - kAtanQuarter64[n], to nearest; in the float table "
      "the\n// entries 27 and 29 stand one unit in the last place above that rule, as used.\n",
      "kAtanQuarter32Low", low32);
  patternTable("", "kAtanQuarter64Low", low64);

  std::vector<std::uint64_t> high, low;
  splitTables(
      114,
      [](Big& v, int k) {
        mpfr_set_d(v.v, k % 2 ? 1.75 : 1.25, MPFR_RNDN);
        mpfr_mul_2si(v.v, v.v, k / 2 - 3, MPFR_RNDN);
        mpfr_atan(v.v, v.v, MPFR_RNDN);
      },
      [](const Big& v) { return roundedTo(v, 26, MPFR_RNDN); }, false, high, low);
  pairTable(
      "// atan(c_k) as hi, to 26 significant bits, and lo, the rest to nearest; c_k = 2^(k/2 - 3) "
      "times\n// 1.25 (k even) or 1.75 (k odd), the centres of the half-binades from 1/8 up.\n",
      "kAtan2Table", paired(high, low));
}

void cubeRootTables() {
  std::vector<std::uint32_t> power, powerLow;
  splitTables(
      3, [](Big& v, int r) { powerOfTwo(v, r, 3, 0); }, nearestFloatOrZero, false, power, powerLow);
  power.resize(16);
  powerLow.resize(16);
  patternTable("// 2^(r/3) in two parts, r = 0..2, the rest to nearest; zero beyond.\n",
               "kCubrtPower", power);
  patternTable("", "kCubrtPowerLow", powerLow);
  std::vector<std::uint32_t> root, rootLow;
  splitTables(
      16,
      [](Big& v, int k) {
        mpfr_set_si(v.v, 32, MPFR_RNDN);
        mpfr_div_si(v.v, v.v, 16 + k, MPFR_RNDN);
        mpfr_cbrt(v.v, v.v, MPFR_RNDN);
      },
      nearestFloatOrZero, false, root, rootLow);
  root.push_back(patternOf(1.0f));  // k = 16: yr = 1
  root.resize(32);
  rootLow.resize(32);
  patternTable(
      "// cbrt(32 / (16 + k)), k = 0..15, and 1 for k = 16 (yr = 1), in two parts, the rest to\n"
      "// nearest; zero beyond.\n",
      "kCubrtReciprocalRoot", root);
  patternTable("", "kCubrtReciprocalRootLow", rootLow);

  // The double cube-root powers x^p, p = 1/3, 2/3, -1/3: 2^(k/3) and 2^(-k/3), k = 0..2, and
  // (1/2 + i/16)^-p, i = 0..7, with 1 at i = 8; nearest doubles, zero beyond.
  for (const int sign : {1, -1}) {
    std::vector<std::uint64_t> power;
    for (int k = 0; k < 3; ++k) {
      Big v;
      powerOfTwo(v, sign * k, 3, 0);
      power.push_back(patternOf(nearestDouble(v)));
    }
    power.resize(8);
    patternTable(
        sign > 0 ? "// 2^(k/3) and 2^(-k/3), k = 0..2, nearest doubles; zero beyond.\n" : "",
        sign > 0 ? "kCubeRootRemainderPower" : "kInverseCubeRootRemainderPower", power);
  }
  const struct {
    long numerator, denominator;  // -p
    const char* name;
  } powers[] = {
      {-1, 3, "kCubeRootStep"}, {-2, 3, "kTwoThirdsStep"}, {1, 3, "kInverseCubeRootStep"}};
  for (const auto& power : powers) {
    std::vector<std::uint64_t> step;
    for (int i = 0; i < 8; ++i) {
      Big v, exponent;
      mpfr_set_si(v.v, 8 + i, MPFR_RNDN);
      mpfr_div_si(v.v, v.v, 16, MPFR_RNDN);
      mpfr_set_si(exponent.v, power.numerator, MPFR_RNDN);
      mpfr_div_si(exponent.v, exponent.v, power.denominator, MPFR_RNDN);
      mpfr_pow(v.v, v.v, exponent.v, MPFR_RNDN);
      step.push_back(patternOf(nearestDouble(v)));
    }
    step.push_back(patternOf(1.0));  // yr = 1
    step.resize(16);
    patternTable(power.numerator == -1
                     ? "// (1/2 + i/16)^-p for p = 1/3, 2/3 and -1/3, i = 0..7, nearest doubles, "
                       "and 1 for\n// i = 8 (yr = 1); zero beyond.\n"
                     : "",
                 power.name, step);
  }
}

int expLogTables() {
  std::printf(
      "// Generated by tools/elem_tables.cpp explog: do not edit.\n//\n// The constant tables of "
      "the exponential, logarithm, hyperbolic, arc tangent and cube\n// root kernels, from their "
      "rules.\n#pragma once\n\n#include <array>\n#include <cstdint>\n\nnamespace vyx::elem {\n\n");
  exponentialTables();
  hyperbolicTables();
  logarithmTables();
  arcTangentTables();
  cubeRootTables();
  std::printf("}  // namespace vyx::elem\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "power") return powerTables();
  if (argc > 1 && std::string_view(argv[1]) == "explog") return expLogTables();
  std::printf(
      "// Generated by tools/elem_tables.cpp: do not edit.\n//\n// The constant tables of the "
      "trigonometric kernels, from their rules.\n#include \"elem/trig/trig_tables.h\"\n\nnamespace "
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
