// Access of the radix kernels to their data: the complex vector shape of a layout, masked loads
// and stores by element offset, and the rows of a record's twiddles.
#pragma once

#include <cstdint>
#include <type_traits>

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

// Data advanced by `at` elements, the result out of the compiler's sight (simd::opaque): the
// rows of a block addressed from it then take one offset each that holds over the whole loop,
// not one pointer each that the loop steps and keeps on the stack.
template <class T>
VYX_RADIX_INLINE T* opaqueAt(T* data, std::int64_t at) {
  return simd::opaque(advance(data, at));
}
template <class T>
VYX_RADIX_INLINE Planes<T> opaqueAt(Planes<T> data, std::int64_t at) {
  return {simd::opaque(data.re + at), simd::opaque(data.im + at)};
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
// The same, the lanes outside the mask taken from fill.
template <class T>
VYX_RADIX_INLINE Pairs<T> loadPoints(const T* data, std::int64_t at, simd::Mask<T> lanes,
                                     Pairs<T> fill) {
  return {simd::loadMasked(data + 2 * at, lanes, fill.v)};
}
template <class T>
VYX_RADIX_INLINE Split<T> loadPoints(Planes<const T> data, std::int64_t at, simd::Mask<T> lanes,
                                     Split<T> fill) {
  return {simd::loadMasked(data.re + at, lanes, fill.re),
          simd::loadMasked(data.im + at, lanes, fill.im)};
}
// The points from at[0], at[1], ... in the kParts parts of a vector (halves or quarters), in
// that order, each part whole.
template <int kParts, class T>
VYX_RADIX_INLINE Pairs<T> loadParts(const T* data, const std::int64_t* at) {
  static_assert(kParts == 2 || kParts == 4);
  if constexpr (kParts == 2)
    return {simd::loadHalves(data + 2 * at[0], data + 2 * at[1])};
  else
    return {
        simd::loadBlocks(data + 2 * at[0], data + 2 * at[1], data + 2 * at[2], data + 2 * at[3])};
}
template <int kParts, class T>
VYX_RADIX_INLINE Split<T> loadParts(Planes<const T> data, const std::int64_t* at) {
  static_assert(kParts == 2 || kParts == 4);
  const auto plane = [at](const T* p) VYX_INLINE_STEP {
    if constexpr (kParts == 2)
      return simd::loadHalves(p + at[0], p + at[1]);
    else
      return simd::loadBlocks(p + at[0], p + at[1], p + at[2], p + at[3]);
  };
  return {plane(data.re), plane(data.im)};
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

// Part kPart of the kParts equal parts (the whole, halves or quarters) of x to data + at, the
// part's first elements under lanes.
template <int kParts, int kPart, class T>
VYX_RADIX_INLINE void storePart(T* data, std::int64_t at, simd::Mask<T> lanes, Pairs<T> x) {
  simd::storePartMasked<kParts, kPart>(data + 2 * at, lanes, x.v);
}
template <int kParts, int kPart, class T>
VYX_RADIX_INLINE void storePart(Planes<T> data, std::int64_t at, simd::Mask<T> lanes, Split<T> x) {
  simd::storePartMasked<kParts, kPart>(data.re + at, lanes, x.re);
  simd::storePartMasked<kParts, kPart>(data.im + at, lanes, x.im);
}

// The same, every element of the part.
template <int kParts, int kPart, class T>
VYX_RADIX_INLINE void storePart(T* data, std::int64_t at, Pairs<T> x) {
  simd::storePart<kParts, kPart>(data + 2 * at, x.v);
}
template <int kParts, int kPart, class T>
VYX_RADIX_INLINE void storePart(Planes<T> data, std::int64_t at, Split<T> x) {
  simd::storePart<kParts, kPart>(data.re + at, x.re);
  simd::storePart<kParts, kPart>(data.im + at, x.im);
}

// ---- Twiddles: row p - 1 of a record's table (stage_twiddles.h), conjugated in the inverse ----

// A row, or the rows of a table, advanced by `columns` of their columns: a pair of scalars a
// column in interleaved rows; in split rows the real parts, the imaginary parts m behind them
// as before.
template <class C, class T = typename C::Element>
VYX_RADIX_INLINE const T* advanceTwiddles(const T* row, std::int64_t columns) {
  return row + (std::is_same_v<C, Pairs<T>> ? 2 * columns : columns);
}

template <Direction kDirection, class T>
VYX_RADIX_INLINE arith::ComplexFactor<T> loadTwiddle(Pairs<T>, const T* row, std::int64_t,
                                                     std::int64_t at, simd::Mask<T> lanes) {
  const Vec<T> w = simd::loadMasked(advanceTwiddles<Pairs<T>>(row, at), lanes);
  const Vec<T> im = simd::duplicateImag(w);
  return {simd::duplicateReal(w), kDirection == Direction::inverse ? -im : im};
}
template <Direction kDirection, class T>
VYX_RADIX_INLINE SplitFactor<T> loadTwiddle(Split<T>, const T* row, std::int64_t m, std::int64_t at,
                                            simd::Mask<T> lanes) {
  const T* column = advanceTwiddles<Split<T>>(row, at);
  const Vec<T> im = simd::loadMasked(column + m, lanes);
  return {simd::loadMasked(column, lanes), kDirection == Direction::inverse ? -im : im};
}

// The twiddles of `copies` blocks side by side in one vector: lane l takes column l mod m of
// row p - 1 (in split data its imaginary parts rowStep past its real ones), in the layout of a
// row of kWidth<C> columns. The column counts round, without a
// division for each lane: the 31 divisions of the radix-3 pass took half its time in the
// 120-point DFT of split single precision.
template <class C, class T = typename C::Element>
VYX_RADIX_INLINE void replicateTwiddles(const T* row, std::int64_t m, std::int64_t rowStep,
                                        int copies, T* out) {
  constexpr int kWide = kWidth<C>;
  std::int64_t column = 0;  // l mod m
  for (int l = 0; l < kWide; ++l, column = column + 1 == m ? 0 : column + 1) {
    const std::int64_t k = l < copies * m ? column : 0;
    if constexpr (std::is_same_v<C, Pairs<T>>) {
      out[2 * l] = row[2 * k];
      out[2 * l + 1] = row[2 * k + 1];
    } else {
      out[l] = row[k];
      out[kWide + l] = row[rowStep + k];
    }
  }
}

}  // namespace vyx::radix
