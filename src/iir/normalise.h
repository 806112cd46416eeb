// Division of the taps by a0: one reciprocal per filter or section, then products.
//
// Real taps form r = 1 / a0 and r * b in their own precision. Complex taps form
// r = (re a0 / q, -im a0 / q) with q = |a0|^2: double taps in double; single precision taps of
// arbitrary order in double with fused steps, rounded once to single precision; single
// precision sections in single precision, q summed in double. Where |a0|^2 would leave the
// range of the precision it is formed in, a0 is first scaled by a power of two near 1 and r
// scaled back, so that r holds wherever 1 / a0 is representable.
#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "iir/kinds.h"
#include "iir/numbers.h"

namespace vyx::iir {

// The binary exponent that brings a complex a0's larger part near 1 when its square would leave
// the range of R, else 0. Scaling by a power of two changes no bit of q's quotients, so the
// reciprocal of every a0 whose square stays in range is the one the plain formula gives.
template <std::floating_point R>
int reciprocalExponent(R re, R im) {
  const R larger = std::max(std::fabs(re), std::fabs(im));
  if (!std::isfinite(larger) || larger == 0) return 0;
  constexpr int kSafe = std::numeric_limits<R>::max_exponent / 2 - 2;
  const int exponent = std::ilogb(larger);
  return exponent > kSafe || exponent < -kSafe ? exponent : 0;
}

template <class Tap>
struct Normaliser;

template <std::floating_point R>
struct Normaliser<R> {
  R reciprocal;
  Normaliser(R a0, Form) : reciprocal(1 / a0) {}
  R operator()(R tap) const { return reciprocal * tap; }
};

template <>
struct Normaliser<Vyx64fc> {
  double re, im;
  Normaliser(Vyx64fc a0, Form) {
    const int exponent = reciprocalExponent(a0.re, a0.im);
    const double ar = std::scalbn(a0.re, -exponent), ai = std::scalbn(a0.im, -exponent);
    const double q = ar * ar + ai * ai;
    re = std::scalbn(ar / q, -exponent);
    im = std::scalbn(-ai / q, -exponent);
  }
  Vyx64fc operator()(Vyx64fc tap) const {
    using simd::unfused;
    return {unfused(re * tap.re) - unfused(tap.im * im),
            unfused(im * tap.re) + unfused(tap.im * re)};
  }
};

template <>
struct Normaliser<Vyx32fc> {
  bool inDouble;
  double re, im;
  float sectionRe, sectionIm;
  Normaliser(Vyx32fc a0, Form form) : inDouble(form == Form::order) {
    const double ar = static_cast<double>(a0.re), ai = static_cast<double>(a0.im);
    if (inDouble) {
      const double inverse = 1 / std::fma(ar, ar, ai * ai);
      re = inverse * ar;
      im = inverse * -ai;
      sectionRe = sectionIm = 0;
    } else {
      const int exponent = reciprocalExponent(a0.re, a0.im);
      const float sr = std::scalbn(a0.re, -exponent), si = std::scalbn(a0.im, -exponent);
      const double dr = static_cast<double>(sr), di = static_cast<double>(si);
      const float q = static_cast<float>(dr * dr + di * di);
      sectionRe = std::scalbn(sr / q, -exponent);
      sectionIm = std::scalbn(-si / q, -exponent);
      re = im = 0;
    }
  }
  Vyx32fc operator()(Vyx32fc tap) const {
    if (inDouble) {
      const double tr = static_cast<double>(tap.re), ti = static_cast<double>(tap.im);
      return {static_cast<float>(std::fma(tr, re, -(ti * im))),
              static_cast<float>(std::fma(tr, im, ti * re))};
    }
    using simd::unfused;
    return {unfused(tap.re * sectionRe) - unfused(tap.im * sectionIm),
            unfused(tap.re * sectionIm) + unfused(tap.im * sectionRe)};
  }
};

// The taps of one filter (arbitrary order n) or of sections (per section b0 b1 b2 a0 a1 a2)
// stored as b0..bn a1..an or b0 b1 b2 a1 a2 per section. A zero a0, and in a direct form II
// section a zero b0, gives vyxStsZeroDivisor with the earlier sections stored. A direct form I
// section of single precision taps takes no b0 test and keeps its taps as they are when
// a0 = 1.
template <class Tap>
VyxStatus normaliseTaps(const Kind& kind, const Tap* taps, std::int64_t n, Tap* stored) {
  if (kind.form == Form::order) {
    const Tap a0 = taps[n + 1];
    if (isZero(a0)) return vyxStsZeroDivisor;
    const Normaliser<Tap> normalise(a0, kind.form);
    for (std::int64_t k = 0; k <= n; ++k) stored[k] = normalise(taps[k]);
    for (std::int64_t k = 1; k <= n; ++k) stored[n + k] = normalise(taps[n + 1 + k]);
    return vyxStsOk;
  }
  const bool keepsOne = kind.form == Form::directForm1 && kind.family == Family::real32;
  for (std::int64_t s = 0; s < n; ++s) {
    const Tap* section = taps + 6 * s;
    Tap* out = stored + 5 * s;
    const Tap a0 = section[3];
    if constexpr (std::is_floating_point_v<Tap>) {
      if (keepsOne && a0 == 1) {
        for (int k : {0, 1, 2}) out[k] = section[k];
        for (int k : {1, 2}) out[2 + k] = section[3 + k];
        continue;
      }
    }
    if (isZero(a0)) return vyxStsZeroDivisor;
    if (!keepsOne && isZero(section[0])) return vyxStsZeroDivisor;
    const Normaliser<Tap> normalise(a0, kind.form);
    for (int k : {0, 1, 2}) out[k] = normalise(section[k]);
    for (int k : {1, 2}) out[2 + k] = normalise(section[3 + k]);
  }
  return vyxStsOk;
}

}  // namespace vyx::iir
