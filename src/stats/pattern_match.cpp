// PatternMatch: the Hamming distance of every pattern to every source vector, in 64-byte
// steps of XORed bytes counted by the population count instruction or by the nibble table.
#include "stats/pattern_match.h"

#include <cstdint>

#include "frame/checks.h"
#include "simd/ops.h"
#include "vyxs/stats.h"

namespace vyx::stats {
namespace {

using simd::Vec;

// The distance between two byte strings of size bytes, count turning 64 XORed bytes into
// per-word bit counts.
template <class Count>
inline std::uint64_t distance(const std::uint8_t* a, const std::uint8_t* b, std::int64_t size,
                              Count count) {
  // Eight 64-bit lanes add up separately and are joined only at the end. A step adds at most 64 to
  // a lane, so the lanes cannot overflow for any size that checkSizes admits.
  Vec<std::uint64_t> total = simd::zero<std::uint64_t>();
  std::int64_t k = 0;
  for (; k + 64 <= size; k += 64) total = total + count(simd::load(a + k) ^ simd::load(b + k));
  // The tail of fewer than 64 bytes is loaded under a mask, so nothing past the end of either
  // string enters the count: the lanes beyond it are 0 in both loads and XOR to 0. With size 100,
  // one full step covers bytes 0 to 63 and the mask keeps the remaining 36.
  if (k < size) {
    const auto m = simd::firstLanes<std::uint8_t>(size - k);
    total = total + count(simd::loadMasked(a + k, m) ^ simd::loadMasked(b + k, m));
  }
  alignas(64) std::uint64_t lanes[8];
  simd::store(lanes, total);
  std::uint64_t sum = 0;
  for (const std::uint64_t x : lanes) sum += x;
  return sum;
}

template <class Count>
inline void allDistances(const std::uint8_t* src, std::int64_t srcStep, std::int64_t srcLen,
                         const std::uint8_t* pattern, std::int64_t patternStep,
                         std::int64_t patternLen, std::int64_t size, std::uint16_t* dst,
                         Count count) {
  // One row of srcLen results per pattern, stored without gaps: with srcLen 10, pattern 2 against
  // source vector 3 lands in dst[23].
  for (std::int64_t p = 0; p < patternLen; ++p)
    for (std::int64_t s = 0; s < srcLen; ++s) {
      const std::uint64_t d = distance(pattern + p * patternStep, src + s * srcStep, size, count);
      // From 8192 bytes on, the distance can pass 16 bits: 8192 bytes differing in every bit give
      // 65536, which the bare cast would turn into 0, the value of a perfect match.
      dst[p * srcLen + s] = static_cast<std::uint16_t>(d > 65535 ? 65535 : d);
    }
}

// Flattened: the counts of its steps are compiled for the instruction only here, so the compiler
// would otherwise leave populationCount a call for every 64 bytes.
[[gnu::flatten]] VYX_POPULATION_COUNT_TARGET void byInstruction(
    const std::uint8_t* src, std::int64_t srcStep, std::int64_t srcLen, const std::uint8_t* pattern,
    std::int64_t patternStep, std::int64_t patternLen, std::int64_t size, std::uint16_t* dst) {
  allDistances(
      src, srcStep, srcLen, pattern, patternStep, patternLen, size, dst,
      [](Vec<std::uint8_t> x) { return simd::populationCount(simd::bitCast<std::uint64_t>(x)); });
}

// Carries no target attribute, unlike byInstruction, and so serves processors without the
// instruction. Bits are counted per byte, then the eight bytes of each word are summed, to at most
// 64, to fit the 64-bit lanes that distance adds up.
void byTable(const std::uint8_t* src, std::int64_t srcStep, std::int64_t srcLen,
             const std::uint8_t* pattern, std::int64_t patternStep, std::int64_t patternLen,
             std::int64_t size, std::uint16_t* dst) {
  allDistances(
      src, srcStep, srcLen, pattern, patternStep, patternLen, size, dst,
      [](Vec<std::uint8_t> x) { return simd::sumBytesOfWords(simd::bytePopulationCount(x)); });
}

// The work buffer size: ((32 patternLen + srcLen + 64) patternSize + 63) rounded down to a
// multiple of 64, or -1 where it exceeds a signed 32-bit count.
std::int64_t bufferBytes(int srcLen, int patternLen, int patternSize) {
  // Widening patternLen carries the whole expression into 64 bits, so an oversized request is
  // detected instead of wrapping. For patternLen 4, srcLen 10 and patternSize 16: (128 + 10 + 64)
  // * 16 + 63 = 3295, rounded down to 3264.
  const std::int64_t bytes = (32 * std::int64_t{patternLen} + srcLen + 64) * patternSize + 63;
  return bytes > INT32_MAX ? -1 : bytes & ~std::int64_t{63};
}

// Shared by the size query and the match, so both refuse the same arguments with the same status.
// The range checks come first: with positive sizes, a negative result of bufferBytes can only be
// its -1 for too large.
VyxStatus checkSizes(int srcLen, int patternLen, int patternSize, std::uint32_t hint) {
  if (patternLen < 1 || srcLen < 1) return vyxStsBadSize;
  if (patternSize < 1 || patternSize > 65535) return vyxStsBadSize;
  if (bufferBytes(srcLen, patternLen, patternSize) < 0) return vyxStsBadSize;
  if (hint > 2) return vyxStsBadArg;
  return vyxStsOk;
}

}  // namespace

// Checks nothing itself: the caller vouches for the pointers and sizes, and passes true only where
// the processor has the instruction. Both branches give the same distances.
void patternDistances(const std::uint8_t* src, std::int64_t srcStep, std::int64_t srcLen,
                      const std::uint8_t* pattern, std::int64_t patternStep,
                      std::int64_t patternLen, std::int64_t patternSize, std::uint16_t* dst,
                      bool populationCountInstruction) {
  if (populationCountInstruction)
    byInstruction(src, srcStep, srcLen, pattern, patternStep, patternLen, patternSize, dst);
  else
    byTable(src, srcStep, srcLen, pattern, patternStep, patternLen, patternSize, dst);
}

namespace {

VyxStatus patternMatchBufferSize(int srcLen, int patternLen, int patternSize, std::uint32_t hint,
                                 int* bufferSize) {
  // On any error *bufferSize is left unwritten.
  if (bufferSize == nullptr) return vyxStsNullPointer;
  if (const VyxStatus status = checkSizes(srcLen, patternLen, patternSize, hint);
      status != vyxStsOk)
    return status;
  *bufferSize = static_cast<int>(bufferBytes(srcLen, patternLen, patternSize));
  return vyxStsOk;
}

VyxStatus patternMatch(const Vyx8u* src, int srcStep, int srcLen, const Vyx8u* pattern,
                       int patternStep, int patternLen, int patternSize, Vyx16u* dst,
                       std::uint32_t hint, const Vyx8u* buffer) {
  if (anyNull(pattern, src, dst, buffer)) return vyxStsNullPointer;
  // Steps are in bytes and may be smaller than patternSize, in which case the vectors overlap:
  // srcStep 1 compares each pattern at every successive byte offset of src.
  if (patternStep < 1 || srcStep < 1) return vyxStsBadStep;
  if (const VyxStatus status = checkSizes(srcLen, patternLen, patternSize, hint);
      status != vyxStsOk)
    return status;
  patternDistances(src, srcStep, srcLen, pattern, patternStep, patternLen, patternSize, dst,
                   simd::hasFeature(simd::Feature::vectorPopcount));
  return vyxStsOk;
}

}  // namespace
}  // namespace vyx::stats

using namespace vyx::stats;

VyxStatus vyxsPatternMatchGetBufferSize(int srcLen, int patternLen, int patternSize,
                                        VyxsAlgHint hint, int* pBufferSize) {
  return patternMatchBufferSize(srcLen, patternLen, patternSize, vyx::enumValue(hint), pBufferSize);
}
VyxStatus vyxsPatternMatch_8u16u(const Vyx8u* pSrc, int srcStep, int srcLen, const Vyx8u* pPattern,
                                 int patternStep, int patternLen, int patternSize, Vyx16u* pDst,
                                 VyxsAlgHint hint, Vyx8u* pBuffer) {
  return patternMatch(pSrc, srcStep, srcLen, pPattern, patternStep, patternLen, patternSize, pDst,
                      vyx::enumValue(hint), pBuffer);
}
