// Fuzzed elementary functions (Exp, Ln, Arctan and Cubrt, of floats and the scaled integer
// forms, and the real float Sqrt of the arithmetic): the input chooses the export, the length,
// the placement of every array (flush against a guard page after it or before it, at any
// element), the caller's MXCSR (rounding mode, flush-to-zero, denormals-are-zero, unmasked
// exceptions, flags already set) and the elements: bit patterns of any kind (NaNs with
// payloads, infinities, denormals, the ends of the range), values a few ulps from the
// functions' cut points, and ordinary ones; the integer forms take any scale factor.
//
// Every float result is held to MPFR at the bound its header states, in ulps of the result's
// format, Sqrt's to the root rounded in the caller's mode, and the values the headers fix to
// their bits to them (NaN in, the same NaN quiet out; the zeros and negative values of Ln and
// Sqrt; the odd symmetry of Arctan and Cubrt). The integer results are held to the header's
// rule: exact where it says so, and within 8 single precision ulps where it names the single
// precision value. The status is the header's (the warning of the element it names), refused
// calls write nothing, the source is sealed, no byte outside the destination changes, in place
// gives the bits of out of place, the elementary float forms give the default environment's
// bits in every environment, and the caller's MXCSR comes back as the headers promise: its
// controls always; for the elementary float forms its flags too (under the default controls
// those but the precision flag cleared), for Sqrt its invalid flag; and the integer forms on
// ordinary data (Ln of positive elements) raise neither invalid, divide-by-zero nor overflow,
// those unmasked or not.
#include <immintrin.h>
#include <mpfr.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <type_traits>
#include <vector>

#include "elem/reference.h"
#include "fuzz/caller_mode.h"
#include "fuzz/fuzz_input.h"

