// Radix sorts: in place, and as a permutation of strided records, through a caller's buffer.
//
// Least significant digit first over the order keys: 8-bit digits for 16-bit keys, 11, 11
// and 10 bits for each 32-bit half of a key. All digit histograms are counted in one read;
// every placement pass is stable, so equal keys keep their input order in both directions.
// The buffer has no alignment: the histograms lie at its start, the scratch area behind them,
// and every access to either goes through an unaligned-safe copy.
//
// Two elements have equal keys only when their bits are equal, so the sorted array is the only
// result of an in-place sort, and any method gives it. The native build sorts the keys in
// vectors (vector_sort.h): 1.4 times as fast as the passes or more at every length timed, from
// 100 elements to 2^20, and with no buffer. The passes are bound by their stores, some ten per
// element of a 32-bit key.
// The portable build, whose lane-by-lane model of those vectors is the slower, takes the
// passes (frame/roads.h).
#include <climits>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "frame/checks.h"
#include "frame/order_key.h"
#include "frame/roads.h"
#include "simd/loop.h"
#include "sort/counting_sort.h"
#include "sort/sort_keys.h"
#include "sort/vector_sort.h"
#include "vyxs/frame.h"
#include "vyxs/sort.h"

namespace vyx::sorting {
namespace {

// Values of type V at any byte address.
template <class V>
struct Cells {
  std::byte* base;
  V get(int64_t i) const {
    V v;
    std::memcpy(&v, base + i * int64_t{sizeof(V)}, sizeof v);
    return v;
  }
  void set(int64_t i, V v) const { std::memcpy(base + i * int64_t{sizeof(V)}, &v, sizeof v); }
};

// The digits of a key, lowest first.
struct DigitPlan {
  int passes;
  int bits[6];
};
template <class K>
constexpr DigitPlan kDigits = sizeof(K) == 1   ? DigitPlan{1, {8}}
                              : sizeof(K) == 2 ? DigitPlan{2, {8, 8}}
                              : sizeof(K) == 4 ? DigitPlan{3, {11, 11, 10}}
                                               : DigitPlan{6, {11, 11, 10, 11, 11, 10}};

// One table per digit, back to back, of 2^bits + 8 counters of type C.
template <class K, class C>
struct Histograms {
  static constexpr DigitPlan plan = kDigits<K>;
  Cells<C> counters;

  static constexpr int64_t first(int digit) {
    int64_t slot = 0;
    for (int t = 0; t < digit; ++t) slot += (int64_t{1} << plan.bits[t]) + 8;
    return slot;
  }
  static constexpr int64_t kBytes = first(plan.passes) * int64_t{sizeof(C)};

