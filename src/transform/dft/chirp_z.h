// The chirp-z transform of N points: the DFT as a circular convolution of length M >= 2N - 1,
//   X[k] = c[k] sum_n (c[n] x[n]) conj(c[k - n]),   c[k] = exp(-pi i k^2 / N),
// run as two transforms of length M on a nested interleaved plan. The inverse is the forward
// transform read backwards, X[-k]. Unscaled: the plan computes scale it.
//
// Tables: the N chirp values, and the M values of the conjugate chirp placed circularly
// (h[k] = h[M - k] = conj c[k], zeros between), transformed forward and divided by M.
//
// Sizes as counted: spec N + M elements and the nested plan; init 2N bytes for the table of
// 2N roots (which takes 2N elements: the nested plan's pieces that follow cover the rest, since
// M >= 2N - 1), the nested plan's init, and the plan's work bytes once more, for the
// transform of the chirp; work the nested work twice over plus M elements. Init carves as it
// builds.
#pragma once

#include <cstring>

#include "arith/complex_product.h"
#include "simd/loop.h"
#include "transform/dft/carver.h"
#include "transform/dft/dft_plan.h"
#include "transform/dft/direct.h"
#include "transform/dft/tables.h"

namespace vyx::dft {

// The chirp c[k] = W_2N^(k^2 mod 2N) = exp(-pi i k^2 / N), k < n, from the 2n roots of
// twiddleTable<T>(2n): the index advances by 2k + 1 and wraps by one subtraction.
template <std::floating_point T>
void chirpFromRoots(T* chirp, const T* roots, std::int64_t n) {
  for (std::int64_t k = 0, index = 0; k < n; ++k) {
    chirp[2 * k] = roots[2 * index];
    chirp[2 * k + 1] = roots[2 * index + 1];
    index += 2 * k + 1;
    if (index >= 2 * n) index -= 2 * n;
  }
}

// The kernel of the circular convolution of length m >= 2n - 1: h[k] = h[m - k] = conj c[k]
// for k < n, zeros between.
template <std::floating_point T>
void wrapConjugateChirp(T* h, const T* chirp, std::int64_t n, std::int64_t m) {
  const auto conjugate = simd::pairConstant(T(0), T(-0.0));
  simd::transform(
      h, 2 * n, [&](auto c) { return c ^ conjugate.vector; }, chirp);
  std::memset(h + 2 * n, 0, static_cast<std::size_t>(kPairBytes<T> * (m - n)));
  for (std::int64_t k = 1; k < n; ++k) {
    h[2 * (m - k)] = h[2 * k];
    h[2 * (m - k) + 1] = h[2 * k + 1];
  }
}

template <std::floating_point T>
VyxStatus layChirpZ(DftPlan<T>& plan, std::int64_t n, Carver& spec, Carver& init,
                    std::int64_t& work) {
  constexpr std::int64_t e = kPairBytes<T>;
  const std::int64_t m = chirpLength(n);
  plan.chirpLength = static_cast<std::int32_t>(m);
  if (spec.counting()) {
    spec.take(e * n);
    spec.take(e * m);
    init.take(2 * n);
    DftSizes nested{};
    const VyxStatus status =
        dftGetSize<T>(fft::FftType::interleaved, m, fft::kScaleNone, 0, &nested);
    if (status != vyxStsOk) return status;
    spec.used += nested.spec;
    init.used += nested.init;
    const std::int64_t planWork = e * m + nested.work + 64;
    plan.workBytes = static_cast<std::int32_t>(planWork);
    work = nested.work + round64(planWork);
    init.used += round64(planWork);
    return vyxStsOk;
  }
  T* chirp = reinterpret_cast<T*>(spec.take(e * n));
  T* transformed = reinterpret_cast<T*>(spec.take(e * m));
  const T* roots = reinterpret_cast<const T*>(alignUp(init.at(), 64));
  init.advanceTo(twiddleTable<T>(2 * n, init.at()));
  chirpFromRoots(chirp, roots, n);
  wrapConjugateChirp(transformed, chirp, n, m);
  std::uint8_t* nestedMemory = alignUp(reinterpret_cast<std::uint8_t*>(transformed + 2 * m), 64);
  VyxStatus status =
      dftInit<T>(fft::FftType::interleaved, m, fft::kScaleNone, 0, nestedMemory, init.at());
  if (status != vyxStsOk) return status;
  const auto* nested = reinterpret_cast<const DftPlan<T>*>(nestedMemory);
  plan.nested = nested;
  status = dftForward<T>(nested, transformed, transformed, init.at());
  if (status != vyxStsOk) return status;
  const T inverseLength = T(1) / static_cast<T>(m);
  simd::transform(
      transformed, 2 * m, [&](auto v) { return v * simd::broadcast(inverseLength); }, transformed);
  plan.chirp = chirp;
  plan.transformedChirp = transformed;
  plan.workBytes = static_cast<std::int32_t>(nested->workBytes + e * m + 64);
  return vyxStsOk;
}

// w[k] = chirp[k] x[k] for k < N, zeros up to M.
template <std::floating_point T>
void chirpIn(const PairData<T>& data, const T* chirp, T* w, std::int64_t n) {
  simd::transform<2>(
      w, 2 * n, [](auto c, auto x) { return arith::complexProduct(c, x); }, chirp, data.src);
}
template <std::floating_point T>
void chirpIn(const SplitData<T>& data, const T* chirp, T* w, std::int64_t n) {
  constexpr int kPairs = simd::kLanes<T> / 2;
  for (std::int64_t k = 0; k < n; k += kPairs) {
    const auto m = simd::firstLanes<T>(std::min<std::int64_t>(kPairs, n - k));
    const auto pairs = simd::firstLanes<T>(2 * std::min<std::int64_t>(kPairs, n - k));
    const auto x = radix::interleave<0>(simd::loadMasked(data.srcRe + k, m),
                                        simd::loadMasked(data.srcIm + k, m));
    simd::storeMasked(w + 2 * k, pairs,
                      arith::complexProduct(simd::loadMasked(chirp + 2 * k, pairs), x));
  }
}

// y[k] = chirp[k] w[k], forward; y[k] = chirp[-k] w[-k], inverse; every output times scale
// when kScaled.
template <Direction kDirection, bool kScaled, std::floating_point T, class Data>
void chirpOut(const Data& data, const T* chirp, T* w, std::int64_t n, T scale) {
  constexpr int kPairs = simd::kLanes<T> / 2;
  simd::transform<2>(
      w, 2 * n, [](auto c, auto x) { return arith::complexProduct(c, x); }, chirp,
      static_cast<const T*>(w));
  const auto factor = simd::broadcast(scale);
  const auto scaled = [&](Vec<T> v) { return kScaled ? v * factor : v; };
  if constexpr (kDirection == Direction::forward) {
    for (std::int64_t k = 0; k < n; k += kPairs) {
      const int count = static_cast<int>(std::min<std::int64_t>(kPairs, n - k));
      data.store(k, count, scaled(simd::loadMasked(w + 2 * k, simd::firstLanes<T>(2 * count))));
    }
  } else {
    data.store(0, 1, scaled(simd::loadMasked(w, simd::firstLanes<T>(2))));
    // Outputs k .. k + count - 1 are w[n - k - count + 1 .. n - k] reversed.
    for (std::int64_t k = 1; k < n; k += kPairs) {
      const int count = static_cast<int>(std::min<std::int64_t>(kPairs, n - k));
      const auto v = simd::loadMasked(w + 2 * (n - k - count + 1), simd::firstLanes<T>(2 * count));
      data.store(k, count, scaled(reversePairs(v, count)));
    }
  }
}

template <Direction kDirection, bool kScaled, std::floating_point T, class Data>
VyxStatus chirpZ(const DftPlan<T>& plan, std::int64_t n, const Data& data, std::uint8_t* work,
                 T scale) {
  const std::int64_t m = plan.chirpLength;
  T* w = reinterpret_cast<T*>(work);
  std::uint8_t* nestedWork = work + kPairBytes<T> * m;
  chirpIn(data, plan.chirp, w, n);
  std::memset(w + 2 * n, 0, static_cast<std::size_t>(kPairBytes<T> * (m - n)));
  VyxStatus status = dftForward<T>(plan.nested, w, w, nestedWork);
  if (status != vyxStsOk) return status;
  simd::transform<2>(
      w, 2 * m, [](auto h, auto x) { return arith::complexProduct(h, x); }, plan.transformedChirp,
      static_cast<const T*>(w));
  status = dftInverse<T>(plan.nested, w, w, nestedWork);
  if (status != vyxStsOk) return status;
  chirpOut<kDirection, kScaled>(data, plan.chirp, w, n, scale);
  return vyxStsOk;
}

}  // namespace vyx::dft
