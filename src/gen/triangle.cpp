// The triangle wave: from +magn at phase 0 down to -magn at phase A = pi + asym, and back up to
// +magn at 2pi; complex types carry in the imaginary part the same wave shifted by
// (3pi + asym)/2, which crosses zero rising where the real part peaks.
//
// Samples come from a recurrence on the value, one addition per sample, which reflects at the
// turning points (or corrects by a whole period when a step passes both); the double types at
// higher frequencies evaluate every sample from its phase instead. Each wave is an inherently
// serial chain, so both run on scalars. asym = -pi gives the rising sawtooth: the falling
// segment is empty and the wave jumps from +magn back to -magn at phase 0.
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "frame/angles.h"
#include "gen/stored_value.h"
#include "gen/window.h"
#include "vyxs/gen.h"

namespace vyx::gen {
namespace {

// One wave of the recurrence.
struct Wave {
  double x, step;
};

struct Shape {
  double magn, a, b, dFall, dRise, kFall, kRise, cFall, cRise, periodA, periodB;
  bool sawtooth;

  Shape(double magnitude, double rFreq, double asym)
      : magn(magnitude), a(asym + kPi), b(kPi - asym) {
    const double m = magn * (4 * kPi);
    const double inverseA = 1.0 / fallLength(), inverseB = 1.0 / b;
    dFall = -(m * rFreq) * inverseA;
    dRise = (m * rFreq) * inverseB;
    kFall = -b * inverseA;
    kRise = -a * inverseB;
    cFall = std::fma(-kFall, magn, magn);
    cRise = std::fma(kRise, magn, -magn);
    periodA = m * inverseA;
    periodB = m * inverseB;
    sawtooth = a == 0;
  }

  // The length of the falling segment as a divisor. The sawtooth's is empty and its terms are
  // never used, but a quotient by 0 would raise divide-by-zero (and 0/0 invalid): the divisor
  // is chosen out of the compiler's sight, which would otherwise divide by both.
  double fallLength() const { return simd::opaque(a == 0 ? 1.0 : a); }

  Wave start(double phi) const {
    if (sawtooth && phi == 0) return {magn, dRise};
    if (phi < a) return {(1 - (phi + phi) / fallLength()) * magn, dFall};
    return {((2 * (phi - a)) / b - 1) * magn, dRise};
  }

