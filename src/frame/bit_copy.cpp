// Copies of bit strings between arbitrary bit offsets.
//
// The two numberings differ only inside a byte: with the most significant bit first, the bits
// of each byte are reversed on the way in and on the way out, and the copy itself always runs
// with the least significant bit first. It then takes 64 bits a step: each destination word is
// the source read at the matching bit position, merged under a mask into the first and last
// destination bytes. No byte is read or written that holds no bit of either string.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "frame/checks.h"
#include "vyxs/frame.h"

namespace vyx {
namespace {

enum class BitOrder { LeastSignificantFirst, MostSignificantFirst };

constexpr std::uint64_t reverseBitsInEachByte(std::uint64_t x) {
  x = ((x >> 1) & 0x5555555555555555ULL) | ((x & 0x5555555555555555ULL) << 1);
  x = ((x >> 2) & 0x3333333333333333ULL) | ((x & 0x3333333333333333ULL) << 2);
  return ((x >> 4) & 0x0F0F0F0F0F0F0F0FULL) | ((x & 0x0F0F0F0F0F0F0F0FULL) << 4);
}

// Between memory order and least-significant-first order; its own inverse.
template <BitOrder kOrder>
constexpr std::uint64_t normalize(std::uint64_t word) {
  if constexpr (kOrder == BitOrder::LeastSignificantFirst)
    return word;
  else
    return reverseBitsInEachByte(word);
}

// Up to 8 bytes, little-endian, the missing high bytes zero.
inline std::uint64_t loadBytes(const std::uint8_t* p, std::int64_t count) {
  std::uint64_t word = 0;
  std::memcpy(&word, p, static_cast<std::size_t>(count));
  return word;
}

inline void storeBytes(std::uint8_t* p, std::uint64_t word, std::int64_t count) {
  std::memcpy(p, &word, static_cast<std::size_t>(count));
}

template <BitOrder kOrder>
struct BitSource {
  const std::uint8_t* bytes;
  std::int64_t byteCount;  // the bytes that hold bits of the string

  // The 64 bits from bit position pos on; bits past the string are zero.
  std::uint64_t read(std::int64_t pos) const {
    const std::int64_t at = pos >> 3;
    const auto shift = static_cast<unsigned>(pos & 7);
    const std::int64_t available = byteCount - at;
    const std::uint64_t low =
        normalize<kOrder>(loadBytes(bytes + at, std::min<std::int64_t>(available, 8)));
    if (shift == 0) return low;
    const std::uint64_t high = available > 8 ? normalize<kOrder>(bytes[at + 8]) : 0;
    return (low >> shift) | (high << (64 - shift));
  }
};

// Bits [from, to) of a word, 0 <= from < to <= 64.
constexpr std::uint64_t bitRange(std::int64_t from, std::int64_t to) {
  const std::uint64_t upTo = to == 64 ? ~0ULL : (1ULL << to) - 1;
  return upTo & ~((1ULL << from) - 1);
}

template <BitOrder kOrder>
VyxStatus copyBits(const Vyx8u* pSrc, int srcBitOffset, Vyx8u* pDst, int dstBitOffset, int len) {
  if (anyNull(pSrc, pDst)) return vyxStsNullPointer;
  if (len < 1 || srcBitOffset < 0 || dstBitOffset < 0) return vyxStsBadSize;

  const std::int64_t srcBit = srcBitOffset & 7;
  const std::int64_t dstBit = dstBitOffset & 7;
  const std::int64_t bits = len;
  const BitSource<kOrder> source{pSrc, (srcBit + bits + 7) / 8};
  const std::int64_t dstBytes = (dstBit + bits + 7) / 8;

  for (std::int64_t at = 0; at < dstBytes; at += 8) {
    const std::int64_t count = std::min<std::int64_t>(dstBytes - at, 8);
    // The source bit that lands on the first bit of this destination word.
    const std::int64_t from = 8 * at - dstBit + srcBit;
    const std::uint64_t value = from >= 0 ? source.read(from) : source.read(0) << -from;
    const std::uint64_t mask = bitRange(std::max<std::int64_t>(dstBit - 8 * at, 0),
                                        std::min<std::int64_t>(dstBit + bits - 8 * at, 64));
    if (count == 8 && mask == ~0ULL) {
      storeBytes(pDst + at, normalize<kOrder>(value), 8);
    } else {
      const std::uint64_t old = normalize<kOrder>(loadBytes(pDst + at, count));
      storeBytes(pDst + at, normalize<kOrder>((old & ~mask) | (value & mask)), count);
    }
  }
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx

VyxStatus vyxsCopyBE_1u(const Vyx8u* pSrc, int srcBitOffset, Vyx8u* pDst, int dstBitOffset,
                        int len) {
  return vyx::copyBits<vyx::BitOrder::LeastSignificantFirst>(pSrc, srcBitOffset, pDst, dstBitOffset,
                                                             len);
}

VyxStatus vyxsCopyLE_1u(const Vyx8u* pSrc, int srcBitOffset, Vyx8u* pDst, int dstBitOffset,
                        int len) {
  return vyx::copyBits<vyx::BitOrder::MostSignificantFirst>(pSrc, srcBitOffset, pDst, dstBitOffset,
                                                            len);
}
