#include "transform/real/real_dft.h"

#include <cmath>
#include <cstring>

#include "arith/complex_product.h"
#include "simd/loop.h"
#include "transform/dft/carver.h"
#include "transform/dft/chirp_z.h"
#include "transform/dft/codelets.h"
#include "transform/dft/direct.h"
#include "transform/dft/factors.h"
#include "transform/dft/mixed_radix.h"
#include "transform/dft/tables.h"
#include "transform/real/odd_mixed_radix.h"
#include "transform/real/odd_stages.h"
#include "transform/real/odd_twiddles.h"
#include "transform/real/prime_factor_codelets.h"
#include "transform/real/real_codelets.h"
#include "transform/real/recombination.h"
#include "transform/real/register_recombination.h"

namespace vyx::transform {
namespace {

using dft::Carver;
using dft::DftPlan;
using dft::kPairBytes;
using radix::Direction;

// The longest odd length of the direct method (the even lengths' half lengths take the complex
// limit, kDirectLimit).
template <std::floating_point T>
inline constexpr std::int64_t kOddDirectLimit = sizeof(T) == 4 ? 50 : 90;

// The layout of a real plan whose record is started; the counting carvers give the sizes. Every
// piece of the method lives in the plan itself: the N roots in init, then for even N the two
// recombination tables and the method of the half length over those roots (none up to 16
// points), for odd N the method of N.
template <std::floating_point T>
VyxStatus layRealDft(DftPlan<T>& plan, Carver& spec, Carver& init, std::int64_t& work) {
  const std::int64_t n = plan.length;
  if (n <= 16) return vyxStsOk;
  if (n > dft::kLongestLength<T>) return vyxStsBadSize;
  if (!spec.counting() && init.base == nullptr) return vyxStsNullPointer;
  const T* roots = reinterpret_cast<const T*>(init.counting() ? nullptr : alignUp(init.at(), 64));
  if (init.counting())
    init.take(kPairBytes<T> * n);
  else
    init.advanceTo(dft::twiddleTable<T>(n, init.at()));
  const bool even = n % 2 == 0;
  const std::int64_t inner = even ? n / 2 : n;
  if (even) {
    // The weights of bins 0 to K - 1.
    const std::int64_t entries = (n + 3) / 4;
    T* forward = reinterpret_cast<T*>(spec.take(kPairBytes<T> * entries));
    T* inverse = reinterpret_cast<T*>(spec.take(kPairBytes<T> * entries));
    if (!spec.counting()) {
      for (std::int64_t j = 0; j < entries; ++j) {
        forward[2 * j] = T(0.5) * roots[2 * j];
        forward[2 * j + 1] =
            static_cast<T>(std::fma(0.5, static_cast<double>(roots[2 * j + 1]), 0.5));
        inverse[2 * j] = roots[2 * j];
        inverse[2 * j + 1] = roots[2 * j + 1];
      }
      plan.realForwardTable = forward;
      plan.realInverseTable = inverse;
    }
    if (inner <= 16) return vyxStsOk;
  }
  const bool single = sizeof(T) == 4;
  if (const dft::FactorList list = dft::factorise(inner, {even, even, single}); list.count > 0) {
    plan.realOdd = even ? 0 : 1;
    dft::layMixedRadix(
        plan, fft::FftType::interleaved, list, inner, roots, n, spec,
        even ? dft::complexStageTwiddles<T>(fft::FftType::interleaved) : odd::kOddStageTwiddles<T>);
    work = round64(plan.workBytes);
    return vyxStsOk;
  }
  if (inner <= (even ? dft::kDirectLimit<T> : kOddDirectLimit<T>)) {
    std::uint8_t* table = spec.take(dft::radixTableBytes<T>(inner));
    // N scalars: a complex element per point of the half length, or half of one for odd N.
    const std::int64_t scalars = static_cast<std::int64_t>(sizeof(T)) * n;
    work = round64(scalars);
    plan.workBytes = static_cast<std::int32_t>(scalars + 64);
    if (!spec.counting()) {
      dft::radixTable<T>(inner, roots, n, table);
      plan.directTable = reinterpret_cast<const T*>(table);
    }
    return vyxStsOk;
  }
  if (!even && n > dft::kLongestChirpLength<T>) return vyxStsBadSize;
  std::int64_t chirpWork = 0;
  if (const VyxStatus status = dft::layChirpZ(plan, inner, spec, init, chirpWork);
      status != vyxStsOk)
    return status;
  work = round64(chirpWork);
  return vyxStsOk;
}

template <std::floating_point T>
VyxStatus check(const DftPlan<T>* plan, const T* src, const T* dst, const std::uint8_t* work) {
  if (plan == nullptr) return vyxStsNullPointer;
  if (plan->id != dft::planId<T>(fft::FftType::real)) return vyxStsWrongObject;
  // The mixed-radix and direct methods need a work area; the chirp-z one and the short half
  // lengths are not asked.
  const std::int64_t n = plan->length, inner = n % 2 == 0 ? n / 2 : n;
  const std::int64_t direct = n % 2 == 0 ? dft::kDirectLimit<T> : kOddDirectLimit<T>;
  const bool needsWork = n >= 17 && inner >= 17 && (plan->mixedRadix != 0 || inner <= direct);
  if (needsWork && plan->workBytes <= 0) return vyxStsNoWorkMemory;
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

// The real forms of the chirp-z transform, both on its forward core: the signal of a forward
// transform, w[k] = chirp[k] x[k], to its Perm spectrum; and the Perm spectrum of an inverse,
// entered as the conjugate of the whole spectrum, w[k] = chirp[k] conj X[k], to the signal, the
// real parts of chirp[k] w[k]: the forward transform of the conjugate spectrum of a real
// signal is the conjugate of its inverse.
template <std::floating_point T>
struct RealSignal {
  const T* src;
  T* dst;
};
template <std::floating_point T>
struct RealSpectrum {
  const T* src;  // Perm, odd length
  T* dst;
};

template <std::floating_point T>
void chirpIn(const RealSignal<T>& data, const T* chirp, T* w, std::int64_t n) {
  constexpr int kPairs = simd::kLanes<T> / 2;
  for (std::int64_t k = 0; k < n; k += kPairs) {
    const std::int64_t count = std::min<std::int64_t>(kPairs, n - k);
    const auto x = simd::loadMasked(data.src + k, simd::firstLanes<T>(count));
    const auto pairs = simd::firstLanes<T>(2 * count);
    simd::storeMasked(w + 2 * k, pairs,
                      simd::loadMasked(chirp + 2 * k, pairs) * radix::interleave<0>(x, x));
  }
}

template <Direction kDirection, bool kScaled, std::floating_point T>
void chirpOut(const RealSignal<T>& data, const T* chirp, T* w, std::int64_t n, T) {
  const std::int64_t bins = (n + 1) / 2;
  simd::transform<2>(
      w, 2 * bins, [](auto c, auto x) { return arith::complexProduct(c, x); }, chirp,
      static_cast<const T*>(w));
  data.dst[0] = w[0];
  std::memcpy(data.dst + 1, w + 2, sizeof(T) * static_cast<std::size_t>(n - 1));
}

template <std::floating_point T>
void chirpIn(const RealSpectrum<T>& data, const T* chirp, T* w, std::int64_t n) {
  const std::int64_t half = (n - 1) / 2;
  const auto conjugate = simd::pairConstant(T(0), T(-0.0));
  w[0] = data.src[0];
  w[1] = T(0);
  simd::transform(
      w + 2, 2 * half, [&](auto v) { return v ^ conjugate.vector; }, data.src + 1);
  reversedConjugate(w + 2, w + 2 * (n - half), half);
  simd::transform<2>(
      w, 2 * n, [](auto c, auto x) { return arith::complexProduct(c, x); }, chirp,
      static_cast<const T*>(w));
}

template <Direction kDirection, bool kScaled, std::floating_point T>
void chirpOut(const RealSpectrum<T>& data, const T* chirp, T* w, std::int64_t n, T) {
  constexpr int kPairs = simd::kLanes<T> / 2;
  for (std::int64_t k = 0; k < n; k += kPairs) {
    const std::int64_t count = std::min<std::int64_t>(kPairs, n - k);
    const auto pairs = simd::firstLanes<T>(2 * count);
    const auto c = simd::loadMasked(chirp + 2 * k, pairs), v = simd::loadMasked(w + 2 * k, pairs);
    const auto re = simd::mulSub(radix::deinterleave<0>(c, c), radix::deinterleave<0>(v, v),
                                 radix::deinterleave<1>(c, c) * radix::deinterleave<1>(v, v));
    simd::storeMasked(data.dst + k, simd::firstLanes<T>(count), re);
  }
}

// The transforms of up to 16 points that have their own: the real FFT codelets for the powers
// of two, the prime-factor members for 6, 10, 12, 14 and 15, the real odd stages for the
// primes, as one group of one sub-block, and for 9 as 3 x 3, with the twiddles W_9 and W_9^2
// of its one column. The scale multiplies the loaded values. src is the signal (forward) or a
// Perm spectrum (inverse) and may be dst; 1 <= n <= 16.
template <Direction kDirection, std::floating_point T>
void shortLength(std::int64_t n, const T* src, T* dst, T scale) {
  if ((n & (n - 1)) == 0) {
    int order = 0;
    while ((std::int64_t{1} << order) < n) ++order;
    realCodelet(kDirection == Direction::forward, order, src, dst, scale);
    return;
  }
  switch (n) {
    case 6:
      return primeFactorReal<3, 2, kDirection>(src, dst, scale);
    case 10:
      return primeFactorReal<5, 2, kDirection>(src, dst, scale);
    case 12:
      return primeFactorReal<3, 4, kDirection>(src, dst, scale);
    case 14:
      return primeFactorReal<7, 2, kDirection>(src, dst, scale);
    case 15:
      return primeFactorReal<5, 3, kDirection>(src, dst, scale);
    default:
      break;
  }
  alignas(64) T scaled[16], between[16];
  for (std::int64_t i = 0; i < n; ++i) scaled[i] = src[i] * scale;
  constexpr std::int32_t kFirst[1] = {0};
  if (n == 9) {
    const T* w = dft::kSmallRoots<T>.roots[9];
    const T twiddles[4] = {w[2], w[3], w[4], w[5]};
    const odd::Circle<T> three = odd::circleOf<T>(3, nullptr);
    if constexpr (kDirection == Direction::forward) {
      odd::firstForward<3>(three, scaled, 1, between, 3, 1, kFirst);
      odd::midForward<3>(three, between, dst, 3, 1, twiddles);
    } else {
      odd::midInverse<3>(three, scaled, between, 3, 1, twiddles);
      odd::lastInverse<3>(three, between, 1, dst, 3, 1, kFirst);
    }
    return;
  }
  const odd::Circle<T> circle = odd::circleOf<T>(static_cast<int>(n), nullptr);
  odd::withRadix(static_cast<int>(n), [&](auto radix) {
    if constexpr (kDirection == Direction::forward)
      odd::firstForward<radix()>(circle, scaled, 1, dst, 1, 1, kFirst);
    else
      odd::lastInverse<radix()>(circle, scaled, 1, dst, 1, 1, kFirst);
  });
}

// The complex transform of the half length m of an even plan, in the method of the plan: up to
// 16 points the unscaled complex codelet of m, as the complex plans take it.
template <Direction kDirection, std::floating_point T>
VyxStatus halfLength(const DftPlan<T>& plan, const T* src, T* dst, std::uint8_t* buffer) {
  const std::int64_t m = plan.length / 2;
  const dft::PairData<T> data{src, dst};
  if (m <= 16) {
    dft::kDftCodeletTable<kDirection, false, T, dft::PairData<T>>[m - 1](data, T(1));
  } else if (plan.mixedRadix != 0) {
    dft::mixedRadix<kDirection>(plan, m, data, buffer);
  } else if (plan.directTable != nullptr) {
    dft::directDft<kDirection, false, dft::kComplexSummation<T>>(data, m, plan.directTable, T(1));
  } else {
    return dft::chirpZ<kDirection, false>(plan, m, data, buffer, T(1));
  }
  return vyxStsOk;
}

// The forward kernel of an even plan whose half transform runs as two stages in registers, as
// the complex driver would run it alone, or null.
template <std::floating_point T>
RegisterForward<T> registerKernel(const DftPlan<T>& plan) {
  if (plan.length % 2 != 0 || plan.mixedRadix == 0 || plan.lastRecord != 0) return nullptr;
  return registerForward<T>(plan.factors[0].m, plan.factors[0].radix);
}

// The odd length's transform in the method of the plan; the inverse reads a Perm spectrum.
template <Direction kDirection, std::floating_point T>
VyxStatus oddLength(const DftPlan<T>& plan, const T* src, T* dst, std::uint8_t* buffer) {
  const std::int64_t n = plan.length;
  if (plan.mixedRadix != 0) {
    oddMixedRadix<kDirection>(plan, src, dst, reinterpret_cast<T*>(buffer));
  } else if (plan.directTable != nullptr) {
    const T* roots = plan.directTable;
    alignas(64) T pairs[2 * kOddDirectLimit<T>], spectrum[2 * kOddDirectLimit<T>];
    if constexpr (kDirection == Direction::forward) {
      widen(src, pairs, n);
      dft::directDft<kDirection, false, dft::Summation::oddEven>(dft::PairData<T>{pairs, spectrum},
                                                                 n, roots, T(1));
      permOf(spectrum, dst, n);
    } else {
      fullSpectrum(src[0], src + 1, T(0), spectrum, n);
      dft::directDft<kDirection, false, dft::Summation::oddEven>(dft::PairData<T>{spectrum, pairs},
                                                                 n, roots, T(1));
      realParts(pairs, dst, n);
    }
  } else if constexpr (kDirection == Direction::forward) {
    return dft::chirpZ<Direction::forward, false>(plan, n, RealSignal<T>{src, dst}, buffer, T(1));
  } else {
    return dft::chirpZ<Direction::forward, false>(plan, n, RealSpectrum<T>{src, dst}, buffer, T(1));
  }
  return vyxStsOk;
}

}  // namespace

template <std::floating_point T>
VyxStatus realDftGetSize(std::int64_t n, std::uint32_t flag, std::uint32_t hint,
                         dft::DftSizes* sizes) {
  return dft::layoutSizes<T>(fft::FftType::real, n, flag, hint, sizes, layRealDft<T>);
}

template <std::floating_point T>
VyxStatus realDftInit(std::int64_t n, std::uint32_t flag, std::uint32_t hint, std::uint8_t* memory,
                      std::uint8_t* initMemory) {
  return dft::layoutInit<T>(fft::FftType::real, n, flag, hint, memory, initMemory, layRealDft<T>);
}

template <std::floating_point T, Packed kFormat>
VyxStatus realDftForward(const DftPlan<T>* plan, const T* src, T* dst, std::uint8_t* work) {
  if (const VyxStatus s = check(plan, src, dst, work); s != vyxStsOk) return s;
  const std::int64_t n = plan->length;
  std::uint8_t* buffer = plan->workBytes > 0 ? alignUp(work, 64) : nullptr;
  const T scale = plan->forwardScaled != 0 ? plan->scale : T(1);
  if (n <= 16) {
    shortLength<Direction::forward>(n, src, dst, scale);
    permTo(kFormat, dst, n);
    return vyxStsOk;
  }
  if (const RegisterForward<T> kernel = registerKernel(*plan); kernel != nullptr) {
    kernel(src, dst, static_cast<const T*>(plan->factors[0].twiddles), plan->realForwardTable + 2);
  } else if (n % 2 == 0) {
    const VyxStatus status = halfLength<Direction::forward>(*plan, src, dst, buffer);
    if (status != vyxStsOk) return status;
    forwardRecombine(dst, n / 2, plan->realForwardTable + 2);
    const T re = dst[0], im = dst[1];
    dst[0] = re + im;
    dst[1] = re - im;
  } else {
    const VyxStatus status = oddLength<Direction::forward>(*plan, src, dst, buffer);
    if (status != vyxStsOk) return status;
  }
  if (plan->forwardScaled != 0) scaleReal(dst, n, plan->scale);
  permTo(kFormat, dst, n);
  return vyxStsOk;
}

template <std::floating_point T, Packed kFormat>
VyxStatus realDftInverse(const DftPlan<T>* plan, const T* src, T* dst, std::uint8_t* work) {
  if (const VyxStatus s = check(plan, src, dst, work); s != vyxStsOk) return s;
  const std::int64_t n = plan->length;
  std::uint8_t* buffer = plan->workBytes > 0 ? alignUp(work, 64) : nullptr;
  const Bins<T, kFormat> bins(src, dst, n);
  if (n <= 16) {
    // The Perm spectrum, gathered from the bins before any store.
    alignas(64) T perm[16];
    perm[0] = bins.x0;
    if (n % 2 == 0 && n > 1) perm[1] = bins.nyquist;
    std::memcpy(perm + (n % 2 == 0 ? 2 : 1), bins.pairs,
                sizeof(T) * static_cast<std::size_t>(n % 2 == 0 ? n - 2 : n - 1));
    const T scale = plan->inverseScaled != 0 ? plan->scale : T(1);
    shortLength<Direction::inverse>(n, perm, dst, scale);
    return vyxStsOk;
  }
  if (n % 2 == 0) {
    const T head[2] = {bins.x0 + bins.nyquist, bins.x0 - bins.nyquist};
    inverseRecombine(bins.pairs - 2, dst, n / 2, plan->realInverseTable + 2, head);
    const VyxStatus status = halfLength<Direction::inverse>(*plan, dst, dst, buffer);
    if (status != vyxStsOk) return status;
  } else {
    // The odd methods read a Perm spectrum: CCS moves its pairs down by one first.
    const T* spectrum = src;
    if constexpr (kFormat == Packed::ccs) {
      dst[0] = src[0];
      for (std::int64_t k = 1; k < n; ++k) dst[k] = src[k + 1];
      spectrum = dst;
    }
    const VyxStatus status = oddLength<Direction::inverse>(*plan, spectrum, dst, buffer);
    if (status != vyxStsOk) return status;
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
