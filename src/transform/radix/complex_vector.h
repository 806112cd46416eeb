// Complex vectors for the transforms, in two shapes with one set of operations:
//   Pairs<T>   one vector of kLanes/2 complex values, (re, im) in neighbouring lanes
//   Split<T>   two vectors, kLanes real parts and kLanes imaginary parts
// Butterflies are written once over either shape. Every operation is a plain IEEE operation per
// part; the products with a twiddle fuse exactly one step, as their comment says.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "arith/complex_product.h"
#include "simd/ops.h"
#include "transform/radix/direction.h"

// The kernels' building blocks are inlined into them whole in the native build, and a
// straight-line kernel takes in everything it calls. The steps handed to unroll are marked
// VYX_INLINE_STEP: in a large kernel GCC had called them out of line once its growth limits
// were spent, a call, a vzeroupper and reloaded constants for each. The portable model, whose every
// operation is a loop over the lanes, leaves the choice to the compiler, which keeps its build time
// small.
#if VYX_SIMD_NATIVE
#define VYX_RADIX_INLINE [[gnu::always_inline]] inline
#define VYX_RADIX_FLATTEN [[gnu::flatten]]
#else
#define VYX_RADIX_INLINE inline
#define VYX_RADIX_FLATTEN
#endif

namespace vyx::radix {

using simd::Vec;

template <std::floating_point T>
inline constexpr int kLanes = simd::kLanes<T>;

// f(0), f(1), ..., f(kCount - 1), each index a constant: the unrolling that keeps a kernel's
// arrays of vectors in registers.
template <class F, int... kIndex>
VYX_RADIX_INLINE void unrollEach(F& f, std::integer_sequence<int, kIndex...>) {
  (f(std::integral_constant<int, kIndex>{}), ...);
}
template <int kCount, class F>
VYX_RADIX_INLINE void unroll(F f) {
  unrollEach(f, std::make_integer_sequence<int, kCount>{});
}

template <std::floating_point T>
struct Pairs {
  using Element = T;
  Vec<T> v;
};

// Planar: a vector of real parts and a vector of imaginary parts, or with Part = T a single
// complex value, whose operations below round each part as the vectors' do.
template <std::floating_point T, class Part = Vec<T>>
struct Split {
  using Element = T;
  Part re, im;
};

// ---- Sums, differences, real factors ----

template <class T>
VYX_RADIX_INLINE Pairs<T> operator+(Pairs<T> a, Pairs<T> b) {
  return {a.v + b.v};
}
template <class T>
VYX_RADIX_INLINE Pairs<T> operator-(Pairs<T> a, Pairs<T> b) {
  return {a.v - b.v};
}
template <class T>
VYX_RADIX_INLINE Pairs<T> operator*(Pairs<T> a, Vec<T> factor) {
  return {a.v * factor};
}
template <class T, class P>
VYX_RADIX_INLINE Split<T, P> operator+(Split<T, P> a, Split<T, P> b) {
  return {a.re + b.re, a.im + b.im};
}
template <class T, class P>
VYX_RADIX_INLINE Split<T, P> operator-(Split<T, P> a, Split<T, P> b) {
  return {a.re - b.re, a.im - b.im};
}
template <class T, class P>
VYX_RADIX_INLINE Split<T, P> operator*(Split<T, P> a, P factor) {
  return {a.re * factor, a.im * factor};
}

// a * factor + addend and addend - a * factor, each part rounded once.
template <class T>
VYX_RADIX_INLINE Pairs<T> mulAdd(Pairs<T> a, Vec<T> factor, Pairs<T> addend) {
  return {simd::mulAdd(a.v, factor, addend.v)};
}
template <class T>
VYX_RADIX_INLINE Pairs<T> negMulAdd(Pairs<T> a, Vec<T> factor, Pairs<T> addend) {
  return {simd::negMulAdd(a.v, factor, addend.v)};
}
template <class T, class P>
VYX_RADIX_INLINE Split<T, P> mulAdd(Split<T, P> a, P factor, Split<T, P> addend) {
  if constexpr (std::is_same_v<P, T>)
    return {std::fma(a.re, factor, addend.re), std::fma(a.im, factor, addend.im)};
  else
    return {simd::mulAdd(a.re, factor, addend.re), simd::mulAdd(a.im, factor, addend.im)};
}
template <class T>
VYX_RADIX_INLINE Split<T> negMulAdd(Split<T> a, Vec<T> factor, Split<T> addend) {
  return {simd::negMulAdd(a.re, factor, addend.re), simd::negMulAdd(a.im, factor, addend.im)};
}

// ---- Multiplication by sigma*i, sigma = +1 inverse, -1 forward: an exchange of the parts and
// one sign flip, exact. ----

namespace detail {
// The sign bit in the real lanes (kReal) or in the imaginary lanes of a vector of pairs.
template <class T, bool kReal>
VYX_RADIX_INLINE Vec<T> pairSigns() {
  using Bits = simd::UnsignedOf<T>;
  constexpr Bits kSign = Bits{1} << (sizeof(T) * 8 - 1);
  const auto signs = simd::select(simd::realLanes<Bits>(), simd::broadcast(kReal ? kSign : Bits{0}),
                                  simd::broadcast(kReal ? Bits{0} : kSign));
  return simd::bitCast<T>(signs);
}
template <class T>
VYX_RADIX_INLINE Vec<T> flipSigns(Vec<T> v, Vec<T> signs) {
  return simd::bitCast<T>(simd::bitCast<simd::UnsignedOf<T>>(v) ^
                          simd::bitCast<simd::UnsignedOf<T>>(signs));
}
}  // namespace detail

template <Direction kDirection, class T>
VYX_RADIX_INLINE Pairs<T> timesSigmaI(Pairs<T> a) {
  // sigma = +1: (re, im) -> (-im, re); sigma = -1: (im, -re).
  const auto swapped = simd::swapRealImag(a.v);
  return {detail::flipSigns(swapped, detail::pairSigns<T, kDirection == Direction::inverse>())};
}
template <Direction kDirection, class T>
VYX_RADIX_INLINE Split<T> timesSigmaI(Split<T> a) {
  if constexpr (kDirection == Direction::inverse)
    return {-a.im, a.re};
  else
    return {a.im, -a.re};
}

// a + sigma*i*b and a - sigma*i*b: each part one addition or subtraction.
template <Direction kDirection, class T, class P>
VYX_RADIX_INLINE Split<T, P> addSigmaI(Split<T, P> a, Split<T, P> b) {
  if constexpr (kDirection == Direction::inverse)
    return {a.re - b.im, a.im + b.re};
  else
    return {a.re + b.im, a.im - b.re};
}
template <Direction kDirection, class T, class P>
VYX_RADIX_INLINE Split<T, P> subSigmaI(Split<T, P> a, Split<T, P> b) {
  if constexpr (kDirection == Direction::inverse)
    return {a.re + b.im, a.im - b.re};
  else
    return {a.re - b.im, a.im + b.re};
}
// For pairs, the parts of b exchanged, then a * 1 plus or minus them lane by lane in one fused
// step: a * 1 is exact, so each part rounds once as the addition or subtraction does, and
// a - x equals a + (-x) bit for bit, so no sign needs flipping.
template <Direction kDirection, class T>
VYX_RADIX_INLINE Pairs<T> addSigmaI(Pairs<T> a, Pairs<T> b) {
  const Vec<T> one = simd::broadcast(T(1)), exchanged = simd::swapRealImag(b.v);
  if constexpr (kDirection == Direction::inverse)
    return {simd::mulSubAddAlternate(a.v, one, exchanged)};
  else
    return {simd::mulAddSubAlternate(a.v, one, exchanged)};
}
template <Direction kDirection, class T>
VYX_RADIX_INLINE Pairs<T> subSigmaI(Pairs<T> a, Pairs<T> b) {
  const Vec<T> one = simd::broadcast(T(1)), exchanged = simd::swapRealImag(b.v);
  if constexpr (kDirection == Direction::inverse)
    return {simd::mulAddSubAlternate(a.v, one, exchanged)};
  else
    return {simd::mulSubAddAlternate(a.v, one, exchanged)};
}

// ---- Products with a twiddle ----
//
// A twiddle is stored as the forward root t = (c, s) = (cos, -sin); the inverse multiplies by
// its conjugate. On a point (a, b), one product rounded and the other fused into the sum:
//   forward  re = a*c - b*s   fma(-b, s, a*c)     im = b*c + a*s   fma(a, s, b*c)
//   inverse  re = a*c + b*s   fma(b, s, a*c)      im = b*c - a*s   fma(-a, s, b*c)

template <class T>
struct SplitTwiddle {
  Vec<T> c, s;
};

template <Direction kDirection, class T>
VYX_RADIX_INLINE Split<T> rotate(Split<T> x, SplitTwiddle<T> t) {
  const auto ac = x.re * t.c, bc = x.im * t.c;
  if constexpr (kDirection == Direction::forward)
    return {simd::negMulAdd(x.im, t.s, ac), simd::mulAdd(x.re, t.s, bc)};
  else
    return {simd::mulAdd(x.im, t.s, ac), simd::negMulAdd(x.re, t.s, bc)};
}

// For pairs the twiddle is held as c in both lanes of a pair and the sine with the signs of the
// direction: (-s, s) forward, (s, -s) inverse, so that one fused step over the exchanged point
// forms both parts with the roundings above.
template <class T>
struct PairTwiddle {
  Vec<T> c, signedS;
};

template <Direction kDirection, class T>
VYX_RADIX_INLINE PairTwiddle<T> pairTwiddle(Vec<T> c, Vec<T> s) {
  return {c, detail::flipSigns(s, detail::pairSigns<T, kDirection == Direction::forward>())};
}

template <Direction, class T>
VYX_RADIX_INLINE Pairs<T> rotate(Pairs<T> x, PairTwiddle<T> t) {
  return {simd::mulAdd(simd::swapRealImag(x.v), t.signedS, x.v * t.c)};
}

// The constant twiddle (c, s) for vectors of the shape of x.
template <Direction kDirection, class T>
VYX_RADIX_INLINE PairTwiddle<T> broadcastTwiddle(Pairs<T>, T c, T s) {
  return pairTwiddle<kDirection>(simd::broadcast(c), simd::broadcast(s));
}
template <Direction, class T>
VYX_RADIX_INLINE SplitTwiddle<T> broadcastTwiddle(Split<T>, T c, T s) {
  return {simd::broadcast(c), simd::broadcast(s)};
}

// ---- The products and forms of the mixed-radix kernels ----

template <class T>
struct SplitFactor {
  Vec<T> re, im;
};

// w x with the product by Im w rounded and the one by Re w fused into the sum, as every complex
// product of the library: re = fma(Re w, Re x, -(Im w Im x)), im = fma(Re w, Im x, Im w Re x).
template <class T>
VYX_RADIX_INLINE Pairs<T> twiddleProduct(Pairs<T> x, const arith::ComplexFactor<T>& w) {
  return {arith::complexProduct(w, x.v)};
}
template <class T>
VYX_RADIX_INLINE Split<T> twiddleProduct(Split<T> x, const SplitFactor<T>& w) {
  return {simd::mulSub(w.re, x.re, w.im * x.im), simd::mulAdd(w.re, x.im, w.im * x.re)};
}

// w x with both products rounded: re = Re w Re x - Im w Im x, im = Re w Im x + Im w Re x.
template <class T>
VYX_RADIX_INLINE Pairs<T> roundedProduct(Pairs<T> x, const arith::ComplexFactor<T>& w) {
  return {simd::subAddAlternate(w.real * x.v, w.imag * simd::swapRealImag(x.v))};
}
template <class T>
VYX_RADIX_INLINE Split<T> roundedProduct(Split<T> x, const SplitFactor<T>& w) {
  return {w.re * x.re - w.im * x.im, w.re * x.im + w.im * x.re};
}

// ---- i times a value ----

// i d as its own value: interleaved single precision forms the real part as 0 - Im d (a zero
// comes out +0), interleaved double precision by a sign flip, split data by a negation.
template <class T>
VYX_RADIX_INLINE Pairs<T> timesI(Pairs<T> d) {
  if constexpr (sizeof(T) == 4) {
    const Vec<T> negated = simd::zero<T>() - d.v;
    return {
        simd::select(simd::realLanes<T>(), simd::swapRealImag(negated), simd::swapRealImag(d.v))};
  } else {
    return timesSigmaI<Direction::inverse>(d);
  }
}
template <class T>
VYX_RADIX_INLINE Split<T> timesI(Split<T> d) {
  return {-d.im, d.re};
}

// a + i v and a - i v with the parts of v exchanged, each part one addition or subtraction.
// For pairs, a * 1 plus or minus the exchanged parts lane by lane in one fused step, as
// addSigmaI forms them: a * 1 is exact, so each part rounds once as the addition or
// subtraction does, where the two operations and their blend took three. The pass of radix 9
// takes eight of these a group of columns.
template <class T>
VYX_RADIX_INLINE Pairs<T> plusI(Pairs<T> a, Pairs<T> v) {
  return {simd::mulSubAddAlternate(a.v, simd::broadcast(T(1)), simd::swapRealImag(v.v))};
}
template <class T>
VYX_RADIX_INLINE Pairs<T> minusI(Pairs<T> a, Pairs<T> v) {
  return {simd::mulAddSubAlternate(a.v, simd::broadcast(T(1)), simd::swapRealImag(v.v))};
}
template <class T>
VYX_RADIX_INLINE Split<T> plusI(Split<T> a, Split<T> v) {
  return {a.re - v.im, a.im + v.re};
}
template <class T>
VYX_RADIX_INLINE Split<T> minusI(Split<T> a, Split<T> v) {
  return {a.re + v.im, a.im - v.re};
}

// a * factor - addend, rounded once per part.
template <class T>
VYX_RADIX_INLINE Pairs<T> mulSub(Pairs<T> a, Vec<T> factor, Pairs<T> addend) {
  return {simd::mulSub(a.v, factor, addend.v)};
}
template <class T>
VYX_RADIX_INLINE Split<T> mulSub(Split<T> a, Vec<T> factor, Split<T> addend) {
  return {simd::mulSub(a.re, factor, addend.re), simd::mulSub(a.im, factor, addend.im)};
}

template <class C>
VYX_RADIX_INLINE C zeroPoint() {
  using T = typename C::Element;
  if constexpr (std::is_same_v<C, Pairs<T>>)
    return {simd::zero<T>()};
  else
    return {simd::zero<T>(), simd::zero<T>()};
}

}  // namespace vyx::radix
