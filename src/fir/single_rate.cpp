// FIRSR: the single-rate FIR spec, its size query and Init, and the filters: the direct form
// over the sliding dot product, or overlap-save blocks through the library's FFT objects.
#include "fir/single_rate.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "convolve/overlap_save.h"
#include "fir/computed_samples.h"
#include "frame/byte_engine.h"
#include "frame/checks.h"
#include "frame/components.h"
#include "frame/dot/sliding.h"
#include "frame/memory_cursor.h"
#include "transform/fft/fft_calls.h"
#include "vyxs/arith.h"
#include "vyxs/fir.h"
#include "vyxs/transform.h"

namespace vyx::fir {
namespace {

// ---- The FFT of a spec, by the type of its spectrum elements ----

// Real spectra are the Perm format of the real FFT; complex ones the interleaved complex FFT.
template <class E>
inline constexpr bool kRealSpectrum = std::is_floating_point_v<E>;
template <class E>
using FftOf = std::conditional_t<kRealSpectrum<E>, transform::RealFft<Component<E>>,
                                 transform::ComplexFft<Component<E>>>;

template <class E, class Spec>
VyxStatus fftForward(const E* src, E* dst, const Spec* spec, std::uint8_t* work) {
  if constexpr (kRealSpectrum<E>)
    return FftOf<E>::forwardPerm(src, dst, spec, work);
  else
    return FftOf<E>::forward(src, dst, spec, work);
}

// ---- The five kinds of spec: taps type and data type ----

// Spectrum: the element of the FFT (real taps on complex data run as one real sequence of
// interleaved parts). tapsArea: the bytes the published size formula reserves for the taps.
// fftFrom: the automatic choice takes the FFT from these taps and samples a call.
template <class Tap, class Data>
struct Kind;
template <>
struct Kind<float, float> {
  using Spectrum = float;
  static std::int64_t tapsArea(std::int64_t t) {
    return std::max({round64(4 * t), round64(32 * t), 4 * ((8 * t & ~std::int64_t{63}) + 128)});
  }
  static constexpr std::int64_t kFftTaps = 52, kFftSamples = 256;
};
template <>
struct Kind<float, Vyx32fc> : Kind<float, float> {
  static constexpr std::int64_t kFftSamples = 128;
};
template <>
struct Kind<Vyx32fc, Vyx32fc> {
  using Spectrum = Vyx32fc;
  static std::int64_t tapsArea(std::int64_t t) { return std::max(round64(8 * t), round64(32 * t)); }
  static constexpr std::int64_t kFftTaps = 18, kFftSamples = 128;
};
template <>
struct Kind<double, double> {
  using Spectrum = double;
  static std::int64_t tapsArea(std::int64_t t) {
    return std::max({round64(8 * t), round64(32 * t), round64(16 * ((t + 2) & ~std::int64_t{1}))});
  }
  static constexpr std::int64_t kFftTaps = 34, kFftSamples = 512;
};
template <>
struct Kind<Vyx64fc, Vyx64fc> {
  using Spectrum = Vyx64fc;
  static std::int64_t tapsArea(std::int64_t t) { return std::max(round64(16 * t), 64 * t); }
  static constexpr std::int64_t kFftTaps = 21, kFftSamples = 256;
};

// The shortest FFT longer than twice the taps' sequence; the real sequence of real taps on
// complex data is twice as long.
template <class Tap, class Data>
constexpr std::int64_t fftOrder(std::int64_t tapsLen) {
  return transform::orderAtLeast(2 * (kComponents<Data> / kComponents<Tap> * tapsLen) + 1);
}

// ---- Layout ----

struct Layout {
  SingleRateRecord* record = nullptr;
  std::uint8_t* taps = nullptr;
  std::uint8_t* fftSpecMemory = nullptr;
  std::uint8_t* fftInitBuffer = nullptr;
  std::uint8_t* spectrum = nullptr;
  std::int64_t order = 0, fftLength = 0, fftWork = 0;
  std::int64_t specBytes = 0, bufferBytes = 0;
};

// The spec and work-buffer layout for tapsLen taps, over the counting cursor (size query) or
// the caller's memory (Init). The FFT sizes come from the FFT's own size query; they are read
// only where it succeeds, else an FFT that cannot be built reserves nothing and the sums
// below pass 31 bits anyway.
template <class Tap, class Data>
Layout layOut(std::uint8_t* memory, std::int64_t tapsLen) {
  using K = Kind<Tap, Data>;
  using E = typename K::Spectrum;
  Layout out;
  out.order = fftOrder<Tap, Data>(tapsLen);
  out.fftLength = std::int64_t{1} << std::min<std::int64_t>(out.order, 62);
  int spec = 0, init = 0, work = 0;
  if (out.order <= 30 && FftOf<E>::getSize(static_cast<int>(out.order), vyxScaleInvByN,
                                           vyxHintDefault, &spec, &init, &work) != vyxStsOk)
    spec = init = work = 0;
  out.fftWork = work;
  MemoryCursor cursor{memory};
  out.record = cursor.take<SingleRateRecord>(1, 64);
  cursor.used += kSingleRateHeader - static_cast<std::int64_t>(sizeof(SingleRateRecord));
  out.taps = cursor.take<std::uint8_t>(K::tapsArea(tapsLen));
  out.fftSpecMemory = cursor.take<std::uint8_t>(spec);
  out.fftInitBuffer = cursor.take<std::uint8_t>(std::max(init, work));
  out.spectrum = cursor.take<std::uint8_t>(out.fftLength * static_cast<std::int64_t>(sizeof(E)));
  out.specBytes = cursor.used;
  const std::int64_t d = sizeof(Data);
  out.bufferBytes = round64(2 * (tapsLen - 1) * d) + round64(2 * tapsLen * d) + 32768 +
                    out.fftLength * static_cast<std::int64_t>(sizeof(E)) + work;
  return out;
}

constexpr std::int64_t kLargestSize = INT32_MAX;

// The size query of one kind of spec: tapsLen, then the pointers.
template <class Tap, class Data>
VyxStatus getSize(int tapsLen, int* pSpecSize, int* pBufSize) {
  if (tapsLen < 1) return vyxStsBadSize;
  if (anyNull(pSpecSize, pBufSize)) return vyxStsNullPointer;
  const Layout layout = layOut<Tap, Data>(nullptr, tapsLen);
  if (layout.specBytes > kLargestSize || layout.bufferBytes > kLargestSize) return vyxStsBadSize;
  *pSpecSize = static_cast<int>(layout.specBytes);
  *pBufSize = static_cast<int>(layout.bufferBytes);
  return vyxStsOk;
}

// The size query that names the taps' type: tapsLen is tested before the type. tapsType by
// reference: a C caller may pass any value, which only enumValue reads.
VyxStatus getSize(int tapsLen, const VyxsDataType& tapsType, int* pSpecSize, int* pBufSize) {
  if (tapsLen < 1) return vyxStsBadSize;
  switch (enumValue(tapsType)) {
    case vyxDataType32f:
      return getSize<float, float>(tapsLen, pSpecSize, pBufSize);
    case vyxDataType32fc:
      return getSize<Vyx32fc, Vyx32fc>(tapsLen, pSpecSize, pBufSize);
    case vyxDataType64f:
      return getSize<double, double>(tapsLen, pSpecSize, pBufSize);
    case vyxDataType64fc:
      return getSize<Vyx64fc, Vyx64fc>(tapsLen, pSpecSize, pBufSize);
    default:
      return vyxStsDataTypeUnsupported;
  }
}

// algType by reference: a C caller may pass any value, which only enumValue reads.
template <class Tap, class Data>
VyxStatus init(const Tap* pTaps, int tapsLen, const VyxsComputeMethod& algType, void* pSpec) {
  using E = typename Kind<Tap, Data>::Spectrum;
  using Fft = FftOf<E>;
  if (tapsLen < 1) return vyxStsBadSize;
  if (anyNull(pTaps, pSpec)) return vyxStsNullPointer;
  const std::uint32_t method = enumValue(algType);
  if (method > vyxMethodFFT) return vyxStsAlgTypeUnsupported;
  const Layout counted = layOut<Tap, Data>(nullptr, tapsLen);
  if (counted.specBytes > kLargestSize || counted.bufferBytes > kLargestSize) return vyxStsBadSize;

  const Layout layout = layOut<Tap, Data>(static_cast<std::uint8_t*>(pSpec), tapsLen);
  SingleRateRecord& r = *layout.record;
  r.tapsLen = tapsLen;
  r.taps = layout.taps;
  Tap* reversed = reinterpret_cast<Tap*>(layout.taps);
  std::reverse_copy(pTaps, pTaps + tapsLen, reversed);
  r.method = method;
  if (method == vyxMethodDirect) return vyxStsOk;

  r.fftSpecMemory = layout.fftSpecMemory;
  r.fftInitBuffer = layout.fftInitBuffer;
  r.tapsSpectrum = layout.spectrum;
  r.fftLength = static_cast<std::int32_t>(layout.fftLength);
  typename Fft::Spec* fft = nullptr;
  const int order = static_cast<int>(layout.order);
  if (const VyxStatus s = Fft::init(&fft, order, vyxScaleInvByN, vyxHintDefault,
                                    layout.fftSpecMemory, layout.fftInitBuffer);
      s != vyxStsOk)
    return s;
  r.fftSpec = fft;
  // The taps in their own order, zero-padded; real taps on complex data interleaved with
  // zeros, as the real sequence that the complex data form.
  E* spectrum = reinterpret_cast<E*>(layout.spectrum);
  ownsZeroFill_8u(spectrum, layout.fftLength * static_cast<std::int64_t>(sizeof(E)));
  constexpr std::int64_t kSpread = kComponents<Data> / kComponents<Tap>;
  for (std::int64_t k = 0; k < tapsLen; ++k)
    spectrum[kSpread * k] = reinterpret_cast<const E&>(pTaps[k]);
  return fftForward(spectrum, spectrum, fft, layout.fftInitBuffer);
}

// ---- Filtering ----

template <class T>
void copyElements(const T* src, T* dst, std::int64_t count) {
  ownsMove_8u(src, dst, count * static_cast<std::int64_t>(sizeof(T)));
}
template <class T>
void zeroElements(T* dst, std::int64_t count) {
  ownsZeroFill_8u(dst, count * static_cast<std::int64_t>(sizeof(T)));
}
// count elements of history, or zeros for none.
template <class T>
void copyHistory(const T* history, T* dst, std::int64_t count) {
  if (history == nullptr)
    zeroElements(dst, count);
  else
    copyElements(history, dst, count);
}

// The next delay line: the last L samples of history (zeros for none) and the n inputs.
template <class T>
void writeDelayLine(const T* history, const T* src, T* dlyDst, std::int64_t n, std::int64_t L) {
  if (dlyDst == nullptr || L == 0) return;
  const std::int64_t kept = std::max<std::int64_t>(0, L - n);
  copyHistory(history == nullptr ? nullptr : history + (L - kept), dlyDst, kept);
  copyElements(src + n - (L - kept), dlyDst + kept, L - kept);
}

// The direct form over n samples: the first min(n, L) outputs over a run of history and
// input in the work area, the rest straight over the source.
template <class Tap, class Data>
void directRun(const SingleRateRecord& r, const Data* src, const Data* history, Data* dlyDst,
               Data* dst, std::int64_t n, std::uint8_t* work) {
  const std::int64_t t = r.tapsLen, L = t - 1, head = std::min(n, L);
  const Tap* taps = static_cast<const Tap*>(r.taps);
  writeDelayLine(history, src, dlyDst, n, L);
  if (head > 0) {
    Data* run = reinterpret_cast<Data*>(work);
    copyHistory(history, run, L);
    copyElements(src, run + L, head);
    dot::slidingDot(taps, run, dst, head, t);
  }
  if (n > head) dot::slidingDot(taps, src, dst + L, n - L, t);
}

// Overlap-save over n spectrum elements with L of history: blocks of N = fftLength elements,
// L of them old, each block giving M = N - L outputs. The block lies at work, the FFT's work
// buffer after it. Whole blocks are transformed straight from the source; the first holds the
// history, the last is padded with zeros.
template <class E>
VyxStatus overlapSave(const SingleRateRecord& r, const E* src, const E* history, E* dlyDst, E* dst,
                      std::int64_t n, std::int64_t L, std::uint8_t* work) {
  using Spectra = std::conditional_t<kRealSpectrum<E>, convolve::PermSpectra<Component<E>>,
                                     convolve::ComplexSpectra<Component<E>>>;
  const std::int64_t N = r.fftLength, M = N - L;
  E* block = reinterpret_cast<E*>(work);
  const Spectra spectra{static_cast<const typename FftOf<E>::Spec*>(r.fftSpec),
                        work + N * static_cast<std::int64_t>(sizeof(E)),
                        static_cast<const E*>(r.tapsSpectrum), static_cast<int>(N)};
  copyHistory(history, block, L);
  writeDelayLine(history, src, dlyDst, n, L);
  auto fill = [&](std::int64_t done, std::int64_t outputs) -> const E* {
    const std::int64_t remaining = n - done;
    if (done == 0) {
      copyElements(src, block + L, outputs);
      zeroElements(block + L + outputs, M - outputs);
    } else if (remaining >= N) {
      return src + done - L;
    } else {
      const std::int64_t available = std::min(remaining + L, N);
      copyElements(src + done - L, block, available);
      zeroElements(block + available, N - available);
    }
    return block;
  };
  auto emit = [&](std::int64_t done, std::int64_t outputs) {
    copyElements(block + L, dst + done, outputs);
  };
  const VyxStatus s = convolve::overlapSave(spectra, block, n, M, fill, emit);
  return s < 0 ? s : vyxStsOk;
}

// One run of the chosen path; real taps on complex data take the FFT as reals.
template <class Tap, class Data>
VyxStatus run(const SingleRateRecord& r, bool fft, const Data* src, const Data* history,
              Data* dlyDst, Data* dst, std::int64_t n, std::uint8_t* work) {
  if (!fft) {
    directRun<Tap>(r, src, history, dlyDst, dst, n, work);
    return vyxStsOk;
  }
  using E = typename Kind<Tap, Data>::Spectrum;
  constexpr std::int64_t kSpread = sizeof(Data) / sizeof(E);
  auto spectral = [](auto* p) {
    using P = std::remove_pointer_t<decltype(p)>;
    if constexpr (std::is_const_v<P>)
      return reinterpret_cast<const E*>(p);
    else
      return reinterpret_cast<E*>(p);
  };
  return overlapSave(r, spectral(src), spectral(history), spectral(dlyDst), spectral(dst),
                     kSpread * n, kSpread * (r.tapsLen - 1), work);
}

// A record that no Init laid out, such as zeroed memory: no taps, or no method. (A spec of
// another type is not told apart.)
bool laidOut(const SingleRateRecord& r) {
  return r.tapsLen >= 1 && r.taps != nullptr && r.method <= vyxMethodFFT;
}

template <class Tap, class Data>
VyxStatus filter(const Data* pSrc, Data* pDst, int numIters, const void* pSpec, const Data* pDlySrc,
                 Data* pDlyDst, std::uint8_t* pBuf) {
  using K = Kind<Tap, Data>;
  if (anyNull(pSpec, pSrc, pDst, pBuf)) return vyxStsNullPointer;
  if (numIters < 1) return vyxStsBadSize;
  const SingleRateRecord& r = *singleRateRecord(pSpec);
  if (!laidOut(r)) return vyxStsWrongObject;
  const std::int64_t t = r.tapsLen, L = t - 1, n = numIters, d = sizeof(Data);
  const bool fft = r.method == vyxMethodFFT ||
                   (r.method == vyxMethodAuto && t >= K::kFftTaps && n >= K::kFftSamples);
  const bool outOfPlace = pSrc != pDst && pDst != pDlySrc;
  // The FFT road's transform block is an array of its elements: on that road the pieces of the
  // buffer start at a 64-byte boundary, up to 63 bytes from where they would lie. Out of place
  // they move up, into the in-place output block that they leave free; in place they move down,
  // into the direct road's run. The direct road reads its pieces by vector loads alone, which
  // need no alignment.
  std::uint8_t* historyCopy = pBuf + round64(2 * t * d);
  if (fft) historyCopy = alignUp(historyCopy - (outOfPlace ? 0 : 63), 64);
  if (outOfPlace) {
    const Data* history = pDlySrc;
    if (pDlyDst == pDlySrc) {
      copyHistory(pDlySrc, reinterpret_cast<Data*>(historyCopy), L);
      history = reinterpret_cast<const Data*>(historyCopy);
    }
    return run<Tap>(r, fft, pSrc, history, pDlyDst, pDst, n, historyCopy - round64(2 * t * d));
  }
  // In place: runs of up to 32768 bytes through an output block Y, the history carried in H
  // and H2, the FFT's area after Y. On the FFT road a run holds whole blocks of the transform
  // where one fits, so that its blocks are those of one call out of place, with its bits.
  constexpr std::int64_t kBlock = 32768 / sizeof(Data);
  std::int64_t runLength = kBlock;
  if (fft) {
    constexpr std::int64_t kSpread = sizeof(Data) / sizeof(typename K::Spectrum);
    const std::int64_t perBlock = r.fftLength / kSpread - L;
    if (perBlock <= kBlock) runLength = kBlock / perBlock * perBlock;
  }
  Data* history = reinterpret_cast<Data*>(historyCopy);
  Data* next = history + L;
  Data* out = reinterpret_cast<Data*>(historyCopy + round64(2 * L * d));
  std::uint8_t* work = fft ? historyCopy + round64(2 * L * d) + 32768 : pBuf;
  copyHistory(pDlySrc, history, L);
  for (std::int64_t done = 0; done < n;) {
    const std::int64_t count = std::min(runLength, n - done);
    if (const VyxStatus s = run<Tap>(r, fft, pSrc + done, history, next, out, count, work);
        s != vyxStsOk)
      return s;
    copyElements(next, history, L);
    copyElements(out, pDst + done, count);
    done += count;
  }
  if (pDlyDst != nullptr) copyElements(history, pDlyDst, L);
  return vyxStsOk;
}

// ---- 16-bit data, filtered directly in single precision ----

template <class Tap, class Narrow>
VyxStatus filter16(const Narrow* pSrc, Narrow* pDst, int numIters, const void* pSpec,
                   const Narrow* pDlySrc, Narrow* pDlyDst, std::uint8_t* pBuf) {
  using Wide = ComputedSample<Narrow>;
  if (anyNull(pSpec, pSrc, pDst, pBuf)) return vyxStsNullPointer;
  if (numIters < 1) return vyxStsBadSize;
  const SingleRateRecord& r = *singleRateRecord(pSpec);
  if (!laidOut(r)) return vyxStsWrongObject;
  const std::int64_t t = r.tapsLen, L = t - 1, n = numIters, d = sizeof(Wide);
  constexpr std::int64_t kBlock = 16384 / sizeof(Wide);
  // The conversions take the pieces as arrays of their elements: they start at the first
  // address from pBuf that suits those, 0 to 3 bytes into the FFT road's part of the buffer,
  // which the 16-bit forms do not use.
  std::uint8_t* const area = alignUp(pBuf, alignof(Wide));
  std::uint8_t* base = area + round64(2 * t * d);
  Wide* history = reinterpret_cast<Wide*>(base);
  Wide* next = history + L;
  Wide* in = reinterpret_cast<Wide*>(base + round64(2 * L * d));
  Wide* out = in + kBlock;
  if (pDlySrc == nullptr)
    zeroElements(history, L);
  else
    widen(pDlySrc, history, L);
  // Each block is read whole before its outputs are written: in place needs no other path.
  for (std::int64_t done = 0; done < n;) {
    const std::int64_t count = std::min(kBlock, n - done);
    widen(pSrc + done, in, count);
    directRun<Tap>(r, in, history, next, out, count, area);
    narrow(out, pDst + done, count);
    std::swap(history, next);
    done += count;
  }
  if (pDlyDst != nullptr) narrow(history, pDlyDst, L);
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::fir

using namespace vyx::fir;

VyxStatus vyxsFIRSRGetSize(int tapsLen, VyxsDataType tapsType, int* pSpecSize, int* pBufSize) {
  return getSize(tapsLen, tapsType, pSpecSize, pBufSize);
}
VyxStatus vyxsFIRSRGetSize32f_32fc(int tapsLen, int* pSpecSize, int* pBufSize) {
  return getSize<float, Vyx32fc>(tapsLen, pSpecSize, pBufSize);
}

VyxStatus vyxsFIRSRInit_32f(const Vyx32f* pTaps, int tapsLen, VyxsComputeMethod algType,
                            VyxsFIRSRSpec_32f* pSpec) {
  return init<float, float>(pTaps, tapsLen, algType, pSpec);
}
VyxStatus vyxsFIRSRInit_32fc(const Vyx32fc* pTaps, int tapsLen, VyxsComputeMethod algType,
                             VyxsFIRSRSpec_32fc* pSpec) {
  return init<Vyx32fc, Vyx32fc>(pTaps, tapsLen, algType, pSpec);
}
VyxStatus vyxsFIRSRInit_64f(const Vyx64f* pTaps, int tapsLen, VyxsComputeMethod algType,
                            VyxsFIRSRSpec_64f* pSpec) {
  return init<double, double>(pTaps, tapsLen, algType, pSpec);
}
VyxStatus vyxsFIRSRInit_64fc(const Vyx64fc* pTaps, int tapsLen, VyxsComputeMethod algType,
                             VyxsFIRSRSpec_64fc* pSpec) {
  return init<Vyx64fc, Vyx64fc>(pTaps, tapsLen, algType, pSpec);
}
VyxStatus vyxsFIRSRInit32f_32fc(const Vyx32f* pTaps, int tapsLen, VyxsComputeMethod algType,
                                VyxsFIRSRSpec32f_32fc* pSpec) {
  return init<float, Vyx32fc>(pTaps, tapsLen, algType, pSpec);
}

VyxStatus vyxsFIRSR_32f(const Vyx32f* pSrc, Vyx32f* pDst, int numIters,
                        const VyxsFIRSRSpec_32f* pSpec, const Vyx32f* pDlySrc, Vyx32f* pDlyDst,
                        Vyx8u* pBuf) {
  return filter<float>(pSrc, pDst, numIters, pSpec, pDlySrc, pDlyDst, pBuf);
}
VyxStatus vyxsFIRSR_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int numIters,
                         const VyxsFIRSRSpec_32fc* pSpec, const Vyx32fc* pDlySrc, Vyx32fc* pDlyDst,
                         Vyx8u* pBuf) {
  return filter<Vyx32fc>(pSrc, pDst, numIters, pSpec, pDlySrc, pDlyDst, pBuf);
}
VyxStatus vyxsFIRSR_64f(const Vyx64f* pSrc, Vyx64f* pDst, int numIters,
                        const VyxsFIRSRSpec_64f* pSpec, const Vyx64f* pDlySrc, Vyx64f* pDlyDst,
                        Vyx8u* pBuf) {
  return filter<double>(pSrc, pDst, numIters, pSpec, pDlySrc, pDlyDst, pBuf);
}
VyxStatus vyxsFIRSR_64fc(const Vyx64fc* pSrc, Vyx64fc* pDst, int numIters,
                         const VyxsFIRSRSpec_64fc* pSpec, const Vyx64fc* pDlySrc, Vyx64fc* pDlyDst,
                         Vyx8u* pBuf) {
  return filter<Vyx64fc>(pSrc, pDst, numIters, pSpec, pDlySrc, pDlyDst, pBuf);
}
VyxStatus vyxsFIRSR32f_32fc(const Vyx32fc* pSrc, Vyx32fc* pDst, int numIters,
                            const VyxsFIRSRSpec32f_32fc* pSpec, const Vyx32fc* pDlySrc,
                            Vyx32fc* pDlyDst, Vyx8u* pBuf) {
  return filter<float>(pSrc, pDst, numIters, pSpec, pDlySrc, pDlyDst, pBuf);
}
VyxStatus vyxsFIRSR_16s(const Vyx16s* pSrc, Vyx16s* pDst, int numIters,
                        const VyxsFIRSRSpec_32f* pSpec, const Vyx16s* pDlySrc, Vyx16s* pDlyDst,
                        Vyx8u* pBuf) {
  return filter16<float>(pSrc, pDst, numIters, pSpec, pDlySrc, pDlyDst, pBuf);
}
VyxStatus vyxsFIRSR_16sc(const Vyx16sc* pSrc, Vyx16sc* pDst, int numIters,
                         const VyxsFIRSRSpec_32fc* pSpec, const Vyx16sc* pDlySrc, Vyx16sc* pDlyDst,
                         Vyx8u* pBuf) {
  return filter16<Vyx32fc>(pSrc, pDst, numIters, pSpec, pDlySrc, pDlyDst, pBuf);
}
