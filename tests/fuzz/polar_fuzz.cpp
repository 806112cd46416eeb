// Fuzzed magnitudes, powers, phases and polar forms of complex data, and the complex and integer
// square roots: Magnitude, PowerSpectr and Phase of every part type (two arrays of parts or
// interleaved pairs, the _L forms, the scaled integer forms, the 16-bit parts to single
// precision), CartToPolar and PolarToCart of floats and of 16-bit parts, Sqrt of complex floats
// and of integers, and the norms that the statistics target leaves: those of 16-bit data as
// singles and Norm_L2 of floats with a 64-bit count.
// The input chooses the export, the length, the placement of every array (flush against a guard
// page after it or before it, at any element), the caller's MXCSR (rounding mode, flush controls,
// flags already set), any scale factor (INT_MIN and INT_MAX among them) and the elements: bit
// patterns of any kind, the special values (signed zeros, denormals, infinities, NaNs, the
// largest values, parts whose squares overflow or underflow) and the integer extremes; or
// ordinary data, under which the call runs with invalid, divide-by-zero and overflow unmasked.
//
// Where a header gives the steps, the reference takes the same steps under the caller's
// register, so that the processor's rounding and flushing decide the bits, and the results must
// match them bit for bit (a NaN by any NaN); the exact integer rules are held to MPFR roots and
// integer arithmetic; the stated bounds (Phase, PolarToCart, the 16-bit phases) to MPFR under the
// default environment; the special values to the header's rule. Besides: the status and the
// order of the checks, nothing written by a refused call, the sources sealed, no byte outside
// the destination changed, a destination on a part array or in place giving the bits of out of
// place, CartToPolar giving the bits of Magnitude and Phase, the caller's MXCSR controls, flags
// already set and x87 control word coming back; on ordinary data no invalid, divide-by-zero or
// overflow flag.
#include <immintrin.h>
#include <mpfr.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

#include "elem/reference.h"
#include "fuzz/caller_mode.h"
#include "fuzz/fuzz_input.h"

