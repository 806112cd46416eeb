// Fuzzed signal generators: Tone, Triangle, VectorSlope, VectorJaehne and the uniform and
// Gaussian random sequences, in every type. The input chooses the export, the length (valid
// ones up to a few thousand, and zero, negative and INT_MIN), null pointers, the placement of
// every array and state (flush against a guard page after it or before it, at any element or
// byte), the caller's MXCSR (rounding mode, flush-to-zero, denormals-are-zero) and the
// arguments over the whole range of their types: NaN, infinities, the ends of the range, the
// limits the headers name and the values just beside them.
//
// Every call: the status is the header's, in the header's order of checks; a refused call
// writes neither the destination nor the phase nor the state; no byte outside the destination
// or the state changes; the caller's MXCSR controls come back as they went in, and on ordinary
// arguments (finite, moderate magnitudes) under the default controls no invalid,
// divide-by-zero or overflow flag is raised. The tones, triangles and ramps are held to long
// double evaluations of their headers' formulas, within bounds of the stated recurrences'
// rounding (the tones' and triangles' phases at every sample, and the phase that each call
// returns, which the next call continues from); the Jaehne signal within its header's figures;
// the integer ramps to the bit (the element in double, fused or not, rounded in the caller's
// mode and saturated). The random sequences: the sizes the header states, Init writing no byte
// past them, values between the bounds, means that fit the distribution, a state of another
// kind refused, and a stream that gives the same values however it is cut into calls (to the
// bit, but for the last bits of the 64f Gaussian values at a cut) and from a byte copy of its
// state.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

#include "fuzz/caller_mode.h"
#include "fuzz/fuzz_input.h"

namespace vyx::fuzz {
namespace {

using Long = long double;
constexpr Long kPiL = 3.141592653589793238462643383279502884L;
constexpr Long kTwoPiL = 2 * kPiL;
// The end of the phases' range as the library reads it: 2pi rounded to double, the largest
// double below 2pi. No float lies between it and 2pi.
constexpr Long kPhaseEnd = static_cast<double>(kTwoPiL);
// So are the ends of the asymmetry's: pi rounded to double, below pi.
constexpr Long kAsymEnd = static_cast<double>(kPiL);

// ---- The caller's environment ----

// The caller's register: the default half the time, else any mode with any flush controls.
std::uint32_t callerFrom(Input& in) { return in.flip() ? kDefaultMxcsr : callerRegister(in); }

// ---- Arguments ----

template <class P>
bool isDenormal(P x) {
  return x != 0 && std::fabs(x) < std::numeric_limits<P>::min();
}

// A value of P over its whole range: mostly uniform in [low, high], else one of the edges, or
// any bit pattern.
template <class P>
P anyValue(Input& in, Long low, Long high, std::initializer_list<P> edges) {
  const int kind = in.index(8);
  if (kind < 5) {
    const Long u = static_cast<Long>(in.word()) * 0x1p-32L;
    return static_cast<P>(low + (high - low) * u);
  }
  if (kind < 7) return edges.begin()[in.index(static_cast<int>(edges.size()))];
  if constexpr (sizeof(P) == 4) {
    return std::bit_cast<P>(in.word());
  } else {
    const std::uint64_t high32 = in.word();
    return std::bit_cast<P>(high32 << 32 | in.word());
  }
}

// Values every float argument meets: NaNs, infinities, zeros, the ends of the range.
template <class P>
struct Edges {
  static constexpr P nan = std::numeric_limits<P>::quiet_NaN();
  static constexpr P inf = std::numeric_limits<P>::infinity();
  static constexpr P max = std::numeric_limits<P>::max();
  static constexpr P tiny = std::numeric_limits<P>::denorm_min();
  static constexpr P least = std::numeric_limits<P>::min();
  // The value of P just below x, or above.
  static P below(P x) { return std::nextafter(x, -inf); }
  static P above(P x) { return std::nextafter(x, inf); }
};

// A length: mostly a valid one up to a few thousand, odd ones and short ones often, else one
// that no call may take.
int lengthFrom(Input& in) {
  const int kind = in.index(16);
  if (kind == 0) return badLength(in);
  if (kind < 6) return static_cast<int>(in.range(1, 40));
  return static_cast<int>(in.rangeOrWide(1, 600, 601, 4500));
}

// ---- The destination ----

template <class T>
class Destination {
 public:
  // Memory for len elements (a few where len is refused), or none where the call takes a null
  // pointer.
  Destination(Input& in, int len, bool null, std::size_t align)
      : count_(len > 0 ? static_cast<std::size_t>(len) : 5),
        memory_(arrayMemoryFor(in, count_ * sizeof(T), static_cast<int>(align))),
        null_(null) {}
  T* data() const { return null_ ? nullptr : reinterpret_cast<T*>(memory_->data()); }
  T at(std::size_t i) const { return valueOf<T>(memory_->data() + i * sizeof(T)); }
  bool intact() const { return memory_->intact(); }
  bool untouched() const {
    const std::uint8_t* p = memory_->data();
    return std::all_of(p, p + memory_->bytes(), [](std::uint8_t b) { return b == test::kJunk; });
  }

 private:
  std::size_t count_;
  std::unique_ptr<Memory> memory_;
  bool null_;
};

// Real and imaginary parts of element i as long doubles.
template <class T>
Long partOf(const T& x, int part) {
  const std::complex<Long> v = Element<T>::value(x);
  return part == 0 ? v.real() : v.imag();
}

// A result against its reference: NaN where the reference is NaN, the reference's infinity,
// otherwise within tolerance (an overflow to infinity only where the reference lies within
// tolerance of the largest value).
template <class C>
bool closeTo(Long got, Long want, Long tolerance) {
  if (std::isnan(want)) return std::isnan(got);
  if (std::isnan(got)) return false;
  if (std::isinf(want)) return got == want;
  const Long largest = std::numeric_limits<C>::max();
  if (std::isinf(got)) return (got > 0) == (want > 0) && std::fabs(want) + tolerance >= largest;
  // Past the range, a directed rounding gives the largest value.
  if (std::is_floating_point_v<C> && std::fabs(want) > largest) want = std::copysign(largest, want);
  return std::fabs(got - want) <= tolerance;
}

[[noreturn]] void mismatch(const char* name, const char* what, std::int64_t n, int part, Long got,
                           Long want, Long tolerance) {
  std::fprintf(stderr, "fuzz: %s: %s at %lld part %d: got %.21Lg, want %.21Lg, allowed %.3Lg\n",
               name, what, static_cast<long long>(n), part, got, want, tolerance);
  std::abort();
}

// The distance between two phases on the circle.
Long circularDistance(Long a, Long b) {
  const Long d = std::fmod(std::fabs(a - b), kTwoPiL);
  return std::min(d, kTwoPiL - d);
}

// A phase returned for the next call: in [0, 2pi), within tolerance of the exact one.
template <class P>
void checkReturnedPhase(const char* name, P got, Long exact, Long tolerance) {
  if (!(got >= 0 && static_cast<Long>(got) < kPhaseEnd))
    mismatch(name, "the returned phase lies outside [0, 2pi)", -1, 0, got, exact, tolerance);
  if (circularDistance(got, exact) > tolerance)
    mismatch(name, "the returned phase is not that of sample len", -1, 0, got, exact, tolerance);
}

// ---- Tone and Triangle ----

// What the members of a generator family differ in.
template <class T>
struct Wave {
  using Part = typename Element<T>::Real;
  static constexpr bool kComplex = !std::is_same_v<Part, T>;
  static constexpr bool kInteger = std::is_integral_v<Part>;
  static constexpr bool kDouble = std::is_same_v<Part, double>;
  // The frequency, phase and asymmetry; the magnitude.
  using P = std::conditional_t<kDouble, double, float>;
  using M = std::conditional_t<kInteger, Vyx16s, P>;
  static constexpr int kParts = kComplex ? 2 : 1;

