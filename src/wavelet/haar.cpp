// The Haar pair: each pair (a, b) of a signal becomes a low value a + (b - a)/2 and a high value
// (b - a)/2, and (low, high) becomes (low - high, high + low) again. The pairs are the {re, im}
// pairs of the complex loops; a signal of odd length keeps its last sample in the low band.
//
// The 16-bit forms hold s = a + b and t = b - a (or low + high and low - high) exactly in 32-bit
// lanes and scale them with the shared integer scaler: by 2^-(scaleFactor + 1) forward, which
// halves s and t, and by 2^-scaleFactor inverse.
#include <algorithm>
#include <array>
#include <concepts>
#include <cstdint>
#include <cstring>

#include "frame/checks.h"
#include "frame/integer_scale.h"
#include "simd/loop.h"
#include "simd/loop/complex.h"
#include "vyxs/wavelet.h"

namespace vyx::wavelet {
namespace {

template <std::floating_point T>
void haarForward(const T* src, T* low, T* high, std::int64_t pairs) {
  const auto half = simd::broadcast(T(0.5));
  simd::forEachComplexToParts<T>(simd::Interleaved<T>{src}, low, high, pairs,
                                 [half](auto a, auto b) {
                                   // Unfused, the difference rounded first: low is a + d, not (a +
                                   // b) / 2, so that a = b near the largest finite value gives no
                                   // overflow.
                                   const simd::Vec<T> d = (b - a) * half;
                                   return simd::PartVectors<T>{simd::addOrdered(a, d), d};
                                 });
}

template <std::floating_point T>
void haarInverse(const T* low, const T* high, T* dst, std::int64_t pairs) {
  simd::forEachComplexToComplex<T>(
      simd::Split<T>{low, high}, dst, pairs, [](const auto& l, const auto& h, std::int64_t) {
        return std::array<simd::PartVectors<T>, 1>{{{l[0] - h[0], simd::addOrdered(h[0], l[0])}}};
      });
}

// The shift of the forward scaling, scaleFactor + 1, with scaleFactor clamped first: every
// shift beyond the lane width gives the same results.
int forwardShift(int scaleFactor) { return std::clamp(scaleFactor, -64, 64) + 1; }

void haarForward(const Vyx16s* src, Vyx16s* low, Vyx16s* high, std::int64_t len, int scaleFactor) {
  const std::int64_t pairs = len / 2;
  withScaler<Vyx16s, std::int32_t>(forwardShift(scaleFactor), [&](auto scale) {
    simd::forEachComplexToParts<Vyx16s>(
        simd::Interleaved<Vyx16s>{src}, low, high, pairs, [scale](auto a, auto b) {
          return simd::PartVectors<Vyx16s>{scaleWidened(
                                               scale, [](auto x, auto y) { return x + y; }, a, b),
                                           scaleWidened(
                                               scale, [](auto x, auto y) { return y - x; }, a, b)};
        });
    // The odd last sample x as the pair (x, x): s = 2x, scaled by 2^-(scaleFactor + 1).
    if (len % 2) {
      const auto x = simd::broadcast(simd::elementAt(src + len - 1));
      simd::storeMasked(low + pairs, simd::firstLanes<Vyx16s>(1),
                        scaleWidened(
                            scale, [](auto v) { return v + v; }, x));
    }
  });
}

void haarInverse(const Vyx16s* low, const Vyx16s* high, Vyx16s* dst, std::int64_t len,
                 int scaleFactor) {
  const std::int64_t pairs = len / 2;
  withScaler<Vyx16s, std::int32_t>(scaleFactor, [&](auto scale) {
    simd::forEachComplexToComplex<Vyx16s>(
        simd::Split<Vyx16s>{low, high}, dst, pairs,
        [scale](const auto& l, const auto& h, std::int64_t) {
          return std::array<simd::PartVectors<Vyx16s>, 1>{
              {{scaleWidened(
                    scale, [](auto x, auto y) { return x - y; }, l[0], h[0]),
                scaleWidened(
                    scale, [](auto x, auto y) { return x + y; }, l[0], h[0])}}};
        });
    if (len % 2) {
      const auto x = simd::broadcast(simd::elementAt(low + pairs));
      simd::storeMasked(dst + len - 1, simd::firstLanes<Vyx16s>(1),
                        scaleWidened(
                            scale, [](auto v) { return v; }, x));
    }
  });
}

template <std::floating_point T>
VyxStatus haarFwd(const T* src, int len, T* low, T* high) {
  if (const VyxStatus status = checkArrays(len, src, low, high); status != vyxStsOk) return status;
  haarForward(src, low, high, len / 2);
  if (len % 2) std::memcpy(low + len / 2, src + len - 1, sizeof(T));
  return vyxStsOk;
}

template <std::floating_point T>
VyxStatus haarInv(const T* low, const T* high, T* dst, int len) {
  if (const VyxStatus status = checkArrays(len, low, high, dst); status != vyxStsOk) return status;
  haarInverse(low, high, dst, len / 2);
  if (len % 2) std::memcpy(dst + len - 1, low + len / 2, sizeof(T));
  return vyxStsOk;
}

VyxStatus haarFwd(const Vyx16s* src, int len, Vyx16s* low, Vyx16s* high, int scaleFactor) {
  if (const VyxStatus status = checkArrays(len, src, low, high); status != vyxStsOk) return status;
  haarForward(src, low, high, len, scaleFactor);
  return vyxStsOk;
}

VyxStatus haarInv(const Vyx16s* low, const Vyx16s* high, Vyx16s* dst, int len, int scaleFactor) {
  if (const VyxStatus status = checkArrays(len, low, high, dst); status != vyxStsOk) return status;
  haarInverse(low, high, dst, len, scaleFactor);
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::wavelet

VyxStatus vyxsWTHaarFwd_32f(const Vyx32f* pSrc, int len, Vyx32f* pDstLow, Vyx32f* pDstHigh) {
  return vyx::wavelet::haarFwd(pSrc, len, pDstLow, pDstHigh);
}
VyxStatus vyxsWTHaarFwd_64f(const Vyx64f* pSrc, int len, Vyx64f* pDstLow, Vyx64f* pDstHigh) {
  return vyx::wavelet::haarFwd(pSrc, len, pDstLow, pDstHigh);
}
VyxStatus vyxsWTHaarFwd_16s_Sfs(const Vyx16s* pSrc, int len, Vyx16s* pDstLow, Vyx16s* pDstHigh,
                                int scaleFactor) {
  return vyx::wavelet::haarFwd(pSrc, len, pDstLow, pDstHigh, scaleFactor);
}
VyxStatus vyxsWTHaarInv_32f(const Vyx32f* pSrcLow, const Vyx32f* pSrcHigh, Vyx32f* pDst, int len) {
  return vyx::wavelet::haarInv(pSrcLow, pSrcHigh, pDst, len);
}
VyxStatus vyxsWTHaarInv_64f(const Vyx64f* pSrcLow, const Vyx64f* pSrcHigh, Vyx64f* pDst, int len) {
  return vyx::wavelet::haarInv(pSrcLow, pSrcHigh, pDst, len);
}
VyxStatus vyxsWTHaarInv_16s_Sfs(const Vyx16s* pSrcLow, const Vyx16s* pSrcHigh, Vyx16s* pDst,
                                int len, int scaleFactor) {
  return vyx::wavelet::haarInv(pSrcLow, pSrcHigh, pDst, len, scaleFactor);
}
