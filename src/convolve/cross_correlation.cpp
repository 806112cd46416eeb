// CrossCorrNorm: a window of lags r(k) = sum_n conj(x[n]) y[n + k] of two sequences, with the
// lags outside the overlap zero, directly or through the FFT (one transform, or overlap-save
// blocks of the longer input against the shorter's spectrum), optionally normalised.
//
// Full index J = k + src1Len - 1 numbers the L = src1Len + src2Len - 1 lags of the overlap.
#include <algorithm>
#include <cstdint>

#include "convolve/correlation.h"
#include "convolve/overlap_save.h"
#include "frame/checks.h"
#include "frame/typed_entries.h"
#include "transform/fft/fft_calls.h"
#include "vyxs/convolve.h"

namespace vyx::convolve {
namespace {

// ---- The direct kernels ----

// The lanes of a vector of lags in reverse lag order (complex lags keep their pairs whole).
template <class T, bool kComplex>
simd::Vec<T> reverseLags(simd::Vec<T> v) {
  if constexpr (kComplex)
    return simd::reversePairs(v);
  else
    return simd::reverse(v);
}

// The running sums of one vector of lags: real data split a tap block by parity (first the
// even offsets, second the odd), complex data gather the taps' real parts in first and their
// imaginary parts in second.
template <class T, bool kComplex>
struct LagSums {
  using V = simd::Vec<T>;
  V first, second;
  // One tap: w the partner window (already conjugated where the window is the first input),
  // tap its element; odd says which real chain takes it.
  void add(V w, const T* tap, bool odd, bool conjugateTap) {
    if constexpr (kComplex) {
      const ComplexTap<T> t = complexTap(tap, conjugateTap);
      first = simd::mulAdd(w, t.real, first);
      second = simd::mulAdd(simd::swapRealImag(w), t.imag, second);
    } else {
      (void)conjugateTap;
      if (odd)
        second = simd::mulAdd(w, simd::broadcast(*tap), second);
      else
        first = simd::mulAdd(w, simd::broadcast(*tap), first);
    }
  }
  V total() const { return first + second; }
};

template <class E>
struct CrossKernel {
  using Element = CorrElement<E>;
  using T = typename Element::T;
  using V = simd::Vec<T>;
  using Sums = LagSums<T, Element::complex>;
  static constexpr std::int64_t parts = Element::parts, lanes = simd::kLanes<T>,
                                perVector = lanes / parts;

  const T* x;  // as reals
  std::int64_t len1;
  const T* y;
  std::int64_t len2;
  T* dst;  // lag lo + i at element i
  std::int64_t lo, n;

  // y[index .. index + perVector - 1], 0 outside y.
  V yWindow(std::int64_t index) const { return dot::window(y, parts * len2, parts * index); }
  // conj x[index .. index + perVector - 1], 0 outside x.
  V xWindow(std::int64_t index) const {
    const V w = dot::window(x, parts * len1, parts * index);
    if constexpr (Element::complex)
      return simd::select(simd::realLanes<T>(), w, -w);
    else
      return w;
  }
  V lags(std::int64_t k0, simd::Mask<T> m) const {
    return simd::loadMasked(dst + parts * (k0 - lo), m);
  }
  void store(std::int64_t k0, simd::Mask<T> m, V v) const {
    simd::storeMasked(dst + parts * (k0 - lo), m, v);
  }
  simd::Mask<T> maskOf(std::int64_t k0, std::int64_t last) const {
    return simd::firstLanes<T>(parts * std::min(perVector, last - k0 + 1));
  }

  // Inputs that fit one vector: one sum per lag from zero, x's taps from the highest down
  // (src1Len <= src2Len) or y's from the lowest up.
  void small() const {
    const std::int64_t last = lo + n - 1;
    for (std::int64_t k0 = lo; k0 <= last; k0 += perVector) {
      const std::int64_t k1 = std::min(last, k0 + perVector - 1);
      const simd::Mask<T> m = maskOf(k0, last);
      Sums s{simd::zero<T>(), simd::zero<T>()};
      if (len1 <= len2) {
        for (std::int64_t i = std::min(len1 - 1, len2 - 1 - k0);
             i >= std::max<std::int64_t>(0, -k1); --i)
          s.add(yWindow(i + k0), x + parts * i, false, true);
      } else {
        for (std::int64_t j = std::max<std::int64_t>(k0, 0); j <= std::min(len2 - 1, k1 + len1 - 1);
             ++j)
          s.add(reverseLags<T, Element::complex>(xWindow(j - k0 - perVector + 1)), y + parts * j,
                false, false);
      }
      store(k0, m, Element::complex ? s.total() : s.first);
    }
  }

