// TopK: a caller-owned list of the greatest values of a stream with their positions. Each call
// selects the block's best K = min(dstLen, srcLen) and merges them into the whole list, old
// entries first where they tie.
//
// Two orders exist. Hints 0 and 1 compare values: a NaN from the block is never taken, +0 and
// -0 are equal, and a block value enters only when strictly greater than the entry it passes.
// Hint 2 compares keys whose ascending order is the descending order of the values: +NaN
// ranks above +Inf, +0 above -0, -NaN below -Inf.
#include <algorithm>
#include <bit>
#include <concepts>
#include <cstdint>
#include <cstring>

#include "frame/checks.h"
#include "frame/order_key.h"
#include "frame/roads.h"
#include "simd/fp_environment.h"
#include "simd/ops.h"
#include "stats/scale.h"
#include "vyxs/stats.h"

namespace vyx::stats {
namespace {

using simd::Vec;

// Which of two entries ranks first: a before b only when strictly better.
template <class T>
struct ByValue {
  static bool ahead(T a, T b) { return a > b; }
  static bool admissible(T x) { return x == x; }
};
template <class T>
struct ByKey {
  static bool ahead(T a, T b) { return descendingKey(a) < descendingKey(b); }
  static bool admissible(T) { return true; }
};

// The stream index srcIndex + i of block element i, in two's complement: srcIndex is not tested,
// and a block that runs past the largest index continues from the smallest.
inline std::int64_t streamIndex(std::int64_t srcIndex, std::int64_t i) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(srcIndex) +
                                   static_cast<std::uint64_t>(i));
}

// The work buffer: K candidate block indices, K merge positions (64-bit, from the first 8-byte
// boundary) and K candidate values; at most 20 K + 7 bytes of the 24 K + 768 reported.
template <class T>
struct Candidates {
  std::int64_t* blockIndex;
  std::int64_t* position;
  T* value;
  std::int64_t count = 0;
};

template <class T>
Candidates<T> carve(std::uint8_t* buffer, std::int64_t k) {
  auto* base = reinterpret_cast<std::uint8_t*>((reinterpret_cast<std::uintptr_t>(buffer) + 7) &
                                               ~std::uintptr_t{7});
  auto* index = reinterpret_cast<std::int64_t*>(base);
  return {index, index + k, reinterpret_cast<T*>(index + 2 * k)};
}

// The candidates as a heap whose top is the one that ranks last: by the order, then later
// position last.
template <class Order, class T>
struct Selection {
  Candidates<T>& c;
  std::int64_t k;

  bool after(std::int64_t i, std::int64_t j) const {
    if (Order::ahead(c.value[j], c.value[i])) return true;
    if (Order::ahead(c.value[i], c.value[j])) return false;
    return c.blockIndex[i] > c.blockIndex[j];
  }
  void swap(std::int64_t i, std::int64_t j) {
    std::swap(c.value[i], c.value[j]);
    std::swap(c.blockIndex[i], c.blockIndex[j]);
  }
  void siftDown(std::int64_t i, std::int64_t n) {
    for (;;) {
      std::int64_t last = i;
      const std::int64_t l = 2 * i + 1, r = l + 1;
      if (l < n && after(l, last)) last = l;
      if (r < n && after(r, last)) last = r;
      if (last == i) return;
      swap(i, last);
      i = last;
    }
  }
  void siftUp(std::int64_t i) {
    while (i > 0 && after(i, (i - 1) / 2)) {
      swap(i, (i - 1) / 2);
      i = (i - 1) / 2;
    }
  }
  // Element x at block index i offered to the selection; positions come in ascending
  // order, so an x that ties the last candidate ranks after it.
  void offer(T x, std::int64_t i) {
    if (c.count < k) {
      c.value[c.count] = x;
      c.blockIndex[c.count] = i;
      siftUp(c.count++);
    } else if (Order::ahead(x, c.value[0])) {
      c.value[0] = x;
      c.blockIndex[0] = i;
      siftDown(0, k);
    }
  }
  bool full() const { return c.count == k; }
  // The heap turned into the order of the list, best first.
  void sort() {
    for (std::int64_t n = c.count; n > 1; --n) {
      swap(0, n - 1);
      siftDown(0, n - 1);
    }
  }
};

