// MaxOrder: the number of bits of the largest magnitude (integers), or the exponent of the
// power of two just above the largest finite magnitude (floats), decided from bit patterns.
#include <bit>
#include <cstdint>

#include "frame/checks.h"
#include "simd/loop.h"
#include "vyxs/stats.h"

namespace vyx::stats {
namespace {

using simd::Vec;

// The OR of the magnitudes of every element (-32768 counting as 32768): its bit length is
// the largest bit length among them.
template <class T>
int integerOrder(const T* p, std::int64_t len) {
  using U = std::make_unsigned_t<T>;
  constexpr int lanes = simd::kLanes<T>;
  Vec<U> bits = simd::zero<U>();
  std::int64_t i = 0;
  for (; i + lanes <= len; i += lanes) bits = bits | simd::bitCast<U>(simd::abs(simd::load(p + i)));
  if (i < len)
    bits =
        bits | simd::bitCast<U>(simd::abs(simd::loadMasked(p + i, simd::firstLanes<T>(len - i))));
  alignas(64) U lane[static_cast<std::size_t>(lanes)];
  simd::store(lane, bits);
  U all = 0;
  for (const U x : lane) all = static_cast<U>(all | x);
  return static_cast<int>(std::bit_width(all));
}

// The largest finite magnitude as a bit pattern, infinities and NaN counting as 0; special
// tells whether there were any. No arithmetic touches the data, so no flag is raised.
template <class T>
int floatOrder(const T* p, std::int64_t len, bool& special) {
  using U = simd::UnsignedOf<T>;
  constexpr int kMantissa = std::numeric_limits<T>::digits - 1;
  constexpr U kMagnitude = ~U{0} >> 1, kFiniteEnd = ((kMagnitude >> kMantissa) << kMantissa);
  constexpr int lanes = simd::kLanes<T>;
  const auto* bits = reinterpret_cast<const U*>(p);
  Vec<U> largest = simd::zero<U>();
  simd::Mask<U> met = simd::maskOf<U>(0);
  auto take = [&](Vec<U> x, simd::Mask<U> active) {
    x = x & simd::broadcast(kMagnitude);
    const simd::Mask<U> infinite =
        simd::compare<simd::CompareInt::greaterEqual>(x, simd::broadcast(kFiniteEnd)) & active;
    met = met | infinite;
    largest = simd::max(largest, simd::select(andNot(active, infinite), x, simd::zero<U>()));
  };
  std::int64_t i = 0;
  for (; i + lanes <= len; i += lanes) take(simd::load(bits + i), simd::allLanes<U>());
  if (i < len) {
    const auto m = simd::firstLanes<U>(len - i);
    take(simd::loadMasked(bits + i, m), m);
  }
  special = simd::any(met);
  alignas(64) U lane[static_cast<std::size_t>(lanes)];
  simd::store(lane, largest);
  U m = 0;
  for (const U x : lane) m = x > m ? x : m;
  if (m == 0) return 0;
  constexpr int kBias = std::numeric_limits<T>::max_exponent - 2;  // 126 or 1022
  return static_cast<int>(m >> kMantissa) - kBias;
}

template <class T>
VyxStatus maxOrder(const T* src, int len, int* order) {
  if (len < 1) return vyxStsBadSize;
  if (anyNull(src, order)) return vyxStsNullPointer;
  if constexpr (std::is_integral_v<T>) {
    *order = integerOrder(src, len);
    return vyxStsOk;
  } else {
    bool special = false;
    *order = floatOrder(src, len, special);
    return special ? vyxStsWarnSpecialValue : vyxStsOk;
  }
}

}  // namespace
}  // namespace vyx::stats

using vyx::stats::maxOrder;

VyxStatus vyxsMaxOrder_16s(const Vyx16s* pSrc, int len, int* pOrder) {
  return maxOrder(pSrc, len, pOrder);
}
VyxStatus vyxsMaxOrder_32s(const Vyx32s* pSrc, int len, int* pOrder) {
  return maxOrder(pSrc, len, pOrder);
}
VyxStatus vyxsMaxOrder_32f(const Vyx32f* pSrc, int len, int* pOrder) {
  return maxOrder(pSrc, len, pOrder);
}
VyxStatus vyxsMaxOrder_64f(const Vyx64f* pSrc, int len, int* pOrder) {
  return maxOrder(pSrc, len, pOrder);
}