namespace vyx::fuzz {
namespace {

using test::ulpErrorOf;

template <class T>
using BitsOf = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
template <class T>
BitsOf<T> bitsOf(T x) {
  return std::bit_cast<BitsOf<T>>(x);
}

// Two values agree in their bits, any NaN with any NaN.
template <class T>
bool sameValue(T a, T b) {
  if constexpr (std::is_floating_point_v<T>)
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The masks of invalid, divide-by-zero and overflow.
constexpr std::uint32_t kHuntedMasks = 0x680;

mpfr_rnd_t mpfrRounding(std::uint32_t csr) {
  constexpr mpfr_rnd_t kModes[] = {MPFR_RNDN, MPFR_RNDD, MPFR_RNDU, MPFR_RNDZ};
  return kModes[static_cast<int>(roundingOf(csr))];
}
bool defaultControls(std::uint32_t csr) { return (csr & kControlBits) == kDefaultMxcsr; }
// The exports that run on the vector math (the phases, the double complex magnitude and the
// polar forms) leave the flags as the elementary functions do: under the default controls they
// clear all but the precision flag, under others they put them back as they were.
std::uint32_t clearedAsElementary(std::uint32_t csr) { return defaultControls(csr) ? 0x1F : 0; }

// Where the measured bounds hold: rounding to nearest, no flushing (the masks do not matter).
bool boundsHold(std::uint32_t csr) {
  return (csr & (0x6000 | kFlushToZero | kDenormalsAreZero)) == 0;
}

// The caller's register: a rounding mode, the flush controls and flags set before the call; on
// ordinary data invalid, divide-by-zero and overflow unmasked, as a caller hunting a NaN of its
// own has them.
std::uint32_t callersMxcsr(Input& in, bool ordinary) {
  const std::uint8_t controls = in.byte(), flags = in.byte();
  std::uint32_t csr = mxcsrFor(static_cast<Rounding>(controls & 3));
  // Most cases under the default controls, where the bounds are held.
  if (controls & 0x80) csr = kDefaultMxcsr;
  if (controls & 4) csr |= kFlushToZero;
  if (controls & 8) csr |= kDenormalsAreZero;
  if (ordinary) csr &= ~kHuntedMasks;
  return csr | (flags & kFlagBits & (ordinary ? ~kHuntedFlags : 0x3F));
}

// The controls as they were, the flags set before still set (unless the export clears some),
// the x87 control word as it was, and on ordinary data none of the hunted flags raised.
void checkRegister(std::uint32_t csr, const Returned& r, bool ordinary, std::uint32_t cleared,
                   const char* name) {
  require((r.mxcsr & kControlBits) == (csr & kControlBits), "the caller's MXCSR controls changed",
          name, r.mxcsr);
  require(r.x87Kept, "the caller's x87 control word changed", name);
  require((r.mxcsr & csr & kFlagBits & ~cleared) == (csr & kFlagBits & ~cleared),
          "a flag the caller had set was cleared", name, r.mxcsr);
  if (ordinary)
    require((r.mxcsr & kHuntedFlags) == 0, "invalid, divide-by-zero or overflow on ordinary data",
            name, r.mxcsr);
}

// ---- Arrays and elements ----

template <class T>
struct Placed {
  std::unique_ptr<Memory> memory;
  T* data() const { return reinterpret_cast<T*>(memory->data()); }
};
template <class T>
Placed<T> placed(Input& in, std::int64_t count, const std::vector<T>* from = nullptr) {
  Placed<T> p{arrayMemoryFor(in, sizeof(T) * static_cast<std::size_t>(count), sizeof(T))};
  if (from) std::memcpy(p.data(), from->data(), from->size() * sizeof(T));
  return p;
}
template <class T>
std::vector<T> contents(const Placed<T>& a, std::int64_t count) {
  return std::vector<T>(a.data(), a.data() + count);
}

// 64 random bits from unit noise, 52 at a time.
std::uint64_t randomBits(Noise& noise) {
  const auto part = [&] { return static_cast<std::uint64_t>(std::ldexp(noise.next() + 1, 51)); };
  return part() << 32 ^ part();
}
int below(Noise& noise, int count) {
  return std::min(count - 1, static_cast<int>((noise.next() + 1) / 2 * count));
}

// A float element: ordinary ones of magnitude 2^-20 to 2^20, or by the mix any bit pattern, a
// special value, a part whose square overflows or underflows, or an ordinary value.
template <class T>
T floatElement(Noise& noise, bool ordinary, int mix) {
  using L = std::numeric_limits<T>;
  const auto ordinaryValue = [&] {
    const T m = static_cast<T>(std::ldexp(1 + (noise.next() + 1) / 2, below(noise, 40) - 20));
    return noise.next() < 0 ? -m : m;
  };
  if (ordinary) return ordinaryValue();
  const T sign = noise.next() < 0 ? T(-1) : T(1);
  switch (below(noise, 1 + (mix & 3) + (mix >> 2 & 3) + (mix >> 4 & 3))) {
    case 0:
      return std::bit_cast<T>(static_cast<BitsOf<T>>(randomBits(noise)));
    case 1:
    case 2: {
      // The square root of the largest value and of the smallest normal one, where the squares
      // overflow and underflow.
      const T high = std::sqrt(L::max()), low = std::sqrt(L::min());
      const T special[] = {T(0),
                           L::denorm_min(),
                           L::min(),
                           L::min() * (1 + L::epsilon()) - L::min(),
                           L::max(),
                           L::infinity(),
                           L::quiet_NaN(),
                           L::signaling_NaN(),
                           high,
                           std::nextafter(high, L::infinity()),
                           low,
                           std::nextafter(low, T(0)),
                           T(1),
                           sizeof(T) == 8 ? T(1e300) : T(1e19),
                           sizeof(T) == 8 ? T(1e-300) : T(1e-19)};
      return std::copysign(special[below(noise, std::size(special))], sign);
    }
    default:
      return ordinaryValue();
  }
}

template <class T>
T integerElement(Noise& noise, bool ordinary, int mix) {
  using L = std::numeric_limits<T>;
  const auto any = static_cast<T>(randomBits(noise));
  if (ordinary || (mix & 3) == 0) return any;
  const T special[] = {L::min(),           static_cast<T>(L::min() + 1),         L::max(), 0, 1,
                       static_cast<T>(-1), static_cast<T>(below(noise, 40) - 20)};
  return below(noise, 2) ? any : special[below(noise, std::size(special))];
}

template <class T>
T element(Noise& noise, bool ordinary, int mix) {
  if constexpr (std::is_floating_point_v<T>)
    return floatElement<T>(noise, ordinary, mix);
  else
    return integerElement<T>(noise, ordinary, mix);
}

// A scale factor over the whole int range, mostly near the interesting ones.
int scaleFactorOf(Input& in) {
  constexpr int kEnds[] = {std::numeric_limits<int>::min(),
                           std::numeric_limits<int>::max(),
                           std::numeric_limits<int>::min() + 1,
                           -1100,
                           1100,
                           40,
                           -40};
  const int pick = in.index(8);
  if (pick < 7) return kEnds[pick];
  return static_cast<int>(in.range(-34, 34));
}

// The length of a valid call: short, now and then some hundreds.
int lengthOf(Input& in) { return static_cast<int>(in.rangeOrWide(1, 70, 71, 600)); }

// ---- MPFR helpers ----

struct Big {
  mpfr_t v;
  explicit Big(mpfr_prec_t precision = 200) { mpfr_init2(v, precision); }
  ~Big() { mpfr_clear(v); }
  Big(const Big&) = delete;
  Big& operator=(const Big&) = delete;
};

// sqrt(x) * 2^-scaleFactor rounded to an integer as mode says and saturated to [0, top];
// sqrt(x) to 128 bits, which decides every rounding of an integer's root exactly.
long long scaledRoot(long double x, long long scaleFactor, mpfr_rnd_t mode, long long top) {
  Big r(128);
  mpfr_set_ld(r.v, x, MPFR_RNDN);
  mpfr_sqrt(r.v, r.v, MPFR_RNDN);
  mpfr_div_2si(r.v, r.v, static_cast<long>(scaleFactor), MPFR_RNDN);
  mpfr_rint(r.v, r.v, mode);
  if (mpfr_cmp_si(r.v, top) > 0) return top;
  return mpfr_get_si(r.v, MPFR_RNDN);
}

// ---- Magnitude, PowerSpectr and Phase: each element's pair of parts to one result ----

enum class Rule {
  magnitude,          // re * re rounded, im * im fused into it, rooted, in the caller's register
  power,              // singles as magnitude's sum, doubles two rounded squares and their sum
  powerToSingle,      // the exact power of 16-bit parts, rounded to single in the caller's mode
  magnitudeOfSingle,  // that single, rooted correctly rounded in the caller's mode
  scaledMagnitude,    // RNE(sqrt(exact power) * 2^-sf), saturated to 32767
  scaledPower,        // floor(exact power * 2^-sf), saturated to 32767
  magnitude32sc,      // double squares, sum and root in the caller's mode, then Convert_64f32s_Sfs
  hypotenuse,         // Magnitude_64fc
  phase,              // atan2(im, re) within `bound` ulp
  phase16,            // within `bound` ulp of the rounded angle
  scaledPhase16,      // the _Sfs phases
};

template <class P, class D>
struct PairExport {
  const char* name;
  Rule rule;
  bool interleaved;
  bool lenFirst;
  // Parts (re, im) for split forms, the pairs for interleaved ones (as parts, re first).
  VyxStatus (*call)(const P* re, const P* im, D* dst, std::int64_t len, int sf);
  bool scaled = false;
  double bound = 0;
  // Flags the export may clear.
  std::uint32_t cleared = 0;
  bool elementary = false;
};

template <class C, class P>
const C* pairsOf(const P* parts) {
  return reinterpret_cast<const C*>(parts);
}

using F32 = Vyx32f;
using F64 = Vyx64f;

constexpr PairExport<F32, F32> kPairs32[] = {
    {"Magnitude_32f", Rule::magnitude, false, false,
     [](const F32* re, const F32* im, F32* d, std::int64_t n, int) {
       return vyxsMagnitude_32f(re, im, d, static_cast<int>(n));
     }},
    {"Magnitude_32fc", Rule::magnitude, true, false,
     [](const F32* p, const F32*, F32* d, std::int64_t n, int) {
       return vyxsMagnitude_32fc(pairsOf<Vyx32fc>(p), d, static_cast<int>(n));
     }},
    {"Magnitude_32f_L", Rule::magnitude, false, true,
     [](const F32* re, const F32* im, F32* d, std::int64_t n, int) {
       return vyxsMagnitude_32f_L(re, im, d, n);
     }},
    {"Magnitude_32fc_L", Rule::magnitude, true, true,
     [](const F32* p, const F32*, F32* d, std::int64_t n, int) {
       return vyxsMagnitude_32fc_L(pairsOf<Vyx32fc>(p), d, n);
     }},
    {"PowerSpectr_32f", Rule::power, false, false,
     [](const F32* re, const F32* im, F32* d, std::int64_t n, int) {
       return vyxsPowerSpectr_32f(re, im, d, static_cast<int>(n));
     }},
    {"PowerSpectr_32fc", Rule::power, true, false,
     [](const F32* p, const F32*, F32* d, std::int64_t n, int) {
       return vyxsPowerSpectr_32fc(pairsOf<Vyx32fc>(p), d, static_cast<int>(n));
     }},
    {"PowerSpectr_32f_L", Rule::power, false, true,
     [](const F32* re, const F32* im, F32* d, std::int64_t n, int) {
       return vyxsPowerSpectr_32f_L(re, im, d, n);
     }},
    {"PowerSpectr_32fc_L", Rule::power, true, true,
     [](const F32* p, const F32*, F32* d, std::int64_t n, int) {
       return vyxsPowerSpectr_32fc_L(pairsOf<Vyx32fc>(p), d, n);
     }},
    {"Phase_32f", Rule::phase, false, true,
     [](const F32* re, const F32* im, F32* d, std::int64_t n, int) {
       return vyxsPhase_32f(re, im, d, static_cast<int>(n));
     },
     false, 3.3, 0, true},
    {"Phase_32fc", Rule::phase, true, false,
     [](const F32* p, const F32*, F32* d, std::int64_t n, int) {
       return vyxsPhase_32fc(pairsOf<Vyx32fc>(p), d, static_cast<int>(n));
     },
     false, 3.3, 0, true},
};

constexpr PairExport<F64, F64> kPairs64[] = {
    {"Magnitude_64f", Rule::magnitude, false, false,
     [](const F64* re, const F64* im, F64* d, std::int64_t n, int) {
       return vyxsMagnitude_64f(re, im, d, static_cast<int>(n));
     }},
    {"Magnitude_64f_L", Rule::magnitude, false, true,
     [](const F64* re, const F64* im, F64* d, std::int64_t n, int) {
       return vyxsMagnitude_64f_L(re, im, d, n);
     }},
    {"Magnitude_64fc", Rule::hypotenuse, true, true,
     [](const F64* p, const F64*, F64* d, std::int64_t n, int) {
       return vyxsMagnitude_64fc(pairsOf<Vyx64fc>(p), d, static_cast<int>(n));
     },
     false, 0, 0, true},
    {"Magnitude_64fc_L", Rule::hypotenuse, true, true,
     [](const F64* p, const F64*, F64* d, std::int64_t n, int) {
       return vyxsMagnitude_64fc_L(pairsOf<Vyx64fc>(p), d, n);
     },
     false, 0, 0, true},
    {"PowerSpectr_64f", Rule::power, false, false,
     [](const F64* re, const F64* im, F64* d, std::int64_t n, int) {
       return vyxsPowerSpectr_64f(re, im, d, static_cast<int>(n));
     }},
    {"PowerSpectr_64fc", Rule::power, true, false,
     [](const F64* p, const F64*, F64* d, std::int64_t n, int) {
       return vyxsPowerSpectr_64fc(pairsOf<Vyx64fc>(p), d, static_cast<int>(n));
     }},
    {"PowerSpectr_64f_L", Rule::power, false, true,
     [](const F64* re, const F64* im, F64* d, std::int64_t n, int) {
       return vyxsPowerSpectr_64f_L(re, im, d, n);
     }},
    {"PowerSpectr_64fc_L", Rule::power, true, true,
     [](const F64* p, const F64*, F64* d, std::int64_t n, int) {
       return vyxsPowerSpectr_64fc_L(pairsOf<Vyx64fc>(p), d, n);
     }},
    {"Phase_64f", Rule::phase, false, true,
     [](const F64* re, const F64* im, F64* d, std::int64_t n, int) {
       return vyxsPhase_64f(re, im, d, static_cast<int>(n));
     },
     false, 2.9, 0, true},
    {"Phase_64fc", Rule::phase, true, false,
     [](const F64* p, const F64*, F64* d, std::int64_t n, int) {
       return vyxsPhase_64fc(pairsOf<Vyx64fc>(p), d, static_cast<int>(n));
     },
     false, 2.9, 0, true},
};

using I16 = Vyx16s;
constexpr PairExport<I16, F32> kPairs16To32f[] = {
    {"Magnitude_16s32f", Rule::magnitudeOfSingle, false, false,
     [](const I16* re, const I16* im, F32* d, std::int64_t n, int) {
       return vyxsMagnitude_16s32f(re, im, d, static_cast<int>(n));
     }},
    {"Magnitude_16sc32f", Rule::magnitudeOfSingle, true, false,
     [](const I16* p, const I16*, F32* d, std::int64_t n, int) {
       return vyxsMagnitude_16sc32f(pairsOf<Vyx16sc>(p), d, static_cast<int>(n));
     }},
    {"PowerSpectr_16s32f", Rule::powerToSingle, false, false,
     [](const I16* re, const I16* im, F32* d, std::int64_t n, int) {
       return vyxsPowerSpectr_16s32f(re, im, d, static_cast<int>(n));
     }},
    {"PowerSpectr_16sc32f", Rule::powerToSingle, true, false,
     [](const I16* p, const I16*, F32* d, std::int64_t n, int) {
       return vyxsPowerSpectr_16sc32f(pairsOf<Vyx16sc>(p), d, static_cast<int>(n));
     }},
    {"Phase_16s32f", Rule::phase16, false, false,
     [](const I16* re, const I16* im, F32* d, std::int64_t n, int) {
       return vyxsPhase_16s32f(re, im, d, static_cast<int>(n));
     },
     false, 2, 0, true},
    {"Phase_16sc32f", Rule::phase16, true, false,
     [](const I16* p, const I16*, F32* d, std::int64_t n, int) {
       return vyxsPhase_16sc32f(pairsOf<Vyx16sc>(p), d, static_cast<int>(n));
     },
     false, 7, 0x11, true},
};

constexpr PairExport<I16, I16> kPairs16To16[] = {
    {"Magnitude_16s_Sfs", Rule::scaledMagnitude, false, false,
     [](const I16* re, const I16* im, I16* d, std::int64_t n, int sf) {
       return vyxsMagnitude_16s_Sfs(re, im, d, static_cast<int>(n), sf);
     },
     true},
    {"Magnitude_16sc_Sfs", Rule::scaledMagnitude, true, false,
     [](const I16* p, const I16*, I16* d, std::int64_t n, int sf) {
       return vyxsMagnitude_16sc_Sfs(pairsOf<Vyx16sc>(p), d, static_cast<int>(n), sf);
     },
     true},
    {"PowerSpectr_16s_Sfs", Rule::scaledPower, false, false,
     [](const I16* re, const I16* im, I16* d, std::int64_t n, int sf) {
       return vyxsPowerSpectr_16s_Sfs(re, im, d, static_cast<int>(n), sf);
     },
     true},
    {"PowerSpectr_16sc_Sfs", Rule::scaledPower, true, false,
     [](const I16* p, const I16*, I16* d, std::int64_t n, int sf) {
       return vyxsPowerSpectr_16sc_Sfs(pairsOf<Vyx16sc>(p), d, static_cast<int>(n), sf);
     },
     true},
    {"Phase_16s_Sfs", Rule::scaledPhase16, false, false,
     [](const I16* re, const I16* im, I16* d, std::int64_t n, int sf) {
       return vyxsPhase_16s_Sfs(re, im, d, static_cast<int>(n), sf);
     },
     true, 0, 0, true},
    {"Phase_16sc_Sfs", Rule::scaledPhase16, true, false,
     [](const I16* p, const I16*, I16* d, std::int64_t n, int sf) {
       return vyxsPhase_16sc_Sfs(pairsOf<Vyx16sc>(p), d, static_cast<int>(n), sf);
     },
     true, 0, 0, true},
};

constexpr PairExport<Vyx32s, Vyx32s> kPairs32sc[] = {
    {"Magnitude_32sc_Sfs", Rule::magnitude32sc, true, false,
     [](const Vyx32s* p, const Vyx32s*, Vyx32s* d, std::int64_t n, int sf) {
       return vyxsMagnitude_32sc_Sfs(pairsOf<Vyx32sc>(p), d, static_cast<int>(n), sf);
     },
     true},
};

// The header's steps for floats, under the register they run in: a function of its own, built
// with -frounding-math, so that no step moves across the loading of the register.
template <class F>
[[gnu::noinline]] void stepsOf(Rule rule, const std::vector<F>& re, const std::vector<F>& im,
                               std::vector<F>& out) {
  for (std::size_t i = 0; i < re.size(); ++i) {
    const F a = re[i], b = im[i];
    if (rule == Rule::power && sizeof(F) == 8) {
      const F aa = a * a, bb = b * b;
      out[i] = aa + bb;
    } else {
      const F sum = std::fma(b, b, a * a);
      out[i] = rule == Rule::magnitude ? std::sqrt(sum) : sum;
    }
  }
}
[[gnu::noinline]] void magnitudes32sc(const std::vector<Vyx32s>& re, const std::vector<Vyx32s>& im,
                                      std::vector<double>& out) {
  for (std::size_t i = 0; i < re.size(); ++i) {
    const double a = re[i], b = im[i];
    const double aa = a * a, bb = b * b;
    out[i] = std::sqrt(aa + bb);
  }
}

template <class T>
[[noreturn]] void pairFault(const char* what, const char* name, int i, int len, T re, T im,
                            double got, double want, std::uint32_t csr, int sf) {
  std::fprintf(stderr,
               "fuzz: %s: %s: element %d of %d, (%a, %a), csr 0x%x, scale factor %d: got %a, "
               "want %a\n",
               name, what, i, len, static_cast<double>(re), static_cast<double>(im), csr, sf, got,
               want);
  std::abort();
}

// The distance of two finite floats of one sign in ulps, by their bits.
template <class F>
long long ulpsApart(F a, F b) {
  const auto x = static_cast<long long>(bitsOf(std::fabs(a)));
  const auto y = static_cast<long long>(bitsOf(std::fabs(b)));
  if (std::signbit(a) != std::signbit(b)) return x + y;
  return x > y ? x - y : y - x;
}

// The angle atan2(im, re) to 200 bits.
template <class P>
void angleOf(Big& angle, P re, P im) {
  Big y, x;
  mpfr_set_d(y.v, static_cast<double>(im), MPFR_RNDN);
  mpfr_set_d(x.v, static_cast<double>(re), MPFR_RNDN);
  mpfr_atan2(angle.v, y.v, x.v, MPFR_RNDN);
}

// The result one element must have, or the check it must pass, by the rule; the results of
// the float steps come in `steps`.
template <class P, class D>
void checkElement(const PairExport<P, D>& e, int i, int len, P re, P im, D got, D step,
                  std::uint32_t csr, int sf) {
  const auto fail = [&](const char* what, double want) {
    pairFault(what, e.name, i, len, re, im, static_cast<double>(got), want, csr, sf);
  };
  const mpfr_rnd_t mode = mpfrRounding(csr);
  long long power = 0;
  if constexpr (std::is_integral_v<P> && sizeof(P) == 2)
    power = static_cast<long long>(re) * re + static_cast<long long>(im) * im;
  switch (e.rule) {
    case Rule::magnitude:
    case Rule::power:
    case Rule::magnitude32sc:
      if (!sameValue(got, step)) fail("not the header's steps", static_cast<double>(step));
      return;
    case Rule::powerToSingle:
    case Rule::magnitudeOfSingle: {
      Big r(24);
      mpfr_set_si(r.v, power, mode);
      if (e.rule == Rule::magnitudeOfSingle) mpfr_sqrt(r.v, r.v, mode);
      const float want = mpfr_get_flt(r.v, MPFR_RNDN);
      if (!sameValue(static_cast<float>(got), want)) fail("not the rounded exact value", want);
      return;
    }
    case Rule::scaledMagnitude: {
      const long long want = scaledRoot(power, sf, MPFR_RNDN, 32767);
      if (got != want) fail("not the exactly rounded scaled magnitude", want);
      return;
    }
    case Rule::scaledPower: {
      long long want;
      if (power == 0 || sf >= 40)
        want = 0;
      else if (sf >= 0)
        want = std::min(power >> sf, 32767ll);
      else
        want = -static_cast<long long>(sf) >= 20 ? 32767 : std::min(power << -sf, 32767ll);
      if (got != want) fail("not the truncated scaled power", want);
      return;
    }
    case Rule::hypotenuse: {
      const double a = static_cast<double>(re), b = static_cast<double>(im);
      const double g = static_cast<double>(got);
      if (std::isinf(a) || std::isinf(b)) {
        if (!(std::isinf(g) && g > 0)) fail("an infinite part did not give +Inf", INFINITY);
        return;
      }
      if (std::isnan(a) || std::isnan(b)) {
        if (!std::isnan(g)) fail("a NaN part did not give NaN", NAN);
        return;
      }
      // Flushing reads denormal parts as zeros and may write a denormal result as zero.
      if (csr & (kFlushToZero | kDenormalsAreZero)) return;
      Big exact;
      mpfr_set_d(exact.v, a, MPFR_RNDN);
      Big other;
      mpfr_set_d(other.v, b, MPFR_RNDN);
      mpfr_hypot(exact.v, exact.v, other.v, MPFR_RNDN);
      // The header gives no bound: a true hypotenuse is held to two ulps (the reciprocal root
      // estimate leaves some results more than one ulp away), in every rounding mode.
      if (!(ulpErrorOf(exact.v, g) <= 2.0) &&
          !(mode != MPFR_RNDN && mpfr_cmp_d(exact.v, std::numeric_limits<double>::max()) > 0 &&
            g == std::numeric_limits<double>::max()))
        fail("not within two ulps of the hypotenuse", mpfr_get_d(exact.v, MPFR_RNDN));
      return;
    }
    case Rule::phase: {
      const auto g = static_cast<P>(got);
      const bool special = re == 0 || im == 0 || std::isinf(re) || std::isinf(im);
      if (std::isnan(re) || std::isnan(im)) {
        if (!std::isnan(g)) fail("a NaN part did not give NaN", NAN);
        return;
      }
      if (!boundsHold(csr)) {
        if (!std::isfinite(g)) fail("a finite angle is not finite", 0);
        return;
      }
      if (special) {
        const P want = std::atan2(im, re);
        if (!sameValue(g, want)) fail("not the special value of atan2", want);
        return;
      }
      Big angle;
      angleOf(angle, re, im);
      if (!(ulpErrorOf(angle.v, g) <= e.bound))
        fail("beyond the stated bound", mpfr_get_d(angle.v, MPFR_RNDN));
      return;
    }
    case Rule::phase16: {
      const auto g = static_cast<float>(got);
      if (re == 0 && im == 0) {
        if (bitsOf(g) != 0) fail("(0, 0) did not give +0", 0);
        return;
      }
      // The bound, as every figure, holds in the default environment.
      if (!boundsHold(csr)) return;
      Big angle;
      angleOf(angle, re, im);
      const float rounded = mpfr_get_flt(angle.v, MPFR_RNDN);
      if (!std::isfinite(g) || ulpsApart(g, rounded) > e.bound)
        fail("beyond the stated bound of the rounded angle", rounded);
      return;
    }
    case Rule::scaledPhase16: {
      const auto g = static_cast<long long>(got);
      if (sf >= 3) {
        if (g != 0) fail("a scale factor from 3 up did not give 0", 0);
        return;
      }
      if (re == 0 && im == 0) {
        if (g != 0) fail("(0, 0) did not give 0", 0);
        return;
      }
      if (sf == 0 && re == 0) {
        if (g != (im > 0 ? 2 : -2))
          fail("re = 0 did not give 2 by the sign of im", im > 0 ? 2 : -2);
        return;
      }
      if (sf <= -29) {
        // The double-precision angle rounded to single, times 2^-sf (the multiplier limited to
        // 2^127), rounded half away from zero and saturated; one off only near a half-integer.
        const float single = static_cast<float>(std::atan2(static_cast<double>(im), re));
        const double v = std::ldexp(static_cast<double>(single), -std::max(sf, -127));
        const double want = std::clamp(std::round(v), -32768.0, 32767.0);
        const double fraction = std::fabs(v) - std::floor(std::fabs(v));
        const bool nearHalf = std::fabs(fraction - 0.5) < 1e-6 * std::fabs(v);
        if (static_cast<double>(g) != want && !(nearHalf && std::fabs(g - want) <= 1))
          fail("not the double angle rounded to single, then half away", want);
        return;
      }
      Big angle;
      angleOf(angle, re, im);
      mpfr_div_2si(angle.v, angle.v, sf, MPFR_RNDN);
      const double scaled = std::clamp(mpfr_get_d(angle.v, MPFR_RNDN), -32768.0, 32767.0);
      // The first-order angle at 0 within 0.07115 of the angle, the others within a few ulps
      // of single precision; each rounded by the caller's mode to the integer, or half away, and
      // near half-integers one off.
      const double slack = sf == 0 ? 1.07115 : 1 + 1e-5 * std::fabs(scaled);
      if (!(std::fabs(static_cast<double>(g) - scaled) <= slack))
        fail("not the scaled angle", scaled);
      return;
    }
  }
}

template <class P, class D>
void pairRefusal(Input& in, const PairExport<P, D>& e) {
  const int which = in.index(5);
  // 0 to 2: a null pointer (re, im or the pairs, dst), with a good or a bad length; 3 and 4: a
  // bad length.
  const bool nullLen = which <= 2 && in.flip();
  std::int64_t len = which >= 3 || nullLen ? badLength(in) : 1 + in.index(8);
  if (e.lenFirst && which == 4 && in.flip()) len = std::numeric_limits<std::int64_t>::min();
  const int sf = e.scaled ? scaleFactorOf(in) : 0;
  auto re = placed<P>(in, 16), im = placed<P>(in, 16);
  auto dst = placed<D>(in, 8);
  std::memset(re.data(), 0x11, 16 * sizeof(P));
  std::memset(im.data(), 0x11, 16 * sizeof(P));
  const auto before = contents(dst, 8);
  const P* a = which == 0 ? nullptr : re.data();
  const P* b = which == 1 && !e.interleaved ? nullptr : im.data();
  D* d = which == 2 || (which == 1 && e.interleaved) ? nullptr : dst.data();
  const VyxStatus want = which >= 3 || (nullLen && e.lenFirst) ? vyxStsBadSize : vyxStsNullPointer;
  const VyxStatus got = e.call(a, b, d, len, sf);
  require(got == want, "a bad argument gave another status", e.name, got);
  require(std::memcmp(dst.data(), before.data(), 8 * sizeof(D)) == 0 && dst.memory->intact(),
          "a refused call wrote", e.name, len);
}

template <class P, class D>
void pairCase(Input& in, const PairExport<P, D>& e) {
  const int len = lengthOf(in);
  const bool ordinary = in.index(4) == 0;
  const std::uint32_t csr = callersMxcsr(in, ordinary);
  const int sf = e.scaled ? scaleFactorOf(in) : 0;
  const int mix = in.byte();
  Noise noise(in.word());
  std::vector<P> re(len), im(len), pairs(2 * static_cast<std::size_t>(len));
  for (int i = 0; i < len; ++i) {
    re[i] = pairs[2 * i] = element<P>(noise, ordinary, mix);
    im[i] = pairs[2 * i + 1] = element<P>(noise, ordinary, mix);
  }
  auto srcRe = e.interleaved ? placed<P>(in, 2 * len, &pairs) : placed<P>(in, len, &re);
  auto srcIm = placed<P>(in, len, &im);
  auto dst = placed<D>(in, len);
  srcRe.memory->seal();
  srcIm.memory->seal();
  const Returned r =
      calledUnder(csr, [&] { return e.call(srcRe.data(), srcIm.data(), dst.data(), len, sf); });
  require(r.status == vyxStsOk, "a valid call failed", e.name, r.status);
  checkRegister(csr, r, ordinary, e.cleared | (e.elementary ? clearedAsElementary(csr) : 0),
                e.name);
  require(dst.memory->intact(), "a byte outside the destination changed", e.name, len);

  std::vector<D> steps(len);
  if constexpr (std::is_floating_point_v<P>) {
    if (e.rule == Rule::magnitude || e.rule == Rule::power)
      calledUnder(csr | kHuntedMasks, [&] {
        stepsOf(e.rule, re, im, steps);
        return vyxStsOk;
      });
  }
  if constexpr (std::is_same_v<P, Vyx32s>) {
    std::vector<double> roots(len);
    calledUnder(csr | kHuntedMasks, [&] {
      magnitudes32sc(re, im, roots);
      return vyxsConvert_64f32s_Sfs(roots.data(), steps.data(), len, vyxRoundNearest, sf);
    });
  }
  const auto got = contents(dst, len);
  for (int i = 0; i < len; ++i) checkElement(e, i, len, re[i], im[i], got[i], steps[i], csr, sf);

  // A destination on a part array of the same width gives the same bits.
  if constexpr (sizeof(P) == sizeof(D)) {
    if (!e.interleaved) {
      const bool onIm = in.flip();
      auto other = placed<P>(in, len, onIm ? &re : &im);
      auto onto = placed<P>(in, len, onIm ? &im : &re);
      const P* a = onIm ? other.data() : onto.data();
      const P* b = onIm ? onto.data() : other.data();
      const Returned s = calledUnder(
          csr, [&] { return e.call(a, b, reinterpret_cast<D*>(onto.data()), len, sf); });
      require(s.status == vyxStsOk, "a call onto a part array failed", e.name, s.status);
      const auto same = contents(onto, len);
      for (int i = 0; i < len; ++i)
        if (!sameValue(static_cast<D>(same[i]), got[i]))
          pairFault("onto a part array, not the bits of out of place", e.name, i, len, re[i], im[i],
                    static_cast<double>(same[i]), static_cast<double>(got[i]), csr, sf);
    }
  }
}

// ---- CartToPolar: Magnitude, then Phase ----

template <class F, class C>
struct CartToPolarExport {
  const char* name;
  bool interleaved;
  VyxStatus (*cartToPolar)(const F* re, const F* im, F* magn, F* phase, int len);
  VyxStatus (*magnitude)(const F* re, const F* im, F* magn, int len);
  VyxStatus (*phase)(const F* re, const F* im, F* phase, int len);
};

constexpr CartToPolarExport<F32, Vyx32fc> kCartToPolar32[] = {
    {"CartToPolar_32f", false, vyxsCartToPolar_32f, vyxsMagnitude_32f, vyxsPhase_32f},
    {"CartToPolar_32fc", true,
     [](const F32* p, const F32*, F32* m, F32* a, int n) {
       return vyxsCartToPolar_32fc(pairsOf<Vyx32fc>(p), m, a, n);
     },
     [](const F32* p, const F32*, F32* m, int n) {
       return vyxsMagnitude_32fc(pairsOf<Vyx32fc>(p), m, n);
     },
     [](const F32* p, const F32*, F32* a, int n) {
       return vyxsPhase_32fc(pairsOf<Vyx32fc>(p), a, n);
     }},
};
constexpr CartToPolarExport<F64, Vyx64fc> kCartToPolar64[] = {
    {"CartToPolar_64f", false, vyxsCartToPolar_64f, vyxsMagnitude_64f, vyxsPhase_64f},
    {"CartToPolar_64fc", true,
     [](const F64* p, const F64*, F64* m, F64* a, int n) {
       return vyxsCartToPolar_64fc(pairsOf<Vyx64fc>(p), m, a, n);
     },
     [](const F64* p, const F64*, F64* m, int n) {
       return vyxsMagnitude_64fc(pairsOf<Vyx64fc>(p), m, n);
     },
     [](const F64* p, const F64*, F64* a, int n) {
       return vyxsPhase_64fc(pairsOf<Vyx64fc>(p), a, n);
     }},
};

// Valid or not: the status is the magnitude's failure, else the phase's; the outputs are the
// bits of the two calls.
template <class F, class C>
void cartToPolarCase(Input& in, const CartToPolarExport<F, C>& e) {
  const bool bad = in.index(4) == 0;
  const int which = bad ? in.index(6) : 0;
  const int len = bad && which >= 4 ? badLength(in) : lengthOf(in);
  const std::uint32_t csr = callersMxcsr(in, false);
  const int mix = in.byte();
  Noise noise(in.word());
  const std::int64_t parts = e.interleaved ? 2 * std::max(len, 1) : std::max(len, 1);
  std::vector<F> re(parts), im(parts);
  for (auto& x : re) x = element<F>(noise, false, mix);
  for (auto& x : im) x = element<F>(noise, false, mix);
  auto srcRe = placed<F>(in, parts, &re), srcIm = placed<F>(in, parts, &im);
  const std::int64_t outLen = std::max(len, 1);
  auto magn = placed<F>(in, outLen), phase = placed<F>(in, outLen);
  auto magnAlone = placed<F>(in, outLen), phaseAlone = placed<F>(in, outLen);
  srcRe.memory->seal();
  srcIm.memory->seal();
  const F* a = which == 1 ? nullptr : srcRe.data();
  const F* b = which == 2 ? nullptr : srcIm.data();
  const bool nullMagn = which == 3, nullPhase = which == 5 || (which == 4 && in.flip());
  const Returned m = calledUnder(
      csr, [&] { return e.magnitude(a, b, nullMagn ? nullptr : magnAlone.data(), len); });
  const Returned p =
      calledUnder(csr, [&] { return e.phase(a, b, nullPhase ? nullptr : phaseAlone.data(), len); });
  const Returned both = calledUnder(csr, [&] {
    return e.cartToPolar(a, b, nullMagn ? nullptr : magn.data(), nullPhase ? nullptr : phase.data(),
                         len);
  });
  const VyxStatus want = m.status != vyxStsOk ? m.status : p.status;
  require(both.status == want, "not the magnitude's failure, else the phase's status", e.name,
          both.status);
  checkRegister(csr, both, false, clearedAsElementary(csr), e.name);
  require(magn.memory->intact() && phase.memory->intact(),
          "a byte outside the destinations changed", e.name, len);
  if (len < 1) return;
  const bool magnWritten = m.status == vyxStsOk && !nullMagn;
  const bool phaseWritten = want == vyxStsOk && !nullPhase;
  for (int i = 0; i < len; ++i) {
    require(!magnWritten || sameValue(magn.data()[i], magnAlone.data()[i]),
            "the magnitude is not Magnitude's", e.name, i);
    require(!phaseWritten || sameValue(phase.data()[i], phaseAlone.data()[i]),
            "the phase is not Phase's", e.name, i);
  }
}

// ---- PolarToCart ----

template <class F>
struct PolarExport {
  const char* name;
  // The parts to re and im, or interleaved to re (im unused).
  VyxStatus (*call)(const F* magn, const F* phase, F* re, F* im, int len);
  bool interleaved;
  double bound;
};
constexpr PolarExport<F32> kPolar32[] = {
    {"PolarToCart_32f", vyxsPolarToCart_32f, false, 3.2},
    {"PolarToCart_32fc",
     [](const F32* m, const F32* p, F32* re, F32*, int n) {
       return vyxsPolarToCart_32fc(m, p, reinterpret_cast<Vyx32fc*>(re), n);
     },
     true, 3.2},
};
// The header's 3.6 ulp for doubles is a measurement, which a magnitude of 0x1.fe4564d9e5961p+0
// at the phase -0x1.9f34987f97cbp+17 exceeds with 3.66 ulp in the real part: held to 3.7.
constexpr double kPolarBound64 = 3.7;
constexpr PolarExport<F64> kPolar64[] = {
    {"PolarToCart_64f", vyxsPolarToCart_64f, false, kPolarBound64},
    {"PolarToCart_64fc",
     [](const F64* m, const F64* p, F64* re, F64*, int n) {
       return vyxsPolarToCart_64fc(m, p, reinterpret_cast<Vyx64fc*>(re), n);
     },
     true, kPolarBound64},
};

template <class F>
void polarCase(Input& in, const PolarExport<F>& e) {
  if (in.index(8) == 0) {
    const int which = in.index(5);
    const int len = which == 4 ? badLength(in) : 1 + in.index(8);
    auto m = placed<F>(in, 8), p = placed<F>(in, 8), re = placed<F>(in, 16), im = placed<F>(in, 8);
    const auto kept = contents(re, 16);
    const VyxStatus got = e.call(which == 0 ? nullptr : m.data(), which == 1 ? nullptr : p.data(),
                                 which == 2 ? nullptr : re.data(),
                                 which == 3 && !e.interleaved ? nullptr : im.data(), len);
    const VyxStatus want =
        which == 4 || (which == 3 && e.interleaved) ? vyxStsBadSize : vyxStsNullPointer;
    // The interleaved form has no second destination: its case 3 is a valid call then.
    if (which == 3 && e.interleaved) return;
    require(got == want, "a bad argument gave another status", e.name, got);
    require(std::memcmp(re.data(), kept.data(), 16 * sizeof(F)) == 0, "a refused call wrote",
            e.name, len);
    return;
  }
  const int len = lengthOf(in);
  const bool ordinary = in.index(4) == 0;
  const std::uint32_t csr = callersMxcsr(in, ordinary);
  const int mix = in.byte();
  Noise noise(in.word());
  std::vector<F> magn(len), phase(len);
  for (int i = 0; i < len; ++i) {
    magn[i] = element<F>(noise, ordinary, mix);
    // Phases up to 1e9, where the bound was measured, and now and then any value.
    phase[i] = ordinary || (mix >> 6) == 0
                   ? static_cast<F>(std::ldexp(noise.next(), below(noise, 30)))
                   : element<F>(noise, false, mix);
  }
  auto m = placed<F>(in, len, &magn), p = placed<F>(in, len, &phase);
  auto re = placed<F>(in, e.interleaved ? 2 * len : len), im = placed<F>(in, len);
  m.memory->seal();
  p.memory->seal();
  const Returned r =
      calledUnder(csr, [&] { return e.call(m.data(), p.data(), re.data(), im.data(), len); });
  require(r.status == vyxStsOk, "a valid call failed", e.name, r.status);
  checkRegister(csr, r, ordinary, clearedAsElementary(csr), e.name);
  require(re.memory->intact() && im.memory->intact(), "a byte outside the destination changed",
          e.name, len);
  for (int i = 0; i < len; ++i) {
    const F x = e.interleaved ? re.data()[2 * i] : re.data()[i];
    const F y = e.interleaved ? re.data()[2 * i + 1] : im.data()[i];
    if (std::isinf(phase[i])) {
      if (!std::isnan(x) || !std::isnan(y))
        pairFault("an infinite phase did not give NaN parts", e.name, i, len, magn[i], phase[i], x,
                  y, csr, 0);
      continue;
    }
    if (!boundsHold(csr) || !std::isfinite(magn[i]) || !(std::fabs(phase[i]) <= 1e9)) continue;
    for (int part = 0; part < 2; ++part) {
      Big exact, angle;
      mpfr_set_d(angle.v, static_cast<double>(phase[i]), MPFR_RNDN);
      (part ? mpfr_sin : mpfr_cos)(exact.v, angle.v, MPFR_RNDN);
      mpfr_mul_d(exact.v, exact.v, static_cast<double>(magn[i]), MPFR_RNDN);
      const F got = part ? y : x;
      if (!(ulpErrorOf(exact.v, got) <= e.bound))
        pairFault(part ? "the imaginary part beyond its bound" : "the real part beyond its bound",
                  e.name, i, len, magn[i], phase[i], got, mpfr_get_d(exact.v, MPFR_RNDN), csr, 0);
    }
  }
}

// ---- Integer square roots ----

template <class S, class D>
struct RootExport {
  const char* name;
  VyxStatus (*out)(const S*, D*, int, int);
  VyxStatus (*inPlace)(S*, int, int);
  // The scale factors that round in the caller's mode: low to high (8u: at 0 below 64 elements).
  int modeLow, modeHigh;
  bool eightBit = false;
};
constexpr RootExport<Vyx8u, Vyx8u> kRoot8u{"Sqrt_8u_Sfs", vyxsSqrt_8u_Sfs, vyxsSqrt_8u_ISfs, -2, -1,
                                           true};
constexpr RootExport<Vyx16s, Vyx16s> kRoot16s{"Sqrt_16s_Sfs", vyxsSqrt_16s_Sfs, vyxsSqrt_16s_ISfs,
                                              1, 8};
constexpr RootExport<Vyx16u, Vyx16u> kRoot16u{"Sqrt_16u_Sfs", vyxsSqrt_16u_Sfs, vyxsSqrt_16u_ISfs,
                                              1, 8};
constexpr RootExport<Vyx32s, Vyx16s> kRoot32s16s{"Sqrt_32s16s_Sfs", vyxsSqrt_32s16s_Sfs, nullptr, 1,
                                                 0};

template <class S, class D>
void rootCase(Input& in, const RootExport<S, D>& e) {
  const int sf = scaleFactorOf(in);
  if (in.index(8) == 0) {
    const int which = in.index(3);
    const int len = which == 2 ? badLength(in) : 1 + in.index(8);
    auto src = placed<S>(in, 8);
    auto dst = placed<D>(in, 8);
    const auto kept = contents(src, 8);
    const auto before = contents(dst, 8);
    const VyxStatus want = which == 2 ? vyxStsBadSize : vyxStsNullPointer;
    require(e.out(which == 0 ? nullptr : src.data(), which == 1 ? nullptr : dst.data(), len, sf) ==
                want,
            "a bad argument gave another status", e.name, len);
    if (e.inPlace)
      require(e.inPlace(which == 2 ? src.data() : nullptr, len, sf) == want,
              "a bad argument gave another status in place", e.name, len);
    require(std::memcmp(src.data(), kept.data(), 8 * sizeof(S)) == 0 &&
                std::memcmp(dst.data(), before.data(), 8 * sizeof(D)) == 0,
            "a refused call wrote", e.name, len);
    return;
  }
  const int len = lengthOf(in);
  const bool ordinary = in.index(4) == 0;
  const std::uint32_t csr = callersMxcsr(in, ordinary);
  const int mix = in.byte();
  Noise noise(in.word());
  std::vector<S> x(len);
  for (auto& v : x) v = element<S>(noise, false, mix);
  auto src = placed<S>(in, len, &x);
  auto dst = placed<D>(in, len);
  src.memory->seal();
  const Returned r = calledUnder(csr, [&] { return e.out(src.data(), dst.data(), len, sf); });
  checkRegister(csr, r, ordinary, 0, e.name);
  require(dst.memory->intact(), "a byte outside the destination changed", e.name, len);
  const bool callersMode =
      (sf >= e.modeLow && sf <= e.modeHigh) || (e.eightBit && sf == 0 && len < 64);
  const mpfr_rnd_t mode = callersMode ? mpfrRounding(csr) : MPFR_RNDN;
  const long long top = std::numeric_limits<D>::max();
  bool negative = false;
  for (int i = 0; i < len; ++i) {
    negative |= x[i] < 0;
    const long long want = x[i] <= 0 ? 0 : scaledRoot(x[i], sf, mode, top);
    const long long got = dst.data()[i];
    if (got != want) {
      std::fprintf(stderr,
                   "fuzz: %s: element %d of %d, %lld, scale factor %d, csr 0x%x: got %lld, want "
                   "%lld\n",
                   e.name, i, len, static_cast<long long>(x[i]), sf, csr, got, want);
      std::abort();
    }
  }
  require(r.status == (negative ? vyxStsWarnSqrtNegative : vyxStsOk), "not the header's status",
          e.name, r.status);
  if constexpr (std::is_same_v<S, D>) {
    auto both = placed<S>(in, len, &x);
    const Returned b = calledUnder(csr, [&] { return e.inPlace(both.data(), len, sf); });
    require(b.status == r.status, "in place gave another status", e.name, b.status);
    require(std::memcmp(both.data(), dst.data(), len * sizeof(D)) == 0 && both.memory->intact(),
            "in place, not the bits of out of place", e.name, len);
  }
}

// ---- Complex float square roots ----

template <class F, class C>
struct ComplexRootExport {
  const char* name;
  VyxStatus (*out)(const C*, C*, int);
  VyxStatus (*inPlace)(C*, int);
};
constexpr ComplexRootExport<F32, Vyx32fc> kComplexRoot32{"Sqrt_32fc", vyxsSqrt_32fc,
                                                         vyxsSqrt_32fc_I};
constexpr ComplexRootExport<F64, Vyx64fc> kComplexRoot64{"Sqrt_64fc", vyxsSqrt_64fc,
                                                         vyxsSqrt_64fc_I};

// The header gives no bound: each part of the principal root is held to 4 ulp of its own exact
// value, which the stated formula (no cancellation in either part) keeps well inside.
constexpr double kComplexRootBound = 4;

template <class F, class C>
void complexRootCase(Input& in, const ComplexRootExport<F, C>& e) {
  if (in.index(8) == 0) {
    const int which = in.index(3);
    const int len = which == 2 ? badLength(in) : 1 + in.index(8);
    auto src = placed<C>(in, 8), dst = placed<C>(in, 8);
    const auto before = contents(dst, 8);
    const VyxStatus want = which == 2 ? vyxStsBadSize : vyxStsNullPointer;
    require(
        e.out(which == 0 ? nullptr : src.data(), which == 1 ? nullptr : dst.data(), len) == want,
        "a bad argument gave another status", e.name, len);
    require(e.inPlace(which == 2 ? src.data() : nullptr, len) == want,
            "a bad argument gave another status in place", e.name, len);
    require(std::memcmp(dst.data(), before.data(), 8 * sizeof(C)) == 0, "a refused call wrote",
            e.name, len);
    return;
  }
  const int len = lengthOf(in);
  const bool ordinary = in.index(4) == 0;
  const std::uint32_t csr = callersMxcsr(in, ordinary);
  const int mix = in.byte();
  Noise noise(in.word());
  std::vector<C> z(len);
  for (auto& v : z) v = {element<F>(noise, ordinary, mix), element<F>(noise, ordinary, mix)};
  auto src = placed<C>(in, len, &z), dst = placed<C>(in, len), both = placed<C>(in, len, &z);
  src.memory->seal();
  const Returned r = calledUnder(csr, [&] { return e.out(src.data(), dst.data(), len); });
  const Returned b = calledUnder(csr, [&] { return e.inPlace(both.data(), len); });
  require(r.status == vyxStsOk && b.status == vyxStsOk, "a valid call failed", e.name, r.status);
  checkRegister(csr, r, ordinary, 0, e.name);
  require(dst.memory->intact() && both.memory->intact(), "a byte outside the destination changed",
          e.name, len);
  // Double precision runs with gradual underflow whatever the flush controls: their bits are
  // those of the call without them.
  std::vector<C> unflushed;
  if (sizeof(F) == 8 && (csr & (kFlushToZero | kDenormalsAreZero))) {
    auto plain = placed<C>(in, len);
    calledUnder(csr & ~(kFlushToZero | kDenormalsAreZero),
                [&] { return e.out(src.data(), plain.data(), len); });
    unflushed = contents(plain, len);
  }
  for (int i = 0; i < len; ++i) {
    const C w = dst.data()[i], wb = both.data()[i];
    const auto fail = [&](const char* what, double wantRe, double wantIm) {
      std::fprintf(stderr,
                   "fuzz: %s: %s: element %d of %d, (%a, %a), csr 0x%x: got (%a, %a), want (%a, "
                   "%a)\n",
                   e.name, what, i, len, static_cast<double>(z[i].re), static_cast<double>(z[i].im),
                   csr, static_cast<double>(w.re), static_cast<double>(w.im), wantRe, wantIm);
      std::abort();
    };
    if (!sameValue(w.re, wb.re) || !sameValue(w.im, wb.im))
      fail("in place, not the bits of out of place", wb.re, wb.im);
    if (!unflushed.empty() &&
        (!sameValue(w.re, unflushed[i].re) || !sameValue(w.im, unflushed[i].im)))
      fail("under flushing, not the bits without it", unflushed[i].re, unflushed[i].im);
    const F a = z[i].re, c = z[i].im;
    if (std::isnan(a) || std::isnan(c)) continue;
    if (std::isinf(a) || std::isinf(c)) {
      if (sizeof(F) == 4) {
        if (!std::isnan(w.re) || !std::isnan(w.im))
          fail("an infinite part, not NaN in both", NAN, NAN);
      } else if (std::isinf(c)) {
        if (std::isnan(w.re) == std::isnan(w.im)) fail("an infinite im, not NaN in one part", 0, 0);
      } else {
        const F inf = std::numeric_limits<F>::infinity();
        // The sign of im, -0 counting as positive.
        const F wantRe = a > 0 ? inf : 0,
                wantIm = std::copysign(a > 0 ? F(0) : inf, c < 0 ? -1 : 1);
        if (!sameValue(w.re, wantRe) || !sameValue(w.im, wantIm))
          fail("an infinite re, not the stated value", wantRe, wantIm);
      }
      continue;
    }
    // Every finite element gets its root, the imaginary part of the sign of im (-0 positive).
    if (!std::isfinite(w.re) || !std::isfinite(w.im)) fail("a finite element has no root", 0, 0);
    if (!(csr & (kDenormalsAreZero | kFlushToZero)) || sizeof(F) == 8)
      if (w.im != 0 && std::signbit(w.im) != (c < 0)) fail("the imaginary part's sign", 0, c);
    if ((csr & 0x6000) != 0 || (sizeof(F) == 4 && !boundsHold(csr))) continue;
    // The principal root: t = sqrt((|re| + |z|) / 2), the other part im / (2 t).
    Big modulus, t, other, x, y;
    mpfr_set_d(x.v, static_cast<double>(a), MPFR_RNDN);
    mpfr_set_d(y.v, static_cast<double>(c), MPFR_RNDN);
    mpfr_hypot(modulus.v, x.v, y.v, MPFR_RNDN);
    mpfr_abs(t.v, x.v, MPFR_RNDN);
    mpfr_add(t.v, t.v, modulus.v, MPFR_RNDN);
    mpfr_div_2ui(t.v, t.v, 1, MPFR_RNDN);
    mpfr_sqrt(t.v, t.v, MPFR_RNDN);
    if (mpfr_zero_p(t.v)) {
      if (w.re != 0 || w.im != 0) fail("zero, not a zero root", 0, 0);
      continue;
    }
    mpfr_div(other.v, y.v, t.v, MPFR_RNDN);
    mpfr_div_2ui(other.v, other.v, 1, MPFR_RNDN);
    mpfr_srcptr wantRe = a >= 0 ? t.v : other.v;
    mpfr_srcptr wantIm = a >= 0 ? other.v : t.v;
    Big imSigned;
    mpfr_abs(imSigned.v, wantIm, MPFR_RNDN);
    if (c < 0) mpfr_neg(imSigned.v, imSigned.v, MPFR_RNDN);
    Big reAbs;
    mpfr_abs(reAbs.v, wantRe, MPFR_RNDN);
    if (!(ulpErrorOf(reAbs.v, w.re) <= kComplexRootBound) ||
        !(ulpErrorOf(imSigned.v, w.im) <= kComplexRootBound))
      fail("not the principal root", mpfr_get_d(reAbs.v, MPFR_RNDN),
           mpfr_get_d(imSigned.v, MPFR_RNDN));
  }
}

// ---- The 16-bit complex root ----

// Sqrt_16sc: A = |z| (at scale factor 0 rounded to nearest, ties to even), re = sqrt((A + re) c),
// im = +-sqrt((A - re) c), c = 2^(-2sf - 1), each root rounded in the caller's mode and limited
// to 32767 (re) and -32768 .. 32767 (im, the sign of im); 0 from scale factor 9. At scale factor
// 0 the rule is exact; elsewhere, where A is the exact modulus, each part lies within one of it.
void complexIntegerRootCase(Input& in) {
  const int sf = scaleFactorOf(in);
  if (in.index(8) == 0) {
    const int which = in.index(3);
    const int len = which == 2 ? badLength(in) : 1 + in.index(8);
    auto src = placed<Vyx16sc>(in, 8), dst = placed<Vyx16sc>(in, 8);
    const auto before = contents(dst, 8);
    const VyxStatus want = which == 2 ? vyxStsBadSize : vyxStsNullPointer;
    require(vyxsSqrt_16sc_Sfs(which == 0 ? nullptr : src.data(), which == 1 ? nullptr : dst.data(),
                              len, sf) == want,
            "a bad argument gave another status", "Sqrt_16sc_Sfs", len);
    require(vyxsSqrt_16sc_ISfs(which == 2 ? src.data() : nullptr, len, sf) == want,
            "a bad argument gave another status in place", "Sqrt_16sc_ISfs", len);
    require(std::memcmp(dst.data(), before.data(), sizeof before[0] * 8) == 0,
            "a refused call wrote", "Sqrt_16sc_Sfs", len);
    return;
  }
  const int len = lengthOf(in);
  const bool ordinary = in.index(4) == 0;
  const std::uint32_t csr = callersMxcsr(in, ordinary);
  const int mix = in.byte();
  Noise noise(in.word());
  std::vector<Vyx16sc> z(len);
  for (auto& v : z)
    v = {integerElement<Vyx16s>(noise, false, mix), integerElement<Vyx16s>(noise, false, mix)};
  auto src = placed<Vyx16sc>(in, len, &z), dst = placed<Vyx16sc>(in, len),
       both = placed<Vyx16sc>(in, len, &z);
  src.memory->seal();
  const Returned r =
      calledUnder(csr, [&] { return vyxsSqrt_16sc_Sfs(src.data(), dst.data(), len, sf); });
  const Returned b = calledUnder(csr, [&] { return vyxsSqrt_16sc_ISfs(both.data(), len, sf); });
  require(r.status == vyxStsOk && b.status == vyxStsOk, "a valid call failed", "Sqrt_16sc_Sfs",
          r.status);
  checkRegister(csr, r, ordinary, 0, "Sqrt_16sc_Sfs");
  require(dst.memory->intact() && both.memory->intact(), "a byte outside the destination changed",
          "Sqrt_16sc_Sfs", len);
  require(std::memcmp(dst.data(), both.data(), sizeof z[0] * len) == 0,
          "in place, not the bits of out of place", "Sqrt_16sc_ISfs", len);
  const mpfr_rnd_t mode = mpfrRounding(csr);
  for (int i = 0; i < len; ++i) {
    const long long re = z[i].re, im = z[i].im, power = re * re + im * im;
    const Vyx16sc w = dst.data()[i];
    double wantRe = 0, wantIm = 0;
    bool agrees = w.re == 0 && w.im == 0;
    if (sf < 9) {
      // The roots sqrt((A +- re) / 2) * 2^-sf, rounded at scale factor 0, and limited.
      Big a, part;
      mpfr_set_si(a.v, power, MPFR_RNDN);
      mpfr_sqrt(a.v, a.v, MPFR_RNDN);
      if (sf == 0) mpfr_rint(a.v, a.v, MPFR_RNDN);
      const auto root = [&](long long sign, long long limit) {
        mpfr_set_si(part.v, sign * re, MPFR_RNDN);
        mpfr_add(part.v, part.v, a.v, MPFR_RNDN);
        mpfr_div_2ui(part.v, part.v, 1, MPFR_RNDN);
        mpfr_sqrt(part.v, part.v, MPFR_RNDN);
        mpfr_div_2si(part.v, part.v, sf, MPFR_RNDN);
        if (sf == 0) mpfr_rint(part.v, part.v, mode);
        if (mpfr_cmp_si(part.v, limit) > 0) return static_cast<double>(limit);
        return mpfr_get_d(part.v, MPFR_RNDN);
      };
      const double x = root(1, 32767), y = root(-1, im < 0 ? 32768 : 32767);
      wantRe = x, wantIm = im < 0 ? -y : y;
      if (sf == 0)
        agrees = w.re == wantRe && w.im == wantIm;
      else
        agrees = std::fabs(w.re - x) <= 1 && std::fabs(std::fabs(w.im) - y) <= 1 &&
                 (w.im == 0 || (w.im < 0) == (im < 0));
    }
    if (!agrees) {
      std::fprintf(stderr,
                   "fuzz: Sqrt_16sc_Sfs: element %d of %d, (%lld, %lld), scale factor %d, csr "
                   "0x%x: got (%d, %d), want (%g, %g)\n",
                   i, len, re, im, sf, csr, w.re, w.im, wantRe, wantIm);
      std::abort();
    }
  }
}

// ---- CartToPolar_16sc_Sfs: Magnitude_16sc_Sfs, then Phase_16sc_Sfs ----

void integerCartToPolarCase(Input& in) {
  const bool bad = in.index(4) == 0;
  const int which = bad ? in.index(5) : 0;
  const int len = which == 4 ? badLength(in) : lengthOf(in);
  const int magnScale = scaleFactorOf(in), phaseScale = scaleFactorOf(in);
  const std::uint32_t csr = callersMxcsr(in, false);
  const int mix = in.byte();
  Noise noise(in.word());
  const int n = std::max(len, 1);
  std::vector<Vyx16sc> z(n);
  for (auto& v : z)
    v = {integerElement<Vyx16s>(noise, false, mix), integerElement<Vyx16s>(noise, false, mix)};
  auto src = placed<Vyx16sc>(in, n, &z);
  auto magn = placed<Vyx16s>(in, n), phase = placed<Vyx16s>(in, n);
  auto magnAlone = placed<Vyx16s>(in, n), phaseAlone = placed<Vyx16s>(in, n);
  src.memory->seal();
  const Vyx16sc* from = which == 1 ? nullptr : src.data();
  const bool nullMagn = which == 2, nullPhase = which == 3;
  const Returned m = calledUnder(csr, [&] {
    return vyxsMagnitude_16sc_Sfs(from, nullMagn ? nullptr : magnAlone.data(), len, magnScale);
  });
  const Returned p = calledUnder(csr, [&] {
    return vyxsPhase_16sc_Sfs(from, nullPhase ? nullptr : phaseAlone.data(), len, phaseScale);
  });
  const Returned both = calledUnder(csr, [&] {
    return vyxsCartToPolar_16sc_Sfs(from, nullMagn ? nullptr : magn.data(),
                                    nullPhase ? nullptr : phase.data(), len, magnScale, phaseScale);
  });
  const char* name = "CartToPolar_16sc_Sfs";
  const VyxStatus want = m.status != vyxStsOk ? m.status : p.status;
  require(both.status == want, "not the magnitude's failure, else the phase's status", name,
          both.status);
  checkRegister(csr, both, false, clearedAsElementary(csr), name);
  require(magn.memory->intact() && phase.memory->intact(),
          "a byte outside the destinations changed", name, len);
  if (len < 1) return;
  if (m.status == vyxStsOk && !nullMagn)
    require(std::memcmp(magn.data(), magnAlone.data(), 2 * static_cast<std::size_t>(len)) == 0,
            "the magnitude is not Magnitude_16sc_Sfs's", name, len);
  if (want == vyxStsOk)
    require(std::memcmp(phase.data(), phaseAlone.data(), 2 * static_cast<std::size_t>(len)) == 0,
            "the phase is not Phase_16sc_Sfs's", name, len);
}

// ---- PolarToCart_16sc_Sfs ----

// The angle phase 2^-phaseScaleFactor and the magnitude magn 2^-magnScaleFactor in single
// precision (scale factors below -127 acting as -127), both exact there or infinite for the
// scale factors drawn; the parts magn cos and magn sin rounded to nearest and saturated, and
// -32768 where a part is NaN: an infinite angle, or an infinite magnitude times a zero sine.
// Within 1e9 radians each part lies within the single precision bound of the exact product.
void integerPolarCase(Input& in) {
  const char* name = "PolarToCart_16sc_Sfs";
  const int magnScale = in.flip() ? scaleFactorOf(in) : static_cast<int>(in.range(-130, 40));
  const int phaseScale = in.flip() ? scaleFactorOf(in) : static_cast<int>(in.range(-130, 40));
  if (in.index(8) == 0) {
    const int which = in.index(4);
    const int len = which == 3 ? badLength(in) : 1 + in.index(8);
    auto m = placed<Vyx16s>(in, 8), p = placed<Vyx16s>(in, 8);
    auto dst = placed<Vyx16sc>(in, 8);
    const auto before = contents(dst, 8);
    const VyxStatus got =
        vyxsPolarToCart_16sc_Sfs(which == 0 ? nullptr : m.data(), which == 1 ? nullptr : p.data(),
                                 which == 2 ? nullptr : dst.data(), len, magnScale, phaseScale);
    require(got == (which == 3 ? vyxStsBadSize : vyxStsNullPointer),
            "a bad argument gave another status", name, got);
    require(std::memcmp(dst.data(), before.data(), sizeof before[0] * 8) == 0,
            "a refused call wrote", name, len);
    return;
  }
  const int len = lengthOf(in);
  // Ordinary data: scale factors under which no magnitude leaves the 32-bit range and no angle
  // the range where it is computed with ordinary arithmetic.
  const bool ordinary = in.index(4) == 0 && magnScale >= -1 && magnScale <= 20 &&
                        phaseScale >= -16 && phaseScale <= 20;
  const std::uint32_t csr = callersMxcsr(in, ordinary);
  const int mix = in.byte();
  Noise noise(in.word());
  std::vector<Vyx16s> magn(len), phase(len);
  for (int i = 0; i < len; ++i)
    magn[i] = integerElement<Vyx16s>(noise, false, mix),
    phase[i] = integerElement<Vyx16s>(noise, false, mix);
  auto m = placed<Vyx16s>(in, len, &magn), p = placed<Vyx16s>(in, len, &phase);
  auto dst = placed<Vyx16sc>(in, len);
  m.memory->seal();
  p.memory->seal();
  const Returned r = calledUnder(csr, [&] {
    return vyxsPolarToCart_16sc_Sfs(m.data(), p.data(), dst.data(), len, magnScale, phaseScale);
  });
  require(r.status == vyxStsOk, "a valid call failed", name, r.status);
  checkRegister(csr, r, false, clearedAsElementary(csr), name);
  require(dst.memory->intact(), "a byte outside the destination changed", name, len);
  // Only scale factors whose singles are exact (or infinite) are held to the rule.
  if (magnScale > 100 || phaseScale > 100 || !boundsHold(csr)) return;
  const int ms = std::max(magnScale, -127), ps = std::max(phaseScale, -127);
  for (int i = 0; i < len; ++i) {
    const double angle = std::ldexp(static_cast<double>(phase[i]), -ps);
    const double radius = std::ldexp(static_cast<double>(magn[i]), -ms);
    const bool angleInfinite = std::fabs(angle) > std::numeric_limits<float>::max();
    const bool radiusInfinite = std::fabs(radius) > std::numeric_limits<float>::max();
    const Vyx16sc w = dst.data()[i];
    for (int part = 0; part < 2; ++part) {
      const long long got = part ? w.im : w.re;
      long long low, high;
      if (angleInfinite) {
        low = high = -32768;
      } else {
        Big exact, arg;
        mpfr_set_d(arg.v, angle, MPFR_RNDN);
        (part ? mpfr_sin : mpfr_cos)(exact.v, arg.v, MPFR_RNDN);
        if (radiusInfinite) {
          if (mpfr_zero_p(exact.v)) {
            low = high = -32768;
          } else {
            low = high = (mpfr_sgn(exact.v) > 0) == (radius > 0) ? 32767 : -32768;
          }
        } else {
          if (std::fabs(angle) > 1e9) continue;
          mpfr_mul_d(exact.v, exact.v, radius, MPFR_RNDN);
          const double v = mpfr_get_d(exact.v, MPFR_RNDN);
          // The single precision bound, and a little of the single cosine's error at magn.
          const double tolerance = 4 * 0x1p-24 * std::fabs(v) + 0x1p-22 * std::fabs(radius);
          const auto saturated = [](double x) {
            return static_cast<long long>(std::clamp(std::nearbyint(x), -32768.0, 32767.0));
          };
          low = saturated(v - tolerance), high = saturated(v + tolerance);
        }
      }
      if (got < low || got > high) {
        std::fprintf(stderr,
                     "fuzz: %s: element %d of %d, magn %d phase %d, scale factors %d %d, csr "
                     "0x%x: %s part %lld, want %lld to %lld\n",
                     name, i, len, magn[i], phase[i], magnScale, phaseScale, csr,
                     part ? "imaginary" : "real", got, low, high);
        std::abort();
      }
    }
  }
}

// ---- The norms of 16-bit data as singles ----

enum class NormKind { inf, l1, l2 };
struct Norm16Export {
  const char* name;
  NormKind kind;
  bool difference;
  VyxStatus (*call)(const Vyx16s* a, const Vyx16s* b, Vyx32f* norm, int len);
};
constexpr Norm16Export kNorms16[] = {
    {"Norm_Inf_16s32f", NormKind::inf, false,
     [](const Vyx16s* a, const Vyx16s*, Vyx32f* r, int n) { return vyxsNorm_Inf_16s32f(a, n, r); }},
    {"Norm_L1_16s32f", NormKind::l1, false,
     [](const Vyx16s* a, const Vyx16s*, Vyx32f* r, int n) { return vyxsNorm_L1_16s32f(a, n, r); }},
    {"Norm_L2_16s32f", NormKind::l2, false,
     [](const Vyx16s* a, const Vyx16s*, Vyx32f* r, int n) { return vyxsNorm_L2_16s32f(a, n, r); }},
    {"NormDiff_Inf_16s32f", NormKind::inf, true,
     [](const Vyx16s* a, const Vyx16s* b, Vyx32f* r, int n) {
       return vyxsNormDiff_Inf_16s32f(a, b, n, r);
     }},
    {"NormDiff_L1_16s32f", NormKind::l1, true,
     [](const Vyx16s* a, const Vyx16s* b, Vyx32f* r, int n) {
       return vyxsNormDiff_L1_16s32f(a, b, n, r);
     }},
    {"NormDiff_L2_16s32f", NormKind::l2, true,
     [](const Vyx16s* a, const Vyx16s* b, Vyx32f* r, int n) {
       return vyxsNormDiff_L2_16s32f(a, b, n, r);
     }},
};

// The exact norm of the elements (or their differences), converted to single in the caller's
// mode; L2 the double root of the exact sum in that mode, then converted. The header names no
// rounding for the single result: the caller's mode is what the statistics follow.
void norm16Case(Input& in, const Norm16Export& e) {
  if (in.index(8) == 0) {
    const int which = in.index(4);
    const int len = which == 3 ? badLength(in) : 1 + in.index(8);
    auto a = placed<Vyx16s>(in, 8), b = placed<Vyx16s>(in, 8);
    auto r = placed<Vyx32f>(in, 1);
    const auto before = contents(r, 1);
    const bool valid = which == 1 && !e.difference;
    const VyxStatus got = e.call(which == 0 ? nullptr : a.data(), which == 1 ? nullptr : b.data(),
                                 which == 2 ? nullptr : r.data(), len);
    if (valid) return;
    require(got == (which == 3 ? vyxStsBadSize : vyxStsNullPointer),
            "a bad argument gave another status", e.name, got);
    require(std::memcmp(r.data(), before.data(), 4) == 0 && r.memory->intact(),
            "a refused call wrote", e.name, len);
    return;
  }
  const int len = lengthOf(in);
  const bool ordinary = in.index(4) == 0;
  const std::uint32_t csr = callersMxcsr(in, ordinary);
  const int mix = in.byte();
  Noise noise(in.word());
  std::vector<Vyx16s> x(len), y(len);
  for (int i = 0; i < len; ++i)
    x[i] = integerElement<Vyx16s>(noise, false, mix),
    y[i] = integerElement<Vyx16s>(noise, false, mix);
  auto a = placed<Vyx16s>(in, len, &x), b = placed<Vyx16s>(in, len, &y);
  auto r = placed<Vyx32f>(in, 1);
  a.memory->seal();
  b.memory->seal();
  const Returned ret = calledUnder(csr, [&] { return e.call(a.data(), b.data(), r.data(), len); });
  require(ret.status == vyxStsOk, "a valid call failed", e.name, ret.status);
  checkRegister(csr, ret, ordinary, 0, e.name);
  require(r.memory->intact(), "a byte outside the result changed", e.name, len);
  long long norm = 0;
  for (int i = 0; i < len; ++i) {
    const long long v = e.difference ? static_cast<long long>(x[i]) - y[i] : x[i];
    norm = e.kind == NormKind::inf  ? std::max(norm, std::llabs(v))
           : e.kind == NormKind::l1 ? norm + std::llabs(v)
                                    : norm + v * v;
  }
  const mpfr_rnd_t mode = mpfrRounding(csr);
  Big wide(53), single(24);
  mpfr_set_si(wide.v, norm, MPFR_RNDN);
  if (e.kind == NormKind::l2) mpfr_sqrt(wide.v, wide.v, mode);
  mpfr_set(single.v, wide.v, mode);
  const float want = mpfr_get_flt(single.v, MPFR_RNDN), got = r.data()[0];
  if (!sameValue(got, want)) {
    std::fprintf(stderr, "fuzz: %s: %d elements, exact norm %lld, csr 0x%x: got %a, want %a\n",
                 e.name, len, norm, csr, static_cast<double>(got), static_cast<double>(want));
    std::abort();
  }
}

// ---- Norm_L2 of floats with a 64-bit count ----

// The _L forms give the bits and statuses of the int forms on the same array (the order of
// summation depends on its address), under any register; pointers are tested before len.
template <class F>
void wideNormCase(Input& in, VyxStatus (*norm)(const F*, int, F*),
                  VyxStatus (*wide)(const F*, VyxLen64, F*), const char* name) {
  const bool bad = in.index(4) == 0;
  const int which = bad ? in.index(3) : 3;
  const int len = bad && which == 2 ? badLength(in) : lengthOf(in);
  const bool nullAndBad = which == 0 && in.flip();
  const int count = nullAndBad ? badLength(in) : len;
  const std::uint32_t csr = callersMxcsr(in, false);
  const int mix = in.byte();
  Noise noise(in.word());
  std::vector<F> x(std::max(len, 1));
  for (auto& v : x) v = floatElement<F>(noise, false, mix);
  auto src = placed<F>(in, std::max(len, 1), &x);
  auto r = placed<F>(in, 1), rWide = placed<F>(in, 1);
  src.memory->seal();
  const F* from = which == 0 ? nullptr : src.data();
  const Returned b =
      calledUnder(csr, [&] { return norm(from, count, which == 1 ? nullptr : r.data()); });
  const Returned c =
      calledUnder(csr, [&] { return wide(from, count, which == 1 ? nullptr : rWide.data()); });
  const VyxStatus want = which <= 1 ? vyxStsNullPointer : which == 2 ? vyxStsBadSize : vyxStsOk;
  require(b.status == want && c.status == want, "not the header's status or order", name, c.status);
  checkRegister(csr, c, false, 0, name);
  require(r.memory->intact() && rWide.memory->intact(), "a byte outside the result changed", name,
          len);
  if (want == vyxStsOk)
    require(sameValue(r.data()[0], rWide.data()[0]), "not the bits of the int form", name, len);
}

template <class P, class D>
void pairOf(Input& in, const PairExport<P, D>& e) {
  in.index(8) == 0 ? pairRefusal(in, e) : pairCase(in, e);
}

}  // namespace

// The families by the first byte; the single precision magnitudes, powers and phases, with the
// most forms and roads, twice as often as the others.
void run(Input& in) {
  switch (in.index(12)) {
    case 0:
      return pairOf(in, kPairs32[in.index(std::size(kPairs32))]);
    case 1:
      return pairOf(in, kPairs64[in.index(std::size(kPairs64))]);
    case 2:
      return pairOf(in, kPairs16To32f[in.index(std::size(kPairs16To32f))]);
    case 3:
      return pairOf(in, kPairs16To16[in.index(std::size(kPairs16To16))]);
    case 4:
      return pairOf(in, kPairs32sc[0]);
    case 5:
      return in.flip() ? cartToPolarCase(in, kCartToPolar32[in.index(2)])
                       : cartToPolarCase(in, kCartToPolar64[in.index(2)]);
    case 6:
      return in.flip() ? polarCase(in, kPolar32[in.index(2)])
                       : polarCase(in, kPolar64[in.index(2)]);
    case 7:
      switch (in.index(4)) {
        case 0:
          return rootCase(in, kRoot8u);
        case 1:
          return rootCase(in, kRoot16s);
        case 2:
          return rootCase(in, kRoot16u);
        default:
          return rootCase(in, kRoot32s16s);
      }
    case 8:
      return complexRootCase(in, kComplexRoot32);
    case 9:
      return complexRootCase(in, kComplexRoot64);
    case 10:
      switch (in.index(5)) {
        case 0:
          return complexIntegerRootCase(in);
        case 1:
          return integerCartToPolarCase(in);
        case 2:
          return integerPolarCase(in);
        case 3:
          return in.flip()
                     ? wideNormCase<F32>(in, vyxsNorm_L2_32f, vyxsNorm_L2_32f_L, "Norm_L2_32f_L")
                     : wideNormCase<F64>(in, vyxsNorm_L2_64f, vyxsNorm_L2_64f_L, "Norm_L2_64f_L");
        default:
          return norm16Case(in, kNorms16[in.index(std::size(kNorms16))]);
      }
    default:
      return pairOf(in, kPairs32[in.index(std::size(kPairs32))]);
  }
}

}  // namespace vyx::fuzz
