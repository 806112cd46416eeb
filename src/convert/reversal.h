// Vectors of whole elements of 1 to 16 bytes, reversed in the register, and the loops that
// reverse an array through them. A 16-byte element is a pair of 64-bit lanes.
#pragma once

#include <cstdint>

#include "simd/ops.h"

namespace vyx::convert {

template <int kBytes>
struct ElementLanes {
  using Lane = std::conditional_t<
      kBytes == 16, std::uint64_t,
      typename simd::IntegersOf<kBytes == 16 ? 8U : std::size_t{kBytes}>::Unsigned>;
  static constexpr int kPerElement = kBytes == 16 ? 2 : 1;
  static constexpr std::int64_t kElements = simd::kLanes<Lane> / kPerElement;
  using Vec = simd::Vec<Lane>;

  // The first and the last count elements.
  static simd::Mask<Lane> first(std::int64_t count) {
    return simd::firstLanes<Lane>(count * kPerElement);
  }
  static simd::Mask<Lane> last(std::int64_t count) { return ~first(kElements - count); }

  static Vec load(const void* p) { return simd::load(static_cast<const Lane*>(p)); }
  static Vec loadFirst(const void* p, std::int64_t count) {
    return simd::loadMasked(static_cast<const Lane*>(p), first(count));
  }
  static void store(void* p, Vec v) { simd::store(static_cast<Lane*>(p), v); }
  // Only the last count elements of v, to the element places that they hold from p on.
  static void storeLast(void* p, std::int64_t count, Vec v) {
    simd::storeMasked(static_cast<Lane*>(p), last(count), v);
  }

  // The elements in reverse order.
  static Vec reversed(Vec v) {
    if constexpr (kBytes == 16) {
      return simd::shuffleBlocks<0x1B>(v, v);
    } else if constexpr (kBytes == 1) {
      alignas(64) std::uint8_t index[64];
      for (int k = 0; k < 64; ++k) index[k] = static_cast<std::uint8_t>(15 - k % 16);
      return simd::shuffleBlocks<0x1B>(simd::shuffleBytes(v, simd::load(index)),
                                       simd::shuffleBytes(v, simd::load(index)));
    } else {
      return simd::reverse(v);
    }
  }
};

// The element at byte address p, advanced by i elements of kBytes.
template <int kBytes, class P>
inline P* atElement(P* p, std::int64_t i) {
  using Byte = std::conditional_t<std::is_const_v<P>, const std::uint8_t, std::uint8_t>;
  return reinterpret_cast<P*>(reinterpret_cast<Byte*>(p) + i * kBytes);
}

// dst[i] = f(src[len - 1 - i]) for 0 <= i < len, src and dst disjoint; f maps a reversed vector
// of elements to the vector stored.
template <int kBytes, class F>
inline void reverseInto(const void* src, void* dst, std::int64_t len, F f) {
  using E = ElementLanes<kBytes>;
  constexpr std::int64_t n = E::kElements;
  std::int64_t i = 0;
  for (; i + n <= len; i += n)
    E::store(atElement<kBytes>(dst, len - i - n),
             f(E::reversed(E::load(atElement<kBytes>(src, i)))));
  if (i < len) {
    const std::int64_t rest = len - i;  // to dst[0 .. rest), from the top lanes of the vector
    E::storeLast(atElement<kBytes>(dst, rest - n), rest,
                 f(E::reversed(E::loadFirst(atElement<kBytes>(src, i), rest))));
  }
}

// The array reversed in place: blocks from both ends, each pair loaded before either is
// stored, so that the last pair may overlap in the middle.
template <int kBytes, class F>
inline void reverseInPlace(void* data, std::int64_t len, F f) {
  using E = ElementLanes<kBytes>;
  constexpr std::int64_t n = E::kElements;
  std::int64_t i = 0;
  for (; 2 * i + n <= len; i += n) {
    void* front = atElement<kBytes>(data, i);
    void* back = atElement<kBytes>(data, len - i - n);
    const typename E::Vec a = E::load(front), b = E::load(back);
    E::store(front, f(E::reversed(b)));
    E::store(back, f(E::reversed(a)));
  }
  if (2 * i < len) {
    const std::int64_t middle = len - 2 * i;  // fewer than n
    E::storeLast(atElement<kBytes>(data, i + middle - n), middle,
                 f(E::reversed(E::loadFirst(atElement<kBytes>(data, i), middle))));
  }
}

}  // namespace vyx::convert
