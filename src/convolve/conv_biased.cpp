// ConvBiased: dstLen consecutive outputs of the linear convolution from output number bias on,
// pSrc2 pointing at element number bias of the second input.
//
// Every kernel runs across 16 consecutive outputs; the order of each output's sum is that of
// its path (per-residue lanes with a halving reduction in general, grouped partial sums under
// full overlap, the fixed parameter sets' own forms), so the bits are those of one output at a
// time.
#include <algorithm>
#include <array>
#include <cstdint>

#include "frame/checks.h"
#include "frame/dot/convolution.h"
#include "vyxs/convolve.h"

namespace vyx::convolve {
namespace {

using V = simd::Vec<float>;
constexpr std::int64_t kLanes = simd::kLanes<float>;

struct Biased {
  const float* taps;  // pSrc1
  std::int64_t len1;
  const float* second;  // element 0 of the second input (pSrc2 - bias, never read outside)
  std::int64_t len2;
  float* dst;
  std::int64_t dstLen, bias;

  // Output n's partner of tap k for the 16 outputs from n0: second[n + bias - k].
  V partner(std::int64_t n0, std::int64_t k) const {
    return dot::window(second, len2, n0 + bias - k);
  }
  simd::Mask<float> outputs(std::int64_t n0) const {
    return simd::firstLanes<float>(std::min(kLanes, dstLen - n0));
  }

  // Lane l of each output gathers the products with k = l mod 16 from zero, a product outside
  // the inputs leaving it alone; then lanes l and l + 8, l and l + 4, l and l + 2, 0 and 1.
  void general() const {
    for (std::int64_t n0 = 0; n0 < dstLen; n0 += kLanes) {
      std::array<V, kLanes> lane;
      lane.fill(simd::zero<float>());
      const std::int64_t lo = std::max<std::int64_t>(0, n0 + bias - len2 + 1);
      const std::int64_t hi = std::min(len1, n0 + kLanes + bias);
      for (std::int64_t k = lo; k < hi; ++k) {
        const std::int64_t start = n0 + bias - k;
        const simd::Mask<float> valid =
            simd::andNot(simd::firstLanes<float>(std::clamp<std::int64_t>(len2 - start, 0, kLanes)),
                         simd::firstLanes<float>(std::clamp<std::int64_t>(-start, 0, kLanes)));
        V& acc = lane[static_cast<std::size_t>(k % kLanes)];
        acc = simd::select(valid, simd::mulAdd(partner(n0, k), simd::broadcast(taps[k]), acc), acc);
      }
      for (std::size_t half = kLanes / 2; half >= 1; half /= 2)
        for (std::size_t l = 0; l < half; ++l) lane[l] = lane[l] + lane[l + half];
      simd::storeMasked(dst + n0, outputs(n0), lane[0]);
    }
  }

  // Every output takes all taps: four partial sums over groups of four from the highest tap,
  // (first + second) + (third + fourth), then the lowest len1 mod 4 taps downward.
  void fullOverlap() const {
    for (std::int64_t n0 = 0; n0 < dstLen; n0 += kLanes) {
      V p[4] = {simd::zero<float>(), simd::zero<float>(), simd::zero<float>(), simd::zero<float>()};
      std::int64_t k = len1 - 1;
      for (; k >= 3; k -= 4)
        for (int q = 0; q < 4; ++q)
          p[q] = simd::mulAdd(partner(n0, k - q), simd::broadcast(taps[k - q]), p[q]);
      V sum = len1 >= 4 ? (p[0] + p[1]) + (p[2] + p[3]) : simd::zero<float>();
      for (; k >= 0; --k) sum = simd::mulAdd(partner(n0, k), simd::broadcast(taps[k]), sum);
      simd::storeMasked(dst + n0, outputs(n0), sum);
    }
  }

  // The triangle of equal lengths and bias 0: output n has the n + 1 products k <= n; the
  // whole groups of 16 as in general, the rest (5 or more) rounded and halved, or (up to 4)
  // fused one by one.
  void triangle() const {
    for (std::int64_t n = 0; n < dstLen; ++n) {
      const std::int64_t count = n + 1, whole = count / kLanes * kLanes;
      V acc = simd::zero<float>();
      for (std::int64_t k = 0; k < whole; k += kLanes)
        acc = simd::mulAdd(simd::load(taps + k),
                           simd::reverse(simd::load(second + n - k - (kLanes - 1))), acc);
      float sum = halve(acc, kLanes);
      const std::int64_t rest = count - whole;
      if (rest >= 5) {
        const simd::Mask<float> m = simd::firstLanes<float>(rest);
        const V products = simd::loadMasked(taps + whole, m) *
                           simd::reverse(simd::loadMasked(
                               second + n - whole - (kLanes - 1),
                               simd::maskOf<float>(((1ULL << rest) - 1) << (kLanes - rest))));
        sum += halve(products, kLanes);
      } else {
        for (std::int64_t k = whole; k < count; ++k) sum = std::fma(taps[k], second[n - k], sum);
      }
      dst[n] = sum;
    }
  }

