#include "transform/real/real_dft.h"

#include <cmath>
#include <cstring>

#include "simd/loop.h"
#include "transform/dft/carver.h"
#include "transform/dft/direct.h"
#include "transform/dft/tables.h"
#include "transform/real/recombination.h"

namespace vyx::transform {
namespace {

using dft::Carver;
using dft::DftPlan;
using dft::kPairBytes;
using radix::Direction;

// The layout of a real plan whose record is started; the counting carvers give the sizes.
template <std::floating_point T>
VyxStatus layRealDft(DftPlan<T>& plan, Carver& spec, Carver& init, std::int64_t& work) {
  const std::int64_t n = plan.length;
  if (n <= 16) return vyxStsOk;
  if (n > dft::kLongestLength<T>) return vyxStsBadSize;
  if (!spec.counting() && init.base == nullptr) return vyxStsNullPointer;
  const bool even = n % 2 == 0;
  const std::int64_t inner = even ? n / 2 : n;
  if (even) {
    // The weights of bins 0 to K - 1 from the N roots, in the plan; the roots in init.
    const std::int64_t entries = (n + 3) / 4;
    T* forward = reinterpret_cast<T*>(spec.take(kPairBytes<T> * entries));
    T* inverse = reinterpret_cast<T*>(spec.take(kPairBytes<T> * entries));
    std::uint8_t* roots = init.take(kPairBytes<T> * n);
    if (!spec.counting()) {
      dft::twiddleTable<T>(n, roots);
      const T* t = reinterpret_cast<const T*>(roots);
      for (std::int64_t j = 0; j < entries; ++j) {
        forward[2 * j] = T(0.5) * t[2 * j];
        forward[2 * j + 1] = static_cast<T>(std::fma(0.5, static_cast<double>(t[2 * j + 1]), 0.5));
        inverse[2 * j] = t[2 * j];
        inverse[2 * j + 1] = t[2 * j + 1];
      }
      plan.realForwardTable = forward;
      plan.realInverseTable = inverse;
    }
  }
  // The complex plan of the half length or of the whole, unscaled, behind the tables.
  dft::DftSizes nested{};
  VyxStatus status =
      dft::dftGetSize<T>(fft::FftType::interleaved, inner, fft::kScaleNone, 0, &nested);
  if (status != vyxStsOk) return status;
  std::uint8_t* memory = spec.take(nested.spec - 64);
  std::uint8_t* scratch = init.take(nested.init);
  if (!spec.counting()) {
    status = dft::dftInit<T>(fft::FftType::interleaved, inner, fft::kScaleNone, 0, memory,
                             nested.init > 0 ? scratch : nullptr);
    if (status != vyxStsOk) return status;
    plan.nested = reinterpret_cast<const DftPlan<T>*>(memory);
  }
  work = (even ? 0 : dft::round64(kPairBytes<T> * n)) + nested.work;
  plan.workBytes = static_cast<std::int32_t>(work);
  return vyxStsOk;
}

template <std::floating_point T>
VyxStatus check(const DftPlan<T>* plan, const T* src, const T* dst, const std::uint8_t* work) {
  if (plan == nullptr) return vyxStsNullPointer;
  if (plan->id != dft::planId<T>(fft::FftType::real)) return vyxStsWrongObject;
  const std::int64_t n = plan->length;
  if ((n > 32 || (n > 16 && n % 2 != 0)) && plan->workBytes <= 0) return vyxStsNoWorkMemory;
  if (src == nullptr || dst == nullptr) return vyxStsNullPointer;
  if (work == nullptr && plan->workBytes > 0) return vyxStsNullPointer;
  return vyxStsOk;
}

// dst[0..n) *= scale.
template <std::floating_point T>
void scaleReal(T* dst, std::int64_t n, T scale) {
  simd::transform(
      dst, n, [&](auto v) { return v * simd::broadcast(scale); }, static_cast<const T*>(dst));
}

// pairs[k] = (x[k], 0), k < n.
template <std::floating_point T>
void widen(const T* x, T* pairs, std::int64_t n) {
  constexpr int kPairs = simd::kLanes<T> / 2;
  for (std::int64_t k = 0; k < n; k += kPairs) {
    const std::int64_t count = std::min<std::int64_t>(kPairs, n - k);
    const auto v = simd::loadMasked(x + k, simd::firstLanes<T>(count));
    simd::storeMasked(pairs + 2 * k, simd::firstLanes<T>(2 * count),
                      radix::interleave<0>(v, simd::zero<T>()));
  }
}

// x[k] = Re pairs[k], k < n.
template <std::floating_point T>
void realParts(const T* pairs, T* x, std::int64_t n) {
  constexpr int kPairs = simd::kLanes<T> / 2;
  for (std::int64_t k = 0; k < n; k += kPairs) {
    const std::int64_t count = std::min<std::int64_t>(kPairs, n - k);
    const auto v = simd::loadMasked(pairs + 2 * k, simd::firstLanes<T>(2 * count));
    simd::storeMasked(x + k, simd::firstLanes<T>(count), radix::deinterleave<0>(v, v));
  }
}

// The full spectrum of n points from X[0] and the pairs of bins 1 to (n - 1)/2 (and X[n/2] for
// even n): w[k] = X[k], w[n - k] = conj X[k].
template <std::floating_point T>
void fullSpectrum(T x0, const T* pairs, T nyquist, T* w, std::int64_t n) {
  const std::int64_t half = (n - 1) / 2;
  w[0] = x0;
  w[1] = T(0);
  std::memcpy(w + 2, pairs, sizeof(T) * static_cast<std::size_t>(2 * half));
  if (n % 2 == 0) {
    w[n] = nyquist;
    w[n + 1] = T(0);
  }
  reversedConjugate(pairs, w + 2 * (n - half), half);
}

// The Perm spectrum of n points from the full one.
template <std::floating_point T>
void permOf(const T* w, T* dst, std::int64_t n) {
  dst[0] = w[0];
  if (n % 2 == 0) {
    dst[1] = w[n];
    std::memcpy(dst + 2, w + 2, sizeof(T) * static_cast<std::size_t>(n - 2));
  } else {
    std::memcpy(dst + 1, w + 2, sizeof(T) * static_cast<std::size_t>(n - 1));
  }
}

// The inverse's view of the input: X[0], X[N/2] (even N) and where the pairs of bins 1 on
// stand, after moving Pack's pairs into dst.
template <std::floating_point T, Packed kFormat>
struct Bins {
  T x0, nyquist;
  const T* pairs;
  Bins(const T* src, T* dst, std::int64_t n) : x0(src[0]), nyquist(0), pairs(src) {
    const bool even = n % 2 == 0;
    if constexpr (kFormat == Packed::perm) {
      if (even) nyquist = src[1];
      pairs = src + (even ? 2 : 1);
    } else if constexpr (kFormat == Packed::ccs) {
      if (even) nyquist = src[n];
      pairs = src + 2;
    } else {
      if (even) nyquist = src[n - 1];
      pairs = src + 1;
      if (even) {  // to the Perm position of the pairs, which the even inverse reads there
        moveElements(dst + 2, src + 1, n - 2);
        pairs = dst + 2;
      }
    }
  }
};

}  // namespace

template <std::floating_point T>
VyxStatus realDftGetSize(std::int64_t n, std::uint32_t flag, std::uint32_t hint,
                         dft::DftSizes* sizes) {
  if (sizes == nullptr) return vyxStsNullPointer;
  if (n < 1) return vyxStsBadSize;
  DftPlan<T> plan;
  if (!dft::startPlan(plan, fft::FftType::real, n, flag, hint)) return vyxStsBadTransformFlag;
  Carver spec, init;
  std::int64_t work = 0;
  if (const VyxStatus status = layRealDft(plan, spec, init, work); status != vyxStsOk)
    return status;
  sizes->spec = dft::kPlanRecordBytes + spec.used + 64;
  sizes->init = init.used > 0 ? init.used + 64 : 0;
  sizes->work = work > 0 ? work + 64 : 0;
  constexpr std::int64_t kLimit = std::int64_t{1} << 31;
  if (sizes->spec >= kLimit || sizes->init >= kLimit || sizes->work >= kLimit) {
    *sizes = {};
    return vyxStsBadSize;
  }
  return vyxStsOk;
}

template <std::floating_point T>
VyxStatus realDftInit(std::int64_t n, std::uint32_t flag, std::uint32_t hint, std::uint8_t* memory,
                      std::uint8_t* initMemory) {
  if (memory == nullptr) return vyxStsNullPointer;
  if (n < 1) return vyxStsBadSize;
  auto& plan = *reinterpret_cast<DftPlan<T>*>(memory);
  if (!dft::startPlan(plan, fft::FftType::real, n, flag, hint)) return vyxStsBadTransformFlag;
  Carver spec{memory, dft::kPlanRecordBytes}, init{initMemory, 0};
  std::int64_t work = 0;
  return layRealDft(plan, spec, init, work);
}

template <std::floating_point T, Packed kFormat>
VyxStatus realDftForward(const DftPlan<T>* plan, const T* src, T* dst, std::uint8_t* work) {
  if (const VyxStatus s = check(plan, src, dst, work); s != vyxStsOk) return s;
  const std::int64_t n = plan->length;
  std::uint8_t* buffer = plan->workBytes > 0 ? dft::alignUp(work) : nullptr;
  if (n <= 16) {
    alignas(64) T pairs[32], spectrum[32];
    widen(src, pairs, n);
    dft::directDft<Direction::forward, false>(dft::PairData<T>{pairs, spectrum}, n,
                                              dft::kSmallRoots<T>.roots[n], T(1));
    permOf(spectrum, dst, n);
  } else if (n % 2 == 0) {
    const VyxStatus status = dft::dftForward<T>(plan->nested, src, dst, buffer);
    if (status != vyxStsOk) return status;
    const T re = dst[0], im = dst[1];
    dst[0] = re + im;
    dst[1] = re - im;
    forwardRecombine(dst, n / 2, plan->realForwardTable + 2);
  } else {
    T* w = reinterpret_cast<T*>(buffer);
    widen(src, w, n);
    const VyxStatus status =
        dft::dftForward<T>(plan->nested, w, w, buffer + dft::round64(kPairBytes<T> * n));
    if (status != vyxStsOk) return status;
    permOf(w, dst, n);
  }
  if (plan->forwardScaled != 0) scaleReal(dst, n, plan->scale);
  permTo(kFormat, dst, n);
  return vyxStsOk;
}

template <std::floating_point T, Packed kFormat>
VyxStatus realDftInverse(const DftPlan<T>* plan, const T* src, T* dst, std::uint8_t* work) {
  if (const VyxStatus s = check(plan, src, dst, work); s != vyxStsOk) return s;
  const std::int64_t n = plan->length;
  std::uint8_t* buffer = plan->workBytes > 0 ? dft::alignUp(work) : nullptr;
  const Bins<T, kFormat> bins(src, dst, n);
  if (n <= 16) {
    alignas(64) T spectrum[34], pairs[32];
    fullSpectrum(bins.x0, bins.pairs, bins.nyquist, spectrum, n);
    dft::directDft<Direction::inverse, false>(dft::PairData<T>{spectrum, pairs}, n,
                                              dft::kSmallRoots<T>.roots[n], T(1));
    realParts(pairs, dst, n);
  } else if (n % 2 == 0) {
    inverseRecombine(bins.pairs - 2, dst, n / 2, plan->realInverseTable + 2);
    dst[0] = bins.x0 + bins.nyquist;
    dst[1] = bins.x0 - bins.nyquist;
    const VyxStatus status = dft::dftInverse<T>(plan->nested, dst, dst, buffer);
    if (status != vyxStsOk) return status;
  } else {
    T* w = reinterpret_cast<T*>(buffer);
    fullSpectrum(bins.x0, bins.pairs, bins.nyquist, w, n);
    const VyxStatus status =
        dft::dftInverse<T>(plan->nested, w, w, buffer + dft::round64(kPairBytes<T> * n));
    if (status != vyxStsOk) return status;
    realParts(w, dst, n);
  }
  if (plan->inverseScaled != 0) scaleReal(dst, n, plan->scale);
  return vyxStsOk;
}

template VyxStatus realDftGetSize<float>(std::int64_t, std::uint32_t, std::uint32_t,
                                         dft::DftSizes*);
template VyxStatus realDftGetSize<double>(std::int64_t, std::uint32_t, std::uint32_t,
                                          dft::DftSizes*);
template VyxStatus realDftInit<float>(std::int64_t, std::uint32_t, std::uint32_t, std::uint8_t*,
                                      std::uint8_t*);
template VyxStatus realDftInit<double>(std::int64_t, std::uint32_t, std::uint32_t, std::uint8_t*,
                                       std::uint8_t*);
template VyxStatus realDftForward<float, Packed::perm>(const DftPlan<float>*, const float*, float*,
                                                       std::uint8_t*);
template VyxStatus realDftInverse<float, Packed::perm>(const DftPlan<float>*, const float*, float*,
                                                       std::uint8_t*);
template VyxStatus realDftForward<float, Packed::pack>(const DftPlan<float>*, const float*, float*,
                                                       std::uint8_t*);
template VyxStatus realDftInverse<float, Packed::pack>(const DftPlan<float>*, const float*, float*,
                                                       std::uint8_t*);
template VyxStatus realDftForward<float, Packed::ccs>(const DftPlan<float>*, const float*, float*,
                                                      std::uint8_t*);
template VyxStatus realDftInverse<float, Packed::ccs>(const DftPlan<float>*, const float*, float*,
                                                      std::uint8_t*);
template VyxStatus realDftForward<double, Packed::perm>(const DftPlan<double>*, const double*,
                                                        double*, std::uint8_t*);
template VyxStatus realDftInverse<double, Packed::perm>(const DftPlan<double>*, const double*,
                                                        double*, std::uint8_t*);
template VyxStatus realDftForward<double, Packed::pack>(const DftPlan<double>*, const double*,
                                                        double*, std::uint8_t*);
template VyxStatus realDftInverse<double, Packed::pack>(const DftPlan<double>*, const double*,
                                                        double*, std::uint8_t*);
template VyxStatus realDftForward<double, Packed::ccs>(const DftPlan<double>*, const double*,
                                                       double*, std::uint8_t*);
template VyxStatus realDftInverse<double, Packed::ccs>(const DftPlan<double>*, const double*,
                                                       double*, std::uint8_t*);

}  // namespace vyx::transform