namespace vyx::fuzz {
namespace {

template <class T>
using BitsOf = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;

template <class T>
BitsOf<T> bitsOf(T x) {
  return std::bit_cast<BitsOf<T>>(x);
}

// 64 random bits from unit noise, 52 at a time.
std::uint64_t randomBits(Noise& noise) {
  const auto part = [&] { return static_cast<std::uint64_t>(std::ldexp(noise.next() + 1, 51)); };
  return part() << 32 ^ part();
}
// A value in [0, count).
int below(Noise& noise, int count) {
  return std::min(count - 1, static_cast<int>((noise.next() + 1) / 2 * count));
}

// The kind of an element, 0 to 3, drawn by the weights that mix holds in four two-bit fields;
// all zero mean kind 0 alone.
int kindOf(Noise& noise, int mix) {
  int weights[4], total = 0;
  for (int k = 0; k < 4; ++k) total += weights[k] = mix >> (2 * k) & 3;
  int kind = 0;
  if (total > 0)
    for (int pick = below(noise, total); pick >= weights[kind]; pick -= weights[kind++]) {
    }
  return kind;
}

// ---- The caller's environment ----

constexpr std::uint32_t kPrecisionFlag = 0x20;

// Which exceptions a caller may unmask for a call: none, those of a caller hunting a NaN of its
// own (invalid, divide-by-zero, overflow), which no export raises on ordinary data, or any,
// where the call masks exceptions for itself.
enum class Unmasking { none, hunting, any };

// The caller's MXCSR from the input: a rounding mode, flush-to-zero and denormals-are-zero,
// flags set before the call, and unmasked exceptions.
std::uint32_t callersMxcsr(Input& in, Unmasking unmasking) {
  const std::uint8_t controls = in.byte(), flags = in.byte();
  std::uint32_t csr = mxcsrFor(static_cast<Rounding>(controls & 3));
  if (controls & 4) csr |= kFlushToZero;
  if (controls & 8) csr |= kDenormalsAreZero;
  // The masks cleared: invalid, divide-by-zero, overflow, those three; then denormal,
  // underflow, all but precision, all.
  constexpr std::uint32_t kUnmasked[] = {0x80, 0x200, 0x400, 0x680, 0x100, 0x800, 0xF80, 0x1F80};
  if (unmasking != Unmasking::none && (controls & 0x10))
    csr &= ~kUnmasked[controls >> 5 & (unmasking == Unmasking::any ? 7 : 3)];
  return csr | (flags & kFlagBits);
}

// The controls kept whatever the call (the x87 control word too); for the float forms the flags
// as the headers promise: under the default controls the flags but precision cleared, under
// others all as they were.
void checkRegister(std::uint32_t csr, const Returned& r, bool flagsPromised, const char* name) {
  require((r.mxcsr & kControlBits) == (csr & kControlBits), "the caller's MXCSR controls changed",
          name, r.mxcsr);
  require(r.x87Kept, "the caller's x87 control word changed", name);
  if (!flagsPromised) return;
  if ((csr & kControlBits) == kDefaultMxcsr)
    require((r.mxcsr & kFlagBits & ~kPrecisionFlag) == 0,
            "flags left set under the default controls", name, r.mxcsr);
  else
    require(r.mxcsr == csr, "the caller's flags changed", name, r.mxcsr);
}

// ---- Arrays ----

// count elements of T placed as the input says; the junk outside them is checked by intact().
template <class T>
struct Placed {
  std::unique_ptr<Memory> memory;
  T* data() const { return reinterpret_cast<T*>(memory->data()); }
};
template <class T>
Placed<T> placed(Input& in, int count) {
  return {arrayMemoryFor(in, sizeof(T) * static_cast<std::size_t>(count), sizeof(T))};
}

// The index of the first element where a and b differ in their bits, or -1.
template <class T>
long long firstDifference(const T* a, const T* b, int count) {
  for (int i = 0; i < count; ++i)
    if (!sameBytes(a + i, b + i, sizeof(T))) return i;
  return -1;
}

template <class T>
void copyInto(const Placed<T>& to, const std::vector<T>& from) {
  std::memcpy(to.data(), from.data(), from.size() * sizeof(T));
}
template <class T>
std::vector<T> contents(const Placed<T>& a, int count) {
  return std::vector<T>(a.data(), a.data() + count);
}

// Refused calls: a null pointer (tested before the length, so with any length) or a length
// below 1; the status, and nothing written. out(src, dst, len) and, where the export has one,
// inPlace(p, len).
template <class S, class D, class Out, class InPlace>
void checkRefusals(Input& in, Out out, InPlace inPlace, const char* name) {
  const int which = in.index(3);
  const int len = which == 0 && in.flip() ? 1 + in.index(8) : badLength(in);
  auto src = placed<S>(in, 8);
  auto dst = placed<D>(in, 8);
  std::memset(src.data(), 0x11, 8 * sizeof(S));
  std::memset(dst.data(), 0x22, 8 * sizeof(D));
  const std::vector<S> kept = contents(src, 8);
  const std::vector<D> before = contents(dst, 8);
  const VyxStatus want = which == 0 ? vyxStsNullPointer : vyxStsBadSize;
  const bool nullSource = which == 0 && in.flip();
  const S* from = nullSource ? nullptr : src.data();
  D* to = which == 0 && !nullSource ? nullptr : dst.data();
  require(out(from, to, len) == want, "a bad argument gave another status", name, len);
  require(inPlace(which == 0 ? nullptr : src.data(), len, want) == want,
          "a bad argument gave another status in place", name, len);
  require(sameBytes(dst.data(), before.data(), 8 * sizeof(D)) &&
              sameBytes(src.data(), kept.data(), 8 * sizeof(S)) && src.memory->intact() &&
              dst.memory->intact(),
          "a refused call wrote", name, len);
}

// ---- The float forms ----

enum class Function { exp, ln, arctan, cubrt, sqrt };

template <class T>
struct FloatExport {
  const char* name;
  Function function;
  VyxStatus (*out)(const T*, T*, int);
  VyxStatus (*inPlace)(T*, int);
  int (*reference)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
  // The header's bound in ulps: `inside` for |x| below `limit`, `beyond` from it on.
  double limit, inside, beyond;
  // Inputs where the result changes its character or the error peaks: thresholds of overflow
  // and underflow, the bound's limit, 1, and the places the tests name as the worst.
  std::span<const T> cuts;
  // Sqrt, of the arithmetic: correctly rounded in the caller's mode, in the caller's
  // environment (the flags its arithmetic raises, but invalid), where the others round to
  // nearest in every environment and mask exceptions for themselves.
  bool callersMode = false;
};

constexpr double kInf64 = std::numeric_limits<double>::infinity();

constexpr float kCuts32Exp[] = {0x1.5d589cp+6f,  0x1.62e42ep+6f,  0x1.62e430p+6f,  -0x1.5d589ep+6f,
                                -0x1.5d58a0p+6f, -0x1.9fe368p+6f, -0x1.9fe36ap+6f, 0x1.0p-24f,
                                -0x1.0p-25f,     0x1.62e430p-1f,  0x1.b77480p+5f,  -0x1.dce2e0p+2f,
                                0x1.61b5c2p+6f,  0x1.5ef344p+6f};
constexpr double kCuts64Exp[] = {707.7032713517042,   707.70327135,       709.782712893384,
                                 709.7827128933841,   -708.3964185322641, -707.7032713517042,
                                 -745.1332191019411,  -745.1332191019412, -745.14,
                                 0x1.0p-53,           -0x1.0p-54,         -0x1.09f401d20b802p+9,
                                 0x1.6286b47bfb104p+9};
constexpr float kCuts32Ln[] = {1.0f,           0x1.001p+0f,      0x1.fffffep-1f, 0x1.6a09e6p-1f,
                               0x1.6a09e6p+0f, 0x1.9013fap-1f,   0x1.c3e02ep-1f, 0x1.7ef4p-131f,
                               0x1.0p-126f,    0x1.fffffep+127f, 0x1.1ffb1p+0f,  0x1.0p-149f};
constexpr double kCuts64Ln[] = {1.0,
                                0x1.0407844065a07p+0,
                                0x1.04072f76600bbp+0,
                                0x1.6a09e667f3bcdp-1,
                                0x1.6a09e667f3bcdp+0,
                                0x1.0p-1022,
                                0x1.0p-1074,
                                0x1.fffffffffffffp+1023,
                                1.0157414};
constexpr float kCuts32Arctan[] = {0x1.0p-3f,   -0x1.00a37ap-3f,  1.0f,    0x1.0p-12f, 0x1.0p+24f,
                                   0x1.0p-126f, 0x1.fffffep+127f, 0.4375f, 2.4375f,    0x1.0p-149f};
constexpr double kCuts64Arctan[] = {
    0x1.0p-3, -0.1254421, 1.0,        0x1.0p-27, 0x1.0p+53, 0x1.0p-1022, 0x1.fffffffffffffp+1023,
    0.4375,   2.4375,     0x1.0p-1074};
constexpr float kCuts32Sqrt[] = {
    1.0f, 2.0f, 0x1.fffffep-1f, 0x1.0p-126f, 0x1.0p-149f, 0x1.fffffep+127f, 0x1.000002p+0f};
constexpr double kCuts64Sqrt[] = {1.0,
                                  2.0,
                                  0x1.fffffffffffffp-1,
                                  0x1.0p-1022,
                                  0x1.0p-1074,
                                  0x1.fffffffffffffp+1023,
                                  0x1.0000000000001p+0};
constexpr float kCuts32Cubrt[] = {
    1.0f, 8.0f, 27.0f, 0x1.0p-126f, 1.2029e-39f, 0x1.0p-149f, 0x1.fffffep+127f, 0.125f, 3.375f};

constexpr FloatExport<float> kFloat32[] = {
    {"Exp_32f", Function::exp, vyxsExp_32f, vyxsExp_32f_I, mpfr_exp, 87.33654, 1.1, 2.6,
     kCuts32Exp},
    {"Ln_32f", Function::ln, vyxsLn_32f, vyxsLn_32f_I, mpfr_log, kInf64, 1.9, 1.9, kCuts32Ln},
    {"Arctan_32f", Function::arctan, vyxsArctan_32f, vyxsArctan_32f_I, mpfr_atan, kInf64, 2.3, 2.3,
     kCuts32Arctan},
    // Cubrt_32f has no in-place form: the out-of-place one on a single array stands in.
    {"Cubrt_32f", Function::cubrt, vyxsCubrt_32f, nullptr, mpfr_cbrt, kInf64, 1.94, 1.94,
     kCuts32Cubrt},
    {"Sqrt_32f", Function::sqrt, vyxsSqrt_32f, vyxsSqrt_32f_I, mpfr_sqrt, kInf64, 0, 0, kCuts32Sqrt,
     true},
};
constexpr FloatExport<double> kFloat64[] = {
    {"Exp_64f", Function::exp, vyxsExp_64f, vyxsExp_64f_I, mpfr_exp, 707.7032714, 1.12, 0.52,
     kCuts64Exp},
    {"Ln_64f", Function::ln, vyxsLn_64f, vyxsLn_64f_I, mpfr_log, kInf64, 3.3, 3.3, kCuts64Ln},
    {"Arctan_64f", Function::arctan, vyxsArctan_64f, vyxsArctan_64f_I, mpfr_atan, kInf64, 2.7, 2.7,
     kCuts64Arctan},
    {"Sqrt_64f", Function::sqrt, vyxsSqrt_64f, vyxsSqrt_64f_I, mpfr_sqrt, kInf64, 0, 0, kCuts64Sqrt,
     true},
};

// One element of the kind the mix picks: any bit pattern; a special value (zeros, infinities,
// NaNs of any payload, denormals, the ends of the normal range); a cut point moved by a few
// ulps (now and then by many); or an ordinary value of a random binade near 1.
template <class T>
T floatElement(Noise& noise, int mix, std::span<const T> cuts) {
  using Bits = BitsOf<T>;
  using L = std::numeric_limits<T>;
  constexpr int kSignificand = L::digits - 1, kWidth = 8 * sizeof(T);
  const Bits sign = Bits{1} << (kWidth - 1);
  const Bits random = static_cast<Bits>(randomBits(noise));
  const int kind = kindOf(noise, mix);
  switch (kind) {
    case 0:
      return std::bit_cast<T>(random);
    case 1: {
      const Bits exponentAll = (Bits{1} << (kWidth - 1)) - (Bits{1} << kSignificand);
      const Bits payload = random & ((Bits{1} << kSignificand) - 1);
      const Bits values[] = {0,
                             exponentAll,
                             exponentAll | (payload ? payload : 1),
                             exponentAll | Bits{1} << (kSignificand - 1) | payload,
                             payload ? payload : 1,
                             1,
                             (Bits{1} << kSignificand) - 1,
                             Bits{1} << kSignificand,
                             bitsOf(L::max()),
                             bitsOf(T(1))};
      return std::bit_cast<T>(values[below(noise, std::size(values))] | (random & sign));
    }
    case 2: {
      const int wide = below(noise, 8);
      const auto step =
          static_cast<std::int64_t>(wide == 0 ? below(noise, 1 << 20) : below(noise, 9)) *
          (noise.next() < 0 ? -1 : 1);
      const T cut = cuts[below(noise, static_cast<int>(cuts.size()))];
      return std::bit_cast<T>(static_cast<Bits>(bitsOf(cut) + static_cast<Bits>(step)));
    }
    default: {
      const T m = static_cast<T>(std::ldexp(1 + (noise.next() + 1) / 2, below(noise, 40) - 20));
      return noise.next() < 0 ? -m : m;
    }
  }
}

template <class T>
T quieted(T x) {
  return std::bit_cast<T>(
      static_cast<BitsOf<T>>(bitsOf(x) | BitsOf<T>{1} << (std::numeric_limits<T>::digits - 2)));
}

// The result the header fixes to its bits for x, where it does: NaN in gives the same NaN
// quiet; Ln of a zero -Inf, of a negative value (-Inf too) the positive quiet NaN.
template <class T>
bool fixedResult(Function f, T x, T& result) {
  if (std::isnan(x)) {
    result = quieted(x);
    return true;
  }
  if (f == Function::ln && x <= 0) {
    result = x == 0 ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::quiet_NaN();
    return true;
  }
  return false;
}

// The warning an element gives: Exp an overflow to +Inf or an underflow to a denormal or zero
// of a finite argument, Ln a zero or a negative value.
template <class T>
VyxStatus warningOf(Function f, T x, T y) {
  if (f == Function::exp && std::isfinite(x)) {
    if (std::isinf(y)) return vyxStsWarnOverflow;
    if (y < std::numeric_limits<T>::min()) return vyxStsWarnUnderflow;
  }
  if (f == Function::ln && x <= 0) return x == 0 ? vyxStsWarnLnZero : vyxStsWarnLnNegative;
  return vyxStsOk;
}

mpfr_rnd_t mpfrRounding(std::uint32_t csr) {
  constexpr mpfr_rnd_t kModes[] = {MPFR_RNDN, MPFR_RNDD, MPFR_RNDU, MPFR_RNDZ};
  return kModes[csr >> 13 & 3];
}

// Sqrt of one element: the root correctly rounded in the caller's mode; a NaN stays NaN; an
// element below 0 (-Inf too, -0 not) gives the default NaN and the warning. Under
// denormals-are-zero a denormal may read as the zero of its sign, as the arithmetic does.
template <class T>
bool sqrtAgrees(T x, T y, std::uint32_t csr, VyxStatus& want) {
  using L = std::numeric_limits<T>;
  const T defaultNaN = std::bit_cast<T>(bitsOf(L::quiet_NaN()) | bitsOf(T(-0.0)));
  if ((csr & kDenormalsAreZero) && std::fpclassify(x) == FP_SUBNORMAL &&
      bitsOf(y) == bitsOf(std::copysign(T(0), x)))
    return true;
  if (std::isnan(x)) return std::isnan(y);
  if (x < 0) {
    want = vyxStsWarnSqrtNegative;
    return bitsOf(y) == bitsOf(defaultNaN);
  }
  mpfr_t root;
  mpfr_init2(root, L::digits);
  mpfr_set_d(root, static_cast<double>(x), MPFR_RNDN);
  mpfr_sqrt(root, root, mpfrRounding(csr));
  const T rounded = sizeof(T) == 4 ? static_cast<T>(mpfr_get_flt(root, MPFR_RNDN))
                                   : static_cast<T>(mpfr_get_d(root, MPFR_RNDN));
  mpfr_clear(root);
  return bitsOf(y) == bitsOf(rounded);
}

template <class T>
[[noreturn]] void floatFault(const char* what, const FloatExport<T>& e, int i, int len, T x, T y,
                             double detail) {
  std::fprintf(stderr, "fuzz: %s: %s: element %d of %d, %a (0x%llx): got %a (0x%llx), %g\n", e.name,
               what, i, len, static_cast<double>(x), static_cast<unsigned long long>(bitsOf(x)),
               static_cast<double>(y), static_cast<unsigned long long>(bitsOf(y)), detail);
  std::abort();
}

template <class T>
void floatCase(Input& in, const FloatExport<T>& e) {
  const int len = static_cast<int>(in.rangeOrWide(1, 70, 71, 600));
  const std::uint32_t csr = callersMxcsr(in, e.callersMode ? Unmasking::none : Unmasking::any);
  const int mix = in.byte();
  // The first elements' bits from the input itself, the rest from noise.
  const int direct = in.index(4);
  Noise noise(in.word());
  std::vector<T> x(len);
  for (int i = 0; i < len; ++i) {
    if (i < direct) {
      BitsOf<T> bits = 0;
      for (std::size_t b = 0; b < sizeof(T); ++b) bits = bits << 8 | in.byte();
      x[i] = std::bit_cast<T>(bits);
    } else {
      x[i] = floatElement<T>(noise, mix, e.cuts);
    }
  }
  auto src = placed<T>(in, len), dst = placed<T>(in, len), both = placed<T>(in, len);
  copyInto(src, x);
  copyInto(both, x);
  src.memory->seal();
  const Returned a = calledUnder(csr, [&] { return e.out(src.data(), dst.data(), len); });
  const Returned b = calledUnder(csr, [&] {
    return e.inPlace ? e.inPlace(both.data(), len) : e.out(both.data(), both.data(), len);
  });
  for (const Returned& r : {a, b}) {
    checkRegister(csr, r, !e.callersMode, e.name);
    require(!e.callersMode || ((r.mxcsr ^ csr) & 1) == 0, "the invalid flag changed", e.name,
            r.mxcsr);
  }
  require(src.memory->intact() && dst.memory->intact() && both.memory->intact(),
          "a byte outside the destination changed", e.name, len);
  const std::vector<T> y = contents(dst, len);
  require(a.status == b.status, "in place gives another status", e.name, b.status);
  if (const long long i = firstDifference(y.data(), both.data(), len); i >= 0)
    floatFault("in place differs from out of place", e, static_cast<int>(i), len, x[i],
               both.data()[i], static_cast<double>(y[i]));
  // The bits of the default environment in every other.
  if (csr != kDefaultMxcsr && !e.callersMode) {
    auto plain = placed<T>(in, len);
    VyxStatus status;
    underRegister(kDefaultMxcsr, status, [&] { return e.out(src.data(), plain.data(), len); });
    require(status == a.status, "the caller's environment changed the status", e.name, csr);
    if (const long long i = firstDifference(y.data(), plain.data(), len); i >= 0)
      floatFault("the caller's environment changed a result", e, static_cast<int>(i), len, x[i],
                 y[i], static_cast<double>(plain.data()[i]));
  }
  // Exactly odd: f(-x) = -f(x), to the bit.
  if (e.function == Function::arctan || e.function == Function::cubrt) {
    std::vector<T> negated(x);
    for (T& v : negated) v = -v;
    auto minus = placed<T>(in, len);
    copyInto(minus, negated);
    VyxStatus status;
    underRegister(kDefaultMxcsr, status, [&] { return e.out(minus.data(), minus.data(), len); });
    for (int i = 0; i < len; ++i)
      if (bitsOf(minus.data()[i]) != bitsOf(static_cast<T>(-y[i])))
        floatFault("not odd", e, i, len, x[i], minus.data()[i], 0);
  }

  VyxStatus want = vyxStsOk;
  mpfr_t exact;
  mpfr_init2(exact, 128);
  for (int i = 0; i < len; ++i) {
    if (e.function == Function::sqrt) {
      if (!sqrtAgrees(x[i], y[i], csr, want))
        floatFault("not the root rounded in the caller's mode", e, i, len, x[i], y[i], csr);
      continue;
    }
    if (const VyxStatus w = warningOf(e.function, x[i], y[i]); w != vyxStsOk) want = w;
    T fixed;
    if (fixedResult(e.function, x[i], fixed)) {
      if (bitsOf(y[i]) != bitsOf(fixed))
        floatFault("not the stated value", e, i, len, x[i], y[i], 0);
      continue;
    }
    mpfr_set_d(exact, static_cast<double>(x[i]), MPFR_RNDN);
    e.reference(exact, exact, MPFR_RNDN);
    const double error = test::ulpErrorOf(exact, y[i]);
    const double bound = std::fabs(x[i]) < e.limit ? e.inside : e.beyond;
    if (!(error <= bound)) floatFault("beyond the stated bound", e, i, len, x[i], y[i], error);
  }
  mpfr_clear(exact);
  require(a.status == want, "the status is not the header's", e.name, a.status);
}

// ---- The scaled integer forms ----

// A scale factor: mostly near zero, else anywhere, the ends of int among them.
int scaleFactorOf(Input& in) {
  constexpr int kFar[] = {std::numeric_limits<int>::min(),
                          std::numeric_limits<int>::max(),
                          -1075,
                          -1074,
                          -1023,
                          -1000,
                          -128,
                          -127,
                          127,
                          128,
                          1000,
                          1022,
                          1023,
                          1100};
  const int kind = in.index(8);
  if (kind < 6) return static_cast<int>(in.range(-40, 40));
  if (kind == 6) return kFar[in.index(static_cast<int>(std::size(kFar)))];
  return static_cast<int>(static_cast<std::int32_t>(in.word()));
}

// round(v), halves up, of an exact value, clamped to [low, high].
long double roundedHalfUp(mpfr_srcptr v, long double low, long double high) {
  mpfr_t t;
  mpfr_init2(t, mpfr_get_prec(v) + 2);
  mpfr_add_d(t, v, 0.5, MPFR_RNDN);
  mpfr_floor(t, t);
  const long double r = mpfr_get_ld(t, MPFR_RNDN);
  mpfr_clear(t);
  return std::clamp(r, low, high);
}

// e^x 2^-sf rounded halves up and saturated, exactly, or (exact false) any value that a
// relative error of 2^-50 in e^x 2^-sf may round to: the low and high ends.
template <class T>
void expReference(std::int64_t x, std::int64_t sf, bool exact, long double& low,
                  long double& high) {
  const long double top = std::numeric_limits<T>::max();
  // log2 of the value, roughly; outside [-4, 40] the result is 0 or the largest value.
  const long double log2 = static_cast<long double>(x) * 1.4426950408889634L - sf;
  if (log2 < -4 || log2 > 40) {
    low = high = log2 < 0 ? 0 : top;
    return;
  }
  mpfr_t v, t;
  mpfr_inits2(160, v, t, static_cast<mpfr_ptr>(nullptr));
  mpfr_const_log2(t, MPFR_RNDN);
  mpfr_mul_si(t, t, static_cast<long>(sf), MPFR_RNDN);
  mpfr_set_si(v, static_cast<long>(x), MPFR_RNDN);
  mpfr_sub(v, v, t, MPFR_RNDN);
  mpfr_exp(v, v, MPFR_RNDN);
  if (exact) {
    low = high = roundedHalfUp(v, 0, top);
  } else {
    mpfr_mul_d(t, v, 1 - 0x1p-50, MPFR_RNDN);
    low = roundedHalfUp(t, 0, top);
    mpfr_mul_d(t, v, 1 + 0x1p-50, MPFR_RNDN);
    high = roundedHalfUp(t, 0, top);
  }
  mpfr_clears(v, t, static_cast<mpfr_ptr>(nullptr));
}

// Whether Ln's results at sf are the single precision value: the 16-bit scale factors -13 to
// -1, the 32-bit ones below 0. Its last bits depend on the length and on where the arrays lie,
// as the header says: the elements of a call share divisions in pairs.
template <class T>
bool lnSinglePrecision(std::int64_t sf) {
  return sizeof(T) == 4 ? sf < 0 : sf < 0 && sf >= -13;
}

// Ln of x >= 1 by the header's rule, as the ends of the range the result may take: exact for
// the 16-bit scale factors from 0 up and from -14 down, the 32-bit ones from 0 up (round(ln x)
// shifted right); between, the single precision value (x converted in the caller's mode for
// 32 bits, the scale factor taken from -127 up), here within 8 of its ulps, converted in the
// caller's mode.
template <class T>
void lnReference(std::int64_t x, std::int64_t sf, Rounding mode, long double& low,
                 long double& high) {
  constexpr bool kWide = sizeof(T) == 4;
  const long double top = kWide ? 2147483520.0L : 32767.0L;
  mpfr_t v;
  mpfr_init2(v, 160);
  const bool band = lnSinglePrecision<T>(sf);
  const long double source = kWide && band ? roundedTo<float>(static_cast<long double>(x), mode)
                                           : static_cast<long double>(x);
  mpfr_set_ld(v, source, MPFR_RNDN);
  mpfr_log(v, v, MPFR_RNDN);
  if (kWide && sf >= 0) {
    const long double k = roundedHalfUp(v, 0, 21);
    low = high = std::floor(std::ldexp(k, -static_cast<int>(std::min<std::int64_t>(sf, 40))));
  } else if (!band) {
    mpfr_mul_2si(v, v, -static_cast<long>(std::clamp<std::int64_t>(sf, -64, 64)), MPFR_RNDN);
    low = high = roundedHalfUp(v, 0, 32767);  // ln x is irrational for x > 1: no halves
  } else {
    mpfr_mul_2si(v, v, -static_cast<long>(std::max<std::int64_t>(sf, -127)), MPFR_RNDN);
    const long double w = mpfr_get_ld(v, MPFR_RNDN), slack = 8 * 0x1p-24L * w;
    low = std::clamp(roundedInteger(w - slack, mode), 0.0L, top);
    high = std::clamp(roundedInteger(w + slack, mode), 0.0L, top);
  }
  mpfr_clear(v);
}

// round(cbrt(x) 2^-sf), ties to even, saturated to 16 bits, cbrt that of Cubrt_32f on x
// converted in the caller's mode (Cubrt_32f is held to its bound in its own cases).
long double cubrtReference(std::int64_t x, std::int64_t sf, Rounding mode) {
  const float converted = roundedTo<float>(static_cast<long double>(x), mode);
  float root = 0;
  vyxsCubrt_32f(&converted, &root, 1);
  const long double v = std::ldexp(static_cast<long double>(root),
                                   -static_cast<int>(std::clamp<std::int64_t>(sf, -64, 64)));
  return std::clamp(roundedInteger(v, Rounding::nearest), -32768.0L, 32767.0L);
}

enum class IntegerFunction { exp, ln, cubrt };

template <class S, class D>
struct IntegerExport {
  const char* name;
  IntegerFunction function;
  VyxStatus (*out)(const S*, D*, int, int);
  VyxStatus (*inPlace)(S*, int, int);  // null where the export has no in-place form
};

constexpr IntegerExport<Vyx16s, Vyx16s> kExp16s{"Exp_16s_Sfs", IntegerFunction::exp,
                                                vyxsExp_16s_Sfs, vyxsExp_16s_ISfs};
constexpr IntegerExport<Vyx32s, Vyx32s> kExp32s{"Exp_32s_Sfs", IntegerFunction::exp,
                                                vyxsExp_32s_Sfs, vyxsExp_32s_ISfs};
constexpr IntegerExport<Vyx16s, Vyx16s> kLn16s{"Ln_16s_Sfs", IntegerFunction::ln, vyxsLn_16s_Sfs,
                                               vyxsLn_16s_ISfs};
constexpr IntegerExport<Vyx32s, Vyx32s> kLn32s{"Ln_32s_Sfs", IntegerFunction::ln, vyxsLn_32s_Sfs,
                                               vyxsLn_32s_ISfs};
constexpr IntegerExport<Vyx32s, Vyx16s> kCubrt32s16s{"Cubrt_32s16s_Sfs", IntegerFunction::cubrt,
                                                     vyxsCubrt_32s16s_Sfs, nullptr};

// One element of the kind the mix picks: any value of S; a special one (0, +-1, 2, 3, the ends
// of S); one near where the results change (the first x of the window of Exp's nonzero results
// at sf, a threshold of Ln's ladders, a perfect cube); or a small one of random size.
template <class S>
std::int64_t integerElement(Noise& noise, int mix, IntegerFunction f, std::int64_t sf) {
  using L = std::numeric_limits<S>;
  const auto random = static_cast<S>(randomBits(noise));
  const int kind = kindOf(noise, mix);
  const auto clamped = [](long double v) {
    return static_cast<std::int64_t>(std::clamp<long double>(v, L::min(), L::max()));
  };
  switch (kind) {
    case 0:
      return random;
    case 1: {
      const std::int64_t values[] = {0, 1, -1, 2, 3, L::min(), L::max()};
      return values[below(noise, std::size(values))];
    }
    case 2:
      if (f == IntegerFunction::exp)
        return clamped(std::floor((static_cast<long double>(sf) - 1) * 0.6931471805599453L) +
                       below(noise, 34) - 4);
      if (f == IntegerFunction::ln) {
        const long double s = std::clamp<std::int64_t>(sf, 0, 4), k = 1 + below(noise, 22);
        return clamped(std::ceil(std::exp((k - 0.5L) * std::ldexp(1.0L, static_cast<int>(s)))) +
                       below(noise, 5) - 2);
      } else {
        const long double n = below(noise, 2581) - 1290;
        return clamped(n * n * n + below(noise, 5) - 2);
      }
    default: {
      const auto m = static_cast<std::int64_t>(randomBits(noise) >> (64 - 1 - below(noise, 31)));
      return clamped(static_cast<long double>(noise.next() < 0 ? -m : m));
    }
  }
}

// A destination that starts `overlap` elements inside the source: as a loop in index order
// would, each element's result from what the loop left there, as a call on it alone gives it.
template <class T>
void checkOverlap(Input& in, const IntegerExport<T, T>& e, const std::vector<T>& x, int overlap,
                  int sf, std::uint32_t csr) {
  const int len = static_cast<int>(x.size());
  auto shared = placed<T>(in, len + overlap);
  std::vector<T> loop(x);
  loop.resize(len + overlap, T(0x5A5A));
  copyInto(shared, loop);
  VyxStatus status;
  for (int i = 0; i < len; ++i) {
    T one;
    underRegister(csr, status, [&] { return e.out(&loop[i], &one, 1, sf); });
    loop[i + overlap] = one;
  }
  underRegister(csr, status,
                [&] { return e.out(shared.data(), shared.data() + overlap, len, sf); });
  require(status == vyxStsOk && shared.memory->intact() &&
              sameBytes(shared.data(), loop.data(), (len + overlap) * sizeof(T)),
          "an overlapping destination is not the loop's", e.name, overlap);
}

template <class S, class D>
void integerCase(Input& in, const IntegerExport<S, D>& e) {
  // Up to 2100 elements: the ladders run in blocks of 1024.
  const int len = static_cast<int>(in.rangeOrWide(1, 70, 71, 2100));
  std::uint32_t csr = callersMxcsr(in, Unmasking::hunting);
  const Rounding mode = static_cast<Rounding>(csr >> 13 & 3);
  const int sf = scaleFactorOf(in);
  const int mix = in.byte();
  const int direct = in.index(4);
  // Exp: a destination that starts inside the source, `overlap` elements past it.
  const int overlap =
      e.function == IntegerFunction::exp && len > 1 && in.index(8) == 0 ? 1 + in.index(len - 1) : 0;
  // Ln: the out-of-place form on one array stands in for the in-place one now and then.
  const bool sameArray = e.function == IntegerFunction::ln && in.index(4) == 0;
  Noise noise(in.word());
  std::vector<S> x(len);
  for (int i = 0; i < len; ++i) {
    std::uint64_t bits = 0;
    for (std::size_t b = 0; i < direct && b < sizeof(S); ++b) bits = bits << 8 | in.byte();
    x[i] = i < direct ? static_cast<S>(bits)
                      : static_cast<S>(integerElement<S>(noise, mix, e.function, sf));
  }
  // Ordinary data raise neither invalid, divide-by-zero nor overflow, masked or not; the
  // logarithm of zero or of a negative value is no ordinary data.
  const bool ordinary = e.function != IntegerFunction::ln ||
                        std::all_of(x.begin(), x.end(), [](S v) { return v > 0; });
  if (!ordinary) csr |= kDefaultMxcsr;
  const auto checkIntegerRegister = [&](const Returned& r) {
    checkRegister(csr, r, false, e.name);
    require(!ordinary || ((r.mxcsr & ~csr) & kHuntedFlags) == 0,
            "ordinary data raised invalid, divide-by-zero or overflow", e.name, r.mxcsr);
  };

  auto src = placed<S>(in, len);
  auto dst = placed<D>(in, len);
  copyInto(src, x);
  src.memory->seal();
  const Returned a = calledUnder(csr, [&] { return e.out(src.data(), dst.data(), len, sf); });
  checkIntegerRegister(a);
  require(src.memory->intact() && dst.memory->intact(), "a byte outside the destination changed",
          e.name, len);
  const std::vector<D> y = contents(dst, len);
  // In place: its bits those of out of place, but where the placement decides the last bits;
  // there both are held to the reference.
  const bool placementDecides = e.function == IntegerFunction::ln && lnSinglePrecision<S>(sf);
  std::vector<D> inPlace;
  if (e.inPlace) {
    auto both = placed<S>(in, len);
    copyInto(both, x);
    const Returned b = calledUnder(csr, [&] {
      return sameArray ? e.out(both.data(), reinterpret_cast<D*>(both.data()), len, sf)
                       : e.inPlace(both.data(), len, sf);
    });
    checkIntegerRegister(b);
    require(both.memory->intact(), "a byte outside the destination changed in place", e.name, len);
    require(a.status == b.status, "in place gives another status", e.name, b.status);
    if (placementDecides) inPlace = std::vector<D>(both.data(), both.data() + len);
    if (const long long i = firstDifference(y.data(), reinterpret_cast<const D*>(both.data()), len);
        i >= 0 && !placementDecides) {
      std::fprintf(stderr, "fuzz: %s: element %lld of %d, %lld, scale factor %d: %lld in place\n",
                   e.name, i, len, static_cast<long long>(x[i]), sf,
                   static_cast<long long>(both.data()[i]));
      fault("in place differs from out of place", e.name, y[i]);
    }
  }
  if constexpr (std::is_same_v<S, D>) {
    if (overlap) checkOverlap(in, e, x, overlap, sf, csr);
  }
  VyxStatus want = vyxStsOk;
  const int tableScales = sizeof(S) == 4 ? 31 : 16;
  for (int i = 0; i < len; ++i) {
    long double low = 0, high = 0;
    const std::int64_t v = x[i];
    switch (e.function) {
      case IntegerFunction::exp:
        expReference<S>(v, sf, sf >= -tableScales && sf <= tableScales, low, high);
        break;
      case IntegerFunction::ln:
        if (v <= 0) {
          low = high = std::numeric_limits<S>::min();
          if (want == vyxStsOk) want = v == 0 ? vyxStsWarnLnZero : vyxStsWarnLnNegative;
        } else {
          lnReference<S>(v, sf, mode, low, high);
        }
        break;
      default:
        low = high = cubrtReference(v, sf, mode);
    }
    for (const long double got : {static_cast<long double>(y[i]),
                                  static_cast<long double>(inPlace.empty() ? y[i] : inPlace[i])}) {
      if (!(low <= got && got <= high)) {
        std::fprintf(stderr,
                     "fuzz: %s: element %d of %d, %lld, scale factor %d, mode %d: got %lld, want "
                     "%lld to %lld\n",
                     e.name, i, len, static_cast<long long>(v), sf, static_cast<int>(mode),
                     static_cast<long long>(got), static_cast<long long>(low),
                     static_cast<long long>(high));
        std::abort();
      }
    }
  }
  require(a.status == want, "the status is not the header's", e.name, a.status);
}

// The out-of-place form and the in-place one of a float export for the refusals, the latter
// the out-of-place one on one array where the export has none.
template <class T>
void floatRefusals(Input& in, const FloatExport<T>& e) {
  checkRefusals<T, T>(
      in, e.out,
      [&](T* p, int len, VyxStatus) { return e.inPlace ? e.inPlace(p, len) : e.out(p, p, len); },
      e.name);
}
template <class S, class D>
void integerRefusals(Input& in, const IntegerExport<S, D>& e) {
  const int sf = scaleFactorOf(in);
  checkRefusals<S, D>(
      in, [&](const S* s, D* d, int len) { return e.out(s, d, len, sf); },
      [&](S* p, int len, VyxStatus want) { return e.inPlace ? e.inPlace(p, len, sf) : want; },
      e.name);
}

template <class Export>
void caseOf(Input& in, bool refused, const Export& e) {
  if constexpr (requires { e.cuts; }) {
    refused ? floatRefusals(in, e) : floatCase(in, e);
  } else {
    refused ? integerRefusals(in, e) : integerCase(in, e);
  }
}

}  // namespace

void run(Input& in) {
  const int which = in.index(14);
  const bool refused = in.index(16) == 0;
  switch (which) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
      return caseOf(in, refused, kFloat32[which]);
    case 5:
    case 6:
    case 7:
    case 8:
      return caseOf(in, refused, kFloat64[which - 5]);
    case 9:
      return caseOf(in, refused, kExp16s);
    case 10:
      return caseOf(in, refused, kExp32s);
    case 11:
      return caseOf(in, refused, kLn16s);
    case 12:
      return caseOf(in, refused, kLn32s);
    default:
      return caseOf(in, refused, kCubrt32s16s);
  }
}

}  // namespace vyx::fuzz
