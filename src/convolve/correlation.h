// What the correlations share: the element types, the normalisations and the complex product
// steps of their direct kernels.
#pragma once

#include <algorithm>
#include <cstdint>

#include "convolve/fft_layout.h"
#include "frame/byte_engine.h"
#include "frame/checks.h"
#include "frame/components.h"
#include "frame/dot/convolution.h"
#include "frame/typed_entries.h"
#include "simd/loop.h"

namespace vyx::convolve {

// E is Vyx32f, Vyx64f, Vyx32fc or Vyx64fc; T its real part type. Complex data run as arrays of
// 2n reals.
template <class E>
struct CorrElement {
  static constexpr bool complex = kComplex<E>;
  using T = Component<E>;
  static constexpr std::int64_t parts = kComponents<E>;
  static constexpr VyxsDataType dataType =
      complex ? (sizeof(T) == 4 ? vyxDataType32fc : vyxDataType64fc)
              : (sizeof(T) == 4 ? vyxDataType32f : vyxDataType64f);
};

// f(E{}) for the element type a size query names: vyxStsDataTypeUnsupported for any other.
// dataType by reference: a C caller may pass any value, which only enumValue reads.
template <class F>
VyxStatus withCorrElement(const VyxsDataType& dataType, F f) {
  switch (enumValue(dataType)) {
    case vyxDataType32f:
      return f(Vyx32f{});
    case vyxDataType32fc:
      return f(Vyx32fc{});
    case vyxDataType64f:
      return f(Vyx64f{});
    case vyxDataType64fc:
      return f(Vyx64fc{});
    default:
      return vyxStsDataTypeUnsupported;
  }
}

// The real multiply-add of a complex product's two halves: with w the window (pairs a + ib)
// and the tap c + id, a real chain gathers w c and an imaginary chain (b, a) (d, -d), whose
// sum is w conj(tap); conjugateTap false gathers (b, a) (-d, d), whose sum is w tap.
template <class T>
struct ComplexTap {
  simd::Vec<T> real, imag;
};

template <class T>
inline ComplexTap<T> complexTap(const T* tap, bool conjugateTap) {
  const T d = conjugateTap ? tap[1] : -tap[1];
  return {simd::broadcast(tap[0]), simd::pairConstant(d, -d).vector};
}

// dst[k] for k < count brought to dst[k] / c(k), the count c(k) an integer converted to the
// element precision: a true division, or (reciprocal) a product with 1/c(k) formed in the
// element precision. Complex lags have both parts treated alike.
template <class E, class CountOf>
void divideLags(E* dst, std::int64_t count, CountOf countOf, bool reciprocal) {
  using T = typename CorrElement<E>::T;
  constexpr std::int64_t parts = CorrElement<E>::parts, lanes = simd::kLanes<T>;
  T* d = reinterpret_cast<T*>(dst);
  const std::int64_t reals = count * parts;
  for (std::int64_t i = 0; i < reals; i += lanes) {
    const std::int64_t active = std::min(lanes, reals - i);
    alignas(64) T divisor[static_cast<std::size_t>(lanes)];
    for (std::int64_t l = 0; l < lanes; ++l) {
      const T c = static_cast<T>(countOf((i + std::min(l, active - 1)) / parts));
      divisor[l] = reciprocal ? T(1) / c : c;
    }
    const simd::Mask<T> m = simd::firstLanes<T>(active);
    const simd::Vec<T> v = simd::loadMasked(d + i, m);
    simd::storeMasked(d + i, m, reciprocal ? v * simd::load(divisor) : v / simd::load(divisor));
  }
}

// The type's MulC over count lags, complex ones as 2 count reals, in calls of at most 2^30.
template <class E>
void scaleLags(E* dst, std::int64_t count, typename CorrElement<E>::T factor) {
  using T = typename CorrElement<E>::T;
  constexpr std::int64_t kCall = std::int64_t{1} << 30;
  T* d = reinterpret_cast<T*>(dst);
  const std::int64_t reals = count * CorrElement<E>::parts;
  for (std::int64_t i = 0; i < reals; i += kCall)
    TypedEntries<T>::scale(d + i, factor, d + i, static_cast<int>(std::min(kCall, reals - i)));
}

// Zero fills and copies of lags, through the library's byte engine (a count of 0 writes
// nothing).
template <class E>
void zeroLags(E* dst, std::int64_t count) {
  ownsZeroFill_8u(dst, count * static_cast<std::int64_t>(sizeof(E)));
}
template <class E>
void copyLags(const E* src, E* dst, std::int64_t count) {
  ownsMove_8u(src, dst, count * static_cast<std::int64_t>(sizeof(E)));
}

}  // namespace vyx::convolve
