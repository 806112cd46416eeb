// The Jaehne test signal magn sin(pi i^2 / (2 len)), a chirp from 0 to half the sampling rate;
// the unsigned forms add magn and saturate.
//
// The arguments run in blocks through a local buffer: single precision for 8u, 16u, 16s and 32f
// (x_i = (float(i) float(i)) c, c = pi/2 / len rounded to float), double for 32s and 64f
// (x_i = c (i i), c = (1/len) (pi/2)). Each block takes its sines in place, then is scaled and
// converted into the destination, rounding to nearest with ties to even and saturating.
#include <cstdint>
#include <type_traits>

#include "elem/dispatch.h"
#include "frame/angles.h"
#include "frame/checks.h"
#include "frame/typed_entries.h"
#include "simd/fp_environment.h"
#include "simd/loop.h"
#include "vyxs/gen.h"

namespace vyx::gen {
namespace {

using simd::Vec;

template <class T>
using ArgumentOf =
    std::conditional_t<std::is_same_v<T, Vyx32s> || std::is_same_v<T, Vyx64f>, double, float>;

// x_i for the indices first ... first + count - 1.
template <class F>
void arguments(F* x, std::int64_t first, int count, F c) {
  using I = std::conditional_t<std::is_same_v<F, float>, std::int32_t, std::int64_t>;
  const Vec<F> factor = simd::broadcast(c);
  for (int k = 0; k < count; k += simd::kLanes<F>) {
    const Vec<F> i = simd::convertTo<F>(simd::laneIndices<I>(static_cast<I>(first + k)));
    const Vec<F> v = std::is_same_v<F, float> ? (i * i) * factor : factor * (i * i);
    simd::storeMasked(x + k, simd::firstLanes<F>(count - k), v);
  }
}

template <class T>
VyxStatus jaehne(T* pDst, int len, T magn) {
  using F = ArgumentOf<T>;
  constexpr bool kUnsigned = std::is_same_v<T, Vyx8u> || std::is_same_v<T, Vyx16u>;
  if (const VyxStatus status = checkArrays(len, pDst); status != vyxStsOk) return status;
  if constexpr (!kUnsigned) {
    if (magn < 0) return vyxStsNegativeMagnitude;
  }
  if (len == 1) {
    pDst[0] = kUnsigned ? magn : T(0);
    return vyxStsOk;
  }
  F c;
  if constexpr (std::is_same_v<F, float>)
    c = static_cast<float>(kHalfPi / len);
  else
    c = (1.0 / len) * kHalfPi;
  const F m = static_cast<F>(magn);
  constexpr int kBlock = 1024 / static_cast<int>(sizeof(F));
  alignas(64) F x[static_cast<std::size_t>(kBlock)];
  // The sines clear flags at their exit: the whole loop keeps the caller's.
  withCallerFlagsKept([&] {
    for (std::int64_t first = 0; first < len; first += kBlock) {
      const int count = static_cast<int>(std::min<std::int64_t>(kBlock, len - first));
      T* dst = pDst + first;
      arguments(x, first, count, c);
      if constexpr (std::is_same_v<T, Vyx32f>)
        ownsElemSin_32f_High(x, x, count);
      else if constexpr (std::is_same_v<T, Vyx64f>)
        ownsElemSin_64f_High(x, x, count);
      else if constexpr (std::is_same_v<F, float>)
        ownsElemSin_32f_Mid(x, x, count);
      else
        ownsElemSin_64f_Mid(x, x, count);
      const Vec<F> factor = simd::broadcast(m);
      if constexpr (std::is_same_v<T, F>) {
        simd::transform(
            dst, count, [&](Vec<F> s) { return s * factor; }, static_cast<const F*>(x));
        continue;
      }
      if constexpr (kUnsigned)
        simd::transform(
            x, count, [&](Vec<F> s) { return simd::mulAdd(factor, s, factor); }, x);
      else
        TypedEntries<F>::scaleInPlace(m, x, count);
      if constexpr (!std::is_same_v<T, F>)
        TypedEntries<T>::narrow(x, dst, count, vyxRoundNearest, 0);
    }
  });
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::gen

using namespace vyx::gen;

// clang-format off
VyxStatus vyxsVectorJaehne_8u(Vyx8u* pDst, int len, Vyx8u magn) { return jaehne(pDst, len, magn); }
VyxStatus vyxsVectorJaehne_16u(Vyx16u* pDst, int len, Vyx16u magn) { return jaehne(pDst, len, magn); }
VyxStatus vyxsVectorJaehne_16s(Vyx16s* pDst, int len, Vyx16s magn) { return jaehne(pDst, len, magn); }
VyxStatus vyxsVectorJaehne_32s(Vyx32s* pDst, int len, Vyx32s magn) { return jaehne(pDst, len, magn); }
VyxStatus vyxsVectorJaehne_32f(Vyx32f* pDst, int len, Vyx32f magn) { return jaehne(pDst, len, magn); }
VyxStatus vyxsVectorJaehne_64f(Vyx64f* pDst, int len, Vyx64f magn) { return jaehne(pDst, len, magn); }
// clang-format on
