// ZeroCrossing: how often neighbouring samples change sign, by one of three rules; the count
// (or half the sum of sign steps) is kept in 64 bits and converted to single precision once.
#include <bit>
#include <cstdint>

#include "frame/checks.h"
#include "simd/ops.h"
#include "vyxs/stats.h"

namespace vyx::stats {
namespace {

using simd::Mask;
using simd::Vec;

// Over the pairs (x[k], x[k + 1]), k < pairs, the crossings that kernel counts from the two
// vectors of a step and the mask of the pairs that exist.
template <class T, class Kernel>
std::int64_t countPairs(const T* p, std::int64_t pairs, Kernel kernel) {
  constexpr std::int64_t lanes = simd::kLanes<T>;
  std::int64_t count = 0;
  for (std::int64_t i = 0; i < pairs; i += lanes) {
    const Mask<T> m = simd::firstLanes<T>(pairs - i);
    count += kernel(simd::loadMasked(p + i, m), simd::loadMasked(p + i + 1, m), m);
  }
  return count;
}

template <class T>
int ones(Mask<T> m) {
  return simd::count(m);
}

// The lanes whose sign bit is set, -0.0 included.
template <class T>
Mask<T> signBits(Vec<T> x) {
  using S = simd::SignedOf<T>;
  return simd::maskOf<T>(simd::less(simd::bitCast<S>(x), simd::zero<S>()).bits);
}

template <class T>
float zeroCrossings(const T* p, std::int64_t len, std::uint32_t rule) {
  const std::int64_t pairs = len - 1;
  const Vec<T> zero = simd::zero<T>();
  switch (rule) {
    case vyxZeroCrossProduct:
      return static_cast<float>(countPairs(p, pairs, [&](Vec<T> a, Vec<T> b, Mask<T> m) {
        if constexpr (std::is_floating_point_v<T>) {
          // The single precision product: one that underflows to zero is no crossing.
          return ones(simd::less(a * b, zero) & m);
        } else {
          const Mask<T> nonzero = simd::notEqual(a, zero) & simd::notEqual(b, zero);
          return ones(signBits(a ^ b) & nonzero & m);
        }
      }));
    case vyxZeroCrossSignBit:
      return static_cast<float>(countPairs(p, pairs, [&](Vec<T> a, Vec<T> b, Mask<T> m) {
        return ones((signBits(a) ^ signBits(b)) & m);
      }));
    default: {
      // |sgn b - sgn a|: 2 from one sign to the other, 1 between zero and either sign.
      const std::int64_t steps = countPairs(p, pairs, [&](Vec<T> a, Vec<T> b, Mask<T> m) {
        const Mask<T> posA = simd::greater(a, zero), negA = simd::less(a, zero);
        const Mask<T> posB = simd::greater(b, zero), negB = simd::less(b, zero);
        const Mask<T> zeroA = ~(posA | negA), zeroB = ~(posB | negB);
        return 2 * ones(((posA & negB) | (negA & posB)) & m) + ones((zeroA ^ zeroB) & m);
      });
      if constexpr (std::is_floating_point_v<T>)
        return static_cast<float>(steps) * 0.5f;
      else
        return static_cast<float>(steps >> 1);
    }
  }
}

template <class T>
VyxStatus zeroCrossingBody(const T* src, Vyx32u len, Vyx32f* result, std::uint32_t rule) {
  if (anyNull(src, result)) return vyxStsNullPointer;
  if (len == 0) return vyxStsBadSize;
  if (rule > 2) return vyxStsBadZeroCrossingType;
  *result = zeroCrossings(src, len, rule);
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::stats

VyxStatus vyxsZeroCrossing_16s32f(const Vyx16s* pSrc, Vyx32u len, Vyx32f* pValZCR,
                                  VyxsZeroCrossingType zcType) {
  return vyx::stats::zeroCrossingBody(pSrc, len, pValZCR, vyx::enumValue(zcType));
}
VyxStatus vyxsZeroCrossing_32f(const Vyx32f* pSrc, Vyx32u len, Vyx32f* pValZCR,
                               VyxsZeroCrossingType zcType) {
  return vyx::stats::zeroCrossingBody(pSrc, len, pValZCR, vyx::enumValue(zcType));
}