  static int64_t slotOf(K key, int digit) {
    int shift = 0;
    for (int t = 0; t < digit; ++t) shift += plan.bits[t];
    return first(digit) + static_cast<int64_t>((key >> shift) & ((K{1} << plan.bits[digit]) - 1));
  }
  void clear() const {
    vyxsZero_8u(reinterpret_cast<Vyx8u*>(counters.base), static_cast<int>(kBytes));
  }
  void count(K key) const {
    for (int t = 0; t < plan.passes; ++t) {
      const int64_t s = slotOf(key, t);
      counters.set(s, counters.get(s) + 1);
    }
  }
  // Whether every key has the same digit, so that its pass would leave the order as it is.
  bool shared(int digit, int64_t len) const {
    for (int64_t s = first(digit); s < first(digit + 1) - 8; ++s) {
      const C c = counters.get(s);
      if (c != 0) return static_cast<int64_t>(c) == len;
    }
    return false;
  }
  // Each counter becomes the position of the first key with its digit.
  void startPositions() const {
    for (int t = 0; t < plan.passes; ++t) {
      C running = 0;
      for (int64_t s = first(t); s < first(t + 1) - 8; ++s) {
        const C c = counters.get(s);
        counters.set(s, running);
        running += c;
      }
    }
  }
  int64_t place(K key, int digit) const {
    const int64_t s = slotOf(key, digit);
    const C position = counters.get(s);
    counters.set(s, position + 1);
    return static_cast<int64_t>(position);
  }
};

// Four-byte counters place up to 2^32 elements; longer arrays take eight-byte ones, for which
// the buffer reported for them has room.
template <class Body>
void withCounters(int64_t len, Body body) {
  if (len <= (int64_t{1} << 32))
    body(uint32_t{});
  else
    body(uint64_t{});
}

template <class T, bool Ascending, class C>
void radixSortInPlace(T* pSrcDst, int64_t len, std::byte* buffer) {
  using K = KeyOf<T>;
  const Histograms<K, C> histograms{{buffer}};
  const Cells<K> array{reinterpret_cast<std::byte*>(pSrcDst)};
  const Cells<K> scratch{buffer + Histograms<K, C>::kBytes};
  histograms.clear();
  for (int64_t i = 0; i < len; ++i) {
    const K key = Ascending ? ascendingKey(pSrcDst[i]) : descendingKey(pSrcDst[i]);
    array.set(i, key);
    histograms.count(key);
  }
  bool skip[6];
  for (int t = 0; t < histograms.plan.passes; ++t) skip[t] = histograms.shared(t, len);
  histograms.startPositions();
  Cells<K> from = array, to = scratch;
  for (int t = 0; t < histograms.plan.passes; ++t) {
    if (skip[t]) continue;
    for (int64_t i = 0; i < len; ++i) {
      const K key = from.get(i);
      to.set(histograms.place(key, t), key);
    }
    std::swap(from, to);
  }
  for (int64_t i = 0; i < len; ++i) pSrcDst[i] = valueOfKey<T, Ascending>(from.get(i));
}

// The key read as a signed integer of its width, in the key's order: the key with its top bit
// inverted. From the bits of a float that is the bits with a negative's magnitude inverted;
// from an integer, the integer itself, or with the top bit inverted if it is unsigned; the
// descending key's is its complement. What is left after the float step is one XOR, its own
// inverse.
template <class T>
using SignedKey = std::make_signed_t<KeyOf<T>>;
template <class T, bool Ascending>
constexpr SignedKey<T> kSignedKeyFlip = static_cast<SignedKey<T>>(
    (std::unsigned_integral<T> ? KeyOf<T>{1} << (8 * sizeof(T) - 1) : KeyOf<T>{0}) ^
    (Ascending ? KeyOf<T>{0} : static_cast<KeyOf<T>>(~KeyOf<T>{0})));

// pSrcDst in place as their signed keys, sorted in vectors, and back. The array is read and
// written as integers of its width only.
template <class T, bool Ascending>
void sortSignedKeys(T* pSrcDst, int64_t len) {
  using S = SignedKey<T>;
  S* keys = reinterpret_cast<S*>(pSrcDst);
  const auto flip = simd::broadcast(kSignedKeyFlip<T, Ascending>);
  // Both steps are one bijection and its inverse; for a signed ascending sort there are none.
  constexpr bool kMapped = std::floating_point<T> || kSignedKeyFlip<T, Ascending> != 0;
  if constexpr (kMapped) {
    simd::transform(
        keys, len,
        [&](simd::Vec<S> v) {
          if constexpr (std::floating_point<T>) v = negativesInverted(v);
          return v ^ flip;
        },
        keys);
  }
  vectorSort(keys, len);
  if constexpr (kMapped) {
    simd::transform(
        keys, len,
        [&](simd::Vec<S> v) {
          v = v ^ flip;
          if constexpr (std::floating_point<T>) v = negativesInverted(v);
          return v;
        },
        keys);
  }
}

template <bool Ascending, class T>
VyxStatus radixSort(T* pSrcDst, int64_t len, Vyx8u* pBuffer) {
  if (auto status = checkArrays(len, pSrcDst, pBuffer); status != vyxStsOk) return status;
  if constexpr (sizeof(T) == 1) {
    countingSort<Ascending>(pSrcDst, len);
  } else if constexpr (!kPortableRoads) {
    sortSignedKeys<T, Ascending>(pSrcDst, len);
  } else {
    withCounters(len, [&](auto counter) {
      radixSortInPlace<T, Ascending, decltype(counter)>(pSrcDst, len,
                                                        reinterpret_cast<std::byte*>(pBuffer));
    });
  }
  return vyxStsOk;
}

// Records by stride; later passes find each record again through its index.
template <class T, bool Ascending, class C, class Index>
void radixSortIndices(const std::byte* records, int64_t stride, Index* pDstIndx, int64_t len,
                      std::byte* buffer) {
  using K = KeyOf<T>;
  const Histograms<K, C> histograms{{buffer}};
  auto keyOf = [&](int64_t i) {
    T value;
    std::memcpy(&value, records + i * stride, sizeof value);
    return Ascending ? ascendingKey(value) : descendingKey(value);
  };
  histograms.clear();
  for (int64_t i = 0; i < len; ++i) histograms.count(keyOf(i));
  histograms.startPositions();
  // The targets alternate so that the last pass writes the caller's array.
  const int passes = histograms.plan.passes;
  const Cells<Index> result{reinterpret_cast<std::byte*>(pDstIndx)};
  const Cells<Index> scratch{buffer + Histograms<K, C>::kBytes};
  Cells<Index> to = passes % 2 ? result : scratch, from = passes % 2 ? scratch : result;
  for (int64_t i = 0; i < len; ++i) to.set(histograms.place(keyOf(i), 0), static_cast<Index>(i));
  for (int t = 1; t < passes; ++t) {
    std::swap(from, to);
    for (int64_t k = 0; k < len; ++k) {
      const Index j = from.get(k);
      to.set(histograms.place(keyOf(j), t), j);
    }
  }
}

template <bool Ascending, class T, class Index>
VyxStatus radixIndexSort(const T* pSrc, int64_t srcStrideBytes, Index* pDstIndx, int64_t len,
                         Vyx8u* pBuffer) {
  if (auto status = checkArrays(len, pSrc, pDstIndx, pBuffer); status != vyxStsOk) return status;
  // Compared, not negated: a stride of -2^63 is refused as well.
  constexpr int64_t width = sizeof(T);
  if (srcStrideBytes > -width && srcStrideBytes < width) return vyxStsBadSize;
  withCounters(len, [&](auto counter) {
    radixSortIndices<T, Ascending, decltype(counter)>(reinterpret_cast<const std::byte*>(pSrc),
                                                      srcStrideBytes, pDstIndx, len,
                                                      reinterpret_cast<std::byte*>(pBuffer));
  });
  return vyxStsOk;
}

// The bytes a buffer must hold: perElement * len + fixed.
struct Footprint {
  VyxsDataType type;
  int64_t perElement, fixed;
};
constexpr Footprint kRadixBuffer[] = {
    {vyxDataType8u, 1, 1024},   {vyxDataType16u, 2, 2112},  {vyxDataType16s, 2, 2112},
    {vyxDataType32u, 4, 20576}, {vyxDataType32s, 4, 20576}, {vyxDataType32f, 4, 20576},
    {vyxDataType64u, 8, 82304}, {vyxDataType64s, 8, 82304}, {vyxDataType64f, 8, 41152}};
constexpr Footprint kRadixBufferLong[] = {{vyxDataType32s, 4, 41152},
                                          {vyxDataType32f, 4, 41152},
                                          {vyxDataType64u, 8, 82304},
                                          {vyxDataType64s, 8, 82304},
                                          {vyxDataType64f, 8, 82304}};
constexpr Footprint kIndexBuffer[] = {
    {vyxDataType8u, 4, 1056},   {vyxDataType16u, 4, 2112},  {vyxDataType16s, 4, 2112},
    {vyxDataType32u, 4, 20576}, {vyxDataType32s, 4, 20576}, {vyxDataType32f, 4, 20576},
    {vyxDataType64u, 4, 41152}, {vyxDataType64s, 4, 41152}, {vyxDataType64f, 4, 41152}};
constexpr Footprint kIndexBufferLong[] = {{vyxDataType64u, 8, 82304}, {vyxDataType64s, 8, 82304}};

// Sizes are formed in 64 bits. The 32-bit query refuses one that its result cannot hold; the
// 64-bit query judges the size in double precision, as its callers may too. type by reference:
// a C caller may pass any value, which only enumValue reads.
template <class Size, size_t N>
VyxStatus bufferSize(int64_t len, const VyxsDataType& type, Size* pBufferSize,
                     const Footprint (&table)[N]) {
  if (pBufferSize == nullptr) return vyxStsNullPointer;
  if (len < 1) return vyxStsBadSize;
  const Footprint* entry = nullptr;
  for (const auto& f : table)
    if (enumValue(f.type) == enumValue(type)) entry = &f;
  if (entry == nullptr) {
    *pBufferSize = 0;
    return vyxStsDataTypeUnsupported;
  }
  if constexpr (sizeof(Size) == 4) {
    const int64_t size = entry->perElement * len + entry->fixed;  // below 2^35
    if (size > INT_MAX) return vyxStsBadSize;
    *pBufferSize = static_cast<Size>(size);
  } else {
    const double estimate =
        std::fma(static_cast<double>(len), static_cast<double>(entry->perElement),
                 static_cast<double>(entry->fixed));
    if (estimate >= 0x1p63) return vyxStsSizeOverflow;
    *pBufferSize = entry->perElement * len + entry->fixed;
  }
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::sorting

VyxStatus vyxsSortRadixGetBufferSize(int len, VyxsDataType dataType, int* pBufferSize) {
  return vyx::sorting::bufferSize(len, dataType, pBufferSize, vyx::sorting::kRadixBuffer);
}
VyxStatus vyxsSortRadixGetBufferSize_L(VyxLen64 len, VyxsDataType dataType, VyxLen64* pBufferSize) {
  return vyx::sorting::bufferSize(len, dataType, pBufferSize, vyx::sorting::kRadixBufferLong);
}
VyxStatus vyxsSortRadixIndexGetBufferSize(int len, VyxsDataType dataType, int* pBufferSize) {
  return vyx::sorting::bufferSize(len, dataType, pBufferSize, vyx::sorting::kIndexBuffer);
}
VyxStatus vyxsSortRadixIndexGetBufferSize_L(VyxLen64 len, VyxsDataType dataType,
                                            VyxLen64* pBufferSize) {
  return vyx::sorting::bufferSize(len, dataType, pBufferSize, vyx::sorting::kIndexBufferLong);
}

VyxStatus vyxsSortRadixAscend_8u_I(Vyx8u* pSrcDst, int len, Vyx8u* pBuffer) {
  return vyx::sorting::radixSort<true>(pSrcDst, len, pBuffer);
}
VyxStatus vyxsSortRadixAscend_16u_I(Vyx16u* pSrcDst, int len, Vyx8u* pBuffer) {
  return vyx::sorting::radixSort<true>(pSrcDst, len, pBuffer);
}
VyxStatus vyxsSortRadixAscend_16s_I(Vyx16s* pSrcDst, int len, Vyx8u* pBuffer) {
  return vyx::sorting::radixSort<true>(pSrcDst, len, pBuffer);
}
VyxStatus vyxsSortRadixAscend_32u_I(Vyx32u* pSrcDst, int len, Vyx8u* pBuffer) {
  return vyx::sorting::radixSort<true>(pSrcDst, len, pBuffer);
}
VyxStatus vyxsSortRadixAscend_32s_I(Vyx32s* pSrcDst, int len, Vyx8u* pBuffer) {
  return vyx::sorting::radixSort<true>(pSrcDst, len, pBuffer);
}
VyxStatus vyxsSortRadixAscend_32f_I(Vyx32f* pSrcDst, int len, Vyx8u* pBuffer) {
  return vyx::sorting::radixSort<true>(pSrcDst, len, pBuffer);
}
VyxStatus vyxsSortRadixAscend_64u_I(Vyx64u* pSrcDst, int len, Vyx8u* pBuffer) {
  return vyx::sorting::radixSort<true>(pSrcDst, len, pBuffer);
}
VyxStatus vyxsSortRadixAscend_64s_I(Vyx64s* pSrcDst, int len, Vyx8u* pBuffer) {
  return vyx::sorting::radixSort<true>(pSrcDst, len, pBuffer);
}
VyxStatus vyxsSortRadixAscend_64f_I(Vyx64f* pSrcDst, int len, Vyx8u* pBuffer) {
  return vyx::sorting::radixSort<true>(pSrcDst, len, pBuffer);
}
VyxStatus vyxsSortRadixAscend_32s_I_L(Vyx32s* pSrcDst, VyxLen64 len, Vyx8u* pBuffer) {
  return vyx::sorting::radixSort<true>(pSrcDst, len, pBuffer);
}
VyxStatus vyxsSortRadixAscend_32f_I_L(Vyx32f* pSrcDst, VyxLen64 len, Vyx8u* pBuffer) {
  return vyx::sorting::radixSort<true>(pSrcDst, len, pBuffer);
}
VyxStatus vyxsSortRadixAscend_64u_I_L(Vyx64u* pSrcDst, VyxLen64 len, Vyx8u* pBuffer) {
  return vyx::sorting::radixSort<true>(pSrcDst, len, pBuffer);
}
VyxStatus vyxsSortRadixAscend_64s_I_L(Vyx64s* pSrcDst, VyxLen64 len, Vyx8u* pBuffer) {
  return vyx::sorting::radixSort<true>(pSrcDst, len, pBuffer);
}
VyxStatus vyxsSortRadixAscend_64f_I_L(Vyx64f* pSrcDst, VyxLen64 len, Vyx8u* pBuffer) {
  return vyx::sorting::radixSort<true>(pSrcDst, len, pBuffer);
}
VyxStatus vyxsSortRadixDescend_8u_I(Vyx8u* pSrcDst, int len, Vyx8u* pBuffer) {
  return vyx::sorting::radixSort<false>(pSrcDst, len, pBuffer);
}
VyxStatus vyxsSortRadixDescend_16u_I(Vyx16u* pSrcDst, int len, Vyx8u* pBuffer) {
  return vyx::sorting::radixSort<false>(pSrcDst, len, pBuffer);
}
VyxStatus vyxsSortRadixDescend_16s_I(Vyx16s* pSrcDst, int len, Vyx8u* pBuffer) {
  return vyx::sorting::radixSort<false>(pSrcDst, len, pBuffer);
}
VyxStatus vyxsSortRadixDescend_32u_I(Vyx32u* pSrcDst, int len, Vyx8u* pBuffer) {
  return vyx::sorting::radixSort<false>(pSrcDst, len, pBuffer);
}
VyxStatus vyxsSortRadixDescend_32s_I(Vyx32s* pSrcDst, int len, Vyx8u* pBuffer) {
  return vyx::sorting::radixSort<false>(pSrcDst, len, pBuffer);
}
VyxStatus vyxsSortRadixDescend_32f_I(Vyx32f* pSrcDst, int len, Vyx8u* pBuffer) {
  return vyx::sorting::radixSort<false>(pSrcDst, len, pBuffer);
}
VyxStatus vyxsSortRadixDescend_64u_I(Vyx64u* pSrcDst, int len, Vyx8u* pBuffer) {
  return vyx::sorting::radixSort<false>(pSrcDst, len, pBuffer);
}
VyxStatus vyxsSortRadixDescend_64s_I(Vyx64s* pSrcDst, int len, Vyx8u* pBuffer) {
  return vyx::sorting::radixSort<false>(pSrcDst, len, pBuffer);
}
VyxStatus vyxsSortRadixDescend_64f_I(Vyx64f* pSrcDst, int len, Vyx8u* pBuffer) {
  return vyx::sorting::radixSort<false>(pSrcDst, len, pBuffer);
}
VyxStatus vyxsSortRadixDescend_32s_I_L(Vyx32s* pSrcDst, VyxLen64 len, Vyx8u* pBuffer) {
  return vyx::sorting::radixSort<false>(pSrcDst, len, pBuffer);
}
VyxStatus vyxsSortRadixDescend_32f_I_L(Vyx32f* pSrcDst, VyxLen64 len, Vyx8u* pBuffer) {
  return vyx::sorting::radixSort<false>(pSrcDst, len, pBuffer);
}
VyxStatus vyxsSortRadixDescend_64u_I_L(Vyx64u* pSrcDst, VyxLen64 len, Vyx8u* pBuffer) {
  return vyx::sorting::radixSort<false>(pSrcDst, len, pBuffer);
}
VyxStatus vyxsSortRadixDescend_64s_I_L(Vyx64s* pSrcDst, VyxLen64 len, Vyx8u* pBuffer) {
  return vyx::sorting::radixSort<false>(pSrcDst, len, pBuffer);
}
VyxStatus vyxsSortRadixDescend_64f_I_L(Vyx64f* pSrcDst, VyxLen64 len, Vyx8u* pBuffer) {
  return vyx::sorting::radixSort<false>(pSrcDst, len, pBuffer);
}

VyxStatus vyxsSortRadixIndexAscend_8u(const Vyx8u* pSrc, Vyx32s srcStrideBytes, Vyx32s* pDstIndx,
                                      int len, Vyx8u* pBuffer) {
  return vyx::sorting::radixIndexSort<true>(pSrc, srcStrideBytes, pDstIndx, len, pBuffer);
}
VyxStatus vyxsSortRadixIndexAscend_16u(const Vyx16u* pSrc, Vyx32s srcStrideBytes, Vyx32s* pDstIndx,
                                       int len, Vyx8u* pBuffer) {
  return vyx::sorting::radixIndexSort<true>(pSrc, srcStrideBytes, pDstIndx, len, pBuffer);
}
VyxStatus vyxsSortRadixIndexAscend_16s(const Vyx16s* pSrc, Vyx32s srcStrideBytes, Vyx32s* pDstIndx,
                                       int len, Vyx8u* pBuffer) {
  return vyx::sorting::radixIndexSort<true>(pSrc, srcStrideBytes, pDstIndx, len, pBuffer);
}
VyxStatus vyxsSortRadixIndexAscend_32u(const Vyx32u* pSrc, Vyx32s srcStrideBytes, Vyx32s* pDstIndx,
                                       int len, Vyx8u* pBuffer) {
  return vyx::sorting::radixIndexSort<true>(pSrc, srcStrideBytes, pDstIndx, len, pBuffer);
}
VyxStatus vyxsSortRadixIndexAscend_32s(const Vyx32s* pSrc, Vyx32s srcStrideBytes, Vyx32s* pDstIndx,
                                       int len, Vyx8u* pBuffer) {
  return vyx::sorting::radixIndexSort<true>(pSrc, srcStrideBytes, pDstIndx, len, pBuffer);
}
VyxStatus vyxsSortRadixIndexAscend_32f(const Vyx32f* pSrc, Vyx32s srcStrideBytes, Vyx32s* pDstIndx,
                                       int len, Vyx8u* pBuffer) {
  return vyx::sorting::radixIndexSort<true>(pSrc, srcStrideBytes, pDstIndx, len, pBuffer);
}
VyxStatus vyxsSortRadixIndexAscend_64u(const Vyx64u* pSrc, Vyx32s srcStrideBytes, Vyx32s* pDstIndx,
                                       int len, Vyx8u* pBuffer) {
  return vyx::sorting::radixIndexSort<true>(pSrc, srcStrideBytes, pDstIndx, len, pBuffer);
}
VyxStatus vyxsSortRadixIndexAscend_64s(const Vyx64s* pSrc, Vyx32s srcStrideBytes, Vyx32s* pDstIndx,
                                       int len, Vyx8u* pBuffer) {
  return vyx::sorting::radixIndexSort<true>(pSrc, srcStrideBytes, pDstIndx, len, pBuffer);
}
VyxStatus vyxsSortRadixIndexAscend_64f(const Vyx64f* pSrc, Vyx32s srcStrideBytes, Vyx32s* pDstIndx,
                                       int len, Vyx8u* pBuffer) {
  return vyx::sorting::radixIndexSort<true>(pSrc, srcStrideBytes, pDstIndx, len, pBuffer);
}
VyxStatus vyxsSortRadixIndexDescend_8u(const Vyx8u* pSrc, Vyx32s srcStrideBytes, Vyx32s* pDstIndx,
                                       int len, Vyx8u* pBuffer) {
  return vyx::sorting::radixIndexSort<false>(pSrc, srcStrideBytes, pDstIndx, len, pBuffer);
}
VyxStatus vyxsSortRadixIndexDescend_16u(const Vyx16u* pSrc, Vyx32s srcStrideBytes, Vyx32s* pDstIndx,
                                        int len, Vyx8u* pBuffer) {
  return vyx::sorting::radixIndexSort<false>(pSrc, srcStrideBytes, pDstIndx, len, pBuffer);
}
VyxStatus vyxsSortRadixIndexDescend_16s(const Vyx16s* pSrc, Vyx32s srcStrideBytes, Vyx32s* pDstIndx,
                                        int len, Vyx8u* pBuffer) {
  return vyx::sorting::radixIndexSort<false>(pSrc, srcStrideBytes, pDstIndx, len, pBuffer);
}
VyxStatus vyxsSortRadixIndexDescend_32u(const Vyx32u* pSrc, Vyx32s srcStrideBytes, Vyx32s* pDstIndx,
                                        int len, Vyx8u* pBuffer) {
  return vyx::sorting::radixIndexSort<false>(pSrc, srcStrideBytes, pDstIndx, len, pBuffer);
}
VyxStatus vyxsSortRadixIndexDescend_32s(const Vyx32s* pSrc, Vyx32s srcStrideBytes, Vyx32s* pDstIndx,
                                        int len, Vyx8u* pBuffer) {
  return vyx::sorting::radixIndexSort<false>(pSrc, srcStrideBytes, pDstIndx, len, pBuffer);
}
VyxStatus vyxsSortRadixIndexDescend_32f(const Vyx32f* pSrc, Vyx32s srcStrideBytes, Vyx32s* pDstIndx,
                                        int len, Vyx8u* pBuffer) {
  return vyx::sorting::radixIndexSort<false>(pSrc, srcStrideBytes, pDstIndx, len, pBuffer);
}
VyxStatus vyxsSortRadixIndexDescend_64u(const Vyx64u* pSrc, Vyx32s srcStrideBytes, Vyx32s* pDstIndx,
                                        int len, Vyx8u* pBuffer) {
  return vyx::sorting::radixIndexSort<false>(pSrc, srcStrideBytes, pDstIndx, len, pBuffer);
}
VyxStatus vyxsSortRadixIndexDescend_64s(const Vyx64s* pSrc, Vyx32s srcStrideBytes, Vyx32s* pDstIndx,
                                        int len, Vyx8u* pBuffer) {
  return vyx::sorting::radixIndexSort<false>(pSrc, srcStrideBytes, pDstIndx, len, pBuffer);
}
VyxStatus vyxsSortRadixIndexDescend_64f(const Vyx64f* pSrc, Vyx32s srcStrideBytes, Vyx32s* pDstIndx,
                                        int len, Vyx8u* pBuffer) {
  return vyx::sorting::radixIndexSort<false>(pSrc, srcStrideBytes, pDstIndx, len, pBuffer);
}
VyxStatus vyxsSortRadixIndexAscend_64u_L(const Vyx64u* pSrc, Vyx64s srcStrideBytes,
                                         Vyx64s* pDstIndx, VyxLen64 len, Vyx8u* pBuffer) {
  return vyx::sorting::radixIndexSort<true>(pSrc, srcStrideBytes, pDstIndx, len, pBuffer);
}
VyxStatus vyxsSortRadixIndexAscend_64s_L(const Vyx64s* pSrc, Vyx64s srcStrideBytes,
                                         Vyx64s* pDstIndx, VyxLen64 len, Vyx8u* pBuffer) {
  return vyx::sorting::radixIndexSort<true>(pSrc, srcStrideBytes, pDstIndx, len, pBuffer);
}
VyxStatus vyxsSortRadixIndexDescend_64u_L(const Vyx64u* pSrc, Vyx64s srcStrideBytes,
                                          Vyx64s* pDstIndx, VyxLen64 len, Vyx8u* pBuffer) {
  return vyx::sorting::radixIndexSort<false>(pSrc, srcStrideBytes, pDstIndx, len, pBuffer);
}
VyxStatus vyxsSortRadixIndexDescend_64s_L(const Vyx64s* pSrc, Vyx64s srcStrideBytes,
                                          Vyx64s* pDstIndx, VyxLen64 len, Vyx8u* pBuffer) {
  return vyx::sorting::radixIndexSort<false>(pSrc, srcStrideBytes, pDstIndx, len, pBuffer);
}