  // x's taps in blocks of one vector from the top; each block onto every lag it reaches.
  void pathA() const {
    const std::int64_t last = lo + n - 1, top = std::min(len1, len2 - lo);
    for (std::int64_t remaining = top; remaining > 0;) {
      const std::int64_t count = std::min(perVector, remaining), lowest = remaining - count;
      const std::int64_t highest = remaining - 1;
      // Once the highest remaining tap meets y at or before its start for the first lag,
      // the lags below 1 - remaining receive nothing more.
      const bool switched = remaining + lo <= 1;
      const std::int64_t first = std::max(lo, 1 - remaining),
                         end = std::min(last, len2 - 1 - lowest);
      const bool oneChain = !Element::complex && count < perVector && switched;
      for (std::int64_t k0 = first; k0 <= end; k0 += perVector) {
        const simd::Mask<T> m = maskOf(k0, end);
        Sums s{lags(k0, m), simd::zero<T>()};
        for (std::int64_t d = 0; d < count; ++d)
          s.add(yWindow(highest - d + k0), x + parts * (highest - d), !oneChain && d % 2 != 0,
                true);
        store(k0, m, s.total());
      }
      remaining = lowest;
    }
  }

  // y's taps in blocks of one vector from the lowest; each block's sum from zero, added to
  // every lag it reaches. The windows of x run against the lags, so each is reversed.
  void pathB() const {
    const std::int64_t last = lo + n - 1;
    const std::int64_t begin = std::max<std::int64_t>(lo, 0),
                       stop = std::min(len2 - 1, last + len1 - 1);
    for (std::int64_t j0 = begin; j0 <= stop; j0 += perVector) {
      const std::int64_t count = std::min(perVector, stop - j0 + 1);
      const bool switched = j0 - (len1 - 1) >= lo;
      const std::int64_t first = std::max(lo, j0 - (len1 - 1)),
                         end = std::min(last, j0 + count - 1);
      const bool oneChain = !Element::complex && count < perVector && switched;
      for (std::int64_t k0 = first; k0 <= end; k0 += perVector) {
        const simd::Mask<T> m = maskOf(k0, end);
        Sums s{simd::zero<T>(), simd::zero<T>()};
        for (std::int64_t d = 0; d < count; ++d)
          s.add(reverseLags<T, Element::complex>(xWindow(j0 + d - k0 - perVector + 1)),
                y + parts * (j0 + d), !oneChain && d % 2 != 0, false);
        store(k0, m, lags(k0, m) + s.total());
      }
    }
  }