  static M magnitude(Input& in) {
    if constexpr (kInteger) {
      constexpr M kEdges[] = {32767, 1, 0, -1, -32768, 32766, 16384};
      return in.index(3) == 0 ? kEdges[in.index(7)] : static_cast<M>(in.range(1, 32767));
    } else {
      using E = Edges<P>;
      return anyValue<P>(in, 0, 1e4,
                         {E::nan, E::inf, 0, -0.0, -1, E::max, E::below(E::max), E::max / 4,
                          E::above(E::max / 4), E::tiny, E::least, 1});
    }
  }
  // The output's rounding at a value of size v: 16-bit parts by one unit (half away from zero,
  // or the fast tone's current mode), floats by an ulp or a flushed value.
  static Long outputRounding(Long v, std::uint32_t csr) {
    if constexpr (kInteger) {
      return 1;
    } else {
      return 2 * std::numeric_limits<Part>::epsilon() * std::fabs(v) +
             (flushes(csr) ? std::numeric_limits<Part>::min()
                           : std::numeric_limits<Part>::denorm_min());
    }
  }
  // The tolerance of a value of size v on top of the generator's own.
  static Long partTolerance(Long v, Long generator, std::uint32_t csr) {
    return generator + outputRounding(v, csr);
  }
};

// A frequency over the float range with the limits that the header names, and just beside.
template <class P>
P frequencyFrom(Input& in, Long limit) {
  using E = Edges<P>;
  return anyValue<P>(in, 0, limit,
                     {E::nan,
                      -E::nan,
                      E::inf,
                      -E::inf,
                      0,
                      -0.0,
                      P(0.5),
                      E::below(P(0.5)),
                      E::above(P(0.5)),
                      P(1),
                      E::below(P(1)),
                      -E::tiny,
                      E::tiny,
                      P(0.25),
                      P(2e-7),
                      P(1e-4),
                      P(0.250003),
                      P(1.0 / 16 + 1.6e-5),
                      P(3.0 / 8 - 1.7e-5),
                      P(0.4999),
                      E::below(P(0.25)),
                      P(1e-9)});
}

// A phase over the float range: 0, 2pi as P rounds it and the values beside.
template <class P>
P phaseFrom(Input& in) {
  using E = Edges<P>;
  const P twoPi = static_cast<P>(kTwoPiL);
  return anyValue<P>(in, 0, kTwoPiL,
                     {E::nan, E::inf, -E::inf, 0, -0.0, twoPi, E::below(twoPi), E::above(twoPi),
                      E::below(E::below(twoPi)), -E::tiny, E::tiny, P(kPiL), P(1e10), -1});
}

// How far the tone's recurrences may carry a sample from magn cos(n w + phi), as a fraction of
// magn. A second-order recurrence carries an error made at one step into later samples
// multiplied by at most min(steps, 1/|sin(lag w)|); its coefficient's error acts as such an
// error at every step.
template <class T>
Long toneDrift(std::int64_t n, Long w, std::uint32_t hint) {
  using Traits = Wave<T>;
  const auto growth = [](Long steps, Long angle) {
    const Long s = std::fabs(std::sin(angle));
    return steps * std::min(steps, s == 0 ? steps : 1 / s);
  };
  constexpr Long kDoubleEps = 0x1p-53L;
  // The first values, the coefficient and w in double, from kernels of some 2^-50.
  const Long start = 0x1p-46L;
  if (hint != vyxHintFast) {
    Long g = growth(static_cast<Long>(n + 2), w);
    if constexpr (!Traits::kComplex) g += growth(static_cast<Long>(n / 2 + 2), 2 * w);
    return start + 16 * kDoubleEps * g;
  }
  constexpr bool kDouble = Traits::kDouble;
  constexpr std::int64_t kBlock = kDouble ? 2048 : 1024;
  // The continuation's lag in samples, and its precision.
  constexpr int kLagSamples = (kDouble ? 4 : 8) / Traits::kParts;
  const Long eps = kDouble ? 0x1p-53L : 0x1p-24L;
  const Long inBlock = static_cast<Long>(n % kBlock);
  const Long steps = inBlock / kLagSamples + 2;
  // A block's first two angles are rounded apart, each by some 2^-53 of its distance from the
  // start. The one-step recurrence carries an error of its first two values into sample k of
  // the block multiplied by at most min(k + 1, 1/|sin w|), and the continuation keeps it, as a
  // tone of the same step: near rFreq 0.5 (and 1 for the complex types) it grows through the
  // whole block.
  const Long blockStart = static_cast<Long>(n - n % kBlock) * w;
  const Long sine = std::fabs(std::sin(w));
  const Long carried = std::min(inBlock + 2, sine == 0 ? inBlock + 2 : 1 / sine);
  return start + 16 * eps * growth(steps, kLagSamples * w) +
         16 * kDoubleEps * growth(static_cast<Long>(kLagSamples + 2), w) +
         4 * kDoubleEps * (1 + blockStart) * carried;
}

// The calls of a family, by type.
template <class T>
VyxStatus toneCall(T* dst, int len, typename Wave<T>::M magn, typename Wave<T>::P rFreq,
                   typename Wave<T>::P* phase, VyxsAlgHint hint) {
  if constexpr (std::is_same_v<T, Vyx16s>) return vyxsTone_16s(dst, len, magn, rFreq, phase, hint);
  if constexpr (std::is_same_v<T, Vyx16sc>)
    return vyxsTone_16sc(dst, len, magn, rFreq, phase, hint);
  if constexpr (std::is_same_v<T, Vyx32f>) return vyxsTone_32f(dst, len, magn, rFreq, phase, hint);
  if constexpr (std::is_same_v<T, Vyx32fc>)
    return vyxsTone_32fc(dst, len, magn, rFreq, phase, hint);
  if constexpr (std::is_same_v<T, Vyx64f>) return vyxsTone_64f(dst, len, magn, rFreq, phase, hint);
  if constexpr (std::is_same_v<T, Vyx64fc>)
    return vyxsTone_64fc(dst, len, magn, rFreq, phase, hint);
}

template <class T>
VyxStatus triangleCall(T* dst, int len, typename Wave<T>::M magn, typename Wave<T>::P rFreq,
                       typename Wave<T>::P asym, typename Wave<T>::P* phase) {
  if constexpr (std::is_same_v<T, Vyx16s>)
    return vyxsTriangle_16s(dst, len, magn, rFreq, asym, phase);
  if constexpr (std::is_same_v<T, Vyx16sc>)
    return vyxsTriangle_16sc(dst, len, magn, rFreq, asym, phase);
  if constexpr (std::is_same_v<T, Vyx32f>)
    return vyxsTriangle_32f(dst, len, magn, rFreq, asym, phase);
  if constexpr (std::is_same_v<T, Vyx32fc>)
    return vyxsTriangle_32fc(dst, len, magn, rFreq, asym, phase);
  if constexpr (std::is_same_v<T, Vyx64f>)
    return vyxsTriangle_64f(dst, len, magn, rFreq, asym, phase);
  if constexpr (std::is_same_v<T, Vyx64fc>)
    return vyxsTriangle_64fc(dst, len, magn, rFreq, asym, phase);
}

// The arguments of a tone or triangle call, and the calls that continue it.
template <class T>
struct WaveArguments {
  using Traits = Wave<T>;
  typename Traits::M magn;
  typename Traits::P rFreq, asym, phase;
  bool nullPhase, nullDst;
  // Under denormals-are-zero, a denormal argument may be read as a zero.
  bool anyDenormal() const {
    return isDenormal(magn) || isDenormal(rFreq) || isDenormal(asym) || isDenormal(phase);
  }
  // Finite, moderate values, of which the header promises no flag.
  bool ordinary() const {
    const Long m = magn;
    return m >= 1e-20 && m <= 1e20 && !isDenormal(rFreq) && !isDenormal(phase);
  }
};

// What a tone's and a triangle's call are held to before their samples: no byte outside the
// destination or the phase changed; the status expected(false), or under denormals-are-zero
// with a denormal argument expected(true), that argument read as a zero; a refused call wrote
// neither the destination nor the phase; and under the default register ordinary arguments
// raised no invalid, divide-by-zero or overflow flag. Whether the samples are to be checked:
// not after a refusal, nor where a denormal argument may have read as a zero.
template <class T, class Expected>
bool acceptedWaveCall(const WaveArguments<T>& a, std::uint32_t csr, VyxStatus status,
                      std::uint32_t flags, const Destination<T>& dst, const Memory& phase, int len,
                      const char* name, Expected expected) {
  using P = typename Wave<T>::P;
  require(dst.intact() && phase.intact(), "a byte outside the destination changed", name, len);
  const bool either = denormalsAreZero(csr) && a.anyDenormal();
  require(status == expected(false) || (either && status == expected(true)),
          "the status is not the header's", name, status);
  if (status != vyxStsOk) {
    require(dst.untouched() && sameBytes(phase.data(), &a.phase, sizeof(P)), "a refused call wrote",
            name, status);
    return false;
  }
  if (either) return false;
  if (csr == kDefaultMxcsr && a.ordinary() && (flags & kHuntedFlags) != 0) {
    std::fprintf(stderr, "fuzz: %s len %d magn %La rFreq %La asym %La phase %La\n", name, len,
                 static_cast<Long>(a.magn), static_cast<Long>(a.rFreq), static_cast<Long>(a.asym),
                 static_cast<Long>(a.phase));
    fault("ordinary arguments raised a flag", name, flags);
  }
  return true;
}

// One tone: the statuses in the header's order, the samples against magn cos(2pi rFreq n +
// phase) (and sin in the imaginary part), the returned phase, then as many calls more as the
// input asks, each continuing from the phase the one before returned.
template <class T>
void toneCase(Input& in, const char* name) {
  using Traits = Wave<T>;
  using P = typename Traits::P;
  const Long limit = Traits::kComplex ? 1 : 0.5;
  const std::uint32_t csr = callerFrom(in);
  WaveArguments<T> a{};
  a.magn = Traits::magnitude(in);
  a.rFreq = frequencyFrom<P>(in, limit);
  a.phase = phaseFrom<P>(in);
  a.nullPhase = in.index(32) == 0;
  a.nullDst = in.index(32) == 0;
  constexpr VyxsAlgHint kHints[] = {vyxHintDefault, vyxHintFast, vyxHintPrecise,
                                    static_cast<VyxsAlgHint>(3)};
  const VyxsAlgHint hint = kHints[in.index(4)];
  const int calls = 1 + in.index(3);
  for (int call = 0; call < calls; ++call) {
    const int len = lengthFrom(in);
    Destination<T> dst(in, len, a.nullDst, alignof(typename Traits::Part));
    auto phase = std::make_unique<Memory>(sizeof(P), true, 0);
    std::memcpy(phase->data(), &a.phase, sizeof(P));
    P* pPhase = a.nullPhase ? nullptr : reinterpret_cast<P*>(phase->data());
    std::uint32_t flags;
    const VyxStatus status = callUnder(
        csr, kForbidNone, name,
        [&] { return toneCall(dst.data(), len, a.magn, a.rFreq, pPhase, hint); }, &flags);
    // The statuses in the header's order, the arguments read as the call may read them.
    const auto expected = [&](bool zeroDenormals) {
      const auto read = [&](auto x) -> Long {
        return zeroDenormals && isDenormal(x) ? Long(0) : static_cast<Long>(x);
      };
      const Long magn = read(a.magn), rFreq = read(a.rFreq), ph = read(a.phase);
      if (a.nullPhase) return vyxStsNullPointer;
      if (!(magn > 0)) return vyxStsToneMagnitudeNotPositive;
      if (!(rFreq >= 0 && rFreq < limit)) return vyxStsToneFreqOutOfRange;
      if (!(ph >= 0 && ph < kPhaseEnd)) return vyxStsTonePhaseOutOfRange;
      if (a.nullDst) return vyxStsNullPointer;
      if (len < 1) return vyxStsBadSize;
      return vyxStsOk;
    };
    if (!acceptedWaveCall(a, csr, status, flags, dst, *phase, len, name, expected)) return;
    const Long magn = a.magn, rFreq = a.rFreq, phi = a.phase, w = kTwoPiL * rFreq;
    // An infinite magnitude gives infinities and NaNs, of which the header says nothing; the
    // steps of a magnitude near the least normal double lose their bits to the denormal range.
    const bool finite = std::isfinite(magn) && magn >= 0x1p-1000L;
    for (std::int64_t n = 0; finite && n < len; ++n) {
      const Long angle = w * static_cast<Long>(n) + phi;
      // The phase carries the error of w in double, of some 2^-52 of it, into each sample.
      // Below the normal range the single precision continuation rounds to whole denormals,
      // or under flush-to-zero flushes.
      const Long least = flushes(csr) ? std::numeric_limits<float>::min()
                                      : std::numeric_limits<float>::denorm_min();
      const Long denormals = hint == vyxHintFast && !Traits::kDouble
                                 ? 16 * static_cast<Long>(n % 1024 + 2) * least
                                 : 0;
      // The figures hold in the default environment: the kernels of the first values, called
      // in a directed mode, are held to a looser bound there.
      const Long directed = roundingOf(csr) == Rounding::nearest ? 0 : 0x1p-30L;
      const Long generator = magn * (toneDrift<T>(n, w, hint) + directed +
                                     4 * 0x1p-53L * (std::fabs(w) * static_cast<Long>(n) + 8)) +
                             denormals;
      const Long want[2] = {magn * std::cos(angle), magn * std::sin(angle)};
      for (int part = 0; part < Traits::kParts; ++part) {
        const Long tolerance = Traits::partTolerance(want[part], generator, csr);
        const Long got = partOf(dst.at(static_cast<std::size_t>(n)), part);
        if (!closeTo<typename Traits::Part>(got, want[part], tolerance)) {
          std::fprintf(stderr, "fuzz: %s len %d magn %La rFreq %La phase %La hint %d mxcsr %#x\n",
                       name, len, static_cast<Long>(a.magn), static_cast<Long>(a.rFreq),
                       static_cast<Long>(a.phase), static_cast<int>(hint), csr);
          mismatch(name, "the sample is not the tone's", n, part, got, want[part], tolerance);
        }
      }
    }
    const Long exact = std::fmod(w * static_cast<Long>(len) + phi, kTwoPiL);
    P returned;
    std::memcpy(&returned, phase->data(), sizeof(P));
    checkReturnedPhase(
        name, returned, exact,
        2 * std::numeric_limits<P>::epsilon() * kTwoPiL + 8 * 0x1p-53L * (w * len + kTwoPiL));
    a.phase = returned;
  }
}

// The triangle's value at phase t: +magn at 0, -magn at a = pi + asym, +magn again at 2pi.
Long triangleAt(Long t, Long magn, Long a) {
  const Long b = kTwoPiL - a;
  t = std::fmod(t, kTwoPiL);
  if (t < 0) t += kTwoPiL;
  return t < a ? magn * (1 - 2 * t / a) : magn * (2 * (t - a) / b - 1);
}

// The least and largest values of the triangle over the phases within spread of t.
void triangleRange(Long t, Long spread, Long magn, Long a, Long& least, Long& most) {
  if (spread >= kPiL) {
    least = -magn, most = magn;
    return;
  }
  const Long lo = t - spread, hi = t + spread;
  least = std::min(triangleAt(lo, magn, a), triangleAt(hi, magn, a));
  most = std::max(triangleAt(lo, magn, a), triangleAt(hi, magn, a));
  // A whole turn within: the peak (and the sawtooth's jump); the trough at a.
  if (std::floor(lo / kTwoPiL) != std::floor(hi / kTwoPiL)) {
    most = magn;
    least = std::min(least, triangleAt(0, magn, a));
  }
  if (std::floor((lo - a) / kTwoPiL) != std::floor((hi - a) / kTwoPiL)) least = -magn;
}

// An asymmetry over the float range, with -pi and pi as P rounds them and the values beside.
template <class P>
P asymmetryFrom(Input& in) {
  using E = Edges<P>;
  const P pi = static_cast<P>(kPiL);
  return anyValue<P>(in, -kPiL, kPiL,
                     {E::nan, E::inf, -E::inf, 0, -0.0, pi, -pi, E::below(pi), E::above(pi),
                      E::below(-pi), E::above(-pi), P(-kPiL), P(kPiL), P(3), P(-3)});
}

// One triangle, as the tone: statuses, samples within the triangle's range over the phases that
// the recurrence's rounding may reach, and the returned phase that the next call continues.
template <class T>
void triangleCase(Input& in, const char* name) {
  using Traits = Wave<T>;
  using P = typename Traits::P;
  const std::uint32_t csr = callerFrom(in);
  WaveArguments<T> a{};
  a.magn = Traits::magnitude(in);
  a.rFreq = frequencyFrom<P>(in, 0.5);
  a.asym = asymmetryFrom<P>(in);
  a.phase = phaseFrom<P>(in);
  a.nullPhase = in.index(32) == 0;
  a.nullDst = in.index(32) == 0;
  const int calls = 1 + in.index(3);
  for (int call = 0; call < calls; ++call) {
    const int len = lengthFrom(in);
    Destination<T> dst(in, len, a.nullDst, alignof(typename Traits::Part));
    auto phase = std::make_unique<Memory>(sizeof(P), true, 0);
    std::memcpy(phase->data(), &a.phase, sizeof(P));
    P* pPhase = a.nullPhase ? nullptr : reinterpret_cast<P*>(phase->data());
    std::uint32_t flags;
    const VyxStatus status = callUnder(
        csr, kForbidNone, name,
        [&] { return triangleCall(dst.data(), len, a.magn, a.rFreq, a.asym, pPhase); }, &flags);
    const auto expected = [&](bool zeroDenormals) {
      const auto read = [&](auto x) -> Long {
        return zeroDenormals && isDenormal(x) ? Long(0) : static_cast<Long>(x);
      };
      const Long magn = read(a.magn), rFreq = read(a.rFreq), asym = read(a.asym);
      const Long ph = read(a.phase);
      if (a.nullPhase) return vyxStsNullPointer;
      if (!(magn > 0)) return vyxStsTriangleMagnitudeNotPositive;
      if (!(rFreq >= 0 && rFreq < 0.5)) return vyxStsTriangleFreqOutOfRange;
      if (!(asym >= -kAsymEnd && asym < kAsymEnd)) return vyxStsTriangleAsymOutOfRange;
      if (!(ph >= 0 && ph < kPhaseEnd)) return vyxStsTrianglePhaseOutOfRange;
      if (a.nullDst) return vyxStsNullPointer;
      if (len < 1) return vyxStsBadSize;
      return vyxStsOk;
    };
    if (!acceptedWaveCall(a, csr, status, flags, dst, *phase, len, name, expected)) return;
    const Long magn = a.magn, rFreq = a.rFreq, phi = a.phase, w = kTwoPiL * rFreq;
    // An infinite magnitude gives infinities and NaNs, of which the header says nothing; the
    // steps of a magnitude near the least normal double lose their bits to the denormal range.
    const bool finite = std::isfinite(magn) && magn >= 0x1p-1000L;
    const Long turn = kPiL + a.asym, shift = (3 * kPiL + a.asym) / 2;
    // Each step adds a step of 4pi magn rFreq over the shorter segment, or reflects or corrects
    // by a period of it; the double types' high frequencies step phases by w, reduced by 2pi.
    const Long shorter = std::min(turn, kTwoPiL - turn);
    const Long stepSize = 4 * kPiL * magn * rFreq / (shorter == 0 ? kTwoPiL : shorter);
    // The segments' slopes 2 magn / (pi -+ asym), the rising segment's intercept and the
    // periods, up to 4pi magn over the shorter segment, leave the double range before the wave
    // does, even at the magnitude / 16 that the double types run at from DBL_MAX / (4pi) on:
    // not held there.
    const Long run = 4 * kPiL * magn >= std::numeric_limits<double>::max() ? magn / 16 : magn;
    const bool inRange =
        4 * kPiL * run / (shorter == 0 ? kTwoPiL : shorter) < std::numeric_limits<double>::max();
    // Under flush-to-zero (or denormals-are-zero) a step below the normal range flushes, and so
    // does the product 4pi magn rFreq that it is formed from: on a segment of length L a step
    // then loses less than DBL_MIN (1 + 1/L), at a slope of 2 magn / L, so that the wave lags
    // by less than DBL_MIN (L + 1) / (2 magn) <= DBL_MIN (2pi + 1) / (2 magn) of phase a step.
    // Neither flushes unless 4pi magn rFreq < 2pi DBL_MIN (twice that leaves room for its
    // rounding).
    const Long normal = std::numeric_limits<double>::min();
    const bool flushedSteps = flushes(csr) && 4 * kPiL * magn * rFreq < 2 * kTwoPiL * normal;
    const Long lag = flushedSteps ? normal * (kTwoPiL + 1) / (2 * magn) : 0;
    // A value that the recurrence carries on flushes too where it falls within DBL_MIN of zero,
    // and the values after it keep its loss: each such value lags the wave by less than
    // DBL_MIN L / (2 magn) < pi DBL_MIN / magn of phase. The wave meets zero twice a period, so
    // at most 2 rFreq n + 2 times in n steps: at rFreq 9/170 a magnitude near 2^-998 put a
    // value within DBL_MIN of zero every 85 samples, and the fourth, 1.08 DBL_MIN, came out 0.
    const Long crossingLag = flushes(csr) ? kPiL * normal / magn : 0;
    for (std::int64_t n = 0; finite && inRange && n < len; ++n) {
      const Long steps = static_cast<Long>(n + 2);
      const Long spread = 16 * 0x1p-53L * steps * (std::fabs(w) + kTwoPiL) + lag * steps +
                          crossingLag * (2 * rFreq * steps + 2);
      const Long generator = 16 * 0x1p-53L * steps * (magn + stepSize);
      for (int part = 0; part < Traits::kParts; ++part) {
        const Long angle = w * static_cast<Long>(n) + phi + (part == 1 ? shift : 0);
        Long least, most;
        triangleRange(angle, spread, magn, turn, least, most);
        const Long tolerance = Traits::partTolerance(magn, generator, csr);
        const Long got = partOf(dst.at(static_cast<std::size_t>(n)), part);
        // A value rounded past the largest double is an infinity in the directed modes.
        const Long largest = std::numeric_limits<typename Traits::Part>::max();
        const bool past = std::isinf(got) &&
                          (got > 0 ? most + tolerance >= largest : least - tolerance <= -largest);
        if (!past && !(got >= least - tolerance && got <= most + tolerance)) {
          std::fprintf(stderr, "fuzz: %s: between %.21Lg and %.21Lg\n", name, least, most);
          std::fprintf(stderr, "fuzz: %s len %d magn %La rFreq %La asym %La phase %La mxcsr %#x\n",
                       name, len, static_cast<Long>(a.magn), static_cast<Long>(a.rFreq),
                       static_cast<Long>(a.asym), static_cast<Long>(a.phase), csr);
          mismatch(name, "the sample is not the triangle's", n, part, got,
                   triangleAt(angle, magn, turn), tolerance);
        }
      }
    }
    const Long exact = std::fmod(w * static_cast<Long>(len) + phi, kTwoPiL);
    P returned;
    std::memcpy(&returned, phase->data(), sizeof(P));
    checkReturnedPhase(
        name, returned, exact,
        2 * std::numeric_limits<P>::epsilon() * kTwoPiL + 8 * 0x1p-53L * (w * len + kTwoPiL));
    a.phase = returned;
  }
}

// ---- VectorSlope ----

using Quad = __float128;

// v + rest rounded to double in one of the register's modes, where rest is far below v's last
// bit or zero (the error of the sum that gave v): it decides where v is a double itself.
double roundedToDouble(Quad v, Rounding mode, Quad rest = 0) {
  double r = static_cast<double>(v);
  if (v != v) return r;
  constexpr double inf = std::numeric_limits<double>::infinity();
  // A midpoint of two doubles that rest moves off it rounds to the side that rest takes.
  if (mode == Rounding::nearest && rest != 0 && static_cast<Quad>(r) != v) {
    const double other = std::nextafter(r, static_cast<Quad>(r) < v ? inf : -inf);
    if (v - static_cast<Quad>(r) == static_cast<Quad>(other) - v)
      return (rest > 0) == (other > r) ? other : r;
  }
  const Quad q = static_cast<Quad>(r);
  const bool above = q > v || (q == v && rest < 0), below = q < v || (q == v && rest > 0);
  if (mode == Rounding::down && above) r = std::nextafter(r, -inf);
  if (mode == Rounding::up && below) r = std::nextafter(r, inf);
  if (mode == Rounding::towardZero && (r > 0 ? above : below)) r = std::nextafter(r, 0.0);
  return r;
}

// a + b rounded to double in a mode: the quad sum and its error (Knuth's two-sum).
double roundedSum(Quad a, Quad b, Rounding mode) {
  const Quad s = a + b, bb = s - a, rest = (a - (s - bb)) + (b - bb);
  return roundedToDouble(s, mode, rest);
}

template <class T>
VyxStatus slopeCall(T* dst, int len, double offset, double slope) {
  if constexpr (std::is_same_v<T, Vyx8u>)
    return vyxsVectorSlope_8u(dst, len, static_cast<float>(offset), static_cast<float>(slope));
  if constexpr (std::is_same_v<T, Vyx16u>)
    return vyxsVectorSlope_16u(dst, len, static_cast<float>(offset), static_cast<float>(slope));
  if constexpr (std::is_same_v<T, Vyx16s>)
    return vyxsVectorSlope_16s(dst, len, static_cast<float>(offset), static_cast<float>(slope));
  if constexpr (std::is_same_v<T, Vyx32u>) return vyxsVectorSlope_32u(dst, len, offset, slope);
  if constexpr (std::is_same_v<T, Vyx32s>) return vyxsVectorSlope_32s(dst, len, offset, slope);
  if constexpr (std::is_same_v<T, Vyx32f>)
    return vyxsVectorSlope_32f(dst, len, static_cast<float>(offset), static_cast<float>(slope));
  if constexpr (std::is_same_v<T, Vyx64f>) return vyxsVectorSlope_64f(dst, len, offset, slope);
}

// One ramp: integers to the bit, the element offset + slope i in double (one rounding or two)
// in the caller's mode, rounded in it and saturated, a slope of 0 filling the offset rounded
// half away from zero; floats within the running sums' rounding of the exact line.
template <class T, class P>
void slopeCase(Input& in, const char* name) {
  using E = Edges<P>;
  const std::uint32_t csr = callerFrom(in);
  const int len = lengthFrom(in);
  const bool null = in.index(32) == 0;
  const auto value = [&](Long scale) {
    return anyValue<P>(in, -scale, scale,
                       {E::nan,      E::inf,          -E::inf,          0,
                        -0.0,        E::max,          -E::max,          E::max / 8,
                        -E::max / 3, P(0.5),          E::below(P(0.5)), P(-0.5),
                        P(2.5),      P(255.5),        P(65535.5),       P(32767.5),
                        P(-32768.5), P(4294967295.5), P(2147483647.5),  P(-2147483648.5),
                        E::tiny,     P(1e38),         P(-3e38),         P(0.1)});
  };
  const Long scale = in.flip() ? 100 : std::is_integral_v<T> ? 5e9 : 1e30;
  const P offset = value(scale);
  const P slope = in.index(4) == 0 ? P(0) : value(in.flip() ? scale : scale / 1000);
  Destination<T> dst(in, len, null, sizeof(T));
  std::uint32_t flags;
  const VyxStatus status = callUnder(
      csr, kForbidNone, name, [&] { return slopeCall<T>(dst.data(), len, offset, slope); }, &flags);
  require(dst.intact(), "a byte outside the destination changed", name, len);
  const VyxStatus wantStatus = null ? vyxStsNullPointer : len < 1 ? vyxStsBadSize : vyxStsOk;
  require(status == wantStatus, "the status is not the header's", name, status);
  if (status != vyxStsOk) {
    require(dst.untouched(), "a refused call wrote", name, status);
    return;
  }
  if (std::is_same_v<T, Vyx32u> && (flags & 1) != 0)
    std::fprintf(stderr, "fuzz: %s len %d offset %a slope %a mxcsr %#x\n", name, len,
                 static_cast<double>(offset), static_cast<double>(slope), csr);
  if (std::is_same_v<T, Vyx32u>)
    require((flags & 1) == 0, "VectorSlope_32u left an invalid-operation flag", name, flags);
  if (denormalsAreZero(csr) && (isDenormal(offset) || isDenormal(slope))) return;
  if constexpr (std::is_integral_v<T>) {
    const Long lo = std::numeric_limits<T>::min(), hi = std::numeric_limits<T>::max();
    const auto saturated = [&](Long v) { return v < lo ? lo : v > hi ? hi : v; };
    for (std::int64_t i = 0; i < len; ++i) {
      const Long got = dst.at(static_cast<std::size_t>(i));
      if (slope == 0) {
        const Long o = offset, t = std::trunc(o);
        const Long r = std::fabs(o - t) >= 0.5 ? t + std::copysign(Long(1), o) : t;
        if (!std::isnan(o) && got != saturated(r))
          mismatch(name, "a slope of 0 does not fill the offset", i, 0, got, saturated(r), 0);
        continue;
      }
      // The element in double: fused, or the product rounded first.
      const Quad index = static_cast<Quad>(i);
      const double fused = roundedSum(static_cast<Quad>(slope) * index, offset, roundingOf(csr));
      const double product = roundedToDouble(static_cast<Quad>(slope) * index, roundingOf(csr));
      const double unfused = roundedSum(product, offset, roundingOf(csr));
      if (std::isnan(fused) || std::isnan(unfused)) continue;
      const Long a = saturated(roundedInteger(fused, roundingOf(csr)));
      const Long b = saturated(roundedInteger(unfused, roundingOf(csr)));
      // Under flush-to-zero a denormal element is a zero.
      const bool flushed =
          flushes(csr) && (std::fabs(fused) < std::numeric_limits<double>::min() ||
                           std::fabs(unfused) < std::numeric_limits<double>::min());
      if (got != a && got != b && !(flushed && got == saturated(0))) {
        std::fprintf(stderr, "fuzz: %s offset %a slope %a mxcsr %#x\n", name,
                     static_cast<double>(offset), static_cast<double>(slope), csr);
        mismatch(name, "the ramp's element", i, 0, got, a, 0);
      }
    }
  } else {
    // The lanes start at multiples of the slope, up to 16 of it: where those overflow, the ramp
    // meets an infinity (or inf - inf) before the line leaves the range. Not held here.
    if (std::fabs(slope) > E::max / 32) return;
    const Long eps = std::numeric_limits<T>::epsilon();
    const Long floor = flushes(csr) ? std::numeric_limits<T>::min() : E::tiny;
    // Under flush-to-zero a slope of which two are a denormal makes the steps themselves flush
    // (slope + slope, and the advance of a group built from it): the ramp may then stand still,
    // each element short of the line by up to its i slopes.
    const bool flushedSteps =
        flushes(csr) && std::fabs(static_cast<Long>(slope) * 2) < std::numeric_limits<T>::min();
    for (std::int64_t i = 0; i < len; ++i) {
      const Long index = static_cast<Long>(i);
      const Long want = static_cast<Long>(offset) + static_cast<Long>(slope) * index;
      // A running sum of some i / 8 + 8 roundings, each of the sum's size.
      const Long sums = index / 8 + 8;
      const Long tolerance =
          2 * eps * sums * (std::fabs(static_cast<Long>(offset)) + std::fabs(slope) * index) +
          floor * sums + (flushedSteps ? std::fabs(static_cast<Long>(slope)) * index : 0);
      const Long got = dst.at(static_cast<std::size_t>(i));
      if (!closeTo<T>(got, want, tolerance))
        mismatch(name, "the ramp's element is not offset + slope i", i, 0, got, want, tolerance);
    }
  }
}

// ---- VectorJaehne ----

template <class T>
VyxStatus jaehneCall(T* dst, int len, T magn) {
  if constexpr (std::is_same_v<T, Vyx8u>) return vyxsVectorJaehne_8u(dst, len, magn);
  if constexpr (std::is_same_v<T, Vyx16u>) return vyxsVectorJaehne_16u(dst, len, magn);
  if constexpr (std::is_same_v<T, Vyx16s>) return vyxsVectorJaehne_16s(dst, len, magn);
  if constexpr (std::is_same_v<T, Vyx32s>) return vyxsVectorJaehne_32s(dst, len, magn);
  if constexpr (std::is_same_v<T, Vyx32f>) return vyxsVectorJaehne_32f(dst, len, magn);
  if constexpr (std::is_same_v<T, Vyx64f>) return vyxsVectorJaehne_64f(dst, len, magn);
}

// magn sin(pi i^2 / (2 len)) (plus magn unsigned), within the header's figures: for the single
// precision arguments 0.5 + 1.9e-7 magn len units up to len 4096 and 0.5 + 2.9e-7 magn len
// beyond (32f 1.9e-7 and 2.9e-7 magn len), twice that under the directed modes; for the double
// ones half a unit and the argument's rounding (64f 3e-10 magn).
template <class T>
void jaehneCase(Input& in, const char* name) {
  const std::uint32_t csr = callerFrom(in);
  const int len = lengthFrom(in);
  const bool null = in.index(32) == 0;
  T magn;
  if constexpr (std::is_floating_point_v<T>) {
    using E = Edges<T>;
    magn =
        anyValue<T>(in, -10, 1e6,
                    {E::nan, E::inf, -E::inf, 0, -0.0, E::max, -E::tiny, E::tiny, E::least, -1, 1});
  } else {
    const Long lo = std::numeric_limits<T>::min(), hi = std::numeric_limits<T>::max();
    magn = in.index(4) == 0 ? static_cast<T>(in.flip() ? hi : lo)
                            : static_cast<T>(in.range(static_cast<std::int64_t>(lo) / 8,
                                                      static_cast<std::int64_t>(hi)));
  }
  constexpr bool kUnsigned = std::is_same_v<T, Vyx8u> || std::is_same_v<T, Vyx16u>;
  Destination<T> dst(in, len, null, sizeof(T));
  std::uint32_t flags;
  const VyxStatus status = callUnder(
      csr, kForbidNone, name, [&] { return jaehneCall<T>(dst.data(), len, magn); }, &flags);
  require(dst.intact(), "a byte outside the destination changed", name, len);
  const bool negative = !kUnsigned && magn < 0;
  const bool eitherSign = denormalsAreZero(csr) && isDenormal(magn);
  const VyxStatus wantStatus = null       ? vyxStsNullPointer
                               : len < 1  ? vyxStsBadSize
                               : negative ? vyxStsNegativeMagnitude
                                          : vyxStsOk;
  require(status == wantStatus || (eitherSign && negative && status == vyxStsOk),
          "the status is not the header's", name, status);
  if (status != vyxStsOk) {
    require(dst.untouched(), "a refused call wrote", name, status);
    return;
  }
  // An infinite magnitude gives infinities of the sine's sign, which near a multiple of pi
  // follows the rounding of its argument, and NaN: of which the header says nothing.
  if (eitherSign || std::isinf(static_cast<Long>(magn))) return;
  const Long m = magn;
  require(csr != kDefaultMxcsr || !std::isfinite(m) || m > 1e30 || (flags & kHuntedFlags) == 0,
          "an ordinary Jaehne signal raised a flag", name, flags);
  const bool singleArgument = !std::is_same_v<T, Vyx32s> && !std::is_same_v<T, Vyx64f>;
  const Long directed = roundingOf(csr) == Rounding::nearest ? 1 : 2;
  // Past len 4096 the square i i is rounded too: a third rounding of the argument.
  const Long perLength = len <= 4096 ? 1.9e-7L : 2.9e-7L;
  Long tolerance;
  // The factor last: Clang 19 at -O2 takes a constant times a choice of 1 or 2 as an integer
  // addition to the long double's bits, which clears its integer bit and gives a NaN.
  if constexpr (std::is_same_v<T, Vyx32f>)
    tolerance = perLength * std::fabs(m) * len * directed;
  else if constexpr (std::is_same_v<T, Vyx64f>)
    tolerance = 3e-10L * std::fabs(m);
  else if (singleArgument)
    tolerance = directed * (0.5L + perLength * m * len);
  else
    tolerance = 0.5L + 0x1p-48L * std::fabs(m) * len;
  if constexpr (std::is_floating_point_v<T>)
    tolerance +=
        flushes(csr) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::denorm_min();
  for (std::int64_t i = 0; i < len; ++i) {
    const Long index = static_cast<Long>(i);
    Long want = m * std::sin(kPiL * index * index / (2 * static_cast<Long>(len)));
    if (kUnsigned) want += m;
    if constexpr (std::is_integral_v<T>)
      want = std::clamp<Long>(want, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
    const Long got = dst.at(static_cast<std::size_t>(i));
    // At len 1 the signal is 0 whatever the magnitude, where magn sin(0) of a NaN or infinite
    // one is NaN.
    if (len == 1 && std::isnan(want) && got == 0) continue;
    if (!closeTo<T>(got, want, tolerance)) {
      std::fprintf(stderr, "fuzz: %s len %d magn %La mxcsr %#x\n", name, len,
                   static_cast<Long>(magn), csr);
      mismatch(name, "the sample is not the Jaehne signal's", i, 0, got, want, tolerance);
    }
  }
}

// ---- Uniform and Gaussian random sequences ----

// The members of the random families: the sizes the header states, and the calls through
// bytes.
enum class Kind {
  uniform8u,
  uniform16s,
  uniform32f,
  uniform64f,
  gauss8u,
  gauss16s,
  gauss32f,
  gauss64f
};
constexpr int kKinds = 8;
constexpr const char* kKindNames[] = {"RandUniform_8u",  "RandUniform_16s", "RandUniform_32f",
                                      "RandUniform_64f", "RandGauss_8u",    "RandGauss_16s",
                                      "RandGauss_32f",   "RandGauss_64f"};
constexpr int kStatedSize[] = {56, 56, 56, 80, 64, 64, 72, 80};

VyxStatus sizeOf(Kind kind, int* size) {
  switch (kind) {
    case Kind::uniform8u:
      return vyxsRandUniformGetSize_8u(size);
    case Kind::uniform16s:
      return vyxsRandUniformGetSize_16s(size);
    case Kind::uniform32f:
      return vyxsRandUniformGetSize_32f(size);
    case Kind::uniform64f:
      return vyxsRandUniformGetSize_64f(size);
    case Kind::gauss8u:
      return vyxsRandGaussGetSize_8u(size);
    case Kind::gauss16s:
      return vyxsRandGaussGetSize_16s(size);
    case Kind::gauss32f:
      return vyxsRandGaussGetSize_32f(size);
    default:
      return vyxsRandGaussGetSize_64f(size);
  }
}

// The two parameters (bounds, or mean and deviation) as doubles, converted to the kind's type.
VyxStatus initOf(Kind kind, void* state, double p, double q, unsigned seed) {
  const auto u8 = [](double v) { return static_cast<Vyx8u>(v); };
  const auto s16 = [](double v) { return static_cast<Vyx16s>(v); };
  const auto f32 = [](double v) { return static_cast<Vyx32f>(v); };
  switch (kind) {
    case Kind::uniform8u:
      return vyxsRandUniformInit_8u(static_cast<VyxsRandUniformState_8u*>(state), u8(p), u8(q),
                                    seed);
    case Kind::uniform16s:
      return vyxsRandUniformInit_16s(static_cast<VyxsRandUniformState_16s*>(state), s16(p), s16(q),
                                     seed);
    case Kind::uniform32f:
      return vyxsRandUniformInit_32f(static_cast<VyxsRandUniformState_32f*>(state), f32(p), f32(q),
                                     seed);
    case Kind::uniform64f:
      return vyxsRandUniformInit_64f(static_cast<VyxsRandUniformState_64f*>(state), p, q, seed);
    case Kind::gauss8u:
      return vyxsRandGaussInit_8u(static_cast<VyxsRandGaussState_8u*>(state), u8(p), u8(q), seed);
    case Kind::gauss16s:
      return vyxsRandGaussInit_16s(static_cast<VyxsRandGaussState_16s*>(state), s16(p), s16(q),
                                   seed);
    case Kind::gauss32f:
      return vyxsRandGaussInit_32f(static_cast<VyxsRandGaussState_32f*>(state), f32(p), f32(q),
                                   seed);
    default:
      return vyxsRandGaussInit_64f(static_cast<VyxsRandGaussState_64f*>(state), p, q, seed);
  }
}

VyxStatus generate(Kind kind, void* dst, int len, void* state) {
  switch (kind) {
    case Kind::uniform8u:
      return vyxsRandUniform_8u(static_cast<Vyx8u*>(dst), len,
                                static_cast<VyxsRandUniformState_8u*>(state));
    case Kind::uniform16s:
      return vyxsRandUniform_16s(static_cast<Vyx16s*>(dst), len,
                                 static_cast<VyxsRandUniformState_16s*>(state));
    case Kind::uniform32f:
      return vyxsRandUniform_32f(static_cast<Vyx32f*>(dst), len,
                                 static_cast<VyxsRandUniformState_32f*>(state));
    case Kind::uniform64f:
      return vyxsRandUniform_64f(static_cast<Vyx64f*>(dst), len,
                                 static_cast<VyxsRandUniformState_64f*>(state));
    case Kind::gauss8u:
      return vyxsRandGauss_8u(static_cast<Vyx8u*>(dst), len,
                              static_cast<VyxsRandGaussState_8u*>(state));
    case Kind::gauss16s:
      return vyxsRandGauss_16s(static_cast<Vyx16s*>(dst), len,
                               static_cast<VyxsRandGaussState_16s*>(state));
    case Kind::gauss32f:
      return vyxsRandGauss_32f(static_cast<Vyx32f*>(dst), len,
                               static_cast<VyxsRandGaussState_32f*>(state));
    default:
      return vyxsRandGauss_64f(static_cast<Vyx64f*>(dst), len,
                               static_cast<VyxsRandGaussState_64f*>(state));
  }
}

bool isUniform(Kind kind) { return static_cast<int>(kind) < 4; }
int elementBytes(Kind kind) {
  constexpr int kBytes[] = {1, 2, 4, 8};
  return kBytes[static_cast<int>(kind) % 4];
}
// Element i of a sequence as a long double.
Long elementOf(Kind kind, const std::uint8_t* p, std::size_t i) {
  switch (static_cast<int>(kind) % 4) {
    case 0:
      return p[i];
    case 1:
      return valueOf<Vyx16s>(p + 2 * i);
    case 2:
      return valueOf<float>(p + 4 * i);
    default:
      return valueOf<double>(p + 8 * i);
  }
}

// A parameter as the kind's type takes it: integers over their range, floats over theirs.
double parameterFrom(Input& in, Kind kind) {
  switch (static_cast<int>(kind) % 4) {
    case 0:
      return static_cast<double>(in.range(0, 255));
    case 1:
      return static_cast<double>(in.range(-32768, 32767));
    case 2: {
      using E = Edges<float>;
      return anyValue<float>(in, -1e3, 1e3,
                             {E::nan, E::inf, -E::inf, 0, -0.0, E::max, -E::max, 1, E::above(1.0f),
                              E::tiny, 225, 9.2e13f, -1});
    }
    default: {
      using E = Edges<double>;
      return anyValue<double>(in, -1e3, 1e3,
                              {E::nan, E::inf, -E::inf, 0, -0.0, E::max, -E::max, 1, E::above(1.0),
                               E::tiny, 225, 9.2e13, -1});
    }
  }
}

// The values of a call: between the bounds (integers inclusive; floats too, where the bounds
// are finite), and for the floats, no NaN from finite parameters.
void checkValues(Kind kind, const char* name, const std::uint8_t* p, int len, double first,
                 double second, bool flushes) {
  const bool finite = std::isfinite(first) && std::isfinite(second);
  if (!finite) return;
  // Under flush-to-zero a denormal bound may flush.
  const double least = elementBytes(kind) == 4 ? std::numeric_limits<float>::min()
                                               : std::numeric_limits<double>::min();
  if (flushes && (std::fabs(first) < least || std::fabs(second) < least)) return;
  if (isUniform(kind)) {
    // The bounds as the kind's type holds them.
    Long lo = first, hi = second;
    if (elementBytes(kind) == 4) lo = static_cast<float>(first), hi = static_cast<float>(second);
    if (!std::isfinite(lo) || !std::isfinite(hi)) return;
    if (hi < lo) std::swap(lo, hi);
    for (int i = 0; i < len; ++i) {
      const Long v = elementOf(kind, p, static_cast<std::size_t>(i));
      if (!(v >= lo && v <= hi)) mismatch(name, "a value outside the bounds", i, 0, v, lo, hi - lo);
    }
    return;
  }
  if (elementBytes(kind) < 4) return;  // every value of the type is a saturated one
  for (int i = 0; i < len; ++i) {
    const Long v = elementOf(kind, p, static_cast<std::size_t>(i));
    if (std::isnan(v)) mismatch(name, "a NaN from a finite mean and deviation", i, 0, v, 0, 0);
  }
}

// The mean of a long sequence against the distribution's, six of its standard errors off at
// most (for the Gaussian floats, whose values do not saturate, and the uniform ones between
// finite bounds).
void checkMean(Kind kind, const char* name, const std::uint8_t* p, int len, double first,
               double second) {
  if (len < 1000 || !std::isfinite(first) || !std::isfinite(second)) return;
  Long mean, deviation;
  if (isUniform(kind)) {
    if (elementBytes(kind) == 4)
      first = static_cast<float>(first), second = static_cast<float>(second);
    mean = (static_cast<Long>(first) + second) / 2;
    deviation = std::fabs(static_cast<Long>(second) - first) / std::sqrt(Long(12));
  } else {
    if (elementBytes(kind) < 4) return;
    if (elementBytes(kind) == 4)
      first = static_cast<float>(first), second = static_cast<float>(second);
    mean = first;
    deviation = std::fabs(second);
  }
  // Far from the largest value, which the values would otherwise reach.
  const Long far = elementBytes(kind) == 4 ? 1e30 : 1e300;
  if (!(std::fabs(mean) <= far && deviation <= far)) return;
  Long sum = 0;
  for (int i = 0; i < len; ++i) sum += elementOf(kind, p, static_cast<std::size_t>(i));
  const Long got = sum / len;
  // Beside the sampling error, the values' own rounding, to an integer or to a float (under
  // flush-to-zero a denormal value flushed).
  const Long rounding = elementBytes(kind) < 4    ? 1
                        : elementBytes(kind) == 4 ? std::numeric_limits<float>::min()
                                                  : std::numeric_limits<double>::min();
  const Long allowed =
      6 * deviation / std::sqrt(static_cast<Long>(len)) + 1e-6L * std::fabs(mean) + rounding;
  if (std::fabs(got - mean) > allowed)
    mismatch(name, "the sequence's mean is not the distribution's", len, 0, got, mean, allowed);
}

// One random sequence: the size query, Init into exactly the queried bytes, a state of another
// kind refused, and a stream cut into calls against one call from a byte copy of the state.
void randomCase(Input& in) {
  const auto kind = static_cast<Kind>(in.index(kKinds));
  const char* name = kKindNames[static_cast<int>(kind)];
  const std::uint32_t csr = callerFrom(in);
  int size = -1;
  require(sizeOf(kind, nullptr) == vyxStsNullPointer, "a null size pointer was not refused", name);
  require(sizeOf(kind, &size) == vyxStsOk && size == kStatedSize[static_cast<int>(kind)],
          "the state's size is not the header's", name, size);
  require(initOf(kind, nullptr, 0, 1, 1) == vyxStsNullPointer, "a null state was not refused",
          name);
  const double first = parameterFrom(in, kind), second = parameterFrom(in, kind);
  constexpr unsigned kSeeds[] = {0, 1, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
  const unsigned seed = in.flip() ? kSeeds[in.index(5)] : in.word();
  // The state at any byte, before or after a guard page: Init writes no byte past it.
  auto state = memoryFor(in, size);
  require(initOf(kind, state->data(), first, second, seed) == vyxStsOk, "Init failed", name);
  require(state->intact(), "Init wrote past the state's size", name, size);
  std::vector<std::uint8_t> copy(state->data(), state->data() + size);

  // The stream cut into calls, each checked alone.
  const std::vector<int> lengths = cuts(in, 300, 4000);
  const int bytes = elementBytes(kind);
  std::vector<std::uint8_t> stream;
  for (const int len : lengths) {
    const int choice = in.index(16);
    // Now and then a refused call: a null pointer, a bad length or a state of another kind.
    if (choice == 0) {
      const bool nullState = in.flip();
      const int bad = in.flip() ? len : badLength(in);
      Destination<std::uint8_t> dst(in, std::max(bad, 1) * bytes, !nullState && in.flip(),
                                    static_cast<std::size_t>(bytes));
      std::vector<std::uint8_t> before(state->data(), state->data() + size);
      const VyxStatus status = callUnder(csr, kForbidNone, name, [&] {
        return generate(kind, dst.data(), bad, nullState ? nullptr : state->data());
      });
      const VyxStatus want = nullState || dst.data() == nullptr ? vyxStsNullPointer
                             : bad < 1                          ? vyxStsBadSize
                                                                : vyxStsOk;
      require(status == want, "the status is not the header's", name, status);
      if (status == vyxStsOk) {
        stream.insert(stream.end(), reinterpret_cast<const std::uint8_t*>(dst.data()),
                      reinterpret_cast<const std::uint8_t*>(dst.data()) + bad * bytes);
        continue;
      }
      require(dst.untouched() && sameBytes(before.data(), state->data(), size),
              "a refused call wrote", name, status);
      continue;
    }
    if (choice == 1) {
      // Another kind's state, of that kind's own size, seeded.
      const auto other =
          static_cast<Kind>((static_cast<int>(kind) + 1 + in.index(kKinds - 1)) % kKinds);
      int otherSize = 0;
      sizeOf(other, &otherSize);
      auto foreign = memoryFor(in, otherSize);
      if (in.index(4) != 0) initOf(other, foreign->data(), 0, 1, seed);
      std::vector<std::uint8_t> before(foreign->data(), foreign->data() + otherSize);
      Destination<std::uint8_t> dst(in, len * bytes, false, 1);
      const VyxStatus status = callUnder(
          csr, kForbidNone, name, [&] { return generate(kind, dst.data(), len, foreign->data()); });
      require(status == vyxStsWrongObject, "a state of another kind was not refused", name, status);
      require(dst.untouched() && foreign->intact() &&
                  sameBytes(before.data(), foreign->data(), otherSize),
              "a refused call wrote", name, status);
      continue;
    }
    Destination<std::uint8_t> dst(in, len * bytes, false, static_cast<std::size_t>(bytes));
    std::uint32_t flags;
    const VyxStatus status = callUnder(
        csr, kForbidNone, name, [&] { return generate(kind, dst.data(), len, state->data()); },
        &flags);
    require(status == vyxStsOk, "the status is not the header's", name, status);
    require(dst.intact() && state->intact(), "a byte outside the destination or state changed",
            name, len);
    const auto* values = reinterpret_cast<const std::uint8_t*>(dst.data());
    checkValues(kind, name, values, len, first, second, flushes(csr));
    checkMean(kind, name, values, len, first, second);
    const bool ordinary = std::fabs(first) <= 1e6 && std::fabs(second) <= 1e6 &&
                          !isDenormal(first) && !isDenormal(second);
    require(csr != kDefaultMxcsr || !ordinary || (flags & kHuntedFlags) == 0,
            "an ordinary random sequence raised a flag", name, flags);
    stream.insert(stream.end(), values, values + len * bytes);
  }

  // One call over the whole stream, from the byte copy of the seeded state.
  const int total = static_cast<int>(stream.size()) / bytes;
  if (total == 0) return;
  auto again = memoryFor(in, size);
  std::memcpy(again->data(), copy.data(), copy.size());
  Destination<std::uint8_t> whole(in, total * bytes, false, static_cast<std::size_t>(bytes));
  require(callUnder(csr, kForbidNone, name,
                    [&] { return generate(kind, whole.data(), total, again->data()); }) == vyxStsOk,
          "the status is not the header's", name);
  const auto* one = reinterpret_cast<const std::uint8_t*>(whole.data());
  for (int i = 0; i < total; ++i) {
    const Long cut = elementOf(kind, stream.data(), static_cast<std::size_t>(i));
    const Long want = elementOf(kind, one, static_cast<std::size_t>(i));
    if (sameBytes(stream.data() + i * bytes, one + i * bytes, bytes)) continue;
    // The 64f Gaussian values may differ in their last bits where a call starts on the second
    // value of a pair.
    const Long allowed = 8 * 0x1p-52L * (std::fabs(first) + std::fabs(want - first)) +
                         8 * std::numeric_limits<double>::denorm_min();
    if (kind == Kind::gauss64f && std::fabs(cut - want) <= allowed) continue;
    // A deviation below 2^-990 makes the pair's products denormal (stdDev f, f from 2^-31 to
    // 2^35, or v stdDev, |v| from 2^-31), rounded to whole denormals or flushed in one order of
    // them and not in the other: the value is then off by up to its whole deviation term,
    // |stdDev f v| < 10 |stdDev|, and in a directed mode, which rounds a product below the least
    // denormal to that denormal, by f of them, up to 2^35.
    const Long denormalProducts =
        10 * std::fabs(second) + (roundingOf(csr) == Rounding::nearest ? 0 : 0x1p35L) *
                                     std::numeric_limits<double>::denorm_min();
    if (kind == Kind::gauss64f && std::fabs(second) < 0x1p-990L &&
        std::fabs(cut - want) <= denormalProducts + allowed)
      continue;
    // Near the largest double the pair's products overflow, to DBL_MAX in the directed modes,
    // in either order: not held here.
    if (kind == Kind::gauss64f && std::fabs(first) + 4 * std::fabs(second) > 1e300) continue;
    mismatch(name, "the stream cut into calls is not the one call's", i, 0, cut, want, 0);
  }
}

}  // namespace

void run(Input& in) {
  switch (in.index(6)) {
    case 0:
      switch (in.index(6)) {
        case 0:
          return toneCase<Vyx16s>(in, "Tone_16s");
        case 1:
          return toneCase<Vyx16sc>(in, "Tone_16sc");
        case 2:
          return toneCase<Vyx32f>(in, "Tone_32f");
        case 3:
          return toneCase<Vyx32fc>(in, "Tone_32fc");
        case 4:
          return toneCase<Vyx64f>(in, "Tone_64f");
        default:
          return toneCase<Vyx64fc>(in, "Tone_64fc");
      }
    case 1:
      switch (in.index(6)) {
        case 0:
          return triangleCase<Vyx16s>(in, "Triangle_16s");
        case 1:
          return triangleCase<Vyx16sc>(in, "Triangle_16sc");
        case 2:
          return triangleCase<Vyx32f>(in, "Triangle_32f");
        case 3:
          return triangleCase<Vyx32fc>(in, "Triangle_32fc");
        case 4:
          return triangleCase<Vyx64f>(in, "Triangle_64f");
        default:
          return triangleCase<Vyx64fc>(in, "Triangle_64fc");
      }
    case 2:
      switch (in.index(7)) {
        case 0:
          return slopeCase<Vyx8u, float>(in, "VectorSlope_8u");
        case 1:
          return slopeCase<Vyx16u, float>(in, "VectorSlope_16u");
        case 2:
          return slopeCase<Vyx16s, float>(in, "VectorSlope_16s");
        case 3:
          return slopeCase<Vyx32u, double>(in, "VectorSlope_32u");
        case 4:
          return slopeCase<Vyx32s, double>(in, "VectorSlope_32s");
        case 5:
          return slopeCase<Vyx32f, float>(in, "VectorSlope_32f");
        default:
          return slopeCase<Vyx64f, double>(in, "VectorSlope_64f");
      }
    case 3:
      switch (in.index(6)) {
        case 0:
          return jaehneCase<Vyx8u>(in, "VectorJaehne_8u");
        case 1:
          return jaehneCase<Vyx16u>(in, "VectorJaehne_16u");
        case 2:
          return jaehneCase<Vyx16s>(in, "VectorJaehne_16s");
        case 3:
          return jaehneCase<Vyx32s>(in, "VectorJaehne_32s");
        case 4:
          return jaehneCase<Vyx32f>(in, "VectorJaehne_32f");
        default:
          return jaehneCase<Vyx64f>(in, "VectorJaehne_64f");
      }
    default:
      return randomCase(in);
  }
}

}  // namespace vyx::fuzz