  // The value after v, turning at +-magn.
  void advance(Wave& v) const {
    const double next = v.x + v.step;
    if (v.step > 0) {
      if (!(next > magn)) {
        v.x = next;
      } else if (sawtooth) {
        v.x = next - periodB;
      } else {
        const double reflected = std::fma(kFall, next, cFall);
        if (reflected < -magn) {
          v.x = next - periodB;
        } else {
          v.x = reflected;
          v.step = dFall;
        }
      }
    } else {
      if (!(next < -magn)) {
        v.x = next;
      } else {
        const double reflected = std::fma(kRise, next, cRise);
        if (reflected > magn) {
          v.x = next + periodA;
        } else {
          v.x = reflected;
          v.step = dRise;
        }
      }
    }
  }
};

// Every sample from its phase: two lanes of phase accumulators (consecutive samples of a real
// wave, or the real and imaginary parts of a complex one) step by the same amount, each reduced
// by 2pi when above it; a value is phase * slope + intercept of its segment, unfused.
void evaluate(double* dst, std::int64_t count, double magn, double asym, double phase0,
              double phase1, double step) {
  const double a = asym + kPi, b = kPi - asym;
  // The sawtooth's falling slope is unused, and formed without a quotient by 0 (see Shape).
  const double slopeFall = a == 0 ? 0 : (-2 * magn) / simd::opaque(a == 0 ? 1.0 : a);
  const double slopeRise = (2 * magn) / b;
  const double interceptRise = ((-3 * kPi - asym) * magn) / b;
  double phase[2] = {phase0, phase1};
  for (std::int64_t i = 0; i < count; ++i) {
    double& p = phase[i & 1];
    if (p > kTwoPi) p -= kTwoPi;
    dst[i] = p > a ? p * slopeRise + interceptRise : p * slopeFall + magn;
    p += step;
  }
}

template <class T>
using ArgumentOf = std::conditional_t<std::is_same_v<Component<T>, double>, double, float>;

template <class T>
VyxStatus triangle(
    T* pDst, int len,
    typename std::conditional_t<std::is_same_v<Component<T>, Vyx16s>, Vyx16s, ArgumentOf<T>> magn,
    ArgumentOf<T> rFreq, ArgumentOf<T> asym, ArgumentOf<T>* pPhase) {
  using P = ArgumentOf<T>;
  using C = Component<T>;
  constexpr bool kDouble = std::is_same_v<P, double>;
  if (pPhase == nullptr) return vyxStsNullPointer;
  // Each range is tested from inside, so that a NaN lies outside it.
  if (!(magn > 0)) return vyxStsTriangleMagnitudeNotPositive;
  if (!(rFreq >= 0 && rFreq < P(0.5))) return vyxStsTriangleFreqOutOfRange;
  const double shift = static_cast<double>(asym);
  if (!(shift >= -kPi && shift < kPi)) return vyxStsTriangleAsymOutOfRange;
  const P entry = *pPhase;
  if (!(entry >= 0 && static_cast<double>(entry) < kTwoPi)) return vyxStsTrianglePhaseOutOfRange;
  if (pDst == nullptr) return vyxStsNullPointer;
  if (len < 1) return vyxStsBadSize;

  const double f = static_cast<double>(rFreq), phase = static_cast<double>(entry);
  const double w = kTwoPi * f;
  // The phase of sample len, and 0 where its reduction leaves [0, 2pi); a single precision
  // phase is tested after its rounding, so that it always passes the next call's check.
  const double p = kDouble ? std::fma(static_cast<double>(len), w, phase)
                           : std::fma(f, static_cast<double>(len) * kTwoPi, phase);
  double r = std::fma(-std::floor(p * kInverseTwoPi), kTwoPi, p);
  if (r >= kTwoPi || r < 0) r = 0;
  const P reduced = static_cast<P>(r);
  *pPhase = reduced >= 0 && static_cast<double>(reduced) < kTwoPi ? reduced : P(0);

  double magnitude = static_cast<double>(magn);
  C* dst = components(pDst);
  if constexpr (kDouble) {
    // Steps and periods are multiples of 4pi magn, which leaves the range from DBL_MAX / (4pi)
    // on. Every value is a multiple of magn, so such a wave runs at magn / 16, exactly a
    // sixteenth of each value, and is scaled back once written.
    // The product overflows to infinity, or in the modes that round toward zero to DBL_MAX.
    if (magnitude * (4 * kPi) >= std::numeric_limits<double>::max() && !std::isinf(magnitude)) {
      const std::int64_t count = kComplex<T> ? 2 * std::int64_t{len} : len;
      *pPhase = entry;
      triangle(pDst, len, magn * 0x1p-4, rFreq, asym, pPhase);
      simd::transform(
          dst, count, [](auto x) { return x * simd::broadcast(16.0); }, dst);
      return vyxStsOk;
    }
    const double threshold = kComplex<T> ? 0.11 : 0.14;
    if (f >= threshold) {
      if constexpr (kComplex<T>) {
        double second = std::fma(shift + 3 * kPi, 0.5, phase);
        if (second > kTwoPi) second -= kTwoPi;
        evaluate(dst, 2 * std::int64_t{len}, magnitude, shift, phase, second, w);
      } else {
        double second = phase + w, step = (4 * kPi) * f;
        if (second > kTwoPi) second -= kTwoPi;
        if (step > kTwoPi) step -= kTwoPi;
        evaluate(dst, len, magnitude, shift, phase, second, step);
      }
      return vyxStsOk;
    }
  }
  const Shape shape(magnitude, f, shift);
  Wave re = shape.start(phase);
  if constexpr (kComplex<T>) {
    double second = phase + (shift * 0.5 + 1.5 * kPi);
    if (second >= kTwoPi) second -= kTwoPi;
    Wave im = shape.start(second);
    for (std::int64_t n = 0; n < len; ++n) {
      dst[2 * n] = fromDouble<C>(re.x);
      dst[2 * n + 1] = fromDouble<C>(im.x);
      shape.advance(re);
      shape.advance(im);
    }
  } else {
    for (std::int64_t n = 0; n < len; ++n) {
      dst[n] = fromDouble<C>(re.x);
      shape.advance(re);
    }
  }
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::gen

using namespace vyx::gen;

// clang-format off
VyxStatus vyxsTriangle_16s(Vyx16s* pDst, int len, Vyx16s magn, Vyx32f rFreq, Vyx32f asym, Vyx32f* pPhase) { return triangle(pDst, len, magn, rFreq, asym, pPhase); }
VyxStatus vyxsTriangle_16sc(Vyx16sc* pDst, int len, Vyx16s magn, Vyx32f rFreq, Vyx32f asym, Vyx32f* pPhase) { return triangle(pDst, len, magn, rFreq, asym, pPhase); }
VyxStatus vyxsTriangle_32f(Vyx32f* pDst, int len, Vyx32f magn, Vyx32f rFreq, Vyx32f asym, Vyx32f* pPhase) { return triangle(pDst, len, magn, rFreq, asym, pPhase); }
VyxStatus vyxsTriangle_32fc(Vyx32fc* pDst, int len, Vyx32f magn, Vyx32f rFreq, Vyx32f asym, Vyx32f* pPhase) { return triangle(pDst, len, magn, rFreq, asym, pPhase); }
VyxStatus vyxsTriangle_64f(Vyx64f* pDst, int len, Vyx64f magn, Vyx64f rFreq, Vyx64f asym, Vyx64f* pPhase) { return triangle(pDst, len, magn, rFreq, asym, pPhase); }
VyxStatus vyxsTriangle_64fc(Vyx64fc* pDst, int len, Vyx64f magn, Vyx64f rFreq, Vyx64f asym, Vyx64f* pPhase) { return triangle(pDst, len, magn, rFreq, asym, pPhase); }
// clang-format on