  void run() const {
    if (len1 + len2 <= perVector + 1) return small();
    zeroLags(reinterpret_cast<E*>(dst), n);
    if (len1 <= len2)
      pathA();
    else
      pathB();
  }
};

// ---- The FFT path ----

enum class CorrPath { direct = 1, singleFft = 2, blockFft = 3 };

struct CrossCorrPlan {
  CorrPath path = CorrPath::direct;
  FftLayout fft;
};

template <class E>
VyxStatus fftCrossCorr(const E* x, std::int64_t len1, const E* y, std::int64_t len2, E* dst,
                       std::int64_t n, std::int64_t j0, std::uint8_t* buffer,
                       const CrossCorrPlan& plan) {
  using Element = CorrElement<E>;
  using T = typename Element::T;
  if (buffer == nullptr) return vyxStsNullPointer;
  const FftRegions r = carve(buffer, plan.fft);
  const std::int64_t size = plan.fft.length(), full = len1 + len2 - 1;
  E* a = reinterpret_cast<E*>(r.blocks);
  E* b = a + size;
  void* spec = nullptr;
  VyxStatus s = vyxStsOk;
  const int order = plan.fft.order, len = static_cast<int>(size);
  // The transforms of the type, in place in a block.
  const auto forward = [&](E* block) {
    if constexpr (Element::complex) {
      using Fft = transform::ComplexFft<T>;
      auto* c = reinterpret_cast<typename Fft::Complex*>(block);
      return Fft::forward(c, c, static_cast<const typename Fft::Spec*>(spec), r.work);
    } else {
      using Fft = transform::RealFft<T>;
      return Fft::forwardPack(block, block, static_cast<const typename Fft::Spec*>(spec), r.work);
    }
  };
  const auto inverse = [&](E* from, E* to) {
    if constexpr (Element::complex) {
      using Fft = transform::ComplexFft<T>;
      using C = typename Fft::Complex;
      return Fft::inverse(reinterpret_cast<C*>(from), reinterpret_cast<C*>(to),
                          static_cast<const typename Fft::Spec*>(spec), r.work);
    } else {
      using Fft = transform::RealFft<T>;
      return Fft::inversePack(from, to, static_cast<const typename Fft::Spec*>(spec), r.work);
    }
  };
  const auto conjugate = [&](E* v, std::int64_t count) {
    if constexpr (Element::complex) {
      using C = typename transform::ComplexFft<T>::Complex;
      TypedEntries<C>::conjugate(reinterpret_cast<C*>(v), reinterpret_cast<C*>(v),
                                 static_cast<int>(count));
    }
  };
  if constexpr (Element::complex) {
    using Fft = transform::ComplexFft<T>;
    typename Fft::Spec* p = nullptr;
    s = Fft::init(&p, order, vyxScaleInvByN, vyxHintDefault, r.spec, r.init);
    spec = p;
  } else {
    using Fft = transform::RealFft<T>;
    typename Fft::Spec* p = nullptr;
    s = Fft::init(&p, order, vyxScaleInvByN, vyxHintDefault, r.spec, r.init);
    spec = p;
  }
  if (s < 0) return s;

  if (plan.path == CorrPath::singleFft) {
    copyLags(x, a, len1);
    zeroLags(a + len1, size - len1);
    if (s = forward(a); s < 0) return s;
    zeroLags(b, len1 - 1);
    copyLags(y, b + len1 - 1, len2);
    zeroLags(b + full, size - full);
    if (s = forward(b); s < 0) return s;
    if constexpr (Element::complex) {
      using C = typename transform::ComplexFft<T>::Complex;
      conjugate(a, size);
      TypedEntries<C>::multiply(reinterpret_cast<C*>(b), reinterpret_cast<C*>(a),
                                reinterpret_cast<C*>(a), len);
    } else {
      transform::RealFft<T>::mulPackConjInPlace(b, a, len);
    }
    if (s = inverse(a, b); s < 0) return s;
    copyLags(b + j0, dst, n);
    return s;
  }

  // Blocks of the longer input against the shorter's spectrum; with x the longer, the roles
  // exchange and the lags come out reversed (and conjugated).
  const bool exchanged = len1 >= len2;
  const E* shortInput = exchanged ? y : x;
  const E* longInput = exchanged ? x : y;
  const std::int64_t shortLen = std::min(len1, len2), longLen = std::max(len1, len2);
  const std::int64_t start = exchanged ? full - (j0 + n) : j0;
  copyLags(shortInput, a, shortLen);
  zeroLags(a + shortLen, size - shortLen);
  if (s = forward(a); s < 0) return s;
  conjugate(a, size);
  const std::int64_t step = size - shortLen + 1;
  // Each block: the long input from shortLen - 1 before its first lag, zero outside the input.
  auto fill = [&](std::int64_t done, std::int64_t) {
    const std::int64_t from = start + done - (shortLen - 1);
    const std::int64_t lo = std::clamp<std::int64_t>(-from, 0, size);
    const std::int64_t hi = std::clamp<std::int64_t>(longLen - from, lo, size);
    zeroLags(b, lo);
    copyLags(longInput + from + lo, b + lo, hi - lo);
    zeroLags(b + hi, size - hi);
    return b;
  };
  auto emit = [&](std::int64_t done, std::int64_t count) { copyLags(b, dst + done, count); };
  if constexpr (Element::complex) {
    using Spectra = ConjComplexSpectra<T>;
    using C = typename Spectra::Element;
    auto* block = reinterpret_cast<C*>(b);
    s = overlapSave(
        Spectra{{static_cast<const typename Spectra::Fft::Spec*>(spec), r.work,
                 reinterpret_cast<const C*>(a), len}},
        block, n, step,
        [&](std::int64_t done, std::int64_t count) {
          return reinterpret_cast<const C*>(fill(done, count));
        },
        emit);
  } else {
    using Spectra = PackConjSpectra<T>;
    s = overlapSave(Spectra{static_cast<const typename Spectra::Fft::Spec*>(spec), r.work, a, len},
                    b, n, step, fill, emit);
  }
  if (s < 0) return s;
  if (exchanged) {
    if constexpr (Element::complex) {
      using C = typename transform::ComplexFft<T>::Complex;
      TypedEntries<C>::flip(reinterpret_cast<C*>(dst), reinterpret_cast<C*>(dst),
                            static_cast<int>(n));
      conjugate(dst, n);
    } else {
      TypedEntries<T>::flip(dst, dst, static_cast<int>(n));
    }
  }
  return s;
}

// ---- The front ----

// The lags of the window inside the overlap: zeros before (leading) and after, the first lag lo
// and the count n to compute.
struct LagWindow {
  std::int64_t leading = 0, lo = 0, n = 0, trailingFrom = 0;
};

inline LagWindow lagWindow(std::int64_t len1, std::int64_t len2, std::int64_t dstLen,
                           std::int64_t lowLag) {
  LagWindow w;
  w.leading = lowLag < 1 - len1 ? std::min(1 - len1 - lowLag, dstLen) : 0;
  w.lo = std::max(lowLag, 1 - len1);
  const std::int64_t rest = dstLen - w.leading, inside = std::max<std::int64_t>(len2 - w.lo, 0);
  w.n = std::min(rest, inside);
  w.trailingFrom = w.leading + w.n;
  return w;
}

template <class E>
constexpr std::int64_t kAutoThreshold = CorrElement<E>::complex ? (sizeof(E) == 8 ? 256 : 512) : 0;
template <>
constexpr std::int64_t kAutoThreshold<Vyx32f> = 384;
template <>
constexpr std::int64_t kAutoThreshold<Vyx64f> = 512;

template <class E>
VyxStatus planCrossCorr(std::int64_t len1, std::int64_t len2, std::int64_t n, int method,
                        CrossCorrPlan& plan) {
  using Element = CorrElement<E>;
  const std::int64_t s = std::min(len1, len2), m = std::max(len1, len2), full = len1 + len2 - 1;
  bool fft = method == vyxMethodFFT;
  if (method == vyxMethodAuto) {
    const float work = (static_cast<float>(n) * static_cast<float>(s)) / static_cast<float>(m);
    fft = static_cast<std::int64_t>(work) >= kAutoThreshold<E>;
  }
  if (!fft) {
    plan.path = CorrPath::direct;
    return vyxStsOk;
  }
  int order = 0;
  if (m >= 3 * s) {
    plan.path = CorrPath::blockFft;
    order = pathOrder(2 * s) + 1;
  } else {
    plan.path = CorrPath::singleFft;
    order = pathOrder(full);
  }
  const std::int64_t blockBytes =
      order > 30 ? 0 : 2 * (std::int64_t{1} << order) * static_cast<std::int64_t>(sizeof(E));
  if constexpr (Element::complex)
    return planFft<transform::ComplexFft<typename Element::T>>(order, blockBytes, plan.fft);
  else
    return planFft<transform::RealFft<E>>(order, blockBytes, plan.fft);
}

template <class E>
void normalize(E* lags, std::int64_t n, std::int64_t j0, std::int64_t len1, std::int64_t len2,
               int norm) {
  using Element = CorrElement<E>;
  using T = typename Element::T;
  const std::int64_t s = std::min(len1, len2), m = std::max(len1, len2), full = len1 + len2 - 1;
  if (norm == vyxCorrNormBiased) {
    scaleLags(lags, n, T(1) / static_cast<T>(s));
    return;
  }
  // Three runs of full indices: J < s - 1 (J + 1 products), up to M - 1 (s), the rest (L - J).
  const std::int64_t end = j0 + n;
  const std::int64_t rising = std::clamp<std::int64_t>(s - 1, j0, end),
                     falling = std::clamp<std::int64_t>(m, j0, end);
  divideLags(
      lags, rising - j0, [j0](std::int64_t i) { return j0 + i + 1; }, Element::complex);
  scaleLags(lags + (rising - j0), falling - rising, T(1) / static_cast<T>(s));
  divideLags(
      lags + (falling - j0), end - falling,
      [falling, full](std::int64_t i) { return full - (falling + i); }, Element::complex);
}

template <class E>
VyxStatus crossCorr(const E* src1, int len1, const E* src2, int len2, E* dst, int dstLen,
                    int lowLag, int algType, std::uint8_t* buffer) {
  using Element = CorrElement<E>;
  using T = typename Element::T;
  if (anyNull(src1, src2, dst)) return vyxStsNullPointer;
  if (len1 < 1 || len2 < 1 || dstLen < 1) return vyxStsBadSize;
  const int method = methodOf(algType);
  if (method > 2) return vyxStsAlgTypeUnsupported;
  const LagWindow w = lagWindow(len1, len2, dstLen, lowLag);
  zeroLags(dst, w.leading);
  zeroLags(dst + w.trailingFrom, dstLen - w.trailingFrom);
  if (w.n == 0) return vyxStsOk;
  CrossCorrPlan plan;
  if (const VyxStatus s = planCrossCorr<E>(len1, len2, w.n, method, plan); s != vyxStsOk) return s;
  E* lags = dst + w.leading;
  const std::int64_t j0 = w.lo + len1 - 1;
  VyxStatus status = vyxStsOk;
  if (plan.path == CorrPath::direct) {
    CrossKernel<E>{reinterpret_cast<const T*>(src1),
                   len1,
                   reinterpret_cast<const T*>(src2),
                   len2,
                   reinterpret_cast<T*>(lags),
                   w.lo,
                   w.n}
        .run();
  } else {
    status = fftCrossCorr(src1, len1, src2, len2, lags, w.n, j0, buffer, plan);
    if (status < 0) return status;
  }
  const int norm = normOf(algType);
  if (norm == 0) return status;
  if (!validNorm(algType)) return vyxStsAlgTypeUnsupported;
  normalize(lags, w.n, j0, len1, len2, norm);
  return status;
}

VyxStatus crossCorrBufferSize(int len1, int len2, int dstLen, int lowLag,
                              const VyxsDataType& dataType, int algType, int* size) {
  if (size == nullptr) return vyxStsNullPointer;
  if (len1 < 1 || len2 < 1 || dstLen < 1) return vyxStsBadSize;
  if (!validNorm(algType) || methodOf(algType) > 2) return vyxStsAlgTypeUnsupported;
  *size = 0;
  const LagWindow w = lagWindow(len1, len2, dstLen, lowLag);
  CrossCorrPlan plan;
  const VyxStatus s = withCorrElement(dataType, [&]<class E>(E) {
    return w.n == 0 ? vyxStsOk : planCrossCorr<E>(len1, len2, w.n, methodOf(algType), plan);
  });
  if (s != vyxStsOk) return s;
  *size = plan.path == CorrPath::direct ? 0 : static_cast<int>(plan.fft.total());
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::convolve

VyxStatus vyxsCrossCorrNormGetBufferSize(int src1Len, int src2Len, int dstLen, int lowLag,
                                         VyxsDataType dataType, int algType, int* pBufferSize) {
  return vyx::convolve::crossCorrBufferSize(src1Len, src2Len, dstLen, lowLag, dataType, algType,
                                            pBufferSize);
}
VyxStatus vyxsCrossCorrNorm_32f(const Vyx32f* pSrc1, int src1Len, const Vyx32f* pSrc2, int src2Len,
                                Vyx32f* pDst, int dstLen, int lowLag, int algType, Vyx8u* pBuffer) {
  return vyx::convolve::crossCorr(pSrc1, src1Len, pSrc2, src2Len, pDst, dstLen, lowLag, algType,
                                  pBuffer);
}
VyxStatus vyxsCrossCorrNorm_32fc(const Vyx32fc* pSrc1, int src1Len, const Vyx32fc* pSrc2,
                                 int src2Len, Vyx32fc* pDst, int dstLen, int lowLag, int algType,
                                 Vyx8u* pBuffer) {
  return vyx::convolve::crossCorr(pSrc1, src1Len, pSrc2, src2Len, pDst, dstLen, lowLag, algType,
                                  pBuffer);
}
VyxStatus vyxsCrossCorrNorm_64f(const Vyx64f* pSrc1, int src1Len, const Vyx64f* pSrc2, int src2Len,
                                Vyx64f* pDst, int dstLen, int lowLag, int algType, Vyx8u* pBuffer) {
  return vyx::convolve::crossCorr(pSrc1, src1Len, pSrc2, src2Len, pDst, dstLen, lowLag, algType,
                                  pBuffer);
}
VyxStatus vyxsCrossCorrNorm_64fc(const Vyx64fc* pSrc1, int src1Len, const Vyx64fc* pSrc2,
                                 int src2Len, Vyx64fc* pDst, int dstLen, int lowLag, int algType,
                                 Vyx8u* pBuffer) {
  return vyx::convolve::crossCorr(pSrc1, src1Len, pSrc2, src2Len, pDst, dstLen, lowLag, algType,
                                  pBuffer);
}
