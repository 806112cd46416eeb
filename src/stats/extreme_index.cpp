// MaxIndx, MinIndx, MaxAbsIndx, MinAbsIndx and MinMaxIndx: an extreme with the position of its
// first occurrence, exactly as a sequential scan that lets an element take over only when it is
// strictly better, in ordered comparisons (a NaN never takes over).
//
// The scan runs by blocks: the block's extreme first, and only when it beats the current one,
// the position of its first occurrence within the block.
#include <cstdint>
#include <utility>

#include "frame/checks.h"
#include "simd/fp_environment.h"
#include "stats/extreme.h"
#include "vyxs/stats.h"

namespace vyx::stats {
namespace {

using simd::Vec;

template <class K>
struct Found {
  K value;
  std::int64_t index;
};

// The search key of an element: itself, its magnitude with the sign bit cleared (floats), or
// its magnitude limited to the type's largest value, as an unsigned number (integers).
struct Value {
  template <class T>
  using Key = T;
  template <class T>
  static T of(T x) {
    return x;
  }
  template <class T>
  static Vec<T> lanes(Vec<T> x) {
    return x;
  }
};

template <class T, bool = std::is_floating_point_v<T>>
struct MagnitudeKey {
  using type = T;
};
template <class T>
struct MagnitudeKey<T, false> {
  using type = std::make_unsigned_t<T>;
};

struct Magnitude {
  template <class T>
  using Key = typename MagnitudeKey<T>::type;
  template <class T>
  static Key<T> of(T x) {
    if constexpr (std::is_floating_point_v<T>)
      return magnitude(x);
    else
      return saturatedMagnitude(x);
  }
  template <class T>
  static Vec<Key<T>> lanes(Vec<T> x) {
    if constexpr (std::is_floating_point_v<T>) {
      return simd::abs(x);
    } else {
      using U = Key<T>;
      return simd::min(simd::bitCast<U>(simd::abs(x)),
                       simd::broadcast(static_cast<U>(std::numeric_limits<T>::max())));
    }
  }
};

// The position in [0, count) of the first element whose key equals target; count if none.
template <class KeyOf, class T, class K>
std::int64_t findFirst(const T* p, std::int64_t count, K target) {
  constexpr std::int64_t lanes = simd::kLanes<T>;
  const Vec<K> wanted = simd::broadcast(target);
  for (std::int64_t i = 0; i < count; i += lanes) {
    const auto m = simd::firstLanes<T>(count - i);
    const auto hits = simd::equal(KeyOf::lanes(simd::loadMasked(p + i, m)), wanted);
    const auto found = simd::maskOf<K>(hits.bits & m.bits);
    if (simd::any(found)) return i + simd::firstLane(found);
  }
  return count;
}

// From element `from` on, in blocks of 4096, starting with current: the block's best key
// picked with the elements as first operand (so that a NaN element is passed over), then, when
// it beats the current one strictly, its first position and the key of the element there (of
// keys that tie, +0 and -0, the first one's).
template <class Rule, class KeyOf, class T, class K>
Found<K> scan(const T* p, std::int64_t len, Found<K> current, std::int64_t from) {
  constexpr std::int64_t kBlock = 4096;
  for (std::int64_t at = from; at < len; at += kBlock) {
    const std::int64_t count = len - at < kBlock ? len - at : kBlock;
    const K best = extremeKey<Rule>(p + at, count, simd::broadcast(current.value),
                                    [](Vec<T> x) { return KeyOf::lanes(x); });
    if (Rule::better(best, current.value)) {
      const std::int64_t first = at + findFirst<KeyOf>(p + at, count, best);
      current = {KeyOf::of(p[first]), first};
    }
  }
  return current;
}

// Value searches: seeded with pSrc[0], which stays when it is a NaN.
template <class Rule, class T>
Found<T> valueIndex(const T* p, std::int64_t len) {
  return scan<Rule, Value>(p, len, Found<T>{p[0], 0}, 1);
}

// Magnitude searches of the 32-bit count: integers seeded with the magnitude of pSrc[0]; floats
// with 0 (largest) or +Inf (smallest) at index 0, from element 0.
template <class Rule, class T>
Found<Magnitude::Key<T>> magnitudeIndex(const T* p, std::int64_t len) {
  using K = Magnitude::Key<T>;
  if constexpr (std::is_floating_point_v<T>) {
    const K seed = std::same_as<Rule, Largest> ? K(0) : std::numeric_limits<K>::infinity();
    return scan<Rule, Magnitude>(p, len, Found<K>{seed, 0}, 0);
  } else {
    return scan<Rule, Magnitude>(p, len, Found<K>{Magnitude::of(p[0]), 0}, 1);
  }
}

template <class Rule, class T>
VyxStatus indexBody(const T* src, int len, T* value, int* index,
                    VyxStatus (*valueOnly)(const T*, int, T*)) {
  if (const VyxStatus status = checkArrays(len, src, value); status != vyxStsOk) return status;
  if (index == nullptr) return valueOnly(src, len, value);
  // Under the caller's flushing too, denormals compared as they are.
  const Found<T> found = withGradualUnderflow<T>([&] { return valueIndex<Rule>(src, len); });
  *value = found.value;
  *index = static_cast<int>(found.index);
  return vyxStsOk;
}

// The 64-bit count forms search the whole count in one scan.
template <class Rule, class T>
VyxStatus indexBodyL(const T* src, VyxLen64 len, T* value, VyxLen64* index,
                     VyxStatus (*valueOnly)(const T*, VyxLen64, T*)) {
  if (index == nullptr) return valueOnly(src, len, value);
  if (const VyxStatus status = checkArrays(len, src, value); status != vyxStsOk) return status;
  const Found<T> found = withGradualUnderflow<T>([&] { return valueIndex<Rule>(src, len); });
  *value = found.value;
  *index = found.index;
  return vyxStsOk;
}

template <class Rule, class T>
VyxStatus magnitudeBody(const T* src, int len, T* value, int* index,
                        VyxStatus (*valueOnly)(const T*, int, T*)) {
  if (const VyxStatus status = checkArrays(len, src, value); status != vyxStsOk) return status;
  if (index == nullptr) return valueOnly(src, len, value);
  const auto found = withGradualUnderflow<T>([&] { return magnitudeIndex<Rule>(src, len); });
  *value = static_cast<T>(found.value);
  *index = static_cast<int>(found.index);
  return vyxStsOk;
}

// The 64-bit count magnitude forms: seeded with the magnitude of pSrc[0] at index 0 (+0 for
// either zero, and a NaN with its sign bit cleared), each chunk through the 32-bit form, taken
// only when strictly better.
template <class Rule, class T>
VyxStatus magnitudeBodyL(const T* src, VyxLen64 len, T* value, VyxLen64* index,
                         VyxStatus (*valueOnly)(const T*, VyxLen64, T*),
                         VyxStatus (*chunkBody)(const T*, int, T*, int*)) {
  if (index == nullptr) return valueOnly(src, len, value);
  if (const VyxStatus status = checkArrays(len, src, value); status != vyxStsOk) return status;
  Found<T> current{magnitude(src[0]), 0};
  VyxStatus status = vyxStsOk;
  for (std::int64_t at = 0; at < len; at += kChunk<T>) {
    const std::int64_t count = len - at < kChunk<T> ? len - at : kChunk<T>;
    T v{};
    int local = 0;
    status = chunkBody(src + at, static_cast<int>(count), &v, &local);
    if (status < 0) return status;
    if (withGradualUnderflow<T>([&] { return Rule::better(v, current.value); }))
      current = {v, at + local};
  }
  *value = current.value;
  *index = current.index;
  return status;
}

template <class T, class Index>
VyxStatus minMaxIndex(const T* src, std::int64_t len, T* minimum, Index* minIndex, T* maximum,
                      Index* maxIndex) {
  if (const VyxStatus status = checkArrays(len, src, minimum, minIndex, maximum, maxIndex);
      status != vyxStsOk)
    return status;
  const auto [lo, hi] = withGradualUnderflow<T>([&] {
    return std::pair{valueIndex<Smallest>(src, len), valueIndex<Largest>(src, len)};
  });
  *minimum = lo.value;
  *minIndex = static_cast<Index>(lo.index);
  *maximum = hi.value;
  *maxIndex = static_cast<Index>(hi.index);
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::stats

using namespace vyx::stats;

VyxStatus vyxsMaxIndx_16s(const Vyx16s* pSrc, int len, Vyx16s* pMax, int* pIndx) {
  return indexBody<Largest>(pSrc, len, pMax, pIndx, vyxsMax_16s);
}
VyxStatus vyxsMaxIndx_32s(const Vyx32s* pSrc, int len, Vyx32s* pMax, int* pIndx) {
  return indexBody<Largest>(pSrc, len, pMax, pIndx, vyxsMax_32s);
}
VyxStatus vyxsMaxIndx_32f(const Vyx32f* pSrc, int len, Vyx32f* pMax, int* pIndx) {
  return indexBody<Largest>(pSrc, len, pMax, pIndx, vyxsMax_32f);
}
VyxStatus vyxsMaxIndx_64f(const Vyx64f* pSrc, int len, Vyx64f* pMax, int* pIndx) {
  return indexBody<Largest>(pSrc, len, pMax, pIndx, vyxsMax_64f);
}
VyxStatus vyxsMinIndx_16s(const Vyx16s* pSrc, int len, Vyx16s* pMin, int* pIndx) {
  return indexBody<Smallest>(pSrc, len, pMin, pIndx, vyxsMin_16s);
}
VyxStatus vyxsMinIndx_32s(const Vyx32s* pSrc, int len, Vyx32s* pMin, int* pIndx) {
  return indexBody<Smallest>(pSrc, len, pMin, pIndx, vyxsMin_32s);
}
VyxStatus vyxsMinIndx_32f(const Vyx32f* pSrc, int len, Vyx32f* pMin, int* pIndx) {
  return indexBody<Smallest>(pSrc, len, pMin, pIndx, vyxsMin_32f);
}
VyxStatus vyxsMinIndx_64f(const Vyx64f* pSrc, int len, Vyx64f* pMin, int* pIndx) {
  return indexBody<Smallest>(pSrc, len, pMin, pIndx, vyxsMin_64f);
}
VyxStatus vyxsMaxIndx_32f_L(const Vyx32f* pSrc, VyxLen64 len, Vyx32f* pMax, VyxLen64* pIndx) {
  return indexBodyL<Largest>(pSrc, len, pMax, pIndx, vyxsMax_32f_L);
}
VyxStatus vyxsMaxIndx_64f_L(const Vyx64f* pSrc, VyxLen64 len, Vyx64f* pMax, VyxLen64* pIndx) {
  return indexBodyL<Largest>(pSrc, len, pMax, pIndx, vyxsMax_64f_L);
}
VyxStatus vyxsMinIndx_32f_L(const Vyx32f* pSrc, VyxLen64 len, Vyx32f* pMin, VyxLen64* pIndx) {
  return indexBodyL<Smallest>(pSrc, len, pMin, pIndx, vyxsMin_32f_L);
}
VyxStatus vyxsMinIndx_64f_L(const Vyx64f* pSrc, VyxLen64 len, Vyx64f* pMin, VyxLen64* pIndx) {
  return indexBodyL<Smallest>(pSrc, len, pMin, pIndx, vyxsMin_64f_L);
}

VyxStatus vyxsMaxAbsIndx_16s(const Vyx16s* pSrc, int len, Vyx16s* pMaxAbs, int* pIndx) {
  return magnitudeBody<Largest>(pSrc, len, pMaxAbs, pIndx, vyxsMaxAbs_16s);
}
VyxStatus vyxsMaxAbsIndx_32s(const Vyx32s* pSrc, int len, Vyx32s* pMaxAbs, int* pIndx) {
  return magnitudeBody<Largest>(pSrc, len, pMaxAbs, pIndx, vyxsMaxAbs_32s);
}
VyxStatus vyxsMaxAbsIndx_32f(const Vyx32f* pSrc, int len, Vyx32f* pMaxAbs, int* pIndx) {
  return magnitudeBody<Largest>(pSrc, len, pMaxAbs, pIndx, vyxsMaxAbs_32f);
}
VyxStatus vyxsMaxAbsIndx_64f(const Vyx64f* pSrc, int len, Vyx64f* pMaxAbs, int* pIndx) {
  return magnitudeBody<Largest>(pSrc, len, pMaxAbs, pIndx, vyxsMaxAbs_64f);
}
VyxStatus vyxsMinAbsIndx_16s(const Vyx16s* pSrc, int len, Vyx16s* pMinAbs, int* pIndx) {
  return magnitudeBody<Smallest>(pSrc, len, pMinAbs, pIndx, vyxsMinAbs_16s);
}
VyxStatus vyxsMinAbsIndx_32s(const Vyx32s* pSrc, int len, Vyx32s* pMinAbs, int* pIndx) {
  return magnitudeBody<Smallest>(pSrc, len, pMinAbs, pIndx, vyxsMinAbs_32s);
}
VyxStatus vyxsMinAbsIndx_32f(const Vyx32f* pSrc, int len, Vyx32f* pMinAbs, int* pIndx) {
  return magnitudeBody<Smallest>(pSrc, len, pMinAbs, pIndx, vyxsMinAbs_32f);
}
VyxStatus vyxsMinAbsIndx_64f(const Vyx64f* pSrc, int len, Vyx64f* pMinAbs, int* pIndx) {
  return magnitudeBody<Smallest>(pSrc, len, pMinAbs, pIndx, vyxsMinAbs_64f);
}
VyxStatus vyxsMaxAbsIndx_32f_L(const Vyx32f* pSrc, VyxLen64 len, Vyx32f* pMaxAbs, VyxLen64* pIndx) {
  return magnitudeBodyL<Largest>(pSrc, len, pMaxAbs, pIndx, vyxsMaxAbs_32f_L, vyxsMaxAbsIndx_32f);
}
VyxStatus vyxsMaxAbsIndx_64f_L(const Vyx64f* pSrc, VyxLen64 len, Vyx64f* pMaxAbs, VyxLen64* pIndx) {
  return magnitudeBodyL<Largest>(pSrc, len, pMaxAbs, pIndx, vyxsMaxAbs_64f_L, vyxsMaxAbsIndx_64f);
}
VyxStatus vyxsMinAbsIndx_32f_L(const Vyx32f* pSrc, VyxLen64 len, Vyx32f* pMinAbs, VyxLen64* pIndx) {
  return magnitudeBodyL<Smallest>(pSrc, len, pMinAbs, pIndx, vyxsMinAbs_32f_L, vyxsMinAbsIndx_32f);
}
VyxStatus vyxsMinAbsIndx_64f_L(const Vyx64f* pSrc, VyxLen64 len, Vyx64f* pMinAbs, VyxLen64* pIndx) {
  return magnitudeBodyL<Smallest>(pSrc, len, pMinAbs, pIndx, vyxsMinAbs_64f_L, vyxsMinAbsIndx_64f);
}

VyxStatus vyxsMinMaxIndx_8u(const Vyx8u* pSrc, int len, Vyx8u* pMin, int* pMinIndx, Vyx8u* pMax,
                            int* pMaxIndx) {
  return minMaxIndex(pSrc, len, pMin, pMinIndx, pMax, pMaxIndx);
}
VyxStatus vyxsMinMaxIndx_16s(const Vyx16s* pSrc, int len, Vyx16s* pMin, int* pMinIndx, Vyx16s* pMax,
                             int* pMaxIndx) {
  return minMaxIndex(pSrc, len, pMin, pMinIndx, pMax, pMaxIndx);
}
VyxStatus vyxsMinMaxIndx_16u(const Vyx16u* pSrc, int len, Vyx16u* pMin, int* pMinIndx, Vyx16u* pMax,
                             int* pMaxIndx) {
  return minMaxIndex(pSrc, len, pMin, pMinIndx, pMax, pMaxIndx);
}
VyxStatus vyxsMinMaxIndx_32s(const Vyx32s* pSrc, int len, Vyx32s* pMin, int* pMinIndx, Vyx32s* pMax,
                             int* pMaxIndx) {
  return minMaxIndex(pSrc, len, pMin, pMinIndx, pMax, pMaxIndx);
}
VyxStatus vyxsMinMaxIndx_32u(const Vyx32u* pSrc, int len, Vyx32u* pMin, int* pMinIndx, Vyx32u* pMax,
                             int* pMaxIndx) {
  return minMaxIndex(pSrc, len, pMin, pMinIndx, pMax, pMaxIndx);
}
VyxStatus vyxsMinMaxIndx_32f(const Vyx32f* pSrc, int len, Vyx32f* pMin, int* pMinIndx, Vyx32f* pMax,
                             int* pMaxIndx) {
  return minMaxIndex(pSrc, len, pMin, pMinIndx, pMax, pMaxIndx);
}
VyxStatus vyxsMinMaxIndx_64f(const Vyx64f* pSrc, int len, Vyx64f* pMin, int* pMinIndx, Vyx64f* pMax,
                             int* pMaxIndx) {
  return minMaxIndex(pSrc, len, pMin, pMinIndx, pMax, pMaxIndx);
}
VyxStatus vyxsMinMaxIndx_32f_L(const Vyx32f* pSrc, VyxLen64 len, Vyx32f* pMin, VyxLen64* pMinIndx,
                               Vyx32f* pMax, VyxLen64* pMaxIndx) {
  return minMaxIndex(pSrc, len, pMin, pMinIndx, pMax, pMaxIndx);
}
VyxStatus vyxsMinMaxIndx_64f_L(const Vyx64f* pSrc, VyxLen64 len, Vyx64f* pMin, VyxLen64* pMinIndx,
                               Vyx64f* pMax, VyxLen64* pMaxIndx) {
  return minMaxIndex(pSrc, len, pMin, pMinIndx, pMax, pMaxIndx);
}
