// The operations of the radix kernels on the two complex vector shapes: masked access by
// element offset, the twiddle products, and the forms of i times a value.
#pragma once

#include <cstdint>
#include <type_traits>

#include "arith/complex_product.h"
#include "simd/ops.h"
#include "transform/radix/complex_vector.h"
#include "transform/radix/stage_table.h"

namespace vyx::radix {

template <class T, Layout kLayout>
using Complex = std::conditional_t<kLayout == Layout::interleaved, Pairs<T>, Split<T>>;

// The complex elements in one vector of a shape.
template <class C>
inline constexpr int kWidth = 0;
template <class T>
inline constexpr int kWidth<Pairs<T>> = simd::kLanes<T> / 2;
template <class T>
inline constexpr int kWidth<Split<T>> = simd::kLanes<T>;

// The lanes of the first `valid` complex elements.
template <class C, class T = typename C::Element>
VYX_RADIX_INLINE simd::Mask<T> elementLanes(std::int64_t valid) {
  if constexpr (std::is_same_v<C, Pairs<T>>)
    return simd::firstLanes<T>(2 * valid);
  else
    return simd::firstLanes<T>(valid);
}

template <class C>
VYX_RADIX_INLINE C zeroPoint() {
  using T = typename C::Element;
  if constexpr (std::is_same_v<C, Pairs<T>>)
    return {simd::zero<T>()};
  else
    return {simd::zero<T>(), simd::zero<T>()};
}

// ---- Access by element offset; lanes outside the mask read zero and are not written ----

template <class T>
VYX_RADIX_INLINE Pairs<T> loadPoints(const T* data, std::int64_t at, simd::Mask<T> lanes) {
  return {simd::loadMasked(data + 2 * at, lanes)};
}
template <class T>
VYX_RADIX_INLINE Split<T> loadPoints(Planes<const T> data, std::int64_t at, simd::Mask<T> lanes) {
  return {simd::loadMasked(data.re + at, lanes), simd::loadMasked(data.im + at, lanes)};
}
template <class T>
VYX_RADIX_INLINE void storePoints(T* data, std::int64_t at, simd::Mask<T> lanes, Pairs<T> x) {
  simd::storeMasked(data + 2 * at, lanes, x.v);
}
template <class T>
VYX_RADIX_INLINE void storePoints(Planes<T> data, std::int64_t at, simd::Mask<T> lanes,
                                  Split<T> x) {
  simd::storeMasked(data.re + at, lanes, x.re);
  simd::storeMasked(data.im + at, lanes, x.im);
}

// ---- Twiddles: row p - 1 of a record's table (stage_twiddles.h), conjugated in the inverse ----

template <class T>
struct SplitFactor {
  Vec<T> re, im;
};

template <Direction kDirection, class T>
VYX_RADIX_INLINE arith::ComplexFactor<T> loadTwiddle(Pairs<T>, const T* row, std::int64_t,
                                                     std::int64_t at, simd::Mask<T> lanes) {
  const Vec<T> w = simd::loadMasked(row + 2 * at, lanes);
  const Vec<T> im = simd::duplicateImag(w);
  return {simd::duplicateReal(w), kDirection == Direction::inverse ? -im : im};
}
template <Direction kDirection, class T>
VYX_RADIX_INLINE SplitFactor<T> loadTwiddle(Split<T>, const T* row, std::int64_t m, std::int64_t at,
                                            simd::Mask<T> lanes) {
  const Vec<T> im = simd::loadMasked(row + m + at, lanes);
  return {simd::loadMasked(row + at, lanes), kDirection == Direction::inverse ? -im : im};
}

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
template <class T>
VYX_RADIX_INLINE Pairs<T> plusI(Pairs<T> a, Pairs<T> v) {
  return {simd::subAddAlternate(a.v, simd::swapRealImag(v.v))};
}
template <class T>
VYX_RADIX_INLINE Pairs<T> minusI(Pairs<T> a, Pairs<T> v) {
  const Vec<T> s = simd::swapRealImag(v.v);
  return {simd::select(simd::realLanes<T>(), a.v + s, a.v - s)};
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

}  // namespace vyx::radix