// The lanes of a contiguous block that would enter a full selection: strictly ahead of the
// last candidate.
template <class Order, class T>
simd::Mask<T> enteringLanes(Vec<T> x, T last) {
  if constexpr (std::same_as<Order, ByValue<T>>) {
    return simd::greater(x, simd::broadcast(last));
  } else {
    using U = std::uint32_t;
    Vec<U> bits = simd::bitCast<U>(x);
    if constexpr (std::is_floating_point_v<T>) {
      const Vec<U> sign = simd::bitCast<U>(simd::shiftRight(simd::bitCast<std::int32_t>(x), 31));
      bits = bits ^ simd::andNot(simd::broadcast(0x7FFFFFFFU), sign);
    } else {
      bits = bits ^ simd::broadcast(0x7FFFFFFFU);
    }
    return simd::maskOf<T>(simd::less(bits, simd::broadcast(descendingKey(last))).bits);
  }
}

// Once the selection is full, a contiguous block goes to it a vector at a time, only the lanes
// that would enter offered, in order; otherwise every element is offered in turn. An element
// that would not enter leaves the selection as it was, so both roads give the same bits. The
// portable build, whose model of the compares is the slower, offers every element
// (frame/roads.h) but for the keys of floats: there the scalar key's sign test, a branch that
// the data decide, made the elements in turn 3 to 9% slower than the model's vectors on Zen 3.
template <class Order, class T>
constexpr bool kFilterInVectors =
    !kPortableRoads || (std::floating_point<T> && std::same_as<Order, ByKey<T>>);

template <class Order, class T>
void select(const T* src, std::int64_t stride, std::int64_t len, Selection<Order, T>& s) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(src);
  auto at = [&](std::int64_t i) {
    T x;
    std::memcpy(&x, bytes + i * stride, sizeof(T));
    return x;
  };
  std::int64_t i = 0;
  for (; i < len && !s.full(); ++i)
    if (const T x = at(i); Order::admissible(x)) s.offer(x, i);
  if (kFilterInVectors<Order, T> && stride == static_cast<std::int64_t>(sizeof(T)) && s.k > 0) {
    constexpr int lanes = simd::kLanes<T>;
    for (; i < len; i += lanes) {
      const auto m = simd::firstLanes<T>(len - i);
      auto hits = simd::maskOf<T>(
          enteringLanes<Order>(simd::loadMasked(src + i, m), s.c.value[0]).bits & m.bits);
      while (simd::any(hits)) {
        const int lane = simd::firstLane(hits);
        s.offer(src[i + lane], i + lane);
        hits = simd::maskOf<T>(hits.bits & (hits.bits - 1));
      }
    }
  } else {
    for (; i < len; ++i)
      if (const T x = at(i); Order::admissible(x)) s.offer(x, i);
  }
}

// The forward merge takes a candidate where it is strictly ahead of the list entry it meets,
// else the list entry. Its outcome is found first (the list entries before each surviving
// candidate), then written from the back, in place.
template <class Order, class T>
void merge(Candidates<T>& c, std::int64_t srcIndex, T* values, std::int64_t* indices,
           std::int64_t dstLen) {
  std::int64_t li = 0, ci = 0;
  for (std::int64_t out = 0; out < dstLen; ++out) {
    if (ci < c.count && Order::ahead(c.value[ci], values[li]))
      c.position[ci++] = li;
    else
      ++li;
  }
  std::int64_t end = dstLen - ci;  // list entries [0, end) survive
  while (ci > 0) {
    --ci;
    const std::int64_t from = c.position[ci];
    for (std::int64_t j = end - 1; j >= from; --j) {
      values[j + ci + 1] = values[j];
      indices[j + ci + 1] = indices[j];
    }
    values[from + ci] = c.value[ci];
    indices[from + ci] = streamIndex(srcIndex, c.blockIndex[ci]);
    end = from;
  }
}

template <class Order, class T>
void topK(const T* src, std::int64_t srcIndex, std::int64_t stride, std::int64_t srcLen, T* values,
          std::int64_t* indices, std::int64_t dstLen, std::uint8_t* buffer) {
  const std::int64_t k = std::min(dstLen, srcLen);
  Candidates<T> c = carve<T>(buffer, k);
  Selection<Order, T> s{c, k};
  select(src, stride, srcLen, s);
  s.sort();
  merge<Order>(c, srcIndex, values, indices, dstLen);
}

