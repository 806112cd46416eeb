// The complex product of interleaved (re, im) pairs, as every complex multiplication of the
// library forms it:
//   t = a.im * b.im, u = a.im * b.re, each rounded;
//   re = a.re * b.re - t, im = a.re * b.im + u, each one fused step.
// It is not symmetric: a is the first source (or the constant), b the second. One infinite
// part meeting a zero part gives NaN where IEEE arithmetic does: nothing is rescaled.
#pragma once

#include "simd/ops.h"

namespace vyx::arith {

template <std::floating_point T>
inline simd::Vec<T> complexProduct(simd::Vec<T> a, simd::Vec<T> b) {
  const simd::Vec<T> crossed = simd::duplicateImag(a) * simd::swapRealImag(b);
  return simd::mulSubAddAlternate(simd::duplicateReal(a), b, crossed);
}

// The same with a constant a, whose real and imaginary parts are spread over all lanes once.
template <std::floating_point T>
struct ComplexFactor {
  simd::Vec<T> real;
  simd::Vec<T> imag;
};

template <std::floating_point T>
inline ComplexFactor<T> complexFactor(T re, T im) {
  return {simd::broadcast(re), simd::broadcast(im)};
}

template <std::floating_point T>
inline simd::Vec<T> complexProduct(const ComplexFactor<T>& a, simd::Vec<T> b) {
  return simd::mulSubAddAlternate(a.real, b, a.imag * simd::swapRealImag(b));
}

}  // namespace vyx::arith
