// AutoCorrNorm: the lags r[k] = sum_i x[i + k] conj(x[i]), k < dstLen, directly or through the
// FFT's power spectrum, optionally divided by the length (biased) or by each lag's number of
// products (unbiased).
#include <algorithm>
#include <cstdint>

#include "convolve/correlation.h"
#include "frame/checks.h"
#include "frame/typed_entries.h"
#include "transform/fft/fft_calls.h"
#include "vyxs/convolve.h"

namespace vyx::convolve {
namespace {

// Real lags, one vector of consecutive lags per step. In passes of two vectors each lag is the
// sum of an even-i and an odd-i chain; the lags after the last pass take four chains by i mod 4,
// (s2 + s3) + (s0 + s1), the products after a lag's last complete group of four going to s0.
template <class T>
void autoCorrDirect(const T* x, std::int64_t n, T* dst, std::int64_t lags) {
  // The order in which products are added fixes the rounding, so regrouping the chains below, or
  // moving a lag from one loop to the other, can change the last bits of the result.
  constexpr std::int64_t lanes = simd::kLanes<T>;
  using V = simd::Vec<T>;
  std::int64_t k0 = 0;
  // Only whole pairs of vectors run here, which lets both stores go unmasked. With 16 lanes and 40
  // lags, one pass writes lags 0 to 31 and the loop below takes the last 8.
  for (; lags - k0 >= 2 * lanes; k0 += 2 * lanes) {
    V even0 = simd::zero<T>(), odd0 = even0, even1 = even0, odd1 = even0;
    // The bound is the product count of lag k0, the longest sum of the pass. Higher lanes run out
    // of products sooner and their windows pass the end of x, hence the n handed to window.
    for (std::int64_t i = 0; i < n - k0; ++i) {
      const V tap = simd::broadcast(x[i]);
      const V w0 = dot::window(x, n, i + k0), w1 = dot::window(x, n, i + k0 + lanes);
      if (i % 2 == 0) {
        even0 = simd::mulAdd(w0, tap, even0);
        even1 = simd::mulAdd(w1, tap, even1);
      } else {
        odd0 = simd::mulAdd(w0, tap, odd0);
        odd1 = simd::mulAdd(w1, tap, odd1);
      }
    }
    simd::store(dst + k0, even0 + odd0);
    simd::store(dst + k0 + lanes, even1 + odd1);
  }
  // Fewer than two vectors of lags remain, so this runs at most twice; 28 lags with 16 lanes take
  // steps of 16 and 12.
  for (; k0 < lags; k0 += lanes) {
    const std::int64_t active = std::min(lanes, lags - k0);
    // Lane l's products from i = 4 floor((n - k0 - l) / 4) on go to s0; the last active lane
    // starts that soonest.
    const std::int64_t split = (n - k0 - (active - 1)) / 4 * 4;
    // Below split every active lane is still inside its groups of four, so no masks are needed.
    // Since lags never exceed n, split cannot be negative.
    V s[4] = {simd::zero<T>(), simd::zero<T>(), simd::zero<T>(), simd::zero<T>()};
    std::int64_t i = 0;
    for (; i < split; ++i)
      s[i % 4] = simd::mulAdd(dot::window(x, n, i + k0), simd::broadcast(x[i]), s[i % 4]);
    for (; i < n - k0; ++i) {
      // Bit l is set once lane l has left its complete groups. For n = 9, k0 = 0 and 3 active
      // lanes, split is 4: lane 2 has 7 products and is in its tail from i = 4, while lanes 0 and
      // 1 stay grouped until i = 8.
      unsigned long long tailBits = 0;
      for (std::int64_t l = 0; l < active; ++l)
        if (i >= (n - k0 - l) / 4 * 4) tailBits |= 1ULL << l;
      const simd::Mask<T> tail = simd::maskOf<T>(tailBits);
      // Group and tail are disjoint, so when i mod 4 is 0 and both selects below update s[0], no
      // lane takes the same product twice.
      const simd::Mask<T> group = simd::andNot(simd::firstLanes<T>(active), tail);
      const V w = dot::window(x, n, i + k0), tap = simd::broadcast(x[i]);
      s[i % 4] = simd::select(group, simd::mulAdd(w, tap, s[i % 4]), s[i % 4]);
      s[0] = simd::select(tail, simd::mulAdd(w, tap, s[0]), s[0]);
    }
    // Lanes past the active ones hold sums too, and the mask keeps them from being written beyond
    // dst.
    simd::storeMasked(dst + k0, simd::firstLanes<T>(active), (s[2] + s[3]) + (s[0] + s[1]));
  }
}

// Complex lags: each the sum of a chain over the taps' real parts and one over their
// imaginary parts, from zero in increasing i.
template <class T>
void autoCorrDirectComplex(const T* x, std::int64_t n, T* dst, std::int64_t lags) {
  // Offsets and lengths handed to the vector helpers count reals, twice the complex index;
  // perVector is the number of complex lags in one vector.
  constexpr std::int64_t lanes = simd::kLanes<T>, perVector = lanes / 2;
  using V = simd::Vec<T>;
  for (std::int64_t k0 = 0; k0 < lags; k0 += perVector) {
    V re = simd::zero<T>(), im = re;
    for (std::int64_t i = 0; i < n - k0; ++i) {
      const ComplexTap<T> tap = complexTap(x + 2 * i, true);
      const V w = dot::window(x, 2 * n, 2 * (i + k0));
      re = simd::mulAdd(w, tap.real, re);
      // For x[i + k] = 1 + 2i and x[i] = 3 + 4i, re gains (3, 6) and im gains (8, -4); their sum
      // 11 + 2i is the product with the conjugate.
      im = simd::mulAdd(simd::swapRealImag(w), tap.imag, im);
    }
    simd::storeMasked(dst + 2 * k0, simd::firstLanes<T>(2 * std::min(perVector, lags - k0)),
                      re + im);
  }
}

// The layout is filled in only when direct is false, so read fft after checking direct.
struct AutoCorrPlan {
  bool direct = true;
  FftLayout fft;
};

// Both the size query and the compute call this, so the layout carved from the buffer matches the
// size reported for the same arguments. An explicit method skips the threshold; under the
// automatic one 1199 real lags go direct and 1200 through the FFT.
template <class E>
VyxStatus planAutoCorr(std::int64_t srcLen, std::int64_t dstLen, int method, AutoCorrPlan& plan) {
  using Element = CorrElement<E>;
  const std::int64_t lags = std::min(srcLen, dstLen);
  const std::int64_t threshold = Element::complex ? 128 : 1200;
  plan.direct = method == vyxMethodDirect || (method == vyxMethodAuto && lags < threshold);
  if (plan.direct) return vyxStsOk;
  // A circular correlation of length N folds lag k - N onto lag k. With 3 inputs and N = 4, lag -2
  // would land on lag 2; room for twice the input keeps them apart.
  const int order = pathOrder(2 * srcLen);
  // Complex data need two blocks, the spectrum and its conjugate, while real data work in place in
  // one. At order 12 that is 65536 bytes for Vyx32fc and 16384 for Vyx32f.
  const std::int64_t blockBytes = order > 30
                                      ? 0
                                      : (Element::complex ? 2 : 1) * (std::int64_t{1} << order) *
                                            static_cast<std::int64_t>(sizeof(E));
  if constexpr (Element::complex)
    return planFft<transform::ComplexFft<typename Element::T>>(order, blockBytes, plan.fft);
  else
    return planFft<transform::RealFft<E>>(order, blockBytes, plan.fft);
}

// Zero-pads the input, transforms it, multiplies the spectrum by its own conjugate and transforms
// back. All working memory, the FFT spec included, comes from the caller's buffer and is rebuilt
// on each call.
template <class E>
VyxStatus fftAutoCorr(const E* src, std::int64_t srcLen, E* dst, std::int64_t lags,
                      const FftLayout& layout, std::uint8_t* buffer) {
  using Element = CorrElement<E>;
  using T = typename Element::T;
  const FftRegions r = carve(buffer, layout);
  const std::int64_t n = layout.length();
  E* a = reinterpret_cast<E*>(r.blocks);
  copyLags(src, a, srcLen);
  zeroLags(a + srcLen, n - srcLen);
  VyxStatus s = vyxStsOk;
  if constexpr (Element::complex) {
    using Fft = transform::ComplexFft<T>;
    using C = typename Fft::Complex;
    typename Fft::Spec* spec = nullptr;
    if (s = Fft::init(&spec, layout.order, vyxScaleInvByN, vyxHintDefault, r.spec, r.init); s < 0)
      return s;
    C* ca = reinterpret_cast<C*>(a);
    C* cb = ca + n;
    if (s = Fft::forward(ca, ca, spec, r.work); s < 0) return s;
    // The conjugate goes to the second block because the product still needs the original
    // spectrum; a bin of 3 + 4i becomes 25.
    TypedEntries<C>::conjugate(ca, cb, static_cast<int>(n));
    TypedEntries<C>::multiply(cb, ca, ca, static_cast<int>(n));
    if (s = Fft::inverse(ca, ca, spec, r.work); s < 0) return s;
  } else {
    using Fft = transform::RealFft<T>;
    typename Fft::Spec* spec = nullptr;
    if (s = Fft::init(&spec, layout.order, vyxScaleInvByN, vyxHintDefault, r.spec, r.init); s < 0)
      return s;
    if (s = Fft::forwardPack(a, a, spec, r.work); s < 0) return s;
    Fft::mulPackConjInPlace(a, a, static_cast<int>(n));
    if (s = Fft::inversePack(a, a, spec, r.work); s < 0) return s;
  }
  // The block holds n circular lags, the negative ones at its upper end; only the first ones are
  // wanted.
  copyLags(a, dst, lags);
  return s;
}

template <class E>
VyxStatus autoCorr(const E* src, int srcLen, E* dst, int dstLen, int algType,
                   std::uint8_t* buffer) {
  using Element = CorrElement<E>;
  using T = typename Element::T;
  // The buffer must be non-null even when the direct path leaves it unused.
  if (anyNull(src, dst, buffer)) return vyxStsNullPointer;
  if (srcLen < 1 || dstLen < 1) return vyxStsBadSize;
  const int method = methodOf(algType);
  if (method > 2) return vyxStsAlgTypeUnsupported;
  AutoCorrPlan plan;
  // Planning comes before any write to dst, so a refused plan leaves the output untouched.
  if (const VyxStatus s = planAutoCorr<E>(srcLen, dstLen, method, plan); s != vyxStsOk) return s;
  const std::int64_t lags = std::min(srcLen, dstLen);
  VyxStatus status = vyxStsOk;
  if (plan.direct) {
    if constexpr (Element::complex)
      autoCorrDirectComplex(reinterpret_cast<const T*>(src), srcLen, reinterpret_cast<T*>(dst),
                            lags);
    else
      autoCorrDirect(src, srcLen, dst, lags);
  } else {
    status = fftAutoCorr(src, srcLen, dst, lags, plan.fft, buffer);
    if (status < 0) return status;
  }
  // Lags from srcLen on have no products: srcLen 5 and dstLen 8 give zeros at 5 to 7. The
  // normalisation below covers only the computed lags.
  if (dstLen > srcLen) zeroLags(dst + srcLen, dstLen - srcLen);
  switch (normOf(algType)) {
    case 0:
      return status;
    case vyxCorrNormBiased:
      scaleLags(dst, lags, T(1) / static_cast<T>(srcLen));
      return status;
    case vyxCorrNormUnbiased:
      // The divisor is at least 1 because k stays below srcLen; for srcLen 5, lag 3 is divided by
      // 2.
      divideLags(
          dst, lags, [srcLen](std::int64_t k) { return srcLen - k; }, false);
      return status;
    default:
      return vyxStsAlgTypeUnsupported;
  }
}

VyxStatus autoCorrBufferSize(int srcLen, int dstLen, const VyxsDataType& dataType, int algType,
                             int* size) {
  if (size == nullptr) return vyxStsNullPointer;
  if (srcLen < 1 || dstLen < 1) return vyxStsBadSize;
  if (!validNorm(algType) || methodOf(algType) > 2) return vyxStsAlgTypeUnsupported;
  *size = 0;
  AutoCorrPlan plan;
  // The lambda's argument only carries the element type; the plan comes back through the captured
  // reference.
  const VyxStatus s = withCorrElement(dataType, [&]<class E>(E) {
    return planAutoCorr<E>(srcLen, dstLen, methodOf(algType), plan);
  });
  // On failure here the caller's size has already been set to 0.
  if (s != vyxStsOk) return s;
  *size = plan.direct ? 64 : static_cast<int>(plan.fft.total());
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::convolve

VyxStatus vyxsAutoCorrNormGetBufferSize(int srcLen, int dstLen, VyxsDataType dataType, int algType,
                                        int* pBufferSize) {
  return vyx::convolve::autoCorrBufferSize(srcLen, dstLen, dataType, algType, pBufferSize);
}
VyxStatus vyxsAutoCorrNorm_32f(const Vyx32f* pSrc, int srcLen, Vyx32f* pDst, int dstLen,
                               int algType, Vyx8u* pBuffer) {
  return vyx::convolve::autoCorr(pSrc, srcLen, pDst, dstLen, algType, pBuffer);
}
VyxStatus vyxsAutoCorrNorm_32fc(const Vyx32fc* pSrc, int srcLen, Vyx32fc* pDst, int dstLen,
                                int algType, Vyx8u* pBuffer) {
  return vyx::convolve::autoCorr(pSrc, srcLen, pDst, dstLen, algType, pBuffer);
}
VyxStatus vyxsAutoCorrNorm_64f(const Vyx64f* pSrc, int srcLen, Vyx64f* pDst, int dstLen,
                               int algType, Vyx8u* pBuffer) {
  return vyx::convolve::autoCorr(pSrc, srcLen, pDst, dstLen, algType, pBuffer);
}
VyxStatus vyxsAutoCorrNorm_64fc(const Vyx64fc* pSrc, int srcLen, Vyx64fc* pDst, int dstLen,
                                int algType, Vyx8u* pBuffer) {
  return vyx::convolve::autoCorr(pSrc, srcLen, pDst, dstLen, algType, pBuffer);
}