template <class T>
VyxStatus topKBody(const T* src, Vyx64s srcIndex, Vyx64s srcStride, VyxLen64 srcLen, T* values,
                   Vyx64s* indices, VyxLen64 dstLen, std::uint32_t hint, Vyx8u* buffer) {
  if (anyNull(src, values, indices, buffer)) return vyxStsNullPointer;
  if (dstLen < 1 || srcStride < 1 || srcLen < 1) return vyxStsBadSize;
  if (hint > 2) return vyxStsBadArg;
  // Under the caller's flushing too, denormals compared as they are.
  withGradualUnderflow<T>([&] {
    if (hint == vyxHintPrecise)
      topK<ByKey<T>>(src, srcIndex, srcStride, srcLen, values, indices, dstLen, buffer);
    else
      topK<ByValue<T>>(src, srcIndex, srcStride, srcLen, values, indices, dstLen, buffer);
  });
  return vyxStsOk;
}

template <class T>
VyxStatus topKInit(T* values, Vyx64s* indices, VyxLen64 dstLen, T lowest) {
  if (anyNull(values, indices)) return vyxStsNullPointer;
  if (dstLen < 1) return vyxStsBadSize;
  std::fill(values, values + dstLen, lowest);
  std::fill(indices, indices + dstLen, Vyx64s{-1});
  return vyxStsOk;
}

// The bytes of the work buffer: 24 for each entry kept (and each element of a sorting run),
// and a fixed part.
VyxStatus topKBufferSize(VyxLen64 srcLen, VyxLen64 dstLen, std::uint32_t type,
                         std::uint32_t algorithm, Vyx64s* bufSize) {
  if (srcLen < 1) return vyxStsBadSize;
  if (bufSize == nullptr) return vyxStsNullPointer;
  if (dstLen < 1) return vyxStsBadSize;
  if (type != vyxDataType32f && type != vyxDataType32s) return vyxStsDataTypeUnsupported;
  if (algorithm > 2) return vyxStsBadArg;
  const bool sorting = algorithm == vyxHintPrecise;
  const Int128 entries = Int128{std::min(dstLen, srcLen)} + (sorting ? srcLen : 0);
  const Int128 bytes = entries * 24 + (sorting ? 20480 : 768);
  if (bytes > INT64_MAX) return vyxStsSizeOverflow;
  *bufSize = static_cast<Vyx64s>(bytes);
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::stats

using namespace vyx::stats;

VyxStatus vyxsTopKGetBufferSize(VyxLen64 srcLen, VyxLen64 dstLen, VyxsDataType dataType,
                                VyxsAlgHint hint, Vyx64s* pBufSize) {
  return topKBufferSize(srcLen, dstLen, vyx::enumValue(dataType), vyx::enumValue(hint), pBufSize);
}

VyxStatus vyxsTopKInit_32f(Vyx32f* pDstValue, Vyx64s* pDstIndex, VyxLen64 dstLen) {
  return topKInit(pDstValue, pDstIndex, dstLen, std::bit_cast<float>(0xFF7FFFFFU));
}
VyxStatus vyxsTopKInit_32s(Vyx32s* pDstValue, Vyx64s* pDstIndex, VyxLen64 dstLen) {
  return topKInit(pDstValue, pDstIndex, dstLen, INT32_MIN);
}
VyxStatus vyxsTopK_32f(const Vyx32f* pSrc, Vyx64s srcIndex, Vyx64s srcStride, VyxLen64 srcLen,
                       Vyx32f* pDstValue, Vyx64s* pDstIndex, VyxLen64 dstLen, VyxsAlgHint hint,
                       Vyx8u* pBuffer) {
  return topKBody(pSrc, srcIndex, srcStride, srcLen, pDstValue, pDstIndex, dstLen,
                  vyx::enumValue(hint), pBuffer);
}
VyxStatus vyxsTopK_32s(const Vyx32s* pSrc, Vyx64s srcIndex, Vyx64s srcStride, VyxLen64 srcLen,
                       Vyx32s* pDstValue, Vyx64s* pDstIndex, VyxLen64 dstLen, VyxsAlgHint hint,
                       Vyx8u* pBuffer) {
  return topKBody(pSrc, srcIndex, srcStride, srcLen, pDstValue, pDstIndex, dstLen,
                  vyx::enumValue(hint), pBuffer);
}