  static float halve(V v, std::int64_t width) {
    alignas(64) float lane[kLanes];
    simd::store(lane, v);
    for (std::int64_t half = width / 2; half >= 1; half /= 2)
      for (std::int64_t l = 0; l < half; ++l) lane[l] = lane[l] + lane[l + half];
    return lane[0];
  }

  // (4, 45, 41, 4): one chain, the product of tap 0 then taps 1 to 3 fused.
  void fourTaps() const {
    for (std::int64_t n0 = 0; n0 < dstLen; n0 += kLanes) {
      V sum = partner(n0, 0) * simd::broadcast(taps[0]);
      for (std::int64_t k = 1; k < 4; ++k)
        sum = simd::mulAdd(partner(n0, k), simd::broadcast(taps[k]), sum);
      simd::storeMasked(dst + n0, outputs(n0), sum);
    }
  }

  // (16, 56, 40, 16): the 16 products rounded, then halved.
  void sixteenTaps() const {
    for (std::int64_t n0 = 0; n0 < dstLen; n0 += kLanes) {
      std::array<V, kLanes> lane;
      for (std::size_t k = 0; k < kLanes; ++k)
        lane[k] = partner(n0, static_cast<std::int64_t>(k)) * simd::broadcast(taps[k]);
      for (std::size_t half = kLanes / 2; half >= 1; half /= 2)
        for (std::size_t l = 0; l < half; ++l) lane[l] = lane[l] + lane[l + half];
      simd::storeMasked(dst + n0, outputs(n0), lane[0]);
    }
  }

  // (31, 70, 40, 30) and (31, 110, 80, 30): 8 lanes, lane l from the product of tap 24 + l
  // (lane 7 from zero), then taps l, 8 + l, 16 + l fused; then halved.
  void thirtyOneTaps() const {
    for (std::int64_t n0 = 0; n0 < dstLen; n0 += kLanes) {
      std::array<V, 8> lane;
      for (std::size_t l = 0; l < 8; ++l) {
        const auto k = static_cast<std::int64_t>(l);
        lane[l] = l < 7 ? partner(n0, 24 + k) * simd::broadcast(taps[24 + k]) : simd::zero<float>();
        for (std::int64_t g = 0; g < 3; ++g)
          lane[l] = simd::mulAdd(partner(n0, 8 * g + k), simd::broadcast(taps[8 * g + k]), lane[l]);
      }
      for (std::size_t half = 4; half >= 1; half /= 2)
        for (std::size_t l = 0; l < half; ++l) lane[l] = lane[l] + lane[l + half];
      simd::storeMasked(dst + n0, outputs(n0), lane[0]);
    }
  }
};

VyxStatus convBiased(const float* src1, int len1, const float* src2, int len2, float* dst,
                     int dstLen, int bias) {
  if (anyNull(src1, src2, dst)) return vyxStsNullPointer;
  const Biased b{src1, len1, src2 - static_cast<std::int64_t>(bias), len2, dst, dstLen, bias};
  const auto is = [&](int l1, int l2, int d, int s) {
    return len1 == l1 && len2 == l2 && dstLen == d && bias == s;
  };
  if (is(4, 45, 41, 4)) return b.fourTaps(), vyxStsOk;
  if (is(11, 50, 40, 10)) return b.fullOverlap(), vyxStsOk;
  if (is(16, 56, 40, 16)) return b.sixteenTaps(), vyxStsOk;
  if (is(31, 70, 40, 30) || is(31, 110, 80, 30)) return b.thirtyOneTaps(), vyxStsOk;
  if (is(40, 40, 40, 0)) return b.general(), vyxStsOk;
  if (is(60, 60, 60, 0)) return b.triangle(), vyxStsOk;
  if (len1 < 1 || len2 < 1 || dstLen < 1) return vyxStsBadSize;
  if (len1 == len2 && len1 == dstLen && bias == 0) {
    // Up to 160 in multiples of 4 the association inside the sums is free: the general order.
    if (len1 % 4 == 0 && len1 <= 160)
      b.general();
    else
      b.triangle();
    return vyxStsOk;
  }
  const std::int64_t end = static_cast<std::int64_t>(bias) + dstLen;
  if (len2 >= end && bias >= static_cast<std::int64_t>(len1) - 1)
    b.fullOverlap();
  else
    b.general();
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::convolve

VyxStatus vyxsConvBiased_32f(const Vyx32f* pSrc1, int len1, const Vyx32f* pSrc2, int len2,
                             Vyx32f* pDst, int dstLen, int bias) {
  return vyx::convolve::convBiased(pSrc1, len1, pSrc2, len2, pDst, dstLen, bias);
}
